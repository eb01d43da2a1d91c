#include "modules/sales/vori06/Vori06PF.h"

#include "framework/root/ZqDialogOwner.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

PLAT_DEFINE_CLASS(TfrmVori06PF, TfrmCopy);

namespace {

bool SourceFound(const Variant& v) {
  return plat::VarIsArray(v) && plat::VarArrayHighBound(v, 1) >= plat::VarArrayLowBound(v, 1);
}

void FocusEdit(plat::ui::WinControl* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

bool TfrmVori06PF::OpenCopyForm2(TfrmVori06PF* Wizard, Component* AOwner, bool xAllowEmpty, Variant& xExtraCubic,
                                 Variant& xBodyRecords, Variant& xMainRecord, WideView xKeyFields,
                                 plat::data::DataSource* xDataSource, plat::data::DataSet* xDataSet) {
  Wizard->FMainDataSet = xDataSet;
  return ShowCopyForm(Wizard, AOwner, xDataSet, xDataSource, xKeyFields, xMainRecord, xBodyRecords, xExtraCubic,
                      xAllowEmpty);
}

void TfrmVori06PF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmCopy::OpenF2Window(Key, ActiveCtrl);
  if (!ActiveCtrl) return;
  if (ActiveCtrl == edSource(1)) {
    F2openEdits(u"edSource1", u"edSource1,edSource2", false, false, Variant(u""), u"23", u"COPTC");
  } else if (ActiveCtrl == edDest(1)) {
    // The order types the user may enter orders of.
    auto* owner = dynamic_cast<TZqDialogOwner*>(Owner());
    TBrokers* brain = owner ? owner->Brain() : nullptr;
    const Variant values = plat::VarArrayOf(
        {Variant(u"22"), Variant(u"27"), Variant(u"1"), Variant(brain ? brain->UserID() : WideString())});
    F2openEdits(u"edDest1", u"edDest1", false, false, values, u"65", u"CMSMQ");
  }
}

void TfrmVori06PF::BBOKClick(Component* Sender) {
  if (pgcCopy->ActivePage() != tbsSource) {
    TfrmCopy::BBOKClick(Sender);
    return;
  }
  auto* owner = dynamic_cast<TZqDialogOwner*>(Owner());
  TBrokers* brain = owner ? owner->Brain() : nullptr;
  if (!brain) return;
  for (int i = 1; i <= 2; ++i) {
    if (!edSource(i)->Text().empty()) continue;
    brain->ZqMessage(u"E", u"000003", {Variant(lblSource(i)->Caption())});
    FocusEdit(edSource(i));
    return;
  }
  Variant found;
  const bool ran = brain->CheckValue(
      u"COPTC", u"03", plat::VarArrayOf({Variant(edSource(1)->Text()), Variant(edSource(2)->Text())}), found);
  if (ran && SourceFound(found)) {
    TfrmCopy::BBOKClick(Sender);
    return;
  }
  brain->ZqMessage(u"E", u"000001", {Variant(lblSource(1)->Caption() + u"+" + lblSource(2)->Caption())});
  pgcCopy->SetActivePage(tbsSource);
  FocusEdit(edSource(1));
}

void TfrmVori06PF::tbsDestEnter(Component* Sender) {
  if (FMainDataSet)
    if (plat::data::Field* type = FMainDataSet->FindField(u"TC001")) SetFieldByString(type, edSource(1)->Text(), false);
  FocusEdit(edDest(2));
}
