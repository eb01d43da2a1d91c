// BomExtract on the server over the sales seed's bills (K100 with its
// sub-assembly K110, A011's configurable bill, A013's batch of 0), as the
// order window sends it: one level or down to the parts, the lines valid on
// the date, the quantities with and without the loss, the component's
// master values at their positions, and what the operation refuses.
#include "host/appserver/SalesBom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using coretest::ExceptionText;
using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class SalesBomTest : public salesserver::SalesServerTest {
 protected:
  // The request as the window sends it: one array of eleven values inside
  // a one-element array.
  static Variant Request(const WideString& parent, const WideString& date, const WideString& mode,
                         const Variant& quantity) {
    return VarArrayOf({VarArrayOf({Variant(parent), Variant(date), Variant(u"DEMODB"), Variant(mode), Variant(u"S;1,0"),
                                   quantity, Variant(u""), Variant(u""), Variant(u""), Variant(u""), Variant(u"")})});
  }
  Variant Explode(const Variant& request) { return Counter(u"BomExtract", request, u"DEMO", u"DEMODB"); }
  using RowList = std::vector<std::string>;
  // Each answered row as "kind item quantity quantity-with-loss", after the
  // count, which must match them.
  RowList Rows(const Variant& answer) {
    std::vector<std::string> out;
    if (!answer.IsArray()) return {"no array"};
    const std::vector<Variant> items = answer.Array().Items();
    EXPECT_EQ(items.at(0).ToInt(), static_cast<int>(items.size()) - 1);
    for (std::size_t i = 1; i < items.size(); ++i) {
      const std::vector<Variant> row = items[i].Array().Items();
      EXPECT_EQ(row.size(), host::salesbom::kRowLength);
      out.push_back(U8(plat::VarToStr(row[0])) + " " + U8(plat::VarToStr(row[1])) + " " + U8(plat::VarToStr(row[4])) +
                    " " + U8(plat::VarToStr(row[5])));
    }
    return out;
  }
};

using RowList = std::vector<std::string>;

// The bill of K100 on the date, for 2: its line that expired on 2024-01-01
// and, before 2024-03-01, its line from then on are left out; an empty
// date takes every line. Down to the parts, K110 (for a batch of 2) is a
// heading before its parts, whose quantities multiply down; the loss
// counts on each level. A bill for a batch of 0 gives 0.
TEST_F(SalesBomTest, TheBillValidOnTheDateIsExplodedOneLevelOrDownToTheParts) {
  const struct Case {
    const char* why;
    const char16_t *parent, *date, *mode;
    Variant quantity;
    RowList rows;
  } cases[] = {
      {"one level",
       u"K100",
       u"20240320",
       u"1",
       Variant(2),
       {"PART A003 4 4.4", "PART A003 2 2", "PART K110 2 2", "PART A006 2 2", "PART A003 2 2"}},
      {"down to the parts",
       u"K100",
       u"20240320",
       u"2",
       Variant(u"2"),
       {"PART A003 4 4.4", "PART A003 2 2", "SUB K110 2 2", "PART A002 4 4", "PART A003 0.5 0.75", "PART A006 2 2",
        "PART A003 2 2"}},
      {"before the last line holds",
       u"K100",
       u"20240229",
       u"1",
       Variant(1),
       {"PART A003 2 2.2", "PART A003 1 1", "PART K110 1 1", "PART A006 1 1"}},
      {"before the expired line ended",
       u"K100",
       u"20231231",
       u"1",
       Variant(1),
       {"PART A003 2 2.2", "PART A003 1 1", "PART K110 1 1", "PART A006 1 1", "PART A002 3 3"}},
      {"an empty date takes every line",
       u"K100",
       u"",
       u"1",
       Variant(1),
       {"PART A003 2 2.2", "PART A003 1 1", "PART K110 1 1", "PART A006 1 1", "PART A002 3 3", "PART A003 1 1"}},
      {"a decimal quantity, the loss multiplying down",
       u"K110",
       u"20240320",
       u"2",
       Variant(u"3"),
       {"PART A002 6 6", "PART A003 0.75 1.125"}},
      {"a configurable item's bill, a batch of 0 below it",
       u"A011",
       u"20240320",
       u"2",
       Variant(1),
       {"SUB A012 2 2", "PART A014 3 3.3", "PART A015 0.5 0.5", "SUB A013 1 1", "PART A015 0 0", "PART A014 1 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(Explode(Request(c.parent, c.date, c.mode, c.quantity))), c.rows) << c.why;
}

// A part's row carries the line's item and level and the component's
// master values where the order reads them; the other places are empty.
TEST_F(SalesBomTest, ARowCarriesTheComponentsMasterValuesAtTheirPositions) {
  const Variant answer = Explode(Request(u"K110", u"20240320", u"1", Variant(2)));
  const std::vector<Variant> row = answer.Array().Items().at(2).Array().Items();
  auto at = [&row](std::size_t i) { return U8(plat::VarToStr(row.at(i))); };
  EXPECT_EQ(at(1), "A003");
  EXPECT_EQ(at(2), "K110") << "the bill the line comes from";
  EXPECT_EQ(at(3), "1");
  EXPECT_EQ(at(11), "定重品");
  EXPECT_EQ(at(13), "KG");
  EXPECT_EQ(at(15), "W02");
  EXPECT_EQ(at(18), "Y");
  EXPECT_EQ(at(25), "CTN");
  EXPECT_EQ(at(26), "Y");
  EXPECT_EQ(at(47), "1");
  for (std::size_t i : {10u, 16u, 17u, 19u, 30u, 46u}) EXPECT_EQ(at(i), "") << i;
  // A002 has no package unit.
  EXPECT_EQ(U8(plat::VarToStr(answer.Array().Items().at(1).Array().Items().at(26))), "N");
  // The eleven values alone are taken as well.
  Variant flat =
      VarArrayOf({Variant(u"K110"), Variant(u"20240320"), Variant(u"DEMODB"), Variant(u"1"), Variant(u"S;1,0"),
                  Variant(2), Variant(u""), Variant(u""), Variant(u""), Variant(u""), Variant(u"")});
  EXPECT_EQ(Rows(Explode(flat)), Rows(answer));
}

// An item without a bill (or one whose name would change the query, were it
// pasted in) answers one row with "ERROR" at 1; a mode other than "1" or
// "2", a quantity that is no number and a bill that holds itself are
// refused, naming what is wrong.
TEST_F(SalesBomTest, AnUnknownParentAnswersErrorAndWhatCannotBeExplodedIsRefused) {
  for (const char16_t* parent : {u"A001", u"K100' OR '1' = '1"}) {
    const Variant answer = Explode(Request(parent, u"20240320", u"1", Variant(1)));
    ASSERT_EQ(answer.Array().Items().size(), 2u) << U8(parent);
    const std::vector<Variant> row = answer.Array().Items()[1].Array().Items();
    EXPECT_EQ(U8(plat::VarToStr(row.at(1))), "ERROR");
    EXPECT_EQ(plat::VarToStr(row.at(2)), WideString(parent));
  }
  EXPECT_NE(U8(ExceptionText([&] { Explode(Request(u"K100", u"20240320", u"3", Variant(1))); })).find("mode"),
            std::string::npos);
  EXPECT_NE(U8(ExceptionText([&] { Explode(Request(u"K100", u"20240320", u"1", Variant(u"two"))); })).find("two"),
            std::string::npos);
  db_->Execute(u"INSERT INTO BOMMD (MD001, MD002, MD003, MD006, MD007) VALUES ('K110', '0009', 'K100', 1, 1)");
  // One level does not go down, so it does not meet the loop.
  EXPECT_EQ(Rows(Explode(Request(u"K110", u"20240320", u"1", Variant(2)))).size(), 3u);
  EXPECT_NE(U8(ExceptionText([&] { Explode(Request(u"K100", u"20240320", u"2", Variant(1))); })).find("itself"),
            std::string::npos);
}

}  // namespace
