// The prepayment change's expense-change rows: a row names the
// prepayment's expense row (TN104) and takes its values both as its
// starting point and as its pre-change values (TN105 .. TN124); then the
// code, vendor, currency, rate, amount and tax rules of the row.
#include <array>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/lemi03/Lemi03CDRules.h"
#include "platform/core/Text.h"
#include "runtime/DateUtils.h"
#include "runtime/PersonalData.h"
#include "runtime/SwitchCleared.h"

using lemi03::Rules;
using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;

double TdmLemi03::BusinessTaxRate() const {
  double rate = 0;
  // No broker counts like an unreadable rate and gives 0. Callers multiply by 100, because TN015
  // holds a percentage.
  return Brain && plat::TryStrToFloat(plat::Trim(Brain->GetKeyValue(u"SYS004")), rate) ? rate : 0;
}

void TdmLemi03::cdsHandNewRecord(plat::data::DataSet*) {}

namespace {

// Where each field of the expense row is in the answer of IPSTM "03", in
// the order the row takes them; the pre-change field is 100 above.
constexpr std::array<std::pair<const char16_t*, int>, 20> kExpenseRow = {{
    {u"TN005", 15}, {u"TN006", 2},  {u"TN007", 16}, {u"TN008", 6},  {u"TN009", 8},  {u"TN010", 17}, {u"TN011", 3},
    {u"TN012", 5},  {u"TN013", 1},  {u"TN014", 4},  {u"TN015", 18}, {u"TN016", 19}, {u"TN017", 20}, {u"TN018", 21},
    {u"TN019", 7},  {u"TN020", 13}, {u"TN021", 9},  {u"TN022", 10}, {u"TN023", 11}, {u"TN024", 12},
}};

// Replaces the third character: "TN005" keeps "05" and becomes "TN105", "TN024" becomes "TN124".
// It works only for names from TN001 to TN099.
WideString PreChange(WideView name) { return u"TN1" + WideString(name.substr(3)); }

}  // namespace

void TdmLemi03::cdsHandTN104Validate(Field* Sender) {
  TLemi03Switches& sw = Sw();
  const WideString row = Sender->AsString();
  // G_Valid is down while this rule loads a row, so a validation set off by the loading itself
  // stops here instead of starting over.
  if (!sw.G_Valid || row.empty()) return;
  const Rules r(*this);
  // Expense rows are numbered with four digits and leading zeros, so a shorter text cannot be one
  // of them.
  if (row.size() < 4) r.Warn(u"100074");
  // One expense row may be changed by one row of this document only. The test is made by the
  // docked window's rows, so it is skipped when there is no window.
  if (TLemi03FormContract* w = Win())
    if (TfrmSimpleBody* hand = w->HandWindow(); hand && hand->SimpleBodyCheckDuplicate(Sender, u"TN104", false))
      r.RefuseWithLabel(u"000002", Sender);
  const Variant key = plat::VarArrayOf({Variant(r.S(r.H(u"TN001"))), Variant(r.S(r.H(u"TN002"))), Variant(row)});
  Variant voucher;
  // Here a positive answer is the obstacle, the reverse of the look-ups below, where a missing
  // answer is. The message quotes three parts of the voucher, or "xxx" for each when the answer
  // does not name it.
  if (r.Counted(Sender, u"IPSTM", u"02", key, voucher)) {
    const bool named = AnswerFound(voucher);
    r.Refuse(u"100575", {Variant(named ? AnswerText(voucher, 1) : WideString(u"xxx")),
                         Variant(named ? AnswerText(voucher, 2) : WideString(u"xxx")),
                         Variant(named ? AnswerText(voucher, 3) : WideString(u"xxx"))});
  }
  Variant out;
  if (!r.Counted(Sender, u"IPSTM", u"03", key, out)) r.Warn(u"100011");
  // With no such expense row only TN123, the pre-change value of TN023, is set to zero; the other
  // fields stay as they are.
  if (!AnswerFound(out)) {
    Rules::PutValue(r.H(u"TN123"), Variant(0.0));
    return;
  }
  // Holding the switch down during the load keeps the vendor's rule from putting the vendor's
  // defaults over the stored values, and the invoice rule from reporting the prepayment's own
  // invoice as a duplicate.
  const TSwitchCleared loading(sw.G_Valid);
  // Keep the order of the table. The rule of TN005 fills TN019, that of TN006 fills TN007 and that
  // of TN012 fills TN015; each of these targets comes later in the table, so the value stored in
  // the prepayment has the last word.
  for (const auto& [name, position] : kExpenseRow) {
    // The answer gives the tax rate as a fraction and the row holds a percentage: 0.05 becomes 5.
    if (WideView(name) == u"TN015")
      Rules::PutNumber(r.H(name), salesanswers::NumberOf(AnswerItem(out, position)) * 100);
    else
      Rules::PutValue(r.H(name), AnswerItem(out, position));
  }
  Rules::PutText(Sender, row);
  // The pre-change values are written in a second pass and taken from the answer, not from the
  // row, so what a field rule altered in the row during the load does not reach them. TN015 is the
  // exception: it is copied from the row, where it is already a percentage.
  for (const auto& [name, position] : kExpenseRow) {
    Field* before = r.H(PreChange(name));
    if (WideView(name) == u"TN015")
      Rules::PutValue(before, Variant(Rules::N(r.H(u"TN015"))));
    else
      Rules::PutValue(before, AnswerItem(out, position));
  }
}

void TdmLemi03::cdsHandTN005Validate(Field* Sender) {
  const Rules r(*this);
  // Clearing the expense code clears its name but leaves the account TN019 alone.
  if (Sender->AsString().empty()) {
    Rules::PutText(r.H(u"TN005C"), u"");
    return;
  }
  Variant out;
  const bool asked = r.Counted(Sender, u"IPSMA", u"01", plat::VarArrayOf({Variant(Sender->AsString())}), out);
  if (!asked) r.Warn(u"000004", {Variant(Sender->DisplayLabel())});
  // The answer is used only if the look-up went through. For an unknown code the name and the
  // account are both emptied, so those of the former code do not linger.
  const bool found = asked && AnswerFound(out);
  Rules::PutText(r.H(u"TN005C"), found ? AnswerText(out, 1) : WideString());
  Rules::PutText(r.H(u"TN019"), found ? AnswerText(out, 2) : WideString());
}

void TdmLemi03::cdsHandTN006Validate(Field* Sender) {
  BasCheck(Sender, u"CMSMF", u"01", u"", u"E");
  Hand_Validate_CMSMF();
  // A new currency makes the old exchange rate meaningless, so the rate is asked for again.
  DefaultTN007();
}

void TdmLemi03::Hand_Validate_CMSMF() {
  Variant row;
  // Without an answer the decimals stay as they were.
  if (!ReferValue(cdsHand->FieldByName(u"TN006"), u"CMSMF", u"01", Variant(), row) || !salesanswers::HasValues(row))
    return;
  NumberLength[8] = lemi03::DecimalsOf(AnswerItem(row, plat::VarArrayLowBound(row, 1) + 2));
}

void TdmLemi03::Hand_Validate_CMSMF_Self() {
  if (!Brain) return;
  Variant row;
  if (!Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(Brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return;
  const int low = plat::VarArrayLowBound(row, 1);
  // The second item goes to category 9 and the third to category 10. FMF004 repeats category 10
  // for the rounding in the TN024 rule, so both must be set together.
  NumberLength[9] = lemi03::DecimalsOf(AnswerItem(row, low + 1));
  NumberLength[10] = lemi03::DecimalsOf(AnswerItem(row, low + 2));
  FMF004 = NumberLength[10];
}

void TdmLemi03::DefaultTN007() {
  const Rules r(*this);
  const WideString currency = r.S(r.H(u"TN006"));
  const WideString date = r.S(r.F(u"TC025"));
  // A rate depends on both the currency and the date, so nothing is asked until the two are
  // filled.
  if (currency.empty() || date.empty() || !Brain) return;
  Variant rate =
      Brain->GetCounter(u"ExchangeRate", plat::VarArrayOf({Variant(currency), Variant(u"O"), Variant(date)}));
  const double value = salesanswers::FirstNumberOf(rate);
  // Zero means no rate was found. The present rate is kept, as the rule of TN007 would refuse a
  // zero.
  if (value != 0) Rules::PutValue(r.H(u"TN007"), Variant(value));
}

void TdmLemi03::SplitTax() {
  const Rules r(*this);
  std::array<double, 4> split{};
  const double amount = Rules::N(r.H(u"TN008"));
  // An amount of zero skips the calculation and writes four zeros, which clears the split of an
  // earlier amount.
  if (amount != 0) {
    // The calculation takes both currencies, the tax percentage, the tax type, the exchange rate
    // and the decimals for each currency, so a change to one of these fields needs a new split.
    const Variant answer = CalcTaxAmounts(
        plat::VarArrayOf({Variant(r.S(r.H(u"TN006"))), Variant(r.Sys(u"SYS003")), Variant(Rules::N(r.H(u"TN015"))),
                          Variant(r.S(r.H(u"TN012"))), Variant(Rules::N(r.H(u"TN007"))), Variant(NumberLength[6]),
                          Variant(NumberLength[10]), Variant(amount)}));
    const int low = plat::VarArrayLowBound(answer, 1);
    for (int i = 0; i < 4; ++i)
      split[static_cast<std::size_t>(i)] = salesanswers::NumberOf(AnswerItem(answer, low + i));
  }
  const char16_t* const targets[] = {u"TN021", u"TN022", u"TN023", u"TN024"};
  // The four results go out in order: net amount and tax in the expense currency, then net amount
  // and tax in the local currency.
  for (std::size_t i = 0; i < 4; ++i) Rules::PutValue(r.H(targets[i]), Variant(split[i]));
}

void TdmLemi03::cdsHandTN007Validate(Field* Sender) {
  // A missing rate is refused like a zero or negative one, before the split makes use of it.
  if (Sender->IsNull() || Rules::N(Sender) <= 0) Rules(*this).RefuseWithLabel(u"100006", Sender);
  SplitTax();
}

void TdmLemi03::cdsHandTN008Validate(Field* Sender) {
  if (Rules::N(Sender) < 0) Rules(*this).RefuseWithLabel(u"100012", Sender);
  const Rules r(*this);
  // The exchange rate is tested again because the amount can be typed before there is one. The
  // message carries the caption of TN007, the field to be put right, and not that of the amount.
  if (Rules::N(r.H(u"TN007")) <= 0) r.RefuseWithLabel(u"100006", r.H(u"TN007"));
  SplitTax();
}

void TdmLemi03::cdsHandTN015Validate(Field* Sender) {
  // Zero is accepted, since the untaxed types set exactly that; a negative percentage is not.
  if (Rules::N(Sender) < 0) Rules(*this).RefuseWithLabel(u"100012", Sender);
  const Rules r(*this);
  if (Rules::N(r.H(u"TN007")) <= 0) r.RefuseWithLabel(u"100006", r.H(u"TN007"));
  SplitTax();
}

void TdmLemi03::cdsHandTN009Validate(Field* Sender) {
  const Rules r(*this);
  if (Sender->AsString().empty()) {
    Rules::PutText(r.H(u"TN009C"), u"");
    return;
  }
  Variant out;
  if (!r.Counted(Sender, u"PURMA", u"01", plat::VarArrayOf({Variant(Sender->AsString())}), out))
    r.Warn(u"000004", {Variant(Sender->DisplayLabel())});
  if (!AnswerFound(out)) return;
  // Status "2" is only warned about and the vendor is still taken, while "3" is refused.
  const WideString status = AnswerText(out, 13);
  if (status == u"2") r.Warn(u"100053");
  if (status == u"3") r.Refuse(u"100174");
  Rules::PutText(r.H(u"TN009C"), AnswerText(out, 1));
  // The vendor's defaults are for a vendor the person names. While a row is loaded from the
  // prepayment, only the vendor's name is filled.
  if (!Sw().G_Valid) return;
  Rules::PutText(r.H(u"TN006"), AnswerText(out, 2));
  // The tax type goes in before the invoice kind, because the rule of TN011 reads TN012 to decide
  // on the tax rate.
  Rules::PutText(r.H(u"TN012"), AnswerText(out, 18));
  Rules::PutText(r.H(u"TN011"), AnswerText(out, 17));
  Rules::PutText(r.H(u"TN020"), AnswerText(out, 3));
  Rules::PutText(r.H(u"TN010"), AnswerText(out, 6));
}

void TdmLemi03::cdsHandTN012Validate(Field* Sender) {
  const Rules r(*this);
  // The first character alone decides. With SYS004 at 0.05, a type beginning with "1" gives 5 in
  // TN015, and one beginning with "3" gives 0.
  const WideString type = plat::Copy(Sender->AsString(), 1, 1);
  const bool free = type == u"3" || type == u"4" || type == u"9";
  Rules::PutNumber(r.H(u"TN015"), free ? 0 : BusinessTaxRate() * 100);
}

void TdmLemi03::cdsHandTN013Validate(Field* Sender) {
  const Rules r(*this);
  // The declaration month starts as the first six characters of the invoice date, yyyymm out of
  // yyyymmdd. A month already there is kept, even if the date changes later.
  if (r.S(r.H(u"TN018")).empty()) Rules::PutText(r.H(u"TN018"), plat::Copy(Sender->AsString(), 1, 6));
  DateFieldValidate(Sender);
}

void TdmLemi03::cdsHandTN018Validate(Field* Sender) {
  YMFieldValidate(Sender);
  const WideString month = Sender->AsString();
  // Comparing as text works because year-months have the same width. The month equal to FMA111
  // still passes, an empty month is let through, and an empty FMA111 holds nothing back.
  if (!month.empty() && month < Sw().FMA111) Rules(*this).Refuse(u"101001");
}

void TdmLemi03::cdsHandTN019Validate(Field* Sender) {
  const Rules r(*this);
  // The name is emptied before the look-up, so a refused or unknown account does not keep the name
  // of the one before.
  Rules::PutText(r.H(u"TN019C"), u"");
  Variant out;
  if (!r.Counted(Sender, u"ACTMA", u"01", plat::VarArrayOf({Variant(Sender->AsString())}), out)) r.Refuse(u"100009");
  if (AnswerFound(out)) Rules::PutText(r.H(u"TN019C"), AnswerText(out, 1));
}

void TdmLemi03::cdsHandTN020Validate(Field* Sender) {
  const Rules r(*this);
  // Emptied first for the same reason as the account's name. The key has two parts, the fixed "1"
  // and the code typed.
  Rules::PutText(r.H(u"TN020C"), u"");
  Variant out;
  if (!r.Counted(Sender, u"CMSNA", u"01", plat::VarArrayOf({Variant(u"1"), Variant(Sender->AsString())}), out))
    r.Refuse(u"100009");
  if (AnswerFound(out)) Rules::PutText(r.H(u"TN020C"), AnswerText(out, 1));
}

void TdmLemi03::cdsHandTN022Validate(Field* Sender) {
  const Rules r(*this);
  // For type "1" the amount includes the tax, so a corrected tax moves the net amount: 1050 with a
  // tax of 50 leaves 1000. Other types keep their net amount.
  if (r.S(r.H(u"TN012")) == u"1") Rules::PutNumber(r.H(u"TN021"), Rules::N(r.H(u"TN008")) - Rules::N(Sender));
  // In the local currency both pairs are the same figures. This comes after the line above so that
  // TN023 takes the net amount just worked out.
  if (r.S(r.H(u"TN006")) == r.Sys(u"SYS003")) {
    Rules::PutValue(r.H(u"TN023"), Variant(Rules::N(r.H(u"TN021"))));
    Rules::PutValue(r.H(u"TN024"), Variant(Rules::N(Sender)));
  }
}

void TdmLemi03::cdsHandTN024Validate(Field* Sender) {
  const Rules r(*this);
  if (r.S(r.H(u"TN012")) != u"1") return;
  // The whole amount is rounded in local currency first and the tax taken off after, so net and
  // tax add up to the rounded total: 105 at a rate of 30 is 3150, and a tax of 150 leaves 3000.
  const double local = RoundFloat(Rules::N(r.H(u"TN008")) * Rules::N(r.H(u"TN007")), FMF004);
  Rules::PutNumber(r.H(u"TN023"), local - Rules::N(Sender));
}

// ---- Invoices under the uniform invoices (SYS026 "1") ----------------------------------------

void TdmLemi03::cdsHandTN010Validate(Field* Sender) {
  const Rules r(*this);
  // The business number is tested only under the uniform invoices, and a bad one is warned about;
  // an empty one passes.
  if (!Sender->AsString().empty() && r.Sys(u"SYS026") == u"1" && !IsValidBusinessNo(Sender->AsString()))
    r.Warn(u"100021");
}

void TdmLemi03::cdsHandTN011Validate(Field* Sender) {
  const Rules r(*this);
  Field* number = r.H(u"TN014");
  // With no invoice number there is nothing to hold against the kind, and the tax rate is left
  // alone as well.
  if (number->AsString().empty()) return;
  const WideString kind = Sender->AsString();
  // Kind "6" is exempt from the number's form.
  if (r.Sys(u"SYS026") == u"1" && kind != u"6") {
    const WideString form = CheckInvoiceNo(number->AsString());
    if (form != u"Y") {
      // Kind "1" gets a warning and keeps its number; the other kinds lose it.
      if (kind != u"1") {
        // The number does not fit the kind: it goes, and the person types
        // another.
        r.Message(u"E", form == u"N" ? u"100068" : u"100044");
        Rules::PutText(number, u"");
        number->FocusControl();
      } else {
        r.Warn(u"100088");
      }
    }
  }
  const WideString type = plat::Copy(r.S(r.H(u"TN012")), 1, 1);
  // The number is read again because it may have just been cleared above. The standard rate is put
  // back only when a number remains and the type is a taxed one.
  if (!number->AsString().empty() && type != u"3" && type != u"4" && type != u"9")
    Rules::PutNumber(r.H(u"TN015"), BusinessTaxRate() * 100);
}

void TdmLemi03::cdsHandTN014Validate(Field* Sender) {
  const Rules r(*this);
  const WideString number = Sender->AsString();
  if (number.empty() || r.Sys(u"SYS026") != u"1") return;
  // A row loaded from the prepayment brings the invoice of the very
  // expense row it changes, which the prepayment's rows hold already: it is
  // asked for only when the person types a number.
  if (Sw().G_Valid) {
    const Variant values = plat::VarArrayOf({Variant(number)});
    Variant out;
    // The number is looked for among both ACPTA and the prepayments' expense rows. A match in
    // either is a warning only.
    if (r.Counted(Sender, u"ACPTA", u"04", values, out) && AnswerFound(out)) r.Warn(u"100020");
    if (r.Counted(Sender, u"IPSTM", u"01", values, out) && AnswerFound(out)) r.Warn(u"100020");
  }
  // The form is tested for loaded rows too, unlike the search for duplicates.
  const WideString form = CheckInvoiceNo(number);
  // A bad number is told and kept.
  if (form != u"Y") r.Message(u"E", form == u"N" ? u"100068" : u"100044");
}
