#pragma once
// TdmVori05: the data module of the quotation (program VORI05). Header
// COPTA (keys TA001 quotation type, TA002 number), lines COPTB (keys TB001,
// TB002, TB003 the line number), and under each line its quantity breaks
// (cdsFoot, table COPTK, "qryFoot"). The rules of the quotation are field
// and dataset events of this module, bound in "TdmVori05.xml"; the
// quotation window steers them through its switches (Vori05Contract.h).
//
// The rules come in groups, each in files of its own and in one block of
// this header (the headings "---- ... ----" below), of the resource, of the
// library's CMake call and of the seed: the header rules with totals, tax
// and packing (Vori05CDHead.cpp, Vori05CDTax.cpp, Vori05CDPack.cpp), the
// line rules with pricing (Vori05CDLine.cpp, Vori05CDPrice.cpp) and the
// quantity breaks (Vori05CDFoot.cpp).
#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "framework/transport/DmRadicalConnection.h"
#include "modules/sales/vori05/Vori05Contract.h"

// The database tags from which the quotation knows more: the item tax type
// of a line with the split of taxable and tax-free amounts, and the
// price-control tables.
inline constexpr char16_t kQuoteItemTaxTag[] = u"HXDB15.0.0030";
inline constexpr char16_t kQuotePriceControlTag[] = u"HXDB16.0.0040";

class TdmVori05 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmVori05)
  explicit TdmVori05(plat::Component* AOwner);

  PLAT_MEMBER(plat::data::ClientDataSet, cdsFoot);
  PLAT_MEMBER(plat::data::DataSource, dsFoot);

  // The quotation window's contract; nullptr while the module has no window.
  TVori05FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them all clear.
  TVori05Switches& Sw();
  // The window's database version tag is at least Tag (compared as text);
  // False without a window.
  bool DBVersionAtLeast(plat::WideView Tag) const;
  // The window's system list marks Code in use.
  bool SysInUse(plat::WideView Code) const;

  // ---- State the rules of the quotation share ----------------------------------------------
  bool FTB004 = false;              // the current line's item was found in the item master
  double FAMT_1 = 0;                // the floor unit price of the last floor check
  bool FNoRunGetBodyTB007 = false;  // guards between the line's amount and its discount
  bool FNoRunGetBodyTB010 = false;
  int FPos = 0;  // the local currency's decimals (standard costs are shown with them)
  // Picking-unit conversion allowed: set by the window when adding or
  // editing begins, cleared while one conversion writes.
  bool F_MB154 = false;
  WideString FTB053;  // the picking large and small unit of the item last checked
  WideString FTB055;
  // The connection to the CRM system's cache service ("DorvaS.class1"),
  // made by the window's set-up and opened only for one notice at a save.
  TSocketConnection* SocketConn1 = nullptr;

  // ---- Header rules ------------------------------------------------------------------------
  void DefaultData() override;
  PLAT_HANDLER_OF(cdsMainTA001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA014Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA024Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA026Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTA064Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainDataGroupValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainBeforePost, plat::data::DataSet* DataSet);
  // Tax type "1" (tax included) applies to the quotation's prices and tax.
  bool IsNeedCOPTA022();
  // The caption of the window's volume label by the volume unit.
  void ShowTA028Title();

  // ---- Totals and tax ----------------------------------------------------------------------
  void onBodySumTotal() override;
  void Cal_TaxTotal(const WideString& Currency, double Amount);
  void Validate_CMSMF() override;
  void SetKeyFromMain() override;

  // ---- Packing, gross weight and volume ----------------------------------------------------
  void DefaultTB020TB021();
  PLAT_HANDLER_OF(cdsBody1TB019Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB020Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB021Validate, plat::data::Field* Sender);

  // ---- Added for the header rules, totals and packing ----

  // ---- Line item, quantity and unit rules --------------------------------------------------
  void DefaultBodyData() override;
  PLAT_HANDLER_OF(cdsBody1TB004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB004Change, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB004SetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(cdsBody1TB007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB016Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB017Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB018Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB022Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB023Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB052Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB053Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB054Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB055Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1AfterScroll, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1BeforePost, plat::data::DataSet* DataSet);
  // Refreshes FTB004 and which of the current line's fields may be edited.
  void CheckTB004();
  // Offers to delete the current line's quantity breaks.
  void KillBodyBody();

  // ---- Pricing and the price floor ---------------------------------------------------------
  void Cal_UnitPrice();
  void GetBodyTB015(double xTB007);
  void CheckPriceLimit();
  // The floor unit price of the current line: (1 - TB004C3) x the
  // customer's price for the line's quantity, to the amount decimals. The
  // price check and a quantity break's check both compare with the floor
  // of their own line.
  double LineFloorPrice();
  PLAT_HANDLER_OF(cdsBody1TB009Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB010Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TB025Validate, plat::data::Field* Sender);

  // ---- Added for the line rules and pricing ----
  // The unit mode of the lines (system parameter SYS024).
  WideString LineUnitMode() const;
  // Whether a person may type into the line's column of the field.
  void SetLineReadOnly(plat::WideView FieldName, bool ReadOnly);
  // The large and small picking quantities of the current line from its
  // quantity and unit, with F_MB154 clear while they are written.
  void ConvertPickingQty();
  // The quantity the current line is priced with: TB007, in unit mode "2"
  // the server's decimal units of it (OnlyFractions: only for a quantity
  // that is not whole).
  double PriceQuantity(bool OnlyFractions = false);
  // The tax type the current line's prices are asked in.
  WideString PriceTaxType();
  // The customer's unit price of the current line for the quantity.
  double CustomerUnitPrice(double Quantity);

  // ---- Quantity breaks ---------------------------------------------------------------------
  PLAT_HANDLER_OF(cdsFootTK004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTK005Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootTK006Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsFootBeforePost, plat::data::DataSet* DataSet);

  // ---- Added for the quantity breaks ----

 private:
  TOwnerContract<TVori05FormContract> FWin;
  TVori05Switches FNoWindow;
};
