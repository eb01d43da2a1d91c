// The order window's document copy: a new order started from a stored one
// through the order's copy wizard and the framework's copy sequence, with
// the order's own values per field, the option detail of each line, the
// lines of items no longer on sale left out where the document type asks,
// and the field rules held back while the values go in (copy mode).
#include <vector>

#include "modules/sales/vori06/Vori06CF.h"
#include "modules/sales/vori06/Vori06PF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The fields whose rules keep running in copy mode: the order type, the
// number and the currency bring what a new order of them needs.
bool CopyKeepsItsRules(const Field* f) {
  const WideString name = plat::UpperCase(f->FieldName());
  return name == u"TC001" || name == u"TC002" || name == u"TC008";
}

bool CopyNamedIn(WideView name, std::initializer_list<const char16_t*> names) {
  for (const char16_t* n : names)
    if (name == n) return true;
  return false;
}

void CopyAppendListed(WideString& list, WideView value, WideView separator = u",") {
  list += (list.empty() ? WideString() : WideString(separator)) + WideString(value);
}

int CopyElementCount(const Variant& v) {
  return plat::VarIsArray(v) ? plat::VarArrayHighBound(v, 1) - plat::VarArrayLowBound(v, 1) + 1 : 0;
}

Variant CopyElementAt(const Variant& v, int i) {
  if (!plat::VarIsArray(v) || i < 0 || i >= CopyElementCount(v)) return Variant();
  return v[plat::VarArrayLowBound(v, 1) + i];
}

WideString CopyCheckValueText(const Variant& out, int i) {
  const Variant v = CopyElementAt(out, i);
  return v.IsEmptyOrNull() ? WideString() : plat::Trim(plat::VarToStr(v));
}

bool CopyInEditing(const DataSet* ds) {
  return ds->State() == plat::data::dsEdit || ds->State() == plat::data::dsInsert;
}

// An item is not on sale on the date when its effective date is set and
// later, or its expiry date is set and not later (the dialect keeps an
// unset date as the empty text, another one as null).
WideString CopyItemValidityQuery(TDBServerType type) {
  const WideString set030 = type == dtMSSQL ? u"MB030 <> ''" : u"MB030 IS NOT NULL";
  const WideString set031 = type == dtMSSQL ? u"MB031 <> ''" : u"MB031 IS NOT NULL";
  return u"SELECT MB001 FROM $$INVMB WHERE MB001 = :MB001 AND ((" + set030 + u" AND MB030 > :TC039) OR (" + set031 +
         u" AND MB031 <= :TC039B))";
}

}  // namespace

// ---- Copy mode ----------------------------------------------------------------------------

void TfrmVori06::SuspendFieldOnValidate(DataSet* xDataSet, TFieldValidate& xSaved) {
  xSaved.assign(static_cast<std::size_t>(xDataSet->FieldCount()), {});
  for (int i = 0; i < xDataSet->FieldCount(); ++i) {
    Field* f = xDataSet->Fields(i);
    xSaved[static_cast<std::size_t>(i)] = {f->FieldName(), f->OnValidate};
    if (!CopyKeepsItsRules(f)) f->OnValidate.Clear();
  }
}

void TfrmVori06::SuspendFieldOnChange(DataSet* xDataSet, TFieldOnchange& xSaved) {
  xSaved.assign(static_cast<std::size_t>(xDataSet->FieldCount()), {});
  for (int i = 0; i < xDataSet->FieldCount(); ++i) {
    Field* f = xDataSet->Fields(i);
    xSaved[static_cast<std::size_t>(i)] = {f->FieldName(), f->OnChange};
    if (!CopyKeepsItsRules(f)) f->OnChange.Clear();
  }
}

// The handlers go back by the fields' names: reading the source reopens
// the datasets, which may leave their fields in another order.
void TfrmVori06::ResumeFieldOnValidate(DataSet* xDataSet, const TFieldValidate& xSaved) {
  for (const TSavedHandler& saved : xSaved)
    if (Field* f = xDataSet->FindField(saved.field)) f->OnValidate = saved.handler;
}

void TfrmVori06::ResumeFieldOnChange(DataSet* xDataSet, const TFieldOnchange& xSaved) {
  for (const TSavedHandler& saved : xSaved)
    if (Field* f = xDataSet->FindField(saved.field)) f->OnChange = saved.handler;
}

void TfrmVori06::EndCopyMode() {
  TdmVori06* m = dm();
  G_Valid16 = true;
  G_Valid2 = true;
  if (m) {
    ResumeFieldOnValidate(m->cdsMain, FMainValidate);
    ResumeFieldOnValidate(m->cdsBody1, FBody1Validate);
    ResumeFieldOnValidate(m->cdsFoot, FFootValidate);
    ResumeFieldOnChange(m->cdsMain, FMainChange);
    ResumeFieldOnChange(m->cdsBody1, FBody1Change);
    ResumeFieldOnChange(m->cdsFoot, FFootChange);
    if (FCopyLinesOff) m->cdsBody1->EnableControls();
  }
  FCopyLinesOff = false;
  for (TFieldValidate* saved : {&FMainValidate, &FBody1Validate, &FFootValidate}) saved->clear();
  for (TFieldOnchange* saved : {&FMainChange, &FBody1Change, &FFootChange}) saved->clear();
  FIsCopySelf = false;
  const WideString raised = FUnitPriceStr;
  FUnitPriceStr.clear();
  const WideString dropped = FCopyDropped;
  FCopyDropped.clear();
  if (!FBrain) return;
  if (!raised.empty()) FBrain->ZqMessage(u"I", u"100013", {Variant(raised)});
  if (!dropped.empty()) FBrain->ZqMessage(c_sCopyLinesDroppedKind, c_sCopyLinesDroppedCode, {Variant(dropped)});
}

// ---- The command --------------------------------------------------------------------------

void TfrmVori06::DoCopyDocument() {
  TdmVori06* m = dm();
  if (!m || !FBrain) return;
  G_Valid16 = false;
  G_Valid2 = false;
  // The new order is dated with the server's day, asked before the source
  // is read.
  m->GetToday();
  try {
    FUnitPriceStr.clear();
    FCopyDropped.clear();
    FIsCopySelf = true;
    SuspendFieldOnValidate(m->cdsMain, FMainValidate);
    SuspendFieldOnValidate(m->cdsBody1, FBody1Validate);
    SuspendFieldOnValidate(m->cdsFoot, FFootValidate);
    SuspendFieldOnChange(m->cdsMain, FMainChange);
    SuspendFieldOnChange(m->cdsBody1, FBody1Change);
    SuspendFieldOnChange(m->cdsFoot, FFootChange);
    TfrmDouble::DoCopyDocument();
    if (FDataPhase == dpEdit || FDataPhase == dpInsert) AfterCopyLines();
    if (FDataPhase == dpInsert) NewOrderValues();
  } catch (...) {
    EndCopyMode();
    throw;
  }
  EndCopyMode();
}

void TfrmVori06::AfterCopyLines() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  auto headText = [head](WideView name) { return head->FieldByName(name)->AsWideString(); };
  if (headText(u"TC001C2") != u"27") {
    if (!CopyInEditing(head)) head->Edit();
    SetFieldByString(head->FieldByName(u"TC049"), u"", false);
    if (FTC070 == u"Y") SetFieldByVariant(head->FieldByName(u"TC045"), Variant(0), false);
  }
  if (!body->Active() || body->IsEmpty()) return;
  // The new order's document type decides (its rule keeps its settings in
  // the switches; the header's look-ups may still be the source's). As for
  // the lines copied, any validity setting but "N" counts as "Y".
  const bool shortage = FMQ043C == u"Y";
  const bool validity = FMQ040C != u"N";
  const WideString date = headText(u"TC039");
  WideString notOnSale, short_;
  auto warn = [&] {
    if (!notOnSale.empty()) FBrain->ZqMessage(u"W", u"100131", {Variant(notOnSale)});
    if (!short_.empty()) FBrain->ZqMessage(u"W", u"A00015", {Variant(short_)});
  };
  try {
    plat::data::ControlsOff off(body);
    // The totals are summed once, after the walk: the codes emptied change
    // no amount, and summing at every post would walk every line each time.
    m->SumIt = false;
    plat::ScopeExit sumAgain([m] { m->SumIt = true; });
    bool reposted = false;
    for (body->First(); !body->Eof(); body->Next()) {
      if (shortage || validity) {
        Variant item;
        if (m->GetCheckData(body->FieldByName(u"TD004"), u"INVMB", u"01", Variant(u""), item) &&
            plat::StrToIntDef(CopyCheckValueText(item, 0), 0) > 0) {
          if (shortage && CopyCheckValueText(item, 33) == u"Y" && CanUseQty())
            CopyAppendListed(short_, body->FieldByName(u"TD004")->AsWideString());
          const WideString effective = CopyCheckValueText(item, 96), expiry = CopyCheckValueText(item, 97);
          if (validity && ((!effective.empty() && effective > date) || (!expiry.empty() && expiry <= date)))
            CopyAppendListed(notOnSale, body->FieldByName(u"TD003")->AsWideString());
        }
      }
      // A line without a contract code keeps what it has: posting it again
      // would only run its checks once more.
      if (body->FieldByName(u"TD074")->AsWideString().empty()) continue;
      if (!CopyInEditing(body)) body->Edit();
      SetFieldByString(body->FieldByName(u"TD074"), u"", false);
      reposted = true;
    }
    if (CopyInEditing(body)) body->Post();
    m->SumIt = true;
    if (reposted) m->onBodySumTotal();
  } catch (...) {
    warn();
    throw;
  }
  warn();
}

void TfrmVori06::NewOrderValues() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  auto field = [head](WideView name) { return head->FieldByName(name); };
  if (!CopyInEditing(head)) head->Edit();
  const bool signsOff =
      m->AdvCheck(field(u"TC001"), u"ADMMQ", u"02", u"",
                  plat::VarArrayOf({Variant(GetProgramID()), Variant(field(u"TC001")->AsWideString())}), u"N");
  SetFieldByString(field(u"TC048"), signsOff ? u"0" : u"N", false);
  SetFieldByString(field(u"TC056"), u"", false);
  const WideString date = field(u"TC039")->AsWideString(), currency = field(u"TC008")->AsWideString();
  if (!date.empty() && !currency.empty()) {
    const Variant rate =
        FBrain->GetCounter(u"ExchangeRate", plat::VarArrayOf({Variant(currency), Variant(u"I"), Variant(date)}));
    SetFieldByVariant(field(u"TC009"), rate, true);
  }
  if (FCHECK_EPS) SetFieldByVariant(field(u"TC149"), Variant(0), false);
  SetFieldByString(field(u"TC077"), u"N", false);
}

bool TfrmVori06::ShowCopyDialog(plat::Component* AOwner, DataSet* xDataSet, bool xAllowEmpty, Variant& xExtraCubic,
                                Variant& xBodyRecords, Variant& xMainRecord, WideView xKeyFields,
                                plat::data::DataSource* xDataSource) {
  return TfrmVori06PF::OpenCopyForm2(plat::Create<TfrmVori06PF>(this), AOwner, xAllowEmpty, xExtraCubic, xBodyRecords,
                                     xMainRecord, xKeyFields, xDataSource, xDataSet);
}

// ---- The values of the new order ------------------------------------------------------------

void TfrmVori06::MainDataToCopy(Field* xField, Variant& xValue) {
  TfrmDouble::MainDataToCopy(xField, xValue);
  const WideString name = plat::UpperCase(xField->FieldName());
  const WideString today = dm() ? dm()->TODAY() : WideString();
  if (CopyNamedIn(name, {u"TC001C1", u"TC009", u"TC040", u"TC040C"})) {
    xValue = Variant();
  } else if (CopyNamedIn(name, {u"TC039", u"TC003"})) {
    xValue = Variant(today);
  } else if (CopyNamedIn(name, {u"TC012", u"TC017", u"TC093", u"TC066"})) {
    xValue = Variant(u"");
  } else if (CopyNamedIn(name, {u"TC027", u"TC050", u"TC070C"})) {
    xValue = Variant(u"N");
  } else if (CopyNamedIn(name, {u"TC028", u"TC103", u"TC107", u"TC108", u"TC109", u"TC110", u"TC111", u"TC112"})) {
    xValue = Variant(0);
  } else if (name == u"TC070") {
    FTC070 = xField->AsWideString();
    xValue = Variant(u"N");
  } else if (name == u"TC045") {
    // Read from the source itself: the rule must not hang on the order in
    // which the fields are visited.
    Field* instalments = xField->DataSet() ? xField->DataSet()->FindField(u"TC070") : nullptr;
    if (instalments && instalments->AsWideString() == u"Y") xValue = Variant(0);
  }
}

void TfrmVori06::Body1DataToCopy(Field* xField, Variant& xValue) {
  TfrmDouble::Body1DataToCopy(xField, xValue);
  const WideString name = plat::UpperCase(xField->FieldName());
  if (CopyNamedIn(name, {u"TD009", u"TD025", u"TD033", u"TD035", u"TD051", u"TD053"})) {
    xValue = Variant(0);
  } else if (CopyNamedIn(name, {u"TD016", u"TD021"})) {
    xValue = Variant(u"N");
  } else if (name == u"TD080") {
    xValue = Variant(u"1");
  } else if (CopyNamedIn(name, {u"TD086", u"TD015", u"TD028", u"TD027"})) {
    xValue = Variant(u"");
  } else if (name == u"TD047") {
    Field* planned = xField->DataSet() ? xField->DataSet()->FindField(u"TD013") : nullptr;
    xValue = Variant(planned ? planned->AsWideString() : WideString());
  } else if (name == u"TD013") {
    xValue = Variant(dm() ? dm()->TODAY() : WideString());
  }
}

// ---- Option detail ----------------------------------------------------------------------------

bool TfrmVori06::DoGetSource(const Variant& xSourceValues, Variant& xMainRecord, Variant& xBodyRecords,
                             Variant& xExtraCubic) {
  FCopySourceLines.clear();
  return TfrmDouble::DoGetSource(xSourceValues, xMainRecord, xBodyRecords, xExtraCubic);
}

Variant TfrmVori06::GetBodyBodytSourceRecords() {
  TdmVori06* m = dm();
  if (!m) return Variant();
  // The records leave the line's keys out; its number names it if it is
  // left out.
  FCopySourceLines.push_back(m->cdsBody1->FieldByName(u"TD003")->AsWideString());
  plat::data::ClientDataSet* foot = m->cdsFoot;
  std::vector<Variant> rows;
  if (foot->Active()) {
    plat::data::ControlsOff off(foot);
    for (foot->First(); !foot->Eof(); foot->Next()) {
      std::vector<Variant> values;
      for (Field* f : foot->Fields()) values.emplace_back(f->AsWideString());
      rows.emplace_back(plat::VarArray::Of(std::move(values)));
    }
  }
  rows.emplace_back();
  return Variant(plat::VarArray::Of(std::move(rows)));
}

void TfrmVori06::DoPutBodyBodyData(const Variant& xRecords) {
  TdmVori06* m = dm();
  if (!m || !plat::VarIsArray(xRecords)) return;
  plat::data::ClientDataSet* foot = m->cdsFoot;
  for (int r = 0; r < CopyElementCount(xRecords); ++r) {
    const Variant row = CopyElementAt(xRecords, r);
    if (!plat::VarIsArray(row)) continue;
    if (foot->State() != plat::data::dsInsert) foot->Append();
    for (int i = 0; i < foot->FieldCount(); ++i) {
      Field* f = foot->Fields(i);
      const WideString name = plat::UpperCase(f->FieldName());
      if (CopyNamedIn(name, {u"TM001", u"TM002", u"TM003"}) || m->ChkManagerField(f->FieldName())) continue;
      const bool readOnly = f->ReadOnly();
      f->SetReadOnly(false);
      plat::ScopeExit restore([f, readOnly] { f->SetReadOnly(readOnly); });
      f->SetAsString(plat::VarToStr(CopyElementAt(row, i)));
    }
    foot->Post();
  }
}

// ---- The header's extra values and the lines --------------------------------------------------

void TfrmVori06::DoPutExtraData() {
  TfrmDouble::DoPutExtraData();
  TdmVori06* m = dm();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  Field* terms = head->FieldByName(u"TC042");
  if (terms->AsWideString().empty()) return;
  if (!CopyInEditing(head)) head->Edit();
  if (m->AdvCheck(terms, u"CMSNA", u"01", u"TC042C", plat::VarArrayOf({Variant(u"2"), Variant(terms->AsWideString())}),
                  u"N"))
    SetFieldByString(head->FieldByName(u"TC014"), head->FieldByName(u"TC042C")->AsWideString(), false);
}

void TfrmVori06::BeforeCopyDocument(Variant& xBodyRecords, Variant& xExtraCubic) {
  TdmVori06* m = dm();
  plat::ScopeExit linesOff([this, m] {
    if (!m || FCopyLinesOff) return;
    m->cdsBody1->DisableControls();
    FCopyLinesOff = true;
  });
  // Only "N" drops lines: any other setting keeps every line, and the
  // lines not on sale are warned of after the copy.
  if (!m || FMQ040C != u"N" || xBodyRecords.IsEmptyOrNull() || CopyElementCount(xBodyRecords) == 0) return;
  const int itemAt = BodyRecordIndex(u"TD004");
  const WideString date = m->cdsMain->FieldByName(u"TC039")->AsWideString();
  const WideString query = CopyItemValidityQuery(FSQLType);
  std::vector<Variant> kept, keptExtras;
  for (int r = 0; r < CopyElementCount(xBodyRecords); ++r) {
    const Variant record = CopyElementAt(xBodyRecords, r);
    if (!plat::VarIsArray(record)) continue;
    const WideString item = plat::VarToStr(CopyElementAt(record, itemAt));
    Variant found;
    try {
      found = FBrain->GetCounter(
          u"SimpleSql", plat::VarArrayOf({Variant(query), Variant(u"MB001"), Variant(FBrain->DataBase()), Variant(u"N"),
                                          plat::VarArrayOf({Variant(item), Variant(date), Variant(date)})}));
    } catch (const std::exception&) {
      // A query that fails counts the item as on sale.
      found = Variant();
    }
    if (!plat::VarIsArray(found) || CopyElementCount(found) == 0) {
      kept.push_back(record);
      keptExtras.push_back(CopyElementAt(xExtraCubic, r));
    } else {
      CopyAppendListed(FCopyDropped, r < static_cast<int>(FCopySourceLines.size())
                                         ? FCopySourceLines[static_cast<std::size_t>(r)]
                                         : plat::IntToStr(r + 1));
    }
  }
  if (kept.empty()) {
    kept.emplace_back();
    keptExtras.emplace_back();
  }
  xBodyRecords = Variant(plat::VarArray::Of(std::move(kept)));
  xExtraCubic = Variant(plat::VarArray::Of(std::move(keptExtras)));
}
