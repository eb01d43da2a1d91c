// The return window's second pick keys: F3 picks the project among every
// open one, the pick-up address from the address service, the item from the
// customer's price list, the customer's item number, a lot number made from
// a coding rule and a location or lot; F4 on the item takes over several
// delivery lines at once, a return line each.
#include <vector>

#include "modules/sales/vori09/Vori09CF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

namespace {

// From these databases the take-over window knows the attribution period,
// and then the item's tax type.
constexpr char16_t kTakeOverPeriodTag[] = u"HXDB15.0.0020";
constexpr char16_t kTakeOverTaxTag[] = u"HXDB15.0.0030";

// The take-over window's columns: the delivery line at 8 to 10, the
// channel order and its member at 25 to 29 (the member's source and
// account only where the line has no invoice of its own).
constexpr char16_t kTakeOverFields[] = u",,,,,,,,TJ015,TJ016,TJ017,,,,,,,,,,,,,,,TJ059,TJ060,TJ061,TJ074,TJ076";
constexpr char16_t kTakeOverInvoiceFields[] = u",,,,,,,,TJ015,TJ016,TJ017,,,,,,,,,,,,,,,TJ059,TJ060,TJ061";

// The price list's columns: the item with its unit, small unit and price,
// its names, whether they may change, its lot management, package unit and
// fixed weight.
constexpr char16_t kPriceListFields[] = u"TJ004,TJ008,TJ010,TJ011,TJ005,TJ006,,TJ004C,TJ014C,,,,,,TJ036,TJ104C";

// The coding rules of lot numbers, chosen in the code-window service.
constexpr char16_t kCodeWindowProgID[] = u"LorvexC.Class1";

}  // namespace

// ---- F3 ------------------------------------------------------------------------------------

void TfrmVori09::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  if (!ActiveCtrl || !dm()) return;
  if (IsLineGridControl(ActiveControl() ? ActiveControl() : ActiveCtrl)) {
    WideString name;
    if (FocusedLineColumn(Key, name)) OpenLineF3(name);
  } else {
    const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
    Field* field = name.empty() ? nullptr : HeadField(name);
    if (field && field->ReadOnly()) {
      Key = 0;
      return;
    }
    if (field && name == u"TI058")
      F2openFieldWin(field, Variant(u"PCSMD"), Variant(u"23"), PickValues({u"TI004"}), u"");
  }
  const bool inGrid = ActiveCtrl == gdBody1 || (gdBody1 && ActiveCtrl->Parent() == gdBody1);
  if (!inGrid && plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField")) == u"TI046")
    F2openAddressField(HeadField(u"TI046"), HeadField(u"TI047"));
}

void TfrmVori09::OpenLineF3(plat::WideView xName) {
  Field* field = LineField(xName);
  if (xName == u"TJ004") {
    PickPriceListItem();
  } else if (xName == u"TJ029") {
    PickCustomerItem();
  } else if (xName == u"TJ014") {
    PickLotByRule(field);
  } else if (xName == u"TJ049") {
    int setting = 0;
    if (plat::TryStrToInt(plat::Trim(PickText(u"MQ010C")), setting) && setting == 1)
      F2openFieldWin(field, Variant(u"CMSPC"), Variant(u"03"), PickValues({u"TJ013"}), u"");
    else
      F2openFieldWinEx(field, u"TJ049,TJ014", u"", false, false, PickValues({u"TJ004", u"TJ013"}), Variant(u"INVMU"),
                       Variant(u"01"));
  }
}

void TfrmVori09::PickPriceListItem() {
  {
    // The price list's row stands: the item rules must not fill the line
    // from the item master over it.
    G_Valid = false;
    plat::ScopeExit rules([this] { G_Valid = true; });
    const bool noTax = PickText(u"MQ040C") == u"N";
    const Variant values = noTax ? PickValues({u"TI004", u"TI008", u"TI034", u"TI034", u"TI034", u"TI034"})
                                 : PickValues({u"TI004", u"TI008", u"TI034", u"TI034"});
    F2openFieldWinEx(LineField(u"TJ004"), kPriceListFields, u"", false, false, values, Variant(u"COPMB"),
                     Variant(noTax ? u"04" : u"02"));
  }
  dm()->CheckFTJ004();
}

void TfrmVori09::PickLotByRule(Field* xField) {
  TdmVori09* m = dm();
  const WideString managed = PickText(u"TJ014C");
  if (!xField || (managed != u"T" && managed != u"Y")) return;
  Variant service;
  try {
    service = Variant(plat::com::CreateOleObject(kCodeWindowProgID));
  } catch (const plat::com::DispatchError&) {
    // Without the code-window service there is no rule to choose.
    return;
  }
  const Variant request =
      plat::VarArrayOf({Variant(u"9"), Variant(FBrain ? FBrain->CompanyID() : WideString()),
                        Variant(FBrain ? FBrain->DataBase() : WideString()), Variant(xField->AsWideString())});
  const WideString rule = plat::VarToStr(plat::com::OleCall(service, u"ShowTree", {request}));
  if (rule.empty()) return;
  const std::size_t first = rule.find(u'*');
  if (first == WideString::npos) {
    xField->SetAsString(rule);
    return;
  }
  // The first run of "*" is the running number; what follows it, another
  // run too, stays as it stands.
  std::size_t last = first;
  while (last + 1 < rule.size() && rule[last + 1] == u'*') ++last;
  const WideString prefix = rule.substr(0, first);
  const std::size_t digits = last - first + 1;
  const WideString suffix = rule.substr(last + 1);
  {
    TSwitchCleared lotRule(G_Valid2);
    SetFieldByString(xField, rule, false);
  }
  const WideString highest = ReplaceAll(rule, u"*", u"9");
  Variant answer;
  m->CheckReturn(LineField(u"TJ004"), u"INVME", u"05",
                 plat::VarArrayOf({Variant(PickText(u"TJ004")), Variant(ReplaceAll(rule, u"*", u"0")), Variant(highest),
                                   Variant(plat::IntToStr(static_cast<int>(rule.size())))}),
                 answer, u"N");
  if (!plat::VarIsArray(answer)) return;
  const WideString last_lot = plat::Trim(plat::VarToStr(plat::VarArrayItem(answer, 0)));
  if (last_lot.empty()) {
    xField->SetAsString(prefix + PadLeftStr(u"1", {static_cast<int>(digits), u'0'}) + suffix);
    return;
  }
  xField->SetAsString(u"");
  if (last_lot == highest) {
    if (FBrain) FBrain->ZqMessage(u"E", u"100106", {Variant(u"")});
    plat::Abort();
  }
  int number = 0;
  plat::TryStrToInt(last_lot.substr(first, digits), number);
  xField->SetAsString(prefix + ZeroPadInt(static_cast<int>(digits), number + 1) + suffix);
}

// ---- F4 ------------------------------------------------------------------------------------

void TfrmVori09::OpenF4Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF4Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm() || !IsLineGridControl(ActiveControl() ? ActiveControl() : ActiveCtrl)) return;
  WideString name;
  if (!FocusedLineColumn(Key, name) || name != u"TJ004") return;
  TakeOverDeliveryLines();
}

void TfrmVori09::TakeOverDeliveryLines() {
  G_Valid6 = false;
  G_Valid7 = true;
  const Variant taxInclusive = PickValue(u"MQ070C");
  const bool noTax = PickText(u"MQ040C") == u"N";
  const bool lineInvoice = !PickText(u"TJ041").empty();
  const bool byPeriod = FDBVersion >= WideString(kTakeOverPeriodTag);
  auto v = [this](const char16_t* name) { return PickValue(name); };
  const char16_t* sub = nullptr;
  std::vector<Variant> values;
  if (!lineInvoice && !noTax) {
    sub = byPeriod ? u"60" : u"39";
    values = {taxInclusive, v(u"TI004"), v(u"TI008"), v(u"TI012"), v(u"TI013"), v(u"TI034"), v(u"TI014")};
  } else {
    sub = byPeriod ? (lineInvoice ? (noTax ? u"62" : u"61") : u"59") : (lineInvoice ? (noTax ? u"41" : u"40") : u"38");
    values = {v(u"TI004"), v(u"TI008"), v(u"TI012"), v(u"TI013"), v(u"TI034"), v(u"TI014")};
    if (noTax) values.insert(values.end(), {v(u"TI034"), v(u"TI034")});
    // Before the period the window without a line invoice is handed the
    // header's invoice a second time.
    if (!lineInvoice && !byPeriod) values.push_back(v(u"TI014"));
    if (lineInvoice) values.push_back(v(u"TJ041"));
  }
  values.insert(values.end(), {v(u"TI058"), v(u"TI001C4"), v(u"TI001C4"), v(u"TI001C4"), taxInclusive});
  if (byPeriod) values.insert(values.end(), {v(u"TI109"), v(u"TI109")});
  WideString fields = lineInvoice ? kTakeOverInvoiceFields : kTakeOverFields;
  if (byPeriod) fields += FDBVersion >= WideString(kTakeOverTaxTag) ? u",TJ055" : u",";
  F2openFieldWinEx(LineField(u"TJ004"), fields, u"", false, true, Variant(plat::VarArray::Of(std::move(values))),
                   Variant(u"COPTH"), Variant(sub));
  G_Valid6 = true;
  G_Valid7 = false;
}
