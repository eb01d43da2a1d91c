#pragma once
// TfrmLemi07: the import expense document window of program LEMI07 (the
// program ID comes from the library's file name, lemi07c.so). The header's
// key fields in the header panel and the page "交易資料", the expense and
// cost totals in the footer, the body lines (one per customs-declaration
// line) in the body grid, and the expense invoices in a window docked
// beside them (Hand, TfrmLemi07HF). The data module TdmLemi07 holds the
// document's rules; the window holds the switches that steer them
// (TLemi07Switches).
//
// The window's work comes in groups, each in files of its own and in one
// block of this header: set-up, picks and the button states
// (Lemi07CFSetup.cpp), the drill-through commands (Lemi07CFCommands.cpp),
// and the allocation of the expenses with the save (Lemi07CFSave.cpp).
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/import/lemi07/Lemi07Contract.h"

namespace plat::dbui {
class DBTextEdit;
class DBImageComboBox;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class DockPanel;
class Memo;
}  // namespace plat::ui
class TfrmLemi07HF;

class TfrmLemi07 : public TModuleForm<TfrmDouble, TdmLemi07>, public TLemi07Switches, public TLemi07FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi07)
  explicit TfrmLemi07(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTJ001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTJ017);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTJ008);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTJ009);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTJ019);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnROQI01);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnLEMI05);
  PLAT_MEMBER(plat::ui::Memo, moDockData);

  // ---- State of the window ----
  TfrmLemi07HF* Hand = nullptr;  // the expense invoices of the document
  plat::ui::DockPanel* dxDockHand = nullptr;

  // ---- The contract of the document's rules ----
  TLemi07Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  Variant SysList() const override;
  TfrmSimpleBody* HandWindow() const override;

  // ---- Set-up ----
  void InitializeDockPanel() override;

  // ---- Window set-up, picks and commands ----
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void SetDisplayStyle() override;
  void SetEnviroment() override;
  void SetButtomState() override;
  bool DoMyEdit() override;
  PLAT_HANDLER(gdBody1Exit);
  PLAT_HANDLER(cboTJ019Change);
  PLAT_HANDLER(btnROQI01Click);
  PLAT_HANDLER(btnLEMI05Click);

  // ---- Added for the window set-up, picks and commands ----
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTJ022);
  // SYS118 "2" with the garment system WCA in use: the lines carry style,
  // colour and size, and the declarations are the garment edition's.
  bool InGarmentMode() const;

  // ---- Allocation and the save ----
  bool DoMySave() override;
  // The lines of the declarations named in xReturn (each element's element
  // 0 "type-number"), and of one declaration [type, number], appended to
  // the body with a first allocation.
  virtual void CopyFromIPSTI(const Variant& xReturn);
  virtual void CopyFromIPSTI2(const Variant& xReturn);
  // The header's totals spread over the body lines by the allocation
  // method; xReturn the header key [TJ001, TJ002].
  virtual void BodyCostReset(const Variant& xReturn);

  // ---- Added for the allocation and the save ----
  // The allocation of the whole body: the bases' totals into TJ032 ..
  // TJ035, each line's ratio and its ten shares, then what rounding left
  // of the header's totals onto one line: the last line when
  // toLastLine, else the line of the largest received amount (the last
  // line when no line has one above 0).
  void SpreadExpenses(bool toLastLine);
  // The local-currency shares TL010 and TL018 made to add up to TJ020 and
  // TJ040, each difference on the line of the largest share.
  void BalanceLocalShares();

  // ---- Added for the header and line rules ----

  // ---- Added for the expense invoices and their sub-grid ----
  // The expense invoices' panel pinned or hidden: the sub-grid goes into
  // its panel on the first change, as every docked window does, and the
  // header's detail panel collapses with it.

 protected:
  // The framework's set-up is done: what the framework is told of the
  // document's fields, its numbering and its confirm fields.
  void SetupWindow() override;

 private:
  // ---- Added for the window set-up, picks and commands (private) ----
  // What a pick window is handed for an item: "=text" the text, "@user"
  // the user, a field's name (TL.. of the current line) its text.
  Variant PickValue(plat::WideView Item) const;
  void OpenLineF2(plat::data::Field* xField);
  // The field's edit (or combo) and its pick button enabled or not.
  void LockHeadEdit(plat::WideView Name, bool Locked);
  // The pick button of the header field enabled or not.
  void EnablePick(plat::WideView Name, bool Enabled);
  // The condition " TABLE.FIELD =" with the value as a quoted literal.
  static WideString CommandEquals(plat::WideView Column, const WideString& Value);
  // The text of a field of the header or, TL.., of the current line; empty
  // without one.
  WideString CommandValue(plat::WideView Name) const;

  // ---- Added for the allocation and the save (private) ----
};
