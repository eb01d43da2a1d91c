// The frames of the socket road on their own: values arrive as they were
// sent, an array met twice travels once, and what a peer could not have
// encoded is refused. Broken frames against a running server are in
// tests/framework/SocketRoadTest.cpp.
#include "platform/com/CallFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

using namespace plat;
namespace com = plat::com;

namespace {

constexpr char kInteger = 0x04;
constexpr char kArray = 0x0C;
constexpr char kRef = '\xFE';

std::string U32(std::uint32_t v) { return com::FrameHeader(v); }

// A method call's payload up to its argument count.
std::string CallHead(std::uint32_t args) {
  std::string out = "\x01" + U32(4);
  for (char c : std::string("Save")) out += std::string{c, '\0'};
  return out + U32(args);
}

std::string IntegerValue(int v) { return kInteger + U32(static_cast<std::uint32_t>(v)); }
// A one-dimensional array [0..n-1]; its n elements follow.
std::string ArrayHead(int n) { return std::string{kArray, '\x01'} + U32(0) + U32(static_cast<std::uint32_t>(n - 1)); }
std::string Ref(std::uint32_t number) { return kRef + U32(number); }

// An array of n integers.
std::string Integers(int n) {
  std::string out = ArrayHead(n);
  for (int i = 0; i < n; ++i) out += IntegerValue(i);
  return out;
}

// A list of n rows, each an array of one integer: what a frame numbers.
std::string Rows(int n) {
  std::string out = ArrayHead(n);
  for (int i = 0; i < n; ++i) out += ArrayHead(1) + IntegerValue(i);
  return out;
}

// n arrays each nested in the next, the innermost holding one integer.
std::string Nested(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += ArrayHead(1);
  return out + IntegerValue(7);
}

com::CallRequest Call(std::vector<Variant> args) { return {com::RequestKind::Method, u"Save", std::move(args)}; }

// The request decoded again, checked to encode to the very same bytes.
com::CallRequest RoundTrip(const com::CallRequest& request, std::string* payload = nullptr) {
  const std::string bytes = com::EncodeRequest(request);
  com::CallRequest back = com::DecodeRequest(bytes);
  EXPECT_EQ(com::EncodeRequest(back), bytes);
  if (payload) *payload = bytes;
  return back;
}

std::string FrameErrorOf(const std::string& payload) {
  try {
    com::DecodeRequest(payload);
  } catch (const com::FrameError& e) {
    return U8(e.Message());
  }
  return "decoded";
}

}  // namespace

TEST(CallFrameTest, EveryKindOfValueArrivesAsItWasSent) {
  Variant grid = VarArrayCreate({{1, 2}, {-1, 0}});
  grid.At(1, -1) = Variant(u"a");
  grid.At(2, 0) = Variant(3.5);
  const struct {
    const char* name;
    Variant value;
  } cases[] = {
      {"unassigned", Variant()},
      {"null", Variant::Null()},
      {"true", Variant(true)},
      {"a small integer", Variant(static_cast<short>(-32768))},
      {"an integer", Variant(-2147483647 - 1)},
      {"a 64-bit integer", Variant(static_cast<long long>(-9000000000000000000LL))},
      {"a byte", Variant(static_cast<unsigned char>(255))},
      {"a double", Variant(-0.0)},
      {"not a number", Variant(std::nan(""))},
      {"currency", Variant(Currency{-123456789})},
      {"a date", Variant(DateTime{45000.25})},
      {"an empty text", Variant(u"")},
      {"a short text", Variant(u"SO01")},
      {"a text beyond Latin-1", Variant(u"\u7DAD\u8B77 and a text longer than fits inline")},
      {"an empty list", VarArrayCreate({{0, -1}})},
      {"an empty array of other bounds", VarArrayCreate({{5, 4}})},
      {"a two-dimensional array", grid},
      {"nested lists", VarArrayOf({VarArrayOf({1, u"x"}), VarArrayOf({}), Variant::Null()})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const com::CallRequest back = RoundTrip(Call({c.value, c.value}));
    ASSERT_EQ(back.args.size(), 2u);
    for (const Variant& v : back.args) {
      EXPECT_EQ(v.Type(), c.value.Type());
      if (v.Type() != VarType::Double) {
        EXPECT_TRUE(v.Identical(c.value)) << v;
      }
    }
  }
}

TEST(CallFrameTest, AListMetTwiceTravelsOnceAndArrivesShared) {
  // The field list every master row's body names, as a change log shares it.
  const Variant fields = VarArrayOf({VarArrayOf({u"TB003", 4}), VarArrayOf({u"TB004", 20})});
  const Variant shared = VarArrayOf({VarArrayOf({fields, 1}), VarArrayOf({fields, 2}), fields});
  const Variant copies =
      VarArrayOf({VarArrayOf({VarArrayOf({VarArrayOf({u"TB003", 4}), VarArrayOf({u"TB004", 20})}), 1}),
                  VarArrayOf({VarArrayOf({VarArrayOf({u"TB003", 4}), VarArrayOf({u"TB004", 20})}), 2}),
                  VarArrayOf({VarArrayOf({u"TB003", 4}), VarArrayOf({u"TB004", 20})})});
  ASSERT_TRUE(shared.Identical(copies));

  std::string sharedBytes, copiedBytes;
  const Variant fromShared = RoundTrip(Call({shared}), &sharedBytes).args[0];
  const Variant fromCopies = RoundTrip(Call({copies}), &copiedBytes).args[0];
  EXPECT_TRUE(fromShared.Identical(shared));
  EXPECT_TRUE(fromCopies.Identical(copies));
  EXPECT_LT(sharedBytes.size() + 40, copiedBytes.size());
  EXPECT_EQ(&fromShared[0][0].Array(), &fromShared[1][0].Array());
  EXPECT_EQ(&fromShared[0][0].Array(), &fromShared[2].Array());
  EXPECT_NE(&fromCopies[0][0].Array(), &fromCopies[1][0].Array());
  // A field, an array of plain values, goes in full each time.
  std::string fieldTwice;
  RoundTrip(Call({fields[0], fields[0]}), &fieldTwice);
  EXPECT_EQ(fieldTwice, com::EncodeRequest(Call({VarArrayOf({u"TB003", 4}), VarArrayOf({u"TB003", 4})})));

  // Across the arguments and between a reply's result and its arguments too.
  const com::CallRequest request = RoundTrip(Call({fields, Variant(0), fields}));
  EXPECT_EQ(&request.args[0].Array(), &request.args[2].Array());
  com::CallReply reply;
  reply.result = fields;
  reply.args = {fields};
  const std::string bytes = com::EncodeReply(reply);
  const com::CallReply back = com::DecodeReply(bytes);
  EXPECT_EQ(com::EncodeReply(back), bytes);
  EXPECT_EQ(&back.result.Array(), &back.args[0].Array());

  // A frame written into a kept buffer is the header and the same payload.
  std::string frame = "left from before";
  com::EncodeRequestFrame(Call({shared}), frame);
  EXPECT_EQ(frame, com::FrameHeader(sharedBytes.size()) + sharedBytes);
}

TEST(CallFrameTest, AReferenceThatNoSenderWritesIsRefused) {
  // Nested(30) numbers its lists from the inside out: the innermost array
  // holds a plain value, so number 28 is the outermost, thirty levels high.
  const struct {
    const char* name;
    std::uint32_t count;
    std::string args;
    const char* error;
  } cases[] = {
      {"a number not sent yet", 2, Rows(2) + Ref(1), "names no list"},
      {"the list still being read", 1, ArrayHead(1) + Ref(0), "names no list"},
      {"an array of plain values, which is never numbered", 2, Integers(2) + Ref(0), "names no list"},
      {"an empty list, which is never numbered", 2, ArrayHead(0) + Ref(0), "names no list"},
      {"a reference cut short", 2, Rows(1) + kRef + std::string(2, '\0'), "ends inside a value"},
      {"a list placed deeper than values may nest", 2,
       Nested(30) + ArrayHead(1) + ArrayHead(1) + ArrayHead(1) + Ref(28), "nested too deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = FrameErrorOf(CallHead(c.count) + c.args);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // One level less reaches the limit and no further.
  EXPECT_EQ(FrameErrorOf(CallHead(2) + Nested(30) + ArrayHead(1) + ArrayHead(1) + Ref(28)), "decoded");
}

TEST(CallFrameTest, ReferencesCannotMakeASmallFrameExpandIntoAHugeOne) {
  // A list of a thousand rows named again and again: each reference is
  // five bytes and stands for two thousand and one values.
  std::string many = Rows(1000);
  for (int i = 0; i < 200; ++i) many += Ref(0);
  EXPECT_NE(FrameErrorOf(CallHead(201) + many).find("expand the message beyond"), std::string::npos);
  // Each level ten references to the one below: a few hundred bytes that
  // would stand for 10^30 values.
  std::string levels = Rows(10);
  for (std::uint32_t level = 0; level < 30; ++level) {
    levels += ArrayHead(10);
    for (int i = 0; i < 10; ++i) levels += Ref(level);
  }
  EXPECT_NE(FrameErrorOf(CallHead(31) + levels).find("expand the message beyond"), std::string::npos);
  // A few references to a small list are what a change log sends.
  std::string few = Rows(10);
  for (int i = 0; i < 10; ++i) few += Ref(0);
  EXPECT_EQ(FrameErrorOf(CallHead(11) + few), "decoded");

  // The sender refuses what the reader would.
  std::vector<Variant> rows;
  for (int i = 0; i < 1000; ++i) rows.push_back(VarArrayOf({i}));
  const std::vector<Variant> args(200, Variant(VarArray::Of(rows)));  // one list, shared
  EXPECT_THROW(com::EncodeRequest(Call(args)), com::FrameError);
  std::string frame;
  EXPECT_THROW(com::EncodeRequestFrame(Call(args), frame), com::FrameError);
}

namespace {

// Grants up to its limit and counts what it granted.
class CountingBudget : public com::DecodeBudget {
 public:
  explicit CountingBudget(std::size_t limit) : limit_(limit) {}
  void Take(std::size_t bytes) override {
    if (taken + bytes > limit_) throw com::FrameError(u"over the budget");
    taken += bytes;
  }
  std::size_t taken = 0;

 private:
  std::size_t limit_;
};

}  // namespace

// A byte on the wire may decode into a variant of sixteen: the receiver's
// budget is asked before the memory is taken, and refuses a frame whose
// values it cannot hold.
TEST(CallFrameTest, DecodingAsksItsBudgetBeforeTakingTheMemoryOfTheValues) {
  constexpr std::size_t kMiB = 1024 * 1024;
  const int elements = 1 << 20;
  const std::string empties = CallHead(1) + ArrayHead(elements) + std::string(elements, '\0');
  std::string texts = CallHead(100);
  for (int i = 0; i < 100; ++i) texts += "\x0A" + U32(1000) + std::string(2000, 'a');
  struct Case {
    const char* name;
    std::string payload;
    std::size_t atLeast, below;  // what decoding takes
  } cases[] = {
      {"a megabyte of Unassigned values", empties, 16 * kMiB, 17 * kMiB},
      {"a hundred long texts", texts, 200000, 210000},
      {"rows and a list shared by reference", CallHead(2) + Rows(1000) + Ref(0), 16 * 1000 * 2, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingBudget enough(64 * kMiB);
    EXPECT_NO_THROW(com::DecodeRequest(c.payload, &enough));
    EXPECT_GE(enough.taken, c.atLeast);
    EXPECT_LT(enough.taken, c.below);
    // Refused at half of it, having been granted less than the half.
    CountingBudget half(enough.taken / 2);
    EXPECT_THROW(com::DecodeRequest(c.payload, &half), com::FrameError);
    EXPECT_LE(half.taken, enough.taken / 2);
  }
  // The big block is asked for before it is taken: nothing was granted.
  CountingBudget small(4 * kMiB);
  EXPECT_THROW(com::DecodeRequest(empties, &small), com::FrameError);
  EXPECT_EQ(small.taken, 0u);
  // A reply's values count as a call's do.
  com::CallReply reply;
  reply.result = Variant(VarArray({{0, elements - 1}}));
  const std::string encoded = com::EncodeReply(reply);
  CountingBudget forReply(64 * kMiB);
  EXPECT_NO_THROW(com::DecodeReply(encoded, &forReply));
  EXPECT_GE(forReply.taken, 16 * kMiB);
  CountingBudget tooSmall(kMiB);
  EXPECT_THROW(com::DecodeReply(encoded, &tooSmall), com::FrameError);
}
