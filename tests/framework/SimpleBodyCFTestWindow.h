#pragma once
// The header/body test window with a sub-detail list under each body row
// (table TSTTF, nested "qryFoot" of the body: "TdmSimpleBodyTestModule.xml"
// in tests/framework/resources), and a sub-detail window on it as a module
// declares one: it binds its grid to the main window's data source before
// the framework's set-up reads it, writes its amounts into the body line and
// refuses overlapping serial ranges when asked to.
#include <functional>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "tests/framework/DoubleCDTestWindow.h"

namespace simplebodytest {

// The sub-detail table TSTTF and its settings of program TSTI01, as a
// script for the test database.
extern const char16_t kFootTable[];

class TdmSimpleBodyTestModule : public doubletest::TdmDoubleTestModule {
 public:
  PLAT_DECLARE_CLASS(TdmSimpleBodyTestModule)
  explicit TdmSimpleBodyTestModule(plat::Component* AOwner) : doubletest::TdmDoubleTestModule(AOwner) {}

 protected:
  void InitComponents() override;
};

class TfrmSimpleBodyTestMain : public doubletest::TfrmDoubleTestWindow, public TSimpleBodyOwner {
 public:
  PLAT_DECLARE_CLASS(TfrmSimpleBodyTestMain)
  explicit TfrmSimpleBodyTestMain(plat::Component* AOwner) : doubletest::TfrmDoubleTestWindow(AOwner) {}

  TDMClass getDMClass() override;
  // The sub-detail rows open with the body they are nested in.
  void SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder) override;
  void InitializeDockPanel() override {
    if (createPanels) createPanels();
  }
  plat::data::DataSource* BodyViewDataSource() const override { return bodyViewSource; }

  std::function<void()> createPanels;
  plat::data::DataSource* bodyViewSource = nullptr;
};

// The data source of the main window's module the next sub-detail window
// binds its grid to ("dsFoot", "dsBody1"; empty: none).
extern plat::WideString gBindTo;

class TfrmFootTestWindow : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmFootTestWindow)
  explicit TfrmFootTestWindow(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // The amounts of the rows into the body line's amount.
  void onSimpleBodySumTotal() override;
  bool OnCheckDup() override;
  // The pick windows asked for, by key ("F2", "F3", "F4"), instead of
  // opening them.
  void OpenF2Window(plat::ui::Word&, plat::ui::WinControl*) override { picks.push_back(u"F2"); }
  void OpenF3Window(plat::ui::Word&, plat::ui::WinControl*) override { picks.push_back(u"F3"); }
  void OpenF4Window(plat::ui::Word&, plat::ui::WinControl*) override { picks.push_back(u"F4"); }

  std::vector<plat::WideString> picks;
  bool checkSerials = false;
  int sums = 0;
  int refusals = 0;

 protected:
  void BeforeSetupWindow() override;
};

}  // namespace simplebodytest
