// The header/body window's document copy: the copy dialog fetches an
// existing document through DoGetSource, which collects its values and
// starts a new document; DoCopyDocument then writes those values into the
// new document. Keys and managed columns are never copied, so the new
// document gets its own keys, numbering and audit data when it is saved.
#include <vector>

#include "framework/dialogs/ZqCopy.h"
#include "framework/double/DoubleCF.h"
#include "framework/qbe/QBECF.h"
#include "framework/root/LayoutRows.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

bool InKeyList(WideView keys, const Field* f) {
  return (u"," + plat::UpperCase(keys) + u",").find(u"," + plat::UpperCase(f->FieldName()) + u",") != WideString::npos;
}

// The fields a copy record holds, in the data module's order of the
// dataset's field names; a name the dataset lacks holds no field. The list
// keeps the dataset's field order, so a name the server did not report
// stands for the field at its place.
std::vector<Field*> RecordFields(DataSet* ds, const Variant& names) {
  std::vector<Field*> out;
  if (!plat::VarIsArray(names)) {
    for (Field* f : ds->Fields()) out.push_back(f);
    return out;
  }
  const int low = plat::VarArrayLowBound(names, 1);
  for (int i = low; i <= plat::VarArrayHighBound(names, 1); ++i) {
    const WideString name = plat::VarToStr(names[i]);
    if (!name.empty())
      out.push_back(ds->FindField(name));
    else
      out.push_back(i - low < ds->FieldCount() ? ds->Fields(i - low) : nullptr);
  }
  return out;
}

// A value written past the field's read-only flag, which a designed field
// may carry while the copy still has to fill it.
void WriteLifted(Field* f, const Variant& value) {
  const bool readOnly = f->ReadOnly();
  f->SetReadOnly(false);
  plat::ScopeExit restore([&] { f->SetReadOnly(readOnly); });
  f->SetValue(value);
}

void AppendUnlessInserting(DataSet* ds) {
  if (ds->State() != plat::data::dsInsert) ds->Append();
}

// Element i of a variant array counted from its low bound; unassigned
// outside it.
Variant Element(const Variant& v, int i) {
  if (!plat::VarIsArray(v)) return Variant();
  const int at = plat::VarArrayLowBound(v, 1) + i;
  return at > plat::VarArrayHighBound(v, 1) ? Variant() : v[at];
}

int Count(const Variant& v) {
  return plat::VarIsArray(v) ? plat::VarArrayHighBound(v, 1) - plat::VarArrayLowBound(v, 1) + 1 : 0;
}

// The server's key list of a sub-detail dataset: "CDSHAND" to "CDSHAND5"
// take "H11_KEY" to "H15_KEY", "CDSFOOT" to "CDSFOOT5" "F11_KEY" to
// "F15_KEY"; any other name has none.
WideString OwnKeyListName(WideView dataset) {
  const WideString name = plat::UpperCase(dataset);
  for (const auto& [prefix, kind] : {std::pair<WideView, WideView>{u"CDSHAND", u"H1"}, {u"CDSFOOT", u"F1"}}) {
    if (!name.starts_with(prefix)) continue;
    const WideString rest = name.substr(prefix.size());
    if (rest.empty()) return WideString(kind) + u"1_KEY";
    if (rest.size() == 1 && rest[0] >= u'2' && rest[0] <= u'5') return WideString(kind) + rest + u"_KEY";
  }
  return WideString();
}

}  // namespace

// ---- The command ----------------------------------------------------------------------------

void TfrmDouble::mnuCopyClick(Component*) {
  if (!FQbeForm) CreateQBEForm();
  DoCopyDocument();
}

bool TfrmDouble::ShowCopyDialog(Component* AOwner, DataSet* xDataSet, bool xAllowEmpty, Variant& xExtraCubic,
                                Variant& xBodyRecords, Variant& xMainRecord, WideView xKeyFields,
                                plat::data::DataSource* xDataSource) {
  return ShowCopyForm(AOwner, xDataSet, xDataSource, xKeyFields, xMainRecord, xBodyRecords, xExtraCubic, xAllowEmpty);
}

// ---- The source ------------------------------------------------------------------------------

void TfrmDouble::MainDataToCopy(Field* xField, Variant& xValue) {
  TdmDouble* dm = DoubleDM();
  const bool skip = !dm || InKeyList(dm->HeadKeys(), xField) || dm->ChkManagerField(xField->FieldName());
  xValue = skip ? Variant() : xField->Value();
}

void TfrmDouble::Body1DataToCopy(Field* xField, Variant& xValue) {
  TdmDouble* dm = DoubleDM();
  const bool skip = !dm || InKeyList(dm->BodyKeys(), xField) || dm->ChkManagerField(xField->FieldName());
  xValue = skip ? Variant() : xField->Value();
}

namespace {

// Per dataset named in the list, its rows from the first, each the values
// of its fields in field order; a name that is no client dataset of the
// module leaves its element unassigned.
Variant SourceRecords(plat::Component* module, WideView list) {
  std::vector<Variant> sets;
  for (const WideString& name : SplitNames(list)) {
    auto* ds = dynamic_cast<ClientDataSet*>(module->FindComponent(name));
    if (!ds || !ds->Active()) {
      sets.emplace_back();
      continue;
    }
    plat::data::ControlsOff off(ds);
    std::vector<Variant> rows;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      std::vector<Variant> row;
      for (Field* f : ds->Fields()) row.push_back(f->DataType() == plat::data::ftDataSet ? Variant() : f->Value());
      rows.emplace_back(plat::VarArray::Of(std::move(row)));
    }
    sets.emplace_back(plat::VarArray::Of(std::move(rows)));
  }
  return Variant(plat::VarArray::Of(std::move(sets)));
}

}  // namespace

void TfrmDouble::GetExtraSourceRecords() {
  FHandsSource = Variant();
  if (TdmDouble* dm = DoubleDM(); dm && !plat::Trim(FMainExtraSet).empty())
    FHandsSource = SourceRecords(dm, FMainExtraSet);
}

Variant TfrmDouble::GetBodyBodytSourceRecords() {
  TdmDouble* dm = DoubleDM();
  if (!dm || plat::Trim(FBodyExtraSet).empty()) return Variant();
  return SourceRecords(dm, FBodyExtraSet);
}

bool TfrmDouble::DoGetSource(const Variant& xSourceValues, Variant& xMainRecord, Variant& xBodyRecords,
                             Variant& xExtraCubic) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !plat::VarIsArray(xSourceValues) || !FBrain) return false;
  const std::vector<WideString> keys = SplitNames(dm->HeadKeys());
  const WideString table = FBrain->Server().Value(u"M11_TABLE");
  WideString where;
  for (std::size_t i = 0; i < keys.size(); ++i)
    where += (where.empty() ? u"" : u" and ") + (table.empty() ? keys[i] : table + u"." + keys[i]) + u" = " +
             admtb::Literal(plat::VarToStr(Element(xSourceValues, static_cast<int>(i))));
  if (!FQbeForm) CreateQBEForm();
  SetTableIndex(dm->cdsMain, where, FQbeForm ? FQbeForm->QBEOrder() : WideString());
  if (!dm->cdsMain->Active() || dm->cdsMain->IsEmpty()) {
    FBrain->ZqMessage(u"I", u"000013");
    return false;
  }
  if (!dm->cdsBody1->Active()) dm->cdsBody1->Open();

  // A nested dataset is copied through its own list, never as a value.
  auto collect = [](const std::vector<Field*>& fields, auto&& value) {
    std::vector<Variant> record;
    for (Field* f : fields) {
      Variant v;
      if (f && f->DataType() != plat::data::ftDataSet) value(f, v);
      record.push_back(v);
    }
    return Variant(plat::VarArray::Of(std::move(record)));
  };
  xMainRecord = collect(RecordFields(dm->cdsMain, dm->FInitialMainFields),
                        [this](Field* f, Variant& v) { MainDataToCopy(f, v); });
  GetExtraSourceRecords();

  ClientDataSet* body = dm->cdsBody1;
  const std::vector<Field*> bodyFields = RecordFields(body, dm->FInitialBodyFields);
  std::vector<Variant> rows, extras;
  {
    plat::data::ControlsOff off(body);
    for (body->First(); !body->Eof(); body->Next()) {
      rows.push_back(collect(bodyFields, [this](Field* f, Variant& v) { Body1DataToCopy(f, v); }));
      extras.push_back(GetBodyBodytSourceRecords());
    }
  }
  xBodyRecords = Variant(plat::VarArray::Of(std::move(rows)));
  xExtraCubic = Variant(plat::VarArray::Of(std::move(extras)));
  if (FDataPhase == dpInsert) return false;
  return DoMyAdd(true);
}

// ---- The new document ------------------------------------------------------------------------

namespace {

// The rows of each named sub-detail dataset into the module's dataset of
// that name, leaving out the leading keys that repeat the parent's
// (parentKeys of them) and the managed columns. Nothing is written unless
// every name has its element.
void PutSubDetails(TdmDouble& dm, WideView list, const Variant& records, std::size_t parentKeys,
                   const plat::StringList& server) {
  const std::vector<WideString> names = SplitNames(list);
  if (names.empty() || !plat::VarIsArray(records) || static_cast<int>(names.size()) != Count(records)) return;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Variant rows = Element(records, static_cast<int>(i));
    if (Count(rows) == 0) continue;
    auto* ds = dynamic_cast<ClientDataSet*>(dm.FindComponent(names[i]));
    if (!ds) continue;
    const WideString keyList = OwnKeyListName(names[i]);
    std::vector<WideString> skip = keyList.empty() ? std::vector<WideString>() : SplitNames(server.Value(keyList));
    if (skip.size() > parentKeys) skip.resize(parentKeys);
    for (int r = 0; r < Count(rows); ++r) {
      const Variant row = Element(rows, r);
      if (!plat::VarIsArray(row)) continue;
      AppendUnlessInserting(ds);
      for (int k = 0; k < ds->FieldCount(); ++k) {
        Field* f = ds->Fields(k);
        bool skipped = f->DataType() == plat::data::ftDataSet || dm.ChkManagerField(f->FieldName());
        for (const WideString& key : skip) skipped = skipped || plat::SameText(key, f->FieldName());
        if (!skipped) WriteLifted(f, Element(row, k));
      }
      ds->Post();
    }
  }
}

}  // namespace

void TfrmDouble::DoPutExtraData() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return;
  PutSubDetails(*dm, FMainExtraSet, FHandsSource, SplitNames(FBrain->Server().Value(u"M11_KEY")).size(),
                FBrain->Server());
}

void TfrmDouble::DoPutBodyBodyData(const Variant& xRecords) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return;
  PutSubDetails(*dm, FBodyExtraSet, xRecords, SplitNames(FBrain->Server().Value(u"D11_KEY")).size(), FBrain->Server());
}

int TfrmDouble::BodyRecordIndex(WideView xFieldName) {
  TdmDouble* dm = DoubleDM();
  if (!dm) return -1;
  const std::vector<Field*> fields = RecordFields(dm->cdsBody1, dm->FInitialBodyFields);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] && plat::SameText(fields[i]->FieldName(), xFieldName)) return static_cast<int>(i);
  return -1;
}

void TfrmDouble::DoCopyDocument() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !FBrain) return;
  ClearBodySelection();
  Variant main, bodyRecords, extraCubic;
  if (!ShowCopyDialog(this, dm->cdsMain, false, extraCubic, bodyRecords, main, dm->HeadKeys(), dm->dsMain)) return;
  if (dm->cdsMain->State() != plat::data::dsInsert) {
    FBrain->ZqMessage(u"I", u"000015");
    return;
  }
  const std::vector<Field*> mainFields = RecordFields(dm->cdsMain, dm->FInitialMainFields);
  for (std::size_t i = 0; i < mainFields.size(); ++i) {
    const Variant value = Element(main, static_cast<int>(i));
    if (mainFields[i] && !value.IsEmptyOrNull()) WriteLifted(mainFields[i], value);
  }
  DoPutExtraData();
  BeforeCopyDocument(bodyRecords, extraCubic);

  // The totals are summed once, when the last copied row is posted.
  dm->SumIt = false;
  plat::ScopeExit sumAgain([dm] { dm->SumIt = true; });
  ClientDataSet* body = dm->cdsBody1;
  const std::vector<Field*> bodyFields = RecordFields(body, dm->FInitialBodyFields);
  const int rows = Count(bodyRecords);
  for (int r = 0; r < rows; ++r) {
    const Variant record = Element(bodyRecords, r);
    if (!plat::VarIsArray(record)) continue;
    AppendUnlessInserting(body);
    for (std::size_t i = 0; i < bodyFields.size(); ++i) {
      const Variant value = Element(record, static_cast<int>(i));
      if (bodyFields[i] && !value.IsEmptyOrNull()) WriteLifted(bodyFields[i], value);
    }
    if (r == rows - 1) dm->SumIt = true;
    AfterCopyBodyRow();
    body->Post();
    const Variant extra = Element(extraCubic, r);
    if (plat::VarIsArray(extra)) DoPutBodyBodyData(extra);
  }
}
