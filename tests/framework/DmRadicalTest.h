#pragma once
// A root data module on a fake business window: the window's login context
// on the fake shell, a client installation whose server address is this
// machine, and a fake application server registered as "VORIS01S.Class1".
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/root/DmRadical.h"
#include "framework/transport/DmRadicalConnection.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/StavorIni.h"
#include "tests/framework/FormsTestSupport.h"

namespace formstest {

struct PickCall {
  Variant mainKind;
  Variant subKind;
  Variant searchValue;
};

// The business window as the data module sees it.
class FakeRadicalForm : public runtimetest::FakeMainForm, public TRadicalFormContract {
 public:
  FakeRadicalForm() : runtimetest::FakeMainForm(u"Radical window") {}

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
inline TBrokers* StartBrokers(FakeRadicalForm& form, runtimetest::FakeShell& shell, bool withComputer) {
  TBrokers* brokers = runtimetest::AttachLoginContext(form);
  if (withComputer) {
    brokers->SetComputerIP(u"10.1.2.3");
    brokers->SetComputerName(u"PC-01");
  }
  brokers->SetWorkManager(shell.Task());
  return brokers->StartComponent() ? brokers : nullptr;
}

class DmRadicalTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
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
    FormsTest::TearDown();
  }

  // System parameters as the shell's variable manager answers them.
  void SetSysParams(const std::vector<std::pair<WideString, WideString>>& params) {
    shell.SetSysInfo(params);
    ASSERT_TRUE(brokers->LoadSystemVar());
  }

  // An open client dataset of the data module with the fields given, empty.
  plat::data::ClientDataSet* MakeDataSet(WideView name, const std::vector<plat::data::FieldDef>& defs) {
    return datatest::LocalDataSet(dm, defs, {}, name);
  }

  plat::ScopedLocale locale{plat::LocaleSettings{}};
  runtimetest::FakeShell shell;
  FakeRadicalForm* form = nullptr;
  TBrokers* brokers = nullptr;
  TdmRadical* dm = nullptr;
  plat::com::DispatchTablePtr server;
  int serverObjectsMade = 0;
};

}  // namespace formstest
