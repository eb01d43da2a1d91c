// What a delivery line still holds to be returned (NewOnHold) over the sales
// return's seed: the delivery line 2301-20240310001-0001 delivered 10 PCS of
// A001 (100 and 5 tax, a gift of 2), of which the saved return
// 2401-20240300009 took 4 (40 and 2, a gift of 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class ReturnOnHoldTest : public salesserver::SalesServerTest {
 protected:
  ReturnOnHoldTest() : SalesServerTest(coretest::SplitList(ERP_RETURN_SEED_FILES)) {}

  // A return line of the delivery line 0001 as the return sends it.
  struct Row {
    const char16_t *type = u"2401", *number = u"20240300001", *line = u"0001";
    double quantity = 0;
    const char16_t *unit = u"PCS", *answerUnit = u"PCS";
    const char16_t *untaxed = u"0", *tax = u"0";
    double gift = 0;
    const char16_t* quantityType = u"1";
    const char16_t* deliveryLine = u"0001";
  };
  static Variant RowOf(const Row& r) {
    return VarArrayOf({u"A001", u"2301", u"20240310001", r.deliveryLine, r.type, r.number, r.line, r.quantity, r.unit,
                       r.answerUnit, 0.0, r.untaxed, r.tax, r.untaxed, r.tax, r.gift, r.quantityType, 0.0});
  }
  std::vector<double> OnHold(std::initializer_list<Row> rows) {
    std::vector<Variant> list;
    for (const Row& r : rows) list.push_back(RowOf(r));
    return Numbers(Counter(u"NewOnHold", VarArrayOf({Variant(plat::VarArray::Of(list))})));
  }
};

TEST_F(ReturnOnHoldTest, WhatIsLeftIsTheDeliveryLessEveryStoredReturnNotSentLessTheRowsSent) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<double> left;  // quantity, package, four amounts, gift, gift package
  };
  const Case cases[] = {
      {"a new line proposing", {Row{}}, {6, 0, 60, 3, 60, 3, 1, 0}},
      {"a new line taking 2",
       {Row{.quantity = 2, .untaxed = u"20", .tax = u"1", .gift = 1}},
       {4, 0, 40, 2, 40, 2, 0, 0}},
      // The saved line sent with its new values counts with those only.
      {"the saved line changed",
       {Row{.number = u"20240300009", .quantity = 5, .untaxed = u"50", .tax = u"2.5"}},
       {5, 0, 50, 2.5, 50, 2.5, 2, 0}},
      {"two lines of one return",
       {Row{.line = u"0001", .quantity = 2}, Row{.line = u"0002", .quantity = 3}},
       {1, 0, 60, 3, 60, 3, 1, 0}},
      // A row of another delivery line does not count here.
      {"a row of another delivery line",
       {Row{.quantity = 3, .deliveryLine = u"0002"}, Row{}},
       {6, 0, 60, 3, 60, 3, 1, 0}},
      // 12 PCS make a BOX.
      {"answered in boxes", {Row{.quantity = 6, .answerUnit = u"BOX"}}, {0, 0, 60, 3, 60, 3, 1.0 / 12, 0}},
      {"a spare quantity does not count", {Row{.gift = 1, .quantityType = u"2"}}, {6, 0, 60, 3, 60, 3, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Variant> list;
    for (const Row& r : c.rows) list.push_back(RowOf(r));
    const std::vector<double> left = Numbers(Counter(u"NewOnHold", VarArrayOf({Variant(plat::VarArray::Of(list))})));
    ASSERT_EQ(left.size(), 8u) << c.what;
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(left[i], c.left[i], 1e-9) << c.what << " figure " << i;
  }
}

// Every stored return that is not voided counts, confirmed or not: of two
// people returning one delivery line, the later one finds nothing left
// once the earlier one's return took the rest.
TEST_F(ReturnOnHoldTest, AnotherSavedReturnThatTookTheRestLeavesNothingAndAVoidedOneCountsNot) {
  db_->Execute(
      u"INSERT INTO COPTI (TI001, TI002, TI004, TI008, TI019) VALUES ('2401', '20240300005', 'C001', 'NTD', 'Y')");
  db_->Execute(
      u"INSERT INTO COPTJ (TJ001, TJ002, TJ003, TJ004, TJ007, TJ008, TJ015, TJ016, TJ017, TJ021, TJ031, TJ032, TJ033, "
      u"TJ034, TJ046, TJ047) VALUES ('2401', '20240300005', '0001', 'A001', 0.5, 'BOX', '2301', '20240310001', "
      u"'0001', 'Y', 60, 3, 60, 3, '1', 0)");
  // 4 PCS and half a box (6 PCS) are gone: the line's 1 is one too many.
  EXPECT_EQ(OnHold({Row{.quantity = 1}}), (std::vector<double>{-1, 0, 0, 0, 0, 0, 1, 0}));
  db_->Execute(u"UPDATE COPTJ SET TJ021 = 'V' WHERE TJ002 = '20240300005'");
  EXPECT_EQ(OnHold({Row{.quantity = 1}}), (std::vector<double>{5, 0, 60, 3, 60, 3, 1, 0}));
  // A return voided as a whole counts neither.
  db_->Execute(u"UPDATE COPTI SET TI019 = 'V' WHERE TI002 = '20240300009'");
  EXPECT_EQ(OnHold({Row{.quantity = 1}}), (std::vector<double>{9, 0, 100, 5, 100, 5, 2, 0}));
}

TEST_F(ReturnOnHoldTest, ARequestWithoutARowOrADeliveryLineOrAFactorFails) {
  EXPECT_NE(
      Failure(u"NewOnHold", VarArrayOf({Variant(plat::VarArray::Of(std::vector<Variant>{}))})).find("no return line"),
      std::string::npos);
  Row unknown;
  unknown.deliveryLine = u"0009";
  EXPECT_NE(
      Failure(u"NewOnHold", VarArrayOf({VarArrayOf({RowOf(unknown)})})).find("no delivery line 2301-20240310001-0009"),
      std::string::npos);
  Row dozen;
  dozen.answerUnit = u"DZ";
  EXPECT_NE(Failure(u"NewOnHold", VarArrayOf({VarArrayOf({RowOf(dozen)})})).find("no factor for the unit \"DZ\""),
            std::string::npos);
}

}  // namespace
