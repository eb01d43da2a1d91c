// The option detail of an order line (cdsFoot): which option items and
// components a line of a configurable item takes, what they bring (names,
// type, process data and the component quantity worked out from the bill's
// factors) and what is refused, through TdmVori06 in the started window
// against the SQLite server; then a person typing an option row into the
// option grid, and the saved order read back from the database file.
//
// The seed's configurable item A011 takes the feature A012 ("F", its bill
// for a batch of 2: 3 A014 a piece with 10 % scrap in process 0010, issued 2
// days ahead, and 1 A015 per 2 pieces in process 0020), the option A013
// ("O", its bill for a batch of 0) and the standard part A014.
#include <string>

#include "modules/sales/vori06/Vori06FF.h"
#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace optiontest {

using formstest::Names;
using salestest::ModalStep;

class OptionDetail : public salestest::OrderLineTest {
 protected:
  // The order of OrderLineTest with a posted line of A011 being edited, the
  // option rules on, the document type's date rule (MQ040C) as given and
  // the option window's quantity base 10.
  void StartOptions(const char16_t* dateRule = u"N") {
    // Answers left from a window before do not reach this one.
    driver = plat::ui::ScriptedUiDriver();
    StartNewOrder();
    Head(u"MQ040C", dateRule);
    form->G_Valid3 = true;
    NewLine();
    ASSERT_EQ(Put(u"TD004", u"A011"), "");
    ASSERT_EQ(Put(u"TD008", u"10"), "");
    dm->cdsBody1->Post();
    dm->cdsBody1->Edit();
    form->SetFootQty(10);
    dm->cdsFoot->Append();
    seen = driver.Dialogs().size();
  }
  // An option-detail field entered as a person enters it; "refused" when a
  // rule refused it.
  std::string PutFoot(const char16_t* name, const char16_t* text) {
    try {
      dm->cdsFoot->FieldByName(name)->SetText(text);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  std::string Foot(const char16_t* name) const { return plat::U8(dm->cdsFoot->FieldByName(name)->AsString()); }
  double FootNumber(const char16_t* name) const { return dm->cdsFoot->FieldByName(name)->AsFloat(); }
  // A fresh row, the messages counted from here.
  void NextRow() {
    dm->cdsFoot->Cancel();
    dm->cdsFoot->Append();
    seen = driver.Dialogs().size();
  }
};

TEST_F(OptionDetail, AnOptionItemMustBeAFeatureOrOptionOfTheLinesBill) {
  // A006, no longer sold on the order's date, is an option of A011 as well.
  db->Execute(
      u"INSERT INTO BOMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD014) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'A011', '0004', 'A006', 'O')");
  struct Case {
    const char* what;
    const char16_t* dateRule;  // MQ040C
    const char16_t* option;
    plat::ui::ModalResult answer;  // to the warning, where one comes
    std::string outcome;
    Names codes;
    std::string name, spec, type;
  };
  const Case cases[] = {
      {"a feature", u"N", u"A012", plat::ui::mrOk, "", {}, "選配特徵", "規格甲", "F"},
      {"an option", u"N", u"A013", plat::ui::mrOk, "", {}, "選配選項", "規格乙", "O"},
      {"a standard part of the bill", u"N", u"A014", plat::ui::mrOk, "refused", {"E100276"}, "", "", ""},
      {"an item outside the bill", u"N", u"A001", plat::ui::mrOk, "refused", {"E100276"}, "", "", ""},
      {"not sold on the date, refused by the type", u"N", u"A006", plat::ui::mrOk, "refused", {"E100640"}, "", "", ""},
      {"not sold on the date, the warning taken", u"Y", u"A006", plat::ui::mrOk, "", {"W100130"}, "停售品", "", "O"},
      {"not sold on the date, warning declined", u"Y", u"A006", plat::ui::mrCancel, "refused", {"W100130"}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOptions(c.dateRule);
    Answer(u"W100130", c.answer);
    EXPECT_EQ(PutFoot(u"TM004", c.option), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Foot(u"TM004"), c.outcome.empty() ? plat::U8(c.option) : "");
    EXPECT_EQ(Foot(u"TM004C"), c.name);
    EXPECT_EQ(Foot(u"TM004C1"), c.spec);
    EXPECT_EQ(Foot(u"TM005"), c.type);
  }
}

TEST_F(OptionDetail, AComponentBringsItsNamesProcessDataAndItsQuantityForTheOptionWindowsBase) {
  struct Case {
    const char* what;
    const char16_t *option, *component;
    std::string outcome;
    Names codes;
    std::string name, process, material;
    double quantity, leadDays;
  };
  // For 10 pieces of A011 (a bill for one): 2 A012 a piece, in batches of
  // 2, each taking 3 A014 with 10 % scrap (33) or 1 A015 per 2 pieces (5).
  // A013's bill is for a batch of 0: no quantity can be worked out. A new
  // row's process stands for any process until the bill names one.
  const Case cases[] = {
      {"a part of the feature", u"A012", u"A014", "", {}, "零件甲", "0010", "1", 33, 2},
      {"another part of it", u"A012", u"A015", "", {}, "零件乙", "0020", "2", 5, 0},
      {"a part of a bill for a batch of 0", u"A013", u"A015", "", {}, "零件乙", "0010", "1", 0, 0},
      {"an item the bill does not name", u"A012", u"A001", "", {}, "標準品", "****", "", 0, 0},
      {"a feature as component", u"A012", u"A012", "refused", {"E100277"}, "", "****", "", 0, 0},
      {"an option as component", u"A012", u"A013", "refused", {"E100277"}, "", "****", "", 0, 0},
      {"an unknown item", u"A012", u"ZZ99", "refused", {"E000001"}, "", "****", "", 0, 0},
      {"an item not sold on the date", u"A012", u"A006", "refused", {"E100640"}, "", "****", "", 0, 0},
  };
  StartOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextRow();
    ASSERT_EQ(PutFoot(u"TM004", c.option), "");
    EXPECT_EQ(PutFoot(u"TM006", c.component), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Foot(u"TM006"), c.outcome.empty() ? plat::U8(c.component) : "");
    EXPECT_EQ(Foot(u"TM006C"), c.name);
    EXPECT_EQ(Foot(u"TM008"), c.process);
    EXPECT_EQ(Foot(u"TM009"), c.material);
    EXPECT_NEAR(FootNumber(u"TM007"), c.quantity, 1e-9);
    EXPECT_DOUBLE_EQ(FootNumber(u"TM010"), c.leadDays);
  }
  // The component's size and grade text comes with its name.
  NextRow();
  ASSERT_EQ(PutFoot(u"TM004", u"A012"), "");
  ASSERT_EQ(PutFoot(u"TM006", u"A014"), "");
  EXPECT_EQ(Foot(u"TM006C1"), "10mm");
  // The warning of a component not sold on the date, where the type only
  // warns: taken, the component stays.
  Head(u"MQ040C", u"Y");
  NextRow();
  Answer(u"W100130", plat::ui::mrOk);
  ASSERT_EQ(PutFoot(u"TM004", u"A012"), "");
  EXPECT_EQ(PutFoot(u"TM006", u"A006"), "");
  EXPECT_EQ(Codes(), (Names{"W100130"}));
}

// Every divisor of the formula that the bill leaves at 0 or empty gives the
// quantity 0, never a division by zero: the batch of the line's item (f1),
// the option's base (f3), the batch of the option (f5) and the part's base
// (f7); the rest of the formula is taken left to right.
TEST_F(OptionDetail, AQuantityWhoseBillLeavesADivisorAtZeroOrEmptyIsZero) {
  struct Case {
    const char* what;
    const char16_t* change;  // to the seed's bill, before the component is typed
    double quantity;
  };
  const Case cases[] = {
      {"the seed's bill", u"", 33},
      {"the line item's bill without a batch (f1 empty)", u"DELETE FROM BOMMC WHERE MC001 = 'A011'", 0},
      {"the line item's batch 0 (f1)", u"UPDATE BOMMC SET MC004 = 0 WHERE MC001 = 'A011'", 0},
      {"the option's base 0 (f3)", u"UPDATE BOMMD SET MD007 = 0 WHERE MD001 = 'A011' AND MD003 = 'A012'", 0},
      {"the option's bill without a batch (f5 empty)", u"DELETE FROM BOMMC WHERE MC001 = 'A012'", 0},
      {"the part's base 0 (f7)", u"UPDATE BOMMD SET MD007 = 0 WHERE MD001 = 'A012' AND MD003 = 'A014'", 0},
      {"a part without scrap, the option with 50 %",
       u"UPDATE BOMMD SET MD008 = CASE MD003 WHEN 'A012' THEN 0.5 ELSE 0 END WHERE MD001 IN ('A011', 'A012')", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->ExecuteScript(
        uR"SQL(
      UPDATE BOMMC SET MC004 = CASE MC001 WHEN 'A012' THEN 2 WHEN 'A013' THEN 0 ELSE 1 END;
      INSERT OR IGNORE INTO BOMMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC004) VALUES
        ('DEMO', 'DEMO', '20240101', 1, 'A011', 1), ('DEMO', 'DEMO', '20240101', 1, 'A012', 2);
      UPDATE BOMMD SET MD007 = CASE WHEN MD001 = 'A012' AND MD003 = 'A015' THEN 2 ELSE 1 END,
                       MD008 = CASE WHEN MD001 = 'A012' AND MD003 = 'A014' THEN 0.1 ELSE 0 END;
    )SQL");
    if (*c.change) db->Execute(c.change);
    StartOptions();
    ASSERT_EQ(PutFoot(u"TM004", u"A012"), "");
    ASSERT_EQ(PutFoot(u"TM006", u"A014"), "");
    EXPECT_NEAR(FootNumber(u"TM007"), c.quantity, 1e-9);
    // The process data come whatever the quantity.
    EXPECT_EQ(Foot(u"TM008"), "0010");
  }
}

// The formula itself: a zero divisor gives 0 whatever the other factors
// (an infinite or undefined quantity would otherwise reach the field's
// text), and the factors are taken left to right.
TEST(OptionQuantity, AZeroDivisorGivesZeroAndTheFactorsGoLeftToRight) {
  struct Case {
    const char* what;
    double qty;
    double f[8];
    double expected;
  };
  const Case cases[] = {
      {"the seed's feature and part", 10, {1, 2, 1, 0, 2, 3, 1, 0.1}, 33},
      {"f1 zero", 10, {0, 2, 1, 0, 2, 3, 1, 0.1}, 0},
      {"f3 zero", 10, {1, 2, 0, 0, 2, 3, 1, 0.1}, 0},
      {"f5 zero", 10, {1, 2, 1, 0, 0, 3, 1, 0.1}, 0},
      {"f7 zero", 10, {1, 2, 1, 0, 2, 3, 0, 0.1}, 0},
      {"f7 zero and no quantity", 0, {1, 2, 1, 0, 2, 3, 0, 0.1}, 0},
      {"every factor", 12, {4, 3, 2, 0.5, 3, 5, 2, 0.2}, 12.0 / 4 * 3 / 2 * 1.5 / 3 * 5 / 2 * 1.2},
      {"no quantity", 0, {1, 2, 1, 0, 2, 3, 1, 0.1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(TdmVori06::OptionComponentQty(c.qty, c.f), c.expected);
  }
}

TEST_F(OptionDetail, QuantityLeadTimeAndProcessAreChecked) {
  struct Case {
    const char16_t *field, *text;
    plat::ui::ModalResult answer;  // to the warning, where one comes
    std::string outcome;
    Names codes;
  };
  const Case cases[] = {
      {u"TM007", u"2.5", plat::ui::mrOk, "", {}},
      {u"TM007", u"0", plat::ui::mrOk, "", {}},
      {u"TM007", u"-1", plat::ui::mrOk, "refused", {"E102746"}},
      {u"TM010", u"3", plat::ui::mrOk, "", {}},
      {u"TM010", u"-2", plat::ui::mrOk, "refused", {"E102746"}},
      {u"TM008", u"0020", plat::ui::mrOk, "", {}},
      // "****" stands for any process and is not looked up.
      {u"TM008", u"****", plat::ui::mrCancel, "", {}},
      {u"TM008", u"9999", plat::ui::mrOk, "", {"W000004"}},
      {u"TM008", u"9999", plat::ui::mrCancel, "refused", {"W000004"}},
  };
  StartOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + "=" + plat::U8(c.text));
    NextRow();
    Answer(u"W000004", c.answer);
    EXPECT_EQ(PutFoot(c.field, c.text), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    if (!c.outcome.empty()) {
      EXPECT_EQ(Foot(c.field), plat::U8(c.field) == "TM008" ? "****" : "0") << "the field keeps what it had";
      EXPECT_NE(driver.Dialogs().back().request.text.find(dm->cdsFoot->FieldByName(c.field)->DisplayLabel()),
                plat::WideString::npos);
    }
    driver = plat::ui::ScriptedUiDriver();
    seen = 0;
  }
}

// While the option window fills rows by itself (G_Valid3 clear), what it
// writes stands as written.
TEST_F(OptionDetail, WithoutTheOptionSwitchNoRuleRuns) {
  StartOptions();
  form->G_Valid3 = false;
  // A row as the option window writes it: the rules would refuse the
  // quantity, the lead time and the process, name the items and replace
  // the process data and the quantity from the bill.
  EXPECT_EQ(PutFoot(u"TM007", u"-1"), "");
  EXPECT_EQ(PutFoot(u"TM008", u"9999"), "");
  EXPECT_EQ(PutFoot(u"TM010", u"-1"), "");
  EXPECT_EQ(PutFoot(u"TM004", u"A012"), "");
  EXPECT_EQ(PutFoot(u"TM005", u"F"), "");
  EXPECT_EQ(PutFoot(u"TM006", u"A014"), "");
  EXPECT_EQ(Codes(), Names{});
  EXPECT_EQ(Foot(u"TM004C"), "");
  EXPECT_EQ(Foot(u"TM006C"), "");
  EXPECT_EQ(Foot(u"TM008"), "9999");
  EXPECT_EQ(FootNumber(u"TM007"), -1);
  EXPECT_EQ(FootNumber(u"TM010"), -1);
  // Neither is an option item or a component of the bill.
  EXPECT_EQ(PutFoot(u"TM004", u"A014"), "");
  EXPECT_EQ(PutFoot(u"TM006", u"A012"), "");
  EXPECT_EQ(Codes(), Names{});
  EXPECT_TRUE(plat::VarIsEmpty(dm->FTM004Return) || dm->FTM004Return.IsNull());
  EXPECT_TRUE(plat::VarIsEmpty(dm->FTM006Return) || dm->FTM006Return.IsNull());
}

}  // namespace optiontest

namespace optiontest {

// A person enters a line of the configurable item, opens the option grid
// docked under the body and types the option rows; the saved order holds
// them under their line, and opened again shows them with their names.
class OptionRoad : public salestest::Vori06Test {
 protected:
  TfrmVori06FF* Options() const { return form->Foot; }
  // Typing into a cell of the option grid's current row, as a person who
  // clicked it; what the step answers starts with "refused" exactly when
  // the entry is expected to be refused.
  void TypeIntoOption(const char16_t* field, const char16_t* text, const std::string& expected = "") {
    ExpectSubDetailEntry(*Options(), field, text, expected);
  }
  Names OptionLines() const {
    return GridLines(Options()->DBGridDBBTV,
                     {u"TM004", u"TM004C", u"TM005", u"TM006", u"TM006C", u"TM007", u"TM008", u"TM009", u"TM010"});
  }
};

TEST_F(OptionRoad, APersonTypesOptionRowsUnderALineAndTheSavedOrderHoldsThem) {
  Start(u"TC001 <> N''");
  TypeOrderHeader();
  Do(ModalStep::Focus(u"gdBody1"));
  TypeIntoCell(0, u"TD004", u"A011");
  TypeIntoCell(0, u"TD008", u"10");

  // Entering the option grid posts the line; its edit command makes the
  // line's quantity in the stock unit the option window's base and, the
  // first time, brings the feature's default part.
  Do(ModalStep::Pin(u"frmVori06FFDockPanel"));
  Do(ModalStep::Focus(u"frmVori06FF.DBGrid"));
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsBrowse);
  Do(ModalStep::Click(u"frmVori06FF.btnRedact_Dock"));
  Do(ModalStep::Focus(u"frmVori06FF.DBGrid"));
  ASSERT_TRUE(Options()->Redact());
  EXPECT_DOUBLE_EQ(Options()->FQty, 10);
  EXPECT_EQ(OptionLines(), (Names{"A012|選配特徵|F:Feature件|A014|零件甲|33|0010|1|2"}));
  Key(u"Down");
  // An option item that is no option of the line's item is refused, and
  // the person told.
  TypeIntoOption(u"TM004", u"A014", "refused");
  EXPECT_EQ(Messages(), (Names{"E100276"}));
  TypeIntoOption(u"TM004", u"A013");
  TypeIntoOption(u"TM006", u"A015");
  Do(ModalStep::Click(u"frmVori06FF.btnSave_Dock"));
  EXPECT_EQ(OptionLines(), (Names{"A012|選配特徵|F:Feature件|A014|零件甲|33|0010|1|2",
                                  "A013|選配選項|O:Option件|A015|零件乙|0|0010|1|0"}));

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT TM001, TM002, TM003, TM004, TM005, TM006, TM007, TM008, TM009, TM010 FROM COPTM "
                       "ORDER BY TM004"),
            (Names{"2201|0001|0001|A012|F|A014|33.0|0010|1|2", "2201|0001|0001|A013|O|A015|0.0|0010|1|0"}));

  // Opened again, the rows come with the names the rules gave them.
  form->Free();
  form = nullptr;
  Start(u"TC001 = N'2201'");
  ASSERT_FALSE(dm->cdsBody1->IsEmpty());
  EXPECT_EQ(OptionLines(), (Names{"A012|選配特徵|F:Feature件|A014|零件甲|33|0010|1|2",
                                  "A013|選配選項|O:Option件|A015|零件乙|0|0010|1|0"}));
}

}  // namespace optiontest
