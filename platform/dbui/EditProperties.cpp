/*
 * Describes how a field's value is shown and edited, one properties class per editor kind, and
 * registers those classes by name for lookup and creation. The detail helpers publish names such
 * as "Properties.EditMask" on an owning component and pass each access on to its sub-object.
 * Settings are copied between objects by a chain of Assign calls in which each level copies only
 * what the source also has. The button and combo kinds own a list of items, which grows through
 * their add methods and shrinks through their clear methods and Notification. Values are turned
 * into text by ValueText before the check box and combo kinds compare them with their settings.
 */
#include "platform/dbui/EditProperties.h"

#include "platform/dbui/DbuiPrivate.h"
#include "platform/object/ClassBuilder.h"

namespace plat::dbui {

namespace detail {

// StaticClass hands out const references only, so the cast below is what lets a property be added
// after Register has returned.
void AddProperty(const plat::ClassInfo& info, plat::PropInfo p) {
  // The class was registered a moment ago by its own StaticClass; nobody
  // has looked at it yet.
  const_cast<plat::ClassInfo&>(info).AddProperty(std::move(p));
}

// The published property stores closures, not values: each read or write looks up the sub-object
// afresh through sub. Replacing a component's properties object therefore needs no new
// registration.
void ForwardProperty(const plat::ClassInfo& info, WideView prefix, WideView name, SubObjectFn sub, plat::PropKind kind,
                     const plat::ClassInfo& (*objectClass)(), const void* methodSignature) {
  plat::PropInfo p;
  p.name = WideString(prefix) + u"." + WideString(name);
  p.kind = kind;
  // The closures outlive this call, while name is only a view of the caller's text, so they
  // capture this owned copy.
  WideString n(name);
  auto target = [sub, n](const plat::Component& c) -> plat::Component& {
    plat::Component* s = sub(c);
    // The message names the outer component's class, not the sub-object's, because there is no
    // sub-object to ask.
    if (!s) throw plat::PropertyError(u"Property " + c.ClassName() + u"." + n + u" does not exist");
    return *s;
  };
  // Object and method properties have accessors of their own, and every other kind goes through
  // Variant in the default case. objectClass is read only for Object and methodSignature only for
  // Method.
  switch (kind) {
    case plat::PropKind::Object:
      p.objectClass = objectClass;
      p.getObject = [target, n](const plat::Component& c) { return plat::GetObjectProperty(target(c), n); };
      p.setObject = [target, n](plat::Component& c, plat::Component* v) { plat::SetObjectProperty(target(c), n, v); };
      break;
    case plat::PropKind::Method:
      p.methodSignature = methodSignature;
      p.getMethod = [target, n](const plat::Component& c) { return plat::GetMethodProperty(target(c), n); };
      p.setMethod = [target, n](plat::Component& c, const plat::MethodValue& v) {
        plat::SetMethodProperty(target(c), n, v);
      };
      break;
    default:
      p.get = [target, n](const plat::Component& c) { return plat::GetPropInfo(target(c), n).get(target(c)); };
      p.set = [target, n](plat::Component& c, const Variant& v) { plat::SetPropertyByName(target(c), n, v); };
      break;
  }
  AddProperty(info, std::move(p));
}

// All six names are published whatever kind the owner holds at the time. Whether one works is
// decided on access: "Properties.EditMask" reaches a mask edit's object but raises PropertyError
// on a check box's.
void ForwardEditProperties(const plat::ClassInfo& info, SubObjectFn sub) {
  ForwardProperty(info, u"Properties", u"ReadOnly", sub, plat::PropKind::Boolean);
  ForwardProperty(info, u"Properties", u"MaxLength", sub, plat::PropKind::Integer);
  ForwardProperty(info, u"Properties", u"EditMask", sub, plat::PropKind::Text);
  ForwardProperty(info, u"Properties", u"ValueChecked", sub, plat::PropKind::Text);
  ForwardProperty(info, u"Properties", u"ValueUnchecked", sub, plat::PropKind::Text);
  // The nullptr fills the objectClass slot, which a Method property does not use. The tag stands
  // for a handler taking a component and an int.
  ForwardProperty(info, u"Properties", u"OnButtonClick", sub, plat::PropKind::Method, nullptr,
                  &plat::detail::kSignatureTag<void(plat::Component*, int)>);
}

// With "Properties.Items" and the prefix "Properties" (10 characters), name[10] is the dot and
// rest becomes "Items". The prefix compares without regard to case. rest is a view into name, so
// it must not outlive that text, and it is left untouched when the answer is false.
bool StripPrefix(WideView name, WideView prefix, WideView& rest) {
  // The size test comes first so that the index stays in range. It also refuses "Properties." with
  // nothing after the dot, so rest is never empty on success.
  if (name.size() <= prefix.size() + 1 || name[prefix.size()] != u'.') return false;
  if (!SameText(name.substr(0, prefix.size()), prefix)) return false;
  rest = name.substr(prefix.size() + 1);
  return true;
}

// Arrays are joined with semicolons by recursion, so "a", Null, "b" gives "a;;b". Booleans get
// fixed words here, which ValueMatches and IndexOfValue compare against the texts in the settings.
WideString ValueText(const Variant& v) {
  if (v.IsEmptyOrNull()) return {};
  if (v.IsArray()) {
    WideString out;
    for (const Variant& e : v.Array().Items()) {
      if (!out.empty()) out += u";";
      out += ValueText(e);
    }
    return out;
  }
  if (v.IsBoolean()) return v.ToBool() ? u"True" : u"False";
  return v.ToString();
}

}  // namespace detail

// ---- EditProperties ------------------------------------------------------------------

const plat::ClassInfo& EditProperties::StaticClass() {
  // The static local makes registration happen once, on the first call. The parent's StaticClass
  // is an argument of the builder, so a base class is registered before the classes derived from
  // it. Abstract makes CreateEditProperties refuse this class.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<EditProperties>(u"TcxCustomEditProperties", plat::Component::StaticClass())
          .Abstract()
          .Boolean(u"ReadOnly", &EditProperties::ReadOnly, &EditProperties::SetReadOnly)
          .Register();
  return info;
}

// The base kind shows the field's own text and ignores the value; the check box and combo kinds
// override this to go by the value instead.
WideString EditProperties::DisplayText(const Variant& value, const WideString& fieldText) const { return fieldText; }

// Overrides call their parent's Assign first and then copy their own settings if the source has
// them. Assigning a text kind to a mask kind copies ReadOnly and MaxLength and leaves EditMask as
// it was.
void EditProperties::Assign(const EditProperties& source) { readOnly_ = source.readOnly_; }

// nullptr here, and false from ClearCollection, mean that the kind has no collection of that name.
plat::Component* EditProperties::AddCollectionItem(WideView collection) { return nullptr; }

bool EditProperties::ClearCollection(WideView collection) { return false; }

const plat::ClassInfo& TextEditProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TextEditProperties>(u"TcxTextEditProperties", EditProperties::StaticClass())
          .Integer(u"MaxLength", &TextEditProperties::MaxLength, &TextEditProperties::SetMaxLength)
          .Register();
  return info;
}

void TextEditProperties::Assign(const EditProperties& source) {
  EditProperties::Assign(source);
  if (auto* s = dynamic_cast<const TextEditProperties*>(&source)) maxLength_ = s->maxLength_;
}

const plat::ClassInfo& MaskEditProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<MaskEditProperties>(u"TcxMaskEditProperties", TextEditProperties::StaticClass())
          .Text(u"EditMask", &MaskEditProperties::EditMask, &MaskEditProperties::SetEditMask)
          .Register();
  return info;
}

void MaskEditProperties::Assign(const EditProperties& source) {
  TextEditProperties::Assign(source);
  if (auto* s = dynamic_cast<const MaskEditProperties*>(&source)) editMask_ = s->editMask_;
}

// ---- Buttons -----------------------------------------------------------------------------

const plat::ClassInfo& EditButton::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<EditButton>(u"TcxEditButton", plat::CollectionItem::StaticClass())
          .Text(u"Caption", &EditButton::Caption, &EditButton::SetCaption)
          .Boolean(u"Visible", &EditButton::Visible, &EditButton::SetVisible)
          .Boolean(u"Default", &EditButton::Default, &EditButton::SetDefault)
          .Text(u"Hint", &EditButton::Hint, &EditButton::SetHint)
          .Register();
  return info;
}

// The position is searched for on each call, so it stays right after other buttons go. It is -1
// while the button is not in its owner's list, as during its creation in AddButton.
int EditButton::Index() const {
  auto* p = dynamic_cast<ButtonEditProperties*>(Owner());
  if (!p) return -1;
  for (std::size_t i = 0; i < p->buttons_.size(); ++i)
    if (p->buttons_[i] == this) return static_cast<int>(i);
  return -1;
}

const plat::ClassInfo& ButtonEditProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<ButtonEditProperties>(u"TcxButtonEditProperties", MaskEditProperties::StaticClass())
          .Method(u"OnButtonClick", &ButtonEditProperties::OnButtonClick)
          .Register();
  return info;
}

// A button edit starts with one button, which Assign and ClearCollection have to clear before they
// can set up a different list.
ButtonEditProperties::ButtonEditProperties(plat::Component* owner) : MaskEditProperties(owner) { AddButton(); }

EditButton* ButtonEditProperties::Buttons(int index) const {
  // The check must precede the cast, since a negative index would turn into a huge unsigned one.
  if (index < 0 || index >= ButtonCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return buttons_[static_cast<std::size_t>(index)];
}

EditButton* ButtonEditProperties::AddButton() {
  auto* b = plat::Create<EditButton>(this);
  buttons_.push_back(b);
  return b;
}

// Notification may take entries out of buttons_ while they are being freed, so the loop walks a
// copy.
void ButtonEditProperties::ClearButtons() {
  auto list = buttons_;
  for (EditButton* b : list) b->Free();
  buttons_.clear();
}

void ButtonEditProperties::Assign(const EditProperties& source) {
  MaskEditProperties::Assign(source);
  auto* s = dynamic_cast<const ButtonEditProperties*>(&source);
  // A source without buttons leaves this object's buttons and handler alone; only the inherited
  // settings were copied.
  if (!s) return;
  // Without this the default button would stay in front: copying three buttons into a new object
  // would give four.
  ClearButtons();
  for (EditButton* b : s->buttons_) {
    // Each button is created anew under this object, because the source keeps ownership of its
    // own.
    EditButton* n = AddButton();
    n->SetCaption(b->Caption());
    n->SetVisible(b->Visible());
    n->SetDefault(b->Default());
    n->SetHint(b->Hint());
  }
  OnButtonClick = s->OnButtonClick;
}

plat::Component* ButtonEditProperties::AddCollectionItem(WideView collection) {
  return SameText(collection, u"Buttons") ? AddButton() : nullptr;
}

// True means that the name was recognised, even if the list was already empty.
bool ButtonEditProperties::ClearCollection(WideView collection) {
  if (!SameText(collection, u"Buttons")) return false;
  ClearButtons();
  return true;
}

void ButtonEditProperties::Notification(plat::Component* c, plat::Operation op) {
  MaskEditProperties::Notification(c, op);
  // A removed component of another class casts to null, which matches no entry in the list.
  if (op == plat::opRemove) plat::EraseFrom(buttons_, static_cast<const EditButton*>(dynamic_cast<EditButton*>(c)));
}

// ---- Check box -----------------------------------------------------------------------------

const plat::ClassInfo& CheckBoxProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<CheckBoxProperties>(u"TcxCheckBoxProperties", EditProperties::StaticClass())
          .Text(u"ValueChecked", &CheckBoxProperties::ValueChecked, &CheckBoxProperties::SetValueChecked)
          .Text(u"ValueUnchecked", &CheckBoxProperties::ValueUnchecked, &CheckBoxProperties::SetValueUnchecked)
          .Register();
  return info;
}

namespace {
// Null matches neither setting. A true Boolean matches "True" in any case, or "1", but not "Y";
// other values match by their text in any case, so "y" matches "Y".
bool ValueMatches(const Variant& value, const WideString& text) {
  if (value.IsEmptyOrNull()) return false;
  if (value.IsBoolean()) {
    bool b = value.ToBool();
    if (SameText(text, b ? u"True" : u"False")) return true;
    // A Boolean field against numeric values ("1"/"0").
    return text == (b ? u"1" : u"0");
  }
  return detail::ValueText(value) == text || SameText(detail::ValueText(value), text);
}
}  // namespace

bool CheckBoxProperties::IsChecked(const Variant& value) const { return ValueMatches(value, valueChecked_); }

bool CheckBoxProperties::IsUnchecked(const Variant& value) const { return ValueMatches(value, valueUnchecked_); }

// The checked value is tried first, so it wins if both settings hold the same text. Null, or a
// value that matches neither, shows as "[?]".
WideString CheckBoxProperties::DisplayText(const Variant& value, const WideString& fieldText) const {
  if (IsChecked(value)) return u"[x]";
  if (IsUnchecked(value)) return u"[ ]";
  return u"[?]";
}

void CheckBoxProperties::Assign(const EditProperties& source) {
  EditProperties::Assign(source);
  if (auto* s = dynamic_cast<const CheckBoxProperties*>(&source)) {
    valueChecked_ = s->valueChecked_;
    valueUnchecked_ = s->valueUnchecked_;
  }
}

// ---- Image combo box ---------------------------------------------------------------------

const plat::ClassInfo& ImageComboBoxItem::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<ImageComboBoxItem>(u"TcxImageComboBoxItem", plat::CollectionItem::StaticClass())
          .Text(u"Description", &ImageComboBoxItem::Description, &ImageComboBoxItem::SetDescription)
          .Text(u"Value", &ImageComboBoxItem::Value, &ImageComboBoxItem::SetValue)
          .Integer(u"ImageIndex", &ImageComboBoxItem::ImageIndex, &ImageComboBoxItem::SetImageIndex)
          .Register();
  return info;
}

// Works as EditButton::Index does: -1 until the item is in its owner's list.
int ImageComboBoxItem::Index() const {
  auto* p = dynamic_cast<ImageComboBoxProperties*>(Owner());
  if (!p) return -1;
  for (std::size_t i = 0; i < p->items_.size(); ++i)
    if (p->items_[i] == this) return static_cast<int>(i);
  return -1;
}

const plat::ClassInfo& ImageComboBoxProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<ImageComboBoxProperties>(u"TcxImageComboBoxProperties", EditProperties::StaticClass())
          .Register();
  return info;
}

ImageComboBoxItem* ImageComboBoxProperties::Items(int index) const {
  if (index < 0 || index >= ItemCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return items_[static_cast<std::size_t>(index)];
}

// The item is filled in before it joins items_, whereas AddCollectionItem appends a blank one for
// its caller to fill.
ImageComboBoxItem* ImageComboBoxProperties::AddItem(WideView description, WideView value, int imageIndex) {
  auto* item = plat::Create<ImageComboBoxItem>(this);
  item->SetDescription(description);
  item->SetValue(value);
  item->SetImageIndex(imageIndex);
  items_.push_back(item);
  return item;
}

void ImageComboBoxProperties::ClearItems() {
  // A copy is walked for the same reason as in ClearButtons.
  auto list = items_;
  for (ImageComboBoxItem* i : list) i->Free();
  items_.clear();
}

// Exact text is tried over the whole list before numbers are compared. With items "1.0" and "1",
// the text "1" finds index 1; with "1.0" alone, it finds index 0 in the second pass. Null finds
// nothing, and among equal items the first wins.
int ImageComboBoxProperties::IndexOfValue(const Variant& value) const {
  if (value.IsEmptyOrNull()) return -1;
  WideString text = detail::ValueText(value);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Value() == text) return static_cast<int>(i);
  // Numbers may be written differently ("1" and "1.0").
  double d = 0;
  // For a numeric value the short circuit skips the parse and d stays 0, so the next line must
  // take the number from the value itself.
  if (value.IsNumeric() || TryStrToFloat(text, d)) {
    double v = value.IsNumeric() ? value.ToDouble() : d;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      double w = 0;
      if (!items_[i]->Value().empty() && TryStrToFloat(items_[i]->Value(), w) && w == v) return static_cast<int>(i);
    }
  }
  return -1;
}

WideString ImageComboBoxProperties::DisplayText(const Variant& value, const WideString& fieldText) const {
  int i = IndexOfValue(value);
  // A value with no item shows as empty text, not as the field's raw text.
  return i < 0 ? WideString() : items_[static_cast<std::size_t>(i)]->Description();
}

// The old items are freed and replaced by copies owned by this object, so pointers to items taken
// before the call no longer hold.
void ImageComboBoxProperties::Assign(const EditProperties& source) {
  EditProperties::Assign(source);
  auto* s = dynamic_cast<const ImageComboBoxProperties*>(&source);
  if (!s) return;
  ClearItems();
  for (ImageComboBoxItem* i : s->items_) AddItem(i->Description(), i->Value(), i->ImageIndex());
}

plat::Component* ImageComboBoxProperties::AddCollectionItem(WideView collection) {
  if (!SameText(collection, u"Items")) return nullptr;
  auto* item = plat::Create<ImageComboBoxItem>(this);
  items_.push_back(item);
  return item;
}

bool ImageComboBoxProperties::ClearCollection(WideView collection) {
  if (!SameText(collection, u"Items")) return false;
  ClearItems();
  return true;
}

// Keeps items_ in step when an item is freed directly and not through ClearItems.
void ImageComboBoxProperties::Notification(plat::Component* c, plat::Operation op) {
  EditProperties::Notification(c, op);
  if (op == plat::opRemove)
    plat::EraseFrom(items_, static_cast<const ImageComboBoxItem*>(dynamic_cast<ImageComboBoxItem*>(c)));
}

// ---- The other kinds ------------------------------------------------------------------------

const plat::ClassInfo& DateEditProperties::StaticClass() {
  // This kind and the two below add no properties of their own; their separate class names are
  // what CreateEditProperties tells them apart by.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DateEditProperties>(u"TcxDateEditProperties", EditProperties::StaticClass()).Register();
  return info;
}

const plat::ClassInfo& MemoProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<MemoProperties>(u"TcxMemoProperties", EditProperties::StaticClass()).Register();
  return info;
}

const plat::ClassInfo& LabelProperties::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<LabelProperties>(u"TcxLabelProperties", EditProperties::StaticClass()).Register();
  return info;
}

// May be called repeatedly, since each class registers only on its first call. The abstract base
// needs no line, as it is registered through its descendants.
void RegisterEditPropertiesClasses() {
  TextEditProperties::StaticClass();
  MaskEditProperties::StaticClass();
  ButtonEditProperties::StaticClass();
  CheckBoxProperties::StaticClass();
  ImageComboBoxProperties::StaticClass();
  DateEditProperties::StaticClass();
  MemoProperties::StaticClass();
  LabelProperties::StaticClass();
}

// The new object belongs to owner. An unknown name, a class that is no editor kind (a button item,
// say) and the abstract base all raise PropertyError, so the result needs no check for an
// unsuitable class.
EditProperties* CreateEditProperties(WideView className, plat::Component* owner) {
  // Make sure the kinds are known before looking one up by name.
  RegisterEditPropertiesClasses();
  const plat::ClassInfo* info = plat::GetClass(className);
  if (!info || !info->InheritsFrom(EditProperties::StaticClass()) || info->IsAbstract())
    throw plat::PropertyError(u"Class " + WideString(className) + u" is no editor kind");
  // The InheritsFrom test above is what makes this unchecked cast valid.
  return static_cast<EditProperties*>(info->Create(owner));
}

}  // namespace plat::dbui
