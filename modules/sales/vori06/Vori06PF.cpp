/*
 * Fits the general copy wizard to sales orders by naming the tables, keys and pick lists it works
 * with. OpenCopyForm2 starts it; the handlers then serve the source page, whose order must be
 * found in COPTC, and the destination page, which takes over the source's type.
 */
#include "modules/sales/vori06/Vori06PF.h"

#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

PLAT_DEFINE_CLASS(TfrmVori06PF, TfrmCopy);

bool TfrmVori06PF::OpenCopyForm2(TfrmVori06PF* Wizard, Component* AOwner, bool xAllowEmpty, Variant& xExtraCubic,
                                 Variant& xBodyRecords, Variant& xMainRecord, WideView xKeyFields,
                                 plat::data::DataSource* xDataSource, plat::data::DataSet* xDataSet) {
  // Only the order of the arguments changes; the three Variants are passed on for the results.
  return ShowCopyForm(Wizard, AOwner, xDataSet, xDataSource, xKeyFields, xMainRecord, xBodyRecords, xExtraCubic,
                      xAllowEmpty);
}

void TfrmVori06PF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmCopy::OpenF2Window(Key, ActiveCtrl);
  if (!ActiveCtrl) return;
  if (ActiveCtrl == edSource(1)) {
    // One pick fills both the type and the number.
    F2openEdits(u"edSource1", u"edSource1,edSource2", false, false, Variant(u""), u"23", u"COPTC");
  } else if (ActiveCtrl == edDest(1)) {
    // The order types the user may enter orders of.
    TBrokers* brain = OwnerBrain();
    // The last value narrows the types to the current user; without a broker it is an empty user
    // ID.
    const Variant values = plat::VarArrayOf(
        {Variant(u"22"), Variant(u"27"), Variant(u"1"), Variant(brain ? brain->UserID() : WideString())});
    F2openEdits(u"edDest1", u"edDest1", false, false, values, u"65", u"CMSMQ");
  }
}

void TfrmVori06PF::BBOKClick(Component* Sender) { NextWhenSourceFound(Sender, u"COPTC", u"03"); }

void TfrmVori06PF::tbsDestEnter(Component*) { TakeSourceType(u"TC001"); }
