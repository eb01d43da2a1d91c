#pragma once
// What the parts of the application server share (AppServer.cpp and the
// AppServer*.cpp files beside it): the tables of a program's document as
// the server reads them, the state of one server object, and the routines
// the calls of one file reach in another. Not for use outside the server.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/appserver/AppServer.h"
#include "host/appserver/SignOn.h"
#include "host/appserver/SqlDialect.h"
#include "platform/data/Provider.h"

namespace host {

struct Column {
  ColumnInfo info;
  plat::data::FieldType type = plat::data::ftWideString;
  int size = 0;
};

// One table of a program's document: the header, the body or a sub-detail.
// A level may be read through a view of the program's settings whose
// columns are the table's and look-up columns after them (names and
// settings of the codes a row holds): they travel to the client with the
// rows and are never written back, since a save writes the table's own
// columns only.
struct Level {
  WideString table;       // as the table declares it
  std::vector<int> keys;  // column indexes, in key order
  std::vector<Column> columns;
  WideString view;              // the rows are read from it; empty: from the table
  std::vector<Column> lookups;  // the view's columns beyond the table's, in its order
  WideString nestedName;        // the nested column in the parent's rows
  WideString queryName;
  std::size_t parentKeys = 0;  // leading keys that hold the parent's keys
  std::vector<Level> children;
  WideString selectList;  // the quoted columns, for SELECT from the table
  WideString readList;    // the quoted columns and look-ups, for SELECT from Source()

  int ColumnIndex(WideView name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (plat::SameText(columns[i].info.name, name)) return static_cast<int>(i);
    return -1;
  }
  WideString Quoted() const { return sql::QuoteName(table); }
  // What the rows are read from: the view under the table's name (so that
  // a condition naming the table's columns as TABLE.COLUMN still reads
  // them), else the table.
  WideString Source() const { return view.empty() ? Quoted() : sql::QuoteName(view) + u" AS " + Quoted(); }
  WideString KeyName(std::size_t k) const { return columns[static_cast<std::size_t>(keys[k])].info.name; }
};

// The client's field type and size of a column, from its declared type
// (plat::data::ColumnTypeOf, which the client's fields from a schema take
// too).
void Classify(Column& c);
// A stored value as the client's column type holds it.
Variant ValueOut(const Column& c, const Variant& v);
// "A" IS ? AND "B" IS ?, with the values appended to params.
WideString KeyCondition(const Level& lv, std::size_t count, const std::vector<Variant>& values,
                        std::vector<Variant>& params);
// The text of a plain value; empty for an array or an object.
WideString TrimView(const Variant& v);

// The user a log-in names, as the server's user table holds it.
struct UserRow {
  WideString id;  // as stored
  WideString group;
  WideString dataUser;
  WideString dataGroup;
  WideString dataParentGroup;
  WideString groupList;
  bool superUser = false;
};

// What a user's rights text for a program lets the server do: the same
// letters the client's window reads (its rights parser), so that what the
// window's buttons refuse a peer cannot do by calling the server itself.
// Elements by ",": [1] "Y"/"y" runs the program, without which it reads no
// rows (the window opens its data whatever its query button allows); [2]
// "Y"/"y" decides editing and deleting per record; [3] characters 2, 3 edit
// and delete and 9 add; [4] and [5] edit and delete (characters 2, 3) of the
// records of the user's groups and of everyone else.
struct ProgramRights {
  enum Owner { kOwn = 0, kGroup = 1, kOther = 2 };
  bool run = false;
  bool add = false;
  bool perRecord = false;
  bool edit[3] = {false, false, false};
  bool remove[3] = {false, false, false};

  static ProgramRights Of(WideView text);
  // Whose record it is: the user's own (or nobody's), one of the user's
  // groups' (groupList holds it quoted), or another's.
  static Owner OwnerOf(WideView creator, WideView group, WideView user, WideView groupList);
};

struct AppServer::State {
  std::shared_ptr<SqlDatabase> db;
  std::shared_ptr<SignOnGuard> signOn;  // set when a caller must prove who it is
  std::string peer;
  bool loggedIn = false;
  WideString programId, userId, companyId;
  WideString database;                                   // as the login named it: the main database's name
  ProgramRights rights;                                  // the user's on the program logged into
  WideString groupList;                                  // the user's GROUP_LIST
  std::vector<std::pair<WideString, WideString>> lines;  // SvrData
  std::map<WideString, WideString> settings;             // upper-case names
  std::optional<Level> layout;
  WideString layoutError;
  bool isSeq = false;
  WideString seqField;
  Variant isWhat;
  int topRow = 0;
  WideString seqNo, seqNo2;
  std::unique_ptr<plat::data::Provider> mainProvider;

  WideString Setting(WideView name) const {
    auto it = settings.find(plat::UpperCase(name));
    return it == settings.end() ? WideString() : it->second;
  }

  // Forgets the last log-in, whether the next one succeeds or not.
  void LogOut() {
    loggedIn = false;
    rights = ProgramRights();
    groupList.clear();
    lines.clear();
    settings.clear();
    layout.reset();
    layoutError.clear();
    seqNo.clear();
    seqNo2.clear();
  }

  void LogIn(const WideString& program, const WideString& user, const WideString& company,
             const WideString& databaseName, const ProgramRights& granted, const WideString& groups) {
    rights = granted;
    groupList = groups;
    programId = program;
    userId = user;
    companyId = company;
    database = databaseName;
    loggedIn = true;
  }

  // The settings for every program, replaced by the program's own; answers
  // the names in the order they first appear.
  std::vector<WideString> ReadProgramSettings(const WideString& program);
  // The SvrData lines: the user's data-ownership values and rights first,
  // then every other setting of the program in its order.
  void WriteLoginData(const UserRow& user, const WideString& rights, const std::vector<WideString>& settingOrder);
  // The level of a table; with a view, read through it (a plain name of a
  // view that holds every column of the table, else the log-in's layout
  // fails naming it).
  Level BuildLevel(const WideString& table, const WideString& keyText, WideView nested, WideView query,
                   std::size_t parentKeyCount, const WideString& view = {});
  // Reads the level through the view (BuildLevel).
  void ReadThroughView(Level& lv, const WideString& view);
  // The program's tables; raises when the program has none or they are not
  // all there, and again on every later call of the same log-in.
  const Level& Layout();
};

// The provider "pvdMain" of a server object: its program's rows and their
// change logs (AppServerProvider.cpp).
std::unique_ptr<plat::data::Provider> MakeMainProvider(AppServer::State& s);

// Applies a change log to the program's tables in one transaction: all at
// once, or when a row fails, row by row so that the failed rows are told
// apart (AppServerApply.cpp). Keeps the numbers the save handed out.
plat::data::ApplyResult ApplyChangeLog(AppServer::State& s, const Level& lv, const plat::data::Delta& delta,
                                       int maxErrors);

}  // namespace host
