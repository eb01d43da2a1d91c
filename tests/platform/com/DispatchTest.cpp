/*
 * Exercises a name-to-handler table that stands behind a Variant as an automation object. A test
 * registers handlers, fixed answers or properties on a shared table, wraps it in a Variant and
 * goes through OleCall, OleCallRef, OleGet or OleSet, or invokes the table directly from inside a
 * handler. It then checks the answer together with the table's own record of calls, whose entries
 * stand in the order the calls began. The later tests cover handlers that clear the record,
 * replace themselves or drop the last outside reference while they run, and the mode that keeps
 * counts without entries.
 */
#include "platform/com/DispatchTable.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::com;

namespace {

// Asserts that fn raises DispatchError with exactly this text.
template <typename Fn>
void ExpectDispatchError(Fn fn, const WideString& text) {
  try {
    fn();
    // ADD_FAILURE does not return or throw a DispatchError, so a silent fn is reported here and
    // the test goes on. An exception of another type passes the catch and fails the test in
    // GoogleTest.
    ADD_FAILURE() << "no DispatchError for: " << U8(text);
  } catch (const DispatchError& e) {
    EXPECT_EQ(U8(e.Message()), U8(text));
    EXPECT_STREQ(e.ClassName(), "EOleError");
  }
}

}  // namespace

TEST(DispatchTable, ByReferenceArgumentsAreWrittenBackOnlyThroughOleCallRef) {
  auto t = DispatchTable::Create();
  t->On(u"QueryMaxSeq", [](std::vector<Variant>& args) {
    args[1] = Variant(args[0].ToInt() + 1);
    args[2] = Variant(u"filled");
    return Variant(true);
  });
  const Variant obj{DispatchPtr(t)};

  std::vector<Variant> byRef{Variant(41), Variant(), Variant(u"old")};
  EXPECT_TRUE(OleCallRef(obj, u"QueryMaxSeq", byRef).ToBool());
  EXPECT_EQ(byRef[1], Variant(42));
  EXPECT_EQ(byRef[2].ToString(), u"filled");

  std::vector<Variant> byValue{Variant(41), Variant(), Variant(u"old")};
  EXPECT_TRUE(OleCall(obj, u"QueryMaxSeq", byValue).ToBool());
  // The handler filled its arguments here as well, but OleCall leaves the caller's vector as it
  // was: still Unassigned and "old", where OleCallRef brought back 42 and "filled".
  EXPECT_TRUE(byValue[1].IsEmpty());
  EXPECT_EQ(byValue[2].ToString(), u"old");
}

TEST(DispatchTable, NamesCompareWithoutRegardToCase) {
  auto t = DispatchTable::Create();
  t->Returns(u"SimpleSql", Variant(1)).Returns(u"Whatis", Variant(2)).Property(u"Caption", Variant(u"x"));
  const Variant obj{DispatchPtr(t)};
  struct Case {
    const char16_t* name;
    int answer;
  };
  const std::vector<Case> cases = {
      {u"SimpleSql", 1}, {u"SimpleSQL", 1}, {u"SIMPLESQL", 1}, {u"Whatis", 2}, {u"WhatIs", 2}, {u"whatis", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(OleCall(obj, c.name).ToInt(), c.answer) << U8(c.name);

  OleSet(obj, u"CAPTION", Variant(u"set"));
  EXPECT_EQ(OleGet(obj, u"caption").ToString(), u"set");
  // Records keep the caller's spelling; counting ignores case.
  EXPECT_EQ(t->CallCount(u"simplesql"), 3);
  // CallsTo matches without case and keeps call order, so index 1 is the second of the three
  // Whatis spellings in the loop above.
  EXPECT_EQ(t->CallsTo(u"WHATIS")[1].name, u"WhatIs");
}

TEST(DispatchTable, UnknownNameRaisesForEveryKindOfCallAndIsRecorded) {
  auto t = DispatchTable::Create();
  // OnGet gives ReadOnly a getter and no setter, which is why the OleSet below raises the same
  // error as an unknown name.
  t->Returns(u"Known", Variant(1)).OnGet(u"ReadOnly", [] { return Variant(5); });
  const Variant obj{DispatchPtr(t)};

  ExpectDispatchError([&] { OleCall(obj, u"Missing"); }, u"Method 'Missing' not supported by automation object");
  ExpectDispatchError([&] { OleGet(obj, u"NoProp"); }, u"Method 'NoProp' not supported by automation object");
  ExpectDispatchError([&] { OleSet(obj, u"ReadOnly", Variant(1)); },
                      u"Method 'ReadOnly' not supported by automation object");
  // A getter answers a call without arguments, but not one with arguments.
  EXPECT_EQ(OleCall(obj, u"ReadOnly").ToInt(), 5);
  ExpectDispatchError([&] { OleCall(obj, u"ReadOnly", {Variant(1)}); },
                      u"Method 'ReadOnly' not supported by automation object");

  // The four refused calls are recorded beside the one that succeeded, at index 3, so an index
  // here is the position of the call in the test.
  ASSERT_EQ(t->Calls().size(), 5u);
  EXPECT_TRUE(t->Calls()[0].raised);
  EXPECT_EQ(t->Calls()[1].kind, CallKind::Get);
  EXPECT_EQ(t->Calls()[2].kind, CallKind::Set);
  EXPECT_FALSE(t->Calls()[3].raised);
}

TEST(DispatchTable, RecordsArgumentsBeforeAndAfterAndTheAnswer) {
  auto t = DispatchTable::Create();
  t->On(u"GETCOUNTER", [](std::vector<Variant>& args) {
    args[1] = VarArrayOf({Variant(u"row")});
    return Variant(u"answer");
  });
  std::vector<Variant> args{Variant(u"SimpleSql"), VarArrayOf({Variant(u"select 1"), Variant(u"A")}),
                            VarArrayOf({Variant(u"C01"), Variant(u"DB")})};
  OleCallRef(Variant(DispatchPtr(t)), u"GETCOUNTER", args);

  ASSERT_EQ(t->Calls().size(), 1u);
  const DispatchCall& c = t->Calls()[0];
  EXPECT_EQ(c.kind, CallKind::Invoke);
  EXPECT_EQ(c.name, u"GETCOUNTER");
  ASSERT_EQ(c.argsIn.size(), 3u);
  // argsIn must be a copy taken before the handler runs: the handler replaces args[1], yet the
  // select text is still found here while argsOut shows "row".
  EXPECT_EQ(c.argsIn[1][0].ToString(), u"select 1");
  EXPECT_EQ(c.argsIn[1][1].ToString(), u"A");
  EXPECT_EQ(c.argsOut[1][0].ToString(), u"row");
  EXPECT_EQ(c.argsOut[2][1].ToString(), u"DB");
  EXPECT_EQ(c.result.ToString(), u"answer");
  EXPECT_FALSE(c.raised);
}

TEST(DispatchTable, NestedCallsAreRecordedInTheOrderTheyStart) {
  auto t = DispatchTable::Create();
  // The handler captures a plain pointer because a shared one, stored inside the table it points
  // to, would keep the table alive forever.
  DispatchTable* self = t.get();
  t->On(u"Outer", [self](std::vector<Variant>& args) {
    // The same vector goes through all the nested calls and Inner adds one each time, so the first
    // call receives 1 and the twentieth receives 20 and leaves 21. With Outer at index 0, that
    // twentieth call is index 20.
    std::vector<Variant> inner{Variant(1)};
    // Enough nested calls to move the record's storage while Outer runs.
    for (int i = 0; i < 20; ++i) self->Invoke(u"Inner", inner);
    args[0] = Variant(u"done");
    return Variant(7);
  });
  t->On(u"Inner", [](std::vector<Variant>& args) {
    args[0] = Variant(args[0].ToInt() + 1);
    return Variant();
  });
  std::vector<Variant> args{Variant(u"start")};
  OleCallRef(Variant(DispatchPtr(t)), u"Outer", args);

  ASSERT_EQ(t->Calls().size(), 21u);
  EXPECT_EQ(t->Calls()[0].name, u"Outer");
  // Outer's entry is completed after twenty others were appended, so a reference to it held across
  // the handler could dangle once the storage moved.
  EXPECT_EQ(t->Calls()[0].argsOut[0].ToString(), u"done");
  EXPECT_EQ(t->Calls()[0].result, Variant(7));
  EXPECT_EQ(t->Calls()[20].argsIn[0], Variant(20));
  EXPECT_EQ(t->Calls()[20].argsOut[0], Variant(21));
}

TEST(DispatchTable, HandlerErrorReachesTheCallerAndIsRecordedWithTheArgumentsSoFar) {
  auto t = DispatchTable::Create();
  // The return type is spelled out because the body only throws; it would otherwise be deduced as
  // void.
  t->On(u"CheckValue", [](std::vector<Variant>& args) -> Variant {
    args[0] = Variant(u"partly");
    throw DatabaseError(u"server down");
  });
  std::vector<Variant> args{Variant(u"in")};
  EXPECT_THROW(OleCallRef(Variant(DispatchPtr(t)), u"CheckValue", args), DatabaseError);
  ASSERT_EQ(t->Calls().size(), 1u);
  EXPECT_TRUE(t->Calls()[0].raised);
  EXPECT_EQ(t->Calls()[0].argsIn[0].ToString(), u"in");
  EXPECT_EQ(t->Calls()[0].argsOut[0].ToString(), u"partly");
}

TEST(DispatchTable, ClearingTheRecordInsideAHandlerKeepsLaterRecordsIntact) {
  auto t = DispatchTable::Create();
  DispatchTable* self = t.get();
  t->On(u"Reset", [self](std::vector<Variant>&) {
    // Reset's own entry, index 0, disappears here and After then takes that index. When Reset
    // returns, its result must not be written over After's entry, which the checks below would
    // show as "reset" instead of "after".
    self->ClearCalls();
    std::vector<Variant> none;
    self->Invoke(u"After", none);
    return Variant(u"reset");
  });
  t->Returns(u"After", Variant(u"after"));
  OleCall(Variant(DispatchPtr(t)), u"Reset");
  ASSERT_EQ(t->Calls().size(), 1u);
  EXPECT_EQ(t->Calls()[0].name, u"After");
  EXPECT_EQ(t->Calls()[0].result.ToString(), u"after");
}

TEST(DispatchTable, PropertiesAndMethodsAnswerEitherKindOfRead) {
  auto t = DispatchTable::Create();
  t->Property(u"Active", Variant(false));
  int made = 0;
  t->On(u"Com_Counter", [&made](std::vector<Variant>&) { return Variant(++made); });
  const Variant obj{DispatchPtr(t)};

  EXPECT_FALSE(OleGet(obj, u"Active").ToBool());
  OleSet(obj, u"Active", Variant(true));
  EXPECT_TRUE(OleGet(obj, u"Active").ToBool());
  EXPECT_TRUE(OleCall(obj, u"Active").ToBool());
  // A service fetched as a property runs the method.
  EXPECT_EQ(OleGet(obj, u"Com_Counter").ToInt(), 1);
  EXPECT_EQ(OleCall(obj, u"Com_Counter").ToInt(), 2);

  // The four Active entries are the get, the set, the second get and the call, so index 1 below is
  // the set, with the assigned value as its argument.
  const std::vector<WideString> names = t->CallNames();
  EXPECT_EQ(names,
            (std::vector<WideString>{u"Active", u"Active", u"Active", u"Active", u"Com_Counter", u"Com_Counter"}));
  EXPECT_EQ(t->Calls()[1].kind, CallKind::Set);
  EXPECT_EQ(t->Calls()[1].argsIn[0], Variant(true));
}

TEST(DispatchTable, AHandlerThatReplacesItsOwnNameRunsToItsEnd) {
  for (CallRecord record : {CallRecord::Full, CallRecord::Counts}) {
    auto t = DispatchTable::Create();
    t->SetCallRecord(record);
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    DispatchTable* self = t.get();
    t->On(u"Once", [self, token, &watch](std::vector<Variant>&) {
      self->Returns(u"ONCE", Variant(u"again"));
      // The replaced handler, and what it holds, lives until it returns.
      return Variant(watch.expired() ? -1 : *token);
    });
    // From here the handler's captured copy is the sole owner of the token, so watch expires
    // exactly when the handler is destroyed: not before it returns 7, but by the time OleCall is
    // back.
    token.reset();
    const Variant obj{DispatchPtr(t)};
    EXPECT_EQ(OleCall(obj, u"once").ToInt(), 7);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(OleCall(obj, u"Once").ToString(), u"again");
    EXPECT_EQ(t->CallCount(u"ONCE"), 2);
  }
}

TEST(DispatchTable, ACountingRecordCountsEveryCallAndKeepsNoneOfThem) {
  auto t = DispatchTable::Create();
  t->SetCallRecord(CallRecord::Counts);
  t->On(u"Check", [](std::vector<Variant>& args) {
    args[0] = Variant(u"out");
    return Variant(true);
  });
  t->Property(u"Caption", Variant(u"x"));
  const Variant obj{DispatchPtr(t)};

  // Odd and even rounds use different spellings, and both must add to one counter: 500 and 500
  // give 1000.
  for (int i = 0; i < 1000; ++i) {
    std::vector<Variant> args{Variant(u"in")};
    EXPECT_TRUE(OleCallRef(obj, i % 2 ? u"CHECK" : u"check", args).ToBool());
    EXPECT_EQ(args[0].ToString(), u"out");
  }
  OleSet(obj, u"caption", Variant(u"set"));
  EXPECT_EQ(OleGet(obj, u"CAPTION").ToString(), u"set");
  ExpectDispatchError([&] { OleCall(obj, u"Missing"); }, u"Method 'Missing' not supported by automation object");
  ExpectDispatchError([&] { OleGet(obj, u"MISSING"); }, u"Method 'MISSING' not supported by automation object");

  EXPECT_TRUE(t->Calls().empty());
  EXPECT_TRUE(t->CallsTo(u"Check").empty());
  EXPECT_TRUE(t->CallNames().empty());
  EXPECT_EQ(t->CallCount(u"Check"), 1000);
  // A set and a get both count, and so do the two refused calls to the unknown name checked next.
  EXPECT_EQ(t->CallCount(u"caption"), 2);
  EXPECT_EQ(t->CallCount(u"missing"), 2);
  EXPECT_EQ(t->CallCount(u"Never"), 0);

  t->ClearCalls();
  EXPECT_EQ(t->CallCount(u"Check"), 0);
  EXPECT_EQ(t->CallCount(u"Missing"), 0);
  OleCall(obj, u"Check", {Variant()});
  EXPECT_EQ(t->CallCount(u"check"), 1);

  // Back to the full record: it starts empty and keeps the calls again.
  t->SetCallRecord(CallRecord::Full);
  // Changing the mode drops the count of 1 made just before, so counts and kept entries start
  // together from nothing.
  EXPECT_EQ(t->CallCount(u"Check"), 0);
  OleCall(obj, u"Check", {Variant(u"again")});
  ASSERT_EQ(t->Calls().size(), 1u);
  EXPECT_EQ(t->Calls()[0].argsIn[0].ToString(), u"again");
  EXPECT_EQ(t->CallCount(u"CHECK"), 1);
}

TEST(OleCall, ValueWithoutAutomationObjectRaisesNamingTheOperation) {
  // Covers the empty and null variants, plain values, an array, and a dispatch variant whose
  // pointer is null, which must be refused like the others rather than dereferenced.
  const std::vector<Variant> cases = {Variant(),        Variant::Null(),        Variant(5),
                                      Variant(u"text"), Variant(DispatchPtr()), VarArrayOf({Variant(1)})};
  for (const Variant& v : cases) {
    EXPECT_FALSE(IsAutomationObject(v)) << v;
    try {
      OleCall(v, u"GetMessage", {Variant(u"E"), Variant(u"000001")});
      ADD_FAILURE() << "no error for " << v;
    } catch (const DispatchError& e) {
      EXPECT_NE(e.Message().find(u"'GetMessage'"), WideString::npos) << e.what();
      EXPECT_STREQ(e.ClassName(), "EOleError");
    }
    EXPECT_THROW(OleGet(v, u"Caption"), DispatchError);
    EXPECT_THROW(OleSet(v, u"Caption", Variant(1)), DispatchError);
  }
  EXPECT_TRUE(IsAutomationObject(Variant(DispatchPtr(DispatchTable::Create()))));
}

TEST(OleCall, ObjectOutlivesACallThatDropsTheCallersReference) {
  Variant holder;
  auto t = DispatchTable::Create();
  t->On(u"Quit", [&holder](std::vector<Variant>&) {
    holder = Variant();  // the caller lets go of the object while it runs
    return Variant(u"bye");
  });
  holder = Variant(DispatchPtr(t));
  std::weak_ptr<DispatchTable> watch = t;
  // holder now owns the table alone, so the assignment inside Quit would destroy the table and the
  // running handler unless OleCall held a reference of its own. The expired watch at the end shows
  // that this reference is released after the call.
  t.reset();
  EXPECT_EQ(OleCall(holder, u"Quit").ToString(), u"bye");
  EXPECT_TRUE(watch.expired());
}
