// The designer's caption, alignment and size dialogs.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/root/DesignDialogs.h"
#include "platform/os/Registry.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::ui::ModalStep;

// The dialogs are modal, so a test first queues its steps on the driver under the dialog's class
// name and only then calls the function that opens it. That call returns once the scripted click
// on btnOK or btnCancel has closed the dialog.
class DesignDialogsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    TCaptionForm::StaticClass();
    TAlignmentFormI::StaticClass();
    TSizeFormI::StaticClass();
  }
};

// The first case is the one that answers true; each of the others changes one thing about it
// (language, locale id, code page, or the LangType line dropped), so a failing case points at the
// condition that broke.
TEST_F(DesignDialogsTest, ChineseTextsStayOnlyForTraditionalChineseOnATaiwanSystem) {
  struct Case {
    const char* name;
    const char* ini;  // nullptr: no configuration file
    int localeId;
    int codePage;
    bool chinese;
  };
  const std::vector<Case> cases = {
      {"CHT on 1028/950", "[Client Components]\nLangType=CHT\n", 1028, 950, true},
      {"English", "[Client Components]\nLangType=ENG\n", 1028, 950, false},
      {"Chinese mainland locale", "[Client Components]\nLangType=CHT\n", 2052, 950, false},
      {"GB code page", "[Client Components]\nLangType=CHT\n", 1028, 936, false},
      {"no language given", "[Client Components]\n", 1028, 950, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // LocaleWith takes the code page first, the reverse of the order in Case; both are ints, so a
    // swap would compile. The scope is the loop body, which gives each case a locale of its own.
    plat::ScopedLocale locale(LocaleWith(c.codePage, c.localeId));
    // The file changes between cases within one process, so DesignerTextsChinese may not hold on
    // to an earlier answer: the first case gives true, the next false.
    WriteClientIni(c.ini);
    EXPECT_EQ(DesignerTextsChinese(), c.chinese);
  }
  // The file left by the last case names no LangType; with the registry emptied as well, the
  // language falls to ENG.
  UseEmptyRegistry();
  EXPECT_EQ(DesignerLanguage(), u"ENG");
}

TEST_F(DesignDialogsTest, EnglishTextsReplaceTheChineseOnes) {
  WriteClientIni("[Client Components]\nLangType=ENG\n");
  driver.ScriptModal(u"TCaptionForm", {ModalStep::Call([](plat::ui::Form& f) {
                                         auto& d = static_cast<TCaptionForm&>(f);
                                         EXPECT_EQ(d.Caption(), u"Caption");
                                         EXPECT_EQ(d.lblCaptionO->Caption(), u"Old Column Name:");
                                         EXPECT_EQ(d.lblCaptionN->Caption(), u"New Column Name:");
                                         EXPECT_EQ(d.btnOK->Caption(), u"OK");
                                         EXPECT_EQ(d.btnCancel->Caption(), u"Cancel");
                                         EXPECT_EQ(d.GetFont().name, u"Times New Roman");
                                         EXPECT_EQ(d.GetFont().size, 9);
                                       }),
                                       ModalStep::Click(u"btnCancel")});
  WideString unused;
  CaptionWasChanged(u"x", unused);

  driver.ScriptModal(u"TAlignmentFormI", {ModalStep::Call([](plat::ui::Form& f) {
                                            auto& d = static_cast<TAlignmentFormI&>(f);
                                            EXPECT_EQ(d.Caption(), u"Orderly method");
                                            EXPECT_EQ(d.HorizontalAlignment->Caption(), u"Level");
                                            EXPECT_EQ(d.VerticalAlignment->Caption(), u"vertical");
                                            // Compared whole, because the position of an item is
                                            // the number AlignWasChanged hands back: picking item
                                            // 4, same interval, yields 4.
                                            EXPECT_EQ(
                                                d.VerticalAlignment->Items().Lines(),
                                                (std::vector<WideString>{u"No Change", u"left", u"Middle", u"Right",
                                                                         u"same interval", u"Window middle"}));
                                            EXPECT_EQ(d.GetFont().size, 9);
                                          }),
                                          ModalStep::Click(u"btnCancel")});
  int h = 0, v = 0;
  TAlignmentFormI::AlignWasChanged(h, v);

  driver.ScriptModal(u"TSizeFormI",
                     {ModalStep::Call([](plat::ui::Form& f) {
                        auto& d = static_cast<TSizeFormI&>(f);
                        EXPECT_EQ(d.Caption(), u"Size");
                        EXPECT_EQ(d.HorizontalSize->Caption(), u"Width");
                        EXPECT_EQ(d.HorizontalSize->Items().Lines(),
                                  (std::vector<WideString>{u"No Change", u"Minimize", u"Maximize", u"width:"}));
                        EXPECT_EQ(d.VerticalSize->Items().Lines(), d.HorizontalSize->Items().Lines());
                      }),
                      ModalStep::Click(u"btnCancel")});
  int a = 0, b = 0, w = 0, hh = 0;
  TSizeFormI::SizeWasChanged(a, b, w, hh);
}

TEST_F(DesignDialogsTest, ChineseLayoutKeepsItsTexts) {
  WriteClientIni("[Client Components]\nLangType=CHT\n");
  driver.ScriptModal(u"TAlignmentFormI", {ModalStep::Call([](plat::ui::Form& f) {
                                            auto& d = static_cast<TAlignmentFormI&>(f);
                                            EXPECT_EQ(d.Caption(), u"對齊方式");
                                            EXPECT_EQ(d.HorizontalAlignment->Items()[5], u"視窗中間");
                                            // Read before the Select steps run: both groups open
                                            // on item 0 although the caller passes -9 for each.
                                            EXPECT_EQ(d.HorizontalAlignment->ItemIndex(), 0);
                                            EXPECT_EQ(d.VerticalAlignment->ItemIndex(), 0);
                                          }),
                                          ModalStep::Select(u"HorizontalAlignment", 4),
                                          ModalStep::Select(u"VerticalAlignment", 5), ModalStep::Click(u"btnOK")});
  int h = -9, v = -9;
  EXPECT_TRUE(TAlignmentFormI::AlignWasChanged(h, v));
  EXPECT_EQ(h, 4);
  EXPECT_EQ(v, 5);
}

TEST_F(DesignDialogsTest, CaptionDialogAnswersTheNewCaptionOnOK) {
  driver.ScriptModal(u"TCaptionForm", {ModalStep::Call([](plat::ui::Form& f) {
                                         auto& d = static_cast<TCaptionForm&>(f);
                                         EXPECT_EQ(d.edCaptionO->Text(), u"客戶代號");
                                         EXPECT_FALSE(d.edCaptionO->Enabled());
                                         // The new caption starts as a copy of the old one; the
                                         // typed text replaces it instead of being appended, as
                                         // the result below shows.
                                         EXPECT_EQ(d.edCaptionN->Text(), u"客戶代號");
                                       }),
                                       ModalStep::Type(u"edCaptionN", u"客戶編號"), ModalStep::Click(u"btnOK")});
  WideString caption = u"untouched";
  EXPECT_TRUE(CaptionWasChanged(u"客戶代號", caption));
  EXPECT_EQ(caption, u"客戶編號");

  driver.ScriptModal(u"TCaptionForm", {ModalStep::Type(u"edCaptionN", u"其他"), ModalStep::Click(u"btnCancel")});
  // The variable still holds the first run's answer, and the cancelled run must leave it so rather
  // than write the typed text.
  EXPECT_FALSE(CaptionWasChanged(u"客戶代號", caption));
  EXPECT_EQ(caption, u"客戶編號");
}

TEST_F(DesignDialogsTest, SizeDialogAnswersItemsAndSizes) {
  // Entering the width edit chooses the given width; emptied, it counts as 0.
  driver.ScriptModal(u"TSizeFormI", {ModalStep::Focus(u"SizeWidth"), ModalStep::Key(plat::ui::VK_BACK),
                                     ModalStep::Type(u"SizeHeight", u"12a5"), ModalStep::Click(u"btnOK")});
  int xs = -9, ys = -9, w = -9, h = -9;
  EXPECT_TRUE(TSizeFormI::SizeWasChanged(xs, ys, w, h));
  EXPECT_EQ(xs, 3);
  // No step picks an item of the vertical group: typing into SizeHeight is enough to move it to
  // item 3.
  EXPECT_EQ(ys, 3);
  EXPECT_EQ(w, 0);
  // The letter is dropped and the digits on both sides of it are kept: 12a5 becomes 125, not 12.
  EXPECT_EQ(h, 125) << "the size edits take digits only";

  driver.ScriptModal(u"TSizeFormI", {ModalStep::Click(u"btnOK")});
  // The variables still hold 3, 3, 0 and 125 from the run before; pressing OK on a fresh dialog
  // must overwrite them, with item 0 and size 0 for both directions.
  EXPECT_TRUE(TSizeFormI::SizeWasChanged(xs, ys, w, h));
  EXPECT_EQ(xs, 0);
  EXPECT_EQ(ys, 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);

  driver.ScriptModal(u"TSizeFormI", {ModalStep::Select(u"HorizontalSize", 1), ModalStep::Click(u"btnCancel")});
  // Cancelling sets both item numbers to -1, even after item 1 was picked, whereas the caption
  // dialog leaves its output alone. The sizes after a cancel are not checked.
  EXPECT_FALSE(TSizeFormI::SizeWasChanged(xs, ys, w, h));
  EXPECT_EQ(xs, -1);
  EXPECT_EQ(ys, -1);
}

}  // namespace
}  // namespace formstest
