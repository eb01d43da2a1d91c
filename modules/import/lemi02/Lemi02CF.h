#pragma once
// TfrmLemi02: the import prepayment window of program LEMI02 (the program
// ID comes from the library's file name, lemi02c.so). The header's keys,
// category and instrument in the header panel, the bank data and the
// amounts on the pages "銀行資料" and "金額資料", the purchase-order lines
// in the body grid, and the expense rows in a window docked beside them
// (Hand, TfrmLemi02HF). The data module TdmLemi02 holds the document's
// rules; the window holds the switches that steer them (TLemi02Switches).
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/import/lemi02/Lemi02CD.h"
#include "modules/import/lemi02/Lemi02Contract.h"

namespace plat::dbui {
class DBTextEdit;
class DBImageComboBox;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class ComboBox;
class DockPanel;
class Label;
class Memo;
}  // namespace plat::ui
class TfrmLemi02HF;

class TfrmLemi02 : public TModuleForm<TfrmDouble, TdmLemi02>, public TLemi02Switches, public TLemi02FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi02)
  explicit TfrmLemi02(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA008);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA004);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTA003);
  PLAT_MEMBER(plat::ui::Label, lblTA004);
  PLAT_MEMBER(plat::ui::Memo, moDockData);

  // ---- State of the window ----
  TfrmLemi02HF* Hand = nullptr;  // the expense rows of the document
  plat::ui::DockPanel* dxDockHand = nullptr;

  // ---- The contract of the document's rules ----
  TLemi02Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  void DoWhileTA003Change() override;

  // ---- Set-up ----
  void InitializeDockPanel() override;
  void SetDisplayStyle() override;
  void SetButtomState() override;
  bool DoMyEdit() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  PLAT_HANDLER(cboTA003Exit);

  // ---- The save ----
  bool DoMySave() override;

  // ---- Added for the window, its save and dialogs ----
  PLAT_MEMBER(plat::ui::BarLargeButton, ExpenseQuery);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnIPSTO);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnModiIPSTA);
  // The inquiries in other programs, the loan data and the payment date's
  // correction (Lemi02CFCommands.cpp).
  PLAT_HANDLER(btnROQI01Click);
  PLAT_HANDLER(btnZEBI02Click);
  PLAT_HANDLER(btnROQI07Click);
  PLAT_HANDLER(btnIPSTOClick);
  PLAT_HANDLER(btnModiIPSTAClick);
  // The six fees of the older header layout, shown for reading.
  PLAT_HANDLER(ExpenseQueryClick);
  PLAT_MEMBER(plat::ui::ComboBox, cbo01);
  // The usance days take digits alone.
  PLAT_HANDLER_OF(edTA010KeyPress, plat::Component* Sender, plat::WideChar& Key);
  // The picks (Lemi02CFPick.cpp).
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // The order lines a line's order type picks: PURTD "24", the variant's
  // "A0".
  virtual plat::WideView OrderLinePick() const { return u"24"; }
  void PickOrderLines(plat::data::Field* xField, plat::WideView SubKind);
  // What a pick window is handed for an item: "=text" the text, "@user"
  // the user, a field's name (TB.. of the current line) its text.
  Variant PickValue(plat::WideView Item) const;

 protected:
  void SetupWindow() override;
};
