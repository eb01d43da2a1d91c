// The order window's record checks before a header or a line is posted,
// and the stock test of a line they and the copies share.
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::data::Field;

namespace {

// The line's quantities that are all 0 on a line with nothing left to do.
constexpr const char16_t* kLineQuantities[] = {u"TD008", u"TD009", u"TD024", u"TD025", u"TD032", u"TD033",
                                               u"TD034", u"TD035", u"TD050", u"TD051", u"TD052", u"TD053"};

// The database tag from which a line's item tax type rules the order's tax.
constexpr char16_t kCheckItemTaxTag[] = u"HXDB15.0.0030";

// A missing data set or field reads as empty text, so the comparisons in CheckField treat a field
// that is absent like one left blank.
WideString CheckText(plat::data::DataSet* ds, plat::WideView name) {
  Field* f = ds ? ds->FindField(name) : nullptr;
  return f ? f->AsWideString() : WideString();
}

// Turns a counter's answer into a number. Unassigned, null or unreadable answers count as 0, so a
// counter that gives nothing adds nothing to the stock sum.
double StockNumber(const Variant& v) {
  double value = 0;
  if (v.IsEmpty() || v.IsNull() || !plat::TryStrToFloat(plat::VarToStr(v), value)) return 0;
  return value;
}

// Element i of an array answer; 0 when the answer holds none.
Variant StockElement(const Variant& v, int i) {
  if (!plat::VarIsArray(v)) return Variant(0);
  // i counts from the array's own low bound. With bounds 1 to 2, element 1 is read at 2, while
  // element 2 would be at 3 and gives 0.
  const int at = plat::VarArrayLowBound(v, 1) + i;
  return at <= plat::VarArrayHighBound(v, 1) ? v[at] : Variant(0);
}

}  // namespace

// The base check comes first and its refusal ends the method. A refusal here either returns false
// or raises through Abort; the stock shortage only warns.
bool TfrmVori06::CheckField(plat::data::DataSet* xDataSet) {
  bool result = TfrmDouble::CheckField(xDataSet);
  TdmVori06* m = dm();
  if (!m || !FBrain) return result;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  // A field the data set lacks is named in the message by its bare field name.
  const auto label = [](plat::data::DataSet* ds, plat::WideView name) {
    Field* f = ds->FindField(name);
    return Variant(f ? f->DisplayLabel() : WideString(name));
  };
  // A line with nothing ordered, delivered, given or spared is closed.
  const auto closeEmptyLine = [&] {
    // The first quantity that is not 0 leaves the line as it is; a quantity field the data set
    // lacks is passed over.
    for (const char16_t* name : kLineQuantities)
      if (Field* f = body->FindField(name); f && f->AsFloat() != 0) return;
    SetFieldByString(body->FieldByName(u"TD016"), u"Y", true);
  };
  // While lines are written in bulk only the closing of empty lines runs.
  if (!G_Valid16 || !G_Valid2 || !G_Valid12) {
    // Even in bulk, a line the base check refused is not closed.
    if (result && xDataSet == body) closeEmptyLine();
    return result;
  }
  if (!result) return result;

  if (xDataSet == head) {
    if (CheckText(head, u"TC001C2") == u"27" && CheckText(head, u"TC049").empty()) {
      FBrain->ZqMessage(u"E", u"000003", {label(head, u"TC049")});
      return false;
    }
    return result;
  }
  if (xDataSet != body) return result;

  // With FTD004 off the lookup is skipped altogether, because the condition stops at its first
  // part.
  if (m->FTD004 &&
      !m->AdvCheck(body->FieldByName(u"TD007"), u"CMSMC", u"03", u"",
                   plat::VarArrayOf({Variant(CheckText(body, u"TD007")), Variant(CheckText(head, u"TC007"))}), u"N")) {
    FBrain->ZqMessage(u"E", u"100099", {Variant(u"")});
    return false;
  }
  // Both units of picking, and both the forecast and its line, or neither.
  for (const auto& [first, second] : {std::pair{u"TD092", u"TD094"}, std::pair{u"TD015", u"TD028"}}) {
    // The message names the half that is missing: TD092 filled and TD094 blank asks for TD094.
    const bool hasFirst = !CheckText(body, first).empty(), hasSecond = !CheckText(body, second).empty();
    if (hasFirst == hasSecond) continue;
    FBrain->ZqMessage(u"E", u"000003", {label(body, hasFirst ? second : first)});
    return false;
  }
  // CanUseQty stands last because it asks the server several counters; the two flags spare that
  // work. The result stays untouched, so the line can still be posted.
  if (CheckText(head, u"MQ043C") == u"Y" && CheckText(body, u"TD004C8") == u"Y" && CanUseQty())
    FBrain->ZqMessage(u"W", u"A00015", {Variant(CheckText(body, u"TD004"))});

  const WideString lotControl = CheckText(body, u"TD004C7");
  if (lotControl == u"Y" || lotControl == u"T") {
    // The setting is looked up under TC004C6 in place of the order's own customer when TC004C14 is
    // "Y".
    const WideString customer =
        CheckText(head, u"TC004C14") == u"Y" ? CheckText(head, u"TC004C6") : CheckText(head, u"TC004");
    Field* shelfLife = body->FieldByName(u"TD095");
    const bool noShelfLife = CompareFloat(shelfLife->AsFloat(), 0) <= 0;
    Variant setting;
    const bool found = m->GetCheckData(
        shelfLife, u"COPVU", u"01", plat::VarArrayOf({Variant(customer), Variant(CheckText(body, u"TD004"))}), setting);
    // A customer setting rules only when its first element is above 0; otherwise the item's
    // TD004C6 decides. So {30, "N"} waives TD095 even if TD004C6 is "Y", while {0, "Y"} is
    // ignored.
    const bool ownSetting = found && plat::VarIsArray(setting) && StockNumber(setting[0]) > 0;
    const bool required =
        ownSetting ? plat::VarToStr(StockElement(setting, 1)) == u"Y" : CheckText(body, u"TD004C6") == u"Y";
    if (required && noShelfLife) {
      FBrain->ZqMessage(u"E", u"100006", {label(body, u"TD095")});
      plat::Abort();
    }
  }
  // Stands after the checks above so that a line they refuse is not closed.
  closeEmptyLine();

  // Tags compare as text, which orders them correctly while their parts keep the same width:
  // "HXDB15.0.0020" sorts before "HXDB15.0.0030" and skips the tax rules.
  if (FDBVersion < kCheckItemTaxTag) return result;
  const WideString taxKind = CheckText(head, u"TC016");
  const WideString itemTax = CheckText(body, u"TD128");
  const bool hasAmount = CheckText(body, u"TD012") != u"0";
  if (taxKind == u"4" && hasAmount && itemTax == u"1") {
    FBrain->ZqMessage(u"E", u"103090", {Variant(u"")});
    plat::Abort();
  }
  if (taxKind != u"1" && taxKind != u"2") return result;
  if (FTD128_1) {
    // A taxable and a tax-free item share an order only where its deposit
    // is not split by the order's tax.
    const WideString ratio = CheckText(head, u"TC045");
    if (CheckText(head, u"TC001C2") != u"27") {
      // A ratio of 0.3 is refused, 0 and 1 pass, and a blank ratio is refused as well.
      if (CheckText(head, u"TC070") == u"Y" || (ratio != u"1" && ratio != u"0")) {
        FBrain->ZqMessage(u"E", u"103158", {Variant(FBrain->GetMessage(u"I", u"100490")), label(body, u"TD128")});
        plat::Abort();
      }
    } else {
      // For a type whose TC001C2 is "27" the mixture is refused whatever the deposit.
      FBrain->ZqMessage(u"E", u"103088", {Variant(FBrain->GetMessage(u"I", u"100486")), label(body, u"TD128")});
      plat::Abort();
    }
    if (CheckText(head, u"TC153") == u"Y") {
      FBrain->ZqMessage(u"E", u"103091", {label(body, u"TD128")});
      plat::Abort();
    }
  }
  const WideString copies = CheckText(head, u"TC121");
  if (itemTax == u"2" && hasAmount && copies != u"3" && copies != u"4" && copies != u"7") {
    FBrain->ZqMessage(u"E", u"103122", {Variant(u"")});
    plat::Abort();
  }
  return result;
}

// True means the line would take more than is free. With 100 on hand, 60 on order and 10 held, 30
// are free; TD008 of 25 and TD024 of 10 leave -5, so the answer is true.
bool TfrmVori06::CanUseQty() {
  TdmVori06* m = dm();
  if (!m || !FBrain) return false;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const Variant item(CheckText(body, u"TD004"));
  const Variant warehouse(CheckText(body, u"TD007"));
  const Variant factory(CheckText(m->cdsMain, u"TC007"));
  const Variant none(u"");
  // Quantities are summed by the server's QtyAdd for the item rather than here, so what is to be
  // subtracted goes in negated.
  const auto add = [&](const Variant& a, const Variant& b, const Variant& c) {
    return StockNumber(FBrain->GetCounter(u"QtyAdd", plat::VarArrayOf({item, a, b, c})));
  };
  const double onHand =
      StockNumber(FBrain->GetCounter(u"OnHand", plat::VarArrayOf({item, Variant(u"Y"), factory, warehouse})));
  const double onOrder =
      StockNumber(FBrain->GetCounter(u"CopOnOrder", plat::VarArrayOf({item, none, factory, warehouse, Variant(u"N")})));
  const Variant hold = FBrain->GetCounter(u"CopOnHold", plat::VarArrayOf({item, none, none, none, none, none, none,
                                                                          warehouse, Variant(u"Y"), Variant(u"Y")}));
  const double held = add(StockElement(hold, 0), StockElement(hold, 1), none);
  const double free = add(Variant(onHand), Variant(-1 * onOrder), Variant(-1 * held));
  const double left = add(Variant(free), Variant(-1 * body->FieldByName(u"TD008")->AsFloat()),
                          Variant(-1 * body->FieldByName(u"TD024")->AsFloat()));
  // Using up exactly what is free leaves 0 and is no shortage.
  return CompareFloat(left, 0) == -1;
}
