// The dataset core: opening and closing, the field list, the values of the
// current record, the write pipeline, and the edit, insert, post, cancel and
// delete cycle with its events.
#include "platform/data/DataSet.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/core/ScopeExit.h"
#include "platform/data/DataSetImpl.h"
#include "platform/object/ClassBuilder.h"

namespace plat::data {

namespace detail {

// Keeps rows in compact form and runs a dataset's record cycle over them. A row packs each value
// into a 64-bit cell with a tag byte, and comes from the heap or, once a store has grown, from
// large mapped blocks. Edit copies the current row into an edit buffer and an insert starts a
// blank one; field writes go there until Post moves the buffer into the store's row and logs it in
// the journal, while Cancel rolls detail changes back to the savepoint taken at the start. Reads
// pick the override, the buffer or the current row by state, and data sources hear of changes
// through data events.
const Variant& NullValue() {
  static const Variant v = Variant::Null();
  return v;
}

// ---- Rows --------------------------------------------------------------------

void RetainRow(Row* row) noexcept { ++row->refs; }

void ReleaseRow(Row* row) noexcept {
  if (--row->refs > 0) return;
  // Read before the destructor ends the row's life, because the flag decides afterwards whether
  // the memory goes back to its block or to the heap.
  const bool pooled = row->pooled;
  row->~Row();
  if (pooled)
    RowBlocks::FreeRow(row);
  else
    ::operator delete(row);
}

// Two megabytes: the size of a huge page.
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
#ifdef __SANITIZE_ADDRESS__
constexpr bool kCutRowsFromBlocks = false;  // the sanitizer watches every row on its own
#else
constexpr bool kCutRowsFromBlocks = true;
#endif

struct RowBlocks::Block {
  std::size_t holds = 1;  // rows cut from it and still there, and the store while it cuts
  // The block's own header lies at the start of the mapping, so the first row is cut right behind
  // it.
  std::size_t used = sizeof(Block);
};

RowBlocks::~RowBlocks() {
  // Gives up only the store's own hold. Rows that outlive the store keep the block mapped until
  // the last of them is released.
  if (current_) Drop(current_);
}

namespace {

// One total for the blocks of all stores, raised in MapBlock and lowered in Drop when a block is
// unmapped.
std::atomic<std::size_t> mappedBlockBytes{0};

// A block on a range of its own, aligned to its size, so that the system
// can back it with one huge page.
void* MapBlock() {
  // mmap promises page alignment only, so twice the size is mapped and the ends are cut off. A
  // range starting at 3 MB ends at 7 MB: the block becomes 4 to 6 MB, and the megabyte before and
  // the one behind it are unmapped.
  void* raw = ::mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
  const std::uintptr_t end = start + 2 * kBlockBytes;
  if (aligned > start) ::munmap(raw, aligned - start);
  if (end > aligned + kBlockBytes)
    ::munmap(reinterpret_cast<void*>(aligned + kBlockBytes), end - aligned - kBlockBytes);
  ::madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
  mappedBlockBytes += kBlockBytes;
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

std::size_t RowBlocks::MappedBytes() noexcept { return mappedBlockBytes; }

// Called once for each row freed and once by the store when it stops cutting from the block;
// whoever comes last unmaps it. The count is a plain integer, so rows of one block must not be
// released on two threads at once.
void RowBlocks::Drop(Block* block) noexcept {
  if (--block->holds > 0) return;
  block->~Block();
  ::munmap(block, kBlockBytes);
  mappedBlockBytes -= kBlockBytes;
}

void* RowBlocks::Allocate(std::size_t bytes, bool& pooled) {
  // Rounds up to a multiple of eight, say 75 bytes to 80, so that the next row cut from the block
  // starts aligned for its 64-bit cells.
  bytes = (bytes + alignof(std::uint64_t) - 1) & ~(alignof(std::uint64_t) - 1);
  pooled = false;
  // The first two megabytes of rows come from the heap, so a small dataset never maps a block.
  // Rows above 128 KB stay on the heap too, as they would waste much of a block's end. heapBytes_
  // sums what was handed out; ReleaseRow does not lower it.
  if (kCutRowsFromBlocks && heapBytes_ >= kBlockBytes && bytes <= kBlockBytes / 16) {
    if (!current_ || current_->used + bytes > kBlockBytes) {
      // Mapped before the full block is let go: if this throws, current_ still points to a block
      // the store holds.
      void* mem = MapBlock();
      if (current_) Drop(current_);
      current_ = new (mem) Block();
    }
    void* row = reinterpret_cast<char*>(current_) + current_->used;
    current_->used += bytes;
    // The row's own hold, given back by FreeRow.
    ++current_->holds;
    pooled = true;
    return row;
  }
  heapBytes_ += bytes;
  return ::operator new(bytes);
}

void RowBlocks::FreeRow(void* row) noexcept {
  // Clearing the low 21 bits of the row's address gives its block, since blocks are aligned to
  // their size: a row at 0x40012340 lies in the block at 0x40000000. It works only for rows with
  // the pooled flag.
  Drop(reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(row) & ~(kBlockBytes - 1)));
}

RowPtr Row::Make(std::size_t width, RowBlocks* blocks) {
  // Columns from 65535 on get no packed cell; Set and Take keep them in the wide vector of the
  // row's extra part.
  width = std::min<std::size_t>(width, 0xFFFF);
  // Header, then eight bytes of value and one tag byte for each column: ten columns take 90 bytes
  // on top of the header.
  const std::size_t bytes = sizeof(Row) + width * (sizeof(std::uint64_t) + 1);
  bool pooled = false;
  void* mem = blocks ? blocks->Allocate(bytes, pooled) : ::operator new(bytes);
  Row* row = new (mem) Row(width);
  row->pooled = pooled;
  std::fill_n(row->Cells(), width, std::uint64_t{0});
  std::fill_n(row->Tags(), width, static_cast<std::uint8_t>(VarType::Null));
  return RowPtr(row);
}

Row::~Row() { FreeAll(); }

void Row::FreeAll() {
  // Packed values need no freeing, so a row that never boxed a value skips the loop.
  if (!boxed) return;
  for (std::size_t i = 0; i < width; ++i) Free(i);
  // The tags must change along with the freeing, or a later read or second FreeAll would follow
  // pointers to deleted Variants.
  std::fill_n(Tags(), width, static_cast<std::uint8_t>(VarType::Null));
  boxed = false;
}

Variant Row::Cell(std::size_t i) const {
  const std::uint8_t tag = Tags()[i];
  // A value that does not fit into 64 bits lies on the heap, and its cell holds the pointer. The
  // caller gets a copy, so the row stays the owner.
  if (tag == kBoxed) return *reinterpret_cast<const Variant*>(static_cast<std::uintptr_t>(Cells()[i]));
  return Variant::Unpack(tag, Cells()[i]);
}

// Overwrites the cell without freeing what it held, so the caller must have done that: Take calls
// FreeAll first. The boxed flag tells FreeAll that there is something to delete.
void Row::Box(std::size_t i, Variant&& v) {
  Cells()[i] = reinterpret_cast<std::uintptr_t>(new Variant(std::move(v)));
  Tags()[i] = kBoxed;
  boxed = true;
}

Variant Row::Get(int col) const {
  // A column of -1 becomes a huge unsigned number here, fails the width test and is answered with
  // Null by the next check. So is a column past the row's end, which lets a schema gain columns
  // without touching existing rows.
  const auto c = static_cast<std::size_t>(col);
  if (c < width) return Cell(c);
  if (col < 0 || !extra || c - width >= extra->wide.size()) return Variant::Null();
  return extra->wide[c - width];
}

void Row::Set(int col, Variant v) {
  // Unlike Get, this needs a column of zero or more, because a column past the packed cells makes
  // the row grow.
  const auto c = static_cast<std::size_t>(col);
  if (c < width) {
    Free(c);
    Put(c, std::move(v));
    return;
  }
  std::vector<Variant>& wide = Extra().wide;
  // With ten packed cells, writing column 12 makes wide three long; columns 10 and 11 read as Null
  // until they are set.
  if (c - width >= wide.size()) wide.resize(c - width + 1, Variant::Null());
  wide[c - width] = std::move(v);
}

// Replaces the whole row and moves the values out of the vector, whose elements are of no use
// afterwards; CommitPost clears its buffer right after. The old boxes are freed first, since
// packing writes over their pointers.
void Row::Take(std::vector<Variant>& values) {
  FreeAll();
  const std::size_t cells = width;
  const std::size_t n = std::min(values.size(), cells);
  std::uint64_t* bits = Cells();
  std::uint8_t* tags = Tags();
  Variant* from = values.data();
  for (std::size_t i = 0; i < n; ++i)
    if (!from[i].Pack(tags[i], bits[i])) Box(i, std::move(from[i]));
  // A vector shorter than the row leaves the remaining cells Null rather than with their old
  // values.
  std::fill_n(bits + n, cells - n, std::uint64_t{0});
  std::fill_n(tags + n, cells - n, static_cast<std::uint8_t>(VarType::Null));
  if (values.size() > width)
    Extra().wide.assign(std::make_move_iterator(values.begin() + width), std::make_move_iterator(values.end()));
  else if (extra)
    extra->wide.clear();
}

void Row::ReadAll(std::vector<Variant>& out) const {
  // Width has to cover the wide values as well, for the copy behind the packed cells to fit.
  // Resizing the caller's vector lets a buffer be used again from row to row.
  out.resize(Width());
  for (std::size_t i = 0; i < width; ++i) out[i] = Cell(i);
  if (extra) std::copy(extra->wide.begin(), extra->wide.end(), out.begin() + width);
}

std::vector<Variant> Row::Values() const {
  std::vector<Variant> out;
  ReadAll(out);
  return out;
}

void Row::RestoreOriginal() {
  if (!extra || !extra->original) return;
  // Moving the original out first leaves the row without one, so OldValue answers with the current
  // values from here on. The row's status is not touched.
  std::unique_ptr<std::vector<Variant>> original = std::move(extra->original);
  Take(*original);
}

Variant Row::OldValue(int col) const {
  const std::vector<Variant>* original = Original();
  if (!original) return Get(col);
  const auto c = static_cast<std::size_t>(col);
  // A column that the saved values do not reach had no old value and reads as Null, even if it has
  // a value now.
  return col >= 0 && c < original->size() ? (*original)[c] : Variant::Null();
}

const DetailStores& Row::Details() const {
  // One shared empty list, so asking a row without an extra part allocates nothing.
  static const DetailStores kNone;
  return extra ? extra->details : kNone;
}

int Schema::Find(WideView name) const {
  // The map is used only while it has an entry for every column. Two columns of the same name
  // leave it one short, and then the scan finds the first of them.
  if (byName.size() == columns.size()) {
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
  }
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (SameText(columns[i].name, name)) return static_cast<int>(i);
  return -1;
}

int Schema::Add(Column c) {
  if (c.type == ftDataSet) {
    // Nested datasets are numbered 0, 1, 2 in the order they are added, apart from the column
    // index.
    c.nestedIndex = nestedCount++;
    if (!c.nested) c.nested = std::make_shared<Schema>();
  }
  const int at = static_cast<int>(columns.size());
  // Has to come before the move below, which empties the name. On a duplicate name emplace keeps
  // the earlier column.
  byName.emplace(c.name, at);
  columns.push_back(std::move(c));
  return at;
}

SchemaPtr SchemaFromDefs(const std::vector<FieldDef>& defs) {
  auto s = std::make_shared<Schema>();
  for (const FieldDef& d : defs) {
    Column c;
    c.name = d.Name;
    c.type = d.DataType;
    c.size = d.Size;
    c.precision = d.Precision;
    c.required = d.Required;
    // Set before Add, which would otherwise give the column an empty nested schema. The recursion
    // follows child definitions to any depth.
    if (d.DataType == ftDataSet) c.nested = SchemaFromDefs(d.ChildDefs);
    s->Add(std::move(c));
  }
  return s;
}

std::vector<FieldDef> DefsFromSchema(const Schema& schema) {
  std::vector<FieldDef> out;
  for (const Column& c : schema.columns) {
    // Calculated, lookup and other columns that BindFields added for fields are no part of the
    // stored data, so they get no definition.
    if (c.kind != fkData) continue;
    FieldDef d;
    d.Name = c.name;
    d.DataType = c.type;
    d.Size = c.size;
    d.Precision = c.precision;
    d.Required = c.required;
    if (c.nested) d.ChildDefs = DefsFromSchema(*c.nested);
    out.push_back(std::move(d));
  }
  return out;
}

namespace {
char16_t Fold(char16_t c) {
  // ASCII takes the short way, 'a' (97) to 'A' (65). Other units go through UpperCase, of which
  // only the first unit counts, so folding never changes a name's length.
  if (c < 128) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  WideString u = UpperCase(WideView(&c, 1));
  return u.empty() ? c : u[0];
}
}  // namespace

// Must fold exactly as NameEq does: two names that compare equal but hash differently would not be
// found in the map.
std::size_t NameHash::operator()(WideView s) const noexcept { return HashFolded(s, Fold); }

// Fills an open-addressed table from the field map. The capacity is a power of two of at least 16
// and twice the number of names: 20 names need 40, so it grows to 64 with 6 bits and a shift of
// 58.
void ShortNameTable::Build(const FieldMap& map, std::uint64_t generation) {
  std::size_t capacity = 16;
  int bits = 4;
  while (capacity < 2 * map.size()) {
    capacity *= 2;
    ++bits;
  }
  slots_.assign(capacity, Slot());
  mask_ = capacity - 1;
  shift_ = 64 - bits;
  WideString folded;
  for (const auto& [name, field] : map) {
    // A unit beyond ASCII may fold into it ("\u017F" is "S"), so the map's
    // names are folded the map's own way before they are packed.
    folded.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) folded[i] = Fold(name[i]);
    std::uint64_t key;
    // A name that does not pack gets no slot. FindFieldNamed fails to pack it as well and asks the
    // map instead.
    if (!Pack(folded, key)) continue;
    // A taken slot sends the key on to the next, wrapping round at the end. At least half the
    // slots stay empty, so the search ends; a key of zero marks an empty slot.
    std::size_t i = Slot0(key);
    while (slots_[i].key != 0) i = (i + 1) & mask_;
    slots_[i] = Slot{key, field};
  }
  // Set last, so that the table passes for this generation of names only once it is filled.
  built_ = generation;
}

bool NameEq::operator()(WideView a, WideView b) const noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

}  // namespace detail

using detail::Column;
using detail::FieldAccess;
using detail::NullValue;
using detail::Row;
using detail::RowPtr;

namespace {

[[noreturn]] void NotEditing() { throw DatabaseError(msg::NotEditing); }

// Unquotes a default expression: 'text' (quotes doubled) or the text as it is.
WideString DefaultText(WideView expr, bool& quoted) {
  WideString t = Trim(expr);
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  quoted = t.size() >= 2 && t.front() == u'\'' && t.back() == u'\'';
  if (!quoted) return t;
  WideString out;
  for (std::size_t i = 1; i + 1 < t.size(); ++i) {
    out += t[i];
    // A doubled quote gives one: 'it''s' becomes it's. The bound on i keeps the closing quote from
    // being taken for the second of a pair.
    if (t[i] == u'\'' && i + 2 < t.size() && t[i + 1] == u'\'') ++i;
  }
  return out;
}

}  // namespace

// ---- Impl: values ------------------------------------------------------------

Variant DataSet::Impl::Read(int col) const {
  if (col < 0) return Variant::Null();
  const auto c = static_cast<std::size_t>(col);
  // An override comes first: while CalculateFields runs, fields must read the record being
  // calculated and not the one under the cursor.
  const std::vector<Variant>* values = override.values;
  if (!values) {
    if (override.row) return override.row->Get(col);
    switch (state) {
      case dsEdit:
      case dsInsert: values = &editBuf; break;
      case dsInactive: return Variant::Null();
      // In the other states the value comes from the row under the cursor, or is Null when there
      // is none.
      default: {
        const Row* r = Current();
        return r ? r->Get(col) : Variant::Null();
      }
    }
  }
  return c < values->size() ? (*values)[c] : Variant::Null();
}

void DataSet::Impl::WriteField(Field& f, Variant&& v, bool internal) {
  const FieldKind kind = f.FieldKind();
  const bool calcKind = kind == fkCalculated || kind == fkLookup;
  const int col = FieldAccess::Col(f);
  // During calculation only calculated, lookup and internally calculated fields may be written.
  // The value goes into the record being calculated, with no validation, no change event and no
  // modified mark.
  if (state == dsCalcFields || state == dsInternalCalc) {
    if (!calcKind && kind != fkInternalCalc) NotEditing();
    if (override.values && col >= 0) {
      auto c = static_cast<std::size_t>(col);
      if (c >= override.values->size()) override.values->resize(c + 1, Variant::Null());
      (*override.values)[c] = std::move(v);
    }
    return;
  }
  if (state != dsEdit && state != dsInsert) NotEditing();
  if (col < 0) throw DatabaseError(u"Field '" + f.DisplayName() + u"' not found");
  // An internal write passes the read-only flag, but not the state check above or the validation
  // below.
  if (f.ReadOnly() && !internal) throw DatabaseError(u"Field '" + f.DisplayName() + u"' cannot be modified");
  if (!calcKind && f.OnValidate.Assigned()) {
    {
      // The field points to the new value while its handler runs. The value is not in the buffer
      // yet, so a handler that throws leaves the record as it was.
      auto restore = SaveAndRestore(f.validating_, &v);
      f.OnValidate(&f);
    }
    // The handler may have posted or cancelled the record.
    if (state != dsEdit && state != dsInsert) NotEditing();
  }
  auto c = static_cast<std::size_t>(col);
  if (c >= editBuf.size()) editBuf.resize(c + 1, Variant::Null());
  editBuf[c] = std::move(v);
  // Must be set for real data only: CheckBrowseMode posts a modified record and cancels an
  // unmodified one.
  if (!calcKind) modified = true;
  // Runs before OnChange, so that the handler already sees calculated fields that match the new
  // value.
  if (hasCalc && autoCalcFields && !calcKind) CalculateFields(editBuf);
  if (f.OnChange.Assigned()) f.OnChange(&f);
  Event(deFieldChange, reinterpret_cast<std::intptr_t>(&f));
}

// Writes with conversion but without read-only check, validation, events or modified mark, as
// ApplyDefaults needs. With no column or no record to write to it does nothing.
void DataSet::Impl::InternalWrite(Field& f, const Variant& v) {
  int col = FieldAccess::Col(f);
  if (col < 0) return;
  std::vector<Variant>* target = override.values;
  // An override row is there for reading only, so the edit buffer must not be written in its
  // place.
  if (!target && !override.row && (state == dsEdit || state == dsInsert)) target = &editBuf;
  if (!target) return;
  auto c = static_cast<std::size_t>(col);
  if (c >= target->size()) target->resize(c + 1, Variant::Null());
  (*target)[c] = FieldAccess::Coerce(f, v);
}

void DataSet::Impl::SetState(DataSetState s) {
  if (state == s) return;
  state = s;
  // Each change of state starts out unmodified. Setting the state the dataset is already in
  // returns above and keeps the mark.
  modified = false;
  Event(deUpdateState);
}

void DataSet::Impl::UpdateFieldFlags() {
  // These flags and lists spare each write and post a walk over the fields. They are rebuilt from
  // nothing, so this has to run after the field list or a field's kind has changed.
  hasCalc = hasDefaults = hasRequired = false;
  calcFields.clear();
  lookupFields.clear();
  for (Field* f : fields) {
    FieldKind k = f->FieldKind();
    if (k == fkCalculated || k == fkLookup || k == fkInternalCalc) hasCalc = true;
    // An internally calculated field sets hasCalc but stays off this list, so CalculateFields does
    // not clear its value.
    if (k == fkCalculated || k == fkLookup) calcFields.push_back(f);
    if (k == fkLookup) lookupFields.push_back(f);
    if (!f->DefaultExpression().empty()) hasDefaults = true;
    if (f->Required()) hasRequired = true;
  }
}

void DataSet::Impl::CalculateFields(std::vector<Variant>& values) {
  if (!hasCalc) return;
  if (values.size() < static_cast<std::size_t>(ColumnCount()))
    values.resize(static_cast<std::size_t>(ColumnCount()), Variant::Null());
  // Until temp goes out of scope, field reads and writes work on values. The vector gets its full
  // length before this, so each calculated column has a place.
  auto temp = EnterTempState(*this, dsCalcFields, TempRecord{&values, nullptr});
  // Cleared first, so that a field the handler leaves alone shows Null and not the result of an
  // earlier calculation.
  for (Field* f : calcFields) {
    int col = FieldAccess::Col(*f);
    if (col >= 0) values[static_cast<std::size_t>(col)] = Variant::Null();
  }
  for (Field* f : lookupFields) {
    if (FieldAccess::Col(*f) < 0) continue;
    DataSet* lookup = f->LookupDataSet();
    // With the lookup dataset missing or closed, or no key fields named, the field keeps the Null
    // set above.
    if (!lookup || !lookup->Active() || f->KeyFields().empty()) continue;
    std::vector<Field*> keys = ds.GetFieldList(f->KeyFields());
    Variant key;
    if (keys.size() == 1) {
      key = keys[0]->Value();
    } else {
      std::vector<Variant> vals;
      for (Field* k : keys) vals.push_back(k->Value());
      // Several key fields are passed as one array, in the order KeyFields names them; a single
      // one is passed as a plain value.
      key = Variant(VarArray::Of(std::move(vals)));
    }
    Variant result = lookup->Lookup(f->LookupKeyFields(), key, f->LookupResultField());
    values[static_cast<std::size_t>(FieldAccess::Col(*f))] = result;
  }
  // Comes after the lookups, so that the handler can use their results.
  if (ds.OnCalcFields.Assigned()) ds.OnCalcFields(&ds);
}

void DataSet::Impl::CalculateRow(Row& row) {
  if (!hasCalc) return;
  // Calculates on a copy and writes back only the values that differ, so cells that stay the same
  // are not packed or boxed anew.
  std::vector<Variant> values = row.Values();
  CalculateFields(values);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int col = static_cast<int>(i);
    if (!values[i].Identical(row.Get(col))) row.Set(col, std::move(values[i]));
  }
}

void DataSet::Impl::ApplyDefaults() {
  if (!hasDefaults) return;
  for (Field* f : fields) {
    if (f->DefaultExpression().empty()) continue;
    FieldKind k = f->FieldKind();
    if (k != fkData && k != fkInternalCalc) continue;
    // The quotes decide how the text is read: '007' goes through the field's text conversion,
    // while 007 without quotes becomes the number 7. True and False are tested before numbers, and
    // what is none of these is handed over as text.
    bool quoted = false;
    WideString text = DefaultText(f->DefaultExpression(), quoted);
    Variant value;
    double number = 0;
    if (quoted)
      value = FieldAccess::FromText(*f, text);
    else if (SameText(text, u"True") || SameText(text, u"False"))
      value = Variant(SameText(text, u"True"));
    else if (TryStrToFloat(text, number))
      value = Variant(number);
    else
      value = Variant(text);
    InternalWrite(*f, value);
  }
}

// ---- Impl: fields --------------------------------------------------------------

std::uint64_t DataSet::Impl::NewNamesGeneration() {
  // One sequence for every dataset: a dataset made where a freed one lay
  // never answers with a value the freed one gave.
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

void DataSet::Impl::AddField(Field* f) {
  fields.push_back(f);
  // With two fields of one name the first keeps the map entry. A field without a name is in the
  // list only.
  if (!f->FieldName().empty()) byName.emplace(f->FieldName(), f);
  NamesChanged();
  FieldAccess::SetDataSetRaw(*f, &ds);
  // A closed dataset needs no flags yet, since BindFields sets them.
  if (state != dsInactive) UpdateFieldFlags();
  ds.DataEvent(deFieldListChange);
}

void DataSet::Impl::RemoveField(Field* f) {
  auto it = std::find(fields.begin(), fields.end(), f);
  if (it != fields.end()) fields.erase(it);
  auto m = byName.find(WideView(f->FieldName()));
  // The entry may belong to another field of the same name, which must stay findable.
  if (m != byName.end() && m->second == f) byName.erase(m);
  NamesChanged();
  FieldAccess::SetDataSetRaw(*f, nullptr);
  FieldAccess::Col(*f) = -1;
  // While the dataset is being destroyed nobody may be told about its fields any more.
  if (!ds.Destroying()) {
    UpdateFieldFlags();
    ds.DataEvent(deFieldListChange);
  }
}

void DataSet::Impl::RenameField(Field* f, WideView oldName) {
  // Expects the field to carry its new name already; the old one serves only to find the entry to
  // remove.
  auto m = byName.find(oldName);
  if (m != byName.end() && m->second == f) byName.erase(m);
  if (!f->FieldName().empty()) byName.emplace(f->FieldName(), f);
  NamesChanged();
}

void DataSet::Impl::BindFields() {
  // Fields set up beforehand are taken as they are, even if they cover only some of the columns.
  // Only an empty list gets fields made for it.
  if (fields.empty()) {
    // Fields of their own for every data column, named after the dataset
    // and the column ("cdsMainqryBody").
    for (const Column& c : schema->columns) {
      if (c.kind != fkData) continue;
      Field* f = CreateField(c.type, &ds);
      // Marks the field as made for this opening, so that UnbindFields frees it on closing.
      FieldAccess::Dynamic(*f) = true;
      f->SetFieldName(c.name);
      if (c.type == ftString || c.type == ftWideString || c.type == ftBCD) FieldAccess::SetSizeRaw(*f, c.size);
      f->SetRequired(c.required);
      f->SetPrecision(c.precision > 0 ? c.precision : 15);
      f->SetProviderFlags(c.flags);
      WideString compName = ds.Name() + c.name;
      // The component name is a convenience: if it is no identifier, is taken or is refused, the
      // field still works under its field name.
      if (IsValidIdent(compName) && !ds.FindComponent(compName)) {
        try {
          f->SetName(compName);
        } catch (const Exception&) {
        }
      }
      AddField(f);
    }
  }
  for (Field* f : fields) {
    FieldKind k = f->FieldKind();
    int col = schema->Find(f->FieldName());
    if (k == fkData) {
      if (col < 0 || schema->columns[static_cast<std::size_t>(col)].kind != fkData)
        throw DatabaseError(u"Field '" + f->FieldName() + u"' not found");
      Column& c = schema->columns[static_cast<std::size_t>(col)];
      if (f->DataType() == ftDataSet && c.type != ftDataSet)
        throw DatabaseError(u"Type mismatch for field '" + f->DisplayName() + u"'");
      // The flags of a field set up beforehand win over the column's. The schema belongs to the
      // store, so other datasets on the same store see this change.
      if (!FieldAccess::Dynamic(*f)) c.flags = f->ProviderFlags();
    } else if (col < 0) {
      // Such a field gets a column at the schema's end. Rows made earlier are narrower and read as
      // Null there.
      Column c;
      c.name = f->FieldName();
      c.type = f->DataType();
      c.size = f->Size();
      c.kind = k;
      col = schema->Add(std::move(c));
    }
    FieldAccess::Col(*f) = col;
  }
  fieldDefs.List() = detail::DefsFromSchema(*schema);
  UpdateFieldFlags();
}

void DataSet::Impl::UnbindFields() {
  // Gathered first, because freeing a field can take it out of the list being walked.
  std::vector<Field*> dynamic;
  for (Field* f : fields) {
    FieldAccess::Col(*f) = -1;
    if (FieldAccess::Dynamic(*f)) dynamic.push_back(f);
  }
  for (Field* f : dynamic) f->Free();
}

// ---- Impl: store binding -----------------------------------------------------------

void DataSet::Impl::AttachStore(detail::StorePtr s) {
  // Attaching the store already held must do nothing, as the detach below would throw away the
  // view and the position.
  if (store == s) return;
  DetachStore();
  DropLocateHash();
  store = std::move(s);
  if (store) {
    schema = store->schema;
    store->Attach(this);
  }
}

void DataSet::Impl::DetachStore() {
  // The store has to forget this dataset before the pointer to the store is given up.
  if (store) store->Detach(this);
  DropLocateHash();
  store.reset();
  view.clear();
  ownView = false;
  cur = -1;
}

// ---- Impl: states -------------------------------------------------------------------

template <class Op>
void DataSet::Impl::CheckOperation(Op op, const DataSetErrorEvent& onError) {
  // Runs the operation again until it succeeds or the handler gives up: daFail, the preset answer,
  // rethrows, daAbort aborts, and any other answer retries. The operation must therefore bear
  // being run again after a failure.
  for (;;) {
    try {
      op();
      return;
    } catch (DatabaseError& e) {
      DataAction action = daFail;
      if (onError.Assigned()) onError(&ds, e, action);
      if (action == daFail) throw;
      if (action == daAbort) Abort();
    }
  }
}

void DataSet::Impl::CheckCanModify() const {
  if (!ds.CanModify()) throw DatabaseError(msg::DataSetReadOnly);
}

void DataSet::Impl::CheckParentState() {
  // Changing a detail row puts the master record into edit state; Edit returns at once if it is
  // there already.
  if (DataSet* p = Parent()) p->Edit();
}

void DataSet::Impl::NestedBrowseMode() {
  if (nestedSets.empty()) return;
  // Works on a copy, since posting a nested dataset runs handlers that may change the list.
  auto nested = nestedSets;
  for (DataSet* n : nested)
    if (n->Active()) n->CheckBrowseMode();
}

void DataSet::Impl::DiscardEdit(bool rollBackDetails) {
  if (!nestedSets.empty()) {
    auto nested = nestedSets;
    // Nested datasets go first, so that no detail edit stays open under a record that is being
    // dropped.
    for (DataSet* n : nested) {
      DataSetState s = n->d_->state;
      if (s == dsEdit || s == dsInsert) n->Cancel();
    }
  }
  // An inserted record has no row in the store yet, but its details hang on the pending row. The
  // roll back must run before the resets below, which may free that row.
  Row* under = state == dsInsert ? pendingRow.get() : editRow.get();
  if (rollBackDetails && under && store) detail::RollBackUnder(*store->tree, savepoint, under);
  editBuf.clear();
  editRow.reset();
  pendingRow.reset();
  insertBefore.reset();
}

void DataSet::Impl::BeginInsert(bool append) {
  ds.CheckActive();
  // Posts or cancels the record being edited first; if that post fails, no insert begins.
  ds.CheckBrowseMode();
  CheckCanModify();
  Fire(ds.BeforeInsert);
  Fire(ds.BeforeScroll);
  CheckParentState();
  // Taken after the handlers above, which may have moved the cursor. CommitPost puts the new row
  // before this one, or at the end when it is null.
  insertBefore = append ? nullptr : CurrentPtr();
  // The row stays out of the store's list until CommitPost, but needs its owner and detail stores
  // now, so that nested datasets can already be filled.
  pendingRow = Row::Make(static_cast<std::size_t>(ColumnCount()), &store->blocks);
  pendingRow->owner = store.get();
  store->MakeDetails(*pendingRow);
  // The buffer keeps its capacity from row to row.
  editBuf.assign(static_cast<std::size_t>(ColumnCount()), Variant::Null());
  // Journal entries from here on belong to this record, and cancelling undoes those under its row.
  savepoint = store->tree->journal.size();
  SetState(dsInsert);
  if (append) {
    eof = true;
    bof = false;
  }
  try {
    // Defaults come before the calculation that may use them, and both before OnNewRecord, which
    // may replace them. If a step throws, the catch below returns the dataset to browsing with no
    // row left behind.
    ApplyDefaults();
    CalculateFields(editBuf);
    SyncNested();
    Fire(ds.OnNewRecord);
  } catch (...) {
    DiscardEdit(true);
    SetState(dsBrowse);
    SyncNested();
    throw;
  }
  // Defaults and what OnNewRecord wrote do not count as input, so leaving the new record untouched
  // cancels it instead of posting it.
  modified = false;
  Event(deDataSetChange);
  Fire(ds.AfterInsert);
  Fire(ds.AfterScroll);
}

void DataSet::Impl::CommitPost() {
  // The checks come before the first change to the store, so after a missing value the post can be
  // tried again from CheckOperation.
  if (hasRequired)
    for (Field* f : fields) {
      if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->IsNull()) {
        f->FocusControl();
        throw DatabaseError(u"Field '" + f->DisplayName() + u"' must have a value");
      }
    }
  if (state == dsEdit) {
    RowPtr row = editRow;
    // Another dataset on the same store may have deleted the row during the edit, or this one may
    // have been given another store.
    if (!row || !row->live || row->owner != store.get())
      throw DatabaseError(u"Record not found or changed by another user");
    // Posting an edit that changed nothing leaves the status and the journal alone.
    bool changed = editBuf.size() != row->Width();
    for (std::size_t i = 0; !changed && i < editBuf.size(); ++i)
      changed = !editBuf[i].Identical(row->Get(static_cast<int>(i)));
    if (changed) {
      detail::JournalEntry e;
      e.row = row;
      e.undo = std::make_unique<detail::Undo>();
      // Takes the status and values as they are now, before the lines below change them, so that
      // undoing restores exactly this step.
      e.undo->prevStatus = row->status;
      row->ReadAll(e.undo->prevValues);
      // Only the first change keeps the original: a second edit of a modified row still has the
      // oldest values behind it, and an inserted row stays inserted.
      if (row->status == usUnmodified) {
        row->KeepOriginal();
        store->SetStatus(*row, usModified);
      }
      store->BeginChange(row.get());
      row->Take(editBuf);
      store->EndChange(row.get());
      store->Log(std::move(e));
      NotifyParentModified();
    }
    editBuf.clear();
    editRow.reset();
    // New values can move the row in the view or out of it. If it is no longer found, cur keeps
    // its place and is brought into range below.
    int at = Find(row.get());
    if (at >= 0) cur = at;
  } else {
    RowPtr row = pendingRow;
    row->Take(editBuf);
    editBuf.clear();
    std::size_t pos = store->rows.size();
    // If the row to insert before has been deleted meanwhile, the new one goes to the end.
    if (insertBefore && insertBefore->live && insertBefore->owner == store.get())
      pos = store->PosOf(insertBefore.get());
    store->InsertRow(row, pos);
    store->SetStatus(*row, usInserted);
    // This entry carries no undo part: an inserted row has no earlier values to go back to.
    detail::JournalEntry e;
    e.row = row;
    store->Log(std::move(e));
    pendingRow.reset();
    insertBefore.reset();
    int at = Find(row.get());
    if (at >= 0) cur = at;
    NotifyParentModified();
  }
  // The view may have shrunk, and an empty one must end at -1. With three rows left, a cur of 3
  // becomes 2.
  if (cur >= Count()) cur = Count() - 1;
  if (cur < 0 && Count() > 0) cur = 0;
  bof = false;
  eof = Count() == 0;
}

// ---- DataSet -----------------------------------------------------------------

DataSet::DataSet(plat::Component* owner)
    : plat::Component(owner), d_(std::make_unique<Impl>(*this)), namesGeneration_(&d_->namesGeneration) {}

DataSet::~DataSet() {
  if (d_->store) d_->store->Detach(d_.get());
  for (Field* f : d_->fields) {
    // Fields may outlive this destructor, so they must not keep a pointer to the dataset.
    FieldAccess::SetDataSetRaw(*f, nullptr);
    FieldAccess::Col(*f) = -1;
  }
}

void DataSet::BeforeDestruction() {
  auto& d = *d_;
  // Goes quietly: no events reach handlers of a dataset that is being freed.
  if (d.state != dsInactive) {
    d.CloseNested();
    d.editBuf.clear();
    d.editRow.reset();
    d.pendingRow.reset();
    // Set directly and not through SetState, which would send an event.
    d.state = dsInactive;
    CloseCursor();
  }
  // A copy, so that a source reacting to UpdateState cannot disturb the loop.
  for (DataSource* s : std::vector<DataSource*>(d.sources)) {
    s->dataSet_ = nullptr;
    s->UpdateState();
  }
  d.sources.clear();
  if (d.dataSetField) {
    FieldAccess::Nested(*d.dataSetField) = nullptr;
    d.dataSetField = nullptr;
  }
  for (Field* f : std::vector<Field*>(d.fields)) {
    FieldAccess::SetDataSetRaw(*f, nullptr);
    FieldAccess::Col(*f) = -1;
  }
  d.fields.clear();
  d.byName.clear();
  d.NamesChanged();
}

void DataSet::Loaded() {
  plat::Component::Loaded();
  // SetActive only notes the wish while the component is loading. The opening waits until here,
  // when the other properties have been read.
  if (d_->streamedActive) {
    d_->streamedActive = false;
    SetActive(true);
  }
}

// A dataset that is still opening is not active, yet it passes CheckActive, which refuses only the
// inactive state.
bool DataSet::Active() const { return d_->state != dsInactive && d_->state != dsOpening; }
DataSetState DataSet::State() const { return d_->state; }
void DataSet::Open() { SetActive(true); }
void DataSet::Close() { SetActive(false); }

void DataSet::CheckActive() const {
  if (d_->state == dsInactive) throw DatabaseError(msg::DataSetClosed);
}

void DataSet::CheckInactive() const {
  if (d_->state != dsInactive) throw DatabaseError(msg::DataSetOpen);
}

void DataSet::SetActive(bool active) {
  auto& d = *d_;
  if (Loading()) {
    d.streamedActive = active;
    return;
  }
  if (active == Active()) return;
  if (active) {
    d.Fire(BeforeOpen);
    try {
      OpenCursor();
    } catch (...) {
      // Undoes what a half-finished open has bound, so that the next one starts from nothing.
      CloseCursor();
      throw;
    }
    // Starts on the first row, or at -1 when there is none; bof and eof are then both true.
    d.cur = d.Count() > 0 ? 0 : -1;
    d.bof = true;
    d.eof = d.Count() == 0;
    d.SetState(dsBrowse);
    d.SyncNested();
    d.Fire(AfterOpen);
    if (d.Count() > 0) d.Fire(AfterScroll);
  } else {
    d.Fire(BeforeClose);
    d.CloseNested();
    // Closing drops an open edit without posting it. Detail changes already made stay in the
    // store.
    d.DiscardEdit(false);
    // Listeners hear of the closing while the fields still exist; CloseCursor then frees the ones
    // made on opening.
    d.SetState(dsInactive);
    CloseCursor();
    d.Fire(AfterClose);
  }
}

void DataSet::CloseCursor() {
  d_->DetachStore();
  d_->UnbindFields();
  d_->schema.reset();
  d_->filterExpr.reset();
}

bool DataSet::FetchMoreRows(bool all) {
  (void)all;
  return false;
}

// ---- Fields -----------------------------------------------------------------------

const std::vector<Field*>& DataSet::Fields() const { return d_->fields; }

Field* DataSet::Fields(int index) const {
  if (index < 0 || index >= static_cast<int>(d_->fields.size()))
    throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return d_->fields[static_cast<std::size_t>(index)];
}

int DataSet::FieldCount() const { return static_cast<int>(d_->fields.size()); }

Field* DataSet::FindFieldNamed(WideView name) const {
  std::uint64_t key;
  // Short names pack into a 64-bit key. While the table matches the current generation of names
  // its answer is final, even when it finds nothing; otherwise, and for longer names, the map is
  // asked.
  if (detail::ShortNameTable::Pack(name, key)) {
    if (shortNames_.Current(d_->namesGeneration)) return shortNames_.Find(key);
    if (shortNames_.WorthBuilding(d_->namesGeneration)) {
      shortNames_.Build(d_->byName, d_->namesGeneration);
      return shortNames_.Find(key);
    }
  }
  auto it = d_->byName.find(name);
  return it == d_->byName.end() ? nullptr : it->second;
}

std::uint64_t DataSet::FieldNamesGeneration() const { return d_->namesGeneration; }

void DataSet::NoSuchField(WideView name) { throw DatabaseError(u"Field '" + WideString(name) + u"' not found"); }

std::vector<Field*> DataSet::GetFieldList(WideView names) const {
  std::vector<Field*> out;
  for (const WideString& n : SplitFieldNames(names)) out.push_back(FieldByName(n));
  return out;
}

Variant DataSet::FieldValues(WideView names) const {
  std::vector<Field*> list = GetFieldList(names);
  if (list.size() == 1) return list[0]->Value();
  std::vector<Variant> values;
  for (Field* f : list) values.push_back(f->Value());
  return Variant(VarArray::Of(std::move(values)));
}

void DataSet::SetFieldValues(WideView names, const Variant& values) {
  std::vector<Field*> list = GetFieldList(names);
  // A single field takes a plain value as it is, but from an array it takes the first element.
  if (list.size() == 1 && !values.IsArray()) {
    list[0]->SetValue(values);
    return;
  }
  const VarArray& a = values.Array();
  // The array may start at another index than zero: with bounds 1 to 3 the first field gets
  // element 1. It needs an element for each field, and fields written before a failure keep their
  // new values.
  int low = a.LowBound(1);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetValue(a.At(low + static_cast<int>(i)));
}

// Writes straight into the edit buffer, past the read-only flag, OnValidate and OnChange, and
// sends one event for the whole record. A text that converts to nothing leaves its field Null.
void DataSet::FillNullFields(WideView numbers, WideView others) {
  Impl& d = *d_;
  if (d.state != dsEdit && d.state != dsInsert) NotEditing();
  bool filled = false;
  for (Field* f : d.fields) {
    const FieldKind kind = f->FieldKind();
    if (kind == fkCalculated || kind == fkLookup || f->DataType() == ftDataSet || !f->IsNull()) continue;
    const int col = FieldAccess::Col(*f);
    if (col < 0) continue;
    Variant value = f->FromText(data::IsNumericType(f->DataType()) ? numbers : others);
    if (value.IsEmptyOrNull()) continue;
    auto c = static_cast<std::size_t>(col);
    if (c >= d.editBuf.size()) d.editBuf.resize(c + 1, Variant::Null());
    d.editBuf[c] = std::move(value);
    filled = true;
  }
  if (!filled) return;
  d.modified = true;
  if (d.hasCalc && d.autoCalcFields) d.CalculateFields(d.editBuf);
  d.Event(deRecordChange);
}

namespace {

// A write of several fields of the row (each pair's first) in one go: where
// every field is a stored one of the dataset that no rule watches and no
// read-only flag guards, the values go into the edit buffer at once, every
// one converted (valueOf) before any is written, so that one that does not
// fit leaves the row as it was, as the first failing write of a row would;
// else each pair is written on its own (writeOne).
template <class Pairs, class ValueOf, class WriteOne>
void WriteRowFields(DataSet* ds, const Pairs& pairs, ValueOf valueOf, WriteOne writeOne) {
  DataSet::Impl& d = ds->D();
  // One field that fails the test sends the whole list down the slow way. An empty list passes it,
  // so outside an edit it raises the same error as a write.
  const bool plain = std::all_of(pairs.begin(), pairs.end(), [ds](const auto& p) {
    const Field& f = *p.first;
    const FieldKind kind = f.FieldKind();
    return f.DataSet() == ds && kind != fkCalculated && kind != fkLookup && !f.ReadOnly() && !f.OnValidate.Assigned() &&
           !f.OnChange.Assigned() && FieldAccess::Col(f) >= 0;
  });
  if (!plain) {
    for (const auto& p : pairs) writeOne(p);
    return;
  }
  if (d.state != dsEdit && d.state != dsInsert) NotEditing();
  if (pairs.empty()) return;
  std::vector<Variant> values;
  values.reserve(pairs.size());
  // This loop is the one that can fail on a value; the buffer is written only after all have been
  // converted.
  for (const auto& p : pairs) values.push_back(valueOf(p));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    auto c = static_cast<std::size_t>(FieldAccess::Col(*pairs[i].first));
    if (c >= d.editBuf.size()) d.editBuf.resize(c + 1, Variant::Null());
    d.editBuf[c] = std::move(values[i]);
  }
  d.modified = true;
  // One calculation and one event serve all the fields, where single writes would cause them for
  // each.
  if (d.hasCalc && d.autoCalcFields) d.CalculateFields(d.editBuf);
  d.Event(deRecordChange);
}

}  // namespace

void DataSet::SetAsStrings(const std::vector<std::pair<Field*, WideString>>& texts) {
  WriteRowFields(
      this, texts, [](const auto& t) { return t.first->FromText(t.second); },
      [](const auto& t) { t.first->SetAsString(t.second); });
}

namespace {

bool IsWholeNumberType(FieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftByte || t == ftLargeint;
}

}  // namespace

void DataSet::SetAsTextsOf(const std::vector<std::pair<Field*, const Field*>>& fields) {
  // What the target takes from its source's text, taken without the text
  // where the text gives the value back exactly.
  auto valueOf = [](const Field& target, const Field& source) {
    const Variant v = source.Value();
    const FieldType from = source.DataType();
    const FieldType to = target.DataType();
    if (!v.IsEmptyOrNull()) {
      // A string passes unchanged only if it fits the target; a size of zero or less sets no limit
      // here.
      if ((from == ftString || from == ftWideString) && (to == ftString || to == ftWideString) && v.IsString() &&
          (target.Size() <= 0 || v.StringLength() <= static_cast<std::size_t>(target.Size())))
        return v;
      if (from == ftFloat && to == ftFloat) {
        const double x = v.ToDouble();
        // A double holds whole numbers below 1e15 exactly, so 250 goes straight across, while 0.1
        // takes the way through the text.
        if (x == std::trunc(x) && std::fabs(x) < 1e15) return target.Coerce(Variant(x));
      }
      if (IsWholeNumberType(from) && IsWholeNumberType(to))
        return target.Coerce(Variant(static_cast<long long>(v.ToInt64())));
    }
    return target.FromText(source.AsWideString());
  };
  WriteRowFields(
      this, fields, [&](const auto& p) { return valueOf(*p.first, *p.second); },
      [&](const auto& p) { p.first->Write(valueOf(*p.first, *p.second)); });
}

data::FieldDefs& DataSet::FieldDefs() { return d_->fieldDefs; }
const data::FieldDefs& DataSet::FieldDefs() const { return d_->fieldDefs; }

void DataSet::CreateFieldsFromDefs() {
  CheckInactive();
  for (const FieldDef& def : d_->fieldDefs.List()) {
    // A field that is there already is kept, so a second call adds no duplicates. The new ones are
    // not marked as dynamic here, so they stay when the dataset is closed.
    if (FindField(def.Name)) continue;
    Field* f = CreateField(def.DataType, this);
    f->SetFieldName(def.Name);
    if (def.DataType == ftString || def.DataType == ftWideString || def.DataType == ftBCD)
      FieldAccess::SetSizeRaw(*f, def.Size);
    f->SetRequired(def.Required);
    d_->AddField(f);
  }
}

// ---- Editing ------------------------------------------------------------------------

bool DataSet::Modified() const { return d_->modified; }

bool DataSet::CanModify() const {
  if (!Active() || d_->readOnly) return false;
  // A nested dataset can change only if each master above it can.
  if (DataSet* p = d_->Parent()) return p->CanModify();
  return true;
}

bool DataSet::ReadOnly() const { return d_->readOnly; }
void DataSet::SetReadOnly(bool v) { d_->readOnly = v; }
bool DataSet::AutoCalcFields() const { return d_->autoCalcFields; }
void DataSet::SetAutoCalcFields(bool v) { d_->autoCalcFields = v; }

void DataSet::Append() { d_->BeginInsert(true); }
void DataSet::Insert() { d_->BeginInsert(false); }
// Also true after Insert into an empty dataset, where there was no row to insert before.
bool DataSet::Appending() const { return d_->state == dsInsert && !d_->insertBefore; }

void DataSet::Edit() {
  auto& d = *d_;
  if (d.state == dsEdit || d.state == dsInsert) return;
  CheckActive();
  // With no record to edit, a new one is begun instead.
  if (d.Count() == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  d.CheckCanModify();
  d.Fire(BeforeEdit);
  d.CheckParentState();
  d.CheckOperation(
      [&] {
        // Fetched after BeforeEdit, whose handler may have moved the cursor.
        RowPtr row = d.CurrentPtr();
        if (!row) throw DatabaseError(msg::DataSetEmpty);
        d.editRow = row;
        row->ReadAll(d.editBuf);
        // A row made before calculated columns were added is shorter than the schema, so the
        // buffer is filled up with Null.
        if (d.editBuf.size() < static_cast<std::size_t>(d.ColumnCount()))
          d.editBuf.resize(static_cast<std::size_t>(d.ColumnCount()), Variant::Null());
        d.savepoint = d.store->tree->journal.size();
      },
      OnEditError);
  d.SetState(dsEdit);
  DataEvent(deRecordChange);
  d.Fire(AfterEdit);
}

void DataSet::UpdateRecord() {
  if (d_->state != dsEdit && d_->state != dsInsert) NotEditing();
  // Asks the attached sources to bring pending input into the fields; Post and CheckBrowseMode
  // call this before they look at the record.
  d_->Event(deUpdateRecord);
}

void DataSet::Post() {
  auto& d = *d_;
  UpdateRecord();
  d.NestedBrowseMode();
  d.Event(deCheckBrowseMode);
  // Handlers of the events above may already have posted or cancelled this record.
  if (d.state != dsEdit && d.state != dsInsert) return;
  d.Fire(BeforePost);
  // If the commit fails for good, the exception leaves the dataset in its edit state with the
  // buffer intact, so the input can be corrected.
  d.CheckOperation([&] { d.CommitPost(); }, OnPostError);
  d.SetState(dsBrowse);
  d.SyncNested();
  d.Event(deDataSetChange);
  d.Fire(AfterPost);
}

void DataSet::Cancel() {
  auto& d = *d_;
  if (d.state != dsEdit && d.state != dsInsert) return;
  d.Fire(BeforeCancel);
  d.DiscardEdit(true);
  d.SetState(dsBrowse);
  if (d.cur >= d.Count()) d.cur = d.Count() - 1;
  if (d.cur < 0 && d.Count() > 0) d.cur = 0;
  if (d.Count() == 0) d.bof = d.eof = true;
  d.SyncNested();
  DataEvent(deDataSetChange);
  d.Fire(AfterCancel);
}

void DataSet::Delete() {
  auto& d = *d_;
  CheckActive();
  // A new record is not in the store yet, so deleting it means cancelling it.
  if (d.state == dsInsert) {
    Cancel();
    return;
  }
  if (d.Count() == 0) throw DatabaseError(msg::DataSetEmpty);
  d.CheckCanModify();
  DataEvent(deCheckBrowseMode);
  d.NestedBrowseMode();
  d.Fire(BeforeDelete);
  d.Fire(BeforeScroll);
  d.CheckParentState();
  d.CheckOperation(
      [&] {
        // During an edit the row being edited goes, wherever the cursor stands. Its buffer is
        // dropped without a post.
        RowPtr row = d.state == dsEdit && d.editRow ? d.editRow : d.CurrentPtr();
        if (!row) throw DatabaseError(msg::DataSetEmpty);
        d.editBuf.clear();
        d.editRow.reset();
        d.store->DeleteRow(row.get());
      },
      OnDeleteError);
  d.SetState(dsBrowse);
  // The cursor keeps its index and so lands on the row that followed. After deleting the last of
  // five rows, cur 4 becomes 3.
  if (d.cur >= d.Count()) d.cur = d.Count() - 1;
  if (d.cur < 0 && d.Count() > 0) d.cur = 0;
  d.bof = d.eof = d.Count() == 0;
  d.NotifyParentModified();
  d.SyncNested();
  DataEvent(deDataSetChange);
  d.Fire(AfterDelete);
  d.Fire(AfterScroll);
}

void DataSet::CheckBrowseMode() {
  auto& d = *d_;
  CheckActive();
  d.Event(deCheckBrowseMode);
  d.NestedBrowseMode();
  if (d.state == dsEdit || d.state == dsInsert) {
    // Has to run before the test below, because input still waiting in a control may be what makes
    // the record modified.
    UpdateRecord();
    if (d.modified)
      Post();
    else
      Cancel();
  }
}

void DataSet::AppendRecord(const std::vector<Variant>& values) {
  Append();
  // Values go to the fields by position, and surplus ones are ignored. An empty Variant leaves the
  // default in place, while a Null is written.
  for (std::size_t i = 0; i < values.size() && i < d_->fields.size(); ++i)
    if (!values[i].IsEmpty()) d_->fields[i]->SetValue(values[i]);
  Post();
}

void DataSet::InsertRecord(const std::vector<Variant>& values) {
  Insert();
  for (std::size_t i = 0; i < values.size() && i < d_->fields.size(); ++i)
    if (!values[i].IsEmpty()) d_->fields[i]->SetValue(values[i]);
  Post();
}

data::UpdateStatus DataSet::UpdateStatus() const {
  const auto& d = *d_;
  // The pending row gets its status only on posting, so the state answers for it here.
  if (d.state == dsInsert) return usInserted;
  const Row* r = d.state == dsEdit && d.editRow ? d.editRow.get() : d.Current();
  return r ? r->status : usUnmodified;
}

// ---- Controls and data events -----------------------------------------------------

void DataSet::DisableControls() {
  auto& d = *d_;
  if (d.disableCount == 0) {
    // Noted on the outermost call only, so that EnableControls can compare with the state before
    // the whole nest.
    d.disableState = d.state;
    d.enableEvent = deDataSetChange;
  }
  ++d.disableCount;
}

void DataSet::EnableControls() {
  auto& d = *d_;
  // A call without a matching DisableControls must not drive the count below zero.
  if (d.disableCount == 0) return;
  if (--d.disableCount > 0) return;
  // Events were dropped in the meantime, so one state event, if the state differs now, and one
  // event for the data stand for them all.
  if (d.disableState != d.state) DataEvent(deUpdateState);
  if (d.disableState != dsInactive && d.state != dsInactive) DataEvent(d.enableEvent);
}

bool DataSet::ControlsDisabled() const { return d_->disableCount > 0; }

void DataSet::DataEvent(data::DataEvent event, std::intptr_t info) {
  auto& d = *d_;
  if (d.disableCount == 0) {
    if (d.sources.empty()) return;
    // Loops over a snapshot, since a source's reaction may attach or detach sources.
    const detail::ListenerSnapshot<DataSource> sources(d.sources);
    for (DataSource* s : sources) s->DataEvent(event, info);
  } else if ((event == deUpdateState && d.state == dsInactive) || event == deLayoutChange) {
    // While controls are disabled, only a closing or a layout change leaves a trace: the final
    // event then asks for a new layout and not just for new data.
    d.enableEvent = deLayoutChange;
  }
}

const std::vector<DataSource*>& DataSet::DataSources() const { return d_->sources; }

// ---- Class information ------------------------------------------------------------------

const plat::ClassInfo& DataSet::StaticClass() {
  // The static runs the registration once, on the first call. The parent's StaticClass is called
  // on the way, so its class is there first.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DataSet>(u"TDataSet", plat::Component::StaticClass())
          .Abstract()
          .Boolean(u"Active", &DataSet::Active, &DataSet::SetActive)
          .Boolean(u"AutoCalcFields", &DataSet::AutoCalcFields, &DataSet::SetAutoCalcFields)
          .Text(u"Filter", &DataSet::Filter, &DataSet::SetFilter)
          .Boolean(u"Filtered", &DataSet::Filtered, &DataSet::SetFiltered)
          .Set(u"FilterOptions", {u"foCaseInsensitive", u"foNoPartialCompare"}, &DataSet::FilterOptions,
               &DataSet::SetFilterOptions)
          .Boolean(u"ReadOnly", &DataSet::ReadOnly, &DataSet::SetReadOnly)
          .Object(u"DataSetField", &DataSet::DataSetField, &DataSet::SetDataSetField)
          .Method(u"BeforeOpen", &DataSet::BeforeOpen)
          .Method(u"AfterOpen", &DataSet::AfterOpen)
          .Method(u"BeforeClose", &DataSet::BeforeClose)
          .Method(u"AfterClose", &DataSet::AfterClose)
          .Method(u"BeforeInsert", &DataSet::BeforeInsert)
          .Method(u"AfterInsert", &DataSet::AfterInsert)
          .Method(u"BeforeEdit", &DataSet::BeforeEdit)
          .Method(u"AfterEdit", &DataSet::AfterEdit)
          .Method(u"BeforePost", &DataSet::BeforePost)
          .Method(u"AfterPost", &DataSet::AfterPost)
          .Method(u"BeforeCancel", &DataSet::BeforeCancel)
          .Method(u"AfterCancel", &DataSet::AfterCancel)
          .Method(u"BeforeDelete", &DataSet::BeforeDelete)
          .Method(u"AfterDelete", &DataSet::AfterDelete)
          .Method(u"BeforeScroll", &DataSet::BeforeScroll)
          .Method(u"AfterScroll", &DataSet::AfterScroll)
          .Method(u"OnNewRecord", &DataSet::OnNewRecord)
          .Method(u"OnCalcFields", &DataSet::OnCalcFields)
          .Method(u"OnFilterRecord", &DataSet::OnFilterRecord)
          .Method(u"OnPostError", &DataSet::OnPostError)
          .Method(u"OnEditError", &DataSet::OnEditError)
          .Method(u"OnDeleteError", &DataSet::OnDeleteError)
          .Register();
  return info;
}

}  // namespace plat::data
