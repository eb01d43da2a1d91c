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
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(gdBody1ColEnter);

  TDMClass getDMClass() override { return &TdmLEMMI07::StaticClass(); }

  // ---- The picks and the set-up of the variant ----
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void SetDisplayStyle() override;
  void SetEnviroment() override;
  void SetButtomState() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;

 private:
  // A pick of the window's own controls or of the body grid is refused in
  // browse (a silent abort) unless direct picks are allowed; a body line
  // is put in edit for the pick. False when the control is not given.
  bool PrepareOpenWindow(plat::ui::WinControl* ActiveCtrl);

 public:
  // ---- Added for the variant ----

  // ---- Allocation and the save ----
  // The allocation with the rounding remainder on the last body line,
  // whatever its received amount (Lemmi07CFCost.cpp).
  void BodyCostReset(const Variant& xReturn) override;
};
