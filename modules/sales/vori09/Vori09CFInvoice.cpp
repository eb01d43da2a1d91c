// The invoice data of a return changed after the fact, in the dialog.
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "modules/sales/vori09/Vori09DF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

void TfrmVori09::btnReConfirmClick(plat::Component*) {
  TdmVori09* m = dm();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const auto text = [head](plat::WideView name) { return head->FieldByName(name)->AsWideString(); };
  // Booked for revenue or cost, or billed by a receivable: the invoice's
  // own data stay as booked.
  FCHECK_ACRTA = text(u"TI031") == u"Y" || text(u"TI032") == u"Y";
  Variant billed;
  if (m->GetCheckData(head->FieldByName(u"TI001"), u"COPTI", u"03",
                      plat::VarArrayOf({Variant(text(u"TI001")), Variant(text(u"TI002"))}), billed) &&
      salesanswers::AnswerNumber(billed, 0) > 0)
    FCHECK_ACRTA = true;

  FMainReadOnly = head->ReadOnly();
  FBody1ReadOnly = body->ReadOnly();
  head->SetReadOnly(false);
  body->SetReadOnly(false);
  plat::ScopeExit restore([this, head, body] {
    head->SetReadOnly(FMainReadOnly);
    body->SetReadOnly(FBody1ReadOnly);
  });
  Variant result;
  ShowVori09DF(this, 0, result, 800, 270);
}
