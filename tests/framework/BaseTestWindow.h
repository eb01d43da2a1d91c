#pragma once
// A small base maintenance window and its single-head data module, as a
// module declares them: program TSTB01 on table TSTBA (key BA001), the
// window's resource "TfrmBaseTestWindow.xml" (its edits bound to the data
// module's dsMain) and the data module's "TdmBaseTestModule.xml" in
// tests/framework/resources, read from there by the classes themselves. The window saves and
// queries as the single-table window does; the query takes the where and
// order texts the test puts in, as the query dialog would hand them over.
#include "framework/base/BaseCF.h"
#include "framework/root/ModuleForm.h"
#include "framework/single/SingleCD.h"

namespace plat::dbui {
class DBLabel;
class DBTextEdit;
class FDBEdit;
}  // namespace plat::dbui
namespace plat::ui {
class Panel;
}

namespace basetest {

using plat::Variant;
using plat::WideString;
using plat::WideView;

// The test resources beside this file.
WideString TestResourceFile(WideView name);

class TdmBaseTestModule : public TdmSingle {
 public:
  PLAT_DECLARE_CLASS(TdmBaseTestModule)
  explicit TdmBaseTestModule(plat::Component* AOwner) : TdmSingle(AOwner) {}

 protected:
  void InitComponents() override;
};

class TfrmBaseTestWindow : public TModuleForm<TfrmBase, TdmBaseTestModule> {
 public:
  PLAT_DECLARE_CLASS(TfrmBaseTestWindow)
  explicit TfrmBaseTestWindow(plat::Component* AOwner) : TModuleForm(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"TSTB01"; }

  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyQuery() override;
  bool DoMySave() override;
  bool KeepDataOnSaveError() override { return keepDataOnSaveError; }

  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edBA002);

  // What the query dialog would hand over.
  WideString queryWhere = u"All";
  WideString queryOrder = u"BA001";
  bool keepDataOnSaveError = false;
  int saves = 0;

 protected:
  void InitComponents() override;
  void SetupWindow() override;
};

// A window to design at run time, on the same data module: two pick edits
// and a label on a top panel, and a bottom-aligned panel holding the
// user-defined field 01 (edUDF01 with its label lblUDF01)
// ("TfrmDesignTestWindow.xml"). Its EndDesign keeps the layout the design
// produced (GetXML); it also stores it, as every window does, when
// storesLayout is set.
class TfrmDesignTestWindow : public TfrmBase {
 public:
  PLAT_DECLARE_CLASS(TfrmDesignTestWindow)
  explicit TfrmDesignTestWindow(plat::Component* AOwner) : TfrmBase(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"TSTB01"; }
  TDMClass getDMClass() override;
  void EndDesign() override;

  PLAT_MEMBER(plat::dbui::FDBEdit, edBA001);
  PLAT_MEMBER(plat::dbui::FDBEdit, edBA002);
  PLAT_MEMBER(plat::dbui::DBLabel, lblBA002);
  PLAT_MEMBER(plat::ui::Panel, pnlFoot);
  PLAT_MEMBER(plat::dbui::FDBEdit, edUDF01);
  PLAT_MEMBER(plat::dbui::DBLabel, lblUDF01);

  int ends = 0;
  WideString endedLayout;
  bool storesLayout = false;

 protected:
  void InitComponents() override;
};

}  // namespace basetest
