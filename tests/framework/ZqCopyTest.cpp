// The document copy wizard, driven as a person would, against a window whose
// DoGetSource is a fake: the source step, the destination step, and the
// empty keys it refuses.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/ZqCopy.h"
#include "framework/dialogs/ZqCopyOwner.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::Create;
using plat::ui::Form;
using plat::ui::ModalStep;

// A header/body window that answers the wizard from fixed values and starts
// its new document by appending a row.
class TfrmCopyTestOwner : public TfrmTestOwner, public TZqCopyOwner {
 public:
  PLAT_DECLARE_CLASS(TfrmCopyTestOwner)
  explicit TfrmCopyTestOwner(plat::Component* owner) : TfrmTestOwner(owner) {}

  // Notes the request before anything else, so a search that finds nothing is counted too. On
  // false the three results stay untouched. On true it hands out the fixed values and appends the
  // new row, which the wizard's destination edits then show.
  bool DoGetSource(const Variant& xSourceValues, Variant& xMainRecord, Variant& xBodyRecords,
                   Variant& xExtraCubic) override {
    requests.push_back(xSourceValues);
    if (!found) return false;
    xMainRecord = mainRecord;
    xBodyRecords = bodyRecords;
    xExtraCubic = extraCubic;
    // Appending moves the dataset off the source row to an empty one, which is why the destination
    // keys start out empty.
    if (header) header->Append();
    return true;
  }

  // Tests set this to false to play a source document that does not exist.
  bool found = true;
  std::vector<Variant> requests;
  Variant mainRecord = plat::VarArrayOf({Variant(), WideString(u"客戶A")});
  Variant bodyRecords = plat::VarArrayOf({plat::VarArrayOf({WideString(u"P01"), 2})});
  Variant extraCubic = plat::VarArrayOf({WideString(u"extra")});
  // Set by MakeWindow; while it is null, DoGetSource answers without starting a new row.
  plat::data::DataSet* header = nullptr;
};

// Names TfrmTestOwner alone as the parent, so TZqCopyOwner takes part only as a C++ base and not
// in the platform's class chain.
PLAT_DEFINE_CLASS(TfrmCopyTestOwner, TfrmTestOwner);

// An unchecked cast, good only in steps scripted for frmCopy.
TfrmCopy& Wizard(Form& f) { return static_cast<TfrmCopy&>(f); }

// Holds the window, its one-row header and the three results of the wizard. The tests script the
// steps first and then call Show, which blocks until the wizard closes.
class ZqCopyTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    TfrmCopy::StaticClass();
    MakeWindow();
  }
  void TearDown() override {
    if (window) window->Free();
    DialogOwnerTest::TearDown();
  }
  // Starts over with a new window and a header back on its single row. Tests that run several
  // cases call it for each, because a fetch leaves an appended row behind. It replaces header and
  // source too, so pointers taken earlier must not be used afterwards.
  void MakeWindow() {
    if (window) window->Free();
    window = Create<TfrmCopyTestOwner>(nullptr);
    window->brain = bed->brokers;
    window->SetCaption(u"訂單維護作業");
    // TC001 and TC002 serve as the document's keys in the tests, and their values are what the
    // source edits propose. TC003 is there as a field that is no key.
    header =
        datatest::LocalDataSet(window,
                               {Def(u"TC001", plat::data::ftString, 4), Def(u"TC002", plat::data::ftString, 11),
                                Def(u"TC003", plat::data::ftString, 8)},
                               {{WideString(u"A01"), WideString(u"20240001"), WideString(u"20240115")}}, u"cdsMain");
    // The display labels reach the wizard as captions and are also what its messages name.
    header->FieldByName(u"TC001")->SetDisplayLabel(u"單別");
    header->FieldByName(u"TC002")->SetDisplayLabel(u"單號");
    source = Create<plat::data::DataSource>(window);
    source->SetDataSet(header);
    window->header = header;
  }
  // The results go into members of the fixture. Nothing clears them between calls, so the checks
  // for empty results rely on no earlier successful Show in the same test.
  bool Show(WideView keys, bool allowEmpty = false) {
    return ShowCopyForm(window, header, source, keys, main, body, extra, allowEmpty);
  }
  // The message boxes shown since the count given.
  std::vector<WideString> TextsSince(std::size_t before) const {
    // Pass the number of dialogs taken before the action; the texts of the later ones come back in
    // order.
    std::vector<WideString> texts;
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i) texts.push_back(driver.Dialogs()[i].request.text);
    return texts;
  }

  TfrmCopyTestOwner* window = nullptr;
  plat::data::DataSet* header = nullptr;
  plat::data::DataSource* source = nullptr;
  Variant main, body, extra;
};

// Keeps the pointer and not a copy, which suits the string literals it is called with.
ModalStep ExpectPage(const char* page) {
  return ModalStep::Call([page](Form& f) { EXPECT_EQ(U8(Wizard(f).pgcCopy->ActivePage()->Name()), page); });
}

// The same button does two things. On the source page it fetches and turns to the destination
// page, and on the destination page it closes with success. The keys typed on each page are
// different, so the test can tell which ones went into the request and which into the new row.
TEST_F(ZqCopyTest, FetchesOnNextThenClosesWithTheNewKeys) {
  driver.ScriptModal(u"frmCopy", {ModalStep::Call([](Form& f) {
                                    TfrmCopy& w = Wizard(f);
                                    EXPECT_EQ(w.Caption(), u"訂單維護作業");
                                    EXPECT_EQ(w.lblSource(1)->Caption(), u"單別");
                                    EXPECT_EQ(w.lblDest(2)->Caption(), u"單號");
                                    EXPECT_EQ(w.edSource(1)->Text(), u"A01");
                                    EXPECT_EQ(w.edSource(2)->Text(), u"20240001");
                                    EXPECT_EQ(w.edDest(2)->DataField(), u"TC002");
                                    for (int i = 1; i <= 2; ++i)
                                      EXPECT_TRUE(w.edSource(i)->Visible() && w.edDest(i)->Visible()) << i;
                                    // The key list fills positions from 1 upwards; two keys leave
                                    // 3 to 8 hidden.
                                    for (int i = 3; i <= 8; ++i)
                                      EXPECT_FALSE(w.lblSource(i)->Visible() || w.edSource(i)->Visible()) << i;
                                    EXPECT_FALSE(w.btnSource(1)->Visible())
                                        << "the window has no pick button for the key";
                                    EXPECT_FALSE(w.BBPrior->Visible());
                                  }),
                                  ExpectPage("tbsSource"), ModalStep::Type(u"edSource2", u"20240009"),
                                  ModalStep::Click(u"BBOK"), ExpectPage("tbsDest"), ModalStep::Call([](Form& f) {
                                    // The focus moves to the first destination key, ready for
                                    // typing.
                                    EXPECT_EQ(f.ActiveControl(), Wizard(f).edDest(1));
                                    EXPECT_TRUE(f.Visible()) << "the first press only fetches";
                                  }),
                                  ModalStep::Type(u"edDest1", u"A02"), ModalStep::Type(u"edDest2", u"20240002"),
                                  ModalStep::Click(u"BBOK")});
  ASSERT_TRUE(Show(u"TC001,TC002"));
  // Two presses of the button, but only the first one asked the window.
  ASSERT_EQ(window->requests.size(), 1u);
  const Variant& asked = window->requests[0];
  // The bound counts from 0, so 2 means three elements: the two keys and an empty one at the end.
  ASSERT_EQ(plat::VarArrayHighBound(asked, 1), 2) << "the keys and one unassigned element";
  EXPECT_EQ(asked[0], Variant(WideString(u"A01")));
  // The number typed over the proposed 20240001 is the one asked for.
  EXPECT_EQ(asked[1], Variant(WideString(u"20240009")));
  EXPECT_TRUE(asked[2].IsEmpty());
  EXPECT_TRUE(main.Identical(window->mainRecord));
  EXPECT_TRUE(body.Identical(window->bodyRecords));
  EXPECT_TRUE(extra.Identical(window->extraCubic));
  EXPECT_EQ(header->FieldByName(u"TC001")->AsString(), u"A02") << "the new document took the keys typed";
}

TEST_F(ZqCopyTest, NoSourceDocumentKeepsTheSourceStep) {
  window->found = false;
  driver.ScriptModal(u"frmCopy", {ModalStep::Click(u"BBOK"), ExpectPage("tbsSource"), ModalStep::Call([](Form& f) {
                                    // The button must carry no result here, as any other value
                                    // would close the form although nothing was found.
                                    EXPECT_EQ(Wizard(f).BBOK->GetModalResult(), plat::ui::mrNone);
                                    EXPECT_TRUE(f.Visible());
                                  }),
                                  ModalStep::Click(u"BBCancel")});
  EXPECT_FALSE(Show(u"TC001,TC002"));
  EXPECT_EQ(window->requests.size(), 1u);
  EXPECT_TRUE(main.IsEmpty() && body.IsEmpty() && extra.IsEmpty());
}

// The window has already answered when Cancel comes, yet the three results stay unassigned: they
// are handed over only when the wizard finishes. The appended row is not taken back.
TEST_F(ZqCopyTest, CancelOnTheDestinationStepHandsNothingBack) {
  driver.ScriptModal(u"frmCopy", {ModalStep::Click(u"BBOK"), ExpectPage("tbsDest"), ModalStep::Click(u"BBCancel")});
  EXPECT_FALSE(Show(u"TC001,TC002"));
  EXPECT_EQ(window->requests.size(), 1u);
  EXPECT_TRUE(main.IsEmpty() && body.IsEmpty() && extra.IsEmpty());
  EXPECT_EQ(header->State(), plat::data::dsInsert) << "the new document stays in the window";
}

// The check runs before the window is asked, so no request is recorded. The key's label is the
// same in both languages and only the sentence around it changes.
TEST_F(ZqCopyTest, EmptySourceKeyIsNamedByItsDestinationLabelAndNothingIsFetched) {
  struct Case {
    const char* lang;
    const char16_t* message;
  };
  for (const Case& c : std::vector<Case>{{"CHT", u"單號 不可空白 !"}, {"ENG", u"單號 Can't be empty !"}}) {
    SCOPED_TRACE(c.lang);
    // The window is made after the language is set, so each case works wholly in its own language.
    UseLanguage(c.lang, "");
    MakeWindow();
    // Counted after the window is made, so only boxes from this run of the wizard are compared.
    const std::size_t before = driver.Dialogs().size();
    driver.ScriptModal(
        u"frmCopy",
        {ModalStep::Call([](Form& f) { Wizard(f).edSource(2)->SetText(u""); }), ModalStep::Click(u"BBOK"),
         ExpectPage("tbsSource"), ModalStep::Call([](Form& f) { EXPECT_EQ(f.ActiveControl(), Wizard(f).edSource(2)); }),
         ModalStep::Click(u"BBCancel")});
    EXPECT_FALSE(Show(u"TC001,TC002"));
    EXPECT_TRUE(window->requests.empty());
    EXPECT_EQ(TextsSince(before), std::vector<WideString>{c.message});
    EXPECT_EQ(driver.Dialogs().back().request.kind, plat::ui::mtError);
  }
}

// The appended row is empty and only the first key is typed, which leaves the second to be judged.
// Without permission the wizard names it, moves the focus there and stays open until the steps run
// out, so Show returns false. With permission it closes and returns true.
TEST_F(ZqCopyTest, EmptyDestinationKeyClosesOnlyWhenAllowed) {
  for (bool allowEmpty : {false, true}) {
    SCOPED_TRACE(allowEmpty);
    MakeWindow();
    const std::size_t before = driver.Dialogs().size();
    std::vector<ModalStep> steps = {ModalStep::Click(u"BBOK"), ModalStep::Type(u"edDest1", u"A02"),
                                    ModalStep::Click(u"BBOK")};
    // Added only for the refusing case, since in the other one the form has closed by then and the
    // step would have nothing to look at.
    if (!allowEmpty)
      steps.push_back(ModalStep::Call([](Form& f) {
        EXPECT_TRUE(f.Visible()) << "the wizard stays open";
        EXPECT_EQ(f.ActiveControl(), Wizard(f).edDest(2));
      }));
    driver.ScriptModal(u"frmCopy", steps);
    EXPECT_EQ(Show(u"TC001,TC002", allowEmpty), allowEmpty);
    EXPECT_EQ(TextsSince(before), allowEmpty ? std::vector<WideString>{} : std::vector<WideString>{u"單號 不可空白 !"});
  }
}

// TX999 is no field of the header. Position 1 is set up, the list ends at the unknown name, and
// TC002 behind it is not reached even though it exists.
TEST_F(ZqCopyTest, AKeyTheDatasetLacksStopsThePositionsThere) {
  const std::size_t before = driver.Dialogs().size();
  driver.ScriptModal(u"frmCopy", {ModalStep::Call([](Form& f) {
                                    TfrmCopy& w = Wizard(f);
                                    EXPECT_TRUE(w.edSource(1)->Visible());
                                    EXPECT_FALSE(w.edSource(2)->Visible());
                                    EXPECT_FALSE(w.edSource(3)->Visible());
                                  }),
                                  ModalStep::Click(u"BBCancel")});
  EXPECT_FALSE(Show(u"TC001,TX999,TC002"));
  EXPECT_EQ(TextsSince(before), std::vector<WideString>{u"Error happend in ZqCopy"});
}

// The wizard offers a pick button for a key when the window has a visible one for the edit bound
// to that field. It is looked for both on pnlHead and on a page of pgHead, and a hidden button
// counts as none.
TEST_F(ZqCopyTest, TheWindowsPickButtonForAKeyShowsBothPickButtons) {
  struct Case {
    const char* container;  // where the window keeps the key's edit and its pick button
    bool buttonVisible;
    bool shown;
  };
  const std::vector<Case> cases = {{"pnlHead", true, true}, {"pgHead", true, true}, {"pnlHead", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.container) + (c.buttonVisible ? " visible" : " hidden"));
    MakeWindow();
    plat::ui::WinControl* parent = nullptr;
    if (std::string(c.container) == "pnlHead") {
      auto* panel = Create<plat::ui::Panel>(window);
      panel->SetName(u"pnlHead");
      panel->SetParent(window);
      parent = panel;
    } else {
      auto* pages = Create<plat::ui::PageControl>(window);
      pages->SetName(u"pgHead");
      pages->SetParent(window);
      auto* sheet = Create<plat::ui::TabSheet>(window);
      sheet->SetPageControl(pages);
      // The edit sits on the sheet, one level below pgHead, so the search has to go down into the
      // pages.
      parent = sheet;
    }
    auto* edit = Create<plat::dbui::DBTextEdit>(window);
    edit->SetParent(parent);
    edit->SetDataSource(source);
    edit->SetDataField(u"TC002");
    auto* button = Create<plat::dbui::F2Button>(window);
    button->SetParent(parent);
    // Ties the button to the edit, and the edit's data field ties both to the key TC002. That is
    // position 2 in the wizard, so position 1 must stay without a button.
    button->SetF2Control(edit);
    button->SetVisible(c.buttonVisible);
    driver.ScriptModal(u"frmCopy", {ModalStep::Call([&](Form& f) {
                                      TfrmCopy& w = Wizard(f);
                                      // The one button of the window decides for both pages of the
                                      // wizard.
                                      EXPECT_EQ(w.btnSource(2)->Visible(), c.shown);
                                      EXPECT_EQ(w.btnDest(2)->Visible(), c.shown);
                                      EXPECT_FALSE(w.btnSource(1)->Visible());
                                    }),
                                    ModalStep::Click(u"BBCancel")});
    Show(u"TC001,TC002");
  }
}

// Enter in the first key acts like the down arrow and does not press the default button: the form
// is still visible and the window was never asked.
TEST_F(ZqCopyTest, ArrowsMoveBetweenTheKeysAndEnterMovesOn) {
  driver.ScriptModal(u"frmCopy", {ModalStep::Focus(u"edSource1"), ModalStep::Key(plat::ui::VK_DOWN),
                                  ModalStep::Call([](Form& f) { EXPECT_EQ(f.ActiveControl(), Wizard(f).edSource(2)); }),
                                  ModalStep::Key(plat::ui::VK_UP),
                                  ModalStep::Call([](Form& f) { EXPECT_EQ(f.ActiveControl(), Wizard(f).edSource(1)); }),
                                  ModalStep::Key(plat::ui::VK_RETURN), ModalStep::Call([](Form& f) {
                                    EXPECT_EQ(f.ActiveControl(), Wizard(f).edSource(2));
                                    EXPECT_TRUE(f.Visible());
                                  }),
                                  ModalStep::Click(u"BBCancel")});
  EXPECT_FALSE(Show(u"TC001,TC002"));
  EXPECT_TRUE(window->requests.empty());
}

// ---- Pick windows of the wizard's edits ----

// Rows of two or three values, as a pick window hands them back.
Variant Picked(std::vector<std::vector<const char16_t*>> rows) {
  // Builds an array of rows, each an array of strings. The rows may differ in length, as the first
  // case of the next test needs.
  std::vector<Variant> out;
  for (const auto& row : rows) {
    std::vector<Variant> values;
    for (const char16_t* v : row) values.emplace_back(WideString(v));
    out.emplace_back(plat::VarArray::Of(std::move(values)));
  }
  return Variant(plat::VarArray::Of(std::move(out)));
}

TEST_F(ZqCopyTest, PickedValuesGoInOrderIntoTheNamedEditsWithTheActiveEditsTextAsSearch) {
  // Each case gives the edit that has the focus, the names to fill, the faked answer and the texts
  // both source edits must show afterwards. In the second case the empty name skips Z9, edSource2
  // takes 20249999, and edNoSuch drops z. With no names at all, the active edit takes the first
  // value.
  const struct {
    const char* name;
    const char16_t* active;
    const char16_t* edits;
    bool multiple;
    Variant answer;
    const char16_t* source1;
    const char16_t* source2;
  } cases[] = {
      // Each row in turn: the last one's values stay.
      {"several rows", u"edSource1", u"edSource1,edSource2", true,
       Picked({{u"B01", u"20240007", u"x"}, {u"B02", u"20240008"}}), u"B02", u"20240008"},
      // An empty name and one the wizard lacks skip their value; a row
      // that is no array is skipped.
      {"names skipped", u"edSource2", u",edSource2,edNoSuch", false,
       Variant(plat::VarArray::Of({Variant(WideString(u"loose")), Picked({{u"Z9", u"20249999", u"z"}})[0]})), u"A01",
       u"20249999"},
      {"the active edit alone", u"edSource2", u"", false, Picked({{u"20240005", u"more"}}), u"A01", u"20240005"},
      {"nothing picked", u"edSource1", u"edSource1,edSource2", false, Variant(), u"A01", u"20240001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The window serves all cases, so the calls of the case before are dropped. Its header needs
    // no renewal, because each round cancels on the source page and never appends a row.
    window->pickCalls.clear();
    window->pickAnswer = c.answer;
    driver.ScriptModal(
        u"frmCopy",
        {ModalStep::Type(u"edSource1", u"A01"), ModalStep::Focus(c.active), ModalStep::Call([&](Form& f) {
           TfrmCopy& w = Wizard(f);
           // Called directly in place of a key press. The last two arguments arrive at the pick
           // window as its sub kind and main kind, in that order.
           w.F2openEdits(c.active, c.edits, false, c.multiple, plat::VarArrayOf({u"22", u"27"}), u"65", u"CMSMQ");
           EXPECT_EQ(w.edSource(1)->Text(), c.source1);
           EXPECT_EQ(w.edSource(2)->Text(), c.source2);
         }),
         ModalStep::Click(u"BBCancel")});
    EXPECT_FALSE(Show(u"TC001,TC002"));
    // One call to the pick window is expected even when it returns nothing.
    ASSERT_EQ(window->pickCalls.size(), 1u);
    const auto& call = window->pickCalls[0];
    EXPECT_EQ(call.mainKind, u"CMSMQ");
    EXPECT_EQ(call.subKind, u"65");
    EXPECT_EQ(call.multi, c.multiple);
    EXPECT_TRUE(call.searchValue.Identical(plat::VarArrayOf({u"22", u"27"})));
    // The search text is what the active edit holds when the key is pressed.
    EXPECT_EQ(call.filter, WideString(c.active) == u"edSource1" ? u"A01" : u"20240001");
  }
}

// A destination edit is bound to the header, so setting its text must reach the field of the new
// row. The list may also name a label, which takes the value as its caption.
TEST_F(ZqCopyTest, APickedValueForADestinationEditWritesItsFieldAndALabelTakesItAsCaption) {
  window->pickAnswer = Picked({{u"A07", u"單號"}});
  driver.ScriptModal(u"frmCopy", {ModalStep::Click(u"BBOK"), ExpectPage("tbsDest"), ModalStep::Call([](Form& f) {
                                    // The BBOK step before this has fetched and appended the row;
                                    // only then do the destination edits stand on the new
                                    // document.
                                    Wizard(f).F2openEdits(u"edDest1", u"edDest1,lblDest2", false, false, Variant(),
                                                          u"01", u"CMSMQ");
                                    EXPECT_EQ(Wizard(f).edDest(1)->Text(), u"A07");
                                    EXPECT_EQ(Wizard(f).lblDest(2)->Caption(), u"單號");
                                  }),
                                  ModalStep::Click(u"BBCancel")});
  EXPECT_FALSE(Show(u"TC001,TC002"));
  // The value is still in the dataset after Cancel, since the wizard leaves the new row in the
  // window.
  EXPECT_EQ(header->FieldByName(u"TC001")->AsString(), u"A07");
  ASSERT_EQ(window->pickCalls.size(), 1u);
  EXPECT_EQ(window->pickCalls[0].filter, u"") << "the new document's key was empty";
}

}  // namespace
}  // namespace formstest
