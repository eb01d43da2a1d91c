// The prepayment change's header and line rules: defaults, the document
// type, the prepayment whose values the change loads as its pre-change
// values, the version, the dates, the amounts, the names, the currency
// decimals, and the line's prepayment line and purchase-order reference.
//
// Fields a rule fills are written through their value, so that the written
// field's own rule runs as if a person had typed it: the order of the
// writes below is part of the behaviour.
#include "framework/double/DoubleCF.h"
#include "modules/import/ImportRules.h"
#include "modules/import/lemi03/Lemi03CDRules.h"
#include "platform/core/Text.h"
#include "platform/ui/Control.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using lemi03::Rules;
using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;

namespace {

WideString Version(int n) {
  // Pads on the left to four digits and never cuts: 7 becomes "0007", while 12345 stays "12345".
  WideString text = plat::IntToStr(n);
  while (text.size() < 4) text.insert(text.begin(), u'0');
  return text;
}

}  // namespace

// ---- Defaults ------------------------------------------------------------------------------------

void TdmLemi03::DefaultData() {
  TdmDouble::DefaultData();
  const Rules r(*this);
  // A month before the closing month SYS011 gets no date of today: the
  // document could not be saved on it.
  const WideString today = r.Today();
  // The first six characters are compared as text and an equal month passes, the same limit that
  // cdsMainTC025Validate applies. With SYS011 at "202405", "20240501" is written and "20240430" is
  // not.
  if (plat::Copy(today, 1, 6) >= r.Sys(u"SYS011")) Rules::PutText(r.F(u"TC025"), today);
  Rules::PutText(r.F(u"TC005"), u"1");
  // Typed rather than put, because TC013 must hold a fraction: cdsMainTC013Validate multiplies by
  // it directly.
  Rules::PutTyped(r.F(u"TC013"), u"10");
  Rules::PutText(r.F(u"TC010"), u"N");
  Rules::PutValue(r.F(u"TC125"), Variant(0));
  Rules::PutValue(r.F(u"TC028"), Variant(0));
  Rules::PutText(r.F(u"TC032"), u"N");
  Rules::PutText(r.F(u"MA003C"), r.Sys(u"SYS003"));
}

void TdmLemi03::DefaultBodyData() {
  TdmDouble::DefaultBodyData();
  Rules::PutText(Rules(*this).L(u"TD005"), u"N");
}

// ---- Type, prepayment and version ----------------------------------------------------------------

void TdmLemi03::cdsMainTC001Validate(Field* Sender) {
  const Rules r(*this);
  const WideString type = Sender->AsString();
  if (type.empty()) {
    Rules::PutText(r.F(u"TC001C"), u"");
    // The number is only valid within its type, so it goes with it. The empty write ends at the
    // first test of cdsMainTC002Validate, without asking the server.
    Rules::PutText(r.F(u"TC002"), u"");
    return;
  }
  Variant out;
  if (!r.Counted(Sender, u"CMSMQ", u"01", plat::VarArrayOf({Variant(type), Variant(u"A1"), Variant(r.User())}), out))
    r.Refuse(u"100007");
  if (AnswerFound(out)) {
    Rules::PutText(r.F(u"TC001C"), AnswerText(out, 1));
    // The version is looked up by type and number together, so a type changed after the number was
    // entered needs a new one. While the number is still empty, cdsMainTC002Validate sets the
    // version later.
    if (!r.S(r.F(u"TC002")).empty()) GetMaxVersion();
    r.F(AnswerText(out, 3) == u"4" ? WideView(u"TC025") : WideView(u"TC002"))->FocusControl();
    importrules::TakeTypeModes(Owner(), out);
    const bool signedOff = importrules::TypeSignedOff(*this, Sender, type);
    Rules::PutText(r.F(u"TC027"), signedOff ? u"0" : u"N");
  }
}

// Two server checks come before the load: IPSTC 01 must find nothing, then IPSTA 02 must return
// the prepayment. Failing either shows a message, empties the number box and aborts before a
// single field is written, so values already loaded stay as they were.
void TdmLemi03::cdsMainTC002Validate(Field* Sender) {
  const Rules r(*this);
  if (Sender->AsString().empty()) return;
  auto clearNumberBox = [this] {
    if (TLemi03FormContract* w = Win())
      if (auto* edit = dynamic_cast<plat::ui::Control*>(w->WindowControl(u"edTC002"))) edit->SetText(u"");
  };
  const Variant key = plat::VarArrayOf({Variant(r.S(r.F(u"TC001"))), Variant(Sender->AsString())});
  Variant pending;
  if (CheckReturn(Sender, u"IPSTC", u"01", key, pending, u"N")) {
    r.Message(u"E", u"100028");
    clearNumberBox();
    plat::Abort();
  }
  Variant row;
  if (!CheckReturn(Sender, u"IPSTA", u"02", key, row, u"N") || !salesanswers::HasValues(row)) {
    r.Message(u"E", u"100036");
    clearNumberBox();
    plat::Abort();
  }
  // Positions below count from 1 whatever the array's lower bound is: with low at 0, position 4
  // reads index 3.
  const int low = plat::VarArrayLowBound(row, 1);
  auto at = [&](int position) { return AnswerItem(row, low + position - 1); };
  auto text = [&](WideView name, int position) { Rules::PutValue(r.F(name), Variant(plat::VarToStr(at(position)))); };
  auto number = [&](WideView name, int position) {
    Rules::PutValue(r.F(name), Variant(salesanswers::NumberOf(at(position))));
  };
  text(u"TC033", 1);
  number(u"TC011", 2);
  number(u"TA017C", 2);
  number(u"TC013", 4);
  number(u"TC114", 5);
  number(u"TC115", 6);
  text(u"TC009", 13);
  text(u"TC006", 14);
  text(u"TA008C", 15);
  text(u"TA039C", 16);
  text(u"TA006C", 17);
  text(u"TA036C", 18);
  text(u"TA012C", 19);
  text(u"TA007C", 20);
  number(u"TA010C", 21);
  text(u"TA013C", 22);
  text(u"TA009C", 23);
  text(u"TA014C", 24);
  text(u"TA011C", 25);
  text(u"TA015C", 26);
  text(u"TC034", 27);
  number(u"TC112", 28);
  number(u"TA018C", 28);
  text(u"TC005", 34);
  number(u"TC024", 35);
  number(u"TC124", 35);
  // TC111 and TC113 are read back from the fields just written, so each pre-change copy starts
  // equal to its changed value and differs only once that one is edited.
  Rules::PutValue(r.F(u"TC111"), Variant(Rules::N(r.F(u"TC011"))));
  Rules::PutValue(r.F(u"TC113"), Variant(Rules::N(r.F(u"TC013"))));
  // Must follow TC011 and TC013, whose rules have just multiplied whatever TC012 held into TC014
  // and TC015. TC012 is zeroed first, so its own rule also yields zeros and no amount of an
  // earlier prepayment remains.
  for (const char16_t* zero : {u"TC012", u"TC014", u"TC015"}) Rules::PutValue(r.F(zero), Variant(0.0));
  if (!r.S(r.F(u"TC001")).empty()) GetMaxVersion();
  // TC005 was written without a scroll, so nothing else would refresh the label here.
  SetCategoryLabel();
}

// AdvCheck gets TC003C as the field for the highest version of this type and number, and TC003
// takes the one after it. A refused check leaves TC003 as it was; an empty TC003C means the first
// version.
void TdmLemi03::GetMaxVersion() {
  const Rules r(*this);
  Field* type = r.F(u"TC001");
  const Variant key = plat::VarArrayOf({Variant(r.S(type)), Variant(r.S(r.F(u"TC002")))});
  if (!AdvCheck(type, u"IPSTC", u"02", u"TC003C", key, u"N")) return;
  const WideString highest = plat::Trim(r.S(r.F(u"TC003C")));
  if (highest.empty()) {
    Rules::PutText(r.F(u"TC003"), u"0001");
    return;
  }
  // Only the part before a "." counts: "0009" gives 9 and then "0010", and "0012.5" gives "0013".
  WideString rest = highest;
  int n = 0;
  plat::TryStrToInt(plat::Trim(CutTokenW(rest, u".")), n);
  Rules::PutText(r.F(u"TC003"), Version(n + 1));
}

// ---- Dates ---------------------------------------------------------------------------------------

void TdmLemi03::cdsMainTC025Validate(Field* Sender) {
  const Rules r(*this);
  const WideString date = Sender->AsString();
  if (!date.empty() && plat::Copy(date, 1, 6) < r.Sys(u"SYS011")) r.Refuse(u"100013");
  DateFieldValidate(Sender);
  // TC004, which the window registers as the confirm date field, follows the date. An empty date
  // skips the month test above and empties TC004 as well.
  Rules::PutText(r.F(u"TC004"), date);
}

// ---- Amounts -------------------------------------------------------------------------------------

void TdmLemi03::cdsMainTC012Validate(Field* Sender) {
  const Rules r(*this);
  // A negative amount is only warned about. The call below then reuses the ratio's rule, so both
  // derived amounts follow TC012.
  if (Rules::N(Sender) < 0) r.Warn(u"100002", {Variant(Sender->DisplayLabel())});
  cdsMainTC013Validate(Sender);
}

// Works from the record and ignores its argument, which lets cdsMainTC012Validate call it. With
// TC013 at 0.10, TC012 at 5000 and TC011 at 30, TC014 becomes 500 and TC015 15000. Writing TC014
// runs its own rule, which sets TC015 from TC014; the write of TC015 comes last, so the product of
// the three factors is what stays.
void TdmLemi03::cdsMainTC013Validate(Field*) {
  const Rules r(*this);
  const double ratio = Rules::N(r.F(u"TC013"));
  const double amount = Rules::N(r.F(u"TC012"));
  Rules::PutNumber(r.F(u"TC014"), ratio * amount);
  Rules::PutNumber(r.F(u"TC015"), ratio * amount * Rules::N(r.F(u"TC011")));
}

// The rate enters TC015 alone, so TC014 is not touched.
void TdmLemi03::cdsMainTC011Validate(Field*) {
  const Rules r(*this);
  Rules::PutNumber(r.F(u"TC015"), Rules::N(r.F(u"TC013")) * Rules::N(r.F(u"TC012")) * Rules::N(r.F(u"TC011")));
}

// An amount typed here takes the place of ratio times TC012: TC015 follows it, while TC012 and
// TC013 keep their values. Typing 480 at a rate of 30 gives 14400.
void TdmLemi03::cdsMainTC014Validate(Field* Sender) {
  const Rules r(*this);
  if (Rules::N(Sender) < 0) r.Warn(u"100002", {Variant(Sender->DisplayLabel())});
  Rules::PutNumber(r.F(u"TC015"), Rules::N(r.F(u"TC011")) * Rules::N(Sender));
}

// TC015 ends the chain: writing it starts no further calculation, so the rules above cannot loop
// through it.
void TdmLemi03::cdsMainTC015Validate(Field*) {}
void TdmLemi03::cdsMainTC116Validate(Field*) {}

// A negative value is refused here, where TC012 and TC014 only warn; zero passes.
void TdmLemi03::cdsMainTC016Validate(Field* Sender) {
  if (Rules::N(Sender) < 0) Rules(*this).RefuseWithLabel(u"100012", Sender);
}

// ---- The category label and the names -------------------------------------------------------------

void TdmLemi03::SetCategoryLabel() {
  TLemi03FormContract* w = Win();
  // The label is found by its component name. Without a window, or without that control, the
  // method does nothing.
  auto* label = w ? dynamic_cast<plat::ui::Control*>(w->WindowControl(u"DBLabel5")) : nullptr;
  if (!label) return;
  const WideString category = cdsMain->FieldByName(u"TC005")->AsString();
  // A category outside "1" to "5" leaves the caption as it last was.
  if (category == u"1")
    label->SetText(u"L/C NO");
  else if (category == u"2")
    label->SetText(u"D/P NO");
  else if (category == u"3")
    label->SetText(u"D/A NO");
  else if (category == u"4")
    label->SetText(u"T/T NO");
  else if (category == u"5")
    label->SetText(u"CHECK NO");
}

void TdmLemi03::cdsMainAfterOpen(plat::data::DataSet*) { SetCategoryLabel(); }

// The caption is plain text and not bound to TC005, so it must be set again on each move to
// another record.
void TdmLemi03::cdsMainAfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsMainAfterScroll(DataSet);
  SetCategoryLabel();
}

// TA006C3 shows TA006C1 and falls back to TA006C2 when that is empty.
void TdmLemi03::cdsMainCalcFields(plat::data::DataSet*) {
  const Rules r(*this);
  const WideString bank = r.S(r.F(u"TA006C1"));
  Rules::PutValue(r.F(u"TA006C3"), Variant(bank.empty() ? r.S(r.F(u"TA006C2")) : bank));
}

void TdmLemi03::cdsMainTC033Validate(Field* Sender) { BasCheck(Sender, u"PURMA", u"01", u"TC033C1", u"N"); }

// The code is looked up in both CMSMO and NOTMA. Calling the calculation directly brings TA006C3
// up to date with the two results at once.
void TdmLemi03::cdsMainTA006CValidate(Field* Sender) {
  BasCheck(Sender, u"CMSMO", u"02", u"TA006C1", u"N");
  BasCheck(Sender, u"NOTMA", u"01", u"TA006C2", u"N");
  cdsMainCalcFields(cdsMain);
}

// ---- Currency decimals ---------------------------------------------------------------------------

void TdmLemi03::cdsMainTC034Validate(Field*) {
  Validate_CMSMF();
  Validate_CMSMF_Self();
}

// Sets the decimals of the document's currency from the second and third answer items:
// NumberLength[5] for unit prices such as TD010C, NumberLength[6] for amounts such as TC012. If
// the field or the answer is missing, the previous decimals stay.
void TdmLemi03::Validate_CMSMF() {
  Variant row;
  Field* currency = cdsMain->FindField(u"TC034");
  if (!currency || !ReferValue(currency, u"CMSMF", u"01", Variant(), row) || !salesanswers::HasValues(row)) return;
  const int low = plat::VarArrayLowBound(row, 1);
  NumberLength[5] = lemi03::DecimalsOf(AnswerItem(row, low + 1));
  NumberLength[6] = lemi03::DecimalsOf(AnswerItem(row, low + 2));
}

// Passes the SYS003 currency as the key, so TC034 only serves as the field to ask through.
// NumberLength[10] governs the amounts in that currency, such as TC015.
void TdmLemi03::Validate_CMSMF_Self() {
  Variant row;
  Field* currency = cdsMain->FindField(u"TC034");
  const Variant local = plat::VarArrayOf({Variant(Brain ? Brain->GetKeyValue(u"SYS003") : WideString())});
  if (!currency || !ReferValue(currency, u"CMSMF", u"01", local, row) || !salesanswers::HasValues(row)) return;
  NumberLength[10] = lemi03::DecimalsOf(AnswerItem(row, plat::VarArrayLowBound(row, 1) + 2));
}

// ---- Lines ---------------------------------------------------------------------------------------

void TdmLemi03::cdsBody1TD104Validate(Field* Sender) {
  TLemi03Switches& sw = Sw();
  // G_Valid is off while this rule fills the line itself. Without this test, writing TD104 below
  // would start the rule again.
  if (!sw.G_Valid) return;
  const Rules r(*this);
  const WideString line = Sender->AsString();
  if (line.size() < 4) r.Warn(u"100074");
  if (CheckBodyDuplicate(this, Sender, u"TD104", false)) r.RefuseWithLabel(u"000002", Sender);
  Variant out;
  const Variant key = plat::VarArrayOf({Variant(r.S(r.L(u"TD001"))), Variant(r.S(r.L(u"TD002"))), Variant(line)});
  // A line the prepayment does not have is still accepted, with a warning. It has no pre-change
  // values, so TD106 to TD109 are emptied and the rest of the line is left alone.
  if (!r.Counted(Sender, u"IPSTB", u"02", key, out)) {
    r.Warn(u"100011");
    for (const char16_t* name : {u"TD106", u"TD107", u"TD108", u"TD109"}) Rules::PutText(r.L(name), u"");
    return;
  }
  if (!AnswerFound(out)) return;
  // With the switch off, writing TD006 does not empty TD007, and writing TD007 does not empty
  // TD008.
  const TSwitchCleared loading(sw.G_Valid);
  Rules::PutText(r.L(u"TD104"), AnswerText(out, 3));
  Rules::PutText(r.L(u"TD005"), u"N");
  Rules::PutText(r.L(u"TD006"), AnswerText(out, 4));
  Rules::PutText(r.L(u"TD007"), AnswerText(out, 5));
  Rules::PutText(r.L(u"TD009"), AnswerText(out, 7));
  // TD106 to TD109 take the same answer items as TD006 to TD009 and serve as the pre-change side
  // of the line.
  Rules::PutText(r.L(u"TD106"), AnswerText(out, 4));
  Rules::PutText(r.L(u"TD107"), AnswerText(out, 5));
  Rules::PutText(r.L(u"TD108"), AnswerText(out, 6));
  Rules::PutText(r.L(u"TD109"), AnswerText(out, 7));
  Rules::PutText(r.L(u"TD009C"), AnswerText(out, 17));
  // The order line's own rule runs once, on the reference just written.
  sw.G_Valid = true;
  // TD006 and TD007 must already be in place, because the rule looks up all three together. When
  // it finds the order line, it replaces the TD009 and TD009C just written, while TD109 keeps the
  // prepayment line's value.
  Rules::PutText(r.L(u"TD008"), AnswerText(out, 6));
  sw.G_Valid = false;
}

// Starts a cascade: a new TD006 empties TD007, whose rule empties TD008, so no reference mixes old
// and new parts.
void TdmLemi03::cdsBody1TD006Validate(Field*) {
  if (Sw().G_Valid) Rules::PutText(Rules(*this).L(u"TD007"), u"");
}

void TdmLemi03::cdsBody1TD007Validate(Field*) {
  if (Sw().G_Valid) Rules::PutText(Rules(*this).L(u"TD008"), u"");
}

// The order line is looked up once all three parts are filled. TC033, TC009 and TC034 go along
// with the key, so the server tests it against the header too.
void TdmLemi03::cdsBody1TD008Validate(Field* Sender) {
  if (!Sw().G_Valid) return;
  const Rules r(*this);
  const WideString type = r.S(r.L(u"TD006")), number = r.S(r.L(u"TD007")), line = Sender->AsString();
  if (!type.empty() && !number.empty() && !line.empty()) {
    Variant out;
    const Variant values = plat::VarArrayOf({Variant(type), Variant(number), Variant(line), Variant(r.S(r.F(u"TC033"))),
                                             Variant(r.S(r.F(u"TC009"))), Variant(r.S(r.F(u"TC034")))});
    if (!r.Counted(Sender, u"PURTD", u"10", values, out)) {
      r.Message(u"E", u"100061");
      // Emptied before the abort so the refused reference does not stay. This write runs the rule
      // once more, with an empty line that skips the lookup.
      Rules::PutText(Sender, u"");
      plat::Abort();
    }
    if (!AnswerFound(out)) return;
    // Pairs each field with its answer position. The positions have gaps and are not in field
    // order, so a new field needs its own number here.
    const std::pair<const char16_t*, int> takes[] = {
        {u"TD009", 1},  {u"TD009C", 2}, {u"TD004C", 3}, {u"TD005C", 4},   {u"TD006C", 5},  {u"TD008C", 12},
        {u"TD010C", 7}, {u"TD011C", 8}, {u"TD012C", 9}, {u"TD009C2", 10}, {u"TD030C", 13}, {u"TD032C", 15}};
    for (const auto& [name, position] : takes) Rules::PutValue(r.L(name), AnswerItem(out, position));
  }
  Variant declared;
  // Here finding something is the refusal: the message joins the first two answer items, so "A01"
  // and "0005" read "A01-0005".
  if (r.Counted(Sender, u"IPSTI", u"11",
                plat::VarArrayOf({Variant(type), Variant(number), Variant(line), Variant(u"N")}), declared) &&
      AnswerFound(declared))
    r.Refuse(u"103245", {Variant(AnswerText(declared, 1) + u"-" + AnswerText(declared, 2))});
}
