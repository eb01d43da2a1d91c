// JSON documents with path access: the first line is a path, the rest the
// document. A document that parses must dump to text that parses to the same
// dump, and a path must either name a value or raise JsonError.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/os/Codec.h"

using plat::WideString;
using plat::os::JsonDocument;
using plat::os::JsonError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const WideString path = plat::W(in.Line());
  JsonDocument doc;
  try {
    doc = JsonDocument::Parse(plat::W(in.Rest()));
  } catch (const JsonError&) {
    return 0;
  }
  const WideString dump = doc.Dump();
  fuzz::Require(JsonDocument::Parse(dump).Dump() == dump, "a dumped document does not parse to the same dump");

  const bool has = doc.Has(path);
  try {
    (void)doc.Text(path);
  } catch (const JsonError&) {
    return 0;
  }
  fuzz::Require(has, "a path the document lacks gave a value");
  return 0;
}
