// The document dialogs.
// Registered by name, so that resources can create them by class name.
#include "framework/dialogs/FOVInfo.h"
#include "framework/dialogs/GetFAQInfo.h"
#include "framework/dialogs/SetBodySeqNo.h"
#include "framework/dialogs/SetOVINFO.h"
#include "framework/dialogs/StatusForm.h"
#include "framework/dialogs/UserPageCF.h"
#include "framework/dialogs/ZqBookMark.h"
#include "framework/dialogs/ZqConfirmDate.h"
#include "framework/dialogs/ZqCopy.h"
#include "framework/dialogs/ZqDialogCF.h"
#include "framework/dialogs/ZqQueryDF.h"
#include "platform/object/ClassInfo.h"

namespace {

// The StaticClass calls are made for their effect alone, which is to make the classes known by
// name; their results are dropped. A new dialog that resources create by class name needs its
// header included above and its own line here.
void RegisterDialogsClasses() {
  TfrmZqDialog::StaticClass();
  TfrmQueryDF::StaticClass();
  TfrmZqBookMark::StaticClass();
  TfrmPage::StaticClass();
  TfrmStatus::StaticClass();
  TfrmCopy::StaticClass();
  TZqConfirmDateForm::StaticClass();
  TfrmSetBodySeqNo::StaticClass();
  TfrmOVInfo::StaticClass();
  TfrmSetOVINFO::StaticClass();
  TfrmGetFAQINFO::StaticClass();
}

}  // namespace

// Hands over the function's address; nothing else in these lines calls it, so without this the
// list above would never run.
PLAT_LIBRARY_CLASS_UNIT(framework_dialogs, &RegisterDialogsClasses);
