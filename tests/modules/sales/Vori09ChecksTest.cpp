// The return window's checks of a header and a line before they are
// posted, as a person meets them: a line typed into the body grid and left
// with Down, the return saved, the message each refusal shows and the
// answers given to its warnings; and the header's tax worked out again from
// its totals, its difference put onto the lines typed.
//
// The item and quantity of a line are typed; what the document type's, the
// customer's, the item's or a take-over's rules write (the document kind,
// the order check, the lot management, the linked source lines ...) is
// written into the fields as those rules write them, their cascades off.
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/PageControls.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalResult;
using plat::ui::ModalStep;
using returntest::Names;

// A value written before the line is left: "TI...", "MA..." and "MQ..."
// into the header, anything else into the line.
struct CheckPut {
  const char16_t* field;
  const char16_t* value;
};

// A switch off for a while and then as it was (TSwitchCleared sets it
// afterwards, whatever it was).
class CheckSwitchOff {
 public:
  explicit CheckSwitchOff(bool& s) : switch_(s), was_(s) { switch_ = false; }
  ~CheckSwitchOff() { switch_ = was_; }
  CheckSwitchOff(const CheckSwitchOff&) = delete;
  CheckSwitchOff& operator=(const CheckSwitchOff&) = delete;

 private:
  bool& switch_;
  bool was_;
};

class ReturnCheckTest : public returntest::Vori09LinkTest {
 protected:
  // A return of C001 (type 2401, tax added, two-copy invoice) with its
  // first line of A001 in W01 posted, and a new line under the focus.
  void BeginReturn() {
    Start(u"TI001 <> N''");
    TypeReturnHeader();
    EnterLines();
    Answer(u"C000005", plat::ui::mrOk);
    for (const char16_t* name : kHeadFields) original.push_back(dm->cdsMain->FieldByName(name)->AsWideString());
    psmInUse = form->FPSMInUse;
    psmSerials = form->FPSMMA009;
    ASSERT_EQ(LeaveLine(u"A001", {}), "posted");
  }
  static bool IsHead(plat::WideView field) {
    return field.starts_with(u"TI") || field.starts_with(u"MA") || field.starts_with(u"MQ");
  }
  // Writes as the rules write them: their own checks quiet, the item,
  // source-line and picking rules not cascading.
  void Write(const CheckPut& p) {
    CheckSwitchOff quiet(form->G_Valid3), item(form->G_Valid), source(form->G_Valid6), picking(dm->F_MB154);
    plat::data::ClientDataSet* ds = IsHead(p.field) ? dm->cdsMain : dm->cdsBody1;
    if (ds == dm->cdsMain && ds->State() == plat::data::dsBrowse) ds->Edit();
    SetFieldByString(ds->FieldByName(p.field), p.value, false);
  }
  // The header and the window's state as the return began.
  void Restore() {
    for (std::size_t i = 0; i < std::size(kHeadFields); ++i) Write({kHeadFields[i], original[i].c_str()});
    form->G_Valid7 = true;
    form->FPSMInUse = psmInUse;
    form->FPSMMA009 = psmSerials;
    form->FTJ055.clear();
  }
  // A new line of the item typed, the values written, then left with
  // Down: "posted" when the grid moved on to a new line, else "kept" and,
  // asked again, whether the check answered False or stopped the post
  // silently. The coded messages the leaving brought are in `shown`.
  std::string LeaveLine(plat::WideView item, const std::vector<CheckPut>& puts, bool delivered = false) {
    if (!Line(u"TJ004").empty()) Key(u"Down");
    TypeIntoLine(u"TJ004", item);
    TypeIntoLine(u"TJ007", u"1");
    // A line begun while an earlier case named a project takes the
    // header's project of now.
    const plat::WideString project = dm->cdsMain->FieldByName(u"TI058")->AsWideString();
    Write({u"TJ028", project.c_str()});
    if (delivered) TypeDeliveryLine(u"2301", u"20240310001", u"0001");
    for (const CheckPut& p : puts) Write(p);
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(u"key Down"));
    } catch (const plat::AbortError&) {
    }
    shown.clear();
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      shown.push_back(plat::U8(driver.Dialogs()[i].request.code) + " " +
                      plat::U8(plat::Trim(driver.Dialogs()[i].request.text)));
    if (Line(u"TJ004").empty()) return "posted";
    std::string effect = "kept, ";
    // Asked again, a warning is declined as the person declined it.
    if (!shown.empty() && shown[0][0] == 'W') AnswerOnce(shown[0].substr(0, shown[0].find(' ')), plat::ui::mrCancel);
    try {
      effect += form->CheckField(dm->cdsBody1) ? "passed" : "false";
    } catch (const plat::AbortError&) {
      effect += "abort";
    }
    Key(u"Escape");
    return effect;
  }
  void AnswerOnce(const std::string& code, ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::W(code), answer, true});
  }
  std::string Label(plat::WideView field) const {
    plat::data::ClientDataSet* ds = IsHead(field) ? dm->cdsMain : dm->cdsBody1;
    return plat::U8(ds->FieldByName(field)->DisplayLabel());
  }

  static constexpr const char16_t* kHeadFields[] = {u"TI001C2", u"TI001C4", u"TI012",  u"TI013", u"TI042",
                                                    u"TI058",   u"TI004C4", u"MA065C", u"MQ070C"};
  std::vector<plat::WideString> original;
  plat::WideString psmInUse, psmSerials;
  Names shown;
};

// The delivery line 2301-20240310001-0001 of C001, which delivered the
// order line 2201-20240201901-0001 (A001, an order type without tax in its
// prices).
const std::vector<CheckPut> kCheckDelivery = {{u"TJ015", u"2301"}, {u"TJ016", u"20240310001"}, {u"TJ017", u"0001"}};
std::vector<CheckPut> CheckOrderLine(const char16_t* line) {
  return {{u"TJ018", u"2201"}, {u"TJ019", u"20240201901"}, {u"TJ020", line}};
}
std::vector<CheckPut> CheckJoin(std::initializer_list<std::vector<CheckPut>> parts) {
  std::vector<CheckPut> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Each rule of a line in its order: the message it shows, whether the line
// stays (the check answering False or stopping silently) or is posted, and
// a warning answered either way.
TEST_F(ReturnCheckTest, EachLineRuleRefusesInItsOwnWayWithItsMessage) {
  BeginReturn();
  struct Case {
    const char* what;
    const char16_t* item;
    std::vector<CheckPut> puts;
    std::string outcome;
    std::string message;                  // the coded message shown, "" for none
    const char16_t* named;                // the field whose label the message shows
    bool takenOver = false;               // after a take-over: lot and location required
    bool serials = false;                 // the company keeps serials of items marked so
    ModalResult answer = plat::ui::mrOk;  // to a warning
    const char16_t* firstTax = u"";       // the item tax type of the lines before
    bool delivered = false;               // linked to the delivery line by its keys typed
  };
  const std::vector<CheckPut> lot = {{u"TJ014C", u"Y"}};
  const std::vector<CheckPut> accepted = {{u"TJ014C", u"Y"}, {u"TJ004C1", u"Y"}};
  const std::vector<Case> cases = {
      {"a trade return's line without its delivery line",
       u"A001",
       {{u"TI001C2", u"29"}},
       "kept, abort",
       "E100434",
       nullptr},
      {"an order check without the order line", u"A001", {{u"TI001C4", u"Y"}}, "kept, false", "E000003", u"TJ018"},
      {"a picking unit alone", u"A001", {{u"TJ090", u"BOX"}}, "kept, false", "E000003", u"TJ092"},
      {"a small picking unit alone", u"A001", {{u"TJ092", u"PCS"}}, "kept, false", "E000003", u"TJ090"},
      {"both picking units", u"A001", {{u"TJ090", u"BOX"}, {u"TJ092", u"PCS"}}, "posted", "", nullptr},
      {"a delivery line that delivered another order line",
       u"A001",
       {{u"TJ020", u"0002"}},
       "kept, false",
       "E100021",
       nullptr,
       false,
       false,
       plat::ui::mrOk,
       u"",
       true},
      {"the delivery line of its order line",
       u"A001",
       {},
       "posted",
       "",
       nullptr,
       false,
       false,
       plat::ui::mrOk,
       u"",
       true},
      {"an order line of another item", u"A005",
       CheckJoin({{{u"TI001C4", u"Y"}, {u"TI012", u"3"}}, CheckOrderLine(u"0001")}), "kept, false", "E100038", nullptr},
      {"an order that prices with tax otherwise", u"A001",
       CheckJoin({{{u"TI001C4", u"Y"}, {u"MQ070C", u"Y"}}, CheckOrderLine(u"0001")}), "kept, false", "E101470",
       nullptr},
      {"the order line it returns", u"A001", CheckJoin({{{u"TI001C4", u"Y"}}, CheckOrderLine(u"0001")}), "posted", "",
       nullptr},
      {"a lot-managed line without its lot after a take-over", u"A001", lot, "kept, false", "E100022", nullptr, true},
      {"a lot-dated line without its lot after a take-over",
       u"A001",
       {{u"TJ014C", u"T"}},
       "kept, false",
       "E100022",
       nullptr,
       true},
      {"an allowance line of a lot-managed item",
       u"A001",
       {{u"TJ014C", u"Y"}, {u"TJ030", u"2"}},
       "posted",
       "",
       nullptr,
       true},
      {"a lot-managed line with its lot",
       u"A001",
       {{u"TJ014C", u"Y"}, {u"TJ014", u"LOT-1"}},
       "posted",
       "",
       nullptr,
       true},
      {"a lot-managed line typed by hand", u"A001", lot, "posted", "", nullptr},
      {"a lot by choice left out, the person goes on", u"A001", {{u"TJ014C", u"W"}}, "posted", "W100028", nullptr},
      {"a lot by choice left out, the person stops",
       u"A001",
       {{u"TJ014C", u"W"}},
       "kept, abort",
       "W100028",
       nullptr,
       false,
       false,
       plat::ui::mrCancel},
      {"a warehouse of another factory", u"A001", {{u"TJ013", u"W03"}}, "kept, false", "E100099", nullptr},
      {"a warehouse kept by locations, no location after a take-over",
       u"A001",
       {{u"TJ013", u"W05"}, {u"TJ049", u""}},
       "kept, false",
       "E000003",
       u"TJ049",
       true},
      {"a warehouse kept by locations, no location typed by hand",
       u"A001",
       {{u"TJ013", u"W05"}, {u"TJ049", u""}},
       "posted",
       "",
       nullptr},
      {"no warehouse", u"A001", {{u"TJ013", u""}}, "kept, false", "E000003", u"TJ013"},
      {"a project of the line's own", u"A001", {{u"TJ028", u"PJ01"}}, "kept, false", "EA00092", nullptr},
      {"the header's project", u"A001", {{u"TI058", u"PJ01"}, {u"TJ028", u"PJ01"}}, "posted", "", nullptr},
      {"an accepted item without an acceptance period", u"A001", CheckJoin({accepted, {{u"TJ093", u"0"}}}),
       "kept, abort", "E100006", u"TJ093"},
      {"an accepted item with its period", u"A001", CheckJoin({accepted, {{u"TJ093", u"1"}}}), "posted", "", nullptr},
      {"an item without acceptance control", u"A001", {{u"TJ014C", u"Y"}, {u"TJ093", u"0"}}, "posted", "", nullptr},
      // C001 accepts A004 by its own setting, which rules over the item's.
      {"the customer's own acceptance",
       u"A004",
       {{u"TJ014C", u"Y"}, {u"TJ004C1", u"N"}, {u"TJ093", u"0"}},
       "kept, abort",
       "E100006",
       u"TJ093"},
      // C003, the head office named, does not accept A004.
      {"the head office's setting", u"A004",
       CheckJoin({{{u"TI004C4", u"Y"}, {u"MA065C", u"C003"}}, accepted, {{u"TJ093", u"0"}}}), "posted", "", nullptr},
      {"an item twice where serials are kept, the person goes on",
       u"A001",
       {},
       "posted",
       "W101498",
       nullptr,
       false,
       true},
      {"an item twice where serials are kept, the person stops",
       u"A001",
       {},
       "kept, abort",
       "W101498",
       nullptr,
       false,
       true,
       plat::ui::mrCancel},
      {"an invoice without its date, the person goes on",
       u"A001",
       {{u"TJ041", u"AB00000001"}},
       "posted",
       "W100250",
       nullptr},
      {"an invoice without its date, the person stops",
       u"A001",
       {{u"TJ041", u"AB00000001"}},
       "kept, abort",
       "W100250",
       nullptr,
       false,
       false,
       plat::ui::mrCancel},
      {"an invoice with its date",
       u"A001",
       {{u"TJ041", u"AB00000001"}, {u"TJ042", u"20240310"}},
       "posted",
       "",
       nullptr},
      {"a taxable item on a tax-exempt return", u"A001", {{u"TI013", u"4"}}, "kept, abort", "E103079", nullptr},
      {"a taxable item without an amount on a tax-exempt return",
       u"A001",
       {{u"TI013", u"4"}, {u"TJ012", u"0"}},
       "posted",
       "",
       nullptr},
      {"a tax-free item on a two-copy invoice", u"A005", {}, "kept, abort", "E103092", nullptr},
      {"a tax-free item on a three-copy invoice", u"A005", {{u"TI012", u"3"}}, "posted", "", nullptr},
      {"a tax-free item on a zero-rated return", u"A005", {{u"TI013", u"3"}}, "posted", "", nullptr},
      {"a tax-free item after a taxable one in a trade return", u"A005",
       CheckJoin({{{u"TI001C2", u"29"}, {u"TI012", u"3"}}, kCheckDelivery}), "kept, abort", "E103078", u"TJ055", false,
       false, plat::ui::mrOk, u"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restore();
    form->G_Valid7 = !c.takenOver;
    if (c.serials) form->FPSMInUse = form->FPSMMA009 = u"Y";
    form->FTJ055 = c.firstTax;
    const std::string code = c.message.substr(0, c.message.find(' '));
    if (!code.empty() && code[0] == 'W') AnswerOnce(code, c.answer);
    EXPECT_EQ(LeaveLine(c.item, c.puts, c.delivered), c.outcome);
    ASSERT_LE(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.empty() ? "" : shown[0].substr(0, shown[0].find(' ')), c.message);
    if (c.named && !shown.empty()) EXPECT_NE(shown[0].find(Label(c.named)), std::string::npos) << shown[0];
    // The missing location is where the person is sent.
    if (c.named && plat::WideView(c.named) == u"TJ049")
      EXPECT_EQ(form->gdBody1DBBTV->FocusedColumn()->Field()->FieldName(), u"TJ049");
  }
}

// While the window fills fields itself (a switch of its rules cleared) a
// line is posted on the framework's required fields alone: one without a
// warehouse passes, and is refused once every switch is back.
TEST_F(ReturnCheckTest, WhileTheWindowFillsFieldsOnlyTheRequiredFieldsAreChecked) {
  BeginReturn();
  struct Case {
    bool TVori09Switches::*cleared;
    std::string outcome;
  };
  const Case cases[] = {{&TVori09Switches::G_Valid3, "posted"},
                        {&TVori09Switches::G_Valid4, "posted"},
                        {&TVori09Switches::G_Valid5, "posted"},
                        {nullptr, "kept, false"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    if (c.cleared) {
      CheckSwitchOff gate(static_cast<TVori09Switches&>(*form).*c.cleared);
      EXPECT_EQ(LeaveLine(u"A001", {{u"TJ013", u""}}), c.outcome);
    } else {
      EXPECT_EQ(LeaveLine(u"A001", {{u"TJ013", u""}}), c.outcome);
    }
    EXPECT_EQ(shown.size(), c.cleared ? 0u : 1u) << ::testing::PrintToString(shown);
  }
}

// A multi-party-trade return (type 2901) is saved only with its flow code,
// but while the window fills the header itself (the whole document's check)
// only the framework's required fields are asked for.
TEST_F(ReturnCheckTest, ATradeReturnIsSavedOnlyWithItsFlowCode) {
  Start(u"TI001 <> N''");
  auto save = [this] {
    const std::size_t before = driver.Dialogs().size();
    Do(ModalStep::Click(u"btnSave2"));
    Names out;
    // A return without lines asks whether to go on, which the person does.
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      if (driver.Dialogs()[i].request.code != u"W100102")
        out.push_back(plat::U8(driver.Dialogs()[i].request.code) + " " +
                      plat::U8(plat::Trim(driver.Dialogs()[i].request.text)));
    return out;
  };
  TypeReturnHeader(u"2901", u"20240300031");
  ASSERT_EQ(Head(u"TI001C2"), "29");
  EXPECT_EQ(save(), Names{"E000003 " + Label(u"TI042") + " 不可空白！"});
  EXPECT_EQ(form->DataPhase(), dpInsert);
  TypeOnPage(u"edTI042", u"01");
  EXPECT_EQ(save(), Names{});
  EXPECT_EQ(form->DataPhase(), dpBrowse);

  TypeReturnHeader(u"2901", u"20240300032");
  {
    CheckSwitchOff filling(form->G_Valid3);
    // Without the declaration month, which the framework requires, the
    // save stops there.
    TypeOnPage(u"edTI033", u"");
    EXPECT_EQ(save(), Names{"E000003 " + Label(u"TI033") + " 不可空白！"});
    TypeOnPage(u"edTI033", u"2024/03");
    EXPECT_EQ(save(), Names{});
  }
  // The type numbers its returns itself.
  EXPECT_EQ(StoredRows("SELECT TI002, TI042 FROM COPTI WHERE TI001 = '2901' ORDER BY TI002"),
            (Names{"0001|01", "0002|"}));
}

// The item tax type is checked only from the database version on that
// keeps it with the line; before it a taxable item passes a tax-exempt
// return and a tax-free item a two-copy invoice.
TEST_F(ReturnCheckTest, TheItemTaxTypeIsCheckedFromTheVersionThatKeepsIt) {
  struct Case {
    const char* version;
    std::string exemptTaxable, taxFreeTwoCopies;
  };
  for (const Case& c :
       {Case{"HXDB15.0.0030", "kept, abort", "kept, abort"}, Case{"HXDB15.0.0029", "posted", "posted"}}) {
    SCOPED_TRACE(c.version);
    SetDBVersion(c.version);
    BeginReturn();
    // Before the version no rule brings the item's tax type: the line is
    // given it as a take-over would.
    EXPECT_EQ(LeaveLine(u"A001", {{u"TI013", u"4"}, {u"TJ055", u"1"}}), c.exemptTaxable);
    Restore();
    EXPECT_EQ(LeaveLine(u"A005", {{u"TJ055", u"2"}}), c.taxFreeTwoCopies);
  }
}

// ---- The tax difference ----------------------------------------------------------------------

// A return of C001 (tax added at 5 %, amounts without decimals, its tax
// worked out on the document's total) on a three-copy invoice, its lines
// typed with their amounts.
class TaxSpreadTest : public returntest::Vori09LinkTest {
 protected:
  void BeginReturn() {
    Start(u"TI001 <> N''");
    TypeReturnHeader();
    ChooseOnPage(u"cboTI012", u"3");
    EnterLines();
  }
  // The lines of the items and amounts, each of one unit.
  void TypeLines(std::initializer_list<std::pair<const char16_t*, const char16_t*>> lines) {
    int row = dm->cdsBody1->RecordCount();
    for (const auto& [item, amount] : lines) {
      if (row > 0) Key(u"Down");
      TypeIntoCell(row, u"TJ004", item);
      TypeIntoCell(row, u"TJ007", u"1");
      TypeIntoCell(row, u"TJ012", amount);
      ++row;
    }
  }
  // The lines' tax and local tax, "|" between the lines.
  std::string Taxes() const {
    std::string out;
    for (const std::string& line : BodyLines({u"TJ032", u"TJ034"})) out += (out.empty() ? "" : ",") + line;
    return out;
  }
  // SpreadTaxDifference as the whole document's check calls it: "true" or
  // "aborted", and the coded messages it showed.
  std::string Spread() {
    const std::size_t before = driver.Dialogs().size();
    std::string out;
    try {
      out = form->SpreadTaxDifference() ? "true" : "false";
    } catch (const plat::AbortError&) {
      out = "aborted";
    }
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      out += " " + plat::U8(driver.Dialogs()[i].request.code);
    return out;
  }
};

// The header's tax on its total differs from the lines' sum of taxes
// rounded one by one (three lines of 10 at 5 %: 3 against 1.5, rounded 2).
// From the item tax types on the difference goes to a taxable line, the
// largest first, and the base is the taxable amount; before them any line
// takes it, the largest by size, and the base is the whole amount. What the
// lines then hold is what the save stores.
TEST_F(TaxSpreadTest, TheHeadersTaxOnItsTotalIsSpreadOverTheLines) {
  struct Case {
    const char* version;
    std::string before, after, headerTax;
  };
  const Case cases[] = {
      {"HXDB16.0.0040", "1|1,1|1,1|1,0|0", "0|0,1|1,1|1,0|0", "2.0"},
      {"HXDB15.0.0029", "1|1,1|1,1|1,2|2", "1|1,1|1,1|1,1|1", "4.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SetDBVersion(c.version);
    BeginReturn();
    TypeLines({{u"A001", u"10"}, {u"A001", u"10"}, {u"A001", u"10"}, {u"A005", u"40"}});
    EXPECT_EQ(Taxes(), c.before);
    EXPECT_EQ(Spread(), "true");
    EXPECT_EQ(Taxes(), c.after);
    // The person stays on the line they were on.
    EXPECT_EQ(form->gdBody1DBBTV->FocusedRowIndex(), 3);
    Do(ModalStep::Click(u"btnSave2"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
    EXPECT_EQ(StoredRows("SELECT TI011 FROM COPTI WHERE TI001 = '2401' AND TI002 = '" + Head(u"TI002") + "'"),
              Names{c.headerTax});
    EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTJ WHERE TJ001 = '2401' AND TJ002 = '" + Head(u"TI002") +
                         "' AND TJ032 = 0 AND TJ034 = 0"),
              Names{c.after == "0|0,1|1,1|1,0|0" ? "2" : "0"});
  }
}

// A zero-rated return takes away the tax a line was given by hand.
TEST_F(TaxSpreadTest, AZeroRatedReturnLosesTheTaxALineWasGiven) {
  BeginReturn();
  TypeLines({{u"A001", u"20"}, {u"A001", u"20"}});
  ASSERT_EQ(Taxes(), "1|1,1|1");
  ChooseOnPage(u"cboTI013", u"3");
  ASSERT_EQ(Taxes(), "0|0,0|0");
  TypeIntoCell(0, u"TJ032", u"3");
  // The line being typed is posted first, its tax in the header's.
  EXPECT_EQ(Spread(), "true");
  EXPECT_EQ(Taxes(), "0|0,0|0");
  EXPECT_EQ(Head(u"TI011"), "0");
}

TEST_F(TaxSpreadTest, AgreeingTotalsLeaveTheLinesAndShowNothing) {
  BeginReturn();
  TypeLines({{u"A001", u"20"}, {u"A001", u"20"}});
  ASSERT_EQ(Taxes(), "1|1,1|1");
  EXPECT_EQ(Spread(), "true");
  EXPECT_EQ(Taxes(), "1|1,1|1");
  EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
}

// Where no line may take the difference (a return of a tax-free item that
// was given a tax by hand) the person is warned and the whole document's
// check goes on only when they agree; the line keeps its tax either way.
TEST_F(TaxSpreadTest, ADifferenceNoLineCanTakeIsWarnedOf) {
  BeginReturn();
  TypeLines({{u"A005", u"40"}});
  TypeIntoCell(0, u"TJ032", u"2");
  struct Case {
    ModalResult answer;
    std::string outcome;
  };
  for (const Case& c : {Case{plat::ui::mrCancel, "aborted W100083"}, Case{plat::ui::mrOk, "true W100083"}}) {
    SCOPED_TRACE(c.outcome);
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"W100083", c.answer, true});
    EXPECT_EQ(Spread(), c.outcome);
    EXPECT_EQ(Taxes(), "2|2");
  }
}

}  // namespace
