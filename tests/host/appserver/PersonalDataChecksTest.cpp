// The server's own answers to the personal-data masking: the user's level in
// a program and the program's masked fields with their rules, as a window
// asks for them when it sets up its display.
#include <gtest/gtest.h>

#include "tests/host/appserver/ProviderTest.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

constexpr char16_t kMask[] = u"********************";

class PersonalDataChecksTest : public appservertest::ProviderTest {
 protected:
  // The level check's input, the user and program three times over.
  static Variant LevelInput(const char16_t* user, const char16_t* program) {
    return VarArrayOf({user, user, program, kMask, user, program, kMask, user, program, kMask});
  }
  // A row's values joined by "|".
  static std::string Joined(const Variant& row) {
    std::string out;
    for (int i = plat::VarArrayLowBound(row, 1); i <= plat::VarArrayHighBound(row, 1); ++i)
      out += (i ? "|" : "") + U8(plat::VarToStr(row[i]));
    return out;
  }
};

TEST_F(PersonalDataChecksTest, TheLevelCheckAnswersTheUsersLevelInTheProgramOnly) {
  db_->Execute(u"INSERT INTO SRV_PIP_USER VALUES ('DEMO', 'TSTB01', 3), ('U02', 'TSTB01', 1), ('DEMO', 'OTHER', 4)");
  struct Case {
    const char16_t* user;
    const char16_t* program;
    bool found;
    int level;
  } cases[] = {
      {u"DEMO", u"TSTB01", true, 3}, {u"demo", u"tstb01", true, 3}, {u"U02", u"TSTB01", true, 1},
      {u"U03", u"TSTB01", false, 0}, {u"U02", u"OTHER", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.user) + " " + U8(c.program));
    Variant out;
    ASSERT_EQ(shell_.CheckValue(u"ADMMF", u"09", u"", LevelInput(c.user, c.program), out), c.found);
    if (c.found) {
      EXPECT_EQ(Joined(out), std::to_string(c.level));
    }
  }
}

TEST_F(PersonalDataChecksTest, TheMaskQueryAnswersTheProgramsFieldsInOrderWithTheirRulesAtSevenToEleven) {
  db_->Execute(
      u"INSERT INTO SRV_PIP_FIELD VALUES ('TSTB01', 2, 'BA003', '5', '0', '0', '0', '*'), "
      u"('TSTB01', 1, 'BA002', '1', '2', '3', '0', 'O'), ('OTHER', 1, 'XX001', '1', '1', '1', '0', '*')");
  Variant out;
  ASSERT_TRUE(shell_.QueryData(u"PIPMC", u"01", u"", VarArrayOf({u"tstb01", kMask}), out));
  ASSERT_EQ(plat::VarArrayHighBound(out, 1), 1);
  EXPECT_EQ(Joined(out[0]), "TSTB01|BA002||||||1|2|3|0|O");
  EXPECT_EQ(Joined(out[1]), "TSTB01|BA003||||||5|0|0|0|*");
  EXPECT_FALSE(shell_.QueryData(u"PIPMC", u"01", u"", VarArrayOf({u"NONE", kMask}), out));
}

}  // namespace
