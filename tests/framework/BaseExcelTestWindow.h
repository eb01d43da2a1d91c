#pragma once
// The base test window with a header grid (BA002's column hidden) and a
// body page control whose first sheet holds the body grid (TD002's column
// hidden), read from "TfrmExcelTestWindow.xml"; the body dataset is the
// test's to make.
#include "tests/framework/BaseTestWindow.h"

namespace basetest {

class TfrmExcelTestWindow : public TfrmBaseTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmExcelTestWindow)
  explicit TfrmExcelTestWindow(plat::Component* AOwner) : TfrmBaseTestWindow(AOwner) {}

 protected:
  void InitComponents() override;
};

}  // namespace basetest
