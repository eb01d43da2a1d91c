// Stored layout texts hold sections "[tag]...[/tag]" (the sub-detail
// windows' grids and dock panels, the grid section of a page setting). The
// first line of the input is the tag, the rest the stored text: a section
// found lies inside the text, begins with its start tag, ends with the
// first end tag after it, and cutting it out leaves the text around it.
#include <cstdint>
#include <optional>

#include "framework/root/LayoutRows.h"
#include "fuzz/FuzzSupport.h"

using plat::WideString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const WideString tag = plat::W(in.Line());
  const WideString text = plat::W(in.Rest());
  const std::optional<admtb::Section> s = admtb::FindSection(text, tag);
  const WideString open = u"[" + tag + u"]";
  const WideString close = u"[/" + tag + u"]";
  if (!s) {
    const std::size_t at = text.find(open);
    fuzz::Require(at == WideString::npos || text.find(close, at + open.size()) == WideString::npos,
                  "a section with both tags was not found");
    return 0;
  }
  fuzz::Require(s->begin == text.find(open), "the section does not begin at the first start tag");
  fuzz::Require(s->contentBegin == s->begin + open.size() && s->contentBegin <= s->contentEnd,
                "the content does not follow the start tag");
  fuzz::Require(text.compare(s->contentEnd, close.size(), close) == 0 && s->end == s->contentEnd + close.size() &&
                    s->end <= text.size(),
                "the section does not end with its end tag");
  fuzz::Require(text.substr(s->contentBegin, s->contentEnd - s->contentBegin).find(close) == WideString::npos,
                "the content holds an end tag");
  return 0;
}
