/*
 * Turns records, held in memory or read from a dataset, into the rows, columns and bands of a grid
 * view. Dataset events arrive through ViewDataLink, which marks the view's row cache stale and
 * reports focus changes; the cache is made again when it is next needed, by filtering, sorting and
 * adding the record being inserted. Rows count what is shown and records what is stored, and
 * callers must not mix the two. Columns join and leave through SetGridView, which keeps the view's
 * lists in step, while PlaceColumn numbers the columns inside the rows of a band.
 */
#include "platform/dbui/GridView.h"

#include "platform/ui/Control.h"
#include "platform/ui/Styles.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <unordered_map>

#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DbuiPrivate.h"
#include "platform/dbui/Grid.h"
#include "platform/object/ClassBuilder.h"

namespace plat::dbui {

// ---- The view's link to its data source ---------------------------------------------------

class ViewDataLink final : public data::DataLink {
 public:
  explicit ViewDataLink(TableView& view) : view_(view) {}

 protected:
  void ActiveChanged() override {
    view_.FieldsMayHaveChanged();
    Both();
  }
  void RecordChanged(data::Field* field) override {
    // A change to one field may leave every row where it is, and FieldChanged checks that; without
    // a field the whole record may differ and the rows are simply marked stale.
    if (field)
      view_.FieldChanged();
    else
      view_.DataChanged();
  }
  // An insert begins or ends: the new row shows or goes.
  void EditingChanged() override { Both(); }
  void DataSetChanged() override { Both(); }
  void DataSetScrolled(int) override { Both(); }
  void LayoutChanged() override {
    view_.FieldsMayHaveChanged();
    Both();
  }

 private:
  // The order matters. DataChanged notes the last reported focus as the place of a beginning
  // insert, and FocusChanged then overwrites that focus with the new row's own index.
  void Both() {
    view_.DataChanged();
    view_.FocusChanged();
  }
  TableView& view_;
};

// What rows made without sort or filter depend on. FieldChanged compares it with the present state
// to decide whether the cache may stay, so anything new that shifts such rows belongs here and in
// CurrentShape.
struct TableView::RowShape {
  int records = 0;
  bool inserting = false;
  bool appending = false;
  int insertBefore = -1;
  bool operator==(const RowShape&) const = default;
};

// Making the rows again replaces rows, rowOf, newRow, inPlace and shape. The selection, the focus
// and the insert state live here as well but outlast it, since Invalidate only clears the valid
// flag.
struct TableView::RowCache {
  bool valid = false;
  std::vector<int> rows;   // record of each row
  std::vector<int> rowOf;  // row of each record, -1 when filtered out
  // Views on a dataset remember bookmarks, the others record indexes in selectedPlain.
  std::vector<data::Bookmark> selected;
  std::vector<int> selectedPlain;
  int plainFocus = -1;
  // Starts at -2, not at -1, which means that nothing is focused; so even a first report of no
  // focus counts as a change.
  int lastFocus = -2;  // the focused record last reported
  int newRow = -1;     // the row of the record being inserted
  // While the dataset inserts: the record the new row goes before (-1: last).
  bool inserting = false;
  int insertBefore = -1;
  // Rows made with every record in its own place (no sort, no filter)
  // depend on their shape alone: while it stays, a value written moves no row.
  bool inPlace = false;
  RowShape shape;
};

// ---- Data controllers -------------------------------------------------------------------------

const plat::ClassInfo& DataController::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DataController>(u"TcxGridDataController", plat::Component::StaticClass()).Register();
  return info;
}

DataController::DataController(TableView& view) : Component(&view), filter_(std::make_unique<FilterCriteria>(view)) {}

DataController::~DataController() = default;

// The controller keeps no view pointer of its own and asks the filter, which was made with the
// view.
TableView* DataController::View() const { return &filter_->View(); }

int DataController::RecordCount() const { return static_cast<int>(values_.size()); }

// A negative count empties the controller. New records have no cells yet and read as empty values,
// while records cut off lose theirs.
void DataController::SetRecordCount(int count) {
  values_.resize(static_cast<std::size_t>(std::max(count, 0)));
  View()->Invalidate();
}

// A wrong record raises, but a wrong column only gives an empty value: rows are widened only as
// cells are written, so a short row is normal, and a column outside any view has the index -1.
Variant DataController::Value(int record, int column) const {
  if (record < 0 || record >= static_cast<int>(values_.size()))
    throw BoundsError(u"Record index out of range (" + IntToStr(record) + u")");
  const auto& row = values_[static_cast<std::size_t>(record)];
  return column >= 0 && column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : Variant();
}

void DataController::SetValue(int record, int column, const Variant& value) {
  if (record < 0 || record >= static_cast<int>(values_.size()))
    throw BoundsError(u"Record index out of range (" + IntToStr(record) + u")");
  if (column < 0) throw BoundsError(u"Column index out of range (" + IntToStr(column) + u")");
  auto& row = values_[static_cast<std::size_t>(record)];
  // Only this record grows. Writing column 3 of a record without cells gives it four, of which 0
  // to 2 are empty.
  if (column >= static_cast<int>(row.size())) row.resize(static_cast<std::size_t>(column) + 1);
  row[static_cast<std::size_t>(column)] = value;
  View()->Invalidate();
}

const plat::ClassInfo& DBDataController::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DBDataController>(u"TcxGridDBDataController", DataController::StaticClass())
          .Object(u"DataSource", &DBDataController::DataSource, &DBDataController::SetDataSource)
          .Text(u"KeyFieldNames", &DBDataController::KeyFieldNames, &DBDataController::SetKeyFieldNames)
          .Register();
  return info;
}

DBDataController::DBDataController(TableView& view)
    : DataController(view), link_(std::make_unique<ViewDataLink>(view)) {}

DBDataController::~DBDataController() = default;

data::DataSource* DBDataController::DataSource() const { return link_->DataSource(); }

void DBDataController::SetDataSource(data::DataSource* source) {
  if (source == link_->DataSource()) return;
  link_->SetDataSource(source);
  View()->FieldsMayHaveChanged();
  View()->DataChanged();
  View()->FocusChanged();
}

// Null while the link is not active, so the rest of the view treats a closed dataset as one
// without records. FieldMayHaveChanged needs the closed dataset too and goes through the data
// source instead.
data::DataSet* DBDataController::DataSet() const { return link_->Active() ? link_->DataSet() : nullptr; }

int DBDataController::RecordCount() const {
  data::DataSet* ds = DataSet();
  return ds ? ds->RecordCount() : 0;
}

// ---- Column parts ---------------------------------------------------------------------------------

const plat::ClassInfo& GridItemDataBinding::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<GridItemDataBinding>(u"TcxGridItemDBDataBinding", plat::Component::StaticClass())
          .Text(u"FieldName", &GridItemDataBinding::FieldName, &GridItemDataBinding::SetFieldName)
          .Object(u"DataSource", &GridItemDataBinding::DataSource, &GridItemDataBinding::SetDataSource)
          .Register();
  return info;
}

GridColumn* GridItemDataBinding::Column() const { return dynamic_cast<GridColumn*>(Owner()); }

void GridItemDataBinding::SetFieldName(WideView v) {
  if (v == fieldName_) return;
  fieldName_ = WideString(v);
  GridColumn* c = Column();
  if (!c) return;
  // The field name feeds the view's lookup by field and the values that sort and filter read, so
  // both are dropped before the column looks for a caption.
  if (c->GridView()) {
    c->GridView()->ColumnNamesChanged();
    c->GridView()->Invalidate();
  }
  c->FieldMayHaveChanged();
}

// The field is looked up on every call and not kept, so it cannot outlive a change of dataset.
// With the dataset closed there is no field.
data::Field* GridItemDataBinding::Field() const {
  GridColumn* c = Column();
  data::DataSet* ds = c && c->GridView() ? c->GridView()->DataSet() : nullptr;
  return ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

data::DataSource* GridItemDataBinding::DataSource() const {
  GridColumn* c = Column();
  DBDataController* dc = c && c->GridView() ? c->GridView()->DBController() : nullptr;
  return dc ? dc->DataSource() : nullptr;
}

// There is one source per view, so setting it on one column changes it for all columns. A column
// outside a data-aware view has nowhere to put it and raises.
void GridItemDataBinding::SetDataSource(data::DataSource* source) {
  GridColumn* c = Column();
  DBDataController* dc = c && c->GridView() ? c->GridView()->DBController() : nullptr;
  if (!dc) throw plat::PropertyError(u"The column belongs to no data-aware view");
  dc->SetDataSource(source);
}

const plat::ClassInfo& BandedColumnPosition::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<BandedColumnPosition>(u"TcxGridBandedColumnPosition", plat::Component::StaticClass())
          .Integer(u"BandIndex", &BandedColumnPosition::BandIndex, &BandedColumnPosition::SetBandIndex)
          .Integer(u"ColIndex", &BandedColumnPosition::ColIndex, &BandedColumnPosition::SetColIndex)
          .Integer(u"RowIndex", &BandedColumnPosition::RowIndex, &BandedColumnPosition::SetRowIndex)
          .Register();
  return info;
}

GridColumn* BandedColumnPosition::Column() const { return dynamic_cast<GridColumn*>(Owner()); }

namespace {
BandedTableView* BandedViewOf(const GridColumn* c) {
  return c ? dynamic_cast<BandedTableView*>(c->GridView()) : nullptr;
}
}  // namespace

int BandedColumnPosition::BandIndex() const { return band_ ? band_->Index() : -1; }

// The wish is noted even when it cannot be met yet. If band 2 is asked for while the view has two
// bands, the column gets no band; once AddBand creates the one with index 2, it finds the wish and
// places the column.
void BandedColumnPosition::SetBandIndex(int v) {
  wanted_ = v;
  BandedTableView* view = BandedViewOf(Column());
  if (!view) return;
  GridBand* band = v >= 0 && v < view->BandCount() ? view->Bands(v) : nullptr;
  // A column already in the band keeps its place; INT_MAX below would move it to the end of its
  // row.
  if (band == band_ && band) return;
  view->PlaceColumn(Column(), band, rowIndex_, INT_MAX);
}

void BandedColumnPosition::SetRowIndex(int v) {
  if (v < 0) v = 0;
  if (v == rowIndex_) return;
  BandedTableView* view = BandedViewOf(Column());
  // Without a band there is no row to enter: the number is only kept, and PlaceColumn gets it once
  // a band is found.
  if (!view || !band_) {
    rowIndex_ = v;
    return;
  }
  view->PlaceColumn(Column(), band_, v, INT_MAX);
}

// In a band the place is counted among the columns of the row; without one, it is the number last
// set or left behind by an earlier band.
int BandedColumnPosition::ColIndex() const {
  BandedTableView* view = BandedViewOf(Column());
  if (!view || !band_) return order_;
  auto list = view->RowColumns(band_, rowIndex_);
  auto it = std::find(list.begin(), list.end(), Column());
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void BandedColumnPosition::SetColIndex(int v) {
  BandedTableView* view = BandedViewOf(Column());
  if (!view || !band_) {
    order_ = v;
    return;
  }
  view->PlaceColumn(Column(), band_, rowIndex_, v);
}

// ---- Columns -----------------------------------------------------------------------------------------

namespace {

plat::Component* ColumnProperties(const plat::Component& c) {
  auto* col = dynamic_cast<const GridColumn*>(&c);
  return col ? col->Properties() : nullptr;
}
plat::Component* ColumnBinding(const plat::Component& c) {
  auto* col = dynamic_cast<const GridColumn*>(&c);
  return col ? col->DataBinding() : nullptr;
}
plat::Component* ColumnPosition(const plat::Component& c) {
  auto* col = dynamic_cast<const GridColumn*>(&c);
  return col ? col->Position() : nullptr;
}

const plat::ClassInfo& WithBinding(const plat::ClassInfo& info) {
  detail::ForwardProperty(info, u"DataBinding", u"FieldName", &ColumnBinding, plat::PropKind::Text);
  return info;
}

const plat::ClassInfo& WithPosition(const plat::ClassInfo& info) {
  detail::ForwardProperty(info, u"Position", u"BandIndex", &ColumnPosition, plat::PropKind::Integer);
  detail::ForwardProperty(info, u"Position", u"ColIndex", &ColumnPosition, plat::PropKind::Integer);
  detail::ForwardProperty(info, u"Position", u"RowIndex", &ColumnPosition, plat::PropKind::Integer);
  return info;
}

const char16_t* SortOrderName(GridSortOrder o) {
  return o == soAscending ? u"soAscending" : o == soDescending ? u"soDescending" : u"soNone";
}

bool SortOrderFromName(WideView s, GridSortOrder& o) {
  for (GridSortOrder x : {soNone, soAscending, soDescending})
    if (SameText(s, SortOrderName(x))) {
      o = x;
      return true;
    }
  return false;
}

WideString BoolText(bool b) { return b ? u"True" : u"False"; }

// Everything but True, False, 1 and 0 is refused and leaves out untouched, so a damaged stored
// value changes no setting.
bool TextBool(WideView s, bool& out) {
  if (SameText(s, u"True") || s == u"1") {
    out = true;
    return true;
  }
  if (SameText(s, u"False") || s == u"0") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace

const plat::ClassInfo& GridColumn::StaticClass() {
  // The static makes the registration run once, on the first call. The forwarded editor properties
  // are added inside the lambda so that the class is complete before the reference is handed out.
  static const plat::ClassInfo& info = [] {
    const plat::ClassInfo& i =
        plat::ClassBuilder<GridColumn>(
            u"TcxGridColumn",
            plat::AbstractClass(u"TcxCustomGridTableItem",
                                &plat::AbstractClass(u"TcxComponent", &plat::Component::StaticClass())))
            .Text(u"Caption", &GridColumn::Caption, &GridColumn::SetCaption)
            .Boolean(u"Visible", &GridColumn::Visible, &GridColumn::SetVisible)
            .Integer(u"Width", &GridColumn::Width, &GridColumn::SetWidth)
            .Integer(u"Index", &GridColumn::Index, &GridColumn::SetIndex)
            .Enumeration(u"SortOrder", {u"soNone", u"soAscending", u"soDescending"}, &GridColumn::SortOrder,
                         &GridColumn::SetSortOrder)
            .Integer(u"SortIndex", &GridColumn::SortIndex, &GridColumn::SetSortIndex)
            .Boolean(u"Options.Editing", &GridColumn::Editing, &GridColumn::SetEditing)
            .Boolean(u"Options.Filtering", &GridColumn::Filtering, &GridColumn::SetFiltering)
            .Text(u"PropertiesClassName", &GridColumn::PropertiesClassName, &GridColumn::SetPropertiesClassName)
            .Object(u"Properties", &GridColumn::Properties)
            .Object(u"GridView", [](const GridColumn& c) -> dbui::TableView* { return c.GridView(); })
            .Method(u"OnGetStoredProperties", &GridColumn::OnGetStoredProperties)
            .Register();
    detail::ForwardEditProperties(i, &ColumnProperties);
    return std::cref(i);
  }();
  return info;
}

GridColumn::GridColumn(plat::Component* owner) : Component(owner) {
  // properties_ is set from here on, and the other methods use it without a null check.
  properties_ = plat::Create<TextEditProperties>(this);
}

GridColumn::~GridColumn() = default;

void GridColumn::BeforeDestruction() {
  // Leaves the view while the column is still whole, as ColumnRemoved passes it to the grid and
  // the filter.
  SetGridView(nullptr);
  Component::BeforeDestruction();
}

void GridColumn::MakeDataBinding() { dataBinding_ = plat::Create<GridItemDataBinding>(this); }

void GridColumn::MakePosition() { position_ = plat::Create<BandedColumnPosition>(this); }

void GridColumn::SetGridView(TableView* view) {
  if (view == view_) return;
  if (view_) {
    TableView* old = view_;
    // The column is off the list before ColumnRemoved runs, but GridView() still names the old
    // view until it returns.
    plat::EraseFrom(old->columns_, static_cast<const GridColumn*>(this));
    old->ColumnRemoved(this);
    view_ = nullptr;
  }
  if (view) {
    // The column must be on the list before ColumnAdded: a banded view places it by way of
    // RowColumns, which walks that list.
    view_ = view;
    view->columns_.push_back(this);
    view->ColumnAdded(this);
  }
  FieldMayHaveChanged();
}

void GridColumn::SetCaptionFromField(bool v) {
  captionFromField_ = v;
  FieldMayHaveChanged();
}

void GridColumn::FieldMayHaveChanged() {
  if (!captionFromField_ || !dataBinding_ || !view_) return;
  DBDataController* dc = view_->DBController();
  data::DataSet* ds = dc && dc->DataSource() ? dc->DataSource()->DataSet() : nullptr;
  // Found before the dataset opens when it declares its fields.
  data::Field* f = ds && !dataBinding_->FieldName().empty() ? ds->FindField(dataBinding_->FieldName()) : nullptr;
  if (!f) return;
  caption_ = f->DisplayLabel();
  // Done once: clearing the flag keeps later field changes from overwriting the caption. Until a
  // field is found the flag stays set, and each later notice tries again.
  captionFromField_ = false;
}

void GridColumn::SetVisible(bool v) { visible_ = v; }

int GridColumn::Index() const {
  if (!view_) return -1;
  auto it = std::find(view_->columns_.begin(), view_->columns_.end(), this);
  return it == view_->columns_.end() ? -1 : static_cast<int>(it - view_->columns_.begin());
}

void GridColumn::SetIndex(int v) {
  if (!view_) return;
  auto& list = view_->columns_;
  int cur = Index();
  // The target counts places with the column already taken out. Moving A to 2 in A B C D leaves B
  // C D and gives B C A D.
  v = std::clamp(v, 0, static_cast<int>(list.size()) - 1);
  if (v == cur) return;
  list.erase(list.begin() + cur);
  list.insert(list.begin() + v, this);
  // Where two columns show one field, the lookup by field returns the earlier, so a new order can
  // change its answer.
  view_->ColumnNamesChanged();
}

WideString GridColumn::PropertiesClassName() const { return properties_->ClassName(); }

void GridColumn::SetPropertiesClassName(WideView name) {
  if (SameText(name, properties_->ClassName())) return;
  // The new properties are created and filled before the old ones go, so a failure in creating
  // them leaves the column with the ones it had.
  EditProperties* fresh = CreateEditProperties(name, this);
  fresh->Assign(*properties_);
  EditProperties* old = properties_;
  properties_ = fresh;
  old->Free();
}

void GridColumn::SetSortOrder(GridSortOrder v) {
  if (v == sortOrder_) return;
  sortOrder_ = v;
  if (!view_) return;
  // The column leaves the sort list even when only the direction changes, and comes back as the
  // last key: with A and B sorted, turning A to descending gives B, A.
  plat::EraseFrom(view_->sorted_, static_cast<const GridColumn*>(this));
  if (v != soNone) view_->sorted_.push_back(this);
  view_->SortChanged();
}

int GridColumn::SortIndex() const {
  if (!view_ || sortOrder_ == soNone) return -1;
  auto it = std::find(view_->sorted_.begin(), view_->sorted_.end(), this);
  return it == view_->sorted_.end() ? -1 : static_cast<int>(it - view_->sorted_.begin());
}

// Has no effect on an unsorted column, and a negative place ends the sorting. Otherwise the limit
// is taken after the column is out: with A B C, place 9 for A becomes 2 and gives B C A.
void GridColumn::SetSortIndex(int v) {
  if (!view_ || sortOrder_ == soNone) return;
  auto& list = view_->sorted_;
  if (v < 0) {
    SetSortOrder(soNone);
    return;
  }
  plat::EraseFrom(list, static_cast<const GridColumn*>(this));
  v = std::min(v, static_cast<int>(list.size()));
  list.insert(list.begin() + v, this);
  view_->SortChanged();
}

data::Field* GridColumn::Field() const { return dataBinding_ ? dataBinding_->Field() : nullptr; }

WideString GridColumn::CellText(const Variant& value, const WideString& plainText) const {
  return properties_->DisplayText(value, plainText);
}

// Caption is not among these although GetStoredValue answers for it, so an OnGetStoredProperties
// handler has to add it to have it stored.
void GridColumn::DefaultStoredProperties(StringList& list) const {
  for (const char16_t* n : {u"Index", u"Visible", u"Width", u"SortIndex", u"SortOrder"}) list.Add(n);
}

StringList GridColumn::StoredProperties() {
  StringList list;
  DefaultStoredProperties(list);
  OnGetStoredProperties(this, list);
  return list;
}

bool GridColumn::GetStoredValue(WideView name, WideString& value) const {
  if (SameText(name, u"Index"))
    value = IntToStr(Index());
  else if (SameText(name, u"Visible"))
    value = BoolText(visible_);
  else if (SameText(name, u"Width"))
    value = IntToStr(width_);
  else if (SameText(name, u"Caption"))
    value = caption_;
  else if (SameText(name, u"SortIndex"))
    value = IntToStr(SortIndex());
  else if (SameText(name, u"SortOrder"))
    value = SortOrderName(sortOrder_);
  else if (position_ && SameText(name, u"BandIndex"))
    value = IntToStr(position_->BandIndex());
  else if (position_ && SameText(name, u"ColIndex"))
    value = IntToStr(position_->ColIndex());
  else if (position_ && SameText(name, u"RowIndex"))
    value = IntToStr(position_->RowIndex());
  else
    return false;
  return true;
}

// Each test includes the reading of the value, so a value that cannot be read falls through to
// false and changes nothing. The band places are known only to columns with a position.
bool GridColumn::SetStoredValue(WideView name, WideView value) {
  int n = 0;
  bool b = false;
  GridSortOrder o = soNone;
  if (SameText(name, u"Visible") && TextBool(value, b))
    SetVisible(b);
  else if (SameText(name, u"Width") && TryStrToInt(value, n))
    SetWidth(n);
  else if (SameText(name, u"Caption"))
    SetCaption(value);
  else if (SameText(name, u"Index") && TryStrToInt(value, n))
    SetIndex(n);
  else if (SameText(name, u"SortOrder") && SortOrderFromName(value, o))
    SetSortOrder(o);
  else if (SameText(name, u"SortIndex") && TryStrToInt(value, n))
    SetSortIndex(n);
  else if (position_ && SameText(name, u"BandIndex") && TryStrToInt(value, n))
    position_->SetBandIndex(n);
  else if (position_ && SameText(name, u"ColIndex") && TryStrToInt(value, n))
    position_->SetColIndex(n);
  else if (position_ && SameText(name, u"RowIndex") && TryStrToInt(value, n))
    position_->SetRowIndex(n);
  else
    return false;
  return true;
}

bool GridColumn::SetParentComponent(plat::Component* parent) {
  auto* view = dynamic_cast<TableView*>(parent);
  if (!view) return false;
  SetGridView(view);
  return true;
}

plat::Component* GridColumn::AddCollectionItem(WideView collection) {
  WideView rest;
  // Only collections inside the editor properties exist here; the rest of the path is theirs to
  // resolve.
  if (!detail::StripPrefix(collection, u"Properties", rest)) return nullptr;
  return properties_->AddCollectionItem(rest);
}

bool GridColumn::ClearCollection(WideView collection) {
  WideView rest;
  if (!detail::StripPrefix(collection, u"Properties", rest)) return false;
  return properties_->ClearCollection(rest);
}

const plat::ClassInfo& GridDBColumn::StaticClass() {
  static const plat::ClassInfo& info =
      WithBinding(plat::ClassBuilder<GridDBColumn>(u"TcxGridDBColumn", GridColumn::StaticClass())
                      .Object(u"DataBinding", [](const GridDBColumn& c) { return c.DataBinding(); })
                      .Register());
  return info;
}

GridDBColumn::GridDBColumn(plat::Component* owner) : GridColumn(owner) { MakeDataBinding(); }

const plat::ClassInfo& GridBandedColumn::StaticClass() {
  static const plat::ClassInfo& info =
      WithPosition(plat::ClassBuilder<GridBandedColumn>(u"TcxGridBandedColumn", GridColumn::StaticClass())
                       .Object(u"Position", [](const GridBandedColumn& c) { return c.Position(); })
                       .Register());
  return info;
}

GridBandedColumn::GridBandedColumn(plat::Component* owner) : GridColumn(owner) { MakePosition(); }

void GridBandedColumn::DefaultStoredProperties(StringList& list) const {
  GridColumn::DefaultStoredProperties(list);
  for (const char16_t* n : {u"BandIndex", u"ColIndex", u"RowIndex"}) list.Add(n);
}

const plat::ClassInfo& GridDBBandedColumn::StaticClass() {
  static const plat::ClassInfo& info =
      WithBinding(plat::ClassBuilder<GridDBBandedColumn>(u"TcxGridDBBandedColumn", GridBandedColumn::StaticClass())
                      .Object(u"DataBinding", [](const GridDBBandedColumn& c) { return c.DataBinding(); })
                      .Register());
  return info;
}

GridDBBandedColumn::GridDBBandedColumn(plat::Component* owner) : GridBandedColumn(owner) { MakeDataBinding(); }

// ---- Bands ---------------------------------------------------------------------------------------------

const plat::ClassInfo& GridBand::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<GridBand>(u"TcxGridBand", plat::CollectionItem::StaticClass())
                                           .Text(u"Caption", &GridBand::Caption, &GridBand::SetCaption)
                                           .Boolean(u"Visible", &GridBand::Visible, &GridBand::SetVisible)
                                           .Integer(u"Width", &GridBand::Width, &GridBand::SetWidth)
                                           .Integer(u"Index", &GridBand::Index, &GridBand::SetIndex)
                                           .Method(u"OnGetStoredProperties", &GridBand::OnGetStoredProperties)
                                           .Register();
  return info;
}

GridBand::GridBand(plat::Component* owner) : CollectionItem(owner) {}

GridBand::~GridBand() = default;

BandedTableView* GridBand::GridView() const { return dynamic_cast<BandedTableView*>(Owner()); }

int GridBand::Index() const {
  BandedTableView* v = GridView();
  if (!v) return -1;
  auto it = std::find(v->bands_.begin(), v->bands_.end(), this);
  return it == v->bands_.end() ? -1 : static_cast<int>(it - v->bands_.begin());
}

void GridBand::SetIndex(int v) {
  BandedTableView* view = GridView();
  int cur = Index();
  if (!view || cur < 0) return;
  v = std::clamp(v, 0, view->BandCount() - 1);
  if (v == cur) return;
  // Columns hold their band by pointer, so they travel with it and their BandIndex follows without
  // any update.
  view->bands_.erase(view->bands_.begin() + cur);
  view->bands_.insert(view->bands_.begin() + v, this);
}

std::vector<GridColumn*> GridBand::Columns() const {
  std::vector<GridColumn*> out;
  BandedTableView* view = GridView();
  if (!view) return out;
  // The highest row in use is found first. Columns in rows 0 and 2 give three rows, of which row 1
  // adds nothing, and the result runs row by row and from left to right.
  int rows = 0;
  for (GridColumn* c : view->ColumnList())
    if (c->Position() && c->Position()->Band() == this) rows = std::max(rows, c->Position()->RowIndex() + 1);
  for (int r = 0; r < rows; ++r)
    for (GridColumn* c : view->RowColumns(this, r)) out.push_back(c);
  return out;
}

StringList GridBand::StoredProperties() {
  StringList list{u"Index", u"Visible", u"Width", u"Caption"};
  OnGetStoredProperties(this, list);
  return list;
}

bool GridBand::GetStoredValue(WideView name, WideString& value) const {
  if (SameText(name, u"Index"))
    value = IntToStr(Index());
  else if (SameText(name, u"Visible"))
    value = BoolText(visible_);
  else if (SameText(name, u"Width"))
    value = IntToStr(width_);
  else if (SameText(name, u"Caption"))
    value = caption_;
  else
    return false;
  return true;
}

bool GridBand::SetStoredValue(WideView name, WideView value) {
  int n = 0;
  bool b = false;
  if (SameText(name, u"Index") && TryStrToInt(value, n))
    SetIndex(n);
  else if (SameText(name, u"Visible") && TextBool(value, b))
    SetVisible(b);
  else if (SameText(name, u"Width") && TryStrToInt(value, n))
    SetWidth(n);
  else if (SameText(name, u"Caption"))
    SetCaption(value);
  else
    return false;
  return true;
}

// ---- GridView --------------------------------------------------------------------------------------------

const plat::ClassInfo& GridView::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<GridView>(u"TcxCustomGridView",
                                   plat::AbstractClass(u"TcxComponent", &plat::Component::StaticClass()))
          .Abstract()
          .Register();
  return info;
}

GridView::GridView(plat::Component* owner) : Component(owner) {}

GridView::~GridView() = default;

void GridView::BeforeDestruction() {
  if (grid_) grid_->RemoveView(this);
  Component::BeforeDestruction();
}

bool GridView::SetParentComponent(plat::Component* parent) {
  auto* grid = dynamic_cast<dbui::Grid*>(parent);
  if (!grid) return false;
  if (grid_ && grid_ != grid) grid_->RemoveView(this);
  grid->AddView(this);
  return true;
}

// ---- TableView ------------------------------------------------------------------------------------------------

namespace {

plat::Component* ViewController(const plat::Component& c) {
  auto* v = dynamic_cast<const TableView*>(&c);
  return v ? &v->DataController() : nullptr;
}

const plat::ClassInfo& CustomTableViewClass() {
  return plat::AbstractClass(u"TcxCustomGridTableView", &GridView::StaticClass());
}

}  // namespace

const plat::ClassInfo& TableView::StaticClass() {
  static const plat::ClassInfo& info = [] {
    const plat::ClassInfo& i =
        plat::ClassBuilder<TableView>(u"TcxGridTableView", CustomTableViewClass())
            .Object(u"DataController", [](const TableView& v) { return &v.DataController(); })
            .Boolean(u"FilterRow.Visible", &TableView::FilterRowVisible, &TableView::SetFilterRowVisible)
            .Text(u"FilterRow.InfoText", &TableView::FilterRowInfoText, &TableView::SetFilterRowInfoText)
            .Integer(u"FilterRow.ApplyInputDelay", &TableView::FilterRowApplyInputDelay,
                     &TableView::SetFilterRowApplyInputDelay)
            .Boolean(u"OptionsSelection.MultiSelect", &TableView::MultiSelect, &TableView::SetMultiSelect)
            .Boolean(u"OptionsData.Editing", &TableView::OptionsEditing, &TableView::SetOptionsEditing)
            .Object(
                u"Styles.Content", [](const TableView& v) { return v.RowStyle(TableView::rsContent); },
                [](TableView& v, ui::Style* s) { v.SetRowStyle(TableView::rsContent, s); })
            .Object(
                u"Styles.ContentOdd", [](const TableView& v) { return v.RowStyle(TableView::rsContentOdd); },
                [](TableView& v, ui::Style* s) { v.SetRowStyle(TableView::rsContentOdd, s); })
            .Object(
                u"Styles.Inactive", [](const TableView& v) { return v.RowStyle(TableView::rsInactive); },
                [](TableView& v, ui::Style* s) { v.SetRowStyle(TableView::rsInactive, s); })
            .Object(
                u"Styles.Selection", [](const TableView& v) { return v.RowStyle(TableView::rsSelection); },
                [](TableView& v, ui::Style* s) { v.SetRowStyle(TableView::rsSelection, s); })
            .Boolean(u"OptionsData.Appending", &TableView::OptionsAppending, &TableView::SetOptionsAppending)
            .Boolean(u"OptionsData.Inserting", &TableView::OptionsInserting, &TableView::SetOptionsInserting)
            .Boolean(u"OptionsData.Deleting", &TableView::OptionsDeleting, &TableView::SetOptionsDeleting)
            .Boolean(u"OptionsData.DeletingConfirmation", &TableView::OptionsDeletingConfirmation,
                     &TableView::SetOptionsDeletingConfirmation)
            .Boolean(u"OptionsBehavior.FocusCellOnTab", &TableView::FocusCellOnTab, &TableView::SetFocusCellOnTab)
            .Boolean(u"OptionsBehavior.GoToNextCellOnEnter", &TableView::GoToNextCellOnEnter,
                     &TableView::SetGoToNextCellOnEnter)
            .Method(u"OnGetStoredProperties", &TableView::OnGetStoredProperties)
            .Method(u"OnFocusedRecordChanged", &TableView::OnFocusedRecordChanged)
            .Method(u"OnColumnHeaderClick", &TableView::OnColumnHeaderClick)
            .Method(u"OnCustomDrawColumnHeader", &TableView::OnCustomDrawColumnHeader)
            .Method(u"OnEditKeyPress", &TableView::OnEditKeyPress)
            .Method(u"OnColumnPosChanged", &TableView::OnColumnPosChanged)
            .Method(u"OnColumnSizeChanged", &TableView::OnColumnSizeChanged)
            .Method(u"OnFocusedItemChanged", &TableView::OnFocusedItemChanged)
            .Register();
    detail::ForwardProperty(i, u"DataController", u"DataSource", &ViewController, plat::PropKind::Object,
                            &data::DataSource::StaticClass);
    detail::ForwardProperty(i, u"DataController", u"KeyFieldNames", &ViewController, plat::PropKind::Text);
    return std::cref(i);
  }();
  return info;
}

TableView::TableView(plat::Component* owner) : TableView(owner, false) {}

// The row cache is made ahead of the controller and stays for the view's whole life. Both
// controller pointers name the same object in a data-aware view, whereas dbController_ stays null
// in the others; that null is how the methods tell the two kinds apart.
TableView::TableView(plat::Component* owner, bool db) : GridView(owner), rows_(std::make_unique<RowCache>()) {
  if (db)
    controller_ = dbController_ = plat::Create<DBDataController>(*this);
  else
    controller_ = plat::Create<dbui::DataController>(*this);
}

struct TableView::ColumnsByField {
  std::unordered_map<WideString, GridColumn*, plat::TextHash, plat::TextEq> first;
};

TableView::~TableView() = default;

void TableView::ColumnNamesChanged() { byField_.reset(); }

void TableView::BeforeDestruction() {
  // The view's columns go with it.
  auto list = columns_;
  // Columns belong to the view's owner where it has one, not to the view, so they have to be freed
  // by hand. Each takes itself out of columns_, hence the copy.
  for (GridColumn* c : list) c->Free();
  GridView::BeforeDestruction();
}

void TableView::SetRowStyle(RowStyleKind kind, ui::Style* style) {
  ui::Style*& slot = rowStyles_[kind];
  if (slot == style) return;
  slot = style;
  // The view does not own the style; the notice is what lets Notification clear the slot when the
  // style is freed.
  if (style) style->FreeNotification(this);
}

// A freed style leaves every slot it held.
void TableView::Notification(plat::Component* c, plat::Operation op) {
  GridView::Notification(c, op);
  if (op != plat::opRemove) return;
  for (ui::Style*& slot : rowStyles_)
    if (slot == c) slot = nullptr;
}

DBDataController* TableView::DBController() const { return dbController_; }

data::DataSet* TableView::DataSet() const {
  DBDataController* dc = DBController();
  return dc ? dc->DataSet() : nullptr;
}

GridColumn* TableView::Columns(int index) const {
  if (index < 0 || index >= ColumnCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return columns_[static_cast<std::size_t>(index)];
}

const char16_t* TableView::ColumnClassName() const { return u"TcxGridColumn"; }

GridColumn* TableView::CreateColumn() {
  // The column becomes a component of the view's owner where there is one. ColumnClassName must
  // name a registered class derived from GridColumn, because the result of the cast is used at
  // once.
  plat::Component* owner = Owner() ? Owner() : this;
  auto* c = dynamic_cast<GridColumn*>(plat::FindClass(ColumnClassName()).Create(owner));
  c->SetGridView(this);
  return c;
}

plat::Component* TableView::AddFieldColumn(WideView fieldName, int band) {
  // All refusals come before the column exists, so they leave nothing behind; a failure after that
  // frees the half-made column. View Orders and field City give a column named OrdersCity, with
  // band 0 in a banded view when none is asked for.
  if (!DBController()) throw plat::PropertyError(u"A " + ClassName() + u" binds no fields");
  if (band >= 0 && !dynamic_cast<BandedTableView*>(this))
    throw plat::PropertyError(u"A " + ClassName() + u" has no bands");
  if (Name().empty()) throw plat::ComponentError(u"A view without a name cannot name its columns");
  GridColumn* c = CreateColumn();
  try {
    if (Loading()) plat::BeginLoading(*c);
    c->SetName(Name() + WideString(fieldName));
    c->DataBinding()->SetFieldName(fieldName);
    if (c->Position()) c->Position()->SetBandIndex(band < 0 ? 0 : band);
    c->SetCaptionFromField(true);
  } catch (...) {
    c->Free();
    throw;
  }
  return c;
}

void TableView::FieldsMayHaveChanged() {
  for (GridColumn* c : columns_) c->FieldMayHaveChanged();
}

GridColumn* TableView::FindColumn(WideView name) const {
  for (GridColumn* c : columns_)
    if (!name.empty() && SameText(c->Name(), name)) return c;
  return nullptr;
}

GridColumn* TableView::GetColumnByFieldName(WideView fieldName) const {
  // Built on the first question after ColumnNamesChanged dropped it. It holds bare column
  // pointers, so whatever adds, removes, reorders or rebinds a column must drop it.
  if (!byField_) {
    byField_ = std::make_unique<ColumnsByField>();
    for (GridColumn* c : columns_)
      if (c->DataBinding()) byField_->first.emplace(c->DataBinding()->FieldName(), c);
  }
  auto it = byField_->first.find(fieldName);
  return it == byField_->first.end() ? nullptr : it->second;
}

std::vector<GridColumn*> TableView::VisibleColumns() const {
  std::vector<GridColumn*> out;
  for (GridColumn* c : columns_)
    if (c->Visible()) out.push_back(c);
  return out;
}

void TableView::ColumnAdded(GridColumn*) {
  ColumnNamesChanged();
  Invalidate();
}

void TableView::ColumnRemoved(GridColumn* column) {
  // Everything that holds the column's address must forget it here: lookup, sort list, focus, grid
  // and filter. The focused column is cleared without OnFocusedItemChanged.
  ColumnNamesChanged();
  plat::EraseFrom(sorted_, static_cast<const GridColumn*>(column));
  if (focusedColumn_ == column) focusedColumn_ = nullptr;
  if (Grid()) Grid()->ColumnRemoved(column);
  Filter().ColumnRemoved(column);
  Invalidate();
}

// ---- Rows ----

void TableView::Invalidate() const { rows_->valid = false; }

void TableView::DataChanged() {
  Invalidate();
  // Where a new row goes is known only as its insert begins: before the row
  // focused until then, unless it is appended.
  data::DataSet* ds = DataSet();
  const bool inserting = ds && ds->State() == data::dsInsert;
  // Only the start of an insert counts. By the next notice lastFocus is already the new row's own
  // index and would be the wrong neighbour.
  if (inserting && !rows_->inserting) rows_->insertBefore = rows_->lastFocus;
  rows_->inserting = inserting;
}

void TableView::FieldChanged() {
  RowCache& c = *rows_;
  // Taken before DataChanged clears the flag: rows that were stale already must stay so, even when
  // their shape matches.
  const bool wasValid = c.valid;
  DataChanged();
  // A line typed into a long document writes many values: the rows are
  // made again only when a value may move one.
  if (wasValid && c.inPlace && c.shape == CurrentShape()) c.valid = true;
}

TableView::RowShape TableView::CurrentShape() const {
  RowShape s;
  data::DataSet* ds = DataSet();
  if (DBController() && ds) {
    s.records = ds->RecordCount();
    s.inserting = ds->State() == data::dsInsert;
    s.appending = ds->Appending();
  } else if (!DBController()) {
    s.records = controller_->RecordCount();
  }
  s.insertBefore = rows_->insertBefore;
  return s;
}

void TableView::SortChanged() { Invalidate(); }

// The new focus is stored before the event is raised, so a handler that causes another notice for
// the same record is not called again.
void TableView::FocusChanged() {
  if (Loading() || Destroying()) return;
  int now = FocusedRecordIndex();
  if (now == rows_->lastFocus) return;
  rows_->lastFocus = now;
  OnFocusedRecordChanged(this);
}

const TableView::RowCache& TableView::Rows() const {
  RowCache& c = *rows_;
  if (c.valid) return c;
  c.rows.clear();
  c.rowOf.clear();
  data::DataSet* ds = DataSet();
  bool db = DBController() != nullptr;
  int n = db ? (ds ? ds->RecordCount() : 0) : controller_->RecordCount();
  c.rowOf.assign(static_cast<std::size_t>(n), -1);
  std::vector<std::vector<Variant>> keys;
  const FilterCriteria& filter = Filter();
  // Without a filter or a sort every record is a row in its own place: no
  // record need be read, which keeps a grid that is rebuilt after every
  // change of a long document from reading the whole document each time.
  const bool everyRecordInPlace = EveryRecordInPlace();
  if (everyRecordInPlace) {
    c.rows.resize(static_cast<std::size_t>(n));
    std::iota(c.rows.begin(), c.rows.end(), 0);
  }
  for (int r = 0; r < n && !everyRecordInPlace; ++r) {
    bool ok = true;
    std::vector<Variant> key;
    // For a dataset this reads the current field, so it has meaning only inside ReadRecord, which
    // is why filter test and sort keys are taken together in one read.
    auto valueOf = [&](const GridColumn* col) -> Variant {
      if (!db) return controller_->Value(r, col->Index());
      data::Field* f = col->Field();
      return f ? f->Value() : Variant();
    };
    auto eval = [&] {
      ok = filter.Accepts(valueOf);
      if (ok)
        for (GridColumn* s : sorted_) key.push_back(valueOf(s));
    };
    if (db)
      ds->ReadRecord(r, eval);
    else
      eval();
    if (ok) {
      c.rows.push_back(r);
      keys.push_back(std::move(key));
    }
  }
  if (!sorted_.empty()) {
    // The keys lie in step with c.rows, so places in c.rows are sorted, not the rows themselves;
    // the record indexes are picked out in that order afterwards. Rows 4, 7, 9 with keys c, a, b
    // give the order 1, 2, 0 and so 7, 9, 4.
    std::vector<std::size_t> order(c.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      for (std::size_t k = 0; k < sorted_.size(); ++k) {
        const Variant& x = keys[a][k];
        const Variant& y = keys[b][k];
        int cmp;
        // An empty value ranks below any other: empty against 5 gives 0 - 1 = -1, so empties come
        // first when ascending and last when descending. If either side is a string both are
        // compared as text, and 10 comes before 9.
        if (x.IsEmptyOrNull() || y.IsEmptyOrNull())
          cmp = (x.IsEmptyOrNull() ? 0 : 1) - (y.IsEmptyOrNull() ? 0 : 1);
        else if (x.IsString() || y.IsString())
          cmp = CompareText(detail::ValueText(x), detail::ValueText(y));
        else
          cmp = VarCompare(x, y);
        // The first key that differs decides. Descending turns the test round and leaves equal
        // keys equal, so the stable sort keeps their record order in both directions.
        if (cmp != 0) return sorted_[k]->SortOrder() == soDescending ? cmp > 0 : cmp < 0;
      }
      return false;
    });
    std::vector<int> sortedRows;
    for (std::size_t i : order) sortedRows.push_back(c.rows[i]);
    c.rows = std::move(sortedRows);
  }
  c.newRow = -1;
  if (db && ds && ds->State() == data::dsInsert) {
    // The row being inserted, with the record index past the stored rows.
    auto at = c.rows.end();
    // In a sorted view, when appending, or when no row was focused, the new row goes last. The
    // same happens when the filter hides its neighbour, as find then returns the end.
    if (sorted_.empty() && !ds->Appending() && c.insertBefore >= 0)
      at = std::find(c.rows.begin(), c.rows.end(), c.insertBefore);
    // Taken before the insert makes the iterator invalid. With three records and insertBefore 1,
    // newRow is 1, c.rows becomes 0, 3, 1, 2, and rowOf becomes 0, 2, 3, 1.
    c.newRow = static_cast<int>(at - c.rows.begin());
    c.rows.insert(at, n);
    c.rowOf.push_back(-1);
  }
  for (std::size_t i = 0; i < c.rows.size(); ++i) c.rowOf[static_cast<std::size_t>(c.rows[i])] = static_cast<int>(i);
  c.inPlace = everyRecordInPlace;
  if (c.inPlace) c.shape = CurrentShape();
  c.valid = true;
  return c;
}

bool TableView::EveryRecordInPlace() const {
  const FilterCriteria& filter = Filter();
  // An active filter without criteria turns nothing away and counts as no filter.
  return sorted_.empty() && (!filter.Active() || filter.IsEmpty());
}

// Every cell typed into a long document asks for the focused row, and every
// Down for the row count, after the line's rules left the rows stale: making
// them walks every record.
bool TableView::StaleRowsInPlace(int& records, int& newRow) const {
  // Answers by arithmetic what Rows() would work out. False means that the caller must use Rows():
  // either the cache is good, or a sort or filter decides the rows. The two outputs are set only
  // when it returns true.
  if (rows_->valid || !EveryRecordInPlace()) return false;
  data::DataSet* ds = DataSet();
  const bool db = DBController() != nullptr;
  records = db ? (ds ? ds->RecordCount() : 0) : controller_->RecordCount();
  newRow = -1;
  // The row being inserted has the record index past the stored rows.
  if (db && ds && ds->State() == data::dsInsert)
    newRow =
        !ds->Appending() && rows_->insertBefore >= 0 && rows_->insertBefore < records ? rows_->insertBefore : records;
  return true;
}

int TableView::RowCount() const {
  int records = 0, newRow = -1;
  if (StaleRowsInPlace(records, newRow)) return records + (newRow >= 0 ? 1 : 0);
  return static_cast<int>(Rows().rows.size());
}

int TableView::RowRecordIndex(int row) const {
  int records = 0, newRow = -1;
  if (StaleRowsInPlace(records, newRow)) {
    if (row < 0 || row >= records + (newRow >= 0 ? 1 : 0))
      throw BoundsError(u"Row index out of range (" + IntToStr(row) + u")");
    // The new row takes one place and shifts the records behind it. With three records and newRow
    // 1, rows 0 to 3 hold records 0, 3, 1 and 2.
    if (newRow < 0 || row < newRow) return row;
    return row == newRow ? records : row - 1;
  }
  const RowCache& c = Rows();
  if (row < 0 || row >= static_cast<int>(c.rows.size()))
    throw BoundsError(u"Row index out of range (" + IntToStr(row) + u")");
  return c.rows[static_cast<std::size_t>(row)];
}

int TableView::RecordRowIndex(int record) const {
  int records = 0, newRow = -1;
  if (StaleRowsInPlace(records, newRow)) {
    // The reverse of RowRecordIndex, but an index that does not exist gives -1 here instead of
    // raising. The index equal to the record count belongs to the new row, and without an insert
    // it names nothing.
    if (record < 0 || record > records || (record == records && newRow < 0)) return -1;
    if (record == records) return newRow;
    return newRow < 0 || record < newRow ? record : record + 1;
  }
  const RowCache& c = Rows();
  if (record < 0 || record >= static_cast<int>(c.rowOf.size())) return -1;
  return c.rowOf[static_cast<std::size_t>(record)];
}

int TableView::NewRowIndex() const {
  int records = 0, newRow = -1;
  if (StaleRowsInPlace(records, newRow)) return newRow;
  return Rows().newRow;
}

Variant TableView::RowValue(int row, const GridColumn* column) const {
  // Called before the column is looked at, so a row out of range raises even when there is no
  // column.
  int rec = RowRecordIndex(row);
  if (!column) return Variant();
  if (!DBController()) return controller_->Value(rec, column->Index());
  Variant v;
  data::Field* f = column->Field();
  // The row being inserted is the dataset's current row.
  if (f && row == Rows().newRow) return f->Value();
  if (f) DataSet()->ReadRecord(rec, [&] { v = f->Value(); });
  return v;
}

WideString TableView::RowDisplayText(int row, const GridColumn* column) const {
  int rec = RowRecordIndex(row);
  if (!column) return {};
  if (!DBController()) {
    Variant v = controller_->Value(rec, column->Index());
    return column->CellText(v, detail::ValueText(v));
  }
  data::Field* f = column->Field();
  if (!f) return {};
  Variant v;
  WideString text;
  // Value and text are taken in the same read, as both come from the field while the record is
  // current. The new row has no stored record to read and goes straight to the field.
  auto read = [&] {
    v = f->Value();
    text = f->DisplayText();
  };
  if (row == Rows().newRow)
    read();
  else
    DataSet()->ReadRecord(rec, read);
  return column->CellText(v, text);
}

// ---- Focus ----

int TableView::FocusedRecordIndex() const {
  if (!DBController()) {
    int f = rows_->plainFocus;
    // SetRecordCount does not touch plainFocus, so an index past the end is treated as no focus.
    return f >= 0 && f < controller_->RecordCount() ? f : -1;
  }
  data::DataSet* ds = DataSet();
  // Rows() gives the new row the same index, one past the stored records, so the two can be
  // matched.
  if (ds && ds->State() == data::dsInsert) return ds->RecordCount();
  if (!ds || ds->IsEmpty()) return -1;
  // RecNo counts from 1, record indexes from 0; anything below 1 means no record.
  int rn = ds->RecNo();
  return rn >= 1 ? rn - 1 : -1;
}

int TableView::FocusedRowIndex() const {
  int rec = FocusedRecordIndex();
  return rec < 0 ? -1 : RecordRowIndex(rec);
}

void TableView::SetFocusedRowIndex(int row) {
  // The row is turned into a record before the dataset moves, since a move may change the rows. In
  // a plain view a row out of range clears the focus; in a data-aware one it is ignored.
  int rec = row >= 0 && row < RowCount() ? RowRecordIndex(row) : -1;
  if (!DBController()) {
    rows_->plainFocus = rec;
    FocusChanged();
    return;
  }
  data::DataSet* ds = DataSet();
  if (!ds || rec < 0) return;
  if (ds->State() == data::dsInsert) {
    if (row == Rows().newRow) return;
    // Posting or dropping the new row moves the stored rows: the target is
    // found again by its bookmark.
    const data::Bookmark target = ds->BookmarkAt(rec);
    ds->CheckBrowseMode();
    // The target may have gone in the meantime; the focus then stays where the dataset has put it.
    if (ds->BookmarkValid(target)) ds->GotoBookmark(target);
    FocusChanged();
    return;
  }
  ds->SetRecNo(rec + 1);
  FocusChanged();
}

data::DataSet* TableView::ModifiableDataSet() const {
  data::DataSet* ds = DataSet();
  return ds && !ds->ReadOnly() && ds->CanModify() ? ds : nullptr;
}

void TableView::SetFocusedColumn(GridColumn* column) {
  // A column of another view counts as none, so focusedColumn_ is not set to a column outside this
  // view.
  if (column && column->GridView() != this) column = nullptr;
  if (column == focusedColumn_) return;
  focusedColumn_ = column;
  if (!Loading() && !Destroying()) OnFocusedItemChanged(this);
}

Variant TableView::FocusedValue() const {
  int row = FocusedRowIndex();
  return row >= 0 && focusedColumn_ ? RowValue(row, focusedColumn_) : Variant();
}

WideString TableView::FocusedDisplayText() const {
  int row = FocusedRowIndex();
  return row >= 0 && focusedColumn_ ? RowDisplayText(row, focusedColumn_) : WideString();
}

// ---- Filter row ----

void TableView::SetFilterRowVisible(bool v) {
  filterRowVisible_ = v;
  if (!v) filterRowFocused_ = false;
}

// Only a visible filter row can take the focus; asking while it is hidden leaves it unfocused.
void TableView::SetFilterRowFocused(bool v) { filterRowFocused_ = v && filterRowVisible_; }

void TableView::SetFilterRowText(GridColumn* column, WideView text) {
  if (!column || column->GridView() != this) return;
  FilterCriteria& f = Filter();
  f.BeginUpdate();
  try {
    // The filter row replaces just the items directly under the root. Criteria nested in other
    // lists, such as those of a restored layout, stay.
    for (FilterCriteriaItem* i : f.FindItemsByColumn(column))
      if (i->Parent() == &f.Root()) f.Root().Remove(i);
    WideString t = Trim(text);
    if (!t.empty()) {
      data::Field* fld = column->Field();
      const bool number = fld && data::IsNumericType(fld->DataType());
      // Wildcards typed by the user are used as they stand, so Lon% finds what starts with Lon.
      // Where the column searches for contained text, lon becomes %lon%, except in number fields,
      // where 12 is compared as the number 12. The typed text is kept as display value, which
      // FilterRowText gives back.
      if (t.find_first_of(u"%_") != WideString::npos) {
        f.AddItem(column, foLike, Variant(t), t);
      } else if (column->FilterRowContains() && !number) {
        f.AddItem(column, foLike, Variant(u"%" + t + u"%"), t);
      } else {
        Variant v(t);
        double d = 0;
        if (number && TryStrToFloat(t, d)) v = Variant(d);
        f.AddItem(column, foEqual, v, t);
      }
    }
  } catch (...) {
    f.EndUpdate();
    throw;
  }
  f.EndUpdate();
}

WideString TableView::FilterRowText(const GridColumn* column) const {
  for (FilterCriteriaItem* i : Filter().FindItemsByColumn(column))
    if (i->Parent() == &Filter().Root()) return i->DisplayValue();
  return {};
}

// ---- Selection ----

void TableView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (!v) ClearSelection();
}

std::vector<int> TableView::SelectedRows() const {
  std::vector<int> out;
  const RowCache& c = Rows();
  if (multiSelect_) {
    data::DataSet* ds = DataSet();
    if (DBController()) {
      if (ds)
        for (const data::Bookmark& b : c.selected) {
          // A bookmark that is no longer valid is passed over but stays on the list. Each bookmark
          // is looked for row by row, so the cost is selected records times rows.
          if (!ds->BookmarkValid(b)) continue;
          for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
            if (r != c.newRow && ds->BookmarkAt(c.rows[static_cast<std::size_t>(r)]) == b) {
              out.push_back(r);
              break;
            }
        }
    } else {
      for (int rec : c.selectedPlain) {
        // A record hidden by the filter has no row and is left out, but it is still selected when
        // the filter lets it through again.
        int r = RecordRowIndex(rec);
        if (r >= 0) out.push_back(r);
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  // With nothing selected, or without multiple selection, the focused row counts as the selection.
  if (out.empty()) {
    int f = FocusedRowIndex();
    if (f >= 0) out.push_back(f);
  }
  return out;
}

int TableView::SelectedRowCount() const { return static_cast<int>(SelectedRows().size()); }

bool TableView::IsRowSelected(int row) const {
  auto list = SelectedRows();
  return std::find(list.begin(), list.end(), row) != list.end();
}

void TableView::SelectRow(int row, bool selected) {
  if (row < 0 || row >= RowCount()) throw BoundsError(u"Row index out of range (" + IntToStr(row) + u")");
  // In a single-selection view, selecting is focusing, and unselecting does nothing.
  if (!multiSelect_) {
    if (selected) SetFocusedRowIndex(row);
    return;
  }
  RowCache& c = *rows_;
  int rec = RowRecordIndex(row);
  if (DBController()) {
    if (row == c.newRow) return;  // no bookmark before it is posted
    data::Bookmark b = DataSet()->BookmarkAt(rec);
    // Selecting twice adds one entry only, and unselecting what is not selected changes nothing.
    auto it = std::find(c.selected.begin(), c.selected.end(), b);
    if (selected && it == c.selected.end()) c.selected.push_back(b);
    if (!selected && it != c.selected.end()) c.selected.erase(it);
  } else {
    auto it = std::find(c.selectedPlain.begin(), c.selectedPlain.end(), rec);
    if (selected && it == c.selectedPlain.end()) c.selectedPlain.push_back(rec);
    if (!selected && it != c.selectedPlain.end()) c.selectedPlain.erase(it);
  }
}

void TableView::SelectAll() {
  if (!multiSelect_) return;
  for (int r = 0; r < RowCount(); ++r) SelectRow(r, true);
}

void TableView::ClearSelection() {
  rows_->selected.clear();
  rows_->selectedPlain.clear();
}

// ---- Sorting ----

std::vector<GridColumn*> TableView::SortedColumns() const { return sorted_; }

void TableView::ClearSorting() {
  // SetSortOrder edits sorted_, so the loop needs a copy.
  auto list = sorted_;
  for (GridColumn* c : list) c->SetSortOrder(soNone);
}

// ---- Stored properties ----

StringList TableView::StoredProperties() {
  StringList list{u"FilterRow.Visible", u"OptionsSelection.MultiSelect"};
  OnGetStoredProperties(this, list);
  return list;
}

bool TableView::GetStoredValue(WideView name, WideString& value) const {
  if (SameText(name, u"FilterRow.Visible"))
    value = BoolText(filterRowVisible_);
  else if (SameText(name, u"OptionsSelection.MultiSelect"))
    value = BoolText(multiSelect_);
  else
    return false;
  return true;
}

bool TableView::SetStoredValue(WideView name, WideView value) {
  bool b = false;
  // Both properties are yes-or-no values, so the value is read before the name is looked at; a
  // property of another kind would have to be handled ahead of this line.
  if (!TextBool(value, b)) return false;
  if (SameText(name, u"FilterRow.Visible"))
    SetFilterRowVisible(b);
  else if (SameText(name, u"OptionsSelection.MultiSelect"))
    SetMultiSelect(b);
  else
    return false;
  return true;
}

plat::Component* TableView::AddCollectionItem(WideView) { return nullptr; }

bool TableView::ClearCollection(WideView) { return false; }

// ---- The view kinds ---------------------------------------------------------------------------------------

const plat::ClassInfo& DBTableView::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DBTableView>(u"TcxGridDBTableView", TableView::StaticClass()).Register();
  return info;
}

const plat::ClassInfo& BandedTableView::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<BandedTableView>(u"TcxGridBandedTableView", TableView::StaticClass()).Register();
  return info;
}

const plat::ClassInfo& DBBandedTableView::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DBBandedTableView>(u"TcxGridDBBandedTableView", BandedTableView::StaticClass()).Register();
  return info;
}

GridBand* BandedTableView::Bands(int index) const {
  if (index < 0 || index >= BandCount()) throw BoundsError(u"List index out of bounds (" + IntToStr(index) + u")");
  return bands_[static_cast<std::size_t>(index)];
}

GridBand* BandedTableView::AddBand() {
  auto* band = plat::Create<GridBand>(this);
  // A band restored from a layout may hold an ID not handed out here.
  while (FindBandByID(nextBandId_)) ++nextBandId_;
  band->id_ = nextBandId_++;
  bands_.push_back(band);
  int index = static_cast<int>(bands_.size()) - 1;
  // Columns that asked for this band before it existed take their place.
  for (GridColumn* c : ColumnList()) {
    BandedColumnPosition* p = c->Position();
    if (p && !p->band_ && p->wanted_ == index) PlaceColumn(c, band, p->rowIndex_, p->order_);
  }
  return band;
}

GridBand* BandedTableView::AddStoredBand(int id) {
  GridBand* band = AddBand();
  // The layout's ID is taken only if it is not negative and no band has it; otherwise the one from
  // AddBand stays. That includes the case in which AddBand happened to give out the same number.
  if (id >= 0 && !FindBandByID(id)) band->id_ = id;
  return band;
}

GridBand* BandedTableView::FindBandByID(int id) const {
  for (GridBand* b : bands_)
    if (b->ID() == id) return b;
  return nullptr;
}

std::vector<GridColumn*> BandedTableView::RowColumns(const GridBand* band, int row) const {
  std::vector<GridColumn*> out;
  for (GridColumn* c : ColumnList())
    if (c->Position() && c->Position()->band_ == band && c->Position()->rowIndex_ == row) out.push_back(c);
  // Places can be equal for a moment while PlaceColumn moves a column; the stable sort then keeps
  // the order of the view.
  std::stable_sort(out.begin(), out.end(),
                   [](GridColumn* a, GridColumn* b) { return a->Position()->order_ < b->Position()->order_; });
  return out;
}

void BandedTableView::PlaceColumn(GridColumn* column, GridBand* band, int row, int place) {
  BandedColumnPosition* p = column->Position();
  if (!p) return;
  if (p->band_) {
    // The old row is closed up first, while the column still belongs to it: A B C without B leaves
    // A at 0 and C at 1.
    auto old = RowColumns(p->band_, p->rowIndex_);
    plat::EraseFrom(old, static_cast<const GridColumn*>(column));
    for (std::size_t i = 0; i < old.size(); ++i) old[i]->Position()->order_ = static_cast<int>(i);
  }
  p->band_ = band;
  p->rowIndex_ = row < 0 ? 0 : row;
  // wanted_ is left alone here, so that the wish SetBandIndex noted for a band yet to come
  // survives.
  if (!band) return;
  p->wanted_ = band->Index();
  auto list = RowColumns(band, p->rowIndex_);
  plat::EraseFrom(list, static_cast<const GridColumn*>(column));
  // The column may be in the list already, so it is taken out and the limit applied to the rest.
  // INT_MAX thus means the end. Renumbering the whole row keeps its places at 0, 1, 2 without
  // gaps.
  int at = std::clamp(place, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + at, column);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->Position()->order_ = static_cast<int>(i);
}

void BandedTableView::ColumnAdded(GridColumn* column) {
  TableView::ColumnAdded(column);
  BandedColumnPosition* p = column->Position();
  if (!p) return;
  int want = p->wanted_;
  // Covers the column that asked for a band before it joined the view. If the band does not exist
  // yet, AddBand does this later.
  if (want >= 0 && want < BandCount())
    PlaceColumn(column, bands_[static_cast<std::size_t>(want)], p->rowIndex_, INT_MAX);
}

std::vector<GridColumn*> BandedTableView::VisibleColumns() const {
  std::vector<GridColumn*> out;
  // Bands set the order here, not the columns' own indexes, and a column without a band does not
  // appear at all.
  for (GridBand* b : bands_) {
    if (!b->Visible()) continue;
    for (GridColumn* c : b->Columns())
      if (c->Visible()) out.push_back(c);
  }
  return out;
}

plat::Component* BandedTableView::AddCollectionItem(WideView collection) {
  return SameText(collection, u"Bands") ? AddBand() : nullptr;
}

bool BandedTableView::ClearCollection(WideView collection) {
  if (!SameText(collection, u"Bands")) return false;
  // Freeing a band takes it out of bands_ through Notification, so the loop runs over a copy.
  auto list = bands_;
  for (GridBand* b : list) b->Free();
  return true;
}

void BandedTableView::Notification(plat::Component* c, plat::Operation op) {
  TableView::Notification(c, op);
  if (op != plat::opRemove) return;
  auto* band = dynamic_cast<GridBand*>(c);
  // A band of another view is not in bands_ and ends the work here.
  if (!band || !plat::EraseFrom(bands_, static_cast<const GridBand*>(band))) return;
  for (GridColumn* col : ColumnList())
    if (col->Position() && col->Position()->band_ == band) {
      col->Position()->band_ = nullptr;
      // With the wish cleared, the next band to get the old index does not draw these columns in.
      col->Position()->wanted_ = -1;
    }
}

bool TableView::UserClickColumnHeader(GridColumn* column) {
  if (!column || column->GridView() != this || !column->Visible()) return false;
  // Only tells the handler: the sort order is not changed here.
  OnColumnHeaderClick(this, column);
  return true;
}

bool TableView::HeaderColours(GridColumn* column, ui::Color& fill, ui::Color& frame) {
  if (!column || !OnCustomDrawColumnHeader.Assigned()) return false;
  HeaderPaint paint;
  OnCustomDrawColumnHeader(this, column, paint);
  // fill and frame are written only when the handler has set Done; otherwise the caller's
  // variables keep what they held.
  if (!paint.Done) return false;
  fill = paint.Fill;
  frame = paint.Frame;
  return true;
}

bool TableView::UserMoveColumn(GridColumn* column, int index) {
  if (!column || column->GridView() != this) return false;
  column->SetIndex(index);
  // SetIndex alone raises no event, so a move by program stays silent. The event comes even when
  // the column ends where it was.
  OnColumnPosChanged(this, column);
  return true;
}

bool TableView::UserSizeColumn(GridColumn* column, int width) {
  if (!column || column->GridView() != this) return false;
  column->SetWidth(width);
  OnColumnSizeChanged(this, column);
  return true;
}

void TableView::ApplyBestFit(const ui::Font& font) {
  // Turns points into pixels at 96 to the inch, so a size of 9 gives 12.
  const int em = font.size * 96 / 72;
  auto widthOf = [em](WideView text) {
    int w = 0;
    // An estimate without measuring glyphs: characters from 0x2E80 up count a full em, the others
    // half, rounded up. With an em of 12, Total comes to 5 x 6 = 30, and the padding makes it 42.
    for (char16_t ch : text) w += ch >= 0x2E80 ? em : (em + 1) / 2;
    return w;
  };
  constexpr int kPadding = 12;
  const int rows = RowCount();
  for (GridColumn* column : VisibleColumns()) {
    int widest = widthOf(column->Caption());
    // Every row is read for each visible column, so the cost grows with rows times columns.
    for (int r = 0; r < rows; ++r) widest = std::max(widest, widthOf(RowDisplayText(r, column)));
    column->SetWidth(widest + kPadding);
  }
}

}  // namespace plat::dbui
