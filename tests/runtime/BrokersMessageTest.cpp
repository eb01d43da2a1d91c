// Coded messages: the dialog each kind shows, the text as the user sees it,
// the record of error messages and the collecting mode.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Locale.h"
#include "platform/os/Registry.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/runtime/FakeShell.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using namespace plat;
using namespace plat::ui;
using runtimetest::LoginContextBed;

namespace {

// Drives TBrokers::ZqMessage with templates planted in the fake shell under a kind and a number,
// then looks where the outcome lands: the scripted driver's dialogs, the owner form's message
// queue, the error record in FAQList and, in collecting mode, MDFmsgList and the form's message
// window. The template is formatted first, so a mismatch raises before anything is posted, shown
// or recorded. With collecting mode on, lines go to the collection instead of dialogs. kEtx
// separates the four parts of an error record: kind and number, shown text, arguments, template.
constexpr char16_t kEtx = u'\x03';

// Also notes what was queued for the owner form when each dialog opened.
class RecordingDriver : public ScriptedUiDriver {
 public:
  explicit RecordingDriver(Form& form) : form_(form) {}
  // Peeks instead of taking, so the queue is copied but left as it was, and does so before the
  // base class handles the dialog. Whatever the copy holds was therefore posted before the dialog
  // opened.
  ModalResult MessageDialog(const MessageRequest& request) override {
    queuedAtDialog.push_back(plat::winsys::PeekMessages(form_.Handle()));
    return ScriptedUiDriver::MessageDialog(request);
  }
  // One entry for each dialog, in opening order; an empty entry means nothing was waiting.
  std::vector<std::vector<plat::winsys::Message>> queuedAtDialog;

 private:
  // Held by reference, so the form must outlive the driver.
  Form& form_;
};

// Declaration order matters: brokers, shell and driver all reach into bed, so bed is built before
// them, and installDriver follows the driver it installs and is destroyed before it. The form must
// exist as soon as bed is constructed, because driver takes it before SetUp starts the bed.
class BrokersMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.Start();
    bed.form->SetCaption(u"Sales order");
    shell.SetMessage(u"E", u"000038", u"Value %s is wrong");
    shell.SetMessage(u"I", u"000001", u"Saved");
  }
  // Most tests leave the posted messages unread, so the queue is emptied here while bed, and with
  // it the form's handle, still exists.
  void TearDown() override { plat::winsys::TakeMessages(bed.form->Handle()); }

  // Taking empties the queue, so a bare call with the result dropped discards whatever was posted
  // so far.
  std::vector<plat::winsys::Message> Posted() { return plat::winsys::TakeMessages(bed.form->Handle()); }

  plat::ScopedLocale locale{plat::LocaleSettings{}};  // ANSI code page 950
  LoginContextBed bed;
  TBrokers& brokers = *bed.brokers;
  runtimetest::FakeShell& shell = bed.shell;
  RecordingDriver driver{*bed.form};
  ScopedUiDriver installDriver{driver};
};

// The kind picks the dialog type and the buttons, and the pressed button comes back as a number:
// No on a D message gives 7, Yes gives 6. The kind is matched exactly, so "e" and " E" fall to the
// custom dialog with a single OK, just like the unknown "X".
TEST_F(BrokersMessageTest, EachKindShowsItsDialogAndAnswers) {
  struct Case {
    const char16_t* kind;
    ModalResult press;
    MsgDlgType dialog;
    MsgDlgButtons buttons;
    std::uint16_t result;
  } cases[] = {
      {u"C", mrCancel, mtWarning, mbOKCancel, 2}, {u"D", mrNo, mtWarning, mbYesNoCancel, 7},
      {u"D", mrYes, mtWarning, mbYesNoCancel, 6}, {u"E", mrOk, mtError, {mbOK}, 1},
      {u"I", mrOk, mtInformation, {mbOK}, 1},     {u"Q", mrCancel, mtConfirmation, mbOKCancel, 2},
      {u"W", mrOk, mtWarning, mbOKCancel, 1},     {u"e", mrOk, mtCustom, {mbOK}, 1},
      {u" E", mrOk, mtCustom, {mbOK}, 1},         {u"X", mrOk, mtCustom, {mbOK}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.kind));
    shell.SetMessage(c.kind, u"000100", u"Text");
    // The answer must be queued before the call, since the dialog is answered inside ZqMessage.
    driver.QueueAnswer(c.press);
    EXPECT_EQ(brokers.ZqMessage(c.kind, u"000100"), c.result);
    ASSERT_FALSE(driver.Dialogs().empty());
    const MessageRequest& shown = driver.Dialogs().back().request;
    EXPECT_EQ(shown.kind, c.dialog);
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.caption, u"Sales order");
    // The shown text ends in one blank that the template does not have.
    EXPECT_EQ(shown.text, u"Text ");
    EXPECT_EQ(brokers.MsgchtGroup(), WideString(c.kind) + u" - 000100");
  }
  EXPECT_TRUE(driver.Errors().empty());
}

// A warning returns only for OK. Cancel is turned into AbortError, so code after the call does not
// run and callers need not test the result.
TEST_F(BrokersMessageTest, WarningOtherThanOkAbortsTheOperation) {
  shell.SetMessage(u"W", u"000200", u"Go on?");
  driver.QueueAnswer(mrCancel);
  EXPECT_THROW(brokers.ZqMessage(u"W", u"000200"), plat::AbortError);
  driver.QueueAnswer(mrOk);
  EXPECT_EQ(brokers.ZqMessage(u"W", u"000200"), 1);
}

TEST_F(BrokersMessageTest, MessagePostedToTheOwnerBeforeTheDialogOpens) {
  // Clears what set-up may have posted, so that the comparison below can demand exactly one
  // message.
  Posted();
  brokers.ZqMessage(u"I", u"000001");
  ASSERT_EQ(driver.queuedAtDialog.size(), 1u);
  const plat::winsys::Message expected{bed.form->Handle(), 1912, 0, 0};
  EXPECT_EQ(driver.queuedAtDialog[0], std::vector<plat::winsys::Message>{expected});
}

// Blanks are appended in groups after the one that is there in each case: six for a nonzero change
// type or an ANSI code page other than 950, four for a user interface or system code page of 936.
// Each group counts once however many of its conditions hold, so the last case ends in 1 + 6 + 4 =
// 11 blanks.
TEST_F(BrokersMessageTest, TextAsShownFollowsLanguageAndCodePages) {
  struct Case {
    const char* name;
    const char16_t* language;
    int uiChangeType;
    const char16_t* uiCodePage;
    const char16_t* osCodePage;
    int ansiCodePage;
    const char16_t* shown;
  } cases[] = {
      {"plain", u"CHT", 0, u"950", u"950", 950, u"Value Tom is wrong "},
      {"code prefix outside CHT", u"ENG", 0, u"950", u"950", 950, u"E-000038:\n\rValue Tom is wrong "},
      {"change type adds six blanks", u"CHT", 2, u"950", u"950", 950, u"Value Tom is wrong       "},
      {"other ANSI code page adds six blanks", u"CHT", 0, u"950", u"950", 936, u"Value Tom is wrong       "},
      {"GB user interface adds four blanks", u"CHT", 0, u"936", u"950", 950, u"Value Tom is wrong     "},
      {"GB system adds four blanks", u"CHT", 0, u"950", u"936", 950, u"Value Tom is wrong     "},
      {"converted to GB", u"CHT", 1, u"950", u"950", 950, u"Value Tom is wrong(gb)       "},
      {"all together", u"VIET", 1, u"936", u"936", 936, u"E-000038:\n\rValue Tom is wrong(gb)           "},
  };
  // Marks its argument, so the expected text shows both that the conversion ran and where: "(gb)"
  // stands before the blanks, which means they are added to the converted text. Change type 2
  // leaves no mark, so it does not convert.
  shell.task->On(u"Big5ToGB", [](std::vector<Variant>& args) -> Variant { return args[0].ToString() + u"(gb)"; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brokers.SetLanguage(c.language);
    bed.form->uiChangeType = c.uiChangeType;
    bed.form->uiCodePage = c.uiCodePage;
    bed.form->osCodePage = c.osCodePage;
    plat::LocaleSettings settings;
    settings.ansiCodePage = c.ansiCodePage;
    // Overrides the fixture's locale for this round only; the destructor puts the earlier one back
    // before the next case.
    plat::ScopedLocale ansi(settings);
    brokers.ZqMessage(u"E", u"000038", {u"Tom"});
    EXPECT_EQ(driver.Dialogs().back().request.text, c.shown);
    // The request's code has no hyphen, unlike the prefix in the text and the first part of the
    // error record.
    EXPECT_EQ(driver.Dialogs().back().request.code, u"E000038");
  }
}

// With CHT the dialog keeps its font even when a change type is set. Otherwise the change type
// chooses the character set, and together with the ANSI code page the font name. A pair without a
// font of its own still sets the character set: type 1 under 1252 leaves the name empty but asks
// for 134.
TEST_F(BrokersMessageTest, DialogFontOutsideTraditionalChinese) {
  struct Case {
    const char16_t* language;
    int uiChangeType;
    int ansiCodePage;
    const char16_t* font;  // "" keeps the dialog's font
    int charset;           // -1 keeps the dialog's character set
  } cases[] = {
      {u"CHT", 1, 950, u"", -1},         {u"ENG", 0, 950, u"Tahoma", 1}, {u"ENG", 0, 936, u"Tahoma", 1},
      {u"ENG", 1, 950, u"SimSun", 134},  {u"ENG", 1, 936, u"冼极", 134}, {u"ENG", 2, 950, u"Noto Sans Mono", 136},
      {u"ENG", 2, 936, u"MingLiU", 136}, {u"ENG", 3, 950, u"", 136},     {u"ENG", 3, 936, u"MingLiU", 136},
      {u"ENG", 1, 1252, u"", 134},
  };
  // Change type 1 sends the text through this conversion; it is passed back unchanged because only
  // the font matters here.
  shell.task->On(u"Big5ToGB", [](std::vector<Variant>& args) -> Variant { return args[0]; });
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.language) + " " + std::to_string(c.uiChangeType) + " " + std::to_string(c.ansiCodePage));
    brokers.SetLanguage(c.language);
    bed.form->uiChangeType = c.uiChangeType;
    plat::LocaleSettings settings;
    settings.ansiCodePage = c.ansiCodePage;
    plat::ScopedLocale ansi(settings);
    brokers.ZqMessage(u"I", u"000001");
    EXPECT_EQ(driver.Dialogs().back().request.fontName, c.font);
    EXPECT_EQ(driver.Dialogs().back().request.fontCharset, c.charset);
  }
}

// Covers both ways a template can fail: a text given for %d, and no argument at all. The empty
// queue at the end shows that formatting comes before the post to the owner form.
TEST_F(BrokersMessageTest, FormatMismatchRaisesWithNothingShownOrRecorded) {
  shell.SetMessage(u"E", u"000039", u"Count %d");
  Posted();
  EXPECT_THROW(brokers.ZqMessage(u"E", u"000039", {u"many"}), plat::FormatError);
  EXPECT_THROW(brokers.ZqMessage(u"E", u"000039"), plat::FormatError);
  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_EQ(brokers.FAQList().Count(), 0u);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(BrokersMessageTest, ErrorRecordHoldsFourParts) {
  shell.SetMessage(u"E", u"000040", u"Item %d locked");
  // The template uses only the first argument, yet the surplus one is recorded too, which gives
  // "5||True".
  brokers.ZqMessage(u"E", u"000040", {5, true});
  shell.SetMessage(u"E", u"000043", u"Plain error");
  brokers.ZqMessage(u"E", u"000043", {});
  ASSERT_EQ(brokers.FAQList().Count(), 2u);
  EXPECT_EQ(brokers.FAQList()[0],
            WideString(u"E-000040") + kEtx + u"Item 5 locked " + kEtx + u"5||True" + kEtx + u"Item %d locked");
  // Without arguments the argument part is empty.
  EXPECT_EQ(brokers.FAQList()[1], WideString(u"E-000043") + kEtx + u"Plain error " + kEtx + kEtx + u"Plain error");
}

// The empty template leaves the shown text as its single blank and the last part empty, so only
// the argument part varies. Types without a text form in the record, here the 64-bit integer and
// Null, leave an empty entry instead of raising.
TEST_F(BrokersMessageTest, ErrorRecordArgumentTexts) {
  shell.SetMessage(u"E", u"000041", u"");
  struct Case {
    const char* name;
    Variant arg;
    const char16_t* text;
  } cases[] = {
      {"integer", Variant(-12), u"-12"},
      {"small integer", Variant(short{3}), u"3"},
      {"Boolean", Variant(false), u"False"},
      {"float", Variant(2.5), u"2.5"},
      {"currency", Variant(plat::Currency::FromDouble(1.25)), u"1.25"},
      {"text", Variant(u"abc"), u"abc"},
      {"64-bit integer", Variant(7LL), u""},
      {"Null", Variant::Null(), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WideString before = WideString(u"E-000041") + kEtx;
    // Needed in each round: the record keeps a shown text once, and here that text is the same
    // blank every time, so without a reset the later cases would not be recorded.
    brokers.SetFAQList(plat::StringList{});
    brokers.ZqMessage(u"E", u"000041", {c.arg});
    ASSERT_EQ(brokers.FAQList().Count(), 1u);
    EXPECT_EQ(brokers.FAQList()[0], before + u" " + kEtx + c.text + kEtx);
  }
  brokers.SetFAQList(plat::StringList{});
  brokers.ZqMessage(u"E", u"000041", {1, u"two", 3.5});
  EXPECT_EQ(brokers.FAQList()[0], WideString(u"E-000041") + kEtx + u" " + kEtx + u"1||two||3.5" + kEtx);
}

// A caller that holds a longer array names the last argument that counts;
// the rest is neither filled in nor recorded.
TEST_F(BrokersMessageTest, LastArgumentIndexLimitsTheArgumentsUsed) {
  shell.SetMessage(u"E", u"000044", u"From %s to %s");
  shell.SetMessage(u"E", u"000043", u"Plain error");
  const std::vector<Variant> args{u"A", u"B", u"not used"};
  // The index is zero-based and inclusive: 1 uses "A" and "B" and drops the third element.
  brokers.ZqMessage(u"E", u"000044", 950, 1, args);
  // An index of -1 means no arguments at all, although the array holds three.
  brokers.ZqMessage(u"E", u"000043", 950, -1, args);
  ASSERT_EQ(brokers.FAQList().Count(), 2u);
  EXPECT_EQ(brokers.FAQList()[0],
            WideString(u"E-000044") + kEtx + u"From A to B " + kEtx + u"A||B" + kEtx + u"From %s to %s");
  EXPECT_EQ(brokers.FAQList()[1], WideString(u"E-000043") + kEtx + u"Plain error " + kEtx + kEtx + u"Plain error");
  // An index past the end uses what there is; too few arguments for the text still raise.
  EXPECT_THROW(brokers.ZqMessage(u"E", u"000044", 950, 7, {u"only"}), plat::FormatError);
}

// The template comes back raw, with its %s unfilled and no blank added.
TEST_F(BrokersMessageTest, MessageTextIsReadWithoutShowingIt) {
  EXPECT_EQ(brokers.GetMessage(u"E", u"000038"), u"Value %s is wrong");
  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_EQ(brokers.FAQList().Count(), 0u);
}

TEST_F(BrokersMessageTest, ErrorRecordKeepsEachTextOnce) {
  shell.SetMessage(u"E", u"000042", u"Value %s is wrong");  // the same text under another code
  shell.SetMessage(u"e", u"000038", u"Value %s is wrong");
  shell.SetMessage(u" E", u"000038", u"Lead %s");
  brokers.ZqMessage(u"E", u"000038", {u"A"});
  brokers.ZqMessage(u"E", u"000038", {u"A"});
  brokers.ZqMessage(u"E", u"000042", {u"A"});
  brokers.ZqMessage(u"E", u"000038", {u"B"});
  brokers.ZqMessage(u"I", u"000001");
  brokers.ZqMessage(u"e", u"000038", {u"C"});
  brokers.ZqMessage(u" E", u"000038", {u"D"});
  const auto& faq = brokers.FAQList();
  ASSERT_EQ(faq.Count(), 3u);
  // Copy counts from 1, so nine characters cover the eight of "E-000038" and the separator.
  EXPECT_EQ(plat::Copy(faq[0], 1, 9), WideString(u"E-000038") + kEtx);
  EXPECT_NE(faq[0].find(u"Value A is wrong"), WideString::npos);
  EXPECT_NE(faq[1].find(u"Value B is wrong"), WideString::npos);
  // The kind is compared trimmed for the record, exactly for the dialog.
  EXPECT_EQ(faq[2], WideString(u" E-000038") + kEtx + u"Lead D " + kEtx + u"D" + kEtx + u"Lead %s");
  EXPECT_EQ(driver.Dialogs().back().request.kind, mtCustom);
}

TEST_F(BrokersMessageTest, WithoutTaskObjectTheTextIsEmptyButPrefixAndBlanksRemain) {
  // This bed is never started, so its brokers have no task object to fetch a template from. The
  // argument is then ignored instead of raising a format error, and the text is the prefix plus 1
  // + 6 blanks.
  LoginContextBed noTask;
  noTask.brokers->SetLanguage(u"ENG");
  noTask.form->uiChangeType = 2;
  RecordingDriver d(*noTask.form);
  // Takes the place of the fixture's driver until the test ends, so the dialog lands in d.
  ScopedUiDriver install(d);
  EXPECT_EQ(noTask.brokers->ZqMessage(u"E", u"000038", {u"ignored"}), 1);
  ASSERT_EQ(d.Dialogs().size(), 1u);
  EXPECT_EQ(d.Dialogs()[0].request.text, u"E-000038:\n\r       ");
  EXPECT_EQ(noTask.brokers->FAQList().Count(), 1u);
  // TearDown empties only the fixture form's queue, so this second form's is emptied here.
  plat::winsys::TakeMessages(noTask.form->Handle());
}

// ---- collecting mode -------------------------------------------------------------

TEST_F(BrokersMessageTest, CollectingModeGathersMessagesWithoutDialogs) {
  brokers.SetLanguage(u"ENG");  // the collected text has no code prefix
  brokers.SetMDFMode(true);
  shell.SetMessage(u"C", u"000300", u"Check %s");
  EXPECT_EQ(brokers.ZqMessage(u"I", u"000001"), 0);
  EXPECT_EQ(brokers.ZqMessage(u"C", u"000300", {u"one"}), 0);
  EXPECT_EQ(brokers.ZqMessage(u"C", u"000300", {u"two"}), 0);  // replaces the earlier line
  EXPECT_TRUE(driver.Dialogs().empty());
  const std::vector<WideString> collected{u"I-000001=Saved ", u"C-000300=Check two "};
  EXPECT_EQ(brokers.MDFmsgList().Lines(), collected);
  EXPECT_TRUE(bed.form->messageWindow->shown.empty());
  EXPECT_FALSE(brokers.MDFShowMsg());
}

TEST_F(BrokersMessageTest, CollectedErrorShowsTheCollection) {
  brokers.SetMDFMode(true);
  brokers.ZqMessage(u"I", u"000001");
  // An error opens the window at once with everything collected so far, its own line included.
  EXPECT_EQ(brokers.ZqMessage(u"E", u"000038", {u"X"}), 0);
  EXPECT_TRUE(brokers.MDFShowMsg());
  ASSERT_EQ(bed.form->messageWindow->shown.size(), 1u);
  const std::vector<WideString> lines{u"I-000001=Saved ", u"E-000038=Value X is wrong "};
  EXPECT_EQ(bed.form->messageWindow->shown[0], lines);
  EXPECT_EQ(brokers.MDFmsgList().Count(), 0u);  // the window showed them
  EXPECT_EQ(brokers.FAQList().Count(), 1u);     // errors are recorded in this mode too
  EXPECT_TRUE(driver.Dialogs().empty());
}

// The window is asked to show the lines but reports that it did not, so they are kept rather than
// lost.
TEST_F(BrokersMessageTest, CollectionStaysWhenTheWindowDidNotShowIt) {
  bed.form->messageWindow->answer = false;
  brokers.SetMDFMode(true);
  brokers.ZqMessage(u"E", u"000038", {u"X"});
  EXPECT_EQ(bed.form->messageWindow->shown.size(), 1u);
  EXPECT_EQ(brokers.MDFmsgList().Count(), 1u);
}

// The window opens only when the switch is set to true while collecting mode is on and at least
// one line is collected; each earlier step lacks one of these. The line collected midway survives
// turning the mode off and on, which is why the last step can show it.
TEST_F(BrokersMessageTest, ShowSwitchNeedsCollectingModeAndMessages) {
  brokers.SetMDFShowMsg(true);  // nothing collected
  brokers.SetMDFMode(true);
  brokers.SetMDFShowMsg(true);  // still nothing
  EXPECT_TRUE(bed.form->messageWindow->shown.empty());
  brokers.ZqMessage(u"I", u"000001");
  brokers.SetMDFShowMsg(false);
  EXPECT_TRUE(bed.form->messageWindow->shown.empty());
  brokers.SetMDFMode(false);
  brokers.SetMDFShowMsg(true);  // collecting mode is off
  EXPECT_TRUE(bed.form->messageWindow->shown.empty());
  brokers.SetMDFMode(true);
  // Setting the switch by its property name has the same effect as calling the setter.
  brokers.SetPropertyByName(u"MDFShowMsg", true);
  EXPECT_EQ(bed.form->messageWindow->shown.size(), 1u);
}

TEST_F(BrokersMessageTest, CollectedWarningStillAborts) {
  brokers.SetMDFMode(true);
  shell.SetMessage(u"W", u"000200", u"Go on?");
  // The line is collected before the abort is raised, so it is still there for the check below.
  EXPECT_THROW(brokers.ZqMessage(u"W", u"000200"), plat::AbortError);
  const std::vector<WideString> collected{u"W-000200=Go on? "};
  EXPECT_EQ(brokers.MDFmsgList().Lines(), collected);
  EXPECT_TRUE(driver.Dialogs().empty());
}

// Works without the fixture because the form must refuse a message window before the brokers are
// created. The show flag still turns true although nothing could be shown, and the error's line
// stays in the collection.
TEST(BrokersMessageWindow, NoMessageWindowLeavesTheCollection) {
  coretest::TempDir tmp;
  // Points the registry at a file in the temporary folder before the form and brokers exist; it is
  // reset at the end, while that folder is still there.
  plat::os::SetRegistryFile(tmp.Native("registry.json"));
  auto* form = plat::Create<runtimetest::FakeMainForm>();
  form->provideMessageWindow = false;
  auto* brokers = plat::Create<TBrokers>(form->Contract());
  brokers->SetMDFMode(true);
  EXPECT_EQ(brokers->ZqMessage(u"E", u"000038"), 0);
  EXPECT_TRUE(brokers->MDFShowMsg());
  EXPECT_EQ(brokers->MDFmsgList().Count(), 1u);
  form->Free();
  plat::os::SetRegistryFile("");
}

}  // namespace
