#pragma once
// The login context of one module window. Every part of the framework reaches
// the host shell through it: the shell's task object and sub-services, the
// company's system parameters, coded messages, counters, value checks, pick
// windows, and the starting of other programs.
//
// The shell and its services are reached late-bound only (platform/com); a
// missing service answers neutrally (False, Unassigned or an empty text).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/object/Component.h"
#include "platform/ui/Types.h"
#include "runtime/StavorIni.h"
#include "runtime/SysTypes.h"

class TMainFormContract;
class TMessageWindowContract;
namespace plat::data {
class DataSet;
}  // namespace plat::data

// The shell services a window can use.
enum TPublicComponent : std::uint8_t {
  pcTask,
  pcVarManager,
  pcValid,
  pcF2Win,
  pcDay,
  pcPhrase,
  pcAddr,
  pcCounter,
  pcLogger,
};

// Set of TPublicComponent: bit n = the n-th member.
using TPublicComponents = plat::EnumSet<TPublicComponent>;

// Database version assumed when none is stored or given.
inline constexpr char16_t c_sDefaultDBVersion[] = u"HXDB16.0.0000";

// Window message posted to the owner form just before a coded message opens.
inline constexpr unsigned WM_ZQMESSAGE = WM_USER + 888;

class TBrokers : public plat::Component {
 public:
  // What GetSeqNo reads of its dataset: the current value of a field, as text.
  using TFieldTextReader = std::function<WideString(plat::WideView fieldName)>;

  PLAT_DECLARE_CLASS()
  // The owner form is also the component owner; the form frees the context.
  explicit TBrokers(TMainFormContract& AOwner);

  // ---- state, shell services and system parameters ----
  bool StartComponent();
  bool LoadSystemVar();
  WideString GetKeyValue(plat::WideView xKey) const;
  void Clear();
  WideString GetFormCaption() const { return FCaption; }
  WideString GetVoucherID() const { return FVoucher; }
  WideString GetTRSInfo() const { return FTRS + u";" + FTRS_KIND; }
  WideString GetdbDate() const { return FDBDate; }
  WideString GetDBVersion() const { return FDBVersion; }
  Variant GetLocaleEvnInfo() const;
  bool GetStartCusPhrase();
  WideString LocalComputerName() const;
  WideString Big5ToGB(plat::WideView xValue);
  WideString GBToBig5(plat::WideView xValue);

  // ---- coded messages ----
  // Answers the dialog's modal result (plat::ui::mrOk ...), 0 while
  // collecting. The code page number is accepted and not used.
  std::uint16_t ZqMessage(plat::WideView xType, plat::WideView xCodeID, const std::vector<Variant>& Args = {},
                          int xCodePage = 950);
  // The same with the code page first and the index of the last argument
  // that counts (-1: none), as a caller holding a longer array passes it.
  std::uint16_t ZqMessage(plat::WideView xType, plat::WideView xCodeID, int xCodePage, int xLastIndex,
                          const std::vector<Variant>& Args);
  // The text of a coded message as the shell supplies it, without showing it;
  // empty without the shell's task object.
  WideString GetMessage(plat::WideView xType, plat::WideView xCodeID) { return GetTaskMessage(xType, xCodeID); }

  // ---- counter, validator and pick services ----
  Variant GetCounter(plat::WideView xType, const Variant& xValues);
  Variant GetModiCounterC(plat::WideView xType, const Variant& xValues);
  Variant GetModiCounterS(plat::WideView xType, const Variant& xValues);
  bool CheckValue(plat::WideView xMainKind, plat::WideView xSubKind, const Variant& xInput, Variant& xOutput);
  bool O_CheckValue(plat::WideView xDataBase, plat::WideView xMainKind, plat::WideView xSubKind, const Variant& xInput,
                    Variant& xOutput);
  bool CallCheckValue(plat::WideView xDataBase, plat::WideView xMainKind, plat::WideView xSubKind,
                      const Variant& xInput, Variant& xOutput);
  bool QueryData(plat::WideView xMainKind, plat::WideView xSubKind, const Variant& xInput, Variant& xOutput);
  bool O_QueryData(plat::WideView xDataBase, plat::WideView xMainKind, plat::WideView xSubKind, const Variant& xInput,
                   Variant& xOutput);
  // Reads the leading key fields of the current record of xTable.
  WideString GetSeqNo(plat::data::DataSet& xTable, plat::WideView xName, plat::WideView xKeyFields,
                      plat::WideView xDate);
  WideString GetSeqNo(const TFieldTextReader& xTable, plat::WideView xName, plat::WideView xKeyFields,
                      plat::WideView xDate);

  Variant CallF2GetData(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                        plat::WideView xFilter, bool xMulti, bool xDefault, plat::WideView xFind, int MsgHandle,
                        bool xPricePower, bool xMoneyPower, plat::WideView xDBVersion, bool xUDF,
                        plat::WideView xDataPhase);
  Variant O_CallF2GetData(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                          const Variant& xSearchValue, plat::WideView xFilter, bool xMulti, bool xDefault,
                          plat::WideView xFind, int MsgHandle, bool xPricePower, bool xMoneyPower,
                          plat::WideView xDataPhase);
  Variant F2GetData(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                    const Variant& xSearchValue, plat::WideView xFilter, bool xMulti, bool xDefault,
                    plat::WideView xFind, int MsgHandle, bool xPricePower, bool xMoneyPower, plat::WideView xDBVersion,
                    bool xUDF, plat::WideView xDataPhase);
  Variant CallF2GetData2(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                         const Variant& xHoldValue, plat::WideView xFilter, bool xMulti, bool xDefault,
                         plat::WideView xFind, int MsgHandle, bool xPricePower, bool xMoneyPower,
                         plat::WideView xDBVersion, bool xUDF, plat::WideView xDataPhase);
  Variant O_CallF2GetData2(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                           const Variant& xSearchValue, const Variant& xHoldValue, plat::WideView xFilter, bool xMulti,
                           bool xDefault, plat::WideView xFind, int MsgHandle, bool xPricePower, bool xMoneyPower,
                           plat::WideView xDataPhase);
  Variant F2GetData2(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                     const Variant& xSearchValue, const Variant& xHoldValue, plat::WideView xFilter, bool xMulti,
                     bool xDefault, plat::WideView xFind, int MsgHandle, bool xPricePower, bool xMoneyPower,
                     plat::WideView xDBVersion, bool xUDF, plat::WideView xDataPhase);
  WideString F2openDay(bool xState, plat::WideView xDate);
  WideString F2openPhrase(plat::WideView xValue);
  Variant F2openAddress(plat::WideView xValue);

  // ---- other programs, direct printing and job hand-off ----
  int CallWork(plat::WideView xProgramID, const Variant& xCond, const Variant& xAction, Variant& xResult,
               bool xCallModi);
  int CallWork2(plat::WideView xProgramID, const Variant& xCond, const Variant& xAction, Variant& xResult,
                bool xShowForm, bool xCallModi);
  WideString GetDll(plat::WideView xProgramID);
  Variant DirectPrt(const Variant& xInit, const Variant& xPrtCond);
  bool FlowControl(int xType, const Variant& xData);

  // ---- properties ----
  bool TaskRecord() const { return FTaskRecord; }
  void SetTaskRecord(bool v) { FTaskRecord = v; }
  const WideString& ProgramID() const { return FProgramID; }
  void SetProgramID(plat::WideView v) { FProgramID = v; }
  const WideString& UserID() const { return FUserID; }
  void SetUserID(plat::WideView v) { FUserID = v; }
  const WideString& UserGroup() const { return FUserGroup; }
  void SetUserGroup(plat::WideView v) { FUserGroup = v; }
  const WideString& DataUser() const { return FDataUser; }
  void SetDataUser(plat::WideView v) { FDataUser = v; }
  const WideString& DataUserFieldName() const { return FDataUserFieldName; }
  void SetDataUserFieldName(plat::WideView v) { FDataUserFieldName = v; }
  const WideString& DataGroup() const { return FDataGroup; }
  void SetDataGroup(plat::WideView v) { FDataGroup = v; }
  const WideString& DataParentGroup() const { return FDataParentGroup; }
  void SetDataParentGroup(plat::WideView v) { FDataParentGroup = v; }
  bool AdvDataControl() const { return FAdvDataControl; }
  void SetAdvDataControl(bool v) { FAdvDataControl = v; }
  const WideString& CompanyID() const { return FCompanyID; }
  void SetCompanyID(plat::WideView v) { FCompanyID = v; }
  const WideString& DataBase() const { return FDataBase; }
  void SetDataBase(plat::WideView v) { FDataBase = v; }
  const WideString& OrvantaDB() const { return FOrvantaDB; }
  void SetOrvantaDB(plat::WideView v) { FOrvantaDB = v; }
  const WideString& OrvantaIP() const { return FOrvantaIP; }
  void SetOrvantaIP(plat::WideView v) { FOrvantaIP = v; }
  const WideString& OrvantaSite() const { return FOrvantaSite; }
  void SetOrvantaSite(plat::WideView v) { FOrvantaSite = v; }
  const WideString& ModiProgramID() const { return FModiProgramID; }
  void SetModiProgramID(plat::WideView v) { FModiProgramID = v; }
  int Count() const { return static_cast<int>(FList.Count()); }
  TPublicComponents ComList() const { return FComList; }
  void SetComList(TPublicComponents v) { FComList = v; }
  const Variant& WorkManager() const { return FTask; }
  void SetWorkManager(const Variant& v) { FTask = v; }
  // The ticket the host shell signed the user on for with the application
  // server, which a connection over the socket hands to Connect; empty when
  // the shell holds none (or answers no such call).
  WideString ServerTicket() const;
  const WideString& TaskMgr() const { return FTaskMgr; }
  void SetTaskMgr(plat::WideView v) { FTaskMgr = v; }
  const plat::StringList& Server() const { return FServer; }
  void SetServer(const plat::StringList& v) { FServer.Assign(v); }
  const WideString& AdmmiGroup() const { return FAdmmiGroup; }
  void SetAdmmiGroup(plat::WideView v) { FAdmmiGroup = v; }
  const WideString& AdmmjGroup() const { return FAdmmjGroup; }
  void SetAdmmjGroup(plat::WideView v) { FAdmmjGroup = v; }
  const WideString& Admmj2Group() const { return FAdmmjGroup2; }
  void SetAdmmj2Group(plat::WideView v) { FAdmmjGroup2 = v; }
  const WideString& MsgchtGroup() const { return FMsgchtGroup; }
  void SetMsgchtGroup(plat::WideView v) { FMsgchtGroup = v; }
  const Variant& TorsetC() const { return FTorsetC; }
  void SetTorsetC(const Variant& v) { FTorsetC = v; }
  const plat::StringList& WorkDLLPath() const { return FWorkDLLPath; }
  void SetWorkDLLPath(const plat::StringList& v) { FWorkDLLPath.Assign(v); }
  const WideString& Language() const { return FLanguage; }
  void SetLanguage(plat::WideView v) { FLanguage = v; }
  bool KeepForm() const { return FKeepForm == u"Y"; }
  const WideString& ComputerIP() const { return FComputerIP; }
  void SetComputerIP(plat::WideView v) { FComputerIP = v; }
  const WideString& ComputerName() const { return FComputerName; }
  void SetComputerName(plat::WideView v) { FComputerName = v; }
  bool MDFMode() const { return FMDFMode; }
  void SetMDFMode(bool v) { FMDFMode = v; }
  bool MDFShowMsg() const { return FMDFShowMsg; }
  void SetMDFShowMsg(bool Value);
  const WideString& LComputerName() const { return FLComputerName; }
  void SetLComputerName(plat::WideView v) { FLComputerName = v; }
  const WideString& LClientIP() const { return FLClientIP; }
  void SetLClientIP(plat::WideView v) { FLClientIP = v; }
  TWorkType WorkType() const { return FWorkType; }
  void SetWorkType(TWorkType v) { FWorkType = v; }
  const plat::StringList& FAQList() const { return FFAQList; }
  void SetFAQList(const plat::StringList& v) { FFAQList.Assign(v); }
  const WideString& CounterCode() const { return FCounterCode; }
  void SetCounterCode(plat::WideView v) { FCounterCode = v; }
  const TStavorCRecord& FStavoC() const { return FStavorC_self; }
  bool ActiveAdvDataControl() const;
  // The packet size of the data modules' main datasets.
  int MaxRecords() const { return 39; }
  // The collected messages of the collecting mode, as name=value lines.
  const plat::StringList& MDFmsgList() const { return FMDFmsgList; }

  TStavorCRecord FStavorC_self;

 protected:
  ~TBrokers() override;

  TMessageWindowContract* FMDFMsg = nullptr;

 private:
  void SetNameValue(plat::WideView key, plat::WideView value);
  void LoadProgramInfo();
  void LoadDBVersion();
  WideString GetTaskMessage(plat::WideView kind, plat::WideView code);
  std::uint16_t ShowOneMessage(plat::WideView xType, plat::WideView xCodeID, const WideString& text,
                               plat::ui::MsgDlgType dlgType, plat::ui::MsgDlgButtons buttons, int uiChangeType);
  Variant ConnectValues() const;
  Variant CounterContext() const;
  Variant CallValidator(plat::WideView operation, plat::WideView xMainKind, plat::WideView xSubKind,
                        const Variant& database, const Variant& xInput, Variant& xOutput);
  Variant BuildF2Request(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                         const Variant& xSearchValue, const Variant& element20, plat::WideView xFilter, bool xMulti,
                         bool xDefault, int MsgHandle, bool xPricePower, bool xMoneyPower, plat::WideView xDBVersion,
                         bool xUDF, plat::WideView xDataPhase);
  Variant AskF2Window(const Variant& request);
  WideString ReplaceProgramID(plat::WideView xProgramID);
  int StartProgram(plat::WideView programID, const Variant& xCond, const Variant& xAction, Variant& xResult,
                   int startMode);
  WideString CodePageText() const;
  bool JobAnswer(const Variant& answer, plat::WideView okCode, plat::WideView refusedCode1,
                 plat::WideView refusedCode2);
  Variant EFormJobRecord(const Variant& xData, int lastIndex, plat::WideView kind);
  int OwnerHandle() const;

  TMainFormContract& FOwner;
  bool FMsgWindowOwned = false;

  bool FTaskRecord = false;
  WideString FProgramID;
  WideString FUserID;
  WideString FUserGroup;
  WideString FDataUser;
  WideString FDataUserFieldName;
  WideString FDataGroup;
  WideString FDataParentGroup;
  bool FAdvDataControl = false;
  WideString FCompanyID;
  WideString FDataBase;
  WideString FOrvantaDB;
  WideString FOrvantaIP;
  WideString FOrvantaSite;
  WideString FModiProgramID;
  WideString FCaption;
  WideString FVoucher;
  WideString FTRS;
  WideString FTRS_KIND;
  plat::StringList FList;
  // The answers GetKeyValue gave since FList last changed: the rules of a
  // line read the same parameters dozens of times, and FList is searched
  // line by line.
  mutable std::unordered_map<WideString, WideString, plat::TextHash, plat::TextEq> FKeyValues;
  TPublicComponents FComList;
  Variant FTask;
  Variant FVarManager;
  Variant FF2Win;
  Variant FPhrase;
  Variant FValid;
  Variant FAddr;
  Variant FDay;
  Variant FCounter;
  WideString FTaskMgr;
  plat::StringList FServer;
  WideString FDBDate;
  WideString FAdmmiGroup;
  WideString FAdmmjGroup;
  WideString FAdmmjGroup2;
  WideString FMsgchtGroup;
  Variant FTorsetC;
  plat::StringList FWorkDLLPath;
  WideString FLanguage;
  Variant FModiCounterC;
  Variant FModiCounterS;
  WideString FDBVersion;
  WideString FKeepForm;
  WideString FComputerIP;
  WideString FComputerName;
  bool FMDFMode = false;
  bool FMDFShowMsg = false;
  plat::StringList FMDFmsgList;
  WideString FLComputerName;
  WideString FLClientIP;
  TWorkType FWorkType = wt_Unknow;
  plat::StringList FFAQList;
  WideString FHostName;
  WideString FCounterCode;
};
