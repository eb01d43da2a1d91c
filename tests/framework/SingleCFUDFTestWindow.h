#pragma once
// The single-table test window of program TSTB01 with the ten spare header
// fields bound, as a module that supports user-defined fields declares
// them: the data module adds UDF01 .. UDF10 to cdsMain
// ("TdmSingleUDFTestModule.xml") and the window binds edUDF01 .. edUDF10 to
// them ("TfrmSingleUDFTestWindow.xml"). The table needs the ten columns.
#include "tests/framework/SingleCFTestWindow.h"

namespace singletest {

class TdmSingleUDFTestModule : public TdmSingleTestModule {
 public:
  PLAT_DECLARE_CLASS(TdmSingleUDFTestModule)
  explicit TdmSingleUDFTestModule(plat::Component* AOwner) : TdmSingleTestModule(AOwner) {}

 protected:
  void InitComponents() override;
};

class TfrmSingleUDFTestWindow : public TfrmSingleTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmSingleUDFTestWindow)
  explicit TfrmSingleUDFTestWindow(plat::Component* AOwner) : TfrmSingleTestWindow(AOwner) {}

  TDMClass getDMClass() override;

 protected:
  void InitComponents() override;
};

}  // namespace singletest
