// The import prepayment's save: the amount taken from the lines when none
// was typed, the local self-financed amount spread over the lines by their
// order amounts, the warning when the amount and the lines differ, and the
// tax check of the expense rows, before the framework's save.
#include <cmath>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CF.h"
#include "modules/import/lemi02/Lemi02HF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using importrules::PutTypedNumber;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

// Amounts compared at the cent, as they are shown.
bool SameAmount(double a, double b) { return std::fabs(a - b) < 0.005; }

}  // namespace

bool TfrmLemi02::DoMySave() {
  TdmLemi02* m = dm();
  if (!m) return TfrmDouble::DoMySave();
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  ClientDataSet* hand = m->cdsHand;
  if (IsDataSetEditing(body)) body->Post();
  if (IsDataSetEditing(hand)) hand->Post();
  if (IsDataSetEditing(head)) head->Post();

  if (body->Active() && !body->IsEmpty()) {
    // A document typed without its amount takes the lines' total, and the
    // self-financed amount that follows from it is what the lines share:
    // spread from the amount as it stood before, every share would be 0.
    if (FieldNumberOf(head->FieldByName(u"TA018")) == 0) {
      double sum = 0;
      {
        plat::data::ControlsOff quiet(body);
        for (body->First(); !body->Eof(); body->Next()) sum += FieldNumberOf(body->FieldByName(u"TD011C"));
      }
      head->Edit();
      PutTypedNumber(head->FieldByName(u"TA018"), sum);
      head->Post();
    }
    const double total = FieldNumberOf(head->FieldByName(u"TA040"));
    const double own = FieldNumberOf(head->FieldByName(u"TA023"));
    {
      plat::data::ControlsOff quiet(body);
      for (body->First(); !body->Eof(); body->Next()) {
        const double amount = FieldNumberOf(body->FieldByName(u"TD011C"));
        body->Edit();
        PutTypedNumber(body->FieldByName(u"TB008"), amount != 0 && total != 0 ? amount / total * own : 0);
        body->Post();
      }
    }
  }
  const double total = FieldNumberOf(head->FieldByName(u"TA040"));
  if (!SameAmount(total, FieldNumberOf(head->FieldByName(u"TA018"))) && FBrain &&
      FBrain->ZqMessage(u"W", u"100113", {Variant(u"")}) != plat::ui::mrOk)
    return false;

  // A two-part cash-register invoice carries its tax in the amount: every
  // expense row is held to it, not only the current one.
  if (hand->Active() && !hand->IsEmpty()) {
    plat::data::ControlsOff quiet(hand);
    for (hand->First(); !hand->Eof(); hand->Next()) {
      if (FieldNumberOf(hand->FieldByName(u"TM023")) >= 0 && hand->FieldByName(u"TM010")->AsString() == u"3" &&
          hand->FieldByName(u"TM011")->AsString() != u"1") {
        if (FBrain) FBrain->ZqMessage(u"E", u"100023", {Variant(hand->FieldByName(u"TM011")->DisplayLabel())});
        return false;
      }
    }
  }
  return TfrmDouble::DoMySave();
}
