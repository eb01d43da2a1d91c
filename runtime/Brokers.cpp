// The login context: construction, the shell services, system parameters and
// the program information.
#include "runtime/Brokers.h"

#include <exception>

#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Environment.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "runtime/DateUtils.h"
#include "runtime/MainFormContract.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::IsAutomationObject;
using plat::com::OleCall;
using plat::com::OleCallRef;

namespace {

// Compared with column 5 of a program row in LoadProgramInfo, where it marks a row that serves a
// company without one of its own.
constexpr char16_t kAllCompanies[] = u"**********";

// Caption column of the program information for each language.
int CaptionColumn(WideView language) {
  // The number is an index into the row that LoadProgramInfo has chosen: "ENG" reads column 10.
  // Any language not listed gives -1, and the caption then stays empty.
  if (language == u"CHT") return 0;
  if (language == u"CHS") return 14;
  if (language == u"ENG") return 10;
  if (language == u"VIET") return 11;
  if (language == u"MALA") return 12;
  if (language == u"THAI") return 13;
  return -1;
}

}  // namespace

const plat::ClassInfo& TBrokers::StaticClass() {
  // Registered once, on the first call. Count and KeepForm are given a getter only, so they cannot
  // be set by name.
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TBrokers>(u"TBrokers", plat::Component::StaticClass())
          .Boolean(u"TaskRecord", &TBrokers::TaskRecord, &TBrokers::SetTaskRecord)
          .Text(u"ProgramID", &TBrokers::ProgramID, &TBrokers::SetProgramID)
          .Text(u"UserID", &TBrokers::UserID, &TBrokers::SetUserID)
          .Text(u"UserGroup", &TBrokers::UserGroup, &TBrokers::SetUserGroup)
          .Text(u"DataUser", &TBrokers::DataUser, &TBrokers::SetDataUser)
          .Text(u"DataUserFieldName", &TBrokers::DataUserFieldName, &TBrokers::SetDataUserFieldName)
          .Text(u"DataGroup", &TBrokers::DataGroup, &TBrokers::SetDataGroup)
          .Text(u"DataParentGroup", &TBrokers::DataParentGroup, &TBrokers::SetDataParentGroup)
          .Boolean(u"AdvDataControl", &TBrokers::AdvDataControl, &TBrokers::SetAdvDataControl)
          .Text(u"CompanyID", &TBrokers::CompanyID, &TBrokers::SetCompanyID)
          .Text(u"DataBase", &TBrokers::DataBase, &TBrokers::SetDataBase)
          .Text(u"OrvantaDB", &TBrokers::OrvantaDB, &TBrokers::SetOrvantaDB)
          .Text(u"OrvantaIP", &TBrokers::OrvantaIP, &TBrokers::SetOrvantaIP)
          .Text(u"OrvantaSite", &TBrokers::OrvantaSite, &TBrokers::SetOrvantaSite)
          .Text(u"ModiProgramID", &TBrokers::ModiProgramID, &TBrokers::SetModiProgramID)
          .Integer(u"Count", &TBrokers::Count)
          .Set(u"ComList",
               {u"pcTask", u"pcVarManager", u"pcValid", u"pcF2Win", u"pcDay", u"pcPhrase", u"pcAddr", u"pcCounter",
                u"pcLogger"},
               &TBrokers::ComList, &TBrokers::SetComList)
          .Text(u"TaskMgr", &TBrokers::TaskMgr, &TBrokers::SetTaskMgr)
          .Text(u"AdmmiGroup", &TBrokers::AdmmiGroup, &TBrokers::SetAdmmiGroup)
          .Text(u"AdmmjGroup", &TBrokers::AdmmjGroup, &TBrokers::SetAdmmjGroup)
          .Text(u"Admmj2Group", &TBrokers::Admmj2Group, &TBrokers::SetAdmmj2Group)
          .Text(u"MsgchtGroup", &TBrokers::MsgchtGroup, &TBrokers::SetMsgchtGroup)
          .Text(u"Language", &TBrokers::Language, &TBrokers::SetLanguage)
          .Boolean(u"KeepForm", &TBrokers::KeepForm)
          .Text(u"ComputerIP", &TBrokers::ComputerIP, &TBrokers::SetComputerIP)
          .Text(u"ComputerName", &TBrokers::ComputerName, &TBrokers::SetComputerName)
          .Boolean(u"MDFMode", &TBrokers::MDFMode, &TBrokers::SetMDFMode)
          .Boolean(u"MDFShowMsg", &TBrokers::MDFShowMsg, &TBrokers::SetMDFShowMsg)
          .Text(u"LComputerName", &TBrokers::LComputerName, &TBrokers::SetLComputerName)
          .Text(u"LClientIP", &TBrokers::LClientIP, &TBrokers::SetLClientIP)
          .Enumeration(u"WorkType", {u"wt_Unknow", u"wt_HALYX_ERP", u"wt_HALYX_POS"}, &TBrokers::WorkType,
                       &TBrokers::SetWorkType)
          .Text(u"CounterCode", &TBrokers::CounterCode, &TBrokers::SetCounterCode)
          .Register();
  return info;
}

// The context becomes a component of the owner's window and also keeps a reference to the owner,
// which must therefore outlive it.
TBrokers::TBrokers(TMainFormContract& AOwner) : plat::Component(&AOwner.Window()), FOwner(AOwner) {
  {
    TStavorIniC ini;
    ini.GetDLLPath(FWorkDLLPath);
  }
  if (FMDFMsg == nullptr) {
    // The message window receives this context while it is still being built: the component list,
    // the task flag, the loader's data and the host name are set only further down, so its
    // creation must not rely on them.
    FMDFMsg = FOwner.CreateMessageWindow(*this);
    // A window made with this context as its component owner is freed by
    // the component model; any other one is ours to free.
    if (auto* c = dynamic_cast<plat::Component*>(FMDFMsg))
      FMsgWindowOwned = c->Owner() != this;
    else
      FMsgWindowOwned = FMDFMsg != nullptr;
  }
  // Of the nine names published for ComList, pcLogger alone is not switched on here.
  for (TPublicComponent c : {pcTask, pcVarManager, pcValid, pcF2Win, pcDay, pcPhrase, pcAddr, pcCounter})
    FComList.Include(c);
  FTaskRecord = true;
  {
    TStavorIniLoadC load;
    FStavorC_self = load.StavorCData();
  }
  FHostName = plat::os::ComputerName();
}

TBrokers::~TBrokers() {
  // Assigning an empty Variant lets go of the object it held. The services go before FTask, the
  // object StartComponent got them from.
  FVarManager = Variant();
  FF2Win = Variant();
  FPhrase = Variant();
  FValid = Variant();
  FAddr = Variant();
  FDay = Variant();
  FCounter = Variant();
  FTask = Variant();
  FTorsetC = Variant();
  FModiCounterC = Variant();
  FModiCounterS = Variant();
  // Deletes the window only when the constructor found it was not owned by this context; an owned
  // one is left to the base class destructor, which runs after this body.
  if (FMsgWindowOwned) delete FMDFMsg;
  FMDFMsg = nullptr;
}

bool TBrokers::StartComponent() {
  // The shell's task object must be set beforehand; without it nothing is started and no beep
  // sounds.
  if (!IsAutomationObject(FTask)) return false;
  try {
    // Ties a member of ComList to the field that keeps its object and to the shell operation that
    // returns it.
    struct Service {
      TPublicComponent member;
      Variant* field;
      const char16_t* operation;
    };
    const Service services[] = {
        {pcDay, &FDay, u"Com_InputDate"},     {pcVarManager, &FVarManager, u"Com_VarManager"},
        {pcValid, &FValid, u"Com_Validator"}, {pcF2Win, &FF2Win, u"Com_F2Window"},
        {pcPhrase, &FPhrase, u"Com_Phrase"},  {pcCounter, &FCounter, u"Com_Counter"},
    };
    for (const Service& s : services) {
      // Fetches a service only when it is selected and its field holds no object yet. A repeated
      // call thus keeps what it has, and one made after a failure goes on with the services still
      // lacking.
      if (FComList.Contains(s.member) && !IsAutomationObject(*s.field)) *s.field = OleCall(FTask, s.operation);
    }
    // Unlike the services above, the counter objects are created anew on every call; an empty
    // ProgID skips them.
    if (!FOwner.ModiCounterC_PROGID.empty())
      FModiCounterC = Variant(plat::com::CreateOleObject(FOwner.ModiCounterC_PROGID));
    if (!FOwner.ModiCounterS_PROGID.empty())
      FModiCounterS = Variant(plat::com::CreateOleObject(FOwner.ModiCounterS_PROGID));
    // Finding no program row is no failure: the method just returns and the start goes on. An
    // exception from it does end the start, whereas LoadDBVersion handles its own.
    LoadProgramInfo();
    LoadDBVersion();
    return true;
  } catch (const std::exception&) {
    // Whatever was fetched before the exception stays in its field; the caller learns of the
    // failure from the beeps and the false.
    for (int i = 0; i < 3; ++i) plat::ui::App().Beep();
    return false;
  }
}

void TBrokers::LoadProgramInfo() {
  // Only these three are emptied up front. The voucher, TRS and Orvanta fields keep their former
  // values when no row is chosen.
  FCaption.clear();
  FKeepForm.clear();
  FDBDate.clear();
  Variant rows;
  if (!QueryData(u"ADMMB", u"06", plat::VarArrayOf({FProgramID, FDataBase}), rows)) return;
  if (!rows.IsArray() || rows.Array().Size() == 0) return;

  const int low = plat::VarArrayLowBound(rows, 1);
  const int high = plat::VarArrayHighBound(rows, 1);
  // A row for the company itself beats a general one, wherever it stands. With "**********", "A01"
  // and "" in column 5, company A01 takes row 0, then row 1, and the third leaves that alone;
  // company B02 stays with row 0. Among several rows for the company the last wins, among general
  // ones the first.
  int chosen = -1;
  for (int i = low; i <= high; ++i) {
    const WideString company = plat::VarToStr(rows[i][5]);
    if (company == FCompanyID)
      chosen = i;
    else if (chosen < 0 && (company == kAllCompanies || company.empty()))
      chosen = i;
  }
  // Neither a row for this company nor a general one.
  if (chosen < 0) return;

  const Variant& row = rows[chosen];
  const int captionColumn = CaptionColumn(FLanguage);
  if (captionColumn >= 0) FCaption = plat::VarToStr(row[captionColumn]);
  FVoucher = plat::VarToStr(row[1]);
  FTRS = plat::VarToStr(row[2]);
  FTRS_KIND = plat::VarToStr(row[3]);
  FKeepForm = plat::VarToStr(row[15]);
  FOrvantaDB = plat::VarToStr(row[4]);
  FOrvantaSite = plat::VarToStr(row[6]);
  FOrvantaIP = plat::VarToStr(row[8]);
  FDBDate = plat::VarToStr(row[9]);
}

void TBrokers::LoadDBVersion() {
  // The version is not essential to the start: a failed query, an empty result and an exception
  // all end at the default below.
  try {
    Variant rows;
    if (QueryData(u"QXRME", u"01", plat::VarArrayOf({u"HX", FDataBase, FCompanyID}), rows) && rows.IsArray() &&
        rows.Array().Size() > 0) {
      // Takes the first column of the first row, going by the array's own lower bound instead of
      // assuming 0.
      FDBVersion = plat::VarToStr(rows[plat::VarArrayLowBound(rows, 1)][0]);
      return;
    }
  } catch (const std::exception&) {
  }
  FDBVersion = c_sDefaultDBVersion;
}

bool TBrokers::LoadSystemVar() {
  if (FVarManager.IsEmpty()) return false;
  std::vector<Variant> args{FCompanyID};
  const Variant info = OleCallRef(FVarManager, u"GetSysInfo", args);
  if (info.IsEmpty()) return false;
  // The second dimension runs over the entries; in the first, index 0 holds the name and index 1
  // the value. FList is not cleared beforehand, so names missing from the answer keep the values
  // they had.
  const int low = plat::VarArrayLowBound(info, 2);
  const int high = plat::VarArrayHighBound(info, 2);
  for (int i = low; i <= high; ++i) SetNameValue(plat::VarToStr(info.At(0, i)), plat::VarToStr(info.At(1, i)));
  return true;
}

void TBrokers::SetNameValue(WideView key, WideView value) {
  if (key.empty()) return;
  FList.SetValue(key, value);
  // Drops all remembered answers, not just this key's: the same line may be remembered under
  // another spelling, such as "Rate" and "RATE", and each would go on giving the old value.
  FKeyValues.clear();
}

// Names that differ only in case find the same line of FList, so they may
// share one remembered answer.
WideString TBrokers::GetKeyValue(WideView xKey) const {
  if (xKey.empty()) return {};
  auto it = FKeyValues.find(xKey);
  // FList is searched once for each spelling. The answer for an absent name is remembered too,
  // which is why every change to FList has to clear FKeyValues.
  if (it == FKeyValues.end()) it = FKeyValues.emplace(WideString(xKey), FList.Value(xKey)).first;
  return it->second;
}

void TBrokers::Clear() {
  FList.Clear();
  // Without this, GetKeyValue would go on answering from lines that are gone.
  FKeyValues.clear();
}

Variant TBrokers::GetLocaleEvnInfo() const { return GetLocaleSeparators(); }

bool TBrokers::GetStartCusPhrase() {
  try {
    // A failing call, for instance because the shell does not offer the operation, counts as "no".
    return OleCall(FTask, u"StartCusPhrase").ToBool();
  } catch (const std::exception&) {
    return false;
  }
}

// Shortens the name read in the constructor to 15 characters; a shorter one comes back whole.
WideString TBrokers::LocalComputerName() const { return plat::Copy(FHostName, 1, 15); }

WideString TBrokers::Big5ToGB(WideView xValue) {
  // Without the shell's task object the result is empty, not the text passed in.
  if (!IsAutomationObject(FTask)) return {};
  std::vector<Variant> args{WideString(xValue)};
  return plat::VarToStr(OleCallRef(FTask, u"Big5ToGB", args));
}

// The shell converts in one direction only; handing GB text to its Big5-to-GB
// conversion would garble it, so the text comes back as it is.
WideString TBrokers::GBToBig5(WideView xValue) { return WideString(xValue); }

// Asks the owner each time and keeps no copy, so a change there shows at once.
bool TBrokers::ActiveAdvDataControl() const { return FOwner.ActiveAdvDataControl(); }

int TBrokers::OwnerHandle() const { return FOwner.Window().Handle(); }
