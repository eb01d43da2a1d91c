// The import prepayment window's commands of the group "應用": the
// inquiries of the supplier, the payables voucher and the purchase order in
// their own programs, the loan data of the prepayment, and the correction
// of a confirmed D/P or D/A prepayment's expected payment date.
#include <iterator>
#include <vector>
#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CF.h"
#include "modules/import/lemi02/Lemi02DF.h"
#include "modules/sales/SalesAnswers.h"

#include "platform/core/Format.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

namespace {

// The condition " TABLE.FIELD =" with the value as a quoted literal.
WideString CommandEquals(plat::WideView Column, const WideString& Value) {
  // The leading space lets conditions be joined with a bare " and": the value A01 for PURMA.MA001
  // gives " PURMA.MA001 ='A01'".
  return u" " + WideString(Column) + u" =" + QuoteWideStr(Value, u'\'');
}

// A closed or empty data set yields empty text, so the inquiry then compares its column with an
// empty literal.
WideString CommandValue(plat::data::ClientDataSet* ds, plat::WideView Name) {
  if (!ds || !ds->Active() || ds->IsEmpty()) return WideString();
  return FieldTextOf(ds, Name);
}

}  // namespace

void TfrmLemi02::btnROQI01Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"ROQI01", CommandEquals(u"PURMA.MA001", CommandValue(dm()->cdsMain, u"TA005")));
}

void TfrmLemi02::btnZEBI02Click(plat::Component*) {
  // Type and number together identify the voucher, so both conditions must hold.
  importrules::StartInquiry(FBrain, u"ZEBI02",
                            CommandEquals(u"ACPTA.TA001", CommandValue(dm()->cdsMain, u"TA046")) + u" and" +
                                CommandEquals(u"ACPTA.TA002", CommandValue(dm()->cdsMain, u"TA047")));
}

void TfrmLemi02::btnROQI07Click(plat::Component*) {
  // The order is taken from the current body line, so the inquiry follows the row the user stands
  // on.
  importrules::StartInquiry(FBrain, u"ROQI07",
                            CommandEquals(u"PURTC.TC001", CommandValue(dm()->cdsBody1, u"TB004")) + u" and" +
                                CommandEquals(u"PURTC.TC002", CommandValue(dm()->cdsBody1, u"TB005")));
}

void TfrmLemi02::btnIPSTOClick(plat::Component*) {
  TdmLemi02* m = dm();
  if (!m) return;
  // The return value is dropped: nothing picked in this window is written back here.
  F2openWin(Variant(u"IPSTO"), Variant(u"01"),
            plat::VarArrayOf({Variant(FieldTextOf(m->cdsMain, u"TA001")), Variant(FieldTextOf(m->cdsMain, u"TA002"))}),
            u"", false, false, u"", 0);
}

// A payment date already taken into a payables voucher stays as it is.
void TfrmLemi02::btnModiIPSTAClick(plat::Component*) {
  TdmLemi02* m = dm();
  if (!m || !FBrain || !m->cdsMain->Active() || m->cdsMain->IsEmpty()) return;
  Variant voucher;
  // Asked before the data set is unlocked, so a refused correction leaves its read-only state
  // untouched.
  if (m->GetCheckData(
          m->cdsMain->FieldByName(u"TA002"), u"ACPTB", u"02",
          plat::VarArrayOf({Variant(FieldTextOf(m->cdsMain, u"TA001")), Variant(FieldTextOf(m->cdsMain, u"TA002"))}),
          voucher) &&
      salesanswers::AnswerFound(voucher)) {
    // The message names the voucher line by answer items 1 to 3 joined with dashes, as in A-B-C.
    FBrain->ZqMessage(u"E", u"100045",
                      {Variant(salesanswers::AnswerText(voucher, 1) + u"-" + salesanswers::AnswerText(voucher, 2) +
                               u"-" + salesanswers::AnswerText(voucher, 3))});
    return;
  }
  // The earlier state is kept rather than assumed, because the data set may already have been
  // writable.
  const bool readOnly = m->cdsMain->ReadOnly();
  m->cdsMain->SetReadOnly(false);
  Variant result;
  try {
    ShowLemi02DF(this, 0, 354, 285, result);
  } catch (...) {
    // An exception from the dialog must not leave the document writable, so the state is put back
    // before it travels on.
    m->cdsMain->SetReadOnly(readOnly);
    throw;
  }
  m->cdsMain->SetReadOnly(readOnly);
}

void TfrmLemi02::ExpenseQueryClick(plat::Component*) {
  TdmLemi02* m = dm();
  // An empty document type means there is no document whose fees could be shown.
  if (!m || !m->cdsMain->Active() || FieldTextOf(m->cdsMain, u"TA001").empty()) return;
  std::vector<Variant> labels;
  std::vector<Variant> values;
  const char16_t* const fees[] = {u"TA024", u"TA025", u"TA026", u"TA027", u"TA028", u"TA029"};
  for (std::size_t i = 0; i < std::size(fees); ++i) {
    // Labels are paired with fees by position, so the combo box items must keep the order of the
    // array. With four items, the fifth row falls back to the field name TA028.
    labels.emplace_back(cbo01 && i < cbo01->Items().Count() ? cbo01->Items()[i] : WideString(fees[i]));
    // Two decimals and thousands separators whatever the currency: 1234.5 shows as 1,234.50 and 0
    // as 0.00.
    values.emplace_back(plat::FormatFloat(u"#,##0.00", FieldNumberOf(m->cdsMain->FieldByName(fees[i]))));
  }
  F2Metric(Variant(plat::VarArray::Of(std::move(labels))), Variant(plat::VarArray::Of(std::move(values))));
}

void TfrmLemi02::edTA010KeyPress(plat::Component*, plat::WideChar& Key) {
  // Key 8 is Backspace and must pass for corrections. Setting Key to 0 discards the keystroke, so
  // a typed minus sign or decimal point has no effect.
  if (Key != 8 && !(Key >= u'0' && Key <= u'9')) Key = 0;
}
