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
#include <string>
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
struct Put {
  const char16_t* field;
  const char16_t* value;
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
  void Write(const Put& p) {
    TSwitchCleared quiet(form->G_Valid3), item(form->G_Valid), source(form->G_Valid6), picking(dm->F_MB154);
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
  std::string LeaveLine(plat::WideView item, const std::vector<Put>& puts, bool delivered = false) {
    if (!Line(u"TJ004").empty()) Key(u"Down");
    TypeIntoLine(u"TJ004", item);
    TypeIntoLine(u"TJ007", u"1");
    // A line begun while an earlier case named a project takes the
    // header's project of now.
    const plat::WideString project = dm->cdsMain->FieldByName(u"TI058")->AsWideString();
    Write({u"TJ028", project.c_str()});
    if (delivered) TypeDeliveryLine(u"2301", u"20240310001", u"0001");
    for (const Put& p : puts) Write(p);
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
const std::vector<Put> kDelivery = {{u"TJ015", u"2301"}, {u"TJ016", u"20240310001"}, {u"TJ017", u"0001"}};
std::vector<Put> OrderLine(const char16_t* line) {
  return {{u"TJ018", u"2201"}, {u"TJ019", u"20240201901"}, {u"TJ020", line}};
}
std::vector<Put> Join(std::initializer_list<std::vector<Put>> parts) {
  std::vector<Put> out;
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
    std::vector<Put> puts;
    std::string outcome;
    std::string message;                  // the coded message shown, "" for none
    const char16_t* named;                // the field whose label the message shows
    bool takenOver = false;               // after a take-over: lot and location required
    bool serials = false;                 // the company keeps serials of items marked so
    ModalResult answer = plat::ui::mrOk;  // to a warning
    const char16_t* firstTax = u"";       // the item tax type of the lines before
    bool delivered = false;               // linked to the delivery line by its keys typed
  };
  const std::vector<Put> lot = {{u"TJ014C", u"Y"}};
  const std::vector<Put> accepted = {{u"TJ014C", u"Y"}, {u"TJ004C1", u"Y"}};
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
      {"an order line of another item", u"A005", Join({{{u"TI001C4", u"Y"}, {u"TI012", u"3"}}, OrderLine(u"0001")}),
       "kept, false", "E100038", nullptr},
      {"an order that prices with tax otherwise", u"A001",
       Join({{{u"TI001C4", u"Y"}, {u"MQ070C", u"Y"}}, OrderLine(u"0001")}), "kept, false", "E101470", nullptr},
      {"the order line it returns", u"A001", Join({{{u"TI001C4", u"Y"}}, OrderLine(u"0001")}), "posted", "", nullptr},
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
      {"an accepted item without an acceptance period", u"A001", Join({accepted, {{u"TJ093", u"0"}}}), "kept, abort",
       "E100006", u"TJ093"},
      {"an accepted item with its period", u"A001", Join({accepted, {{u"TJ093", u"1"}}}), "posted", "", nullptr},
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
       Join({{{u"TI004C4", u"Y"}, {u"MA065C", u"C003"}}, accepted, {{u"TJ093", u"0"}}}), "posted", "", nullptr},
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
       Join({{{u"TI001C2", u"29"}, {u"TI012", u"3"}}, kDelivery}), "kept, abort", "E103078", u"TJ055", false, false,
       plat::ui::mrOk, u"1"},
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

}  // namespace
