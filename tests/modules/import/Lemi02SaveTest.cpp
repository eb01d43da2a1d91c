// The import prepayment's save: the amount taken from the lines when none
// was typed and the local self-financed amount spread over the lines by
// their order amounts, the warning when the amount and the lines differ.
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

using Lemi02SaveTest = Lemi02Test;

// Order lines 0002 and 0003 of 3301-P0001 hold 200 each.
TEST_F(Lemi02SaveTest, TheSaveSpreadsTheSelfFinancedAmountOverTheLines) {
  StartPrepayments();
  struct Case {
    const char16_t* number;
    const char16_t* amount;  // empty: left at 0
    Names stored;            // TA018|TA023
    Names lines;             // TB003|TB008
  };
  const Case cases[] = {
      // Left at 0 the amount is the lines' total, and the self-financed
      // amount of the D/P document (100 % at 30) is what the lines share.
      {u"PP01", u"", {"400|12000"}, {"0001|6000", "0002|6000"}},
      {u"PP02", u"400", {"400|12000"}, {"0001|6000", "0002|6000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    TypeHeader(c.number);
    EXPECT_EQ(Enter(u"edTA017", u"30"), "");
    if (*c.amount) EXPECT_EQ(Enter(u"edTA018", c.amount), "");
    EnterLines();
    TypeOrderLine(u"0002");
    Key(u"Down");
    TypeOrderLine(u"0003");
    ASSERT_EQ(Save(), "saved");
    const std::string number = plat::U8(c.number);
    EXPECT_EQ(Stored("printf('%g|%g', TA018, TA023)", number), c.stored);
    EXPECT_EQ(StoredRows("SELECT TB003, printf('%g', TB008) FROM IPSTB WHERE TB002 = '" + number + "' ORDER BY TB003"),
              c.lines);
  }
}

TEST_F(Lemi02SaveTest, AnAmountOtherThanTheLinesWarnsAndStoppingKeepsTheDocument) {
  StartPrepayments();
  TypeHeader(u"PP03");
  EXPECT_EQ(Enter(u"edTA017", u"30"), "");
  EXPECT_EQ(Enter(u"edTA018", u"500"), "");
  EnterLines();
  TypeOrderLine(u"0002");
  AnswerOnce(u"W100113", plat::ui::mrCancel);
  EXPECT_NE(Save().find("100113"), std::string::npos);
  EXPECT_EQ(StoredRows("SELECT TA002 FROM IPSTA WHERE TA002 = 'PP03'"), Names{});
  EXPECT_EQ(Save(), "saved");
}

}  // namespace
}  // namespace importtest
