// The host's driver acting for a person inside a modal window.
#include <gtest/gtest.h>

#include <sstream>

#include "host/ConsoleUiDriver.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace plat;
using namespace plat::ui;

// Scripts a person's actions and checks them against a small modal window. A test hands the driver
// its steps as text, a ScopedUiDriver puts it in charge for the scope, and ShowModal then works
// through the steps until the window closes. The driver writes what it did and what the window
// looks like to a string stream, which the tests search for exact fragments. The driver must be in
// place before ShowModal, since nobody else is there to end the window. Pick windows go through
// the driver's picker, which can also be called without a form.
struct SmallWindow {
  Form* form;
  Edit* edName;
  Button* btnOK;
  bool confirmed = false;
};

// The form has no owner, so the caller must free it, after which the control pointers are no
// longer valid. Giving btnOK the modal result mrOk is what lets a click on it end ShowModal,
// without a click handler.
SmallWindow MakeWindow() {
  SmallWindow w{};
  w.form = Create<Form>(nullptr);
  w.form->SetName(u"frmSmall");
  w.form->SetCaption(u"Small");
  w.edName = new Edit(w.form);
  w.edName->SetName(u"edName");
  w.edName->SetParent(w.form);
  w.btnOK = new Button(w.form);
  w.btnOK->SetName(u"btnOK");
  w.btnOK->SetParent(w.form);
  w.btnOK->SetModalResult(mrOk);
  return w;
}

TEST(ConsoleUiDriverTest, StepsAreDoneInTheModalWindowAndItsPictureFollowsEachStep) {
  std::ostringstream out;
  // "answer Yes" does nothing in the window. It is kept for a later message box, so it may stand
  // before the click that closes the form.
  host::ConsoleUiDriver driver(out, {"type edName=Widget", "answer Yes", "click btnOK"});
  ScopedUiDriver use(driver);
  SmallWindow w = MakeWindow();
  EXPECT_EQ(w.form->ShowModal(), mrOk);
  EXPECT_EQ(w.edName->Text(), u"Widget");
  // The queued answer serves the next message box.
  EXPECT_EQ(MessageDlg(u"Sure?", mtConfirmation, mbYesNo), mrYes);
  const std::string text = out.str();
  EXPECT_NE(text.find("[step] type edName=Widget\n    -> type into edName\n"), std::string::npos) << text;
  // The picture has to show the new text, so it must be drawn after the typing step and not just
  // once on opening.
  EXPECT_NE(text.find("TEdit edName \"Widget\""), std::string::npos) << text;
  EXPECT_NE(text.find("[step] click btnOK\n    -> click btnOK\n  [modal end] frmSmall \"Small\"\n"), std::string::npos)
      << text;
  w.form->Free();
}

TEST(ConsoleUiDriverTest, AStepTheWindowCannotDoIsReportedAndTheWindowClosesWhenStepsRunOut) {
  std::ostringstream out;
  host::ConsoleUiDriver driver(out, {"click btnMissing"});
  ScopedUiDriver use(driver);
  SmallWindow w = MakeWindow();
  // The failed step neither throws nor stops the run. With no step left the driver closes the
  // window itself, with a result other than mrOk; otherwise ShowModal would not return.
  EXPECT_NE(w.form->ShowModal(), mrOk);
  const std::string text = out.str();
  EXPECT_NE(text.find("not done: The form frmSmall has no control btnMissing"), std::string::npos) << text;
  EXPECT_NE(text.find("no steps left, it closes"), std::string::npos) << text;
  w.form->Free();
}

TEST(ConsoleUiDriverTest, PicturesShowWhatIsSeenUnlessEveryComponentIsAskedFor) {
  // The first flag goes to the driver, the second says whether the hidden and non-visual parts
  // must then show up in the picture.
  const struct {
    bool components;
    bool everything;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.components);
    std::ostringstream out;
    host::ConsoleUiDriver driver(out, {"type edName=Widget", "click btnOK"}, c.components);
    ScopedUiDriver use(driver);
    SmallWindow w = MakeWindow();
    auto* secret = new Edit(w.form);
    secret->SetName(u"edSecret");
    secret->SetParent(w.form);
    secret->SetVisible(false);
    // The pointer is not kept, because the form is given as owner. The dialog has no name, so its
    // line in the picture ends after the type.
    new OpenDialog(w.form);
    EXPECT_EQ(w.form->ShowModal(), mrOk);
    const std::string text = out.str();
    EXPECT_NE(text.find("    |   TEdit edName \"Widget\""), std::string::npos) << text;
    // Compares presence with the flag, so the same lines are required in the full picture and
    // forbidden in the plain one.
    for (const char* part : {"    |   TEdit edSecret \"\" hidden\n", "    | + TOpenDialog\n"})
      EXPECT_EQ(text.find(part) != std::string::npos, c.everything) << part << "\n" << text;
    w.form->Free();
  }
}

// ---- Pick steps ----

// What the shell hands the driver's picker for a pick window of three
// customers.
host::PickRequest Request(bool multiple) {
  host::PickRequest r;
  r.mainKind = u"COPMA";
  r.subKind = u"01";
  r.values = VarArrayOf({u"22", u"C0'01"});
  r.searchText = u"C0";
  r.multiple = multiple;
  // Marks the pick window as known; without it the driver reports that no such window is defined.
  r.offer.defined = true;
  r.offer.caption = u"客戶";
  r.offer.columns = {u"MA001", u"MA002"};
  for (const char16_t* code : {u"C001", u"C002", u"C003"}) r.offer.rows.push_back(VarArrayOf({code, u"名"}));
  return r;
}

// Boils an answer down to the first column of its rows, as in "C003,C001". An empty Variant and a
// value that is no array get words of their own, and an array without rows gives an empty string,
// so the three cannot be confused.
std::string Codes(const Variant& answer) {
  if (!answer.IsArray()) return answer.IsEmpty() ? "<nothing>" : "<not rows>";
  std::string out;
  for (const Variant& row : answer.Array().Items()) out += (out.empty() ? "" : ",") + U8(row[0].ToString());
  return out;
}

TEST(ConsoleUiDriverTest, APickStepPicksRowsOfTheNextPickWindowAndNoneAreWithoutOne) {
  std::ostringstream out;
  // A pick step waits for the next pick window and is used up by it. The first click takes "pick
  // 3, 1", so the second finds none; the last two pick steps are malformed and are reported
  // without opening anything.
  host::ConsoleUiDriver driver(
      out, {"pick 3, 1", "click btnPick", "click btnPick", "pick 2,3", "click btnSingle", "pick 9", "click btnPick",
            "pick", "click btnPick", "pick x", "pick 0", "click btnOK"});
  ScopedUiDriver use(driver);
  SmallWindow w = MakeWindow();
  std::vector<std::string> picked;
  const host::ShellTask::Picker picker = driver.Picker();
  for (const auto& [name, multiple] : {std::pair{u"btnPick", true}, std::pair{u"btnSingle", false}}) {
    auto* b = new Button(w.form);
    b->SetName(name);
    b->SetParent(w.form);
    // The picker is called while ShowModal runs, so the references to it and to the result list
    // stay valid. The flag is copied into m because the loop's own variable is gone by the time of
    // the click.
    b->OnClick = NotifyEvent::From([&, m = multiple](Component*) { picked.push_back(Codes(picker(Request(m)))); });
  }
  EXPECT_EQ(w.form->ShowModal(), mrOk);
  // Rows in the order named; none without a step; a single window takes the
  // first named; a row past the offer, or "pick" alone, picks nothing.
  EXPECT_EQ(picked, (std::vector<std::string>{"C003,C001", "<nothing>", "C002", "<nothing>", "<nothing>"}));
  const std::string text = out.str();
  for (const char* part : {
           "  [pick window] COPMA 01 \"客戶\", several rows, values [\"22\", \"C0'01\"], search \"C0\"\n"
           "    3 rows offered: MA001 | MA002\n    1: C001 | 名\n    2: C002 | 名\n    3: C003 | 名\n"
           "    -> picked 3, 1\n",
           "    -> nothing picked (no pick step)\n",
           ", one row, values",
           "    row 3 left: the window picks one row\n    -> picked 2\n",
           "    row 9 is not offered\n    -> nothing picked\n",
           "  [step] pick x\n    not done: a pick step names row numbers from 1, as \"pick 1,3\"\n",
           "  [step] pick 0\n    not done:",
       })
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  w.form->Free();
}

TEST(ConsoleUiDriverTest, PickStepsNameRowNumbersFromOne) {
  // Spaces may surround a comma but not replace it, order and repeats are kept, and the largest
  // number taken is 999999. A bare "pick" is valid and names no rows, unlike an empty place
  // between or beside commas.
  const struct {
    const char* step;
    bool parsed;
    std::vector<int> rows;
  } cases[] = {
      {"pick 1,3", true, {1, 3}},  {"pick 3 , 1 ", true, {3, 1}}, {"pick 2,2", true, {2, 2}},
      {"pick", true, {}},          {"pick ", true, {}},           {"pick 999999", true, {999999}},
      {"pick 1000000", false, {}}, {"pick 0", false, {}},         {"pick 1 2", false, {}},
      {"pick 1,,2", false, {}},    {"pick ,1", false, {}},        {"pick 1,", false, {}},
      {"pick -1", false, {}},      {"pick x", false, {}},         {"picked 1", false, {}},
      {"click pick", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Filled beforehand so that a bare "pick" has to clear the list, not merely leave it alone.
    // After a refusal its content is not checked.
    std::vector<int> rows{42};
    EXPECT_EQ(host::ParsePickStep(c.step, rows), c.parsed);
    if (c.parsed) EXPECT_EQ(rows, c.rows);
  }
}

TEST(ConsoleUiDriverTest, AnUndefinedPickWindowSaysSoAndPicksNothing) {
  std::ostringstream out;
  host::ConsoleUiDriver driver(out);
  // The offer is left at its defaults, and so are the values and the row mode, which the
  // transcript shows as "values none" and "one row".
  host::PickRequest r;
  r.mainKind = u"NOSUCH";
  r.subKind = u"01";
  EXPECT_TRUE(driver.Picker()(r).IsEmpty());
  EXPECT_NE(out.str().find("  [pick window] NOSUCH 01, one row, values none\n    no such pick window is defined\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
