// Starting other programs through the shell, direct printing and handing
// jobs to the server's queues.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/runtime/FakeShell.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::DispatchTable;
using runtimetest::LoginContextBed;

namespace {

// xData of n elements "d0" ... with numbers at 1 and 2 (sent as their text).
Variant Data(int n) {
  // Data(15) holds "d0", 11, 22, "d3" up to "d14". The numbers are set only if index 2 exists, so
  // Data(1) is just "d0". They let the job tests see that these two values arrive as the texts
  // "11" and "22".
  Variant data = plat::VarArrayCreate({{0, n - 1}});
  for (int i = 0; i < n; ++i) data[i] = u"d" + plat::IntToStr(i);
  if (n > 2) {
    data[1] = 11;
    data[2] = 22;
  }
  return data;
}

// Each test here begins with a started bed and a fake ExecWork. The fake notes whether the form's
// child flag was set at the moment of the call, which can't be seen afterwards because the flag is
// cleared again.
class BrokersWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.Start();
    brokers.SetWorkType(wt_HALYX_ERP);
    brokers.SetCounterCode(u"CC1");
    brokers.SetUserGroup(u"G01");
    shell.task->On(u"ExecWork", [this](std::vector<Variant>& args) -> Variant {
      childFormDuringCall.push_back(bed.form->FHaveChildForm);
      // The fifth argument is passed by reference, so this value travels back into the caller's
      // result variable, while the 5 below is the return value of CallWork.
      args[4] = u"result";
      return 5;
    });
    // The start has already sent its queries to the validator; clearing them here lets the
    // replacement tests count from zero.
    shell.validator->ClearCalls();
  }
  // Messages still waiting for the form's handle are taken off the queue, so none is left over for
  // a later test.
  void TearDown() override { plat::winsys::TakeMessages(bed.form->Handle()); }

  // The server maps each program ID to the next one of the map.
  void ReplacePrograms(std::map<WideString, WideString> next) {
    // The map is captured by value because the handler is called long after this function has
    // returned. An ID that is not in the map answers false, which ends the chain; only the first
    // column of an answer is the new ID.
    shell.OnCheck(u"QXRMC", u"02", [next](const Variant& input, Variant& out) {
      auto it = next.find(input[0].ToString());
      if (it == next.end()) return false;
      out = VarArrayOf({it->second, u"other column"});
      return true;
    });
  }
  WideString StartedProgram(std::size_t call = 0) {
    // The first argument of ExecWork is the caller information, and its element 2 is the program
    // ID that was finally started, after replacement and library search. The call index counts
    // from zero within the test.
    return shell.task->CallsTo(u"ExecWork").at(call).argsIn.at(0)[2].ToString();
  }
  LoginContextBed bed;
  TBrokers& brokers = *bed.brokers;
  runtimetest::FakeShell& shell = bed.shell;
  std::vector<bool> childFormDuringCall;
  // The driver must be declared before installDriver, which refers to it. Destruction runs in
  // reverse, so the driver is uninstalled while it still exists.
  plat::ui::ScriptedUiDriver driver;
  plat::ui::ScopedUiDriver installDriver{driver};
};

// The fixture would set a task object, so this test builds its own bed without starting it. Both
// ways of starting answer -1 for an Unassigned task object, and the caller's result keeps its
// value.
TEST(BrokersWorkNoTask, StartsAnswerMinusOneWithoutTaskObject) {
  LoginContextBed bed;
  Variant result = u"kept";
  EXPECT_EQ(bed.brokers->CallWork(u"VORI09", Variant(), Variant(), result, true), -1);
  EXPECT_EQ(bed.brokers->CallWork2(u"VORI09", Variant(), Variant(), result, true, true), -1);
  bed.brokers->SetWorkManager(Variant::Null());
  EXPECT_EQ(bed.brokers->CallWork(u"VORI09", Variant(), Variant(), result, false), -1);
  EXPECT_TRUE(result.Identical(u"kept"));
  EXPECT_TRUE(bed.shell.task->Calls().empty());
  // Direct printing is not guarded.
  EXPECT_THROW(bed.brokers->DirectPrt(Variant(), Variant()), plat::com::DispatchError);
  EXPECT_FALSE(bed.form->FHaveChildForm);
}

// CallWork looks for a replacement twice at most: PA gives PB, PB gives PC, and PD is never
// reached. CallWork2 looks once and stops at PB. A first check without an answer ends the search.
TEST_F(BrokersWorkTest, CallWorkFollowsAReplacementOneStepFurther) {
  ReplacePrograms({{u"PA", u"PB"}, {u"PB", u"PC"}, {u"PC", u"PD"}});
  Variant result;
  brokers.CallWork(u"PA", Variant(), Variant(), result, false);
  EXPECT_EQ(StartedProgram(0), u"PC");
  EXPECT_EQ(shell.validator->CallCount(u"CheckValue"), 2);
  brokers.CallWork2(u"PA", Variant(), Variant(), result, true, false);
  EXPECT_EQ(StartedProgram(1), u"PB");
  // No replacement: one check, the ID as given.
  brokers.CallWork(u"PX", Variant(), Variant(), result, false);
  EXPECT_EQ(StartedProgram(2), u"PX");
  // The sum is two checks for the first CallWork, one for CallWork2 and one for PX.
  EXPECT_EQ(shell.validator->CallCount(u"CheckValue"), 4);
  const auto checks = shell.validator->CallsTo(u"CheckValue");
  EXPECT_TRUE(checks[0].argsIn[3].Identical(VarArrayOf({u"PA", u"DB01"})));
  EXPECT_TRUE(checks[1].argsIn[3].Identical(VarArrayOf({u"PB", u"DB01"})));
}

// The check answers true here but brings no row. That counts as no replacement, so the program is
// started under the ID the caller gave.
TEST_F(BrokersWorkTest, ReplacementThatAnswersNothingKeepsTheID) {
  shell.OnCheck(u"QXRMC", u"02", [](const Variant&, Variant& out) {
    out = Variant::Null();
    return true;
  });
  Variant result;
  brokers.CallWork(u"PA", Variant(), Variant(), result, false);
  EXPECT_EQ(StartedProgram(), u"PA");
}

// The condition travels as the second argument, apart from the caller information in the first.
// The caller information holds user, company, program, form handle, work type as a short and
// counter code, in that order.
TEST_F(BrokersWorkTest, CallWorkSendsCallerInformationAndWritesTheResultBack) {
  Variant result = u"stale";
  EXPECT_EQ(brokers.CallWork(u"COPI06", u"TC001='A'", Variant(), result, false), 5);
  EXPECT_TRUE(result.Identical(u"result"));
  const auto calls = shell.task->CallsTo(u"ExecWork");
  ASSERT_EQ(calls.size(), 1u);
  const std::vector<Variant>& a = calls[0].argsIn;
  ASSERT_EQ(a.size(), 5u);
  EXPECT_TRUE(a[0].Identical(
      VarArrayOf({u"U01", u"C01", u"COPI06", bed.form->Handle(), static_cast<short>(wt_HALYX_ERP), u"CC1"})))
      << a[0];
  EXPECT_TRUE(a[1].Identical(u"TC001='A'"));
  EXPECT_TRUE(a[2].Identical(VarArrayOf({0, 4, Variant()})));  // the default action
  EXPECT_TRUE(a[3].Identical(2));
  EXPECT_TRUE(a[4].IsEmpty());  // the result starts Unassigned
  EXPECT_EQ(childFormDuringCall, std::vector<bool>{true});
  EXPECT_FALSE(bed.form->FHaveChildForm);

  // An action given by the caller is passed on untouched. Null is treated like Unassigned and
  // gives the default action.
  const Variant action = VarArrayOf({1, 2, u"x"});
  brokers.CallWork(u"COPI06", Variant(), action, result, false);
  EXPECT_TRUE(shell.task->CallsTo(u"ExecWork")[1].argsIn[2].Identical(action));
  brokers.CallWork(u"COPI06", Variant(), Variant::Null(), result, false);
  EXPECT_TRUE(shell.task->CallsTo(u"ExecWork")[2].argsIn[2].Identical(VarArrayOf({0, 4, Variant()})));
}

// The start mode is 2 with a form and 0 without. Only the start with a form sets the child flag,
// and only while the call runs.
TEST_F(BrokersWorkTest, CallWork2StartModeFollowsShowForm) {
  Variant result;
  brokers.CallWork2(u"COPI06", Variant(), Variant(), result, false, false);
  brokers.CallWork2(u"COPI06", Variant(), Variant(), result, true, false);
  const auto calls = shell.task->CallsTo(u"ExecWork");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].argsIn[3].Identical(0));
  EXPECT_TRUE(calls[1].argsIn[3].Identical(2));
  EXPECT_EQ(childFormDuringCall, (std::vector<bool>{false, true}));
  EXPECT_FALSE(bed.form->FHaveChildForm);
}

// The error reaches the caller, but the child flag must be cleared on the way out; otherwise the
// form would go on believing that a child is open. This holds for CallWork and DirectPrt alike.
TEST_F(BrokersWorkTest, FailingStartClearsTheChildFormFlag) {
  shell.task->On(u"ExecWork", [](std::vector<Variant>&) -> Variant { throw std::runtime_error("no library"); });
  Variant result;
  EXPECT_THROW(brokers.CallWork(u"COPI06", Variant(), Variant(), result, false), std::runtime_error);
  EXPECT_FALSE(bed.form->FHaveChildForm);
  EXPECT_THROW(brokers.DirectPrt(Variant(), Variant()), std::runtime_error);
  EXPECT_FALSE(bed.form->FHaveChildForm);
}

// ---- customised libraries -----------------------------------------------------------

class BrokersGetDllTest : public BrokersWorkTest {
 protected:
  // The folders are named lib1 to libN and end with a backslash, the form in which the configured
  // folders are held as well.
  void Folders(int n) {
    plat::StringList folders;
    for (int i = 1; i <= n; ++i) folders.Add(bed.tmp.Wide("lib" + std::to_string(i)) + u"\\");
    brokers.SetWorkDLLPath(folders);
  }
  void Library(int folder, const std::string& name) {
    // An empty file is enough, because the search only asks whether the name exists and does not
    // load the library.
    bed.tmp.WriteFile("lib" + std::to_string(folder) + "/" + name, "");
  }
};

// For VORI09 the names tried include VORMI09 and VORXI09, each with "C.DLL" added. At first the X
// name in lib2 beats the M name in lib3, because a folder is finished before the next one is
// opened. Once lib2 holds both, the M name wins. The answer leaves out "C.DLL".
TEST_F(BrokersGetDllTest, FoldersAreSearchedBeforePatterns) {
  Folders(3);
  Library(2, "VORXI09C.DLL");
  Library(3, "VORMI09C.DLL");
  EXPECT_EQ(brokers.GetDll(u"VORI09"), u"VORXI09");
  Library(2, "VORMI09C.DLL");
  EXPECT_EQ(brokers.GetDll(u"VORI09"), u"VORMI09");
}

// The first pattern puts "M" after the third character, so VORI0901 gives VORMI0901. The third
// also puts "A" after the fourth, so VORI09 gives VORMIA09, but it is not tried for VORI0901. An
// ID of two characters simply gets the "M" at its end, and an ID without a match comes back
// unchanged.
TEST_F(BrokersGetDllTest, PatternsAndTheirLimits) {
  struct Case {
    const char* name;
    const char16_t* program;
    std::string file;
    const char16_t* expected;
  } cases[] = {
      {"third pattern for short IDs", u"VORI09", "VORMIA09C.DLL", u"VORMIA09"},
      {"third pattern not for long IDs", u"VORI0901", "VORMIA0901C.DLL", u"VORI0901"},
      {"first pattern for long IDs", u"VORI0901", "VORMI0901C.DLL", u"VORMI0901"},
      {"nothing found", u"COPI06", "OTHERC.DLL", u"COPI06"},
      {"short ID", u"AB", "ABMC.DLL", u"ABM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so a library written for an earlier case can't be found.
    coretest::TempDir dir;
    dir.WriteFile(c.file, "");
    brokers.SetWorkDLLPath(plat::StringList{dir.Wide("")});
    EXPECT_EQ(brokers.GetDll(c.program), c.expected);
  }
}

// With the search switched on, VORI09 becomes VORMI09. VORI0901 stays as it is although
// VORMI0901C.DLL exists, because its fifth character is "0"; VORIA901 has an "A" there and becomes
// VORMIA901. CallWork2 follows its own last argument in the same way.
TEST_F(BrokersGetDllTest, CallWorkLooksForCustomisedLibrariesOnlyWhenAsked) {
  Folders(1);
  Library(1, "VORMI09C.DLL");
  Library(1, "VORMI0901C.DLL");
  Library(1, "VORMIA901C.DLL");
  Variant result;
  brokers.CallWork(u"VORI09", Variant(), Variant(), result, false);
  brokers.CallWork(u"VORI09", Variant(), Variant(), result, true);
  brokers.CallWork(u"VORI0901", Variant(), Variant(), result, true);  // 5th character is no "A"
  brokers.CallWork(u"VORIA901", Variant(), Variant(), result, true);
  brokers.CallWork2(u"VORI09", Variant(), Variant(), result, true, true);
  EXPECT_EQ(StartedProgram(0), u"VORI09");
  EXPECT_EQ(StartedProgram(1), u"VORMI09");
  EXPECT_EQ(StartedProgram(2), u"VORI0901");
  EXPECT_EQ(StartedProgram(3), u"VORMIA901");
  EXPECT_EQ(StartedProgram(4), u"VORMI09");
}

// ---- direct printing -----------------------------------------------------------------

TEST_F(BrokersWorkTest, DirectPrintHandsTheConditionToTheShell) {
  // The caller information is handed on as given, and the condition goes into the action, not into
  // the second argument as in CallWork. The mode is 0, yet the child flag is set during the call,
  // unlike CallWork2 with mode 0. The 5 from ExecWork is not passed on: the answer is Unassigned.
  const Variant init = VarArrayOf({u"U01", u"C01", u"COPR06"});
  EXPECT_TRUE(brokers.DirectPrt(init, u"TC001='A'").IsEmpty());
  const auto calls = shell.task->CallsTo(u"ExecWork");
  ASSERT_EQ(calls.size(), 1u);
  const std::vector<Variant>& a = calls[0].argsIn;
  ASSERT_EQ(a.size(), 5u);
  EXPECT_TRUE(a[0].Identical(init));
  EXPECT_TRUE(a[1].IsEmpty());
  EXPECT_TRUE(a[2].Identical(VarArrayOf({6, 0, u"TC001='A'"})));
  EXPECT_TRUE(a[3].Identical(0));
  EXPECT_TRUE(a[4].IsEmpty());
  EXPECT_EQ(childFormDuringCall, std::vector<bool>{true});
  EXPECT_FALSE(bed.form->FHaveChildForm);
}

// ---- job hand-off ------------------------------------------------------------------

TEST_F(BrokersWorkTest, SignOffJobCarriesTheParameterList) {
  // The list has 6 leading values, 11 from data[3] to data[13], the code page and data[14], which
  // makes 19. A sixteenth element adds one more, and a seventeenth is ignored, so the count stays
  // at 20.
  struct Case {
    int elements;
    int params;
  } cases[] = {{15, 19}, {16, 20}, {17, 20}};
  shell.AnswerCounter(u"INSERTOVJOB", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    shell.counter->ClearCalls();
    const Variant data = Data(c.elements);
    EXPECT_TRUE(brokers.FlowControl(1, data));
    const auto calls = shell.counter->CallsTo(u"GETCOUNTER");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].argsIn[0].Identical(u"INSERTOVJOB"));
    const Variant values = calls[0].argsIn[1];
    // The job is wrapped in an array with a single element, so the job itself is at index 0 of the
    // second argument.
    ASSERT_EQ(plat::VarArrayHighBound(values, 1), 0);
    const Variant job = values[0];
    // data[1] and data[2] come before data[0] and are sent as text, although Data holds them as
    // numbers. The order must be kept, because the values have no names and are known only by
    // their position.
    std::vector<Variant> params{u"U01", u"C01", u"VORI09", u"11", u"22", u"d0"};
    for (int i = 3; i <= 13; ++i) params.push_back(data[i]);
    params.push_back(u"950");
    params.push_back(u"d14");
    if (c.elements > 15) params.push_back(u"d15");
    ASSERT_EQ(static_cast<int>(params.size()), c.params);
    // The parameter list is the fifth of eleven job values. User, company, program and code page
    // appear both inside the list and beside it, and data[6] is repeated as the third value.
    const Variant expected = VarArrayOf({u"C01", u"VORI09", u"d6", u"U01", Variant(plat::VarArray::Of(params)), u"N",
                                         u"", Variant::Null(), Variant::Null(), u"", u"950"});
    EXPECT_TRUE(job.Identical(expected)) << job;
  }
}

// This job always takes data[14] to data[22], so 6 + 11 + 1 + 9 gives 27 parameters. It is marked
// "W" where the plain sign-off job has "N".
TEST_F(BrokersWorkTest, WebSignOffJobCarriesTwentyThreeValues) {
  shell.AnswerCounter(u"INSERTOVJOBFORGTP", 0);
  const Variant data = Data(23);
  EXPECT_TRUE(brokers.FlowControl(3, data));
  const auto calls = shell.counter->CallsTo(u"GETCOUNTER");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].argsIn[0].Identical(u"INSERTOVJOBFORGTP"));
  const Variant job = calls[0].argsIn[1][0];
  std::vector<Variant> params{u"U01", u"C01", u"VORI09", u"11", u"22", u"d0"};
  for (int i = 3; i <= 13; ++i) params.push_back(data[i]);
  params.push_back(u"950");
  for (int i = 14; i <= 22; ++i) params.push_back(data[i]);
  EXPECT_EQ(params.size(), 27u);
  EXPECT_TRUE(job[4].Identical(Variant(plat::VarArray::Of(params)))) << job[4];
  EXPECT_TRUE(job[5].Identical(u"W"));
  // With 22 elements index 22 is missing. That raises an error; the tail is not optional here as
  // data[15] is in the plain job.
  EXPECT_THROW(brokers.FlowControl(3, Data(22)), plat::BoundsError);
}

// Only the answer 0 gives true. Types 1 and 3 share their messages, the others have their own. For
// type 4 the codes run the other way round: answer 1 shows E102852 and answer 2 shows E102851.
TEST_F(BrokersWorkTest, JobAnswersShowTheirMessagesAndDecideTheResult) {
  struct Case {
    int type;
    const char16_t* operation;
    int elements;
    int answer;
    bool result;
    const char16_t* message;
  } cases[] = {
      {1, u"INSERTOVJOB", 15, 0, true, u"I100020"},        {1, u"INSERTOVJOB", 15, 1, false, u"E100537"},
      {1, u"INSERTOVJOB", 15, 2, false, u"E100538"},       {3, u"INSERTOVJOBFORGTP", 23, 0, true, u"I100020"},
      {3, u"INSERTOVJOBFORGTP", 23, 1, false, u"E100537"}, {3, u"INSERTOVJOBFORGTP", 23, 2, false, u"E100538"},
      {4, u"INSERTNRCJOB", 1, 0, true, u"I100461"},        {4, u"INSERTNRCJOB", 1, 1, false, u"E102852"},
      {4, u"INSERTNRCJOB", 1, 2, false, u"E102851"},       {5, u"INSERTECPJOB", 1, 0, true, u"I100492"},
      {5, u"INSERTECPJOB", 1, 1, false, u"E103135"},       {5, u"INSERTECPJOB", 1, 2, false, u"E103136"},
      {6, u"INSERTCFMJOB", 1, 0, true, u"I100491"},        {6, u"INSERTCFMJOB", 1, 1, false, u"E103133"},
      {6, u"INSERTCFMJOB", 1, 2, false, u"E103134"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " answered " << c.answer);
    shell.AnswerCounter(c.operation, c.answer);
    // The driver keeps the dialogs of all earlier cases, so the test checks that exactly one was
    // added and then looks at the last.
    const std::size_t before = driver.Dialogs().size();
    EXPECT_EQ(brokers.FlowControl(c.type, Data(c.elements)), c.result);
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    EXPECT_EQ(driver.Dialogs().back().request.code, c.message);
  }
}

TEST_F(BrokersWorkTest, UnexpectedOrMissingCounterAnswerIsAnError) {
  for (int type : {1, 3, 4, 5, 6}) {
    SCOPED_TRACE(type);
    // Type 3 reads up to index 22; with fewer elements it would raise BoundsError before the
    // counter is asked, and the wrong error would be tested.
    const Variant data = Data(type == 3 ? 23 : 15);
    for (const char16_t* op : {u"INSERTOVJOB", u"INSERTOVJOBFORGTP", u"INSERTNRCJOB", u"INSERTECPJOB", u"INSERTCFMJOB"})
      shell.AnswerCounter(op, 3);
    try {
      brokers.FlowControl(type, data);
      ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
      EXPECT_EQ(e.Message(), u"UnDefined Error from Counter");
    }
    // Without an answer nothing was queued: never reported as done.
    for (const char16_t* op : {u"INSERTOVJOB", u"INSERTOVJOBFORGTP", u"INSERTNRCJOB", u"INSERTECPJOB", u"INSERTCFMJOB"})
      shell.AnswerCounter(op, Variant());
    EXPECT_THROW(brokers.FlowControl(type, data), plat::Exception);
  }
  // An unknown or missing answer is reported by the exception alone, so no dialog has been shown
  // for any of the five types.
  EXPECT_TRUE(driver.Dialogs().empty());
}

// The data goes along as one nested value, unchanged, and without the outer array of the sign-off
// jobs. INSERTNRCJOB sends company and user in front of it, the other two send user and user
// group. MALA and THAI send an empty code page, and the job is still queued.
TEST_F(BrokersWorkTest, QueueJobsSendTheirValuesWithTheCodePage) {
  struct Case {
    const char16_t* language;
    const char16_t* codePage;
  } cases[] = {{u"CHT", u"950"},   {u"CHS", u"936"}, {u"ENG", u"437"},
               {u"VIET", u"1258"}, {u"MALA", u""},   {u"THAI", u""}};
  for (const char16_t* op : {u"INSERTNRCJOB", u"INSERTECPJOB", u"INSERTCFMJOB"}) shell.AnswerCounter(op, 0);
  const Variant data = VarArrayOf({u"job", 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.language));
    brokers.SetLanguage(c.language);
    // The indexes 0 to 2 below are valid only if the calls of the previous language are gone.
    shell.counter->ClearCalls();
    brokers.FlowControl(4, data);
    brokers.FlowControl(5, data);
    brokers.FlowControl(6, data);
    const auto calls = shell.counter->CallsTo(u"GETCOUNTER");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].argsIn[0].Identical(u"INSERTNRCJOB"));
    EXPECT_TRUE(calls[0].argsIn[1].Identical(VarArrayOf({u"C01", u"U01", data, c.codePage})));
    EXPECT_TRUE(calls[1].argsIn[0].Identical(u"INSERTECPJOB"));
    EXPECT_TRUE(calls[1].argsIn[1].Identical(VarArrayOf({u"U01", u"G01", data, c.codePage})));
    EXPECT_TRUE(calls[2].argsIn[0].Identical(u"INSERTCFMJOB"));
    EXPECT_TRUE(calls[2].argsIn[1].Identical(VarArrayOf({u"U01", u"G01", data, c.codePage})));
  }
}

TEST_F(BrokersWorkTest, NotificationGoesToTheMessageService) {
  auto service = DispatchTable::Create();
  service->Returns(u"ShowSendPellam", Variant());
  // The factory counts how often it is asked, while each object it hands out is the same table, so
  // the calls of both notifications are collected in one place.
  int created = 0;
  plat::winsys::RegisterFactory(u"Skelda.Class1", [&] {
    ++created;
    return plat::DispatchPtr(service);
  });
  shell.AnswerQuery(u"ADMMB", u"06",
                    VarArrayOf({VarArrayOf({u"Sales order", u"", u"", u"", u"", u"C01", u"", u"", u"", u"", u"", u"",
                                            u"", u"", u"", u""})}));
  // SetUp started the components before this row was set, so a second start is needed to read the
  // caption "Sales order", which is sent along with company and program.
  ASSERT_TRUE(brokers.StartComponent());
  EXPECT_TRUE(brokers.FlowControl(2, VarArrayOf({u"TC001='A'", u"EMAIL", u"COPI06"})));
  // The first element is the condition and gets an argument of its own. Whatever follows is sent
  // together as the last argument, so three elements give two values there and four give three.
  EXPECT_TRUE(brokers.FlowControl(2, VarArrayOf({u"TC001='A'", u"SKYPE", u"COPI06", u"2"})));
  EXPECT_EQ(created, 2);  // one object for each notification
  const auto calls = service->CallsTo(u"ShowSendPellam");
  ASSERT_EQ(calls.size(), 2u);
  const std::vector<Variant> first{u"U01", VarArrayOf({u"C01", u"VORI09", u"Sales order"}), u"TC001='A'", Variant(),
                                   VarArrayOf({u"EMAIL", u"COPI06"})};
  ASSERT_EQ(calls[0].argsIn.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(calls[0].argsIn[i].Identical(first[i])) << i;
  EXPECT_TRUE(calls[1].argsIn[4].Identical(VarArrayOf({u"SKYPE", u"COPI06", u"2"})));
  // The factory holds a reference to the local counter, so it must be removed before this function
  // returns.
  plat::winsys::UnregisterFactory(u"Skelda.Class1");
}

TEST_F(BrokersWorkTest, OtherTypesAndShortDataBehave) {
  // Types without a job of their own answer true and queue nothing, whatever data comes with them.
  EXPECT_TRUE(brokers.FlowControl(0, Variant()));
  EXPECT_TRUE(brokers.FlowControl(7, Data(20)));
  EXPECT_TRUE(shell.counter->Calls().empty());
  // Fifteen elements are the least for a sign-off job. With 14 the read of data[14] fails while
  // the job is still being put together, so the counter is not called and no half-filled job is
  // queued.
  EXPECT_THROW(brokers.FlowControl(1, Data(14)), plat::BoundsError);
  EXPECT_TRUE(shell.counter->Calls().empty());
  // The notification service must exist.
  EXPECT_THROW(brokers.FlowControl(2, VarArrayOf({u"c", u"EMAIL", u"P"})), plat::com::OleSysError);
}

}  // namespace
