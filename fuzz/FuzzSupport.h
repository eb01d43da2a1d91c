#pragma once
// What the fuzz targets share: a reader that takes the fuzzer's bytes apart
// into the choices, lines and texts a target needs, and a builder of variant
// trees from bytes for the decoders that take variants.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace fuzz {

// Reads the input front to back. Reading past the end gives zeros and empty
// texts, so that every input, however short, is a usable one.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::uint8_t Byte();
  // 0 .. count-1 from one byte.
  unsigned Pick(unsigned count) { return Byte() % count; }
  std::int16_t Int16();
  std::int32_t Int32();
  std::int64_t Int64();
  // Eight bytes as they lie: every double, NaN and the infinities included.
  double Double();
  // Bytes up to the next line feed (which is passed over), or to the end.
  std::string_view Line();
  // A length byte, then at most that many bytes.
  std::string_view Counted();
  std::string_view Rest();

 private:
  std::string_view Take(std::size_t count);
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// A variant tree read from the input, one tag byte a node:
//   0 Unassigned  1 Null  2 Boolean (1 byte)  3 SmallInt (2)  4 Integer (4)
//   5 Int64 (8)  6 Byte (1)  7 Double (8)  8 Currency (8)  9 Date (8)
//   10 String (a length byte and UTF-8 bytes)  11 array [0..n-1] (a count
//   byte, then the elements)  12 array [low..low+n-1] (a signed low bound and
//   a count byte, then the elements)  13 two-dimensional array (two count
//   bytes, then the elements, the first index fastest)  14 an array built
//   before, shared as a sender shares a repeated part (an index byte)
//   15 an automation object that is missing
// Tags are taken modulo 16, counts modulo 33; arrays deeper than maxDepth
// and nodes beyond a budget of 4096 are Unassigned, so no input makes a tree
// too big to build.
plat::Variant ReadVariant(Input& in, int maxDepth = 40);

// A property every input must keep; when it fails the input is a finding:
// the message goes to stderr and the process aborts, as a sanitizer's would.
void Require(bool holds, const char* what);

// A file of this process in the temporary folder, for the readers that take
// a file; removed when the process ends.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return path_; }
  void Write(std::string_view bytes) const;

 private:
  std::string path_;
};

}  // namespace fuzz
