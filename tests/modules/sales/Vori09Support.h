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

// ---- Gift-certificate and serial sub-lines ----

#include "runtime/TextUtils.h"

namespace returntest {

// A return's sub-lines typed into the docked gift-certificate window (Foot)
// and serial window (Foot2) as a person does: the window pinned, its edit
// button pressed, cells typed; the return saved and its rows read back.
class Vori09SubLineTest : public Vori09Test {
 protected:
  // The return 2401-20240300009 of C001 as stored: one line of each item
  // and quantity given, numbered from 0001.
  void StoreReturn(std::initializer_list<std::pair<const char16_t*, double>> lines) {
    db->Execute(
        u"INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI007, TI008, TI033, "
        u"TI019) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, '20240320', 'C001', '01', 'NTD', '202403', 'N')",
        {Variant(plat::WideString(kStoredNumber))});
    int n = 0;
    for (const auto& [item, quantity] : lines)
      db->Execute(
          u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ008, TJ030, "
          u"TJ021) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, 'PCS', '1', 'N')",
          {Variant(plat::WideString(kStoredNumber)), Variant(ZeroPadInt(4, ++n)), Variant(plat::WideString(item)),
           Variant(quantity)});
  }
  // A stored line's certificate range and serial range.
  void StoreCertificates(plat::WideView line, plat::WideView sub, double face, double quantity, plat::WideView start,
                         plat::WideView end) {
    db->Execute(
        u"INSERT INTO COPTV (COMPANY, CREATOR, CREATE_DATE, FLAG, TV001, TV002, TV003, TV004, TV005, TV006, TV007, "
        u"TV008) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, ?, ?, ?)",
        {Variant(plat::WideString(kStoredNumber)), Variant(plat::WideString(line)), Variant(plat::WideString(sub)),
         Variant(face), Variant(quantity), Variant(plat::WideString(start)), Variant(plat::WideString(end))});
  }
  void StoreSerials(plat::WideView line, plat::WideView start, plat::WideView end, double quantity) {
    db->Execute(
        u"INSERT INTO COPTZ (COMPANY, CREATOR, CREATE_DATE, FLAG, TZ001, TZ002, TZ003, TZ004, TZ005, TZ006, TZ008, "
        u"TZ009, TZ010, TZ011) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, ?, 'AB', '4', 'AB****', "
        u"'A001')",
        {Variant(plat::WideString(kStoredNumber)), Variant(plat::WideString(line)), Variant(plat::WideString(start)),
         Variant(plat::WideString(end)), Variant(quantity)});
  }
  // The stored return opened for edit with the edit button.
  void EditStoredReturn() {
    Start(u"TI001 <> N''");
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  // The return saved: a new one with the second save button, an edited one
  // with OK.
  void SaveReturn() {
    Do(ModalStep::Click(form->DataPhase() == dpInsert ? u"btnSave2" : u"btnOK"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The line of the body grid's row clicked.
  void SelectLine(int row) {
    Do(ModalStep::Focus(u"gdBody1"));
    form->gdBody1DBBTV->SetFocusedRowIndex(row);
  }
  // A docked sub-line window's panel pinned and its edit button pressed: a
  // line without sub-lines gets its first one.
  void EditSubLines(TfrmSimpleBody& window) {
    const plat::WideString name = window.Name();
    Do(ModalStep::Pin(name + u"DockPanel"));
    Do(ModalStep::Focus(name + u".DBGrid"));
    Do(ModalStep::Click(name + u".btnRedact_Dock"));
    Do(ModalStep::Focus(name + u".DBGrid"));
    ASSERT_TRUE(window.Redact());
  }
  // Down on the window's last row: another sub-line.
  void AddSubLine(TfrmSimpleBody& window) {
    Do(ModalStep::Focus(window.Name() + u".DBGrid"));
    window.DBGridDBBTV->SetFocusedRowIndex(window.DBGridDBBTV->RowCount() - 1);
    Key(u"Down");
  }
  // The dock's save button: the sub-lines' edit ends, the row being typed
  // is posted.
  std::string SaveSubLines(TfrmSimpleBody& window) {
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(window.Name() + u".btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    return MessagesSince(before);
  }
  // A cell of the window's current row typed: the messages it brought
  // ("E100866 <text>", "; " between them) and whether a rule refused it.
  struct Entry {
    bool refused = false;
    std::string messages;
  };
  Entry Enter(TfrmSimpleBody& window, plat::WideView field, plat::WideView text) {
    const std::size_t before = driver.Dialogs().size();
    const std::string done = TypeIntoSubDetailCell(window, field, text);
    return Entry{done.rfind("refused", 0) == 0, MessagesSince(before)};
  }
  std::string MessagesSince(std::size_t before) const {
    std::string out;
    const auto& dialogs = driver.Dialogs();
    for (std::size_t i = before; i < dialogs.size(); ++i)
      out += (out.empty() ? "" : "; ") + plat::U8(dialogs[i].request.code) + " " +
             plat::U8(plat::Trim(dialogs[i].request.text));
    return out;
  }
  // The fields' values of a dataset's current row, joined by "|".
  static std::string RowOf(plat::data::DataSet* ds, std::initializer_list<const char16_t*> fields) {
    std::string out;
    bool first = true;
    for (const char16_t* field : fields) {
      out += (first ? "" : "|") + plat::U8(ds->FieldByName(field)->AsString());
      first = false;
    }
    return out;
  }
  // The item's serial settings on the current line, as the item rule
  // brings them: its prefix, digit count and whether a line's first range
  // continues its numbering.
  void SetItemSerials(plat::WideView prefix, plat::WideView digits, plat::WideView continues = u"") {
    if (!IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Edit();
    SetFieldByString(dm->cdsBody1->FieldByName(u"MB174C"), prefix, false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"MB175C"), digits, false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"MB197C"), continues, false);
  }

  static constexpr const char16_t* kStoredNumber = u"20240300009";
};

}  // namespace returntest
