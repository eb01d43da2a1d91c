// How the column headers of the header grid and the browse grid are drawn:
// the window draws them itself, a header key's column in the key-header
// colour and every other one white, each framed.
#include "framework/base/BaseCD.h"
#include "framework/single/SingleCF.h"
#include "platform/core/Text.h"
#include "platform/dbui/GridView.h"
#include "runtime/TextUtils.h"

namespace {

constexpr plat::ui::Color kSingleKeyHeaderColor = 0x00DCF1DD;    // RGB(221, 241, 220)
constexpr plat::ui::Color kSinglePlainHeaderColor = 0x00FFFFFF;  // white
constexpr plat::ui::Color kSingleHeaderFrameColor = 0x00A0A0A0;  // RGB(160, 160, 160)

}  // namespace

void TfrmSingle::GridCustomDrawColumnHeader(plat::Component*, plat::dbui::GridColumn* AColumn,
                                            plat::dbui::HeaderPaint& APaint) {
  TdmBase* dm = BaseDM();
  const plat::dbui::GridItemDataBinding* binding = AColumn ? AColumn->DataBinding() : nullptr;
  const WideString field = binding ? binding->FieldName() : WideString();
  bool key = false;
  if (dm && !field.empty())
    for (int i = 1, n = GetTokenCount(dm->HeadKeys(), u","); i <= n && !key; ++i)
      key = plat::SameText(plat::Trim(GetToken(dm->HeadKeys(), u",", i)), field);
  APaint.Fill = key ? kSingleKeyHeaderColor : kSinglePlainHeaderColor;
  APaint.Frame = kSingleHeaderFrameColor;
  APaint.Done = true;
}
