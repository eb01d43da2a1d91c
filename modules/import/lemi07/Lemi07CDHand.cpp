// The import expense document's expense invoices: their defaults and
// checks, the tax split of an expense amount, and the header totals the
// expense lines give.
//
// Derived amounts are written through the field's edit text, so the written
// field's own rule runs as if a person had typed the value: the split's
// writes of TK014 and TK016 bring the untaxed amounts and the invoice
// amounts after them, and the order of the writes is part of the behaviour.
#include <array>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/ImportRules.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/PersonalData.h"
#include "runtime/QuietRowWalk.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerText;

namespace {

class HandRules : public importrules::TRuleBase {
 public:
  explicit HandRules(TdmLemi07& dm) : TRuleBase(dm), dm_(dm) {}

  Field* H(WideView name) const { return dm_.cdsHand->FieldByName(name); }
  WideString S(WideView name) const { return H(name)->AsString(); }
  double N(WideView name) const { return FieldNumberOf(H(name)); }
  // The number goes as text by the edit-text route, so the field's own rule runs and a percentage
  // field takes 5 for five per cent.
  void PutNumber(WideView name, double value) const {
    SetFieldByVariant(H(name), Variant(plat::FloatToStr(value)), true);
  }
  void PutText(WideView name, WideView value) const { SetFieldByString(H(name), value, false); }

 private:
  TdmLemi07& dm_;
};

Variant Label(const Field* field) { return Variant(field->DisplayLabel()); }

}  // namespace

bool TdmLemi07::TaxFree(WideView taxType) { return taxType == u"3" || taxType == u"4" || taxType == u"9"; }

double TdmLemi07::BusinessTaxRate() const {
  double rate = 0;
  // A rate that is no number gives no tax rather than stopping every line.
  if (!Brain || !plat::TryStrToFloat(plat::Trim(Brain->GetKeyValue(u"SYS004")), rate)) return 0;
  return rate;
}

// ---- The tax split -------------------------------------------------------------------------------

void TdmLemi07::DoMyTax() {
  const HandRules h(*this);
  std::array<double, 4> split{};
  // An amount of 0 skips the calculation and leaves four zeros, so clearing TK005 clears its parts
  // as well.
  if (h.N(u"TK005") != 0) {
    const Variant answer = CalcTaxAmounts(plat::VarArrayOf(
        {Variant(cdsMain->FieldByName(u"TJ008")->AsString()), Variant(h.Sys(u"SYS003")), Variant(h.N(u"TK027")),
         Variant(h.S(u"TK023")), Variant(FieldNumberOf(cdsMain->FieldByName(u"TJ009"))), Variant(NumberLength[6]),
         Variant(NumberLength[10]), Variant(h.N(u"TK005"))}));
    // Counted from the array's own lower bound, so the four parts are found wherever its index
    // starts.
    const int low = plat::VarArrayLowBound(answer, 1);
    for (int i = 0; i < 4; ++i) split[i] = salesanswers::NumberOf(answer[low + i]);
  }
  const char16_t* const targets[] = {u"TK013", u"TK014", u"TK015", u"TK016"};
  // The order matters, because the rules of TK014 and TK016 rewrite the untaxed parts written
  // before them. In local currency at rate 1, with TK005 105 of tax type "1" and a tax of 5, TK014
  // sets TK013 to 100, TK015 to 100 and TK016 to 5; TK016 then brings TK028 100 and TK029 5.
  for (int i = 0; i < 4; ++i) h.PutNumber(targets[i], split[i]);
}

void TdmLemi07::TExpenseSums::Add(plat::data::DataSet* xLine) {
  // The order here fixes the indexes PutExpenseSums reads: 0 and 1 untaxed and tax, 2 and 3 the
  // same in local currency, 4 the expense amount.
  static constexpr std::array<const char16_t*, 5> kParts = {u"TK013", u"TK014", u"TK015", u"TK016", u"TK005"};
  const bool costs = xLine->FieldByName(u"TK017")->AsString() == u"Y";
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const double value = FieldNumberOf(xLine->FieldByName(kParts[i]));
    all[i] += value;
    if (costs) cost[i] += value;
  }
}

void TdmLemi07::PutExpenseSums(const TExpenseSums& xSums, bool xAmounts) {
  auto put = [this](WideView name, double value) {
    SetFieldByVariant(cdsMain->FieldByName(name), Variant(plat::FloatToStr(value)), true);
  };
  const std::array<double, 5>& all = xSums.all;
  const std::array<double, 5>& cost = xSums.cost;
  // The first block takes every line, the second from TJ038 on only those that go into the cost. A
  // line of 100 and 5 with TK017 "Y" and one of 200 and 10 with "N" give TJ012 300, TJ013 15 and
  // TJ012C 315, but TJ038 100, TJ039 5 and TJ038C 105.
  put(u"TJ012", all[0]);
  put(u"TJ013", all[1]);
  put(u"TJ012C", all[0] + all[1]);
  put(u"TJ020", all[2]);
  put(u"TJ021", all[3]);
  put(u"TJ020C", all[2] + all[3]);
  if (xAmounts) put(u"TJ031", all[4]);
  put(u"TJ038", cost[0]);
  put(u"TJ039", cost[1]);
  put(u"TJ038C", cost[0] + cost[1]);
  put(u"TJ040", cost[2]);
  put(u"TJ041", cost[3]);
  put(u"TJ040C", cost[2] + cost[3]);
  if (xAmounts) put(u"TJ029", cost[4]);
}

// Splits and adds up in one walk. When the header is not being edited the lines are still split
// and posted, but its totals stay as they were.
bool TdmLemi07::UpdateHandMoneyField() {
  if (IsDataSetEditing(cdsHand)) cdsHand->Post();
  TExpenseSums sums;
  {
    // The block ends the walk before the header totals are written.
    const TQuietRowWalk walk(cdsHand, dsHand);
    for (cdsHand->First(); !cdsHand->Eof(); cdsHand->Next()) {
      cdsHand->Edit();
      DoMyTax();
      // Added after the split, so the sums hold the new parts and not the old ones.
      sums.Add(cdsHand);
      cdsHand->Post();
    }
  }
  // The split leaves the expense amounts as they are.
  if (IsDataSetEditing(cdsMain)) PutExpenseSums(sums, false);
  return true;
}

// ---- Field rules ---------------------------------------------------------------------------------

void TdmLemi07::cdsHandTK003Validate(Field* Sender) { KeyCheck(Sender, u"IPSTK", u"01", u"TK001,TK002,TK003", u"E"); }

void TdmLemi07::cdsHandTK004Validate(Field* Sender) {
  const HandRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"IPSMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) h.Warn(u"000004", {Label(Sender)});
  // Cleared before the answer is used, so an unknown code leaves no name of the former one. For a
  // known code the write of TK006 also runs the account's own check.
  h.PutText(u"TK004C", u"");
  if (found) {
    h.PutText(u"TK004C", AnswerText(out, 1));
    h.PutText(u"TK006", AnswerText(out, 2));
    h.PutText(u"TK017", AnswerText(out, 3));
  }
  // The module's parameters name the expense code of the tax payments.
  Variant parameters;
  // When the parameters are not found TK018 keeps its value.
  if (h.Found(Sender, u"IPSMB", u"01", Variant(), parameters))
    h.PutText(u"TK018", Sender->AsString() == AnswerText(parameters, 7) ? u"Y" : u"N");
}

void TdmLemi07::cdsHandTK005Validate(Field* Sender) {
  // Zero passes. The check stands before the split, so a negative amount is never split.
  if (FieldNumberOf(Sender) < 0) HandRules(*this).Refuse(u"100012");
  DoMyTax();
}

void TdmLemi07::cdsHandTK006Validate(Field* Sender) {
  const HandRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"ACTMA", u"01", Variant(), out);
  h.PutText(u"TK006C", found ? AnswerText(out, 1) : WideString());
  // An account the chart lacks is told, and kept for the person to mend.
  if (!found && !Sender->AsString().empty()) h.Message(u"E", u"100009", {Label(Sender)});
}

void TdmLemi07::cdsHandTK014Validate(Field* Sender) {
  const HandRules h(*this);
  // With tax type "1" the tax lies within the amount, so the untaxed part is the rest: TK005 1050
  // less tax 50 gives 1000.
  if (h.S(u"TK023") == u"1") h.PutNumber(u"TK013", h.N(u"TK005") - FieldNumberOf(Sender));
  // In the local currency both pairs carry the same figures. This must follow the write of TK013
  // above, which it reads back.
  if (cdsMain->FieldByName(u"TJ008")->AsString() == h.Sys(u"SYS003")) {
    h.PutNumber(u"TK015", h.N(u"TK013"));
    h.PutNumber(u"TK016", FieldNumberOf(Sender));
  }
}

void TdmLemi07::cdsHandTK016Validate(Field* Sender) {
  const HandRules h(*this);
  if (h.S(u"TK023") == u"1") {
    // The local total is rounded before the tax is taken off, so the two parts add up to it
    // exactly. With rate 30.5, TK005 100.1 and no decimals, 3053.05 becomes 3053, and a tax of 145
    // leaves 2908.
    const double local = RoundFloat(FieldNumberOf(cdsMain->FieldByName(u"TJ009")) * h.N(u"TK005"), FMF004);
    h.PutNumber(u"TK015", local - FieldNumberOf(Sender));
  }
  // The invoice amounts follow the local parts for every tax type; TK015 is read here after its
  // correction above.
  h.PutNumber(u"TK028", h.N(u"TK015"));
  h.PutNumber(u"TK029", FieldNumberOf(Sender));
}

void TdmLemi07::cdsHandTK019Validate(Field* Sender) {
  const WideString number = plat::Trim(Sender->AsString());
  // A blank number passes, and a wrong one brings a warning, not a refusal.
  if (!number.empty() && !IsValidBusinessNo(number)) HandRules(*this).Warn(u"100021");
}

void TdmLemi07::cdsHandTK020Validate(Field* Sender) {
  DateFieldValidate(Sender);
  const HandRules h(*this);
  const WideString invoiced = Sender->AsString();
  const WideString dated = cdsMain->FieldByName(u"TJ003")->AsString();
  // The month of the later date, compared as text: an invoice of 20240315 on a document dated
  // 20240402 gives 202404. An empty invoice date yields the document's month.
  h.PutText(u"TK026", plat::Copy(invoiced > dated ? invoiced : dated, 1, 6));
}

void TdmLemi07::cdsHandTK021Validate(Field* Sender) {
  const HandRules h(*this);
  const WideString number = Sender->AsString();
  if (number.empty() || h.S(u"TK022") == u"6") return;
  const WideString form = CheckInvoiceNo(number);
  if (form != u"Y") {
    // Only a line with TK022 "1" can get past a failed form check, by way of the warning; any
    // other type is refused.
    if (h.S(u"TK022") != u"1") h.Refuse(form == u"N" ? u"100068" : u"100044");
    h.Warn(u"100088");
  }
  Variant out;
  const Variant others =
      plat::VarArrayOf({Variant(number), Variant(h.S(u"TK001")), Variant(h.S(u"TK002")), Variant(h.S(u"TK003"))});
  // The lines of the open sub-grid are compared separately, in cdsHandBeforePost.
  if (h.Found(Sender, u"IPSTK", u"03", others, out)) h.Warn(u"100020");
}

void TdmLemi07::cdsHandTK021Change(Field* Sender) {
  const HandRules h(*this);
  // The test for empty also ends the recursion: clearing TK021 below raises this event again,
  // which then returns here.
  if (h.S(u"TK022") != u"6" || Sender->AsString().empty()) return;
  h.PutText(u"TK021", u"");
  // The write runs the rule of TK027 as well, so the amount is split anew without a rate.
  h.PutNumber(u"TK027", 0);
}

void TdmLemi07::cdsHandTK022Validate(Field* Sender) {
  const HandRules h(*this);
  if (Sender->AsString() == u"6" && TaxFree(h.S(u"TK023"))) h.PutNumber(u"TK027", 0);
}

void TdmLemi07::cdsHandTK023Validate(Field* Sender) {
  const HandRules h(*this);
  // The rate is a percentage field: its edit text takes per cent.
  const bool taxFree = TaxFree(Sender->AsString());
  // BusinessTaxRate gives a fraction, so 0.05 is written as 5.
  h.PutNumber(u"TK027", taxFree ? 0 : BusinessTaxRate() * 100);
  h.PutText(u"TK024", taxFree ? u"3" : u"1");
  // The tax type itself enters the split, so it is due even where the rate stays the same.
  DoMyTax();
}

void TdmLemi07::cdsHandTK026Validate(Field* Sender) {
  YMFieldValidate(Sender);
  const WideString month = Sender->AsString();
  // The month FMA111 itself passes: were it 202403, then 202402 would be refused and 202403 kept.
  // An empty month is not checked.
  if (!month.empty() && month < Sw().FMA111) HandRules(*this).Refuse(u"101001");
}

void TdmLemi07::cdsHandTK027Validate(Field* Sender) {
  if (FieldNumberOf(Sender) < 0) HandRules(*this).Refuse(u"100012", {Label(Sender)});
  DoMyTax();
}

void TdmLemi07::cdsHandTK028Validate(Field*) {
  const HandRules h(*this);
  // Each of the two is read as it is being written.
  h.PutNumber(u"TK028C", h.N(u"TK028") + h.N(u"TK029"));
}

// ---- Dataset events ------------------------------------------------------------------------------

void TdmLemi07::cdsHandBeforePost(plat::data::DataSet*) {
  TLemi07FormContract* w = Win();
  TfrmSimpleBody* window = w ? w->HandWindow() : nullptr;
  plat::data::ClientDataSet* copy = window ? window->SimpleBodyClone() : nullptr;
  // The search moves through the window's clone and leaves cdsHand on the line being posted.
  // Without an active clone no comparison is made.
  if (!copy || !copy->Active()) return;
  const HandRules h(*this);
  const WideString number = h.S(u"TK021");
  if (number.empty() || h.S(u"TK022") == u"6") return;
  const WideString line = h.S(u"TK003");
  for (copy->First(); !copy->Eof(); copy->Next()) {
    // The clone can hold this line too; without the skip an edited line would meet its own number.
    if (copy->FieldByName(u"TK003")->AsString() == line) continue;
    if (copy->FieldByName(u"TK021")->AsString() == number) h.Warn(u"100020");
  }
}

void TdmLemi07::cdsHandNewRecord(plat::data::DataSet*) {}

namespace {

// The sums of TK028 and TK029 over the current document's expense lines. A
// line being edited is read as it stands: walking the rows would post it.
std::array<double, 2> InvoiceSums(TdmLemi07& dm) {
  std::array<double, 2> sums{};
  plat::data::ClientDataSet* rows = dm.cdsHand;
  if (!rows || !rows->Active()) return sums;
  auto add = [&sums](plat::data::DataSet* ds) {
    sums[0] += FieldNumberOf(ds->FieldByName(u"TK028"));
    sums[1] += FieldNumberOf(ds->FieldByName(u"TK029"));
  };
  // During an edit the other lines come from the clone and the open one from cdsHand, so values
  // typed but not yet posted count. Without an active clone the open line alone is summed.
  if (IsDataSetEditing(rows)) {
    TLemi07FormContract* w = dm.Win();
    TfrmSimpleBody* window = w ? w->HandWindow() : nullptr;
    plat::data::ClientDataSet* copy = window ? window->SimpleBodyClone() : nullptr;
    if (copy && copy->Active()) {
      const WideString line = rows->FieldByName(u"TK003")->AsString();
      for (copy->First(); !copy->Eof(); copy->Next())
        if (copy->FieldByName(u"TK003")->AsString() != line) add(copy);
    }
    add(rows);
    return sums;
  }
  // Reached only with no line in edit, so moving from row to row posts nothing.
  const TQuietRowWalk walk(rows, dm.dsHand);
  for (rows->First(); !rows->Eof(); rows->Next()) add(rows);
  return sums;
}

// Shown without decimals and grouped by thousands, so 12345.4 reads 12,345 and an empty sub-grid
// reads 0.
void PutInvoiceSum(double sum, WideString& Text) { Text = plat::FormatFloat(u"#,##0", sum); }

}  // namespace

// Nothing is kept between calls: each request for the text counts the lines again.
void TdmLemi07::cdsMainTJ028C1GetText(Field*, WideString& Text, bool) { PutInvoiceSum(InvoiceSums(*this)[0], Text); }

void TdmLemi07::cdsMainTJ028C2GetText(Field*, WideString& Text, bool) { PutInvoiceSum(InvoiceSums(*this)[1], Text); }

void TdmLemi07::cdsMainTJ028C3GetText(Field*, WideString& Text, bool) {
  const std::array<double, 2> sums = InvoiceSums(*this);
  // Added before rounding, so the text can differ by one from the two shown parts: 100.4 and 5.4
  // show as 100 and 5, their total as 106.
  PutInvoiceSum(sums[0] + sums[1], Text);
}
