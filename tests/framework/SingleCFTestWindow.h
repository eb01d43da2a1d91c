#pragma once
// A small single-table window and its data module, as a module declares
// them: program TSTB01 on table TSTBA (key BA001) with a serial column
// BA005 the tests add to the table, the window's header page edits in
// "TfrmSingleTestWindow.xml" (a second page holds BA004) and the data module's fields in
// "TdmSingleTestModule.xml" (tests/framework/resources). BA002 is required
// and BA003 is carried into the next new record.
#include "framework/root/ModuleForm.h"
#include "framework/single/SingleCD.h"
#include "framework/single/SingleCF.h"

#include <functional>

namespace plat::dbui {
class DBTextEdit;
}

namespace singletest {

class TdmSingleTestModule : public TdmSingle {
 public:
  PLAT_DECLARE_CLASS(TdmSingleTestModule)
  explicit TdmSingleTestModule(plat::Component* AOwner) : TdmSingle(AOwner) {}

 protected:
  void InitComponents() override;
};

class TfrmSingleTestWindow : public TModuleForm<TfrmSingle, TdmSingleTestModule> {
 public:
  PLAT_DECLARE_CLASS(TfrmSingleTestWindow)
  explicit TfrmSingleTestWindow(plat::Component* AOwner) : TModuleForm(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  plat::WideString GetProgramID() override { return u"TSTB01"; }
  bool DoMyPrint() override;

  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA002);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA003);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA005);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA004);
  PLAT_MEMBER(plat::ui::TabSheet, tbsHead2);

  int prints = 0;
  // Runs inside the next print, as a second click arriving meanwhile would.
  std::function<void()> duringPrint;

 protected:
  void InitComponents() override;
  void SetupWindow() override;
};

}  // namespace singletest
