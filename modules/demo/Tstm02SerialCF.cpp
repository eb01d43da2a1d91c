#include "modules/demo/Tstm02SerialCF.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"

namespace {

// Decimals of the stored quantities (NUMERIC(16,3)).
constexpr int kQuantityDecimals = 3;

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm02Serial, TfrmSimpleBody);

void TfrmTstm02Serial::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  if (ParentDataSet()) UpdateFromSimplyBody(ParentDataSet()->FieldByName(u"TQ005"), u"TR006", kQuantityDecimals, u"");
}

bool TfrmTstm02Serial::OnCheckDup() {
  plat::data::ClientDataSet* ds = SimpleBodyDataSet();
  // A serial number is sold once: a range that touches another of the
  // line is refused.
  return SeriesCheckDuplicate(nullptr, ds->FieldByName(u"TR004"), ds->FieldByName(u"TR005"), u"", u"", false) != 0;
}
