#pragma once
// A set of members of an enumeration, held as bits (member n is bit n), as
// the system's sets are. Most sets have at most 32 members; a wider one (the
// window's rights) takes 64 bits through EnumSet64, and a set that travels
// as a 16-bit value (the work styles) names its storage.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace plat {

template <class E, class Storage = std::uint32_t>
class EnumSet {
  static_assert(std::is_unsigned_v<Storage>, "a set is held in an unsigned integer");

 public:
  using BitsType = Storage;
  static constexpr unsigned kCapacity = sizeof(Storage) * 8;

  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  static constexpr EnumSet FromBits(Storage bits) {
    EnumSet s;
    s.bits_ = bits;
    return s;
  }
  // Every member from first to last, both included.
  static constexpr EnumSet Range(E first, E last) {
    EnumSet s;
    for (auto m = static_cast<unsigned>(first); m <= static_cast<unsigned>(last); ++m)
      s.bits_ |= Bit(static_cast<E>(m));
    return s;
  }
  constexpr Storage Bits() const { return bits_; }
  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr EnumSet& Include(E m) {
    bits_ |= Bit(m);
    return *this;
  }
  constexpr EnumSet& Exclude(E m) {
    bits_ &= ~Bit(m);
    return *this;
  }
  friend constexpr EnumSet operator|(EnumSet a, EnumSet b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr EnumSet operator&(EnumSet a, EnumSet b) { return FromBits(a.bits_ & b.bits_); }
  friend constexpr EnumSet operator-(EnumSet a, EnumSet b) { return FromBits(a.bits_ & ~b.bits_); }
  friend constexpr bool operator==(EnumSet a, EnumSet b) = default;

 private:
  // A member past the set's width has no bit: it is never contained.
  static constexpr Storage Bit(E m) {
    const auto n = static_cast<unsigned>(m);
    return n < kCapacity ? Storage{1} << n : Storage{0};
  }
  Storage bits_ = 0;
};

template <class E>
using EnumSet64 = EnumSet<E, std::uint64_t>;

}  // namespace plat
