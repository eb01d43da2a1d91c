#include "modules/demo/Tstm02CF.h"

#include "modules/demo/Tstm02CD.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"

using plat::Component;

namespace {

constexpr char16_t kRememberFields[] = u"TP001,TP003";
constexpr char16_t kRequiredFields[] = u"cdsMain:TP001,TP003,TP004;cdsBody1:TQ004";

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm02, TfrmDouble);

TMainFormContract* CreateTstm02MainForm(Component* owner) { return plat::Create<TfrmTstm02>(owner); }

TDMClass TfrmTstm02::getDMClass() { return &TdmTstm02::StaticClass(); }

TdmTstm02* TfrmTstm02::dm() const { return dynamic_cast<TdmTstm02*>(FDM); }

void TfrmTstm02::FormCreate(Component* Sender) {
  TfrmDouble::FormCreate(Sender);
  SetCfmCodeField(u"TP008");
  FRequiredFields = kRequiredFields;
  dm()->SetRememberField(kRememberFields);
  // A new document is entered from its type on.
  FirstFocus = edTP001;
}
