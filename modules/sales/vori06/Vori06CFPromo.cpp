// The promotions of the order window's lines: a promotion chosen for a line
// (a single-item promotion fixes the line's quantities, a combination set
// brings its items and gifts as lines of one group through the promotion
// dialog), the quantities of a set on the order changed in the same dialog,
// and the gifts of the full-amount promotion the order reaches, which also
// take back the gifts of one it no longer reaches.
//
// Every bulk write here holds the promotion switch G_Valid12 clear for its
// own writes only, and ends with the progress window gone and the line grid
// enabled again, also after a refusal.
#include <cmath>
#include <exception>

#include "framework/dialogs/StatusForm.h"
#include "framework/double/FieldDapper.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "modules/sales/vori06/Vori06TF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/ui/Form.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::data::ClientDataSet;
using plat::data::Field;
using vori06money::AnswerElements;
using vori06money::FieldText;
using vori06money::NumberOf;
using vori06money::RowNumber;
using vori06money::RowText;

namespace {

// An entry of the promotion dialog's answer for a combination set: item 0,
// name 1, model 2, unit 3, quantity 4, kind 5 ("2" a gift), code 6,
// 9 whether gifts multiply with the sets, 11 whether the line counts toward a
// full amount, 13 the order line it stands for, 14 the warehouse.
enum PrSetEntry {
  kPrSetItem = 0,
  kPrSetUnit = 3,
  kPrSetQuantity = 4,
  kPrSetKind = 5,
  kPrSetCode = 6,
  kPrSetMultiply = 9,
  kPrSetFullAmount = 11,
  kPrSetLine = 13,
  kPrSetWarehouse = 14
};
// An entry for a full-amount gift: item 0, quantity 4, code 5, 6 whether
// gifts multiply, 7 the warehouse.
enum PrGiftEntry { kPrGiftItem = 0, kPrGiftQuantity = 4, kPrGiftCode = 5, kPrGiftMultiply = 6, kPrGiftWarehouse = 7 };

}  // namespace

// ---- Line writes ---------------------------------------------------------------------------

void TfrmVori06::PutLine(plat::WideView xName, plat::WideView xText) {
  SetFieldByString(dm()->cdsBody1->FieldByName(xName), xText, false);
}

void TfrmVori06::PutLineNumber(plat::WideView xName, double xValue) {
  SetFieldByVariant(dm()->cdsBody1->FieldByName(xName), Variant(xValue), true);
}

void TfrmVori06::ClearLinePromotion() {
  PutLine(u"TD089", u"3");
  PutLine(u"TD090", u"0");
  PutLine(u"TD088", u"");
  PutLine(u"TD097", u"");
}

void TfrmVori06::PutSetQuantities(const Variant& xEntry, bool xNewLine) {
  const bool gift = RowText(xEntry, kPrSetKind) == u"2";
  const double quantity = RowNumber(xEntry, kPrSetQuantity);
  if (xNewLine) {
    if (gift) PutLine(u"TD049", u"1");
    PutLine(u"TD090", gift ? u"2" : u"1");
  }
  PutLineNumber(u"TD008", gift ? 0 : quantity);
  PutLineNumber(u"TD024", gift ? quantity : 0);
  if (gift) return;
  PutLineNumber(u"TD026", 100);
  dm()->DefaultTD012();
}

void TfrmVori06::PutSetLine(const Variant& xEntry, plat::WideView xGroup, bool xEntrysUnitAndWarehouse) {
  PutLine(u"TD004", RowText(xEntry, kPrSetItem));
  if (xEntrysUnitAndWarehouse) PutLine(u"TD010", RowText(xEntry, kPrSetUnit));
  PutLine(u"TD089", u"2");
  PutLine(u"TD088C", RowText(xEntry, kPrSetFullAmount));
  PutLine(u"TD088C1", RowText(xEntry, kPrSetMultiply));
  PutLine(u"TD097", xGroup);
  PutLine(u"TD088", RowText(xEntry, kPrSetCode));
  if (xEntrysUnitAndWarehouse) PutLine(u"TD007", RowText(xEntry, kPrSetWarehouse));
  PutSetQuantities(xEntry, true);
}

TfrmVori06::TLineWrites::TLineWrites(TfrmVori06& xWindow, int xCount)
    : window(xWindow), status(plat::Create<TfrmStatus>(&xWindow)) {
  if (window.gdBody1) window.gdBody1->SetEnabled(false);
  status->StatusStart(u"Load Data:", u"Please Wait!!", xCount, 0);
}

TfrmVori06::TLineWrites::~TLineWrites() {
  try {
    status->StatusEnd();
  } catch (const std::exception&) {
  }
  status.reset();
  if (window.gdBody1) window.gdBody1->SetEnabled(true);
}

// ---- A promotion chosen for a line -----------------------------------------------------------

void TfrmVori06::OpenWindowPromoteSales(const Variant& xVariant) {
  TdmVori06* m = dm();
  if (!m || !FBrain) return;
  FVM001.clear();
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  if (!FieldText(head, u"TC093").empty()) return;
  {
    TSwitchCleared promotions(G_Valid12);
    const bool hasItem = !FieldText(body, u"TD004").empty();
    Variant row;
    if (plat::VarIsArray(xVariant)) {
      row = plat::VarArrayItem(xVariant, 0);
    } else {
      const Variant values =
          hasItem ? PickValues({u"TD004", u"TC039", u"TC039", u"TC004", u"TD004", u"TC039", u"TC039", u"TC004"})
                  : PickValues({u"TC039", u"TC039", u"TC004", u"TC039", u"TC039", u"TC004"});
      row = plat::VarArrayItem(
          F2openWin(Variant(u"COPVJ"), Variant(hasItem ? u"04" : u"05"), values, u"", false, false, u"", 0), 0);
    }
    if (plat::VarIsArray(row)) {
      const WideString code = RowText(row, 1);
      // The line's former promotion is released first, which asks the person
      // and needs the promotion rules on.
      bool prepared = false;
      {
        G_Valid12 = true;
        plat::ScopeExit quiet([this] { G_Valid12 = false; });
        prepared = m->ClearPromoteSalesNum(code);
      }
      if (!prepared) return;
      const WideString type = RowText(row, 0);
      if (type == u"1")
        TakeItemPromotion(row, hasItem);
      else if (type == u"2")
        EnterCombinationSet(row, hasItem, plat::VarIsArray(xVariant));
    }
  }
  SetLineUnitState();
}

void TfrmVori06::TakeItemPromotion(const Variant& xRow, bool xHasItem) {
  TdmVori06* m = dm();
  ClientDataSet* body = m->cdsBody1;
  if (!xHasItem) PutLine(u"TD004", RowText(xRow, 2));
  PutLine(u"TD089", u"1");
  PutLine(u"TD090", u"1");
  PutLine(u"TD088", RowText(xRow, 1));
  const WideString date = FieldText(m->cdsMain, u"TC039");
  Variant promotion;
  if (!m->GetCheckData(m->cdsMain->FieldByName(u"TC001"), u"COPVJ", u"18",
                       plat::VarArrayOf({Variant(date), Variant(date), Variant(FieldText(body, u"TD088")),
                                         Variant(FieldText(body, u"TD004"))}),
                       promotion) ||
      RowNumber(promotion, 0) <= 0)
    return;
  PutLine(u"TD010", RowText(promotion, 8));
  PutLine(u"TD089", u"1");
  PutLine(u"TD090", u"1");
  PutLine(u"TD097", u"");
  PutLine(u"TD088C", RowText(promotion, 14));
  PutLine(u"TD088C1", u"N");
  SetFieldByVariant(body->FieldByName(u"TD008"), plat::VarArrayItem(promotion, 10), true);
  SetFieldByVariant(body->FieldByName(u"TD024"), plat::VarArrayItem(promotion, 11), true);
  PutLineNumber(u"TD026", 100);
}

void TfrmVori06::EnterCombinationSet(const Variant& xRow, bool xHasItem, bool xTyped) {
  TdmVori06* m = dm();
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  const WideString group = FieldText(body, u"TD003");
  PutLine(u"TD089", u"2");
  PutLine(u"TD090", u"1");
  PutLine(u"TD088", RowText(xRow, 1));
  PutLine(u"TD097", group);
  FVM001 = RowText(xRow, xHasItem ? 7 : 3);
  Variant result;
  const bool chosen =
      ShowVori06TF(this,
                   plat::VarArrayOf({Variant(1), Variant(FieldText(head, u"TC039")), Variant(FieldText(head, u"TC004")),
                                     Variant(RowText(xRow, 1)), Variant(group), Variant(true)}),
                   result, 766, 522) &&
      plat::VarIsArray(result);
  // Back on the line the set was entered from, without its promotion.
  const auto release = [&] {
    // A line of the set being added when the writes stopped goes.
    if (IsDataSetEditing(body) && FieldText(body, u"TD003") != group) body->Cancel();
    if (FieldText(body, u"TD003") != group && !body->Locate(u"TD003", Variant(group))) return;
    const bool posted = !IsDataSetEditing(body);
    if (posted) body->Edit();
    ClearLinePromotion();
    if (posted) body->Post();
  };
  if (!chosen) {
    release();
    // A code typed into the line is not taken when its set is not.
    if (xTyped) plat::Abort();
    return;
  }
  const std::vector<Variant> entries = AnswerElements(result);
  try {
    TLineWrites writes(*this, static_cast<int>(entries.size()));
    for (const Variant& entry : entries) {
      writes.status->StatusProcess();
      if (!IsDataSetEditing(body)) body->Append();
      PutSetLine(entry, group, true);
      if (IsDataSetEditing(body)) body->Post();
    }
  } catch (...) {
    release();
    throw;
  }
  // The line the person entered the set from is current again, as they
  // left it: what the key or the typing that started it writes next lands
  // there.
  if (body->Locate(u"TD003", Variant(group))) body->Edit();
}

void TfrmVori06::SetLineUnitState() {
  TdmVori06* m = dm();
  if (!m || !m->FieldDapper || !m->cdsBody1->Active()) return;
  ClientDataSet* body = m->cdsBody1;
  Field* unit = body->FieldByName(u"TD010");
  if (!FieldText(body, u"TD088").empty()) {
    m->FieldDapper->DynamicSetFieldReadOnly(unit, true);
    return;
  }
  const WideString mode = FBrain->GetKeyValue(u"SYS024");
  if (mode != u"1" && mode != u"2" && mode != u"3") return;
  m->FieldDapper->DynamicSetFieldReadOnly(unit, mode == u"2");
  for (const char16_t* name : {u"TD023", u"TD036"})
    if (Field* f = body->FindField(name)) m->FieldDapper->DynamicSetFieldReadOnly(f, true);
}

// ---- The quantities of a set on the order -----------------------------------------------------

void TfrmVori06::EditWindowPromoteSales() {
  TdmVori06* m = dm();
  if (!m || !FBrain) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  const WideString code = FieldText(body, u"TD088");
  const WideString group = FieldText(body, u"TD097");
  if (code.empty() || FieldText(body, u"TD089") != u"2" || group.empty()) return;
  std::vector<Variant> lines;
  if (ClientDataSet* clone = m->Body1Clone(); clone && clone->Active()) {
    plat::data::ControlsOff controls(clone);
    const plat::data::Bookmark here = clone->GetBookmark();
    plat::ScopeExit back([&] {
      if (clone->BookmarkValid(here)) clone->GotoBookmark(here);
    });
    for (clone->First(); !clone->Eof(); clone->Next()) {
      if (FieldText(clone, u"TD097") != group || FieldText(clone, u"TD088") != code) continue;
      const WideString attribute = FieldText(clone, u"TD090");
      Field* quantity = clone->FieldByName(attribute == u"1" ? u"TD008" : u"TD024");
      lines.push_back(plat::VarArrayOf({Variant(attribute), Variant(FieldText(clone, u"TD004")),
                                        Variant(quantity->AsFloat()), Variant(FieldText(clone, u"TD003"))}));
    }
  }
  Variant result;
  if (!ShowVori06TF(
          this,
          plat::VarArrayOf({Variant(1), Variant(FieldText(head, u"TC039")), Variant(FieldText(head, u"TC004")),
                            Variant(code), Variant(FieldText(body, u"TD003")), Variant(false),
                            Variant(plat::VarArray::Of(std::move(lines)))}),
          result, 1100, 522) ||
      !plat::VarIsArray(result))
    return;
  const std::vector<Variant> entries = AnswerElements(result);
  const WideString from = FieldText(body, u"TD003");
  const bool editing = IsDataSetEditing(body);
  TSwitchCleared promotions(G_Valid12);
  TLineWrites writes(*this, static_cast<int>(entries.size()));
  // The line the person was on is current again afterwards, in the state
  // they left it: what the key or the typing that opened the set writes
  // next lands there.
  plat::ScopeExit back([&] {
    try {
      if (IsDataSetEditing(body)) body->Cancel();
      if (body->Locate(u"TD003", Variant(from)) && editing) body->Edit();
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"Vori06CF-EditWindowPromoteSales:" + plat::ExceptionMessage(e), u"D");
    }
  });
  if (editing) body->Post();
  for (const Variant& entry : entries) {
    writes.status->StatusProcess();
    const WideString line = RowText(entry, kPrSetLine);
    if (!line.empty() && body->Locate(u"TD003", Variant(line))) {
      body->Edit();
      PutSetQuantities(entry, false);
    } else {
      // An item of the set that had no line yet: its unit and warehouse
      // come from the item's own rules.
      body->Append();
      PutSetLine(entry, group, false);
    }
    if (IsDataSetEditing(body)) body->Post();
  }
}

// ---- Full-amount gifts -------------------------------------------------------------------------

TfrmVori06::TFullAmount TfrmVori06::FullAmountOfOrder() {
  TFullAmount out;
  TdmVori06* m = dm();
  ClientDataSet* head = m->cdsMain;
  WideString mode = FieldText(head, u"MA087C");
  if (mode.empty()) mode = FBrain->GetKeyValue(u"SYS006");
  WideString lineTax;
  GetLineTaxType(lineTax);
  const auto split = [&](double amount) {
    const Variant parts =
        CalcTaxAmounts(plat::VarArrayOf({Variant(FieldText(head, u"TC008")), Variant(FBrain->GetKeyValue(u"SYS003")),
                                         Variant(NumberOf(Variant(FieldText(head, u"TC041")))), Variant(lineTax),
                                         Variant(NumberOf(Variant(FieldText(head, u"TC009")))),
                                         Variant(m->NumberLength[6]), Variant(m->NumberLength[10]), Variant(amount)}));
    out.untaxed += RowNumber(parts, 2);
    out.tax += RowNumber(parts, 3);
  };
  double total = 0;
  // The lines themselves are read: whether a line counts toward the full
  // amount (TD088C) is a value of its promotion, which the body clone,
  // keeping the stored columns only, does not hold.
  if (ClientDataSet* body = m->cdsBody1; body->Active() && !body->IsEmpty()) {
    if (IsDataSetEditing(body)) body->Post();
    const vori06money::TLineWalk walk(*m);
    for (body->First(); !body->Eof(); body->Next()) {
      const WideString code = FieldText(body, u"TD088");
      if (FieldText(body, u"TD089") == u"4" && FieldText(body, u"TD090") == u"3" && !code.empty())
        out.gifts.push_back({FieldText(body, u"TD003"), code});
      if (FieldText(body, u"TD088C") != u"Y") continue;
      const double amount = body->FieldByName(u"TD012")->AsFloat();
      if (mode == u"2")
        split(amount);
      else
        total += amount;
    }
  }
  if (mode != u"2" && total > 0) split(total);
  return out;
}

void TfrmVori06::ReleaseFullAmountGift(plat::WideView xLine) {
  ClientDataSet* body = dm()->cdsBody1;
  if (!body->Locate(u"TD003", Variant(WideString(xLine)))) return;
  body->Edit();
  PutLine(u"TD088", u"");
  PutLine(u"TD089", u"3");
  PutLine(u"TD090", u"0");
  PutLineNumber(u"TD024", 0);
  body->Post();
}

void TfrmVori06::btnFullyPmtClick(plat::Component*) {
  TdmVori06* m = dm();
  if (!m || !FBrain) return;
  ClientDataSet* clone = m->Body1Clone();
  if (!clone || !clone->Active() || clone->IsEmpty()) return;
  G_Valid = false;
  G_Valid2 = false;
  G_Valid12 = false;
  plat::ScopeExit again([this] {
    G_Valid = true;
    G_Valid2 = true;
    G_Valid12 = true;
  });
  if (FDataPhase != dpEdit && FDataPhase != dpInsert) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  const TFullAmount amount = FullAmountOfOrder();
  const double reached = amount.untaxed + amount.tax;
  const WideString date = FieldText(head, u"TC039");

  if (!amount.gifts.empty()) {
    const auto& [line, code] = amount.gifts.back();
    const auto dropOldGifts = [&] {
      for (const auto& gift : amount.gifts) ReleaseFullAmountGift(gift.first);
    };
    Variant promotion;
    if (!m->GetCheckData(head->FieldByName(u"TC001"), u"COPVR", u"01",
                         plat::VarArrayOf({Variant(date), Variant(date), Variant(code)}), promotion)) {
      ReleaseFullAmountGift(line);
      FBrain->ZqMessage(u"E", u"101821", {Variant(u"")});
      dropOldGifts();
    } else if (RowNumber(promotion, 0) != 0 &&
               RowNumber(promotion, 9) - (amount.untaxed + (RowText(promotion, 12) == u"Y" ? amount.tax : 0)) >= 1e-8) {
      const double threshold = RowNumber(promotion, 9);
      const double orderAmount = amount.untaxed + (RowText(promotion, 12) == u"Y" ? amount.tax : 0);
      ReleaseFullAmountGift(line);
      FBrain->ZqMessage(u"E", u"101856",
                        {Variant(plat::FloatToStr(orderAmount)), Variant(plat::FloatToStr(threshold))});
      dropOldGifts();
    } else if (FBrain->ZqMessage(u"C", u"102546", {Variant(u"")}) == plat::ui::mrOk) {
      dropOldGifts();
    } else {
      return;
    }
  }

  if (!(reached > 0)) return;
  if (!FullyPmtControl) {
    Variant any;
    if (!m->GetCheckData(
            head->FieldByName(u"TC001"), u"COPVR", u"03",
            plat::VarArrayOf({Variant(date), Variant(date), Variant(plat::FloatToStr(reached)),
                              Variant(plat::FloatToStr(amount.untaxed)), Variant(FieldText(head, u"TC004"))}),
            any))
      return;
  }
  Variant result;
  if (!ShowVori06TF(this,
                    plat::VarArrayOf({Variant(0), Variant(date), Variant(FieldText(head, u"TC004")),
                                      Variant(amount.untaxed), Variant(amount.tax)}),
                    result, 766, 522))
    return;
  const std::vector<Variant> entries = AnswerElements(result);
  if (entries.empty()) return;
  if (IsDataSetEditing(body)) body->Post();
  for (const Variant& entry : entries) {
    body->Append();
    G_Valid = true;
    G_Valid2 = true;
    G_Valid12 = false;
    PutLine(u"TD004", RowText(entry, kPrGiftItem));
    PutLine(u"TD007", RowText(entry, kPrGiftWarehouse));
    PutLine(u"TD089", u"4");
    PutLine(u"TD049", u"1");
    PutLine(u"TD090", u"3");
    PutLineNumber(u"TD011", 0);
    PutLineNumber(u"TD008", 0);
    PutLineNumber(u"TD024", RowNumber(entry, kPrGiftQuantity));
    PutLine(u"TD088C", u"N");
    PutLine(u"TD088C1", RowText(entry, kPrGiftMultiply));
    PutLine(u"TD097", u"");
    PutLine(u"TD088", RowText(entry, kPrGiftCode));
    if (IsDataSetEditing(body)) body->Post();
  }
}
