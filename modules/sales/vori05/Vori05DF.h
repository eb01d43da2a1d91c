#pragma once
// TfrmVori05DF: the quotation's BOM loading dialog (kind 0: the main item,
// its quantity and BOM date, whether the loss rate counts, one level or
// down to the last) and the volume of an outer package from its length,
// width and height in centimetres (kind 1). Only the page of the kind
// shows.
#include "framework/dialogs/ZqDialogCF.h"

class TfrmVori05DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori05DF)
  explicit TfrmVori05DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  Variant Return;  // the result, filled when the dialog closes with OK

 private:
  int FKind = 0;
};
