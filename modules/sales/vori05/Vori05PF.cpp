/*
 * Makes the quotation's copy wizard, shows it and supplies its picks and checks. A wizard from
 * CreateVori05PF is good for one OpenCopyForm2 call, which frees it, so the next copy has to
 * create another. The picks and page handlers name the tables and fields and leave the work to the
 * TfrmCopy base.
 */
#include "modules/sales/vori05/Vori05PF.h"

#include <exception>

#include "framework/root/CodeConverter.h"
#include "platform/core/ScopeExit.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

PLAT_DEFINE_CLASS(TfrmVori05PF, TfrmCopy);

TfrmVori05PF* frmVori05PF = nullptr;

TfrmVori05PF* CreateVori05PF(Component* AOwner) {
  try {
    frmVori05PF = plat::Create<TfrmVori05PF>(AOwner);
  } catch (const std::exception&) {
    // The failure shows only as nullptr, which must be tested before OpenCopyForm2, as that uses
    // the wizard unchecked.
    frmVori05PF = nullptr;
  }
  return frmVori05PF;
}

bool TfrmVori05PF::OpenCopyForm2(TfrmVori05PF* Wizard, Component* AOwner, bool xAllowEmpty, Variant& xExtraCubic,
                                 Variant& xBodyRecords, Variant& xMainRecord, WideView xKeyFields,
                                 plat::data::DataSource* xDataSource, plat::data::DataSet* xDataSet) {
  // The wizard is freed by the show below; the unit's pointer must not
  // outlive it.
  plat::ScopeExit forget([Wizard] {
    // Cleared only while it still points to this wizard, so a pointer to another one is kept.
    if (frmVori05PF == Wizard) frmVori05PF = nullptr;
  });
  // The framework translates a wizard in Traditional Chinese only; the
  // quotation's is translated in every language.
  if (auto* ownerForm = dynamic_cast<ZqFormCore*>(AOwner);
      ownerForm && ownerForm->ZqConverter && Wizard->Language() != u"CHT") {
    Wizard->ZqConverter = ownerForm->ZqConverter;
    Wizard->ZqConverter->FormTranslate(*Wizard);
  }
  return ShowCopyForm(Wizard, AOwner, xDataSet, xDataSource, xKeyFields, xMainRecord, xBodyRecords, xExtraCubic,
                      xAllowEmpty);
}

void TfrmVori05PF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmCopy::OpenF2Window(Key, ActiveCtrl);
  if (!ActiveCtrl) return;
  if (ActiveCtrl == edSource(1)) {
    // Type and number are filled together from the one quotation picked.
    PickIntoEdits(u"edSource1", u"edSource1,edSource2", false, false, Variant(u""), u"07", u"COPTA");
  } else if (ActiveCtrl == edDest(1)) {
    // The quotation types the user may enter quotations of.
    TBrokers* brain = OwnerBrain();
    // Without a broker the user ID goes in empty.
    const Variant values = plat::VarArrayOf({Variant(u"21"), Variant(brain ? brain->UserID() : WideString())});
    PickIntoEdits(u"edDest1", u"edDest1", false, false, values, u"01", u"CMSMQ");
  }
}

void TfrmVori05PF::BBOKClick(Component* Sender) { NextWhenSourceFound(Sender, u"COPTA", u"01"); }

void TfrmVori05PF::tbsDestEnter(Component*) { TakeSourceType(u"TA001"); }
