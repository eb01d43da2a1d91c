/*
 * Keeps one log, built on first use and emptied before each test.
 */
#include "tests/platform/object/ObjectTestSupport.h"

namespace objecttest {

std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

void ObjectTest::SetUp() { Events().clear(); }

}  // namespace objecttest
