// The link of an order line to the line of the document it comes from: a
// quotation line for a domestic order, an export quotation line for a
// foreign one. TD017 (type), TD018 (number) and TD019 (line) name it; the
// third one completes the link, which is then looked up, checked and
// copied into the order line: item, quantities, prices, packing, the
// customer's item and the shelf life the customer accepts.
//
// The copy writes through the field setters, so the item's own rule runs
// first and the source's values then replace what it brought. The line
// cascade (G_Valid) and the source switch (G_Valid17) stay clear meanwhile,
// so the item rule does not drop the link it was reached from.
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;

namespace {

// The database tag from which the source checks answer the item tax type.
constexpr char16_t kSrcTaxTypeVersion[] = u"HXDB15.0.0030";

using vori06money::AnswerFound;
using vori06money::AnswerItem;
using vori06money::AnswerText;

// A value of the source row as a number for a field's edit text; an empty
// or unreadable value counts 0.
double SrcNumber(const Variant& answer, int n) {
  const Variant v = AnswerItem(answer, n);
  if (v.IsNumeric()) return v.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), d) ? d : 0;
}

bool SrcLinkComplete(const plat::data::DataSet* body) {
  for (WideView name : {u"TD017", u"TD018", u"TD019"})
    if (body->FieldByName(name)->AsString().empty()) return false;
  return true;
}

}  // namespace

// ---- Source type and number ---------------------------------------------------------------

void TdmVori06::cdsBody1TD017Change(Field* Sender) {
  const TVori06Switches& sw = Sw();
  if (!sw.G_Valid2) return;
  SetFieldByString(cdsBody1->FieldByName(u"TD018"), u"", false);
  Field* promotion = cdsBody1->FieldByName(u"TD088");
  if (!sw.G_Valid || promotion->AsString().empty()) return;
  // A promotion was granted for the line as it came; only a really other
  // source type takes it away.
  Variant stored;
  if (plat::data::ClientDataSet* clone = Body1Clone(); clone && clone->Active()) {
    Variant keys = plat::VarArrayOf({Variant(cdsBody1->FieldByName(u"TD001")->AsString()),
                                     Variant(cdsBody1->FieldByName(u"TD002")->AsString()),
                                     Variant(cdsBody1->FieldByName(u"TD003")->AsString())});
    stored = clone->Lookup(u"TD001;TD002;TD003", keys, u"TD017");
  }
  if (plat::VarToStr(stored) == Sender->AsString()) return;
  SetFieldByString(promotion, u"", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD090"), u"0", false);
}

void TdmVori06::cdsBody1TD018Change(Field*) {
  if (!Sw().G_Valid2) return;
  SetFieldByString(cdsBody1->FieldByName(u"TD019"), u"", false);
}

// ---- Source line looked up ----------------------------------------------------------------

void TdmVori06::cdsBody1TD019Validate(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid2 || !SrcLinkComplete(cdsBody1)) return;
  FTD019Return = Variant();
  FTD019ReturnA = Variant();
  FEPSTT = false;
  TSwitchCleared source(sw.G_Valid17);
  TSwitchCleared cascade(sw.G_Valid);

  auto body = [this](WideView name) { return Variant(cdsBody1->FieldByName(name)->AsString()); };
  auto head = [this](WideView name) { return Variant(cdsMain->FieldByName(name)->AsString()); };
  const bool newer = LineDBVersion() >= WideView(kSrcTaxTypeVersion);
  // Only an order its document type calls domestic looks among quotations.
  if (cdsMain->FieldByName(u"MQ069C")->AsString() != u"N") {
    FEPSTT = true;
    GetCheckData(Sender, u"EPSTS", newer ? u"05" : u"01",
                 plat::VarArrayOf(
                     {body(u"TD017"), body(u"TD018"), body(u"TD019"), head(u"TC004"), head(u"TC006"), head(u"TC008")}),
                 FTD019Return);
  } else {
    GetCheckData(Sender, u"COPTA", newer ? u"10" : u"06",
                 plat::VarArrayOf({body(u"TD017"), body(u"TD018"), body(u"TD019"), head(u"TC004"), head(u"TC006"),
                                   head(u"TC008"), head(u"TC039"), head(u"TC039")}),
                 FTD019Return);
  }
  if (!AnswerFound(FTD019Return)) {
    // The message names the source that was not found.
    Brain->ZqMessage(u"E", u"100061",
                     {Variant(plat::VarToStr(body(u"TD017")) + u"-" + plat::VarToStr(body(u"TD018")) + u"-" +
                              plat::VarToStr(body(u"TD019")))});
    plat::Abort();
  }
  GetCheckData(Sender, u"INVMB", u"01", Variant(AnswerText(FTD019Return, 1)), FTD019ReturnA);
  if (!AnswerFound(FTD019ReturnA)) return;
  vori06money::CheckPickingUnitPair(*this, FTD019ReturnA);
}

// ---- Source line applied ------------------------------------------------------------------

void TdmVori06::cdsBody1TD019Change(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid2) return;
  // The looked-up rows serve this assignment only, also when it fails.
  plat::ScopeExit forget([this] {
    FTD019Return = Variant();
    FTD019ReturnA = Variant();
  });
  if (!SrcLinkComplete(cdsBody1)) return;

  plat::data::ClientDataSet* body = cdsBody1;
  auto field = [body](WideView name) { return body->FieldByName(name); };
  auto text = [&](WideView name) { return field(name)->AsString(); };
  auto put = [&](WideView name, WideView value) { SetFieldByString(field(name), value, false); };
  auto putNumber = [&](WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };

  int leadDays = 0;
  {
    TSwitchCleared source(sw.G_Valid17);
    TSwitchCleared cascade(sw.G_Valid);
    const Variant r = FTD019Return;
    const Variant item = FTD019ReturnA;
    if (AnswerFound(r)) {
      const bool exportQuote = FEPSTT;
      put(u"TD004", AnswerText(r, 1));
      sw.G_Valid = false;
      put(u"TD005", AnswerText(r, 2));
      put(u"TD006", AnswerText(r, 3));
      putNumber(u"TD008", SrcNumber(r, 4));
      put(u"TD010", AnswerText(r, 5));

      // An export quotation offers up to three prices; its value 35 says
      // which one the customer took.
      int price = 6;
      if (exportQuote) {
        const WideString kind = AnswerText(r, 35);
        price = kind == u"1" ? 6 : kind == u"2" ? 36 : kind == u"3" ? 38 : 0;
      }
      if (price != 0) {
        putNumber(u"TD011", SrcNumber(r, price));
        putNumber(u"TD012", SrcNumber(r, price + 1));
      }

      put(u"TD023", AnswerText(r, 8));
      putNumber(u"TD024", SrcNumber(r, 9));
      leadDays = static_cast<int>(SrcNumber(r, 10));
      const WideString fixedWarehouse = cdsMain->FieldByName(u"TC007C2")->AsString();
      put(u"TD007", fixedWarehouse.empty() ? AnswerText(r, 11) : fixedWarehouse);

      put(u"TD020", AnswerText(r, 12));
      put(u"TD004C", AnswerText(r, 13));
      put(u"TD004C4", AnswerText(r, 14));
      put(u"TD004C2", AnswerText(r, 15));
      SetFieldByVariant(field(u"TD004C3"), Variant(SrcNumber(r, 16)), false);
      put(u"TD004C6", AnswerText(r, 32));
      put(u"TD004C7", AnswerText(r, 33));

      if (exportQuote) {
        Variant packing;
        const bool packed =
            GetCheckData(Sender, u"EPSMB", u"02", plat::VarArrayOf({Variant(text(u"TD004")), Variant(text(u"TD010"))}),
                         packing) &&
            AnswerFound(packing);
        put(u"TD029", packed ? AnswerText(packing, 1) : WideString());
      } else {
        put(u"TD029", AnswerText(r, 19));
      }
      putNumber(u"TD030", SrcNumber(r, 20));
      putNumber(u"TD031", SrcNumber(r, 21));

      {
        // The customer's item comes with the source; its own lookup and the
        // promotions it would start stay out of it.
        TSwitchCleared promotion(sw.G_Valid12);
        sw.G_Valid = false;
        put(u"TD014", AnswerText(r, 22));
      }

      // Percentages are written as a person enters them.
      putNumber(u"TD026", exportQuote ? 100 : SrcNumber(r, 23) * 100);
      put(u"TD011C1", exportQuote ? WideString(u"N") : AnswerText(r, 34));
      if (LineDBVersion() >= WideView(kSrcTaxTypeVersion)) put(u"TD128", AnswerText(r, exportQuote ? 40 : 35));

      ApplySourceShelfLife(Sender, r);

      {
        // The picking quantities start over from the source's units.
        TSwitchCleared picking(F_MB154, F_MB154);
        put(u"TD092", u"");
        put(u"TD094", u"");
        putNumber(u"TD091", 0);
        putNumber(u"TD093", 0);
      }
      if (AnswerFound(item) && !AnswerText(item, 46).empty() && !AnswerText(item, 47).empty()) {
        put(u"TD092", AnswerText(item, 46));
        put(u"TD094", AnswerText(item, 47));
        ConvertPickingQty();
      }
    }
  }

  // A source without lead time delivers on the document date.
  const WideString date = cdsMain->FieldByName(u"TC039")->AsString();
  WideString delivery = date;
  if (leadDays >= 1) {
    delivery = IncYMD(Variant(date), u"D", leadDays);
    if (delivery.empty()) delivery = date;
  }
  put(u"TD013", delivery);
}

void TdmVori06::ApplySourceShelfLife(Field* Sender, const Variant& Source) {
  auto put = [this](WideView name, WideView value) { SetFieldByString(cdsBody1->FieldByName(name), value, false); };
  auto editable = [this](bool on) {
    SetBodyColumnReadOnly(u"TD095", !on);
    SetBodyColumnReadOnly(u"TD096", !on);
  };
  auto none = [&] {
    SetFieldByVariant(cdsBody1->FieldByName(u"TD095"), Variant(0), true);
    put(u"TD096", u"1");
    editable(false);
  };
  // The source's own shelf life wins; the setting's fills what it leaves.
  auto accepted = [&](const Variant& setting, int life, int unit) {
    const WideString sourceLife = AnswerText(Source, 30);
    SetFieldByVariant(cdsBody1->FieldByName(u"TD095"),
                      Variant(sourceLife.empty() ? AnswerText(setting, life) : sourceLife), true);
    const WideString sourceUnit = AnswerText(Source, 31);
    put(u"TD096", sourceUnit.empty() ? AnswerText(setting, unit) : sourceUnit);
    editable(true);
  };

  const Variant item(AnswerText(Source, 1));
  Variant itemSetting;
  if (!(GetCheckData(Sender, u"INVMB", u"29", item, itemSetting) && AnswerFound(itemSetting))) {
    none();
    return;
  }
  auto head = [this](WideView name) { return cdsMain->FieldByName(name)->AsString(); };
  const WideString customer = head(u"TC004C14") == u"Y" ? head(u"TC004C6") : head(u"TC004");
  Variant customerSetting;
  if (GetCheckData(Sender, u"COPVU", u"01", plat::VarArrayOf({Variant(customer), item}), customerSetting) &&
      AnswerFound(customerSetting)) {
    if (AnswerText(customerSetting, 1) != u"Y")
      none();
    else
      accepted(customerSetting, 2, 3);
    return;
  }
  if (AnswerText(itemSetting, 55) != u"Y")
    none();
  else
    accepted(itemSetting, 56, 57);
}
