// The stored layout of a grid view (the format is described in GridView.h).
#include <algorithm>
#include <map>

#include "platform/core/Stream.h"
#include "platform/dbui/DbuiPrivate.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassInfo.h"

namespace plat::dbui {

namespace {

// Compared as a whole line, tab included, before anything is split into fields, so a layout with
// another number after the tab is refused like any foreign stream.
constexpr const char* kVersionLine = "GridViewLayout\t1";

// Keeps one value inside one field of one line: tabs and line breaks become a backslash and a
// letter, and the backslash itself is doubled so that Unescape can tell a written \t from a tab. A
// value of a, tab, b is stored as the four characters a\tb.
std::string Escape(WideView s) {
  std::string u = U8(s), out;
  for (char c : u) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

WideString Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char n = s[++i];
    out += n == 't' ? '\t' : n == 'r' ? '\r' : n == 'n' ? '\n' : n;
  }
  return W(out);
}

// Splits on raw tabs first and unescapes each piece afterwards; the other order would turn an
// escaped tab into a separator. The result has at least one field, even for an empty line, which
// is why the callers read f[0] without a check.
std::vector<WideString> Fields(const std::string& line) {
  std::vector<WideString> out;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    out.push_back(Unescape(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return out;
}

void WriteLine(MemoryStream& s, const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += fields[i];
  }
  line += '\n';
  s.WriteBytes(line);
}

// "Name=Value" fields of the stored properties an object answers for.
template <class Obj>
void AddStored(std::vector<std::string>& fields, Obj& obj) {
  StringList names = obj.StoredProperties();
  for (const WideString& n : names) {
    WideString v;
    if (Trim(n).empty() || !obj.GetStoredValue(Trim(n), v)) continue;
    fields.push_back(Escape(Trim(n) + u"=" + v));
  }
}

WideString VariantForm(const Variant& v) {
  if (v.IsNull()) return u"N:";
  if (v.IsEmpty()) return u"U:";
  if (v.IsBoolean()) return v.ToBool() ? u"B:True" : u"B:False";
  if (v.IsOrdinal()) return u"I:" + IntToStr(v.ToInt64());
  if (v.Type() == VarType::Date) return u"D:" + FloatToStr(v.ToDouble());
  if (v.IsNumeric()) return u"F:" + FloatToStr(v.ToDouble());
  if (v.IsArray()) {
    WideString out = u"A:";
    bool first = true;
    // Backslashes are doubled before the semicolons are guarded; the other way round, the guards
    // would be doubled too. An array of the string a;b and the number 5 gives A:S:a\;b;I:5, and an
    // array inside an array is escaped once more per level.
    for (const Variant& e : v.Array().Items()) {
      if (!first) out += u";";
      // Elements never hold ";" unescaped: a backslash guards it.
      out += StringReplaceAll(StringReplaceAll(VariantForm(e), u"\\", u"\\\\"), u";", u"\\;");
      first = false;
    }
    return out;
  }
  return u"S:" + v.ToString();
}

// Reads what VariantForm wrote and keeps a damaged number as text: I:12x comes back as the string
// 12x. Text with no colon in second place is taken whole as a string, and S needs no case because
// the default returns the body.
Variant VariantFromForm(WideView s) {
  if (s.size() < 2 || s[1] != u':') return Variant(WideString(s));
  WideView body = s.substr(2);
  switch (s[0]) {
    case u'N': return Variant::Null();
    case u'U': return Variant();
    case u'B': return Variant(SameText(body, u"True"));
    case u'I': {
      std::int64_t n = 0;
      return TryStrToInt64(body, n) ? Variant(static_cast<long long>(n)) : Variant(WideString(body));
    }
    case u'F': {
      double d = 0;
      return TryStrToFloat(body, d) ? Variant(d) : Variant(WideString(body));
    }
    case u'D': {
      double d = 0;
      return TryStrToFloat(body, d) ? Variant(DateTime{d}) : Variant(WideString(body));
    }
    case u'A': {
      std::vector<Variant> items;
      WideString cur;
      // An empty body is an array without elements. Otherwise there is one more element than there
      // are separators, and the last is added after the loop: I:1;I:2 adds 1 at the semicolon and
      // 2 at the end.
      bool any = !body.empty();
      for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == u'\\' && i + 1 < body.size()) {
          cur += body[++i];
        } else if (body[i] == u';') {
          items.push_back(VariantFromForm(cur));
          cur.clear();
        } else {
          cur += body[i];
        }
      }
      if (any) items.push_back(VariantFromForm(cur));
      return Variant(VarArray::Of(std::move(items)));
    }
    default: return Variant(WideString(body));
  }
}

// Writes the criteria tree depth first, each line carrying its depth: the root list is 0 and its
// members are 1. RestoreFilter rebuilds the nesting from these numbers and the order of the lines
// alone, so a list has to come before its members.
void StoreCriteria(MemoryStream& s, const FilterCriteriaItemList& list, int depth) {
  WriteLine(s, {"Criteria", U8(IntToStr(depth)), "List", list.BoolOperator() == fboAnd ? "AND" : "OR"});
  for (int i = 0; i < list.Count(); ++i) {
    FilterCriteriaNode* n = list.Items(i);
    if (n->IsItemList()) {
      StoreCriteria(s, static_cast<FilterCriteriaItemList&>(*n), depth + 1);
      continue;
    }
    auto& item = static_cast<FilterCriteriaItem&>(*n);
    WriteLine(
        s, {"Criteria", U8(IntToStr(depth + 1)), "Item", Escape(item.Column() ? item.Column()->Name() : u""),
            U8(FilterOperatorName(item.Operator())), Escape(VariantForm(item.Value())), Escape(item.DisplayValue())});
  }
}

// A stored layout: its lines between the version line and End, each split
// into its fields.
using LayoutLines = std::vector<std::vector<WideString>>;

// Reads up to and including End, so the stream is left at whatever follows the layout. When the
// version line is missing the position goes back to where it was, and a caller can try to read the
// stream as something else.
LayoutLines ReadLayout(MemoryStream& stream) {
  std::string line;
  std::int64_t start = stream.Position();
  if (!stream.ReadLine(line) || line != kVersionLine) {
    stream.SetPosition(start);
    throw GridStoreError(u"The stream holds no grid layout");
  }
  LayoutLines lines;
  while (stream.ReadLine(line)) {
    if (line == "End") return lines;
    lines.push_back(Fields(line));
  }
  throw GridStoreError(u"The grid layout has no end");
}

// Whether the layout names a view other than the one wanted (a layout or a
// view without a name matches any).
bool NamesOtherView(const LayoutLines& lines, const WideString& want) {
  for (auto& f : lines)
    if (f[0] == u"View" && f.size() > 1 && !want.empty() && !f[1].empty() && !SameText(f[1], want)) return true;
  return false;
}

bool HasLine(const LayoutLines& lines, const char16_t* kind) {
  for (auto& f : lines)
    if (f[0] == kind) return true;
  return false;
}

// Splits a "Name=Value" field; false when it has no "=".
bool NameValue(const WideString& field, WideString& name, WideString& value) {
  // The first equals sign divides, so a caption such as a=b keeps its own. Only the name is
  // trimmed; blanks in the value are part of it.
  std::size_t eq = field.find(u'=');
  if (eq == WideString::npos) return false;
  name = Trim(WideView(field).substr(0, eq));
  value = field.substr(eq + 1);
  return true;
}

// A restored column with the places it takes once every column is known.
struct Pending {
  GridColumn* column;
  std::map<WideString, WideString> values;  // upper-case name -> value
  bool Has(const char16_t* n) const { return values.count(UpperCase(n)) != 0; }
  // Throws when the place is missing, so Has must be asked first. A place that is no number reads
  // as -1.
  int Int(const char16_t* n) const { return StrToIntDef(values.at(UpperCase(n)), -1); }
};

// Sets a place of the columns that have it, in ascending order of the place
// (equal places keep the layout's order).
void PlaceInOrder(std::vector<Pending>& pending, const char16_t* place, bool (*takes)(const Pending&),
                  void (*set)(Pending&, int)) {
  std::vector<Pending*> order;
  for (auto& p : pending)
    if (p.Has(place) && takes(p)) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(),
                   [place](Pending* a, Pending* b) { return a->Int(place) < b->Int(place); });
  // Going upwards, each column is put behind the ones already placed and does not push them along.
  // For A B C with C at 0, A at 1 and B at 2, moving C gives C A B, and the other two already
  // stand right.
  for (Pending* p : order) set(*p, p->Int(place));
}

// Column indexes first, then bands and rows, then the places in the rows,
// then the sort indexes of the sorted columns.
void PlaceColumns(std::vector<Pending>& pending) {
  PlaceInOrder(
      pending, u"Index", [](const Pending&) { return true; }, [](Pending& p, int i) { p.column->SetIndex(i); });
  for (auto& p : pending) {
    BandedColumnPosition* pos = p.column->Position();
    if (!pos) continue;
    // The row comes before the band, so that entering the band puts the column into the right row
    // at once. A row below 0 becomes 0, while a band of -1 is passed on and takes the column out
    // of its band.
    if (p.Has(u"RowIndex")) pos->SetRowIndex(std::max(0, p.Int(u"RowIndex")));
    if (p.Has(u"BandIndex")) pos->SetBandIndex(p.Int(u"BandIndex"));
  }
  PlaceInOrder(
      pending, u"ColIndex", [](const Pending& p) { return p.column->Position() != nullptr; },
      [](Pending& p, int i) { p.column->Position()->SetColIndex(i); });
  // A negative sort index is kept back because SetSortIndex would take it as a request to end the
  // sorting. The sort orders are in place by now, as RestoreColumns applies them before it calls
  // PlaceColumns.
  PlaceInOrder(
      pending, u"SortIndex",
      [](const Pending& p) { return p.Int(u"SortIndex") >= 0 && p.column->SortOrder() != soNone; },
      [](Pending& p, int i) { p.column->SetSortIndex(i); });
}

void RestoreViewProperties(TableView& view, const LayoutLines& lines) {
  for (auto& f : lines) {
    if (f[0] != u"Property") continue;
    for (std::size_t i = 1; i < f.size(); ++i) {
      WideString n, v;
      if (NameValue(f[i], n, v)) view.SetStoredValue(n, v);
    }
  }
}

}  // namespace

void TableView::StoreToStream(MemoryStream& stream, GridStoreOptions options, WideView saveViewName,
                              WideView ownerName) {
  WriteLine(stream, {kVersionLine});
  WriteLine(stream, {"View", Escape(saveViewName.empty() ? WideView(Name()) : saveViewName), Escape(ownerName)});
  std::vector<std::string> props{"Property"};
  AddStored(props, *this);
  if (props.size() > 1) WriteLine(stream, props);
  for (GridBand* b : StoredBands()) {
    std::vector<std::string> f{"Band", U8(IntToStr(b->ID()))};
    AddStored(f, *b);
    WriteLine(stream, f);
  }
  for (GridColumn* c : columns_) {
    std::vector<std::string> f{"Column", Escape(c->Name())};
    AddStored(f, *c);
    WriteLine(stream, f);
  }
  if (options.Contains(gsoUseFilter)) {
    WriteLine(stream, {"Filter", Filter().Active() ? "Active=True" : "Active=False"});
    StoreCriteria(stream, Filter().Root(), 0);
  }
  WriteLine(stream, {"End"});
}

bool TableView::RestoreFromStream(MemoryStream& stream, bool childrenCreating, bool childrenDeleting,
                                  GridStoreOptions options, WideView restoreViewName, WideView ownerName) {
  // The whole layout is read before the view is touched, so a stream without a version line or an
  // End raises with the view unchanged. A layout for another view returns false, but its lines
  // have been read from the stream by then.
  const LayoutLines lines = ReadLayout(stream);
  if (NamesOtherView(lines, restoreViewName.empty() ? Name() : WideString(restoreViewName))) return false;
  RestoreBands(lines, childrenCreating);
  RestoreViewProperties(*this, lines);
  RestoreColumns(lines, childrenCreating, childrenDeleting);
  // Comes after the columns, because criteria name columns that RestoreColumns may only just have
  // created.
  if (options.Contains(gsoUseFilter) && HasLine(lines, u"Filter")) RestoreFilter(lines);
  Invalidate();
  (void)ownerName;
  return true;
}

// Bands first, so that columns find theirs; their indexes are set in
// ascending order once all have their other values.
void TableView::RestoreBands(const std::vector<std::vector<WideString>>& lines, bool childrenCreating) {
  std::vector<std::pair<GridBand*, int>> bandOrder;
  for (auto& f : lines) {
    if (f[0] != u"Band" || f.size() < 2) continue;
    int id = StrToIntDef(f[1], -1);
    GridBand* band = FindBandByID(id);
    if (!band && childrenCreating) band = AddStoredBand(id);
    if (!band) continue;
    for (std::size_t i = 2; i < f.size(); ++i) {
      WideString n, v;
      if (!NameValue(f[i], n, v)) continue;
      if (SameText(n, u"Index"))
        bandOrder.emplace_back(band, StrToIntDef(v, 0));
      else
        band->SetStoredValue(n, v);
    }
  }
  std::stable_sort(bandOrder.begin(), bandOrder.end(), [](auto& a, auto& b) { return a.second < b.second; });
  for (auto& [band, index] : bandOrder) band->SetIndex(index);
}

// Each column's values apply at once; its places wait until every column
// is known, so that one column's place does not move another's.
void TableView::RestoreColumns(const std::vector<std::vector<WideString>>& lines, bool childrenCreating,
                               bool childrenDeleting) {
  std::vector<Pending> pending;
  for (auto& f : lines) {
    if (f[0] != u"Column" || f.size() < 2) continue;
    GridColumn* col = FindColumn(f[1]);
    if (!col && childrenCreating && IsValidIdent(f[1])) {
      plat::Component* owner = Owner() ? Owner() : this;
      if (!owner->FindComponent(f[1])) {
        col = CreateColumn();
        col->SetName(f[1]);
      }
    }
    if (!col) continue;
    Pending p{col, {}};
    for (std::size_t i = 2; i < f.size(); ++i) {
      WideString n, v;
      if (!NameValue(f[i], n, v)) continue;
      WideString key = UpperCase(n);
      if (key == u"INDEX" || key == u"BANDINDEX" || key == u"COLINDEX" || key == u"ROWINDEX" || key == u"SORTINDEX")
        p.values[key] = v;
      else
        col->SetStoredValue(n, v);
    }
    pending.push_back(std::move(p));
  }
  if (childrenDeleting) {
    // Each freed column takes itself out of columns_, so the loop runs over a copy. Deleting
    // before PlaceColumns lets the places count only the columns that stay.
    auto all = columns_;
    for (GridColumn* c : all)
      if (std::none_of(pending.begin(), pending.end(), [c](const Pending& p) { return p.column == c; })) c->Free();
  }
  PlaceColumns(pending);
}

// The filter's criteria are rebuilt from the layout's, depth first; items of
// unknown columns or operators are left out.
void TableView::RestoreFilter(const std::vector<std::vector<WideString>>& lines) {
  FilterCriteria& filter = Filter();
  filter.BeginUpdate();
  // EndUpdate applies the criteria and may raise, so it stays out of a
  // destructor.
  try {
    filter.Clear();
    // stack[d] is the list last opened at depth d, and a line of depth d belongs to stack[d - 1].
    // After a list at 1 and an item at 2, an item at 1 cuts the stack back to the root and is
    // added there.
    std::vector<FilterCriteriaItemList*> stack{&filter.Root()};
    bool rootSeen = false;
    for (auto& f : lines) {
      if (f[0] == u"Filter" && f.size() > 1) {
        WideString n, v;
        if (NameValue(f[1], n, v) && SameText(n, u"Active")) filter.SetActive(SameText(v, u"True"));
        continue;
      }
      if (f[0] != u"Criteria" || f.size() < 3) continue;
      int depth = StrToIntDef(f[1], 0);
      if (depth < 0) continue;
      if (f[2] == u"List") {
        FilterBoolOperator op = f.size() > 3 && SameText(f[3], u"OR") ? fboOr : fboAnd;
        if (depth == 0 && !rootSeen) {
          filter.Root().SetBoolOperator(op);
          rootSeen = true;
          continue;
        }
        // A depth beyond the stack has no parent and is dropped, and with it the lines nested
        // deeper. The check also means that resize only ever shrinks the stack, so no null list
        // gets into it. A second root list fails it too, with depth 0.
        if (depth < 1 || depth > static_cast<int>(stack.size())) continue;
        stack.resize(static_cast<std::size_t>(depth));
        stack.push_back(stack.back()->AddItemList(op));
      } else if (f[2] == u"Item" && f.size() >= 7) {
        if (depth < 1 || depth > static_cast<int>(stack.size())) continue;
        stack.resize(static_cast<std::size_t>(depth));
        GridColumn* col = FindColumn(f[3]);
        FilterOperator op;
        if (!col || !FilterOperatorFromName(f[4], op)) continue;
        stack.back()->AddItem(col, op, VariantFromForm(f[5]), f[6]);
      }
    }
  } catch (...) {
    filter.EndUpdate();
    throw;
  }
  filter.EndUpdate();
}

}  // namespace plat::dbui
