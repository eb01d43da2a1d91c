#pragma once
// A base maintenance window with numeric, money and price fields: program
// TSTN01 on table TSTNA (key NA001, currency NA002, amount NA003, price
// NA004, quantity NA005, name NA006), a body dataset cdsBody1 shown in the
// banded view gdBody1DBBTV, and a header grid gdHeadDBTableView1
// ("TfrmNumbersTestWindow.xml", "TdmNumbersTestModule.xml"). Its data module
// takes the decimals of categories 5 to 8 from the current record's
// currency, as the modules' own data modules do.
#include "framework/base/BaseCF.h"
#include "framework/single/SingleCD.h"

namespace plat::dbui {
class DBTextEdit;
class GridColumn;
class TableView;
}  // namespace plat::dbui
namespace plat::ui {
class Panel;
}

namespace displaytest {

using plat::Variant;
using plat::WideString;
using plat::WideView;

class TdmNumbersTestModule : public TdmSingle {
 public:
  PLAT_DECLARE_CLASS(TdmNumbersTestModule)
  explicit TdmNumbersTestModule(plat::Component* AOwner) : TdmSingle(AOwner) {}

  void Validate_CMSMF() override;

  PLAT_MEMBER(plat::data::ClientDataSet, cdsBody1);

  int validations = 0;

 protected:
  void InitComponents() override;
};

class TfrmNumbersTestWindow : public TfrmBase {
 public:
  PLAT_DECLARE_CLASS(TfrmNumbersTestWindow)
  explicit TfrmNumbersTestWindow(plat::Component* AOwner) : TfrmBase(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"TSTN01"; }
  TDMClass getDMClass() override;
  bool DoMyQuery() override;
  bool DoMySave() override;

  TdmNumbersTestModule* dm() const { return static_cast<TdmNumbersTestModule*>(FDM); }

  PLAT_MEMBER(plat::dbui::DBTextEdit, edNA001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edNA003);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edNA004);
  PLAT_MEMBER(plat::ui::Panel, pnlHead);
  PLAT_MEMBER(plat::ui::Panel, pnlFoot);
  PLAT_MEMBER(plat::dbui::TableView, gdHeadDBTableView1);
  PLAT_MEMBER(plat::dbui::TableView, gdBody1DBBTV);

 protected:
  void InitComponents() override;
};

}  // namespace displaytest
