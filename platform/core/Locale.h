#pragma once
// The user's locale as the system reads it. Injected, so that every date and
// number rule can be tested under any setting.
#include "platform/core/Text.h"

namespace plat {

struct LocaleSettings {
  WideChar dateSeparator = u'/';
  WideChar timeSeparator = u':';
  WideChar decimalSeparator = u'.';
  WideChar thousandSeparator = u',';
  // Patterns of FormatDateTime; "/" and ":" in them stand for the separators above.
  WideString shortDateFormat = u"yyyy/mm/dd";
  WideString longTimeFormat = u"hh:nn:ss";
  // The system's ANSI code page and the locale identifier taken at start
  // (950 and 1028: Traditional Chinese, Taiwan).
  int ansiCodePage = 950;
  int localeId = 1028;
};

const LocaleSettings& Locale();
void SetLocale(const LocaleSettings& settings);

// Installs a locale for the life of the object and restores the former one.
class ScopedLocale {
 public:
  explicit ScopedLocale(const LocaleSettings& settings);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  LocaleSettings saved_;
};

}  // namespace plat
