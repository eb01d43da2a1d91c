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

}  // namespace
