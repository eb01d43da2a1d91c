// The order window's pick keys as a person presses them: F2 on each header
// field and line column opens its pick window with what it hands over and
// writes the picked row back through the order's fields; F4, Alt+1 and F11
// start the line tools.
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/ConsoleUiDriver.h"
#include "tests/modules/sales/Vori06PickSupport.h"

namespace picktest {

using formstest::Names;
using plat::ui::ModalStep;
using salestest::PickWindowsTest;

class PickKeysTest : public PickWindowsTest {};

TEST_F(PickKeysTest, F2OnEachHeaderFieldPicksWithItsValuesAndWritesThePickBack) {
  StartWithSystems(u"OLS,POS");
  TypeOrderHeader();
  auto row = [&](std::initializer_list<const char16_t*> columns) { picker->Rows(PickedRows({PickedRow(columns)})); };
  auto first = [&] { picker->Offered({1}); };
  PhraseAnswers(u"急件");
  const Case cases[] = {
      {"the order type, among the order and trade types of the user",
       u"edTC001",
       first,
       {"CMSMQ 65 [22,27,1,DEMO] '2201'"},
       {{u"TC001", "2201"}}},
      {"the document date, from the date window",
       u"edTC039",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240321")); },
       {},
       {{u"TC039", "20240321"}}},
      {"the given date, from the date window", u"edTC115", nullptr, {}, {{u"TC115", "20240321"}}},
      {"the customer", u"edTC004", first, {"COPMA 01 '' 'C001'"}, {{u"TC004", "C001"}}},
      {"the department", u"edTC005", [&] { row({u"D02"}); }, {"CMSME 01 '' 'D01'"}, {{u"TC005", "D02"}}},
      {"the salesperson", u"edTC006", [&] { row({u"S002"}); }, {"CMSMK 01 [3,3] 'S001'"}, {{u"TC006", "S002"}}},
      {"the factory", u"edTC007", first, {"CMSMB 01 '' '01'"}, {{u"TC007", "01"}}},
      {"the currency", u"edTC008", first, {"CMSMF 01 '' 'NTD'"}, {{u"TC008", "NTD"}}},
      {"the rate, among the currency's", u"edTC009", [&] { row({u"1"}); }, {"CMSMG 02 'NTD' '1'"}, {{u"TC009", "1"}}},
      {"the payment terms of sales", u"edTC042", [&] { row({u"P02"}); }, {"CMSNA 01 [2] 'P01'"}, {{u"TC042", "P02"}}},
      {"a remark, from the phrases", u"edTC015", nullptr, {}, {{u"TC015", "急件"}}},
      {"the price terms, from the phrases", u"edTC013", nullptr, {}, {{u"TC013", "急件"}}},
      {"the full name, from the phrases", u"edTC053", nullptr, {}, {{u"TC053", "急件"}}},
      {"the project, among the customer's", u"edTC056", first, {"PCSMD 22 [C001] ''"}, {{u"TC056", "PJ01"}}},
      {"a multi-party flow on an order of another nature", u"edTC049", nullptr, {}, {{u"TC049", ""}}},
      {"the agent, a customer", u"edTC022", [&] { row({u"C002"}); }, {"COPMA 01 '' 'C001'"}, {{u"TC022", "C002"}}},
      {"the consignee", u"edTC032", [&] { row({u"C002"}); }, {"COPMA 01 '' 'C001'"}, {{u"TC032", "C002"}}},
      {"the notify party", u"edTC033", [&] { row({u"C003"}); }, {"COPMA 01 '' ''"}, {{u"TC033", "C003"}}},
      {"the customs broker, a supplier", u"edTC023", [&] { row({u"B01"}); }, {"PURMA 01 '' ''"}, {{u"TC023", "B01"}}},
      {"the inspection company", u"edTC024", [&] { row({u"I01"}); }, {"PURMA 01 '' ''"}, {{u"TC024", "I01"}}},
      {"the transport company", u"edTC025", [&] { row({u"T02"}); }, {"PURMA 01 '' 'T01'"}, {{u"TC025", "T02"}}},
      // C001 has no marks of its own: nothing is offered, nothing written.
      {"the marks, among the customer's", u"edTC034", first, {"EPSMD 01 'C001' ''"}, {{u"TC034", ""}}},
      {"the bank", u"edTC036", first, {"CMSMO 01 '' ''"}, {{u"TC036", "BK01"}}},
      {"the negotiating bank", u"edTC047", first, {"NOTMA 01 '' ''"}, {{u"TC047", "NB01"}}},
      {"the buyer's payment method", u"edTC104", first, {"OLSME 02 [1,C001] ''"}, {{u"TC104", "CARD"}}},
      {"the buyer's pickup method", u"edTC105", first, {"OLSME 02 [2,C001] ''"}, {{u"TC105", "STORE"}}},
      {"the own store, the shops' system in use", u"edTC114", first, {"WSCMA 04 [] ''"}, {{u"TC114", "ST01"}}},
      {"the own store, the shops' system not listed",
       u"edTC114",
       [&] {
         form->FSysList = SysListOf(u"OLS");
         row({u"ST02"});
       },
       {"WSCMA 04 [] 'ST01'"},
       {{u"TC114", "ST02"}}},
      {"the own store, the shops' system not in use",
       u"edTC114",
       [&] { form->FSysList = SysListOf(u"OLS,POS=N"); },
       {},
       {{u"TC114", "ST02"}}},
      {"the loading port's name, from the phrases", u"edTC020", nullptr, {}, {{u"TC020", "急件"}}},
      {"the loading port", u"edTC150", first, {"CMSNW 02 [] ''"}, {{u"TC150", "TWKHH"}, {u"TC020", "高雄港"}}},
      {"the destination port", u"edTC151", [&] { picker->Offered({2}); }, {"CMSNW 02 [] ''"}, {{u"TC151", "TWTPE"}}},
      {"the trade terms", u"edTC152", [&] { row({u"CIF"}); }, {"CMSNX 01 '' ''"}, {{u"TC152", "CIF"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  EXPECT_EQ(Phrases(), 4);
  // A line of the project fixes the header's: its pick no longer opens.
  Do(ModalStep::Focus(u"gdBody1"));
  Key(u"Right");
  Key(u"Right");
  TypeLine(u"A001", u"1");
  ASSERT_EQ(LineText(u"TD027"), "PJ01");
  ASSERT_TRUE(dm->cdsMain->FieldByName(u"TC056")->ReadOnly());
  Press({"a project fixed by the lines", u"edTC056", first, {}, {{u"TC056", "PJ01"}}}, u"F2");
}

// The address windows write what the picked address holds and keep what it
// leaves open; the business number's pick writes its four fields with the
// line switch held off; the carrier fields open for a carrier invoice.
TEST_F(PickKeysTest, F2OnTheAddressesTheBusinessNumberAndTheCarrierWritesThePickedRow) {
  StartWithSystems(u"");
  TypeOrderHeader();
  TypeIntoHead(u"edTC124", u"04595257");
  const std::string contact = HeadText(u"TC018"), number = HeadText(u"TC124"), fullName = HeadText(u"TC053"),
                    receiver = HeadText(u"TC055"), phone = HeadText(u"TC094");
  ASSERT_FALSE(number.empty());
  ASSERT_FALSE(fullName.empty());
  auto offered = [&](int n) { return [this, n] { picker->Offered({n}); }; };
  const Case cases[] = {
      // The warehouse address of C001: no contact, receiver or phone of its
      // own; its business number and full name stay the order's.
      {"the delivery address",
       u"edTC010",
       offered(2),
       {"COPMD 01 'C001' ''"},
       {{u"TC010", "新北市五股區工業路2號"},
        {u"TC011", "倉庫"},
        {u"TC018", contact},
        {u"TC124", number},
        {u"TC054", "倉管課"},
        {u"TC055", receiver},
        {u"TC053", fullName},
        {u"TC094", phone}}},
      {"the invoice address",
       u"edTC063",
       offered(1),
       {"COPMD 01 'C001' ''"},
       {{u"TC063", "台北市信義路1號"}, {u"TC064", "1樓"}, {u"TC065", "c001@example.com"}, {u"TC079", "110"}}},
      // The business number typed offers its own row: the customer's.
      {"the business number, among the customer's and its addresses'",
       u"edTC124",
       offered(1),
       {"COPMD 02 [C001,C001] '04595257'"},
       {{u"TC124", "04595257"}, {u"TC053", "台北示範客戶股份有限公司"}, {u"TC063", "台北市信義路1號"}, {u"TC064", ""}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  EXPECT_TRUE(form->G_Valid);
  // A carrier invoice of the online customer opens the carrier fields.
  TypeIntoHead(u"edTC004", u"C004");
  TypeIntoHead(u"edTC121", u"7");
  ASSERT_TRUE(form->edTC135->Enabled());
  const Case carrier[] = {
      {"the carrier type", u"edTC135", offered(2), {"POSOF 02 [4] ''"}, {{u"TC135", "EG0478"}}},
      {"the donation target", u"edTC142", offered(1), {"POSOF 01 [2] ''"}, {{u"TC142", "919"}}},
  };
  for (const Case& c : carrier) Press(c, u"F2");
}

TEST_F(PickKeysTest, F2OnEachLineColumnPicksWithTheLinesValuesAndWritesThePickBack) {
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A001", u"2");
  auto rows = [&](Variant picked) { return [this, picked] { picker->Rows(picked); }; };
  auto first = [&] { picker->Offered({1}); };
  PhraseAnswers(u"急件");
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240410"));
  const Case cases[] = {
      {"the warehouse, among the factory's",
       u"TD007",
       rows(PickedRows({PickedRow({u"W02"})})),
       {"CMSMC 01 '01' 'W01'"},
       {{u"TD007", "W02"}}},
      // The item's stock by warehouse: the first warehouse picked is taken.
      {"the quantity, from the item's stock in the factory",
       u"TD008",
       rows(PickedRows({PickedRow({u"W01"}), PickedRow({u"W02"})})),
       {"INVMC 01 [A001,01] 'W02' several"},
       {{u"TD007", "W01"}, {u"TD008", "2"}}},
      {"the delivery date, from the date window", u"TD013", nullptr, {}, {{u"TD013", "20240410"}}},
      // The line has its item: the customer's code only names it.
      {"the customer's item code, among the customer's on sale",
       u"TD014",
       first,
       {"COPMG 05 [C001,20240320,20240320,20240320,20240320] 'CA-001'"},
       {{u"TD014", "CA-001"}, {u"TD014C1", "客戶標準品"}, {u"TD014C2", "客戶規格"}, {u"TD004", "A001"}}},
      {"the forecast and its line, among the open lines that fit",
       u"TD015",
       first,
       {"COPMF 06 [C001,D01,S001,NTD,A001,W01,01] ''"},
       {{u"TD015", "F0001"}, {u"TD028", "0001"}}},
      {"a remark, from the phrases", u"TD020", nullptr, {}, {{u"TD020", "急件"}}},
      {"the packing method, among the item's in the unit",
       u"TD029",
       first,
       {"EPSMC 03 [A001,BOX,1] 'P01'"},
       {{u"TD029", "P01"}}},
      {"the unit, among the item's",
       u"TD010",
       rows(PickedRows({PickedRow({u"PCS"})})),
       {"INVMD 01 'A001' 'BOX'"},
       {{u"TD010", "PCS"}}},
      // The volume page of the BOM dialog, left with Cancel.
      {"the volume, on the BOM dialog's page", u"TD031", nullptr, {}, {{u"TD031", "0"}}},
      // The line's promotions, among its item's: nothing picked, nothing taken.
      {"the promotion, in the promotion choice",
       u"TD088",
       nullptr,
       {"COPVJ 04 [A001,20240320,20240320,C001,A001,20240320,20240320,C001] ''"},
       {{u"TD088", ""}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  ASSERT_FALSE(driver.Modals().empty());
  EXPECT_EQ(driver.Modals().back().formName, u"frmVori06ZF") << "the volume page was shown";
  // No key posted the line being typed.
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
}

// The document type's item-validity control and its foreign-order setting
// choose the windows of the item, the customer's item code and the source
// line; the database version the item window's sub kind.
TEST_F(PickKeysTest, TheDocumentTypeAndTheVersionChooseTheItemAndSourceWindows) {
  struct Case {
    const char* version;
    const char16_t* type;  // 2201 checks validity, 2202 does not, 2203 is foreign
    Names asked;
  };
  const Case cases[] = {
      {"HXDB15.0.0030",
       u"2201",
       {"INVMB 55 [20240320,20240320] '' several", "COPMG 05 [C001,20240320,20240320,20240320,20240320] ''",
        "COPTA 09 [C001,S001,NTD,20240320,20240320,20240320,20240320] '' several"}},
      {"HXDB15.0.0030",
       u"2202",
       {"INVMB 49 '' '' several", "COPMG 06 [C001,20240320,20240320] ''",
        "COPTA 08 [C001,S001,NTD,20240320,20240320] '' several"}},
      {"HXDB15.0.0030",
       u"2203",
       {"INVMB 55 [20240320,20240320] '' several", "COPMG 05 [C001,20240320,20240320,20240320,20240320] ''",
        "EPSTS 03 [C001,S001,NTD,20240320,20240320] '' several"}},
      {"HXDB15.0.0020", u"2201", {"INVMB 08 [20240320,20240320] '' several"}},
      {"HXDB15.0.0020", u"2202", {"INVMB 01 '' '' several"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + plat::U8(c.type));
    // The type of an order is fixed once its lines begin: a new window each.
    SetDBVersion(c.version);
    StartWithSystems(u"");
    AddOrder();
    Type(u"edTC001", c.type);
    Type(u"edTC039", u"2024/03/20");
    Type(u"edTC004", u"C001");
    // 2202 is numbered by hand.
    if (plat::WideString(c.type) == u"2202") Type(u"edTC002", u"20240399001");
    const std::size_t from = AskedCount();
    for (const char16_t* field : {u"TD004", u"TD014", u"TD017"}) {
      if (Asked(from).size() == c.asked.size()) break;
      PressOnLine(field, u"F2");
    }
    EXPECT_EQ(Asked(from), c.asked);
  }
}

// Several items picked at once fill the line F2 was pressed on and a new
// line each, every one posted and a new empty line left after them; one
// item fills the line alone. The saved order holds the picked items.
TEST_F(PickKeysTest, SeveralItemsPickedOnTheItemFillALineEachAndAreSaved) {
  StartWithSystems(u"");
  TypeHeader();
  picker->Offered({1, 2, 4});
  PressOnLine(u"TD004", u"F2");
  EXPECT_EQ(Asked(), (Names{"INVMB 55 [20240320,20240320] '' several"}));
  EXPECT_EQ(BodyLines({u"TD003", u"TD004", u"TD010"}),
            (Names{"0001|A001|BOX", "0002|A002|BOX", "0003|A004|PCS", "0004||"}));
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(LineText(u"TD003"), "0004");
  EXPECT_EQ(LineText(u"TD004"), "");
  EXPECT_FALSE(form->IsF3);
  // One item picked on the empty line fills it and posts nothing.
  picker->Offered({3});
  PressOnLine(u"TD004", u"F2");
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(LineText(u"TD004"), "A003");
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_EQ(StoredRows("SELECT TD003, TD004 FROM COPTD ORDER BY TD003"),
            (Names{"0001|A001", "0002|A002", "0003|A004", "0004|A003"}));
}

// The source lines picked fill the line F2 was pressed on and a new line
// each, every one posted once its link is written; the link brings the
// source line's item and quantity.
TEST_F(PickKeysTest, SourceLinesPickedOnTheSourceTypeLinkALineEach) {
  StartWithSystems(u"");
  TypeHeader();
  picker->Offered({1, 2});
  PressOnLine(u"TD017", u"F2");
  EXPECT_EQ(Asked(), (Names{"COPTA 09 [C001,S001,NTD,20240320,20240320,20240320,20240320] '' several"}));
  EXPECT_EQ(BodyLines({u"TD003", u"TD017", u"TD018", u"TD019", u"TD004", u"TD008"}),
            (Names{"0001|2101|Q0001|0001|A001|20", "0002|2101|Q0001|0002|A004|10"}));
  // Both posted: no line is left being inserted.
  EXPECT_NE(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 2);
}

// F2 does nothing in browse; a column the person may not edit clears the
// key and opens nothing, except the price, amount and quantity columns,
// whose windows show what may not be changed; a locked discount has no
// window at all.
TEST_F(PickKeysTest, LockedColumnsOpenOnlyThePriceAndQuantityWindows) {
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A001", u"2");
  dm->cdsBody1->Post();
  for (const char16_t* name : {u"TD004", u"TD008", u"TD011", u"TD012", u"TD026"})
    dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(name), true);
  struct Lock {
    const char16_t* field;
    Names asked;
    bool listShown;
  };
  const Lock locks[] = {
      {u"TD004", {}, false}, {u"TD008", {"INVMC 01 [A001,01] 'W01' several"}, false},
      {u"TD011", {}, true},  {u"TD012", {}, true},
      {u"TD026", {}, false},
  };
  for (const Lock& l : locks) {
    SCOPED_TRACE(plat::U8(l.field));
    const std::size_t from = AskedCount();
    const std::size_t modals = driver.Modals().size();
    PressOnLine(l.field, u"F2");
    EXPECT_EQ(Asked(from), l.asked);
    EXPECT_EQ(driver.Modals().size() > modals, l.listShown);
  }
  EXPECT_EQ(LineText(u"TD004"), "A001");
  // Saved, the order is browsed: F2 on the item does nothing.
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  const std::size_t from = AskedCount();
  dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(u"TD004"), false);
  PressOnLine(u"TD004", u"F2");
  EXPECT_EQ(Asked(from), Names{});
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsBrowse);
}

// ---- The information windows of F2 ----------------------------------------------------------

// The price list shows the prices before and after the customer's discount
// under the company's names of the price levels, and with the price right
// writes the cell picked into the price; the credit window shows the
// temporarily shipped amount fifth.
TEST_F(PickKeysTest, ThePriceListAndTheCreditWindowShowTheServersFigures) {
  db->Execute(u"UPDATE ACRMR SET MR005 = 300 WHERE MR001 = 'C001'");
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A001", u"2");
  ReadListWindow(1, 2);
  PressOnLine(u"TD011", u"F2");
  EXPECT_EQ(listShown, (Names{"單價別|折扣前|折扣後", "客戶計價|110|110", "標準售價|120|120", "零 售 價|180|180",
                              "批發價|168|168", "經銷價|156|156", "會員價|144|144", "門市價|132|132", "網路價|120|120",
                              "特惠價|108|108", "總公司計價單|0|0"}));
  EXPECT_EQ(LineText(u"TD011"), "120");
  EXPECT_EQ(form->Memo1->Lines()[6], u"批發價");
  ReadListWindow(1, 0);
  PressOnLine(u"TD012", u"F2");
  EXPECT_EQ(listShown, (Names{"應收票據|0", "應收帳款|12000", "未結帳銷貨|0", "訂貨金額|0", "暫出金額|300",
                              "合    計|12300", "信用額度|500000", "可超出信用額度|0", "信用餘額|487700"}));
  EXPECT_EQ(LineText(u"TD012"), "240") << "the credit window writes nothing";
}

// Without the price right the price list is only shown.
TEST_F(PickKeysTest, WithoutThePriceRightThePriceListWritesNothing) {
  AddUsers({{u"U01", u"王小明", u""}});
  db->Execute(
      u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('U01', 'VORI06', 'VORI06,Y,N,YYYYYYNNYYY,YYYYYYY,YYYYYYY,P')");
  Start(u"TC001 <> N''", u"U01");
  ASSERT_FALSE(form->PricePower);
  TypeHeader();
  TypeLine(u"A001", u"2");
  const std::string price = LineText(u"TD011");
  ReadListWindow(1, 2);
  PressOnLine(u"TD011", u"F2");
  ASSERT_EQ(listShown.size(), 11u);
  EXPECT_EQ(listShown[2], "標準售價|120|120");
  EXPECT_EQ(LineText(u"TD011"), price);
}

// The packing stock of a line in packages: what is issued temporarily is
// shown, not taken off what is available.
TEST_F(PickKeysTest, ThePackingStockTakesOffWhatIsOrderedOnly) {
  SetParameter("SYS024", "3");
  // A009 comes 10 to a package: 100 in W04, 40 on a confirmed order, 30
  // issued temporarily (32 less 2 returned).
  db->Execute(u"UPDATE INVMC SET MC007 = 100 WHERE MC001 = 'A009' AND MC002 = 'W04'");
  db->Execute(u"UPDATE INVTG SET TG009 = 32 WHERE TG001 = '1301' AND TG002 = 'T0001' AND TG003 = '0001'");
  db->Execute(
      u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD007, TD008, TD021, TD016) "
      u"VALUES ('2201', '20240100009', '0001', 'A009', 'W04', 40, 'Y', 'N')");
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A009", u"10");
  ASSERT_EQ(LineText(u"TD007"), "W04");
  ReadListWindow();
  PressOnLine(u"TD032", u"F2");
  EXPECT_EQ(listShown, (Names{"現有包裝存量|10", "已受包裝訂量|4", "已暫出包裝量|3", "可用包裝量|6"}));
}

// ---- F4, Alt+1 and F11 ---------------------------------------------------------------------------

// F4 on the item starts the BOM expansion, a line not yet posted dropped
// first; on the quantity the promotion set's editor. A locked column and
// the header start nothing, and F4 opens none of F3's windows.
TEST_F(PickKeysTest, F4StartsTheBomExpansionOnTheItemAndTheSetEditorOnTheQuantity) {
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A001", u"2");
  const std::size_t modals = driver.Modals().size();
  // The BOM dialog, left with Cancel, each time it is shown.
  auto bomDialogs = [this] {
    std::size_t n = 0;
    for (const auto& m : driver.Modals()) n += m.formName == u"frmVori06ZF" ? 1 : 0;
    return n;
  };
  PressOnLine(u"TD004", u"F4");
  ASSERT_EQ(bomDialogs(), 1u);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0) << "the line being typed is dropped";
  // Back into the empty grid, which starts a line again.
  Do(ModalStep::Focus(u"edTC004"));
  PressOnLine(u"TD004", u"Home");
  TypeLine(u"A001", u"2");
  dm->cdsBody1->Post();
  PressOnLine(u"TD004", u"F4");
  EXPECT_EQ(bomDialogs(), 2u);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 1) << "a posted line stays";
  // A line of no set has no set to edit; the line given the set PM05 opens
  // the set's dialog, which the person leaves.
  PressOnLine(u"TD008", u"F4");
  EXPECT_EQ(salestest::PromotionDialogs(driver), 0u);
  dm->cdsBody1->Edit();
  {
    TSwitchCleared promotions(form->G_Valid12);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), u"2", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD097"), u"0001", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM05", false);
  }
  dm->cdsBody1->Post();
  PressOnLine(u"TD008", u"F4");
  EXPECT_EQ(salestest::PromotionDialogs(driver), 1u);
  PressOnLine(u"TD011", u"F4");
  dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(u"TD008"), true);
  PressOnLine(u"TD008", u"F4");
  PressOnHead(u"edTC004", u"F4");
  EXPECT_EQ(bomDialogs(), 2u);
  EXPECT_EQ(salestest::PromotionDialogs(driver), 1u);
  EXPECT_EQ(driver.Modals().size(), modals + 3) << "no other window opened";
}

// Alt+1, with either "1", opens the promotion choice on the item only, and
// only while the order is edited.
TEST_F(PickKeysTest, AltOneOpensThePromotionChoiceOnTheItem) {
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A001", u"2");
  const std::size_t from = AskedCount();
  PressOnLine(u"TD004", u"alt+1");
  PressOnLine(u"TD004", u"alt+Numpad1");
  const std::string itemPromotions = "COPVJ 04 [A001,20240320,20240320,C001,A001,20240320,20240320,C001] ''";
  EXPECT_EQ(Asked(from), (Names{itemPromotions, itemPromotions}));
  EXPECT_EQ(LineText(u"TD004"), "A001") << "the key typed nothing";
  PressOnLine(u"TD008", u"alt+1");
  PressOnHead(u"edTC004", u"alt+1");
  EXPECT_EQ(salestest::PromotionPicks(*shellTask), 2u);
  // Alt+1 asks the field, not the column: a locked column still opens it,
  // a read-only item does not.
  dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(u"TD004"), true);
  PressOnLine(u"TD004", u"alt+1");
  EXPECT_EQ(salestest::PromotionPicks(*shellTask), 3u);
  dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(u"TD004"), false);
  dm->cdsBody1->FieldByName(u"TD004")->SetReadOnly(true);
  PressOnLine(u"TD004", u"alt+1");
  EXPECT_EQ(salestest::PromotionPicks(*shellTask), 3u);
  dm->cdsBody1->FieldByName(u"TD004")->SetReadOnly(false);
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  PressOnLine(u"TD004", u"alt+1");
  EXPECT_EQ(salestest::PromotionPicks(*shellTask), 3u);
}

// With the CRM contracts in use, F2 on the contract code picks a contract
// line of the line's item and F11 on the item a consumable of any item:
// both write the contract line into the same fields, the item first.
TEST_F(PickKeysTest, TheContractLinesPickedOnTheCodeAndWithF11FillTheLine) {
  StartWithContracts();
  picker->Offered({1});
  PressOnLine(u"TD074", u"F2");
  EXPECT_EQ(Asked(), (Names{"REPTS 03 [C001,A002,20240320,20240320,20240320,Y] ''"}));
  auto filled = [&] {
    return LineTexts({u"TD004", u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD074", u"TD132"});
  };
  EXPECT_EQ(filled(), "A002|CT01|20250001|0002|A002|SN-0002|K001|AS-0001");
  dm->cdsBody1->Post();
  Key(u"Down");
  picker->Offered({1});
  PressOnLine(u"TD004", u"F11");
  EXPECT_EQ(Asked(1), (Names{"REPTS 05 [C001,20240320,20240320,20240320,Y,N] ''"}));
  EXPECT_EQ(filled(), "A009|CT01|20250001|0001|A009||K001|");
  // The contract line marked "N" makes the order line a gift of its rest.
  EXPECT_EQ(LineText(u"TD049"), "1");
  // Without the contracts neither key opens anything.
  form->aShow = false;
  PressOnLine(u"TD074", u"F2");
  PressOnLine(u"TD004", u"F11");
  EXPECT_EQ(AskedCount(), 2u);
}

// ---- At the host's console ------------------------------------------------------------------------

// A person at the host's console: a `pick` step picks the item F2 opens,
// F3 on the quantity shows the stock summary, and the order saved holds the
// item picked.
TEST_F(PickKeysTest, AtTheConsoleAPickStepPicksTheItemAndF3ShowsTheStockSummary) {
  StartWithSystems(u"");
  TypeHeader();
  std::ostringstream out;
  std::vector<std::string> steps{"focus gdBody1", "pick 2", "key F2"};
  for (int i = 0; i < 5; ++i) steps.push_back("key Tab");
  for (const char* step : {"type gdBody1=10", "key F3", "click btnOK", "focus edTC004", "click btnSave2"})
    steps.emplace_back(step);
  host::ConsoleUiDriver console(out, steps);
  plat::ui::ScopedUiDriver atTheConsole(console);
  shellTask->SetPicker(console.Picker());
  form->Hide();
  form->ShowModal();
  const std::string shown = out.str();
  EXPECT_NE(shown.find("[pick window] INVMB 55 \"品號\", several rows, values [\"20240320\", \"20240320\"]"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("-> picked 2"), std::string::npos) << shown;
  // A002's 20 in W01, nothing held by other orders.
  for (const char* row : {"> 現有存量 | 20\n", " 已受訂量 | 0\n", " 待銷量 | 0\n", " 可用量 | 20\n", " 已暫出量 | 0\n"})
    EXPECT_NE(shown.find(row), std::string::npos) << row << shown;
  EXPECT_EQ(StoredRows("SELECT TD004, TD008 FROM COPTD"), (Names{"A002|10.0"}));
}

}  // namespace picktest
