#pragma once
// TfrmLemi05: the import customs declaration window of program LEMI05 (the
// program ID comes from the library's file name, lemi05c.so). The header's
// key fields in the header panel and the bill of lading, redemption, tax and
// amount pages, the lines in the body grid, and two windows docked beside
// them: the expense rows of the declaration (Hand, TfrmLemi05HF) and the
// batches of the current line (Foot, TfrmLemi05FF). The data module
// TdmLemi05 holds the declaration's rules; the window holds the switches
// that steer them (TLemi05Switches).
//
// The window's work comes in groups, each in files of its own and in one
// block of this header: set-up (Lemi05CFSetup.cpp), pick windows
// (Lemi05CFPick.cpp), the inquiry and drill-through commands
// (Lemi05CFCommands.cpp), the checks and the save with its rebalancing
// (Lemi05CFSave.cpp), and the correction dialogs behind the commands of the
// group "應用" (Lemi05CFDialogs.cpp).
#include <initializer_list>

#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/import/lemi05/Lemi05Contract.h"

namespace plat::dbui {
class DBTextEdit;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class DockPanel;
class Memo;
}  // namespace plat::ui
class TfrmLemi05FF;
class TfrmLemi05HF;

class TfrmLemi05 : public TModuleForm<TfrmDouble, TdmLemi05>, public TLemi05Switches, public TLemi05FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05)
  explicit TfrmLemi05(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTG003);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnTax);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnTG007Edit);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnTG016Edit);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnTaxEdit);
  PLAT_MEMBER(plat::ui::Memo, moDockData);
  PLAT_MEMBER(plat::ui::Memo, Memo1);

  // ---- State of the window ----
  TfrmLemi05HF* Hand = nullptr;  // the expense rows of the declaration
  TfrmLemi05FF* Foot = nullptr;  // the batches of the current line
  plat::ui::DockPanel* dxDockFoot = nullptr;

  // ---- The contract of the declaration's rules ----
  TLemi05Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  Variant SysList() const override;
  TfrmSimpleBody* HandWindow() const override;
  TfrmSimpleBody* FootWindow() const override;
  bool MayEnterDuties() const override { return EditPower && PricePower; }

  // ---- Set-up ----
  void InitializeDockPanel() override;

  // ---- Added for the set-up ----
  void SetEnviroment() override;
  void SetDisplayStyle() override;
  bool Initialize(const Variant& xUserInfo) override;
  void SetButtomState() override;
  bool DoMyEdit() override;
  PLAT_HANDLER(gdBody1Enter);
  // The expense rows shown on their own; no control of the window runs it.
  PLAT_HANDLER(btnHandClick);

  // ---- Pick windows ----

  // ---- Added for the pick windows ----
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

  // ---- Inquiry and drill-through commands ----
  PLAT_HANDLER(btnROQI01Click);
  PLAT_HANDLER(btnROQI07Click);
  PLAT_HANDLER(btnROQI09Click);
  PLAT_HANDLER(btnLEMI02Click);
  PLAT_HANDLER(btnLEMI07Click);

  // ---- Added for the inquiry and drill-through commands ----
  void MyPopupHandlerDoOther(plat::Component* Sender) override;

  // ---- The batch and expense windows ----

  // ---- Added for the batch and expense windows ----

  // ---- Checks and the save ----

  // ---- Added for the checks and the save ----
  bool CheckField(plat::data::DataSet* xDataSet) override;
  bool DoConfirm(TDocketAction xType) override;
  bool DoMyDelete(bool ask) override;
  bool DoMySave() override;
  // Refuses (E 100579) while an import expense document that is not void
  // refers to the declaration.
  virtual void Check_Del_Invalidate();

  // ---- Correction dialogs ----
  PLAT_HANDLER(btnTaxClick);
  PLAT_HANDLER(btnTG007EditClick);
  PLAT_HANDLER(btnTG016EditClick);
  PLAT_HANDLER(btnTaxEditClick);
  // The volume dialog (kind 0: a package's length, width and height in
  // centimetres); True when it closed with OK, the cubic feet in
  // xResult[0].
  bool ShowVolumeDialog(int xKind, Variant& xResult);

  // ---- Added for the correction dialogs ----
  // Each dialog made under the window with the kind given (the window opens
  // kind 0), shown modally and freed; True when it closed with OK, its
  // result in xResult. The duties dialog edits the current line (kind 0)
  // or the header (kind 1); the tax data, redemption and bill-of-lading
  // dialogs the header.
  bool ShowDutiesDialog(int xKind, Variant& xResult);
  bool ShowTaxDataDialog(int xKind, Variant& xResult);
  bool ShowRedemptionDialog(int xKind, Variant& xResult);
  bool ShowBillOfLadingDialog(int xKind, Variant& xResult);

 protected:
  void SetupWindow() override;

 private:
  plat::ui::DockPanel* dxDockHand = nullptr;

  // ---- Added for the set-up (private) ----

  // ---- Added for the pick windows (private) ----
  void OpenHeadF2(plat::data::Field* xField);
  void OpenLineF2(plat::data::Field* xField);
  // A value a pick window is handed: "=text" the text itself, "@user" the
  // user, else the field of that name of the header or the current line.
  Variant PickValue(plat::WideView Item) const;
  Variant PickValues(std::initializer_list<const char16_t*> Items) const;

  // ---- Added for the commands (private) ----
  // A field's text of the header or the current line; empty without one.
  WideString CommandValue(plat::WideView Name) const;

  // ---- Added for the checks and the save (private) ----
  // Set while the save writes amounts into lines whose keys it leaves
  // alone: their posts need not look for duplicates again.
  bool FSaveWritesAmounts = false;

  // ---- Added for the correction dialogs (private) ----
  // The caption of the confirm date's label, which the duties refusal names.
  WideString ConfirmDateLabel() const;
};
