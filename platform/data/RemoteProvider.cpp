/*
 * Carries Provider calls over an automation interface by turning packets, change logs, requests
 * and results into nested Variant arrays and back. On the client, RemoteProvider encodes the
 * arguments, invokes the server's method by name and decodes the answer; on the server,
 * ServeProviderCall decodes those arguments, runs the provider and encodes its result. Encoder and
 * decoder agree only by element position, so a change to one needs the same change in the other.
 * Decoding goes through one Reader per call, which limits the total work, and throws DatabaseError
 * at the first mismatch.
 */
#include "platform/data/RemoteProvider.h"

#include <cstdint>

#include "platform/com/Dispatch.h"
#include "platform/object/ClassBuilder.h"

namespace plat::data {
namespace {

// Nesting deeper than this is no packet a server makes; refusing it keeps a
// malformed variant from exhausting the stack.
constexpr int kMaxDepth = 32;
// Arrays share their memory, so a small variant can name the same rows again
// at every level and decode into billions of elements: depth alone does not
// bound the work. No packet or change log a server or client makes comes
// near this many elements in all.
constexpr std::size_t kMaxElements = std::size_t{1} << 22;

// Being noreturn, it lets the checks below use a value straight after the test, with no else
// branch.
[[noreturn]] void Malformed(const char16_t* what) {
  throw DatabaseError(u"Malformed " + WideString(what) + u" from the application server");
}

Variant List(std::vector<Variant> items) { return Variant(VarArray::Of(std::move(items))); }

// One decode: every array it reads counts against the element budget.
class Reader {
 public:
  // The elements of a one-dimensional array of at least `min` elements.
  const std::vector<Variant>& Items(const Variant& v, std::size_t min, const char16_t* what) {
    // A longer array than min passes, and the tuple readers ignore the extra elements; only a
    // change log must be used up exactly. The returned reference points into the variant, which
    // therefore has to outlive its use.
    if (!v.IsArray()) Malformed(what);
    const VarArray& a = v.Array();
    if (a.DimCount() != 1 || a.Size() < min) Malformed(what);
    // Compared before subtracting, so left_ cannot wrap. An array met twice is charged twice,
    // since it is also decoded twice.
    if (a.Size() > left_) Malformed(what);
    left_ -= a.Size();
    return a.Items();
  }

 private:
  // Starts at 4,194,304 and is shared by every level of one decode; a second Reader for a nested
  // part would start the budget afresh.
  std::size_t left_ = kMaxElements;
};

// Nested rows travel as detail packets or deltas, so an array or object is refused as a column
// value. Unassigned passes, because packet rows hold it at nested columns.
void CheckValue(const Variant& v) {
  if (v.IsArray() || v.IsDispatch()) Malformed(u"value");
}

std::vector<Variant> Values(Reader& in, const Variant& v) {
  std::vector<Variant> out = in.Items(v, 0, u"row values");
  for (const Variant& e : out) CheckValue(e);
  return out;
}

// A number that does not fit its slot is as malformed as one of the wrong kind.
int Int(const Variant& v, const char16_t* what) {
  // A boolean passes as 1 or 0.
  if (v.IsBoolean()) return v.ToBool() ? 1 : 0;
  if (!v.IsOrdinal()) Malformed(what);
  const std::int64_t n = v.ToInt64();
  // Tested while still 64 bits wide: 4294967297 would otherwise narrow to 1.
  if (n < INT32_MIN || n > INT32_MAX) Malformed(what);
  return static_cast<int>(n);
}

// Unassigned is accepted as well as a string, but a number is refused rather than converted.
WideString Text(const Variant& v, const char16_t* what) {
  if (!v.IsString() && !v.IsEmpty()) Malformed(what);
  return v.ToString();
}

bool Bool(const Variant& v, const char16_t* what) {
  if (!v.IsBoolean() && !v.IsOrdinal()) Malformed(what);
  return v.ToBool();
}

FieldType Type(const Variant& v) {
  const int t = Int(v, u"field type");
  // The cast below is valid only inside the enum. A field type placed after ftByte would be
  // refused until this bound moves.
  if (t < ftUnknown || t > ftByte) Malformed(u"field type");
  return static_cast<FieldType>(t);
}

// Each definition becomes six elements in the order DecodeDefs reads them. A column without
// children gets an empty array there, which ends the recursion.
Variant EncodeDefs(const std::vector<FieldDef>& defs) {
  std::vector<Variant> out;
  out.reserve(defs.size());
  for (const FieldDef& d : defs)
    out.push_back(
        List({d.Name, static_cast<int>(d.DataType), d.Size, d.Required, d.Precision, EncodeDefs(d.ChildDefs)}));
  return List(std::move(out));
}

// The depth continues from the packet that holds the definitions, so both kinds of nesting draw on
// the same limit.
std::vector<FieldDef> DecodeDefs(Reader& in, const Variant& v, int depth) {
  if (depth > kMaxDepth) Malformed(u"field definitions");
  std::vector<FieldDef> out;
  for (const Variant& e : in.Items(v, 0, u"field definitions")) {
    const auto& f = in.Items(e, 6, u"field definition");
    FieldDef d;
    d.Name = Text(f[0], u"field name");
    d.DataType = Type(f[1]);
    d.Size = Int(f[2], u"field size");
    d.Required = Bool(f[3], u"field definition");
    d.Precision = Int(f[4], u"field precision");
    d.ChildDefs = DecodeDefs(in, f[5], depth + 1);
    out.push_back(std::move(d));
  }
  return out;
}

// A packet is [definitions, rows, eof] and each row is [values, detail packets]. Detail packets
// repeat this layout, with an empty definition list when they bring none.
Variant EncodePacketAt(const DataPacket& p) {
  std::vector<Variant> rows;
  rows.reserve(p.rows.size());
  for (const PacketRow& r : p.rows) {
    std::vector<Variant> details;
    details.reserve(r.details.size());
    for (const DataPacket& d : r.details) details.push_back(EncodePacketAt(d));
    rows.push_back(List({List(r.values), List(std::move(details))}));
  }
  return List({EncodeDefs(p.fields), List(std::move(rows)), p.eof});
}

// Recurses once per detail packet with the same Reader, so breadth is limited by the budget and
// nesting by the depth test.
DataPacket DecodePacketAt(Reader& in, const Variant& v, int depth) {
  if (depth > kMaxDepth) Malformed(u"data packet");
  const auto& p = in.Items(v, 3, u"data packet");
  DataPacket out;
  out.fields = DecodeDefs(in, p[0], depth + 1);
  for (const Variant& e : in.Items(p[1], 0, u"data packet rows")) {
    const auto& r = in.Items(e, 2, u"data packet row");
    PacketRow row;
    row.values = Values(in, r[0]);
    for (const Variant& d : in.Items(r[1], 0, u"detail packets"))
      row.details.push_back(DecodePacketAt(in, d, depth + 1));
    out.rows.push_back(std::move(row));
  }
  out.eof = Bool(p[2], u"data packet");
  return out;
}

bool SameFields(const DeltaFields& a, const DeltaFields& b) {
  // Identity settles the usual case without comparing fields. Two lists that were never filled do
  // not count as shared, but pass below with equal sizes of 0.
  if (a.SharesWith(b)) return true;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].size != b[i].size || a[i].required != b[i].required ||
        a[i].flags.Bits() != b[i].flags.Bits() || a[i].name != b[i].name)
      return false;
  return true;
}

// The field list of a change log travels as one shared array: the body of
// every master row names the same fields.
using EncodedFields = std::vector<std::pair<DeltaFields, Variant>>;

Variant EncodeFields(const DeltaFields& list, EncodedFields& done) {
  // A linear search is enough, as there is one entry per distinct list. With 1000 masters that
  // have changes in the same nested column, two lists are encoded, not 1001.
  for (const auto& [fields, encoded] : done)
    if (SameFields(fields, list)) return encoded;
  std::vector<Variant> fields;
  fields.reserve(list.size());
  for (const DeltaField& f : list)
    fields.push_back(
        List({f.name, static_cast<int>(f.type), f.size, f.required, static_cast<long long>(f.flags.Bits())}));
  done.emplace_back(list, List(std::move(fields)));
  return done.back().second;
}

// The place a row takes in its change log's array.
constexpr std::size_t kRowHead = 5;    // id, status and the three counts
constexpr std::size_t kDeltaHead = 3;  // name, fields, row count

// A change log's rows lie one after the other in the change log's own array:
// a save of thousands of rows is then a few arrays, not several a row.
Variant EncodeDeltaAt(const Delta& d, EncodedFields& done) {
  // Exact size of the array: one row with 3 old values, 3 new values and 1 detail takes 5 + 3 + 3
  // + 1 = 12 elements, 15 with the head.
  std::size_t size = kDeltaHead;
  for (const DeltaRow& r : d.rows) size += kRowHead + r.oldValues.size() + r.newValues.size() + r.details.size();
  std::vector<Variant> out;
  out.reserve(size);
  out.emplace_back(d.name);
  out.push_back(EncodeFields(d.fields, done));
  out.emplace_back(static_cast<long long>(d.rows.size()));
  for (const DeltaRow& r : d.rows) {
    out.emplace_back(static_cast<unsigned long long>(r.id));
    out.emplace_back(static_cast<int>(r.status));
    // The counts come before the values so that the decoder can check them before it reads on. A
    // carrier row writes 0, 0 and its number of details.
    out.emplace_back(static_cast<long long>(r.oldValues.size()));
    out.emplace_back(static_cast<long long>(r.newValues.size()));
    out.emplace_back(static_cast<long long>(r.details.size()));
    out.insert(out.end(), r.oldValues.begin(), r.oldValues.end());
    out.insert(out.end(), r.newValues.begin(), r.newValues.end());
    // A nested delta takes a single slot, holding its own array. Passing done down is what lets
    // all levels share field lists.
    for (const Delta& x : r.details) out.push_back(EncodeDeltaAt(x, done));
  }
  return List(std::move(out));
}

// A field list that came as one shared array is read once (see EncodedFields).
using DecodedFields = std::vector<std::pair<const VarArray*, DeltaFields>>;

DeltaFields DecodeFields(Reader& in, const Variant& v, DecodedFields& done) {
  // Runs before the lookup, so a repeated list still costs budget each time.
  const auto& items = in.Items(v, 0, u"change log fields");
  const VarArray* array = &v.Array();
  // The array's address identifies the list. If sharing was lost on the way, the list is simply
  // read again with an equal result.
  for (const auto& [seen, fields] : done)
    if (seen == array) return fields;
  std::vector<DeltaField> out;
  out.reserve(items.size());
  for (const Variant& e : items) {
    const auto& f = in.Items(e, 5, u"change log field");
    DeltaField field;
    field.name = Text(f[0], u"field name");
    field.type = Type(f[1]);
    field.size = Int(f[2], u"field size");
    field.required = Bool(f[3], u"change log field");
    // Int would refuse flags above INT32_MAX, while the bits may fill all 32 unsigned places.
    if (!f[4].IsOrdinal() || f[4].ToInt64() < 0 || f[4].ToInt64() > UINT32_MAX) Malformed(u"provider flags");
    field.flags = ProviderFlags::FromBits(static_cast<std::uint32_t>(f[4].ToInt64()));
    out.push_back(std::move(field));
  }
  done.emplace_back(array, DeltaFields(std::move(out)));
  return done.back().second;
}

// A count of the elements that follow in a change log's array: no more than
// are left, so a count never reads past the end.
std::size_t Count(const Variant& v, std::size_t left, const char16_t* what) {
  if (!v.IsOrdinal()) Malformed(what);
  const std::int64_t n = v.ToInt64();
  // The sign is tested first, as a negative count would turn into a huge unsigned one.
  if (n < 0 || static_cast<std::uint64_t>(n) > left) Malformed(what);
  return static_cast<std::size_t>(n);
}

void ReadValues(const Variant* from, std::size_t count, std::vector<Variant>& to) {
  // All values are checked before any is copied. With a count of 0, from may point at the array's
  // end, since nothing is read.
  for (std::size_t k = 0; k < count; ++k) CheckValue(from[k]);
  to.assign(from, from + count);
}

// Walks the flat array with one cursor: at is the next unread element and never passes end. Nested
// deltas have their own array and cursor, so recursion does not disturb this one.
Delta DecodeDeltaAt(Reader& in, const Variant& v, int depth, DecodedFields& done) {
  if (depth > kMaxDepth) Malformed(u"change log");
  const auto& d = in.Items(v, kDeltaHead, u"change log");
  Delta out;
  out.name = Text(d[0], u"change log name");
  out.fields = DecodeFields(in, d[1], done);
  const std::size_t end = d.size();
  std::size_t at = kDeltaHead;
  // Every row takes at least its head, which bounds the count before anything is reserved.
  const std::size_t rows = Count(d[2], (end - at) / kRowHead, u"change log row count");
  out.rows.resize(rows);
  for (DeltaRow& row : out.rows) {
    // The bound on the row count covers heads only. Ten elements admit two rows, but if the first
    // also has 3 values, just 2 elements remain for the second.
    if (end - at < kRowHead) Malformed(u"change log row");
    const Variant* r = d.data() + at;
    at += kRowHead;
    // Not read through Int, because ids are 64 bits wide.
    if (!r[0].IsOrdinal()) Malformed(u"change log row id");
    row.id = static_cast<std::uint64_t>(r[0].ToInt64());
    const int status = Int(r[1], u"update status");
    if (status < usUnmodified || status > usDeleted) Malformed(u"update status");
    row.status = static_cast<UpdateStatus>(status);
    // Each count is checked against what the earlier ones leave, so the subtractions cannot wrap.
    // With 12 elements after the head and 5 old values, at most 7 new values pass.
    const std::size_t olds = Count(r[2], end - at, u"change log row");
    const std::size_t news = Count(r[3], end - at - olds, u"change log row");
    const std::size_t details = Count(r[4], end - at - olds - news, u"change log row");
    ReadValues(d.data() + at, olds, row.oldValues);
    at += olds;
    ReadValues(d.data() + at, news, row.newValues);
    at += news;
    row.details.reserve(details);
    for (std::size_t k = 0; k < details; ++k) row.details.push_back(DecodeDeltaAt(in, d[at++], depth + 1, done));
  }
  // Leftover elements mean that the counts and the contents disagree.
  if (at != end) Malformed(u"change log");
  return out;
}

}  // namespace

Variant EncodePacket(const DataPacket& packet) { return EncodePacketAt(packet); }
DataPacket DecodePacket(const Variant& v) {
  Reader in;
  return DecodePacketAt(in, v, 0);
}

Variant EncodeFetchRequest(const FetchRequest& request) {
  std::vector<Variant> params;
  for (const Param& p : request.params)
    params.push_back(List({p.Name, static_cast<int>(p.DataType), static_cast<int>(p.Type), p.Value}));
  return List({request.data, request.commandText, List(std::move(params))});
}

FetchRequest DecodeFetchRequest(const Variant& v) {
  Reader in;
  const auto& r = in.Items(v, 3, u"fetch request");
  FetchRequest out;
  // Kept as it came: the data request is itself an array, which CheckValue would refuse.
  out.data = r[0];
  out.commandText = Text(r[1], u"command text");
  for (const Variant& e : in.Items(r[2], 0, u"parameters")) {
    const auto& p = in.Items(e, 4, u"parameter");
    Param param;
    param.Name = Text(p[0], u"parameter name");
    param.DataType = Type(p[1]);
    const int kind = Int(p[2], u"parameter type");
    if (kind < ptUnknown || kind > ptResult) Malformed(u"parameter type");
    param.Type = static_cast<ParamType>(kind);
    CheckValue(p[3]);
    param.Value = p[3];
    out.params.push_back(std::move(param));
  }
  return out;
}

Variant EncodeDelta(const Delta& delta) {
  // One list for the whole change log; made per level, it would find no repeats among the masters.
  EncodedFields done;
  return EncodeDeltaAt(delta, done);
}

Delta DecodeDelta(const Variant& v) {
  Reader in;
  // Its keys are addresses inside v, so it must not outlive this call.
  DecodedFields done;
  return DecodeDeltaAt(in, v, 0, done);
}

Variant EncodeApplyResult(const ApplyResult& result) {
  std::vector<Variant> errors;
  for (const RowError& e : result.errors)
    errors.push_back(List({static_cast<unsigned long long>(e.rowId), e.message, e.context, e.errorCode, e.previousError,
                           List(e.curValues)}));
  return List({result.errorCount, List(std::move(errors)), result.rolledBack});
}

ApplyResult DecodeApplyResult(const Variant& v) {
  Reader in;
  const auto& r = in.Items(v, 3, u"apply result");
  ApplyResult out;
  out.errorCount = Int(r[0], u"error count");
  for (const Variant& x : in.Items(r[1], 0, u"reconcile errors")) {
    const auto& e = in.Items(x, 6, u"reconcile error");
    RowError err;
    if (!e[0].IsOrdinal()) Malformed(u"reconcile error");
    err.rowId = static_cast<std::uint64_t>(e[0].ToInt64());
    err.message = Text(e[1], u"error message");
    err.context = Text(e[2], u"error context");
    err.errorCode = Int(e[3], u"error code");
    err.previousError = Int(e[4], u"previous error");
    err.curValues = Values(in, e[5]);
    out.errors.push_back(std::move(err));
  }
  out.rolledBack = Bool(r[2], u"apply result");
  return out;
}

// ---- The client's side ----------------------------------------------------------

RemoteProvider::RemoteProvider(Variant appServer, WideString providerName)
    : appServer_(std::move(appServer)), providerName_(std::move(providerName)) {}

// args is not const because the server answers through some of its elements as well as through the
// result.
Variant RemoteProvider::Call(WideView name, std::vector<Variant>& args) {
  DispatchPtr server = appServer_.IsDispatch() ? appServer_.ToDispatch() : nullptr;
  if (!server) throw com::DispatchError(u"Method '" + WideString(name) + u"' not supported by automation object");
  return server->Invoke(name, args);
}

DataPacket RemoteProvider::GetRecords(const FetchRequest& request, int count, Variant& packetState) {
  std::vector<Variant> args{providerName_, count, packetState, EncodeFetchRequest(request)};
  const Variant packet = Call(kGetRecordsCall, args);
  // Copied back only after the call succeeded; if Call throws, the caller's state is unchanged.
  packetState = args[2];
  return DecodePacket(packet);
}

ApplyResult RemoteProvider::ApplyUpdates(const Delta& delta, int maxErrors) {
  std::vector<Variant> args{providerName_, EncodeDelta(delta), maxErrors, 0};
  ApplyResult result = DecodeApplyResult(Call(kApplyUpdatesCall, args));
  // The larger count wins: 0 in the result and 2 in the argument give 2.
  if (!args[3].IsEmptyOrNull() && args[3].IsOrdinal())
    result.errorCount = std::max(result.errorCount, Int(args[3], u"error count"));
  return result;
}

Variant RemoteProvider::DataRequest(const Variant& data) {
  std::vector<Variant> args{providerName_, data};
  return Call(kDataRequestCall, args);
}

// ---- The server's side --------------------------------------------------------------

bool ServeProviderCall(WideView name, std::vector<Variant>& args, const ProviderFinder& find, Variant& result) {
  const bool get = SameText(name, kGetRecordsCall);
  const bool apply = SameText(name, kApplyUpdatesCall);
  const bool request = SameText(name, kDataRequestCall);
  // False leaves args and result untouched, so the caller can try the name elsewhere.
  if (!get && !apply && !request) return false;
  const std::size_t need = request ? 2 : 4;
  if (args.size() < need) throw com::DispatchError(u"Too few arguments to " + WideString(name));
  const WideString providerName = args[0].IsString() ? args[0].ToString() : WideString();
  // The provider is only borrowed here; whoever supplies find has to keep it alive through the
  // call.
  Provider* provider = find ? find(providerName) : nullptr;
  if (!provider) throw DatabaseError(u"Provider not found: " + providerName);
  if (get) {
    const FetchRequest fetch = DecodeFetchRequest(args[3]);
    // No count means -1, all remaining rows.
    const int count = args[1].IsEmptyOrNull() ? -1 : args[1].ToInt();
    // args[2] goes in by reference, so the state the provider writes travels back to the client in
    // the same place.
    result = EncodePacket(provider->GetRecords(fetch, count, args[2]));
  } else if (apply) {
    const ApplyResult r = provider->ApplyUpdates(DecodeDelta(args[1]), args[2].IsEmptyOrNull() ? 0 : args[2].ToInt());
    // Never fewer than the rows listed: an errorCount of 0 with two errors reports 2.
    args[3] = std::max(r.errorCount, static_cast<int>(r.errors.size()));
    result = EncodeApplyResult(r);
  } else {
    result = provider->DataRequest(args[1]);
  }
  return true;
}

// ---- The remote server component ----------------------------------------------------

void DispatchConnection::SetAppServer(const Variant& appServer) {
  appServer_ = appServer;
  // Cached providers hold the previous server, so they are dropped and made anew on request. Those
  // already handed out keep calling the old one.
  providers_.clear();
}

ProviderPtr DispatchConnection::GetProvider(WideView providerName) {
  if (!appServer_.IsDispatch() || !appServer_.ToDispatch()) return nullptr;
  // Creates an empty entry for a new name, filled on the next line. The upper-case key gives
  // "Orders" and "ORDERS" one provider, which sends the spelling asked for first.
  ProviderPtr& p = providers_[UpperCase(providerName)];
  if (!p) p = std::make_shared<RemoteProvider>(appServer_, WideString(providerName));
  return p;
}

const plat::ClassInfo& DispatchConnection::StaticClass() {
  // The static registers the class once, on first use, after its base class has been obtained.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<DispatchConnection>(u"TDispatchConnection", CustomRemoteServer::StaticClass()).Register();
  return info;
}

}  // namespace plat::data
