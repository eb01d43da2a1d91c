#include "modules/demo/Tstm01CF.h"

#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"

namespace {

// The header fields carried into the next new record.
constexpr char16_t kRememberFields[] = u"TA001,TA003";
constexpr char16_t kRequiredFields[] = u"cdsMain:TA001,TA002";

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm01, TfrmSingle);

void TfrmTstm01::SetupWindow() {
  FRequiredFields = kRequiredFields;
  dm()->SetRememberField(kRememberFields);
  // A new order is entered from its kind on.
  FirstFocus = edTA001;
}
