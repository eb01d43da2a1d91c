#pragma once
// TfrmVori09FF: the gift-certificate or stored-value-card number ranges of a
// sales return line, the rows of table COPTV (the line's keys, TV004 the
// sub-line, TV005 face value, TV006 quantity, TV007/TV008 first and last
// number) nested under each line as "qryFoot". The return window docks it
// beside the body for the window's life; the sub-line rules of the return's
// data module read its copy of the rows (SimpleBodyClone).
//
// Its ranges are kept only for a line of a certificate or card item with a
// quantity; the ranges it keeps may not share a certificate and must
// account for the line's quantity and gift quantity together.
#include "framework/double/SimpleBodyCF.h"

class TdmVori09;

class TfrmVori09FF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09FF)
  explicit TfrmVori09FF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // A new range: no face value of its own yet, one certificate.
  void DefaultSimpleBodyData() override;
  bool CheckField(plat::data::DataSet* xDataSet) override { return TfrmSimpleBody::CheckField(xDataSet); }
  // F2 on the start of a range: the certificates or cards of the line's
  // item given out, of the range's face value when it has one.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // The edit mode only for a line of a certificate or card item with a
  // quantity; the range captions follow the item's kind.
  void btnRedactClick(plat::Component* Sender) override;
  // The ranges are kept once they overlap nowhere, their quantities make
  // the line's and the person agrees to their face total.
  void btnSave_DockClick(plat::Component* Sender) override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }

 private:
  TdmVori09* ReturnModule() const;
};

// The window the return window docks, made once by its dock set-up with the
// return window as owner; nullptr when making it failed.
extern TfrmVori09FF* frmVori09FF;
TfrmVori09FF* CreateVori09FF(plat::Component* AOwner);
