// The quotation's totals: quantities, weight and volume of the lines, and
// the amount and tax by document or by line.
//
// The tax method is the customer's, else the company's (SYS006): "2" splits
// each amount on the client, any other asks the server for the tax of the
// whole amount. From the item-tax database version on, only the lines of
// taxable items bear tax, computed once over their sum in both methods, and
// the others add their amounts untaxed.
#include <exception>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::Field;

namespace {

// A total written through its edit text; one that did not change is not
// written again, so that a post changing no sum runs no field rule.
void PutTotal(Field* f, double value) {
  if (!f) return;
  if (!f->IsNull() && CompareFloat(f->AsFloat(), value) == 0) return;
  SetFieldByVariant(f, Variant(plat::FloatToStr(value)), true);
}

// A decimal count as the currency table holds it; 0 for anything else.
int DecimalsOf(const Variant& v) {
  if (v.IsNumeric()) return v.ToInt();
  int n = 0;
  return plat::TryStrToInt(plat::Trim(plat::VarToStr(v)), n) ? n : 0;
}

}  // namespace

void TdmVori05::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  const WideString unitMode = Brain ? Brain->GetKeyValue(u"SYS024") : WideString();
  // In big and small units only whole units count in the total quantity.
  const int quantityLen = unitMode == u"2" ? -2 : -1;
  TDynamicDoubleArray sums;
  SumBodyValuesMF({u"TB007", u"TB015", u"TB020", u"TB021", u"TB022", u"TB023", u"TB010"},
                  {quantityLen, quantityLen, -1, -1, -1, -1, -1}, std::vector<WideString>(7), sums);
  PutTotal(cdsMain->FieldByName(u"TA025"), sums[0] + sums[1]);
  PutTotal(cdsMain->FieldByName(u"TA027"), sums[2]);
  PutTotal(cdsMain->FieldByName(u"TA028"), sums[3]);
  if (unitMode == u"3") PutTotal(cdsMain->FieldByName(u"TA030"), sums[4] + sums[5]);
  Cal_TaxTotal(cdsMain->FieldByName(u"TA007")->AsString(), sums[6]);
}

void TdmVori05::Cal_TaxTotal(const WideString& Currency, double Amount) {
  if (!Brain) return;
  Field* rateField = cdsMain->FieldByName(u"TA024");
  const double rate = FieldNumberOf(rateField);
  const WideString kind = cdsMain->FieldByName(u"TA022")->AsString();
  WideString method = cdsMain->FieldByName(u"MA087C")->AsString();
  if (method.empty()) method = Brain->GetKeyValue(u"SYS006");
  const bool byLine = method == u"2";
  const WideString taxType = IsNeedCOPTA022() ? WideString(u"1") : kind;

  auto askServer = [&](double amount, double& tax, double& untaxed) {
    const Variant reply = Brain->GetCounter(
        u"Tax",
        plat::VarArrayOf({Variant(Currency), Variant(amount), Variant(taxType), Variant(rateField->AsString())}));
    const int low = plat::VarIsArray(reply) ? plat::VarArrayLowBound(reply, 1) : 0;
    tax = salesanswers::AnswerNumber(reply, low);
    untaxed = salesanswers::AnswerNumber(reply, low + 1);
  };
  auto splitHere = [&](double amount, double& untaxed, double& tax) {
    const Variant split = CalcTaxAmounts(
        plat::VarArrayOf({Variant(cdsMain->FieldByName(u"TA007")->AsString()), Variant(Brain->GetKeyValue(u"SYS003")),
                          Variant(rate), Variant(taxType), Variant(FieldNumberOf(cdsMain->FieldByName(u"TA008"))),
                          Variant(NumberLength[6]), Variant(0), Variant(amount)}));
    const int low = plat::VarIsArray(split) ? plat::VarArrayLowBound(split, 1) : 0;
    untaxed = salesanswers::AnswerNumber(split, low);
    tax = salesanswers::AnswerNumber(split, low + 1);
  };

  // Every line of the clone, whatever the grid shows, the line being typed
  // posted first; the clone is left where it was.
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  plat::data::ClientDataSet* clone = Body1Clone();
  const bool anyLine = clone && clone->Active() && !clone->IsEmpty();
  auto eachLine = [&](auto&& visit) {
    if (!anyLine) return;
    plat::data::ControlsOff quiet(clone);
    const plat::data::Bookmark position = clone->GetBookmark();
    const plat::ScopeExit back([&] {
      try {
        if (clone->BookmarkValid(position)) clone->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(ProgramIDForLog(), u"Vori05CD-Cal_TaxTotal:" + plat::ExceptionMessage(e), u"D");
      }
    });
    Field* amount = clone->FieldByName(u"TB010");
    Field* itemTax = clone->FindField(u"TB068");
    for (clone->First(); !clone->Eof(); clone->Next())
      visit(FieldNumberOf(amount), itemTax && itemTax->AsString() == u"1");
  };

  Field* tax = cdsMain->FieldByName(u"TA023");
  Field* untaxedField = cdsMain->FieldByName(u"TA009");
  if (!DBVersionAtLeast(kQuoteItemTaxTag)) {
    double x = 0, u = 0;
    if (!byLine) {
      askServer(Amount, x, u);
    } else {
      if (!anyLine) return;
      eachLine([&](double amount, bool) {
        double lineUntaxed = 0, lineTax = 0;
        splitHere(amount, lineUntaxed, lineTax);
        u += lineUntaxed;
        x += lineTax;
      });
    }
    PutTotal(tax, x);
    PutTotal(untaxedField, u);
    PutTotal(cdsMain->FieldByName(u"TA009C"), u + x);
    return;
  }

  if (!anyLine) return;
  double all = 0, taxable = 0, free = 0;
  bool anyTaxable = false, anyFree = false;
  eachLine([&](double amount, bool taxed) {
    all += amount;
    (taxed ? taxable : free) += amount;
    (taxed ? anyTaxable : anyFree) = true;
  });
  double u = 0, f = 0, x = 0;
  if (kind == u"3") {
    u = all;
  } else if (kind == u"1" || kind == u"2") {
    if (anyFree) f = free;
    if (anyTaxable) {
      if (byLine)
        splitHere(taxable, u, x);
      else
        askServer(taxable, x, u);
    }
  } else {
    f = all;
  }
  PutTotal(tax, x);
  PutTotal(cdsMain->FieldByName(u"TA085"), u);
  PutTotal(cdsMain->FieldByName(u"TA086"), f);
  PutTotal(untaxedField, u + f);
  PutTotal(cdsMain->FieldByName(u"TA009C"), u + f + x);
}

void TdmVori05::Validate_CMSMF() {
  TdmDouble::Validate_CMSMF();
  // Unit price, amount, unit cost and cost decimals of the quotation's
  // currency; a currency without a row keeps the decimals it had.
  Variant row;
  if (!CheckCMSMF(cdsMain->FindField(u"TA007"), u"CMSMF", u"01", Variant(), row, u"")) return;
  if (!salesanswers::HasValues(row)) return;
  const int low = plat::VarArrayLowBound(row, 1);
  for (int k = 1; k <= 4; ++k)
    NumberLength[4 + k] = low + k <= plat::VarArrayHighBound(row, 1) ? DecimalsOf(row[low + k]) : 0;
}

void TdmVori05::SetKeyFromMain() {
  TdmDouble::SetKeyFromMain();
  if (TVori05FormContract* w = Win())
    if (TfrmSimpleBody* foot = w->FootWindow()) foot->SetKeyFromParentDataSet();
}
