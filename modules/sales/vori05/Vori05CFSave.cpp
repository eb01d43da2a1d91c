// The whole-quotation check before the save, with the CRM notice.
#include <exception>
#include <optional>

#include "framework/transport/DmRadicalConnection.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCrmCache.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/QuietRowWalk.h"

namespace {

// What the pass over the lines gathers for the header and the tax checks.
struct Save05Sums {
  // untaxed and tax grow only when tax is worked out line by line, and end up in TA009 and TA023.
  double untaxed = 0;
  double tax = 0;
  // Filled only when the database tag has item taxes: TB068 "1" adds the line's TB010 here, "2"
  // adds it to taxFree, and another value adds to neither.
  double taxable = 0;
  double taxFree = 0;
  bool taxableAmountLine = false;  // a taxable line with an amount
};

}  // namespace

// Without a data module or FBrain the framework's save runs alone, with none of these checks.
// Otherwise one pass over the lines gathers the sums and stops at the first faulty line, and the
// framework's save is reached only when no check has aborted.
bool TfrmVori05::DoMySave() {
  TdmVori05* m = dm();
  if (!m || !FBrain) return TfrmDouble::DoMySave();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  bool saved = false;
  // A refusal on the way leaves the quotation unsaved; the framework's save
  // says so itself once it runs.
  plat::ScopeExit outcome([&] { FSaveError = !saved; });

  // A value typed into a plain data edit is written before it is checked.
  if (plat::ui::WinControl* active = ActiveControl(); active && active->ClassName() == u"TFDBEdit") active->Exit();
  // Pending edits are posted first so that the pass reads what was typed. The header is then
  // opened again, because the totals and the tax type are written into it below.
  if (IsDataSetEditing(body)) body->Post();
  if (IsDataSetEditing(head)) head->Post();
  head->Edit();

  const auto headText = [head](plat::WideView name) { return FieldTextOf(head, name); };
  const auto headNumber = [head](plat::WideView name) { return FieldNumberOf(head, name); };
  const WideString customerMode = headText(u"MA087C");
  // The customer's MA087C outranks the company's SYS006, which counts only when the former is
  // empty: MA087C "1" with SYS006 "2" gives false, an empty MA087C gives true.
  const bool byLine = (customerMode.empty() ? FBrain->GetKeyValue(u"SYS006") : customerMode) == u"2";
  const bool itemTaxes = FDBVersion >= kQuoteItemTaxTag;

  Save05Sums sums;
  std::optional<plat::data::Bookmark> faulty;
  WideString faultCode, faultField;
  if (body->Active() && !body->IsEmpty()) {
    const WideString taxType = m->IsNeedCOPTA022() ? WideString(u"1") : headText(u"TA022");
    const Variant home(FBrain->GetKeyValue(u"SYS003"));
    // The walk ends with this block, so it is over before a message is shown or the cursor is put
    // on a faulty line.
    TQuietRowWalk walk(body, m->dsBody1);
    for (body->First(); !body->Eof(); body->Next()) {
      const auto line = [body](plat::WideView name) { return FieldTextOf(body, name); };
      const double amount = FieldNumberOf(body, u"TB010");
      if (byLine) {
        // Without item taxes every line is split by the header's tax type. With them only TB068
        // "1" is split; a line of 100 with "2" adds 100 to untaxed and nothing to tax.
        if (!itemTaxes || line(u"TB068") == u"1") {
          const Variant split = CalcTaxAmounts(plat::VarArrayOf(
              {Variant(headText(u"TA007")), home, Variant(headNumber(u"TA024")), Variant(taxType),
               Variant(headNumber(u"TA008")), Variant(m->NumberLength[6]), Variant(0), Variant(amount)}));
          sums.untaxed += salesanswers::AnswerNumber(split, 0);
          sums.tax += salesanswers::AnswerNumber(split, 1);
        } else {
          sums.untaxed += amount;
        }
      }
      // TB016 is required on every line; TB053 and TB055 must be both filled or both empty, but
      // only when taxing by line.
      if (line(u"TB016").empty()) {
        faultCode = u"000003";
        faultField = u"TB016";
      } else if (byLine && !line(u"TB053").empty() && line(u"TB055").empty()) {
        faultCode = u"000003";
        faultField = u"TB055";
      } else if (byLine && line(u"TB053").empty() && !line(u"TB055").empty()) {
        faultCode = u"000003";
        faultField = u"TB053";
      }
      if (!faultCode.empty()) {
        faulty = body->GetBookmark();
        break;
      }
      if (itemTaxes && line(u"TB068") == u"1") {
        sums.taxable += amount;
        // A flag is needed beside the sum, since lines of 100 and -100 leave taxable at 0 although
        // both carry an amount.
        if (CompareFloat(amount, 0) != 0) sums.taxableAmountLine = true;
      } else if (itemTaxes && line(u"TB068") == u"2") {
        sums.taxFree += amount;
      }
    }
  }
  if (byLine) {
    // The totals of the lines passed stand also when a line stopped the pass.
    SetFieldByString(head->FieldByName(u"TA009"), plat::FloatToStr(sums.untaxed), false);
    SetFieldByString(head->FieldByName(u"TA023"), plat::FloatToStr(sums.tax), false);
    // The total adds the two fields as read back, so it agrees with what the header holds. A
    // header without TA009C goes without it.
    if (plat::data::Field* total = head->FindField(u"TA009C"))
      SetFieldByString(total, plat::FloatToStr(headNumber(u"TA009") + headNumber(u"TA023")), false);
  }
  if (faulty) {
    FBrain->ZqMessage(u"E", faultCode, {Variant(FieldLabelOf(body, faultField))});
    body->GotoBookmark(*faulty);
    plat::Abort();
  }

  NotifyCrmCache();

  if (itemTaxes) {
    const WideString taxKind = headText(u"TA022");
    // Asked when the taxable lines come to 0 and the tax-free ones do not. Anything but OK stops
    // the save; OK turns TA022 to "4", which the next check reads afresh. Taxable lines of 100 and
    // -100 beside a tax-free 50 are therefore asked about and then refused.
    if ((taxKind == u"1" || taxKind == u"2") && CompareFloat(sums.taxable, 0) == 0 &&
        CompareFloat(sums.taxFree, 0) != 0) {
      if (FBrain->ZqMessage(u"C", u"102630", {Variant(FieldLabelOf(head, u"TA022"))}) != plat::ui::mrOk) plat::Abort();
      SetFieldByString(head->FieldByName(u"TA022"), u"4", false);
    }
    // A tax-free quotation takes no taxable line with an amount, wherever
    // the cursor stands.
    if (headText(u"TA022") == u"4" && sums.taxableAmountLine) {
      FBrain->ZqMessage(u"E", u"103090", {Variant(u"")});
      plat::Abort();
    }
  }

  // On return the scope exit turns this answer into FSaveError.
  saved = TfrmDouble::DoMySave();
  return saved;
}

void TfrmVori05::NotifyCrmCache() {
  TdmVori05* m = dm();
  if (!m || !FBrain) return;
  salescrm::NotifyCache(m->SocketConn1, FBrain->CompanyID(), FieldTextOf(m->cdsMain, u"GG051V"),
                        FieldTextOf(m->cdsMain, u"TA001"), FieldTextOf(m->cdsMain, u"TA002"),
                        [this](const std::exception& e) {
                          // The handler given to the notice only logs the failure and does not
                          // raise it again.
                          WriteAlertLog(GetProgramID(), u"CRM cache: " + plat::ExceptionMessage(e), u"D");
                        });
}
