// Start-up block of the demonstration library tstm01c.so: registers its
// main form class and hands the framework the library's build settings.
#include "framework/root/DeliverableOptions.h"
#include "modules/demo/Tstm01CF.h"
#include "runtime/LibraryExports.h"

namespace {

const bool c_bStarted = StartDeliverable(&CreateMainForm<TfrmTstm01>);

}  // namespace
