// The order's deposit: its ratio TC045, paid at once or in instalments
// (cdsHand, table COPUC), each with a ratio of the order's value, an amount
// and an expected receipt date.
//
// Two header switches govern it: TC070C (deposit in instalments, behind
// TC070) makes the deposit ratio the sum of the instalments' ratios and
// locks its edit; TC153C (multi-period payment, behind TC153) rules the
// deposit out. While the window's whole-document check puts the switch back
// (FRollBack) they only mirror themselves into the stored fields.
//
// An instalment's ratio and amount follow each other through the deposit
// window: the ratio's rule asks for the amount with Do_CheckUC004_5 set, so
// the amount's rule does not ask for the ratio in turn, and the other way
// round with Do_CheckUC005_4.
#include "modules/sales/vori06/Vori06CD.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;

namespace {

// A control of the order window enabled or disabled; nothing without the
// window or the control.
void DepEnable(const TdmVori06& dm, WideView name, bool enabled) {
  const TVori06FormContract* window = dm.Win();
  plat::Component* found = window ? window->WindowControl(name) : nullptr;
  if (plat::ui::Control* control = found ? found->AsControl() : nullptr) control->SetEnabled(enabled);
}

// A ratio or an amount: a number not below 0.
void DepCheckNotNegative(const TdmVori06& dm, Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() >= 0) return;
  if (dm.Brain) dm.Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
  plat::Abort();
}

// Sets a flag of the module for the life of one call into the deposit
// window and puts back what it was, also when the call aborts.
class TDepFlagSet {
 public:
  explicit TDepFlagSet(bool& Flag) : FFlag(Flag), FBefore(Flag) { FFlag = true; }
  ~TDepFlagSet() { FFlag = FBefore; }
  TDepFlagSet(const TDepFlagSet&) = delete;
  TDepFlagSet& operator=(const TDepFlagSet&) = delete;

 private:
  bool& FFlag;
  bool FBefore;
};

}  // namespace

// ---- Header switches --------------------------------------------------------------------------

void TdmVori06::cdsMainTC045Validate(Field* Sender) { DepCheckNotNegative(*this, Sender); }

void TdmVori06::cdsMainTC070CValidate(Field* Sender) {
  const bool instalments = Sender->AsWideString() == u"Y";
  SetFieldByString(cdsMain->FieldByName(u"TC070"), instalments ? u"Y" : u"N", false);
  if (Sw().FRollBack) return;
  if (!instalments) {
    // The ratio stays as it was; a person may change it again.
    DepEnable(*this, u"edTC045", true);
    return;
  }
  SetFieldByVariant(cdsMain->FieldByName(u"TC045"), Variant(SumInstalmentRatios() * 100), true);
  DepEnable(*this, u"edTC045", false);
}

void TdmVori06::cdsMainTC153CValidate(Field* Sender) {
  const bool periods = Sender->AsWideString() == u"Y";
  SetFieldByString(cdsMain->FieldByName(u"TC153"), periods ? u"Y" : u"N", false);
  if (Sw().FRollBack) return;
  if (!periods) {
    DepEnable(*this, u"edTC045", true);
    DepEnable(*this, u"chkTC070", true);
    return;
  }
  // An order paid over periods takes no deposit.
  SetFieldByString(cdsMain->FieldByName(u"TC070"), u"N", false);
  SetFieldByString(cdsMain->FieldByName(u"TC070C"), u"N", false);
  DepEnable(*this, u"chkTC070", false);
  SetFieldByVariant(cdsMain->FieldByName(u"TC045"), Variant(0), true);
  DepEnable(*this, u"edTC045", false);
}

double TdmVori06::SumInstalmentRatios() {
  if (!cdsHand->Active()) return 0;
  // An instalment being typed counts: it is posted first, as leaving the
  // row would post it (an untouched new one is dropped).
  cdsHand->CheckBrowseMode();
  if (cdsHand->IsEmpty()) return 0;
  plat::data::ControlsOff controls(cdsHand);
  TDataSourceEvents events;
  SuspendDataSourceEvents(dsHand, events);
  plat::data::Bookmark position = cdsHand->GetBookmark();
  plat::ScopeExit back([&] {
    if (cdsHand->BookmarkValid(position)) cdsHand->GotoBookmark(position);
    cdsHand->FreeBookmark(position);
    ResumeDataSourceEvents(dsHand, events);
  });
  Field* ratio = cdsHand->FieldByName(u"UC004");
  double sum = 0;
  for (cdsHand->First(); !cdsHand->Eof(); cdsHand->Next()) sum += ratio->IsNull() ? 0 : ratio->AsFloat();
  return sum;
}

// ---- Instalments ------------------------------------------------------------------------------

void TdmVori06::cdsHandUC004Validate(Field* Sender) {
  // The amount's rule asked the deposit window for this ratio.
  if (Do_CheckUC005_4) return;
  if (IsDataSetEditing(cdsHand) && !Sender->IsNull() && CompareFloat(Sender->AsFloat() * 100, 100) > 0) {
    if (Brain) Brain->ZqMessage(u"E", u"102192");
    plat::Abort();
  }
  DepCheckNotNegative(*this, Sender);
  TDepFlagSet asking(Do_CheckUC004_5);
  if (TVori06FormContract* window = Win()) window->CheckUC004_5();
}

void TdmVori06::cdsHandUC005Validate(Field* Sender) {
  // The ratio's rule asked the deposit window for this amount.
  if (Do_CheckUC004_5) return;
  DepCheckNotNegative(*this, Sender);
  TDepFlagSet asking(Do_CheckUC005_4);
  if (TVori06FormContract* window = Win()) window->CheckUC005_4();
}

void TdmVori06::cdsHandUC006Validate(Field* Sender) { DateFieldValidate(Sender); }
