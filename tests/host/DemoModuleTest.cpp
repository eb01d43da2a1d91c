// The demonstration library tstm01c.so loaded through the host's loader on a
// private installation and a fresh SQLite database, driven through the
// controller protocol, with a person's steps done inside its window by the
// console driver: the window browses, adds and saves, and what it saved is
// read back from the database file.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/ConsoleUiDriver.h"
#include "host/HostLoader.h"
#include "host/HostServers.h"
#include "host/ShellTask.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/winsys/WinSys.h"
#include "runtime/DLLBaseCtrller.h"
#include "tests/host/HostSessionSupport.h"
#include "tests/platform/core/TestEnv.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

const char* const kDemoModule = ERP_DEMOMODULE_PATH;

// A person's steps that add one record; the save starts the next record at
// once.
const std::vector<std::string> kAddSteps = {
    "click btnAdd",      "type edTA001=SO02",     "type edTA002=20240200001", "type edTA003=20240105",
    "type edTA004=C003", "type edTA005=示範新增", "type edTA006=560",         "click btnOK",
};

using RunResult = hosttest::SessionResult;

// A private installation on a fresh database, the demonstration library's
// sessions run on it as erp-host runs them.
class DemoModuleTest : public hosttest::HostSessionTest {
 protected:
  // A session on condition "All", quit with mode 2.
  RunResult Run(const std::vector<std::string>& steps, const WideString& user = u"DEMO", bool components = false) {
    hosttest::Session session;
    session.steps = steps;
    session.user = user;
    session.components = components;
    return RunSession(kDemoModule, session);
  }

  // The stored rows of TSTTA, each "TA001|TA002|TA003|TA004|TA005|TA006|CREATOR".
  std::vector<std::string> StoredRows() {
    std::vector<std::string> rows;
    for (const auto& row :
         db->Query(u"SELECT TA001, TA002, TA003, TA004, TA005, TA006, CREATOR FROM TSTTA ORDER BY TA001, TA002").rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + plat::U8(plat::VarToStr(row[i]));
      rows.push_back(line);
    }
    return rows;
  }
};

// The window's picture printed after the first step with this text.
std::string PictureAfter(const std::string& output, const std::string& step) {
  const std::size_t at = output.find("[step] " + step + "\n");
  if (at == std::string::npos) return {};
  const std::size_t end = output.find("[step] ", at + 1);
  return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using Rows = std::vector<std::string>;

const Rows kSeededRows = {"SO01|20240100001|20240102|C001|第一張訂單|1250|DEMO",
                          "SO01|20240100002|20240103|C002||80|DEMO"};

TEST_F(DemoModuleTest, TheWindowStartsWithTheProgramFromItsFileNameAndShowsTheRecordsOfTheCondition) {
  const RunResult r = Run({"click btnNext", "click btnLast", "click btnPrior"});
  ASSERT_EQ(r.init, 0) << r.output;
  EXPECT_TRUE(Contains(r.output, "TfrmTstm01 frmTstm01 \"訂單維護示範作業(TSTM01)[示範公司]")) << r.output;
  const struct {
    const char* step;
    std::vector<std::string> shown;
  } cases[] = {
      {"click btnNext",
       {"TcxDBTextEdit edTA002 \"20240100002\"", "TcxDBTextEdit edTA004 \"C002\"", "TdxStatusBar Status \"瀏覽"}},
      {"click btnLast", {"TcxDBTextEdit edTA002 \"20240100002\"", "TcxDBTextEdit edTA006 \"80.00\""}},
      {"click btnPrior",
       {"TcxDBTextEdit edTA005 \"第一張訂單\"", "TcxDBTextEdit edTA006 \"1,250.00\"",
        "BarG_Edit \"編輯\": btnAdd \"新增\", btnQuery \"查詢\",", "btnOK \"儲存\" disabled"}},
  };
  for (const auto& c : cases) {
    const std::string picture = PictureAfter(r.output, c.step);
    ASSERT_FALSE(picture.empty()) << c.step << "\n" << r.output;
    for (const std::string& part : c.shown)
      EXPECT_TRUE(Contains(picture, part)) << c.step << ": " << part << "\n" << picture;
  }
  EXPECT_EQ(StoredRows(), kSeededRows);
}

TEST_F(DemoModuleTest, ThePictureShowsWhatAPersonSeesAndEveryComponentOnlyWhenAsked) {
  // Ctrl+Right turns from the detail page to the browse page.
  const std::vector<std::string> steps = {"click btnNext", "key ctrl+Right", "focus gdHead"};
  const RunResult compact = Run(steps);
  ASSERT_EQ(compact.init, 0) << compact.output;
  const std::string seen = PictureAfter(compact.output, "click btnNext");
  for (const char* part : {
           // The ribbon's tabs, each group with its buttons and their states.
           "TdxRibbon dxRibbon1 \"\"\n    |     TdxRibbonTab RbTabOften \"常用\" active\n",
           "BarG_Nav \"導覽\": btnPrior \"上筆\", btnNext \"下筆\", btnFirst \"首筆\", btnLast \"末筆\"",
           "TdxRibbonTab RbTabData \"資料\"\n",
           "miToolBar \"工具列(&S)\" down",
           // The record on the detail page and the data phase.
           "TcxTabSheet tbsHead1 \"詳細欄位\"\n",
           "TcxDBTextEdit edTA002 \"20240100002\"",
           "TdxStatusBar Status \"瀏覽",
       })
    EXPECT_TRUE(Contains(seen, part)) << part << "\n" << seen;
  for (const char* part : {"+ ", " hidden", "TdxBarManager", "TcxImageList", "TcxGridDBColumn", "TdmTstm01",
                           "TcxGridSite", "TcxCustomInplaceTextEdit"})
    EXPECT_FALSE(Contains(seen, part)) << part << "\n" << seen;
  // The browse page shows the grid's rows; the focus inside the grid is the grid's.
  const std::string browse = PictureAfter(compact.output, "focus gdHead");
  for (const char* part : {"TcxTabSheet tbsBrowse \"資料瀏覽\"\n", "TcxGrid gdHead \"\" focused\n",
                           "> SO01 | 20240100002 | 20240103 | C002 | 80.00"})
    EXPECT_TRUE(Contains(browse, part)) << part << "\n" << compact.output;

  const RunResult full = Run(steps, u"DEMO", true);
  ASSERT_EQ(full.init, 0) << full.output;
  const std::string all = PictureAfter(full.output, "click btnNext");
  for (const char* part : {"| + TdxBarManager dxBarManager1\n", "| + TcxGridDBColumn gdHeadDBTableView1TA001\n",
                           "| + TdxBarLargeButton btnAdd \"新增\"\n", "TcxCustomInplaceTextEdit \"\" hidden"})
    EXPECT_TRUE(Contains(all, part)) << part << "\n" << all;
}

TEST_F(DemoModuleTest, AnAddedRecordIsSavedToTheDatabaseAndTheNextOneKeepsTheRememberedFields) {
  std::vector<std::string> steps = kAddSteps;
  for (const char* s : {"click btnCancel", "click btnQuery", "click BBOK", "click btnLast"}) steps.push_back(s);
  const RunResult r = Run(steps);
  ASSERT_EQ(r.init, 0) << r.output;

  Rows expected = kSeededRows;
  expected.push_back("SO02|20240200001|20240105|C003|示範新增|560|DEMO");
  EXPECT_EQ(StoredRows(), expected) << r.output;

  const struct {
    const char* step;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  } cases[] = {
      // Adding: every record operation waits, save and cancel are offered.
      {"click btnAdd",
       {"TdxStatusBar Status \"新增", "btnAdd \"新增\" disabled",
        "btnOK \"儲存\", btnSave2 \"單筆儲存\", btnCancel \"取消\"\n", "TcxDBTextEdit edTA001 \"\" focused"},
       {"SO01 | 20240100001"}},
      // Saved, and the next record starts with TA001 and TA003 carried over.
      {"click btnOK",
       {"TdxStatusBar Status \"新增", "TcxDBTextEdit edTA001 \"SO02\"", "TcxDBTextEdit edTA002 \"\"",
        "TcxDBTextEdit edTA003 \"20240105\"", "TcxDBTextEdit edTA004 \"\""},
       {"[dialog]"}},
      // Nothing typed into the next record yet: it goes without a question.
      {"click btnCancel", {"TdxStatusBar Status \"瀏覽", "btnOK \"儲存\" disabled"}, {"[dialog]"}},
      // The query dialog's OK opens every record again on the browse page;
      // the new one is last.
      {"click btnLast",
       {"TcxTabSheet tbsBrowse \"資料瀏覽\"\n", "> SO02 | 20240200001 | 20240105 | C003 | 560.00",
        "  SO01 | 20240100002 | 20240103 | C002 | 80.00"},
       {}},
  };
  for (const auto& c : cases) {
    const std::string picture = PictureAfter(r.output, c.step);
    ASSERT_FALSE(picture.empty()) << c.step << "\n" << r.output;
    for (const std::string& part : c.shown)
      EXPECT_TRUE(Contains(picture, part)) << c.step << ": " << part << "\n" << picture;
    for (const std::string& part : c.absent)
      EXPECT_FALSE(Contains(picture, part)) << c.step << ": " << part << "\n" << picture;
  }
}

TEST_F(DemoModuleTest, ARefusedSaveStoresNothingAndTellsWhy) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::string message;
  } cases[] = {
      // The required-field check stops the post.
      {"empty key",
       {"click btnAdd", "type edTA002=20240200009", "click btnOK"},
       "[dialog] mtError E000003 \"單別 不可空白！"},
      // The server refuses a key that is taken; the record stays editable.
      {"key taken",
       {"click btnAdd", "type edTA001=SO01", "type edTA002=20240100001", "click btnOK"},
       "[dialog] mtError E000008 \"資料存檔失敗！"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.steps);
    ASSERT_EQ(r.init, 0) << c.name << "\n" << r.output;
    const std::string picture = PictureAfter(r.output, "click btnOK");
    EXPECT_TRUE(Contains(picture, c.message)) << c.name << "\n" << picture;
    EXPECT_TRUE(Contains(picture, "TdxStatusBar Status \"新增")) << c.name << "\n" << picture;
    EXPECT_EQ(StoredRows(), kSeededRows) << c.name;
  }
}

TEST_F(DemoModuleTest, AUserWithoutRightsIsToldAndCannotAdd) {
  // No rights text for the program, and no super user to fall back on.
  db->Execute(u"DELETE FROM SRV_USER_PROGRAM WHERE USER_ID = 'DEMO'");
  db->Execute(u"UPDATE SRV_USER SET SUPER_USER = 'N' WHERE USER_ID = 'DEMO'");
  const RunResult r = Run({"click btnAdd"});
  EXPECT_TRUE(Contains(r.output, "E000004 \"您沒有執行此作業的權限！")) << r.output;
  const std::string picture = PictureAfter(r.output, "click btnAdd");
  EXPECT_TRUE(Contains(picture, "refused: click btnAdd")) << r.output;
  EXPECT_EQ(StoredRows(), kSeededRows);
}

TEST_F(DemoModuleTest, TheTransactionManagerStandInRunsNoTransactionAndSaysSo) {
  const Variant manager(plat::com::CreateOleObject(host::kTransactionManagerProgId));
  std::vector<Variant> args{Variant(VarArrayOf({u"DO", u"SO01"})), Variant(VarArrayOf({u"A", u"B"}))};
  EXPECT_FALSE(plat::com::OleCallRef(manager, u"DoIt2", args).ToBool());
  EXPECT_EQ(plat::com::OleGet(manager, u"ErrorCode").ToString(), u"-1");
  EXPECT_FALSE(plat::com::OleGet(manager, u"ResultDesc").ToString().empty());
  EXPECT_EQ(plat::com::OleGet(manager, u"ErrorDescript").ToString(),
            plat::com::OleGet(manager, u"ResultDesc").ToString());
  EXPECT_THROW(plat::com::OleCall(manager, u"Commit"), plat::com::DispatchError);
}

}  // namespace
