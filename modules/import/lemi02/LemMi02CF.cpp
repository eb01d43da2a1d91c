#include "modules/import/lemi02/LemMi02CF.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmLemMi02, TfrmLemi02);

namespace {

// The colour of a required edit, RGB(255, 255, 175).
constexpr plat::ui::Color kRequiredColor = 0xAFFFFF;
constexpr char16_t kTA004Required[] = u"CdsMain:TA004;";

}  // namespace

void TfrmLemMi02::ToggleTA004Required() {
  TdmLemi02* m = dm();
  if (!m || !m->cdsMain->Active()) return;
  const bool tt = m->cdsMain->FieldByName(u"TA003")->AsString() == u"4";
  const bool listed = FRequiredFields.find(u"TA004") != WideString::npos;
  if (!tt && !listed) FRequiredFields += kTA004Required;
  if (tt && listed) {
    // The list names it once: in the header's entry, or as an entry of
    // its own that an earlier toggle added.
    const std::size_t own = FRequiredFields.find(kTA004Required);
    if (own != WideString::npos) {
      FRequiredFields.erase(own, WideString(kTA004Required).size());
    } else {
      const std::size_t at = FRequiredFields.find(u"TA004");
      std::size_t from = at, to = at + 5;
      if (to < FRequiredFields.size() && FRequiredFields[to] == u',')
        ++to;
      else if (from > 0 && FRequiredFields[from - 1] == u',')
        --from;
      FRequiredFields.erase(from, to - from);
    }
  }
  if (edTA004) edTA004->SetColor(tt ? plat::ui::clWindow : kRequiredColor);
}

void TfrmLemMi02::SetButtomState() {
  TfrmLemi02::SetButtomState();
  TdmLemi02* m = dm();
  if (!m || !m->cdsMain->Active()) return;
  const bool tt = m->cdsMain->FieldByName(u"TA003")->AsString() == u"4";
  if (edTA004) edTA004->SetColor(tt ? plat::ui::clWindow : kRequiredColor);
}

bool TfrmLemMi02::DoMyEdit() {
  const bool result = TfrmLemi02::DoMyEdit();
  ToggleTA004Required();
  return result;
}
