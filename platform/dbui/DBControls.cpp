/*
 * Ties visual controls to a single dataset field each. A FieldLink hears the dataset's events and
 * passes them to its FieldBinding, whose DataChange the controls override to show the field. Input
 * goes the other way: EditData asks for edit state, WriteGuarded wraps the write, and a last
 * DataChange shows what the field made of it. Text edits hold typed text until they are left or
 * the dataset asks for it through UpdateData, while check boxes and image combo boxes write at
 * once. Labels only show, and F2Button, which has no field, runs its handler or sends F2 to
 * another control.
 */
#include "platform/dbui/DBControls.h"

#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DbuiPrivate.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"

namespace plat::dbui {

// ---- FieldLink ---------------------------------------------------------------------------

class FieldLink final : public data::DataLink {
 public:
  explicit FieldLink(FieldBinding& owner) : owner_(owner) {}
  using data::DataLink::FieldRouteChanged;

 protected:
  // The field may only now be reachable or be gone, so the caption offered to labels is renewed
  // along with the content.
  void ActiveChanged() override {
    owner_.FieldMayHaveChanged();
    owner_.DataChange();
  }
  void EditingChanged() override { owner_.EditingChange(); }
  void RecordChanged(data::Field* field) override {
    // A null field stands for the whole record; a change of some other field is ignored.
    if (!field || field == owner_.Field()) owner_.DataChange();
  }
  // Together with HeededField this says that only changes of the bound field concern this link.
  bool HeedsEveryField() const override { return false; }
  const data::Field* HeededField() const override { return owner_.Field(); }
  void LayoutChanged() override {
    owner_.FieldMayHaveChanged();
    owner_.DataChange();
  }
  void UpdateData() override { owner_.UpdateData(); }
  // The dataset names the field it wants focused; only the control bound to that field answers.
  void FocusControl(data::Field* field) override {
    if (field && field == owner_.Field()) owner_.FocusFieldControl();
  }

 private:
  FieldBinding& owner_;
};

FieldBinding::FieldBinding() : link_(std::make_unique<FieldLink>(*this)) {}

// Defined here because the unique_ptr needs the complete FieldLink to delete it.
FieldBinding::~FieldBinding() = default;

data::DataSource* FieldBinding::DataSource() const { return link_->DataSource(); }

void FieldBinding::SetDataSource(data::DataSource* source) {
  if (source == link_->DataSource()) return;
  link_->SetDataSource(source);
  FieldMayHaveChanged();
  DataChange();
}

void FieldBinding::SetDataField(WideView name) {
  if (name == dataField_) return;
  dataField_ = WideString(name);
  // The cached field is keyed by dataset and generation, not by name. Without this reset the same
  // dataset would go on giving the field of the old name.
  foundIn_ = nullptr;
  link_->FieldRouteChanged();
  FieldMayHaveChanged();
  DataChange();
}

// Unlike Field, this does not ask whether the link is active, so a label can be had while the
// dataset is closed.
WideString FieldBinding::FieldDisplayLabel() const {
  data::DataSet* ds = link_->DataSet();
  data::Field* f = ds && !dataField_.empty() ? FindBoundField(ds) : nullptr;
  return f ? f->DisplayLabel() : WideString();
}

// The binding is a base beside the control, hence the cross-cast; where the object is no
// WinControl nothing happens.
void FieldBinding::FieldMayHaveChanged() {
  if (auto* control = dynamic_cast<ui::WinControl*>(this)) control->OfferedCaptionChanged();
}

// Null without a field name, an active link or a dataset, and also when the dataset has no such
// field. Callers must expect null.
data::Field* FieldBinding::Field() const {
  if (dataField_.empty() || !link_->Active()) return nullptr;
  data::DataSet* ds = link_->DataSet();
  return ds ? FindBoundField(ds) : nullptr;
}

// Looks the name up again only when the dataset or its generation of field names changed. A null
// result is kept as well, so a missing name costs one look-up per generation. The dataset must not
// be null.
data::Field* FieldBinding::FindBoundField(data::DataSet* ds) const {
  const std::uint64_t generation = ds->FieldNamesGeneration();
  if (ds != foundIn_ || generation != foundGeneration_) {
    found_ = ds->FindField(dataField_);
    foundIn_ = ds;
    foundGeneration_ = generation;
  }
  return found_;
}

bool FieldBinding::Bound() const { return link_->DataSource() || !dataField_.empty(); }

bool FieldBinding::FieldReadOnly() const {
  data::Field* f = Field();
  // No field counts as read-only, so nothing can be typed into a binding that leads nowhere.
  if (!f) return true;
  return f->ReadOnly() || f->DataSet()->ReadOnly() || link_->ReadOnly();
}

bool FieldBinding::DataEditing() const { return link_->Editing(); }

// False means that no write may follow: the field is read-only or missing, or the link refused to
// go into edit state.
bool FieldBinding::EditData() {
  if (FieldReadOnly()) return false;
  return link_->Edit();
}

// Marks the link as updating while the write runs. The former value is restored, not simply false,
// so a write nested in another leaves the outer one marked; an exception restores it too.
void FieldBinding::WriteGuarded(const std::function<void()>& write) {
  bool was = link_->Updating();
  link_->SetUpdating(true);
  try {
    write();
  } catch (...) {
    link_->SetUpdating(was);
    throw;
  }
  link_->SetUpdating(was);
}

namespace {

// Adds the two binding properties to the builder of a bound class and hands the builder on, so
// each class can chain its own after them.
template <class T>
plat::ClassBuilder<T>& DataProps(plat::ClassBuilder<T>&& b) {
  return b.Object(u"DataSource", &FieldBinding::DataSource, &FieldBinding::SetDataSource)
      .Text(u"DataField", &FieldBinding::DataField, &FieldBinding::SetDataField);
}

// One accessor serves all the classes registered through WithProperties. PropertiesEdit covers the
// text, mask, button, memo and date edits; the other three derive from other controls and are
// tested one by one.
plat::Component* PropertiesOf(const plat::Component& c) {
  if (auto* e = dynamic_cast<const PropertiesEdit*>(&c)) return &e->Properties();
  if (auto* b = dynamic_cast<const DBCheckBox*>(&c)) return &b->Properties();
  if (auto* b = dynamic_cast<const DBImageComboBox*>(&c)) return &b->Properties();
  if (auto* b = dynamic_cast<const DBLabelEdit*>(&c)) return &b->Properties();
  return nullptr;
}

const plat::ClassInfo& WithProperties(const plat::ClassInfo& info) {
  detail::ForwardEditProperties(info, &PropertiesOf);
  return info;
}

const plat::ClassInfo& CxTextEditClass() { return plat::AbstractClass(u"TcxCustomTextEdit", &DataEdit::StaticClass()); }
const plat::ClassInfo& CxMaskEditClass() { return plat::AbstractClass(u"TcxCustomMaskEdit", &CxTextEditClass()); }

}  // namespace

// ---- DataEdit ---------------------------------------------------------------------------

// The kinds choose their own ancestors below this one.
const plat::ClassInfo& DataEdit::StaticClass() {
  return plat::AbstractClass(u"TcxCustomEdit", &ui::CustomEdit::StaticClass());
}

DataEdit::DataEdit(plat::Component* owner) : CustomEdit(owner) {}

DataEdit::~DataEdit() = default;

// An unbound edit answers to its own setting alone. FieldReadOnly is true without a field, so
// asking it regardless would lock every unbound edit.
bool DataEdit::DataReadOnly() const { return ReadOnly() || (Bound() && FieldReadOnly()); }

WideString DataEdit::FieldText(bool focused) const {
  data::Field* f = Field();
  if (!f) return {};
  // The editable text shows only while the user can change it; a focused edit on a read-only field
  // keeps the display text.
  return focused && !FieldReadOnly() ? f->Text() : f->DisplayText();
}

// Needs a field; PostEditValue checks for one before it gets here.
void DataEdit::WriteFieldText(const WideString& text) { Field()->SetText(text); }

void DataEdit::DataChange() {
  WideString t = Field() ? FieldText(focused_) : WideString();
  // An unbound edit keeps the text it has, and a bound one whose field is missing is emptied.
  if (Bound() || !t.empty()) {
    SetModified(false);
    // An unchanged text keeps a pending select-all of the typing.
    if (t != Text()) SetText(t);
  }
}

// Drops what was typed and shows the field again. Modified is cleared here as well because
// DataChange leaves an unbound edit alone.
void DataEdit::Reset() {
  SetModified(false);
  DataChange();
}

// Writes typed text to the field and answers whether it did. It does nothing when the text was not
// changed, when there is no field, or while a post is already under way.
bool DataEdit::PostEditValue() {
  if (!Modified() || !Field() || posting_) return false;
  // The text is copied first, because going into edit state may bring a DataChange that replaces
  // it with the field's old value.
  WideString text = Text();
  // Writing can make the dataset ask for pending data, which leads back here through UpdateData;
  // the flag turns that second call away.
  const auto posting = SaveAndRestore(posting_, true);
  try {
    if (!DataEditing()) EditData();
    WriteGuarded([&] { WriteFieldText(text); });
  } catch (...) {
    // A refused text is given up: the edit shows the field's value again before the exception goes
    // on to the caller.
    Reset();
    throw;
  }
  // Shows the value as the field took it, which may differ from the text as typed.
  Reset();
  return true;
}

void DataEdit::UpdateData() { PostEditValue(); }

void DataEdit::FocusFieldControl() {
  if (CanFocus()) SetFocus();
}

void DataEdit::Loaded() {
  CustomEdit::Loaded();
  // An unbound edit keeps the text it was loaded with.
  if (Bound()) DataChange();
}

void DataEdit::CharDefault(WideChar ch) {
  if (DataReadOnly()) return;
  // The record has to be in edit state before the character goes in; when that is refused, the
  // character is dropped.
  if (Bound() && !EditData()) return;
  CustomEdit::CharDefault(ch);
}

bool DataEdit::UserType(WideView text) {
  bool typed = CustomEdit::UserType(text);
  // CharDefault swallows the characters of a read-only edit, so the typing is reported as failed
  // even if the base class says otherwise.
  return typed && !DataReadOnly();
}

void DataEdit::DoEnter() {
  CustomEdit::DoEnter();
  // Set before DataChange, which picks between editable and display text by this flag. Text still
  // waiting to be posted is not replaced.
  focused_ = true;
  if (!Modified()) DataChange();
}

void DataEdit::DoExit() {
  // Posted while the edit still counts as focused; if the field refuses the text, the exception
  // leaves before the exit goes further. Afterwards the flag falls and DataChange switches to the
  // display text.
  PostEditValue();
  focused_ = false;
  if (!Modified()) DataChange();
  CustomEdit::DoExit();
}

// Each kind passes the function that makes its own properties object, so this one base can serve
// them all. The edit is that object's owner.
PropertiesEdit::PropertiesEdit(plat::Component* owner, MakeProperties make) : DataEdit(owner) {
  properties_ = make(this);
}

namespace {
template <class P>
EditProperties* Make(plat::Component* owner) {
  return plat::Create<P>(owner);
}
}  // namespace

// The item is added to the properties object, under the name left once the prefix is off; a name
// without the prefix gives null.
plat::Component* PropertiesEdit::AddCollectionItem(WideView collection) {
  WideView rest;
  return detail::StripPrefix(collection, u"Properties", rest) ? properties_->AddCollectionItem(rest) : nullptr;
}

bool PropertiesEdit::ClearCollection(WideView collection) {
  WideView rest;
  return detail::StripPrefix(collection, u"Properties", rest) && properties_->ClearCollection(rest);
}

bool PropertiesEdit::DataReadOnly() const { return DataEdit::DataReadOnly() || properties_->ReadOnly(); }

// ---- The edit kinds -----------------------------------------------------------------------

const plat::ClassInfo& DBTextEdit::StaticClass() {
  // The static reference registers the class once, at the first call; later calls return the same
  // description.
  static const plat::ClassInfo& info =
      WithProperties(DataProps(plat::ClassBuilder<DBTextEdit>(u"TcxDBTextEdit", CxTextEditClass())).Register());
  return info;
}

DBTextEdit::DBTextEdit(plat::Component* owner) : PropertiesEdit(owner, &Make<TextEditProperties>) {}

const plat::ClassInfo& DBMaskEdit::StaticClass() {
  static const plat::ClassInfo& info =
      WithProperties(DataProps(plat::ClassBuilder<DBMaskEdit>(u"TcxDBMaskEdit", CxMaskEditClass())).Register());
  return info;
}

DBMaskEdit::DBMaskEdit(plat::Component* owner) : DBTextEdit(owner, &Make<MaskEditProperties>) {}

const plat::ClassInfo& DBButtonEdit::StaticClass() {
  static const plat::ClassInfo& info =
      WithProperties(DataProps(plat::ClassBuilder<DBButtonEdit>(
                                   u"TcxDBButtonEdit", plat::AbstractClass(u"TcxCustomButtonEdit", &CxMaskEditClass())))
                         .Register());
  return info;
}

DBButtonEdit::DBButtonEdit(plat::Component* owner) : DBMaskEdit(owner, &Make<ButtonEditProperties>) {}

void DBButtonEdit::ClickButton(int index) {
  Properties().Buttons(index);  // raises for a button that does not exist
  Properties().OnButtonClick(this, index);
}

bool DBButtonEdit::UserClickButton(int index) {
  // The range is tested before Buttons is called, since that raises for an index that does not
  // exist.
  if (!Reachable() || index < 0 || index >= Properties().ButtonCount() || !Properties().Buttons(index)->Visible())
    return false;
  // Focus moves first, so that a bound edit being left posts its text before the button's handler
  // runs.
  if (!UserFocus()) return false;
  return plat::RunGuarded([&] { ClickButton(index); });
}

const plat::ClassInfo& DBMemo::StaticClass() {
  static const plat::ClassInfo& info = WithProperties(
      DataProps(plat::ClassBuilder<DBMemo>(u"TcxDBMemo", plat::AbstractClass(u"TcxCustomMemo", &CxTextEditClass())))
          .Register());
  return info;
}

DBMemo::DBMemo(plat::Component* owner) : PropertiesEdit(owner, &Make<MemoProperties>) { SetBounds(0, 0, 185, 89); }

// Claims Enter for the memo, where CharDefault makes a line break of it.
bool DBMemo::WantsKey(ui::Word key) const { return key == ui::VK_RETURN; }

void DBMemo::CharDefault(WideChar ch) {
  if (ch != u'\r') {
    DataEdit::CharDefault(ch);
    return;
  }
  // The same checks as in DataEdit::CharDefault are needed here, because the SetText below goes
  // past them.
  if (DataReadOnly() || (Bound() && !EditData())) return;
  DataEdit::CharDefault(u'\r');
  // The edit takes no control characters: put the line break in as text.
  SetText(Text() + u"\r\n");
  // Set by hand after SetText; without it PostEditValue would take the text for unchanged and not
  // write the line break.
  SetModified(true);
}

const plat::ClassInfo& DBDateEdit::StaticClass() {
  static const plat::ClassInfo& info =
      WithProperties(DataProps(plat::ClassBuilder<DBDateEdit>(
                                   u"TcxDBDateEdit", plat::AbstractClass(u"TcxCustomDateEdit", &CxMaskEditClass())))
                         .Register());
  return info;
}

DBDateEdit::DBDateEdit(plat::Component* owner) : PropertiesEdit(owner, &Make<DateEditProperties>) {}

const plat::ClassInfo& FDBEdit::StaticClass() {
  // Registered without WithProperties, since this edit has no properties object to forward to.
  static const plat::ClassInfo& info =
      DataProps(plat::ClassBuilder<FDBEdit>(
                    u"TFDBEdit", plat::AbstractClass(u"TDBEdit", &plat::AbstractClass(u"TCustomMaskEdit",
                                                                                      &ui::CustomEdit::StaticClass()))))
          .Text(u"OpenWin", &FDBEdit::OpenWin, &FDBEdit::SetOpenWin)
          .Register();
  return info;
}

FDBEdit::FDBEdit(plat::Component* owner) : DataEdit(owner) {}

// ---- Check box -------------------------------------------------------------------------------

const plat::ClassInfo& DBCheckBox::StaticClass() {
  static const plat::ClassInfo& info = WithProperties(
      DataProps(plat::ClassBuilder<DBCheckBox>(u"TcxDBCheckBox",
                                               plat::AbstractClass(u"TcxCustomCheckBox", &ui::CheckBox::StaticClass())))
          .Boolean(u"ReadOnly", &DBCheckBox::ReadOnly, &DBCheckBox::SetReadOnly)
          .Register());
  return info;
}

DBCheckBox::DBCheckBox(plat::Component* owner) : CheckBox(owner), properties_(plat::Create<CheckBoxProperties>(this)) {}

bool DBCheckBox::DataReadOnly() const { return readOnly_ || properties_->ReadOnly() || (Bound() && FieldReadOnly()); }

// Without a field the box is unchecked. A null value shows grayed only if the box allows that
// state and the properties do not count null as checked.
void DBCheckBox::DataChange() {
  data::Field* f = Field();
  ui::CheckBoxState s = ui::cbUnchecked;
  if (f) {
    Variant v = f->Value();
    if (properties_->IsChecked(v))
      s = ui::cbChecked;
    else if (v.IsEmptyOrNull() && AllowGrayed())
      s = ui::cbGrayed;
  }
  // Leaving early for an unchanged state also spares the exchange of the handler below.
  if (s == State()) return;
  // Showing the field is no click.
  plat::NotifyEvent saved = OnClick;
  OnClick.Clear();
  try {
    SetState(s);
  } catch (...) {
    OnClick = saved;
    throw;
  }
  OnClick = saved;
}

// Writes the state the box has just taken, and answers whether the field took it. The state comes
// as a copy, since a DataChange during the edit may set the box back to the field's old value. An
// unbound box has nothing to write and succeeds.
bool DBCheckBox::WriteState(ui::CheckBoxState wanted) {
  if (!Bound()) return true;
  try {
    if (!EditData()) throw DatabaseError(data::msg::NotEditing);
    data::Field* f = Field();
    WriteGuarded([&] {
      // Grayed is stored as null, the counterpart of DataChange showing null as grayed.
      if (wanted == ui::cbGrayed)
        f->Clear();
      else
        f->SetAsString(wanted == ui::cbChecked ? properties_->ValueChecked() : properties_->ValueUnchecked());
    });
  } catch (const std::exception& e) {
    // The box goes back to the field's value before the error is reported, so it does not show a
    // state that was not stored.
    DataChange();
    plat::HandleEventException(e);
    return false;
  }
  DataChange();
  return true;
}

bool DBCheckBox::UserClick() {
  // Tested before the base class acts, so that a read-only box does not flip and then flip back.
  if (Bound() && DataReadOnly()) return false;
  if (!CheckBox::UserClick()) return false;
  return WriteState(State());
}

bool DBCheckBox::UserCheck(bool checked) {
  if (Bound() && DataReadOnly()) return false;
  if (!CheckBox::UserCheck(checked)) return false;
  return WriteState(State());
}

void DBCheckBox::CharDefault(WideChar ch) {
  if (Bound() && DataReadOnly()) return;
  ui::CheckBoxState before = State();
  CheckBox::CharDefault(ch);
  // Only a character that changed the state leads to a write. A failure needs no handling here, as
  // WriteState has already reported it.
  if (State() != before) WriteState(State());
}

// ---- Image combo box -------------------------------------------------------------------------

const plat::ClassInfo& DBImageComboBox::StaticClass() {
  static const plat::ClassInfo& info =
      WithProperties(DataProps(plat::ClassBuilder<DBImageComboBox>(
                                   u"TcxDBImageComboBox",
                                   plat::AbstractClass(u"TcxCustomImageComboBox", &ui::ComboBox::StaticClass())))
                         .Boolean(u"ReadOnly", &DBImageComboBox::ReadOnly, &DBImageComboBox::SetReadOnly)
                         .Text(u"Items", &DBImageComboBox::ItemsText, &DBImageComboBox::KeepItems)
                         .Register());
  return info;
}

WideString DBImageComboBox::ItemsText() const {
  StringList list;
  for (ImageComboBoxItem* i : properties_->ItemList()) list.Add(i->Description());
  return list.Text();
}

// Keeps the items whose descriptions appear in the text, in the same order, and drops the rest; it
// adds none. With items A, B, C, D and the lines A, C, the walk keeps A, drops B, keeps C and
// drops D. With the lines C, A only C survives, because A was passed before its line came up.
void DBImageComboBox::KeepItems(WideView text) {
  StringList wanted;
  wanted.SetText(text);
  std::vector<ImageComboBoxItem*> dropped;
  std::size_t next = 0;
  for (ImageComboBoxItem* i : properties_->ItemList()) {
    if (next < wanted.Count() && i->Description() == wanted[next])
      ++next;
    else
      dropped.push_back(i);
  }
  // Freed after the walk, since freeing an item may change the list being walked.
  for (ImageComboBoxItem* i : dropped) i->Free();
  DataChange();
}

DBImageComboBox::DBImageComboBox(plat::Component* owner)
    : ComboBox(owner), properties_(plat::Create<ImageComboBoxProperties>(this)) {
  SetStyle(ui::csDropDownList);
}

plat::Component* DBImageComboBox::AddCollectionItem(WideView collection) {
  WideView rest;
  return detail::StripPrefix(collection, u"Properties", rest) ? properties_->AddCollectionItem(rest) : nullptr;
}

bool DBImageComboBox::ClearCollection(WideView collection) {
  WideView rest;
  return detail::StripPrefix(collection, u"Properties", rest) && properties_->ClearCollection(rest);
}

bool DBImageComboBox::DataReadOnly() const {
  return readOnly_ || properties_->ReadOnly() || (Bound() && FieldReadOnly());
}

// The items live in the properties object, so the list is brought in line with it before a value
// is shown or a choice made. Equal lists are left alone, which spares a needless SetItems.
void DBImageComboBox::SyncItems() {
  StringList list;
  for (ImageComboBoxItem* i : properties_->ItemList()) list.Add(i->Description());
  if (list.Lines() != Items().Lines()) SetItems(list);
}

void DBImageComboBox::DataChange() {
  SyncItems();
  data::Field* f = Field();
  // No field gives index -1, which selects nothing.
  SetItemIndex(f ? properties_->IndexOfValue(f->Value()) : -1);
}

void DBImageComboBox::Loaded() {
  ComboBox::Loaded();
  DataChange();
}

bool DBImageComboBox::UserSelect(int index) {
  // The index counts items as the properties hold them, so the list must match before the base
  // class uses it.
  SyncItems();
  if (Bound() && DataReadOnly()) return false;
  if (!ComboBox::UserSelect(index)) return false;
  if (!Bound()) return true;
  try {
    if (!EditData()) throw DatabaseError(data::msg::NotEditing);
    data::Field* f = Field();
    // What the list shows once the choice's events ran: a handler that put
    // the choice back has the item it chose written.
    const int shown = ItemIndex() >= 0 ? ItemIndex() : index;
    const WideString& value = properties_->Items(shown)->Value();
    WriteGuarded([&] {
      // An item with an empty value stores null rather than an empty text.
      if (value.empty())
        f->Clear();
      else
        f->SetAsString(value);
    });
  } catch (const std::exception& e) {
    // Puts the list back to the field's item before the error is reported.
    DataChange();
    plat::HandleEventException(e);
    return false;
  }
  DataChange();
  return true;
}

// ---- Labels -----------------------------------------------------------------------------------

const plat::ClassInfo& DBLabelEdit::StaticClass() {
  static const plat::ClassInfo& info =
      WithProperties(DataProps(plat::ClassBuilder<DBLabelEdit>(
                                   u"TcxDBLabel", plat::AbstractClass(u"TcxCustomLabel", &ui::Label::StaticClass())))
                         .Register());
  return info;
}

DBLabelEdit::DBLabelEdit(plat::Component* owner) : Label(owner), properties_(plat::Create<LabelProperties>(this)) {}

void DBLabelEdit::DataChange() {
  data::Field* f = Field();
  // The properties get both the raw value and the field's display text to form the caption from;
  // without a field the label is empty.
  SetCaption(f ? properties_->DisplayText(f->Value(), f->DisplayText()) : WideString());
}

const plat::ClassInfo& DBLabel::StaticClass() {
  static const plat::ClassInfo& info =
      DataProps(
          plat::ClassBuilder<DBLabel>(
              u"TDBLabel", plat::AbstractClass(u"TCustomLabel",
                                               &plat::AbstractClass(u"TGraphicControl", &ui::Control::StaticClass()))))
          .Text(u"Caption", &DBLabel::DesignCaption, &DBLabel::SetDesignCaption)
          .Boolean(u"AutoSize", &DBLabel::AutoSize, &DBLabel::SetAutoSize)
          .Boolean(u"WordWrap", &DBLabel::WordWrap, &DBLabel::SetWordWrap)
          .Boolean(u"Transparent", &DBLabel::Transparent, &DBLabel::SetTransparent)
          .Object(u"FocusControl", &DBLabel::FocusControl, &DBLabel::SetFocusControl)
          .Register();
  return info;
}

DBLabel::DBLabel(plat::Component* owner) : Label(owner) {}

// The design caption is kept apart from the text on show, so it can return when the label has no
// field. DataChange then decides which of the two is seen.
void DBLabel::SetDesignCaption(WideView v) {
  caption_ = WideString(v);
  SetHasCaption();
  DataChange();
}

void DBLabel::DataChange() {
  data::Field* f = Field();
  ShowCaptionText(f ? f->DisplayText() : caption_);
  // Takes effect only on an unbound label, since TakeOfferedCaption refuses a bound one.
  if (!f) TakeOfferedCaption();
}

bool DBLabel::TakeOfferedCaption() {
  // A label of its own field shows the field's text, not another's label.
  if (Bound() || !Label::TakeOfferedCaption()) return false;
  // Kept as the design caption too, or the next DataChange would bring the old one back.
  caption_ = Caption();
  return true;
}

// ---- Pick button --------------------------------------------------------------------------------

const plat::ClassInfo& F2Button::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<F2Button>(
          u"TF2Button",
          plat::AbstractClass(u"TSpeedButton", &plat::AbstractClass(u"TGraphicControl", &ui::Control::StaticClass())))
          .Text(u"Caption", &F2Button::Caption, &F2Button::SetCaption)
          .Object(u"F2Control", &F2Button::F2Control, &F2Button::SetF2Control)
          .Boolean(u"Flat", &F2Button::Flat, &F2Button::SetFlat)
          .Method(u"OnClick", &F2Button::OnClick)
          .Register();
  return info;
}

F2Button::F2Button(plat::Component* owner) : Control(owner) { SetBounds(0, 0, 21, 21); }

// The free notification moves along with the pointer: it is withdrawn from the old control and
// asked of the new one, so that Notification hears when the target is destroyed.
void F2Button::SetF2Control(ui::WinControl* c) {
  if (c == f2Control_) return;
  if (f2Control_) RemoveFreeNotification(f2Control_);
  f2Control_ = c;
  if (c) FreeNotification(c);
}

void F2Button::Notification(plat::Component* c, plat::Operation op) {
  Control::Notification(c, op);
  // Forgets a target that is being removed; otherwise Click would use a destroyed control.
  if (op == plat::opRemove && c && c == static_cast<plat::Component*>(f2Control_)) f2Control_ = nullptr;
}

void F2Button::Click() {
  // An assigned handler replaces the F2 behaviour entirely.
  if (OnClick.Assigned()) {
    OnClick(this);
    return;
  }
  ui::WinControl* target = f2Control_;
  if (!target || !target->CanFocus()) return;
  ui::Form* form = target->ParentForm();
  if (!form) return;
  target->SetFocus();
  // The key goes to the form, not to the target itself, so it is sent only if the target really
  // became the active control. Another control that kept the focus would otherwise get the F2.
  if (form->ActiveControl() == target) form->SendKey(ui::VK_F2);
}

}  // namespace plat::dbui
