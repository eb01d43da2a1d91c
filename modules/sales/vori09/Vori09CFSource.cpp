// What a return gives back, checked against its delivery lines, the
// invoices it is returned against and the instalment order it is booked to.
//
// The lines are read once into a local copy of the fields these checks
// need, which is filtered and ordered for each check in turn and walked
// once: the lines of one delivery line (or of one invoice) lie together, so
// each group is closed when the next one begins, and what the server holds
// of a group is asked once for the group. Nothing here walks the lines
// again for a group, so a long return costs each line its own share.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/QuietRowWalk.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The document kind of a multi-party-trade return, which these checks leave
// to the trade flow.
constexpr char16_t kSrcTradeReturnKind[] = u"29";
// From this database version a return may be booked to an instalment
// period of its order.
constexpr char16_t kSrcInstalmentTag[] = u"HXDB15.0.0020";

// The line fields the checks read.
constexpr const char16_t* kSrcCopyFields[] = {u"TJ001", u"TJ002", u"TJ003", u"TJ004", u"TJ007", u"TJ008", u"TJ015",
                                              u"TJ016", u"TJ017", u"TJ018", u"TJ019", u"TJ031", u"TJ032", u"TJ033",
                                              u"TJ034", u"TJ035", u"TJ041", u"TJ047", u"TJ048"};

// What the other returns not yet confirmed take of a delivery line, by item
// and unit; this return's stored lines are left out, since its lines in the
// window count instead.
constexpr char16_t kSrcPendingQuery[] =
    u"SELECT TJ004, SUM(TJ007) AS TJ007, TJ008, SUM(TJ047) AS TJ047 FROM $$COPTJ COPTJ "
    u"INNER JOIN $$COPTI COPTI ON TI001 = TJ001 AND TI002 = TJ002 "
    u"WHERE TJ015 = :TJ015 AND TJ016 = :TJ016 AND TJ017 = :TJ017 AND TI019 = 'N' "
    u"AND NOT (TI001 = :TI001 AND TI002 = :TI002) GROUP BY TJ004, TJ008";

// What an invoice came to: its receivables (allowances aside) and the
// deliveries that carry it.
constexpr char16_t kSrcInvoiceQuery[] =
    u"SELECT TA041 + TA042 AS ATM FROM $$ACRTA ACRTA WHERE TA015 = :TA015 AND TA025 <> 'V' AND TA041 + TA042 >= 0 "
    u"UNION ALL SELECT TG045 + TG046 AS ATM FROM $$COPTG COPTG WHERE TG014 = :TG014 AND TG023 <> 'V'";
// What was taken off it before: confirmed allowances, and the lines of the
// other returns of it not yet billed.
constexpr char16_t kSrcEarlierQuery[] =
    u"SELECT -COALESCE(SUM(TA041 + TA042), 0) AS ATM FROM $$ACRTA ACRTA "
    u"WHERE TA015 = :TA015 AND TA041 + TA042 < 0 AND TA025 = 'Y' "
    u"UNION ALL SELECT COALESCE(SUM(TJ033 + TJ034), 0) AS ATM FROM $$COPTJ COPTJ "
    u"WHERE TJ041 = :TJ041 AND TJ021 <> 'V' AND TJ025 = '' AND NOT (TJ001 = :TJ001 AND TJ002 = :TJ002)";
// The returns of it its receivables billed; each billed line counts once,
// however many lines of its return carry the invoice.
constexpr char16_t kSrcBilledQuery[] =
    u"SELECT COALESCE(SUM(TB019 + TB020), 0) AS ATM FROM $$ACRTA ACRTA "
    u"INNER JOIN $$ACRTB ACRTB ON TB001 = TA001 AND TB002 = TA002 "
    u"WHERE TA015 = :TA015 AND TA025 <> 'V' AND TA041 + TA042 >= 0 AND TB004 = '2' "
    u"AND EXISTS (SELECT 1 FROM $$COPTJ COPTJ WHERE TJ001 = TB005 AND TJ002 = TB006 AND TJ041 = :TJ041 "
    u"AND TJ021 <> 'V' AND TJ025 = '')";

// |a| < |b| within the comparison's tolerance.
bool SrcBelow(double a, double b) { return CompareFloat(std::fabs(a), std::fabs(b)) < 0; }

// The body's lines with the fields the checks read, in a dataset of the
// step's own: no event, no nested sub-lines, and a filter and an order of
// its own for each check.
plat::Owned<ClientDataSet> SrcLineCopy(ClientDataSet* xBody) {
  plat::Owned<ClientDataSet> copy(plat::Create<ClientDataSet>(nullptr));
  std::vector<Field*> sources;
  for (const char16_t* name : kSrcCopyFields) {
    Field* f = xBody->FieldByName(name);
    const bool sized = f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString;
    copy->FieldDefs().Add(f->FieldName(), f->DataType(), sized ? f->Size() : 0);
    sources.push_back(f);
  }
  copy->CreateDataSet();
  // Each line read where it lies, without moving the body.
  const int count = xBody->RecordCount();
  std::vector<Variant> values(sources.size());
  for (int i = 0; i < count; ++i)
    xBody->ReadRecord(i, [&] {
      for (std::size_t k = 0; k < sources.size(); ++k) values[k] = sources[k]->Value();
      copy->AppendRecord(values);
    });
  return copy;
}

// What a group of lines of one delivery line gives back.
struct TSrcDeliveryGroup {
  WideString type, number, seq;  // the delivery line
  WideString item, unit;         // of the group's first line
  WideString firstLine;          // its TJ003
  // Quantities and gift quantities in the lines' units, by item and unit:
  // converted into stock units once for each.
  std::map<std::pair<WideString, WideString>, std::pair<double, double>> byUnit;
  double packages = 0, untaxed = 0, tax = 0, giftPackages = 0;
  // A line of the group carries an invoice number.
  bool invoiced = false;
};

}  // namespace

bool TfrmVori09::CheckSourceLimits() {
  TdmVori09* m = dm();
  if (!m || !FBrain) return true;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  if (FieldTextOf(head, u"TI001C2") == kSrcTradeReturnKind || FDataPhase == dpBrowse) return true;
  if (IsDataSetEditing(body)) body->Post();
  TBrokers& brain = *FBrain;
  const WideString docType = FieldTextOf(head, u"TI001"), docNo = FieldTextOf(head, u"TI002");
  const auto headValue = [head](WideView name) { return Variant(FieldTextOf(head, name)); };
  const auto stockQuantity = [&brain](const WideString& item, double quantity, const WideString& unit) {
    if (CompareFloat(quantity, 0) == 0) return 0.0;
    return salesanswers::FirstNumberOf(
        brain.GetCounter(u"UnitConvert", plat::VarArrayOf({Variant(item), Variant(quantity), Variant(unit)})));
  };

  // Which lines the copy lets through: 1 the lines of a delivery line, 2
  // the lines of an invoice, 3 every line. The body holds this return's
  // lines only, and a new return's lines carry placeholder keys until the
  // save writes the real ones: their keys are not compared with the
  // header's, or a new return would pass every test unchecked.
  int wanted = 1;
  plat::Owned<ClientDataSet> copy = SrcLineCopy(body);
  copy->OnFilterRecord = plat::data::FilterRecordEvent::From([&](DataSet* ds, bool& accept) {
    accept = true;
    if (wanted == 1)
      accept = !FieldTextOf(ds, u"TJ015").empty() && !FieldTextOf(ds, u"TJ016").empty() &&
               !FieldTextOf(ds, u"TJ017").empty();
    else if (wanted == 2)
      accept = !FieldTextOf(ds, u"TJ041").empty();
  });
  copy->SetFiltered(true);
  copy->SetIndexFieldNames(u"TJ015;TJ016;TJ017");

  // ---- Delivery lines ----
  const auto testDeliveryLine = [&](const TSrcDeliveryGroup& g) {
    double quantity = 0, gift = 0;
    for (const auto& [itemUnit, amounts] : g.byUnit) {
      quantity += stockQuantity(itemUnit.first, amounts.first, itemUnit.second);
      gift += stockQuantity(itemUnit.first, amounts.second, itemUnit.second);
    }
    // A check on an empty field passes unasked: the copy's row is one of
    // the group's (or the next group's), whose keys are filled.
    Field* keyField = copy->FieldByName(u"TJ017");
    // This return's own stored lines of the delivery line.
    double otherPackages = 0, otherUntaxed = 0, otherTax = 0, otherGiftPackages = 0;
    Variant own;
    if (m->GetCheckData(
            keyField, u"COPTJ", u"04",
            plat::VarArrayOf({Variant(docType), Variant(docNo), Variant(g.type), Variant(g.number), Variant(g.seq)}),
            own) &&
        salesanswers::AnswerFound(own)) {
      otherPackages = salesanswers::AnswerNumber(own, 2);
      otherUntaxed = salesanswers::AnswerNumber(own, 3);
      otherTax = salesanswers::AnswerNumber(own, 4);
      otherGiftPackages = salesanswers::AnswerNumber(own, 6);
    }
    double pending = 0, pendingGift = 0;
    for (const Variant& row :
         admtb::SimpleSqlRows(brain, kSrcPendingQuery, u"TJ004,TJ007,TJ008,TJ047",
                              {Variant(g.type), Variant(g.number), Variant(g.seq), Variant(docType), Variant(docNo)})) {
      const int low = plat::VarArrayLowBound(row, 1);
      const WideString item = salesanswers::AnswerText(row, low), unit = salesanswers::AnswerText(row, low + 2);
      pending += stockQuantity(item, salesanswers::AnswerNumber(row, low + 1), unit);
      pendingGift += stockQuantity(item, salesanswers::AnswerNumber(row, low + 3), unit);
    }
    Variant d;
    if (!m->GetCheckData(keyField, u"COPTH", u"17",
                         plat::VarArrayOf({Variant(g.type), Variant(g.number), Variant(g.seq), headValue(u"TI004"),
                                           headValue(u"TI008"), headValue(u"TI012"), headValue(u"TI013")}),
                         d) ||
        !salesanswers::AnswerFound(d))
      return;
    const auto at = [&d](int i) { return salesanswers::AnswerNumber(d, i); };
    const WideString deliveredItem = salesanswers::AnswerText(d, 1), deliveredUnit = salesanswers::AnswerText(d, 6);
    const double delivered = stockQuantity(deliveredItem, at(5), deliveredUnit);
    const double returned = stockQuantity(deliveredItem, at(28), deliveredUnit);
    const double deliveredGift = stockQuantity(deliveredItem, at(35), deliveredUnit);

    if (CompareFloat(quantity + pending + returned, delivered) > 0) {
      Variant item;
      m->GetCheckData(copy->FieldByName(u"TJ001"), u"INVMB", u"03", plat::VarArrayOf({Variant(g.item)}), item);
      const WideString stockUnit = salesanswers::AnswerFound(item) ? salesanswers::AnswerText(item, 7) : WideString();
      const double remaining = salesanswers::FirstNumberOf(
          brain.GetCounter(u"UnitConvert", plat::VarArrayOf({Variant(g.item), Variant(delivered - returned - pending),
                                                             Variant(stockUnit), Variant(g.unit)})));
      brain.ZqMessage(u"E", u"101028", {Variant(plat::FloatToStr(remaining))});
      plat::Abort();
    }

    bool over = false;
    // Against what was delivered and what came back, with the packages,
    // when the lines are returned against an invoice.
    if (g.invoiced)
      over = SrcBelow(at(23), at(29) + g.packages + otherPackages) ||
             SrcBelow(at(24), at(30) + g.untaxed + otherUntaxed) || SrcBelow(at(25), at(31) + g.tax + otherTax);
    // The amounts, unless confirmed returns took back more already.
    if (!over && !(SrcBelow(at(24), at(30)) && SrcBelow(at(25), at(31))))
      over = SrcBelow(at(24), g.untaxed + at(30)) || SrcBelow(at(25), g.tax + at(31));
    if (over)
      brain.ZqMessage(u"W", u"101491", {Variant(body->FieldByName(u"TJ003")->DisplayLabel() + u":" + g.firstLine)});

    // The gift counts as the quantity does: what this return, the other
    // returns not yet confirmed and the confirmed ones give back.
    if (SrcBelow(deliveredGift, gift + pendingGift + at(37)) ||
        SrcBelow(at(36), g.giftPackages + otherGiftPackages + at(38))) {
      brain.ZqMessage(u"E", u"100542");
      plat::Abort();
    }
  };

  {
    TQuietRowWalk still(body, m->dsBody1);
    bool open = false;
    TSrcDeliveryGroup group;
    for (copy->First(); !copy->Eof(); copy->Next()) {
      const WideString type = FieldTextOf(copy.get(), u"TJ015"), number = FieldTextOf(copy.get(), u"TJ016"),
                       seq = FieldTextOf(copy.get(), u"TJ017");
      if (!open || type != group.type || number != group.number || seq != group.seq) {
        if (open) testDeliveryLine(group);
        group = TSrcDeliveryGroup{};
        group.type = type;
        group.number = number;
        group.seq = seq;
        group.item = FieldTextOf(copy.get(), u"TJ004");
        group.unit = FieldTextOf(copy.get(), u"TJ008");
        group.firstLine = FieldTextOf(copy.get(), u"TJ003");
        open = true;
      }
      auto& amounts = group.byUnit[{FieldTextOf(copy.get(), u"TJ004"), FieldTextOf(copy.get(), u"TJ008")}];
      amounts.first += FieldNumberOf(copy.get(), u"TJ007");
      amounts.second += FieldNumberOf(copy.get(), u"TJ047");
      group.packages += FieldNumberOf(copy.get(), u"TJ035");
      group.untaxed += FieldNumberOf(copy.get(), u"TJ031");
      group.tax += FieldNumberOf(copy.get(), u"TJ032");
      group.giftPackages += FieldNumberOf(copy.get(), u"TJ048");
      group.invoiced = group.invoiced || !FieldTextOf(copy.get(), u"TJ041").empty();
    }
    if (open) testDeliveryLine(group);
  }

  // ---- Invoices ----
  if (FieldTextOf(head, u"TI001C4") != u"Y" && FieldTextOf(head, u"TI012") == u"7") {
    const bool refuses = FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN");
    const auto testInvoice = [&](const WideString& invoice, double amount) {
      const Variant number(invoice);
      const std::vector<Variant> found = admtb::SimpleSqlRows(brain, kSrcInvoiceQuery, u"ATM", {number, number});
      if (found.empty()) {
        brain.ZqMessage(u"W", u"101564", {number});
        return;
      }
      const double invoiced = salesanswers::FirstNumberOf(found.front());
      double earlier = 0;
      for (const Variant& row :
           admtb::SimpleSqlRows(brain, kSrcEarlierQuery, u"ATM", {number, number, Variant(docType), Variant(docNo)}))
        earlier += salesanswers::FirstNumberOf(row);
      const std::vector<Variant> billedRows = admtb::SimpleSqlRows(brain, kSrcBilledQuery, u"ATM", {number, number});
      const double billed = billedRows.empty() ? 0.0 : salesanswers::FirstNumberOf(billedRows.front());
      if (CompareFloat(earlier + amount + billed, invoiced) <= 0) return;
      if (refuses) {
        brain.ZqMessage(u"E", u"102660", {number});
        plat::Abort();
      }
      brain.ZqMessage(u"W", u"101518", {number});
    };
    wanted = 2;
    copy->Refilter();
    copy->SetIndexFieldNames(u"TJ041");
    TQuietRowWalk still(body, m->dsBody1);
    bool open = false;
    WideString invoice;
    double amount = 0;
    for (copy->First(); !copy->Eof(); copy->Next()) {
      const WideString number = FieldTextOf(copy.get(), u"TJ041");
      if (!open || number != invoice) {
        if (open) testInvoice(invoice, amount);
        invoice = number;
        amount = 0;
        open = true;
      }
      amount += FieldNumberOf(copy.get(), u"TJ033") + FieldNumberOf(copy.get(), u"TJ034");
    }
    if (open) testInvoice(invoice, amount);
  }

  // ---- The instalment order ----
  if (FDBVersion >= kSrcInstalmentTag && !FieldTextOf(head, u"TI109").empty() && !body->IsEmpty()) {
    // Every line in the body's order.
    wanted = 3;
    copy->Refilter();
    copy->SetIndexFieldNames(u"");
    WideString orderType, orderNo, checkedType, checkedNo;
    bool checked = false;
    {
      plat::data::ControlsOff controls(body);
      for (copy->First(); !copy->Eof(); copy->Next()) {
        const WideString type = FieldTextOf(copy.get(), u"TJ018"), number = FieldTextOf(copy.get(), u"TJ019");
        // The lines of one order answer alike: it is asked once for a run
        // of them.
        if (!checked || type != checkedType || number != checkedNo) {
          Variant order;
          if (m->GetCheckData(head->FieldByName(u"TI001"), u"COPTC", u"41",
                              plat::VarArrayOf({Variant(type), Variant(number)}), order) &&
              salesanswers::AnswerFound(order) && salesanswers::AnswerText(order, 7) != u"Y") {
            brain.ZqMessage(u"E", u"103021");
            plat::Abort();
          }
          checkedType = type;
          checkedNo = number;
          checked = true;
        }
        if (type.empty() && number.empty()) {
          brain.ZqMessage(u"E", u"103003");
          plat::Abort();
        }
        if (!orderType.empty() && !orderNo.empty() && (orderType != type || orderNo != number)) {
          brain.ZqMessage(u"E", u"103004");
          plat::Abort();
        }
        orderType = type;
        orderNo = number;
      }
      Variant period;
      if (!m->GetCheckData(head->FieldByName(u"TI004"), u"ACRTR", u"03",
                           plat::VarArrayOf({Variant(orderType), Variant(orderNo), headValue(u"TI109")}), period) ||
          !salesanswers::AnswerFound(period)) {
        brain.ZqMessage(u"E", u"103006");
        plat::Abort();
      }
    }
    // What follows the check works on the last line, as a person who went
    // through the lines stands on it.
    body->Last();
  }
  return true;
}
