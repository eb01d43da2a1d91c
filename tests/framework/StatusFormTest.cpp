// The plain base form and the progress window.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/StatusForm.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Gauges.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::Create;
using plat::Owned;

// Drives a progress window directly, with no modal script, and reads its controls after each call.
// Every test sets the language before MakeStatus, because the form already holds its language once
// it has been created. A run goes through StatusStart, which sets texts, range and visibility,
// then StatusProcess, which moves the bar, and StatusEnd, which hides the window again; the same
// form can then start another run.
class StatusFormTest : public FormsTest {
 protected:
  // The form gets no owner component, so the returned handle is what keeps it and frees it at the
  // end of the test.
  Owned<TfrmStatus> MakeStatus() {
    TfrmStatus::StaticClass();
    return Owned<TfrmStatus>(Create<TfrmStatus>(nullptr));
  }
};

TEST_F(StatusFormTest, PlainBaseReadsLanguagesAndRegistersUpToItself) {
  UseLanguage("ENG", "");
  auto status = MakeStatus();
  EXPECT_EQ(status->Language(), u"ENG");
  EXPECT_EQ(status->InstallPath(), ClientFolder());
  EXPECT_EQ(status->ZqConverter->DesignType(), dtClient);
  EXPECT_EQ(status->AllClassName(), u";TFRMSTATUS");
  EXPECT_TRUE(status->DDCenter->Registrations().empty()) << "a direct child of the plain base registers no class";
  EXPECT_EQ(status->GetFont().name, u"Noto Sans Mono");
  EXPECT_TRUE(status->KeyPreview());
}

TEST_F(StatusFormTest, WindowLayout) {
  UseLanguage("CHT", "");
  auto status = MakeStatus();
  EXPECT_EQ(status->Caption(), u"批次作業進度顯示");
  EXPECT_EQ(status->Label1->Caption(), u"批次作業處理進度");
  EXPECT_EQ(status->Width(), 501);
  EXPECT_EQ(status->Height(), 79);
  EXPECT_EQ(status->GetBorderStyle(), plat::ui::bsSingle);
  EXPECT_EQ(status->GetBorderIcons(), plat::ui::BorderIcons{plat::ui::biSystemMenu});
  EXPECT_EQ(status->StatusBar->ForeColor(), plat::ui::clBlue);
  EXPECT_EQ(status->StatusBar->BackColor(), plat::ui::clWindow);
  EXPECT_EQ(status->StatusBar->Progress(), 0);
  // Creating the form does not show it; StatusStart does.
  EXPECT_FALSE(status->Visible());
}

// All rows run on one form, so each also shows that nothing of the former run remains. B, R and t
// put their own word before the common endings and set form type 1. F shows the bare name as the
// label, without brackets. An unknown code is itself put in front, so x gives x作業進度顯示, and an
// empty one adds nothing.
TEST_F(StatusFormTest, StartSetsCaptionAndLabelByStyle) {
  struct Case {
    const char16_t* style;
    const char16_t* caption;
    const char16_t* label;
    int formType;
  };
  const std::vector<Case> cases = {
      {u"B", u"批次作業進度顯示", u"批次作業處理進度-[Transfer]", 1},
      {u"b", u"批次作業進度顯示", u"批次作業處理進度-[Transfer]", 1},
      {u"R", u"報表作業進度顯示", u"報表作業處理進度-[Transfer]", 1},
      {u"t", u"確認作業進度顯示", u"確認作業處理進度-[Transfer]", 1},
      {u"F", u"FILLDATA_TRANSDB", u"Transfer", 0},
      {u"", u"作業進度顯示", u"作業處理進度-[Transfer]", 0},
      {u"x", u"x作業進度顯示", u"x作業處理進度-[Transfer]", 0},
  };
  UseLanguage("CHT", "");
  auto status = MakeStatus();
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.style));
    // Filled beforehand so that the IsEmpty check below proves that StatusStart clears it.
    status->SetTranslator(WideString(u"left over"));
    status->StatusStart(c.style, u"Transfer", 10, 0);
    EXPECT_EQ(status->Caption(), c.caption);
    EXPECT_EQ(status->Label1->Caption(), c.label);
    EXPECT_EQ(status->ZqConverter->FormType(), c.formType);
    EXPECT_TRUE(status->Translator().IsEmpty());
    status->StatusEnd();
  }
}

TEST_F(StatusFormTest, CaptionsComeFromClassMessagesWhenTheDictionaryHasThem) {
  UseLanguage("CHT", "");
  auto status = MakeStatus();
  FakeServices rows;
  rows.AddMessage(u"I00039", u" progress");
  rows.AddMessage(u"I00040", u" working");
  status->DDCenter->SetServicesData(&rows);
  // With an empty style only the two message texts remain, and the name must reach the label with
  // its apostrophe and dots unchanged.
  status->StatusStart(u"", u"Transfer master's data to Excel ...", 3, 1);
  EXPECT_EQ(status->Caption(), u" progress");
  EXPECT_EQ(status->Label1->Caption(), u" working-[Transfer master's data to Excel ...]");
  status->StatusEnd();
}

TEST_F(StatusFormTest, ProgressCountsWithinTheRangeAndTheWindowComesBackForTheNextRun) {
  UseLanguage("CHT", "");
  auto status = MakeStatus();
  // The upper end of the range comes before the lower one: this run goes from 1 to 3.
  status->StatusStart(u"B", u"Run", 3, 1);
  EXPECT_TRUE(status->Visible());
  EXPECT_FALSE(status->Modal());
  EXPECT_EQ(status->StatusBar->MinValue(), 1);
  EXPECT_EQ(status->StatusBar->MaxValue(), 3);
  EXPECT_EQ(status->StatusBar->Progress(), 1) << "progress 0 stays within the range";
  // Two steps take the bar from 1 to 3; the third finds it at the maximum and leaves it there.
  status->StatusProcess();
  status->StatusProcess();
  EXPECT_EQ(status->StatusBar->Progress(), 3);
  status->StatusProcess();
  EXPECT_EQ(status->StatusBar->Progress(), 3);
  status->StatusEnd();
  EXPECT_FALSE(status->Visible());

  // A range above the former one is taken whole.
  status->StatusStart(u"B", u"Run", 50, 20);
  // The new minimum 20 lies above the former maximum 3, so limits checked one by one against the
  // old range could be cut.
  EXPECT_EQ(status->StatusBar->MinValue(), 20);
  EXPECT_EQ(status->StatusBar->MaxValue(), 50);
  EXPECT_EQ(status->StatusBar->Progress(), 20);
  status->StatusEnd();
}

TEST_F(StatusFormTest, ServerStatusClassTakesTheServerLanguage) {
  UseLanguage("CHT", "");
  WriteServerIni("[Client Components]\nLangType=CHS\n");
  auto status = MakeStatus();
  // The client's language is CHT and the server's ini says CHS, so reading CHS below can only come
  // from class S.
  status->SetStatusClass(u"S");
  status->StatusStart(u"B", u"Run", 1, 0);
  EXPECT_EQ(status->Language(), u"CHS");
  status->StatusEnd();
}

TEST_F(StatusFormTest, ChangeLabelCaptionLetsPendingMessagesThrough) {
  UseLanguage("CHT", "");
  auto status = MakeStatus();
  int delivered = 0;
  status->SetMessageHandler(plat::winsys::WM_USER + 77,
                            plat::ui::MessageHandler::From([&](plat::WinMessage&) { ++delivered; }));
  // Posting only queues the message, and the test never runs the queue itself, so a count of 1
  // shows that ChangeLabelCaption did.
  plat::winsys::PostMessage(status->Handle(), plat::winsys::WM_USER + 77);
  status->ChangeLabelCaption(u"匯出", u"COPMA");
  EXPECT_EQ(status->Label1->Caption(), u"匯出-[COPMA]");
  EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace formstest
