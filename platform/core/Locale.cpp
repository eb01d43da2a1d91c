/*
 * Keeps one locale record for the whole program, built with its defaults on first use, which
 * SetLocale replaces and ScopedLocale swaps for its lifetime.
 */
#include "platform/core/Locale.h"

namespace plat {

namespace {
LocaleSettings& Current() {
  static LocaleSettings settings;
  return settings;
}
}  // namespace

const LocaleSettings& Locale() { return Current(); }
void SetLocale(const LocaleSettings& settings) { Current() = settings; }

ScopedLocale::ScopedLocale(const LocaleSettings& settings) : saved_(Current()) { Current() = settings; }
ScopedLocale::~ScopedLocale() { Current() = saved_; }

}  // namespace plat
