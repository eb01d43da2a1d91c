#pragma once
// TdmLEMMI07: the import expense document's data module of the variant
// library lemmi07c: every rule of TdmLemi07, unchanged.
#include "modules/import/lemi07/Lemi07CD.h"

class TdmLEMMI07 : public TdmLemi07 {
 public:
  PLAT_DECLARE_CLASS(TdmLEMMI07)
  explicit TdmLEMMI07(plat::Component* AOwner) : TdmLemi07(AOwner) {}

  // A new document's and a new line's defaults are the document module's.
  void DefaultData() override;
  void DefaultBodyData() override;

  // ---- Added for the variant ----
};
