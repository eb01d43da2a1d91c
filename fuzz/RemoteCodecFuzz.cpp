// The codec of the remote provider: a variant tree from the input (see
// FuzzSupport.h) decoded as a data packet, a fetch request, a change log and
// an apply result. A malformed variant raises DatabaseError and nothing else;
// what decodes encodes to a variant that decodes and encodes to the same.
#include <cmath>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/data/RemoteProvider.h"

namespace data = plat::data;
using plat::Variant;

namespace {

// Identical, but a NaN is the same as a NaN: a value travels as it is.
bool Same(const Variant& a, const Variant& b) {
  if (a.IsArray() && b.IsArray()) {
    const plat::VarArray& x = a.Array();
    const plat::VarArray& y = b.Array();
    if (x.DimCount() != y.DimCount() || x.Size() != y.Size()) return false;
    for (int d = 1; d <= x.DimCount(); ++d)
      if (x.LowBound(d) != y.LowBound(d) || x.HighBound(d) != y.HighBound(d)) return false;
    for (std::size_t i = 0; i < x.Size(); ++i)
      if (!Same(x.Items()[i], y.Items()[i])) return false;
    return true;
  }
  const bool floating = a.Type() == plat::VarType::Double || a.Type() == plat::VarType::Date;
  if (floating && a.Type() == b.Type() && std::isnan(a.ToDouble()) && std::isnan(b.ToDouble())) return true;
  return a.Identical(b);
}

template <class Decode, class Encode>
void RoundTrip(const Variant& v, Decode decode, Encode encode) {
  Variant encoded;
  try {
    encoded = encode(decode(v));
  } catch (const plat::DatabaseError&) {
    return;
  }
  fuzz::Require(Same(encode(decode(encoded)), encoded), "a decoded value does not encode to the same again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const unsigned kind = in.Pick(4);
  const Variant v = fuzz::ReadVariant(in);
  switch (kind) {
    case 0: RoundTrip(v, data::DecodePacket, data::EncodePacket); break;
    case 1: RoundTrip(v, data::DecodeFetchRequest, data::EncodeFetchRequest); break;
    case 2: RoundTrip(v, data::DecodeDelta, data::EncodeDelta); break;
    default: RoundTrip(v, data::DecodeApplyResult, data::EncodeApplyResult); break;
  }
  return 0;
}
