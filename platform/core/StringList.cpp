/*
 * Holds an ordered list of lines that also serves as a table of name=value pairs and reads and
 * writes itself as line-broken or delimited text. Value and SetValue find their line through
 * IndexOfName, so the first line with a name stands for it and later duplicates stay untouched. A
 * bad index given by a caller raises BoundsError through BadIndex. SetText and SetDelimitedText
 * drop the former lines before reading.
 */
#include "platform/core/StringList.h"

#include <algorithm>

#include "platform/core/Exceptions.h"

namespace plat {

namespace {
[[noreturn]] void BadIndex(std::size_t i) {
  // Shown as a signed number, so a -1 passed on as an index reads "(-1)" in the message.
  throw BoundsError(u"List index out of bounds (" + IntToStr(static_cast<std::int64_t>(i)) + u")");
}

WideView NamePart(WideView line, bool& hasEquals) {
  auto p = line.find(u'=');
  hasEquals = p != WideView::npos;
  return hasEquals ? line.substr(0, p) : WideView();
}
}  // namespace

const WideString& StringList::operator[](std::size_t i) const {
  if (i >= lines_.size()) BadIndex(i);
  return lines_[i];
}

WideString& StringList::operator[](std::size_t i) {
  if (i >= lines_.size()) BadIndex(i);
  return lines_[i];
}

std::size_t StringList::Add(WideString line) {
  lines_.push_back(std::move(line));
  return lines_.size() - 1;
}

void StringList::Insert(std::size_t index, WideString line) {
  if (index > lines_.size()) BadIndex(index);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void StringList::Delete(std::size_t index) {
  if (index >= lines_.size()) BadIndex(index);
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

int StringList::IndexOf(WideView s) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (SameText(lines_[i], s)) return static_cast<int>(i);
  return -1;
}

int StringList::IndexOfName(WideView name) const {
  // A line's name ends at its first '=', and only '=' matches '=' ignoring
  // case: a line of the name holds '=' just past as many units as the name
  // has, so no line need be searched for its '='. A name holding '=' itself
  // is matched by no line but goes the long way.
  if (name.find(u'=') == WideView::npos) {
    const std::size_t n = name.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const WideString& line = lines_[i];
      // The length test comes first so that line[n] exists. For the name "ab", "abc=1" fails on
      // line[2], a 'c', without a text comparison.
      if (line.size() > n && line[n] == u'=' && SameText(WideView(line).substr(0, n), name)) return static_cast<int>(i);
    }
    return -1;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    bool eq;
    WideView n = NamePart(lines_[i], eq);
    if (eq && SameText(n, name)) return static_cast<int>(i);
  }
  return -1;
}

WideString StringList::Value(WideView name) const {
  int i = IndexOfName(name);
  return i < 0 ? WideString() : ValueAt(static_cast<std::size_t>(i));
}

void StringList::SetValue(WideView name, WideView value) {
  int i = IndexOfName(name);
  // An empty value removes the line, so SetValue never stores a bare "name=".
  if (value.empty()) {
    if (i >= 0) Delete(static_cast<std::size_t>(i));
    return;
  }
  // A line rewritten keeps its storage: traces rewrite theirs constantly.
  WideString& line = i >= 0 ? lines_[static_cast<std::size_t>(i)] : lines_.emplace_back();
  line.assign(name).append(1, u'=').append(value);
}

WideString StringList::NameAt(std::size_t index) const {
  bool eq;
  return WideString(NamePart((*this)[index], eq));
}

WideString StringList::ValueAt(std::size_t index) const {
  const WideString& line = (*this)[index];
  // The first '=' splits the line, so "a=b=c" has the value "b=c".
  auto p = line.find(u'=');
  return p == WideString::npos ? WideString() : line.substr(p + 1);
}

WideString StringList::Text() const {
  WideString out;
  for (const auto& l : lines_) {
    out += l;
    out += u"\r\n";
  }
  return out;
}

void StringList::SetText(WideView text) {
  lines_.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != u'\r' && text[j] != u'\n') ++j;
    lines_.emplace_back(text.substr(i, j - i));
    // CR LF, a lone CR and a lone LF each end one line, and a break at the very end adds no empty
    // line, so the final CR LF that Text writes does not grow the list.
    if (j < text.size() && text[j] == u'\r') ++j;
    if (j < text.size() && text[j] == u'\n') ++j;
    i = j;
  }
}

WideString StringList::DelimitedText(WideChar delimiter) const {
  WideString out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out.push_back(delimiter);
    const WideString& l = lines_[i];
    // A single empty line is written as a pair of quotes, since empty text reads back as no lines
    // at all.
    bool quote = l.empty() && lines_.size() == 1;
    for (char16_t c : l)
      if (c <= 32 || c == u'"' || c == delimiter) quote = true;
    if (!quote) {
      out += l;
      continue;
    }
    out.push_back(u'"');
    for (char16_t c : l) {
      if (c == u'"') out.push_back(u'"');
      out.push_back(c);
    }
    out.push_back(u'"');
  }
  return out;
}

void StringList::SetDelimitedText(WideView text, WideChar delimiter) {
  lines_.clear();
  if (text.empty()) return;
  std::size_t i = 0;
  while (true) {
    WideString item;
    if (i < text.size() && text[i] == u'"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == u'"') {
          // A doubled quote inside quotes stands for one; a single one closes the quoted part, and
          // what follows up to the delimiter still joins the item: "ab"cd gives abcd.
          if (i + 1 < text.size() && text[i + 1] == u'"') {
            item.push_back(u'"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item.push_back(text[i++]);
      }
      while (i < text.size() && text[i] != delimiter) item.push_back(text[i++]);
    } else {
      while (i < text.size() && text[i] != delimiter) item.push_back(text[i++]);
    }
    lines_.push_back(std::move(item));
    if (i >= text.size()) break;
    ++i;  // the delimiter
    // A delimiter at the end means one more item, an empty one: "a," gives two.
    if (i == text.size()) {
      lines_.emplace_back();
      break;
    }
  }
}

void StringList::Sort() {
  // Stable, so lines that compare equal keep their order.
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const WideString& a, const WideString& b) { return CompareText(a, b) < 0; });
}

}  // namespace plat
