#pragma once
// TfrmVori06: the customer sales order window of program VORI06 (the
// program ID comes from the library's file name, vori06c.so). The header
// edits on the header pages, the lines in the body grid, the option detail
// of a line docked under the body and the deposit instalments beside the
// document; the data module TdmVori06 holds the order's rules, and the
// window holds the switches that steer them (TVori06Switches), which its add
// and edit commands set.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06Contract.h"
#include "modules/sales/vori06/Vori06Texts.h"
#include "platform/core/StringList.h"
#include "platform/data/DataTypes.h"

namespace plat::dbui {
class DBCheckBox;
class DBImageComboBox;
class DBMemo;
class DBTextEdit;
class F2Button;
class GridDBBandedColumn;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
class Label;
class Memo;
}  // namespace plat::ui
class TfrmStatus;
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
  PLAT_MEMBER(plat::ui::BarLargeButton, btnFullyPmt);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTC066);

  // ---- The contract of the order's rules ----
  TVori06Switches& Switches() override { return *this; }
  plat::Component* WindowControl(plat::WideView name) const override;
  Variant SysList() const override;
  WideString DBVersionTag() const override;
  void DoQtyAdd(plat::WideView FieldName) override;
  void SetTC049State(plat::WideView Nature) override;
  void seteinvoiceState() override;
  // A promotion for the current line: the one handed over ([row], the code
  // typed into the line) or the one the person picks among the line's.
  void OpenWindowPromoteSales(const Variant& xVariant) override;
  // The quantities of the current line's combination set, changed in the
  // promotion dialog.
  void EditWindowPromoteSales() override;
  plat::StringList& OnHandList() override { return FOnHandList; }
  double FootQty() const override;
  void SetFootQty(double Value) override;
  void CheckUC004_5() override;
  void CheckUC005_4() override;

  // ---- Record operations ----
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;

  // ---- Set-up ----
  bool Initialize(const Variant& xUserInfo) override;
  void InitializeDockPanel() override;
  void SetEnviroment() override;
  void SetDisplayStyle() override;
  // Starts the shell's services of the window and switches the e-invoice
  // issuer data and the export features on, which every installation has;
  // always False.
  bool CheckADMMM();

  // ---- Record checks and stock ----
  bool CheckField(plat::data::DataSet* xDataSet) override;
  // The current line's item goes short in its warehouse: stock on hand less
  // what customer orders and unconfirmed orders hold, less the line's
  // ordered and gift quantities, added up by the server in the item's
  // notation.
  bool CanUseQty();

  // ---- The whole-document check before a save ----
  // The order is checked as a whole before the framework saves it: the
  // deposit switch and its instalments, the project and the salesperson, the
  // export commission estimate, the lines (picking units, contract gifts,
  // commission, item tax types), the customer's amount rounding, the tax
  // split of the totals, the deposit amounts, the promotions, the warehouses
  // and saleable stock, the mixture of tax types, the customer's credit and
  // the carrier phone. A refusal answers False or raises the silent abort;
  // what the check wrote stays written. True only when the framework's save
  // ran and succeeded.
  bool DoMySave() override;
  // Whether the combination set or the full-amount gift of the entry
  // xRecords still holds over xValueC, the entries of every line of a set
  // or a full amount, each [type, attribute, item, code, unit, name, gift,
  // line, quantity, group]. xTD088A names the set tested ("group,code");
  // it stays empty for a full amount.
  bool checkbody1TD024(const Variant& xRecords, const Variant& xValueC, WideString& xTD088A);
  // The full-amount promotion's command: the gifts of a full-amount
  // promotion the order's amount reaches, chosen in the promotion dialog,
  // as gift lines; gifts of one it no longer reaches are taken back first.
  PLAT_HANDLER(btnFullyPmtClick);

  // What one save check works with, from its start to its end.
  struct TSaveCheck {
    bool result = true;
    // A credit warning was accepted on the header's values: the customer
    // master's check does not warn again.
    bool warned = false;
    WideString home;     // the local currency, SYS003
    double taxRate = 0;  // SYS004
    int priceDecimals = 0;
    int amountDecimals = 0;
    // The commission estimate, its basis ("1" the order amount, "2" by item
    // and quantity, "3" by item list), the list mode of basis "3" and the
    // items without a commission setting ("item," each once).
    double estimate = 0;
    WideString basis;
    WideString listMode;
    WideString noCommission;
    // The order's commission rows to go once the order is saved: the
    // person turned the calculation off.
    bool dropCommission = false;
    WideString commissionType, commissionNumber;
    // Over the lines: a taxable and a tax-free item, lines with an amount.
    bool hasTaxable = false;
    bool hasTaxFree = false;
    int amountLines = 0;
    // The local currency's decimals the credit amounts are rounded to.
    int creditDecimals = 1;
  };

 private:
  // The parts of the check in the order they run; False leaves the check
  // without a save.
  void SaveCheckDeposit();
  bool SaveCheckHeader();
  void SaveCheckCommission(TSaveCheck& check);
  bool SaveCheckLines(TSaveCheck& check);
  void SaveCheckLineCommission(TSaveCheck& check, plat::data::DataSet* xLine);
  void SaveCheckAmountRounding(const TSaveCheck& check);
  bool SaveCheckTaxSplit(const TSaveCheck& check);
  void SaveCheckDepositAmounts(const TSaveCheck& check);
  void SaveCheckPromotions();
  void SaveCheckCrmCache();
  void SaveCheckStock();
  void SaveCheckTaxMixture(const TSaveCheck& check);
  void SaveCheckHeaderCredit(TSaveCheck& check);
  void SaveCheckCarrierPhone();
  // The customer master's credit check, which runs the framework's save
  // where the order is within the limit or the person goes on.
  bool SaveWithCustomerCredit(TSaveCheck& check);

 public:
  // ---- E-invoice data ----
  // The carrier data of the order hang together: a business buyer takes no
  // carrier but the mobile barcode and no donation, a mobile barcode or a
  // natural-person certificate is well formed and its hidden ID equals the
  // visible one. Shows the coded error and aborts otherwise.
  void CheckEinvoice();
  PLAT_HANDLER_OF(edTC066KeyPress, plat::Component* Sender, plat::WideChar& Key);

  // ---- Pick and information windows ----
  // F2 picks a code for the field under the cursor, F3 opens a view or a
  // tool around it, F4 and Alt+1 start the line tools of the item and
  // quantity columns, F11 picks the CRM contract consumables of a line.
  // Every picked value goes through the document's field, so the order's
  // rules run as if the person had typed it.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenAlt_1Win(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  void OpenF11Win(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  // The key handler's share: Alt+1 (either "1") and F11 reach their windows
  // with a key of their own, so the pressed key goes on unchanged.
  void OpenAltAndF11Keys(plat::ui::Word Key, plat::ui::ShiftState Shift);
  // Labels of the information windows, one a line: the price list's titles
  // and rows, the stock summary's and the packing stock's rows.
  PLAT_MEMBER(plat::ui::Memo, Memo1);
  PLAT_MEMBER(plat::ui::Memo, Memo2);
  PLAT_MEMBER(plat::ui::Memo, Memo4);

 private:
  // How a line key treats a column the person may not edit: F2 and F3 let
  // the price and quantity columns through, F4 and F11 none; Alt+1 asks
  // only whether the field is read-only.
  enum class TLineGuard { PricesPass, Strict, FieldReadOnly };
  bool IsLineGridControl(plat::ui::WinControl* ActiveCtrl);
  // Puts the current line into edit state and names the focused column's
  // field; False when the key goes no further (Key cleared where the guard
  // stops a locked column).
  bool FocusedLineColumn(plat::ui::Word& Key, TLineGuard Guard, WideString& Name);
  // The header field the control is bound to; nullptr for none.
  plat::data::Field* HeadFieldOf(plat::ui::WinControl* ActiveCtrl);
  plat::data::Field* HeadField(plat::WideView xName);
  plat::data::Field* LineField(plat::WideView xName);
  // A value handed to a pick window: a header (TC.., MQ..) or line field's
  // text, or, written "=x", the text x itself.
  Variant PickValue(plat::WideView xItem);
  Variant PickValues(std::initializer_list<const char16_t*> xItems);
  void OpenLineF2(plat::ui::Word& Key, plat::WideView xName, plat::ui::WinControl* ActiveCtrl);
  void OpenHeadF2(plat::data::Field* xField);
  void OpenLineF3(plat::ui::Word& Key, plat::WideView xName, plat::ui::WinControl* ActiveCtrl);
  void OpenHeadF3(plat::data::Field* xField);
  void PickLineItems();
  void ShowPriceList();
  void ShowCreditSummary(plat::WideView xCustomer);
  void ShowPackingStock();
  void PickCustomerItem();
  void PickSourceLines();
  // The CRM contract line picked on the item (F11) or the contract column
  // (F2) fills the same fields.
  void PickContractLine(plat::WideView xSubKind, const Variant& xValues, plat::ui::WinControl* ActiveCtrl);
  void PickDeliveryAddress();
  void PickInvoiceAddress();
  void PickTaxID();
  void FillFromCustomerPricing();
  // The price of a line the customer pricing filled; False when the server
  // could not give one, and the line's price is then 0.
  bool PriceFilledLine(bool xWithProject);
  void TakeItemPickingUnits();
  void ShowStockSummary();
  void PickHistoricalPrice();
  void PickItemOfCustomerItem();
  void StartPromotionProgram();
  void PickContract(plat::ui::WinControl* ActiveCtrl);
  WideString MemoLine(plat::ui::Memo* xMemo, std::size_t xLine) const;
  std::vector<Variant> MemoLines(plat::ui::Memo* xMemo, std::size_t xFirst, std::size_t xLast) const;

 public:
  // ---- Promotion dialog ----
  // The combination group the promotion dialog narrows a set's rows to: the
  // group of the promotion last chosen for a line, kept for the next edit
  // of a set.
  WideString FVM001;

 private:
  // While the lines of a set or the gifts of a full amount are written: the
  // line grid disabled and the progress window shown, both undone when the
  // writes end, also after a refusal.
  struct TLineWrites {
    TLineWrites(TfrmVori06& xWindow, int xCount);
    ~TLineWrites();
    TLineWrites(const TLineWrites&) = delete;
    TLineWrites& operator=(const TLineWrites&) = delete;
    TfrmVori06& window;
    plat::Owned<TfrmStatus> status;
  };
  // A line field written as the promotion writes it: a text, or a number
  // through its edit text, so that the field's own rule runs.
  void PutLine(plat::WideView xName, plat::WideView xText);
  void PutLineNumber(plat::WideView xName, double xValue);
  // The current line back to no promotion.
  void ClearLinePromotion();
  // The quantities of a set's item or gift entry on the current line, and
  // on a new line its attribute first (an item's ordered quantity, a gift's
  // free one).
  void PutSetQuantities(const Variant& xEntry, bool xNewLine);
  // A new line of a combination set from its entry in the dialog's answer,
  // in the set's group; the entry's unit and warehouse unless the item's
  // own rules give them.
  void PutSetLine(const Variant& xEntry, plat::WideView xGroup, bool xEntrysUnitAndWarehouse);
  // A single-item promotion chosen for the current line.
  void TakeItemPromotion(const Variant& xRow, bool xHasItem);
  // A combination set entered from the current line, its items and gifts
  // written as lines of the line's group; xTyped: the set's code was typed
  // into the line, which takes it only with the set.
  void EnterCombinationSet(const Variant& xRow, bool xHasItem, bool xTyped);
  // The unit columns of the current line by its promotion and the unit mode.
  void SetLineUnitState();
  // The order's amount that counts toward a full amount, before tax and its
  // tax, and its full-amount gift lines (line number and code), in order.
  struct TFullAmount {
    double untaxed = 0;
    double tax = 0;
    std::vector<std::pair<WideString, WideString>> gifts;
  };
  TFullAmount FullAmountOfOrder();
  // A full-amount gift line back to no promotion and no gift.
  void ReleaseFullAmountGift(plat::WideView xLine);

 public:
  // ---- Keys and the body grid ----
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(gdBody1DBBTVKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER(gdBody1Exit);
  PLAT_HANDLER(gdBody1DBBTVFocusedItemChanged);
  // A quantity cell entered and left: its text on entering is kept, and a
  // changed, non-zero quantity is normalised when it is left (unit mode 2).
  void gdBody1ColEnter();
  void gdBody1ColExit();
  // A person about to drop a line of a combination set or a full-amount
  // promotion is asked first; False when the person declined.
  bool ConfirmPromotionLineDrop();

  // ---- Option detail and deposit windows ----
  // The option detail of the current line and the deposit instalments, made
  // with the dock panels and kept for the window's life.
  TfrmVori06FF* Foot = nullptr;
  TfrmVORI06HF* Hand_UC = nullptr;
  // The deposit instalments shown to the person (their docked panel pinned),
  // a line being typed posted first.
  PLAT_HANDLER(btnCOPUCClick);
  // Hand_UC, made on first use.
  TfrmVORI06HF* GetHandUC();
  plat::StringList FOnHandList;
  // The version text of the CRM system the server reports.
  WideString VCRM;
  // The source document a copy takes: element 0 its type, 1 its number.
  Variant F001002;
  // The full-amount gift promotion may show its dialog.
  bool FullyPmtControl = true;
  // The e-invoice issuer data and the export features (commission, ports,
  // export remarks); set up for every installation.
  bool FCREATE_EINCHECK = false;
  bool FCHECK_EPS = false;
  // The sign-off of the document flow: in use, the document type signs
  // off, and the confirm flow has the two sign-off steps.
  bool F_NRC = false;
  bool FIsDoNRC = false;
  bool FCFMNRC = false;
  // The text of a quantity cell when the focus entered it.
  WideString OldQtyAddValue = u"0";

 protected:
  void SetupWindow() override;

 private:
  // The switches the add and edit commands set before the record opens, so
  // that the defaults a new order writes run their rules.
  void SetEditSwitches();

  // ---- The confirm hook ----
 public:
  // Before every status change of the order: the confirm checks the
  // customer's credit, the member's points, the carrier phone, the
  // multi-period payment and the mixture of taxable and tax-free items; the
  // cancel confirm the multi-party transfer and open multi-period
  // receivables; the void works out the jobs it leaves for the NRC system
  // and the chain franchise, which go to the server only once the order is
  // void. False, or an abort, leaves the order as it is.
  bool DoConfirm(TDocketAction xType) override;

  // Worked out by the last void: the chain's head office and franchise
  // company, and the store the order's lines sell from.
  WideString F_HQCID;
  WideString F_FCCID;
  WideString FWSCMA001;

 private:
  // The jobs a void of the order hands to the server, kept from the hook
  // until the order reads void (empty: none).
  struct TVoidJobs {
    WideString type, number;
    Variant nrc, cfm;
  };
  TVoidJobs FVoidJobs;
  bool ConfirmChecks();
  void CheckCredit();
  // Over the customer's credit balance by the order's amount at the ratio:
  // a warning or an error, as the credit check's mode says.
  void CheckCreditBalance(plat::WideView xCustomer, double xRatio, bool xWarn);
  bool CheckMemberPoints();
  bool CancelConfirmChecks();
  bool PrepareVoidJobs();
  Variant ChainFranchiseJob(plat::WideView xKey);
  // The void's jobs to the server, once the order of these keys is void.
  void QueueVoidJobs(plat::WideView xType, plat::WideView xNumber);
  // A "SimpleSql" request with its values bound; no rows for an answer
  // that is no array.
  std::vector<Variant> ConfirmRows(plat::WideView xQuery, plat::WideView xFields, std::vector<Variant> xValues);

  // ---- Copies from quotations ----
 public:
  // A new order without lines filled from a whole quotation (btnCopy) or
  // export quotation (btnEPSTS): its dialog names the source, then the
  // copy writes the header and one posted line per source line, with the
  // field rules held back (G_Valid2) and what depends on the order itself
  // worked out again: the rate, the delivery dates, the warehouse, the
  // packages and picking quantities, the shelf life and a price by
  // quantity breaks. The lines whose item is not on sale on the date and
  // the items going short are named once the copy ends.
  PLAT_HANDLER(btnCopyClick);
  PLAT_HANDLER(btnEPSTSClick);
  virtual void CopyFromCOPTA();
  virtual void CopyFromEPSTS();
  // The dialogs of the two copies, made on first use and kept for the
  // window's life.
  class TfrmVori06DF* Hand = nullptr;
  class TfrmVori06EF* Hand2 = nullptr;

 private:
  // The lines and items the warnings at a copy's end name, "," between.
  struct TCopyWarnings {
    WideString lines;
    WideString items;
  };
  // What both copy commands do around their dialog: the checks of an
  // order that may be filled, the dialog, and the copy on OK with the line
  // grid's controls off. False when the dialog was not closed with OK.
  bool RunCopyDialog(plat::ui::Form* xDialog, void (TfrmVori06::*xCopy)());
  // A query of the validator: kind, sub-kind and values.
  struct TCopyQuery {
    WideString kind;
    WideString sub;
    Variant values;
  };
  // What both copies do: the source's header (the first row the query of
  // the kind and sub-kind answers for F001002) written by xHeader, which
  // answers the query of the source's lines, then each line row written by
  // xLine. The copy switch G_Valid2 is clear throughout; the lines' items
  // are checked once after the last line, and the warnings are shown, also
  // after a write that failed.
  void CopySourceDocument(plat::WideView xKind, plat::WideView xSub,
                          const std::function<TCopyQuery(const Variant& xHead)>& xHeader,
                          const std::function<void(const Variant& xLine, TCopyWarnings& xWarnings)>& xLine);
  void CopyQuotationHeader(const Variant& xRow, int& xLeadDays);
  void CopyQuotationLine(const Variant& xRow, int xLeadDays, TCopyWarnings& xWarnings);
  void CopyExportHeader(const Variant& xRow, int& xLeadDays, WideString& xOfficeFlag);
  void CopyExportLine(const Variant& xRow, int xLeadDays, plat::WideView xOfficeFlag, TCopyWarnings& xWarnings);
  // Parts both copies share.
  void CopyExchangeRate(plat::WideView xKind);
  void CopyPaymentTermsName();
  void CopyMail(const Variant& xRow, int xNotify, int xInvoiceMail, int xMail);
  // The commission rate as a percentage ("0" for a source without one), the
  // order unconfirmed and not printed, the carrier of the shipping method
  // (the source's at xCarrier for method "1", at xCarrier + 1 for "2" and
  // "3"), the customer as consignee and no one notified.
  void CopyCommissionAndCarrier(const Variant& xRow, int xCommission, int xCarrier);
  void CopyLineWarehouse(const Variant& xRow, int xWarehouse);
  void CopyPickingQty();
  // A line's shelf life: a life and its unit open to the person, or none (0
  // in unit "1") closed to them.
  void PutCopyShelfLife(const Variant& xLife, plat::WideView xUnit, bool xOpen);
  void ShowCopyWarnings(const TCopyWarnings& xWarnings);

  // ---- Document copy and BOM expansion ----
 public:
  // A new order as a copy of a stored one: the order's wizard picks the
  // source, which the framework reads and puts into a new order with the
  // window's values per field; the option detail goes along with each line.
  // While the values go in, only the rules of the order type, the number
  // and the currency run (copy mode), and a line priced below the floor is
  // raised to it; copy mode ends on every way out. Warned of at the end:
  // lines whose item is not on sale on the new date and items short of
  // stock; lines raised to the floor price are named.
  void DoCopyDocument() override;
  bool ShowCopyDialog(plat::Component* AOwner, plat::data::DataSet* xDataSet, bool xAllowEmpty, Variant& xExtraCubic,
                      Variant& xBodyRecords, Variant& xMainRecord, plat::WideView xKeyFields,
                      plat::data::DataSource* xDataSource) override;
  void MainDataToCopy(plat::data::Field* xField, Variant& xValue) override;
  void Body1DataToCopy(plat::data::Field* xField, Variant& xValue) override;
  // The option detail rows of the current source line, each all its
  // values as texts in field order, and one empty element after them.
  bool DoGetSource(const Variant& xSourceValues, Variant& xMainRecord, Variant& xBodyRecords,
                   Variant& xExtraCubic) override;
  Variant GetBodyBodytSourceRecords() override;
  void DoPutBodyBodyData(const Variant& xRecords) override;
  void DoPutExtraData() override;
  // Where the document type wants only items on sale on the new date, the
  // lines of other items are left out (with their option detail) and named.
  void BeforeCopyDocument(Variant& xBodyRecords, Variant& xExtraCubic) override;
  // The handlers of a dataset's fields, one per field in field order, each
  // with its field's name.
  struct TSavedHandler {
    WideString field;
    plat::data::FieldNotifyEvent handler;
  };
  using TFieldValidate = std::vector<TSavedHandler>;
  using TFieldOnchange = std::vector<TSavedHandler>;
  // Saves every field's handler and removes it, except on TC001, TC002
  // and TC008 (saved, kept).
  void SuspendFieldOnValidate(plat::data::DataSet* xDataSet, TFieldValidate& xSaved);
  void SuspendFieldOnChange(plat::data::DataSet* xDataSet, TFieldOnchange& xSaved);
  // Puts every saved handler back on its field.
  void ResumeFieldOnValidate(plat::data::DataSet* xDataSet, const TFieldValidate& xSaved);
  void ResumeFieldOnChange(plat::data::DataSet* xDataSet, const TFieldOnchange& xSaved);
  // The source order's deposit-by-instalments flag, read with its header.
  WideString FTC070;

  // A parent item's bill of materials into order lines: the dialog asks
  // for the parent, quantity, date, loss, mode, warehouse and delivery date,
  // the server explodes the bill, and each component row becomes a line
  // filled and priced as far as a typed one (consecutive rows of one item
  // make one line). True when a line was inserted or extended and posted.
  bool LoadBom();
  // One component row into a new line, or onto the line made last when it
  // is the same item; True when the line was posted.
  bool InsertBomLine(const Variant& Row, const Variant& DialogResult);
  // The BOM dialog (kind 0) or its volume page (kind 1), height x width;
  // True on OK with its result in Result (else Result is empty).
  bool ShowVori06ZF(int Kind, Variant& Result, int Height, int Width);
  // The item of the line the expansion made last, and the dialog's loss
  // rate flag and warehouse source.
  WideString mIdentify;
  WideString mCountLost;
  WideString mType;
  // The expansion's items short of stock ("," between them).
  WideString FMSG2;

 private:
  // The copy mode's end: switches, handlers and line controls back, the
  // lines raised to the floor price named.
  void EndCopyMode();
  // After the framework's copy: the new order's own values and the
  // warnings over its lines.
  void AfterCopyLines();
  void NewOrderValues();
  // The copy's line and price requests of the expansion.
  Variant BomLinePrice();
  void BomLineTail(const Variant& Row);
  TFieldValidate FMainValidate, FBody1Validate, FFootValidate;
  TFieldOnchange FMainChange, FBody1Change, FFootChange;
  bool FCopyLinesOff = false;
  // The source lines a copy left out, and the components an expansion left
  // out, not on sale on the date ("," between them).
  WideString FCopyDropped;
  WideString FBomDropped;
  // The line numbers of the source's lines, in the order of the records.
  std::vector<WideString> FCopySourceLines;

  // ---- Record operations, button states and the commands to other programs ----
 public:
  PLAT_HANDLER(btnAddClick);
  PLAT_HANDLER(btnInvalidClick);
  PLAT_HANDLER(miInvalidClick) { btnInvalidClick(Sender); }
  PLAT_HANDLER_OF(memTC037KeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(memTC037KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(chkTC070Click);
  PLAT_HANDLER(chkTC153Click);
  PLAT_HANDLER(btnViewHisClick);
  PLAT_HANDLER(btnVORI07Click);
  PLAT_HANDLER(btnVORI12Click);
  PLAT_HANDLER(btnDUXB01Click);
  PLAT_HANDLER(btnDUXB03Click);
  PLAT_HANDLER(btnDUXB07Click);
  PLAT_HANDLER(btnDUXB0307Click);
  PLAT_HANDLER(btnDUXB07_1Click);
  PLAT_HANDLER(btnCall_YEFQ01Click);
  PLAT_HANDLER(BTNVORI01Click);
  PLAT_HANDLER(BTNCreditCtrlClick);
  PLAT_HANDLER(BTNYEFI18Click);
  PLAT_HANDLER(BTNCOPTH01Click);
  PLAT_HANDLER(BTNVORI05Click);
  PLAT_HANDLER(BTNCOPMB02Click);
  PLAT_HANDLER(btnVORQ01Click);
  PLAT_HANDLER(btnHUVI02Click);
  PLAT_HANDLER(btnINVTF10Click);
  PLAT_HANDLER(BTNWUFI20Click);
  PLAT_HANDLER(btnGUPQ01Click);
  PLAT_HANDLER(btnHUVI61Click);
  PLAT_HANDLER(btnYEFB16Click);
  PLAT_HANDLER(btnVORQ05Click);
  PLAT_HANDLER(btnVORI43Click);
  PLAT_HANDLER(btnCallVORB09Click);
  PLAT_HANDLER(dxBarButton3Click);
  PLAT_HANDLER(btnCallVORI4950Click);
  PLAT_HANDLER(btnVORB47Click);
  PLAT_HANDLER(btnEBOClick);
  PLAT_HANDLER(gdBody1IButtonClick);

  PLAT_MEMBER(plat::dbui::DBMemo, memTC037);
  PLAT_MEMBER(plat::dbui::DBMemo, memTC038);
  PLAT_MEMBER(plat::dbui::DBCheckBox, chkTC153);
  PLAT_MEMBER(plat::ui::Memo, Memo3);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnViewHis);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnSelfCopy);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDUXB0307);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDUXB07_1);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVORQ05);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCallVORB09);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVORI43);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnEBO);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnGUPQ01);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnHUVI61);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnYEFB16);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCallVORI4950);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVORB47);

  bool DoMyDelete(bool ask) override;
  void SetButtomState() override;
  // The tax kind the current line is priced and taxed with ("1" tax
  // included, "2" excluded, "4" tax-free, else the header's TC016).
  void GetLineTaxType(WideString& xTaxType);

  // Set by the toolbar add; the save path clears it.
  bool FDoJob = false;
  // The last key down in a remark memo came without Ctrl and Alt.
  bool MemCheckNewLine = false;

 private:
  // Clears the references SALGA (source "0") or SALGU (source "2") hold to
  // the order; a failure is shown with the order's key and logged.
  void ClearOrderLinks(plat::WideView xType, plat::WideView xNumber, plat::WideView xSource);
  // Deletes the order's commission rows, reported the same way.
  void DeleteCommissionRows(plat::WideView xType, plat::WideView xNumber);
  // An edit starts on the flow code of a multi-party trade order, else on
  // the document date.
  void ChooseEditFocus();
  // The first line locks the header's project and tax kind.
  void SetProjectAndTaxState();
  // The order is void: what follows from it on the server. The void's
  // server jobs join here.
  void AfterOrderVoided(plat::WideView xType, plat::WideView xNumber, plat::WideView xSource);
  // A server write that failed after the order itself changed: shown with
  // the order's key and logged, never dropped.
  void ReportLinkFailure(plat::WideView xType, plat::WideView xNumber, const std::exception& xError);
  // Starts another program through the shell, as CallWork or, for a batch
  // program, CallWork2 (no form shown); the shell resolves its library.
  void StartProgram(plat::WideView xProgram, const Variant& xCond, const Variant& xAction);
  void StartBatch(plat::WideView xProgram, const Variant& xCond, const Variant& xAction = Variant());
  // After another program changed the order: read it again, the rights and
  // the buttons with it.
  void RefreshAfterProgram();
  // The order's key: TC001 padded to 4, the separator, TC002 padded to 11.
  WideString OrderKey(plat::WideView xSeparator = u"") const;
  WideString Head(plat::WideView xName) const;
  WideString Line(plat::WideView xName) const;
  // The text a header edit shows now, typed or not.
  WideString EditText(plat::WideView xName) const;
  // Addresses the data module's connection to the CRM cache service.
  void ConnectCrmCache();
  // Controls by name shown or hidden, enabled or disabled; a name the
  // window lacks is passed over.
  void ShowControls(std::initializer_list<const char16_t*> names, bool visible);
  void EnableControls(std::initializer_list<const char16_t*> names, bool enabled);
  // Fields of a dataset and their columns in the header and body grids
  // shown or hidden.
  void ShowFields(plat::data::DataSet* ds, std::initializer_list<const char16_t*> names, bool visible);
  // The body column focused when the focus last moved within the grid.
  WideString FQtyColumnField;
};
