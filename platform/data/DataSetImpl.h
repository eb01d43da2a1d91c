#pragma once
// Inside the dataset layer (not for use outside platform/data): rows, stores
// shared by cursors, the change journal, and the cursor state of a dataset.
//
// A RecordStore holds the live rows of one level in their natural order
// (Row::order rises along it) and the deleted rows kept for the change log.
// Every dataset open on the store is a Cursor: it keeps its own view (all
// rows in natural order, or the rows passing its filter in index order) and
// hears of every insert, removal and change, so clones stay in step. A row
// holds one value per column and one detail store per nested column. The
// stores of a master and of all its nested levels share one Tree: the
// journal of changes (for undo and for taking back detail changes when the
// master's edit is cancelled) and the fetch state of the top-level store.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace plat::data::detail {

const Variant& NullValue();

struct Schema;
using SchemaPtr = std::shared_ptr<Schema>;
struct RecordStore;
using StorePtr = std::shared_ptr<RecordStore>;

struct Column {
  WideString name;
  FieldType type = ftUnknown;
  int size = 0;
  int precision = 0;
  FieldKind kind = fkData;
  bool required = false;
  ProviderFlags flags{pfInUpdate, pfInWhere};
  int nestedIndex = -1;  // position in Row::details of a nested column
  SchemaPtr nested;      // columns of the detail rows
  bool IsDataColumn() const { return kind == fkData && type != ftDataSet; }
};

struct Schema {
  std::vector<Column> columns;
  int nestedCount = 0;
  // Each name's first column, for the columns Add made: a business table
  // has over a hundred columns and every bind and load looks each one up.
  // Find reads the columns in turn while the two disagree in number.
  std::unordered_map<WideString, int, TextHash, TextEq> byName;
  int Find(WideView name) const;
  int Add(Column c);
};

// Builds a schema from definitions (nested definitions recursively).
SchemaPtr SchemaFromDefs(const std::vector<FieldDef>& defs);
std::vector<FieldDef> DefsFromSchema(const Schema& schema);

// The detail stores of a row, one per nested column; most rows have none,
// so an empty list costs one pointer.
class DetailStores {
 public:
  std::size_t size() const { return list_ ? list_->size() : 0; }
  void resize(std::size_t n) {
    if (!list_) list_ = std::make_unique<std::vector<StorePtr>>();
    list_->resize(n);
  }
  StorePtr& operator[](std::size_t i) { return (*list_)[i]; }
  const StorePtr& operator[](std::size_t i) const { return (*list_)[i]; }
  const StorePtr* begin() const { return list_ ? list_->data() : nullptr; }
  const StorePtr* end() const { return list_ ? list_->data() + list_->size() : nullptr; }

 private:
  std::unique_ptr<std::vector<StorePtr>> list_;
};

// What few rows need: the values before a pending change, the detail stores
// of a master row, and the values of columns that joined the schema after
// the row was made.
struct RowExtra {
  std::unique_ptr<std::vector<Variant>> original;
  DetailStores details;
  std::vector<Variant> wide;
};

// Where the rows of a store come from. The first rows of a store come from
// the heap; once they fill a block's worth, further rows are cut from blocks
// of huge pages: a large store then costs the system one page fault for
// every block instead of one for every few rows. A block goes when its last
// row and its store have gone; the space of a freed row is not reused.
class RowBlocks {
 public:
  RowBlocks() = default;
  RowBlocks(const RowBlocks&) = delete;
  RowBlocks& operator=(const RowBlocks&) = delete;
  ~RowBlocks();
  // Memory for a row of that many bytes; `pooled` tells whether it is
  // cut from a block (then FreeRow gives it back).
  void* Allocate(std::size_t bytes, bool& pooled);
  static void FreeRow(void* row) noexcept;
  // What the blocks of all stores take, for the measures of the heap: the
  // blocks lie outside it.
  static std::size_t MappedBytes() noexcept;

 private:
  struct Block;
  static void Drop(Block* block) noexcept;
  Block* current_ = nullptr;
  std::size_t heapBytes_ = 0;  // taken from the heap so far
};

// A row and its values in one allocation: after the header come one
// eight-byte cell a column, then one tag byte a column. A value that needs
// no heap (scalars, short Latin-1 texts) lies in its cell as Variant::Pack
// keeps it; any other value lies boxed on the heap (a copy of the variant,
// so long texts stay shared). Reading a value makes a variant of it.
struct Row {
  // Every value Null; from the store's blocks when one is given.
  static RowPtr Make(std::size_t width, RowBlocks* blocks = nullptr);
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  std::uint64_t order = 0;
  RecordStore* owner = nullptr;  // the store the row belongs to (live or deleted)
  std::unique_ptr<RowExtra> extra;
  UpdateStatus status : 4 = usUnmodified;
  bool live : 1 = false;    // among the owner's rows
  bool boxed : 1 = false;   // a cell may hold a boxed value
  bool pooled : 1 = false;  // cut from a store's block
  std::uint16_t width = 0;  // cells
  std::uint32_t refs = 0;

  // Columns it holds values for; a column beyond reads Null.
  std::size_t Width() const { return width + (extra ? extra->wide.size() : 0); }
  Variant Get(int col) const;
  void Set(int col, Variant v);
  // Takes every value of the list (they are left moved from); columns
  // beyond the list become Null.
  void Take(std::vector<Variant>& values);
  // All its values into the list.
  void ReadAll(std::vector<Variant>& out) const;
  std::vector<Variant> Values() const;
  // The values before the pending change; none when the row has none.
  const std::vector<Variant>* Original() const { return extra ? extra->original.get() : nullptr; }
  void KeepOriginal() {  // the current values become the original ones
    Extra().original = std::make_unique<std::vector<Variant>>(Values());
  }
  void DropOriginal() {
    if (extra) extra->original.reset();
  }
  // Back to the original values, which it then no longer keeps.
  void RestoreOriginal();
  Variant OldValue(int col) const;  // the original value, else the current one
  const DetailStores& Details() const;
  DetailStores& MutableDetails() { return Extra().details; }
  // A short Latin-1 text where its cell keeps it: its characters one byte
  // each, in order. False when the column holds anything else.
  bool PackedText(int col, std::uint64_t& bytes, std::size_t& length) const {
    if (col < 0 || col >= width) return false;
    const std::uint8_t tag = Tags()[col];
    if (tag < Variant::kPackedText || tag == kBoxed) return false;
    bytes = Cells()[col];
    length = tag - Variant::kPackedText;
    return true;
  }

 private:
  friend void ReleaseRow(Row* row) noexcept;
  static constexpr std::uint8_t kBoxed = 0xFF;
  explicit Row(std::size_t cells) : width(static_cast<std::uint16_t>(cells)) {}
  ~Row();
  RowExtra& Extra() {
    if (!extra) extra = std::make_unique<RowExtra>();
    return *extra;
  }
  std::uint64_t* Cells() { return reinterpret_cast<std::uint64_t*>(this + 1); }
  const std::uint64_t* Cells() const { return reinterpret_cast<const std::uint64_t*>(this + 1); }
  std::uint8_t* Tags() { return reinterpret_cast<std::uint8_t*>(Cells() + width); }
  const std::uint8_t* Tags() const { return reinterpret_cast<const std::uint8_t*>(Cells() + width); }
  Variant Cell(std::size_t i) const;
  // Stores into a cell that holds nothing to free.
  void Put(std::size_t i, Variant&& v) {
    if (!v.Pack(Tags()[i], Cells()[i])) Box(i, std::move(v));
  }
  void Box(std::size_t i, Variant&& v);
  void Free(std::size_t i) {
    if (Tags()[i] == kBoxed) delete reinterpret_cast<Variant*>(static_cast<std::uintptr_t>(Cells()[i]));
  }
  void FreeAll();  // every cell holds nothing to free afterwards
};
static_assert(sizeof(Row) % alignof(std::uint64_t) == 0);

enum class Change { Insert, Modify, Delete };

// What taking back a modification or a delete needs beyond its row.
struct Undo {
  Change kind = Change::Modify;
  UpdateStatus prevStatus = usUnmodified;
  std::vector<Variant> prevValues;  // Modify
};

// The store of an entry is its row's owner: a row never changes stores, and
// the entry keeps the row, whose store is kept by the dataset on it or by
// its master row. Most entries are inserts: they are two words, with no
// Undo.
struct JournalEntry {
  RowPtr row;
  std::unique_ptr<Undo> undo;  // none for an insert
  Change Kind() const { return undo ? undo->kind : Change::Insert; }
  RecordStore& Store() const { return *row->owner; }
};

struct Tree {
  // Entries hold their rows, which hold their detail stores, which hold the
  // tree: the journal is emptied when the last cursor on any store of the
  // tree goes.
  // A deque: a long log grows without moving (and touching) what it holds.
  std::deque<JournalEntry> journal;
  int cursors = 0;
  // Fetch state of the top-level store (shared by clones).
  ProviderPtr provider;
  FetchRequest request;
  Variant packetState;
  bool providerEof = true;
};

class Cursor {
 public:
  virtual void RowInserted(Row* row, std::size_t pos) = 0;  // after it went in at pos
  virtual void RowRemoving(Row* row, std::size_t pos) = 0;  // before it leaves pos
  virtual void RowRemoved() = 0;
  virtual void RowChanging(Row* row) = 0;  // values are about to change
  virtual void RowChanged(Row* row) = 0;
  virtual void StoreResetting() = 0;  // rows are about to be replaced wholesale
  virtual void StoreReset() = 0;

 protected:
  ~Cursor() = default;
};

struct RecordStore {
  SchemaPtr schema;
  std::shared_ptr<Tree> tree;
  std::vector<RowPtr> rows;     // live rows, natural order
  std::vector<RowPtr> deleted;  // deleted rows kept for the change log
  std::vector<Cursor*> cursors;
  Row* parentRow = nullptr;  // the master row of a nested store
  int pending = 0;           // own rows (live or deleted) with a pending change
  RowBlocks blocks;

  static StorePtr Create(SchemaPtr schema, std::shared_ptr<Tree> tree);
  // A detail store for each nested column of the row.
  void MakeDetails(Row& row);

  std::size_t PosOf(const Row* row) const;  // rows.size() when not live here
  // Puts the row in at the natural position (before rows[pos]).
  void InsertRow(const RowPtr& row, std::size_t pos);
  void AppendRow(const RowPtr& row) { InsertRow(row, rows.size()); }
  // Puts a row that was taken out back where its order key places it.
  void RestoreRow(const RowPtr& row);
  // Takes a live row out of rows (not into the deleted list).
  RowPtr TakeRow(Row* row);
  void SetStatus(Row& row, UpdateStatus status);
  void BeginChange(Row* row);
  void EndChange(Row* row);
  // Runs a wholesale change; cursors keep their current row when it stays.
  template <class F>
  void Reset(F&& change) {
    auto cs = cursors;
    for (Cursor* c : cs) c->StoreResetting();
    change();
    for (Cursor* c : cs) c->StoreReset();
  }
  // Tells every cursor; a cursor may detach while it hears, so the others
  // are called from a copy of the list (no copy for the usual lone cursor).
  template <class F>
  void Notify(F&& tell) {
    if (cursors.size() == 1) {
      tell(cursors[0]);
      return;
    }
    auto cs = cursors;
    for (Cursor* c : cs) tell(c);
  }
  void Attach(Cursor* c);
  void Detach(Cursor* c);
  // This store lies under that row (its own detail store or deeper).
  bool IsUnder(const Row* row) const;
  // This store is that store or lies under one of its rows.
  bool IsWithin(const RecordStore* store) const;

  // Change log operations.
  void Log(JournalEntry e);
  void DeleteRow(Row* row);  // logs
  // Every pending change of this store and the stores nested in its rows.
  int ChangeCount() const;
  void CancelAll();
  void MergeAll();
  void RevertRow(Row* row);  // the row's own change and its nested changes
  void MergeRow(Row* row);   // the row's own change only
  void Clear();              // no rows, no log

 private:
  void Renumber();
  std::uint64_t OrderAt(std::size_t pos);
  std::uint64_t lastOrder_ = 0;
};

// Undoes one journal entry (the tree's last entries first).
void UndoEntry(JournalEntry& e);
// Takes back the entries after `from` that concern stores under `row`.
void RollBackUnder(Tree& tree, std::size_t from, const Row* row);
// Drops the entries about that row or stores under it.
void ForgetRow(Tree& tree, const Row* row);
// Drops the entries of that store and the stores under its rows.
void ForgetWithin(Tree& tree, const RecordStore* store);

// Rows of a packet into a store (its columns as `defs` describes them).
void LoadPacket(RecordStore& store, const DataPacket& packet, const std::vector<FieldDef>& defs);
// The columns of a dataset's own fields (data and internal calculated), with
// nested columns from the datasets bound to its dataset fields.
SchemaPtr SchemaFromFields(const DataSet& ds);
// A packet's column that the dataset keeps an internal calculated field of
// (a look-up its provider's query fills) takes the field's kind and type,
// also in the nested levels of the dataset fields: its values load as the
// field holds them, and it stays out of the change log and the field
// definitions, so it is never written back.
void TakeInternalCalcColumns(Schema& schema, const DataSet& ds);
// The data columns of a schema, in order (the fields of its delta).
std::vector<int> DataColumns(const Schema& schema);

// A parsed filter text.
class FilterExpr {
 public:
  virtual ~FilterExpr() = default;
  virtual bool Eval(const Row& row, FilterOptions options) const = 0;
};
// Field names resolve through the dataset (unknown names raise).
std::unique_ptr<FilterExpr> ParseFilter(WideView text, const DataSet& dataSet);

struct KeyPart {
  int col = -1;
  bool desc = false;
  bool caseIns = false;
};

// Compares two values the way an index orders them.
int CompareKeyValues(const Variant& a, const Variant& b, bool caseInsensitive);

// Field names compare without regard to case.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(WideView s) const noexcept;
};
struct NameEq {
  using is_transparent = void;
  bool operator()(WideView a, WideView b) const noexcept;
};
using FieldMap = std::unordered_map<WideString, Field*, NameHash, NameEq>;

// A copy of a list of listeners to call while the list may change under
// the calls; a short list, nearly every one, is copied onto the stack
// instead of the heap.
template <class T>
class ListenerSnapshot {
 public:
  explicit ListenerSnapshot(const std::vector<T*>& list) : size_(list.size()) {
    if (size_ <= kShort) {
      std::copy(list.begin(), list.end(), small_);
      data_ = small_;
    } else {
      large_ = list;
      data_ = large_.data();
    }
  }
  ListenerSnapshot(const ListenerSnapshot&) = delete;
  ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;
  T* const* begin() const { return data_; }
  T* const* end() const { return data_ + size_; }

 private:
  static constexpr std::size_t kShort = 16;
  T* small_[kShort];
  std::vector<T*> large_;
  T* const* data_;
  std::size_t size_;
};

// Private parts of a field that the dataset reads and sets.
struct FieldAccess {
  static int& Col(Field& f) { return f.col_; }
  static int Col(const Field& f) { return f.col_; }
  static bool& Dynamic(Field& f) { return f.dynamic_; }
  static void SetDataSetRaw(Field& f, DataSet* ds) { f.dataSet_ = ds; }
  static void SetSizeRaw(Field& f, int s) { f.size_ = s; }
  static DataSet*& Nested(DataSetField& f) { return f.nested_; }
  static Variant Coerce(const Field& f, const Variant& v) { return f.Coerce(v); }
  static Variant FromText(const Field& f, WideView s) { return f.FromText(s); }
};

}  // namespace plat::data::detail

namespace plat::data {

struct DataSet::Impl final : detail::Cursor {
  explicit Impl(DataSet& owner) : ds(owner) {}

  DataSet& ds;
  DataSetState state = dsInactive;
  bool bof = true;
  bool eof = true;
  bool modified = false;
  bool readOnly = false;
  bool autoCalcFields = true;
  bool streamedActive = false;
  int disableCount = 0;
  DataSetState disableState = dsInactive;
  data::DataEvent enableEvent = deDataSetChange;

  // Fields.
  std::vector<Field*> fields;
  detail::FieldMap byName;
  // DataSet::FieldNamesGeneration: renewed on every change of byName.
  std::uint64_t namesGeneration = NewNamesGeneration();
  static std::uint64_t NewNamesGeneration();
  void NamesChanged() { namesGeneration = NewNamesGeneration(); }
  data::FieldDefs fieldDefs;
  // Kept up to date as fields join, leave or change, so that a new or posted
  // row skips the loops that would find nothing to do.
  bool hasCalc = false;      // calculated or lookup fields, or internal calc with OnCalcFields
  bool hasDefaults = false;  // a field with a default expression
  bool hasRequired = false;  // a required field
  // The calculated and lookup fields, kept with the flags so that a write
  // does not walk every field to find the few it recomputes.
  std::vector<Field*> calcFields;
  std::vector<Field*> lookupFields;

  // Rows.
  detail::SchemaPtr schema;
  detail::StorePtr store;
  std::vector<detail::Row*> view;
  bool ownView = false;
  int cur = -1;

  // Editing.
  std::vector<Variant> editBuf;
  detail::RowPtr editRow;       // the row being edited (dsEdit)
  detail::RowPtr pendingRow;    // the row being inserted (dsInsert)
  detail::RowPtr insertBefore;  // natural position of the new row; null: at the end
  std::size_t savepoint = 0;

  // A temporary record: calculated fields, filter, old values.
  struct TempRecord {
    std::vector<Variant>* values = nullptr;  // writable (calculating)
    const detail::Row* row = nullptr;        // read only
    explicit operator bool() const { return values || row; }
  };
  TempRecord override;
  const detail::Row* reconcileRow = nullptr;
  const std::vector<Variant>* reconcileCur = nullptr;

  // Index and filter.
  std::vector<detail::KeyPart> keys;
  WideString filterText;
  bool filtered = false;
  data::FilterOptions filterOptions;
  std::unique_ptr<detail::FilterExpr> filterExpr;

  // Nesting and data sources.
  data::DataSetField* dataSetField = nullptr;
  std::vector<DataSet*> nestedSets;
  std::vector<DataSource*> sources;

  // ---- values (DataSet.cpp) ----
  Variant Read(int col) const;
  void WriteField(Field& f, Variant&& v, bool internal);
  void InternalWrite(Field& f, const Variant& v);  // no events, no checks
  void SetState(DataSetState s);
  void CalculateFields(std::vector<Variant>& values);
  void CalculateRow(detail::Row& row);
  void UpdateFieldFlags();
  void ApplyDefaults();

  // ---- fields (DataSet.cpp) ----
  void AddField(Field* f);
  void RemoveField(Field* f);
  void RenameField(Field* f, WideView oldName);
  void BindFields();  // to `schema`; creates fields from it when none are given
  void UnbindFields();
  int ColumnCount() const { return schema ? static_cast<int>(schema->columns.size()) : 0; }

  // ---- states (DataSet.cpp) ----
  void CheckCanModify() const;
  void CheckParentState();
  void BeginInsert(bool append);
  void CommitPost();
  void DiscardEdit(bool rollBackDetails);
  void NestedBrowseMode();
  template <class Op>
  void CheckOperation(Op op, const DataSetErrorEvent& onError);
  void Fire(const DataSetNotifyEvent& e) {
    if (e.Assigned() && !ds.Destroying()) e(&ds);
  }
  // Tells the data sources; with none attached there is nobody to tell.
  void Event(data::DataEvent event, std::intptr_t info = 0) {
    if (disableCount == 0 && sources.empty()) return;
    ds.DataEvent(event, info);
  }

  // ---- cursor (Navigation.cpp) ----
  int Count() const {
    return ownView ? static_cast<int>(view.size()) : (store ? static_cast<int>(store->rows.size()) : 0);
  }
  detail::Row* RowAt(int i) const {
    return ownView ? view[static_cast<std::size_t>(i)] : store->rows[static_cast<std::size_t>(i)].get();
  }
  detail::Row* Current() const { return cur >= 0 && cur < Count() ? RowAt(cur) : nullptr; }
  detail::RowPtr CurrentPtr() const;
  int Find(const detail::Row* row) const;  // -1 when not in the view
  void MoveTo(int index, data::DataEvent event, std::intptr_t info);
  int LocateIndex(WideView keyFields, const Variant& keyValues, LocateOptions options) const;

  // ---- locate by hash (Navigation.cpp) ----
  // The rows of the view by the texts of their values in the text columns
  // that two Locates in a row looked up, kept in step with the view so that
  // a lookup repeated for row after row does not scan the rows each time.
  struct LocateHash {
    std::vector<int> cols;  // empty: no rows kept
    std::unordered_multimap<WideString, detail::Row*> rows;
  };
  mutable LocateHash locateHash;
  mutable std::vector<int> lastLocateCols;
  // The first row of the view that the kept rows hold for the values; -1
  // for none or when no rows are kept for cols.
  int LocateByHash(const std::vector<Field*>& list, const std::vector<int>& cols, const std::vector<Variant>& keys,
                   LocateOptions options) const;
  void BuildLocateHash(const std::vector<int>& cols) const;
  bool HashKeyOf(const detail::Row& row, WideString& key);
  void HashRowIn(detail::Row* row);
  void HashRowOut(detail::Row* row);
  void DropLocateHash() { locateHash = LocateHash(); }

  // ---- view (IndexFilter.cpp) ----
  bool Less(const detail::Row* a, const detail::Row* b) const;
  bool Passes(const detail::Row& row);
  bool NeedsOwnView() const { return !keys.empty() || filtered; }
  void RebuildView();
  void SetKeys(std::vector<detail::KeyPart> k);
  void ParseFilterText();
  void RowInserted(detail::Row* row, std::size_t pos) override;
  void RowRemoving(detail::Row* row, std::size_t pos) override;
  void RowRemoved() override;
  void RowChanging(detail::Row* row) override;
  void RowChanged(detail::Row* row) override;
  void StoreResetting() override;
  void StoreReset() override;
  detail::RowPtr resetKeep;
  bool changingWasCurrent = false;
  int changingAt = -1;  // the view position of the row being changed

  // ---- store binding (DataSet.cpp) ----
  void AttachStore(detail::StorePtr s);
  void DetachStore();

  // ---- nesting (Nested.cpp) ----
  DataSet* Parent() const;
  detail::StorePtr DetailStoreOf(const Field& datasetField);
  void SyncNested();
  void FollowParent();
  void CloseNested();
  void NotifyParentModified();
};

struct ClientDataSet::ClientState {
  plat::ComponentRef<plat::Component> remoteServer;
  WideString providerName;
  ProviderPtr provider;
  int packetRecords = -1;
  bool fetchOnDemand = true;
  Variant dataRequest;
  WideString commandText;
  data::Params params;
  WideString indexFieldNames;
  WideString indexName;
  data::IndexDefs indexDefs;
  detail::StorePtr pending;  // rows the next open takes (CreateDataSet, CloneCursor)
};

// Switches a dataset into a temporary state over a record (calculating,
// filtering); the returned guard switches it back.
[[nodiscard]] inline auto EnterTempState(DataSet::Impl& d, DataSetState s, DataSet::Impl::TempRecord record) {
  return ScopeExit([&d, state = std::exchange(d.state, s), saved = std::exchange(d.override, record)] {
    d.state = state;
    d.override = saved;
  });
}

// What the client dataset's units share.
struct ClientAccess {
  static ClientDataSet::ClientState& State(ClientDataSet& c) { return *c.c_; }
  static void OpenOn(ClientDataSet& c, detail::StorePtr store);
  static void ApplyIndex(ClientDataSet& c);
  static int FetchPacket(ClientDataSet& c);
  static detail::StorePtr FetchFirst(ClientDataSet& c);
};

}  // namespace plat::data
