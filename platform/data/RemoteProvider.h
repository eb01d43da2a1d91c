#pragma once
// Providers of an application-server object, reached late-bound by name.
// Objects never cross a module boundary except as automation objects and
// variants, so the packets, the fetch request, the change log and the apply
// result travel as variant arrays; the client and the server compile this
// one codec from the same source.
//
// Calls on the server object (the provider name first, always):
//   AS_GetRecords(provider, count, packet state [by reference], request) -> packet
//   AS_ApplyUpdates(provider, delta, max errors, error count [by reference]) -> result
//   AS_DataRequest(provider, data) -> the provider's answer
//
// Shapes (one-dimensional arrays from index 0):
//   field def   [name, type, size, required, precision, [child defs]]
//   packet      [[field defs], [rows], eof]         row  [[values], [detail packets]]
//   request     [data, command text, [params]]      param [name, type, param type, value]
//   delta       [name, [fields], row count, rows...]
//               field [name, type, size, required, flag bits]
//   delta row   no array of its own: in its delta's array, one row after the
//               other, id, status, old count, new count, detail count, then
//               the old values, the new values and the detail deltas
//   result      [error count, [errors], rolled back]
//   error       [row id, message, context, error code, previous error, [current values]]
// A value is never an array or an object; a malformed variant raises
// DatabaseError when it is decoded.
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/data/Provider.h"

namespace plat::data {

Variant EncodePacket(const DataPacket& packet);
DataPacket DecodePacket(const Variant& v);
Variant EncodeFetchRequest(const FetchRequest& request);
FetchRequest DecodeFetchRequest(const Variant& v);
Variant EncodeDelta(const Delta& delta);
Delta DecodeDelta(const Variant& v);
Variant EncodeApplyResult(const ApplyResult& result);
ApplyResult DecodeApplyResult(const Variant& v);

inline constexpr char16_t kGetRecordsCall[] = u"AS_GetRecords";
inline constexpr char16_t kApplyUpdatesCall[] = u"AS_ApplyUpdates";
inline constexpr char16_t kDataRequestCall[] = u"AS_DataRequest";

// A provider of the server object `appServer` (a variant holding an
// automation object), by name.
class RemoteProvider : public Provider {
 public:
  RemoteProvider(Variant appServer, WideString providerName);
  DataPacket GetRecords(const FetchRequest& request, int count, Variant& packetState) override;
  ApplyResult ApplyUpdates(const Delta& delta, int maxErrors) override;
  Variant DataRequest(const Variant& data) override;
  const WideString& ProviderName() const { return providerName_; }

 private:
  Variant Call(WideView name, std::vector<Variant>& args);
  Variant appServer_;
  WideString providerName_;
};

// The server's side: answers one of the three calls above on the provider
// that `find` gives for the name (nullptr raises "Provider not found").
// False when `name` is none of the three.
using ProviderFinder = std::function<Provider*(WideView providerName)>;
bool ServeProviderCall(WideView name, std::vector<Variant>& args, const ProviderFinder& find, Variant& result);

// A remote server component over an application-server object: the client
// datasets of a data module find their providers through it by name.
class DispatchConnection : public CustomRemoteServer {
 public:
  PLAT_DECLARE_CLASS()
  explicit DispatchConnection(plat::Component* owner) : CustomRemoteServer(owner) {}
  const Variant& AppServer() const { return appServer_; }
  // A new server object forgets the providers of the old one.
  void SetAppServer(const Variant& appServer);
  // nullptr without a server object.
  ProviderPtr GetProvider(WideView providerName) override;

 private:
  Variant appServer_;
  std::unordered_map<WideString, ProviderPtr> providers_;  // upper-case names
};

}  // namespace plat::data
