// The single-table window against the SQLite application server, in
// process: a small window on table TSTBA queried, browsed, added to (with a
// number the server may change), edited, deleted, saved and cancelled;
// continuous entry with the remembered field, the host's one-record
// actions, the header keys required and locked, the Enter key along the
// header fields, and the stored rows read back from the database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using singletest::TfrmSingleTestWindow;

namespace {

using formstest::kAllRights;

using Names = std::vector<std::string>;

class SingleCFTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", kAllRights);
    // A serial column the server numbers when the window describes it.
    db->ExecuteScript(
        u"ALTER TABLE TSTBA ADD COLUMN BA005 NVARCHAR(10) DEFAULT '';"
        u"UPDATE TSTBA SET BA005 = 'S' || substr(BA001, 2);"
        u"INSERT OR REPLACE INTO SRV_MESSAGE VALUES ('I', '000006', '%s 已變更為 %s');");
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // The window started by the host with the action, its values and
  // condition, and shown.
  TfrmSingleTestWindow* StartForm(TSetAction action = saNone, const Variant& data = Variant(),
                                  WideView condition = u"") {
    form = plat::Create<TfrmSingleTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->FSetAction = action;
    form->FActionData = data;
    form->FCondition = WideString(condition);
    EXPECT_TRUE(StartWindow(*form));
    return form;
  }

  // Started with every record opened by the host's condition.
  TfrmSingleTestWindow* StartWithAll() { return StartForm(saNone, Variant(), u"BA001 <> N''"); }

  ClientDataSet* Main() const { return form->MainDataSet(); }
  std::string Value(WideView field) const { return U8(Main()->FieldByName(field)->AsWideString()); }
  void Set(WideView field, WideView value) { Main()->FieldByName(field)->SetAsString(value); }

  // The stored rows, each "BA001|BA002|BA003|BA005".
  Names StoredRows() {
    Names out;
    for (const auto& row : db->Query(u"SELECT BA001, BA002, BA003, BA005 FROM TSTBA ORDER BY BA001").rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + U8(plat::VarToStr(row[i]));
      out.push_back(line);
    }
    return out;
  }

  Names Codes() const {
    Names codes;
    for (const auto& d : driver.Dialogs()) codes.push_back(U8(d.request.code));
    return codes;
  }

  void Answer(WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(code), answer, false});
  }

  // A two-row array of default values: field names, then values.
  static Variant Defaults(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    Variant v = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(values.size()) - 1}});
    int j = 0;
    for (const auto& [name, value] : values) {
      v.At(0, j) = Variant(name);
      v.At(1, j) = Variant(value);
      ++j;
    }
    return v;
  }

  static Names Elements(const Variant& array) {
    Names out;
    if (!plat::VarIsArray(array)) return out;
    for (int i = plat::VarArrayLowBound(array, 1); i <= plat::VarArrayHighBound(array, 1); ++i)
      out.push_back(U8(plat::VarToStr(array[i])));
    return out;
  }

  TfrmSingleTestWindow* form = nullptr;
};

// ---- Query and browse -------------------------------------------------------------------------

TEST_F(SingleCFTest, TheHostsConditionOpensTheRecordsAndTheQueryDialogRequeries) {
  StartForm(saNone, Variant(), u"BA003 = N'B'");
  EXPECT_EQ(Main()->RecordCount(), 2);
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_TRUE(form->FCondition.empty());

  // Confirmed with no condition, the dialog brings every record; the
  // header grid's page is shown.
  driver.ScriptModal(u"QBEForm", {plat::ui::ModalStep::Click(u"BBOK")});
  EXPECT_TRUE(form->btnQuery->UserClick());
  EXPECT_EQ(Main()->RecordCount(), 4);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsBrowse);
  EXPECT_TRUE(form->btnRefresh2->Enabled());
  EXPECT_TRUE(Codes().empty());
}

TEST_F(SingleCFTest, AHostConditionWithTheEditActionEditsTheFirstRecordItReturns) {
  StartForm(saEdit, Variant(), u"BA003 = N'B'");
  EXPECT_EQ(form->FDataPhase, dpEdit);
  EXPECT_EQ(Value(u"BA001"), "B003");
  // The key of a stored record cannot be changed; the other fields can.
  EXPECT_FALSE(form->edBA001->Enabled());
  EXPECT_TRUE(form->edBA002->Enabled());
  Set(u"BA002", u"柳丁");
  form->btnOK->Click();
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_EQ(StoredRows()[2], "B003|柳丁|B|S003");
  EXPECT_TRUE(Codes().empty());
}

// ---- Add, continuous entry, numbering ----------------------------------------------------------

TEST_F(SingleCFTest, SavingANewRecordStartsTheNextWithTheRememberedField) {
  StartWithAll();
  ASSERT_TRUE(form->btnAdd->UserClick());
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_TRUE(form->edBA001->Enabled());
  EXPECT_TRUE(form->btnOK->Enabled());
  EXPECT_TRUE(form->btnSave2->Enabled());
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsHead1);
  Set(u"BA001", u"B005");
  Set(u"BA002", u"葡萄");
  Set(u"BA003", u"C");
  form->btnOK->Click();
  EXPECT_EQ(StoredRows().back(), "B005|葡萄|C|");
  // The next record is under way at once and keeps the remembered field.
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(Main()->State(), plat::data::dsInsert);
  EXPECT_EQ(Value(u"BA003"), "C");
  EXPECT_EQ(Value(u"BA001"), "");

  // The single-record save ends in browse; the add button starts afresh.
  Set(u"BA001", u"B006");
  Set(u"BA002", u"西瓜");
  form->btnSave2->Click();
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_FALSE(form->FSaveOnly);
  EXPECT_EQ(StoredRows().back(), "B006|西瓜|C|");
  ASSERT_TRUE(form->btnAdd->UserClick());
  EXPECT_EQ(Value(u"BA003"), "");
  EXPECT_TRUE(Codes().empty());
}

TEST_F(SingleCFTest, AServerNumberThatDiffersFromTheOneEnteredIsReportedAndTheSaveStands) {
  StartWithAll();
  form->dm()->SerialField = u"BA005";
  form->dm()->SetIsWhat(plat::VarArrayOf({Variant(u"BA005")}));
  struct Case {
    const char16_t* key;
    const char16_t* serial;
    const char* stored;
    Names codes;
  } cases[] = {
      {u"B005", u"S9000", "B005|蓮霧|C|S9000", {}},         // free: kept
      {u"B006", u"S001", "B006|蓮霧|C|S005", {"I000006"}},  // taken: the next one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.key));
    driver = plat::ui::ScriptedUiDriver();
    Answer(u"I000006", plat::ui::mrOk);
    ASSERT_TRUE(form->DoMyAdd(true));
    Set(u"BA001", c.key);
    Set(u"BA002", u"蓮霧");
    Set(u"BA003", u"C");
    Set(u"BA005", c.serial);
    form->btnOK->Click();
    EXPECT_EQ(StoredRows().back(), c.stored);
    EXPECT_EQ(Codes(), c.codes);
    // Reported or not, the save succeeded and entry goes on.
    EXPECT_FALSE(form->FSaveError);
    EXPECT_EQ(form->FDataPhase, dpInsert);
  }
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  const WideString text = driver.Dialogs()[0].request.text;
  EXPECT_NE(text.find(u"S005"), WideString::npos) << U8(text);
  EXPECT_NE(text.find(u"流水號"), WideString::npos) << U8(text);
  EXPECT_EQ(form->FFixedSeq2, u"S005");
}

TEST_F(SingleCFTest, TheNumberServiceGivesTheNextFreeNumberUntilTheRangeIsUsedUp) {
  StartWithAll();
  ASSERT_TRUE(form->btnAdd->UserClick());
  WideString first;
  WideString second;
  form->GetSeqNo(first);
  form->GetSeqNo(second);
  EXPECT_EQ(first, u"0001");
  EXPECT_EQ(second, u"0002");
  EXPECT_TRUE(Codes().empty());

  // A used-up range gives no number and says so.
  db->Execute(u"UPDATE SRV_SEQUENCE SET LAST_NO = 9999");
  WideString none = u"untouched";
  form->GetSeqNo(none);
  EXPECT_EQ(none, u"");
  EXPECT_EQ(Codes(), (Names{"E101443"}));
}

TEST_F(SingleCFTest, TheNumberIsAskedForTheDocumentDateInTheCompanysDateOrder) {
  StartWithAll();
  ASSERT_TRUE(form->btnAdd->UserClick());
  Set(u"BA003", u"20260315");
  struct Case {
    const char16_t* dateField;
    int dateType;
    WideString date;
  } cases[] = {
      {u"", 1, plat::FormatDateTime(u"yyyymmdd", plat::Today())},  // no such field: today
      {u"BA003", 1, u"20260315"},
      {u"BA003", 4, u"1150315"},  // the ROC year first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateType);
    form->dm()->SeqDateField = c.dateField;
    form->FDateType = c.dateType;
    WideString number;
    form->GetSeqNo(number);
    EXPECT_EQ(number, u"0001");
    // The number service keeps one sequence per table, keys and date.
    const auto rows =
        db->Query(u"SELECT COUNT(*) FROM SRV_SEQUENCE WHERE SEQ_KEY = ?", {Variant(u"TSTBA|BA001|" + c.date + u"|")})
            .rows;
    EXPECT_EQ(plat::VarToStr(rows[0][0]), u"1");
  }
  EXPECT_TRUE(Codes().empty());
}

TEST_F(SingleCFTest, AFailedNumberIsRefusedWithItsLabelAndTheEntriesStay) {
  StartWithAll();
  for (const char16_t* marker : {c_sSeqNoUnknown, c_sSeqNoFailed}) {
    SCOPED_TRACE(U8(marker));
    driver = plat::ui::ScriptedUiDriver();
    ASSERT_TRUE(form->btnAdd->UserClick());
    // The document type numbers this record.
    form->dm()->SetIsSeq(true);
    ASSERT_EQ(form->dm()->SeqField, u"BA001");
    Set(u"BA001", marker);
    Set(u"BA002", u"奇異果");
    form->btnOK->Click();
    EXPECT_EQ(Codes(), (Names{std::string("E") + U8(c_sNoDocumentNumberCode)}));
    ASSERT_FALSE(driver.Dialogs().empty());
    EXPECT_NE(driver.Dialogs()[0].request.text.find(u"代號"), WideString::npos);
    EXPECT_EQ(StoredRows().size(), 4u);
    EXPECT_EQ(form->FDataPhase, dpInsert);
    EXPECT_EQ(Main()->State(), plat::data::dsInsert);
    EXPECT_EQ(Value(u"BA002"), "奇異果");
    EXPECT_TRUE(form->FSaveError);
    form->DoMyCancel(false);
  }
}

// ---- Keys and required fields -------------------------------------------------------------------

TEST_F(SingleCFTest, AnEmptyHeaderKeyIsRefusedBeforeTheOtherRequiredFields) {
  StartWithAll();
  ASSERT_TRUE(form->btnAdd->UserClick());
  form->btnOK->Click();
  ASSERT_EQ(Codes(), (Names{"E000003"}));
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"代號"), WideString::npos) << U8(driver.Dialogs()[0].request.text);
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(StoredRows().size(), 4u);
}

TEST_F(SingleCFTest, EnterStepsAlongTheFieldsAndPagesAndSavesOnTheLast) {
  StartWithAll();
  ASSERT_TRUE(form->btnAdd->UserClick());
  EXPECT_EQ(form->LastFocus, form->edBA004);
  form->edBA001->SetFocus();
  Set(u"BA001", u"B007");
  form->SendKey(plat::ui::VK_RETURN);
  EXPECT_EQ(form->ActiveControl(), form->edBA002);
  Set(u"BA002", u"芒果");
  // The last field of a page leads to the next page.
  form->edBA003->SetFocus();
  form->SendKey(plat::ui::VK_RETURN);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsHead2);
  EXPECT_EQ(StoredRows().size(), 4u);
  // The last field of the last page saves.
  form->edBA004->SetFocus();
  form->SendKey(plat::ui::VK_RETURN);
  EXPECT_EQ(StoredRows().back(), "B007|芒果||");
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsHead1);
  EXPECT_TRUE(Codes().empty());
}

TEST_F(SingleCFTest, KeysAreLockedInEditAndThePageButtonsWorkOnlyWhileEntering) {
  StartWithAll();
  auto* pick = dynamic_cast<plat::ui::Button*>(form->FindComponent(u"btnPick"));
  ASSERT_TRUE(pick);
  struct Case {
    const char* phase;
    std::function<void()> enter;
    bool keyEnabled;
    bool buttonEnabled;
    bool readOnly;
  } cases[] = {
      {"browse", [] {}, true, false, true},
      {"edit", [this] { ASSERT_TRUE(form->btnEdit->UserClick()); }, false, true, false},
      {"insert", [this] { ASSERT_TRUE(form->btnAdd->UserClick()); }, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    c.enter();
    EXPECT_EQ(form->edBA001->Enabled(), c.keyEnabled);
    EXPECT_TRUE(form->edBA002->Enabled());
    EXPECT_EQ(pick->Enabled(), c.buttonEnabled);
    EXPECT_EQ(Main()->ReadOnly(), c.readOnly);
    EXPECT_EQ(form->tbsBrowse->Enabled(), c.readOnly);
    form->DoMyCancel(false);
  }
}

TEST_F(SingleCFTest, CtrlArrowsTurnThePagesButNeverToTheBrowsePageWhileEditing) {
  StartWithAll();
  plat::ui::TabSheet* head1 = form->tbsHead1;
  plat::ui::TabSheet* head2 = form->tbsHead2;
  plat::ui::TabSheet* browse = form->tbsBrowse;
  auto press = [this](plat::ui::Word key) {
    form->SendKey(key, {plat::ui::ssCtrl});
    return form->pgHead->ActivePage();
  };
  // Browsing, the pages go round through the browse page.
  form->pgHead->SetActivePage(head1);
  EXPECT_EQ(press(plat::ui::VK_RIGHT), head2);
  EXPECT_EQ(press(plat::ui::VK_RIGHT), browse);
  EXPECT_EQ(press(plat::ui::VK_RIGHT), head1);
  EXPECT_EQ(press(plat::ui::VK_LEFT), browse);

  ASSERT_TRUE(form->btnEdit->UserClick());
  EXPECT_EQ(form->pgHead->ActivePage(), head1);
  EXPECT_FALSE(browse->Enabled());
  EXPECT_EQ(press(plat::ui::VK_LEFT), head2);
  EXPECT_EQ(press(plat::ui::VK_RIGHT), head1);
  EXPECT_EQ(press(plat::ui::VK_RIGHT), head2);
  EXPECT_EQ(press(plat::ui::VK_RIGHT), head1);
  form->DoMyCancel(false);
  EXPECT_TRUE(browse->Enabled());
}

TEST_F(SingleCFTest, APageWhoseHideRightIsSetCannotBeEnteredButTheFirstAlwaysCan) {
  StartWithAll();
  form->pgHead->SetActivePage(form->tbsHead1);
  EXPECT_TRUE(form->pgHead->UserSelectPage(form->tbsHead2));
  form->FAppPower.Include(BasePage1Hide).Include(BasePage0Hide);
  form->pgHead->UserSelectPage(form->tbsHead1);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsHead1);
  form->pgHead->UserSelectPage(form->tbsHead2);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsHead1);
  form->pgHead->UserSelectPage(form->tbsBrowse);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsBrowse);
}

TEST_F(SingleCFTest, TheDictionarysRequiredFieldsJoinTheMainEntryAndAreColoured) {
  // The dictionary's required fields of the main table, third column.
  db->ExecuteScript(
      u"INSERT INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('ADMMD', '03', 'Q', 'SELECT ?1, 1, ''BA005'' UNION ALL SELECT ?1, 2, ''BA00''', 'ROWS');");
  StartWithAll();
  // BA00 is part of a name in the list already.
  EXPECT_EQ(form->FRequiredFields, u"cdsMain:BA002,BA005;");
  EXPECT_EQ(form->edBA005->GetColor(), c_RequiredFieldColor);
  EXPECT_EQ(form->edBA002->GetColor(), c_RequiredFieldColor);
  EXPECT_EQ(form->edBA001->GetColor(), c_KeyFieldColor);
  EXPECT_NE(form->edBA003->GetColor(), c_RequiredFieldColor);

  ASSERT_TRUE(form->btnAdd->UserClick());
  Set(u"BA001", u"B012");
  Set(u"BA002", u"酪梨");
  form->btnOK->Click();
  EXPECT_EQ(Codes(), (Names{"E000003"}));
  ASSERT_FALSE(driver.Dialogs().empty());
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"流水號"), WideString::npos);
}

TEST_F(SingleCFTest, OutsideCodePage950TheImageCombosFieldsBecomeRequired) {
  struct Case {
    const char* uiCodePage;
    const char16_t* required;
  } cases[] = {
      {"950", u"cdsMain:BA002"},
      {"936", u"cdsMain:BA002,BA003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uiCodePage);
    WriteClientIni(std::string("[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=") + c.uiCodePage +
                   "\nDBCodePage=950\n[Server Information]\nComputerName=127.0.0.1\n");
    StartWithAll();
    form->AddImageComboRequiredFields();
    EXPECT_EQ(form->FRequiredFields, c.required);
    // A second call finds the field listed already.
    form->AddImageComboRequiredFields();
    EXPECT_EQ(form->FRequiredFields, c.required);
    form->Free();
    form = nullptr;
  }
}

TEST(SingleCFFieldListTest, DictionaryFieldsGoIntoTheMainEntryWhichComesFirst) {
  struct Case {
    const char16_t* list;
    std::vector<WideString> fields;
    const char16_t* merged;
  } cases[] = {
      {u"cdsBody1:TD003", {u"TC001", u"TC002"}, u"cdsMain:TC001,TC002;cdsBody1:TD003"},
      {u"", {u"TC001"}, u"cdsMain:TC001;"},
      {u"cdsBody1:TD003;cdsMain:TC004", {u"TC001"}, u"cdsMain:TC004,TC001;cdsBody1:TD003"},
      // The last entry naming the main dataset wins; its spelling stays.
      {u"CDSMAIN:TC009;cdsBody1:TD003;cdsMain:TC004", {u"TC005"}, u"cdsMain:TC004,TC005;cdsBody1:TD003"},
      // A name inside a longer one, or already there, is not added again.
      {u"cdsMain:TC0041", {u"TC004", u"TC0041", u"TC006"}, u"cdsMain:TC0041,TC006;"},
      // Nothing from the dictionary: the list stays as it is.
      {u"cdsBody1:TD003", {}, u"cdsBody1:TD003"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(TfrmSingle::MergeMainFields(c.list, c.fields)), U8(c.merged)) << U8(c.list);
}

// ---- Edit, delete, cancel -------------------------------------------------------------------------

TEST_F(SingleCFTest, DeleteAsksAndRemovesTheRecordOnTheServer) {
  StartWithAll();
  Answer(u"C000001", plat::ui::mrOk);
  EXPECT_TRUE(form->DoMyDelete(true));
  EXPECT_EQ(Codes(), (Names{"C000001"}));
  EXPECT_EQ(StoredRows().front(), "B002|香蕉|A|S002");
  EXPECT_EQ(form->FDataPhase, dpBrowse);
}

TEST_F(SingleCFTest, AFailedSaveKeepsTheEditsUntilTheUserAgreesToDropThem) {
  StartWithAll();
  ASSERT_TRUE(form->btnEdit->UserClick());
  // The server refuses every change.
  db->ExecuteScript(u"CREATE TRIGGER refuse BEFORE UPDATE ON TSTBA BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Set(u"BA002", u"蘋果乾");
  form->btnOK->Click();
  EXPECT_TRUE(form->FSaveError);
  EXPECT_EQ(Codes().back(), "E000008");
  EXPECT_EQ(Main()->State(), plat::data::dsEdit);
  EXPECT_EQ(Value(u"BA002"), "蘋果乾");

  driver = plat::ui::ScriptedUiDriver();
  Answer(u"C000002", plat::ui::mrCancel);
  form->btnCancel->Click();
  EXPECT_EQ(Value(u"BA002"), "蘋果乾");
  EXPECT_EQ(form->FDataPhase, dpEdit);
  driver = plat::ui::ScriptedUiDriver();
  Answer(u"C000002", plat::ui::mrOk);
  form->btnCancel->Click();
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_EQ(Value(u"BA002"), "蘋果");
}

TEST_F(SingleCFTest, ASecondPrintWhileOneRunsIsIgnored) {
  StartWithAll();
  form->duringPrint = [this] { form->btnPrintClick(nullptr); };
  form->btnPrintClick(nullptr);
  EXPECT_EQ(form->prints, 1);
  EXPECT_FALSE(form->FButtonClick);
  form->duringPrint = nullptr;
  form->btnPrintClick(nullptr);
  EXPECT_EQ(form->prints, 2);
}

// ---- The host's one-record actions ----------------------------------------------------------------

TEST_F(SingleCFTest, AddOneOpensTheHostsValuesAndClosesWithTheKeysAndReturnCodeOne) {
  StartForm(saAddOne, Defaults({{u"BA001", u"B008"}, {u"BA002", u"桃子"}}));
  EXPECT_TRUE(form->FOneRec);
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(Value(u"BA001"), "B008");
  EXPECT_EQ(Value(u"BA002"), "桃子");
  form->btnOK->Click();
  EXPECT_EQ(StoredRows().back(), "B008|桃子||");
  EXPECT_EQ(Elements(form->FActionResult), (Names{"B008"}));
  // Only the close gives the return code.
  EXPECT_EQ(form->FReturnCode, 1);
}

TEST_F(SingleCFTest, AddTwoGoesOnEnteringAndHandsBackTheKeysOfTheLastSave) {
  StartForm(saAddTwo, Defaults({{u"BA002", u"李子"}}));
  EXPECT_FALSE(form->FOneRec);
  for (const char16_t* key : {u"B010", u"B011"}) {
    Set(u"BA001", key);
    form->btnOK->Click();
    EXPECT_EQ(Elements(form->FActionResult), (Names{U8(key)}));
    EXPECT_EQ(form->FDataPhase, dpInsert);
  }
  EXPECT_EQ(Value(u"BA002"), "李子");
  form->DoMyCancel(false);
  form->Close();
  EXPECT_EQ(form->FReturnCode, 1);
  EXPECT_EQ(Elements(form->FActionResult), (Names{"B011"}));
}

TEST_F(SingleCFTest, TheHeadKeyArraySplitsAtEveryDoubleBar) {
  StartForm(saNone, Variant(), u"BA001 = N'B001'");
  EXPECT_EQ(U8(form->GetHeadKeyValues(u";")), "B001");
  EXPECT_EQ(Elements(form->GetHeadKeyArray()), (Names{"B001"}));
  ASSERT_TRUE(form->btnEdit->UserClick());
  Set(u"BA001", u"A||B");
  EXPECT_EQ(Elements(form->GetHeadKeyArray()), (Names{"A", "B"}));
  form->DoMyCancel(false);
}

TEST_F(SingleCFTest, TheSystemColumnsOfBothGridsShowOnlyWithTheManagerFields) {
  StartWithAll();
  for (plat::dbui::TableView* view : {static_cast<plat::dbui::TableView*>(form->gdHeadDBTableView1),
                                      static_cast<plat::dbui::TableView*>(form->cxGridBrowseDBTableView1)}) {
    SCOPED_TRACE(U8(view->Name()));
    plat::dbui::GridColumn* creator = view->GetColumnByFieldName(u"CREATOR");
    plat::dbui::GridColumn* name = view->GetColumnByFieldName(u"BA002");
    ASSERT_TRUE(creator && name);
    EXPECT_FALSE(creator->Visible());
    EXPECT_TRUE(name->Visible());
    for (bool down : {true, false}) {
      form->miManager->SetDown(down);
      form->miManagerClick(form->miManager);
      EXPECT_EQ(creator->Visible(), down);
      EXPECT_TRUE(name->Visible());
    }
  }
}

// A column moved or sized by hand in either grid takes the same place or
// width in the other; a stored header layout reaches the browse grid too.
TEST_F(SingleCFTest, TheHeaderGridAndTheBrowseGridFollowEachOther) {
  StartWithAll();
  plat::dbui::TableView* head = form->gdHeadDBTableView1;
  plat::dbui::TableView* browse = form->cxGridBrowseDBTableView1;
  auto order = [](plat::dbui::TableView* view) {
    std::string out;
    for (plat::dbui::GridColumn* c : view->ColumnList()) out += U8(c->DataBinding()->FieldName()) + " ";
    return out;
  };
  ASSERT_TRUE(browse->UserMoveColumn(browse->GetColumnByFieldName(u"BA002"), 0));
  EXPECT_EQ(order(head), "BA002 BA001 CREATOR ");
  ASSERT_TRUE(head->UserSizeColumn(head->GetColumnByFieldName(u"BA001"), 133));
  EXPECT_EQ(browse->GetColumnByFieldName(u"BA001")->Width(), 133);

  // Set in code, the header grid alone changes, until the stored settings
  // are applied again.
  head->GetColumnByFieldName(u"CREATOR")->SetIndex(0);
  head->GetColumnByFieldName(u"BA002")->SetWidth(71);
  EXPECT_EQ(order(browse), "BA002 BA001 CREATOR ");
  form->DoLoadGridSetting(false);
  EXPECT_EQ(order(browse), order(head));
  EXPECT_EQ(browse->GetColumnByFieldName(u"BA002")->Width(), 71);
}

// The browse grid stays out of reach while a record is entered; typed into
// its filter row a name filters by any part; its last row remembers the
// count until the next query.
TEST_F(SingleCFTest, TheBrowseGridFiltersByPartsAndRestsWhileARecordIsEntered) {
  StartWithAll();
  form->dxDockBrowse->Show();
  plat::dbui::TableView* browse = form->cxGridBrowseDBTableView1;
  EXPECT_EQ(U8(browse->FilterRowInfoText()), "請輸入篩選條件");
  browse->SetFilterRowText(browse->GetColumnByFieldName(u"BA002"), u"果");
  ASSERT_EQ(browse->RowCount(), 1);  // an equal filter would find nothing
  EXPECT_EQ(U8(browse->RowDisplayText(0, browse->GetColumnByFieldName(u"BA002"))), "蘋果");
  browse->SetFilterRowText(browse->GetColumnByFieldName(u"BA002"), u"");

  EXPECT_EQ(form->FMasterRecordCount, 0);
  browse->SetFocusedRowIndex(browse->RowCount() - 1);
  EXPECT_EQ(form->FMasterRecordCount, Main()->RecordCount());
  form->btnQueryClick(form->btnQuery);
  EXPECT_EQ(form->FMasterRecordCount, 0);

  EXPECT_TRUE(form->cxGridBrowse->Enabled());
  form->DoMyEdit();
  EXPECT_FALSE(form->cxGridBrowse->Enabled());
  form->btnCancelClick(form->btnCancel);
  EXPECT_TRUE(form->cxGridBrowse->Enabled());
}

// Ctrl+C copies the header grid's rows only for a user who may export data;
// a double click on the grid opens the record on the first header page.
TEST_F(SingleCFTest, TheHeaderGridCopiesOnlyWithTheExportRightAndADoubleClickOpensTheRecord) {
  StartWithAll();
  form->pgHead->SetActivePage(form->tbsBrowse);
  ASSERT_TRUE(form->FocusControl(form->gdHead));
  for (bool mayExport : {false, true}) {
    SCOPED_TRACE(mayExport);
    plat::winsys::SetClipboardText(u"before");
    form->ExportOutPower = mayExport;
    form->SendKey(u'C', {plat::ui::ssCtrl});
    const std::string copied = U8(plat::winsys::ClipboardText());
    if (mayExport)
      EXPECT_EQ(copied.substr(0, 5), "B001\t");
    else
      EXPECT_EQ(copied, "before");
  }
  form->gdHead->OnDblClick(form->gdHead);
  EXPECT_EQ(form->pgHead->ActivePageIndex(), 0);
}

TEST_F(SingleCFTest, TheStatusBarsPanelBeforeTheLastFollowsTheWindowsWidth) {
  StartWithAll();
  for (int width : {900, 1200}) {
    form->SetWidth(width);
    EXPECT_EQ(form->Status->Panels(1)->Width(), width - 200);
    EXPECT_EQ(form->Status->Panels(0)->Width(), 80);
  }
}

// ---- Stored layout ------------------------------------------------------------------------------------

TEST_F(SingleCFTest, TheHeaderGridIsStoredWithTheWidthAndPlaceOfItsColumnsOnly) {
  StartWithAll();
  plat::MemoryStream stream;
  ASSERT_TRUE(form->GridStoreToStream(stream));
  const WideString text = plat::StreamText(stream);
  EXPECT_NE(text.find(u"gdHeadDBTableView1"), WideString::npos) << U8(text);
  EXPECT_NE(text.find(u"gdHeadDBTableView1BA002\tWidth=64\tIndex=1"), WideString::npos) << U8(text);
  EXPECT_EQ(text.find(u"Visible="), WideString::npos) << U8(text);
  EXPECT_EQ(text.find(u"FilterRow"), WideString::npos) << U8(text);
  // The hooks are gone afterwards.
  EXPECT_FALSE(form->gdHeadDBTableView1->OnGetStoredProperties);
}

}  // namespace
