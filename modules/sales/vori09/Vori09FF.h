#pragma once
// TfrmVori09FF: the gift-certificate or stored-value-card number ranges of a
// sales return line, the rows of table COPTV (the line's keys, TV004 the
// sub-line, TV005 face value, TV006 quantity, TV007/TV008 first and last
// number) nested under each line as "qryFoot". The return window docks it
// beside the body for the window's life; the sub-line rules of the return's
// data module read its copy of the rows (SimpleBodyClone).
#include "framework/double/SimpleBodyCF.h"

class TfrmVori09FF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09FF)
  explicit TfrmVori09FF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }
};
