// The defaults a new sales order and a new line of it start with, the order
// currency's decimals and the clearing of a line's option detail, through
// the order's data module in a window started as the host starts it.
#include <cmath>

#include "platform/core/DateTime.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using plat::data::Field;
using salestest::Vori06Test;

// Reads header and line fields of the open order through the data module, and writes them there
// directly instead of typing into the window's controls. A test starts the window, adds an order,
// then appends a line with NewLine and checks what it holds; PostLine completes the line where a
// further one has to follow it. The text helpers give UTF-8, so expected values can be plain
// string literals.
class Vori06DefaultsTest : public Vori06Test {
 protected:
  Field* Head(plat::WideView name) const { return dm->cdsMain->FieldByName(name); }
  Field* Line(plat::WideView name) const { return dm->cdsBody1->FieldByName(name); }
  std::string HeadText(plat::WideView name) const { return plat::U8(Head(name)->AsWideString()); }
  std::string LineText(plat::WideView name) const { return plat::U8(Line(name)->AsWideString()); }
  // A new line started and, when the item is given, posted as a copy would
  // write it: the line rules held back, so only the defaults are at work.
  void NewLine() { dm->cdsBody1->Append(); }
  // Fills the line that NewLine opened and posts it, with G_Valid2 and G_Valid cleared until the
  // method returns, so the post itself still runs with both off. The discount goes in by SetText
  // as a person writes it, in percent: "80" is stored as 0.8. An empty discount or delivery is not
  // written, which leaves the line's default in place.
  void PostLine(plat::WideView discount, plat::WideView delivery = u"") {
    TSwitchCleared master(form->G_Valid2), lines(form->G_Valid);
    SetFieldByString(Line(u"TD004"), u"A001", false);
    SetFieldByString(Line(u"TD007"), u"W01", false);
    SetFieldByString(Line(u"TD010"), u"PCS", false);
    SetFieldByString(Line(u"TD128"), u"1", false);
    if (!discount.empty()) Line(u"TD026")->SetText(discount);
    if (!delivery.empty()) SetFieldByString(Line(u"TD013"), delivery, false);
    dm->cdsBody1->Post();
  }
  // The month lying offset months from today, as yyyymm: the date is shifted as yyyymmdd and its
  // first six characters are kept. On 20250320 an offset of 1 gives "202504" and -2 gives
  // "202501". Working from today keeps the cases true whenever the tests run.
  static std::string Month(int offset) {
    const WideString day = IncYMD(plat::FormatDateTime(u"yyyymmdd", plat::Today()), u"M", offset);
    return plat::U8(plat::Copy(day, 1, 6));
  }
};

TEST_F(Vori06DefaultsTest, ANewOrderIsDatedTodayOnlyFromTheFirstOpenMonthOnAndShipsFromTheDatesFactory) {
  struct Case {
    const char* what;
    std::string firstOpenMonth;
    bool dated;
  };
  // The middle case is the boundary: a first open month equal to today's month already counts as
  // open. With today in 202503, "202504" leaves the order undated, while "202503" and "202501"
  // date it.
  const Case cases[] = {
      {"the first open month is still to come", Month(1), false},
      {"in the first open month itself", Month(0), true},
      {"a later month", Month(-2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS011", c.firstOpenMonth);
    Start(u"TC001 <> N''");
    AddOrder();
    EXPECT_EQ(HeadText(u"TC039"), c.dated ? Today() : "");
    // Without a date there is no factory to ship from.
    EXPECT_EQ(HeadText(u"TC007"), c.dated ? "01" : "");
    EXPECT_EQ(HeadText(u"TC007C1"), c.dated ? "總廠" : "");
  }
}

TEST_F(Vori06DefaultsTest, ANewOrderTakesTheCompanysTaxRateAndTheInvoiceKindItsParameterNames) {
  struct Case {
    const char* what;
    std::string rate;
    std::string invoiceParameter;
    double expectedRate;
    std::string invoiceKind;
  };
  // The parameter is not copied into the invoice kind: "1" gives "2", while "2" and an empty
  // parameter both give "A". The last case also shows that a rate of zero is taken as it is.
  const Case cases[] = {
      {"two-part invoices", "0.05", "1", 0.05, "2"},
      {"another invoice parameter", "0.08", "2", 0.08, "A"},
      {"no invoice parameter", "0", "", 0, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS004", c.rate);
    SetParameter("SYS026", c.invoiceParameter);
    Start(u"TC001 <> N''");
    AddOrder();
    // The tax kind is expected to be "2" in each case, so it depends neither on the rate nor on
    // the invoice parameter.
    EXPECT_EQ(HeadText(u"TC016"), "2");
    EXPECT_NEAR(Head(u"TC041")->AsFloat(), c.expectedRate, 1e-9);
    EXPECT_EQ(Head(u"TC009")->AsFloat(), 1);
    EXPECT_EQ(HeadText(u"TC121"), c.invoiceKind);
  }
}

TEST_F(Vori06DefaultsTest, ANewOrderStartsUnconfirmedWithItsFlagsOffAndTheFullAmountGiftSettingOfItsDate) {
  Start(u"TC001 <> N''");
  AddOrder();
  const std::pair<const char16_t*, const char*> texts[] = {
      {u"TC027", "N"}, {u"TC019", "1"},  {u"TC050", "N"}, {u"TC092", "N"},  {u"TC106", "1"},  {u"TC074", "0"},
      {u"TC116", "1"}, {u"TC099", "1"},  {u"TC100", "N"}, {u"TC070", "N"},  {u"TC070C", "N"}, {u"TC147", "N"},
      {u"TC153", "N"}, {u"TC153C", "N"}, {u"TC077", "N"}, {u"VH011C", "Y"},
  };
  for (const auto& [name, value] : texts) EXPECT_EQ(HeadText(name), value) << plat::U8(name);
  for (const char16_t* name : {u"TC026", u"TC028", u"TC029", u"TC030", u"TC029C", u"TC031", u"TC052", u"TC073",
                               u"TC103", u"TC107", u"TC108", u"TC109", u"TC110", u"TC111", u"TC112"}) {
    // The null check tells a 0 that was written from a field left empty, which the comparison with
    // 0 is not relied on to do.
    EXPECT_FALSE(Head(name)->IsNull()) << plat::U8(name);
    EXPECT_EQ(Head(name)->AsFloat(), 0) << plat::U8(name);
  }
  // The currency comes with the customer, not with the defaults.
  EXPECT_EQ(HeadText(u"TC008"), "");
}

TEST_F(Vori06DefaultsTest, ANewLineTakesTheCustomersDiscountElseTheLastLinesElseNone) {
  struct Case {
    const char* what;
    const char16_t* customerDefault;
    double customerRate;
    const char16_t* lastLine;  // nullptr: the new line is the first
    double expected;
  };
  // In the first case the two sources disagree, 0.9 from the customer and 0.8 from the last line,
  // so the result shows which one wins. The "N" cases keep a customer rate of 0.9 to show that the
  // rate counts only with the flag at "Y"; without a last line the factor is then 1, the full
  // price.
  const Case cases[] = {
      {"the customer's rate over the last line's", u"Y", 0.9, u"80", 0.9},
      {"the customer's rate on the first line", u"Y", 0.85, nullptr, 0.85},
      {"the last line's rate", u"N", 0.9, u"80", 0.8},
      {"the first line of a customer without a rate", u"N", 0.9, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(u"TC001 <> N''");
    AddOrder();
    // Flag and rate are written straight into the header, without choosing a customer, and before
    // any line is appended, because a line takes its discount while it is being started.
    SetFieldByString(Head(u"TC004C7"), c.customerDefault, false);
    SetFieldByVariant(Head(u"TC004C8"), Variant(c.customerRate), false);
    if (c.lastLine) {
      NewLine();
      PostLine(c.lastLine);
    }
    NewLine();
    EXPECT_NEAR(Line(u"TD026")->AsFloat(), c.expected, 1e-9);
    // The line still open is dropped first, then the order around it, so the next case does not
    // start on top of an unfinished entry.
    dm->cdsBody1->Cancel();
    form->DoMyCancel(false);
  }
}

TEST_F(Vori06DefaultsTest, OnlyTheFirstLineIsDueTodayLaterLinesRepeatTheLineBefore) {
  Start(u"TC001 <> N''");
  AddOrder();
  {
    // The header rules are off only inside this block; the switch is back at its former value
    // before the first line is appended. The project written here is the one the line must show in
    // TD027.
    TSwitchCleared master(form->G_Valid2);
    SetFieldByString(Head(u"TC056"), u"PJ01", false);
  }
  NewLine();
  EXPECT_EQ(LineText(u"TD013"), Today());
  EXPECT_EQ(LineText(u"TD021"), "N");
  EXPECT_EQ(LineText(u"TD027"), "PJ01");
  EXPECT_TRUE(form->G_Valid18);
  // The posted delivery date is far from today, so the second line can only have it from the line
  // before. Had this line kept its default, repeating it and starting at today would look the
  // same.
  PostLine(u"", u"20991231");
  NewLine();
  EXPECT_EQ(LineText(u"TD013"), "20991231");
  const std::pair<const char16_t*, const char*> texts[] = {
      {u"TD045", "9"}, {u"TD049", "1"}, {u"TD016", "N"},  {u"TD080", "1"},   {u"TD096", "1"}, {u"TD088", ""},
      {u"TD089", "3"}, {u"TD090", "0"}, {u"TD088C", "Y"}, {u"TD088C1", "N"}, {u"TD029C", ""},
  };
  for (const auto& [name, value] : texts) EXPECT_EQ(LineText(name), value) << plat::U8(name);
  for (const char16_t* name :
       {u"TD008", u"TD009", u"TD011", u"TD012", u"TD022", u"TD024", u"TD025", u"TD030", u"TD031", u"TD033", u"TD050"})
    EXPECT_EQ(Line(name)->AsFloat(), 0) << plat::U8(name);
  EXPECT_FALSE(dm->Do_CheckUC004_5);
  EXPECT_FALSE(dm->Do_CheckUC005_4);
}

TEST_F(Vori06DefaultsTest, ANewLineClearsWhatTheLastLineLeftBehind) {
  Start(u"TC001 <> N''");
  AddOrder();
  // Each value is set to the opposite of what a fresh line should have, and appending the line is
  // the only step between here and the checks.
  dm->FTD004Return = Variant(u"kept");
  dm->FTD088ReturnS = Variant(u"kept");
  dm->FTD007Validate = true;
  dm->FEPSTT = true;
  dm->Do_CheckUC004_5 = true;
  NewLine();
  EXPECT_TRUE(dm->FTD004Return.IsNull());
  EXPECT_TRUE(dm->FTD088ReturnS.IsNull());
  EXPECT_FALSE(dm->FTD007Validate);
  EXPECT_FALSE(dm->FEPSTT);
  EXPECT_FALSE(dm->Do_CheckUC004_5);
}

TEST_F(Vori06DefaultsTest, ALinesOptionAttributeStartsAtZeroFromTheDatabaseThatKnowsIt) {
  struct Case {
    const char* version;
    const char* attribute;
  };
  // The two versions lie on either side of the change: below it the attribute stays empty, which
  // is not the same as "0".
  for (const Case& c : {Case{"HXDB15.0.0010", ""}, Case{"HXDB15.0.0020", "0"}}) {
    SCOPED_TRACE(c.version);
    SetDBVersion(c.version);
    Start(u"TC001 <> N''");
    AddOrder();
    NewLine();
    EXPECT_EQ(LineText(u"TD115"), c.attribute);
  }
}

// A main order number the new order brings along (a remembered value) is
// dropped only by a database that knows main orders.
TEST_F(Vori06DefaultsTest, ANewOrderForgetsItsMainOrderFromTheDatabaseThatKnowsIt) {
  struct Case {
    const char* version;
    const char* mainOrder;
  };
  for (const Case& c : {Case{"HXDB16.0.0010", "22010000001"}, Case{"HXDB16.0.0020", ""}}) {
    SCOPED_TRACE(c.version);
    SetDBVersion(c.version);
    Start(u"TC001 <> N''");
    AddOrder();
    SetFieldByString(Head(u"TC167"), u"22010000001", false);
    // The number is written after the order was added, so the defaults are run by a direct call
    // with the number already in place.
    dm->DefaultData();
    EXPECT_EQ(HeadText(u"TC167"), c.mainOrder);
  }
}

TEST_F(Vori06DefaultsTest, TheOrderCurrencysDecimalsComeFromTheCachedCurrenciesAndTheLocalOnesFromTheCompanys) {
  struct Case {
    const char* what;
    std::string local;
    const char16_t* currency;
    int unitPrice, amount, cost, other, localAmount;
  };
  // The last case expects 7, the value put into the slots beforehand, and not the 1 stored with
  // the added currency: a currency missing from the cache is not looked up on the server. The
  // local amount follows the company's currency alone, 0 for NTD and 2 for USD, even when the
  // order's currency is unknown.
  const Case cases[] = {
      {"dollars in a Taiwan company", "NTD", u"USD", 4, 2, 4, 2, 0},
      {"yen in a dollar company", "USD", u"JPY", 0, 0, 0, 0, 2},
      {"a currency the window has not cached keeps what was there", "NTD", u"XXX", 7, 7, 7, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS003", c.local);
    Start(u"TC001 <> N''");
    AddOrder();
    // A currency added on the server after the window cached the currencies.
    if (plat::WideString(c.currency) == u"XXX")
      db->ExecuteScript(
          u"INSERT OR REPLACE INTO CMSMF (MF001, MF002, MF003, MF004, MF005, MF006) VALUES ('XXX', 'X', 1, 1, 1, 1);"
          u"INSERT OR REPLACE INTO CMSMG (MG001, MG002, MG003, MG004) VALUES ('XXX', '20000101', 'I', 2);");
    // Slots 5 to 8 are filled with a value that neither cached currency gives, so a slot left
    // alone can be told from one that was written.
    for (int k = 5; k <= 8; ++k) dm->NumberLength[k] = 7;
    {
      TSwitchCleared master(form->G_Valid2);
      SetFieldByString(Head(u"TC008"), c.currency, false);
    }
    dm->Validate_CMSMF();
    EXPECT_EQ(dm->NumberLength[5], c.unitPrice);
    EXPECT_EQ(dm->NumberLength[6], c.amount);
    EXPECT_EQ(dm->NumberLength[7], c.cost);
    EXPECT_EQ(dm->NumberLength[8], c.other);
    EXPECT_EQ(dm->NumberLength[10], c.localAmount);
  }
}

TEST_F(Vori06DefaultsTest, ALinesOptionDetailGoesOnlyWhenThePersonConfirms) {
  struct Case {
    const char* what;
    int rows;
    plat::ui::ModalResult answer;
    int left;
    bool asked;
  };
  const Case cases[] = {
      {"declined", 2, plat::ui::mrCancel, 2, true},
      {"confirmed", 2, plat::ui::mrOk, 0, true},
      {"no rows, no question", 0, plat::ui::mrOk, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(u"TC001 <> N''");
    // A new driver forgets the dialogs and answers met so far, those of the earlier cases
    // included, so that the message list at the end holds this case's question alone. The answer
    // has to be scripted after it.
    driver = plat::ui::ScriptedUiDriver();
    Answer(u"C100015", c.answer);
    AddOrder();
    NewLine();
    PostLine(u"");
    dm->cdsBody1->Edit();
    // Filled as the option window fills rows by itself, its rules held back.
    TSwitchCleared filling(form->G_Valid3);
    // The rows share TM004 and differ in TM006, ITEM-A then ITEM-B. With a count of 0 nothing is
    // appended and the detail stays empty.
    for (int i = 0; i < c.rows; ++i) {
      dm->cdsFoot->Append();
      SetFieldByString(dm->cdsFoot->FieldByName(u"TM004"), u"F01", false);
      SetFieldByString(dm->cdsFoot->FieldByName(u"TM006"), i == 0 ? u"ITEM-A" : u"ITEM-B", false);
      dm->cdsFoot->Post();
    }
    // G_Valid3 is still off here, as the switch is held to the end of the round; the question
    // comes all the same.
    dm->ClearFootRows();
    EXPECT_EQ(dm->cdsFoot->RecordCount(), c.left);
    // Without rows the count is 0 whatever happens, so the empty message list is what proves that
    // nobody was asked.
    EXPECT_EQ(Messages(), c.asked ? (formstest::Names{"C100015"}) : formstest::Names{});
  }
}

// The same question when a person changes the item of a line that has an
// option detail, with the line rules on as the add command sets them.
TEST_F(Vori06DefaultsTest, ChangingTheItemOfALineWithOptionDetailAsksBeforeTheDetailGoes) {
  struct Case {
    const char* what;
    plat::ui::ModalResult answer;
    int left;
  };
  for (const Case& c : {Case{"declined", plat::ui::mrCancel, 2}, Case{"confirmed", plat::ui::mrOk, 0}}) {
    SCOPED_TRACE(c.what);
    Start(u"TC001 <> N''");
    driver = plat::ui::ScriptedUiDriver();
    Answer(u"C100015", c.answer);
    AddOrder();
    // Pointers to the switches let one loop turn them on in the form itself. G_Valid3 is not among
    // them; it is held off only while the detail is filled.
    for (bool* on : {&form->G_Valid, &form->G_Valid2, &form->G_Valid4, &form->G_Valid5, &form->G_Valid12,
                     &form->G_Valid14, &form->G_Valid17})
      *on = true;
    SetFieldByString(Head(u"TC039"), u"20250110", false);
    SetFieldByString(Head(u"TC004"), u"C001", false);
    NewLine();
    Line(u"TD004")->SetText(u"A001");
    dm->cdsBody1->Post();
    dm->cdsBody1->Edit();
    {
      // Filled as the option window fills rows by itself, its rules held back.
      TSwitchCleared filling(form->G_Valid3);
      for (const char16_t* component : {u"ITEM-A", u"ITEM-B"}) {
        dm->cdsFoot->Append();
        SetFieldByString(dm->cdsFoot->FieldByName(u"TM004"), u"F01", false);
        SetFieldByString(dm->cdsFoot->FieldByName(u"TM006"), component, false);
        dm->cdsFoot->Post();
      }
    }
    // The filling block has ended, so G_Valid3 has its former value again when the item changes.
    // The answer decides only about the detail: the new item stays on the line even when the
    // person declines and both rows remain.
    Line(u"TD004")->SetText(u"A005");
    EXPECT_EQ(LineText(u"TD004"), "A005");
    EXPECT_EQ(dm->cdsFoot->RecordCount(), c.left);
    EXPECT_EQ(Messages(), (formstest::Names{"C100015"}));
  }
}

}  // namespace
