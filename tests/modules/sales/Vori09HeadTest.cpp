// The sales return's header rules as a person meets them in the window:
// what a document type, a number, a date, a customer, the staff and codes,
// the currency and rate, the invoice kind and number, the tax type and rate
// and the attribution period bring into the return and when they are
// refused, with the coded message shown; against the SQLite application
// server with the module's seed.
#include <string>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::data::Field;
using plat::ui::ModalStep;
using returntest::Names;

class Vori09HeadTest : public returntest::Vori09Test {
 protected:
  Field* HeadField(const char16_t* name) const { return dm->cdsMain->FieldByName(name); }
  double Number(const char16_t* name) const { return HeadField(name)->AsFloat(); }
  // A new return of the type, typed into the header.
  void NewReturn(plat::WideView type = u"2401", plat::WideView date = u"2024/03/20") {
    AddReturn();
    ASSERT_EQ(Enter(u"edTI001", type), "");
    ASSERT_EQ(Enter(u"edTI034", date), "");
  }
};

// ---- Document type and number ------------------------------------------------------------

TEST_F(Vori09HeadTest, TheDocumentTypeNumbersTheReturnAndSettlesWhatItControls) {
  Start(u"TI001 = N'none'");
  struct Case {
    const char16_t* type;
    std::string outcome;
    std::string number, name, kind;
    bool instantConfirm, lots, flowEditable;
  };
  const Case cases[] = {
      {u"2401", "", "0001", "銷貨退回", "24", false, false, false},
      // Numbered by hand: confirmed and printed right after the save, its
      // lots numbered automatically.
      {u"2402", "", "", "手動編號銷退", "24", true, true, false},
      // A multi-party-trade return goes on to its flow code.
      {u"2901", "", "0001", "多角貿易銷退", "29", false, false, true},
      // An order's type is none of a return's.
      {u"2201", "refused E100007", "", "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.type));
    AddReturn();
    EXPECT_EQ(Enter(u"edTI001", c.type), c.outcome);
    if (c.outcome.empty()) {
      EXPECT_EQ(Head(u"TI002"), c.number);
      EXPECT_EQ(Shown(u"edTI002"), c.number);
      EXPECT_EQ(Head(u"TI001C1"), c.name);
      EXPECT_EQ(Head(u"TI001C2"), c.kind);
      EXPECT_EQ(dm->IsSeq(), !c.number.empty());
      EXPECT_EQ(form->CfmMode() == wmInstant, c.instantConfirm);
      EXPECT_EQ(form->PrtMode() == pmInstant, c.instantConfirm);
      EXPECT_EQ(dm->FMQ094, c.lots);
      EXPECT_EQ(Head(u"MQ095C"), c.lots ? "3" : "");
      EXPECT_EQ(!HeadField(u"TI042")->ReadOnly(), c.flowEditable);
      // No sign-off flow is set up for the return's types.
      EXPECT_EQ(Head(u"TI041"), "N");
    }
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// A return that has lines keeps its project control: a type of another
// control is refused, one of the same is taken; a number already stored
// under the type is refused.
TEST_F(Vori09HeadTest, ATypeOfAnotherProjectControlAndATakenNumberAreRefused) {
  db->Execute(
      u"INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI008) VALUES "
      u"('DEMO', 'DEMO', '20240105', 1, '2402', 'R0001', '20240105', 'C001', 'NTD')");
  Start(u"TI001 = N'none'");
  NewReturn(u"2402");
  EXPECT_EQ(Enter(u"edTI002", u"R0001"), "refused E000002");
  EXPECT_EQ(Enter(u"edTI002", u"R0002"), "");
  ASSERT_EQ(Enter(u"edTI004", u"C001"), "");
  EnterLines();
  TypeLine(u"A001", u"1");
  struct Case {
    const char16_t* type;
    std::string outcome;
  };
  // 2402 and 2403 control their projects, 2401 and 2901 do not.
  for (const Case& c : {Case{u"2401", "refused EA00063"}, Case{u"2403", ""}, Case{u"2901", "refused EA00063"}}) {
    SCOPED_TRACE(plat::U8(c.type));
    EXPECT_EQ(Enter(u"edTI001", c.type), c.outcome);
  }
  EXPECT_EQ(Head(u"TI001"), "2403");
}

// ---- Dates ---------------------------------------------------------------------------------

// The document date: not before the first open day or month, the return
// date and the declaration month with it (the later of it and the invoice
// date), the rate of its day, and a customer closed down by then warned of.
TEST_F(Vori09HeadTest, TheDocumentDateIsCheckedAndBringsTheReturnDateMonthAndRate) {
  struct Case {
    const char* what;
    const char16_t* openFrom;  // SYS011
    const char16_t* date;
    const char16_t* invoiceDate;
    std::string outcome, returnDate, month, rate;
  };
  const Case cases[] = {
      {"the first open day itself", u"20240315", u"2024/03/15", u"", " W100101", "20240315", "202403", "30.5"},
      {"the day before it", u"20240315", u"2024/03/14", u"", "refused E100013", "", "", ""},
      {"the first day of the open month", u"202403", u"2024/03/01", u"", "", "20240301", "202403", "30.5"},
      {"the last day of the month before", u"202403", u"2024/02/29", u"", "refused E100013", "", "", ""},
      {"no such day", u"202401", u"2024/13/40", u"", "refused E000005", "", "", ""},
      {"before the invoice date", u"202401", u"2024/03/08", u"20240520", "", "20240308", "202405", "30.5"},
      // The customer closed down on 2024-03-10: a date from then on is
      // warned of, and kept.
      {"after the invoice date", u"202401", u"2024/06/02", u"20240520", " W100101", "20240602", "202406", "31.2"},
      {"on the invoice date", u"202401", u"2024/05/20", u"20240520", " W100101", "20240520", "202405", "30.5"},
      {"a closed-down customer's last day", u"202401", u"2024/03/10", u"", " W100101", "20240310", "202403", "30.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS011", plat::U8(c.openFrom));
    Start(u"TI001 = N'none'");
    AddReturn();
    // A type numbered by hand: the number waits for no date.
    ASSERT_EQ(Enter(u"edTI001", u"2402"), "");
    ASSERT_EQ(Enter(u"edTI004", u"RC03"), "");
    // The return's invoice, as the invoice dialog gives it.
    SetFieldByString(HeadField(u"TI017"), c.invoiceDate, false);
    ASSERT_EQ(Enter(u"edTI008", u"USD"), "");
    const std::string before = Head(u"TI003");
    EXPECT_EQ(Enter(u"edTI034", c.date), c.outcome);
    if (c.outcome.rfind("refused", 0) == 0) {
      EXPECT_EQ(Head(u"TI003"), before);
      continue;
    }
    EXPECT_EQ(Head(u"TI003"), c.returnDate);
    EXPECT_EQ(Head(u"TI033"), c.month);
    EXPECT_EQ(Head(u"TI009"), c.rate);
    if (c.outcome.empty()) continue;
    EXPECT_EQ(plat::U8(driver.Dialogs().back().request.text).rfind("客戶已於 2024/03/10 歇業", 0), 0u);
  }
}

// ---- Codes ---------------------------------------------------------------------------------

// Each code of the header fills its name or is refused with its message;
// the salesperson collects too until someone else is named.
TEST_F(Vori09HeadTest, EachHeaderCodeFillsItsNameOrIsRefused) {
  Start(u"TI001 = N'none'");
  NewReturn(u"2901");
  struct Case {
    const char16_t* edit;
    const char16_t* text;
    std::string outcome;
    const char16_t* filled;  // the field the code fills
    std::string value;
  };
  const Case cases[] = {
      {u"edTI005", u"D02", "", u"TI005C", "外銷部"},
      {u"edTI005", u"DX", "refused E000001", u"TI005C", "外銷部"},
      {u"edTI007", u"02", "", u"TI007C", "二廠"},
      {u"edTI007", u"99", "refused E000001", u"TI007C", "二廠"},
      {u"edTI006", u"S002", "", u"TI022", "S002"},
      {u"edTI006", u"SX", "refused E100032", u"TI006C", "李業務"},
      {u"edTI006", u"S001", "", u"TI022", "S002"},
      {u"edTI022", u"SX", "refused E100032", u"TI022", "S002"},
      {u"edTI022", u"S001", "", u"TI022C", "王業務"},
      {u"edTI030", u"S002", "", u"TI030C", "李業務"},
      {u"edTI030", u"SX", "refused E000001", u"TI030C", "李業務"},
      {u"edTI039", u"P02", "", u"TI039C", "貨到付款"},
      {u"edTI039", u"P99", "refused E000001", u"TI039C", "貨到付款"},
      {u"edTI042", u"01", "", u"TI042C", "三角貿易流程"},
      {u"edTI042", u"02", "refused E100401", u"TI042", "01"},
      {u"edTI042", u"99", "refused E100007", u"TI042", "01"},
      {u"edTI008", u"XXX", "refused E000001", u"TI008", "NTD"},
      {u"edTI008", u"USD", "", u"TI009", "30.5"},
      {u"edTI009", u"0", "refused E100006", u"TI009", "30.5"},
      {u"edTI009", u"-2", "refused E100006", u"TI009", "30.5"},
      {u"edTI036", u"-1", "refused E100012", u"TI036", "0.05"},
      {u"edTI033", u"2024/13", "refused ", u"TI033", "202403"},
      // A business number that fails its check is warned of and kept.
      {u"edTI015", u"12345678", " W100021", u"TI015", "12345678"},
      {u"edTI015", u"04595257", "", u"TI015", "04595257"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.edit) + " " + plat::U8(c.text));
    EXPECT_EQ(Enter(c.edit, c.text), c.outcome);
    EXPECT_EQ(Head(c.filled), c.value);
  }
  // Without owner groups the company's returns take none.
  EXPECT_FALSE(form->FindComponent(u"edDataGroup")->AsControl()->Visible());
  // The document currency's decimals round the return's amounts.
  EXPECT_EQ(dm->NumberLength[6], 2);
  EXPECT_EQ(dm->NumberLength[10], 0);
}

// Owner groups are checked only where the company keeps them.
TEST_F(Vori09HeadTest, TheDataGroupIsCheckedWhereTheCompanyKeepsGroups) {
  SetParameter("SYS077", "Y");
  Start(u"TI001 = N'none'");
  NewReturn();
  EXPECT_EQ(Enter(u"edDataGroup", u"GX"), "refused E000001");
  EXPECT_EQ(Enter(u"edDataGroup", u"G02"), "");
  EXPECT_EQ(Head(u"DataGroup"), "G02");
  // The customer brings its own group.
  EXPECT_EQ(Enter(u"edTI004", u"C001"), "");
  EXPECT_EQ(Head(u"DataGroup"), "G01");
}

// ---- Customer ------------------------------------------------------------------------------

// A customer fills the return from its row; a branch takes its head
// office's invoice data and collector; a code the table does not know is
// warned of and kept; an emptied customer takes the company's defaults.
TEST_F(Vori09HeadTest, TheCustomerFillsTheReturnAndABranchTakesItsHeadOfficesInvoiceData) {
  StartWithSystems(u"EIN");
  NewReturn();
  struct Case {
    const char16_t* customer;
    std::string outcome;
    std::vector<std::pair<const char16_t*, std::string>> filled;
  };
  const Case cases[] = {
      {u"C001",
       "",
       {{u"TI004C", "台北客戶"},
        {u"TI021", "台北示範客戶股份有限公司"},
        {u"TI005", "D01"},
        {u"TI005C", "業務部"},
        {u"TI006C", "王業務"},
        {u"TI008", "NTD"},
        {u"TI012", "2"},
        {u"TI013", "2"},
        {u"TI015", "04595257"},
        {u"TI039C", "月結30天"},
        // The collector is the customer's own, none here: the salesperson's
        // default gives way to it.
        {u"TI022", ""},
        {u"TI046", "台北市信義路1號"},
        {u"TI049", "陳先生"},
        {u"TI056", "採購部"},
        {u"TI057", "林小姐"},
        {u"TI085", "1"},
        {u"TI061", "N"}}},
      {u"RC01",
       "",
       {{u"TI021", "退貨總店股份有限公司"},
        {u"TI015", "04595257"},
        {u"TI022", "S002"},
        {u"TI022C", "李業務"},
        {u"TI012", "3"},
        {u"TI047", "台中市西屯路2號"},
        {u"MA162C", "Y"},
        {u"MA036C", "0.95"},
        {u"MA157C", "VAC01"},
        {u"TI104", "rc01-einv@example.com"},
        {u"TI061", "Y"},
        {u"TI004C5", "Y"}}},
      // Its head office is unknown: the branch's own data stays.
      {u"RC05", "", {{u"TI021", "無總店分店有限公司"}, {u"TI015", "12345675"}}},
      {u"ZZZ", " W000004", {{u"TI004", "ZZZ"}, {u"TI004C", ""}, {u"TI021", "無總店分店有限公司"}}},
      {u"", "", {{u"TI004C", ""}, {u"TI021", ""}, {u"TI012", "2"}, {u"TI013", "2"}, {u"TI008", "NTD"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.customer));
    EXPECT_EQ(Enter(u"edTI004", c.customer), c.outcome);
    for (const auto& [field, value] : c.filled) EXPECT_EQ(Head(field), value) << plat::U8(field);
    if (plat::U8(c.customer) == "RC01") EXPECT_EQ(dm->FCOPMA149, u"2");
  }
  // A project chosen holds the customer it was chosen for; clearing it lets
  // the customer go again.
  ASSERT_EQ(Enter(u"edTI004", u"C001"), "");
  ASSERT_EQ(Enter(u"edTI058", u"PJ01"), "");
  EXPECT_EQ(Head(u"TI058C"), "示範專案");
  EXPECT_TRUE(HeadField(u"TI004")->ReadOnly());
  EXPECT_EQ(Enter(u"edTI058", u"PJ02"), "refused E000001");
  ASSERT_EQ(Enter(u"edTI058", u""), "");
  EXPECT_FALSE(HeadField(u"TI004")->ReadOnly());
}

// ---- Invoice kind and number -----------------------------------------------------------------

// Each invoice system offers and takes only its own kinds: "1" to "7"
// under SYS026 "1", "A" to "C" under "2", where a new return's own "A"
// passes; a kind of the other system reaching the return from its
// customer is refused.
TEST_F(Vori09HeadTest, EachInvoiceSystemRefusesTheOthersKinds) {
  struct Case {
    const char* system;
    const char16_t* customer;
    std::string outcome, kind;
  };
  const Case cases[] = {
      {"1", u"C001", "", "2"},
      {"1", u"RC04", "refused E100312", "2"},
      {"2", u"RC04", "", "A"},
      {"2", u"C001", "refused E100312", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " " + plat::U8(c.customer));
    SetParameter("SYS026", c.system);
    Start(u"TI001 = N'none'");
    EXPECT_EQ(plat::U8(plat::Trim(GetStrPropValue(form->cboTI012, u"Items"))),
              c.system == std::string("1") ? "1.二聯式\r\n2.三聯式\r\n3.二聯式收銀機發票\r\n4.三聯式收銀機發票\r\n"
                                             "5.電子計算機發票\r\n6.免用統一發票\r\n7.電子發票"
                                           : "A.增值稅專用發票\r\nB.普通發票\r\nC.免用發票");
    NewReturn();
    EXPECT_EQ(Head(u"TI012"), c.system == std::string("1") ? "2" : "A");
    EXPECT_EQ(Enter(u"edTI004", c.customer), c.outcome);
    EXPECT_EQ(Head(u"TI012"), c.kind);
  }
  // Under "2" each of "A" to "C" passes from the list, which has no "7".
  for (const char16_t* kind : {u"B", u"C", u"A"}) EXPECT_EQ(Choose(u"cboTI012", kind), "") << plat::U8(kind);
  EXPECT_EQ(Choose(u"cboTI012", u"7"), "no item 7");
  EXPECT_EQ(Head(u"TI012"), "A");
}

// Under SYS026 "1" an invoice number given is checked by its form when the
// kind changes (none for kind "6"), and cleared when wrong; kind "6" of an
// untaxed return takes no tax rate. Under "2" kind "A" gives the lines no
// invoice of their own.
TEST_F(Vori09HeadTest, TheInvoiceKindChecksTheInvoiceNumberAndLocksTheLinesInvoice) {
  Start(u"TI001 = N'none'");
  NewReturn();
  ASSERT_EQ(Enter(u"edTI004", u"C001"), "");
  struct Case {
    const char16_t* number;
    const char16_t* kind;
    std::string outcome, kept;
  };
  const Case cases[] = {
      {u"AB1234567", u"3", " E100044", ""},
      {u"ab12345678", u"1", " E100068", ""},
      {u"AB12345678", u"3", "", "AB12345678"},
      {u"ab1", u"6", "", "ab1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    // The invoice number as the invoice dialog gives it.
    SetFieldByString(HeadField(u"TI014"), c.number, false);
    EXPECT_EQ(Choose(u"cboTI012", c.kind), c.outcome);
    EXPECT_EQ(Head(u"TI012"), plat::U8(c.kind));
    EXPECT_EQ(Head(u"TI014"), c.kept);
  }
  SetFieldByString(HeadField(u"TI014"), u"", false);
  ASSERT_EQ(Choose(u"cboTI013", u"3"), "");
  ASSERT_EQ(Choose(u"cboTI012", u"2"), "");
  ASSERT_EQ(Choose(u"cboTI012", u"6"), "");
  EXPECT_EQ(Number(u"TI036"), 0);

  SetParameter("SYS026", "2");
  Start(u"TI001 = N'none'");
  NewReturn();
  ASSERT_EQ(Enter(u"edTI004", u"RC04"), "");
  auto columnReadOnly = [this](const char16_t* field) {
    return !form->gdBody1DBBTV->GetColumnByFieldName(field)->Editing();
  };
  // The customer's kind "A" closed the lines' invoice columns already.
  EXPECT_TRUE(columnReadOnly(u"TJ041"));
  EXPECT_TRUE(columnReadOnly(u"TJ042"));
  ASSERT_EQ(Choose(u"cboTI012", u"B"), "");
  EXPECT_FALSE(columnReadOnly(u"TJ041"));
  EXPECT_FALSE(columnReadOnly(u"TJ042"));
  EnterLines();
  TypeLine(u"A001", u"1");
  TypeIntoCell(0, u"TJ041", u"AB12345678");
  // The line left without its invoice date is warned of; the person goes on.
  Answer(u"W100250", plat::ui::mrOk);
  ASSERT_EQ(Choose(u"cboTI012", u"A"), " W100250");
  EXPECT_TRUE(columnReadOnly(u"TJ041"));
  EXPECT_TRUE(columnReadOnly(u"TJ042"));
  EXPECT_EQ(Line(u"TJ041"), "");
  ASSERT_EQ(Choose(u"cboTI012", u"C"), "");
  EXPECT_FALSE(columnReadOnly(u"TJ041"));
}

// ---- Attribution period ----------------------------------------------------------------------

// A period is a whole number from 1 to 99, one digit or two; a type that
// settles directly takes none.
TEST_F(Vori09HeadTest, TheAttributionPeriodIsAWholeNumberFromOneTo99) {
  Start(u"TI001 = N'none'");
  NewReturn();
  struct Case {
    const char16_t* typed;
    std::string outcome, stored;
  };
  const Case cases[] = {
      {u"5", "", "05"},  {u"0", "refused E100006", "05"}, {u"00", "refused E100006", "05"}, {u"99", "", "99"},
      {u"12", "", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    EXPECT_EQ(Enter(u"edTI109", c.typed), c.outcome);
    EXPECT_EQ(Head(u"TI109"), c.stored);
  }
  // What no edit lets a person type, a rule refuses the same.
  struct Written {
    const char16_t* value;
    std::string code;
  };
  for (const Written& w : {Written{u"ab", "E100006"}, Written{u"-1", "E100006"}, Written{u"1.", "E100006"}}) {
    SCOPED_TRACE(plat::U8(w.value));
    const std::size_t seen = driver.Dialogs().size();
    EXPECT_THROW(SetFieldByString(HeadField(u"TI109"), w.value, false), plat::AbortError);
    EXPECT_EQ(Since(seen), " " + w.code);
    EXPECT_EQ(Head(u"TI109"), "12");
  }
  Do(ModalStep::Click(u"btnCancel"));
  NewReturn(u"2402");
  EXPECT_EQ(Enter(u"edTI109", u"3"), "refused E103018");
  EXPECT_EQ(Head(u"TI109"), "");
}
}  // namespace
