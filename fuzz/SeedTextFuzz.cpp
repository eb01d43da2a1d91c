// The reading of a seed file: any text gives its statements in order or
// raises plat::DatabaseError; each statement starts on a line of the text,
// the lines rise, and no statement is blank.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/appserver/SeedLoader.h"
#include "platform/core/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const plat::WideString text = plat::W(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<host::SeedStatement> statements;
  try {
    statements = host::ReadSeedStatements(u"fuzz.sql", text);
  } catch (const plat::DatabaseError&) {
    return 0;
  }
  int lines = 1;
  for (char16_t c : text)
    if (c == u'\n') ++lines;
  int last = 0;
  for (const host::SeedStatement& s : statements) {
    fuzz::Require(s.line >= 1 && s.line <= lines, "a statement starts on no line of the text");
    fuzz::Require(s.line >= last, "the statements are out of order");
    fuzz::Require(!plat::Trim(s.text).empty(), "a statement is blank");
    last = s.line;
  }
  return 0;
}
