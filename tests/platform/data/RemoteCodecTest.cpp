#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/data/RemoteProvider.h"

using namespace plat;
using namespace plat::data;

namespace {

// A number the other side sends that does not fit the slot it fills is a
// malformed variant like any other, not a conversion fault of the client.
TEST(RemoteCodec, NumbersTooLargeForTheirSlotAreMalformed) {
  const Variant big = Variant(std::int64_t{1} << 40);
  const Variant noErrors = VarArrayOf({});
  const std::pair<const char*, Variant> results[] = {
      {"error count", VarArrayOf({big, noErrors, false})},
      {"error code", VarArrayOf({0, VarArrayOf({VarArrayOf({1, u"m", u"c", big, 0, VarArrayOf({})})}), false})},
      {"previous error", VarArrayOf({0, VarArrayOf({VarArrayOf({1, u"m", u"c", 0, big, VarArrayOf({})})}), false})},
  };
  for (const auto& [name, v] : results) {
    SCOPED_TRACE(name);
    EXPECT_THROW(DecodeApplyResult(v), DatabaseError);
  }
  const Variant bigField = VarArrayOf({VarArrayOf({u"A", 1, big, true, 0, VarArrayOf({})})});
  EXPECT_THROW(DecodePacket(VarArrayOf({bigField, VarArrayOf({}), true})), DatabaseError);
  const Variant bigFlags = VarArrayOf({VarArrayOf({u"A", 1, 10, true, big})});
  EXPECT_THROW(DecodeDelta(VarArrayOf({u"", bigFlags, VarArrayOf({})})), DatabaseError);
  // The largest value that fits still reads.
  EXPECT_EQ(DecodeApplyResult(VarArrayOf({INT32_MAX, noErrors, false})).errorCount, INT32_MAX);
}

// Each level names the level below twice through one shared array: a variant
// of a few hundred bytes that reads as 2^24 rows.
TEST(RemoteCodec, SharedArraysCannotMultiplyTheWork) {
  const Variant fields = VarArrayOf({});
  const Variant none = VarArrayOf({});
  Variant delta = VarArrayOf({u"d", fields, VarArrayOf({})});
  for (int level = 0; level < 24; ++level) {
    const Variant row = VarArrayOf({1, 0, none, none, VarArrayOf({delta, delta})});
    delta = VarArrayOf({u"d", fields, VarArrayOf({row})});
  }
  EXPECT_THROW(DecodeDelta(delta), DatabaseError);

  Variant packet = VarArrayOf({VarArrayOf({}), VarArrayOf({}), true});
  for (int level = 0; level < 24; ++level) {
    const Variant row = VarArrayOf({VarArrayOf({}), VarArrayOf({packet, packet})});
    packet = VarArrayOf({VarArrayOf({}), VarArrayOf({row}), true});
  }
  EXPECT_THROW(DecodePacket(packet), DatabaseError);

  // A few levels of the same shape are an ordinary nested change log.
  Delta small = DecodeDelta(VarArrayOf(
      {u"d", fields,
       VarArrayOf({VarArrayOf({1, 0, none, none, VarArrayOf({VarArrayOf({u"b", fields, VarArrayOf({})})})})})}));
  ASSERT_EQ(small.rows.size(), 1u);
  EXPECT_EQ(small.rows[0].details.size(), 1u);
}

}  // namespace
