#pragma once
// The header/body test window (DoubleCFTestWindow.h) on the data module
// with a sub-detail list under each body line (table TSTTF, "cdsFoot": see
// SimpleBodyCFTestWindow.h), which opens with the body, and ten hidden
// spare body fields UDF01 .. UDF10 the table lacks; it records what the copy
// hooks saw.
#include <vector>

#include "tests/framework/DoubleCFTestWindow.h"
#include "tests/framework/SimpleBodyCFTestWindow.h"

namespace doubletest {

class TdmDoubleSubTestModule : public simplebodytest::TdmSimpleBodyTestModule {
 public:
  PLAT_DECLARE_CLASS(TdmDoubleSubTestModule)
  explicit TdmDoubleSubTestModule(plat::Component* AOwner) : simplebodytest::TdmSimpleBodyTestModule(AOwner) {}

 protected:
  void InitComponents() override;
};

class TfrmDoubleSubTestWindow : public TfrmDoubleCFTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmDoubleSubTestWindow)
  explicit TfrmDoubleSubTestWindow(plat::Component* AOwner) : TfrmDoubleCFTestWindow(AOwner) {}

  TDMClass getDMClass() override;
  void SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder) override;
  void BeforeCopyDocument(plat::Variant& xBodyRecords, plat::Variant& xExtraCubic) override;
  void AfterCopyBodyRow() override;

  plat::data::ClientDataSet* Foot() const;

  // The body records the hook was handed; per copied row, whether the
  // body totals were on when it was about to be posted.
  int copiedRecords = -1;
  std::vector<bool> sumOnAtRow;
};

}  // namespace doubletest
