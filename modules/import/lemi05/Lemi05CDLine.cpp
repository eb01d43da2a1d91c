// A declaration line's take-over of a purchase-order line (or, for an order
// type of kind "27", of its receipt line), its open quantities, the
// quantity and packing-quantity rules with their unit conversions, the
// prepayment reference, and its checks before it is posted.
//
// Every write goes through the field writers, so the written field's own
// rule runs as part of the take-over as far as the window's switches let
// it: the order of the writes below is part of the behaviour. A rule that
// must not hear its own writes clears G_Valid2 for them (TSwitchCleared),
// which comes back on every way out.
#include <cmath>
#include <exception>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;
using salesanswers::FirstNumberOf;

namespace {

// A batch number still to be given on a batch-controlled single-batch line.
constexpr char16_t kBatchPlaceholder[] = u"********************";

bool BatchControlled(WideView control) { return control == u"Y" || control == u"W" || control == u"T"; }
// Of the codes BatchControlled accepts, "W" is missing here: such a line gets the batch fields
// opened and dated, but no automatic number is fetched for it and TI014's rule puts no placeholder
// in.
bool BatchNumbered(WideView control) { return control == u"Y" || control == u"T"; }

// The period unit of the order line's item as the date rules count it:
// "2" (or "M") months, "3" (or "Y") years, any other code days.
WideString PeriodUnit(WideView unit) {
  if (unit == u"2" || unit == u"M") return u"M";
  if (unit == u"3" || unit == u"Y") return u"Y";
  return u"D";
}

// Element i of an answer as a number, 0 where it is empty or no number.
double NumberAt(const Variant& answer, int i) {
  const WideString text = plat::Trim(AnswerText(answer, i));
  return text.empty() ? 0.0 : AnswerNumber(answer, i);
}

// The message alone would let the caller carry on; Abort is what ends the rule, so nothing written
// after a call to Refuse runs.
void Refuse(TdmLemi05& dm, WideView code) {
  dm.Brain->ZqMessage(u"E", code, {Variant(u"")});
  plat::Abort();
}

// Null and zero both pass; a value below zero is turned away.
void RefuseNegative(TdmLemi05& dm, Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() < 0) Refuse(dm, u"100012");
}

}  // namespace

// ---- Shared by the line rules ----------------------------------------------------------------

void TdmLemi05::SetLineReadOnly(WideView FieldName, bool ReadOnly) {
  // Does nothing when the line has no such field or FieldDapper is not there, so the batch and
  // packing rules can call it without checking first.
  Field* field = cdsBody1->FindField(FieldName);
  if (FieldDapper && field) FieldDapper->DynamicSetFieldReadOnly(field, ReadOnly);
}

namespace {

Field* LineField(TdmLemi05& dm, WideView name) { return dm.cdsBody1->FieldByName(name); }

void PutText(TdmLemi05& dm, WideView name, WideView value) { SetFieldByString(LineField(dm, name), value, false); }

// Numbers go in as edit text, so that each field's own text handler (the
// percentages, the amount decimals) treats them as typed ones.
void PutNumber(TdmLemi05& dm, WideView name, double value) {
  SetFieldByVariant(LineField(dm, name), Variant(value), true);
}

WideString LineText(TdmLemi05& dm, WideView name) { return FieldTextOf(dm.cdsBody1, name); }
double LineNumber(TdmLemi05& dm, WideView name) { return FieldNumberOf(dm.cdsBody1, name); }

// The three parts name an order line together, so one empty part counts as no order line: the
// take-over then waits and SUMTI01429 reports zeros.
bool OrderLineGiven(TdmLemi05& dm) {
  return !LineText(dm, u"TI004").empty() && !LineText(dm, u"TI005").empty() && !LineText(dm, u"TI006").empty();
}

// [TI004, TI005, TI006, TG006, TG005, TG017]: what the order line's checks
// are asked with.
Variant OrderLineValues(TdmLemi05& dm) {
  // The take-over and OpenQuantity both ask PURTD "23" with this array, so a change to its order
  // or length reaches both.
  return plat::VarArrayOf({Variant(LineText(dm, u"TI004")), Variant(LineText(dm, u"TI005")),
                           Variant(LineText(dm, u"TI006")), Variant(FieldTextOf(dm.cdsMain, u"TG006")),
                           Variant(FieldTextOf(dm.cdsMain, u"TG005")), Variant(FieldTextOf(dm.cdsMain, u"TG017"))});
}

// [TG006, TG017, TG005, TI011, TI012]: the prepayment's header.
std::vector<Variant> PrepaymentValues(TdmLemi05& dm) {
  // Handed out as a vector because TI013's rule appends its own value as a sixth element, while
  // the two IPSTA checks send the five as they are.
  return {Variant(FieldTextOf(dm.cdsMain, u"TG006")), Variant(FieldTextOf(dm.cdsMain, u"TG017")),
          Variant(FieldTextOf(dm.cdsMain, u"TG005")), Variant(LineText(dm, u"TI011")), Variant(LineText(dm, u"TI012"))};
}

// The item is in a state the declaration type refuses or warns about.
bool ItemStopped(TdmLemi05& dm, Field* Sender, WideView item) {
  const Variant date(FieldTextOf(dm.cdsMain, u"TG003"));
  Variant found;
  dm.GetCheckData(Sender, u"INVMB", u"16", plat::VarArrayOf({Variant(WideString(item)), date, date}), found);
  return AnswerFound(found);
}

// Both the system setting and the item's MB091C have to agree. MB091C comes from the order line's
// answer, so before a take-over has filled it the quantities and packing quantities do not drive
// each other.
bool PackingFollowsQuantity(TdmLemi05& dm) {
  return dm.Brain->GetKeyValue(u"SYS024") == u"3" && LineText(dm, u"MB091C") == u"Y";
}

// A quantity of the line's item converted by the server ("UnitConvert",
// element 0, written as it comes).
double Converted(TdmLemi05& dm, double quantity, WideView from, WideView to) {
  // The item is read from the line, not passed in, so TI010 has to be there before a quantity is
  // converted.
  const Variant reply = dm.Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(LineText(dm, u"TI010")), Variant(quantity), Variant(WideString(from)),
                                        Variant(WideString(to)), Variant(WideString())}));
  return FirstNumberOf(reply);
}

// Packages already there are converted over only once the person agrees.
bool MayConvertOver(TdmLemi05& dm, WideView target) {
  // An empty or zero target has nothing to lose and is converted without a question. When the
  // person declines, the typed quantity stands and the packing quantity stays as it was.
  if (LineNumber(dm, target) == 0) return true;
  return dm.Brain->ZqMessage(u"C", u"100060", {Variant(LineField(dm, target)->DisplayLabel())}) == plat::ui::mrOk;
}

}  // namespace

// ---- A new line ------------------------------------------------------------------------------

void TdmLemi05::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  // With no answer held, cdsBody1TI006Change finds no array and takes nothing over from an earlier
  // line.
  FTI006Return = Variant::Null();
  PutText(*this, u"TI024", u"N");
  PutText(*this, u"TI025", u"N");
  {
    TLemi05Switches& sw = Sw();
    // G_Valid3 is down for this one write and back before the rates are set.
    TSwitchCleared batches(sw.G_Valid3, sw.G_Valid3);
    PutText(*this, u"TI061", u"N");
  }
  const Variant rows = Brain->GetCounter(
      u"SimpleSQL", plat::VarArrayOf({Variant(u"SELECT MB002,MB004 FROM $$IPSMB IPSMB "), Variant(u"MB002,MB004"),
                                      Variant(WideString()), Variant(u"N")}));
  const std::vector<Variant> found = salesanswers::AnswerRows(rows);
  // The stored rate is MB004 itself: the rate's text divides by 100 again.
  if (!found.empty()) {
    // The query has no condition, so the first row serves. The column after the first is MB004;
    // with no row at all TI047 is left alone.
    const Variant& row = found.front();
    // An MB004 of 0.05 goes in as the text 5 and is stored as 0.05 again.
    PutNumber(*this, u"TI047", AnswerNumber(row, plat::VarArrayLowBound(row, 1) + 1) * 100);
  }
  PutNumber(*this, u"TI049", 0);
  // The same 1 that the take-over falls back to when no prepayment header is found.
  PutNumber(*this, u"TA017C", 1);
}

// ---- Purchase-order type, number and line ------------------------------------------------------

void TdmLemi05::cdsBody1TI004Validate(Field* Sender) {
  // One write empties the rest of the key: TI005's rule clears TI006, whose own rule drops the
  // held answer and leaves G_Valid2 off. A new order type therefore never keeps the number and
  // line of the old one.
  PutText(*this, u"TI005", u"");
  PutText(*this, u"TI004C1", u"");
  Variant type;
  GetCheckData(Sender, u"CMSMQ", u"03", plat::VarArrayOf({Variant(Sender->AsString())}), type);
  // Element 5 is the kind that the take-over compares with "27". For an unknown type TI004C1 stays
  // empty and the line is treated as an ordinary order line.
  if (AnswerFound(type)) PutText(*this, u"TI004C1", AnswerText(type, 5));
}

void TdmLemi05::cdsBody1TI005Validate(Field*) { PutText(*this, u"TI006", u""); }

// First half of the take-over: checks the order line and leaves its answer in FTI006Return, from
// which cdsBody1TI006Change fills the line. G_Valid2 goes off here and comes back at the end of
// the change handler, so the quantity rules do not react in between.
void TdmLemi05::cdsBody1TI006Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  FTI006Return = Variant();
  sw.G_Valid2 = false;
  if (!OrderLineGiven(*this)) return;
  Variant answer;
  if (!GetCheckData(Sender, u"PURTD", u"23", OrderLineValues(*this), answer) || !AnswerFound(answer)) {
    FTI006Return = answer;
    Brain->ZqMessage(u"E", u"100061", {Variant(u"")});
    // The line number is emptied before the abort, so a number that was not found does not stay in
    // the field.
    SetFieldByString(Sender, u"", false);
    plat::Abort();
  }
  FTI006Return = answer;
  const WideString item = AnswerText(answer, 1);
  const WideString typeSetting = FieldTextOf(cdsMain, u"MQ040C");
  // MQ040C decides what a stopped item means: "N" refuses the line, "Y" lets it through with a
  // warning, and another value says nothing.
  const bool stopped = ItemStopped(*this, Sender, item);
  if (stopped && typeSetting == u"N") Refuse(*this, u"100640");
  // The order line's elements 11 and 12 have to match the header's TG017 and TG006. With element 0
  // at zero the comparison is skipped, as is the copying of the item in the change handler.
  if (AnswerNumber(answer, 0) != 0) {
    if (AnswerText(answer, 11) != FieldTextOf(cdsMain, u"TG017")) Refuse(*this, u"100156");
    if (AnswerText(answer, 12) != FieldTextOf(cdsMain, u"TG006")) Refuse(*this, u"100157");
  }
  // Lines made from a shipping invoice are named in one warning at the end.
  if (ItemStopped(*this, Sender, item) && typeSetting == u"Y" && !sw.mHaveMSG)
    Brain->ZqMessage(u"W", u"100131", {Variant(LineText(*this, u"TI003"))});
}

// Second half of the take-over: copies the answer held by the validate handler into the line, then
// settles the batch, the open quantities and the amount. G_Valid2 is off throughout, so what the
// quantity rules would derive is written out here.
void TdmLemi05::cdsBody1TI006Change(Field*) {
  TLemi05Switches& sw = Sw();
  sw.G_Valid2 = false;
  // Without a whole order line the guarded rules wait for one.
  if (!OrderLineGiven(*this)) return;
  // Runs on every way out, also when a write below refuses: the answer is used once, and the
  // quantity rules listen again.
  const plat::ScopeExit done([&] {
    FTI006Return = Variant::Null();
    sw.G_Valid2 = true;
  });
  if (!plat::VarIsArray(FTI006Return)) return;
  const Variant answer = FTI006Return;
  const double count = AnswerNumber(answer, 0);
  const bool fromReceipt = LineText(*this, u"TI004C1") == u"27";

  if (count != 0) {
    PutText(*this, u"TI010", AnswerText(answer, 1));
    PutText(*this, u"TI010C1", AnswerText(answer, 2));
    PutText(*this, u"TI010C2", AnswerText(answer, 3));
    // The order line's open quantity before other lines of this declaration are taken off; that
    // happens further down, once the batch is settled.
    mTI014 = NumberAt(answer, 4);
    PutNumber(*this, u"TI006C1", NumberAt(answer, 5));
    PutText(*this, u"TI016", AnswerText(answer, 6));
    // With "V" in element 29 the prepayment reference is not taken over, and TI011 to TI013 and
    // TA017C keep what they hold.
    if (AnswerText(answer, 29) != u"V") {
      // These three must be written in this order: TI011's rule empties TI012 and TI012's empties
      // TI013, so writing TI013 first would lose it. TI013's own rule then checks the complete
      // reference and can refuse it.
      PutText(*this, u"TI011", AnswerText(answer, 8));
      PutText(*this, u"TI012", AnswerText(answer, 9));
      PutText(*this, u"TI013", AnswerText(answer, 10));
      Variant opened;
      GetCheckData(LineField(*this, u"TI012"), u"IPSTA", u"09", Variant(plat::VarArray::Of(PrepaymentValues(*this))),
                   opened);
      PutNumber(*this, u"TA017C", AnswerFound(opened) ? NumberAt(opened, 2) : 1);
    }
    // A stored rate of 0.05 is written as 5, since the text handler divides by 100. The rate goes
    // in before the amount TI017, so that the duty worked out from the amount uses the new rate.
    PutNumber(*this, u"TI027", NumberAt(answer, 13) * 100);
    PutText(*this, u"MB091C", AnswerText(answer, 17));
    mTI029 = NumberAt(answer, 14);
  }

  // From here on the answer is used even when element 0 is zero, so the batch control, its periods
  // and the TI049 rate are refreshed in either case.
  PutText(*this, u"MB022C", AnswerText(answer, 18));
  PutNumber(*this, u"MB023C", NumberAt(answer, 19));
  PutNumber(*this, u"MB024C", NumberAt(answer, 20));
  PutNumber(*this, u"TI049", NumberAt(answer, 21) * 100);

  if (!fromReceipt) {
    PutText(*this, u"TI024", u"N");
  } else {
    PutText(*this, u"TI007", AnswerText(answer, 24));
    PutText(*this, u"TI008", AnswerText(answer, 25));
    PutText(*this, u"TI009", AnswerText(answer, 26));
    PutText(*this, u"TI024", u"Y");
  }

  // Looked up before the batch rules because a receipt that is found writes TI061, and TI061
  // decides which branch they take.
  Variant receipt;
  GetCheckData(LineField(*this, u"TI009"), u"PURTH", u"27",
               plat::VarArrayOf({Variant(LineText(*this, u"TI007")), Variant(LineText(*this, u"TI008")),
                                 Variant(LineText(*this, u"TI009"))}),
               receipt);
  if (AnswerFound(receipt)) {
    PutText(*this, u"TI061", AnswerText(receipt, 14));
    PutText(*this, u"TI024", u"Y");
    PutText(*this, u"TI032", AnswerText(receipt, 15));
  }

  const WideString control = LineText(*this, u"MB022C");
  static constexpr const char16_t* kBatchFields[] = {u"TI032", u"TI033", u"TI034", u"TI064"};
  auto batchFieldsReadOnly = [this](bool readOnly) {
    for (const char16_t* name : kBatchFields) SetLineReadOnly(name, readOnly);
  };
  if (BatchControlled(control) && LineText(*this, u"TI061") == u"N") {
    batchFieldsReadOnly(false);
    PutText(*this, u"TI032", kBatchPlaceholder);
    {
      TSwitchCleared dates(FTI033, FTI033);
      // TI033 and TI034 are worked out from the header date TG003, with elements 19 and 20 as the
      // period lengths; a unit of "2" makes them months. FTI033 is down meanwhile and comes back
      // after the call.
      DEF_TI033_TI034(PeriodUnit(AnswerText(answer, 30)), static_cast<int>(NumberAt(answer, 19)),
                      static_cast<int>(NumberAt(answer, 20)), cdsMain->FieldByName(u"TG003"));
    }
    PutText(*this, u"TI064", FieldTextOf(cdsMain, u"TG003"));
    SetLineReadOnly(u"TI061", false);
    const WideString automatic = FieldTextOf(cdsMain, u"MQ094C");
    if (BatchNumbered(control) && (automatic == u"1" || automatic == u"2")) {
      // FAutoLotNo is up for the number lookup alone and returns to its earlier value, even if the
      // lookup throws.
      const bool before = FAutoLotNo;
      const plat::ScopeExit lookupBack([&] { FAutoLotNo = before; });
      FAutoLotNo = true;
      // Mode "1" asks with the line's TI033, so the dates must have been written above; mode "2"
      // asks with the header date.
      const WideString from = automatic == u"1" ? LineText(*this, u"TI033") : FieldTextOf(cdsMain, u"TG003");
      PutText(*this, u"TI032",
              GetLotno(LineField(*this, u"TI032"), LineText(*this, u"TI010"), from, FieldTextOf(cdsMain, u"MQ095C")));
    }
  } else {
    // The fields are emptied before they are locked, so no batch data of an earlier order line is
    // left where nobody can edit it.
    for (const char16_t* name : kBatchFields) PutText(*this, name, u"");
    PutText(*this, u"TI061", u"N");
    batchFieldsReadOnly(true);
    SetLineReadOnly(u"TI061", true);
  }
  // An item with control "N" came through the branch above, so its four batch fields are empty by
  // now; they are opened again, while TI061 stays locked.
  if (control == u"N") batchFieldsReadOnly(false);

  if (count > 0) {
    if (!fromReceipt) {
      // For an order line, element 15 replaces element 14 as the packing limit. A receipt line
      // keeps element 14.
      mTI029 = NumberAt(answer, 15);
      const Variant others = SUMTI01429();
      const double used = AnswerNumber(others, 0);
      const double usedPacking = AnswerNumber(others, 1);
      // With 100 open and 40 on other lines, 60 is left. Quantities that CompareFloat finds equal
      // give an exact 0, not a tiny remainder, and a sum below 1e-8 counts as nothing used.
      if (std::fabs(used) >= 1e-8) mTI014 = CompareFloat(mTI014, used) == 0 ? 0.0 : mTI014 - used;
      if (std::fabs(usedPacking) >= 1e-8) {
        const double open = NumberAt(answer, 15);
        mTI029 = CompareFloat(open, usedPacking) == 0 ? 0.0 : open - usedPacking;
      }
      PutNumber(*this, u"TI014", mTI014);
      PutNumber(*this, u"TI029", mTI029);
    } else {
      // A receipt line takes its quantities as answered; what other lines of the declaration use
      // is not deducted.
      PutNumber(*this, u"TI014", NumberAt(answer, 27));
      PutNumber(*this, u"TI029", NumberAt(answer, 28));
    }
  }

  // TI014's rule would make this copy, but it is silent while G_Valid2 is off.
  PutNumber(*this, u"TI015", LineNumber(*this, u"TI014"));
  PutNumber(*this, u"TI030", LineNumber(*this, u"TI029"));
  // Comes after the packing quantities on purpose: an empty unit makes TI031's rule empty TI029
  // and TI030 again and lock them.
  PutText(*this, u"TI031", AnswerText(answer, 16));
  // 60 at a price of 2.5 gives 150. TI017's own rule listens to G_Valid, not G_Valid2, so this
  // write can still start the duty and VAT chain.
  PutNumber(*this, u"TI017", LineNumber(*this, u"TI014") * LineNumber(*this, u"TI006C1"));

  // An order line's own batch waits for its number; a receipt's batch stays.
  if (!fromReceipt) {
    // Needs TI014 in its final state: with nothing open there is no batch to wait for and TI032
    // ends up empty.
    const bool waits = BatchNumbered(control) && LineText(*this, u"TI061") == u"N" && LineNumber(*this, u"TI014") != 0;
    PutText(*this, u"TI032", waits ? kBatchPlaceholder : u"");
  }
}

// ---- Other lines of the same purchase-order line -------------------------------------------------

Variant TdmLemi05::SUMTI01429() {
  double quantity = 0, packing = 0;
  plat::data::ClientDataSet* clone = Body1Clone();
  // Reads a clone, so the line being edited keeps its place in cdsBody1. Without a whole order
  // line, or without rows, both sums stay 0.
  if (OrderLineGiven(*this) && clone && clone->Active() && !clone->IsEmpty()) {
    const WideString type = LineText(*this, u"TI004"), number = LineText(*this, u"TI005"),
                     line = LineText(*this, u"TI006"), own = LineText(*this, u"TI003");
    plat::data::ControlsOff quiet(clone);
    const plat::data::Bookmark position = clone->GetBookmark();
    const plat::ScopeExit back([&] {
      try {
        if (clone->BookmarkValid(position)) clone->GotoBookmark(position);
      } catch (const std::exception&) {
        // The clone's position is its own; a lost one is not the line's.
      }
    });
    for (clone->First(); !clone->Eof(); clone->Next()) {
      if (FieldTextOf(clone, u"TI004") != type || FieldTextOf(clone, u"TI005") != number ||
          FieldTextOf(clone, u"TI006") != line || FieldTextOf(clone, u"TI003") == own)
        continue;
      quantity += FieldNumberOf(clone, u"TI014");
      packing += FieldNumberOf(clone, u"TI029");
    }
  }
  return plat::VarArrayOf({Variant(quantity), Variant(packing)});
}

// ---- Quantities -----------------------------------------------------------------------------------

double TdmLemi05::OpenQuantity(Field* Sender) {
  // Asks for the order line afresh and leaves the result in mTI014 as well. An order line that is
  // not found counts as 0 open, so a positive quantity then brings the warning.
  Variant answer;
  GetCheckData(Sender, u"PURTD", u"23", OrderLineValues(*this), answer);
  mTI014 = AnswerFound(answer) ? NumberAt(answer, 4) : 0;
  const double used = AnswerNumber(SUMTI01429(), 0);
  if (std::fabs(used) >= 1e-8) mTI014 = CompareFloat(mTI014, used) == 0 ? 0.0 : mTI014 - used;
  return mTI014;
}

// A typed quantity carries on to the amount, to TI015 and, where packing follows, to TI029. Too
// large a quantity is only warned about and stays.
void TdmLemi05::cdsBody1TI014Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2) return;
  TSwitchCleared cascade(sw.G_Valid2);
  if (Sender->AsFloat() > OpenQuantity(LineField(*this, u"TI006")))
    Brain->ZqMessage(u"W", u"100046", {Variant(Sender->DisplayLabel())});
  const double quantity = Sender->AsFloat();
  PutNumber(*this, u"TI017", quantity * LineNumber(*this, u"TI006C1"));
  PutNumber(*this, u"TI015", quantity);
  // TI030 needs no write here: the last lines of TI029's rule run even with G_Valid2 off and copy
  // the new value to it.
  if (PackingFollowsQuantity(*this) && MayConvertOver(*this, u"TI029"))
    PutNumber(*this, u"TI029", Converted(*this, quantity, LineText(*this, u"TI016"), LineText(*this, u"TI031")));
  const WideString batch = LineText(*this, u"TI032");
  // A quantity on a line that needs a batch number puts the placeholder in; going back to 0 takes
  // it out. A real batch number is left alone both times.
  if (BatchNumbered(LineText(*this, u"MB022C")) && LineText(*this, u"TI061") == u"N" && batch.empty() && quantity != 0)
    PutText(*this, u"TI032", kBatchPlaceholder);
  else if (quantity == 0 && batch == kBatchPlaceholder)
    PutText(*this, u"TI032", u"");
}

// Measured against the same open quantity as TI014, but it does not write TI014 back: TI015 may
// differ from it, and of the packing quantities TI030 alone follows.
void TdmLemi05::cdsBody1TI015Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2) return;
  TSwitchCleared cascade(sw.G_Valid2);
  if (Sender->AsFloat() > OpenQuantity(LineField(*this, u"TI006")))
    Brain->ZqMessage(u"W", u"100046", {Variant(Sender->DisplayLabel())});
  if (PackingFollowsQuantity(*this) && MayConvertOver(*this, u"TI030"))
    PutNumber(*this, u"TI030",
              Converted(*this, Sender->AsFloat(), LineText(*this, u"TI016"), LineText(*this, u"TI031")));
}

// The reverse of TI014's rule: packages give the quantity. If 5 packages convert to 60 and the
// price is 2, TI014 and TI015 become 60 and TI017 becomes 120. The limit mTI029 is the one the
// take-over left, not a fresh answer.
void TdmLemi05::cdsBody1TI029Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (sw.G_Valid2) {
    if (Sender->AsFloat() > mTI029) Brain->ZqMessage(u"W", u"100098", {Variant(Sender->DisplayLabel())});
    if (PackingFollowsQuantity(*this)) {
      TSwitchCleared cascade(sw.G_Valid2);
      PutNumber(*this, u"TI014",
                Converted(*this, Sender->AsFloat(), LineText(*this, u"TI031"), LineText(*this, u"TI016")));
      PutNumber(*this, u"TI015", LineNumber(*this, u"TI014"));
    }
  }
  // Outside the switch test, so the amount and TI030 also follow when another rule or the
  // take-over writes TI029.
  PutNumber(*this, u"TI017", LineNumber(*this, u"TI014") * LineNumber(*this, u"TI006C1"));
  PutNumber(*this, u"TI030", Sender->AsFloat());
}

void TdmLemi05::cdsBody1TI030Validate(Field* Sender) {
  TLemi05Switches& sw = Sw();
  if (!sw.G_Valid2) return;
  TSwitchCleared cascade(sw.G_Valid2);
  if (Sender->AsFloat() > mTI029) Brain->ZqMessage(u"W", u"100046", {Variant(Sender->DisplayLabel())});
  if (PackingFollowsQuantity(*this))
    PutNumber(*this, u"TI015",
              Converted(*this, Sender->AsFloat(), LineText(*this, u"TI031"), LineText(*this, u"TI016")));
}

void TdmLemi05::ClearPackingQuantities() {
  // Acts on a line without a packing unit, and only while the data set is being edited, since the
  // writes below need that.
  if (!LineText(*this, u"TI031").empty() || !IsDataSetEditing(cdsBody1)) return;
  // TI029 goes first: its rule writes a number into TI030, which the next write then empties.
  PutText(*this, u"TI029", u"");
  PutText(*this, u"TI030", u"");
  SetLineReadOnly(u"TI029", true);
  SetLineReadOnly(u"TI030", true);
}

void TdmLemi05::cdsBody1TI031Validate(Field*) { ClearPackingQuantities(); }

void TdmLemi05::cdsBody1TI035Validate(Field* Sender) { RefuseNegative(*this, Sender); }

void TdmLemi05::cdsBody1TI036Validate(Field* Sender) { RefuseNegative(*this, Sender); }

// ---- Prepayment reference and self-financed offset ---------------------------------------------------

void TdmLemi05::cdsBody1TI011Validate(Field*) { PutText(*this, u"TI012", u""); }

// Keeps the reference consistent from the top down, like the order key: a changed part empties the
// one below it.
void TdmLemi05::cdsBody1TI012Validate(Field*) { PutText(*this, u"TI013", u""); }

void TdmLemi05::cdsBody1TI013Validate(Field* Sender) {
  if (Sender->AsString().empty()) return;
  std::vector<Variant> values = PrepaymentValues(*this);
  values.emplace_back(Sender->AsString());
  Variant line;
  // Two outcomes differ here: a failed check refuses the reference, while a check that passes
  // without a row gives ratio 0 and so an offset of 0.
  if (!GetCheckData(Sender, u"IPSTB", u"03", Variant(plat::VarArray::Of(std::move(values))), line))
    Refuse(*this, u"101974");
  mTI017 = AnswerFound(line) ? NumberAt(line, 1) : 0;
  PutNumber(*this, u"TI018", LineNumber(*this, u"TI017") * mTI017);
}

// Recomputes the offset from the prepayment's header alone, without TI013, and refuses nothing: a
// header that is not found gives 0. An amount of 1000 with a ratio of 0.3 gives 300 in TI018.
void TdmLemi05::TI017PrepaymentOffset() {
  Variant ratio;
  GetCheckData(LineField(*this, u"TI017"), u"IPSTA", u"04", Variant(plat::VarArray::Of(PrepaymentValues(*this))),
               ratio);
  mTI017 = AnswerFound(ratio) ? NumberAt(ratio, 1) : 0;
  PutNumber(*this, u"TI018", LineNumber(*this, u"TI017") * mTI017);
}

// ---- Line edit and post ---------------------------------------------------------------------------------

void TdmLemi05::cdsBody1BeforeEdit(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforeEdit(DataSet);
  // The decimals follow the header's currency.
  Validate_CMSMF();
}

void TdmLemi05::cdsBody1BeforePost(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforePost(DataSet);
  const bool withoutOrder =
      LineText(*this, u"TI004").empty() && LineText(*this, u"TI005").empty() && LineText(*this, u"TI006").empty();
  // Only a line with all three key parts empty is held to the ceiling; one filled part is enough
  // to skip it. The batch check runs either way.
  if (withoutOrder) CheckPriceCeiling();
  CheckLineBatch();
}

void TdmLemi05::CheckPriceCeiling() {
  Variant item;
  GetCheckData(LineField(*this, u"TI010"), u"INVMB", u"04", Variant(), item);
  // Items whose element 8 is not "Y" have no ceiling, and the price is not asked for.
  if (!AnswerFound(item) || AnswerText(item, 8) != u"Y") return;
  const double quantity = LineNumber(*this, u"TI014");
  const Variant price = Brain->GetCounter(
      u"PurUnitPrice", plat::VarArrayOf({Variant(FieldTextOf(cdsMain, u"TG006")), Variant(LineText(*this, u"TI010")),
                                         Variant(LineText(*this, u"TI016")), Variant(FieldTextOf(cdsMain, u"TG017")),
                                         Variant(u"N"), Variant(FieldTextOf(cdsMain, u"TG003")), Variant(quantity)}));
  // Element 9 is a fraction added to the price. A price of 10, a fraction of 0.1 and a quantity of
  // 5 give 55: an amount of 55 passes, 55.01 is refused. The whole amount TI017 is compared, not
  // the unit price.
  const double ceiling = RoundFloat(FirstNumberOf(price) * (1 + NumberAt(item, 9)) * quantity, NumberLength[6]);
  if (LineNumber(*this, u"TI017") > ceiling) Refuse(*this, u"100344");
}
