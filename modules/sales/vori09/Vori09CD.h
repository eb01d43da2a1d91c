#pragma once
// TdmVori09: the data module of the sales return (program VORI09). Header
// COPTI (keys TI001 document type, TI002 number), lines COPTJ (keys TJ001,
// TJ002, TJ003 the line number), and under each line its gift-certificate
// or stored-value-card ranges (cdsFoot, table COPTV, "qryFoot") and its
// product-serial ranges (cdsFoot2, table COPTZ, "qryFoot2"). The rules of
// the return are field and dataset events of this module, bound in
// "TdmVori09.xml"; the return window steers them through its switches
// (Vori09Contract.h).
//
// The rules come in groups, each in files of its own and in one block of
// this header (the headings "---- Added for ... ----" below), of the
// resource, of the library's CMake call and of the seed: the header rules
// with tax and totals (Vori09CDHead.cpp, Vori09CDTax.cpp), the line's item,
// unit, price and returned quantity (Vori09CDLine.cpp, Vori09CDQty.cpp), the
// other line fields with shelf-life dates and field states
// (Vori09CDOther.cpp), the links to the delivery and order lines with the
// line save check (Vori09CDDelivery.cpp), and the gift-certificate and
// serial sub-lines (Vori09CDSub.cpp).
#include <memory>

#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/sales/vori09/Vori09Contract.h"

// The lot a line holds where it has none yet.
inline constexpr char16_t kReturnNoLot[] = u"********************";

class TdmVori09 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmVori09)
  explicit TdmVori09(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsFoot);
  PLAT_MEMBER(plat::data::DataSource, dsFoot);
  PLAT_MEMBER(plat::data::ClientDataSet, cdsFoot2);
  PLAT_MEMBER(plat::data::DataSource, dsFoot2);

  // The return window's contract; nullptr while the module has no window.
  TVori09FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them all clear.
  TVori09Switches& Sw();
  // The window's database version tag is at least Tag (compared as text);
  // False without a window.
  bool DBVersionAtLeast(plat::WideView Tag) const;

  // ---- State the rules of the return share ----------------------------------------------
  // All clear when the module is made and kept from document to document,
  // except where the defaults of a new return or line say otherwise.
  bool Fbeforepost_Call = false;  // set for every new return; the returnable figures leave the line's own quantity out
  bool FTH004 = false;            // cleared for every new line
  bool FMQ094 = false;            // the document type numbers lots automatically
  bool FAutoLotNo = false;        // an automatic lot number is being written
  WideString FCOPMA149;           // the customer's lot-selection setting ("1", "2", "3")
  WideString FCOPMA150;
  bool F_MB154 = false;     // the picking quantities follow the line's quantity and units
  bool From15To18 = false;  // a delivery line is being copied into the line
  WideString FTD010;        // kept by the order-line rule for the quantity rule
  WideString FTG014;        // the delivery line's invoice number
  WideString FTJ003;        // the current line's number and the one before it
  WideString FTJ003Old;
  bool MoneyFieldValidate = false;  // re-entry guard of the amount rules
  bool cdsBody1TJ056ValidateChange = false;
  bool cdsBody1TJ096ValidateChange = false;
  bool cdsBody1TJ089ValidateChange_KEY = false;
  bool cdsBody1TJ091ValidateChange_KEY = false;
  WideString FTZ005_OLD;  // the serial range's values before its edit
  WideString FTZ008_OLD;
  WideString FTZ009_OLD;
  Variant TJ004Return;  // the last answer of the item check

  // ---- New return and line, header scroll --------------------------------------------------
  void DefaultData() override;
  void DefaultBodyData() override;
  // The framework's upkeep, the flow code's state and the sub-line fields'
  // captions by the current line's item kind.
  void cdsMainAfterScroll(plat::data::DataSet* DataSet) override;
  // The captions of the gift-certificate fields: a stored-value card's
  // (item kind "6") or a gift certificate's.
  void ShowFootCaptions();

  // ---- Operations the groups share ----------------------------------------------------------
  // Declared here so that each group builds on the others' before they meet;
  // each is defined in the file of the group named, which replaces the
  // plain first version it finds there.
  // Header rules, tax and totals (Vori09CDHead.cpp, Vori09CDTax.cpp):
  // the line invoice columns' editable state by the invoice kind xKind;
  // the local currency's amount decimals into NumberLength[10]; the tax and
  // amounts of the current line; every line's tax and the totals again;
  // the header tax through the server's "Tax".
  virtual void SetTI012State(plat::WideView xKind);
  virtual void Validate_CMSMF_Self();
  virtual void DoMyTax();
  virtual bool UpdateBodyMoneyField();
  void Counter_Tax(plat::WideView xValue1, double xValue2);
  // Line item, unit, price and returned quantity (Vori09CDLine.cpp,
  // Vori09CDQty.cpp): the edit states of the line's fields after an item
  // change; the next automatic lot number of the item xValue1 on the date
  // xValue2 with xValue3 serial digits, checked on xField; the pricing tax
  // code; the price of the line in Unit into TJ011; the picking and the
  // package quantities again; the price-floor warning of the line.
  virtual void CheckFTJ004();
  virtual WideString GetLotno(plat::data::Field* xField, plat::WideView xValue1, plat::WideView xValue2,
                              plat::WideView xValue3);
  WideString PricingTaxCode();
  void FetchUnitPrice(plat::WideView Unit);
  void RecomputePickingQty();
  void RecomputePackageQty();
  void CheckTJ012Price();
  // Other line fields (Vori09CDOther.cpp): the delivery line's
  // CRM-deductible quantity; the line invoice check (True goes on).
  double GetTH083();
  bool CheckInvoice();
  // Links to the delivery and order lines (Vori09CDDelivery.cpp): the eight
  // figures still returnable on the line's delivery line.
  void CheckTJ007QTY(Variant& Result);
  // The CRM data of a delivery line (the link and the delivery copy take
  // it over): its CRM item, product serial, asset, contract code, sequence,
  // type and number, a row as the current line's TJ128 to TJ134 take it;
  // Unassigned where the line has none.
  Variant DeliveryLineCrm(const Variant& xType, const Variant& xNumber, const Variant& xSeq);
  // A row of CRM data in that order written into the current line.
  void PutLineCrm(const Variant& xRow);
  // Gift-certificate and serial sub-lines (Vori09CDSub.cpp): the serial
  // ranges of the current line deleted.
  void Delete_COPTZ();

  // ---- Added for the header rules, tax and totals ----
  // The header's field rules (Vori09CDHead.cpp); the invoice kind TI012 is
  // answered by cdsMainTI014Validate.
  PLAT_HANDLER_OF(cdsMainTI001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI034Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI030Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI039Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI042Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI036Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI033Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI058Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI100Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI061Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTI109Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainDataGroupValidate, plat::data::Field* Sender);
  // The tax and totals (Vori09CDTax.cpp): the return currency's decimals
  // into NumberLength[5..8], the header's totals, and a line's tax
  // corrected by hand in the return's and in local currency.
  void Validate_CMSMF() override;
  void onBodySumTotal() override;
  PLAT_HANDLER_OF(cdsBody1TJ032Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ034Validate, plat::data::Field* Sender);
  // "1" when the line's amount holds its tax (tax type "1", or "2" with
  // prices of the document type including tax); else the tax type itself.
  WideString ReturnTaxCode();
  // The exchange rate of the return's currency on its date, entered into
  // TI009 as if typed.
  void FetchReturnRate();

  // ---- Added for the line item, unit, price and returned quantity ----
  // The item: its check, what it brings into the line, bar codes typed.
  PLAT_HANDLER_OF(cdsBody1TJ004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ004Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ004SetText, plat::data::Field* Sender, const WideString& Text);
  // Unit price and amount follow each other.
  PLAT_HANDLER_OF(cdsBody1TJ011Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ012Validate, plat::data::Field* Sender);
  // Warehouse and its storage location, the lot typed by hand, the
  // delivery keys, the customer's item number, the line type and the CRM
  // contract.
  PLAT_HANDLER_OF(cdsBody1TJ013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ029Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ030Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ131Validate, plat::data::Field* Sender);
  // The returned quantity and its unit (Vori09CDQty.cpp).
  PLAT_HANDLER_OF(cdsBody1TJ007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ008Validate, plat::data::Field* Sender);
  // The quantity a line is priced with: the returned quantity, or in the
  // unit-and-small-unit mode the server's decimal reading of it (only when
  // it has a fraction, with OnlyFractions).
  double LinePricedQty(bool OnlyFractions);
  // The line's amount for its price and the priced quantity: with the
  // discount of the delivery line, else of the order line it links to.
  double LineAmountOf(double Price, double Quantity);
  // The line's column of the field made read-only or editable.
  void SetLineColumnReadOnly(plat::WideView FieldName, bool ReadOnly);
  // The unit rule's work; the rule puts the price back when it fails.
  void ChangeLineUnit(plat::data::Field* Sender);
  // The item's temperature zone read again into MB660C.
  void RefreshTemperatureZone();
  // The server's customer price of the line's item in Unit for Quantity.
  Variant CopUnitPriceReply(plat::WideView Unit, double Quantity);

  // ---- Added for the other line fields, shelf-life dates and field states ----
  // The module's creation, the header keys into the lines and their serial
  // ranges, the opening of the documents, the line number followed and the
  // edit states of the line that becomes current.
  void DataModuleCreate(plat::Component* Sender) override;
  void SetKeyFromMain() override;
  bool OpenMainDataSet() override;
  PLAT_HANDLER_OF(dsBody1DataChange, plat::Component* Sender, plat::data::Field* Field);
  PLAT_HANDLER_OF(cdsBody1AfterScroll, plat::data::DataSet* DataSet);
  // Package, gift and picking quantities, storage location, project,
  // process, return reason, CRM deduction and the line's own invoice.
  PLAT_HANDLER_OF(cdsBody1TJ035Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ036Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ104CValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ047Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ048Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ089Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ090Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ091Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ092Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ049Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ028Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ043Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ052Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ062Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ063Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ063GetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(cdsBody1TJ063SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsBody1TJ064Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ041Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ042Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ078Validate, plat::data::Field* Sender);
  // Expiry, manufacture and acceptance dates; the acceptance period is
  // computed when its unit TJ094 is written.
  PLAT_HANDLER_OF(cdsBody1TJ096Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ056Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ093Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ095Validate, plat::data::Field* Sender);
  // The customer's acceptance-control settings (FCOPMA149, FCOPMA150) read
  // again from the customer, or its head office where the customer follows
  // it.
  void RefreshCustomerAcceptance();

  // ---- Added for the links to the delivery and order lines, line save check ----
  // The delivery line named by TJ015, TJ016 and TJ017 fills the line with
  // what is still returnable of it; a new order type or number empties the
  // keys after it; the order line named by TJ018, TJ019 and TJ020 fills a
  // line without a delivery (Vori09CDDelivery.cpp, Vori09CDOrder.cpp).
  PLAT_HANDLER_OF(cdsBody1TJ017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ018Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ019Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TJ020Validate, plat::data::Field* Sender);
  // The line's save check: contract gift, setting fields, the framework's
  // check, second-unit quantity, price floor, the tax of the line that
  // returns the rest of a delivery line, the returnable quantity and the
  // invoice date.
  PLAT_HANDLER_OF(cdsBody1BeforePost, plat::data::DataSet* DataSet);
  // The inherited upkeep of the clone and totals; the lines kept by
  // delivery line follow the posted line.
  PLAT_HANDLER_OF(cdsBody1AfterPost, plat::data::DataSet* DataSet);
  // The return's lines by the delivery line they name, read from the body
  // clone and kept in step with each post, so that a line's returnable
  // figures read only the lines of its own delivery line.
  struct TDeliveryLines;
  std::shared_ptr<TDeliveryLines> FDeliveryLines;

  // ---- Added for the gift-certificate and serial sub-lines ----
  // The gift-certificate or stored-value-card ranges of the current line
  // (cdsFoot): a new range takes the line's keys, the item's face value and
  // the next sub-line number; start, quantity and face value give the end
  // and the total; the start is checked against the certificate registers
  // (POSTN for item kinds "2" and "4", ICMTA for cards) and, before a range
  // is posted, each of its certificates.
  PLAT_HANDLER_OF(cdsFootNewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFootBeforePost, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFootTV005Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTV005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTV006Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTV006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTV007Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTV007Validate, plat::data::Field* Sender);
  // The product-serial ranges of the current line (cdsFoot2): prefix and
  // digit count make the coding rule; start, quantity and end keep each
  // other consistent; a new range continues the one before it or the
  // item's numbering. The window's G_Valid8 keeps a rule's own writes from
  // running the end and quantity rules back.
  PLAT_HANDLER_OF(cdsFoot2NewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFoot2AfterInsert, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFoot2BeforeScroll, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFoot2AfterScroll, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFoot2AfterOpen, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsFoot2TZ008Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFoot2TZ008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFoot2TZ009Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFoot2TZ009SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsFoot2TZ009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFoot2TZ004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFoot2TZ006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFoot2TZ005Validate, plat::data::Field* Sender);
  // A range without prefix and digit count is a single serial: its end and
  // quantity are then read-only (answer True).
  bool SetRangeFieldsReadOnly();

 private:
  TOwnerContract<TVori09FormContract> FWin;
  TVori09Switches FNoWindow;
};
