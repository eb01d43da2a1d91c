// Stores and the change log: natural order of rows, update status per row,
// the journal of changes, cancelling, reverting and merging, the delta sent
// to the provider and the reconciling of its answer.
#include <algorithm>
#include <unordered_map>

#include "platform/core/ScopeExit.h"
#include "platform/data/DataSetImpl.h"

namespace plat::data {

namespace detail {

namespace {
constexpr std::uint64_t kGap = std::uint64_t{1} << 32;
constexpr std::uint64_t kFirst = std::uint64_t{1} << 40;
}  // namespace

StorePtr RecordStore::Create(SchemaPtr schema, std::shared_ptr<Tree> tree) {
  auto s = std::make_shared<RecordStore>();
  s->schema = std::move(schema);
  s->tree = tree ? std::move(tree) : std::make_shared<Tree>();
  return s;
}

void RecordStore::MakeDetails(Row& row) {
  if (schema->nestedCount == 0) return;
  DetailStores& details = row.MutableDetails();
  details.resize(static_cast<std::size_t>(schema->nestedCount));
  for (const Column& c : schema->columns) {
    if (c.nestedIndex < 0) continue;
    StorePtr& d = details[static_cast<std::size_t>(c.nestedIndex)];
    if (!d) {
      d = Create(c.nested, tree);
      d->parentRow = &row;
    }
  }
}

std::size_t RecordStore::PosOf(const Row* row) const {
  // Rows are mostly appended and looked for right after.
  if (!rows.empty() && rows.back().get() == row) return rows.size() - 1;
  auto it = std::lower_bound(rows.begin(), rows.end(), row->order,
                             [](const RowPtr& r, std::uint64_t o) { return r->order < o; });
  for (; it != rows.end() && (*it)->order == row->order; ++it)
    if (it->get() == row) return static_cast<std::size_t>(it - rows.begin());
  auto lin = std::find_if(rows.begin(), rows.end(), [row](const RowPtr& r) { return r.get() == row; });
  return static_cast<std::size_t>(lin - rows.begin());
}

void RecordStore::Renumber() {
  std::vector<Row*> all;
  all.reserve(rows.size() + deleted.size());
  for (const RowPtr& r : rows) all.push_back(r.get());
  for (const RowPtr& r : deleted) all.push_back(r.get());
  std::stable_sort(all.begin(), all.end(), [](const Row* a, const Row* b) { return a->order < b->order; });
  std::uint64_t o = kFirst;
  for (Row* r : all) {
    r->order = o;
    o += kGap;
  }
  lastOrder_ = o - kGap;
}

std::uint64_t RecordStore::OrderAt(std::size_t pos) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::uint64_t prev = pos > 0 ? rows[pos - 1]->order : 0;
    if (pos == rows.size()) {
      std::uint64_t base = std::max(prev, lastOrder_);
      if (base == 0) return lastOrder_ = kFirst;
      if (base <= ~std::uint64_t{0} - kGap) return lastOrder_ = base + kGap;
    } else {
      std::uint64_t next = rows[pos]->order;
      if (next > prev && next - prev >= 2) return prev + (next - prev) / 2;
    }
    Renumber();
  }
  return lastOrder_ += 1;
}

void RecordStore::InsertRow(const RowPtr& row, std::size_t pos) {
  row->order = OrderAt(pos);
  row->owner = this;
  row->live = true;
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(pos), row);
  Notify([&](Cursor* c) { c->RowInserted(row.get(), pos); });
}

void RecordStore::RestoreRow(const RowPtr& row) {
  auto it = std::lower_bound(rows.begin(), rows.end(), row->order,
                             [](const RowPtr& r, std::uint64_t o) { return r->order < o; });
  auto pos = static_cast<std::size_t>(it - rows.begin());
  row->owner = this;
  row->live = true;
  rows.insert(it, row);
  Notify([&](Cursor* c) { c->RowInserted(row.get(), pos); });
}

RowPtr RecordStore::TakeRow(Row* row) {
  std::size_t pos = PosOf(row);
  if (pos >= rows.size()) return nullptr;
  auto cs = cursors;
  for (Cursor* c : cs) c->RowRemoving(row, pos);
  RowPtr p = rows[pos];
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(pos));
  row->live = false;
  for (Cursor* c : cs) c->RowRemoved();
  return p;
}

void RecordStore::SetStatus(Row& row, UpdateStatus status) {
  bool was = row.status != usUnmodified;
  bool is = status != usUnmodified;
  row.status = status;
  pending += static_cast<int>(is) - static_cast<int>(was);
}

void RecordStore::BeginChange(Row* row) {
  Notify([row](Cursor* c) { c->RowChanging(row); });
}

void RecordStore::EndChange(Row* row) {
  Notify([row](Cursor* c) { c->RowChanged(row); });
}

void RecordStore::Attach(Cursor* c) {
  if (std::find(cursors.begin(), cursors.end(), c) != cursors.end()) return;
  cursors.push_back(c);
  ++tree->cursors;
}

void RecordStore::Detach(Cursor* c) {
  auto it = std::find(cursors.begin(), cursors.end(), c);
  if (it == cursors.end()) return;
  cursors.erase(it);
  if (--tree->cursors == 0) tree->journal.clear();
}

bool RecordStore::IsUnder(const Row* row) const {
  for (const RecordStore* s = this; s && s->parentRow;) {
    if (s->parentRow == row) return true;
    s = s->parentRow->owner;
  }
  return false;
}

bool RecordStore::IsWithin(const RecordStore* store) const {
  for (const RecordStore* s = this; s;) {
    if (s == store) return true;
    s = s->parentRow ? s->parentRow->owner : nullptr;
  }
  return false;
}

void RecordStore::Log(JournalEntry e) { tree->journal.push_back(std::move(e)); }

void RecordStore::DeleteRow(Row* row) {
  RowPtr p = TakeRow(row);
  if (!p) return;
  JournalEntry e;
  e.row = p;
  e.undo = std::make_unique<Undo>();
  e.undo->kind = Change::Delete;
  e.undo->prevStatus = p->status;
  if (p->status == usInserted) {
    SetStatus(*p, usUnmodified);  // never reached the server: it just goes
  } else {
    SetStatus(*p, usDeleted);
    deleted.push_back(p);
  }
  Log(std::move(e));
}

int RecordStore::ChangeCount() const {
  int n = pending;
  if (schema->nestedCount == 0) return n;
  auto nested = [&n](const std::vector<RowPtr>& list) {
    for (const RowPtr& r : list)
      for (const StorePtr& d : r->Details())
        if (d) n += d->ChangeCount();
  };
  nested(rows);
  nested(deleted);
  return n;
}

void RecordStore::CancelAll() {
  Reset([&] {
    std::vector<RowPtr> keep;
    keep.reserve(rows.size() + deleted.size());
    auto restore = [](Row& r) {
      r.RestoreOriginal();
      r.status = usUnmodified;
    };
    for (RowPtr& r : rows) {
      if (r->status == usInserted) {
        r->live = false;
        r->status = usUnmodified;
        continue;
      }
      restore(*r);
      keep.push_back(std::move(r));
    }
    for (RowPtr& r : deleted) {
      restore(*r);
      r->live = true;
      keep.push_back(std::move(r));
    }
    deleted.clear();
    std::stable_sort(keep.begin(), keep.end(), [](const RowPtr& a, const RowPtr& b) { return a->order < b->order; });
    rows = std::move(keep);
    pending = 0;
  });
  for (const RowPtr& r : rows)
    for (const StorePtr& d : r->Details())
      if (d) d->CancelAll();
}

void RecordStore::MergeAll() {
  for (const RowPtr& r : rows) {
    r->DropOriginal();
    r->status = usUnmodified;
    for (const StorePtr& d : r->Details())
      if (d) d->MergeAll();
  }
  for (const RowPtr& r : deleted) r->status = usUnmodified;
  deleted.clear();
  pending = 0;
}

void RecordStore::RevertRow(Row* row) {
  for (const StorePtr& d : row->Details())
    if (d) d->CancelAll();
  switch (row->status) {
    case usInserted:
      if (row->live) TakeRow(row);
      SetStatus(*row, usUnmodified);
      break;
    case usModified:
      if (row->live) BeginChange(row);
      row->RestoreOriginal();
      SetStatus(*row, usUnmodified);
      if (row->live) EndChange(row);
      break;
    case usDeleted: {
      auto it = std::find_if(deleted.begin(), deleted.end(), [row](const RowPtr& r) { return r.get() == row; });
      if (it == deleted.end()) break;
      RowPtr p = *it;
      deleted.erase(it);
      p->RestoreOriginal();
      SetStatus(*p, usUnmodified);
      RestoreRow(p);
      break;
    }
    case usUnmodified: break;
  }
  ForgetRow(*tree, row);
}

void RecordStore::MergeRow(Row* row) {
  if (row->status == usDeleted) {
    auto it = std::find_if(deleted.begin(), deleted.end(), [row](const RowPtr& r) { return r.get() == row; });
    if (it != deleted.end()) deleted.erase(it);
  }
  row->DropOriginal();
  SetStatus(*row, usUnmodified);
}

void RecordStore::Clear() {
  Reset([&] {
    for (const RowPtr& r : rows) r->live = false;
    rows.clear();
    deleted.clear();
    pending = 0;
  });
}

void UndoEntry(JournalEntry& e) {
  RecordStore& s = e.Store();
  RowPtr r = e.row;
  switch (e.Kind()) {
    case Change::Insert:
      if (r->live) s.TakeRow(r.get());
      s.SetStatus(*r, usUnmodified);
      break;
    case Change::Modify: {
      bool live = r->live && r->owner == &s;
      if (live) s.BeginChange(r.get());
      r->Take(e.undo->prevValues);
      if (e.undo->prevStatus == usUnmodified) r->DropOriginal();
      s.SetStatus(*r, e.undo->prevStatus);
      if (live) s.EndChange(r.get());
      break;
    }
    case Change::Delete: {
      auto it = std::find(s.deleted.begin(), s.deleted.end(), r);
      if (it != s.deleted.end()) s.deleted.erase(it);
      s.SetStatus(*r, e.undo->prevStatus);
      if (!r->live) s.RestoreRow(r);
      break;
    }
  }
}

void RollBackUnder(Tree& tree, std::size_t from, const Row* row) {
  // An undone entry may hold the last reference to a master row and so to
  // the detail store of an entry still to be looked at: the undone entries
  // go only when all are done.
  std::vector<JournalEntry> undone;
  for (std::size_t i = tree.journal.size(); i-- > from;) {
    if (i >= tree.journal.size()) continue;
    if (!tree.journal[i].Store().IsUnder(row)) continue;
    undone.push_back(std::move(tree.journal[i]));
    tree.journal.erase(tree.journal.begin() + static_cast<std::ptrdiff_t>(i));
    UndoEntry(undone.back());
  }
}

namespace {

// Drops the entries that match. Which ones is settled before any goes: a
// dropped entry may hold the last reference to a master row and so to the
// store of an entry still to be looked at.
template <class Pred>
void DropEntries(std::deque<JournalEntry>& j, Pred matches) {
  std::vector<bool> drop(j.size());
  bool any = false;
  for (std::size_t i = 0; i < j.size(); ++i) {
    drop[i] = matches(j[i]);
    any = any || drop[i];
  }
  if (!any) return;
  std::deque<JournalEntry> kept;
  std::vector<JournalEntry> gone;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (drop[i])
      gone.push_back(std::move(j[i]));
    else
      kept.push_back(std::move(j[i]));
  }
  j.swap(kept);
}

}  // namespace

void ForgetRow(Tree& tree, const Row* row) {
  DropEntries(tree.journal, [row](const JournalEntry& e) { return e.row.get() == row || e.Store().IsUnder(row); });
}

void ForgetWithin(Tree& tree, const RecordStore* store) {
  DropEntries(tree.journal, [store](const JournalEntry& e) { return e.Store().IsWithin(store); });
}

std::vector<int> DataColumns(const Schema& schema) {
  std::vector<int> out;
  for (std::size_t i = 0; i < schema.columns.size(); ++i)
    if (schema.columns[i].IsDataColumn()) out.push_back(static_cast<int>(i));
  return out;
}

namespace {

struct DeltaEntry {
  RecordStore* store = nullptr;
  RowPtr row;
};
// By row id: ids are handed out from 1 upwards.
using DeltaMap = std::vector<DeltaEntry>;

// The row's values (or, with `old`, its values before the pending change) in
// cols.
std::vector<Variant> Pick(const Row& row, const std::vector<int>& cols, bool old) {
  std::vector<Variant> out;
  out.reserve(cols.size());
  for (int c : cols) {
    Variant v = old ? row.OldValue(c) : row.Get(c);
    out.push_back(v.IsEmpty() ? Variant::Null() : std::move(v));
  }
  return out;
}

// The data columns and field list of each schema, made once: the bodies of
// all master rows share them. Also the order in which the rows were changed.
struct DeltaShapes {
  struct Shape {
    std::vector<int> cols;
    DeltaFields fields;
  };
  std::unordered_map<const Schema*, Shape> bySchema;
  const Shape& Of(const Schema& schema) {
    auto [it, added] = bySchema.try_emplace(&schema);
    if (added) {
      it->second.cols = DataColumns(schema);
      std::vector<DeltaField> fields;
      fields.reserve(it->second.cols.size());
      for (int c : it->second.cols) {
        const Column& col = schema.columns[static_cast<std::size_t>(c)];
        fields.push_back(DeltaField{col.name, col.type, col.size, col.required, col.flags});
      }
      it->second.fields = DeltaFields(std::move(fields));
    }
    return it->second;
  }

  // When each row of the tree was first changed: read from the journal once
  // for the whole delta, not once for every body store, which would grow
  // with the number of master rows times the journal's length. A row lies in
  // one store only, so one map serves every store of the tree.
  using FirstChanges = std::unordered_map<const Row*, std::size_t>;
  const Tree* journalOf = nullptr;
  FirstChanges firstChanges;
  std::size_t journalLength = 0;
  const FirstChanges& FirstChangesOf(const RecordStore& store) {
    if (journalOf != store.tree.get()) {
      journalOf = store.tree.get();
      firstChanges.clear();
      firstChanges.reserve(store.tree->journal.size());
      std::size_t step = 0;
      for (const JournalEntry& e : store.tree->journal) {
        firstChanges.try_emplace(e.row.get(), step);
        ++step;
      }
      journalLength = step;
    }
    return firstChanges;
  }
};

Delta BuildDelta(RecordStore& s, WideView name, std::uint64_t& nextId, DeltaMap* map, DeltaShapes& shapes) {
  Delta d;
  d.name = WideString(name);
  const DeltaShapes::Shape& shape = shapes.Of(*s.schema);
  const std::vector<int>& cols = shape.cols;
  d.fields = shape.fields;
  auto add = [&](const RowPtr& r) {
    std::vector<Delta> details;
    if (s.schema->nestedCount > 0)
      for (const Column& c : s.schema->columns) {
        const DetailStores& rowDetails = r->Details();
        if (c.nestedIndex < 0 || static_cast<std::size_t>(c.nestedIndex) >= rowDetails.size()) continue;
        const StorePtr& ds = rowDetails[static_cast<std::size_t>(c.nestedIndex)];
        if (ds && ds->ChangeCount() > 0) details.push_back(BuildDelta(*ds, c.name, nextId, map, shapes));
      }
    if (r->status == usUnmodified && details.empty()) return;
    DeltaRow row;
    row.id = nextId++;
    row.status = r->status;
    if (r->status != usInserted) row.oldValues = Pick(*r, cols, true);
    if (r->status == usInserted || r->status == usModified) row.newValues = Pick(*r, cols, false);
    row.details = std::move(details);
    if (map) {
      if (map->size() <= row.id) map->resize(static_cast<std::size_t>(row.id) + 1);
      (*map)[static_cast<std::size_t>(row.id)] = DeltaEntry{&s, r};
    }
    d.rows.push_back(std::move(row));
  };
  if (s.pending < 2 || !s.tree) {
    for (const RowPtr& r : s.rows) add(r);
  } else {
    // Changed rows go in the order they were first changed: a row whose key
    // took over the old key of another must reach the provider after that
    // other row, as the user made the changes.
    const DeltaShapes::FirstChanges& firstChange = shapes.FirstChangesOf(s);
    const std::size_t step = shapes.journalLength;
    std::vector<RowPtr> ordered(s.rows.begin(), s.rows.end());
    auto when = [&](const RowPtr& r) {
      const auto it = firstChange.find(r.get());
      return it == firstChange.end() ? step : it->second;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const RowPtr& a, const RowPtr& b) { return when(a) < when(b); });
    for (const RowPtr& r : ordered) add(r);
  }
  for (const RowPtr& r : s.deleted) add(r);
  return d;
}

}  // namespace

}  // namespace detail

using detail::Row;
using detail::RowPtr;

// ---- The change log of a client dataset ---------------------------------------------

int ClientDataSet::ChangeCount() const {
  const auto& d = D();
  return d.store ? d.store->ChangeCount() : 0;
}

data::UpdateStatus ClientDataSet::UpdateStatus() const { return DataSet::UpdateStatus(); }

bool ClientDataSet::HasRowsUnderAnyParentRow() const {
  const auto& d = D();
  const DataSet* parent = d.Parent();
  if (!Active() || !parent || !parent->Active()) return false;
  // A pending row is no row of its store yet: what lies under it is not
  // seen from the store.
  if (d.state != dsBrowse || parent->State() != dsBrowse) return true;
  const auto& p = parent->D();
  const int col = detail::FieldAccess::Col(*d.dataSetField);
  if (!p.store || !p.schema || col < 0 || col >= static_cast<int>(p.schema->columns.size())) return true;
  const int nested = p.schema->columns[static_cast<std::size_t>(col)].nestedIndex;
  if (nested < 0) return true;
  const auto at = static_cast<std::size_t>(nested);
  for (const RowPtr& r : p.store->rows) {
    const detail::DetailStores& details = r->Details();
    if (at < details.size() && details[at] && !details[at]->rows.empty()) return true;
  }
  return false;
}

void ClientDataSet::CancelUpdates() {
  auto& d = D();
  if (!d.store) return;
  if (State() == dsEdit || State() == dsInsert) Cancel();
  detail::ForgetWithin(*d.store->tree, d.store.get());
  d.store->CancelAll();
  d.SyncNested();
  DataEvent(deDataSetChange);
}

void ClientDataSet::RevertRecord() {
  auto& d = D();
  if (!d.store) return;
  if (State() == dsEdit || State() == dsInsert) Cancel();
  Row* row = d.Current();
  if (!row) return;
  d.store->RevertRow(row);
  d.SyncNested();
  DataEvent(deDataSetChange);
}

void ClientDataSet::MergeChangeLog() {
  auto& d = D();
  if (!d.store) return;
  CheckBrowseMode();
  detail::ForgetWithin(*d.store->tree, d.store.get());
  d.store->MergeAll();
}

bool ClientDataSet::UndoLastChange(bool followChange) {
  auto& d = D();
  if (!d.store) return false;
  CheckBrowseMode();
  auto& j = d.store->tree->journal;
  for (std::size_t i = j.size(); i-- > 0;) {
    if (!j[i].Store().IsWithin(d.store.get())) continue;
    detail::JournalEntry e = std::move(j[i]);
    j.erase(j.begin() + static_cast<std::ptrdiff_t>(i));
    RowPtr row = e.row;
    detail::UndoEntry(e);
    if (followChange) {
      int at = d.Find(row.get());
      if (at >= 0 && at != d.cur) {
        d.Fire(BeforeScroll);
        d.bof = d.eof = false;
        d.MoveTo(at, deDataSetChange, 0);
        d.Fire(AfterScroll);
        return true;
      }
    }
    d.SyncNested();
    DataEvent(deDataSetChange);
    return true;
  }
  return false;
}

Delta ClientDataSet::GetDelta() const {
  const auto& d = D();
  if (!d.store) return Delta();
  std::uint64_t next = 1;
  detail::DeltaShapes shapes;
  return detail::BuildDelta(*d.store, u"", next, nullptr, shapes);
}

namespace {

// A row the provider refused: where it sits in the delta and in its store.
struct RefusedRow {
  Delta* delta;
  DeltaRow* row;
  const RowError* error;
  detail::DeltaEntry entry;
};

// The top-level client dataset a nested dataset applies through; nullptr
// when the dataset applies its own log.
ClientDataSet* ApplyingParent(const DataSet::Impl& d) {
  DataSet* top = d.Parent();
  if (!top) return nullptr;
  while (top->D().Parent()) top = top->D().Parent();
  return dynamic_cast<ClientDataSet*>(top);
}

// Merges every row the provider saved into the stores, unless it rolled the
// whole apply back; a row below a refused one stays pending with it. Answers
// the refused rows in the order of the delta.
std::vector<RefusedRow> MergeSavedRows(Delta& delta, detail::DeltaMap& map, const ApplyResult& result) {
  std::unordered_map<std::uint64_t, const RowError*> errors;
  for (const RowError& e : result.errors) errors.emplace(e.rowId, &e);
  std::vector<RefusedRow> refused;
  auto walk = [&](auto&& self, Delta& level, bool ancestorFailed) -> void {
    for (DeltaRow& r : level.rows) {
      auto it = errors.find(r.id);
      bool isFailed = it != errors.end();
      detail::DeltaEntry& entry = map.at(static_cast<std::size_t>(r.id));
      if (isFailed)
        refused.push_back(RefusedRow{&level, &r, it->second, entry});
      else if (!ancestorFailed && !result.rolledBack)
        entry.store->MergeRow(entry.row.get());
      for (Delta& det : r.details) self(self, det, ancestorFailed || isFailed);
    }
  };
  walk(walk, delta, false);
  return refused;
}

// Asks the dataset's handler what to do with a refused row. While it runs,
// the dataset's fields read the refused row wherever the cursor is, and the
// server's current values where the provider sent them.
ReconcileAction AskHandler(ClientDataSet& cds, ReconcileError& e, const RefusedRow& f) {
  auto& d = cds.D();
  ReconcileAction action = raSkip;
  std::vector<Variant> cur;
  std::vector<int> cols = detail::DataColumns(*f.entry.store->schema);
  ScopeExit restore([&d, saved = d.override] {
    d.override = saved;
    d.reconcileRow = nullptr;
    d.reconcileCur = nullptr;
  });
  if (f.entry.store == d.store.get()) {
    d.override = DataSet::Impl::TempRecord{nullptr, f.entry.row.get()};
    d.reconcileRow = f.entry.row.get();
    if (!f.error->curValues.empty()) {
      cur.assign(static_cast<std::size_t>(d.ColumnCount()), Variant());
      for (std::size_t i = 0; i < cols.size() && i < f.error->curValues.size(); ++i)
        cur[static_cast<std::size_t>(cols[i])] = f.error->curValues[i];
      d.reconcileCur = &cur;
    }
  }
  cds.OnReconcileError(&cds, e, f.row->Kind(), action);
  return action;
}

// The handler's corrected values become the row's pending change.
void KeepCorrections(detail::RecordStore& s, Row* row, const ReconcileError& e, const std::vector<int>& cols) {
  if (e.Corrections().empty()) return;
  if (row->live) s.BeginChange(row);
  if (row->status == usUnmodified) {
    row->KeepOriginal();
    s.SetStatus(*row, usModified);
  }
  for (const auto& [i, v] : e.Corrections())
    if (static_cast<std::size_t>(i) < cols.size()) row->Set(cols[static_cast<std::size_t>(i)], v);
  if (row->live) s.EndChange(row);
}

// The row's change is dropped and the row shows the server's current values.
void RefreshFromServer(detail::RecordStore& s, Row* row, const ReconcileError& e, const std::vector<int>& cols) {
  s.RevertRow(row);
  if (e.CurValues().empty() || !row->live) return;
  s.BeginChange(row);
  for (std::size_t i = 0; i < cols.size() && i < e.CurValues().size(); ++i) row->Set(cols[i], e.CurValues()[i]);
  s.EndChange(row);
}

void CarryOut(ReconcileAction action, const ReconcileError& e, detail::RecordStore& s, Row* row) {
  std::vector<int> cols = detail::DataColumns(*s.schema);
  switch (action) {
    case raSkip:
    case raAbort: break;
    case raMerge: s.MergeRow(row); break;
    case raCorrect: KeepCorrections(s, row, e, cols); break;
    case raCancel: s.RevertRow(row); break;
    case raRefresh: RefreshFromServer(s, row, e, cols); break;
  }
}

// Each refused row in turn: the handler's answer is carried out; after an
// abort the remaining rows are skipped without asking.
void ReconcileRefusedRows(ClientDataSet& cds, std::vector<RefusedRow>& refused) {
  bool aborted = false;
  for (RefusedRow& f : refused) {
    ReconcileError e(*f.error, *f.delta, *f.row);
    ReconcileAction action = raSkip;
    if (!aborted && cds.OnReconcileError.Assigned()) action = AskHandler(cds, e, f);
    if (aborted) action = raSkip;
    if (action == raAbort) aborted = true;
    CarryOut(action, e, *f.entry.store, f.entry.row.get());
  }
}

}  // namespace

int ClientDataSet::ApplyUpdates(int maxErrors) {
  auto& d = D();
  if (ClientDataSet* top = ApplyingParent(d)) {
    CheckBrowseMode();
    return top->ApplyUpdates(maxErrors);
  }
  CheckBrowseMode();
  if (ChangeCount() == 0) return 0;
  ProviderPtr provider = GetProvider();
  if (!provider) provider = d.store->tree->provider;
  if (!provider) throw DatabaseError(msg::NoDataProvider);

  Variant ownerData;
  BeforeApplyUpdates(this, ownerData);
  std::uint64_t next = 1;
  detail::DeltaMap map;
  detail::DeltaShapes shapes;
  Delta delta = detail::BuildDelta(*d.store, u"", next, &map, shapes);
  ApplyResult result = provider->ApplyUpdates(delta, maxErrors);
  AfterApplyUpdates(this, ownerData);

  std::vector<RefusedRow> refused = MergeSavedRows(delta, map, result);
  ReconcileRefusedRows(*this, refused);
  d.store->tree->journal.clear();
  d.SyncNested();
  DataEvent(deDataSetChange);
  return std::max(result.errorCount, static_cast<int>(result.errors.size()));
}

}  // namespace plat::data
