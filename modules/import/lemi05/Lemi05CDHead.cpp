// The declaration's header: the defaults of a new declaration, the rules of
// its fields (type and number, dates, supplier, currency and rate, the
// redemption with its self-financed offset, repayment and bank interest,
// payment terms, broker, tax payment certificate), the decimals of the
// document and the local currency, the header totals taken from the lines,
// the keys handed to the rows, and the rules of the expense rows.
//
// Derived amounts are written through the field's edit text, so the written
// field's own text handler and rule run as if a person had typed the value:
// the order of the writes below is part of the behaviour.
#include <vector>

#include "framework/double/DoubleCF.h"
#include "framework/double/KeptBodyTotals.h"
#include "framework/double/SimpleBodyCF.h"
#include "framework/kernel/KnlDouble.h"
#include "modules/import/ImportRules.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/PersonalData.h"
#include "runtime/QuietRowWalk.h"

using importrules::DecimalsOf;
using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerText;

namespace {

class HeadRules : public importrules::TRuleBase {
 public:
  explicit HeadRules(TdmLemi05& dm) : TRuleBase(dm), dm_(dm) {}

  // The window's next number of a numbered type.
  void TakeNumber() const { TRuleBase::TakeNumber(dm_.cdsMain->FieldByName(u"TG002")); }

  Field* F(WideView name) const { return dm_.cdsMain->FieldByName(name); }
  WideString S(WideView name) const { return F(name)->AsString(); }
  double N(WideView name) const { return FieldNumberOf(F(name)); }
  // A number through its edit text, so that its text handler and rule run.
  void PutNumber(WideView name, double value) const {
    SetFieldByVariant(F(name), Variant(plat::FloatToStr(value)), true);
  }
  void PutText(WideView name, WideView value) const { SetFieldByString(F(name), value, false); }

  // TG023 and TG024, the amount still to repay in both currencies.
  void Repayment() const {
    PutNumber(u"TG023", N(u"TG019") - N(u"TG021"));
    PutNumber(u"TG024", (N(u"TG019") - N(u"TG021")) * N(u"TG018"));
  }

 private:
  TdmLemi05& dm_;
};

// The header totals and the line field each one sums; the local-currency
// totals TG051, TG063 and TG064 a whole-document recount sets itself.
std::vector<TKeptBodyTotals::TTotal> TotalFields() {
  return {{u"TG019", u"TI017"}, {u"TG021", u"TI018"},       {u"TG033", u"TI022"},      {u"TG040", u"TI028"},
          {u"TG050", u"TI043"}, {u"TG051", u"TI044", true}, {u"TG053", u"TI048"},      {u"TG054", u"TI050"},
          {u"TG055", u"TI038"}, {u"TG063", u"TI053", true}, {u"TG064", u"TI054", true}};
}

}  // namespace

// ---- Defaults --------------------------------------------------------------------------------

void TdmLemi05::DefaultData() {
  TdmDouble::DefaultData();
  const HeadRules h(*this);
  // A month before the closing month SYS011 is closed: no date of today.
  const WideString today = h.Today();
  if (plat::Copy(today, 1, 6) >= h.Sys(u"SYS011")) h.PutText(u"TG003", today);
  h.PutText(u"TG037", u"N");
  h.PutText(u"TG036", u"N");
  h.PutNumber(u"TG039", 0);
  if (h.S(u"TG005").empty()) BasCheck(h.F(u"TG003"), u"CMSMB", u"02", u"TG005", u"N");
  h.PutText(u"TG049", u"1");
  h.PutText(u"TG056", u"N");
  h.PutText(u"TG057", u"2");
  // The company's rate in percent, as the rate's text takes it. A rate that
  // is no number gives no tax rather than stopping every new declaration.
  double rate = 0;
  if (h.Sys(u"SYS026") == u"2" || !plat::TryStrToFloat(plat::Trim(h.Sys(u"SYS004")), rate)) rate = 0;
  h.PutNumber(u"TG059", rate * 100);
  h.PutText(u"TG065", u"1");
}

// ---- Document type, number and dates -------------------------------------------------------

void TdmLemi05::cdsMainTG001Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString type = Sender->AsString();
  if (type.empty()) {
    h.PutText(u"TG001C1", u"");
    return;
  }
  Variant out;
  if (!h.Found(Sender, u"CMSMQ", u"01", plat::VarArrayOf({Variant(type), Variant(u"A2"), Variant(h.User())}), out))
    h.Refuse(u"100007");
  h.PutText(u"TG001C1", AnswerText(out, 1));
  h.PutText(u"MQ040C", AnswerText(out, 22));
  h.PutText(u"MQ094C", AnswerText(out, 30));
  h.PutText(u"MQ095C", AnswerText(out, 31));
  SetIsSeq(AnswerText(out, 3) != u"4");
  if (IsSeq()) {
    h.TakeNumber();
    h.F(u"TG003")->FocusControl();
  }
  importrules::TakeTypeModes(Owner(), out);
  const bool signedOff = importrules::TypeSignedOff(*this, Sender, type);
  h.PutText(u"TG047", signedOff ? u"0" : u"N");
}

void TdmLemi05::cdsMainTG002Validate(Field* Sender) { KeyCheck(Sender, u"IPSTG", u"01", u"TG001,TG002", u"E"); }

void TdmLemi05::cdsMainTG003Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString date = Sender->AsString();
  // Compared as text: every day of the closing month itself passes.
  if (!date.empty() && plat::Copy(date, 1, 6) < h.Sys(u"SYS011")) h.Refuse(u"100013");
  DateFieldValidate(Sender);
  // The number depends on the date.
  if (IsSeq() && h.Phase() == dpInsert && !h.S(u"TG001").empty()) h.TakeNumber();
  h.PutText(u"TG016", date);
  h.PutText(u"TG041", date);
  h.PutText(u"TG058", plat::Copy(date, 1, 6));
}

void TdmLemi05::cdsMainTG016Validate(Field* Sender) {
  DateFieldValidate(Sender);
  ReCountTG027();
}

void TdmLemi05::cdsMainTG058Validate(Field* Sender) { YMFieldValidate(Sender); }

void TdmLemi05::ReCountTG027() {
  const HeadRules h(*this);
  const WideString redemption = h.S(u"TG016");
  const WideString due =
      redemption.empty() ? WideString() : IncYMD(Variant(redemption), u"D", static_cast<int>(h.N(u"TG025")) - 1);
  h.PutText(u"TG027", due);
  if (!Brain) return;
  const Variant day = Brain->GetCounter(
      u"Calendar", plat::VarArrayOf({Variant(u"2"), Variant(due), Variant(1), Variant(h.S(u"TG005"))}));
  h.PutText(u"TG027", plat::VarIsArray(day) ? AnswerText(day, plat::VarArrayLowBound(day, 1)) : plat::VarToStr(day));
}

// ---- Factory, suppliers -----------------------------------------------------------------------

void TdmLemi05::cdsMainTG005Validate(Field* Sender) {
  const HeadRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"CMSMB", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) h.RefuseWithLabel(u"000002", Sender);
  h.PutText(u"TG005C1", u"");
  if (found) h.PutText(u"TG005C1", AnswerText(out, 1));
}

void TdmLemi05::cdsMainTG006Validate(Field* Sender) {
  const HeadRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"PURMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) h.Warn(u"000004", {Variant(Sender->DisplayLabel())});
  h.PutText(u"TG006C1", u"");
  if (!found) return;
  h.PutText(u"TG006C1", AnswerText(out, 1));
  h.PutText(u"TG017", AnswerText(out, 2));
  h.PutText(u"TG043", AnswerText(out, 3));
}

void TdmLemi05::cdsMainTG013Validate(Field* Sender) {
  const HeadRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"PURMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) h.Warn(u"000004", {Variant(Sender->DisplayLabel())});
  h.PutText(u"TG013C1", u"");
  if (found) h.PutText(u"TG013C1", AnswerText(out, 1));
}

void TdmLemi05::cdsMainTG043Validate(Field* Sender) {
  AdvCheck(Sender, u"CMSNA", u"01", u"TG043C", plat::VarArrayOf({Variant(u"1"), Variant(Sender->AsString())}), u"E");
}

void TdmLemi05::cdsMainTG044Validate(Field* Sender) { AdvCheck(Sender, u"PURMA", u"01", u"TG044C", Variant(), u"E"); }

// ---- Currency, rate, redemption and interest ----------------------------------------------------

void TdmLemi05::cdsMainTG017Validate(Field* Sender) {
  const HeadRules h(*this);
  if (Sender->AsString().empty()) return;
  AdvCheck(Sender, u"CMSMF", u"01", u"", Variant(), u"E");
  Validate_CMSMF();
  if (!Brain) return;
  // The redemption is made at the bank's negotiation rate of its day.
  Variant rate = Brain->GetCounter(
      u"ExchangeRate", plat::VarArrayOf({Variant(Sender->AsString()), Variant(u"W"), Variant(h.S(u"TG016"))}));
  if (plat::VarIsArray(rate)) rate = salesanswers::AnswerItem(rate, plat::VarArrayLowBound(rate, 1));
  SetFieldByVariant(h.F(u"TG018"), Variant(plat::VarToStr(rate)), true);
}

void TdmLemi05::cdsMainTG018Validate(Field* Sender) {
  const HeadRules h(*this);
  if (Sender->IsNull() || Sender->AsFloat() <= 0) h.RefuseWithLabel(u"100006", Sender);
  h.PutNumber(u"TG020", h.N(u"TG019") * h.N(u"TG018"));
  h.PutNumber(u"TG024", (h.N(u"TG019") - h.N(u"TG021")) * h.N(u"TG018"));
}

void TdmLemi05::cdsMainTG019Validate(Field*) {
  const HeadRules h(*this);
  h.PutNumber(u"TG020", h.N(u"TG019") * h.N(u"TG018"));
  h.Repayment();
}

void TdmLemi05::cdsMainTG021Validate(Field*) {
  ReCountTG022();
  HeadRules(*this).Repayment();
}

void TdmLemi05::cdsMainTG025Validate(Field*) {
  ReCountTG027();
  ReCountTG034();
}

void TdmLemi05::cdsMainTG020Validate(Field*) { ReCountTG034(); }
void TdmLemi05::cdsMainTG022Validate(Field*) { ReCountTG034(); }
void TdmLemi05::cdsMainTG026Validate(Field*) { ReCountTG034(); }

void TdmLemi05::ReCountTG034() {
  const HeadRules h(*this);
  const WideString currency = plat::Trim(h.S(u"TG017"));
  // Local money is lent by the calendar year, foreign money by the banks'
  // 360 days.
  const double basis = currency.empty() || currency == h.Sys(u"SYS003") ? 365 : 360;
  h.PutNumber(u"TG034", (h.N(u"TG020") - h.N(u"TG022")) * h.N(u"TG026") / basis * h.N(u"TG025"));
}

void TdmLemi05::ReCountTG022() {
  const HeadRules h(*this);
  double sum = 0;
  {
    const TQuietRowWalk walk(cdsBody1, dsBody1);
    // Each line's offset at the rate its letter of credit was opened at,
    // rounded on its own before the sum.
    for (cdsBody1->First(); !cdsBody1->Eof(); cdsBody1->Next())
      sum += RoundFloat(FieldNumberOf(cdsBody1, u"TI018") * FieldNumberOf(cdsBody1, u"TA017C"), Fbit);
  }
  h.PutNumber(u"TG022", sum);
}

// ---- Tax payment certificate -------------------------------------------------------------------

void TdmLemi05::cdsMainTG060Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString number = Sender->AsString();
  if (h.Sys(u"SYS026") != u"1" || number.empty()) return;
  if (number.size() != 14) h.Refuse(u"100068");
  Variant out;
  if (!h.Found(Sender, u"IPSTG", u"02",
               plat::VarArrayOf({Variant(number), Variant(h.S(u"TG001")), Variant(h.S(u"TG002"))}), out))
    return;
  // A number may come back in a later year; within the year it is unique.
  if (plat::Copy(h.S(u"TG058"), 1, 4) < plat::Copy(h.Today(), 1, 4))
    h.Warn(u"100020");
  else
    h.Refuse(u"100154");
}

// ---- Decimals of the currencies ----------------------------------------------------------------

void TdmLemi05::Validate_CMSMF() {
  TdmDouble::Validate_CMSMF();
  Variant row;
  if (!CheckCMSMF(cdsMain->FindField(u"TG017"), u"CMSMF", u"01", Variant(), row, u"")) return;
  if (!salesanswers::HasValues(row)) return;
  // The row is MF002 .. MF006: unit price, amount, unit cost and cost
  // decimals from its second value on.
  const int low = plat::VarArrayLowBound(row, 1);
  for (int k = 1; k <= 4; ++k) NumberLength[4 + k] = DecimalsOf(salesanswers::AnswerItem(row, low + k));
}

void TdmLemi05::Validate_CMSMF_Self() {
  if (!Brain) return;
  Variant row;
  if (!Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(Brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return;
  const int decimals = DecimalsOf(salesanswers::AnswerItem(row, plat::VarArrayLowBound(row, 1) + 1));
  NumberLength[10] = decimals;
  NumberLength[11] = 9;
  Fbit = decimals;
}

// ---- Totals and keys ---------------------------------------------------------------------------

void TdmLemi05::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  // A post changes one line: the totals move by its difference.
  if (!FKeptTotals) FKeptTotals = std::make_shared<TKeptBodyTotals>(TotalFields(), ksClone);
  FKeptTotals->PutTotals(*this, Sw().FRecount);
}

void TdmLemi05::SetKeyFromMain() {
  TdmDouble::SetKeyFromMain();
  TLemi05FormContract* w = Win();
  if (!w) return;
  if (TfrmSimpleBody* hand = w->HandWindow()) hand->SetKeyFromParentDataSet();
  if (TfrmSimpleBody* foot = w->FootWindow()) foot->SetKeyFromParentDataSet();
}

// ---- Expense rows ------------------------------------------------------------------------------

namespace {

Field* HandField(TdmLemi05& dm, WideView name) { return dm.cdsHand->FieldByName(name); }
void PutHand(TdmLemi05& dm, WideView name, WideView value) { SetFieldByString(HandField(dm, name), value, false); }

}  // namespace

void TdmLemi05::cdsHandTH004Validate(Field* Sender) {
  const HeadRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"IPSMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) h.Warn(u"000004", {Variant(Sender->DisplayLabel())});
  PutHand(*this, u"TH004C1", u"");
  if (!found) return;
  PutHand(*this, u"TH004C1", AnswerText(out, 1));
  PutHand(*this, u"TH009", AnswerText(out, 2));
  PutHand(*this, u"TH010", AnswerText(out, 3));
}

void TdmLemi05::cdsHandTH005Validate(Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() < 0) HeadRules(*this).Refuse(u"100012");
}

void TdmLemi05::cdsHandTH006Validate(Field* Sender) {
  const HeadRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"PURMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) h.Warn(u"000004", {Variant(Sender->DisplayLabel())});
  PutHand(*this, u"TH006C1", u"");
  if (!found) return;
  PutHand(*this, u"TH006C1", AnswerText(out, 1));
  // The supplier's status: "2" to be watched, "3" no longer dealt with.
  const WideString status = AnswerText(out, 13);
  if (status == u"2") h.Warn(u"100053");
  if (status == u"3") h.Refuse(u"100174");
  PutHand(*this, u"TH007", AnswerText(out, 18));
  PutHand(*this, u"TH016", AnswerText(out, 3));
}

void TdmLemi05::cdsHandTH008Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString number = Sender->AsString();
  if (number.empty() || plat::Copy(h.Sys(u"SYS026"), 1, 1) != u"1") return;
  Variant out;
  if (h.Found(Sender, u"ACPTA", u"04", Variant(), out)) h.Warn(u"100020");
  if (h.Found(Sender, u"IPSTH", u"01", Variant(), out)) h.Warn(u"100020");
  const WideString form = CheckInvoiceNo(plat::TrimRight(number));
  if (form == u"N") h.Refuse(u"100068");
  if (form == u"E") h.Refuse(u"100044");
}

void TdmLemi05::cdsHandTH009Validate(Field* Sender) {
  const HeadRules h(*this);
  Variant out;
  const bool found = h.Found(Sender, u"ACTMA", u"01", Variant(), out);
  PutHand(*this, u"TH009C1", u"");
  if (found) PutHand(*this, u"TH009C1", AnswerText(out, 1));
}

void TdmLemi05::cdsHandTH016Validate(Field* Sender) {
  AdvCheck(Sender, u"CMSNA", u"01", u"TH016C", plat::VarArrayOf({Variant(u"1"), Variant(Sender->AsString())}), u"E");
}

void TdmLemi05::cdsHandTH017Validate(Field* Sender) {
  // Tax paid at the customs leaves the row's tax type fixed.
  const bool paid = Sender->AsString() == u"Y";
  Field* taxType = HandField(*this, u"TH007");
  SetFieldByString(taxType, paid ? u"9" : u"2", false);
  taxType->SetReadOnly(paid);
}
