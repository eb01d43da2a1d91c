// The promotions of an order's lines through TdmVori06 in a started window,
// against the SQLite application server and the sales seed's promotions:
// the promotion code looked up and handed to the promotion choice, the
// release of a combination set (re-priced) or a full-amount promotion when
// one of its lines takes another item, the questions that guard it, and the
// columns a combination line locks; then a person's order with a
// combination set typed into the grid, released and saved.
#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori06Support.h"

namespace promotest {

using formstest::Names;
using salestest::ModalStep;

class PromoLines : public salestest::PromotedLinesTest {};

using salestest::kPromotedLines;

// A line that leaves a combination set or a full-amount promotion releases
// the group once the person agrees: the set's lines of the same code and
// group go back to the customer's price and the set's gift line loses its
// gift; a full-amount promotion's lines lose their gifts and keep their
// prices. Declined, the line's change is undone and no line is touched.
TEST_F(PromoLines, ALineLeavingItsGroupReleasesTheGroupOnlyWithTheirConsent) {
  struct Case {
    const char* what;
    const char16_t* line;
    plat::ui::ModalResult answer;
    Names codes;
    Names lines;
    const char16_t* named;  // the item the question names: the one that left
  };
  const Case cases[] = {
      {"a set, agreed",
       u"0001",
       plat::ui::mrOk,
       {"C102549"},
       {"0001|A001||3|0||0|105|210|1", "0002|A017||3|0||0|60|120|1", "0003|A017||3|0||0|60|0|1", kPromotedLines[3],
        kPromotedLines[4], kPromotedLines[5]},
       u"A016"},
      {"a set, declined", u"0001", plat::ui::mrCancel, {"C102549"}, kPromotedLines, u"A016"},
      {"a full amount, agreed",
       u"0006",
       plat::ui::mrOk,
       {"C102551"},
       {kPromotedLines[0], kPromotedLines[1], kPromotedLines[2], kPromotedLines[3], "0005|A016||3|0||0|95|95|1",
        "0006|A001||3|0||0|105|315|1"},
       u"A017"},
      {"a full amount, declined", u"0006", plat::ui::mrCancel, {"C102551"}, kPromotedLines, u"A017"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartNewOrder();
    EnterPromotedLines();
    ASSERT_EQ(Lines(), kPromotedLines);
    EditLine(c.line);
    Answer(plat::W(c.codes[0]).c_str(), c.answer);
    Answer(u"W100115", plat::ui::mrOk);
    Put(u"TD004", u"A001");
    if (!dm->cdsBody1->Locate(u"TD003", Variant(c.line))) FAIL();
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Post();
    EXPECT_EQ(Lines(), c.lines);
    Names codes = Codes();
    std::erase(codes, "W100115");
    EXPECT_EQ(codes, c.codes);
    for (const auto& d : driver.Dialogs())
      if (d.request.code == plat::W(c.codes[0])) EXPECT_NE(d.request.text.find(c.named), plat::WideString::npos);
    // The rules are switched on again, and the line events heard again.
    EXPECT_TRUE(form->G_Valid && form->G_Valid2 && form->G_Valid12);
    EXPECT_TRUE(dm->cdsBody1->AfterScroll.Assigned());
  }
}

// The current line's own post may refuse while the group is released: the
// error reaches the person's change, and the rules, the line events and
// the other lines are as they were.
TEST_F(PromoLines, ARefusedPostDuringAReleaseLeavesTheOtherLinesAndTheSwitchesAsTheyWere) {
  StartNewOrder();
  EnterPromotedLines();
  EditLine(u"0001");
  Answer(u"C102549", plat::ui::mrOk);
  // A001 at the customer's price lies under its standard price.
  Answer(u"W100115", plat::ui::mrCancel);
  EXPECT_EQ(Put(u"TD004", u"A001"), "refused");
  EXPECT_EQ(Codes(), (Names{"C102549", "W100115"}));
  EXPECT_TRUE(form->G_Valid && form->G_Valid2 && form->G_Valid12);
  EXPECT_TRUE(dm->cdsBody1->AfterScroll.Assigned());
  EXPECT_TRUE(dm->cdsBody1->BeforePost.Assigned());
  EXPECT_EQ(Line(u"TD003"), "0001");
  EXPECT_TRUE(IsDataSetEditing(dm->cdsBody1));
  dm->cdsBody1->Cancel();
  EXPECT_EQ(Lines(), kPromotedLines);
}

// What the release asks of a posted line that keeps what it was stored
// with, and of a line never posted.
TEST_F(PromoLines, AnUnchangedLineOrALineNeverPostedReleasesNothing) {
  struct Case {
    const char* what;
    const char16_t* line;  // nullptr: a new line, given the set's promotion
    const char16_t* code;
    bool promotions;  // G_Valid12
    bool result;
    bool editor;  // the set's own window was opened
  };
  const Case cases[] = {
      {"a set's line with its own code opens the set's window", u"0001", u"PM05", true, false, true},
      {"a full-amount line with its own code", u"0005", u"PM06", true, true, false},
      {"the promotion rules off", u"0001", u"PM05", false, true, false},
      {"a new line", nullptr, u"", true, true, false},
  };
  StartNewOrder();
  EnterPromotedLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t dialogs = salestest::PromotionDialogs(driver);
    seen = driver.Dialogs().size();
    if (c.line) {
      EditLine(c.line);
    } else {
      NewLine();
      TSwitchCleared promotion(form->G_Valid12);
      ASSERT_EQ(Put(u"TD004", u"A016"), "");
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), u"2", false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD097"), u"G1", false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM05", false);
    }
    form->G_Valid12 = c.promotions;
    EXPECT_EQ(dm->ClearPromoteSalesNum(c.code), c.result);
    form->G_Valid12 = true;
    // The set's dialog, which the person leaves.
    EXPECT_EQ(salestest::PromotionDialogs(driver), dialogs + (c.editor ? 1u : 0u));
    EXPECT_EQ(Codes(), Names{});
    // The line stays in its edit, the others as they were.
    EXPECT_TRUE(IsDataSetEditing(dm->cdsBody1));
    dm->cdsBody1->Cancel();
    EXPECT_EQ(Lines(), kPromotedLines);
  }
  // A new line's item changed asks nothing either.
  NewLine();
  {
    TSwitchCleared promotion(form->G_Valid12);
    ASSERT_EQ(Put(u"TD004", u"A016"), "");
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), u"2", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD097"), u"G1", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM05", false);
  }
  seen = driver.Dialogs().size();
  ASSERT_EQ(Put(u"TD004", u"A001"), "");
  EXPECT_EQ(Codes(), Names{});
  dm->cdsBody1->Cancel();
  EXPECT_EQ(Lines(), kPromotedLines);
}

// A code typed into a line is looked up for the line's item (or, without
// an item, for any of the promotion's items), the customer and the date,
// and handed to the promotion choice; a code that does not apply is
// refused. A combination set's code opens the set in the promotion dialog,
// and left with Cancel the line does not take it; a full-amount promotion's
// code the line keeps as typed, since its gifts come with the order's total.
TEST_F(PromoLines, ATypedCodeIsLookedUpAndHandedToThePromotionChoiceOrRefused) {
  struct Case {
    const char* what;
    const char16_t* item;
    const char16_t* code;
    std::string outcome;
    Names codes;
    std::string dialog;  // the promotion the dialog shows; empty: none opens
    std::string kept;    // the line's code afterwards
  };
  const Case cases[] = {
      {"a set of the item, left with Cancel", u"A016", u"PM05", "refused", {}, "PM05|甲乙組合", ""},
      {"the full-amount promotion of the item", u"A017", u"PM06", "", {}, "", "PM06"},
      {"a line without an item: the promotion's first item", nullptr, u"PM05", "refused", {}, "PM05|甲乙組合", ""},
      {"another item's promotion", u"A016", u"PM01", "refused", {"E101821"}, "", ""},
      {"a promotion over before the order's date", u"A005", u"PM09", "refused", {"E101821"}, "", ""},
      {"no such promotion", nullptr, u"PM99", "refused", {"E101821"}, "", ""},
  };
  StartNewOrder();
  // The person picks none of the promotions an item offers.
  formstest::ScriptedPicker picker(*shellTask);
  std::string shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Cancel();
    NewLine();
    if (c.item) ASSERT_EQ(Put(u"TD004", c.item), "");
    shown.clear();
    if (!c.dialog.empty())
      driver.ScriptModal(u"frmVori06TF", {ModalStep::Call([&shown](plat::ui::Form& f) {
                                            auto* code = dynamic_cast<plat::ui::Edit*>(f.FindComponent(u"ed01"));
                                            auto* name = dynamic_cast<plat::ui::Edit*>(f.FindComponent(u"ed02"));
                                            ASSERT_TRUE(code && name);
                                            shown = plat::U8(code->Text()) + "|" + plat::U8(name->Text());
                                          }),
                                          ModalStep::Click(u"btnCancel")});
    const std::size_t dialogs = salestest::PromotionDialogs(driver);
    seen = driver.Dialogs().size();
    EXPECT_EQ(Put(u"TD088", c.code), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Line(u"TD088"), c.kept);
    EXPECT_EQ(salestest::PromotionDialogs(driver), dialogs + (c.dialog.empty() ? 0u : 1u));
    EXPECT_EQ(shown, c.dialog);
    // The line left with no promotion, or with the one it keeps.
    EXPECT_EQ(Line(u"TD089"), c.kept.empty() ? "3" : Line(u"TD089"));
    EXPECT_EQ(Line(u"TD097"), "");
  }
}

// Clearing the code of an item promotion's line gives the line back what
// the promotion fixed, from its item's own rule, without a question.
TEST_F(PromoLines, ClearingAnItemPromotionsCodeRederivesTheLineFromItsItem) {
  StartNewOrder();
  NewLine();
  // A002's only promotion PM01 is taken at once: 10 BOX at 100, 1 free.
  ASSERT_EQ(Put(u"TD004", u"A002"), "");
  ASSERT_EQ(Line(u"TD088"), "PM01");
  ASSERT_EQ(Line(u"TD089"), "1");
  ASSERT_DOUBLE_EQ(Number(u"TD011"), 100);
  ASSERT_EQ(Put(u"TD026", u"90"), "");
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD005"), u"改過的品名", false);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD088C"), u"N", false);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TD088C1"), u"Y", false);
  seen = driver.Dialogs().size();
  ASSERT_EQ(Put(u"TD088", u""), "");
  const std::pair<const char16_t*, std::string> texts[] = {
      {u"TD088", ""}, {u"TD089", "3"}, {u"TD090", "0"}, {u"TD088C", "Y"}, {u"TD088C1", "N"}, {u"TD005", "大小單位品"},
  };
  for (const auto& [name, value] : texts) EXPECT_EQ(Line(name), value) << plat::U8(name);
  EXPECT_DOUBLE_EQ(Number(u"TD026"), 1);
  // The price the customer pays without the promotion.
  EXPECT_NE(Number(u"TD011"), 100);
  EXPECT_DOUBLE_EQ(Number(u"TD012"), Number(u"TD011") * Number(u"TD008"));
  EXPECT_EQ(Codes(), Names{});
  // The item's rule looked for no promotion again.
  EXPECT_EQ(Line(u"TD088"), "");
  EXPECT_TRUE(form->G_Valid12);
}

// The hint of the promotion column's pick button tells what F2 does for
// the line's promotion type.
TEST_F(PromoLines, ThePromotionColumnsPickHintFollowsThePromotionType) {
  struct Case {
    const char16_t* type;
    const char16_t* hint;
  };
  const Case cases[] = {
      {u"2", u"[F2]組合促銷維護 →[F3]組合促銷查詢"},
      {u"1", u"[F2]商品促銷查詢"},
      {u"3", u""},
      {u"4", u"[F2]商品促銷查詢"},
      {u"9", u"[F2]商品促銷查詢"},  // an unknown type leaves the hint
  };
  StartNewOrder();
  NewLine();
  auto& pick = dynamic_cast<plat::dbui::ButtonEditProperties&>(*form->gdBody1DBBTVTD088->Properties());
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.type));
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), c.type, false);
    EXPECT_EQ(pick.Buttons(0)->Hint(), c.hint);
  }
}

// Which columns a line's promotion, type, package and picking units leave
// editable.
TEST_F(PromoLines, ACombinationLineLocksItsQuantitiesSourceAndType) {
  struct Case {
    const char* what;
    const char16_t *code, *type, *lineType, *packageUnit, *pickingLarge, *pickingSmall;
    Names editable;
  };
  const Case cases[] = {
      {"a set's line", u"PM05", u"2", u"1", u"CTN", u"BOX", u"PCS", {}},
      {"an ordinary line", u"", u"3", u"1", u"", u"", u"", {"TD008", "TD017", "TD018", "TD019", "TD049", "TD024"}},
      {"a full-amount line of another type with units",
       u"PM06",
       u"4",
       u"2",
       u"CTN",
       u"BOX",
       u"PCS",
       {"TD008", "TD017", "TD018", "TD019", "TD050", "TD032", "TD052", "TD091", "TD093"}},
      {"an ordinary line with a package unit",
       u"",
       u"3",
       u"1",
       u"CTN",
       u"",
       u"",
       {"TD008", "TD017", "TD018", "TD019", "TD049", "TD024", "TD032", "TD034"}},
  };
  StartNewOrder();
  NewLine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TSwitchCleared master(form->G_Valid2), cascade(form->G_Valid), promotion(form->G_Valid12);
      const std::pair<const char16_t*, const char16_t*> values[] = {
          {u"TD088", c.code},        {u"TD089", c.type},         {u"TD049", c.lineType},
          {u"TD036", c.packageUnit}, {u"TD092", c.pickingLarge}, {u"TD094", c.pickingSmall}};
      for (const auto& [name, value] : values) SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
    }
    dm->SetTD088State();
    for (const char16_t* group : {u"TD024", u"TD032", u"TD091", u"TD093"}) dm->SetReadOnlyState(group);
    Names editable;
    for (const char16_t* name : {u"TD008", u"TD017", u"TD018", u"TD019", u"TD049", u"TD024", u"TD050", u"TD032",
                                 u"TD034", u"TD052", u"TD091", u"TD093"})
      if (Editable(name)) editable.push_back(plat::U8(name));
    EXPECT_EQ(editable, c.editable);
  }
}

}  // namespace promotest

namespace promoroad {

using formstest::Names;
using salestest::ModalStep;

// A person's order of a combination set: the lines typed into the grid and
// promoted as the promotion choice writes them, one line given another
// item, which the person agrees releases the set, and the order saved with
// the promotions read back from the database file.
class PromoRoad : public salestest::TypedOrderTest {
 protected:
  // The line of the grid's row promoted as the promotion choice writes it.
  void Grant(int row, const char16_t* code, const char16_t* type, const char16_t* group, double gift) {
    form->gdBody1DBBTV->SetFocusedRowIndex(row);
    dm->cdsBody1->Edit();
    {
      TSwitchCleared promotion(form->G_Valid12);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), type, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD090"), u"1", false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD097"), group, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), code, false);
      SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD024"), Variant(gift), true);
      SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD011"), Variant(dm->CopUnitPrice(2)), true);
    }
    dm->cdsBody1->Post();
  }
};

TEST_F(PromoRoad, APersonReleasesACombinationSetByGivingOneOfItsLinesAnotherItemAndSavesTheOrder) {
  Start(u"TC001 <> N''");
  // The person picks none of the promotions each item offers.
  formstest::ScriptedPicker picker(*shellTask);
  TypeHeader(u"2025/01/10", u"C001");
  TypeLine(u"A016", u"2");
  NextLine();
  TypeLine(u"A017", u"2");
  NextLine();
  TypeLine(u"A017", u"1");
  Do(ModalStep::Focus(u"edTC012"));
  // Both items have two promotions: the line's promotion choice opens.
  EXPECT_EQ(salestest::PromotionPicks(*shellTask), 3u);
  Grant(0, u"PM05", u"2", u"G1", 0);
  Grant(1, u"PM05", u"2", u"G1", 0);
  Grant(2, u"PM06", u"4", u"", 1);
  const std::initializer_list<const char16_t*> shown = {u"TD003", u"TD004", u"TD088", u"TD089",
                                                        u"TD097", u"TD011", u"TD012"};
  EXPECT_EQ(BodyLines(shown),
            (Names{"0001|A016|PM05|2|G1|90|180", "0002|A017|PM05|2|G1|50|100", "0003|A017|PM06|4||55|55"}));
  EXPECT_EQ(Shown(u"edTC029"), "335");

  // The first line takes A001: the person is asked and agrees; the set's
  // lines go back to the customer's prices, the full-amount line keeps its
  // promotion, and the totals follow.
  Answer(u"C102549", plat::ui::mrOk);
  Answer(u"W100115", plat::ui::mrOk);
  TypeIntoCell(0, u"TD004", u"A001");
  Do(ModalStep::Focus(u"edTC012"));
  EXPECT_EQ(BodyLines(shown), (Names{"0001|A001||3||105|210", "0002|A017||3||60|120", "0003|A017|PM06|4||55|55"}));
  EXPECT_EQ(Shown(u"edTC029"), "385");
  Names asked = Messages();
  std::erase(asked, "W100115");
  EXPECT_EQ(asked, Names{"C102549"});

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TD003, TD004, TD088, TD089, TD090, TD097, TD024, TD011, TD012 FROM COPTD ORDER BY "
                       "TD003"),
            (Names{"0001|A001||3|0||0.0|105.0|210.0", "0002|A017||3|0||0.0|60.0|120.0",
                   "0003|A017|PM06|4|1||1.0|55.0|55.0"}));
  EXPECT_EQ(StoredRows("SELECT TC029 FROM COPTC"), Names{"385.0"});
}

}  // namespace promoroad
