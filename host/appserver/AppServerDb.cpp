#include "host/appserver/AppServerDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "host/appserver/SqlDialect.h"
#include "platform/core/ScopeExit.h"
#include "platform/os/Paths.h"

namespace host {

namespace {
// Statement texts are looked up as the caller holds them, without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(WideView s) const noexcept { return std::hash<WideView>{}(s); }
};
using StatementCache = std::unordered_map<WideString, sqlite3_stmt*, TextHash, std::equal_to<>>;

constexpr char16_t kReadOnlyOnly[] = u"Only a read-only query may be run here";
constexpr char16_t kRowChangesOnly[] =
    u"Only reading and inserting, updating or deleting rows of the company's tables may be done here";
// Virtual machine steps between two looks at the clock of a client's query.
constexpr int kProgressSteps = 1000;

// What one statement of a client may build. SQLite checks the length of
// every text and blob it makes as it makes it, inside one step of the
// statement, where the clock cannot reach: without it one printf() or
// zeroblob() takes gigabytes before the next look at the clock.
struct ClientLimit {
  int id;
  int value;
};
constexpr ClientLimit kClientLimits[] = {
    {SQLITE_LIMIT_LENGTH, kClientValueLimit}, {SQLITE_LIMIT_SQL_LENGTH, 1 << 20},   {SQLITE_LIMIT_EXPR_DEPTH, 500},
    {SQLITE_LIMIT_COMPOUND_SELECT, 100},      {SQLITE_LIMIT_VDBE_OP, 100000},       {SQLITE_LIMIT_FUNCTION_ARG, 100},
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 1000}, {SQLITE_LIMIT_VARIABLE_NUMBER, 2000}, {SQLITE_LIMIT_TRIGGER_DEPTH, 50},
    {SQLITE_LIMIT_WORKER_THREADS, 0},
};

// The functions a client's text may call, by name: SQLite's own for texts,
// numbers, dates, JSON and aggregates. Anything else, present or to come, is
// refused: fts3_tokenizer() hands out and takes code addresses,
// load_extension() loads code, sqlite_compileoption_*() and sqlite_offset()
// tell about the build and the file.
constexpr const char* kClientFunctions[] = {
    // texts and values
    "abs", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif", "instr", "length",
    "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "octet_length", "printf", "quote",
    "random", "randomblob", "replace", "round", "rtrim", "sign", "soundex", "substr", "substring", "trim", "typeof",
    "unhex", "unicode", "unistr", "unlikely", "upper", "zeroblob", "changes", "total_changes", "last_insert_rowid",
    // aggregates and windows
    "avg", "count", "group_concat", "string_agg", "sum", "total", "row_number", "rank", "dense_rank", "percent_rank",
    "cume_dist", "ntile", "lag", "lead", "first_value", "last_value", "nth_value",
    // dates
    "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date", "current_time",
    "current_timestamp",
    // numbers
    "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees", "exp",
    "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh", "sqrt", "tan", "tanh",
    "trunc",
    // JSON
    "json", "json_array", "json_array_length", "json_extract", "json_insert", "json_object", "json_patch",
    "json_remove", "json_replace", "json_set", "json_type", "json_valid", "json_quote", "json_group_array",
    "json_group_object", "->", "->>"};

// How long a statement waits for a lock another connection holds.
constexpr auto kBusyTimeout = std::chrono::milliseconds(5000);
// How long after a writer last said it waits the readers still give way.
constexpr auto kGiveWayWindow = std::chrono::milliseconds(50);

// What the connections to one database file tell each other across
// threads. In the rollback journal a writer's commit waits until no
// connection reads the file, and a reader holds the file from the first
// step of its statement to its last: a client's query of ten seconds would
// hold every save for as long, and each save that waits bars every new
// reader (the log-ins among them) meanwhile. So a writer that waits for the
// readers says so here, and a client's query then gives way: it stops,
// waits for the writer and starts again, on its own clock.
struct FileGate {
  std::atomic<std::chrono::steady_clock::rep> writerWaitsUntil{0};

  void WriterWaits(std::chrono::steady_clock::time_point now) {
    const auto until = (now + kGiveWayWindow).time_since_epoch().count();
    auto seen = writerWaitsUntil.load(std::memory_order_relaxed);
    while (seen < until && !writerWaitsUntil.compare_exchange_weak(seen, until, std::memory_order_relaxed)) {
    }
  }
  bool WriterWaiting(std::chrono::steady_clock::time_point now) const {
    return now.time_since_epoch().count() < writerWaitsUntil.load(std::memory_order_relaxed);
  }

  // Giving way alone would starve a query under a steady stream of saves:
  // each start again meets the next writer. So a query that gave way once
  // takes a turn: no write transaction begins until it is through, and it
  // starts once those already begun are. A save so waits at most one
  // query's time limit; a turn never waits for a writer that has not begun.
  std::mutex turnMutex;
  std::condition_variable turnChanged;
  int writersBegun = 0;
  int turnsTaken = 0;

  void BeginWrite() {
    std::unique_lock<std::mutex> lock(turnMutex);
    turnChanged.wait(lock, [this] { return turnsTaken == 0; });
    ++writersBegun;
  }
  void EndWrite() {
    std::lock_guard<std::mutex> lock(turnMutex);
    --writersBegun;
    turnChanged.notify_all();
  }
  // False when the deadline came before the writers begun were through.
  bool TakeTurn(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(turnMutex);
    ++turnsTaken;
    if (turnChanged.wait_until(lock, deadline, [this] { return writersBegun == 0; })) return true;
    --turnsTaken;
    turnChanged.notify_all();
    return false;
  }
  void EndTurn() {
    std::lock_guard<std::mutex> lock(turnMutex);
    --turnsTaken;
    turnChanged.notify_all();
  }
};

// One gate a file, shared by every connection of the process that opens it.
std::shared_ptr<FileGate> GateOf(const std::string& file) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<FileGate>> gates;
  std::lock_guard<std::mutex> lock(mutex);
  for (auto it = gates.begin(); it != gates.end();) it = it->second.expired() ? gates.erase(it) : std::next(it);
  std::weak_ptr<FileGate>& kept = gates[file];
  std::shared_ptr<FileGate> gate = kept.lock();
  if (!gate) {
    gate = std::make_shared<FileGate>();
    kept = gate;
  }
  return gate;
}

// The functions whose answer depends on more than their arguments and the
// files: the clock (a date function's text may be 'now', given as a
// parameter too), chance, and the connection's own latest changes.
constexpr const char* kVolatileFunctions[] = {
    "random",   "randomblob", "changes",      "total_changes", "last_insert_rowid",
    "date",     "time",       "datetime",     "julianday",     "unixepoch",
    "strftime", "timediff",   "current_date", "current_time",  "current_timestamp"};

bool IsVolatileFunction(const char* name) {
  if (!name) return true;
  for (const char* f : kVolatileFunctions)
    if (sqlite3_stricmp(name, f) == 0) return true;
  return false;
}

bool IsClientFunction(const char* name) {
  if (!name) return false;
  for (const char* f : kClientFunctions)
    if (sqlite3_stricmp(name, f) == 0) return true;
  return false;
}

// Whose text is prepared and run: the server's own, or a client's, held to
// reading or to changing rows.
enum class Walls { None, Reading, RowChanges };

// Tables no client text may write: the server's own and SQLite's.
bool IsGuardedTable(const char* table) {
  return !table || sqlite3_strnicmp(table, "SRV_", 4) == 0 || sqlite3_strnicmp(table, "sqlite_", 7) == 0;
}
}  // namespace

struct SqlDatabase::Impl {
  sqlite3* db = nullptr;
  WideString path;
  bool created = false;
  int depth = 0;  // open transactions and savepoints
  // Keyed by the text as the caller wrote it, so a statement run again costs
  // no conversion of its text. A client's texts are kept apart, by their
  // walls: each was prepared under the authorizer, and a text of the
  // server's own that happens to read the same must not stand in for one.
  StatementCache cache;
  StatementCache readingCache;
  StatementCache changingCache;
  // The texts of the values bound last (see BindText).
  std::vector<std::string> texts;
  // Savepoint statements: one pair a row when a change log is applied row by
  // row.
  std::unordered_map<std::string, sqlite3_stmt*> control;
  // Set while a client's text is prepared and run: the authorizer then
  // holds it to its walls. It stays installed all along, as installing it
  // expires every statement the connection has prepared.
  Walls walls = Walls::None;
  // Set by the authorizer when a text being prepared calls a volatile
  // function (see Repeatable).
  bool sawVolatile = false;
  // Counts the attachments and detachments (see CommittedStamp).
  std::uint64_t attachments = 0;
  WideString attachFolder;
  std::vector<WideString> attached;
  int timeLimit = kDefaultQueryTimeLimit;
  std::chrono::steady_clock::time_point deadline;
  bool timedOut = false;
  bool gaveWay = false;  // a client's query stopped for a writer
  bool onTurn = false;   // a client's query that gave way runs on its turn
  std::shared_ptr<FileGate> gate;
  std::chrono::steady_clock::time_point busySince;
  int sharedClocks = 0;  // open ClientClocks
  // The connection's own limits while a client's walls are up.
  int savedLimits[std::size(kClientLimits)] = {};

  ~Impl() {
    for (StatementCache* c : {&cache, &readingCache, &changingCache})
      for (auto& [sql, stmt] : *c) sqlite3_finalize(stmt);
    for (auto& [sql, stmt] : control) sqlite3_finalize(stmt);
    if (db) sqlite3_close_v2(db);
  }

  [[noreturn]] void Fail(int rc) const {
    if (rc == SQLITE_INTERRUPT && gaveWay) throw SqlDbError(u"The query gave way to a save", rc);
    if (rc == SQLITE_INTERRUPT && timedOut)
      throw SqlDbError(u"The query ran past its time limit of " + plat::IntToStr(timeLimit) + u" ms", rc);
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    if (walls != Walls::None && code == SQLITE_AUTH)
      throw SqlDbError(walls == Walls::Reading ? kReadOnlyOnly : kRowChangesOnly, code);
    if (walls != Walls::None && (code & 0xFF) == SQLITE_TOOBIG)
      throw SqlDbError(u"A text or value of the statement would be over the server's limit of " +
                           plat::IntToStr(kClientValueLimit) + u" bytes",
                       code);
    if ((code & 0xFF) == SQLITE_NOMEM)
      throw SqlDbError(u"The statement needs more memory than the server gives its database (" +
                           plat::IntToStr(kServerHeapLimit >> 20) + u" MiB in all)",
                       code);
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqlDbError(plat::W(text ? text : "SQLite error"), code);
  }

  // What a client's text may do: read tables (the schema's among them),
  // walk a recursive WITH and call functions, but not load code; a text that
  // changes rows may also insert, update and delete rows of the tables that
  // are not guarded. Everything else is denied, the statements that end a
  // transaction or change the connection first of all.
  static int Authorize(void* self, int action, const char* first, const char* second, const char*, const char*) {
    const Walls walls = static_cast<const Impl*>(self)->walls;
    if (walls == Walls::None) return SQLITE_OK;
    switch (action) {
      case SQLITE_READ:  // the table's name comes first; no client reads the password hashes
        return first && sqlite3_stricmp(first, "SRV_USER_PASSWORD") == 0 ? SQLITE_DENY : SQLITE_OK;
      case SQLITE_SELECT:
      case SQLITE_RECURSIVE: return SQLITE_OK;
      case SQLITE_FUNCTION:  // the function's name comes second
        if (IsVolatileFunction(second)) static_cast<Impl*>(self)->sawVolatile = true;
        return IsClientFunction(second) ? SQLITE_OK : SQLITE_DENY;
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:  // the table's name comes first
        return walls == Walls::RowChanges && !IsGuardedTable(first) ? SQLITE_OK : SQLITE_DENY;
      default: return SQLITE_DENY;
    }
  }

  static int Progress(void* self) {
    auto* d = static_cast<Impl*>(self);
    const auto now = std::chrono::steady_clock::now();
    // Only a query that holds no transaction of its own lets go of the file
    // by stopping.
    if (d->walls == Walls::Reading && !d->onTurn && d->gate->WriterWaiting(now) && sqlite3_get_autocommit(d->db)) {
      d->gaveWay = true;
      return 1;
    }
    if (d->timeLimit <= 0 || now < d->deadline) return 0;
    d->timedOut = true;
    return 1;
  }

  // SQLite's own wait, with one thing more: a connection that holds the
  // write lock and waits tells the readers of its file to give way.
  static int Busy(void* self, int count) {
    auto* d = static_cast<Impl*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) d->busySince = now;
    if (now - d->busySince >= kBusyTimeout) return 0;
    if (sqlite3_txn_state(d->db, nullptr) == SQLITE_TXN_WRITE) d->gate->WriterWaits(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(count < 4 ? 1 : count < 20 ? 2 : 5));
    return 1;
  }

  // After a client's query gave way: until the writer is through, or the
  // query's time is up.
  void AwaitWriter() {
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      if (!gate->WriterWaiting(now) || (timeLimit > 0 && now >= deadline)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  void StartClock() {
    timedOut = false;
    gaveWay = false;
    deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimit);
    // Also without a time limit: a query gives way to a writer by it.
    sqlite3_progress_handler(db, kProgressSteps, &Impl::Progress, this);
  }
  void StopClock() {
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    timedOut = false;
    gaveWay = false;
  }

  // Starts the clock of a client's statement, unless a ClientClock runs
  // already; it stops when the answer goes out of scope.
  auto Clock() {
    const bool own = sharedClocks == 0;
    if (own) StartClock();
    return plat::ScopeExit([this, own] {
      if (own) StopClock();
    });
  }

  // Puts up the walls of a client's text for as long as the answer lives:
  // the authorizer's and the limits of kClientLimits. Also while the
  // statement runs: SQLite prepares it again after a schema change.
  auto Enter(Walls w) {
    const Walls before = std::exchange(walls, w);
    if (before == Walls::None)
      for (std::size_t i = 0; i < std::size(kClientLimits); ++i)
        savedLimits[i] = sqlite3_limit(db, kClientLimits[i].id, kClientLimits[i].value);
    return plat::ScopeExit([this, before] {
      walls = before;
      if (before == Walls::None)
        for (std::size_t i = 0; i < std::size(kClientLimits); ++i)
          sqlite3_limit(db, kClientLimits[i].id, savedLimits[i]);
    });
  }

  // A cached statement for the text. Raises for a text of more than one
  // statement: what follows the statement is measured by length, since
  // SQLite stops reading at a U+0000 that the text may hold.
  sqlite3_stmt* Prepare(WideView sql, StatementCache& in) {
    auto it = in.find(sql);
    if (it != in.end()) return it->second;
    const std::string text = plat::U8(sql);
    if (text.find('\0') != std::string::npos)
      throw SqlDbError(u"A SQL text may not contain the character U+0000", SQLITE_MISUSE);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc =
        sqlite3_prepare_v3(db, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) Fail(rc);
    if (!stmt) throw SqlDbError(u"Empty SQL statement", SQLITE_MISUSE);
    const std::size_t used = tail ? static_cast<std::size_t>(tail - text.c_str()) : text.size();
    for (std::size_t i = used; i < text.size(); ++i) {
      const char c = text[i];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';') {
        sqlite3_finalize(stmt);
        throw SqlDbError(u"Only one statement may be run at a time", SQLITE_MISUSE);
      }
    }
    // A bounded cache: statements built for one request are not worth keeping forever.
    if (in.size() >= 200) {
      for (auto& [s, st] : in) sqlite3_finalize(st);
      in.clear();
    }
    in.emplace(WideString(sql), stmt);
    return stmt;
  }

  // Runs a statement without parameters or rows, prepared on first use.
  void Control(const std::string& sql) {
    sqlite3_stmt*& stmt = control[sql];
    if (!stmt) {
      int rc =
          sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
      if (rc != SQLITE_OK) {
        control.erase(sql);
        Fail(rc);
      }
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
      sqlite3_reset(stmt);
      return;
    }
    try {
      Fail(rc);
    } catch (...) {
      sqlite3_reset(stmt);
      throw;
    }
  }

  // Runs a statement of the server's own once, without keeping it.
  void Once(WideView sql, const std::vector<Variant>& params) {
    StatementCache none;
    sqlite3_stmt* stmt = Prepare(sql, none);
    auto finalize = plat::ScopeExit([stmt] { sqlite3_finalize(stmt); });
    Bind(stmt, params);
    Run(stmt, nullptr);
  }

  void Bind(sqlite3_stmt* stmt, const std::vector<Variant>& params) {
    BindAll(stmt, params, [](const Variant& v) -> const Variant& { return v; });
  }
  void Bind(sqlite3_stmt* stmt, const std::vector<const Variant*>& params) {
    BindAll(stmt, params, [](const Variant* v) -> const Variant& { return *v; });
  }

  template <class List, class Get>
  void BindAll(sqlite3_stmt* stmt, const List& params, Get get) {
    const int count = sqlite3_bind_parameter_count(stmt);
    if (count != static_cast<int>(params.size()))
      throw SqlDbError(u"The statement takes " + plat::IntToStr(count) + u" parameters, " +
                           plat::IntToStr(static_cast<std::int64_t>(params.size())) + u" were given",
                       SQLITE_RANGE);
    if (texts.size() < params.size()) texts.resize(params.size());
    try {
      for (int i = 0; i < count; ++i) BindOne(stmt, i, get(params[static_cast<std::size_t>(i)]));
    } catch (...) {
      // No binding may outlive its text.
      sqlite3_clear_bindings(stmt);
      throw;
    }
  }

  void BindOne(sqlite3_stmt* stmt, int i, const Variant& v) {
    int rc = SQLITE_OK;
    switch (v.Type()) {
      case plat::VarType::Empty:
      case plat::VarType::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
      case plat::VarType::Boolean: rc = sqlite3_bind_int(stmt, i + 1, v.ToBool() ? 1 : 0); break;
      case plat::VarType::SmallInt:
      case plat::VarType::Integer:
      case plat::VarType::Int64:
      case plat::VarType::Byte: rc = sqlite3_bind_int64(stmt, i + 1, v.ToInt64()); break;
      case plat::VarType::Double:
      case plat::VarType::Currency: rc = sqlite3_bind_double(stmt, i + 1, v.ToDouble()); break;
      case plat::VarType::Date: rc = BindText(stmt, i, plat::U8(DateTimeToSqlText(v.ToDateTime()))); break;
      case plat::VarType::String: {
        // Seen where the variant holds it: most values are short codes, and
        // a wide copy of each would cost an allocation.
        plat::Variant::TextBuffer buffer;
        rc = BindWide(stmt, i, v.StringView(buffer));
        break;
      }
      case plat::VarType::Dispatch:
      case plat::VarType::Array: throw SqlDbError(u"A parameter cannot hold an array or an object", SQLITE_MISMATCH);
    }
    if (rc != SQLITE_OK) Fail(rc);
  }

  // SQLite reads the text where it lies, without a copy of its own: it
  // stays in `texts` until the statement has run and its bindings are
  // cleared (Run), and no other statement is bound before that.
  // A text without a zero byte is handed over as ending at its terminator,
  // so SQLite knows it is terminated: a function that reads the value as
  // text (the size checks' length() on every sized column) then needs no
  // terminated copy of it, an allocation a column. A text that holds a zero
  // byte goes with its length, or it would end there.
  int BindText(sqlite3_stmt* stmt, int i, std::string text) {
    std::string& kept = texts[static_cast<std::size_t>(i)];
    kept = std::move(text);
    const bool terminated = std::memchr(kept.data(), 0, kept.size()) == nullptr;
    return sqlite3_bind_text(stmt, i + 1, kept.c_str(), terminated ? -1 : static_cast<int>(kept.size()), SQLITE_STATIC);
  }

  // As BindText, the UTF-8 written straight into the parameter's kept
  // buffer, whose room stays from one row of a save to the next: a string
  // made for every value and moved in cost a copy or an allocation a value.
  // Encoded as plat::U8 encodes (a lone surrogate becomes U+FFFD); only a
  // U+0000 gives a zero byte.
  int BindWide(sqlite3_stmt* stmt, int i, WideView text) {
    std::string& kept = texts[static_cast<std::size_t>(i)];
    kept.resize(text.size() * 3);
    auto* out = reinterpret_cast<unsigned char*>(kept.data());
    bool zero = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      char32_t cp = text[k];
      if (cp < 0x80) {
        zero = zero || cp == 0;
        *out++ = static_cast<unsigned char>(cp);
        continue;
      }
      if (cp >= 0xD800 && cp <= 0xDBFF && k + 1 < text.size() && text[k + 1] >= 0xDC00 && text[k + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[k + 1] - 0xDC00);
        ++k;
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = 0xFFFD;
      }
      if (cp < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
      } else if (cp < 0x10000) {
        *out++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      } else {
        // Two units make these four bytes: within the room of two.
        *out++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
        *out++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      }
      *out++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
    kept.resize(static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(kept.data())));
    return sqlite3_bind_text(stmt, i + 1, kept.c_str(), zero ? static_cast<int>(kept.size()) : -1, SQLITE_STATIC);
  }

  static Variant Column(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_column_int64(stmt, i)));
      case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, i));
      case SQLITE_NULL: return Variant::Null();
      default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int n = sqlite3_column_bytes(stmt, i);
        return Variant(plat::W(std::string_view(p ? p : "", static_cast<std::size_t>(n))));
      }
    }
  }

  // Runs a bound statement to its end and leaves it reset.
  QueryResult Run(sqlite3_stmt* stmt, int* changes) {
    QueryResult out;
    std::size_t answerBytes = 0;
    const int cols = sqlite3_column_count(stmt);
    for (int i = 0; i < cols; ++i) out.columns.push_back(plat::W(sqlite3_column_name(stmt, i)));
    // The texts bound (Bind) are not SQLite's own: no binding outlives the run.
    auto reset = plat::ScopeExit([stmt] {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    });
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        sqlite3_reset(stmt);
        // A full disk ends the whole transaction, as SQLite ends it for a
        // statement without a statement journal; one with a journal (a
        // statement that fires the size checks' triggers) would have only
        // itself rolled back, and a save would then keep some of its rows.
        if ((rc & 0xFF) == SQLITE_FULL && !sqlite3_get_autocommit(db)) {
          try {
            Fail(rc);  // its text first: the rollback clears it
          } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
          }
        }
        Fail(rc);
      }
      std::vector<Variant> row;
      row.reserve(static_cast<std::size_t>(cols));
      for (int i = 0; i < cols; ++i) row.push_back(Column(stmt, i));
      out.rows.push_back(std::move(row));
      if (walls == Walls::Reading) {
        // Each value of the answer is held once more as a wide text and
        // again in the reply: the cap keeps a client from making the
        // server hold gigabytes by many rows of values each under the
        // length limit.
        for (int i = 0; i < cols; ++i) answerBytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)) + 16;
        if (answerBytes > static_cast<std::size_t>(kClientResultLimit))
          throw SqlDbError(u"The query's answer is over the server's limit of " + plat::IntToStr(kClientResultLimit) +
                               u" bytes: ask for fewer rows or shorter values",
                           SQLITE_TOOBIG);
      }
    }
    if (changes) *changes = sqlite3_changes(db);
    return out;
  }

  void Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      WideString message = plat::W(err ? err : sqlite3_errstr(rc));
      sqlite3_free(err);
      throw SqlDbError(message, sqlite3_extended_errcode(db));
    }
  }
};

int QueryResult::ColumnIndex(WideView name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (plat::SameText(columns[i], name)) return static_cast<int>(i);
  return -1;
}

SqlDatabase::SqlDatabase(WideView path) : impl_(std::make_unique<Impl>()) {
  impl_->path = WideString(path);
  impl_->created = !plat::os::FileExists(path);
  const WideString folder = plat::os::ExtractFilePath(path);
  impl_->attachFolder = folder;
  if (!folder.empty()) plat::os::ForceDirectories(folder);
  const std::string native = plat::os::NativePath(path);
  int rc = sqlite3_open_v2(native.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    WideString message = u"Cannot open the database " + WideString(path) + u": " +
                         plat::W(impl_->db ? sqlite3_errmsg(impl_->db) : sqlite3_errstr(rc));
    throw SqlDbError(message, rc);
  }
  // SQLite's heap is the process's: the limit holds for all its connections
  // together, so that no set of statements takes the server's memory.
  static std::once_flag heapLimit;
  std::call_once(heapLimit, [] {
    const sqlite3_int64 now = sqlite3_hard_heap_limit64(-1);
    if (now == 0 || now > kServerHeapLimit) sqlite3_hard_heap_limit64(kServerHeapLimit);
  });
  sqlite3_extended_result_codes(impl_->db, 1);
  const char* file = sqlite3_db_filename(impl_->db, "main");
  impl_->gate = GateOf(file ? file : "");
  sqlite3_busy_handler(impl_->db, &Impl::Busy, impl_.get());
  sqlite3_set_authorizer(impl_->db, &Impl::Authorize, impl_.get());
  impl_->Exec("PRAGMA foreign_keys = ON");
  // Pages are read through a mapping of the file (every database attached
  // later too): the stamp of kept answers reads the file's header before
  // every answer, and a mapped header costs no call into the system.
  impl_->Exec("PRAGMA mmap_size = 268435456");
}

SqlDatabase::~SqlDatabase() = default;

const WideString& SqlDatabase::Path() const { return impl_->path; }
bool SqlDatabase::Created() const { return impl_->created; }

QueryResult SqlDatabase::Query(WideView sql, const std::vector<Variant>& params) {
  sqlite3_stmt* stmt = impl_->Prepare(sql, impl_->cache);
  impl_->Bind(stmt, params);
  return impl_->Run(stmt, nullptr);
}

QueryResult SqlDatabase::QueryReadOnly(WideView sql, const std::vector<Variant>& params) {
  Impl& d = *impl_;
  auto walls = d.Enter(Walls::Reading);
  sqlite3_stmt* stmt = d.Prepare(sql, d.readingCache);
  if (!sqlite3_stmt_readonly(stmt)) throw SqlDbError(kReadOnlyOnly, SQLITE_READONLY);
  auto clock = d.Clock();
  for (;;) {
    d.Bind(stmt, params);
    try {
      return d.Run(stmt, nullptr);
    } catch (const SqlDbError&) {
      if (!d.gaveWay) throw;
    }
    // Started again from the beginning once the writer is through; the clock
    // runs on, so a query still ends at its limit. With a limit it starts
    // again on its turn and gives way no more; without one a turn could
    // hold the saves for ever, so it keeps giving way.
    d.gaveWay = false;
    if (d.timeLimit <= 0 || d.onTurn) {
      d.AwaitWriter();
      continue;
    }
    if (!d.gate->TakeTurn(d.deadline)) continue;  // past its limit: the next step says so
    d.onTurn = true;
    auto turn = plat::ScopeExit([&d] {
      d.onTurn = false;
      d.gate->EndTurn();
    });
    d.Bind(stmt, params);
    return d.Run(stmt, nullptr);
  }
}

int SqlDatabase::Execute(WideView sql, const std::vector<Variant>& params) {
  sqlite3_stmt* stmt = impl_->Prepare(sql, impl_->cache);
  impl_->Bind(stmt, params);
  int changes = 0;
  impl_->Run(stmt, &changes);
  return changes;
}

SqlDatabase::Statement::Statement(SqlDatabase& db, WideView sql) : db_(db) {
  // Prepared into a cache of its own: the statement belongs to this object
  // alone, so no bound on the shared cache can finalize it under its feet.
  StatementCache own;
  stmt_ = db_.impl_->Prepare(sql, own);
}

SqlDatabase::Statement::~Statement() { sqlite3_finalize(stmt_); }

int SqlDatabase::Statement::Execute(const std::vector<Variant>& params) {
  db_.impl_->Bind(stmt_, params);
  int changes = 0;
  db_.impl_->Run(stmt_, &changes);
  return changes;
}

int SqlDatabase::Statement::Execute(const std::vector<const Variant*>& params) {
  db_.impl_->Bind(stmt_, params);
  int changes = 0;
  db_.impl_->Run(stmt_, &changes);
  return changes;
}

int SqlDatabase::ExecuteRowChanges(WideView sql, const std::vector<Variant>& params) {
  Impl& d = *impl_;
  auto walls = d.Enter(Walls::RowChanges);
  sqlite3_stmt* stmt = d.Prepare(sql, d.changingCache);
  d.Bind(stmt, params);
  auto clock = d.Clock();
  int changes = 0;
  d.Run(stmt, &changes);
  return changes;
}

int SqlDatabase::ParameterCount(WideView sql) {
  auto walls = impl_->Enter(Walls::Reading);
  return sqlite3_bind_parameter_count(impl_->Prepare(sql, impl_->readingCache));
}

SqlDatabase::ClientClock::ClientClock(SqlDatabase& db) : db_(db) {
  if (db_.impl_->sharedClocks++ == 0) db_.impl_->StartClock();
}

SqlDatabase::ClientClock::~ClientClock() {
  if (--db_.impl_->sharedClocks == 0) db_.impl_->StopClock();
}

void SqlDatabase::SetQueryTimeLimit(int milliseconds) { impl_->timeLimit = std::max(0, milliseconds); }
int SqlDatabase::QueryTimeLimit() const { return impl_->timeLimit; }

bool SqlDatabase::InTransaction() const { return !sqlite3_get_autocommit(impl_->db); }

std::pair<std::int64_t, unsigned> SqlDatabase::ChangeStamp() const {
  unsigned version = 0;
  sqlite3_file_control(impl_->db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
  return {sqlite3_total_changes64(impl_->db), version};
}

// Why an answer read before is still the answer when the stamp is equal,
// although no lock is taken to read it:
// - In the rollback journal SQLite adds one to the change counter of the
//   file's header (bytes 24..27) in every transaction that writes the file,
//   of any connection or process, before the pages reach the file, and its
//   readers rely on the same counter to keep their page caches. An equal
//   counter therefore means no commit has completed since the answer was
//   read. A commit still in flight has not completed: answering as before
//   it is answering as a reader that came first.
// - A writer that crashed leaves a hot journal; the file's true content is
//   then the one before that transaction, whose counter the journal brings
//   back, and a counter already written ahead differs and so is asked anew.
//   A transaction rolled back after its pages spilled to the file likewise
//   returns the header with the rest.
// - The answer stored was asked with the same stamp before and after it
//   (ShellDataSqlite), so it read that committed state and no other.
// - In WAL mode commits go to the log and the counter stands still: a file
//   whose header says WAL (bytes 18 and 19 are 2) or that is too short to
//   have a header gets no stamp, and nothing is answered from memory.
// - This connection's own writes inside a transaction are in no file yet:
//   while it holds one there is no stamp; rows it changes count in
//   `changes`, and an attachment changes what a name means.
// The header is read through SQLite's own handle of the file: opening and
// closing a descriptor of our own would drop the process's locks of it.
std::optional<SqlDatabase::FileStamp> SqlDatabase::CommittedStamp() const {
  sqlite3* db = impl_->db;
  if (impl_->depth != 0 || !sqlite3_get_autocommit(db)) return std::nullopt;
  FileStamp out;
  out.changes = sqlite3_total_changes64(db);
  out.attachments = impl_->attachments;
  for (int i = 0;; ++i) {
    if (i == 1) continue;  // temp: the connection's own, written by the server alone
    const char* schema = sqlite3_db_name(db, i);
    if (!schema) break;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
      return std::nullopt;
    unsigned char header[10];
    // The mapped first page when SQLite maps the file (the mapping's pages
    // are the system's cache of the file, which every writer's writes
    // reach); read otherwise, or while the file is shorter than a header.
    const sqlite3_io_methods* io = file->pMethods;
    void* mapped = nullptr;
    if (io->iVersion >= 3 && io->xFetch && io->xFetch(file, 0, 100, &mapped) == SQLITE_OK && mapped) {
      std::memcpy(header, static_cast<const unsigned char*>(mapped) + 18, sizeof header);
      io->xUnfetch(file, 0, mapped);
    } else if (io->xRead(file, header, sizeof header, 18) != SQLITE_OK) {
      return std::nullopt;
    }
    if (header[0] != 1 || header[1] != 1) return std::nullopt;
    out.counters.push_back(static_cast<std::uint32_t>(header[6]) << 24 | static_cast<std::uint32_t>(header[7]) << 16 |
                           static_cast<std::uint32_t>(header[8]) << 8 | header[9]);
  }
  return out;
}

bool SqlDatabase::Repeatable(WideView sql) {
  Impl& d = *impl_;
  auto walls = d.Enter(Walls::Reading);
  StatementCache none;
  d.sawVolatile = false;
  sqlite3_finalize(d.Prepare(sql, none));
  return !d.sawVolatile;
}

void SqlDatabase::ExecuteScript(WideView sql) { impl_->Exec(plat::U8(sql).c_str()); }

void SqlDatabase::SetAttachFolder(WideView folder) { impl_->attachFolder = WideString(folder); }

void SqlDatabase::Attach(WideView name, const std::function<void()>& prepare, bool create) {
  if (!sql::IsDatabaseName(name))
    throw SqlDbError(u"Invalid name of a database to attach: " + WideString(name), SQLITE_MISUSE);
  if (IsAttached(name)) return;
  const WideString& folder = impl_->attachFolder;
  const WideString file =
      (folder.empty() ? WideString() : plat::os::IncludeTrailingBackslash(folder)) + WideString(name) + u".db";
  const bool created = !plat::os::FileExists(file);
  if (created && !create) throw SqlDbError(u"The database " + WideString(name) + u" has no file", SQLITE_CANTOPEN);
  if (!folder.empty()) plat::os::ForceDirectories(folder);
  try {
    // The name passed the check above and the file's name is built here:
    // nothing of a client's text reaches the statement.
    impl_->Once(u"ATTACH DATABASE ? AS " + sql::QuoteName(name), {Variant(plat::W(plat::os::NativePath(file)))});
  } catch (...) {
    if (created) plat::os::DeleteFile(file);
    throw;
  }
  impl_->attached.emplace_back(name);
  ++impl_->attachments;
  if (!prepare) return;
  try {
    prepare();
  } catch (...) {
    try {
      Detach(name);
      if (created) plat::os::DeleteFile(file);
    } catch (...) {
      // The failure that brought us here is the one to report.
    }
    throw;
  }
}

void SqlDatabase::Detach(WideView name) {
  auto& attached = impl_->attached;
  auto it =
      std::find_if(attached.begin(), attached.end(), [&](const WideString& a) { return plat::SameText(a, name); });
  if (it == attached.end()) return;
  impl_->Once(u"DETACH DATABASE " + sql::QuoteName(*it), {});
  attached.erase(it);
  ++impl_->attachments;
}

bool SqlDatabase::IsAttached(WideView name) const {
  for (const WideString& a : impl_->attached)
    if (plat::SameText(a, name)) return true;
  return false;
}

const std::vector<WideString>& SqlDatabase::Attached() const { return impl_->attached; }

int SqlDatabase::AttachLimit() const { return sqlite3_limit(impl_->db, SQLITE_LIMIT_ATTACHED, -1); }

bool SqlDatabase::TableExists(WideView table) {
  return !Query(u"SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
                {Variant(table)})
              .rows.empty();
}

std::vector<ColumnInfo> SqlDatabase::Columns(WideView table, WideView schema) {
  std::vector<ColumnInfo> out;
  const QueryResult r =
      schema.empty()
          ? Query(u"SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {Variant(table)})
          : Query(u"SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?, ?)",
                  {Variant(table), Variant(schema)});
  for (const auto& row : r.rows)
    out.push_back(ColumnInfo{plat::VarToStr(row[0]), plat::UpperCase(plat::VarToStr(row[1])),
                             !row[2].IsNull() && row[2].ToInt() != 0, !row[3].IsNull(),
                             row[4].IsNull() ? 0 : row[4].ToInt(),
                             row[3].IsNull() ? WideString() : plat::VarToStr(row[3])});
  return out;
}

SqlDatabase::Transaction::Transaction(SqlDatabase& db) : db_(db), level_(db.impl_->depth) {
  if (level_ == 0) {
    db_.impl_->gate->BeginWrite();
    try {
      db_.impl_->Exec("BEGIN IMMEDIATE");
    } catch (...) {
      db_.impl_->gate->EndWrite();
      throw;
    }
  } else {
    // Outside a transaction a savepoint would begin one of its own, and its
    // release would commit what it holds.
    if (!db_.InTransaction())
      throw SqlDbError(u"The database has already rolled back the transaction", SQLITE_ABORT_ROLLBACK);
    db_.impl_->Control("SAVEPOINT sp" + std::to_string(level_));
  }
  ++db_.impl_->depth;
}

SqlDatabase::ReadScope::ReadScope(SqlDatabase& db) : db_(db) {
  if (db_.impl_->depth != 0 || db_.InTransaction()) return;
  db_.impl_->Control("BEGIN DEFERRED");
  began_ = true;
}

SqlDatabase::ReadScope::~ReadScope() {
  // A statement that failed may have ended the transaction already.
  if (!began_ || !db_.InTransaction()) return;
  try {
    db_.impl_->Control("COMMIT");
  } catch (...) {
    try {
      db_.impl_->Control("ROLLBACK");
    } catch (...) {
      // The lock goes with the connection at the latest.
    }
  }
}

SqlDatabase::Transaction::~Transaction() {
  if (done_) return;
  try {
    Rollback();
  } catch (...) {
    // Nothing more can be done about a failed rollback here.
  }
}

void SqlDatabase::Transaction::Commit() {
  if (done_) return;
  if (!db_.InTransaction()) {
    done_ = true;
    --db_.impl_->depth;
    if (level_ == 0) db_.impl_->gate->EndWrite();
    throw SqlDbError(u"The database has already rolled back the transaction", SQLITE_ABORT_ROLLBACK);
  }
  if (level_ == 0)
    db_.impl_->Exec("COMMIT");
  else
    db_.impl_->Control("RELEASE sp" + std::to_string(level_));
  done_ = true;
  --db_.impl_->depth;
  if (level_ == 0) db_.impl_->gate->EndWrite();
}

void SqlDatabase::Transaction::Rollback() {
  if (done_) return;
  // SQLite rolled everything back itself: no savepoint is left to name.
  const bool gone = !db_.InTransaction();
  done_ = true;
  --db_.impl_->depth;
  auto ended = plat::ScopeExit([this] {
    if (level_ == 0) db_.impl_->gate->EndWrite();
  });
  if (gone) return;
  if (level_ == 0) {
    db_.impl_->Exec("ROLLBACK");
  } else {
    const std::string sp = "sp" + std::to_string(level_);
    db_.impl_->Control("ROLLBACK TO " + sp);
    db_.impl_->Control("RELEASE " + sp);
  }
}

namespace {
WideString Pad(int v, int width) {
  WideString s = plat::IntToStr(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), u'0');
  return s;
}

bool ReadNumber(WideView text, std::size_t& at, std::size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  out = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    char16_t c = text[at + i];
    if (c < u'0' || c > u'9') return false;
    out = out * 10 + (c - u'0');
  }
  at += digits;
  return true;
}
}  // namespace

WideString DateTimeToSqlText(plat::DateTime dt) {
  int y, m, d, h, n, s, ms;
  plat::DecodeDate(dt, y, m, d);
  plat::DecodeTime(dt, h, n, s, ms);
  WideString out =
      Pad(y, 4) + u"-" + Pad(m, 2) + u"-" + Pad(d, 2) + u" " + Pad(h, 2) + u":" + Pad(n, 2) + u":" + Pad(s, 2);
  if (ms) out += u"." + Pad(ms, 3);
  return out;
}

bool SqlTextToDateTime(WideView text, plat::DateTime& out) {
  const WideString t = plat::Trim(text);
  std::size_t at = 0;
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
  plat::DateTime date{0}, time{0};
  const bool timeOnly = t.size() >= 5 && t[2] == u':';
  if (!timeOnly) {
    if (!ReadNumber(t, at, 4, y)) return false;
    if (at < t.size() && t[at] == u'-') {
      ++at;
      if (!ReadNumber(t, at, 2, m) || at >= t.size() || t[at++] != u'-' || !ReadNumber(t, at, 2, d)) return false;
    } else if (!ReadNumber(t, at, 2, m) || !ReadNumber(t, at, 2, d)) {
      return false;
    }
    if (!plat::TryEncodeDate(y, m, d, date)) return false;
    if (at == t.size()) {
      out = date;
      return true;
    }
    if (t[at] != u' ' && t[at] != u'T') return false;
    ++at;
  }
  if (!ReadNumber(t, at, 2, h) || at >= t.size() || t[at++] != u':' || !ReadNumber(t, at, 2, n)) return false;
  if (at < t.size() && t[at] == u':') {
    ++at;
    if (!ReadNumber(t, at, 2, s)) return false;
    if (at < t.size() && t[at] == u'.') {
      ++at;
      std::size_t start = at;
      while (at < t.size() && t[at] >= u'0' && t[at] <= u'9') ++at;
      if (at == start) return false;
      WideString frac = t.substr(start, std::min<std::size_t>(3, at - start));
      while (frac.size() < 3) frac += u'0';
      ms = plat::StrToInt(frac);
    }
  }
  if (at != t.size()) return false;
  if (!plat::TryEncodeTime(h, n, s, ms, time)) return false;
  out = plat::DateTime{date.value + (date.value < 0 ? -time.value : time.value)};
  return true;
}

}  // namespace host
