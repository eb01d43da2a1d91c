#pragma once
// TfrmVori09: the sales return window of program VORI09 (the program ID
// comes from the library's file name, vori09c.so). The header edits on the
// header pages, the lines in the body grid, and two windows docked beside
// the body for the current line's sub-lines: its gift-certificate ranges
// (Foot, TfrmVori09FF) and its product-serial ranges (Foot2, TfrmVori09EF).
// The data module TdmVori09 holds the return's rules; the window holds the
// switches that steer them (TVori09Switches), which its set-up and its add
// and edit commands set.
#include <initializer_list>

#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09Contract.h"

namespace plat::dbui {
class DBCheckBox;
class DBImageComboBox;
class DBTextEdit;
class F2Button;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class BarSubItem;
class DockPanel;
class Memo;
class TabSheet;
}  // namespace plat::ui
class TfrmVori09FF;
class TfrmVori09EF;

class TfrmVori09 : public TModuleForm<TfrmDouble, TdmVori09>, public TVori09Switches, public TVori09FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09)
  explicit TfrmVori09(plat::Component* AOwner);

  PLAT_HANDLER_OF(FormKeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER(gdBody1Exit);
  PLAT_HANDLER(miInsBodySeqNoClick);
  // The bonded, import-lock and commission-with-tax boxes and the data
  // inquiry menu have their events bound and nothing to do.
  PLAT_HANDLER(chkTI044Click);
  PLAT_HANDLER(ToolButton2Click);
  PLAT_HANDLER(cboTI027Change);
  PLAT_HANDLER(edTI109Exit);
  PLAT_HANDLER_OF(edTI109KeyPress, plat::Component* Sender, plat::WideChar& Key);
  // The seller-issued allowance box cleared: the return's allowance rows
  // on the server go too, once the person agrees.
  PLAT_PUBLISH(chkTI061Click);
  void chkTI061Click(plat::Component* Sender) override;

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI004);
  PLAT_MEMBER(plat::dbui::F2Button, F2Button3);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI007);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI015);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI023);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI024);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI034);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI042);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI047);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI058);
  PLAT_MEMBER(plat::dbui::F2Button, F2Button16);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI109);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTI012);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTI026);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTI027);
  PLAT_MEMBER(plat::dbui::DBCheckBox, chkTI061);
  PLAT_MEMBER(plat::dbui::DBCheckBox, chkTI108);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet3);
  PLAT_MEMBER(plat::ui::Memo, moDockData);
  PLAT_MEMBER(plat::ui::Memo, Memo1);
  PLAT_MEMBER(plat::ui::Memo, Memo2);
  PLAT_MEMBER(plat::ui::Memo, Memo6);
  // The return's ribbon commands; their states follow the record's.
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCopy);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnReConfirm);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnEditTJ041);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDUXB0509);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDUXB09_1);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVORB33);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnInvalidDetail);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVORI46);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnTJ024);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnSignature);
  PLAT_MEMBER(plat::ui::BarSubItem, btnCallVORR75);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCallVORR75_A);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCallVORR75_B);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnZULI10);

  // ---- State of the window ----
  WideString FUnit;            // the unit mode SYS024, "1" when empty
  bool FOnly1Invoice = false;  // every line carries the first line's invoice number
  WideString FTJ041_OLD;       // the first line's invoice number and date at the save
  WideString FTJ042_OLD;
  WideString FPicPath;            // the customer signatures' folder; empty when not configured
  bool F11CALL = false;           // the F11 lookup of a lot number runs
  TfrmVori09FF* Foot = nullptr;   // the gift-certificate window
  TfrmVori09EF* Foot2 = nullptr;  // the serial-range window
  bool FCHECK_ACRTA = false;      // the invoice data may no longer change
  WideString FMA111;              // SYS111, the closed declaration month
  bool FCHECK_EINMC = false;      // an allowance record that is not in state "5" exists
  WideString F_EINMA002;          // the company's e-invoice checks ("Y")
  bool FCopyFromCOPTG = false;    // a delivery is being taken over
  WideString FTG001;              // the delivery being taken over
  WideString FTG002;
  bool FBeforeAutoConfirm = false;  // the commission copy after a save is held back
  bool F_NRC = false;               // the new-retail channel is in use
  bool FIsDoNRC = false;            // the company has a new-retail job
  WideString FQXRIN001;             // the e-invoice setting, read when the e-invoice checks are on
  plat::ui::DockPanel* dxDockFoot = nullptr;
  plat::ui::DockPanel* dxDockFoot2 = nullptr;
  bool FMainReadOnly = false;  // header and body read-only while the invoice data change
  bool FBody1ReadOnly = false;
  WideString FTJ055;     // the item tax type of the first line that passed the tax-type check
  WideString FTAXMB001;  // the tax registration code of the current line's invoice
  WideString VCRM;       // the CRM system's version
  bool F_LD2 = false;    // the delivery-route fields are shown

  // ---- The contract of the return's rules ----
  TVori09Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  Variant SysList() const override;
  WideString DBVersionTag() const override;
  void SetPrtMode(TPrintMode Value) override { TfrmDouble::SetPrtMode(Value); }
  void SetTI042(int xState) override;
  void SetTI058(plat::data::Field* Sender) override;
  TfrmSimpleBody* FootWindow() const override;
  TfrmSimpleBody* Foot2Window() const override;

  // ---- Set-up ----
  bool Initialize(const Variant& xUserInfo) override;
  void InitializeDockPanel() override;
  void SetEnviroment() override;
  void SetDisplayStyle() override;
  // Starts the shell's services and switches the allowance sign-back date,
  // the commission handling and, where "EIN" is in use, the e-invoice on.
  void LoadFilldataInfo();

  // ---- Record operations ----
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;
  // The whole-return delete; once the return is gone, what refers to it
  // (service cases, allowance rows, commission rows) is cleared in one
  // request, all or none.
  bool DoMyDelete(bool ask) override;
  void SetButtomState() override;
  // Before every confirm, unconfirm, void and unvoid: False keeps the
  // return's status.
  bool DoConfirm(TDocketAction xAction) override;
  // The void of this window is the void button's.
  PLAT_HANDLER(miInvalidClick);

 private:
  WideString RecordHead(plat::WideView xName);
  // The rows "SimpleSql" answers for the query, its values bound.
  std::vector<Variant> RecordRows(plat::WideView xQuery, plat::WideView xFields, std::vector<Variant> xValues);
  bool HasBreakdownDocument();
  bool HasLaterDocument();
  // The certificate numbers of the current line's ranges, in order.
  std::vector<std::pair<WideString, WideString>> LineCertificates();
  bool ConfirmChecks();
  bool UnconfirmChecks();
  void ClearDeletedReturnLinks(const WideString& xType, const WideString& xNumber, const WideString& xSource,
                               const WideString& xInvoiceKind);

 public:
  // ---- Record checks and the tax difference ----
  // The return's own rules on the header or a line before the framework
  // posts it, after the framework's required fields.
  bool CheckField(plat::data::DataSet* xDataSet) override;
  // The header's tax worked out again from its totals; what that differs
  // from the lines' sums is put onto the lines, so that header and lines
  // agree before the save. Always True.
  virtual bool SpreadTaxDifference();

  // ---- Copy from a sales delivery ----
  // 複製前置單據: a new return without lines filled from a sales delivery.
  PLAT_HANDLER(btnCopyClick);
  // The return being entered filled from the delivery [type, number]: its
  // header, a posted line for every delivery line with what is still
  // returnable of it and, when the person wants them, its serial ranges.
  // Nothing is saved.
  virtual void CopyFromCOPTG(const Variant& mKeyValue);

  // ---- Invoice-data change ----
  // 發票資料修改: the invoice data of the return changed in the dialog.
  PLAT_HANDLER(btnReConfirmClick);

  // ---- Pick windows (F2, F11) ----
  // F2 opens the pick window of the header field or the line column under
  // the cursor; F11 on the lot the lots on hand on the document date. A
  // read-only field or a column the person may not edit takes the key.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF11Win(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);

  // ---- Pick windows (F3, F4) ----
  // F3 a second window for a few fields, F4 on the item the take-over of
  // several delivery lines.
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

  // ---- Whole-return check before the save ----
  // The return checked as a whole, its derived values written, then the
  // framework's save; after a save its allowance detail and commission
  // rows follow it. False, the return stays unsaved in edit.
  bool DoMySave() override;
  // Every serial of a serial-managed line in a state that may come back,
  // and each line's invoice date the one its delivery recorded. False
  // refuses the save.
  virtual bool CheckSerialRegister();
  // A local-currency return rounded per single amount: what the lines'
  // recomputed amounts differ from the stored ones goes onto the largest
  // line.
  virtual void CorrectRoundingDifference();

  // ---- Checks against deliveries, invoices and instalment orders ----
  // What the return gives back against what its delivery lines, invoices
  // and instalment order allow. False refuses the save.
  virtual bool CheckSourceLimits();

  // ---- Commission copy and settlement code ----
  // The return's commission rows follow the commission records of the
  // orders its lines come from. [type, number, commission flag].
  virtual void CopyCOPVX(const Variant& xNowRowData);
  // 更新結帳碼: the settlement code of every zero-amount line switched.
  PLAT_HANDLER(btnTJ024Click);
  // The switch itself, refused while receivable lines bill the return;
  // btnTJ024Click reads the return again however it ends.
  void SwitchSettlementCodes();

  // ---- E-invoice allowance ----
  // The allowance detail made (xDoAction 0) or refreshed (1) for the saved
  // return.
  void HandleEINMD(int xDoAction, const WideString& xSeq, const Variant& xInvoiceInfo, const Variant& xNowRowData);
  void BeforeInstantConfirm() override;
  // The void refused while a breakdown order or the platform still holds
  // the return.
  PLAT_HANDLER(btnInvalidClick);
  PLAT_HANDLER(btnInvalidDetailClick);
  // The uniform business number of the registration that issued the
  // current line's invoice; empty when none.
  void Return_TAXMA003(WideString& xResult);
  // The current line's invoice belongs to a registration active on the
  // platform.
  bool CheckTHIRD_BASE_STATUS();

  // ---- Commands that open other programs, allowance print, dialogs ----
  PLAT_HANDLER(btnDUXB05Click);
  PLAT_HANDLER(btnDUXB09Click);
  PLAT_HANDLER(btnDUXB0509Click);
  PLAT_HANDLER(btnDUXB09_1Click);
  PLAT_HANDLER(BTNVORI01Click);
  PLAT_HANDLER(BTNYEFI18Click);
  PLAT_HANDLER(BTNCOPMB02Click);
  PLAT_HANDLER(BtnVORI06Click);
  PLAT_HANDLER(BtnVORI08Click);
  PLAT_HANDLER(BtnPYXI02Click);
  PLAT_HANDLER(btnVORI31Click);
  PLAT_HANDLER(btnVORQ02Click);
  PLAT_HANDLER(btnEditTJ041Click);
  PLAT_HANDLER(btnNOJI18Click);
  PLAT_HANDLER(btnVORB33Click);
  PLAT_HANDLER(btnVORI46Click);
  PLAT_HANDLER(btnSignatureClick);
  PLAT_HANDLER(dxBarButton1Click);
  PLAT_HANDLER(btnZULI10Click);
  PLAT_HANDLER(btnCallVORR75_AClick);
  PLAT_HANDLER(btnCallVORR75_BClick);
  // The allowance print program started with the return's options;
  // xDirect prints at once.
  void CallVORR75(bool xDirect);

 protected:
  void SetupWindow() override;

 private:
  // Shows or hides controls by name; a name the window lacks is passed over.
  void ShowControls(std::initializer_list<const char16_t*> names, bool visible);
  // Shows or hides fields of a dataset with their columns in the header,
  // browse and body grids.
  void ShowFields(plat::data::DataSet* ds, std::initializer_list<const char16_t*> names, bool visible);
  // The project field, its edit and its pick button writable or locked.
  void LockProject(bool locked);

  // ---- Pick windows (F2, F11) ----
  bool IsLineGridControl(plat::ui::WinControl* ActiveCtrl);
  // The field name of the line grid's focused column, the line put into
  // edit first; a column the person may not edit clears the key.
  bool FocusedLineColumn(plat::ui::Word& Key, WideString& Name);
  plat::data::Field* HeadField(plat::WideView xName);
  plat::data::Field* LineField(plat::WideView xName);
  // A header field's text, or the current line's for a name "TJ...".
  WideString PickText(plat::WideView xName);
  // What a pick window is handed: "=x" the text x, "@user" the user, else
  // the field's text.
  Variant PickValue(plat::WideView xItem);
  Variant PickValues(std::initializer_list<plat::WideView> xItems);
  void OpenHeadF2(plat::data::Field* xField);
  void OpenLineF2(plat::WideView xName);
  // The pick-up address window lists the addresses with the e-invoice mail
  // where the e-invoice goes by the value-added centre.
  bool PickupAddressWithMail();
  void PickPickupAddress();
  void PickLineItems();
  void PickCustomerItem();
  void PickDeliveryLine(plat::data::Field* xField);
  void PickOrderLine(plat::data::Field* xField);
  void PickLineInvoice(plat::data::Field* xField);
  void PickLot(plat::data::Field* xField);

  // ---- Pick windows (F3, F4) ----
  void OpenLineF3(plat::WideView xName);
  void PickPriceListItem();
  // A lot number from the coding rule chosen in the code-window service:
  // its running number follows the item's highest lot of the rule.
  void PickLotByRule(plat::data::Field* xField);
  void TakeOverDeliveryLines();
};
