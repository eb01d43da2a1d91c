// The quotation's pick keys as a person presses them: F2 on the header
// fields and the line columns opens each pick window with what it hands
// over and writes the picked row back through the quotation's fields; F3
// opens the customer's prices, the quotation history and the recorded
// payment terms; F4 on the price switches the quantity-break maintenance.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::Variant;
using plat::ui::ModalStep;
using quotetest::Names;
using quotetest::QuotePickTest;

class QuotePickKeysTest : public QuotePickTest {
 protected:
  // The document type's item-validity setting as the window holds it for
  // the rules ("N": items not on sale on the date are refused).
  void ItemValidity(const char16_t* setting) { form->FMQ040C = setting; }
  // The first line: A001, 2 BOX, effective from the quotation's date.
  void TypeFirstLine() {
    TypeLine(u"A001", u"2");
    ASSERT_EQ(Cell(u"TB008", u"BOX"), "");
    ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), "");
  }
  // A line's effective date, which its post requires, typed first.
  void TypeEffectiveDate() { ASSERT_EQ(Cell(u"TB016", u"2024/03/20"), ""); }
};

// Each window is opened on the header's value, which follows the customer
// C001 (salesperson S001, currency NTD, terms P01, data group G01) or, for
// the rate, the currency picked; the data group is kept per quotation
// where it follows the customer.
TEST_F(QuotePickKeysTest, F2OnEachHeaderFieldPicksWithItsValuesAndWritesThePickBack) {
  SetParameter("SYS077", "Y");
  StartWithSystems();
  TypeQuotationHeader();
  Type(u"edTA002", u"20240320001");
  auto row = [&](std::initializer_list<const char16_t*> columns) { picker->Rows(PickedRows({PickedRow(columns)})); };
  auto first = [&] { picker->Offered({1}); };
  PhraseAnswers(u"急件");
  const Case cases[] = {
      {"the quotation type, among the quotation types",
       u"edTA001",
       first,
       {"CMSMQ 01 [21,DEMO] '2101'"},
       {{u"TA001", "2101"}}},
      {"the document date, from the date window",
       u"edTA013",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240321")); },
       {},
       {{u"TA013", "20240321"}}},
      {"the customer", u"edTA004", first, {"COPMA 01 '' 'C001'"}, {{u"TA004", "C001"}}},
      {"the salesperson", u"edTA005", [&] { row({u"S002"}); }, {"CMSMK 01 [3,3] 'S001'"}, {{u"TA005", "S002"}}},
      {"the currency", u"edTA007", [&] { row({u"USD"}); }, {"CMSMF 01 '' 'NTD'"}, {{u"TA007", "USD"}}},
      {"the rate, among the currency's as its edit shows it",
       u"edTA008",
       [&] { row({u"31.2"}); },
       {"CMSMG 02 'USD' '30.5'"},
       {{u"TA008", "31.2"}}},
      {"the payment terms of sales", u"edTA026", [&] { row({u"P02"}); }, {"CMSNA 01 [2] 'P01'"}, {{u"TA026", "P02"}}},
      {"the owner group", u"edDataGroup", [&] { row({u"G02"}); }, {"ADMME 01 '' 'G01'"}, {{u"DataGroup", "G02"}}},
      {"the full name, from the phrases", u"edTA006", nullptr, {}, {{u"TA006", "急件"}}},
      {"the price terms, from the phrases", u"edTA010", nullptr, {}, {{u"TA010", "急件"}}},
      {"the first remark, from the phrases", u"edTA020", nullptr, {}, {{u"TA020", "急件"}}},
      {"the second remark, from the phrases", u"edTA021", nullptr, {}, {{u"TA021", "急件"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  EXPECT_EQ(Phrases(), 4);
  // F3 on the payment terms shows what this quotation recorded and takes
  // nothing back.
  Press({"the recorded payment terms",
         u"edTA026",
         first,
         {"COPTA 05 [2101," + Head(u"TA002") + "] 'P02'"},
         {{u"TA026", "P02"}}},
        u"F3");
  // A read-only header field opens nothing.
  dm->cdsMain->FieldByName(u"TA004")->SetReadOnly(true);
  Press({"a read-only customer", u"edTA004", nullptr, {}, {{u"TA004", "C001"}}}, u"F2");
}

TEST_F(QuotePickKeysTest, F2OnEachLineColumnPicksWithTheLinesValuesAndWritesThePickBack) {
  StartWithSystems();
  TypeSavableHeader();
  ChooseOnPage(u"rgTA064", u"2");
  EnterLines();
  TypeFirstLine();
  auto rows = [&](Variant picked) { return [this, picked] { picker->Rows(picked); }; };
  auto first = [&] { picker->Offered({1}); };
  PhraseAnswers(u"急件");
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240410"));
  const Case cases[] = {
      {"the unit, among the item's",
       u"TB008",
       rows(PickedRows({PickedRow({u"PCS"})})),
       {"INVMD 01 [A001] 'BOX'"},
       {{u"TB008", "PCS"}}},
      {"the packing method, among the item's in the unit and volume unit",
       u"TB019",
       first,
       {"EPSMC 03 [A001,PCS,2] ''"},
       {{u"TB019", ""}}},
      {"a remark, from the phrases", u"TB012", nullptr, {}, {{u"TB012", "急件"}}},
      {"the customer's product description, from the phrases", u"TB066", nullptr, {}, {{u"TB066", "急件"}}},
      {"the effective date, from the date window", u"TB016", nullptr, {}, {{u"TB016", "20240410"}}},
      // An expiry is taken only after the effective date.
      {"the expiry date, from the date window",
       u"TB017",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240430")); },
       {},
       {{u"TB017", "20240430"}}},
      // The customer's item code writes the item and the customer's names
      // of it, the code last.
      {"the customer's item, among the customer's",
       u"TB018",
       [&] {
         ItemValidity(u"Y");
         first();
       },
       {"COPMG 06 [C001,20240320,20240320] ''"},
       {{u"TB004", "A001"}, {u"TB036", "客戶標準品"}, {u"TB065", "客戶規格"}, {u"TB066", ""}, {u"TB018", "CA-001"}}},
      // With the validity control the customer's items on sale only; F3
      // writes only the item and the code.
      {"the customer's item on sale",
       u"TB018",
       [&] {
         ItemValidity(u"N");
         picker->Rows(PickedRows({PickedRow({u"CA-004", u"A004", u"客戶管價品", u"規格", u"描述"})}));
       },
       {"COPMG 05 [C001,20240320,20240320,20240320,20240320] ''"},
       {{u"TB004", "A004"}, {u"TB036", "客戶管價品"}, {u"TB065", "規格"}, {u"TB066", "描述"}, {u"TB018", "CA-004"}}},
  };
  for (const Case& c : cases) Press(c, u"F2");
  Press({"the item of a customer's code",
         u"TB018",
         rows(PickedRows({PickedRow({u"CA-001", u"A001", u"客戶標準品", u"客戶規格"})})),
         {"COPMG 05 [C001,20240320,20240320,20240320,20240320] ''"},
         {{u"TB004", "A001"}, {u"TB036", "客戶管價品"}, {u"TB018", "CA-001"}}},
        u"F3");
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_EQ(Phrases(), 2);
  // No key posted the line being typed.
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
}

// The database version and the document type's validity setting choose
// the item window; before the item's tax type its window writes the
// item's names and units itself, and the item's sales unit follows.
TEST_F(QuotePickKeysTest, TheVersionAndTheTypeChooseTheItemWindow) {
  StartWithSystems();
  TypeSavableHeader();
  EnterLines();
  struct Version {
    const char16_t* tag;
    const char16_t* validity;
    Names asked;
  } versions[] = {
      {u"HXDB15.0.0030", u"N", {"INVMB 55 [20240320,20240320] '' several"}},
      {u"HXDB15.0.0030", u"Y", {"INVMB 49 '' '' several"}},
      {u"HXDB15.0.0020", u"N", {"INVMB 08 [20240320,20240320] '' several"}},
      {u"HXDB15.0.0020", u"Y", {"INVMB 01 '' '' several"}},
  };
  for (const Version& v : versions) {
    SCOPED_TRACE(plat::U8(v.tag) + " " + plat::U8(v.validity));
    // The window as one on that database sees it.
    form->FDBVersion = v.tag;
    ItemValidity(v.validity);
    const std::size_t from = AskedCount();
    PressOnLine(u"TB004", u"F2");
    EXPECT_EQ(Asked(from), v.asked);
  }
  // Below the tax type the window's own row is written: A001's name and
  // its sales unit BOX (the pick's stock unit PCS replaced).
  picker->Rows(PickedRows({PickedRow({u"A001", u"標準品", u"10x10", u"PCS", u"", u"Y"})}));
  PressOnLine(u"TB004", u"F2");
  EXPECT_EQ(Line(u"TB004"), "A001");
  EXPECT_EQ(Line(u"TB005"), "標準品");
  EXPECT_EQ(Line(u"TB008"), "BOX");
  EXPECT_EQ(Line(u"TB008C"), "BOX");
}

// A column the person may not change takes the key and opens nothing; F2
// leaves the line as it was being typed.
TEST_F(QuotePickKeysTest, ALockedOrNotEditableColumnOpensNothing) {
  StartWithSystems();
  TypeSavableHeader();
  EnterLines();
  TypeFirstLine();
  dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(u"TB008"), true);
  form->gdBody1DBBTV->GetColumnByFieldName(u"TB019")->SetEditing(false);
  for (const char16_t* field : {u"TB008", u"TB019"})
    for (const char16_t* key : {u"F2", u"F3", u"F4"}) {
      SCOPED_TRACE(plat::U8(field) + " " + plat::U8(key));
      const std::size_t from = AskedCount();
      PressOnLine(field, key);
      EXPECT_EQ(Asked(from), Names{});
    }
  EXPECT_EQ(Line(u"TB004"), "A001");
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
}

// ---- The prices of a line -------------------------------------------------------------------

// The price list shows the server's prices before and after the customer's
// discount under the company's names of the selling prices; the cell
// picked goes into the price as typed.
TEST_F(QuotePickKeysTest, ThePriceListShowsTheServersPricesAndWritesThePicked) {
  StartWithSystems();
  TypeSavableHeader();
  EnterLines();
  TypeFirstLine();
  ReadListWindow(1, 2);
  PressOnLine(u"TB009", u"F2");
  ASSERT_EQ(listShown.size(), 11u);
  EXPECT_EQ(listShown[0], "單價別|折扣前|折扣後");
  EXPECT_EQ(listShown[1], "客戶計價|110|110");
  EXPECT_EQ(listShown[2], "標準售價|120|120");
  EXPECT_EQ(listShown[4], "批發價|168|168");
  EXPECT_EQ(plat::U8(form->Memo1->Lines()[6]), "批發價");
  EXPECT_EQ(Number(u"TB009"), 120);
}

// F3 on the item fills lines from the customer's prices: the database
// version, the price-control system and the type's validity setting choose
// the window; three prices picked fill the line and two new ones, each
// with its price's unit and price. A new item is amounted at its price and
// the item's sales unit taken; the same item picked again leaves the
// amount and still takes the sales unit.
TEST_F(QuotePickKeysTest, F3OnTheItemFillsLinesFromTheCustomersPrices) {
  StartWithSystems(u"PCC");
  TypeSavableHeader();
  EnterLines();
  struct Window {
    const char16_t* tag;
    const char16_t* systems;
    const char16_t* validity;
    std::string asked;
  } windows[] = {
      {u"HXDB16.0.0040", u"PCC", u"Y", "PCCMH 03 [C001,NTD,20240320,20240320,####################] '' several"},
      {u"HXDB16.0.0040", u"PCC", u"N",
       "PCCMH 04 [C001,NTD,20240320,20240320,20240320,20240320,####################] '' several"},
      {u"HXDB16.0.0040", u"PCC=N", u"Y", "COPMB 05 [C001,NTD,20240320,20240320] '' several"},
      {u"HXDB16.0.0000", u"PCC", u"N", "COPMB 06 [C001,NTD,20240320,20240320,20240320,20240320] '' several"},
      {u"HXDB15.0.0020", u"PCC", u"Y", "COPMB 02 [C001,NTD,20240320,20240320] '' several"},
      {u"HXDB15.0.0020", u"PCC", u"N", "COPMB 04 [C001,NTD,20240320,20240320,20240320,20240320] '' several"},
  };
  TypeEffectiveDate();
  for (const Window& w : windows) {
    SCOPED_TRACE(w.asked);
    form->FDBVersion = w.tag;
    form->FSysList = SysListOf(w.systems);
    ItemValidity(w.validity);
    const std::size_t from = AskedCount();
    PressOnLine(u"TB004", u"F3");
    EXPECT_EQ(Asked(from), Names{w.asked});
    EXPECT_TRUE(form->G_Valid);
  }
  // The customer's prices on the date: A001 110 a BOX, A002 120 a BOX, A004
  // 50 a PCS; each fills a line, posted, and a new line is left open.
  form->FDBVersion = u"HXDB16.0.0000";
  ItemValidity(u"Y");
  picker->Offered({1, 2, 3});
  PressOnLine(u"TB004", u"F3");
  EXPECT_EQ(BodyLines({u"TB003", u"TB004", u"TB008", u"TB009", u"TB005", u"TB016"}),
            (Names{"0001|A001|BOX|110|標準品|2024/03/20", "0002|A002|BOX|120|大小單位品|2024/03/20",
                   "0003|A004|PCS|50|管價品|2024/03/20", "0004|||0||2024/03/20"}));
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  // A price of another item on the open line amounts it; the same item
  // again leaves the amount, and the item's sales unit is taken either way.
  TabTo(u"TB007");
  Type(u"gdBody1", u"3");
  auto price = [](const char16_t* unit, const char16_t* value) {
    return PickedRows({PickedRow({u"A001", unit, u"", value, u"標準品", u"10x10", u"N", u"Y", u"", u"A001"})});
  };
  picker->Rows(price(u"BOX", u"110"));
  PressOnLine(u"TB004", u"F3");
  EXPECT_EQ(Line(u"TB004C1"), "A001");
  EXPECT_EQ(Number(u"TB010"), 330);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TB010"), u"7", false);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TB008C"), u"", false);
  picker->Rows(price(u"PCS", u"9"));
  PressOnLine(u"TB004", u"F3");
  EXPECT_EQ(Number(u"TB009"), 9);
  EXPECT_EQ(Number(u"TB010"), 7) << "the same item is not amounted again";
  EXPECT_EQ(Line(u"TB008"), "BOX");
  EXPECT_EQ(Line(u"TB008C"), "BOX");
  EXPECT_TRUE(form->G_Valid);
  // A002 is picked in pairs of units: the line's 3 are split into them as
  // 3 of the price's unit PCS, not of the BOX the line was in.
  ASSERT_TRUE(dm->F_MB154);
  picker->Rows(PickedRows({PickedRow({u"A002", u"PCS", u"", u"10", u"大小單位品", u"", u"N", u"Y", u"", u"A002"})}));
  PressOnLine(u"TB004", u"F3");
  EXPECT_EQ(Line(u"TB008"), "PCS");
  EXPECT_EQ(Line(u"TB053") + "|" + Line(u"TB055") + "|" + Line(u"TB052") + "|" + Line(u"TB054"), "BOX|PCS|0|3");
  EXPECT_EQ(Number(u"TB010"), 30);
  EXPECT_TRUE(dm->F_MB154);
  // Split otherwise by hand (15 PCS, a BOX and more), the line keeps its
  // split when the prices' window is closed without a pick.
  ASSERT_EQ(Cell(u"TB054", u"15"), "");
  ASSERT_EQ(Number(u"TB007"), 15);
  picker->Rows(Variant());
  PressOnLine(u"TB004", u"F3");
  EXPECT_EQ(Line(u"TB052") + "|" + Line(u"TB054"), "0|15");
}

// F3 on the price picks from the prices the customer was quoted for the
// item: one in the quotation's currency is taken at once, one in another
// currency only when the person accepts the warning.
TEST_F(QuotePickKeysTest, F3OnThePriceTakesAQuotedPriceOfAnotherCurrencyOnlyWhenAccepted) {
  StartWithSystems();
  TypeSavableHeader();
  EnterLines();
  TypeFirstLine();
  struct Pick {
    const char* what;
    const char16_t* currency;
    const char16_t* price;
    plat::ui::ModalResult answer;
    Names messages;
    double after;
  } picks[] = {
      {"in the quotation's currency", u"NTD", u"100", plat::ui::mrOk, {}, 100},
      {"in another currency, refused", u"USD", u"4", plat::ui::mrCancel, {"W100010"}, 100},
      {"in another currency, accepted", u"USD", u"4", plat::ui::mrOk, {"W100010"}, 4},
  };
  NewMessages();
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.what);
    if (!p.messages.empty()) AnswerOnce(u"W100010", p.answer);
    picker->Rows(PickedRows({PickedRow({p.currency, p.price, u"2101", u"Q0001", u"0001"})}));
    const std::size_t from = AskedCount();
    PressOnLine(u"TB009", u"F3");
    EXPECT_EQ(Asked(from), (Names{"COPTB 01 [C001,A001] ''"}));
    EXPECT_EQ(NewMessages(), p.messages);
    EXPECT_EQ(Number(u"TB009"), p.after);
  }
  // What the history offers, the latest first.
  picker->Offered({1});
  PressOnLine(u"TB009", u"F3");
  ASSERT_FALSE(picker->Requests().back().offer.rows.empty());
}

// F4 on the price: a line not priced by quantity breaks switches the
// break window's maintenance off; a line priced by them is posted and the
// maintenance switched on.
TEST_F(QuotePickKeysTest, F4OnThePriceSwitchesTheQuantityBreakMaintenance) {
  StartWithSystems();
  TypeSavableHeader();
  EnterLines();
  TypeFirstLine();
  ASSERT_NE(form->Foot, nullptr);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TB013"), u"N", false);
  PressOnLine(u"TB009", u"F4");
  EXPECT_FALSE(form->Foot->btnRedact->Enabled());
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert) << "the line is still being typed";
  SetFieldByString(dm->cdsBody1->FieldByName(u"TB013"), u"Y", false);
  PressOnLine(u"TB009", u"F4");
  EXPECT_NE(dm->cdsBody1->State(), plat::data::dsInsert) << "the line was posted";
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 1);
  EXPECT_TRUE(form->Foot->btnRedact->Enabled());
}

}  // namespace
