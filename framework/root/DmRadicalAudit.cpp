// System columns: the twenty columns every business table carries, added
// to datasets that lack them, labelled by language, shown or hidden together
// and filled with the audit values when a row is added or edited.
#include "framework/root/DmRadical.h"
#include "platform/core/DateTime.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/KnlRadical.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::ControlsOff;
using plat::data::DataSet;
using plat::data::Field;
using plat::data::ftInteger;
using plat::data::ftWideString;

// Drives everything below that touches the system columns: the name test, showing and hiding, and
// field creation walk this table, while labelling uses kLabels further down, so a new column needs
// a row in both. Datasets are prepared first, by adding the missing fields and then labelling
// them. Later, when a row is inserted or edited, UpdateFlagField or one of the Stamp methods
// passes it to FillAudit, which writes according to the dataset's state. Columns a dataset lacks
// are passed over. The count constant in the header must match the rows here, because a shortfall
// would leave entries with a null name for the loops to read.
const TManagerFieldDef c_ManagerFields[c_iManagerFieldCount] = {
    {u"COMPANY", ftWideString, 20, u"公司代號"},
    {u"CREATOR", ftWideString, 10, u"建立者"},
    {u"USR_GROUP", ftWideString, 10, u"群組代號"},
    {u"CREATE_DATE", ftWideString, 8, u"建立日期"},
    {u"MODIFIER", ftWideString, 10, u"修改者"},
    {u"MODI_DATE", ftWideString, 8, u"修改日期"},
    {u"FLAG", ftInteger, 0, u"旗標"},
    {u"CREATE_TIME", ftWideString, 8, u"建立時間"},
    {u"MODI_TIME", ftWideString, 8, u"修改時間"},
    {u"TRANS_TYPE", ftWideString, 4, u"TRANS_TYPE"},
    {u"TRANS_NAME", ftWideString, 20, u"TRANS_NAME"},
    {u"sync_date", ftWideString, 8, u"sync_date"},
    {u"sync_time", ftWideString, 12, u"sync_time"},
    {u"sync_mark", ftWideString, 1, u"sync_mark"},
    {u"sync_count", ftInteger, 0, u"sync_count"},
    {u"DataUser", ftWideString, 10, u"資料歸屬人員"},
    {u"DataGroup", ftWideString, 10, u"資料歸屬群組"},
    {u"KVS_FLOWID", ftWideString, 50, u"智能流程主ID"},
    {u"OV_ERPMA001", ftWideString, 20, u"OV表單代號"},
    {u"OV_ERPMA002", ftWideString, 40, u"OV表單序號"},
};

namespace {

// One system column with its label for "CHT", for "CHS" and for any other language value.
struct ManagerLabel {
  const char16_t* name;
  const char16_t* cht;
  const char16_t* chs;
  const char16_t* other;  // nullptr: the label stays as it is
};

constexpr ManagerLabel kLabels[] = {
    {u"COMPANY", u"公司代號", u"公司代号", u"COMPANY"},
    {u"CREATOR", u"建立者", u"建立者", u"CREATOR"},
    {u"USR_GROUP", u"群組代號", u"群组代号", u"USR_GROUP"},
    {u"MODIFIER", u"修改者", u"修改者", u"MODIFIER"},
    {u"FLAG", u"旗標", u"旗标", u"FLAG"},
    {u"CREATE_DATE", u"建立日期", u"建立日期", u"CREATE_DATE"},
    {u"MODI_DATE", u"修改日期", u"修改日期", u"MODI_DATE"},
    {u"DataUser", u"資料歸屬人員", u"资料归属人员", u"DataUser"},
    {u"DataGroup", u"資料歸屬群組", u"资料归属群组", u"DataGroup"},
    {u"KVS_FLOWID", u"智能流程主ID", u"智能流程主ID", u"KVS_FLOWID"},
    {u"OV_ERPMA001", u"OV表單代號", u"OV窗体代号", u"OV_ERPMA001"},
    {u"OV_ERPMA002", u"OV表單序號", u"OV窗体序号", u"OV_ERPMA002"},
    {u"CREATE_TIME", u"建立時間", u"建立时间", nullptr},
    {u"MODI_TIME", u"修改時間", u"修改时间", nullptr},
    {u"TRANS_TYPE", u"TRANS_TYPE", u"TRANS_TYPE", u"TRANS_TYPE"},
    {u"TRANS_NAME", u"TRANS_NAME", u"TRANS_NAME", u"TRANS_NAME"},
    {u"sync_date", u"sync_date", u"sync_date", u"sync_date"},
    {u"sync_time", u"sync_time", u"sync_time", u"sync_time"},
    {u"sync_mark", u"sync_mark", u"sync_mark", u"sync_mark"},
    {u"sync_count", u"sync_count", u"sync_count", u"sync_count"},
};

// An empty definition list stays empty, since adding to it here would leave a list that describes
// system columns alone.
void AddMissingDef(DataSet* ds, const TManagerFieldDef& def) {
  // Definitions a dataset was created from must know the field, or the
  // next creation from them would miss it.
  plat::data::FieldDefs& defs = ds->FieldDefs();
  if (defs.Count() > 0 && defs.IndexOf(def.Name) < 0) defs.Add(def.Name, def.DataType, def.Size);
}

// Writes an audit value; columns the dataset lacks are skipped.
void PutAudit(DataSet* ds, WideView name, const Variant& value) {
  if (Field* f = ds->FindField(name)) SetFieldByVariant(f, value, true);
}

// Yields eight characters, such as "09:05:30", which just fills the time columns of size 8. The
// date columns take FToday instead, so date and time come from different sources.
WideString NowTime() { return plat::FormatDateTime(u"hh:nn:ss", plat::Now()); }

}  // namespace

// Ignores case but compares the whole text, so "company" matches and "COMPANY " with a trailing
// space does not.
bool TdmRadical::ChkManagerField(WideView Value) {
  for (const TManagerFieldDef& def : c_ManagerFields)
    if (plat::SameText(Value, def.Name)) return true;
  return false;
}

void TdmRadical::ShowManagerFields(DataSet* DataSet, bool Value) {
  ControlsOff off(DataSet);
  for (const TManagerFieldDef& def : c_ManagerFields)
    if (Field* f = DataSet->FindField(def.Name)) {
      // One value drives both settings: columns being shown become read-only, and hiding them
      // lifts that again.
      f->SetVisible(Value);
      f->SetReadOnly(Value);
    }
}

void TdmRadical::SetManagerFieldLabels(DataSet* DataSet, WideView Language) {
  ControlsOff off(DataSet);
  for (const ManagerLabel& label : kLabels) {
    Field* f = DataSet->FindField(label.name);
    if (!f) continue;
    // The language code must match exactly, including case; "cht" would get the label for other
    // languages.
    const char16_t* text = Language == u"CHT" ? label.cht : Language == u"CHS" ? label.chs : label.other;
    if (text) f->SetDisplayLabel(text);
  }
  for (const char16_t* name : {u"CREATE_DATE", u"MODI_DATE", u"sync_date"})
    if (Field* f = DataSet->FindField(name)) {
      // The handler is bound to this module, so the module has to stay alive as long as these
      // fields can ask for their text.
      f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::DateFieldGetText>(this);
      f->SetDisplayWidth(15);
    }
  // Hides these four whatever their state was, so calling ShowManagerFields with true afterwards
  // brings them back into view.
  if (DoNewManagerField)
    for (const char16_t* name : {u"CREATE_TIME", u"MODI_TIME", u"TRANS_TYPE", u"TRANS_NAME"})
      if (Field* f = DataSet->FindField(name)) f->SetVisible(false);
}

// Can be repeated, as fields already present are skipped. The dataset is left closed even when
// nothing was added, so the caller has to open it again.
void TdmRadical::AddManagerFields(DataSet* DataSet) {
  // New fields belong to the dataset's owner, or to the dataset itself when it has none; the same
  // component is searched for name clashes below.
  plat::Component* owner = DataSet->Owner() ? DataSet->Owner() : DataSet;
  for (const TManagerFieldDef& def : c_ManagerFields) {
    if (DataSet->FindField(def.Name)) continue;
    Field* f = plat::data::CreateField(def.DataType, owner);
    try {
      if (def.Size > 0) f->SetSize(def.Size);
      // Closing comes before the field is attached, because the field list of an open dataset
      // can't be changed.
      if (DataSet->Active()) DataSet->Close();
      f->SetFieldName(def.Name);
      // A dataset named "Main" gets "MainFLAG" for FLAG. If the dataset has no name, or the owner
      // already has a component so called, the field stays unnamed rather than clash.
      const WideString componentName = DataSet->Name() + def.Name;
      if (!DataSet->Name().empty() && !owner->FindComponent(componentName)) f->SetName(componentName);
      f->SetDataSet(DataSet);
      f->SetVisible(false);
    } catch (...) {
      // Until the steps above have all succeeded the field may be half set up, so it is freed
      // before the error goes on to the caller.
      f->Free();
      throw;
    }
    AddMissingDef(DataSet, def);
  }
  // Databases of older versions hold the company code in 10 characters.
  if (Field* company = DataSet->FindField(u"COMPANY"); company && company->Size() == 10) {
    if (DataSet->Active()) DataSet->Close();
    company->SetSize(20);
    plat::data::FieldDefs& defs = DataSet->FieldDefs();
    // The definition has to follow the field's new size, or the two would disagree at 10 and 20.
    if (int i = defs.IndexOf(u"COMPANY"); i >= 0) defs[i].Size = 20;
  }
  // Walks a copy of the field list, and descends into nested datasets so that detail rows carry
  // the columns too.
  for (Field* f : std::vector<Field*>(DataSet->Fields()))
    if (auto* nestedField = dynamic_cast<plat::data::DataSetField*>(f))
      if (plat::data::DataSet* nested = nestedField->NestedDataSet()) AddManagerFields(nested);
  if (DataSet->Active()) DataSet->Close();
}

// Passing false for keepPendingFlag means that every edit counts: a FLAG of 5 becomes 6, or -6
// when Marked.
void TdmRadical::StampManagerFields(DataSet* DataSet, bool Marked) { FillAudit(DataSet, Marked, false); }

void TdmRadical::StampManagerFieldsUnmarked(DataSet* DataSet) { StampManagerFields(DataSet, false); }

// Writes only while the dataset is in insert or edit state and does nothing in any other. Brain
// must be set by then, as it is used without a test, and FToday must already hold the date to
// stamp.
void TdmRadical::FillAudit(DataSet* DataSet, bool Marked, bool keepPendingFlag) {
  switch (DataSet->State()) {
    case plat::data::dsInsert: {
      PutAudit(DataSet, u"COMPANY", Variant(Brain->CompanyID()));
      PutAudit(DataSet, u"CREATOR", Variant(Brain->UserID()));
      PutAudit(DataSet, u"CREATE_DATE", Variant(FToday));
      PutAudit(DataSet, u"USR_GROUP", Variant(Brain->UserGroup()));
      // A new row starts at 1 or -1 without regard to keepPendingFlag, which matters only for
      // edits.
      PutAudit(DataSet, u"FLAG", Variant(Marked ? u"-1" : u"1"));
      if (DoNewManagerField) {
        PutAudit(DataSet, u"CREATE_TIME", Variant(NowTime()));
        PutAudit(DataSet, u"MODI_TIME", Variant(u""));
        PutAudit(DataSet, u"TRANS_TYPE", Variant(u"P001"));
        PutAudit(DataSet, u"TRANS_NAME", Variant(Brain->ProgramID()));
      }
      PutAudit(DataSet, u"DataUser", Variant(u""));
      PutAudit(DataSet, u"DataGroup", Variant(Brain->DataGroup()));
      break;
    }
    case plat::data::dsEdit: {
      PutAudit(DataSet, u"MODIFIER", Variant(Brain->UserID()));
      PutAudit(DataSet, u"MODI_DATE", Variant(FToday));
      // With a change pending, only the count is left alone; modifier, date and time are still
      // updated.
      if (!keepPendingFlag) {
        Field* flag = DataSet->FindField(u"FLAG");
        // A dataset without a FLAG column counts from 0, and PutAudit then drops the result.
        int n = (flag ? flag->AsInteger() : 0) + 1;
        if (Marked) n = -n;
        n %= 1000;  // keeps the sign of n
        PutAudit(DataSet, u"FLAG", Variant(plat::IntToStr(n)));
      }
      if (DoNewManagerField) PutAudit(DataSet, u"MODI_TIME", Variant(NowTime()));
      break;
    }
    default: break;
  }
}

// Every new row and every edit is marked: the change lives only in the
// client until the change log is sent. A row whose FLAG is already negative
// has a change pending, counted once: editing it again leaves the mark alone,
// so the server sees one step per save whatever the number of edits.
void TdmRadical::UpdateFlagField(DataSet* DataSet) {
  // Stays 0 when the column is missing or its text is no whole number, which counts as nothing
  // pending. Example: an edit turns 5 into -6, and a second edit finds -6 and keeps it.
  int flag = 0;
  if (Field* f = DataSet->FindField(u"FLAG")) {
    int n = 0;
    if (plat::TryStrToInt(plat::Trim(f->AsString()), n)) flag = n;
  }
  FillAudit(DataSet, true, flag < 0);
}

void TdmRadical::InitRecordFields(DataSet* DataSet) { FillNullFields(DataSet); }
