// A new order filled from a whole quotation as a person does it: the copy
// button, the dialog's type and number, OK. What the header and each line
// take and from where, what the copy works out again (the rate, the
// delivery dates, the warehouse, the picking quantities, the shelf life, a
// price by quantity breaks), which lines the document type leaves out or
// names, the database versions' layouts, the dialog's refusals and a line
// the rules refuse halfway; the copied order saved and read back.
#include <algorithm>
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06DF.h"
#include "platform/ui/StdCtrls.h"
#include "tests/modules/sales/Vori06CopySupport.h"

namespace {

using copytest::CopyTest;
using formstest::Names;
using salestest::ModalStep;

// Quotation 2101-Q0003 of C001 into an order of 2202, whose document type
// warns of items not on sale and of stock shortages, and whose prices
// include tax.
TEST_F(CopyTest, AWholeQuotationFillsTheHeaderAndOneLinkedLinePerQuotationLine) {
  StartOrder(u"2202");
  ASSERT_EQ(CopyQuotation(), "click btnCopy");
  const std::pair<const char16_t*, std::string> head[] = {
      {u"TC004", "C001"},
      {u"TC004C1", "台北客戶"},
      {u"TC005", "D01"},
      {u"TC005C1", "業務部"},
      {u"TC006", "S001"},
      {u"TC006C1", "王業務"},
      {u"TC008", "NTD"},
      {u"TC009", "1"},
      {u"TC010", "台北市信義路1號"},
      {u"TC011", "3樓"},
      {u"TC012", ""},
      {u"TC013", "FOB"},
      {u"TC042", "P01"},
      {u"TC014", "月結30天"},
      {u"TC016", "2"},
      {u"TC018", "陳先生"},
      {u"TC019", "1"},
      {u"TC025", "T01"},
      {u"TC023", "B01"},
      {u"TC023C1", "報關行"},
      {u"TC024", "I01"},
      {u"TC024C1", "公證公司"},
      {u"TC026", "0"},
      {u"TC027", "N"},
      {u"TC032", "C001"},
      {u"TC036", "BK01"},
      {u"TC053", "台北示範客戶股份有限公司"},
      {u"TC054", "採購部"},
      {u"TC055", "林小姐"},
      {u"TC094", "02-2345-6789"},
      {u"TC099", "1"},
      {u"TC041", "0.05"},
      {u"TC116", "1"},
      {u"TC079", "110"},
      {u"TC063", "台北市信義路1號"},
      {u"TC065", "c001@example.com"},
      {u"TC124", "04595257"},
      {u"TC121", "2"},
      {u"TC132", "02-2345-6790"},
      {u"TC077", "N"},
      {u"TC150", ""},
      {u"TC152", ""},
  };
  for (const auto& [name, value] : head) EXPECT_EQ(HeadText(name), value) << plat::U8(name);
  // Line by line: the item, warehouse, quantity, unit, price, amount, the
  // delivery three lead days on, gift, discount, the link back, picking
  // units and quantities, shelf life, the item tax type and the customer's
  // item. The break-priced line asks the customer's break price (100 for
  // 10 BOX, with the tax its prices include) at its 95 %; A004 takes the
  // 90 days C001 accepts; A002 is picked in BOX and PCS.
  EXPECT_EQ(Lines({u"TD003", u"TD004", u"TD007", u"TD008", u"TD010",   u"TD011",  u"TD012", u"TD013",
                   u"TD024", u"TD026", u"TD017", u"TD018", u"TD019",   u"TD092",  u"TD094", u"TD091",
                   u"TD095", u"TD096", u"TD128", u"TD014", u"TD014C1", u"TD011C1"}),
            (Names{"0001|A001|W01|10|BOX|105|998|20250323|0|0.95|2101|Q0003|0001|||0|0|1|1|CA-001|客戶標準品|Y",
                   "0002|A004|W02|5|PCS|60|300|20250323|1|1|2101|Q0003|0002|||0|90|1|1|||N",
                   "0003|A006|W01|2|PCS|10|20|20250323|0|1|2101|Q0003|0003|||0|0|1|1|||N",
                   "0004|A002|W01|3|BOX|120|360|20250323|0|1|2101|Q0003|0004|BOX|PCS|3|0|1|1|||N"}));
  // The header, then the lines of the newer layout for the order's date.
  EXPECT_EQ(Queries(u"COPTA"), Names{"COPTA 07 2101,Q0003"});
  EXPECT_EQ(Queries(u"COPTB"), Names{"COPTB 08 2101,Q0003,20250320,20250320"});
  // The line of the item not on sale is named, then the items going short.
  const Names shown = Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "W100131: 下列序號的品號不在有效日期內：0003");
  EXPECT_EQ(shown.back(), "WA00015: 品號 A004,A006 的可用量不足，是否繼續？");
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_TRUE(TaxKindLocked());

  // Saved, the lines keep their link to the quotation.
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_EQ(
      StoredRows("SELECT TD003, TD004, TD017, TD018, TD019, TD013 FROM COPTD WHERE TD002 = 'CP0001' ORDER BY TD003"),
      (Names{"0001|A001|2101|Q0003|0001|20250323", "0002|A004|2101|Q0003|0002|20250323",
             "0003|A006|2101|Q0003|0003|20250323", "0004|A002|2101|Q0003|0004|20250323"}));
  EXPECT_EQ(StoredRows("SELECT TC004, TC005, TC013, TC042 FROM COPTC WHERE TC002 = 'CP0001'"),
            Names{"C001|D01|FOB|P01"});
}

// A quantity-break line is priced with its own tax type: a tax-exempt item
// is priced without the tax the document type's prices include. A line
// without a discount factor is sold at its full price.
TEST_F(CopyTest, AQuantityBreakLineIsPricedByItsTaxTypeAndWithoutAFactorAtItsFullPrice) {
  struct Case {
    const char16_t* taxType;
    plat::Variant factor;
    std::string line;  // price|amount|discount
  };
  const Case cases[] = {
      {u"1", plat::Variant(0.95), "105|998|0.95"},
      {u"2", plat::Variant(0.95), "100|950|0.95"},
      {u"1", plat::Variant(u""), "105|1050|1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.taxType) + " " + plat::U8(plat::VarToStr(c.factor)));
    db->Execute(u"UPDATE COPTB SET TB068 = ?, TB025 = ? WHERE TB002 = 'Q0003' AND TB003 = '0001'",
                {plat::Variant(c.taxType), c.factor});
    StartOrder(u"2202");
    ASSERT_EQ(CopyQuotation(), "click btnCopy");
    EXPECT_EQ(Lines({u"TD011", u"TD012", u"TD026"}).at(0), c.line);
    // The price was asked with the line's tax kind.
    const Names asked = OperationCalls(u"CopUnitPrice");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "C001|A001|BOX|NTD|" + std::string(c.taxType[0] == u'2' ? "4" : "1") + "|20250320|10|0.05||1|3|");
  }
}

// The header's choices: a quotation without a department takes the
// customer's with its name; the shipping company by the shipping method
// ("1" T01, "2" and "3" T02, any other none); a commission rate that is no
// number is 0; with e-invoices in use the e-mail is written only for a
// customer notified by mail, else it is the quotation's.
TEST_F(CopyTest, TheHeaderTakesTheCustomersDepartmentShippingCompanyAndMailByTheirRules) {
  struct Case {
    const char16_t *department, *shipping;
    plat::Variant commission;
    const char16_t* systems;
    std::string head;  // TC005|TC005C1|TC025|TC026|TC065
  };
  const Case cases[] = {
      {u"", u"3", plat::Variant(0.1), u"", "D01|業務部|T02|0.1|c001@example.com"},
      {u"D02", u"9", plat::Variant(u"x"), u"EIN", "D02|外銷部||0|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.department) + plat::U8(c.shipping));
    db->Execute(u"UPDATE COPTA SET TA043 = ?, TA046 = ?, TA050 = ? WHERE TA002 = 'Q0003'",
                {plat::Variant(c.department), plat::Variant(c.shipping), c.commission});
    StartOrder(u"2202", u"2025/03/20", c.systems);
    ASSERT_EQ(CopyQuotation(), "click btnCopy");
    EXPECT_EQ(HeadText(u"TC005") + "|" + HeadText(u"TC005C1") + "|" + HeadText(u"TC025") + "|" + HeadText(u"TC026") +
                  "|" + HeadText(u"TC065"),
              c.head);
  }
}

// Which lines come and which are named is the document type's: 2201 takes
// only the items on sale on the order's date, and names none; 2202 takes
// them all and names the line of the item that stopped.
TEST_F(CopyTest, TheDocumentTypeLeavesOutOrNamesTheLinesOfItemsNotOnSale) {
  struct Case {
    const char16_t* type;
    std::string query;
    Names lines;
    bool named;
  };
  const Case cases[] = {
      {u"2201", "COPTB 09 2101,Q0003,20250320,20250320,20250320,20250320", {"A001", "A004", "A002"}, false},
      {u"2202", "COPTB 08 2101,Q0003,20250320,20250320", {"A001", "A004", "A006", "A002"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.type));
    StartOrder(c.type);
    const std::size_t from = driver.Dialogs().size();
    ASSERT_EQ(CopyQuotation(), "click btnCopy");
    EXPECT_EQ(Queries(u"COPTB"), Names{c.query});
    EXPECT_EQ(Lines({u"TD004"}), c.lines);
    bool named = false;
    for (const std::string& m : Shown(from)) named = named || m.rfind("W100131", 0) == 0;
    EXPECT_EQ(named, c.named);
  }
}

// The layouts of the database versions: below HXDB15.0.0030 the older line
// query, the customer item's name one place earlier and no item tax type;
// from HXDB16.0.0040 with project pricing in use the price request names
// the line's project too.
TEST_F(CopyTest, TheDatabaseVersionChoosesTheLineLayoutAndThePriceRequest) {
  struct Case {
    const char* version;
    const char16_t* systems;
    std::string query, line;  // line: tax type|customer item name|its description
    std::size_t priceValues;
  };
  const Case cases[] = {
      {"HXDB15.0.0020", u"", "COPTB 02 2101,Q0003,20250320,20250320", "|客戶標準品|客戶規格", 12},
      {"HXDB15.0.0030", u"", "COPTB 08 2101,Q0003,20250320,20250320", "1|客戶標準品|客戶規格", 12},
      {"HXDB16.0.0040", u"PCC", "COPTB 08 2101,Q0003,20250320,20250320", "1|客戶標準品|客戶規格", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SetDBVersion(c.version);
    StartOrder(u"2202", u"2025/03/20", c.systems);
    ASSERT_EQ(CopyQuotation(), "click btnCopy");
    EXPECT_EQ(Queries(u"COPTB"), Names{c.query});
    EXPECT_EQ(Lines({u"TD128", u"TD014C1", u"TD014C2"}).at(0), c.line);
    const Names asked = OperationCalls(u"CopUnitPrice");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(static_cast<std::size_t>(std::count(asked[0].begin(), asked[0].end(), '|')) + 1, c.priceValues);
  }
}

// What the command and its dialog refuse, and what a cancelled dialog
// leaves: nothing copied and the tax kind free.
TEST_F(CopyTest, TheCommandAndItsDialogRefuseAnOrderOrSourceThatCannotBeFilled) {
  Start(u"TC001 <> N''");
  picker.emplace(*shellTask);
  AddOrder();
  // No document type yet: the dialog does not come.
  std::size_t from = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnCopy"));
  EXPECT_EQ(Messages().at(from), "E000003");
  EXPECT_TRUE(Lines({u"TD004"}).empty());
  Type(u"edTC001", u"2202");
  Type(u"edTC002", u"CP0001");
  Type(u"edTC039", u"2025/03/20");

  // Leaving the number of an unconfirmed quotation is refused, a missing
  // number keeps the dialog open, a new type empties the number; Cancel.
  from = driver.Dialogs().size();
  std::string typed, afterType;
  EXPECT_EQ(Copy({ModalStep::Type(u"ed001", u"2101"), ModalStep::Type(u"ed002", u"Q0002"),
                  ModalStep::Call([&](plat::ui::Form& f) {
                    typed = plat::U8(plat::ui::PerformModalStep(f, ModalStep::Click(u"btnOK")));
                  }),
                  ModalStep::Type(u"ed002", u""), ModalStep::Click(u"btnOK"), ModalStep::Type(u"ed002", u"Q0003"),
                  ModalStep::Type(u"ed001", u"2102"), ModalStep::Call([&](plat::ui::Form& f) {
                    afterType = plat::U8(static_cast<TfrmVori06DF&>(f).ed002->Text());
                  }),
                  ModalStep::Click(u"btnCancel")}),
            "click btnCopy");
  EXPECT_EQ(typed, "refused: click btnOK");
  EXPECT_EQ(afterType, "");
  EXPECT_EQ(Shown(from), (Names{"E100061: 來源單據不存在或不符合條件！", "E000003: 報價單號 不可空白！"}));
  EXPECT_TRUE(Lines({u"TD004"}).empty());
  EXPECT_FALSE(TaxKindLocked());

  // F2 on the type picks among the quotations of the order's customer
  // ("10" for a domestic order where the export features are on, "04"
  // without them); F2 on the number opens nothing.
  Type(u"edTC004", u"C001");
  picker->Rows(Variant(plat::VarArray::Of({Variant(plat::VarArrayOf({Variant(u"2101"), Variant(u"Q0003")}))})));
  std::string picked;
  const std::size_t asked = picker->Requests().size();
  EXPECT_EQ(Copy({ModalStep::Type(u"ed001", u"21"), ModalStep::Key(plat::ui::VK_F2), ModalStep::Focus(u"ed002"),
                  ModalStep::Key(plat::ui::VK_F2), ModalStep::Call([&](plat::ui::Form& f) {
                    auto& d = static_cast<TfrmVori06DF&>(f);
                    picked = plat::U8(d.ed001->Text()) + "-" + plat::U8(d.ed002->Text());
                  }),
                  ModalStep::Click(u"btnOK")}),
            "click btnCopy");
  EXPECT_EQ(picked, "2101-Q0003");
  ASSERT_EQ(picker->Requests().size(), asked + 1);
  const host::PickRequest& request = picker->Requests().back();
  EXPECT_EQ(plat::U8(request.mainKind) + " " + plat::U8(request.subKind) + " " + plat::U8(request.searchText) + " " +
                plat::U8(plat::VarToStr(plat::VarArrayItem(request.values, 0))),
            "COPTA 10 C001 21");
  EXPECT_EQ(Lines({u"TD004"}).size(), 4u);

  // An order with lines is filled from nothing more.
  from = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnCopy"));
  EXPECT_EQ(Messages().at(from), "E100160");
  EXPECT_EQ(Lines({u"TD004"}).size(), 4u);
}

TEST_F(CopyTest, WithoutTheExportFeaturesTheTypePickListsThePlainQuotations) {
  StartOrder(u"2202");
  form->FCHECK_EPS = false;
  picker->Rows(Variant());
  Copy({ModalStep::Key(plat::ui::VK_F2), ModalStep::Click(u"btnCancel")});
  ASSERT_FALSE(picker->Requests().empty());
  EXPECT_EQ(plat::U8(picker->Requests().back().subKind), "04");
}

// A line the order's rules refuse when it is posted stops the copy there:
// the lines before it stay, the refused one stays open for editing, and
// the switch and the line grid's controls are on again.
TEST_F(CopyTest, ALineTheRulesRefuseStopsTheCopyThereWithTheSwitchSetAgain) {
  StartOrder(u"2202");
  // The third line's price under the standard price is not accepted (the
  // refusal ends the click as the message loop ends it).
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"W100115", plat::ui::mrOk, true});
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"W100115", plat::ui::mrCancel, true});
  const std::size_t from = driver.Dialogs().size();
  CopyQuotation();
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_FALSE(dm->cdsBody1->ControlsDisabled());
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(dm->Body1Clone()->RecordCount(), 2);
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TD004")->AsString()), "A006");
  // The warnings of the lines met so far, the refused one's included, are
  // shown once the copy has stopped.
  Names codes;
  for (const std::string& m : Shown(from)) codes.push_back(m.substr(0, m.find(':')));
  EXPECT_EQ(codes, (Names{"W100115", "W100115", "W100131", "WA00015"}));
}

}  // namespace
