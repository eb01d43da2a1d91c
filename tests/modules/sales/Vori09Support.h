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
  // The version tag the server answers for its database, as an older or
  // newer installation would; a window started afterwards reads it.
  void SetDBVersion(const std::string& tag) {
    db->Execute(u"UPDATE SRV_CHECK SET SQL_TEXT = 'SELECT ''" + plat::W(tag) +
                u"''' WHERE MAIN_KIND = 'QXRME' AND SUB_KIND = '01'");
    // The window refuses a database older than the framework's floor; the
    // older sides of the return's version switches are reached by running it
    // as a program built for that database.
    if (plat::W(tag) < plat::WideString(c_sDefaultDBVersion)) programBaseVersion = plat::W(tag);
  }
  // A system parameter as the company sets it; a window started afterwards
  // reads it.
  void SetParameter(const std::string& name, const std::string& value) {
    db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', ?, ?)",
                {Variant(plat::W(name)), Variant(plat::W(value))});
  }
  // Starts the window with the host's system list written as the host's
  // command line takes it ("EIN,EQU=N").
  void StartWithSystems(plat::WideView systems, plat::WideView condition = u"TI001 <> N''") {
    Start(condition, u"DEMO", SysListOf(systems));
  }
  // The answer a person gives to a coded message (kind and code: "C102548").
  void Answer(plat::WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), answer, false});
  }
  // The coded messages shown so far, kind and code ("E100842").
  Names Messages() const {
    Names out;
    for (const auto& d : driver.Dialogs()) out.push_back(plat::U8(d.request.code));
    return out;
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
  // too, while no rule gives them.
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

// ---- Other line fields, shelf-life dates and field states ----

// ---- Links to the delivery and order lines, line save check ----

namespace returntest {

// A return line linked to a delivery or an order line as a person links
// it: the keys typed into the line's cells, Tab after each.
class Vori09LinkTest : public Vori09Test {
 protected:
  // The three keys typed from the line's delivery type on; the last Tab
  // completes the link.
  void TypeKeys(plat::WideView first, std::initializer_list<plat::WideView> keys) {
    TabTo(first);
    for (plat::WideView key : keys) {
      Type(u"gdBody1", key);
      Key(u"Tab");
    }
  }
  void TypeDeliveryLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    TypeKeys(u"TJ015", {type, number, line});
  }
  void TypeOrderLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    TypeKeys(u"TJ018", {type, number, line});
  }
  // The current line's fields as the data module holds them.
  Names Fields(std::initializer_list<const char16_t*> names) const {
    Names out;
    for (const char16_t* name : names) out.push_back(Line(name));
    return out;
  }
  // Typing into the current line's cell of the field, as a person who
  // clicked it: "refused" when a rule refused the entry.
  std::string TypeIntoLine(plat::WideView field, plat::WideView text) {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    form->gdBody1DBBTV->SetFocusedColumn(column);
    try {
      return plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Type(u"gdBody1", text)));
    } catch (const plat::AbortError&) {
      return "refused";
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  }
  // The texts of the coded messages shown since the count given.
  Names MessageTexts(std::size_t from = 0) const {
    Names out;
    const auto& shown = driver.Dialogs();
    for (std::size_t i = from; i < shown.size(); ++i)
      out.push_back(plat::U8(shown[i].request.code) + " " + plat::U8(plat::Trim(shown[i].request.text)));
    return out;
  }
};

}  // namespace returntest

// ---- Gift-certificate and serial sub-lines ----
