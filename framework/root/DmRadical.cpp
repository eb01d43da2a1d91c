/*
 * Connects a window's data module to the application server and prepares its datasets.
 * ConnectToServer drives the work: it locates the server, attaches to it in process or over the
 * socket, logs in, creates and adapts the fields, then opens the datasets. The server object it
 * leaves in FAPPServer also serves later calls for the date and the server's SQL. What belongs to
 * the window, such as program, database version and text conversion, is asked of the owner through
 * its contract, with a fallback when the owner has none. The remaining handlers set up field texts
 * and limit what the run-time designer may touch.
 */
#include "framework/root/DmRadical.h"

#include "framework/transport/DmRadicalConnection.h"
#include "framework/transport/SocketTransport.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/SchemaFields.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Designer.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/KnlRadical.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIni.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

constexpr char16_t kServerProgID[] = u"VORIS01S.Class1";
constexpr int kDefaultServerPort = 211;
// Databases older than this tag get "N" as the last log-in value.
constexpr char16_t kLoginVersionTag[] = u"HXDB16.0.0040";

}  // namespace

Variant TRadicalFormContract::GetEnvData() const { return GetLocaleSeparators(); }

// ---- Class information ----------------------------------------------------------------

namespace {

const plat::ClassInfo& RegisterRadicalClass() {
  using B = plat::ClassBuilder<TdmRadical>;
  // TableCount is registered as an integer but kept in a byte, so the lambda narrows it; only 0 to
  // 255 arrive unchanged.
  return B(u"TdmRadical", plat::DataModule::StaticClass())
      .Integer(u"DateType", &TdmRadical::DateType, &TdmRadical::SetDateType)
      .Text(u"DateSign", &TdmRadical::DateSign, &TdmRadical::SetDateSign)
      .Boolean(u"PowerControl", &TdmRadical::PowerControl, &TdmRadical::SetPowerControl)
      .Text(u"TODAY", &TdmRadical::TODAY, &TdmRadical::SetTODAY)
      .Text(u"MiddleDBNames", &TdmRadical::MiddleDBNames, &TdmRadical::SetMiddleDBNames)
      .Boolean(u"ActiveAdvDataControl", &TdmRadical::ActiveAdvDataControl, &TdmRadical::SetActiveAdvDataControl)
      .Integer(u"TableCount", &TdmRadical::TableCount,
               [](TdmRadical& dm, int v) { dm.SetTableCount(static_cast<std::uint8_t>(v)); })
      .Boolean(u"AutoCreateTable", &TdmRadical::AutoCreateTable, &TdmRadical::SetAutoCreateTable)
      .Register();
}

}  // namespace

const plat::ClassInfo& TdmRadical::StaticClass() {
  static const plat::ClassInfo& info = RegisterRadicalClass();
  return info;
}

TdmRadical::TdmRadical(plat::Component* AOwner) : plat::DataModule(AOwner) {}

void TdmRadical::InitComponents() { plat::InitInheritedComponent(*this); }

void TdmRadical::Loaded() {
  plat::DataModule::Loaded();
  // The designer's menu is the owner window's; a layout cannot name it.
  if (Owner())
    if (auto* pop = dynamic_cast<plat::ui::PopupMenu*>(Owner()->FindComponent(u"FormDesignPop")))
      zFormDesigner1->SetPopupMenu(pop);
}

// The table count and the schema data are reset together. SetTableCount returns at once when the
// count is the same, so a count left over beside emptied data would keep the array from being
// built again.
void TdmRadical::DataModuleCreate(plat::Component* Sender) {
  FPowerControl = true;
  FLast_MI.Clear();
  FPendingTrace.clear();
  FTableCount = 0;
  FAutoCreateTable = false;
  FTableSchemaData = Variant();
  FActiveAdvDataControl = false;
  FMiddleDBNames.clear();
}

void TdmRadical::DataModuleDestroy(plat::Component* Sender) {}

// Takes the place of an abstract method: a call that ends here throws.
void TdmRadical::SetProvider() { throw plat::Exception(u"Abstract error"); }

// ---- The owner window -------------------------------------------------------------------

TRadicalFormContract* TdmRadical::OwnerContract() const { return FOwnerContract.Of(Owner()); }

// The window's own answer goes first, then that of the login context, and with neither the result
// is empty.
WideString TdmRadical::OwnerProgramID() {
  if (TRadicalFormContract* f = OwnerContract()) return f->GetProgramID();
  return Brain ? Brain->ProgramID() : WideString();
}

// The constant at the end gives LogIn a version to compare even without a window contract and a
// login context.
WideString TdmRadical::OwnerDBVersion() {
  if (TRadicalFormContract* f = OwnerContract()) return f->DBVersion();
  return Brain ? Brain->GetDBVersion() : WideString(c_sDefaultDBVersion);
}

WideString TdmRadical::OwnerDataPhase() {
  TRadicalFormContract* f = OwnerContract();
  return f ? f->PIS_DataPhase() : WideString();
}

// Without a contract there is no converter to ask, so the text passes as it is; OwnerRecoverUI
// does the same.
WideString TdmRadical::OwnerConvertUI(WideView text) {
  TRadicalFormContract* f = OwnerContract();
  return f ? f->ConvertUIString(text) : WideString(text);
}

WideString TdmRadical::OwnerRecoverUI(WideView text) {
  TRadicalFormContract* f = OwnerContract();
  return f ? f->RecoverUIString(text) : WideString(text);
}

Variant TdmRadical::OwnerEnvData() {
  if (TRadicalFormContract* f = OwnerContract()) return f->GetEnvData();
  return GetLocaleSeparators();
}

namespace {

// The array comes from the window and may be shorter than expected or no array at all. A missing
// element, or one that cannot be read, gives an empty text, which the callers replace with their
// default.
WideString EnvElement(const Variant& env, int index) {
  try {
    if (plat::VarIsArray(env) && index >= plat::VarArrayLowBound(env, 1) && index <= plat::VarArrayHighBound(env, 1))
      return plat::VarToStr(env[index]);
  } catch (const std::exception&) {
  }
  return WideString();
}

}  // namespace

// Element 2 is the decimal sign and element 3 the thousands sign. With an array bounded 0 to 2
// this finds its element, while ThousandSeparator finds none and answers ",".
WideString TdmRadical::DecimalSeparator() {
  WideString s = EnvElement(OwnerEnvData(), 2);
  return s.empty() ? WideString(u".") : s;
}

WideString TdmRadical::ThousandSeparator() {
  WideString s = EnvElement(OwnerEnvData(), 3);
  return s.empty() ? WideString(u",") : s;
}

WideString TdmRadical::SysParam(WideView key) { return Brain ? Brain->GetKeyValue(key) : WideString(); }

// ---- Connection ------------------------------------------------------------------------

namespace {

// Where the application server is: the first entry of the installation's
// server list (none: this machine on the default port), and whether the
// server may call back.
struct ServerLocation {
  WideString address;
  int port = kDefaultServerPort;
  bool supportCallbacks = false;
};

// The list has two dimensions: row 0 holds the addresses, row 1 the ports, and the second index
// counts the servers. Bounds of 0 to 1 and 0 to 2 describe three servers, of which At(0, 0) and
// At(1, 0) are taken. After a read error, or with an empty second dimension, the address stays
// empty and the port stays 211; the callback setting is taken in either case.
ServerLocation ReadServerLocation() {
  ServerLocation where;
  TStavorIniC ini;
  const Variant& list = ini.RemoteIP();
  if (ini.ErrorCode().empty() && plat::VarIsArray(list) && plat::VarArrayDimCount(list) == 2 &&
      plat::VarArrayHighBound(list, 2) >= plat::VarArrayLowBound(list, 2)) {
    const int first = plat::VarArrayLowBound(list, 2);
    where.address = plat::VarToStr(list.At(0, first));
    where.port = list.At(1, first).ToInt();
  }
  where.supportCallbacks = ini.MidasSupportCallBack();
  return where;
}

}  // namespace

// Returns true only for log-in code 0, yet a refused log-in does not stop the sequence: the
// settings are still taken, the fields adapted and the datasets opened. Without a server object it
// returns false before the log-in, and nothing is opened.
bool TdmRadical::ConnectToServer() {
  if (!Brain) throw plat::Exception(u"The data module has no login context to connect with");
  const ServerLocation where = ReadServerLocation();
  // Address, port and callbacks must be in place before AttachServer, which may open the socket
  // with them.
  ResetConnection(where.address, where.port, where.supportCallbacks);
  if (!MIDAS->Connected()) AttachServer(where.address);
  // No data module of the system asks for table schemas; the hook stays for
  // one that does.
  if (NeedTableSchema(Brain->DataBase())) FetchTableSchemas();
  if (!plat::com::IsAutomationObject(FAPPServer)) return false;
  const int answer = LogIn();
  TakeDataAccessSettings();
  // The server answers the schema of the login company's tables only.
  if (answer == 0)
    MakeSchemaFields([this](const WideString& table) {
      std::vector<Variant> args{Variant(table)};
      return plat::com::OleCallRef(FAPPServer, u"TableSchema", args);
    });
  // This has to stand between making the fields and opening the datasets. It can only adapt fields
  // that already exist, and like MakeSchemaFields it passes over datasets that are open.
  AdaptToServerFields(plat::com::OleCall(FAPPServer, u"GetFields"));
  OpenMainDataSet();
  OpenExtraDataSet();
  return answer == 0;
}

// Creates the fields of each closed dataset that names a SchemaTable, from the columns schemaOf
// returns for that table. The function is passed in, so this method does not depend on where the
// schema comes from. Errors are thrown again with the module and dataset in front, as in
// "dmOrder.CDSMAIN: ...", because the inner message alone would not tell which dataset failed.
void TdmRadical::MakeSchemaFields(const std::function<Variant(const WideString& table)>& schemaOf) {
  const WideString module = Name().empty() ? ClassName() : Name();
  bool made = false;
  // The loop runs over a copy of the list, so components that come or go while fields are made
  // cannot upset it.
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    // An open dataset has the fields it opened with.
    if (!ds || ds->Active()) continue;
    const WideString where = module + u"." + ds->Name();
    if (ds->SchemaTable().empty()) {
      // Field settings need fields to apply to. Without a table none are made here, so such
      // settings raise an error that names the first of them instead of being silently dropped.
      if (!ds->FieldSettingsList().empty())
        throw plat::DatabaseError(where + u": <Field> " + ds->FieldSettingsList().front().field +
                                  u", but the fields come from no table (SchemaTable)");
      continue;
    }
    Variant schema;
    try {
      schema = schemaOf(ds->SchemaTable());
    } catch (const std::exception& e) {
      throw plat::DatabaseError(where + u": table " + ds->SchemaTable() + u": " + plat::ExceptionMessage(e));
    }
    try {
      plat::data::MakeSchemaFields(*ds, plat::data::SchemaColumnsOf(schema));
    } catch (const std::exception& e) {
      throw plat::DatabaseError(where + u": " + plat::ExceptionMessage(e));
    }
    made = true;
  }
  // Called once after the loop, when the fields of all datasets are there, and not at all if none
  // were made.
  if (made) SchemaFieldsMade();
}

// Closes a connection left open and points the socket at the server.
void TdmRadical::ResetConnection(const WideString& address, int port, bool supportCallbacks) {
  // An open connection belongs to the former server, so it is closed before the new address and
  // port are set.
  if (MIDAS->Connected()) MIDAS->Close();
  MIDAS->SetAddress(address);
  MIDAS->SetObjectBroker(nullptr);
  MIDAS->SetPort(port);
  MIDAS->SetSupportCallbacks(supportCallbacks);
}

// The server object: created in process when the server is this machine
// (unless the installation sends it through the socket too), else reached
// over the socket.
void TdmRadical::AttachServer(const WideString& address) {
  if (IsLocalHostIP(address) && !LocalServerThroughSocket()) {
    Variant server(plat::com::CreateOleObject(kServerProgID));
    // The in-process object is handed to MIDAS as well, so that datasets working through the
    // connection and direct calls through FAPPServer reach the same server.
    MIDAS->SetAppServer(server);
    FAPPServer = server;
    return;
  }
  // The server object is taken from the connection only after it has been opened.
  MIDAS->Open();
  FAPPServer = MIDAS->AppServer();
}

void TdmRadical::FetchTableSchemas() {
  // The server answers through the argument, not the return value: the array goes out in args[0],
  // is filled there and has to be copied back.
  std::vector<Variant> args{FTableSchemaData};
  plat::com::OleCallRef(FAPPServer, u"TableSchema", args);
  FTableSchemaData = args[0];
}

// Logs the user in with the program, company, database and rights setting;
// answers the server's code (0: logged in). The field lists of an earlier
// log-in no longer hold.
int TdmRadical::LogIn() {
  const WideString dbVersion = OwnerDBVersion();
  // Nine elements, 0 to 8, which the server receives as one argument. It can tell them apart only
  // by position, so their order must not change.
  Variant login = plat::VarArrayCreate({{0, 8}});
  login[0] = Brain->ProgramID();
  login[1] = Brain->UserID();
  login[2] = Brain->CompanyID();
  login[3] = Brain->DataBase();
  login[4] = WideString(FPowerControl ? u"True" : u"False");
  login[5] = Brain->ComputerIP();
  login[6] = Brain->ComputerName();
  login[7] = dbVersion;
  // The versions are compared as text, character by character: "HXDB16.0.0039" sorts before the
  // tag and gives "N", while "HXDB16.0.0040" and later tags of the same form give "Y".
  login[8] = WideString(plat::CompareStr(dbVersion, kLoginVersionTag) < 0 ? u"N" : u"Y");
  FInitialMainFields = Variant();
  FInitialBodyFields = Variant();
  std::vector<Variant> args{login};
  // Over the socket the server logs in only the user the host shell signed
  // on; a server in process takes no ticket and leaves it be.
  const WideString ticket = Brain->ServerTicket();
  // The ticket travels as a second argument; when it is empty the call has the login array alone.
  if (!ticket.empty()) args.emplace_back(ticket);
  return plat::com::OleCallRef(FAPPServer, u"Connect", args).ToInt();
}

// The user's data-access settings the server answers after the log-in.
void TdmRadical::TakeDataAccessSettings() {
  // The answer is one text of name and value lines, which the string list splits so that each
  // setting can be fetched by name.
  plat::StringList server;
  server.SetText(plat::VarToStr(plat::com::OleCall(FAPPServer, u"SvrData")));
  Brain->SetServer(server);
  Brain->SetDataUser(server.Value(u"DATA_USER"));
  Brain->SetDataUserFieldName(server.Value(u"DATA_USER_FIELDNAME"));
  Brain->SetDataGroup(server.Value(u"DATA_GROUP"));
  Brain->SetDataParentGroup(server.Value(u"DATA_PARENTGROUP"));
  // Both switches are on only for exactly "Y"; another answer, a small "y" included, leaves them
  // off.
  Brain->SetAdvDataControl(server.Value(u"ADVDATACONTROL") == u"Y");
  FActiveAdvDataControl = server.Value(u"ACTIVEADVDATACONTROL") == u"Y";
  FMiddleDBNames = server.Value(u"MIDDLEDBNAMES");
}

namespace {

Variant NewNameArray(int count) {
  // No fields still gives an array, with bounds 0 to -1, so code that walks it from low to high
  // bound simply does nothing. A count of 3 gives bounds 0 to 2, filled with empty texts.
  if (count <= 0) return plat::VarArrayCreate({{0, -1}});
  Variant a = plat::VarArrayCreate({{0, count - 1}});
  for (int i = 0; i < count; ++i) a[i] = WideString();
  return a;
}

// An answer that is no array gives an empty list, and AdaptToServerFields then leaves the field
// kinds alone.
std::vector<WideString> FieldEntries(const Variant& serverFields) {
  std::vector<WideString> entries;
  if (!plat::VarIsArray(serverFields)) return entries;
  const int low = plat::VarArrayLowBound(serverFields, 1);
  const int high = plat::VarArrayHighBound(serverFields, 1);
  for (int i = low; i <= high; ++i) entries.push_back(plat::VarToStr(serverFields[i]));
  return entries;
}

}  // namespace

// A field a module declares but the company's database lacks becomes an
// internal calculated field: it stays usable on the client and never goes to
// the server.
void TdmRadical::AdaptToServerFields(const Variant& serverFields) {
  // Each entry is searched for a query name closed by a bar and for field names between commas, as
  // in "QRYMAIN|,ID,NAME,". A dataset is matched to its entry by the query name, then each of its
  // fields is looked up there. For CDSMAIN and CDSBODY1 the declared field names are also noted in
  // order.
  const std::vector<WideString> entries = FieldEntries(serverFields);
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    if (!ds) continue;
    Variant* initial = nullptr;
    if (plat::SameText(ds->Name(), u"CDSMAIN")) {
      FInitialMainFields = NewNameArray(ds->FieldCount());
      initial = &FInitialMainFields;
    } else if (plat::SameText(ds->Name(), u"CDSBODY1")) {
      FInitialBodyFields = NewNameArray(ds->FieldCount());
      initial = &FInitialBodyFields;
    }
    // The name arrays were created just above, so an open CDSMAIN or CDSBODY1 ends up with an
    // array of the right length holding empty names.
    if (ds->Active() || ds->Name().empty()) continue;

    WideString query;
    if (plat::data::DataSetField* parent = ds->DataSetField()) {
      // A nested dataset is known by the field that holds it, from "QRY" onward: "adsQryBody1"
      // becomes "QRYBODY1". A name without "QRY" is used whole.
      const WideString name = plat::UpperCase(parent->FieldName());
      const std::size_t at = name.find(u"QRY");
      query = at == WideString::npos ? name : name.substr(at);
    } else if (plat::SameText(ds->Name(), u"CDSMAIN")) {
      query = u"QRYMAIN";
    } else {
      continue;
    }

    // The bar closes the name, so "QRYBODY1|" is not found in an entry for "QRYBODY10|". The first
    // entry that matches is used.
    const WideString key = query + u"|";
    WideString entry;
    bool found = false;
    for (const WideString& e : entries) {
      WideString upper = plat::UpperCase(e);
      if (upper.find(key) != WideString::npos) {
        entry = std::move(upper);
        found = true;
        break;
      }
    }
    // Without an entry nothing is known about the server's fields, so the declared ones are kept;
    // otherwise every field would count as lacking.
    if (!found) continue;

    int index = 0;
    for (Field* f : std::vector<Field*>(ds->Fields())) {
      // The name is noted before nested dataset fields are skipped, so position i in the array is
      // field i of the dataset.
      if (initial) (*initial)[index] = f->FieldName();
      ++index;
      if (f->DataType() == plat::data::ftDataSet) continue;
      // The commas on both sides make the match exact: "NAME" is not found in ",NAME2,". Only data
      // fields are changed; those already calculated or looked up keep their kind.
      if (entry.find(u"," + plat::UpperCase(f->FieldName()) + u",") == WideString::npos &&
          f->FieldKind() == plat::data::fkData) {
        f->SetFieldKind(plat::data::fkInternalCalc);
        if (f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString) f->SetSize(1);
      }
    }
  }
}

// With no server object FToday keeps its value. When the call fails, this machine's date is used,
// written as eight digits with the year first.
void TdmRadical::GetToday() {
  if (!plat::com::IsAutomationObject(FAPPServer)) return;
  try {
    FToday = plat::VarToStr(plat::com::OleCall(FAPPServer, u"Whatis", {Variant(u"TODAY")}));
  } catch (const std::exception&) {
    FToday = plat::FormatDateTime(u"yyyymmdd", plat::Today());
  }
}

// Callers get an array or an empty Variant, never an exception derived from the two types caught
// here: a failure goes to the alert log under the program's name. There are two handlers because
// the platform's exception carries a wide message, while a standard one has a narrow text to
// convert first.
Variant TdmRadical::GetSrvSQL() {
  Variant result;
  const WideString programID = OwnerProgramID();
  try {
    Variant answer = plat::com::OleCall(FAPPServer, u"SvrSQL", {Variant(programID)});
    if (plat::VarIsArray(answer)) result = answer;
  } catch (const plat::Exception& e) {
    WriteAlertLog(programID, u"RadicalCD.GetSrvSQL:" + e.Message(), u"D");
  } catch (const std::exception& e) {
    WriteAlertLog(programID, u"RadicalCD.GetSrvSQL:" + plat::W(e.what()), u"D");
  }
  return result;
}

bool TdmRadical::UpdateClient(ClientDataSet* xDataSet) { return ApplyUpdatesRetry(Brain, xDataSet, RetryUpdate); }

// Opens the nested datasets that are still closed. ConnectToServer calls it after OpenMainDataSet,
// since a nested dataset draws its rows from the field of its parent.
void TdmRadical::OpenExtraDataSet() {
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    if (ds && ds->DataSetField() && !ds->Active()) ds->Open();
  }
}

// Fits the fields to the owner window: display labels are converted for every field type, text
// handlers are attached to wide string fields only. The labels are converted from their current
// text, so a second call converts them again.
void TdmRadical::DoDataModuleEvent() {
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    if (!ds) continue;
    // Each DisableControls needs its EnableControls. The handler below restores the controls
    // before passing the error on; otherwise those bound to the dataset would stay cut off from
    // it.
    ds->DisableControls();
    try {
      for (Field* f : ds->Fields()) {
        f->SetDisplayLabel(OwnerConvertUI(f->DisplayLabel()));
        if (f->DataType() != plat::data::ftWideString) continue;
        // Only a free event is taken, so a handler the module has set for a field stays in force.
        if (!f->OnGetText.Assigned()) f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::DOGetText>(this);
        if (!f->OnSetText.Assigned()) f->OnSetText = plat::data::FieldSetTextEvent::Bind<&TdmRadical::DOSetText>(this);
      }
    } catch (...) {
      ds->EnableControls();
      throw;
    }
    ds->EnableControls();
  }
}

// ---- Table schema ----------------------------------------------------------------------

void TdmRadical::SetTableCount(std::uint8_t Value) {
  // Setting the same count again changes nothing, so entries already filled in survive. Another
  // count above 0 replaces them with blank ones, so the count has to be set before the entries are
  // filled.
  if (Value == FTableCount) return;
  FTableCount = Value;
  if (Value == 0) {
    FTableSchemaData = Variant();
    return;
  }
  if (plat::VarIsArray(FTableSchemaData))
    plat::VarArrayRedim(FTableSchemaData, Value);
  else
    FTableSchemaData = plat::VarArrayCreate({{0, Value}});
  // Element 0 holds the auto-create flag and the tables start at 1. A count of 3 gives bounds 0 to
  // 3, with elements 1 to 3 each an array of three values.
  FTableSchemaData[0] = FAutoCreateTable;
  for (int i = 1; i <= Value; ++i) FTableSchemaData[i] = plat::VarArrayCreate({{0, 2}});
}

void TdmRadical::SetAutoCreateTable(bool Value) {
  // The flag is kept in the member even when there is no array yet, and SetTableCount copies it in
  // later, so the two properties can be set in either order.
  FAutoCreateTable = Value;
  if (plat::VarIsArray(FTableSchemaData)) FTableSchemaData[0] = Value;
}

// ---- Run-time design -------------------------------------------------------------------

namespace {

// Bars, buttons of bars, status bars and grids are the window's frame, not
// its layout.
bool IsDesignFrame(const plat::Component& c) {
  // The classes are compared by name along the inheritance chain, so descendants count as frame
  // too and no header of these grid and bar classes is needed.
  static constexpr const char16_t* kFrames[] = {
      u"TToolBar",           u"TToolButton", u"TCustomStatusBar", u"TStatusBar",    u"TdxStatusBar",
      u"TdxCustomStatusBar", u"TCustomGrid", u"TDBGrid",          u"TcxCustomGrid", u"TcxGrid",
  };
  for (const char16_t* name : kFrames)
    if (c.InheritsFrom(name)) return true;
  return false;
}

}  // namespace

void TdmRadical::zFormDesigner1CanSelect(plat::Component* Sender, plat::Component* AComponent, bool& Allowed) {
  plat::ui::Control* control = AComponent ? AComponent->AsControl() : nullptr;
  // The checks run from left to right, and a missing component already fails at the first, so
  // AComponent is not used when it is null. Besides frame parts, the control named stWarningMsg
  // and those placed at Left -1000 cannot be selected.
  Allowed = control && !IsDesignFrame(*AComponent) && !plat::SameText(AComponent->Name(), u"stWarningMsg") &&
            control->Left() != -1000;
}

void TdmRadical::zFormDesigner1CanDelete(plat::Component* Sender, plat::Component* AComponent, bool& Allowed) {
  // Refused for every component: a run-time design may change the controls but not remove them.
  Allowed = false;
}

// CanRename is left untouched, so the value the designer passes in decides.
void TdmRadical::zFormDesigner1CanRename(plat::Component* Sender, plat::Component* AComponent,
                                         const WideString& NewName, bool& CanRename) {}

void TdmRadical::zFormDesigner1ActiveChanged(plat::Component* Sender) {
  TRadicalFormContract* contract = OwnerContract();
  plat::ui::Form* recorder = contract ? contract->PropertyRecorder() : nullptr;
  // The handler runs when the design starts and when it ends. The property recorder, if the window
  // has one, is added to the designer's change notices at the start and removed at the end; the
  // two calls have to stay paired.
  if (zFormDesigner1->Active()) {
    if (recorder) zFormDesigner1->AddChangeNotifyForm(recorder);
    return;
  }
  // The owner's close handler ends the design.
  if (Owner())
    if (plat::ui::Form* owner = Owner()->AsForm()) owner->Close();
  if (recorder) zFormDesigner1->RemoveChangeNotifyForm(recorder);
}
