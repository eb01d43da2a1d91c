// The user tab pages of the body grid, on a header/body window started
// against the SQLite application server in process: the dialog's proposed
// name and offered columns, the required-field guard, the name rules, the
// page list edits of a new and an edited page, and deleting a page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs/UserPageCF.h"
#include "platform/core/StringList.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "tests/framework/BaseViewsWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace {

using plat::StringList;
using plat::U8;
using plat::WideString;
using plat::WideView;
using plat::ui::Form;
using plat::ui::ModalStep;
using viewstest::TfrmViewsTestWindow;

using Lines = std::vector<std::string>;
using Steps = std::vector<ModalStep>;

// The body view's columns BA001 and BA002 lie in its first band, BA003 and
// BA004 in the second; the window's body page control has its own page
// "QxrPage" and the user pages of the list, the last one active.
class UserPageTest : public formstest::BaseWindowServerTest {
 protected:
  // Starts a real window on the server and gives it a page control for the tests to fill. If a
  // fatal check fails here, the test body is skipped but TearDown still runs, so pages may then be
  // null while window is not.
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    window = plat::Create<TfrmViewsTestWindow>(nullptr);
    window->SetName(u"frmTSTB01");
    ASSERT_TRUE(StartWindow(*window));
    const char16_t* captions[] = {u"代號", u"名稱", u"類別", u"金額"};
    // Columns 0 to 3 are BA001 to BA004; fixed captions make the dialog's item texts predictable,
    // such as BA001-代號.
    for (int i = 0; i < 4; ++i) window->gdBody1DBBTV->Columns(i)->SetCaption(captions[i]);
    // Owned by the window, as the tabs are, so TearDown frees the window alone.
    pages = plat::Create<plat::ui::CxPageControl>(window);
    pages->SetParent(window);
  }
  void TearDown() override {
    if (window) window->Free();
    window = nullptr;
    // Messages still waiting after the window is gone are worked off before the base fixture takes
    // its own parts down.
    plat::winsys::ProcessMessages();
    BaseWindowServerTest::TearDown();
  }

  // The window's pages: its own, then one per line of the list.
  void MakePages(const StringList& list) {
    // The window's own page comes first, so the tab of list line i stands at index i + 1. For the
    // line Cols=BA002; the tab is named Cols.
    AddPage(u"QxrPage");
    for (std::size_t i = 0; i < list.Count(); ++i) AddPage(list.NameAt(i));
  }
  void AddPage(WideView caption) {
    auto* page = plat::Create<plat::ui::CxTabSheet>(window);
    page->SetPageControl(pages);
    page->SetCaption(caption);
    // The newest tab becomes the active one, and the dialog works on the active tab: tests that
    // add an empty tab last, or edit the last page, rely on this.
    pages->SetActivePage(page);
  }
  void Activate(WideView caption) {
    for (plat::ui::TabSheet* p : pages->PageList())
      if (p->Caption() == caption) pages->SetActivePage(p);
  }

  // Kind 0 makes a new page, 1 edits the active one and 2 deletes it. The result is true when the
  // dialog was shown, even if cancelled, and false for a deletion. Without steps no script is
  // queued, as for kinds that open no dialog. The call changes the fixture's list in place.
  bool Run(std::uint8_t kind, Steps steps, WideView required = u"", WideView hidden = u"") {
    if (!steps.empty()) driver.ScriptModal(u"frmPage", std::move(steps));
    return ShowUserPage(window, kind, pages, required, hidden, list);
  }

  // The function is copied into the step, which runs later, inside the modal loop. A form of
  // another class makes the reference cast throw.
  static ModalStep Inspect(std::function<void(TfrmPage&)> fn) {
    return ModalStep::Call([fn](Form& f) { fn(dynamic_cast<TfrmPage&>(f)); });
  }
  // A person ticking or unticking the box of the item of that field.
  static ModalStep Tick(WideView field, bool on) {
    // Keeps its own copy of the field name, because the view passed in may no longer be valid when
    // the step runs.
    return Inspect([field = WideString(field), on](TfrmPage& d) {
      // Items read field, dash, caption; matching the dash too keeps BA001 from also hitting a
      // longer name that starts alike. If no item matches, the step does nothing.
      for (int i = 0; i < d.CheckFieldList->Count(); ++i)
        if (d.CheckFieldList->Items()[static_cast<std::size_t>(i)].starts_with(field + u"-")) {
          // True also when a required field's tick is put back, so a test must look at the items
          // to learn whether the change held.
          ASSERT_TRUE(d.CheckFieldList->UserCheckItem(i, on));
        }
    });
  }
  // Writes each item as its tick mark and text, so that one comparison covers order, captions and
  // ticks.
  static std::vector<std::string> Items(const TfrmPage& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.CheckFieldList->Count(); ++i)
      out.push_back((d.CheckFieldList->Checked(i) ? "[x] " : "[ ] ") +
                    U8(d.CheckFieldList->Items()[static_cast<std::size_t>(i)]));
    return out;
  }
  Lines List() const {
    Lines out;
    for (const WideString& l : list) out.push_back(U8(l));
    return out;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (plat::ui::TabSheet* p : pages->PageList()) out.push_back(U8(p->Caption()));
    return out;
  }

  TfrmViewsTestWindow* window = nullptr;
  plat::ui::PageControl* pages = nullptr;
  // One line for each user page: its name, an equals sign and the hidden columns, each followed by
  // a semicolon, or a single blank when none is hidden.
  StringList list;
};

// The lowest free number is taken, not the one after the highest: with only NewPage1 in the list
// the proposal is NewPage0.
TEST_F(UserPageTest, ANewPageTakesTheFirstFreeNameAndEveryOfferedColumnTicked) {
  struct Case {
    StringList list;
    const char* proposed;
  };
  const std::vector<Case> cases = {
      {{}, "NewPage0"},
      {{u"NewPage0= ", u"NewPage1=BA002;"}, "NewPage2"},
      {{u"NewPage1= "}, "NewPage0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proposed);
    // Freeing a tab takes it out of the control's page list, so the loop runs over a copy.
    for (plat::ui::TabSheet* p : std::vector<plat::ui::TabSheet*>(pages->PageList())) p->Free();
    list = c.list;
    MakePages(list);
    AddPage(u"");  // the tab the window makes for the new page
    EXPECT_TRUE(
        Run(0,
            {Inspect([&](TfrmPage& d) {
               EXPECT_EQ(U8(d.edit1->Text()), c.proposed);
               EXPECT_TRUE(d.edit1->Enabled());
               EXPECT_EQ(Items(d), (std::vector<std::string>{"[x] BA001-代號", "[x] BA002-名稱", "[x] BA004-金額"}))
                   << "a column hidden from the start is not offered";
             }),
             ModalStep::Click(u"BitBtn1")},
            u"", u"BA003;"));
    Lines expected = List();
    // Reading back() of an empty vector is undefined, so the test stops here if no line was added.
    ASSERT_FALSE(expected.empty());
    // BA003 was hidden from the start and not offered, and it does not appear in the new line
    // either.
    EXPECT_EQ(expected.back(), std::string(c.proposed) + "= ") << "nothing hidden: a single blank";
    EXPECT_EQ(U8(pages->ActivePage()->Caption()), c.proposed);
  }
}

// Numbers 0 to 99 are tried; NewPage100 is not, and the name is proposed without a number.
TEST_F(UserPageTest, AllHundredNamesTakenLeavesThePlainName) {
  for (int i = 0; i < 100; ++i) list.Add(u"NewPage" + plat::IntToStr(i) + u"= ");
  EXPECT_TRUE(
      Run(0, {Inspect([](TfrmPage& d) { EXPECT_EQ(d.edit1->Text(), u"NewPage"); }), ModalStep::Click(u"BitBtn2")}));
}

TEST_F(UserPageTest, UntickedColumnsBecomeTheHiddenListOfTheNewPage) {
  AddPage(u"QxrPage");
  AddPage(u"");
  EXPECT_TRUE(Run(0, {Tick(u"BA002", false), Tick(u"BA004", false), ModalStep::Type(u"edit1", u"精簡"),
                      ModalStep::Click(u"BitBtn1")}));
  // The hidden columns follow the order of the grid, and the empty tab takes the typed name.
  EXPECT_EQ(List(), Lines{"精簡=BA002;BA004;"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"QxrPage", "精簡"}));
}

// The required text lists datasets separated by semicolons, each with its fields after a colon.
// BA002 belongs to the body dataset, so its tick returns with message E000003; BA003 is required
// in the main dataset only and can be unticked.
TEST_F(UserPageTest, ARequiredBodyFieldCannotBeUnticked) {
  AddPage(u"QxrPage");
  AddPage(u"");
  EXPECT_TRUE(Run(0,
                  {Tick(u"BA002", false), Tick(u"BA003", false), Inspect([](TfrmPage& d) {
                     EXPECT_EQ(Items(d), (std::vector<std::string>{"[x] BA001-代號", "[x] BA002-名稱", "[ ] BA003-類別",
                                                                   "[x] BA004-金額"}));
                   }),
                   ModalStep::Click(u"BitBtn1")},
                  u"cdsMain:BA003;CdsBody1:BA002,BA004"));
  ASSERT_EQ(MessageCodes(), std::vector<WideString>{u"E000003"});
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"名稱"), WideString::npos) << "the column's caption";
  EXPECT_EQ(List(), Lines{"NewPage0=BA003;"}) << "the head dataset's required fields do not count";
}

TEST_F(UserPageTest, AnEmptyOrTheWindowsOwnPageNameKeepsTheDialogOpen) {
  AddPage(u"QxrPage");
  AddPage(u"");
  // A refused name changes neither list nor tabs, so each round starts from the same state.
  for (const char16_t* name : {u"QxrPage", u"   ", u""}) {
    SCOPED_TRACE(U8(name));
    EXPECT_TRUE(Run(0, {ModalStep::Call([name](Form& f) { dynamic_cast<TfrmPage&>(f).edit1->SetText(name); }),
                        ModalStep::Click(u"BitBtn1"),
                        Inspect([](TfrmPage& d) { EXPECT_EQ(d.GetModalResult(), plat::ui::mrNone) << "still open"; }),
                        ModalStep::Click(u"BitBtn2")}));
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(MessageCodes().empty()) << "refused without a message";
  }
}

TEST_F(UserPageTest, EditingTicksByThePagesLineWithTheNameFixed) {
  struct Case {
    const char16_t* line;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {u"Cols=BA002;BA004;", {"[x] BA001-代號", "[ ] BA002-名稱", "[x] BA003-類別", "[ ] BA004-金額"}},
      {u"Cols= ", {"[x] BA001-代號", "[x] BA002-名稱", "[x] BA003-類別", "[x] BA004-金額"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.line));
    // The line in front belongs to another page and must come through the edit unchanged and in
    // its place.
    list = StringList{u"Other= ", c.line};
    for (plat::ui::TabSheet* p : std::vector<plat::ui::TabSheet*>(pages->PageList())) p->Free();
    MakePages(list);
    Activate(u"Cols");
    EXPECT_TRUE(Run(1, {Inspect([&](TfrmPage& d) {
                          EXPECT_EQ(d.edit1->Text(), u"Cols");
                          EXPECT_FALSE(d.edit1->Enabled());
                          EXPECT_EQ(d.edit1->GetColor(), plat::ui::clBtnFace);
                          EXPECT_EQ(Items(d), c.items);
                        }),
                        Tick(u"BA002", true), Tick(u"BA003", false), ModalStep::Click(u"BitBtn1")}));
    // Character 1 of an item is its tick mark, so a blank there means the row starts with BA004
    // hidden. Ticking BA002 and unticking BA003 then turns BA002;BA004; into BA003;BA004;, while
    // the row with nothing hidden ends with BA003; alone.
    const bool hid4 = c.items[3][1] == ' ';
    EXPECT_EQ(List(), (Lines{"Other= ", hid4 ? "Cols=BA003;BA004;" : "Cols=BA003;"}));
  }
}

// The new page starts with everything ticked, so the old BA002; is overwritten with a blank rather
// than merged, and the line keeps its place before Other.
TEST_F(UserPageTest, ANewPageNamedLikeAnExistingOneReplacesItsLine) {
  list = StringList{u"Cols=BA002;", u"Other=BA004;"};
  MakePages(list);
  AddPage(u"");
  EXPECT_TRUE(Run(0, {ModalStep::Type(u"edit1", u"Cols"), ModalStep::Click(u"BitBtn1")}));
  EXPECT_EQ(List(), (Lines{"Cols= ", "Other=BA004;"}));
}

// BitBtn4 unticks everything except BA001, so the button cannot leave a page without columns, and
// BitBtn3 ticks all again. The last click before confirming is BitBtn4, hence the three hidden
// columns in the list.
TEST_F(UserPageTest, SelectAllAndNoneKeepTheFirstBandsFirstColumn) {
  AddPage(u"QxrPage");
  AddPage(u"");
  EXPECT_TRUE(Run(0, {ModalStep::Click(u"BitBtn4"), Inspect([](TfrmPage& d) {
                        EXPECT_EQ(Items(d), (std::vector<std::string>{"[x] BA001-代號", "[ ] BA002-名稱",
                                                                      "[ ] BA003-類別", "[ ] BA004-金額"}));
                      }),
                      ModalStep::Click(u"BitBtn3"), Inspect([](TfrmPage& d) {
                        for (int i = 0; i < d.CheckFieldList->Count(); ++i) EXPECT_TRUE(d.CheckFieldList->Checked(i));
                      }),
                      ModalStep::Click(u"BitBtn4"), ModalStep::Click(u"BitBtn1")}));
  EXPECT_EQ(List(), Lines{"NewPage0=BA002;BA003;BA004;"});
}

TEST_F(UserPageTest, CancelLeavesListAndPagesAlone) {
  list = StringList{u"Cols=BA002;"};
  MakePages(list);
  // Cols was added last and is therefore the page being edited. The untick changes only the
  // dialog's items; the list is written on confirming.
  EXPECT_TRUE(Run(1, {Tick(u"BA003", false), ModalStep::Click(u"BitBtn2")}));
  EXPECT_EQ(List(), Lines{"Cols=BA002;"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"QxrPage", "Cols"}));
}

TEST_F(UserPageTest, DeletingRemovesTheActivePagesLineAndTabAndShowsTheFirstPage) {
  list = StringList{u"Cols=BA002;", u"Other= "};
  MakePages(list);
  Activate(u"Cols");
  // No steps are given because deleting opens no dialog, which the empty Modals list confirms at
  // the end.
  EXPECT_FALSE(Run(2, {}));
  EXPECT_EQ(List(), Lines{"Other= "});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"QxrPage", "Other"}));
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_TRUE(driver.Modals().empty());
}

TEST_F(UserPageTest, DeletingAPageTheListDoesNotHoldChangesNothing) {
  list = StringList{u"Cols=BA002;"};
  MakePages(list);
  Activate(u"QxrPage");
  // The active page is the window's own, which has no line in the list, so there is nothing to
  // delete. Kind 3 leaves list and tabs alone as well.
  EXPECT_FALSE(Run(2, {}));
  EXPECT_FALSE(Run(3, {}));
  EXPECT_EQ(List(), Lines{"Cols=BA002;"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"QxrPage", "Cols"}));
}

}  // namespace
