#include "modules/sales/vori09/Vori09CD.h"

#include <utility>

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TdmVori09, TdmDouble);

using plat::data::Field;

namespace {

// The database tags from which a line carries its option attribute and its
// item tax type.
constexpr char16_t kDefaultsOptionAttributeTag[] = u"HXDB15.0.0020";
constexpr char16_t kDefaultsItemTaxTypeTag[] = u"HXDB15.0.0030";

WideString DefaultsText(const Field* f) { return f ? f->AsWideString() : WideString(); }

}  // namespace

TdmVori09::TdmVori09(plat::Component* AOwner) : TdmDouble(AOwner) {}

TVori09Switches& TdmVori09::Sw() {
  if (TVori09FormContract* w = Win()) return w->Switches();
  FNoWindow = TVori09Switches{};
  return FNoWindow;
}

bool TdmVori09::DBVersionAtLeast(plat::WideView Tag) const {
  const TVori09FormContract* w = Win();
  return w && w->DBVersionTag() >= Tag;
}

// ---- New return -------------------------------------------------------------------------

void TdmVori09::DefaultData() {
  TdmDouble::DefaultData();
  Fbeforepost_Call = true;
  auto field = [this](plat::WideView name) { return cdsMain->FieldByName(name); };
  auto text = [&field](plat::WideView name, plat::WideView value) { SetFieldByString(field(name), value, false); };
  auto number = [&field](plat::WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };

  // A return is dated today only once the month is open for entry; the
  // month and the parameter compare as texts, as the parameter is kept.
  Field* date = field(u"TI034");
  if (DefaultsText(date).empty()) {
    const WideString today = !TODAY().empty() ? TODAY() : plat::FormatDateTime(u"yyyymmdd", plat::Today());
    if (plat::Copy(today, 1, 6) >= Brain->GetKeyValue(u"SYS011")) text(u"TI034", today);
  }
  // The factory the document date belongs to.
  if (!DefaultsText(date).empty()) BasCheck(date, u"CMSMB", u"02", u"TI007,TI007C", u"N");

  text(u"TI008", Brain->GetKeyValue(u"Sys003"));
  text(u"TI012", Brain->GetKeyValue(u"SYS026") == u"1" ? u"2" : u"A");
  text(u"TI013", u"2");
  number(u"TI016", 0);
  text(u"TI018", u"N");
  text(u"TI019", u"N");
  text(u"TI026", u"1");
  text(u"TI027", u"1");
  for (plat::WideView name : {u"TI010", u"TI011", u"TI011C", u"TI029"}) number(name, 0);
  text(u"TI031", u"N");
  text(u"TI032", u"N");
  // The company's tax rate is kept as a fraction and entered as a
  // percentage; a rate that is no number stops the new return.
  number(u"TI036", plat::StrToFloat(plat::Trim(Brain->GetKeyValue(u"Sys004"))) * 100);
  text(u"TI043", u"N");
  number(u"TI045", 0);
  text(u"TI044", u"N");
  number(u"TI048", 0);
  text(u"TI051", u"1");
  text(u"TI053", u"N");

  // The invoice is the invoice program's to give: number and date stay
  // read-only once cleared.
  for (plat::WideView name : {u"TI014", u"TI017"}) {
    field(name)->SetReadOnly(false);
    text(name, u"");
  }
  text(u"TI055", u"N");
  for (plat::WideView name : {u"TI014", u"TI017"}) field(name)->SetReadOnly(true);

  text(u"TI087", u"N");
  for (plat::WideView name : {u"TI088", u"TI089", u"TI090", u"TI091", u"TI092", u"TI093", u"TI094"}) number(name, 0);
  text(u"TI085", u"5");
  text(u"TI067", u"N");
  for (plat::WideView name : {u"TI078", u"TI079", u"TI080"}) text(name, u"");
  text(u"TI081", u"1");
  const TVori09Switches& sw = Sw();
  text(u"TI061", sw.FCREATE_EINCHECK ? u"Y" : u"N");
  if (sw.FCHECK_EPS) text(u"TI108", u"N");
}

// ---- New line ---------------------------------------------------------------------------

void TdmVori09::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  FTH004 = false;
  auto field = [this](plat::WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&field](plat::WideView name, plat::WideView value) { SetFieldByString(field(name), value, false); };
  auto number = [&field](plat::WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };
  auto head = [this](plat::WideView name) { return cdsMain->FieldByName(name)->AsWideString(); };

  text(u"TJ021", u"N");
  text(u"TJ022", u"N");
  for (plat::WideView name : {u"TJ007", u"TJ009", u"TJ012"}) number(name, 0);
  text(u"TJ024", u"N");
  text(u"TJ030", u"1");
  text(u"TJ037", head(u"TI044"));
  // The header's project, unless the remembered values gave the line one.
  if (DefaultsText(field(u"TJ028")).empty()) text(u"TJ028", head(u"TI058"));
  text(u"TJ046", u"1");
  text(u"TJ062", u"N");
  number(u"TJ063", 0);
  text(u"TJ064", u"0");
  text(u"TJ070", u"N");
  text(u"TJ073", u"N");
  const bool signBack = Sw().FCHECK_QN301_COPTJ && Brain->GetKeyValue(u"SYS099") == u"Y";
  text(u"TJ078", signBack ? head(u"TI034") : WideString());
  text(u"TJ094", u"1");
  text(u"TJ087", u"3");
  text(u"TJ088", u"0");
  // A new line takes the return's allowance back to not exported.
  SetFieldByString(cdsMain->FieldByName(u"TI067"), u"N", false);
  for (plat::WideView name : {u"TI078", u"TI079", u"TI080"}) SetFieldByString(cdsMain->FieldByName(name), u"", false);
  text(u"TJ014C1", u"N");
  if (DBVersionAtLeast(kDefaultsOptionAttributeTag)) text(u"TJ112", u"0");
  if (DBVersionAtLeast(kDefaultsItemTaxTypeTag)) text(u"TJ055", u"1");
}

// ---- Header scroll ----------------------------------------------------------------------

void TdmVori09::cdsMainAfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsMainAfterScroll(DataSet);
  if (TVori09FormContract* w = Win()) w->SetTI042(2);
  ShowFootCaptions();
}

void TdmVori09::ShowFootCaptions() {
  if (!cdsFoot) return;
  const bool card = cdsBody1 && DefaultsText(cdsBody1->FindField(u"INVMB122C")) == u"6";
  const std::pair<const char16_t*, const char16_t*> captions[] = {
      {u"TV007", card ? u"起始儲值卡序號" : u"起始禮券序號"},
      {u"TV008", card ? u"截止儲值卡序號" : u"截止禮券序號"},
      {u"TV005", card ? u"儲值金額" : u"面額"},
      {u"TV005C", card ? u"儲值總額" : u"面額總值"},
  };
  for (const auto& [name, caption] : captions)
    if (Field* f = cdsFoot->FindField(name)) f->SetDisplayLabel(caption);
}
