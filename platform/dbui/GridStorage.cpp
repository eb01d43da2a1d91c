// The stored layout of a grid view (the format is described in GridView.h).
#include <algorithm>
#include <map>

#include "platform/core/Stream.h"
#include "platform/dbui/DbuiPrivate.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassInfo.h"

namespace plat::dbui {

namespace {

constexpr const char* kVersionLine = "GridViewLayout\t1";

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

struct Pending {
  GridColumn* column;
  std::map<WideString, WideString> values;  // upper-case name -> value
  bool Has(const char16_t* n) const { return values.count(UpperCase(n)) != 0; }
  int Int(const char16_t* n) const { return StrToIntDef(values.at(UpperCase(n)), -1); }
};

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
  std::string line;
  std::int64_t start = stream.Position();
  if (!stream.ReadLine(line) || line != kVersionLine) {
    stream.SetPosition(start);
    throw GridStoreError(u"The stream holds no grid layout");
  }
  std::vector<std::vector<WideString>> lines;
  bool ended = false;
  while (stream.ReadLine(line)) {
    if (line == "End") {
      ended = true;
      break;
    }
    lines.push_back(Fields(line));
  }
  if (!ended) throw GridStoreError(u"The grid layout has no end");

  WideString want = restoreViewName.empty() ? Name() : WideString(restoreViewName);
  for (auto& f : lines)
    if (f[0] == u"View" && f.size() > 1 && !want.empty() && !f[1].empty() && !SameText(f[1], want)) return false;

  auto nameValue = [](const WideString& field, WideString& name, WideString& value) {
    std::size_t eq = field.find(u'=');
    if (eq == WideString::npos) return false;
    name = Trim(WideView(field).substr(0, eq));
    value = field.substr(eq + 1);
    return true;
  };

  // Bands first, so that columns find theirs.
  std::vector<std::pair<GridBand*, int>> bandOrder;
  for (auto& f : lines) {
    if (f[0] != u"Band" || f.size() < 2) continue;
    int id = StrToIntDef(f[1], -1);
    GridBand* band = FindBandByID(id);
    if (!band && childrenCreating) band = AddStoredBand();
    if (!band) continue;
    for (std::size_t i = 2; i < f.size(); ++i) {
      WideString n, v;
      if (!nameValue(f[i], n, v)) continue;
      if (SameText(n, u"Index"))
        bandOrder.emplace_back(band, StrToIntDef(v, 0));
      else
        band->SetStoredValue(n, v);
    }
  }
  std::stable_sort(bandOrder.begin(), bandOrder.end(), [](auto& a, auto& b) { return a.second < b.second; });
  for (auto& [band, index] : bandOrder) band->SetIndex(index);

  std::vector<Pending> pending;
  std::vector<GridColumn*> seen;
  for (auto& f : lines) {
    if (f[0] == u"Property") {
      for (std::size_t i = 1; i < f.size(); ++i) {
        WideString n, v;
        if (nameValue(f[i], n, v)) SetStoredValue(n, v);
      }
      continue;
    }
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
    seen.push_back(col);
    Pending p{col, {}};
    for (std::size_t i = 2; i < f.size(); ++i) {
      WideString n, v;
      if (!nameValue(f[i], n, v)) continue;
      WideString key = UpperCase(n);
      if (key == u"INDEX" || key == u"BANDINDEX" || key == u"COLINDEX" || key == u"ROWINDEX" || key == u"SORTINDEX")
        p.values[key] = v;
      else
        col->SetStoredValue(n, v);
    }
    pending.push_back(std::move(p));
  }

  if (childrenDeleting) {
    auto all = columns_;
    for (GridColumn* c : all)
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) c->Free();
  }

  // Order: column indexes ascending, then bands and rows, then places in rows.
  std::vector<Pending*> byIndex;
  for (auto& p : pending)
    if (p.Has(u"Index")) byIndex.push_back(&p);
  std::stable_sort(byIndex.begin(), byIndex.end(),
                   [](Pending* a, Pending* b) { return a->Int(u"Index") < b->Int(u"Index"); });
  for (Pending* p : byIndex) p->column->SetIndex(p->Int(u"Index"));

  for (auto& p : pending) {
    BandedColumnPosition* pos = p.column->Position();
    if (!pos) continue;
    if (p.Has(u"RowIndex")) pos->SetRowIndex(std::max(0, p.Int(u"RowIndex")));
    if (p.Has(u"BandIndex")) pos->SetBandIndex(p.Int(u"BandIndex"));
  }
  std::vector<Pending*> byCol;
  for (auto& p : pending)
    if (p.column->Position() && p.Has(u"ColIndex")) byCol.push_back(&p);
  std::stable_sort(byCol.begin(), byCol.end(),
                   [](Pending* a, Pending* b) { return a->Int(u"ColIndex") < b->Int(u"ColIndex"); });
  for (Pending* p : byCol) p->column->Position()->SetColIndex(p->Int(u"ColIndex"));

  std::vector<Pending*> bySort;
  for (auto& p : pending)
    if (p.Has(u"SortIndex") && p.Int(u"SortIndex") >= 0 && p.column->SortOrder() != soNone) bySort.push_back(&p);
  std::stable_sort(bySort.begin(), bySort.end(),
                   [](Pending* a, Pending* b) { return a->Int(u"SortIndex") < b->Int(u"SortIndex"); });
  for (Pending* p : bySort) p->column->SetSortIndex(p->Int(u"SortIndex"));

  if (options.Contains(gsoUseFilter)) {
    bool hasFilter = false;
    for (auto& f : lines)
      if (f[0] == u"Filter") hasFilter = true;
    if (hasFilter) {
      FilterCriteria& filter = Filter();
      filter.BeginUpdate();
      try {
        filter.Clear();
        std::vector<FilterCriteriaItemList*> stack{&filter.Root()};
        bool rootSeen = false;
        for (auto& f : lines) {
          if (f[0] == u"Filter" && f.size() > 1) {
            WideString n, v;
            if (nameValue(f[1], n, v) && SameText(n, u"Active")) filter.SetActive(SameText(v, u"True"));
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
  }
  Invalidate();
  (void)ownerName;
  return true;
}

}  // namespace plat::dbui
