// Restoring stored settings to their defaults against the SQLite
// application server in process: the screen and grid resets by scope over
// the login company and every company database, the user-defined-field
// document retired (and written again for the other part's fields), the
// ribbon click that decides which of these commands are offered; the rows
// of table ADMTB are read back from the database files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/BaseCF.h"
#include "host/appserver/AppServerSchema.h"
#include "platform/data/ClientDataSet.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

using basetest::TfrmBaseTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

// A stored row's settings: screen design, grid layout, Excel field choice,
// grid settings, page settings.
struct Stored {
  // Goes into TB001: a user's id for a personal row, Pub_Design for the company's row.
  const char16_t* owner;
  const char16_t* tb003;
  // Defaults are empty texts, not nulls, because Put binds every member: a row given only a screen
  // design reads back as "U22|<s/>||||", while a NULL column would show as "<null>".
  const char16_t* tb006 = u"";
  const char16_t* tb007 = u"";
  const char16_t* tb010 = u"";
  const char16_t* tb013 = u"";
};

// The owners' rows of a file: "owner|TB003|TB006|TB007|TB010|TB013".
constexpr char kSettings[] =
    "SELECT TB001, TB003, TB006, TB007, TB010, TB013 FROM ADMTB WHERE TB002 = 'TSTB01' ORDER BY TB001";

// Fixture that holds at most one window in form. A test puts rows, opens the window, scripts the
// scope dialog and only then calls the restore, since that call runs the dialog to its end before
// it returns.
class BaseRestoreTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    // DEMO is the administrator; U21 may design for the company, U22 for
    // himself only.
    AddUsers({{u"U21", u"公司設計者", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,C"},
              {u"U22", u"個人設計者", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P"}});
    // DEMO gets the letter P like U22, so the company boxes he is offered come from being
    // administrator and not from this right.
    SetRights(u"DEMO", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P");
    // Attached company databases are created beside server.db, which is where Rows looks for
    // "DEMO2DB.db".
    db->SetAttachFolder(plat::os::ExtractFilePath(tmp_.Wide("server.db")));
  }

  void TearDown() override {
    // The window goes before the base fixture takes down what it set up for it.
    FreeWindow();
    BaseWindowServerTest::TearDown();
  }

  // The user's window, started by the host and shown.
  TfrmBaseTestWindow* Open(WideView user = u"DEMO") {
    // Frees the window of the previous case, so loops may call Open again and again; pointers into
    // the earlier window are dead afterwards.
    FreeWindow();
    // Created without an owner, so nothing but FreeWindow releases it.
    form = plat::Create<TfrmBaseTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    // EXPECT and not ASSERT: a fatal gtest assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(StartWindow(*form, user));
    return form;
  }
  void FreeWindow() {
    // Null when a test opened no window or has already freed it; resetting the pointer lets
    // TearDown call this again.
    if (form) form->Free();
    form = nullptr;
    // Handles what the old window left posted, so that it does not reach the window of the next
    // case.
    plat::winsys::ProcessMessages();
  }
  // Whether the window closed itself once the posted messages were handled.
  bool Closed() {
    // A restore only posts the closing, so Visible would still be true without this. The window
    // object outlives its closing and is freed by FreeWindow.
    plat::winsys::ProcessMessages();
    return !form->Visible();
  }

  // Rows of the login company ("") or of another company's database.
  void Put(const std::vector<Stored>& rows, WideView database = u"") {
    // The database name is joined into the SQL text because a table name cannot be bound:
    // "DEMO2DB" gives DEMO2DB.ADMTB, an empty name plain ADMTB.
    const WideString table = database.empty() ? WideString(u"ADMTB") : WideString(database) + u".ADMTB";
    // Attaching comes before the loop, so even a call with no rows leaves the other company's
    // database attached and its tables created.
    if (!database.empty())
      db->Attach(WideString(database), [this, database] { host::EnsureCompanySchema(*db, database); });
    for (const Stored& r : rows)
      db->Execute(
          u"INSERT INTO " + table +
              u" (COMPANY, CREATOR, FLAG, TB001, TB002, TB003, TB004, TB006, TB007, TB009, TB010, TB013) "
              u"VALUES ('DEMO', 'DEMO', 1, ?, 'TSTB01', ?, 'CHT', ?, ?, '202403010001', ?, ?)",
          {Variant(r.owner), Variant(r.tb003), Variant(r.tb006), Variant(r.tb007), Variant(r.tb010), Variant(r.tb013)});
  }
  // One string per row, columns joined by "|". The default query sorts by TB001, so expected lists
  // must name DEMO before Pub_Design and Pub_Design before U21.
  std::vector<std::string> Rows(const std::string& sql = kSettings, const std::string& file = "server.db") {
    return formstest::FileRows(tmp_.Native(file), sql);
  }

  // The delete page of the save-scope dialog: the person ticks or clears
  // the boxes that differ (a box the dialog disabled cannot be changed),
  // then presses OK.
  void Tick(bool personal, bool company, bool allCompanies, bool personalElsewhere) {
    // Only scripts the dialog; the steps run later, inside the restore call. The boxes are
    // therefore captured by value, as the parameters are gone by then.
    driver.ScriptModal(u"ZqNForm", {ModalStep::Call([=](plat::ui::Form& f) {
                                      const std::pair<const char16_t*, bool> boxes[] = {
                                          {u"chkPersonal", personal},
                                          {u"chkCompany", company},
                                          {u"chkAllCompany", allCompanies},
                                          {u"chkPersonalAllCompany", personalElsewhere}};
                                      // Each box is read just before it is changed, so a change
                                      // that ticking one box makes to a later one is taken into
                                      // account; an earlier box is not looked at again.
                                      for (const auto& [name, on] : boxes)
                                        if (static_cast<plat::ui::CheckBox*>(f.FindComponent(name))->Checked() != on)
                                          plat::ui::PerformModalStep(f, ModalStep::Check(name, on));
                                    }),
                                    ModalStep::Click(u"btnOK")});
  }
  // Texts of the message boxes since the test began, without the scope dialog itself. The list
  // grows over all windows of a test, so tests with several cases compare against a size noted
  // beforehand.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& d : driver.Dialogs()) out.push_back(U8(d.request.text));
    return out;
  }

  TfrmBaseTestWindow* form = nullptr;
};

// The personal and the company's values are both deleted, so the next start loads the built-in
// screen.
constexpr char kBoth[] = "個人及公司設定值已刪除，請重新啟動程式載入諾凡預設畫面!";
// Only the personal values are deleted while a company row remains, so the next start falls back
// to the company's screen.
constexpr char kPersonalOverCompany[] = "個人設定值已刪除，請重新啟動程式載入公司預設畫面!";
// The personal values are deleted and there is no company row to fall back to.
constexpr char kPersonal[] = "個人設定值已刪除，請重新啟動程式載入諾凡預設畫面!";
// Used for the other scopes: the company alone, all companies, or the user's rows elsewhere. It
// does not say which default follows.
constexpr char kAny[] = "設定值已刪除，請重新啟動程式載入畫面!";

// ---- Resets in the login company ------------------------------------------------------------------

TEST_F(BaseRestoreTest, AResetEmptiesItsOwnColumnsAndDeletesARowThatHoldsNothingElse) {
  // The two resets are not mirror images. A screen reset empties TB003 and keeps the row if any
  // other setting is left. A grid reset empties TB006, TB010 and TB013, and TB003 alone decides
  // whether the row stays: "U22|<s/>|g|x|t|p" becomes "U22|<s/>||x||", but without the <s/> the
  // row goes although TB007 still held x.
  struct Case {
    const char* name;
    const char16_t* user;
    // True runs DoRestoreDefault, false DoUGSRestore.
    bool screen;
    std::vector<Stored> rows;
    // The boxes to tick; both boxes reaching into other companies stay clear in this test.
    bool personal, company;
    std::vector<std::string> after;
    const char* message;
  } cases[] = {
      {"screen: a personal designer's row keeps its grid",
       u"U22",
       true,
       {{u"U22", u"<s/>", u"g", u"x", u"t", u"p"}},
       true,
       false,
       {"U22||g|x|t|p"},
       kPersonal},
      {"screen: a row with nothing else goes", u"U22", true, {{u"U22", u"<s/>"}}, true, false, {}, kPersonal},
      {"screen: both rows, the company's keeps its grid",
       u"DEMO",
       true,
       {{u"DEMO", u"<s/>"}, {u"Pub_Design", u"<c/>", u"g"}},
       true,
       true,
       {"Pub_Design||g|||"},
       kBoth},
      {"screen: only the personal of both rows",
       u"DEMO",
       true,
       {{u"DEMO", u"<s/>"}, {u"Pub_Design", u"<c/>"}},
       true,
       false,
       {"Pub_Design|<c/>||||"},
       kPersonalOverCompany},
      {"grid: a row holding a screen design stays",
       u"U22",
       false,
       {{u"U22", u"<s/>", u"g", u"x", u"t", u"p"}},
       true,
       false,
       {"U22|<s/>||x||"},
       kPersonal},
      {"grid: a row without screen design goes with its Excel choice",
       u"U22",
       false,
       {{u"U22", u"", u"g", u"x", u"t", u"p"}},
       true,
       false,
       {},
       kPersonal},
      {"grid: the company's row of a company designer",
       u"U21",
       false,
       {{u"Pub_Design", u"", u"g"}, {u"U21", u"<s/>"}},
       false,
       true,
       {"U21|<s/>||||"},
       kAny},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The database lives as long as the test, so each case first removes the rows of the one
    // before.
    db->Execute(u"DELETE FROM ADMTB");
    Put(c.rows);
    Open(c.user);
    // Dialogs accumulate over the cases; the difference to this count is what the present restore
    // showed.
    const std::size_t shown = driver.Dialogs().size();
    Tick(c.personal, c.company, false, false);
    EXPECT_TRUE(c.screen ? form->DoRestoreDefault() : form->DoUGSRestore());
    EXPECT_EQ(Rows(), c.after);
    // Fatal, because the next line reads the last entry, which would be an earlier case's message
    // if none was added.
    ASSERT_EQ(driver.Dialogs().size(), shown + 1);
    EXPECT_EQ(U8(driver.Dialogs().back().request.text), c.message);
    // The window must not keep a pointer to the finished scope dialog.
    EXPECT_EQ(form->FDSNForm, nullptr);
    EXPECT_TRUE(Closed());
  }
}

TEST_F(BaseRestoreTest, TheDialogIsOfferedWhatExistsAndWhatTheUsersRightAllows) {
  // The dialog's caption is the title; the boxes it leaves enabled show the
  // letter and existence text it was given.
  struct Case {
    const char* name;
    const char16_t* user;
    bool screen;
    std::vector<Stored> rows;
    // A box needs both a row to delete and the right to delete it. U21 with no company row gets
    // just the personal box; DEMO with only the company's row loses the personal box but gets both
    // company ones. Of these users the administrator alone is offered all companies.
    bool personalEnabled, companyEnabled, allCompaniesEnabled;
  } cases[] = {
      {"a personal designer", u"U22", true, {{u"U22", u"<s/>"}}, true, false, false},
      {"a company designer without a company row", u"U21", true, {{u"U21", u"<s/>"}}, true, false, false},
      {"a company designer with both rows",
       u"U21",
       false,
       {{u"U21", u"", u"g"}, {u"Pub_Design", u"", u"g"}},
       true,
       true,
       false},
      {"an administrator with the company row only", u"DEMO", true, {{u"Pub_Design", u"<c/>"}}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"DELETE FROM ADMTB");
    Put(c.rows);
    Open(c.user);
    std::vector<bool> enabled;
    WideString caption;
    // Captured by reference, unlike in Tick: enabled and caption live in this scope, and the
    // dialog runs within the restore call below.
    driver.ScriptModal(u"ZqNForm", {ModalStep::Call([&](plat::ui::Form& f) {
                                      caption = f.Caption();
                                      for (const char16_t* name : {u"chkPersonal", u"chkCompany", u"chkAllCompany"})
                                        enabled.push_back(f.FindComponent(name)->AsControl()->Enabled());
                                    }),
                                    ModalStep::Click(u"btnCancel")});
    // A cancelled dialog still returns true; the result does not tell whether anything was reset.
    EXPECT_TRUE(c.screen ? form->DoRestoreDefault() : form->DoUGSRestore());
    EXPECT_EQ(U8(caption), "回復預設值");
    // The order is personal, company, all companies. A dialog that never opened would leave the
    // list empty and fail here too.
    EXPECT_EQ(enabled, (std::vector<bool>{c.personalEnabled, c.companyEnabled, c.allCompaniesEnabled}));
    // Cancelled: nothing changes and the window stays.
    EXPECT_EQ(Rows().size(), c.rows.size());
    EXPECT_FALSE(Closed());
    EXPECT_EQ(form->FDSNForm, nullptr);
  }
}

TEST_F(BaseRestoreTest, NoBoxTickedChangesNothingAndTheWindowStays) {
  Put({{u"DEMO", u"<s/>"}});
  Open();
  // OK is pressed with all four boxes clear, so the restore goes on with an empty scope instead of
  // being cancelled.
  Tick(false, false, false, false);
  EXPECT_TRUE(form->DoRestoreDefault());
  EXPECT_EQ(Rows(), std::vector<std::string>{"DEMO|<s/>||||"});
  // No message, since nothing was deleted that would call for a restart.
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(Closed());
}

// ---- Resets over every company ------------------------------------------------------------------------

TEST_F(BaseRestoreTest, AllCompaniesWithThePersonalBoxResetTheCompanyRowsEverywhereAndTheUsersRowHereOnly) {
  // The company's row holds a grid here but none in DEMO2DB, so one restore has to empty the first
  // and delete the second.
  Put({{u"DEMO", u"<s/>"}, {u"Pub_Design", u"<c/>", u"g"}});
  Put({{u"DEMO", u"<s2/>"}, {u"Pub_Design", u"<c2/>"}}, u"DEMO2DB");
  Open();
  // The company box stays clear: all companies includes the login company's own row.
  Tick(true, false, true, false);
  EXPECT_TRUE(form->DoRestoreDefault());
  EXPECT_EQ(Rows(), std::vector<std::string>{"Pub_Design||g|||"});
  // The user's row survives in DEMO2DB, because the personal box reaches only the login company;
  // his rows elsewhere have a box of their own.
  EXPECT_EQ(Rows(kSettings, "DEMO2DB.db"), std::vector<std::string>{"DEMO|<s2/>||||"});
  EXPECT_EQ(Messages(), std::vector<std::string>{kAny});
  // The company TEST names no database: it is passed over and logged.
  EXPECT_NE(AlertLog("TSTB01").find("DoRestoreDefault"), std::string::npos) << AlertLog("TSTB01");
  EXPECT_TRUE(Closed());
}

TEST_F(BaseRestoreTest, TheUsersRowsOfTheOtherCompaniesAloneAreReset) {
  struct Case {
    const char* name;
    bool screen;
    // What DEMO2DB holds afterwards. DEMO's row starts there as "DEMO|<s2/>|g|||"; the screen
    // reset leaves g and the grid reset leaves <s2/>, so it is kept in both cases.
    std::vector<std::string> elsewhere;
  } cases[] = {
      {"screen", true, {"DEMO||g|||", "Pub_Design|<c2/>||||"}},
      {"grid", false, {"DEMO|<s2/>||||", "Pub_Design|<c2/>||||"}},
  };
  Put({}, u"DEMO2DB");  // the other company's file, for the rows each case puts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"DELETE FROM ADMTB");
    // Both databases are emptied, as each case puts the same owners into both again.
    db->Execute(u"DELETE FROM DEMO2DB.ADMTB");
    Put({{u"DEMO", u"<s/>", u"g"}, {u"Pub_Design", u"<c/>", u"g"}});
    Put({{u"DEMO", u"<s2/>", u"g"}, {u"Pub_Design", u"<c2/>"}}, u"DEMO2DB");
    Open();
    Tick(false, false, false, true);
    EXPECT_TRUE(c.screen ? form->DoRestoreDefault() : form->DoUGSRestore());
    // With only the last box ticked the login company is left out, the user's own row included.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"DEMO|<s/>|g|||", "Pub_Design|<c/>|g|||"}));
    EXPECT_EQ(Rows(kSettings, "DEMO2DB.db"), c.elsewhere);
    EXPECT_EQ(U8(driver.Dialogs().back().request.text), kAny);
    EXPECT_TRUE(Closed());
  }
}

TEST_F(BaseRestoreTest, WhenOneCompanyRefusesTheResetNoCompanyChangesAndTheErrorReachesTheCaller) {
  // Both rows hold a screen design and nothing else, so the reset has to delete them. A row with a
  // grid would merely be updated, and the delete trigger below would not fire.
  Put({{u"Pub_Design", u"<c/>"}});
  Put({{u"Pub_Design", u"<c2/>"}}, u"DEMO2DB");
  // The trigger belongs to DEMO2DB alone; the login company's table would accept the delete.
  db->ExecuteScript(
      u"CREATE TRIGGER DEMO2DB.ADMTB_KEEP BEFORE DELETE ON ADMTB "
      u"BEGIN SELECT RAISE(ABORT, 'this company keeps its layouts'); END;");
  Open();
  Tick(false, true, true, false);
  EXPECT_ANY_THROW(form->DoRestoreDefault());
  // The login company's row is still there although its own delete was not refused, so the changes
  // of all databases must stand or fall together.
  EXPECT_EQ(Rows(), std::vector<std::string>{"Pub_Design|<c/>||||"});
  EXPECT_EQ(Rows(kSettings, "DEMO2DB.db"), std::vector<std::string>{"Pub_Design|<c2/>||||"});
  // The dialog pointer has to be cleared on the way out through an exception as well.
  EXPECT_EQ(form->FDSNForm, nullptr);
  EXPECT_FALSE(Closed());
}

// ---- The ribbon ---------------------------------------------------------------------------------------

TEST_F(BaseRestoreTest, AClickOnTheFeaturesTabOffersTheCommandsThatHaveSomethingToRestore) {
  Put({{u"DEMO", u"<s/>", u"g"}});
  Open();
  // Flags in the order design, screen restore, grid restore, header fields, body fields; the
  // expected lists below follow it.
  auto enabled = [this] {
    std::vector<bool> out;
    for (plat::ui::BarItem* item :
         {static_cast<plat::ui::BarItem*>(form->miDesign), static_cast<plat::ui::BarItem*>(form->miRestore),
          static_cast<plat::ui::BarItem*>(form->miUGSRestore), static_cast<plat::ui::BarItem*>(form->miMainUDFRestore),
          static_cast<plat::ui::BarItem*>(form->miBodyUDFRestore)})
      out.push_back(item->Enabled());
    return out;
  };
  // Switched on by hand, so that an item left alone and an item switched off by the click can be
  // told apart.
  for (plat::ui::BarItem* item :
       {static_cast<plat::ui::BarItem*>(form->miUGSRestore), static_cast<plat::ui::BarItem*>(form->miMainUDFRestore)})
    item->SetEnabled(true);

  // Another tab: nothing is decided.
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RbTabData));
  EXPECT_TRUE(form->miUGSRestore->Enabled());

  // An empty main dataset: the designs may be restored.
  form->queryWhere = u"1=2";
  ASSERT_TRUE(form->DoMyQuery());
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RBTabFeatures));
  // No user-defined-field document is stored, so the click turns off the header item that was
  // switched on above.
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false, false}));

  // Records in the main grid: only the grid reset stays, following the
  // stored grid alone.
  form->queryWhere = u"All";
  ASSERT_TRUE(form->DoMyQuery());
  ASSERT_FALSE(form->MainDataSet()->Eof());
  // The tab is already the selected one; clicking it again must decide anew, so the return value
  // is not asserted here.
  form->dxRibbon1->UserSelectTab(form->RBTabFeatures);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false, false}));
  // Changed behind the window's back: the next click has to read the row again and not rely on
  // what it saw before. TB003 still holds <s/>, which does not keep the grid reset enabled.
  db->Execute(u"UPDATE ADMTB SET TB006 = ''");
  form->dxRibbon1->UserSelectTab(form->RBTabFeatures);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(BaseRestoreTest, RestoreAvailabilityFollowsTheStoredRowsAndTheUsersRights) {
  struct Case {
    const char* name;
    const char16_t* user;
    std::vector<Stored> rows;
    // Expected from CanRestoreCompanyDesign and CanRestorePersonalDesign. They agree in every case
    // here: for U21 the company's row alone makes the personal answer true as well.
    bool companyDesign, personalDesign;
  } cases[] = {
      {"nothing stored", u"DEMO", {}, false, false},
      {"a personal designer sees his own row only", u"U22", {{u"Pub_Design", u"<c/>", u"g"}}, false, false},
      {"a personal designer's own row", u"U22", {{u"U22", u"<s/>", u"g"}}, true, true},
      {"a company designer sees the company row", u"U21", {{u"Pub_Design", u"<c/>", u"g"}}, true, true},
      {"an empty design is none", u"DEMO", {{u"DEMO", u"", u""}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"DELETE FROM ADMTB");
    Put(c.rows);
    Open(c.user);
    EXPECT_EQ(form->CanRestoreCompanyDesign(), c.companyDesign);
    EXPECT_EQ(form->CanRestorePersonalDesign(), c.personalDesign);
  }
}

// ---- The user-defined-field document ------------------------------------------------------------------

constexpr char16_t kDocument[] =
    u"<MT_User><Components>"
    u"<Component ID=\"edUDF01\"><Left>5</Left></Component>"
    u"<Component ID=\"lblUDF01\"><Caption>顏色</Caption></Component>"
    u"<Component ID=\"btnUDF01\"><Visible>-1</Visible></Component>"
    u"<Component ID=\"cdsBody1UDF02\"><DisplayLabel>尺寸</DisplayLabel></Component>"
    u"</Components></MT_User>";
// What a restore of the body fields leaves: the edit, label and button entries of header field 01,
// with the enclosing elements intact.
constexpr char kHeadFieldsOnly[] =
    "<MT_User><Components><Component ID=\"edUDF01\"><Left>5</Left></Component>"
    "<Component ID=\"lblUDF01\"><Caption>顏色</Caption></Component>"
    "<Component ID=\"btnUDF01\"><Visible>-1</Visible></Component></Components></MT_User>";
// What a restore of the header fields leaves: only the cdsBody1 entry.
constexpr char kBodyFieldsOnly[] =
    "<MT_User><Components><Component ID=\"cdsBody1UDF02\"><DisplayLabel>尺寸</DisplayLabel></Component>"
    "</Components></MT_User>";

TEST_F(BaseRestoreTest, AUserFieldRestoreRetiresTheDocumentAndKeepsTheOtherPartsFieldsInANewOne) {
  struct Case {
    const char* name;
    bool body;
    // Whether the menu item of the other part is enabled. The restore goes by it: if it is off,
    // the other part's fields are not carried into a new document, even though the old one
    // contains them.
    bool otherPartOffered;
    // The old row keeps its text and TB009 but turns to TB011 Y and FLAG 3, with DEMO as modifier.
    // A new row starts with N, FLAG 1 and no modifier; its later TB009 sorts it second.
    std::vector<std::string> after;  // TB011|FLAG|MODIFIER|TB009|TB003
  } cases[] = {
      {"header fields, no body fields offered", false, false, {"Y|3|DEMO|202403010001|" + U8(kDocument)}},
      {"header fields, the body fields stay",
       false,
       true,
       {"Y|3|DEMO|202403010001|" + U8(kDocument), std::string("N|1|<null>|202403050001|") + kBodyFieldsOnly}},
      {"body fields, the header fields stay",
       true,
       true,
       {"Y|3|DEMO|202403010001|" + U8(kDocument), std::string("N|1|<null>|202403050001|") + kHeadFieldsOnly}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"DELETE FROM ADMTB");
    db->Execute(
        u"INSERT INTO ADMTB (COMPANY, CREATOR, FLAG, TB001, TB002, TB003, TB004, TB009, TB011) "
        u"VALUES ('DEMO', 'DEMO', 2, 'UDF_Design', 'TSTB01', ?, '**********', '202403010001', 'N')",
        {Variant(kDocument)});
    // The menu items belong to the window, so the other part can be switched on or off only once
    // it is open.
    Open();
    (c.body ? form->miMainUDFRestore : form->miBodyUDFRestore)->SetEnabled(c.otherPartOffered);
    const std::size_t shown = driver.Dialogs().size();
    // One answer for each of the two questions; the third dialog is only a notice.
    driver.QueueAnswer(plat::ui::mrYes);
    driver.QueueAnswer(plat::ui::mrYes);
    EXPECT_TRUE(c.body ? form->DoBodyUDFRestore() : form->DoMainUDFRestore());
    EXPECT_EQ(Rows("SELECT TB011, FLAG, MODIFIER, TB009, TB003 FROM ADMTB ORDER BY TB009"), c.after);
    ASSERT_EQ(driver.Dialogs().size(), shown + 3);
    EXPECT_EQ(U8(driver.Dialogs()[shown].request.text), "是否回復諾凡預設值?");
    EXPECT_EQ(U8(driver.Dialogs()[shown + 1].request.text), "是否回復諾凡預設值將會清空自定欄位資料，是否確定回復?");
    EXPECT_EQ(U8(driver.Dialogs()[shown + 2].request.text), "請重新啟動程式，設定值才會生效!");
    EXPECT_TRUE(Closed());
    // The retired document is no longer the program's.
    EXPECT_EQ(form->CanRestoreMainUDF(), c.otherPartOffered && c.body);
    // True only for the second case, where the header restore wrote the body fields into the new
    // document.
    EXPECT_EQ(form->CanRestoreBodyUDF(), c.otherPartOffered && !c.body);
  }
}

TEST_F(BaseRestoreTest, AUserFieldRestoreAnsweredNoChangesNothing) {
  // Put once for all four runs, because none of them may change it.
  db->Execute(
      u"INSERT INTO ADMTB (FLAG, TB001, TB002, TB003, TB004, TB009) "
      u"VALUES (2, 'UDF_Design', 'TSTB01', ?, '**********', '202403010001')",
      {Variant(kDocument)});
  // Every column is compared, so a touched flag, modifier or date would show as well as a changed
  // text.
  const std::vector<std::string> before = Rows("SELECT * FROM ADMTB");
  // No to the first question: the window stays; no to the second: it closes.
  struct Case {
    const char* name;
    // Queued in the order the questions come; a No at once needs no second answer, as that
    // question is not asked.
    std::vector<plat::ui::ModalResult> answers;
    bool closes;
  } cases[] = {
      {"no at once", {plat::ui::mrNo}, false},
      {"no to clearing the fields", {plat::ui::mrYes, plat::ui::mrNo}, true},
  };
  for (const Case& c : cases) {
    for (const bool body : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (body ? " (body)" : " (header)"));
      Open();
      for (plat::ui::ModalResult a : c.answers) driver.QueueAnswer(a);
      EXPECT_TRUE(body ? form->DoBodyUDFRestore() : form->DoMainUDFRestore());
      EXPECT_EQ(Rows("SELECT * FROM ADMTB"), before);
      EXPECT_EQ(Closed(), c.closes);
    }
  }
}

TEST_F(BaseRestoreTest, TheDocumentsFieldsAreFoundAndCutByTheirElements) {
  // Chosen at the edges: edUDF10 is the last number that counts, cdsBody1UDF11 is one past it, and
  // lblUDF03 has no edit beside it.
  db->Execute(
      u"INSERT INTO ADMTB (FLAG, TB001, TB002, TB003, TB004, TB009) "
      u"VALUES (1, 'UDF_Design', 'TSTB01', ?, '**********', '202403010001')",
      {Variant(u"<Component ID=\"edUDF10\"/><Component ID=\"cdsBody1UDF11\"/><Component ID=\"lblUDF03\"/>")});
  Open();
  // Fields 01 to 10 count; a label alone is no header field.
  EXPECT_TRUE(form->CanRestoreMainUDF());
  EXPECT_FALSE(form->CanRestoreBodyUDF());
  // Only an administrator is offered the user-defined-field restores.
  EXPECT_TRUE(form->FIsSuperUser);
  // Frees DEMO's window, so the checks on it have to come before.
  Open(u"U21");
  EXPECT_FALSE(form->CanRestoreGridSetting());

  struct Case {
    const char* name;
    const char16_t* text;
    // Only the field's number part; the cut itself looks for it behind cdsBody1. With UDF01,
    // edUDF01 is therefore not matched and the text comes back unchanged.
    const char16_t* field;
    const char* expected;
  } cases[] = {
      {"the element up to its end",
       u"<a/><Component ID=\"cdsBody1UDF01\"><X>1</X></Component><Component ID=\"cdsBody1UDF02\"/></a>", u"UDF01",
       "<a/><Component ID=\"cdsBody1UDF02\"/></a>"},
      {"another field stays", u"<Component ID=\"cdsBody1UDF01\"></Component>", u"UDF03",
       "<Component ID=\"cdsBody1UDF01\"></Component>"},
      {"a header field of that number stays", u"<Component ID=\"edUDF01\"></Component>", u"UDF01",
       "<Component ID=\"edUDF01\"></Component>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called on the class: the cut works on the text alone and needs no window.
    EXPECT_EQ(U8(TfrmBase::CutBodyUDFXML(c.text, c.field)), c.expected);
  }
}

}  // namespace
