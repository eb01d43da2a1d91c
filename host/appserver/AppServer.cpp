/*
 * Answers the calls a client makes on the server object and exposes them by name through an
 * automation object. A call enters at Invoke, which offers it to the provider dispatcher first and
 * then matches the upper-cased name against the server's own calls. Session state lives in State
 * behind s_, shared with the provider and with the saves, so settings made here take effect there.
 * Before a log-in TableSchema raises, while SvrData and GetFields answer empty. The functions at
 * the end open the database and wrap a server for each object created.
 */
#include "host/appserver/AppServer.h"

#include <algorithm>

#include "host/appserver/AppServerConfig.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/AppServerState.h"
#include "platform/com/Dispatch.h"
#include "platform/data/RemoteProvider.h"
#include "platform/data/SchemaFields.h"
#include "platform/winsys/WinSys.h"

namespace host {

// ---- The server's calls -----------------------------------------------------------------

AppServer::AppServer(std::shared_ptr<SqlDatabase> db) : s_(std::make_unique<State>()) {
  // Database() and the queries dereference this pointer unchecked, so a null one is refused here.
  if (!db) throw plat::DatabaseError(u"The application server has no database");
  // The file was made ready at the server's start (OpenServerDatabase):
  // a new server object writes nothing before its log-in.
  s_->db = std::move(db);
}

// Defaulted here rather than in the header, where State is only declared and unique_ptr could not
// delete it.
AppServer::~AppServer() = default;

bool AppServer::LoggedIn() const { return s_->loggedIn; }
SqlDatabase& AppServer::Database() { return *s_->db; }

Variant AppServer::TableSchema(Variant& schema) {
  // Tested before the log-in, so an argument that is no text gets its 0 even on a server nobody
  // has connected to.
  if (!schema.IsString()) return Variant(0);
  if (!s_->loggedIn) throw plat::DatabaseError(u"Not logged in: Connect must answer 0 first");
  const WideString table = plat::Trim(schema.ToString());
  if (!sql::IsPlainName(table)) throw plat::DatabaseError(u"Invalid table name: " + table);
  if (plat::StartsText(u"SRV_", table) || plat::StartsText(u"sqlite_", table))
    throw plat::DatabaseError(u"Table " + table + u" is the server's own");
  // The login company's tables are the main database's; another company's
  // file, when attached, may hold a table of that name too.
  const std::vector<ColumnInfo> infos = s_->db->Columns(table, u"main");
  // A missing table shows only as an empty column list.
  if (infos.empty()) throw plat::DatabaseError(u"Table " + table + u" does not exist");
  return TableSchemaAnswer(infos);
}

// Works from column descriptions alone, without a server or log-in. Clients read the eight values
// by position, so their order must stay.
Variant TableSchemaAnswer(const std::vector<ColumnInfo>& infos) {
  std::vector<Variant> columns;
  for (const ColumnInfo& info : infos) {
    Column c{info};
    Classify(c);
    int size = 0, precision = 0, scale = 0;
    if (c.type == plat::data::ftWideString) {
      size = c.size;
    } else if (c.type == plat::data::ftFloat) {
      // NUMERIC(16,2) classed as a float gives precision 16 and scale 2; with a single argument
      // the scale stays 0.
      const std::vector<int> args = plat::data::DeclaredTypeArgs(info.declaredType);
      if (!args.empty()) precision = args[0];
      if (args.size() > 1) scale = args[1];
    }
    columns.emplace_back(
        plat::VarArray::Of({Variant(info.name), Variant(info.declaredType), Variant(size), Variant(precision),
                            Variant(scale), Variant(!info.notNull),
                            info.hasDefault ? Variant(info.defaultText) : Variant::Null(), Variant(info.primaryKey)}));
  }
  return Variant(plat::VarArray::Of(std::move(columns)));
}

WideString AppServer::SvrData() {
  WideString out;
  if (!s_->loggedIn) return out;
  for (const auto& [name, value] : s_->lines) {
    // A line without a value reads as missing anyway.
    if (value.empty()) continue;
    out += name + u"=" + value + u"\r\n";
  }
  return out;
}

Variant AppServer::GetFields() {
  std::vector<Variant> entries;
  if (s_->loggedIn) {
    try {
      // The list doubles as the queue of a breadth-first walk: the header comes first, then its
      // children, then theirs. The loop goes by index because push_back may move the list's
      // storage; lv refers to the level itself and stays valid.
      std::vector<const Level*> todo{&s_->Layout()};
      for (std::size_t i = 0; i < todo.size(); ++i) {
        const Level& lv = *todo[i];
        // Columns A and B of QRYMAIN give "QRYMAIN|,A,B,", so each name stands between two commas.
        WideString entry = lv.queryName + u"|,";
        for (const Column& c : lv.columns) entry += c.info.name + u",";
        entries.emplace_back(entry);
        for (const Level& child : lv.children) todo.push_back(&child);
      }
    } catch (const plat::Exception&) {
      entries.clear();  // the program's tables are not all there: no query has fields
    }
  }
  return Variant(plat::VarArray::Of(std::move(entries)));
}

Variant AppServer::WhatIs(const Variant& what) {
  if (what.IsArray()) {
    // ApplyChangeLog reads this at a save: the first item of a one-dimensional array names the
    // serial field to number. An empty array or one of more dimensions numbers none.
    s_->isWhat = what;
    return Variant(true);
  }
  const WideString name = TrimView(what);
  if (plat::SameText(name, u"TODAY")) return Variant(plat::FormatDateTime(u"yyyymmdd", plat::Today()));
  if (plat::SameText(name, u"SQLTYPE")) return Variant(kServerSqlType);
  // Both numbers are replaced when a save commits, and become empty if it numbered nothing; a save
  // that is rolled back leaves them as they were.
  if (plat::SameText(name, u"SEQNO")) return Variant(s_->seqNo);
  if (plat::SameText(name, u"SEQNO2")) return Variant(s_->seqNo2);
  return Variant();
}

Variant AppServer::SvrSQL(WideView programId) {
  const QueryResult r =
      s_->db->Query(u"SELECT NAME, SQL_TEXT FROM SRV_PROGRAM_SQL WHERE PROGRAM_ID = ? COLLATE NOCASE ORDER BY SEQ",
                    {Variant(plat::Trim(programId))});
  if (r.rows.empty()) return Variant();
  std::vector<Variant> out;
  for (const auto& row : r.rows) out.emplace_back(plat::VarArray::Of({row[0], row[1]}));
  return Variant(plat::VarArray::Of(std::move(out)));
}

// With this on, a save numbers each inserted header row.
void AppServer::SetIsSeq(bool on) { s_->isSeq = on; }
// An empty name makes a save number the header's last key column; a name that is no column of the
// header numbers nothing.
void AppServer::SetSeqField(WideView field) { s_->seqField = plat::Trim(field); }
// A negative count becomes 0, which means no limit.
void AppServer::SetTopRow(int rows) { s_->topRow = std::max(0, rows); }

// The provider is built on first request and kept, working on this server's state. The server owns
// it; callers only borrow the pointer.
plat::data::Provider* AppServer::FindProvider(WideView name) {
  if (!plat::SameText(plat::Trim(name), u"pvdMain")) return nullptr;
  if (!s_->mainProvider) s_->mainProvider = MakeMainProvider(*s_);
  return s_->mainProvider.get();
}

// ---- The automation object ---------------------------------------------------------------

namespace {

class AppServerObject : public plat::Dispatch {
 public:
  explicit AppServerObject(std::shared_ptr<AppServer> server) : server_(std::move(server)) {}

  Variant Invoke(WideView name, std::vector<Variant>& args) override {
    Variant result;
    AppServer& s = *server_;
    // A true answer means the call was a provider's and result is filled.
    if (plat::data::ServeProviderCall(
            name, args, [&s](WideView n) { return s.FindProvider(n); }, result))
      return result;
    const WideString n = plat::UpperCase(name);
    Variant none;
    // An argument left out reads as the Unassigned none, so Connect with one argument gets an
    // empty ticket. A reference is returned because TableSchema takes its argument by reference.
    auto arg = [&](std::size_t i) -> Variant& { return i < args.size() ? args[i] : none; };
    auto text = [&](std::size_t i) { return TrimView(arg(i)); };
    if (n == u"TABLESCHEMA") return s.TableSchema(arg(0));
    if (n == u"CONNECT") return Variant(s.Connect(arg(0), arg(1)));
    // A password is taken as typed, blanks and all.
    if (n == u"SIGNON") return Variant(s.SignOn(text(0), arg(1).IsString() ? arg(1).ToString() : WideString()));
    if (n == u"SVRDATA") return Variant(s.SvrData());
    if (n == u"GETFIELDS") return s.GetFields();
    if (n == u"WHATIS") return s.WhatIs(arg(0));
    if (n == u"SVRSQL") return s.SvrSQL(text(0));
    if (n == u"SETISSEQ") {
      s.SetIsSeq(!arg(0).IsEmptyOrNull() && arg(0).ToBool());
      return Variant();
    }
    if (n == u"SETSEQFIELD") {
      s.SetSeqField(text(0));
      return Variant();
    }
    if (n == u"SETTOPROW") {
      s.SetTopRow(arg(0).IsEmptyOrNull() ? 0 : arg(0).ToInt());
      return Variant();
    }
    plat::com::RaiseUnknownName(name);
  }

  // The calls without arguments read as properties too.
  Variant GetProperty(WideView name) override {
    if (plat::SameText(name, u"SvrData") || plat::SameText(name, u"GetFields")) {
      std::vector<Variant> none;
      return Invoke(name, none);
    }
    plat::com::RaiseUnknownName(name);
  }

  void SetProperty(WideView name, const Variant& value) override {
    // Setting TopRow becomes the call SetTopRow; Invoke ignores letter case, so the name passes as
    // the caller wrote it.
    if (plat::SameText(name, u"IsSeq") || plat::SameText(name, u"SeqField") || plat::SameText(name, u"TopRow")) {
      std::vector<Variant> args{value};
      Invoke(u"Set" + WideString(name), args);
      return;
    }
    plat::com::RaiseUnknownName(name);
  }

 private:
  std::shared_ptr<AppServer> server_;
};

}  // namespace

plat::DispatchPtr MakeAppServerObject(std::shared_ptr<AppServer> server) {
  return std::make_shared<AppServerObject>(std::move(server));
}

std::shared_ptr<AppServer> OpenAppServer(WideView databasePath, const std::vector<WideString>& seedFiles) {
  std::shared_ptr<SqlDatabase> db = OpenServerConnection(databasePath, seedFiles);
  // The time limit and folder are set before a server holds the connection, so no client query
  // runs without them.
  db->SetQueryTimeLimit(AppServerQueryTimeLimit());
  db->SetAttachFolder(AppServerCompanyDatabaseFolder(databasePath));
  return std::make_shared<AppServer>(std::move(db));
}

plat::DispatchPtr CreateAppServerObject(WideView databasePath, const std::vector<WideString>& seedFiles) {
  return MakeAppServerObject(OpenAppServer(databasePath, seedFiles));
}

void RegisterAppServerFactory(WideView databasePath, const std::vector<WideString>& seedFiles) {
  // The path is copied into a string because the factory runs after this function has returned,
  // when the view's text may be gone.
  plat::winsys::RegisterFactory(kAppServerProgId, [path = WideString(databasePath), seedFiles] {
    return CreateAppServerObject(path, seedFiles);
  });
}

}  // namespace host
