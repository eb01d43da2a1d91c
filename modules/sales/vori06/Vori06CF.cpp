#include "modules/sales/vori06/Vori06CF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmVori06, TfrmDouble);

TfrmVori06::TfrmVori06(plat::Component* AOwner) : TModuleForm(AOwner) {}

void TfrmVori06::SetupWindow() {
  SetCfmCodeField(u"TC027");
  SetCfmCodeBodyField(u"TD021");
}

plat::Component* TfrmVori06::WindowControl(plat::WideView name) const { return FindComponent(name); }
Variant TfrmVori06::SysList() const { return FSysList; }
WideString TfrmVori06::DBVersionTag() const { return FDBVersion; }
void TfrmVori06::DoQtyAdd(plat::WideView) {}
void TfrmVori06::SetTC049State(plat::WideView) {}
void TfrmVori06::seteinvoiceState() {}
void TfrmVori06::OpenWindowPromoteSales(const Variant&) {}
void TfrmVori06::EditWindowPromoteSales() {}
void TfrmVori06::CheckUC004_5() {}
void TfrmVori06::CheckUC005_4() {}
