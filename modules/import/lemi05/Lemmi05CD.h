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
  // The declaration's take-over of the purchase-order line, then the order
  // line's discount and the line's amount at the discount rate. The
  // declaration's resource binds these names; the most derived class's
  // handler is the one bound.
  PLAT_HANDLER_OF(cdsBody1TI006Change, plat::data::Field* Sender);
  // The declaration's check of the purchase quantity, then the line's
  // amount at the discount rate, or the order line's own amount when the
  // whole order quantity is taken.
  PLAT_HANDLER_OF(cdsBody1TI014Validate, plat::data::Field* Sender);

 protected:
  void SchemaFieldsMade() override;
};
