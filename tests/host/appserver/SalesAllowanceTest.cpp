// A sales return's allowance detail (InsertEINMD) over the return's seed,
// read back from the database file: made from the stored return with a line
// for each invoiced return line, refreshed with the return's amounts, and
// refused, all or nothing, where there is nothing to make or refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

using Rows = std::vector<std::string>;

class SalesAllowanceTest : public salesserver::SalesServerTest {
 protected:
  SalesAllowanceTest() : SalesServerTest(coretest::SplitList(ERP_RETURN_SEED_FILES)) {
    // 2401-AL01: 100 and 5 in local currency, 3.3 and 0.17 in the document's;
    // two of its three lines carry an invoice.
    db_->ExecuteScript(
        u"INSERT INTO COPTI (COMPANY, FLAG, TI001, TI002, TI004, TI008, TI010, TI011, TI037, TI038) VALUES "
        u"('DEMO', 1, '2401', 'AL01', 'C001', 'USD', 3.3, 0.17, 100, 5);"
        u"INSERT INTO COPTJ (COMPANY, FLAG, TJ001, TJ002, TJ003, TJ004, TJ005, TJ041, TJ042) VALUES "
        u"('DEMO', 1, '2401', 'AL01', '0002', 'A002', '乙品', 'AB00000002', '20240302'), "
        u"('DEMO', 1, '2401', 'AL01', '0001', 'A001', '甲品', 'AB00000001', '20240301'), "
        u"('DEMO', 1, '2401', 'AL01', '0003', 'A003', '丙品', '', '');");
  }
  Rows Answer(std::vector<Variant> values) {
    const Variant a = Counter(u"InsertEINMD", Variant(plat::VarArray::Of(std::move(values))));
    Rows out;
    for (const Variant& e : a.Array().Items()) out.push_back(U8(plat::VarToStr(e)));
    return out;
  }
  Rows Stored(const std::string& sql) {
    Rows out;
    for (const auto& row : db_->Query(plat::W(sql)).rows) {
      std::string line;
      for (const Variant& v : row) line += (line.empty() ? "" : "|") + U8(plat::VarToStr(v));
      out.push_back(line);
    }
    return out;
  }
  Rows Details() {
    return Stored(
        "SELECT MD001, MD002, MD003, MD004, MD006, MD007, MD008, MD009, MD010, MD013, MD014 FROM EINMD "
        "WHERE MD014 LIKE 'AL%' ORDER BY MD001");
  }
  Rows DetailLines() {
    return Stored("SELECT ME001, ME002, ME003, ME019, ME005 FROM EINME WHERE ME001 LIKE '%AL%' ORDER BY ME001, ME002");
  }
};

TEST_F(SalesAllowanceTest, ANewAllowanceIsMadeFromTheStoredReturnAndRefreshedWithItsAmounts) {
  EXPECT_EQ(Answer({u"VORI09", u"2401", u"AL01", u"2", u"VORI09"}), (Rows{"", "VORI09-2401-AL01", "1000"}));
  EXPECT_EQ(Details(), (Rows{"VORI09-2401-AL01|VORI09|2|2401-AL01|N|100|5|3.3|0.17|2401|AL01"}));
  EXPECT_EQ(DetailLines(),
            (Rows{"VORI09-2401-AL01|0001|AB00000001|20240301|甲品", "VORI09-2401-AL01|0002|AB00000002|20240302|乙品"}));
  // Asked again: the detail stands as it is, nothing is added.
  EXPECT_EQ(Answer({u"VORI09", u"2401", u"AL01", u"2", u"VORI09"}), (Rows{"", "VORI09-2401-AL01", "2001"}));
  EXPECT_EQ(DetailLines().size(), 2u);

  // The return's amounts change; the refresh takes them, its lines stay.
  db_->Execute(u"UPDATE COPTI SET TI037 = 90, TI038 = 4.5, TI010 = 2.97, TI011 = 0.15 WHERE TI002 = 'AL01'");
  EXPECT_EQ(Answer({u"VORI09", u"2401", u"AL01", u"0"}), (Rows{"", "VORI09-2401-AL01", "1001"}));
  EXPECT_EQ(Details(), (Rows{"VORI09-2401-AL01|VORI09|2|2401-AL01|N|90|4.5|2.97|0.15|2401|AL01"}));
  EXPECT_EQ(DetailLines().size(), 2u);
}

TEST_F(SalesAllowanceTest, WhatCannotBeMadeOrRefreshedIsToldAndWritesNothing) {
  db_->ExecuteScript(
      u"INSERT INTO COPTI (COMPANY, FLAG, TI001, TI002, TI004) VALUES ('DEMO', 1, '2401', 'AL02', 'C001');"
      u"INSERT INTO COPTJ (COMPANY, FLAG, TJ001, TJ002, TJ003, TJ004) VALUES ('DEMO', 1, '2401', 'AL02', '0001', "
      u"'A001');");
  struct Case {
    std::vector<Variant> values;
    bool refused;  // a text in element 0, else only a code
    const char* code;
  } cases[] = {
      {{u"VORI09", u"2401", u"AL02", u"2", u"VORI09"}, false, "2002"},  // no line carries an invoice
      {{u"VORI09", u"2401", u"NONE", u"2", u"VORI09"}, true, "3001"},   // no such return
      {{u"VORI09", u"2401", u"AL01", u"0"}, true, "3002"},              // no detail to refresh
      {{u"VORI09", u"2401", u"AL01", u"1"}, true, "3000"},              // a kind the server does not know
      {{u"", u"2401", u"AL01", u"2", u""}, true, "3000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(plat::VarToStr(c.values[2])) + " " + U8(plat::VarToStr(c.values[3])));
    const Rows answer = Answer(c.values);
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0].empty(), !c.refused) << answer[0];
    EXPECT_EQ(answer[2], c.code);
  }
  EXPECT_EQ(Details(), Rows{});

  // A line the detail's table refuses takes the detail with it.
  db_->Execute(
      u"CREATE TRIGGER EINME_REFUSED BEFORE INSERT ON EINME WHEN NEW.ME002 = '0002' "
      u"BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_NE(Failure(u"InsertEINMD", VarArrayOf({u"VORI09", u"2401", u"AL01", u"2", u"VORI09"})).find("refused"),
            std::string::npos);
  EXPECT_EQ(Details(), Rows{});
  EXPECT_EQ(DetailLines(), Rows{});
}

}  // namespace
