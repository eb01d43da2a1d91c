// The sales order's tax and totals through TdmVori06 in a started window,
// against the SQLite application server and its "Tax" operation: the header
// tax by tax kind, item tax type and database version, the per-line split,
// the quantity and package totals, the tax kind and rate rules, the re-post
// after a rate change, the open quantity of other lines, and a saved order
// read back from the database file.
#include <memory>
#include <string>
#include <vector>

#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using formstest::Names;
using plat::WideString;
using plat::data::Field;
using plat::ui::ModalStep;
using salestest::Vori06Test;

// One order line as a copy writes it: item tax type, quantity and amount.
struct TaxLine {
  double quantity;
  double amount;
  const char16_t* itemTax;
};

class Vori06TaxTest : public Vori06Test {
 protected:
  Field* Head(const char16_t* name) { return dm->cdsMain->FieldByName(name); }
  Field* Line(const char16_t* name) { return dm->cdsBody1->FieldByName(name); }
  double HeadNumber(const char16_t* name) { return Head(name)->IsNull() ? 0 : Head(name)->AsFloat(); }

  // A new order of customer C001 in the local currency, its rules switched
  // on as the window's add command switches them, with the tax kind given.
  void NewOrder(const char16_t* kind, const std::string& version = "") {
    if (!version.empty()) SetDBVersion(version);
    Start(u"TC001 <> N''");
    Do(ModalStep::Click(u"btnAdd"));
    form->G_Valid2 = form->G_Valid = form->G_Valid18 = true;
    Head(u"TC004")->SetAsString(u"C001");
    Head(u"TC008")->SetAsString(u"NTD");
    Head(u"TC009")->SetAsFloat(1);
    Head(u"TC016")->SetAsString(kind);
  }
  // Lines written with the field rules quiet, as a copied order brings them;
  // each post brings the totals up to date.
  void AddLines(const std::vector<TaxLine>& lines) {
    TSwitchCleared quiet(form->G_Valid2);
    for (const TaxLine& l : lines) {
      dm->cdsBody1->Append();
      Line(u"TD004")->SetAsString(u"A001");
      Line(u"TD007")->SetAsString(u"W01");
      Line(u"TD010")->SetAsString(u"BOX");
      Line(u"TD008")->SetAsFloat(l.quantity);
      Line(u"TD011")->SetAsFloat(l.quantity == 0 ? 0 : l.amount / l.quantity);
      Line(u"TD026")->SetAsFloat(1);
      Line(u"TD012")->SetAsFloat(l.amount);
      Line(u"TD128")->SetAsString(l.itemTax);
      dm->cdsBody1->Post();
    }
  }
};

struct HeadTaxCase {
  const char* name;
  const char16_t* kind;
  const char16_t* pricesIncludeTax;  // the document type's MQ070C
  std::vector<TaxLine> lines;
  double amount, tax, taxable, taxFree;  // TC029, TC030, TC165, TC166
};

// From HXDB15.0.0030 the tax is split by the lines' item tax types; the
// local currency has no amount decimals and the company's rate is 5 %.
TEST_F(Vori06TaxTest, TheHeaderTaxFollowsTheTaxKindAndTheLinesItemTaxTypes) {
  const std::vector<HeadTaxCase> cases = {
      {"tax added", u"2", u"N", {{1, 1000, u"1"}, {2, 500, u"1"}}, 1500, 75, 1500, 0},
      {"tax included", u"1", u"N", {{1, 1050, u"1"}}, 1000, 50, 1000, 0},
      {"tax added, prices of the type include it", u"2", u"Y", {{1, 1050, u"1"}}, 1000, 50, 1000, 0},
      {"a tax-free item", u"2", u"N", {{1, 1000, u"1"}, {1, 300, u"2"}}, 1300, 50, 1000, 300},
      {"a tax-free item, tax included", u"1", u"N", {{1, 1050, u"1"}, {1, 300, u"2"}}, 1300, 50, 1000, 300},
      {"a line without quantity", u"2", u"N", {{1, 1000, u"1"}, {0, 700, u"1"}}, 1000, 50, 1000, 0},
      {"zero-rated counts every line", u"3", u"N", {{1, 1000, u"1"}, {0, 200, u"2"}}, 1200, 0, 1200, 0},
      {"zero-rated without any quantity", u"3", u"N", {{0, 500, u"1"}}, 0, 0, 0, 0},
      {"tax-exempt", u"4", u"N", {{1, 1000, u"1"}, {0, 200, u"1"}}, 1200, 0, 0, 1200},
      {"not taxed", u"9", u"N", {{2, 800, u"1"}}, 800, 0, 0, 800},
      {"not taxed without any quantity", u"9", u"N", {{0, 800, u"1"}}, 0, 0, 0, 0},
  };
  for (const HeadTaxCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewOrder(c.kind);
    Head(u"MQ070C")->SetAsString(c.pricesIncludeTax);
    AddLines(c.lines);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC029"), c.amount);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC030"), c.tax);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC029C"), c.amount + c.tax);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC165"), c.taxable);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC166"), c.taxFree);
    form->Free();
    form = nullptr;
    SetDBVersion("HXDB16.0.0040");
  }
}

struct OlderTaxCase {
  const char* name;
  const char* version;
  const char16_t* method;  // the customer's MA087C; empty: the company's SYS006
  const char* companyMethod;
  std::vector<TaxLine> lines;
  double amount, tax;
};

// Before HXDB15.0.0030 the item tax type does not count; the customer's
// method "2" rounds the tax of every line by itself, and a customer without
// a method takes the company's. Three lines of 10 at 5 % are 0.5 of tax
// each: 1 each per line, 2 for the order as a whole.
TEST_F(Vori06TaxTest, BeforeTheSplitVersionTheTaxIsPerDocumentOrPerLineByTheCustomersMethod) {
  const std::vector<OlderTaxCase> cases = {
      {"per document", "HXDB15.0.0020", u"", "1", {{1, 10, u"1"}, {1, 10, u"2"}, {1, 10, u"1"}}, 30, 2},
      {"per document, a line without quantity",
       "HXDB15.0.0020",
       u"1",
       "1",
       {{1, 1000, u"1"}, {0, 100, u"1"}},
       1100,
       55},
      {"per line", "HXDB15.0.0020", u"2", "1", {{1, 10, u"1"}, {1, 10, u"1"}, {1, 10, u"1"}}, 30, 3},
      {"per line, a line without quantity left out", "HXDB15.0.0020", u"2", "1", {{1, 10, u"1"}, {0, 10, u"1"}}, 10, 1},
      {"per line by the company's method", "HXDB15.0.0020", u"", "2", {{1, 10, u"1"}, {1, 10, u"1"}}, 20, 2},
      {"the customer's method over the company's", "HXDB15.0.0020", u"1", "2", {{1, 10, u"1"}, {1, 10, u"1"}}, 20, 1},
      {"the method does not count from the split version on",
       "HXDB15.0.0030",
       u"2",
       "2",
       {{1, 10, u"1"}, {1, 10, u"1"}, {1, 10, u"1"}},
       30,
       2},
  };
  for (const OlderTaxCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetParameter("SYS006", c.companyMethod);
    NewOrder(u"2", c.version);
    Head(u"MA087C")->SetAsString(c.method);
    AddLines(c.lines);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC029"), c.amount);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC030"), c.tax);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC029C"), c.amount + c.tax);
    form->Free();
    form = nullptr;
  }
}

// The tax type a line is priced and taxed with: a tax-exempt item counts
// only from the split version on; otherwise prices that include the tax
// give "1" and every other tax kind is its own type.
TEST_F(Vori06TaxTest, ALinesTaxTypeFollowsTheTaxKindThePricesAndFromTheSplitVersionTheItem) {
  struct Case {
    const char* version;
    const char16_t* kind;
    const char16_t* pricesIncludeTax;
    const char16_t* itemTax;
    const char* type;
  };
  const Case cases[] = {
      {"HXDB15.0.0030", u"2", u"N", u"2", "4"}, {"HXDB15.0.0020", u"2", u"N", u"2", "2"},
      {"HXDB15.0.0030", u"1", u"N", u"2", "4"}, {"HXDB15.0.0030", u"2", u"N", u"1", "2"},
      {"HXDB15.0.0030", u"1", u"N", u"1", "1"}, {"HXDB15.0.0030", u"2", u"Y", u"1", "1"},
      {"HXDB15.0.0020", u"2", u"Y", u"1", "1"}, {"HXDB15.0.0030", u"3", u"Y", u"1", "3"},
      {"HXDB15.0.0030", u"4", u"N", u"1", "4"}, {"HXDB15.0.0030", u"9", u"N", u"", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + plat::U8(c.kind) + plat::U8(c.pricesIncludeTax) + plat::U8(c.itemTax));
    NewOrder(c.kind, c.version);
    Head(u"MQ070C")->SetAsString(c.pricesIncludeTax);
    dm->cdsBody1->Append();
    Line(u"TD128")->SetAsString(c.itemTax);
    EXPECT_EQ(plat::U8(dm->GetTaxType()), c.type);
    dm->cdsBody1->Cancel();
    form->Free();
    form = nullptr;
  }
}

TEST_F(Vori06TaxTest, TotalQuantityCountsOnlyWholeUnitsInBigAndSmallUnits) {
  struct Case {
    const char16_t* notation;
    double total;
  };
  for (const Case& c : {Case{u"1", 2.5 + 1.75 + 0.5 + 3.5}, Case{u"2", 2 + 1 + 0 + 3}}) {
    SCOPED_TRACE(plat::U8(c.notation));
    db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = '" + WideString(c.notation) + u"' WHERE NAME = 'SYS024'");
    NewOrder(u"2");
    // The switch is the window's: given back before the window goes.
    auto quiet = std::make_unique<TSwitchCleared>(form->G_Valid2);
    dm->cdsBody1->Append();
    Line(u"TD004")->SetAsString(u"A001");
    Line(u"TD007")->SetAsString(u"W01");
    Line(u"TD010")->SetAsString(u"BOX");
    Line(u"TD128")->SetAsString(u"1");
    Line(u"TD008")->SetAsFloat(2.5);
    Line(u"TD024")->SetAsFloat(1.75);
    Line(u"TD050")->SetAsFloat(0.5);
    Line(u"TD032")->SetAsFloat(1);
    Line(u"TD034")->SetAsFloat(0.5);
    Line(u"TD052")->SetAsFloat(0.25);
    Line(u"TD030")->SetAsFloat(12.5);
    Line(u"TD031")->SetAsFloat(0.75);
    dm->cdsBody1->Post();
    dm->cdsBody1->Append();
    Line(u"TD004")->SetAsString(u"A001");
    Line(u"TD007")->SetAsString(u"W01");
    Line(u"TD010")->SetAsString(u"BOX");
    Line(u"TD128")->SetAsString(u"1");
    Line(u"TD008")->SetAsFloat(3.5);
    Line(u"TD030")->SetAsFloat(2);
    Line(u"TD031")->SetAsFloat(0.25);
    dm->cdsBody1->Post();
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC031"), c.total);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC046"), 1.75);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC043"), 14.5);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC044"), 1);
    quiet.reset();
    form->Free();
    form = nullptr;
  }
}

TEST_F(Vori06TaxTest, TheTaxKindSetsTheRateAndRecomputesTheInstalments) {
  struct Case {
    const char16_t* kind;
    double rate;
  };
  // An order of 1000 (1050 with its tax) paid in instalments of 30 % and
  // 70 %: of the amount with its tax for tax included, else of the amount.
  const std::vector<Case> cases = {{u"1", 0.05}, {u"2", 0.05}, {u"3", 0}, {u"4", 0}, {u"9", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.kind));
    NewOrder(u"2");
    AddLines({{1, 1000, u"1"}});
    Head(u"TC016")->SetAsString(c.kind);
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC041"), c.rate);
    ASSERT_TRUE(dm->cdsHand->Active());
    {
      for (const double ratio : {0.3, 0.7}) {
        dm->cdsHand->Append();
        dm->cdsHand->FieldByName(u"UC003")->SetAsString(ratio < 0.5 ? u"0001" : u"0002");
        dm->cdsHand->FieldByName(u"UC004")->SetAsFloat(ratio);
        // An amount left behind its ratio, as the ratio's rule would not
        // leave it: the tax kind's rule puts it right.
        dm->Do_CheckUC004_5 = true;
        dm->cdsHand->FieldByName(u"UC005")->SetAsFloat(0);
        dm->Do_CheckUC004_5 = false;
        dm->cdsHand->Post();
      }
      Head(u"TC016")->SetAsString(c.kind);
      const double base = HeadNumber(u"TC029") + (WideString(c.kind) == u"1" ? HeadNumber(u"TC030") : 0);
      dm->cdsHand->First();
      EXPECT_DOUBLE_EQ(dm->cdsHand->FieldByName(u"UC005")->AsFloat(), 0.3 * base);
      dm->cdsHand->Next();
      EXPECT_DOUBLE_EQ(dm->cdsHand->FieldByName(u"UC005")->AsFloat(), 0.7 * base);
    }
    form->Free();
    form = nullptr;
  }
}

TEST_F(Vori06TaxTest, TheTaxRateRefusesANegativeRateAndRecomputesTheTaxOtherwise) {
  NewOrder(u"2");
  AddLines({{1, 1000, u"1"}});
  ASSERT_DOUBLE_EQ(HeadNumber(u"TC030"), 50);

  Head(u"TC041")->SetText(u"10");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC041"), 0.1);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC030"), 100);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC029C"), 1100);

  EXPECT_THROW(Head(u"TC041")->SetText(u"-5"), plat::AbortError);
  ASSERT_FALSE(driver.Dialogs().empty());
  EXPECT_EQ(driver.Dialogs().back().request.code, u"E102746");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC041"), 0.1);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC030"), 100);
}

// A rate change re-posts every line, the filter of the grid and the current
// line kept, and the header ends as the totals of the lines give it.
TEST_F(Vori06TaxTest, UpdatingTheLinesRepostsEveryLineAndKeepsTheCurrentOne) {
  NewOrder(u"2");
  AddLines({{1, 1000, u"1"}, {2, 500, u"1"}, {1, 300, u"2"}});
  dm->cdsBody1->First();
  dm->cdsBody1->Next();
  const WideString current = Line(u"TD003")->AsWideString();
  Head(u"TC030")->SetAsFloat(0);  // stale, as before a rate change
  EXPECT_TRUE(dm->UpdateBodyMoneyField());
  EXPECT_EQ(Line(u"TD003")->AsWideString(), current);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC029"), 1800);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC030"), 75);
  EXPECT_EQ(dm->Body1Clone()->RecordCount(), 3);
  EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
}

TEST_F(Vori06TaxTest, UpdatingAnOrderWithoutLinesChangesNothing) {
  NewOrder(u"2");
  Head(u"TC030")->SetAsFloat(7);
  EXPECT_TRUE(dm->UpdateBodyMoneyField());
  EXPECT_DOUBLE_EQ(HeadNumber(u"TC030"), 7);
}

// The open quantity of the same item and warehouse on the other lines: the
// current line never counts, and a line delivered beyond its quantity
// counts 0, not less.
TEST_F(Vori06TaxTest, SumItemsAddsTheOpenQuantityOfTheOtherLinesOfTheSameKey) {
  NewOrder(u"2");
  struct Row {
    const char16_t *item, *warehouse;
    double ordered, delivered;
  };
  const std::vector<Row> rows = {{u"A001", u"W01", 10, 3},
                                 {u"A001", u"W01", 5, 6},
                                 {u"A001", u"W02", 7, 0},
                                 {u"A002", u"W01", 4, 0},
                                 {u"A001", u"W01", 2, 0}};
  {
    TSwitchCleared quiet(form->G_Valid2);
    for (const Row& r : rows) {
      dm->cdsBody1->Append();
      Line(u"TD004")->SetAsString(r.item);
      Line(u"TD007")->SetAsString(r.warehouse);
      Line(u"TD010")->SetAsString(u"PCS");
      Line(u"TD128")->SetAsString(u"1");
      Line(u"TD008")->SetAsFloat(r.ordered);
      Line(u"TD009")->SetAsFloat(r.delivered);
      dm->cdsBody1->Post();
    }
  }
  struct Case {
    int line;  // the current line, from 1
    const char16_t* keys;
    double open;
  };
  const std::vector<Case> cases = {{1, u"TD004+TD007", 0 + 2},
                                   {5, u"TD004+TD007", 7 + 0},
                                   {3, u"TD004+TD007", 0},
                                   {4, u"TD004", 0},
                                   {1, u"TD004", 0 + 7 + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dm->cdsBody1->SetRecNo(c.line);
    EXPECT_DOUBLE_EQ(dm->SumItems(dm->Body1Clone(), Line(u"TD008"), c.keys, Line(u"TD009")), c.open);
  }
  // Without a key list the field itself is the key: the same quantity.
  dm->cdsBody1->SetRecNo(1);
  EXPECT_DOUBLE_EQ(dm->SumItems(dm->Body1Clone(), Line(u"TD008"), u"", Line(u"TD009")), 0);
}

// In big and small units (A002: a BOX of 12 PCS, 2.005 is 2 BOX 5 PCS) the
// server adds the open quantities and carries the small units; a row
// delivered beyond its quantity still counts 0.
TEST_F(Vori06TaxTest, SumItemsAddsInTheItemsUnitsWhenQuantitiesCountSmallUnits) {
  struct Case {
    const char* notation;
    double open;
  };
  for (const Case& c : {Case{"2", 3.004}, Case{"1", 2.016}}) {
    SCOPED_TRACE(c.notation);
    SetParameter("SYS024", c.notation);
    NewOrder(u"2");
    {
      TSwitchCleared quiet(form->G_Valid2);
      const double rows[][2] = {{1.010, 0.005}, {0.011, 0}, {2.005, 0}, {0.002, 0.010}};
      for (const auto& r : rows) {
        dm->cdsBody1->Append();
        Line(u"TD004")->SetAsString(u"A002");
        Line(u"TD007")->SetAsString(u"W01");
        Line(u"TD010")->SetAsString(u"BOX");
        Line(u"TD128")->SetAsString(u"1");
        Line(u"TD008")->SetAsFloat(r[0]);
        Line(u"TD009")->SetAsFloat(r[1]);
        dm->cdsBody1->Post();
      }
    }
    dm->cdsBody1->SetRecNo(1);
    EXPECT_NEAR(dm->SumItems(dm->Body1Clone(), Line(u"TD008"), u"TD004+TD007", Line(u"TD009")), c.open, 1e-9);
    form->Free();
    form = nullptr;
  }
}

// The order saved through the window keeps its totals and its tax in the
// database file.
TEST_F(Vori06TaxTest, ASavedOrderKeepsItsTotalsAndTax) {
  NewOrder(u"2");
  Head(u"TC001")->SetAsString(u"2201");
  Head(u"TC002")->SetAsString(u"20240300001");
  Head(u"TC039")->SetAsString(u"20240315");
  Head(u"TC003")->SetAsString(u"20240315");
  AddLines({{2, 1000, u"1"}, {1, 300, u"2"}});
  // A tax-free item is invoiced on three parts: the save checks the order
  // as a whole.
  Head(u"TC121")->SetAsString(u"3");
  Do(ModalStep::Click(u"btnOK"));
  ASSERT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TC016, TC029, TC030, TC031, TC041, TC165, TC166 FROM COPTC"),
            (Names{"2|1300.0|50.0|3.0|0.05|1000.0|300.0"}));
  EXPECT_EQ(StoredRows("SELECT TD003, TD008, TD012, TD128 FROM COPTD ORDER BY TD003"),
            (Names{"0001|2.0|1000.0|1", "0002|1.0|300.0|2"}));
}

}  // namespace
