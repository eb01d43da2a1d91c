#pragma once
// The test bed of the sales order's tests: the order window started from
// vori06c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06CD.h"
#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/ModuleTestSupport.h"

namespace salestest {

using plat::ui::ModalStep;
using Names = std::vector<std::string>;

class Vori06Test : public formstest::ModuleTest<TfrmVori06, TdmVori06> {
 protected:
  // The version tag the server answers for its database, as an older or
  // newer installation would; a window started afterwards reads it.
  void SetDBVersion(const std::string& tag) {
    db->Execute(u"UPDATE SRV_CHECK SET SQL_TEXT = 'SELECT ''" + plat::W(tag) +
                u"''' WHERE MAIN_KIND = 'QXRME' AND SUB_KIND = '01'");
    // The window refuses a database older than the framework's floor; the
    // older sides of the order's version switches are reached by running it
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
  // command line takes it ("EI4,EQU=N").
  void StartWithSystems(plat::WideView systems, plat::WideView condition = u"TC001 <> N''") {
    Start(condition, u"DEMO", SysListOf(systems));
  }
  // The answer a person gives to a coded message (kind and code: "C100015").
  void Answer(plat::WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), answer, false});
  }
  // The coded messages shown so far, kind and code ("C100015").
  Names Messages() const {
    Names out;
    for (const auto& d : driver.Dialogs()) out.push_back(plat::U8(d.request.code));
    return out;
  }
  // A new order, as a person starts one with the add button.
  void AddOrder() {
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(form->DataPhase(), dpInsert);
  }
  // A new order of type 2201 for C001 on the date given in the user's date
  // format, begun with the add button and typed into the header's edits.
  void TypeOrderHeader(const char16_t* date = u"2024/03/20") {
    AddOrder();
    Type(u"edTC001", u"2201");
    Type(u"edTC039", date);
    Type(u"edTC004", u"C001");
  }
  // Typing into a cell of the current row of a docked sub-detail window's
  // grid ("<window>.DBGrid"), as a person who clicked the cell: "refused"
  // when a rule refused the entry (its silent abort ends the step as the
  // message loop ends it), else what the step answers.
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
  // The same, expecting the entry to be refused exactly when `expected`
  // is not empty.
  void ExpectSubDetailEntry(TfrmSimpleBody& window, plat::WideView field, plat::WideView text,
                            const std::string& expected) {
    const std::string done = TypeIntoSubDetailCell(window, field, text);
    EXPECT_EQ(done.rfind("refused", 0) == 0, !expected.empty()) << done;
  }
  // Today as the module's rules read it ("yyyymmdd").
  std::string Today() const { return plat::U8(dm->TODAY()); }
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
};

// An order being added with the switches the window's add and edit
// commands set, whose lines the line rules' tests enter field by field as a
// person does.
class OrderLineTest : public Vori06Test {
 protected:
  // The window adding an order of C001 dated 2025-01-10 in the unit mode
  // (SYS024), started with the host's system list given (none: the module
  // test bed's default).
  void StartNewOrder(const char16_t* unitMode = u"1", const char16_t* systems = nullptr) {
    db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = ? WHERE NAME = 'SYS024'", {plat::Variant(unitMode)});
    if (systems)
      StartWithSystems(systems);
    else
      Start(u"TC001 <> N''");
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_TRUE(IsDataSetEditing(dm->cdsMain));
    for (bool* on : {&form->G_Valid, &form->G_Valid2, &form->G_Valid4, &form->G_Valid5, &form->G_Valid12,
                     &form->G_Valid14, &form->G_Valid17})
      *on = true;
    Head(u"TC001", u"2201");
    Head(u"TC039", u"20250110");
    Head(u"TC004", u"C001");
    Head(u"TC008", u"NTD");
    seen = driver.Dialogs().size();
  }
  void Head(const char16_t* name, const char16_t* value) {
    SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
  }
  void NewLine() {
    ASSERT_TRUE(form->InsertBodyRow());
    form->G_Valid18 = true;
  }
  // A line field entered as a person enters it; "refused" when a rule
  // refused it.
  std::string Put(const char16_t* name, const char16_t* text) {
    try {
      dm->cdsBody1->FieldByName(name)->SetText(text);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  std::string Line(const char16_t* name) const { return plat::U8(dm->cdsBody1->FieldByName(name)->AsString()); }
  double Number(const char16_t* name) const { return dm->cdsBody1->FieldByName(name)->AsFloat(); }
  // The coded messages shown since the order was started (or `seen` set).
  Names Codes() const {
    Names out;
    for (std::size_t i = seen; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    return out;
  }
  // The next message with the code gets the answer (once, unlike
  // Vori06Test::Answer).
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, true});
  }

  std::size_t seen = 0;
};

}  // namespace salestest
