#include "modules/import/lemi05/Lemi05EF.h"

#include <cmath>

#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05Correction.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::Variant;
using plat::WideView;
using plat::data::ClientDataSet;

PLAT_DEFINE_CLASS(TfrmLemi05EF, TfrmZqDialog);

namespace {

// The amount decimals of the local currency (SYS003), as the save's check
// reads them; 0 when the currency is not found.
int LocalDecimals(TBrokers* brain) {
  if (!brain) return 0;
  Variant row;
  if (!brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return 0;
  int decimals = 0;
  if (!plat::TryStrToInt(plat::Trim(salesanswers::AnswerText(row, plat::VarArrayLowBound(row, 1) + 1)), decimals))
    return 0;
  return decimals;
}

// The integer part of an amount as it reads: a sum that came out a hair
// below a whole number in floating point still counts as that number.
double WholePart(double value) { return std::trunc(RoundFloat(value, 9)); }

// A sum of the lines' amounts as the header's total would hold it: whole
// units in a currency without decimals, else rounded to its decimals, as
// the save rounds it, so that a currency with cents keeps them.
double AsHeaderTotal(double sum, int decimals) { return decimals > 0 ? RoundFloat(sum, decimals) : WholePart(sum); }

// The lines' sum of a field and the line with its largest value (the first
// of equals; the first line when none is above 0).
struct TLineSum {
  double sum = 0;
  plat::data::Bookmark largest;
};

TLineSum SumOverLines(ClientDataSet* body, WideView field) {
  TLineSum out;
  double largest = 0;
  bool first = true;
  for (body->First(); !body->Eof(); body->Next()) {
    const double value = FieldNumberOf(body, field);
    out.sum += value;
    if (first || value > largest) out.largest = body->GetBookmark();
    if (value > largest) largest = value;
    first = false;
  }
  return out;
}

plat::data::Field* EditLine(ClientDataSet* body, const plat::data::Bookmark& at, WideView field) {
  body->GotoBookmark(at);
  if (!IsDataSetEditing(body)) body->Edit();
  return body->FieldByName(field);
}

}  // namespace

void TfrmLemi05EF::FormCreate(Component* Sender) {
  TfrmZqDialog::FormCreate(Sender);
  if (TdmLemi05* m = lemi05dlg::OwnerModule(this)) lemi05dlg::OpenForCorrection(m);
}

void TfrmLemi05EF::Rebalance(TdmLemi05& m) {
  ClientDataSet* head = m.cdsMain;
  ClientDataSet* body = m.cdsBody1;
  const int decimals = LocalDecimals(Brain);
  body->Post();

  // VAT: the lines carry what the header's VAT says, the difference on the
  // largest line, even a difference of nothing.
  const TLineSum vat = SumOverLines(body, u"TI054");
  const double vatGap = FieldNumberOf(head, u"TG064") - AsHeaderTotal(vat.sum, decimals);
  plat::data::Field* ti054 = EditLine(body, vat.largest, u"TI054");
  SetFieldByVariant(ti054, Variant(FieldNumberOf(ti054) + vatGap), true);
  body->Post();

  // Duty: only a real difference moves, and the commodity tax of that line
  // follows its new duty.
  const TLineSum duty = SumOverLines(body, u"TI038");
  const double dutyGap = FieldNumberOf(head, u"TG055") - AsHeaderTotal(duty.sum, decimals);
  if (CompareFloat(dutyGap, 0) == 0) return;
  plat::data::Field* ti038 = EditLine(body, duty.largest, u"TI038");
  SetFieldByVariant(ti038, Variant(FieldNumberOf(ti038) + dutyGap), true);
  const double taxed = FieldNumberOf(body, u"TI044") + FieldNumberOf(ti038);
  SetFieldByVariant(body->FieldByName(u"TI050"), Variant(WholePart(FieldNumberOf(body, u"TI049") * taxed)), true);
  body->Post();
  const TLineSum commodity = SumOverLines(body, u"TI050");
  if (!IsDataSetEditing(head)) head->Edit();
  SetFieldByVariant(head->FieldByName(u"TG054"), Variant(commodity.sum), true);
}

void TfrmLemi05EF::FormCloseQuery(Component*, bool& CanClose) {
  TfrmLemi05* w = lemi05dlg::OwnerWindow(this);
  TdmLemi05* m = w ? w->dm() : nullptr;
  if (!m) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  if (GetModalResult() != plat::ui::mrOk) {
    if (IsDataSetEditing(body)) body->Cancel();
    head->CancelUpdates();
    body->CancelUpdates();
    return;
  }

  // The window's extra line checks stay out of the dialog's own posts.
  w->G_Valid4 = false;
  plat::ScopeExit checksBack([w] { w->G_Valid4 = true; });
  bool mainReadOnly = false, bodyReadOnly = false;
  const lemi05dlg::TWritableDeclaration writable(m, mainReadOnly, bodyReadOnly);

  if (IsDataSetEditing(body)) body->Post();
  const int line = body->RecNo();
  if (!lemi05dlg::WriteToServer(Brain, m)) {
    CanClose = false;
    return;
  }
  {
    const plat::data::ControlsOff quiet(body);
    if (!IsDataSetEditing(head)) head->Edit();
    if (!IsDataSetEditing(body)) body->Edit();
    if (IsDataSetEditing(body)) Rebalance(*m);
  }
  if (IsDataSetEditing(body)) body->Post();
  if (!lemi05dlg::WriteToServer(Brain, m)) {
    CanClose = false;
    return;
  }
  body->SetRecNo(line);
}
