#pragma once
// Fields: one column of a dataset as the system's rules see it.
//
// Writing a field runs one pipeline, whatever the way in (Value, AsString,
// AsInteger ..., Text, Clear):
//   Text:  the OnSetText handler decides the value (without one, AsString).
//   then:  the value is converted to the field's type (a text that is no
//          number raises ConversionError naming the field; a text longer than
//          Size is cut to Size); the dataset must be in edit or insert state
//          (DatabaseError "Dataset not in edit or insert mode"); a read-only
//          field refuses (DatabaseError "Field 'X' cannot be modified");
//          OnValidate runs and sees the new value as the field's value - when
//          it raises (AbortError included) the field keeps its old value, and
//          whatever the handler wrote elsewhere first stays written; the value
//          is stored; calculated fields are recalculated; OnChange runs; the
//          data sources and their links hear of the change.
// Every step runs synchronously, so a rule that writes another field runs
// that field's rules before it goes on.
#include <vector>

#include "platform/data/DataTypes.h"
#include "platform/object/Component.h"

namespace plat::data {

class DataSet;
class DataSetField;

namespace detail {
struct FieldAccess;
}

class Field : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit Field(plat::Component* owner);

  // ---- Identity -------------------------------------------------------------
  data::DataSet* DataSet() const { return dataSet_; }
  // Joins the dataset's field list (at its end) or leaves it; both datasets
  // must be closed. Raises DatabaseError "Duplicate field name 'X'".
  void SetDataSet(data::DataSet* dataSet);
  const WideString& FieldName() const { return fieldName_; }
  void SetFieldName(WideView name);
  FieldType DataType() const { return dataType_; }
  data::FieldKind FieldKind() const { return kind_; }
  void SetFieldKind(data::FieldKind kind);  // dataset closed
  bool Calculated() const { return kind_ == fkCalculated; }
  bool Lookup() const { return kind_ == fkLookup; }
  // The label a user sees; the field name while none is set.
  WideString DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
  void SetDisplayLabel(WideView label);
  WideString DisplayName() const { return DisplayLabel(); }
  int Size() const { return size_; }
  void SetSize(int size);  // dataset closed
  // Position in the dataset's field list; setting it moves the field.
  int Index() const;
  void SetIndex(int index);
  // 1-based column number of a data field, 0 for the other kinds.
  int FieldNo() const;
  bool IsBlob() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool Required() const { return required_; }
  void SetRequired(bool v);
  // Whether a write could succeed now: dataset editing, field and dataset
  // writable.
  bool CanModify() const;

  const WideString& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(WideView f) { displayFormat_.assign(f); }
  const WideString& EditFormat() const { return editFormat_; }
  void SetEditFormat(WideView f) { editFormat_.assign(f); }
  const WideString& EditMask() const { return editMask_; }
  void SetEditMask(WideView m) { editMask_ = WideString(m); }
  // Characters a grid column shows; a default from the type and size.
  int DisplayWidth() const;
  void SetDisplayWidth(int w);
  data::Alignment Alignment() const;
  void SetAlignment(data::Alignment a) {
    alignment_ = a;
    alignmentSet_ = true;
  }
  data::ProviderFlags ProviderFlags() const { return providerFlags_; }
  void SetProviderFlags(data::ProviderFlags f);
  const WideString& Origin() const { return origin_; }
  void SetOrigin(WideView o) { origin_ = WideString(o); }
  // A constant the field takes in a new row: 'text' (quotes doubled), a
  // number, True or False.
  const WideString& DefaultExpression() const { return defaultExpression_; }
  void SetDefaultExpression(WideView e);
  const WideString& ConstraintErrorMessage() const { return constraintErrorMessage_; }
  void SetConstraintErrorMessage(WideView m) { constraintErrorMessage_ = WideString(m); }
  const WideString& CustomConstraint() const { return customConstraint_; }
  void SetCustomConstraint(WideView c) { customConstraint_ = WideString(c); }

  // Lookup fields: the value of LookupResultField in the row of
  // LookupDataSet whose LookupKeyFields equal this dataset's KeyFields.
  const WideString& KeyFields() const { return keyFields_; }
  void SetKeyFields(WideView f) { keyFields_ = WideString(f); }
  data::DataSet* LookupDataSet() const;
  void SetLookupDataSet(data::DataSet* ds);
  const WideString& LookupKeyFields() const { return lookupKeyFields_; }
  void SetLookupKeyFields(WideView f) { lookupKeyFields_ = WideString(f); }
  const WideString& LookupResultField() const { return lookupResultField_; }
  void SetLookupResultField(WideView f) { lookupResultField_ = WideString(f); }
  bool LookupCache() const { return lookupCache_; }
  void SetLookupCache(bool v) { lookupCache_ = v; }

  // ---- Values ---------------------------------------------------------------
  // Null when the field is empty (also on a closed dataset).
  Variant Value() const;
  void SetValue(const Variant& v);
  Variant AsVariant() const { return Value(); }
  void SetAsVariant(const Variant& v) { SetValue(v); }
  WideString AsString() const;
  void SetAsString(WideView s);
  WideString AsWideString() const { return AsString(); }
  void SetAsWideString(WideView s) { SetAsString(s); }
  int AsInteger() const;
  void SetAsInteger(int v);
  std::int64_t AsLargeInt() const;
  void SetAsLargeInt(std::int64_t v);
  double AsFloat() const;
  void SetAsFloat(double v);
  plat::Currency AsCurrency() const;
  void SetAsCurrency(plat::Currency v);
  DateTime AsDateTime() const;
  void SetAsDateTime(DateTime v);
  bool AsBoolean() const;
  void SetAsBoolean(bool v);
  bool IsNull() const { return Value().IsEmptyOrNull(); }
  void Clear() { SetValue(Variant::Null()); }

  // The text an editor shows and takes (OnGetText with DisplayText false;
  // the edit format) and the text a grid shows (OnGetText with DisplayText
  // true; the display format or edit mask).
  WideString Text() const;
  void SetText(WideView text);
  WideString DisplayText() const;

  // The row's value before its pending change (Null for a new row), the
  // value being written, and the server's value while a failed row is
  // reconciled (otherwise the current value).
  Variant OldValue() const;
  Variant NewValue() const;
  void SetNewValue(const Variant& v);
  Variant CurValue() const;

  // Asks the data-aware control bound to the field to take the focus.
  void FocusControl();

  // ---- Events ---------------------------------------------------------------
  FieldNotifyEvent OnChange;
  FieldNotifyEvent OnValidate;
  FieldGetTextEvent OnGetText;
  FieldSetTextEvent OnSetText;

  // Numeric fields (TFloatField and kin).
  int Precision() const { return precision_; }
  void SetPrecision(int p) { precision_ = p; }
  bool IsCurrency() const { return currency_; }
  void SetCurrency(bool v) { currency_ = v; }
  double MinValue() const { return minValue_; }
  void SetMinValue(double v) { minValue_ = v; }
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double v) { maxValue_ = v; }
  // Boolean fields: "True;False" by default.
  WideString DisplayValues() const;
  void SetDisplayValues(WideView v);

 protected:
  Field(plat::Component* owner, FieldType type, int size);
  ~Field() override;
  void BeforeDestruction() override;

  // Converts a value to what the field stores; raises ConversionError.
  virtual Variant Coerce(const Variant& v) const;
  virtual WideString GetText(bool displayText) const;

 private:
  friend class data::DataSet;
  friend class data::DataSetField;
  friend struct detail::FieldAccess;

  void Write(Variant&& v);
  Variant FromText(WideView s) const;
  [[noreturn]] void RaiseConvert(WideView text, const char16_t* kind) const;

  data::DataSet* dataSet_ = nullptr;
  WideString fieldName_;
  WideString displayLabel_;
  WideString displayFormat_;
  WideString editFormat_;
  WideString editMask_;
  WideString origin_;
  WideString defaultExpression_;
  WideString constraintErrorMessage_;
  WideString customConstraint_;
  WideString keyFields_;
  WideString lookupKeyFields_;
  WideString lookupResultField_;
  WideString trueText_ = u"True";
  WideString falseText_ = u"False";
  plat::ComponentRef<plat::Component> lookupDataSet_;
  FieldType dataType_ = ftUnknown;
  data::FieldKind kind_ = fkData;
  int size_ = 0;
  int displayWidth_ = -1;
  int precision_ = 15;
  double minValue_ = 0;
  double maxValue_ = 0;
  data::Alignment alignment_ = taLeftJustify;
  data::ProviderFlags providerFlags_{pfInUpdate, pfInWhere};
  int col_ = -1;                         // column in the rows, while bound
  const Variant* validating_ = nullptr;  // the value OnValidate is looking at
  bool visible_ = true;
  bool readOnly_ = false;
  bool required_ = false;
  bool lookupCache_ = false;
  bool currency_ = false;
  bool alignmentSet_ = false;
  bool dynamic_ = false;  // created by the dataset from its definitions
};

// ---- The field classes -------------------------------------------------------

class StringField : public Field {
 public:
  PLAT_DECLARE_CLASS()
  explicit StringField(plat::Component* owner) : Field(owner, ftString, 20) {}

 protected:
  StringField(plat::Component* owner, FieldType type, int size) : Field(owner, type, size) {}
};

class WideStringField : public StringField {
 public:
  PLAT_DECLARE_CLASS()
  explicit WideStringField(plat::Component* owner) : StringField(owner, ftWideString, 20) {}
};

class NumericField : public Field {
 public:
  PLAT_DECLARE_CLASS()

 protected:
  NumericField(plat::Component* owner, FieldType type, int size) : Field(owner, type, size) {}
};

class IntegerField : public NumericField {
 public:
  PLAT_DECLARE_CLASS()
  explicit IntegerField(plat::Component* owner) : NumericField(owner, ftInteger, 0) {}

 protected:
  IntegerField(plat::Component* owner, FieldType type) : NumericField(owner, type, 0) {}
};

class SmallintField : public IntegerField {
 public:
  PLAT_DECLARE_CLASS()
  explicit SmallintField(plat::Component* owner) : IntegerField(owner, ftSmallint) {}
};

class WordField : public IntegerField {
 public:
  PLAT_DECLARE_CLASS()
  explicit WordField(plat::Component* owner) : IntegerField(owner, ftWord) {}
};

class ByteField : public IntegerField {
 public:
  PLAT_DECLARE_CLASS()
  explicit ByteField(plat::Component* owner) : IntegerField(owner, ftByte) {}
};

class LargeintField : public NumericField {
 public:
  PLAT_DECLARE_CLASS()
  explicit LargeintField(plat::Component* owner) : NumericField(owner, ftLargeint, 0) {}
};

class FloatField : public NumericField {
 public:
  PLAT_DECLARE_CLASS()
  explicit FloatField(plat::Component* owner) : NumericField(owner, ftFloat, 0) {}

 protected:
  FloatField(plat::Component* owner, FieldType type) : NumericField(owner, type, 0) {}
};

// A float field that shows money: its value stays a double (the system's
// rules compute with it as with any float); only the default texts differ.
class CurrencyField : public FloatField {
 public:
  PLAT_DECLARE_CLASS()
  explicit CurrencyField(plat::Component* owner);
};

// Fixed-point numbers held as plat::Currency (4 decimals); Size is the
// number of decimals.
class BCDField : public NumericField {
 public:
  PLAT_DECLARE_CLASS()
  explicit BCDField(plat::Component* owner) : NumericField(owner, ftBCD, 4) {}
};

class DateTimeField : public Field {
 public:
  PLAT_DECLARE_CLASS()
  explicit DateTimeField(plat::Component* owner) : Field(owner, ftDateTime, 0) {}

 protected:
  DateTimeField(plat::Component* owner, FieldType type) : Field(owner, type, 0) {}
};

class DateField : public DateTimeField {
 public:
  PLAT_DECLARE_CLASS()
  explicit DateField(plat::Component* owner) : DateTimeField(owner, ftDate) {}
};

class TimeField : public DateTimeField {
 public:
  PLAT_DECLARE_CLASS()
  explicit TimeField(plat::Component* owner) : DateTimeField(owner, ftTime) {}
};

class BooleanField : public Field {
 public:
  PLAT_DECLARE_CLASS()
  explicit BooleanField(plat::Component* owner) : Field(owner, ftBoolean, 0) {}
};

class BlobField : public Field {
 public:
  PLAT_DECLARE_CLASS()
  explicit BlobField(plat::Component* owner) : Field(owner, ftBlob, 0) {}

 protected:
  BlobField(plat::Component* owner, FieldType type) : Field(owner, type, 0) {}
};

class MemoField : public BlobField {
 public:
  PLAT_DECLARE_CLASS()
  explicit MemoField(plat::Component* owner) : BlobField(owner, ftMemo) {}

 protected:
  MemoField(plat::Component* owner, FieldType type) : BlobField(owner, type) {}
};

class WideMemoField : public MemoField {
 public:
  PLAT_DECLARE_CLASS()
  explicit WideMemoField(plat::Component* owner) : MemoField(owner, ftWideMemo) {}
};

class ObjectField : public Field {
 public:
  PLAT_DECLARE_CLASS()

 protected:
  ObjectField(plat::Component* owner, FieldType type) : Field(owner, type, 0) {}
};

// A column whose value, in each row, is a set of detail rows. The dataset
// bound to it (its DataSetField property) shows the rows of the parent's
// current row and follows the parent as it scrolls.
class DataSetField : public ObjectField {
 public:
  PLAT_DECLARE_CLASS()
  explicit DataSetField(plat::Component* owner) : ObjectField(owner, ftDataSet) {}
  data::DataSet* NestedDataSet() const { return nested_; }

 protected:
  ~DataSetField() override;
  void BeforeDestruction() override;

 private:
  friend class data::DataSet;
  friend struct detail::FieldAccess;
  data::DataSet* nested_ = nullptr;
};

// The field class the dataset creates for a column type (TStringField for
// ftString ...); raises DatabaseError for ftUnknown.
Field* CreateField(FieldType type, plat::Component* owner);
const char16_t* DefaultFieldClassName(FieldType type);

// Whether the field's dataset is in edit or insert, the states in which a
// value written to the field is kept.
bool FieldInEdit(const Field* f);

}  // namespace plat::data
