#pragma once
// TfrmLemmi05: the customs declaration window of the variant library
// lemmi05c (program LEMMI05): the declaration window on the variant's data
// module TdmLemmi05, with the purchase discount columns TI200 to TI204 in
// the body grid after the declaration's own.
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemmi05CD.h"

class TfrmLemmi05 : public TfrmLemi05 {
 public:
  PLAT_DECLARE_CLASS(TfrmLemmi05)
  explicit TfrmLemmi05(plat::Component* AOwner) : TfrmLemi05(AOwner) {}

  TDMClass getDMClass() override { return &TdmLemmi05::StaticClass(); }

  // ---- Added for the variant ----
  // The discount rate typed and shown as a percentage.
  void SetDisplayStyle() override;
  // The list price among the unit prices and the discount amounts among
  // the document-currency amounts, rounded as those are.
  void SetEnviroment() override;
};
