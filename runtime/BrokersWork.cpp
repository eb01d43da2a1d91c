// Starting other programs through the shell, direct printing and handing
// jobs to the server's queues.
#include <exception>

#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/os/Paths.h"
#include "runtime/Brokers.h"
#include "runtime/MainFormContract.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::IsAutomationObject;
using plat::com::OleCallRef;

namespace {

constexpr char16_t kUndefinedCounterError[] = u"UnDefined Error from Counter";

// Raises the owner's child-form flag (when asked) while the shell handles a
// call; the returned guard lowers it however the call ends.
[[nodiscard]] auto ChildFormScope(TMainFormContract& owner, bool raise) {
  if (raise) owner.FHaveChildForm = true;
  return plat::ScopeExit([&owner] { owner.FHaveChildForm = false; });
}

bool HasIndex(const Variant& data, int index) { return plat::VarArrayHighBound(data, 1) >= index; }

}  // namespace

// One step of the server's program replacement; the ID unchanged when the
// check fails or names nothing.
WideString TBrokers::ReplaceProgramID(WideView xProgramID) {
  Variant result;
  if (CheckValue(u"QXRMC", u"02", plat::VarArrayOf({WideString(xProgramID), FDataBase}), result) &&
      !result.IsEmptyOrNull())
    return plat::VarToStr(result[0]);
  return WideString(xProgramID);
}

int TBrokers::StartProgram(WideView programID, const Variant& xCond, const Variant& xAction, Variant& xResult,
                           int startMode) {
  const Variant caller = plat::VarArrayOf(
      {FUserID, FCompanyID, WideString(programID), OwnerHandle(), static_cast<short>(FWorkType), FCounterCode});
  xResult = Variant();
  const Variant action = xAction.IsEmptyOrNull() ? plat::VarArrayOf({0, 4, Variant()}) : xAction;
  Variant answer;
  {
    auto scope = ChildFormScope(FOwner, startMode == 2);
    std::vector<Variant> args{caller, xCond, action, startMode, xResult};
    answer = OleCallRef(FTask, u"ExecWork", args);
    xResult = args[4];
  }
  return answer.ToInt();
}

namespace {

bool WantsCustomLibrary(const WideString& programID) {
  return programID.size() <= 6 || (programID.size() >= 5 && programID[4] == u'A');
}

}  // namespace

int TBrokers::CallWork(WideView xProgramID, const Variant& xCond, const Variant& xAction, Variant& xResult,
                       bool xCallModi) {
  if (FTask.IsEmptyOrNull()) return -1;
  WideString id = ReplaceProgramID(xProgramID);
  // A replacement of a replacement is followed one step, no further.
  if (id != xProgramID) id = ReplaceProgramID(id);
  if (xCallModi && WantsCustomLibrary(id)) id = GetDll(id);
  return StartProgram(id, xCond, xAction, xResult, 2);
}

int TBrokers::CallWork2(WideView xProgramID, const Variant& xCond, const Variant& xAction, Variant& xResult,
                        bool xShowForm, bool xCallModi) {
  if (FTask.IsEmptyOrNull()) return -1;
  WideString id = ReplaceProgramID(xProgramID);
  if (xCallModi && WantsCustomLibrary(id)) id = GetDll(id);
  return StartProgram(id, xCond, xAction, xResult, xShowForm ? 2 : 0);
}

WideString TBrokers::GetDll(WideView xProgramID) {
  try {
    const WideString module = plat::Copy(xProgramID, 1, 3);
    const WideString rest = plat::Copy(xProgramID, 4, static_cast<std::ptrdiff_t>(xProgramID.size()));
    std::vector<WideString> patterns{module + u"M" + rest, module + u"X" + rest};
    if (xProgramID.size() <= 6)
      patterns.push_back(module + u"M" + plat::Copy(xProgramID, 4, 1) + u"A" +
                         plat::Copy(xProgramID, 5, static_cast<std::ptrdiff_t>(xProgramID.size())));
    // Folders before patterns: an earlier folder wins over a better name.
    for (const WideString& folder : FWorkDLLPath) {
      for (const WideString& pattern : patterns) {
        const WideString fileName = pattern + u"C.DLL";
        if (!plat::os::FileExists(plat::os::IncludeTrailingBackslash(folder) + fileName)) continue;
        WideString base = plat::UpperCase(fileName.substr(0, fileName.find(u'.')));
        base.pop_back();
        return base;
      }
    }
  } catch (const std::exception&) {
  }
  return WideString(xProgramID);
}

Variant TBrokers::DirectPrt(const Variant& xInit, const Variant& xPrtCond) {
  auto scope = ChildFormScope(FOwner, true);
  std::vector<Variant> args{xInit, Variant(), plat::VarArrayOf({6, 0, xPrtCond}), 0, Variant()};
  OleCallRef(FTask, u"ExecWork", args);
  return Variant();
}

WideString TBrokers::CodePageText() const {
  if (FLanguage == u"CHT") return u"950";
  if (FLanguage == u"CHS") return u"936";
  if (FLanguage == u"ENG") return u"437";
  if (FLanguage == u"VIET") return u"1258";
  return {};
}

// Shows the message for a queue's answer; True only for 0 (queued). An
// answer outside 0, 1 and 2, a missing one included, is an error: without a
// counter nothing was queued, so it must not read as done.
bool TBrokers::JobAnswer(const Variant& answer, WideView okCode, WideView refusedCode1, WideView refusedCode2) {
  if (answer.IsEmptyOrNull()) throw plat::Exception(kUndefinedCounterError);
  switch (answer.ToInt()) {
    case 0: ZqMessage(u"I", okCode); return true;
    case 1: ZqMessage(u"E", refusedCode1); return false;
    case 2: ZqMessage(u"E", refusedCode2); return false;
    default: throw plat::Exception(kUndefinedCounterError);
  }
}

// The e-form sign-off job record; lastIndex is the last index of xData that
// the job's parameters carry.
Variant TBrokers::EFormJobRecord(const Variant& xData, int lastIndex, WideView kind) {
  const WideString codePage = CodePageText();
  std::vector<Variant> params{FUserID, FCompanyID, FProgramID, plat::VarToStr(xData[1]), plat::VarToStr(xData[2]),
                              xData[0]};
  for (int i = 3; i <= 13; ++i) params.push_back(xData[i]);
  params.push_back(codePage);
  for (int i = 14; i <= lastIndex; ++i) params.push_back(xData[i]);
  return plat::VarArrayOf({FCompanyID, FProgramID, xData[6], FUserID, plat::Variant(plat::VarArray::Of(params)),
                           WideString(kind), WideString(), Variant::Null(), Variant::Null(), WideString(), codePage});
}

bool TBrokers::FlowControl(int xType, const Variant& xData) {
  const WideString codePage = CodePageText();
  switch (xType) {
    case 1: {
      const int last = HasIndex(xData, 15) ? 15 : 14;
      const Variant job = EFormJobRecord(xData, last, u"N");
      return JobAnswer(GetCounter(u"INSERTOVJOB", plat::VarArrayOf({job})), u"100020", u"100537", u"100538");
    }
    case 2: {
      const Variant service = Variant(plat::com::CreateOleObject(u"Skelda.Class1"));
      if (IsAutomationObject(service)) {
        // A request that names the document alone leaves the channel to the
        // messenger.
        const Variant channel = HasIndex(xData, 3)
                                    ? plat::VarArrayOf({xData[1], xData[2], xData[3]})
                                    : plat::VarArrayOf({plat::VarArrayItem(xData, 1), plat::VarArrayItem(xData, 2)});
        std::vector<Variant> args{FUserID, plat::VarArrayOf({FCompanyID, FProgramID, FCaption}), xData[0], Variant(),
                                  channel};
        OleCallRef(service, u"ShowSendPellam", args);
      }
      return true;
    }
    case 3: {
      const Variant job = EFormJobRecord(xData, 22, u"W");
      return JobAnswer(GetCounter(u"INSERTOVJOBFORGTP", plat::VarArrayOf({job})), u"100020", u"100537", u"100538");
    }
    case 4:
      return JobAnswer(GetCounter(u"INSERTNRCJOB", plat::VarArrayOf({FCompanyID, FUserID, xData, codePage})), u"100461",
                       u"102852", u"102851");
    case 5:
      return JobAnswer(GetCounter(u"INSERTECPJOB", plat::VarArrayOf({FUserID, FUserGroup, xData, codePage})), u"100492",
                       u"103135", u"103136");
    case 6:
      return JobAnswer(GetCounter(u"INSERTCFMJOB", plat::VarArrayOf({FUserID, FUserGroup, xData, codePage})), u"100491",
                       u"103133", u"103134");
    default: return true;
  }
}
