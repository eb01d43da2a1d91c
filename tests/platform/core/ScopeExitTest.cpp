/*
 * Checks that a scope guard runs its callback once when its scope ends, normally or by an
 * exception, and that a temporarily changed variable gets its former value back.
 */
#include "platform/core/ScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ScopeExitTest, RunsWhenTheScopeEndsEvenByAnException) {
  int runs = 0;
  {
    plat::ScopeExit s([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  // The handler has to be here: unwinding destroys the guard before the handler is entered, so the
  // count is already 2 when checked.
  try {
    plat::ScopeExit s([&] { ++runs; });
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(runs, 2);
  {
    plat::ScopeExit s([&] { ++runs; });
    s.Release();
  }
  EXPECT_EQ(runs, 2);
}

TEST(ScopeExitTest, SaveAndRestorePutsTheFormerValueBack) {
  bool busy = false;
  std::string text = "before";
  try {
    auto b = plat::SaveAndRestore(busy, true);
    auto t = plat::SaveAndRestore(text, "inside");
    EXPECT_TRUE(busy);
    EXPECT_EQ(text, "inside");
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(busy);
  EXPECT_EQ(text, "before");
}

}  // namespace
