// Saving the view of a base window and restoring its grids, against the
// SQLite application server in process: the save-view command for every
// scope, the stored grid and page settings read back from the database
// files, the sections of the page text, the fallbacks between personal and
// company rows, the page settings over several companies and the restore of
// the grids a window finds in its row.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/root/DeliverableOptions.h"
#include "host/appserver/AppServerSchema.h"
#include "platform/core/Stream.h"
#include "platform/data/DataSet.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Form.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseViewsWindow.h"
#include "tests/framework/ServerTestSupport.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::dbui::GridColumn;
using plat::ui::ModalStep;
using viewstest::TfrmViewsTestWindow;

namespace {

// Sub-detail windows: one with its banded grid view, one without.
class TfrmViewsSubGrid : public plat::ui::Form {
 public:
  // The class name without its leading T, frmViewsSubGrid, becomes the tag of this window's
  // sub-section in the stored text, so renaming the class changes what the sub-detail test must
  // expect.
  PLAT_DECLARE_CLASS()
  using Form::Form;
};
PLAT_DEFINE_CLASS(TfrmViewsSubGrid, plat::ui::Form);
class TfrmViewsSubPlain : public plat::ui::Form {
 public:
  PLAT_DECLARE_CLASS()
  using Form::Form;
};
PLAT_DEFINE_CLASS(TfrmViewsSubPlain, plat::ui::Form);

// U20 is a user of the company DEMO who may design for it; DEMO,
// the administrator, logs into DEMO, DEMO2 and DEMO3, and into TEST, whose
// database has no name and takes no settings.
constexpr char16_t kViewsSetting[] =
    uR"sql(
INSERT INTO SRV_COMPANY (COMPANY_ID, COMPANY_NAME, DB_NAME) VALUES ('DEMO3', '示範三公司', 'DEMO3DB');
INSERT INTO SRV_USER_COMPANY (USER_ID, COMPANY_ID) VALUES ('DEMO', 'DEMO3');
)sql";

// Tests drive the window through its dialogs and then read the database files directly, so what
// they compare is what was really stored and not what the window remembers. Windows are owned by
// the fixture until Close or TearDown frees them.
class BaseViewsTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    AddUsers({{u"U20", u"檢視者", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,C"}});
    db->ExecuteScript(kViewsSetting);
    SetRights(u"DEMO", u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P");
    // Databases of other companies are attached from the folder of server.db, which is why Rows
    // can read DEMO2DB.db and DEMO3DB.db from the temporary folder by name.
    db->SetAttachFolder(plat::os::ExtractFilePath(tmp_.Wide("server.db")));
    // The setting is shared by all tests of the process, so it is put back both here and in
    // TearDown.
    SetDialogGridSections(DialogGridSections::None);
  }

  void TearDown() override {
    SetDialogGridSections(DialogGridSections::None);
    for (TfrmViewsTestWindow* f : windows_) f->Free();
    windows_.clear();
    plat::winsys::ProcessMessages();
    BaseWindowServerTest::TearDown();
  }

  // The window of a user, started by the host and shown: it restores the
  // grids its row holds.
  // `prepare` sets the window up before it starts.
  TfrmViewsTestWindow* Open(WideView user, const std::function<void(TfrmViewsTestWindow*)>& prepare = {}) {
    auto* f = plat::Create<TfrmViewsTestWindow>(nullptr);
    // Entered before the start, so TearDown frees the window even if starting it fails.
    windows_.push_back(f);
    f->SetName(u"frmTSTB01");
    // This must come before StartWindow, because the stored grids are restored while the window
    // starts.
    if (prepare) prepare(f);
    EXPECT_TRUE(StartWindow(*f, user));
    return f;
  }
  void Close(TfrmViewsTestWindow* f) {
    // Taken off the list first, or TearDown would free the window a second time. The caller's
    // pointer is dead afterwards.
    std::erase(windows_, f);
    f->Free();
    plat::winsys::ProcessMessages();
  }

  // The save-view command with the scope the dialog answers (the item of
  // the user's scope group: the administrator's "rgCheck3" runs personal,
  // personal in all companies, company, all companies).
  void SaveView(TfrmViewsTestWindow* f, WideView group, int item) {
    // The answers are queued before the click, since the click runs the modal dialog and returns
    // after it has closed.
    driver.ScriptModal(u"ZqNForm", {ModalStep::Select(group, item), ModalStep::Click(u"btnOK")});
    ASSERT_TRUE(f->NG2->UserClick());
  }
  void Answer(WideView contains, plat::ui::ModalResult answer) {
    // The rule looks for a part of the message, so the same text also answers a question that
    // begins with a company's name.
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(contains), answer, true});
  }
  // The questions asked since the dialog of that number.
  std::vector<WideString> Questions(std::size_t from = 0) const {
    std::vector<WideString> out;
    // The driver keeps the dialogs of the whole test, so a caller that saves more than once passes
    // the count taken before the save. The text searched for is the "overwrite?" part of the
    // question.
    for (std::size_t i = from; i < driver.Dialogs().size(); ++i)
      if (const WideString& text = driver.Dialogs()[i].request.text; text.find(u"是否覆蓋") != WideString::npos)
        out.push_back(text);
    return out;
  }

  std::vector<std::string> Rows(const std::string& sql, const std::string& file = "server.db") {
    // Each row comes back as one text with its columns joined by "|" and a null shown as <null>.
    return formstest::FileRows(tmp_.Native(file), sql);
  }
  // A row of another company's table, made before the window opens.
  void PutRow(WideView database, WideView owner, int flag, WideView tb006, WideView tb013) {
    // An empty name means the main database. Another company's database gets its tables when it is
    // attached here, and one that is already attached is left as it is.
    if (!database.empty() && !db->IsAttached(database))
      db->Attach(database, [&] { host::EnsureCompanySchema(*db, database); });
    const WideString table = database.empty() ? WideString(u"ADMTB") : WideString(database) + u".ADMTB";
    // TB009 gets a fixed old stamp. A newly inserted row carries today's date followed by 0001, so
    // the stamp tells an updated row from a new one.
    db->Execute(u"INSERT INTO " + table +
                    u" (COMPANY, CREATOR, FLAG, TB001, TB002, TB004, TB006, TB013, TB009) VALUES "
                    u"('DEMO', 'DEMO', ?, ?, 'TSTB01', 'CHT', ?, ?, '202401010001')",
                {Variant(flag), Variant(owner), Variant(tb006), Variant(tb013)});
  }
  // This empties the main database's table and does not reach the other companies' rows.
  void ClearRows() { db->Execute(u"DELETE FROM ADMTB"); }

  static std::string Today() { return U8(plat::FormatDateTime(u"yyyymmdd", plat::Today())); }

 private:
  std::vector<TfrmViewsTestWindow*> windows_;
};

// What the user sees of the grids: the columns in their order with their
// width, visibility and sort, the bands, the body columns' places and the
// filters.
std::string Describe(TfrmViewsTestWindow* f) {
  // Hidden columns stay in the text with their width, so a lost width or place shows up even where
  // the user would not see it.
  auto column = [](GridColumn* c) {
    std::string out = U8(c->Name()) + " w" + std::to_string(c->Width());
    if (!c->Visible()) out += " hidden";
    if (c->SortOrder() != plat::dbui::soNone)
      out += " sort" + std::to_string(c->SortIndex()) + (c->SortOrder() == plat::dbui::soAscending ? "+" : "-");
    // Columns of the plain header table have no position object; the band and column numbers
    // appear for the banded body grid.
    if (c->Position())
      out += " b" + std::to_string(c->Position()->BandIndex()) + "c" + std::to_string(c->Position()->ColIndex());
    return out + "; ";
  };
  std::string out = "head: ";
  for (GridColumn* c : f->gdHeadDBTableView1->ColumnList()) out += column(c);
  // The line break before "body" is relied on elsewhere: the damaged-layout test cuts the text
  // there to compare the header alone.
  out += "filter " + U8(f->gdHeadDBTableView1->Filter().FilterText()) + "\nbody: ";
  for (plat::dbui::GridBand* b : f->gdBody1DBBTV->BandList())
    out += U8(b->Caption()) + " w" + std::to_string(b->Width()) + (b->Visible() ? "" : " hidden") + "; ";
  for (GridColumn* c : f->gdBody1DBBTV->ColumnList()) out += column(c);
  out +=
      "filter " + U8(f->gdBody1DBBTV->Filter().FilterText()) + (f->gdBody1DBBTV->Filter().Active() ? " (active)" : "");
  return out;
}

// The changes a person makes to the grids before saving the view.
void Rearrange(TfrmViewsTestWindow* f) {
  // The changes cover what Describe prints: order, width, visibility, sort, bands and filters. A
  // property missing here could be lost in storing without a test noticing.
  auto* head = f->gdHeadDBTableView1;
  head->FindColumn(u"gdHeadBA004")->SetIndex(0);
  head->FindColumn(u"gdHeadBA002")->SetWidth(200);
  head->FindColumn(u"gdHeadBA003")->SetVisible(false);
  head->FindColumn(u"gdHeadBA002")->SetSortOrder(plat::dbui::soDescending);
  // The filter sits on a column that was just hidden, so restoring must not tie filters to visible
  // columns.
  head->Filter().AddItem(head->FindColumn(u"gdHeadBA003"), plat::dbui::foEqual, Variant(u"A"), u"A");
  auto* body = f->gdBody1DBBTV;
  // The band is set before the place, because the column index counts within the band.
  body->FindColumn(u"gdBody1BA003")->Position()->SetBandIndex(0);
  body->FindColumn(u"gdBody1BA003")->Position()->SetColIndex(0);
  body->FindColumn(u"gdBody1BA001")->SetWidth(90);
  body->FindColumn(u"gdBody1BA004")->SetVisible(false);
  body->FindColumn(u"gdBody1BA001")->SetSortOrder(plat::dbui::soAscending);
  // The width has to be set before the move: after SetIndex(0) this band is number 0 and Bands(1)
  // would return a different one.
  body->Bands(1)->SetWidth(300);
  body->Bands(1)->SetIndex(0);
  body->Filter().AddItem(body->FindColumn(u"gdBody1BA002"), plat::dbui::foLike, Variant(u"%果"), u"%果");
  body->Filter().SetActive(true);
}

// ---- A session: arrange, save, reopen ---------------------------------------------------------

TEST_F(BaseViewsTest, ASavedViewComesBackWhenTheWindowIsOpenedAgainForTheUserAndForTheCompany) {
  TfrmViewsTestWindow* first = Open(u"DEMO");
  const std::string designed = Describe(first);
  Rearrange(first);
  const std::string arranged = Describe(first);
  // If Rearrange changed nothing, the later comparisons would hold even when no view was restored.
  ASSERT_NE(arranged, designed);
  first->FNewUserPageSetting.SetText(u"PageIndex=2");

  SaveView(first, u"rgCheck3", 0);  // personal, this company
  // A first save makes a row with FLAG 1 and TB009 as today's date plus 0001. TB013 holds the
  // sub-detail section, empty here because the window has no sub-detail windows, and then the page
  // text with a line break added.
  EXPECT_EQ(Rows("SELECT TB001, COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, TB009, TB011, TB013 FROM ADMTB"),
            std::vector<std::string>{"DEMO|DEMO|DEMO|G01|" + Today() + "|1|" + Today() +
                                     "0001|N|[SimpleBodyStreamStr][/SimpleBodyStreamStr]PageIndex=2\r\n"});
  const std::vector<std::string> layout = Rows("SELECT TB006 FROM ADMTB WHERE TB001 = 'DEMO'");
  ASSERT_EQ(layout.size(), 1u);
  // The body grid first, the header grid after it; no view properties.
  EXPECT_LT(layout[0].find("View\tgdBody1DBBTV"), layout[0].find("View\tgdHeadDBTableView1"));
  EXPECT_EQ(layout[0].find("Property\t"), std::string::npos) << layout[0];

  SaveView(first, u"rgCheck3", 2);  // the company's
  // The company's view is a row of its own under the owner Pub_Design, beside the personal one and
  // not in place of it.
  EXPECT_EQ(Rows("SELECT TB001, FLAG FROM ADMTB ORDER BY TB001"), (std::vector<std::string>{"DEMO|1", "Pub_Design|1"}));
  EXPECT_EQ(Rows("SELECT TB006 FROM ADMTB WHERE TB001 = 'Pub_Design'"), layout);
  // Neither row existed before its save, so there was nothing to ask about.
  EXPECT_TRUE(Questions().empty());
  Close(first);

  TfrmViewsTestWindow* again = Open(u"DEMO");
  EXPECT_EQ(Describe(again), arranged);
  EXPECT_EQ(U8(again->FUserPageSetting.Text()), "PageIndex=2\r\n");
  Close(again);

  // Another user of the company has no row of his own: the company's.
  TfrmViewsTestWindow* colleague = Open(u"U20");
  EXPECT_EQ(Describe(colleague), arranged);
  // Using the company's view must not make a personal row for the reader.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB WHERE TB001 = 'U20'"), std::vector<std::string>{"0"});
}

TEST_F(BaseViewsTest, AnExistingRowIsOverwrittenOnYesWithThePageTextReadAndLeftAloneOnNo) {
  for (const plat::ui::ModalResult answer : {plat::ui::mrYes, plat::ui::mrNo}) {
    SCOPED_TRACE(answer == plat::ui::mrYes ? "yes" : "no");
    ClearRows();
    PutRow(u"", u"U20", 4, u"", u"[SimpleBodyStreamStr][frmSub]s[/frmSub][/SimpleBodyStreamStr]Page=1");
    TfrmViewsTestWindow* f = Open(u"U20");
    // With equal old and new page settings, the page text read from the row has to be written back
    // whole, including the section of frmSub, a window that is not open here.
    f->FNewUserPageSetting.Assign(f->FUserPageSetting);  // the page settings did not change
    Rearrange(f);
    // Taken before the save, so questions of the previous round are not counted.
    const std::size_t mark = driver.Dialogs().size();
    Answer(u"個人設定已存在", answer);
    SaveView(f, u"rgCheck", 0);
    ASSERT_EQ(Questions(mark).size(), 1u);
    if (answer == plat::ui::mrYes) {
      // Overwriting raises FLAG from 4 to 5 and fills the modifier and date; the stored page text
      // differs from the old one by its closing line break alone.
      EXPECT_EQ(Rows("SELECT FLAG, MODIFIER, MODI_DATE, TB013 FROM ADMTB"),
                std::vector<std::string>{"5|U20|" + Today() +
                                         "|[SimpleBodyStreamStr][frmSub]s[/frmSub][/SimpleBodyStreamStr]Page=1\r\n"});
      EXPECT_NE(Rows("SELECT TB006 FROM ADMTB").at(0).find("gdHeadDBTableView1"), std::string::npos);
    } else {
      // After a no, FLAG is still 4, the modifier is still null and the layout is still empty.
      EXPECT_EQ(Rows("SELECT FLAG, MODIFIER, TB006 FROM ADMTB"), std::vector<std::string>{"4|<null>|"});
    }
    Close(f);
  }
}

// ---- Nothing to store ---------------------------------------------------------------------------

TEST_F(BaseViewsTest, AWindowWhoseGridsStoreNothingSaysSoAndWritesNothing) {
  // Two separate reasons to refuse: the grids write a layout but answer false, or they answer true
  // and write none. Either one alone must stop the save.
  struct Case {
    const char* name;
    bool storesGrids;
    bool storedAnswer;
  } cases[] = {
      {"the grids answer that they stored nothing", true, false},
      {"the grids stored no layout", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmViewsTestWindow* f = Open(u"DEMO");
    f->storesGrids = c.storesGrids;
    f->storedAnswer = c.storedAnswer;
    const std::size_t before = MessageCodes().size();
    SaveView(f, u"rgCheck3", 0);
    const std::vector<WideString> codes = MessageCodes();
    ASSERT_EQ(codes.size(), before + 1);
    // The user is told with this code and no row is made, so a useless empty view cannot later
    // hide the company's.
    EXPECT_EQ(codes.back(), u"I900002");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB"), std::vector<std::string>{"0"});
    Close(f);
  }
}

TEST_F(BaseViewsTest, ACancelledScopeDialogWritesNothingAndSaysNothing) {
  TfrmViewsTestWindow* f = Open(u"DEMO");
  driver.ScriptModal(u"ZqNForm", {ModalStep::Click(u"btnCancel")});
  ASSERT_TRUE(f->NG2->UserClick());
  // Cancelling differs from having nothing to store: there even the message I900002 stays away.
  EXPECT_TRUE(MessageCodes().empty());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB"), std::vector<std::string>{"0"});
}

// ---- Every company --------------------------------------------------------------------------------

TEST_F(BaseViewsTest, APersonalViewForAllCompaniesAsksOnlyWhereARowExistsAndWritesTheRest) {
  for (const plat::ui::ModalResult answer : {plat::ui::mrYes, plat::ui::mrNo}) {
    SCOPED_TRACE(answer == plat::ui::mrYes ? "yes" : "no");
    // Just the second company has a row beforehand, with FLAG 7, so exactly one question is
    // expected and it must name that company.
    PutRow(u"DEMO2DB", u"DEMO", 7, u"old", u"old page");
    TfrmViewsTestWindow* f = Open(u"DEMO");
    Rearrange(f);
    const std::size_t mark = driver.Dialogs().size();
    Answer(u"個人設定已存在", answer);
    SaveView(f, u"rgCheck3", 1);  // personal, every company
    EXPECT_EQ(Questions(mark), std::vector<WideString>{u"示範二公司 個人設定已存在，是否覆蓋?"});
    const std::string query = "SELECT TB001, FLAG, TB009, TB013 FROM ADMTB";
    // The page text is empty in this test, so TB013 consists of the two section tags alone.
    const std::string inserted = "DEMO|1|" + Today() + "0001|[SimpleBodyStreamStr][/SimpleBodyStreamStr]";
    EXPECT_EQ(Rows(query), std::vector<std::string>{inserted});
    EXPECT_EQ(Rows(query, "DEMO3DB.db"), std::vector<std::string>{inserted});
    // On yes the row goes from FLAG 7 to 8 and keeps its old TB009, as an update does. On no it
    // keeps all its values, while the other two companies still get their new rows.
    EXPECT_EQ(Rows(query, "DEMO2DB.db"),
              std::vector<std::string>{answer == plat::ui::mrYes
                                           ? "DEMO|8|202401010001|[SimpleBodyStreamStr][/SimpleBodyStreamStr]"
                                           : "DEMO|7|202401010001|old page"});
    if (answer == plat::ui::mrYes) {
      EXPECT_EQ(Rows("SELECT TB006 FROM ADMTB", "DEMO2DB.db"), Rows("SELECT TB006 FROM ADMTB"));
    }
    Close(f);
    // The next round needs all three databases empty, and ClearRows reaches one of them. SQLite
    // calls the first database main.
    for (const char16_t* d : {u"main", u"DEMO2DB", u"DEMO3DB"})
      db->Execute(u"DELETE FROM " + WideString(d) + u".ADMTB");
  }
}

TEST_F(BaseViewsTest, AViewForAllCompaniesReachesNoCompanyWhenOneRefusesIt) {
  // Attached by hand because the trigger has to be in that database before the save begins.
  db->Attach(u"DEMO3DB", [this] { host::EnsureCompanySchema(*db, u"DEMO3DB"); });
  db->ExecuteScript(
      u"CREATE TRIGGER DEMO3DB.ADMTB_REFUSE BEFORE INSERT ON ADMTB "
      u"BEGIN SELECT RAISE(ABORT, 'this company takes no views'); END;");
  TfrmViewsTestWindow* f = Open(u"DEMO");
  Rearrange(f);
  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck3", 3), ModalStep::Click(u"btnOK")});
  // The command is called directly and not through the button, so that the exception arrives here
  // in the test.
  EXPECT_ANY_THROW(f->DoFieldsDisplay());
  // The trigger stops the insert in DEMO3DB alone. Zero rows in the other two files mean that the
  // save is all or nothing.
  for (const char* file : {"server.db", "DEMO2DB.db", "DEMO3DB.db"})
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB", file), std::vector<std::string>{"0"}) << file;
}

TEST_F(BaseViewsTest, PageSettingsReachTheUsersRowInEveryCompanyInOneRequest) {
  PutRow(u"", u"DEMO", 2, u"grid", u"old");
  PutRow(u"DEMO3DB", u"DEMO", 5, u"grid", u"old");
  TfrmViewsTestWindow* f = Open(u"DEMO");
  // The apostrophe checks that the text reaches each database unharmed by SQL quoting.
  f->SaveUserPageSetting(u"Tab=it's\r\n");
  // Here the sub-detail section follows the page text, while the save-view command puts it in
  // front; reading copes with both orders.
  const std::string page = "Tab=it's\r\n[SimpleBodyStreamStr][/SimpleBodyStreamStr]";
  const std::string query = "SELECT FLAG, CREATOR, MODIFIER, TB006, TB009, TB013 FROM ADMTB";
  // An existing row changes in page text, FLAG (2 to 3) and modifier; its grid layout and TB009
  // are left alone.
  EXPECT_EQ(Rows(query), std::vector<std::string>{"3|DEMO|DEMO|grid|202401010001|" + page});
  EXPECT_EQ(Rows(query, "DEMO3DB.db"), std::vector<std::string>{"6|DEMO|DEMO|grid|202401010001|" + page});
  // The company without a row gets a new one with FLAG 1 and today's stamp, and without being
  // asked.
  EXPECT_EQ(Rows("SELECT FLAG, CREATOR, COMPANY, USR_GROUP, TB009, TB013 FROM ADMTB", "DEMO2DB.db"),
            std::vector<std::string>{"1|DEMO|DEMO|G01|" + Today() + "0001|" + page});
  // The company TEST has no database name. It is passed over with a line in the log and does not
  // stop the others.
  EXPECT_NE(AlertLog("TSTB01").find("SaveUserPageSetting: the company database \"\" is no plain database name"),
            std::string::npos)
      << AlertLog("TSTB01");
}

TEST_F(BaseViewsTest, PageSettingsReachNoCompanyWhenOneRefusesThem) {
  PutRow(u"", u"DEMO", 2, u"grid", u"old");
  PutRow(u"DEMO3DB", u"DEMO", 5, u"grid", u"old");
  // DEMO2DB is the one company without a row, so it is the one that needs an insert and sets off
  // the trigger. The two others would be updated and would succeed on their own.
  db->Attach(u"DEMO2DB", [this] { host::EnsureCompanySchema(*db, u"DEMO2DB"); });
  db->ExecuteScript(
      u"CREATE TRIGGER DEMO2DB.ADMTB_REFUSE BEFORE INSERT ON ADMTB "
      u"BEGIN SELECT RAISE(ABORT, 'this company takes no settings'); END;");
  TfrmViewsTestWindow* f = Open(u"DEMO");
  EXPECT_ANY_THROW(f->SaveUserPageSetting(u"Tab=1"));
  // FLAG is compared along with the text, so a row that was counted up without new text would be
  // noticed too.
  const std::vector<std::string> unchanged{"2|old"};
  EXPECT_EQ(Rows("SELECT FLAG, TB013 FROM ADMTB"), unchanged);
  EXPECT_EQ(Rows("SELECT FLAG, TB013 FROM ADMTB", "DEMO3DB.db"), std::vector<std::string>{"5|old"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ADMTB", "DEMO2DB.db"), std::vector<std::string>{"0"});
}

// ---- Reading the stored settings --------------------------------------------------------------------

// The window's fields as a stored row leaves them.
struct Read {
  bool found;
  std::string grid, body, dialogs, page;
  bool operator==(const Read&) const = default;
};
// Lets the test library print both sides in words when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Read& r) {
  return os << (r.found ? "found" : "none") << " grid[" << r.grid << "] body[" << r.body << "] dialogs[" << r.dialogs
            << "] page[" << r.page << "]";
}
Read ReadSettings(TfrmViewsTestWindow* f) {
  // Emptied before each read, because the same window serves many cases and a value left from the
  // previous one could pass for a value just read.
  f->FSimpleBodyGridViewStream.clear();
  f->FSimpleBodyDlgGridViewStream.clear();
  f->FUserPageSetting.Clear();
  // A marker that shows whether the argument was written: with no stored row it must come back
  // unchanged, while a row with an empty grid turns it into an empty text.
  WideString grid = u"untouched";
  const bool found = f->LoadSimpleBodySetting(grid);
  return {found, U8(grid), U8(f->FSimpleBodyGridViewStream), U8(f->FSimpleBodyDlgGridViewStream),
          U8(f->FUserPageSetting.Text())};
}

TEST_F(BaseViewsTest, ThePageTextGivesUpItsSectionsWhereverTheyStand) {
  // The mode decides where dialog layouts are looked for: with Inline inside the sub-detail
  // section, with None or Section in the rest of the text. A section counts only with its start
  // tag before its end tag; otherwise the text stays whole as page text. Cutting abc and dlg out
  // of the third case leaves P1 and P2 on lines of their own.
  struct Case {
    const char* name;
    DialogGridSections dialogs;
    const char16_t* tb013;
    Read expected;
  } cases[] = {
      {"sub-detail section, then the page",
       DialogGridSections::None,
       u"[SimpleBodyStreamStr]abc[/SimpleBodyStreamStr]PAGES",
       {true, "G", "abc", "", "PAGES\r\n"}},
      {"dialog section before the sub-detail section",
       DialogGridSections::Section,
       u"[FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs][SimpleBodyStreamStr]abc[/SimpleBodyStreamStr]PAGES",
       {true, "G", "abc", "dlg", "PAGES\r\n"}},
      {"page text between the sections",
       DialogGridSections::None,
       u"[SimpleBodyStreamStr]abc[/SimpleBodyStreamStr]P1\r\n[FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs]P2",
       {true, "G", "abc", "dlg", "P1\r\nP2\r\n"}},
      {"missing end tag",
       DialogGridSections::None,
       u"[SimpleBodyStreamStr]abcPAGES",
       {true, "G", "", "", "[SimpleBodyStreamStr]abcPAGES\r\n"}},
      {"end tag before the start tag",
       DialogGridSections::None,
       u"[/SimpleBodyStreamStr]abc[SimpleBodyStreamStr]PAGES",
       {true, "G", "", "", "[/SimpleBodyStreamStr]abc[SimpleBodyStreamStr]PAGES\r\n"}},
      {"dialog layouts inside the sub-detail section",
       DialogGridSections::Inline,
       u"[SimpleBodyStreamStr][frmA]a[/frmA][FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs][/SimpleBodyStreamStr]PAGES",
       {true, "G", "[frmA]a[/frmA]", "dlg", "PAGES\r\n"}},
      {"inside is not looked into elsewhere",
       DialogGridSections::Section,
       u"[SimpleBodyStreamStr][frmA]a[/frmA][FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs][/SimpleBodyStreamStr]PAGES",
       {true, "G", "[frmA]a[/frmA][FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs]", "", "PAGES\r\n"}},
      {"a page section is not read where dialogs stand inside",
       DialogGridSections::Inline,
       u"[SimpleBodyStreamStr]abc[/SimpleBodyStreamStr][FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs]P",
       {true, "G", "abc", "", "[FSimpleBodyDlgs]dlg[/FSimpleBodyDlgs]P\r\n"}},
  };
  TfrmViewsTestWindow* f = Open(u"DEMO");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRows();
    PutRow(u"", u"DEMO", 1, u"G", c.tb013);
    // Set after the window was opened, so the mode has to be looked up at each read and not once
    // at the start.
    SetDialogGridSections(c.dialogs);
    EXPECT_EQ(ReadSettings(f), c.expected);
  }
}

TEST_F(BaseViewsTest, WhatThePersonalRowLacksComesFromTheCompanyRow) {
  struct Row {
    const char16_t* tb006;
    const char16_t* tb013;
  };
  // An empty personal grid brings in the company's grid and, if there is one, its sub-detail
  // section; an empty personal page brings in the company's page. So a personal row with pb and PP
  // but no grid, beside a company row with CG, cb and CP, reads as CG, cb and PP.
  struct Case {
    const char* name;
    std::optional<Row> personal, company;
    Read expected;
  } cases[] = {
      {"personal row complete: the company's is not used",
       Row{u"PG", u"[SimpleBodyStreamStr]pb[/SimpleBodyStreamStr]PP"},
       Row{u"CG", u"[SimpleBodyStreamStr]cb[/SimpleBodyStreamStr]CP"}, Read{true, "PG", "pb", "", "PP\r\n"}},
      {"personal page without grid", Row{u"", u"[SimpleBodyStreamStr]pb[/SimpleBodyStreamStr]PP"},
       Row{u"CG", u"[SimpleBodyStreamStr]cb[/SimpleBodyStreamStr]CP"}, Read{true, "CG", "cb", "", "PP\r\n"}},
      {"company row without a sub-detail section", Row{u"", u"[SimpleBodyStreamStr]pb[/SimpleBodyStreamStr]PP"},
       Row{u"CG", u"CP"}, Read{true, "CG", "pb", "", "PP\r\n"}},
      {"personal grid without page", Row{u"PG", u""}, Row{u"CG", u"CP"}, Read{true, "PG", "", "", "CP\r\n"}},
      {"personal row incomplete, no company row", Row{u"", u"PP"}, std::nullopt, Read{true, "", "", "", "PP\r\n"}},
      {"company row only", std::nullopt, Row{u"CG", u"[SimpleBodyStreamStr]cb[/SimpleBodyStreamStr]CP"},
       Read{true, "CG", "cb", "", "CP\r\n"}},
      {"no row", std::nullopt, std::nullopt, Read{false, "untouched", "", "", ""}},
  };
  TfrmViewsTestWindow* f = Open(u"DEMO");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRows();
    // An absent optional means that no row is made, which is a different case from a row with
    // empty texts.
    if (c.personal) PutRow(u"", u"DEMO", 1, c.personal->tb006, c.personal->tb013);
    if (c.company) PutRow(u"", u"Pub_Design", 1, c.company->tb006, c.company->tb013);
    EXPECT_EQ(ReadSettings(f), c.expected);
  }
}

// ---- Restoring the grids --------------------------------------------------------------------------

TEST_F(BaseViewsTest, TheSectionsOfAStoredGridTextAreTakenOutBeforeTheGridsAreRestored) {
  // A view saved by the window, stored again below with the sections.
  TfrmViewsTestWindow* saver = Open(u"DEMO");
  Rearrange(saver);
  // The second header grid is not part of Describe. Its width, 150 in place of the designed 64, is
  // the sign by which its restoring is recognised.
  saver->cxGridDimMainDBTableView1->FindColumn(u"gdDimMainBA002")->SetWidth(150);
  plat::MemoryStream multi;
  saver->cxGridDimMainDBTableView1->StoreToStream(multi);
  const WideString multiText = plat::StreamText(multi);
  const std::string arranged = Describe(saver);
  SaveView(saver, u"rgCheck3", 0);
  Close(saver);
  // Read back from the row, so that the cases add their sections to a layout the window itself
  // wrote.
  const WideString grid = plat::W(Rows("SELECT TB006 FROM ADMTB").at(0));

  struct Case {
    const char* name;
    WideString tb006;
    bool multiLoads;
    const char* invisible;
    int multiWidth;  // of gdDimMainBA002 afterwards
  } cases[] = {
      {"a second header grid at the end", grid + u"[MultiDimMainSetting]" + multiText + u"[/MultiDimMainSetting]", true,
       "", 150},
      {"a second header grid that takes no layout",
       grid + u"[MultiDimMainSetting]" + multiText + u"[/MultiDimMainSetting]", false, "", 64},
      {"the older hidden body fields", u"[FUserBodyInvisibleFields]BA003,BA004[/FUserBodyInvisibleFields]" + grid,
       false, "BA003,BA004", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row must be changed before the window opens, since it is read during the start.
    db->Execute(u"UPDATE ADMTB SET TB006 = ?", {Variant(c.tb006)});
    TfrmViewsTestWindow* f = Open(u"DEMO", [&](TfrmViewsTestWindow* w) {
      w->FMultiHeadCanLoadGridSetting = c.multiLoads;
      // An old value that must not survive: it is replaced by the stored list, or by an empty text
      // when the row has no such section.
      w->FUserBodyInvisibleFields = u"left over";
    });
    EXPECT_EQ(Describe(f), arranged);
    EXPECT_EQ(U8(f->FUserBodyInvisibleFields), c.invisible);
    EXPECT_EQ(f->cxGridDimMainDBTableView1->FindColumn(u"gdDimMainBA002")->Width(), c.multiWidth);
    if (c.tb006.find(u"[MultiDimMainSetting]") != WideString::npos) {
      // The section's text is kept even in the case where the second grid takes no layout and
      // stays 64 wide.
      EXPECT_EQ(f->FMultiStreamStr, multiText);
    }
    Close(f);
  }
  // An empty log shows that what remained after cutting out the sections was read as a layout
  // without error.
  EXPECT_EQ(AlertLog(), "");
}

TEST_F(BaseViewsTest, ADamagedStoredLayoutIsOnlyLoggedAndWhatWasRestoredStays) {
  TfrmViewsTestWindow* saver = Open(u"DEMO");
  Rearrange(saver);
  plat::MemoryStream body;
  // The body's layout alone. A saved view holds the body before the header, so this is a view that
  // breaks off in the middle.
  saver->gdBody1DBBTV->StoreToStream(body);
  Close(saver);

  TfrmViewsTestWindow* designed = Open(u"DEMO");
  // No view was saved, so this window shows the design, against which the header is compared
  // below.
  const std::string fresh = Describe(designed);
  Close(designed);

  struct Case {
    const char* name;
    WideString tb006;
    bool bodyRestored;
  } cases[] = {
      {"no layout at all", u"not a layout", false},
      {"the header's layout missing after the body's", plat::StreamText(body), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRows();
    PutRow(u"", u"DEMO", 1, c.tb006, u"");
    const std::size_t mark = driver.Dialogs().size();
    TfrmViewsTestWindow* f = Open(u"DEMO");
    const std::string shown = Describe(f);
    // In both cases the header falls back to the design, so the text up to the body part must be
    // equal.
    EXPECT_EQ(shown.substr(0, shown.find("\nbody")), fresh.substr(0, fresh.find("\nbody")));
    // Rearrange hides this column, so it is still visible exactly when the body's layout was not
    // restored.
    EXPECT_EQ(f->gdBody1DBBTV->FindColumn(u"gdBody1BA004")->Visible(), !c.bodyRestored);
    EXPECT_NE(AlertLog("TSTB01").find("BaseCF-RestoreFromStream error : "), std::string::npos);
    EXPECT_EQ(driver.Dialogs().size(), mark) << "the user is not told";
    Close(f);
  }
}

// ---- Sub-detail grids ------------------------------------------------------------------------------

TEST_F(BaseViewsTest, SubDetailGridsAndDockPanelsGoIntoTheirSectionAndDialogGridsOnlyWhereTheLibraryKeepsThem) {
  TfrmViewsTestWindow* f = Open(u"DEMO");
  // Both sub-detail windows are owned by f and go when f is freed.
  auto* withGrid = plat::Create<TfrmViewsSubGrid>(f);
  withGrid->SetName(u"frmSubA");
  auto* view = plat::Create<plat::dbui::DBBandedTableView>(withGrid);
  view->SetName(u"DBGridDBBTV");
  view->AddBand();
  GridColumn* column = view->CreateColumn();
  column->SetName(u"colBB001");
  column->SetWidth(77);
  auto* plain = plat::Create<TfrmViewsSubPlain>(f);
  plain->SetName(u"frmSubB");
  auto* dock = plat::Create<plat::ui::DockPanel>(f);
  // The panel belongs to frmSubB through its name, the window's name followed by DockPanel, and
  // its sub-section carries that full name.
  dock->SetName(u"frmSubBDockPanel");
  dock->SetAutoHide(true);
  f->FSimpleBodyFormList = {withGrid, plain};
  // The same window stands in both lists, so its grid can turn up in the sub-detail section and in
  // the dialog section as well.
  f->FSimpleBodyDlgFormList = {withGrid};

  WideString text;
  f->SaveSimpleBodyGridViewStream(text);
  const std::string s = U8(text);
  // The tag comes from the class and not from the instance name frmSubA given above.
  ASSERT_TRUE(s.starts_with("[frmViewsSubGrid]GridViewLayout")) << s;
  EXPECT_NE(s.find("View\tDBGridDBBTV\tfrmViewsSubGrid\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("Property\t"), std::string::npos) << s;
  EXPECT_NE(s.find("Column\tcolBB001\tBandIndex=0\tColIndex=0\tWidth=77\tVisible=True\t"), std::string::npos) << s;
  EXPECT_EQ(s.find("frmViewsSubPlain"), std::string::npos) << "no grid, no grid sub-section";
  EXPECT_TRUE(s.ends_with("[/frmViewsSubGrid][frmSubBDockPanel]1;1[/frmSubBDockPanel]")) << s;
  // A handler still attached to the view or the column after storing would run again at the next
  // store.
  EXPECT_FALSE(view->OnGetStoredProperties.Assigned());
  EXPECT_FALSE(column->OnGetStoredProperties.Assigned());

  // Only the mode Section writes a dialog section of its own here. In the two other modes the text
  // must lack it, although the list of dialog windows is filled.
  struct Case {
    const char* name;
    DialogGridSections dialogs;
    bool written;
  } cases[] = {
      {"no dialog grids", DialogGridSections::None, false},
      {"a section of their own", DialogGridSections::Section, true},
      {"inside the sub-detail section", DialogGridSections::Inline, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the old row gone, the save inserts without asking, and the query below finds exactly
    // one row.
    ClearRows();
    SetDialogGridSections(c.dialogs);
    SaveView(f, u"rgCheck3", 0);
    const std::string tb013 = Rows("SELECT TB013 FROM ADMTB").at(0);
    // The save-view command must put in the same text that the direct call gave, so both go
    // through the same layout of grids and panels.
    EXPECT_TRUE(tb013.starts_with("[SimpleBodyStreamStr]" + s + "[/SimpleBodyStreamStr]")) << tb013;
    EXPECT_EQ(tb013.find("[FSimpleBodyDlgs][frmViewsSubGrid]") != std::string::npos, c.written) << tb013;
  }
  // The lists hold plain pointers to windows that f owns, so they are emptied before TearDown
  // frees f and those windows with it.
  f->FSimpleBodyFormList.clear();
  f->FSimpleBodyDlgFormList.clear();
}

// ---- Grid settings lines ------------------------------------------------------------------------------

TEST_F(BaseViewsTest, GridSettingLinesNameEveryDatasetAndItsFieldsWithIndexAndWidth) {
  TfrmViewsTestWindow* f = Open(u"DEMO");
  plat::StringList lines;
  ASSERT_TRUE(f->SetGridSetting2DB(lines));
  ASSERT_GE(lines.Count(), 5u);
  EXPECT_EQ(lines[0], u"[cdsMain]");
  // Each field line reads name=index;width with the index counted from 0, so BA001 is the first
  // field with width 10 and BA002 the second with 30.
  EXPECT_EQ(lines[1], u"BA001=0;10");
  EXPECT_EQ(lines[2], u"BA002=1;30");
  EXPECT_EQ(lines[3], u"BA003=2;10");
}

}  // namespace
