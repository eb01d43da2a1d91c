#pragma once
// Automation calls over a byte stream: the application server's socket road.
//
// Every message is a frame: the payload's length as four bytes, least
// significant first, then the payload. A request names one call on the
// server object (a method with its arguments, or a property read or
// written); the reply carries the result and every argument as the callee
// left it (by-reference arguments; one the callee left as it came is only
// marked so, since the caller still holds it), or the class and text of the
// error the call raised, which the caller raises again as the nearest
// exception of its own.
//
// Values travel as a type byte (the VarType) and the value: integers and
// floating-point numbers little-endian, texts as a count of UTF-16 code
// units and the units, arrays as their dimension count, bounds and
// elements in storage order; a list (an array of arrays) the frame holds
// already, the same storage met again, as a reference to it, which decodes
// to shared storage again. Automation objects never cross: a call whose arguments or result
// hold one fails.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

namespace plat::com {

// A payload that does not decode, or a value that cannot be encoded.
class FrameError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EFrameError"; }
};

inline constexpr std::size_t kFrameHeaderSize = 4;
// The largest payload a peer accepts unless configured otherwise.
inline constexpr std::uint32_t kDefaultMaxFrame = 64u * 1024u * 1024u;
// The send and receive buffers both peers ask of their sockets: large enough
// for a save of some thousand documents to go over in one piece (the system
// may grant less).
inline constexpr int kSocketBufferSize = 4 * 1024 * 1024;

enum class RequestKind : std::uint8_t { Method = 1, GetProperty = 2, SetProperty = 3 };

struct CallRequest {
  RequestKind kind = RequestKind::Method;
  WideString name;
  std::vector<Variant> args;  // a property write: the one value
};

struct CallReply {
  bool ok = true;
  Variant result;
  std::vector<Variant> args;  // as the callee left them
  // kept[i]: the callee left argument i as it came, and args[i] is
  // Unassigned; sending a change log back unchanged would double the
  // traffic of a save. Shorter than args: the rest are not kept.
  std::vector<bool> kept;
  std::string errorClass;  // the ClassName() of the exception's family
  WideString errorMessage;
};

// The four header bytes of a payload of that size.
std::string FrameHeader(std::size_t payloadSize);
std::uint32_t FrameLength(const unsigned char* header);

// Whether the callee left an argument as it was sent: an array it did not
// write still shares the sent one's storage, so this never walks one.
bool LeftAsSent(const Variant& sent, const Variant& now);

// The memory a decoder may take for the values it builds. A frame's values
// may hold sixteen times its bytes (an array element is one byte on the
// wire and a variant of sixteen in memory), so a peer that may send a large
// frame could otherwise make the receiver take many times as much. Take is
// asked before the memory is taken, in steps of some KiB, and raises
// FrameError to refuse it; what was taken is given back by the caller once
// the values are gone.
class DecodeBudget {
 public:
  virtual void Take(std::size_t bytes) = 0;

 protected:
  ~DecodeBudget() = default;
};

// Payloads, without their header. Decoding raises FrameError for anything
// malformed: a wrong type byte, a value cut short, bytes left over, bounds
// that do not fit the bytes there are, arrays nested too deep, a reference
// to no list sent before it, references that would expand a small frame
// into a huge value, values that would take more memory than `budget`
// grants (none: no limit but the frame's).
std::string EncodeRequest(const CallRequest& request);
CallRequest DecodeRequest(std::string_view payload, DecodeBudget* budget = nullptr);
std::string EncodeReply(const CallReply& reply);
CallReply DecodeReply(std::string_view payload, DecodeBudget* budget = nullptr);
// The whole frame, header and payload, in `frame`, which is emptied first
// and keeps its capacity: a connection writes each of its frames from one
// buffer at once. A value that cannot be encoded raises FrameError and
// leaves `frame` unusable.
void EncodeRequestFrame(const CallRequest& request, std::string& frame);
void EncodeReplyFrame(const CallReply& reply, std::string& frame);

// The error class of a server's refusal to serve a connection at all (it
// serves its limit of connections): the reply is sent unasked, and the
// server closes the connection after it.
inline constexpr char kRefusedClass[] = "ERefused";
CallReply RefusalReply(WideView message);

// The reply to a call that raised: the exception's family (database,
// automation, conversion, range, abort, any other) and message.
CallReply ErrorReply(const std::exception& e);
// Raises the error of a reply that failed as the nearest exception of this
// side (database errors as DatabaseError, automation errors as
// DispatchError, ...).
[[noreturn]] void RaiseReplyError(const CallReply& reply);

}  // namespace plat::com
