#pragma once
// Data-aware controls: each shows one field of the current row of a data
// source and writes what a person types back into that field.
//
// - "DataSource" and "DataField" bind the control; Field() is the bound
//   field, nullptr while the source, its open dataset or the field is
//   missing.
// - The control follows the source: a record move, a field write (by code
//   or another control), a cancel or the dataset closing show the field
//   again (empty while unbound).
// - An edit shows the field's display text, and its edit text while it
//   has the focus. Typing puts the dataset into edit (through the source's
//   AutoEdit) and is refused while the control is read-only. Leaving the
//   control writes the typed text through the field's text pipeline
//   (OnSetText, conversion, OnValidate ...). When that raises, the field
//   keeps its old value, the control shows it again, and the error passes
//   on to whoever moved the focus, so the focus stays (an AbortError
//   refuses silently). A post of the dataset writes a pending text first.
// - Read-only while the control's ReadOnly is set, or the field or its
//   dataset is read-only.
// - A label naming the control (FocusControl) and given no caption takes
//   the field's display label (ui::Label) when the field is first found: in
//   its dataset, open or not, once the control has its source (a window's
//   data module is made after the window's resource is read), or when the
//   dataset opens and makes its fields.
//
// The edits keep their own enter and exit behaviour in the control's hooks
// (WinControl::DoEnter, DoExit), which run before the published OnEnter and
// OnExit: a window's handler, however assigned, comes on top of the write.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Event.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/StdCtrls.h"

namespace plat::data {
class DataSet;
class DataSource;
class Field;
}  // namespace plat::data

namespace plat::dbui {

class FieldLink;

// The binding of a control to one field; each data-aware control has one.
class FieldBinding {
 public:
  FieldBinding();
  FieldBinding(const FieldBinding&) = delete;
  FieldBinding& operator=(const FieldBinding&) = delete;
  virtual ~FieldBinding();

  data::DataSource* DataSource() const;
  void SetDataSource(data::DataSource* source);
  const WideString& DataField() const { return dataField_; }
  void SetDataField(WideView name);
  // The bound field of the open dataset; nullptr when there is none.
  data::Field* Field() const;
  // The field cannot be written: no field, a read-only field or dataset,
  // or a read-only link.
  bool FieldReadOnly() const;
  // The dataset edits or inserts.
  bool DataEditing() const;
  // Puts the dataset into edit as typing does (AutoEdit); answers whether
  // it edits now.
  bool EditData();
  // The display label of the bound field, found in the source's dataset
  // whether it is open or not; empty without one.
  WideString FieldDisplayLabel() const;

 protected:
  // The field's value or the binding changed: show the field again.
  virtual void DataChange() = 0;
  // The dataset started or stopped editing.
  virtual void EditingChange() { DataChange(); }
  // A post is coming: write a pending change into the field.
  virtual void UpdateData() {}
  // The field asks its control to take the focus.
  virtual void FocusFieldControl() {}
  // Runs a write of this control into its field without the field's change
  // notice coming back to the control.
  void WriteGuarded(const std::function<void()>& write);
  // A data source or a field name is set.
  bool Bound() const;

 private:
  friend class FieldLink;
  // The field may be found now: the labels naming the control that have no
  // caption take its display label.
  void FieldMayHaveChanged();
  // The field named DataField in that dataset. Every change of a field's
  // value asks every bound control for its field, so the field found is
  // kept with its dataset and the dataset's generation of field names.
  data::Field* FindBoundField(data::DataSet* ds) const;
  std::unique_ptr<FieldLink> link_;
  WideString dataField_;
  mutable const data::DataSet* foundIn_ = nullptr;
  mutable std::uint64_t foundGeneration_ = 0;
  mutable data::Field* found_ = nullptr;
};

// ---- Edits -------------------------------------------------------------------------

// The common part of the data-aware edits; a window resource never names it.
class DataEdit : public ui::CustomEdit, public FieldBinding {
 public:
  PLAT_DECLARE_CLASS()

  // The control's own ReadOnly (or its properties'), or the field's; an
  // edit bound to nothing at all is a plain edit.
  virtual bool DataReadOnly() const;
  // The text differs from the field's (set by typing, cleared by a write).
  bool DataModified() const { return Modified(); }
  // Writes a pending text into the field now (as leaving does): false when
  // nothing was pending. The field's error passes on, after the control
  // shows the field's value again.
  bool PostEditValue();
  // Shows the field again, dropping a pending text.
  void Reset();

  void CharDefault(WideChar ch) override;
  bool UserType(WideView text) override;
  WideString OfferedCaption() const override { return FieldDisplayLabel(); }

 protected:
  explicit DataEdit(plat::Component* owner);
  ~DataEdit() override;
  void DataChange() override;
  void UpdateData() override;
  void FocusFieldControl() override;
  void Loaded() override;
  // Entering shows the field's edit text; leaving writes what was typed
  // (refusing the move when the field refuses it).
  void DoEnter() override;
  void DoExit() override;
  // The text shown for the field (display text, or edit text with the
  // focus); kinds may show otherwise.
  virtual WideString FieldText(bool focused) const;
  // Writes the typed text into the field.
  virtual void WriteFieldText(const WideString& text);

 private:
  bool focused_ = false;
  // The edit is writing its text into the field: a rule of the field that
  // moves the focus away makes the edit exit, and that exit must not write
  // the same text again (it would run the rule again, without end).
  bool posting_ = false;
};

// Editors with a properties object.
using MakeProperties = EditProperties* (*)(plat::Component* owner);

class PropertiesEdit : public DataEdit, public plat::CollectionOwner {
 public:
  EditProperties& Properties() const { return *properties_; }
  bool DataReadOnly() const override;
  // "Properties.Buttons" and the like.
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 protected:
  // make runs once the component is whole and makes the kind's object.
  PropertiesEdit(plat::Component* owner, MakeProperties make);

 private:
  EditProperties* properties_;
};

class DBTextEdit : public PropertiesEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBTextEdit(plat::Component* owner);
  TextEditProperties& Properties() const { return static_cast<TextEditProperties&>(PropertiesEdit::Properties()); }

 protected:
  DBTextEdit(plat::Component* owner, MakeProperties make) : PropertiesEdit(owner, make) {}
};

class DBMaskEdit : public DBTextEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBMaskEdit(plat::Component* owner);
  MaskEditProperties& Properties() const { return static_cast<MaskEditProperties&>(PropertiesEdit::Properties()); }

 protected:
  DBMaskEdit(plat::Component* owner, MakeProperties make) : DBTextEdit(owner, make) {}
};

class DBButtonEdit : public DBMaskEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBButtonEdit(plat::Component* owner);
  ButtonEditProperties& Properties() const { return static_cast<ButtonEditProperties&>(PropertiesEdit::Properties()); }
  // Fires Properties().OnButtonClick with this edit; BoundsError for a
  // button that does not exist.
  void ClickButton(int index);
  // A person clicking the button: false when out of reach or hidden.
  bool UserClickButton(int index);
};

class DBMemo : public PropertiesEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBMemo(plat::Component* owner);
  MemoProperties& Properties() const { return static_cast<MemoProperties&>(PropertiesEdit::Properties()); }
  // Return starts a new line (CR LF) instead of moving on.
  bool WantsKey(ui::Word key) const override;
  void CharDefault(WideChar ch) override;
};

class DBDateEdit : public PropertiesEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBDateEdit(plat::Component* owner);
  DateEditProperties& Properties() const { return static_cast<DateEditProperties&>(PropertiesEdit::Properties()); }
};

// The in-house data-aware edit; OpenWin describes its pick window.
class FDBEdit : public DataEdit {
 public:
  PLAT_DECLARE_CLASS()
  explicit FDBEdit(plat::Component* owner);

  const WideString& OpenWin() const { return openWin_; }
  void SetOpenWin(WideView v) { openWin_ = WideString(v); }

 private:
  WideString openWin_;
};

// ---- Other data-aware controls -------------------------------------------------------

// Checked while the field holds the checked value. A person's tick writes
// the checked or unchecked value at once; when the write raises, the box
// shows the field again and the error goes to the application's handling.
class DBCheckBox : public ui::CheckBox, public FieldBinding {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBCheckBox(plat::Component* owner);
  CheckBoxProperties& Properties() const { return *properties_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool DataReadOnly() const;

  bool UserClick() override;
  bool UserCheck(bool checked) override;
  void CharDefault(WideChar ch) override;
  WideString OfferedCaption() const override { return FieldDisplayLabel(); }

 protected:
  void DataChange() override;

 private:
  bool WriteState(ui::CheckBoxState wanted);
  CheckBoxProperties* properties_;
  bool readOnly_ = false;
};

// A drop-down list of the items' descriptions; the item whose value the
// field holds is shown. Choosing an item writes its value.
class DBImageComboBox : public ui::ComboBox, public FieldBinding, public plat::CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBImageComboBox(plat::Component* owner);
  // "Properties.Items".
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;
  ImageComboBoxProperties& Properties() const { return *properties_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool DataReadOnly() const;

  bool UserSelect(int index) override;
  bool UserType(WideView /*text*/) override { return false; }
  void CharDefault(WideChar /*ch*/) override {}
  WideString OfferedCaption() const override { return FieldDisplayLabel(); }
  // "Items" as text: the items' descriptions a line each. Set, the items
  // whose descriptions follow in the lines in their order stay and the rest
  // go, so a list trimmed as text (a kind list cut by a setting) trims the
  // items with their values.
  WideString ItemsText() const;
  void KeepItems(WideView text);

 protected:
  void DataChange() override;
  void Loaded() override;

 private:
  // The list shows the descriptions of the properties' items.
  void SyncItems();
  ImageComboBoxProperties* properties_;
  bool readOnly_ = false;
};

// Shows the field's display text as its caption.
class DBLabelEdit : public ui::Label, public FieldBinding {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBLabelEdit(plat::Component* owner);
  LabelProperties& Properties() const { return *properties_; }

 protected:
  void DataChange() override;

 private:
  LabelProperties* properties_;
};

// The in-house data-aware label: its caption is the field's display text
// while it is bound to a field, else the caption it was given; bound to
// nothing and given no caption, it takes its FocusControl's offer as a
// plain label does, as if it had been given.
class DBLabel : public ui::Label, public FieldBinding {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBLabel(plat::Component* owner);
  const WideString& DesignCaption() const { return caption_; }
  void SetDesignCaption(WideView v);
  bool TakeOfferedCaption() override;

 protected:
  void DataChange() override;

 private:
  WideString caption_;
};

// The pick button beside an edit. A click runs OnClick; without a handler
// it focuses the edit it serves (F2Control) and presses F2 there.
class F2Button : public ui::Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit F2Button(plat::Component* owner);

  ui::WinControl* F2Control() const { return f2Control_; }
  void SetF2Control(ui::WinControl* c);
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { flat_ = v; }

  void Click() override;

 protected:
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  ui::WinControl* f2Control_ = nullptr;
  bool flat_ = true;
};

}  // namespace plat::dbui
