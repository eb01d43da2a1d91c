/*
 * Keeps ordered lists of column, index and parameter definitions, each in a vector its class owns.
 * Access by position goes through one bounds-checked helper, and lookup by name through one linear
 * search. The named adds for columns and indexes search before they append, so a refused duplicate
 * leaves the list unchanged. References and pointers handed out point into the vector, so a later
 * add or delete can invalidate them.
 */
#include "platform/data/Defs.h"

namespace plat::data {

namespace {

template <class T>
T& At(std::vector<T>& v, int index) {
  // The sign is tested before the cast below, which would turn -1 into a huge position.
  if (index < 0 || index >= static_cast<int>(v.size()))
    throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return v[static_cast<std::size_t>(index)];
}

template <class T>
int IndexByName(const std::vector<T>& v, WideView name) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (SameText(v[i].Name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<WideString> SplitFieldNames(WideView names) {
  std::vector<WideString> out;
  std::size_t start = 0;
  // The bound includes names.size(), where substr still yields an empty text. "A; B" gives "A"
  // from 0 to 1, then " B" trimmed to "B", and start becomes 5, which ends the loop. In "A;" the
  // last pass starts at 2 and its empty part is dropped.
  while (start <= names.size()) {
    std::size_t end = names.find(u';', start);
    if (end == WideView::npos) end = names.size();
    WideString part = Trim(names.substr(start, end - start));
    if (!part.empty()) out.push_back(std::move(part));
    start = end + 1;
  }
  return out;
}

FieldDef& FieldDefs::Add(WideView name, FieldType type, int size, bool required) {
  if (IndexOf(name) >= 0) throw DatabaseError(u"Duplicate field name '" + WideString(name) + u"'");
  FieldDef& d = AddFieldDef();
  d.Name = WideString(name);
  d.DataType = type;
  d.Size = size;
  d.Required = required;
  return d;
}

FieldDef& FieldDefs::AddFieldDef() { return items_.emplace_back(); }
FieldDef& FieldDefs::Items(int index) { return At(items_, index); }
// At takes only a mutable vector, hence the cast; the element goes back out as const.
const FieldDef& FieldDefs::Items(int index) const { return At(const_cast<std::vector<FieldDef>&>(items_), index); }
int FieldDefs::IndexOf(WideView name) const { return IndexByName(items_, name); }
const FieldDef* FieldDefs::Find(WideView name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}
void FieldDefs::Delete(int index) {
  // Called only for its bounds check, since erase with a bad position is undefined behaviour.
  At(items_, index);
  items_.erase(items_.begin() + index);
}

IndexDef& IndexDefs::Add(WideView name, WideView fields, IndexOptions options) {
  if (IndexOf(name) >= 0) throw DatabaseError(u"Duplicate index name '" + WideString(name) + u"'");
  IndexDef& d = AddIndexDef();
  d.Name = WideString(name);
  d.Fields = WideString(fields);
  d.Options = options;
  return d;
}

IndexDef& IndexDefs::AddIndexDef() { return items_.emplace_back(); }
IndexDef& IndexDefs::Items(int index) { return At(items_, index); }
const IndexDef& IndexDefs::Items(int index) const { return At(const_cast<std::vector<IndexDef>&>(items_), index); }
int IndexDefs::IndexOf(WideView name) const { return IndexByName(items_, name); }
const IndexDef* IndexDefs::Find(WideView name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}
void IndexDefs::Delete(int index) {
  At(items_, index);
  items_.erase(items_.begin() + index);
}

// Unlike the named adds above, this accepts a name already present; FindParam then returns the
// earliest match.
Param& Params::CreateParam(FieldType type, WideView name, ParamType paramType) {
  Param& p = items_.emplace_back();
  p.Name = WideString(name);
  p.DataType = type;
  p.Type = paramType;
  return p;
}
Param& Params::Items(int index) { return At(items_, index); }
const Param& Params::Items(int index) const { return At(const_cast<std::vector<Param>&>(items_), index); }
Param* Params::FindParam(WideView name) {
  int i = IndexByName(items_, name);
  return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}
Param& Params::ParamByName(WideView name) {
  Param* p = FindParam(name);
  if (!p) throw DatabaseError(u"Parameter '" + WideString(name) + u"' not found");
  return *p;
}

}  // namespace plat::data
