// The quotation window's set-up: what the framework is told, what is shown
// by the installation's settings, the CRM connection, the quantity-break
// dock panel and the window's keys.
#include "modules/sales/vori05/Vori05CF.h"

void TfrmVori05::SetEnviroment() { TfrmDouble::SetEnviroment(); }
void TfrmVori05::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  G_Valid = true;
  G_Valid1 = true;
  G_Valid2 = true;
  IsLoadBom = false;
}
bool TfrmVori05::Initialize(const Variant& xUserInfo) { return TfrmDouble::Initialize(xUserInfo); }
bool TfrmVori05::CheckADMMM() { return true; }
void TfrmVori05::FormKeyDown(plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  TfrmDouble::FormKeyDown(Sender, Key, Shift);
}
void TfrmVori05::pgHeadEnter(plat::Component*) {}
