#pragma once
// TdmLemmi05: the customs declaration's data module of the variant library
// lemmi05c. Every rule of TdmLemi05, and on each line the purchase order's
// amount before discount (TI200), the discount difference (TI201), the
// supplier's list price (TI202), the discount rate (TI203, a fraction) and
// a contact code (TI204), the line's purchase amount priced with that rate.
#include "modules/import/lemi05/Lemi05CD.h"

class TdmLemmi05 : public TdmLemi05 {
 public:
  PLAT_DECLARE_CLASS(TdmLemmi05)
  explicit TdmLemmi05(plat::Component* AOwner);

  // ---- Added for the variant ----
};
