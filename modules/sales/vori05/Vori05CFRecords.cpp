// The quotation's record operations, button states, record checks and the
// confirm hook.
#include <exception>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesLinks.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

// ---- Add, edit, delete and void ---------------------------------------------------------

bool TfrmVori05::DoMyAdd(bool xClearRemember) {
  const bool ok = TfrmDouble::DoMyAdd(xClearRemember);
  // This flag lets PickCustomerPrice split a line's quantity into picking units once its item or
  // unit has changed. It is set even when the base add returned false.
  if (TdmVori05* m = dm()) m->F_MB154 = true;
  return ok;
}

bool TfrmVori05::DoMyEdit() {
  const bool ok = TfrmDouble::DoMyEdit();
  if (TdmVori05* m = dm()) {
    m->F_MB154 = true;
    // Runs only once the base edit has succeeded, while the flag above is set either way.
    if (ok) m->Validate_CMSMF();
  }
  return ok;
}

bool TfrmVori05::DoMyDelete(bool ask) {
  TdmVori05* m = dm();
  if (!m) return TfrmDouble::DoMyDelete(ask);
  // The key and the source are read before the base delete, since afterwards the dataset no longer
  // stands on the deleted quotation.
  const WideString type = FieldTextOf(m->cdsMain, u"TA001");
  const WideString number = FieldTextOf(m->cdsMain, u"TA002");
  const WideString source = FieldTextOf(m->cdsMain, u"TA042");
  // A delete that was declined or failed leaves here, so the references of a quotation that still
  // exists stay untouched.
  if (!TfrmDouble::DoMyDelete(ask)) return false;
  ClearQuotationLinks(type, number, source);
  return true;
}

bool TfrmVori05::DoConfirm(TDocketAction xAction) { return TfrmDouble::DoConfirm(xAction); }

bool TfrmVori05::DoDocketAction(TDocketAction xAction, bool xAsk) {
  TdmVori05* m = dm();
  // Kept from before the action so that the void branch can tell whether the cursor still stands
  // on the same quotation afterwards; if it has moved, the status read there would belong to
  // another record.
  const WideString type = m ? FieldTextOf(m->cdsMain, u"TA001") : WideString();
  const WideString number = m ? FieldTextOf(m->cdsMain, u"TA002") : WideString();
  const bool done = TfrmDouble::DoDocketAction(xAction, xAsk);
  // The confirm hook runs before the status is written, and a void may still
  // fail or go to the sign-off: the references go only once it reads void.
  if (done && xAction == daInvalidate && m && FBrain && FBrain->GetKeyValue(u"SYS089") == u"Y" &&
      FieldTextOf(m->cdsMain, u"TA001") == type && FieldTextOf(m->cdsMain, u"TA002") == number &&
      FieldTextOf(m->cdsMain, u"TA019") == u"V")
    ClearQuotationLinks(type, number, u"1");
  return done;
}

// Callers pass the key as text because the record may already be gone. Deleting passes TA042 as
// the source, while voiding passes a fixed "1" and so goes to SALGA.
void TfrmVori05::ClearQuotationLinks(plat::WideView xType, plat::WideView xNumber, plat::WideView xSource) {
  using saleslinks::SourceTable;
  // Source "1" gives SALGA and "2" gives SALGU; other values, an empty one included, give None.
  const SourceTable table = xSource == u"1"   ? SourceTable::SALGA
                            : xSource == u"2" ? SourceTable::SALGU
                                              : SourceTable::None;
  // The quotation is gone or void already; a reference left behind is for
  // the alert log, not for the person.
  saleslinks::ClearLinks(
      table, xType, xNumber,
      [this](const std::vector<admtb::Statement>& statements) { admtb::RunTransaction(*FBrain, statements); },
      [&](const std::exception& e) {
        WriteAlertLog(
            GetProgramID(),
            u"Quotation " + WideString(xType) + u"-" + WideString(xNumber) + u": " + plat::ExceptionMessage(e), u"D");
      });
}

// ---- Button states ----------------------------------------------------------------------

void TfrmVori05::SetButtomState() {
  TfrmDouble::SetButtomState();
  TdmVori05* m = dm();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  const bool hasRecord = head->Active() && !head->IsEmpty();
  if (btnCustConfirm) {
    // The button stays down while TA016 is "Y", even when the conditions below disable it.
    btnCustConfirm->SetDown(FieldTextOf(head, u"TA016") == u"Y");
    // The customer confirms only a confirmed quotation.
    btnCustConfirm->SetEnabled(hasRecord && FDataPhase == dpBrowse && ConfirmPower && FWorkStyle.Contains(wsEdit) &&
                               FieldTextOf(head, u"TA019") == u"Y");
  }
  m->ShowTA028Title();
  // Reads the add button as the base call above left it, so this must stay after that call.
  if (btnSelfCopy) btnSelfCopy->SetEnabled(btnAdd && btnAdd->Enabled());
  ShowControls({u"lblDataGroup", u"edDataGroup", u"btnDataGroup", u"txtDataGroupC"},
               FBrain && FBrain->GetKeyValue(u"SYS077") == u"Y");
}

// ---- Record checks ----------------------------------------------------------------------

bool TfrmVori05::CheckField(plat::data::DataSet* xDataSet) {
  if (!TfrmDouble::CheckField(xDataSet)) return false;
  TdmVori05* m = dm();
  if (!m || !FBrain) return true;
  plat::data::ClientDataSet* head = m->cdsMain;
  // Abort leaves CheckField by an exception, so a refusal never reaches the return true further
  // down, and whatever must happen first, such as moving the focus, has to precede the call.
  const auto refuse = [this](plat::WideView code, plat::data::DataSet* ds, plat::WideView field) {
    FBrain->ZqMessage(u"E", code, {Variant(FieldLabelOf(ds, field))});
    plat::Abort();
  };
  if (xDataSet == head) {
    // Zero and negative values are both refused; 1.25 passes.
    if (CompareFloat(FieldNumberOf(head, u"TA008"), 0) <= 0) {
      if (edTA008 && edTA008->CanFocus()) edTA008->SetFocus();
      refuse(u"100006", head, u"TA008");
    }
    return true;
  }
  if (xDataSet != m->cdsBody1) return true;
  plat::data::DataSet* body = xDataSet;
  const auto line = [body](plat::WideView name) { return FieldTextOf(body, name); };

  // TB053 and TB055 must be both filled or both empty, and the message names the empty one: TB053
  // filled with TB055 empty refuses on TB055.
  const bool large = !line(u"TB053").empty(), small = !line(u"TB055").empty();
  if (large && !small) refuse(u"000003", body, u"TB055");
  if (!large && small) refuse(u"000003", body, u"TB053");

  // A lot-managed item: the customer's own acceptance setting rules over
  // the item's.
  if (line(u"TB004C5") == u"Y" || line(u"TB004C5") == u"T") {
    // With TA004C5 at "Y" the setting is looked up under the customer in TA004C2 instead of the
    // quotation's own TA004.
    const WideString customer =
        FieldTextOf(head, u"TA004C5") == u"Y" ? FieldTextOf(head, u"TA004C2") : FieldTextOf(head, u"TA004");
    Variant answer;
    const bool answered = m->GetCheckData(body->FieldByName(u"TB056"), u"COPVU", u"01",
                                          plat::VarArrayOf({Variant(customer), Variant(line(u"TB004"))}), answer);
    const bool shelfLifeSet = CompareFloat(FieldNumberOf(body, u"TB056"), 0) > 0;
    // A found answer decides alone: if its column 1 is not "Y", a line with TB056 at 0 passes even
    // though TB004C4 is "Y". The item's setting counts only when no answer was found.
    if (answered && salesanswers::AnswerFound(answer)) {
      if (salesanswers::AnswerText(answer, 1) == u"Y" && !shelfLifeSet) refuse(u"100006", body, u"TB056");
    } else if (line(u"TB004C4") == u"Y" && !shelfLifeSet) {
      refuse(u"100006", body, u"TB056");
    }
  }

  // On a quotation with TA022 "4", a line with TB068 "1" is refused once TB010 is not zero; a line
  // with TB010 at 0 passes. Databases below this version skip the check.
  if (FDBVersion >= kQuoteItemTaxTag && FieldTextOf(head, u"TA022") == u"4" &&
      CompareFloat(FieldNumberOf(body, u"TB010"), 0) != 0 && line(u"TB068") == u"1") {
    FBrain->ZqMessage(u"E", u"103090", {Variant(u"")});
    plat::Abort();
  }
  return true;
}
