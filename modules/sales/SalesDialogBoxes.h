#pragma once
// What the sales windows' BOM dialogs share beyond their keys: the page
// that turns an outer package's length, width and height in centimetres
// into its volume, with its size boxes, the focus moved to a box, and the
// date boxes kept whole.
#include "modules/sales/SalesDialogKeys.h"
#include "platform/core/Text.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Types.h"
#include "runtime/DateUtils.h"

namespace salesdialogs {

// The focus on c where it can take it.
inline void FocusBox(plat::ui::WinControl* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

// Delete on a date box (a control named for a date): the key is dropped
// (Key 0), since it would tear the box's template apart. True then.
inline bool DropDeleteOnDateBox(const plat::ui::WinControl* Active, plat::ui::Word& Key) {
  if (Key != plat::ui::VK_DELETE || !Active || Active->Name().find(u"Date") == plat::WideString::npos) return false;
  Key = 0;
  return true;
}

// A size box's number; 0 for one that holds none.
inline double SizeBoxNumber(const plat::ui::Edit* box) {
  double n = 0;
  return plat::TryStrToFloat(plat::Trim(box->Text()), n) ? n : 0.0;
}

// The package's volume to 3 decimals: cubic metres where the document counts
// in them (its volume unit "2"), else cubic feet.
inline double PackageVolume(double Length, double Width, double Height, plat::WideView VolumeUnit) {
  // Centimetres to feet.
  constexpr double kFeetPerCentimetre = 0.032808;
  const double volume = VolumeUnit == u"2"
                            ? Length * Width * Height / 1000000.0
                            : Length * Width * Height * kFeetPerCentimetre * kFeetPerCentimetre * kFeetPerCentimetre;
  return RoundFloat(volume, 3);
}

// A key into a size box: Enter moves on to the next box, the rest is a
// number box's.
inline void SizeBoxKey(plat::ui::Form& Dialog, plat::ui::Edit* Box, plat::WideChar& Key) {
  if (Key == 13) {
    Key = 0;
    Dialog.SelectNext(Box, true, true);
    return;
  }
  NumberBoxKey(Box->Text(), Box->AllSelected(), Key);
}

// A size box left blank holds 0 again.
inline void SizeBoxLeft(plat::ui::Edit* Box) {
  if (Box && plat::Trim(Box->Text()).empty()) Box->SetText(u"0");
}

}  // namespace salesdialogs
