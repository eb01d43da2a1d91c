#include "modules/demo/Tstm02CD.h"

#include "framework/kernel/KnlDouble.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"

namespace {

// Decimals of the stored amounts (NUMERIC(16,2)).
constexpr int kAmountDecimals = 2;
constexpr double kTaxRate = 0.05;

}  // namespace

PLAT_DEFINE_CLASS(TdmTstm02, TdmDouble);

void TdmTstm02::DefaultData() {
  TdmDouble::DefaultData();
  // A new document starts unconfirmed.
  cdsMain->FieldByName(u"TP008")->SetAsString(u"N");
  // The number typed is only a proposal: the save takes the first free one
  // from it, so two people entering at once never collide.
  SetIsSeq(true);
}

void TdmTstm02::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  // A line joins its document unconfirmed; confirming and voiding change
  // header and lines together.
  cdsBody1->FieldByName(u"TQ008")->SetAsString(u"N");
}

bool TdmTstm02::BeforeBodyPost() {
  const double quantity = GetRoundFieldValue(cdsBody1->FieldByName(u"TQ005"), -1);
  const double price = GetRoundFieldValue(cdsBody1->FieldByName(u"TQ006"), -1);
  SetRoundFieldValue(cdsBody1->FieldByName(u"TQ007"), kAmountDecimals, quantity * price);
  return false;
}

void TdmTstm02::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  plat::data::Field* amount = cdsMain->FieldByName(u"TP006");
  UpdateFromBody(amount, u"TQ007", kAmountDecimals, u"");
  SetRoundFieldValue(cdsMain->FieldByName(u"TP007"), kAmountDecimals,
                     GetRoundFieldValue(amount, kAmountDecimals) * kTaxRate);
}
