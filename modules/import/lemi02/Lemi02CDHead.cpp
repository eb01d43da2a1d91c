// The import prepayment's header and line rules: defaults, the document
// type and date, the category with its self-financing ratio, the financing
// amounts, the supplier, bank, factory, currency and account, the loan
// batch, the acceptance and payment dates, and the purchase-order line a
// line covers.
//
// Fields a rule fills are written through their edit text, so that the
// written field's own text handler rounds a computed amount as it rounds a
// typed one and its rule runs: the order of the writes below is part of
// the behaviour.
#include <memory>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "framework/double/KeptBodyTotals.h"
#include "framework/kernel/KnlDouble.h"
#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using importrules::DecimalsOf;
using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;

namespace {

class Rules : public importrules::TRuleBase {
 public:
  explicit Rules(TdmLemi02& dm) : TRuleBase(dm), dm_(dm) {}

  // The window's next number of a numbered type.
  void TakeNumber() const { TRuleBase::TakeNumber(dm_.cdsMain->FieldByName(u"TA002")); }

  Field* F(WideView name) const { return dm_.cdsMain->FieldByName(name); }
  Field* L(WideView name) const { return dm_.cdsBody1->FieldByName(name); }
  WideString S(WideView name) const { return F(name)->AsString(); }
  double N(WideView name) const { return FieldNumberOf(F(name)); }
  void PutText(Field* field, WideView value) const { SetFieldByString(field, value, false); }
  void PutText(WideView name, WideView value) const { PutText(F(name), value); }
  // A computed number written as the person would type it.
  void PutNumber(Field* field, double value) const { SetFieldByVariant(field, Variant(plat::FloatToStr(value)), true); }
  void PutNumber(WideView name, double value) const { PutNumber(F(name), value); }

  // The day's rate of the document currency on the document date; nothing
  // is written without one.
  void TakeRate() const {
    const WideString currency = S(u"TA016");
    const WideString date = S(u"TA008");
    if (currency.empty() || date.empty() || !dm_.Brain) return;
    Variant rate =
        dm_.Brain->GetCounter(u"ExchangeRate", plat::VarArrayOf({Variant(currency), Variant(u"O"), Variant(date)}));
    if (plat::VarIsArray(rate)) rate = AnswerItem(rate, plat::VarArrayLowBound(rate, 1));
    PutNumber(u"TA017", salesanswers::NumberOf(rate));
  }

 private:
  TdmLemi02& dm_;
};

// The instrument number's label for each category.
WideString LabelOfCategory(WideView category) {
  if (category == u"1") return u"L/C NO";
  if (category == u"2") return u"D/P NO";
  if (category == u"3") return u"D/A NO";
  if (category == u"4") return u"T/T NO";
  if (category == u"5") return u"CHECK NO";
  return {};
}

bool AcceptanceCategory(WideView category) { return category == u"2" || category == u"3"; }

}  // namespace

// ---- Defaults ------------------------------------------------------------------------------------

void TdmLemi02::DefaultData() {
  TdmDouble::DefaultData();
  const Rules r(*this);
  // In a month before the closing month SYS011 a new document gets no date
  // of today: it could not be saved on it.
  const WideString today = r.Today();
  if (plat::Copy(today, 1, 6) >= r.Sys(u"SYS011")) r.PutText(u"TA008", today);
  r.PutText(u"TA003", u"1");
  if (r.S(u"TA036").empty()) BasCheck(r.F(u"TA008"), u"CMSMB", u"02", u"TA036,TA036C", u"N");
  r.PutNumber(u"TA021", r.S(u"TA003") == u"1" ? 10 : 0);
  r.PutNumber(u"TA041", 0);
  r.PutNumber(u"TA045", 0);
  r.PutText(u"TA049", u"N");
  r.PutText(u"TA038", u"N");
  r.PutText(u"TA039", u"N");
}

void TdmLemi02::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  const Rules r(*this);
  r.PutText(r.L(u"TB009"), u"N");
  // The line's share of the self-financed amount is known only at the
  // save; the line's post asks for it already.
  r.PutNumber(r.L(u"TB008"), 0);
}

void TdmLemi02::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  // The save posts every line in turn and each post asks for the total
  // again. The order amount is a look-up value of the order line, which the
  // body clone (stored fields only) does not carry: the lines are read from
  // the body itself.
  if (!FKeptTotals)
    FKeptTotals =
        std::make_shared<TKeptBodyTotals>(std::vector<TKeptBodyTotals::TTotal>{{u"TA040", u"TD011C"}}, ksBody);
  FKeptTotals->PutTotals(*this);
}

// ---- Labels --------------------------------------------------------------------------------------

void TdmLemi02::SetTA004Label() {
  TLemi02FormContract* w = Win();
  auto* label = w ? dynamic_cast<plat::ui::Label*>(w->WindowControl(u"lblTA004")) : nullptr;
  const WideString caption = LabelOfCategory(cdsMain->FieldByName(u"TA003")->AsString());
  if (label && !caption.empty()) label->SetText(caption);
}

void TdmLemi02::cdsMainAfterScroll(plat::data::DataSet* DataSet) {
  TdmSingle::cdsMainAfterScroll(DataSet);
  SetTA004Label();
  if (TLemi02FormContract* w = Win()) w->DoWhileTA003Change();
}

// ---- Document type, number and dates -------------------------------------------------------------

void TdmLemi02::cdsMainTA001Validate(Field* Sender) {
  const Rules r(*this);
  const WideString type = Sender->AsString();
  if (type.empty()) {
    r.PutText(u"TA001C", u"");
    r.PutText(u"TA002", u"");
    return;
  }
  Variant out;
  if (!GetCheckData(Sender, u"CMSMQ", u"01", plat::VarArrayOf({Variant(type), Variant(u"A1"), Variant(r.User())}),
                    out) ||
      !AnswerFound(out))
    r.Refuse(u"100007");
  r.PutText(u"TA001C", AnswerText(out, 1));
  SetIsSeq(AnswerText(out, 3) != u"4");
  if (IsSeq()) {
    r.TakeNumber();
    r.F(u"TA008")->FocusControl();
  }
  importrules::TakeTypeModes(Owner(), out);
  const bool signedOff = importrules::TypeSignedOff(*this, Sender, type);
  r.PutText(u"TA044", signedOff ? u"0" : u"N");
}

void TdmLemi02::cdsMainTA002Validate(Field* Sender) { KeyCheck(Sender, u"IPSTA", u"01", u"TA001,TA002", u"E"); }

void TdmLemi02::cdsMainTA008Validate(Field* Sender) {
  const Rules r(*this);
  const WideString date = Sender->AsString();
  // Compared as text: every day of the closing month itself passes.
  if (!date.empty() && plat::Copy(date, 1, 6) < r.Sys(u"SYS011")) r.Refuse(u"100013");
  DateFieldValidate(Sender);
  // The number depends on the date.
  if (!r.S(u"TA001").empty() && IsSeq() && r.Phase() == dpInsert) r.TakeNumber();
  r.PutText(u"TA042", date);
  r.TakeRate();
  const int days = static_cast<int>(r.N(u"TA056"));
  if (days > 0) r.PutText(u"TA009", IncYMD(Variant(date), u"D", days));
}

// ---- Category and the financing amounts ----------------------------------------------------------

void TdmLemi02::cdsMainTA003Validate(Field* Sender) {
  const Rules r(*this);
  const WideString category = Sender->AsString();
  r.PutNumber(u"TA021", category == u"1" ? 10 : 0);
  SetTA004Label();
  if (TLemi02FormContract* w = Win()) w->DoWhileTA003Change();
  if (!AcceptanceCategory(category)) {
    r.PutText(u"TA052", u"");
    r.PutText(u"TA053", u"");
    r.PutNumber(u"TA054", 0);
    r.PutText(u"TA055", u"");
  } else {
    r.PutNumber(u"TA021", 100);
  }
}

void TdmLemi02::ComputeFinancing(bool withOpenToFinance) {
  const Rules r(*this);
  const double amount = r.N(u"TA018");
  const double ratio = r.N(u"TA021");
  const double rate = r.N(u"TA017");
  r.PutNumber(u"TA022", amount * ratio);
  r.PutNumber(u"TA023", amount * ratio * rate);
  if (withOpenToFinance) r.PutNumber(u"TA018C1", amount - r.N(u"TA022"));
  r.PutNumber(u"TA061", amount * rate);
  r.PutNumber(u"TA018C2", amount - r.N(u"TA022") - r.N(u"TA058"));
  r.PutNumber(u"TA061C", r.N(u"TA061") - r.N(u"TA023") - r.N(u"TA062"));
}

void TdmLemi02::cdsMainTA018Validate(Field* Sender) {
  const Rules r(*this);
  if (FieldNumberOf(Sender) < 0) r.RefuseWithLabel(u"100006", Sender);
  r.PutNumber(u"TA019C", r.N(u"TA018") + r.N(u"TA019"));
  ComputeFinancing(true);
}

void TdmLemi02::cdsMainTA017Validate(Field* Sender) {
  const Rules r(*this);
  // A rate of 0 stands: a prepayment may wait for its rate.
  if (FieldNumberOf(Sender) < 0) r.RefuseWithLabel(u"100006", Sender);
  const double amount = r.N(u"TA018");
  const double ratio = r.N(u"TA021");
  const double rate = r.N(u"TA017");
  r.PutNumber(u"TA022", amount * ratio);
  r.PutNumber(u"TA023", amount * ratio * rate);
  r.PutNumber(u"TA061", amount * rate);
  r.PutNumber(u"TA061C", r.N(u"TA061") - r.N(u"TA023") - r.N(u"TA062"));
}

void TdmLemi02::cdsMainTA021Validate(Field* Sender) {
  (void)Sender;
  const Rules r(*this);
  const double amount = r.N(u"TA018");
  const double ratio = r.N(u"TA021");
  r.PutNumber(u"TA022", amount * ratio);
  r.PutNumber(u"TA023", amount * ratio * r.N(u"TA017"));
  r.PutNumber(u"TA018C1", amount - r.N(u"TA022"));
  r.PutNumber(u"TA018C2", amount - r.N(u"TA022") - r.N(u"TA058"));
  r.PutNumber(u"TA061C", r.N(u"TA061") - r.N(u"TA023") - r.N(u"TA062"));
}

void TdmLemi02::cdsMainTA024Validate(Field* Sender) { (void)Sender; }

// ---- Supplier, bank, factory, currency, account and loan -----------------------------------------

void TdmLemi02::cdsMainTA005Validate(Field* Sender) {
  const Rules r(*this);
  Variant out;
  const bool found = r.Found(Sender, u"PURMA", u"01", Variant(), out);
  if (!found && !Sender->AsString().empty()) r.Message(u"W", u"000004", {Variant(Sender->DisplayLabel())});
  if (!found) return;
  r.PutText(u"TA005C", AnswerText(out, 1));
  r.PutText(u"TA016", AnswerText(out, 2));
}

void TdmLemi02::cdsMainTA006Validate(Field* Sender) {
  const Rules r(*this);
  TLemi02Switches& sw = Sw();
  if (sw.F3Open) {
    sw.F3Open = false;
    r.PutText(u"TA006C1", u"");
  } else {
    Variant out;
    const bool found = r.Found(Sender, u"CMSMO", u"02", Variant(), out);
    if (!found && !Sender->AsString().empty()) r.Message(u"W", u"000004", {Variant(Sender->DisplayLabel())});
    r.PutText(u"TA006C1", found ? AnswerText(out, 1) : WideString());
  }
  const WideString bank = r.S(u"TA006C1");
  r.PutText(u"TA006C", bank.empty() ? r.S(u"TA006C2") : bank);
}

void TdmLemi02::cdsMainTA036Validate(Field* Sender) {
  if (Sender->AsString().empty()) Rules(*this).PutText(u"TA036C", u"");
  BasCheck(Sender, u"CMSMB", u"01", u"TA036C", u"E");
}

void TdmLemi02::cdsMainTA016Validate(Field* Sender) {
  BasCheck(Sender, u"CMSMF", u"01", u"", u"E");
  Rules(*this).TakeRate();
  Validate_CMSMF();
}

void TdmLemi02::cdsMainTA051Validate(Field* Sender) {
  const Rules r(*this);
  Variant out;
  const bool asked = GetCheckData(Sender, u"ACTMA", u"01", Variant(), out);
  if (!asked && !Sender->AsString().empty()) r.RefuseWithLabel(u"100009", Sender);
  r.PutText(u"TA051C", asked && AnswerFound(out) ? AnswerText(out, 1) : WideString());
}

void TdmLemi02::cdsMainTA050Validate(Field* Sender) {
  const Rules r(*this);
  // The loan batches are kept by the instrument: the check asks by TA004.
  Variant out;
  if (r.Found(r.F(u"TA004"), u"NOTTO", u"01", Variant(), out))
    r.PutNumber(u"TJ014C", salesanswers::NumberOf(AnswerItem(out, plat::VarArrayLowBound(out, 1) + 2)) -
                               salesanswers::NumberOf(AnswerItem(out, plat::VarArrayLowBound(out, 1) + 3)));
  (void)Sender;
}

void TdmLemi02::cdsMainTA053Validate(Field* Sender) {
  const Rules r(*this);
  DateFieldValidate(Sender);
  const WideString shipped = Sender->AsString();
  if (!shipped.empty()) r.PutText(u"TA055", IncYMD(Variant(shipped), u"D", static_cast<int>(r.N(u"TA054"))));
}

void TdmLemi02::cdsMainTA054Validate(Field* Sender) {
  const Rules r(*this);
  const WideString shipped = r.S(u"TA053");
  if (!shipped.empty()) r.PutText(u"TA055", IncYMD(Variant(shipped), u"D", static_cast<int>(FieldNumberOf(Sender))));
}

void TdmLemi02::cdsMainTA056Validate(Field* Sender) {
  const Rules r(*this);
  const int days = static_cast<int>(FieldNumberOf(Sender));
  if (days < 0) r.RefuseWithLabel(u"100012", Sender);
  if (days > 0) r.PutText(u"TA009", IncYMD(Variant(r.S(u"TA008")), u"D", days));
}

void TdmLemi02::cdsMainTA057Validate(Field* Sender) {
  if (FieldNumberOf(Sender) < 0) Rules(*this).RefuseWithLabel(u"100012", Sender);
}

// ---- The order line a line covers ----------------------------------------------------------------

void TdmLemi02::cdsBody1TB004Validate(Field* Sender) {
  (void)Sender;
  Rules(*this).PutText(cdsBody1->FieldByName(u"TB005"), u"");
}

void TdmLemi02::cdsBody1TB005Validate(Field* Sender) {
  (void)Sender;
  Rules(*this).PutText(cdsBody1->FieldByName(u"TB006"), u"");
}

void TdmLemi02::cdsBody1TB006Validate(Field* Sender) {
  const Rules r(*this);
  const WideString type = r.L(u"TB004")->AsString();
  const WideString number = r.L(u"TB005")->AsString();
  const WideString line = Sender->AsString();
  if (type.empty() || number.empty() || line.empty()) return;
  Variant other;
  if (r.Found(Sender, u"IPSTB", u"01",
              plat::VarArrayOf({Variant(type), Variant(number), Variant(line), Variant(r.S(u"TA001") + r.S(u"TA002"))}),
              other)) {
    const WideString labels =
        r.L(u"TB004")->DisplayLabel() + u"+" + r.L(u"TB005")->DisplayLabel() + u"+" + r.L(u"TB006")->DisplayLabel();
    if (Brain && Brain->ZqMessage(u"W", u"000005", {Variant(labels)}) != plat::ui::mrOk) plat::Abort();
  }
  Variant out;
  if (!r.Found(Sender, u"PURTD", u"22",
               plat::VarArrayOf({Variant(type), Variant(number), Variant(line), Variant(r.S(u"TA005")),
                                 Variant(r.S(u"TA036")), Variant(r.S(u"TA016"))}),
               out))
    r.Refuse(u"100061");
  static const std::pair<const char16_t*, int> kTaken[] = {
      {u"TB007", 1},   {u"TD007C", 2},  {u"TD004C", 3},  {u"TD005C", 4}, {u"TD006C", 5},
      {u"TD015C", 6},  {u"TD010C", 7},  {u"TD011C", 8},  {u"TD012C", 9}, {u"TD009C", 10},
      {u"TD008C", 12}, {u"TD030C", 13}, {u"TD031C", 14}, {u"TD032C", 15}};
  for (const auto& [name, at] : kTaken) {
    Field* field = r.L(name);
    if (field->DataType() == plat::data::ftFloat)
      r.PutNumber(field, salesanswers::NumberOf(AnswerItem(out, plat::VarArrayLowBound(out, 1) + at)));
    else
      r.PutText(field, AnswerText(out, at));
  }
}

// ---- Decimals of the currencies ------------------------------------------------------------------

void TdmLemi02::Validate_CMSMF() {
  TdmDouble::Validate_CMSMF();
  Variant row;
  if (!CheckCMSMF(cdsMain->FindField(u"TA016"), u"CMSMF", u"01", Variant(), row, u"")) return;
  if (!salesanswers::HasValues(row)) return;
  const int low = plat::VarArrayLowBound(row, 1);
  NumberLength[5] = DecimalsOf(AnswerItem(row, low + 1));
  NumberLength[6] = DecimalsOf(AnswerItem(row, low + 2));
}

void TdmLemi02::Validate_CMSMF_Self() {
  if (!Brain || cdsMain->FieldByName(u"TA016")->AsString().empty()) return;
  Variant row;
  if (!Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(Brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return;
  NumberLength[10] = DecimalsOf(AnswerItem(row, plat::VarArrayLowBound(row, 1) + 2));
}

void TdmLemi02::Hand_Validate_CMSMF_Self() {
  if (!Brain) return;
  Variant row;
  if (!Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(Brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return;
  const int low = plat::VarArrayLowBound(row, 1);
  NumberLength[9] = DecimalsOf(AnswerItem(row, low + 1));
  NumberLength[10] = DecimalsOf(AnswerItem(row, low + 2));
  FMF004 = NumberLength[10];
}
