/*
 * Supplies the data module and the two windows that framework tests run against, built from XML
 * resources loaded after the base class has made its own components. The first window queries and
 * saves through its data module and counts save attempts. The second records the layout when
 * designing ends and passes it on to the base only if told to.
 */
#include "tests/framework/BaseTestWindow.h"

#include <exception>
#include <filesystem>

#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"

namespace basetest {

// Resolved from the path of this source at compile time, so the tests need the source tree to stay
// in place.
WideString TestResourceFile(WideView name) {
  const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "resources";
  return plat::W((folder / plat::U8(name)).string());
}

// ---- The data module ------------------------------------------------------------------------

PLAT_DEFINE_CLASS(TdmBaseTestModule, TdmSingle);

void TdmBaseTestModule::InitComponents() {
  TdmSingle::InitComponents();
  plat::LoadResourceFile(*this, TestResourceFile(u"TdmBaseTestModule.xml"));
}

// ---- The window ---------------------------------------------------------------------------------

PLAT_DEFINE_CLASS(TfrmBaseTestWindow, TfrmBase);

void TfrmBaseTestWindow::InitComponents() {
  TfrmBase::InitComponents();
  plat::LoadResourceFile(*this, TestResourceFile(u"TfrmBaseTestWindow.xml"));
}

void TfrmBaseTestWindow::SetupWindow() {
  FRequiredFields = u"cdsMain:BA001,BA002";
  dm()->SetRememberField(u"BA003");
}

// The remembered values are cleared before the base adds the record; with false they stay.
bool TfrmBaseTestWindow::DoMyAdd(bool xClearRemember) {
  if (xClearRemember && dm()) dm()->ClearMainRemember();
  return TfrmBase::DoMyAdd(xClearRemember);
}

bool TfrmBaseTestWindow::DoMyQuery() {
  if (!FDM) return false;
  SetTableIndex(MainDataSet(), queryWhere, queryOrder);
  SetDataPhase(dpBrowse);
  return MainDataSet()->Active();
}

bool TfrmBaseTestWindow::DoMySave() {
  ++saves;
  plat::data::ClientDataSet* cds = MainDataSet();
  if (!cds || !cds->Active()) return false;
  try {
    if (cds->State() == plat::data::dsEdit || cds->State() == plat::data::dsInsert) cds->Post();
  } catch (const std::exception&) {
    // The required-field check refused the post and told the user.
    return false;
  }
  bool saved = false;
  try {
    saved = FDM->UpdateClient(cds);
  } catch (const std::exception&) {
    saved = false;
  }
  // Both a false result and an exception from the update set FSaveError; a refused post has
  // already returned without it.
  if (!saved) {
    FSaveError = true;
    return false;
  }
  SetDataPhase(dpBrowse);
  return true;
}

// ---- The window to design ------------------------------------------------------------------------

PLAT_DEFINE_CLASS(TfrmDesignTestWindow, TfrmBase);

TDMClass TfrmDesignTestWindow::getDMClass() { return &TdmBaseTestModule::StaticClass(); }

void TfrmDesignTestWindow::InitComponents() {
  TfrmBase::InitComponents();
  plat::LoadResourceFile(*this, TestResourceFile(u"TfrmDesignTestWindow.xml"));
}

void TfrmDesignTestWindow::EndDesign() {
  // Counted and captured even when storesLayout is false, so a test can inspect a layout that was
  // not stored.
  ++ends;
  endedLayout = GetXML();
  if (storesLayout) TfrmBase::EndDesign();
}

}  // namespace basetest
