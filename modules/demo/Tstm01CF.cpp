#include "modules/demo/Tstm01CF.h"

#include "modules/demo/Tstm01CD.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"

using plat::Component;

namespace {

// The header fields carried into the next new record.
constexpr char16_t kRememberFields[] = u"TA001,TA003";
constexpr char16_t kRequiredFields[] = u"cdsMain:TA001,TA002";

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm01, TfrmSingle);

TMainFormContract* CreateTstm01MainForm(Component* owner) { return plat::Create<TfrmTstm01>(owner); }

TDMClass TfrmTstm01::getDMClass() { return &TdmTstm01::StaticClass(); }

TdmTstm01* TfrmTstm01::dm() const { return dynamic_cast<TdmTstm01*>(FDM); }

void TfrmTstm01::SetupWindow() {
  FRequiredFields = kRequiredFields;
  dm()->SetRememberField(kRememberFields);
  // A new order is entered from its kind on.
  FirstFocus = edTA001;
}
