#pragma once
// TdmTstm01: the data module of the demonstration program TSTM01. A
// single-head module on table TSTTA; the server settings name the table and
// its keys (TA001, TA002), the fields are declared in "TdmTstm01.xml".
#include "framework/single/SingleCD.h"

class TdmTstm01 : public TdmSingle {
 public:
  PLAT_DECLARE_CLASS(TdmTstm01)
  explicit TdmTstm01(plat::Component* AOwner) : TdmSingle(AOwner) {}
};
