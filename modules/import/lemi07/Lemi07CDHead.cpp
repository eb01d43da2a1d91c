// The import expense document's header and line rules: defaults, the
// checks of the header's fields and of the declaration line a body line
// names, the decimals and the rate of the currencies, and the header's
// totals of the body.
//
// Fields a rule fills are written through their value, so that the written
// field's own rule runs as if a person had typed it: the order of the
// writes below is part of the behaviour.
#include <array>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "framework/double/KeptBodyTotals.h"
#include "framework/kernel/KnlDouble.h"
#include "modules/import/ImportRules.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using importrules::DecimalsOf;
using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;

namespace {

class Rules : public importrules::TRuleBase {
 public:
  explicit Rules(TdmLemi07& dm) : TRuleBase(dm), dm_(dm) {}

  // The window's next number of a numbered type.
  void TakeNumber() const { TRuleBase::TakeNumber(dm_.cdsMain->FieldByName(u"TJ002")); }

  Field* F(WideView name) const { return dm_.cdsMain->FieldByName(name); }
  Field* L(WideView name) const { return dm_.cdsBody1->FieldByName(name); }
  WideString S(WideView name) const { return F(name)->AsString(); }
  void PutText(Field* field, WideView value) const { SetFieldByString(field, value, false); }
  void PutText(WideView name, WideView value) const { PutText(F(name), value); }
  void PutValue(Field* field, const Variant& value) const { SetFieldByVariant(field, value, false); }

 private:
  TdmLemi07& dm_;
};

// The header totals and the body field each one sums. The bases are look-up
// values of the declaration line, which the body clone (stored fields only)
// does not carry: the lines are read from the body itself.
std::vector<TKeptBodyTotals::TTotal> TotalFields() {
  return {{u"TJ032", u"TL006C6"},
          {u"TJ033", u"TL006C7"},
          {u"TJ034", u"TL006C8"},
          {u"TJ035", u"TL006C9"},
          {u"TJ042", u"TL015"}};
}

}  // namespace

// ---- Defaults ------------------------------------------------------------------------------------

void TdmLemi07::DefaultData() {
  TdmDouble::DefaultData();
  const Rules r(*this);
  // In a month before the closing month SYS011 a new document gets no date
  // of today: it could not be saved on it.
  const WideString today = r.Today();
  if (r.S(u"TJ017").empty() && plat::Copy(today, 1, 6) >= r.Sys(u"SYS011")) r.PutText(u"TJ017", today);
  if (r.S(u"TJ007").empty()) BasCheck(r.F(u"TJ017"), u"CMSMB", u"02", u"TJ007,TJ007C", u"N");
  r.PutText(u"TJ008", r.Sys(u"SYS003"));
  r.PutValue(r.F(u"TJ009"), Variant(1.0));
  r.PutText(u"TJ036", u"0");
  r.PutText(u"TJ014", u"N");
  r.PutText(u"TJ019", u"1");
  r.PutText(u"TJ030", u"N");
  r.PutText(u"TJ011", u"");
  for (const char16_t* zero : {u"TJ012", u"TJ013", u"TJ016", u"TJ037", u"TJ029"}) r.PutValue(r.F(zero), Variant(0.0));
}

void TdmLemi07::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  const Rules r(*this);
  r.PutValue(r.L(u"TL007"), Variant(0.0));
  r.PutText(r.L(u"TL012"), u"N");
}

// ---- Document type, number and dates ---------------------------------------------------------

void TdmLemi07::cdsMainTJ001Validate(Field* Sender) {
  const Rules r(*this);
  const WideString type = Sender->AsString();
  if (type.empty()) {
    r.PutText(u"TJ001C", u"");
    SetIsSeq(false);
    return;
  }
  Variant out;
  if (!GetCheckData(Sender, u"CMSMQ", u"01", plat::VarArrayOf({Variant(type), Variant(u"A3"), Variant(r.User())}), out))
    r.Refuse(u"100007");
  // The name goes only once the type stands: a refused type keeps its own.
  r.PutText(u"TJ001C", u"");
  if (AnswerFound(out)) {
    r.PutText(u"TJ001C", AnswerText(out, 1));
    SetIsSeq(AnswerText(out, 3) != u"4");
    if (IsSeq()) {
      r.TakeNumber();
      r.F(u"TJ017")->FocusControl();
    }
    importrules::TakeTypeModes(Owner(), out);
  }
  const bool signedOff = importrules::TypeSignedOff(*this, Sender, type);
  r.PutText(u"TJ036", signedOff ? u"0" : u"N");
}

void TdmLemi07::cdsMainTJ002Validate(Field* Sender) { KeyCheck(Sender, u"IPSTJ", u"01", u"TJ001,TJ002", u"E"); }

void TdmLemi07::cdsMainTJ017Validate(Field* Sender) {
  const Rules r(*this);
  DateFieldValidate(Sender);
  const WideString date = Sender->AsString();
  // Compared as text: every day of the closing month itself passes.
  if (!date.empty() && date < r.Sys(u"SYS011")) r.Refuse(u"100013");
  r.PutText(u"TJ003", date);
  // The number depends on the date.
  if (!r.S(u"TJ001").empty() && IsSeq() && r.Phase() == dpInsert) r.TakeNumber();
}

// ---- Supplier, factory, currency, rate and terms ---------------------------------------------------

void TdmLemi07::cdsMainTJ004Validate(Field* Sender) {
  const Rules r(*this);
  Variant out;
  const bool asked = GetCheckData(Sender, u"PURMA", u"01", Variant(), out);
  const bool found = asked && AnswerFound(out);
  // The refusals and warnings first, the name cleared after them: a
  // refused supplier keeps its name and brings nothing over.
  if (!asked && !Sender->AsString().empty()) r.Message(u"W", u"000004", {Variant(Sender->DisplayLabel())});
  const WideString status = found ? AnswerText(out, 13) : WideString();
  if (status == u"2") r.Message(u"W", u"100053");
  if (status == u"3") r.Refuse(u"100174");
  r.PutText(u"TJ004C", u"");
  if (!found) return;
  r.PutText(u"TJ004C", AnswerText(out, 1));
  r.PutText(u"TJ008", AnswerText(out, 2));
  r.PutText(u"TJ022", AnswerText(out, 3));
  r.PutText(u"MA053C", AnswerText(out, 27));
}

void TdmLemi07::cdsMainTJ007Validate(Field* Sender) {
  // The check refuses an unknown factory before its name goes, and names a
  // known one.
  if (Sender->AsString().empty()) Rules(*this).PutText(u"TJ007C", u"");
  BasCheck(Sender, u"CMSMB", u"01", u"TJ007C", u"E");
}

void TdmLemi07::cdsMainTJ008Validate(Field* Sender) {
  Validate_CMSMF();
  DefaultTJ009();
  BasCheck(Sender, u"CMSMF", u"01", u"", u"E");
}

void TdmLemi07::cdsMainTJ009Validate(Field* Sender) {
  if (Sender->IsNull() || Sender->AsFloat() <= 0) Rules(*this).RefuseWithLabel(u"100006", Sender);
}

void TdmLemi07::cdsMainTJ022Validate(Field* Sender) {
  const Rules r(*this);
  Variant out;
  const bool asked =
      GetCheckData(Sender, u"CMSNA", u"01", plat::VarArrayOf({Variant(u"1"), Variant(Sender->AsString())}), out);
  // An empty code asks nothing and stands; a refused one keeps its name.
  if (!asked && !Sender->AsString().empty()) r.RefuseWithLabel(u"000001", Sender);
  r.PutText(u"TJ022C", u"");
  if (asked && AnswerFound(out)) r.PutText(u"TJ022C", AnswerText(out, 1));
}

void TdmLemi07::DefaultTJ009() {
  const Rules r(*this);
  const WideString currency = r.S(u"TJ008");
  const WideString date = r.S(u"TJ017");
  if (currency.empty() || date.empty() || !Brain) return;
  Variant rate =
      Brain->GetCounter(u"ExchangeRate", plat::VarArrayOf({Variant(currency), Variant(u"O"), Variant(date)}));
  if (plat::VarIsArray(rate)) rate = AnswerItem(rate, plat::VarArrayLowBound(rate, 1));
  // No rate of the day keeps the one the document has.
  const double value = salesanswers::NumberOf(rate);
  if (value != 0) r.PutValue(r.F(u"TJ009"), Variant(value));
}

// ---- Decimals of the currencies ----------------------------------------------------------------

void TdmLemi07::Validate_CMSMF() {
  TdmDouble::Validate_CMSMF();
  Variant row;
  if (!CheckCMSMF(cdsMain->FindField(u"TJ008"), u"CMSMF", u"01", Variant(), row, u"")) return;
  if (!salesanswers::HasValues(row)) return;
  const int low = plat::VarArrayLowBound(row, 1);
  for (int k = 1; k <= 4; ++k) NumberLength[4 + k] = DecimalsOf(AnswerItem(row, low + k));
}

void TdmLemi07::Validate_CMSMF_Self() {
  if (!Brain) return;
  Variant row;
  if (!Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(Brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return;
  const int decimals = DecimalsOf(AnswerItem(row, plat::VarArrayLowBound(row, 1) + 1));
  NumberLength[10] = decimals;
  FMF004 = decimals;
}

// ---- Body lines --------------------------------------------------------------------------------

bool TdmLemi07::GarmentMode() {
  if (!Brain || Brain->GetKeyValue(u"SYS118") != u"2") return false;
  TLemi07FormContract* w = Win();
  return IsSysInUseDef(w ? w->SysList() : Variant(), u"WCA");
}

void TdmLemi07::cdsBody1TL004Validate(Field*) {
  const Rules r(*this);
  if (Sw().G_Valid2) r.PutText(r.L(u"TL005"), u"");
}

void TdmLemi07::cdsBody1TL005Validate(Field*) {
  const Rules r(*this);
  if (Sw().G_Valid2) r.PutText(r.L(u"TL006"), u"");
}

void TdmLemi07::cdsBody1TL006Validate(Field* Sender) {
  const Rules r(*this);
  if (!Sw().G_Valid2) return;
  const WideString type = r.L(u"TL004")->AsString();
  const WideString number = r.L(u"TL005")->AsString();
  const WideString line = Sender->AsString();
  if (type.empty() || number.empty() || line.empty()) return;
  const bool garment = GarmentMode();
  Variant out;
  if (!GetCheckData(Sender, u"IPSTI", garment ? u"sb" : u"12",
                    plat::VarArrayOf({Variant(r.S(u"TJ007")), Variant(type), Variant(number), Variant(line),
                                      Variant(r.S(u"TJ019"))}),
                    out)) {
    r.Message(u"E", u"100061");
    r.PutText(Sender, u"");
    plat::Abort();
  }
  if (!AnswerFound(out)) return;
  r.PutText(r.L(u"TL001"), r.S(u"TJ001"));
  r.PutText(r.L(u"TL002"), r.S(u"TJ002"));
  for (const char16_t* share :
       {u"TL007", u"TL008", u"TL009", u"TL010", u"TL011", u"TL014", u"TL015", u"TL016", u"TL017", u"TL018", u"TL019"})
    r.PutValue(r.L(share), Variant(0.0));
  r.PutText(r.L(u"TL012"), u"N");
  r.PutText(r.L(u"TL013"), u"");
  struct Take {
    const char16_t* field;
    int at;
    bool number;
  };
  static constexpr Take kLine[] = {{u"TL006C1", 4, false},  {u"TL006C4", 5, false},  {u"TL006C6", 6, true},
                                   {u"TL006C7", 7, true},   {u"TL006C8", 8, true},   {u"TL006C9", 9, true},
                                   {u"TL006C2", 11, false}, {u"TL006C3", 12, false}, {u"TL006C5", 15, true},
                                   {u"TG017C", 17, false},  {u"TI043C", 18, true},   {u"TI044C", 19, true}};
  static constexpr Take kGarment[] = {
      {u"TI069C", 20, false}, {u"TI070C", 21, false}, {u"TI070C1", 22, false}, {u"TI071C", 23, false}};
  auto take = [&](const Take& t) {
    if (t.number)
      r.PutValue(r.L(t.field), Variant(salesanswers::AnswerNumber(out, t.at)));
    else
      r.PutText(r.L(t.field), AnswerText(out, t.at));
  };
  for (const Take& t : kLine) take(t);
  if (garment)
    for (const Take& t : kGarment) take(t);
}

void TdmLemi07::cdsBody1TL014Validate(Field* Sender) {
  if (Sw().G_Valid2 && !Sender->IsNull() && Sender->AsFloat() < 0) Rules(*this).RefuseWithLabel(u"100012", Sender);
}

void TdmLemi07::cdsBody1TL015Validate(Field* Sender) {
  if (Sw().G_Valid2 && !Sender->IsNull() && Sender->AsFloat() < 0) Rules(*this).RefuseWithLabel(u"100012", Sender);
}

void TdmLemi07::cdsBody1BeforeEdit(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforeEdit(DataSet);
  Validate_CMSMF();
}

// ---- Totals ----------------------------------------------------------------------------------

void TdmLemi07::onBodySumTotal() {
  TdmDouble::onBodySumTotal();
  // The allocation posts every line in turn and each post asks for the
  // totals again.
  if (!FKeptTotals) FKeptTotals = std::make_shared<TKeptBodyTotals>(TotalFields(), ksBody);
  FKeptTotals->PutTotals(*this);
}

// ---- Tax split of the body lines' cost ---------------------------------------------------------

namespace {

// A body line's cost amount split into its untaxed and tax parts in both
// currencies. The split needs a tax rate and a tax type, and a body line
// carries neither: until the document says which its cost is split with,
// every part is 0.
std::array<double, 4> BodyCostSplit([[maybe_unused]] double costAmount) { return {0, 0, 0, 0}; }

}  // namespace

void TdmLemi07::DoMyTax2() {
  const Rules r(*this);
  const std::array<double, 4> parts = BodyCostSplit(FieldNumberOf(cdsBody1, u"TL015"));
  const char16_t* fields[] = {u"TL016", u"TL017", u"TL018", u"TL019"};
  for (std::size_t i = 0; i < parts.size(); ++i) r.PutValue(r.L(fields[i]), Variant(parts[i]));
}

bool TdmLemi07::UpdateBodyMoneyField() {
  plat::data::ClientDataSet* body = cdsBody1;
  if (IsDataSetEditing(body)) body->Post();
  {
    plat::data::ControlsOff quiet(body);
    plat::data::Bookmark position = body->GetBookmark();
    TDataSourceEvents events;
    SuspendDataSourceEvents(dsBody1, events);
    auto restore = [&] {
      if (body->BookmarkValid(position)) body->GotoBookmark(position);
      body->FreeBookmark(position);
      ResumeDataSourceEvents(dsBody1, events);
      onBodySumTotal();
    };
    try {
      for (body->First(); !body->Eof(); body->Next()) {
        body->Edit();
        DoMyTax2();
        body->Post();
        SelfEditBodyClone();
      }
    } catch (...) {
      restore();
      throw;
    }
    restore();
  }
  onBodySumTotal();
  return true;
}
