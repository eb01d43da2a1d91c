// Stored window layouts: the rows of table ADMTB that the end of a design
// writes (scopes, questions, one request for several companies, checked
// database names, bound values), the sequence numbers of the user-defined
// field rows, and loading the user's layout with the program's user-defined
// fields merged in and applied to the window.
#include <map>
#include <tuple>

#include "framework/root/MT_Doc.h"
#include "framework/root/ZqDsn.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/RadicalTestSupport.h"

using namespace formstest;
namespace dbui = plat::dbui;
using plat::ui::ModalStep;

namespace {

// A window whose design leaves the text the test gives.
class TfrmLayoutWindow : public TfrmTestRadical {
 public:
  using TfrmTestRadical::TfrmTestRadical;
  // EndDesign receives this text as the result of the design, so the save can be tested without
  // running the designer.
  WideString designText;

 protected:
  WideString DesignResultText() override { return designText; }
};

// One statement of a "NewTransactionSQL" request.
struct Sent {
  WideString text;
  std::map<WideString, Variant> values;  // by parameter name
};

// Table ADMTB of every company database ("" is the login company's), served
// through the fake shell: the layout check, "SimpleSql" on the rows and the
// company table, and "NewTransactionSQL" applying the statements by their
// parameter names.
class FakeAdmtb {
 public:
  using Key = std::tuple<WideString, WideString, WideString>;  // database, owner, language
  // A key names one row, so the same owner may have a separate layout for each language and each
  // database.
  std::map<Key, std::map<WideString, Variant>> rows;
  std::vector<std::pair<WideString, WideString>> companies;  // MB002, MB003
  // Each entry is one whole request with its statements in order, which lets a test tell one
  // request with three statements from three requests.
  std::vector<std::vector<Sent>> requests;
  std::vector<WideString> queries;
  // The failure is raised before a request is recorded or applied, so neither requests nor rows
  // changes.
  bool failWrites = false;
  bool failChecks = false;

  // Replaces the whole row under the key. TB009 gets a fixed number from an earlier day, so a test
  // can see whether an overwrite renumbered the row. The flag can be chosen to show it being
  // counted up.
  void Put(WideView db, WideView owner, WideView language, WideView tb003, int flag = 1) {
    rows[{WideString(db), WideString(owner), WideString(language)}] = {
        {u"FLAG", Variant(flag)},   {u"TB001", Variant(owner)},    {u"TB002", Variant(u"VORI09")},
        {u"TB003", Variant(tb003)}, {u"TB004", Variant(language)}, {u"TB009", Variant(u"202403050001")}};
  }
  // Points into the map, so the result must not be used after that row has been erased or the map
  // cleared.
  const std::map<WideString, Variant>* Find(WideView db, WideView owner, WideView language) const {
    auto it = rows.find({WideString(db), WideString(owner), WideString(language)});
    return it == rows.end() ? nullptr : &it->second;
  }
  // A missing row gives a marker text in place of null, so a failed comparison prints something
  // readable.
  WideString TB003(WideView db, WideView owner, WideView language) const {
    const auto* r = Find(db, owner, language);
    return r ? plat::VarToStr(r->at(u"TB003")) : WideString(u"<none>");
  }

  // The handlers keep a pointer to this object, so it has to stay alive for as long as the shell
  // may call them.
  void Serve(runtimetest::FakeShell& shell) {
    shell.OnCheck(u"ADMTB", u"01", [this](const Variant& in, Variant& out) {
      if (failChecks) throw plat::Exception(u"validator down");
      // The check's input carries the owner at index 0 and the language at index 3. The database
      // is fixed to the login company's.
      const auto* r = Find(u"", plat::VarToStr(plat::VarArrayItem(in, 0)), plat::VarToStr(plat::VarArrayItem(in, 3)));
      if (!r) return false;
      out = plat::VarArrayOf(
          {r->at(u"FLAG"), r->at(u"TB001"), r->at(u"TB002"), r->at(u"TB003"), r->at(u"TB004"), r->at(u"TB009")});
      return true;
    });
    shell.OnCounter(u"SimpleSql", [this](Variant& v, const Variant&) { return SimpleSql(plat::VarToStr(v[0])); });
    shell.OnCounter(u"NewTransactionSQL", [this](Variant& v, const Variant&) {
      if (failWrites) throw plat::DatabaseError(u"disk full");
      std::vector<Sent> request;
      const Variant list = v[0];
      // The bounds are taken from the array itself, so the list need not start at zero.
      for (int i = plat::VarArrayLowBound(list, 1); i <= plat::VarArrayHighBound(list, 1); ++i)
        request.push_back(Bind(list[i]));
      // The request is recorded before it is applied, so it can still be inspected if a statement
      // fails in Apply.
      requests.push_back(request);
      for (const Sent& s : request) Apply(s);
      return Variant();
    });
  }

  // The N'..' literals of a query, unquoted, in order.
  static std::vector<WideString> Literals(WideView q) {
    // For N'O''x' the result is O'x, because a doubled quote inside a literal stands for one
    // quote. A plain '..' without the N in front is not collected.
    std::vector<WideString> out;
    for (std::size_t i = 0; i + 1 < q.size(); ++i) {
      if (q[i] != u'N' || q[i + 1] != u'\'') continue;
      WideString text;
      std::size_t j = i + 2;
      for (; j < q.size(); ++j) {
        if (q[j] == u'\'') {
          if (j + 1 < q.size() && q[j + 1] == u'\'') {
            text += u'\'';
            ++j;
            continue;
          }
          break;
        }
        text += q[j];
      }
      out.push_back(text);
      // The scan goes on from the closing quote, and the loop's own step then passes it, so text
      // inside a literal is never searched for another literal.
      i = j;
    }
    return out;
  }

 private:
  // The kind of query is told from its text. A query that matches none of the three forms is
  // answered like one that found no row.
  Variant SimpleSql(const WideString& q) {
    queries.push_back(q);
    std::vector<Variant> out;
    if (q.find(u"FROM QXRMB") != WideString::npos) {
      for (const auto& [name, db] : companies) out.push_back(plat::VarArrayOf({Variant(name), Variant(db)}));
    } else if (q.find(u"..ADMTB") != WideString::npos) {
      // The database stands between the first pair of brackets, so "[DBB]..ADMTB" gives DBB.
      const WideString db = q.substr(q.find(u'[') + 1, q.find(u']') - q.find(u'[') - 1);
      const std::vector<WideString> lit = Literals(q);
      // The first literal is the owner and the third the language. A query with fewer literals
      // throws here instead of silently finding nothing.
      if (const auto* r = Find(db, lit.at(0), lit.at(2)))
        out.push_back(plat::VarArrayOf(
            {r->at(u"FLAG"), r->at(u"TB001"), r->at(u"TB002"), r->at(u"TB003"), r->at(u"TB004"), r->at(u"TB009")}));
    } else if (q.find(u"SELECT TB003 FROM $$ADMTB") != WideString::npos) {
      // The program's user-defined fields live in the login database under the owner UDF_Design,
      // with asterisks in place of a language, so one row serves all languages.
      if (const auto* r = Find(u"", u"UDF_Design", u"**********")) out.push_back(plat::VarArrayOf({r->at(u"TB003")}));
    }
    // No rows is an empty Variant, not an array of length zero, and code that reads the answer has
    // to cope with that.
    if (out.empty()) return Variant();
    // The answer is a zero-based array with one entry per row, and each entry is itself an array
    // of the row's columns.
    Variant a = plat::VarArrayCreate({{0, static_cast<int>(out.size()) - 1}});
    for (std::size_t i = 0; i < out.size(); ++i) a[static_cast<int>(i)] = out[i];
    return a;
  }

  // Turns positional values into named ones by walking the parameters from left to right. With
  // ":FLAG, :TB003" and the values 5 and a text, FLAG gets 5 and TB003 the text.
  static Sent Bind(const Variant& pair) {
    Sent s{plat::VarToStr(plat::VarArrayItem(pair, 0)), {}};
    const Variant values = plat::VarArrayItem(pair, 1);
    int n = 0;
    // Every colon counts as the start of a parameter and uses up one value. A colon elsewhere in a
    // statement would shift all the values after it.
    for (std::size_t at = s.text.find(u':'); at != WideString::npos; at = s.text.find(u':', at + 1)) {
      std::size_t end = at + 1;
      while (end < s.text.size() &&
             (plat::IsAsciiLetter(s.text[end]) || s.text[end] == u'_' || (s.text[end] >= u'0' && s.text[end] <= u'9')))
        ++end;
      s.values[s.text.substr(at + 1, end - at - 1)] = plat::VarArrayItem(values, n++);
    }
    return s;
  }

  // "INSERT INTO [DBA]..ADMTB" gives DBA, while "$$ADMTB" has no bracket and gives the empty name
  // that stands for the login company.
  static WideString Database(const WideString& text) {
    const std::size_t open = text.find(u'[');
    if (open == WideString::npos) return {};
    return text.substr(open + 1, text.find(u']') - open - 1);
  }

  // Both kinds of statement must bind TB001 and TB004, since these two values and the database
  // form the key. A statement without them throws.
  void Apply(const Sent& s) {
    const WideString db = Database(s.text);
    const Key key{db, plat::VarToStr(s.values.at(u"TB001")), plat::VarToStr(s.values.at(u"TB004"))};
    if (s.text.starts_with(u"INSERT")) {
      // The new row holds just the columns that were bound, so a column the insert leaves out
      // makes a later at() in a test throw.
      rows[key] = s.values;
      return;
    }
    // An update for a row that does not exist throws here and creates nothing.
    auto& row = rows.at(key);
    // Only bound columns change. This is what lets a test show that TB009 survives an overwrite.
    for (const auto& [name, value] : s.values) row[name] = value;
  }
};

class RadicalLayoutTest : public RadicalTest {
 protected:
  void SetUp() override {
    RadicalTest::SetUp();
    // The handlers can be registered only after the base SetUp has prepared the shell.
    admtb.Serve(shell);
  }

  // Builds a window that already believes it is being designed, so a test can call EndDesign at
  // once. No designer is started; the two design flags are simply set.
  TfrmLayoutWindow* Start(bool superUser = true) {
    auto* f = plat::Create<TfrmLayoutWindow>(nullptr, RadicalOptions{});
    // The base fixture's pointer follows the window, so a test that frees the window itself has to
    // reset form to null afterwards.
    form = f;
    f->SetName(u"frmVori09");
    f->FBrain->SetWorkManager(shell.Task());
    // EXPECT is used because an ASSERT can only stand in a function that returns void.
    EXPECT_TRUE(f->Initialize(HostArray(9)));
    f->FBrain->SetUserGroup(u"G01");
    f->FIsSuperUser = superUser;
    f->FDesignState = true;
    f->FIsDesignMode = true;
    return f;
  }
  TfrmLayoutWindow* Window() { return static_cast<TfrmLayoutWindow*>(form); }

  // The save-scope dialog of an administrator answers the scope.
  void ChooseScope(int item) {
    // The items as the tests use them: 0 is personal, 1 personal in all companies, 2 the company,
    // and 3 all companies. The script has to be set before EndDesign, which opens the dialog.
    driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck3", item), ModalStep::Click(u"btnOK")});
  }
  // The rule matches a part of the message, so a test quotes only the words it depends on.
  void Answer(WideView contains, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(contains), answer, true});
  }
  std::vector<WideString> MessageTexts() const {
    std::vector<WideString> out;
    for (const auto& d : driver.Dialogs()) out.push_back(d.request.text);
    return out;
  }
  // Searches all dialogs recorded so far. Inside a loop this includes those of earlier cases,
  // which makes a negative check stricter and a positive one weaker.
  bool Shown(WideView part) const {
    for (const auto& d : driver.Dialogs())
      if (d.request.text.find(part) != WideString::npos) return true;
    return false;
  }
  // Layouts are compared character by character, so tests build both the stored and the expected
  // text through this one wrapper.
  static WideString Layout(WideView components) {
    return u"<?xml version=\"1.0\"?><MT_User CompanyID=\"\" ProgID=\"\"><Components>" + WideString(components) +
           u"</Components></MT_User>";
  }
  static WideString Today() { return plat::FormatDateTime(u"yyyymmdd", plat::Today()); }

  // The clock is pinned when the fixture is constructed, before SetUp runs. Dates written by a
  // save and dates computed by Today() therefore cannot fall on different days.
  plat::ScopedClock clock{ostest::PinnedMoment()};
  FakeAdmtb admtb;
};

const WideString kDesign = u"<Component ID=\"edTC001\"><Left>40</Left></Component>";

// ---- Saving a design -------------------------------------------------------------------------

TEST_F(RadicalLayoutTest, AnExistingRowIsOverwrittenOnYesAndLeftAloneOnNo) {
  struct Case {
    const char* name;
    int item;  // of the administrator's scope group
    const char16_t* owner;
    plat::ui::ModalResult answer;
  };
  const Case cases[] = {
      {"personal, yes", 0, u"U01", plat::ui::mrYes},
      {"personal, no", 0, u"U01", plat::ui::mrNo},
      {"company, yes", 2, u"Pub_Design", plat::ui::mrYes},
      {"company, no", 2, u"Pub_Design", plat::ui::mrNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    admtb.rows.clear();
    admtb.requests.clear();
    // The row starts with flag 4, so an accepted overwrite must leave 5.
    admtb.Put(u"", c.owner, u"CHT", u"<old/>", 4);
    const auto before = admtb.rows;
    TfrmLayoutWindow* f = Start();
    f->designText = Layout(kDesign);
    // Both answers are prepared before EndDesign, because the scope dialog and the question come
    // up while that call runs.
    ChooseScope(c.item);
    Answer(u"設定已存在，是否覆蓋?", c.answer);
    f->EndDesign();
    EXPECT_TRUE(Shown(u"自定畫面-"));
    if (c.answer == plat::ui::mrYes) {
      ASSERT_EQ(admtb.requests.size(), 1u);
      ASSERT_EQ(admtb.requests[0].size(), 1u);
      EXPECT_TRUE(admtb.requests[0][0].text.starts_with(u"UPDATE $$ADMTB SET")) << U8(admtb.requests[0][0].text);
      const auto& row = *admtb.Find(u"", c.owner, u"CHT");
      EXPECT_EQ(row.at(u"FLAG"), Variant(5));
      EXPECT_EQ(row.at(u"TB003"), Variant(Layout(kDesign)));
      EXPECT_EQ(row.at(u"TB009"), Variant(u"202403050001")) << "only FLAG, TB003 and the modifier change";
      EXPECT_EQ(row.at(u"MODIFIER"), Variant(u"U01"));
      EXPECT_EQ(row.at(u"MODI_DATE"), Variant(Today()));
      EXPECT_TRUE(Shown(u"設定值已覆蓋"));
      EXPECT_TRUE(ClosePosted(f));
    } else {
      EXPECT_TRUE(admtb.requests.empty());
      EXPECT_EQ(admtb.rows, before);
      EXPECT_FALSE(ClosePosted(f)) << "the window stays";
    }
    // The design is over in either case. Answering no only spares the row and keeps the window
    // open.
    EXPECT_FALSE(f->FDesignState);
    EXPECT_FALSE(f->IsDesignMode());
    EXPECT_EQ(f->FDSNForm, nullptr);
    f->Free();
    form = nullptr;
  }
}

TEST_F(RadicalLayoutTest, ANewRowIsInsertedPerLanguageWithFlagOneAndTodaysFirstSequence) {
  TfrmLayoutWindow* f = Start();
  f->designText = Layout(kDesign);
  ChooseScope(2);
  f->EndDesign();
  f->Free();
  form = nullptr;
  // The same design in English is a row of its own.
  WriteClientIni("[Client Components]\nLangType=ENG\n");
  // The new window is created after the ini was rewritten, since the language is taken up while
  // the window starts.
  f = Start();
  ASSERT_EQ(f->FLanguage, u"ENG");
  f->designText = Layout(u"<Component ID=\"edTC001\"><Left>80</Left></Component>");
  ChooseScope(2);
  f->EndDesign();

  ASSERT_EQ(admtb.requests.size(), 2u);
  EXPECT_TRUE(admtb.requests[0][0].text.starts_with(u"INSERT INTO $$ADMTB ("));
  for (const WideView lang : {u"CHT", u"ENG"}) {
    SCOPED_TRACE(U8(lang));
    const auto* row = admtb.Find(u"", u"Pub_Design", lang);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->at(u"FLAG"), Variant(1));
    // Both rows get 0001. The number does not count on from the Chinese row saved just before.
    EXPECT_EQ(row->at(u"TB009"), Variant(Today() + u"0001"));
    EXPECT_EQ(row->at(u"TB002"), Variant(u"VORI09"));
    EXPECT_EQ(row->at(u"COMPANY"), Variant(u"C01"));
    EXPECT_EQ(row->at(u"CREATOR"), Variant(u"U01"));
    EXPECT_EQ(row->at(u"USR_GROUP"), Variant(u"G01"));
    EXPECT_EQ(row->at(u"CREATE_DATE"), Variant(Today()));
    EXPECT_EQ(row->at(u"TB011"), Variant(u"N"));
  }
  // The English save must not have replaced the Chinese row, so the two stored texts have to
  // differ.
  EXPECT_NE(admtb.TB003(u"", u"Pub_Design", u"CHT"), admtb.TB003(u"", u"Pub_Design", u"ENG"));
  EXPECT_TRUE(Shown(u"設定值已存入"));
  EXPECT_TRUE(ClosePosted(f));
}

TEST_F(RadicalLayoutTest, TextsTravelAsBoundValuesByteForByteAndThePageControlIsNotStored) {
  TfrmLayoutWindow* f = Start();
  const WideString hostile =
      u"<Component ID=\"lblTC001\"><Caption>O'Neil's \"]; DROP TABLE ADMTB;--</Caption></Component>";
  // The caption holds quotes, a bracket and a semicolon, which would break the statement if the
  // text were pasted into it. The PageCtrl element is there to be removed.
  f->designText = Layout(u"<Component ID=\"PageCtrl\"><Left>1</Left></Component>" + hostile + kDesign);
  ChooseScope(0);
  f->EndDesign();
  ASSERT_EQ(admtb.requests.size(), 1u);
  const Sent& sent = admtb.requests[0][0];
  EXPECT_EQ(sent.text.find(u"O'Neil"), WideString::npos) << "no value inside the statement";
  // Everything except PageCtrl arrives unchanged, with no quote doubled or escaped.
  EXPECT_EQ(sent.values.at(u"TB003"), Variant(Layout(hostile + kDesign)));
}

TEST_F(RadicalLayoutTest, AllCompaniesAreAskedFirstAndWrittenInOneRequest) {
  admtb.companies = {{u"甲公司", u"DBA"}, {u"乙公司", u"DBB"}, {u"丙公司", u"DBC"}};
  // Only the second company already has a row, so it is the only one the question is asked for.
  admtb.Put(u"DBB", u"Pub_Design", u"CHT", u"<kept/>", 7);
  struct Case {
    const char* name;
    plat::ui::ModalResult answer;
    std::size_t statements;
    const char16_t* dbb;
  };
  // With no, the companies DBA and DBC are written and DBB is skipped, which makes two statements.
  // With yes, DBB is updated as well, which makes three. A null dbb means that the row is expected
  // to be overwritten.
  const Case cases[] = {{"no for the company with a row", plat::ui::mrNo, 2, u"<kept/>"},
                        {"yes for it", plat::ui::mrYes, 3, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    admtb.requests.clear();
    TfrmLayoutWindow* f = Start();
    f->designText = Layout(kDesign);
    ChooseScope(3);
    Answer(u"乙公司 公司設定已存在，是否覆蓋?", c.answer);
    f->EndDesign();
    ASSERT_EQ(admtb.requests.size(), 1u) << "one request for every company";
    EXPECT_EQ(admtb.requests[0].size(), c.statements);
    EXPECT_EQ(admtb.TB003(u"DBA", u"Pub_Design", u"CHT"), Layout(kDesign));
    EXPECT_EQ(admtb.TB003(u"DBC", u"Pub_Design", u"CHT"), Layout(kDesign));
    if (c.dbb) {
      EXPECT_EQ(admtb.TB003(u"DBB", u"Pub_Design", u"CHT"), c.dbb);
    } else {
      // The flag goes from 7 to 8, which shows that the row was updated and not inserted afresh.
      EXPECT_EQ(admtb.Find(u"DBB", u"Pub_Design", u"CHT")->at(u"FLAG"), Variant(8));
    }
    EXPECT_TRUE(admtb.requests[0][0].text.starts_with(u"INSERT INTO [DBA]..ADMTB"));
    // The row query carries its values as doubled-quote literals.
    EXPECT_EQ(FakeAdmtb::Literals(admtb.queries.back()),
              (std::vector<WideString>{u"Pub_Design", u"VORI09", u"CHT", u"N", u""}));
    EXPECT_TRUE(Shown(u"設定值已存入"));
    EXPECT_TRUE(ClosePosted(f));
    f->Free();
    form = nullptr;
    // The rows written by this case are removed and the DBB row is restored, so the next case
    // meets the same starting state.
    admtb.rows.erase({u"DBA", u"Pub_Design", u"CHT"});
    admtb.rows.erase({u"DBC", u"Pub_Design", u"CHT"});
    admtb.Put(u"DBB", u"Pub_Design", u"CHT", u"<kept/>", 7);
  }
}

TEST_F(RadicalLayoutTest, AServerErrorWritesNoCompanyIsLoggedAndKeepsTheWindowOpen) {
  admtb.companies = {{u"甲公司", u"DBA"}, {u"乙公司", u"DBB"}};
  // The server refuses the whole request, so not even the first company may end up with a row.
  admtb.failWrites = true;
  TfrmLayoutWindow* f = Start();
  f->designText = Layout(kDesign);
  ChooseScope(3);
  f->EndDesign();
  EXPECT_TRUE(admtb.rows.empty());
  EXPECT_FALSE(Shown(u"設定值已存入"));
  // Closing would lose the design, so the window stays open after an error although the design
  // state has ended.
  EXPECT_FALSE(ClosePosted(f));
  EXPECT_NE(AlertLog().find("disk full"), std::string::npos) << AlertLog();
  EXPECT_FALSE(f->FDesignState);
}

TEST_F(RadicalLayoutTest, PersonalInAllCompaniesWritesOnlyDatabasesTheCompanyTableKnows) {
  admtb.companies = {{u"甲公司", u"DBA"}, {u"乙公司", u"DBB"}, {u"壞公司", u"DB]; DROP TABLE ADMTB;--"}};
  // The list has two rows and one column per company: row 0 holds the names and row 1 the
  // databases.
  Variant list = plat::VarArrayCreate({{0, 1}, {0, 3}});
  const WideString names[] = {u"甲公司", u"乙公司", u"壞公司", u"外公司"};
  // The four entries differ in how they meet the company table: one matches except for case, one
  // matches exactly, one is listed there but is no plain database name, and one is not listed at
  // all.
  const WideString dbs[] = {u"dba", u"DBB", u"DB]; DROP TABLE ADMTB;--", u"DBZ"};
  for (int j = 0; j < 4; ++j) {
    list.At(0, j) = names[j];
    list.At(1, j) = dbs[j];
  }
  shell.task->Returns(u"UserCompanyList", list);
  TfrmLayoutWindow* f = Start();
  f->designText = Layout(kDesign);
  ChooseScope(1);
  f->EndDesign();
  ASSERT_EQ(admtb.requests.size(), 1u);
  // Of the four entries only DBA and DBB are written. The other two must not stop them.
  ASSERT_EQ(admtb.requests[0].size(), 2u);
  EXPECT_TRUE(admtb.requests[0][0].text.starts_with(u"INSERT INTO [DBA]..ADMTB")) << "the server's spelling";
  EXPECT_TRUE(admtb.requests[0][1].text.starts_with(u"INSERT INTO [DBB]..ADMTB"));
  EXPECT_EQ(admtb.TB003(u"DBA", u"U01", u"CHT"), Layout(kDesign));
  // The odd name must not reach a query either, not only the writing statements.
  for (const WideString& q : admtb.queries) EXPECT_EQ(q.find(u"DROP"), WideString::npos) << U8(q);
  const std::string log = AlertLog();
  // Each rejected database leaves a trace in the log, the unknown one as well as the malformed
  // one.
  EXPECT_NE(log.find("DBZ"), std::string::npos) << log;
  EXPECT_NE(log.find("DROP TABLE"), std::string::npos) << log;
  EXPECT_TRUE(Shown(u"設定值已存入"));
  EXPECT_EQ(shell.task->CallCount(u"UserCompanyList"), 1);
}

TEST_F(RadicalLayoutTest, PersonalInAllCompaniesWithoutCompaniesSaysNothingWasStoredAndCloses) {
  // Three ways for a list to hold no company: no value, Null, and an array whose second dimension
  // runs from 0 to -1 and so has no columns.
  const Variant lists[] = {Variant(), Variant::Null(), plat::VarArrayCreate({{0, 1}, {0, -1}})};
  for (const Variant& list : lists) {
    SCOPED_TRACE(::testing::PrintToString(list));
    shell.task->Returns(u"UserCompanyList", list);
    TfrmLayoutWindow* f = Start();
    f->designText = Layout(kDesign);
    ChooseScope(1);
    const std::size_t before = driver.Dialogs().size();
    f->EndDesign();
    EXPECT_TRUE(admtb.requests.empty());
    // Exactly one message is added. The scripted scope dialog is not counted among these dialogs.
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    EXPECT_EQ(driver.Dialogs().back().request.text, u"沒有可儲存的公司別，設定值未存入!");
    EXPECT_FALSE(Shown(u"設定值已存入，"));
    // Unlike after a server error, the window closes here even though nothing was stored.
    EXPECT_TRUE(ClosePosted(f));
    f->Free();
    form = nullptr;
  }
}

TEST_F(RadicalLayoutTest, ACancelledSaveStoresNothingAndClosesWithAllDesignStateCleared) {
  TfrmLayoutWindow* f = Start();
  f->designText = Layout(kDesign);
  // The recorder is owned by the window, so FindComponent can show below whether it was really
  // destroyed and not merely dropped from FProp.
  auto* recorder = plat::Create<TfrmRadical>(f);
  recorder->SetName(u"frmRecorder");
  f->FProp = recorder;
  driver.ScriptModal(u"ZqNForm", {ModalStep::Click(u"btnCancel")});
  f->EndDesign();
  EXPECT_TRUE(admtb.requests.empty());
  // The whole list is compared, so no further message, such as one reporting success, may appear.
  EXPECT_EQ(MessageTexts(), (std::vector<WideString>{u"使用者取消自定功能，請重新啟動程式載入畫面!"}));
  EXPECT_TRUE(ClosePosted(f));
  EXPECT_EQ(f->FProp, nullptr);
  EXPECT_EQ(f->FindComponent(u"frmRecorder"), nullptr);
  EXPECT_FALSE(f->FDesignState || f->IsDesignMode());
}

TEST_F(RadicalLayoutTest, TheSequenceOfTheUserFieldRowCountsOnWithinTheDay) {
  TfrmLayoutWindow* f = Start();
  struct Case {
    const char* name;
    Variant answer;
    WideString expected;
  };
  // The last four digits count within a day. After today's 0009 comes 0010, still padded to four
  // digits, while a number from an earlier day is ignored and the count starts again at 0001.
  const Case cases[] = {
      {"ninth of today", plat::VarArrayOf({plat::VarArrayOf({Variant(Today() + u"0009")})}), Today() + u"0010"},
      {"only earlier days", plat::VarArrayOf({plat::VarArrayOf({Variant(u"202001010042")})}), Today() + u"0001"},
      {"no row", Variant(), Today() + u"0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WideString query;
    // This replaces the handler FakeAdmtb registered. It is set again in each pass because it
    // refers to that pass's query and case.
    shell.OnCounter(u"SimpleSql", [&](Variant& v, const Variant&) {
      query = plat::VarToStr(v[0]);
      EXPECT_EQ(plat::VarToStr(v[1]), u"SEQ");
      return c.answer;
    });
    EXPECT_EQ(f->GetADMTBSEQ(), c.expected);
    // The query asks for the owner and the program only, with no language among its literals.
    EXPECT_EQ(FakeAdmtb::Literals(query), (std::vector<WideString>{u"UDF_Design", u"VORI09"}));
  }
}

// ---- Loading the user's layout ------------------------------------------------------------------

TEST_F(RadicalLayoutTest, TheLayoutComesFromThePersonalRowElseTheCompanyRow) {
  // The two rows hold different hints, each with a line break, so the result shows both which row
  // was used and how its line breaks were treated.
  const WideString personal = Layout(u"<Component ID=\"edTC001\"><Hint>a\r\nb</Hint></Component>");
  const WideString company = Layout(u"<Component ID=\"edTC001\"><Hint>c\r\nd</Hint></Component>");
  struct Case {
    const char* name;
    bool personalRow;
    const char16_t* personalText;
    bool companyRow;
    WideString expected;
    bool cusDesign;
  };
  // A company text has the pair of line break characters replaced by one blank, so "c\r\nd"
  // becomes "c d". A personal text is left as it is. Without any row the result is the text of an
  // empty document, and the window does not count as customised.
  const Case cases[] = {
      {"personal keeps its line breaks", true, personal.c_str(), true, personal, true},
      {"an empty personal row falls back to the company's, line breaks as blanks", true, u"", true,
       Layout(u"<Component ID=\"edTC001\"><Hint>c d</Hint></Component>"), true},
      {"no personal row", false, u"", true, Layout(u"<Component ID=\"edTC001\"><Hint>c d</Hint></Component>"), true},
      {"no row at all", false, u"", false, TMT_Doc().Text(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    admtb.rows.clear();
    if (c.personalRow) admtb.Put(u"", u"U01", u"CHT", c.personalText);
    if (c.companyRow) admtb.Put(u"", u"Pub_Design", u"CHT", company);
    TfrmLayoutWindow* f = Start();
    f->UserFormStyle();
    EXPECT_EQ(f->FXML, c.expected);
    EXPECT_EQ(f->IsCusDesignForm(), c.cusDesign);
    f->Free();
    form = nullptr;
  }
}

// A personal layout keeps no user-defined field of its own, wherever in the
// text the field stands.
TEST_F(RadicalLayoutTest, PersonalUserFieldsAreDroppedWhereverTheyStand) {
  const WideString field = u"<Component ID=\"edUDF01\"><Left>1</Left></Component>";
  // Each pass moves the field one character further into the text, from 0 to 7, so a cut that
  // works only at certain positions fails in one of them.
  for (int pad = 0; pad < 8; ++pad) {
    SCOPED_TRACE(pad);
    const WideString before = u"<Component ID=\"edTC001\"><Hint>" + WideString(pad, u'x') + u"</Hint></Component>";
    admtb.rows.clear();
    admtb.Put(u"", u"U01", u"CHT", Layout(before + field));
    TfrmLayoutWindow* f = Start();
    f->UserFormStyle();
    EXPECT_EQ(f->FXML, Layout(before));
    f->Free();
    form = nullptr;
  }
}

TEST_F(RadicalLayoutTest, AFailingCheckCountsAsNoRow) {
  // The failure hits the personal and the company lookup alike, so the window falls back to the
  // empty document instead of failing to load.
  admtb.failChecks = true;
  TfrmLayoutWindow* f = Start();
  EXPECT_EQ(f->UserFormStyle().Text(), TMT_Doc().Text());
  EXPECT_FALSE(f->IsCusDesignForm());
}

TEST_F(RadicalLayoutTest, TheProgramsUserFieldsAreMergedIntoTheLayout) {
  // UDF02 is known to the program, though the user's row has an old parent for it. UDF03 is not
  // known to the program, so its three elements have to go.
  admtb.Put(u"", u"U01", u"CHT",
            Layout(u"<Component ID=\"lblUDF02\"><Left>5</Left></Component>"
                   u"<Component ID=\"edUDF02\"><Left>9</Left><Parent>pnlOld</Parent></Component>"
                   u"<Component ID=\"edUDF03\"><Left>1</Left></Component>"
                   u"<Component ID=\"lblUDF03\"><Left>1</Left></Component>"
                   u"<Component ID=\"btnUDF03\"><Left>1</Left></Component>"));
  // The form's own element carries no field and must not get into the merged layout. UDF01 is new
  // to this user.
  admtb.Put(u"", u"UDF_Design", u"**********",
            Layout(u"<Component ID=\"frmVori09\"><Visible>-1</Visible></Component>"
                   u"<Component ID=\"edUDF01\"><Parent>pnlHead</Parent></Component>"
                   u"<Component ID=\"edUDF02\"><Parent>pnlNew</Parent><OpenWin>Y§COPMA-01§A§B</OpenWin></Component>"
                   u"<Component ID=\"lblUDF02\"><Parent>pnlNew</Parent></Component>"));
  TfrmLayoutWindow* f = Start();
  f->UserFormStyle();
  // The user keeps the positions 9 and 5, while Parent and OpenWin come from the program. Fields
  // the user already had come first, in the program's order, and the new UDF01 is added at the
  // end.
  EXPECT_EQ(f->FXML, Layout(u"<Component ID=\"edUDF02\"><Left>9</Left><Parent>pnlNew</Parent>"
                            u"<OpenWin>Y§COPMA-01§A§B</OpenWin></Component>"
                            u"<Component ID=\"lblUDF02\"><Left>5</Left><Parent>pnlNew</Parent></Component>"
                            u"<Component ID=\"edUDF01\"><Parent>pnlHead</Parent></Component>"));
  EXPECT_TRUE(f->IsCusDesignForm());
  // The merge happens in memory only; loading a layout writes nothing back.
  EXPECT_TRUE(admtb.requests.empty());
}

TEST_F(RadicalLayoutTest, AnAdministratorMayPromotePersonalUserFieldsToTheProgram) {
  const WideString personal = Layout(
      u"<Component ID=\"edTC001\"><Left>3</Left></Component>"
      u"<Component ID=\"edUDF01\"><Parent>pnlHead</Parent></Component>"
      u"<Component ID=\"lblUDF01\"><Caption>O'x</Caption></Component>");
  struct Case {
    const char* name;
    bool superUser;
    bool personalRow;
    plat::ui::ModalResult answer;
    bool asked, promoted;
  };
  // The question needs both an administrator and a personal row. Taking either away must suppress
  // it.
  const Case cases[] = {
      {"administrator, yes", true, true, plat::ui::mrYes, true, true},
      {"administrator, no", true, true, plat::ui::mrNo, true, false},
      {"a plain user is not asked", false, true, plat::ui::mrYes, false, false},
      {"a company layout is not promoted", true, false, plat::ui::mrYes, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    admtb.rows.clear();
    admtb.requests.clear();
    admtb.Put(u"", c.personalRow ? u"U01" : u"Pub_Design", u"CHT", personal);
    TfrmLayoutWindow* f = Start(c.superUser);
    const std::size_t before = driver.Dialogs().size();
    // An answer is prepared even where no question is expected. A stray question then shows up in
    // the dialog count below instead of leaving a dialog without an answer.
    Answer(u"內含個人自定欄位", c.answer);
    f->UserFormStyle();
    EXPECT_EQ(driver.Dialogs().size(), before + (c.asked ? 1 : 0));
    if (c.promoted) {
      EXPECT_EQ(f->FXML, personal) << "the elements stay";
      ASSERT_EQ(admtb.requests.size(), 1u);
      const auto& row = *admtb.Find(u"", u"UDF_Design", u"**********");
      // The promoted text is a new document with an element for the form in front, followed by the
      // user-defined elements only. The ordinary edTC001 is left out.
      EXPECT_EQ(row.at(u"TB003"),
                Variant(u"<?xml version=\"1.0\"?>  <!-- Halyx ERP User Settings -->  <MT_User CompanyID=\"\" "
                        u"ProgID=\"\"><Components><Component ID=\"frmVori09\"><Visible>-1</Visible></Component>"
                        u"<Component ID=\"edUDF01\"><Parent>pnlHead</Parent></Component>"
                        u"<Component ID=\"lblUDF01\"><Caption>O'x</Caption></Component></Components></MT_User>"));
      // TB006 keeps the complete personal text, including the edTC001 element that TB003 leaves
      // out.
      EXPECT_EQ(row.at(u"TB006"), Variant(personal));
      EXPECT_EQ(row.at(u"TB011"), Variant(u"N"));
      EXPECT_EQ(row.at(u"TB009"), Variant(Today() + u"0001"));
      EXPECT_EQ(row.at(u"FLAG"), Variant(1));
    } else {
      // Without promotion the program has no such fields, so they are dropped from the loaded
      // layout and only the ordinary element is left.
      EXPECT_EQ(f->FXML, Layout(u"<Component ID=\"edTC001\"><Left>3</Left></Component>"));
      EXPECT_TRUE(admtb.requests.empty());
    }
    f->Free();
    form = nullptr;
  }
}

TEST_F(RadicalLayoutTest, CutXMLDropsTheThreeElementsOfAField) {
  const WideString e1 = u"<Component ID=\"edUDF01\"><Left>1</Left></Component>";
  const WideString l1 = u"<Component ID=\"lblUDF01\"/>";
  const WideString b1 = u"<Component ID=\"btnUDF01\"><Left>3</Left></Component>";
  const WideString e2 = u"<Component ID=\"edUDF02\"><Left>2</Left></Component>";
  const WideString other = u"<Component ID=\"edTC001\"><Left>4</Left></Component>";
  struct Case {
    const char* name;
    WideString in;
    const char16_t* field;
    WideString out;
  };
  // A field name such as UDF01 stands for the elements edUDF01, lblUDF01 and btnUDF01, and one
  // call removes at most one of each. In the last case the enclosing Components tag begins with
  // the same letters as Component but has to stay.
  const Case cases[] = {
      {"all three, an empty element among them", e1 + other + l1 + b1 + e2, u"UDF01", other + e2},
      {"another field's stay", e1 + e2, u"UDF02", e1},
      {"only the first of each", e1 + e1, u"UDF01", e1},
      {"nothing to cut", other, u"UDF01", other},
      {"the Components element is no Component", u"<Components>" + other + u"</Components>", u"",
       u"<Components></Components>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TfrmRadical::CutXML(c.in, c.field), c.out);
  }
}

TEST_F(RadicalLayoutTest, MergeUDFTagSetsOrAddsTheDocumentsValue) {
  const WideString doc = u"<Component ID=\"edUDF01\"><Parent>pnlNew</Parent><OpenWin></OpenWin></Component>";
  struct Case {
    const char* name;
    WideString layout;
    const char16_t* tag;
    WideString out;
  };
  // The value comes from doc and goes into the element of the same ID in the layout. Names must
  // match in full: ParentX is not Parent, and edUDF010 is not edUDF01. An empty value in doc
  // leaves the layout's own value standing.
  const Case cases[] = {
      {"replaced", u"<Component ID=\"edUDF01\"><Parent>pnlOld</Parent></Component>", u"Parent",
       u"<Component ID=\"edUDF01\"><Parent>pnlNew</Parent></Component>"},
      {"added last", u"<Component ID=\"edUDF01\"><Left>1</Left></Component>", u"Parent",
       u"<Component ID=\"edUDF01\"><Left>1</Left><Parent>pnlNew</Parent></Component>"},
      {"an empty element opens", u"<Component ID=\"edUDF01\" />", u"Parent",
       u"<Component ID=\"edUDF01\"><Parent>pnlNew</Parent></Component>"},
      {"an empty value changes nothing", u"<Component ID=\"edUDF01\"><OpenWin>X</OpenWin></Component>", u"OpenWin",
       u"<Component ID=\"edUDF01\"><OpenWin>X</OpenWin></Component>"},
      {"a longer tag is another tag", u"<Component ID=\"edUDF01\"><ParentX>a</ParentX></Component>", u"Parent",
       u"<Component ID=\"edUDF01\"><ParentX>a</ParentX><Parent>pnlNew</Parent></Component>"},
      {"another element is left alone", u"<Component ID=\"edUDF010\"><Parent>a</Parent></Component>", u"Parent",
       u"<Component ID=\"edUDF010\"><Parent>a</Parent></Component>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TfrmRadical::MergeUDFTag(c.layout, doc, u"edUDF01", c.tag), c.out);
  }
}

// ---- Applying it to the window ----------------------------------------------------------------

TEST_F(RadicalLayoutTest, ALayoutNamingWhatTheWindowLacksIsSkippedLoggedAndTheWindowOpens) {
  admtb.Put(u"", u"U01", u"CHT",
            Layout(u"<Component ID=\"edGone\"><Left>5</Left></Component>"
                   u"<Component ID=\"edTC001\"><Left>abc</Left><NoSuchProp>1</NoSuchProp><Top>33</Top></Component>"
                   u"<Component ID=\"edTC002\"><Left>44</Left><Visible>False</Visible></Component>"));
  TfrmLayoutWindow* f = Start();
  // The edits have to exist before Show, because showing the window is what loads the layout and
  // applies it to them. The edit edGone is deliberately not created.
  for (const char16_t* name : {u"edTC001", u"edTC002"}) {
    auto* e = plat::Create<plat::ui::Edit>(f);
    e->SetName(name);
    e->SetParent(f);
  }
  // Datasets are separated by semicolons, and a colon parts each from its fields. Only the fields
  // of cdsMain are expected in FDesignNoBlankFields further down.
  f->FRequiredFields = u"cdsMain:TC001,TC003;cdsBody1:TD001";
  f->Show();
  auto* e1 = static_cast<plat::ui::Control*>(f->FindComponent(u"edTC001"));
  auto* e2 = static_cast<plat::ui::Control*>(f->FindComponent(u"edTC002"));
  // Top stands after two entries of the same element that cannot be applied, so a bad entry must
  // not end the work on its element.
  EXPECT_EQ(e1->Top(), 33);
  EXPECT_EQ(e2->Left(), 44);
  EXPECT_FALSE(e2->Visible());
  EXPECT_TRUE(f->IsCusDesignForm());
  const std::string log = AlertLog();
  for (const char* part : {"edGone", "NoSuchProp", "edTC001.Left"})
    EXPECT_NE(log.find(part), std::string::npos) << part;
  EXPECT_EQ(f->FDesignNoBlankFields, u",TC001,TC003");
  // Commas are put around both the list and the name, so that edTC002 is found only as a whole
  // entry, even at either end of the list.
  EXPECT_NE((u"," + f->FDesignInvisibleFields + u",").find(u",edTC002,"), WideString::npos);
  EXPECT_EQ(plat::GetPropInfo(*f, u"UserFormStyle").kind, plat::PropKind::Text);
  EXPECT_TRUE(plat::GetPropInfo(*f, u"UserFormStyle").ReadOnly());
  // The published property gives the same text as the method, so code that reads it by name sees
  // the loaded layout.
  EXPECT_EQ(plat::GetPropertyByName(*f, u"UserFormStyle"), Variant(f->UserFormStyle().Text()));
}

TEST_F(RadicalLayoutTest, BodyUserFieldsShowWithTheirLabelsAndPickButtons) {
  // UDF09 is named here but exists neither in the dataset nor in the grid. UDF03 exists in both
  // but is not named here.
  admtb.Put(u"", u"UDF_Design", u"**********",
            Layout(u"<Component ID=\"cdsBody1UDF01\"><DisplayLabel>長度</DisplayLabel>"
                   u"<OpenWin>Y§COPMA-01§A§B</OpenWin></Component>"
                   u"<Component ID=\"cdsBody1UDF02\"><OpenWin>N§§§§</OpenWin></Component>"
                   u"<Component ID=\"cdsBody1UDF09\"><OpenWin>Y</OpenWin></Component>"));
  TfrmLayoutWindow* f = Start();
  f->FDM = plat::Create<TdmRadical>(f);
  auto* body = new plat::data::ClientDataSet(f->FDM);
  body->SetName(u"cdsBody1");
  for (const char16_t* name : {u"UDF01", u"UDF02", u"UDF03"}) body->FieldDefs().Add(name, plat::data::ftWideString, 10);
  // The field definitions must be complete before this call, which creates the fields from them.
  body->CreateDataSet();
  // All fields start hidden, as do the grid columns below, so whatever is visible at the end was
  // made so by the layout.
  for (int i = 0; i < body->FieldCount(); ++i) body->Fields(i)->SetVisible(false);
  auto* grid = plat::Create<dbui::Grid>(f);
  grid->SetName(u"gdBody1");
  auto* view = dynamic_cast<dbui::TableView*>(plat::CreateComponent(u"TcxGridDBBandedTableView", f));
  ASSERT_NE(view, nullptr);
  view->SetName(u"gdBody1DBBTV");
  view->SetParentComponent(grid);
  for (const char16_t* name : {u"UDF01", u"UDF02", u"UDF03"}) {
    dbui::GridColumn* column = view->CreateColumn();
    column->DataBinding()->SetFieldName(name);
    column->SetVisible(false);
    // Without this properties class the cast to ButtonEditProperties in the button helper would
    // not be valid.
    column->SetPropertiesClassName(u"TcxButtonEditProperties");
  }
  auto button = [&](WideView field) {
    return static_cast<dbui::ButtonEditProperties*>(view->GetColumnByFieldName(field)->Properties())->Buttons(0);
  };
  // This button starts out visible, so finding it hidden at the end proves that the layout turned
  // it off.
  button(u"UDF02")->SetVisible(true);

  f->UserFormStyle();
  // UDF09 is skipped because the dataset has no such field, and each name in the list ends with a
  // semicolon.
  EXPECT_EQ(f->FVisibleBodyUDFField, u"UDF01;UDF02;");
  EXPECT_TRUE(body->FieldByName(u"UDF01")->Visible());
  EXPECT_FALSE(body->FieldByName(u"UDF03")->Visible());
  EXPECT_TRUE(view->GetColumnByFieldName(u"UDF02")->Visible());
  EXPECT_EQ(body->FieldByName(u"UDF01")->DisplayLabel(), u"長度");
  // One DisplayLabel reaches two places, the dataset's field and the grid column's caption.
  EXPECT_EQ(view->GetColumnByFieldName(u"UDF01")->Caption(), u"長度");
  EXPECT_TRUE(button(u"UDF01")->Visible());
  // The button's caption carries the full OpenWin text, including the leading Y that made it
  // visible.
  EXPECT_EQ(button(u"UDF01")->Caption(), u"Y§COPMA-01§A§B");
  EXPECT_FALSE(button(u"UDF02")->Visible()) << "N§§§§ opens no pick window";
}

}  // namespace
