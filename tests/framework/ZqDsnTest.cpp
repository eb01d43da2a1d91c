// The save-scope dialog: what each design right may choose and the scope
// codes it answers.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/root/ZqDsn.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::Create;
using plat::Owned;
using plat::ui::ModalStep;

// Enabled and checked state of a check box.
struct Box {
  bool enabled, checked;
  // The defaulted equality compares both members, so one EXPECT_EQ covers the enabled and the
  // checked state of a box.
  friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Box.
// Without it a failed comparison prints raw bytes.
void PrintTo(const Box& b, std::ostream* os) {
  *os << (b.enabled ? "enabled" : "disabled") << (b.checked ? " checked" : " unchecked");
}

class ZqDsnTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The language is chosen before the owner and its dialogs are created, because windows read it
    // while they are being built.
    UseLanguage("CHT", "");
    TfrmTestOwner::StaticClass();
    TZqNForm::StaticClass();
    owner.reset(Create<TfrmTestOwner>(nullptr));
  }
  void TearDown() override {
    // The owner goes before the base fixture is torn down, so no window outlives the surroundings
    // FormsTest prepared for it.
    owner.reset();
    FormsTest::TearDown();
  }
  // The dialog is created under the fixture's owner. Tests that keep the raw pointer leave its
  // release to that owner, while tests that run several dialogs wrap the result in Owned to end
  // each one early.
  TZqNForm* MakeDialog() { return Create<TZqNForm>(owner.get()); }
  Owned<TfrmTestOwner> owner;
};

TEST_F(ZqDsnTest, CreationClearsTheAnswersAndRegistersAsClass) {
  // The translator is set on the owner before the dialog exists, because the dialog is expected to
  // have taken it over by the end of its creation.
  owner->SetTranslator(WideString(u"owner's"));
  TZqNForm* dlg = MakeDialog();
  EXPECT_EQ(dlg->Translator(), Variant(WideString(u"owner's")));
  EXPECT_EQ(dlg->rgCheck->ItemIndex(), 0);
  EXPECT_EQ(dlg->rgCheck2->ItemIndex(), 0);
  EXPECT_EQ(dlg->rgCheck3->ItemIndex(), 0);
  EXPECT_EQ(dlg->ZqNCheckS, u"");
  // The expression is false only when all four delete answers are false, so one check covers them.
  EXPECT_FALSE(dlg->ZqNCheckDP || dlg->ZqNCheckDC || dlg->ZqNCheckDS || dlg->ZqNCheckDPA);
  ASSERT_EQ(dlg->DDCenter->Registrations().size(), 1u);
  EXPECT_EQ(dlg->DDCenter->Registrations()[0].Language, u"CHT");
  EXPECT_EQ(dlg->DDCenter->Registrations()[0].Kind, u"Class");
  EXPECT_EQ(dlg->Caption(), u"設定存入使用者");
}

TEST_F(ZqDsnTest, StoreOffersTheGroupOfTheRightAndAnswersItsScopeCode) {
  struct Case {
    const char16_t* right;
    const char16_t* group;
    int pick;  // -1: leave the first item
    const char16_t* code;
  };
  // The code is not the item's position plus one. Items 0, 1, 2 and 3 answer "1", "4", "2" and
  // "3", so a pick of 1 under right "S" must give "4". Reordering the items of a group would
  // change what is answered.
  const std::vector<Case> cases = {
      {u"P", u"rgCheckForP", -1, u"1"}, {u"P", u"rgCheckForP", 1, u"4"}, {u"C", u"rgCheck", 0, u"1"},
      {u"C", u"rgCheck", 1, u"4"},      {u"C", u"rgCheck", 2, u"2"},     {u"S", u"rgCheck3", 1, u"4"},
      {u"S", u"rgCheck3", 2, u"2"},     {u"S", u"rgCheck3", 3, u"3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.right) + " " + std::to_string(c.pick));
    // Each case gets a fresh dialog, because an earlier selection and an earlier ZqNCheckS would
    // otherwise carry over into the next one.
    Owned<TZqNForm> dlg(MakeDialog());
    std::vector<ModalStep> steps;
    // This step runs while the dialog is open and comes before any selection, so it sees the state
    // ShowZqN prepared. Capturing by reference works because ShowZqN returns within the same
    // iteration.
    steps.push_back(ModalStep::Call([&](plat::ui::Form& f) {
      auto& d = static_cast<TZqNForm&>(f);
      EXPECT_EQ(d.pcZqN->ActivePage(), d.tbsStore);
      for (plat::ui::RadioGroup* g : {d.rgCheckForP, d.rgCheck, d.rgCheck2, d.rgCheck3})
        EXPECT_EQ(g->Visible(), g->Name() == c.group) << U8(g->Name());
      EXPECT_EQ(static_cast<plat::ui::RadioGroup*>(f.FindComponent(c.group))->ItemIndex(), 0);
    }));
    // With -1 no selection is scripted, so OK must answer the code of the preselected first item.
    if (c.pick >= 0) steps.push_back(ModalStep::Select(c.group, c.pick));
    steps.push_back(ModalStep::Click(u"btnOK"));
    // The script has to be queued first, since ShowZqN does not return until the dialog has
    // closed.
    driver.ScriptModal(u"ZqNForm", steps);
    EXPECT_TRUE(dlg->ShowZqN(c.right, u"訂單維護作業", u"S", u""));
    EXPECT_EQ(dlg->ZqNCheckS, c.code);
    EXPECT_EQ(dlg->Caption(), u"訂單維護作業");
  }
}

TEST_F(ZqDsnTest, StoreWithoutDesignRightKeepsTheEarlierCode) {
  TZqNForm* dlg = MakeDialog();
  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck", 2), ModalStep::Click(u"btnOK")});
  ASSERT_TRUE(dlg->ShowZqN(u"C", u"x", u"S", u""));
  ASSERT_EQ(dlg->ZqNCheckS, u"2");
  // Item 0 would answer "1" under right "C". With right "N" the call still returns true on OK, but
  // the "2" of the first run stays.
  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck", 0), ModalStep::Click(u"btnOK")});
  EXPECT_TRUE(dlg->ShowZqN(u"N", u"x", u"S", u""));
  EXPECT_EQ(dlg->ZqNCheckS, u"2");

  // Item 1 would answer "4", so a remaining "2" shows that Cancel drops the selection.
  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck", 1), ModalStep::Click(u"btnCancel")});
  EXPECT_FALSE(dlg->ShowZqN(u"C", u"x", u"S", u""));
  EXPECT_EQ(dlg->ZqNCheckS, u"2") << "a cancelled store changes nothing";
}

TEST_F(ZqDsnTest, UserDefinedFieldsAnswerCompanyOrAllCompanies) {
  {
    // The inner block ends the first dialog before the second one is created for the other right.
    Owned<TZqNForm> dlg(MakeDialog());
    driver.ScriptModal(u"ZqNForm", {ModalStep::Call([](plat::ui::Form& f) {
                                      auto& d = static_cast<TZqNForm&>(f);
                                      EXPECT_TRUE(d.rgCheck2->Visible());
                                      EXPECT_FALSE(d.rgCheck->Visible());
                                      EXPECT_FALSE(d.rgCheck2->Enabled()) << "company right: company only";
                                    }),
                                    ModalStep::Click(u"btnOK")});
    EXPECT_TRUE(dlg->ShowZqN(u"C", u"x", u"U", u""));
    EXPECT_EQ(dlg->ZqNCheckS, u"1");
  }
  Owned<TZqNForm> dlg(MakeDialog());
  // In mode "U" item 1 of rgCheck2 answers "2", whereas item 1 of the groups tested in mode "S"
  // answers "4".
  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck2", 1), ModalStep::Click(u"btnOK")});
  EXPECT_TRUE(dlg->ShowZqN(u"S", u"x", u"U", u""));
  EXPECT_EQ(dlg->ZqNCheckS, u"2");
}

TEST_F(ZqDsnTest, DeleteOffersTheBoxesTheRightAndExistingSettingsAllow) {
  struct Case {
    const char16_t* right;
    const char16_t* pc;
    Box personal, company, allCompanies;
  };
  // The first letter of pc decides the personal box and the second the company box. "NY" under
  // right "C" therefore enables and ticks only the company box, and the one-letter "N" leaves both
  // off. The all-companies box never starts ticked, and right "N" enables all three boxes even for
  // "NN".
  const std::vector<Case> cases = {
      {u"C", u"NY", {false, false}, {true, true}, {false, false}},
      {u"C", u"YN", {true, true}, {false, false}, {false, false}},
      {u"S", u"YY", {true, true}, {true, true}, {true, false}},
      {u"S", u"N", {false, false}, {false, false}, {true, false}},
      {u"P", u"YY", {true, true}, {false, false}, {false, false}},
      {u"N", u"NN", {true, false}, {true, false}, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.right) + " " + U8(c.pc));
    Owned<TZqNForm> dlg(MakeDialog());
    driver.ScriptModal(u"ZqNForm", {ModalStep::Call([&](plat::ui::Form& f) {
                                      auto& d = static_cast<TZqNForm&>(f);
                                      EXPECT_EQ(d.pcZqN->ActivePage(), d.tbsDelete);
                                      auto box = [](plat::ui::CheckBox* b) { return Box{b->Enabled(), b->Checked()}; };
                                      EXPECT_EQ(box(d.chkPersonal), c.personal);
                                      EXPECT_EQ(box(d.chkCompany), c.company);
                                      EXPECT_EQ(box(d.chkAllCompany), c.allCompanies);
                                    }),
                                    ModalStep::Click(u"btnOK")});
    EXPECT_TRUE(dlg->ShowZqN(c.right, u"x", u"D", c.pc));
    // No step touches a box, so the answers after OK must equal the ticks the dialog set by
    // itself.
    EXPECT_EQ(dlg->ZqNCheckDP, c.personal.checked);
    EXPECT_EQ(dlg->ZqNCheckDC, c.company.checked);
    EXPECT_EQ(dlg->ZqNCheckDS, c.allCompanies.checked);
    EXPECT_FALSE(dlg->ZqNCheckDPA);
  }
}

TEST_F(ZqDsnTest, DeleteAnswersTheBoxesTheUserTicked) {
  TZqNForm* dlg = MakeDialog();
  // "YY" under right "S" starts with personal and company ticked. The steps change the other boxes
  // and untick company, so ZqNCheckDP stays true without being touched.
  driver.ScriptModal(u"ZqNForm", {ModalStep::Check(u"chkCompany", false), ModalStep::Check(u"chkAllCompany", true),
                                  ModalStep::Check(u"chkPersonalAllCompany", true), ModalStep::Click(u"btnOK")});
  EXPECT_TRUE(dlg->ShowZqN(u"S", u"x", u"D", u"YY"));
  EXPECT_TRUE(dlg->ZqNCheckDP);
  EXPECT_FALSE(dlg->ZqNCheckDC);
  EXPECT_TRUE(dlg->ZqNCheckDS);
  EXPECT_TRUE(dlg->ZqNCheckDPA);

  // The box ends up ticked here, so ZqNCheckDC would turn true if a cancelled run copied the
  // boxes.
  driver.ScriptModal(u"ZqNForm", {ModalStep::Check(u"chkCompany", true), ModalStep::Click(u"btnCancel")});
  EXPECT_FALSE(dlg->ShowZqN(u"S", u"x", u"D", u"YY"));
  EXPECT_FALSE(dlg->ZqNCheckDC) << "a cancelled delete changes no answer";
}

TEST_F(ZqDsnTest, UnknownModeShowsNothing) {
  TZqNForm* dlg = MakeDialog();
  // "X" is none of the modes "S", "U" and "D". No script is queued, because the call must return
  // false without opening a dialog.
  EXPECT_FALSE(dlg->ShowZqN(u"S", u"x", u"X", u""));
  EXPECT_TRUE(driver.Modals().empty());
}

}  // namespace
}  // namespace formstest
