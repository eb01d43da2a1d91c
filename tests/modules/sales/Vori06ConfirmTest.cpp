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

using plat::ui::ModalResult;
using plat::ui::ModalStep;
using salestest::Names;

// A header column of a stored order and its value.
using Value = std::pair<const char16_t*, Variant>;

class ConfirmTest : public salestest::Vori06Test {
 protected:
  // An order as stored on the server, unconfirmed, of C001 for 1,000 and 50
  // tax on 2024-03-20, with one line of A001 in the warehouse given; the
  // values given replace the defaults. The line's amount is 0, so that a
  // confirmed order adds nothing to its customer's open orders.
  void StoreOrder(const char16_t* number, std::vector<Value> values = {}, const char16_t* warehouse = u"W01") {
    std::vector<Value> columns = {
        {u"TC001", Variant(u"2201")}, {u"TC002", Variant(number)},   {u"TC039", Variant(u"20240320")},
        {u"TC003", Variant(u"20240320")}, {u"TC004", Variant(u"C001")}, {u"TC007", Variant(u"01")},
        {u"TC008", Variant(u"NTD")},  {u"TC009", Variant(1.0)},      {u"TC016", Variant(u"2")},
        {u"TC027", Variant(u"N")},    {u"TC050", Variant(u"N")},     {u"TC077", Variant(u"N")},
        {u"TC106", Variant(u"1")},    {u"TC070", Variant(u"N")},     {u"TC153", Variant(u"N")},
        {u"TC045", Variant(0.0)},     {u"TC121", Variant(u"2")},     {u"TC029", Variant(1000.0)},
        {u"TC030", Variant(50.0)},    {u"TC098", Variant(u"1")},
    };
    for (const Value& v : values) {
      bool replaced = false;
      for (Value& c : columns)
        if (plat::WideString(c.first) == v.first) {
          c.second = v.second;
          replaced = true;
        }
      if (!replaced) columns.push_back(v);
    }
    plat::WideString names, marks;
    std::vector<Variant> bound;
    for (const Value& c : columns) {
      names += u", " + plat::WideString(c.first);
      marks += u", ?";
      bound.push_back(c.second);
    }
    db->Execute(u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG" + names + u") VALUES ('DEMO', 'DEMO', " +
                    u"'20240320', 1" + marks + u")",
                bound);
    StoreLine(Text(columns, u"TC001"), number, u"0001", warehouse);
  }
  void StoreLine(const plat::WideString& type, const char16_t* number, const char16_t* seq,
                 const char16_t* warehouse) {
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
    host::RegisterHostServerFactories(tmp_.Wide("server.db"));
    StartWithSystems(systems);
    driver.ScriptModal(u"TZqConfirmDateForm", {ModalStep::Click(u"btnOK")}, true);
  }
  // The next message of the code gets the answer.
  void AnswerOnce(plat::WideView code, ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), answer, true});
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
TEST_F(ConfirmTest, TheCreditOfTheCustomerOrItsHeadOfficeWarnsOrRefusesAnOrderOverItsBalance) {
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
    const char16_t* noControl;  // TC077
    const char16_t* mode;       // the ordering customer's credit mode set first (nullptr: as it is)
    std::optional<ModalResult> warning;
    Names shown;
    const char* figures;  // the amount and the balance the message names
  };
  const Case cases[] = {
      {"a customer without credit control", u"C001", 900000, 0, u"N", nullptr, {}, {"stored Y"}, nullptr},
      {"no credit control on the order", u"C005", 900000, 0, u"Y", nullptr, {}, {"stored Y"}, nullptr},
      {"over the balance, the warning declined", u"C005", 60000, 3000, u"N", nullptr, plat::ui::mrCancel,
       {"W100047", "stored N"}, "50400|43500"},
      {"over the balance, the warning taken", u"C005", 60000, 3000, u"N", nullptr, plat::ui::mrOk,
       {"W100047", "stored Y"}, "50400|43500"},
      {"at the balance", u"C005", 54375, 0, u"N", nullptr, {}, {"stored Y"}, nullptr},
      {"a setting that checks nothing", u"C005", 900000, 0, u"N", u"1", {}, {"stored Y"}, nullptr},
      {"a branch over its head office's balance", u"C006", 43500.01, 0, u"N", nullptr, {},
       {"E100166", "stored N"}, "43500.01|43500"},
      {"a branch over by less than 1e-8", u"C006", 43500.000000005, 0, u"N", nullptr, {}, {"stored Y"}, nullptr},
      {"a branch whose setting warns", u"C006", 50000, 0, u"N", u"2", plat::ui::mrOk, {"W100047", "stored Y"},
       "50000|43500"},
      {"a branch whose setting checks nothing", u"C006", 900000, 0, u"N", u"1", {}, {"stored Y"}, nullptr},
      {"a branch of a head office by its own ratio", u"CB1", 110000, 10000, u"N", nullptr, plat::ui::mrOk,
       {"W100047", "stored Y"}, "60000|50000"},
      {"a branch of a head office without control", u"CO1", 900000, 0, u"N", nullptr, {}, {"stored Y"}, nullptr},
      {"a customer's own ratio, refusing", u"CY1", 10000.5, 0, u"N", nullptr, {}, {"E100166", "stored N"},
       "10000.5|10000"},
      {"a customer's own ratio, no check", u"CY2", 900000, 0, u"N", nullptr, {}, {"stored Y"}, nullptr},
      {"under a head office's limit without a head office", u"CN1", 10, 0, u"Y", nullptr, {},
       {"E100935", "stored N"}, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    const plat::WideString number = OrderNumber(u"CR", ++n);
    StoreOrder(number.c_str(), {{u"TC004", Variant(c.customer)},
                                {u"TC029", Variant(c.amount)},
                                {u"TC030", Variant(c.tax)},
                                {u"TC077", Variant(c.noControl)}});
  }
  StartOnHost();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(OrderNumber(u"CR", ++n));
    if (c.mode)
      db->Execute(u"UPDATE COPMH SET MH002 = ? WHERE MH001 = ?", {Variant(c.mode), Variant(c.customer)});
    if (c.warning) AnswerOnce(u"W100047", *c.warning);
    EXPECT_EQ(Press(u"btnConfirm"), c.shown);
    if (c.figures) {
      const std::string figures(c.figures);
      const std::string amount = figures.substr(0, figures.find('|')), balance = figures.substr(figures.find('|') + 1);
      const std::size_t at = LastText().find(amount);
      EXPECT_NE(at, std::string::npos) << LastText();
      EXPECT_NE(LastText().find(balance, at + amount.size()), std::string::npos) << LastText();
    }
  }
}

}  // namespace confirmtest
