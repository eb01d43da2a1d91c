#pragma once
// The client writes SQL for the database server of a full installation;
// the stand-in server keeps its data in SQLite. These routines take the
// client's texts apart into tokens (string literals with doubled quotes,
// quoted names and comments are single tokens) and rewrite only what lies
// outside literals, so a value can never turn into SQL on the way.
//
// Rewritten:  N'..' -> '..'        $$TABLE -> TABLE
//             DB..TABLE, DB.dbo.TABLE -> "SCHEMA".TABLE, the schema that
//                                        holds database DB (DB may be quoted)
//             ISNULL( -> IFNULL(    LEN( -> LENGTH(    SUBSTRING( -> SUBSTR(
//             GETDATE() -> the local date and time
//             WITH (NOLOCK) -> nothing
//             SELECT [DISTINCT] TOP n ... -> SELECT [DISTINCT] ... LIMIT n
// RTRIM, LTRIM, UPPER and LOWER need no change.
#include <functional>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace host::sql {

using plat::WideString;
using plat::WideView;

// A text the server refuses to run.
class SqlError : public plat::DatabaseError {
 public:
  using plat::DatabaseError::DatabaseError;
  const char* ClassName() const noexcept override { return "ESqlError"; }
};

enum class TokenKind {
  Space,
  Word,  // a name or keyword; "$", "@" and "#" count as name characters
  Number,
  String,   // '..' with '' inside; national marks an N'..' literal
  Quoted,   // "..", [..] or `..`
  Comment,  // -- to the line end, or /* .. */
  Param,    // :NAME or ?
  Punct,    // one character; "<=", ">=", "<>", "!=", "||" as one token
};

struct Token {
  TokenKind kind = TokenKind::Space;
  WideString text;
  bool national = false;
};

// Raises SqlError for a literal, quoted name or comment left open, and for
// U+0000 anywhere: SQLite ends a text there, so whatever follows would pass
// every check here and never run.
std::vector<Token> Tokenize(WideView sql);
WideString Join(const std::vector<Token>& tokens);

// The schema that holds the tables of a database the text names (the name
// as written, without its quotes or brackets). Raises SqlError for a
// database it does not know.
using DatabaseSchema = std::function<WideString(WideView database)>;

// The text size of a text column, by name in any letter case; 0 for a
// column that holds no text or is unknown.
using TextColumnSize = std::function<int(WideView column)>;

// The client's dialect made SQLite's (see the top of this file). Without
// `databases`, a text that names a database is refused. With `textColumns`:
// "+" between two texts (text columns or literals) becomes "||", each text
// column of such a sum padded with blanks to its size, as the client's
// database concatenates fixed-width texts (the client pads the values it
// compares such a sum with).
WideString RewriteDialect(WideView sql, const DatabaseSchema& databases = {}, const TextColumnSize& textColumns = {});

// A where or order text runs as the user wrote it, but only as one
// expression of a read-only query: no ";", no comment markers, no statement
// keywords, no parameters and no unbalanced parentheses outside literals.
// Parameters are what SQLite reads as such: ?, ?NNN, :NAME, and a word that
// starts with "@", "#" or "$" ("$$TABLE" aside) or holds "@" or "#" (SQLite
// ends the name there); its "$NAME(...)" even swallows parentheses. Raises
// SqlError naming what was refused.
void CheckExpression(WideView text);

// A statement text of the client: one statement (a trailing ";" is allowed).
// Raises SqlError otherwise.
void CheckSingleStatement(WideView sql);

// :NAME parameters (outside literals) turned into "?", their names in order
// of appearance; a name may repeat.
struct NamedStatement {
  WideString sql;
  std::vector<WideString> names;
};
NamedStatement ToPositionalParameters(WideView sql);

// A table or column name the server may put into a statement: letters,
// digits and "_", not starting with a digit.
bool IsPlainName(WideView name);
// A plain name that SQLite does not keep for its own schemas ("main",
// "temp"): what a company database may be called, as schema and file.
bool IsDatabaseName(WideView name);
// Raises SqlError unless IsPlainName; answers the name in double quotes.
WideString QuoteName(WideView name);

}  // namespace host::sql
