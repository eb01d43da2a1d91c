#include "modules/template/Tmpl01CF.h"

#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"

namespace {

// The header's type, number and date, and each line's item: a header or a
// line is not posted while one of them is empty; the window names the first
// such field and puts the caret on it.
constexpr char16_t kRequiredFields[] = u"cdsMain:TA001,TA002,TA003;cdsBody1:TB004";

}  // namespace

PLAT_DEFINE_CLASS(TfrmTmpl01, TfrmDouble);

void TfrmTmpl01::SetupWindow() {
  FRequiredFields = kRequiredFields;
  // A new document is entered from its type on.
  FirstFocus = edTA001;
}
