// The customer sales order VORI06 as the host starts it from vori06c.so,
// against the SQLite application server on the database its seed list
// makes: the window's switches, its version switches, the controls the
// order's rules steer and the window operations the rules call.
#include <utility>

#include "host/HostServers.h"
#include "modules/sales/vori06/Vori06FF.h"
#include "modules/sales/vori06/Vori06HF.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/Bars.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using formstest::Names;
using plat::data::Field;
using plat::ui::ModalStep;
using salestest::Vori06Test;

class Vori06WindowTest : public Vori06Test {
 protected:
  Field* Head(plat::WideView name) const { return dm->cdsMain->FieldByName(name); }
  // A stored order of customer C001, for the commands that work on one.
  void StoreOrder(const char* transferStatus = "N") {
    db->Execute(
        u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, "
        u"TC050) VALUES ('DEMO', 'DEMO', '20240105', 1, '2201', '20240100001', '20240105', 'C001', 'NTD', "
        u"'N', ?)",
        {Variant(plat::W(transferStatus))});
  }
  // The switches the order's rules read, named as the window holds them.
  Names SwitchesOn() const {
    const std::pair<const char*, bool> all[] = {
        {"G_Valid", form->G_Valid},     {"G_Valid2", form->G_Valid2},   {"G_Valid3", form->G_Valid3},
        {"G_Valid4", form->G_Valid4},   {"G_Valid5", form->G_Valid5},   {"G_Valid7", form->G_Valid7},
        {"G_Valid12", form->G_Valid12}, {"G_Valid13", form->G_Valid13}, {"G_Valid14", form->G_Valid14},
        {"G_Valid17", form->G_Valid17}, {"G_Valid18", form->G_Valid18}, {"G_Valid_DoMyOK", form->G_Valid_DoMyOK},
        {"FRollBack", form->FRollBack},
    };
    Names on;
    for (const auto& [name, value] : all)
      if (value) on.push_back(name);
    return on;
  }
};

TEST_F(Vori06WindowTest, TheOrderWindowStartsOnItsTablesWithItsPagesDockedWindowsAndTexts) {
  Start(u"TC001 <> N''");
  EXPECT_EQ(form->GetProgramID(), u"VORI06");
  EXPECT_TRUE(dm->cdsMain->IsEmpty());
  EXPECT_EQ(dm->Win(), static_cast<TVori06FormContract*>(form));
  ASSERT_NE(form->Foot, nullptr);
  ASSERT_NE(form->Hand_UC, nullptr);
  EXPECT_EQ(form->Foot->SimpleBodyDataSet(), dm->cdsFoot);
  EXPECT_EQ(form->Hand_UC->SimpleBodyDataSet(), dm->cdsHand);
  EXPECT_FALSE(form->btnCall_YEFQ01->Enabled());
  EXPECT_EQ(form->Memo5->Lines()[0], u"[F2]商品促銷查詢");
  EXPECT_EQ(form->Memo6->Lines()[4], u"-->[F11]CRM合約耗材品號資料查詢");
  auto& pick = dynamic_cast<plat::dbui::ButtonEditProperties&>(*form->gdBody1DBBTVTD088->Properties());
  ASSERT_EQ(pick.ButtonCount(), 1);
  EXPECT_EQ(pick.Buttons(0)->Hint(), u"[F2]商品促銷查詢");
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD035"), form->gdBody1DBBTVTD035->Field());
  // Dates and percentages are shown and entered through the root module's text handlers.
  EXPECT_EQ(plat::PropertyText(*dm->cdsMain->FieldByName(u"TC041"), u"OnSetText"), u"PercentFieldSetText");
  EXPECT_EQ(plat::PropertyText(*dm->cdsHand->FieldByName(u"UC006"), u"OnGetText"), u"DateFieldGetText");
}

TEST_F(Vori06WindowTest, TheSetUpLetsOnlyThePromotionAndCustomerItemRulesRunTheAddAndEditCommandsAllOfThem) {
  StoreOrder();
  Start(u"TC001 <> N''");
  EXPECT_EQ(SwitchesOn(), (Names{"G_Valid12", "G_Valid14"}));
  const Names editing = {"G_Valid",  "G_Valid2",  "G_Valid3",  "G_Valid4", "G_Valid5",
                         "G_Valid7", "G_Valid12", "G_Valid14", "G_Valid17"};
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_EQ(SwitchesOn(), editing);
  Do(ModalStep::Click(u"btnCancel"));
  form->G_Valid2 = false;
  AddOrder();
  // The new line's defaults, not the add command, let the line rules run.
  EXPECT_EQ(SwitchesOn(), editing);
  dm->cdsBody1->Append();
  EXPECT_TRUE(form->G_Valid18);
}

TEST_F(Vori06WindowTest, TheVersionSwitchesFollowTheSystemListTheDatabaseAndTheCrmVersion) {
  db->Execute(
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('SYSMA', '01', 'C', 'SELECT VALUE FROM SRV_PARAMETER WHERE NAME = ''CRMVER'' AND ?1 = ''''', 'ROW')");
  struct Case {
    const char* what;
    const char16_t* systems;
    std::string version;
    std::string crmInUse;
    std::string crmVersion;
    bool eInvoice;
    bool crm;
  };
  const Case cases[] = {
      {"every switch on", u"EI4,EQU", "HXDB16.0.0020", "Y", "9.1.15", true, true},
      {"a CRM version compared part by part", u"EI4,EQU", "HXDB16.0.0020", "Y", "9.1.2", true, false},
      {"an older CRM", u"EI4,EQU", "HXDB16.0.0020", "Y", "9.1.10", true, false},
      {"no CRM contracts kept", u"EI4,EQU", "HXDB16.0.0020", "N", "9.1.15", true, false},
      {"EQU not in use", u"EI4,EQU=N", "HXDB16.0.0020", "Y", "9.1.15", true, false},
      {"a database before the CRM fields", u"EI4,EQU", "HXDB16.0.0010", "Y", "9.1.15", true, false},
      {"the first database with the carrier phone", u"EI4", "HXDB15.0.0020", "Y", "9.1.15", true, false},
      {"a database before it", u"EI4,EQU", "HXDB15.0.0010", "Y", "9.1.15", false, false},
      {"EI4 not in use", u"EI4=N,EQU", "HXDB16.0.0020", "Y", "9.1.15", false, true},
      {"a plain list marks nothing in use", u"", "HXDB16.0.0020", "Y", "9.1.15", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDBVersion(c.version);
    SetParameter("SYS089", c.crmInUse);
    SetParameter("CRMVER", c.crmVersion);
    StartWithSystems(c.systems);
    EXPECT_EQ(form->F_CREATE_EIN_7, c.eInvoice);
    EXPECT_EQ(form->aShow, c.crm);
    EXPECT_FALSE(dm->FCopyTC004);
  }
}

TEST_F(Vori06WindowTest, AFlowThatFixesTheWarehouseFixesTheShippingFactoryEdit) {
  Start(u"TC001 <> N''");
  AddOrder();
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "free");
    SetFieldByString(Head(u"TC007C2"), fixed ? u"W03" : u"", false);
    dm->cdsMainAfterScroll(dm->cdsMain);
    EXPECT_EQ(form->edTC007->Enabled(), !fixed);
    EXPECT_EQ(form->edTC007->TabStop(), !fixed);
    EXPECT_EQ(form->btnTC007->Enabled(), !fixed);
  }
}

TEST_F(Vori06WindowTest, TheFlowCodeIsEditableAndTheTradePriceCommandsOpenOnlyForAMultiPartyTradeType) {
  struct Case {
    const char* what;
    const char* transferStatus;
    bool browsing;
    const char16_t* nature;
    bool priceMaintenance, priceCreation;
  };
  const Case cases[] = {
      {"a trade order not yet transferred", "N", true, u"27", true, true},
      {"a trade order transferred", "Y", true, u"27", true, false},
      {"a trade order whose transfer failed", "y", true, u"27", false, false},
      {"another nature", "N", true, u"22", false, false},
      {"a trade order being entered", "N", false, u"27", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"DELETE FROM COPTC");
    StoreOrder(c.transferStatus);
    StartWithSystems(u"");
    if (!c.browsing) AddOrder();
    form->SetTC049State(c.nature);
    EXPECT_EQ(form->btnVORI12->Enabled(), c.priceMaintenance);
    EXPECT_EQ(form->btnDUXB01->Enabled(), c.priceCreation);
    const bool trade = std::u16string_view(c.nature) == u"27";
    EXPECT_EQ(form->edTC049->Properties().ReadOnly(), !trade);
    EXPECT_EQ(form->edTC049->TabStop(), trade);
    EXPECT_EQ(form->edTC049->GetColor(), trade ? plat::ui::Color(0xAFFFFF) : plat::ui::clBtnFace);
  }
}

TEST_F(Vori06WindowTest, TheCarrierAndDonationDataStayOnlyOnACarrierInvoice) {
  struct Case {
    const char* what;
    const char16_t* kind;
    const char16_t* exportFormat;
    bool kept, editable;
  };
  const Case cases[] = {
      {"a two-part invoice", u"2", u"1", false, false},
      {"a carrier invoice of a carrier customer", u"7", u"1", true, true},
      {"a carrier invoice of another customer", u"7", u"2", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithSystems(u"");
    AddOrder();
    {
      TSwitchCleared master(form->G_Valid2), lines(form->G_Valid);
      SetFieldByString(Head(u"TC121"), c.kind, false);
      SetFieldByString(Head(u"TC004C17"), c.exportFormat, false);
      for (const char16_t* name : {u"TC133", u"TC135", u"TC138", u"TC142", u"TC143"})
        SetFieldByString(Head(name), u"X1", false);
    }
    form->seteinvoiceState();
    for (const char16_t* name : {u"TC133", u"TC135", u"TC138", u"TC142", u"TC143"})
      EXPECT_EQ(Head(name)->AsWideString(), c.kept ? u"X1" : u"") << plat::U8(name);
    EXPECT_EQ(form->edTC135->Enabled(), c.editable);
    EXPECT_EQ(form->btnTC135->Enabled(), c.editable);
    EXPECT_EQ(form->edTC142->Enabled(), c.editable);
    EXPECT_EQ(form->edTC133->GetColor(), c.editable ? plat::ui::clWindow : plat::ui::clBtnFace);
  }
}

TEST_F(Vori06WindowTest, AQuantityIsNormalisedOnlyInTheTwoUnitModeAndOnlyWhenItIsNoWholeNumber) {
  struct Case {
    const char* what;
    std::string unitMode;
    const char16_t* field;
    double typed;
    bool normalised;
  };
  const Case cases[] = {
      {"a whole quantity", "2", u"TD008", 3, false},
      {"the plain unit mode", "1", u"TD008", 1.5, false},
      {"a field that is no quantity", "2", u"TD011", 1.5, false},
      {"a part quantity", "2", u"TD024", 1.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS024", c.unitMode);
    StartWithSystems(u"");
    AddOrder();
    dm->cdsBody1->Append();
    {
      TSwitchCleared master(form->G_Valid2), lines(form->G_Valid);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD004"), u"A001", false);
      dm->cdsBody1->FieldByName(c.field)->SetAsFloat(c.typed);
    }
    form->DoQtyAdd(c.field);
    // The switch is back on whatever happened.
    EXPECT_TRUE(form->G_Valid);
    if (!c.normalised) EXPECT_EQ(dm->cdsBody1->FieldByName(c.field)->AsFloat(), c.typed);
  }
}

TEST_F(Vori06WindowTest, AnInstalmentsAmountFollowsItsRatioAndTheLastTakesWhatTheOthersLeave) {
  struct Case {
    const char* what;
    const char16_t* taxKind;
    bool allowed;
    const char16_t* ratio;  // the second instalment's, after the first's 30 % of 300
    double amount;
  };
  const Case cases[] = {
      {"the ratios make 100 %", u"2", true, u"70", 700},
      {"tax included counts the tax", u"1", true, u"70", 750},
      {"the ratios fall short", u"2", true, u"50", 500},
      {"the module does not let it", u"2", false, u"50", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithSystems(u"");
    AddOrder();
    {
      TSwitchCleared master(form->G_Valid2);
      SetFieldByString(Head(u"TC016"), c.taxKind, false);
      SetFieldByVariant(Head(u"TC029"), Variant(1000.0), false);
      SetFieldByVariant(Head(u"TC030"), Variant(50.0), false);
    }
    plat::data::ClientDataSet* hand = dm->cdsHand;
    // The instalments are written with the module's ratio and amount rules
    // held back, so that only the window's computation is at work.
    dm->Do_CheckUC004_5 = dm->Do_CheckUC005_4 = true;
    hand->Append();
    SetFieldByString(hand->FieldByName(u"UC003"), u"0001", false);
    hand->FieldByName(u"UC004")->SetText(u"30");
    SetFieldByVariant(hand->FieldByName(u"UC005"), Variant(300.0), false);
    hand->Post();
    hand->Append();
    SetFieldByString(hand->FieldByName(u"UC003"), u"0002", false);
    hand->FieldByName(u"UC004")->SetText(c.ratio);
    dm->Do_CheckUC005_4 = false;
    dm->Do_CheckUC004_5 = c.allowed;
    form->CheckUC004_5();
    EXPECT_DOUBLE_EQ(hand->FieldByName(u"UC005")->AsFloat(), c.amount);
    dm->Do_CheckUC004_5 = false;
    hand->Cancel();
  }
}

TEST_F(Vori06WindowTest, AnInstalmentsRatioFollowsItsAmountWhileTheModuleLetsIt) {
  struct Case {
    const char* what;
    double orderAmount;
    bool allowed;
    double ratio;
  };
  const Case cases[] = {
      {"a quarter of the order", 1000, true, 0.25},
      {"not let", 1000, false, 0.1},
      {"an order without a value gives the ratio 0", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithSystems(u"");
    AddOrder();
    {
      TSwitchCleared master(form->G_Valid2);
      SetFieldByVariant(Head(u"TC029"), Variant(c.orderAmount), false);
    }
    plat::data::ClientDataSet* hand = dm->cdsHand;
    // Written with the module's ratio and amount rules held back.
    dm->Do_CheckUC004_5 = dm->Do_CheckUC005_4 = true;
    hand->Append();
    SetFieldByString(hand->FieldByName(u"UC003"), u"0001", false);
    hand->FieldByName(u"UC004")->SetText(u"10");
    SetFieldByVariant(hand->FieldByName(u"UC005"), Variant(250.0), false);
    dm->Do_CheckUC004_5 = false;
    dm->Do_CheckUC005_4 = c.allowed;
    form->CheckUC005_4();
    EXPECT_NEAR(hand->FieldByName(u"UC004")->AsFloat(), c.ratio, 1e-9);
    dm->Do_CheckUC005_4 = false;
    hand->Cancel();
  }
}

TEST_F(Vori06WindowTest, TheOptionQuantityBaseOfTheRulesIsTheOptionWindows) {
  Start(u"TC001 <> N''");
  form->SetFootQty(4);
  EXPECT_EQ(form->FootQty(), 4);
  EXPECT_EQ(form->Foot->FQty, 4);
}

}  // namespace

namespace {

// A person's whole order through the window: the document type, date and
// customer typed into the header, two lines typed into the body grid, the
// save and the confirm, each read back from the database file.
class Vori06RoadTest : public salestest::TypedOrderTest {
 protected:
  // The window with the host's transaction manager on the server's
  // database, as erp-host starts it: confirm goes through it.
  void StartOnHost() {
    host::RegisterHostServerFactories(tmp_.Wide("server.db"));
    Start(u"TC001 <> N''");
  }
  // The confirm codes of the stored order, the header's first, then its
  // lines' in line order.
  Names StoredCodes() {
    Names out = StoredRows("SELECT TC027 FROM COPTC");
    for (const std::string& line : StoredRows("SELECT TD021 FROM COPTD ORDER BY TD003")) out.push_back(line);
    return out;
  }
};

TEST_F(Vori06RoadTest, APersonEntersAnOrderOfTwoLinesSavesItUnderTheServersNumberAndConfirmsIt) {
  StartOnHost();
  AddOrder();
  // The document type numbered by the server, the date in the user's date
  // format (the order date follows it), the customer; leaving the
  // customer's edit for the body grid writes it, and its currency, rate,
  // tax kind and payment terms follow.
  Type(u"edTC001", u"2201");
  Type(u"edTC039", u"2024/03/20");
  Type(u"edTC004", u"C001");
  Do(ModalStep::Focus(u"gdBody1"));
  EXPECT_EQ(Shown(u"edTC002"), "0001");
  EXPECT_EQ(Shown(u"edTC003"), "2024/03/20");
  EXPECT_EQ(Shown(u"edTC008"), "NTD");
  EXPECT_EQ(Shown(u"edTC009"), "1");
  EXPECT_EQ(Shown(u"cboTC016"), "2.應稅外加");
  EXPECT_EQ(Shown(u"edTC042"), "P01");

  // Entering the empty body starts the first line; two Rights lead past the
  // line number to the item; Down on the last line appends the next, whose
  // item is five Lefts back from the quantity. The item brings its name,
  // sales unit and warehouse, the quantity the server's price (C001's own
  // price of A001 in BOX, the price list's of A004) and the amount. A001's
  // customer price lies under its standard price, which the person is told
  // when the line is posted, and takes.
  Answer(u"W100115", plat::ui::mrOk);
  Key(u"Right");
  Key(u"Right");
  TypeLine(u"A001", u"2");
  EXPECT_EQ(Messages(), Names{});
  Key(u"Down");
  EXPECT_EQ(Messages(), (Names{"W100115"}));
  for (int i = 0; i < 5; ++i) Key(u"Left");
  TypeLine(u"A004", u"4");
  Do(ModalStep::Focus(u"edTC012"));
  EXPECT_EQ(BodyLines({u"TD003", u"TD004", u"TD005", u"TD007", u"TD008", u"TD010", u"TD011", u"TD012"}),
            (Names{"0001|A001|標準品|W01|2|BOX|110|220", "0002|A004|管價品|W01|4|PCS|50|200"}));
  // The order's amount and its tax (5 %, added on top) show in the header.
  EXPECT_EQ(Shown(u"edTC029"), "420");
  EXPECT_EQ(Shown(u"edTC030"), "21");

  // The single save keeps the order shown, under the server's number,
  // unconfirmed with its lines.
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(Messages(), (Names{"W100115"}));
  EXPECT_EQ(Shown(u"edTC002"), "0001");
  EXPECT_EQ(StoredRows("SELECT TC001, TC002, TC039, TC003, TC004, TC008, TC009, TC016, TC042, TC029, TC030, "
                       "TC027 FROM COPTC"),
            (Names{"2201|0001|20240320|20240320|C001|NTD|1.0|2|P01|420.0|21.0|N"}));
  EXPECT_EQ(StoredRows("SELECT TD001, TD002, TD003, TD004, TD005, TD007, TD008, TD010, TD011, TD012, TD128 FROM "
                       "COPTD ORDER BY TD003"),
            (Names{"2201|0001|0001|A001|標準品|W01|2.0|BOX|110.0|220.0|1",
                   "2201|0001|0002|A004|管價品|W01|4.0|PCS|50.0|200.0|1"}));
  EXPECT_EQ(StoredCodes(), (Names{"N", "N", "N"}));

  // The confirm button proposes the order's date; taken, the transaction
  // manager confirms the order and its lines, and the window shows it.
  driver.ScriptModal(u"TZqConfirmDateForm", {ModalStep::Click(u"btnOK")});
  Do(ModalStep::Click(u"btnConfirm"));
  EXPECT_EQ(driver.Modals().size(), 1u);
  EXPECT_EQ(StoredCodes(), (Names{"Y", "Y", "Y"}));
  EXPECT_EQ(Shown(u"edTC027"), "Y");
  // The confirm changed nothing else of the order.
  EXPECT_EQ(StoredRows("SELECT TC029, TC030, COUNT(*) FROM COPTC"), (Names{"420.0|21.0|1"}));
  EXPECT_EQ(Messages(), (Names{"W100115"}));
}

// The header's check boxes stand for fields of "Y" and "N": a person's
// tick writes "Y", clearing it "N", never a text of the box's own.
TEST_F(Vori06RoadTest, TheHeadersCheckBoxesWriteYAndN) {
  Start(u"TC001 <> N''");
  AddOrder();
  for (const auto& [box, field] : {std::pair{u"chkTC077", u"TC077"}, std::pair{u"chkTC153", u"TC153"},
                                   std::pair{u"chkTC147", u"TC147"}, std::pair{u"chkTC070", u"TC070C"}}) {
    SCOPED_TRACE(plat::U8(box));
    // A box on a header page is reached by turning to its page.
    auto* control = dynamic_cast<plat::ui::Control*>(form->FindComponent(box));
    ASSERT_NE(control, nullptr);
    for (plat::ui::WinControl* p = control->Parent(); p; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p)) {
        Do(ModalStep::Select(u"pgHead", page->TabIndex()));
        break;
      }
    Do(ModalStep::Check(box, true));
    EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(field)->AsString()), "Y");
    Do(ModalStep::Check(box, false));
    EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(field)->AsString()), "N");
  }
}

TEST_F(Vori06RoadTest, WhereTheTaxFollowsTheItemsTaxTypeALineWithoutOneIsNotSaved) {
  struct Case {
    const char* what;
    std::string version;
    Names messages;
    Names stored;
  };
  const Case cases[] = {
      {"the first database with the item tax type", "HXDB15.0.0030", {"E000003"}, {}},
      {"a database before it", "HXDB15.0.0020", {}, {"A004|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"DELETE FROM COPTD");
    db->Execute(u"DELETE FROM COPTC");
    db->Execute(u"UPDATE INVMB SET MB163 = '' WHERE MB001 = 'A004'");
    SetDBVersion(c.version);
    Start(u"TC001 <> N''");
    const std::size_t before = Messages().size();
    TypeHeader();
    TypeLine(u"A004", u"4");
    Do(ModalStep::Click(u"btnSave2"));
    const Names shown = Messages();
    EXPECT_EQ(Names(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()), c.messages);
    EXPECT_EQ(StoredRows("SELECT TD004, TD128 FROM COPTD"), c.stored);
  }
}

}  // namespace
