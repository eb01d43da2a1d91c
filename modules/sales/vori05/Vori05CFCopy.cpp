// A quotation copied into a new one, with its lines and their quantity
// breaks, and the quotation printed directly. The copy runs the framework's
// document copy through the quotation's wizard: the new quotation takes the
// source's values but for its dates, confirmations and sign-off, the lines
// of items outside their validity period stay behind where the document
// type asks, each line's breaks go back under it, and the exchange rate is
// asked for the new date. While the values go in the rules that test
// FIsCopySelf stand still; the copy's last step puts every switch back,
// however the copy ended.
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "modules/sales/vori05/Vori05PF.h"
#include "platform/core/DateTime.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/QuietRowWalk.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

using salesanswers::AnswerFound;
using salesanswers::AnswerRows;

bool QuoteCopyNamed(WideView name, std::initializer_list<const char16_t*> names) {
  for (const char16_t* n : names)
    if (name == n) return true;
  return false;
}

int QuoteCopyCount(const Variant& v) {
  return plat::VarIsArray(v) ? plat::VarArrayHighBound(v, 1) - plat::VarArrayLowBound(v, 1) + 1 : 0;
}

Variant QuoteCopyElement(const Variant& v, int i) {
  if (!plat::VarIsArray(v) || i < 0 || i >= QuoteCopyCount(v)) return Variant();
  return v[plat::VarArrayLowBound(v, 1) + i];
}

// The source's line records that are lines: the framework's list may end in
// an empty element.
int QuoteCopyLineCount(const Variant& records) {
  int lines = 0;
  for (int i = 0; i < QuoteCopyCount(records); ++i) lines += plat::VarIsArray(QuoteCopyElement(records, i)) ? 1 : 0;
  return lines;
}

bool QuoteCopyEditing(TDataPhase phase) { return phase == dpEdit || phase == dpInsert; }

// An item is outside its validity period on the date when its effective
// date is set and later, or its expiry date is set and not later; the
// server's dialect keeps an unset date as the empty text, another one as
// null.
WideString QuoteValidityQuery(TDBServerType type) {
  const WideString set030 = type == dtMSSQL ? u"MB030 <> ''" : u"MB030 IS NOT NULL";
  const WideString set031 = type == dtMSSQL ? u"MB031 <> ''" : u"MB031 IS NOT NULL";
  return u"SELECT MB001 FROM $$INVMB WHERE MB001 = :MB001 AND ((" + set030 + u" AND MB030 > :TA013) OR (" + set031 +
         u" AND MB031 <= :TA013B))";
}

}  // namespace

// ---- The command ----------------------------------------------------------------------------

void TfrmVori05::DoCopyDocument() {
  TdmVori05* m = dm();
  if (!m || !FBrain) return;
  // The new quotation is dated with the server's day, asked before the
  // source is read.
  m->GetToday();
  FDefaultTB017 = true;
  FIsCopySelf = true;
  FUnitPriceStr.clear();
  m->F_MB154 = false;
  try {
    TfrmDouble::DoCopyDocument();
    G_Valid1 = true;
    CheckCopiedLines();
  } catch (...) {
    // The row the copy stopped at is not taken: left pending, the last
    // step's move to the first line would post it and ask its checks again.
    for (ClientDataSet* ds : {m->cdsFoot, m->cdsBody1})
      if (ds->State() == plat::data::dsInsert) ds->Cancel();
    EndQuotationCopy();
    throw;
  }
  EndQuotationCopy();
}

void TfrmVori05::CheckCopiedLines() {
  TdmVori05* m = dm();
  if (!QuoteCopyEditing(FDataPhase)) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  if (!body->Active() || body->IsEmpty()) return;
  const WideString date = head->FieldByName(u"TA013")->AsWideString();
  WideString outside;
  auto warn = [&] {
    if (!outside.empty()) FBrain->ZqMessage(u"W", u"100131", {Variant(outside)});
  };
  try {
    {
      TQuietRowWalk walk(body, m->dsBody1);
      for (body->First(); !body->Eof(); body->Next()) {
        Field* item = body->FieldByName(u"TB004");
        Variant answer;
        if (FMQ040C == u"Y" &&
            m->GetCheckData(item, u"INVMB", u"16",
                            plat::VarArrayOf({Variant(item->AsWideString()), Variant(date), Variant(date)}), answer) &&
            AnswerFound(answer))
          outside += (outside.empty() ? u"" : u",") + body->FieldByName(u"TB003")->AsWideString();
      }
    }
    // One rate serves every line: the header is written once, after the
    // walk, so that its rule does not move the lines under it.
    const WideString currency = head->FieldByName(u"TA007")->AsWideString();
    if (!date.empty() && !currency.empty()) {
      const Variant rate =
          FBrain->GetCounter(u"ExchangeRate", plat::VarArrayOf({Variant(currency), Variant(u"I"), Variant(date)}));
      if (!IsDataSetEditing(head)) head->Edit();
      SetFieldByVariant(head->FieldByName(u"TA008"), rate, false);
    }
  } catch (...) {
    warn();
    throw;
  }
  warn();
}

void TfrmVori05::EndQuotationCopy() {
  TdmVori05* m = dm();
  FDefaultTB017 = false;
  FIsCopySelf = false;
  // Set again here too: a copy that failed before the framework's copy
  // returned would leave the picking-quantity and customer-item rules
  // silent for the rest of the session.
  G_Valid1 = true;
  if (m) m->F_MB154 = true;
  if (!m || !QuoteCopyEditing(FDataPhase)) return;
  if (!FUnitPriceStr.empty() && FBrain) FBrain->ZqMessage(u"I", u"100025", {Variant(FUnitPriceStr)});
  FUnitPriceStr.clear();
  m->onBodySumTotal();
  if (m->cdsBody1->Active() && !m->cdsBody1->IsEmpty()) m->cdsBody1->First();
  m->CheckTB004();
}

bool TfrmVori05::ShowCopyDialog(plat::Component* AOwner, DataSet* xDataSet, bool xAllowEmpty, Variant& xExtraCubic,
                                Variant& xBodyRecords, Variant& xMainRecord, WideView xKeyFields,
                                plat::data::DataSource* xDataSource) {
  TfrmVori05PF* wizard = CreateVori05PF(this);
  if (!wizard) return false;
  Copy2 = wizard;
  // The wizard lives only while it is shown.
  plat::ScopeExit forget([this] { Copy2 = nullptr; });
  return TfrmVori05PF::OpenCopyForm2(wizard, AOwner, xAllowEmpty, xExtraCubic, xBodyRecords, xMainRecord, xKeyFields,
                                     xDataSource, xDataSet);
}

// ---- The values of the new quotation --------------------------------------------------------

void TfrmVori05::MainDataToCopy(Field* xField, Variant& xValue) {
  TfrmDouble::MainDataToCopy(xField, xValue);
  TdmVori05* m = dm();
  const WideString name = plat::UpperCase(xField->FieldName());
  if (QuoteCopyNamed(name, {u"TA001C", u"TA008", u"TA015", u"TA015C"})) {
    xValue = Variant();
  } else if (QuoteCopyNamed(name, {u"TA003", u"TA013"})) {
    const WideString today = m && !m->TODAY().empty() ? m->TODAY() : plat::FormatDateTime(u"yyyymmdd", plat::Today());
    xValue = Variant(today);
  } else if (QuoteCopyNamed(name, {u"TA016", u"TA019"})) {
    xValue = Variant(u"N");
  } else if (name == u"TA018") {
    xValue = Variant(0);
  } else if (QuoteCopyNamed(name, {u"TA032", u"TA034"})) {
    xValue = Variant(u"");
  } else if (name == u"TA029") {
    // Signed off when the source's document type is: read from the source
    // itself, whatever order the fields are visited in.
    Field* type = xField->DataSet() ? xField->DataSet()->FindField(u"TA001") : nullptr;
    const bool signsOff = m && type &&
                          m->AdvCheck(type, u"ADMMQ", u"02", u"",
                                      plat::VarArrayOf({Variant(GetProgramID()), Variant(type->AsWideString())}), u"N");
    xValue = Variant(signsOff ? u"0" : u"N");
  }
}

void TfrmVori05::Body1DataToCopy(Field* xField, Variant& xValue) {
  TfrmDouble::Body1DataToCopy(xField, xValue);
  const WideString name = plat::UpperCase(xField->FieldName());
  if (name == u"TB011")
    xValue = Variant(u"N");
  else if (QuoteCopyNamed(name, {u"TB026", u"TB027"}))
    xValue = Variant(u"");
}

// ---- Lines of items outside their validity period -------------------------------------------

void TfrmVori05::BeforeCopyDocument(Variant& xBodyRecords, Variant& xExtraCubic) {
  G_Valid1 = false;
  TdmVori05* m = dm();
  if (!m || !FBrain || FMQ040C == u"Y" || QuoteCopyLineCount(xBodyRecords) == 0) return;
  const int itemAt = BodyRecordIndex(u"TB004");
  const WideString date = m->cdsMain->FieldByName(u"TA013")->AsWideString();
  const WideString query = QuoteValidityQuery(FSQLType);
  std::vector<Variant> kept, keptBreaks;
  for (int r = 0; r < QuoteCopyCount(xBodyRecords); ++r) {
    const Variant record = QuoteCopyElement(xBodyRecords, r);
    if (!plat::VarIsArray(record)) continue;
    const WideString item = plat::VarToStr(QuoteCopyElement(record, itemAt));
    const Variant found =
        admtb::SimpleSqlOn(*FBrain, FBrain->DataBase(), query, u"MB001", {Variant(item), Variant(date), Variant(date)});
    // A line goes with its breaks, or stays behind with them.
    if (AnswerRows(found).empty() && FMQ040C == u"N") {
      kept.push_back(record);
      keptBreaks.push_back(QuoteCopyElement(xExtraCubic, r));
    }
  }
  if (kept.empty()) {
    kept.emplace_back();
    keptBreaks.emplace_back();
  }
  xBodyRecords = Variant(plat::VarArray::Of(std::move(kept)));
  xExtraCubic = Variant(plat::VarArray::Of(std::move(keptBreaks)));
  m->F_MB154 = false;
}

// ---- Quantity breaks --------------------------------------------------------------------------

Variant TfrmVori05::GetBodyBodytSourceRecords() {
  TdmVori05* m = dm();
  if (!m) return Variant();
  ClientDataSet* breaks = m->cdsFoot;
  std::vector<Variant> rows;
  if (breaks->Active()) {
    plat::data::ControlsOff off(breaks);
    for (breaks->First(); !breaks->Eof(); breaks->Next()) {
      std::vector<Variant> values;
      for (Field* f : breaks->Fields()) values.emplace_back(f->AsWideString());
      rows.emplace_back(plat::VarArray::Of(std::move(values)));
    }
  }
  rows.emplace_back();
  return Variant(plat::VarArray::Of(std::move(rows)));
}

void TfrmVori05::DoPutBodyBodyData(const Variant& xRecords) {
  TdmVori05* m = dm();
  if (!m || !plat::VarIsArray(xRecords)) return;
  ClientDataSet* breaks = m->cdsFoot;
  for (int r = 0; r < QuoteCopyCount(xRecords); ++r) {
    const Variant row = QuoteCopyElement(xRecords, r);
    if (!plat::VarIsArray(row)) continue;
    if (breaks->State() != plat::data::dsInsert) breaks->Append();
    for (int i = 0; i < breaks->FieldCount(); ++i) {
      Field* f = breaks->Fields(i);
      const WideString name = plat::UpperCase(f->FieldName());
      // The keys come from the new line.
      if (QuoteCopyNamed(name, {u"TK001", u"TK002", u"TK003"}) || m->ChkManagerField(f->FieldName())) continue;
      if (!f->CanModify()) continue;
      f->SetAsString(plat::VarToStr(QuoteCopyElement(row, i)));
    }
    breaks->Post();
  }
}

// ---- Direct print -------------------------------------------------------------------------------

bool TfrmVori05::DirectPrint(Variant& xInit, Variant& xPrtCond) {
  if (!TfrmDouble::DirectPrint(xInit, xPrtCond)) return false;
  TdmVori05* m = dm();
  std::vector<Variant> keys;
  const Variant framed = QuoteCopyElement(xPrtCond, 1);
  for (int i = 0; i < QuoteCopyCount(framed); ++i) keys.push_back(QuoteCopyElement(framed, i));
  keys.emplace_back(m ? m->cdsMain->FieldByName(u"TA017")->AsWideString() : WideString());
  xPrtCond = plat::VarArrayOf({Variant(false), Variant(plat::VarArray::Of(std::move(keys)))});
  return true;
}
