#pragma once
// The test bed of the sales return's tests: the return window started from
// vori09c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file. Each group of the return's rules adds
// its own helpers below its heading at the end.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/ModuleTestSupport.h"

namespace returntest {

using plat::ui::ModalStep;
using Names = std::vector<std::string>;

class Vori09Test : public formstest::ModuleTest<TfrmVori09, TdmVori09> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("EIN,EQU=N").
  void StartWithSystems(plat::WideView systems, plat::WideView condition = u"TI001 <> N''") {
    Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new return, as a person starts one with the add button.
  void AddReturn() {
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(form->DataPhase(), dpInsert);
  }
  // A new return of the document type for the customer on the date given in
  // the user's date format, begun with the add button and typed into the
  // header's edits.
  // The number and the declaration month (on the invoice page) are typed
  // too; the date gives a numbered type's own number over the one typed.
  void TypeReturnHeader(plat::WideView type = u"2401", plat::WideView number = u"20240300001",
                        plat::WideView date = u"2024/03/20", plat::WideView customer = u"C001",
                        plat::WideView month = u"2024/03") {
    AddReturn();
    Type(u"edTI001", type);
    Type(u"edTI002", number);
    Type(u"edTI034", date);
    Type(u"edTI004", customer);
    TypeOnPage(u"edTI033", month);
  }
  // Typing into a header edit on the page it lies on, turned to first.
  void TypeOnPage(plat::WideView edit, plat::WideView text) {
    auto* control = dynamic_cast<plat::ui::Control*>(form->FindComponent(edit));
    ASSERT_NE(control, nullptr) << plat::U8(edit);
    for (plat::ui::WinControl* p = control->Parent(); p; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p)) {
        Do(ModalStep::Select(u"pgHead", page->TabIndex()));
        break;
      }
    Type(edit, text);
  }
  // The header field's value as the data module holds it.
  std::string Head(plat::WideView name) const { return plat::U8(dm->cdsMain->FieldByName(name)->AsString()); }
  std::string Line(plat::WideView name) const { return plat::U8(dm->cdsBody1->FieldByName(name)->AsString()); }
  // The cells of a grid view's rows as the window shows them, each row's
  // cells joined by "|".
  static Names GridLines(plat::dbui::TableView* view, std::initializer_list<const char16_t*> fields) {
    Names out;
    for (int row = 0; row < view->RowCount(); ++row) {
      std::string line;
      for (const char16_t* field : fields)
        line += (line.empty() ? "" : "|") + plat::U8(view->RowDisplayText(row, view->GetColumnByFieldName(field)));
      out.push_back(line);
    }
    return out;
  }
  Names BodyLines(std::initializer_list<const char16_t*> fields) const { return GridLines(form->gdBody1DBBTV, fields); }
  // Tab from cell to cell until the focus is on the field's column; a
  // column Tab never reaches fails the test.
  void TabTo(plat::WideView field) {
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    for (std::size_t i = 0; i < view->VisibleColumns().size(); ++i) {
      Key(u"Tab");
      if (view->FocusedColumn() && view->FocusedColumn()->Field() &&
          view->FocusedColumn()->Field()->FieldName() == field)
        return;
    }
    FAIL() << "Tab does not reach " << plat::U8(field);
  }
  // Into the body grid to the item of the first line: past the line number
  // and the line type.
  void EnterLines() {
    Do(ModalStep::Focus(u"gdBody1"));
    TabTo(u"TJ004");
  }
  // Typing into a cell of the current row of a docked sub-detail window's
  // grid ("<window>.DBGrid"), as a person who clicked the cell: "refused"
  // when a rule refused the entry, else what the step answers.
  std::string TypeIntoSubDetailCell(TfrmSimpleBody& window, plat::WideView field, plat::WideView text) {
    plat::dbui::GridColumn* column = window.DBGridDBBTV->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    window.DBGridDBBTV->SetFocusedColumn(column);
    try {
      return plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Type(window.Name() + u".DBGrid", text)));
    } catch (const plat::AbortError&) {
      return "refused";
    }
  }
  // The line under the focus, typed from its item on: the item, Tab on to
  // the quantity, the quantity.
  void TypeLine(plat::WideView item, plat::WideView quantity) {
    Type(u"gdBody1", item);
    TabTo(u"TJ007");
    Type(u"gdBody1", quantity);
  }
};

}  // namespace returntest

// ---- Header rules, tax and totals ----

// ---- Line item, unit, price and returned quantity ----

#include <algorithm>
#include <exception>
#include <utility>

namespace returntest {

// A return of C001 dated 2024-03-20 being entered, its first line under the
// focus, and the cells of the line typed as a person types them.
class Vori09LineTest : public Vori09Test {
 protected:
  // The return's header typed, with the document type's and the
  // customer's settings its header rules give (prices without tax, items
  // not sold warn, no automatic lot numbers), then into the lines.
  void StartLines(plat::WideView systems = u"", plat::WideView date = u"2024/03/20") {
    StartWithSystems(systems);
    TypeReturnHeader(u"2401", u"20240300001", date);
    Settings({{u"MQ040C", u"Y"}, {u"MQ070C", u"N"}, {u"TI013", u"2"}});
    EnterLines();
  }
  // Header values as the document type's and the customer's rules give them.
  void Settings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    for (const auto& [name, value] : values) SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
  }
  // The current line's cell of the field typed, as a person who clicked it:
  // "refused" when a rule or the grid refused it, "failed: ..." with the
  // error a server request raised through the rule, else "".
  std::string Cell(plat::WideView field, plat::WideView text) {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    form->gdBody1DBBTV->SetFocusedColumn(column);
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Type(u"gdBody1", text)));
      return done.rfind("refused", 0) == 0 ? "refused" : "";
    } catch (const plat::AbortError&) {
      return "refused";
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  }
  double Number(plat::WideView name) const {
    const plat::data::Field* f = dm->cdsBody1->FieldByName(name);
    return f->IsNull() ? 0.0 : f->AsFloat();
  }
  // Whether a person may type into the line's column of the field.
  bool Editable(plat::WideView name) const {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(name);
    return column && column->Editing();
  }
  // The coded messages shown since the last call.
  Names NewMessages() {
    Names all = Messages();
    Names out(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
    seen = all.size();
    return out;
  }
  std::size_t seen = 0;
};

}  // namespace returntest

// ---- Other line fields, shelf-life dates and field states ----

// ---- Links to the delivery and order lines, line save check ----

// ---- Gift-certificate and serial sub-lines ----
