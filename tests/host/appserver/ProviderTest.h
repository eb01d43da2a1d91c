#pragma once
// A server on a database filled from the demonstration's seed, logged into a
// program, the window's client datasets on its provider "pvdMain", and the
// shell's data on the same connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/RemoteProvider.h"
#include "tests/platform/core/TestEnv.h"

namespace appservertest {

inline plat::Variant Login(const char16_t* program) {
  return plat::VarArrayOf(
      {program, u"DEMO", u"DEMO", u"DEMODB", u"True", u"127.0.0.1", u"PC01", u"HXDB16.0.0040", u"Y"});
}

class ProviderTest : public ::testing::Test {
 protected:
  using ClientDataSet = plat::data::ClientDataSet;
  using Variant = plat::Variant;
  using WideString = plat::WideString;

  void SetUp() override { LogIn(u"TSTI01"); }
  ~ProviderTest() override { root_->Free(); }

  void LogIn(const char16_t* program) {
    std::vector<Variant> args{Login(program)};
    ASSERT_EQ(plat::com::OleCallRef(server_, u"Connect", args).ToInt(), 0);
  }

  // The header dataset of a window, on the server's pvdMain.
  ClientDataSet* Main(int packetRecords = -1) {
    auto* cds = new ClientDataSet(root_);
    cds->SetName(u"cdsMain");
    cds->SetProvider(std::make_shared<plat::data::RemoteProvider>(server_, u"pvdMain"));
    cds->SetPacketRecords(packetRecords);
    cds->SetFetchOnDemand(false);
    return cds;
  }
  ClientDataSet* Nested(ClientDataSet* parent, const char16_t* field, const char16_t* name) {
    auto* cds = new ClientDataSet(root_);
    cds->SetName(name);
    cds->SetDataSetField(static_cast<plat::data::DataSetField*>(parent->FieldByName(field)));
    cds->Open();
    return cds;
  }
  static void Open(ClientDataSet* cds, const WideString& where, const WideString& order = u"") {
    cds->Close();
    cds->DataRequest(plat::VarArrayOf({where, order}));
    cds->Open();
  }
  static void Set(plat::data::DataSet* ds, std::vector<std::pair<const char16_t*, Variant>> values) {
    for (auto& [name, v] : values) ds->FieldByName(name)->SetValue(v);
  }
  // Rows as the file holds them, read through a connection of its own; each
  // row's values joined by "|".
  std::vector<std::string> Stored(const WideString& sql) { return Stored(sql, path_); }
  std::vector<std::string> Stored(const WideString& sql, const WideString& file) {
    host::SqlDatabase other(file);
    std::vector<std::string> out;
    for (const auto& row : other.Query(sql).rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i)
        line += (i ? "|" : "") + (row[i].IsNull() ? "<null>" : plat::U8(plat::VarToStr(row[i])));
      out.push_back(line);
    }
    return out;
  }
  // The schema and every table's rows of a database file, read through a
  // connection of its own.
  std::string Contents(const WideString& file) {
    host::SqlDatabase other(file);
    std::string out;
    for (const auto& entry : other.Query(u"SELECT type, name, sql FROM sqlite_master ORDER BY type, name").rows) {
      out += plat::U8(plat::VarToStr(entry[1])) + ": " + plat::U8(plat::VarToStr(entry[2])) + "\n";
      if (plat::VarToStr(entry[0]) != u"table") continue;
      for (const auto& row : other.Query(u"SELECT * FROM \"" + plat::VarToStr(entry[1]) + u"\"").rows) {
        for (const Variant& v : row) out += (v.IsNull() ? "<null>" : plat::U8(plat::VarToStr(v))) + "|";
        out += "\n";
      }
    }
    return out;
  }
  std::string Contents() { return Contents(path_); }
  // The names of the files beside the database.
  std::set<std::string> Files() {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      out.insert(entry.path().filename().string());
    return out;
  }
  // Appends a document: header keys, then body lines (line number, item).
  void AddDocument(ClientDataSet* main, ClientDataSet* body, const char16_t* type, const char16_t* number,
                   std::vector<std::pair<const char16_t*, const char16_t*>> lines) {
    main->Append();
    Set(main, {{u"TA001", type}, {u"TA002", number}, {u"TA003", u"20240301"}, {u"TA004", u"C009"}});
    for (auto& [line, item] : lines) {
      body->Append();
      Set(body, {{u"TB001", type}, {u"TB002", number}, {u"TB003", line}, {u"TB004", item}, {u"TB005", 3.0}});
      body->Post();
    }
    main->Post();
  }
  // 45 more documents of type SO02, without lines.
  void AddManyDocuments() {
    for (int i = 1; i <= 45; ++i)
      db_->Execute(u"INSERT INTO TSTTA (TA001, TA002, TA004) VALUES ('SO02', ?, 'C100')",
                   {Variant(u"202402" + plat::IntToStr(10000 + i).substr(0, 5))});
  }

  coretest::TempDir dir_;
  WideString path_ = dir_.Wide("server.db");
  std::shared_ptr<host::SqlDatabase> db_ = host::OpenServerDatabase(path_, coretest::SplitList(ERP_DEMO_SEED_FILES));
  Variant server_ = Variant(host::MakeAppServerObject(std::make_shared<host::AppServer>(db_)));
  host::ShellDataSqlite shell_{db_};
  plat::Component* root_ = new plat::Component(nullptr);
};

}  // namespace appservertest
