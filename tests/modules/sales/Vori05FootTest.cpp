// The quantity breaks of a quotation line as a person types them: a new
// quotation of C001 in NTD at the rate 1 with lines typed into the body
// grid, the docked break window pinned, opened
// with its edit button and typed into; the breaks read back from the window
// and, once saved, from the database file.
//
// The line rules that fill the item's price control and the line's floor
// are another group's: the tests set the item's switch on the line and the
// floor as those rules leave them, and the type's switch on the header as
// its rule leaves it for a type of either setting.
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::ui::ModalStep;
using quotetest::Names;

class QuoteBreakTest : public quotetest::Vori05Test {
 protected:
  // A new quotation of C001 in NTD with a line of ten pieces for each item
  // and price given, the first line current.
  struct QuoteLine {
    const char16_t* item;
    const char16_t* price;
  };
  void TypeQuotation(std::initializer_list<QuoteLine> lines) {
    StartWithSystems();
    TypeSavableHeader();
    EnterLines();
    bool first = true;
    for (const QuoteLine& l : lines) {
      if (first) {
        TypeLine(l.item, u"10");
      } else {
        Key(u"Down");
        EXPECT_EQ(Cell(u"TB004", l.item), "");
        EXPECT_EQ(Cell(u"TB007", u"10"), "");
      }
      first = false;
      EXPECT_EQ(Cell(u"TB008", u"PCS"), "");
      EXPECT_EQ(Cell(u"TB009", l.price), "");
      EXPECT_EQ(Cell(u"TB016", u"2024/03/20"), "");
      dm->cdsBody1->FieldByName(u"TB013")->SetAsString(u"Y");
    }
    form->gdBody1DBBTV->SetFocusedRowIndex(0);
  }
  TfrmVori05FF& Breaks() const { return *form->Foot; }
  // The break window opened for edit on the current line.
  void EditBreaks() {
    Do(ModalStep::Pin(u"frmVori05FFDockPanel"));
    Do(ModalStep::Focus(u"frmVori05FF.DBGrid"));
    Do(ModalStep::Click(u"frmVori05FF.btnRedact_Dock"));
    Do(ModalStep::Focus(u"frmVori05FF.DBGrid"));
    ASSERT_TRUE(Breaks().Redact());
  }
  // A new break row: Down on the last row, or the first row of none.
  void NewBreak() {
    Do(ModalStep::Focus(u"frmVori05FF.DBGrid"));
    if (Breaks().DBGridDBBTV->RowCount() > 0) {
      Breaks().DBGridDBBTV->SetFocusedRowIndex(Breaks().DBGridDBBTV->RowCount() - 1);
      Key(u"Down");
    }
  }
  // A cell typed: the coded messages it brought, "refused" added when a
  // rule refused it.
  std::string Enter(plat::WideView field, plat::WideView text) {
    NewMessages();
    const std::string done = TypeIntoFootCell(field, text);
    std::string out;
    for (const std::string& m : NewMessages()) out += (out.empty() ? "" : " ") + m;
    if (done.rfind("refused", 0) == 0) out += (out.empty() ? "" : " ") + std::string("refused");
    return out;
  }
  // The dock's save button: the break being typed is posted and the edit
  // ends; the messages it brought and "kept" when the break stayed unposted.
  std::string SaveBreaks() {
    NewMessages();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(u"frmVori05FF.btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    std::string out;
    for (const std::string& m : NewMessages()) out += (out.empty() ? "" : " ") + m;
    if (IsDataSetEditing(dm->cdsFoot)) out += (out.empty() ? "" : " ") + std::string("kept");
    return out;
  }
  // The breaks of the current line, "from|rate|price|remark" as stored.
  Names BreakLines() const {
    Names out;
    plat::data::ControlsOff off(dm->cdsFoot);
    for (dm->cdsFoot->First(); !dm->cdsFoot->Eof(); dm->cdsFoot->Next())
      out.push_back(Break(u"TK004") + "|" + Break(u"TK005") + "|" + Break(u"TK006") + "|" + Break(u"TK007"));
    return out;
  }
  std::string Break(plat::WideView name) const { return plat::U8(dm->cdsFoot->FieldByName(name)->AsString()); }
};

// The field rules of a break: a quantity is never negative nor the same as
// another break's of the line (the same quantity on another line is
// accepted), a price is never negative, and a discount on a priced line
// gives the price; on a line priced 0 it leaves the price alone. While a
// quotation is duplicated they stand still.
TEST_F(QuoteBreakTest, TheBreaksFieldRulesRefuseWhatCannotBeAndPriceTheDiscount) {
  TypeQuotation({{u"A001", u"200"}, {u"A001", u"0"}});
  EditBreaks();
  struct Case {
    const char16_t* field;
    const char16_t* typed;
    std::string messages;
    std::string price;  // TK006 afterwards
  } cases[] = {
      {u"TK004", u"-1", "E102746 refused", "0"},
      {u"TK004", u"0", "", "0"},
      {u"TK004", u"100", "", "0"},
      {u"TK005", u"90", "", "180"},
      {u"TK006", u"-5", "E100006 refused", "180"},
      {u"TK006", u"190", "", "190"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.typed));
    EXPECT_EQ(Enter(c.field, c.typed), c.messages);
    EXPECT_EQ(Break(u"TK006"), c.price);
  }
  ASSERT_EQ(SaveBreaks(), "");
  EditBreaks();
  NewBreak();
  EXPECT_EQ(Enter(u"TK004", u"100"), "E000002 refused") << "the line has a break from 100 already";
  EXPECT_EQ(Enter(u"TK004", u"500"), "");
  EXPECT_EQ(Enter(u"TK006", u"170"), "");
  ASSERT_EQ(SaveBreaks(), "");
  EXPECT_EQ(BreakLines(), (Names{"100|0.9|190|", "500|0|170|"}));

  // The second line, priced 0: the same quantity is its own, the discount
  // gives no price.
  form->gdBody1DBBTV->SetFocusedRowIndex(1);
  EditBreaks();
  EXPECT_EQ(Enter(u"TK004", u"100"), "");
  EXPECT_EQ(Enter(u"TK005", u"90"), "");
  EXPECT_EQ(Break(u"TK006"), "0");
  EXPECT_EQ(Enter(u"TK006", u"20"), "");
  ASSERT_EQ(SaveBreaks(), "");

  // Duplicating, the rules stand still.
  EditBreaks();
  NewBreak();
  form->FIsCopySelf = true;
  EXPECT_EQ(Enter(u"TK004", u"-1"), "");
  EXPECT_EQ(Enter(u"TK006", u"-5"), "");
  form->FIsCopySelf = false;
  dm->cdsFoot->Cancel();
}

// The check before a break is posted, on a line of A004 (standard price
// 30; C001's price 50 less the item's 20 % makes its floor 40; the
// currency's price decimals are the totals group's, so the prices here are
// whole): below the standard price it asks W 100129, and Cancel keeps the
// break unposted; with price control on both the type and the item, below
// the floor of the break's own line it is refused with E 100329, whatever
// floor the last line's check left; with either switch off only the
// standard price counts.
TEST_F(QuoteBreakTest, ABreakBelowItsLinesFloorOrTheStandardPriceIsRefusedOrAsked) {
  TypeQuotation({{u"A004", u"50"}});
  EXPECT_DOUBLE_EQ(dm->LineFloorPrice(), 40);
  struct Case {
    const char16_t* typeControl;  // TA001C2
    const char16_t* itemControl;  // TB004C2
    const char16_t* price;
    plat::ui::ModalResult answer;
    std::string messages;
  } cases[] = {
      {u"N", u"N", u"30", plat::ui::mrOk, ""},        {u"N", u"N", u"29", plat::ui::mrCancel, "W100129 kept"},
      {u"N", u"N", u"29", plat::ui::mrOk, "W100129"}, {u"Y", u"Y", u"35", plat::ui::mrOk, "E100329 kept"},
      {u"Y", u"Y", u"40", plat::ui::mrOk, ""},        {u"Y", u"N", u"35", plat::ui::mrOk, ""},
      {u"N", u"Y", u"35", plat::ui::mrOk, ""},
  };
  // What another line's price check left.
  dm->FAMT_1 = 0;
  int quantity = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typeControl) + plat::U8(c.itemControl) + " " + plat::U8(c.price));
    dm->cdsMain->FieldByName(u"TA001C2")->SetAsString(c.typeControl);
    if (!IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Edit();
    dm->cdsBody1->FieldByName(u"TB004C2")->SetAsString(c.itemControl);
    EditBreaks();
    NewBreak();
    ASSERT_EQ(Enter(u"TK004", plat::IntToStr(quantity += 10)), "");
    ASSERT_EQ(Enter(u"TK006", c.price), "");
    if (c.messages.rfind("W100129", 0) == 0) AnswerOnce(u"W100129", c.answer);
    EXPECT_EQ(SaveBreaks(), c.messages);
    if (IsDataSetEditing(dm->cdsFoot)) {
      dm->cdsFoot->Cancel();
      Do(ModalStep::Click(u"frmVori05FF.btnSave_Dock"));
    }
  }
  EXPECT_EQ(BreakLines(), (Names{"10|0|30|", "30|0|29|", "50|0|40|", "60|0|35|", "70|0|35|"}));

  // Saved, the breaks are stored under the line.
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT TK003, TK004, TK006 FROM COPTK WHERE TK001 = '2101' AND TK002 IN (SELECT TA002 FROM "
                       "COPTA WHERE TA001 = '2101' AND TA013 = '20240320') ORDER BY TK004"),
            (Names{"0001|10.0|30.0", "0001|30.0|29.0", "0001|50.0|40.0", "0001|60.0|35.0", "0001|70.0|35.0"}));
}

// F2 in a break's remark opens the canned phrases and writes the one
// chosen; in browse nothing opens.
TEST_F(QuoteBreakTest, F2InTheRemarkTakesACannedPhrase) {
  TypeQuotation({{u"A001", u"200"}});
  int asked = 0;
  shellTask->Phrase().On(u"GetPhrase2", [&asked](std::vector<plat::Variant>& args) {
    ++asked;
    args.resize(4);
    args[3] = plat::Variant(plat::WideString(u"含運費"));
    return plat::Variant(0);
  });
  EditBreaks();
  ASSERT_EQ(Enter(u"TK004", u"100"), "");
  ASSERT_EQ(Enter(u"TK006", u"200"), "");
  Do(ModalStep::Focus(u"frmVori05FF.DBGrid"));
  Breaks().DBGridDBBTV->SetFocusedColumn(Breaks().DBGridDBBTV->GetColumnByFieldName(u"TK007"));
  Key(u"F2");
  EXPECT_EQ(Break(u"TK007"), "含運費");
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(SaveBreaks(), "");

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  Do(ModalStep::Focus(u"frmVori05FF.DBGrid"));
  try {
    plat::ui::PerformModalStep(*form, ModalStep::Key(plat::ui::VK_F2));
  } catch (const plat::AbortError&) {
  }
  EXPECT_EQ(asked, 1) << "nothing opens in browse";
}

}  // namespace
