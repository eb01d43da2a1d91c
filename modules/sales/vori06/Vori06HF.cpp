#include "modules/sales/vori06/Vori06HF.h"

#include "modules/sales/vori06/Vori06CD.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmVORI06HF, TfrmSimpleBody);

using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

TdmVori06* OrderModule(const TfrmSimpleBody& window) { return dynamic_cast<TdmVori06*>(window.BaseDM()); }

// The ratios and the amounts of every instalment but the current one, read
// from the window's copy of the rows.
struct TOtherInstalments {
  double ratios = 0;
  double amounts = 0;
};

TOtherInstalments OthersOf(const TfrmSimpleBody& window, const WideString& current) {
  TOtherInstalments result;
  ClientDataSet* clone = window.SimpleBodyClone();
  if (!clone || !clone->Active()) return result;
  plat::data::ControlsOff controls(clone);
  for (clone->First(); !clone->Eof(); clone->Next()) {
    if (clone->FieldByName(u"UC003")->AsWideString() == current) continue;
    result.ratios += clone->FieldByName(u"UC004")->AsFloat();
    result.amounts += clone->FieldByName(u"UC005")->AsFloat();
  }
  return result;
}

}  // namespace

double TfrmVORI06HF::OrderValue() const {
  const TdmVori06* dm = OrderModule(*this);
  if (!dm) return 0;
  const double amount = dm->cdsMain->FieldByName(u"TC029")->AsFloat();
  if (dm->cdsMain->FieldByName(u"TC016")->AsWideString() == u"1")
    return amount + dm->cdsMain->FieldByName(u"TC030")->AsFloat();
  return amount;
}

void TfrmVORI06HF::CheckUC004_5() {
  TdmVori06* dm = OrderModule(*this);
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!dm || !rows || !dm->Do_CheckUC004_5) return;
  const double base = OrderValue();
  const double ratio = rows->FieldByName(u"UC004")->AsFloat();
  const TOtherInstalments others = OthersOf(*this, rows->FieldByName(u"UC003")->AsWideString());
  const double amount = CompareFloat(others.ratios + ratio, 1) == 0 ? base - others.amounts : ratio * base;
  SetFieldByVariant(rows->FieldByName(u"UC005"), Variant(amount), true);
}

void TfrmVORI06HF::CheckUC005_4() {
  TdmVori06* dm = OrderModule(*this);
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!dm || !rows || !dm->Do_CheckUC005_4) return;
  const double base = OrderValue();
  // An order without a value gives no ratio to derive; the ratio stays.
  if (CompareFloat(base, 0) == 0) return;
  const double ratio = rows->FieldByName(u"UC005")->AsFloat() / base;
  SetFieldByVariant(rows->FieldByName(u"UC004"), Variant(ratio * 100), true);
}
