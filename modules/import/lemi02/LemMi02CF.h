#pragma once
// TfrmLemMi02: the import prepayment window of the variant library
// lemmi02c (program LEMMI02): the instrument number is required for every
// category but T/T, the order lines are picked from PURTD "A0", and a
// confirmed T/T document's number is corrected through its own dialog.
#include "modules/import/lemi02/LemMi02CD.h"
#include "modules/import/lemi02/Lemi02CF.h"

namespace plat::ui {
class BarLargeButton;
}

class TfrmLemMi02 : public TfrmLemi02 {
 public:
  PLAT_DECLARE_CLASS(TfrmLemMi02)
  explicit TfrmLemMi02(plat::Component* AOwner) : TfrmLemi02(AOwner) {}

  TDMClass getDMClass() override { return &TdmLemMi02::StaticClass(); }

  void SetButtomState() override;
  bool DoMyEdit() override;
  // TA004 added to or taken out of the required fields by the category,
  // and its edit painted to tell.
  void ToggleTA004Required();

  // ---- Added for the variant ----
  // The T/T number of a confirmed T/T document corrected in its dialog.
  PLAT_MEMBER(plat::ui::BarLargeButton, btn1);
  PLAT_HANDLER(btn1Click);
  // The order lines of the variant's own pick.
  plat::WideView OrderLinePick() const override { return u"A0"; }
};
