#pragma once
// TfrmVori06: the customer sales order window of program VORI06 (the
// program ID comes from the library's file name, vori06c.so). The header
// edits on the header pages, the lines in the body grid, the option detail
// of a line docked under the body and the deposit instalments beside the
// document; the data module TdmVori06 holds the order's rules, and the
// window holds the switches that steer them (TVori06Switches), which its add
// and edit commands set.
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06Contract.h"
#include "platform/core/StringList.h"

namespace plat::dbui {
class DBCheckBox;
class DBImageComboBox;
class DBTextEdit;
class F2Button;
class GridDBBandedColumn;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class Label;
class Memo;
}  // namespace plat::ui
class TfrmVori06FF;
class TfrmVORI06HF;

class TfrmVori06 : public TModuleForm<TfrmDouble, TdmVori06>, public TVori06Switches, public TVori06FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06)
  explicit TfrmVori06(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC039);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC007);
  PLAT_MEMBER(plat::dbui::F2Button, btnTC007);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC049);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTC016);
  PLAT_MEMBER(plat::dbui::DBCheckBox, chkTC070);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC045);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC056);
  PLAT_MEMBER(plat::dbui::F2Button, F2Button26);
  PLAT_MEMBER(plat::ui::Label, lblTC044);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC020);
  PLAT_MEMBER(plat::dbui::F2Button, btnTC020);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC021);
  PLAT_MEMBER(plat::dbui::F2Button, btnTC021);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC133);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC135);
  PLAT_MEMBER(plat::dbui::F2Button, btnTC135);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC138);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC142);
  PLAT_MEMBER(plat::dbui::F2Button, btnTC142);
  PLAT_MEMBER(plat::dbui::GridDBBandedColumn, gdBody1DBBTVTD035);
  PLAT_MEMBER(plat::dbui::GridDBBandedColumn, gdBody1DBBTVTD088);
  PLAT_MEMBER(plat::ui::Memo, Memo5);
  PLAT_MEMBER(plat::ui::Memo, Memo6);
  PLAT_MEMBER(plat::ui::Memo, moDockData);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCall_YEFQ01);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCopy);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnEPSTS);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVORI12);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDUXB01);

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
  double FootQty() const override;
  void SetFootQty(double Value) override;
  void CheckUC004_5() override;
  void CheckUC005_4() override;

  // ---- Record operations ----
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;
  void InitializeDockPanel() override;
  void SetEnviroment() override;
  void SetDisplayStyle() override;

  // The option detail of the current line and the deposit instalments, made
  // with the dock panels and kept for the window's life.
  TfrmVori06FF* Foot = nullptr;
  TfrmVORI06HF* Hand_UC = nullptr;
  plat::StringList FOnHandList;
  // The version text of the CRM system the server reports.
  WideString VCRM;

  // Until the promotion windows come, the calls of the rules are kept in
  // order: "open" with the lookup values, "edit".
  struct TPromotionCall {
    WideString kind;
    Variant values;
  };
  std::vector<TPromotionCall> FPromotionCalls;

 protected:
  void SetupWindow() override;

 private:
  // The switches the add and edit commands set before the record opens, so
  // that the defaults a new order writes run their rules.
  void SetEditSwitches();
};
