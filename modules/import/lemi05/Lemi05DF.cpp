/*
 * Sizes are filtered key by key as they are typed but parsed only when the dialog closes with OK,
 * which leaves the result in Return; the kind, set beforehand, decides whether a volume is worked
 * out at all.
 */
#include "modules/import/lemi05/Lemi05DF.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

using plat::Component;
using plat::Variant;

PLAT_DEFINE_CLASS(TfrmLemi05DF, TfrmZqDialog);

namespace {

constexpr int kSizeBoxLength = 6;
// Feet in a centimetre.
constexpr double kFeetPerCentimetre = 0.032808;

double SizeOf(const plat::ui::Edit* box) { return plat::StrToFloat(box->Text()); }

}  // namespace

void TfrmLemi05DF::SetKind(int Value) {
  FKind = Value;
  // A kind without a page of that index is still kept; only the page turn is skipped.
  if (PageControl1 && Value >= 0 && Value < PageControl1->PageCount())
    PageControl1->SetActivePage(PageControl1->Pages(Value));
}

void TfrmLemi05DF::ed031KeyPress(Component* Sender, plat::WideChar& Key) {
  auto* box = dynamic_cast<plat::ui::Edit*>(Sender);
  if (!box || box->Text().size() >= kSizeBoxLength) return;
  if (Key == 8 || Key == u'.' || (Key >= u'0' && Key <= u'9')) return;
  Key = 0;
}

void TfrmLemi05DF::FormCloseQuery(Component*, bool& CanClose) {
  if (GetModalResult() != plat::ui::mrOk) return;
  Return = plat::VarArrayCreate({plat::ArrayBound{0, 2}});
  if (FKind != 0) return;
  // The key filter looks at single characters, so a text such as 1.2.3 gets this far.
  try {
    // The factor applies once per side: 100 x 50 x 40 cm is 200000 cubic centimetres, about 7.06
    // cubic feet.
    Return[0] = Variant(SizeOf(ed031) * SizeOf(ed032) * SizeOf(ed033) * kFeetPerCentimetre * kFeetPerCentimetre *
                        kFeetPerCentimetre);
  } catch (const plat::ConversionError& e) {
    // A size that is no number is shown, and the dialog stays open for
    // another.
    plat::HandleEventException(e);
    CanClose = false;
  }
}
