// The framework's windows, data modules and the components their resources
// name, so that resources can create them by class name.
#include "framework/forms/BaseCD.h"
#include "framework/forms/BaseCF.h"
#include "framework/forms/CodeConverter.h"
#include "framework/forms/DesignDialogs.h"
#include "framework/forms/DmRadical.h"
#include "framework/forms/DmRadicalConnection.h"
#include "framework/forms/DoubleCD.h"
#include "framework/forms/DoubleCF.h"
#include "framework/forms/FArray.h"
#include "framework/forms/FOVInfo.h"
#include "framework/forms/FieldDapper.h"
#include "framework/forms/GetFAQInfo.h"
#include "framework/forms/MsgCF.h"
#include "framework/forms/QBECF.h"
#include "framework/forms/RadicalCF.h"
#include "framework/forms/SetBodySeqNo.h"
#include "framework/forms/SetOVINFO.h"
#include "framework/forms/SimpleBodyCF.h"
#include "framework/forms/SingleCD.h"
#include "framework/forms/SingleCF.h"
#include "framework/forms/StatusForm.h"
#include "framework/forms/UserDefOptCF.h"
#include "framework/forms/UserPageCF.h"
#include "framework/forms/ZqBookMark.h"
#include "framework/forms/ZqConfirmDate.h"
#include "framework/forms/ZqCopy.h"
#include "framework/forms/ZqDialogCF.h"
#include "framework/forms/ZqDsn.h"
#include "framework/forms/ZqForm.h"
#include "framework/forms/ZqQueryDF.h"
#include "framework/forms/ZqUCDDObject.h"
#include "framework/forms/nonCxZqFORM.h"
#include "platform/object/ClassInfo.h"
#include "platform/ui/Gauges.h"
#include "platform/ui/Grids.h"
#include "platform/ui/HintStyle.h"
#include "platform/ui/ListViews.h"

namespace {

// The calls are made for their side effect and the returned ClassInfo is dropped. A window or
// component that resources create by name belongs in this list, since nothing else in the program
// need mention its class before a resource asks for it.
void RegisterFormsClasses() {
  // Controls come first, then the windows and data modules that can hold them.
  plat::ui::StringGrid::StaticClass();
  plat::ui::Gauge::StaticClass();
  plat::ui::Bevel::StaticClass();
  plat::ui::HintStyleController::StaticClass();
  plat::ui::CheckListBox::StaticClass();
  plat::ui::ListView::StaticClass();
  TCodeConverter::StaticClass();
  TZqUCDDObject::StaticClass();
  TSimpleObjectBroker::StaticClass();
  TSocketConnection::StaticClass();
  TnonCxZqForm::StaticClass();
  TZqForm::StaticClass();
  TZqNForm::StaticClass();
  TfrmZqDialog::StaticClass();
  TfrmQueryDF::StaticClass();
  TfrmZqBookMark::StaticClass();
  TfrmPage::StaticClass();
  // The three designer dialogs derive straight from the platform's Form, not from TZqForm, and so
  // need their own entries like any other window.
  TCaptionForm::StaticClass();
  TAlignmentFormI::StaticClass();
  TSizeFormI::StaticClass();
  TfrmFArray::StaticClass();
  // TfrmMsgCF shows why the order is not critical: its StaticClass asks for TZqForm's first, so
  // the parent's class information exists before the child registers, and its local static makes a
  // repeated call harmless.
  TfrmMsgCF::StaticClass();
  TfrmStatus::StaticClass();
  TfrmUserDefOpt::StaticClass();
  TQBEForm::StaticClass();
  TfrmCopy::StaticClass();
  TZqConfirmDateForm::StaticClass();
  TfrmSetBodySeqNo::StaticClass();
  TfrmOVInfo::StaticClass();
  TfrmSetOVINFO::StaticClass();
  TfrmGetFAQINFO::StaticClass();
  TdmRadical::StaticClass();
  TdmBase::StaticClass();
  TdmSingle::StaticClass();
  TdmDouble::StaticClass();
  TQvFieldDapper::StaticClass();
  TfrmRadical::StaticClass();
  TfrmBase::StaticClass();
  TfrmSingle::StaticClass();
  TfrmSimpleBody::StaticClass();
  TfrmDouble::StaticClass();
}

}  // namespace

// The function sits in an unnamed namespace, so handing over its address here is its only way out
// of this file; without this line none of the calls above would run.
PLAT_LIBRARY_CLASS_UNIT(framework_forms, &RegisterFormsClasses);
