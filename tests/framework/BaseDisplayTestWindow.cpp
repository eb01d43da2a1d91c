/*
 * Loads the window and its data module from XML resources and links them through getDMClass. The
 * window queries and saves through the main dataset, while Validate_CMSMF turns the current
 * record's currency into decimal counts.
 */
#include "tests/framework/BaseDisplayTestWindow.h"

#include <exception>

#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/StdCtrls.h"
#include "tests/framework/BaseTestWindow.h"

namespace displaytest {

// ---- The data module ------------------------------------------------------------------------

PLAT_DEFINE_CLASS(TdmNumbersTestModule, TdmSingle);

void TdmNumbersTestModule::InitComponents() {
  TdmSingle::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TdmNumbersTestModule.xml"));
}

void TdmNumbersTestModule::Validate_CMSMF() {
  TdmSingle::Validate_CMSMF();
  // Counted before the currency check, so calls whose check fails are included.
  ++validations;
  Variant rates;
  if (!CheckCMSMF(cdsMain->FieldByName(u"NA002"), u"CMSMF", u"01", Variant(), rates, u"")) return;
  // Elements 1 to 4 of rates fill NumberLength[5] to NumberLength[8]; a failed check returns
  // earlier and skips this assignment.
  for (int i = 1; i <= 4; ++i) NumberLength[4 + i] = rates[i].ToInt();
}

// ---- The window ---------------------------------------------------------------------------------

PLAT_DEFINE_CLASS(TfrmNumbersTestWindow, TfrmBase);

TDMClass TfrmNumbersTestWindow::getDMClass() { return &TdmNumbersTestModule::StaticClass(); }

void TfrmNumbersTestWindow::InitComponents() {
  TfrmBase::InitComponents();
  plat::LoadResourceFile(*this, basetest::TestResourceFile(u"TfrmNumbersTestWindow.xml"));
}

bool TfrmNumbersTestWindow::DoMyQuery() {
  if (!FDM) return false;
  SetTableIndex(MainDataSet(), u"All", u"NA001");
  SetDataPhase(dpBrowse);
  return MainDataSet()->Active();
}

bool TfrmNumbersTestWindow::DoMySave() {
  plat::data::ClientDataSet* cds = MainDataSet();
  if (!cds || !cds->Active()) return false;
  // An open edit is posted first so that UpdateClient gets it as a finished change. If the update
  // fails, the method returns before the phase goes back to browse.
  if (cds->State() == plat::data::dsEdit || cds->State() == plat::data::dsInsert) cds->Post();
  if (!FDM->UpdateClient(cds)) return false;
  SetDataPhase(dpBrowse);
  return true;
}

}  // namespace displaytest
