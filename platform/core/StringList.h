#pragma once
// An ordered list of text lines with the system's name=value semantics: a
// line "Name=Value" is looked up by its name without regard to letter case,
// and writing an empty value removes the line.
#include <cstddef>
#include <vector>

#include "platform/core/Text.h"

namespace plat {

class StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<WideString> lines) : lines_(lines) {}

  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  // Index access raises BoundsError outside 0..Count()-1.
  const WideString& operator[](std::size_t i) const;
  WideString& operator[](std::size_t i);

  std::size_t Add(WideString line);
  void Insert(std::size_t index, WideString line);
  void Delete(std::size_t index);
  void Clear() { lines_.clear(); }
  void Assign(const StringList& other) { lines_ = other.lines_; }

  // Index of the first line equal to s ignoring case; -1 when absent.
  int IndexOf(WideView s) const;
  // Index of the first line whose name (the part before the first "=")
  // equals name ignoring case; -1 when absent.
  int IndexOfName(WideView name) const;
  // Value of the first line with the name; empty when absent.
  WideString Value(WideView name) const;
  // Replaces the value of the first line with the name, or adds a line;
  // an empty value removes the line.
  void SetValue(WideView name, WideView value);
  // Name and value of the line at index; a line without "=" has an empty
  // name and an empty value.
  WideString NameAt(std::size_t index) const;
  WideString ValueAt(std::size_t index) const;

  // Lines joined by CR LF, each line ending in one; setting splits at CR LF,
  // LF or CR.
  WideString Text() const;
  void SetText(WideView text);
  // Lines joined by the delimiter; entries containing blanks, quotes or the
  // delimiter are double-quoted with inner quotes doubled. Setting reverses it.
  WideString DelimitedText(WideChar delimiter = u',') const;
  void SetDelimitedText(WideView text, WideChar delimiter = u',');

  // Sorts ignoring case (stable).
  void Sort();

  const std::vector<WideString>& Lines() const { return lines_; }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

 private:
  std::vector<WideString> lines_;
};

}  // namespace plat
