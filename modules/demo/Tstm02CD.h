#pragma once
// TdmTstm02: the data module of the sales document of program TSTM02. A
// header/body module on header TSTTP (keys TP001 type, TP002 number) and
// body TSTTQ (keys TQ001, TQ002, TQ003 the line number); the server
// settings name the tables and keys, the fields are declared in
// "TdmTstm02.xml". Its rules: a line's amount is its quantity times its
// price, the header's amount is the sum of the lines' and its tax a fixed
// share of that amount, every new document is numbered by the server, and
// its lines carry its confirm code (TQ008) for the transaction manager.
#include "framework/double/DoubleCD.h"

class TdmTstm02 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmTstm02)
  explicit TdmTstm02(plat::Component* AOwner) : TdmDouble(AOwner) {}

  void DefaultData() override;
  void DefaultBodyData() override;
  bool BeforeBodyPost() override;
  void onBodySumTotal() override;
};
