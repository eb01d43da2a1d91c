// The duty, fee and VAT chain of a declaration line: the purchase amount
// gives the dutiable value, which with the rates gives duty, trade
// promotion fee and commodity tax, and those the VAT base and VAT. The
// header's VAT rate and base give its VAT.
//
// A handler writes the values it derives through their edit text with the
// chain's switch G_Valid cleared, so that the local-currency amounts are
// rounded by their text handler and the written fields do not run the
// chain back. A negative amount or rate is refused before anything changes.
#include <vector>

#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;

namespace {

class TaxRules {
 public:
  explicit TaxRules(TdmLemi05& dm) : dm_(dm) {}

  double Line(WideView name) const { return FieldNumberOf(dm_.cdsBody1->FieldByName(name)); }
  double Head(WideView name) const { return FieldNumberOf(dm_.cdsMain->FieldByName(name)); }
  void PutLine(WideView name, double value) const {
    SetFieldByVariant(dm_.cdsBody1->FieldByName(name), Variant(plat::FloatToStr(value)), true);
  }
  void PutHead(WideView name, double value) const {
    SetFieldByVariant(dm_.cdsMain->FieldByName(name), Variant(plat::FloatToStr(value)), true);
  }

  // The refusal of a negative amount or rate a person typed. What the chain
  // writes itself stands: a negative dutiable value after deductions
  // carries its sign on into the local value and the duties.
  void NotNegative(const Field* field) const {
    if (!dm_.Sw().G_Valid || field->IsNull() || field->AsFloat() >= 0) return;
    if (dm_.Brain) dm_.Brain->ZqMessage(u"E", u"100012", {Variant(u"")});
    plat::Abort();
  }

  // The commodity tax is levied on the value with its duty.
  void CommodityTax() const { PutLine(u"TI050", Line(u"TI049") * (Line(u"TI044") + Line(u"TI038"))); }

  // A typed amount or rate of the chain: refused when negative, then, while
  // the chain runs, what follows from it written with the chain held (so
  // that the writes do not run the chain back) and the VAT step after.
  template <class Writes>
  void ChainStep(const Field* typed, Writes&& writes) const {
    NotNegative(typed);
    if (!dm_.Sw().G_Valid) return;
    {
      const TSwitchCleared quiet(dm_.Sw().G_Valid);
      writes();
    }
    dm_.ps3();
  }

 private:
  TdmLemi05& dm_;
};

// The amount decimals of the local currency; false when its row is not
// there.
bool LocalDecimals(TdmLemi05& dm, int& decimals) {
  if (!dm.Brain) return false;
  Variant row;
  if (!dm.Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(dm.Brain->GetKeyValue(u"SYS003"))}), row) ||
      !salesanswers::HasValues(row))
    return false;
  const Variant v = salesanswers::AnswerItem(row, plat::VarArrayLowBound(row, 1) + 1);
  decimals = 0;
  if (v.IsNumeric())
    decimals = v.ToInt();
  else
    plat::TryStrToInt(plat::Trim(plat::VarToStr(v)), decimals);
  return true;
}

// A rate typed in percent: "5", "5.5" or "5.5%"; a text that is no number
// gives 0.
double RateFromText(WideView text) {
  const std::size_t dot = text.find(u'.');
  const WideString whole = plat::Trim(dot == WideView::npos ? text : text.substr(0, dot));
  WideString fraction;
  if (dot != WideView::npos) {
    const WideView rest = text.substr(dot + 1);
    fraction = plat::Trim(rest.substr(0, rest.find(u'%')));
  }
  double value = 0;
  if (!plat::TryStrToFloat(fraction.empty() ? whole : whole + u"." + fraction, value)) return 0;
  return value / 100;
}

WideString RateText(const Field* field, WideView format) {
  if (field->IsNull()) return WideString();
  return plat::Format(format, {Variant(field->AsFloat() * 100)});
}

}  // namespace

// ---- The two steps ---------------------------------------------------------------------------

void TdmLemi05::ps2() {
  const TaxRules t(*this);
  const TSwitchCleared quiet(Sw().G_Valid);
  t.PutLine(u"TI028", t.Line(u"TI043") * t.Line(u"TI027"));
  t.PutLine(u"TI038", t.Line(u"TI044") * t.Line(u"TI027"));
  t.PutLine(u"TI048", t.Line(u"TI044") * t.Line(u"TI047"));
  t.CommodityTax();
}

void TdmLemi05::ps3() {
  const TaxRules t(*this);
  const TSwitchCleared quiet(Sw().G_Valid);
  // The trade promotion fee is no part of the VAT base.
  t.PutLine(u"TI053", t.Line(u"TI044") + t.Line(u"TI038") + t.Line(u"TI050"));
  t.PutLine(u"TI054", t.Line(u"TI053") * t.Head(u"TG059"));
}

// ---- Line handlers -----------------------------------------------------------------------------

void TdmLemi05::cdsBody1TI017Validate(Field* Sender) {
  const TaxRules t(*this);
  t.NotNegative(Sender);
  if (!Sw().G_Valid) return;
  {
    const TSwitchCleared quiet(Sw().G_Valid);
    t.PutLine(u"TI043", t.Line(u"TI017"));
    t.PutLine(u"TI044", t.Line(u"TI043") * t.Head(u"TG018"));
  }
  ps2();
  ps3();
}

void TdmLemi05::cdsBody1TI043Validate(Field*) {
  // A value reduced by deductions may fall below zero: no sign check.
  const TaxRules t(*this);
  if (!Sw().G_Valid) return;
  {
    const TSwitchCleared quiet(Sw().G_Valid);
    t.PutLine(u"TI044", t.Line(u"TI043") * t.Head(u"TG018"));
  }
  ps2();
  ps3();
}

void TdmLemi05::cdsBody1TI044Validate(Field* Sender) {
  const TaxRules t(*this);
  t.NotNegative(Sender);
  if (!Sw().G_Valid) return;
  ps2();
  ps3();
}

void TdmLemi05::cdsBody1TI027Validate(Field* Sender) {
  const TaxRules t(*this);
  t.ChainStep(Sender, [&] {
    t.PutLine(u"TI028", t.Line(u"TI043") * t.Line(u"TI027"));
    t.PutLine(u"TI038", t.Line(u"TI044") * t.Line(u"TI027"));
    t.CommodityTax();
  });
}

void TdmLemi05::cdsBody1TI028Validate(Field* Sender) {
  const TaxRules t(*this);
  t.ChainStep(Sender, [&] {
    t.PutLine(u"TI038", t.Line(u"TI028") * t.Head(u"TG018"));
    t.CommodityTax();
  });
}

void TdmLemi05::cdsBody1TI038Validate(Field* Sender) {
  const TaxRules t(*this);
  t.ChainStep(Sender, [&] { t.CommodityTax(); });
}

void TdmLemi05::cdsBody1TI047Validate(Field* Sender) {
  const TaxRules t(*this);
  t.ChainStep(Sender, [&] { t.PutLine(u"TI048", t.Line(u"TI044") * t.Line(u"TI047")); });
}

void TdmLemi05::cdsBody1TI048Validate(Field* Sender) { TaxRules(*this).NotNegative(Sender); }

void TdmLemi05::cdsBody1TI049Validate(Field* Sender) {
  const TaxRules t(*this);
  t.ChainStep(Sender, [&] { t.CommodityTax(); });
}

void TdmLemi05::cdsBody1TI050Validate(Field* Sender) {
  TaxRules(*this).ChainStep(Sender, [] {});
}

void TdmLemi05::cdsBody1TI053Validate(Field* Sender) {
  const TaxRules t(*this);
  t.NotNegative(Sender);
  if (!Sw().G_Valid) return;
  const TSwitchCleared quiet(Sw().G_Valid);
  t.PutLine(u"TI054", t.Line(u"TI053") * t.Head(u"TG059"));
}

void TdmLemi05::cdsBody1TI054Validate(Field* Sender) { TaxRules(*this).NotNegative(Sender); }

// ---- Header VAT ----------------------------------------------------------------------------------

// The lines keep their VAT: the save brings their total in line with a
// changed rate.
void TdmLemi05::cdsMainTG059Validate(Field* Sender) {
  const TaxRules t(*this);
  t.NotNegative(Sender);
  t.PutHead(u"TG064", t.Head(u"TG063") * t.Head(u"TG059"));
}

void TdmLemi05::cdsMainTG063Validate(Field*) {
  const TaxRules t(*this);
  t.PutHead(u"TG064", t.Head(u"TG063") * t.Head(u"TG059"));
}

// ---- Amount and rate texts ----------------------------------------------------------------------

WideString TdmLemi05::NumberToNumberFormat(const WideString& xFloat) {
  const std::size_t dot = xFloat.find(u'.');
  WideString whole = dot == WideString::npos ? xFloat : xFloat.substr(0, dot);
  const WideString fraction = dot == WideString::npos ? WideString() : xFloat.substr(dot);
  // The sign stays in front of the digits, outside their groups.
  WideString sign;
  if (!whole.empty() && (whole[0] == u'-' || whole[0] == u'+')) {
    sign = whole.substr(0, 1);
    whole.erase(0, 1);
  }
  WideString grouped;
  const std::size_t n = whole.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += u',';
    grouped += whole[i];
  }
  return sign + grouped + fraction;
}

double TdmLemi05::NumberFormatToNumber(const WideString& xNum) {
  const WideString plain = ReplaceAll(xNum, u",", u"");
  double value = 0;
  if (!plat::TryStrToFloat(plat::Trim(plain), value)) throw plat::Exception(u"\"" + xNum + u"\" is no number");
  return value;
}

void TdmLemi05::cdsBody1TI038GetText(Field* Sender, WideString& Text, bool) {
  Text = NumberToNumberFormat(Sender->IsNull() ? WideString() : Sender->AsString());
}

void TdmLemi05::cdsBody1TI038SetText(Field* Sender, const WideString& Text) {
  // Without the local currency's row its decimals are unknown: the typed
  // text is not taken.
  int decimals = 0;
  if (!LocalDecimals(*this, decimals)) return;
  double value = 0;
  try {
    if (decimals != 0) {
      value = RoundFloat(NumberFormatToNumber(Text), decimals);
    } else {
      // A currency without decimals drops them; it does not round them.
      const std::size_t dot = Text.find(u'.');
      value = NumberFormatToNumber(dot == WideString::npos ? Text : Text.substr(0, dot));
    }
  } catch (const std::exception&) {
    value = 0;
  }
  Sender->SetAsFloat(value);
}

void TdmLemi05::cdsMainTG064GetText(Field* Sender, WideString& Text, bool DisplayText) {
  cdsBody1TI038GetText(Sender, Text, DisplayText);
}

void TdmLemi05::cdsMainTG064SetText(Field* Sender, const WideString& Text) { cdsBody1TI038SetText(Sender, Text); }

void TdmLemi05::cdsBody1TI045GetText(Field* Sender, WideString& Text, bool) { Text = RateText(Sender, u"%3.4f%%"); }

void TdmLemi05::cdsBody1TI045SetText(Field* Sender, const WideString& Text) { Sender->SetAsFloat(RateFromText(Text)); }

void TdmLemi05::cdsMainTG026GetText(Field* Sender, WideString& Text, bool) { Text = RateText(Sender, u"%3.7f%%"); }

void TdmLemi05::cdsMainTG026SetText(Field* Sender, const WideString& Text) { Sender->SetAsFloat(RateFromText(Text)); }
