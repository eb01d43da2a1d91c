#pragma once
// Fixtures of the framework's form tests: a private installation (registry,
// client and server configuration, home folder), the window resources read
// from the source tree, a scripted UI driver, and fakes of the dictionary's
// SERVICES rows and of a business window that owns dialogs.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/root/QBEOwner.h"
#include "framework/root/ZqDialogOwner.h"
#include "framework/root/ZqForm.h"
#include "framework/root/ZqUCDDObject.h"
#include "platform/core/Locale.h"
#include "platform/object/Resources.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/platform/data/DataTestSupport.h"
#include "tests/platform/os/TestEnvConfig.h"
#include "tests/runtime/FakeShell.h"

namespace formstest {

using datatest::AddField;
using datatest::Column;
using datatest::Def;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;

// The texts of a one-dimensional array; none for a value that is no array.
std::vector<WideString> Texts(const Variant& array);

// The SERVICES rows of a dictionary: rows of named fields, filtered by a
// text "FIELD='VALUE'" when filtering is on.
class FakeServices : public TZqServicesData {
 public:
  using Row = std::map<WideString, WideString>;
  void AddRow(Row row) { rows_.push_back(std::move(row)); }
  // A row of the class-message group.
  void AddMessage(WideView code, WideView text);

  bool Active() const override { return active; }
  bool Filtered() const override { return filtered_; }
  void SetFiltered(bool v) override;
  const WideString& Filter() const override { return filter_; }
  void SetFilter(WideView text) override;
  void DisableControls() override;
  void EnableControls() override;
  void First() override;
  void Next() override;
  bool Eof() const override;
  WideString FieldText(WideView fieldName) const override;

  bool active = true;
  int disableDepth = 0;
  int disableCalls = 0;

 private:
  bool Visible(const Row& r) const;
  void Skip();
  std::vector<Row> rows_;
  std::size_t pos_ = 0;
  bool filtered_ = false;
  WideString filter_;
};

// A business window that owns dialogs: a root form that answers what a
// dialog takes over from its owner, and what the query dialog takes besides
// (rights, database, presets), and records its pick-window calls.
class TfrmTestOwner : public TZqForm, public TZqDialogOwner, public TQBEOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit TfrmTestOwner(plat::Component* owner) : TZqForm(owner) {}

  TBrokers* Brain() const override { return brain; }
  int DateType() const override { return dateType; }
  WideString DateSign() const override { return dateSign; }
  Variant F2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue, WideView xFilter,
                    bool xMulti, bool xDefault, WideView xFind, int MsgHandle) override;

  bool QBEIsSuperUser() const override { return superUser; }
  WideString QBEDBName() const override { return dbName; }
  bool QBEIsQXRSYSTable() const override { return sysTable; }
  const TQBEOptionDic& QBEOptionDic() const override { return presets; }
  TdmRadical* QBEDataModule() const override { return nullptr; }

  struct PickCall {
    WideString mainKind, subKind, filter;
    Variant searchValue;
    bool multi = false;
  };
  TBrokers* brain = nullptr;
  int dateType = 1;
  WideString dateSign = u"/";
  Variant pickAnswer;
  std::vector<PickCall> pickCalls;
  bool superUser = false;
  WideString dbName = u"DEMO";
  bool sysTable = false;
  TQBEOptionDic presets;
};

// The framework's window resources, beside their classes.
WideString FormsResourceFolder();

// The registry, home folder and resource folder of one test: the client
// installation (WriteIni writes its "StavorC.ini") and the server's. No form
// may outlive the test, and no script of the driver may go wrong.
class FormsTest : public ostest::ConfigEnvTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // "StavorC.ini" of the client installation the registry names.
  void WriteClientIni(const std::string& text);
  // "StavorS.ini" of the server installation.
  void WriteServerIni(const std::string& text);
  // A client configuration with these language settings ("-" leaves a
  // key out, so its default applies).
  void UseLanguage(const std::string& langType, const std::string& langType2 = "",
                   const std::string& uiCodePage = "950", const std::string& dbCodePage = "950",
                   const std::string& uiCodePage2 = "");
  WideString ClientFolder() const;
  // The codes of the coded messages shown so far ("E000038" ...).
  std::vector<WideString> MessageCodes() const;
  // Every alert log in the client's log folder, whatever program name it
  // was written under; "" when none was written.
  std::string AlertLog() const;
  // The program's alert log of today (the clock's day); "" when none.
  std::string AlertLog(const std::string& program) const;

  plat::ui::ScriptedUiDriver driver;

 private:
  plat::ui::ScopedUiDriver scopedDriver_{driver};
  plat::ScopedResourceFolder resources_{FormsResourceFolder()};
  int formsBefore_ = 0;
};

// A business window with a login context on the fake shell, for the tests of
// the dialogs it owns. The window is a plain user's, in Traditional Chinese.
class DialogOwnerTest : public FormsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  runtimetest::FakeShell& Shell() { return bed->shell; }

  std::optional<runtimetest::LoginContextBed> bed;
  TfrmTestOwner* owner = nullptr;
};

// A locale with the given ANSI code page (and locale id).
plat::LocaleSettings LocaleWith(int ansiCodePage, int localeId = 1028);

}  // namespace formstest
