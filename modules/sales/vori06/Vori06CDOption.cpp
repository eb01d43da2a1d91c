// The option detail of an order line (cdsFoot, table COPTM): for a
// configurable item, the option items chosen from its bill ("F" features
// and "O" options) and, for each, the component taken with its quantity,
// process sequence, material type and issue lead time.
//
// The option item and the component are looked up when typed and kept
// (FTM004Return, FTM006Return) for their change events, which name them;
// the component's change asks the bill for its process data and the eight
// factors its quantity is worked out from. Every rule here idles while the
// window's G_Valid3 is clear: the option window fills rows by itself then.
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;

namespace {

using vori06money::AnswerFound;
using vori06money::AnswerItem;
using vori06money::AnswerText;

// The process sequence that stands for "any process" and is not looked up.
constexpr char16_t kOptAnyProcess[] = u"****";

// Values 7 to 14 of the bill's answer are the quantity factors.
constexpr int kOptFirstFactor = 7;

// A value of an answer as a number; empty or unreadable counts 0.
double OptNumber(const Variant& answer, int n) {
  const Variant v = AnswerItem(answer, n);
  if (v.IsNumeric()) return v.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), d) ? d : 0;
}

[[noreturn]] void OptRefuse(TdmVori06& dm, WideView code, const Field* labelled = nullptr) {
  if (dm.Brain) {
    if (labelled)
      dm.Brain->ZqMessage(u"E", code, {Variant(labelled->DisplayLabel())});
    else
      dm.Brain->ZqMessage(u"E", code);
  }
  plat::Abort();
}

// An item the document date does not let be sold: refused where the
// document type says so ("N"), else only a warning, which ends the entry
// unless the person goes on.
void OptCheckSaleDate(TdmVori06& dm, Field* Sender) {
  const WideString date = dm.cdsMain->FieldByName(u"TC039")->AsWideString();
  Variant flagged;
  if (!dm.GetCheckData(Sender, u"INVMB", u"16",
                       plat::VarArrayOf({Variant(Sender->AsWideString()), Variant(date), Variant(date)}), flagged) ||
      !AnswerFound(flagged))
    return;
  if (dm.cdsMain->FieldByName(u"MQ040C")->AsWideString() == u"N") OptRefuse(dm, u"100640");
  if (dm.Brain) dm.Brain->ZqMessage(u"W", u"100130");
}

// A quantity or a lead time: a number not below 0.
void OptCheckNotNegative(TdmVori06& dm, Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() >= 0) return;
  OptRefuse(dm, u"102746", Sender);
}

}  // namespace

// ---- Option item ----------------------------------------------------------------------------

void TdmVori06::cdsFootTM004Validate(Field* Sender) {
  if (!Sw().G_Valid3) return;
  FTM004Return = Variant();
  const Variant keys =
      plat::VarArrayOf({Variant(cdsBody1->FieldByName(u"TD004")->AsWideString()), Variant(Sender->AsWideString())});
  if (!GetCheckData(Sender, u"BOMMD", u"05", keys, FTM004Return)) OptRefuse(*this, u"100276");
  // An emptied option item has nothing to check.
  if (!AnswerFound(FTM004Return)) return;
  const WideString type = AnswerText(FTM004Return, 3);
  if (type != u"F" && type != u"O") OptRefuse(*this, u"100276");
  OptCheckSaleDate(*this, Sender);
}

void TdmVori06::cdsFootTM004Change(Field*) {
  if (!Sw().G_Valid3 || !AnswerFound(FTM004Return)) return;
  const Variant option = FTM004Return;
  SetFieldByString(cdsFoot->FieldByName(u"TM004C"), AnswerText(option, 1), false);
  SetFieldByString(cdsFoot->FieldByName(u"TM004C1"), AnswerText(option, 2), false);
  SetFieldByString(cdsFoot->FieldByName(u"TM005"), AnswerText(option, 3), false);
}

// ---- Component --------------------------------------------------------------------------------

void TdmVori06::cdsFootTM006Validate(Field* Sender) {
  if (!Sw().G_Valid3) return;
  FTM006Return = Variant();
  if (!GetCheckData(Sender, u"INVMB", u"01", Variant(), FTM006Return)) OptRefuse(*this, u"000001", Sender);
  if (!AnswerFound(FTM006Return)) return;
  // A component is a part, never a feature or an option of its own.
  const WideString attribute = AnswerText(FTM006Return, 8);
  if (attribute == u"F" || attribute == u"O") OptRefuse(*this, u"100277");
  OptCheckSaleDate(*this, Sender);
}

void TdmVori06::cdsFootTM006Change(Field* Sender) {
  if (!Sw().G_Valid3) return;
  auto field = [this](WideView name) { return cdsFoot->FieldByName(name); };
  if (AnswerFound(FTM006Return)) {
    const Variant component = FTM006Return;
    SetFieldByString(field(u"TM006C"), AnswerText(component, 1), false);
    SetFieldByString(field(u"TM006C1"), AnswerText(component, 2), false);
  }
  auto text = [&field](WideView name) { return Variant(field(name)->AsWideString()); };
  Variant part;
  GetCheckData(Sender, u"COPTD", u"17",
               plat::VarArrayOf({Variant(cdsBody1->FieldByName(u"TD004")->AsWideString()), text(u"TM004"),
                                 text(u"TM005"), Variant(u"Y"), Variant(u"N"), text(u"TM006")}),
               part);
  if (!AnswerFound(part)) return;
  double factors[8];
  for (int i = 0; i < 8; ++i) factors[i] = OptNumber(part, kOptFirstFactor + i);
  SetFieldByString(field(u"TM008"), AnswerText(part, 3), false);
  SetFieldByString(field(u"TM009"), AnswerText(part, 4), false);
  // A lead time the bill leaves empty is no lead time.
  SetFieldByVariant(field(u"TM010"), Variant(OptNumber(part, 5)), true);
  const TVori06FormContract* window = Win();
  const double base = window ? window->FootQty() : 0;
  SetFieldByVariant(field(u"TM007"), Variant(OptionComponentQty(base, factors)), true);
}

double TdmVori06::OptionComponentQty(double Qty, const double (&f)[8]) {
  if (f[0] == 0 || f[2] == 0 || f[4] == 0 || f[6] == 0) return 0;
  return Qty / f[0] * f[1] / f[2] * (1 + f[3]) / f[4] * f[5] / f[6] * (1 + f[7]);
}

// ---- Quantity, process and lead time ----------------------------------------------------------

void TdmVori06::cdsFootTM007Validate(Field* Sender) {
  if (Sw().G_Valid3) OptCheckNotNegative(*this, Sender);
}

void TdmVori06::cdsFootTM010Validate(Field* Sender) {
  if (Sw().G_Valid3) OptCheckNotNegative(*this, Sender);
}

void TdmVori06::cdsFootTM008Validate(Field* Sender) {
  if (!Sw().G_Valid3 || Sender->AsWideString() == kOptAnyProcess) return;
  AdvCheck(Sender, u"CMSMW", u"01", u"", Variant(), u"W");
}
