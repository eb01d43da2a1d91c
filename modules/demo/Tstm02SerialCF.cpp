#include "modules/demo/Tstm02SerialCF.h"

#include "modules/demo/Tstm02CD.h"
#include "modules/demo/Tstm02CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"

namespace {

// Decimals of the stored quantities (NUMERIC(16,3)).
constexpr int kQuantityDecimals = 3;

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm02Serial, TfrmSimpleBody);

void TfrmTstm02Serial::FormCreate(plat::Component* Sender) {
  // The sales module is the owner window's, made before this window.
  auto* owner = dynamic_cast<TfrmTstm02*>(Owner());
  TdmTstm02* module = owner ? owner->dm() : nullptr;
  if (module && DBGridDBBTV)
    static_cast<plat::dbui::DBDataController&>(DBGridDBBTV->DataController())
        .SetDataSource(dynamic_cast<plat::data::DataSource*>(module->FindComponent(u"dsFoot")));
  TfrmSimpleBody::FormCreate(Sender);
}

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
