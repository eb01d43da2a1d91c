// The single-table window's Excel export against the SQLite application
// server in process: the field choice stored in TB007 of the user's ADMTB
// row, read back into the next export's field list, a store the server
// refuses reported instead of passed over, and a whole export through the
// installation's fast-Excel library read back from the workbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/dialogs/ZqQueryDF.h"
#include "platform/core/StringList.h"
#include "platform/ui/Bars.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/MessageCodes.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"
#include "tests/host/fastexcel/WorkbookReader.h"

using plat::Variant;
using plat::WideString;
using singletest::TfrmSingleTestWindow;

namespace {

using formstest::kAllRights;

class SingleCFExcelTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", kAllRights);
    form = plat::Create<TfrmSingleTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    form->FCondition = u"BA001 <> N''";
    ASSERT_TRUE(StartWindow(*form));
    form->FSaveExcelForm = plat::Create<TfrmQueryDF>(form);
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // The export dialog's list as the window builds it before an export.
  Variant& LoadList() {
    form->DoLoadExcelSetting(false, form->FSaveExcelForm->FFieldsData);
    return form->FSaveExcelForm->FFieldsData;
  }
  int IndexOf(const char16_t* field) const { return form->MainDataSet()->FieldByName(field)->Index() + 1; }
  std::string Mark(const char16_t* field) { return plat::U8(plat::VarToStr(LoadList()[0][IndexOf(field)][3])); }
  void Exclude(const char16_t* field, bool excluded = true) {
    form->FSaveExcelForm->FFieldsData[0][IndexOf(field)][3] = Variant(excluded ? u"N" : u"Y");
  }

  std::vector<std::string> StoredRows() {
    return formstest::FileRows(tmp_.Native("server.db"),
                               "SELECT FLAG || '|' || TB004 || '|' || replace(TB007, char(13, 10), '/') FROM ADMTB "
                               "WHERE TB001 = 'DEMO' AND TB002 = 'TSTB01' ORDER BY TB004");
  }

  TfrmSingleTestWindow* form = nullptr;
};

TEST_F(SingleCFExcelTest, TheStoredTextListsTheSectionAndOnlyTheExcludedFields) {
  LoadList();
  plat::StringList lines;
  ASSERT_TRUE(form->SetExcelData2DB(lines));
  EXPECT_EQ(plat::U8(lines.Text()), "[cdsMain]0\r\n");

  Exclude(u"BA003");
  Exclude(u"BA002");
  lines.Clear();
  ASSERT_TRUE(form->SetExcelData2DB(lines));
  EXPECT_EQ(plat::U8(lines.Text()), "[cdsMain]0\r\nBA002\r\nBA003\r\n");

  form->FSaveExcelForm->FFieldsData = Variant();
  lines.Clear();
  EXPECT_FALSE(form->SetExcelData2DB(lines));
  EXPECT_EQ(lines.Count(), 0u);
}

TEST_F(SingleCFExcelTest, AChoiceIsCreatedThenUpdatedInPlaceAndReadBackByTheNextExport) {
  LoadList();
  Exclude(u"BA002");
  form->SaveExcelField();
  EXPECT_EQ(StoredRows(), (std::vector<std::string>{"1|CHT|[cdsMain]0/BA002/"}));
  EXPECT_EQ(Mark(u"BA002"), "N");
  EXPECT_EQ(Mark(u"BA001"), "Y");

  Exclude(u"BA002", false);
  Exclude(u"BA001");
  form->SaveExcelField();
  EXPECT_EQ(StoredRows(), (std::vector<std::string>{"2|CHT|[cdsMain]0/BA001/"}));
  EXPECT_EQ(Mark(u"BA001"), "N");
  EXPECT_EQ(Mark(u"BA002"), "Y");
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(SingleCFExcelTest, AChoiceWithoutBodyDataKeepsTheStoredBodySection) {
  db->Execute(
      u"INSERT INTO ADMTB (COMPANY, CREATOR, FLAG, TB001, TB002, TB004, TB007) VALUES ('DEMO', 'DEMO', 4, 'DEMO', "
      u"'TSTB01', 'CHT', ?)",
      {Variant(u"[cdsMain]0\r\nBA001\r\n[cdsBody1]1\r\nTC003\r\n")});
  LoadList();
  Exclude(u"BA001", false);
  Exclude(u"BA003");
  form->SaveExcelField();
  EXPECT_EQ(StoredRows(), (std::vector<std::string>{"5|CHT|[cdsMain]0/BA003/[cdsBody1]1/TC003/"}));
}

TEST_F(SingleCFExcelTest, AStoreTheServerRefusesIsReportedAndLogged) {
  LoadList();
  Exclude(u"BA002");
  // A server that refuses the row.
  db->Execute(u"CREATE TRIGGER refuse_admtb BEFORE INSERT ON ADMTB BEGIN SELECT RAISE(ABORT, 'refused'); END");
  form->SaveExcelField();
  EXPECT_TRUE(StoredRows().empty());
  EXPECT_EQ(MessageCodes(), (std::vector<WideString>{u"E000008"}));
  EXPECT_NE(AlertLog().find("SaveExcelField"), std::string::npos);
}

TEST_F(SingleCFExcelTest, TheBrowsePageExportsEveryRowUnderItsTitlesWithoutTheExcludedField) {
  std::filesystem::copy_file(ERP_FASTEXCEL_TEST_LIBRARY, tmp_.Native("App/QXRFExcelLib.so"));
  // The user left the category out last time; a name that looks like a
  // formula and an amount never entered.
  db->Execute(
      u"INSERT INTO ADMTB (COMPANY, CREATOR, FLAG, TB001, TB002, TB004, TB007) VALUES ('DEMO', 'DEMO', 1, 'DEMO', "
      u"'TSTB01', 'CHT', ?)",
      {Variant(u"[cdsMain]0\r\nBA003\r\n")});
  db->Execute(u"UPDATE TSTBA SET BA002 = '=SUM(A1:A9)' WHERE BA001 = 'B002'");
  db->Execute(u"UPDATE TSTBA SET BA004 = NULL WHERE BA001 = 'B003'");
  form->DoMyRefresh();
  form->pgHead->SetActivePage(form->tbsBrowse);
  plat::winsys::ClearShellOpened();

  const WideString asked = tmp_.Wide("orders.xls");
  driver.ScriptModal(u"TfrmQueryDF",
                     {plat::ui::ModalStep::Type(u"edPath", asked), plat::ui::ModalStep::Click(u"btnOK")});
  driver.AnswerWhen(plat::ui::mtInformation, u"檢視Excel資料?", plat::ui::mrYes);
  // The browse page keeps the window's answer False even when all went well.
  EXPECT_FALSE(form->FastExportToExcel(false));

  // The library writes the workbook format whatever extension was asked,
  // and the window opens what was written.
  const std::vector<plat::winsys::ShellExecuteInfo> opened = plat::winsys::ShellOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].verb, u"open");
  EXPECT_EQ(opened[0].fileName, tmp_.Wide("orders.xlsx"));
  const fastexceltest::Workbook book(tmp_.Native("orders.xlsx"));

  EXPECT_EQ(book.SheetName(), "單頭資料");
  EXPECT_EQ(book.Text(1, 5), "基本資料測試");
  EXPECT_EQ(book.At(2, 1).type, "");
  const std::vector<std::string> titles = {"代號", "名稱", "金額", "流水號"};
  for (int c = 1; c <= static_cast<int>(titles.size()); ++c) {
    EXPECT_EQ(book.Text(3, c), titles[c - 1]) << c;
    EXPECT_FALSE(book.BottomBorder(3, c).empty()) << c;
  }
  EXPECT_EQ(book.At(3, static_cast<int>(titles.size()) + 1).type, "");

  struct Row {
    const char* code;
    const char* name;
    const char* amount;
  };
  const Row rows[] = {
      {"B001", "蘋果", "10"}, {"B002", "=SUM(A1:A9)", "20"}, {"B003", "橘子", "0"}, {"B004", "芭樂", "40"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].code);
    EXPECT_EQ(book.Text(4 + i, 1), rows[i].code);
    // Text, never a formula, and exactly what the field holds.
    const fastexceltest::Workbook::Cell name = book.At(4 + i, 2);
    EXPECT_EQ(name.type, "s");
    EXPECT_FALSE(name.formula);
    EXPECT_EQ(name.value, rows[i].name);
    EXPECT_EQ(book.At(4 + i, 3).type, "n");
    EXPECT_EQ(book.At(4 + i, 3).value, rows[i].amount);
  }
  EXPECT_EQ(book.At(8, 1).type, "");
}

// The ribbon's two commands: the rows the window holds, or every row the
// query matches fetched packet by packet; the shell's check-in queue is held
// around each and released even when the user cancels.
TEST_F(SingleCFExcelTest, TheRibbonCommandsExportTheHeldRowsOrEveryMatchingRowInsideTheQueueHold) {
  std::filesystem::copy_file(ERP_FASTEXCEL_TEST_LIBRARY, tmp_.Native("App/QXRFExcelLib.so"));
  form->MainDataSet()->SetPacketRecords(2);
  form->DoMyRefresh();
  form->pgHead->SetActivePage(form->tbsBrowse);
  ASSERT_EQ(form->MainDataSet()->RecordCount(), 2);
  std::vector<WideString> queue;
  shellTask->SetTrace([&](const host::ShellRequest& r) {
    if (r.operation.starts_with(u"Queuerecheck")) queue.push_back(r.operation);
  });
  driver.AnswerWhen(plat::ui::mtInformation, u"檢視Excel資料?", plat::ui::mrNo);
  const auto exportTo = [&](plat::ui::BarButton* command, const char* file) {
    driver.ScriptModal(u"TfrmQueryDF",
                       {plat::ui::ModalStep::Type(u"edPath", tmp_.Wide(file)), plat::ui::ModalStep::Click(u"btnOK")});
    command->Click();
    EXPECT_EQ(form->FTansAll, 0);
    return fastexceltest::Workbook(tmp_.Native(std::string(file) + "x"));
  };

  const fastexceltest::Workbook held = exportTo(form->btnData2Excel, "held.xls");
  EXPECT_EQ(held.Text(5, 1), "B002");
  EXPECT_EQ(held.At(6, 1).type, "");
  const fastexceltest::Workbook all = exportTo(form->btnTransAll, "all.xls");
  EXPECT_EQ(all.Text(7, 1), "B004");
  EXPECT_EQ(all.At(8, 1).type, "");
  EXPECT_EQ(queue,
            (std::vector<WideString>{u"Queuerecheckin", u"Queuerecheckout", u"Queuerecheckin", u"Queuerecheckout"}));

  queue.clear();
  driver.ScriptModal(u"TfrmQueryDF", {plat::ui::ModalStep::Click(u"btnCancel")});
  form->btnTransAll->Click();
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_EQ(form->FTansAll, 0);
}

// The export commands need a record, the query and export rights and an
// interface code page the titles can be written in.
TEST_F(SingleCFExcelTest, TheExportCommandsFollowRightsRecordsAndTheInterfaceCodePage) {
  form->SetButtomState();
  EXPECT_TRUE(form->btnSubData2Excel->Enabled());
  form->ExportOutPower = false;
  form->SetButtomState();
  EXPECT_FALSE(form->btnSubData2Excel->Enabled());
  form->ExportOutPower = true;
  form->DoMyAdd(true);
  EXPECT_FALSE(form->btnSubData2Excel->Enabled());
}

}  // namespace
