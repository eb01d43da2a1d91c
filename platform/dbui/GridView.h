#pragma once
// Grid views: the table and banded table views a grid shows, their columns,
// bands and data controllers.
//
// Rows. A DB view (DBTableView, DBBandedTableView) shows the rows of the
// dataset of its data controller's DataSource: the dataset's visible rows
// (its own filter applies), those passing the view's filter criteria
// (GridFilter.h), in the dataset's order or sorted by the columns with a
// sort order. The focused row is the dataset's current row, both ways:
// moving the dataset moves the focus, focusing a row moves the dataset.
// A plain view keeps its own values (DataController::SetValue).
//
// Columns are components owned by the form, like any other; a column
// belongs to one view (in a window resource, nest it in the view). DB
// columns bind to a field through DataBinding.FieldName; banded columns
// have a Position in a band (BandIndex, ColIndex, RowIndex). A resource may
// list a DB view's plain columns by field name (<Columns>, Resources.h):
// each is the column a full declaration would make, named view name + field
// name, in band 0 of a banded view unless the list names another, and takes
// its field's display label as its caption when the field is first found,
// unless it was given one before (by the resource, code or a stored
// layout). The field is looked up in the view's dataset, open or not, when
// the view gets its source and when its dataset opens or changes its fields.
//
// ---- The stored layout -----------------------------------------------------
// StoreToStream writes the layout of a view at the stream's position, as
// UTF-8 text in lines ending in LF; the fields of a line are separated by
// TAB, and a backslash in a field escapes itself, TAB (\t), CR (\r) and LF
// (\n):
//
//   GridViewLayout 1                        version line (a TAB between)
//   View    <view name>  <owner name>
//   Property <Name=Value> <Name=Value> ...  the view's stored properties
//   Band    <band ID>    <Name=Value> ...   one per band, in band order
//   Column  <name>       <Name=Value> ...   one per column, in column order
//   Filter  <Active=True|False>             with gsoUseFilter only, then
//   Criteria <depth> List <AND|OR>          the criteria, depth first:
//   Criteria <depth> Item <column> <operator> <value> <display value>
//   End
//
// The view name is the one given, else the view's component name. Values
// are written as the stored-property names read them ("Width=120",
// "Visible=False", "BandIndex=1"); a criterion value is its type letter and
// text: "S:abc", "I:12", "F:1.5", "B:True", "D:<days>", "N:" (Null), or
// "A:" + the elements' forms joined by ";" for an array.
//
// The stored properties of an object are its default list, given to its
// OnGetStoredProperties hook (Sender, list) when one is set: the hook may
// replace the list, and only the names in it are written (an emptied list
// stores none). Defaults: a view "FilterRow.Visible",
// "OptionsSelection.MultiSelect"; a column "Index", "Visible", "Width",
// "SortIndex", "SortOrder", and on banded views "BandIndex", "ColIndex",
// "RowIndex"; a band "Index", "Visible", "Width", "Caption".
//
// RestoreFromStream reads one layout from the stream's position and leaves
// the position after its End line, so several views may share a stream. It
// matches columns by name and bands by ID, applies the properties it knows
// and ignores unknown names and properties; with childrenCreating a column
// of an unknown name is made (of the view's column class, owned by the
// view's owner), with childrenDeleting a column the layout lacks is freed.
// A layout of another view name (when a name is given or the view has one)
// is read over and not applied (the answer is false). A stream that holds
// no layout at its position raises GridStoreError.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/StringList.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridFilter.h"
#include "platform/object/Collections.h"
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat {
class MemoryStream;
}
namespace plat::ui {
class CustomEdit;
struct Font;
class Style;
}  // namespace plat::ui
namespace plat::data {
class DataSet;
class DataSource;
class Field;
}  // namespace plat::data

namespace plat::dbui {

class Grid;
class GridView;
class TableView;
class BandedTableView;
class GridColumn;
class GridBand;
class ViewDataLink;

class GridStoreError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EcxGridStoreError"; }
};

enum GridStoreOption { gsoUseFilter, gsoUseSummary };
using GridStoreOptions = plat::EnumSet<GridStoreOption>;
inline constexpr GridStoreOptions kDefaultStoreOptions{gsoUseFilter, gsoUseSummary};

enum GridSortOrder { soNone, soAscending, soDescending };

using GetStoredPropertiesEvent = Event<void(plat::Component* Sender, StringList& AProperties)>;

// How a column's header is drawn, as a window's OnCustomDrawColumnHeader
// decides it: filled with Fill and framed with Frame when Done, the caption
// over them; the grid's own look when not.
struct HeaderPaint {
  ui::Color Fill = 0x1FFFFFFF;   // clNone
  ui::Color Frame = 0x1FFFFFFF;  // clNone
  bool Done = false;
};
using CustomDrawColumnHeaderEvent = Event<void(plat::Component* Sender, GridColumn* AColumn, HeaderPaint& APaint)>;
// A character typed into a cell's editor, before the editor takes it: Key
// may be changed, or made 0 to drop it; the editor's caret may be moved.
using EditKeyPressEvent = Event<void(plat::Component* Sender, GridColumn* AItem, ui::CustomEdit* AEdit, WideChar& Key)>;

// ---- Data controllers ----------------------------------------------------------

// The values of a plain view, its filter and the record count.
class DataController : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit DataController(TableView& view);

  TableView* View() const;
  FilterCriteria& Filter() const { return *filter_; }

  // Records of a plain view (a DB view answers its dataset's).
  virtual int RecordCount() const;
  void SetRecordCount(int count);
  // The value of a record in a column (by column index); BoundsError for a
  // record outside the records, Unassigned for a column without a value.
  Variant Value(int record, int column) const;
  void SetValue(int record, int column, const Variant& value);

 protected:
  ~DataController() override;

 private:
  std::unique_ptr<FilterCriteria> filter_;
  std::vector<std::vector<Variant>> values_;
};

class DBDataController : public DataController {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBDataController(TableView& view);

  data::DataSource* DataSource() const;
  void SetDataSource(data::DataSource* source);
  // The dataset of the source when it is open; nullptr otherwise.
  data::DataSet* DataSet() const;
  const WideString& KeyFieldNames() const { return keyFieldNames_; }
  void SetKeyFieldNames(WideView v) { keyFieldNames_ = WideString(v); }
  int RecordCount() const override;

 protected:
  ~DBDataController() override;

 private:
  friend class TableView;
  std::unique_ptr<ViewDataLink> link_;
  WideString keyFieldNames_;
};

// ---- Column parts ------------------------------------------------------------------

// The field binding of a DB column.
class GridItemDataBinding : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridItemDataBinding(plat::Component* owner) : Component(owner) {}

  GridColumn* Column() const;
  const WideString& FieldName() const { return fieldName_; }
  void SetFieldName(WideView v);
  // The field of that name in the view's open dataset; nullptr when none.
  data::Field* Field() const;
  // The data source of the column's view.
  data::DataSource* DataSource() const;
  void SetDataSource(data::DataSource* source);

 private:
  WideString fieldName_;
};

// Where a banded column stands: its band (by the band's index), its row in
// the band, and its place in that row.
class BandedColumnPosition : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit BandedColumnPosition(plat::Component* owner) : Component(owner) {}

  GridColumn* Column() const;
  // -1 while the column is in no band.
  int BandIndex() const;
  // Moves the column to the band of that index (at the end of its row);
  // an index without a band leaves it in none.
  void SetBandIndex(int v);
  int RowIndex() const { return rowIndex_; }
  void SetRowIndex(int v);
  int ColIndex() const;
  // Moves the column within its band's row (clamped).
  void SetColIndex(int v);
  GridBand* Band() const { return band_; }

 private:
  friend class BandedTableView;
  friend class GridBand;
  GridBand* band_ = nullptr;
  int wanted_ = 0;  // the band index asked for while that band is missing
  int rowIndex_ = 0;
  int order_ = 0;  // place in the row, kept dense by the view
};

// ---- Columns -----------------------------------------------------------------------

class GridColumn : public plat::Component, public plat::NestedComponent, public plat::CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridColumn(plat::Component* owner);

  TableView* GridView() const { return view_; }
  // Joins a view (leaving the former one); nullptr leaves it.
  void SetGridView(TableView* view);

  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) {
    caption_ = WideString(v);
    captionFromField_ = false;
  }
  // The column takes its field's display label as its caption when the
  // field is first found, unless it is given one before.
  void SetCaptionFromField(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v < 0 ? 0 : v; }
  // Position in the view's columns; setting moves it there (clamped);
  // -1 without a view.
  int Index() const;
  void SetIndex(int v);
  bool Editing() const { return editing_; }
  void SetEditing(bool v) { editing_ = v; }
  bool Filtering() const { return filtering_; }
  void SetFiltering(bool v) { filtering_ = v; }
  // How a text typed into the filter row filters a text column: equal (or
  // LIKE with % or _), or contains. Number columns always filter equal.
  bool FilterRowContains() const { return filterRowContains_; }
  void SetFilterRowContains(bool v) { filterRowContains_ = v; }

  // The editor kind; a text editor to begin with, never nullptr.
  EditProperties* Properties() const { return properties_; }
  WideString PropertiesClassName() const;
  // Replaces the editor kind by a new object of that class (PropertyError
  // for a name that is no editor kind).
  void SetPropertiesClassName(WideView name);

  GridSortOrder SortOrder() const { return sortOrder_; }
  // Sorting by a column puts it last among the sorted columns; soNone takes
  // it out.
  void SetSortOrder(GridSortOrder v);
  // Place among the sorted columns; -1 when not sorted.
  int SortIndex() const;
  void SetSortIndex(int v);

  // nullptr for a column without a field binding (plain views).
  GridItemDataBinding* DataBinding() const { return dataBinding_; }
  // nullptr for a column of no banded kind.
  BandedColumnPosition* Position() const { return position_; }
  // The bound field; nullptr when unbound.
  data::Field* Field() const;

  // The text a cell of this column shows for a value whose plain display
  // text (a field's display text) is given.
  WideString CellText(const Variant& value, const WideString& plainText) const;

  // ---- Stored properties ----
  // The default list (see GridView.h's head) run through the hook.
  StringList StoredProperties();
  // The value of a stored property as text; false for a name the column
  // does not store.
  virtual bool GetStoredValue(WideView name, WideString& value) const;
  virtual bool SetStoredValue(WideView name, WideView value);

  bool SetParentComponent(plat::Component* parent) override;
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

  GetStoredPropertiesEvent OnGetStoredProperties;

 protected:
  ~GridColumn() override;
  void BeforeDestruction() override;
  virtual void DefaultStoredProperties(StringList& list) const;
  // Made by the kinds that have them.
  void MakeDataBinding();
  void MakePosition();

 private:
  friend class TableView;
  friend class GridItemDataBinding;
  // The field may be found now: a caption from the field is taken.
  void FieldMayHaveChanged();
  TableView* view_ = nullptr;
  WideString caption_;
  EditProperties* properties_ = nullptr;
  GridItemDataBinding* dataBinding_ = nullptr;
  BandedColumnPosition* position_ = nullptr;
  GridSortOrder sortOrder_ = soNone;
  int width_ = 64;
  bool visible_ = true;
  bool editing_ = true;
  bool filtering_ = true;
  bool filterRowContains_ = false;
  bool captionFromField_ = false;
};

class GridDBColumn : public GridColumn {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridDBColumn(plat::Component* owner);
};

class GridBandedColumn : public GridColumn {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridBandedColumn(plat::Component* owner);

 protected:
  void DefaultStoredProperties(StringList& list) const override;
};

class GridDBBandedColumn : public GridBandedColumn {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridDBBandedColumn(plat::Component* owner);
};

// ---- Bands ---------------------------------------------------------------------------

class GridBand : public plat::CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  explicit GridBand(plat::Component* owner);

  BandedTableView* GridView() const;
  // Position among the view's bands; setting moves the band (clamped).
  int Index() const override;
  void SetIndex(int v);
  // Stays with the band when bands move; layouts name bands by it.
  int ID() const { return id_; }
  const WideString& Caption() const { return caption_; }
  void SetCaption(WideView v) { caption_ = WideString(v); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v < 0 ? 0 : v; }
  // The band's columns, row by row, in their places.
  std::vector<GridColumn*> Columns() const;

  StringList StoredProperties();
  bool GetStoredValue(WideView name, WideString& value) const;
  bool SetStoredValue(WideView name, WideView value);

  GetStoredPropertiesEvent OnGetStoredProperties;

 protected:
  ~GridBand() override;

 private:
  friend class BandedTableView;
  WideString caption_;
  int id_ = 0;
  int width_ = 0;
  bool visible_ = true;
};

// ---- Views -----------------------------------------------------------------------------

class GridView : public plat::Component, public plat::NestedComponent {
 public:
  PLAT_DECLARE_CLASS()

  dbui::Grid* Grid() const { return grid_; }
  // Joins a grid (the grid's active view when it has none yet).
  bool SetParentComponent(plat::Component* parent) override;

 protected:
  explicit GridView(plat::Component* owner);
  ~GridView() override;
  void BeforeDestruction() override;

 private:
  friend class dbui::Grid;
  dbui::Grid* grid_ = nullptr;
};

class TableView : public GridView, public plat::CollectionOwner, public plat::FieldColumnOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit TableView(plat::Component* owner);

  dbui::DataController& DataController() const { return *controller_; }
  FilterCriteria& Filter() const { return controller_->Filter(); }
  // The DB data controller; nullptr for a plain view.
  DBDataController* DBController() const;
  // The open dataset of a DB view; nullptr otherwise.
  data::DataSet* DataSet() const;

  // ---- Columns ----
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  GridColumn* Columns(int index) const;  // BoundsError outside the columns
  const std::vector<GridColumn*>& ColumnList() const { return columns_; }
  // A column of the view's kind, owned by the view's owner, at the end.
  GridColumn* CreateColumn();
  // The column of that component name (any letter case); nullptr.
  GridColumn* FindColumn(WideView name) const;
  // The first column bound to that field name; nullptr.
  GridColumn* GetColumnByFieldName(WideView fieldName) const;
  // The visible columns as they are shown, left to right (banded views:
  // visible bands in order, each band's columns row by row).
  virtual std::vector<GridColumn*> VisibleColumns() const;
  // The class name of the view's columns ("TcxGridDBColumn").
  virtual const char16_t* ColumnClassName() const;

  // ---- Rows ----
  // The rows shown (filtered and sorted); 0 without data.
  int RowCount() const;
  // The record behind a row: a dataset's 0-based row position, or a plain
  // view's record; BoundsError outside the rows.
  int RowRecordIndex(int row) const;
  // The row showing the record; -1 when it is filtered out.
  int RecordRowIndex(int record) const;
  // The value and the shown text of a cell; BoundsError outside the rows.
  Variant RowValue(int row, const GridColumn* column) const;
  WideString RowDisplayText(int row, const GridColumn* column) const;

  // ---- Focus ----
  // The row of the dataset's current row (-1 when none or filtered out);
  // setting moves the dataset (an implicit post may raise; leaving the row
  // being inserted posts it when it was written to, else drops it).
  int FocusedRowIndex() const;
  void SetFocusedRowIndex(int row);
  int FocusedRecordIndex() const;
  GridColumn* FocusedColumn() const { return focusedColumn_; }
  // A column of this view, or nullptr.
  void SetFocusedColumn(GridColumn* column);
  // The focused cell's value and text; Unassigned/empty without one.
  Variant FocusedValue() const;
  WideString FocusedDisplayText() const;

  // ---- Filter row ----
  bool FilterRowVisible() const { return filterRowVisible_; }
  void SetFilterRowVisible(bool v);
  // The hint the empty filter row shows, and how long typing rests before
  // the filter follows (milliseconds; 0 applies at once).
  const WideString& FilterRowInfoText() const { return filterRowInfoText_; }
  void SetFilterRowInfoText(WideView v) { filterRowInfoText_ = WideString(v); }
  int FilterRowApplyInputDelay() const { return filterRowApplyInputDelay_; }
  void SetFilterRowApplyInputDelay(int v) { filterRowApplyInputDelay_ = v < 0 ? 0 : v; }
  // The filter row holds the focus (only while it is visible).
  bool IsFilterRowFocused() const { return filterRowFocused_; }
  void SetFilterRowFocused(bool v);
  // Typing into the filter row's cell of a column: an empty text removes
  // the column's filter-row criterion, a text with % or _ filters LIKE,
  // any other text filters equal (the value converted to the field's type
  // when it can be).
  void SetFilterRowText(GridColumn* column, WideView text);
  WideString FilterRowText(const GridColumn* column) const;

  // ---- The row being inserted ----
  // While a DB view's dataset inserts a row, the view shows that row too,
  // where the dataset will put it: last for an append (and in a sorted
  // view), else before the row that was focused when the insert began. It
  // is the focused row, no filter hides it, and it cannot be selected. Its
  // record index is the dataset's RecordCount (one past the stored rows).
  // -1 when the dataset inserts nothing.
  int NewRowIndex() const;

  // ---- Editing options ----
  // What a person's keys may do to the rows of a DB view (Grid.h):
  // OptionsData.Editing lets its cells be edited; OptionsData.Appending
  // appends a row with Down on the last row; OptionsData.Inserting inserts
  // one before the focused row with Insert; OptionsData.Deleting deletes the
  // focused row with Ctrl+Delete, asking first with
  // OptionsData.DeletingConfirmation. Only Editing and the confirmation are
  // on to begin with: a window turns the others on for the grids that take
  // new rows. None of them changes a dataset that is read-only or cannot
  // be modified.
  bool OptionsEditing() const { return optionsEditing_; }
  void SetOptionsEditing(bool v) { optionsEditing_ = v; }
  // Styles.Content, Styles.ContentOdd, Styles.Inactive and Styles.Selection:
  // the looks of every row, of the odd rows, of the focused row while the
  // grid has not the focus and of the focused row (styles of the form's
  // style repository); none for the grid's own look.
  enum RowStyleKind { rsContent, rsContentOdd, rsInactive, rsSelection };
  ui::Style* RowStyle(RowStyleKind kind) const { return rowStyles_[kind]; }
  void SetRowStyle(RowStyleKind kind, ui::Style* style);
  bool OptionsAppending() const { return optionsAppending_; }
  void SetOptionsAppending(bool v) { optionsAppending_ = v; }
  bool OptionsInserting() const { return optionsInserting_; }
  void SetOptionsInserting(bool v) { optionsInserting_ = v; }
  bool OptionsDeleting() const { return optionsDeleting_; }
  void SetOptionsDeleting(bool v) { optionsDeleting_ = v; }
  bool OptionsDeletingConfirmation() const { return optionsDeletingConfirmation_; }
  void SetOptionsDeletingConfirmation(bool v) { optionsDeletingConfirmation_ = v; }
  // OptionsBehavior.FocusCellOnTab: Tab and Shift+Tab move the focus to the
  // next or the former cell of the row (Tab on the last cell leaves the
  // grid); OptionsBehavior.GoToNextCellOnEnter: Enter, also in the cell's
  // editor, moves it to the next cell. Both are off to begin with.
  bool FocusCellOnTab() const { return focusCellOnTab_; }
  void SetFocusCellOnTab(bool v) { focusCellOnTab_ = v; }
  bool GoToNextCellOnEnter() const { return goToNextCellOnEnter_; }
  void SetGoToNextCellOnEnter(bool v) { goToNextCellOnEnter_ = v; }
  // The open dataset of a DB view when the view may change its rows: not
  // read-only and modifiable; nullptr otherwise.
  data::DataSet* ModifiableDataSet() const;

  // ---- Selection ----
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  // The focused row counts as selected when nothing else is (single
  // selection, or multi-select with no explicit selection).
  int SelectedRowCount() const;
  // Row indexes of the selected rows, ascending.
  std::vector<int> SelectedRows() const;
  bool IsRowSelected(int row) const;
  // Adds or removes a row; without MultiSelect the row is focused instead.
  void SelectRow(int row, bool selected = true);
  void SelectAll();
  void ClearSelection();

  // ---- Sorting ----
  // Sorted columns in sort order.
  std::vector<GridColumn*> SortedColumns() const;
  void ClearSorting();

  // ---- Layout ----
  void StoreToStream(MemoryStream& stream, GridStoreOptions options = kDefaultStoreOptions, WideView saveViewName = u"",
                     WideView ownerName = u"");
  bool RestoreFromStream(MemoryStream& stream, bool childrenCreating = false, bool childrenDeleting = false,
                         GridStoreOptions options = kDefaultStoreOptions, WideView restoreViewName = u"",
                         WideView ownerName = u"");
  StringList StoredProperties();
  virtual bool GetStoredValue(WideView name, WideString& value) const;
  virtual bool SetStoredValue(WideView name, WideView value);

  // A person clicking a visible column's header: OnColumnHeaderClick with
  // the column; false for a hidden column or one of another view.
  bool UserClickColumnHeader(GridColumn* column);
  // A person dragging a column of this view to another place, or its edge
  // to another width: the column moves or sizes as SetIndex and SetWidth
  // do, then OnColumnPosChanged or OnColumnSizeChanged; false for a column
  // of another view. Changes made in code report nothing.
  // Each visible column as wide as its longest text, caption included, in
  // the font given: a full-width character takes the font's height in
  // pixels, any other half of it.
  void ApplyBestFit(const ui::Font& font);
  bool UserMoveColumn(GridColumn* column, int index);
  // How the header of a column is drawn: asks OnCustomDrawColumnHeader;
  // false (colours untouched) when the grid draws it its own way.
  bool HeaderColours(GridColumn* column, ui::Color& fill, ui::Color& frame);
  bool UserSizeColumn(GridColumn* column, int width);

  // Data changed behind the view's back (a plain view's values): rows are
  // worked out again on next use.
  void Invalidate() const;

  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;
  // A listed column (see the head). Raises PropertyError for a view without
  // data binding and for a band of a view without bands, ComponentError for
  // a view without a name and for a name taken.
  Component* AddFieldColumn(WideView fieldName, int band) override;

  GetStoredPropertiesEvent OnGetStoredProperties;
  // The focused row or column changed (not while loading).
  Event<void(plat::Component* Sender)> OnFocusedRecordChanged;
  Event<void(plat::Component* Sender)> OnFocusedItemChanged;
  Event<void(plat::Component* Sender, GridColumn* Column)> OnColumnHeaderClick;
  Event<void(plat::Component* Sender, GridColumn* Column)> OnColumnPosChanged;
  Event<void(plat::Component* Sender, GridColumn* Column)> OnColumnSizeChanged;
  CustomDrawColumnHeaderEvent OnCustomDrawColumnHeader;
  EditKeyPressEvent OnEditKeyPress;

 protected:
  TableView(plat::Component* owner, bool db);
  ~TableView() override;
  void BeforeDestruction() override;
  void Notification(plat::Component* c, plat::Operation op) override;
  // A column joined or left; banded views place it.
  virtual void ColumnAdded(GridColumn* column);
  virtual void ColumnRemoved(GridColumn* column);
  // Bands of a banded view, to store and restore; none by default. A band
  // made for a layout takes the layout's ID when it is free, so that the
  // layout, stored again, names the same bands.
  virtual std::vector<GridBand*> StoredBands() const { return {}; }
  virtual GridBand* FindBandByID(int /*id*/) const { return nullptr; }
  virtual GridBand* AddStoredBand(int /*id*/) { return nullptr; }

 private:
  friend class GridItemDataBinding;
  friend class GridColumn;
  friend class ViewDataLink;
  friend class FilterCriteria;
  friend class DBDataController;
  struct RowCache;
  struct RowShape;
  RowShape CurrentShape() const;
  void DataChanged();
  // A value of the current record changed.
  void FieldChanged();
  void FocusChanged();
  // The fields may be found now: captions from the fields are taken.
  void FieldsMayHaveChanged();
  const RowCache& Rows() const;
  // No sort and no filter: every record is a row in its own place.
  bool EveryRecordInPlace() const;
  // While the rows are stale and every record is in its own place, the rows
  // follow from the record count alone: true, with the count and the row of
  // the record being inserted (-1: none), as Rows would make them.
  bool StaleRowsInPlace(int& records, int& newRow) const;
  void SortChanged();
  // The steps of RestoreFromStream, over the layout's lines split into fields.
  void RestoreBands(const std::vector<std::vector<WideString>>& lines, bool childrenCreating);
  void RestoreColumns(const std::vector<std::vector<WideString>>& lines, bool childrenCreating, bool childrenDeleting);
  void RestoreFilter(const std::vector<std::vector<WideString>>& lines);

  dbui::DataController* controller_ = nullptr;
  // The same controller when it binds fields, kept at its birth: every cell,
  // key and field notice asks which kind the view has.
  DBDataController* dbController_ = nullptr;
  std::vector<GridColumn*> columns_;
  // The first column of each field name: the rules find columns by field
  // on every line. Made on the first look-up after the columns, their order
  // or a field name changed.
  struct ColumnsByField;
  mutable std::unique_ptr<ColumnsByField> byField_;
  void ColumnNamesChanged();
  std::vector<GridColumn*> sorted_;
  GridColumn* focusedColumn_ = nullptr;
  std::unique_ptr<RowCache> rows_;
  bool filterRowVisible_ = false;
  bool filterRowFocused_ = false;
  WideString filterRowInfoText_;
  int filterRowApplyInputDelay_ = 0;
  bool multiSelect_ = false;
  bool optionsEditing_ = true;
  ui::Style* rowStyles_[4] = {};
  bool optionsAppending_ = false;
  bool optionsInserting_ = false;
  bool optionsDeleting_ = false;
  bool optionsDeletingConfirmation_ = true;
  bool focusCellOnTab_ = false;
  bool goToNextCellOnEnter_ = false;
};

class DBTableView : public TableView {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBTableView(plat::Component* owner) : TableView(owner, true) {}
  const char16_t* ColumnClassName() const override { return u"TcxGridDBColumn"; }
};

class BandedTableView : public TableView {
 public:
  PLAT_DECLARE_CLASS()
  explicit BandedTableView(plat::Component* owner) : BandedTableView(owner, false) {}

  int BandCount() const { return static_cast<int>(bands_.size()); }
  GridBand* Bands(int index) const;  // BoundsError outside the bands
  const std::vector<GridBand*>& BandList() const { return bands_; }
  GridBand* AddBand();
  // The band of that ID; nullptr.
  GridBand* FindBandByID(int id) const override;

  std::vector<GridColumn*> VisibleColumns() const override;
  const char16_t* ColumnClassName() const override { return u"TcxGridBandedColumn"; }
  Component* AddCollectionItem(WideView collection) override;
  bool ClearCollection(WideView collection) override;

 protected:
  BandedTableView(plat::Component* owner, bool db) : TableView(owner, db) {}
  void ColumnAdded(GridColumn* column) override;
  std::vector<GridBand*> StoredBands() const override { return bands_; }
  GridBand* AddStoredBand(int id) override;
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  friend class GridBand;
  friend class BandedColumnPosition;
  // Places the column in a band's row at a place, renumbering the others.
  void PlaceColumn(GridColumn* column, GridBand* band, int row, int place);
  std::vector<GridColumn*> RowColumns(const GridBand* band, int row) const;
  std::vector<GridBand*> bands_;
  int nextBandId_ = 0;
};

class DBBandedTableView : public BandedTableView {
 public:
  PLAT_DECLARE_CLASS()
  explicit DBBandedTableView(plat::Component* owner) : BandedTableView(owner, true) {}
  const char16_t* ColumnClassName() const override { return u"TcxGridDBBandedColumn"; }
};

}  // namespace plat::dbui
