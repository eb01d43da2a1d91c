// The tax and totals of the sales return: a line's amount split into tax
// and untaxed amount in the return's and in local currency, the header's
// totals, the taxable and tax-free amounts, and the decimals they round to.
//
// The amount fields recompute each other only while MoneyFieldValidate is
// set: the split clears it around its own writes, so that writing the tax
// does not run the hand-correction rules back.
#include <exception>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/SwitchCleared.h"

using plat::WideView;
using plat::data::Field;

namespace {

// From this database version a line carries its item's tax type and the
// header splits its amounts by it.
constexpr char16_t kRetTaxItemTypeTag[] = u"HXDB15.0.0030";

double RetTaxNumber(const Field* f) { return !f || f->IsNull() ? 0.0 : f->AsFloat(); }

// Element i of an answer counted from its low bound, read as a number.
double RetTaxReply(const Variant& reply, int i) {
  if (!plat::VarIsArray(reply)) return i == 0 && reply.IsNumeric() ? reply.ToDouble() : 0;
  const int at = plat::VarArrayLowBound(reply, 1) + i;
  if (at > plat::VarArrayHighBound(reply, 1)) return 0;
  const Variant& v = reply[at];
  if (v.IsNumeric()) return v.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), d) ? d : 0;
}

// A decimal count the server answered; 0 for anything that is no number.
int RetTaxDecimals(const Variant& v) {
  if (v.IsNumeric()) return v.ToInt();
  int n = 0;
  return plat::TryStrToInt(plat::Trim(plat::VarToStr(v)), n) ? n : 0;
}

// A number written through its edit text, as a person's entry is; a total
// that did not change is not written again, so that no rule runs for it.
void RetTaxPut(Field* f, double value) {
  if (!f) return;
  if (!f->IsNull() && CompareFloat(f->AsFloat(), value) == 0) return;
  SetFieldByVariant(f, Variant(plat::FloatToStr(value)), true);
}

}  // namespace

// ---- Decimals --------------------------------------------------------------------------------

void TdmVori09::Validate_CMSMF() {
  TdmDouble::Validate_CMSMF();
  // Unit price, amount and the two further decimals of the return's
  // currency; a currency without a row keeps the decimals it had.
  Variant row;
  if (!CheckCMSMF(cdsMain->FindField(u"TI008"), u"CMSMF", u"01", Variant(), row, u"")) return;
  if (!plat::VarIsArray(row) || plat::VarArrayHighBound(row, 1) < plat::VarArrayLowBound(row, 1)) return;
  const int low = plat::VarArrayLowBound(row, 1);
  for (int k = 1; k <= 4; ++k)
    NumberLength[4 + k] = low + k <= plat::VarArrayHighBound(row, 1) ? RetTaxDecimals(row[low + k]) : 0;
}

void TdmVori09::Validate_CMSMF_Self() {
  if (!Brain) return;
  Variant out;
  Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(Brain->GetKeyValue(u"SYS003"))}), out);
  if (!plat::VarIsArray(out) || plat::VarArrayHighBound(out, 1) < plat::VarArrayLowBound(out, 1)) return;
  const int at = plat::VarArrayLowBound(out, 1) + 2;
  NumberLength[10] = at <= plat::VarArrayHighBound(out, 1) ? RetTaxDecimals(out[at]) : 0;
}

// ---- A line's tax ----------------------------------------------------------------------------

WideString TdmVori09::ReturnTaxCode() {
  const WideString type = cdsMain->FieldByName(u"TI013")->AsWideString();
  // Prices that include tax are split as such under tax type "2" too.
  if (type == u"1" || (type == u"2" && cdsMain->FieldByName(u"MQ070C")->AsWideString() == u"Y")) return u"1";
  return type;
}

void TdmVori09::DoMyTax() {
  const TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5 || !sw.G_Valid6) return;
  Field* amount = cdsBody1->FieldByName(u"TJ012");
  Field* rate = cdsMain->FieldByName(u"TI009");
  const double value = RetTaxNumber(amount);
  auto write = [this](double untaxed, double tax, double localUntaxed, double localTax) {
    const TSwitchCleared own(MoneyFieldValidate);
    RetTaxPut(cdsBody1->FieldByName(u"TJ031"), untaxed);
    RetTaxPut(cdsBody1->FieldByName(u"TJ032"), tax);
    RetTaxPut(cdsBody1->FieldByName(u"TJ033"), localUntaxed);
    RetTaxPut(cdsBody1->FieldByName(u"TJ034"), localTax);
  };

  // A tax-free item bears no tax whatever the header's tax type.
  if (DBVersionAtLeast(kRetTaxItemTypeTag) && cdsBody1->FieldByName(u"TJ055")->AsWideString() == u"2") {
    write(value, 0, RoundFloat(RetTaxNumber(rate) * value, NumberLength[10]), 0);
    return;
  }
  const WideString code = ReturnTaxCode();
  if (CompareFloat(value, 0) == 0) {
    write(0, 0, 0, 0);
    return;
  }
  const Variant split = CalcTaxAmounts(plat::VarArrayOf(
      {Variant(cdsMain->FieldByName(u"TI008")->AsWideString()),
       Variant(Brain ? Brain->GetKeyValue(u"SYS003") : WideString()),
       Variant(RetTaxNumber(cdsMain->FieldByName(u"TI036"))), Variant(code), Variant(RetTaxNumber(rate)),
       Variant(NumberLength[6]), Variant(NumberLength[10]), Variant(value)}));
  write(RetTaxReply(split, 0), RetTaxReply(split, 1), RetTaxReply(split, 2), RetTaxReply(split, 3));
}

void TdmVori09::cdsBody1TJ032Validate(Field* Sender) {
  const TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5 || !sw.G_Valid6 || !MoneyFieldValidate) return;
  // A tax corrected on an amount that holds its tax moves the difference
  // into the untaxed amount; on a tax-excluded amount it stays apart.
  if (ReturnTaxCode() == u"1") {
    const double amount = RetTaxNumber(cdsBody1->FieldByName(u"TJ012"));
    const double untaxed = CompareFloat(amount, 0) == 0 ? 0.0 : amount - RetTaxNumber(Sender);
    SetFieldByVariant(cdsBody1->FieldByName(u"TJ031"), Variant(plat::FloatToStr(untaxed)), true);
  }
  // In the local currency the same correction holds.
  if (cdsMain->FieldByName(u"TI008")->AsWideString() == (Brain ? Brain->GetKeyValue(u"SYS003") : WideString())) {
    SetFieldByVariant(cdsBody1->FieldByName(u"TJ033"), Variant(cdsBody1->FieldByName(u"TJ031")->AsWideString()), true);
    SetFieldByVariant(cdsBody1->FieldByName(u"TJ034"), Variant(Sender->AsWideString()), true);
  }
}

void TdmVori09::cdsBody1TJ034Validate(Field* Sender) {
  const TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5 || !sw.G_Valid6 || !MoneyFieldValidate) return;
  if (ReturnTaxCode() != u"1") return;
  const double amount = RetTaxNumber(cdsBody1->FieldByName(u"TJ012"));
  const double local =
      CompareFloat(amount, 0) == 0
          ? 0.0
          : RoundFloat(RetTaxNumber(cdsMain->FieldByName(u"TI009")) * amount, NumberLength[10]) - RetTaxNumber(Sender);
  SetFieldByVariant(cdsBody1->FieldByName(u"TJ033"), Variant(plat::FloatToStr(local)), true);
}

// ---- Every line again ------------------------------------------------------------------------

bool TdmVori09::UpdateBodyMoneyField() {
  const TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5) return true;
  if (!cdsBody1 || !cdsBody1->Active()) return true;
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  if (cdsBody1->IsEmpty()) return true;
  bool walked = false;
  // The header totals what the lines hold, also after a line refused its
  // tax; an error of the totals then gives way to the line's.
  plat::ScopeExit totals([&] {
    if (walked) return;
    try {
      onBodySumTotal();
    } catch (const std::exception& e) {
      WriteAlertLog(u"VORI09", u"Vori09CD-UpdateBodyMoneyField:" + plat::ExceptionMessage(e), u"D");
    }
  });
  {
    // Neither the line rules nor the scroll handlers follow the walk.
    cdsBody1->DisableControls();
    plat::ScopeExit release([this] { cdsBody1->EnableControls(); });
    TDataSourceEvents events;
    SuspendDataSourceEvents(dsBody1, events);
    plat::ScopeExit resume([&] { ResumeDataSourceEvents(dsBody1, events); });
    const plat::data::Bookmark position = cdsBody1->GetBookmark();
    plat::ScopeExit back([&] {
      try {
        // A line that refused its tax keeps what it held.
        if (IsDataSetEditing(cdsBody1)) cdsBody1->Cancel();
        if (cdsBody1->BookmarkValid(position)) cdsBody1->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(u"VORI09", u"Vori09CD-UpdateBodyMoneyField:" + plat::ExceptionMessage(e), u"D");
      }
    });
    for (cdsBody1->First(); !cdsBody1->Eof(); cdsBody1->Next()) {
      cdsBody1->Edit();
      DoMyTax();
      cdsBody1->Post();
      SelfEditBodyClone();
    }
  }
  walked = true;
  onBodySumTotal();
  return true;
}

// ---- Header totals ---------------------------------------------------------------------------

void TdmVori09::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  const TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5) return;
  const WideString unitMode = Brain ? Brain->GetKeyValue(u"SYS024") : WideString();
  // In big and small units only whole units count in the total quantity.
  const int quantityLen = unitMode == u"1" || unitMode == u"3" ? -1 : -2;
  auto head = [this](WideView name) { return cdsMain->FieldByName(name); };
  RetTaxPut(head(u"TI029"), SumBodyValues(u"TJ007", quantityLen, u"") + SumBodyValues(u"TJ047", quantityLen, u""));
  if (unitMode == u"3") RetTaxPut(head(u"TI040"), SumBodyValues(u"TJ035", -1, u"") + SumBodyValues(u"TJ048", -1, u""));

  TDynamicDoubleArray sums;
  SumBodyValuesMF({u"TJ007", u"TJ031", u"TJ032", u"TJ033", u"TJ034"}, {-1, -1, -1, -1, -1}, std::vector<WideString>(5),
                  sums);
  RetTaxPut(head(u"TI010"), sums[1]);
  RetTaxPut(head(u"TI011"), sums[2]);
  RetTaxPut(head(u"TI011C"), sums[1] + sums[2]);
  RetTaxPut(head(u"TI037"), sums[3]);
  RetTaxPut(head(u"TI038"), sums[4]);
  RetTaxPut(head(u"TI038C"), sums[3] + sums[4]);

  if (!DBVersionAtLeast(kRetTaxItemTypeTag)) return;
  const WideString type = head(u"TI013")->AsWideString();
  if (type == u"1" || type == u"2") {
    UpdateFromBody(head(u"TI096"), u"TJ033", -1, u"TJ055=1");
    UpdateFromBody(head(u"TI097"), u"TJ033", -1, u"TJ055=2");
    UpdateFromBody(head(u"TI098"), u"TJ031", -1, u"TJ055=1");
    UpdateFromBody(head(u"TI099"), u"TJ031", -1, u"TJ055=2");
    return;
  }
  // A zero-rated return counts every line as taxable, any other untaxed
  // return every line as tax-free.
  const bool zeroRated = type == u"3";
  RetTaxPut(head(u"TI096"), zeroRated ? sums[3] : 0);
  RetTaxPut(head(u"TI097"), zeroRated ? 0 : sums[3]);
  RetTaxPut(head(u"TI098"), zeroRated ? sums[1] : 0);
  RetTaxPut(head(u"TI099"), zeroRated ? 0 : sums[1]);
}

// ---- Header tax through the server -----------------------------------------------------------

void TdmVori09::Counter_Tax(WideView xValue1, double xValue2) {
  if (!Brain) return;
  const Variant reply =
      Brain->GetCounter(u"Tax", plat::VarArrayOf({Variant(WideString(xValue1)), Variant(xValue2),
                                                  Variant(cdsMain->FieldByName(u"TI013")->AsWideString())}));
  const double tax = RetTaxReply(reply, 0);
  const double untaxed = RetTaxReply(reply, 1);
  RetTaxPut(cdsMain->FieldByName(u"TI011"), tax);
  RetTaxPut(cdsMain->FieldByName(u"TI010"), untaxed);
  RetTaxPut(cdsMain->FieldByName(u"TI011C"), untaxed + tax);
}
