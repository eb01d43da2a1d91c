// The stand-in shell's task object, called late-bound as a module calls it.
#include <gtest/gtest.h>

#include "host/ShellTask.h"
#include "platform/com/Dispatch.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::com::OleCall;
using plat::com::OleCallRef;

namespace {

class ShellTaskTest : public ::testing::Test {
 protected:
  // With no data source given, the tests below still get message texts, parameters and programs,
  // so null is a valid argument that leaves the shell with facts of its own.
  host::ShellTask shell{nullptr};
  // Must follow shell, which it is taken from; members initialise in declaration order and are
  // destroyed in reverse.
  Variant task = shell.Object();
  Variant Service(const char16_t* name) { return OleCall(task, name); }
};

TEST_F(ShellTaskTest, EachServiceIsOneObjectHandedOutAgainOnEveryCall) {
  for (const char16_t* name :
       {u"Com_InputDate", u"Com_VarManager", u"Com_Validator", u"Com_F2Window", u"Com_Phrase", u"Com_Counter"}) {
    SCOPED_TRACE(plat::U8(name));
    const Variant first = Service(name);
    ASSERT_TRUE(plat::com::IsAutomationObject(first));
    EXPECT_TRUE(first.Identical(Service(name)));
  }
  EXPECT_FALSE(Service(u"Com_Validator").Identical(Service(u"Com_Counter")));
  // Names compare without regard to case, as modules spell them several ways.
  EXPECT_TRUE(Service(u"COM_VALIDATOR").Identical(Service(u"Com_Validator")));
}

TEST_F(ShellTaskTest, MessageTextsComeFromTheTableAndUnknownCodesGiveEmptyText) {
  EXPECT_EQ(OleCall(task, u"GetMessage", {u"E", u"000038"}).ToString(), u"主系統傳入的系統清單不完整，程式無法啟動！");
  // The kind is part of the key: 000038 has a text under E and none under I.
  EXPECT_EQ(OleCall(task, u"GetMessage", {u"I", u"000038"}).ToString(), u"");
  EXPECT_EQ(OleCall(task, u"GetMessage", {u"E", u"999999"}).ToString(), u"");
}

TEST_F(ShellTaskTest, SystemParametersArePairsAlongTheSecondDimension) {
  std::vector<Variant> args{u"DEMO"};
  const Variant info = OleCallRef(Service(u"Com_VarManager"), u"GetSysInfo", args);
  ASSERT_EQ(plat::VarArrayDimCount(info), 2);
  // Index 0 of the first dimension holds the names and index 1 the values, so a pair is At(0, i)
  // and At(1, i).
  ASSERT_EQ(plat::VarArrayHighBound(info, 1), 1);
  bool found = false;
  for (int i = plat::VarArrayLowBound(info, 2); i <= plat::VarArrayHighBound(info, 2); ++i)
    if (info.At(0, i).ToString() == u"SYS001") {
      EXPECT_EQ(info.At(1, i).ToString(), u"1");
      found = true;
    }
  EXPECT_TRUE(found);
}

// One validator question with the yes or no it must get and, for a yes, one column to compare.
// expected is null where column is -1.
struct QueryCase {
  const char16_t* mainKind;
  const char16_t* subKind;
  Variant input;
  bool answer;
  int column;  // of the first row; -1: nothing to compare
  const char16_t* expected;
};

TEST_F(ShellTaskTest, ValidatorQueriesAnswerProgramInformationAndTheDatabaseVersion) {
  // The rows for one program differ in the column read; the second also spells it vori09, which
  // must find the program just as VORI09 does.
  const std::vector<QueryCase> cases = {
      {u"ADMMB", u"06", VarArrayOf({u"VORI09", u"DEMODB"}), true, 0, u"銷貨退回單建立作業"},
      {u"ADMMB", u"06", VarArrayOf({u"vori09", u"DEMODB"}), true, 5, u"**********"},
      {u"ADMMB", u"06", VarArrayOf({u"VORI09", u"DEMODB"}), true, 10, u"Sales Return"},
      {u"ADMMB", u"06", VarArrayOf({u"VORI09", u"DEMODB"}), true, 14, u"销货退回单建立作业"},
      {u"ADMMB", u"06", VarArrayOf({u"NOPE99", u"DEMODB"}), false, -1, nullptr},
      {u"QXRME", u"01", VarArrayOf({u"HX", u"DEMODB", u"DEMO"}), true, 0, u"HXDB16.0.0040"},
      {u"QXRMC", u"02", VarArrayOf({u"VORI09", u"DEMODB"}), false, -1, nullptr},
  };
  const Variant validator = Service(u"Com_Validator");
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(plat::U8(c.mainKind) + "/" + plat::U8(c.subKind) + " " + std::to_string(c.column));
    // The last slot is the output: args[4] receives the rows, and args[4][0] is the first of them.
    // The vector is built anew for each case, so rows of an earlier one cannot be read by mistake.
    std::vector<Variant> args{c.mainKind, c.subKind, u"DEMODB", c.input, Variant()};
    EXPECT_EQ(OleCallRef(validator, u"QueryData", args).ToBool(), c.answer);
    if (c.column < 0) continue;
    const Variant& row = args[4][0];
    // mainKind is a plain pointer, so one side is made a WideString to compare characters instead
    // of addresses.
    if (c.mainKind == WideString(u"ADMMB")) {
      EXPECT_EQ(plat::VarArrayHighBound(row, 1), 15);
    }
    EXPECT_EQ(row[c.column].ToString(), c.expected);
  }
}

TEST_F(ShellTaskTest, SequenceNumbersCountPerTableKeyValuesAndDate) {
  const Variant validator = Service(u"Com_Validator");
  // Asks for the next number with fresh arguments and reads it from args[6], the output slot. No
  // row is stored between the calls, so the count advances by the asking itself.
  auto next = [&](const char16_t* first, const char16_t* date) {
    std::vector<Variant> args{u"COPTD",  u"TD001,TD002,TD003", VarArrayOf({first, u"0001", Variant()}), date, u"VORI06",
                              u"DEMODB", WideString()};
    EXPECT_TRUE(OleCallRef(validator, u"QueryMaxSeq", args).ToBool());
    return args[6].ToString();
  };
  // The order matters: the first two calls share key and date and count 0001, 0002. Then 2220 and
  // the next day each begin again at 0001.
  EXPECT_EQ(next(u"2210", u"20240105"), u"0001");
  EXPECT_EQ(next(u"2210", u"20240105"), u"0002");
  EXPECT_EQ(next(u"2220", u"20240105"), u"0001");
  EXPECT_EQ(next(u"2210", u"20240106"), u"0001");
}

TEST_F(ShellTaskTest, Big5ToGBConvertsAndWritesTheTextBack) {
  std::vector<Variant> args{u"銷貨單"};
  EXPECT_EQ(OleCallRef(task, u"Big5ToGB", args).ToString(), u"销货单");
  EXPECT_EQ(args[0].ToString(), u"销货单");
}

TEST_F(ShellTaskTest, UserCompanyListHasOneCompanyPerIndexOfTheSecondDimension) {
  const Variant list = OleCall(task, u"UserCompanyList", {u"DS"});
  ASSERT_EQ(plat::VarArrayDimCount(list), 2);
  EXPECT_EQ(list.At(0, 0).ToString(), u"示範公司");  // the name over the database name
  EXPECT_EQ(list.At(1, 0).ToString(), u"DEMODB");
  EXPECT_GE(plat::VarArrayHighBound(list, 2), 1);
}

TEST_F(ShellTaskTest, NeutralAnswersOfAShellWithoutAPerson) {
  EXPECT_TRUE(OleCall(Service(u"Com_F2Window"), u"F2GetData", {VarArrayOf({u"COPMA", u"01"})}).IsEmpty());
  std::vector<Variant> phrase{u"DS", u"DEMO", 0, u"text"};
  EXPECT_LT(OleCallRef(Service(u"Com_Phrase"), u"GetPhrase2", phrase).ToInt(), 0);
  EXPECT_FALSE(OleCall(task, u"StartCusPhrase").ToBool());
  EXPECT_EQ(OleCall(Service(u"Com_InputDate"), u"ShowInputDay", {VarArrayOf({true, u"20240105", u"DB"})}).ToString(),
            u"20240105");
  // Fixes the clock to a leap day until the test ends: with an empty date the window answers
  // today, here 20240229, while the given date came back unchanged above.
  plat::ScopedClock clock(plat::EncodeDate(2024, 2, 29));
  EXPECT_EQ(OleCall(Service(u"Com_InputDate"), u"ShowInputDay", {VarArrayOf({true, u"", u"DB"})}).ToString(),
            u"20240229");
}

TEST_F(ShellTaskTest, CounterAcceptsJobHandOffsAndFindsNoRowsForSql) {
  const Variant counter = Service(u"Com_Counter");
  const Variant context = VarArrayOf({u"DEMO", u"DEMODB"});
  // GETCOUNTER chooses by its first argument: the job hand-off answers 0, while the SQL text
  // answers an empty Variant, not an array without rows.
  std::vector<Variant> job{u"INSERTNRCJOB", VarArrayOf({u"DEMO"}), context};
  EXPECT_EQ(OleCallRef(counter, u"GETCOUNTER", job).ToInt(), 0);
  std::vector<Variant> sql{u"SimpleSql", VarArrayOf({u"select 1", u"A"}), context};
  EXPECT_TRUE(OleCallRef(counter, u"GETCOUNTER", sql).IsEmpty());
}

TEST_F(ShellTaskTest, ProgramStartsAndHelpAreRecordedAndTheStarterDecidesTheAnswer) {
  // args[3] reaches the starter as mode, and args[4] takes what it writes to result.
  std::vector<Variant> args{VarArrayOf({u"DS", u"DEMO", u"VORI06"}), u"cond", VarArrayOf({0, 4, Variant()}), 2,
                            Variant()};
  EXPECT_EQ(OleCallRef(task, u"ExecWork", args).ToInt(), 0);
  shell.SetProgramStarter([](const host::ExecWorkRequest& r, Variant& result) {
    result = u"done";
    // Mode 2 gives 7; a mode lost on the way would give -1.
    return r.mode == 2 ? 7 : -1;
  });
  EXPECT_EQ(OleCallRef(task, u"ExecWork", args).ToInt(), 7);
  EXPECT_EQ(args[4].ToString(), u"done");
  // Two, as the start made before a starter was set is recorded too, though it answered 0.
  ASSERT_EQ(shell.StartedPrograms().size(), 2u);
  EXPECT_EQ(shell.StartedPrograms()[0].callerData[2].ToString(), u"VORI06");
  EXPECT_EQ(shell.StartedPrograms()[0].mode, 2);

  OleCall(task, u"CallHelp", {VarArrayOf({u"VOR", 10})});
  ASSERT_EQ(shell.HelpRequests().size(), 1u);
  EXPECT_EQ(shell.HelpRequests()[0][0].ToString(), u"VOR");
}

// A fast Excel export holds the shell's check-in queue around its work; the
// calls take no arguments and their answers are not read.
TEST_F(ShellTaskTest, CheckInQueueHoldAndReleaseAreAcceptedAndTraced) {
  std::vector<host::ShellRequest> seen;
  shell.SetTrace([&](const host::ShellRequest& r) { seen.push_back(r); });
  EXPECT_NO_THROW(OleCall(task, u"Queuerecheckin"));
  EXPECT_NO_THROW(OleCall(task, u"Queuerecheckout"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].operation, u"Queuerecheckin");
  EXPECT_EQ(seen[1].operation, u"Queuerecheckout");
  EXPECT_TRUE(seen[1].answer.IsEmpty());
}

TEST_F(ShellTaskTest, EveryCallIsTracedWithItsAnswer) {
  std::vector<host::ShellRequest> seen;
  shell.SetTrace([&](const host::ShellRequest& r) { seen.push_back(r); });
  // Comes after SetTrace on purpose: fetching the service is itself a call on the task and is
  // expected as the first entry.
  const Variant validator = Service(u"Com_Validator");
  OleCall(validator, u"Connect", {VarArrayOf({u"DS", u"G", u"", false, u"VORI06"})});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].service, u"Task");
  EXPECT_EQ(seen[0].operation, u"Com_Validator");
  EXPECT_EQ(seen[1].service, u"Validator");
  EXPECT_EQ(seen[1].operation, u"Connect");
  EXPECT_EQ(shell.ValidatorConnection()[4].ToString(), u"VORI06");
}

// Uses no fixture, whose shell would live as long as the test. The object outlives the shell here,
// so a call on it must not reach freed state and gives an empty Variant even for a code that has a
// text.
TEST(ShellTaskLifetime, ATaskObjectKeptAfterTheShellEndsAnswersNothing) {
  Variant kept;
  {
    host::ShellTask shell(nullptr);
    kept = shell.Object();
  }
  EXPECT_TRUE(OleCall(kept, u"GetMessage", {u"E", u"000038"}).IsEmpty());
}

}  // namespace
