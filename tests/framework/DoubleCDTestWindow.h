#pragma once
// A small header/body window and its data module, as a module declares
// them: program TSTI01 on header table TSTTA (keys TA001,TA002) and body
// table TSTTB (keys TB001,TB002,TB003, TB003 the line number) of the demo
// database. The data module's fields are in "TdmDoubleTestModule.xml"
// (tests/framework/resources): the body is the header's nested qryBody and
// TB004 is designed read-only. The window answers the header/body contract
// from public fields the tests set.
#include <functional>

#include "framework/double/DoubleCD.h"
#include "framework/single/SingleCF.h"

namespace doubletest {

class TdmDoubleTestModule : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmDoubleTestModule)
  explicit TdmDoubleTestModule(plat::Component* AOwner) : TdmDouble(AOwner) {}

  bool BeforeBodyPost() override { return refuseBodyPost; }
  void onBodySumTotal() override {
    TdmDouble::onBodySumTotal();
    ++sums;
    if (afterSum) afterSum();
  }

  // Every row's verdict in the body sums, with the value it hands back.
  TRecSum SumBodyRec(plat::WideView, plat::WideView, double& xCalc) override {
    xCalc = rowValue;
    return rowVerdict;
  }
  void SumBodyRecMF(const std::vector<plat::WideString>& xFields, const std::vector<plat::WideString>&,
                    TDynamicRecSumArray& xCalcTypes, TDynamicDoubleArray& xCalcs) override {
    xCalcTypes.assign(xFields.size(), rowVerdict);
    xCalcs.assign(xFields.size(), rowValue);
  }

  // Runs after every save of the document.
  bool UpdateClient(plat::data::ClientDataSet* xDataSet) override {
    const bool saved = TdmDouble::UpdateClient(xDataSet);
    if (afterSave) afterSave();
    return saved;
  }

  bool refuseBodyPost = false;
  int sums = 0;
  std::function<void()> afterSave;
  // Runs after the body totals, as a module writes its own.
  std::function<void()> afterSum;
  TRecSum rowVerdict = rsYes;
  double rowValue = 0;

 protected:
  void InitComponents() override;
};

class TfrmDoubleTestWindow : public TfrmSingle, public TDoubleFormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmDoubleTestWindow)
  explicit TfrmDoubleTestWindow(plat::Component* AOwner) : TfrmSingle(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  plat::WideString GetProgramID() override { return u"TSTI01"; }
  TDMClass getDMClass() override;
  // The body closes with the header it is nested in; it opens again with it.
  void SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder) override;

  TdmDoubleTestModule* dm() const { return static_cast<TdmDoubleTestModule*>(FDM); }

  // ---- The header/body contract ----
  void SetBody1DBBTVNeedRefresh(bool Value) override { needRefresh = Value; }
  bool IsBodyMutidelete() const override { return bodyMultiDelete; }
  bool IsDeleteMain() const override { return deleteMain; }
  plat::WideString BodyRememberField() const override { return bodyRemember; }
  void ItemsInfo() override { ++itemsInfos; }
  bool DoBodyGridOwnerOrder() const override { return ownerOrder; }
  plat::WideString CfmCodeField() const override { return u"TA007"; }
  TWarrantMode CfmMode() const override { return cfmMode; }
  void SetCfmMode(TWarrantMode Value) override { cfmMode = Value; }
  void SetBodyDataMultiSelect(bool Value) override { bodyMultiSelect = Value; }
  void SetMultiSelOption(bool Value) override { multiSelOption = Value; }
  int IsDoOrvanta(bool& xAuto) override {
    xAuto = orvantaAuto;
    return orvantaBits;
  }
  // Fails at the call numbered failFootAt (from 1), as a sub-detail that
  // cannot take the new number would.
  void ResetFootSeqNo() override {
    if (++footResets == failFootAt) throw plat::Exception(u"sub-detail refused");
  }

  bool needRefresh = false;
  bool bodyMultiDelete = false;
  bool deleteMain = false;
  plat::WideString bodyRemember;
  int itemsInfos = 0;
  bool ownerOrder = true;
  int footResets = 0;
  int failFootAt = -1;
  TWarrantMode cfmMode = wmNone;
  bool bodyMultiSelect = false;
  bool multiSelOption = false;
  bool orvantaAuto = false;
  int orvantaBits = 0;
};

}  // namespace doubletest
