// The sales return window's set-up and the window operations the return's
// rules call: the switches it hands the rules, what it shows by the host's
// system list, the company's parameters and the database version, the
// garment edition's refusal, its docked sub-line windows, and the header's
// locks and keys as a person meets them.
#include "modules/sales/vori09/Vori09EF.h"
#include "modules/sales/vori09/Vori09FF.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::data::Field;
using plat::ui::ModalStep;
using returntest::Names;
using returntest::Vori09Test;

class Vori09SetupTest : public Vori09Test {
 protected:
  // The switches the return's rules read, named as the window holds them.
  Names SwitchesOn() const {
    const std::pair<const char*, bool> all[] = {
        {"G_Valid", form->G_Valid},
        {"G_Valid2", form->G_Valid2},
        {"G_Valid3", form->G_Valid3},
        {"G_Valid4", form->G_Valid4},
        {"G_Valid5", form->G_Valid5},
        {"G_Valid6", form->G_Valid6},
        {"G_Valid7", form->G_Valid7},
        {"G_Valid8", form->G_Valid8},
        {"G_Valid9", form->G_Valid9},
        {"G_Valid10", form->G_Valid10},
        {"G_Valid11", form->G_Valid11},
        {"G_Valid12", form->G_Valid12},
        {"Fbeforepost_Call", form->Fbeforepost_Call},
        {"FCanDelBody", form->FCanDelBody},
    };
    Names on;
    for (const auto& [name, value] : all)
      if (value) on.push_back(name);
    return on;
  }
  bool Visible(const char16_t* name) const { return GetOrdPropValue(form->FindComponent(name), u"Visible") != 0; }
  bool ColumnVisible(const char16_t* field) const {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
    return column && column->Visible();
  }
  Field* HeadField(const char16_t* name) const { return dm->cdsMain->FieldByName(name); }
};

TEST_F(Vori09SetupTest, TheWindowStartsOnItsTablesWithItsDockedWindowsAndItsSwitches) {
  Start(u"TI001 <> N''");
  EXPECT_EQ(form->GetProgramID(), u"VORI09");
  EXPECT_EQ(dm->Win(), static_cast<TVori09FormContract*>(form));
  ASSERT_NE(form->Foot, nullptr);
  ASSERT_NE(form->Foot2, nullptr);
  EXPECT_EQ(form->Foot->SimpleBodyDataSet(), dm->cdsFoot);
  EXPECT_EQ(form->Foot2->SimpleBodyDataSet(), dm->cdsFoot2);
  EXPECT_EQ(form->FootWindow(), form->Foot);
  EXPECT_EQ(form->Foot2Window(), form->Foot2);
  ASSERT_NE(form->dxDockFoot, nullptr);
  ASSERT_NE(form->dxDockFoot2, nullptr);
  EXPECT_EQ(form->dxDockFoot->Caption(), u"禮券管理維護");
  EXPECT_EQ(form->dxDockFoot2->Caption(), u"序號管理維護");
  EXPECT_EQ(form->Memo6->Lines()[3], u"贈品量");
  EXPECT_EQ(form->Memo6->Lines()[5], u"序號[");
  // Dates, the declaration month, percentages and the remark phrases go
  // through the root module's text handlers.
  EXPECT_EQ(plat::PropertyText(*HeadField(u"TI036"), u"OnSetText"), u"PercentFieldSetText");
  EXPECT_EQ(plat::PropertyText(*HeadField(u"TI033"), u"OnSetText"), u"YMFieldSetText");
  EXPECT_EQ(plat::PropertyText(*dm->cdsBody1->FieldByName(u"TJ057"), u"OnValidate"), u"DateFieldValidate");
  EXPECT_EQ(plat::PropertyText(*dm->cdsFoot2->FieldByName(u"TZ007"), u"OnSetText"), u"PharseFieldSetText");
  EXPECT_EQ(form->FUnit, u"1");
  EXPECT_TRUE(form->FCHECK_EPS);
  EXPECT_TRUE(form->FCHECK_QN301_COPTJ);
  EXPECT_FALSE(form->FCopyFromCOPTG);

  // A stored return shown runs no line rules; the add and edit commands
  // let them run.
  const Names shown = {"G_Valid3", "G_Valid4", "G_Valid5",  "G_Valid6",         "G_Valid7",
                       "G_Valid8", "G_Valid9", "G_Valid12", "Fbeforepost_Call", "FCanDelBody"};
  EXPECT_EQ(SwitchesOn(), shown);
  EXPECT_FALSE(dm->F_MB154);
  AddReturn();
  Names editing = shown;
  editing.insert(editing.begin(), {"G_Valid", "G_Valid2"});
  EXPECT_EQ(SwitchesOn(), editing);
  EXPECT_TRUE(dm->F_MB154);
}

// What the window shows by the host's system list, the company's
// parameters and the database version, one started window a case.
TEST_F(Vori09SetupTest, TheWindowShowsWhatTheSystemListTheParametersAndTheDatabaseVersionHaveInUse) {
  UseEInvoicePlatform();
  db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', 'QXRIN001', 'Q1')");
  struct Case {
    const char* what;
    const char16_t* systems;
    std::string version, unitMode, crm, crmVersion;
    bool eInvoice, smallUnit, packages, military, commission, crmColumns, pickup, routes;
  };
  const Case cases[] = {
      // The framework keeps the small unit to unit mode 2.
      {"everything in use", u"EIN,EI4,EQU,LD2,PXM", "HXDB16.0.0040", "3", "Y", "9.1.15",  //
       true, false, true, true, true, true, true, true},
      {"a CRM version compared part by part", u"EQU", "HXDB16.0.0040", "2", "Y", "9.1.2",  //
       false, true, false, true, true, false, true, false},
      {"a later CRM version with a part of two digits", u"EQU", "HXDB16.0.0040", "1", "Y", "9.1.20",  //
       false, false, false, true, true, true, true, false},
      {"no military welfare, commission not listed", u"PXM=N", "HXDB16.0.0040", "1", "N", "9.1.15",  //
       false, false, false, false, true, false, true, false},
      {"no military welfare nor commission", u"PXM=N,EPS=N", "HXDB16.0.0020", "1", "N", "",  //
       false, false, false, false, false, false, true, false},
      {"a database just before the pick-up address", u"EIN=N", "HXDB16.0.0019", "1", "Y", "9.1.15",  //
       false, false, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDBVersion(c.version);
    SetParameter("SYS024", c.unitMode);
    SetParameter("SYS089", c.crm);
    SetParameter("CRMVER", c.crmVersion);
    StartWithSystems(c.systems);
    EXPECT_EQ(Visible(u"chkTI061"), c.eInvoice);
    EXPECT_EQ(form->chkTI061->Enabled(), c.eInvoice);
    EXPECT_EQ(Visible(u"edTI104"), c.eInvoice);
    EXPECT_EQ(form->FQXRIN001, c.eInvoice ? u"Q1" : u"");
    EXPECT_EQ(form->F_EINMA002, u"Y");
    EXPECT_EQ(ColumnVisible(u"TJ010"), c.smallUnit);
    EXPECT_EQ(ColumnVisible(u"TJ035"), c.packages);
    EXPECT_EQ(Visible(u"edTI040"), c.packages);
    EXPECT_EQ(form->TabSheet3->TabVisible(), c.military);
    EXPECT_EQ(ColumnVisible(u"TJ038"), c.commission);
    EXPECT_EQ(ColumnVisible(u"TJ062"), c.crm == "Y");
    EXPECT_EQ(form->aShow, c.crmColumns);
    EXPECT_EQ(ColumnVisible(u"TJ131"), c.crmColumns);
    EXPECT_EQ(HeadField(u"TI122")->Visible(), c.pickup);
    EXPECT_EQ(Visible(u"edTI123"), c.pickup);
    EXPECT_EQ(form->edTI023->Properties().MaxLength(), c.pickup ? 255 : 20);
    EXPECT_EQ(form->F_LD2, c.routes);
    EXPECT_EQ(Visible(u"edTN040"), c.routes);
    EXPECT_EQ(ColumnVisible(u"MB660C"), c.routes);
    EXPECT_EQ(form->F_CREATE_EIN_7, plat::U8(c.systems).find("EI4") != std::string::npos);
    EXPECT_EQ(form->FUnit, plat::W(c.unitMode));
  }
}

// The garment edition keeps its returns in a program of its own: the
// window refuses to start, with start-up code -10.
TEST_F(Vori09SetupTest, TheGarmentEditionRefusesTheWindow) {
  SetParameter("SYS118", "2");
  struct Case {
    const char16_t* systems;
    bool opens;
  };
  for (const Case& c : {Case{u"WCA", false}, Case{u"WCA=N", true}, Case{u"EIN", false}})
    ExpectOpensOrGarmentRefusal(u"TI001 <> N''", c.systems, c.opens);
  form->Free();
  form = nullptr;
}

// The flow code is entered only on a multi-party-trade return; the edit
// command moves the focus to it, or else to the document date.
TEST_F(Vori09SetupTest, TheFlowCodeIsEditableOnAMultiPartyTradeReturnOnly) {
  Start(u"TI001 <> N''");
  AddReturn();
  for (const bool trade : {true, false}) {
    SCOPED_TRACE(trade ? "kind 29" : "another kind");
    SetFieldByString(HeadField(u"TI001C2"), trade ? u"29" : u"24", false);
    form->SetTI042(1);
    EXPECT_EQ(form->edTI042->Properties().ReadOnly(), !trade);
    EXPECT_EQ(HeadField(u"TI042")->ReadOnly(), !trade);
    EXPECT_EQ(form->edTI042->TabStop(), trade);
    EXPECT_EQ(form->edTI042->GetColor(), trade ? plat::ui::Color(0xAFFFFF) : plat::ui::clBtnFace);
    EXPECT_EQ(form->ActiveControl(), trade ? static_cast<plat::ui::WinControl*>(form->edTI042)
                                           : static_cast<plat::ui::WinControl*>(form->edTI034));
  }
}

// Customer and project lock each other: a project locks a customer that
// is filled, and the project itself locks once the return has a line.
TEST_F(Vori09SetupTest, ACustomersProjectLocksTheCustomerAndALineLocksTheProject) {
  Start(u"TI001 <> N''");
  struct Case {
    const char* what;
    const char16_t* customer;
    const char16_t* project;
    bool withLine, customerLocked, projectLocked;
  };
  const Case cases[] = {
      {"no project", u"C001", u"", false, false, false},
      {"a project without lines", u"C001", u"PJ01", false, true, false},
      {"a project and no customer", u"", u"PJ01", false, false, false},
      {"a project on a return with a line", u"C001", u"PJ01", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddReturn();
    SetFieldByString(HeadField(u"TI004"), c.customer, false);
    SetFieldByString(HeadField(u"TI058"), c.project, false);
    if (c.withLine) {
      dm->cdsBody1->Append();
      SetFieldByString(dm->cdsBody1->FieldByName(u"TJ003"), u"0001", false);
    }
    form->SetTI058(HeadField(u"TI058"));
    EXPECT_EQ(HeadField(u"TI004")->ReadOnly(), c.customerLocked);
    EXPECT_EQ(form->edTI004->Properties().ReadOnly(), c.customerLocked);
    EXPECT_EQ(form->F2Button3->Enabled(), !c.customerLocked);
    EXPECT_EQ(HeadField(u"TI058")->ReadOnly(), c.projectLocked);
    EXPECT_EQ(form->F2Button16->Enabled(), !c.projectLocked);
    if (c.withLine) dm->cdsBody1->Cancel();
    Do(ModalStep::Click(u"btnCancel"));
    form->SetTI058(HeadField(u"TI058"));
  }
}

// A person's entries into the header that the window itself watches: the
// customs clearance mode, the attribution period's digits and the
// seller-issued allowance box.
TEST_F(Vori09SetupTest, TheHeadersClearanceModeAttributionPeriodAndAllowanceBoxAsAPersonUsesThem) {
  StartWithSystems(u"EIN");
  AddReturn();
  // A document type that takes attribution periods.
  Type(u"edTI001", u"2401");
  // Tobacco and alcohol are no clearance mode of a return: the choice goes
  // back to the first one.
  TypeOnPage(u"edTI036", u"5");
  Do(ModalStep::Select(u"cboTI027", 2));
  EXPECT_EQ(Messages(), (Names{"E100842"}));
  EXPECT_EQ(Head(u"TI027"), "1");
  Do(ModalStep::Select(u"cboTI027", 1));
  EXPECT_EQ(Head(u"TI027"), "2");
  EXPECT_EQ(Messages(), (Names{"E100842"}));

  // The period takes digits only and keeps two of them.
  TypeOnPage(u"edTI109", u"7x");
  Do(ModalStep::Focus(u"edTI104"));
  EXPECT_EQ(Head(u"TI109"), "07");

  // The allowance box cleared on a return whose allowance rows exist asks
  // first, and deletes them with their invoices only when agreed. The rows
  // belong to the return by the number its type gave it.
  const plat::WideString number = plat::W(Head(u"TI002"));
  ASSERT_FALSE(number.empty());
  auto store = [this, &number] {
    db->Execute(
        u"INSERT OR REPLACE INTO EINMD (COMPANY, MD001, MD002, MD013, MD014) VALUES "
        u"('DEMO', 'A1', 'VORI09', '2401', ?), ('DEMO', 'A2', 'VORI06', '2401', ?)",
        {Variant(number), Variant(number)});
    db->Execute(
        u"INSERT OR REPLACE INTO EINME (COMPANY, ME001, ME002, ME003) VALUES "
        u"('DEMO', 'A1', '0001', 'AB12345678'), ('DEMO', 'A2', '0001', 'AB12345679')");
  };
  store();
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C102548", plat::ui::mrCancel, true});
  Do(ModalStep::Check(u"chkTI061", false));
  EXPECT_EQ(Head(u"TI061"), "N");
  EXPECT_EQ(StoredRows("SELECT MD001 FROM EINMD ORDER BY MD001"), (Names{"A1", "A2"}));
  Do(ModalStep::Check(u"chkTI061", true));
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C102548", plat::ui::mrOk, true});
  Do(ModalStep::Check(u"chkTI061", false));
  EXPECT_EQ(StoredRows("SELECT MD001 FROM EINMD ORDER BY MD001"), (Names{"A2"}));
  EXPECT_EQ(StoredRows("SELECT ME001 FROM EINME ORDER BY ME001"), (Names{"A2"}));
  EXPECT_EQ(Messages(), (Names{"E100842", "C102548", "C102548"}));
}

// Enter on the last header edit leads into the body; Ctrl+Delete deletes
// no line while the rules hold the lines.
TEST_F(Vori09SetupTest, EnterOnTheLastHeaderEditLeadsIntoTheBodyAndHeldLinesStay) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  TypeOnPage(u"edTI047", u"台北市");
  Key(u"Enter");
  EXPECT_EQ(form->ActiveControl(), static_cast<plat::ui::WinControl*>(form->gdBody1));
  TabTo(u"TJ004");
  TypeLine(u"A001", u"1");
  Key(u"Down");
  Do(ModalStep::Focus(u"gdBody1"));
  const int lines = dm->cdsBody1->RecordCount();
  form->FCanDelBody = false;
  Key(u"ctrl+Delete");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), lines);
  EXPECT_EQ(Messages(), Names{});
}

}  // namespace
