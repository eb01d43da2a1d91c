#pragma once
// A base maintenance window with numeric, money and price fields and the
// fixture that runs it against the SQLite application server: program
// TSTN01 on table TSTNA (key NA001, currency NA002, amount NA003, price
// NA004, quantity NA005, name NA006), a body dataset cdsBody1 shown in the
// banded view gdBody1DBBTV, and a header grid gdHeadDBTableView1
// ("TfrmNumbersTestWindow.xml", "TdmNumbersTestModule.xml"). Its data module
// takes the decimals of categories 5 to 8 from the current record's
// currency, as the modules' own data modules do.
#include <functional>

#include "framework/forms/BaseCF.h"
#include "framework/forms/SingleCD.h"
#include "tests/framework/ServerTestSupport.h"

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

// Table TSTNA with rows N001 (NTD), N002 (USD) and N003 (JPY), the program
// and its settings; every right unless a test gives others.
class NumbersWindowTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The rights text of the program: money right and price right are the
  // seventh and eighth letters of the third element ("Y", "R" or "N").
  void Rights(WideView money, WideView price);
  // A system parameter of every company.
  void Parameter(WideView name, WideView value);
  // The window created and set up by prepare (lists, categories), then
  // initialised with the host's values (system list sysList) and shown.
  TfrmNumbersTestWindow* StartForm(const std::function<void(TfrmNumbersTestWindow&)>& prepare = {},
                                   const Variant& sysList = Variant());
  // Starts the window and queries every row in key order.
  TfrmNumbersTestWindow* StartAndQuery(const std::function<void(TfrmNumbersTestWindow&)>& prepare = {});
  // Moves to the row of that key.
  void GoTo(WideView key);
  plat::data::Field* Main(WideView field) const;

  TfrmNumbersTestWindow* form = nullptr;
};

// A host system list: one column per system, its code and whether it is in
// use.
Variant SystemList(std::initializer_list<std::pair<const char16_t*, bool>> systems);

}  // namespace displaytest
