#pragma once
// TdmVori06: the data module of the customer sales order (program VORI06).
// Header COPTC (keys TC001 document type, TC002 number), lines COPTD (keys
// TD001, TD002, TD003 the line number), the option detail of a line
// (cdsFoot, COPTM) and the deposit instalments of the order (cdsHand,
// COPUC). Every business rule of the order is a field or dataset event of
// this module; the order window steers the rules through its switches
// (Vori06Contract.h). The fields come from the tables' schema; the resource
// "TdmVori06.xml" adds labels, the look-up fields and the event bindings.
#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/sales/vori06/Vori06Contract.h"

class TdmVori06 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmVori06)
  explicit TdmVori06(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsFoot);
  PLAT_MEMBER(plat::data::DataSource, dsFoot);
  PLAT_MEMBER(plat::data::ClientDataSet, cdsHand);
  PLAT_MEMBER(plat::data::DataSource, dsHand);

  // The order window's contract; nullptr while the module has no window.
  TVori06FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them all clear.
  TVori06Switches& Sw();

  // ---- Fields the rules of the order share --------------------------------
  Variant FTD019Return;
  Variant FTD019ReturnA;
  bool FEPSTT = false;
  Variant FTM004Return;
  Variant FTM006Return;
  bool Do_CheckUC004_5 = false;
  bool Do_CheckUC005_4 = false;
  bool F_MB154 = false;
  Variant FTD004Return;
  Variant FTD007Return;
  Variant FTD014Return;
  Variant FTD088ReturnS;
  bool FTD007Validate = false;

  // ---- New order and line, currency decimals, header scroll ---------------
  void DefaultData() override;
  void DefaultBodyData() override;
  void Validate_CMSMF() override;
  void cdsMainAfterScroll(plat::data::DataSet* DataSet) override;
  virtual void ClearFootRows();
  // The window's display set-up clears it.
  bool FCopyTC004 = false;
  // The window's database version tag is at least Tag (compared as text);
  // False without a window.
  bool DBVersionAtLeast(plat::WideView Tag) const;

  // Operations of the order's later rules (port fields, packing, stock,
  // promotions), which the rules here call.
  virtual void SetTC020TC021();
  virtual void DefaultTD030TD031();
  // The gift quantity of the current line for the ordered quantity xTD008.
  virtual void GetBodyTD024(double xTD008);
  // The read-only state of the line columns of a group ("TD049", "TD024",
  // "TD032", "TD091", "TD093").
  virtual void SetReadOnlyState(plat::WideView xFieldName);
  virtual void checkOnHand();
  // Releases the promotion group of the current line before it takes the
  // promotion xTD088 (or none); False when the person declined.
  virtual bool ClearPromoteSalesNum(plat::WideView xTD088);
  virtual void SetTD088State();

  // ---- Header rules --------------------------------------------------------
  virtual void ShowTC044Title();
  PLAT_HANDLER_OF(cdsMainTC001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC039Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC049Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC073Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC012Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC042Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC099Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC056Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainDataGroupValidate, plat::data::Field* Sender);
  // The rate of the order's currency on its document date, fetched from the
  // server into TC009 through the rate's edit text.
  void FetchHeadExchangeRate();
  // The window's next provisional number of the document type into TC002.
  void TakeNextHeadNumber();

  // ---- Tax and totals ------------------------------------------------------
  // The header's totals: quantities, packages, weight and volume summed over
  // the body clone, and the header tax.
  void onBodySumTotal() override;
  // Re-posts every line (after a rate change) and brings the totals up to
  // date; always True.
  virtual bool UpdateBodyMoneyField();
  // The open quantity (xField less xOutNumField, never below 0) of the rows
  // of xClone that share the current line's key fields xFields ("A+B";
  // empty: xField's name), the current line itself left out.
  double SumItems(plat::data::ClientDataSet* xClone, plat::data::Field* xField, plat::WideView xFields,
                  plat::data::Field* xOutNumField);
  // The tax type the current line is priced and taxed with: "4" for an item
  // that is tax-exempt (from HXDB15.0.0030), "1" when prices include the
  // tax, else the header's tax kind TC016.
  WideString GetTaxType();
  // TC029, TC030, TC029C and, from HXDB15.0.0030, TC165 and TC166 from the
  // lines' amounts through the server's "Tax" (or, per line, CalcTaxAmounts).
  void CalcHeadTax();
  PLAT_HANDLER_OF(cdsMainTC016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC041Validate, plat::data::Field* Sender);
  // The row hook of the header tax's sums; every other sum as the base has it.
  void SumBodyRecMF(const std::vector<WideString>& xFields, const std::vector<WideString>& xFilters,
                    TDynamicRecSumArray& xCalcTypes, TDynamicDoubleArray& xCalcs) override;
  // While the header tax sums the clone: its fields the row hook reads, and
  // the per-line tax split's input (CalcTaxAmounts) but for the amount.
  plat::data::Field* FTaxQty = nullptr;
  plat::data::Field* FTaxAmount = nullptr;
  plat::data::Field* FTaxItemType = nullptr;
  Variant FLineTaxInput;

  // ---- Line rules: item and warehouse; quantities and units ---------------
  void SetKeyFromMain() override;
  virtual void CheckFTD004();
  virtual void SetTD016Value();
  // The line's checks at its post, behind the window's record check.
  bool BeforeBodyPost() override;
  // Normalises the quantity of the body grid's focused column (unit mode 2).
  void DoBodyQtyAdd();

  // The line holds a validated item; the unit rules and the warehouse check
  // run only while it is set.
  bool FTD004 = false;
  // Set by the package and picking quantity rules: the next order quantity
  // change recomputes the order package quantity without asking.
  bool cdsBody1TD032ValidateChange = false;
  bool cdsBody1TD091ValidateChange_KEY = false;
  bool cdsBody1TD093ValidateChange_KEY = false;

  PLAT_HANDLER_OF(cdsBody1TD004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD004Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD004SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsBody1TD007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD007Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD014Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD015Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD015Change, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD017Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD027Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD028Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC056Change, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD008Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD009Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD010Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD010Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD036Change, plat::data::Field* Sender);

  // ---- Source-document link of lines; export, channel and e-invoice header data ----
  // A line names the quotation (or, for a foreign order, the export
  // quotation) line it comes from in TD017, TD018 and TD019; the third field
  // looks the line up and takes its item, quantities, prices, packing and
  // shelf life.
  PLAT_HANDLER_OF(cdsBody1TD017Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD018Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD018Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD019Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD019Change, plat::data::Field* Sender);
  // The shelf life TD095/TD096 of a line linked to the source row Source:
  // the source's, else the customer's or the item's setting, editable only
  // where the item's shelf life is controlled.
  void ApplySourceShelfLife(plat::data::Field* Sender, const Variant& Source);
  // The header's export-trade, channel and e-invoice codes checked and named.
  PLAT_HANDLER_OF(cdsMainTC022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC023Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC024Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC025Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC026Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC032Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC033Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC034Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC036Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC037Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsMainTC038Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsMainTC047Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC147Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC150Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC151Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC152Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC104Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC105Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC114Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC121Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC124Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC135Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC142Validate, plat::data::Field* Sender);
  // Set while a new order's defaults are written (from the flag field of the
  // new header to its remembered values): the invoice kind a default passes
  // through on its way is no person's choice to refuse.
  bool FNewOrderDefaults = false;
  void UpdateFlagField(plat::data::DataSet* DataSet) override;
  void ApplyMainDefaultData() override;

  // ---- Option detail and deposit instalments ----
  // The option detail of a line (cdsFoot): the option item must belong to
  // the line item's bill as an "F" or "O" option, the component taken for
  // it must not be an option itself, and the component brings its process
  // data and its quantity for the option window's FQty. None of these rules
  // runs while G_Valid3 is clear (the option window filling rows itself).
  PLAT_HANDLER_OF(cdsFootTM004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTM004Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTM006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTM006Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTM007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTM008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTM010Validate, plat::data::Field* Sender);
  // The component quantity for the parent quantity Qty from the eight
  // factors of the bill (f1..f8): Qty / f1 × f2 / f3 × (1 + f4) / f5 × f6 /
  // f7 × (1 + f8), left to right; 0 when a divisor (f1, f3, f5, f7) is 0.
  static double OptionComponentQty(double Qty, const double (&f)[8]);
  // The deposit: its ratio TC045, the switch of paying it in instalments
  // (TC070C behind TC070, which sums the instalments' ratios into TC045)
  // and the multi-period switch (TC153C behind TC153, which rules the
  // deposit out). An instalment's ratio UC004 and amount UC005 follow each
  // other through the deposit window, once each way.
  PLAT_HANDLER_OF(cdsMainTC045Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC070CValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTC153CValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandUC004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandUC005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsHandUC006Validate, plat::data::Field* Sender);
  // The sum of the ratios UC004 of the order's instalments (a fraction).
  double SumInstalmentRatios();
  // ---- Gift, spare and package quantities, picking, weight and volume ----
  // The free quantity of a line is a gift (TD049 "1") or a spare quantity;
  // package quantities follow the unit quantities both ways for fixed-weight
  // items in unit mode 3, picking quantities follow the line's total.
  PLAT_HANDLER_OF(cdsBody1TD024Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD024Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD025Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD025Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD029Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD030Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD031Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD032Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD032Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD033Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD033Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD034Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD034Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD035Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD035Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD049Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD050Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD050Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD052Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD091Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD092Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD093Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD094Validate, plat::data::Field* Sender);
  // Set while the gift rule clears TD024 on its way to the value it found:
  // that write's weight and picking are done again by the final one.
  bool FGiftInterim = false;

  // ---- Stock availability and shortfall ----
  // The last check of a line in a warehouse that manages its available
  // quantity: enough (FcheckOnHand), or a shortage accepted or nothing open
  // (FcheckOnHand1), and the available quantity the distribution shares out.
  bool FcheckOnHand = false;
  bool FcheckOnHand1 = false;
  double FOnHandQty = 0;
  // The inherited upkeep of the clone and totals, then every line of the
  // posted line's item and warehouse gets its shortfall TD087.
  PLAT_HANDLER_OF(cdsBody1AfterPost, plat::data::DataSet* DataSet);
  // The lines of the order by item and warehouse (Vori06CDStock.cpp), so
  // that neither the check nor the distribution reads the whole clone.
  struct TStockLines;
  std::shared_ptr<TStockLines> FStockLines;

  // ---- Promotions; line scroll, line delete and CRM contract link ----
  // A promotion code typed into a line is looked up for its item, date and
  // customer and handed to the window's promotion choice; an emptied code
  // releases the line's promotion group.
  PLAT_HANDLER_OF(cdsBody1TD088Validate, plat::data::Field* Sender);
  // The promotion code column's pick hint follows the promotion type.
  PLAT_HANDLER_OF(cdsBody1TD089Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD090Validate, plat::data::Field* Sender) {}
  // The current line without promotion: type "3", attribute "0", no code
  // and no group, counted toward a full amount, no gift by multiples, no
  // discount; with ClearGift its gift quantity TD024 becomes 0 as well.
  void ReleaseLinePromotion(bool ClearGift);
  // The current line's price asked again without its promotion, and its
  // amount from it.
  void RepriceReleasedLine();
  // Which header and line fields may be edited on the line that became
  // current: the tax kind, the warehouse, the promotion, the shelf life and
  // a CRM contract's gift quantity.
  PLAT_HANDLER_OF(cdsBody1AfterScroll, plat::data::DataSet* DataSet);
  // A deleted line of a combination or full-amount promotion releases the
  // rest of its group.
  PLAT_HANDLER_OF(cdsBody1BeforeDelete, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterDelete, plat::data::DataSet* DataSet);
  // A line linked to a line of the customer's CRM contract (TD135 type,
  // TD136 number, TD134 line); a contract line marked "N" makes the order
  // line a gift line of what the contract still has open.
  PLAT_HANDLER_OF(cdsBody1TD074Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD074Change, plat::data::Field* Sender);
  // The promotion of a line being deleted, from its before-delete to its
  // after-delete event.
  WideString FTD088, FTD089, FTD097;
  // The contract-line lookup, from the validation of TD074 to its change.
  Variant TD074Return;
  // What the tax-kind lock last read of the body clone: a line linked to
  // its source document was among the rows up to `rows`, while the clone's
  // generation and shape stay.
  struct TSourceLinkReading {
    std::uint64_t generation = 0;
    WideString shape;
    int rows = -1;
    bool linked = false;
  };
  TSourceLinkReading FSourceLinks;
  // Some row of the body clone names its source type, number and line; only
  // the rows appended since the last reading are read.
  bool CloneHasSourceLinkedLine();
  // The shelf life of an item is editable for the customer (the server's
  // answers, kept while the same document is shown in the same phase).
  bool ShelfLifeEditable(const WideString& Customer, const WideString& Item);
  WideString FShelfLifeDocument;
  std::vector<std::pair<WideString, bool>> FShelfLifeAnswers;
  // The whole order is being deleted (the window's flag or its record delete).
  bool WholeOrderDeleted();

 protected:
  // The unit mode, system parameter SYS024 ("2" big and small units, "3"
  // package quantities of fixed-weight items).
  WideString UnitMode() const;
  // The window's database version tag (the login's without a window).
  WideString LineDBVersion() const;
  // Picking quantities TD091/TD093 from the line's quantities, while F_MB154.
  void ConvertPickingQty();
  // One quantity into its package quantity through the line's units.
  void ConvertPackageQty(plat::WideView QtyField, plat::WideView PackField);
  // The order window's grid columns of a field editable or not.
  void SetBodyColumnReadOnly(plat::WideView FieldName, bool ReadOnly);

 public:
  // ---- Line rules: price, discount and amount ------------------------------
  // TD012 of the current line from its price, quantity and discount, with
  // the line cascade switch held clear for the write.
  virtual void DefaultTD012();
  // The price checks of a line's post: the floor of a price-controlled item
  // and its standard amount; while the window copies an order a line below
  // them is priced again, and a promotion that no longer applies is dropped.
  void CheckUnitPrice();
  // The customer's unit price of the current line for Quantity from the
  // server's "CopUnitPrice": the fourteen-value request (with the line's
  // project) from HXDB16.0.0040 when "PCC" is in use, or always with
  // WithProject; else the twelve-value one.
  double CopUnitPrice(double Quantity, bool WithProject = false);
  // The item's standard unit price from the server's "SalesUnitPrice".
  double SalesUnitPrice();
  PLAT_HANDLER_OF(cdsBody1TD011Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD011Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD026Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD026Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TD012Validate, plat::data::Field* Sender) {}
  PLAT_HANDLER_OF(cdsBody1TD012Change, plat::data::Field* Sender);

 private:
  TOwnerContract<TVori06FormContract> FWin;
  TVori06Switches FNoWindow;

 public:
  // ---- Window set-up ----
  // The connection to the CRM system's cache service ("DorvaS.class1"),
  // made and addressed by the order window as it starts.
  TSocketConnection* SocketConn1 = nullptr;
};
