// The login context's counter, validator and pick services.
#include <exception>

#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/MainFormContract.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::IsAutomationObject;
using plat::com::OleCallRef;

namespace {

// Joins the two kinds into one label, so "A" and "B" give "A - B". Callers keep it in a group
// field as a trace of the latest request: FAdmmiGroup for picks, FAdmmjGroup for checks,
// FAdmmjGroup2 for queries.
WideString KindGroup(WideView mainKind, WideView subKind) {
  return WideString(mainKind) + u" - " + WideString(subKind);
}

// Only a blank version is replaced; any other text is passed on untrimmed. Applying it twice, as
// on the CallF2GetData path, changes nothing because the default is itself not blank.
WideString VersionOrDefault(WideView version) {
  if (plat::Trim(version).empty()) return c_sDefaultDBVersion;
  return WideString(version);
}

// The counter objects share this one call shape. Only the returned value counts here; whatever the
// call leaves in args is dropped.
Variant CallCounter(const Variant& counter, WideView xType, const Variant& xValues, const Variant& context) {
  std::vector<Variant> args{WideString(xType), xValues, context};
  return OleCallRef(counter, u"GETCOUNTER", args);
}

}  // namespace

// Built anew for each call, so a company or database set after login is used by the next counter
// request. The order is positional: company first, then database.
Variant TBrokers::CounterContext() const { return plat::VarArrayOf({FCompanyID, FDataBase}); }

// Types listed by the owner form take their number from the FModiCounterC object, the rest from
// the shell's FCounter. Nothing is caught here, so an error raised by the counter call reaches the
// caller.
Variant TBrokers::GetCounter(WideView xType, const Variant& xValues) {
  // The added comma lets the last entry be found like those before it: "A1,B2" becomes "A1,B2,",
  // in which "B2," is found.
  const WideString ownList = FOwner.FModiCounterFun + u",";
  if (plat::Pos(WideString(xType) + u",", ownList) > 0) {
    Variant values;
    // The owner derives the counter's input from xValues and returns it in values; the counter
    // then sees values, not xValues.
    FOwner.SetModiCounterValue(WideString(xType), xValues, values);
    // There is no fallback to FCounter from here: without the FModiCounterC object the answer is
    // Unassigned.
    return GetModiCounterC(xType, values);
  }
  if (IsAutomationObject(FCounter)) return CallCounter(FCounter, xType, xValues, CounterContext());
  return Variant();
}

Variant TBrokers::GetModiCounterC(WideView xType, const Variant& xValues) {
  if (!IsAutomationObject(FModiCounterC)) return Variant();
  return CallCounter(FModiCounterC, xType, xValues, CounterContext());
}

// Differs from GetModiCounterC only in the object asked. GetCounter never routes here, so callers
// must choose it themselves.
Variant TBrokers::GetModiCounterS(WideView xType, const Variant& xValues) {
  if (!IsAutomationObject(FModiCounterS)) return Variant();
  return CallCounter(FModiCounterS, xType, xValues, CounterContext());
}

Variant TBrokers::ConnectValues() const {
  // Advanced data control needs both the login's flag and the owner form's consent; BuildF2Request
  // applies the same condition to element 18.
  const bool advanced = FAdvDataControl && FOwner.ActiveAdvDataControl();
  return plat::VarArrayOf({FDataUser, FDataGroup, FDataParentGroup, advanced, FProgramID});
}

// Callers must have checked FValid and be ready for exceptions. xOutput travels both ways: its
// present content is sent as the fifth argument and is then replaced by what the validator left
// there.
Variant TBrokers::CallValidator(WideView operation, WideView xMainKind, WideView xSubKind, const Variant& database,
                                const Variant& xInput, Variant& xOutput) {
  std::vector<Variant> args{WideString(xMainKind), WideString(xSubKind), database, xInput, xOutput};
  Variant answer = OleCallRef(FValid, operation, args);
  // Copied back whatever the answer is, so a False answer can still change xOutput. If the call
  // raises, this line is not reached and xOutput keeps its old content.
  xOutput = args[4];
  return answer;
}

// Checks against the login's own database. False stands for a refused value, a missing validator
// and a failed call alike, so callers cannot tell these apart.
bool TBrokers::CheckValue(WideView xMainKind, WideView xSubKind, const Variant& xInput, Variant& xOutput) {
  if (!IsAutomationObject(FValid)) return false;
  try {
    // Must precede the check: it hands the validator the current user, group and program, which
    // may have changed through the setters since the last call.
    plat::com::OleCall(FValid, u"Connect", {ConnectValues()});
    return CallValidator(u"CheckValue", xMainKind, xSubKind, FDataBase, xInput, xOutput).ToBool();
  } catch (const std::exception&) {
    return false;
  }
}

bool TBrokers::O_CheckValue(WideView xDataBase, WideView xMainKind, WideView xSubKind, const Variant& xInput,
                            Variant& xOutput) {
  return CallCheckValue(xDataBase, xMainKind, xSubKind, xInput, xOutput);
}

bool TBrokers::CallCheckValue(WideView xDataBase, WideView xMainKind, WideView xSubKind, const Variant& xInput,
                              Variant& xOutput) {
  // Recorded before the validator is tested, so the label changes even when no check can run.
  // CheckValue leaves it untouched.
  FAdmmjGroup = KindGroup(xMainKind, xSubKind);
  if (!IsAutomationObject(FValid)) return false;
  try {
    plat::com::OleCall(FValid, u"Connect", {ConnectValues()});
    return CallValidator(u"CheckValue", xMainKind, xSubKind, WideString(xDataBase), xInput, xOutput).ToBool();
  } catch (const std::exception&) {
    return false;
  }
}

bool TBrokers::QueryData(WideView xMainKind, WideView xSubKind, const Variant& xInput, Variant& xOutput) {
  if (!IsAutomationObject(FValid)) return false;
  // Set after the validator test, unlike in CallCheckValue: without a validator the label of the
  // previous query stays.
  FAdmmjGroup2 = KindGroup(xMainKind, xSubKind);
  try {
    plat::com::OleCall(FValid, u"Connect", {ConnectValues()});
    return CallValidator(u"QueryData", xMainKind, xSubKind, FDataBase, xInput, xOutput).ToBool();
  } catch (const std::exception&) {
    return false;
  }
}

// Since no Connect is sent, a user, group or program changed since the last one is not passed on
// by this call.
bool TBrokers::O_QueryData(WideView xDataBase, WideView xMainKind, WideView xSubKind, const Variant& xInput,
                           Variant& xOutput) {
  if (!IsAutomationObject(FValid)) return false;
  FAdmmjGroup2 = KindGroup(xMainKind, xSubKind);
  try {
    // Relies on the connection values of the latest check or query.
    return CallValidator(u"QueryData", xMainKind, xSubKind, WideString(xDataBase), xInput, xOutput).ToBool();
  } catch (const std::exception&) {
    return false;
  }
}

WideString TBrokers::GetSeqNo(plat::data::DataSet& xTable, WideView xName, WideView xKeyFields, WideView xDate) {
  // A key field the dataset lacks raises inside the reader: the answer is then "unKnow".
  return GetSeqNo([&xTable](WideView fieldName) { return xTable.FieldByName(fieldName)->AsWideString(); }, xName,
                  xKeyFields, xDate);
}

WideString TBrokers::GetSeqNo(const TFieldTextReader& xTable, WideView xName, WideView xKeyFields, WideView xDate) {
  constexpr char16_t kUnknown[] = u"unKnow";
  try {
    // For "A,B,C" n is 3: the array gets bounds 0 to 2, the loop reads A and B as tokens 1 and 2,
    // and element 2 stays Unassigned. With no key fields the array still has one element, and
    // nothing is read.
    const int n = GetTokenCount(xKeyFields, u",");
    Variant keys = plat::VarArrayCreate({{0, (n > 0 ? n : 1) - 1}});
    // The last key is the number being generated: its element stays empty.
    for (int i = 0; i + 1 < n; ++i) keys[i] = xTable(GetToken(xKeyFields, u",", i + 1));
    if (!IsAutomationObject(FValid)) return kUnknown;
    // The last argument, index 6, is the slot in which the validator returns the number; the
    // return value only tells whether it succeeded.
    std::vector<Variant> args{WideString(xName), WideString(xKeyFields), keys, WideString(xDate), FProgramID, FDataBase,
                              WideString()};
    if (OleCallRef(FValid, u"QueryMaxSeq", args).ToBool()) return plat::VarToStr(args[6]);
  } catch (const std::exception&) {
  }
  // A False answer and a caught exception both end here. Callers must compare with this text to
  // detect failure, since it is not empty.
  return kUnknown;
}

// ---- pick windows ----------------------------------------------------------

Variant TBrokers::BuildF2Request(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                                 const Variant& xSearchValue, const Variant& element20, WideView xFilter, bool xMulti,
                                 bool xDefault, int MsgHandle, bool xPricePower, bool xMoneyPower, WideView xDBVersion,
                                 bool xUDF, WideView xDataPhase) {
  // The bounds are inclusive, giving 22 elements. The receiver gets them by position alone, so an
  // index must not be shifted or reused.
  Variant request = plat::VarArrayCreate({{0, 21}});
  request[0] = xMianKind;
  request[1] = xSubKind;
  request[2] = xSearchValue;
  request[3] = xMulti;
  request[4] = WideString(xFilter);
  request[5] = FCompanyID;
  request[6] = WideString(xDataBase);
  // A zero handle means the caller named no window; the owner form's handle then takes its place.
  request[7] = MsgHandle != 0 ? MsgHandle : OwnerHandle();
  request[8] = 1;
  request[9] = xDefault;
  request[10] = xPricePower;
  request[11] = xMoneyPower;
  // Covers callers that come straight to F2GetData or F2GetData2 with a blank version, and a blank
  // FDBVersion from the O_ variants.
  request[12] = VersionOrDefault(xDBVersion);
  request[13] = xUDF;
  // While inserting, this element is sent empty, yet element 21 carries the user ID in every
  // phase. The comparison is exact, so "insert" would not match.
  request[14] = xDataPhase == u"Insert" ? WideString() : FUserID;
  request[15] = FDataUser;
  request[16] = FDataGroup;
  request[17] = FDataParentGroup;
  request[18] = FAdvDataControl && FOwner.ActiveAdvDataControl();
  request[19] = FProgramID;
  // The one element in which the two request families differ: F2GetData leaves it Unassigned,
  // F2GetData2 puts the caller's hold value here.
  request[20] = element20;
  request[21] = FUserID;
  return request;
}

// Unassigned means that the shell offers no pick window. Errors raised by the window are not
// caught.
Variant TBrokers::AskF2Window(const Variant& request) {
  if (!IsAutomationObject(FF2Win)) return Variant();
  // The whole request array is wrapped as a single argument, so its elements are not spread over
  // the parameter list.
  std::vector<Variant> args{request};
  return OleCallRef(FF2Win, u"F2GetData", args);
}

Variant TBrokers::CallF2GetData(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                                WideView xFilter, bool xMulti, bool xDefault, WideView xFind, int MsgHandle,
                                bool xPricePower, bool xMoneyPower, WideView xDBVersion, bool xUDF,
                                WideView xDataPhase) {
  return F2GetData(FDataBase, xMianKind, xSubKind, xSearchValue, xFilter, xMulti, xDefault, xFind, MsgHandle,
                   xPricePower, xMoneyPower, VersionOrDefault(xDBVersion), xUDF, xDataPhase);
}

// Calls on another database pick with both powers and without user-defined
// fields; the version tag is the login's and the data phase is the caller's.
Variant TBrokers::O_CallF2GetData(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                                  const Variant& xSearchValue, WideView xFilter, bool xMulti, bool xDefault,
                                  WideView xFind, int MsgHandle, bool, bool, WideView xDataPhase) {
  return F2GetData(xDataBase, xMianKind, xSubKind, xSearchValue, xFilter, xMulti, xDefault, xFind, MsgHandle, true,
                   true, FDBVersion, false, xDataPhase);
}

// xFind is accepted for the callers' sake but has no effect on the request; F2GetData2 treats it
// the same way.
Variant TBrokers::F2GetData(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                            const Variant& xSearchValue, WideView xFilter, bool xMulti, bool xDefault, WideView,
                            int MsgHandle, bool xPricePower, bool xMoneyPower, WideView xDBVersion, bool xUDF,
                            WideView xDataPhase) {
  // Noted before the window is asked, so the label names the latest attempt even if no window
  // opens.
  FAdmmiGroup = KindGroup(plat::VarToStr(xMianKind), plat::VarToStr(xSubKind));
  return AskF2Window(BuildF2Request(xDataBase, xMianKind, xSubKind, xSearchValue, Variant(), xFilter, xMulti, xDefault,
                                    MsgHandle, xPricePower, xMoneyPower, xDBVersion, xUDF, xDataPhase));
}

Variant TBrokers::CallF2GetData2(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                                 const Variant& xHoldValue, WideView xFilter, bool xMulti, bool xDefault,
                                 WideView xFind, int MsgHandle, bool xPricePower, bool xMoneyPower, WideView xDBVersion,
                                 bool xUDF, WideView xDataPhase) {
  return F2GetData2(FDataBase, xMianKind, xSubKind, xSearchValue, xHoldValue, xFilter, xMulti, xDefault, xFind,
                    MsgHandle, xPricePower, xMoneyPower, VersionOrDefault(xDBVersion), xUDF, xDataPhase);
}

Variant TBrokers::O_CallF2GetData2(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                                   const Variant& xSearchValue, const Variant& xHoldValue, WideView xFilter,
                                   bool xMulti, bool xDefault, WideView xFind, int MsgHandle, bool, bool,
                                   WideView xDataPhase) {
  // The two unnamed power flags of the caller are ignored: both powers go out as True and
  // user-defined fields as False, as in O_CallF2GetData.
  return F2GetData2(xDataBase, xMianKind, xSubKind, xSearchValue, xHoldValue, xFilter, xMulti, xDefault, xFind,
                    MsgHandle, true, true, FDBVersion, false, xDataPhase);
}

Variant TBrokers::F2GetData2(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                             const Variant& xSearchValue, const Variant& xHoldValue, WideView xFilter, bool xMulti,
                             bool xDefault, WideView, int MsgHandle, bool xPricePower, bool xMoneyPower,
                             WideView xDBVersion, bool xUDF, WideView xDataPhase) {
  FAdmmiGroup = KindGroup(plat::VarToStr(xMianKind), plat::VarToStr(xSubKind));
  return AskF2Window(BuildF2Request(xDataBase, xMianKind, xSubKind, xSearchValue, xHoldValue, xFilter, xMulti, xDefault,
                                    MsgHandle, xPricePower, xMoneyPower, xDBVersion, xUDF, xDataPhase));
}

// State, date and database go as one array argument, not as three.
WideString TBrokers::F2openDay(bool xState, WideView xDate) {
  if (!IsAutomationObject(FDay)) return {};
  return plat::VarToStr(
      plat::com::OleCall(FDay, u"ShowInputDay", {plat::VarArrayOf({xState, WideString(xDate), FDataBase})}));
}

WideString TBrokers::F2openPhrase(WideView xValue) {
  if (!IsAutomationObject(FPhrase)) return {};
  // The fourth argument carries the present text in and the chosen phrase out.
  std::vector<Variant> args{FUserID, FCompanyID, OwnerHandle(), WideString(xValue)};
  // A negative answer gives an empty text, not xValue, so a caller that wants to keep its old text
  // must handle that. Zero counts as success.
  if (OleCallRef(FPhrase, u"GetPhrase2", args).ToInt() < 0) return {};
  return plat::VarToStr(args[3]);
}

Variant TBrokers::F2openAddress(WideView xValue) {
  // Unlike the other services, this one is created on first use and kept in FAddr for later calls.
  // A failure to create it is not turned into a neutral answer.
  if (!IsAutomationObject(FAddr)) FAddr = Variant(plat::com::CreateOleObject(u"MerrowC.Class1"));
  std::vector<Variant> args{WideString(xValue), OwnerHandle()};
  return OleCallRef(FAddr, u"PopupAddress", args);
}

WideString TBrokers::ServerTicket() const {
  if (!plat::com::IsAutomationObject(FTask)) return {};
  try {
    const Variant ticket = plat::com::OleCall(FTask, u"ServerTicket");
    // An answer of any other type is treated as no ticket and is not converted to text.
    return ticket.IsString() ? ticket.ToString() : WideString();
  } catch (const plat::Exception&) {
    return {};  // a shell that signs nobody on
  }
}
