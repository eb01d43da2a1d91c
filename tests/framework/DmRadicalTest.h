#pragma once
// A root data module on a fake business window: the window's login context
// on the fake shell, a client installation whose server address is this
// machine, and a fake application server registered as "VORIS01S.Class1".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/forms/DmRadical.h"
#include "framework/forms/DmRadicalConnection.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/Resources.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/StavorIni.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TestEnvConfig.h"

namespace dmtest {

using plat::Variant;
using plat::WideString;
using plat::WideView;

// The framework's resources lie beside their classes.
inline WideString FormsResourceFolder() {
#ifdef ERP_FORMS_RESOURCE_DIR
  return plat::W(ERP_FORMS_RESOURCE_DIR);
#else
  const std::filesystem::path here(__FILE__);
  return plat::W((here.parent_path().parent_path().parent_path() / "framework" / "forms").string());
#endif
}

// A column definition (FieldDef has a list of child columns besides).
inline plat::data::FieldDef Def(WideView name, plat::data::FieldType type, int size = 0) {
  plat::data::FieldDef d;
  d.Name = WideString(name);
  d.DataType = type;
  d.Size = size;
  return d;
}

struct PickCall {
  Variant mainKind;
  Variant subKind;
  Variant searchValue;
};

// The business window as the data module sees it.
class FakeRadicalForm : public testsupport::FakeMainForm, public TRadicalFormContract {
 public:
  FakeRadicalForm() : testsupport::FakeMainForm(u"Radical window") {}

  WideString GetProgramID() override { return programID; }
  WideString DBVersion() const override { return dbVersion; }
  WideString PIS_DataPhase() const override { return dataPhase; }
  Variant GetEnvData() const override { return env; }
  WideString ConvertUIString(WideView text) override { return convertMark + WideString(text); }
  WideString RecoverUIString(WideView text) override { return recoverMark + WideString(text); }
  Variant F2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue, WideView, bool,
                    bool, WideView, int) override {
    picks.push_back({xMianKind, xSubKind, xSearchValue});
    return pickAnswer;
  }
  plat::ui::Form* PropertyRecorder() const override { return recorder; }

  WideString programID = u"VORI09";
  WideString dbVersion = u"HXDB16.0.0040";
  WideString dataPhase = u"Browse";
  Variant env = plat::VarArrayOf({Variant(u"/"), Variant(u":"), Variant(u"."), Variant(u",")});
  WideString convertMark;
  WideString recoverMark;
  Variant pickAnswer;
  std::vector<PickCall> picks;
  plat::ui::Form* recorder = nullptr;

 protected:
  ~FakeRadicalForm() override = default;
};

// Answers what the tests put in; the calls are recorded by the table.
inline plat::com::DispatchTablePtr MakeFakeServer() {
  auto server = plat::com::DispatchTable::Create();
  server->Returns(u"Connect", Variant(0));
  server->Returns(u"SvrData", Variant(u""));
  server->Returns(u"GetFields", plat::VarArrayCreate({{0, -1}}));
  server->Returns(u"Whatis", Variant(u"20240315"));
  return server;
}

// The login context of a fake window: user U01 of company C01 in database
// DB01, program VORI09, started on the fake shell; nullptr when it does not
// start.
inline TBrokers* StartBrokers(FakeRadicalForm& form, testsupport::FakeShell& shell, bool withComputer) {
  auto* brokers = plat::Create<TBrokers>(form.Contract());
  form.FBrain = brokers;
  brokers->SetUserID(u"U01");
  brokers->SetCompanyID(u"C01");
  brokers->SetDataBase(u"DB01");
  brokers->SetProgramID(u"VORI09");
  brokers->SetLanguage(u"CHT");
  if (withComputer) {
    brokers->SetComputerIP(u"10.1.2.3");
    brokers->SetComputerName(u"PC-01");
  }
  brokers->SetWorkManager(shell.Task());
  return brokers->StartComponent() ? brokers : nullptr;
}

class DmRadicalTest : public testsupport::ConfigEnvTest {
 protected:
  void SetUp() override {
    ConfigEnvTest::SetUp();
    UseInstallation(c_sStavorRegKey, u"ClientPath", "App", "StavorC.ini");
    WriteIni("[Server Information]\nComputerName=127.0.0.1\n");

    form = plat::Create<FakeRadicalForm>();
    brokers = StartBrokers(*form, shell, /*withComputer=*/true);
    ASSERT_NE(brokers, nullptr);

    server = MakeFakeServer();
    plat::winsys::RegisterFactory(u"VORIS01S.Class1", [this] {
      ++serverObjectsMade;
      return plat::DispatchPtr(server);
    });
    dm = plat::Create<TdmRadical>(form);
    dm->Brain = brokers;
  }

  void TearDown() override {
    plat::winsys::UnregisterFactory(u"VORIS01S.Class1");
    SetAppServerTransport(nullptr);
    if (form) form->Free();
    ConfigEnvTest::TearDown();
  }

  // System parameters as the shell's variable manager answers them.
  void SetSysParams(const std::vector<std::pair<WideString, WideString>>& params) {
    shell.SetSysInfo(params);
    ASSERT_TRUE(brokers->LoadSystemVar());
  }

  // A client dataset of the data module with the fields given, open and
  // holding one row (being inserted unless browse is asked for).
  plat::data::ClientDataSet* MakeDataSet(WideView name, const std::vector<plat::data::FieldDef>& defs) {
    auto* ds = new plat::data::ClientDataSet(dm);
    ds->SetName(name);
    for (const plat::data::FieldDef& d : defs) ds->FieldDefs().Add(d.Name, d.DataType, d.Size);
    ds->CreateDataSet();
    return ds;
  }

  // The codes of the coded messages shown so far ("E000005" ...).
  std::vector<WideString> MessageCodes() const {
    std::vector<WideString> codes;
    for (const auto& d : driver.Dialogs()) codes.push_back(d.request.code);
    return codes;
  }

  plat::ScopedLocale locale{plat::LocaleSettings{}};
  plat::ScopedResourceFolder resources{FormsResourceFolder()};
  plat::ui::ScriptedUiDriver driver;
  plat::ui::ScopedUiDriver installDriver{driver};
  testsupport::FakeShell shell;
  FakeRadicalForm* form = nullptr;
  TBrokers* brokers = nullptr;
  TdmRadical* dm = nullptr;
  plat::com::DispatchTablePtr server;
  int serverObjectsMade = 0;
};

}  // namespace dmtest
