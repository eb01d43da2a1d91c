#pragma once
// TdmLemMi02: the import prepayment's data module of the variant library
// lemmi02c: every rule of TdmLemi02, with the instrument number required
// for every category but T/T, which the category's rule keeps.
#include "modules/import/lemi02/Lemi02CD.h"

class TdmLemMi02 : public TdmLemi02 {
 public:
  PLAT_DECLARE_CLASS(TdmLemMi02)
  explicit TdmLemMi02(plat::Component* AOwner) : TdmLemi02(AOwner) {}

  // The plain category rule, then the instrument number's requirement.
  PLAT_HANDLER_OF(cdsMainTA003Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA004Validate, plat::data::Field* Sender);

  // ---- Added for the variant ----
};
