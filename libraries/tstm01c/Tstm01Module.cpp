// Start-up block of the demonstration library tstm01c.so: registers its
// main form class.
#include "runtime/LibraryExports.h"
#include "runtime/MainFormContract.h"
#include "modules/demo/Tstm01CF.h"

namespace {

const bool c_bStarted = [] {
  frmRadicalClass = &CreateTstm01MainForm;
  return true;
}();

}  // namespace
