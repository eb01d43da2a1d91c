// Start-up block of the test module library: registers its main form class.
#include "runtime/LibraryExports.h"
#include "runtime/MainFormContract.h"
#include "tests/runtime/TestMainForm.h"

namespace {

const bool c_bStarted = [] {
  frmRadicalClass = &runtimetest::CreateTestMainForm;
  return true;
}();

}  // namespace
