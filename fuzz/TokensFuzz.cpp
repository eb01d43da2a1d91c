// Token readers: the first byte picks a list delimiter, the first line is a
// token delimiter and the rest the text. Cutting tokens takes the text apart
// into token and delimiter exactly, and a list read from a delimited or a
// line text reads the same from the text it writes.
#include <algorithm>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/StringList.h"
#include "runtime/TextUtils.h"

using plat::WideString;

namespace {

// Cuts the text token by token; each cut must leave the token, the delimiter
// it found and the rest that the text was made of.
void CutAll(WideString text, const WideString& delimiter, bool ignoreCase) {
  while (!text.empty()) {
    const WideString before = text;
    const WideString token = ignoreCase ? CutTokenW(text, delimiter) : CutToken(text, delimiter);
    fuzz::Require(before.starts_with(token), "a cut token is not where the text begins");
    if (text.empty() && token == before) break;
    fuzz::Require(before.size() == token.size() + delimiter.size() + text.size(), "a cut lost or kept characters");
    const WideString found = before.substr(token.size(), delimiter.size());
    fuzz::Require(ignoreCase ? plat::UpperCase(found) == plat::UpperCase(delimiter) : found == delimiter,
                  "a cut was made at no delimiter");
    fuzz::Require(before.ends_with(text), "the text after a cut is not what followed the delimiter");
  }
}

void ReadList(plat::StringList& list) {
  for (std::size_t i = 0; i < std::min<std::size_t>(list.Count(), 16); ++i) {
    const WideString name = list.NameAt(i);
    (void)list.ValueAt(i);
    (void)list.IndexOfName(name);
    (void)list.Value(name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char16_t kListDelimiters[] = {u',', u';', u'|', u'\t', u' '};
  fuzz::Input in(data, size);
  const char16_t listDelimiter = kListDelimiters[in.Pick(5)];
  const WideString delimiter = plat::W(in.Line());
  const WideString text = plat::W(in.Rest());

  const int count = GetTokenCount(text, delimiter);
  for (int n = 0; n <= std::min(count + 1, 64); ++n) (void)GetToken(text, delimiter, n);
  CutAll(text, delimiter, false);
  CutAll(text, delimiter, true);

  plat::StringList list, again;
  list.SetDelimitedText(text, listDelimiter);
  again.SetDelimitedText(list.DelimitedText(listDelimiter), listDelimiter);
  fuzz::Require(again.Lines() == list.Lines(), "a delimited list does not read back from its own text");
  ReadList(list);

  list.SetText(text);
  again.SetText(list.Text());
  fuzz::Require(again.Lines() == list.Lines(), "a list of lines does not read back from its own text");
  ReadList(list);
  return 0;
}
