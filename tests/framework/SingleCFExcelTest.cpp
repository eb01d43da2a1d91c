// The single-table window's Excel field choice against the SQLite
// application server in process: the choice stored in TB007 of the user's
// ADMTB row, read back into the next export's field list, and a store the
// server refuses reported instead of passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/forms/ZqQueryDF.h"
#include "platform/core/StringList.h"
#include "runtime/MessageCodes.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFTestWindow.h"

using plat::Variant;
using plat::WideString;
using singletest::TfrmSingleTestWindow;

namespace {

constexpr char16_t kAllRights[] = u"TSTB01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P";

class SingleCFExcelTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    db->Execute(u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('DEMO', 'TSTB01', ?)", {Variant(kAllRights)});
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

}  // namespace
