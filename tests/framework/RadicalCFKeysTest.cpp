/*
 * Checks the form's keyboard handling, its pick, address and date windows, and its help and
 * version calls. The first tests send keys to a form and compare captions, slots, focus and opened
 * programs; the later ones script the answers of shell windows or registered factories and look at
 * what reaches the dataset. The last fixture runs a window against a server in process, so a pick
 * goes from the window through a stored definition to real rows and back. Factories and registry
 * values live outside the form, which makes the order of registering, starting and unregistering
 * matter.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/PickerSupport.h"
#include "tests/framework/RadicalTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using namespace formstest;
using plat::ui::ShiftState;
using plat::ui::ssAlt;
using plat::ui::ssCtrl;
using plat::ui::ssShift;

namespace {

const ShiftState kCtrlAlt{ssCtrl, ssAlt};
// Shift on top of Ctrl and Alt separates typing the hidden key word from toggling the version
// text.
const ShiftState kAllThree{ssCtrl, ssShift, ssAlt};

// Makes an edit that can take part in tabbing; the explicit tab order decides which control Enter
// goes to next.
plat::ui::Edit* AddEdit(plat::ui::Form* owner, WideView name, int tabOrder) {
  auto* e = new plat::ui::Edit(owner);
  e->SetName(name);
  e->SetParent(owner);
  e->SetTabStop(true);
  e->SetTabOrder(tabOrder);
  return e;
}

// A client dataset of the window with text fields, in insert state.
plat::data::ClientDataSet* AddDataSet(plat::Component* owner, std::vector<std::pair<WideString, int>> fields) {
  auto* ds = new plat::data::ClientDataSet(owner);
  for (const auto& [name, size] : fields) ds->FieldDefs().Add(name, plat::data::ftWideString, size);
  ds->CreateDataSet();
  ds->Append();
  return ds;
}

}  // namespace

// ---- Keys ---------------------------------------------------------------------------

TEST_F(RadicalTest, CtrlAlt0TogglesTheVersionTextOfTheCaption) {
  StartForm();
  form->Show();
  const WideString original = form->OriginalCaption;
  struct Step {
    ShiftState shift;
    WideString caption;
  };
  // The steps build on each other. The started form shows the version text, the first step takes
  // it away, the second must leave it away, and the third brings it back.
  const Step steps[] = {
      {kCtrlAlt, original + form->StatusCaption},
      {kAllThree, original + form->StatusCaption},  // Shift too: not the toggle
      {kCtrlAlt, original + GetVersionCaption() + form->StatusCaption},
  };
  for (const Step& s : steps) {
    form->SendKey(u'0', s.shift);
    EXPECT_EQ(form->Caption(), s.caption);
  }
}

TEST_F(RadicalTest, FunctionKeysReachTheirSlotsWithTheActiveControl) {
  StartForm();
  form->Show();
  plat::ui::Edit* ed = AddEdit(form, u"edTI004", 0);
  ASSERT_TRUE(ed->UserFocus());
  // With recording on, the form notes each slot it reaches as the slot's name, a colon and the
  // active control's name.
  form->recordSlots = true;
  struct Case {
    plat::ui::Word key;
    ShiftState shift;
    const char16_t* slot;
  };
  const Case cases[] = {
      {plat::ui::VK_F2, {}, u"F2:edTI004"},           {plat::ui::VK_F3, {}, u"F3:edTI004"},
      {plat::ui::VK_F4, {}, u"F4:edTI004"},           {plat::ui::VK_F2, {ssCtrl}, u"CtrlF2:edTI004"},
      {plat::ui::VK_F3, {ssCtrl}, u"CtrlF3:edTI004"}, {plat::ui::VK_F4, {ssCtrl}, u"CtrlF4:edTI004"},
  };
  for (const Case& c : cases) {
    // Clearing before each key lets the comparison prove two things: the right slot was reached,
    // and no other slot was reached as well.
    form->slots.clear();
    form->SendKey(c.key, c.shift);
    EXPECT_EQ(form->slots, std::vector<WideString>{c.slot});
  }
  // Other windows ask for a pick window by message.
  form->slots.clear();
  // The control travels as a pointer in the LPARAM. PostMessage only queues the message, so the
  // slot is not reached until ProcessMessages runs.
  plat::winsys::PostMessage(form->Handle(), WM_OPENF3WINDOW, 0, reinterpret_cast<plat::winsys::LPARAM>(ed));
  plat::winsys::ProcessMessages();
  EXPECT_EQ(form->slots, std::vector<WideString>{u"F3:edTI004"});
}

TEST_F(RadicalTest, EnterMovesTheFocusToTheNextControl) {
  StartForm();
  form->Show();
  plat::ui::Edit* first = AddEdit(form, u"edFirst", 0);
  plat::ui::Edit* second = AddEdit(form, u"edSecond", 1);
  ASSERT_TRUE(first->UserFocus());
  form->SendKey(plat::ui::VK_RETURN);
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_EQ(first->Text(), u"") << "the Enter character was swallowed";
}

TEST_F(RadicalTest, TheHiddenKeyWordStartsTheDiagnosticToolOnlyWithAllThreeModifiers) {
  struct Case {
    const char* name;
    WideView setting;  // empty: the built-in word
    WideView typed;
    ShiftState shift;
    int started;
  };
  // In QXAQXRZ the A throws away the collected QX, and the following QXRZ is then a full word, so
  // one start is expected. QXRA fails on its last letter and starts nothing. The setting abcd
  // matches typed ABCD, so case does not count, and once a setting exists QXRZ has no effect.
  const Case cases[] = {
      {"the word", u"", u"QXRZ", kAllThree, 1},
      {"only Ctrl and Alt", u"", u"QXRZ", kCtrlAlt, 0},
      {"a wrong letter restarts the word", u"", u"QXAQXRZ", kAllThree, 1},
      {"a wrong letter at the end", u"", u"QXRA", kAllThree, 0},
      {"the word of the installation", u"abcd", u"ABCD", kAllThree, 1},
      {"the built-in word no longer counts", u"ABCD", u"QXRZ", kAllThree, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows without a setting stand first, because nothing in this loop removes a key word once it
    // is written.
    if (!c.setting.empty()) SetReg(c_sStavorRegKey, u"DiagnosticKeyWord", c.setting);
    // The list of opened programs is kept outside the form, so an earlier row's start would be
    // counted again.
    plat::winsys::ClearShellOpened();
    StartForm();
    for (char16_t ch : c.typed) form->SendKey(ch, c.shift);
    const auto opened = plat::winsys::ShellOpened();
    ASSERT_EQ(static_cast<int>(opened.size()), c.started);
    if (c.started) {
      EXPECT_EQ(opened[0].verb, u"Open");
      // The path is built below the installation path, which in the tests is the App directory of
      // the temporary folder; the parameter is the form's own program id.
      EXPECT_EQ(opened[0].fileName, tmp_.Wide("App") + u"\\C_zqbin\\Brevil.exe");
      EXPECT_EQ(opened[0].parameters, u"VORI09");
      EXPECT_EQ(opened[0].showCmd, plat::winsys::SW_SHOWNORMAL);
    }
    // The collected letters are gone in each row: used up by a full word, dropped by a wrong
    // letter, or never collected without Shift.
    EXPECT_EQ(form->FHotKey, u"");
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, TypingTheHiddenKeyWordShowsTheLettersInTheCaption) {
  StartForm();
  form->SendKey(u'Q', kAllThree);
  form->SendKey(u'X', kAllThree);
  // Two letters do not finish the word, so they stay collected and take the place of the whole
  // caption.
  EXPECT_EQ(form->Caption(), u"QX");
  EXPECT_EQ(form->FHotKey, u"QX");
}

// ---- Pick windows -----------------------------------------------------------------------------

TEST_F(RadicalTest, APickRefusedByThePersonalDataCheckOpensNothingAndAllowsTheNext) {
  StartForm();
  shell.f2Window->Returns(u"F2GetData", plat::VarArrayOf({plat::VarArrayOf({Variant(u"A01")})}));
  // The false flag works once. The first call answers Empty without reaching the shell and sets
  // the flag back to true, and the identical second call goes through.
  form->FCanOpenF2 = false;
  EXPECT_TRUE(form->F2openWin(u"COPMA", u"01", Variant(), u"", false, false, u"", 0).IsEmpty());
  EXPECT_EQ(shell.f2Window->CallCount(u"F2GetData"), 0);
  EXPECT_TRUE(form->FCanOpenF2);
  EXPECT_TRUE(plat::VarIsArray(form->F2openWin(u"COPMA", u"01", Variant(), u"", false, false, u"", 0)));
  EXPECT_EQ(shell.f2Window->CallCount(u"F2GetData"), 1);
  EXPECT_EQ(form->FBrain->AdmmiGroup().find(u"COPMA") != WideString::npos, true);
}

TEST_F(RadicalTest, PickedRowsBecomeRecordsOfTheFieldsDataSet) {
  struct Case {
    const char* name;
    Variant rows;
    std::vector<std::pair<WideString, WideString>> records;  // posted records, then the current one
    bool appendedEmpty;
  };
  auto row = [](const char16_t* code, const char16_t* name) {
    return plat::VarArrayOf({Variant(code), Variant(name)});
  };
  // One row fills the record already in insert state and leaves it unposted. With two rows both
  // are posted and a third, empty record is appended, so the dataset is in insert state in each
  // case. No rows leave the starting record as it was.
  const Case cases[] = {
      {"one row is written and not posted", plat::VarArrayOf({row(u"A01", u"Apple")}), {{u"A01", u"Apple"}}, false},
      {"two rows leave an empty record after them",
       plat::VarArrayOf({row(u"A01", u"Apple"), row(u"B02", u"Bear")}),
       {{u"A01", u"Apple"}, {u"B02", u"Bear"}},
       true},
      {"no rows write nothing", Variant(), {{u"", u""}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartForm();
    shell.f2Window->Returns(u"F2GetData", c.rows);
    auto* ds = AddDataSet(form, {{u"CODE", 10}, {u"NAME", 20}});
    // The field list is matched to the cells by position: the first cell goes to CODE, the second
    // to NAME.
    form->F2openFieldWinEx(ds->FieldByName(u"CODE"), u"CODE,NAME", u"", false, true, Variant(), u"COPMA", u"01");
    EXPECT_EQ(ds->State(), plat::data::dsInsert);
    if (c.appendedEmpty) {
      EXPECT_TRUE(ds->FieldByName(u"CODE")->IsNull()) << "an empty record follows the last row";
      // Cancelling drops the trailing empty record, so the count covers just the posted ones.
      ds->Cancel();
      ASSERT_EQ(ds->RecordCount(), static_cast<int>(c.records.size()));
      ds->First();
    }
    for (const auto& [code, name] : c.records) {
      EXPECT_EQ(ds->FieldByName(u"CODE")->AsString(), code);
      EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), name);
      // With one row or none the record is still pending, and moving off it would post it, so it
      // is compared in place.
      if (c.appendedEmpty) ds->Next();
    }
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, AnAddressIsSplitOverTwoFieldsAtTheFirstFieldsSize) {
  struct Case {
    const char* name;
    WideString address;
    bool second;
    WideString first, rest;
  };
  // Running through the alphabet makes neighbouring characters differ, so a piece cut one position
  // off fails the comparison.
  const WideString hundred = [] {
    WideString s;
    for (int i = 0; i < 100; ++i) s += static_cast<char16_t>(u'A' + i % 26);
    return s;
  }();
  // The text is 39 letters, the two halves of the pair, then 20 letters, 61 code units in all.
  WideString pair = hundred.substr(0, 39) + u"\xD840\xDC00" + hundred.substr(0, 20);  // a pair at 40 and 41
  // With a second field, the first of size 41 takes 40 characters and the second the next 40, so
  // the last 20 of the hundred are dropped. A cut after 40 would split the pair, so that row cuts
  // after 39 and the pair opens the second field. Without a second field nothing is held back and
  // the first takes all 41.
  const Case cases[] = {
      {"100 characters into size 41", hundred, true, hundred.substr(0, 40), hundred.substr(40, 40)},
      {"a surrogate pair stays whole", pair, true, pair.substr(0, 39), pair.substr(39, 39)},
      {"a short address goes whole", u"Taipei", true, u"Taipei", u""},
      {"without a second field the first takes what fits", hundred, false, hundred.substr(0, 41), u""},
  };
  auto addr = plat::com::DispatchTable::Create();
  Variant answer;
  // The handler refers to the variable, so each row sets its answer there without registering
  // again.
  addr->On(u"PopupAddress", [&answer](std::vector<Variant>&) { return answer; });
  plat::winsys::RegisterFactory(u"MerrowC.Class1", [&] { return plat::DispatchPtr(addr); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer holds the address first and the postal code second.
    answer = plat::VarArrayOf({Variant(c.address), Variant(u"106")});
    StartForm();
    auto* ds = AddDataSet(form, {{u"ADDR1", 41}, {u"ADDR2", 41}, {u"ZIP", 5}});
    form->F2openAddressField(ds->FieldByName(u"ADDR1"), c.second ? ds->FieldByName(u"ADDR2") : nullptr,
                             ds->FieldByName(u"ZIP"));
    EXPECT_EQ(ds->FieldByName(u"ADDR1")->AsString(), c.first);
    EXPECT_EQ(ds->FieldByName(u"ADDR2")->AsString(), c.rest);
    EXPECT_EQ(ds->FieldByName(u"ZIP")->AsString(), u"106");
    form->Free();
    form = nullptr;
  }
  // The factory refers to a local of this test and must not stay registered after it returns.
  plat::winsys::UnregisterFactory(u"MerrowC.Class1");
}

TEST_F(RadicalTest, TheDatePickerStartsFromTheFieldsDateAndWritesTheAnswer) {
  StartForm();
  auto* ds = AddDataSet(form, {{u"TI003", 8}});
  plat::data::Field* f = ds->FieldByName(u"TI003");
  f->SetAsString(u"20231201");
  shell.inputDate->Returns(u"ShowInputDay", WideString(u"20240105"));
  form->FDateType = 4;
  form->F2openDayField(f);
  const auto calls = shell.inputDate->CallsTo(u"ShowInputDay");
  ASSERT_EQ(calls.size(), 1u);
  // The request is an array with the ROC flag first and the starting date second. The date is
  // handed over as the field's own text, 20231201, even for a ROC form.
  const Variant& request = calls[0].argsIn[0];
  EXPECT_TRUE(request[0].ToBool()) << "date order 4 is a ROC form";
  EXPECT_EQ(plat::VarToStr(request[1]), u"20231201");
  EXPECT_EQ(f->AsString(), u"20240105");
}

// ---- Help ----------------------------------------------------------------------------------

TEST_F(RadicalTest, F1OpensTheHelpOfTheProgramsKindOrNone) {
  struct Case {
    WideView program;
    bool shown;
    WideView context;
  };
  const Case cases[] = {
      {u"VORI09", true, u"11090000"},
      {u"VORA05", true, u"61050000"},
      {u"LEMM07", true, u"81070000"},
      {u"VORQ09", false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formstest::U8(c.program));
    shell.task->ClearCalls();
    MakeForm(RadicalOptions{true, WideString(c.program)});
    form->SendKey(plat::ui::VK_F1);
    const auto calls = shell.task->CallsTo(u"CallHelp");
    ASSERT_EQ(calls.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      // Help is asked for by the first three letters of the program id, VOR or LEM in these rows.
      EXPECT_EQ(plat::VarToStr(calls[0].argsIn[0][0]), WideString(c.program).substr(0, 3));
      EXPECT_EQ(plat::VarToStr(calls[0].argsIn[0][1]), c.context);
    }
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, TheVersionWindowIsOptional) {
  StartForm();
  form->ShowVersionInfo();  // no version tool installed: nothing happens
  auto tool = plat::com::DispatchTable::Create();
  tool->Returns(u"ShowVersion", Variant());
  plat::winsys::RegisterFactory(u"KVUtils.Class1", [&] { return plat::DispatchPtr(tool); });
  form->ShowVersionInfo();
  // Unregistering comes before the asserts, since a failed ASSERT returns at once and would leave
  // a factory that refers to a local.
  plat::winsys::UnregisterFactory(u"KVUtils.Class1");
  const auto calls = tool->CallsTo(u"ShowVersion");
  ASSERT_EQ(calls.size(), 1u);
  // The label with its padding is exactly 13 characters, so the text behind it is left open.
  EXPECT_EQ(plat::VarToStr(calls[0].argsIn[0]).substr(0, 13), u"F2Window   : ");
}

// ---- A window's pick windows on the server in process ----
// The request the login context builds reaches the shell, the pick
// definitions offer their rows for the values handed over, and what is
// picked comes back to the window.

namespace {

// Runs a real window against the server in process, with one pick definition of its own. The rows
// offered come from the definition's query, not from a scripted shell answer.
class WindowPickTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", formstest::kAllRights);
    // The definition is found by TSTBA and 01, and its query takes the value handed over as ?1.
    // The value A thus offers the TSTBA rows whose BA003 is A, in the order of BA001.
    db->Execute(
        u"INSERT INTO SRV_PICK VALUES ('TSTBA', '01', '測試', "
        u"'SELECT BA001, BA002 FROM TSTBA WHERE BA003 = ?1 ORDER BY BA001')");
    form = plat::Create<basetest::TfrmBaseTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    ASSERT_TRUE(StartWindow(*form));
  }
  void TearDown() override {
    // The window is freed before the base class takes down what it set up for it.
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }
  // The value fills the definition's ?1; the kind, the sub kind and the remaining arguments are
  // the same for each pick.
  Variant Pick(const char16_t* value, bool multiple, const char16_t* search = u"") {
    return form->F2openWin(Variant(u"TSTBA"), Variant(u"01"), Variant(value), search, multiple, false, u"", 0);
  }
  // Joins the first cell of each row with commas. Empty and other values that are no array get
  // texts of their own, so a failure tells a pick without result from a malformed answer.
  static std::string Codes(const Variant& answer) {
    if (!answer.IsArray()) return answer.IsEmpty() ? "<nothing>" : "<not rows>";
    std::string out;
    for (const Variant& row : answer.Array().Items()) out += (out.empty() ? "" : ",") + plat::U8(row[0].ToString());
    return out;
  }

  basetest::TfrmBaseTestWindow* form = nullptr;
};

TEST_F(WindowPickTest, WithoutAPickerTheDefinitionsAnswerTheWindow) {
  // With no picker present a multiple pick takes every offered row, and the single pick below
  // takes just the first.
  EXPECT_EQ(Codes(Pick(u"A", true)), "B001,B002");
  EXPECT_EQ(Codes(Pick(u"A", false)), "B001");
  EXPECT_EQ(Codes(Pick(u"B", true, u"芭")), "B004");  // the search text narrows the offer
  EXPECT_EQ(Codes(Pick(u"Z", true)), "<nothing>");
  // An unknown kind answers like a query without rows, with no exception to the caller.
  EXPECT_EQ(Codes(form->F2openWin(Variant(u"NOSUCH"), Variant(u"01"), Variant(), u"", true, false, u"", 0)),
            "<nothing>");
}

TEST_F(WindowPickTest, AScriptedPickerAnswersEachWindowInTurnAndTheRequestsAreKept) {
  formstest::ScriptedPicker picker(*shellTask);
  // The three scripts are used in this order, one per pick. Numbers count offered rows from 1, so
  // {2, 1} returns the second row before the first, while Rows answers with cells that were never
  // offered.
  picker.Offered({2, 1}).Rows(plat::VarArrayOf({plat::VarArrayOf({u"X1", u"own"})})).Offered({9});
  EXPECT_EQ(Codes(Pick(u"A", true, u"B00")), "B002,B001");
  EXPECT_EQ(Codes(Pick(u"B", false)), "X1");
  EXPECT_EQ(Codes(Pick(u"A", true)), "<nothing>");  // no ninth row
  EXPECT_EQ(Codes(Pick(u"A", true)), "<nothing>");  // the scripts are used up
  const auto& asked = picker.Requests();
  // The pick made after the scripts ran out is recorded too, which makes four.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].mainKind, u"TSTBA");
  EXPECT_EQ(asked[0].subKind, u"01");
  EXPECT_TRUE(asked[0].values.Identical(u"A"));
  EXPECT_EQ(asked[0].searchText, u"B00");
  EXPECT_TRUE(asked[0].multiple);
  EXPECT_FALSE(asked[1].multiple);
  EXPECT_EQ(asked[1].offer.caption, u"測試");
  EXPECT_EQ(asked[1].offer.rows.size(), 2u);  // B003 and B004
  // Four picks of the same kind leave a single entry.
  EXPECT_EQ(form->FBrain->AdmmiGroup(), u"TSTBA - 01");
}

}  // namespace
