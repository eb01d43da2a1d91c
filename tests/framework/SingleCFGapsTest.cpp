// The single-table window against the SQLite application server, where a
// person meets the smaller rules: the browse grid's filter dropped by a new
// record and a new query, the document number asked for the date a person
// types (a date field or a date text, a text that is no date), and the
// Excel export's row limit, date formats and a header with no visible field,
// read back from the workbook the installation's library wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/dialogs/ZqQueryDF.h"
#include "platform/core/DateTime.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/MessageCodes.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"
#include "tests/host/fastexcel/WorkbookReader.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;
using singletest::TfrmSingleTestWindow;

namespace {

// The test window with a document date BA006 (a date field, with its edit
// on the first page) and the rule a module gives its numbered documents:
// while a new record is entered, a date typed into the numbering's date
// field (BA006, or the date text BA003) asks the window for the number.
class TfrmDatedNumberWindow : public TfrmSingleTestWindow {
 public:
  explicit TfrmDatedNumberWindow(plat::Component* AOwner) : TfrmSingleTestWindow(AOwner) {}

  plat::dbui::DBTextEdit* edBA006 = nullptr;

 protected:
  void SetupWindow() override {
    TfrmSingleTestWindow::SetupWindow();
    auto* date = plat::Create<plat::data::DateField>(dm());
    date->SetName(u"cdsMainBA006");
    date->SetFieldName(u"BA006");
    date->SetDisplayLabel(u"單據日期");
    date->SetDataSet(dm()->cdsMain);
    edBA006 = plat::Create<plat::dbui::DBTextEdit>(this);
    edBA006->SetName(u"edBA006");
    edBA006->SetParent(tbsHead1);
    edBA006->SetTabOrder(6);
    edBA006->SetDataSource(dm()->dsMain);
    edBA006->SetDataField(u"BA006");
    const auto numberOnChange = plat::data::FieldNotifyEvent::From([this](plat::data::Field* sender) {
      if (FDataPhase != dpInsert || !plat::SameText(sender->FieldName(), dm()->SeqDateField)) return;
      if (plat::Trim(sender->AsWideString()).empty()) return;
      WideString number;
      GetSeqNo(number);
      dm()->cdsMain->FieldByName(u"BA001")->SetAsString(number);
    });
    date->OnChange = numberOnChange;
    dm()->cdsMain->FieldByName(u"BA003")->OnChange = numberOnChange;
  }
};

using Names = std::vector<std::string>;

class SingleCFGapsTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", formstest::kAllRights);
    db->ExecuteScript(
        u"ALTER TABLE TSTBA ADD COLUMN BA005 NVARCHAR(10) DEFAULT '';"
        u"ALTER TABLE TSTBA ADD COLUMN BA006 DATE;");
    form = plat::Create<TfrmDatedNumberWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->FCondition = u"BA001 <> N''";
    ASSERT_TRUE(StartWindow(*form));
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  plat::data::ClientDataSet* Main() const { return form->MainDataSet(); }
  std::string Value(WideView field) const { return U8(Main()->FieldByName(field)->AsWideString()); }
  Names Codes() const {
    Names codes;
    for (const auto& d : driver.Dialogs())
      codes.push_back(U8(d.request.code.empty() ? d.request.text : d.request.code));
    return codes;
  }
  // A person typing into the control and leaving it with Tab, which the
  // window must not refuse.
  void Type(WideView control, WideView text) {
    const std::string done = U8(plat::ui::PerformModalStep(*form, ModalStep::Type(control, text)));
    EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << done;
    plat::ui::PerformModalStep(*form, ModalStep::Key(plat::ui::VK_TAB));
  }
  // How many numbers the number service gave for the table, keys and date.
  std::string SequencesFor(WideView date) {
    const auto rows = db->Query(u"SELECT COUNT(*) FROM SRV_SEQUENCE WHERE SEQ_KEY = ?",
                                {Variant(u"TSTBA|BA001|" + WideString(date) + u"|")})
                          .rows;
    return U8(plat::VarToStr(rows[0][0]));
  }

  TfrmDatedNumberWindow* form = nullptr;
};

// ---- The browse grid's filter ----------------------------------------------------------------

// A filter typed into the browse grid's filter row would hide the record a
// person starts or the records a new query brings; a cancelled query leaves
// the grid as the person filtered it.
TEST_F(SingleCFGapsTest, ANewRecordAndAConfirmedQueryDropTheBrowseGridsFilter) {
  form->dxDockBrowse->Show();
  plat::dbui::TableView* browse = form->cxGridBrowseDBTableView1;
  plat::dbui::GridColumn* name = browse->GetColumnByFieldName(u"BA002");
  auto filter = [&] {
    browse->SetFilterRowText(name, u"果");
    ASSERT_EQ(browse->RowCount(), 1);
  };

  filter();
  driver.ScriptModal(u"QBEForm", {ModalStep::Click(u"BBCancel")});
  EXPECT_TRUE(form->btnQuery->UserClick());
  EXPECT_EQ(U8(browse->FilterRowText(name)), "果");
  EXPECT_EQ(browse->RowCount(), 1);

  driver.ScriptModal(u"QBEForm", {ModalStep::Click(u"BBOK")});
  EXPECT_TRUE(form->btnQuery->UserClick());
  EXPECT_EQ(U8(browse->FilterRowText(name)), "");
  EXPECT_EQ(browse->RowCount(), 4);

  filter();
  ASSERT_TRUE(form->btnAdd->UserClick());
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(U8(browse->FilterRowText(name)), "");
  EXPECT_TRUE(Codes().empty());
}

// ---- The number asked for the document date -------------------------------------------------

// A date field gives the number service its date as year, month and day
// whatever the company's date order; a date text is read as such and handed
// on in the company's order (the ROC orders put the ROC year first).
TEST_F(SingleCFGapsTest, TheNumberIsAskedForTheDateAPersonTypesInTheOrderItsKindNeeds) {
  form->dm()->SetDateType(1);
  form->dm()->SetDateSign(u"/");
  struct Case {
    const char16_t* dateField;
    const char16_t* edit;
    const char16_t* typed;
    int dateType;
    const char16_t* asked;
  } cases[] = {
      {u"BA006", u"edBA006", u"2026/03/15", 1, u"20260315"},
      {u"BA006", u"edBA006", u"2026/03/16", 4, u"20260316"},  // a date field ignores the order
      {u"BA003", u"edBA003", u"20260317", 1, u"20260317"},
      {u"BA003", u"edBA003", u"20260318", 4, u"1150318"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.typed));
    ASSERT_TRUE(form->btnAdd->UserClick());
    form->dm()->SeqDateField = c.dateField;
    form->FDateType = c.dateType;
    Type(c.edit, c.typed);
    EXPECT_EQ(Value(u"BA001"), "0001");
    EXPECT_EQ(SequencesFor(c.asked), "1");
    form->DoMyCancel(false);
  }
  EXPECT_TRUE(Codes().empty());
}

// A date text that is no date leaves the number service unasked: the
// person is told the number could not be had, and the save refuses the
// record until a number is there.
TEST_F(SingleCFGapsTest, ADateTextThatIsNoDateGivesNoNumberAndTheSaveRefusesTheRecord) {
  ASSERT_TRUE(form->btnAdd->UserClick());
  form->dm()->SeqDateField = u"BA003";
  form->dm()->SetIsSeq(true);
  Type(u"edBA002", u"奇異果");
  Type(u"edBA003", u"20261345");
  EXPECT_EQ(Value(u"BA001"), U8(c_sSeqNoFailed));
  EXPECT_EQ(Codes(), (Names{"E000033"}));
  const auto sequences = db->Query(u"SELECT COUNT(*) FROM SRV_SEQUENCE").rows;
  EXPECT_EQ(U8(plat::VarToStr(sequences[0][0])), "0");

  form->btnOK->Click();
  EXPECT_EQ(Codes(), (Names{"E000033", std::string("E") + U8(c_sNoDocumentNumberCode)}));
  EXPECT_EQ(form->FDataPhase, dpInsert);
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), "SELECT BA001 FROM TSTBA WHERE BA002 = '奇異果'"), Names{});

  // A date fixes it.
  Type(u"edBA003", u"20261215");
  EXPECT_EQ(Value(u"BA001"), "0001");
  form->btnOK->Click();
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), "SELECT BA001 FROM TSTBA WHERE BA002 = '奇異果'"),
            Names{"0001"});
}

// ---- The Excel export ------------------------------------------------------------------------

class SingleCFGapsExcelTest : public SingleCFGapsTest {
 protected:
  void SetUp() override {
    SingleCFGapsTest::SetUp();
    std::filesystem::copy_file(ERP_FASTEXCEL_TEST_LIBRARY, tmp_.Native("App/QXRFExcelLib.so"));
  }

  // The export command on the page shown (the rows held, or with
  // `everyRow` every matching row), the dialog answered with the file and
  // the format (0: .xls, 1: .xlsx), the view question with No.
  void Export(const std::string& file, int format, bool everyRow = false) {
    driver.ScriptModal(u"TfrmQueryDF", {ModalStep::Select(u"cboFileFormat", format),
                                        ModalStep::Type(u"edPath", tmp_.Wide(file)), ModalStep::Click(u"btnOK")});
    driver.AnswerWhen(plat::ui::mtInformation, u"檢視Excel資料?", plat::ui::mrNo);
    (everyRow ? form->btnTransAll : form->btnData2Excel)->Click();
  }
  int Shown(WideView text) const {
    int n = 0;
    for (const auto& d : driver.Dialogs())
      if (d.request.text.find(text) != WideString::npos) ++n;
    return n;
  }
};

// An .xls workbook takes rows up to 16384: the rows past it are left out and
// the person is told so once; the workbook is still written.
TEST_F(SingleCFGapsExcelTest, AnXlsWorkbookStopsAtItsRowLimitAndSaysSoOnce) {
  db->ExecuteScript(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16390) "
      u"INSERT INTO TSTBA (COMPANY, CREATOR, USR_GROUP, FLAG, BA001, BA002) "
      u"SELECT 'DEMO', 'DEMO', 'G01', 1, printf('R%05d', i), 'x' FROM n;");
  form->DoMyRefresh();
  form->pgHead->SetActivePage(form->tbsBrowse);
  Export("many.xls", 0, true);

  EXPECT_EQ(Shown(u"已超過Excel限制筆數:16384，剩餘資料不再轉出!"), 1);
  const fastexceltest::Workbook book(tmp_.Native("many.xlsx"));
  EXPECT_EQ(book.Text(4, 1), "B001");
  EXPECT_EQ(book.Text(16384, 1), "R16377");
  EXPECT_EQ(book.At(16385, 1).type, "");

  // An .xlsx workbook has room for them all.
  driver = plat::ui::ScriptedUiDriver();
  Export("all.xls", 1, true);
  EXPECT_EQ(Shown(u"已超過Excel限制筆數"), 0);
  EXPECT_EQ(fastexceltest::Workbook(tmp_.Native("all.xlsx")).Text(16397, 1), "R16390");
}

// The date cells take the format of the company's date order and
// separator; a date field shows there as the window shows it.
TEST_F(SingleCFGapsExcelTest, DateCellsTakeTheCompanysDateOrderAndSeparator) {
  plat::data::Field* date = Main()->FieldByName(u"BA003");
  date->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::DateFieldGetText>(form->dm());
  db->Execute(u"UPDATE TSTBA SET BA003 = '20240201' WHERE BA001 = 'B001'");
  form->DoMyRefresh();
  struct Case {
    int dateType;
    const char16_t* sign;
    const char* format;
  } cases[] = {
      {1, u"/", "yyyy/mm/dd"},
      {2, u"/", "mm/dd/yyyy"},
      {3, u"-", "dd-mm-yyyy"},
      {1, u"", "yyyymmdd"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    form->dm()->SetDateType(c.dateType);
    form->dm()->SetDateSign(c.sign);
    date->SetEditMask(form->dm()->DateFieldEditMask());
    Main()->First();
    form->pgHead->SetActivePage(form->tbsHead1);
    const std::string file = "date" + std::to_string(++n) + ".xls";
    Export(file, 1);
    const fastexceltest::Workbook book(tmp_.Native(file + "x"));
    int column = 0;
    for (int col = 1; col <= 10 && !column; ++col)
      if (book.Text(3, col) == "類別") column = col;
    ASSERT_NE(column, 0);
    EXPECT_TRUE(book.IsDate(4, column));
    EXPECT_EQ(book.At(4, column).value, "45323");  // 2024/02/01
    EXPECT_EQ(book.NumberFormat(book.At(4, column).style), c.format);
  }
}

// A header without one visible field gives nothing to write: no sheet, no
// file and no question, and the export counts as done.
TEST_F(SingleCFGapsExcelTest, AHeaderWithoutAVisibleFieldWritesNoFile) {
  for (plat::data::Field* f : Main()->Fields()) f->SetVisible(false);
  form->pgHead->SetActivePage(form->tbsBrowse);
  driver.ScriptModal(u"TfrmQueryDF", {ModalStep::Type(u"edPath", tmp_.Wide("none.xls")), ModalStep::Click(u"btnOK")});
  EXPECT_TRUE(form->FastExportToExcel(false));
  EXPECT_FALSE(std::filesystem::exists(tmp_.Native("none.xlsx")));
  EXPECT_FALSE(std::filesystem::exists(tmp_.Native("none.xls")));
  EXPECT_EQ(Shown(u"檢視Excel資料?"), 0);
  EXPECT_TRUE(Codes().empty());
}

}  // namespace
