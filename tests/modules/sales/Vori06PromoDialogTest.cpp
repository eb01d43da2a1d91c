// The promotion dialog of the sales order and the promotions the window
// puts on an order's lines through it: a combination set typed or picked
// for a line comes with its items and gifts as lines of the line's group,
// by the number of sets the person gives; a set on the order is edited in
// the same dialog; a refusal halfway leaves the line the set started from
// without a promotion; the full-amount gifts the order reaches come with
// its save and are taken back when it no longer reaches them; and the save
// check's test of a set's and a full amount's quantities.
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06TF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace promodialogtest {

using formstest::Names;
using salestest::ModalStep;

// Sets of group G2 beyond the seed: PMT1 needs two A016 and three A017 a
// set and gives one A017 a set; PMT2 is the same set whose gift stays one
// and whose lines do not count toward a full amount; PMT3 holds an item the
// item master does not know. Each is a promotion of A016.
constexpr char16_t kSets[] =
    uR"(
INSERT INTO COPVM (VM001, VM002, VM003, VM004, VM006, VM007, VM011, VM017, VM018) VALUES
  ('G2', '2', 'PMT1', '二三組合', '20240101', '20991231', 'Y', 'Y', 'Y'),
  ('G2', '2', 'PMT2', '二三固定贈', '20240101', '20991231', 'Y', 'N', 'N'),
  ('G2', '2', 'PMT3', '缺品組合', '20240101', '20991231', 'Y', 'Y', 'N');
INSERT INTO COPVN (VN001, VN002, VN003, VN004, VN005, VN007, VN008, VN016, VN017) VALUES
  ('G2', '2', 'PMT1', 'A016', '組合品甲', 'PCS', 2, 'Y', '0001'),
  ('G2', '2', 'PMT1', 'A017', '組合品乙', 'PCS', 3, 'Y', '0002'),
  ('G2', '2', 'PMT2', 'A016', '組合品甲', 'PCS', 2, 'Y', '0001'),
  ('G2', '2', 'PMT2', 'A017', '組合品乙', 'PCS', 3, 'Y', '0002'),
  ('G2', '2', 'PMT3', 'A016', '組合品甲', 'PCS', 1, 'Y', '0001'),
  ('G2', '2', 'PMT3', 'A099', '未建品號', 'PCS', 1, 'Y', '0002');
INSERT INTO COPVP (VP001, VP002, VP003, VP004, VP005, VP007, VP008) VALUES
  ('G2', '2', 'PMT1', 'A017', '組合品乙', 'PCS', 1),
  ('G2', '2', 'PMT2', 'A017', '組合品乙', 'PCS', 1);
INSERT INTO COPVJ (VJ001, VJ002, VJ003, VJ004, VJ005, VJ006, VJ008, VJ010, VJ015) VALUES
  ('PMT1', '2', 'A016', 'PCS', '20240101', '20991231', 90, 2, 'G2'),
  ('PMT2', '2', 'A016', 'PCS', '20240101', '20991231', 90, 2, 'G2'),
  ('PMT3', '2', 'A016', 'PCS', '20240101', '20991231', 90, 1, 'G2');
)";

// An order of C001 whose lines take promotions through the promotion
// dialog; the person picks nothing in a pick window unless a test says.
class PromoDialogTest : public salestest::WithPicker<salestest::PromotedLinesTest> {
 protected:
  void StartOrder() {
    db->ExecuteScript(kSets);
    StartNewOrder();
  }
  // A step that reads the dialog's items and gifts as shown, each row
  // "kind|item|per set|taken", into `grid`.
  ModalStep ReadGrid() {
    return ModalStep::Call([this](plat::ui::Form& f) {
      auto& dialog = dynamic_cast<TfrmVori06TF&>(f);
      grid = GridLines(dialog.FDBGRIDView, {u"VNTYPEC", u"VN004", u"VN008", u"VN008A"});
    });
  }
  // The next promotion dialog does these steps.
  void InDialog(std::vector<ModalStep> steps) { driver.ScriptModal(u"frmVori06TF", std::move(steps)); }
  // The lines of the group, each "item|ordered|gift|type|attribute|code|
  // counts toward a full amount|gifts by sets|warehouse".
  Names GroupLines(const std::string& group) const {
    return Vori06Test::Lines(
        {u"TD004", u"TD008", u"TD024", u"TD089", u"TD090", u"TD088", u"TD088C", u"TD088C1", u"TD007"},
        [&] { return LineText(u"TD097") == group; });
  }

  Names grid;
};

// The number of sets multiplies the items, and the gifts where the set
// gives them by sets; an empty number and an unknown warehouse are refused
// where they are typed; what the dialog hands back becomes the line the
// set was typed on and lines after it, of that line's group.
TEST_F(PromoDialogTest, ASetsItemsAndGiftsFollowItsNumberOfSetsAndBecomeLinesOfTheLinesGroup) {
  struct Case {
    const char* what;
    const char16_t* code;
    std::vector<ModalStep> steps;
    Names grid;
    Names lines;
    Names codes;
  };
  const Case cases[] = {
      {"eight sets, the gifts by the sets",
       u"PMT1",
       {ModalStep::Type(u"ed06", u"8"), ModalStep::Focus(u"ed07"), ReadGrid(), ModalStep::Click(u"btnOK")},
       {"促銷|A016|2|16", "促銷|A017|3|24", "贈品|A017|1|8"},
       {"A016|16|0|2|1|PMT1|Y|Y|W01", "A017|24|0|2|1|PMT1|Y|Y|W01", "A017|0|8|2|2|PMT1|Y|Y|W01"},
       {}},
      {"eight sets, the gift stays one",
       u"PMT2",
       {ModalStep::Type(u"ed06", u"8"), ModalStep::Focus(u"ed07"), ReadGrid(), ModalStep::Click(u"btnOK")},
       {"促銷|A016|2|16", "促銷|A017|3|24", "贈品|A017|1|1"},
       {"A016|16|0|2|1|PMT2|N|N|W01", "A017|24|0|2|1|PMT2|N|N|W01", "A017|0|1|2|2|PMT2|N|N|W01"},
       {}},
      {"no number of sets is refused, then one set from W02",
       u"PMT1",
       {ModalStep::Type(u"ed06", u""), ModalStep::Focus(u"ed07"), ModalStep::Type(u"ed06", u"1"),
        ModalStep::Type(u"ed07", u"W02"), ModalStep::Focus(u"ed06"), ReadGrid(), ModalStep::Click(u"btnOK")},
       {"促銷|A016|2|2", "促銷|A017|3|3", "贈品|A017|1|1"},
       {"A016|2|0|2|1|PMT1|Y|Y|W02", "A017|3|0|2|1|PMT1|Y|Y|W02", "A017|0|1|2|2|PMT1|Y|Y|W02"},
       {"E100006"}},
      {"a warehouse that does not exist is refused",
       u"PMT1",
       {ModalStep::Type(u"ed07", u"ZZ"), ModalStep::Focus(u"ed06"), ModalStep::Type(u"ed07", u"W01"),
        ModalStep::Focus(u"ed06"), ReadGrid(), ModalStep::Click(u"btnOK")},
       {"促銷|A016|2|2", "促銷|A017|3|3", "贈品|A017|1|1"},
       {"A016|2|0|2|1|PMT1|Y|Y|W01", "A017|3|0|2|1|PMT1|Y|Y|W01", "A017|0|1|2|2|PMT1|Y|Y|W01"},
       {"E000001"}},
  };
  StartOrder();
  // The set's prices lie under the items' standard prices: the person goes on.
  Vori06Test::Answer(u"W100115", plat::ui::mrOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLine();
    ASSERT_EQ(Put(u"TD004", u"A016"), "");
    const std::string group = Line(u"TD003");
    grid.clear();
    InDialog(c.steps);
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(u"TD088", c.code), "");
    // The line the set was typed on is current again, being edited.
    EXPECT_EQ(Line(u"TD003"), group);
    EXPECT_TRUE(IsDataSetEditing(dm->cdsBody1));
    EXPECT_TRUE(form->G_Valid12);
    EXPECT_EQ(grid, c.grid);
    EXPECT_EQ(GroupLines(group), c.lines);
    Names codes = Codes();
    std::erase(codes, "W100115");
    EXPECT_EQ(codes, c.codes);
  }
}

// A set on the order opens in the dialog again when its code is given to
// one of its lines once more: the number of whole sets its first item
// makes (7 of 2 a set: 3), the order's line of each row beside it, and the
// lines rewritten by the new number.
TEST_F(PromoDialogTest, ASetOnTheOrderShowsItsWholeSetsAndIsRewrittenByTheNewNumber) {
  StartOrder();
  NewLine();
  ASSERT_EQ(Put(u"TD004", u"A016"), "");
  InDialog({ModalStep::Type(u"ed06", u"3"), ModalStep::Focus(u"ed07"), ModalStep::Click(u"btnOK")});
  ASSERT_EQ(Put(u"TD088", u"PMT1"), "");
  dm->cdsBody1->Post();
  ASSERT_EQ(GroupLines("0001"),
            (Names{"A016|6|0|2|1|PMT1|Y|Y|W01", "A017|9|0|2|1|PMT1|Y|Y|W01", "A017|0|3|2|2|PMT1|Y|Y|W01"}));
  EditLine(u"0001");
  {
    TSwitchCleared promotions(form->G_Valid12);
    SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD008"), Variant(7), true);
  }
  dm->cdsBody1->Post();
  std::string sets, lines;
  InDialog({ModalStep::Call([&](plat::ui::Form& f) {
              auto& dialog = dynamic_cast<TfrmVori06TF&>(f);
              sets = plat::U8(dialog.ed06->Text());
              for (const std::string& row : GridLines(dialog.FDBGRIDView, {u"VN004", u"VN008A", u"BodyNo"}))
                lines += row + ";";
            }),
            ModalStep::Type(u"ed06", u"2"), ModalStep::Focus(u"FDBGRID"), ReadGrid(), ModalStep::Click(u"btnOK")});
  EditLine(u"0001");
  const std::size_t dialogs = salestest::PromotionDialogs(driver);
  EXPECT_EQ(Put(u"TD088", u"PMT1"), "");
  EXPECT_EQ(salestest::PromotionDialogs(driver), dialogs + 1);
  EXPECT_EQ(sets, "3");
  // Shown as whole sets, each row with its line.
  EXPECT_EQ(lines, "A016|6|0001;A017|9|0002;A017|3|0003;");
  EXPECT_EQ(grid, (Names{"促銷|A016|2|4", "促銷|A017|3|6", "贈品|A017|1|2"}));
  EXPECT_EQ(GroupLines("0001"),
            (Names{"A016|4|0|2|1|PMT1|Y|Y|W01", "A017|6|0|2|1|PMT1|Y|Y|W01", "A017|0|2|2|2|PMT1|Y|Y|W01"}));
  EXPECT_EQ(Line(u"TD003"), "0001");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 3);
}

// A set whose second item the order's rules refuse ends with the line it
// was picked on back without a promotion, no line of its own added, the
// line grid enabled, the progress window gone and the promotion rules on;
// a set the person leaves with Cancel does the same without a refusal.
TEST_F(PromoDialogTest, ARefusedOrCancelledSetLeavesItsStartingLineWithoutAPromotion) {
  StartOrder();
  // The set's prices lie under the items' standard prices: the person goes on.
  Vori06Test::Answer(u"W100115", plat::ui::mrOk);
  struct Case {
    const char* what;
    int offered;  // the row picked among A016's promotions
    std::vector<ModalStep> steps;
    std::string outcome;
    Names codes;
  };
  const Case cases[] = {
      {"an item of the set is unknown", 5, {ModalStep::Click(u"btnOK")}, "refused", {"E000001"}},
      {"the person cancels the set", 3, {ModalStep::Click(u"btnCancel")}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Cancel();
    const int count = dm->cdsBody1->RecordCount();
    NewLine();
    picker->Offered({c.offered});
    InDialog(c.steps);
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(u"TD004", u"A016"), c.outcome);
    Names codes = Codes();
    std::erase(codes, "W100115");
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(Line(u"TD004"), "A016");
    EXPECT_EQ(Line(u"TD089"), "3");
    EXPECT_EQ(Line(u"TD090"), "0");
    EXPECT_EQ(Line(u"TD088"), "");
    EXPECT_EQ(Line(u"TD097"), "");
    EXPECT_EQ(dm->cdsBody1->RecordCount(), count + (IsDataSetEditing(dm->cdsBody1) ? 0 : 1));
    EXPECT_TRUE(form->gdBody1->Enabled());
    EXPECT_TRUE(form->G_Valid12);
    bool status = false;
    for (plat::Component* component : form->ComponentList()) status = status || component->ClassName() == u"TfrmStatus";
    EXPECT_FALSE(status) << "the progress window is freed";
  }
}

// ---- Full-amount gifts ------------------------------------------------------------------------

// The order's save asks for the full-amount gifts the order reaches (the
// campaign computes them): on 590 before tax the person chooses PM06, whose
// gift goes in once. A gift already on the order that its promotion still
// allows is asked about: kept, or chosen anew after it is taken back; once
// the promotion needs more than the order holds, it is taken back, the
// person told the amount and the threshold, and no dialog opens, since
// nothing is reached (the save check has warned of the gift beyond its
// promotion first). Each case a new order.
struct FullAmountSaveCase {
  const char* what;
  bool giftOnOrder;
  const char* sql;
  plat::ui::ModalResult again;  // the answer to C102546
  bool chooses;                 // the dialog opens and the person chooses PM06
  std::string outcome;
  Names gifts;
};

void PrintTo(const FullAmountSaveCase& c, std::ostream* os) { *os << c.what; }

class FullAmountSave : public PromoDialogTest, public ::testing::WithParamInterface<FullAmountSaveCase> {};

TEST_P(FullAmountSave, TheSaveBringsTheFullAmountGiftsAndTakesBackThoseNoLongerReached) {
  const FullAmountSaveCase& c = GetParam();
  db->Execute(u"UPDATE COPVH SET VH011 = '1'");
  if (c.sql) db->Execute(plat::W(c.sql));
  StartOrder();
  EnterPromotedLines();
  if (c.giftOnOrder) {
    AddLine(u"A017", u"0");
    Grant(u"PM06", u"4", u"3", u"", 1, 0);
  }
  Answer(u"C102546", c.again);
  Names listed;
  if (c.chooses)
    InDialog({ModalStep::Call([&](plat::ui::Form& f) {
                auto& dialog = dynamic_cast<TfrmVori06TF&>(f);
                listed = GridLines(dialog.FDBGrid2View, {u"VR003", u"VR012"});
                ASSERT_TRUE(dialog.cdsVR->Locate(u"VR003", Variant(u"PM06")));
              }),
              ModalStep::Click(u"btnNext"), ReadGrid(), ModalStep::Click(u"btnOK")});
  const std::size_t dialogs = salestest::PromotionDialogs(driver);
  const std::size_t before = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnSave2"));
  std::string out = form->FSaveError ? "kept" : "saved";
  for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
    out += " " + plat::U8(driver.Dialogs()[i].request.code);
  EXPECT_EQ(out, c.outcome);
  EXPECT_EQ(salestest::PromotionDialogs(driver), dialogs + (c.chooses ? 1u : 0u));
  if (c.chooses) {
    EXPECT_EQ(listed, (Names{"PM06|300"}));
    EXPECT_EQ(grid, (Names{"贈品|A017|1|1"}));
  }
  for (const auto& d : driver.Dialogs())
    if (d.request.code == u"E101856") {
      EXPECT_NE(d.request.text.find(u"590"), plat::WideString::npos) << plat::U8(d.request.text);
      EXPECT_NE(d.request.text.find(u"10000"), plat::WideString::npos) << plat::U8(d.request.text);
    }
  EXPECT_EQ(StoredRows("SELECT TD003, TD004, TD024, TD088, TD089, TD090, TD049 FROM COPTD WHERE TD003 > '0006' "
                       "ORDER BY TD003"),
            c.gifts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullAmountSave,
    ::testing::Values(
        FullAmountSaveCase{"no gift yet", false, nullptr, plat::ui::mrOk, true, "saved", {"0007|A017|1.0|PM06|4|3|1"}},
        FullAmountSaveCase{"a gift still allowed, kept",
                           true,
                           nullptr,
                           plat::ui::mrCancel,
                           false,
                           "saved C102546",
                           {"0007|A017|1.0|PM06|4|3|1"}},
        FullAmountSaveCase{"a gift still allowed, chosen anew",
                           true,
                           nullptr,
                           plat::ui::mrOk,
                           true,
                           "saved C102546",
                           {"0007|A017|0.0||3|0|1", "0008|A017|1.0|PM06|4|3|1"}},
        FullAmountSaveCase{"a gift no longer reached",
                           true,
                           "UPDATE COPVR SET VR012 = 10000 WHERE VR003 = 'PM06'",
                           plat::ui::mrOk,
                           false,
                           "saved W101469 E101856",
                           {"0007|A017|0.0||3|0|1"}}));

// What the dialog makes of a full-amount promotion for the order's amounts
// (2,500 before tax and 125 tax): the gifts multiplied by the whole times
// the amount (with the tax where the promotion counts it) holds the
// threshold, once for a promotion that does not multiply and for a
// threshold of 0; where the company lets the person share the gifts out
// and wants all of them given, a share short of the allowed quantities is
// refused and the dialog stays.
TEST_F(PromoDialogTest, AFullAmountsGiftsGoByTheTimesTheOrderHoldsItsThreshold) {
  db->ExecuteScript(
      uR"(INSERT INTO COPVR (VR001, VR002, VR003, VR004, VR005, VR006, VR008, VR011, VR012, VR013, VR015) VALUES
        ('', '4', 'PMF1', '滿千倍贈', '20240101', '20991231', 'Y', '2', 1000, 'Y', 'N'),
        ('', '4', 'PMF2', '滿千倍贈含稅', '20240101', '20991231', 'Y', '2', 1000, 'Y', 'Y'),
        ('', '4', 'PMF3', '滿千單贈', '20240101', '20991231', 'Y', '2', 1000, 'N', 'N'),
        ('', '4', 'PMF0', '無門檻', '20240101', '20991231', 'Y', '2', 0, 'Y', 'N'),
        ('', '4', 'PMF9', '門檻過高', '20240101', '20991231', 'Y', '2', 5000, 'Y', 'N');
      INSERT INTO COPVS (VS001, VS002, VS003, VS004, VS005, VS007, VS008) VALUES
        ('', '4', 'PMF1', 'A017', '組合品乙', 'PCS', 1), ('', '4', 'PMF2', 'A017', '組合品乙', 'PCS', 1),
        ('', '4', 'PMF3', 'A017', '組合品乙', 'PCS', 1), ('', '4', 'PMF0', 'A017', '組合品乙', 'PCS', 1),
        ('', '4', 'PMF0', 'A016', '組合品甲', 'PCS', 5);)");
  StartOrder();
  struct Case {
    const char* what;
    const char16_t* code;
    const char* share;  // the first gift's quantity typed; nullptr: none typed
    const char* sharing;
    Names grid;
    Names codes;
    std::string result;  // item:quantity:code:multiplies each
  };
  const Case cases[] = {
      {"the times before tax", u"PMF1", nullptr, "N", {"贈品|A017|2|2"}, {}, "A017:2:PMF1:Y"},
      {"the times with the tax", u"PMF2", nullptr, "N", {"贈品|A017|2|2"}, {}, "A017:2:PMF2:Y"},
      {"a promotion that does not multiply", u"PMF3", nullptr, "N", {"贈品|A017|1|1"}, {}, "A017:1:PMF3:N"},
      {"a threshold of 0",
       u"PMF0",
       nullptr,
       "N",
       {"贈品|A016|5|5", "贈品|A017|1|1"},
       {},
       "A016:5:PMF0:Y A017:1:PMF0:Y"},
      // 3 of 5 and 1 of 1 are short of 6: refused; 5 and 1 close it.
      {"a share short of the gifts",
       u"PMF0",
       "3",
       "Y",
       {"贈品|A016|5|3", "贈品|A017|1|1"},
       {"E101824"},
       "A016:5:PMF0:Y A017:1:PMF0:Y"},
      {"the gifts shared as the promotion allows",
       u"PMF0",
       "3",
       "X",
       {"贈品|A016|5|3", "贈品|A017|1|1"},
       {},
       "A016:3:PMF0:Y A017:1:PMF0:Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"UPDATE COPVH SET VH009 = ?", {Variant(plat::W(c.sharing))});
    Names listed;
    grid.clear();
    std::vector<ModalStep> steps{ModalStep::Call([&](plat::ui::Form& f) {
                                   auto& dialog = dynamic_cast<TfrmVori06TF&>(f);
                                   listed = GridLines(dialog.FDBGrid2View, {u"VR003"});
                                   ASSERT_TRUE(dialog.cdsVR->Locate(u"VR003", Variant(c.code)));
                                 }),
                                 ModalStep::Click(u"btnNext")};
    if (c.share) {
      steps.push_back(ModalStep::Call([](plat::ui::Form& f) {
        auto& dialog = dynamic_cast<TfrmVori06TF&>(f);
        dialog.FDBGRIDView->SetFocusedRowIndex(0);
        dialog.FDBGRIDView->SetFocusedColumn(dialog.FDBGRIDView->GetColumnByFieldName(u"VN008A"));
      }));
      steps.push_back(ModalStep::Type(u"FDBGRID", plat::W(c.share)));
    }
    steps.push_back(ReadGrid());
    steps.push_back(ModalStep::Click(u"btnOK"));
    if (!c.codes.empty()) {
      // The dialog stays open: the person gives the first gift in full.
      steps.push_back(ModalStep::Type(u"FDBGRID", u"5"));
      steps.push_back(ModalStep::Click(u"btnOK"));
    }
    InDialog(std::move(steps));
    seen = driver.Dialogs().size();
    Variant result;
    EXPECT_TRUE(ShowVori06TF(
        form, plat::VarArrayOf({Variant(0), Variant(u"20250110"), Variant(u"C001"), Variant(2500.0), Variant(125.0)}),
        result, 766, 522));
    // The promotions the amounts reach, PMF9's 5,000 not among them.
    EXPECT_EQ(listed, (Names{"PM06", "PM07", "PMF0", "PMF1", "PMF2", "PMF3"}));
    EXPECT_EQ(grid, c.grid);
    EXPECT_EQ(Codes(), c.codes);
    std::string entries;
    for (const Variant& e : result.Array().Items())
      entries += (entries.empty() ? "" : " ") + plat::U8(plat::VarToStr(e[0])) + ":" + plat::U8(plat::VarToStr(e[4])) +
                 ":" + plat::U8(plat::VarToStr(e[5])) + ":" + plat::U8(plat::VarToStr(e[6]));
    EXPECT_EQ(entries, c.result);
  }
  // No array, no dialog.
  Variant result;
  const std::size_t dialogs = salestest::PromotionDialogs(driver);
  EXPECT_FALSE(ShowVori06TF(form, Variant(), result, 766, 522));
  EXPECT_FALSE(ShowVori06TF(form, Variant(u"PMF1"), result, 766, 522));
  EXPECT_EQ(salestest::PromotionDialogs(driver), dialogs);
}

// ---- The save check of sets and full amounts --------------------------------------------------

// A set counts its gifts by the whole sets its items make (7 of 2 and 9 of
// 3: 3 sets); a full-amount promotion's gifts, kept under its type "4", by
// the times the order holds its threshold (590 holds 300 once).
TEST_F(PromoDialogTest, TheSaveCheckHoldsASetsAndAFullAmountsGiftsToWhatTheyAllow) {
  StartOrder();
  EnterPromotedLines();
  // [type, attribute, item, code, unit, name, gift, line, quantity, group]
  const auto entry = [](const char16_t* type, const char16_t* attribute, const char16_t* item, const char16_t* code,
                        double gift, double quantity, const char16_t* group) {
    return plat::VarArrayOf({Variant(type), Variant(attribute), Variant(item), Variant(code), Variant(u"PCS"),
                             Variant(u""), Variant(gift), Variant(u"0001"), Variant(quantity), Variant(group)});
  };
  struct Case {
    const char* what;
    std::vector<Variant> entries;  // the first one is tested
    bool holds;
    std::string tested;
  };
  const Case cases[] = {
      {"three sets give three gifts",
       {entry(u"2", u"2", u"A017", u"PMT1", 3, 0, u"0009"), entry(u"2", u"1", u"A016", u"PMT1", 0, 7, u"0009"),
        entry(u"2", u"1", u"A017", u"PMT1", 0, 9, u"0009")},
       true,
       "0009,PMT1"},
      {"a fourth gift is one too many",
       {entry(u"2", u"2", u"A017", u"PMT1", 4, 0, u"0009"), entry(u"2", u"1", u"A016", u"PMT1", 0, 7, u"0009"),
        entry(u"2", u"1", u"A017", u"PMT1", 0, 9, u"0009")},
       false,
       "0009,PMT1"},
      {"a set short of an item",
       {entry(u"2", u"2", u"A017", u"PMT1", 1, 0, u"0009"), entry(u"2", u"1", u"A016", u"PMT1", 0, 1, u"0009"),
        entry(u"2", u"1", u"A017", u"PMT1", 0, 9, u"0009")},
       false,
       "0009,PMT1"},
      {"another group's lines do not count",
       {entry(u"2", u"2", u"A017", u"PMT1", 1, 0, u"0009"), entry(u"2", u"1", u"A016", u"PMT1", 0, 7, u"0010"),
        entry(u"2", u"1", u"A017", u"PMT1", 0, 9, u"0010")},
       false,
       "0009,PMT1"},
      {"a set whose gifts do not go by sets gives one however many",
       {entry(u"2", u"2", u"A017", u"PMT2", 1, 0, u"0009"), entry(u"2", u"1", u"A016", u"PMT2", 0, 7, u"0009"),
        entry(u"2", u"1", u"A017", u"PMT2", 0, 9, u"0009")},
       true,
       "0009,PMT2"},
      {"a full amount's gift once", {entry(u"4", u"3", u"A017", u"PM06", 1, 0, u"")}, true, ""},
      {"a full amount's gift twice", {entry(u"4", u"3", u"A017", u"PM06", 2, 0, u"")}, false, ""},
  };
  // The order holds a full-amount gift line, which the check counts.
  AddLine(u"A017", u"0");
  Grant(u"PM06", u"4", u"3", u"", 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WideString tested;
    EXPECT_EQ(form->checkbody1TD024(c.entries.front(), Variant(plat::VarArray::Of(c.entries)), tested), c.holds);
    EXPECT_EQ(plat::U8(tested), c.tested);
  }
}

// ---- A person's set --------------------------------------------------------------------------

// A person types A016 into a new line of an order, picks the set PMT1 among
// the item's promotions, gives two sets in the promotion dialog and saves:
// the set's items and gift are stored as lines of the first line's group.
class PromoDialogRoad : public salestest::WithPicker<salestest::TypedOrderTest> {};

TEST_F(PromoDialogRoad, APersonPicksASetForALineAndSavesTheOrderWithItsLines) {
  db->ExecuteScript(kSets);
  Start(u"TC001 <> N''");
  TypeHeader(u"2025/01/10", u"C001");
  picker->Offered({3});
  driver.ScriptModal(u"frmVori06TF",
                     {ModalStep::Type(u"ed06", u"2"), ModalStep::Focus(u"ed07"), ModalStep::Click(u"btnOK")});
  Type(u"gdBody1", u"A016");
  Do(ModalStep::Focus(u"edTC012"));
  EXPECT_EQ(BodyLines({u"TD003", u"TD004", u"TD008", u"TD024", u"TD088", u"TD097"}),
            (Names{"0001|A016|4|0|PMT1|0001", "0002|A017|6|0|PMT1|0001", "0003|A017|0|2|PMT1|0001"}));
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TD003, TD004, TD008, TD024, TD049, TD088, TD089, TD090, TD097 FROM COPTD "
                       "ORDER BY TD003"),
            (Names{"0001|A016|4.0|0.0|1|PMT1|2|1|0001", "0002|A017|6.0|0.0|1|PMT1|2|1|0001",
                   "0003|A017|0.0|2.0|1|PMT1|2|2|0001"}));
}

}  // namespace promodialogtest
