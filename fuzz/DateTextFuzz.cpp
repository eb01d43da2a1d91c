// Date texts: a date typed in the locale's short date (the variant's reading
// of a text), and the readers of a date by the company's date order code.
// The input is an order code, a locale, a duration kind and a step, then a
// separator line, and the rest is the text. A date read by an order code
// shows in that order as a text that reads back as the same date, and a date
// read from the locale's text reads back from its own text.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/Variant.h"
#include "runtime/DateUtils.h"

using plat::DateTime;
using plat::Variant;
using plat::WideString;

namespace {

plat::LocaleSettings PickLocale(fuzz::Input& in) {
  static const char16_t* const kPatterns[] = {u"yyyy/mm/dd", u"mm/dd/yyyy", u"dd/mm/yyyy", u"yyyy/m/d", u"d/m/yyyy"};
  static const char16_t kSeparators[] = {u'/', u'-', u'.'};
  plat::LocaleSettings locale;
  locale.shortDateFormat = kPatterns[in.Pick(5)];
  locale.dateSeparator = kSeparators[in.Pick(3)];
  return locale;
}

void ReadByLocale(const WideString& text) {
  DateTime date;
  try {
    date = Variant(text).ToDateTime();
  } catch (const plat::ConversionError&) {
    return;
  }
  // Shown as the locale shows it (to the second), the date reads back.
  fuzz::Require(Variant(plat::DateTimeToStr(date)).ToDateTime() == date, "a date read does not read back");
}

bool UsableSeparator(const WideString& sep) {
  return sep == u"*" || (sep.size() == 1 && !plat::IsDigit(sep[0]) && sep[0] > u' ');
}

void ReadByOrder(const WideString& text, int order, const WideString& sep, int step, int kind) {
  const DateTime date = OrderStrToDate(text, order, sep);
  (void)OrderStrToYMD(text, order, sep);
  (void)DisplayDateToYMD(text, order, sep, kind % 2 == 0, text);
  (void)EmptyDateMask(order, sep);
  (void)YMDToDate(text);
  (void)IsValidYMD(text);
  (void)FormatYMDText(text, sep);
  static const char16_t* const kKinds[] = {u"D", u"m", u"Y", u"W"};
  (void)IncYMD(Variant(text), kKinds[kind % 4], step);
  if (date.value != 0) (void)IncYMD(Variant(date), kKinds[kind % 4], step);
  (void)AddTimeLen(text, sep, step % 2 == 0 ? 1 : -1, kind % 4 - 1);
  try {
    (void)DateToOrderStr(order, sep, 1, date, text);
  } catch (const plat::ConversionError&) {
    // The time of day is not numeric.
  }
  if (date.value == 0 || !UsableSeparator(sep)) return;
  int y, m, d;
  plat::DecodeDate(date, y, m, d);
  // ROC years before the first show as no year.
  if ((order == 4 || order == 5) && y <= 1911) return;
  const WideString shown = DateToOrderStr(order, sep, 0, date, u"");
  fuzz::Require(OrderStrToDate(shown, order, sep) == date, "a date shown in its order does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int order = static_cast<int>(in.Pick(8));
  const plat::ScopedLocale locale(PickLocale(in));
  const int kind = static_cast<int>(in.Pick(8));
  const int step = in.Int32();
  const WideString sep = plat::W(in.Line());
  const WideString text = plat::W(in.Rest());
  ReadByLocale(text);
  ReadByOrder(text, order, sep, step, kind);
  return 0;
}
