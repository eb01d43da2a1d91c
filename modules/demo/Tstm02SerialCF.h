#pragma once
// TfrmTstm02Serial: the serial numbers of a line of the sales document of
// program TSTM02, the rows of table TSTTR (the line's keys, TR004 serial
// start, TR005 serial end, TR006 quantity) nested under each body line as
// "qryFoot". The sales window docks it under the body as its foot window.
// Its rules: no two ranges of a line overlap, and the line's quantity is
// the sum of its ranges' quantities. Its grid's columns are in the
// resource "TfrmTstm02Serial.xml"; the grid is bound to the sales module's
// "dsFoot" before the sub-detail set-up reads it.
#include "framework/double/SimpleBodyCF.h"

class TfrmTstm02Serial : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmTstm02Serial)
  explicit TfrmTstm02Serial(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  void onSimpleBodySumTotal() override;
  bool OnCheckDup() override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }
};
