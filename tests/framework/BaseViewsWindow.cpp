/*
 * Builds the window from an XML resource on top of the base window's components, and writes two of
 * its table views to a stream, each under its own name, before the base window's own store runs.
 * Flags let a test leave the grids out or turn the answer to false.
 */
#include "tests/framework/BaseViewsWindow.h"

#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/BaseTestWindow.h"

namespace viewstest {

using plat::dbui::GetStoredPropertiesEvent;

PLAT_DEFINE_CLASS(TfrmViewsTestWindow, TfrmBase);

TDMClass TfrmViewsTestWindow::getDMClass() { return &basetest::TdmBaseTestModule::StaticClass(); }

void TfrmViewsTestWindow::InitComponents() {
  TfrmBase::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TfrmViewsTestWindow.xml"));
}

bool TfrmViewsTestWindow::GridStoreToStream(plat::MemoryStream& xStream) {
  if (storesGrids) {
    Store(*gdBody1DBBTV, xStream);
    Store(*gdHeadDBTableView1, xStream);
  }
  // Runs before storedAnswer is looked at, so the base part is stored even when a test wants a
  // false answer.
  const bool base = TfrmBase::GridStoreToStream(xStream);
  return storedAnswer && base;
}

void TfrmViewsTestWindow::FormShow(plat::Component* Sender) {
  DoLoadGridSetting(false);
  TfrmBase::FormShow(Sender);
}

void TfrmViewsTestWindow::Store(plat::dbui::TableView& view, plat::MemoryStream& stream) {
  view.OnGetStoredProperties = GetStoredPropertiesEvent::Bind<&TfrmBase::GridViewGetStoredProperties>(this);
  for (plat::dbui::GridColumn* c : view.ColumnList())
    c->OnGetStoredProperties = GetStoredPropertiesEvent::Bind<&TfrmBase::BandColumnGetStoredProperties>(this);
  view.StoreToStream(stream, plat::dbui::kDefaultStoreOptions, u"", view.Name());
}

}  // namespace viewstest
