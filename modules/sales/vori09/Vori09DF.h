#pragma once
// TfrmVori09DF: the sales return's small dialog. Kind 0 changes the
// invoice data of the current return in place, also once it is confirmed,
// and saves them at once; kind 1 asks for the sales delivery a new return
// is filled from. Only the page of the kind shows.
#include "framework/dialogs/ZqDialogCF.h"

class TfrmVori09DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09DF)
  explicit TfrmVori09DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  plat::Variant Return;  // kind 1: [delivery type, delivery number]
};

// Creates the dialog over its owner (the return's window), shows the page of
// the kind modally and frees it; true when it closed with OK, the result
// then a copy of the dialog's Return.
bool ShowVori09DF(plat::Component* AOwner, int Kind, plat::Variant& Result, int Width, int Height);
