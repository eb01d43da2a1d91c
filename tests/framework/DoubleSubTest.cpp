// The header/body window against the SQLite application server: what it
// arranges around the body grid (the sub-detail windows it is given, the
// header detail panel a pinned dock panel collapses, the user's tab pages
// that hide body columns) and the body's line numbers (a line inserted
// under a taken number moves the rest up; a renumbering handed to the batch
// program), read back from the database file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/SetBodySeqNo.h"
#include "host/ShellTask.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

using Names = std::vector<std::string>;

// Each test opens a live window with Start, which has to come before any use of form, then calls
// the window's handlers directly as a menu click or tab change would. Dialog answers are queued in
// the driver beforehand, because a handler that opens a dialog needs them while it is still
// running. Results are read from three places: the grid and body dataset, the dialogs the driver
// recorded, and the stored rows. Tests that open several windows free the form and set it to null
// at the end of each round, and start each round with a fresh driver.
class DoubleSubTest : public doubletest::DoubleWindowTest<TfrmDoubleCFTestWindow> {
 protected:
  void SetUp() override {
    DoubleWindowTest::SetUp();
    // The returned value is dropped; the call only makes sure the dialog's class has been touched
    // before a test scripts a dialog named frmSetBodySeqNo.
    TfrmSetBodySeqNo::StaticClass();
  }

  // The set-body-sequence dialog answers with the number typed into edit.
  void TypeInDialog(WideView edit, WideView number) {
    // This only queues the steps. It must run before the menu handler that opens the dialog, or
    // the handler would find no answer waiting.
    driver.ScriptModal(u"frmSetBodySeqNo", {ModalStep::Type(edit, number), ModalStep::Click(u"btnOK")});
  }
  // The kind of message is left open, so the rule is tied to the text or message code passed in
  // and not to whether it is a question or a notice.
  void Answer(WideView text, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(text), result, false});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // A dialog is listed by its message code when it has one and by its wording otherwise, so
    // callers compare with a code such as E900007 or search for a phrase.
    for (const auto& d : driver.Dialogs()) out.push_back(U8(d.request.code.empty() ? d.request.text : d.request.code));
    return out;
  }
  // The visible body columns by field name.
  Names ShownColumns() const {
    Names out;
    // Names come out in the order of the column list, so comparisons check order as well as
    // visibility. Columns bound to no field are skipped.
    for (plat::dbui::GridColumn* column : form->gdBody1DBBTV->ColumnList())
      if (column->Visible() && column->Field()) out.push_back(U8(column->Field()->FieldName()));
    return out;
  }
};

// ---- Sub-detail windows and panels --------------------------------------------------------

TEST_F(DoubleSubTest, SettingTheSameSubDetailWindowAgainRunsTheSetUpOnce) {
  Start();
  plat::ui::Form* foot = plat::Create<plat::ui::Form>(form);
  foot->SetName(u"frmFoot");
  plat::ui::Form* other = plat::Create<plat::ui::Form>(form);
  other->SetName(u"frmOther");
  // The set-up takes the key lists from the server and ends the creation
  // phase; a stale key and a set flag show whether it ran.
  auto stale = [&] {
    // The three values are ones the set-up is expected to overwrite: FCreate goes to false and the
    // keys go to empty. If they survive a call, the set-up was skipped.
    form->FCreate = true;
    form->FFootKey = u"stale";
    form->FHandKey = u"stale";
  };
  stale();
  form->SetFootForm(foot);
  EXPECT_EQ(form->FootForm(), foot);
  EXPECT_FALSE(form->FCreate);
  EXPECT_EQ(form->FFootKey, u"");
  stale();
  form->SetFootForm(foot);
  EXPECT_TRUE(form->FCreate) << "the same window twice sets up once";
  EXPECT_EQ(form->FFootKey, u"stale");
  form->SetFootForm(other);
  EXPECT_EQ(form->FootForm(), other);
  EXPECT_FALSE(form->FCreate);

  stale();
  // The foot window was already given to SetFootForm, yet this first call must still set up: the
  // two slots remember their windows separately.
  form->SetHandForm(foot);
  EXPECT_FALSE(form->FCreate);
  EXPECT_EQ(form->FHandKey, u"");
  stale();
  form->SetHandForm(foot);
  EXPECT_TRUE(form->FCreate);
}

TEST_F(DoubleSubTest, APinnedDockPanelInAVisibleSiteCollapsesTheHeaderDetailPanel) {
  Start();
  auto* panel = dynamic_cast<plat::ui::DockPanel*>(form->FindComponent(u"dxDockBodyFoot1"));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Parent(), nullptr);
  ASSERT_NE(form->cpHead_D, nullptr);
  // Only a panel that is pinned (no auto-hide) and whose site is visible collapses the header
  // detail. Failing either condition alone leaves it open.
  struct Case {
    bool autoHide, siteShown, collapses;
  } cases[] = {{true, true, false}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.autoHide) + "/" + std::to_string(c.siteShown));
    // Opened afresh for each case, so that a collapse seen below can only come from the call under
    // test.
    form->cpHead_D->SetCollapsed(false);
    panel->SetAutoHide(c.autoHide);
    panel->Parent()->SetVisible(c.siteShown);
    form->CollapseHeadDetailPanel(panel);
    EXPECT_EQ(form->cpHead_D->Collapsed(), c.collapses);
    // Later windows bind the other name.
    form->cpHead_D->SetCollapsed(false);
    form->CollapseHeadOnDock(panel);
    EXPECT_EQ(form->cpHead_D->Collapsed(), c.collapses);
  }
}

TEST_F(DoubleSubTest, TheBodyCategoryPanelHoldsTheDataAndOpensAgainWhenCollapsed) {
  Start();
  ASSERT_NE(form->cpBody, nullptr);
  // A body with room below the header pages.
  form->tbsCommon->SetHeight(600);
  // What the host runs once the window is shown.
  form->OnShowAction();
  EXPECT_TRUE(form->CategoryPanelGroup1->Visible());
  EXPECT_EQ(form->pgMode->Parent(), form->cpBody);
  EXPECT_FALSE(form->cpHead_D->Visible());
  // The toggle reports true although the panel is still open afterwards. pgMode now sits inside
  // this panel, so staying collapsed would take the body data out of sight.
  EXPECT_TRUE(form->cpBody->UserToggle());
  EXPECT_FALSE(form->cpBody->Collapsed());
}

// ---- User tab pages ----------------------------------------------------------------------------

TEST_F(DoubleSubTest, AUserPageHidesItsBodyFieldsAndTheDefaultPageShowsThemAll) {
  Start();
  const Names all{"TB003", "TB004", "TB005", "TB007"};
  ASSERT_EQ(ShownColumns(), all);
  // Each line is a caption, an equals sign and the body fields that page hides, each ended by a
  // semicolon. The list names what disappears, not what is shown.
  form->FUserPageSetting2.SetText(u"Prices=TB005;TB007;\r\nItems=TB004;");
  form->RebuildUserPages(3);
  plat::ui::PageControl* pages = form->PageCtrl;
  // Two listed pages plus the default page, which comes last and has no line of its own in the
  // list.
  ASSERT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(U8(pages->Pages(0)->Name()), "QXRPageSheet000");
  EXPECT_EQ(U8(pages->Pages(1)->Name()), "QXRPageSheet001");
  EXPECT_EQ(U8(pages->Pages(2)->Name()), "QXRPageSheetDefault");
  EXPECT_EQ(U8(pages->Pages(2)->Caption()), "QxrPage");
  EXPECT_TRUE(pages->Visible());

  // Page 0 hides TB005 and TB007, which leaves TB003 and TB004. With TB007 named as a shown
  // user-defined field, the same page hides TB005 alone and TB007 stays.
  struct Case {
    int page;
    const char16_t* shownUdf;  // user-defined body fields that stay shown
    Names shown;
  } cases[] = {
      {0, u"", {"TB003", "TB004"}},
      {1, u"", {"TB003", "TB005", "TB007"}},
      {2, u"", all},
      // A shown user-defined field is never hidden by a page.
      {0, u"TB007;", {"TB003", "TB004", "TB007"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Set before the change handler runs, since the handler is what works out the hidden columns.
    form->FVisibleBodyUDFField = c.shownUdf;
    pages->SetActivePageIndex(c.page);
    form->PageCtrlChange(pages);
    EXPECT_EQ(ShownColumns(), c.shown);
    for (const std::string& name : c.shown) EXPECT_TRUE(Body()->FieldByName(plat::W(name))->Visible()) << name;
  }
  // The default page is neither edited nor deleted.
  pages->SetActivePageIndex(2);
  // Both commands run with the default page active. They must leave the pages and the two list
  // lines as they were and open no dialog.
  form->Menu_DelClick(nullptr);
  form->Menu_EditClick(nullptr);
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(form->FUserPageSetting2.Count(), 2u);
  EXPECT_TRUE(driver.Dialogs().empty());

  // After a page was added, the last of the list is active.
  form->FUserPageSetting2.Add(u"Added=TB003;");
  form->RebuildUserPages(0);
  EXPECT_EQ(pages->PageCount(), 4);
  EXPECT_EQ(U8(pages->ActivePage()->Caption()), "Added");
  // Added hides TB003 alone. The TB007 exception left over from the last case changes nothing
  // here, as this page does not hide that field.
  EXPECT_EQ(ShownColumns(), (Names{"TB004", "TB005", "TB007"}));
}

TEST_F(DoubleSubTest, TheBodyFieldsTakeTheOrderOfTheBodyGridsColumns) {
  Start();
  plat::dbui::GridColumn* last = form->gdBody1DBBTV->GetColumnByFieldName(u"TB007");
  ASSERT_NE(last, nullptr);
  // Only the grid column is moved here; the dataset's fields keep their old order until
  // SetFieldSortbyGridColumn carries the new one over.
  last->Position()->SetColIndex(0);
  form->SetFieldSortbyGridColumn();
  Names order;
  // The walk follows the dataset's own field order and uses the grid merely to drop fields without
  // a column. FLAG is therefore listed although its column is hidden.
  for (plat::data::Field* f : Body()->Fields())
    if (form->gdBody1DBBTV->GetColumnByFieldName(f->FieldName())) order.push_back(U8(f->FieldName()));
  EXPECT_EQ(order, (Names{"TB007", "TB003", "TB004", "TB005", "FLAG"}));
  EXPECT_EQ(Body()->FieldByName(u"TB007")->Index(), 0);
}

TEST_F(DoubleSubTest, TheStoredGridSettingsCarryTheHiddenFieldsOfTheUserPage) {
  Start();
  // The hidden list is set directly, without choosing a page, so the test covers only how it is
  // written out.
  form->FUserBodyInvisibleFields = u"TB005;TB007;";
  plat::StringList lines;
  ASSERT_TRUE(form->SetGridSetting2DB(lines));
  // Guards the two lookups below: the count is unsigned, and subtracting from a shorter list would
  // wrap round to a huge index.
  ASSERT_GE(lines.Count(), 2u);
  EXPECT_EQ(U8(lines[lines.Count() - 2]), "[cdsBody1UserInvisibleFields]");
  EXPECT_EQ(U8(lines[lines.Count() - 1]), "UserInvisibleFields=TB005;TB007;");
}

TEST_F(DoubleSubTest, TheManagerCommandShowsTheBodysSystemColumnsWithTheHeaders) {
  Start();
  plat::dbui::GridColumn* flag = form->gdBody1DBBTV->GetColumnByFieldName(u"FLAG");
  ASSERT_NE(flag, nullptr);
  // Down comes first, so the second round proves that the column is hidden again and not merely
  // that it started hidden.
  for (bool down : {true, false}) {
    form->miManager->SetDown(down);
    form->miManagerClick(form->miManager);
    EXPECT_EQ(flag->Visible(), down);
    EXPECT_TRUE(form->gdBody1DBBTV->GetColumnByFieldName(u"TB004")->Visible());
  }
}

TEST_F(DoubleSubTest, WithoutAPageListTheTabsComeFromTheLegacyPageFileAndHideNothing) {
  Start();
  tmp_.WriteFile("pages.ini", "[Pricing]\nShown=1\n[Stock]\nShown=1\n");
  form->FPageSet = std::make_unique<plat::os::IniFile>(tmp_.Wide("pages.ini"));
  // With the list empty, the sections of the ini file supply the captions: Pricing and Stock, plus
  // the default page, make three.
  form->FUserPageSetting2.Clear();
  form->RebuildUserPages(3);
  ASSERT_EQ(form->PageCtrl->PageCount(), 3);
  EXPECT_EQ(U8(form->PageCtrl->Pages(0)->Caption()), "Pricing");
  EXPECT_EQ(U8(form->PageCtrl->Pages(1)->Caption()), "Stock");
  form->PageCtrl->SetActivePageIndex(1);
  form->PageCtrlChange(form->PageCtrl);
  EXPECT_EQ(ShownColumns(), (Names{"TB003", "TB004", "TB005", "TB007"}));
}

// ---- Line numbers --------------------------------------------------------------------------------

TEST_F(DoubleSubTest, ALineInsertedUnderATakenNumberMovesTheLinesFromThereUp) {
  // The stored lines also tell whether an insertion is expected: three mean yes, two mean it was
  // refused. For number 2 answered with yes, ITEM-B moves from 0002 to 0003 and ITEM-N takes 0002.
  // Number 5 is free, so the prepared no is not used.
  struct Case {
    const char* what;
    const char16_t* number;
    plat::ui::ModalResult answer;
    Names stored;
  } cases[] = {
      {"between two",
       u"2",
       plat::ui::mrYes,
       {"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|0002|ITEM-N", "SO01|20240100001|0003|ITEM-B"}},
      {"before all",
       u"1",
       plat::ui::mrYes,
       {"SO01|20240100001|0001|ITEM-N", "SO01|20240100001|0002|ITEM-A", "SO01|20240100001|0003|ITEM-B"}},
      {"after all, nothing asked",
       u"5",
       plat::ui::mrNo,
       {"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|0002|ITEM-B", "SO01|20240100001|0005|ITEM-N"}},
      {"taken and refused", u"2", plat::ui::mrNo, {"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|0002|ITEM-B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver = plat::ui::ScriptedUiDriver();
    // The document is put back to two lines before the window opens, so each case starts from 0001
    // and 0002 whatever the previous one saved.
    db->ExecuteScript(
        u"DELETE FROM TSTTB WHERE TB002 = '20240100001';"
        u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004) VALUES "
        u"('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', 'ITEM-A'),"
        u"('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0002', 'ITEM-B');");
    Start();
    ASSERT_TRUE(form->DoMyEdit());
    Answer(u"單身已有序號", c.answer);
    Answer(u"I000006", plat::ui::mrOk);
    TypeInDialog(u"ed03", c.number);
    form->miInsBodySeqNoClick(nullptr);
    const bool inserted = Body()->State() == plat::data::dsInsert;
    EXPECT_EQ(inserted, c.stored.size() == 3);
    if (inserted) {
      EXPECT_EQ(Text(Body(), u"TB003"), "000" + U8(c.number));
      Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-N");
      Body()->Post();
    }
    // The flag must be down on both paths, after a posted line as well as after a refusal.
    EXPECT_FALSE(form->FIsInsertBodySeq);
    ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(StoredLines(u"20240100001"), c.stored);
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleSubTest, LineNumbersAreWrittenWithTheWindowsWidthAndNeverFewerThanFourDigits) {
  Start();
  // The width is a minimum, not a limit: 7 at width 3 is still padded to 0007, while 12345 at
  // width 4 is written whole and not cut.
  struct Case {
    int width, number;
    const char* text;
  } cases[] = {{3, 7, "0007"}, {4, 7, "0007"}, {5, 7, "00007"}, {4, 12345, "12345"}};
  for (const Case& c : cases) {
    form->FBodySeqNo_len = c.width;
    EXPECT_EQ(U8(form->BodySeqNoText(c.number)), c.text) << c.width;
  }
}

TEST_F(DoubleSubTest, AShiftThatWouldOutgrowTheLineNumberFieldIsRefused) {
  // Inserting at 1 would push this line from 9999 to 10000, which needs a fifth digit.
  db->ExecuteScript(u"UPDATE TSTTB SET TB003 = '9999' WHERE TB002 = '20240100001' AND TB004 = 'ITEM-B';");
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  Answer(u"單身已有序號", plat::ui::mrYes);
  TypeInDialog(u"ed03", u"1");
  form->miInsBodySeqNoClick(nullptr);
  EXPECT_EQ(Texts().back(), "E900007");
  // No half-made line may remain: the dataset is back in browse with its two records, and the save
  // below stores 0001 and 9999 unmoved.
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Body()->RecordCount(), 2);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|9999|ITEM-B"}));
}

TEST_F(DoubleSubTest, UnsavedLinesAreSavedBeforeAnInsertionOrTheInsertionIsDropped) {
  // No is tried first because it stores nothing, so the second round still opens on the original
  // two lines.
  for (plat::ui::ModalResult answer : {plat::ui::mrNo, plat::ui::mrYes}) {
    SCOPED_TRACE(answer);
    driver = plat::ui::ScriptedUiDriver();
    Start();
    ASSERT_TRUE(form->DoMyEdit());
    Body()->First();
    Body()->Edit();
    Body()->FieldByName(u"TB004")->SetAsString(answer == plat::ui::mrYes ? u"ITEM-S" : u"ITEM-X");
    Body()->Post();
    ASSERT_TRUE(form->HasUnsavedBodyRows());
    driver.AddRule(plat::ui::MessageRule{plat::ui::mtConfirmation, WideString(), answer, true});
    // Number 7 is free, so no question about a taken number gets in the way of the one about
    // saving.
    TypeInDialog(u"ed03", u"7");
    form->miInsBodySeqNoClick(nullptr);
    if (answer == plat::ui::mrNo) {
      EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
      // Declining drops the insertion, and the edit to ITEM-X has not reached the database either.
      EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0001|ITEM-A", "SO01|20240100001|0002|ITEM-B"}));
    } else {
      // Saved first, then in edit again with the new line under way.
      EXPECT_EQ(StoredLines(u"20240100001"), (Names{"SO01|20240100001|0001|ITEM-S", "SO01|20240100001|0002|ITEM-B"}));
      EXPECT_EQ(form->DataPhase(), dpEdit);
      EXPECT_EQ(Body()->State(), plat::data::dsInsert);
      EXPECT_EQ(Text(Body(), u"TB003"), "0007");
      Body()->Cancel();
    }
    ASSERT_TRUE(form->DoMyCancel(false));
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleSubTest, TheRenumberingAnswersWhetherTheBatchProgramRanAndThenShowsTheNewNumbers) {
  int outcome = 0;
  Variant condition;
  // This function takes the place of the batch program. It keeps the condition it was handed and,
  // for a positive outcome, renumbers the stored rows itself: 0001 becomes 00 followed by 10, that
  // is 0010.
  shellTask->SetProgramStarter([&](const host::ExecWorkRequest& request, Variant&) {
    condition = request.condition;
    if (outcome > 0)
      db->ExecuteScript(
          u"UPDATE TSTTB SET TB003 = '00' || (CAST(TB003 AS INTEGER) * 10) "
          u"WHERE TB002 = '20240100001';");
    return outcome;
  });
  Start();
  form->SetBodyBodyOhter(Variant(u"extra body data"));
  // Zero goes first, while the rows still carry 0001 and 0002; the positive round then changes
  // them for good.
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    outcome = answer;
    driver.ScriptModal(u"frmSetBodySeqNo",
                       {ModalStep::Type(u"ed01", u"10"), ModalStep::Type(u"ed02", u"10"), ModalStep::Click(u"btnOK")});
    EXPECT_EQ(form->CallResetBodySeqNo(), answer > 0);
    ASSERT_FALSE(shellTask->StartedPrograms().empty());
    EXPECT_EQ(U8(plat::VarToStr(shellTask->StartedPrograms().back().callerData[2])), "KAZB08");
    ASSERT_TRUE(condition.IsArray());
    // A list of name and value pairs. The header value at index 2 joins table, key fields and key
    // values with double bars, while the body value at index 3 ends after the key fields.
    const Variant pairs = condition[1][1];
    EXPECT_EQ(U8(plat::VarToStr(pairs[0][1])), "10");
    EXPECT_EQ(U8(plat::VarToStr(pairs[2][1])), "TSTTA||TA001,TA002||SO01,20240100001");
    EXPECT_EQ(U8(plat::VarToStr(pairs[3][1])), "TSTTB||TB001,TB002,TB003");
    EXPECT_EQ(U8(plat::VarToStr(pairs[9][0])), "ed10");
    EXPECT_EQ(U8(plat::VarToStr(pairs[9][1])), "extra body data");
    Names numbers;
    // Read from the window's dataset and not from the file, so the new numbers appear only if the
    // window fetched the rows again after the program ran.
    for (Body()->First(); !Body()->Eof(); Body()->Next()) numbers.push_back(Text(Body(), u"TB003"));
    EXPECT_EQ(numbers, answer > 0 ? (Names{"0010", "0020"}) : (Names{"0001", "0002"}));
  }
}

TEST_F(DoubleSubTest, RenumberingIsRefusedWithoutALineNumberFieldAtTheEndOfTheKeys) {
  Start();
  // TB003 now stands in the middle of the keys instead of at the end, which is enough for a
  // refusal. The second click adds the module's own setting to it.
  form->FBodyKeyList = u"TSTTB||TB001,TB003,TB002";
  form->miResetBodySeqNoClick(nullptr);
  dm->SetIsBodySeq(false);
  form->miResetBodySeqNoClick(nullptr);
  EXPECT_TRUE(shellTask->StartedPrograms().empty());
  // Neither click may have started a program; the wording is checked on the last message only.
  const std::vector<std::string> shown = Texts();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("單身無序號欄位"), std::string::npos);
}

}  // namespace
