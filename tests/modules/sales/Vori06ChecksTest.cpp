// The order window's record checks before a header or a line is posted:
// each refusal with its coded message and the way it refuses (False or the
// silent abort), the closing of an empty line, the reduced checks while
// lines are written in bulk, and the stock test of a line.
#include <string>
#include <utility>
#include <vector>

#include "tests/modules/sales/Vori06Support.h"

namespace checkstest {

using formstest::Names;

// One field written before the check: "TC..." of the header, else of the line.
struct Write {
  const char16_t* field;
  const char16_t* value;
};

class RecordCheckTest : public salestest::OrderLineTest {
 protected:
  // A line of A001 in W01 (factory 01) of an order of tax kind "2", entered
  // as a person does, every field the checks read then set as the case says.
  void StartLine() {
    StartNewOrder();
    NewLine();
    ASSERT_EQ(Put(u"TD004", u"A001"), "");
    ASSERT_EQ(Put(u"TD008", u"1"), "");
    ASSERT_TRUE(dm->FTD004);
  }
  void Apply(const std::vector<Write>& writes) {
    TSwitchCleared master(form->G_Valid2), lines(form->G_Valid), promotion(form->G_Valid12);
    const std::vector<Write> base = {
        {u"TC001C2", u"22"}, {u"TC049", u""},    {u"TC016", u"2"},   {u"TC070", u"N"},    {u"TC045", u"0"},
        {u"TC153", u"N"},    {u"TC121", u"2"},   {u"MQ043C", u"N"},  {u"TC004", u"C001"}, {u"TC004C14", u"N"},
        {u"TC004C6", u""},   {u"TD007", u"W01"}, {u"TD092", u""},    {u"TD094", u""},     {u"TD015", u""},
        {u"TD028", u""},     {u"TD004C6", u"N"}, {u"TD004C7", u"N"}, {u"TD004C8", u"N"},  {u"TD095", u"0"},
        {u"TD128", u"1"},    {u"TD016", u"N"},   {u"TD012", u"100"}, {u"TD008", u"1"},    {u"TD050", u"0"},
        {u"TD004", u"A001"},
    };
    form->FTD128_1 = false;
    for (const std::vector<Write>* list : {&base, &writes})
      for (const Write& w : *list) {
        plat::data::ClientDataSet* ds = w.field[1] == u'C' || w.field[0] == u'M' ? dm->cdsMain : dm->cdsBody1;
        plat::data::Field* f = ds->FieldByName(w.field);
        double number = 0;
        if (f->DataType() == plat::data::ftFloat && plat::TryStrToFloat(w.value, number))
          f->SetAsFloat(number);
        else
          SetFieldByString(f, w.value, false);
      }
  }
  // "ok", "refused" (False) or "aborted" (the silent abort), with the coded
  // messages shown.
  std::string Check(plat::data::DataSet* ds) {
    seen = driver.Dialogs().size();
    std::string outcome;
    try {
      outcome = form->CheckField(ds) ? "ok" : "refused";
    } catch (const plat::AbortError&) {
      outcome = "aborted";
    }
    for (const std::string& code : Codes()) outcome += " " + code;
    return outcome;
  }
  std::string LastText() const { return plat::U8(driver.Dialogs().back().request.text); }
};

TEST_F(RecordCheckTest, EachLineCheckRefusesInItsOwnWayWithItsMessage) {
  StartLine();
  struct Case {
    const char* what;
    std::vector<Write> writes;
    std::string outcome;
    const char* named;  // a text the message shows, when it names a field
  };
  const Case cases[] = {
      {"a plain line", {}, "ok", nullptr},
      {"a warehouse of another factory", {{u"TD007", u"W03"}}, "refused E100099", nullptr},
      {"a picking unit without its small unit", {{u"TD092", u"BOX"}}, "refused E000003", "TD094"},
      {"a small picking unit alone", {{u"TD094", u"PCS"}}, "refused E000003", "TD092"},
      {"both picking units", {{u"TD092", u"BOX"}, {u"TD094", u"PCS"}}, "ok", nullptr},
      {"a forecast without its line", {{u"TD015", u"F01"}}, "refused E000003", "TD028"},
      {"a forecast line alone", {{u"TD028", u"0001"}}, "refused E000003", "TD015"},
      {"an accepted item without shelf life", {{u"TD004C7", u"Y"}, {u"TD004C6", u"Y"}}, "aborted E100006", "TD095"},
      {"a lot item of a negative shelf life",
       {{u"TD004C7", u"T"}, {u"TD004C6", u"Y"}, {u"TD095", u"-1"}},
       "aborted E100006",
       "TD095"},
      {"an accepted item with its shelf life",
       {{u"TD004C7", u"Y"}, {u"TD004C6", u"Y"}, {u"TD095", u"30"}},
       "ok",
       nullptr},
      {"no lot control, no acceptance", {{u"TD004C7", u"N"}, {u"TD004C6", u"Y"}}, "ok", nullptr},
      // C001 accepts A004 by its own setting, which rules over the item's.
      {"the customer's own acceptance",
       {{u"TD004", u"A004"}, {u"TD004C7", u"Y"}, {u"TD004C6", u"N"}},
       "aborted E100006",
       "TD095"},
      // C003's setting for A004 says "N": the item's acceptance is passed over.
      {"the head office's setting over the item's",
       {{u"TC004C14", u"Y"}, {u"TC004C6", u"C003"}, {u"TD004", u"A004"}, {u"TD004C7", u"Y"}, {u"TD004C6", u"Y"}},
       "ok",
       nullptr},
      {"a taxable item with an amount on a tax-free order", {{u"TC016", u"4"}}, "aborted E103090", nullptr},
      {"a taxable item without an amount on a tax-free order", {{u"TC016", u"4"}, {u"TD012", u"0"}}, "ok", nullptr},
      {"mixed tax types on a whole deposit", {{u"TC045", u"1"}}, "ok", nullptr},
      {"mixed tax types on a partial deposit", {{u"TC045", u"0.3"}}, "aborted E103158", "TD128"},
      {"mixed tax types on a deposit in instalments", {{u"TC070", u"Y"}}, "aborted E103158", "TD128"},
      {"mixed tax types on a multi-party trade", {{u"TC001C2", u"27"}}, "aborted E103088", "TD128"},
      {"mixed tax types with multi-period payments", {{u"TC153", u"Y"}}, "aborted E103091", "TD128"},
      {"a tax-free item on a two-part invoice", {{u"TD128", u"2"}}, "aborted E103122", nullptr},
      {"a tax-free item on a three-part invoice", {{u"TD128", u"2"}, {u"TC121", u"3"}}, "ok", nullptr},
      {"a tax-free item on a carrier invoice", {{u"TD128", u"2"}, {u"TC121", u"7"}}, "ok", nullptr},
      {"a tax-free item on a zero-rated order", {{u"TD128", u"2"}, {u"TC016", u"3"}}, "ok", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.writes);
    // Mixed tax types where the case names them.
    const std::string what(c.what);
    form->FTD128_1 = what.rfind("mixed", 0) == 0;
    EXPECT_EQ(Check(dm->cdsBody1), c.outcome);
    if (c.named) {
      const plat::data::Field* named = dm->cdsBody1->FieldByName(plat::W(c.named));
      EXPECT_NE(LastText().find(plat::U8(named->DisplayLabel())), std::string::npos) << LastText();
    }
    EXPECT_EQ(Line(u"TD016"), "N");
  }
}

TEST_F(RecordCheckTest, ALineWithNothingToDoIsClosedAlsoWhileLinesAreWrittenInBulk) {
  StartLine();
  struct Case {
    const char* what;
    bool bulk;
    std::vector<Write> writes;
    std::string outcome, closing;
  };
  const Case cases[] = {
      {"nothing ordered, an amount kept", false, {{u"TD008", u"0"}}, "ok", "Y"},
      {"only a spare quantity", false, {{u"TD008", u"0"}, {u"TD050", u"1"}}, "ok", "N"},
      {"an ordered quantity", false, {}, "ok", "N"},
      {"nothing ordered in bulk", true, {{u"TD008", u"0"}}, "ok", "Y"},
      // Bulk writes skip the other checks: no message can come.
      {"an incomplete picking pair in bulk", true, {{u"TD092", u"BOX"}, {u"TD008", u"0"}}, "ok", "Y"},
      {"a taxable item on a tax-free order in bulk", true, {{u"TC016", u"4"}}, "ok", "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.writes);
    if (c.bulk) {
      TSwitchCleared bulk(form->G_Valid16);
      EXPECT_EQ(Check(dm->cdsBody1), c.outcome);
    } else {
      EXPECT_EQ(Check(dm->cdsBody1), c.outcome);
    }
    EXPECT_EQ(Line(u"TD016"), c.closing);
  }
}

TEST_F(RecordCheckTest, AMultiPartyTradeOrderNeedsItsFlowCode) {
  StartLine();
  struct Case {
    const char16_t *kind, *flow;
    std::string outcome;
  };
  for (const Case& c : {Case{u"27", u"", "refused E000003"}, Case{u"27", u"F1", "ok"}, Case{u"22", u"", "ok"}}) {
    SCOPED_TRACE(plat::U8(c.kind) + " " + plat::U8(c.flow));
    Apply({{u"TC049", c.flow}, {u"TC001C2", c.kind}});
    EXPECT_EQ(Check(dm->cdsMain), c.outcome);
  }
}

TEST_F(RecordCheckTest, AStockShortageIsWarnedOfWhereTheDocumentTypeAndTheItemAskForIt) {
  StartLine();
  struct Case {
    const char* what;
    std::vector<Write> writes;
    plat::ui::ModalResult answer;
    std::string outcome;
  };
  // Far more than any warehouse holds.
  const Case cases[] = {
      {"short, the person goes on",
       {{u"MQ043C", u"Y"}, {u"TD004C8", u"Y"}, {u"TD008", u"1000000"}},
       plat::ui::mrOk,
       "ok WA00015"},
      {"short, the person stops",
       {{u"MQ043C", u"Y"}, {u"TD004C8", u"Y"}, {u"TD008", u"1000000"}},
       plat::ui::mrCancel,
       "aborted WA00015"},
      {"the document type does not warn",
       {{u"MQ043C", u"N"}, {u"TD004C8", u"Y"}, {u"TD008", u"1000000"}},
       plat::ui::mrOk,
       "ok"},
      {"an item without stock control",
       {{u"MQ043C", u"Y"}, {u"TD004C8", u"N"}, {u"TD008", u"1000000"}},
       plat::ui::mrOk,
       "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c.writes);
    Answer(u"WA00015", c.answer);
    EXPECT_EQ(Check(dm->cdsBody1), c.outcome);
  }
}

// The stock test against the server's stock operations: the item's stock
// less what confirmed and unconfirmed orders hold, less the line's ordered
// and gift quantities, short only below 0 by more than the tolerance.
TEST_F(RecordCheckTest, ALineIsShortOnlyWhenItTakesMoreThanTheFreeStock) {
  db->Execute(
      u"INSERT OR REPLACE INTO INVMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC007) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'A005', 'W02', 10)");
  StartNewOrder();
  if (form->FBrain
          ->GetCounter(u"OnHand", plat::VarArrayOf({Variant(u"A005"), Variant(u"Y"), Variant(u"01"), Variant(u"W02")}))
          .IsEmpty())
    GTEST_SKIP() << "the server answers no stock operations";
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A005"), "");
  struct Case {
    double ordered, gift;
    bool shortage;
  };
  const Case cases[] = {{10, 0, false},  {6, 4, false}, {10 + 5e-9, 0, false},
                        {10.5, 0, true}, {6, 5, true},  {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ordered) + " + " + std::to_string(c.gift));
    {
      TSwitchCleared master(form->G_Valid2), lines(form->G_Valid);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD007"), u"W02", false);
      dm->cdsBody1->FieldByName(u"TD008")->SetAsFloat(c.ordered);
      dm->cdsBody1->FieldByName(u"TD024")->SetAsFloat(c.gift);
    }
    EXPECT_EQ(form->CanUseQty(), c.shortage);
  }
}

}  // namespace checkstest
