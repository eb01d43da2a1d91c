#pragma once
// TdmLemi04: the data module of the shipping invoice (program LEMI04).
// Header IPSTE (key TE001, the S/I number), its lines IPSTF (cdsBody1,
// "qryBody"), one per purchase-order line shipped (keys TF001 and the order
// line TF002, TF003, TF004; an S/I has no line number and no
// confirmation). A line is filled from its order line, kept within what the
// order line still has open, converted between the purchase unit and the
// package unit, and priced; the rules are field and dataset events of this
// module, bound in "TdmLemi04.xml", steered by the window's guard
// (Lemi04Contract.h).
#include "framework/double/DoubleCD.h"
#include "framework/root/OwnerContract.h"
#include "modules/import/lemi04/Lemi04Contract.h"

class TdmLemi04 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmLemi04)
  explicit TdmLemi04(plat::Component* AOwner);

  // The document window's contract; nullptr while the module has no
  // window.
  TLemi04FormContract* Win() const { return FWin.Of(Owner()); }
  // The window's switches; a module without a window reads them at rest.
  TLemi04Switches& Sw();

  void DefaultData() override;

  PLAT_HANDLER_OF(cdsMainTE001Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTE002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTE003Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsMainTE004Validate, plat::data::Field* Sender);
  // TF002 and TF003: what follows them in the order key is emptied.
  PLAT_HANDLER_OF(cdsBody1TF002Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TF003Validate, plat::data::Field* Sender);
  // The order line fills the line, with its open quantities proposed.
  PLAT_HANDLER_OF(cdsBody1TF004Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TF007Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TF008Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TF009Validate, plat::data::Field* Sender);
  // TF011 and TF012.
  PLAT_HANDLER_OF(cdsBody1TF011Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TF013Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1TF015Validate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(cdsBody1BeforePost, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterScroll, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterOpen, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1BeforeEdit, plat::data::DataSet* DataSet);

  // A negative value of the field is refused (E 100012).
  void CHeckZero(plat::data::Field* Field);

 private:
  // The order line's key and item, as the server's operations take them.
  Variant OrderLineValues() const;
  // The order line's quantity and packages on stored shipping invoices.
  double HeldQuantity() const;
  // Keeps the server's answer in PurStr2.
  double HeldPackages();
  // TF010 .. TF012 from the quantity and the three prices.
  void PriceAmounts();
  // TF013 open to typing in the grid while the line is edited and has a
  // package unit; closed without one.
  void PackageFieldState();
  // The item's quantity converted by the server between two units.
  double Converted(double Quantity, plat::WideView From, plat::WideView To) const;
  bool PackageFollowsQuantity() const;

  TOwnerContract<TLemi04FormContract> FWin;
  TLemi04Switches FNoWindow;
  double UnReach = 0;   // the order line's quantity not yet received
  double PurStr = 0;    // its quantity on shipping invoices
  double UnReach2 = 0;  // its packages not yet received
  Variant PurStr2;      // its packages on shipping invoices, as the server answered
};
