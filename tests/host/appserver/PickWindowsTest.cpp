// The shell's pick windows on the sales area's database: each definition
// of the seed, given the values its window hands over, offers the rows the
// window reads back, the search text narrows them, and values never change
// what the query does.
#include "host/appserver/PickWindows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class PickWindowsTest : public salesserver::SalesServerTest {
 protected:
  // Column `column` of every offered row, joined by ",".
  static std::string Column(const host::PickOffer& offer, int column) {
    std::string out;
    for (std::size_t i = 0; i < offer.rows.size(); ++i)
      out += (i ? "," : "") + U8(plat::VarToStr(offer.rows[i].Array().At(column)));
    return out;
  }
};

struct PickCase {
  const char16_t* kind;
  const char16_t* sub;
  std::vector<const char16_t*> values;
  const char16_t* search;
  int column;
  const char* offered;  // that column of the rows offered, in order
};

// One case at least for every window the order opens; a definition of the
// seed without a case fails the second test below.
const std::vector<PickCase>& Cases() {
  static const std::vector<PickCase> cases = {
      {u"INVMB", u"01", {u""}, u"A00", 0, "A001,A002,A003,A004,A005,A006,A007,A008,A009"},
      {u"INVMB", u"49", {u""}, u"免稅", 4, "2"},  // the item's tax type last
      // On sale on the date: A006 stops on 2024-01-01.
      {u"INVMB", u"08", {u"20240101", u"20240101"}, u"A00", 0, "A001,A002,A003,A004,A005,A007,A008,A009"},
      {u"INVMB", u"55", {u"20231231", u"20231231"}, u"停售", 0, "A006"},
      {u"INVMB", u"55", {u"20240101", u"20240101"}, u"停售", 0, ""},
      {u"CMSMC", u"01", {u"01"}, u"", 0, "W01,W02,W04"},
      {u"CMSMC", u"01", {u"02"}, u"", 0, "W03"},
      // The BOM dialog's parent items; the orders a copy takes its source from (the seed stores none).
      {u"BOMMC", u"01", {u""}, u"", 0, "A011,A012,A013,K100,K110,K120"},
      {u"BOMMC", u"01", {u""}, u"套件", 0, "K100,K120"},
      {u"COPTC", u"23", {u""}, u"", 0, ""},
      {u"INVMC", u"01", {u"A001", u"01"}, u"", 0, "W01,W04"},
      {u"INVMC", u"01", {u"A001", u"01"}, u"W04", 2, "-3"},  // the search text is the line's warehouse
      {u"INVMC", u"02", {u"A009", u"01"}, u"", 0, "W04"},
      {u"INVMD", u"01", {u"A001"}, u"", 0, "PCS,BOX,CTN"},  // the stock unit first
      {u"INVMD", u"01", {u"A002"}, u"", 0, "BOX,PCS"},
      // An empty value of the forecast fits any; the line closed by hand is left out.
      {u"COPMF", u"06", {u"C001", u"D01", u"S001", u"NTD", u"A001", u"W01", u"01"}, u"", 1, "0001"},
      {u"COPMF", u"06", {u"C002", u"", u"", u"", u"A001", u"", u""}, u"", 0, ""},
      {u"EPSMC", u"03", {u"A001", u"BOX", u"1"}, u"", 0, "P01,P02"},
      // A004's customer code holds only in 2024; with the item's sale dates too.
      {u"COPMG", u"06", {u"C001", u"20240601", u"20240601"}, u"", 1, "A001,A004"},
      {u"COPMG", u"06", {u"C001", u"20250601", u"20250601"}, u"", 0, "CA-001"},
      {u"COPMG", u"05", {u"C001", u"20240601", u"20240601", u"20240601", u"20240601"}, u"", 3, "客戶規格,"},
      {u"EPSTS", u"02", {u"C002", u"S002", u"USD"}, u"", 2, "0001,0002,0003,0004"},
      {u"EPSTS", u"03", {u"C002", u"S002", u"USD", u"20231231", u"20231231"}, u"", 2, ""},
      {u"COPTA", u"08", {u"C001", u"S001", u"NTD", u"20240601", u"20240601"}, u"", 1, "Q0001,Q0001"},
      {u"COPTA",
       u"09",
       {u"C001", u"S001", u"NTD", u"20240601", u"20240601", u"20240601", u"20240601"},
       u"",
       3,
       "A001,A004"},
      {u"COPTA", u"08", {u"C001", u"S002", u"NTD", u"20240601", u"20240601"}, u"", 1, ""},
      // Contract lines: the CRM item at 3, its serial at 4, the contract code at 7.
      {u"REPTS", u"03", {u"C001", u"A009", u"20250101", u"20250101", u"20250101", u"Y"}, u"", 7, "K001"},
      {u"REPTS", u"03", {u"C001", u"A002", u"20250101", u"20250101", u"20250101", u"Y"}, u"", 4, "SN-0002"},
      {u"REPTS", u"03", {u"C001", u"A009", u"20250101", u"20250101", u"20250101", u"N"}, u"", 7, ""},
      {u"REPTS", u"05", {u"C001", u"20250101", u"20250101", u"20250101", u"Y", u"N"}, u"", 3, "A009"},
      {u"REPTS", u"04", {u"C001", u"20250101", u"20250101", u"20250101", u"Y"}, u"", 2, "K001"},
      {u"REPTS", u"04", {u"C002", u"20250101", u"20250101", u"20250101", u"Y"}, u"", 2, ""},
      // The customer's pricing: the price effective on the date at 3.
      {u"COPMB", u"02", {u"C001", u"NTD", u"20250601", u"20250601"}, u"", 3, "105,50"},
      {u"COPMB", u"02", {u"C001", u"NTD", u"20240601", u"20240601"}, u"", 3, "110,50"},
      {u"COPMB", u"04", {u"C002", u"USD", u"20240601", u"20240601", u"20240601", u"20240601"}, u"", 0, "A001"},
      {u"PCCMH", u"01", {u"C001", u"NTD", u"20250601", u"20250601", u"PJ01", u"PJ01"}, u"", 3, "90"},
      {u"PCCMH", u"01", {u"C001", u"NTD", u"20250601", u"20250601", u"", u""}, u"", 3, "105,50"},
      {u"PCCMH",
       u"02",
       {u"C001", u"NTD", u"20250601", u"20250601", u"20250601", u"20250601", u"PJ01", u"PJ01"},
       u"",
       4,
       "標準品"},
      // Confirmed deliveries only, the latest first; another currency's are not the customer's here.
      {u"COPTH", u"01", {u"C001", u"A001", u"NTD"}, u"", 0, "104,108"},
      {u"COPTH", u"01", {u"C002", u"A001", u"USD"}, u"", 0, "3.4"},
      {u"COPMD", u"01", {u"C001"}, u"", 4, ",24536806"},
      {u"COPMD", u"01", {u"C001"}, u"倉庫", 7, "台北示範客戶股份有限公司五股倉"},
      {u"COPMD", u"02", {u"C001", u"C001"}, u"", 0, "04595257,24536806"},
      {u"COPMD", u"02", {u"C002", u"C002"}, u"", 0, ""},
      {u"CMSMQ", u"65", {u"22", u"27", u"1", u"DEMO"}, u"", 0, "2201,2202,2203,2701"},
      {u"COPMA", u"01", {u""}, u"", 0, "C001,C002,C003,C004,C005,C006"},
      {u"CMSME", u"01", {u""}, u"", 0, "D01,D02"},
      {u"CMSMK", u"01", {u"3", u"3"}, u"", 0, "S001,S002"},
      {u"CMSMB", u"01", {u""}, u"", 0, "01,02"},
      {u"CMSMF", u"01", {u""}, u"", 0, "JPY,NTD,USD"},
      {u"CMSMG", u"02", {u"USD"}, u"", 0, "31.2,30.8,30.5"},
      {u"ADMME", u"01", {u""}, u"", 0, "G01,G02"},
      {u"CMSNA", u"01", {u"2"}, u"", 0, "P01,P02"},
      {u"PURMA", u"01", {u""}, u"", 0, "B01,I01,T01,T02"},
      {u"EPSMD", u"01", {u"C002"}, u"", 0, "SM01"},
      {u"EPSMD", u"01", {u"C001"}, u"", 0, ""},
      {u"CMSMO", u"01", {u""}, u"", 0, "BK01"},
      {u"NOTMA", u"01", {u""}, u"", 0, "NB01"},
      {u"MTPMA", u"03", {u"1"}, u"", 0, "01,02"},
      {u"PCSMD", u"22", {u"C001"}, u"", 0, "PJ01"},  // PJ02 serves C002 only
      {u"PCSMD", u"23", {u""}, u"", 0, "PJ01,PJ02"},
      {u"OLSME", u"02", {u"1", u"C004"}, u"", 0, "CARD"},
      {u"OLSME", u"02", {u"2", u"C004"}, u"", 0, "STORE"},
      {u"WSCMA", u"04", {u""}, u"", 0, "ST01"},
      {u"POSOF", u"02", {u"4"}, u"", 0, "3J0002,EG0478"},
      {u"POSOF", u"01", {u"2"}, u"", 0, "919"},
      {u"CMSNW", u"02", {u""}, u"", 0, "TWKHH,TWTPE,USLAX"},
      {u"CMSNX", u"01", {u""}, u"", 0, "CIF,FOB"},
      // The copy dialogs' source types: the confirmed quotations of the type typed (every type while none is),
      // numbers at 1; an unconfirmed quotation is none; the customer's text narrows them.
      {u"COPTA", u"04", {u"2101"}, u"", 1, "Q0001,Q0003"},
      {u"COPTA", u"04", {u""}, u"C001", 1, "Q0001,Q0003"},
      {u"COPTA", u"10", {u"2101"}, u"", 5, "2,2"},
      {u"COPTA", u"10", {u"2102"}, u"", 1, ""},
      {u"EPSTS", u"04", {u"2102"}, u"C002", 1, "E0001"},
      {u"EPSTS", u"04", {u"2102"}, u"C001", 1, ""},
      // The option grid of an order line: the item's features and options, a feature's parts, the processes.
      {u"BOMMD", u"05", {u"A011", u"F"}, u"", 0, "A012"},
      {u"BOMMD", u"05", {u"A011", u"O"}, u"", 1, "選配選項"},
      {u"BOMMD", u"02", {u"A012"}, u"", 0, "A014,A015"},
      {u"CMSMW", u"01", {u""}, u"", 0, "0010,0020"},
      // A line's promotions: its item's for the customer (PM03 is C001's), or any item's on the date (PM09
      // ended in June 2024).
      {u"COPVJ",
       u"04",
       {u"A016", u"20250110", u"20250110", u"C001", u"A016", u"20250110", u"20250110", u"C001"},
       u"",
       1,
       "PM05,PM06"},
      {u"COPVJ",
       u"04",
       {u"A003", u"20250110", u"20250110", u"C002", u"A003", u"20250110", u"20250110", u"C002"},
       u"",
       1,
       "PM02"},
      {u"COPVJ",
       u"05",
       {u"20240701", u"20240701", u"C002", u"20240701", u"20240701", u"C002"},
       u"",
       1,
       "PM01,PM02,PM04,PM05,PM05,PM06,PM06"},
      {u"COPVJ", u"05", {u"20240701", u"20240701", u"C001", u"20240701", u"20240701", u"C001"}, u"PM03", 5, "27"},
  };
  return cases;
}

// The values as a trace shows them.
std::string Shown(const Variant& v) {
  if (!v.IsArray()) return v.IsEmpty() ? "<none>" : U8(plat::VarToStr(v));
  std::string out = "[";
  for (const Variant& e : v.Array().Items()) out += (out.size() > 1 ? "," : "") + Shown(e);
  return out + "]";
}

Variant ValuesOf(const std::vector<const char16_t*>& values) {
  std::vector<Variant> out;
  for (const char16_t* v : values) out.emplace_back(WideString(v));
  return out.size() == 1 ? out[0] : Variant(plat::VarArray::Of(std::move(out)));
}

TEST_F(PickWindowsTest, EachWindowOffersWhatItsDefinitionListsForTheValuesHandedOver) {
  for (const PickCase& c : Cases()) {
    SCOPED_TRACE(U8(c.kind) + " " + U8(c.sub) + " " + Shown(ValuesOf(c.values)) + " search " + U8(c.search));
    const host::PickOffer offer = data_.PickRows(c.kind, c.sub, u"", ValuesOf(c.values), c.search);
    ASSERT_TRUE(offer.defined);
    EXPECT_FALSE(offer.caption.empty());
    EXPECT_EQ(Column(offer, c.column), c.offered);
  }
}

TEST_F(PickWindowsTest, EveryDefinitionOfTheSeedHasACase) {
  std::set<std::string> covered;
  for (const PickCase& c : Cases()) covered.insert(U8(c.kind) + "/" + U8(c.sub));
  for (const auto& row : db_->Query(u"SELECT MAIN_KIND, SUB_KIND FROM SRV_PICK").rows)
    EXPECT_TRUE(covered.count(U8(plat::VarToStr(row[0])) + "/" + U8(plat::VarToStr(row[1]))))
        << U8(plat::VarToStr(row[0])) << "/" << U8(plat::VarToStr(row[1])) << " has no case";
}

TEST_F(PickWindowsTest, KindsMatchWithoutCaseAndAnUnknownWindowIsNotDefined) {
  const host::PickOffer lower = data_.PickRows(u" cmsmf", u"01 ", u"", Variant(WideString()), u"");
  EXPECT_TRUE(lower.defined);
  EXPECT_EQ(lower.rows.size(), 3u);
  EXPECT_EQ(U8(lower.columns.at(0)), "MF001");
  for (const auto& [kind, sub] :
       std::vector<std::pair<const char16_t*, const char16_t*>>{{u"CMSMF", u"02"}, {u"NOSUCH", u"01"}, {u"", u""}}) {
    const host::PickOffer offer = data_.PickRows(kind, sub, u"", Variant(), u"");
    EXPECT_FALSE(offer.defined) << U8(kind) << "/" << U8(sub);
    EXPECT_TRUE(offer.rows.empty());
  }
}

TEST_F(PickWindowsTest, TheSearchTextKeepsRowsOneOfWhoseValuesHoldsItIgnoringCase) {
  const struct {
    const char16_t* search;
    const char* offered;
  } cases[] = {
      {u"", "C001,C002,C003,C004,C005,C006"},
      {u"c00", "C001,C002,C003,C004,C005,C006"},
      {u"trading", "C002"},  // the full name, any letter case
      {u"台中", "C003"},
      {u"  ", "C001,C002,C003,C004,C005,C006"},  // blanks search for nothing
      {u"nobody", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.search));
    EXPECT_EQ(Column(data_.PickRows(u"COPMA", u"01", u"", Variant(WideString()), c.search), 0), c.offered);
  }
  EXPECT_TRUE(host::PickRowHolds(VarArrayOf({1.5, u"x"}), u"1.5"));
  EXPECT_FALSE(host::PickRowHolds(VarArrayOf({VarArrayOf({u"inner"})}), u"inner"));
}

TEST_F(PickWindowsTest, ValuesAreBoundSoAQuoteOrAMissingValueChangesNothingTheQueryDoes) {
  const Variant hostile[] = {
      Variant(WideString(u"C001' OR '1'='1")),
      VarArrayOf({u"C001'--", u"C001"}),
      VarArrayOf({VarArrayOf({u"C001"})}),  // an array in a value's place binds NULL
      Variant(),
  };
  for (const Variant& v : hostile) {
    SCOPED_TRACE(Shown(v));
    const host::PickOffer offer = data_.PickRows(u"COPMD", u"01", u"", v, u"");
    EXPECT_TRUE(offer.defined);
    EXPECT_TRUE(offer.rows.empty());
  }
  EXPECT_EQ(db_->Query(u"SELECT COUNT(*) FROM COPMD").rows[0][0].ToInt(), 3);
}

}  // namespace
