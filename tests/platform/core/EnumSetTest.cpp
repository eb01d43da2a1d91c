/*
 * Checks EnumSet and EnumSet64, which keep each member as the bit numbered by its enum value. The
 * tests compare raw bits after building, combining and ranging sets, then look at members beyond
 * 32 bits.
 */
#include "platform/core/EnumSet.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

enum Small { sA, sB, sC, sD };
enum Wide : unsigned { w0 = 0, w31 = 31, w32 = 32, w40 = 40, w60 = 60, w63 = 63 };

TEST(EnumSetTest, MembersAreBitsAndSetOperationsKeepThem) {
  plat::EnumSet<Small> s{sA, sC};
  EXPECT_EQ(s.Bits(), 0b101u);
  EXPECT_TRUE(s.Contains(sC));
  EXPECT_FALSE(s.Contains(sB));
  EXPECT_EQ((s | plat::EnumSet<Small>{sB}).Bits(), 0b111u);
  EXPECT_EQ((s - plat::EnumSet<Small>{sA}).Bits(), 0b100u);
  EXPECT_EQ((s & plat::EnumSet<Small>{sA, sB}).Bits(), 0b001u);
  // A range includes both ends, here bits 1 to 3.
  EXPECT_EQ(plat::EnumSet<Small>::Range(sB, sD).Bits(), 0b1110u);
  EXPECT_TRUE(plat::EnumSet<Small>().Empty());
}

TEST(EnumSetTest, AWideSetKeepsItsHighMembersAndANarrowOneHasNoRoomForThem) {
  plat::EnumSet64<Wide> wide{w0, w32, w63};
  EXPECT_TRUE(wide.Contains(w32));
  EXPECT_TRUE(wide.Contains(w63));
  EXPECT_EQ(wide.Bits(), (std::uint64_t{1} << 63) | (std::uint64_t{1} << 32) | 1u);
  EXPECT_EQ(plat::EnumSet64<Wide>::FromBits(wide.Bits()), wide);
  // From 40 to 60 with both ends makes 21 members, hence 21 ones shifted up by 40.
  EXPECT_EQ(plat::EnumSet64<Wide>::Range(w40, w60).Bits(), ((std::uint64_t{1} << 21) - 1) << 40);

  // A member past a 32-bit set's width is never contained, rather than
  // landing on another member's bit.
  plat::EnumSet<Wide> narrow{w31, w40};
  // Only w31 is kept. A shift count wrapped at 32 would have put w40 on bit 8.
  EXPECT_EQ(narrow.Bits(), std::uint32_t{1} << 31);
  EXPECT_FALSE(narrow.Contains(w40));
  EXPECT_FALSE(narrow.Contains(w0));
}

}  // namespace
