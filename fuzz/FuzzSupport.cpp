/*
 * Cuts a fuzz input front to back into numbers, lines, texts and variant trees, and gives the
 * targets a failing check and a temporary file. The reads share one position that only moves
 * forward, so the order of a target's calls decides which bytes mean what. The tree builder reads
 * from the same position and leaves what it did not use to the caller's next read.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Text.h"

namespace fuzz {

// The position can stand one past the end after Line, and substr throws for a start beyond the
// size, so it is clamped before use.
std::string_view Input::Take(std::size_t count) {
  const std::size_t n = std::min(count, bytes_.size() - std::min(pos_, bytes_.size()));
  std::string_view out = bytes_.substr(std::min(pos_, bytes_.size()), n);
  pos_ += n;
  return out;
}

std::uint8_t Input::Byte() {
  std::string_view b = Take(1);
  return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
}

namespace {

// Little-endian, missing bytes as zeros.
std::uint64_t Bits(std::string_view b) {
  // The cast to an unsigned byte keeps a byte of 0x80 or more from sign-extending over the higher
  // ones. Bytes 34 12 give 0x1234; a lone FF read by Int16 gives 255, not -1.
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < b.size(); ++i)
    v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(b[i])) << (8 * i);
  return v;
}

}  // namespace

std::int16_t Input::Int16() { return static_cast<std::int16_t>(Bits(Take(2))); }
std::int32_t Input::Int32() { return static_cast<std::int32_t>(Bits(Take(4))); }
std::int64_t Input::Int64() { return static_cast<std::int64_t>(Bits(Take(8))); }

double Input::Double() {
  const std::uint64_t bits = Bits(Take(8));
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string_view Input::Line() {
  const std::size_t start = std::min(pos_, bytes_.size());
  const std::size_t lf = bytes_.find('\n', start);
  const std::size_t end = lf == std::string_view::npos ? bytes_.size() : lf;
  // Without a line feed this leaves the position at size + 1, which AtEnd and the later reads
  // accept as the end.
  pos_ = end + 1;
  return bytes_.substr(start, end - start);
}

std::string_view Input::Counted() { return Take(Byte()); }

std::string_view Input::Rest() { return Take(bytes_.size()); }

namespace {

constexpr int kNodeBudget = 4096;

class VariantReader {
 public:
  VariantReader(Input& in, int maxDepth) : in_(in), maxDepth_(maxDepth) {}

  plat::Variant Read(int depth) {
    // At the end of the input or of the budget a node takes no bytes, so the loops filling the
    // enclosing arrays still finish.
    if (in_.AtEnd() || --budget_ < 0) return {};
    switch (in_.Byte() % 16) {
      case 0: return {};
      case 1: return plat::Variant::Null();
      case 2: return plat::Variant(in_.Byte() % 2 == 1);
      case 3: return plat::Variant(static_cast<short>(in_.Int16()));
      case 4: return plat::Variant(static_cast<int>(in_.Int32()));
      case 5: return plat::Variant(static_cast<long long>(in_.Int64()));
      case 6: return plat::Variant(static_cast<unsigned char>(in_.Byte()));
      case 7: return plat::Variant(in_.Double());
      case 8: return plat::Variant(plat::Currency{in_.Int64()});
      case 9: return plat::Variant(plat::DateTime{in_.Double()});
      case 10: return plat::Variant(plat::W(in_.Counted()));
      // A count of 0 gives the bounds 0 to -1, an empty array.
      case 11: return Array(depth, {{0, Count() - 1}});
      case 12: {
        const int low = static_cast<std::int8_t>(in_.Byte());
        return Array(depth, {{low, low + Count() - 1}});
      }
      case 13: {
        const int rows = Count();
        return Array(depth, {{0, rows - 1}, {0, Count() - 1}});
      }
      case 14: {
        // The index byte is taken even when no array exists yet. With three arrays built, index 7
        // picks the second (7 % 3 = 1).
        const std::uint8_t index = in_.Byte();
        if (arrays_.empty()) return {};
        return arrays_[index % arrays_.size()];
      }
      default: return plat::Variant(plat::DispatchPtr());
    }
  }

 private:
  int Count() { return in_.Byte() % 33; }

  plat::Variant Array(int depth, std::vector<plat::ArrayBound> bounds) {
    // The count bytes are already consumed here but the elements are not, so their bytes are read
    // as the nodes that follow. With maxDepth 2, arrays arise at depths 0 and 1 only.
    if (depth >= maxDepth_) return {};
    plat::VarArray a(std::move(bounds));
    for (plat::Variant& item : a.Items()) item = Read(depth + 1);
    plat::Variant v(std::move(a));
    // Added only once its elements are read, so inner arrays precede outer ones and no array can
    // contain itself.
    arrays_.push_back(v);
    return v;
  }

  Input& in_;
  int maxDepth_;
  int budget_ = kNodeBudget;
  std::vector<plat::Variant> arrays_;
};

}  // namespace

plat::Variant ReadVariant(Input& in, int maxDepth) { return VariantReader(in, maxDepth).Read(0); }

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

// The process id keeps fuzzers running side by side off each other's file; two objects of one name
// in one process share a path.
ScratchFile::ScratchFile(std::string_view name)
    : path_((std::filesystem::temp_directory_path() /
             ("erp-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name)))
                .string()) {}

ScratchFile::~ScratchFile() {
  // With an error code, remove reports a failure there instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

void ScratchFile::Write(std::string_view bytes) const {
  // Truncation keeps the tail of a longer earlier input out of the file.
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the scratch file cannot be written");
}

}  // namespace fuzz
