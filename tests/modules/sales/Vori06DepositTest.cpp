// The order's deposit: the deposit ratio TC045, the switches of paying it
// in instalments (TC070C) and over periods (TC153C), and the instalments'
// ratio, amount and date (cdsHand), through TdmVori06 in the started window
// against the SQLite server; then a person typing instalments into the
// deposit grid and clicking the deposit switch, and the saved order read
// back from the database file.
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06HF.h"
#include "platform/data/Field.h"
#include "platform/ui/Control.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace deposittest {

using formstest::Names;
using plat::data::Field;
using salestest::ModalStep;

class Deposit : public salestest::OrderLineTest {
 protected:
  // The order of OrderLineTest (in NTD, whose amounts have no decimals)
  // worth Amount (tax Tax, tax kind as given), without lines.
  void StartDeposit(double Amount = 1000, double Tax = 50, const char16_t* taxKind = u"2") {
    StartNewOrder();
    form->G_Valid3 = true;
    TSwitchCleared master(form->G_Valid2);
    Head(u"TC016", taxKind);
    SetFieldByVariant(HeadField(u"TC029"), Variant(Amount), false);
    SetFieldByVariant(HeadField(u"TC030"), Variant(Tax), false);
  }
  Field* HeadField(const char16_t* name) const { return dm->cdsMain->FieldByName(name); }
  Field* Hand(const char16_t* name) const { return dm->cdsHand->FieldByName(name); }
  // A header or instalment field entered as a person enters it; "refused"
  // when a rule refused it.
  static std::string Enter(Field* field, const char16_t* text) {
    try {
      field->SetText(text);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  static std::string Switch(Field* field, const char16_t* value) {
    try {
      SetFieldByString(field, value, false);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  // A posted instalment of the ratio typed (a percentage).
  void AddInstalment(const char16_t* number, const char16_t* ratio) {
    dm->cdsHand->Append();
    SetFieldByString(Hand(u"UC003"), number, false);
    ASSERT_EQ(Enter(Hand(u"UC004"), ratio), "");
    dm->cdsHand->Post();
  }
  bool Enabled(const char16_t* control) const { return form->FindComponent(control)->AsControl()->Enabled(); }
  double HeadNumber(const char16_t* name) const { return HeadField(name)->AsFloat(); }
};

TEST_F(Deposit, TheDepositRatioIsNeverNegative) {
  struct Case {
    const char16_t* typed;
    std::string outcome;
    double stored;
  };
  const Case cases[] = {{u"30", "", 0.3}, {u"0", "", 0}, {u"-1", "refused", 0}};
  StartDeposit();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    seen = driver.Dialogs().size();
    EXPECT_EQ(Enter(HeadField(u"TC045"), c.typed), c.outcome);
    EXPECT_EQ(Codes(), c.outcome.empty() ? Names{} : Names{"E102746"});
    EXPECT_NEAR(HeadNumber(u"TC045"), c.stored, 1e-12);
  }
  EXPECT_NE(driver.Dialogs().back().request.text.find(HeadField(u"TC045")->DisplayLabel()), plat::WideString::npos);
}

TEST_F(Deposit, PayingInInstalmentsSumsTheirRatiosIntoTheDepositAndLocksItsEdit) {
  struct Case {
    const char* what;
    std::vector<const char16_t*> ratios;
    bool rollBack;
    double deposit;  // after the switch is turned on
    bool locked;
  };
  const Case cases[] = {
      {"two instalments", {u"30", u"20"}, false, 0.5, true},
      {"no instalment", {}, false, 0, true},
      // The whole-document check putting the switch back changes nothing
      // but the stored switch.
      {"the switch put back", {u"30"}, true, 0.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDeposit();
    ASSERT_EQ(Enter(HeadField(u"TC045"), u"10"), "");
    for (std::size_t i = 0; i < c.ratios.size(); ++i) AddInstalment(i == 0 ? u"0001" : u"0002", c.ratios[i]);
    form->FRollBack = c.rollBack;
    ASSERT_EQ(Switch(HeadField(u"TC070C"), u"Y"), "");
    EXPECT_EQ(HeadText(u"TC070"), "Y");
    EXPECT_NEAR(HeadNumber(u"TC045"), c.deposit, 1e-12);
    EXPECT_EQ(Enabled(u"edTC045"), !c.locked);
    // Turned off, the ratio stays and its edit opens again (unless put back).
    ASSERT_EQ(Switch(HeadField(u"TC070C"), u"N"), "");
    EXPECT_EQ(HeadText(u"TC070"), "N");
    EXPECT_NEAR(HeadNumber(u"TC045"), c.deposit, 1e-12);
    EXPECT_EQ(Enabled(u"edTC045"), true);
  }
}

TEST_F(Deposit, AnInstalmentBeingTypedCountsWhenTheSwitchIsTurnedOn) {
  StartDeposit();
  AddInstalment(u"0001", u"30");
  dm->cdsHand->Append();
  SetFieldByString(Hand(u"UC003"), u"0002", false);
  ASSERT_EQ(Enter(Hand(u"UC004"), u"25"), "");
  ASSERT_EQ(Switch(HeadField(u"TC070C"), u"Y"), "");
  EXPECT_NEAR(HeadNumber(u"TC045"), 0.55, 1e-12);
  EXPECT_EQ(dm->cdsHand->RecordCount(), 2);
}

TEST_F(Deposit, PayingOverPeriodsRulesTheDepositOut) {
  StartDeposit();
  AddInstalment(u"0001", u"30");
  ASSERT_EQ(Switch(HeadField(u"TC070C"), u"Y"), "");
  ASSERT_EQ(Switch(HeadField(u"TC153C"), u"Y"), "");
  EXPECT_EQ(HeadText(u"TC153"), "Y");
  EXPECT_EQ(HeadText(u"TC070"), "N");
  EXPECT_EQ(HeadText(u"TC070C"), "N");
  EXPECT_EQ(HeadNumber(u"TC045"), 0);
  EXPECT_FALSE(Enabled(u"chkTC070"));
  EXPECT_FALSE(Enabled(u"edTC045"));
  // Turned off, both open again and the deposit stays 0.
  ASSERT_EQ(Switch(HeadField(u"TC153C"), u"N"), "");
  EXPECT_EQ(HeadText(u"TC153"), "N");
  EXPECT_TRUE(Enabled(u"chkTC070"));
  EXPECT_TRUE(Enabled(u"edTC045"));
  EXPECT_EQ(HeadNumber(u"TC045"), 0);
  // Put back by the whole-document check, only the stored switch follows.
  ASSERT_EQ(Enter(HeadField(u"TC045"), u"20"), "");
  form->FRollBack = true;
  ASSERT_EQ(Switch(HeadField(u"TC153C"), u"Y"), "");
  EXPECT_EQ(HeadText(u"TC153"), "Y");
  EXPECT_NEAR(HeadNumber(u"TC045"), 0.2, 1e-12);
  EXPECT_TRUE(Enabled(u"chkTC070"));
  EXPECT_TRUE(Enabled(u"edTC045"));
}

TEST_F(Deposit, AnInstalmentsRatioIsAtMostAHundredPercentAndBringsItsAmountOnce) {
  struct Case {
    const char* what;
    const char16_t* taxKind;
    std::vector<const char16_t*> before;  // the ratios of the instalments typed before
    const char16_t* ratio;
    std::string outcome;
    Names codes;
    double storedRatio, amount;
  };
  // An order of 1000 with 50 tax, in a currency without decimals.
  const Case cases[] = {
      {"a ratio of the amount", u"2", {u"40"}, u"30", "", {}, 0.3, 300},
      // 333.3 in a currency without decimals; the ratio stays as typed.
      {"a ratio whose amount is rounded", u"2", {u"40"}, u"33.33", "", {}, 0.3333, 333},
      {"tax included counts the tax", u"1", {u"40"}, u"30", "", {}, 0.3, 315},
      // 333 and 333 before: the last takes the 334 they leave, not 333.4.
      {"the last of a hundred percent takes what the others leave",
       u"2",
       {u"33.33", u"33.33"},
       u"33.34",
       "",
       {},
       0.3334,
       334},
      {"a hundred percent exactly", u"2", {u"40"}, u"100", "", {}, 1, 1000},
      {"above a hundred percent", u"2", {u"40"}, u"100.01", "refused", {"E102192"}, 0, 0},
      {"negative", u"2", {u"40"}, u"-5", "refused", {"E102746"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDeposit(1000, 50, c.taxKind);
    const char16_t* numbers[] = {u"0001", u"0002", u"0003"};
    for (std::size_t i = 0; i < c.before.size(); ++i) AddInstalment(numbers[i], c.before[i]);
    dm->cdsHand->Append();
    SetFieldByString(Hand(u"UC003"), numbers[c.before.size()], false);
    seen = driver.Dialogs().size();
    EXPECT_EQ(Enter(Hand(u"UC004"), c.ratio), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_NEAR(Hand(u"UC004")->AsFloat(), c.storedRatio, 1e-12);
    EXPECT_NEAR(Hand(u"UC005")->AsFloat(), c.amount, 1e-9);
    EXPECT_FALSE(dm->Do_CheckUC004_5);
    EXPECT_FALSE(dm->Do_CheckUC005_4);
  }
}

TEST_F(Deposit, AnInstalmentsAmountBringsItsRatioWithoutTheRatiosOwnChecks) {
  struct Case {
    const char* what;
    const char16_t* amount;
    std::string outcome;
    Names codes;
    double ratio;
  };
  const Case cases[] = {
      {"a quarter of the order", u"250", "", {}, 0.25},
      // The ratio written for the amount is not checked again; the total of
      // the instalments is the deposit window's to check when it closes.
      {"more than the order", u"1500", "", {}, 1.5},
      {"negative", u"-1", "refused", {"E102746"}, 0},
  };
  StartDeposit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dm->cdsHand->Cancel();
    dm->cdsHand->Append();
    SetFieldByString(Hand(u"UC003"), u"0001", false);
    seen = driver.Dialogs().size();
    EXPECT_EQ(Enter(Hand(u"UC005"), c.amount), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_NEAR(Hand(u"UC004")->AsFloat(), c.ratio, 1e-12);
    EXPECT_FALSE(dm->Do_CheckUC004_5);
    EXPECT_FALSE(dm->Do_CheckUC005_4);
  }
}

TEST_F(Deposit, AnExpectedReceiptDateMustBeADate) {
  StartDeposit();
  dm->cdsHand->Append();
  SetFieldByString(Hand(u"UC003"), u"0001", false);
  struct Case {
    const char16_t* date;
    std::string outcome;
  };
  for (const Case& c : {Case{u"20250228", ""}, Case{u"20250230", "refused"}, Case{u"", ""}}) {
    SCOPED_TRACE(plat::U8(c.date));
    seen = driver.Dialogs().size();
    EXPECT_EQ(Switch(Hand(u"UC006"), c.date), c.outcome);
    EXPECT_EQ(Codes(), c.outcome.empty() ? Names{} : Names{"E000005"});
  }
}

}  // namespace deposittest

namespace deposittest {

// A person types the instalments into the deposit grid beside the order and
// clicks the deposit switch; the saved order holds its deposit and the
// instalments under it.
class DepositRoad : public salestest::Vori06Test {
 protected:
  TfrmVORI06HF* Instalments() const { return form->Hand_UC; }
  // Typing into a cell of the deposit grid's current row, as a person who
  // clicked it; what the step answers starts with "refused" exactly when
  // the entry is expected to be refused.
  void TypeIntoInstalment(const char16_t* field, const char16_t* text, const std::string& expected = "") {
    ExpectSubDetailEntry(*Instalments(), field, text, expected);
  }
};

TEST_F(DepositRoad, APersonTypesInstalmentsClicksTheDepositSwitchAndTheSavedOrderHoldsThem) {
  Start(u"TC001 <> N''");
  TypeOrderHeader();
  Do(ModalStep::Focus(u"gdBody1"));
  Answer(u"W100115", plat::ui::mrOk);
  TypeIntoCell(0, u"TD004", u"A001");
  TypeIntoCell(0, u"TD008", u"10");
  Do(ModalStep::Focus(u"edTC012"));
  ASSERT_EQ(Shown(u"edTC029"), "1100");

  // 40 % of 1100 is 440; the second instalment's 60 % completes a hundred
  // and takes what the first leaves. The window numbers the instalments,
  // which are expected on the order date unless the person says otherwise.
  Do(ModalStep::Pin(u"frmVORI06HFDockPanel"));
  Do(ModalStep::Focus(u"frmVORI06HF.DBGrid"));
  Do(ModalStep::Click(u"frmVORI06HF.btnRedact_Dock"));
  Do(ModalStep::Focus(u"frmVORI06HF.DBGrid"));
  ASSERT_TRUE(Instalments()->Redact());
  TypeIntoInstalment(u"UC004", u"40");
  TypeIntoInstalment(u"UC006", u"2024/04/20");
  Key(u"Down");
  // A ratio above a hundred percent is refused and the person told.
  TypeIntoInstalment(u"UC004", u"120", "refused");
  EXPECT_EQ(Messages(), (Names{"W100115", "E102192"}));
  TypeIntoInstalment(u"UC004", u"60");
  Do(ModalStep::Click(u"frmVORI06HF.btnSave_Dock"));
  EXPECT_EQ(GridLines(Instalments()->DBGridDBBTV, {u"UC003", u"UC004", u"UC005", u"UC006"}),
            (Names{"0001|40.00%|440|2024/04/20", "0002|60.00%|660|2024/03/20"}));

  // The deposit switch makes the instalments' ratios the deposit's and
  // locks the deposit's edit.
  EXPECT_TRUE(form->FindComponent(u"edTC045")->AsControl()->Enabled());
  Do(ModalStep::Check(u"chkTC070", true));
  EXPECT_EQ(Shown(u"edTC045"), "100.00%");
  EXPECT_FALSE(form->FindComponent(u"edTC045")->AsControl()->Enabled());

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT TC070, TC045 FROM COPTC"), (Names{"Y|1.0"}));
  EXPECT_EQ(StoredRows("SELECT UC001, UC002, UC003, UC004, UC005, UC006 FROM COPUC ORDER BY UC003"),
            (Names{"2201|0001|0001|0.4|440.0|20240420", "2201|0001|0002|0.6|660.0|20240320"}));

  // Opened again, the order shows its switch on and its instalments.
  form->Free();
  form = nullptr;
  Start(u"TC001 = N'2201'");
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC070C")->AsString()), "Y");
  EXPECT_EQ(Shown(u"edTC045"), "100.00%");
  EXPECT_EQ(GridLines(Instalments()->DBGridDBBTV, {u"UC003", u"UC004", u"UC005", u"UC006"}),
            (Names{"0001|40.00%|440|2024/04/20", "0002|60.00%|660|2024/03/20"}));
}

}  // namespace deposittest
