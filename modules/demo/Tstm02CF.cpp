#include "modules/demo/Tstm02CF.h"

#include "modules/demo/Tstm02SerialCF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"

namespace {

constexpr char16_t kRememberFields[] = u"TP001,TP003";
constexpr char16_t kRequiredFields[] = u"cdsMain:TP001,TP003,TP004;cdsBody1:TQ004";

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm02, TfrmDouble);

void TfrmTstm02::SetupWindow() {
  SetCfmCodeField(u"TP008");
  SetCfmCodeBodyField(u"TQ008");
  // The confirm date proposed is the document's own date.
  SetCfmDateField(u"TP003");
  // A copied document takes the serial numbers of its lines along.
  SetBodyExtraSet(u"cdsFoot");
  FRequiredFields = kRequiredFields;
  dm()->SetRememberField(kRememberFields);
  // A new document is entered from its type on.
  FirstFocus = edTP001;
}

void TfrmTstm02::InitializeDockPanel() {
  TfrmDouble::InitializeDockPanel();
  auto* serials = plat::Create<TfrmTstm02Serial>(this);
  if (DynamicCreateDockPanel(nullptr, serials, plat::ui::dtBottom, u"序號")) SetFootForm(serials);
}

void TfrmTstm02::SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder) {
  TfrmDouble::SetTableIndex(DataSet, xWhere, xOrder);
  auto* serials = dm() ? dynamic_cast<plat::data::ClientDataSet*>(dm()->FindComponent(u"cdsFoot")) : nullptr;
  if (serials && dm()->cdsBody1->Active() && !serials->Active()) serials->Open();
}
