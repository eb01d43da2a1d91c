// The header/body demonstration program TSTM02 (modules/demo) against the
// SQLite application server, with its resources installed beside the
// framework's as its library installs them: the window set up from the
// server's settings, a sales document entered with several lines and saved
// in one apply, reopened, a line edited, deleted, the lines renumbered and
// sorted, the buttons of each phase, and the body clone in step with the
// body throughout, also under a grid filter. What was saved is read back
// from the database file.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/modules/demo/Tstm02Support.h"

using demotest::Names;
using plat::U8;
using plat::Variant;

namespace {

class DoubleDemoModuleTest : public demotest::DoubleDemoTest {
 protected:
  // The clone holds what the body holds, whatever the grid shows.
  void ExpectCloneInStep(const char* when) { EXPECT_EQ(Lines(dm->Body1Clone()), Lines(Body())) << when; }
};

TEST_F(DoubleDemoModuleTest, TheWindowIsSetUpFromTheServersSettingsOfTheProgram) {
  Start();
  EXPECT_EQ(form->FMainKeyList, u"TSTTP||TP001,TP002");
  EXPECT_EQ(form->FBodyKeyList, u"TSTTQ||TQ001,TQ002,TQ003");
  EXPECT_EQ(dm->BodyKeys(), u"TQ001,TQ002,TQ003");
  EXPECT_EQ(dm->BodySeqField(), u"TQ003");
  EXPECT_EQ(form->BodySeqNo_len(), 4);
  EXPECT_EQ(form->CfmCodeField(), u"TP008");
  EXPECT_EQ(Body()->IndexFieldNames(), u"TQ003");
  EXPECT_EQ(Text(Main(), u"TP002"), "20240100001");
  EXPECT_EQ(Lines(Body()), (Names{"0001:ITEM-A:10:1000", "0002:ITEM-B:5:250"}));
  EXPECT_EQ(form->gdBody1DBBTV->RowCount(), 2);
  EXPECT_EQ(U8(form->GetHeadKeyLabelText()), "單別=SD01 單號=20240100001");
}

TEST_F(DoubleDemoModuleTest, ADocumentIsEnteredSavedReopenedChangedRenumberedAndSorted) {
  Start();
  EXPECT_EQ(Buttons(), "1110011") << "browse";

  // A new document whose proposed number is taken: the server numbers it.
  ASSERT_TRUE(form->DoMyAdd(true));
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(Buttons(), "0001100") << "insert";
  Main()->FieldByName(u"TP001")->SetAsString(u"SD01");
  Main()->FieldByName(u"TP002")->SetAsString(u"20240100001");
  Main()->FieldByName(u"TP003")->SetAsString(u"20240320");
  Main()->FieldByName(u"TP004")->SetAsString(u"C002");
  AddLine(u"ITEM-A", 2, 100);
  ExpectCloneInStep("first line");
  AddLine(u"ITEM-C", 3, 12.5);
  AddLine(u"ITEM-B", 1, 40);
  ExpectCloneInStep("three lines");
  // Each line's amount is its quantity times its price; the header sums them.
  EXPECT_EQ(Lines(Body()), (Names{"0001:ITEM-A:2:200", "0002:ITEM-C:3:37.5", "0003:ITEM-B:1:40"}));
  EXPECT_DOUBLE_EQ(Main()->FieldByName(u"TP006")->AsFloat(), 277.5);
  EXPECT_DOUBLE_EQ(Main()->FieldByName(u"TP007")->AsFloat(), 13.88);

  Answer(u"I000006", plat::ui::mrOk);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->FFixedSeq, u"20240100002");
  EXPECT_EQ(StoredHeader("20240100002"), (Names{"SD01|20240100002|20240320|C002|277.5|13.88|N"}));
  EXPECT_EQ(StoredLines("20240100002"),
            (Names{"SD01|20240100002|0001|ITEM-A|2|100|200", "SD01|20240100002|0002|ITEM-C|3|12.5|37.5",
                   "SD01|20240100002|0003|ITEM-B|1|40|40"}));
  // Continuous entry: the next document is open, its type and date carried over.
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(Buttons(), "0001100") << "after save";
  EXPECT_EQ(Text(Main(), u"TP001"), "SD01");
  EXPECT_EQ(Text(Main(), u"TP003"), "20240320");
  EXPECT_EQ(Body()->RecordCount(), 0);
  ASSERT_TRUE(form->DoMyCancel(false));
  EXPECT_EQ(form->DataPhase(), dpBrowse);

  // Reopened in a new window, from the server.
  form->Free();
  form = nullptr;
  Start();
  ASSERT_TRUE(Main()->Locate(u"TP002", Variant(u"20240100002"), {}));
  EXPECT_EQ(Lines(Body()), (Names{"0001:ITEM-A:2:200", "0002:ITEM-C:3:37.5", "0003:ITEM-B:1:40"}));
  EXPECT_EQ(Buttons(), "1110011") << "browse again";

  // A line's quantity changed, another line deleted, saved.
  ASSERT_TRUE(form->DoMyEdit());
  EXPECT_EQ(Buttons(), "0001100") << "edit";
  ASSERT_TRUE(Body()->Locate(u"TQ003", Variant(u"0002"), {}));
  Body()->Edit();
  Body()->FieldByName(u"TQ005")->SetAsFloat(4);
  Body()->Post();
  ExpectCloneInStep("edited");
  ASSERT_TRUE(Body()->Locate(u"TQ003", Variant(u"0001"), {}));
  Answer(u"C000005", plat::ui::mrOk);
  ASSERT_TRUE(form->DeleteCurrentBodyRow());
  ExpectCloneInStep("deleted");
  EXPECT_DOUBLE_EQ(Main()->FieldByName(u"TP006")->AsFloat(), 90);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredHeader("20240100002"), (Names{"SD01|20240100002|20240320|C002|90|4.5|N"}));
  EXPECT_EQ(StoredLines("20240100002"),
            (Names{"SD01|20240100002|0002|ITEM-C|4|12.5|50", "SD01|20240100002|0003|ITEM-B|1|40|40"}));

  // The lines renumbered from 1 by 1 are stored under their new numbers at
  // once; the clone learns them too, and the save that ends the edit keeps them.
  ASSERT_TRUE(form->DoMyEdit());
  dm->DoResetBodySeqNo(1, 1);
  ExpectCloneInStep("renumbered");
  const Names renumbered{"SD01|20240100002|0001|ITEM-C|4|12.5|50", "SD01|20240100002|0002|ITEM-B|1|40|40"};
  EXPECT_EQ(StoredLines("20240100002"), renumbered);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredLines("20240100002"), renumbered);

  // Browsing, a click on the item column's header sorts the lines by item,
  // a second click backwards.
  form->gdBody1DBBTVColumnHeaderClick(form, form->gdBody1DBBTV->GetColumnByFieldName(u"TQ004"));
  Body()->First();
  EXPECT_EQ(Text(Body(), u"TQ004"), "ITEM-B");
  form->gdBody1DBBTVColumnHeaderClick(form, form->gdBody1DBBTV->GetColumnByFieldName(u"TQ004"));
  Body()->First();
  EXPECT_EQ(Text(Body(), u"TQ004"), "ITEM-C");
  EXPECT_EQ(U8(Body()->FieldByName(u"TQ004")->DisplayLabel()), "品號↓");
}

TEST_F(DoubleDemoModuleTest, UnderAGridFilterTheCloneStillHoldsEveryLine) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
  form->miBodyFilterClick(form);
  view->SetFilterRowText(view->GetColumnByFieldName(u"TQ004"), u"ITEM-A");
  ASSERT_EQ(view->RowCount(), 1);

  AddLine(u"ITEM-C", 1, 7);
  ExpectCloneInStep("inserted under the filter");
  ASSERT_TRUE(Body()->Locate(u"TQ003", Variant(u"0002"), {}));
  Body()->Edit();
  Body()->FieldByName(u"TQ006")->SetAsFloat(60);
  Body()->Post();
  ExpectCloneInStep("edited under the filter");
  ASSERT_TRUE(Body()->Locate(u"TQ003", Variant(u"0001"), {}));
  Answer(u"C000005", plat::ui::mrOk);
  ASSERT_TRUE(form->DeleteCurrentBodyRow());
  ExpectCloneInStep("deleted under the filter");
  // The sums read the clone: every line counts, not only the one shown.
  EXPECT_DOUBLE_EQ(Main()->FieldByName(u"TP006")->AsFloat(), 307);

  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(StoredHeader("20240100001"), (Names{"SD01|20240100001|20240110|C001|307|15.35|N"}));
  EXPECT_EQ(StoredLines("20240100001"),
            (Names{"SD01|20240100001|0002|ITEM-B|5|60|300", "SD01|20240100001|0003|ITEM-C|1|7|7"}));
}

// ---- Lines and serial rows typed into the grids ------------------------------------------------

TEST_F(DoubleDemoModuleTest, APersonTypesTheLinesOfANewDocumentIntoTheBodyGrid) {
  Start();
  Do("click btnAdd");
  for (const char* step :
       {"type edTP001=SD01", "type edTP002=20240300001", "type edTP003=20240320", "type edTP004=C002"})
    Do(step);
  // Entering the empty grid starts the first line; two Rights lead past
  // the line number to the item.
  Do("focus gdBody1");
  Do("key Right");
  Do("key Right");
  struct Line {
    const char *item, *quantity, *price;
  };
  const Line lines[] = {{"ITEM-A", "2", "100"}, {"ITEM-C", "3", "12.5"}, {"ITEM-B", "1", "40"}};
  for (const Line& line : lines) {
    if (&line != lines) {
      // Down on the last line appends the next; back to its item.
      Do("key Down");
      Do("key Left");
      Do("key Left");
    }
    Do((std::string("type gdBody1=") + line.item).c_str());
    Do("key Tab");
    Do((std::string("type gdBody1=") + line.quantity).c_str());
    Do("key Tab");
    Do((std::string("type gdBody1=") + line.price).c_str());
  }
  // The third line shows while it is still being typed, numbered.
  ASSERT_EQ(Body()->State(), plat::data::dsInsert);
  EXPECT_EQ(GridLines(), (Names{"0001|ITEM-A|2.000|100.0000|200.00", "0002|ITEM-C|3.000|12.5000|37.50",
                                ">0003|ITEM-B|1.000|40.0000|0.00"}));

  Answer(u"I000006", plat::ui::mrOk);
  Do("click btnOK");
  EXPECT_FALSE(form->FSaveError) << ::testing::PrintToString(DialogCodes());
  const std::string number = plat::U8(form->FFixedSeq);
  EXPECT_EQ(StoredHeader(number), (Names{"SD01|" + number + "|20240320|C002|277.5|13.88|N"}));
  EXPECT_EQ(StoredLines(number),
            (Names{"SD01|" + number + "|0001|ITEM-A|2|100|200", "SD01|" + number + "|0002|ITEM-C|3|12.5|37.5",
                   "SD01|" + number + "|0003|ITEM-B|1|40|40"}));
}

TEST_F(DoubleDemoModuleTest, InTheBodyGridInsertAddsALineEscDropsANewOneAndCtrlDeleteDeletesOne) {
  Start();
  Do("click btnEdit");
  Do("focus gdBody1");
  Do("key Down");
  Do("key Down");
  // Down on the last line: a new line, numbered, shown in the grid.
  ASSERT_EQ(Body()->State(), plat::data::dsInsert);
  EXPECT_EQ(Text(Body(), u"TQ003"), "0003");
  EXPECT_EQ(form->gdBody1DBBTV->RowCount(), 3);
  // Esc drops it once the person agrees.
  Answer(u"C000005", plat::ui::mrOk);
  Do("key Escape");
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_EQ(form->gdBody1DBBTV->RowCount(), 2);
  EXPECT_EQ(form->DataPhase(), dpEdit) << "the document stays in its edit";
  EXPECT_EQ(DialogCodes(), (Names{"C000005"}));

  // Insert on the second line: a new line before it, typed and left.
  Do("key Insert");
  ASSERT_EQ(Body()->State(), plat::data::dsInsert);
  EXPECT_EQ(form->gdBody1DBBTV->NewRowIndex(), 1);
  Do("key Right");
  Do("key Right");
  Do("type gdBody1=ITEM-C");
  Do("key Tab");
  Do("type gdBody1=4");
  Do("key Tab");
  Do("type gdBody1=25");
  Do("key Up");
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Text(Body(), u"TQ003"), "0001");
  // Ctrl+Delete on the first line deletes it with its serial rows.
  Do("key ctrl+Delete");
  EXPECT_EQ(DialogCodes(), (Names{"C000005", "C000005"}));
  EXPECT_EQ(Lines(Body()), (Names{"0002:ITEM-B:5:250", "0003:ITEM-C:4:100"}));

  Answer(u"I000006", plat::ui::mrOk);
  Do("click btnOK");
  EXPECT_FALSE(form->FSaveError) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(StoredLines("20240100001"),
            (Names{"SD01|20240100001|0002|ITEM-B|5|50|250", "SD01|20240100001|0003|ITEM-C|4|25|100"}));
  EXPECT_EQ(StoredRows("SELECT TR003, TR004 FROM TSTTR WHERE TR002 = '20240100001' ORDER BY TR003, TR004"),
            (Names{"0002|SN0101"}));
}

TEST_F(DoubleDemoModuleTest, ASerialRowIsTypedIntoTheDockedSerialGridInItsEditMode) {
  Start();
  Do("click btnEdit");
  // The serial window's panel pinned, its grid takes no new row outside
  // the window's edit mode.
  Do("pin frmTstm02SerialDockPanel");
  Do("focus frmTstm02Serial.DBGrid");
  Do("key Down");
  Do("key Down");
  Do("key Down");
  auto* foot = dynamic_cast<plat::data::ClientDataSet*>(dm->FindComponent(u"cdsFoot"));
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(foot->State(), plat::data::dsBrowse);

  Do("click frmTstm02Serial.btnRedact_Dock");
  Do("key Down");
  Do("key Down");
  ASSERT_EQ(foot->State(), plat::data::dsInsert);
  Do("type frmTstm02Serial.DBGrid=SN0021");
  Do("key Tab");
  Do("type frmTstm02Serial.DBGrid=SN0022");
  Do("key Tab");
  Do("type frmTstm02Serial.DBGrid=2");
  Do("click frmTstm02Serial.btnSave_Dock");
  EXPECT_EQ(foot->State(), plat::data::dsBrowse);
  // The line's quantity is the sum of its ranges.
  EXPECT_DOUBLE_EQ(Body()->FieldByName(u"TQ005")->AsFloat(), 12);

  Answer(u"I000006", plat::ui::mrOk);
  Do("click btnOK");
  EXPECT_FALSE(form->FSaveError) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(
      StoredRows("SELECT TR003, TR004, TR005, TR006 FROM TSTTR WHERE TR002 = '20240100001' ORDER BY TR003, TR004"),
      (Names{"0001|SN0001|SN0006|6", "0001|SN0011|SN0014|4", "0001|SN0021|SN0022|2", "0002|SN0101|SN0105|5"}));
  EXPECT_EQ(StoredLines("20240100001")[0], "SD01|20240100001|0001|ITEM-A|12|100|1200");
}

}  // namespace
