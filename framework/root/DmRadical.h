#pragma once
// TdmRadical (unit RadicalCD): the root of every data module. It connects to
// the application server and logs in, adapts the client datasets to the
// field lists of the server's queries, and carries what every data module
// shares: the field kinds (edit masks, display and entry texts), the server
// value checks, the system columns with their audit values and the form
// designer of run-time design.
//
// The components (SOB, MIDAS, zFormDesigner1) are declared in the resource
// "TdmRadical.xml"; descendants add theirs in their own resource and declare
// their members with PLAT_MEMBER.
#include <cstdint>
#include <functional>

#include "framework/root/OwnerContract.h"
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/data/DataTypes.h"
#include "platform/object/DataModule.h"

namespace plat::data {
class ClientDataSet;
class DataSet;
class Field;
}  // namespace plat::data
namespace plat::ui {
class Designer;
class Form;
}  // namespace plat::ui

class TBrokers;
class TSimpleObjectBroker;
class TSocketConnection;

using plat::Variant;
using plat::WideString;

// What the data module asks of the window that owns it. The root business
// form fulfils it; an owner that does not (or no owner) gets the neutral
// answers below, with the login context standing in where it knows the value.
class TRadicalFormContract {
 public:
  virtual ~TRadicalFormContract() = default;
  // Program ID of the window (GetProgramID).
  virtual WideString GetProgramID() = 0;
  // Version tag of the company database (FDBVersion).
  virtual WideString DBVersion() const = 0;
  // Data-phase text handed to pick windows ("Insert", "Edit" ...).
  virtual WideString PIS_DataPhase() const { return WideString(); }
  // Locale separators of the login: [date, time, decimal, thousands].
  virtual Variant GetEnvData() const;
  // Interface texts to and from the user's code page.
  virtual WideString ConvertUIString(plat::WideView text) { return WideString(text); }
  virtual WideString RecoverUIString(plat::WideView text) { return WideString(text); }
  // The window's pick window (F2openWin): its rows, or Unassigned.
  virtual Variant F2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                            plat::WideView xFilter, bool xMulti, bool xDefault, plat::WideView xFind, int MsgHandle) {
    return Variant();
  }
  // The property recorder of a run-time design in progress (FProp).
  virtual plat::ui::Form* PropertyRecorder() const { return nullptr; }
};

// One of the twenty system columns every business table carries.
struct TManagerFieldDef {
  const char16_t* Name;
  plat::data::FieldType DataType;
  int Size;  // 0 for the integer columns
  const char16_t* Caption;
};
inline constexpr int c_iManagerFieldCount = 20;
extern const TManagerFieldDef c_ManagerFields[c_iManagerFieldCount];

class TdmRadical : public plat::DataModule {
 public:
  PLAT_DECLARE_CLASS(TdmRadical)
  explicit TdmRadical(plat::Component* AOwner);

  // ---- Components ----------------------------------------------------------
  PLAT_MEMBER(TSimpleObjectBroker, SOB);
  PLAT_MEMBER(TSocketConnection, MIDAS);
  PLAT_MEMBER(plat::ui::Designer, zFormDesigner1);

  // ---- Public fields ---------------------------------------------------------
  Variant FAPPServer;
  // Set by a module: with the value "2" bar-code fields look the code up.
  plat::data::Field* PrdField = nullptr;
  bool RetryUpdate = false;
  TBrokers* Brain = nullptr;
  bool DoNewManagerField = false;
  Variant FPIPFeildOutPut;
  WideString FKeyFields;
  Variant FInitialMainFields;
  Variant FInitialBodyFields;

  // ---- Properties --------------------------------------------------------------
  int DateType() const { return FDateType; }
  void SetDateType(int v) { FDateType = v; }
  const WideString& DateSign() const { return FDateSign; }
  void SetDateSign(plat::WideView v) { FDateSign = WideString(v); }
  bool PowerControl() const { return FPowerControl; }
  void SetPowerControl(bool v) { FPowerControl = v; }
  const WideString& TODAY() const { return FToday; }
  void SetTODAY(plat::WideView v) { FToday = WideString(v); }
  const Variant& TableSchemaData() const { return FTableSchemaData; }
  void SetTableSchemaData(const Variant& v) { FTableSchemaData = v; }
  const WideString& MiddleDBNames() const { return FMiddleDBNames; }
  void SetMiddleDBNames(plat::WideView v) { FMiddleDBNames = WideString(v); }
  bool ActiveAdvDataControl() const { return FActiveAdvDataControl; }
  void SetActiveAdvDataControl(bool v) { FActiveAdvDataControl = v; }
  std::uint8_t TableCount() const { return FTableCount; }
  void SetTableCount(std::uint8_t Value);
  bool AutoCreateTable() const { return FAutoCreateTable; }
  void SetAutoCreateTable(bool Value);
  // The trace of the last server check and pick window.
  const plat::StringList& LastMI() const {
    FlushTrace();
    return FLast_MI;
  }

  // ---- Virtual operations, in slot order ----------------------------------------
  virtual void DefaultData() {}
  virtual void UpdateFlagField(plat::data::DataSet* DataSet);
  // Abstract in the root: raises "Abstract error".
  virtual void SetProvider();
  virtual bool OpenMainDataSet() { return false; }
  virtual bool NeedTableSchema(plat::WideView database) { return false; }
  virtual bool ConnectToServer();
  virtual bool UpdateClient(plat::data::ClientDataSet* xDataSet);
  virtual void OpenExtraDataSet();

  // Makes the fields of each closed dataset whose fields come from its
  // table's schema (SchemaTable, platform/data/SchemaFields.h), from what
  // schemaOf answers for the table (at the connection, the server's
  // TableSchema), and then lets the module take them up (SchemaFieldsMade).
  // A declared field stays the same object. Raises DatabaseError naming
  // the module, the dataset and the table or field at fault.
  void MakeSchemaFields(const std::function<Variant(const WideString& table)>& schemaOf);

  // ---- Server ----------------------------------------------------------------------
  void GetToday();
  Variant GetSrvSQL();
  void DoDataModuleEvent();

  // ---- Field kinds: edit masks and formats --------------------------------------------
  WideString TimeFieldEditMask();
  WideString DayFieldEditMask();
  WideString MonthFieldEditMask();
  WideString DateFieldEditMask();
  WideString MDFieldEditMask();
  WideString YMFieldEditMask();
  WideString YearFieldEditMask();
  WideString PercentFieldEditMask();
  WideString SecondFieldEditMask();
  WideString MinSecFieldEditMask();
  WideString HHMMSSFieldEditMask();
  // Kept texts: every number a rule writes asks for both.
  plat::WideView NumberFieldDisplayFormat();
  plat::WideView NumberFieldEditFormat();

  // ---- Field kinds: handlers (bound as OnGetText, OnSetText, OnValidate) -----------------
  PLAT_HANDLER_OF(TimeFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(TimeFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(TimeFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(HHMMSSFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(HHMMSSFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(HHMMSSFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(DayFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(DayFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(MonthFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(MonthFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(DateFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(DateFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(DateFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(MDFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(MDFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(MDFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(YMFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(YMFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(YMFieldValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(YearFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(YearFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(PercentFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(PercentFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(DiscountFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(DiscountFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(SecondFldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(SecondFldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(MinSecFldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(MinSecFldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(BarCodeFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(PharseFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(DOGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(DOSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(PIPFeildGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  PLAT_HANDLER_OF(NumPIPFeildGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);
  WideString GetPIPFieldText(plat::data::Field* Field, plat::WideView Text, plat::WideView xType);
  bool CheckPIPField(plat::WideView FieldName);

  // ---- Server value checks ---------------------------------------------------------------
  bool CheckReturn(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                   const Variant& xAllValues, Variant& vResult, plat::WideView xShow = u"E",
                   plat::WideView xDataBase = u"");
  bool AdvCheck(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                plat::WideView xPutFields = u"", const Variant& xAllValues = Variant(), plat::WideView xShow = u"E");
  bool BasCheck(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                plat::WideView xPutField = u"", plat::WideView xShow = u"E");
  bool ReferValue(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                  const Variant& xAllValues, Variant& xOut, plat::WideView xDataBase = u"");
  bool GetCheckData(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                    const Variant& xAllValues, Variant& xOut, plat::WideView xDataBase = u"");
  bool KeyCheck(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                plat::WideView xAllKeys = u"", plat::WideView xShow = u"E");
  WideString SetValue(plat::WideView mName, plat::WideView mValue, const Variant& mAllValue);
  WideString GetValue(plat::WideView mName);

  // ---- System columns and audit fields -----------------------------------------------------
  bool ChkManagerField(plat::WideView Value);
  void ShowManagerFields(plat::data::DataSet* DataSet, bool Value);
  void SetManagerFieldLabels(plat::data::DataSet* DataSet, plat::WideView Language);
  void AddManagerFields(plat::data::DataSet* DataSet);
  // The audit columns of a row being inserted (creator, company, groups,
  // FLAG 1) or edited (modifier, FLAG counted on modulo 1000); Marked makes
  // FLAG negative, the mark of a change the server has not seen yet.
  void StampManagerFields(plat::data::DataSet* DataSet, bool Marked);
  void StampManagerFieldsUnmarked(plat::data::DataSet* DataSet);
  void InitRecordFields(plat::data::DataSet* DataSet);

  // ---- Layout events ------------------------------------------------------------------------
  virtual void DataModuleCreate(plat::Component* Sender);
  PLAT_PUBLISH(DataModuleCreate);
  virtual void DataModuleDestroy(plat::Component* Sender);
  PLAT_PUBLISH(DataModuleDestroy);
  PLAT_HANDLER(zFormDesigner1ActiveChanged);
  PLAT_HANDLER_OF(zFormDesigner1CanSelect, plat::Component* Sender, plat::Component* AComponent, bool& Allowed);
  PLAT_HANDLER_OF(zFormDesigner1CanDelete, plat::Component* Sender, plat::Component* AComponent, bool& Allowed);
  PLAT_HANDLER_OF(zFormDesigner1CanRename, plat::Component* Sender, plat::Component* AComponent,
                  const WideString& NewName, bool& CanRename);

  // The owner window's side of the contract; nullptr when the owner has none.
  TRadicalFormContract* OwnerContract() const;

 protected:
  void InitComponents() override;
  // Takes the owner window's design menu for the designer.
  void Loaded() override;
  // The fields from the schema are there now: what the module did with its
  // fields when it was made (before the connection) reaches them too.
  virtual void SchemaFieldsMade() {}

  int FDateType = 1;
  WideString FDateSign;
  bool FPowerControl = true;
  WideString FToday;
  mutable plat::StringList FLast_MI;
  std::uint8_t FTableCount = 0;
  bool FAutoCreateTable = false;
  Variant FTableSchemaData;
  bool FActiveAdvDataControl = false;
  WideString FMiddleDBNames;

 private:
  // What the owner answers, with the neutral answers when it has no contract.
  TOwnerContract<TRadicalFormContract> FOwnerContract;
  WideString OwnerProgramID();
  WideString OwnerDBVersion();
  WideString OwnerDataPhase();
  WideString OwnerConvertUI(plat::WideView text);
  WideString OwnerRecoverUI(plat::WideView text);
  Variant OwnerEnvData();
  WideString DecimalSeparator();
  WideString ThousandSeparator();
  WideString SysParam(plat::WideView key);
  // The coded error of a field kind, then the silent abort.
  [[noreturn]] void RefuseField(plat::WideView code);
  void AdaptToServerFields(const Variant& serverFields);
  // The connection and log-in, in the order ConnectToServer runs them.
  void ResetConnection(const WideString& address, int port, bool supportCallbacks);
  void AttachServer(const WideString& address);
  void FetchTableSchemas();
  int LogIn();
  void TakeDataAccessSettings();
  void FillAudit(plat::data::DataSet* DataSet, bool Marked, bool keepPendingFlag);
  // Every server check writes its trace, and hardly any trace is read: the
  // latest entry of each name waits here, values as they were handed in, and
  // goes into FLast_MI, in the order the names came, when the trace is read.
  struct TTraceEntry {
    WideString name;
    WideString value;
    Variant allValue;
  };
  mutable std::vector<TTraceEntry> FPendingTrace;
  void FlushTrace() const;
};
