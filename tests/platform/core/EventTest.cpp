/*
 * Checks Event, a callable value that holds a bound method, a lambda or nothing. The tests compare
 * events for equality, save and restore a handler by copying, and call events with and without
 * one.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>

using plat::Event;

namespace {
struct Handlers {
  std::string log;
  void DateText(std::string& s) { log += "date:" + s + ";"; }
  void PlainText(std::string& s) { log += "plain:" + s + ";"; }
  int Twice(int x) { return 2 * x; }
};
// Adds nothing; it exists so that a base method can be bound through a derived pointer.
struct DerivedHandlers : Handlers {};
using TextEvent = Event<void(std::string&)>;
}  // namespace

TEST(Event, BoundMethodsCompareByObjectAndMethod) {
  Handlers a, b;
  TextEvent dateA = TextEvent::Bind<&Handlers::DateText>(&a);
  EXPECT_TRUE(dateA == TextEvent::Bind<&Handlers::DateText>(&a));
  EXPECT_FALSE(dateA == TextEvent::Bind<&Handlers::PlainText>(&a));
  EXPECT_FALSE(dateA == TextEvent::Bind<&Handlers::DateText>(&b));
  EXPECT_EQ(dateA.Object(), &a);
  // The same method bound through a derived type is the same method value.
  DerivedHandlers d;
  EXPECT_TRUE(TextEvent::Bind<&Handlers::DateText>(&d) ==
              TextEvent::Bind<&Handlers::DateText>(static_cast<Handlers*>(&d)));
}

TEST(Event, SaveClearRestoreAndCall) {
  Handlers h;
  TextEvent slot = TextEvent::Bind<&Handlers::DateText>(&h);
  // The copy keeps its own binding, so clearing slot leaves it usable.
  TextEvent saved = slot;
  slot.Clear();
  EXPECT_FALSE(slot.Assigned());
  std::string s = "x";
  slot(s);  // an empty slot does nothing
  EXPECT_EQ(h.log, "");
  slot = saved;
  slot(s);
  EXPECT_EQ(h.log, "date:x;");
  Event<int(int)> twice = Event<int(int)>::Bind<&Handlers::Twice>(&h);
  EXPECT_EQ(twice(21), 42);
  // An empty event with a result returns 0 for int.
  EXPECT_EQ(Event<int(int)>()(21), 0);
}

TEST(Event, LambdasEqualOnlyTheirOwnCopies) {
  int calls = 0;
  auto f = [&](std::string&) { ++calls; };
  // Both events wrap the same lambda, but each call of From makes a separate identity, which only
  // copies share.
  TextEvent one = TextEvent::From(f), copy = one, other = TextEvent::From(f);
  EXPECT_TRUE(one == copy);
  EXPECT_FALSE(one == other);
  std::string s;
  copy(s);
  EXPECT_EQ(calls, 1);
  // A null handler yields an empty event, not one that fails when called.
  EXPECT_FALSE(TextEvent::From(nullptr).Assigned());
}
