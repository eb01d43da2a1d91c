// Number display formats: eight bytes are the value (any double, NaN and the
// infinities included), the rest the format, under the default locale and
// one whose separators are other characters.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Format.h"
#include "platform/core/Locale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const bool otherLocale = in.Pick(2) == 1;
  const double value = in.Double();
  const plat::WideString format = plat::W(in.Rest());
  plat::LocaleSettings locale;
  if (otherLocale) {
    locale.decimalSeparator = u',';
    locale.thousandSeparator = u'.';
  }
  plat::ScopedLocale scoped(locale);
  (void)plat::FormatFloat(format, value);
  return 0;
}
