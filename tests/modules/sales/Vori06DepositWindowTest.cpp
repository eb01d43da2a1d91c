// The deposit window of an order (TfrmVORI06HF) through the order window:
// instalments typed into the deposit grid docked beside the order, each
// ratio bringing its amount and each amount its ratio, the last instalment
// taking what the others leave, the instalments' ratios becoming the
// order's deposit ratio when the grid is saved or the window closed, and the
// date pick of the expected receipt date.
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06HF.h"
#include "platform/data/Field.h"
#include "platform/ui/Docking.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace depositwindowtest {

using formstest::Names;
using plat::data::Field;
using salestest::ModalStep;

class DepositWindow : public salestest::Vori06Test {
 protected:
  TfrmVORI06HF* Instalments() const { return form->Hand_UC; }
  Field* HeadField(const char16_t* name) const { return dm->cdsMain->FieldByName(name); }
  // A new order of C001 (in NTD, whose amounts have no decimals) typed into
  // the header, its deposit grid pinned and in its edit mode.
  void StartOrder() {
    Start(u"TC001 <> N''");
    TypeOrderHeader();
    Do(ModalStep::Pin(u"frmVORI06HFDockPanel"));
    EditInstalments();
  }
  void EditInstalments() {
    Do(ModalStep::Focus(u"frmVORI06HF.DBGrid"));
    Do(ModalStep::Click(u"frmVORI06HF.btnRedact_Dock"));
    Do(ModalStep::Focus(u"frmVORI06HF.DBGrid"));
    ASSERT_TRUE(Instalments()->Redact());
  }
  // The order's value as its lines would have made it, and no instalment
  // but a new one, as the grid's edit mode begins.
  void OrderWorth(double amount, double tax = 0, const char16_t* taxKind = u"2") {
    if (IsDataSetEditing(dm->cdsHand)) dm->cdsHand->Cancel();
    while (dm->cdsHand->RecordCount() > 0) {
      dm->cdsHand->Last();
      dm->cdsHand->Delete();
    }
    {
      TSwitchCleared master(form->G_Valid2);
      SetFieldByString(HeadField(u"TC016"), taxKind, false);
      SetFieldByVariant(HeadField(u"TC029"), Variant(amount), false);
      SetFieldByVariant(HeadField(u"TC030"), Variant(tax), false);
    }
    if (Instalments()->Redact()) dm->cdsHand->Append();
  }
  // Instalments typed one a row, Down between them: a ratio (a percentage)
  // or, written "=250", an amount.
  void TypeInstalments(const std::vector<const char16_t*>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) Key(u"Down");
      const plat::WideString entry = entries[i];
      const bool amount = !entry.empty() && entry[0] == u'=';
      ExpectSubDetailEntry(*Instalments(), amount ? u"UC005" : u"UC004", amount ? entry.substr(1) : entry, "");
    }
  }
  Names Cells(std::initializer_list<const char16_t*> fields) const {
    return GridLines(Instalments()->DBGridDBBTV, fields);
  }
};

// An instalment's amount is its ratio of the order's value, rounded to the
// currency's amount decimals; the one that completes 100 % takes what the
// others leave, also when the ratios' sum misses 100 % by a rounding hair.
TEST_F(DepositWindow, ARatioBringsItsAmountAndTheLastTakesTheRemainder) {
  struct Case {
    const char* what;
    double amount, tax;
    const char16_t* taxKind;
    std::vector<const char16_t*> ratios;
    Names amounts;
  };
  const char16_t* tenth = u"10";
  const Case cases[] = {
      {"30 % and 70 % of 1000", 1000, 0, u"2", {u"30", u"70"}, {"300", "700"}},
      // Each 10 % of 1001 is 100.1, kept as 100; the tenth takes the 101
      // left, though ten tenths add up to a hair below 100 %.
      {"ten of 10 % of 1001",
       1001,
       0,
       u"2",
       std::vector<const char16_t*>(10, tenth),
       {"100", "100", "100", "100", "100", "100", "100", "100", "100", "101"}},
      {"a third, rounded", 1000, 0, u"2", {u"33.33"}, {"333"}},
      {"tax included counts the tax", 1000, 50, u"1", {u"100"}, {"1050"}},
      {"tax added does not", 1000, 50, u"2", {u"100"}, {"1000"}},
  };
  StartOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderWorth(c.amount, c.tax, c.taxKind);
    TypeInstalments(c.ratios);
    dm->cdsHand->Post();
    EXPECT_EQ(Cells({u"UC005"}), c.amounts);
    EXPECT_FALSE(dm->Do_CheckUC004_5);
  }
}

// An instalment's ratio is its amount's share of the order's value; the
// amounts that reach the value give the last one what the other ratios
// leave of 100 %.
TEST_F(DepositWindow, AnAmountBringsItsRatioAndAmountsThatReachTheOrderComplete100Percent) {
  struct Case {
    const char* what;
    double amount;
    std::vector<const char16_t*> entries;
    Names ratios;
  };
  const Case cases[] = {
      {"a quarter", 1000, {u"=250"}, {"25.00%"}},
      // 33.33 % of 1000 is kept as 333; the 667 that reach 1000 take
      // 66.67 %, not their own 66.70 %.
      {"the amounts reach the order", 1000, {u"33.33", u"=667"}, {"33.33%", "66.67%"}},
      {"an order without a value", 0, {u"=100"}, {"0.00%"}},
  };
  StartOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderWorth(c.amount);
    TypeInstalments(c.entries);
    dm->cdsHand->Post();
    EXPECT_EQ(Cells({u"UC004"}), c.ratios);
    EXPECT_FALSE(dm->Do_CheckUC005_4);
  }
}

// Saving the deposit grid makes the instalments' ratios the order's deposit
// ratio; ratios above 100 % in all are refused and leave it as it was.
TEST_F(DepositWindow, SavingTheGridMakesTheRatiosTheDepositUnlessTheyExceed100Percent) {
  struct Case {
    const char* what;
    std::vector<const char16_t*> ratios;
    Names codes;
    std::string deposit;
  };
  const Case cases[] = {
      {"40 % and 60 %", {u"40", u"60"}, {}, "100.00%"},
      {"60 % and 50 %", {u"60", u"50"}, {"E102193"}, "10.00%"},
      {"no instalment", {}, {}, "0.00%"},
  };
  StartOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderWorth(1000);
    ASSERT_EQ(plat::U8(form->FindComponent(u"edTC045")->AsControl()->Text()).empty(), false);
    HeadField(u"TC045")->SetText(u"10");
    if (!Instalments()->Redact()) EditInstalments();
    if (c.ratios.empty()) dm->cdsHand->Cancel();
    TypeInstalments(c.ratios);
    seen = driver.Dialogs().size();
    Do(ModalStep::Click(u"frmVORI06HF.btnSave_Dock"));
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Shown(u"edTC045"), c.deposit);
  }
}

// A new instalment is numbered by the window and starts from the order:
// its keys, the order date as the expected receipt date, not closed.
TEST_F(DepositWindow, ANewInstalmentIsNumberedAndStartsFromTheOrder) {
  StartOrder();
  OrderWorth(1000);
  TypeInstalments({u"40", u"60"});
  dm->cdsHand->Post();
  EXPECT_EQ(Cells({u"UC003", u"UC006", u"UC007"}), (Names{"0001|2024/03/20|[ ]", "0002|2024/03/20|[ ]"}));
  EXPECT_EQ(plat::U8(dm->cdsHand->FieldByName(u"UC001")->AsString()), "2201");
  // The number is the window's: its column takes no typing.
  EXPECT_EQ(TypeIntoSubDetailCell(*Instalments(), u"UC003", u"0009").rfind("refused", 0), 0u);
}

// F2 on the expected receipt date opens the shell's date window at the
// row's date (today for none) and writes the date picked.
TEST_F(DepositWindow, F2OnTheReceiptDatePicksADate) {
  StartOrder();
  OrderWorth(1000);
  TypeInstalments({u"40"});
  // The shell's date window answers the date it opened at.
  SetFieldByString(dm->cdsHand->FieldByName(u"UC006"), u"", false);
  Instalments()->DBGridDBBTV->SetFocusedColumn(Instalments()->DBGridDBBTV->GetColumnByFieldName(u"UC006"));
  Key(u"F2");
  EXPECT_EQ(plat::U8(dm->cdsHand->FieldByName(u"UC006")->AsString()), Today());
}

// Closing the deposit window makes the instalments' ratios the order's
// deposit while the order is edited, refuses ratios above 100 % in all
// (the window stays open), and leaves a resting order alone.
TEST_F(DepositWindow, ClosingTheWindowWritesTheDepositWhileTheOrderIsEdited) {
  StartOrder();
  OrderWorth(1000);
  HeadField(u"TC045")->SetText(u"10");
  TypeInstalments({u"60", u"50"});
  dm->cdsHand->Post();
  const std::size_t seen = driver.Dialogs().size();
  bool canClose = true;
  Instalments()->FormCloseQuery(Instalments(), canClose);
  EXPECT_FALSE(canClose);
  ASSERT_EQ(driver.Dialogs().size(), seen + 1);
  EXPECT_EQ(plat::U8(driver.Dialogs().back().request.code), "E102193");
  EXPECT_EQ(Shown(u"edTC045"), "10.00%");

  ExpectSubDetailEntry(*Instalments(), u"UC004", u"40", "");
  canClose = false;
  Instalments()->FormCloseQuery(Instalments(), canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(Shown(u"edTC045"), "100.00%");

  // The order dropped, the window shows a resting order: closing changes
  // nothing.
  Do(ModalStep::Click(u"frmVORI06HF.btnSave_Dock"));
  ASSERT_TRUE(form->DoMyCancel(false));
  ASSERT_FALSE(IsDataSetEditing(dm->cdsMain));
  const std::string before = plat::U8(HeadField(u"TC045")->AsString());
  const std::size_t shown = driver.Dialogs().size();
  Instalments()->FormCloseQuery(Instalments(), canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(plat::U8(HeadField(u"TC045")->AsString()), before);
  EXPECT_EQ(driver.Dialogs().size(), shown);
}

// The deposit command shows the instalments as a dialog, a line being
// typed posted first; closed, their ratios are the order's deposit. Once
// the instalments are docked beside the order, it brings their panel up.
TEST_F(DepositWindow, TheDepositCommandShowsTheInstalmentsAndClosingWritesTheDeposit) {
  Start(u"TC001 <> N''");
  Answer(u"W100115", plat::ui::mrOk);
  TypeOrderHeader();
  Do(ModalStep::Focus(u"gdBody1"));
  TypeIntoCell(0, u"TD004", u"A001");
  TypeIntoCell(0, u"TD008", u"10");
  // In the dialog (in its edit mode, on a first row) the person types 40 %
  // and closes it.
  driver.ScriptModal(u"frmVORI06HF", {ModalStep::Call([this](plat::ui::Form&) {
                                        Instalments()->DBGridDBBTV->SetFocusedColumn(
                                            Instalments()->DBGridDBBTV->GetColumnByFieldName(u"UC004"));
                                      }),
                                      ModalStep::Type(u"DBGrid", u"40")});
  Do(ModalStep::Click(u"btnCOPUC"));
  ASSERT_FALSE(driver.Modals().empty());
  EXPECT_EQ(driver.Modals().back().formName, u"frmVORI06HF");
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsBrowse);
  EXPECT_EQ(Shown(u"edTC045"), "40.00%");
  EXPECT_EQ(Cells({u"UC004", u"UC005"}), (Names{"40.00%|440"}));

  Do(ModalStep::Pin(u"frmVORI06HFDockPanel"));
  Do(ModalStep::Focus(u"edTC012"));
  Do(ModalStep::Click(u"btnCOPUC"));
  EXPECT_EQ(form->ActiveControl(), Instalments()->DBGrid);
}

}  // namespace depositwindowtest
