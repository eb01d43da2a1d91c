#pragma once
// TfrmVori05FF: the quantity breaks of a quotation line, the rows of table
// COPTK (the line's keys, TK004 the quantity from which the break applies,
// TK005 its discount rate, TK006 its unit price, TK007 a remark) nested
// under each line as "qryFoot". The quotation window docks it beside the
// body for the window's life; it may be edited only for a line priced by
// quantity breaks (TB013 "Y").
#include "framework/double/SimpleBodyCF.h"

class TdmVori05;

class TfrmVori05FF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori05FF)
  explicit TfrmVori05FF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  bool CheckField(plat::data::DataSet* xDataSet) override { return TfrmSimpleBody::CheckField(xDataSet); }
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }

 private:
  TdmVori05* QuoteModule() const;
};

// The window the quotation window docks, made once by its dock set-up with
// the quotation window as owner; nullptr when making it failed.
extern TfrmVori05FF* frmVori05FF;
TfrmVori05FF* CreateVori05FF(plat::Component* AOwner);
