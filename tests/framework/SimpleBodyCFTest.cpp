// The sub-detail window against the SQLite application server: a list of
// rows (table TSTTF) under each body line of the header/body test window,
// docked through the single-table window's panels; its binding and key
// lists, its edit mode and the lock it puts on the main window, the pending
// mark of new and changed rows, the overlap test of serial ranges, the
// totals written into the body line, and a module that forgot to bind its
// grid.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Styles.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SimpleBodyCFTestWindow.h"

using plat::U8;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::ui::DockPanel;
using simplebodytest::TfrmFootTestWindow;
using simplebodytest::TfrmSimpleBodyTestMain;

namespace {

using Names = std::vector<std::string>;

class SimpleBodyCFTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    db->ExecuteScript(
        u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('DEMO', 'TSTI01', "
        u"'TSTI01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');" +
        WideString(simplebodytest::kFootTable) +
        u"INSERT INTO TSTTF (COMPANY, CREATOR, CREATE_DATE, FLAG, TF001, TF002, TF003, TF004, TF005, TF006, TF007) "
        u"VALUES ('DEMO', 'DEMO', '20240102', 3, 'SO01', '20240100001', '0001', '0001', 'SN0001', 'SN0010', 300),"
        u"('DEMO', 'DEMO', '20240102', 999, 'SO01', '20240100001', '0001', '0002', 'SN0011', 'SN0020', 200),"
        u"('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0002', '0001', 'SN0100', 'SN0110', 50);");
  }
  void TearDown() override {
    simplebodytest::gBindTo = u"dsFoot";
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // The window on both stored documents, on the first, with that many
  // sub-detail windows made by the module's hook and docked at the bottom.
  void Start(int docked = 0) {
    form = plat::Create<TfrmSimpleBodyTestMain>(nullptr);
    form->SetName(u"frmTSTI01");
    form->SetBounds(0, 0, 1200, 800);
    form->SetCondition(u"TA001 <> N''");
    form->createPanels = [this, docked] {
      for (int i = 1; i <= docked; ++i) bodies.push_back(NewBody(u"frmFoot" + plat::IntToStr(i)));
      for (TfrmFootTestWindow* b : bodies) {
        if (beforeDock) beforeDock(b);
        ASSERT_NE(form->DynamicCreateDockPanel(nullptr, b, plat::ui::dtBottom, u"序號" + b->Name()), nullptr);
      }
    };
    ASSERT_TRUE(StartWindow(*form));
    ASSERT_TRUE(Body()->Active());
  }

  // A sub-detail window of the main window, bound as the test says.
  TfrmFootTestWindow* NewBody(WideView name) {
    auto* body = plat::Create<TfrmFootTestWindow>(form);
    body->SetName(name);
    return body;
  }

  // Started with sub-detail windows docked and embedded, the document in
  // edit.
  void StartDocked(int count) {
    Start(count);
    ASSERT_EQ(bodies.size(), static_cast<std::size_t>(count));
    ASSERT_TRUE(form->DoMyEdit());
    // As the header/body window does before the body changes.
    ASSERT_TRUE(form->dm()->CopyBodyToClone());
    for (TfrmFootTestWindow* b : bodies) {
      DockPanel* panel = Panel(b);
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(panel->UserTogglePin());  // reports itself: the window is embedded
      ASSERT_EQ(b->Parent(), panel);
    }
  }

  DockPanel* Panel(TfrmFootTestWindow* b) const {
    return dynamic_cast<DockPanel*>(form->FindComponent(b->Name() + u"DockPanel"));
  }
  ClientDataSet* Main() const { return form->dm()->cdsMain; }
  ClientDataSet* Body() const { return form->dm()->cdsBody1; }
  ClientDataSet* Foot() const { return dynamic_cast<ClientDataSet*>(form->dm()->FindComponent(u"cdsFoot")); }
  static std::string Text(ClientDataSet* ds, WideView field) { return U8(ds->FieldByName(field)->AsWideString()); }
  static void Set(ClientDataSet* ds, WideView field, WideView value) { ds->FieldByName(field)->SetAsString(value); }
  // The row of the sub-detail list with that own number.
  static void Go(ClientDataSet* ds, WideView number) {
    for (ds->First(); !ds->Eof(); ds->Next())
      if (ds->FieldByName(u"TF004")->AsWideString() == number) return;
    FAIL() << "no row " << U8(number);
  }
  Names Stored(const std::string& sql) { return formstest::FileRows(tmp_.Native("server.db"), sql); }

  TfrmSimpleBodyTestMain* form = nullptr;
  std::vector<TfrmFootTestWindow*> bodies;
  // What a module does to its window before the main window docks it.
  std::function<void(TfrmFootTestWindow*)> beforeDock;
};

TEST_F(SimpleBodyCFTest, TheWindowBindsToItsNestedDatasetWithTheKeysOfItsNestedField) {
  Start();
  struct Case {
    const char16_t* source;
    const char* parent;
    const char* root;
    const char* parentKeys;
    const char* ownKeys;
    const char* order;  // own keys after those shared with the parent
  } cases[] = {
      {u"dsFoot", "cdsBody1", "cdsMain", "TB001,TB002,TB003", "TF001,TF002,TF003,TF004", "TF004"},
      {u"dsBody1", "cdsMain", "cdsMain", "TA001,TA002", "TB001,TB002,TB003", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.source));
    simplebodytest::gBindTo = c.source;
    TfrmFootTestWindow* body = NewBody(u"frmFoot");
    plat::ScopeExit drop([body] { body->Free(); });
    ASSERT_NE(body->SimpleBodyDataSet(), nullptr);
    EXPECT_EQ(U8(body->ParentDataSet()->Name()), c.parent);
    EXPECT_EQ(U8(body->SimpleBodyParentDataSetName()), c.parent);
    EXPECT_EQ(U8(body->RootDataSet()->Name()), c.root);
    EXPECT_EQ(U8(body->ParentDataSetKeys()), c.parentKeys);
    EXPECT_EQ(U8(body->SimpleBodyKeys()), c.ownKeys);
    EXPECT_FALSE(body->IsSimpleBodySeq());
    EXPECT_TRUE(body->FIsZqSimpleBodyCF);
    // The main window was shown: the window is no dialog of it.
    EXPECT_TRUE(form->FSimpleBodyDlgFormList.empty());
    if (*c.order) {
      EXPECT_EQ(U8(body->SimpleBodyDataSet()->IndexFieldNames()), c.order);
    }
  }
  // The rows of the first body line, with their keys.
  simplebodytest::gBindTo = u"dsFoot";
  TfrmFootTestWindow* body = NewBody(u"frmFoot");
  EXPECT_EQ(body->SimpleBodyDataSet(), Foot());
  EXPECT_EQ(Foot()->RecordCount(), 2);
  EXPECT_EQ(U8(body->GetBodyKeyValues(u"|")), "SO01|20240100001|0001|0001");
  // A freed window gives the datasets their own handlers back.
  body->Free();
  Body()->Next();
  EXPECT_EQ(Foot()->RecordCount(), 1);
}

// The grid's rows take the base form's styles, so the dictionary's font
// reaches them when the window is shown; a freed style leaves the view.
TEST_F(SimpleBodyCFTest, TheGridsRowsTakeTheBaseFormsStyles) {
  Start();
  simplebodytest::gBindTo = u"dsFoot";
  TfrmFootTestWindow* body = NewBody(u"frmFoot");
  plat::ScopeExit drop([body] { body->Free(); });
  plat::dbui::TableView* view = body->DBGridDBBTV;
  using View = plat::dbui::TableView;
  EXPECT_EQ(view->RowStyle(View::rsContent), body->cxStyle_Content);
  EXPECT_EQ(view->RowStyle(View::rsContentOdd), body->cxStyle_odd);
  EXPECT_EQ(view->RowStyle(View::rsInactive), body->cxStyle_InActive);
  EXPECT_EQ(view->RowStyle(View::rsSelection), body->cxStyle_Selected);
  body->cxStyle_odd->Free();
  EXPECT_EQ(view->RowStyle(View::rsContentOdd), nullptr);
  EXPECT_EQ(view->RowStyle(View::rsContent), body->cxStyle_Content);
}

TEST_F(SimpleBodyCFTest, AModuleThatLeavesTheGridUnboundGetsAnErrorNamingTheWindowAndTheHostCarriesOn) {
  Start();
  simplebodytest::gBindTo = u"";
  TfrmFootTestWindow* body = NewBody(u"frmForgotten");
  // The error of the creation is shown as the message loop shows one.
  bool shown = false;
  for (const plat::ui::DialogRecord& d : driver.Dialogs())
    if (d.request.kind == plat::ui::mtError &&
        d.request.text.find(u"DBGrid's DataSource or DataSet is nil") != WideString::npos)
      shown = d.request.text.find(u"TfrmFootTestWindow") != WideString::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(body->SimpleBodyDataSet(), nullptr);
  // Nothing of the main window's document changed; it still edits.
  EXPECT_TRUE(form->DoMyEdit());
  Set(Main(), u"TA005", u"still here");
  EXPECT_EQ(Text(Main(), u"TA005"), "still here");
}

TEST_F(SimpleBodyCFTest, TheEditButtonLeadsTheDockToolBarWhateverTheModuleAddedBeforeIt) {
  beforeDock = [](TfrmFootTestWindow* b) {
    auto* print = plat::Create<plat::ui::BarButton>(b);
    print->SetName(u"btnPrint_Dock");
    b->DockToolBar->ItemLinks().Insert(0, print);
  };
  StartDocked(1);
  const plat::ui::BarItemLinks& links = bodies[0]->DockToolBar->ItemLinks();
  ASSERT_EQ(links.Count(), 3);
  EXPECT_EQ(links.Items(0)->Item(), bodies[0]->btnRedact_Dock);
  EXPECT_EQ(links.Items(1)->Item()->Name(), u"btnPrint_Dock");
  EXPECT_EQ(links.Items(2)->Item(), bodies[0]->btnSave_Dock);
  EXPECT_TRUE(bodies[0]->DockToolBar->Visible());
  // The bar stands down the window's left side; the grid's panel takes the rest.
  plat::ui::Bar* bar = bodies[0]->DockToolBar;
  EXPECT_EQ(bar->DockingStyle(), plat::ui::dsLeft);
  EXPECT_EQ((std::vector<int>{bar->Left(), bar->Top(), bar->Width(), bar->Height()}),
            (std::vector<int>{0, 0, plat::ui::Bar::kDockedWidth, bodies[0]->Height()}));
  EXPECT_EQ(bodies[0]->Panel1->Left(), plat::ui::Bar::kDockedWidth);
  EXPECT_EQ(bodies[0]->Panel1->Width(), bodies[0]->Width() - plat::ui::Bar::kDockedWidth);
}

TEST_F(SimpleBodyCFTest, ADockedWindowInEditModeLocksTheMainWindowsSaveAndTheOtherSubDetailGrids) {
  StartDocked(2);
  TfrmFootTestWindow* first = bodies[0];
  TfrmFootTestWindow* second = bodies[1];
  EXPECT_TRUE(first->Embedded());
  EXPECT_TRUE(static_cast<TSimpleBodyContract*>(first)->FEmbed);
  EXPECT_TRUE(first->DockToolBar->Visible());
  // The panel's filter button switches the grid's filter row.
  ASSERT_EQ(Panel(first)->CustomButtonCount(), 2);
  for (bool shown : {true, false}) {
    EXPECT_TRUE(Panel(first)->UserClickCustomButton(1));
    EXPECT_EQ(first->DBGridDBBTV->FilterRowVisible(), shown);
  }
  form->btnOK->SetEnabled(true);
  form->btnSave2->SetEnabled(true);

  first->btnRedact_Dock->Click();
  EXPECT_TRUE(first->Redact());
  EXPECT_TRUE(first->btnRedact->Down());
  EXPECT_FALSE(first->btnRedact_Dock->Enabled());
  EXPECT_TRUE(first->btnSave_Dock->Enabled());
  EXPECT_FALSE(form->btnOK->Enabled());
  EXPECT_FALSE(form->btnSave2->Enabled());
  EXPECT_FALSE(form->dxDockData->Enabled());
  EXPECT_FALSE(second->Panel1->Enabled());
  EXPECT_TRUE(first->Panel1->Enabled());

  // The second window's edit button answers that the first is editing.
  second->btnRedact_Dock->SetEnabled(true);
  EXPECT_TRUE(second->btnRedact_Dock->UserClick());
  EXPECT_FALSE(second->Redact());
  ASSERT_FALSE(driver.Dialogs().empty());
  EXPECT_EQ(U8(driver.Dialogs().back().request.text), U8(Panel(first)->Caption()) + " Current editing status");

  first->btnSave_Dock->Click();
  EXPECT_FALSE(first->Redact());
  EXPECT_TRUE(form->btnOK->Enabled());
  EXPECT_TRUE(form->btnSave2->Enabled());
  EXPECT_TRUE(form->dxDockData->Enabled());
  EXPECT_TRUE(second->Panel1->Enabled());

  // With the document browsing the edit mode stays off.
  ASSERT_TRUE(form->DoMyCancel(false));
  first->btnRedact->SetEnabled(true);
  first->btnRedact->Click();
  EXPECT_FALSE(first->Redact());
  EXPECT_FALSE(first->btnRedact->Down());
}

TEST_F(SimpleBodyCFTest, LeavingEditModeCancelsAnUntouchedNewRowPostsAChangedOneAndStaysOnOneThatFails) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());
  ASSERT_TRUE(body->DoMyAdd(false));
  body->btnSave_Dock->Click();
  EXPECT_FALSE(body->Redact());
  EXPECT_EQ(Foot()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Foot()->RecordCount(), 2);

  // A changed row that its key check refuses keeps the window in edit mode
  // on that row.
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->DoMyAdd(false));
  Set(Foot(), u"TF005", u"SN0050");
  body->btnSave_Dock->Click();
  EXPECT_TRUE(body->Redact());
  EXPECT_TRUE(body->btnRedact->Down());
  EXPECT_TRUE(body->btnSave_Dock->Enabled());
  EXPECT_EQ(Foot()->State(), plat::data::dsInsert);
  EXPECT_EQ(MessageCodes().back(), u"E000003");

  Set(Foot(), u"TF004", u"0003");
  body->btnSave_Dock->Click();
  EXPECT_FALSE(body->Redact());
  EXPECT_EQ(Foot()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Foot()->RecordCount(), 3);
}

TEST_F(SimpleBodyCFTest, NewAndChangedRowsCarryThePendingMarkAndTheSaveStoresThem) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());
  const std::string today = U8(form->dm()->TODAY());

  // Stored rows: the first change marks them, a later one leaves the mark.
  struct Case {
    const char16_t* number;
    const char* flag;
  } cases[] = {{u"0001", "-4"}, {u"0002", "-1000"}};  // 999 would wrap to a saved-looking 0
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.number));
    Go(Foot(), c.number);
    for (const char16_t* amount : {u"310", u"320"}) {
      Foot()->Edit();
      Set(Foot(), u"TF007", amount);
      Foot()->Post();
      EXPECT_EQ(Text(Foot(), u"FLAG"), c.flag);
    }
    EXPECT_EQ(Text(Foot(), u"MODIFIER"), "DEMO");
    EXPECT_EQ(Text(Foot(), u"MODI_DATE"), today);
  }

  // A new row: the body line's keys, the next own number, the mark.
  ASSERT_TRUE(body->DoMyAdd(false));
  EXPECT_EQ(Text(Foot(), u"FLAG"), "-1");
  EXPECT_EQ(Text(Foot(), u"CREATOR"), "DEMO");
  EXPECT_EQ(Text(Foot(), u"COMPANY"), "DEMO");
  EXPECT_EQ(U8(body->GetBodyKeyValues(u"|")), "SO01|20240100001|0001|");
  body->SetSimpleBodySeqField(u"TF004");
  Foot()->Cancel();
  ASSERT_TRUE(body->DoMyAdd(false));
  EXPECT_EQ(U8(body->GetBodyKeyValues(u"|")), "SO01|20240100001|0001|0003");
  Set(Foot(), u"TF005", u"SN0200");
  Foot()->Post();
  body->btnSave_Dock->Click();

  ASSERT_TRUE(form->btnOK->UserClick());
  EXPECT_FALSE(form->FSaveError) << AlertLog();
  EXPECT_EQ(Stored("SELECT TF004, FLAG, TF007, CREATOR FROM TSTTF WHERE TF003 = '0001' ORDER BY TF004"),
            (Names{"0001|4|320|DEMO", "0002|1000|320|DEMO", "0003|1|0|DEMO"}));
}

TEST_F(SimpleBodyCFTest, ARowWithoutItsKeysIsRefusedWithTheKeysLabel) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->DoMyAdd(false));
  // Without the own number the row cannot be posted; as a sequence key it
  // may stay empty until it is numbered.
  EXPECT_THROW(Foot()->Post(), plat::AbortError);
  EXPECT_EQ(MessageCodes().back(), u"E000003");
  body->SetIsSimpleBodySeq(true);
  Foot()->Post();
  EXPECT_EQ(Foot()->State(), plat::data::dsBrowse);
}

TEST_F(SimpleBodyCFTest, ARowWhoseSerialRangeOverlapsAnotherIsRefused) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->SetSimpleBodySeqField(u"TF004");
  body->checkSerials = true;
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());
  struct Case {
    const char16_t* start;
    const char16_t* end;
    bool refused;
  } cases[] = {
      {u"SN0005", u"SN0008", true},   // inside the first range
      {u"SN0020", u"SN0025", true},   // touches the second range's end
      {u"SN0000", u"SN0001", true},   // touches the first range's start
      {u"SN0021", u"SN0030", false},  // after both
      {u"SN0025", u"SN0026", true},   // inside the row just added
  };
  int refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.start));
    ASSERT_TRUE(body->DoMyAdd(false));
    Set(Foot(), u"TF005", c.start);
    Set(Foot(), u"TF006", c.end);
    if (c.refused) {
      EXPECT_THROW(Foot()->Post(), plat::AbortError);
      EXPECT_EQ(body->refusals, ++refusals);
      Foot()->Cancel();
    } else {
      Foot()->Post();
    }
  }
  EXPECT_EQ(Foot()->RecordCount(), 3);
}

TEST_F(SimpleBodyCFTest, TheRowsAmountsAreWrittenIntoTheBodyLineWhileItChanges) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());

  // A browsing body line keeps its amount.
  ASSERT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_TRUE(body->UpdateFromSimplyBody(Body()->FieldByName(u"TB007"), u"TF007", 2, u""));
  EXPECT_EQ(Text(Body(), u"TB007"), "1000");

  Go(Foot(), u"0001");
  Foot()->Edit();
  Set(Foot(), u"TF007", u"360.25");
  Foot()->Post();
  EXPECT_EQ(Body()->FieldByName(u"TB007")->AsFloat(), 560.25);
  // A deleted row takes its amount along.
  Go(Foot(), u"0002");
  ASSERT_TRUE(body->DoMyDelete(false));
  EXPECT_EQ(Body()->FieldByName(u"TB007")->AsFloat(), 360.25);
  EXPECT_EQ(body->SumSimpleBodyValues(u"TF007", 2, u"TF004=0001"), 360.25);
  EXPECT_EQ(body->SumSimpleBodyValues(u"TF007", 2, u"TF004=0009"), 0);
  EXPECT_EQ(body->SumSimpleBodyValues(u"TF007", 2, u"NOFIELD=1"), 360.25);
}

TEST_F(SimpleBodyCFTest, TheDocumentsFinalKeysAreWrittenIntoTheRowsOfEveryBodyLine) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  form->bodyViewSource = form->dm()->dsBody1;
  Main()->FieldByName(u"TA002")->SetAsString(u"20240100009");
  for (Body()->First(); !Body()->Eof(); Body()->Next()) {
    Body()->Edit();
    Body()->FieldByName(u"TB002")->SetAsString(u"20240100009");
    Body()->Post();
  }
  body->SetKeyFromParentDataSet();
  EXPECT_TRUE(Body()->Eof());  // left after the last line
  Names keys;
  for (Body()->First(); !Body()->Eof(); Body()->Next())
    for (Foot()->First(); !Foot()->Eof(); Foot()->Next())
      keys.push_back(Text(Foot(), u"TF002") + "|" + Text(Foot(), u"TF003") + "|" + Text(Foot(), u"TF004"));
  EXPECT_EQ(keys, (Names{"20240100009|0001|0001", "20240100009|0001|0002", "20240100009|0002|0001"}));
}

// A document without rows under any line is not walked line by line: the
// body still ends on its last line, which the lines' scroll rule hears last;
// rows under a line other than the current one still take the keys.
TEST_F(SimpleBodyCFTest, TheFinalKeysReachRowsUnderAnyLineAndTheBodyEndsOnItsLastLineEitherWay) {
  db->ExecuteScript(
      u"DELETE FROM TSTTF WHERE TF003 = '0001';"
      u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007) "
      u"VALUES ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '0002', 'ITEM-D', 1.0, 10.0, 10.0);");
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  Names heard;
  const plat::data::DataSetNotifyEvent rule = Body()->AfterScroll;
  Body()->AfterScroll = plat::data::DataSetNotifyEvent::From([&](plat::data::DataSet* ds) {
    if (rule) rule(ds);
    heard.push_back(Text(Body(), u"TB003"));
  });
  struct Case {
    const char* name;
    const char16_t* number;
    Names keys;  // of the rows under the lines afterwards
  };
  const std::vector<Case> cases = {
      {"the first document: rows under its second line only", u"20240100009", {"20240100009|0002|0001"}},
      {"the second document: no rows under its two lines", u"20240100008", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Main()->FieldByName(u"TA002")->SetAsString(c.number);
    for (Body()->First(); !Body()->Eof(); Body()->Next()) {
      Body()->Edit();
      Body()->FieldByName(u"TB002")->SetAsString(c.number);
      Body()->Post();
    }
    Body()->First();  // on a line without rows
    heard.clear();
    body->SetKeyFromParentDataSet();
    EXPECT_TRUE(Body()->Eof());
    EXPECT_EQ(Text(Body(), u"TB003"), "0002");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "0002");
    Names keys;
    for (Body()->First(); !Body()->Eof(); Body()->Next())
      for (Foot()->First(); !Foot()->Eof(); Foot()->Next())
        keys.push_back(Text(Foot(), u"TF002") + "|" + Text(Foot(), u"TF003") + "|" + Text(Foot(), u"TF004"));
    EXPECT_EQ(keys, c.keys);
    ASSERT_TRUE(form->DoMyCancel(false));
    Main()->Next();
    ASSERT_TRUE(form->DoMyEdit());
    ASSERT_TRUE(form->dm()->CopyBodyToClone());
  }
}

TEST_F(SimpleBodyCFTest, ADialogOnAnEmptyListOfAnEditedDocumentStartsInEditModeWithAFirstRow) {
  Start();
  Main()->Next();  // the second document: its line has no rows
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(form->dm()->CopyBodyToClone());
  TfrmFootTestWindow* body = NewBody(u"frmFootDialog");
  ASSERT_EQ(Foot()->RecordCount(), 0);
  // A percentage field's column takes the percent mask on the first show.
  Foot()->FieldByName(u"TF007")->SetEditMask(form->dm()->PercentFieldEditMask());
  plat::dbui::GridColumn* column = body->DBGridDBBTV->CreateColumn();
  column->DataBinding()->SetFieldName(u"TF007");
  body->Show();
  EXPECT_EQ(U8(column->PropertiesClassName()), "TcxMaskEditProperties");
  EXPECT_FALSE(body->Embedded());
  EXPECT_TRUE(body->Redact());
  EXPECT_EQ(Foot()->State(), plat::data::dsInsert);
  EXPECT_EQ(U8(body->GetBodyKeyValues(u"|")), "SO01|20240100002|0001|");
  EXPECT_EQ(Text(Foot(), u"FLAG"), "-1");
  body->Hide();
}

TEST_F(SimpleBodyCFTest, ARowUnderANewBodyLineWaitsForTheLinesKeysWithTheGridDetached) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  auto& controller = static_cast<plat::dbui::DBDataController&>(body->DBGridDBBTV->DataController());
  ASSERT_EQ(controller.DataSource(), body->SimpleBodySource());

  Body()->Append();
  EXPECT_EQ(controller.DataSource(), nullptr);
  EXPECT_TRUE(Foot()->Filtered());
  Foot()->Append();
  // Every text key but the last holds the mark, cut to the field's size.
  EXPECT_EQ(Text(Foot(), u"TF001"), "~~~~");
  EXPECT_EQ(Text(Foot(), u"TF002"), "~~~~~~~~~~~");
  EXPECT_EQ(Text(Foot(), u"TF003"), "~~~~");
  EXPECT_EQ(Text(Foot(), u"TF004"), "");
  Foot()->Cancel();

  Body()->Cancel();
  EXPECT_EQ(controller.DataSource(), body->SimpleBodySource());
  EXPECT_FALSE(Foot()->Filtered());
  EXPECT_EQ(Foot()->RecordCount(), 2);
}

TEST_F(SimpleBodyCFTest, CtrlDeleteDeletesARowOnlyInEditModeAndEscLeavesADockedWindowOpen) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  const plat::ui::ShiftState ctrl{plat::ui::ssCtrl};
  auto press = [&](plat::ui::Word key, plat::ui::ShiftState shift) {
    body->DBGridDBBTVKeyDown(body->DBGrid, key, shift);
    return key;
  };
  // Outside edit mode the key goes on and nothing is asked.
  const std::size_t asked = driver.Dialogs().size();
  EXPECT_EQ(press(plat::ui::VK_DELETE, ctrl), plat::ui::VK_DELETE);
  EXPECT_EQ(driver.Dialogs().size(), asked);
  EXPECT_EQ(Foot()->RecordCount(), 2);

  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());
  struct Case {
    plat::ui::ModalResult answer;
    int rowsAfter;
  } cases[] = {{plat::ui::mrCancel, 2}, {plat::ui::mrOk, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    driver.QueueAnswer(c.answer);
    EXPECT_EQ(press(plat::ui::VK_DELETE, ctrl), 0);  // dropped either way
    EXPECT_EQ(Foot()->RecordCount(), c.rowsAfter);
  }
  EXPECT_EQ(MessageCodes().back(), u"C000005");

  // Ctrl+C copies only for a user with the export right.
  body->ExportOutPower = false;
  EXPECT_EQ(press(u'C', ctrl), 0);
  body->ExportOutPower = true;
  EXPECT_EQ(press(u'C', ctrl), u'C');

  // Esc on a resting row of a docked window keeps it open.
  plat::ui::Word esc = plat::ui::VK_ESCAPE;
  body->FormKeyDown(body, esc, {});
  EXPECT_TRUE(body->Visible());
  EXPECT_EQ(body->Parent(), Panel(body));
}

TEST_F(SimpleBodyCFTest, DuplicateValuesAreFoundAmongTheOtherRowsOfTheClone) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->btnRedact_Dock->Click();  // refreshes the clone
  ASSERT_TRUE(body->DoMyAdd(false));
  plat::data::Field* start = Foot()->FieldByName(u"TF005");
  struct Case {
    const char16_t* start;
    const char16_t* end;
    const char16_t* fields;
    bool duplicate;
  } cases[] = {
      {u"SN0001", u"", u"", true},                    // the first row's start
      {u"SN0001", u"SN0099", u"TF005+TF006", false},  // the pair differs
      {u"SN0011", u"SN0020", u"TF005+TF006", true},   // the second row's pair
      {u"SN9999", u"", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.start));
    Set(Foot(), u"TF005", c.start);
    Set(Foot(), u"TF006", c.end);
    EXPECT_EQ(body->SimpleBodyCheckDuplicate(start, c.fields, false), c.duplicate);
  }
  Foot()->Cancel();
}

TEST_F(SimpleBodyCFTest, AModuleThatDrivesTheEditButtonsItselfKeepsThemAcrossScrolls) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->ReSetSimpleBodyState(true);
  EXPECT_TRUE(body->btnRedact->Enabled());
  EXPECT_TRUE(body->btnRedact_Dock->Enabled());
  EXPECT_FALSE(body->btnSave_Dock->Enabled());
  EXPECT_FALSE(body->Redact());
  Body()->Next();
  body->SetButtomState();
  EXPECT_TRUE(body->btnRedact->Enabled());
  EXPECT_TRUE(body->btnRedact_Dock->Enabled());
  body->ReSetSimpleBodyState(false);
  EXPECT_FALSE(body->btnRedact->Enabled());
  EXPECT_FALSE(body->btnRedact_Dock->Enabled());
}

TEST_F(SimpleBodyCFTest, PickWindowsInEditModePinThePanelAndNeverServeTheFilterRow) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());
  Panel(body)->SetAutoHide(true);
  for (plat::ui::Word key : {plat::ui::VK_F2, plat::ui::VK_F3, plat::ui::VK_F4}) {
    plat::ui::Word pressed = key;
    body->FormKeyDown(body, pressed, {});
  }
  EXPECT_EQ(body->picks, (std::vector<WideString>{u"F2", u"F3", u"F4"}));
  EXPECT_FALSE(Panel(body)->AutoHide());

  body->DBGridDBBTV->SetFilterRowVisible(true);
  body->DBGridDBBTV->SetFilterRowFocused(true);
  plat::ui::Word f2 = plat::ui::VK_F2;
  EXPECT_THROW(body->FormKeyDown(body, f2, {}), plat::AbortError);
  EXPECT_EQ(body->picks.size(), 3u);
}

TEST_F(SimpleBodyCFTest, CellEditorsAreWritableOnlyWhileTheDocumentAndTheWindowEdit) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  plat::ui::Edit editor(nullptr);
  auto readOnly = [&] {
    editor.SetReadOnly(false);
    body->DBGridDBBTVInitEdit(body->DBGridDBBTV, nullptr, &editor);
    return editor.ReadOnly();
  };
  EXPECT_TRUE(readOnly()) << "document edits, window does not";
  body->btnRedact_Dock->Click();
  ASSERT_TRUE(body->Redact());
  EXPECT_FALSE(readOnly());
  body->btnSave_Dock->Click();
  ASSERT_TRUE(form->DoMyCancel(false));
  EXPECT_TRUE(readOnly()) << "document browses";
}

TEST_F(SimpleBodyCFTest, AClickWithShiftOrCtrlKeepsTheMultipleSelectionAndAPlainClickEndsIt) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  struct Case {
    plat::ui::ShiftState shift;
    bool multi;
  } cases[] = {
      {{plat::ui::ssLeft}, false},
      {{plat::ui::ssLeft, plat::ui::ssShift}, true},
      {{plat::ui::ssLeft, plat::ui::ssCtrl}, true},
      {{plat::ui::ssRight}, true},  // another button leaves the selection as it is
  };
  for (const Case& c : cases) {
    body->DBGridDBBTVMouseDown(body->DBGridDBBTV, c.shift);
    EXPECT_EQ(body->DBGridDBBTV->MultiSelect(), c.multi);
  }
}

TEST_F(SimpleBodyCFTest, ADoubleClickClosesOnlyADialogThatAsksForItWhileItsRowsRest) {
  Start();
  TfrmFootTestWindow* dialog = NewBody(u"frmFootDialog");
  dialog->Show();
  dialog->DBGridDBBTVDblClick(dialog->DBGridDBBTV);
  EXPECT_TRUE(dialog->Visible()) << "not asked for";
  dialog->DoubleClickToClose = true;
  dialog->DBGridDBBTVDblClick(dialog->DBGridDBBTV);
  EXPECT_FALSE(dialog->Visible());
}

TEST_F(SimpleBodyCFTest, InAPercentCellTheDecimalSeparatorIsTypedOnce) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  const WideString mask = body->FDM->PercentFieldEditMask();
  ASSERT_FALSE(mask.empty());
  auto columnOf = [&](WideView field) {
    plat::dbui::GridColumn* column = body->DBGridDBBTV->CreateColumn();
    column->DataBinding()->SetFieldName(field);
    return column;
  };
  plat::dbui::GridColumn* column = columnOf(u"TF007");
  plat::dbui::GridColumn* text = columnOf(u"TF005");
  column->SetPropertiesClassName(u"TcxMaskEditProperties");
  dynamic_cast<plat::dbui::MaskEditProperties*>(column->Properties())->SetEditMask(mask);
  const WideString separator = plat::VarToStr(form->GetEnvData()[2]);
  ASSERT_EQ(separator.size(), 1u);
  plat::ui::Edit editor(nullptr);
  struct Case {
    const char16_t* text;
    plat::WideChar typed, after;
  } cases[] = {
      {u"12", separator[0], separator[0]},
      {u"12.5", separator[0], 0},
      {u"12.5", u'7', u'7'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    editor.SetText(plat::StringReplaceAll(c.text, u".", separator));
    plat::WideChar key = c.typed;
    body->DBGridDBBTVEditKeyPress(body->DBGridDBBTV, column, &editor, key);
    EXPECT_EQ(key, c.after);
  }
  // A column on another editor takes every key.
  plat::WideChar key = separator[0];
  editor.SetText(u"1" + separator + u"5");
  body->DBGridDBBTVEditKeyPress(body->DBGridDBBTV, text, &editor, key);
  EXPECT_EQ(key, separator[0]);
}

TEST_F(SimpleBodyCFTest, FocusingTheDockPanelFocusesTheSubDetailGrid) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  ASSERT_TRUE(Panel(body)->OnEnter) << "registered on the first show";
  Panel(body)->OnEnter(Panel(body));
  EXPECT_EQ(form->ActiveControl(), body->DBGrid);
}

TEST_F(SimpleBodyCFTest, TheHelpContextNamesTheFocusedColumnOfTheGrid) {
  StartDocked(1);
  TfrmFootTestWindow* body = bodies[0];
  EXPECT_EQ(body->EncodeContext(u"TSTI01"), u"TSTI010000") << "not active";
  bool isGrid = false, isDBGrid = false;
  body->GetActiveControlIsDBGrid(body->DBGridDBBTV, isGrid, isDBGrid);
  EXPECT_TRUE(isGrid);
  EXPECT_TRUE(isDBGrid);
  body->GetActiveControlIsDBGrid(form->gdHeadDBTableView1, isGrid, isDBGrid);
  EXPECT_TRUE(isGrid);
  EXPECT_FALSE(isDBGrid);
  body->GetActiveControlIsDBGrid(body->Panel1, isGrid, isDBGrid);
  EXPECT_FALSE(isGrid);
}

}  // namespace
