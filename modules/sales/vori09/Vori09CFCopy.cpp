// A new return filled from one sales delivery: its header, a line for
// every delivery line with what is still returnable, and on request the
// delivery's serial ranges.
//
// Every value goes in through the field setters, so each field's own rule
// runs as the value is written and the order of the writes decides what
// stands: a later write overwrites what an earlier write's rule brought.
// The checks stay quiet meanwhile (G_Valid3 clear): the delivery's values
// are taken as they are, and the lines are posted without the line checks,
// which the save after the copy runs on the current line (G_Valid11).
#include <vector>

#include "framework/double/FieldDapper.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCopy.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "modules/sales/vori09/Vori09DF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerRows;
using salesanswers::AnswerText;
using salesanswers::NumberOr;
using salesanswers::TryNumberOf;
using salescopy::CopyAppend;
using salescopy::TCopyWriter;

namespace {

// The database tags the copy's layouts change at.
constexpr char16_t kCopyOptionTag[] = u"HXDB15.0.0020";
constexpr char16_t kCopyTaxTypeTag[] = u"HXDB15.0.0030";
constexpr char16_t kCopyPickupTag[] = u"HXDB16.0.0020";

// The document kind of a multi-party-trade return, which needs its flow.
constexpr char16_t kCopyTradeReturnKind[] = u"29";

// What a line keeps of the server's answer: the returned figure when it is
// above 0, else the figure added to what the field holds.
double CopyReturnable(const Variant& xFigures, int i, double xCurrent) {
  const double figure = NumberOr(AnswerItem(xFigures, i), 0);
  return CompareFloat(figure, 0) > 0 ? figure : figure + xCurrent;
}

// The lines of one copy: each delivery line appended as a return line and
// posted, with what the delivery's header left for the lines.
class TCopyLines {
 public:
  struct TFromHeader {
    WideString invoice;  // the delivery's invoice number and date
    WideString invoiceDate;
    double rate = 0;       // the delivery's exchange rate
    bool serials = false;  // its serial ranges are taken over
  };
  TCopyLines(TfrmVori09& xWindow, TdmVori09& xModule, const TFromHeader& xHeader)
      : w(xWindow), m(xModule), from(xHeader), h(xModule.cdsMain), b(xModule.cdsBody1) {}

  WideString itemChecks;  // lines of items not on sale on the date
  WideString skipped;     // delivery lines of items the return type refuses

  void Copy(const Variant& r);

 private:
  double Num(const Variant& xRow, int i) const { return NumberOr(AnswerItem(xRow, i), 0); }
  void Returnable();
  void PickingUnits();
  void LotAndDates();
  void Invoice(const Variant& r);
  void SerialRanges(const Variant& r);

  TfrmVori09& w;
  TdmVori09& m;
  const TFromHeader from;
  const TCopyWriter h;
  const TCopyWriter b;
};

void TCopyLines::Copy(const Variant& r) {
  const Variant date(h.S(u"TI034"));
  if (h.S(u"MQ040C") == u"N") {
    Variant sold;
    w.FBrain->QueryData(u"INVMB", u"18", plat::VarArrayOf({AnswerItem(r, 3), date, date}), sold);
    if (AnswerRows(sold).empty()) {
      CopyAppend(skipped, AnswerText(r, 2));
      return;
    }
  }

  m.cdsBody1->Append();
  b.Text(u"TJ004", r, 3);
  b.Text(u"TJ005", r, 4);
  b.Text(u"TJ006", r, 5);
  b.Text(u"TJ008", r, 8);
  b.Text(u"TJ010", r, 10);
  b.Number(u"TJ011", Num(r, 11));
  b.Number(u"TJ011C1", Num(r, 24) * 100);
  b.Text(u"TJ013", r, 6);
  b.Text(u"TJ049", r, 75);
  b.Text(u"TJ014", r, 16);
  int at = 0;
  for (const char16_t* name : {u"TJ015", u"TJ016", u"TJ017"}) b.Text(name, r, at++);
  at = 13;
  for (const char16_t* name : {u"TJ018", u"TJ019", u"TJ020"}) b.Text(name, r, at++);
  b.Text(u"TJ023", r, 17);
  b.Text(u"TJ028", r, 29);
  b.Text(u"TJ029", r, 18);
  b.Text(u"TJ036", r, 40);
  b.Text(u"TJ043", r, 49);
  b.Number(u"TJ007", 0);
  b.Number(u"TJ035", 0);
  b.Number(u"TJ011C2", AnswerText(r, 42).empty() ? 0 : Num(r, 42) * 100);
  b.Number(u"TJ009", Num(r, 9));
  if (w.FCHECK_EPS) {
    b.Number(u"TJ038", Num(r, 69) * 100);
    b.Number(u"TJ039", Num(r, 70));
  }

  if (w.aShow) m.PutLineCrm(m.DeliveryLineCrm(Variant(b.S(u"TJ015")), Variant(b.S(u"TJ016")), Variant(b.S(u"TJ017"))));

  at = 50;
  for (const char16_t* name : {u"TJ059", u"TJ060", u"TJ061", u"TJ062"}) b.Text(name, r, at++);
  b.Number(u"TJ063", Num(r, 54));
  at = 55;
  for (const char16_t* name : {u"TJ064", u"TJ082", u"TJ074", u"TJ076"}) b.Text(name, r, at++);
  if (!from.invoice.empty()) b.Text(u"TJ073", r, 59);
  b.Put(u"TJ070", u"N");
  b.Text(u"TJ096", r, 60);
  at = 61;
  for (const char16_t* name : {u"TJ086", u"TJ087", u"TJ088"}) b.Text(name, r, at++);
  b.Number(u"TJ069", from.serials ? Num(r, 64) : 0);
  at = 65;
  for (const char16_t* name : {u"MB092C", u"MB197C", u"MB174C", u"MB175C"}) b.Text(name, r, at++);
  if (w.FDBVersion >= WideView(kCopyOptionTag)) {
    at = 71;
    for (const char16_t* name : {u"TJ111", u"TJ112", u"TJ113"}) b.Text(name, r, at++);
  }
  if (w.FDBVersion >= WideView(kCopyTaxTypeTag)) b.Text(u"TJ055", r, 74);

  Returnable();

  if (h.S(u"MQ040C") == u"Y" &&
      m.AdvCheck(b.F(u"TJ004"), u"INVMB", u"16", u"", plat::VarArrayOf({Variant(b.S(u"TJ004")), date, date}), u"N"))
    CopyAppend(itemChecks, b.S(u"TJ003"));
  b.Text(u"TJ046", r, 30);
  PickingUnits();
  LotAndDates();
  b.Clear({u"TJ104", u"TJ105"});
  if (b.S(u"TJ007") == u"0") b.Number(u"TJ069", 0);
  Invoice(r);
  m.cdsBody1->Post();
  SerialRanges(r);
}

// What is still returnable of the delivery line, its amount and tax, and
// the price of a line that takes the whole remainder.
void TCopyLines::Returnable() {
  const bool packages = w.FBrain->GetKeyValue(u"SYS024") == u"3";
  const std::vector<Variant> request = {Variant(b.S(u"TJ004")),
                                        Variant(b.S(u"TJ015")),
                                        Variant(b.S(u"TJ016")),
                                        Variant(b.S(u"TJ017")),
                                        Variant(b.S(u"TJ001")),
                                        Variant(b.S(u"TJ002")),
                                        Variant(b.S(u"TJ003")),
                                        Variant(b.N(u"TJ007")),
                                        Variant(b.S(u"TJ008")),
                                        Variant(b.S(u"TJ008")),
                                        Variant(packages ? b.N(u"TJ035") : 0.0),
                                        Variant(b.N(u"TJ031")),
                                        Variant(b.N(u"TJ032")),
                                        Variant(b.N(u"TJ033")),
                                        Variant(b.N(u"TJ034")),
                                        Variant(b.N(u"TJ047")),
                                        Variant(b.S(u"TJ046")),
                                        Variant(packages ? b.N(u"TJ048") : 0.0)};
  const Variant left =
      w.FBrain->GetCounter(u"NewOnHold", plat::VarArrayOf({plat::VarArrayOf({Variant(plat::VarArray::Of(request))})}));
  const bool held = !left.IsEmptyOrNull();
  auto take = [&](WideView xName, int i) { b.Number(xName, CopyReturnable(left, i, b.N(xName))); };
  if (held) {
    take(u"TJ007", 0);
    take(u"TJ047", 6);
    if (packages) {
      take(u"TJ035", 1);
      take(u"TJ048", 7);
    }
    take(u"TJ031", 2);
    take(u"TJ033", 4);
    take(u"TJ034", 5);
  }
  const WideString taxType = h.S(u"TI013");
  const bool withTax = taxType == u"1" || (taxType == u"2" && h.S(u"MQ070C") == u"Y");
  auto amount = [&] { b.Number(u"TJ012", withTax ? b.N(u"TJ031") + b.N(u"TJ032") : b.N(u"TJ031")); };
  amount();
  if (held) {
    if (CompareFloat(b.N(u"TJ012"), 0) != 0)
      take(u"TJ032", 3);
    else
      b.Number(u"TJ032", 0);
    amount();
  }

  Variant earlier;
  const double quantity = b.N(u"TJ007");
  if (m.GetCheckData(h.F(u"TI001"), u"COPTJ", u"17",
                     plat::VarArrayOf({Variant(b.S(u"TJ015")), Variant(b.S(u"TJ016")), Variant(b.S(u"TJ017"))}),
                     earlier) &&
      AnswerFound(earlier) && CompareFloat(quantity, 0) != 0 &&
      CompareFloat(quantity, NumberOr(AnswerItem(left, 0), 0)) == 0) {
    auto filled = [&](std::initializer_list<const char16_t*> xNames) {
      for (const char16_t* name : xNames)
        if (b.S(name).empty()) return false;
      return true;
    };
    double price = b.N(u"TJ012") / quantity;
    if (filled({u"TJ015", u"TJ016", u"TJ017"}) && b.N(u"TJ011C1") > 0)
      price /= b.N(u"TJ011C1");
    else if (filled({u"TJ018", u"TJ019", u"TJ020"}) && b.N(u"TJ011C2") > 0)
      price /= b.N(u"TJ011C2");
    b.Number(u"TJ011", price);
  }

  // The return's rate is not the delivery's: the line's tax in the return's
  // rate.
  if (CompareFloat(from.rate, h.N(u"TI009")) != 0) {
    TSwitchCleared quiet(w.G_Valid3, false);
    w.G_Valid3 = true;
    m.DoMyTax();
  }
}

void TCopyLines::PickingUnits() {
  {
    TSwitchCleared picking(m.F_MB154);
    b.Clear({u"TJ090", u"TJ092"});
    b.Number(u"TJ089", 0);
    b.Number(u"TJ091", 0);
  }
  Variant item;
  m.GetCheckData(b.F(u"TJ004"), u"INVMB", u"01", plat::VarArrayOf({Variant(b.S(u"TJ004"))}), item);
  if (NumberOr(AnswerItem(item, 0), 0) == 0 || AnswerText(item, 46).empty() || AnswerText(item, 47).empty()) return;
  b.Text(u"TJ090", item, 46);
  b.Text(u"TJ092", item, 47);
  if (!m.F_MB154) return;
  // The picking quantities are worked out here, not by their rules.
  TSwitchCleared picking(m.F_MB154);
  const Variant qty = w.FBrain->GetCounter(
      u"UnitConvert_picking", plat::VarArrayOf({Variant(b.S(u"TJ004")), Variant(b.N(u"TJ007")), Variant(b.S(u"TJ008")),
                                                Variant(b.S(u"TJ090")), Variant(b.S(u"TJ092"))}));
  b.Number(u"TJ089", NumberOr(AnswerItem(qty, 0), 0));
  b.Number(u"TJ091", NumberOr(AnswerItem(qty, 1), 0));
}

// The lot's dates: the lot master's for a lot it knows, else the item's
// shelf life from the return's date.
void TCopyLines::LotAndDates() {
  // The dates written here stand: the manufacture date's rule must not
  // work them out again.
  TSwitchCleared fromManufacture(w.G_Valid10);
  const WideString lot = b.S(u"TJ014");
  if (!lot.empty() && lot != kReturnNoLot) {
    b.Put(u"TJ014C1", u"Y");
  } else {
    b.Put(u"TJ014C1", u"N");
    Variant item;
    if (m.GetCheckData(b.F(u"TJ004"), u"INVMB", u"03", plat::VarArrayOf({Variant(b.S(u"TJ004"))}), item)) {
      const WideString control = AnswerText(item, 3);
      const bool managed = control == u"Y" || control == u"T";
      const WideString date = h.S(u"TI034");
      int unit = 1;
      if (!plat::TryStrToInt(plat::Trim(AnswerText(item, 52)), unit)) unit = 1;
      const WideView kind = unit == 1 ? u"D" : unit == 2 ? u"M" : unit == 3 ? u"Y" : u"";
      if (managed && !kind.empty()) {
        b.Put(u"TJ096", IncYMD(Variant(date), kind, static_cast<int>(Num(item, 4))));
        b.Put(u"TJ057", IncYMD(Variant(date), kind, static_cast<int>(Num(item, 5))));
        b.Put(u"TJ056", date);
      } else {
        // No unit the dates could be counted in: none rather than a guess.
        b.Clear({u"TJ096", u"TJ057", u"TJ056"});
      }
      if (b.S(u"TJ014").empty() && managed && m.FMQ094)
        b.Put(u"TJ014",
              m.GetLotno(b.F(u"TJ004"), b.S(u"TJ004"), h.S(u"MQ094C") == u"1" ? b.S(u"TJ096") : date, h.S(u"MQ095C")));
    }
  }

  const WideString control = b.S(u"TJ014C");
  if ((control != u"Y" && control != u"T" && control != u"W") || b.S(u"TJ014").empty()) return;
  Variant known;
  const bool found = m.GetCheckData(b.F(u"TJ014"), u"INVME", u"03",
                                    plat::VarArrayOf({Variant(b.S(u"TJ004")), Variant(b.S(u"TJ014"))}), known) &&
                     AnswerFound(known);
  b.Put(u"TJ014C1", found ? u"Y" : u"N");
  if (found) {
    b.Text(u"TJ096", known, 2);
    b.Text(u"TJ057", known, 4);
    b.Text(u"TJ056", known, 6);
  }
  // A known lot keeps its own dates.
  if (m.FieldDapper)
    for (const char16_t* name : {u"TJ096", u"TJ057", u"TJ056"})
      m.FieldDapper->DynamicSetFieldReadOnly(b.F(name), found);
}

void TCopyLines::Invoice(const Variant& r) {
  b.Put(u"TJ041", from.invoice);
  b.Put(u"TJ042", from.invoiceDate);
  if (!from.invoice.empty()) return;
  // A delivery without an invoice of its own was invoiced through its
  // receivable.
  Variant billed;
  if (m.GetCheckData(h.F(u"TI001"), u"ACRTB", u"12",
                     plat::VarArrayOf({AnswerItem(r, 0), AnswerItem(r, 1), AnswerItem(r, 2)}), billed) &&
      AnswerFound(billed)) {
    b.Text(u"TJ041", billed, 1);
    b.Text(u"TJ042", billed, 2);
    b.Text(u"TJ073", billed, 3);
  }
}

void TCopyLines::SerialRanges(const Variant& r) {
  if (!from.serials || b.S(u"TJ007") == u"0") return;
  Variant answer;
  w.FBrain->QueryData(u"COPTY", u"01", plat::VarArrayOf({AnswerItem(r, 0), AnswerItem(r, 1), AnswerItem(r, 2)}),
                      answer);
  const std::vector<Variant> ranges = AnswerRows(answer);
  if (ranges.empty()) return;
  const TCopyWriter z(m.cdsFoot2);
  WideString highest;
  {
    plat::data::ControlsOff off(m.cdsFoot2);
    for (const Variant& range : ranges) {
      m.cdsFoot2->Append();
      int at = 3;
      for (const char16_t* name : {u"TZ004", u"TZ005"}) z.Text(name, range, at++);
      z.Number(u"TZ006", Num(range, 5));
      at = 6;
      for (const char16_t* name : {u"TZ007", u"TZ008", u"TZ009", u"TZ010", u"TZ011"}) z.Text(name, range, at++);
      if (AnswerText(range, 4) > highest) highest = AnswerText(range, 4);
      m.cdsFoot2->Post();
    }
  }
  // The line's last serial, which its next range goes on from.
  m.cdsBody1->Edit();
  b.Put(u"MB178C", highest);
  m.cdsBody1->Post();
}

}  // namespace

// ---- The command --------------------------------------------------------------------------

void TfrmVori09::btnCopyClick(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  if (IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  // Only a return without lines is filled from a delivery.
  if (!m->cdsBody1->IsEmpty()) {
    FBrain->ZqMessage(u"E", u"100160", {Variant(u"")});
    return;
  }
  auto required = [&](WideView xName) {
    Field* field = m->cdsMain->FieldByName(xName);
    if (!field->AsWideString().empty()) return true;
    FBrain->ZqMessage(u"E", u"000003", {Variant(field->DisplayLabel())});
    return false;
  };
  if (!required(u"TI001") || !required(u"TI002")) return;
  if (m->cdsMain->FieldByName(u"TI001C2")->AsWideString() == kCopyTradeReturnKind && !required(u"TI042")) return;
  Variant keys;
  if (!ShowVori09DF(this, 1, keys, 330, 280)) return;
  CopyFromCOPTG(keys);
  // The lines taken over need their lots and locations like typed ones.
  G_Valid7 = false;
}

// ---- The copy -----------------------------------------------------------------------------

void TfrmVori09::CopyFromCOPTG(const Variant& mKeyValue) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  const TCopyWriter h(m->cdsMain);
  const TCopyWriter b(m->cdsBody1);
  FTG001 = AnswerText(mKeyValue, 0);
  FTG002 = AnswerText(mKeyValue, 1);
  G_Valid3 = false;
  WideString itemChecks;
  WideString skipped;
  G_Valid11 = true;
  FCopyFromCOPTG = true;
  bool linesStarted = false;

  // The answers to the warnings are not used: the copy is done either way.
  auto warn = [this](const WideString& xList) {
    if (xList.empty()) return;
    try {
      FBrain->ZqMessage(u"W", u"100131", {Variant(xList)});
    } catch (const plat::AbortError&) {
    }
  };
  auto finish = [&] {
    FCopyFromCOPTG = false;
    if (linesStarted) m->CheckFTJ004();
    G_Valid3 = true;
    warn(itemChecks);
    warn(skipped);
  };

  // The header first; without a header nothing else is read.
  auto copy = [&] {
    const bool serials =
        FPSMInUse == u"Y" && FPSMMA009 == u"Y" && FBrain->ZqMessage(u"C", u"100044", {Variant(u"")}) == plat::ui::mrOk;
    const bool pickupFields = FDBVersion >= WideView(kCopyPickupTag);
    Variant answer;
    FBrain->QueryData(u"COPTG", pickupFields ? u"44" : u"15", mKeyValue, answer);
    const std::vector<Variant> heads = AnswerRows(answer);
    if (heads.empty()) return;

    // ---- The header ----
    const Variant& r = heads.front();
    h.Text(u"TI004", r, 3);
    h.Text(u"TI005", r, 4);
    h.Text(u"TI006", r, 5);
    h.Text(u"TI007", r, 9);
    h.Text(u"TI008", r, 10);
    m->Validate_CMSMF();
    h.Text(u"TI012", r, 15);
    h.Text(u"TI013", r, 16);
    // Each line carries its invoice; the header's stays empty.
    h.Put(u"TI014", u"");
    h.F(u"TI014")->SetReadOnly(true);
    const WideString invoice = AnswerText(r, 13);
    h.Text(u"TI015", r, 14);
    h.Put(u"TI017", u"");
    h.F(u"TI017")->SetReadOnly(true);
    const WideString invoiceDate = AnswerText(r, 20);
    h.Text(u"TI020", r, 19);
    h.Text(u"TI021", r, 6);
    h.Text(u"TI022", r, 25);
    h.Text(u"TI023", r, 26);
    h.Text(u"TI024", r, 27);
    h.Text(u"TI025", r, 28);
    h.Text(u"TI027", r, 30);
    h.Text(u"TI030", r, 34);
    h.Put(u"TI034", h.S(u"TI003"));
    h.Number(u"TI036", NumberOr(AnswerItem(r, 43), 0) * 100);
    h.Text(u"TI039", r, 46);
    h.Text(u"TI042", r, 59);
    h.Text(u"TI046", r, 7);
    h.Text(u"TI047", r, 8);
    h.Text(u"TI049", r, 62);
    h.Put(u"TI055", u"N");
    h.Text(u"TI056", r, 63);
    h.Text(u"TI057", r, 64);
    h.Text(u"TI058", r, 65);
    if (FBrain->GetKeyValue(u"SYS077") == u"Y") h.Text(u"DataGroup", r, 66);
    // Points and channel figures go back to the customer.
    int at = 71;
    for (const char16_t* name : {u"TI088", u"TI089", u"TI090", u"TI091", u"TI092", u"TI093", u"TI094"})
      h.Number(name, 0.0 - NumberOr(AnswerItem(r, at++), 0));
    h.Text(u"TI085", r, 79);
    h.Clear({u"TI083", u"TI084", u"TI100", u"TI102"});
    h.Put(u"TI081", u"1");
    h.Put(u"TI101", u"");
    h.Text(u"TI106", r, 67);
    h.Text(u"TI107", r, 68);
    const double deliveryRate = NumberOr(AnswerItem(r, 11), 0);
    h.Number(u"TI009", deliveryRate);
    if (FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN")) h.Text(u"TI104", r, 80);
    h.Put(u"TI066", u"");

    const Variant delivery = plat::VarArrayOf({Variant(FTG001), Variant(FTG002)});
    Variant found;
    if (FCHECK_EPS && m->GetCheckData(h.F(u"TI001"), u"COPTG", u"33", delivery, found) && AnswerFound(found))
      h.Text(u"TI108", found, 1);
    if (FDBVersion >= WideView(kCopyOptionTag) && m->GetCheckData(h.F(u"TI001"), u"COPTG", u"36", delivery, found) &&
        AnswerFound(found))
      h.Text(u"TI109", found, 2);
    if (pickupFields) {
      at = 81;
      for (const char16_t* name : {u"TI122", u"TI123", u"TI124", u"TI125", u"TI126", u"TI127"}) h.Text(name, r, at++);
    }

    // ---- The lines ----
    Variant lines;
    FBrain->QueryData(u"COPTH", u"09", mKeyValue, lines);
    const std::vector<Variant> rows = AnswerRows(lines);
    if (!rows.empty()) {
      linesStarted = true;
      TCopyLines lineCopy(*this, *m, {invoice, invoiceDate, deliveryRate, serials});
      // The lists outlive a line that fails: the finish shows them.
      plat::ScopeExit lists([&] {
        itemChecks = lineCopy.itemChecks;
        skipped = lineCopy.skipped;
      });
      plat::data::ControlsOff off(m->cdsBody1);
      for (const Variant& row : rows) lineCopy.Copy(row);
      TSwitchCleared totals(G_Valid3, false);
      G_Valid3 = true;
      m->onBodySumTotal();
    }
  };
  try {
    copy();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
