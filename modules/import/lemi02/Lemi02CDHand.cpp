// The import prepayment's expense rows: the expense code, currency, rate,
// supplier, invoice and declaration month of a row, and the split of its
// amount into the untaxed amount and the tax in both currencies.
//
// Amounts are written through their edit text, so that each is rounded to
// its display category as a typed one is: the expense currency's amounts
// to category 8, the local ones to category 10.
#include <array>
#include <vector>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/PersonalData.h"

using importrules::DecimalsOf;
using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;

namespace {

// Shorthand for the rules below: H, S and N read the current expense row, Head reads the header.
// The two writers differ in effect: PutText runs no handler of the field, while PutNumber runs the
// field's rule, so one number written can set off further writes.
class HandRules : public importrules::TRuleBase {
 public:
  explicit HandRules(TdmLemi02& dm) : TRuleBase(dm), dm_(dm) {}

  Field* H(WideView name) const { return dm_.cdsHand->FieldByName(name); }
  WideString S(WideView name) const { return H(name)->AsString(); }
  double N(WideView name) const { return FieldNumberOf(H(name)); }
  WideString Head(WideView name) const { return dm_.cdsMain->FieldByName(name)->AsString(); }
  void PutText(WideView name, WideView value) const { SetFieldByString(H(name), value, false); }
  void PutNumber(WideView name, double value) const {
    SetFieldByVariant(H(name), Variant(plat::FloatToStr(value)), true);
  }
  // A warning the person may go past; false when they stop.
  bool Warn(WideView code, const std::vector<Variant>& args = {Variant(u"")}) const {
    // Hides the base class's Warn, which returns nothing; here the caller must test the answer and
    // abort itself. Without a Brain nobody can be asked and the change goes on.
    return !dm_.Brain || dm_.Brain->ZqMessage(u"W", code, args) == plat::ui::mrOk;
  }

 private:
  TdmLemi02& dm_;
};

}  // namespace

void TdmLemi02::cdsHandAfterScroll(plat::data::DataSet* DataSet) {
  (void)DataSet;
  Hand_Validate_CMSMF();
}

void TdmLemi02::cdsHandNewRecord(plat::data::DataSet* DataSet) { (void)DataSet; }

// The row's currency's amount decimals into display category 8.
void TdmLemi02::Hand_Validate_CMSMF() {
  // With no open rows, no currency or no answer from the server, category 8 keeps the decimals
  // last set.
  if (!Brain || !cdsHand->Active()) return;
  const WideString currency = cdsHand->FieldByName(u"TM005")->AsString();
  if (currency.empty()) return;
  Variant row;
  if (!Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(currency)}), row) || !salesanswers::HasValues(row))
    return;
  // The decimals are the answer's third item, counted from the array's own lower bound.
  NumberLength[8] = DecimalsOf(AnswerItem(row, plat::VarArrayLowBound(row, 1) + 2));
}

void TdmLemi02::DefaultTM006() {
  const HandRules h(*this);
  const WideString currency = h.S(u"TM005");
  const WideString date = h.Head(u"TA008");
  if (currency.empty() || date.empty() || !Brain) return;
  Variant rate =
      Brain->GetCounter(u"ExchangeRate", plat::VarArrayOf({Variant(currency), Variant(u"O"), Variant(date)}));
  // The rate may come back alone or as the first item of an array.
  if (plat::VarIsArray(rate)) rate = AnswerItem(rate, plat::VarArrayLowBound(rate, 1));
  const double value = salesanswers::NumberOf(rate);
  // A 0 is not written: TM006's rule refuses anything not above 0, which would end the currency
  // change. The row keeps the rate it had.
  if (value != 0) h.PutNumber(u"TM006", value);
}

// The row's amount split by its tax kind and rate; an amount of 0 splits
// into zeros whatever the kind.
void TdmLemi02::HandTaxSplit() {
  const HandRules h(*this);
  // The zeros also stand when the calculation gives back no array.
  std::array<double, 4> split{};
  if (h.N(u"TM007") != 0) {
    const Variant answer = CalcTaxAmounts(plat::VarArrayOf(
        {Variant(h.S(u"TM005")), Variant(h.Sys(u"SYS003")), Variant(h.N(u"TM014")), Variant(h.S(u"TM011")),
         Variant(h.N(u"TM006")), Variant(NumberLength[6]), Variant(NumberLength[10]), Variant(h.N(u"TM007"))}));
    if (plat::VarIsArray(answer)) {
      const int low = plat::VarArrayLowBound(answer, 1);
      for (int i = 0; i < 4; ++i) split[i] = salesanswers::NumberOf(AnswerItem(answer, low + i));
    }
  }
  const char16_t* const targets[] = {u"TM021", u"TM022", u"TM023", u"TM024"};
  // The order matters, as the writes run rules. For kind "1", TM022 rewrites TM021 as the amount
  // less the tax, and TM024, written last, rewrites TM023 the same way, so untaxed amount and tax
  // add up to the whole in both currencies.
  for (int i = 0; i < 4; ++i) h.PutNumber(targets[i], split[i]);
}

void TdmLemi02::cdsHandTM004Validate(Field* Sender) {
  const HandRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"IPSMA", u"01", Variant(), out);
  // An unknown code may be kept if the person accepts the warning; the name and account in the row
  // then stay as they were. An empty code passes without a question.
  if (!found && !Sender->AsString().empty() && !h.Warn(u"000004", {Variant(Sender->DisplayLabel())})) plat::Abort();
  if (!found) return;
  h.PutText(u"MA002C", AnswerText(out, 1));
  h.PutText(u"TM018", AnswerText(out, 2));
}

void TdmLemi02::cdsHandTM005Validate(Field* Sender) {
  // The decimals come before the rate: writing the rate runs TM006's rule, whose split rounds to
  // category 8.
  Hand_Validate_CMSMF();
  DefaultTM006();
  BasCheck(Sender, u"CMSMF", u"01", u"", u"E");
}

void TdmLemi02::cdsHandTM006Validate(Field* Sender) {
  // An empty rate is refused as well as 0 or less, since the local amounts are reckoned from it.
  if (Sender->IsNull() || FieldNumberOf(Sender) <= 0) HandRules(*this).RefuseWithLabel(u"100006", Sender);
  HandTaxSplit();
}

void TdmLemi02::cdsHandTM007Validate(Field* Sender) {
  // An amount of 0 is allowed; a negative one is refused before the split is touched.
  if (FieldNumberOf(Sender) < 0) HandRules(*this).RefuseWithLabel(u"100012", Sender);
  HandTaxSplit();
}

void TdmLemi02::cdsHandTM014Validate(Field* Sender) {
  // A rate of 0 must pass, because TM013's rule writes it for invoice kind "6".
  if (FieldNumberOf(Sender) < 0) HandRules(*this).RefuseWithLabel(u"100012", Sender);
  HandTaxSplit();
}

void TdmLemi02::cdsHandTM011Validate(Field* Sender) {
  (void)Sender;
  HandTaxSplit();
}

void TdmLemi02::cdsHandTM010Validate(Field* Sender) { (void)Sender; }

void TdmLemi02::cdsHandTM022Validate(Field* Sender) {
  const HandRules h(*this);
  // Kind "1" holds the tax inside the amount: with TM007 at 105 and a tax of 5, TM021 becomes 100.
  if (h.S(u"TM011") == u"1") h.PutNumber(u"TM021", h.N(u"TM007") - FieldNumberOf(Sender));
  // For an expense in the currency of SYS003 the second pair repeats the first. TM021 has to be
  // settled by now, as TM023 is copied from it.
  if (h.S(u"TM005") == h.Sys(u"SYS003")) {
    h.PutNumber(u"TM023", h.N(u"TM021"));
    h.PutNumber(u"TM024", FieldNumberOf(Sender));
  }
}

void TdmLemi02::cdsHandTM024Validate(Field* Sender) {
  const HandRules h(*this);
  // The product is rounded before the tax comes off, so both parts add up to the rounded local
  // amount. With TM007 100.5, TM006 30.25 and FMF004 0, 3040.125 becomes 3040, and a tax of 145
  // leaves 2895.
  if (h.S(u"TM011") == u"1")
    h.PutNumber(u"TM023", RoundFloat(h.N(u"TM007") * h.N(u"TM006"), FMF004) - FieldNumberOf(Sender));
}

void TdmLemi02::cdsHandTM008Validate(Field* Sender) {
  const HandRules h(*this);
  // Cleared before the check, so an empty or unknown supplier does not keep the previous one's
  // name.
  h.PutText(u"TM008C", u"");
  Variant out;
  const bool found = h.Found(Sender, u"PURMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty() && !h.Warn(u"000004", {Variant(Sender->DisplayLabel())})) plat::Abort();
  if (!found) return;
  h.PutText(u"TM008C", AnswerText(out, 1));
  h.PutText(u"TM005", AnswerText(out, 2));
  h.PutText(u"TM011", AnswerText(out, 18));
  h.PutText(u"TM010", AnswerText(out, 17));
  h.PutText(u"TM020", AnswerText(out, 3));
  h.PutText(u"TM009", AnswerText(out, 6));
  // Status "2" can be accepted by the person, "3" cannot.
  const WideString status = AnswerText(out, 13);
  if (status == u"2" && !h.Warn(u"100053")) plat::Abort();
  // What the supplier brought stays; only its code is refused.
  if (status == u"3") h.Refuse(u"100174");
}

void TdmLemi02::cdsHandTM009Validate(Field* Sender) {
  const HandRules h(*this);
  const WideString number = Sender->AsString();
  // The tests run left to right, so the question comes up only for a filled number that fails the
  // check while SYS026 is "1".
  if (!number.empty() && h.Sys(u"SYS026") == u"1" && !IsValidBusinessNo(number) && !h.Warn(u"100021")) plat::Abort();
}

void TdmLemi02::cdsHandTM012Validate(Field* Sender) {
  DateFieldValidate(Sender);
  // Copy counts from 1, so a yyyymmdd date gives its yyyymm month, and an empty date empties the
  // month.
  HandRules(*this).PutText(u"TM017", plat::Copy(Sender->AsString(), 1, 6));
}

void TdmLemi02::cdsHandTM017Validate(Field* Sender) {
  YMFieldValidate(Sender);
  const WideString month = Sender->AsString();
  // Comparing as text works because year then month at fixed width sorts in time order; a month
  // equal to FMA111 is accepted.
  if (!month.empty() && month < Sw().FMA111) HandRules(*this).Refuse(u"101001");
}

void TdmLemi02::cdsHandTM018Validate(Field* Sender) {
  const HandRules h(*this);
  Variant out;
  const bool asked = GetCheckData(Sender, u"ACTMA", u"01", Variant(), out);
  // Only a message: the unknown account stays in the field and just its name is emptied, unlike
  // TM020, whose rule refuses the value.
  if (!asked && !Sender->AsString().empty()) h.Message(u"E", u"100009", {Variant(Sender->DisplayLabel())});
  h.PutText(u"TM018C", asked && AnswerFound(out) ? AnswerText(out, 1) : WideString());
}

void TdmLemi02::cdsHandTM020Validate(Field* Sender) {
  const HandRules h(*this);
  Variant out;
  const bool asked =
      GetCheckData(Sender, u"CMSNA", u"01", plat::VarArrayOf({Variant(u"1"), Variant(Sender->AsString())}), out);
  // The refusal leaves by an exception, so TM020C is not changed for a refused code.
  if (!asked && !Sender->AsString().empty()) h.RefuseWithLabel(u"000001", Sender);
  h.PutText(u"TM020C", asked && AnswerFound(out) ? AnswerText(out, 1) : WideString());
}

void TdmLemi02::cdsHandTM013Validate(Field* Sender) {
  const HandRules h(*this);
  const WideString number = Sender->AsString();
  if (number.empty()) return;
  const WideString system = plat::Copy(h.Sys(u"SYS026"), 1, 1);
  const WideString kind = h.S(u"TM010");
  const bool letterKind = kind == u"A" || kind == u"B" || kind == u"C";
  const bool uniformKind = kind.size() == 1 && kind[0] >= u'1' && kind[0] <= u'7';
  // The kind must suit the system: under "1" the kinds A to C are refused, under "2" the kinds 1
  // to 7. The checks after this apply to system "1" alone.
  if ((system == u"1" && letterKind) || (system == u"2" && uniformKind)) h.Refuse(u"100312");
  if (system != u"1") return;
  // No uniform invoice: no number is kept (cdsHandTM013Change) and no tax
  // reckoned.
  if (kind == u"6") {
    // Written as a typed number, so TM014's rule runs and splits the amount again without tax.
    h.PutNumber(u"TM014", 0);
    return;
  }
  const WideString form = CheckInvoiceNo(number);
  if (form != u"Y") {
    // A number of the wrong form can be accepted for kind "1" alone; other kinds are refused, with
    // one code for the answer "N" and another for anything else.
    if (kind != u"1") h.Refuse(form == u"N" ? u"100068" : u"100044");
    if (!h.Warn(u"100088")) plat::Abort();
  }
  Variant out;
  // The number is looked up in two places, each with its own question, so one known to both asks
  // twice and stopping at either ends the change.
  if (h.Found(Sender, u"ACPTA", u"04", plat::VarArrayOf({Variant(number)}), out) && !h.Warn(u"100020")) plat::Abort();
  if (h.Found(Sender, u"IPSTM", u"01", plat::VarArrayOf({Variant(number)}), out) && !h.Warn(u"100020")) plat::Abort();
}

void TdmLemi02::cdsHandTM013Change(Field* Sender) {
  const HandRules h(*this);
  // This test has to match the kind "6" case in cdsHandTM013Validate, or a number could be kept on
  // a row whose tax rate was set to 0.
  if (!Sender->AsString().empty() && h.S(u"TM010") == u"6" && plat::Copy(h.Sys(u"SYS026"), 1, 1) == u"1")
    h.PutText(u"TM013", u"");
}
