/*
 * Checks the decoding of variants received from a remote provider: apply results, row packets and
 * change logs. Well-formed input must come back whole, and malformed input must raise
 * DatabaseError, whether a number is too large, a count is wrong or sharing makes the content
 * explode. Change logs are flat arrays in which counts say how many elements follow, so most cases
 * are built by hand to break one count or slot at a time, while one test sends a log through
 * EncodeDelta and back.
 */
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
  // This value, 2^40, fits a 64-bit integer but not a 32-bit slot.
  const Variant big = Variant(std::int64_t{1} << 40);
  const Variant noErrors = VarArrayOf({});
  // Each case is well formed except for the one slot that holds the big number, so an error can
  // only come from that slot.
  const std::pair<const char*, Variant> results[] = {
      {"error count", VarArrayOf({big, noErrors, false})},
      {"error code", VarArrayOf({0, VarArrayOf({VarArrayOf({1, u"m", u"c", big, 0, VarArrayOf({})})}), false})},
      {"previous error", VarArrayOf({0, VarArrayOf({VarArrayOf({1, u"m", u"c", 0, big, VarArrayOf({})})}), false})},
  };
  for (const auto& [name, v] : results) {
    SCOPED_TRACE(name);
    EXPECT_THROW(DecodeApplyResult(v), DatabaseError);
  }
  // In a column of a packet the big number stands in the third slot; in a column of a change log,
  // below, it stands in the last.
  const Variant bigField = VarArrayOf({VarArrayOf({u"A", 1, big, true, 0, VarArrayOf({})})});
  EXPECT_THROW(DecodePacket(VarArrayOf({bigField, VarArrayOf({}), true})), DatabaseError);
  const Variant bigFlags = VarArrayOf({VarArrayOf({u"A", 1, 10, true, big})});
  EXPECT_THROW(DecodeDelta(VarArrayOf({u"", bigFlags, 0})), DatabaseError);
  // The largest value that fits still reads.
  EXPECT_EQ(DecodeApplyResult(VarArrayOf({INT32_MAX, noErrors, false})).errorCount, INT32_MAX);
}

// Each level names the level below twice through one shared array: a variant
// of a few hundred bytes that reads as 2^24 rows.
TEST(RemoteCodec, SharedArraysCannotMultiplyTheWork) {
  const Variant fields = VarArrayOf({});
  Variant delta = VarArrayOf({u"d", fields, 0});
  // After the name and the fields comes the row count, then for each row its id, status, the
  // counts of old values, new values and details, and then those items. Here one row without
  // values holds the same delta twice, so 24 rounds double the innermost one 2^24 times while
  // adding only one small array each.
  for (int level = 0; level < 24; ++level) delta = VarArrayOf({u"d", fields, 1, 1, 0, 0, 0, 2, delta, delta});
  EXPECT_THROW(DecodeDelta(delta), DatabaseError);

  Variant packet = VarArrayOf({VarArrayOf({}), VarArrayOf({}), true});
  for (int level = 0; level < 24; ++level) {
    // Packets nest differently, with each row an array of its values and its details, but grow in
    // the same way.
    const Variant row = VarArrayOf({VarArrayOf({}), VarArrayOf({packet, packet})});
    packet = VarArrayOf({VarArrayOf({}), VarArrayOf({row}), true});
  }
  EXPECT_THROW(DecodePacket(packet), DatabaseError);

  // A few levels of the same shape are an ordinary nested change log.
  const Variant body = VarArrayOf({u"b", fields, 0});
  // Sharing as such is allowed: body is used twice here and must be decoded as two details.
  Delta small = DecodeDelta(VarArrayOf({u"d", fields, 1, 1, 0, 0, 0, 2, body, body}));
  ASSERT_EQ(small.rows.size(), 1u);
  EXPECT_EQ(small.rows[0].details.size(), 2u);
}

// Rows of every kind, with and without values and details, keep their order,
// their values and their place in the tree.
TEST(RemoteCodec, ChangeLogRowsOfEveryKindTravelWhole) {
  const DeltaFields fields{DeltaField{u"K", ftWideString, 4, true, ProviderFlags{pfInKey}},
                           DeltaField{u"V", ftFloat, 0, false, ProviderFlags{pfInUpdate}}};
  auto row = [](std::uint64_t id, UpdateStatus status, std::vector<Variant> olds, std::vector<Variant> news) {
    DeltaRow r;
    r.id = id;
    r.status = status;
    r.oldValues = std::move(olds);
    r.newValues = std::move(news);
    return r;
  };
  Delta lines{u"qryBody", fields, {row(11, usInserted, {}, {Variant(u"L1"), Variant(1.5)})}};
  // A detail without rows is sent as well, to show that it is not dropped on the way.
  Delta empty{u"qryNote", fields, {}};
  Delta sent{u"", fields, {}};
  // Null here and the unassigned value in the modified row below both have to survive the trip.
  sent.rows.push_back(row(1, usInserted, {}, {Variant(u"A"), Variant::Null()}));
  sent.rows.back().details = {lines, empty};
  sent.rows.push_back(row(2, usModified, {Variant(u"B"), Variant(2.0)}, {Variant(u"B"), Variant()}));
  sent.rows.push_back(row(3, usDeleted, {Variant(u"C"), Variant(3.0)}, {}));
  // Row ids are 64 bits wide, so 2^40 is valid here although it is refused in the slots tested
  // above. The row is unmodified and travels for the sake of its details.
  sent.rows.push_back(row(std::uint64_t{1} << 40, usUnmodified, {Variant(u"D"), Variant(4.0)}, {}));
  sent.rows.back().details = {lines};

  const Delta got = DecodeDelta(EncodeDelta(sent));
  ASSERT_EQ(got.rows.size(), sent.rows.size());
  for (std::size_t i = 0; i < sent.rows.size(); ++i) {
    SCOPED_TRACE(i);
    const DeltaRow& a = sent.rows[i];
    const DeltaRow& b = got.rows[i];
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.status, a.status);
    ASSERT_EQ(b.oldValues.size(), a.oldValues.size());
    // Identical is used so that the value must come back as it was sent, not merely as something
    // that converts to it.
    for (std::size_t k = 0; k < a.oldValues.size(); ++k) EXPECT_TRUE(b.oldValues[k].Identical(a.oldValues[k]));
    ASSERT_EQ(b.newValues.size(), a.newValues.size());
    for (std::size_t k = 0; k < a.newValues.size(); ++k) EXPECT_TRUE(b.newValues[k].Identical(a.newValues[k]));
    ASSERT_EQ(b.details.size(), a.details.size());
    for (std::size_t k = 0; k < a.details.size(); ++k) {
      EXPECT_EQ(b.details[k].name, a.details[k].name);
      ASSERT_EQ(b.details[k].rows.size(), a.details[k].rows.size());
      // The only detail with rows is lines, whose single row has id 11 and the value 1.5; the
      // empty one has no row to look at.
      if (!a.details[k].rows.empty()) {
        EXPECT_EQ(b.details[k].rows[0].id, 11u);
        EXPECT_TRUE(b.details[k].rows[0].newValues.at(1).Identical(Variant(1.5)));
      }
    }
  }
}

// Counts that disagree with what follows them, in either direction, are
// refused rather than read into a neighbour's place.
TEST(RemoteCodec, ChangeLogCountsMustMatchWhatFollows) {
  const Variant f = VarArrayOf({});
  const Variant body = VarArrayOf({u"b", f, 0});
  // Each log breaks one rule. In "more values than follow", for example, the row has id 1, status
  // 2, no old values, two new values and no details, but a single element comes after the counts.
  // Counts must be integers: the text "1" and the floating-point 1.0 are refused too.
  const std::pair<const char*, Variant> logs[] = {
      {"no row count", VarArrayOf({u"", f})},
      {"row count no number", VarArrayOf({u"", f, u"1", 1, 2, 0, 0, 0})},
      {"negative row count", VarArrayOf({u"", f, -1})},
      {"more rows than follow", VarArrayOf({u"", f, 2, 1, 2, 0, 0, 0})},
      {"elements after the last row", VarArrayOf({u"", f, 1, 1, 2, 0, 0, 0, u"x"})},
      {"a row cut short", VarArrayOf({u"", f, 1, 1, 2, 0, 0})},
      {"more values than follow", VarArrayOf({u"", f, 1, 1, 2, 0, 2, 0, u"x"})},
      {"negative value count", VarArrayOf({u"", f, 1, 1, 2, -1, 1, 0, u"x"})},
      {"value count no number", VarArrayOf({u"", f, 1, 1, 2, 0, 1.0, 0, u"x"})},
      {"more details than follow", VarArrayOf({u"", f, 1, 1, 2, 0, 0, 2, body})},
      {"a detail that is no change log", VarArrayOf({u"", f, 1, 1, 2, 0, 1, 1, u"x", u"y"})},
      {"an array as a value", VarArrayOf({u"", f, 1, 1, 2, 0, 1, 0, body})},
      {"row id no number", VarArrayOf({u"", f, 1, u"1", 2, 0, 0, 0})},
      {"update status 9", VarArrayOf({u"", f, 1, 1, 9, 0, 0, 0})},
  };
  for (const auto& [name, v] : logs) {
    SCOPED_TRACE(name);
    EXPECT_THROW(DecodeDelta(v), DatabaseError);
  }
  // The same row, counted right, reads.
  const Delta ok = DecodeDelta(VarArrayOf({u"", f, 1, 1, 2, 1, 1, 1, u"o", u"n", body}));
  ASSERT_EQ(ok.rows.size(), 1u);
  EXPECT_EQ(ok.rows[0].oldValues.at(0), Variant(u"o"));
  EXPECT_EQ(ok.rows[0].newValues.at(0), Variant(u"n"));
  EXPECT_EQ(ok.rows[0].details.at(0).name, u"b");
}

}  // namespace
