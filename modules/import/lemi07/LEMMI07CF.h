#pragma once
// TfrmLEMMI07: the import expense window of the variant library lemmi07c
// (program LEMMI07): the document window on the variant's data module
// TdmLEMMI07, whose allocation gives the rounding remainder to the last
// body line and whose picks stay shut while browsing.
#include "modules/import/lemi07/LEMMI07CD.h"
#include "modules/import/lemi07/Lemi07CF.h"

class TfrmLEMMI07 : public TfrmLemi07 {
 public:
  PLAT_DECLARE_CLASS(TfrmLEMMI07)
  explicit TfrmLEMMI07(plat::Component* AOwner) : TfrmLemi07(AOwner) {}

  TDMClass getDMClass() override { return &TdmLEMMI07::StaticClass(); }

  // ---- Added for the variant ----

  // ---- Allocation and the save ----
  // The allocation with the rounding remainder on the last body line,
  // whatever its received amount (Lemmi07CFCost.cpp).
  void BodyCostReset(const Variant& xReturn) override;
};
