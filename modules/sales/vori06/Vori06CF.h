#pragma once
// TfrmVori06: the customer sales order window of program VORI06 (the
// program ID comes from the library's file name, vori06c.so). The header
// edits on the header pages, the lines in the body grid; the data module
// TdmVori06 holds the order's rules, and the window holds the switches that
// steer them (TVori06Switches), which its add and edit commands set.
#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06Contract.h"
#include "platform/core/StringList.h"

class TfrmVori06 : public TModuleForm<TfrmDouble, TdmVori06>, public TVori06Switches, public TVori06FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06)
  explicit TfrmVori06(plat::Component* AOwner);

  // ---- The contract of the order's rules ----
  TVori06Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  Variant SysList() const override;
  WideString DBVersionTag() const override;
  void DoQtyAdd(plat::WideView FieldName) override;
  void SetTC049State(plat::WideView Nature) override;
  void seteinvoiceState() override;
  void OpenWindowPromoteSales(const Variant& Values) override;
  void EditWindowPromoteSales() override;
  plat::StringList& OnHandList() override { return FOnHandList; }
  double FootQty() const override { return FFootQty; }
  void SetFootQty(double Value) override { FFootQty = Value; }
  void CheckUC004_5() override;
  void CheckUC005_4() override;

  plat::StringList FOnHandList;

 protected:
  void SetupWindow() override;

 private:
  double FFootQty = 0;
};
