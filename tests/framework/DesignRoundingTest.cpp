// A run-time design on a screen of more than 96 dots per inch: the recorder
// stores positions at 96 dots per inch and the next window reads them back
// by one rounding rule, so a half pixel never creeps one way on the way out
// and the other way on the way in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/root/MT_Doc.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Designer.h"
#include "platform/winsys/WinSys.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/DesignSession.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using basetest::TfrmDesignTestWindow;
using plat::U8;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

class DesignRoundingTest : public formstest::BaseWindowServerTest, protected basetest::DesignSession {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P");
  }

  void TearDown() override {
    for (TfrmDesignTestWindow* f : windows_) FreeWindow(f);
    windows_.clear();
    plat::winsys::ProcessMessages();
    SetScreenPixelsPerInch(96);
    BaseWindowServerTest::TearDown();
  }

  TfrmDesignTestWindow* Open() {
    auto* f = plat::Create<TfrmDesignTestWindow>(nullptr);
    windows_.push_back(f);
    f->SetName(u"frmTSTB01");
    f->storesLayout = true;
    EXPECT_TRUE(StartWindow(*f, u"DEMO"));
    return f;
  }

  // The done command, saved as the user's own design for this company.
  void SavePersonal() {
    driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck3", 0), ModalStep::Click(u"btnOK")});
    Done();
  }

  std::string StoredAttr(WideView component, WideView attr) {
    const std::vector<std::string> stored =
        formstest::FileRows(tmp_.Native("server.db"), "SELECT TB003 FROM ADMTB WHERE TB001 = 'DEMO'");
    if (stored.size() != 1) return "rows: " + std::to_string(stored.size());
    return U8(TMT_Doc(plat::W(stored[0])).GetComponetAttr(component, attr));
  }

 private:
  std::vector<TfrmDesignTestWindow*> windows_;
};

// At 192 dots per inch every odd pixel is a half at 96: the recorder keeps
// the even neighbour, as the reader of the layout rounds, and the next
// window stands where the stored value puts it.
TEST_F(DesignRoundingTest, HalfPixelsAreStoredToTheEvenNeighbourAsTheLayoutIsRead) {
  SetScreenPixelsPerInch(192);
  struct Case {
    int moveBy;         // pixels to the right on this screen
    const char* left;   // stored at 96 dots per inch
    int leftShownNext;  // on this screen in the next window
  };
  // edBA001 starts at 10: 13 is 6.5 and 15 is 7.5 at 96.
  const Case cases[] = {{3, "6", 12}, {5, "8", 16}, {4, "7", 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveBy);
    db->Execute(u"DELETE FROM ADMTB");
    TfrmDesignTestWindow* first = Open();
    ASSERT_EQ(first->edBA001->Left(), 10);
    StartDesign(first);
    Select({u"edBA001"});
    ASSERT_TRUE(Designer().MoveSelection(c.moveBy, 0));
    SavePersonal();
    EXPECT_EQ(StoredAttr(u"edBA001", u"Left"), c.left);

    TfrmDesignTestWindow* next = Open();
    EXPECT_EQ(next->edBA001->Left(), c.leftShownNext);
  }
}

}  // namespace
