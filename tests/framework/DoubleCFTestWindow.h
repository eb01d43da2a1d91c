#pragma once
// A header/body window as a module declares it: program TSTI01 on the
// demo's TSTTA/TSTTB documents with the data module of DoubleCDTestWindow.h.
// Its resource "TfrmDoubleCFTestWindow.xml" (tests/framework/resources) adds
// two header edits and the body columns TB003, TB004 and FLAG; TA007 is the
// confirm code.
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "tests/framework/DoubleCDTestWindow.h"

namespace doubletest {

class TfrmDoubleCFTestWindow : public TModuleForm<TfrmDouble, TdmDoubleTestModule> {
 public:
  PLAT_DECLARE_CLASS(TfrmDoubleCFTestWindow)
  explicit TfrmDoubleCFTestWindow(plat::Component* AOwner) : TModuleForm(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  plat::WideString GetProgramID() override { return u"TSTI01"; }
  // Counts the confirm hook's calls instead of running a transaction.
  bool DoConfirm(TDocketAction xAction) override {
    confirms.push_back(xAction);
    return TfrmDouble::DoConfirm(xAction) && !refuseConfirm;
  }

  bool KeepDataOnSaveError() override { return keepDataOnSaveError; }

  std::vector<TDocketAction> confirms;
  // False: a failed save keeps saving off until the person cancels.
  bool keepDataOnSaveError = true;
  // The confirm hook refuses every action, as a module refuses documents it
  // must not change.
  bool refuseConfirm = false;

 protected:
  void InitComponents() override;
  void SetupWindow() override { SetCfmCodeField(u"TA007"); }
};

}  // namespace doubletest
