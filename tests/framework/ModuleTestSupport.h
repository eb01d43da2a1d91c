#pragma once
// The test bed of a module library's own tests (test_<library>, made by
// erp_module): the window started under the module's program as the host
// starts it from the library, with the resources read where the library
// installed them, against the SQLite application server in process; what a
// save stored is read back from the database file. The module's build hands
// over ERP_MODULE_PROGRAM, ERP_MODULE_RESOURCE_DIR and ERP_MODULE_SEED_FILES
// (the module's seed list, ";" between files).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostServers.h"
#include "platform/core/Text.h"
#include "platform/dbui/GridView.h"
#include "platform/object/Resources.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/platform/core/TestEnv.h"

#if !defined(ERP_MODULE_PROGRAM) || !defined(ERP_MODULE_RESOURCE_DIR) || !defined(ERP_MODULE_SEED_FILES)
#error "ModuleTestSupport.h is for the tests of a module library: list them in TESTS of its erp_module call"
#endif

namespace formstest {

// The window as the host starts it from its library, whose file name gives
// the program.
template <class Window>
class StartedAsLibrary : public Window {
 public:
  explicit StartedAsLibrary(plat::Component* AOwner) : Window(AOwner) {}
  bool RunsAsLibrary() const override { return true; }
  plat::WideString GetProgramID() override { return plat::W(ERP_MODULE_PROGRAM); }
};

// Window: the module's main window class; DataModule: its data module.
template <class Window, class DataModule>
class ModuleTest : public BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    installed.emplace(plat::W(ERP_MODULE_RESOURCE_DIR));
  }
  std::vector<plat::WideString> SeedFiles() const override { return coretest::SplitList(ERP_MODULE_SEED_FILES); }
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    dm = nullptr;
    installed.reset();
    BaseWindowServerTest::TearDown();
  }

  // Starts the window on the records the condition selects, as the user
  // given, with the host's system list given (runtime/LogWriter.h SysListOf
  // makes one from a text); the test fails unless the window and its data
  // module are up.
  void Start(plat::WideView condition, plat::WideView user = u"DEMO", const plat::Variant& systems = plat::Variant()) {
    // A window still open from an earlier case of the test goes first.
    if (form) form->Free();
    form = nullptr;
    dm = nullptr;
    form = plat::Create<StartedAsLibrary<Window>>(nullptr);
    form->SetCondition(condition);
    if (!programBaseVersion.empty()) form->FProgBaseOnDBVersion = programBaseVersion;
    ASSERT_TRUE(StartWindow(*form, user, systems));
    dm = dynamic_cast<DataModule*>(form->FDM);
    ASSERT_NE(dm, nullptr);
  }

  // A person's step on the window (typing into a control, clicking a
  // button), which the window must not refuse.
  void Do(const plat::ui::ModalStep& step) {
    const std::string done = plat::U8(plat::ui::PerformModalStep(*form, step));
    EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << done;
  }
  void Type(plat::WideView control, plat::WideView text) { Do(plat::ui::ModalStep::Type(control, text)); }
  // A person's key on the focused control ("Down", "ctrl+Delete").
  void Key(plat::WideView key) { Do(plat::ui::ParseModalStep(u"key " + plat::WideString(key))); }
  // Typing into a cell of the body grid of a header/body window, as a
  // person who clicked it.
  void TypeIntoCell(int row, plat::WideView field, plat::WideView text) {
    auto* view = form->gdBody1DBBTV;
    plat::dbui::GridColumn* column = view->GetColumnByFieldName(field);
    ASSERT_NE(column, nullptr) << plat::U8(field);
    view->SetFocusedRowIndex(row);
    view->SetFocusedColumn(column);
    Type(u"gdBody1", text);
  }
  // The text a control shows.
  std::string Shown(plat::WideView control) const {
    return plat::U8(form->FindComponent(control)->AsControl()->Text());
  }

  // The version tag the server answers for its database, as an older or
  // newer installation would; a window started afterwards reads it.
  void SetDBVersion(const std::string& tag) {
    db->Execute(u"UPDATE SRV_CHECK SET SQL_TEXT = 'SELECT ''" + plat::W(tag) +
                u"''' WHERE MAIN_KIND = 'QXRME' AND SUB_KIND = '01'");
    // The window refuses a database older than the framework's floor; the
    // older sides of a window's version switches are reached by running it
    // as a program built for that database.
    if (plat::W(tag) < plat::WideString(c_sDefaultDBVersion)) programBaseVersion = plat::W(tag);
  }
  // A system parameter as the company sets it; a window started afterwards
  // reads it.
  void SetParameter(const std::string& name, const std::string& value) {
    db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', ?, ?)",
                {plat::Variant(plat::W(name)), plat::Variant(plat::W(value))});
  }
  // The answer a person gives to a coded message (kind and code: "C100015").
  void Answer(plat::WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), answer, false});
  }
  // The answer a person gives to the next message of the code only.
  void AnswerOnce(plat::WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), answer, true});
  }
  // A window started afterwards confirms through the host's transaction
  // manager on the server's database, as erp-host starts it; the confirm
  // date is taken as proposed.
  void UseHostTransactionManager() {
    host::RegisterHostServerFactories(tmp_.Wide("server.db"));
    driver.ScriptModal(u"TZqConfirmDateForm", {plat::ui::ModalStep::Click(u"btnOK")}, true);
  }
  // The coded messages shown so far, kind and code ("E100842").
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& d : driver.Dialogs()) out.push_back(plat::U8(d.request.code));
    return out;
  }
  // The coded messages shown since the count given, kind and code, a space
  // and the text ("E100842 ...").
  std::vector<std::string> MessageTexts(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto& shown = driver.Dialogs();
    for (std::size_t i = from; i < shown.size(); ++i)
      out.push_back(plat::U8(shown[i].request.code) + " " + plat::U8(plat::Trim(shown[i].request.text)));
    return out;
  }

  // The rows of a query on the server's database file, each row's values
  // joined by "|".
  std::vector<std::string> StoredRows(const std::string& sql) { return FileRows(tmp_.Native("server.db"), sql); }

  // A column of a row stored for a test and its value.
  using StoredValue = std::pair<const char16_t*, plat::Variant>;
  // Stores a row of the table as the company's user made it on 2024-03-20:
  // the columns given, each of the values replacing its column's or added;
  // answers the columns as stored.
  std::vector<StoredValue> StoreRow(plat::WideView table, std::vector<StoredValue> columns,
                                    const std::vector<StoredValue>& values = {}) {
    for (const StoredValue& v : values) {
      bool replaced = false;
      for (StoredValue& c : columns)
        if (plat::WideString(c.first) == v.first) {
          c.second = v.second;
          replaced = true;
        }
      if (!replaced) columns.push_back(v);
    }
    plat::WideString names, marks;
    std::vector<plat::Variant> bound;
    for (const StoredValue& c : columns) {
      names += u", " + plat::WideString(c.first);
      marks += u", ?";
      bound.push_back(c.second);
    }
    db->Execute(u"INSERT INTO " + plat::WideString(table) + u" (COMPANY, CREATOR, CREATE_DATE, FLAG" + names +
                    u") VALUES ('DEMO', 'DEMO', '20240320', 1" + marks + u")",
                bound);
    return columns;
  }

  // The lowest database version the window accepts, when a test runs it as
  // a program built for an older database (empty: the window's own).
  plat::WideString programBaseVersion;
  std::optional<plat::ScopedResourceFolder> installed;
  StartedAsLibrary<Window>* form = nullptr;
  DataModule* dm = nullptr;
};

}  // namespace formstest
