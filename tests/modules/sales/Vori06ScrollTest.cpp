// An order's lines as a whole through TdmVori06 in a started window,
// against the SQLite application server and the sales seed: what a person
// may edit on the line that becomes current (the tax kind, warehouse,
// promotion, shelf life and a CRM contract's quantity), the release of a
// deleted line's promotion group, and the link of a line to the customer's
// CRM contract; then a person deleting a promoted line with the key and
// taking a contract's gift, each saved and read back from the database file.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace scrolltest {

using formstest::Names;
using salestest::kPromotedLines;
using salestest::ModalStep;

class ScrollLines : public salestest::PromotedLinesTest {
 protected:
  // A posted line whose source type, number and line are written as the
  // window's copy from a quotation writes them (the link's own rules quiet).
  void AddLinkedLine() {
    AddLine(u"A001", u"1");
    Link(u"Q1");
    dm->cdsBody1->Post();
  }
  // The current line's source line (TD019) given or taken off, its type
  // and number given.
  void Link(const char16_t* line) {
    dm->cdsBody1->Edit();
    TSwitchCleared master(form->G_Valid2);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD017"), u"QT01", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD018"), u"Q001", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD019"), line, false);
  }
  // The tax kind may be changed: the field and its combo box.
  bool TaxKindOpen() const {
    const bool field = !dm->cdsMain->FieldByName(u"TC016")->ReadOnly();
    EXPECT_EQ(form->cboTC016->Enabled(), field);
    return field;
  }
  // A scroll as a person's move to the line of the number makes it.
  void Scroll(const char16_t* number) {
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Post();
    ASSERT_TRUE(dm->cdsBody1->Locate(u"TD003", Variant(number)));
  }
  double HeadNumber(const char16_t* name) const { return dm->cdsMain->FieldByName(name)->AsFloat(); }
  // The contract's items sold without their item promotions, whose least
  // quantities would refuse a gift line's ordered quantity of 0.
  void SellWithoutPromotions() { db->Execute(u"DELETE FROM COPVJ WHERE VJ003 IN ('A002', 'A009')"); }
};

// A line taken from another document fixes the tax kind while any such
// line is among the stored lines, however they came and went.
TEST_F(ScrollLines, ALineTakenFromAnotherDocumentFixesTheTaxKindWhileItIsThere) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char16_t* scrollTo;
    bool open;
  };
  const Step steps[] = {
      {"a plain line", [&] { AddLine(u"A001", u"1"); }, u"0001", true},
      {"a linked line appended", [&] { AddLinkedLine(); }, u"0001", false},
      {"a plain line appended after it", [&] { AddLine(u"A001", u"1"); }, u"0003", false},
      {"the linked line deleted",
       [&] {
         Scroll(u"0002");
         dm->cdsBody1->Delete();
       },
       u"0001", true},
      {"an earlier line linked by an edit",
       [&] {
         Scroll(u"0001");
         Link(u"Q1");
       },
       u"0003", false},
      {"and its link taken off again",
       [&] {
         Scroll(u"0001");
         Link(u"");
       },
       u"0003", true},
  };
  StartNewOrder();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Scroll(step.scrollTo);
    EXPECT_EQ(TaxKindOpen(), step.open);
  }
}

// What the header's flow and channel fix on a line, and the stock inquiry
// that waits for an item; all of it only while the field rules run.
TEST_F(ScrollLines, TheFlowsWarehouseAndTheChannelsPromotionsAreFixedOnEveryLine) {
  struct Case {
    const char* what;
    bool rules;  // G_Valid2
    const char16_t *fixedWarehouse, *channelOrder, *item;
    bool warehouse, promotion, inquiry;
  };
  const Case cases[] = {
      {"nothing fixed", true, u"", u"", u"A001", true, true, true},
      {"a flow that fixes the warehouse", true, u"W03", u"", u"A001", false, true, true},
      {"a channel's order", true, u"", u"CH-0001", u"A001", true, false, true},
      {"a line without an item", true, u"", u"", u"", true, true, false},
      // The states stay as the line before left them.
      {"the field rules off", false, u"W03", u"CH-0001", u"A001", true, true, false},
  };
  StartNewOrder();
  NewLine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TSwitchCleared master(form->G_Valid2);
      SetFieldByString(dm->cdsMain->FieldByName(u"TC007C2"), c.fixedWarehouse, false);
      SetFieldByString(dm->cdsMain->FieldByName(u"TC093"), c.channelOrder, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD004"), c.item, false);
    }
    form->G_Valid2 = c.rules;
    dm->cdsBody1AfterScroll(dm->cdsBody1);
    form->G_Valid2 = true;
    EXPECT_EQ(Editable(u"TD007"), c.warehouse);
    EXPECT_EQ(Editable(u"TD088"), c.promotion);
    EXPECT_EQ(form->btnCall_YEFQ01->Enabled(), c.inquiry);
  }
}

// The shelf life of a batch-kept item is editable where the customer's
// rule (or, where the customer follows its head office, the head office's)
// accepts it, else where the item's does; the answers are kept while the
// same document is worked on.
TEST_F(ScrollLines, TheShelfLifeIsEditableWhereTheCustomersOrElseTheItemsRuleAcceptsIt) {
  struct Case {
    const char* what;
    const char16_t *customer, *followsHeadOffice, *headOffice, *item;
    bool editable;
  };
  const Case cases[] = {
      {"C001 accepts A004", u"C001", u"N", u"", u"A004", true},
      {"C003 does not", u"C003", u"N", u"C001", u"A004", false},
      {"C003 follows its head office C001", u"C003", u"Y", u"C001", u"A004", true},
      {"no rule of the customer: the item's", u"C002", u"N", u"", u"A004", true},
      {"an item not kept by batch", u"C001", u"N", u"", u"A001", false},
  };
  StartNewOrder();
  NewLine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TSwitchCleared master(form->G_Valid2);
      SetFieldByString(dm->cdsMain->FieldByName(u"TC004"), c.customer, false);
      SetFieldByString(dm->cdsMain->FieldByName(u"TC004C14"), c.followsHeadOffice, false);
      SetFieldByString(dm->cdsMain->FieldByName(u"TC004C6"), c.headOffice, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD004"), c.item, false);
    }
    dm->cdsBody1AfterScroll(dm->cdsBody1);
    EXPECT_EQ(Editable(u"TD095"), c.editable);
    EXPECT_EQ(Editable(u"TD096"), c.editable);
  }
  // C001 stops accepting A004: the order being entered keeps what it was
  // told, a window opened afterwards is told again.
  db->Execute(u"UPDATE COPVU SET VU003 = 'N' WHERE VU001 = 'C001' AND VU002 = 'A004'");
  {
    TSwitchCleared master(form->G_Valid2);
    SetFieldByString(dm->cdsMain->FieldByName(u"TC004"), u"C001", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD004"), u"A004", false);
  }
  dm->cdsBody1AfterScroll(dm->cdsBody1);
  EXPECT_TRUE(Editable(u"TD095"));
  form->Free();
  form = nullptr;
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A004"), "");
  dm->cdsBody1AfterScroll(dm->cdsBody1);
  EXPECT_FALSE(Editable(u"TD095"));
}

// While the CRM contracts reach the lines, a line that takes the rest of a
// contract line marked "N" as a gift keeps its ordered quantity fixed.
TEST_F(ScrollLines, AContractLinesGiftFixesTheOrderedQuantityWhileTheContractsReachTheLines) {
  struct Case {
    const char* what;
    bool contracts;  // aShow
    const char16_t *item, *contractLine, *source;
    bool quantity;
  };
  const Case cases[] = {
      {"the rest of a line marked N", true, u"A009", u"0001", u"9", false},
      {"a line not marked", true, u"A002", u"0002", u"9", true},
      {"the contracts out of reach", false, u"A009", u"0001", u"9", true},
      {"a line of another source", true, u"A009", u"0001", u"1", true},
  };
  StartNewOrder();
  NewLine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TSwitchCleared master(form->G_Valid2), cascade(form->G_Valid);
      const std::pair<const char16_t*, const char16_t*> values[] = {{u"TD004", c.item},         {u"TD074", u"K001"},
                                                                    {u"TD135", u"CT01"},        {u"TD136", u"20250001"},
                                                                    {u"TD134", c.contractLine}, {u"TD045", c.source}};
      for (const auto& [name, value] : values) SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
    }
    form->aShow = c.contracts;
    dm->cdsBody1AfterScroll(dm->cdsBody1);
    EXPECT_EQ(Editable(u"TD008"), c.quantity);
  }
  // Nothing left on the contract line: the quantity is the person's again.
  db->Execute(u"UPDATE REPTS SET TS055 = 10 WHERE TS003 = '0001'");
  {
    TSwitchCleared master(form->G_Valid2), cascade(form->G_Valid);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD004"), u"A009", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD134"), u"0001", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD045"), u"9", false);
  }
  form->aShow = true;
  dm->cdsBody1AfterScroll(dm->cdsBody1);
  EXPECT_TRUE(Editable(u"TD008"));
}

// A deleted line of a combination set releases the set's other lines of
// its code and group (a gift line loses its gift), a deleted line of a
// full-amount promotion every line of its code; each released line is
// derived again from its item, and the header's totals follow. A deleted
// line without a promotion, or any line while the whole order goes,
// releases nothing.
TEST_F(ScrollLines, ADeletedPromotedLineReleasesTheRestOfItsGroup) {
  struct Case {
    const char* what;
    const char16_t* line;
    bool wholeOrder;
    Names lines;
  };
  const Case cases[] = {
      {"a set's line",
       u"0001",
       false,
       {"0002|A017||3|0||0|60|120|1", "0003|A017||3|0||0|60|0|1", kPromotedLines[3], kPromotedLines[4],
        kPromotedLines[5]}},
      {"a set's gift line",
       u"0003",
       false,
       {"0001|A016||3|0||0|100|200|1", "0002|A017||3|0||0|60|120|1", kPromotedLines[3], kPromotedLines[4],
        kPromotedLines[5]}},
      {"the only line of its group",
       u"0004",
       false,
       {kPromotedLines[0], kPromotedLines[1], kPromotedLines[2], kPromotedLines[4], kPromotedLines[5]}},
      {"a full-amount line",
       u"0005",
       false,
       {kPromotedLines[0], kPromotedLines[1], kPromotedLines[2], kPromotedLines[3], "0006|A017||3|0||0|60|180|1"}},
      {"a line without a promotion", u"0007", false, kPromotedLines},
      {"a set's line while the whole order goes",
       u"0001",
       true,
       {kPromotedLines[1], kPromotedLines[2], kPromotedLines[3], kPromotedLines[4], kPromotedLines[5]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartNewOrder();
    EnterPromotedLines();
    AddLine(u"A001", u"1");
    Scroll(c.line);
    form->FWholeDel = c.wholeOrder;
    dm->cdsBody1->Delete();
    form->FWholeDel = false;
    Names lines = Lines();
    std::erase_if(lines, [](const std::string& l) { return l.rfind("0007|", 0) == 0; });
    EXPECT_EQ(lines, c.lines);
    // The header's amount is the lines' again.
    double amounts = 0;
    for (dm->cdsBody1->First(); !dm->cdsBody1->Eof(); dm->cdsBody1->Next())
      amounts += dm->cdsBody1->FieldByName(u"TD012")->AsFloat();
    EXPECT_DOUBLE_EQ(HeadNumber(u"TC029"), amounts);
    EXPECT_TRUE(form->G_Valid && form->G_Valid2 && form->G_Valid12);
    EXPECT_TRUE(dm->cdsBody1->AfterScroll.Assigned());
    EXPECT_TRUE(dm->FTD088.empty() && dm->FTD089.empty() && dm->FTD097.empty());
  }
}

// A released line is derived again from its own item: it keeps the
// source document it was taken from.
TEST_F(ScrollLines, ALineReleasedByADeletionKeepsItsSourceDocument) {
  StartNewOrder();
  EnterPromotedLines();
  Scroll(u"0002");
  Link(u"0001");
  Scroll(u"0001");
  dm->cdsBody1->Delete();
  ASSERT_TRUE(dm->cdsBody1->Locate(u"TD003", Variant(u"0002")));
  EXPECT_EQ(Line(u"TD088"), "");
  EXPECT_EQ(Line(u"TD017") + "-" + Line(u"TD018") + "-" + Line(u"TD019"), "QT01-Q001-0001");
}

// A line linked to the customer's CRM contract by its code: the contract
// line of the item, its CRM item, serial and asset; a line marked "N"
// turns the order line into a gift line of what the contract still has
// open. A code the contracts do not know for the customer and item is
// told, and the contract fields are cleared.
TEST_F(ScrollLines, AContractCodeLinksTheLineToTheCustomersContractLine) {
  struct Case {
    const char* what;
    const char16_t *item, *code;
    Names codes;
    // TD045|TD135|TD136|TD134|TD130|TD131|TD132|TD049
    std::string link;
    double ordered, gift;
    bool quantity, crm;  // TD008 editable; the window's FCRM, set before and left where no contract line is taken
  };
  const Case cases[] = {
      {"a line marked N", u"A009", u"K001", {}, "9|CT01|20250001|0001|A009|||1", 0, 6, false, true},
      {"a line with a serial", u"A002", u"K001", {}, "9|CT01|20250001|0002|A002|SN-0002|AS-0001|1", 5, 0, true, false},
      {"an item the contract does not serve", u"A001", u"K001", {"E100061"}, "9|||||||1", 5, 0, true, true},
      // C001's own gift rule gives one of A009 for every five.
      {"a code of no contract", u"A009", u"K999", {"E100061"}, "9|||||||1", 5, 1, true, true},
      {"a line without an item", nullptr, u"K001", {}, "9|CT01|20250001|||||1", 0, 0, true, true},
  };
  SellWithoutPromotions();
  StartNewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Cancel();
    NewLine();
    if (c.item) {
      ASSERT_EQ(Put(u"TD004", c.item), "");
      ASSERT_EQ(Put(u"TD008", u"5"), "");
    }
    form->FCRM = true;
    seen = driver.Dialogs().size();
    ASSERT_EQ(Put(u"TD074", c.code), "");
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Line(u"TD074"), plat::U8(c.code));
    std::string link;
    for (const char16_t* name : {u"TD045", u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132", u"TD049"})
      link += (link.empty() ? "" : "|") + Line(name);
    EXPECT_EQ(link, c.link);
    EXPECT_DOUBLE_EQ(Number(u"TD008"), c.ordered);
    EXPECT_DOUBLE_EQ(Number(u"TD024"), c.gift);
    EXPECT_EQ(Editable(u"TD008"), c.quantity);
    EXPECT_EQ(form->FCRM, c.crm);
  }
}

// A line on a contract line keeps it: another code must be that line's,
// an emptied code unlinks the line.
TEST_F(ScrollLines, ALineOnAContractLineTakesOnlyThatLinesCodeAndLetsGoOfItWhenEmptied) {
  SellWithoutPromotions();
  StartNewOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A009"), "");
  ASSERT_EQ(Put(u"TD074", u"K001"), "");
  ASSERT_EQ(Line(u"TD134"), "0001");
  seen = driver.Dialogs().size();
  EXPECT_EQ(Put(u"TD074", u"K002"), "refused");
  EXPECT_EQ(Codes(), Names{"E100061"});
  EXPECT_EQ(Line(u"TD074"), "K001");
  // The same code again: the contract line's data come back.
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD130"), u"", false);
  ASSERT_EQ(Put(u"TD074", u"K001"), "");
  EXPECT_EQ(Line(u"TD130"), "A009");
  EXPECT_DOUBLE_EQ(Number(u"TD024"), 6);
  ASSERT_EQ(Put(u"TD074", u""), "");
  for (const char16_t* name : {u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132"})
    EXPECT_EQ(Line(name), "") << plat::U8(name);
  EXPECT_TRUE(Editable(u"TD008"));
}

}  // namespace scrolltest

namespace scrollroad {

using formstest::Names;
using salestest::ModalStep;

class ScrollRoad : public salestest::TypedOrderTest {};

// A person deletes a line of a combination set with Ctrl+Delete in the
// grid and agrees; the set's other line is priced without the set, and the
// saved order holds it so.
TEST_F(ScrollRoad, APersonDeletesALineOfACombinationSetWithTheKeyAndTheOtherLineIsSavedWithoutTheSet) {
  Start(u"TC001 <> N''");
  TypeHeader(u"2025/01/10", u"C001");
  TypeLine(u"A016", u"2");
  NextLine();
  TypeLine(u"A017", u"2");
  Do(ModalStep::Focus(u"edTC012"));
  // Promoted as the promotion choice writes a set.
  for (int row : {0, 1}) {
    form->gdBody1DBBTV->SetFocusedRowIndex(row);
    dm->cdsBody1->Edit();
    TSwitchCleared promotion(form->G_Valid12);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), u"2", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD090"), u"1", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD097"), u"G1", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM05", false);
    SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD011"), Variant(dm->CopUnitPrice(2)), true);
    dm->cdsBody1->Post();
  }
  const std::initializer_list<const char16_t*> shown = {u"TD003", u"TD004", u"TD088", u"TD089", u"TD011", u"TD012"};
  ASSERT_EQ(BodyLines(shown), (Names{"0001|A016|PM05|2|90|180", "0002|A017|PM05|2|50|100"}));
  Answer(u"C000005", plat::ui::mrOk);
  Do(ModalStep::Focus(u"gdBody1"));
  form->gdBody1DBBTV->SetFocusedRowIndex(0);
  Key(u"ctrl+Delete");
  EXPECT_EQ(BodyLines(shown), (Names{"0002|A017||3|60|120"}));
  EXPECT_EQ(Shown(u"edTC029"), "120");
  Do(ModalStep::Focus(u"edTC012"));
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TD003, TD004, TD088, TD089, TD090, TD097, TD011, TD012 FROM COPTD"),
            Names{"0002|A017||3|0||60.0|120.0"});
}

// A person takes the rest of a CRM contract line as a gift: the line's
// item typed into the grid, the contract code as the contract pick writes
// it; the line shows and stores the gift of what the contract has open.
TEST_F(ScrollRoad, APersonTakesTheRestOfAContractLineAsAGiftAndTheOrderIsSavedSo) {
  // A009 sold without its item promotion, whose least quantity would refuse
  // the gift line's ordered quantity of 0.
  db->Execute(u"DELETE FROM COPVJ WHERE VJ003 = 'A009'");
  Start(u"TC001 <> N''");
  TypeHeader(u"2025/01/10", u"C001");
  TypeLine(u"A009", u"3");
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD074"), u"K001", false);
  EXPECT_TRUE(form->FCRM);
  Do(ModalStep::Focus(u"edTC012"));
  EXPECT_EQ(BodyLines({u"TD004", u"TD008", u"TD024", u"TD049", u"TD134", u"TD135", u"TD136"}),
            Names{"A009|0|6|1|0001|CT01|20250001"});
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TD004, TD008, TD024, TD045, TD049, TD074, TD130, TD134, TD135, TD136 FROM COPTD"),
            Names{"A009|0.0|6.0|9|1|K001|A009|0001|CT01|20250001"});
}

}  // namespace scrollroad
