// Moving the cursor: first, last, next, prior, record numbers, bookmarks,
// locate and lookup.
#include <algorithm>

#include "platform/core/ScopeExit.h"
#include "platform/data/DataSetImpl.h"

namespace plat::data {

using detail::Row;
using detail::RowPtr;

// ---- Impl ---------------------------------------------------------------------

RowPtr DataSet::Impl::CurrentPtr() const {
  Row* r = Current();
  return RowPtr(r);
}

// Gives the zero-based position of a row among the rows shown, or -1. Null rows, rows no longer
// live and rows of another store are turned away before any search, so a bookmark taken on a store
// since replaced is just not found.
int DataSet::Impl::Find(const Row* row) const {
  if (!row || !store || !row->live || row->owner != store.get()) return -1;
  // Without a view of its own the dataset shows the store's rows in store order, so the store's
  // position is the answer.
  if (!ownView) {
    std::size_t p = store->PosOf(row);
    return p < store->rows.size() ? static_cast<int>(p) : -1;
  }
  // The binary search relies on the view being sorted by Less. The hit must be the very same row,
  // since lower_bound can also stop at another row that sorts equal or later.
  auto it = std::lower_bound(view.begin(), view.end(), row, [this](const Row* a, const Row* b) { return Less(a, b); });
  if (it != view.end() && *it == row) return static_cast<int>(it - view.begin());
  // Values changed behind the view's back (a handler wrote a key field
  // directly): fall back to a scan.
  auto lin = std::find(view.begin(), view.end(), row);
  return lin == view.end() ? -1 : static_cast<int>(lin - view.begin());
}

// The cursor is set first, then the nested datasets follow, then the event goes out, so listeners
// already find the details of the new row. Callers set bof and eof before calling and fire the
// scroll events themselves.
void DataSet::Impl::MoveTo(int index, data::DataEvent event, std::intptr_t info) {
  cur = index;
  SyncNested();
  ds.DataEvent(event, info);
}

namespace {

bool MatchOne(const Field& f, const Variant& fv, const Variant& key, LocateOptions options) {
  // A null or empty key matches just the null or empty values; it is not a wildcard.
  if (key.IsEmptyOrNull()) return fv.IsEmptyOrNull();
  if (fv.IsEmptyOrNull()) return false;
  try {
    FieldType t = f.DataType();
    if (IsTextType(t)) {
      WideString s = fv.ToString();
      WideString k = VarToStr(key);
      // The value is cut to the key's length before comparing: key "Smi" against "Smith" compares
      // "Smi" with "Smi". A key longer than the value cannot match.
      if (options.Contains(loPartialKey)) {
        if (k.size() > s.size()) return false;
        s.resize(k.size());
      }
      return options.Contains(loCaseInsensitive) ? SameText(s, k) : s == k;
    }
    if (IsDateTimeType(t)) return fv.ToDateTime() == key.ToDateTime();
    if (t == ftBoolean) return fv.ToBool() == key.ToBool();
    return fv == key;
  } catch (const Exception&) {
    // A key that does not convert to the field's type counts as a mismatch, so the search goes on
    // to the next row instead of raising.
    return false;
  }
}

// Below this many rows a scan is as quick as keeping rows by their values.
constexpr int kHashFromRows = 32;

// The text a row's values in cols are kept under: a null or empty value has
// a mark of its own, a text its length first, so no two lists join alike.
void AddKeyPart(WideString& key, const WideString* text) {
  if (!text) {
    key += u'\x01';
    return;
  }
  key += u'\x02';
  // "ab", "c" becomes 2:ab and 1:c, while "a", "bc" becomes 1:a and 2:bc; joined without lengths,
  // both could read as the same letters.
  key += IntToStr(static_cast<int>(text->size()));
  key += u':';
  key += *text;
}

// Raises where a value has no text.
void RowKey(const Row& r, const std::vector<int>& cols, WideString& key) {
  // The caller's buffer is reused from row to row, so it must start empty. Parts follow the order
  // of cols, the same order LocateByHash uses for the searched values.
  key.clear();
  for (int c : cols) {
    const Variant& v = r.Get(c);
    if (v.IsEmptyOrNull()) {
      AddKeyPart(key, nullptr);
    } else {
      const WideString text = v.ToString();
      AddKeyPart(key, &text);
    }
  }
}

// Texts compared exactly on data columns: what the kept rows answer for.
bool Hashable(const std::vector<Field*>& list, const std::vector<int>& cols, LocateOptions options) {
  // The kept rows are found by equal key text, so they cannot serve searches where a differing
  // text may also match. Types other than text are refused below, because MatchOne compares those
  // by value and not by spelling.
  if (options.Contains(loCaseInsensitive) || options.Contains(loPartialKey)) return false;
  for (std::size_t k = 0; k < list.size(); ++k)
    if (cols[k] < 0 || list[k]->FieldKind() != fkData || !IsTextType(list[k]->DataType())) return false;
  return true;
}

}  // namespace

// The old rows are dropped first and the new ones gathered in a local, so a row whose value has no
// text leaves nothing kept instead of a partial set.
void DataSet::Impl::BuildLocateHash(const std::vector<int>& cols) const {
  locateHash = LocateHash();
  LocateHash built;
  built.cols = cols;
  const int n = Count();
  built.rows.reserve(static_cast<std::size_t>(n));
  WideString key;
  try {
    for (int i = 0; i < n; ++i) {
      RowKey(*RowAt(i), cols, key);
      // Rows with the same key text each get an entry. LocateByHash counts on one entry per row
      // when it compares the size with Count().
      built.rows.emplace(key, RowAt(i));
    }
  } catch (const Exception&) {
    return;
  }
  locateHash = std::move(built);
}

// The key text of a row for the kept rows; a row whose values give no key
// text makes the kept rows useless, so they are given up.
bool DataSet::Impl::HashKeyOf(const Row& row, WideString& key) {
  if (locateHash.cols.empty()) return false;
  try {
    RowKey(row, locateHash.cols, key);
  } catch (const Exception&) {
    DropLocateHash();
    return false;
  }
  return true;
}

// Together with HashRowOut this keeps the number of entries equal to Count(); once they differ,
// LocateByHash gives the kept rows up.
void DataSet::Impl::HashRowIn(Row* row) {
  WideString key;
  if (HashKeyOf(*row, key)) locateHash.rows.emplace(std::move(key), row);
}

// The key is rebuilt from the row's present values, so this has to run before those values change;
// afterwards the old entry would not be found under the new key.
void DataSet::Impl::HashRowOut(Row* row) {
  WideString key;
  if (!HashKeyOf(*row, key)) return;
  auto [from, to] = locateHash.rows.equal_range(key);
  // Several rows can share a key, so the entry to remove is picked by row and not by key alone.
  for (auto it = from; it != to; ++it)
    if (it->second == row) {
      locateHash.rows.erase(it);
      return;
    }
}

// A result of -1 means either no match or no usable kept rows; LocateIndex scans in both cases, so
// this is a shortcut and never the last word on a miss.
int DataSet::Impl::LocateByHash(const std::vector<Field*>& list, const std::vector<int>& cols,
                                const std::vector<Variant>& keys, LocateOptions options) const {
  // The columns must agree in order too, as the key text is built in that order.
  if (locateHash.cols != cols) return -1;
  // Rows that reached the view unheard: the kept rows are given up.
  if (locateHash.rows.size() != static_cast<std::size_t>(Count())) {
    locateHash = LocateHash();
    return -1;
  }
  WideString key;
  try {
    for (std::size_t k = 0; k < list.size(); ++k) {
      if (keys[k].IsEmptyOrNull()) {
        AddKeyPart(key, nullptr);
      } else {
        const WideString text = VarToStr(keys[k]);
        AddKeyPart(key, &text);
      }
    }
  } catch (const Exception&) {
    return -1;
  }
  int first = -1;
  auto [from, to] = locateHash.rows.equal_range(key);
  for (auto it = from; it != to; ++it) {
    const Row& r = *it->second;
    bool all = true;
    // The values are compared once more by the same rule as in the scan, so a row is accepted on
    // its values and not on its key text.
    for (std::size_t k = 0; all && k < list.size(); ++k) all = MatchOne(*list[k], r.Get(cols[k]), keys[k], options);
    const int at = all ? Find(&r) : -1;
    // Entries of one key come in no useful order, so the lowest position wins, as in a scan from
    // the top: matches at 7 and 3 give 3.
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
  return first;
}

// Finds the first matching row among those already loaded; it does not ask for further packets. An
// empty field list finds nothing.
int DataSet::Impl::LocateIndex(WideView keyFields, const Variant& keyValues, LocateOptions options) const {
  std::vector<Field*> list = ds.GetFieldList(keyFields);
  if (list.empty()) return -1;
  std::vector<Variant> keys;
  if (keyValues.IsArray()) {
    const VarArray& a = keyValues.Array();
    for (const Variant& v : a.Items()) keys.push_back(v);
  } else {
    keys.push_back(keyValues);
  }
  // Values beyond the number of fields are ignored, but too few would make the loops below read
  // past the end of keys.
  if (keys.size() < list.size()) throw BoundsError(u"Locate: fewer values than key fields");
  std::vector<int> cols;
  for (Field* f : list) cols.push_back(detail::FieldAccess::Col(*f));
  const int n = Count();
  if (n >= kHashFromRows && Hashable(list, cols, options)) {
    // The second lookup by the same columns keeps the rows by their values.
    if (locateHash.cols != cols && lastLocateCols == cols) BuildLocateHash(cols);
    // Noted only after the test above, so a first lookup by some columns just scans and a single
    // search does not pay for building. Lookups that alternate between two column sets do not
    // trigger a build.
    lastLocateCols = cols;
    const int at = LocateByHash(list, cols, keys, options);
    if (at >= 0) return at;
  }
  for (int i = 0; i < n; ++i) {
    const Row& r = *RowAt(i);
    bool all = true;
    for (std::size_t k = 0; all && k < list.size(); ++k) all = MatchOne(*list[k], r.Get(cols[k]), keys[k], options);
    if (all) return i;
  }
  return -1;
}

// ---- Navigation -------------------------------------------------------------------

void DataSet::First() {
  auto& d = *d_;
  CheckBrowseMode();
  d.Fire(BeforeScroll);
  // An empty dataset ends with both flags set and the cursor at -1.
  d.bof = true;
  d.eof = d.Count() == 0;
  d.MoveTo(d.Count() > 0 ? 0 : -1, deDataSetChange, 0);
  d.Fire(AfterScroll);
}

void DataSet::Last() {
  auto& d = *d_;
  CheckBrowseMode();
  d.Fire(BeforeScroll);
  // The remaining packets are fetched first, as otherwise the last loaded row would pass for the
  // last one. With no rows, Count() - 1 below gives the cursor -1.
  FetchMoreRows(true);
  d.eof = true;
  d.bof = d.Count() == 0;
  d.MoveTo(d.Count() - 1, deDataSetChange, 0);
  d.Fire(AfterScroll);
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

// Returns the signed number of rows really moved. With 10 rows, no more to fetch and the cursor at
// 7, a distance of 5 aims at 12, stops at 9, sets eof and returns 2.
int DataSet::MoveBy(int distance) {
  auto& d = *d_;
  CheckBrowseMode();
  d.Fire(BeforeScroll);
  // Reaching the last row does not set eof; only a step beyond it does. Once the flag is set,
  // further steps that way return 0 without moving.
  if ((distance > 0 && d.eof) || (distance < 0 && d.bof) || distance == 0) return 0;
  d.bof = d.eof = false;
  int target = d.cur + distance;
  // The condition does the work: it loads a packet at a time until the target exists or no rows
  // come.
  while (target >= d.Count() && FetchMoreRows(false)) {
  }
  if (target >= d.Count()) {
    target = d.Count() - 1;
    d.eof = true;
  }
  if (target < 0) {
    target = d.Count() > 0 ? 0 : -1;
    d.bof = true;
    if (d.Count() == 0) d.eof = true;
  }
  int moved = target - d.cur;
  d.MoveTo(target, deDataSetScroll, moved);
  d.Fire(AfterScroll);
  return moved;
}

// A closed dataset is at both ends, so a loop that runs until Eof stops at once.
bool DataSet::Eof() const { return !Active() || d_->eof; }
bool DataSet::Bof() const { return !Active() || d_->bof; }

int DataSet::RecNo() const {
  CheckActive();
  if (d_->state == dsInsert || d_->cur < 0) return -1;
  return d_->cur + 1;
}

void DataSet::SetRecNo(int recNo) {
  auto& d = *d_;
  CheckBrowseMode();
  // Record numbers start at 1. One out of range, or that of the current row, is ignored without
  // any scroll event.
  if (recNo < 1 || recNo > d.Count() || recNo - 1 == d.cur) return;
  d.Fire(BeforeScroll);
  d.bof = d.eof = false;
  d.MoveTo(recNo - 1, deDataSetChange, 0);
  d.Fire(AfterScroll);
}

int DataSet::RecordCount() const {
  CheckActive();
  return d_->Count();
}

// A row being inserted counts as content even before it joins the rows.
bool DataSet::IsEmpty() const { return !Active() || (d_->Count() == 0 && d_->state != dsInsert); }

// ---- Bookmarks --------------------------------------------------------------------

data::Bookmark DataSet::GetBookmark() const {
  if (!Active() || d_->state == dsInsert) return data::Bookmark();
  return data::Bookmark(d_->CurrentPtr());
}

data::Bookmark DataSet::BookmarkAt(int index) const {
  if (!Active() || index < 0 || index >= d_->Count()) return data::Bookmark();
  return data::Bookmark(RowPtr(d_->RowAt(index)));
}

// Lets fn read another row through the fields without moving the cursor, so no scroll event fires
// and nested datasets stay put.
void DataSet::ReadRecord(int index, const std::function<void()>& fn) {
  auto& d = *d_;
  CheckActive();
  if (index < 0 || index >= d.Count()) throw BoundsError(u"Record index out of range (" + IntToStr(index) + u")");
  // A row being inserted is none of the rows yet: only an edited one shows
  // its pending values.
  if (index == d.cur && d.state == dsEdit) {
    fn();
    return;
  }
  // The guard puts the former override back when the scope ends, also when fn throws, so it must
  // stay a named local.
  auto restore = SaveAndRestore(d.override, Impl::TempRecord{nullptr, d.RowAt(index)});
  fn();
}

// The row must be among those shown now; one that the view leaves out has no valid bookmark while
// it is out.
bool DataSet::BookmarkValid(const data::Bookmark& bookmark) const {
  return Active() && !bookmark.Empty() && d_->Find(bookmark.row_.get()) >= 0;
}

void DataSet::GotoBookmark(const data::Bookmark& bookmark) {
  auto& d = *d_;
  CheckBrowseMode();
  int at = bookmark.Empty() ? -1 : d.Find(bookmark.row_.get());
  // Checked before BeforeScroll, so a failed jump leaves cursor and flags alone.
  if (at < 0) throw DatabaseError(u"Record not found");
  d.Fire(BeforeScroll);
  d.bof = d.eof = false;
  d.MoveTo(at, deDataSetChange, 0);
  d.Fire(AfterScroll);
}

int DataSet::CompareBookmarks(const data::Bookmark& a, const data::Bookmark& b) const {
  // Empty bookmarks sort before all others and equal each other.
  if (a.Empty() || b.Empty()) return a.Empty() == b.Empty() ? 0 : (a.Empty() ? -1 : 1);
  if (a.row_ == b.row_) return 0;
  int pa = d_->Find(a.row_.get());
  int pb = d_->Find(b.row_.get());
  if (pa >= 0 && pb >= 0) return pa < pb ? -1 : 1;
  // When either row is not shown there are no two positions to compare, so the rows' own order
  // decides.
  return a.row_->order < b.row_->order ? -1 : 1;
}

// ---- Locate and lookup -------------------------------------------------------------

bool DataSet::Locate(WideView keyFields, const Variant& keyValues, LocateOptions options) {
  auto& d = *d_;
  CheckBrowseMode();
  d.Fire(BeforeScroll);
  int at = d.LocateIndex(keyFields, keyValues, options);
  // A miss leaves the cursor, bof and eof as they were.
  if (at < 0) return false;
  d.bof = d.eof = false;
  d.MoveTo(at, deDataSetChange, 0);
  d.Fire(AfterScroll);
  return true;
}

// Searches like Locate but moves nothing and fires no scroll events; values are compared whole and
// with case. Null means no row was found.
Variant DataSet::Lookup(WideView keyFields, const Variant& keyValues, WideView resultFields) {
  auto& d = *d_;
  CheckBrowseMode();
  int at = d.LocateIndex(keyFields, keyValues, {});
  if (at < 0) return Variant::Null();
  const Row& r = *d.RowAt(at);
  std::vector<Field*> list = GetFieldList(resultFields);
  // One result field gives its bare value, several give an array in the order of the field list.
  if (list.size() == 1) return r.Get(detail::FieldAccess::Col(*list[0]));
  std::vector<Variant> values;
  for (Field* f : list) values.push_back(r.Get(detail::FieldAccess::Col(*f)));
  return Variant(VarArray::Of(std::move(values)));
}

}  // namespace plat::data
