// Calendar [mode, date, count, factory]: mode "2" answers the date itself
//   when it is a working day of the factory's calendar, else the first
//   working day after it, as a yyyymmdd text. The factory's calendar is
//   CMSMB MB004; a day is worked unless that calendar (CMSMZ) marks it with
//   MZ003 other than "Y", so a factory without a calendar works every day.
//   The count is not read. An empty date answers an empty text; a date that
//   is no day, another mode, or no working day within a year fails.
#include <chrono>
#include <cstdio>
#include <string>

#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

namespace host {

namespace {

constexpr int kDaysSearched = 366;

std::chrono::year_month_day DayOf(const WideString& text, bool& ok) {
  ok = text.size() == 8;
  for (char16_t c : text) ok = ok && c >= u'0' && c <= u'9';
  if (!ok) return {};
  const std::string s = plat::U8(text);
  const std::chrono::year_month_day day{std::chrono::year(std::stoi(s.substr(0, 4))),
                                        std::chrono::month(static_cast<unsigned>(std::stoi(s.substr(4, 2)))),
                                        std::chrono::day(static_cast<unsigned>(std::stoi(s.substr(6, 2))))};
  ok = day.ok();
  return day;
}

WideString TextOf(const std::chrono::year_month_day& day) {
  char out[16];
  std::snprintf(out, sizeof out, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return plat::W(out);
}

}  // namespace

Variant ImportCalendar(SalesData& data, const std::vector<Variant>& v) {
  const WideString mode = SalesText(v, 0), date = SalesText(v, 1), factory = SalesText(v, 3);
  if (mode != u"2") SalesRefuse(u"Calendar", u"the mode \"" + mode + u"\" is not 2");
  if (date.empty()) return Variant(WideString());
  bool ok = false;
  const std::chrono::year_month_day first = DayOf(date, ok);
  if (!ok) SalesRefuse(u"Calendar", u"\"" + date + u"\" is no date");

  const QueryResult calendar = data.db().Query(u"SELECT MB004 FROM CMSMB WHERE MB001 = ?", {Variant(factory)});
  const WideString code = calendar.rows.empty() ? WideString() : plat::Trim(plat::VarToStr(calendar.rows[0][0]));
  if (code.empty()) return Variant(TextOf(first));
  // The days off from the date on, read once.
  const QueryResult off =
      data.db().Query(u"SELECT MZ002 FROM CMSMZ WHERE MZ001 = ? AND MZ002 >= ? AND MZ003 <> 'Y' ORDER BY MZ002",
                      {Variant(code), Variant(date)});
  std::size_t next = 0;
  std::chrono::sys_days day{first};
  for (int i = 0; i < kDaysSearched; ++i, day += std::chrono::days(1)) {
    const WideString text = TextOf(std::chrono::year_month_day(day));
    while (next < off.rows.size() && plat::VarToStr(off.rows[next][0]) < text) ++next;
    if (next >= off.rows.size() || plat::VarToStr(off.rows[next][0]) != text) return Variant(text);
  }
  SalesRefuse(u"Calendar", u"calendar " + code + u" has no working day within a year of " + date);
}

}  // namespace host
