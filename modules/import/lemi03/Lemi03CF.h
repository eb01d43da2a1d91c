#pragma once
// TfrmLemi03: the prepayment change window of program LEMI03 (the program
// ID comes from the library's file name, lemi03c.so). The change's keys
// and the prepayment's identity in the header panel, the changed values on
// the page "變更資料" beside the pre-change ones on "原資料", the
// prepayment's bank data on "銀行資料", the line changes in the body grid
// and the expense changes in a window docked beside them (Hand,
// TfrmLemi03HF). The data module TdmLemi03 holds the rules; the window
// holds the switches that steer them (TLemi03Switches).
//
// The window's work: set-up, picks, the lists of pre-change data and the
// inquiries (Lemi03CF.cpp), the header check, the save and the confirm
// tests (Lemi03CFSave.cpp).
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/import/lemi03/Lemi03CD.h"
#include "modules/import/lemi03/Lemi03Contract.h"

namespace plat::ui {
class BarLargeButton;
class ComboBox;
class DockPanel;
class Memo;
}  // namespace plat::ui
namespace plat::dbui {
class DBTextEdit;
}
class TfrmLemi03HF;

class TfrmLemi03 : public TModuleForm<TfrmDouble, TdmLemi03>, public TLemi03Switches, public TLemi03FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi03)
  explicit TfrmLemi03(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC025);
  PLAT_MEMBER(plat::ui::BarLargeButton, ExpenseQuery);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDataQuery);
  PLAT_MEMBER(plat::ui::Memo, moDockData);
  PLAT_MEMBER(plat::ui::ComboBox, cbo01);
  PLAT_MEMBER(plat::ui::ComboBox, cbo02);

  // ---- State of the window ----
  TfrmLemi03HF* Hand = nullptr;  // the expense changes of the document
  plat::ui::DockPanel* dxDockHand = nullptr;

  // ---- The contract of the document's rules ----
  TLemi03Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  TfrmSimpleBody* HandWindow() const override;

  // ---- Set-up, picks, lists and inquiries ----
  void InitializeDockPanel() override;
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void SetDisplayStyle() override;
  void SetButtomState() override;
  PLAT_HANDLER(ExpenseQueryClick);
  PLAT_HANDLER(btnDataQueryClick);
  PLAT_HANDLER(btnROQI01Click);
  PLAT_HANDLER(btnROQI07Click);

  // ---- The header check, the save and the confirm tests ----
  bool CheckField(plat::data::DataSet* xDataSet) override;
  bool DoMySave() override;
  bool DoConfirm(TDocketAction xAction) override;
  // Whether the header, a line or an expense row differs from its
  // pre-change values.
  bool DocumentChanged();

 protected:
  void SetupWindow() override;

 private:
};
