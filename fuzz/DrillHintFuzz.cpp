// The hint of a menu item designed at run time: the first line holds the
// values of the fields, separated by tabs, the rest is the hint. Whatever the
// hint says, a usable one names only plain names and query operators, and
// the condition built from it with any values keeps every value inside a
// quoted literal: outside the quotes there are only names, operators,
// blanks and the joining words.
#include <cstdint>
#include <vector>

#include "framework/qbe/QBEWhere.h"
#include "framework/single/SingleDrill.h"
#include "fuzz/FuzzSupport.h"

using plat::WideChar;
using plat::WideString;

namespace {

bool OutsideQuotes(WideChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.' ||
         c == u' ' || c == u'=' || c == u'<' || c == u'>';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const WideString valueLine = plat::W(in.Line());
  const WideString hintText = plat::W(in.Rest());

  const TDrillHint hint = ParseDrillHint(hintText);
  if (!hint.fault.empty()) return 0;
  std::vector<WideString> values;
  std::size_t start = 0;
  while (start <= valueLine.size()) {
    const std::size_t tab = valueLine.find(u'\t', start);
    values.push_back(valueLine.substr(start, tab == WideString::npos ? WideString::npos : tab - start));
    if (tab == WideString::npos) break;
    start = tab + 1;
  }
  for (const TDrillHintCondition& c : hint.conditions) {
    fuzz::Require(IsPlainDrillName(c.target, true), "a usable hint has a target that is no plain name");
    fuzz::Require(QBEOperatorIndex(c.op) >= 0, "a usable hint has an operator the query dialog lacks");
    fuzz::Require(IsPlainDrillName(c.component, false) && IsPlainDrillName(c.field, false),
                  "a usable hint reads a value from no plain component and field");
  }

  const WideString condition = DrillHintCondition(hint, values);
  bool quoted = false;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    const WideChar c = condition[i];
    if (c == u'\'') {
      if (quoted && i + 1 < condition.size() && condition[i + 1] == u'\'') {
        ++i;
        continue;
      }
      quoted = !quoted;
      continue;
    }
    if (!quoted) fuzz::Require(OutsideQuotes(c), "a character of a value escaped its literal");
  }
  fuzz::Require(!quoted, "a literal of the condition is not closed");
  return 0;
}
