// How the column headers of the body grid are drawn: a body key's column in
// the key colour, the body's order column in the order colour, and, when
// the required-field list names body fields, the required ones in the
// required colour; those the window frames and draws itself, the others the
// grid draws as it always does.
#include "framework/base/BaseCD.h"
#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCF.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"

namespace {

constexpr plat::ui::Color kBodyKeyHeaderColor = 0x00DCF1DD;       // RGB(221, 241, 220)
constexpr plat::ui::Color kBodyOrderHeaderColor = 0x00FF8080;     // RGB(128, 128, 255)
constexpr plat::ui::Color kBodyRequiredHeaderColor = 0x00AFFFFF;  // RGB(255, 255, 175)
constexpr plat::ui::Color kBodyHeaderFrameColor = 0x00A0A0A0;     // RGB(160, 160, 160)

}  // namespace

void TfrmDouble::gdBody1DBBTVCustomDrawColumnHeader(plat::Component*, plat::dbui::GridColumn* AColumn,
                                                    plat::dbui::HeaderPaint& APaint) {
  TdmDouble* dm = DoubleDM();
  const plat::dbui::GridItemDataBinding* binding = AColumn ? AColumn->DataBinding() : nullptr;
  if (!dm || !binding) return;
  const WideString field = binding->FieldName();
  plat::ui::Color fill = plat::ui::clNone;
  bool drawn = true;
  if (plat::Pos(field + u",", dm->BodyKeys() + u",") > 0) {
    fill = kBodyKeyHeaderColor;
  } else if (dm->BodyOrderField() && plat::SameText(dm->BodyOrderField()->FieldName(), field)) {
    fill = kBodyOrderHeaderColor;
  } else {
    drawn = false;
    for (const TFieldListEntry& entry : FieldListEntries(FRequiredFields)) {
      if (plat::UpperCase(entry.dataSet) != u"CDSBODY1") continue;
      drawn = true;
      for (const WideString& name : entry.fields)
        if (plat::SameText(name, field)) fill = kBodyRequiredHeaderColor;
    }
  }
  if (!drawn) return;
  APaint.Fill = fill;
  APaint.Frame = kBodyHeaderFrameColor;
  APaint.Done = true;
}
