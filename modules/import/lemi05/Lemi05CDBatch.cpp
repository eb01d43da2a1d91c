// The batches of the declaration's lines: a line holds one batch in its own
// fields (TI032 with its expiry, re-test and manufacture dates TI033, TI034,
// TI064) or, with the several-batches flag TI061 "Y", batch rows under it
// (cdsFoot). Dates follow from the item's validity length and re-test
// period; batch numbers come from the batch master or are made from a date
// and a serial as the declaration type says (MQ094C, MQ095C).
//
// The rules write many dependent fields. While a rule writes, it clears the
// switch its own rules run under, so that a written field does not ask the
// person again (G_Valid2), or clears FTI033, so that written dates do not
// work the others out once more.
#include "framework/double/FieldDapper.h"
#include "framework/double/SimpleBodyCF.h"
#include "framework/kernel/Product_Series.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;

namespace {

// The batch number of a batch line whose batch is still to be given.
constexpr plat::WideView kLineBatchPlaceholder = u"********************";

// Only these take automatic numbers and must name their batch.
bool BatchRequired(plat::WideView control) { return control == u"Y" || control == u"T"; }

// "D", "M" or "Y", or the item master's codes "1", "2", "3". Any other code
// counts as days: a unit nobody knows must still give the person dates to
// check rather than none at all.
WideString ValidityUnit(plat::WideView code) {
  const WideString c = plat::Trim(code);
  if (c == u"D" || c == u"M" || c == u"Y") return c;
  switch (plat::StrToIntDef(c, 1)) {
    case 2: return u"M";
    case 3: return u"Y";
    default: return u"D";
  }
}

int YearOf(plat::WideView ymd) { return plat::StrToIntDef(ymd.substr(0, 4), 0); }
int MonthOf(plat::WideView ymd) { return plat::StrToIntDef(ymd.substr(4, 2), 0); }
int DayOf(plat::WideView ymd) { return plat::StrToIntDef(ymd.substr(6, 2), 0); }
bool AtMonthEnd(plat::WideView ymd) { return ymd.size() == 8 && DayOf(ymd) == DaysOfMonth(YearOf(ymd), MonthOf(ymd)); }
WideString MonthDay(plat::WideView ymd) { return ymd.size() == 8 ? WideString(ymd.substr(4, 4)) : WideString(); }

// What the item master says an item's batches are dated by.
struct ItemValidity {
  bool found = false;
  WideString control;  // batch control
  WideString unit;     // the validity unit as the master codes it
  int validity = 0;
  int retest = 0;
};

ItemValidity ValidityOf(TdmLemi05& dm) {
  ItemValidity out;
  Variant answer;
  Field* item = dm.cdsBody1->FieldByName(u"TI010");
  if (item->AsWideString().empty() || !dm.GetCheckData(item, u"INVMB", u"03", Variant(), answer) ||
      !AnswerFound(answer))
    return out;
  out.found = true;
  out.control = AnswerText(answer, 3);
  out.validity = static_cast<int>(AnswerNumber(answer, 4));
  out.retest = static_cast<int>(AnswerNumber(answer, 5));
  out.unit = AnswerText(answer, 52);
  return out;
}

Field* BatchLineField(TdmLemi05& dm, plat::WideView name) { return dm.cdsBody1->FieldByName(name); }
WideString BatchLineText(TdmLemi05& dm, plat::WideView name) { return BatchLineField(dm, name)->AsWideString(); }
WideString HeadText(TdmLemi05& dm, plat::WideView name) { return dm.cdsMain->FieldByName(name)->AsWideString(); }
void PutLine(TdmLemi05& dm, plat::WideView name, plat::WideView value) {
  SetFieldByString(BatchLineField(dm, name), value, false);
}
void PutFoot(TdmLemi05& dm, plat::WideView name, plat::WideView value) {
  SetFieldByString(dm.cdsFoot->FieldByName(name), value, false);
}

constexpr plat::WideView kBatchFields[] = {u"TI032", u"TI033", u"TI034", u"TI064"};

void SetBatchFieldsReadOnly(TdmLemi05& dm, bool readOnly) {
  for (plat::WideView name : kBatchFields) dm.SetLineColumnReadOnly(name, readOnly);
}

// The batch grid takes rows (several batches) or not.
void SetFootState(TdmLemi05& dm, bool severalBatches) {
  TLemi05FormContract* w = dm.Win();
  if (TfrmSimpleBody* foot = w ? w->FootWindow() : nullptr) foot->ReSetSimpleBodyState(severalBatches);
}

// The automatic batch number of the line's item from the date, written
// without the batch lookup of the batch-number rule.
void PutAutomaticBatch(TdmLemi05& dm, Field* target, plat::WideView date) {
  const WideString number =
      dm.GetLotno(BatchLineField(dm, u"TI010"), BatchLineText(dm, u"TI010"), WideString(date), HeadText(dm, u"MQ095C"));
  plat::ScopeExit lookupAgain([&dm] { dm.FAutoLotNo = false; });
  dm.FAutoLotNo = true;
  SetFieldByString(target, number, false);
}

// A known batch brings its dates; a new one is accepted after a warning and
// a closed one after another. The dates go into the three fields given.
void TakeBatch(TdmLemi05& dm, Field* batch, plat::WideView expiry, plat::WideView retest, plat::WideView manufacture,
               void (*put)(TdmLemi05&, plat::WideView, plat::WideView)) {
  if (batch->AsWideString().empty()) return;
  Variant known;
  const Variant values = plat::VarArrayOf({Variant(BatchLineText(dm, u"TI010")), Variant(batch->AsWideString())});
  if (!dm.GetCheckData(batch, u"INVME", u"03", values, known) || !AnswerFound(known)) {
    if (dm.Brain) dm.Brain->ZqMessage(u"W", u"A00011", {});
    return;
  }
  if (AnswerText(known, 5) == u"Y" && dm.Brain) dm.Brain->ZqMessage(u"W", u"A00012", {});
  // The batch's own dates stand: none of them works the others out.
  TSwitchCleared quiet(dm.Sw().G_Valid2);
  TSwitchCleared dates(dm.FTI033);
  put(dm, expiry, AnswerText(known, 2));
  put(dm, retest, AnswerText(known, 4));
  put(dm, manufacture, AnswerText(known, 6));
}

}  // namespace

bool TdmLemi05::IsBatchControlled(plat::WideView MB022C) { return MB022C == u"Y" || MB022C == u"W" || MB022C == u"T"; }

void TdmLemi05::SetLineColumnReadOnly(plat::WideView FieldName, bool ReadOnly) {
  Field* field = cdsBody1 ? cdsBody1->FindField(FieldName) : nullptr;
  if (FieldDapper && field) FieldDapper->DynamicSetFieldReadOnly(field, ReadOnly);
}

// ---- Dates and numbers ----------------------------------------------------------------------

void TdmLemi05::DEF_TI033_TI034(const WideString& xMB198, int xMB023, int xMB024, Field* xDateField) {
  const WideString unit = ValidityUnit(xMB198);
  const WideString base = xDateField ? xDateField->AsWideString() : WideString();
  Field* expiry = cdsBody1->FieldByName(u"TI033");
  Field* retest = cdsBody1->FieldByName(u"TI034");
  if (unit == u"D") {
    SetFieldByString(expiry, IncYMD(Variant(base), u"D", xMB023), false);
    SetFieldByString(retest, IncYMD(Variant(base), u"D", xMB024), false);
    return;
  }
  // A validity of whole months or years ends the day before the same day
  // comes round, but a base at the month's end keeps its end, and February
  // keeps the last day it has.
  WideString t = IncYMD(Variant(base), unit, xMB023);
  const WideString md = MonthDay(t);
  if (md != u"0229" && md != u"0228") {
    t = IncYMD(Variant(t), u"D", -1);
  } else if (!AtMonthEnd(base)) {
    // The plain four-year rule, as the dates have always been worked out.
    if (YearOf(t) % 4 == 0 || !(AtMonthEnd(t) && DayOf(t) != DayOf(base))) t = IncYMD(Variant(t), u"D", -1);
  }
  SetFieldByString(expiry, t, false);
  WideString r = IncYMD(Variant(base), unit, xMB024);
  if (xMB024 != 0) r = IncYMD(Variant(r), u"D", -1);
  SetFieldByString(retest, r, false);
}

WideString TdmLemi05::GetLotno(Field* xField, const WideString& xValue1, const WideString& xValue2,
                               const WideString& xValue3) {
  WideString datePart;
  if (xValue2.size() >= 8) {
    const WideString y = xValue2.substr(0, 4), m = xValue2.substr(4, 2), d = xValue2.substr(6, 2);
    const int roc = plat::StrToIntDef(y, 0) - 1911;
    switch (DateType()) {
      case 1: datePart = y + m + d; break;
      case 2: datePart = m + d + y; break;
      case 3: datePart = d + m + y; break;
      case 4: datePart = plat::IntToStr(roc) + m + d; break;
      case 5: datePart = ZeroPadInt(3, roc) + m + d; break;
      default: break;
    }
  }
  const int n = plat::StrToIntDef(plat::Trim(xValue3), 0);
  if (n <= 0) return datePart;
  const WideString lowest = datePart + WideString(static_cast<std::size_t>(n), u'0');
  const WideString highest = datePart + WideString(static_cast<std::size_t>(n), u'9');
  Variant found;
  GetCheckData(xField, u"INVME", u"05",
               plat::VarArrayOf({Variant(xValue1), Variant(lowest), Variant(highest),
                                 Variant(static_cast<int>(n + datePart.size()))}),
               found);
  WideString last = AnswerFound(found) ? AnswerText(found, 1) : WideString();
  if (last.empty()) return datePart + ZeroPadInt(n, 1);
  // The day's serials are used up: no number, which the save then reports
  // as a missing batch.
  if (last == highest) return WideString();
  AddSerialNo(last, n, 1);
  return last;
}

// ---- The line's batch fields --------------------------------------------------------------------

void TdmLemi05::cdsBody1TI061Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid3) return;
  if (Sender->AsWideString() == u"Y") {
    SetFootState(*this, true);
    SetBatchFieldsReadOnly(*this, false);
    {
      TSwitchCleared quiet(sw.G_Valid2);
      TSwitchCleared dates(FTI033);
      for (plat::WideView name : kBatchFields) PutLine(*this, name, u"");
    }
    SetBatchFieldsReadOnly(*this, true);
    return;
  }
  FEdit = true;
  SetFootState(*this, false);
  if (cdsFoot->Active() && cdsFoot->RecordCount() > 0) {
    if (!Brain || Brain->ZqMessage(u"C", u"102627", {Variant(u"")}) != plat::ui::mrOk) plat::Abort();
    if (IsDataSetEditing(cdsFoot)) cdsFoot->Cancel();
    cdsFoot->Last();
    while (!cdsFoot->IsEmpty()) cdsFoot->Delete();
    FEdit = false;
  }
  if (!IsBatchControlled(BatchLineText(*this, u"MB022C"))) return;
  SetBatchFieldsReadOnly(*this, false);
  {
    // The placeholder and the item's dates are the rule's own writes.
    TSwitchCleared quiet(sw.G_Valid2);
    PutLine(*this, u"TI032", kLineBatchPlaceholder);
    TSwitchCleared dates(FTI033);
    const ItemValidity v = ValidityOf(*this);
    if (v.found) DEF_TI033_TI034(v.unit, v.validity, v.retest, cdsMain->FieldByName(u"TG003"));
    PutLine(*this, u"TI064", HeadText(*this, u"TG003"));
  }
  // A receipt's batches come with the receipt.
  SetLineColumnReadOnly(u"TI032", BatchLineText(*this, u"TI004C1") == u"27");
}

void TdmLemi05::cdsBody1TI032Validate(Field* Sender) {
  if (!Sw().G_Valid2 || FAutoLotNo) return;
  TakeBatch(*this, Sender, u"TI033", u"TI034", u"TI064", &PutLine);
}

void TdmLemi05::cdsBody1TI033Validate(Field* Sender) {
  DateFieldValidate(Sender);
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2 || !FTI033) return;
  const WideString expiry = Sender->AsWideString();
  if (expiry.empty()) {
    TSwitchCleared quiet(sw.G_Valid2);
    PutLine(*this, u"TI064", u"");
    return;
  }
  const WideString control = BatchLineText(*this, u"MB022C");
  if (BatchRequired(control) && HeadText(*this, u"MQ094C") == u"1")
    PutAutomaticBatch(*this, cdsBody1->FieldByName(u"TI032"), expiry);
  if (cdsBody1TI033ValidateChange || cdsBody1TI064ValidateChange || !IsBatchControlled(control)) return;
  if (!Brain || Brain->ZqMessage(u"C", u"102602",
                                 {Variant(FieldLabelOf(cdsBody1, u"TI034")),
                                  Variant(FieldLabelOf(cdsBody1, u"TI064"))}) != plat::ui::mrOk)
    return;
  TSwitchCleared done(cdsBody1TI033ValidateChange, false);
  cdsBody1TI033ValidateChange = true;
  const ItemValidity v = ValidityOf(*this);
  const WideString unit = ValidityUnit(v.unit);
  const bool atEnd = AtMonthEnd(expiry);
  WideString made = IncYMD(Variant(expiry), unit, -v.validity);
  if (unit != u"D") {
    made = atEnd ? IncYMD(Variant(WideString(made.substr(0, 6)) + u"01"), u"M", 1) : made;
    made = IncYMD(Variant(made), u"D", atEnd ? -1 : 1);
  }
  PutLine(*this, u"TI064", made);
  WideString retest = made;
  if (v.retest != 0) {
    retest = IncYMD(Variant(expiry), unit, -(v.validity - v.retest));
    if (MonthDay(expiry) == u"0228" && atEnd) retest = IncYMD(Variant(retest), u"D", 1);
  }
  PutLine(*this, u"TI034", retest);
}

void TdmLemi05::cdsBody1TI064Validate(Field* Sender) {
  DateFieldValidate(Sender);
  if (!Sw().G_Valid2 || cdsBody1TI033ValidateChange || cdsBody1TI064ValidateChange) return;
  if (!IsBatchControlled(BatchLineText(*this, u"MB022C"))) return;
  if (!Brain || Brain->ZqMessage(u"C", u"102602",
                                 {Variant(FieldLabelOf(cdsBody1, u"TI033")),
                                  Variant(FieldLabelOf(cdsBody1, u"TI034"))}) != plat::ui::mrOk)
    return;
  TSwitchCleared done(cdsBody1TI064ValidateChange, false);
  cdsBody1TI064ValidateChange = true;
  const ItemValidity v = ValidityOf(*this);
  if (v.found) DEF_TI033_TI034(v.unit, v.validity, v.retest, Sender);
}

void TdmLemi05::CheckLineBatch() {
  if (BatchLineText(*this, u"TI032").empty() && BatchLineText(*this, u"TI061") == u"N" &&
      FieldNumberOf(cdsBody1->FieldByName(u"TI014")) != 0) {
    const ItemValidity v = ValidityOf(*this);
    if (!v.found || !Brain) return;
    if (BatchRequired(v.control)) {
      Brain->ZqMessage(u"E", u"100022", {Variant(u"")});
      plat::Abort();
    }
    if (v.control == u"W") Brain->ZqMessage(u"W", u"100028", {Variant(u"")});
  }
}

void TdmLemi05::cdsBody1AfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1AfterScroll(DataSet);
  if (!cdsBody1->Active()) return;
  TLemi05FormContract* w = Win();
  auto* tax = w ? dynamic_cast<plat::ui::BarItem*>(w->WindowControl(u"btnTax")) : nullptr;
  if (tax) tax->SetEnabled(false);
  const bool several = BatchLineText(*this, u"TI061") == u"Y";
  SetFootState(*this, several);
  const TDataPhase phase = DoubleContract() ? DoubleContract()->DataPhase() : dpBrowse;
  if (tax && phase == dpBrowse && w->MayEnterDuties() && HeadText(*this, u"TG037") == u"Y") tax->SetEnabled(true);
  const WideString control = BatchLineText(*this, u"MB022C");
  SetBatchFieldsReadOnly(*this,
                         !((IsBatchControlled(control) || control == u"N") && BatchLineText(*this, u"TI061") == u"N"));
}

// ---- Batch rows -------------------------------------------------------------------------------

void TdmLemi05::cdsFootNewRecord(plat::data::DataSet*) {
  const WideString control = BatchLineText(*this, u"MB022C");
  if (!IsBatchControlled(control)) return;
  const ItemValidity v = ValidityOf(*this);
  if (v.found) {
    if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
    DEF_TI033_TI034(v.unit, v.validity, v.retest, cdsMain->FieldByName(u"TG003"));
  }
  const WideString numbering = HeadText(*this, u"MQ094C");
  if (!BatchRequired(control) || (numbering != u"1" && numbering != u"2")) return;
  const WideString date =
      numbering == u"1" ? cdsFoot->FieldByName(u"TP023")->AsWideString() : HeadText(*this, u"TG003");
  PutAutomaticBatch(*this, cdsFoot->FieldByName(u"TP004"), date);
}

void TdmLemi05::cdsFootTP004Validate(Field* Sender) {
  if (!Sw().G_Valid2 || FAutoLotNo) return;
  TakeBatch(*this, Sender, u"TP023", u"TP024", u"TP025", &PutFoot);
}

void TdmLemi05::cdsFootTP005Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2 || !Brain) return;
  if (Brain->GetKeyValue(u"SYS024") != u"3" || BatchLineText(*this, u"MB091C") != u"Y") return;
  Field* packing = cdsFoot->FieldByName(u"TP006");
  if (FieldNumberOf(packing) != 0 &&
      Brain->ZqMessage(u"C", u"100060", {Variant(packing->DisplayLabel())}) != plat::ui::mrOk)
    return;
  const Variant converted = Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(BatchLineText(*this, u"TI010")), Variant(Sender->AsFloat()),
                                        Variant(BatchLineText(*this, u"TI016")),
                                        Variant(BatchLineText(*this, u"TI031")), Variant(u"")}));
  TSwitchCleared quiet(sw.G_Valid2);
  SetFieldByVariant(packing, Variant(plat::FloatToStr(AnswerNumber(converted, 0))), true);
}

void TdmLemi05::cdsFootTP006Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2 || !Brain) return;
  if (Brain->GetKeyValue(u"SYS024") != u"3" || BatchLineText(*this, u"MB091C") != u"Y") return;
  const Variant converted = Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(BatchLineText(*this, u"TI010")), Variant(Sender->AsFloat()),
                                        Variant(BatchLineText(*this, u"TI031")),
                                        Variant(BatchLineText(*this, u"TI016")), Variant(u"")}));
  TSwitchCleared quiet(sw.G_Valid2);
  SetFieldByVariant(cdsFoot->FieldByName(u"TP005"), Variant(plat::FloatToStr(AnswerNumber(converted, 0))), true);
}

void TdmLemi05::cdsFootTP023Validate(Field* Sender) {
  DateFieldValidate(Sender);
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2 || !FTI033) return;
  const WideString expiry = Sender->AsWideString();
  TSwitchCleared quiet(sw.G_Valid2);
  if (expiry.empty()) {
    PutFoot(*this, u"TP025", u"");
    return;
  }
  const WideString control = BatchLineText(*this, u"MB022C");
  if (BatchRequired(control) && HeadText(*this, u"MQ094C") == u"1") {
    plat::ScopeExit lookupAgain([this] { FAutoLotNo = false; });
    FAutoLotNo = true;
    PutFoot(
        *this, u"TP004",
        GetLotno(cdsBody1->FieldByName(u"TI010"), BatchLineText(*this, u"TI010"), expiry, HeadText(*this, u"MQ095C")));
  }
  if (!IsBatchControlled(control)) return;
  const ItemValidity v = ValidityOf(*this);
  PutFoot(*this, u"TP025",
          IncYMD(Variant(expiry), ValidityUnit(v.unit),
                 -static_cast<int>(FieldNumberOf(BatchLineField(*this, u"MB023C")))));
}
