// The data-aware controls, grids, views, columns and editor kinds, so that
// window resources can create them by class name.
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassInfo.h"

namespace plat::dbui {

namespace {

// Each StaticClass call is made for its side effect: the class registers itself by name on the
// first call, and later calls return the same info. A new control class needs a line here too.
void RegisterDbuiClasses() {
  RegisterEditPropertiesClasses();
  // The two collection item classes are named here because RegisterEditPropertiesClasses covers
  // the editor kinds only.
  EditButton::StaticClass();
  ImageComboBoxItem::StaticClass();
  DBTextEdit::StaticClass();
  DBMaskEdit::StaticClass();
  DBButtonEdit::StaticClass();
  DBMemo::StaticClass();
  DBDateEdit::StaticClass();
  FDBEdit::StaticClass();
  DBCheckBox::StaticClass();
  DBImageComboBox::StaticClass();
  DBLabelEdit::StaticClass();
  DBLabel::StaticClass();
  F2Button::StaticClass();
  Grid::StaticClass();
  GridSite::StaticClass();
  GridLevel::StaticClass();
  GridInplaceEdit::StaticClass();
  DataController::StaticClass();
  DBDataController::StaticClass();
  GridItemDataBinding::StaticClass();
  BandedColumnPosition::StaticClass();
  GridColumn::StaticClass();
  GridDBColumn::StaticClass();
  GridBandedColumn::StaticClass();
  GridDBBandedColumn::StaticClass();
  GridBand::StaticClass();
  TableView::StaticClass();
  DBTableView::StaticClass();
  BandedTableView::StaticClass();
  DBBandedTableView::StaticClass();
}

}  // namespace

// RegisterDbuiClasses has internal linkage, so the address handed over here is how code outside
// this source reaches it.
PLAT_LIBRARY_CLASS_UNIT(platform_dbui, &RegisterDbuiClasses);

}  // namespace plat::dbui
