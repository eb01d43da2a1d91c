// The login context's state, the start of the shell services, the program
// information and the system parameters.
#include "runtime/Brokers.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/com/Dispatch.h"
#include "platform/core/Locale.h"
#include "platform/object/ClassInfo.h"
#include "platform/os/Environment.h"
#include "platform/os/Registry.h"
#include "platform/winsys/WinSys.h"
#include "tests/runtime/FakeShell.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::DispatchTable;
using runtimetest::LoginContextBed;

namespace {

// One row of program information; column 5 names the company, the other
// columns say which row they came from.
Variant ProgramRow(WideView company, WideView tag) {
  // Fills 16 columns with "tag.index" and then overwrites column 5, so ProgramRow("C01", "own")
  // holds "own.0" to "own.15" with "C01" at 5. A getter that answers "own.1" has therefore read
  // column 1 of that row.
  std::vector<Variant> cols;
  for (int i = 0; i < 16; ++i) cols.emplace_back(WideString(tag) + u"." + plat::IntToStr(i));
  cols[5] = WideString(company);
  return Variant(plat::VarArray::Of(cols));
}

// An empty list gives an array without elements, which the database version test uses as its
// "empty array" answer.
Variant Rows(std::vector<Variant> rows) { return Variant(plat::VarArray::Of(std::move(rows))); }

class BrokersTest : public ::testing::Test {
 protected:
  // The recorded beeps belong to the process and not to the bed, so they are cleared on both sides
  // of a test; the beep counts below rely on starting at zero.
  void SetUp() override { plat::winsys::ClearBeeps(); }
  void TearDown() override { plat::winsys::ClearBeeps(); }

  // The bed has to stay the first member: members are initialised in the order of declaration, and
  // the two references below bind to objects the bed holds.
  LoginContextBed bed;
  TBrokers& brokers = *bed.brokers;
  runtimetest::FakeShell& shell = bed.shell;
};

// A fixture test gets a bed that has not been started, so these values come from construction
// alone, before a task object is set.
TEST_F(BrokersTest, CreationSetsTheDefaults) {
  TPublicComponents expected{pcTask, pcVarManager, pcValid, pcF2Win, pcDay, pcPhrase, pcAddr, pcCounter};
  EXPECT_EQ(brokers.ComList(), expected);
  EXPECT_FALSE(brokers.ComList().Contains(pcLogger));
  EXPECT_TRUE(brokers.TaskRecord());
  EXPECT_EQ(brokers.MaxRecords(), 39);
  EXPECT_EQ(brokers.Owner(), static_cast<plat::Component*>(bed.form));
  EXPECT_NE(bed.form->messageWindow, nullptr);
  // No installation in the test's registry: the copied configuration says so.
  EXPECT_EQ(brokers.FStavoC().ErrorCode, u"E;000015");
  EXPECT_EQ(brokers.WorkDLLPath().Count(), 0u);
  // The computer name is cut to its first 15 characters (Copy counts from 1); a name of 20
  // characters would lose its last five.
  EXPECT_EQ(brokers.LocalComputerName(), plat::Copy(plat::os::ComputerName(), 1, 15));
}

TEST_F(BrokersTest, PublishedPropertiesAreReachableByName) {
  EXPECT_EQ(brokers.ClassName(), u"TBrokers");
  EXPECT_EQ(brokers.GetPropertyByName(u"ProgramID").ToString(), u"VORI09");
  // Property names are matched without regard to case, so "companyid" reaches CompanyID. KeepForm
  // can be read by name but not written: the attempt raises PropertyError.
  brokers.SetPropertyByName(u"companyid", u"C99");
  EXPECT_EQ(brokers.CompanyID(), u"C99");
  EXPECT_FALSE(brokers.GetPropertyByName(u"KeepForm").ToBool());
  EXPECT_THROW(brokers.SetPropertyByName(u"KeepForm", true), plat::PropertyError);
}

// This test does without the fixture because the registry key and the ini file must exist before
// TBrokers is created; construction already reads them.
TEST(BrokersConstruction, WorkLibraryFoldersComeFromTheClientConfiguration) {
  coretest::TempDir tmp;
  plat::os::SetRegistryFile(tmp.Native("registry.json"));
  {
    plat::os::Registry reg;
    ASSERT_TRUE(reg.OpenKey(c_sStavorRegKey, true));
    reg.WriteString(u"ClientPath", tmp.Wide("App"));
  }
  // The ini file lies in the folder that ClientPath names in the registry, so the lookup goes from
  // the registry to the folder to the file.
  tmp.WriteFile("App/StavorC.ini",
                "[Server Information]\nComputerName=127.0.0.1\n[WorkDLLPath]\nA=/opt/one\nB=/opt/two\n");
  auto* form = plat::Create<runtimetest::FakeMainForm>();
  auto* brokers = plat::Create<TBrokers>(form->Contract());
  // The folders keep the order of the ini section, and each gets a backslash at its end even
  // though the paths are written with forward slashes. InstallPath gets one in the same way.
  const std::vector<WideString> expected{u"/opt/one\\", u"/opt/two\\"};
  EXPECT_EQ(brokers->WorkDLLPath().Lines(), expected);
  EXPECT_EQ(brokers->FStavoC().ErrorCode, u"");
  EXPECT_EQ(brokers->FStavoC().InstallPath, tmp.Wide("App") + u"\\");
  form->Free();
  plat::os::SetRegistryFile("");
}

// An Unassigned and a Null work manager both count as no task object. The start then answers false
// without a beep, unlike a fetch that fails, which beeps three times.
TEST_F(BrokersTest, StartComponentWithoutTaskObjectDoesNothing) {
  EXPECT_FALSE(brokers.StartComponent());
  brokers.SetWorkManager(Variant::Null());
  EXPECT_FALSE(brokers.StartComponent());
  EXPECT_EQ(plat::winsys::BeepCount(), 0);
  EXPECT_FALSE(brokers.LoadSystemVar());
  EXPECT_TRUE(shell.task->Calls().empty());
}

// The default list has eight entries but leads to six fetches: pcTask and pcAddr cause no call to
// the task object. The order is fixed by StartComponent, and the failure test below depends on it.
TEST_F(BrokersTest, StartComponentFetchesTheServicesInOrderAndOnlyOnce) {
  brokers.SetWorkManager(shell.Task());
  ASSERT_TRUE(brokers.StartComponent());
  const std::vector<WideString> fetched{u"Com_InputDate", u"Com_VarManager", u"Com_Validator",
                                        u"Com_F2Window",  u"Com_Phrase",     u"Com_Counter"};
  EXPECT_EQ(shell.task->CallNames(), fetched);
  EXPECT_EQ(shell.validator->CallCount(u"QueryData"), 2);  // program information and version

  // Clearing the calls makes the second start visible by itself: an empty list afterwards means
  // the services already held are reused, while the new row shows that the query still runs.
  shell.task->ClearCalls();
  shell.AnswerQuery(u"ADMMB", u"06", Rows({ProgramRow(u"C01", u"own")}));
  ASSERT_TRUE(brokers.StartComponent());
  EXPECT_TRUE(shell.task->Calls().empty());
  EXPECT_EQ(brokers.GetVoucherID(), u"own.1");  // the program information is read again
  EXPECT_EQ(plat::winsys::BeepCount(), 0);
}

// With three entries in the list only two fetches follow, since pcTask is the object that was
// handed in. Without pcVarManager there is nothing to ask, so LoadSystemVar answers false.
TEST_F(BrokersTest, StartComponentFetchesOnlyTheListedServices) {
  TPublicComponents only{pcTask, pcValid, pcCounter};
  brokers.SetComList(only);
  brokers.SetWorkManager(shell.Task());
  ASSERT_TRUE(brokers.StartComponent());
  const std::vector<WideString> fetched{u"Com_Validator", u"Com_Counter"};
  EXPECT_EQ(shell.task->CallNames(), fetched);
  EXPECT_FALSE(brokers.LoadSystemVar());  // no variables service
}

// The exception stays inside StartComponent, which beeps three times, answers false and stops. The
// validator is third in the order, so the date and variables services are already held while the
// window, phrase and counter services are not asked for.
TEST_F(BrokersTest, FailingFetchBeepsThreeTimesAndKeepsWhatWasFetched) {
  shell.task->On(u"Com_Validator", [](std::vector<Variant>&) -> Variant { throw std::runtime_error("down"); });
  shell.SetSysInfo({{u"SYS001", u"1"}});
  brokers.SetWorkManager(shell.Task());
  EXPECT_FALSE(brokers.StartComponent());
  EXPECT_EQ(plat::winsys::Beeps(),
            (std::vector<unsigned>{plat::winsys::MB_OK, plat::winsys::MB_OK, plat::winsys::MB_OK}));
  const std::vector<WideString> fetched{u"Com_InputDate", u"Com_VarManager", u"Com_Validator"};
  EXPECT_EQ(shell.task->CallNames(), fetched);
  // The variables service fetched before the failure stays.
  EXPECT_TRUE(brokers.LoadSystemVar());
  EXPECT_EQ(brokers.GetKeyValue(u"SYS001"), u"1");
}

// These counters come from a factory registered under the ProgID on the form, not from the task
// object. Only the C side has a ProgID at the first start, so the S side answers Unassigned.
TEST_F(BrokersTest, ModuleCountersAreCreatedByProgID) {
  auto modiC = DispatchTable::Create();
  modiC->Returns(u"GETCOUNTER", 7);
  plat::winsys::RegisterFactory(u"Test.ModiCounterC", [modiC] { return plat::DispatchPtr(modiC); });
  bed.form->ModiCounterC_PROGID = u"Test.ModiCounterC";
  bed.Start();
  EXPECT_TRUE(brokers.GetModiCounterC(u"Tax", 1).Identical(7));
  EXPECT_TRUE(brokers.GetModiCounterS(u"Tax", 1).IsEmpty());

  // A ProgID nobody serves fails the start.
  bed.form->ModiCounterS_PROGID = u"Test.NobodyServesThis";
  EXPECT_FALSE(brokers.StartComponent());
  EXPECT_EQ(plat::winsys::BeepCount(), 3);
  // Factories are registered for the whole process, so the entry is removed before the next test.
  plat::winsys::UnregisterFactory(u"Test.ModiCounterC");
}

// The last row with the own company wins wherever it stands. Without one, the first row whose
// company is empty or the wildcard is taken. For C02, wildcard, empty the answer is r1, because
// the later empty company does not replace the wildcard; for C01, wildcard, C01 it is r2.
TEST(BrokersProgramInformation, RowIsChosenByCompany) {
  struct Case {
    const char* name;
    std::vector<const char16_t*> companies;
    const char16_t* chosen;  // the tag of the row taken; nullptr for none
  } cases[] = {
      {"own company between wildcards", {u"**********", u"C01", u"**********"}, u"r1"},
      {"empty company before wildcard", {u"", u"**********"}, u"r0"},
      {"first wildcard", {u"C02", u"**********", u""}, u"r1"},
      {"last own company row", {u"C01", u"**********", u"C01"}, u"r2"},
      {"own company after a wildcard", {u"**********", u"C02", u"C01"}, u"r2"},
      {"no matching row", {u"C02", u"C03"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps the fields of an earlier row from hiding a case in which no
    // row is taken.
    LoginContextBed bed;
    std::vector<Variant> rows;
    for (std::size_t i = 0; i < c.companies.size(); ++i)
      rows.push_back(ProgramRow(c.companies[i], u"r" + plat::IntToStr(static_cast<int>(i))));
    bed.shell.AnswerQuery(u"ADMMB", u"06", Rows(rows));
    bed.Start();
    const TBrokers& brokers = *bed.brokers;
    // Without a chosen row each column is expected to be empty, yet GetTRSInfo still joins its two
    // parts and gives ";". With r1 it gives "r1.2;r1.3".
    auto col = [&](int i) { return c.chosen ? WideString(c.chosen) + u"." + plat::IntToStr(i) : WideString(); };
    EXPECT_EQ(brokers.GetFormCaption(), col(0));
    EXPECT_EQ(brokers.GetVoucherID(), col(1));
    EXPECT_EQ(brokers.GetTRSInfo(), col(2) + u";" + col(3));
    EXPECT_EQ(brokers.OrvantaDB(), col(4));
    EXPECT_EQ(brokers.OrvantaSite(), col(6));
    EXPECT_EQ(brokers.OrvantaIP(), col(8));
    EXPECT_EQ(brokers.GetdbDate(), col(9));
  }
}

// One start sends two queries in a fixed order, first the program information and then the
// database version. The company is part of the input of the second query only; the first gets rows
// for several companies and the choice is made afterwards.
TEST_F(BrokersTest, ProgramInformationIsAskedWithProgramAndDatabase) {
  bed.Start();
  const auto queries = shell.validator->CallsTo(u"QueryData");
  ASSERT_EQ(queries.size(), 2u);
  const auto& info = queries[0].argsIn;
  EXPECT_TRUE(info[0].Identical(u"ADMMB"));
  EXPECT_TRUE(info[1].Identical(u"06"));
  EXPECT_TRUE(info[2].Identical(u"DB01"));
  EXPECT_TRUE(info[3].Identical(VarArrayOf({u"VORI09", u"DB01"})));
  const auto& version = queries[1].argsIn;
  EXPECT_TRUE(version[0].Identical(u"QXRME"));
  EXPECT_TRUE(version[1].Identical(u"01"));
  EXPECT_TRUE(version[3].Identical(VarArrayOf({u"HX", u"DB01", u"C01"})));
  // Every query is preceded by the connection values.
  const std::vector<WideString> order{u"Connect", u"QueryData", u"Connect", u"QueryData"};
  EXPECT_EQ(shell.validator->CallNames(), order);
}

// The language picks the caption column and is compared with regard to case, so "cht" finds none.
// JPN comes right after THAI, so its empty caption also shows that "own.13" is not kept from the
// previous start.
TEST_F(BrokersTest, CaptionFollowsTheLanguage) {
  struct Case {
    const char16_t* language;
    const char16_t* caption;
  } cases[] = {
      {u"CHT", u"own.0"},   {u"CHS", u"own.14"},  {u"ENG", u"own.10"}, {u"VIET", u"own.11"},
      {u"MALA", u"own.12"}, {u"THAI", u"own.13"}, {u"JPN", u""},       {u"cht", u""},
  };
  shell.AnswerQuery(u"ADMMB", u"06", Rows({ProgramRow(u"C01", u"own")}));
  bed.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.language));
    brokers.SetLanguage(c.language);
    ASSERT_TRUE(brokers.StartComponent());
    EXPECT_EQ(brokers.GetFormCaption(), c.caption);
    EXPECT_EQ(brokers.GetVoucherID(), u"own.1");  // the other columns are still taken
  }
}

// Column 15 must be exactly "Y". The same bed is started again for each value, so the "y" that
// follows "Y" also proves that an earlier true is reset.
TEST_F(BrokersTest, KeepFormIsTrueOnlyForY) {
  for (const char16_t* keep : {u"Y", u"y", u"N", u""}) {
    Variant row = ProgramRow(u"C01", u"own");
    row[15] = WideString(keep);
    shell.AnswerQuery(u"ADMMB", u"06", Rows({row}));
    bed.Start();
    EXPECT_EQ(brokers.KeepForm(), WideString(keep) == u"Y") << plat::U8(keep);
  }
}

// The stored version is taken from the first column of the first row, and only if the query
// answers true. The first case leaves "HXDB16.0.0040" behind, so each later case must go back to
// the default. An error in this query does not fail the start.
TEST_F(BrokersTest, DatabaseVersionFallsBackToTheDefault) {
  struct Case {
    const char* name;
    std::function<bool(const Variant&, Variant&)> answer;
    const char16_t* expected;
  } cases[] = {
      {"stored version",
       [](const Variant&, Variant& out) {
         out = Rows({VarArrayOf({u"HXDB16.0.0040"})});
         return true;
       },
       u"HXDB16.0.0040"},
      {"answer False",
       [](const Variant&, Variant& out) {
         out = Rows({VarArrayOf({u"HXDB16.0.0040"})});
         return false;
       },
       c_sDefaultDBVersion},
      {"Unassigned", [](const Variant&, Variant&) { return true; }, c_sDefaultDBVersion},
      {"Null",
       [](const Variant&, Variant& out) {
         out = Variant::Null();
         return true;
       },
       c_sDefaultDBVersion},
      {"empty array",
       [](const Variant&, Variant& out) {
         out = Rows({});
         return true;
       },
       c_sDefaultDBVersion},
      {"raises", [](const Variant&, Variant&) -> bool { throw std::runtime_error("no table"); }, c_sDefaultDBVersion},
  };
  bed.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.OnQuery(u"QXRME", u"01", c.answer);
    ASSERT_TRUE(brokers.StartComponent());
    EXPECT_EQ(brokers.GetDBVersion(), c.expected);
  }
}

// Without the validator neither query can be sent, but the start itself works. The version still
// gets its default, written out here as a literal.
TEST_F(BrokersTest, WithoutValidatorProgramFieldsStayEmptyAndVersionIsDefault) {
  brokers.SetComList(TPublicComponents{pcTask});
  bed.Start();
  EXPECT_EQ(brokers.GetFormCaption(), u"");
  EXPECT_EQ(brokers.GetVoucherID(), u"");
  EXPECT_EQ(brokers.GetDBVersion(), u"HXDB16.0.0000");
}

TEST_F(BrokersTest, SystemParametersLoadWithCaseInsensitiveKeysAndDropEmptyValues) {
  // Three of the five pairs are kept: SYS050 has no value and the pair with "lost" has no key. The
  // lower case sys001 is later found as SYS001.
  shell.SetSysInfo({{u"SYS024", u"Y"}, {u"QXR002", u"2"}, {u"SYS050", u""}, {u"", u"lost"}, {u"sys001", u"1"}});
  bed.Start();
  ASSERT_TRUE(brokers.LoadSystemVar());
  const auto calls = shell.varManager->CallsTo(u"GetSysInfo");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].argsIn.at(0).Identical(u"C01"));

  EXPECT_EQ(brokers.GetKeyValue(u"sys024"), u"Y");
  EXPECT_EQ(brokers.GetKeyValue(u"SYS024"), u"Y");
  EXPECT_EQ(brokers.GetKeyValue(u"QXR002"), u"2");
  EXPECT_EQ(brokers.GetKeyValue(u"SYS001"), u"1");
  EXPECT_EQ(brokers.GetKeyValue(u"SYS050"), u"");
  EXPECT_EQ(brokers.GetKeyValue(u""), u"");
  EXPECT_EQ(brokers.GetKeyValue(u"NOPE"), u"");
  EXPECT_EQ(brokers.Count(), 3);

  brokers.Clear();
  EXPECT_EQ(brokers.Count(), 0);
  EXPECT_EQ(brokers.GetKeyValue(u"SYS024"), u"");
}

// The second load changes SYS024, removes SYS025 and adds SYS026, which leaves two entries. SYS026
// is read before it exists, so a remembered "not found" would show up too.
TEST_F(BrokersTest, SystemParametersReplaceEarlierValues) {
  shell.SetSysInfo({{u"SYS024", u"Y"}, {u"SYS025", u"1"}});
  bed.Start();
  ASSERT_TRUE(brokers.LoadSystemVar());
  // Read once before the reload: no earlier answer may outlive it.
  EXPECT_EQ(brokers.GetKeyValue(u"SYS024"), u"Y");
  EXPECT_EQ(brokers.GetKeyValue(u"sys025"), u"1");
  EXPECT_EQ(brokers.GetKeyValue(u"SYS026"), u"");
  shell.SetSysInfo({{u"sys024", u"N"}, {u"SYS025", u""}, {u"SYS026", u"3"}});
  ASSERT_TRUE(brokers.LoadSystemVar());
  EXPECT_EQ(brokers.GetKeyValue(u"SYS024"), u"N");
  EXPECT_EQ(brokers.GetKeyValue(u"SYS025"), u"");  // an empty value removes it
  EXPECT_EQ(brokers.GetKeyValue(u"Sys026"), u"3");
  EXPECT_EQ(brokers.Count(), 2);
}

// The variables service is present here but no system information was set, so its answer is
// Unassigned. LoadSystemVar reports that as false instead of as an empty success.
TEST_F(BrokersTest, UnassignedSystemInformationLoadsNothing) {
  bed.Start();
  EXPECT_FALSE(brokers.LoadSystemVar());
  EXPECT_EQ(brokers.Count(), 0);
}

// A missing task object and an error raised by it look the same to the caller: both give false,
// and no exception gets out.
TEST_F(BrokersTest, StartCusPhraseAsksTheTaskAndAnswersFalseOnErrors) {
  EXPECT_FALSE(brokers.GetStartCusPhrase());  // no task object
  brokers.SetWorkManager(shell.Task());
  shell.task->Returns(u"StartCusPhrase", true);
  EXPECT_TRUE(brokers.GetStartCusPhrase());
  shell.task->On(u"StartCusPhrase", [](std::vector<Variant>&) -> Variant { throw std::runtime_error("x"); });
  EXPECT_FALSE(brokers.GetStartCusPhrase());
}

// Without a task object Big5ToGB gives an empty string, not the text it was given. GBToBig5 hands
// its text back without asking the task, so the count stays at one.
TEST_F(BrokersTest, Big5ToGBGoesToTheTaskAndGBToBig5LeavesTheText) {
  EXPECT_EQ(brokers.Big5ToGB(u"abc"), u"");  // no task object
  brokers.SetWorkManager(shell.Task());
  shell.task->On(u"Big5ToGB", [](std::vector<Variant>& args) -> Variant { return args[0].ToString() + u"#gb"; });
  EXPECT_EQ(brokers.Big5ToGB(u"abc"), u"abc#gb");
  EXPECT_EQ(brokers.GBToBig5(u"xyz"), u"xyz");
  EXPECT_EQ(shell.task->CallCount(u"Big5ToGB"), 1);
}

TEST_F(BrokersTest, LocaleInformationIsTheFourSeparators) {
  // The four separators all differ, so a swap of two of them in the answer would be noticed. The
  // expected order is date, time, decimal, thousand.
  plat::LocaleSettings s;
  s.dateSeparator = u'-';
  s.timeSeparator = u'.';
  s.decimalSeparator = u',';
  s.thousandSeparator = u' ';
  plat::ScopedLocale locale(s);
  EXPECT_TRUE(brokers.GetLocaleEvnInfo().Identical(VarArrayOf({u"-", u".", u",", u" "})));
}

}  // namespace
