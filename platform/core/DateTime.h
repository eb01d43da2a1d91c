#pragma once
// Date-time values as the system keeps them: days since 1899-12-30 as a double,
// the fraction being the time of day. The clock is injected.
#include <memory>

#include "platform/core/Text.h"

namespace plat {

struct DateTime {
  double value = 0.0;
  friend bool operator==(DateTime a, DateTime b) { return a.value == b.value; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.value <=> b.value; }
};

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int msec);

// Years 1..9999. The Try forms never throw; the plain forms throw ConversionError.
// Decoding (and everything that reads a date's calendar: DayOfWeek, IncMonth,
// the texts) throws ConversionError for a value outside those years, NaN or
// an infinity.
bool TryEncodeDate(int year, int month, int day, DateTime& out);
DateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int minute, int second, int msec, DateTime& out);
DateTime EncodeTime(int hour, int minute, int second, int msec = 0);
void DecodeDate(DateTime dt, int& year, int& month, int& day);
void DecodeTime(DateTime dt, int& hour, int& minute, int& second, int& msec);
DateTime DateOf(DateTime dt);
DateTime TimeOf(DateTime dt);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(DateTime dt);
DateTime IncMonth(DateTime dt, int months);

// Tokens: yyyy yy m mm d dd h hh n nn s ss z zzz (m/mm right after h or hh
// means minutes), "/" and ":" give the locale's separators, text in quotes
// stands as it is, any other character stands as it is.
WideString FormatDateTime(WideView format, DateTime dt);
// The locale's short date; long time; both (time left out when it is 00:00:00).
WideString DateToStr(DateTime dt);
WideString TimeToStr(DateTime dt);
WideString DateTimeToStr(DateTime dt);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// A clock that always answers the same moment, for tests and replays.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }

 private:
  DateTime now_;
};

// The current moment of the installed clock (the system clock, local time,
// unless a test installed another).
DateTime Now();
DateTime Today();
// Installs a clock; nullptr restores the system clock.
void SetClock(std::shared_ptr<const Clock> clock);
std::shared_ptr<const Clock> CurrentClock();

class ScopedClock {
 public:
  explicit ScopedClock(DateTime now);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<const Clock> previous_;
};

}  // namespace plat
