// The header/body window against the SQLite application server: the
// pick-window pop-up and the body grid's focus moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/root/ZqFormCore.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using doubletest::TdmDoubleTestModule;
using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;

namespace {

// The test window that records the pick windows it was asked to open
// instead of opening them.
class TfrmPickRecordingWindow : public TfrmDoubleCFTestWindow {
 public:
  explicit TfrmPickRecordingWindow(plat::Component* AOwner) : TfrmDoubleCFTestWindow(AOwner) {}
  void OpenF2Window(plat::ui::Word&, plat::ui::WinControl* c) override { Record(u"F2", c); }
  void OpenF3Window(plat::ui::Word&, plat::ui::WinControl* c) override { Record(u"F3", c); }
  void OpenF4Window(plat::ui::Word&, plat::ui::WinControl* c) override { Record(u"F4", c); }
  std::vector<std::string> picks;

 private:
  void Record(WideView key, plat::ui::WinControl* c) { picks.push_back(U8(WideString(key) + u":" + c->Name())); }
};

using DoubleCFGapsTest = doubletest::DoubleWindowTest<TfrmPickRecordingWindow>;

}  // namespace

TEST_F(DoubleCFGapsTest, ThePickWindowPopUpOpensTheChosenPickWindowOfTheControlItWasOpenedOn) {
  Start();
  auto* menu = dynamic_cast<plat::ui::PopupMenu*>(form->FindComponent(u"popOpenF2Window"));
  ASSERT_NE(menu, nullptr);
  auto item = [&](WideView name) { return dynamic_cast<plat::ui::MenuItem*>(form->FindComponent(name)); };

  // Opened on nothing, the items have no control to pick for.
  item(u"miOpenF2Window")->Click();
  EXPECT_TRUE(form->picks.empty());

  menu->SetPopupComponent(form->FindComponent(u"edTA002"));
  struct Case {
    const char16_t* item;
    const char* pick;
  };
  const Case cases[] = {
      {u"miOpenF2Window", "F2:edTA002"}, {u"miOpenF3Window", "F3:edTA002"}, {u"miOpenF4Window", "F4:edTA002"}};
  for (const Case& c : cases) {
    form->picks.clear();
    item(c.item)->Click();
    EXPECT_EQ(form->picks, std::vector<std::string>{c.pick}) << U8(c.item);
  }
}

TEST_F(DoubleCFGapsTest, TabAndEnterInTheBodyMoveOnToTheNextColumnThatCanBeTypedIn) {
  Start();
  plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
  auto column = [&](WideView field) { return view->GetColumnByFieldName(field); };
  // TB004's column takes no typing and TB005's field is fixed: from TB004
  // the next column to type in is TB007.
  column(u"TB004")->SetEditing(false);
  Body()->FieldByName(u"TB005")->SetReadOnly(true);
  struct Case {
    const char* name;
    bool edit;
    bool editorKey;  // Enter in the cell editor, else Tab in the grid
    const char16_t* from;
    const char16_t* to;
  };
  const Case cases[] = {
      {"Tab in browse", false, false, u"TB004", u"TB004"},
      {"Enter in browse", false, true, u"TB004", u"TB004"},
      {"Tab in edit", true, false, u"TB004", u"TB007"},
      {"Enter in edit", true, true, u"TB005", u"TB007"},
      {"a column that can be typed in keeps the focus", true, false, u"TB003", u"TB003"},
  };
  for (const Case& c : cases) {
    if (c.edit && form->DataPhase() == dpBrowse) {
      ASSERT_TRUE(form->DoMyEdit());
    }
    view->SetFocusedColumn(column(c.from));
    plat::ui::Word key = c.editorKey ? plat::ui::VK_RETURN : plat::ui::VK_TAB;
    if (c.editorKey)
      form->gdBody1DBBTVEditKeyUp(form, key, {});
    else
      form->gdBody1->OnKeyUp(form->gdBody1, key, {});
    EXPECT_EQ(view->FocusedColumn(), column(c.to)) << c.name;
  }
  // With nothing left to type in after it, the focus stays where it is.
  Body()->FieldByName(u"TB007")->SetReadOnly(true);
  view->SetFocusedColumn(column(u"TB005"));
  plat::ui::Word key = plat::ui::VK_TAB;
  form->gdBody1->OnKeyUp(form->gdBody1, key, {});
  EXPECT_EQ(view->FocusedColumn(), column(u"TB005"));
}

TEST_F(DoubleCFGapsTest, KeyUpEndsTheShiftOrCtrlSelectionAndADoubleClickOpensTheCellEditor) {
  Start();
  form->SetPressShiftOrCtrl(true);
  plat::ui::Word key = plat::ui::VK_SHIFT;
  form->gdBody1->OnKeyUp(form->gdBody1, key, {});
  EXPECT_FALSE(form->PressShiftOrCtrl());

  ASSERT_TRUE(form->DoMyEdit());
  form->Show();
  form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(u"TB005"));
  form->gdBody1->OnDblClick(form->gdBody1);
  ASSERT_TRUE(form->gdBody1->IsEditing());
  EXPECT_EQ(form->gdBody1->InplaceEditor()->Column(), form->gdBody1DBBTV->GetColumnByFieldName(u"TB005"));
}

TEST_F(DoubleCFGapsTest, OutsideCodePage950TheBodysImageCombosMustBeChosen) {
  struct Case {
    const char* uiCodePage;
    bool readOnlyCombo;
    bool required;
  } cases[] = {
      {"950", false, false},
      {"936", false, true},
      {"936", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uiCodePage) + (c.readOnlyCombo ? " read-only combo" : ""));
    WriteClientIni(std::string("[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=") + c.uiCodePage +
                   "\nDBCodePage=950\n[Server Information]\nComputerName=127.0.0.1\n");
    Start();
    form->gdBody1DBBTV->GetColumnByFieldName(u"TB005")->Properties()->SetReadOnly(c.readOnlyCombo);
    form->FRequiredFields = u"cdsMain:TA005;";
    form->AddImageComboRequiredFields();
    EXPECT_EQ(form->FRequiredFields.find(u"TB005") != WideString::npos, c.required) << U8(form->FRequiredFields);
    // A second call finds the field listed already.
    const WideString once = form->FRequiredFields;
    form->AddImageComboRequiredFields();
    EXPECT_EQ(form->FRequiredFields, once);
    if (c.required) {
      EXPECT_NE(once.find(u"cdsBody1:TB005"), WideString::npos) << U8(once);
    }
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleCFGapsTest, MouseButtonEditorsAndTheBodyPopUpDriveTheBodyGrid) {
  Start();
  form->Show();
  plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
  view->SetFocusedColumn(view->GetColumnByFieldName(u"TB004"));

  // A click with Shift or Ctrl held keeps adding to the selection.
  form->gdBody1DBBTVMouseDown(form, plat::ui::ShiftState{plat::ui::ssCtrl});
  EXPECT_TRUE(form->PressShiftOrCtrl());
  form->gdBody1DBBTVMouseDown(form, {});
  EXPECT_FALSE(form->PressShiftOrCtrl());

  // Releasing the button edits the line only while the document does.
  form->gdBody1DBBTVMouseUp(form);
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  ASSERT_TRUE(form->DoMyEdit());
  form->gdBody1->SetFocus();
  form->gdBody1DBBTVMouseUp(form);
  EXPECT_EQ(Body()->State(), plat::data::dsEdit);

  // A button editor asks for the F2 pick window of the control it sits on.
  form->gdBody1ButtonEditClick(form->gdBody1);
  ASSERT_FALSE(form->picks.empty());
  EXPECT_EQ(form->picks.back(), "F2:gdBody1");

  // The body's pop-up holds its commands in a fixed order.
  ASSERT_NE(form->BodyRadialMenu, nullptr);
  std::vector<std::string> items;
  for (plat::ui::BarItemLink* link : form->BodyRadialMenu->ItemLinks().List())
    items.push_back(U8(link->Item()->Name()));
  EXPECT_EQ(items,
            (std::vector<std::string>{"RmBodyMutiCopy", "RmBodyMutidelete", "RmBodySetFitCol", "RmResetBodySeqNo",
                                      "RmInsBodySeqNo", "miBodyFilter", "RmBodyColumnCopy"}));
  // Each item runs its ribbon twin: the column copy puts the cell's text on
  // the clipboard.
  Body()->Cancel();
  dynamic_cast<plat::ui::BarItem*>(form->FindComponent(u"RmBodyColumnCopy"))->Click();
  EXPECT_EQ(U8(plat::winsys::ClipboardText()), Text(Body(), u"TB004"));
}

TEST_F(DoubleCFGapsTest, ALegacyPageFileIsReadFromItsBackupNameAndNoFileIsMadeForNothing) {
  Start();
  const WideString folder = form->FUIDataPath;
  ASSERT_FALSE(folder.empty());
  const WideString user = form->Brain()->UserID();
  const WideString page = folder + user + u"_TSTI01.ini", backup = folder + user + u"_TSTI01_bak.ini";
  // Nothing stored yet: opening the files writes none.
  EXPECT_EQ(form->FPageSet->FileName(), page);
  EXPECT_EQ(form->FUserSet->FileName(), folder + user + u"_TSTI01.ust");
  EXPECT_FALSE(plat::os::FileExists(page));
  EXPECT_FALSE(plat::os::FileExists(form->FUserSet->FileName()));

  {
    plat::os::IniFile legacy(page);
    legacy.WriteString(u"頁一", u"Fields", u"TB004;");
  }
  form->Free();
  form = nullptr;
  Start();
  EXPECT_FALSE(plat::os::FileExists(page));
  EXPECT_EQ(form->FPageSet->FileName(), backup);
  EXPECT_EQ(U8(form->FPageSet->ReadString(u"頁一", u"Fields", u"")), "TB004;");

  // A page file that turns up again cannot replace the backup: the backup
  // is what the window reads.
  {
    plat::os::IniFile again(page);
    again.WriteString(u"頁二", u"Fields", u"TB005;");
  }
  form->Free();
  form = nullptr;
  Start();
  EXPECT_EQ(form->FPageSet->FileName(), backup);
  EXPECT_EQ(U8(form->FPageSet->ReadString(u"頁一", u"Fields", u"")), "TB004;");
}

TEST_F(DoubleCFGapsTest, WithOnePageFileForAllUsersTheFileIsNamedAfterTheProgram) {
  db->ExecuteScript(u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', 'SYS103', '2');");
  Start();
  EXPECT_EQ(form->FPageSet->FileName(), form->FUIDataPath + u"TSTI01.ini");
}
