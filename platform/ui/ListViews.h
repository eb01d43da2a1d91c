#pragma once
// Two list controls: a list box with a check box per entry whose entries can be dragged
// within the list, and a report-style list view of rows with sub-items.
// They register under the class names the window resources use.
#include <vector>

#include "platform/ui/StdCtrls.h"

namespace plat::ui {

// A list box with a check box per entry. Entries are added, removed and moved
// through the operations below, so that each keeps its check.
class CheckListBox : public ListBox {
 public:
  PLAT_DECLARE_CLASS()
  explicit CheckListBox(Component* owner) : ListBox(owner) {}

  int Count() const { return static_cast<int>(Items().Count()); }
  void AddItem(WideView text, bool checked = false);
  void DeleteItem(int index);
  void ClearItems();
  // Moves an entry to another place; the current entry follows it.
  void MoveItem(int from, int to);
  // Raise BoundsError outside the entries.
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);

  // A person ticking an entry's box: OnClickCheck.
  bool UserCheckItem(int index, bool checked);
  // A person dragging the entry at from and dropping it on the entry at to
  // (past the end: -1 or Count()); source is the control the drag began in.
  // False when OnDragOver refuses it or the entry is out of reach.
  bool UserDragDrop(Control* source, int from, int to);
  // A person double-clicking an entry: it becomes current, then OnDblClick.
  bool UserDblClickItem(int index);

  plat::NotifyEvent OnClickCheck;
  // Whether a drag from source may be dropped here.
  plat::Event<void(Component* Sender, Component* Source, bool& Accept)> OnDragOver;
  // The drop of the dragged entry on the entry at the given index.
  plat::Event<void(Component* Sender, Component* Source, int From, int To)> OnDragDrop;

 private:
  void Sync() const;
  mutable std::vector<bool> checked_;
};

enum ViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

struct ListColumn {
  WideString Caption;
  int Width = 50;
};

struct ListItem {
  WideString Caption;
  std::vector<WideString> SubItems;
  // The picture of the view's image list shown beside it; -1 for none.
  int ImageIndex = -1;
  // The picture of the view's state images (a tick, say) before it; -1 for
  // none.
  int StateIndex = -1;
};

// Rows with a caption and sub-items under report columns; one focused row,
// which is also the selected one.
class ListView : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit ListView(Component* owner);

  std::vector<ListColumn>& Columns() { return columns_; }
  const std::vector<ListColumn>& Columns() const { return columns_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises BoundsError outside the rows.
  const ListItem& Items(int index) const;
  ListItem& Items(int index);
  ListItem& AddItem(WideView caption);
  void DeleteItem(int index);
  void Clear();
  // The focused row; -1 when none.
  int ItemFocused() const { return focused_; }
  void SetItemFocused(int index);

  ViewStyle GetViewStyle() const { return viewStyle_; }
  void SetViewStyle(ViewStyle v);
  // Times the view style changed.
  int ViewStyleChanges() const { return viewStyleChanges_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v) { rowSelect_ = v; }

  // A person clicking a row: the list takes the focus, the row is focused.
  bool UserSelect(int index) override;
  // A person double-clicking a row: as a click, then OnDblClick.
  bool UserDblClickItem(int index);
  bool UserDblClick(int index) override { return UserDblClickItem(index); }
  // The column captions, then a line a row ("> " before the focused one),
  // the cells of the columns a person sees (a column of width 0 is hidden).
  WideString PictureDetail() override;

 private:
  void CheckIndex(int index) const;
  std::vector<ListColumn> columns_;
  std::vector<ListItem> items_;
  int focused_ = -1;
  int viewStyleChanges_ = 0;
  ViewStyle viewStyle_ = vsIcon;
  bool readOnly_ = false;
  bool rowSelect_ = false;
};

}  // namespace plat::ui
