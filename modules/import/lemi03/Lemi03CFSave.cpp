// The prepayment change's header check, its save and the tests of its
// docket actions. The save refuses a change that changes nothing, and an
// expense row whose invoice data do not fit together, judged over the
// whole document: every line and every expense row, not only the ones
// under the cursor.
#include "modules/import/lemi03/Lemi03CF.h"
#include "modules/import/lemi03/Lemi03HF.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/PersonalData.h"
#include "runtime/QuietRowWalk.h"

using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

[[noreturn]] void Refuse(TBrokers* brain, plat::WideView code, const Variant& argument = Variant(u"")) {
  if (brain) brain->ZqMessage(u"E", code, {argument});
  plat::Abort();
}

double NumberOf(ClientDataSet* ds, plat::WideView name) { return FieldNumberOf(ds->FieldByName(name)); }

}  // namespace

bool TfrmLemi03::CheckField(plat::data::DataSet* xDataSet) {
  if (!TfrmDouble::CheckField(xDataSet)) return false;
  TdmLemi03* m = dm();
  if (!m || xDataSet != m->cdsMain) return true;
  Field* rate = m->cdsMain->FieldByName(u"TC011");
  if (FieldNumberOf(rate) <= 0) {
    if (FBrain) FBrain->ZqMessage(u"E", u"100006", {Variant(rate->DisplayLabel())});
    return false;
  }
  return true;
}

bool TfrmLemi03::DocumentChanged() {
  TdmLemi03* m = dm();
  ClientDataSet* head = m->cdsMain;
  for (int n = 11; n <= 21; ++n)
    if (NumberOf(head, u"TC0" + plat::IntToStr(n)) != NumberOf(head, u"TC1" + plat::IntToStr(n))) return true;
  ClientDataSet* body = m->cdsBody1;
  if (body->Active() && !body->IsEmpty()) {
    const TQuietRowWalk walk(body, m->dsBody1);
    for (body->First(); !body->Eof(); body->Next())
      for (const char16_t* n : {u"06", u"07", u"08"})
        if (FieldTextOf(body, u"TD0" + WideString(n)) != FieldTextOf(body, u"TD1" + WideString(n))) return true;
  }
  ClientDataSet* hand = m->cdsHand;
  if (hand->Active() && !hand->IsEmpty()) {
    const TQuietRowWalk walk(hand, m->dsHand);
    for (hand->First(); !hand->Eof(); hand->Next())
      if (TfrmLemi03HF::RowChanged(hand)) return true;
  }
  return false;
}

bool TfrmLemi03::DoMySave() {
  TdmLemi03* m = dm();
  if (!m) return TfrmDouble::DoMySave();
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* hand = m->cdsHand;
  if (IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  if (IsDataSetEditing(hand)) hand->Post();
  if (IsDataSetEditing(head)) head->Post();
  head->Edit();
  // Decided over the stored state of the whole document: a row changed
  // and changed back counts as unchanged, and a changed row the cursor has
  // left still counts.
  if (!DocumentChanged()) Refuse(FBrain, u"100025");
  if (hand->Active() && !hand->IsEmpty()) {
    const bool uniform = FBrain && FBrain->GetKeyValue(u"SYS026") == u"1";
    const TQuietRowWalk walk(hand, m->dsHand);
    for (hand->First(); !hand->Eof(); hand->Next()) {
      const WideString kind = FieldTextOf(hand, u"TN011");
      if (NumberOf(hand, u"TN022") >= 0 && kind == u"3" && FieldTextOf(hand, u"TN012") != u"1")
        Refuse(FBrain, u"100023", Variant(hand->FieldByName(u"TN012")->DisplayLabel()));
      if (uniform && CheckInvoiceNo(FieldTextOf(hand, u"TN014")) == u"Y" && kind == u"3" &&
          FieldTextOf(hand, u"TN010").empty())
        Refuse(FBrain, u"000003", Variant(hand->FieldByName(u"TN010")->DisplayLabel()));
    }
  }
  return TfrmDouble::DoMySave();
}

bool TfrmLemi03::DoConfirm(TDocketAction xAction) {
  const bool result = TfrmDouble::DoConfirm(xAction);
  TdmLemi03* m = dm();
  if (!m) return result;
  ClientDataSet* head = m->cdsMain;
  const Variant key = plat::VarArrayOf({Variant(FieldTextOf(head, u"TC001")), Variant(FieldTextOf(head, u"TC002"))});
  const WideString version = FieldTextOf(head, u"TC003");
  if (xAction == daCancelInvalidate) {
    // Only the latest change of a prepayment may stand again.
    Variant latest;
    if (m->CheckReturn(head->FieldByName(u"TC001"), u"IPSTC", u"03", key, latest, u"N") &&
        salesanswers::HasValues(latest)) {
      const Variant value = salesanswers::AnswerItem(latest, plat::VarArrayLowBound(latest, 1));
      int own = 0;
      plat::TryStrToInt(plat::Trim(version), own);
      const bool same =
          value.IsNumeric() ? salesanswers::NumberOf(value) == own : plat::VarToStr(value) == plat::IntToStr(own);
      if (!same) Refuse(FBrain, u"100029");
    }
  }
  if (FieldTextOf(head, u"TC004") < FieldTextOf(head, u"TC025")) Refuse(FBrain, u"100308");
  if (xAction == daConfirm) {
    Variant latest;
    if (m->CheckReturn(head->FieldByName(u"TC001"), u"IPSTC", u"05", key, latest, u"N") &&
        salesanswers::HasValues(latest) &&
        salesanswers::AnswerText(latest, plat::VarArrayLowBound(latest, 1) + 2) != version)
      Refuse(FBrain, u"100028");
  }
  return result;
}
