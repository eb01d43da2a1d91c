// Radio group, combo box and list box.
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace plat::ui {

namespace {

WideString ItemsText(const StringList& l) { return l.Text(); }

// Turns the single text of an Items property back into a list; ItemsText is the opposite
// direction.
StringList ItemsFrom(const WideString& text) {
  StringList l;
  l.SetText(text);
  return l;
}

// The common ancestor of the combo box and list box entries, held once so that both hang under the
// same class.
const ClassInfo& CustomListControl() {
  static const ClassInfo& info = AbstractClass(u"TCustomListControl", &WinControl::StaticClass());
  return info;
}

}  // namespace

// ---- RadioGroup ------------------------------------------------------------------------

const ClassInfo& RadioGroup::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<RadioGroup>(
          u"TRadioGroup", AbstractClass(u"TCustomRadioGroup",
                                        &AbstractClass(u"TCustomGroupBox",
                                                       &AbstractClass(u"TCustomControl", &WinControl::StaticClass()))))
          .Text(u"Caption", &RadioGroup::Caption, &RadioGroup::SetCaption)
          .Text(
              u"Items", [](const RadioGroup& r) { return ItemsText(r.Items()); },
              [](RadioGroup& r, const WideString& v) { r.SetItems(ItemsFrom(v)); })
          .Integer(u"ItemIndex", &RadioGroup::ItemIndex, &RadioGroup::SetItemIndex)
          .Integer(u"Columns", &RadioGroup::Columns, &RadioGroup::SetColumns)
          .Register();
  return info;
}

RadioGroup::RadioGroup(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 185, 105);
}

// The stored index is checked on reading, because it may have been stored unchecked while loading.
// An index of 4 reads as -1 with 3 items, and as 4 once there are 5.
int RadioGroup::ItemIndex() const {
  return index_ >= 0 && static_cast<std::size_t>(index_) < items_.Count() ? index_ : -1;
}

void RadioGroup::SetItemIndex(int index) {
  // While loading, the index is kept unchecked, as the items may not be there yet, and no Click is
  // raised.
  if (Loading()) {
    index_ = index;
    return;
  }
  int count = static_cast<int>(items_.Count());
  // Out-of-range values are clamped, unlike in the combo and list box, where they clear the
  // choice. With 3 items, 9 becomes 2 and -5 becomes -1; with no items the result is -1.
  if (index < -1) index = -1;
  if (index >= count) index = count - 1;
  // Compared with the checked index, so that setting the choice already in effect raises no Click.
  if (index == ItemIndex()) return;
  index_ = index;
  // Program changes raise Click as well, but clearing the choice does not.
  if (index >= 0) Click();
}

// An index outside the items is refused here, before SetItemIndex could clamp it to another
// button. Click comes from SetItemIndex, so picking the current button again returns true without
// a Click.
bool RadioGroup::UserSelect(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.Count()) return false;
  if (!UserFocus()) return false;
  RunGuarded([&] { SetItemIndex(index); });
  return true;
}

// ---- ComboBox --------------------------------------------------------------------------

const ClassInfo& ComboBox::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<ComboBox>(u"TComboBox",
                             AbstractClass(u"TCustomComboBox", &AbstractClass(u"TCustomCombo", &CustomListControl())))
          .Text(u"Text", &ComboBox::Text, &ComboBox::SetText)
          .Text(
              u"Items", [](const ComboBox& c) { return ItemsText(c.Items()); },
              [](ComboBox& c, const WideString& v) { c.SetItems(ItemsFrom(v)); })
          .Integer(u"ItemIndex", &ComboBox::ItemIndex, &ComboBox::SetItemIndex)
          .Enumeration(u"Style",
                       {u"csDropDown", u"csSimple", u"csDropDownList", u"csOwnerDrawFixed", u"csOwnerDrawVariable"},
                       &ComboBox::Style, &ComboBox::SetStyle)
          .Integer(u"DropDownCount", &ComboBox::DropDownCount, &ComboBox::SetDropDownCount)
          .Integer(u"MaxLength", &ComboBox::MaxLength, &ComboBox::SetMaxLength)
          .Method(u"OnChange", &ComboBox::OnChange)
          .Method(u"OnSelect", &ComboBox::OnSelect)
          .Register();
  return info;
}

ComboBox::ComboBox(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetDefaultColor(clWindow);
  SetBounds(0, 0, 145, 21);
}

int ComboBox::ItemIndex() const {
  return index_ >= 0 && static_cast<std::size_t>(index_) < items_.Count() ? index_ : -1;
}

void ComboBox::SetItemIndex(int index) {
  if (Loading()) {
    // The text follows only if the item already exists; otherwise just the index is kept, and
    // ItemIndex checks it when read.
    index_ = index;
    if (index >= 0 && static_cast<std::size_t>(index) < items_.Count())
      Control::SetText(items_[static_cast<std::size_t>(index)]);
    return;
  }
  // An index outside the list means no choice, which also empties the text.
  if (index < -1 || index >= static_cast<int>(items_.Count())) index = -1;
  index_ = index;
  selectAll_ = false;
  // Calls the base SetText on purpose: the combo box's own SetText leads back here for a
  // csDropDownList and would recurse without end. No event is raised; UserSelect does that.
  Control::SetText(index >= 0 ? items_[static_cast<std::size_t>(index)] : WideString());
}

void ComboBox::SetText(WideView v) {
  if (Loading()) {
    Control::SetText(v);
    return;
  }
  // A pure drop-down list can only show one of its items, so the text is turned into an index. If
  // that index is outside the list, SetItemIndex clears both choice and text.
  if (style_ == csDropDownList) {
    SetItemIndex(items_.IndexOf(v));
    return;
  }
  selectAll_ = false;
  Control::SetText(v);
  // Setting a text by program links it to a matching item, whereas typing in CharDefault drops the
  // link.
  index_ = items_.IndexOf(v);
}

bool ComboBox::UserSelect(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.Count()) return false;
  if (!UserFocus()) return false;
  RunGuarded([&] {
    // The index and text are updated first, so that the handlers see the new choice. Click comes
    // next, then OnSelect, with OnChange as the fallback only when OnSelect is unassigned.
    SetItemIndex(index);
    Click();
    if (OnSelect.Assigned())
      OnSelect(this);
    else
      OnChange(this);
  });
  return true;
}

bool ComboBox::UserType(WideView text) {
  if (style_ == csDropDownList) return false;
  if (!UserFocus()) return false;
  Form* f = ParentForm();
  // Marks the old text as selected, so that the first key replaces it whole. Typing "ab" over
  // "xyz" gives "a", then "ab"; an empty text sends one backspace, which clears everything.
  selectAll_ = true;
  if (text.empty())
    f->SendKey(VK_BACK);
  else
    f->TypeText(text);
  return true;
}

void ComboBox::CharDefault(WideChar ch) {
  if (style_ == csDropDownList) return;
  // With everything selected, editing starts from an empty text. This also lets a character
  // replace a text that is already at the maximum length.
  WideString t = selectAll_ ? WideString() : Text();
  if (ch == 8) {
    // A selected text is already gone from t, so backspace has nothing more to remove. Without a
    // selection it takes the last character, and on an empty text it stops before OnChange.
    if (!selectAll_) {
      if (t.empty()) return;
      t.pop_back();
    }
  } else {
    // Other control characters change nothing and leave the selection mark alone.
    if (ch < 32) return;
    // A maximum length of 0 means no limit. At a maximum of 3, a fourth character is ignored
    // without OnChange.
    if (maxLength_ > 0 && static_cast<int>(t.size()) >= maxLength_) return;
    t += ch;
  }
  selectAll_ = false;
  Control::SetText(t);
  // Typed text counts as no list choice, even when it equals an item.
  index_ = -1;
  OnChange(this);
}

// ---- ListBox ---------------------------------------------------------------------------

const ClassInfo& ListBox::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<ListBox>(
          u"TListBox",
          AbstractClass(u"TCustomListBox", &AbstractClass(u"TCustomMultiSelectListControl", &CustomListControl())))
          .Text(
              u"Items", [](const ListBox& l) { return ItemsText(l.Items()); },
              [](ListBox& l, const WideString& v) { l.SetItems(ItemsFrom(v)); })
          .Integer(u"ItemIndex", &ListBox::ItemIndex, &ListBox::SetItemIndex)
          .Boolean(u"MultiSelect", &ListBox::MultiSelect, &ListBox::SetMultiSelect)
          .Register();
  return info;
}

ListBox::ListBox(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetDefaultColor(clWindow);
  SetBounds(0, 0, 121, 97);
}

int ListBox::ItemIndex() const {
  return index_ >= 0 && static_cast<std::size_t>(index_) < items_.Count() ? index_ : -1;
}

void ListBox::SetItemIndex(int index) {
  if (Loading()) {
    index_ = index;
    return;
  }
  if (index < -1 || index >= static_cast<int>(items_.Count())) index = -1;
  index_ = index;
}

void ListBox::SetMultiSelect(bool v) {
  if (v == multiSelect_) return;
  multiSelect_ = v;
  // The flags start over in either direction; CheckIndex and SelCount fill them with false again
  // when needed.
  selected_.clear();
}

void ListBox::CheckIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.Count())
    throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  // The flags are brought to the item count only on use, so items added since the last call start
  // unselected. Callers may index selected_ once this returns.
  selected_.resize(items_.Count(), false);
}

bool ListBox::Selected(int index) const {
  CheckIndex(index);
  if (!multiSelect_) return index == ItemIndex();
  return selected_[static_cast<std::size_t>(index)];
}

void ListBox::SetSelected(int index, bool selected) {
  CheckIndex(index);
  if (!multiSelect_) {
    // Deselecting an item that is not the current one leaves the choice alone.
    if (selected)
      index_ = index;
    else if (index_ == index)
      index_ = -1;
    return;
  }
  selected_[static_cast<std::size_t>(index)] = selected;
}

int ListBox::SelCount() const {
  // A single-selection list has no selection count: its choice is ItemIndex.
  if (!multiSelect_) return -1;
  // Items may have changed since the flags were last used, so those beyond the list must not be
  // counted.
  selected_.resize(items_.Count(), false);
  int n = 0;
  for (bool b : selected_)
    if (b) ++n;
  return n;
}

void ListBox::ClearSelection() {
  if (!multiSelect_) {
    index_ = -1;
    return;
  }
  // Only the flags are cleared; the current index stays where it is.
  selected_.assign(items_.Count(), false);
}

void ListBox::SelectAll() {
  if (multiSelect_) selected_.assign(items_.Count(), true);
}

bool ListBox::UserSelect(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.Count()) return false;
  if (!UserFocus()) return false;
  RunGuarded([&] {
    if (multiSelect_) {
      // A click toggles the item and keeps the other flags. Clicking item 2 twice selects and
      // deselects it, while the current index stays 2.
      SetSelected(index, !Selected(index));
      index_ = index;
    } else {
      SetItemIndex(index);
    }
    // Raised even when the same item is clicked again, unlike in the radio group.
    Click();
  });
  return true;
}

}  // namespace plat::ui
