#pragma once
// Editor kinds: the "Properties" object of an editing control and of a grid
// column. It says how a value is shown and typed: a plain text, a masked
// text, a text with buttons, a check box with its checked and unchecked
// values, or a list of items each with a description, a value and an image.
//
// A properties object is a component owned by its control or column, so
// that its published properties are reached by name like any other; the
// control or column republishes them as "Properties.X" for window
// resources, and its collections ("Properties.Items", "Properties.Buttons")
// as collections of its own.
#include <vector>

#include "platform/core/Event.h"
#include "platform/object/Collections.h"
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat::dbui {

class EditProperties : public plat::Component, public plat::CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit EditProperties(plat::Component* owner) : Component(owner) {}

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }

  // The text shown for a value whose plain display text is fieldText (the
  // field's display text); the default shows that text.
  virtual WideString DisplayText(const Variant& value, const WideString& fieldText) const;
  // Copies the settings of another properties object of the same class.
  virtual void Assign(const EditProperties& source);

  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 private:
  bool readOnly_ = false;
};

class TextEditProperties : public EditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit TextEditProperties(plat::Component* owner) : EditProperties(owner) {}

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { maxLength_ = v < 0 ? 0 : v; }
  void Assign(const EditProperties& source) override;

 private:
  int maxLength_ = 0;
};

class MaskEditProperties : public TextEditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit MaskEditProperties(plat::Component* owner) : TextEditProperties(owner) {}

  const WideString& EditMask() const { return editMask_; }
  void SetEditMask(WideView v) { editMask_ = WideString(v); }
  void Assign(const EditProperties& source) override;

 private:
  WideString editMask_;
};

class EditButton : public plat::CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  explicit EditButton(plat::Component* owner) : CollectionItem(owner) {}

  int Index() const override;
  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  // The text shown over the button, naming what it picks.
  const WideString& Hint() const { return hint_; }
  void SetHint(WideView v) { hint_ = WideString(v); }

 private:
  WideString caption_;
  WideString hint_;
  bool visible_ = true;
  bool default_ = false;
};

using ButtonClickEvent = Event<void(plat::Component* Sender, int AButtonIndex)>;

class ButtonEditProperties : public MaskEditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit ButtonEditProperties(plat::Component* owner);

  // One button to begin with, as a new button edit has.
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  EditButton* Buttons(int index) const;  // BoundsError outside the buttons
  const std::vector<EditButton*>& ButtonList() const { return buttons_; }
  EditButton* AddButton();
  void ClearButtons();
  void Assign(const EditProperties& source) override;

  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

  // Fired by the control or column the button belongs to, with itself as
  // Sender.
  ButtonClickEvent OnButtonClick;

 protected:
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  friend class EditButton;
  std::vector<EditButton*> buttons_;
};

// Values are kept as the texts a layout writes; a field value matches when
// its text equals the value text (Booleans also match True/False).
class CheckBoxProperties : public EditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit CheckBoxProperties(plat::Component* owner) : EditProperties(owner) {}

  const WideString& ValueChecked() const { return valueChecked_; }
  void SetValueChecked(WideView v) { valueChecked_ = WideString(v); }
  const WideString& ValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(WideView v) { valueUnchecked_ = WideString(v); }
  // The value is the checked (unchecked) value.
  bool IsChecked(const Variant& value) const;
  bool IsUnchecked(const Variant& value) const;
  // "[x]", "[ ]", or "[?]" for any other value.
  WideString DisplayText(const Variant& value, const WideString& fieldText) const override;
  void Assign(const EditProperties& source) override;

 private:
  WideString valueChecked_ = u"True";
  WideString valueUnchecked_ = u"False";
};

class ImageComboBoxItem : public plat::CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  explicit ImageComboBoxItem(plat::Component* owner) : CollectionItem(owner) {}

  int Index() const override;
  const WideString& Description() const { return description_; }
  void SetDescription(WideView v) { description_ = WideString(v); }
  const WideString& Value() const { return value_; }
  void SetValue(WideView v) { value_ = WideString(v); }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v) { imageIndex_ = v; }

 private:
  WideString description_;
  WideString value_;
  int imageIndex_ = -1;
};

class ImageComboBoxProperties : public EditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit ImageComboBoxProperties(plat::Component* owner) : EditProperties(owner) {}

  int ItemCount() const { return static_cast<int>(items_.size()); }
  ImageComboBoxItem* Items(int index) const;  // BoundsError outside the items
  const std::vector<ImageComboBoxItem*>& ItemList() const { return items_; }
  ImageComboBoxItem* AddItem(WideView description, WideView value, int imageIndex = -1);
  void ClearItems();
  // The first item whose value text equals the value's text; -1 when none.
  int IndexOfValue(const Variant& value) const;
  // The item's description; empty for a value no item has.
  WideString DisplayText(const Variant& value, const WideString& fieldText) const override;
  void Assign(const EditProperties& source) override;

  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 protected:
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  friend class ImageComboBoxItem;
  std::vector<ImageComboBoxItem*> items_;
};

class DateEditProperties : public EditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit DateEditProperties(plat::Component* owner) : EditProperties(owner) {}
};

class MemoProperties : public EditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit MemoProperties(plat::Component* owner) : EditProperties(owner) {}
};

class LabelProperties : public EditProperties {
 public:
  PLAT_DECLARE_CLASS()
  explicit LabelProperties(plat::Component* owner) : EditProperties(owner) {}
};

// Makes a properties object of a registered class name
// ("TcxCheckBoxProperties") owned by owner; raises PropertyError for a name
// that is no editor kind.
EditProperties* CreateEditProperties(WideView className, plat::Component* owner);
// Registers every editor kind under its class name.
void RegisterEditPropertiesClasses();

}  // namespace plat::dbui
