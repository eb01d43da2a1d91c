#include "modules/import/lemi07/Lemi07HF.h"

#include <exception>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/PersonalData.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmLemi07HF, TfrmSimpleBody);

using importrules::PutRowText;
using importrules::PutTypedNumber;
using plat::data::ClientDataSet;
using plat::data::Field;

TfrmLemi07HF* CreateLemi07HF(plat::Component* AOwner) {
  try {
    return plat::Create<TfrmLemi07HF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TdmLemi07* TfrmLemi07HF::DocumentModule() const { return dynamic_cast<TdmLemi07*>(BaseDM()); }

namespace {

Field* RowField(ClientDataSet* rows, plat::WideView name) { return rows->FieldByName(name); }

}  // namespace

// The picks of the expense code, account, invoice date and phrases.
void TfrmLemi07HF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  Field* field = DocumentModule() ? OwnGridPickField(ActiveCtrl) : nullptr;
  if (!field) return;
  const WideString name = field->FieldName();
  if (name == u"TK004")
    F2openFieldWin(field, Variant(u"IPSMA"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TK006")
    F2openFieldWin(field, Variant(u"ACTMA"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TK012")
    F2openPhraseField(field);
  else if (name == u"TK020" || name == u"TK026")
    F2openDayField(field);
}

// The rows numbered in TK003 and the expense invoices' required fields.
void TfrmLemi07HF::SetEnviroment() {
  TfrmSimpleBody::SetEnviroment();
  FRequiredFields = u"cdsHand:TK004";
  SetIsSimpleBodySeq(true);
  SetSimpleBodySeqField(u"TK003");
}

// The invoice checks of an expense row before it is posted.
bool TfrmLemi07HF::CheckField(plat::data::DataSet* xDataSet) {
  if (!TfrmSimpleBody::CheckField(xDataSet)) return false;
  TdmLemi07* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows || xDataSet != rows) return true;
  auto text = [rows](plat::WideView name) { return RowField(rows, name)->AsString(); };
  auto refuse = [m](const WideString& label) {
    if (m->Brain) m->Brain->ZqMessage(u"E", u"100023", {Variant(label)});
    return false;
  };
  const WideString kind = text(u"TK022");
  const WideString taxType = text(u"TK023");
  // A valid uniform invoice of the kinds that name the buyer needs the
  // seller's business number.
  if (kind != u"6" && !text(u"TK021").empty()) {
    const bool named = kind == u"2" || kind == u"3" || kind == u"4" || kind == u"5";
    if (named && CheckInvoiceNo(text(u"TK021")) == u"Y" && text(u"TK019").empty()) {
      if (m->Brain) m->Brain->ZqMessage(u"E", u"000003", {Variant(RowField(rows, u"TK019")->DisplayLabel())});
      return false;
    }
  }
  // A cash-register invoice of two parts carries its tax in the amount.
  if (FieldNumberOf(RowField(rows, u"TK028")) >= 0 && kind == u"3" && taxType != u"1")
    return refuse(RowField(rows, u"TK023")->DisplayLabel());
  // Zero-rated and exempt purchases are not deductible.
  const WideString deduction = text(u"TK024");
  if ((taxType == u"3" || taxType == u"4") && (deduction == u"1" || deduction == u"2"))
    return refuse(RowField(rows, u"TK023")->DisplayLabel() + u"、" + RowField(rows, u"TK024")->DisplayLabel());
  return true;
}

// A new expense row's keys and defaults.
void TfrmLemi07HF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  TdmLemi07* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows) return;
  PutRowText(rows, u"TK011", u"N");
  PutRowText(rows, u"TK010", u"N");
  PutRowText(rows, u"TK001", m->cdsMain->FieldByName(u"TJ001")->AsWideString());
  PutRowText(rows, u"TK002", m->cdsMain->FieldByName(u"TJ002")->AsWideString());
  int sequence = 0;
  plat::TryStrToInt(plat::Trim(RowField(rows, u"TK003")->AsWideString()), sequence);
  PutRowText(rows, u"TK003", ZeroPadInt(4, sequence));
  PutRowText(rows, u"TK018", u"N");
  const WideString today = m->TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : m->TODAY();
  PutRowText(rows, u"TK020", today);
  // The supplier's usual invoice kind and tax type.
  Field* supplier = m->cdsMain->FieldByName(u"TJ004");
  Variant out;
  const bool found = m->GetCheckData(supplier, u"PURMA", u"01", Variant(), out) && salesanswers::AnswerFound(out);
  if (!found && m->Brain) m->Brain->ZqMessage(u"W", u"000004", {Variant(supplier->DisplayLabel())});
  if (found) {
    PutRowText(rows, u"TK022", salesanswers::AnswerText(out, 17));
    PutRowText(rows, u"TK023", salesanswers::AnswerText(out, 18));
  }
  const bool taxFree = TdmLemi07::TaxFree(RowField(rows, u"TK023")->AsString());
  PutRowText(rows, u"TK024", taxFree ? u"3" : u"1");
  // The rate is a percentage field: its edit text takes per cent.
  PutTypedNumber(RowField(rows, u"TK027"), taxFree ? 0 : m->BusinessTaxRate() * 100);
  m->DoMyTax();
  PutRowText(rows, u"TK025", u"N");
  PutTypedNumber(RowField(rows, u"TK028"), 0);
  PutTypedNumber(RowField(rows, u"TK029"), 0);
  PutTypedNumber(RowField(rows, u"TK028C"), 0);
}

// The header's expense and cost totals from the expense rows: the row copy
// holds the stored state of every other row, the current row counts as it
// stands.
void TfrmLemi07HF::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  TdmLemi07* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  ClientDataSet* copy = SimpleBodyClone();
  if (!m || !rows || !copy || !copy->Active() || !IsDataSetEditing(m->cdsMain)) return;
  TdmLemi07::TExpenseSums sums;
  const bool hasCurrent = IsDataSetEditing(rows) || !rows->IsEmpty();
  const WideString line = hasCurrent ? RowField(rows, u"TK003")->AsString() : WideString();
  for (copy->First(); !copy->Eof(); copy->Next())
    if (!hasCurrent || copy->FieldByName(u"TK003")->AsString() != line) sums.Add(copy);
  if (hasCurrent) sums.Add(rows);
  m->PutExpenseSums(sums, true);
}

// The document window's button states refreshed when the sub-grid closes:
// the currency and the rate lock once the document has expense lines.
void TfrmLemi07HF::FormClose(plat::Component* Sender, plat::ui::CloseAction& Action) {
  TfrmSimpleBody::FormClose(Sender, Action);
  if (auto* main = dynamic_cast<TfrmBase*>(Owner())) main->SetButtomState();
}

// The expense code stays as the allocation of method "5" took it while the
// document is edited.
void TfrmLemi07HF::btnRedactClick(plat::Component* Sender) {
  TfrmSimpleBody::btnRedactClick(Sender);
  TdmLemi07* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows) return;
  const bool edited = m->BaseContract() && m->BaseContract()->DataPhase() == dpEdit;
  RowField(rows, u"TK004")->SetReadOnly(edited && m->cdsMain->FieldByName(u"TJ019")->AsString() == u"5");
}
