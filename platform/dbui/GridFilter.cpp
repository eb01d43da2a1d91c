/*
 * Holds the filter as a tree of lists and column items, writes it as filter text, and tests rows
 * against it. Changes to the tree or the active flag lead to Changed, which runs the before-change
 * event, has FilterText build the text anew and invalidates the view. FilterText also stores in
 * each item the text its format event produced, and Accepts reads that later without running the
 * event. A row test therefore relies on the last FilterText run. BeginUpdate and EndUpdate gather
 * several changes into one such pass.
 */
#include "platform/dbui/GridFilter.h"

#include "platform/data/Field.h"
#include "platform/dbui/DbuiPrivate.h"
#include "platform/dbui/GridView.h"

namespace plat::dbui {

namespace {

// Indexed by the numeric value of FilterOperator, so the order must follow the enum, and
// foNotInList must stay last because both lookups use it as their upper bound.
const char16_t* const kOperatorNames[] = {u"foEqual",   u"foNotEqual",     u"foLess",   u"foLessEqual",
                                          u"foGreater", u"foGreaterEqual", u"foLike",   u"foNotLike",
                                          u"foBetween", u"foNotBetween",   u"foInList", u"foNotInList"};

// O'Neil becomes 'O''Neil', so a quote inside the value does not end the literal.
WideString Quote(WideView s) {
  WideString out = u"'";
  for (WideChar c : s) {
    if (c == u'\'') out += u'\'';
    out += c;
  }
  return out + u"'";
}

// % any run, _ any one unit; letter case ignored.
bool LikeMatch(WideView text, WideView pattern) {
  WideString t = UpperCase(text), p = UpperCase(pattern);
  // starP remembers the latest % and starT where the text after its run begins. On a mismatch the
  // run grows by one unit and matching resumes behind the %. With ABCB and %B, the B at index 1
  // matches first, but text is left over, so the run grows until the last B matches.
  std::size_t ti = 0, pi = 0, starP = WideString::npos, starT = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == u'_' || p[pi] == t[ti])) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == u'%') {
      starP = pi++;
      starT = ti;
    } else if (starP != WideString::npos) {
      pi = starP + 1;
      ti = ++starT;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'%') ++pi;
  // The text is used up here, so whatever remains of the pattern must have been % signs; text A
  // fails against pattern AB.
  return pi == p.size();
}

// The comparison value of an item as the rows see it: the text the format
// event made of it, converted like the field's values, else the value.
Variant Converted(const Variant& like, const Variant& v) {
  // Only a text value facing a non-text, non-null cell needs converting.
  if (!v.IsString() || like.IsEmptyOrNull() || like.IsString()) return v;
  try {
    if (like.IsBoolean()) return Variant(v.ToBool());
    if (like.IsNumeric()) return Variant(StrToFloat(v.ToString()));
    if (like.Type() == VarType::Date) return Variant(v.ToDateTime());
  } catch (const Exception&) {
  }
  // A text that cannot be converted is returned unchanged, and Compare then falls back to
  // comparing texts.
  return v;
}

// Negative, zero or positive as the cell sorts before, with or after the value. Converting first
// matters for order: a numeric cell 10 against the text "9" compares as numbers and is greater,
// while as texts "10" would come first.
int Compare(const Variant& cell, const Variant& value) {
  Variant v = Converted(cell, value);
  if (cell.IsString() || v.IsString()) return CompareText(detail::ValueText(cell), detail::ValueText(v));
  return VarCompare(cell, v);
}

}  // namespace

const char16_t* FilterOperatorName(FilterOperator op) {
  int i = static_cast<int>(op);
  return i >= 0 && i <= static_cast<int>(foNotInList) ? kOperatorNames[i] : u"";
}

// Leaves op untouched when no name matches.
bool FilterOperatorFromName(WideView name, FilterOperator& op) {
  for (int i = 0; i <= static_cast<int>(foNotInList); ++i)
    if (SameText(name, kOperatorNames[i])) {
      op = static_cast<FilterOperator>(i);
      return true;
    }
  return false;
}

// ---- Items ----------------------------------------------------------------------------

WideString FilterCriteriaItem::FieldName() const {
  if (!column_) return {};
  if (column_->DataBinding() && !column_->DataBinding()->FieldName().empty())
    return column_->DataBinding()->FieldName();
  // An unbound column without a caption is written under its component name.
  return column_->Caption().empty() ? column_->Name() : column_->Caption();
}

// Setting the operator already in force returns early, so no event runs and no text is built.
void FilterCriteriaItemList::SetBoolOperator(FilterBoolOperator op) {
  if (op == boolOperator_) return;
  boolOperator_ = op;
  owner_->Changed();
}

FilterCriteriaNode* FilterCriteriaItemList::Items(int index) const {
  if (index < 0 || index >= Count()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return items_[static_cast<std::size_t>(index)].get();
}

// The list owns the item and the caller gets a plain pointer. The item is filled and stored before
// Changed runs, because Changed walks the tree to build the text.
FilterCriteriaItem* FilterCriteriaItemList::AddItem(GridColumn* column, FilterOperator op, const Variant& value,
                                                    WideView displayValue) {
  auto item = std::make_unique<FilterCriteriaItem>();
  item->column_ = column;
  item->operator_ = op;
  item->value_ = value;
  item->displayValue_ = displayValue.empty() ? detail::ValueText(value) : WideString(displayValue);
  item->parent_ = this;
  FilterCriteriaItem* p = item.get();
  items_.push_back(std::move(item));
  owner_->Changed();
  return p;
}

FilterCriteriaItemList* FilterCriteriaItemList::AddItemList(FilterBoolOperator op) {
  // make_unique cannot reach the private constructor, hence the plain new. The operator is set
  // directly rather than through SetBoolOperator, so adding a list causes one change and not two.
  auto list = std::unique_ptr<FilterCriteriaItemList>(new FilterCriteriaItemList(owner_));
  list->boolOperator_ = op;
  list->parent_ = this;
  FilterCriteriaItemList* p = list.get();
  items_.push_back(std::move(list));
  owner_->Changed();
  return p;
}

// Freeing a list frees everything below it. Only direct children are searched, and the loop ends
// right after erase because the iterator is no longer valid.
bool FilterCriteriaItemList::Remove(FilterCriteriaNode* node) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->get() == node) {
      items_.erase(it);
      owner_->Changed();
      return true;
    }
  return false;
}

void FilterCriteriaItemList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  owner_->Changed();
}

// ---- Criteria -----------------------------------------------------------------------------

FilterCriteria::FilterCriteria(TableView& view)
    : view_(view), root_(std::unique_ptr<FilterCriteriaItemList>(new FilterCriteriaItemList(this))) {}

FilterCriteria::~FilterCriteria() = default;

// The text is built for an inactive filter too; the flag only decides whether Accepts looks at the
// criteria.
void FilterCriteria::SetActive(bool v) {
  if (v == active_) return;
  active_ = v;
  Changed();
}

std::vector<FilterCriteriaItem*> FilterCriteria::FindItemsByColumn(const GridColumn* column) const {
  std::vector<FilterCriteriaItem*> out;
  for (auto& n : root_->items_) {
    if (!n->IsItemList()) {
      auto* i = static_cast<FilterCriteriaItem*>(n.get());
      if (i->column_ == column) out.push_back(i);
      continue;
    }
    for (auto& m : static_cast<FilterCriteriaItemList*>(n.get())->items_)
      if (!m->IsItemList() && static_cast<FilterCriteriaItem*>(m.get())->column_ == column)
        out.push_back(static_cast<FilterCriteriaItem*>(m.get()));
  }
  return out;
}

namespace {
// Handles one level and leaves nested lists to the caller. It does not report the change itself,
// only whether anything was erased.
bool RemoveColumnItems(std::vector<std::unique_ptr<FilterCriteriaNode>>& items, const GridColumn* column) {
  bool removed = false;
  for (auto it = items.begin(); it != items.end();) {
    if ((*it)->IsItemList()) {
      ++it;
      continue;
    }
    if (static_cast<FilterCriteriaItem*>(it->get())->Column() == column) {
      it = items.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}
}  // namespace

// Walks the tree with its own stack of lists. Setting pending_ directly makes the closing
// EndUpdate report one change, or none when no item matched. Lists emptied this way stay in the
// tree, where FilterText and Accepts skip them.
void FilterCriteria::RemoveItemsByColumn(const GridColumn* column) {
  BeginUpdate();
  try {
    std::vector<FilterCriteriaItemList*> lists{root_.get()};
    while (!lists.empty()) {
      FilterCriteriaItemList* l = lists.back();
      lists.pop_back();
      if (RemoveColumnItems(l->items_, column)) pending_ = true;
      for (auto& n : l->items_)
        if (n->IsItemList()) lists.push_back(static_cast<FilterCriteriaItemList*>(n.get()));
    }
  } catch (...) {
    // Without this the counter would stay above zero and later changes would only be marked as
    // pending.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

FilterCriteriaItem* FilterCriteria::AddItem(GridColumn* column, FilterOperator op, const Variant& value,
                                            WideView displayValue) {
  return root_->AddItem(column, op, value, displayValue);
}

void FilterCriteria::Clear() { root_->Clear(); }

void FilterCriteria::BeginUpdate() { ++updates_; }

// Calls nest: after two BeginUpdate calls only the second EndUpdate runs Changed, and only if
// something changed. pending_ is cleared first so that an exception from a handler does not leave
// it set.
void FilterCriteria::EndUpdate() {
  if (updates_ > 0) --updates_;
  if (updates_ == 0 && pending_) {
    pending_ = false;
    Changed();
  }
}

namespace {

WideString ValueLiteral(const Variant& v, const WideString& text) {
  if (v.IsNumeric() || v.IsBoolean()) return text;
  return Quote(text);
}

}  // namespace

WideString FilterCriteria::FilterText() {
  std::function<WideString(FilterCriteriaItemList&)> list = [&](FilterCriteriaItemList& l) {
    WideString out;
    for (auto& n : l.items_) {
      WideString part;
      if (n->IsItemList()) {
        auto& sub = static_cast<FilterCriteriaItemList&>(*n);
        // Skipped before the joining word is added, so an empty list leaves neither "()" nor a
        // stray AND or OR.
        if (sub.Count() == 0) continue;
        part = u"(" + list(sub) + u")";
      } else {
        auto& item = static_cast<FilterCriteriaItem&>(*n);
        WideString shown = item.displayValue_;
        OnFormatFilterTextValue(this, &item, item.value_, shown);
        // Only a text the handler really altered replaces the stored value; otherwise the rows are
        // compared with the original, typed value.
        item.rewritten_ = shown != item.displayValue_;
        item.filterValue_ = shown;
        // A rewritten value is a text from here on, so it is written in quotes even if the
        // original was a number.
        const Variant& v = item.rewritten_ ? Variant(shown) : item.value_;
        WideString name = item.FieldName();
        switch (item.operator_) {
          case foEqual: part = name + u" = " + ValueLiteral(v, shown); break;
          case foNotEqual: part = name + u" <> " + ValueLiteral(v, shown); break;
          case foLess: part = name + u" < " + ValueLiteral(v, shown); break;
          case foLessEqual: part = name + u" <= " + ValueLiteral(v, shown); break;
          case foGreater: part = name + u" > " + ValueLiteral(v, shown); break;
          case foGreaterEqual: part = name + u" >= " + ValueLiteral(v, shown); break;
          case foLike: part = name + u" LIKE " + Quote(shown); break;
          case foNotLike: part = u"NOT (" + name + u" LIKE " + Quote(shown) + u")"; break;
          // Bounds 10 and 20 on Price give (Price >= 10 AND Price <= 20), with NOT in front for
          // the negated form. They come from the stored array, so a rewrite by the format event
          // does not reach them, here or in Accepts.
          case foBetween:
          case foNotBetween: {
            WideString a, b;
            if (item.value_.IsArray() && item.value_.Array().Items().size() >= 2) {
              const VarArray& arr = item.value_.Array();
              a = ValueLiteral(arr.Items()[0], detail::ValueText(arr.Items()[0]));
              b = ValueLiteral(arr.Items()[1], detail::ValueText(arr.Items()[1]));
            }
            part = u"(" + name + u" >= " + a + u" AND " + name + u" <= " + b + u")";
            if (item.operator_ == foNotBetween) part = u"NOT " + part;
            break;
          }
          // Written as alternatives: the texts A and B on Code give (Code = 'A' OR Code = 'B').
          case foInList:
          case foNotInList: {
            WideString alts;
            if (item.value_.IsArray()) {
              const VarArray& arr = item.value_.Array();
              for (const Variant& e : arr.Items()) {
                if (!alts.empty()) alts += u" OR ";
                alts += name + u" = " + ValueLiteral(e, detail::ValueText(e));
              }
            }
            part = u"(" + alts + u")";
            if (item.operator_ == foNotInList) part = u"NOT " + part;
            break;
          }
        }
      }
      if (!out.empty()) out += l.boolOperator_ == fboAnd ? u" AND " : u" OR ";
      out += part;
    }
    return out;
  };
  return list(*root_);
}

void FilterCriteria::Changed() {
  if (updates_ > 0) {
    pending_ = true;
    return;
  }
  // Changes made by a handler during the pass end here instead of recursing. Those made in
  // OnBeforeChange are still picked up, since the text is built after it.
  if (changing_) return;
  // No events run while the view is loading or being destroyed; the text in force is just emptied.
  if (view_.Destroying() || view_.Loading()) {
    applied_.clear();
    view_.Invalidate();
    return;
  }
  changing_ = true;
  try {
    OnBeforeChange(this, view_.DataSet(), applied_);
    applied_ = FilterText();
  } catch (...) {
    // The flag must be reset or every later change would be ignored. The tree keeps its change,
    // while applied_ keeps the former text.
    changing_ = false;
    view_.Invalidate();
    throw;
  }
  changing_ = false;
  view_.Invalidate();
}

// Items hold plain pointers to their columns, which FieldName and Accepts follow, so they must go
// when the column does.
void FilterCriteria::ColumnRemoved(const GridColumn* column) { RemoveItemsByColumn(column); }

bool FilterCriteria::Accepts(const std::function<Variant(const GridColumn*)>& valueOf) const {
  if (!active_ || root_->Count() == 0) return true;
  std::function<bool(const FilterCriteriaItemList&)> list = [&](const FilterCriteriaItemList& l) {
    bool any = false;
    for (auto& n : l.items_) {
      bool ok;
      if (n->IsItemList()) {
        auto& sub = static_cast<const FilterCriteriaItemList&>(*n);
        if (sub.Count() == 0) continue;
        ok = list(sub);
      } else {
        auto& item = static_cast<const FilterCriteriaItem&>(*n);
        Variant cell = item.column_ ? valueOf(item.column_) : Variant();
        Variant value = item.rewritten_ ? Variant(item.filterValue_) : item.value_;
        // A null cell fails every operator, the negated ones included. An item without a column
        // gets an empty value and fails likewise.
        bool null = cell.IsEmptyOrNull();
        switch (item.operator_) {
          case foEqual: ok = !null && Compare(cell, value) == 0; break;
          case foNotEqual: ok = !null && Compare(cell, value) != 0; break;
          case foLess: ok = !null && Compare(cell, value) < 0; break;
          case foLessEqual: ok = !null && Compare(cell, value) <= 0; break;
          case foGreater: ok = !null && Compare(cell, value) > 0; break;
          case foGreaterEqual: ok = !null && Compare(cell, value) >= 0; break;
          case foLike: ok = !null && LikeMatch(detail::ValueText(cell), detail::ValueText(value)); break;
          case foNotLike: ok = !null && !LikeMatch(detail::ValueText(cell), detail::ValueText(value)); break;
          case foBetween:
          case foNotBetween: {
            ok = false;
            if (!null && item.value_.IsArray() && item.value_.Array().Items().size() >= 2) {
              const VarArray& arr = item.value_.Array();
              // Both bounds are inclusive.
              ok = Compare(cell, arr.Items()[0]) >= 0 && Compare(cell, arr.Items()[1]) <= 0;
            }
            if (item.operator_ == foNotBetween) ok = !null && !ok;
            break;
          }
          case foInList:
          case foNotInList: {
            ok = false;
            if (!null && item.value_.IsArray()) {
              const VarArray& arr = item.value_.Array();
              for (const Variant& e : arr.Items())
                if (!ok) ok = Compare(cell, e) == 0;
            }
            if (item.operator_ == foNotInList) ok = !null && !ok;
            break;
          }
          default: ok = false; break;
        }
      }
      // An AND list is decided by its first failing node, an OR list by its first passing one.
      if (l.boolOperator_ == fboAnd && !ok) return false;
      if (l.boolOperator_ == fboOr && ok) return true;
      any = true;
    }
    // Reaching the end means all passed for AND and none passed for OR. An OR list still accepts
    // the row when it had nothing to test, as with only empty lists inside.
    return l.boolOperator_ == fboAnd || !any;
  };
  return list(*root_);
}

}  // namespace plat::dbui
