#include "modules/sales/vori06/Vori06CD.h"

#include "platform/core/Variant.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TdmVori06, TdmDouble);

using plat::data::Field;

namespace {

// The database tag from which a line carries its option attribute.
constexpr char16_t kDefaultsOptionAttributeVersion[] = u"HXDB15.0.0020";
// The database tag from which an order may name its main order.
constexpr char16_t kDefaultsMainOrderVersion[] = u"HXDB16.0.0020";

WideString DefaultsText(const Field* f) { return f ? f->AsWideString() : WideString(); }

double DefaultsNumber(plat::WideView text) {
  double result = 0;
  return plat::TryStrToFloat(plat::Trim(text), result) ? result : 0;
}

// Today as the server gives it to the module, else the machine's date.
WideString DefaultsToday(const TdmVori06& dm) {
  if (!dm.TODAY().empty()) return dm.TODAY();
  return plat::FormatDateTime(u"yyyymmdd", plat::Today());
}

// The whole-number value of a cached currency column; 0 when it is no number.
int DefaultsDecimals(const Variant& value) {
  const WideString text = plat::Trim(plat::VarToStr(value));
  int result = 0;
  return plat::TryStrToInt(text, result) ? result : 0;
}

}  // namespace

TdmVori06::TdmVori06(plat::Component* AOwner) : TdmDouble(AOwner) {}

TVori06Switches& TdmVori06::Sw() {
  if (TVori06FormContract* w = Win()) return w->Switches();
  FNoWindow = TVori06Switches{};
  return FNoWindow;
}

bool TdmVori06::DBVersionAtLeast(plat::WideView Tag) const {
  const TVori06FormContract* w = Win();
  return w && w->DBVersionTag() >= Tag;
}

// ---- New order --------------------------------------------------------------------------

void TdmVori06::DefaultData() {
  TdmDouble::DefaultData();
  auto field = [this](plat::WideView name) { return cdsMain->FieldByName(name); };
  auto text = [&field](plat::WideView name, plat::WideView value) { SetFieldByString(field(name), value, false); };
  auto number = [&field](plat::WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };
  const WideString today = DefaultsToday(*this);

  // An order is dated today only once the month is open for entry.
  Field* date = field(u"TC039");
  if (DefaultsText(date).empty() && plat::Copy(today, 1, 6) >= Brain->GetKeyValue(u"SYS011")) text(u"TC039", today);
  // The factory the document date ships from; no date, no factory.
  if (DefaultsText(field(u"TC007")).empty()) AdvCheck(date, u"CMSMB", u"02", u"TC007,TC007C1", Variant(), u"N");

  number(u"TC009", 1);
  text(u"TC016", u"2");
  text(u"TC019", u"1");
  number(u"TC026", 0);
  text(u"TC027", u"N");
  number(u"TC028", 0);
  number(u"TC029", 0);
  number(u"TC030", 0);
  number(u"TC029C", 0);
  number(u"TC031", 0);
  // The company's tax rate is kept as a fraction and entered as a percentage.
  number(u"TC041", DefaultsNumber(Brain->GetKeyValue(u"SYS004")) * 100);
  text(u"TC050", u"N");
  number(u"TC052", 0);
  text(u"TC092", u"N");
  number(u"TC073", 0);
  text(u"TC106", u"1");
  for (plat::WideView name : {u"TC103", u"TC107", u"TC108", u"TC109", u"TC110", u"TC111", u"TC112"}) number(name, 0);
  text(u"TC074", u"0");
  text(u"TC116", u"1");
  text(u"TC099", u"1");
  text(u"TC100", u"N");
  text(u"TC121", u"1");
  text(u"TC070", u"N");
  text(u"TC070C", u"N");

  // Whether full-amount gifts are computed for documents of that date.
  AdvCheck(date, u"COPVH", u"01", u",,,,VH011C", Variant(), u"N");
  text(u"TC121", Brain->GetKeyValue(u"SYS026") == u"1" ? u"2" : u"A");
  text(u"TC147", u"N");
  text(u"TC153", u"N");
  text(u"TC153C", u"N");
  if (DBVersionAtLeast(kDefaultsMainOrderVersion)) text(u"TC167", u"");
  text(u"TC077", u"N");
}

// ---- New line ---------------------------------------------------------------------------

void TdmVori06::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  for (Variant* kept : {&FTD004Return, &FTD019Return, &FTD019ReturnA, &FTD014Return, &FTM004Return, &FTM006Return,
                        &FTD088ReturnS, &FTD007Return})
    *kept = Variant::Null();
  FTD007Validate = false;
  FEPSTT = false;
  TVori06Switches& sw = Sw();
  sw.G_Valid18 = false;

  auto field = [this](plat::WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&field](plat::WideView name, plat::WideView value) { SetFieldByString(field(name), value, false); };
  auto number = [&field](plat::WideView name, double value) { SetFieldByVariant(field(name), Variant(value), true); };

  text(u"TD045", u"9");
  text(u"TD049", u"1");
  number(u"TD050", 0);
  text(u"TD021", cdsMain->FieldByName(u"TC027")->AsWideString());
  number(u"TD008", 0);
  number(u"TD009", 0);
  number(u"TD033", 0);
  text(u"TD029C", u"");
  number(u"TD030", 0);
  number(u"TD031", 0);
  number(u"TD011", 0);
  number(u"TD012", 0);
  text(u"TD016", u"N");
  number(u"TD022", 0);
  number(u"TD024", 0);
  number(u"TD025", 0);
  text(u"TD080", u"1");

  // A customer with a discount of its own gives it to every line; otherwise
  // a line repeats the discount of the line before it, the first line none.
  double discount = 1;
  if (cdsMain->FieldByName(u"TC004C7")->AsWideString() == u"Y") {
    discount = cdsMain->FieldByName(u"TC004C8")->AsFloat();
  } else if (plat::data::ClientDataSet* clone = Body1Clone(); clone && clone->Active() && !clone->IsEmpty()) {
    if (Field* last = clone->FindField(u"TD026"); last && !last->IsNull()) discount = last->AsFloat();
  }
  number(u"TD026", discount * 100);

  if (DefaultsText(field(u"TD027")).empty()) text(u"TD027", cdsMain->FieldByName(u"TC056")->AsWideString());
  text(u"TD096", u"1");
  text(u"TD088", u"");
  text(u"TD089", u"3");
  text(u"TD090", u"0");
  text(u"TD088C", u"Y");
  text(u"TD088C1", u"N");
  plat::data::ClientDataSet* clone = Body1Clone();
  if (!clone || !clone->Active() || clone->IsEmpty()) text(u"TD013", DefaultsToday(*this));
  if (DBVersionAtLeast(kDefaultsOptionAttributeVersion)) text(u"TD115", u"0");
  sw.G_Valid18 = true;
  Do_CheckUC004_5 = false;
  Do_CheckUC005_4 = false;
}

// ---- Currency decimals ------------------------------------------------------------------

void TdmVori06::Validate_CMSMF() {
  TdmDouble::Validate_CMSMF();
  // The local currency's amount decimals, which the local amounts of the
  // tax rule round to.
  const WideString local = Brain ? Brain->GetKeyValue(u"SYS003") : WideString();
  if (TBaseFormContract* form = BaseContract(); form && !local.empty()) {
    const Variant& rows = form->CurrencyRows();
    if (plat::VarIsArray(rows))
      for (int r = plat::VarArrayLowBound(rows, 1); r <= plat::VarArrayHighBound(rows, 1); ++r) {
        const Variant& row = rows[r];
        if (plat::VarIsArray(row) && plat::VarArrayHighBound(row, 1) >= 5 && plat::VarToStr(row[0]) == local)
          NumberLength[10] = DefaultsDecimals(row[3]);
      }
  }
  // Unit price, amount and the two further decimals of the order's currency.
  Variant decimals;
  if (!CheckCMSMF(cdsMain->FindField(u"TC008"), u"CMSMF", u"01", Variant(), decimals, u"")) return;
  for (int k = 0; k < 4; ++k) NumberLength[5 + k] = DefaultsDecimals(decimals[k + 1]);
}

// ---- Header scroll ----------------------------------------------------------------------

void TdmVori06::cdsMainAfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsMainAfterScroll(DataSet);
  if (TVori06FormContract* w = Win()) {
    // A flow code that fixes the warehouse fixes the shipping factory too.
    Field* fixed = cdsMain->FindField(u"TC007C2");
    const bool free = !fixed || DefaultsText(fixed).empty();
    if (auto* edit = dynamic_cast<plat::ui::WinControl*>(w->WindowControl(u"edTC007"))) {
      edit->SetEnabled(free);
      edit->SetTabStop(free);
    }
    if (plat::Component* pick = w->WindowControl(u"btnTC007"); pick && pick->AsControl())
      pick->AsControl()->SetEnabled(free);
  }
  SetTC020TC021();
}

// ---- Option detail of a line ------------------------------------------------------------

void TdmVori06::ClearFootRows() {
  if (!cdsFoot || !cdsFoot->Active() || cdsFoot->IsEmpty()) return;
  if (Brain->ZqMessage(u"C", u"100015") != 1) return;
  plat::data::ControlsOff controls(cdsFoot);
  while (!cdsFoot->IsEmpty()) {
    cdsFoot->Last();
    cdsFoot->Delete();
  }
}
