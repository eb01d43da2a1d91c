/*
 * Lets a test run a data module without a real server or maintenance window. The module's provider
 * calls reach the fake server made by the registered factory, which routes them to
 * MainRowsProvider; that pages through its rows and records what it was asked. FakeSingleForm
 * answers the module from plain fields and counts its callbacks. MakeModule has to run before the
 * first fetch, since it gives the provider the dataset whose fields become the columns.
 */
#pragma once
// A base or single-head data module on a fake maintenance window: the
// window's login context on the fake shell, a fake application server
// registered as "VORIS01S.Class1" that serves the main dataset's provider
// "pvdMain" from a table of rows, and the window's side of the contracts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/base/BaseCD.h"
#include "framework/single/SingleCD.h"
#include "platform/data/RemoteProvider.h"
#include "tests/framework/DmRadicalTest.h"

namespace formstest {

using plat::data::ClientDataSet;
using plat::data::Field;

// Rows by column name; the columns are the data fields of the dataset given,
// as the server's query answers them.
class MainRowsProvider : public plat::data::Provider {
 public:
  // packetState carries the index of the next row between calls. With 5 rows and a count of 2 the
  // packets hold rows 0-1, 2-3 and 4, the state goes 2, 4, 5, and eof comes with the third. A
  // negative count takes all the rows that remain; a count of 0 yields just the field definitions.
  plat::data::DataPacket GetRecords(const plat::data::FetchRequest& request, int count, Variant& packetState) override {
    requests.push_back(request);
    counts.push_back(count);
    // Thrown after the request is noted, so a failed fetch still shows in requests and counts.
    if (!failure.empty()) throw plat::DatabaseError(failure);
    std::vector<plat::data::FieldDef> defs;
    for (Field* f : columnsOf->Fields())
      if (f->FieldKind() == plat::data::fkData) defs.push_back(Def(f->FieldName(), f->DataType(), f->Size()));
    const std::size_t start = packetState.IsEmpty() ? 0 : static_cast<std::size_t>(packetState.ToInt());
    const std::size_t end = count < 0 ? rows.size() : std::min(rows.size(), start + static_cast<std::size_t>(count));
    plat::data::DataPacket packet;
    packet.fields = defs;
    for (std::size_t i = start; i < end; ++i) {
      plat::data::PacketRow row;
      for (const plat::data::FieldDef& d : defs) {
        auto it = rows[i].find(plat::UpperCase(d.Name));
        // A column the row does not name goes out as an empty Variant, so a test lists just the
        // values it cares about.
        row.values.push_back(it == rows[i].end() ? Variant() : it->second);
      }
      packet.rows.push_back(std::move(row));
    }
    packet.eof = end >= rows.size();
    packetState = Variant(static_cast<int>(end));
    return packet;
  }
  // Each entry of refuse comes back as an error on every call until the test clears it. Its row id
  // is replaced by that of the delta's first row, so a test need not know the id.
  plat::data::ApplyResult ApplyUpdates(const plat::data::Delta& delta, int) override {
    deltas.push_back(delta);
    plat::data::ApplyResult result;
    for (const plat::data::RowError& e : refuse) {
      plat::data::RowError err = e;
      if (!delta.rows.empty()) err.rowId = delta.rows.front().id;
      result.errors.push_back(err);
    }
    result.errorCount = static_cast<int>(result.errors.size());
    return result;
  }

  // Upper-case column names.
  std::vector<std::map<WideString, Variant>> rows;
  plat::data::DataSet* columnsOf = nullptr;
  WideString failure;
  std::vector<plat::data::RowError> refuse;
  std::vector<plat::data::FetchRequest> requests;
  std::vector<int> counts;
  std::vector<plat::data::Delta> deltas;
};

struct DialogSeen {
  WideString text;
  plat::ui::MsgDlgType type;
};

// The maintenance window as the data modules see it.
class FakeSingleForm : public FakeRadicalForm, public TSingleFormContract {
 public:
  TDataPhase DataPhase() const override { return phase; }
  bool ManagerFieldsCheck() const override { return managerFieldsCheck; }
  WideString FormLanguage() const override { return language; }
  void SetHavePISData(bool Value) override { havePISData = Value; }
  void AfterScroll(plat::data::DataSet* DataSet) override {
    ++afterScrolls;
    if (!afterScrollFailure.empty()) throw plat::Exception(afterScrollFailure);
  }
  bool CheckField(plat::data::DataSet* DataSet) override {
    ++checkFields;
    return checkFieldAnswer;
  }
  int ZqCodeMessageDlg(WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons) override {
    boxes.push_back({WideString(xMsg), xDlgType});
    return plat::ui::mrOk;
  }
  WideString FixedSeq() const override { return fixedSeq; }
  void RepaintHeadGrid() override {
    ++headRepaints;
    // Runs after the count has gone up, so the callback sees its own repaint in headRepaints.
    if (onHeadRepaint) onHeadRepaint();
  }
  void RepaintBrowseGrid() override { ++browseRepaints; }

  TDataPhase phase = dpBrowse;
  bool managerFieldsCheck = true;
  WideString language = u"CHT";
  bool havePISData = false;
  int afterScrolls = 0;
  WideString afterScrollFailure;
  int checkFields = 0;
  bool checkFieldAnswer = true;
  std::vector<DialogSeen> boxes;
  WideString fixedSeq;
  int headRepaints = 0;
  std::function<void()> onHeadRepaint;
  int browseRepaints = 0;

 protected:
  // Protected, so the form cannot be a local variable or be deleted directly by a test; it is made
  // by plat::Create and released by Free.
  ~FakeSingleForm() override = default;
};

class DmBaseTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    WriteIni("[Server Information]\nComputerName=127.0.0.1\n");

    form = plat::Create<FakeSingleForm>();
    brokers = StartBrokers(*form, shell, /*withComputer=*/false);
    ASSERT_NE(brokers, nullptr);

    server = MakeFakeServer();
    provider = std::make_shared<MainRowsProvider>();
    auto find = [this](WideView name) -> plat::data::Provider* {
      return plat::SameText(name, u"pvdMain") ? provider.get() : nullptr;
    };
    for (const char16_t* call :
         {plat::data::kGetRecordsCall, plat::data::kApplyUpdatesCall, plat::data::kDataRequestCall})
      server->On(call, [find, call](std::vector<Variant>& args) {
        Variant result;
        plat::data::ServeProviderCall(call, args, find, result);
        return result;
      });
    // The same server object is handed out on each creation, so answers a test sets on server
    // reach every connection.
    plat::winsys::RegisterFactory(u"VORIS01S.Class1", [this] { return plat::DispatchPtr(server); });
  }

  void TearDown() override {
    // Both factories go, whether or not InstallFlowCounter ran; this first one captured the
    // fixture and must not outlive it.
    plat::winsys::UnregisterFactory(u"VORIS01S.Class1");
    plat::winsys::UnregisterFactory(u"NelvaC.Class1");
    if (form) form->Free();
    FormsTest::TearDown();
  }

  // The data module of the window, with the main dataset's fields declared
  // as a module declares them.
  template <class T>
  T* MakeModule(const std::vector<plat::data::FieldDef>& mainFields) {
    T* module = plat::Create<T>(form);
    module->Brain = brokers;
    for (const plat::data::FieldDef& d : mainFields)
      AddField(module->cdsMain, plat::data::CreateField(d.DataType, module), d.Name, d.Size);
    // Ties the served columns to the fields just declared; a second module made in the same test
    // takes the provider over.
    provider->columnsOf = module->cdsMain;
    return module;
  }

  // The server's settings of the program ("M11_TABLE=COPTC" ...).
  void ServerSettings(WideView lines) { server->Returns(u"SvrData", Variant(WideString(lines))); }

  // A flow counter answering per operation; the calls are recorded.
  plat::com::DispatchTablePtr InstallFlowCounter() {
    auto nelva = plat::com::DispatchTable::Create();
    plat::winsys::RegisterFactory(u"NelvaC.Class1", [nelva] { return plat::DispatchPtr(nelva); });
    return nelva;
  }

  // The company row's MB020 as "SimpleSql" answers it.
  void FlowEngine(WideView mb020) {
    // An array of rows, each an array of columns: here one row of one value.
    shell.AnswerCounter(u"SimpleSql", plat::VarArrayOf({plat::VarArrayOf({Variant(WideString(mb020))})}));
  }

  // As members, locale and clock are in place before SetUp and are put back only after TearDown,
  // when the fixture is destroyed.
  plat::ScopedLocale locale{plat::LocaleSettings{}};
  plat::ScopedClock clock{ostest::PinnedMoment()};
  runtimetest::FakeShell shell;
  FakeSingleForm* form = nullptr;
  TBrokers* brokers = nullptr;
  plat::com::DispatchTablePtr server;
  std::shared_ptr<MainRowsProvider> provider;
};

// Keys go in as written, so they must be upper case for MainRowsProvider to find them.
inline std::map<WideString, Variant> Row(std::initializer_list<std::pair<const WideString, Variant>> values) {
  return std::map<WideString, Variant>(values);
}

}  // namespace formstest
