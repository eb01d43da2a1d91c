// The header/body window's Excel export and user-defined body fields
// against the SQLite application server: the workbook the installation's
// fast-Excel library writes, read back sheet by sheet (the header sheet,
// then the body rows with their sub-detail rows beside them), and the body
// fields' design in the installation's field designer, applied to the body
// grid and stored in ADMTB when the window closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/dialogs/ZqQueryDF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/TextUtils.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/DoubleSubTestWindow.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/UDFDesignerSteps.h"
#include "tests/host/fastexcel/WorkbookReader.h"

using doubletest::TfrmDoubleSubTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

class DoubleExcelTest : public doubletest::DoubleWindowTest<TfrmDoubleSubTestWindow> {
 protected:
  void SetUp() override {
    DoubleWindowTest::SetUp();
    db->ExecuteScript(
        WideString(simplebodytest::kFootTable) +
        u"INSERT INTO TSTTF (COMPANY, CREATOR, CREATE_DATE, FLAG, TF001, TF002, TF003, TF004, TF005, TF006, TF007) "
        u"VALUES ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', '0001', 'SN1', 'SN2', 5),"
        u"('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', '0002', 'SN3', 'SN4', 6),"
        u"('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', '0003', 'SN5', 'SN6', 7),"
        u"('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100002', '0001', '0001', 'SN9', 'SN9', 9);"
        u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007) "
        u"VALUES ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0003', 'ITEM-D', 1, 1, 1);");
    std::filesystem::copy_file(ERP_FASTEXCEL_TEST_LIBRARY, tmp_.Native("App/QXRFExcelLib.so"));
    plat::winsys::ClearShellOpened();
  }

  // The window on the first document's detail page, its common page large
  // enough to show the body grid under the header pages.
  void StartOnDetail() {
    Start();
    dynamic_cast<plat::ui::Control*>(form->FindComponent(u"tbsCommon"))->SetBounds(0, 0, 1200, 600);
    form->pgHead->SetActivePage(form->pgHead->Pages(0));
    ASSERT_GT(form->pgBody->Height(), 0);
    ASSERT_EQ(Text(Main(), u"TA002"), "20240100001");
  }

  // Exports into file.xls through the dialog, the sub-details asked for
  // when the dialog offers them; the window's answer.
  bool Export(const char* file) {
    driver.ScriptModal(u"TfrmQueryDF",
                       {ModalStep::Type(u"edPath", tmp_.Wide(file)), ModalStep::Call([](plat::ui::Form& f) {
                          auto* box = dynamic_cast<plat::ui::CheckBox*>(f.FindComponent(u"ckbPutFoot"));
                          if (box && box->Enabled()) box->SetChecked(true);
                        }),
                        ModalStep::Click(u"btnOK")});
    driver.AnswerWhen(plat::ui::mtInformation, u"檢視Excel資料?", plat::ui::mrYes);
    return form->FastExportToExcel(false);
  }
  std::string Book(const char* file) const { return tmp_.Native(std::string(file) + "x"); }

  // The titles the export gives a dataset: the labels of its shown fields.
  static std::vector<std::string> Titles(plat::data::DataSet* ds) {
    std::vector<std::string> out;
    for (plat::data::Field* f : ds->Fields())
      if (f->Visible()) out.push_back(U8(f->DisplayLabel()));
    return out;
  }
  static int Column(plat::data::DataSet* ds, WideView field) {
    int column = 0;
    for (plat::data::Field* f : ds->Fields()) {
      if (f->Visible()) ++column;
      if (f->FieldName() == field) return column;
    }
    return -1;
  }
};

TEST_F(DoubleExcelTest, TheBodySheetHoldsEveryLineWithItsSubDetailRowsBesideIt) {
  StartOnDetail();
  ASSERT_TRUE(Export("order.xls"));
  const std::vector<plat::winsys::ShellExecuteInfo> opened = plat::winsys::ShellOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].fileName, tmp_.Wide("order.xlsx"));

  const fastexceltest::Workbook head(Book("order.xls"), 1);
  EXPECT_EQ(head.SheetCount(), 2);
  EXPECT_EQ(head.SheetName(), "單頭資料");
  EXPECT_EQ(head.Text(4, Column(Main(), u"TA002")), "20240100001");

  const fastexceltest::Workbook body(Book("order.xls"), 2);
  EXPECT_EQ(body.SheetName(), "單身資料");
  EXPECT_EQ(body.Text(1, 5), head.Text(1, 5));
  // Row 3: the body's titles, then the sub-detail's, each bordered.
  const std::vector<std::string> lineTitles = Titles(Body());
  const std::vector<std::string> subTitles = Titles(form->Foot());
  const int lineColumns = static_cast<int>(lineTitles.size());
  for (int c = 1; c <= lineColumns; ++c) {
    EXPECT_EQ(body.Text(3, c), lineTitles[c - 1]) << c;
    EXPECT_FALSE(body.BottomBorder(3, c).empty()) << c;
  }
  for (int c = 1; c <= static_cast<int>(subTitles.size()); ++c)
    EXPECT_EQ(body.Text(3, lineColumns + c), subTitles[c - 1]) << c;
  EXPECT_EQ(body.At(3, lineColumns + static_cast<int>(subTitles.size()) + 1).type, "");

  // Line 0001 with three sub-detail rows takes rows 4 to 6, line 0002
  // without any row 7, line 0003 row 8; the titles are not repeated.
  const int item = Column(Body(), u"TB004");
  const int serial = lineColumns + Column(form->Foot(), u"TF005");
  struct Row {
    int row;
    const char* item;
    const char* serial;
  };
  for (const Row& r :
       {Row{4, "ITEM-A", "SN1"}, Row{5, "", "SN3"}, Row{6, "", "SN5"}, Row{7, "ITEM-B", ""}, Row{8, "ITEM-D", ""}}) {
    SCOPED_TRACE(r.row);
    if (*r.item)
      EXPECT_EQ(body.Text(r.row, item), r.item);
    else
      EXPECT_EQ(body.At(r.row, item).type, "");
    if (*r.serial)
      EXPECT_EQ(body.Text(r.row, serial), r.serial);
    else
      EXPECT_EQ(body.At(r.row, serial).type, "");
  }
  EXPECT_EQ(body.At(9, 1).type, "");
}

TEST_F(DoubleExcelTest, TheBrowsePageAndAnEmptyBodyGiveTheHeaderSheetOnly) {
  StartOnDetail();
  form->pgHead->SetActivePage(form->tbsBrowse);
  // The browse page keeps the answer False even when all went well.
  EXPECT_FALSE(Export("browse.xls"));
  const fastexceltest::Workbook browse(Book("browse.xls"));
  EXPECT_EQ(browse.SheetCount(), 1);
  EXPECT_EQ(browse.Text(5, Column(Main(), u"TA002")), "20240100002");

  // A document without lines is saved all the same and offered for opening.
  db->ExecuteScript(u"DELETE FROM TSTTB WHERE TB002 = '20240100002';");
  form->DoMyRefresh();
  form->pgHead->SetActivePage(form->pgHead->Pages(0));
  ASSERT_TRUE(Main()->Locate(u"TA002", Variant(u"20240100002"), {}));
  ASSERT_TRUE(Body()->IsEmpty());
  plat::winsys::ClearShellOpened();
  EXPECT_TRUE(Export("empty.xls"));
  const fastexceltest::Workbook empty(Book("empty.xls"));
  EXPECT_EQ(empty.SheetCount(), 1);
  EXPECT_EQ(empty.SheetName(), "單頭資料");
  EXPECT_EQ(plat::winsys::ShellOpened().size(), 1u);
}

// ---- User-defined body fields ---------------------------------------------------------------

constexpr char16_t kNoPick[] = u"N§§§§";

class DoubleUDFTest : public DoubleExcelTest {
 protected:
  void SetUp() override {
    DoubleExcelTest::SetUp();
    WideString columns;
    for (int nn = 1; nn <= 10; ++nn)
      columns += u"ALTER TABLE TSTTB ADD COLUMN UDF" + ZeroPadInt(2, nn) + u" NVARCHAR(255) DEFAULT '';";
    db->ExecuteScript(columns);
    udftest::InstallFieldDesigner(tmp_.Native("App"));
  }

  // The body grid's columns of the ten fields, with a pick button each, as
  // a module that offers them declares them; the window on the documents
  // the condition finds.
  void StartWithColumns(WideView condition = u"TA001 <> N''") {
    form = plat::Create<TfrmDoubleSubTestWindow>(nullptr);
    form->SetName(u"frmTSTI01");
    form->SetCondition(condition);
    ASSERT_TRUE(StartWindow(*form));
    dm = form->dm();
    for (int nn = 1; nn <= 10; ++nn) {
      plat::dbui::GridColumn* column = form->gdBody1DBBTV->CreateColumn();
      column->DataBinding()->SetFieldName(u"UDF" + ZeroPadInt(2, nn));
      column->SetVisible(false);
      column->SetPropertiesClassName(u"TcxButtonEditProperties");
      Button(nn)->SetVisible(false);
    }
  }
  plat::dbui::GridColumn* ColumnOf(int nn) const {
    return form->gdBody1DBBTV->GetColumnByFieldName(u"UDF" + ZeroPadInt(2, nn));
  }
  plat::dbui::EditButton* Button(int nn) const {
    auto* props = dynamic_cast<plat::dbui::ButtonEditProperties*>(ColumnOf(nn)->Properties());
    return props->ButtonCount() > 0 ? props->Buttons(0) : props->AddButton();
  }
  plat::data::Field* FieldOf(int nn) const { return Body()->FieldByName(u"UDF" + ZeroPadInt(2, nn)); }

  // The designer's page choice for the body: its columns, then "not used".
  static constexpr int kShown = 0;
  static constexpr int kNotUsed = 1;
  // A field the person shows under a name with a pick setting, or leaves out.
  static udftest::Placing Used(int nn, const char16_t* caption, const char16_t* pick) {
    udftest::Placing p;
    p.nn = nn;
    p.page = kShown;
    p.caption = WideString(caption);
    p.openWin = WideString(pick);
    return p;
  }
  static udftest::Placing Unused(int nn) {
    udftest::Placing p;
    p.nn = nn;
    p.page = kNotUsed;
    return p;
  }
  // The super user asks for the body designer, which the steps drive.
  void DesignBody(std::vector<ModalStep> steps) {
    driver.ScriptModal(udftest::kDesignerWindow, std::move(steps));
    form->DesignerUDFBodyControls();
  }
  int DesignerShown() const {
    int shown = 0;
    for (const auto& m : driver.Modals()) shown += m.formName == udftest::kDesignerWindow ? 1 : 0;
    return shown;
  }
};

TEST_F(DoubleUDFTest, TheDesignerGetsTheBodyFieldsAndItsAnswerShowsNamesAndPicks) {
  StartWithColumns();
  Button(3)->SetCaption(u"INVMB§01§§§");
  Button(3)->SetVisible(true);
  FieldOf(3)->SetVisible(true);
  // What the designer shows of a field once the person picks it: its page,
  // name and pick setting.
  std::vector<std::string> seen;
  auto look = [&seen](int nn) {
    return std::vector<ModalStep>{ModalStep::Select(u"lbFields", nn - 1), ModalStep::Call([&seen](plat::ui::Form& f) {
                                    std::string line;
                                    for (const char16_t* name : {u"lblField", u"cbPage", u"edCaption", u"edOpenWin"})
                                      line +=
                                          (line.empty() ? "" : " ") + U8(f.FindComponent(name)->AsControl()->Text());
                                    seen.push_back(line);
                                  })};
  };
  std::vector<ModalStep> steps = look(3);
  for (ModalStep& s : look(1)) steps.push_back(std::move(s));
  for (ModalStep& s :
       udftest::PlaceAndConfirm({Used(1, u"顏色", u"COPMA§01§§§"), Used(2, u"尺寸", kNoPick), Unused(3)}))
    steps.push_back(std::move(s));
  DesignBody(std::move(steps));

  ASSERT_EQ(DesignerShown(), 1);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"edUDF03 單身欄位 自定欄位03 INVMB§01§§§", "edUDF01 不使用 自定欄位01 N§§§§"}));
  EXPECT_EQ(form->DataPhase(), dpDesign);
  EXPECT_TRUE(form->FUDFDesign);

  // Used fields are shown under their names; a pick setting shows the
  // column's button with it, "no pick window" hides it; unused fields and
  // their columns are hidden.
  struct Expect {
    int nn;
    bool shown;
    const char* caption;
    bool picks;
  };
  for (const Expect& e : {Expect{1, true, "顏色", true}, Expect{2, true, "尺寸", false}, Expect{3, false, "", false}}) {
    SCOPED_TRACE(e.nn);
    EXPECT_EQ(ColumnOf(e.nn)->Visible(), e.shown);
    EXPECT_EQ(FieldOf(e.nn)->Visible(), e.shown);
    if (!e.shown) continue;
    EXPECT_EQ(U8(ColumnOf(e.nn)->Caption()), e.caption);
    EXPECT_EQ(U8(FieldOf(e.nn)->DisplayLabel()), e.caption);
    EXPECT_EQ(Button(e.nn)->Visible(), e.picks);
  }
  EXPECT_EQ(U8(Button(1)->Caption()), "COPMA§01§§§");
}

TEST_F(DoubleUDFTest, TheBodyLayoutIsStoredWhenTheWindowCloses) {
  // The design command is there while the window shows no document.
  StartWithColumns(u"TA001 = N'-'");
  // A pick setting the design takes away does not stay in the layout.
  Button(2)->SetCaption(u"OLDPICK§§§");
  Button(2)->SetVisible(true);
  // The person starts the designer from the window's command.
  driver.ScriptModal(udftest::kDesignerWindow,
                     udftest::PlaceAndConfirm({Used(1, u"顏色", u"COPMA§01§§§"), Used(2, u"尺寸", kNoPick)}));
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RBTabFeatures));
  EXPECT_EQ(U8(plat::ui::PerformModalStep(*form, ModalStep::Click(u"miUDF_Body"))), "click miUDF_Body");
  ASSERT_EQ(DesignerShown(), 1);
  EXPECT_TRUE(ColumnOf(1)->Visible());

  driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck2", 0), ModalStep::Click(u"btnOK")});
  plat::ComponentRef<TfrmDoubleSubTestWindow> live;
  live = form;
  form->Close();
  EXPECT_FALSE(form->FUDFDesign);
  // The store closes the window once its message is read.
  plat::winsys::ProcessMessages();
  EXPECT_FALSE(live);
  if (!live) form = nullptr;
  const std::vector<std::string> stored =
      formstest::FileRows(tmp_.Native("server.db"),
                          "SELECT TB003 FROM ADMTB WHERE TB001 = 'UDF_Design' AND TB002 = 'TSTI01' AND TB011 = 'N'");
  ASSERT_EQ(stored.size(), 1u) << AlertLog();
  const std::string& layout = stored[0];
  EXPECT_NE(layout.find("<Component ID=\"cdsBody1UDF01\"><DisplayLabel>顏色</DisplayLabel><DisplayWidth>80</"
                        "DisplayWidth><OpenWin>COPMA§01§§§</OpenWin></Component>"),
            std::string::npos)
      << layout;
  EXPECT_NE(layout.find("<Component ID=\"cdsBody1UDF02\"><DisplayLabel>尺寸</DisplayLabel><DisplayWidth>80</"
                        "DisplayWidth></Component>"),
            std::string::npos)
      << layout;
  EXPECT_EQ(layout.find("cdsBody1UDF03"), std::string::npos);
}

TEST_F(DoubleUDFTest, AnAnswerThatBreaksOffKeepsTheFieldsAppliedBeforeAndTheDesignGoesOn) {
  // The designer answers field 1 used, field 2 used without its settings,
  // field 3 used (tests/framework/udfdesigner/BrokenAnswer.cpp).
  udftest::InstallFieldDesigner(tmp_.Native("App"), ERP_UDFDESIGNER_BROKEN_TEST_LIBRARY);
  StartWithColumns(u"TA001 = N'-'");
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RBTabFeatures));
  EXPECT_EQ(U8(plat::ui::PerformModalStep(*form, ModalStep::Click(u"miUDF_Body"))), "click miUDF_Body");

  // Nothing reaches the person: the fault is logged.
  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_NE(AlertLog().find("DesignerUDFBodyControls"), std::string::npos) << AlertLog();
  EXPECT_TRUE(ColumnOf(1)->Visible());
  EXPECT_EQ(U8(ColumnOf(1)->Caption()), "顏色");
  EXPECT_TRUE(Button(1)->Visible());
  EXPECT_EQ(U8(Button(1)->Caption()), "COPMA§01§§§");
  EXPECT_FALSE(ColumnOf(2)->Visible());
  EXPECT_FALSE(ColumnOf(3)->Visible());
  EXPECT_EQ(form->DataPhase(), dpDesign);
  EXPECT_TRUE(form->FUDFDesign);
}

TEST_F(DoubleUDFTest, WithoutTheDesignerLibraryTheBodyStaysAsItWasInTheDesignPhase) {
  std::filesystem::remove(tmp_.Native("App/System/Marlowen.so"));
  StartWithColumns();
  form->DesignerUDFBodyControls();
  EXPECT_EQ(DesignerShown(), 0);
  EXPECT_EQ(form->DataPhase(), dpDesign);
  EXPECT_TRUE(form->FUDFDesign);
  for (int nn = 1; nn <= 10; ++nn) EXPECT_FALSE(ColumnOf(nn)->Visible()) << nn;
}

TEST_F(DoubleUDFTest, AWindowWithoutTheBodyFieldsSaysSoAndStartsNoDesign) {
  auto* plain = plat::Create<doubletest::TfrmDoubleCFTestWindow>(nullptr);
  plain->SetName(u"frmTSTI01");
  plain->SetCondition(u"TA001 <> N''");
  ASSERT_TRUE(StartWindow(*plain));
  plain->DesignerUDFBodyControls();
  EXPECT_EQ(DesignerShown(), 0);
  EXPECT_FALSE(plain->FUDFDesign);
  plain->Free();
  ASSERT_FALSE(driver.Dialogs().empty());
  EXPECT_EQ(U8(driver.Dialogs().back().request.text), "此程式不支援此功能 !");
}

}  // namespace
