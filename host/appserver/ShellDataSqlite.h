#pragma once
// The shell's facts from the server's SQLite database (see AppServerSchema.h
// for the tables): message texts, system parameters, the validator's checks
// and queries, sequence numbers, the companies of a user, and the named
// server operations of the counter service:
//   "SimpleSql"          [query, comma list of result fields, [values of its :NAME parameters]]
//                        or [query, fields, database, flag, [values]]
//                        -> rows in field order, or Unassigned
//   "TransactionSQL", "UDFTransactionSQL"
//                        [[element, ...]] run in one transaction, each element a
//                        plain statement or [statement with :NAME parameters, [values]]
//                        -> "Y" once committed
//   "NewTransactionSQL"  [[[statement with :NAME parameters, [values in order of appearance]], ...]]
//   "InsertUserDEFOption", "GetUserDEFOption", "DelUserDEFOption"   saved condition sets
//   "INSERTOVJOB" and the other job hand-offs                       accepted (0)
//   "INSERTNRCJOB", "INSERTCFMJOB"   queued in NRCJOBQUE, CFMJOBQUE (SalesStockCredit.h)
//   "ExchangeRate", "Tax", "QtyAdd", "CopUnitPrice" and the other
//   operations of the sales area                                    (SalesOperations.h)
// Statements of the client are checked to be one statement each and
// rewritten from the client's dialect; SimpleSql runs read-only, the
// statements of a transaction may change rows only (see
// SqlDatabase::ExecuteRowChanges), all of them committed together, across
// the company databases they name too. They hold the write lock together,
// so they run on one clock: all of them within the query time limit.
//
// The database an operation's context or a check names is the login's: its
// tables are the main database's; another company's database is its own
// file (CompanyDatabases.h). Without a database name in the context, the
// company's database name stands for it.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "host/appserver/ShellData.h"
#include "host/appserver/SqlDialect.h"

namespace host {

class ShellDataSqlite : public ShellData {
 public:
  explicit ShellDataSqlite(std::shared_ptr<SqlDatabase> db);

  WideString MessageText(WideView kind, WideView code) override;
  NameValues SystemParameters(WideView companyId) override;
  bool CheckValue(WideView mainKind, WideView subKind, WideView database, const Variant& input,
                  Variant& output) override;
  bool QueryData(WideView mainKind, WideView subKind, WideView database, const Variant& input,
                 Variant& output) override;
  bool QueryMaxSeq(WideView table, WideView keyFields, const Variant& keyValues, WideView date, WideView programId,
                   WideView database, WideString& number) override;
  Variant Counter(WideView operation, Variant& values, WideView companyId, WideView database) override;
  NameValues UserCompanies(WideView userId) override;
  // From the pick definitions (PickWindows.h).
  PickOffer PickRows(WideView mainKind, WideView subKind, WideView database, const Variant& values,
                     WideView searchText) override;

  SqlDatabase& Database() { return *db_; }

 private:
  WideString LoginDatabase(WideView companyId, WideView database);
  bool Check(WideView kind, WideView mainKind, WideView subKind, WideView database, const Variant& input,
             Variant& output);
  Variant SimpleSql(const Variant& values, WideView companyId, WideView database);
  void TransactionSql(const Variant& values, bool named, WideView loginDatabase);
  Variant InsertUserOption(const Variant& values);
  Variant GetUserOption(const Variant& values);
  Variant DelUserOption(const Variant& values);

  // What a read-only question answered: found (a check's row) and the
  // value; `keep` false for an answer that may differ when asked again with
  // the file unchanged.
  struct Answer {
    bool found = false;
    Variant value;
    bool keep = true;
  };
  // The answer to the question `key` (nullptr: not one to keep) as asked
  // before under the same committed state of the files, else as `ask`
  // answers it now. Every line a person enters asks the same checks and
  // operations with the same values as the line before, and each question
  // that reaches SQLite outside a transaction has it take and drop the
  // file's lock and look for a journal first (SqlDatabase::CommittedStamp
  // says why an answer so kept is never stale).
  // `kept`, when given, tells whether the answer is one kept for the state
  // the stamp stands for.
  template <class Ask>
  Answer Answered(const WideString* key, Ask&& ask, bool* kept = nullptr);
  Answer AskCheck(WideView kind, WideView mainKind, WideView subKind, const WideString& login, const WideString& key,
                  const Variant& input);

  // At most this many answers are kept; all of them go when the files change.
  static constexpr std::size_t kKeptAnswers = 2048;
  // The checks answered last, by the very words and values they were asked
  // with: a check asked again with the same values, as every line asks the
  // item's, is answered without its key being built and looked up.
  struct RecentCheck {
    WideString kind, mainKind, subKind, database;
    Variant input;
    Answer answer;
  };
  static constexpr std::size_t kRecentChecks = 16;
  // The same for the sales operations.
  struct RecentOperation {
    WideString operation, companyId;
    Variant values;
    Variant answer;
  };
  struct Answers {
    std::optional<SqlDatabase::FileStamp> stamp;
    std::unordered_map<WideString, Answer> kept;
    std::vector<RecentCheck> recent;
    std::size_t nextRecent = 0;
    std::vector<RecentOperation> recentOperations;
    std::size_t nextRecentOperation = 0;
  };
  Variant SalesOperation(WideView operation, WideView op, const Variant& values, WideView companyId);
  Answer AskSimpleSql(const Variant& values, const WideString& login);
  Answers answers_;
  std::mutex answersMutex_;

  // A check's statement as the server runs it, kept for the next request
  // of the same check and database until the file changes (ChangeStamp):
  // every field a person enters asks one, and reading and rewriting the
  // definition again each time cost as much as the check.
  struct CheckDefinition {
    WideString text;
    WideString shape;
    std::pair<std::int64_t, unsigned> stamp;
    // Whether its answers may be kept (Answered): it names no other
    // company's database and calls no volatile function.
    bool keep = false;
  };
  std::map<WideString, CheckDefinition> checks_;
  std::mutex checksMutex_;

  // A free query's statement as the server runs it (checked, rewritten, its
  // :NAME parameters made positional), by login database and text: a line's
  // rules send the same few texts with new values on every line, and the
  // checks and the rewrite each read the text through once more. Only a
  // text that names no other company's database is kept: its statement
  // depends on the text and the login's database name alone.
  struct FreeStatement {
    sql::NamedStatement statement;
    // Whether its answers may be kept (Answered): no volatile function.
    bool keep = false;
  };
  static constexpr std::size_t kFreeStatements = 256;
  // The largest free query's answer kept (a line's rules ask for a row or a
  // few): the kept answers stay within kKeptAnswers times this.
  static constexpr std::size_t kKeptFreeAnswerBytes = 16 * 1024;
  std::unordered_map<WideString, FreeStatement> freeStatements_;
  std::mutex freeStatementsMutex_;

  std::shared_ptr<SqlDatabase> db_;
};

// The shell's data on the database file, a connection of its own
// (OpenServerConnection; a file not made ready yet is opened as
// OpenServerDatabase opens it: a new file gets the seed files, in order),
// its clients' queries held to the
// configured time limit (AppServerQueryTimeLimit), the other company
// databases in the configured folder (AppServerCompanyDatabaseFolder).
std::unique_ptr<ShellData> MakeSqliteShellData(WideView databasePath, const std::vector<WideString>& seedFiles = {});

}  // namespace host
