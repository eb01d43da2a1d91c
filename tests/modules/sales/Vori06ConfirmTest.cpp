// The order window's confirm hook as a person meets it: the confirm button
// on stored orders, each refused or let through by its checks (the
// customer's credit by every branch, member points, the carrier phone,
// multi-period payment, taxable and tax-free items), the cancel confirm
// (multi-party transfer, multi-period receivables) and the void with the
// jobs it queues on the server and the references it clears, each read back
// from the database file, only once the order is void.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostServers.h"
#include "tests/modules/sales/Vori06Support.h"

namespace confirmtest {

using formstest::Names;
using plat::ui::ModalResult;
using plat::ui::ModalStep;

// A header column of a stored order and its value.
using Value = std::pair<const char16_t*, Variant>;

class Vori06ConfirmTest : public salestest::Vori06Test {
 protected:
  // An order as stored on the server, unconfirmed, of C001 for 1,000 and 50
  // tax on 2024-03-20, with one line of A001 in the warehouse given; the
  // values given replace the defaults. The line's amount is 0, so that a
  // confirmed order adds nothing to its customer's open orders.
  void StoreOrder(const char16_t* number, std::vector<Value> values = {}, const char16_t* warehouse = u"W01") {
    std::vector<Value> columns = {
        {u"TC001", Variant(u"2201")},     {u"TC002", Variant(number)},  {u"TC039", Variant(u"20240320")},
        {u"TC003", Variant(u"20240320")}, {u"TC004", Variant(u"C001")}, {u"TC007", Variant(u"01")},
        {u"TC008", Variant(u"NTD")},      {u"TC009", Variant(1.0)},     {u"TC016", Variant(u"2")},
        {u"TC027", Variant(u"N")},        {u"TC050", Variant(u"N")},    {u"TC077", Variant(u"N")},
        {u"TC106", Variant(u"1")},        {u"TC070", Variant(u"N")},    {u"TC153", Variant(u"N")},
        {u"TC045", Variant(0.0)},         {u"TC121", Variant(u"2")},    {u"TC029", Variant(1000.0)},
        {u"TC030", Variant(50.0)},        {u"TC098", Variant(u"1")},
    };
    columns = StoreRow(u"COPTC", columns, values);
    StoreLine(Text(columns, u"TC001"), number, u"0001", warehouse);
  }
  void StoreLine(const plat::WideString& type, const char16_t* number, const char16_t* seq, const char16_t* warehouse) {
    db->Execute(
        u"INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD007, TD008, TD010, "
        u"TD012, TD016, TD021) VALUES ('DEMO', 'DEMO', '20240320', 1, ?, ?, ?, 'A001', ?, 1, 'PCS', 0, 'N', 'N')",
        {Variant(type), Variant(number), Variant(seq), Variant(warehouse)});
  }
  static plat::WideString Text(const std::vector<Value>& columns, plat::WideView name) {
    for (const Value& c : columns)
      if (plat::WideView(c.first) == name) return plat::VarToStr(c.second);
    return plat::WideString();
  }
  // A customer of the test's own with the credit columns given.
  void StoreCustomer(const char16_t* code, const char16_t* control, const char16_t* entryCheck, double ratio,
                     const char16_t* headOffice = u"", const char16_t* underHeadOffice = u"N") {
    db->Execute(
        u"INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA014, MA033, MA034, MA035, MA065, "
        u"MA100, MA083) VALUES ('DEMO', 'DEMO', '20240101', 1, ?, ?, 'NTD', ?, ?, ?, ?, ?, 'P01')",
        {Variant(code), Variant(code), Variant(control), Variant(entryCheck), Variant(ratio), Variant(headOffice),
         Variant(underHeadOffice)});
  }
  void StoreLimit(const char16_t* customer, const char16_t* mode, double ratio, double limit) {
    db->Execute(
        u"INSERT OR REPLACE INTO COPMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH005) "
        u"VALUES ('DEMO', 'DEMO', '20240101', 1, ?, ?, ?, ?, 0)",
        {Variant(customer), Variant(mode), Variant(ratio), Variant(limit)});
  }
  // The window with the host's transaction manager on the server's
  // database, as erp-host starts it; the confirm date is taken as proposed.
  void StartOnHost(plat::WideView systems = u"") {
    UseHostTransactionManager();
    StartWithSystems(systems);
  }
  // The person presses the button on the order shown: the coded messages
  // it shows, then the order's stored confirm code.
  Names Press(plat::WideView button) {
    const plat::WideString type = dm->cdsMain->FieldByName(u"TC001")->AsWideString();
    const plat::WideString number = dm->cdsMain->FieldByName(u"TC002")->AsWideString();
    const std::size_t before = driver.Dialogs().size();
    Do(ModalStep::Click(button));
    Names out;
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    const Names stored = StoredRows("SELECT TC027 FROM COPTC WHERE TC001 = '" + plat::U8(type) + "' AND TC002 = '" +
                                    plat::U8(ReplaceQuotes(number)) + "'");
    out.push_back("stored " + (stored.empty() ? std::string("none") : stored[0]));
    return out;
  }
  static plat::WideString ReplaceQuotes(plat::WideString text) {
    for (std::size_t at = text.find(u'\''); at != plat::WideString::npos; at = text.find(u'\'', at + 2))
      text.insert(at, 1, u'\'');
    return text;
  }
  // Goes to the stored order of the number as a person does: a docket
  // action leaves the window on its order alone, so the query dialog brings
  // every order again, and the navigation buttons lead to it.
  void GoTo(plat::WideView number) {
    driver.ScriptModal(u"QBEForm", {ModalStep::Click(u"BBOK")});
    Do(ModalStep::Click(u"btnQuery"));
    Do(ModalStep::Click(u"btnFirst"));
    for (int i = 0; i < 100 && dm->cdsMain->FieldByName(u"TC002")->AsWideString() != number; ++i)
      Do(ModalStep::Click(u"btnNext"));
    ASSERT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC002")->AsWideString()), plat::U8(number));
  }
  static std::string Joined(const Names& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
  }
  // The case's order number, in the order the window reads them.
  static plat::WideString OrderNumber(plat::WideView prefix, int n) {
    return plat::WideString(prefix) + (n < 10 ? u"0" : u"") + plat::IntToStr(n);
  }
  std::string LastText() const {
    return driver.Dialogs().empty() ? std::string() : plat::U8(driver.Dialogs().back().request.text);
  }
};

// Every branch of the credit check: the customer's own control by its
// setting ("Y") or by its own ratio ("y"), the head office's, no control at
// all; an amount over the balance warns or refuses, one within 1e-8 of it
// passes.
TEST_F(Vori06ConfirmTest, TheCreditOfTheCustomerOrItsHeadOfficeWarnsOrRefusesAnOrderOverItsBalance) {
  // C005 (seeded): control by its setting, which warns and counts 80 % of
  // an order; its balance is its limit and excess (110,000) less its own
  // and its branch C006's figures (66,500). C006: under C005's limit, its
  // own setting refuses and counts the whole order.
  // The test's own customers: CH1 a head office controlled by its own
  // ratio, whose entry check warns, with CB1 under its limit, of a ratio of
  // 50 %, and a limit of 50,000; CY1 controlled by its own whole ratio,
  // refusing, with a limit of 10,000; CY2 the same, whose entry check is
  // none; CN1 under a head office's limit without one; CO1 under the limit
  // of C001, which controls no credit.
  StoreCustomer(u"CH1", u"y", u"2", 0);
  StoreCustomer(u"CB1", u"N", u"", 0.5, u"CH1", u"Y");
  StoreLimit(u"CH1", u"1", 1, 50000);
  StoreCustomer(u"CY1", u"y", u"3", 1);
  StoreLimit(u"CY1", u"1", 1, 10000);
  StoreCustomer(u"CY2", u"y", u"1", 1);
  StoreLimit(u"CY2", u"1", 1, 10000);
  StoreCustomer(u"CN1", u"N", u"", 1, u"", u"Y");
  StoreCustomer(u"CO1", u"N", u"", 1, u"C001", u"Y");
  struct Case {
    const char* what;
    const char16_t* customer;
    double amount, tax;
    bool uncontrolled;     // TC077 "Y"
    const char16_t* mode;  // the ordering customer's credit mode set first (nullptr: as it is)
    std::optional<ModalResult> warning;
    const char* shown;    // the messages' codes, then the stored confirm code
    const char* figures;  // the amount and the balance the message names
  };
  const std::optional<ModalResult> ok = plat::ui::mrOk, cancel = plat::ui::mrCancel, none;
  const Case cases[] = {
      {"a customer without credit control", u"C001", 900000, 0, false, nullptr, none, "stored Y", nullptr},
      {"no credit control on the order", u"C005", 900000, 0, true, nullptr, none, "stored Y", nullptr},
      {"over, the warning declined", u"C005", 60000, 3000, false, nullptr, cancel, "W100047 stored N", "50400|43500"},
      {"over, the warning taken", u"C005", 60000, 3000, false, nullptr, ok, "W100047 stored Y", "50400|43500"},
      {"at the balance", u"C005", 54375, 0, false, nullptr, none, "stored Y", nullptr},
      {"a setting that checks nothing", u"C005", 900000, 0, false, u"1", none, "stored Y", nullptr},
      {"a branch over the head office's balance", u"C006", 43500.01, 0, false, nullptr, none, "E100166 stored N",
       "43500.01|43500"},
      {"a branch over by less than 1e-8", u"C006", 43500.000000005, 0, false, nullptr, none, "stored Y", nullptr},
      {"a branch whose setting warns", u"C006", 50000, 0, false, u"2", ok, "W100047 stored Y", "50000|43500"},
      {"a branch whose setting checks nothing", u"C006", 900000, 0, false, u"1", none, "stored Y", nullptr},
      {"a branch of a head office by its own ratio", u"CB1", 110000, 10000, false, nullptr, ok, "W100047 stored Y",
       "60000|50000"},
      {"a branch of a head office without control", u"CO1", 900000, 0, false, nullptr, none, "stored Y", nullptr},
      {"a customer's own ratio, refusing", u"CY1", 10000.5, 0, false, nullptr, none, "E100166 stored N",
       "10000.5|10000"},
      {"a customer's own ratio, no check", u"CY2", 900000, 0, false, nullptr, none, "stored Y", nullptr},
      {"under a head office's limit without one", u"CN1", 10, 0, true, nullptr, none, "E100935 stored N", nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    const plat::WideString number = OrderNumber(u"CR", ++n);
    StoreOrder(number.c_str(), {{u"TC004", Variant(c.customer)},
                                {u"TC029", Variant(c.amount)},
                                {u"TC030", Variant(c.tax)},
                                {u"TC077", Variant(c.uncontrolled ? u"Y" : u"N")}});
  }
  StartOnHost();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(OrderNumber(u"CR", ++n));
    if (c.mode) db->Execute(u"UPDATE COPMH SET MH002 = ? WHERE MH001 = ?", {Variant(c.mode), Variant(c.customer)});
    if (c.warning) AnswerOnce(u"W100047", *c.warning);
    EXPECT_EQ(Joined(Press(u"btnConfirm")), c.shown);
    if (c.figures) {
      const std::string figures(c.figures);
      const std::string amount = figures.substr(0, figures.find('|')), balance = figures.substr(figures.find('|') + 1);
      const std::size_t at = LastText().find(amount);
      EXPECT_NE(at, std::string::npos) << LastText();
      EXPECT_NE(LastText().find(balance, at + amount.size()), std::string::npos) << LastText();
    }
  }
}

// The other checks of a confirm, each refusing or letting the order
// through; several refusals of one attempt are shown together.
TEST_F(Vori06ConfirmTest, TheMemberPointsCarrierPhoneMultiPeriodPaymentAndTaxMixtureHoldTheConfirm) {
  // CE1, of the test's own: e-invoices exported in format "1", notified by
  // text message.
  db->Execute(
      u"INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA014, MA083, MA109, MA112) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'CE1', 'CE1', 'NTD', 'P01', '1', '2')");
  const Value member{u"TC106", Variant(u"2")};
  struct Case {
    const char* what;
    std::vector<Value> values;
    std::optional<ModalResult> warning;  // the answer to the carrier phone's warning
    Names shown;
    const char* named = nullptr;  // texts the last message names, "|" between them
  };
  const Case cases[] = {
      {"a member's order before the first member month",
       {member, {u"TC003", Variant(u"20231215")}},
       {},
       {"E100990", "stored N"},
       "會員年月"},
      {"a member's order without points of an unknown member", {member, {u"TC096", Variant(u"M9")}}, {}, {"stored Y"}},
      {"web points of a member without a store member",
       {member, {u"TC096", Variant(u"M0002")}, {u"TC107", Variant(10.0)}},
       {},
       {"stored Y"}},
      {"store points of a member without a store member",
       {member, {u"TC096", Variant(u"M0002")}, {u"TC110", Variant(5.0)}},
       {},
       {"E101785", "stored N"}},
      {"store points of a store member",
       {member, {u"TC096", Variant(u"M0001")}, {u"TC110", Variant(5.0)}},
       {},
       {"stored Y"}},
      {"store points where the settings allow none",
       {member, {u"TC003", Variant(u"20250320")}, {u"TC096", Variant(u"M0001")}, {u"TC111", Variant(5.0)}},
       {},
       {"E101798", "stored N"}},
      {"points added for a member nobody knows",
       {member, {u"TC096", Variant(u"M'9")}, {u"TC103", Variant(3.0)}},
       {},
       {"E101785", "stored N"}},
      {"store points before the first member month",
       {member, {u"TC003", Variant(u"20231215")}, {u"TC096", Variant(u"M0002")}, {u"TC112", Variant(5.0)}},
       {},
       {"E100990", "E101785", "stored N"}},
      {"store points on an order of no member",
       {{u"TC096", Variant(u"M0002")}, {u"TC110", Variant(5.0)}},
       {},
       {"stored Y"}},
      {"a carrier invoice notified to a mobile phone",
       {{u"TC004", Variant(u"CE1")}, {u"TC121", Variant(u"7")}, {u"TC067", Variant(u"0912345678")}},
       {},
       {"stored Y"}},
      {"a carrier invoice notified to another phone, the warning declined",
       {{u"TC004", Variant(u"CE1")}, {u"TC121", Variant(u"7")}, {u"TC067", Variant(u"0223456789")}},
       plat::ui::mrCancel,
       {"W101558", "stored N"}},
      {"a carrier invoice notified to another phone, the warning taken",
       {{u"TC004", Variant(u"CE1")}, {u"TC121", Variant(u"7")}, {u"TC067", Variant(u"0223456789")}},
       plat::ui::mrOk,
       {"W101558", "stored Y"}},
      {"a paper invoice of a customer notified by text",
       {{u"TC004", Variant(u"CE1")}, {u"TC067", Variant(u"0223456789")}},
       {},
       {"stored Y"}},
      {"multi-period payment with a deposit",
       {{u"TC153", Variant(u"Y")}, {u"TC045", Variant(0.3)}},
       {},
       {"E103023", "stored N"}},
      {"multi-period payment with a deposit in instalments",
       {{u"TC153", Variant(u"Y")}, {u"TC070", Variant(u"Y")}},
       {},
       {"E103023", "stored N"}},
      {"multi-period payment", {{u"TC153", Variant(u"Y")}}, {}, {"stored Y"}},
      {"taxable and tax-free items on a multi-party trade order",
       {{u"TC001", Variant(u"2701")}, {u"TC165", Variant(100.0)}, {u"TC166", Variant(50.0)}},
       {},
       {"E103078", "stored N"},
       "多角貿易訂單|應稅與免稅品號"},
      {"taxable and tax-free items with a deposit in instalments",
       {{u"TC165", Variant(100.0)}, {u"TC166", Variant(50.0)}, {u"TC070", Variant(u"Y")}},
       {},
       {"E103158", "stored N"},
       "訂金分批或部分訂金的訂單|應稅與免稅品號"},
      {"taxable and tax-free items with a part deposit",
       {{u"TC165", Variant(100.0)}, {u"TC166", Variant(50.0)}, {u"TC045", Variant(0.5)}},
       {},
       {"E103158", "stored N"}},
      {"taxable and tax-free items with the whole deposit",
       {{u"TC165", Variant(100.0)}, {u"TC166", Variant(50.0)}, {u"TC045", Variant(1.0)}},
       {},
       {"stored Y"}},
      {"the whole deposit of nothing",
       {{u"TC029", Variant(0.0)}, {u"TC030", Variant(0.0)}, {u"TC045", Variant(1.0)}},
       {},
       {"E103159", "stored N"}},
      {"a negative tax-free amount", {{u"TC166", Variant(-5.0)}}, {}, {"E103156", "stored N"}},
      {"the whole deposit of nothing over several periods",
       {{u"TC029", Variant(0.0)}, {u"TC030", Variant(0.0)}, {u"TC045", Variant(1.0)}, {u"TC153", Variant(u"Y")}},
       {},
       {"E103023", "E103159", "stored N"}},
  };
  int n = 0;
  for (const Case& c : cases) StoreOrder(OrderNumber(u"OT", ++n).c_str(), c.values);
  StartOnHost(u"EI4");
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(OrderNumber(u"OT", ++n));
    if (c.warning) AnswerOnce(u"W101558", *c.warning);
    EXPECT_EQ(Press(u"btnConfirm"), c.shown);
    if (c.named) {
      const std::string named(c.named);
      for (std::size_t at = 0; at <= named.size();) {
        const std::size_t bar = std::min(named.find('|', at), named.size());
        EXPECT_NE(LastText().find(named.substr(at, bar - at)), std::string::npos) << LastText();
        at = bar + 1;
      }
    }
  }
}

// A program built for a database before the tax types of items confirms an
// order of taxable and tax-free items, negative amounts too.
TEST_F(Vori06ConfirmTest, BeforeTheItemTaxTypesTheTaxMixtureIsNotChecked) {
  StoreOrder(u"OLD1", {{u"TC001", Variant(u"2701")}, {u"TC165", Variant(100.0)}, {u"TC166", Variant(-50.0)}});
  SetDBVersion("HXDB15.0.0020");
  StartOnHost();
  GoTo(u"OLD1");
  EXPECT_EQ(Press(u"btnConfirm"), Names{"stored Y"});
}

// The cancel confirm of an order transferred in multi-party trade is
// refused, a multi-party trade order read again first; one with open
// multi-period receivables stops at once, naming the order.
TEST_F(Vori06ConfirmTest, ACancelConfirmIsHeldByTheTransferAndByOpenReceivables) {
  const Value confirmed{u"TC027", Variant(u"Y")};
  StoreOrder(u"UC01", {confirmed});
  StoreOrder(u"UC02", {confirmed, {u"TC050", Variant(u"Y")}});
  StoreOrder(u"UC03", {confirmed, {u"TC001", Variant(u"2701")}});
  // The seed's receivables of 2201-MP0001.
  StoreOrder(u"MP0001", {confirmed});
  StoreOrder(u"MP0002", {confirmed, {u"TC050", Variant(u"Y")}});
  db->Execute(
      u"INSERT INTO ACRTQ (TQ001, TQ002, TQ003, TQ004, TQ005, TQ006) VALUES ('2201', 'MP0002', '0001', '20240731', "
      u"100, 0)");
  db->Execute(u"UPDATE COPTD SET TD021 = 'Y'");
  StartOnHost();
  struct Case {
    const char* what;
    const char16_t* number;
    Names shown;
  };
  const Case cases[] = {
      {"a confirmed order", u"UC01", {"stored N"}},
      {"an order transferred", u"UC02", {"E100402", "stored Y"}},
      {"a multi-party trade order transferred since it was read", u"UC03", {"E100402", "stored Y"}},
      {"an order with multi-period receivables", u"MP0001", {"E100205", "stored Y"}},
      {"an order transferred with multi-period receivables", u"MP0002", {"E100402", "E100205", "stored Y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(c.number);
    if (plat::WideView(c.number) == u"UC03") db->Execute(u"UPDATE COPTC SET TC050 = 'Y' WHERE TC002 = 'UC03'");
    EXPECT_EQ(Press(u"btnUnConfirm"), c.shown);
  }
  EXPECT_NE(LastText().find("多期款資料維護作業"), std::string::npos) << LastText();
  EXPECT_NE(LastText().find("2201-MP0002"), std::string::npos) << LastText();
}

// A void and what it leaves on the server, read back from the database
// file: the NRC system's job of an order it made, the chain franchise's job
// of a store's order, the references of the order's source, each only once
// the order is void.
class Vori06VoidTest : public Vori06ConfirmTest {
 protected:
  // An order of the source, its lines shipping from the warehouses, with
  // the references SALGA and SALGU hold to it (rows named after it).
  void StoreVoidOrder(const char16_t* number, const char16_t* source, std::vector<const char16_t*> warehouses,
                      std::vector<Value> values = {}) {
    values.push_back({u"TC098", Variant(source)});
    StoreOrder(number, values, warehouses.at(0));
    for (std::size_t i = 1; i < warehouses.size(); ++i)
      StoreLine(u"2201", number, i == 1 ? u"0002" : u"0003", warehouses[i]);
    db->Execute(u"INSERT INTO SALGA (GA001, GA039, GA040, GA023, GA024) VALUES (?1, '2201', ?1, '0001', '20240320')",
                {Variant(number)});
    db->Execute(u"INSERT INTO SALGU (GU001, GU052, GU053, GU054, GU055) VALUES (?1, '2201', ?1, '0001', '20240320')",
                {Variant(number)});
  }
  // The references left to the order: SALGA's and SALGU's, "" where cleared.
  std::string References(const char16_t* number) {
    const std::string n = plat::U8(ReplaceQuotes(number));
    return StoredRows("SELECT GA040 FROM SALGA WHERE GA001 = '" + n + "'").at(0) + "|" +
           StoredRows("SELECT GU053 FROM SALGU WHERE GU001 = '" + n + "'").at(0);
  }
  Names NrcJobs() {
    return StoredRows(
        "SELECT NQ002, NQ003, NQ004, NQ005, NQ006, NQ007, NQ008, NQ009, NQ010, NQ011, NQ012 FROM "
        "NRCJOBQUE ORDER BY NQ001");
  }
  Names CfmJobs() {
    return StoredRows(
        "SELECT CF001, CF002, CF003, CF004, CF005, CF006, CF007, CF008, CF009 FROM CFMJOBQUE ORDER BY "
        "CF002");
  }
  // The window's sign-off switches as its set-up finds them where the NRC
  // system is in use and the company takes part; with the chain
  // franchise's two sign-off steps when `chain` is set.
  void SignOff(bool chain) {
    form->F_NRC = true;
    form->FIsDoNRC = true;
    form->FCFMNRC = chain;
  }
};

TEST_F(Vori06VoidTest, AVoidQueuesItsJobsAndClearsTheReferencesOnlyOnceTheOrderIsVoid) {
  // Quotes in the keys and in the chain's head office are characters of
  // them.
  db->Execute(u"UPDATE CFMZA SET ZA001 = 'HQ''1'");
  const Value byNrc[] = {{u"TC078", Variant(u"2")}, {u"TC125", Variant(u"NRC'1")}};
  StoreVoidOrder(u"V'01", u"0", {u"W01"}, {byNrc[0], byNrc[1]});
  StoreVoidOrder(u"V'02", u"2", {u"W04", u"W04"});
  StoreVoidOrder(u"V03", u"0", {u"W04", u"W01"});
  StoreVoidOrder(u"V04", u"0", {u"W04"});
  db->Execute(u"INSERT INTO CFMJOBQUE (CF001, CF002, CF003, CF004) VALUES ('HQ''1', '2201||V04', '1', 'DEMO')");
  StoreVoidOrder(u"V05", u"0", {u"W01"}, {byNrc[0], byNrc[1]});
  // The server refuses the void of V05 itself.
  db->Execute(
      u"CREATE TRIGGER V05_KEPT BEFORE UPDATE OF TC027 ON COPTC WHEN NEW.TC002 = 'V05' AND NEW.TC027 = 'V' "
      u"BEGIN SELECT RAISE(ABORT, 'V05 is kept'); END");
  StoreVoidOrder(u"V06", u"2", {u"W01"}, {byNrc[0], byNrc[1]});
  // The NRC job of V06 cannot be queued.
  db->Execute(
      u"CREATE TRIGGER NRC_FULL BEFORE INSERT ON NRCJOBQUE WHEN NEW.NQ004 = '2201||V06' "
      u"BEGIN SELECT RAISE(ABORT, 'the NRC queue is full'); END");
  StartOnHost(u"CFM");

  const std::string nrcJob = "DEMO|DEMO|2201||V'01|VORI06|JO3B86|N|pos.orgorder.update||||VOID";
  const std::string cfmJob = "HQ'1|2201||V'02|1|DEMO|HQ'1|DEMO|VORI06|HEKB18|ST01";
  const std::string queuedBefore = "HQ'1|2201||V04|1|DEMO|||||";
  struct Case {
    const char* what;
    const char16_t* number;
    bool chain;
    Names shown;  // "" the framework's own error dialog
    std::string references;
    Names nrc, cfm;
    const char* store;  // the store the chain's void found
  };
  const Case cases[] = {
      {"an order the NRC system made",
       u"V'01",
       false,
       {"WA00020", "I100461", "stored V"},
       "|V'01",
       {nrcJob},
       {queuedBefore},
       ""},
      {"a store's order",
       u"V'02",
       true,
       {"WA00020", "I100491", "stored V"},
       "V'02|",
       {nrcJob},
       {cfmJob, queuedBefore},
       "ST01"},
      {"an order of a store and another warehouse",
       u"V03",
       true,
       {"WA00020", "stored V"},
       "|V03",
       {nrcJob},
       {cfmJob, queuedBefore},
       ""},
      {"a store's order queued already",
       u"V04",
       true,
       {"WA00020", "E102849", "stored N"},
       "V04|V04",
       {nrcJob},
       {cfmJob, queuedBefore},
       "ST01"},
      {"an order whose void fails",
       u"V05",
       false,
       {"WA00020", "", "stored N"},
       "V05|V05",
       {nrcJob},
       {cfmJob, queuedBefore},
       ""},
      {"an order whose job cannot be queued",
       u"V06",
       false,
       {"WA00020", "E900324", "stored V"},
       "V06|",
       {nrcJob},
       {cfmJob, queuedBefore},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(c.number);
    SignOff(c.chain);
    EXPECT_EQ(Press(u"btnInvalid"), c.shown);
    EXPECT_EQ(References(c.number), c.references);
    EXPECT_EQ(NrcJobs(), c.nrc);
    EXPECT_EQ(CfmJobs(), c.cfm);
    EXPECT_EQ(plat::U8(form->F_HQCID), c.chain ? "HQ'1" : "");
    EXPECT_EQ(plat::U8(form->F_FCCID), c.chain ? "DEMO" : "");
    EXPECT_EQ(plat::U8(form->FWSCMA001), c.store);
    if (plat::WideView(c.number) == u"V05") EXPECT_NE(LastText().find("V05 is kept"), std::string::npos);
    if (plat::WideView(c.number) == u"V06") {
      EXPECT_NE(LastText().find("2201-V06"), std::string::npos) << LastText();
      EXPECT_NE(LastText().find("the NRC queue is full"), std::string::npos) << LastText();
    }
  }
}

// A program built for an older database queues the NRC system's job of
// five values and no chain-franchise job.
TEST_F(Vori06VoidTest, AnOlderDatabaseQueuesTheShortNrcJobAndNoChainFranchiseJob) {
  StoreVoidOrder(u"V01", u"1", {u"W01"}, {{u"TC078", Variant(u"2")}, {u"TC125", Variant(u"NRC-1")}});
  StoreVoidOrder(u"V02", u"1", {u"W04"});
  SetDBVersion("HXDB15.0.0000");
  StartOnHost(u"CFM");
  GoTo(u"V01");
  SignOff(false);
  EXPECT_EQ(Press(u"btnInvalid"), (Names{"WA00020", "I100461", "stored V"}));
  GoTo(u"V02");
  SignOff(true);
  EXPECT_EQ(Press(u"btnInvalid"), (Names{"WA00020", "stored V"}));
  EXPECT_EQ(NrcJobs(), Names{"DEMO|DEMO|2201||V01|VORI06|JOVB86|N|pos.orgorder.update||||"});
  EXPECT_EQ(CfmJobs(), Names{});
  // An order of source "1" keeps its references.
  EXPECT_EQ(References(u"V01"), "V01|V01");
}

}  // namespace confirmtest
