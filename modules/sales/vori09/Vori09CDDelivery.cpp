// The link of a return line to the delivery line it gives goods back from
// (TJ015 type, TJ016 number, TJ017 line), the quantity still returnable
// there and the line's save check.
//
// The third key completes the link: the delivery line is looked up with the
// return's customer and currency and copied into the line through the
// field setters, so each written field's rule runs; the line cascade
// (G_Valid) and the tax recomputation (G_Valid6) stay clear meanwhile and
// are set again however the copy ends. The quantities proposed are what the
// server's NewOnHold says is still returnable of the delivery line after
// every other return, stored or in this document.
//
// The rows sent to NewOnHold are the document's lines of that delivery
// line. The module keeps its lines by delivery line (TDeliveryLines), read
// from the body clone once and kept in step with each post, so a line's
// check reads the lines of its own delivery line only: entering or checking
// every line of a long return costs each line its own share.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CDLink.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
namespace lk = vori09link;

// ---- The lines by delivery line -------------------------------------------------------------

// What a line sends of itself to NewOnHold, as it was last read or posted.
struct TdmVori09::TDeliveryLines {
  struct Line {
    WideString lineNo;
    WideString delivery;
    std::uint64_t order = 0;
    WideString item, unit, quantityType;
    double quantity = 0, package = 0, gift = 0, giftPackage = 0;
    WideString amounts[4];
  };
  // By line number TJ003.
  std::unordered_map<WideString, Line> lines;
  // By delivery line, in the clone's order.
  std::unordered_map<WideString, std::map<std::uint64_t, const Line*>> byDelivery;
  std::uint64_t nextOrder = 0;
  // The clone, its generation and its order the lines were last true for.
  ClientDataSet* clone = nullptr;
  std::uint64_t generation = 0;
  WideString shape;
  bool built = false;

  static WideString DeliveryOf(const DataSet* ds) {
    return lk::Text(ds, u"TJ015") + u"\t" + lk::Text(ds, u"TJ016") + u"\t" + lk::Text(ds, u"TJ017");
  }

  // The line under the dataset's cursor, taken in or renewed.
  void Put(const DataSet* ds) {
    const WideString lineNo = lk::Text(ds, u"TJ003");
    auto it = lines.find(lineNo);
    if (it == lines.end()) {
      it = lines.emplace(lineNo, Line{}).first;
      it->second.lineNo = lineNo;
      it->second.order = ++nextOrder;
    } else {
      Leave(it->second);
    }
    Line& line = it->second;
    line.delivery = lk::DeliveryLinked(ds) ? DeliveryOf(ds) : WideString();
    line.item = lk::Text(ds, u"TJ004");
    line.unit = lk::Text(ds, u"TJ008");
    line.quantityType = lk::Text(ds, u"TJ046");
    line.quantity = lk::Number(ds, u"TJ007");
    line.package = lk::Number(ds, u"TJ035");
    line.gift = lk::Number(ds, u"TJ047");
    line.giftPackage = lk::Number(ds, u"TJ048");
    const char16_t* amountFields[] = {u"TJ031", u"TJ032", u"TJ033", u"TJ034"};
    for (int i = 0; i < 4; ++i) line.amounts[i] = lk::Text(ds, amountFields[i]);
    if (!line.delivery.empty()) byDelivery[line.delivery][line.order] = &line;
  }

 private:
  void Leave(const Line& line) {
    auto group = byDelivery.find(line.delivery);
    if (group == byDelivery.end()) return;
    group->second.erase(line.order);
    if (group->second.empty()) byDelivery.erase(group);
  }
};

namespace {

// What decides the order the clone's rows are read in.
WideString DlCloneShape(const ClientDataSet* clone) {
  return clone->IndexName() + u"\n" + clone->IndexFieldNames() + u"\n" + (clone->Filtered() ? u"1" : u"0") +
         clone->Filter();
}

// True while the lines kept are the rows the clone holds, or its first rows
// with rows appended after them.
bool DlStillTrue(const TdmVori09& dm, const TdmVori09::TDeliveryLines& k) {
  ClientDataSet* clone = dm.Body1Clone();
  return k.built && clone && clone == k.clone && clone->Active() && k.generation == dm.CloneGeneration() &&
         k.shape == DlCloneShape(clone) && static_cast<int>(k.lines.size()) <= clone->RecordCount();
}

// The lines kept, brought up to the clone: read again after any change but
// an append, the appended rows read on.
TdmVori09::TDeliveryLines& DlLines(TdmVori09& dm) {
  if (!dm.FDeliveryLines) dm.FDeliveryLines = std::make_shared<TdmVori09::TDeliveryLines>();
  TdmVori09::TDeliveryLines& k = *dm.FDeliveryLines;
  ClientDataSet* clone = dm.Body1Clone();
  if (!DlStillTrue(dm, k)) {
    k = TdmVori09::TDeliveryLines{};
    k.clone = clone;
    k.generation = dm.CloneGeneration();
    k.shape = clone ? DlCloneShape(clone) : WideString();
    k.built = true;
  }
  if (!clone || !clone->Active()) return k;
  const int read = static_cast<int>(k.lines.size());
  if (read >= clone->RecordCount()) return k;
  plat::data::ControlsOff controls(clone);
  const plat::data::Bookmark position = clone->GetBookmark();
  plat::ScopeExit back([&] {
    if (clone->BookmarkValid(position)) clone->GotoBookmark(position);
  });
  clone->First();
  if (read > 0) clone->MoveBy(read);
  for (; !clone->Eof(); clone->Next()) k.Put(clone);
  return k;
}

bool DlPackageUnits(TdmVori09& dm) { return dm.Brain->GetKeyValue(u"SYS024") == u"3"; }

// A line's row for NewOnHold; the document's keys are the current line's,
// which every line of the document shares.
Variant DlRow(TdmVori09& dm, const TdmVori09::TDeliveryLines::Line& line, double quantity) {
  const DataSet* body = dm.cdsBody1;
  const bool packages = DlPackageUnits(dm);
  return plat::VarArrayOf({Variant(line.item), Variant(lk::Text(body, u"TJ015")), Variant(lk::Text(body, u"TJ016")),
                           Variant(lk::Text(body, u"TJ017")), Variant(lk::Text(body, u"TJ001")),
                           Variant(lk::Text(body, u"TJ002")), Variant(line.lineNo), Variant(quantity),
                           Variant(line.unit), Variant(lk::Text(body, u"TJ008")),
                           Variant(packages ? line.package : 0.0), Variant(line.amounts[0]), Variant(line.amounts[1]),
                           Variant(line.amounts[2]), Variant(line.amounts[3]), Variant(line.gift),
                           Variant(line.quantityType), Variant(packages ? line.giftPackage : 0.0)});
}

// The body's current line as the kept lines hold one.
TdmVori09::TDeliveryLines::Line DlCurrentLine(const DataSet* body) {
  TdmVori09::TDeliveryLines single;
  single.Put(body);
  return single.lines.begin()->second;
}

Variant DlEightZeros() {
  std::vector<Variant> zeros(8, Variant(0.0));
  return Variant(plat::VarArray::Of(zeros));
}

}  // namespace

// ---- Returnable figures ----------------------------------------------------------------------

void TdmVori09::CheckTJ007QTY(Variant& Result) {
  Result = DlEightZeros();
  ClientDataSet* body = cdsBody1;
  ClientDataSet* clone = Body1Clone();
  if (!lk::DeliveryLinked(body) || !clone) return;
  const TDeliveryLines& kept = DlLines(*this);
  const TDeliveryLines::Line current = DlCurrentLine(body);
  std::vector<Variant> rows;
  auto group = kept.byDelivery.find(current.delivery);
  if (group != kept.byDelivery.end())
    for (const auto& [order, line] : group->second)
      if (line->lineNo != current.lineNo) rows.push_back(DlRow(*this, *line, line->quantity));
  // While a line is being linked its own quantity is what is proposed.
  rows.push_back(DlRow(*this, current, Fbeforepost_Call ? 0.0 : current.quantity));
  const Variant answer = Brain->GetCounter(u"NewOnHold", plat::VarArrayOf({Variant(plat::VarArray::Of(rows))}));
  if (answer.IsEmptyOrNull() || !plat::VarIsArray(answer)) return;
  std::vector<Variant> figures;
  for (int i = 0; i < 8; ++i) figures.emplace_back(lk::AnswerNumber(answer, plat::VarArrayLowBound(answer, 1) + i));
  Result = Variant(plat::VarArray::Of(figures));
}

void TdmVori09::cdsBody1AfterPost(DataSet* DataSet) {
  // The kept lines follow this post when they were true before it: the
  // post's own change of the clone is the only one since.
  const bool wasTrue = FDeliveryLines && DlStillTrue(*this, *FDeliveryLines) &&
                       static_cast<int>(FDeliveryLines->lines.size()) == Body1Clone()->RecordCount();
  TdmDouble::cdsBody1AfterPost(DataSet);
  if (!wasTrue) return;
  TDeliveryLines& k = *FDeliveryLines;
  k.Put(cdsBody1);
  k.generation = CloneGeneration();
  ClientDataSet* clone = Body1Clone();
  // A line that changed its number leaves its old entry behind: read the
  // clone again next time.
  if (!clone || static_cast<int>(k.lines.size()) != clone->RecordCount()) k.built = false;
}

// ---- Order keys ------------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ018Validate(Field*) { lk::PutText(cdsBody1, u"TJ019", Variant(u"")); }

void TdmVori09::cdsBody1TJ019Validate(Field*) { lk::PutText(cdsBody1, u"TJ020", Variant(u"")); }

// ---- Delivery line linked --------------------------------------------------------------------

namespace {

// The database tags of the delivery check's versions and of the columns a
// delivery line brings.
constexpr char16_t kDlCheckVersion[] = u"HXDB15.0.0020";
constexpr char16_t kDlLocationVersion[] = u"HXDB15.0.0030";
constexpr char16_t kDlTemperatureVersion[] = u"HXDB16.0.0040";

constexpr char16_t kDlCrmQuery[] =
    u"SELECT TH144, TH145, TH146, TH081, TH148, TH149, TH150 FROM $$COPTH COPTH "
    u"WHERE TH001 = :TH001 AND TH002 = :TH002 AND TH003 = :TH003";
constexpr char16_t kDlCrmColumns[] = u"TH144,TH145,TH146,TH081,TH148,TH149,TH150";
constexpr char16_t kDlTemperatureQuery[] = u"SELECT MB660 FROM $$INVMB INVMB WHERE MB001 = :MB001";

// The date moved by n periods of the unit and back a day: the last day of
// a shelf life that starts on it. A life of no periods ends on the date
// itself, not the day before (which would make the lot expired).
WideString DlLastDay(const WideString& date, WideView unit, int periods) {
  if (unit.empty()) return WideString();
  if (periods == 0) return date;
  const WideString moved = IncYMD(Variant(date), unit, periods);
  return moved.empty() ? moved : IncYMD(Variant(moved), u"D", -1);
}

}  // namespace

void TdmVori09::cdsBody1TJ017Validate(Field* Sender) {
  Fbeforepost_Call = true;
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5) return;
  ClientDataSet* body = cdsBody1;
  if (!lk::DeliveryLinked(body)) {
    lk::PutText(body, u"TJ062", Variant(u"N"));
    lk::PutNumber(body, u"TJ063", 0);
    lk::PutText(body, u"TJ064", Variant(u"0"));
    return;
  }
  if (sw.G_Valid) {
    // However the copy ends, the cascade and the tax recomputation are on
    // again.
    TSwitchCleared tax(sw.G_Valid6);
    plat::ScopeExit cascadeBack([&sw] { sw.G_Valid = true; });
    auto head = [this](WideView name) { return lk::Text(cdsMain, name); };
    auto line = [body](WideView name) { return lk::Text(body, name); };
    auto headValue = [&head](WideView name) { return Variant(head(name)); };
    auto lineValue = [&line](WideView name) { return Variant(line(name)); };

    // ---- The delivery line ----
    Variant d;
    if (head(u"TI001C2") == u"29") {
      GetCheckData(
          Sender, u"COPTH", u"08",
          plat::VarArrayOf({lineValue(u"TJ015"), lineValue(u"TJ016"), lineValue(u"TJ017"), headValue(u"TI004"),
                            headValue(u"TI008"), headValue(u"TI012"), headValue(u"TI013"), headValue(u"TI042")}),
          d);
    } else if (DBVersionAtLeast(kDlCheckVersion)) {
      GetCheckData(Sender, u"COPTH", u"43",
                   plat::VarArrayOf({lineValue(u"TJ015"), lineValue(u"TJ016"), lineValue(u"TJ017"), headValue(u"TI004"),
                                     headValue(u"TI008"), headValue(u"TI012"), headValue(u"TI013"),
                                     headValue(u"MQ070C"), headValue(u"TI109"), headValue(u"TI109")}),
                   d);
    } else {
      GetCheckData(
          Sender, u"COPTH", u"22",
          plat::VarArrayOf({lineValue(u"TJ015"), lineValue(u"TJ016"), lineValue(u"TJ017"), headValue(u"TI004"),
                            headValue(u"TI008"), headValue(u"TI012"), headValue(u"TI013"), headValue(u"MQ070C")}),
          d);
    }
    if (lk::AnswerCount(d) == 0) {
      Brain->ZqMessage(u"E", u"100061", {Variant(u"")});
      plat::Abort();
    }
    const double deliveryRate = lk::AnswerNumber(d, 57);
    FTG014 = lk::AnswerText(d, 13);
    if (!head(u"TI014").empty() && head(u"TI014") != FTG014) {
      Brain->ZqMessage(u"E", u"100023", {Variant(cdsMain->FieldByName(u"TI014")->DisplayLabel())});
      plat::Abort();
    }

    // ---- The copy ----
    sw.G_Valid = false;
    lk::SetColumnReadOnly(*this, u"TJ005", false);
    lk::SetColumnReadOnly(*this, u"TJ006", false);
    for (WideView name : {u"TJ018", u"TJ019", u"TJ020"}) lk::PutText(body, name, Variant(u""));
    {
      TSwitchCleared copying(From15To18, false);
      From15To18 = true;
      lk::SetColumnReadOnly(*this, u"TJ007", false);
      lk::SetColumnReadOnly(*this, u"TJ047", false);
      const bool located = DBVersionAtLeast(kDlLocationVersion);
      struct Copy {
        int element;
        const char16_t* field;
        bool number;
      };
      const Copy copies[] = {
          {21, u"TJ036", false},   {6, u"TJ008", false},   {22, u"TJ104C", false}, {1, u"TJ004", false},
          {2, u"TJ005", false},    {3, u"TJ006", false},   {18, u"TJ014C", false}, {19, u"TJ004C", false},
          {52, u"TJ004C1", false}, {4, u"TJ013", false},   {59, u"TJ055", false},  {60, u"TJ049", false},
          {7, u"TJ011", true},     {17, u"TJ011C1", true}, {9, u"TJ018", false},   {10, u"TJ019", false},
          {11, u"TJ020", false},   {12, u"TJ014", false},  {14, u"TJ010", false},  {15, u"TJ028", false},
          {16, u"TJ029", false},
      };
      for (const Copy& c : copies) {
        if ((c.element == 59 || c.element == 60) && !located) continue;
        if (!c.number)
          lk::PutText(body, c.field, lk::AnswerItem(d, c.element));
        else  // a discount rate is entered as a percentage
          lk::PutNumber(body, c.field, lk::AnswerNumber(d, c.element) * (c.element == 17 ? 100 : 1));
      }

      // ---- CRM, temperature zone, invoice ----
      if (sw.aShow) {
        PutLineCrm(DeliveryLineCrm(lineValue(u"TJ015"), lineValue(u"TJ016"), lineValue(u"TJ017")));
      }
      if (DBVersionAtLeast(kDlTemperatureVersion)) {
        const std::vector<Variant> zone =
            admtb::SimpleSqlRows(*Brain, kDlTemperatureQuery, u"MB660", {lineValue(u"TJ004")});
        if (!zone.empty()) {
          Field* mb660 = body->FieldByName(u"MB660C");
          mb660->SetReadOnly(false);
          lk::PutText(body, u"MB660C", lk::AnswerItem(zone.front(), plat::VarArrayLowBound(zone.front(), 1)));
          mb660->SetReadOnly(true);
        }
      }
      const WideString invoice = lk::AnswerText(d, 13);
      lk::PutText(body, u"TJ042", lk::AnswerItem(d, 34));
      lk::PutText(body, u"TJ041", Variant(invoice));
      if (invoice.empty()) {
        // The delivery was invoiced through its receivable.
        Variant a;
        if (GetCheckData(cdsMain->FieldByName(u"TI001"), u"ACRTB", u"12",
                         plat::VarArrayOf({lineValue(u"TJ015"), lineValue(u"TJ016"), lineValue(u"TJ017")}), a) &&
            lk::AnswerCount(a) > 0 && lk::AnswerText(a, 4) == head(u"TI012")) {
          const bool dateFirst = !lk::AnswerText(d, 34).empty();
          if (dateFirst) lk::PutText(body, u"TJ042", lk::AnswerItem(a, 2));
          lk::PutText(body, u"TJ041", lk::AnswerItem(a, 1));
          if (!dateFirst) lk::PutText(body, u"TJ042", lk::AnswerItem(a, 2));
          lk::PutText(body, u"TJ073", lk::AnswerItem(a, 3));
        }
      }

      // ---- Channel, member, CRM deduction, promotion ----
      lk::PutText(body, u"TJ046", lk::AnswerItem(d, 36));
      lk::PutText(body, u"TJ059", lk::AnswerItem(d, 37));
      lk::PutText(body, u"TJ060", lk::AnswerItem(d, 38));
      lk::PutText(body, u"TJ061", lk::AnswerItem(d, 39));
      const bool deductible = lk::AnswerText(d, 40) == u"Y";
      lk::PutText(body, u"TJ062", Variant(deductible ? u"Y" : u"N"));
      lk::SetColumnReadOnly(*this, u"TJ062", !deductible);
      lk::PutNumber(body, u"TJ063", lk::AnswerNumber(d, 41));
      const std::pair<int, const char16_t*> more[] = {{42, u"TJ064"}, {43, u"TJ082"},  {44, u"TJ074"},  {45, u"TJ076"},
                                                      {46, u"TJ073"}, {48, u"TJ086"},  {49, u"TJ087"},  {50, u"TJ088"},
                                                      {58, u"TJ023"}, {53, u"MB092C"}, {54, u"MB197C"}, {55, u"MB174C"},
                                                      {56, u"MB175C"}};
      for (const auto& [element, name] : more)
        if (element != 46 || !invoice.empty()) lk::PutText(body, name, lk::AnswerItem(d, element));

      // ---- The order's discount ----
      Variant order;
      if (GetCheckData(body->FieldByName(u"TJ020"), u"COPTD", u"03",
                       plat::VarArrayOf({lineValue(u"TJ018"), lineValue(u"TJ019"), lineValue(u"TJ020"),
                                         headValue(u"TI004"), headValue(u"TI008"), headValue(u"TI013")}),
                       order) &&
          lk::AnswerCount(order) != 0)
        lk::PutNumber(body, u"TJ011C2", lk::AnswerNumber(order, 19) * 100);
    }

    // ---- What is still returnable ----
    for (WideView name : {u"TJ031", u"TJ032", u"TJ033", u"TJ034"}) lk::PutNumber(body, name, 0);
    Variant r;
    CheckTJ007QTY(r);
    auto returnable = [&](int element, WideView name, bool positive) {
      const double figure = lk::AnswerNumber(r, element);
      const int sign = CompareFloat(figure, 0);
      lk::PutNumber(body, name, (positive ? sign > 0 : sign >= 0) ? figure : figure + lk::Number(body, name));
    };
    returnable(0, u"TJ007", false);
    returnable(6, u"TJ047", false);
    const bool gift = line(u"TJ030") == u"2";
    if (gift)
      for (WideView name : {u"TJ007", u"TJ047"}) {
        lk::PutNumber(body, name, 0);
        lk::SetColumnReadOnly(*this, name, true);
      }
    lk::StartPickingOver(*this);
    if (DlPackageUnits(*this)) {
      returnable(1, u"TJ035", false);
      returnable(7, u"TJ048", false);
    }
    if (gift)
      for (WideView name : {u"TJ035", u"TJ048"}) {
        lk::PutNumber(body, name, 0);
        lk::SetColumnReadOnly(*this, name, true);
      }
    returnable(2, u"TJ031", true);
    returnable(3, u"TJ032", true);
    returnable(4, u"TJ033", true);
    returnable(5, u"TJ034", true);

    // ---- Amount, and the price of the line that takes the rest ----
    const bool taxIncluded = head(u"TI013") == u"1" || (head(u"TI013") == u"2" && head(u"MQ070C") == u"Y");
    if (line(u"TJ011C1") == u"0") {
      sw.G_Valid6 = true;
      lk::PutNumber(body, u"TJ012", 0);
    } else {
      lk::PutNumber(body, u"TJ012", lk::Number(body, u"TJ031") + (taxIncluded ? lk::Number(body, u"TJ032") : 0));
    }
    Variant earlier;
    const double quantity = lk::Number(body, u"TJ007");
    if (GetCheckData(cdsMain->FieldByName(u"TI001"), u"COPTJ", u"17",
                     plat::VarArrayOf({lineValue(u"TJ015"), lineValue(u"TJ016"), lineValue(u"TJ017")}), earlier) &&
        lk::AnswerCount(earlier) > 0 && CompareFloat(quantity, 0) != 0 &&
        CompareFloat(quantity, lk::AnswerNumber(r, 0)) == 0) {
      const double amount = lk::Number(body, u"TJ012");
      const double deliveryDiscount = lk::Number(body, u"TJ011C1"), orderDiscount = lk::Number(body, u"TJ011C2");
      double price = amount / quantity;
      if (deliveryDiscount > 0)
        price /= deliveryDiscount;
      else if (lk::OrderLinked(body) && orderDiscount > 0)
        price /= orderDiscount;
      lk::PutNumber(body, u"TJ011", price);
    }
    if (CompareFloat(lk::Number(cdsMain, u"TI009"), deliveryRate) != 0) {
      sw.G_Valid6 = true;
      DoMyTax();
      sw.G_Valid6 = false;
    }
    lk::SetColumnReadOnly(*this, u"TJ005", true);
    lk::SetColumnReadOnly(*this, u"TJ006", true);

    // ---- Lot and its dates ----
    Variant item;
    GetCheckData(body->FieldByName(u"TJ004"), u"INVMB", u"03", Variant(line(u"TJ004")), item);
    if (lk::AnswerCount(item) != 0 && (line(u"TJ014").empty() || line(u"TJ014") == kReturnNoLot)) {
      for (WideView name : {u"TJ014", u"TJ096", u"TJ057", u"TJ056"}) lk::SetColumnReadOnly(*this, name, false);
      int unitCode = 1;
      if (!plat::TryStrToInt(plat::Trim(lk::AnswerText(item, 52)), unitCode)) unitCode = 1;
      const WideView unit = unitCode == 1 ? u"D" : unitCode == 2 ? u"M" : unitCode == 3 ? u"Y" : u"";
      const WideString lotManagement = lk::AnswerText(item, 3);
      const WideString date = head(u"TI034");
      {
        TSwitchCleared dates(sw.G_Valid10);
        if (lotManagement == u"Y" || lotManagement == u"W" || lotManagement == u"T") {
          lk::PutText(body, u"TJ096", Variant(DlLastDay(date, unit, static_cast<int>(lk::AnswerNumber(item, 4)))));
          lk::PutText(body, u"TJ057", Variant(DlLastDay(date, unit, static_cast<int>(lk::AnswerNumber(item, 5)))));
          lk::PutText(body, u"TJ056", Variant(date));
        } else {
          for (WideView name : {u"TJ014", u"TJ096", u"TJ057", u"TJ056"}) {
            lk::PutText(body, name, Variant(u""));
            lk::SetColumnReadOnly(*this, name, true);
          }
        }
      }
      TSwitchCleared dates(sw.G_Valid10);
      if ((lotManagement == u"Y" || lotManagement == u"T") && FMQ094) {
        TSwitchCleared automatic(FAutoLotNo, false);
        FAutoLotNo = true;
        const WideString base = head(u"MQ094C") == u"1" ? line(u"TJ096") : date;
        lk::PutText(body, u"TJ014",
                    Variant(GetLotno(body->FieldByName(u"TJ004"), line(u"TJ004"), base, head(u"MQ095C"))));
      }
    }
  }
  CheckFTJ004();
}

// ---- Line save check -------------------------------------------------------------------------

namespace {

constexpr char16_t kDlContractQuery[] =
    u"SELECT TS001, TS002, TS003, TS004, TS025, TS007, TS055, TR008, TS044 FROM $$REPTR REPTR "
    u"LEFT JOIN $$REPTS REPTS ON TS001 = TR001 AND TS002 = TR002 WHERE TR006 = :TR006 AND TS004 = :TS004 "
    u"AND TR008 = :TR008 AND TR001 = :TR001 AND TR002 = :TR002 AND TS003 = :TS003";

// The other unconfirmed returns' lines of the delivery line, by item and
// unit.
constexpr char16_t kDlUnconfirmedQuery[] =
    u"SELECT TJ004, SUM(TJ007) AS TJ007, TJ008, SUM(TJ031) AS TJ031, SUM(TJ032) AS TJ032 FROM $$COPTJ COPTJ "
    u"INNER JOIN $$COPTI COPTI ON TI001 = TJ001 AND TI002 = TJ002 WHERE TI019 = 'N' AND TJ021 <> 'V' "
    u"AND TJ015 = :TJ015 AND TJ016 = :TJ016 AND TJ017 = :TJ017 AND NOT (TJ001 = :TJ001 AND TJ002 = :TJ002) "
    u"GROUP BY TJ004, TJ008";

// A text line of the window's memo, or the text it holds by default.
WideString DlMemoLine(TdmVori09& dm, std::size_t line, WideView fallback) {
  if (TVori09FormContract* w = dm.Win())
    if (auto* memo = dynamic_cast<plat::ui::Memo*>(w->WindowControl(u"Memo6"))) {
      const plat::StringList lines = memo->Lines();
      if (line < lines.Count()) return lines[line];
    }
  return WideString(fallback);
}

// A contract's quantity; a value that is no number fails the post.
double DlContractNumber(const Variant& row, int i) {
  const Variant v = lk::AnswerItem(row, plat::VarArrayLowBound(row, 1) + i);
  if (v.IsNumeric()) return v.ToDouble();
  return plat::StrToFloat(plat::Trim(plat::VarToStr(v)));
}

double DlStockQuantity(TdmVori09& dm, const WideString& item, double quantity, const WideString& unit) {
  return lk::AnswerNumber(
      dm.Brain->GetCounter(u"UnitConvert", plat::VarArrayOf({Variant(item), Variant(quantity), Variant(unit)})), 0);
}

}  // namespace

void TdmVori09::cdsBody1BeforePost(DataSet* DataSet) {
  TVori09Switches& sw = Sw();
  ClientDataSet* body = cdsBody1;
  auto head = [this](WideView name) { return lk::Text(cdsMain, name); };
  auto line = [body](WideView name) { return lk::Text(body, name); };
  const TDataPhase phase = DoubleContract() ? DoubleContract()->DataPhase() : dpBrowse;

  // ---- The gift against the CRM contract ----
  if ((phase == dpEdit || phase == dpInsert) && sw.aShow && !head(u"TI004").empty() && !line(u"TJ133").empty() &&
      !line(u"TJ134").empty() && !line(u"TJ132").empty()) {
    const std::vector<Variant> contract =
        admtb::SimpleSqlRows(*Brain, kDlContractQuery, u"TS007,TS055,TS044",
                             {Variant(head(u"TI004")), Variant(line(u"TJ004")), Variant(line(u"TJ131")),
                              Variant(line(u"TJ133")), Variant(line(u"TJ134")), Variant(line(u"TJ132"))});
    if (!contract.empty()) {
      const Variant& first = contract.front();
      const double granted = DlContractNumber(first, 0), taken = DlContractNumber(first, 1);
      if (lk::AnswerText(first, plat::VarArrayLowBound(first, 1) + 2) == u"N" && granted > taken &&
          lk::Number(body, u"TJ047") > granted - taken) {
        Brain->ZqMessage(u"E", u"100280",
                         {Variant(DlMemoLine(*this, 5, u"序號[") + line(u"TJ003") + DlMemoLine(*this, 3, u"贈品量")),
                          Variant(plat::FloatToStr(granted - taken))});
        plat::Abort();
      }
    }
  }

  // ---- Settings the line carries ----
  lk::PutText(body, u"PSM01C", Variant(u"Y"));
  lk::PutText(body, u"MA009C", Variant(sw.FPSMMA009));
  lk::PutText(body, u"MQ003C", Variant(head(u"TI001C2")));

  if (!sw.G_Valid5) return;
  TdmDouble::cdsBody1BeforePost(DataSet);
  if (!sw.G_Valid3 || !sw.Fbeforepost_Call) return;

  // ---- Quantity in units and small units ----
  if (CompareFloat(lk::Number(body, u"TJ007"), 0) > 0 && Brain->GetKeyValue(u"SYS024") == u"2") {
    TSwitchCleared cascade(sw.G_Valid);
    const Variant sum = Brain->GetCounter(
        u"QtyAdd", plat::VarArrayOf({Variant(line(u"TJ004")), Variant(lk::Number(body, u"TJ007")), Variant(0)}));
    SetFieldByVariant(body->FieldByName(u"TJ007"), Variant(plat::VarToStr(sum)), true);
  }

  CheckTJ012Price();

  // ---- The tax of the line that returns the rest of its delivery line ----
  if (lk::DeliveryLinked(body) && !FTG014.empty()) {
    Variant own;
    double a31 = 0, a32 = 0;
    if (GetCheckData(cdsMain->FieldByName(u"TI001"), u"COPTJ", u"04",
                     plat::VarArrayOf({Variant(head(u"TI001")), Variant(head(u"TI002")), Variant(line(u"TJ015")),
                                       Variant(line(u"TJ016")), Variant(line(u"TJ017"))}),
                     own) &&
        lk::AnswerCount(own) > 0) {
      a31 = lk::AnswerNumber(own, 3);
      a32 = lk::AnswerNumber(own, 4);
    }
    // What the other returns not yet confirmed and this return's other
    // lines take of the delivery line, the quantities in stock units.
    double q = 0;
    for (const Variant& row :
         admtb::SimpleSqlRows(*Brain, kDlUnconfirmedQuery, u"TJ004,TJ007,TJ008,TJ031,TJ032",
                              {Variant(line(u"TJ015")), Variant(line(u"TJ016")), Variant(line(u"TJ017")),
                               Variant(line(u"TJ001")), Variant(line(u"TJ002"))})) {
      const int low = plat::VarArrayLowBound(row, 1);
      q += DlStockQuantity(*this, lk::AnswerText(row, low), lk::AnswerNumber(row, low + 1),
                           lk::AnswerText(row, low + 2));
      a31 += lk::AnswerNumber(row, low + 3);
      a32 += lk::AnswerNumber(row, low + 4);
    }
    if (Body1Clone()) {
      const TDeliveryLines& kept = DlLines(*this);
      const WideString lineNo = line(u"TJ003");
      auto group = kept.byDelivery.find(TDeliveryLines::DeliveryOf(body));
      if (group != kept.byDelivery.end()) {
        // One conversion for each item and unit of the group.
        std::map<std::pair<WideString, WideString>, double> byUnit;
        for (const auto& [order, other] : group->second) {
          if (other->lineNo == lineNo) continue;
          byUnit[{other->item, other->unit}] += other->quantity;
          a31 += lk::NumberOf(Variant(other->amounts[0]));
          a32 += lk::NumberOf(Variant(other->amounts[1]));
        }
        for (const auto& [itemUnit, quantity] : byUnit)
          q += DlStockQuantity(*this, itemUnit.first, quantity, itemUnit.second);
      }
    }
    Variant d;
    if (GetCheckData(body->FieldByName(u"TJ017"), u"COPTH", u"17",
                     plat::VarArrayOf({Variant(line(u"TJ015")), Variant(line(u"TJ016")), Variant(line(u"TJ017")),
                                       Variant(head(u"TI004")), Variant(head(u"TI008")), Variant(head(u"TI012")),
                                       Variant(head(u"TI013"))}),
                     d) &&
        lk::AnswerCount(d) > 0) {
      const WideString item = lk::AnswerText(d, 1), unit = lk::AnswerText(d, 6);
      const double returned = DlStockQuantity(*this, item, lk::AnswerNumber(d, 28), unit);
      const double delivered = DlStockQuantity(*this, item, lk::AnswerNumber(d, 5), unit);
      // The line's own quantity is counted in stock units as the others are.
      const double own = lk::Number(body, u"TJ007");
      const double ownStock =
          CompareFloat(own, 0) == 0 ? 0 : DlStockQuantity(*this, line(u"TJ004"), own, line(u"TJ008"));
      if (CompareFloat(ownStock + q + returned, delivered) == 0 && CompareFloat(own, 0) != 0 &&
          CompareFloat(returned, 0) != 0 &&
          (CompareFloat(lk::Number(body, u"TJ031") + a31 + lk::AnswerNumber(d, 30), lk::AnswerNumber(d, 24)) != 0 ||
           CompareFloat(lk::Number(body, u"TJ032") + a32 + lk::AnswerNumber(d, 31), lk::AnswerNumber(d, 25)) != 0) &&
          Brain->ZqMessage(u"C", u"102632", {Variant(u"")}) == 1) {
        if (CompareFloat(lk::Number(body, u"TJ012"), 0) != 0)
          lk::PutNumber(body, u"TJ032", lk::AnswerNumber(d, 25) - lk::AnswerNumber(d, 31) - a32);
        else
          lk::PutNumber(body, u"TJ032", 0);
        lk::PutNumber(body, u"TJ034", lk::Number(cdsMain, u"TI009") * lk::Number(body, u"TJ032"));
      }
    }
  }

  // ---- What the delivery line still holds ----
  if (lk::DeliveryLinked(body) && head(u"TI001C2") != u"29" && phase != dpBrowse) {
    Variant r;
    {
      TSwitchCleared counted(Fbeforepost_Call);
      CheckTJ007QTY(r);
    }
    auto below = [&r](int element) { return CompareFloat(lk::AnswerNumber(r, element), 0) < 0; };
    const bool giftCounts = line(u"TJ046") == u"1";
    auto could = [&](int element, WideView name) {
      return Variant(plat::FloatToStr(lk::AnswerNumber(r, element) + lk::Number(body, name)));
    };
    if (DlPackageUnits(*this)) {
      if (below(0) || (giftCounts && below(6)) || below(1) || (giftCounts && below(7))) {
        Brain->ZqMessage(u"E", u"101027",
                         {could(0, u"TJ007"), could(1, u"TJ035"), could(6, u"TJ047"), could(7, u"TJ048")});
        plat::Abort();
      }
    } else if (below(0) || (giftCounts && below(6))) {
      Brain->ZqMessage(u"E", u"101031", {could(0, u"TJ007"), could(6, u"TJ047")});
      plat::Abort();
    }
    if (below(2) || below(3)) Brain->ZqMessage(u"W", u"100147", {Variant(u"")});
  }

  // ---- The invoice's date ----
  if (!line(u"TJ041").empty() && !line(u"TJ015").empty() && !line(u"TJ016").empty()) {
    Variant invoices;
    const Variant type(line(u"TJ015")), number(line(u"TJ016")), invoice(line(u"TJ041"));
    if (Brain->QueryData(u"COPTG", u"48", plat::VarArrayOf({type, number, invoice, type, number, invoice}), invoices)) {
      const std::vector<Variant> rows = lk::AnswerRows(invoices);
      if (!rows.empty() &&
          line(u"TJ042") != lk::AnswerText(rows.front(), plat::VarArrayLowBound(rows.front(), 1) + 1)) {
        Brain->ZqMessage(u"E", u"103283", {Variant(u"")});
        plat::Abort();
      }
    }
  }
}

// ---- CRM data of the delivery line ---------------------------------------------------------

Variant TdmVori09::DeliveryLineCrm(const Variant& xType, const Variant& xNumber, const Variant& xSeq) {
  // The keys are bound, never written into the statement.
  const std::vector<Variant> rows = admtb::SimpleSqlRows(*Brain, kDlCrmQuery, kDlCrmColumns, {xType, xNumber, xSeq});
  return rows.empty() ? Variant() : rows.front();
}

void TdmVori09::PutLineCrm(const Variant& xRow) {
  if (!plat::VarIsArray(xRow)) return;
  const int low = plat::VarArrayLowBound(xRow, 1);
  int at = low;
  for (const char16_t* name : {u"TJ128", u"TJ129", u"TJ130", u"TJ131", u"TJ132", u"TJ133", u"TJ134"})
    lk::PutText(cdsBody1, name, lk::AnswerItem(xRow, at++));
}
