// The sales return's e-invoice allowance on returns stored on the server and
// opened in the window: the allowance detail made for a new return and
// refreshed for a changed one (EINMD, EINME read back from the database
// file), the void refused while a breakdown order or the platform still
// holds the return, the detail maintenance started with the return's
// columns, and the tax registration of a line's invoice. The e-invoice
// platform's database is a file of its own beside the server's, which the
// server was told about.
#include <string>
#include <utility>
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "runtime/TextUtils.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalResult;
using plat::ui::ModalStep;
using returntest::Names;

using AllowanceValue = std::pair<const char16_t*, Variant>;

class Vori09AllowanceTest : public returntest::Vori09Test {
 protected:
  // An unconfirmed e-invoiced return of C001 whose seller issues the
  // allowance: 100 and 5 in local currency, 3.3 and 0.17 in the document's.
  void StoreAllowanceReturn(const char16_t* number, const std::vector<AllowanceValue>& values = {}) {
    StoreRow(u"COPTI",
             {{u"TI001", Variant(u"2401")},
              {u"TI002", Variant(number)},
              {u"TI034", Variant(u"20240320")},
              {u"TI004", Variant(u"C001")},
              {u"TI007", Variant(u"01")},
              {u"TI008", Variant(u"USD")},
              {u"TI009", Variant(30.3)},
              {u"TI033", Variant(u"202403")},
              {u"TI019", Variant(u"N")},
              {u"TI012", Variant(u"7")},
              {u"TI061", Variant(u"Y")},
              {u"TI013", Variant(u"2")},
              {u"TI010", Variant(3.3)},
              {u"TI011", Variant(0.17)},
              {u"TI037", Variant(100.0)},
              {u"TI038", Variant(5.0)},
              {u"TI036", Variant(0.05)},
              {u"TI043", Variant(u"N")}},
             values);
  }
  // A line invoiced on XY00000001 of 2024-03-05 (no book of the seed holds
  // it), from the delivery given.
  void StoreAllowanceLine(const char16_t* number, const char16_t* seq, const std::vector<AllowanceValue>& values = {}) {
    StoreRow(u"COPTJ",
             {{u"TJ001", Variant(u"2401")},
              {u"TJ002", Variant(number)},
              {u"TJ003", Variant(seq)},
              {u"TJ004", Variant(u"A001")},
              {u"TJ005", Variant(u"甲品")},
              {u"TJ007", Variant(1.0)},
              {u"TJ008", Variant(u"PCS")},
              {u"TJ013", Variant(u"W01")},
              {u"TJ030", Variant(u"1")},
              {u"TJ021", Variant(u"N")},
              {u"TJ041", Variant(u"XY00000001")},
              {u"TJ042", Variant(u"20240305")},
              {u"TJ033", Variant(100.0)},
              {u"TJ034", Variant(5.0)}},
             values);
  }
  void StoreDelivery(const char16_t* number, double amount, double tax) {
    StoreRow(u"COPTG", {{u"TG001", Variant(u"2301")},
                        {u"TG002", Variant(number)},
                        {u"TG004", Variant(u"C001")},
                        {u"TG045", Variant(amount)},
                        {u"TG046", Variant(tax)}});
  }
  // The e-invoice platform: its database file, which the server is told
  // about, its registration 12345678 active from 2024 on, the company's tax
  // registration TX1 of that number whose book runs XY00000001 to
  // XY00000099, and the company's e-invoice settings naming it.
  void MakePlatform() {
    db->Execute(u"INSERT INTO SRV_OTHER_DATABASE (DB_NAME, PURPOSE) VALUES ('QXR_TRFDB', 'e-invoice platform')");
    {
      host::SqlDatabase platform(tmp_.Wide("QXR_TRFDB.db"));
      platform.ExecuteScript(
          u"CREATE TABLE TRANSFER (SERIES_NO TEXT, PROCESS_STATUS TEXT);"
          u"CREATE TABLE THIRD_BASE (UNI_CODE TEXT, STATUS TEXT, EFFECTIVE_DATE_START TEXT, EFFECTIVE_DATE_END TEXT);"
          u"INSERT INTO THIRD_BASE VALUES ('12345678', '1', '20240101', '20991231');");
    }
    StoreRow(u"TAXMA", {{u"MA001", Variant(u"TX1")}, {u"MA003", Variant(u"12345678")}});
    StoreRow(u"TAXMB", {{u"MB001", Variant(u"TX1")},
                        {u"MB002", Variant(u"7")},
                        {u"MB003", Variant(u"XY00000001")},
                        {u"MB004", Variant(u"XY00000099")},
                        {u"MB006", Variant(u"XY00000001")},
                        {u"MB007", Variant(u"XY00000099")}});
    UseEInvoicePlatform();
    SetParameter("QXRIN001", "QXR_TRFDB");
    SetParameter("HX_EIN01", "OTHERDB||DEMODB");
  }
  void Platform(const std::string& sql) {
    host::SqlDatabase platform(tmp_.Wide("QXR_TRFDB.db"));
    platform.ExecuteScript(plat::W(sql));
  }
  // The header row the save hands over, of the values given.
  static Variant Row(const char16_t* number, const char16_t* kind, const char16_t* printItems,
                     const char16_t* sellerIssues, double amount = 3.3, double tax = 0.17, double local = 100,
                     double localTax = 5) {
    return plat::VarArrayOf({Variant(u"2401"), Variant(number), Variant(kind), Variant(printItems), Variant(amount),
                             Variant(tax), Variant(local), Variant(localTax), Variant(sellerIssues)});
  }
  static Variant Invoice(bool single, const char16_t* number = u"", const char16_t* date = u"") {
    return plat::VarArrayOf({Variant(single), Variant(number), Variant(date)});
  }
  Names Details(const std::string& number) {
    return StoredRows("SELECT MD001, MD007, MD008, MD009, MD010 FROM EINMD WHERE MD014 = '" + number + "'");
  }
  Names DetailLines(const std::string& number) {
    return StoredRows("SELECT ME002, ME003, ME019 FROM EINME WHERE ME001 IN (SELECT MD001 FROM EINMD WHERE MD014 = '" +
                      number + "') ORDER BY ME002");
  }
  // The coded messages shown since the last call, kind and code.
  Names Shown() {
    Names out;
    for (std::size_t i = seen_; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    seen_ = driver.Dialogs().size();
    return out;
  }
  std::string LastText() const {
    return driver.Dialogs().empty() ? std::string() : plat::U8(driver.Dialogs().back().request.text);
  }
  std::size_t seen_ = 0;
};

// ---- The allowance detail --------------------------------------------------------------------

// A new return gets its allowance where the seller issues it and either the
// customer has it printed or every group of the return's lines agrees with
// its delivery in amount or tax; only for an electronic invoice.
TEST_F(Vori09AllowanceTest, ANewReturnGetsItsAllowanceDetailByTheSellerTheCustomerAndItsDeliveries) {
  StoreDelivery(u"AD01", 100, 5);
  StoreDelivery(u"AD02", 100, 6);  // the tax differs, the amount agrees
  StoreDelivery(u"AD03", 90, 4);   // both differ
  struct Case {
    const char16_t* number;
    const char16_t *kind, *printItems, *sellerIssues;
    const char16_t* delivery;  // of the line; "" none
    Names shown;
    bool made;
  } cases[] = {
      {u"AN01", u"7", u"Y", u"Y", u"AD03", {"I100384"}, true},
      {u"AN02", u"2", u"Y", u"Y", u"AD01", {}, false},  // no electronic invoice
      {u"AN03", u"7", u"N", u"Y", u"AD01", {"I100384"}, true},
      {u"AN04", u"7", u"N", u"Y", u"AD02", {"I100384"}, true},
      {u"AN05", u"7", u"N", u"Y", u"AD03", {}, false},
      {u"AN06", u"7", u"N", u"Y", u"", {}, false},  // a line without its delivery
      {u"AN07", u"7", u"Y", u"N", u"AD01", {}, false},
      {u"AN08", u"7", u"N", u"N", u"AD01", {}, false},
  };
  for (const Case& c : cases) {
    StoreAllowanceReturn(c.number, {{u"TI012", Variant(c.kind)}});
    StoreAllowanceLine(c.number, u"0001",
                       {{u"TJ015", Variant(*c.delivery ? u"2301" : u"")}, {u"TJ016", Variant(c.delivery)}});
  }
  StartWithSystems(u"EIN");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    form->HandleEINMD(0, c.number, Invoice(true, u"XY00000001", u"20240305"),
                      Row(c.number, c.kind, c.printItems, c.sellerIssues));
    EXPECT_EQ(Shown(), c.shown);
    const std::string number = plat::U8(c.number);
    EXPECT_EQ(Details(number), c.made ? Names{"VORI09-2401-" + number + "|100.0|5.0|3.3|0.17"} : Names{});
    if (c.made) EXPECT_NE(LastText().find("VORI09-2401-" + number), std::string::npos) << LastText();
  }
  EXPECT_EQ(DetailLines("AN01"), Names{"0001|XY00000001|20240305"});

  // The server's answers: a detail there already is only logged, a return
  // the server does not know is shown.
  form->HandleEINMD(0, u"AN01", Invoice(false), Row(u"AN01", u"7", u"Y", u"Y"));
  EXPECT_EQ(Shown(), Names{});
  EXPECT_NE(AlertLog("VORI09").find("2401-AN01-發票明細檔回傳訊息:2001"), std::string::npos) << AlertLog("VORI09");
  form->HandleEINMD(0, u"NONE", Invoice(false), Row(u"NONE", u"7", u"Y", u"Y"));
  EXPECT_EQ(Shown(), Names{"I100383"});
}

// A changed return's detail is refreshed when its totals still agree but
// their split changed; totals that differ are only warned of; the single
// invoice of the return goes onto the detail's lines.
TEST_F(Vori09AllowanceTest, AChangedReturnsDetailIsRefreshedWarnedOfAndTakesItsSingleInvoice) {
  StoreAllowanceReturn(u"AC01");
  StoreAllowanceLine(u"AC01", u"0001");
  StoreAllowanceLine(u"AC01", u"0002");
  StartWithSystems(u"EIN");
  form->HandleEINMD(0, u"AC01", Invoice(false), Row(u"AC01", u"7", u"Y", u"Y"));
  ASSERT_EQ(Details("AC01"), Names{"VORI09-2401-AC01|100.0|5.0|3.3|0.17"});
  Shown();

  struct Case {
    const char* what;
    Variant row;
    const char16_t* stored;  // the return's amounts as saved: local, local tax
    Names shown;
    std::string detail;  // its local amount and tax after
  } cases[] = {
      {"the same amounts", Row(u"AC01", u"7", u"Y", u"Y"), u"100,5", {}, "100.0|5.0"},
      {"the totals agree, their split changed",
       Row(u"AC01", u"7", u"Y", u"Y", 3.3, 0.17, 99, 6),
       u"99,6",
       {},
       "99.0|6.0"},
      {"the local totals differ", Row(u"AC01", u"7", u"Y", u"Y", 3.3, 0.17, 80, 4), u"80,4", {"W100249"}, "99.0|6.0"},
      {"both totals differ",
       Row(u"AC01", u"7", u"Y", u"Y", 2, 0.1, 80, 4),
       u"80,4",
       {"W100249", "W100249"},
       "99.0|6.0"},
      {"no electronic invoice", Row(u"AC01", u"2", u"Y", u"Y", 3.3, 0.17, 100, 5), u"100,5", {}, "99.0|6.0"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t i = 0; i < c.shown.size(); ++i) AnswerOnce(u"W100249", plat::ui::mrOk);
    const WideString stored(c.stored);
    db->Execute(u"UPDATE COPTI SET TI037 = ?, TI038 = ? WHERE TI002 = 'AC01'",
                {Variant(plat::StrToFloat(stored.substr(0, stored.find(u',')))),
                 Variant(plat::StrToFloat(stored.substr(stored.find(u',') + 1)))});
    form->HandleEINMD(1, u"AC01", Invoice(false), c.row);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(StoredRows("SELECT MD007, MD008 FROM EINMD WHERE MD014 = 'AC01'"), Names{c.detail});
  }
  EXPECT_NE(LastText().find("原幣銷退金額+原幣銷退稅額=2.1"), std::string::npos) << LastText();

  // The single invoice goes onto every line of the detail; Cancel on the
  // warning ends it before.
  form->HandleEINMD(1, u"AC01", Invoice(true, u"XY00000007", u"20240306"),
                    Row(u"AC01", u"7", u"Y", u"Y", 3.3, 0.17, 99, 6));
  EXPECT_EQ(DetailLines("AC01"), (Names{"0001|XY00000007|20240306", "0002|XY00000007|20240306"}));
  AnswerOnce(u"W100249", plat::ui::mrCancel);
  form->HandleEINMD(1, u"AC01", Invoice(true, u"XY00000008", u"20240307"),
                    Row(u"AC01", u"7", u"Y", u"Y", 3.3, 0.17, 1, 1));
  EXPECT_EQ(DetailLines("AC01"), (Names{"0001|XY00000007|20240306", "0002|XY00000007|20240306"}));
}

// A failure on the server lets the save stand: it is logged and told, and
// the routine returns.
TEST_F(Vori09AllowanceTest, AFailureOfTheDetailIsLoggedAndToldWithoutEndingTheSave) {
  StoreAllowanceReturn(u"AF01");
  StoreAllowanceLine(u"AF01", u"0001");
  db->Execute(u"CREATE TRIGGER EINMD_REFUSED BEFORE INSERT ON EINMD BEGIN SELECT RAISE(ABORT, 'EINMD refused'); END");
  StartWithSystems(u"EIN");
  form->HandleEINMD(0, u"AF01", Invoice(false), Row(u"AF01", u"7", u"Y", u"Y"));
  EXPECT_EQ(Shown(), Names{"E900339"});
  EXPECT_NE(LastText().find("EINMD refused"), std::string::npos) << LastText();
  EXPECT_NE(AlertLog("VORI09").find("2401-AF01"), std::string::npos) << AlertLog("VORI09");
  EXPECT_EQ(Details("AF01"), Names{});
}

// A new return's save makes its allowance under the number the save gave:
// with the save-only button after the save, and in the instant confirm
// before the confirm, which holds the save's own commission copy back.
TEST_F(Vori09AllowanceTest, TheSaveOfANewReturnMakesItsAllowance) {
  // The customer has its item numbers printed on its invoices.
  db->Execute(u"UPDATE COPMA SET MA158 = 'Y' WHERE MA001 = 'C001'");
  // The electronic invoices' registered book.
  StoreRow(u"TAXMB", {{u"MB001", Variant(u"TX9")},
                      {u"MB002", Variant(u"7")},
                      {u"MB003", Variant(u"XY00000001")},
                      {u"MB004", Variant(u"XY00000099")}});
  UseHostTransactionManager();
  struct Case {
    const char* what;
    const char16_t* confirmAtOnce;  // the return type's MQ010
    const char16_t* button;
    const char* confirmed;
  };
  const Case cases[] = {
      {"saved only", u"N", u"btnSave2", "N"},
      // The save that goes on to the confirm (not the save-only button).
      {"confirmed at once", u"Y", u"btnOK", "Y"},
  };
  std::string seen = "''";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"UPDATE CMSMQ SET MQ010 = ? WHERE MQ001 = '2401'", {Variant(c.confirmAtOnce)});
    StartWithSystems(u"EIN");
    TypeReturnHeader();
    ChooseOnPage(u"cboTI012", u"7");
    Do(ModalStep::Check(u"chkTI061", true));
    EnterLines();
    TypeLine(u"A001", u"1");
    SetFieldByString(dm->cdsBody1->FieldByName(u"TJ041"), u"XY00000001", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TJ042"), u"20240305", false);
    Do(ModalStep::Click(c.button));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
    const Names saved = StoredRows(
        "SELECT TI002, TI019 FROM COPTI WHERE TI004 = 'C001' AND TI012 = '7' AND TI002 "
        "NOT IN (" +
        seen + ")");
    ASSERT_EQ(saved.size(), 1u);
    const std::string number = saved[0].substr(0, saved[0].find('|'));
    seen += ", '" + number + "'";
    EXPECT_EQ(saved[0], number + "|" + c.confirmed);
    EXPECT_EQ(StoredRows("SELECT MD001 FROM EINMD WHERE MD014 = '" + number + "'"), Names{"VORI09-2401-" + number});
    EXPECT_EQ(DetailLines(number), Names{"0001|XY00000001|20240305"});
    // The hold on the save's own commission copy lasts that one save.
    EXPECT_FALSE(form->FBeforeAutoConfirm);
  }
}

// The seller no longer issuing the allowance: once the person agrees, the
// return's detail found goes with its lines, the other returns' stay.
TEST_F(Vori09AllowanceTest, ClearingTheSellersAllowanceDeletesTheReturnsDetailOnceAgreed) {
  StoreAllowanceReturn(u"AS01");
  StoreAllowanceLine(u"AS01", u"0001");
  StoreAllowanceReturn(u"AS02");
  StoreAllowanceLine(u"AS02", u"0001");
  StartWithSystems(u"EIN", u"TI002 = N'AS01'");
  for (const char16_t* number : {u"AS01", u"AS02"})
    form->HandleEINMD(0, number, Invoice(false), Row(number, u"7", u"Y", u"Y"));
  Shown();
  Do(ModalStep::Click(u"btnEdit"));
  AnswerOnce(u"C102548", plat::ui::mrOk);
  TurnToPageOf(form->chkTI061);
  Do(ModalStep::Check(u"chkTI061", false));
  EXPECT_EQ(Shown(), Names{"C102548"});
  EXPECT_NE(LastText().find("發票明細單檔"), std::string::npos) << LastText();
  EXPECT_EQ(StoredRows("SELECT MD014 FROM EINMD WHERE MD014 LIKE 'AS%'"), Names{"AS02"});
  EXPECT_EQ(StoredRows("SELECT ME001 FROM EINME WHERE ME001 LIKE '%AS%'"), Names{"VORI09-2401-AS02"});
}

// ---- The void ---------------------------------------------------------------------------------

// The void is refused while a breakdown order takes the return apart, and,
// for a return whose allowance the platform keeps in a database listed for
// it, while the platform's database is not set or its allowance is not
// processed there; a voided return of a service case frees the case.
TEST_F(Vori09AllowanceTest, TheVoidIsRefusedWhileABreakdownOrderOrThePlatformHoldsTheReturn) {
  MakePlatform();
  for (const char16_t* number : {u"AV01", u"AV02", u"AV03"}) {
    StoreAllowanceReturn(number, {{u"TI095", Variant(u"1")}});
    StoreAllowanceLine(number, u"0001");
    StoreRow(u"EINMC", {{u"MC001", Variant(WideString(u"S-") + number)},
                        {u"MC002", Variant(WideString(u"2401-") + number)},
                        {u"MC005", Variant(WideString(u"2401-") + number)},
                        {u"MC007", Variant(u"2")},
                        {u"MC008", Variant(u"VORI09")}});
    StoreRow(u"SERBQ", {{u"BQ001", Variant(WideString(u"Q-") + number)},
                        {u"BQ117", Variant(u"2401")},
                        {u"BQ118", Variant(number)},
                        {u"BQ121", Variant(u"Y")}});
  }
  StoreRow(u"BOMTF", {{u"TF001", Variant(u"2801")}, {u"TF002", Variant(u"B001")}});
  StoreRow(u"BOMTL", {{u"TL001", Variant(u"2801")},
                      {u"TL002", Variant(u"B001")},
                      {u"TL003", Variant(u"0001")},
                      {u"TL004", Variant(u"2401")},
                      {u"TL005", Variant(u"AV01")}});
  Platform("INSERT INTO TRANSFER VALUES ('S-AV02', '3'), ('S-AV03', '4');");
  UseHostTransactionManager();
  Answer(u"WA00020", plat::ui::mrOk);
  const auto voidOf = [this](const char16_t* number) {
    Start(WideString(u"TI002 = N'") + number + u"'", u"DEMO", SysListOf(u"EIN"));
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(u"btnInvalid"));
    } catch (const plat::AbortError&) {
    }
    const std::string n = plat::U8(number);
    Names out = Shown();
    out.push_back(
        StoredRows("SELECT TI019 FROM COPTI WHERE TI002 = '" + n + "'").at(0) + " case " +
        StoredRows("SELECT IFNULL(MAX(BQ117 || BQ118 || BQ121), '') FROM SERBQ WHERE BQ001 = 'Q-" + n + "'").at(0));
    return out;
  };
  EXPECT_EQ(voidOf(u"AV01"), (Names{"E000032", "N case 2401AV01Y"}));
  EXPECT_EQ(voidOf(u"AV02"), (Names{"E102648", "N case 2401AV02Y"}));
  // The platform's database set to no name, or to what is no plain name,
  // since the window started: refused before the platform is asked.
  for (const char* setting : {"", "QXR_TRFDB;--"}) {
    SCOPED_TRACE(setting);
    Start(u"TI002 = N'AV03'", u"DEMO", SysListOf(u"EIN"));
    SetParameter("QXRIN001", setting);
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(u"btnInvalid"));
    } catch (const plat::AbortError&) {
    }
    EXPECT_EQ(Shown(), Names{"E102613"});
    EXPECT_NE(LastText().find("QXR_TRFDB"), std::string::npos) << LastText();
    SetParameter("QXRIN001", "QXR_TRFDB");
  }
  EXPECT_EQ(voidOf(u"AV03"), (Names{"WA00020", "V case N"}));
  // Where the company's database is not among those the platform keeps, the
  // platform is not asked.
  SetParameter("HX_EIN01", "");
  StoreAllowanceReturn(u"AV04");
  StoreAllowanceLine(u"AV04", u"0001");
  EXPECT_EQ(voidOf(u"AV04"), (Names{"WA00020", "V case "}));
}

// ---- The detail maintenance and the invoice's registration -----------------------------------

// A value the shell was handed, as text: arrays in brackets, a two-row
// array of names and values in braces.
std::string AllowanceCallText(const Variant& v) {
  if (!v.IsArray()) return v.IsEmpty() ? "-" : plat::U8(plat::VarToStr(v));
  std::string out;
  if (plat::VarArrayDimCount(v) == 2) {
    for (int j = plat::VarArrayLowBound(v, 2); j <= plat::VarArrayHighBound(v, 2); ++j)
      out += (out.empty() ? "" : ";") + AllowanceCallText(v.At(0, j)) + ":" + AllowanceCallText(v.At(1, j));
    return "{" + out + "}";
  }
  for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
    out += (out.empty() ? "" : ",") + AllowanceCallText(v[i]);
  return "[" + out + "]";
}

// The detail maintenance opens on the return's detail values; from
// HXDB15.0.0030 on with its taxable and tax-free amounts as well, and a
// tax-added return of prices with tax as one with tax included.
TEST_F(Vori09AllowanceTest, TheDetailMaintenanceStartsWithTheReturnsColumnsByDatabaseVersion) {
  StoreAllowanceReturn(
      u"AM01",
      {{u"TI096", Variant(100.0)}, {u"TI097", Variant(0.0)}, {u"TI098", Variant(3.3)}, {u"TI099", Variant(0.0)}});
  const std::string head =
      "FIZI07 |  | [10,0,{MD002:VORI09;MD013:2401;MD014:AM01;MD004:2401-AM01;MD007:100;MD008:5;"
      "MD009:3.3;MD010:0.17;:USD;:0.05;:";
  struct Case {
    const char* version;
    const char* taxType;  // as sent
    bool pricesWithTax;
    std::string tail;
  } cases[] = {
      {"HXDB15.0.0020", "2", false, ";:30.3;:N;:C001}]"},
      {"HXDB15.0.0030", "2", false, ";:30.3;:N;:C001;:100;:0;:3.3;:0}]"},
      {"HXDB16.0.0040", "1", true, ";:30.3;:N;:C001;:100;:0;:3.3;:0}]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    db->Execute(u"UPDATE CMSMQ SET MQ070 = ? WHERE MQ001 = '2401'", {Variant(c.pricesWithTax ? u"Y" : u"N")});
    SetDBVersion(c.version);
    StartWithSystems(u"EIN", u"TI002 = N'AM01'");
    Do(ModalStep::Click(u"btnInvalidDetail"));
    const auto& started = shellTask->StartedPrograms();
    ASSERT_FALSE(started.empty());
    const host::ExecWorkRequest& r = started.back();
    EXPECT_EQ(plat::U8(plat::VarToStr(r.callerData[2])) + " | " + AllowanceCallText(r.condition) + " | " +
                  AllowanceCallText(r.action),
              head + c.taxType + c.tail);
  }
}

// The registration that issued a line's invoice: by the invoice book that
// holds its number, through the platform's book where the registration is
// active there; none for a number no book holds or a return without
// electronic invoice.
TEST_F(Vori09AllowanceTest, ALinesInvoiceNamesTheRegistrationWhoseBookHoldsIt) {
  MakePlatform();
  StoreRow(u"TAXMA", {{u"MA001", Variant(u"TX2")}, {u"MA003", Variant(u"87654321")}});
  StoreRow(u"TAXMB", {{u"MB001", Variant(u"TX2")},
                      {u"MB002", Variant(u"7")},
                      {u"MB003", Variant(u"WV00000001")},
                      {u"MB004", Variant(u"WV00000099")},
                      {u"MB006", Variant(u"WV00000001")},
                      {u"MB007", Variant(u"WV00000099")}});
  StoreAllowanceReturn(u"AR01");
  StoreAllowanceLine(u"AR01", u"0001");
  StoreAllowanceLine(u"AR01", u"0002", {{u"TJ041", Variant(u"WV00000005")}});
  StoreAllowanceLine(u"AR01", u"0003", {{u"TJ041", Variant(u"ZZ00000005")}});
  StoreAllowanceLine(u"AR01", u"0004", {{u"TJ042", Variant(u"20230305")}});  // before the platform knew it
  StoreAllowanceReturn(u"AR02", {{u"TI012", Variant(u"2")}});
  StoreAllowanceLine(u"AR02", u"0001");
  const auto registrations = [this](const char16_t* number, plat::WideView systems) {
    StartWithSystems(systems, WideString(u"TI002 = N'") + number + u"'");
    std::string out;
    for (dm->cdsBody1->First(); !dm->cdsBody1->Eof(); dm->cdsBody1->Next()) {
      WideString registration;
      form->Return_TAXMA003(registration);
      out +=
          (dm->cdsBody1->RecNo() > 1 ? "," : "") + plat::U8(registration) + (form->CheckTHIRD_BASE_STATUS() ? "+" : "");
    }
    return out;
  };
  EXPECT_EQ(registrations(u"AR01", u"EIN"), "12345678+,87654321,,12345678");
  EXPECT_EQ(registrations(u"AR01", u"TAX"), "12345678,87654321,,12345678");
  EXPECT_EQ(registrations(u"AR01", u"EIN=N,TAX=N"), ",,,");
  EXPECT_EQ(registrations(u"AR02", u"EIN"), "+");
}

}  // namespace
