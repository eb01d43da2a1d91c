#pragma once
// TfrmVori09EF: the product-serial ranges of a sales return line, the rows
// of table COPTZ (the line's keys, TZ004 first serial, TZ005 last serial,
// TZ006 quantity, TZ008 prefix, TZ009 digits) nested under each line as
// "qryFoot2". The return window docks it beside the gift-certificate window;
// the serial rules of the return's data module check a range against the
// line's others through its copy of the rows.
#include "framework/double/SimpleBodyCF.h"

class TVori09FormContract;

class TfrmVori09EF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09EF)
  explicit TfrmVori09EF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // A new range continues the line's greatest last serial (kept in the
  // line's MB178C) with the item's prefix and digits, one serial, the item.
  void DefaultSimpleBodyData() override;
  // The line's serial quantity TJ069: the sum of its ranges' quantities.
  void onSimpleBodySumTotal() override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot2"); }

 private:
  TVori09FormContract* Win() const;
};
