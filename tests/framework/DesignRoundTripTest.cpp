// A run-time design from the first drag to the next start of the window,
// against the SQLite application server in process: the design copy driven
// as a person would, the layout stored for the scope the save dialog
// answers, the rows of table ADMTB read back from the database files, and a
// new instance of the window showing what was designed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/root/MT_Doc.h"
#include "host/appserver/AppServerSchema.h"
#include "platform/dbui/DBControls.h"
#include "platform/os/Paths.h"
#include "platform/ui/Designer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/DesignSession.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using basetest::TfrmDesignTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

const char* const kRowKeys = "COMPANY, CREATOR, USR_GROUP, CREATE_DATE, CREATE_TIME, TB001, TB002, TB004, TB009, TB011";

class DesignRoundTripTest : public formstest::BaseWindowServerTest, protected basetest::DesignSession {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    // DEMO is the administrator; U10 may design for the company, U11 for
    // himself only.
    AddUsers({{u"U10", u"設計者", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,C"},
              {u"U11", u"使用者", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P"}});
    SetRights(u"DEMO", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P");
    // The other companies' files beside the login's, as the server keeps them.
    db->SetAttachFolder(plat::os::ExtractFilePath(tmp_.Wide("server.db")));
  }

  void TearDown() override {
    for (TfrmDesignTestWindow* f : windows_) FreeWindow(f);
    windows_.clear();
    plat::winsys::ProcessMessages();
    BaseWindowServerTest::TearDown();
  }

  // The window of the user started by the host and shown, which applies
  // the user's stored layout.
  TfrmDesignTestWindow* Open(WideView user) {
    auto* f = plat::Create<TfrmDesignTestWindow>(nullptr);
    windows_.push_back(f);
    f->SetName(u"frmTSTB01");
    f->storesLayout = true;
    EXPECT_TRUE(StartWindow(*f, user));
    return f;
  }

  // Closes and frees a window whose work is done.
  void Discard(TfrmDesignTestWindow* f) {
    std::erase(windows_, f);
    f->Free();
    plat::winsys::ProcessMessages();
  }

  // ---- The person at the designer

  void Rename(WideView label, WideView caption) {
    driver.ScriptModal(u"TCaptionForm", {ModalStep::Type(u"edCaptionN", caption), ModalStep::Click(u"btnOK")});
    Select({label});
    RightClick();
    ASSERT_TRUE(DesignedWindow().NCaption->UserClick());
  }
  void Hide(WideView name) {
    Select({name});
    RightClick();
    ASSERT_TRUE(DesignedWindow().NVisible->UserClick());
  }
  // Drags the selected control into another container.
  void MoveInto(WideView name, WideView container) {
    Select({name});
    ASSERT_TRUE(Designer().SetProperty(Copy().FindComponent(name), u"Parent", Variant(container)));
  }
  // The done command, the save dialog answering the scope (the item of the
  // dialog's group for the user's design right), and what follows it.
  void SaveAs(WideView group, int item) {
    driver.ScriptModal(u"ZqNForm", {ModalStep::Select(group, item), ModalStep::Click(u"btnOK")});
    Done();
    EXPECT_FALSE(DesignedWindow().FDesignState);
  }
  void Answer(WideView contains, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(contains), answer, true});
  }
  bool Shown(WideView part) const {
    for (const auto& d : driver.Dialogs())
      if (d.request.text.find(part) != WideString::npos) return true;
    return false;
  }

  // ---- The database files

  std::vector<std::string> Rows(const std::string& sql, const std::string& file = "server.db") {
    return formstest::FileRows(tmp_.Native(file), sql);
  }

  static plat::ui::Control* ControlOf(TfrmDesignTestWindow* f, WideView name) {
    plat::Component* c = f->FindComponent(name);
    return c ? c->AsControl() : nullptr;
  }

 private:
  std::vector<TfrmDesignTestWindow*> windows_;
};

// ---- A personal design ----------------------------------------------------------------------

TEST_F(DesignRoundTripTest, APersonalDesignIsStoredAndShownByTheNextWindowAndASecondSaveOverwritesIt) {
  TfrmDesignTestWindow* first = Open(u"DEMO");
  ASSERT_TRUE(first->FIsSuperUser);
  StartDesign(first);
  Select({u"edBA001", u"edBA002"});
  ASSERT_TRUE(Designer().MoveSelection(6, 8));
  ASSERT_TRUE(Designer().ResizeSelection(20, 0));
  Hide(u"edBA002");
  Rename(u"lblBA002", u"品名");
  // The user-defined field goes from the foot panel up to the head panel
  // with a caption of its own.
  MoveInto(u"lblUDF01", u"pnlHead");
  MoveInto(u"edUDF01", u"pnlHead");
  Select({u"lblUDF01", u"edUDF01"});
  ASSERT_TRUE(Designer().MoveSelection(0, 70));
  Rename(u"lblUDF01", u"顏色");
  SaveAs(u"rgCheck3", 0);  // personal, this company

  EXPECT_TRUE(Shown(u"設定值已存入"));
  EXPECT_FALSE(first->Visible()) << "the window closes after the save";
  const std::string layout = U8(first->endedLayout);
  ASSERT_NE(layout.find("edUDF01"), std::string::npos);
  EXPECT_EQ(Rows(std::string("SELECT ") + kRowKeys + ", FLAG FROM ADMTB"),
            (std::vector<std::string>{"DEMO|DEMO|G01|20240305|14:07:09|DEMO|TSTB01|CHT|202403050001|N|1"}));
  EXPECT_EQ(Rows("SELECT TB003 FROM ADMTB WHERE TB001 = 'DEMO'"), std::vector<std::string>{layout});
  Discard(first);

  // The next start: the administrator is asked to keep the personal
  // user-defined field for the program, which numbers the program's row.
  Answer(u"內含個人自定欄位", plat::ui::mrYes);
  TfrmDesignTestWindow* next = Open(u"DEMO");
  EXPECT_TRUE(Shown(u"內含個人自定欄位"));
  EXPECT_EQ(Rows("SELECT TB004, TB009, TB011, FLAG FROM ADMTB WHERE TB001 = 'UDF_Design'"),
            (std::vector<std::string>{"**********|202403050001|N|1"}));
  EXPECT_TRUE(next->IsCusDesignForm());
  struct Place {
    const char16_t* name;
    int left, top, width;
    bool visible;
    const char16_t* parent;
  } places[] = {
      {u"edBA001", 16, 18, 120, true, u"pnlHead"},
      {u"edBA002", 66, 48, 270, false, u"pnlHead"},
      {u"edUDF01", 90, 80, 100, true, u"pnlHead"},
      {u"lblUDF01", 10, 82, -1, true, u"pnlHead"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(U8(p.name));
    plat::ui::Control* c = ControlOf(next, p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), p.left);
    EXPECT_EQ(c->Top(), p.top);
    if (p.width >= 0) {
      EXPECT_EQ(c->Width(), p.width);
    }
    EXPECT_EQ(c->Visible(), p.visible);
    ASSERT_NE(c->Parent(), nullptr);
    EXPECT_EQ(c->Parent()->Name(), p.parent);
  }
  EXPECT_EQ(U8(next->lblBA002->Caption()), "品名");
  EXPECT_EQ(U8(next->lblUDF01->Caption()), "顏色");

  // A second design over the stored one, saved over it.
  const std::vector<std::string> keys = Rows(std::string("SELECT ") + kRowKeys + " FROM ADMTB WHERE TB001 = 'DEMO'");
  StartDesign(next);
  Select({u"edBA001"});
  ASSERT_TRUE(Designer().MoveSelection(0, 4));
  Answer(u"個人設定已存在，是否覆蓋?", plat::ui::mrYes);
  SaveAs(u"rgCheck3", 0);
  EXPECT_TRUE(Shown(u"設定值已覆蓋"));
  EXPECT_EQ(Rows(std::string("SELECT ") + kRowKeys + " FROM ADMTB WHERE TB001 = 'DEMO'"), keys);
  EXPECT_EQ(Rows("SELECT FLAG, MODIFIER, MODI_DATE FROM ADMTB WHERE TB001 = 'DEMO'"),
            (std::vector<std::string>{"2|DEMO|20240305"}));
  const std::vector<std::string> stored = Rows("SELECT TB003 FROM ADMTB WHERE TB001 = 'DEMO'");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0], layout);
  EXPECT_EQ(U8(TMT_Doc(plat::W(stored[0])).GetComponetAttr(u"edBA001", u"Top")), "22");
  EXPECT_EQ(U8(TMT_Doc(plat::W(stored[0])).GetComponetAttr(u"lblBA002", u"Caption")), "品名");
}

TEST_F(DesignRoundTripTest, TheProgramsRowIsNumberedAfterTodaysLargestStoredSequence) {
  TfrmDesignTestWindow* f = Open(u"DEMO");
  struct Case {
    const char* name;
    std::vector<std::pair<const char16_t*, const char16_t*>> rows;  // program, TB009
    const char* expected;
  } cases[] = {
      {"no row", {}, "202403050001"},
      {"only earlier days", {{u"TSTB01", u"202001010042"}, {u"TSTB01", u"202403040007"}}, "202403050001"},
      {"today's largest and one more",
       {{u"TSTB01", u"202403050003"}, {u"TSTB01", u"202403050009"}, {u"TSTB01", u"202001019999"}},
       "202403050010"},
      {"another program's numbers count not",
       {{u"TSTB02", u"202403050042"}, {u"TSTB01", u"202403050002"}},
       "202403050003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"DELETE FROM ADMTB");
    int language = 0;
    for (const auto& [program, seq] : c.rows)
      db->Execute(u"INSERT INTO ADMTB (TB001, TB002, TB004, TB009) VALUES ('UDF_Design', ?, ?, ?)",
                  {Variant(program), Variant(u"L" + plat::IntToStr(++language)), Variant(seq)});
    EXPECT_EQ(U8(f->GetADMTBSEQ()), c.expected);
  }
}

// ---- Company designs --------------------------------------------------------------------------

TEST_F(DesignRoundTripTest, ACompanyDesignIsSeenByAnotherUserOfTheCompany) {
  TfrmDesignTestWindow* designer = Open(u"U10");
  ASSERT_FALSE(designer->FIsSuperUser);
  StartDesign(designer);
  Select({u"edBA001"});
  ASSERT_TRUE(Designer().MoveSelection(6, 8));
  Hide(u"edBA002");
  SaveAs(u"rgCheck", 2);  // the company's
  EXPECT_TRUE(Shown(u"設定值已存入"));
  EXPECT_EQ(Rows("SELECT TB001, COMPANY, CREATOR, FLAG FROM ADMTB"),
            (std::vector<std::string>{"Pub_Design|DEMO|U10|1"}));
  Discard(designer);

  TfrmDesignTestWindow* other = Open(u"U11");
  EXPECT_TRUE(other->IsCusDesignForm());
  EXPECT_EQ(other->edBA001->Left(), 16);
  EXPECT_EQ(other->edBA001->Top(), 18);
  EXPECT_FALSE(other->edBA002->Visible());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB WHERE TB001 = 'U11'"), std::vector<std::string>{"0"});
}

TEST_F(DesignRoundTripTest, AnAdministratorsDesignForAllCompaniesReachesEveryCompanyDatabase) {
  TfrmDesignTestWindow* f = Open(u"DEMO");
  StartDesign(f);
  Select({u"edBA001"});
  ASSERT_TRUE(Designer().MoveSelection(6, 8));
  SaveAs(u"rgCheck3", 3);  // every company's
  EXPECT_TRUE(Shown(u"設定值已存入"));
  const std::vector<std::string> row{"Pub_Design|TSTB01|CHT|DEMO|1|202403050001"};
  const std::string query = "SELECT TB001, TB002, TB004, COMPANY, FLAG, TB009 FROM ADMTB";
  EXPECT_EQ(Rows(query), row);
  EXPECT_EQ(Rows(query, "DEMO2DB.db"), row);
  EXPECT_EQ(Rows("SELECT TB003 FROM ADMTB"), Rows("SELECT TB003 FROM ADMTB", "DEMO2DB.db"));
}

TEST_F(DesignRoundTripTest, WhenOneCompanyRefusesTheLayoutNoCompanyTakesItAndTheFailureIsLogged) {
  // The second company's database takes no layout.
  db->Attach(u"DEMO2DB", [this] { host::EnsureCompanySchema(*db, u"DEMO2DB"); });
  db->ExecuteScript(
      u"CREATE TRIGGER DEMO2DB.ADMTB_REFUSE BEFORE INSERT ON ADMTB "
      u"BEGIN SELECT RAISE(ABORT, 'this company takes no layouts'); END;");
  TfrmDesignTestWindow* f = Open(u"DEMO");
  StartDesign(f);
  Select({u"edBA001"});
  ASSERT_TRUE(Designer().MoveSelection(6, 8));
  SaveAs(u"rgCheck3", 3);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB"), std::vector<std::string>{"0"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB", "DEMO2DB.db"), std::vector<std::string>{"0"});
  EXPECT_FALSE(Shown(u"設定值已存入"));
  EXPECT_NE(AlertLog("EndDesign").find("this company takes no layouts"), std::string::npos) << AlertLog("EndDesign");
  EXPECT_FALSE(f->FDesignState);
}

// ---- A layout older than the window --------------------------------------------------------------

TEST_F(DesignRoundTripTest, AStoredLayoutNamingAComponentTheWindowLacksStillAppliesTheRest) {
  db->Execute(
      u"INSERT INTO ADMTB (COMPANY, CREATOR, FLAG, TB001, TB002, TB003, TB004, TB009) "
      u"VALUES ('DEMO', 'DEMO', 1, 'DEMO', 'TSTB01', ?, 'CHT', '202403010001')",
      {Variant(u"<?xml version=\"1.0\"?><MT_User CompanyID=\"\" ProgID=\"\"><Components>"
               u"<Component ID=\"edBA099\"><Left>5</Left></Component>"
               u"<Component ID=\"edBA001\"><Left>44</Left><Top>30</Top></Component>"
               u"<Component ID=\"lblBA002\"><Caption>舊名稱</Caption></Component>"
               u"</Components></MT_User>")});
  TfrmDesignTestWindow* f = Open(u"DEMO");
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(f->IsCusDesignForm());
  EXPECT_EQ(f->edBA001->Left(), 44);
  EXPECT_EQ(f->edBA001->Top(), 30);
  EXPECT_EQ(U8(f->lblBA002->Caption()), "舊名稱");
  EXPECT_NE(AlertLog("TSTB01").find("edBA099"), std::string::npos) << AlertLog("TSTB01");
}

}  // namespace
