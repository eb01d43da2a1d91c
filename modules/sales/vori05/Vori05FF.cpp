/*
 * Makes the quantity-break window and adds a phrase pick on F2 for TK007, after the framework has
 * handled the key.
 */
#include "modules/sales/vori05/Vori05FF.h"

#include <exception>

#include "modules/sales/vori05/Vori05CD.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Types.h"

PLAT_DEFINE_CLASS(TfrmVori05FF, TfrmSimpleBody);

TfrmVori05FF* frmVori05FF = nullptr;

TfrmVori05FF* CreateVori05FF(plat::Component* AOwner) {
  try {
    frmVori05FF = plat::Create<TfrmVori05FF>(AOwner);
  } catch (const std::exception&) {
    // A failed creation is not passed on, so callers must test for nullptr.
    frmVori05FF = nullptr;
  }
  return frmVori05FF;
}

// Gives nullptr when the base module is not a TdmVori05; F2 then picks nothing.
TdmVori05* TfrmVori05FF::QuoteModule() const { return dynamic_cast<TdmVori05*>(BaseDM()); }

void TfrmVori05FF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  if (Key != plat::ui::VK_F2 || !QuoteModule()) return;
  // The break is put into edit for the phrase to be written.
  plat::data::Field* field = OwnGridPickField(ActiveCtrl);
  if (field && field->FieldName() == u"TK007") F2openPhraseField(field);
}
