#pragma once
// The test bed of the sales order's tests: the order window started from
// vori06c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "tests/framework/ModuleTestSupport.h"

namespace salestest {

using plat::ui::ModalStep;
using Names = std::vector<std::string>;

class Vori06Test : public formstest::ModuleTest<TfrmVori06, TdmVori06> {
 protected:
  // A person's step on the window (typing into a control, clicking a
  // button), which the window must not refuse.
  void Do(const ModalStep& step) {
    const std::string done = plat::U8(plat::ui::PerformModalStep(*form, step));
    EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << done;
  }
  void Type(plat::WideView control, plat::WideView text) { Do(ModalStep::Type(control, text)); }
  // A person's key on the focused control ("Down", "ctrl+Delete").
  void Key(plat::WideView key) { Do(plat::ui::ParseModalStep(u"key " + plat::WideString(key))); }
  // Typing into a cell of the body grid, as a person who clicked it.
  void TypeIntoCell(int row, plat::WideView field, plat::WideView text) {
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    plat::dbui::GridColumn* column = view->GetColumnByFieldName(field);
    ASSERT_NE(column, nullptr) << plat::U8(field);
    view->SetFocusedRowIndex(row);
    view->SetFocusedColumn(column);
    Type(u"gdBody1", text);
  }
  std::string Shown(plat::WideView control) const {
    return plat::U8(form->FindComponent(control)->AsControl()->Text());
  }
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
  // Today as the module's rules read it ("yyyymmdd").
  std::string Today() const { return plat::U8(dm->TODAY()); }
};

}  // namespace salestest
