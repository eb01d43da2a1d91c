#include "host/ShellTask.h"

#include "host/BuiltinShellData.h"

#include "platform/core/DateTime.h"
#include "platform/os/Codec.h"

namespace host {

using plat::com::DispatchTable;
using plat::com::DispatchTablePtr;

// Shared with the handlers: a module may hold the task object for longer
// than the ShellTask that made it lives.
struct ShellTask::State {
  std::shared_ptr<ShellData> data;
  DispatchTablePtr task = DispatchTable::Create();
  DispatchTablePtr inputDate = DispatchTable::Create();
  DispatchTablePtr varManager = DispatchTable::Create();
  DispatchTablePtr validator = DispatchTable::Create();
  DispatchTablePtr f2Window = DispatchTable::Create();
  DispatchTablePtr phrase = DispatchTable::Create();
  DispatchTablePtr counter = DispatchTable::Create();
  std::function<void(const ShellRequest&)> trace;
  ProgramStarter starter;
  std::vector<ExecWorkRequest> started;
  Picker picker;
  std::vector<PickRequest> picks;
  std::vector<Variant> help;
  Variant connection;
  WideString ticket;
};

namespace {

using Handler = std::function<Variant(ShellTask::State&, std::vector<Variant>&)>;

void Serve(const std::shared_ptr<ShellTask::State>& state, DispatchTable& table, const char16_t* service,
           const char16_t* name, Handler handler) {
  std::weak_ptr<ShellTask::State> weak = state;
  table.On(name, [weak, service, name, handler](std::vector<Variant>& args) -> Variant {
    auto s = weak.lock();
    if (!s) return Variant();
    // The arguments as they came are kept only for a trace: every check a
    // person's typing asks passes here.
    if (!s->trace) return handler(*s, args);
    const std::vector<Variant> in = args;
    Variant answer = handler(*s, args);
    if (s->trace) s->trace(ShellRequest{service, name, in, args, answer});
    return answer;
  });
}

Variant Arg(const std::vector<Variant>& args, std::size_t i) { return i < args.size() ? args[i] : Variant(); }
WideString Text(const std::vector<Variant>& args, std::size_t i) {
  const Variant v = Arg(args, i);
  return v.IsArray() || v.IsDispatch() ? WideString() : plat::VarToStr(v);
}

Variant Object(const DispatchTablePtr& table) { return Variant(plat::DispatchPtr(table)); }

// [name, value] pairs along the second dimension, as the shell hands lists over.
Variant PairsAlongDim2(const NameValues& pairs) {
  Variant out = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(pairs.size()) - 1}});
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    out.At(0, static_cast<int>(i)) = pairs[i].first;
    out.At(1, static_cast<int>(i)) = pairs[i].second;
  }
  return out;
}

// The element i of a one-dimensional array; Unassigned past its end.
Variant RequestElement(const Variant& request, int i) {
  if (!request.IsArray() || request.Array().DimCount() != 1) return Variant();
  const plat::VarArray& a = request.Array();
  return i + a.LowBound(1) <= a.HighBound(1) ? a.At(i + a.LowBound(1)) : Variant();
}

WideString RequestText(const Variant& request, int i) {
  const Variant v = RequestElement(request, i);
  return v.IsArray() || v.IsDispatch() ? WideString() : plat::VarToStr(v);
}

// The request holds the kind at 0, the sub kind at 1, the search values at
// 2, the multiple flag at 3, the search text at 4 and the database at 6
// (TBrokers::CallF2GetData). Nothing picked is Unassigned, never an empty
// array.
Variant AnswerPick(ShellTask::State& st, const Variant& request) {
  PickRequest pick;
  pick.mainKind = plat::Trim(RequestText(request, 0));
  pick.subKind = plat::Trim(RequestText(request, 1));
  pick.values = RequestElement(request, 2);
  const Variant multiple = RequestElement(request, 3);
  pick.multiple = !multiple.IsEmptyOrNull() && !multiple.IsArray() && multiple.ToBool();
  pick.searchText = RequestText(request, 4);
  pick.database = RequestText(request, 6);
  pick.offer = st.data->PickRows(pick.mainKind, pick.subKind, pick.database, pick.values, pick.searchText);
  st.picks.push_back(pick);
  Variant answer;
  if (st.picker) {
    answer = st.picker(pick);
  } else if (!pick.offer.rows.empty()) {
    std::vector<Variant> rows = pick.offer.rows;
    if (!pick.multiple) rows.resize(1);
    answer = Variant(plat::VarArray::Of(std::move(rows)));
  }
  if (answer.IsArray() && answer.Array().Size() == 0) return Variant();
  return answer;
}

void ServeTask(const std::shared_ptr<ShellTask::State>& s) {
  DispatchTable& t = *s->task;
  const char16_t* svc = u"Task";
  Serve(s, t, svc, u"Com_InputDate", [](auto& st, auto&) { return Object(st.inputDate); });
  Serve(s, t, svc, u"Com_VarManager", [](auto& st, auto&) { return Object(st.varManager); });
  Serve(s, t, svc, u"Com_Validator", [](auto& st, auto&) { return Object(st.validator); });
  Serve(s, t, svc, u"Com_F2Window", [](auto& st, auto&) { return Object(st.f2Window); });
  Serve(s, t, svc, u"Com_Phrase", [](auto& st, auto&) { return Object(st.phrase); });
  Serve(s, t, svc, u"Com_Counter", [](auto& st, auto&) { return Object(st.counter); });
  Serve(s, t, svc, u"GetMessage",
        [](auto& st, auto& a) { return Variant(st.data->MessageText(Text(a, 0), Text(a, 1))); });
  // (caller data, condition, action, mode, result), all by reference.
  Serve(s, t, svc, u"ExecWork", [](auto& st, auto& a) {
    a.resize(std::max<std::size_t>(a.size(), 5));
    ExecWorkRequest req{a[0], a[1], a[2], a[3].IsEmptyOrNull() ? 0 : a[3].ToInt()};
    st.started.push_back(req);
    if (!st.starter) return Variant(0);
    return Variant(st.starter(req, a[4]));
  });
  Serve(s, t, svc, u"CallHelp", [](auto& st, auto& a) {
    st.help.push_back(Arg(a, 0));
    return Variant();
  });
  // The shell's check-in queue is held around a fast Excel export; this shell
  // keeps no such queue, so both calls are only traced.
  Serve(s, t, svc, u"Queuerecheckin", [](auto&, auto&) { return Variant(); });
  Serve(s, t, svc, u"Queuerecheckout", [](auto&, auto&) { return Variant(); });
  Serve(s, t, svc, u"StartCusPhrase", [](auto&, auto&) { return Variant(false); });
  Serve(s, t, svc, u"Big5ToGB", [](auto&, auto& a) {
    if (a.empty()) return Variant(WideString());
    const WideString converted = plat::os::TraditionalToSimplified(Text(a, 0));
    a[0] = converted;
    return Variant(converted);
  });
  // The first row (index 0) holds the company names, the second their database names.
  Serve(s, t, svc, u"UserCompanyList",
        [](auto& st, auto& a) { return PairsAlongDim2(st.data->UserCompanies(Text(a, 0))); });
  // Answered past the trace: a ticket logs a user in while it lasts.
  std::weak_ptr<ShellTask::State> weak = s;
  t.On(u"ServerTicket", [weak](std::vector<Variant>&) {
    auto st = weak.lock();
    return st ? Variant(st->ticket) : Variant();
  });
}

void ServeServices(const std::shared_ptr<ShellTask::State>& s) {
  Serve(s, *s->varManager, u"VarManager", u"GetSysInfo", [](auto& st, auto& a) {
    const NameValues params = st.data->SystemParameters(Text(a, 0));
    return params.empty() ? Variant() : PairsAlongDim2(params);
  });

  const char16_t* val = u"Validator";
  Serve(s, *s->validator, val, u"Connect", [](auto& st, auto& a) {
    st.connection = Arg(a, 0);
    return Variant();
  });
  // (main kind, sub kind, database, input, output), the last three by reference.
  Serve(s, *s->validator, val, u"CheckValue", [](auto& st, auto& a) {
    a.resize(std::max<std::size_t>(a.size(), 5));
    return Variant(st.data->CheckValue(Text(a, 0), Text(a, 1), Text(a, 2), a[3], a[4]));
  });
  Serve(s, *s->validator, val, u"QueryData", [](auto& st, auto& a) {
    a.resize(std::max<std::size_t>(a.size(), 5));
    return Variant(st.data->QueryData(Text(a, 0), Text(a, 1), Text(a, 2), a[3], a[4]));
  });
  // (table, key fields, key values, date, program ID, database, number).
  Serve(s, *s->validator, val, u"QueryMaxSeq", [](auto& st, auto& a) {
    a.resize(std::max<std::size_t>(a.size(), 7));
    WideString number;
    const bool ok = st.data->QueryMaxSeq(Text(a, 0), Text(a, 1), a[2], Text(a, 3), Text(a, 4), Text(a, 5), number);
    if (ok) a[6] = number;
    return Variant(ok);
  });

  // (request): the request array the login context builds for a pick window.
  Serve(s, *s->f2Window, u"F2Window", u"F2GetData", [](auto& st, auto& a) { return AnswerPick(st, Arg(a, 0)); });
  // [state, date, database]: the date stays as given, or today when none is given.
  Serve(s, *s->inputDate, u"InputDate", u"ShowInputDay", [](auto&, auto& a) {
    const Variant req = Arg(a, 0);
    WideString date;
    if (req.IsArray() && req.Array().DimCount() == 1 && req.Array().HighBound(1) >= 1 && !req[1].IsArray())
      date = plat::VarToStr(req[1]);
    if (plat::Trim(date).empty()) date = plat::FormatDateTime(u"yyyymmdd", plat::Today());
    return Variant(date);
  });
  Serve(s, *s->phrase, u"Phrase", u"GetPhrase2", [](auto&, auto&) { return Variant(-1); });
  // (operation, values, [company ID, database]), the first two by reference.
  Serve(s, *s->counter, u"Counter", u"GETCOUNTER", [](auto& st, auto& a) {
    a.resize(std::max<std::size_t>(a.size(), 3));
    const Variant ctx = a[2];
    WideString company, database;
    if (ctx.IsArray() && ctx.Array().DimCount() == 1 && ctx.Array().Size() >= 2) {
      company = plat::VarToStr(ctx.Array().Items()[0]);
      database = plat::VarToStr(ctx.Array().Items()[1]);
    }
    return st.data->Counter(Text(a, 0), a[1], company, database);
  });
}

}  // namespace

ShellTask::ShellTask(std::shared_ptr<ShellData> data) : state_(std::make_shared<State>()) {
  state_->data = data ? std::move(data) : std::shared_ptr<ShellData>(MakeBuiltinShellData());
  // A host answers every check a person's typing asks for as long as it
  // runs: the tables count the calls, and a trace sees their arguments.
  for (const DispatchTablePtr* t : {&state_->task, &state_->inputDate, &state_->varManager, &state_->validator,
                                    &state_->f2Window, &state_->phrase, &state_->counter})
    (*t)->SetCallRecord(plat::com::CallRecord::Counts);
  ServeTask(state_);
  ServeServices(state_);
}

ShellTask::~ShellTask() = default;

Variant ShellTask::Object() const { return host::Object(state_->task); }

DispatchTable& ShellTask::Task() { return *state_->task; }
void ShellTask::SetServerTicket(WideString ticket) { state_->ticket = std::move(ticket); }
DispatchTable& ShellTask::InputDate() { return *state_->inputDate; }
DispatchTable& ShellTask::VarManager() { return *state_->varManager; }
DispatchTable& ShellTask::Validator() { return *state_->validator; }
DispatchTable& ShellTask::F2Window() { return *state_->f2Window; }
DispatchTable& ShellTask::Phrase() { return *state_->phrase; }
DispatchTable& ShellTask::Counter() { return *state_->counter; }

void ShellTask::SetTrace(std::function<void(const ShellRequest&)> trace) { state_->trace = std::move(trace); }
void ShellTask::SetProgramStarter(ProgramStarter starter) { state_->starter = std::move(starter); }
const std::vector<ExecWorkRequest>& ShellTask::StartedPrograms() const { return state_->started; }
void ShellTask::SetPicker(Picker picker) { state_->picker = std::move(picker); }
const std::vector<PickRequest>& ShellTask::PickRequests() const { return state_->picks; }
const std::vector<Variant>& ShellTask::HelpRequests() const { return state_->help; }
const Variant& ShellTask::ValidatorConnection() const { return state_->connection; }

}  // namespace host
