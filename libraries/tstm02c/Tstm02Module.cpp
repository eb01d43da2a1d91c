// Start-up block of the demonstration library tstm02c.so: registers its
// main form class and hands the framework the library's build settings.
#include "framework/root/DeliverableOptions.h"
#include "modules/demo/Tstm02CF.h"
#include "runtime/LibraryExports.h"

namespace {

const bool c_bStarted = StartDeliverable(&CreateMainForm<TfrmTstm02>);

}  // namespace
