#include "platform/com/CallFrame.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/core/DateTime.h"

#include "platform/com/Dispatch.h"

namespace plat::com {

namespace {

// Deeper nesting than any packet of a document with sub-details needs; it
// bounds the decoder's recursion.
constexpr int kMaxDepth = 32;
constexpr int kMaxDims = 4;
// In a reply's arguments, in place of a value: the argument as it was sent.
constexpr std::uint8_t kKeptTag = 0xFF;
// In place of a list: one sent earlier in the same frame, by its number.
// A list is an array whose elements are all arrays (of rows, of fields, of
// detail change logs): what repeats in a frame, as a change log names the
// same field list under every master row. It travels once, and the decoded
// rows share it again as the sender's did. Each list is numbered as its
// last element is written, so the numbers on both sides follow the order of
// the bytes. An array of plain values is never numbered: writing it again
// costs less than looking every row's values up.
constexpr std::uint8_t kArrayRefTag = 0xFE;
// Repeated arrays keep the frame small but not what a reader that walks the
// decoded value has to visit: the values a frame expands to, each reference
// counted in full, stay within this many for each byte of the payload, as
// no frame without references can exceed one.
constexpr std::uint64_t kMaxExpansion = 16;
// What the decoder counts against its budget beyond the variants
// themselves: an array's shared block and bounds, a text's heap block (the
// allocator's own bookkeeping included, roughly). The budget is asked
// once this much is due, and always before a block of that size is taken.
constexpr std::size_t kArrayBlockBytes = 128;
constexpr std::size_t kTextBlockBytes = 16;
constexpr std::size_t kBudgetStep = 64 * 1024;

// What a numbered array stands for: how many values it expands to (itself
// included) and how much deeper than itself its values nest.
struct ArrayExtent {
  std::uint64_t values = 0;
  int height = 0;
};

// The byte order of the wire is the machine's own on every platform this
// runs on; the loops stay for any other.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The lists a writer has numbered, by address. A data packet numbers one for
// each of its rows (its values and its details): open addressing keeps them
// in one block instead of a heap node apiece.
class ArrayNumbers {
 public:
  struct Entry {
    std::uint32_t number = 0;
    ArrayExtent extent;
  };

  const Entry* Find(const VarArray* a) const {
    if (count_ == 0) return nullptr;
    for (std::size_t i = Home(a);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].key == a) return &slots_[i].entry;
      if (!slots_[i].key) return nullptr;
    }
  }
  // `a` is not there yet; its number is the count so far.
  void Add(const VarArray* a, const ArrayExtent& extent) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    std::size_t i = Home(a);
    while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Slot{a, Entry{static_cast<std::uint32_t>(count_++), extent}};
  }

 private:
  struct Slot {
    const VarArray* key = nullptr;
    Entry entry;
  };

  std::size_t Home(const VarArray* a) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a));
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 1024 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& s : old) {
      if (!s.key) continue;
      std::size_t i = Home(s.key);
      while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// Writes into a buffer its caller may keep from frame to frame: a change log
// of a thousand documents is a megabyte, and growing a fresh buffer to that
// for every save costs more than writing it. Bytes go straight into the
// buffer; Finish trims it to what was written.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out), used_(out.size()) {}

  void Byte(std::uint8_t v) { *Room(1) = static_cast<char>(v); }
  void U32(std::uint32_t v) {
    char* to = Room(4);
    for (int i = 0; i < 4; ++i) to[i] = static_cast<char>(v >> (8 * i));
  }
  void U64(std::uint64_t v) {
    char* to = Room(8);
    for (int i = 0; i < 8; ++i) to[i] = static_cast<char>(v >> (8 * i));
  }
  void Text(WideView s) {
    U32(static_cast<std::uint32_t>(s.size()));
    char* to = Room(s.size() * 2);
    if constexpr (kLittleEndian) {
      if (!s.empty()) std::memcpy(to, s.data(), s.size() * 2);
    } else {
      for (char16_t c : s) {
        *to++ = static_cast<char>(c);
        *to++ = static_cast<char>(c >> 8);
      }
    }
  }
  void Narrow(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    if (!s.empty()) std::memcpy(Room(s.size()), s.data(), s.size());
  }

  void Value(const Variant& v, int depth) {
    if (depth > kMaxDepth) throw FrameError(u"A value is nested too deep to be sent");
    ++expanded_;
    deepest_ = std::max(deepest_, depth);
    const bool list = v.IsArray() && IsList(v.Array());
    if (list && Ref(v.Array(), depth)) return;
    Byte(static_cast<std::uint8_t>(v.Type()));
    switch (v.Type()) {
      case VarType::Empty:
      case VarType::Null: break;
      case VarType::Boolean: Byte(v.ToBool() ? 1 : 0); break;
      case VarType::SmallInt:
      case VarType::Integer: U32(static_cast<std::uint32_t>(v.ToInt())); break;
      case VarType::Byte: Byte(static_cast<std::uint8_t>(v.ToInt())); break;
      case VarType::Int64: U64(static_cast<std::uint64_t>(v.ToInt64())); break;
      case VarType::Currency: U64(static_cast<std::uint64_t>(v.ToCurrency().scaled)); break;
      case VarType::Double:
      case VarType::Date: U64(std::bit_cast<std::uint64_t>(v.ToDouble())); break;
      case VarType::String: {
        Variant::TextBuffer buffer;
        Text(v.StringView(buffer));
        break;
      }
      case VarType::Dispatch: throw FrameError(u"An automation object cannot be sent to another process");
      case VarType::Array: Array(v.Array(), depth, list); break;
    }
  }
  void Values(const std::vector<Variant>& values, const std::vector<bool>& kept = {}) {
    U32(static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
      if (i < kept.size() && kept[i])
        Byte(kKeptTag);
      else
        Value(values[i], 0);
  }

  // Starts a frame over whatever the buffer held: its length is filled in
  // by EndFrame.
  void BeginFrame() {
    used_ = 0;
    Room(kFrameHeaderSize);
    start_ = used_;
  }
  void EndFrame() {
    const std::size_t size = used_ - kFrameHeaderSize;
    for (std::size_t i = 0; i < kFrameHeaderSize; ++i) out_[i] = static_cast<char>(size >> (8 * i));
    Finish();
  }
  void Finish() { out_.resize(used_); }
  // What the reader would refuse is not sent.
  void CheckExpansion() const {
    if (expanded_ > kMaxExpansion * (used_ - start_))
      throw FrameError(u"A value repeats its arrays too often to be sent");
  }

 private:
  // An array met before in this frame goes as its number. False: it is to
  // be written in full.
  static bool IsList(const VarArray& a) {
    if (a.Size() == 0) return false;
    for (const Variant& item : a.Items())
      if (!item.IsArray()) return false;
    return true;
  }

  bool Ref(const VarArray& a, int depth) {
    const ArrayNumbers::Entry* seen = numbered_.Find(&a);
    if (!seen) return false;
    const ArrayNumbers::Entry& n = *seen;
    if (depth + n.extent.height > kMaxDepth) throw FrameError(u"A value is nested too deep to be sent");
    Byte(kArrayRefTag);
    U32(n.number);
    expanded_ += n.extent.values - 1;
    // No frame is longer than its four-byte length can say: past this, the
    // check at the end would refuse it anyway, and the count stays far
    // from overflowing however often a value shares its arrays.
    if (expanded_ > kMaxExpansion * UINT32_MAX) throw FrameError(u"A value repeats its arrays too often to be sent");
    deepest_ = std::max(deepest_, depth + n.extent.height);
    return true;
  }

  void Array(const VarArray& a, int depth, bool list) {
    Byte(static_cast<std::uint8_t>(a.DimCount()));
    for (int d = 1; d <= a.DimCount(); ++d) {
      U32(static_cast<std::uint32_t>(a.LowBound(d)));
      U32(static_cast<std::uint32_t>(a.HighBound(d)));
    }
    const std::uint64_t before = expanded_;
    const int outer = std::exchange(deepest_, depth);
    for (const Variant& item : a.Items()) Value(item, depth + 1);
    const ArrayExtent extent{expanded_ - before + 1, deepest_ - depth};
    deepest_ = std::max(outer, deepest_);
    if (list) numbered_.Add(&a, extent);
  }

  // Where the next n bytes go; the buffer grows by doubling, within its
  // capacity once a connection has sent its largest frame.
  char* Room(std::size_t n) {
    if (out_.size() - used_ < n) out_.resize(std::max(2 * out_.size(), used_ + n + 256));
    char* at = out_.data() + used_;
    used_ += n;
    return at;
  }

  std::string& out_;
  std::size_t used_;       // the bytes written, from the buffer's start
  std::size_t start_ = 0;  // where the payload begins
  std::uint64_t expanded_ = 0;
  int deepest_ = 0;
  ArrayNumbers numbered_;
};

class Reader {
 public:
  Reader(std::string_view in, DecodeBudget* budget) : in_(in), budget_(budget) {}

  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
    at_ += 4;
    return v;
  }
  std::uint64_t U64() {
    const std::uint64_t low = U32();
    return low | static_cast<std::uint64_t>(U32()) << 32;
  }
  WideString Text() {
    WideString s;
    Units(s);
    Charge(s.size() * sizeof(char16_t));
    return s;
  }
  // A text value straight into its variant: a short one lands inline
  // without a heap copy on the way.
  Variant TextValue() {
    Units(scratch_);
    if (!scratch_.empty()) Charge(kTextBlockBytes + scratch_.size() * sizeof(char16_t));
    return Variant(WideView(scratch_));
  }
  std::string Narrow() {
    const std::uint32_t n = U32();
    Need(n);
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }

  Variant Value(int depth) {
    if (depth > kMaxDepth) throw FrameError(u"A value is nested too deep");
    ++expanded_;
    deepest_ = std::max(deepest_, depth);
    const std::uint8_t tag = Byte();
    if (tag == kArrayRefTag) return Ref(depth);
    switch (static_cast<VarType>(tag)) {
      case VarType::Empty: return Variant();
      case VarType::Null: return Variant::Null();
      case VarType::Boolean: {
        const std::uint8_t b = Byte();
        if (b > 1) throw FrameError(u"A Boolean value is neither 0 nor 1");
        return Variant(b == 1);
      }
      case VarType::SmallInt: {
        const auto v = static_cast<std::int32_t>(U32());
        if (v < INT16_MIN || v > INT16_MAX) throw FrameError(u"A small integer is out of its range");
        return Variant(static_cast<short>(v));
      }
      case VarType::Integer: return Variant(static_cast<int>(U32()));
      case VarType::Byte: return Variant(static_cast<unsigned char>(Byte()));
      case VarType::Int64: return Variant(static_cast<long long>(U64()));
      case VarType::Currency: return Variant(Currency{static_cast<std::int64_t>(U64())});
      case VarType::Double: return Variant(std::bit_cast<double>(U64()));
      case VarType::Date: return Variant(DateTime{std::bit_cast<double>(U64())});
      case VarType::String: return TextValue();
      case VarType::Array: return Array(depth);
      case VarType::Dispatch: break;
    }
    throw FrameError(u"Unknown value type " + W(std::to_string(tag)));
  }

  // `kept`: a reply's arguments, where the mark of one left as it came may
  // stand in for a value.
  std::vector<Variant> Values(std::vector<bool>* kept = nullptr) {
    const std::uint32_t n = U32();
    // Every value takes one byte at least: a count beyond the bytes left is a lie.
    if (n > Left()) throw FrameError(u"More values are announced than the message holds");
    Charge(std::size_t{n} * sizeof(Variant));
    std::vector<Variant> values;
    values.reserve(n);
    if (kept) kept->assign(n, false);
    for (std::uint32_t i = 0; i < n; ++i) {
      if (kept && Peek() == kKeptTag) {
        ++at_;
        (*kept)[i] = true;
        values.emplace_back();
      } else {
        values.push_back(Value(0));
      }
    }
    return values;
  }

  void End() {
    if (at_ != in_.size()) throw FrameError(u"Bytes are left over after the message");
    CheckExpansion();
    Settle();
  }

 private:
  void Units(WideString& s) {
    const std::uint32_t n = U32();
    Need(std::size_t{n} * 2);
    s.resize(n);
    const char* from = in_.data() + at_;
    if constexpr (kLittleEndian) {
      if (n != 0) std::memcpy(s.data(), from, std::size_t{n} * 2);
    } else {
      for (std::uint32_t i = 0; i < n; ++i)
        s[i] = static_cast<char16_t>(static_cast<unsigned char>(from[2 * i]) |
                                     static_cast<unsigned char>(from[2 * i + 1]) << 8);
    }
    at_ += std::size_t{n} * 2;
  }

  std::size_t Left() const { return in_.size() - at_; }
  std::uint8_t Peek() const {
    Need(1);
    return static_cast<std::uint8_t>(in_[at_]);
  }
  void Need(std::size_t n) const {
    if (n > Left()) throw FrameError(u"The message ends inside a value");
  }

  Variant Array(int depth) {
    const int dims = Byte();
    if (dims < 1 || dims > kMaxDims) throw FrameError(u"An array has an unusable dimension count");
    std::vector<ArrayBound> bounds;
    std::uint64_t count = 1;
    for (int d = 0; d < dims; ++d) {
      const auto low = static_cast<std::int32_t>(U32());
      const auto high = static_cast<std::int32_t>(U32());
      const std::int64_t n = std::int64_t{high} - low + 1;
      if (n < 0) throw FrameError(u"An array has a high bound below its low bound");
      // Checked on its own too: after an empty dimension the product stays
      // 0 whatever comes, and a count past int would overflow the array.
      if (static_cast<std::uint64_t>(n) > Left())
        throw FrameError(u"An array announces more elements than the message holds");
      count *= static_cast<std::uint64_t>(n);
      if (count > Left()) throw FrameError(u"An array announces more elements than the message holds");
      bounds.push_back(ArrayBound{low, high});
    }
    // The empty list stands for "no old values" and "no details" in every
    // row of a change log: one shared copy of it spares a pair of heap
    // blocks a row (arrays share storage until written).
    if (count == 0 && dims == 1 && bounds[0].low == 0) {
      if (!empty_.IsArray()) empty_ = Variant(VarArray(std::move(bounds)));
      return empty_;
    }
    Charge(kArrayBlockBytes + static_cast<std::size_t>(count) * sizeof(Variant));
    const std::uint64_t before = expanded_;
    const int outer = std::exchange(deepest_, depth);
    VarArray a(std::move(bounds));
    bool list = count != 0;
    for (Variant& item : a.Items()) {
      item = Value(depth + 1);
      list = list && item.IsArray();
    }
    const ArrayExtent extent{expanded_ - before + 1, deepest_ - depth};
    deepest_ = std::max(outer, deepest_);
    if (!list) return Variant(std::move(a));
    numbered_.push_back(Numbered{Variant(std::move(a)), extent});
    return numbered_.back().array;
  }

  // An array sent earlier in this frame: the same storage again, as the
  // sender's value shared it.
  Variant Ref(int depth) {
    const std::uint32_t number = U32();
    if (number >= numbered_.size()) throw FrameError(u"A reference names no list sent before it");
    const Numbered& n = numbered_[number];
    if (depth + n.extent.height > kMaxDepth) throw FrameError(u"A value is nested too deep");
    expanded_ += n.extent.values - 1;
    CheckExpansion();
    deepest_ = std::max(deepest_, depth + n.extent.height);
    return n.array;
  }

  // Checked at every reference too, so the count cannot grow past what
  // the next check can still see.
  void CheckExpansion() const {
    if (expanded_ > kMaxExpansion * in_.size()) throw FrameError(u"References expand the message beyond its limit");
  }

  // Memory the values will hold: asked of the budget in steps, and at once
  // for a block of a step or more, before it is taken.
  void Charge(std::size_t bytes) {
    if (!budget_) return;
    due_ += bytes;
    if (due_ >= kBudgetStep) Settle();
  }
  void Settle() {
    if (!budget_ || due_ == 0) return;
    budget_->Take(std::exchange(due_, 0));
  }

  struct Numbered {
    Variant array;
    ArrayExtent extent;
  };

  std::string_view in_;
  DecodeBudget* budget_;
  std::size_t due_ = 0;  // charged, not yet asked of the budget
  std::size_t at_ = 0;
  WideString scratch_;  // the units of the text being read
  Variant empty_;
  std::uint64_t expanded_ = 0;  // values decoded so far, references counted in full
  int deepest_ = 0;
  std::vector<Numbered> numbered_;
};

constexpr std::uint8_t kReplyOk = 1;
constexpr std::uint8_t kReplyError = 2;

}  // namespace

bool LeftAsSent(const Variant& sent, const Variant& now) {
  if (sent.Type() != now.Type()) return false;
  switch (sent.Type()) {
    case VarType::Array: return &sent.Array() == &now.Array();
    // Bit for bit: -0 and NaN are answers too.
    case VarType::Double:
    case VarType::Date:
      return std::bit_cast<std::uint64_t>(sent.ToDouble()) == std::bit_cast<std::uint64_t>(now.ToDouble());
    default: return sent.Identical(now);
  }
}

std::string FrameHeader(std::size_t payloadSize) {
  std::string out;
  Writer w(out);
  w.U32(static_cast<std::uint32_t>(payloadSize));
  w.Finish();
  return out;
}

std::uint32_t FrameLength(const unsigned char* header) {
  return static_cast<std::uint32_t>(header[0]) | static_cast<std::uint32_t>(header[1]) << 8 |
         static_cast<std::uint32_t>(header[2]) << 16 | static_cast<std::uint32_t>(header[3]) << 24;
}

namespace {

void WriteRequest(Writer& w, const CallRequest& request) {
  w.Byte(static_cast<std::uint8_t>(request.kind));
  w.Text(request.name);
  w.Values(request.args);
  w.CheckExpansion();
}

void WriteReply(Writer& w, const CallReply& reply) {
  if (reply.ok) {
    w.Byte(kReplyOk);
    w.Value(reply.result, 0);
    w.Values(reply.args, reply.kept);
    w.CheckExpansion();
  } else {
    w.Byte(kReplyError);
    w.Narrow(reply.errorClass);
    w.Text(reply.errorMessage);
  }
}

}  // namespace

std::string EncodeRequest(const CallRequest& request) {
  std::string out;
  Writer w(out);
  WriteRequest(w, request);
  w.Finish();
  return out;
}

void EncodeRequestFrame(const CallRequest& request, std::string& frame) {
  Writer w(frame);
  w.BeginFrame();
  WriteRequest(w, request);
  w.EndFrame();
}

CallRequest DecodeRequest(std::string_view payload, DecodeBudget* budget) {
  Reader r(payload, budget);
  CallRequest request;
  const std::uint8_t kind = r.Byte();
  if (kind < static_cast<std::uint8_t>(RequestKind::Method) ||
      kind > static_cast<std::uint8_t>(RequestKind::SetProperty))
    throw FrameError(u"Unknown call kind " + W(std::to_string(kind)));
  request.kind = static_cast<RequestKind>(kind);
  request.name = r.Text();
  request.args = r.Values();
  r.End();
  if (request.name.empty()) throw FrameError(u"A call names no operation");
  if (request.kind == RequestKind::SetProperty && request.args.size() != 1)
    throw FrameError(u"A property write carries other than one value");
  return request;
}

std::string EncodeReply(const CallReply& reply) {
  std::string out;
  Writer w(out);
  WriteReply(w, reply);
  w.Finish();
  return out;
}

void EncodeReplyFrame(const CallReply& reply, std::string& frame) {
  Writer w(frame);
  w.BeginFrame();
  WriteReply(w, reply);
  w.EndFrame();
}

CallReply DecodeReply(std::string_view payload, DecodeBudget* budget) {
  Reader r(payload, budget);
  CallReply reply;
  const std::uint8_t kind = r.Byte();
  if (kind == kReplyOk) {
    reply.result = r.Value(0);
    reply.args = r.Values(&reply.kept);
  } else if (kind == kReplyError) {
    reply.ok = false;
    reply.errorClass = r.Narrow();
    reply.errorMessage = r.Text();
  } else {
    throw FrameError(u"Unknown reply kind " + W(std::to_string(kind)));
  }
  r.End();
  return reply;
}

CallReply RefusalReply(WideView message) {
  CallReply reply;
  reply.ok = false;
  reply.errorClass = kRefusedClass;
  reply.errorMessage = WideString(message);
  return reply;
}

CallReply ErrorReply(const std::exception& e) {
  CallReply reply;
  reply.ok = false;
  // The family, not the leaf: the other side knows the families only.
  if (dynamic_cast<const DatabaseError*>(&e))
    reply.errorClass = "EDatabaseError";
  else if (dynamic_cast<const DispatchError*>(&e))
    reply.errorClass = "EOleError";
  else if (dynamic_cast<const ConversionError*>(&e))
    reply.errorClass = "EConvertError";
  else if (dynamic_cast<const BoundsError*>(&e))
    reply.errorClass = "ERangeError";
  else if (dynamic_cast<const AbortError*>(&e))
    reply.errorClass = "EAbort";
  else
    reply.errorClass = "Exception";
  reply.errorMessage = ExceptionMessage(e);
  return reply;
}

void RaiseReplyError(const CallReply& reply) {
  const std::string& c = reply.errorClass;
  if (c == "EDatabaseError") throw DatabaseError(reply.errorMessage);
  if (c == "EOleError") throw DispatchError(reply.errorMessage);
  if (c == "EConvertError") throw ConversionError(reply.errorMessage);
  if (c == "ERangeError") throw BoundsError(reply.errorMessage);
  if (c == "EAbort") Abort();
  throw Exception(reply.errorMessage);
}

}  // namespace plat::com
