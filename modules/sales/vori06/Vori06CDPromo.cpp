// The promotions of an order line: the promotion code looked up and handed
// to the window's promotion choice, the release of a promotion group when
// one of its lines takes another item or promotion, and the columns a
// combination line locks.
//
// A line belongs to an item promotion (type "1"), a combination set (type
// "2", its lines tied by the group TD097) or a full-amount promotion (type
// "4"). The lines of a combination set or a full-amount promotion were
// granted together, so a line that leaves its group releases the whole
// group, once the person agrees; a released combination line goes back to
// the price the customer pays without the set.
#include <exception>

#include "framework/double/FieldDapper.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

using vori06money::AnswerFound;
using vori06money::FieldText;

// A line of a combination set: a promotion code of type "2".
bool PromoIsCombinationLine(const ClientDataSet* body) {
  return !FieldText(body->FieldByName(u"TD088")).empty() && FieldText(body->FieldByName(u"TD089")) == u"2";
}

// Puts a dataset back on a row it stood on; a row that is gone leaves it
// where it is, and so does a row still being edited (the walk posts or
// cancels every row it leaves, so that is the row an error stopped on, and
// moving would post it). Never raises: it runs while an error may be on its
// way; what it could not do is written to the program's alert log.
void PromoBackTo(const WideString& program, ClientDataSet* ds, const plat::data::Bookmark& mark) {
  try {
    if (!IsDataSetEditing(ds) && ds->BookmarkValid(mark)) ds->GotoBookmark(mark);
  } catch (const std::exception& e) {
    WriteAlertLog(program, u"Vori06CD-ClearPromoteSalesNum:" + plat::ExceptionMessage(e), u"D");
  }
}

}  // namespace

// ---- Promotion code ---------------------------------------------------------------------------

void TdmVori06::cdsBody1TD088Validate(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid18 || !sw.G_Valid12) return;
  auto head = [this](WideView name) { return Variant(cdsMain->FieldByName(name)->AsString()); };
  const WideString code = Sender->AsString();
  if (!code.empty()) {
    const WideString item = cdsBody1->FieldByName(u"TD004")->AsString();
    const Variant date = head(u"TC039");
    const Variant customer = head(u"TC004");
    // A line without an item looks the promotion up for any of its items.
    const Variant values =
        item.empty() ? plat::VarArrayOf({Variant(code), date, date, customer, Variant(code), date, date, customer})
                     : plat::VarArrayOf({Variant(code), Variant(item), date, date, customer, Variant(code),
                                         Variant(item), date, date, customer});
    if (!GetCheckData(Sender, u"COPVJ", item.empty() ? u"17" : u"16", values, FTD088ReturnS)) {
      Brain->ZqMessage(u"E", u"101821");
      plat::Abort();
    }
    if (!AnswerFound(FTD088ReturnS)) return;
    // The choice gets the promotion's values without their count.
    const int count = vori06money::AnswerItem(FTD088ReturnS, 0).ToInt();
    std::vector<Variant> chosen;
    for (int i = 1; i <= count; ++i) chosen.push_back(vori06money::AnswerItem(FTD088ReturnS, i));
    if (TVori06FormContract* w = Win())
      w->OpenWindowPromoteSales(plat::VarArrayOf({Variant(plat::VarArray::Of(std::move(chosen)))}));
    return;
  }
  // The person kept the group: the line's edit is cancelled, so the emptied
  // code has nothing left to be written into.
  if (!ClearPromoteSalesNum(u"")) plat::Abort();
  if (cdsBody1->FieldByName(u"TD089")->AsString() != u"1") return;
  plat::data::ControlsOff frozen(cdsBody1);
  SetFieldByString(cdsBody1->FieldByName(u"TD089"), u"3", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD090"), u"0", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD088C"), u"Y", false);
  SetFieldByString(cdsBody1->FieldByName(u"TD088C1"), u"N", false);
  SetFieldByVariant(cdsBody1->FieldByName(u"TD026"), Variant(100), true);
  // The item's own rule gives the line back what the promotion had fixed,
  // without looking for a promotion again. The item is the line's own, no
  // new one: the line keeps the source document it names (a cleared source
  // type would lose what a person is typing when the source rule cleared
  // this code).
  TSwitchCleared promotion(sw.G_Valid12), sameItem(sw.G_Valid17, sw.G_Valid17);
  Field* item = cdsBody1->FieldByName(u"TD004");
  SetFieldByString(item, item->AsString(), false);
}

void TdmVori06::cdsBody1TD089Change(Field* Sender) {
  TVori06FormContract* w = Win();
  if (!w) return;
  const WideString type = Sender->AsString();
  int line = -1;
  if (type == u"1" || type == u"4")
    line = 0;
  else if (type == u"2")
    line = 1;
  else if (type != u"3")
    return;
  auto* column = dynamic_cast<plat::dbui::GridColumn*>(w->WindowControl(u"gdBody1DBBTVTD088"));
  auto* pick = column ? dynamic_cast<plat::dbui::ButtonEditProperties*>(column->Properties()) : nullptr;
  if (!pick || pick->ButtonCount() < 1) return;
  WideString hint;
  if (line >= 0)
    if (auto* memo = dynamic_cast<plat::ui::Memo*>(w->WindowControl(u"Memo5"));
        memo && static_cast<std::size_t>(line) < memo->Lines().Count())
      hint = memo->Lines()[static_cast<std::size_t>(line)];
  pick->Buttons(0)->SetHint(hint);
}

// ---- Releasing a line's promotion ---------------------------------------------------------------

void TdmVori06::ReleaseLinePromotion(bool ClearGift) {
  auto text = [this](WideView name, WideView value) { SetFieldByString(cdsBody1->FieldByName(name), value, false); };
  text(u"TD089", u"3");
  text(u"TD090", u"0");
  text(u"TD088", u"");
  text(u"TD088C", u"Y");
  text(u"TD088C1", u"N");
  SetFieldByVariant(cdsBody1->FieldByName(u"TD026"), Variant(100), true);
  text(u"TD097", u"");
  if (ClearGift) SetFieldByVariant(cdsBody1->FieldByName(u"TD024"), Variant(0), true);
}

void TdmVori06::RepriceReleasedLine() {
  using vori06money::FieldNumber;
  Field* price = cdsBody1->FieldByName(u"TD011");
  const double quantity = FieldNumber(cdsBody1->FieldByName(u"TD008"));
  SetFieldByVariant(price, Variant(CopUnitPrice(quantity)), true);
  SetFieldByVariant(cdsBody1->FieldByName(u"TD012"),
                    Variant(quantity * FieldNumber(price) * FieldNumber(cdsBody1->FieldByName(u"TD026"))), true);
}

bool TdmVori06::ClearPromoteSalesNum(WideView xTD088) {
  TVori06Switches& sw = Sw();
  if (!sw.G_Valid12) return true;
  ClientDataSet* body = cdsBody1;
  // A line never posted is not among the stored lines: it was granted no
  // group yet. (Looking for it would read every line of a long order.)
  if (body->State() == plat::data::dsInsert) return true;
  ClientDataSet* clone = Body1Clone();
  if (!clone || !clone->Active() || clone->IsEmpty()) return true;

  const bool editing = IsDataSetEditing(body);
  const plat::data::Bookmark clonePosition = clone->GetBookmark();
  bool result = true;
  plat::data::ControlsOff cloneFrozen(clone);
  plat::ScopeExit restore([&] {
    // A cancelled line stays as it was stored.
    if (editing && result && !IsDataSetEditing(body)) {
      try {
        body->Edit();
      } catch (const std::exception& e) {
        WriteAlertLog(ProgramIDForLog(), u"Vori06CD-ClearPromoteSalesNum:" + plat::ExceptionMessage(e), u"D");
      }
    }
    PromoBackTo(ProgramIDForLog(), clone, clonePosition);
  });

  // The line as it was stored, before the edit under way.
  const Variant stored =
      clone->Lookup(u"TD003", Variant(body->FieldByName(u"TD003")->AsString()), u"TD088;TD097;TD089;TD004");
  if (!plat::VarIsArray(stored)) return true;
  const WideString oldCode = plat::VarToStr(stored[0]);
  const WideString oldGroup = plat::VarToStr(stored[1]);
  const WideString oldType = plat::VarToStr(stored[2]);
  const WideString oldItem = plat::VarToStr(stored[3]);
  auto now = [body](WideView name) { return body->FieldByName(name)->AsString(); };
  const bool sameItem = now(u"TD004") == oldItem;

  // The set of an unchanged combination line is edited in the set's own
  // window.
  if (PromoIsCombinationLine(body) && sameItem && oldCode == xTD088) {
    if (TVori06FormContract* w = Win()) w->EditWindowPromoteSales();
    result = false;
    return result;
  }
  if (sameItem && xTD088 == oldCode && now(u"TD089") == oldType && now(u"TD097") == oldGroup) return true;
  if (oldType != u"4" && oldType != u"2") return true;

  const bool combination = oldType == u"2";
  if (Brain->ZqMessage(u"C", combination ? u"102549" : u"102551", {Variant(oldItem)}) != plat::ui::mrOk) {
    body->Cancel();
    result = false;
    return result;
  }

  // A gift line of the set loses its gift with the set; every line of a
  // full-amount promotion loses its gift.
  auto release = [&] {
    ReleaseLinePromotion(!combination || now(u"TD090") == u"2");
    if (combination) RepriceReleasedLine();
  };
  const plat::data::Bookmark current = body->GetBookmark();
  plat::data::ControlsOff bodyFrozen(body);
  TSwitchCleared cascade(sw.G_Valid), master(sw.G_Valid2), promotions(sw.G_Valid12);
  plat::ScopeExit back([&] { PromoBackTo(ProgramIDForLog(), body, current); });
  if (now(u"TD088").empty()) release();
  // The edited line is posted with its own rules before the others change.
  if (IsDataSetEditing(body)) body->Post();
  {
    TDataSourceEvents events;
    SuspendDataSourceEvents(dsBody1, events);
    plat::ScopeExit resume([&] { ResumeDataSourceEvents(dsBody1, events); });
    for (body->First(); !body->Eof(); body->Next()) {
      if (now(u"TD088") != oldCode) continue;
      if (combination && (now(u"TD097") != oldGroup || now(u"TD089") != u"2")) continue;
      body->Edit();
      try {
        release();
        body->Post();
      } catch (...) {
        if (IsDataSetEditing(body)) body->Cancel();
        throw;
      }
      SelfEditBodyClone();
    }
  }
  onBodySumTotal();
  return result;
}

// ---- Columns of a combination line ------------------------------------------------------------

void TdmVori06::SetTD088State() {
  // The quantity and the source of a line that belongs to a set are the
  // set's.
  const bool combination = PromoIsCombinationLine(cdsBody1);
  for (WideView name : {u"TD008", u"TD017", u"TD018", u"TD019"}) SetBodyColumnReadOnly(name, combination);
  SetReadOnlyState(u"TD049");
}

void TdmVori06::SetReadOnlyState(WideView xFieldName) {
  ClientDataSet* body = cdsBody1;
  auto empty = [body](WideView name) { return FieldText(body->FieldByName(name)).empty(); };
  const bool combination = PromoIsCombinationLine(body);
  const bool ordinary = FieldText(body->FieldByName(u"TD049")) == u"1";
  if (xFieldName == u"TD049") {
    SetBodyColumnReadOnly(u"TD049", !empty(u"TD088"));
  } else if (xFieldName == u"TD024") {
    SetBodyColumnReadOnly(u"TD024", combination || !ordinary);
    SetBodyColumnReadOnly(u"TD050", combination || ordinary);
  } else if (xFieldName == u"TD032") {
    const bool noPackage = empty(u"TD036");
    SetBodyColumnReadOnly(u"TD032", combination || noPackage);
    SetBodyColumnReadOnly(u"TD034", combination || !ordinary || noPackage);
    SetBodyColumnReadOnly(u"TD052", combination || ordinary || noPackage);
  } else if (xFieldName == u"TD091") {
    SetBodyColumnReadOnly(u"TD091", combination || empty(u"TD092"));
  } else if (xFieldName == u"TD093") {
    SetBodyColumnReadOnly(u"TD093", combination || empty(u"TD094"));
  }
}
