// The application server's reading of the client's SQL: any text tokenizes
// or raises SqlError; the tokens join to the text; a rewritten text and one
// with positional parameters tokenize again; the checks of an expression and
// a statement raise SqlError and nothing else.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "host/appserver/SqlDialect.h"

using host::sql::SqlError;
using plat::WideString;
using plat::WideView;

namespace {

// A few text columns, as a table of the demonstration has them.
int TextColumnSize(WideView column) {
  if (plat::SameText(column, u"TA001")) return 4;
  if (plat::SameText(column, u"TA002")) return 11;
  if (plat::SameText(column, u"NAME")) return 20;
  return 0;
}

void RequireTokenizes(const WideString& sql, const char* what) {
  try {
    (void)host::sql::Tokenize(sql);
  } catch (const SqlError&) {
    fuzz::Require(false, what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const WideString sql = plat::W(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    fuzz::Require(host::sql::Join(host::sql::Tokenize(sql)) == sql, "the tokens do not join to the text");
  } catch (const SqlError&) {
    return 0;
  }
  try {
    RequireTokenizes(host::sql::RewriteDialect(sql), "a rewritten text does not tokenize");
    RequireTokenizes(host::sql::RewriteDialect(sql, TextColumnSize),
                     "a text rewritten with its columns does not tokenize");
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
  RequireTokenizes(host::sql::ToPositionalParameters(sql).sql, "a text with positional parameters does not tokenize");
  try {
    (void)host::sql::QuoteName(sql);
    fuzz::Require(host::sql::IsPlainName(sql), "a name that is not plain was quoted");
  } catch (const SqlError&) {
    fuzz::Require(!host::sql::IsPlainName(sql), "a plain name was refused");
  }
  return 0;
}
