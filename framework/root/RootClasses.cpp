// The root form and data module, the design dialogs and the plain controls
// the framework's resources name that no other library registers.
// Registered by name, so that resources can create them by class name.
#include "framework/root/CodeConverter.h"
#include "framework/root/DesignDialogs.h"
#include "framework/root/DmRadical.h"
#include "framework/root/FArray.h"
#include "framework/root/MsgCF.h"
#include "framework/root/RadicalCF.h"
#include "framework/root/ZqDsn.h"
#include "framework/root/ZqForm.h"
#include "framework/root/ZqUCDDObject.h"
#include "framework/root/nonCxZqFORM.h"
#include "platform/object/ClassInfo.h"
#include "platform/ui/Gauges.h"
#include "platform/ui/Grids.h"
#include "platform/ui/HintStyle.h"
#include "platform/ui/ListViews.h"

namespace {

void RegisterRootClasses() {
  plat::ui::StringGrid::StaticClass();
  plat::ui::Gauge::StaticClass();
  plat::ui::Bevel::StaticClass();
  plat::ui::HintStyleController::StaticClass();
  plat::ui::CheckListBox::StaticClass();
  plat::ui::ListView::StaticClass();
  TCodeConverter::StaticClass();
  TZqUCDDObject::StaticClass();
  TnonCxZqForm::StaticClass();
  TZqForm::StaticClass();
  TZqNForm::StaticClass();
  TCaptionForm::StaticClass();
  TAlignmentFormI::StaticClass();
  TSizeFormI::StaticClass();
  TfrmFArray::StaticClass();
  TfrmMsgCF::StaticClass();
  TdmRadical::StaticClass();
  TfrmRadical::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(framework_root, &RegisterRootClasses);
