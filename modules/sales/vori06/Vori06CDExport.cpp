// The order header's export-trade data (agent, broker, inspection and
// transport companies, consignee and notify party, banks, ports, trade
// terms, shipping marks, commission), its channel data (the buyer's payment
// and pickup method, the pickup store) and its e-invoice data (invoice kind,
// business number, carrier, donation target).
//
// Most of these values arrive with the customer, whose rule writes them
// through the field setters; the rules below run then too, so a customer
// whose codes are unknown is warned of as a person typing them would be.
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/PersonalData.h"

using plat::WideView;
using plat::data::Field;

namespace {

using vori06money::AnswerFound;
using vori06money::AnswerText;

// The carrier type whose stored IDs may be replaced by the holder's own
// number (a mobile phone barcode kept as an alternative value).
constexpr char16_t kExPhoneCarrier[] = u"EG0478";

}  // namespace

// ---- Export-trade codes -------------------------------------------------------------------

void TdmVori06::cdsMainTC022Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  SetFieldByString(cdsMain->FieldByName(u"TC022C1"), u"", false);
  AdvCheck(Sender, u"COPMA", u"01", u"TC022C1", Variant(), u"W");
}

void TdmVori06::cdsMainTC023Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  SetFieldByString(cdsMain->FieldByName(u"TC023C1"), u"", false);
  AdvCheck(Sender, u"PURMA", u"01", u"TC023C1", Variant(), u"W");
}

void TdmVori06::cdsMainTC024Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  SetFieldByString(cdsMain->FieldByName(u"TC024C1"), u"", false);
  AdvCheck(Sender, u"PURMA", u"01", u"TC024C1", Variant(), u"W");
}

void TdmVori06::cdsMainTC025Validate(Field* Sender) { AdvCheck(Sender, u"PURMA", u"01", u"TC025C1", Variant(), u"W"); }

void TdmVori06::cdsMainTC032Validate(Field* Sender) {
  AdvCheck(Sender, u"COPMA", u"01", u"TC032C", Variant(), Sw().G_Valid2 ? u"W" : u"N");
}

void TdmVori06::cdsMainTC033Validate(Field* Sender) {
  AdvCheck(Sender, u"COPMA", u"01", u"TC033C", Variant(), Sw().G_Valid2 ? u"W" : u"N");
}

void TdmVori06::cdsMainTC036Validate(Field* Sender) { AdvCheck(Sender, u"CMSMO", u"02", u"TC036C", Variant(), u"E"); }

void TdmVori06::cdsMainTC047Validate(Field* Sender) {
  // The bank's account (value 2) and full name (value 6).
  AdvCheck(Sender, u"NOTMA", u"01", u",TC047C2,,,,TC047C1", Variant(), Sw().G_Valid2 ? u"E" : u"N");
}

void TdmVori06::cdsMainTC152Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  AdvCheck(Sender, u"CMSNX", u"01", u"TC152C", Variant(), u"E");
}

void TdmVori06::cdsMainTC142Validate(Field* Sender) {
  const TVori06Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid2)) return;
  AdvCheck(Sender, u"POSOF", u"02", u",TC142C", Variant(), u"E");
}

void TdmVori06::cdsMainTC026Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  double rate = 0;
  const bool number = !Sender->IsNull() && plat::TryStrToFloat(plat::Trim(Sender->AsString()), rate);
  if (number && rate >= 0) return;
  if (Brain) Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
  plat::Abort();
}

void TdmVori06::cdsMainTC034Validate(Field* Sender) {
  auto put = [this](WideView name, WideView value) { SetFieldByString(cdsMain->FieldByName(name), value, false); };
  if (Sender->AsString().empty()) {
    put(u"TC057", u"");
    put(u"TC058", u"");
    put(u"TC034C", u"");
    return;
  }
  // Shipping marks are kept per customer.
  Variant marks;
  const bool ok = GetCheckData(
      Sender, u"EPSMD", u"02",
      plat::VarArrayOf({Variant(cdsMain->FieldByName(u"TC004")->AsString()), Variant(Sender->AsString())}), marks);
  if (!(ok && AnswerFound(marks))) {
    if (Brain) Brain->ZqMessage(u"E", u"000001", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
  put(u"TC057", AnswerText(marks, 2));
  put(u"TC058", AnswerText(marks, 3));
  put(u"TC034C", AnswerText(marks, 4));
}

void TdmVori06::cdsMainTC147Validate(Field* Sender) {
  if (Sender->AsString() == u"N") SetFieldByVariant(cdsMain->FieldByName(u"TC149"), Variant(0), true);
}

// ---- Ports --------------------------------------------------------------------------------

void TdmVori06::cdsMainTC150Validate(Field* Sender) {
  if (!Sw().G_Valid7) return;
  AdvCheck(Sender, u"CMSNW", u"01", u",TC020", Variant(), u"E");
  SetTC020TC021();
}

void TdmVori06::cdsMainTC151Validate(Field* Sender) {
  if (!Sw().G_Valid7) return;
  // An emptied destination keeps the port name and the transport method it
  // brought; only the name's lock goes.
  if (!Sender->AsString().empty()) AdvCheck(Sender, u"CMSNW", u"01", u",TC021,,,,TC019", Variant(), u"E");
  SetTC020TC021();
}

void TdmVori06::SetTC020TC021() {
  if (!cdsMain) return;
  TVori06FormContract* w = Win();
  // A port chosen by its code fixes the port's name.
  auto lock = [this, w](WideView code, WideView name, WideView edit, WideView pick) {
    Field* codeField = cdsMain->FindField(code);
    Field* nameField = cdsMain->FindField(name);
    const bool fixed = codeField && !codeField->AsString().empty();
    if (nameField) nameField->SetReadOnly(fixed);
    if (!w) return;
    if (plat::Component* e = w->WindowControl(edit)) {
      SetOrdPropValue(e, u"TabStop", fixed ? 0 : 1);
      SetOrdPropValue(e, u"Enabled", fixed ? 0 : 1);
    }
    if (plat::Component* p = w->WindowControl(pick)) SetOrdPropValue(p, u"Enabled", fixed ? 0 : 1);
  };
  lock(u"TC150", u"TC020", u"edTC020", u"btnTC020");
  lock(u"TC151", u"TC021", u"edTC021", u"btnTC021");
}

// ---- Channel data -------------------------------------------------------------------------

namespace {

// The buyer's payment ("1") or pickup ("2") method of the customer's
// channel: its name, or the warning that keeps an unknown code on OK.
void ExChannelMethod(TdmVori06& dm, Field* code, WideView kind, WideView nameField) {
  Field* name = dm.cdsMain->FieldByName(nameField);
  SetFieldByString(name, u"", false);
  const Variant values = plat::VarArrayOf(
      {Variant(WideString(kind)), Variant(code->AsString()), Variant(dm.cdsMain->FieldByName(u"TC004")->AsString())});
  if (dm.AdvCheck(code, u"OLSME", u"02", nameField, values, u"N")) return;
  if (dm.Brain) dm.Brain->ZqMessage(u"W", u"000004", {Variant(code->DisplayLabel())});
  SetFieldByString(name, u"", false);
}

}  // namespace

void TdmVori06::cdsMainTC104Validate(Field* Sender) { ExChannelMethod(*this, Sender, u"1", u"TC104C"); }

void TdmVori06::cdsMainTC105Validate(Field* Sender) { ExChannelMethod(*this, Sender, u"2", u"TC105C"); }

void TdmVori06::cdsMainTC114Validate(Field* Sender) {
  Field* name = cdsMain->FieldByName(u"TC114C");
  SetFieldByString(name, u"", false);
  // Own stores are known only where the store system is in use, or where
  // the host does not say it is not.
  if (!IsSysInUseDef(Win() ? Win()->SysList() : Variant(), u"POS")) return;
  if (AdvCheck(Sender, u"WSCMA", u"04", u"TC114C", Variant(), u"N")) return;
  if (Brain) Brain->ZqMessage(u"W", u"000004", {Variant(Sender->DisplayLabel())});
  SetFieldByString(name, u"", false);
}

// ---- E-invoice data -----------------------------------------------------------------------

void TdmVori06::UpdateFlagField(plat::data::DataSet* DataSet) {
  FNewOrderDefaults = DataSet == cdsMain && cdsMain->State() == plat::data::dsInsert;
  TdmDouble::UpdateFlagField(DataSet);
}

void TdmVori06::ApplyMainDefaultData() {
  FNewOrderDefaults = false;
  TdmDouble::ApplyMainDefaultData();
}

void TdmVori06::cdsMainTC121Validate(Field* Sender) {
  const TVori06Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid2)) return;
  const WideString system = plat::Copy(Brain ? Brain->GetKeyValue(u"SYS026") : WideString(), 1, 1);
  const WideString kind = Sender->AsString();
  auto refuse = [this] {
    if (Brain) Brain->ZqMessage(u"E", u"100312");
    plat::Abort();
  };
  // The company's invoice system allows either the numbered kinds ("1")
  // or the lettered ones ("2").
  // The defaults of a new order write a first kind and then the one the
  // invoice system starts with; only the latter has to fit.
  const bool defaults = FNewOrderDefaults && cdsMain->State() == plat::data::dsInsert;
  if (system == u"1") {
    if (!defaults && (kind == u"A" || kind == u"B" || kind == u"C")) refuse();
    const WideString tax = cdsMain->FieldByName(u"TC016")->AsString();
    if (kind == u"6" && tax != u"1" && tax != u"2") SetFieldByVariant(cdsMain->FieldByName(u"TC041"), Variant(0), true);
  } else if (system == u"2") {
    if (!defaults && kind.size() == 1 && kind[0] >= u'1' && kind[0] <= u'7') refuse();
  }
  if (TVori06FormContract* w = Win()) w->seteinvoiceState();
}

void TdmVori06::cdsMainTC124Validate(Field* Sender) {
  const TVori06Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid2) || !Brain) return;
  if (plat::Copy(Brain->GetKeyValue(u"SYS026"), 1, 1) != u"1") return;
  const WideString number = Sender->AsString();
  if (!number.empty() && !IsValidBusinessNo(number)) Brain->ZqMessage(u"W", u"100021");
}

void TdmVori06::cdsMainTC135Validate(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid2)) return;
  AdvCheck(Sender, u"POSOF", u"03", u",TC135C", Variant(), u"E");

  auto head = [this](WideView name) { return cdsMain->FieldByName(name)->AsString(); };
  const WideString carrier = Sender->AsString();
  const Variant systems = Win() ? Win()->SysList() : Variant();
  if (carrier.empty() || head(u"TC121") != u"7" || head(u"TC004C17") != u"1" || !sw.F_CREATE_EIN_7 ||
      !IsSysInUse(systems, u"EI4"))
    return;

  // The carrier's IDs come from the customer, or from the member the order
  // is for: the stored IDs, else, for a phone barcode carrier, the holder's
  // alternative or main value.
  struct Source {
    const char16_t* check;
    Variant key;
    int type, visible, hidden, flag, alternative, main;
  };
  Source source{};
  const WideString member = head(u"TC096");
  if (member.empty()) {
    source = {u"COPMA", Variant(head(u"TC004")), 4, 3, 5, 6, 7, 2};
  } else if (head(u"TC106") == u"2") {
    source = {u"OLSMI", Variant(member), 5, 4, 6, 3, 1, 2};
  } else if (head(u"TC106") == u"3") {
    source = {u"OLSMJ", Variant(member), 5, 4, 6, 3, 1, 2};
  } else {
    return;
  }
  Variant row;
  const bool ok = GetCheckData(Sender, source.check, member.empty() ? u"25" : u"03", source.key, row);
  if (!(ok && AnswerFound(row)) || AnswerText(row, source.type) != carrier) return;
  const WideString fallback =
      AnswerText(row, source.flag) == u"1" ? AnswerText(row, source.alternative) : AnswerText(row, source.main);
  auto fill = [&](WideView field, int stored) {
    const WideString value = AnswerText(row, stored);
    if (!value.empty())
      SetFieldByString(cdsMain->FieldByName(field), value, false);
    else if (carrier == kExPhoneCarrier)
      SetFieldByString(cdsMain->FieldByName(field), fallback, false);
  };
  fill(u"TC133", source.visible);
  fill(u"TC138", source.hidden);
}
