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

struct SmallWindow {
  Form* form;
  Edit* edName;
  Button* btnOK;
  bool confirmed = false;
};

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
  host::ConsoleUiDriver driver(out, {"type edName=Widget", "answer Yes", "click btnOK"});
  ScopedUiDriver use(driver);
  SmallWindow w = MakeWindow();
  EXPECT_EQ(w.form->ShowModal(), mrOk);
  EXPECT_EQ(w.edName->Text(), u"Widget");
  // The queued answer serves the next message box.
  EXPECT_EQ(MessageDlg(u"Sure?", mtConfirmation, mbYesNo), mrYes);
  const std::string text = out.str();
  EXPECT_NE(text.find("[step] type edName=Widget\n    -> type into edName\n"), std::string::npos) << text;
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
  EXPECT_NE(w.form->ShowModal(), mrOk);
  const std::string text = out.str();
  EXPECT_NE(text.find("not done: The form frmSmall has no control btnMissing"), std::string::npos) << text;
  EXPECT_NE(text.find("no steps left, it closes"), std::string::npos) << text;
  w.form->Free();
}

TEST(ConsoleUiDriverTest, PicturesShowWhatIsSeenUnlessEveryComponentIsAskedFor) {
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
    new OpenDialog(w.form);
    EXPECT_EQ(w.form->ShowModal(), mrOk);
    const std::string text = out.str();
    EXPECT_NE(text.find("    |   TEdit edName \"Widget\""), std::string::npos) << text;
    for (const char* part : {"    |   TEdit edSecret \"\" hidden\n", "    | + TOpenDialog\n"})
      EXPECT_EQ(text.find(part) != std::string::npos, c.everything) << part << "\n" << text;
    w.form->Free();
  }
}

}  // namespace
