// The message list and the FAQ page addresses: the queries of the program's
// page and of one message, their encoded address opened through the
// platform's shell-open, the settings read from the client configuration,
// and the dialog over the single-table test window: its rows, the sort by a
// column title and the message-ID column revealed by the key word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/GetFAQInfo.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::ui::Form;
using plat::ui::ModalStep;
using singletest::TfrmSingleTestWindow;

namespace {

// LEMMI05 gives the module LEM, its first three letters, and the program LEMI05 without the fourth
// letter M. In lower case the module is raised to upper case but the program keeps its case. An A
// in fourth place leaves prid empty, as for VORA01.
TEST(FAQQueryTest, TheProgramsPageDropsTheFourthLetterMAndLeavesOutAnAddOnProgram) {
  struct Case {
    const char16_t* program;
    const char* query;
  };
  const Case cases[] = {
      {u"LEMMI05", "pid=61&mid=LEM&prid=LEMI05"}, {u"VORI06", "pid=61&mid=VOR&prid=VORI06"},
      {u"lemmi05", "pid=61&mid=LEM&prid=lemi05"}, {u"VORA01", "pid=61&mid=VOR&prid="},
      {u"tsta01", "pid=61&mid=TST&prid="},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(ProgramFAQQuery(c.program)), c.query) << U8(c.program);
}

// "E-100537" is split at the dash into mtype=E and msgid=100537, and the text keeps its trailing
// blank. The field data is split at "||": empty data adds no parameter, "||x" gives an empty first
// value, and of eight values the last two are dropped.
TEST(FAQQueryTest, AMessageSendsItsKindCodeTextEditionAndAtMostSixValues) {
  struct Case {
    const char16_t* fieldData;
    const char* tail;
  };
  const Case cases[] = {
      {u"", ""},
      {u"TA001||B", "&field01=TA001&field02=B"},
      {u"1||2||3||4||5||6||7||8", "&field01=1&field02=2&field03=3&field04=4&field05=5&field06=6"},
      {u"||x", "&field01=&field02=x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U8(MessageFAQQuery(u"VORI06", u"E-100537", u"單據簽核中 ", c.fieldData, u"QN3.2")),
              "pid=61&mid=VOR&prid=VORI06&mtype=E&msgid=100537&msg=單據簽核中 &erpv=QN3.2" + std::string(c.tail))
        << U8(c.fieldData);
}

// The separators of the inner query are encoded as well, "=" as %3D and "&" as %26, so the whole
// query travels as the single value of erp_param. A blank becomes "+" and a dot %2E.
TEST(FAQQueryTest, TheAddressEncodesTheWholeQueryBehindTheService) {
  EXPECT_EQ(U8(FAQAddress(u"https://faq.example.com/", u"pid=61&msg=A b.")),
            "https://faq.example.com/contract_response?erp_param=pid%3D61%26msg%3DA+b%2E");
}

// The single-table test window started against the server, the dialog
// shown with these messages and steps.
class GetFAQInfoTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    // The record of opened addresses is kept outside the fixture, so it is cleared before and
    // after each test; otherwise Opened() could report another test's pages.
    plat::winsys::ClearShellOpened();
  }
  void TearDown() override {
    // The window is freed before the base teardown runs, as the fixture holds it by a plain
    // pointer.
    if (form) form->Free();
    form = nullptr;
    plat::winsys::ClearShellOpened();
    BaseWindowServerTest::TearDown();
  }
  void Start() {
    form = plat::Create<TfrmSingleTestWindow>(nullptr);
    // The program code in the expected addresses, TSTB01, is this name without "frm", so the name
    // is set before the window starts.
    form->SetName(u"frmTSTB01");
    // A failed ASSERT leaves only Start(), not the test that called it.
    ASSERT_TRUE(StartWindow(*form));
  }
  // The client configuration of the fixture with an FAQ section.
  void ConfigureFAQ(const std::string& section) {
    // The file is written as a whole, so the language and server settings are repeated here. The
    // tests call this before Start().
    WriteClientIni(
        "[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=950\nDBCodePage=950\n"
        "[Server Information]\nComputerName=127.0.0.1\n[FAQ]\n" +
        section);
  }
  bool Show(std::vector<WideString> messages, std::vector<ModalStep> steps) {
    // The cancel click is added behind the caller's steps so that the dialog ends; callers pass
    // only what happens before it. ShowFAQInfo then returns false.
    steps.push_back(ModalStep::Click(u"btnCancel"));
    driver.ScriptModal(u"frmGetFAQINFO", std::move(steps));
    std::vector<Variant> texts(messages.begin(), messages.end());
    return ShowFAQInfo(form, Variant(plat::VarArray::Of(std::move(texts))));
  }
  static ModalStep Inspect(std::function<void(TfrmGetFAQINFO&)> fn) {
    // The cast is to a reference, so a form of another class throws std::bad_cast instead of
    // giving a null pointer.
    return ModalStep::Call([fn](Form& f) { fn(dynamic_cast<TfrmGetFAQINFO&>(f)); });
  }
  // Reads the rows in the dataset's current sort order. It moves the dataset's own cursor and
  // leaves it on the first row, so a step that depends on the current message must not expect an
  // earlier selection to survive.
  static std::vector<std::string> Column(TfrmGetFAQINFO& d, const char16_t* field) {
    std::vector<std::string> out;
    plat::data::ClientDataSet* ds = d.cdsFAQMsg;
    for (ds->First(); !ds->Eof(); ds->Next()) out.push_back(U8(ds->FieldByName(field)->AsWideString()));
    ds->First();
    return out;
  }
  static std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const auto& info : plat::winsys::ShellOpened()) out.push_back(U8(info.verb + u" " + info.fileName));
    return out;
  }
  static WideString Message(const char16_t* typeID, const char16_t* text, const char16_t* args) {
    // Four parts separated by the character 3: type ID, text, field data, and the text once more.
    return WideString(typeID) + u"\x03" + text + u"\x03" + args + u"\x03" + text;
  }

  TfrmSingleTestWindow* form = nullptr;
};

TEST_F(GetFAQInfoTest, EachMessageIsARowNumberedInOrderWithItsPartsAndOnlyNumberAndTextShown) {
  Start();
  bool inspected = false;
  EXPECT_FALSE(Show({Message(u"E-000003", u"品名 不可空白！ ", u"品名"), Message(u"E-900001", u"第二 ", u"A||B")},
                    {Inspect([&](TfrmGetFAQINFO& d) {
                      // Checks inside a step prove nothing if the step never runs, so the flag is
                      // tested after the dialog has closed.
                      inspected = true;
                      EXPECT_EQ(Column(d, u"ItemSeq"), (std::vector<std::string>{"001", "002"}));
                      EXPECT_EQ(Column(d, u"FAQMsg"), (std::vector<std::string>{"品名 不可空白！ ", "第二 "}));
                      EXPECT_EQ(Column(d, u"TypeID"), (std::vector<std::string>{"E-000003", "E-900001"}));
                      EXPECT_EQ(Column(d, u"FieldData"), (std::vector<std::string>{"品名", "A||B"}));
                      // Row 0 of the grid holds the titles, so the second message is in row 2. A
                      // width of 0 hides the type ID column while its data stays in the dataset.
                      EXPECT_EQ(U8(d.sgFAQList->Cells(1, 2)), "第二 ");
                      EXPECT_EQ(d.sgFAQList->ColWidths(2), 0);
                      std::vector<std::string> shown;
                      for (auto* column : d.grdNewDBView->VisibleColumns()) shown.push_back(U8(column->Caption()));
                      EXPECT_EQ(shown, (std::vector<std::string>{"項次", "作業訊息清單"}));
                    })}));
  EXPECT_TRUE(inspected);
}

TEST_F(GetFAQInfoTest, ATitleClickSortsDescendingThenAscending) {
  Start();
  std::vector<std::vector<std::string>> orders;
  std::vector<std::string> indexes;
  // The hidden message-ID column is sorted as its header would be once shown.
  auto click = [&](const char16_t* column) {
    return Inspect([&, column](TfrmGetFAQINFO& d) {
      plat::dbui::GridColumn* c = d.grdNewDBView->FindColumn(column);
      // When the header click is not accepted, as for a hidden column, the handler is called
      // directly with the same column.
      if (!d.grdNewDBView->UserClickColumnHeader(c)) d.grdNewDBTitleButtonClick(&d, c);
      orders.push_back(Column(d, u"FAQMsg"));
      indexes.push_back(U8(d.cdsFAQMsg->IndexName()));
    });
  };
  Show({Message(u"E-000002", u"b", u""), Message(u"E-000001", u"c", u""), Message(u"E-000003", u"a", u"")},
       {click(u"grdNewDBViewFAQMsg"), click(u"grdNewDBViewFAQMsg"), click(u"grdNewDBViewTypeID")});
  // By descending type ID the texts run a, b, c, the same order the second click gave by ascending
  // text. The orders alone cannot tell these two sorts apart, which is why the index names are
  // compared too.
  EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{{"c", "b", "a"}, {"a", "b", "c"}, {"a", "b", "c"}}));
  // The third click is the first on its column after an ascending sort:
  // the switch carries over, so TypeID sorts descending.
  EXPECT_EQ(indexes,
            (std::vector<std::string>{"cdsFAQMsgIndexFAQMsg", "cdsFAQMsgIndexFAQMsg01", "cdsFAQMsgIndexTypeID"}));
}

TEST_F(GetFAQInfoTest, TheKeyWordTypedWithCtrlShiftAltRevealsTheMessageIDColumn) {
  ConfigureFAQ("HotKey=tid\n");
  Start();
  const plat::ui::ShiftState all{plat::ui::ssCtrl, plat::ui::ssShift, plat::ui::ssAlt};
  std::vector<bool> visible;
  // The same step is used twice and adds one entry each time: the first after an incomplete key
  // word, the second after the full one. The word is configured as "tid" and typed as T, I, D, so
  // case does not matter.
  auto typeIDShown = Inspect(
      [&](TfrmGetFAQINFO& d) { visible.push_back(d.grdNewDBView->FindColumn(u"grdNewDBViewTypeID")->Visible()); });
  Show({Message(u"E-000001", u"a", u"")},
       {// Without Alt a letter is an ordinary key; "ID" is still a part of
        // the key word, "IDT" and "X" are not and start it over.
        ModalStep::Key(u'T', {plat::ui::ssCtrl, plat::ui::ssShift}), ModalStep::Key(u'I', all),
        ModalStep::Key(u'D', all), typeIDShown, ModalStep::Key(u'T', all), ModalStep::Key(u'X', all),
        ModalStep::Key(u'T', all), ModalStep::Key(u'I', all), ModalStep::Key(u'D', all), typeIDShown});
  EXPECT_EQ(visible, (std::vector<bool>{false, true}));
}

TEST_F(GetFAQInfoTest, TheGoButtonOpensTheEncodedPageOfTheCurrentMessage) {
  ConfigureFAQ("ServiceURL=https://faq.test/\nEdition=QN9.1\n");
  Start();
  // The dialog opens on the first message, so the button needs no selection before it. Of the
  // eight values only A to F reach the address, and the edition QN9.1 appears as QN9%2E1.
  Show({Message(u"E-000002", u"Bad A ", u"A||B||C||D||E||F||G||H")}, {ModalStep::Click(u"ZqUCBitBtn1")});
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{
                "open https://faq.test/contract_response?erp_param="
                "pid%3D61%26mid%3DTST%26prid%3DTSTB01%26mtype%3DE%26msgid%3D000002%26msg%3DBad+A+%26erpv%3DQN9%2E1"
                "%26field01%3DA%26field02%3DB%26field03%3DC%26field04%3DD%26field05%3DE%26field06%3DF"}));
}

TEST_F(GetFAQInfoTest, WithoutAnFAQSectionTheDefaultsApply) {
  Start();
  // The kind follows the message, here W. With empty field data the address ends after the
  // edition, which is the default QN3.2.
  Show({Message(u"W-000004", u"x", u"")}, {ModalStep::Click(u"ZqUCBitBtn1")});
  EXPECT_EQ(Opened(), (std::vector<std::string>{"open https://faq.example.com/contract_response?erp_param="
                                                "pid%3D61%26mid%3DTST%26prid%3DTSTB01%26mtype%3DW%26msgid%3D000004"
                                                "%26msg%3Dx%26erpv%3DQN3%2E2"}));
}

}  // namespace
