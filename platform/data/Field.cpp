// Fields: properties, the entry points of the write pipeline, texts and the
// old/new/current values. Type conversions live in FieldTypes.cpp.
#include "platform/data/Field.h"

#include <algorithm>

#include "platform/data/DataSetImpl.h"

namespace plat::data {

Field::Field(plat::Component* owner) : Field(owner, ftUnknown, 0) {}

Field::Field(plat::Component* owner, FieldType type, int size) : plat::Component(owner), dataType_(type), size_(size) {}

// Detaches a field that is still bound, so that the dataset's list keeps no pointer to a destroyed
// object.
Field::~Field() {
  if (dataSet_) dataSet_->d_->RemoveField(this);
}

void Field::BeforeDestruction() {
  if (dataSet_) dataSet_->d_->RemoveField(this);
}

// Every check comes before the first change, so a refusal leaves the field in its old dataset. A
// field without a name skips the duplicate test. This method does not assign dataSet_ itself but
// relies on RemoveField and AddField for the bookkeeping.
void Field::SetDataSet(data::DataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) dataSet_->CheckInactive();
  if (dataSet) {
    dataSet->CheckInactive();
    if (!fieldName_.empty() && dataSet->FindField(fieldName_))
      throw DatabaseError(u"Duplicate field name '" + fieldName_ + u"'");
  }
  if (dataSet_) dataSet_->d_->RemoveField(this);
  if (dataSet) dataSet->d_->AddField(this);
}

void Field::SetFieldName(WideView name) {
  if (name == fieldName_) return;
  if (dataSet_) {
    Field* other = dataSet_->FindField(name);
    // The search may find this very field, for instance when only the letter case changes, and
    // that is no duplicate.
    if (other && other != this) throw DatabaseError(u"Duplicate field name '" + WideString(name) + u"'");
    // The old name is copied before it is overwritten because RenameField needs it.
    WideString old = fieldName_;
    fieldName_ = WideString(name);
    dataSet_->d_->RenameField(this, old);
  } else {
    fieldName_ = WideString(name);
  }
}

void Field::SetFieldKind(data::FieldKind kind) {
  if (kind == kind_) return;
  if (dataSet_) dataSet_->CheckInactive();
  kind_ = kind;
}

void Field::SetDisplayLabel(WideView label) {
  displayLabel_ = WideString(label);
  if (dataSet_) dataSet_->DataEvent(deLayoutChange);
}

void Field::SetRequired(bool v) {
  required_ = v;
  if (dataSet_) dataSet_->d_->UpdateFieldFlags();
}

void Field::SetDefaultExpression(WideView e) {
  defaultExpression_ = WideString(e);
  if (dataSet_) dataSet_->d_->UpdateFieldFlags();
}

void Field::SetSize(int size) {
  if (size == size_) return;
  if (dataSet_) dataSet_->CheckInactive();
  size_ = size;
}

int Field::Index() const {
  if (!dataSet_) return -1;
  const auto& list = dataSet_->Fields();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index is the field's final position, counted after its removal. With A, B, C, D, moving A to
// 2 leaves B, C, D and then gives B, C, A, D. Out-of-range values are clamped, so 9 means 3 here.
// The clamp has a valid range because a field that was found makes the list non-empty.
void Field::SetIndex(int index) {
  if (!dataSet_) return;
  auto& list = dataSet_->d_->fields;
  int from = Index();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == from) return;
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, this);
  dataSet_->DataEvent(deLayoutChange);
}

int Field::FieldNo() const { return (kind_ == fkData && col_ >= 0) ? col_ + 1 : 0; }

bool Field::IsBlob() const { return dataType_ == ftBlob || dataType_ == ftMemo || dataType_ == ftWideMemo; }

void Field::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (dataSet_) dataSet_->DataEvent(deLayoutChange);
}

bool Field::CanModify() const {
  if (readOnly_ || !dataSet_ || !dataSet_->CanModify()) return false;
  // Calculated fields end up false here even while the dataset is being edited.
  return kind_ == fkData || kind_ == fkInternalCalc || kind_ == fkLookup;
}

int Field::DisplayWidth() const {
  // Zero counts as a width that was set; a negative value, such as the initial -1, selects the
  // default by type. A text field of size 30 then shows 30 characters, one of size 0 shows 20.
  if (displayWidth_ >= 0) return displayWidth_;
  switch (dataType_) {
    case ftString:
    case ftWideString: return size_ > 0 ? size_ : 20;
    case ftBoolean: return 5;
    case ftDateTime: return 18;
    case ftSmallint:
    case ftWord:
    case ftByte: return 6;
    case ftInteger: return 11;
    case ftLargeint: return 15;
    default: return 10;
  }
}

void Field::SetDisplayWidth(int w) {
  displayWidth_ = w;
  if (dataSet_) dataSet_->DataEvent(deLayoutChange);
}

data::Alignment Field::Alignment() const {
  if (alignmentSet_) return alignment_;
  return IsNumericType(dataType_) ? taRightJustify : taLeftJustify;
}

// While the field is bound to a column, the flags are also copied into the dataset's schema. The
// range checks keep an unbound field, whose col_ is -1, from indexing the columns.
void Field::SetProviderFlags(data::ProviderFlags f) {
  providerFlags_ = f;
  if (dataSet_ && col_ >= 0 && dataSet_->d_->schema && col_ < static_cast<int>(dataSet_->d_->schema->columns.size()))
    dataSet_->d_->schema->columns[static_cast<std::size_t>(col_)].flags = f;
}

// The unchecked downcast relies on SetLookupDataSet accepting nothing but a DataSet.
data::DataSet* Field::LookupDataSet() const { return static_cast<data::DataSet*>(lookupDataSet_.Get()); }
void Field::SetLookupDataSet(data::DataSet* ds) { lookupDataSet_ = ds; }

WideString Field::DisplayValues() const { return trueText_ + u";" + falseText_; }

// Splits at the first semicolon only: "Yes;No" gives both texts, while "Yes" leaves the false text
// empty. If both come out empty, as for "" or ";", the defaults return.
void Field::SetDisplayValues(WideView v) {
  std::size_t p = v.find(u';');
  if (p == WideView::npos) {
    trueText_ = WideString(v);
    falseText_.clear();
  } else {
    trueText_ = WideString(v.substr(0, p));
    falseText_ = WideString(v.substr(p + 1));
  }
  if (trueText_.empty() && falseText_.empty()) {
    trueText_ = u"True";
    falseText_ = u"False";
  }
}

// ---- Values ------------------------------------------------------------------

Variant Field::Value() const {
  // The pending value comes first, so everything built on Value, such as IsNull and NewValue,
  // agrees with it during validation.
  if (validating_) return *validating_;
  if (!dataSet_) return Variant::Null();
  return dataSet_->d_->Read(col_);
}

// All the typed setters end here with a value already converted. Without a dataset a write raises,
// whereas a read just gives Null.
void Field::Write(Variant&& v) {
  if (!dataSet_) throw DatabaseError(u"Field '" + DisplayName() + u"' has no dataset");
  dataSet_->d_->WriteField(*this, std::move(v), false);
}

// Conversion runs before Write, so a value that cannot be converted raises before the dataset is
// touched. Text goes through FromText, the other types through the virtual Coerce, which a field
// class can override.
void Field::SetValue(const Variant& v) { Write(Coerce(v)); }
void Field::SetAsString(WideView s) { Write(FromText(s)); }
void Field::SetAsInteger(int v) { Write(Coerce(Variant(v))); }
void Field::SetAsLargeInt(std::int64_t v) { Write(Coerce(Variant(static_cast<long long>(v)))); }
void Field::SetAsFloat(double v) { Write(Coerce(Variant(v))); }
void Field::SetAsCurrency(plat::Currency v) { Write(Coerce(Variant(v))); }
void Field::SetAsDateTime(DateTime v) { Write(Coerce(Variant(v))); }
void Field::SetAsBoolean(bool v) { Write(Coerce(Variant(v))); }

WideString Field::Text() const {
  // An assigned handler replaces GetText entirely: it starts from an empty text, and if it leaves
  // that alone the result is empty.
  if (OnGetText.Assigned()) {
    WideString text;
    OnGetText(const_cast<Field*>(this), text, false);
    return text;
  }
  return GetText(false);
}

WideString Field::DisplayText() const {
  if (OnGetText.Assigned()) {
    WideString text;
    OnGetText(const_cast<Field*>(this), text, true);
    return text;
  }
  return GetText(true);
}

void Field::SetText(WideView text) {
  // With a handler assigned nothing is written here; the field changes only if the handler writes
  // it.
  if (OnSetText.Assigned())
    OnSetText(this, WideString(text));
  else
    SetAsString(text);
}

Variant Field::OldValue() const {
  if (!dataSet_ || col_ < 0) return Variant::Null();
  const auto& d = *dataSet_->d_;
  // A row under reconciliation takes precedence over the dataset's state and current row.
  if (d.reconcileRow) {
    if (d.reconcileRow->status == usInserted) return Variant::Null();
    return d.reconcileRow->OldValue(col_);
  }
  if (d.state == dsInsert) return Variant::Null();
  // During an edit the old value comes from the edit row when there is one, otherwise from the
  // current row. A row that was inserted and is still pending has no earlier value, so it gives
  // Null even when edited again.
  const detail::Row* row = d.state == dsEdit && d.editRow ? d.editRow.get() : d.Current();
  if (!row || row->status == usInserted) return Variant::Null();
  return row->OldValue(col_);
}

Variant Field::NewValue() const {
  if (dataSet_ && dataSet_->d_->reconcileRow) return dataSet_->d_->reconcileRow->Get(col_);
  return Value();
}

void Field::SetNewValue(const Variant& v) { SetValue(v); }

Variant Field::CurValue() const {
  if (dataSet_ && dataSet_->d_->reconcileCur) {
    const auto& cur = *dataSet_->d_->reconcileCur;
    // The cast also covers an unbound field: a col_ of -1 becomes the largest size_t, fails the
    // comparison and yields an empty Variant.
    return static_cast<std::size_t>(col_) < cur.size() ? cur[static_cast<std::size_t>(col_)] : Variant();
  }
  return Value();
}

void Field::FocusControl() {
  // The field's address travels as the event's integer argument, so a receiver can tell which
  // field is meant.
  if (dataSet_) dataSet_->DataEvent(deFocusControl, reinterpret_cast<std::intptr_t>(this));
}

// ---- Dataset fields ----------------------------------------------------------

DataSetField::~DataSetField() {
  // Clears the nested dataset's back pointer, which would otherwise dangle. After
  // BeforeDestruction has run, nested_ is null and nothing is left to do.
  if (nested_) nested_->d_->dataSetField = nullptr;
}

void DataSetField::BeforeDestruction() {
  if (nested_) {
    data::DataSet* n = nested_;
    // The nested dataset is closed while both links still stand, and only then are they cut. One
    // that is itself being destroyed is not closed from here. The base call comes last because it
    // takes this field out of the parent dataset.
    if (n->Active() && !n->Destroying()) n->Close();
    n->d_->dataSetField = nullptr;
    nested_ = nullptr;
  }
  Field::BeforeDestruction();
}

// A null field or one without a dataset counts as not in edit, so callers need no check of their
// own.
bool FieldInEdit(const Field* f) {
  const DataSet* ds = f ? f->DataSet() : nullptr;
  return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

}  // namespace plat::data
