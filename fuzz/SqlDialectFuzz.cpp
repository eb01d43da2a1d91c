// The application server's reading of the client's SQL: any text tokenizes
// or raises SqlError; the tokens join to the text; a rewritten text and one
// with positional parameters tokenize again, with no comment the text did
// not have; the checks of an expression and a statement raise SqlError and
// nothing else.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/appserver/SqlDialect.h"

using host::sql::SqlError;
using plat::WideString;
using plat::WideView;

namespace {

// Two company databases, as the demonstration has them.
WideString DatabaseSchema(WideView database) {
  if (plat::SameText(database, u"ERP")) return u"main";
  if (plat::SameText(database, u"DEMO2")) return u"company 2";
  throw SqlError(u"Unknown database " + WideString(database));
}

// A few text columns, as a table of the demonstration has them.
int TextColumnSize(WideView column) {
  if (plat::SameText(column, u"TA001")) return 4;
  if (plat::SameText(column, u"TA002")) return 11;
  if (plat::SameText(column, u"NAME")) return 20;
  return 0;
}

std::size_t CountComments(const std::vector<host::sql::Token>& tokens) {
  return static_cast<std::size_t>(std::count_if(
      tokens.begin(), tokens.end(), [](const host::sql::Token& t) { return t.kind == host::sql::TokenKind::Comment; }));
}

// The comments of a text that must tokenize.
std::size_t Comments(const WideString& sql, const char* what) {
  try {
    return CountComments(host::sql::Tokenize(sql));
  } catch (const SqlError&) {
    fuzz::Require(false, what);
    return 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const WideString sql = plat::W(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<host::sql::Token> tokens;
  try {
    tokens = host::sql::Tokenize(sql);
  } catch (const SqlError&) {
    return 0;
  }
  fuzz::Require(host::sql::Join(tokens) == sql, "the tokens do not join to the text");
  const std::size_t comments = CountComments(tokens);
  // Rewriting works outside literals and comments and never makes one.
  try {
    fuzz::Require(Comments(host::sql::RewriteDialect(sql), "a rewritten text does not tokenize") <= comments,
                  "a rewrite made a comment");
    fuzz::Require(Comments(host::sql::RewriteDialect(sql, DatabaseSchema, TextColumnSize),
                           "a text rewritten with its databases and columns does not tokenize") <= comments,
                  "a rewrite with the databases and columns made a comment");
  } catch (const SqlError&) {
  }
  try {
    host::sql::CheckExpression(sql);
  } catch (const SqlError&) {
  }
  try {
    host::sql::CheckSingleStatement(sql);
  } catch (const SqlError&) {
  }
  fuzz::Require(Comments(host::sql::ToPositionalParameters(sql).sql,
                         "a text with positional parameters does not tokenize") == comments,
                "positional parameters made or lost a comment");
  try {
    (void)host::sql::QuoteName(sql);
    fuzz::Require(host::sql::IsPlainName(sql), "a name that is not plain was quoted");
  } catch (const SqlError&) {
    fuzz::Require(!host::sql::IsPlainName(sql), "a plain name was refused");
  }
  return 0;
}
