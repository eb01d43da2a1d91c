// The login context's counter, validator and pick services against the fake
// shell: which operations run, with which values, and what comes back.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/runtime/FakeShell.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::com::DispatchTable;
using runtimetest::LoginContextBed;

namespace {

// Calls the service methods of TBrokers and compares the arguments that the fake shell's dispatch
// tables recorded, position by position, with what each service is meant to receive. Errors take
// two routes: the validator's methods turn them into false or "unKnow", while counter and pick
// errors reach the caller. SetUp starts the bed first, then sets the data user, group and parent
// group that show up in Connect and in the pick requests, and last clears the recorded calls, so
// start-up traffic does not disturb the exact call lists. The references reach into bed, which
// must therefore be declared first.
class BrokersServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.Start();
    brokers.SetDataUser(u"DU");
    brokers.SetDataGroup(u"DG");
    brokers.SetDataParentGroup(u"DP");
    for (const auto& service : {shell.validator, shell.counter, shell.f2Window}) service->ClearCalls();
  }

  int FormHandle() { return bed.form->Handle(); }

  LoginContextBed bed;
  TBrokers& brokers = *bed.brokers;
  runtimetest::FakeShell& shell = bed.shell;
};

// ---- counters ----------------------------------------------------------------

TEST_F(BrokersServicesTest, CounterRoutesTheModulesOwnOperationsToTheModuleCounter) {
  // Stands in for the module's own counter and answers with the operation's name, so each answer
  // tells which counter was used.
  auto modiC = DispatchTable::Create();
  modiC->On(u"GETCOUNTER", [](std::vector<Variant>& args) -> Variant { return u"module:" + args[0].ToString(); });
  // The factory has to be registered and the form's program ID set before StartComponent, which
  // creates the module counter from them.
  plat::winsys::RegisterFactory(u"Test.ModiC", [modiC] { return plat::DispatchPtr(modiC); });
  bed.form->ModiCounterC_PROGID = u"Test.ModiC";
  // The bed was already started in SetUp; this second start picks up the program ID set since
  // then.
  ASSERT_TRUE(brokers.StartComponent());
  // The operations that belong to the module, as a comma-separated list. It is set after the start
  // and still takes effect, so it is read when a counter is called.
  bed.form->FModiCounterFun = u"Tax,QtyAdd";
  bed.form->modiCounterRewrite = [](const WideString&, const Variant& v) { return VarArrayOf({v, u"rewritten"}); };
  // Differs from the module's "QtyAdd" in letter case only, to prove that such a name goes to the
  // shell.
  shell.OnCounter(u"qtyadd", [](Variant& values, const Variant&) { return u"shell:" + values.ToString(); });
  shell.OnCounter(u"Price", [](Variant&, const Variant&) { return Variant(u"shell:Price"); });

  struct Case {
    const char16_t* operation;
    const char16_t* answer;
  } cases[] = {
      {u"QtyAdd", u"module:QtyAdd"}, {u"Tax", u"module:Tax"},
      {u"Add", u"module:Add"},  // "Add," occurs inside "Tax,QtyAdd,"
      {u"qtyadd", u"shell:v"},  // the test is case-sensitive
      {u"Price", u"shell:Price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.operation));
    EXPECT_TRUE(brokers.GetCounter(c.operation, u"v").Identical(c.answer));
  }
  // The rewrite hook runs only for operations routed to the module; "qtyadd" and "Price" are
  // missing here because their values go to the shell as they are.
  const std::vector<WideString> rewritten{u"QtyAdd", u"Tax", u"Add"};
  EXPECT_EQ(bed.form->modiCounterCalls, rewritten);
  // The module counter receives the rewritten values and the login's company.
  const auto calls = modiC->CallsTo(u"GETCOUNTER");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(calls[0].argsIn[1].Identical(VarArrayOf({u"v", u"rewritten"})));
  EXPECT_TRUE(calls[0].argsIn[2].Identical(VarArrayOf({u"C01", u"DB01"})));
  // The factory would otherwise stay registered after the test.
  plat::winsys::UnregisterFactory(u"Test.ModiC");
}

TEST_F(BrokersServicesTest, CounterSendsOperationValuesAndContext) {
  // Writes to its values argument on purpose. The recorded argsIn hold what was sent, so the
  // checks below still compare the original values.
  shell.OnCounter(u"SimpleSql", [](Variant& values, const Variant&) {
    values = u"written back";
    return VarArrayOf({VarArrayOf({1, u"a"})});
  });
  const Variant values = VarArrayOf({u"select A, B from $$CMSMB", u"A,B"});
  const Variant answer = brokers.GetCounter(u"SimpleSql", values);
  EXPECT_TRUE(answer.Identical(VarArrayOf({VarArrayOf({1, u"a"})})));
  const auto calls = shell.counter->CallsTo(u"GETCOUNTER");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].argsIn[0].Identical(u"SimpleSql"));
  // The statement goes out as the caller wrote it, with "$$CMSMB" still in place.
  EXPECT_TRUE(calls[0].argsIn[1].Identical(values));
  EXPECT_TRUE(calls[0].argsIn[2].Identical(VarArrayOf({u"C01", u"DB01"})));
}

// No neutral answer is made up here: a caller must be ready for whatever the counter throws,
// unlike with CheckValue and QueryData.
TEST_F(BrokersServicesTest, CounterErrorsReachTheCaller) {
  shell.OnCounter(u"Tax", [](Variant&, const Variant&) -> Variant { throw std::runtime_error("server down"); });
  EXPECT_THROW(brokers.GetCounter(u"Tax", 1), std::runtime_error);
}

TEST(BrokersServicesMissing, MissingServicesAnswerNeutrally) {
  LoginContextBed bed;
  // Must come before Start. With only the task object in the list, the counter, validator and pick
  // services are never connected.
  bed.brokers->SetComList(TPublicComponents{pcTask});
  bed.Start();
  TBrokers& b = *bed.brokers;
  // Carries a known value so that the check below can tell that the four failing calls did not
  // write to it.
  Variant out = u"untouched";
  EXPECT_TRUE(b.GetCounter(u"Tax", 1).IsEmpty());
  EXPECT_TRUE(b.GetModiCounterC(u"Tax", 1).IsEmpty());
  EXPECT_TRUE(b.GetModiCounterS(u"Tax", 1).IsEmpty());
  EXPECT_FALSE(b.CheckValue(u"CMSMB", u"01", 1, out));
  EXPECT_FALSE(b.CallCheckValue(u"DB2", u"CMSMB", u"01", 1, out));
  EXPECT_FALSE(b.QueryData(u"CMSMB", u"01", 1, out));
  EXPECT_FALSE(b.O_QueryData(u"DB2", u"CMSMB", u"01", 1, out));
  EXPECT_TRUE(out.Identical(u"untouched"));
  EXPECT_EQ(b.GetSeqNo([](plat::WideView) { return WideString(u"x"); }, u"COPTC", u"TC001,TC002", u"20240105"),
            u"unKnow");
  EXPECT_TRUE(
      b.CallF2GetData(u"CMSMB", u"01", u"", u"", false, false, u"", 0, true, true, u"", false, u"Edit").IsEmpty());
  EXPECT_EQ(b.F2openDay(true, u"20240105"), u"");
  EXPECT_EQ(b.F2openPhrase(u"text"), u"");
  // A query without the validator records nothing.
  EXPECT_EQ(b.Admmj2Group(), u"");
  EXPECT_EQ(b.AdmmiGroup(), u"CMSMB - 01");  // the pick is recorded before the service is looked for
}

// ---- validator ---------------------------------------------------------------

TEST_F(BrokersServicesTest, CheckValueConnectsFirstAndWritesTheOutputBack) {
  shell.OnCheck(u"CMSMB", u"01", [](const Variant& input, Variant& out) {
    out = VarArrayOf({input, u"found"});
    return true;
  });
  Variant out;
  EXPECT_TRUE(brokers.CheckValue(u"CMSMB", u"01", u"MB001", out));
  EXPECT_TRUE(out.Identical(VarArrayOf({u"MB001", u"found"})));
  const std::vector<WideString> order{u"Connect", u"CheckValue"};
  EXPECT_EQ(shell.validator->CallNames(), order);
  const auto connect = shell.validator->CallsTo(u"Connect");
  // Connect takes a single array; its fourth element is the advanced data control flag, false here
  // because neither setting is on.
  EXPECT_TRUE(connect[0].argsIn.at(0).Identical(VarArrayOf({u"DU", u"DG", u"DP", false, u"VORI09"})));
  const auto check = shell.validator->CallsTo(u"CheckValue");
  EXPECT_TRUE(check[0].argsIn[2].Identical(u"DB01"));
  EXPECT_TRUE(check[0].argsIn[3].Identical(u"MB001"));
}

// The flag sent to the validator is the logical AND of the login's setting and the form's, as the
// four rows show. ActiveAdvDataControl, in contrast, reports the form's setting alone, so it is
// true in the third row although the flag sent is false.
TEST_F(BrokersServicesTest, AdvancedDataControlFlagNeedsBothSettings) {
  struct Case {
    bool configured;
    bool active;
    bool flag;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.configured << c.active);
    brokers.SetAdvDataControl(c.configured);
    bed.form->activeAdvDataControl = c.active;
    // Makes index 0 below the Connect of this round and not of the first.
    shell.validator->ClearCalls();
    Variant out;
    brokers.CheckValue(u"CMSMB", u"01", 1, out);
    EXPECT_TRUE(shell.validator->CallsTo(u"Connect")[0].argsIn[0][3].Identical(c.flag));
    EXPECT_EQ(brokers.ActiveAdvDataControl(), c.active);
  }
}

// Every failure on the way ends as false: the check or query itself, the connection before it, or
// an answer that cannot be read as a Boolean. A caller cannot tell these from a plain refusal.
TEST_F(BrokersServicesTest, CheckAndQueryErrorsAnswerFalse) {
  shell.OnCheck(u"CMSMB", u"01", [](const Variant&, Variant&) -> bool { throw std::runtime_error("x"); });
  shell.OnQuery(u"CMSMB", u"01", [](const Variant&, Variant&) -> bool { throw std::runtime_error("x"); });
  Variant out;
  EXPECT_FALSE(brokers.CheckValue(u"CMSMB", u"01", 1, out));
  EXPECT_FALSE(brokers.CallCheckValue(u"DB2", u"CMSMB", u"01", 1, out));
  EXPECT_FALSE(brokers.QueryData(u"CMSMB", u"01", 1, out));
  EXPECT_FALSE(brokers.O_QueryData(u"DB2", u"CMSMB", u"01", 1, out));
  shell.validator->On(u"Connect", [](std::vector<Variant>&) -> Variant { throw std::runtime_error("no link"); });
  // The check itself would now succeed, so the false below can only come from the failing Connect.
  shell.AnswerCheck(u"CMSMB", u"01", 1);
  EXPECT_FALSE(brokers.CheckValue(u"CMSMB", u"01", 1, out));
  // The answer is converted to a Boolean; a text that is none is an error too.
  shell.validator->Returns(u"Connect", Variant());
  shell.validator->Returns(u"CheckValue", u"maybe");
  EXPECT_FALSE(brokers.CheckValue(u"CMSMB", u"01", 1, out));
  // A nonzero number converts to true.
  shell.validator->Returns(u"CheckValue", 1);
  EXPECT_TRUE(brokers.CheckValue(u"CMSMB", u"01", 1, out));
}

TEST_F(BrokersServicesTest, CallCheckValueUsesTheGivenDatabaseAndRecordsTheKinds) {
  shell.AnswerCheck(u"CMSMB", u"02", u"ok");
  Variant out;
  // The database named by the caller takes the place of the login's DB01, but the validator is
  // still connected first.
  EXPECT_TRUE(brokers.O_CheckValue(u"OTHERDB", u"CMSMB", u"02", 1, out));
  EXPECT_TRUE(out.Identical(u"ok"));
  EXPECT_EQ(brokers.AdmmjGroup(), u"CMSMB - 02");
  const std::vector<WideString> order{u"Connect", u"CheckValue"};
  EXPECT_EQ(shell.validator->CallNames(), order);
  EXPECT_TRUE(shell.validator->CallsTo(u"CheckValue")[0].argsIn[2].Identical(u"OTHERDB"));
}

// Reads the recorded pair from inside the validator's handler. The value seen there proves that it
// was set before the call, so it is right even while the query is running or if it fails.
TEST_F(BrokersServicesTest, QueryDataRecordsTheKindsBeforeCalling) {
  WideString seen;
  shell.OnQuery(u"COPTC", u"03", [&](const Variant&, Variant& out) {
    seen = brokers.Admmj2Group();
    out = u"rows";
    return true;
  });
  Variant out;
  EXPECT_TRUE(brokers.QueryData(u"COPTC", u"03", VarArrayOf({u"A"}), out));
  EXPECT_EQ(seen, u"COPTC - 03");
  EXPECT_TRUE(out.Identical(u"rows"));
  const std::vector<WideString> order{u"Connect", u"QueryData"};
  EXPECT_EQ(shell.validator->CallNames(), order);
  EXPECT_TRUE(shell.validator->CallsTo(u"QueryData")[0].argsIn[2].Identical(u"DB01"));
}

// The call list holds QueryData alone: unlike QueryData on the login's database, and unlike
// O_CheckValue, this one skips Connect. The pair of kinds is recorded all the same.
TEST_F(BrokersServicesTest, OtherDatabaseQueryDoesNotConnect) {
  shell.AnswerQuery(u"COPTC", u"04", u"rows");
  Variant out;
  EXPECT_TRUE(brokers.O_QueryData(u"DB2", u"COPTC", u"04", 1, out));
  EXPECT_EQ(brokers.Admmj2Group(), u"COPTC - 04");
  const std::vector<WideString> order{u"QueryData"};
  EXPECT_EQ(shell.validator->CallNames(), order);
  EXPECT_TRUE(shell.validator->CallsTo(u"QueryData")[0].argsIn[2].Identical(u"DB2"));
}

// The last key is the one to be numbered, so its place is sent as an empty Variant and its field
// is not read. "TI001,TI002,TI003" gives the values of the first two and an empty third. One key,
// or an empty list, still gives an array of one empty element.
TEST_F(BrokersServicesTest, SeqNoSendsAllKeysButTheLast) {
  struct Case {
    const char16_t* keyFields;
    Variant keys;
  } cases[] = {
      {u"TI001,TI002", VarArrayOf({u"value of TI001", Variant()})},
      {u"TI001,TI002,TI003", VarArrayOf({u"value of TI001", u"value of TI002", Variant()})},
      {u"TI001", VarArrayOf({Variant()})},
      {u"", VarArrayOf({Variant()})},
  };
  // The service returns success and delivers the number through its seventh argument, which
  // GetSeqNo hands back.
  shell.validator->On(u"QueryMaxSeq", [](std::vector<Variant>& args) -> Variant {
    args[6] = u"20240105001";
    return true;
  });
  // Answers with the field's name, so the expected arrays show which field was read for which
  // place.
  const auto table = [](plat::WideView field) { return u"value of " + WideString(field); };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.keyFields));
    shell.validator->ClearCalls();
    EXPECT_EQ(brokers.GetSeqNo(table, u"INVTI", c.keyFields, u"20240105"), u"20240105001");
    const auto calls = shell.validator->CallsTo(u"QueryMaxSeq");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<Variant>& a = calls[0].argsIn;
    // In order: table, key field list, key values, date, program, database and the slot for the
    // number.
    ASSERT_EQ(a.size(), 7u);
    EXPECT_TRUE(a[0].Identical(u"INVTI"));
    EXPECT_TRUE(a[1].Identical(c.keyFields));
    EXPECT_TRUE(a[2].Identical(c.keys));
    EXPECT_TRUE(a[3].Identical(u"20240105"));
    EXPECT_TRUE(a[4].Identical(u"VORI09"));
    EXPECT_TRUE(a[5].Identical(u"DB01"));
    EXPECT_TRUE(a[6].Identical(u""));
  }
}

// Three different failures give the same "unKnow": the validator refuses, the validator throws,
// and reading a key value throws. GetSeqNo itself raises in none of them.
TEST_F(BrokersServicesTest, SeqNoAnswersUnknownOnRefusalOrError) {
  const auto table = [](plat::WideView) { return WideString(u"A"); };
  shell.validator->Returns(u"QueryMaxSeq", false);
  EXPECT_EQ(brokers.GetSeqNo(table, u"INVTI", u"TI001,TI002", u""), u"unKnow");
  shell.validator->On(u"QueryMaxSeq", [](std::vector<Variant>&) -> Variant { throw std::runtime_error("x"); });
  EXPECT_EQ(brokers.GetSeqNo(table, u"INVTI", u"TI001,TI002", u""), u"unKnow");
  // With a validator that would agree, the last failure can only come from reading the key.
  shell.validator->Returns(u"QueryMaxSeq", true);
  const auto failingTable = [](plat::WideView) -> WideString { throw plat::Exception(u"no field"); };
  EXPECT_EQ(brokers.GetSeqNo(failingTable, u"INVTI", u"TI001,TI002", u""), u"unKnow");
}

TEST_F(BrokersServicesTest, SeqNoOnADatasetSendsTheCurrentRecordsLeadingKeys) {
  // The component is released through Free, so the pointer needs its own deleter. It owns the
  // dataset, which is therefore not deleted by hand.
  std::unique_ptr<plat::Component, void (*)(plat::Component*)> root(new plat::Component(nullptr),
                                                                    [](plat::Component* c) { c->Free(); });
  auto* ds = new plat::data::ClientDataSet(root.get());
  ds->FieldDefs().Add(u"TI001", plat::data::ftWideString, 4);
  ds->FieldDefs().Add(u"TI002", plat::data::ftWideString, 11);
  ds->FieldDefs().Add(u"TI003", plat::data::ftInteger, 0);
  ds->CreateDataSet();
  ds->AppendRecord({Variant(u"A01"), Variant(u"20240100001"), Variant(7)});
  ds->AppendRecord({Variant(u"B02"), Variant(u"20240100002"), Variant(8)});
  shell.validator->On(u"QueryMaxSeq", [](std::vector<Variant>& args) -> Variant {
    args[6] = u"0009";
    return true;
  });
  // The dataset overload reads the keys from the record the dataset stands on: on record 2, three
  // keys give B02, 20240100002 and an empty last place. Field names are found in any letter case.
  // A missing field ends in "unKnow" before the validator is asked, which the row marks with an
  // unassigned keys value.
  struct Case {
    const char* name;
    int recordNo;  // 1-based record to stand on
    const char16_t* keyFields;
    const char16_t* answer;
    Variant keys;  // Unassigned: the validator is not asked
  } cases[] = {
      {"first record, two keys", 1, u"TI001,TI002", u"0009", VarArrayOf({u"A01", Variant()})},
      {"second record, three keys", 2, u"TI001,TI002,TI003", u"0009", VarArrayOf({u"B02", u"20240100002", Variant()})},
      {"key names in other letter case", 2, u"ti001,ti002", u"0009", VarArrayOf({u"B02", Variant()})},
      {"one key sends one empty element", 1, u"TI001", u"0009", VarArrayOf({Variant()})},
      {"a key the dataset lacks", 1, u"TX001,TI002", u"unKnow", Variant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.validator->ClearCalls();
    // Moves to the case's record first, since GetSeqNo takes no record number.
    ds->SetRecNo(c.recordNo);
    EXPECT_EQ(brokers.GetSeqNo(*ds, u"INVTI", c.keyFields, u"20240105"), c.answer);
    const auto calls = shell.validator->CallsTo(u"QueryMaxSeq");
    if (c.keys.IsEmpty()) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].argsIn[2].Identical(c.keys));
    // The list is sent in the caller's own spelling, so "ti001,ti002" is not changed to the
    // dataset's field names.
    EXPECT_TRUE(calls[0].argsIn[1].Identical(c.keyFields));
  }
  // A document being inserted is numbered from the keys typed so far, and
  // stays in insert state.
  ds->Append();
  // Typed but not posted; the value exists only in the record being inserted, and the check for
  // C03 shows that it is read from there.
  ds->FieldByName(u"TI001")->SetAsString(u"C03");
  shell.validator->ClearCalls();
  EXPECT_EQ(brokers.GetSeqNo(*ds, u"INVTI", u"TI001,TI002", u"20240105"), u"0009");
  ASSERT_EQ(shell.validator->CallCount(u"QueryMaxSeq"), 1);
  EXPECT_TRUE(shell.validator->CallsTo(u"QueryMaxSeq")[0].argsIn[2].Identical(VarArrayOf({u"C03", Variant()})));
  // Posting or cancelling the record in order to read it would change this state.
  EXPECT_EQ(ds->State(), plat::data::dsInsert);
  EXPECT_EQ(ds->FieldByName(u"TI001")->AsString(), u"C03");
}

// ---- pick windows --------------------------------------------------------------

TEST_F(BrokersServicesTest, PickRequestCarriesTheTwentyTwoValues) {
  shell.f2Window->Returns(u"F2GetData", u"picked");
  // Both settings must be on for index 18 to be true.
  brokers.SetAdvDataControl(true);
  bed.form->activeAdvDataControl = true;
  const Variant answer = brokers.CallF2GetData(u"CMSMB", u"01", u"MB0", u"MB001 like 'A%'", true, false, u"find", 4711,
                                               true, false, u"HXDB16.0.0040", true, u"Edit");
  EXPECT_TRUE(answer.Identical(u"picked"));
  EXPECT_EQ(brokers.AdmmiGroup(), u"CMSMB - 01");
  const auto calls = shell.f2Window->CallsTo(u"F2GetData");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].argsIn.size(), 1u);
  const Variant expected = VarArrayOf({u"CMSMB", u"01", u"MB0", true,      u"MB001 like 'A%'", u"C01", u"DB01", 4711,
                                       1,        false, true,   false,     u"HXDB16.0.0040",   true,   u"U01",  u"DU",
                                       u"DG",    u"DP", true,   u"VORI09", Variant(),          u"U01"});
  // Prints the actual request on failure, since a bare false would not tell which of the values
  // differs.
  EXPECT_TRUE(calls[0].argsIn[0].Identical(expected)) << calls[0].argsIn[0];
}

// Three values are replaced before sending. A version of blanks becomes "HXDB16.0.0000", a zero
// handle becomes the form's own, and in the phase "Insert", spelled exactly so, the user at index
// 14 is left empty. The user at index 21 is sent in every phase.
TEST_F(BrokersServicesTest, PickRequestVersionHandleAndUserRules) {
  struct Case {
    const char* name;
    const char16_t* version;
    int msgHandle;
    const char16_t* phase;
    const char16_t* sentVersion;
    bool ownHandle;
    const char16_t* sentUser;
  } cases[] = {
      {"blank version", u"  ", 12, u"Edit", u"HXDB16.0.0000", false, u"U01"},
      {"no handle", u"V1", 0, u"Browse", u"V1", true, u"U01"},
      {"inserting", u"V1", 12, u"Insert", u"V1", false, u""},
      {"phase compared exactly", u"V1", 12, u"insert", u"V1", false, u"U01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.f2Window->ClearCalls();
    brokers.CallF2GetData(u"K", u"01", u"", u"", false, false, u"", c.msgHandle, true, true, c.version, false, c.phase);
    const Variant request = shell.f2Window->CallsTo(u"F2GetData").at(0).argsIn[0];
    EXPECT_TRUE(request[12].Identical(c.sentVersion));
    EXPECT_TRUE(request[7].Identical(c.ownHandle ? FormHandle() : c.msgHandle));
    EXPECT_TRUE(request[14].Identical(c.sentUser));
    EXPECT_TRUE(request[21].Identical(u"U01"));
  }
}

// The three variants differ in where the database comes from: the first uses the login's, the
// other two the caller's first argument.
TEST_F(BrokersServicesTest, HoldValuePicksCarryItAtIndexTwenty) {
  brokers.CallF2GetData2(u"K", u"01", u"S", u"HOLD", u"", false, false, u"", 1, true, true, u"", false, u"Edit");
  brokers.O_CallF2GetData2(u"DB2", u"K", u"01", u"S", u"HOLD2", u"", false, false, u"", 1, false, false, u"Edit");
  // The hold value is not limited to text: the integer 42 arrives as an integer.
  brokers.F2GetData2(u"DB3", u"K", u"01", u"S", 42, u"", false, false, u"", 1, true, true, u"", false, u"Edit");
  const auto calls = shell.f2Window->CallsTo(u"F2GetData");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(calls[0].argsIn[0][20].Identical(u"HOLD"));
  EXPECT_TRUE(calls[0].argsIn[0][6].Identical(u"DB01"));
  EXPECT_TRUE(calls[1].argsIn[0][20].Identical(u"HOLD2"));
  EXPECT_TRUE(calls[1].argsIn[0][6].Identical(u"DB2"));
  EXPECT_TRUE(calls[2].argsIn[0][20].Identical(42));
  EXPECT_TRUE(calls[2].argsIn[0][6].Identical(u"DB3"));
}

TEST_F(BrokersServicesTest, OtherDatabasePicksGrantBothPowersWithoutUserFields) {
  // Each Boolean passed here is false, so the two true values at index 10 and 11 cannot come from
  // the caller.
  brokers.O_CallF2GetData(u"DB2", u"K", u"01", u"S", u"", false, false, u"", 1, false, false, u"Insert");
  const Variant request = shell.f2Window->CallsTo(u"F2GetData").at(0).argsIn[0];
  EXPECT_TRUE(request[6].Identical(u"DB2"));
  EXPECT_TRUE(request[10].Identical(true));
  EXPECT_TRUE(request[11].Identical(true));
  EXPECT_TRUE(request[13].Identical(false));
  // The login's version tag, and the caller's data phase.
  EXPECT_TRUE(request[12].Identical(brokers.GetDBVersion()));
  EXPECT_TRUE(request[14].Identical(u""));
}

// Pick calls do not swallow errors, so the caller must handle them. An empty answer stands for a
// missing service, not for a failed one.
TEST_F(BrokersServicesTest, PickErrorsReachTheCaller) {
  shell.f2Window->On(u"F2GetData", [](std::vector<Variant>&) -> Variant { throw std::runtime_error("x"); });
  EXPECT_THROW(brokers.CallF2GetData(u"K", u"01", u"", u"", false, false, u"", 0, true, true, u"", false, u""),
               std::runtime_error);
}

// The three values travel as one array in a single argument, with the login's database added at
// the end.
TEST_F(BrokersServicesTest, DatePickerSendsStateDateAndDatabase) {
  shell.inputDate->Returns(u"ShowInputDay", u"20240131");
  EXPECT_EQ(brokers.F2openDay(true, u"20240105"), u"20240131");
  const auto calls = shell.inputDate->CallsTo(u"ShowInputDay");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].argsIn.at(0).Identical(VarArrayOf({true, u"20240105", u"DB01"})));
}

// The picker returns a number and writes the text to its fourth argument. Only -1 counts as
// cancelled among the cases; 0 and 3 both accept the text.
TEST_F(BrokersServicesTest, PhrasePickerAnswersTheChangedTextUnlessCancelled) {
  struct Case {
    int answer;
    const char16_t* expected;
  } cases[] = {{0, u"chosen phrase"}, {3, u"chosen phrase"}, {-1, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    shell.phrase->ClearCalls();
    // Changes the text in the cancelled case too, so the empty answer there must come from the -1
    // and not from an unchanged argument.
    shell.phrase->On(u"GetPhrase2", [&](std::vector<Variant>& args) -> Variant {
      args[3] = u"chosen phrase";
      return c.answer;
    });
    EXPECT_EQ(brokers.F2openPhrase(u"typed"), c.expected);
    const auto calls = shell.phrase->CallsTo(u"GetPhrase2");
    ASSERT_EQ(calls.size(), 1u);
    // The text typed so far goes in through the same argument that brings the chosen phrase back.
    const std::vector<Variant> sent{u"U01", u"C01", FormHandle(), u"typed"};
    ASSERT_EQ(calls[0].argsIn.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(calls[0].argsIn[i].Identical(sent[i])) << i;
  }
}

// The object is created from its factory at the first request, which is why registering it after
// the bed has started is early enough. The second request reuses it: two calls are recorded but
// only one creation.
TEST_F(BrokersServicesTest, AddressPickerIsCreatedOnceAndKept) {
  int created = 0;
  auto address = DispatchTable::Create();
  address->Returns(u"PopupAddress", u"No. 1, Road");
  plat::winsys::RegisterFactory(u"MerrowC.Class1", [&] {
    ++created;
    return plat::DispatchPtr(address);
  });
  EXPECT_TRUE(brokers.F2openAddress(u"Road").Identical(u"No. 1, Road"));
  EXPECT_TRUE(brokers.F2openAddress(u"Street").Identical(u"No. 1, Road"));
  EXPECT_EQ(created, 1);
  const auto calls = address->CallsTo(u"PopupAddress");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].argsIn.at(0).Identical(u"Street"));
  EXPECT_TRUE(calls[1].argsIn.at(1).Identical(FormHandle()));
  // Removed again so that the name is unknown to other tests; the creation failure below depends
  // on that.
  plat::winsys::UnregisterFactory(u"MerrowC.Class1");
}

// No factory is registered for the address picker here. This differs from the date and phrase
// pickers, which answer with an empty text when their service is missing.
TEST_F(BrokersServicesTest, AddressPickerCreationFailureRaises) {
  EXPECT_THROW(brokers.F2openAddress(u"Road"), plat::com::OleSysError);
}

}  // namespace
