// Message dialogs, file and folder choices, beeps and exception display
// through the UI driver.
#include <gtest/gtest.h>

#include "platform/ui/Bars.h"
#include "platform/ui/ComponentDump.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/winsys/WinSys.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Drives dialogs, beeps, exceptions and window steps through the UI driver and checks what it
// returned and recorded. A test first gives the driver its answers as rules or queue entries, then
// runs the code that asks, then reads the records back. Queued answers are used up in order, so
// the order of calls inside a test matters. Later tests compare the text picture of a form with
// its component tree, and take steps written as text through parsing to the control they name.
// Those steps can be performed directly or sent through the window handle.
class DriverTest : public UiTest {};

TEST_F(DriverTest, MessageDialogsAreAnsweredByRuleThenQueueThenFirstButtonAndRecorded) {
  // This rule needs both the kind and the text to fit: a warning whose text contains "overwrite"
  // gets mrNo.
  driver.AnswerWhen(mtWarning, u"overwrite", mrNo);
  MessageRule byCode;
  byCode.contains = u"E000038";
  byCode.answer = mrOk;
  byCode.once = true;
  driver.AddRule(byCode);
  // Queued before any dialog opens, yet not used until the third one, because a matching rule is
  // asked first and leaves the queue alone.
  driver.QueueAnswer(mrCancel);

  EXPECT_EQ(MessageDlg(u"File exists, overwrite?", mtWarning, mbYesNo), mrNo);
  MessageRequest coded;
  coded.kind = mtError;
  coded.buttons = mbOKCancel;
  coded.text = u"System list missing";
  coded.code = u"E000038";
  // The text "System list missing" does not contain E000038, so the rule matches here through the
  // request's code field.
  EXPECT_EQ(MessageDlg(coded), mrOk);
  EXPECT_EQ(MessageDlg(coded), mrCancel);                                 // the once-rule is spent: the queue answers
  EXPECT_EQ(MessageDlg(u"Save?", mtConfirmation, mbYesNoCancel), mrYes);  // nothing left: first button
  // The buttons form a set, so writing mbCancel first changes nothing: OK is shown before Cancel
  // and gives the answer.
  EXPECT_EQ(MessageDlg(u"Done", mtInformation, MsgDlgButtons{mbCancel, mbOK}), mrOk);  // first in shown order

  // ASSERT ends the test on a wrong count, so the indexed reads below stay within the list.
  ASSERT_EQ(driver.Dialogs().size(), 5u);
  const DialogRecord& first = driver.Dialogs()[0];
  EXPECT_EQ(first.request.kind, mtWarning);
  EXPECT_EQ(first.request.buttons, mbYesNo);
  EXPECT_EQ(first.request.caption, u"Warning");
  EXPECT_EQ(first.request.text, u"File exists, overwrite?");
  EXPECT_EQ(first.answer, mrNo);
  EXPECT_EQ(driver.Dialogs()[1].request.code, u"E000038");
  // The log line holds the kind, the buttons in shown order, the quoted text and the answer given.
  EXPECT_EQ(driver.Log()[0], u"message mtWarning [mbYes,mbNo] \"File exists, overwrite?\" -> mrNo");
}

TEST_F(DriverTest, MessageDialogCaptionsFollowTheDialogType) {
  // A custom message has no caption of its own kind and takes the application title, so the title
  // must be set before the loop reaches mtCustom.
  App().SetTitle(u"ERP");
  const std::vector<std::pair<MsgDlgType, const char16_t*>> cases = {{mtWarning, u"Warning"},
                                                                     {mtError, u"Error"},
                                                                     {mtInformation, u"Information"},
                                                                     {mtConfirmation, u"Confirm"},
                                                                     {mtCustom, u"ERP"}};
  for (auto [type, caption] : cases) {
    MessageDlg(u"x", type, MsgDlgButtons{mbOK});
    EXPECT_EQ(driver.Dialogs().back().request.caption, caption);
  }
  // A caption set in the request wins over the one derived from the kind. Own button captions
  // change only what is shown: the answer is still one of the mr codes, here mrNo for the second
  // of three buttons.
  MessageRequest own;
  own.caption = u"智能流程訊息";
  own.buttons = mbYesNoCancel;
  own.buttonCaptions = {u"中斷", u"流程中止", u"不更新"};
  driver.QueueAnswer(mrNo);
  EXPECT_EQ(MessageDlg(own), mrNo);
  EXPECT_EQ(driver.Dialogs().back().request.caption, u"智能流程訊息");
  EXPECT_EQ(driver.Dialogs().back().request.buttonCaptions.size(), 3u);
  // An mtCustom message raised after this would otherwise still be captioned ERP.
  App().SetTitle(u"");
}

// A queued answer is checked against the dialog's buttons. With mrYes queued and only mbOK shown,
// the call throws and the same mistake is kept in Errors(), where it can be found even if the
// calling code catches the exception.
TEST_F(DriverTest, AnAnswerThatIsNoButtonOfTheDialogIsAScriptError) {
  driver.QueueAnswer(mrYes);
  EXPECT_THROW(MessageDlg(u"Saved", mtInformation, MsgDlgButtons{mbOK}), ScriptError);
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_EQ(driver.Errors()[0], u"The answer mrYes is no button of the message \"Saved\"");
}

// One row of the style table: flags go into MessageBox, kind and buttons are what the driver must
// record, and result is the Windows button number returned, such as 1 for OK, 6 for Yes and 7 for
// No.
struct BoxCase {
  unsigned flags;
  MsgDlgType kind;
  MsgDlgButtons buttons;
  int result;  // the default button's
};

TEST_F(DriverTest, MessageBoxStylesMapToDialogKindAndButtons) {
  // The flags join independent parts: button set, icon and default button. MB_YESNO |
  // MB_DEFBUTTON2 is 4 + 256 = 260, which gives Yes and No with the second as default, hence 7.
  // Without an icon flag the kind is mtCustom, and flags of 0 mean a lone OK button.
  const std::vector<BoxCase> cases = {
      {0, mtCustom, MsgDlgButtons{mbOK}, 1},
      {MB_OKCANCEL | plat::winsys::MB_ICONQUESTION, mtConfirmation, mbOKCancel, 1},
      {MB_YESNO | MB_ICONWARNING, mtWarning, mbYesNo, 6},
      {MB_YESNOCANCEL | MB_ICONINFORMATION, mtInformation, mbYesNoCancel, 6},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, mtError, mbAbortRetryIgnore, 3},
      {MB_RETRYCANCEL, mtCustom, MsgDlgButtons{mbRetry, mbCancel}, 4},
      {MB_YESNO | MB_DEFBUTTON2, mtCustom, mbYesNo, 7},
      {MB_OKCANCEL | MB_DEFBUTTON3, mtCustom, mbOKCancel, 1},  // no third button: the first
  };
  for (const auto& c : cases) {
    // Nothing is queued, so the default button answers each box. Streaming the flags into the
    // message tells which row failed.
    EXPECT_EQ(App().MessageBox(u"text", u"caption", c.flags), c.result) << c.flags;
    EXPECT_EQ(driver.Dialogs().back().request.kind, c.kind) << c.flags;
    EXPECT_EQ(driver.Dialogs().back().request.buttons, c.buttons) << c.flags;
    EXPECT_EQ(driver.Dialogs().back().request.caption, u"caption");
  }
}

TEST_F(DriverTest, HandledExceptionsAreShownAsErrorsExceptAborts) {
  // An abort means the work was already stopped on purpose, so it must leave no dialog behind.
  App().HandleException(plat::AbortError());
  EXPECT_TRUE(driver.Dialogs().empty());
  // The dialog text gets a final period only when it lacks one: the first and third messages gain
  // it, while "Already ends." stays as it is. Standard exceptions take the same path as the
  // platform's own.
  App().HandleException(plat::Exception(u"資料錯誤"));
  App().HandleException(plat::Exception(u"Already ends."));
  App().HandleException(std::runtime_error("plain"));
  ASSERT_EQ(driver.Dialogs().size(), 3u);
  EXPECT_EQ(driver.Dialogs()[0].request.kind, mtError);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"資料錯誤.");
  EXPECT_EQ(driver.Dialogs()[1].request.text, u"Already ends.");
  EXPECT_EQ(driver.Dialogs()[2].request.text, u"plain.");

  std::vector<WideString> caught;
  // While OnException is set, the handler gets the exception in place of the dialog, which is why
  // the dialog count is still 3 at the end.
  App().OnException =
      ExceptionEvent::From([&](Component*, const std::exception& e) { caught.push_back(plat::W(e.what())); });
  App().HandleException(plat::Exception(u"to the handler"));
  // The handler holds a reference to the local vector, and App() outlives this test body, so the
  // event must be cleared before the vector goes away.
  App().OnException.Clear();
  EXPECT_EQ(caught, std::vector<WideString>{u"to the handler"});
  EXPECT_EQ(driver.Dialogs().size(), 3u);
}

TEST_F(DriverTest, BeepsAreRecordedByTheWindowSystemAndTheDriver) {
  App().Beep();
  App().Beep();
  // The window system's count is compared with a plain 2, so it has to start from zero in this
  // test.
  EXPECT_EQ(plat::winsys::BeepCount(), 2);
  EXPECT_EQ(driver.BeepCount(), 2);
}

TEST_F(DriverTest, FileDialogsTakeQueuedAnswersElseCancel) {
  // The dialogs created with new below are given this owner, which frees them with itself; the
  // test must not delete them.
  Owned<Component> owner(CreateComponent(u"TForm", nullptr));
  auto* save = new SaveDialog(owner.get());
  save->SetDefaultExt(u"xlsx");
  save->SetFilter(u"Excel (*.xls)|*.xls|Excel 2007 (*.xlsx)|*.xlsx");
  save->SetFilterIndex(2);
  save->SetFileName(u"Order");
  // The queued name has no extension, so the dialog adds the default one and reports Order.xlsx.
  // No filter index is queued either, so the index stays at the 2 set before.
  driver.QueueFile(u"C:\\Export\\Order");
  EXPECT_TRUE(save->Execute());
  EXPECT_EQ(save->FileName(), u"C:\\Export\\Order.xlsx");
  EXPECT_EQ(save->FilterIndex(), 2);
  ASSERT_EQ(driver.FileDialogs().size(), 1u);
  EXPECT_EQ(driver.FileDialogs()[0].request.kind, FileDialogKind::Save);
  // The record keeps the request as it was when the dialog opened, so it shows the suggested name
  // and not the chosen one.
  EXPECT_EQ(driver.FileDialogs()[0].request.fileName, u"Order");

  // This name already has an extension, so the default xlsx is not added to it. The second
  // argument is the filter index the person is taken to have picked.
  driver.QueueFile(u"C:\\Import\\data.xls", 1);
  auto* open = new OpenDialog(owner.get());
  open->SetDefaultExt(u"xlsx");
  EXPECT_TRUE(open->Execute());
  EXPECT_EQ(open->FileName(), u"C:\\Import\\data.xls");
  EXPECT_EQ(open->FilterIndex(), 1);
  // The queue is empty now, which counts as Cancel: Execute returns false and the name from the
  // earlier choice stays.
  EXPECT_FALSE(open->Execute());
  EXPECT_EQ(open->FileName(), u"C:\\Import\\data.xls");

  // The variable goes in as the starting folder and comes out as the chosen one. A cancelled call
  // leaves it alone, so it still holds D:\Out after the second call.
  WideString dir = u"C:\\Start";
  driver.QueueFolder(u"D:\\Out");
  EXPECT_TRUE(SelectDirectory(u"Pick", u"", dir));
  EXPECT_EQ(dir, u"D:\\Out");
  EXPECT_FALSE(SelectDirectory(u"Pick", u"", dir));
  EXPECT_EQ(dir, u"D:\\Out");
  EXPECT_EQ(driver.FolderDialogs()[0].request.directory, u"C:\\Start");
}

TEST_F(DriverTest, WithoutAnyDriverMessagesGetTheirFirstButtonAndChoicesAreCancelled) {
  // With no driver set, a message answers with its first button and a folder choice counts as
  // cancelled, so code that asks goes on without waiting for anyone.
  plat::ui::SetUiDriver(nullptr);
  EXPECT_EQ(MessageDlg(u"Delete?", mtConfirmation, mbYesNo), mrYes);
  WideString dir;
  EXPECT_FALSE(SelectDirectory(u"Pick", u"", dir));
  // The fixture's driver is put back before the test ends. Its empty record shows that the calls
  // above did not reach it.
  plat::ui::SetUiDriver(&driver);
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(DriverTest, ScopedDriverPutsTheFormerDriverBack) {
  // Declared outside the block because the scope object refers to it, and because its records are
  // read after the scope has ended.
  ScriptedUiDriver inner;
  {
    ScopedUiDriver scoped(inner);
    EXPECT_EQ(&CurrentDriver(), &inner);
    ShowMessage(u"hello");
  }
  EXPECT_EQ(&CurrentDriver(), &driver);
  ASSERT_EQ(inner.Dialogs().size(), 1u);
  EXPECT_EQ(inner.Dialogs()[0].request.kind, mtCustom);
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(DriverTest, ComponentTreeDumpShowsControlsByParentThenOtherComponents) {
  // The form owns its controls, but the dump nests them by parent: edName stands under pnlTop, two
  // spaces deeper. Components that are not controls follow at the end with a plus sign, and the
  // unnamed dialog shows only its class.
  Owned<TestForm> f(Create<TestForm>(nullptr));
  new OpenDialog(f.get());
  // A line break inside a text is written as a backslash and n, so that each control keeps to one
  // line of the dump.
  f->edName->SetText(u"line1\r\nline2");
  f->btnCancel->SetEnabled(false);
  f->chkFlag->SetVisible(false);
  f->Show();
  f->edCode->SetFocus();
  EXPECT_EQ(plat::U8(DumpComponentTree(*f)),
            "TfrmTest frmTest \"Test\" active\n"
            "  TPanel pnlTop \"\"\n"
            "    TEdit edName \"line1\\nline2\"\n"
            "    TEdit edCode \"\" focused\n"
            "    TCheckBox chkFlag \"\" hidden\n"
            "  TLabel lblName \"Name\"\n"
            "  TButton btnOK \"OK\"\n"
            "  TButton btnCancel \"Cancel\" disabled\n"
            "+ TOpenDialog\n");
}

// A control that shows rows of its own, as a grid does.
class TwoRowsPanel : public Panel {
 public:
  using Panel::Panel;
  // Each line returned here appears under the control's own line, indented one level deeper.
  WideString PictureDetail() override { return u"row 1\nrow 2"; }
};

TEST_F(DriverTest, WindowPictureComesThroughTheHandleWithControlDetailLines) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  // The owner decides when the panel is freed and the parent decides where it is drawn; without
  // SetParent it would not stand among the form's controls.
  auto* rows = new TwoRowsPanel(f.get());
  rows->SetName(u"pnlRows");
  rows->SetParent(f.get());
  const WideString picture = plat::winsys::WindowPicture(f->Handle(), plat::winsys::PICTURE_FULL);
  // Asking through the window handle must give the same text as dumping the form directly.
  EXPECT_EQ(picture, DumpComponentTree(*f));
  EXPECT_NE(plat::U8(picture).find("  TPanel pnlRows \"\"\n    row 1\n    row 2\n"), std::string::npos)
      << plat::U8(picture);
  // A handle without a window draws nothing.
  EXPECT_TRUE(plat::winsys::WindowPicture(0).empty());
}

// Parsing needs neither a form nor a driver, so this is a plain TEST without the fixture.
TEST(ModalStepTextTest, ReadsEveryKindOfStepAndRefusesOtherText) {
  // The value and number columns serve several kinds of step. The checks below choose the field to
  // compare by kind: value is the typed text or the dock target, number is a column, an index or
  // the checked state.
  struct Case {
    const char16_t* text;
    ModalStep::Kind kind;
    const char16_t* control;
    const char16_t* value;
    int number;
    Word key;
    ShiftState shift;
  };
  // A type step splits at the first equals sign only, so "edName=a=b c" types "a=b c", and
  // "edName=" types an empty text. Spaces around a step are dropped. Plain "close" closes the
  // window, while "close" with a name becomes ClosePanel.
  const Case cases[] = {
      {u"click btnOK", ModalStep::Kind::Click, u"btnOK", u"", 0, 0, {}},
      {u"  focus edName ", ModalStep::Kind::Focus, u"edName", u"", 0, 0, {}},
      {u"type edName=a=b c", ModalStep::Kind::Type, u"edName", u"a=b c", 0, 0, {}},
      {u"type edName=", ModalStep::Kind::Type, u"edName", u"", 0, 0, {}},
      {u"select cbKind=2", ModalStep::Kind::Select, u"cbKind", u"", 2, 0, {}},
      {u"check chkFlag=1", ModalStep::Kind::Check, u"chkFlag", u"", 1, 0, {}},
      {u"dblclick lvRows=3", ModalStep::Kind::DblClick, u"lvRows", u"", 3, 0, {}},
      {u"pin frmList.pnlDock", ModalStep::Kind::Pin, u"frmList.pnlDock", u"", 0, 0, {}},
      {u"popup edName", ModalStep::Kind::Popup, u"edName", u"", 0, 0, {}},
      {u"key F2", ModalStep::Kind::Key, u"", u"", 0, VK_F2, {}},
      {u"key ctrl+alt+0", ModalStep::Kind::Key, u"", u"", 0, u'0', ShiftState{ssCtrl, ssAlt}},
      {u"key shift+Return", ModalStep::Kind::Key, u"", u"", 0, VK_RETURN, ShiftState{ssShift}},
      {u"key alt+Numpad1", ModalStep::Kind::Key, u"", u"", 0, VK_NUMPAD1, ShiftState{ssAlt}},
      {u"text 1.5", ModalStep::Kind::Text, u"", u"1.5", 0, 0, {}},
      {u"header gdRows=2", ModalStep::Kind::Header, u"gdRows", u"", 2, 0, {}},
      {u"cell gdRows=3, 1", ModalStep::Kind::Cell, u"gdRows", u"", 1, 0, {}},
      {u"close", ModalStep::Kind::Close, u"", u"", 0, 0, {}},
      {u"close frmList.pnlDock", ModalStep::Kind::ClosePanel, u"frmList.pnlDock", u"", 0, 0, {}},
      {u"movecolumn gdRows=3,1", ModalStep::Kind::MoveColumn, u"gdRows", u"", 1, 0, {}},
      {u"sizecolumn gdRows=2, 140", ModalStep::Kind::SizeColumn, u"gdRows", u"", 140, 0, {}},
      {u"dock pnlDock=dsMain,Bottom", ModalStep::Kind::Dock, u"pnlDock", u"dsMain", plat::ui::dtBottom, 0, {}},
      {u"resize 800,600", ModalStep::Kind::Resize, u"", u"", 600, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text));
    const ModalStep step = ParseModalStep(c.text);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.control, c.control);
    if (c.kind == ModalStep::Kind::Type || c.kind == ModalStep::Kind::Text) {
      EXPECT_EQ(step.text, c.value);
    }
    // Where a step has two numbers, column holds the second: 1 for "cell gdRows=3, 1" and 600 for
    // "resize 800,600". The first number is not compared here.
    if (c.kind == ModalStep::Kind::Cell || c.kind == ModalStep::Kind::Header || c.kind == ModalStep::Kind::Resize) {
      EXPECT_EQ(step.column, c.number);
    }
    if (c.kind == ModalStep::Kind::Dock) {
      EXPECT_EQ(step.target, c.value);
    }
    // For the two column steps, index holds the second number, such as the width 140 in
    // "sizecolumn gdRows=2, 140". For a dock step it holds the side.
    if (c.kind == ModalStep::Kind::Select || c.kind == ModalStep::Kind::DblClick ||
        c.kind == ModalStep::Kind::MoveColumn || c.kind == ModalStep::Kind::SizeColumn ||
        c.kind == ModalStep::Kind::Dock) {
      EXPECT_EQ(step.index, c.number);
    }
    if (c.kind == ModalStep::Kind::Check) {
      EXPECT_EQ(step.checked, c.number != 0);
    }
    if (c.kind == ModalStep::Kind::Key) {
      EXPECT_EQ(step.key, c.key);
      EXPECT_TRUE(step.shift == c.shift);
    }
  }
  // Refused are missing names or values, text where a number belongs, half a pair, unknown verbs,
  // modifiers, keys and sides, and an empty dock target. Note that "type edName" fails while "type
  // edName=" is allowed.
  for (const char16_t* bad :
       {u"", u"click", u"pin", u"type edName", u"select cb=x", u"dblclick lvRows", u"key F13", u"key Numpad10",
        u"key hyper+F2", u"jump x", u"text", u"cell gdRows=3", u"header gdRows=x", u"resize 800",
        u"movecolumn gdRows=1", u"sizecolumn gdRows=a,2", u"dock pnlDock=dsMain,up", u"dock pnlDock=,left"})
    EXPECT_THROW(ParseModalStep(bad), ScriptError) << plat::U8(bad);
}

TEST_F(DriverTest, AStepSentToTheWindowHandleIsDoneByTheWindowItself) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  f->Show();
  std::u16string reply;
  // The result 1 means the step was done, and the reply says what was done.
  EXPECT_EQ(plat::winsys::SendTextRequest(f->Handle(), plat::winsys::WM_UI_STEP, u"type edName=Widget", reply), 1);
  EXPECT_EQ(reply, u"type into edName");
  EXPECT_EQ(f->edName->Text(), u"Widget");

  reply.clear();
  // A failure does not throw across the handle: the sender gets -1, and the reply names the
  // control that was not found. Text that cannot be parsed, like "dance" below, also gives -1.
  EXPECT_EQ(plat::winsys::SendTextRequest(f->Handle(), plat::winsys::WM_UI_STEP, u"click btnNowhere", reply), -1);
  EXPECT_NE(reply.find(u"btnNowhere"), std::u16string::npos);
  reply.clear();
  EXPECT_EQ(plat::winsys::SendTextRequest(f->Handle(), plat::winsys::WM_UI_STEP, u"dance", reply), -1);
}

TEST_F(DriverTest, AKeyStepReleasesTheKeyOnTheControlFocusedByThenAfterThePreviewingForm) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  f->Show();
  f->edName->SetFocus();
  std::vector<std::string> released;
  auto record = [&](const char* who) {
    // The name is captured by value because it is a parameter of record and is gone once record
    // returns; the vector is captured by reference and outlives the calls.
    return KeyEvent::From([&released, who](Component*, Word& key, ShiftState) {
      released.push_back(std::string(who) + ":" + std::to_string(key));
    });
  };
  f->edName->OnKeyUp = record("edName");
  f->edCode->OnKeyUp = record("edCode");
  f->OnKeyUp = record("form");
  // Tab moves the focus on as it goes down: the next edit hears it go up.
  EXPECT_EQ(PerformModalStep(*f, ParseModalStep(u"key Tab")), u"");
  // 9 is the code of Tab. The form hears nothing yet because key preview is still off.
  EXPECT_EQ(released, (std::vector<std::string>{"edCode:9"}));
  f->SetKeyPreview(true);
  // F2 does not move the focus, so its release, code 113, goes first to the previewing form and
  // then to edCode.
  PerformModalStep(*f, ParseModalStep(u"key F2"));
  EXPECT_EQ(released, (std::vector<std::string>{"edCode:9", "form:113", "edCode:113"}));
}

TEST_F(DriverTest, AStepNamesAControlOfAWindowDockedInTheFormByItsPath) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  auto* child = Create<Form>(f.get());
  child->SetName(u"frmChild");
  auto* edit = Add<Edit>(*child, u"edChild");
  // Docking is a matter of parent: the child form sits inside the panel, and its controls are
  // reached as form name, dot, control name.
  child->SetParent(f->pnlTop);
  child->Show();
  f->Show();
  EXPECT_EQ(PerformModalStep(*f, ParseModalStep(u"type frmChild.edChild=docked")), u"type into frmChild.edChild");
  EXPECT_EQ(edit->Text(), u"docked");
  // Called directly, an unknown control raises ScriptError; sent through the handle, the same
  // mistake comes back as -1.
  EXPECT_THROW(PerformModalStep(*f, ParseModalStep(u"click frmChild.btnNowhere")), ScriptError);
}

// A right click opens the control's pop-up menu, a menu or a bar sub-item;
// without one, or once it is freed, the step is refused.
TEST_F(DriverTest, APopupStepOpensTheControlsPopUpMenu) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  auto* menu = Create<PopupMenu>(f.get());
  auto* radial = Create<BarSubItem>(f.get());
  int menuOpened = 0, radialOpened = 0;
  menu->OnPopup = NotifyEvent::From([&](Component*) { ++menuOpened; });
  radial->OnPopup = NotifyEvent::From([&](Component*) { ++radialOpened; });
  // SetPopupMenu takes either kind of component, and one step opens both through their OnPopup
  // events.
  f->edName->SetPopupMenu(menu);
  f->edCode->SetPopupMenu(radial);
  f->Show();
  EXPECT_EQ(PerformModalStep(*f, ParseModalStep(u"popup edName")), u"popup edName");
  EXPECT_EQ(menu->PopupComponent(), f->edName);
  EXPECT_EQ(PerformModalStep(*f, ParseModalStep(u"popup edCode")), u"popup edCode");
  EXPECT_EQ(menuOpened, 1);
  EXPECT_EQ(radialOpened, 1);
  // A known control without a menu is reported in the returned text and does not throw, unlike an
  // unknown control name.
  EXPECT_EQ(PerformModalStep(*f, ParseModalStep(u"popup btnOK")), u"refused: popup btnOK");
  menu->Free();
  // Freeing the menu clears the control's reference to it, so the next step is refused and does
  // not follow a dead pointer.
  EXPECT_EQ(f->edName->GetPopupMenu(), nullptr);
  EXPECT_EQ(PerformModalStep(*f, ParseModalStep(u"popup edName")), u"refused: popup edName");
}

}  // namespace
}  // namespace uitest
