// The quotation's pick windows (F2, F3, F4), the price list and the
// customer prices.
#include "modules/sales/vori05/Vori05CF.h"

void TfrmVori05::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
}
void TfrmVori05::OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmDouble::OpenF3Window(Key, ActiveCtrl);
}
void TfrmVori05::OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmDouble::OpenF4Window(Key, ActiveCtrl);
}
