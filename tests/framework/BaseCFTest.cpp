// The base maintenance window against the SQLite application server, in
// process: a small window on table TSTBA queried, browsed, added to, edited,
// deleted, saved and cancelled, with the data phase in the status bar, the
// buttons per phase and per rights, the required-field check and the record
// rights of each row; the stored rows are read back from the database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/Styles.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using basetest::TfrmBaseTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;

namespace {

using formstest::kAllRights;

// Fixture that runs one window at a time against a real database. Tests change data through the
// window and read it back through db, so a client-side result cannot pass for a stored one.
class BaseCFTest : public formstest::BaseWindowServerTest {
 protected:
  // The base set-up comes first because the rights are stored with its help. They must be in place
  // before a window starts, so a test with other rights sets them before StartForm.
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    Rights(kAllRights);
  }

  // The window goes before the base tears down what it is connected to. A test that frees the
  // window itself must set form to null, or it would be freed twice here.
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // The rights text the server hands out for the user and program.
  void Rights(WideView power) { SetRights(u"DEMO", power); }

  // The window created, initialised with the host's values and shown.
  TfrmBaseTestWindow* StartForm() {
    // The pointer is overwritten without freeing an earlier window, so a test that starts a second
    // one has to free the first.
    form = plat::Create<TfrmBaseTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    EXPECT_TRUE(StartWindow(*form));
    return form;
  }

  // Starts the window and queries every row in key order.
  TfrmBaseTestWindow* StartAndQuery() {
    StartForm();
    // The window takes its where and order texts from these two members when DoMyQuery runs, so
    // they are set before the call.
    form->queryWhere = u"All";
    form->queryOrder = u"BA001";
    EXPECT_TRUE(form->DoMyQuery());
    return form;
  }

  ClientDataSet* Main() const { return form->MainDataSet(); }
  std::string Current(WideView field = u"BA001") const { return U8(Main()->FieldByName(field)->AsWideString()); }

  // Values of one field of every client row, in order; the cursor is kept.
  std::vector<std::string> ClientColumn(WideView field = u"BA001") const {
    // Walks the whole dataset and then looks for the row it started from by its BA001 value, which
    // works because the key is unique. The walk scrolls, so the window's scroll handling runs for
    // each row passed.
    std::vector<std::string> out;
    ClientDataSet* cds = Main();
    // A closed dataset gives an empty list instead of an error.
    if (!cds->Active()) return out;
    const WideString at = cds->FieldByName(u"BA001")->AsWideString();
    for (cds->First(); !cds->Eof(); cds->Next()) out.push_back(U8(cds->FieldByName(field)->AsWideString()));
    cds->First();
    while (!cds->Eof() && cds->FieldByName(u"BA001")->AsWideString() != at) cds->Next();
    return out;
  }

  // The stored rows, each "BA001|BA002|BA003".
  std::vector<std::string> StoredRows() {
    std::vector<std::string> out;
    // Goes straight to the database and sorts by key, so index 0 is B001 and index 1 is B002
    // whatever order the window shows. A Null column gives an empty part, as in "B009|櫻桃|".
    for (const auto& row : db->Query(u"SELECT BA001, BA002, BA003 FROM TSTBA ORDER BY BA001").rows)
      out.push_back(U8(plat::VarToStr(row[0])) + "|" + U8(plat::VarToStr(row[1])) + "|" + U8(plat::VarToStr(row[2])));
    return out;
  }

  // Message codes in the order shown, since the driver was last replaced. An empty list means that
  // the user was not disturbed.
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const auto& d : driver.Dialogs()) codes.push_back(U8(d.request.code));
    return codes;
  }

  std::string Phase() const { return U8(form->Status->Panels(0)->Text()); }

  // The enabled ones of the buttons the button state decides, by name.
  std::vector<std::string> EnabledButtons() const {
    // Names come out in the order of this table, not of the screen, so expected lists must follow
    // it.
    std::vector<std::string> out;
    const std::pair<const char*, plat::ui::BarItem*> buttons[] = {
        {"btnAdd", form->btnAdd},       {"btnQuery", form->btnQuery},   {"btnEdit", form->btnEdit},
        {"btnDelete", form->btnDelete}, {"btnDPrint", form->btnDPrint}, {"btnFirst", form->btnFirst},
        {"btnPrior", form->btnPrior},   {"btnNext", form->btnNext},     {"btnLast", form->btnLast},
    };
    for (const auto& [name, item] : buttons)
      if (item->Enabled()) out.push_back(name);
    return out;
  }

  // Adds a lasting answer for a message code. Rules pile up in the driver, which is why looping
  // tests replace the driver between cases.
  void Answer(WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(code), answer, false});
  }

  // Null when no window is open; TearDown relies on that.
  TfrmBaseTestWindow* form = nullptr;
};

using Names = std::vector<std::string>;

// ---- The window resource ---------------------------------------------------------------------

TEST_F(BaseCFTest, TheResourceDeclaresTheRibbonWithItsCaptionsAndHandlers) {
  StartForm();
  // Items with clickBound false must have no handler, so a binding added by mistake fails as well
  // as a lost one.
  struct Item {
    plat::ui::BarItem* item;
    const char16_t* caption;
    bool clickBound;
  } items[] = {
      {form->btnAdd, u"新增", true},
      {form->btnQuery, u"查詢", true},
      {form->btnEdit, u"修改", true},
      {form->btnDelete, u"刪除", true},
      {form->btnSubPrint, u"列印", false},
      {form->btnDPrint, u"列印", false},
      {form->btnPrior, u"上筆", true},
      {form->btnNext, u"下筆", true},
      {form->btnFirst, u"首筆", true},
      {form->btnLast, u"末筆", true},
      {form->btnReFresh, u"串查", false},
      {form->miViewItem, u"檢視圖檔(&V)", true},
      {form->miViewPDM, u"檢視PDM圖檔(&M)", true},
      {form->miGPM1, u"檢視符合GPM規範(&G)", false},
      {form->miGPM3, u"明細(&D)", true},
      {form->miGPM4, u"狀態查詢(&Q)", true},
      {form->miDesign, u"自訂畫面(&D)", true},
      {form->miRestore, u"回復預設值", true},
      {form->NG2, u"儲存檢視(&G)", true},
      {form->miUGSRestore, u"回復預設值(&U)", true},
      {form->miMainUDFRestore, u"回復預設值", true},
      {form->miBodyUDFRestore, u"回復預設值", true},
      {form->miToolBar, u"工具列(&S)", true},
      {form->miManager, u"管理欄位(&M)", true},
  };
  for (const Item& i : items) {
    SCOPED_TRACE(U8(i.item->Name()));
    EXPECT_EQ(i.item->Caption(), i.caption);
    EXPECT_EQ(i.item->OnClick.Assigned(), i.clickBound);
  }
  EXPECT_EQ(form->miRestore->Hint(), u"自訂畫面回復預設值");

  struct Tab {
    plat::ui::RibbonTab* tab;
    const char16_t* caption;
    std::vector<WideString> groups;
  } tabs[] = {
      {form->RbTabOften, u"常用", {u"編輯", u"列印", u"導覽", u"檢視"}},
      {form->RbTabData, u"資料", {u"管理", u"自訂義", u"儲存檢視"}},
      {form->RBTabFeatures, u"功能", {u"自訂單頭欄位", u"自訂單身欄位"}},
  };
  for (const Tab& t : tabs) {
    SCOPED_TRACE(U8(t.tab->Name()));
    EXPECT_EQ(t.tab->Caption(), t.caption);
    std::vector<WideString> groups;
    // Captions are collected in ribbon order, so a moved group fails the comparison too.
    for (plat::ui::RibbonTabGroup* g : t.tab->GroupList()) groups.push_back(g->Caption());
    EXPECT_EQ(groups, t.groups);
  }
  EXPECT_EQ(form->dxRibbon1->ActiveTab(), form->RbTabOften);
  // The last panel names the server the window is connected to.
  EXPECT_EQ(form->Status->Panels(form->Status->PanelCount() - 1)->Text(), u"127.0.0.1 - 211");
}

// ---- Query and navigation ---------------------------------------------------------------------

TEST_F(BaseCFTest, AQueryHandsItsWhereAndOrderTextsToTheServerUnchanged) {
  StartForm();
  // The texts must reach the server as written: "All" works in either letter case, DESC turns the
  // order round, and the doubled quote in O''Neil gives an empty result rather than an error.
  struct Case {
    const char16_t* where;
    const char16_t* order;
    Names keys;
  } cases[] = {
      {u"All", u"BA001", {"B001", "B002", "B003", "B004"}},
      {u"all", u"BA001 DESC", {"B004", "B003", "B002", "B001"}},
      {u"BA003 = N'B'", u"BA004 DESC", {"B004", "B003"}},
      {u"BA002 = N'O''Neil'", u"BA001", {}},
      {u"1=2", u"BA001", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    form->queryWhere = c.where;
    form->queryOrder = c.order;
    // Goes through the button rather than DoMyQuery, so the click handler and the enabled state
    // are covered as well.
    EXPECT_TRUE(form->btnQuery->UserClick());
    EXPECT_EQ(ClientColumn(), c.keys);
    EXPECT_EQ(form->FDataPhase, dpBrowse);
  }
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(BaseCFTest, NavigationButtonsMoveOverTheRowsAndStopAtTheEnds) {
  StartAndQuery();
  // The steps build on each other, starting at B001. Next on B004 stays at B004, and Prior remains
  // enabled even on B001, so the end of the data is handled by the move and not by the button
  // state.
  struct Step {
    plat::ui::BarItem* button;
    const char* current;
    bool priorEnabledAfter;
  } steps[] = {
      {form->btnNext, "B002", true}, {form->btnNext, "B003", true},  {form->btnLast, "B004", true},
      {form->btnNext, "B004", true}, {form->btnPrior, "B003", true}, {form->btnFirst, "B001", true},
      {form->miGPM3, "B001", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(U8(s.button->Name()) + " to " + s.current);
    // Click is followed by a look at the current row; for miGPM3 the row must not change.
    s.button->Click();
    EXPECT_EQ(Current(), s.current);
    EXPECT_EQ(form->btnPrior->Enabled(), s.priorEnabledAfter);
  }
  // The menu twins do what the buttons do.
  form->miLastClick(nullptr);
  EXPECT_EQ(Current(), "B004");
  form->miPriorClick(nullptr);
  EXPECT_EQ(Current(), "B003");
}

// ---- Button states --------------------------------------------------------------------------------

TEST_F(BaseCFTest, ButtonsFollowTheRightsTheWorkStylesAndTheDataPhase) {
  // Each case combines a rights text, work styles removed afterwards and an action. In the third
  // part of the rights text, "Y____Y_____" leaves query and print, while "_YY_____Y__" leaves add,
  // edit and delete. The navigation buttons depend on neither: they are enabled whenever rows are
  // being browsed.
  struct Case {
    const char* name;
    const char16_t* power;
    std::vector<TWorkStyle> cleared;
    const char* action;  // "browse", "edit", "insert", "empty"
    Names enabled;
  } cases[] = {
      {"every right while browsing",
       kAllRights,
       {},
       "browse",
       {"btnAdd", "btnQuery", "btnEdit", "btnDelete", "btnDPrint", "btnFirst", "btnPrior", "btnNext", "btnLast"}},
      {"editing disables all", kAllRights, {}, "edit", {}},
      {"inserting disables all", kAllRights, {}, "insert", {}},
      {"an empty result leaves add and query", kAllRights, {}, "empty", {"btnAdd", "btnQuery"}},
      {"query and output only",
       u"TSTB01,Y,N,Y____Y_____,NNNNNNN,NNNNNNN,P",
       {},
       "browse",
       {"btnQuery", "btnDPrint", "btnFirst", "btnPrior", "btnNext", "btnLast"}},
      {"add, edit and delete only",
       u"TSTB01,Y,N,_YY_____Y__,NNNNNNN,NNNNNNN,P",
       {},
       "browse",
       {"btnAdd", "btnEdit", "btnDelete", "btnFirst", "btnPrior", "btnNext", "btnLast"}},
      {"the host cleared delete",
       kAllRights,
       {wsDelete},
       "browse",
       {"btnAdd", "btnQuery", "btnEdit", "btnDPrint", "btnFirst", "btnPrior", "btnNext", "btnLast"}},
      {"the host cleared add, query and print",
       kAllRights,
       {wsAdd, wsQuery, wsPrint},
       "browse",
       {"btnEdit", "btnDelete", "btnFirst", "btnPrior", "btnNext", "btnLast"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rights(c.power);
    StartAndQuery();
    // Removed after the window has started and queried, so the buttons still show the old styles
    // until the state is worked out again.
    for (TWorkStyle s : c.cleared) form->FWorkStyle.Exclude(s);
    const std::string action = c.action;
    if (action == "edit") {
      ASSERT_TRUE(form->DoMyEdit());
    } else if (action == "insert") {
      ASSERT_TRUE(form->DoMyAdd(true));
    } else if (action == "empty") {
      form->queryWhere = u"1=2";
      ASSERT_TRUE(form->DoMyQuery());
    } else {
      // While browsing nothing else triggers a recalculation, so it is asked for here. The other
      // actions change the phase or the data and bring it about themselves.
      form->SetPowerFlags();
    }
    EXPECT_EQ(EnabledButtons(), c.enabled);
    // The open edit is dropped without a question before the window is freed, so no pending change
    // is left for the next case.
    if (action == "edit" || action == "insert") form->DoMyCancel(false);
    // A new window per case, because the rights are taken when the window starts.
    form->Free();
    form = nullptr;
  }
}

TEST_F(BaseCFTest, WithoutTheBaseWorkStyleOnlyTheDesignButtonsAreTouched) {
  StartAndQuery();
  // Without wsBase the state routine must stop after the design buttons.
  form->FWorkStyle.Exclude(wsBase);
  // Both buttons are set to the opposite of what a full recalculation would give: full rights
  // while browsing would enable btnEdit. Its staying disabled proves that it was skipped, and NG2
  // turning off proves that the routine ran.
  form->btnEdit->SetEnabled(false);
  form->NG2->SetEnabled(true);
  form->SetButtomState();
  EXPECT_FALSE(form->NG2->Enabled());
  EXPECT_FALSE(form->miDesign->Enabled());
  EXPECT_FALSE(form->btnEdit->Enabled());  // left as it was
}

// ---- Record rights per row ---------------------------------------------------------------------------

TEST_F(BaseCFTest, RecordLevelRightsFollowTheCreatorAndGroupOfEachRow) {
  // Base: all; Group: edit only; Other: nothing of the five.
  Rights(u"TSTB01,Y,Y,YYYYYYYYYYY,NYNNNNN,NNNNNNN,P");
  StartAndQuery();
  // B001 belongs to the user and gets the Base rights. B002 falls under the group part "NYNNNNN",
  // which leaves edit alone. B003 falls under the last part, which grants nothing, and B004 has no
  // creator and is treated like an own record.
  struct Case {
    const char* key;
    const char* whose;
    bool edit;
    bool del;
    bool confirm;
  } cases[] = {
      {"B001", "created by the user", true, true, true},
      {"B002", "another user of a group in the list", true, false, false},
      {"B003", "a group outside the list", false, false, false},
      {"B004", "no creator", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whose);
    ClientDataSet* cds = Main();
    // The row is reached by scrolling and nothing else is called, so the rights must be worked out
    // by the scroll itself.
    cds->First();
    while (!cds->Eof() && Current() != c.key) cds->Next();
    // Fatal, since the checks below would otherwise speak about the wrong row.
    ASSERT_EQ(Current(), c.key);
    EXPECT_EQ(form->EditPower, c.edit);
    EXPECT_EQ(form->DeletePower, c.del);
    EXPECT_EQ(form->ConfirmPower, c.confirm);
    EXPECT_EQ(form->btnEdit->Enabled(), c.edit);
    EXPECT_EQ(form->btnDelete->Enabled(), c.del);
  }
  // Without record-level control every row gets the Base rights.
  Rights(u"TSTB01,Y,N,YYYYYYYYYYY,NNNNNNN,NNNNNNN,P");
  // The running window keeps the rights it started with, so a new one is needed for the changed
  // text.
  form->Free();
  form = nullptr;
  StartAndQuery();
  form->btnLast->Click();
  EXPECT_TRUE(form->EditPower);
  EXPECT_TRUE(form->btnDelete->Enabled());
}

// ---- Add, edit, save ------------------------------------------------------------------------------------

TEST_F(BaseCFTest, AddReopensEmptyByTheHeadKeysAndSavesTheNewRecord) {
  StartAndQuery();
  EXPECT_EQ(Phase(), "瀏覽");
  // Starting an add drops the browsed rows: the dataset is reopened with a condition that matches
  // nothing, then one record is inserted.
  ASSERT_TRUE(form->btnAdd->UserClick());
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(Phase(), "新增");
  EXPECT_EQ(form->PIS_DataPhase(), u"Insert");
  EXPECT_EQ(Main()->State(), plat::data::dsInsert);
  // The record being inserted is not yet counted, so 0 proves that the four browsed rows are gone.
  EXPECT_EQ(Main()->RecordCount(), 0);
  // Element 0 is the where text and element 1 the order text. The order comes from the head keys,
  // not from the last query.
  const Variant request = Main()->GetDataRequest();
  EXPECT_EQ(plat::VarToStr(request[0]), u"1=2");
  EXPECT_EQ(plat::VarToStr(request[1]), u"BA001");

  Main()->FieldByName(u"BA001")->SetAsString(u"B005");
  Main()->FieldByName(u"BA002")->SetAsString(u"葡萄");
  Main()->FieldByName(u"BA003")->SetAsString(u"C");
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_EQ(Phase(), "瀏覽");
  EXPECT_EQ(StoredRows(), (Names{"B001|蘋果|A", "B002|香蕉|A", "B003|橘子|B", "B004|芭樂|B", "B005|葡萄|C"}));
  // The test never sets CREATOR, so DEMO in the database shows that it is filled on the way to the
  // server.
  auto creator = db->Query(u"SELECT CREATOR FROM TSTBA WHERE BA001 = 'B005'").rows;
  ASSERT_EQ(creator.size(), 1u);
  EXPECT_EQ(plat::VarToStr(creator[0][0]), u"DEMO");

  // The next record of a run carries the remembered field over; the add
  // button starts afresh.
  ASSERT_TRUE(form->DoMyAdd(false));
  // DoMyAdd(false) continues a run of entries and brings back BA003 from the record just saved.
  // The button starts without it, so BA003 is empty below.
  EXPECT_EQ(Current(u"BA003"), "C");
  form->DoMyCancel(false);
  ASSERT_TRUE(form->btnAdd->UserClick());
  EXPECT_EQ(Current(u"BA003"), "");
  form->DoMyCancel(false);
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(BaseCFTest, EditPutsTheRecordInEditAndTheSaveReachesTheServer) {
  StartAndQuery();
  // Moves to B002 first, so that the change is made on a row other than the one the query lands
  // on.
  form->btnNext->Click();
  ASSERT_TRUE(form->btnEdit->UserClick());
  EXPECT_EQ(form->FDataPhase, dpEdit);
  EXPECT_EQ(Phase(), "修改");
  EXPECT_EQ(Main()->State(), plat::data::dsEdit);
  Main()->FieldByName(u"BA002")->SetAsString(u"香蕉乾");
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  // Index 1 is B002, as the stored rows are sorted by key.
  EXPECT_EQ(StoredRows()[1], "B002|香蕉乾|A");
  auto modifier = db->Query(u"SELECT MODIFIER FROM TSTBA WHERE BA001 = 'B002'").rows;
  // MODIFIER is filled without the test setting it, the counterpart of CREATOR on an added record.
  EXPECT_EQ(plat::VarToStr(modifier[0][0]), u"DEMO");
}

TEST_F(BaseCFTest, AnEmptyRequiredFieldRefusesThePostWithItsLabel) {
  StartAndQuery();
  ASSERT_TRUE(form->DoMyAdd(true));
  // BA002 is left empty; it is the required field that must stop the save.
  Main()->FieldByName(u"BA001")->SetAsString(u"B009");
  EXPECT_FALSE(form->DoMySave());
  EXPECT_EQ(Codes(), (Names{"E000003"}));
  // Fatal, because the next line reads the first dialog.
  ASSERT_FALSE(driver.Dialogs().empty());
  // The message has to name the field by its label on the window, not by its column name.
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"名稱"), WideString::npos) << U8(driver.Dialogs()[0].request.text);
  // A refused save changes nothing: the record is still being inserted, the phase is the same and
  // no row has been stored. The focus moves to the control of the missing field.
  EXPECT_EQ(Main()->State(), plat::data::dsInsert);
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(form->ActiveControl(), form->edBA002);
  EXPECT_EQ(StoredRows().size(), 4u);
  // Filled in, the same record saves.
  Main()->FieldByName(u"BA002")->SetAsString(u"櫻桃");
  EXPECT_TRUE(form->DoMySave());
  // BA003 was not filled and is not required, hence the empty last part.
  EXPECT_EQ(StoredRows().back(), "B009|櫻桃|");
}

TEST_F(BaseCFTest, RequiredFieldsAreCheckedOnlyWhileEditingOrInserting) {
  StartAndQuery();
  // Replaces the window's own list. An entry is a dataset name, a colon and its fields.
  form->FRequiredFields = u"cdsMain:BA003";
  struct Case {
    TDataPhase phase;
    bool passes;
  } cases[] = {{dpBrowse, true}, {dpDesign, true}, {dpEdit, false}, {dpInsert, false}};
  // A fresh record guarantees that BA003 is empty, so the phase alone decides the outcome of the
  // check.
  ASSERT_TRUE(form->DoMyAdd(true));
  for (const Case& c : cases) {
    // The phase is forced by hand while the dataset remains in insert state, which shows that
    // CheckField goes by FDataPhase.
    form->FDataPhase = c.phase;
    EXPECT_EQ(form->CheckField(Main()), c.passes) << int(c.phase);
  }
  // Put back to match the dataset before cancelling, since the loop may leave another phase
  // behind.
  form->FDataPhase = dpInsert;
  form->DoMyCancel(false);
}

// ---- Delete ------------------------------------------------------------------------------------------------

TEST_F(BaseCFTest, DeleteAsksAndRemovesTheRecordHereAndOnTheServer) {
  StartAndQuery();
  // Two steps from B001 lead to B003, the row expected to disappear.
  form->btnNext->Click();
  form->btnNext->Click();
  // The final true makes the rule answer once. The second click therefore falls back to the
  // default answer.
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C000001", plat::ui::mrCancel, true});
  // UserClick is true although the delete was declined: it tells that the click was carried out,
  // not that a row went. The unchanged counts below show the refusal.
  EXPECT_TRUE(form->btnDelete->UserClick());
  EXPECT_EQ(ClientColumn().size(), 4u);
  EXPECT_EQ(StoredRows().size(), 4u);

  // The next question is answered with its first button, OK.
  EXPECT_TRUE(form->btnDelete->UserClick());
  EXPECT_EQ(ClientColumn(), (Names{"B001", "B002", "B004"}));
  EXPECT_EQ(StoredRows(), (Names{"B001|蘋果|A", "B002|香蕉|A", "B004|芭樂|B"}));
  // The flag is up during the delete only. Left set, it would make later work look like part of a
  // delete.
  EXPECT_FALSE(form->FisDeleteMain);
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_EQ(Codes(), (Names{"C000001", "C000001"}));
  // Without asking, as the host's commands delete.
  EXPECT_TRUE(form->DoMyDelete(false));
  // The first delete went from 4 to 3 rows and this one from 3 to 2. The dialog count stays at 2,
  // as no question was asked.
  EXPECT_EQ(StoredRows().size(), 2u);
  EXPECT_EQ(Codes().size(), 2u);
}

TEST_F(BaseCFTest, AFailedDeleteLeavesTheRecordOnTheClientAsOnTheServer) {
  // The trigger makes the database refuse to delete B003 and no other row, so the failure comes
  // from the server after the user has agreed.
  db->ExecuteScript(
      u"CREATE TRIGGER keep_b003 BEFORE DELETE ON TSTBA WHEN OLD.BA001 = 'B003' "
      u"BEGIN SELECT RAISE(ABORT, 'B003 is in use'); END;");
  StartAndQuery();
  form->btnNext->Click();
  form->btnNext->Click();
  ASSERT_EQ(Current(), "B003");
  EXPECT_FALSE(form->DoMyDelete(true));
  const Names codes = Codes();
  ASSERT_FALSE(codes.empty());
  // The question comes first and the error last. What may stand between them is left open.
  EXPECT_EQ(codes.front(), "C000001");
  EXPECT_EQ(codes.back(), "E000007");
  EXPECT_EQ(ClientColumn(), (Names{"B001", "B002", "B003", "B004"}));
  // No pending change may remain. If the deletion were only hidden on the client, the next save
  // would send it again.
  EXPECT_EQ(Main()->ChangeCount(), 0);
  EXPECT_EQ(StoredRows().size(), 4u);
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  EXPECT_FALSE(form->FisDeleteMain);
  EXPECT_NE(AlertLog("TSTB01").find("DoMyDelete :"), std::string::npos) << AlertLog("TSTB01");
  // The window goes on: another row deletes.
  form->btnLast->Click();
  // B004 is outside the trigger's condition, so the same window must be able to delete it.
  ASSERT_EQ(Current(), "B004");
  EXPECT_TRUE(form->DoMyDelete(false));
  EXPECT_EQ(StoredRows().size(), 3u);
}

// ---- Cancel and a failed save --------------------------------------------------------------------------------

TEST_F(BaseCFTest, CancelAsksOnlyAboutChangesAndDiscardsThemOnOk) {
  // New records ask with C000004 and edits with C000002. An untouched new record is dropped
  // without a question, while an untouched edit already asks.
  struct Case {
    const char* name;
    bool insert;
    bool touch;
    plat::ui::ModalResult answer;
    Names codes;
    bool cancelled;
  } cases[] = {
      {"an untouched new record", true, false, plat::ui::mrOk, {}, true},
      {"a new record with a value, OK", true, true, plat::ui::mrOk, {"C000004"}, true},
      {"a new record with a value, Cancel", true, true, plat::ui::mrCancel, {"C000004"}, false},
      // The edit marks the record's change counter, which counts as a change.
      {"an edit, OK", false, false, plat::ui::mrOk, {"C000002"}, true},
      {"a changed edit, OK", false, true, plat::ui::mrOk, {"C000002"}, true},
      {"a changed edit, Cancel", false, true, plat::ui::mrCancel, {"C000002"}, false},
  };
  StartAndQuery();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver drops the rules and dialogs of the previous case, so Codes() shows this case
    // alone.
    driver = plat::ui::ScriptedUiDriver();
    // The shortened code covers both C000002 and C000004, so one rule serves new records and
    // edits.
    Answer(u"C00000", c.answer);
    ASSERT_TRUE(c.insert ? form->DoMyAdd(true) : form->DoMyEdit());
    if (c.touch) Main()->FieldByName(u"BA002")->SetAsString(u"改過");
    EXPECT_EQ(form->DoMyCancel(true), c.cancelled);
    EXPECT_EQ(Codes(), c.codes);
    if (c.cancelled) {
      EXPECT_EQ(form->FDataPhase, dpBrowse);
      EXPECT_EQ(Main()->State(), plat::data::dsBrowse);
      // Leaving the edit state is not enough: a change left in the log would be sent with the next
      // save.
      EXPECT_EQ(Main()->ChangeCount(), 0);
    } else {
      // A declined cancel keeps both the phase and the typed value; the record is then dropped
      // without asking to clean up.
      EXPECT_EQ(form->FDataPhase, c.insert ? dpInsert : dpEdit);
      EXPECT_EQ(Current(u"BA002"), "改過");
      form->DoMyCancel(false);
    }
    // An add leaves the dataset reopened without rows, so the next case needs the full result
    // again to have a record to edit.
    form->queryWhere = u"All";
    form->DoMyQuery();
  }
  EXPECT_EQ(StoredRows().size(), 4u);
}

TEST_F(BaseCFTest, ADeclinedCancelAfterAFailedSaveKeepsTheEditsOnlyWhenTheWindowSaysSo) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeps the data" : "discards the data");
    StartAndQuery();
    // Set before the save, as it decides what a cancel after a failed save does with the edits.
    form->keepDataOnSaveError = keep;
    ASSERT_TRUE(form->DoMyEdit());
    Main()->FieldByName(u"BA002")->SetAsString(u"我的修改");
    // Another user changes the same record meanwhile.
    db->Execute(u"UPDATE TSTBA SET BA002 = '別人的修改', FLAG = 2 WHERE BA001 = 'B001'");
    EXPECT_FALSE(form->DoMySave());
    EXPECT_TRUE(form->FSaveError);
    EXPECT_EQ(form->FDataPhase, dpEdit);
    // The user declines, so without the save error the edits would stay in both passes.
    Answer(u"C000002", plat::ui::mrCancel);
    EXPECT_FALSE(form->DoMyCancel(true));
    if (keep) {
      EXPECT_EQ(form->FDataPhase, dpEdit);
      EXPECT_EQ(Current(u"BA002"), "我的修改");
    } else {
      EXPECT_EQ(form->FDataPhase, dpBrowse);
      // The value falls back to the one the window had read, not to the other user's text: the
      // edits are undone locally and nothing is read again.
      EXPECT_EQ(Current(u"BA002"), "蘋果");
      EXPECT_EQ(Main()->ChangeCount(), 0);
    }
    // In both passes the other user's change survives in the database.
    EXPECT_EQ(StoredRows()[0], "B001|別人的修改|A");
    form->DoMyCancel(false);
    form->Free();
    form = nullptr;
    // Puts the row back to its first state, FLAG included, so the second pass can run into the
    // same conflict.
    db->Execute(u"UPDATE TSTBA SET BA002 = '蘋果', FLAG = 1 WHERE BA001 = 'B001'");
    driver = plat::ui::ScriptedUiDriver();
  }
}

// ---- A refused query ----------------------------------------------------------------------------------------

TEST_F(BaseCFTest, ARefusedQueryTellsTheUserAndLeavesTheWindowUsable) {
  StartAndQuery();
  // A column that does not exist makes the server refuse the statement.
  form->queryWhere = u"NO_SUCH_COLUMN = 1";
  EXPECT_FALSE(form->DoMyQuery());
  EXPECT_EQ(Codes(), (Names{"E900001"}));
  EXPECT_EQ(form->FDataPhase, dpBrowse);
  // The same two buttons as after a query without rows: nothing to edit or browse, but the user
  // can start again.
  EXPECT_EQ(EnabledButtons(), (Names{"btnAdd", "btnQuery"}));
  // Add and query still work.
  ASSERT_TRUE(form->btnAdd->UserClick());
  form->DoMyCancel(false);
  form->queryWhere = u"BA003 = N'A'";
  EXPECT_TRUE(form->btnQuery->UserClick());
  EXPECT_EQ(ClientColumn(), (Names{"B001", "B002"}));
}

// ---- Keys and closing ----------------------------------------------------------------------------------------

TEST_F(BaseCFTest, EscapeCancelsAnEditAfterAskingAndClosesWhileBrowsing) {
  StartAndQuery();
  ASSERT_TRUE(form->DoMyEdit());
  Main()->FieldByName(u"BA002")->SetAsString(u"改過");
  // Answering Cancel to the question means that the edit goes on, so the first Escape changes
  // nothing.
  Answer(u"C000002", plat::ui::mrCancel);
  form->SendKey(plat::ui::VK_ESCAPE);
  EXPECT_EQ(Codes(), (Names{"C000002"}));
  EXPECT_EQ(form->FDataPhase, dpEdit);
  EXPECT_EQ(Current(u"BA002"), "改過");
  // Drops the edit without a question, so that the next Escape meets a browsing window.
  form->DoMyCancel(false);
  EXPECT_TRUE(form->Visible());
  // The same key now closes the window, because no edit is open.
  form->SendKey(plat::ui::VK_ESCAPE);
  EXPECT_FALSE(form->Visible());
}

TEST_F(BaseCFTest, ClosingWhileInsertingSavesOrDiscardsAsTheUserAnswers) {
  // Four rows are stored at the start. Yes with a complete record gives 4 + 1 = 5. Yes without the
  // name is refused by the required-field check, so nothing is stored and the window stays open.
  struct Case {
    const char* name;
    plat::ui::ModalResult answer;
    bool fillRequired;
    bool closed;
    std::size_t stored;
  } cases[] = {
      {"Yes with a complete record", plat::ui::mrYes, true, true, 5},
      {"Yes with a missing name", plat::ui::mrYes, false, false, 4},
      {"No", plat::ui::mrNo, true, true, 4},
      {"Cancel", plat::ui::mrCancel, true, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAndQuery();
    ASSERT_TRUE(form->DoMyAdd(true));
    Main()->FieldByName(u"BA001")->SetAsString(u"B007");
    if (c.fillRequired) Main()->FieldByName(u"BA002")->SetAsString(u"鳳梨");
    Answer(u"D000001", c.answer);
    form->Close();
    EXPECT_EQ(!form->Visible(), c.closed);
    // The first dialog is compared, as the case with the missing name shows a further message
    // after the question.
    EXPECT_EQ(Codes().front(), "D000001");
    EXPECT_EQ(StoredRows().size(), c.stored);
    // When the window has stayed open, the insert is still pending and is dropped before the
    // window is freed.
    if (form->FDataPhase != dpBrowse) form->DoMyCancel(false);
    form->Free();
    form = nullptr;
    // Removes the row that the Yes case stored, so each case starts from four rows; in the others
    // it matches nothing.
    db->Execute(u"DELETE FROM TSTBA WHERE BA001 = 'B007'");
    driver = plat::ui::ScriptedUiDriver();
  }
}

TEST_F(BaseCFTest, PickWindowsAndHelpContextsFollowTheDataPhase) {
  StartAndQuery();
  plat::ui::Word key = plat::ui::VK_F2;
  // While browsing, the pick windows are refused with the silent exception, so the key has no
  // effect and no message appears.
  EXPECT_THROW(form->OpenF2Window(key, form->edBA002), plat::AbortError);
  EXPECT_THROW(form->OpenF4Window(key, form->edBA002), plat::AbortError);
  // While browsing, "12" becomes "120000": the given number followed by four zeros.
  EXPECT_EQ(form->EncodeContext(u"12"), u"120000");
  // With direct opening allowed, the browsing phase no longer blocks the call, even without a
  // control.
  form->FAllowDirectOpenF2Window = true;
  EXPECT_NO_THROW(form->OpenF3Window(key, nullptr));
}

// ---- The status text ------------------------------------------------------------------------------------------

TEST_F(BaseCFTest, TheStatusBarNamesThePhaseInTheWindowsLanguage) {
  StartForm();
  // The language alone decides: CHT gives Chinese under code page 1252 too, and ENG stays English
  // under 950. CHS falls back to the English words.
  struct Case {
    const char16_t* language;
    int codePage;
    const char* browse;
    const char* edit;
    const char* insert;
  } cases[] = {
      {u"CHT", 950, "瀏覽", "修改", "新增"},
      {u"CHT", 1252, "瀏覽", "修改", "新增"},
      {u"ENG", 950, "Browse", "Edit", "Insert"},
      {u"CHS", 936, "Browse", "Edit", "Insert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.language));
    // Lives until the end of the pass, so each case gets its own code page and the earlier one
    // returns afterwards.
    plat::ScopedLocale codePage{formstest::LocaleWith(c.codePage)};
    form->FLanguage = c.language;
    // The dataset state is passed in directly, so no query or edit is needed to change the text.
    form->EnableCtrls(plat::data::dsBrowse);
    EXPECT_EQ(Phase(), c.browse);
    form->EnableCtrls(plat::data::dsEdit);
    EXPECT_EQ(Phase(), c.edit);
    form->EnableCtrls(plat::data::dsInsert);
    EXPECT_EQ(Phase(), c.insert);
  }
  // An embedded window leaves its status bar alone.
  form->FEmbed = true;
  form->EnableCtrls(plat::data::dsEdit);
  // "Insert" is left over from the last case of the loop. Had the embedded window written its
  // panel, it would read "Edit".
  EXPECT_EQ(Phase(), "Insert");
}

// ---- Required-field lists ---------------------------------------------------------------------------------------

TEST_F(BaseCFTest, RequiredFieldListsGrowAndShrinkPerDataSet) {
  StartForm();
  // Lists are "dataset:field,field" entries joined by semicolons. CDSMAIN finds the cdsMain entry
  // ignoring case and the old spelling stays. Removal takes a field with the comma after it: from
  // "TC003,TC004,TC005" removing TC003 and TC005 leaves "TC004,", because the last field has no
  // comma behind it.
  struct Case {
    const char* name;
    const char16_t* before;
    bool add;
    const char16_t* list;
    const char16_t* after;
  } cases[] = {
      {"a new dataset is appended", u"cdsMain:TC004", true, u"cdsBody1:TD010", u"cdsMain:TC004;cdsBody1:TD010"},
      {"a known dataset grows", u"cdsMain:TC004;cdsBody1:TD010", true, u"CDSMAIN:TC005",
       u"cdsMain:TC004,TC005;cdsBody1:TD010"},
      {"duplicates stay", u"cdsMain:TC004", true, u"cdsMain:TC004", u"cdsMain:TC004,TC004"},
      {"a middle field goes with its comma", u"cdsMain:TC003,TC004,TC005", false, u"cdsMain:TC004",
       u"cdsMain:TC003,TC005"},
      {"the last field leaves its comma", u"cdsMain:TC003,TC004,TC005", false, u"cdsMain:TC005",
       u"cdsMain:TC003,TC004,"},
      {"two fields of one entry", u"cdsMain:TC003,TC004,TC005;cdsBody1:TD001", false, u"cdsMain:TC003,TC005",
       u"cdsMain:TC004,;cdsBody1:TD001"},
      {"another dataset is untouched", u"cdsMain:TC003", false, u"cdsBody1:TC003", u"cdsMain:TC003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->FRequiredFields = c.before;
    if (c.add)
      form->AddRequiredFields(c.list);
    else
      form->RemoveRequiredFields(c.list);
    // Compared as UTF-8, so a failure prints readable text.
    EXPECT_EQ(U8(form->FRequiredFields), U8(c.after));
  }
  // The outer blanks go and the first match is replaced: " a:X;a:X " becomes "a:Y;a:X".
  EXPECT_EQ(ReplaceFirstAndTrim(u" a:X;a:X ", u"a:X", u"a:Y"), u"a:Y;a:X");
  // Old and new text differ in letter case alone, so nothing is replaced, yet the result is still
  // trimmed.
  EXPECT_EQ(ReplaceFirstAndTrim(u" a:X ", u"a:X", u"A:x"), u"a:X");
}

// The row styles take the dictionary's font when the window is shown and
// keep their own colours; without a dictionary font they keep their design.
TEST_F(BaseCFTest, GridStylesTakeTheDictionaryFontWhenTheWindowIsShown) {
  // Created by hand instead of through StartForm, because the dictionary font must be set between
  // creation and showing.
  form = plat::Create<TfrmBaseTestWindow>(nullptr);
  form->SetName(u"frmTSTB01");
  // Kept for comparison: the content style must still have this font after the dictionary has
  // received its own.
  const plat::ui::Font designed = form->cxStyle_odd->GetFont();
  form->DDCenter->SetFont(u"Microsoft JhengHei", 11);
  EXPECT_EQ(form->cxStyle_Content->GetFont(), designed);  // nothing before the show
  ASSERT_TRUE(StartWindow(*form));
  // Name and size are both checked on each row style, so a style left out of the change is
  // reported by name.
  for (plat::ui::Style* style :
       {form->cxStyle_odd, form->cxStyle_Selected, form->cxStyle_InActive, form->cxStyle_Content}) {
    SCOPED_TRACE(U8(style->Name()));
    EXPECT_EQ(style->GetFont().name, u"Microsoft JhengHei");
    EXPECT_EQ(style->GetFont().size, 11);
    EXPECT_EQ(style->Repository()->Name(), u"cxStyleRepository1");
  }
  // Taking over the font must not reset the rest of the style: the selected row keeps its
  // highlight colours.
  EXPECT_EQ(form->cxStyle_Selected->GetColor(), plat::ui::clHighlight);
  EXPECT_EQ(form->cxStyle_Selected->TextColor(), plat::ui::clHighlightText);
}

TEST_F(BaseCFTest, GridStylesKeepTheirDesignedFontWithoutADictionaryFont) {
  StartForm();
  // A default-constructed font stands for the designed one, so an empty dictionary font must not
  // be copied over it.
  EXPECT_EQ(form->cxStyle_odd->GetFont(), plat::ui::Font());
}

}  // namespace
