// The quotation's copy as a person runs it: the ribbon's copy button opens
// the quotation's wizard, the source's type and number are typed (or
// picked), Next fetches it and starts the new quotation, the new number and
// OK put the values in; the new quotation read from the window and, once
// saved, from the database file. The seed's sources (VORI05-seed.sql) are
// 2171-QC0001 and 2172-QC0001 (lines A001 with three breaks, A006 no longer
// sold, A002 with one break) under types that leave such lines behind or
// take them, and 2173-QC0001 without lines under a signed-off type.
// The new quotation's type, written by the wizard's destination page,
// brings its validity setting through the type's own rule.
#include <algorithm>

#include "modules/sales/vori05/Vori05PF.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::Variant;
using plat::ui::Form;
using plat::ui::ModalStep;
using quotetest::Names;

class QuoteCopyTest : public formstest::WithPicker<quotetest::Vori05Test> {
 protected:
  // The wizard as a person goes through it: the source typed, Next, the
  // new number typed, OK. The steps given run on the destination page
  // before OK.
  void ScriptWizard(const char16_t* type, const char16_t* number, std::vector<ModalStep> onDest = {}) {
    std::vector<ModalStep> steps{ModalStep::Type(u"edSource1", type), ModalStep::Type(u"edSource2", number),
                                 ModalStep::Click(u"BBOK"), ModalStep::Call([](Form& f) {
                                   auto& w = static_cast<TfrmVori05PF&>(f);
                                   EXPECT_EQ(w.pgcCopy->ActivePage(), w.tbsDest);
                                   EXPECT_EQ(f.ActiveControl(), static_cast<plat::ui::WinControl*>(w.edDest(2)))
                                       << "the person goes on with the new number";
                                 })};
    steps.push_back(ModalStep::Type(u"edDest2", u"QN0001"));
    for (ModalStep& s : onDest) steps.push_back(std::move(s));
    steps.push_back(ModalStep::Click(u"BBOK"));
    driver.ScriptModal(u"frmVori05PF", std::move(steps));
  }
  // The copy command.
  void Copy() {
    NewMessages();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(u"btnSelfCopy"));
    } catch (const plat::AbortError&) {
      // A declined warning ends the copy; what it left is what the test reads.
    }
  }
  // The new quotation dropped; the window browses again.
  void DropNewQuotation() {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"", plat::ui::mrOk, true});
    Do(ModalStep::Click(u"btnCancel"));
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The breaks of every line of the new quotation: "line item|from|rate|price|remark".
  Names BreaksOfLines() {
    Names out;
    for (dm->cdsBody1->First(); !dm->cdsBody1->Eof(); dm->cdsBody1->Next())
      for (dm->cdsFoot->First(); !dm->cdsFoot->Eof(); dm->cdsFoot->Next())
        out.push_back(Line(u"TB004") + " " + plat::U8(dm->cdsFoot->FieldByName(u"TK004")->AsString()) + "|" +
                      plat::U8(dm->cdsFoot->FieldByName(u"TK005")->AsString()) + "|" +
                      plat::U8(dm->cdsFoot->FieldByName(u"TK006")->AsString()) + "|" +
                      plat::U8(dm->cdsFoot->FieldByName(u"TK007")->AsString()));
    return out;
  }
  void ExpectCopyOver() {
    EXPECT_FALSE(form->FIsCopySelf);
    EXPECT_FALSE(form->FDefaultTB017);
    EXPECT_TRUE(form->G_Valid1);
    EXPECT_TRUE(dm->F_MB154);
    EXPECT_TRUE(form->FUnitPriceStr.empty());
    EXPECT_EQ(form->Copy2, nullptr);
    EXPECT_EQ(frmVori05PF, nullptr);
  }
  // Today as the server gives it.
  std::string Today() const { return plat::U8(dm->TODAY()); }
};

// A confirmed quotation copied under a type that leaves lines of items
// outside their validity period behind: the new quotation is dated today,
// unconfirmed, not accepted, not printed, without confirmer or handheld
// data, at today's rate; A006's line stays behind with its break, the other
// lines keep their own breaks, and the lines the price floor repriced are
// named. Saved, the rows read back from the database
// file hold it so, the breaks under the new quotation's keys.
TEST_F(QuoteCopyTest, ACopiedQuotationIsNewAndItsLinesKeepTheirOwnBreaks) {
  StartWithSystems();
  // The price floor names the lines it repriced while the values went in.
  ScriptWizard(u"2171", u"QC0001", {ModalStep::Call([this](Form&) { form->FUnitPriceStr = u"0001"; })});
  Copy();
  ASSERT_EQ(form->DataPhase(), dpInsert);
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"0001"), plat::WideString::npos);
  EXPECT_EQ(NewMessages(), (Names{"I100025"}));
  const std::string today = Today();
  EXPECT_EQ(Head(u"TA001") + "|" + Head(u"TA003") + "|" + Head(u"TA013"), "2171|" + today + "|" + today);
  EXPECT_EQ(Head(u"TA016") + "|" + Head(u"TA018") + "|" + Head(u"TA019") + "|" + Head(u"TA015"), "N|0|N|");
  EXPECT_EQ(Head(u"TA029") + "|" + Head(u"TA032") + "|" + Head(u"TA034"), "N||");
  EXPECT_DOUBLE_EQ(HeadNumber(u"TA008"), 30.5) << "the dollar's rate of today, not the source's";
  EXPECT_EQ(Head(u"TA004") + "|" + Head(u"TA007") + "|" + Head(u"TA017"), "C001|USD|1");
  EXPECT_EQ(BodyLines({u"TB003", u"TB004", u"TB009", u"TB011", u"TB026", u"TB027"}),
            (Names{"0001|A001|200|N||", "0002|A002|150|N||"}));
  EXPECT_EQ(BreaksOfLines(),
            (Names{"A001 100|0.9|180|百件以上", "A001 500|0.8|160|", "A001 1000|0.7|140|", "A002 10|0.9|135|"}));
  ExpectCopyOver();

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  const std::string number = Head(u"TA002");
  EXPECT_EQ(StoredRows("SELECT TA001, TA003, TA016, TA018, TA019, TA015, TA029, TA032, TA008 FROM COPTA WHERE "
                       "TA001 = '2171' AND TA002 <> 'QC0001'"),
            (Names{"2171|" + today + "|N|0|N||N||30.5"}));
  EXPECT_EQ(StoredRows("SELECT TK001, TK002, TK003, TK004, TK006 FROM COPTK WHERE TK001 = '2171' AND TK002 <> "
                       "'QC0001' ORDER BY TK003, TK004"),
            (Names{"2171|" + number + "|0001|100.0|180.0", "2171|" + number + "|0001|500.0|160.0",
                   "2171|" + number + "|0001|1000.0|140.0", "2171|" + number + "|0002|10.0|135.0"}));
  EXPECT_EQ(StoredRows("SELECT TB003, TB004, TB011, TB026 FROM COPTB WHERE TB001 = '2171' AND TB002 <> 'QC0001' "
                       "ORDER BY TB003"),
            (Names{"0001|A001|N|", "0002|A002|N|"}));

  // A source without lines, of a type that is signed off: a new quotation
  // without lines, its sign-off state "0", and no warning.
  ScriptWizard(u"2173", u"QC0001");
  Copy();
  ASSERT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(Head(u"TA029"), "0");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);
  EXPECT_EQ(NewMessages(), Names{});
  ExpectCopyOver();
}

// The type's validity setting decides what the copy does with A006's line:
// "N" leaves it behind silently, "Y" takes it with its break and names its
// line in W 100131 after the copy; declined, the copy stops there and its
// last step still puts every switch back.
TEST_F(QuoteCopyTest, TheTypesValiditySettingDecidesWhetherALineOutsideItsPeriodIsTaken) {
  StartWithSystems();
  struct Case {
    const char16_t* type;
    const char16_t* validity;
    plat::ui::ModalResult answer;
    Names items;
    Names messages;
  } cases[] = {
      {u"2171", u"N", plat::ui::mrOk, {"A001", "A002"}, {}},
      {u"2172", u"Y", plat::ui::mrOk, {"A001", "A006", "A002"}, {"W100131"}},
      {u"2172", u"Y", plat::ui::mrCancel, {"A001", "A006", "A002"}, {"W100131"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.validity) + (c.answer == plat::ui::mrOk ? " OK" : " Cancel"));
    AnswerOnce(u"W100131", c.answer);
    ScriptWizard(c.type, u"QC0001");
    Copy();
    ASSERT_EQ(form->DataPhase(), dpInsert);
    EXPECT_EQ(plat::U8(form->FMQ040C), plat::U8(c.validity)) << "the new quotation's type sets it";
    EXPECT_EQ(BodyLines({u"TB004"}), c.items);
    EXPECT_EQ(NewMessages(), c.messages);
    if (!c.messages.empty())
      EXPECT_NE(driver.Dialogs().back().request.text.find(u"0002"), plat::WideString::npos)
          << "the line is named by its number in the new quotation";
    if (c.items.size() == 3) EXPECT_NE(BreaksOfLines()[3].find("A006 50|"), std::string::npos);
    ExpectCopyOver();
    DropNewQuotation();
  }
}

// The wizard's source page: an empty number and a quotation that does not
// exist are told (and the page stays, the focus back on the type), F2 on
// the type picks a quotation into both edits, F2 on the destination's type
// offers the quotation types of the user; cancelled, nothing is copied and
// every switch of the copy is back.
TEST_F(QuoteCopyTest, TheWizardRefusesAnEmptyOrUnknownSourceAndPicksIntoItsEdits) {
  StartWithSystems();
  picker->Rows(plat::VarArrayOf({plat::VarArrayOf({Variant(u"2171"), Variant(u"QC0001")})}));
  picker->Rows(plat::VarArrayOf({plat::VarArrayOf({Variant(u"2172")})}));
  auto page = [](const char* name) {
    return ModalStep::Call(
        [name](Form& f) { EXPECT_EQ(plat::U8(static_cast<TfrmVori05PF&>(f).pgcCopy->ActivePage()->Name()), name); });
  };
  driver.ScriptModal(
      u"frmVori05PF",
      {ModalStep::Call([](Form& f) {
         auto& w = static_cast<TfrmVori05PF&>(f);
         EXPECT_EQ(w.lblSource(1)->Caption(), u"報價單別");
         EXPECT_EQ(w.lblSource(2)->Caption(), u"報價單號");
         EXPECT_EQ(w.edSource(1)->Hint(), u"[F2]報價單頭檔資料");
       }),
       ModalStep::Type(u"edSource2", u""), ModalStep::Click(u"BBOK"), page("tbsSource"),
       ModalStep::Type(u"edSource1", u"2171"), ModalStep::Type(u"edSource2", u"NONE"), ModalStep::Click(u"BBOK"),
       page("tbsSource"), ModalStep::Call([](Form& f) {
         EXPECT_EQ(f.ActiveControl(), static_cast<plat::ui::WinControl*>(static_cast<TfrmVori05PF&>(f).edSource(1)));
       }),
       ModalStep::Type(u"edSource1", u"21"), ModalStep::Key(plat::ui::VK_F2), ModalStep::Call([](Form& f) {
         auto& w = static_cast<TfrmVori05PF&>(f);
         EXPECT_EQ(w.edSource(1)->Text(), u"2171");
         EXPECT_EQ(w.edSource(2)->Text(), u"QC0001");
       }),
       ModalStep::Click(u"BBOK"), page("tbsDest"), ModalStep::Focus(u"edDest1"), ModalStep::Key(plat::ui::VK_F2),
       ModalStep::Call([this](Form& f) {
         EXPECT_EQ(static_cast<TfrmVori05PF&>(f).edDest(1)->Text(), u"2172");
         EXPECT_EQ(Head(u"TA001"), "2172") << "the new quotation takes the type picked";
       }),
       ModalStep::Click(u"BBCancel")});
  Copy();
  EXPECT_EQ(formstest::AskedPicks(picker->Requests()),
            (std::vector<std::string>{"COPTA 07 '' '21'", "CMSMQ 01 [21,DEMO] '2171'"}));
  const Names shown = NewMessages();
  EXPECT_EQ(shown, (Names{"E000003", "E000001"}));
  const plat::WideString unknown = driver.Dialogs()[driver.Dialogs().size() - 1].request.text;
  EXPECT_NE(unknown.find(u"報價單別+報價單號"), plat::WideString::npos) << plat::U8(unknown);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0) << "nothing is copied";
  ExpectCopyOver();
}

// A copy that fails halfway, a break refused by its check before it is
// posted (its price below the standard price, high enough to stay above
// the break's price at whatever rate the new quotation holds, and the
// person declines), ends
// as a finished copy does: no switch of the copy is left behind, the
// picking-quantity and customer-item rules included.
TEST_F(QuoteCopyTest, ACopyThatFailsHalfwayPutsEverySwitchBack) {
  db->Execute(u"UPDATE INVMB SET MB047 = 1000000 WHERE MB001 = 'A001'");
  StartWithSystems();
  Answer(u"W100129", plat::ui::mrCancel);
  ScriptWizard(u"2171", u"QC0001");
  Copy();
  // The lines' own price warnings are the line rules'; the break is asked
  // for once.
  const Names shown = NewMessages();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "W100129"), 1) << ::testing::PrintToString(shown);
  ExpectCopyOver();
}

// Printing directly (the framework's print command; the ribbon's print
// button has no command of its own yet) hands the host the quotation's
// type and number followed by its print format.
TEST_F(QuoteCopyTest, PrintingDirectlyPassesTheKeysAndThePrintFormat) {
  StartWithSystems(u"", u"TA001 = N'2173'");
  const std::size_t before = shellTask->StartedPrograms().size();
  ASSERT_TRUE(form->DoMyPrint());
  ASSERT_EQ(shellTask->StartedPrograms().size(), before + 1);
  const Variant action = shellTask->StartedPrograms().back().action;
  ASSERT_TRUE(action.IsArray());
  const Variant condition = action[2];
  EXPECT_TRUE(condition.Identical(
      plat::VarArrayOf({Variant(false), plat::VarArrayOf({Variant(u"2173"), Variant(u"QC0001"), Variant(u"2")})})))
      << plat::U8(condition.ToString());
}

}  // namespace
