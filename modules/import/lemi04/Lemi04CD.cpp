// The shipping invoice's rules: the header's defaults and checks, and the
// line rules that fill a line from its purchase-order line, keep its
// quantity within what the order line still has open, convert between the
// purchase unit and the package unit, and price it.
//
// Quantities, prices and amounts are written as text through the fields'
// own entry conversion, which rounds them to their display category: the
// order of the writes below is part of the behaviour.
#include "modules/import/lemi04/Lemi04CD.h"

#include "framework/double/DoubleCF.h"
#include "framework/double/FieldDapper.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;
using salesanswers::FirstNumberOf;

PLAT_DEFINE_CLASS(TdmLemi04, TdmDouble);

TdmLemi04::TdmLemi04(plat::Component* AOwner) : TdmDouble(AOwner) {}

// Hands out a reference, so a rule that clears G_Valid acts on the window's own switch. Without a
// window the module's FNoWindow takes its place and the rules guard one another in the same way.
TLemi04Switches& TdmLemi04::Sw() {
  if (TLemi04FormContract* w = Win()) return w->Switches();
  return FNoWindow;
}

namespace {

WideString Text(plat::data::DataSet* ds, WideView name) { return FieldTextOf(ds, name); }

void PutText(Field* field, WideView value) { SetFieldByString(field, value, false); }

// A number written as the person would type it, so that its field rounds it.
void PutNumber(Field* field, double value) { SetFieldByVariant(field, Variant(value), true); }

// Aborts even when there is no broker to show the message, so the code after a call can rely on
// the refused case being gone.
[[noreturn]] void Refuse(TBrokers* brain, WideView code, const Variant& arg = Variant(u"")) {
  if (brain) brain->ZqMessage(u"E", code, {arg});
  plat::Abort();
}

bool InEdit(plat::data::DataSet* ds) {
  return ds->State() == plat::data::dsEdit || ds->State() == plat::data::dsInsert;
}

}  // namespace

// ---- Header ------------------------------------------------------------------------------------

void TdmLemi04::DefaultData() {
  TdmDouble::DefaultData();
  const WideString today = TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : TODAY();
  // Without a broker the closing month is empty text, which sorts before any date, so today is
  // proposed.
  const WideString closing = Brain ? Brain->GetKeyValue(u"SYS011") : WideString();
  // In a month before the closing month a new S/I gets no date of today:
  // it could not be saved on it.
  if (plat::Copy(today, 1, 6) >= closing) PutText(cdsMain->FieldByName(u"TE002"), today);
  BasCheck(cdsMain->FieldByName(u"TE002"), u"CMSMB", u"02", u"TE004,TE004C", u"N");
}

void TdmLemi04::cdsMainTE001Validate(Field* Sender) { KeyCheck(Sender, u"IPSTE", u"01", u"TE001", u"E"); }

void TdmLemi04::cdsMainTE002Validate(Field* Sender) {
  DateFieldValidate(Sender);
  // Six characters are the year and month, and text order equals date order only while both sides
  // are written that way. An empty date is let through, and an empty SYS011 refuses nothing.
  const WideString date = Sender->AsString();
  // Compared as text: every day of the closing month itself passes.
  if (!date.empty() && plat::Copy(date, 1, 6) < (Brain ? Brain->GetKeyValue(u"SYS011") : WideString()))
    Refuse(Brain, u"100013");
}

void TdmLemi04::cdsMainTE003Validate(Field* Sender) {
  Variant out;
  const bool found = GetCheckData(Sender, u"PURMA", u"01", Variant(), out);
  // An unknown code is only warned about and stays in the field, while TE003C is emptied so that
  // it does not show the name of the former code. An empty code clears the name without a message.
  if (!found && !Sender->AsString().empty() && Brain)
    Brain->ZqMessage(u"W", u"000004", {Variant(Sender->DisplayLabel())});
  PutText(cdsMain->FieldByName(u"TE003C"), found ? AnswerText(out, 1) : WideString());
}

void TdmLemi04::cdsMainTE004Validate(Field* Sender) {
  if (Sender->AsString().empty()) PutText(cdsMain->FieldByName(u"TE004C"), u"");
  BasCheck(Sender, u"CMSMB", u"01", u"TE004C", u"E");
}

// ---- The order line -------------------------------------------------------------------------------

void TdmLemi04::cdsBody1TF002Validate(Field*) { PutText(cdsBody1->FieldByName(u"TF003"), u""); }

// cdsBody1TF004Validate returns at once on an empty TF004, so emptying it here looks nothing up
// for half a key.
void TdmLemi04::cdsBody1TF003Validate(Field*) { PutText(cdsBody1->FieldByName(u"TF004"), u""); }

// The item comes from TD004C, which cdsBody1TF004Validate fills. It has to be in the line before a
// held quantity or held packages are asked for, or the counters get the wrong item.
Variant TdmLemi04::OrderLineValues() const {
  return plat::VarArrayOf({Variant(Text(cdsBody1, u"TD004C")), Variant(Text(cdsBody1, u"TF002")),
                           Variant(Text(cdsBody1, u"TF003")), Variant(Text(cdsBody1, u"TF004"))});
}

// Without a broker nothing counts as held, so the whole of UnReach is then open.
double TdmLemi04::HeldQuantity() const {
  return Brain ? FirstNumberOf(Brain->GetCounter(u"OnHold", OrderLineValues())) : 0.0;
}

double TdmLemi04::HeldPackages() {
  if (!Brain) return 0.0;
  PurStr2 = Brain->GetCounter(u"OnHoldPACK", OrderLineValues());
  return FirstNumberOf(PurStr2);
}

void TdmLemi04::cdsBody1TF004Validate(Field* Sender) {
  plat::data::DataSet* line = cdsBody1;
  if (Text(line, u"TF002").empty() || Text(line, u"TF003").empty() || Text(line, u"TF004").empty()) return;
  // The rules of TF009, TF013 and TF015 return while G_Valid is cleared. Without this the writes
  // below would start them: an order line with nothing left open would be refused for its zero
  // quantity before it was filled, and the packages would be converted from a half-filled line.
  TSwitchCleared quiet(Sw().G_Valid);
  const Variant key =
      plat::VarArrayOf({Variant(Text(line, u"TF002")), Variant(Text(line, u"TF003")), Variant(Text(line, u"TF004")),
                        Variant(Text(cdsMain, u"TE003")), Variant(Text(cdsMain, u"TE004"))});
  Variant out;
  if (!GetCheckData(Sender, u"PURTD", u"11", key, out)) {
    // The unknown line number is emptied before the refusal, which comes before any field of the
    // line has been filled.
    Sender->Clear();
    Refuse(Brain, u"100061");
  }
  auto put = [&](WideView name, int at) { PutText(line->FieldByName(name), AnswerText(out, at)); };
  put(u"TF005", 1);
  put(u"MC002C", 2);
  put(u"TD004C", 3);
  put(u"TD005C", 4);
  put(u"TD006C", 5);
  // Kept beyond this call: the rule of TF009 measures a typed quantity against UnReach, as the
  // rule of TF013 does with UnReach2 for the packages.
  UnReach = AnswerNumber(out, 6);
  PutNumber(line->FieldByName(u"TF006"), AnswerNumber(out, 7));
  // This amount is provisional and is replaced by PriceAmounts at the end, once TF009 holds the
  // proposed quantity.
  PutNumber(line->FieldByName(u"TF010"), AnswerNumber(out, 8));
  put(u"TD012C", 9);
  put(u"TD009C", 10);
  put(u"TF014", 15);
  // The confirmed date starts as the expected one.
  put(u"TF015", 9);
  put(u"MB091C", 16);
  put(u"TD020C", 16);
  UnReach2 = AnswerNumber(out, 14);
  // Must follow the write of TF014, because the package unit decides whether TF013 can be typed.
  PackageFieldState();

  // With 100 on the order line and 30 held, 70 is proposed; at a TF006 of 2.5 PriceAmounts then
  // makes TF010 175. TD004C has to be filled by now, since the counter is asked with it.
  PurStr = HeldQuantity();
  PutNumber(line->FieldByName(u"TF009"), UnReach - PurStr);
  PutNumber(line->FieldByName(u"TF013"), UnReach2 - HeldPackages());
  // The order's amount is of the whole order line: the line ships only the
  // open quantity proposed, and the declaration takes its amount from here.
  PriceAmounts();
}

// ---- Prices, quantities and packages -----------------------------------------------------------

void TdmLemi04::CHeckZero(Field* Field) {
  // Null and zero pass; only a value below zero is refused.
  if (!Field->IsNull() && Field->AsFloat() < 0) Refuse(Brain, u"100012");
}

void TdmLemi04::PriceAmounts() {
  // Read back from the field and not passed in, so the amounts rest on the quantity as its field
  // rounded it. TF009 must therefore be written before this is called.
  const double quantity = FieldNumberOf(cdsBody1, u"TF009");
  PutNumber(cdsBody1->FieldByName(u"TF010"), quantity * FieldNumberOf(cdsBody1, u"TF006"));
  PutNumber(cdsBody1->FieldByName(u"TF011"), quantity * FieldNumberOf(cdsBody1, u"TF007"));
  PutNumber(cdsBody1->FieldByName(u"TF012"), quantity * FieldNumberOf(cdsBody1, u"TF008"));
}

// Only TF011 depends on TF007, so the other two amounts stay as they are. G_Valid is not tested,
// so the amount follows the price even while the switch is cleared.
void TdmLemi04::cdsBody1TF007Validate(Field* Sender) {
  CHeckZero(Sender);
  PutNumber(cdsBody1->FieldByName(u"TF011"), FieldNumberOf(cdsBody1, u"TF009") * Sender->AsFloat());
}

void TdmLemi04::cdsBody1TF008Validate(Field* Sender) {
  CHeckZero(Sender);
  PutNumber(cdsBody1->FieldByName(u"TF012"), FieldNumberOf(cdsBody1, u"TF009") * Sender->AsFloat());
}

void TdmLemi04::cdsBody1TF011Validate(Field* Sender) { CHeckZero(Sender); }

// A true result also vouches for the broker, which the callers then use without testing it.
bool TdmLemi04::PackageFollowsQuantity() const {
  return Brain && Brain->GetKeyValue(u"SYS024") == u"3" && Text(cdsBody1, u"MB091C") == u"Y";
}

// Uses the broker untested, so call it only after PackageFollowsQuantity has returned true.
double TdmLemi04::Converted(double Quantity, WideView From, WideView To) const {
  return FirstNumberOf(Brain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(Text(cdsBody1, u"TD004C")), Variant(Quantity),
                                        Variant(WideString(From)), Variant(WideString(To)), Variant(WideString())})));
}

void TdmLemi04::cdsBody1TF009Validate(Field* Sender) {
  if (!Sw().G_Valid) return;
  // TF009 and TF013 are worked out from each other. Without the guard a typed 25 at 12 to a
  // package would give 2.08 packages, which converted back would overwrite the 25 with 24.96.
  TSwitchCleared quiet(Sw().G_Valid);
  if (Sender->IsNull() || Sender->AsFloat() <= 0) Refuse(Brain, u"100006", Variant(Sender->DisplayLabel()));
  const Variant key = plat::VarArrayOf({Variant(Text(cdsBody1, u"TF002")), Variant(Text(cdsBody1, u"TF003")),
                                        Variant(Text(cdsBody1, u"TF004")), Variant(Text(cdsMain, u"TE003")),
                                        Variant(Text(cdsMain, u"TE004"))});
  Variant out;
  // The order line is asked again because its open quantity may have moved since the line was
  // filled. If the lookup fails, UnReach keeps its last value.
  if (GetCheckData(Sender, u"PURTD", u"06", key, out)) UnReach = AnswerNumber(out, 6);
  PurStr = HeldQuantity();
  const double quantity = Sender->AsFloat();
  // Only a warning: with 100 on the order line and 30 held, 70 passes silently, while 71 brings
  // the message and is still kept.
  if (quantity > UnReach - PurStr && Brain) Brain->ZqMessage(u"W", u"100046", {Variant(Sender->DisplayLabel())});
  PriceAmounts();
  if (!PackageFollowsQuantity()) return;
  Field* packages = cdsBody1->FieldByName(u"TF013");
  // Packages already entered are replaced only on consent. Without it they stay beside the new
  // quantity, whose amounts are already up to date.
  if (FieldNumberOf(packages) != 0 &&
      Brain->ZqMessage(u"C", u"100060", {Variant(packages->DisplayLabel())}) != plat::ui::mrOk)
    return;
  PutNumber(packages, Converted(quantity, Text(cdsBody1, u"TD009C"), Text(cdsBody1, u"TF014")));
}

void TdmLemi04::cdsBody1TF013Validate(Field* Sender) {
  if (!Sw().G_Valid) return;
  TSwitchCleared quiet(Sw().G_Valid);
  CHeckZero(Sender);
  if (Sender->AsFloat() > UnReach2 - HeldPackages() && Brain)
    Brain->ZqMessage(u"W", u"100098", {Variant(Sender->DisplayLabel())});
  // The units run the other way here, from package to purchase unit. The rule of TF009 stays quiet
  // under the cleared switch, so the amounts have to be worked out below, after the quantity is
  // written.
  if (PackageFollowsQuantity())
    PutNumber(cdsBody1->FieldByName(u"TF009"),
              Converted(Sender->AsFloat(), Text(cdsBody1, u"TF014"), Text(cdsBody1, u"TD009C")));
  PriceAmounts();
}

void TdmLemi04::cdsBody1TF015Validate(Field* Sender) {
  // While cdsBody1TF004Validate fills the line the switch is cleared, so an expected date before
  // the closing month does not stop the filling; a date typed later is checked.
  if (!Sw().G_Valid) return;
  DateFieldValidate(Sender);
  const WideString date = Sender->AsString();
  if (!date.empty() && plat::Copy(date, 1, 6) < (Brain ? Brain->GetKeyValue(u"SYS011") : WideString()))
    Refuse(Brain, u"100013");
}

// ---- The line's state -------------------------------------------------------------------------

void TdmLemi04::PackageFieldState() {
  // Does nothing unless the line is being edited or inserted, which is why the after-open and
  // before-edit handlers set the field directly.
  if (!FieldDapper || !InEdit(cdsBody1)) return;
  FieldDapper->DynamicSetFieldReadOnly(cdsBody1->FieldByName(u"TF013"), Text(cdsBody1, u"TF014").empty());
}

void TdmLemi04::cdsBody1BeforePost(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforePost(DataSet);
  // Only a new line can bring in a duplicate key, because cdsBody1AfterScroll closes the three key
  // fields once a line has them all.
  if (DataSet->State() != plat::data::dsInsert) return;
  if (CheckBodyDuplicate(this, cdsBody1->FieldByName(u"TF001"), u"TF002+TF003+TF004", false))
    Refuse(Brain, u"000002",
           Variant(FieldLabelOf(cdsBody1, u"TF002") + u"+" + FieldLabelOf(cdsBody1, u"TF003") + u"+" +
                   FieldLabelOf(cdsBody1, u"TF004")));
}

void TdmLemi04::cdsBody1AfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1AfterScroll(DataSet);
  PackageFieldState();
  if (!FieldDapper) return;
  // A line names its order line once: the key stays open until all of it
  // is typed.
  const bool keyed =
      !Text(cdsBody1, u"TF002").empty() && !Text(cdsBody1, u"TF003").empty() && !Text(cdsBody1, u"TF004").empty();
  // The setting belongs to the field and not to the row, so it is made anew at each scroll: moving
  // from a complete line to a new one opens the key again.
  for (const char16_t* name : {u"TF002", u"TF003", u"TF004"})
    FieldDapper->DynamicSetFieldReadOnly(cdsBody1->FieldByName(name), keyed);
}

void TdmLemi04::cdsBody1AfterOpen(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1AfterOpen(DataSet);
  if (FieldDapper)
    FieldDapper->DynamicSetFieldReadOnly(cdsBody1->FieldByName(u"TF013"), Text(cdsBody1, u"TF014").empty());
}

void TdmLemi04::cdsBody1BeforeEdit(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforeEdit(DataSet);
  // The line is not yet in edit state at this point, so PackageFieldState would return without
  // setting anything.
  if (FieldDapper)
    FieldDapper->DynamicSetFieldReadOnly(cdsBody1->FieldByName(u"TF013"), Text(cdsBody1, u"TF014").empty());
}
