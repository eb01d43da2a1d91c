#pragma once
// The log the test components and the handlers of the test forms write what
// happened to, in order, and a fixture that starts every test with it empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objecttest {

std::vector<std::string>& Events();

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace objecttest
