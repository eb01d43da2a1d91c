// The return's whole-document check before its save, as a person meets it:
// a stored return opened with the edit button, the values its rules hold
// written as those rules write them, the OK button pressed; what each
// refusal shows in the order the check asks, the return left unsaved in
// edit, the answers given to its warnings, and the rows the save stored,
// read back from the database file.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalResult;
using plat::ui::ModalStep;
using returntest::Names;

// A value as the return's rules hold it: "TI..", "MA..", "MQ.." into the
// header, anything else into the line of the number given.
struct SvPut {
  const char16_t* field;
  const char16_t* value;
  const char16_t* line = u"0001";
};

// A switch off for a while and then as it was.
class SvSwitchOff {
 public:
  explicit SvSwitchOff(bool& s) : switch_(s), was_(s) { switch_ = false; }
  ~SvSwitchOff() { switch_ = was_; }
  SvSwitchOff(const SvSwitchOff&) = delete;
  SvSwitchOff& operator=(const SvSwitchOff&) = delete;

 private:
  bool& switch_;
  bool was_;
};

// A stored line: item, quantity, amount (tax at 5 % beside it).
struct SvLine {
  const char16_t* item;
  double quantity;
  double amount;
  std::vector<std::pair<const char16_t*, plat::Variant>> more = {};  // further columns of the line
};

class SaveCheckTest : public returntest::Vori09Test {
 protected:
  // A serial range of A001 on the line of the stored return, from AB0001 to
  // the last serial given.
  void StoreSerialRange(plat::WideView number, plat::WideView line, const char16_t* last, double count) {
    StoreRow(u"COPTZ", {{u"TZ001", Variant(u"2401")},
                        {u"TZ002", Variant(WideString(number))},
                        {u"TZ003", Variant(WideString(line))},
                        {u"TZ004", Variant(u"AB0001")},
                        {u"TZ005", Variant(last)},
                        {u"TZ006", Variant(count)},
                        {u"TZ008", Variant(u"AB")},
                        {u"TZ009", Variant(u"4")},
                        {u"TZ010", Variant(u"AB****")},
                        {u"TZ011", Variant(u"A001")}});
  }
  // The return 2401-<number> of C001 (a three-copy invoice, tax added at
  // 5 %, declared in 2024/03) with its lines of W01, numbered from 0001,
  // its totals their sums; the header's values given replace the defaults.
  void StoreReturn(plat::WideView number, const std::vector<SvLine>& lines, const std::vector<StoredValue>& head = {}) {
    double amount = 0, tax = 0, quantity = 0;
    int n = 0;
    for (const SvLine& l : lines) {
      const double lineTax = l.amount * 0.05;
      amount += l.amount;
      tax += lineTax;
      quantity += l.quantity;
      StoreRow(u"COPTJ",
               {{u"TJ001", Variant(u"2401")},
                {u"TJ002", Variant(WideString(number))},
                {u"TJ003", Variant(ZeroPadInt(4, ++n))},
                {u"TJ004", Variant(WideString(l.item))},
                {u"TJ007", Variant(l.quantity)},
                {u"TJ008", Variant(u"PCS")},
                {u"TJ011", Variant(l.quantity != 0 ? l.amount / l.quantity : 0.0)},
                {u"TJ012", Variant(l.amount)},
                {u"TJ013", Variant(u"W01")},
                {u"TJ030", Variant(u"1")},
                {u"TJ021", Variant(u"N")},
                {u"TJ055", Variant(u"1")},
                {u"TJ031", Variant(l.amount)},
                {u"TJ032", Variant(lineTax)},
                {u"TJ033", Variant(l.amount)},
                {u"TJ034", Variant(lineTax)}},
               l.more);
    }
    auto columns = returntest::StoredReturnHead(number);
    columns.insert(columns.end(), {{u"TI012", Variant(u"3")},
                                   {u"TI013", Variant(u"2")},
                                   {u"TI036", Variant(0.05)},
                                   {u"TI010", Variant(amount)},
                                   {u"TI011", Variant(tax)},
                                   {u"TI037", Variant(amount)},
                                   {u"TI038", Variant(tax)},
                                   {u"TI029", Variant(quantity)},
                                   {u"TI096", Variant(amount)},
                                   {u"TI098", Variant(amount)}});
    StoreRow(u"COPTI", columns, head);
  }
  // The window on the stored returns of the test (numbers from
  // 20240390001 on).
  void StartOnStored(plat::WideView systems = u"") {
    StartWithSystems(systems, u"TI001 = N'2401' AND TI002 >= N'20240390001'");
  }
  // The stored return of the number shown and opened with the edit button.
  void EditReturn(plat::WideView number) {
    if (form->DataPhase() != dpBrowse) Do(ModalStep::Click(u"btnCancel"));
    Do(ModalStep::Click(u"btnFirst"));
    for (int i = 0; i < 50 && dm->cdsMain->FieldByName(u"TI002")->AsWideString() != number; ++i)
      Do(ModalStep::Click(u"btnNext"));
    ASSERT_EQ(Head(u"TI002"), plat::U8(number));
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  static bool IsHead(plat::WideView field) {
    return field.starts_with(u"TI") || field.starts_with(u"MA") || field.starts_with(u"MQ");
  }
  // The values written as the rules write them: their checks quiet, the
  // item, source-line and picking rules not cascading; a line is posted.
  void Put(const std::vector<SvPut>& puts) {
    SvSwitchOff quiet(form->G_Valid3), item(form->G_Valid), source(form->G_Valid6), picking(dm->F_MB154);
    plat::data::ClientDataSet* head = dm->cdsMain;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    for (const SvPut& p : puts) {
      if (IsHead(p.field)) {
        if (head->State() == plat::data::dsBrowse) head->Edit();
        SetFieldByString(head->FieldByName(p.field), p.value, false);
        continue;
      }
      ASSERT_TRUE(body->Locate(u"TJ003", Variant(WideString(p.line)))) << plat::U8(p.line);
      body->Edit();
      SetFieldByString(body->FieldByName(p.field), p.value, false);
      body->Post();
    }
  }
  // The save button pressed: "saved" or "kept", then the coded messages the
  // save showed, in order.
  std::string Save() {
    const std::size_t before = driver.Dialogs().size();
    Do(ModalStep::Click(form->DataPhase() == dpInsert ? u"btnSave2" : u"btnOK"));
    std::string out = form->FSaveError ? "kept" : "saved";
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      out += " " + plat::U8(driver.Dialogs()[i].request.code);
    return out;
  }
  std::string LastText() const { return plat::U8(plat::Trim(driver.Dialogs().back().request.text)); }
  std::string StoredOf(const std::string& select, plat::WideView number) {
    const Names rows = StoredRows(select + " AND TI002 = '" + plat::U8(number) + "'");
    return rows.empty() ? "" : rows.front();
  }
  // The next message of the code gets the answer, once.
  void AnswerNext(plat::WideView code, ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(code), answer, true});
  }
};

// Each refusal of the whole return, in the order the check asks: the
// messages shown up to it, the return left in edit and its stored row as it
// was (its header's tax type stands for the whole row).
TEST_F(SaveCheckTest, EachRefusalShowsItsMessagesAndKeepsTheReturnUnsavedInEdit) {
  SetParameter("SYS111", "202403");
  // Members spend points from April on: a member's return of March is too
  // early, one of April or later is not.
  SetParameter("SYS086", "202404");
  struct Case {
    const char* what;
    std::vector<SvPut> puts;
    std::vector<std::pair<const char16_t*, ModalResult>> answers = {};
    std::string outcome;
    std::string named = "";  // a text the last message holds
    bool twoLines = false;
  };
  const std::vector<Case> cases = {
      {"nothing returned, the person stops",
       {{u"TI037", u"0"}, {u"TI038", u"0"}, {u"TI029", u"0"}},
       {{u"W100102", plat::ui::mrCancel}},
       "kept W100102"},
      {"a declaration month already closed", {{u"TI033", u"202402"}}, {}, "kept E101001"},
      {"a line of a project the header does not name", {{u"TJ028", u"PJ01"}}, {}, "kept EA00092"},
      {"a lot a take-over left at its placeholder", {{u"TJ014", u"********************"}}, {}, "kept E100161"},
      {"a location a take-over left at its placeholder", {{u"TJ049", u"**********"}}, {}, "kept E103166"},
      {"a lot-managed line without its lot", {{u"TJ014C", u"Y"}}, {}, "kept E100022"},
      {"a lot by choice left out, the person stops",
       {{u"TJ014C", u"W"}},
       {{u"W100028", plat::ui::mrCancel}},
       "kept W100028"},
      {"another item than the delivery line's",
       {{u"TJ004", u"A005"}, {u"TJ015", u"2301"}, {u"TJ016", u"20240310001"}, {u"TJ017", u"0001"}},
       {},
       "kept E100930"},
      {"a certificate line without its certificates",
       {{u"INVMB122C", u"2"}, {u"TJ047", u"1"}},
       {},
       "kept E100867",
       "0001"},
      {"a member's line before the first member month", {{u"TJ074", u"2"}}, {}, "kept E100990", "會員年月"},
      {"points of a member nobody knows",
       {{u"TJ074", u"2"}, {u"TJ060", u"M9"}, {u"TI088", u"3"}, {u"TI034", u"20240420"}},
       {},
       "kept E101785"},
      {"store points where the period allows none",
       {{u"TJ074", u"2"}, {u"TJ060", u"M0001"}, {u"TI093", u"5"}, {u"TI034", u"20250320"}, {u"TI033", u"202503"}},
       {},
       "kept E101798"},
      {"points on lines of two channel orders",
       {{u"TJ074", u"2"},
        {u"TJ060", u"M0001"},
        {u"TJ059", u"CH1"},
        {u"TJ074", u"2", u"0002"},
        {u"TJ060", u"M0001", u"0002"},
        {u"TJ059", u"CH2", u"0002"},
        {u"TI088", u"3"},
        {u"TI034", u"20240420"}},
       {},
       "kept E101786",
       "",
       true},
      {"a taxable item on a tax-exempt return", {{u"TI013", u"4"}}, {}, "kept E103112"},
      {"a tax-free item on a trade return of taxable ones",
       {{u"TI001C2", u"29"}, {u"TI042", u"01"}, {u"TJ055", u"2", u"0002"}, {u"TI097", u"100"}},
       {},
       "kept E103078",
       "多角貿易銷退單",
       true},
      {"a tax-free item on a two-copy invoice",
       {{u"TI012", u"2"}, {u"TJ055", u"2"}, {u"TI097", u"100"}},
       {},
       "kept E103092"},
      {"only tax-free amounts on a taxable return, the person keeps the tax type",
       {{u"TJ055", u"2"}, {u"TI096", u"0"}, {u"TI097", u"100"}},
       {{u"C102630", plat::ui::mrCancel}},
       "kept C102630"},
      // C001 has no e-invoice format of its own: it is invoiced in mode "2".
      {"an invoice number on a tax-free line of a customer invoiced in mode 2",
       {{u"TJ055", u"2"}, {u"TJ041", u"AB00000001"}, {u"TI097", u"100"}},
       {},
       "kept E103114"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::vector<SvLine> lines =
        c.twoLines ? std::vector<SvLine>{{u"A001", 1, 100}, {u"A001", 1, 100}} : std::vector<SvLine>{{u"A001", 1, 100}};
    StoreReturn(u"2024039" + ZeroPadInt(4, ++n), lines);
  }
  StartOnStored();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    EditReturn(number);
    Put(c.puts);
    for (const auto& [code, answer] : c.answers) AnswerNext(code, answer);
    const std::string current = Line(u"TJ003");
    EXPECT_EQ(Save(), c.outcome);
    if (!c.named.empty()) EXPECT_NE(LastText().find(c.named), std::string::npos) << LastText();
    EXPECT_EQ(form->DataPhase(), dpEdit);
    // However the check ended, the person is on the line they were on.
    EXPECT_EQ(Line(u"TJ003"), current);
    EXPECT_EQ(StoredOf("SELECT TI013, TI033 FROM COPTI WHERE TI001 = '2401'", number), "2|202403");
  }
}

// A warning passed with OK lets the save go on to store the return; the
// taxable header of a return of tax-free amounts becomes tax exempt when
// the person agrees; a closed month equal to the return's passes.
TEST_F(SaveCheckTest, AWarningPassedWithOkLetsTheSaveStoreTheReturn) {
  SetParameter("SYS111", "202403");
  struct Case {
    const char* what;
    std::vector<SvPut> puts;
    const char16_t* answered;
    std::string outcome;
    std::string taxType;
  };
  const Case cases[] = {
      {"nothing returned", {{u"TI037", u"0"}, {u"TI038", u"0"}, {u"TI029", u"0"}}, u"W100102", "saved W100102", "2"},
      {"a lot by choice left out", {{u"TJ014C", u"W"}}, u"W100028", "saved W100028", "2"},
      {"only tax-free amounts on a taxable return",
       {{u"TJ055", u"2"}, {u"TI096", u"0"}, {u"TI097", u"100"}},
       u"C102630",
       "saved C102630",
       "4"},
      // C004 exports its e-invoices in format "1".
      {"an invoice number on a tax-free line of a customer invoiced in mode 1",
       {{u"TI004", u"C004"}, {u"TI012", u"3"}, {u"TJ055", u"2"}, {u"TJ041", u"AB00000001"}, {u"TI097", u"100"}},
       u"",
       "saved",
       "2"},
      {"nothing to warn of", {}, u"", "saved", "2"},
  };
  int n = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) StoreReturn(u"2024039" + ZeroPadInt(4, ++n), {{u"A001", 1, 100}});
  StartOnStored();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    EditReturn(number);
    Put(c.puts);
    if (*c.answered) AnswerNext(c.answered, plat::ui::mrOk);
    EXPECT_EQ(Save(), c.outcome);
    EXPECT_EQ(form->DataPhase(), dpBrowse);
    EXPECT_EQ(StoredOf("SELECT TI013 FROM COPTI WHERE TI001 = '2401'", number), c.taxType);
  }
}

// ---- Product serials against the register ------------------------------------------------

// A register record of a serial of A001: its state, kind code and code text.
struct SvRecord {
  const char16_t* serial;
  int state;
  const char16_t* kind;
  const char16_t* code = u"";
};

// Where the company keeps serials, each line of an item that keeps them
// must carry as many as its quantity in stock units, and each serial of its
// ranges must be in a state the register lets come back; a line's invoice
// must be dated as its delivery recorded it. The return's first line
// returns three A001 with the serials AB0001 to AB0003.
TEST_F(SaveCheckTest, TheSerialRegisterAndTheDeliverysInvoiceDateHoldTheSave) {
  SetParameter("PSMMA009", "Y");
  using Columns = std::vector<std::pair<const char16_t*, plat::Variant>>;
  const Columns invoiced = {{u"TJ015", Variant(u"2301")},
                            {u"TJ016", Variant(u"20240310001")},
                            {u"TJ041", Variant(u"AB12345678")},
                            {u"TJ042", Variant(u"20240311")}};
  const Columns dated = {{u"TJ015", Variant(u"2301")},
                         {u"TJ016", Variant(u"20240310001")},
                         {u"TJ041", Variant(u"AB12345678")},
                         {u"TJ042", Variant(u"20240310")}};
  struct Case {
    const char* what;
    std::vector<SvRecord> records;
    std::optional<ModalResult> answer = {};  // to the warning
    std::string outcome;
    std::string named = "";  // the serial the warning names
    double quantity = 3;
    int serials = 3;
    Columns line = {};
    std::vector<SvLine> more = {};  // lines after the first
  };
  const std::vector<Case> cases = {
      {"every serial in a state that may come back",
       {{u"AB0001", 1, u"0"}, {u"AB0002", 0, u"6"}, {u"AB0003", 2, u"5"}},
       {},
       "saved"},
      {"sold of kind 5 under code 16", {{u"AB0002", 1, u"5", u"16"}}, {}, "saved"},
      {"sold of kind 5 under another code, the person stops",
       {{u"AB0001", 1, u"0"}, {u"AB0002", 1, u"5", u"17"}},
       plat::ui::mrCancel,
       "kept W101495",
       "AB0002"},
      {"in stock of another kind, the person goes on",
       {{u"AB0001", 0, u"1"}},
       plat::ui::mrOk,
       "saved W101495",
       "AB0001"},
      // The first serial is unknown to the register, so not judged.
      {"only the second serial known", {{u"AB0002", 0, u"5"}}, plat::ui::mrCancel, "kept W101495", "AB0002"},
      {"fewer serials than the quantity, the person stops", {}, plat::ui::mrCancel, "kept W101496", "", 3, 2},
      // The serials are no longer looked at once the count was passed.
      {"fewer serials than the quantity, the person goes on",
       {{u"AB0002", 0, u"5"}},
       plat::ui::mrOk,
       "saved W101496",
       "",
       3,
       2},
      {"a quantity of 2.5 needs three serials", {}, {}, "saved", "", 2.5, 3},
      {"an invoice dated otherwise than the delivery recorded it", {}, {}, "kept E103283", "", 3, 3, invoiced},
      {"an invoice dated as the delivery recorded it", {}, {}, "saved", "", 3, 3, dated},
      {"an item without serials is compared for its invoice date too",
       {},
       {},
       "kept E103283",
       "",
       3,
       3,
       {},
       {{u"A002", 1, 10, invoiced}}},
      {"after a refused serial passed, later lines are not compared",
       {{u"AB0002", 0, u"5"}},
       plat::ui::mrOk,
       "saved W101495",
       "AB0002",
       3,
       3,
       {},
       {{u"A002", 1, 10, invoiced}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    Columns first = c.line;
    first.emplace_back(u"TJ069", Variant(c.serials));
    std::vector<SvLine> lines{{u"A001", c.quantity, 30, first}};
    lines.insert(lines.end(), c.more.begin(), c.more.end());
    StoreReturn(number, lines);
    StoreSerialRange(number, u"0001", u"AB0003", 3);
  }
  StartOnStored(u"PSM");
  ASSERT_EQ(form->FPSMMA009, u"Y");
  ASSERT_EQ(form->FPSMInUse, u"Y");
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    db->Execute(u"DELETE FROM RMAMJ WHERE MJ002 = 'A001' AND MJ001 LIKE 'AB%'");
    for (const SvRecord& r : c.records)
      StoreRow(u"RMAMJ", {{u"MJ001", Variant(WideString(r.serial))},
                          {u"MJ002", Variant(u"A001")},
                          {u"MJ010", Variant(r.state)},
                          {u"MJ011", Variant(WideString(r.kind))},
                          {u"MJ012", Variant(WideString(r.code))}});
    EditReturn(number);
    // The warning the case meets gets the answer.
    if (c.answer) AnswerNext(plat::W(c.outcome.substr(c.outcome.find(' ') + 1, 7)), *c.answer);
    EXPECT_EQ(Save(), c.outcome);
    if (!c.named.empty()) EXPECT_NE(LastText().find(c.named), std::string::npos) << LastText();
    EXPECT_EQ(form->DataPhase(), c.outcome.starts_with("saved") ? dpBrowse : dpEdit);
    // The person is on the line they were on.
    EXPECT_EQ(Line(u"TJ003"), "0001");
  }
}

// ---- Rounding difference of a return rounded per single amount --------------------------------

// C001 rounded per single amount (to whole units) and taxed on the
// document's total: a local-currency return whose lines' amounts differ
// from their prices times their quantities has the whole difference put on
// its largest line, its amount and untaxed amounts in both currencies.
TEST_F(SaveCheckTest, TheRoundingDifferenceGoesOntoTheLargestLine) {
  using Columns = std::vector<std::pair<const char16_t*, plat::Variant>>;
  const auto priced = [](double price) { return Columns{{u"TJ011", Variant(price)}}; };
  const std::vector<SvPut> rounded = {{u"MA162C", u"Y"}, {u"MA163C", u"0"}, {u"TI004C2", u"1"}};
  struct Case {
    const char* what;
    std::vector<SvLine> lines;
    std::vector<SvPut> puts;
    std::string amounts, untaxed;  // the lines' as stored, in order
    std::string outcome = "saved";
  };
  const Case cases[] = {
      {"one line typed above its price", {{u"A001", 1, 11, priced(10)}, {u"A001", 2, 20}}, rounded, "11|19", "11|19"},
      {"two lines of the largest amount: the first takes it",
       {{u"A001", 1, 20, priced(19)}, {u"A001", 1, 20}},
       rounded,
       "19|20",
       "19|20"},
      {"amounts as their prices give them", {{u"A001", 1, 10}, {u"A001", 2, 20}}, rounded, "10|20", "10|20"},
      {"the amount differs but its parts agree",
       {{u"A001",
         1,
         11,
         {{u"TJ011", Variant(10.0)},
          {u"TJ031", Variant(10.0)},
          {u"TJ032", Variant(1.0)},
          {u"TJ033", Variant(10.0)},
          {u"TJ034", Variant(1.0)}}}},
       rounded,
       "11",
       "10"},
      {"a customer not rounding per single amount",
       {{u"A001", 1, 11, priced(10)}, {u"A001", 2, 20}},
       {{u"MA162C", u"N"}, {u"TI004C2", u"1"}},
       "11|20",
       "11|20"},
      {"a customer taxed per line",
       {{u"A001", 1, 11, priced(10)}, {u"A001", 2, 20}},
       {{u"MA162C", u"Y"}, {u"TI004C2", u"2"}},
       "11|20",
       "11|20"},
      // A tax-exempt return counts no line of an item tax type.
      {"a tax-exempt return",
       {{u"A001", 1, 11, {{u"TJ011", Variant(10.0)}, {u"TJ055", Variant(u"2")}}},
        {u"A001", 2, 20, {{u"TJ055", Variant(u"2")}}}},
       {{u"MA162C", u"Y"}, {u"MA163C", u"0"}, {u"TI004C2", u"1"}, {u"TI013", u"4"}},
       "11|20",
       "11|20",
       // The tax the lines were stored with has no taxable line to go to.
       "saved W100083"},
  };
  int n = 0;
  for (const Case& c : cases) StoreReturn(u"2024039" + ZeroPadInt(4, ++n), c.lines);
  StartOnStored();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    EditReturn(number);
    Put(c.puts);
    EXPECT_EQ(Save(), c.outcome);
    const auto stored = [&](const char* column) {
      return StoredRows("SELECT GROUP_CONCAT(v, '|') FROM (SELECT printf('%g', " + std::string(column) +
                        ") AS v FROM COPTJ WHERE TJ001 = '2401' AND TJ002 = '" + plat::U8(number) +
                        "' ORDER BY TJ003)");
    };
    EXPECT_EQ(stored("TJ012"), Names{c.amounts});
    EXPECT_EQ(stored("TJ031"), Names{c.untaxed});
    EXPECT_EQ(stored("TJ033"), Names{c.untaxed});
    // The header's totals follow the lines.
    EXPECT_EQ(StoredOf("SELECT printf('%g', TI010) FROM COPTI WHERE TI001 = '2401'", number),
              StoredRows("SELECT printf('%g', SUM(TJ031)) FROM COPTJ WHERE TJ002 = '" + plat::U8(number) + "'")[0]);
  }
}

// ---- Serial ranges left on allowance lines ----------------------------------------------------

// An allowance line returns no goods: where serials are in use the person
// is asked once whether the ranges such lines still hold go, and on yes
// every allowance line loses them; a goods line keeps its own.
TEST_F(SaveCheckTest, AllowanceLinesLoseTheirSerialRangesOnlyWhenThePersonAgrees) {
  struct Case {
    const char* what;
    std::optional<ModalResult> answer;
    bool allowances;
    std::string outcome, ranges;
  };
  const Case cases[] = {
      {"the person lets them go", plat::ui::mrOk, true, "saved C102633", "0003"},
      {"the person keeps them", plat::ui::mrCancel, true, "saved C102633", "0001,0002,0003"},
      {"no allowance line", {}, false, "saved", "0001,0002,0003"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    const plat::Variant type(c.allowances ? u"2" : u"1");
    StoreReturn(number, {{u"A001", 1, 10, {{u"TJ030", type}}}, {u"A001", 1, 10, {{u"TJ030", type}}}, {u"A001", 1, 10}});
    for (const char16_t* line : {u"0001", u"0002", u"0003"}) StoreSerialRange(number, line, u"AB0001", 1);
  }
  StartOnStored(u"PSM");
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    EditReturn(number);
    if (c.answer) AnswerNext(u"C102633", *c.answer);
    EXPECT_EQ(Save(), c.outcome);
    EXPECT_EQ(StoredRows("SELECT GROUP_CONCAT(TZ003, ',') FROM (SELECT TZ003 FROM COPTZ WHERE TZ002 = '" +
                         plat::U8(number) + "' ORDER BY TZ003)"),
              Names{c.ranges});
  }
}

// ---- The document type's amount limit ---------------------------------------------------------

// Under the second invoice system a return may not carry more, with its
// tax, than its document type allows; refused, its header is open again.
TEST_F(SaveCheckTest, UnderTheSecondInvoiceSystemTheDocumentTypeLimitsTheAmount) {
  SetParameter("SYS026", "2");
  db->Execute(u"UPDATE CMSMQ SET MQ104 = 150 WHERE MQ001 = '2401'");
  StoreReturn(u"20240390001", {{u"A001", 1, 100}});
  StoreReturn(u"20240390002", {{u"A001", 2, 200}});
  StartOnStored();
  EditReturn(u"20240390001");
  EXPECT_EQ(Save(), "saved");
  EditReturn(u"20240390002");
  EXPECT_EQ(Save(), "kept E200010");
  EXPECT_EQ(dm->cdsMain->State(), plat::data::dsEdit);
  EXPECT_EQ(form->DataPhase(), dpEdit);
}

// ---- Commission flag and the database version --------------------------------------------------

// The return's commission flag is the one of the orders its lines come
// from: "Y" once one of them reckons commission, "N" otherwise, whatever
// the return held.
TEST_F(SaveCheckTest, TheCommissionFlagFollowsTheSourceOrders) {
  using Columns = std::vector<std::pair<const char16_t*, plat::Variant>>;
  const Columns ordered = {{u"TJ018", Variant(u"2201")}, {u"TJ019", Variant(u"20240201901")}};
  struct Case {
    const char* what;
    const char16_t* orderFlag;
    std::vector<SvLine> lines;
    const char16_t* held;
    std::string flag;
  };
  const Case cases[] = {
      {"a line of an order with commission", u"Y", {{u"A001", 1, 10}, {u"A001", 1, 10, ordered}}, u"N", "Y"},
      {"lines of an order without commission", u"N", {{u"A001", 1, 10, ordered}, {u"A001", 1, 10, ordered}}, u"Y", "N"},
      {"no line of an order", u"Y", {{u"A001", 1, 10}}, u"Y", "N"},
  };
  int n = 0;
  for (const Case& c : cases)
    StoreReturn(u"2024039" + ZeroPadInt(4, ++n), c.lines, {{u"TI108", Variant(WideString(c.held))}});
  StartOnStored();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    db->Execute(u"UPDATE COPTC SET TC147 = ? WHERE TC001 = '2201' AND TC002 = '20240201901'",
                {Variant(WideString(c.orderFlag))});
    EditReturn(number);
    EXPECT_EQ(Save(), "saved");
    EXPECT_EQ(StoredOf("SELECT TI108 FROM COPTI WHERE TI001 = '2401'", number), c.flag);
  }
}

// Before the database version that keeps a line's item tax type, neither
// the lines' tax types nor the header's are checked against each other.
TEST_F(SaveCheckTest, BeforeTheItemTaxVersionTheTaxTypesAreNotChecked) {
  SetDBVersion("HXDB15.0.0029");
  struct Case {
    const char* what;
    std::vector<SvPut> puts;
  };
  const Case cases[] = {
      {"a taxable item on a tax-exempt return", {{u"TI013", u"4"}}},
      {"only tax-free amounts on a taxable return", {{u"TJ055", u"2"}, {u"TI096", u"0"}, {u"TI097", u"100"}}},
      {"an invoice number on a tax-free line of a customer invoiced in mode 2",
       {{u"TJ055", u"2"}, {u"TJ041", u"AB00000001"}, {u"TI097", u"100"}}},
  };
  int n = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) StoreReturn(u"2024039" + ZeroPadInt(4, ++n), {{u"A001", 1, 100}});
  StartOnStored();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditReturn(u"2024039" + ZeroPadInt(4, ++n));
    Put(c.puts);
    EXPECT_EQ(Save(), "saved");
  }
}

// ---- E-invoice warnings ---------------------------------------------------------------------

// A new e-invoiced return that prints customer item numbers and whose
// allowance the seller issues warns of a line without one; OK goes on to
// store it, Cancel keeps it.
TEST_F(SaveCheckTest, ANewEInvoicedReturnWarnsOfALineWithoutCustomerItemNumber) {
  StartWithSystems(u"EIN");
  for (const ModalResult answer : {plat::ui::mrCancel, plat::ui::mrOk}) {
    SCOPED_TRACE(answer);
    if (form->DataPhase() != dpInsert) TypeReturnHeader(u"2401", u"20240300041");
    if (dm->cdsBody1->IsEmpty()) {
      EnterLines();
      TypeLine(u"A001", u"1");
    }
    // C001 names A001 by an item number of its own, which the line leaves
    // out.
    Put({{u"TI012", u"7"}, {u"TI004C5", u"Y"}, {u"TI061", u"Y"}, {u"TJ029", u""}});
    AnswerNext(u"W100029", answer);
    // The line typed has no price: the return's amounts are 0, which the
    // person lets pass.
    AnswerNext(u"W100102", plat::ui::mrOk);
    const std::size_t before = driver.Dialogs().size();
    EXPECT_EQ(Save(), answer == plat::ui::mrOk ? "saved W100102 W100029" : "kept W100102 W100029");
    ASSERT_GT(driver.Dialogs().size(), before + 1);
    EXPECT_NE(plat::U8(driver.Dialogs()[before + 1].request.text)
                  .find(plat::U8(dm->cdsBody1->FieldByName(u"TJ029")->DisplayLabel())),
              std::string::npos);
  }
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTI WHERE TI001 = '2401' AND TI012 = '7'"), Names{"1"});
}

// An edited e-invoiced return whose allowance has invoice lines warns of
// them; an allowance invoice that no open allowance of the same invoice
// pairs with is named in a second warning.
TEST_F(SaveCheckTest, AnEditedReturnWithAllowanceLinesWarnsOfThemAndOfTheUnpairedInvoices) {
  struct Case {
    const char* what;
    bool allowance, partner;
    std::string outcome;
  };
  const Case cases[] = {
      // After the save, the detail whose amounts are not the return's warns
      // of both sums.
      {"an allowance without its partner", true, false, "saved W100029 W101522 W100249 W100249"},
      {"an allowance paired by another", true, true, "saved W100029 W100249 W100249"},
      {"no allowance", false, false, "saved"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    StoreReturn(number, {{u"A001", 1, 100}}, {{u"TI012", Variant(u"7")}});
    const WideString allowance = u"AL" + number;
    if (c.allowance) {
      StoreRow(u"EINMD", {{u"MD001", Variant(allowance)},
                          {u"MD002", Variant(u"VORI09")},
                          {u"MD013", Variant(u"2401")},
                          {u"MD014", Variant(number)}});
      StoreRow(u"EINME", {{u"ME001", Variant(allowance)},
                          {u"ME002", Variant(u"0001")},
                          {u"ME003", Variant(u"AB" + number.substr(3))},
                          {u"ME005", Variant(u"CD" + number.substr(3))}});
    }
    if (c.partner) {
      StoreRow(u"EINMD", {{u"MD001", Variant(u"PA" + number)},
                          {u"MD002", Variant(u"VORI09")},
                          {u"MD003", Variant(u"1")},
                          {u"MD004", Variant(u"AB" + number.substr(3))},
                          {u"MD006", Variant(u"N")}});
      StoreRow(u"EINME", {{u"ME001", Variant(u"PA" + number)},
                          {u"ME002", Variant(u"0001")},
                          {u"ME003", Variant(u"AB" + number.substr(3))},
                          {u"ME005", Variant(u"CD" + number.substr(3))}});
    }
  }
  StartOnStored(u"EIN");
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WideString number = u"2024039" + ZeroPadInt(4, ++n);
    EditReturn(number);
    const std::size_t before = driver.Dialogs().size();
    EXPECT_EQ(Save(), c.outcome);
    if (!c.allowance) continue;
    // The first names what the memo's first line holds, the second the
    // unpaired invoices, a blank after each.
    EXPECT_NE(plat::U8(driver.Dialogs()[before].request.text).find("發票明細單身檔.品名"), std::string::npos);
    if (!c.partner)
      EXPECT_NE(plat::U8(driver.Dialogs()[before + 1].request.text).find(plat::U8(u"CD" + number.substr(3) + u" ")),
                std::string::npos);
  }
}

// ---- What follows a save ----------------------------------------------------------------------

// The return window noting what its save hands on to the commission copy.
class SvNotingReturn : public TfrmVori09 {
 public:
  explicit SvNotingReturn(plat::Component* AOwner) : TfrmVori09(AOwner) {}
  void CopyCOPVX(const Variant& xNowRowData) override {
    std::string key;
    for (int i = 0; i < 3; ++i) key += (i ? "|" : "") + plat::U8(plat::VarToStr(xNowRowData[i]));
    copied.push_back(key);
  }
  Names copied;
};

class SaveFollowUpTest : public formstest::ModuleTest<SvNotingReturn, TdmVori09> {
 protected:
  // The return 2401-20240390001 of C001 with one line, opened for edit.
  void EditStoredReturn() {
    StoreRow(u"COPTI", returntest::StoredReturnHead(u"20240390001"),
             {{u"TI012", Variant(u"3")},
              {u"TI013", Variant(u"2")},
              {u"TI037", Variant(100.0)},
              {u"TI029", Variant(1.0)},
              {u"TI096", Variant(100.0)}});
    StoreRow(u"COPTJ", {{u"TJ001", Variant(u"2401")},
                        {u"TJ002", Variant(u"20240390001")},
                        {u"TJ003", Variant(u"0001")},
                        {u"TJ004", Variant(u"A001")},
                        {u"TJ007", Variant(1.0)},
                        {u"TJ008", Variant(u"PCS")},
                        {u"TJ012", Variant(100.0)},
                        {u"TJ013", Variant(u"W01")},
                        {u"TJ030", Variant(u"1")},
                        {u"TJ021", Variant(u"N")},
                        {u"TJ055", Variant(u"1")},
                        {u"TJ033", Variant(100.0)}});
    Start(u"TI002 = N'20240390001'");
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
};

// While the check is held back nothing is saved. After a save the
// commission copy gets the return's key and its flag, unless the copy was
// held back for the save, which holds it back once; a refused save copies
// nothing.
TEST_F(SaveFollowUpTest, NothingIsSavedWhileTheCheckIsHeldBackAndTheCommissionCopyFollowsASave) {
  EditStoredReturn();
  // While the invoice-number dialog holds the check back, nothing is saved
  // and nothing said.
  {
    SvSwitchOff held(form->G_Valid4);
    Do(ModalStep::Click(u"btnOK"));
  }
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(form->DataPhase(), dpEdit);
  EXPECT_EQ(Messages(), Names{});
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"W100102", plat::ui::mrCancel, true});
  {
    SvSwitchOff quiet(form->G_Valid3);
    dm->cdsMain->Edit();
    for (const char16_t* name : {u"TI037", u"TI029"}) SetFieldByString(dm->cdsMain->FieldByName(name), u"0", false);
  }
  Do(ModalStep::Click(u"btnOK"));
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(form->copied, Names{});
  {
    SvSwitchOff quiet(form->G_Valid3);
    // The refused save posted the header, the return still in edit.
    ASSERT_EQ(form->DataPhase(), dpEdit);
    dm->cdsMain->Edit();
    SetFieldByString(dm->cdsMain->FieldByName(u"TI037"), u"100", false);
  }
  form->FBeforeAutoConfirm = true;
  Do(ModalStep::Click(u"btnOK"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->copied, Names{});
  EXPECT_FALSE(form->FBeforeAutoConfirm);
  Do(ModalStep::Click(u"btnEdit"));
  Do(ModalStep::Click(u"btnOK"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->copied, Names{"2401|20240390001|N"});
}

}  // namespace
