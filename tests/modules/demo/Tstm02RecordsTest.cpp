// The header/body demonstration program TSTM02 as a person works it: the
// designed read-only line amount refuses typing while the quantity takes it,
// and the rules' own switches of single columns; a single save of a
// document the server renumbers shows the document it saved; a delete with
// no attachment server installed, and with one that fails; the buttons of
// the e-form overlay, of a design customised at run time, of the host's
// design-only call, and the body grid's pop-up. Rows are read back from the
// database file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "modules/demo/Tstm02CD.h"
#include "modules/demo/Tstm02CF.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/ModuleTestSupport.h"

namespace {

using plat::ui::ModalStep;
using Rows = std::vector<std::string>;

class Tstm02RecordsTest : public formstest::ModuleTest<TfrmTstm02, TdmTstm02> {
 protected:
  void TearDown() override {
    plat::winsys::UnregisterFactory(u"BrindaC.Class1");
    ModuleTest::TearDown();
  }

  // The window on every stored sales document, on the first.
  void Start() { ModuleTest::Start(u"TP001 <> N''"); }

  // A person's step; answers what was done ("refused: ..." when the window
  // refused it).
  std::string Try(const ModalStep& step) { return plat::U8(plat::ui::PerformModalStep(*form, step)); }
  void Do(const ModalStep& step) {
    const std::string done = Try(step);
    EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << done;
  }
  // Typing into a cell of the body grid, as a person who clicked it.
  std::string TypeIntoCell(int row, plat::WideView field, plat::WideView text) {
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    view->SetFocusedRowIndex(row);
    view->SetFocusedColumn(view->GetColumnByFieldName(field));
    return Try(ModalStep::Type(u"gdBody1", text));
  }
  static bool Refused(const std::string& done) { return done.rfind("refused", 0) == 0; }
  std::string Shown(plat::WideView control) const {
    return plat::U8(form->FindComponent(control)->AsControl()->Text());
  }
  // The body grid as the window shows it: each row's cells joined by "|".
  Rows GridLines() const {
    Rows out;
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    for (int row = 0; row < view->RowCount(); ++row) {
      std::string line;
      for (const plat::dbui::GridColumn* column : view->VisibleColumns())
        if (column->DataBinding()->FieldName() != u"FLAG")
          line += (line.empty() ? "" : "|") + plat::U8(view->RowDisplayText(row, column));
      out.push_back(line);
    }
    return out;
  }
  Rows Dialogs() const {
    Rows out;
    for (const auto& d : driver.Dialogs())
      out.push_back(plat::U8(d.request.code.empty() ? d.request.text : d.request.code));
    return out;
  }
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, false});
  }
  Rows StoredHeader(const std::string& number) {
    return StoredRows("SELECT TP001, TP002, TP003, TP004, TP006 FROM TSTTP WHERE TP002 = '" + number + "'");
  }
  Rows StoredLines(const std::string& number) {
    return StoredRows("SELECT TQ002, TQ003, TQ004, TQ005, TQ006, TQ007 FROM TSTTQ WHERE TQ002 = '" + number +
                      "' ORDER BY TQ003");
  }
  static bool On(const plat::ui::BarItem* item) { return item && item->Enabled(); }
  plat::ui::BarItem* Item(plat::WideView name) const {
    return dynamic_cast<plat::ui::BarItem*>(form->FindComponent(name));
  }
};

// ---- Read-only body fields ----------------------------------------------------------------------

TEST_F(Tstm02RecordsTest, TheDesignedReadOnlyAmountRefusesTypingWhileTheDocumentChanges) {
  Start();
  plat::data::ClientDataSet* body = dm->cdsBody1;
  // The rules write the amount: the field itself stays writable.
  EXPECT_FALSE(body->FieldByName(u"TQ007")->ReadOnly());

  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_TRUE(Refused(TypeIntoCell(0, u"TQ007", u"999")));
  EXPECT_FALSE(Refused(TypeIntoCell(0, u"TQ005", u"3")));
  Do(ModalStep::Focus(u"edTP005"));
  EXPECT_EQ(GridLines()[0], "0001|ITEM-A|3.000|100.0000|300.00") << "the amount follows the quantity";

  // A rule locks the price and frees the amount for a while; the next
  // change into edit locks the designed column again, while the price keeps
  // what the rule gave it.
  dm->FieldDapper->DynamicSetFieldReadOnly(body->FieldByName(u"TQ006"), true);
  dm->FieldDapper->DynamicSetFieldReadOnly(body->FieldByName(u"TQ007"), false);
  EXPECT_TRUE(Refused(TypeIntoCell(1, u"TQ006", u"60")));
  EXPECT_FALSE(Refused(TypeIntoCell(1, u"TQ007", u"1")));
  EXPECT_FALSE(Refused(TypeIntoCell(1, u"TQ005", u"4")));
  Do(ModalStep::Click(u"btnOK"));
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredLines("20240100001"),
            (Rows{"20240100001|0001|ITEM-A|3|100|300", "20240100001|0002|ITEM-B|4|50|200"}));

  // Browsing, the body takes no typing at all.
  EXPECT_TRUE(Refused(TypeIntoCell(0, u"TQ005", u"7")));
  Do(ModalStep::Click(u"btnEdit"));
  EXPECT_TRUE(Refused(TypeIntoCell(0, u"TQ007", u"999")));
  EXPECT_TRUE(Refused(TypeIntoCell(0, u"TQ006", u"60")));
  EXPECT_FALSE(Refused(TypeIntoCell(0, u"TQ005", u"2")));
  Do(ModalStep::Click(u"btnCancel"));

  // A new document's lines the same.
  Do(ModalStep::Click(u"btnAdd"));
  ASSERT_EQ(form->DataPhase(), dpInsert);
  dm->FieldDapper->DynamicSetFieldReadOnly(body->FieldByName(u"TQ006"), false);
  Do(ModalStep::Type(u"edTP001", u"SD01"));
  Do(ModalStep::Type(u"edTP002", u"20240100009"));
  Do(ModalStep::Type(u"edTP003", u"20240320"));
  Do(ModalStep::Type(u"edTP004", u"C002"));
  Do(ModalStep::Focus(u"gdBody1"));
  body->FieldByName(u"TQ004")->SetAsString(u"ITEM-C");
  body->Post();
  EXPECT_TRUE(Refused(TypeIntoCell(0, u"TQ007", u"5")));
  EXPECT_FALSE(Refused(TypeIntoCell(0, u"TQ006", u"5")));
}

// ---- The single save ----------------------------------------------------------------------------

TEST_F(Tstm02RecordsTest, TheSingleSaveOfARenumberedDocumentShowsTheDocumentItSaved) {
  Start();
  Do(ModalStep::Click(u"btnAdd"));
  ASSERT_EQ(form->DataPhase(), dpInsert);
  // The number of the stored document, which the server will not give twice.
  Do(ModalStep::Type(u"edTP001", u"SD01"));
  Do(ModalStep::Type(u"edTP002", u"20240100001"));
  Do(ModalStep::Type(u"edTP003", u"20240320"));
  Do(ModalStep::Type(u"edTP004", u"C002"));
  // Entering the empty body starts its first line; its values go in as the
  // other demonstration tests write a line not yet shown by the grid.
  Do(ModalStep::Focus(u"gdBody1"));
  plat::data::ClientDataSet* body = dm->cdsBody1;
  ASSERT_EQ(body->State(), plat::data::dsInsert);
  body->FieldByName(u"TQ004")->SetAsString(u"ITEM-C");
  body->FieldByName(u"TQ005")->SetAsFloat(2);
  body->FieldByName(u"TQ006")->SetAsFloat(30);
  Do(ModalStep::Focus(u"edTP005"));

  Answer(u"I000006", plat::ui::mrOk);
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(Dialogs(), (Rows{"I000006"}));
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredHeader("20240100002"), (Rows{"SD01|20240100002|20240320|C002|60"}));
  EXPECT_EQ(StoredLines("20240100002"), (Rows{"20240100002|0001|ITEM-C|2|30|60"}));
  // The first document is as it was.
  EXPECT_EQ(StoredHeader("20240100001"), (Rows{"SD01|20240100001|20240110|C001|1250"}));

  // The window shows the document saved, under the server's number.
  EXPECT_EQ(Shown(u"edTP002"), "20240100002");
  EXPECT_EQ(Shown(u"edTP004"), "C002");
  EXPECT_EQ(GridLines(), (Rows{"0001|ITEM-C|2.000|30.0000|60.00"}));
  EXPECT_EQ(plat::U8(body->FieldByName(u"TQ002")->AsWideString()), "20240100002");
  EXPECT_EQ(dm->cdsMain->ChangeCount(), 0) << "the rows are as stored";

  // Edited and saved again, it stays that document.
  Do(ModalStep::Click(u"btnEdit"));
  EXPECT_FALSE(Refused(TypeIntoCell(0, u"TQ005", u"3")));
  Do(ModalStep::Click(u"btnOK"));
  EXPECT_EQ(StoredLines("20240100002"), (Rows{"20240100002|0001|ITEM-C|3|30|90"}));
  EXPECT_EQ(StoredLines("20240100001").size(), 2u);
}

// ---- Delete and the attachment server ------------------------------------------------------------

TEST_F(Tstm02RecordsTest, ADeleteSucceedsWithoutAnAttachmentServerAndReportsOneThatFails) {
  struct Case {
    const char* name;
    std::optional<bool> serverWorks;  // none: no attachment server installed
    Rows dialogs;
    bool logged;
  } cases[] = {
      {"a working attachment server", true, {"C000001"}, false},
      {"a failing attachment server", false, {"C000001", "E000007"}, false},
      {"no attachment server", std::nullopt, {"C000001"}, true},
  };
  Answer(u"C000001", plat::ui::mrOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The document of the seed, stored again for each case.
    db->ExecuteScript(
        u"INSERT OR REPLACE INTO TSTTP (COMPANY, CREATOR, CREATE_DATE, FLAG, TP001, TP002, TP003, TP004, TP008) "
        u"VALUES ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '20240110', 'C001', 'N');"
        u"INSERT OR REPLACE INTO TSTTQ (COMPANY, CREATOR, CREATE_DATE, FLAG, TQ001, TQ002, TQ003, TQ004) "
        u"VALUES ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'ITEM-A');");
    plat::com::DispatchTablePtr attachments = plat::com::DispatchTable::Create();
    plat::winsys::UnregisterFactory(u"BrindaC.Class1");
    if (c.serverWorks) {
      // Without an Init the server answers the notice with an error.
      if (*c.serverWorks) attachments->Returns(u"Init", plat::Variant());
      plat::winsys::RegisterFactory(u"BrindaC.Class1", [attachments] { return plat::DispatchPtr(attachments); });
    }
    const std::size_t shown = driver.Dialogs().size();
    Start();
    Do(ModalStep::Click(u"btnDelete"));
    const Rows all = Dialogs();
    EXPECT_EQ(Rows(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()), c.dialogs);
    // The document is gone whatever the attachment server did.
    EXPECT_TRUE(StoredHeader("20240100001").empty());
    EXPECT_TRUE(StoredLines("20240100001").empty());
    EXPECT_EQ(form->DataPhase(), dpBrowse);
    if (c.serverWorks) {
      EXPECT_EQ(attachments->CallCount(u"Init"), 1);
    }
    EXPECT_EQ(AlertLog("TSTM02").find("DoMyDelete : no attachment server") != std::string::npos, c.logged)
        << AlertLog("TSTM02");
    form->Free();
    form = nullptr;
  }
}

// ---- Button states ------------------------------------------------------------------------------

TEST_F(Tstm02RecordsTest, TheEFormStateNarrowsTheDocketButtons) {
  db->ExecuteScript(u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', 'SYS032', 'Y');");
  struct Case {
    const char16_t* confirmCode;
    const char16_t* eformState;
    bool eformServer;
    // edit, delete, confirm, cancel confirm, void, the sign-off status
    // command; "-" when the command is hidden.
    const char* buttons;
  } cases[] = {
      {u"N", u"0", true, "111010"},  {u"N", u"N", true, "111010"}, {u"N", u"1", true, "000001"},
      {u"N", u"5", true, "000001"},  {u"N", u"6", true, "000001"}, {u"Y", u"N", true, "000100"},
      {u"Y", u"4", true, "000001"},  {u"U", u"1", true, "000001"}, {u"U", u"0", true, "001100"},
      {u"N", u"1", false, "11101-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(plat::WideString(c.confirmCode) + u"/" + c.eformState) +
                 (c.eformServer ? "" : " without e-form server"));
    db->Execute(u"UPDATE TSTTP SET TP008 = ?, OV_ERPMA001 = ? WHERE TP002 = '20240100001'",
                {plat::Variant(c.confirmCode), plat::Variant(c.eformState)});
    Start();
    form->Brain()->SetOrvantaIP(c.eformServer ? u"127.0.0.1" : u"");
    form->Brain()->SetOrvantaSite(u"erp");
    form->SetOrvaField(u"OV_ERPMA001");
    form->SetButtomState();
    std::string buttons;
    for (plat::ui::BarItem* b :
         {static_cast<plat::ui::BarItem*>(form->btnEdit), static_cast<plat::ui::BarItem*>(form->btnDelete),
          static_cast<plat::ui::BarItem*>(form->btnConfirm), static_cast<plat::ui::BarItem*>(form->btnUnConfirm),
          static_cast<plat::ui::BarItem*>(form->btnInvalid)})
      buttons += On(b) ? '1' : '0';
    buttons += form->Orvanta->Visible() != plat::ui::ivAlways ? '-' : On(form->Orvanta) ? '1' : '0';
    EXPECT_EQ(buttons, c.buttons);
    form->Free();
    form = nullptr;
  }
}

TEST_F(Tstm02RecordsTest, TheSubDetailViewBesideTheBodyBringsItsSplitterAlong) {
  Start();
  ASSERT_FALSE(form->sp_BodyFoot->Visible());
  // A module shows the serial rows of the line beside the body grid.
  auto* view = plat::Create<plat::dbui::DBTableView>(form);
  view->SetName(u"dbBodyFootDBTableView1");
  form->dbBodyFoot->SetWidth(120);
  form->dbBodyFoot->SetVisible(true);
  Do(ModalStep::Click(u"btnEdit"));
  EXPECT_FALSE(form->sp_BodyFoot->Visible()) << "a view without rows to show";
  Do(ModalStep::Click(u"btnCancel"));

  view->DBController()->SetDataSource(dynamic_cast<plat::data::DataSource*>(dm->FindComponent(u"dsFoot")));
  Do(ModalStep::Click(u"btnEdit"));
  EXPECT_TRUE(form->sp_BodyFoot->Visible());
}

TEST_F(Tstm02RecordsTest, AnAddKeepsTheHeaderHeightOfADesignCustomisedAtRunTime) {
  Start();
  const int designed = form->pgHead->Height();
  ASSERT_GT(designed, 0);
  // Not customised: an add restores the header's designed height.
  form->pgHead->SetHeight(designed + 40);
  Do(ModalStep::Click(u"btnAdd"));
  EXPECT_EQ(form->pgHead->Height(), designed);
  Do(ModalStep::Click(u"btnCancel"));

  // A layout stored for the user shows a taller header: an add keeps it.
  form->SetIsCusDesignForm(true);
  form->pgHead->SetHeight(designed + 60);
  Do(ModalStep::Click(u"btnAdd"));
  EXPECT_EQ(form->pgHead->Height(), designed + 60);
}

TEST_F(Tstm02RecordsTest, ALayoutStoredForThePersonGivesTheHeaderTheHeightItShowsAndKeeps) {
  struct Case {
    const char* name;
    const char16_t* layout;  // the person's stored layout; none when empty
    int shown;               // the header's height as the window shows
    int browserHeight;       // what the window took of it when shown
    int added;               // after Ctrl+PageUp, then a new document
  } cases[] = {
      // A new document restores the designed height; a customised one
      // keeps the height the person left.
      {"as designed", u"", 200, 0, 200},
      {"a stored layout", u"<Component ID=\"pgHead\"><Height>260</Height></Component>", 260, 260, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->ExecuteScript(u"DELETE FROM ADMTB WHERE TB002 = 'TSTM02';");
    if (*c.layout)
      db->Execute(
          u"INSERT INTO ADMTB (COMPANY, CREATOR, FLAG, TB001, TB002, TB003, TB004, TB009, TB011) "
          u"VALUES ('DEMO', 'DEMO', 1, 'DEMO', 'TSTM02', ?, 'CHT', '202401010001', 'N')",
          {plat::Variant(plat::WideString(u"<?xml version=\"1.0\"?><MT_User CompanyID=\"\" ProgID=\"\">"
                                          u"<Components>") +
                         c.layout + u"</Components></MT_User>")});
    Start();
    EXPECT_EQ(form->IsCusDesignForm(), *c.layout != 0);
    EXPECT_EQ(form->pgHead->Height(), c.shown);
    EXPECT_EQ(form->BrowserPageHeight, c.browserHeight);
    Do(ModalStep::Focus(u"edTP005"));
    Do(ModalStep::Key(plat::ui::VK_PRIOR, {plat::ui::ssCtrl}));
    EXPECT_EQ(form->pgHead->Height(), c.shown - 5);
    Do(ModalStep::Click(u"btnAdd"));
    EXPECT_EQ(form->pgHead->Height(), c.added);
    Do(ModalStep::Click(u"btnCancel"));
    form->Free();
    form = nullptr;
  }
}

TEST_F(Tstm02RecordsTest, AnEditKeepsTheLineThePersonWasOn) {
  Start();
  plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
  view->SetFocusedRowIndex(1);
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_EQ(view->FocusedRowIndex(), 1);
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TQ003")->AsWideString()), "0002");
  view->SetFocusedColumn(view->GetColumnByFieldName(u"TQ005"));
  EXPECT_FALSE(Refused(Try(ModalStep::Type(u"gdBody1", u"5"))));
  Do(ModalStep::Click(u"btnOK"));
  EXPECT_EQ(StoredLines("20240100001")[1], "20240100001|0002|ITEM-B|5|50|250");
}

TEST_F(Tstm02RecordsTest, TheHostsDesignOnlyCallLeavesNoAttachmentCommand) {
  Start();
  auto* attach = dynamic_cast<plat::ui::MenuItem*>(form->FindComponent(u"Attach"));
  ASSERT_NE(attach, nullptr);
  EXPECT_TRUE(attach->Enabled());
  // The host's button-state bit 256 takes the basic work style away.
  form->FWorkStyle.Exclude(wsBase);
  form->SetButtomState();
  EXPECT_FALSE(attach->Enabled());
  EXPECT_FALSE(form->Orvanta->Enabled());
}

TEST_F(Tstm02RecordsTest, TheBodyGridsPopUpOpensWithTheStatesOfItsRibbonTwins) {
  Start();
  // Each radial item and the ribbon item whose state it copies.
  const std::vector<std::pair<const char16_t*, const char16_t*>> twins{
      {u"RmBodyMutiCopy", u"miBodyMutiCopy"},     {u"RmBodyColumnCopy", u"miBodyColumnCopy"},
      {u"RmBodyMutidelete", u"miBodyMutidelete"}, {u"RmBodySetFitCol", u"miBodySetFitCol"},
      {u"RmResetBodySeqNo", u"miResetBodySeqNo"}, {u"RmInsBodySeqNo", u"miInsBodySeqNo"}};
  auto states = [&] {
    std::string radial, ribbon;
    for (const auto& [r, m] : twins) {
      radial += On(Item(r)) ? '1' : '0';
      ribbon += On(Item(m)) ? '1' : '0';
    }
    EXPECT_EQ(radial, ribbon);
    return radial;
  };
  // A right click on the body grid opens the radial menu.
  Do(ModalStep::Popup(u"gdBody1"));
  EXPECT_EQ(states(), "110110") << "browse";
  Do(ModalStep::Click(u"btnEdit"));
  Do(ModalStep::Popup(u"gdBody1"));
  EXPECT_EQ(states(), "011001") << "edit";
  // The column item's twin left out of the menu follows it too.
  EXPECT_EQ(On(Item(u"RmBodySetColVisible")), On(Item(u"miBodySetColVisible")));
}

}  // namespace
