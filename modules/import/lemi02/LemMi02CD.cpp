/*
 * Lets the base category rule finish before the window adjusts TA004's requirement, so a category
 * that aborts leaves the required fields alone; TA004 takes any value.
 */
#include "modules/import/lemi02/LemMi02CD.h"

#include "modules/import/lemi02/LemMi02CF.h"
#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLemMi02, TdmLemi02);

void TdmLemMi02::cdsMainTA003Validate(plat::data::Field* Sender) {
  TdmLemi02::cdsMainTA003Validate(Sender);
  if (auto* window = dynamic_cast<TfrmLemMi02*>(Owner())) window->ToggleTA004Required();
}

void TdmLemMi02::cdsMainTA004Validate(plat::data::Field* Sender) { (void)Sender; }
