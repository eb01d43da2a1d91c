#pragma once
// The field names a dataset finds by name, packed: the look-up of a short
// plain name stays in the caller's code (DataSet::FindField is inline), so
// a name the caller spells as a literal packs as the code is compiled.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Text.h"

namespace plat::data {
class Field;
namespace detail {

struct NameHash;
struct NameEq;

// The names of nearly every field are short and plain ASCII ("TD004",
// "TC004C18"), and the rules ask for fields by name hundreds of times a
// line: such a name, folded, packs into one word (a byte a unit, zeros
// after it), found in an open table without hashing a string. The table is
// made again from the name map whenever the names' generation moved on. A
// name that does not pack (longer than eight units, a unit beyond ASCII or
// a zero unit) is looked up in the map; a packed name missing from the table
// is missing from the map too, since every map name whose folded form packs
// is in the table.
class ShortNameTable {
 public:
  // False when the name does not pack.
  static bool Pack(WideView name, std::uint64_t& key) noexcept {
    if (name.empty() || name.size() > 8) return false;
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::uint64_t c = name[i];
      if (c == 0 || c >= 128) return false;
      if (c >= u'a' && c <= u'z') c -= 32;
      k |= c << (8 * i);
    }
    key = k;
    return true;
  }
  bool Current(std::uint64_t generation) const noexcept { return built_ == generation; }
  // Whether a stale table is worth building for the names as they stand:
  // only once they stayed the same over a few look-ups. While fields are
  // being added, each with a look-up before it, the map answers instead of
  // a table built anew for every field.
  bool WorthBuilding(std::uint64_t generation) noexcept {
    if (generation != staleSeen_) {
      staleSeen_ = generation;
      staleLookups_ = 0;
    }
    return ++staleLookups_ >= kSteadyLookups;
  }
  void Build(const std::unordered_map<WideString, Field*, NameHash, NameEq>& map, std::uint64_t generation);
  Field* Find(std::uint64_t key) const noexcept {
    for (std::size_t i = Slot0(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.key == key) return s.field;
      if (s.key == 0) return nullptr;
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    Field* field = nullptr;
  };
  // The product's top bits, which every unit of the name reaches: names
  // that differ only in their last units ("TD004C1" .. "TD004C18") spread.
  std::size_t Slot0(std::uint64_t key) const noexcept {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  std::vector<Slot> slots_ = std::vector<Slot>(2);
  std::size_t mask_ = 1;
  int shift_ = 63;
  std::uint64_t built_ = 0;
  static constexpr int kSteadyLookups = 8;
  std::uint64_t staleSeen_ = 0;
  int staleLookups_ = 0;
};

}  // namespace detail
}  // namespace plat::data
