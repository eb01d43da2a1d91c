// The import area's named operations on the server, over the customs
// declaration's seed, asked through the counter entry as the client asks
// them (operation, values, company DEMO).
#include "host/appserver/ImportOperations.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/appserver/SalesServerSupport.h"

using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

class ImportOperationsTest : public salesserver::SalesServerTest {
 protected:
  ImportOperationsTest() : SalesServerTest(coretest::SplitList(ERP_IMPORT_SEED_FILES)) {}

  std::string Day(const char16_t* date, const char16_t* factory) {
    return U8(plat::VarToStr(Counter(u"Calendar", VarArrayOf({u"2", date, 1, factory}))));
  }
};

// ---- Calendar --------------------------------------------------------------------------------

TEST_F(ImportOperationsTest, CalendarAnswersTheDayOrTheNextWorkingDayOfTheFactorysCalendar) {
  // Factory 01 works by CAL1, which has 23 and 24 March 2024 off.
  struct Case {
    const char16_t *date, *factory;
    const char* day;
  } cases[] = {
      {u"20240322", u"01", "20240322"},                                    // listed as worked
      {u"20240323", u"01", "20240325"},                                    // the weekend off moves to Monday
      {u"20240324", u"01", "20240325"}, {u"20240326", u"01", "20240326"},  // a day the calendar does not list is worked
      {u"20240323", u"02", "20240323"},  // a factory without a calendar works every day
      {u"20240323", u"", "20240323"},   {u"", u"01", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Day(c.date, c.factory), c.day) << U8(c.date) << " " << U8(c.factory);
  // Names match without case.
  EXPECT_EQ(U8(plat::VarToStr(Counter(u"calendar", VarArrayOf({u"2", u"20240323", 1, u"01"})))), "20240325");
}

TEST_F(ImportOperationsTest, CalendarCrossesMonthsAndYearsAndRefusesWhatItCannotAnswer) {
  db_->Execute(
      u"INSERT INTO CMSMZ (COMPANY, MZ001, MZ002, MZ003) VALUES ('DEMO', 'CAL1', '20241231', 'N'), "
      u"('DEMO', 'CAL1', '20250101', 'N'), ('DEMO', 'CAL1', '20240229', 'N')");
  EXPECT_EQ(Day(u"20241231", u"01"), "20250102");
  EXPECT_EQ(Day(u"20240229", u"01"), "20240301");  // a leap day off

  struct Case {
    const char16_t *mode, *date;
    const char* says;
  } cases[] = {
      {u"1", u"20240323", "mode"},
      {u"2", u"20240230", "no date"},
      {u"2", u"2024032", "no date"},
  };
  for (const Case& c : cases) {
    const std::string text = Failure(u"Calendar", VarArrayOf({c.mode, c.date, 1, u"01"}));
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
  // A calendar without a working day answers nothing rather than looping on.
  db_->Execute(
      u"WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 400) "
      u"INSERT OR REPLACE INTO CMSMZ (COMPANY, MZ001, MZ002, MZ003) "
      u"SELECT 'DEMO', 'CAL1', strftime('%Y%m%d', date('2026-01-01', '+' || n || ' days')), 'N' FROM d");
  EXPECT_NE(Failure(u"Calendar", VarArrayOf({u"2", u"20260101", 1, u"01"})).find("no working day"), std::string::npos);
}

}  // namespace
