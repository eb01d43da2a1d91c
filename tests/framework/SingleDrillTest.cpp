// Drill-through against the application server: the menu built from the
// demo mapping of program TSTM01, the enable rules on the current record,
// the condition texts handed to the shell with the started program, and the
// refusal of mapping rows and designed hints that would put outside text
// into a condition.
#include "framework/single/SingleDrill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseDisplayServerTest.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/platform/data/DataTestSupport.h"

namespace {

using basetest::TfrmBaseTestWindow;
using plat::data::ClientDataSet;
using plat::data::FieldType;

// The window side of the drill-through: the started test window's login
// context, program TSTM01, and a header dataset "cdsMain" of table TSTTA
// holding the first demo order.
class FakeDrillOwner : public TDrillOwner {
 public:
  // The one record stays current for the whole test. Its TA001 and TA002 values fill their fields
  // exactly (4 and 11 characters), so a test that wants to see padding has to store shorter values
  // first.
  FakeDrillOwner(TfrmBaseTestWindow& form) : form_(form) {
    cdsMain = datatest::LocalDataSet(
        &form,
        {datatest::Def(u"TA001", FieldType::ftWideString, 4), datatest::Def(u"TA002", FieldType::ftWideString, 11),
         datatest::Def(u"TA003", FieldType::ftWideString, 8), datatest::Def(u"TA004", FieldType::ftWideString, 10),
         datatest::Def(u"TA007", FieldType::ftWideString, 1)},
        {{u"SO01", u"20240100001", u"20240102", u"C001", u"N"}}, u"cdsMain");
  }

  TBrokers& DrillBrain() override { return *form_.FBrain; }
  WideString DrillProgramID() override { return programID; }
  Variant DrillSystemList() override { return form_.FSysList; }
  // A table other than TSTTA yields null, just as an unknown field does, so callers have to cope
  // with a null field.
  plat::data::Field* FindMainField(WideView table, WideView field) override {
    return table == u"TSTTA" ? cdsMain->FindField(field) : nullptr;
  }
  plat::data::DataSet* FindDrillDataSet(WideView name) override { return name == u"cdsMain" ? cdsMain : nullptr; }
  // Counts the notifications and drops the items; tests read the items from the drill itself.
  void DrillMenuChanged(const std::vector<TDrillItem>&) override { ++menuChanges; }

  // Edit and Post have to surround the assignment, since a dataset refuses field writes while
  // browsing. The record stays current, so the next rule pass or click sees the new value.
  void Set(WideView field, WideView value) {
    cdsMain->Edit();
    cdsMain->FieldByName(field)->SetAsWideString(value);
    cdsMain->Post();
  }

  ClientDataSet* cdsMain = nullptr;
  WideString programID = u"TSTM01";
  int menuChanges = 0;

 private:
  TfrmBaseTestWindow& form_;
};

// Fixture with a started window, the fake owner on top of it and the drill on top of that. No menu
// exists after SetUp: a test that looks at items calls BuildMenuMessage or MenuPopup first, while
// DoCallWork and EasyWork work without one.
class SingleDrillTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    // Has to come before StartWindow, so that rows a derived fixture writes are already in the
    // database when the window starts.
    BeforeStart();
    form = plat::Create<TfrmBaseTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    // On failure the assertion leaves SetUp early with owner and drill still null; TearDown copes
    // with that.
    ASSERT_TRUE(StartWindow(*form, u"DEMO", Systems()));
    owner = std::make_unique<FakeDrillOwner>(*form);
    drill = std::make_unique<TSingleDrill>(*owner);
  }
  void TearDown() override {
    // Reverse order of construction: the drill was built on the owner, and the owner keeps a
    // reference to the form.
    drill.reset();
    owner.reset();
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  virtual void BeforeStart() {}
  // The host's system list; empty for the fixture's default.
  virtual Variant Systems() const { return {}; }

  // The captions of the menu items in order.
  std::vector<std::string> Captions() const {
    // Takes in every item, so a separator would add an entry of its own. UTF-8 strings let a
    // failed comparison print readable text.
    std::vector<std::string> out;
    for (const TDrillItem& item : drill->Items()) out.push_back(plat::U8(item.caption));
    return out;
  }
  formstest::StartedProgram LastStart() const { return formstest::LastStart(*shellTask); }

  TfrmBaseTestWindow* form = nullptr;
  std::unique_ptr<FakeDrillOwner> owner;
  std::unique_ptr<TSingleDrill> drill;
};

TEST_F(SingleDrillTest, MenuListsEachMappingNumberOnceWithItsCaptionOrTheProgramName) {
  drill->BuildMenuMessage();
  EXPECT_TRUE(drill->MenuDone());
  EXPECT_EQ(owner->menuChanges, 1);
  // The second entry numbered 01 adds nothing; blank captions fall back on
  // the program's name.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"訂單單身串查", "訂單查詢示範作業", "客戶訂單建立作業"}));
  // An entry is recorded as program and mapping number joined by ";", while GetProgIDList gives
  // the program whose mapping it came from. Index 9 lies beyond the three items and yields an
  // empty text instead of failing.
  EXPECT_EQ(plat::U8(drill->GetListRec(1)), "TSTQ01;02");
  EXPECT_EQ(plat::U8(drill->GetProgIDList(1)), "TSTM01");
  EXPECT_EQ(drill->GetListRec(9), u"");
}

// In these cases the first entry stays enabled, the second goes off with customer C003, and the
// third is on just where TA007 is "Y". One menu serves all three records, so the third entry goes
// off, on and off again, which shows that a pass both sets and clears the flag.
TEST_F(SingleDrillTest, EnableRulesFollowTheCurrentRecord) {
  drill->BuildMenuMessage();
  struct Case {
    const char16_t* customer;
    const char16_t* confirmed;
    std::vector<bool> enabled;
  };
  const Case cases[] = {
      {u"C001", u"N", {true, true, false}},
      {u"C002", u"Y", {true, true, true}},
      {u"C003", u"N", {true, false, false}},
  };
  for (const Case& c : cases) {
    owner->Set(u"TA004", c.customer);
    owner->Set(u"TA007", c.confirmed);
    drill->DoGetItemMenuList();
    std::vector<bool> enabled;
    for (const TDrillItem& item : drill->Items()) enabled.push_back(item.enabled);
    EXPECT_EQ(enabled, c.enabled) << plat::U8(c.customer) << " " << plat::U8(c.confirmed);
  }
}

TEST_F(SingleDrillTest, PopupWaitsForTheMenuMessageThenAppliesTheRules) {
  // The window's receiver of the message it posted to itself.
  struct Receiver {
    TSingleDrill* drill;
    static plat::winsys::LRESULT Proc(void* context, const plat::winsys::Message& m) {
      if (m.message == WM_BUILDCALLWORKMENU) static_cast<Receiver*>(context)->drill->BuildMenuMessage();
      return 0;
    }
  } receiver{drill.get()};
  const plat::winsys::HWND h = plat::winsys::AllocateHandle();
  plat::winsys::SetReceiver(h, &Receiver::Proc, &receiver);
  // The handle holds a pointer to the local receiver. Declared after it, this guard is destroyed
  // first, so the handle is released while the receiver still exists.
  auto release = plat::ScopeExit([h] { plat::winsys::ReleaseHandle(h); });
  // Posting merely queues the message, so the menu is still unbuilt when MenuPopup is called
  // below.
  plat::winsys::PostMessage(h, WM_BUILDCALLWORKMENU);
  owner->Set(u"TA004", u"C003");

  drill->MenuPopup();
  EXPECT_TRUE(drill->MenuDone());
  ASSERT_EQ(drill->Items().size(), 3u);
  EXPECT_FALSE(drill->Items()[1].enabled);
  // One notification comes from the build, as in the first test; the second shows that the popup
  // reports again once the rules have been applied.
  EXPECT_EQ(owner->menuChanges, 2);
}

TEST_F(SingleDrillTest, ModuleItemsFollowASeparator) {
  // An element holds a program, optionally followed by character 3 and a caption; without one the
  // program's name is shown. The hex escape swallows any hex digits that follow it, so a caption
  // starting with 0-9 or A-F would need a split literal.
  drill->FProIdMappingList = plat::VarArrayOf(
      {plat::VarArrayOf({WideString(u"VORI09")}), plat::VarArrayOf({WideString(u"LEMI05\x3進口報關")})});
  drill->BuildMenuMessage();
  // Three mapped entries, the separator and two module items. The separator takes an index too, so
  // the module items are 4 and 5.
  ASSERT_EQ(drill->Items().size(), 6u);
  EXPECT_EQ(drill->Items()[3].kind, TDrillItemKind::Separator);
  EXPECT_EQ(plat::U8(drill->Items()[4].caption), "銷貨退回單建立作業");
  EXPECT_EQ(plat::U8(drill->Items()[5].caption), "進口報關");
  // No ";" here: a module item has no mapping number, unlike a mapped entry whose number is blank,
  // which keeps the trailing ";".
  EXPECT_EQ(plat::U8(drill->GetListRec(5)), "LEMI05");
  // Module items do not stop at their rules: DoGetItemMenuList stops at the separator.
  owner->Set(u"TA004", u"C003");
  drill->DoGetItemMenuList();
  EXPECT_TRUE(drill->Items()[4].enabled);

  // For a module item the caller supplies the condition through these fields before the click. The
  // click resets FDOCallWorkNum to 0, so they have to be set again for another start.
  drill->FDoProId = u"LEMI05";
  drill->FDOCallWorkNum = 1;
  drill->FCondMappingList = u"TA001='SO01'";
  // False although LEMI05 does start, so the result alone does not tell whether a program was
  // started.
  EXPECT_FALSE(drill->ItemClick(5));
  EXPECT_EQ(LastStart().program, "LEMI05");
  EXPECT_EQ(LastStart().condition, "TA001='SO01'");
  EXPECT_EQ(LastStart().bits, 255);
  EXPECT_EQ(drill->FDOCallWorkNum, 0);
}

// Traces the condition text from record to shell. In the first case "SO1" is padded to 4
// characters and "2024001" to 11, which with the "-" makes a value of 16; trailing blanks are part
// of the comparison and must be kept.
TEST_F(SingleDrillTest, MappedItemsStartTheirProgramWithTheConditionOfTheRecord) {
  drill->BuildMenuMessage();
  struct Case {
    std::size_t item;
    const char16_t* type;
    const char16_t* number;
    std::string program, condition;
  };
  const Case cases[] = {
      // Kind 3: the key parts padded to their lengths and joined by "-".
      {0, u"SO1", u"2024001", "TSTI01", "TSTTB.TB002='SO1 -2024001    '"},
      // An inquiry program: the first value padded to 4, later ones to 11.
      {1, u"SO1", u"2024001", "TSTQ01", "TSTTA.TA001='SO1 ' and TSTTA.TA002='2024001    '"},
      // A part of a value, then the fixed conditions: two alternatives in
      // parentheses, one as a plain equality test.
      {2, u"SO01", u"20240100001", "VORI06",
       "COPTC.TC004='C001' and COPTC.TC003='202401' and (COPTC.TC027='Y' or COPTC.TC027='N') and "
       "COPTC.TC001='2201'"},
  };
  // TA004 keeps its initial C001 throughout, which is where the customer in the third condition
  // comes from. That case also puts the original order key back.
  for (const Case& c : cases) {
    owner->Set(u"TA001", c.type);
    owner->Set(u"TA002", c.number);
    EXPECT_TRUE(drill->ItemClick(c.item));
    EXPECT_EQ(LastStart().program, c.program);
    EXPECT_EQ(LastStart().condition, c.condition);
    EXPECT_EQ(LastStart().bits, 255);
  }
}

TEST_F(SingleDrillTest, QuotesInValuesAreDoubledAndAProgramWithoutMappingStartsWithNoCondition) {
  owner->Set(u"TA004", u"C'01");
  EXPECT_TRUE(drill->DoCallWork(u"VORI06", u"03", u"TSTM01"));
  // The prefix up to "=" has 12 characters, the quoted value with its doubled quote 7, and the
  // blank after it makes 20.
  EXPECT_EQ(LastStart().condition.substr(0, 20), "COPTC.TC004='C''01' ");

  // False again goes with a started program, this time with an empty condition. Refused mappings
  // return false as well but start nothing, so tests tell the two apart by looking at the shell.
  EXPECT_FALSE(drill->DoCallWork(u"VORI09", u"09", u"TSTM01"));
  EXPECT_EQ(LastStart().program, "VORI09");
  EXPECT_EQ(LastStart().condition, "");
}

// The expected text equals that of the unchanged VORI06 entry: a key text that cannot be formed is
// left out without dropping the other conditions. The row is changed after the window has started,
// so the mapping is read at the time of the call.
TEST_F(SingleDrillTest, AKeyTextKindWithoutKeyRowsKeepsTheOtherPieces) {
  db->ExecuteScript(u"UPDATE ADMML SET ML009 = '2' WHERE ML003 = 'VORI06'");
  EXPECT_TRUE(drill->DoCallWork(u"VORI06", u"03", u"TSTM01"));
  EXPECT_EQ(LastStart().condition,
            "COPTC.TC004='C001' and COPTC.TC003='202401' and (COPTC.TC027='Y' or COPTC.TC027='N') and "
            "COPTC.TC001='2201'");
}

TEST_F(SingleDrillTest, MappingRowsThatAreNoPlainNamesStartNothingAndAreLogged) {
  // Number 04 carries the bad text in a column name of ADMMH. Number 05 has a proper ADMMH row, so
  // its refusal has to come from the fixed conditions in ADMML, where "X.Y.Z" has one dot too
  // many.
  db->ExecuteScript(
      u"INSERT INTO ADMMH (MH001, MH002, MH003, MH004, MH005, MH006, MH007, MH008, MH009, MH010) VALUES "
      u"('TSTM01', '04', 'VORI09', 1, 'TSTTA', 'TA001', 'COPTC', 'TC001=TC001 OR 1', 0, 0);"
      u"INSERT INTO ADMML (ML001, ML002, ML003, ML012, ML013) VALUES ('TSTM01', '05', 'LEMI07', "
      u"'X.Y.Z;A', '1;2');"
      u"INSERT INTO ADMMH (MH001, MH002, MH003, MH004, MH005, MH006, MH007, MH008, MH009, MH010) VALUES "
      u"('TSTM01', '05', 'LEMI07', 1, 'TSTTA', 'TA001', 'COPTC', 'TC001', 0, 0);");
  EXPECT_FALSE(drill->DoCallWork(u"VORI09", u"04", u"TSTM01"));
  EXPECT_FALSE(drill->DoCallWork(u"LEMI07", u"05", u"TSTM01"));
  EXPECT_TRUE(shellTask->StartedPrograms().empty());
  const std::string log = AlertLog("TSTM01");
  // The logged name includes the table, "COPTC." plus the column text, while the bad name of the
  // other row is looked for in quotes.
  EXPECT_NE(log.find("COPTC.TC001=TC001 OR 1"), std::string::npos) << log;
  EXPECT_NE(log.find("\"X.Y.Z\""), std::string::npos) << log;
}

TEST_F(SingleDrillTest, DesignedHintStartsItsProgramWithTheQueryItDescribes) {
  owner->Set(u"TA004", u"C'02");
  // A condition line reads target field, operator and source field, separated by "&"; lines with
  // other keys, such as OTHER, are skipped. The target may carry a table prefix or not, and
  // "%like" puts the wildcard in front of the value, giving '%SO01'. Quotes in values are doubled
  // here too.
  EXPECT_TRUE(drill->EasyWork(
      u"NAME=VORI06\r\nCONDICTION1=TC004&=&cdsMain.TA004\r\nOTHER=x\r\nCONDICTION2=COPTC.TC002&>=&cdsMain.TA002\r\n"
      u"CONDICTION3=TC005&%like&cdsMain.TA001"));
  EXPECT_EQ(LastStart().program, "VORI06");
  EXPECT_EQ(LastStart().condition, "TC004='C''02' and COPTC.TC002>='20240100001' and TC005 like '%SO01'");
  // A hint starts its program with 4, where the mapped entries pass 255.
  EXPECT_EQ(LastStart().bits, 4);
}

// The first three hints smuggle text into the target, the operator and the source in turn. The
// last two are well formed but name a dataset and a field that the owner answers with null.
TEST_F(SingleDrillTest, HintsWithOutsideTextOrUnknownFieldsStartNothing) {
  const char16_t* hints[] = {
      u"NAME=VORI06\r\nCONDICTION1=TC004=1 OR 1=1 --&=&cdsMain.TA004",
      u"NAME=VORI06\r\nCONDICTION1=TC004&=0 OR '1'=&cdsMain.TA004",
      u"NAME=VORI06\r\nCONDICTION1=TC004&=&cdsMain.TA004;DROP",
      u"NAME=VORI06\r\nCONDICTION1=TC004&=&cdsBody.TA004",
      u"NAME=VORI06\r\nCONDICTION1=TC004&=&cdsMain.TA999",
  };
  for (const char16_t* hint : hints) EXPECT_FALSE(drill->EasyWork(hint)) << plat::U8(hint);
  EXPECT_TRUE(shellTask->StartedPrograms().empty());
  // One message per refused hint, five in all, so a hint neither fails silently nor reports twice.
  EXPECT_EQ(MessageCodes(), std::vector<WideString>(5, u"E000032"));
  const std::string log = AlertLog("TSTM01");
  EXPECT_NE(log.find("TC004=1 OR 1=1 --"), std::string::npos) << log;
  EXPECT_NE(log.find("=0 OR '1'="), std::string::npos) << log;
  EXPECT_NE(log.find("cdsMain.TA004;DROP"), std::string::npos) << log;
}

TEST_F(SingleDrillTest, CaptionsFollowTheInterfaceLanguage) {
  struct Case {
    const char16_t* language;
    std::vector<std::string> captions;
  };
  // A blank mapping caption falls back on the program's name in the
  // language, a blank name on the Traditional-Chinese one.
  const Case cases[] = {
      {u"CHT", {"訂單單身串查", "訂單查詢示範作業", "客戶訂單建立作業"}},
      {u"CHS", {"测试作业", "订单查询示范作业", "客户订单建立作业"}},
      {u"ENG", {"Order Lines", "Order Inquiry Demo", "Customer Sales Order"}},
      {u"VIET", {"測試作業", "訂單查詢示範作業", "客戶訂單建立作業"}},
      {u"JPN", {"", "", ""}},
  };
  for (const Case& c : cases) {
    // Captions are read while the menu is built, so the language has to be set before the build.
    // Rebuilding replaces the items: the count stays at three, even under JPN where all captions
    // are empty.
    form->FBrain->SetLanguage(c.language);
    drill->BuildMenuMessage();
    EXPECT_EQ(Captions(), c.captions) << plat::U8(c.language);
  }
}

TEST_F(SingleDrillTest, AnEntryWithoutMappingNumberIsNeverDisabled) {
  // The rule compares TA004 with ZZZ while the record holds C001. The blank number also sorts the
  // new entry to the front, moving the others down by one.
  db->ExecuteScript(
      u"INSERT INTO ADMML (ML001, ML002, ML003, ML010, ML011) VALUES ('TSTM01', '', 'LEMI02', 'TSTTA.TA004', 'ZZZ')");
  drill->BuildMenuMessage();
  ASSERT_EQ(drill->Items().size(), 4u);
  EXPECT_EQ(plat::U8(drill->GetListRec(0)), "LEMI02;");
  drill->DoGetItemMenuList();
  EXPECT_TRUE(drill->Items()[0].enabled);
  // TA007 is "N", so the former third entry goes off. This proves that the rules did run and that
  // the first item was passed over on purpose.
  EXPECT_FALSE(drill->Items()[3].enabled);
}

TEST_F(SingleDrillTest, AProgramAlsoOffersTheEntriesOfTheProgramItStandsIn) {
  // The program map names NOPE01, the entry for all companies is blank and
  // the login company's names TSTM01: the last one that is not blank wins.
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO SRV_CHECK VALUES ('QXRMC', '04', 'Q', 'SELECT ''NOPE01'' WHERE ?1 <> ''''', 'ROWS'), "
      u"('QXRMC', '03', 'Q', 'SELECT '''', '''', '''', '''', CASE WHEN ?2 = ''DEMO'' THEN ''TSTM01'' ELSE '''' END', "
      u"'ROWS')");
  struct Case {
    const char16_t* program;
    std::size_t items;
  };
  // A program of its own (seven characters, the fourth "A") stands in for none.
  const Case cases[] = {{u"TSTN01", 3}, {u"TSTN001", 3}, {u"TSTA001", 0}, {u"TSTa001", 0}};
  // The program is asked for again at each build, so changing programID is enough and the same
  // drill can be reused. The lower-case "a" counts like "A".
  for (const Case& c : cases) {
    owner->programID = c.program;
    drill->BuildMenuMessage();
    ASSERT_EQ(drill->Items().size(), c.items) << plat::U8(c.program);
    if (c.items) {
      // The entry remembers TSTM01, under which its mapping rows are stored, and not the program
      // the window runs as. A click needs that to find the rows.
      EXPECT_EQ(plat::U8(drill->GetProgIDList(0)), "TSTM01");
    }
  }
  // The last case left the menu empty, so it has to be built again before an item can be clicked.
  owner->programID = u"TSTN01";
  drill->BuildMenuMessage();
  EXPECT_TRUE(drill->ItemClick(2));
  EXPECT_EQ(LastStart().program, "VORI06");
}

// The garment edition (SYS118 "2" with the system WCA in use) opens the
// program that the entry names for it.
class SingleDrillGarmentTest : public SingleDrillTest {
 protected:
  void BeforeStart() override {
    // Just the TSTQ01 entry gets VORI09 as its garment program, which lets the test compare it
    // with an entry left as it was.
    db->ExecuteScript(
        u"INSERT INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', 'SYS118', '2');"
        u"UPDATE ADMML SET ML004 = 'VORI09' WHERE ML003 = 'TSTQ01'");
  }
  // WCA has to be in the list and marked true; the parameter row alone does not switch the mode
  // on.
  Variant Systems() const override { return displaytest::SystemList({{u"COP", true}, {u"WCA", true}}); }
};

TEST_F(SingleDrillGarmentTest, EntriesOpenTheGarmentProgramAndAnOldMappingIsLoggedOnce) {
  drill->BuildMenuMessage();
  EXPECT_TRUE(drill->FGoFSMode);
  // Item 1 is the TSTQ01 entry and opens VORI09 instead. Item 0 names no garment program and still
  // opens its ordinary one.
  drill->ItemClick(1);
  EXPECT_EQ(LastStart().program, "VORI09");
  drill->ItemClick(0);
  EXPECT_EQ(LastStart().program, "TSTI01");
  // Baseline: nothing is logged with the full query, so the text found further down stems from the
  // replaced one.
  EXPECT_EQ(AlertLog("TSTM01"), "");

  // The replacement returns two columns, program and number, and so lacks the garment program. The
  // menu keeps its three entries all the same.
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO SRV_CHECK VALUES ('ADMML', '01', 'Q', "
      u"'SELECT ML003, ML002 FROM ADMML WHERE ML001 = ?1 ORDER BY ML002, ML003', 'ROWS')");
  // Built twice on purpose, to show that the notice is not repeated on the second build.
  drill->BuildMenuMessage();
  drill->BuildMenuMessage();
  EXPECT_EQ(drill->Items().size(), 3u);
  const std::string log = AlertLog("TSTM01");
  const std::string text = "SingleCF-服飾版串查功能需更新ADMMJ(ADMML-01)!";
  ASSERT_NE(log.find(text), std::string::npos) << log;
  // Searching from one past the first hit finds a second copy if there is one.
  EXPECT_EQ(log.find(text, log.find(text) + 1), std::string::npos) << log;
}

// The flag allows one table prefix: "COPTC.TC001" passes with it and fails without, while "A.B.C"
// fails even with it. Both sides of the dot must be non-empty, a digit may not lead, and letters
// outside ASCII are refused.
TEST(DrillNames, PlainNamesAndOneTablePrefix) {
  struct Case {
    const char16_t* name;
    bool prefix, plain;
  };
  const Case cases[] = {
      {u"TA001", false, true},  {u"_x9", false, true},    {u"COPTC.TC001", true, true}, {u"COPTC.TC001", false, false},
      {u"A.B.C", true, false},  {u"9A", false, false},    {u"", false, false},          {u"TA 001", false, false},
      {u"TA001'", true, false}, {u".TC001", true, false}, {u"COPTC.", true, false},     {u"欄位", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainDrillName(c.name, c.prefix), c.plain) << plat::U8(c.name);
}

}  // namespace
