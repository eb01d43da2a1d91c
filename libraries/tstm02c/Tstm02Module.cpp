// Start-up block of the demonstration library tstm02c.so: registers its
// main form class and hands the framework the library's build settings.
#include "framework/forms/DeliverableOptions.h"
#include "modules/demo/Tstm02CF.h"
#include "runtime/LibraryExports.h"
#include "runtime/MainFormContract.h"

namespace {

const bool c_bStarted = [] {
  frmRadicalClass = &CreateTstm02MainForm;
#ifdef ERP_DIALOG_GRIDS
  SetDialogGridSections(DialogGridSections::ERP_DIALOG_GRIDS);
#endif
#ifdef ERP_SIGNOFF_TITLES
  SetSignOffTitles(SignOffTitles::ERP_SIGNOFF_TITLES);
#endif
  return true;
}();

}  // namespace
