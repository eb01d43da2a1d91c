#pragma once
// TfrmVori05: the quotation window of program VORI05 (the program ID comes
// from the library's file name, vori05c.so). The header edits on the
// header pages, the lines in the body grid, and the quantity-break window
// (Foot, TfrmVori05FF) docked beside the body for the current line's
// breaks. The data module TdmVori05 holds the quotation's rules; the window
// holds the switches that steer them (TVori05Switches), which its set-up,
// its pick windows, the BOM loader and the copy set and clear.
//
// The window's work comes in groups, each in files of its own and in one
// block of this header: set-up (Vori05CFSetup.cpp), record operations and
// the save (Vori05CFRecords.cpp, Vori05CFSave.cpp), the customer's
// confirmation with the price write-back (Vori05CFConfirm.cpp), the copy
// and direct print (Vori05CFCopy.cpp), pick windows and the BOM loader
// (Vori05CFPick.cpp, Vori05CFBom.cpp) and the inquiry commands
// (Vori05CFCommands.cpp).
#include <initializer_list>

#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "modules/sales/vori05/Vori05Contract.h"

namespace plat::dbui {
class DBImageComboBox;
class DBMemo;
class DBTextEdit;
class F2Button;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class BarSubItem;
class DockPanel;
class Label;
class Memo;
class TabSheet;
}  // namespace plat::ui
class TfrmCopy;
class TfrmVori05FF;

class TfrmVori05 : public TModuleForm<TfrmDouble, TdmVori05>, public TVori05Switches, public TVori05FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmVori05)
  explicit TfrmVori05(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA004);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA007);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA008);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA013);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA070);
  PLAT_MEMBER(plat::ui::Label, lblTA070);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA030);
  PLAT_MEMBER(plat::ui::Label, lblTA030);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA085);
  PLAT_MEMBER(plat::ui::Label, lblTA085);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA086);
  PLAT_MEMBER(plat::ui::Label, lblTA086);
  PLAT_MEMBER(plat::ui::Label, lblTA028);
  PLAT_MEMBER(plat::ui::Label, lblDataGroup);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edDataGroup);
  PLAT_MEMBER(plat::dbui::F2Button, btnDataGroup);
  PLAT_MEMBER(plat::dbui::DBTextEdit, txtDataGroupC);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, rgTA064);
  PLAT_MEMBER(plat::dbui::DBMemo, moTA084);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet2);
  PLAT_MEMBER(plat::ui::Memo, Memo1);
  PLAT_MEMBER(plat::ui::Memo, Memo2);
  PLAT_MEMBER(plat::ui::Memo, Memo3);
  PLAT_MEMBER(plat::ui::Memo, moDockData);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCustConfirm);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnSelfCopy);
  PLAT_MEMBER(plat::ui::BarSubItem, ToolButton2);

  // ---- State of the window ----
  TfrmVori05FF* Foot = nullptr;  // the quantity-break window
  TfrmCopy* Copy2 = nullptr;     // the copy wizard last made for a copy
  WideString FMSG;               // the lines the BOM loader names in its warning

  // ---- The contract of the quotation's rules ----
  TVori05Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  Variant SysList() const override;
  WideString DBVersionTag() const override;
  TfrmSimpleBody* FootWindow() const override;

  // ---- Set-up ----
  void SetEnviroment() override;
  void SetDisplayStyle() override;
  bool Initialize(const Variant& xUserInfo) override;
  void InitializeDockPanel() override;
  // Starts the shell's services again; the foreign-trade remarks and the
  // contract number are then shown.
  bool CheckADMMM();
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER(pgHeadEnter);
  // Tells the CRM system's cache service of the saved quotation where the
  // quotation came from it (GG051V); a failure is written to the alert log.
  void NotifyCrmCache();

  // ---- Record operations, the save and the confirm hook ----
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;
  bool DoMyDelete(bool ask) override;
  void SetButtomState() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  bool DoConfirm(TDocketAction xAction) override;
  bool DoMySave() override;

  // ---- Customer confirmation and the price write-back ----
  PLAT_HANDLER(btnCustConfirmClick);
  bool UpdateCOPMB();
  bool UpdateCOPMC();
  bool UpdatePCCMH();
  bool UpdatePCCMI();

  // ---- Copy and direct print ----
  void DoCopyDocument() override;
  bool ShowCopyDialog(plat::Component* AOwner, plat::data::DataSet* xDataSet, bool xAllowEmpty, Variant& xExtraCubic,
                      Variant& xBodyRecords, Variant& xMainRecord, plat::WideView xKeyFields,
                      plat::data::DataSource* xDataSource) override;
  void BeforeCopyDocument(Variant& xBodyRecords, Variant& xExtraCubic) override;
  void MainDataToCopy(plat::data::Field* xField, Variant& xValue) override;
  void Body1DataToCopy(plat::data::Field* xField, Variant& xValue) override;
  Variant GetBodyBodytSourceRecords() override;
  void DoPutBodyBodyData(const Variant& xRecords) override;
  bool DirectPrint(Variant& xInit, Variant& xPrtCond) override;

  // ---- Pick windows, the BOM loader and the package volume ----
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // The BOM dialog (kind 0) or the package-volume dialog (kind 1) of
  // TfrmVori05DF; True when it closed with OK, its result handed back.
  bool ShowBomVolumeDialog(plat::Component* AOwner, int xKind, Variant& xResult, int xWidth, int xHeight);
  void LoadBomLines();
  void AddBomComponentLine(int xCount, int xIndex, plat::WideView xTaxType, plat::WideView xLoss, const Variant& xRow);

  // ---- Inquiry commands ----
  PLAT_HANDLER(BTNVORI01Click);
  PLAT_HANDLER(BTNYEFI18Click);
  PLAT_HANDLER(BTNCOPTH01Click);
  PLAT_HANDLER(BTNCOPTB01Click);
  PLAT_HANDLER(BTNCOPMB02Click);
  PLAT_HANDLER(BTNYEFQ01Click);
  PLAT_HANDLER(btnVORQ02Click);

 protected:
  void SetupWindow() override;

 private:
  WideString mIdentify;  // the component the BOM loader wrote last
  bool F_COM = false;    // the contract number is shown
  plat::ui::DockPanel* dxDockFoot = nullptr;

  // ---- Added for the set-up, records and save ----
  void ShowControls(std::initializer_list<const char16_t*> names, bool visible);
  // Addresses the CRM cache connection; it stays closed until a notice.
  void ConnectCrmCache();
  // The item's standard and last month's weighted cost (Alt+1 on the price).
  void ShowStandardCost();
  // A void clears the sales documents' references to the quotation only
  // once the quotation reads void.
  bool DoDocketAction(TDocketAction xAction, bool xAsk) override;
  // The references of the sales documents to a deleted or void quotation:
  // SALGA for source "1", SALGU for source "2".
  void ClearQuotationLinks(plat::WideView xType, plat::WideView xNumber, plat::WideView xSource);

  // ---- Added for the customer confirmation ----
  // The write-back of one click: the statements of the four writers, sent
  // together, and what they will have made of the price tables.
  struct TPriceWriteBack;
  TPriceWriteBack* FWriteBack = nullptr;  // set while a click's writers run
  // Runs one writer's pass over the lines into the click's write-back, or,
  // called on its own, into one of its own sent at once.
  template <class Pass>
  bool RunPriceWriter(Pass&& pass);
  // TA016 turned to the value and applied to the server.
  bool ApplyCustomerConfirmation(plat::WideView value);

  // ---- Added for the copy ----
  // After the framework's copy: the lines of items outside their validity
  // period named (where the type keeps them) and the exchange rate asked
  // for the new date.
  void CheckCopiedLines();
  // The copy's last step, however the copy ended: the switches back, the
  // repriced lines named, the totals and the first line.
  void EndQuotationCopy();

  // ---- Added for the pick windows and the BOM loader ----
  // The line's field under the cursor of the body grid, the line put into
  // edit; False with Key 0 for a column the person may not change. F3 and
  // F4 put the line into edit before they look at the column.
  bool FocusedLineField(plat::ui::Word& Key, WideString& Name, bool EditFirst);
  plat::data::Field* HeadField(plat::WideView Name) const;
  plat::data::Field* LineField(plat::WideView Name) const;
  // A header or line field's text ("TB..." a line field), "=x" the text x.
  Variant PickValue(plat::WideView Item) const;
  Variant PickValues(std::initializer_list<const char16_t*> Items) const;
  void OpenHeadF2(plat::data::Field* Field);
  void OpenLineF2(plat::WideView Name, plat::ui::WinControl* ActiveCtrl);
  void OpenLineF3(plat::WideView Name, plat::ui::WinControl* ActiveCtrl);
  void OpenLineF4(plat::WideView Name);
  void PickLineItems();
  void PickCustomerItem(plat::ui::WinControl* ActiveCtrl, bool OnlyItem);
  void PickCustomerPrice();
  // The customer's prices picked on the item written into the lines.
  void WriteCustomerPrices();
  void PickQuotedPrice();
  void ShowPriceList();
  // TB008C and TB008 from the item master's stock unit of the line's item.
  void TakeItemStockUnit();
  // The line's quantity as the server prices it: in unit mode 2 its
  // quantity in the stock unit.
  double PricingQuantity(double Quantity);
  // The tax type the line's prices are asked with.
  WideString LineTaxType();
  // The new line of a component row written, priced and given its picking
  // units, shelf life and the customer's item.
  void WriteBomComponent(const Variant& Row, plat::WideView Item, double Quantity, plat::WideView TaxType);
  void WriteBomShelfLife(plat::WideView Item);

  // ---- Added for the inquiry commands ----
};
