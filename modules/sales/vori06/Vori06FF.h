#pragma once
// TfrmVori06FF: the option detail of a sales order line, the rows of table
// COPTM (the line's keys, TM004 option item, TM006 component item, TM007
// quantity ...) nested under each line as "qryFoot". The order window
// docks it under the body for the window's life; the option rules of the
// order's data module read its quantity base.
#include "framework/double/SimpleBodyCF.h"

class TfrmVori06FF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06FF)
  explicit TfrmVori06FF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // The quantity the option quantities are counted against.
  double FQty = 0;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }
};
