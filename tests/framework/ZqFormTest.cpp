// The root form: start-up from the configuration, registration with the
// language dictionary, class messages, message dialogs, the ribbon under a
// remote session, and the message window.
#include <gtest/gtest.h>

#include <algorithm>

#include "FormsTestSupport.h"
#include "framework/root/MsgCF.h"
#include "platform/core/Format.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/HintStyle.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/LogWriter.h"

namespace formstest {
namespace {

using plat::Component;
using plat::Create;
using plat::Owned;

// The kind the next test window registers with.
TZqClass& NextKind() {
  // The value outlives a single test, so a test that changes it sets it back to zqNone. It has to
  // be set before the window is made, because BeforeSetupWindow reads it during creation.
  static TZqClass kind = zqNone;
  return kind;
}

class TfrmLevel1 : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmLevel1)
  explicit TfrmLevel1(Component* owner) : TZqForm(owner) {}
  // The override only counts, which lets a test see that Show reached the hook exactly once.
  void DoFormShow() override { ++shows; }
  int shows = 0;

 protected:
  // The kind chosen before the root's set-up registers the class list.
  void BeforeSetupWindow() override { FZqClass = NextKind(); }
};

const plat::ClassInfo& TfrmLevel1::StaticClass() {
  // The static reference makes registration happen once, on the first call. Asking for the
  // parent's StaticClass as an argument brings the parent's class information into being first.
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmLevel1>(u"TfrmLevel1", TZqForm::StaticClass()).Register();
  return info;
}

// This class adds nothing but a second level of inheritance, which gives the class list a second
// name. The choice of kind is inherited from TfrmLevel1.
class TfrmLevel2 : public TfrmLevel1 {
 public:
  PLAT_DECLARE_CLASS()
  explicit TfrmLevel2(Component* owner) : TfrmLevel1(owner) {}
};

const plat::ClassInfo& TfrmLevel2::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmLevel2>(u"TfrmLevel2", TfrmLevel1::StaticClass()).Register();
  return info;
}

// A window whose converter names the server configuration.
class TfrmServerSide : public TZqForm {
 public:
  PLAT_DECLARE_CLASS()
  explicit TfrmServerSide(Component* owner) : TZqForm(owner) {}

 protected:
  void InitComponents() override {
    // The base call comes first because it creates ZqConverter, which the resource text then
    // addresses as an inherited component.
    TZqForm::InitComponents();
    plat::LoadResourceText(*this,
                           uR"(<Form class="TfrmServerSide">
  <Inherited name="ZqConverter"><Property name="DesignType">dtServer</Property></Inherited>
</Form>)",
                           u"TfrmServerSide");
  }
};

const plat::ClassInfo& TfrmServerSide::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmServerSide>(u"TfrmServerSide", TZqForm::StaticClass()).Register();
  return info;
}

// The class is registered before Create is asked for an instance. Without an owner argument the
// returned Owned is the only holder of the window.
template <class T>
Owned<T> Make(Component* owner = nullptr) {
  T::StaticClass();
  return Owned<T>(Create<T>(owner));
}

class ZqFormTest : public FormsTest {};

// ---- Start-up -------------------------------------------------------------------------

TEST_F(ZqFormTest, StartUpTakesInstallFolderLanguagesAndSecondCodePageFromTheClientConfiguration) {
  // The arguments are language, second language, interface code page, database code page and
  // second interface code page. Only the last is "936", so UICodePage2 cannot pass by reading one
  // of the others. The call must come before Make, since the form reads the configuration while it
  // is built.
  UseLanguage("ENG", "CHS", "950", "950", "936");
  auto form = Make<TZqForm>();
  EXPECT_EQ(form->InstallPath(), ClientFolder());
  EXPECT_EQ(form->Language(), u"ENG");
  EXPECT_EQ(form->Language2(), u"CHS");
  EXPECT_EQ(form->UICodePage2(), u"936");
  EXPECT_TRUE(form->DrawCaption());
  EXPECT_FALSE(form->HaveChanged());
  EXPECT_FALSE(form->IsCusDesignForm());
  EXPECT_FALSE(form->IsStartCUSPhrase());
  EXPECT_FALSE(form->IsMainForm());
  EXPECT_EQ(form->ExportPath(), GetWorkFolder());
}

TEST_F(ZqFormTest, LanguageLibraryIsRecordedAndNeverLoaded) {
  UseLanguage("CHT");
  auto form = Make<TZqForm>();
  EXPECT_EQ(form->LibHandle(), 0u);
  // The handle alone would also be 0 after a failed load. Finding the name in the skipped list
  // shows that the library was asked for and deliberately not loaded.
  const auto skipped = SkippedLibraries();
  EXPECT_NE(std::find(skipped.begin(), skipped.end(), WideString(u"Tesmar.dll")), skipped.end());
}

TEST_F(ZqFormTest, ServerDesignTypeReadsTheServerConfiguration) {
  UseLanguage("ENG");
  // The client configuration says ENG and the server one CHS, so the language tells which of the
  // two was read.
  WriteServerIni("[Client Components]\nLangType=CHS\nLangType2=\n");
  auto form = Make<TfrmServerSide>();
  EXPECT_EQ(form->ZqConverter->DesignType(), dtServer);
  EXPECT_EQ(form->Language(), u"CHS");
  EXPECT_EQ(form->InstallPath(), tmp_.Wide("Srv") + u"\\");
}

TEST_F(ZqFormTest, CodePagesAndChangeKindsComeFromTheConfiguration) {
  struct Case {
    const char* lang;
    const char* ui;
    const char* db;
    int systemCodePage;
    TCodePageChangeType uiKind;
    TCodePageChangeType dataKind;
  };
  // With CHT, interface 936 on database 950 converts both interface and data from Big5 to GB, and
  // the reverse pair converts only the data to Big5. Interface 950 on a 936 system gives
  // cctBig5OnGBSystem. ENG converts nothing, and neither does lower-case "cht", so the language
  // code is compared case-sensitively.
  const std::vector<Case> cases = {
      {"CHT", "950", "950", 950, cctNone, cctNone},     {"CHT", "936", "950", 950, cctBig5ToGB, cctBig5ToGB},
      {"CHT", "950", "936", 950, cctNone, cctGBToBig5}, {"CHT", "950", "950", 936, cctBig5OnGBSystem, cctNone},
      {"ENG", "936", "950", 936, cctNone, cctNone},     {"cht", "936", "950", 950, cctNone, cctNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " ui " + c.ui + " db " + c.db + " system " + std::to_string(c.systemCodePage));
    // The locale must be in place before the form is made, because the form takes the system code
    // page from it at start-up.
    plat::ScopedLocale locale(LocaleWith(c.systemCodePage));
    UseLanguage(c.lang, "", c.ui, c.db);
    auto form = Make<TZqForm>();
    EXPECT_EQ(form->UICodePage(), plat::W(c.ui));
    EXPECT_EQ(form->DBCodePage(), plat::W(c.db));
    EXPECT_EQ(form->OSCodePage(), plat::IntToStr(c.systemCodePage));
    EXPECT_EQ(form->UIChangeType(), c.uiKind);
    EXPECT_EQ(form->DataChangeType(), c.dataKind);
  }
}

// ---- Dictionary registration ------------------------------------------------------------

struct Registration {
  // The texts are kept as narrow strings so that a failed comparison prints them readably through
  // PrintTo.
  std::string language, kind, classList;
  friend bool operator==(const Registration&, const Registration&) = default;
};

void PrintTo(const Registration& r, std::ostream* os) {
  *os << "{" << r.language << ", " << r.kind << ", \"" << r.classList << "\"}";
}

std::vector<Registration> Registrations(const TZqForm& form) {
  std::vector<Registration> out;
  for (const TDDRegistration& r : form.DDCenter->Registrations()) {
    // These three values are the same for every registration, so they are checked here and left
    // out of the result. EXPECT is needed because the ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_EQ(r.Form, &form);
    EXPECT_EQ(r.DataModule, nullptr);
    EXPECT_EQ(r.Mode, 0);
    out.push_back({U8(r.Language), U8(r.Kind), U8(r.ClassList)});
  }
  return out;
}

TEST_F(ZqFormTest, RegistersItsClassListByLanguageCodePageAndKind) {
  struct Case {
    const char* name;
    const char* lang;
    const char* lang2;
    int systemCodePage;
    TZqClass kind;
    bool twoLevels;
    std::vector<Registration> expected;
    // This is what AllClassName answers, which can differ from the list that was registered. A
    // CLASS entry made at creation carries an empty list while AllClassName still names both
    // levels.
    const char* classList;
  };
  // A second language replaces the first, so CHT with ENG registers as ENG. Traditional Chinese on
  // system code page 950 registers nothing, but on 936 it registers as CHT. A direct child of
  // TZqForm gets no CLASS entry, only the VCL or LIB entry of its kind. Only the LIB entries carry
  // the list, which runs from the most derived class upwards in capitals.
  const std::vector<Case> cases = {
      {"Traditional on 950 needs nothing", "CHT", "", 950, zqNone, true, {}, ""},
      {"another language", "ENG", "", 950, zqNone, true, {{"ENG", "CLASS", ""}}, ";TFRMLEVEL2;TFRMLEVEL1"},
      {"second language looked up", "CHT", "ENG", 950, zqNone, true, {{"ENG", "CLASS", ""}}, ";TFRMLEVEL2;TFRMLEVEL1"},
      {"Traditional on a 936 system", "CHT", "", 936, zqNone, true, {{"CHT", "CLASS", ""}}, ";TFRMLEVEL2;TFRMLEVEL1"},
      {"services register nothing", "ENG", "", 950, zqServices, true, {}, ";TFRMLEVEL2;TFRMLEVEL1"},
      {"direct child: no class, but VCL", "ENG", "", 950, zqVCLs, false, {{"ENG", "VCL", ""}}, ";TFRMLEVEL1"},
      {"direct child: no class, but LIB",
       "ENG",
       "",
       950,
       zqLIBs,
       false,
       {{"ENG", "LIB", ";TFRMLEVEL1"}},
       ";TFRMLEVEL1"},
      {"class then LIB",
       "ENG",
       "",
       950,
       zqLIBs,
       true,
       {{"ENG", "CLASS", ""}, {"ENG", "LIB", ";TFRMLEVEL2;TFRMLEVEL1"}},
       ";TFRMLEVEL2;TFRMLEVEL1"},
      {"UcClasses wait for the window", "ENG", "", 950, zqUcClasses, true, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedLocale locale(LocaleWith(c.systemCodePage));
    UseLanguage(c.lang, c.lang2);
    NextKind() = c.kind;
    // The two-level window is released and wrapped again as its base type, so that both branches
    // of the conditional yield the same Owned type.
    Owned<TfrmLevel1> form = c.twoLevels ? Owned<TfrmLevel1>(Make<TfrmLevel2>().release()) : Make<TfrmLevel1>();
    EXPECT_EQ(Registrations(*form), c.expected);
    EXPECT_EQ(U8(form->AllClassName()), c.classList);
  }
  // The kind is reset because the static would otherwise leak into later tests.
  NextKind() = zqNone;
}

TEST_F(ZqFormTest, UcClassesWindowRegistersItsWholeClassListWhenItAsks) {
  UseLanguage("ENG", "");
  NextKind() = zqUcClasses;
  auto form = Make<TfrmLevel2>();
  // Creation has already read the kind, so it can be reset at once. Doing it before the ASSERT
  // keeps a failure from leaving the kind set for later tests.
  NextKind() = zqNone;
  ASSERT_TRUE(form->DDCenter->Registrations().empty());
  // The window registers only on this call, and its CLASS entry then carries the full list instead
  // of the empty one a normal window registers at creation.
  form->TransInheritedClass();
  EXPECT_EQ(Registrations(*form), (std::vector<Registration>{{"ENG", "CLASS", ";TFRMLEVEL2;TFRMLEVEL1"}}));
}

TEST_F(ZqFormTest, DictionaryFontBecomesBothHintFontsWithClearType) {
  UseLanguage("CHT", "");
  auto form = Make<TZqForm>();
  EXPECT_EQ(form->ZqHintStyleController->HintFont().name, plat::ui::Font().name);
  // The font is set after creation, so only the TransInheritedClass call that follows can carry it
  // into the hint fonts.
  form->DDCenter->SetFont(u"Microsoft JhengHei", 10);
  form->TransInheritedClass();
  const plat::ui::HintStyleController& hints = *form->ZqHintStyleController;
  EXPECT_EQ(hints.HintFont().name, u"Microsoft JhengHei");
  EXPECT_EQ(hints.HintFont().size, 10);
  EXPECT_EQ(hints.HintCaptionFont().name, u"Microsoft JhengHei");
  EXPECT_EQ(hints.HintCaptionFont().size, 10);
  EXPECT_EQ(hints.HintFontQuality(), plat::ui::fqClearType);
}

// ---- Class messages ----------------------------------------------------------------------

class ClassMessageTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    UseLanguage("CHT", "");
    form = Make<TZqForm>();
    // This row has the same code as the first message but belongs to "MENU". It stands first, so a
    // lookup that ignored LD002 would answer "menu text".
    rows.AddRow({{u"LD002", u"MENU"}, {u"LD003", u"I00033"}, {u"LANG", u"menu text"}});
    rows.AddMessage(u"I00033", u"Batch progress");
    // The duplicate code checks that the earlier of two matching rows is used.
    rows.AddMessage(u"I00033", u"second row");
    rows.AddMessage(u"I00034", u"");
  }
  void TearDown() override {
    // The form is released before the base fixture is torn down, as it still depends on what that
    // set up.
    form.reset();
    FormsTest::TearDown();
  }
  FakeServices rows;
  Owned<TZqForm> form;
};

TEST_F(ClassMessageTest, WithoutServicesRowsTheGivenTextStays) {
  EXPECT_EQ(form->ClassMessage(u"I00033", u"批次作業進度顯示"), u"批次作業進度顯示");
}

TEST_F(ClassMessageTest, FirstClassMessageRowOfTheCodeWins) {
  form->DDCenter->SetServicesData(&rows);
  EXPECT_EQ(form->ClassMessage(u"I00033", u"批次作業進度顯示"), u"Batch progress");
  // The filter remains on the rows after the call. The disable depth is back at 0 after a single
  // disable, so disabling and enabling are balanced.
  EXPECT_TRUE(rows.Filtered());
  EXPECT_EQ(rows.Filter(), u"LD002='CLSMSG' ");
  EXPECT_EQ(rows.disableDepth, 0);
  EXPECT_EQ(rows.disableCalls, 1);
}

TEST_F(ClassMessageTest, EmptyTextOrUnknownCodeKeepsTheGivenText) {
  form->DDCenter->SetServicesData(&rows);
  // This code has a row, but its text is empty, and an empty text must not replace the caller's.
  // The next code has no row at all.
  EXPECT_EQ(form->ClassMessage(u"I00034", u"批次作業處理進度"), u"批次作業處理進度");
  EXPECT_EQ(form->ClassMessage(u"I00099", u"預設"), u"預設");
}

TEST_F(ClassMessageTest, RowsAreFetchedOnceInTheLookupLanguage) {
  // The second language is set before the first message is looked up, since the rows are requested
  // only then. Two lookups must produce a single request, in ENG and not in the form's first
  // language CHT.
  form->SetLanguage2(u"ENG");
  form->DDCenter->SetServicesData(&rows);
  form->ClassMessage(u"I00033", u"x");
  form->ClassMessage(u"I00034", u"y");
  const auto& requests = form->DDCenter->ServicesRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].Identical(plat::VarArrayOf({WideString(u"ENG"), WideString(u"SERVICES")})));
}

TEST_F(ClassMessageTest, RowsWithoutTheTextFieldOrClosedRowsKeepTheGivenText) {
  FakeServices broken;
  // The row matches by LD002 and LD003 but lacks the LANG field the text is read from.
  broken.AddRow({{u"LD002", u"CLSMSG"}, {u"LD003", u"I00033"}});
  form->DDCenter->SetServicesData(&broken);
  EXPECT_EQ(form->ClassMessage(u"I00033", u"預設"), u"預設");
  // The rows must be enabled again even when the lookup fails.
  EXPECT_EQ(broken.disableDepth, 0);

  // A second form is needed because the rows are fetched once per form and the first has already
  // fetched its own. The closed rows do contain I00033, so only their inactive state can explain
  // the kept text.
  auto other = Make<TZqForm>();
  rows.active = false;
  other->DDCenter->SetServicesData(&rows);
  EXPECT_EQ(other->ClassMessage(u"I00033", u"預設"), u"預設");
}

// ---- Dialogs and formatting ----------------------------------------------------------------

TEST_F(ZqFormTest, CodeMessageDialogConvertsTheTextAndUsesTheInterfaceFont) {
  // CHT with interface 936 and database 950 selects the conversion from Big5 to GB, so the
  // Traditional text passed in below must reach the dialog in Simplified characters.
  UseLanguage("CHT", "", "936", "950");
  auto form = Make<TZqForm>();
  // The answer is queued first because the message dialog is modal and takes it during the call.
  driver.QueueAnswer(plat::ui::mrCancel);
  const int answer = form->ZqCodeMessageDlg(u"資料錯誤", plat::ui::mtWarning, plat::ui::mbOKCancel);
  EXPECT_EQ(answer, plat::ui::mrCancel);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  const plat::ui::MessageRequest& r = driver.Dialogs()[0].request;
  EXPECT_EQ(r.text, u"资料错误");
  EXPECT_EQ(r.kind, plat::ui::mtWarning);
  EXPECT_EQ(r.fontName, u"SimSun");
  EXPECT_EQ(r.fontCharset, 134);
}

TEST_F(ZqFormTest, WideFormatGivesAnEmptyTextOnAnyFormatError) {
  UseLanguage("CHT");
  auto form = Make<TZqForm>();
  // The precision .3 pads 5 to "005". The two calls after it fail through a text given for %d and
  // through a missing second argument, and both answer an empty text instead of throwing or
  // returning a partial one.
  EXPECT_EQ(form->QXR_WideFormat(u"%s-%.3d", {WideString(u"A"), 5}), u"A-005");
  EXPECT_EQ(form->QXR_WideFormat(u"%d", {WideString(u"A")}), u"");
  EXPECT_EQ(form->QXR_WideFormat(u"%s %s", {WideString(u"A")}), u"");
}

TEST_F(ZqFormTest, BorderIconsLeaveOutTheMemberOfBitValue10) {
  UseLanguage("CHT");
  auto form = Make<TZqForm>();
  // 0x1F sets the five lowest bits. Leaving out 0x10 gives 0x0F, so the other four must survive.
  form->SetBorderIcons(plat::ui::BorderIcons::FromBits(0x1F));
  EXPECT_EQ(form->GetFormBorderIcons().Bits(), 0x0Fu);
}

TEST_F(ZqFormTest, ShowRunsTheShowHook) {
  UseLanguage("CHT");
  auto form = Make<TfrmLevel1>();
  form->Show();
  EXPECT_EQ(form->shows, 1);
  form->Hide();
}

// ---- Remote sessions ------------------------------------------------------------------------

class RemoteSession {
 public:
  // The constructor sets the remote-session metric and the destructor puts it back to 0, not to
  // its former value. Nested objects would therefore end the outer session early.
  explicit RemoteSession(int v) { plat::winsys::SetSystemMetric(plat::winsys::SM_REMOTESESSION, v); }
  ~RemoteSession() { plat::winsys::SetSystemMetric(plat::winsys::SM_REMOTESESSION, 0); }
};

TEST_F(ZqFormTest, RemoteSessionSwitchesRibbonFrameDrawingOffWhileMinimised) {
  UseLanguage("CHT");
  auto form = Make<TZqForm>();
  {
    // The block limits the remote session, so the last check of the test runs as a local one.
    RemoteSession remote(1);
    form->Perform(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_FALSE(form->RibbonNonClientDrawing());
    form->Perform(WM_SYSCOMMAND, 61728 /* SC_RESTORE */);
    EXPECT_TRUE(form->RibbonNonClientDrawing());

    // The same switch is reached a second way, without a system command. The window state is set
    // first and the width change then makes the form look at it. Adding 10 guarantees a real
    // change of size both times.
    form->SetWindowState(plat::ui::wsMinimized);
    form->SetWidth(form->Width() + 10);
    EXPECT_FALSE(form->RibbonNonClientDrawing());
    form->SetWindowState(plat::ui::wsNormal);
    form->SetWidth(form->Width() + 10);
    EXPECT_TRUE(form->RibbonNonClientDrawing());
  }
  // The same command that switched the drawing off above must have no effect now that the metric
  // is 0 again.
  form->Perform(WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_TRUE(form->RibbonNonClientDrawing()) << "a local session leaves the ribbon alone";
}

// ---- Message window ---------------------------------------------------------------------------

TEST_F(ZqFormTest, MessageWindowShowsTheCollectedLinesModally) {
  UseLanguage("CHT");
  auto window = Make<TfrmMsgCF>();
  EXPECT_EQ(window->Caption(), u"訊息視窗");
  EXPECT_EQ(window->btnOK->Caption(), u"確定");
  EXPECT_TRUE(window->meMsg->ReadOnly());
  // The click on OK is queued before ShowMDFMsg, which runs the window modally and would otherwise
  // have nothing to close it.
  driver.ScriptModal(u"TfrmMsgCF", {plat::ui::ModalStep::Click(u"btnOK")});
  plat::StringList lines{u"E-000001 first", u"E-000002 second"};
  EXPECT_TRUE(window->ShowMDFMsg(lines));
  EXPECT_EQ(window->meMsg->Lines().Lines(), lines.Lines());
  ASSERT_EQ(driver.Modals().size(), 1u);
  EXPECT_EQ(driver.Modals()[0].result, plat::ui::mrOk);

  plat::StringList none;
  // The call still answers true for an empty list, and the memo keeps the two lines of the first
  // call.
  EXPECT_TRUE(window->ShowMDFMsg(none));
  EXPECT_EQ(window->meMsg->Lines().Lines(), lines.Lines()) << "an empty list leaves the memo";
}

}  // namespace
}  // namespace formstest
