// The single-table window's quick-search panel against the application
// server: the user's condition sets and the searchable fields of program
// TSTB01's tables (ADMNN, captions from ADMMD translated through LANGUAGE,
// the program's own fields from ADMNU), built once when the panel first
// shows; a double click on a condition set queries again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/qbe/QBECF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::Component;
using plat::U8;
using plat::WideString;
using plat::WideView;

namespace {

using formstest::kAllRights;

// The test window, remembering every query it opens.
class TfrmSearchTestWindow : public singletest::TfrmSingleTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmSearchTestWindow)
  explicit TfrmSearchTestWindow(Component* AOwner) : TfrmSingleTestWindow(AOwner) {}

  void SetTableIndex(plat::data::ClientDataSet* DataSet, WideView xWhere, WideView xOrder) override {
    queries.emplace_back(U8(xWhere), U8(xOrder));
    TfrmSingleTestWindow::SetTableIndex(DataSet, xWhere, xOrder);
  }

  std::vector<std::pair<std::string, std::string>> queries;
};
PLAT_DEFINE_CLASS(TfrmSearchTestWindow, singletest::TfrmSingleTestWindow);

class SingleCFSearchTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", kAllRights);
    // TSTBA searches BA002 and BA003 (BA003 twice, BA004 switched off, BA001
    // in a second row); its body table TSTBB searches BB002. Only BA002 and
    // BB002 have an English caption. The program's own fields: BA004 as
    // column BX004 of TSTBX; a row switched off, one naming no field of the
    // window and one of another program are left out.
    db->ExecuteScript(
        uR"sql(
INSERT INTO ADMNN (NN001, NN002, NN003, NN004) VALUES
  ('TSTBA', '01', 'BA002, BA003', '1'), ('TSTBA', '02', 'BA004', '0'), ('TSTBA', '03', 'BA003,BA001,', '1'),
  ('TSTBB', '01', 'BB002', '1');
INSERT INTO ADMMD (MD001, MD002, MD003, MD004) VALUES
  ('TSTBA', 1, 'BA001', '代號'), ('TSTBA', 2, 'BA002', '名稱'), ('TSTBA', 3, 'BA003', '分類'),
  ('TSTBA', 4, 'BA004', '金額'), ('TSTBB', 2, 'BB002', '明細名稱'), ('TSTBC', 2, 'BA002', '別的表');
INSERT INTO LANGUAGE (CHT, CHS, ENG) VALUES ('名稱', '名称', 'Name'), ('明細名稱', '明细名称', 'Line name');
INSERT INTO ADMNU (NU001, NU002, NU003, NU004, NU005, NU007) VALUES
  ('01', 'TSTB01', '1', 'TSTBX', 'BA004', 'BX004'), ('02', 'TSTB01', '2', 'TSTBX', 'BA002', 'BX002'),
  ('03', 'TSTB01', '1', 'TSTBX', 'BA999', 'BX999'), ('04', 'TSTB02', '1', 'TSTBX', 'BA003', 'BX003');
INSERT INTO SRV_USER_OPTION (COMPANY_ID, OWNER_ID, PROGRAM_ID, OPTION_CODE, OPTION_NAME, SHARED) VALUES
  ('DEMO', 'DEMO', 'TSTB01', 'Q1', 'A 類', 'N'), ('DEMO', 'DEMO', 'TSTB01', 'Q2', ' CusFieldSettings ', 'N'),
  ('DEMO', 'U02', 'TSTB01', 'Q3', '別人的', 'N'), ('DEMO', 'U02', 'TSTB01', 'Q4', '共用', 'Y');
)sql");
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // Shown without records (the layout not applied yet), in the language
  // given, with the body table TSTBB named in the server's values.
  void Start(WideView language = u"CHT") {
    form = plat::Create<TfrmSearchTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->SetBounds(0, 0, 1200, 800);
    ASSERT_TRUE(StartWindow(*form));
    plat::StringList server;
    server.Assign(form->FBrain->Server());
    server.Add(u"D11_TABLE=TSTBB");
    form->FBrain->SetServer(server);
    form->FBrain->SetLanguage(language);
  }

  plat::ui::ListView* List() const { return dynamic_cast<plat::ui::ListView*>(form->cxListViewCustomSearch); }
  std::vector<std::string> Conditions() const {
    std::vector<std::string> out;
    for (int i = 0; i < List()->Count(); ++i)
      out.push_back(U8(List()->Items(i).Caption) + "=" + U8(List()->Items(i).SubItems.at(0)) + " #" +
                    std::to_string(List()->Items(i).ImageIndex));
    return out;
  }
  std::vector<std::string> Fields() const {
    std::vector<std::string> out;
    plat::data::ClientDataSet* cds = form->FcdsFullTextSearch;
    if (!cds) return out;
    for (cds->First(); !cds->Eof(); cds->Next()) {
      std::string row;
      for (const char16_t* f : {u"Kind", u"TableName", u"FieldName", u"FieldDescription"})
        row += (row.empty() ? "" : "|") + U8(cds->FieldByName(f)->AsWideString());
      out.push_back(row);
    }
    return out;
  }

  TfrmSearchTestWindow* form = nullptr;
};

TEST_F(SingleCFSearchTest, ThePanelListsTheConditionSetsAndTheSearchableFieldsInTheInterfaceLanguage) {
  struct Case {
    const char16_t* language;
    const char* nameCaption;
    const char* lineCaption;
  } cases[] = {{u"CHT", "名稱", "明細名稱"}, {u"ENG", "Name", "Line name"}, {u"CHS", "名称", "明细名称"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.language));
    Start(c.language);
    form->dxDockCustomSearch->Show();
    EXPECT_EQ(form->FcdsFullTextSearch->RecNo(), 1);

    // Another user's private set and the dialog's own field settings stay out.
    EXPECT_EQ(Conditions(), (std::vector<std::string>{"A 類=Q1 #42", "共用=Q4 #42"}));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"1|TSTBA|BA001|代號", std::string("1|TSTBA|BA002|") + c.nameCaption,
                                                  "1|TSTBA|BA003|分類", "1|TSTBX|BX004|金額",
                                                  std::string("2|TSTBB|BB002|") + c.lineCaption}));
    EXPECT_EQ(
        static_cast<plat::dbui::DBDataController&>(form->cxGridFullTextDBTableView1->DataController()).DataSource(),
        form->FdsFullTextSearch);
    EXPECT_TRUE(form->dxLGFullTextSearch->Visible());
    EXPECT_TRUE(form->btnAllSearch->Visible());
    // A fifth of the panel, rounded to the nearest pixel.
    EXPECT_EQ(form->PnlCustomSearch->Height(), (form->dxDockCustomSearch->Height() * 2 + 5) / 10);
    form->Free();
    form = nullptr;
  }
}

TEST_F(SingleCFSearchTest, WithoutSearchableFieldsTheConditionListFillsThePanel) {
  db->ExecuteScript(u"UPDATE ADMNN SET NN004 = '0';");
  Start();
  form->dxDockCustomSearch->Show();
  EXPECT_EQ(Conditions().size(), 2u);
  EXPECT_EQ(Fields(), (std::vector<std::string>{"1|TSTBX|BX004|金額"}));  // the program's own field remains

  db->ExecuteScript(u"DELETE FROM ADMNU;");
  form->Free();
  Start();
  form->dxDockCustomSearch->Show();
  EXPECT_TRUE(Fields().empty());
  EXPECT_FALSE(form->dxLGFullTextSearch->Visible());
  EXPECT_FALSE(form->btnAllSearch->Visible());
  for (plat::ui::WinControl* c : std::vector<plat::ui::WinControl*>{form->dxLGUserCustomSearch, form->PnlCustomSearch,
                                                                    form->cxListViewCustomSearch})
    EXPECT_EQ(c->GetAlign(), plat::ui::alClient) << U8(c->Name());
}

TEST_F(SingleCFSearchTest, ShowingThePanelAgainBuildsNothingAgain) {
  Start();
  form->dxDockCustomSearch->Show();
  ASSERT_TRUE(form->FAlreadyGetFullTextSearch);
  db->ExecuteScript(
      u"INSERT INTO SRV_USER_OPTION (COMPANY_ID, OWNER_ID, PROGRAM_ID, OPTION_CODE, OPTION_NAME, SHARED) VALUES "
      u"('DEMO', 'DEMO', 'TSTB01', 'Q5', '新的', 'N');"
      u"INSERT INTO ADMMD (MD001, MD002, MD003, MD004) VALUES ('TSTBB', 3, 'BB003', '新欄');"
      u"UPDATE ADMNN SET NN003 = 'BB002,BB003' WHERE NN001 = 'TSTBB';");
  form->PnlCustomSearch->SetHeight(10);
  form->dxDockCustomSearch->Hide();
  form->dxDockCustomSearch->Show();
  EXPECT_EQ(Conditions().size(), 2u);
  EXPECT_EQ(Fields().size(), 5u);
  EXPECT_GT(form->PnlCustomSearch->Height(), 10);  // the height follows every change
}

// A condition set saved in the query dialog shows in the panel after the
// query; a query that saved none leaves the list as it was.
TEST_F(SingleCFSearchTest, ConditionSetsSavedInTheQueryDialogJoinTheListAfterTheQuery) {
  Start();
  form->dxDockCustomSearch->Show();
  ASSERT_EQ(Conditions().size(), 2u);
  const auto addSet = [this](const char16_t* code) {
    db->Execute(
        u"INSERT INTO SRV_USER_OPTION (COMPANY_ID, OWNER_ID, PROGRAM_ID, OPTION_CODE, OPTION_NAME, SHARED) "
        u"VALUES ('DEMO', 'DEMO', 'TSTB01', ?, '新的', 'N')",
        {plat::Variant(code)});
  };
  addSet(u"Q5");
  driver.ScriptModal(u"TQBEForm", {plat::ui::ModalStep::Click(u"BBOK")});
  form->DoMyQuery();
  EXPECT_EQ(Conditions().size(), 2u);

  driver.ScriptModal(u"TQBEForm", {plat::ui::ModalStep::Call([](plat::ui::Form& dialog) {
                                     dynamic_cast<TQBEForm&>(dialog).SetDesignConditions(true);
                                   }),
                                   plat::ui::ModalStep::Click(u"BBOK")});
  form->DoMyQuery();
  EXPECT_EQ(Conditions().size(), 3u);
}

TEST_F(SingleCFSearchTest, ADoubleClickOnAConditionSetQueriesWithTheDialogsConditions) {
  Start();
  form->dxDockCustomSearch->Show();
  ASSERT_NE(form->FQbeForm, nullptr);  // made for the condition list
  form->pgHead->SetActivePage(form->tbsHead1);
  EXPECT_FALSE(form->FisDock);

  form->FQbeForm->SetQBEWhere(u"BA001 = N'B001'");
  ASSERT_TRUE(List()->UserDblClickItem(0));
  EXPECT_EQ(form->queries, (decltype(form->queries){{"BA001 = N'B001'", ""}}));
  EXPECT_EQ(U8(form->FOldWhere), "BA001 = N'B001'");
  EXPECT_TRUE(form->FRenewQuery);
  EXPECT_TRUE(form->FisDock);
  EXPECT_EQ(form->pgHead->ActivePage(), form->tbsBrowse);
  EXPECT_EQ(form->MainDataSet()->RecordCount(), 1);

  // The same single record again: the server is asked afresh.
  form->queries.clear();
  ASSERT_TRUE(List()->UserDblClickItem(1));
  EXPECT_EQ(form->queries, (decltype(form->queries){{"1=2", ""}, {"BA001 = N'B001'", ""}}));

  form->queries.clear();
  form->FQbeForm->SetQBEWhere(u"BA003 = N'A'");
  ASSERT_TRUE(List()->UserDblClickItem(0));
  EXPECT_EQ(form->queries, (decltype(form->queries){{"BA003 = N'A'", ""}}));
  EXPECT_FALSE(form->FRenewQuery);
  EXPECT_EQ(form->MainDataSet()->RecordCount(), 2);

  // While a record is edited nothing happens.
  form->queries.clear();
  ASSERT_TRUE(form->DoMyEdit());
  form->FQbeForm->SetQBEWhere(u"BA001 = N'B004'");
  List()->UserDblClickItem(0);
  EXPECT_TRUE(form->queries.empty());
  EXPECT_EQ(form->MainDataSet()->State(), plat::data::dsEdit);
  EXPECT_EQ(U8(form->FOldWhere), "BA003 = N'A'");
}

}  // namespace
