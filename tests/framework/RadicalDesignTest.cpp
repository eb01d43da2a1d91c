// Run-time design of a small base window: two data-aware edits and a label
// on a top panel and a bottom-aligned panel. The design runs on a copy of
// the window in the data module's designer, driven as a person would
// through the designer's commands and the window's design popup; the layout
// the window would store is taken when the design ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/root/MT_Doc.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Designer.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/DesignSession.h"
#include "tests/framework/FormsTestSupport.h"

using plat::U8;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

// MakeForm gives this text to both FDesignCaption and StatusCaption, yet the designed copy's
// caption must carry it only once after OriginalCaption.
constexpr char16_t kDesignCaption[] = u" - [設計模式]";

using basetest::TfrmDesignTestWindow;

// DesignSession drives the designer while FormsTest sets up the environment. The fixture owns the
// live window through form. The copy belongs to the running design and is gone once the design
// ends.
class RadicalDesignTest : public formstest::FormsTest, protected basetest::DesignSession {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The language and code pages go into the ini before any test creates its window, so each
    // window starts with them in place.
    WriteClientIni("[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=950\nDBCodePage=950\n");
  }

  void TearDown() override {
    // The window goes first, then the message queue is drained, so nothing posted for it is still
    // waiting when the base fixture is torn down. This also covers tests that end with a design
    // still running.
    if (form) FreeWindow(form);
    form = nullptr;
    plat::winsys::ProcessMessages();
    // One test raises the resolution to 120, so 96 is put back here whatever the test did, or
    // later tests would scale their sizes.
    SetScreenPixelsPerInch(96);
    FormsTest::TearDown();
  }

  // The window shown, with the captions Initialize composes.
  TfrmDesignTestWindow* MakeForm() {
    // The pointer is kept in the fixture, so TearDown frees the window even when an ASSERT leaves
    // the test early.
    form = plat::Create<TfrmDesignTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->OriginalCaption = u"設計測試(TSTB01)";
    form->FDesignCaption = kDesignCaption;
    form->StatusCaption = kDesignCaption;
    form->ShowCaptionDetail = false;
    form->Show();
    return form;
  }

  // This hides the base method of the same name, hence the qualified call, which would otherwise
  // not resolve to the base version that takes a window.
  TfrmDesignTestWindow* StartDesign() {
    DesignSession::StartDesign(MakeForm());
    return form;
  }

  // Reads the layout taken when the design ended, so it tells nothing about a design still
  // running. The tests rely on an attribute that was not recorded coming back as an empty string.
  std::string Stored(WideView component, WideView property) const {
    TMT_Doc doc(form->endedLayout);
    return U8(doc.GetComponetAttr(component, property));
  }

  TfrmDesignTestWindow* form = nullptr;
};

// ---- The popup menu ------------------------------------------------------------------------

TEST_F(RadicalDesignTest, TheDesignPopupListsItsItemsInOrderWithCaptionsShortcutsAndHandlers) {
  MakeForm();
  ASSERT_NE(form->FormDesignPop, nullptr);
  struct Item {
    const char* name;
    const char* caption;
    int shortCut;
    bool visible;
    const char* handler;
  };
  // The undo shortcut 16473 is 16384 for Ctrl plus 89, the code of Y, the same key the undo test
  // presses. Undo, redo and their separator are expected in the list but not visible.
  const std::vector<Item> expected = {
      {"NAlignToGrid", "對齊格線", 0, true, "NAlignToGridClick"},
      {"NSep1", "-", 0, true, ""},
      {"NAlignment", "元件對齊", 0, true, "NAlignmentClick"},
      {"NSize", "大小", 0, true, "NSizeClick"},
      {"NCaption", "修改欄位名稱", 0, true, "NCaptionClick"},
      {"NCompVisible", "設定隱藏", 0, true, "NCompVisibleClick"},
      {"NSep3", "-", 0, true, ""},
      {"Undo1", "復原", 16473, false, "Undo1Click"},
      {"Redo1", "重複", 24666, false, "Redo1Click"},
      {"NSep2", "-", 0, false, ""},
      {"NClose", "編修完成", 0, true, "NCloseClick"},
  };
  const auto& items = form->FormDesignPop->Items()->ItemList();
  // This must be an ASSERT: the loop runs over the items and indexes expected with the same
  // number, so a longer menu would read past its end.
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(U8(items[i]->Name()), expected[i].name);
    EXPECT_EQ(U8(items[i]->Caption()), expected[i].caption);
    EXPECT_EQ(items[i]->GetShortCut(), expected[i].shortCut);
    EXPECT_EQ(items[i]->Visible(), expected[i].visible);
    // The handler column works as a yes or no here. An empty string, as for the separators, means
    // that no handler may be assigned.
    EXPECT_EQ(items[i]->OnClick.Assigned(), expected[i].handler[0] != 0);
  }
  const auto& sub = form->NCompVisible->ItemList();
  ASSERT_EQ(sub.size(), 2u);
  EXPECT_EQ(U8(sub[0]->Caption()), "隱藏");
  EXPECT_EQ(U8(sub[1]->Caption()), "不隱藏");
  EXPECT_TRUE(form->FormDesignPop->OnPopup.Assigned());
  // The popup is tied to the designer before any design starts, as only MakeForm has run at this
  // point.
  EXPECT_EQ(form->FDM->zFormDesigner1->GetPopupMenu(), form->FormDesignPop);
}

// ---- A whole design --------------------------------------------------------------------------

TEST_F(RadicalDesignTest, ADesignRecordsOnlyWhatThePersonChangedAndEndsWithTheDoneCommand) {
  StartDesign();
  ASSERT_NE(form->FMyFormStyle, nullptr);
  EXPECT_TRUE(form->FDesignState);
  EXPECT_TRUE(Copy().FDesignState);
  EXPECT_EQ(form->FDataPhase, dpDesign);
  EXPECT_FALSE(form->Visible()) << "the live window hides while its copy is designed";
  EXPECT_TRUE(Copy().Visible());
  EXPECT_TRUE(Designer().Active());
  // The designer works on the copy that FMyFormStyle points to, which is why edits made through it
  // leave the live window alone.
  EXPECT_EQ(Designer().DesignControl(), form->FMyFormStyle);
  EXPECT_EQ(U8(Copy().Caption()), "設計測試(TSTB01) - [設計模式]");
  EXPECT_EQ(Copy().dxRibbon1, nullptr);
  EXPECT_EQ(Copy().FindComponent(u"TempGrid"), nullptr) << "a window without a body grid gets no placeholder";
  ASSERT_NE(form->FProp, nullptr);
  EXPECT_EQ(Designer().ChangeNotifyForms().back(), form->FProp);

  // Both edits moved and widened together.
  Select({u"edBA001", u"edBA002"});
  // The move adds 6 to Left and 8 to Top of both edits, and the resize adds 20 to their widths.
  // For edBA001 that turns 10, 10, 100 into the 16, 18, 120 stored below. For edBA002, Left goes
  // from 60 to 66 and Width from 250 to 270.
  ASSERT_TRUE(Designer().MoveSelection(6, 8));
  ASSERT_TRUE(Designer().ResizeSelection(20, 0));
  // The name edit hidden through the popup.
  Select({u"edBA002"});
  RightClick();
  ASSERT_TRUE(form->NVisible->UserClick());
  EXPECT_FALSE(Copy().edBA002->Visible());
  // Names in this list each end with a comma, the last one included.
  EXPECT_EQ(U8(form->FDesignNowVisibleChangeFields), "edBA002,");
  // The label renamed through the caption dialog.
  driver.ScriptModal(u"TCaptionForm", {ModalStep::Type(u"edCaptionN", u"品名"), ModalStep::Click(u"btnOK")});
  Select({u"lblBA002"});
  RightClick();
  // The caption dialog runs inside this click, so its answers had to be scripted beforehand.
  ASSERT_TRUE(form->NCaption->UserClick());
  EXPECT_EQ(U8(Copy().lblBA002->DesignCaption()), "品名");
  // The live window is untouched.
  EXPECT_EQ(form->edBA001->Left(), 10);
  EXPECT_TRUE(form->edBA002->Visible());

  // Ending the design destroys the copy, so Copy() must not be used below this line. Results are
  // read from the stored layout instead.
  Done();
  EXPECT_EQ(form->ends, 1);
  EXPECT_FALSE(form->FDesignState);
  EXPECT_FALSE(Designer().Active());
  EXPECT_EQ(form->FMyFormStyle, nullptr) << "the copy goes with the design";

  EXPECT_EQ(Stored(u"edBA001", u"Left"), "16");
  EXPECT_EQ(Stored(u"edBA001", u"Top"), "18");
  EXPECT_EQ(Stored(u"edBA001", u"Width"), "120");
  // An edit that was changed in place or size also records its visibility, even though nobody
  // touched that.
  EXPECT_EQ(Stored(u"edBA001", u"Visible"), "True");
  EXPECT_EQ(Stored(u"edBA002", u"Left"), "66");
  EXPECT_EQ(Stored(u"edBA002", u"Width"), "270");
  EXPECT_EQ(Stored(u"edBA002", u"Visible"), "False");
  EXPECT_EQ(Stored(u"edBA002", u"Parent"), "pnlHead");
  EXPECT_EQ(Stored(u"lblBA002", u"Caption"), "品名");
  EXPECT_EQ(Stored(u"frmTSTB01", u"Width"), "640") << "the window's own place";
  for (WideView unchanged : {u"pnlHead", u"pnlFoot"}) EXPECT_EQ(Stored(unchanged, u"Top"), "") << U8(unchanged);
  EXPECT_EQ(form->endedLayout.find(u"TabOrder"), WideString::npos) << "the baseline alone stores nothing";
}

TEST_F(RadicalDesignTest, ClosingTheCopyEndsTheDesignAsTheDoneCommandDoes) {
  StartDesign();
  Select({u"edBA001"});
  ASSERT_TRUE(Designer().MoveSelection(0, 4));
  Copy().Close();
  // Messages are pumped before the checks so that work left in the queue by the close has run.
  plat::winsys::ProcessMessages();
  EXPECT_EQ(form->ends, 1);
  EXPECT_FALSE(form->FDesignState);
  EXPECT_FALSE(Designer().Active());
  EXPECT_EQ(Stored(u"edBA001", u"Top"), "14");
}

TEST_F(RadicalDesignTest, UndoTakesBackAMoveBeforeItIsStored) {
  StartDesign();
  Select({u"edBA001"});
  ASSERT_TRUE(Designer().MoveSelection(30, 0));
  ASSERT_TRUE(Designer().UserKey(u'Y', plat::ui::ShiftState{plat::ui::ssCtrl})) << "Ctrl+Y undoes";
  EXPECT_EQ(Copy().edBA001->Left(), 10);
  Done();
  // After the undo the edit is still recorded, but with its starting Left of 10 and not the 40 it
  // had after the move.
  EXPECT_EQ(Stored(u"edBA001", u"Left"), "10");
}

// ---- Geometry by alignment and screen -----------------------------------------------------------

TEST_F(RadicalDesignTest, ABottomAlignedPanelRecordsOnlyItsTopAndHeight) {
  StartDesign();
  Select({u"pnlFoot"});
  // The panel grows from 40 to 60. Being aligned to the bottom, its Left and Width follow from the
  // window, so they are not recorded.
  ASSERT_TRUE(Designer().ResizeSelection(0, 20));
  Done();
  EXPECT_EQ(Stored(u"pnlFoot", u"Height"), "60");
  EXPECT_NE(Stored(u"pnlFoot", u"Top"), "");
  EXPECT_EQ(Stored(u"pnlFoot", u"Left"), "");
  EXPECT_EQ(Stored(u"pnlFoot", u"Width"), "");
  EXPECT_EQ(Stored(u"pnlFoot", u"Visible"), "");
}

TEST_F(RadicalDesignTest, SizesAreStoredAsAt96DotsPerInch) {
  // The resolution has to change before StartDesign creates the window, since its sizes depend on
  // it.
  SetScreenPixelsPerInch(120);
  StartDesign();
  Select({u"edBA002"});
  ASSERT_TRUE(Designer().MoveSelection(0, 10));
  Done();
  // Stored sizes are scaled by 96/120. The width of 250 becomes 200, the Top of 40 + 10 = 50
  // becomes 40, and the window's 640 becomes 512.
  EXPECT_EQ(Stored(u"edBA002", u"Width"), "200");
  EXPECT_EQ(Stored(u"edBA002", u"Top"), "40");
  EXPECT_EQ(Stored(u"frmTSTB01", u"Width"), "512");
}

// ---- What may be hidden -------------------------------------------------------------------------

TEST_F(RadicalDesignTest, RequiredFieldsCannotBeHiddenAloneOrInAGroup) {
  StartDesign();
  // The list holds field names without the control's prefix, so BA001 here guards the control
  // edBA001.
  form->FDesignNoBlankFields = u"BA001,";
  struct Case {
    std::vector<WideView> selection;
    bool hideable;
  };
  // One control that cannot be hidden blocks the whole selection, wherever it stands in it. The
  // required edit is tried both first and second, and a panel blocks just as a required field
  // does.
  const Case cases[] = {
      {{u"edBA001"}, false}, {{u"edBA001", u"lblBA002"}, false}, {{u"lblBA002", u"edBA001"}, false},
      {{u"edBA002"}, true},  {{u"edBA002", u"lblBA002"}, true},  {{u"pnlFoot", u"lblBA002"}, false},
  };
  for (const Case& c : cases) {
    std::string label;
    for (WideView n : c.selection) label += U8(n) + " ";
    SCOPED_TRACE(label);
    bool first = true;
    for (WideView name : c.selection) {
      plat::Component* comp = Copy().FindComponent(name);
      // Select starts a new selection and AddSelection extends it, so nothing carries over from
      // the previous case.
      ASSERT_TRUE(first ? Designer().Select(comp) : Designer().AddSelection(comp));
      first = false;
    }
    // The items' enabled states are worked out as the popup opens, so they are read only after the
    // right click.
    RightClick();
    EXPECT_EQ(form->NCompVisible->Enabled(), c.hideable);
    EXPECT_EQ(form->NVisible->Enabled(), c.hideable);
    EXPECT_EQ(form->NInVisible->Enabled(), c.hideable);
    EXPECT_TRUE(form->NClose->Enabled());
  }
  Select({u"edBA001"});
  RightClick();
  // A disabled item refuses the click, and the edit stays visible.
  EXPECT_FALSE(form->NVisible->UserClick());
  EXPECT_TRUE(Copy().edBA001->Visible());
}

TEST_F(RadicalDesignTest, APanelMayBeMovedButNeitherHiddenNorRenamed) {
  StartDesign();
  Select({u"pnlFoot"});
  RightClick();
  EXPECT_TRUE(form->NAlignToGrid->Enabled());
  EXPECT_TRUE(form->NSize->Enabled());
  EXPECT_FALSE(form->NCaption->Enabled());
  EXPECT_FALSE(form->NCompVisible->Enabled());
}

// ---- Rights -------------------------------------------------------------------------------------

TEST_F(RadicalDesignTest, AUserWithoutADesignRightCannotStartADesign) {
  MakeForm();
  form->FAppPower.Exclude(DesignCompany);
  form->FAppPower.Exclude(DesignPersonal);
  form->SetPowerFlags();
  EXPECT_FALSE(form->miDesign->Enabled());
  // A refused start must leave no trace: no copy, no active designer and the data phase still at
  // browse.
  EXPECT_FALSE(form->DoMyDesign(-1));
  EXPECT_FALSE(form->FDesignState);
  EXPECT_EQ(form->FMyFormStyle, nullptr);
  EXPECT_FALSE(form->FDM->zFormDesigner1->Active());
  EXPECT_EQ(form->FDataPhase, dpBrowse);

  // A personal design right is enough.
  form->FAppPower.Include(DesignPersonal);
  // SetPowerFlags is not called again after the right is given back, so DoMyDesign has to look at
  // FAppPower itself and not at the menu item's state.
  EXPECT_TRUE(form->DoMyDesign(-1));
  EXPECT_TRUE(form->FDesignState);
}

}  // namespace
