/*
 * Implements a list box with a check mark per item and a list view with columns, including the
 * actions of a person using them. The check list box keeps its marks in a vector beside the
 * inherited items and has to move both together. The list view holds its own items and adjusts the
 * focused index when one is deleted. Program methods raise BoundsError on a bad index, while the
 * User methods return false and run the final event under RunGuarded.
 */
#include "platform/ui/ListViews.h"

#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/object/ClassBuilder.h"

namespace plat::ui {

// ---- Check list box ------------------------------------------------------------

const ClassInfo& CheckListBox::StaticClass() {
  static const ClassInfo& info = ClassBuilder<CheckListBox>(u"TCheckListBox", ListBox::StaticClass())
                                     .Method(u"OnClickCheck", &CheckListBox::OnClickCheck)
                                     .Register();
  return info;
}

// Items can also be added through the inherited list, which knows nothing of the marks. This evens
// out the lengths, with new items unchecked, and must run before checked_ is indexed or extended.
void CheckListBox::Sync() const { checked_.resize(Items().Count(), false); }

void CheckListBox::AddItem(WideView text, bool checked) {
  // Must come before the Add, or the mark could land on another item. With 3 items and 1 mark, the
  // marks grow to 3 and the new one then gets index 3.
  Sync();
  Items().Add(WideString(text));
  checked_.push_back(checked);
}

void CheckListBox::DeleteItem(int index) {
  // Called for its range check and its Sync, not for the result: the erase below needs a mark for
  // each item.
  Checked(index);
  // Read before the deletion, because ItemIndex checks against the item count: with the last item
  // current, it would read -1 afterwards.
  const int current = ItemIndex();
  Items().Delete(static_cast<std::size_t>(index));
  checked_.erase(checked_.begin() + index);
  // The choice stays on the same item: with item 4 current, deleting item 1 makes it 3, and
  // deleting item 4 itself leaves none.
  if (current == index)
    SetItemIndex(-1);
  else if (current > index)
    SetItemIndex(current - 1);
}

void CheckListBox::ClearItems() {
  Items().Clear();
  checked_.clear();
  SetItemIndex(-1);
}

// The target is the position after the move. Moving 0 to 2 in A B C D first leaves B C D, then
// gives B C A D.
void CheckListBox::MoveItem(int from, int to) {
  Checked(from);
  Checked(to);
  if (from == to) return;
  const bool wasCurrent = ItemIndex() == from;
  // Text and mark are copied first, since the deletions remove them from both lists.
  const WideString text = Items()[static_cast<std::size_t>(from)];
  const bool check = checked_[static_cast<std::size_t>(from)];
  Items().Delete(static_cast<std::size_t>(from));
  checked_.erase(checked_.begin() + from);
  Items().Insert(static_cast<std::size_t>(to), text);
  checked_.insert(checked_.begin() + to, check);
  if (wasCurrent) SetItemIndex(to);
}

bool CheckListBox::Checked(int index) const {
  if (index < 0 || index >= Count())
    throw plat::BoundsError(u"List index out of bounds (" + plat::IntToStr(index) + u")");
  Sync();
  return checked_[static_cast<std::size_t>(index)];
}

void CheckListBox::SetChecked(int index, bool checked) {
  Checked(index);
  checked_[static_cast<std::size_t>(index)] = checked;
}

bool CheckListBox::UserCheckItem(int index, bool checked) {
  if (index < 0 || index >= Count() || !Reachable()) return false;
  // SetChecked raises no event, so OnClickCheck belongs to a person's action alone. It is raised
  // even if the item already had that state.
  SetChecked(index, checked);
  plat::RunGuarded([&] { OnClickCheck(this); });
  return true;
}

bool CheckListBox::UserDragDrop(Control* source, int from, int to) {
  if (!Reachable() || !source) return false;
  // Stays false unless an OnDragOver handler accepts, so a list without one refuses the drop.
  bool accept = false;
  OnDragOver(this, source, accept);
  if (!accept) return false;
  // The start index is checked only for a drag within this list; from another control it does not
  // refer to these items.
  if (source == this && (from < 0 || from >= Count())) return false;
  // Nothing is moved here; changing the items is up to the OnDragDrop handler.
  plat::RunGuarded([&] { OnDragDrop(this, source, from, to); });
  return true;
}

bool CheckListBox::UserDblClickItem(int index) {
  if (index < 0 || index >= Count()) return false;
  if (!UserFocus()) return false;
  // Makes the item current before the handler runs, without raising Click.
  SetItemIndex(index);
  plat::RunGuarded([&] { OnDblClick(this); });
  return true;
}

// ---- List view ------------------------------------------------------------------

const ClassInfo& ListView::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<ListView>(u"TListView", AbstractClass(u"TCustomListView", &WinControl::StaticClass()))
          .Enumeration(u"ViewStyle", {u"vsIcon", u"vsSmallIcon", u"vsList", u"vsReport"}, &ListView::GetViewStyle,
                       &ListView::SetViewStyle)
          .Boolean(u"ReadOnly", &ListView::ReadOnly, &ListView::SetReadOnly)
          .Boolean(u"RowSelect", &ListView::RowSelect, &ListView::SetRowSelect)
          .Text(
              u"ColumnCaptions",
              [](const ListView& l) {
                WideString t;
                for (const ListColumn& c : l.Columns()) t += (t.empty() ? u"" : u",") + c.Caption;
                return t;
              },
              [](ListView& l, const WideString& v) {
                // "caption:width,caption:width ..."
                l.Columns().clear();
                // Takes one column per pass: "Name:120,Size" gives Name with width 120, then Size.
                // An empty text leaves no columns, and a trailing comma adds none.
                WideString rest = v;
                while (!rest.empty()) {
                  const std::size_t comma = rest.find(u',');
                  const WideString part = rest.substr(0, comma);
                  rest = comma == WideString::npos ? WideString() : rest.substr(comma + 1);
                  const std::size_t colon = part.find(u':');
                  ListColumn c;
                  c.Caption = part.substr(0, colon);
                  // Without a colon the column keeps the default width of ListColumn; a width that
                  // is not a number becomes 50.
                  if (colon != WideString::npos) c.Width = plat::StrToIntDef(part.substr(colon + 1), 50);
                  l.Columns().push_back(c);
                }
              })
          .Register();
  return info;
}

ListView::ListView(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetDefaultColor(clWindow);
  SetBounds(0, 0, 250, 150);
}

void ListView::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw plat::BoundsError(u"List index out of bounds (" + plat::IntToStr(index) + u")");
}

const ListItem& ListView::Items(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

ListItem& ListView::Items(int index) {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

// The reference points into items_, so fill in the item before deleting others: a deletion shifts
// the later ones down.
ListItem& ListView::AddItem(WideView caption) {
  items_.push_back(ListItem{WideString(caption), {}, -1, -1});
  return items_.back();
}

void ListView::DeleteItem(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  // Keeps the focus on the same item: with item 3 focused, deleting item 1 makes it 2. Deleting
  // the focused item leaves no focus.
  if (focused_ == index)
    focused_ = -1;
  else if (focused_ > index)
    --focused_;
}

void ListView::Clear() {
  items_.clear();
  focused_ = -1;
}

// An index outside the items removes the focus instead of raising.
void ListView::SetItemFocused(int index) { focused_ = index >= 0 && index < Count() ? index : -1; }

void ListView::SetViewStyle(ViewStyle v) {
  if (v == viewStyle_) return;
  viewStyle_ = v;
  // Counts real changes only; setting the current style again returns above.
  ++viewStyleChanges_;
}

bool ListView::UserSelect(int index) {
  if (index < 0 || index >= Count()) return false;
  if (!UserFocus()) return false;
  // Set before Click, so that the handler finds the new item focused.
  focused_ = index;
  plat::RunGuarded([&] { Click(); });
  return true;
}

WideString ListView::PictureDetail() {
  WideString out;
  // Writes one line for the header or an item, so both skip the same columns and stay aligned.
  auto line = [this, &out](WideView lead, const std::function<WideString(std::size_t)>& cell) {
    out += lead;
    bool first = true;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      // A width of 0 hides the column. The separator depends on what has been written, not on the
      // column number, so a hidden first column leaves no stray " | ".
      if (columns_[c].Width == 0) continue;
      out += first ? u" " : u" | ";
      out += cell(c);
      first = false;
    }
    out += u"\n";
  };
  line(u" ", [this](std::size_t c) { return columns_[c].Caption; });
  for (int r = 0; r < Count(); ++r) {
    const ListItem& item = items_[static_cast<std::size_t>(r)];
    line(r == focused_ ? u">" : u" ", [&item](std::size_t c) {
      if (c == 0) return item.Caption;
      // Column 0 is the caption, so column 1 reads SubItems[0]. An item with fewer texts than
      // columns shows blanks.
      return c - 1 < item.SubItems.size() ? item.SubItems[c - 1] : WideString();
    });
  }
  return out;
}

bool ListView::UserDblClickItem(int index) {
  // A double click includes the single one: the item is focused and Click raised before
  // OnDblClick.
  if (!UserSelect(index)) return false;
  plat::RunGuarded([&] { OnDblClick(this); });
  return true;
}

}  // namespace plat::ui
