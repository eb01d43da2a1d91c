/*
 * Runs a business window from creation to destruction: login, rights, captions, data module and
 * closing. FormCreate makes the login context FBrain and, when the program runs on its own, logs
 * in at once; a library window gets its values through Initialize. Initialize works in a fixed
 * order, since later steps read what earlier ones stored: identity, program and language,
 * captions, the database check, then the data module and rights. FBrain carries the session's
 * values, and the window keeps copies of several for its published properties. A start-up fault
 * shows a message and then closes the window by a posted message, by the Error flag at the next
 * paint, or by a False answer.
 */
#include "framework/root/RadicalCF.h"

#include "framework/root/MT_Doc.h"
#include "framework/root/MsgCF.h"
#include "framework/transport/DmRadicalConnection.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Locale.h"
#include "platform/core/ScopeExit.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Designer.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/KnlRadical.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"

using plat::Component;
using plat::WideView;

namespace {

constexpr unsigned WM_CLOSE_REQUEST = 0x0010;      // the window system's close message
constexpr unsigned WM_MOVE_NOTIFY = 0x0003;        // the window moved
constexpr plat::ui::Color c_HintColor = 10354171;  // RGB(251, 253, 157)

// Indexed by the ordinal of TPowerOption, so the order here must follow the enumeration. A surplus
// name does not compile, but a shortage would leave null pointers at the end.
const char16_t* const kPowerNames[c_iPowerOptionCount] = {
    u"BasePage0",         u"BasePage1",      u"BasePage2",      u"BasePage3",      u"BasePage4",
    u"BasePage5",         u"BasePage6",      u"BasePage7",      u"BasePage8",      u"BasePage9",
    u"BasePage10",        u"BasePage11",     u"BasePage12",     u"BasePage13",     u"BasePage14",
    u"BasePage0Hide",     u"BasePage1Hide",  u"BasePage2Hide",  u"BasePage3Hide",  u"BasePage4Hide",
    u"BasePage5Hide",     u"BasePage6Hide",  u"BasePage7Hide",  u"BasePage8Hide",  u"BasePage9Hide",
    u"BasePage10Hide",    u"BasePage11Hide", u"BasePage12Hide", u"BasePage13Hide", u"BasePage14Hide",
    u"BaseExec",          u"BaseData",       u"BaseMoney",      u"BasePrice",      u"BaseMoneyReadOnly",
    u"BasePriceReadOnly", u"BaseAdd",        u"BaseQuery",      u"BaseEdit",       u"BaseDelete",
    u"BaseConfirm",       u"BaseUnConfirm",  u"BaseOutput",     u"BaseInvalid",    u"BaseExportOut",
    u"GroupQuery",        u"GroupEdit",      u"GroupDelete",    u"GroupConfirm",   u"GroupUnConfirm",
    u"GroupOutput",       u"GroupInvalid",   u"OtherQuery",     u"OtherEdit",      u"OtherDelete",
    u"OtherConfirm",      u"OtherUnConfirm", u"OtherOutput",    u"OtherInvalid",   u"DesignCompany",
    u"DesignPersonal",
};

// High bound of the array counted from 0; -1 for no array.
int HighIndex(const Variant& a) {
  if (!plat::VarIsArray(a)) return -1;
  // Bounds 1 to 5 give 4, just as 0 to 4 do, so callers compare with places counted from 0.
  return plat::VarArrayHighBound(a, 1) - plat::VarArrayLowBound(a, 1);
}

}  // namespace

// An ordinal at or past c_iPowerOptionCount answers an empty text instead of reading beyond the
// table.
const char16_t* PowerOptionName(TPowerOption o) { return o < c_iPowerOptionCount ? kPowerNames[o] : u""; }

// One record serves the whole module. It is made at the first call, and FormCreate writes the same
// values into it for each window.
TApplicationHints& ApplicationHints() {
  static TApplicationHints hints;
  return hints;
}

// The configured word counts when exactly four ASCII letters remain after trimming: " diag "
// becomes "DIAG", while "AB1C" or "ABCDE" falls back to the default.
WideString HotKeyWord() {
  WideString word = plat::UpperCase(plat::Trim(ReadStavorSetting(u"DiagnosticKeyWord", c_sDefaultHotKeyWord)));
  bool letters = word.size() == 4;
  for (plat::WideChar c : word) letters = letters && plat::IsAsciiLetter(c);
  return letters ? word : WideString(c_sDefaultHotKeyWord);
}

// ---- Class information ------------------------------------------------------------

namespace {

// Listed in ordinal order, so the name at place n of the AppPower property belongs to the option
// with ordinal n.
std::vector<WideString> PowerOptionNames() {
  std::vector<WideString> names;
  for (int o = 0; o < c_iPowerOptionCount; ++o) names.emplace_back(PowerOptionName(static_cast<TPowerOption>(o)));
  return names;
}

}  // namespace

// Registers the class at the first call and answers the same record afterwards. The Message
// entries at the end bind window messages to their handlers; without the WM_CLOSE_REQUEST entry a
// request from PostCloseRequest would not reach WMCloseRequest.
const plat::ClassInfo& TfrmRadical::StaticClass() {
  using B = plat::ClassBuilder<TfrmRadical>;
  using F = TfrmRadical;
  static const plat::ClassInfo& info =
      B(u"TfrmRadical", TZqForm::StaticClass())
          .Text(u"ModiCounterFun", &F::ModiCounterFun, &F::SetModiCounterFun)
          .Boolean(u"Embed", &F::Embed, &F::SetEmbed)
          .Text(u"Progver", &F::Progver, &F::SetProgver)
          .Object(u"Brain", [](const F& f) { return f.FBrain; })
          .VariantProp(
              u"ActionData", [](const F& f) { return f.FActionData; },
              [](F& f, const Variant& v) { f.FActionData = v; })
          .VariantProp(
              u"ActionResult", [](const F& f) { return f.FActionResult; },
              [](F& f, const Variant& v) { f.FActionResult = v; })
          .Integer(
              u"ReturnCode", [](const F& f) { return f.FReturnCode; }, [](F& f, int v) { f.FReturnCode = v; })
          .Integer(
              u"ParentWnd", [](const F& f) { return f.FParentWnd; }, [](F& f, int v) { f.FParentWnd = v; })
          .Text(u"Language", &F::RadicalLanguage, &F::SetRadicalLanguage)
          .Text(u"PRID", &F::PRID, &F::SetPRID)
          .Integer(
              u"DateType", [](const F& f) { return f.FDateType; }, [](F& f, int v) { f.FDateType = v; })
          .Text(
              u"DateSign", [](const F& f) { return f.FDateSign; }, [](F& f, const WideString& v) { f.FDateSign = v; })
          .Object(
              u"DM", [](const F& f) { return f.FDM; }, [](F& f, TdmRadical* v) { f.FDM = v; })
          .Set(
              u"AppPower", PowerOptionNames(), [](const F& f) { return f.FAppPower; },
              [](F& f, TPowerOptions v) { f.FAppPower = v; })
          .Set(
              u"WorkStyle",
              {u"wsAdd", u"wsEdit", u"wsQuery", u"wsDelete", u"wsPrint", u"wsConfirm", u"wsUnConfirm", u"wsInValid",
               u"wsOther", u"wsBase", u"wsDesign"},
              [](const F& f) { return static_cast<std::uint32_t>(f.FWorkStyle.Bits()); },
              [](F& f, std::uint32_t v) { f.FWorkStyle = TWorkStyles::FromBits(static_cast<std::uint16_t>(v)); })
          .Text(u"Condition", &F::Condition, &F::SetCondition)
          .Enumeration(
              u"SetAction",
              {u"saNone", u"saAdd", u"saDelete", u"saEdit", u"saConfirm", u"saPrint", u"saDirect", u"saAddOne",
               u"saEditOne", u"saQuery", u"saDesign", u"saAddTwo"},
              [](const F& f) { return f.FSetAction; }, [](F& f, TSetAction v) { f.FSetAction = v; })
          .Enumeration(
              u"SQLType", {u"dtMSSQL", u"dtORACLE", u"dtDB2"}, [](const F& f) { return f.FSQLType; },
              [](F& f, TDBServerType v) { f.FSQLType = v; })
          .VariantProp(u"SysList", [](const F& f) { return f.FSysList; })
          .Text(
              u"DBDate", [](const F& f) { return f.FDBDate; }, [](F& f, const WideString& v) { f.FDBDate = v; })
          .Text(
              u"DBName", [](const F& f) { return f.FDBName; }, [](F& f, const WideString& v) { f.FDBName = v; })
          .Boolean(
              u"HaveChildForm", [](const F& f) { return f.FHaveChildForm; }, [](F& f, bool v) { f.FHaveChildForm = v; })
          .Text(
              u"InstallPath", [](const F& f) { return f.FInstallPath; },
              [](F& f, const WideString& v) { f.FInstallPath = v; })
          .Boolean(
              u"IsQXRSYSTable", [](const F& f) { return f.FIsQXRSYSTable; }, [](F& f, bool v) { f.FIsQXRSYSTable = v; })
          .VariantProp(u"SysEnvData", &F::GetEnvData)
          .Integer(
              u"QuitMode", [](const F& f) { return f.FQuitMode; }, [](F& f, int v) { f.FQuitMode = v; })
          .Text(
              u"DBVersion", [](const F& f) { return f.FDBVersion; },
              [](F& f, const WideString& v) { f.FDBVersion = v; })
          .Text(
              u"ProgBaseOnDBVersion", [](const F& f) { return f.FProgBaseOnDBVersion; },
              [](F& f, const WideString& v) { f.FProgBaseOnDBVersion = v; })
          .Text(
              u"PDMINSTALLPATH", [](const F& f) { return f.FPDMInstallPath; },
              [](F& f, const WideString& v) { f.FPDMInstallPath = v; })
          .Boolean(
              u"ViewPDMItem", [](const F& f) { return f.FViewPDMItem; }, [](F& f, bool v) { f.FViewPDMItem = v; })
          .Text(
              u"PDMCOMPANY", [](const F& f) { return f.FPDMCOMPANY; },
              [](F& f, const WideString& v) { f.FPDMCOMPANY = v; })
          .Text(
              u"PdmDataPath", [](const F& f) { return f.FPDMDATAPATH; },
              [](F& f, const WideString& v) { f.FPDMDATAPATH = v; })
          // The list is no component, so it cannot travel as an object; its
          // "NAME=value" lines as one text say everything it holds.
          .Text(u"ERPIIPlatformList", [](const F& f) { return f.FERPIIPlatformList.Text(); })
          .Text(u"PIS_DataPhase", &F::PIS_DataPhaseText, &F::SetPIS_DataPhase)
          .Boolean(u"IsDesignMode", &F::IsDesignMode)
          .Boolean(u"IsSuperUser", &F::IsSuperUser)
          // The document is no component: its XML travels as text. Reading
          // loads the layout the first time, hence the cast.
          .Text(u"UserFormStyle", [](const F& f) { return const_cast<F&>(f).UserFormStyle().Text(); })
          .Text(
              u"RequiredFields", [](const F& f) { return f.FRequiredFields; },
              [](F& f, const WideString& v) { f.FRequiredFields = v; })
          .Message(WM_MOVE_NOTIFY, &F::WMMove)
          .Message(WM_OPENF2WINDOW, &F::WMOpenF2Window)
          .Message(WM_OPENF3WINDOW, &F::WMOpenF3Window)
          .Message(WM_OPENF4WINDOW, &F::WMOpenF4Window)
          .Message(WM_CLOSE_REQUEST, &F::WMCloseRequest)
          .Message(plat::ui::WM_DESIGNER_MODIFIED, &F::WMDesignerModified)
          .Register();
  return info;
}

TfrmRadical::TfrmRadical(Component* AOwner) : TZqForm(AOwner) {}

// Covers a window that goes without FormDestroy having run; after FormDestroy the pointer is null
// and the delete does nothing.
TfrmRadical::~TfrmRadical() { delete FQBEOptionDic; }

// The reference holds until FormCreate replaces the dictionary or FormDestroy frees it, so callers
// should not keep it.
const TQBEOptionDic& TfrmRadical::QBEOptionDic() const {
  // Before creation and after destruction the window holds no presets.
  static const TQBEOptionDic kNone;
  return FQBEOptionDic ? *FQBEOptionDic : kNone;
}

// Climbs the chain of owners while each is a business window; the outermost one decides by asking
// whether its module is a library.
bool TfrmRadical::RunsAsLibrary() const {
  // A window made by a business window (the design's recorder) runs as its
  // owner does.
  if (const auto* owner = dynamic_cast<const TfrmRadical*>(Owner())) return owner->RunsAsLibrary();
  return IsDLLModule();
}

TMessageWindowContract* TfrmRadical::CreateMessageWindow(TBrokers& owner) {
  // The login context owns its message window, so the two go together.
  return plat::Create<TfrmMsgCF>(&owner);
}

bool TfrmRadical::ActiveAdvDataControl() const { return FDM && FDM->ActiveAdvDataControl(); }

// ---- Creation ---------------------------------------------------------------------

void TfrmRadical::FormCreate(Component* Sender) {
  // The class list is registered by Initialize, once the program is known.
  SetZqClass(zqUcClasses);
  TZqForm::FormCreate(Sender);

  FModiCounterFun.clear();
  {
    TStavorIniC ini;
    plat::os::IniFile file(ini.IniFileName());
    // A missing RunMode entry reads as an empty text, which leaves debugging off. Letter case does
    // not matter.
    FDebug = plat::UpperCase(file.ReadString(u"Client Components", u"RunMode", u"")) == u"DEBUG";
    FSmarTeamPath = file.ReadString(u"Client Components", u"SmarTeamPATH", u"");
  }

  // Must precede StandAloneLogin, which hands the work center to this object straight away.
  FBrain = new TBrokers(*this);
  FInstallPath = GetInstallPath();

  // A starting value: every option except the fifteen that hide a page. SetPower replaces the
  // whole set once the server's rights are known.
  FAppPower = c_AllPowerOptions - TPowerOptions::Range(BasePage0Hide, BasePage14Hide);
  FWorkStyle = c_AllWorkStyles;
  FCondition.clear();
  FSetAction = saNone;
  ShowCaptionDetail = true;

  // A library window skips this and waits for its host's array.
  if (!RunsAsLibrary()) StandAloneLogin();

  TApplicationHints& hints = ApplicationHints();
  hints.HintPause = 100;
  hints.HintHidePause = 500000;
  hints.HintColor = c_HintColor;

  FHaveChildForm = false;
  FQuitMode = 0;
  FProgBaseOnDBVersion = c_sDefaultDBVersion;
  FCanOpenF2 = true;
  FDesignState = false;
  // Freeing the old dictionary first keeps a second run of FormCreate from leaking it.
  delete FQBEOptionDic;
  FQBEOptionDic = new TQBEOptionDic();
}

// Developer mode: the program runs on its own, logs in through the work
// center and the developer section of the client configuration.
void TfrmRadical::StandAloneLogin() {
  // A standard exception ends in a message box and the Error flag and does not escape into the
  // window's creation. FormPaint then closes the window.
  try {
    Variant task(plat::com::CreateOleObject(u"PellamWorkCenter.Manager"));
    // The context gets the work center before Connect, and Initialize later takes the translator
    // from it.
    FBrain->SetWorkManager(task);
    plat::com::OleCall(task, u"Connect");
    TStavorIniC ini;
    plat::os::IniFile file(ini.IniFileName());
    // Laid out like a host's array: user, company and database at 0 to 2, then 0 for the parent
    // window, meaning no embedding host. The empty text at 4 fills the place of the system list,
    // which a stand-alone start does not read.
    Variant info =
        plat::VarArrayOf({Variant(file.ReadString(u"Developer", u"UserID", u"")),
                          Variant(file.ReadString(u"Developer", u"CompanyID", u"")),
                          Variant(file.ReadString(u"Developer", u"DataBase", u"")), Variant(0), Variant(WideString())});
    Error = !Initialize(info);
  } catch (const std::exception& e) {
    ZqCodeMessageDlg(plat::ExceptionMessage(e), plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    Error = true;
  }
}

// ---- Initialize ---------------------------------------------------------------------

void TfrmRadical::PostCloseRequest() { plat::winsys::PostMessage(Handle(), WM_CLOSE_REQUEST, 0, 0); }

void TfrmRadical::WMCloseRequest(plat::WinMessage&) { Close(); }

// Answers False when the database is older than the program. The faults found by CheckHostArray do
// not stop the sequence: their close request is already posted and the remaining steps still run.
bool TfrmRadical::Initialize(const Variant& xUserInfo) {
  FClassMessageID = 0;
  Hide();
  const bool library = RunsAsLibrary();
  // Without a host there is no system list, so a two-dimensional array with a single element takes
  // its place.
  if (library)
    CheckHostArray(xUserInfo);
  else
    FSysList = plat::VarArrayCreate({{0, 0}, {0, 0}});
  // The user, company and database must be in the context before its components start in the next
  // step.
  TakeIdentity(xUserInfo);
  const WideString programID = StartLoginContext();
  ComposeCaption(programID);
  // Custom phrases are used only where the server confirms them for the program.
  SetIsStartCUSPhrase(FBrain->GetStartCusPhrase() && ServerConfirms(u"QXRLB", Variant(programID)));
  SetTranslator(FBrain->WorkManager());
  // An outdated database ends the start-up here, before the data module connects and the rights
  // are read.
  if (!DatabaseIsCurrent()) return false;
  AppendVersionCaption();
  LoadPlatformList();
  // Needs the environment data that StartLoginContext fetched, since the date separator may come
  // from there.
  PrepareDataModule();
  SetDisplayStyle();
  TakeParentAndVoucher(xUserInfo);
  // Stand-alone, the window creates its transaction manager when it is shown.
  if (library) FBrain->SetTorsetC(Variant(plat::com::CreateOleObject(u"TorsetC.Class1")));
  // Comes after the login context has started, because the super-user check asks the server about
  // its user ID.
  ReadDatabaseAndRights();
  PrepareDesignCaption();
  return true;
}

// The host hands over the system list at index 4 and starts a window only for
// the program it belongs to; either fault shows its message and closes the
// window once the start-up is done.
void TfrmRadical::CheckHostArray(const Variant& xUserInfo) {
  // A high index of 4 means at least five elements. A value that is no array gives -1 and takes
  // the fault branch as well.
  if (HighIndex(xUserInfo) >= 4) {
    FSysList = plat::VarArrayItem(xUserInfo, 4);
  } else {
    FBrain->ZqMessage(u"E", u"000038");
    PostCloseRequest();
  }
  // Compares the first three characters of the program ID with characters 4 to 6 of the window's
  // name, which skips a prefix such as "frm". Program "ORDI05" and window "frmORDI05" both give
  // "ORD" and match.
  const WideString program = plat::Copy(plat::UpperCase(GetProgramID()), 1, 3);
  const WideString form = plat::Copy(plat::UpperCase(Name()), 4, 3);
  if (!plat::SameText(program, form)) {
    FBrain->ZqMessage(u"E", u"000036");
    PostCloseRequest();
  }
}

// User, company, database, the computer (only with its name), work type and
// counter code from the host's array.
void TfrmRadical::TakeIdentity(const Variant& xUserInfo) {
  TBrokers& brain = *FBrain;
  brain.SetUserID(plat::VarArrayItem(xUserInfo, 0).ToString());
  brain.SetCompanyID(plat::VarArrayItem(xUserInfo, 1).ToString());
  brain.SetDataBase(plat::VarArrayItem(xUserInfo, 2).ToString());
  // Index 6, the computer's name, must exist and hold a value. Otherwise the address at index 5 is
  // left out too, so the context gets both or neither.
  if (HighIndex(xUserInfo) > 5 && !plat::VarArrayItem(xUserInfo, 6).IsEmptyOrNull()) {
    brain.SetComputerIP(plat::VarArrayItem(xUserInfo, 5).ToString());
    brain.SetComputerName(plat::VarArrayItem(xUserInfo, 6).ToString());
  }
  const Variant workType = plat::VarArrayItem(xUserInfo, 7);
  // A blank work type becomes wt_Unknow; anything else is taken as the ordinal of TWorkType.
  brain.SetWorkType(workType.IsEmptyOrNull() ? wt_Unknow : static_cast<TWorkType>(workType.ToInt()));
  const Variant counterCode = plat::VarArrayItem(xUserInfo, 8);
  // A blank counter code is passed on as a marker text, so the context can tell it from a code
  // that was given.
  brain.SetCounterCode(counterCode.IsEmptyOrNull() ? WideString(u"PellamParamNull") : counterCode.ToString());
}

// The installation's settings, the class list and the login context's
// components and system values; answers the program ID the context now has.
WideString TfrmRadical::StartLoginContext() {
  TBrokers& brain = *FBrain;
  // Comes first because it reads FLanguage from the client configuration, and the context takes
  // that language a few lines below.
  SetEnviroment();
  const WideString programID = plat::UpperCase(GetProgramID());
  brain.SetProgramID(programID);
  TransInheritedClass();
  brain.SetLanguage(FLanguage);
  // Runs while the context already holds identity, program and language but its components have
  // not started, the last point at which settings can still affect their start.
  BeforeStartComponent();
  brain.StartComponent();
  brain.LoadSystemVar();
  // Kept for PrepareDataModule, which takes the date separator from element 0 when the system
  // setting is "*".
  FEnvData = brain.GetLocaleEvnInfo();
  return programID;
}

// The form's caption with the program and the company's name.
void TfrmRadical::ComposeCaption(const WideString& programID) {
  // Caption "Orders", program "ORDI05" and company "Company A" give "Orders(ORDI05)[Company A]".
  SetCaption(FBrain->GetFormCaption() + u"(" + programID + u")" + u"[" + FBrain->GetKeyValue(u"QXR002") + u"]");
}

// Whether the server's check (of type "02") answers rows for the value; a
// failing check counts as no.
bool TfrmRadical::ServerConfirms(WideView checkName, const Variant& value) {
  // Both conditions must hold: the call succeeds and the output is an array. A success without
  // rows therefore counts as no.
  try {
    Variant out;
    return FBrain->CheckValue(checkName, u"02", plat::VarArrayOf({value}), out) && out.IsArray();
  } catch (const std::exception&) {
    return false;
  }
}

// The company's database must be at least as new as the program.
bool TfrmRadical::DatabaseIsCurrent() {
  FDBVersion = FBrain->GetDBVersion();
  // The versions are compared as texts, character by character, so their parts need a fixed width:
  // "05.1" sorts before "10.0", but "5.1" would sort after it. Equal versions pass.
  if (plat::CompareStr(FProgBaseOnDBVersion, FDBVersion) <= 0) return true;
  // Initialize set the number to 0, so -10 marks this refusal. The text stays empty because the
  // message is shown right here.
  FClassMessageID = -10;
  FClassMessage.clear();
  FBrain->ZqMessage(u"E", u"000438", {Variant(FProgBaseOnDBVersion)});
  return false;
}

// The caption so far becomes the base that RebuildCaption starts from.
void TfrmRadical::AppendVersionCaption() {
  // Saved before the version is added, so that RebuildCaption can leave the version out when
  // ShowCaptionDetail is off.
  OriginalCaption = Caption();
  FVersionCaption = GetVersionCaption();
  SetCaption(Caption() + FVersionCaption);
}

// The platforms the company runs, by upper-case name, and whether a portal
// is among them.
void TfrmRadical::LoadPlatformList() {
  // Cleared before the query, so a query that answers no rows leaves an empty list and no portal
  // rather than older values.
  FERPIIPlatformList.Clear();
  FHavePortal = false;
  Variant rows;
  if (!FBrain->QueryData(u"ADMMV", u"04", plat::VarArrayOf({Variant(WideString())}), rows) || !plat::VarIsArray(rows))
    return;
  const int low = plat::VarArrayLowBound(rows, 1);
  const int last = plat::VarArrayHighBound(rows, 1);
  for (int i = low; i <= last; ++i) {
    // Column 0 holds the name and column 7 the value. A row with "Portal" and "Y" is stored as
    // PORTAL=Y and sets FHavePortal, which depends on the name alone.
    const Variant& row = rows[i];
    const WideString name = plat::UpperCase(plat::VarToStr(plat::VarArrayItem(row, 0)));
    FERPIIPlatformList.SetValue(name, plat::VarToStr(plat::VarArrayItem(row, 7)));
    if (name == u"PORTAL") FHavePortal = true;
  }
}

// The host's window that embeds this one, and the voucher the login context
// names (a blank one keeps the window's own).
void TfrmRadical::TakeParentAndVoucher(const Variant& xUserInfo) {
  const Variant parent = plat::VarArrayItem(xUserInfo, 3);
  // A blank handle becomes 0, which RepaintParentWindow takes to mean that no host embeds the
  // window.
  FParentWnd = parent.IsEmptyOrNull() ? 0 : static_cast<plat::winsys::HWND>(parent.ToInt64());
  if (const WideString voucher = plat::Trim(FBrain->GetVoucherID()); !voucher.empty()) FPRID = voucher;
}

// The database's date and name, and whether the user is a super user.
void TfrmRadical::ReadDatabaseAndRights() {
  FViewPDMItem = false;
  FDBDate = FBrain->GetdbDate();
  FDBName = FBrain->DataBase();
  // Without a user ID the server is not asked and the flag keeps its present value.
  if (!FBrain->UserID().empty()) FIsSuperUser = ServerConfirms(u"ADMMF", Variant(FBrain->UserID()));
}

// Run-time design starts switched off, its caption text ready for when it
// starts.
void TfrmRadical::PrepareDesignCaption() {
  FIsDesignMode = false;
  // For "CHT" the text is used as it stands; other languages look it up by its message code.
  FDesignCaption = FLanguage == u"CHT" ? WideString(u" - [設計模式]") : ClassMessage(u"I00001", u" - [設計模式]");
  // The window's title is not touched here; RebuildCaption picks this text up when it next
  // composes the caption.
  StatusCaption = FDesignCaption;
}

void TfrmRadical::SetEnviroment() {
  TStavorIniC ini;
  FLanguage = ini.Language();
  FPDMInstallPath = ini.PDMInstallPath();
  FPDMCOMPANY = ini.PDMCompany();
  FPDMDATAPATH = ini.PDMDATAPath();
  FIsQXRSYSTable = false;
}

// Changes one character in a copy of the current locale settings and sets the copy back, so the
// other settings survive. Only the first character of FDateSign counts, and an empty one leaves
// the locale alone.
void TfrmRadical::ApplyDateSeparator() {
  if (FDateSign.empty()) return;
  plat::LocaleSettings s = plat::Locale();
  s.dateSeparator = FDateSign[0];
  plat::SetLocale(s);
}

void TfrmRadical::PrepareDataModule() {
  // A missing or non-numeric setting gives date type 1.
  FDateType = plat::StrToIntDef(plat::Trim(FBrain->GetKeyValue(u"SYS001")), 1);
  FDateSign = FBrain->GetKeyValue(u"SYS002");
  if (FDateSign == u"*") FDateSign = plat::VarToStr(plat::VarArrayItem(FEnvData, 0));
  ApplyDateSeparator();

  if (!FDM) return;
  FDM->Brain = FBrain;
  // The steps below need the connected server. Without it the date type and separator are already
  // set, while FAppPower, FGroupList and FSQLType keep the values they had.
  if (!FDM->ConnectToServer()) return;
  const plat::StringList& server = FBrain->Server();
  FBrain->SetUserGroup(server.Value(u"USER_GROUP"));
  SetPower(server.Value(u"POWER_DATA"), server.Value(u"GROUP_LIST"));
  FDM->SetDateType(FDateType);
  FDM->SetDateSign(FDateSign);
  // The server may answer with a name or a number: " oracle " and 1 both select dtORACLE, "DB2"
  // and 2 select dtDB2. Any other answer, an empty one included, counts as dtMSSQL.
  const Variant kind = plat::com::OleCall(FDM->FAPPServer, u"Whatis", {Variant(u"SQLTYPE")});
  const WideString text = plat::UpperCase(plat::Trim(plat::VarToStr(kind)));
  if (text == u"ORACLE" || text == u"1")
    FSQLType = dtORACLE;
  else if (text == u"DB2" || text == u"2")
    FSQLType = dtDB2;
  else
    FSQLType = dtMSSQL;
}

// Turns the server's comma-separated rights text into the option set. Element 0 is not used; 1 and
// 2 are single flags, 3 to 5 hold one letter per right, 6 is the design right. For
// "x,Y,N,YYNNNNRYY,,,C" the result is the fifteen pages plus BaseExec, BaseQuery, BaseEdit,
// BaseMoneyReadOnly, BasePrice, BaseAdd and DesignCompany.
void TfrmRadical::SetPower(WideView xInput1, WideView xInput2) {
  // This set stands when the rights text is empty: the fifteen page-hiding options and no right at
  // all. A text that is not empty replaces it below.
  FAppPower = TPowerOptions::Range(BasePage0Hide, BasePage14Hide);
  FGroupList = WideString(xInput2);
  if (xInput1.empty()) {
    FBrain->ZqMessage(u"E", u"000004");
    return;
  }
  std::vector<WideString> items;
  {
    WideString rest(xInput1);
    std::size_t at;
    // Empty elements are kept, since each right is found by its place: "A,,B" gives three
    // elements. The piece after the last comma is added once the loop ends.
    while ((at = rest.find(u',')) != WideString::npos) {
      items.push_back(rest.substr(0, at));
      rest.erase(0, at + 1);
    }
    items.push_back(rest);
  }
  // An element beyond the end of a short text reads as empty and so grants nothing.
  auto item = [&](std::size_t i) { return i < items.size() ? items[i] : WideString(); };
  // Character n (from 1) of an element is "Y" (or the given letter).
  auto at = [](const WideString& s, std::size_t n, char16_t c) { return n <= s.size() && s[n - 1] == c; };

  FAppPower = TPowerOptions::Range(BasePage0, BasePage14);
  const WideString e1 = item(1), e2 = item(2), e3 = item(3), e4 = item(4), e5 = item(5), e6 = item(6);
  if (e1 == u"Y" || e1 == u"y") FAppPower.Include(BaseExec);
  if (e2 == u"Y" || e2 == u"y") FAppPower.Include(BaseData);
  // The order matches letters 1 to 6 of element 3; moving an entry would give users a different
  // right.
  const TPowerOption base6[] = {BaseQuery, BaseEdit, BaseDelete, BaseConfirm, BaseUnConfirm, BaseOutput};
  for (std::size_t i = 0; i < 6; ++i)
    if (at(e3, i + 1, u'Y')) FAppPower.Include(base6[i]);
  // Letter 7 governs money and letter 8 price. "Y" gives the full option and "R" the read-only
  // one, so the two exclude each other; any other letter gives neither.
  if (at(e3, 7, u'Y'))
    FAppPower.Include(BaseMoney);
  else if (at(e3, 7, u'R'))
    FAppPower.Include(BaseMoneyReadOnly);
  if (at(e3, 8, u'Y'))
    FAppPower.Include(BasePrice);
  else if (at(e3, 8, u'R'))
    FAppPower.Include(BasePriceReadOnly);
  if (at(e3, 9, u'Y')) FAppPower.Include(BaseAdd);
  if (at(e3, 10, u'Y')) FAppPower.Include(BaseInvalid);
  if (at(e3, 11, u'Y')) FAppPower.Include(BaseExportOut);
  // Elements 4 and 5 share one layout of seven letters. The sum relies on the options being
  // consecutive from GroupQuery and OtherQuery: letter 4 gives i = 3, which is GroupConfirm or
  // OtherConfirm.
  for (int i = 0; i < 7; ++i) {
    if (at(e4, i + 1, u'Y')) FAppPower.Include(static_cast<TPowerOption>(GroupQuery + i));
    if (at(e5, i + 1, u'Y')) FAppPower.Include(static_cast<TPowerOption>(OtherQuery + i));
  }
  // Unlike elements 1 and 2, the letter must be upper case and stand alone.
  if (e6 == u"C")
    FAppPower.Include(DesignCompany);
  else if (e6 == u"P")
    FAppPower.Include(DesignPersonal);
}

void TfrmRadical::SetDisplayStyle() {
  // A second language counts when both the language and its code page are set; one without the
  // other is ignored.
  const bool second = !Language2().empty() && !UICodePage2().empty();
  const WideString lang = second ? Language2() : FLanguage;
  // Texts already fit when the language is "CHT", the system's code page is 950 and no second
  // language is set. In that case the display conversion is skipped.
  const bool needed = FLanguage != u"CHT" || plat::Locale().ansiCodePage != 950 || second;
  if (!needed || !DDCenter) return;
  const WideString programID = plat::UpperCase(GetProgramID());
  // An owned window is passed on without a class list or data module; a window without owner hands
  // over both.
  if (Owner())
    DDCenter->SetDDObject(lang, programID, u"", 0, nullptr, this);
  else
    DDCenter->SetDDObject(lang, programID, AllClassName(), 0, FDM, this);
}

void TfrmRadical::SetAllClassName() { ZqFormCore::SetAllClassName(Name()); }

// Null means that the window has no data module, and ResourcesRead then makes none. TModuleForm
// answers its own data module class here.
TDMClass TfrmRadical::getDMClass() { return nullptr; }

// The data module's OnCreate may look up the window's components, and the
// window's resources may name the data module's ("dmOrder.dsMain"): it comes
// between the two.
void TfrmRadical::ResourcesRead() {
  TZqForm::ResourcesRead();
  const plat::ClassInfo* dmClass = getDMClass();
  if (!dmClass) return;
  plat::Component* made = dmClass->Create(this);
  FDM = dynamic_cast<TdmRadical*>(made);
  // The window owns the new object, so one of the wrong class is freed before the error is raised.
  // FDM is null at this point, as the cast failed.
  if (!FDM) {
    made->Free();
    throw plat::ResourceError(u"The data module class " + dmClass->Name() + u" of " + ClassName() +
                              u" is no TdmRadical");
  }
}

void TfrmRadical::SetModiCounterValue(const WideString&, const Variant& xValues, Variant& values) { values = xValues; }

// The program ID follows from the module's file name. Renaming the file of a library can therefore
// make the comparison in CheckHostArray fail.
WideString TfrmRadical::GetProgramID() { return GetModuleBaseName(); }

// A minimized window is restored first. With xStyle True the call returns after the window has
// closed, otherwise at once; the answer is True either way.
bool TfrmRadical::ViewForm(bool xStyle) {
  if (GetWindowState() == plat::ui::wsMinimized) SetWindowState(plat::ui::wsNormal);
  if (xStyle)
    ShowModal();
  else
    Show();
  return true;
}

// Starts from the saved base each time, so repeated calls do not pile up texts. Endings that
// FormShow added to the title are not part of that base.
void TfrmRadical::RebuildCaption() {
  SetCaption(OriginalCaption + (ShowCaptionDetail ? FVersionCaption : WideString()) + StatusCaption);
}

// ---- Window handlers ------------------------------------------------------------------

void TfrmRadical::DoFormShow() { TZqForm::DoFormShow(); }

// FormShow calls this once a minimized window has been restored and before it comes to the front,
// so the user's layout is in place by then.
void TfrmRadical::OnShowAction() { ApplyUserFormStyle(); }

void TfrmRadical::CreateParams() {
  // A library window is a top-level window of the desktop, not of the
  // host's window, and gets a taskbar button of its own.
  if (RunsAsLibrary() && !FEmbed) FOwnerWindow = 0;
  FAppWindowStyle = true;
}

void TfrmRadical::FormShow(Component* Sender) {
  TZqForm::FormShow(Sender);
  CreateParams();
  if (GetWindowState() == plat::ui::wsMinimized) SetWindowState(plat::ui::wsNormal);
  OnShowAction();
  BringToFront();
  if (!RunsAsLibrary()) FBrain->SetTorsetC(Variant(plat::com::CreateOleObject(u"TorsetC.Class1")));

  WideString personal;
  if (HavePISData()) personal = u"(" + ClassMessage(u"I00070", u"內含個資資料") + u")";
  WideString suffix;
  // The first matching case wins: a customized screen, then custom phrases, then personal data
  // alone. The first two carry the personal-data note in brackets, so a customized screen with
  // such data ends in " -自定畫面(內含個資資料)" when the built-in texts are used.
  if (IsCusDesignForm()) {
    suffix = u" -" + ClassMessage(u"I00068", u"自定畫面") + personal;
  } else if (IsStartCUSPhrase()) {
    suffix = u" -" + ClassMessage(u"I00069", u"自訂字詞") + personal;
  } else if (HavePISData()) {
    suffix = u" -" + ClassMessage(u"I00070", u"內含個資資料");
  }
  if ((IsCusDesignForm() || IsStartCUSPhrase()) && HavePISData()) RefreshDataLabels();
  if (!suffix.empty()) SetCaption(Caption() + suffix);
}

void TfrmRadical::FormClose(Component*, plat::ui::CloseAction& Action) {
  if (FDesignState || FEndingDesign) {
    // The end of a design keeps the window; EndDesign decides what follows.
    Action = plat::ui::caNone;
    // A close that arrives while FinishDesign is running ends here, so the design is not finished
    // twice.
    if (FEndingDesign) return;
    {
      // The flag is restored at the end of this block, also when FinishDesign throws, and
      // EndDesign runs after that.
      auto ending = plat::SaveAndRestore(FEndingDesign, true);
      FinishDesign();
    }
    EndDesign();
    return;
  }
  // Reached by an ordinary close, outside the design: the connection is closed if the data module
  // has one and it is open.
  if (FDM && FDM->MIDAS && FDM->MIDAS->Connected()) FDM->MIDAS->Close();
}

// The window refuses to close while a child form is marked as open.
void TfrmRadical::FormCloseQuery(Component*, bool& CanClose) { CanClose = !FHaveChildForm; }

void TfrmRadical::FormDestroy(Component*) {
  FERPIIPlatformList.Clear();
  delete FQBEOptionDic;
  // From here on QBEOptionDic answers its empty list instead of a freed one.
  FQBEOptionDic = nullptr;
}

// A failed login sets Error while the window is still being created; the close follows at the
// first paint.
void TfrmRadical::FormPaint(Component*) {
  if (Error) Close();
}

void TfrmRadical::RepaintParentWindow() {
  // An embedding host draws around this window and must follow at once.
  if (FParentWnd != 0) ++FParentRepaints;
}

void TfrmRadical::FormResize(Component* Sender) {
  TZqForm::FormResize(Sender);
  RepaintParentWindow();
}

// The default handling comes first, so the move has been processed before the host is told to
// follow.
void TfrmRadical::WMMove(plat::WinMessage& Message) {
  DefaultHandler(Message);
  RepaintParentWindow();
}

void TfrmRadical::FormActivate(Component*) {
  // Other windows of the process may have set their own separator.
  ApplyDateSeparator();
}
