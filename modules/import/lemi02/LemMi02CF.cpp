/*
 * Keeps the instrument number's required state and colour in step with the category in TA003,
 * where "4" is the T/T one, and opens the correction dialog on an unlocked header.
 * ToggleTA004Required is called after the category's rule and after DoMyEdit, while SetButtomState
 * repaints the same edit and decides when btn1 is live.
 */
#include "modules/import/lemi02/LemMi02CF.h"

#include "modules/import/lemi02/LemMi02HF_1.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmLemMi02, TfrmLemi02);

namespace {

// The colour of a required edit, RGB(255, 255, 175).
constexpr plat::ui::Color kRequiredColor = 0xAFFFFF;
constexpr char16_t kTA004Required[] = u"CdsMain:TA004";

}  // namespace

void TfrmLemMi02::ToggleTA004Required() {
  TdmLemi02* m = dm();
  if (!m || !m->cdsMain->Active()) return;
  const bool tt = m->cdsMain->FieldByName(u"TA003")->AsString() == u"4";
  // The list is searched first, so repeated calls neither add the entry twice nor remove an absent
  // one. Going from "4" to another category adds it; going back takes it out.
  const bool listed = FRequiredFields.find(u"TA004") != WideString::npos;
  if (!tt && !listed) AddRequiredFields(kTA004Required);
  if (tt && listed) RemoveRequiredFields(kTA004Required);
  if (edTA004) edTA004->SetColor(tt ? plat::ui::clWindow : kRequiredColor);
}

void TfrmLemMi02::SetButtomState() {
  TfrmLemi02::SetButtomState();
  TdmLemi02* m = dm();
  const bool hasRecord = m && m->cdsMain->Active() && !m->cdsMain->IsEmpty();
  const bool tt = hasRecord && m->cdsMain->FieldByName(u"TA003")->AsString() == u"4";
  const bool confirmed = hasRecord && m->cdsMain->FieldByName(u"TA038")->AsString() == u"Y";
  if (btn1) btn1->SetEnabled(EditPower && tt && confirmed);
  // Without a record tt is false, so the edit takes the required colour.
  if (edTA004) edTA004->SetColor(tt ? plat::ui::clWindow : kRequiredColor);
}

// The header is writable while the dialog is open: the number is typed
// into the confirmed document's header itself.
void TfrmLemMi02::btn1Click(plat::Component*) {
  TdmLemi02* m = dm();
  if (!m) return;
  const bool readOnly = m->cdsMain->ReadOnly();
  m->cdsMain->SetReadOnly(false);
  Variant result;
  try {
    ShowLemMi02HF_1(this, 1, result);
  } catch (...) {
    // The flag must go back on this path too, or a failing dialog would leave the confirmed header
    // writable.
    m->cdsMain->SetReadOnly(readOnly);
    throw;
  }
  m->cdsMain->SetReadOnly(readOnly);
}

bool TfrmLemMi02::DoMyEdit() {
  const bool result = TfrmLemi02::DoMyEdit();
  ToggleTA004Required();
  return result;
}
