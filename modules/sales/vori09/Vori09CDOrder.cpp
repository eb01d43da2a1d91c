// The link of a return line that comes from no delivery to the customer
// order line it belongs to (TJ018 type, TJ019 number, TJ020 line). The
// third key completes the link: the order type must be one of orders, the
// order line is looked up with the return's customer and currency and
// copied into the line through the field setters, with the line cascade
// (G_Valid) clear meanwhile and set again however the copy ends; then the
// commission of the line, and a return that settles directly is refused an
// order that takes its deposit in instalments. A line that names a delivery
// line is ruled by its delivery link alone.
#include "framework/root/LayoutRows.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CDLink.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;
namespace lk = vori09link;

namespace {

// The database tags of the order check's versions and of the item tax type.
constexpr char16_t kOlCheckVersion[] = u"HXDB15.0.0020";
constexpr char16_t kOlTaxTypeVersion[] = u"HXDB15.0.0030";

constexpr char16_t kOlCrmQuery[] =
    u"SELECT TD130, TD131, TD132, TD074, TD134, TD135, TD136 FROM $$COPTD COPTD "
    u"WHERE TD001 = :TD001 AND TD002 = :TD002 AND TD003 = :TD003";

}  // namespace

void TdmVori09::cdsBody1TJ020Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid5 || !sw.G_Valid) return;
  ClientDataSet* body = cdsBody1;
  if (lk::DeliveryLinked(body) || !lk::OrderLinked(body)) return;
  auto head = [this](WideView name) { return lk::Text(cdsMain, name); };
  auto line = [body](WideView name) { return lk::Text(body, name); };
  auto headValue = [&head](WideView name) { return Variant(head(name)); };
  auto lineValue = [&line](WideView name) { return Variant(line(name)); };

  // ---- The order type and the order line ----
  Variant kind;
  if (!GetCheckData(Sender, u"CMSMQ", u"29", plat::VarArrayOf({lineValue(u"TJ018"), Variant(u"22"), Variant(u"27")}),
                    kind) ||
      lk::AnswerCount(kind) == 0) {
    Brain->ZqMessage(u"E", u"100036", {Variant(u"")});
    plat::Abort();
  }
  Variant o;
  if (DBVersionAtLeast(kOlCheckVersion)) {
    GetCheckData(Sender, u"COPTD", DBVersionAtLeast(kOlTaxTypeVersion) ? u"40" : u"69",
                 plat::VarArrayOf({lineValue(u"TJ018"), lineValue(u"TJ019"), lineValue(u"TJ020"), headValue(u"TI004"),
                                   headValue(u"TI008"), headValue(u"TI013"), headValue(u"MQ070C"), headValue(u"TI109"),
                                   headValue(u"TI109")}),
                 o);
  } else {
    GetCheckData(Sender, u"COPTD", u"39",
                 plat::VarArrayOf({lineValue(u"TJ018"), lineValue(u"TJ019"), lineValue(u"TJ020"), headValue(u"TI004"),
                                   headValue(u"TI008"), headValue(u"TI013"), headValue(u"MQ070C")}),
                 o);
  }
  if (lk::AnswerCount(o) == 0) {
    Brain->ZqMessage(u"E", u"100061", {Variant(u"")});
    // The entered line goes, and with it the value the refusal keeps.
    {
      TSwitchCleared cascade(sw.G_Valid);
      lk::PutText(body, u"TJ020", Variant(u""));
    }
    plat::Abort();
  }

  // ---- The copy ----
  {
    TSwitchCleared cascade(sw.G_Valid);
    for (WideView name : {u"TJ005", u"TJ006", u"TJ007"}) lk::SetColumnReadOnly(*this, name, false);
    struct Copy {
      int element;
      const char16_t* field;
      bool number;
    };
    const Copy copies[] = {
        {1, u"TJ004", false},    {2, u"TJ005", false},  {3, u"TJ006", false},   {4, u"TJ013", false},
        {6, u"TJ007", true},     {7, u"TJ008", false},  {8, u"TJ011", true},    {19, u"TJ011C2", true},
        {15, u"TJ010", false},   {18, u"TJ028", false}, {20, u"TJ014C", false}, {21, u"TJ004C", false},
        {52, u"TJ004C1", false}, {41, u"TJ059", false}, {42, u"TJ060", false},  {43, u"TJ061", false},
        {46, u"TJ074", false},   {47, u"TJ076", false}, {25, u"TJ035", true},
    };
    for (const Copy& c : copies) {
      if (!c.number)
        lk::PutText(body, c.field, lk::AnswerItem(o, c.element));
      else  // a discount rate is entered as a percentage
        lk::PutNumber(body, c.field, lk::AnswerNumber(o, c.element) * (c.element == 19 ? 100 : 1));
    }
    const bool gift = line(u"TJ030") == u"2";
    for (WideView name : {u"TJ007", u"TJ035"}) {
      if (gift) lk::PutNumber(body, name, 0);
      lk::SetColumnReadOnly(*this, name, gift);
    }
    lk::PutNumber(body, u"TJ012",
                  lk::Number(body, u"TJ007") * lk::Number(body, u"TJ011") * lk::Number(body, u"TJ011C2"));
    lk::PutText(body, u"TJ036", lk::AnswerItem(o, 23));
    lk::PutText(body, u"TJ029", lk::AnswerItem(o, 11));
    lk::PutNumber(body, u"TJ047", lk::AnswerNumber(o, 17));
    lk::PutNumber(body, u"TJ048", lk::AnswerNumber(o, 27));
    FTD010 = line(u"TJ008");
    lk::PutText(body, u"TJ062", Variant(u"N"));
    lk::PutNumber(body, u"TJ063", 0);
    lk::PutText(body, u"TJ064", Variant(u"0"));
    lk::PutText(cdsMain, u"TI046", lk::AnswerItem(o, 44));
    const std::pair<int, const char16_t*> more[] = {
        {45, u"TJ082"}, {53, u"MB092C"}, {54, u"MB197C"}, {55, u"MB174C"}, {56, u"MB175C"}};
    for (const auto& [element, name] : more) lk::PutText(body, name, lk::AnswerItem(o, element));
    if (DBVersionAtLeast(kOlTaxTypeVersion)) lk::PutText(body, u"TJ055", lk::AnswerItem(o, 57));

    if (sw.aShow) {
      const std::vector<Variant> crm =
          admtb::SimpleSqlRows(*Brain, kOlCrmQuery, u"TD130,TD131,TD132,TD074,TD134,TD135,TD136",
                               {lineValue(u"TJ018"), lineValue(u"TJ019"), lineValue(u"TJ020")});
      if (!crm.empty()) PutLineCrm(crm.front());
    }
    lk::StartPickingOver(*this);
  }
  CheckFTJ004();

  // ---- Commission ----
  if (sw.FCHECK_EPS && !line(u"TJ018").empty() && !line(u"TJ019").empty()) {
    Variant commission;
    if (GetCheckData(body->FieldByName(u"TJ018"), u"COPVX", u"01",
                     plat::VarArrayOf({lineValue(u"TJ018"), lineValue(u"TJ019")}), commission) &&
        lk::AnswerCount(commission) > 0) {
      const WideString basis = lk::AnswerText(commission, 4);
      const double rate = lk::AnswerNumber(commission, 6);
      const int decimals = NumberLength[6];
      auto earn = [&] { lk::PutNumber(body, u"TJ039", RoundFloat(lk::Number(body, u"TJ012") * rate, decimals)); };
      if (basis == u"1") {
        lk::PutNumber(body, u"TJ038", rate * 100);
        earn();
      } else if (basis == u"3") {
        lk::PutNumber(body, u"TJ038", rate * 100);
        Variant listed;
        const bool onList = GetCheckData(body->FieldByName(u"TJ004"), u"EPSMJ", u"01",
                                         plat::VarArrayOf({Variant(u"3"), lineValue(u"TJ004")}), listed) &&
                            lk::AnswerCount(listed) > 0;
        if ((sw.FMI003 == u"1" && onList) || (sw.FMI003 == u"2" && !onList)) earn();
      }
    }
  }

  // ---- An order a return that settles directly may not meet ----
  if (DBVersionAtLeast(kOlCheckVersion)) {
    Variant order;
    if (GetCheckData(Sender, u"COPTC", u"41", plat::VarArrayOf({lineValue(u"TJ018"), lineValue(u"TJ019")}), order) &&
        lk::AnswerCount(order) > 0 && lk::AnswerText(order, 7) == u"Y" && head(u"TI001C5") != u"N") {
      Brain->ZqMessage(u"E", u"103019",
                       {Variant(line(u"TJ018") + u"-" + line(u"TJ019")), Variant(Brain->GetMessage(u"R", u"100101"))});
      plat::Abort();
    }
  }
}
