#pragma once
// The embedded SQLite database behind the stand-in application server and the
// shell services. Every value reaches a statement as a bound parameter;
// statement texts come from the server's own constants, from its settings
// tables, or from the client after SqlDialect has checked and rewritten them.
// A client's texts get walls of their own here (see QueryReadOnly and
// ExecuteRowChanges).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

struct sqlite3_stmt;

namespace host {

using plat::Variant;
using plat::WideString;
using plat::WideView;

// A failed statement, with SQLite's (extended) result code.
class SqlDbError : public plat::DatabaseError {
 public:
  SqlDbError(WideString message, int code) : plat::DatabaseError(std::move(message)), code_(code) {}
  int Code() const noexcept { return code_; }
  const char* ClassName() const noexcept override { return "EDatabaseError"; }

 private:
  int code_;
};

// The time a client's query may run, in milliseconds, unless set otherwise.
inline constexpr int kDefaultQueryTimeLimit = 10000;
// The longest text or blob, in bytes, that a client's statement may bind or
// make (SQLite's length limit while its text runs).
inline constexpr int kClientValueLimit = 16 << 20;
// The most a client's query may answer: its values' bytes, 16 a value more.
inline constexpr int kClientResultLimit = 64 << 20;
// The heap all SQLite connections of the process may take together.
inline constexpr long long kServerHeapLimit = 1LL << 30;

struct ColumnInfo {
  WideString name;
  WideString declaredType;  // as written in CREATE TABLE, upper case
  bool notNull = false;
  bool hasDefault = false;
  int primaryKey = 0;      // position in the primary key, 0 when not part of it
  WideString defaultText;  // as written in CREATE TABLE ("'N'", "0"); empty when there is none
};

struct QueryResult {
  std::vector<WideString> columns;
  std::vector<std::vector<Variant>> rows;
  int ColumnIndex(WideView name) const;  // any letter case; -1 when absent
};

class SqlDatabase {
 public:
  // Opens the file, creating it (and its folder) when missing. Raises
  // SqlDbError when it cannot be opened.
  explicit SqlDatabase(WideView path);
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  const WideString& Path() const;
  // True when the file did not exist before this object opened it.
  bool Created() const;

  // One statement with positional parameters (? or ?NNN), exactly as many
  // as values are given; only blanks and ";" may follow it, and U+0000 may
  // stand nowhere in the text. Values: Null and Unassigned as NULL,
  // Boolean as 1/0, dates as "YYYY-MM-DD hh:nn:ss", texts as UTF-8; arrays
  // and objects raise. Columns come back as Int64, Double, text or Null.
  QueryResult Query(WideView sql, const std::vector<Variant>& params = {});
  // The same for a text a client wrote or chose: prepared under an
  // authorizer that allows reading tables and calling SQLite's functions for
  // texts, numbers, dates, JSON and aggregates only (no transaction,
  // savepoint, ATTACH, DETACH, PRAGMA, writing or schema statement, nor a
  // function that reaches code or the build), refused unless SQLite deems it
  // read-only, and stopped with a DatabaseError when it runs past the time
  // limit, makes a value over kClientValueLimit or answers more than
  // kClientResultLimit; SQLite's other limits are lowered for it too. A
  // recursive WITH is allowed: the time limit ends one that never does.
  QueryResult QueryReadOnly(WideView sql, const std::vector<Variant>& params = {});
  // Answers the number of rows changed.
  int Execute(WideView sql, const std::vector<Variant>& params = {});
  // The same for a statement a client wrote, run inside the server's
  // transaction: prepared under an authorizer that allows reading, calling
  // the functions QueryReadOnly allows, and inserting, updating and deleting
  // rows of any table but the server's own (SRV_*) and SQLite's (sqlite_*);
  // no transaction, savepoint, ATTACH, DETACH, PRAGMA, schema statement or
  // VACUUM, which would end the server's transaction or change the
  // connection beneath it. The time limit and the limits of values hold as
  // for QueryReadOnly; a statement stopped by the clock has SQLite roll the
  // whole transaction back.
  int ExecuteRowChanges(WideView sql, const std::vector<Variant>& params = {});
  // The number of parameters a text for QueryReadOnly takes, prepared as
  // QueryReadOnly prepares it.
  int ParameterCount(WideView sql);
  // Statements without parameters, separated by ";" (the schema).
  void ExecuteScript(WideView sql);

  // Milliseconds a QueryReadOnly or an ExecuteRowChanges may run; 0 for no
  // limit.
  void SetQueryTimeLimit(int milliseconds);
  // While one lives, the client statements of the database share one clock
  // (the time limit), started when it was made: a transaction of many
  // statements holds the write lock no longer than one statement may run.
  // The server's own statements may be stopped by it too, so the
  // transaction's commit or rollback comes after it ends.
  class ClientClock {
   public:
    explicit ClientClock(SqlDatabase& db);
    ~ClientClock();
    ClientClock(const ClientClock&) = delete;
    ClientClock& operator=(const ClientClock&) = delete;

   private:
    SqlDatabase& db_;
  };
  int QueryTimeLimit() const;

  // Whether the connection holds an open transaction: false again once
  // SQLite has rolled one back itself (after a full disk, an I/O error, ...).
  bool InTransaction() const;
  // Changes when this connection has changed rows or when the file held
  // other connections' commits at the start of this connection's latest
  // transaction; equal stamps tell a reader that what it read before still
  // stands, asking the file nothing.
  std::pair<std::int64_t, unsigned> ChangeStamp() const;

  // What the files hold as committed, read without taking a lock: equal
  // stamps (no transaction of this connection open, and rows changed by it,
  // databases attached and every file's change counter all as they were)
  // tell that a read-only question asked again gets the same answer.
  // Nothing while this connection holds a transaction, or when a file may
  // be in WAL mode or has no header yet: then only asking tells.
  struct FileStamp {
    std::int64_t changes = 0;
    std::uint64_t attachments = 0;
    std::vector<std::uint32_t> counters;  // main, then each attached file
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };
  std::optional<FileStamp> CommittedStamp() const;
  // Whether a text for QueryReadOnly answers only from the files and its
  // parameters: false when it calls a function of the clock, of chance or
  // of the connection's latest changes (date('now'), random(), changes()).
  bool Repeatable(WideView sql);

  // Other database files are attached by name only, from one folder: the
  // schema NAME is the file NAME.db there. The folder is the database file's
  // own unless set otherwise.
  void SetAttachFolder(WideView folder);
  // Attaches NAME.db as schema NAME (a plain name, neither "main" nor
  // "temp") unless it is attached already, creating the file and its folder
  // when missing; `prepare` then runs (the tables the file must hold). When
  // that fails, the file is detached again and removed if it is new. SQLite
  // attaches and detaches nothing inside a transaction. Unless `create`, a
  // missing file raises instead.
  void Attach(WideView name, const std::function<void()>& prepare = {}, bool create = true);
  void Detach(WideView name);
  bool IsAttached(WideView name) const;
  // The attached schemas, in the order they were attached.
  const std::vector<WideString>& Attached() const;
  // How many databases may be attached at once.
  int AttachLimit() const;

  bool TableExists(WideView table);
  // The table's columns in order; empty when there is no such table. The
  // table of that schema ("main", an attached company's); without one, the
  // first that SQLite finds by that name.
  std::vector<ColumnInfo> Columns(WideView table, WideView schema = {});

  // A statement of the server's own that runs many times with other values
  // (the rows of one save): prepared once, as Execute would prepare it, and
  // run without looking its text up again. It must not outlive the database.
  class Statement {
   public:
    Statement(SqlDatabase& db, WideView sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // As Execute: the number of rows changed.
    int Execute(const std::vector<Variant>& params);
    // The same with the values where they lie: the rows of a save are not
    // copied value by value to be bound.
    int Execute(const std::vector<const Variant*>& params);

   private:
    SqlDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
  };

  // The statements run while it lives read one state of the file under
  // the one shared lock the first of them takes: a request that asks many
  // small questions takes and gives back the file's lock once instead of
  // once a statement. For Query alone (a QueryReadOnly that gave way to a
  // writer would wait for itself) and for nothing that writes or begins a
  // Transaction; inside a transaction it does nothing.
  class ReadScope {
   public:
    explicit ReadScope(SqlDatabase& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

   private:
    SqlDatabase& db_;
    bool began_ = false;
  };

  // Transactions nest: the outermost is a BEGIN IMMEDIATE, inner ones are
  // savepoints. Rolled back unless committed. Once SQLite has rolled the
  // whole transaction back itself, a rollback has nothing left to do, a
  // commit raises, and no inner one can begin.
  class Transaction {
   public:
    explicit Transaction(SqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();

   private:
    SqlDatabase& db_;
    int level_;
    bool done_ = false;
  };

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "YYYY-MM-DD hh:nn:ss" (milliseconds added when not 0), as dates are stored.
WideString DateTimeToSqlText(plat::DateTime dt);
// Reads "YYYY-MM-DD[ hh:nn[:ss[.zzz]]]", "YYYYMMDD" or "hh:nn[:ss]"; false otherwise.
bool SqlTextToDateTime(WideView text, plat::DateTime& out);

}  // namespace host
