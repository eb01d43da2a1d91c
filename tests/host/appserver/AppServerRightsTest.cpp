// What a logged-in user may do through the server object itself, whatever
// the window's buttons allow: the rights text of the program decides every
// read and every row of a save, and a user reaches the databases of the
// companies it may log into alone, never making a file.
#include <gtest/gtest.h>

#include "tests/host/appserver/ProviderTest.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using namespace plat::data;

namespace {

using Rows = std::vector<std::string>;

// Logs in as plain users U01 and U02 instead of the seeded super user, so that the rights text has
// something to decide. A test stores documents with Document, sets a user's rights with LogInAs,
// then reads through Main and saves hand-built change logs through Apply.
class AppServerRightsTest : public appservertest::ProviderTest {
 protected:
  void SetUp() override {
    // The doubled quotes put 'G01' into GROUP_LIST with its quotes, while U02's list is empty.
    // That makes a document of group G01 the group's record for U01 and another group's for U02.
    db_->Execute(
        u"INSERT INTO SRV_USER (USER_ID, USER_GROUP, GROUP_LIST) VALUES ('U01', 'G01', '''G01'''), ('U02', 'G02', '')");
    db_->Execute(u"INSERT INTO SRV_USER_COMPANY VALUES ('U01', 'DEMO'), ('U02', 'DEMO')");
  }

  // Stores the rights text before connecting, so the session is judged by the text just given.
  // INSERT OR REPLACE lets a later case give the same user other rights. Answers Connect's result,
  // and the tests take 0 as logged in.
  int LogInAs(const char16_t* user, const WideString& rights) {
    db_->Execute(u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES (?, 'TSTI01', ?)", {Variant(user), Variant(rights)});
    // Connect takes one argument, an array of nine strings, not nine arguments.
    std::vector<Variant> args{
        VarArrayOf({u"TSTI01", user, u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"})};
    return plat::com::OleCallRef(server_, u"Connect", args).ToInt();
  }

  // A header row of TSTTA by its keys, and TA005.
  static Delta Header(UpdateStatus status, const WideString& number, const WideString& text) {
    Delta d;
    d.fields = {DeltaField{u"TA001", ftWideString, 4, true, {pfInKey}},
                DeltaField{u"TA002", ftWideString, 11, true, {pfInKey}},
                DeltaField{u"TA005", ftWideString, 255, false, {pfInUpdate}}};
    DeltaRow r;
    r.id = 1;
    r.status = status;
    const std::vector<Variant> values{Variant(u"SO05"), Variant(number), Variant(text)};
    if (status == usInserted) r.newValues = values;
    if (status != usInserted) r.oldValues = {Variant(u"SO05"), Variant(number), Variant(u"")};
    if (status == usModified) r.newValues = {Variant(u"SO05"), Variant(number), Variant(text)};
    d.rows.push_back(r);
    return d;
  }
  // A new body line under a header that itself stays as it is.
  static Delta NewLine(const WideString& number) {
    Delta d = Header(usUnmodified, number, u"");
    Delta body;
    body.name = u"qryBody";
    body.fields = {DeltaField{u"TB001", ftWideString, 4, true, {pfInKey}},
                   DeltaField{u"TB002", ftWideString, 11, true, {pfInKey}},
                   DeltaField{u"TB003", ftWideString, 4, true, {pfInKey}}};
    DeltaRow line;
    line.id = 2;
    line.status = usInserted;
    line.newValues = {Variant(u"SO05"), Variant(number), Variant(u"0001")};
    body.rows.push_back(line);
    d.rows[0].details.push_back(body);
    return d;
  }
  // Applies the change log; answers its first error's message, empty when it
  // saved.
  std::string Apply(const Delta& d) {
    RemoteProvider p(server_, u"pvdMain");
    const ApplyResult r = p.ApplyUpdates(d, 0);
    if (r.errors.empty()) return "";
    EXPECT_TRUE(r.rolledBack);
    EXPECT_EQ(r.errors[0].errorCode, host::kErrNoRight);
    return U8(r.errors[0].message);
  }
  // Creator and group are what the per-record rights go by, so each caller chooses them. TA005
  // starts empty, which lets an edit that got through show up as a changed text.
  void Document(const WideString& number, const WideString& creator, const WideString& group) {
    db_->Execute(u"INSERT INTO TSTTA (CREATOR, USR_GROUP, TA001, TA002, TA005) VALUES (?, ?, 'SO05', ?, '')",
                 {Variant(creator), Variant(group), Variant(number)});
  }
};

TEST_F(AppServerRightsTest, EveryReadAndEveryRowOfASaveIsHeldToTheUsersRightsOnTheProgram) {
  // The rights text reads: program, run flag, per-record flag, then letters for the user's own
  // records, the group's and others'. In each set the 2nd letter is edit and the 3rd delete; add
  // is the 9th letter of the first set. With the per-record flag at N the first set covers every
  // record. The two flags may be lower case, the letters may not.
  struct Case {
    const char* name;
    const char16_t* user;
    const char16_t* rights;
    const char16_t* creator;  // of the document read, edited, deleted and given a line
    const char16_t* group;
    bool run, add, edit, remove;
  };
  // In the last case U02 meets a document of DEMO in group G01, neither its own nor its group's.
  // The third set, NNYNNNN, applies: delete but not edit, although the group's set NYYNNNN would
  // allow both. Adding still follows the first set, whose 9th letter is Y.
  const Case cases[] = {
      {"every right N", u"U01", u"TSTI01,N,N,NNNNNNNNNNN,NNNNNNN,NNNNNNN,N", u"U01", u"G01", false, false, false,
       false},
      {"no rights text", u"U01", u"", u"U01", u"G01", false, false, false, false},
      {"not to run, whatever the letters", u"U01", u"TSTI01,N,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P", u"U01", u"G01", false,
       false, false, false},
      {"run only", u"U01", u"TSTI01,Y,N,YNNNNNNNNNN,NNNNNNN,NNNNNNN,P", u"U01", u"G01", true, false, false, false},
      {"add", u"U01", u"TSTI01,y,N,NNNNNNNNYNN,NNNNNNN,NNNNNNN,P", u"U01", u"G01", true, true, false, false},
      {"edit, not delete", u"U01", u"TSTI01,Y,N,YYNNNNNNNNN", u"U01", u"G01", true, false, true, false},
      {"lower case letters grant nothing", u"U01", u"TSTI01,Y,N,yyyyyyyyyyy", u"U01", u"G01", true, false, false,
       false},
      {"every right", u"U01", u"TSTI01,Y,N,YYYYYYYYYYY,NNNNNNN,NNNNNNN,P", u"DEMO", u"G09", true, true, true, true},
      // Per record: the stored creator and group choose the letters.
      {"own record", u"U01", u"TSTI01,Y,Y,YYYNNNNNYNN,NNNNNNN,NNNNNNN,P", u"U01", u"G09", true, true, true, true},
      {"a record without a creator", u"U01", u"TSTI01,Y,y,YYYNNNNNYNN,NNNNNNN,NNNNNNN,P", u"", u"G09", true, true, true,
       true},
      {"another's record", u"U01", u"TSTI01,Y,Y,YYYNNNNNYNN,NNNNNNN,NNNNNNN,P", u"DEMO", u"G09", true, true, false,
       false},
      {"the group's record, group may edit", u"U01", u"TSTI01,Y,Y,YYYNNNNNYNN,NYNNNNN,NNNNNNN,P", u"DEMO", u"G01", true,
       true, true, false},
      {"another group's record, others may delete", u"U02", u"TSTI01,Y,Y,YNNNNNNNYNN,NYYNNNN,NNYNNNN,P", u"DEMO",
       u"G01", true, true, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    // Each case has its own numbers, since all cases share one database: the first uses
    // 20510000001, 20610000001, 20710000001 and 20810000001. Separate documents for the edit, the
    // delete and the new line keep one save from disturbing the next. The number to add is not
    // stored beforehand.
    const WideString edited = u"205" + plat::IntToStr(10000000 + n), removed = u"206" + plat::IntToStr(10000000 + n),
                     lined = u"207" + plat::IntToStr(10000000 + n), added = u"208" + plat::IntToStr(10000000 + n);
    for (const WideString& number : {edited, removed, lined}) Document(number, c.creator, c.group);
    ASSERT_EQ(LogInAs(c.user, c.rights), 0);

    // Without the right to run the program the window opens empty.
    ClientDataSet* main = Main();
    Open(main, u"TA001 = N'SO05' AND TA002 = N'" + edited + u"'");
    EXPECT_EQ(main->RecordCount(), c.run ? 1 : 0);
    // Taken after the documents and the login are written, so that only the saves below can make a
    // difference.
    const std::string before = Contents();
    const struct {
      const char* what;
      Delta delta;
      bool allowed;
      const char* refusal;
    } saves[] = {
        {"add", Header(usInserted, added, u"new"), c.add, "no right to add"},
        {"edit", Header(usModified, edited, u"changed"), c.edit, "no right to edit"},
        {"delete", Header(usDeleted, removed, u""), c.remove, "no right to delete"},
        {"a new line", NewLine(lined), c.edit, "no right to edit"},
    };
    for (const auto& s : saves) {
      SCOPED_TRACE(s.what);
      const std::string refused = Apply(s.delta);
      if (s.allowed) {
        EXPECT_EQ(refused, "");
      } else {
        // Without the run right a save is refused as a whole with one message, whichever kind of
        // row it holds. With it, the message names the right that is missing.
        EXPECT_NE(refused.find(c.run ? s.refusal : "no right to save"), std::string::npos) << refused;
        EXPECT_NE(refused.find("TSTI01"), std::string::npos) << refused;
      }
    }
    // One row shows all four outcomes, whatever Apply answered: added document, edited text,
    // document to delete, new line. The third count runs the other way, 1 meaning the delete was
    // refused. For the case "edit, not delete" the row is 0|changed|1|1.
    const Rows stored = Stored(u"SELECT (SELECT COUNT(*) FROM TSTTA WHERE TA002 = '" + added +
                               u"'), (SELECT TA005 FROM TSTTA WHERE TA002 = '" + edited +
                               u"'), (SELECT COUNT(*) FROM TSTTA WHERE TA002 = '" + removed +
                               u"'), (SELECT COUNT(*) FROM TSTTB WHERE TB002 = '" + lined + u"')");
    EXPECT_EQ(stored, (Rows{std::string(c.add ? "1" : "0") + "|" + (c.edit ? "changed" : "") + "|" +
                            (c.remove ? "0" : "1") + "|" + (c.edit ? "1" : "0")}));
    // Where nothing was allowed, the whole content must be unchanged, not just the four values
    // above.
    if (!c.add && !c.edit && !c.remove) {
      EXPECT_EQ(Contents(), before);
    }
    main->Free();
  }
}

// A change log cannot make a record its user's own: the stored creator
// decides, not the one the change log names.
TEST_F(AppServerRightsTest, AChangeLogThatNamesTheUserAsCreatorGainsNoRight) {
  Document(u"20500000001", u"DEMO", u"G09");
  ASSERT_EQ(LogInAs(u"U01", u"TSTI01,Y,Y,YYYNNNNNYNN,NNNNNNN,NNNNNNN,P"), 0);
  Delta d = Header(usModified, u"20500000001", u"changed");
  // The field goes last, so its value must also be the last in both the old and the new values.
  // With U01 as creator these rights would allow the edit, as the case "own record" above shows;
  // the stored DEMO in group G09 leaves only the empty third set.
  d.fields.push_back(DeltaField{u"CREATOR", ftWideString, 10, false, {pfInUpdate}});
  d.rows[0].oldValues.emplace_back(u"U01");
  d.rows[0].newValues.emplace_back(u"U01");
  EXPECT_NE(Apply(d).find("no right to edit"), std::string::npos);
  EXPECT_EQ(Stored(u"SELECT CREATOR, TA005 FROM TSTTA WHERE TA002 = '20500000001'"), (Rows{"DEMO|"}));
}

TEST_F(AppServerRightsTest, AUserReachesOnlyTheDatabasesOfItsOwnCompaniesAndMakesNoFile) {
  // DEMO2DB's file, with a row U01 must not read.
  Variant statements =
      VarArrayOf({VarArrayOf({u"INSERT INTO DEMO2DB..ADMTB (COMPANY, TB001, TB002, TB003, TB004, TB009, FLAG) VALUES "
                              u"(N'DEMO2', N'SECRET', N'TSTI01', N'<x/>', N'CHT', N'1', 1)"})});
  // Written through the shell's own login, because U01 may not reach this database. The file must
  // exist before the reads below, or they could be refused for a missing file instead of for the
  // company.
  shell_.Counter(u"UDFTransactionSQL", statements, u"DEMO", u"DEMODB");
  ASSERT_TRUE(dir_.Exists("DEMO2DB.db"));
  // Every letter is granted, so a refusal below cannot come from the program's rights. U01 belongs
  // to company DEMO alone.
  ASSERT_EQ(LogInAs(u"U01", u"TSTI01,Y,N,YYYYYYYYYYY"), 0);
  ClientDataSet* main = Main();
  // Both snapshots are taken after DEMO2DB exists and before the first refused read; the last two
  // checks compare against them.
  const std::string other = Contents(dir_.Wide("DEMO2DB.db"));
  const std::set<std::string> files = Files();
  // The same database in two spellings, plain and bracketed in lower case with dbo, since a check
  // on one way of writing the name would miss the other.
  for (const char16_t* where : {u"EXISTS (SELECT 1 FROM DEMO2DB..ADMTB WHERE TB001 = N'SECRET')",
                                u"EXISTS (SELECT 1 FROM [demo2db].dbo.ADMTB)"}) {
    SCOPED_TRACE(U8(where));
    try {
      Open(main, where);
      ADD_FAILURE() << "read another company's database";
    } catch (const plat::DatabaseError& e) {
      EXPECT_NE(U8(e.Message()).find("may not reach the database"), std::string::npos) << U8(e.Message());
    }
  }
  // The login's own database is the user's to read.
  Open(main, u"NOT EXISTS (SELECT 1 FROM DEMODB..ADMTB WHERE TB001 = N'SECRET')");
  EXPECT_EQ(main->RecordCount(), 2);

  // A member whose company has no file yet: the read is refused and makes
  // none.
  db_->Execute(u"INSERT INTO SRV_COMPANY (COMPANY_ID, DB_NAME) VALUES ('C3', 'CO3DB')");
  db_->Execute(u"INSERT INTO SRV_USER_COMPANY VALUES ('U01', 'C3')");
  try {
    Open(main, u"EXISTS (SELECT 1 FROM CO3DB..ADMTB)");
    ADD_FAILURE() << "read a company database that has no file";
  } catch (const plat::DatabaseError& e) {
    EXPECT_NE(U8(e.Message()).find("has no file"), std::string::npos) << U8(e.Message());
  }
  // Opening a database by name could create its file, so the set of files must still be the one
  // from before the reads.
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(Contents(dir_.Wide("DEMO2DB.db")), other);
}

}  // namespace
