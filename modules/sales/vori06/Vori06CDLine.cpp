// The rules of an order line's item, warehouse, delivery date, customer
// item, forecast and project, and the checks of a line's post.
//
// The item rule is the heart of a line: one item fills about twenty fields
// from the item master and the customer's tables, and since every write goes
// through the field setters, the unit, price, packing and promotion rules of
// the written fields run as part of it, as far as the window's switches let
// them.
#include <vector>

#include "framework/double/FieldDapper.h"
#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::Field;

namespace {

using vori06money::AnswerFound;
using vori06money::AnswerItem;
using vori06money::AnswerText;

// Insert counts as editing too, so the item rule does not call Edit on a row that is still being
// added.
bool LnInEdit(const plat::data::DataSet* ds) {
  return ds->State() == plat::data::dsEdit || ds->State() == plat::data::dsInsert;
}

}  // namespace

// ---- Shared by the line rules ------------------------------------------------

WideString TdmVori06::UnitMode() const { return Brain ? Brain->GetKeyValue(u"SYS024") : WideString(); }

// The window's tag wins over the Brain's. With neither the text is empty and sorts before a
// version text, so the item rules take the older path: check type 01 and no write of TD128.
WideString TdmVori06::LineDBVersion() const {
  if (TVori06FormContract* w = Win()) return w->DBVersionTag();
  return Brain ? Brain->GetDBVersion() : WideString();
}

// A column the data set lacks is passed over, as is the whole call without a FieldDapper, so
// callers may name columns without testing for them first.
void TdmVori06::SetBodyColumnReadOnly(WideView FieldName, bool ReadOnly) {
  Field* field = cdsBody1->FindField(FieldName);
  if (FieldDapper && field) FieldDapper->DynamicSetFieldReadOnly(field, ReadOnly);
}

// ---- Item ---------------------------------------------------------------------

void TdmVori06::cdsBody1TD004Validate(Field* Sender) {
  // Emptied before any return or Abort, so that the change rule cannot apply the answer of an
  // earlier item: it stops unless it finds an array here.
  FTD004Return = Variant();
  TVori06Switches& sw = Sw();
  if (!((sw.G_Valid5 || sw.G_Valid) && sw.G_Valid2)) return;
  Field* date = cdsMain->FieldByName(u"TC039");
  // The versions are compared as text. The change rule tests the same version before it reads
  // answer 90, so the two tests must be changed together.
  const WideString checkType = LineDBVersion() < WideView(u"HXDB15.0.0030") ? u"01" : u"39";
  Variant item;
  GetCheckData(Sender, u"INVMB", checkType, Variant(), item);
  FTD004Return = item;
  const bool found = AnswerFound(item);
  if (found) {
    // The check answers a row when the item is not valid on the document date.
    Variant invalid;
    if (GetCheckData(
            Sender, u"INVMB", u"16",
            plat::VarArrayOf({Variant(Sender->AsString()), Variant(date->AsString()), Variant(date->AsString())}),
            invalid)) {
      // The document type decides how hard this is: with MQ040C at N the item is refused,
      // otherwise the user is warned and the item goes on.
      if (cdsMain->FieldByName(u"MQ040C")->AsString() == u"N") {
        Brain->ZqMessage(u"E", u"100640");
        plat::Abort();
      }
      Brain->ZqMessage(u"W", u"100130");
    }
    vori06money::CheckPickingUnitPair(*this, item);
  }
  // An empty code passes, so the item can be cleared; only a code that was typed and not found is
  // refused.
  if (!found && !Sender->AsString().empty()) {
    Brain->ZqMessage(u"E", u"000001", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
  // A fixed-weight item is counted in packages in unit mode 3.
  if (found && UnitMode() == u"3" && AnswerText(item, 28) == u"Y" && AnswerText(item, 27).empty()) {
    // Answer 27 is what the change rule writes to TD036. Without it the line would have no package
    // unit to count in, so the item is stopped before any field is filled.
    Brain->ZqMessage(u"E", u"100380");
    plat::Abort();
  }
}

// Works from the answer that the validate rule left in FTD004Return and asks for the item itself
// no second time. The order of the writes matters, because each one can run the rules of its own
// field, and those read fields written before it.
void TdmVori06::cdsBody1TD004Change(Field* Sender) {
  plat::data::ClientDataSet* body = cdsBody1;
  auto field = [body](WideView name) { return body->FieldByName(name); };
  auto head = [this](WideView name) { return cdsMain->FieldByName(name)->AsString(); };
  auto put = [&](WideView name, WideView text) { SetFieldByString(field(name), text, false); };
  auto putNumber = [&](WideView name, const Variant& value) { SetFieldByVariant(field(name), value, true); };

  // Cleared on every change of the item, even when the switches are off or the item is empty. The
  // post rule uses TD074 as a key of the contract line, so a value from the former item must not
  // stay.
  put(u"TD074", u"");
  TVori06Switches& sw = Sw();
  const WideString item = Sender->AsString();
  if (!((sw.G_Valid5 || sw.G_Valid) && sw.G_Valid2) || item.empty() || !plat::VarIsArray(FTD004Return)) return;
  // Read before the first write, because it is the last fallback for the warehouse further down.
  const WideString oldWarehouse = field(u"TD007")->AsString();
  // The written fields' rules may look other things up; the item's answer
  // stays this one.
  const Variant r = FTD004Return;
  const bool found = AnswerFound(r);
  if (found) {
    // Set before the fields are written: the warehouse rule lets an unknown warehouse pass as long
    // as this is false, and TD007 is written below.
    FTD004 = true;
    {
      // The discount rule must not recompute the amount for this write.
      TSwitchCleared discount(sw.G_Valid_TD004);
      // The rate is written as a percentage. A header or clone rate of 0.95 becomes 95, and with
      // neither it is 100. A clone rate of 0 counts as no rate, while a header rate is taken as it
      // stands once TC004C7 is Y.
      double rate = 100;
      if (head(u"TC004C7") == u"Y") {
        rate = cdsMain->FieldByName(u"TC004C8")->AsFloat() * 100;
      } else if (plat::data::ClientDataSet* clone = Body1Clone(); clone && clone->Active() && !clone->IsEmpty()) {
        const double cloneRate = clone->FieldByName(u"TD026")->AsFloat();
        if (cloneRate != 0) rate = cloneRate * 100;
      }
      putNumber(u"TD026", Variant(rate));
    }
    put(u"TD029", u"");
    if (sw.G_Valid && sw.G_Valid17) put(u"TD017", u"");
    put(u"TD005", AnswerText(r, 1));
    put(u"TD006", AnswerText(r, 2));
    put(u"TD036", AnswerText(r, 27));
    put(u"TD004C5", AnswerText(r, 28));
    // The sales unit, when the item names one, takes the stock unit's place;
    // written once, so the unit's price request runs once.
    put(u"TD010", AnswerText(r, 44).empty() ? AnswerText(r, 3) : AnswerText(r, 44));
    // The warehouse the flow code fixes, else the item's; an item without
    // one keeps the line's.
    WideString warehouse = head(u"TC007C2");
    if (warehouse.empty()) warehouse = AnswerText(r, 4);
    if (warehouse.empty()) warehouse = oldWarehouse;
    put(u"TD007", warehouse);
    put(u"TD004C", AnswerText(r, 5));
    put(u"TD023", AnswerText(r, 7));
    put(u"TD004C2", AnswerText(r, 22));
    // An answer that is not a number is written as 0 instead of failing in the conversion.
    SetFieldByVariant(field(u"TD004C3"), Variant(AnswerItem(r, 23).IsNumeric() ? AnswerItem(r, 23).ToDouble() : 0.0),
                      false);
    put(u"TD004C6", AnswerText(r, 51));
    put(u"TD004C7", AnswerText(r, 14));
    put(u"TD004C8", AnswerText(r, 33));
    // The lookup needs the item and its unit, so it has to come after TD010 is written. TD029 was
    // emptied above, so nothing from the former item is left if this finds nothing.
    if (!field(u"TD010")->AsString().empty())
      AdvCheck(Sender, u"EPSMB", u"02", u"TD029",
               plat::VarArrayOf({Variant(item), Variant(field(u"TD010")->AsString())}), u"N");
    // Shelf life: only for items kept by batch, by the customer's setting or
    // else the item's.
    auto noShelfLife = [&] {
      // Zero days with unit 1, and both columns locked so that nobody types a shelf life for an
      // item that keeps none.
      putNumber(u"TD095", Variant(0));
      put(u"TD096", u"1");
      SetBodyColumnReadOnly(u"TD095", true);
      SetBodyColumnReadOnly(u"TD096", true);
    };
    auto shelfLife = [&](const Variant& days, const Variant& unit) {
      // Missing days become 0, but the columns are opened, so the user can still fill them in.
      putNumber(u"TD095", days.IsEmptyOrNull() ? Variant(0) : days);
      put(u"TD096", plat::VarToStr(unit));
      SetBodyColumnReadOnly(u"TD095", false);
      SetBodyColumnReadOnly(u"TD096", false);
    };
    // Y, T and W are the values that count as kept by batch; any other value, the empty one
    // included, gets no shelf life.
    const WideString batch = AnswerText(r, 14);
    if (batch != u"Y" && batch != u"T" && batch != u"W") {
      noShelfLife();
    } else {
      put(u"TD096", u"1");
      // The setting is looked up under TC004C6 when TC004C14 is Y, otherwise under the document's
      // own customer.
      const WideString customer = head(u"TC004C14") == u"Y" ? head(u"TC004C6") : head(u"TC004");
      Variant own;
      // A customer row that is found decides alone. If its answer 1 is not Y there is no shelf
      // life, even when the item's own answer 51 is Y; the item is asked only when there is no
      // such row.
      if (GetCheckData(Sender, u"COPVU", u"01", plat::VarArrayOf({Variant(customer), Variant(item)}), own) &&
          AnswerFound(own)) {
        if (AnswerText(own, 1) != u"Y")
          noShelfLife();
        else
          shelfLife(AnswerItem(own, 2), AnswerItem(own, 3));
      } else if (AnswerText(r, 51) != u"Y") {
        noShelfLife();
      } else {
        shelfLife(AnswerItem(r, 88), AnswerItem(r, 89));
      }
    }
    // The forecast lookup includes the item, so a forecast chosen for the former item no longer
    // fits. The code goes first: once it is empty, the forecast rule returns before its lookup.
    put(u"TD015", u"");
    put(u"TD028", u"");
    if (LineDBVersion() >= WideView(u"HXDB15.0.0030")) {
      const WideString taxType = AnswerText(r, 90);
      // FTD128 keeps the first tax type that is not empty, and FTD128_1 tells whether the present
      // item differs from it. With 1 kept and an item of type 2 the flag is set and FTD128 stays
      // 1; a next item of type 1 clears the flag again.
      sw.FTD128_1 = false;
      if (sw.FTD128.empty()) sw.FTD128 = taxType;
      put(u"TD128", taxType);
      if (sw.FTD128 != taxType) sw.FTD128_1 = true;
    }
  }
  // The row itself remembers its accepted item here. CheckFTD004 later derives FTD004 from this
  // field, so it must be written before that call.
  put(u"TD004C4", FTD004 ? item : WideString());

  // The customer's own code of the item, or its head office's.
  if (sw.G_Valid5 && sw.G_Valid14) {
    // With G_Valid off, the validate and change rules of TD014 return at once. Otherwise writing
    // the customer's code would look the item up again and could write TD004 from inside its own
    // rule.
    TSwitchCleared cascade(sw.G_Valid);
    const Variant date(head(u"TC039"));
    Variant own;
    const auto hasCode = [&](const Variant& values, Variant& out) {
      return GetCheckData(Sender, u"COPMG", u"05", values, out) && AnswerFound(out);
    };
    if (salesanswers::CustomerItemCode(hasCode, Variant(head(u"TC004")), head(u"TC004C6"), Variant(item), date, own)) {
      put(u"TD014", AnswerText(own, 1));
      put(u"TD014C1", AnswerText(own, 2));
      put(u"TD014C2", AnswerText(own, 3));
    }
  }

  // The two are written only as a pair, and the conversion runs after both are in place. If either
  // answer is empty, both fields keep what they had.
  if (found && !AnswerText(r, 46).empty() && !AnswerText(r, 47).empty()) {
    put(u"TD092", AnswerText(r, 46));
    put(u"TD094", AnswerText(r, 47));
    ConvertPickingQty();
  }

  if (sw.G_Valid12) {
    const Variant date(head(u"TC039"));
    const Variant customer(head(u"TC004"));
    Variant rows;
    // A failed query is treated like one without rows, so the line is reset to no promotion rather
    // than left with an old one.
    if (!Brain->QueryData(u"COPVJ", u"09",
                          plat::VarArrayOf({Variant(item), date, date, customer, Variant(item), date, date, customer}),
                          rows))
      rows = Variant();
    // Without rows the call below gets an empty group, otherwise the line's present one. When it
    // answers false, the column states, the foot rows and the reset of FTD004Return at the end are
    // skipped as well.
    const int count = vori06money::AnswerRows(rows);
    // A line whose promotion group the person keeps ends its item rule here.
    if (!ClearPromoteSalesNum(count == 0 ? WideString() : field(u"TD088")->AsString())) return;
    if (count == 0) {
      put(u"TD089", u"3");
      put(u"TD090", u"0");
      put(u"TD097", u"");
      put(u"TD088", u"");
    } else {
      const Variant first = rows[plat::VarArrayLowBound(rows, 1)];
      // Only a single promotion of kind 1 is applied unasked. Two rows, or one row of another
      // kind, open the window for the user to choose; without a window the line stays as it is.
      if (count == 1 && AnswerText(first, 0) == u"1") {
        // Keeps rules that depend on G_Valid12, such as this promotion search, from starting again
        // while the promotion's own values are written.
        TSwitchCleared promotion(sw.G_Valid12);
        put(u"TD089", AnswerText(first, 0));
        put(u"TD090", u"1");
        put(u"TD088", AnswerText(first, 1));
        Variant promo;
        // The details are read with the group just written to TD088, so this lookup cannot move
        // above that write.
        if (GetCheckData(field(u"TD088"), u"COPVJ", u"18",
                         plat::VarArrayOf({date, date, Variant(field(u"TD088")->AsString()), Variant(item)}), promo) &&
            AnswerFound(promo)) {
          put(u"TD010", AnswerText(promo, 8));
          put(u"TD097", u"");
          put(u"TD088C", AnswerText(promo, 14));
          put(u"TD088C1", u"N");
          putNumber(u"TD008", Variant(AnswerText(promo, 10)));
          putNumber(u"TD024", Variant(AnswerText(promo, 11)));
          // Replaces the header or clone rate written at the start of the rule: a line with this
          // promotion carries 100.
          putNumber(u"TD026", Variant(100));
        }
      } else if (TVori06FormContract* w = Win()) {
        w->OpenWindowPromoteSales(Variant());
      }
    }
  }

  // Runs after the writes, because it decides from the row's present TD004C4, TD088, TD004C, TD036
  // and TD049.
  CheckFTD004();
  ClearFootRows();
  if (TVori06FormContract* w = Win())
    SetOrdPropValue(w->WindowControl(u"btnCall_YEFQ01"), u"Enabled", item.empty() ? 0 : 1);
  // The row is put back into edit if the steps above left it browsing.
  if (!LnInEdit(body)) body->Edit();
  // The answer serves one change only. Null is not an array, so a further change without a new
  // validation stops at the guard above.
  FTD004Return = Variant::Null();
}

void TdmVori06::cdsBody1TD004SetText(Field* Sender, const WideString& Text) {
  TVori06Switches& sw = Sw();
  // Either switch is enough to send the text through the bar-code handler; with both off it is
  // stored as typed.
  if (sw.G_Valid || sw.G_Valid2) {
    // The bar-code handler reads the document type's item input method.
    if (!PrdField) PrdField = cdsMain->FindField(u"MQ024C");
    BarCodeFieldSetText(Sender, Text);
    return;
  }
  Sender->SetAsString(Text);
}

// ---- Column states -------------------------------------------------------------

void TdmVori06::CheckFTD004() {
  auto text = [this](WideView name) { return cdsBody1->FieldByName(name)->AsString(); };
  // Taken from the row, not from the last lookup, since the item rule fills TD004C4 only while
  // FTD004 is set.
  FTD004 = !text(u"TD004C4").empty();
  if (!text(u"TD088").empty()) {
    // A promotion fixes the units.
    SetBodyColumnReadOnly(u"TD010", true);
    SetBodyColumnReadOnly(u"TD023", true);
    SetBodyColumnReadOnly(u"TD036", true);
  } else {
    // Modes 1 and 3 leave only TD010 open and mode 2 locks all three. For any other mode the
    // columns keep the state they had.
    const WideString mode = UnitMode();
    if (mode == u"1" || mode == u"3") {
      SetBodyColumnReadOnly(u"TD010", false);
      SetBodyColumnReadOnly(u"TD023", true);
      SetBodyColumnReadOnly(u"TD036", true);
    } else if (mode == u"2") {
      SetBodyColumnReadOnly(u"TD010", true);
      SetBodyColumnReadOnly(u"TD023", true);
      SetBodyColumnReadOnly(u"TD036", true);
    }
  }
  // Only an exact N locks the two columns; an empty value leaves them open.
  const bool fixedNames = text(u"TD004C") == u"N";
  SetBodyColumnReadOnly(u"TD005", fixedNames);
  SetBodyColumnReadOnly(u"TD006", fixedNames);
  const bool noPackage = text(u"TD036").empty();
  SetBodyColumnReadOnly(u"TD033", noPackage);
  SetBodyColumnReadOnly(u"TD035", noPackage);
  SetBodyColumnReadOnly(u"TD053", noPackage);
  SetReadOnlyState(u"TD032");
  // Must stay after the package test, because the last call wins. With TD036 empty and TD049 at 1,
  // TD035 is first locked and then opened again, while TD053 ends locked. TD025 is touched only
  // when TD049 is not 1.
  if (text(u"TD049") != u"1") {
    SetBodyColumnReadOnly(u"TD025", true);
    SetBodyColumnReadOnly(u"TD035", true);
    SetBodyColumnReadOnly(u"TD053", false);
  } else {
    SetBodyColumnReadOnly(u"TD053", true);
    SetBodyColumnReadOnly(u"TD035", false);
  }
  SetReadOnlyState(u"TD024");
}

// ---- Warehouse -------------------------------------------------------------------

void TdmVori06::cdsBody1TD007Validate(Field* Sender) {
  // The answer is kept in a member, so the change rule can read the warehouse's values without
  // asking again.
  if (GetCheckData(Sender, u"CMSMC", u"01", Variant(), FTD007Return)) {
    FTD007Validate = true;
    return;
  }
  // A line without an item takes any warehouse for now; its item checks it.
  if (!FTD004) return;
  // Abort leaves by an exception, so the controls are switched on first; a caller that had
  // disabled them would otherwise leave the grid frozen.
  cdsBody1->EnableControls();
  Brain->ZqMessage(u"E", u"000001", {Variant(Sender->DisplayLabel())});
  plat::Abort();
}

void TdmVori06::cdsBody1TD007Change(Field*) {
  if (FTD007Validate && AnswerFound(FTD007Return)) {
    SetFieldByString(cdsBody1->FieldByName(u"TD007C"), AnswerText(FTD007Return, 1), false);
    SetFieldByString(cdsBody1->FieldByName(u"TD007C1"), AnswerText(FTD007Return, 7), false);
    SetFieldByString(cdsBody1->FieldByName(u"TD007C2"), AnswerText(FTD007Return, 8), false);
  }
  // Reset on every change of the warehouse, whether or not it was found.
  SetFieldByVariant(cdsBody1->FieldByName(u"TD087"), Variant(0), true);
}

// ---- Expected delivery date --------------------------------------------------------

void TdmVori06::cdsBody1TD013Validate(Field* Sender) {
  // The first expected date follows every change of the date.
  SetFieldByString(cdsBody1->FieldByName(u"TD047"), Sender->AsString(), false);
  // Only the date check depends on the switches; the copy to TD047 above is made with them off
  // too.
  TVori06Switches& sw = Sw();
  if (sw.G_Valid && sw.G_Valid2) DateFieldValidate(Sender);
}

// ---- Customer item -------------------------------------------------------------------

void TdmVori06::cdsBody1TD014Validate(Field* Sender) {
  TVori06Switches& sw = Sw();
  const WideString code = Sender->AsString();
  if (!(sw.G_Valid2 && sw.G_Valid && sw.G_Valid14) || code.empty()) return;
  // Keeps G_Valid5 off while the code is checked; the change rule does the same for its own
  // writes.
  TSwitchCleared itemRules(sw.G_Valid5);
  FTD014Return = Variant();
  const Variant customer(cdsMain->FieldByName(u"TC004")->AsString());
  const WideString date = cdsMain->FieldByName(u"TC039")->AsString();
  // With MQ040C at N the lookup takes the document date as well; otherwise the customer and the
  // code are enough.
  const bool found =
      cdsMain->FieldByName(u"MQ040C")->AsString() != u"N"
          ? GetCheckData(Sender, u"COPMG", u"02", plat::VarArrayOf({customer, Variant(code)}), FTD014Return)
          : GetCheckData(Sender, u"COPMG", u"04",
                         plat::VarArrayOf({customer, Variant(code), Variant(date), Variant(date)}), FTD014Return);
  if (found && AnswerFound(FTD014Return)) {
    const WideString start = AnswerText(FTD014Return, 6);
    const WideString end = AnswerText(FTD014Return, 7);
    // The start day belongs to the period and the end day does not: a document date equal to the
    // start passes, one equal to the end is refused. An empty bound is open. The dates are
    // compared as text, which holds only while all three share one sortable format.
    if ((!start.empty() && start > date) || (!end.empty() && end <= date)) {
      Brain->ZqMessage(u"E", u"103143", {Variant(Sender->DisplayLabel())});
      plat::Abort();
    }
  }
  // An unknown code is only warned about and may stay on the line. The change rule then has no
  // answer to work with and leaves the item alone.
  if (!found) Brain->ZqMessage(u"W", u"000004", {Variant(Sender->DisplayLabel())});
}

void TdmVori06::cdsBody1TD014Change(Field* Sender) {
  TVori06Switches& sw = Sw();
  if (!(sw.G_Valid2 && sw.G_Valid) || Sender->AsString().empty()) return;
  // Runs on every way out, also when writing the item aborts, so the customer-item lookup cannot
  // stay switched off. It sets G_Valid14 to true, not back to an earlier value.
  plat::ScopeExit lookupAgain([&sw] { sw.G_Valid14 = true; });
  TSwitchCleared itemRules(sw.G_Valid5);
  if (!AnswerFound(FTD014Return)) return;
  // A copy, because writing the item runs other rules that may replace the member.
  const Variant answer = FTD014Return;
  Field* item = cdsBody1->FieldByName(u"TD004");
  const WideString itemOfCode = AnswerText(answer, 1);
  if (item->AsString().empty()) {
    // The item's whole rule runs, but its customer-item lookup does not.
    sw.G_Valid5 = true;
    sw.G_Valid14 = false;
    SetFieldByString(item, itemOfCode, false);
    sw.G_Valid5 = false;
  } else if (item->AsString() != itemOfCode) {
    // An item already on the line is replaced only if the user agrees. That write runs with
    // G_Valid5 off, which by itself skips the item rule's customer-item lookup, while G_Valid
    // still lets the rest of that rule run.
    if (Brain->ZqMessage(u"C", u"102644", {Variant(itemOfCode)}) == plat::ui::mrOk)
      SetFieldByString(item, itemOfCode, false);
  }
}

// ---- Forecast --------------------------------------------------------------------------

void TdmVori06::cdsBody1TD028Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  // One rule serves both the forecast code and its line, and Sender tells which was changed.
  Field* code = cdsBody1->FieldByName(u"TD015");
  Field* line = cdsBody1->FieldByName(u"TD028");
  // A new forecast code starts without a line.
  if (Sender == code && !code->AsString().empty()) SetFieldByString(line, u"", false);
  // The lookup waits until both parts are there, so a code typed first is not refused for its
  // missing line.
  if (code->AsString().empty() || line->AsString().empty()) return;
  auto head = [this](WideView name) { return Variant(cdsMain->FieldByName(name)->AsString()); };
  auto body = [this](WideView name) { return Variant(cdsBody1->FieldByName(name)->AsString()); };
  Variant forecast;
  const bool found =
      GetCheckData(Sender, u"COPMF", u"05",
                   plat::VarArrayOf({body(u"TD015"), body(u"TD028"), head(u"TC004"), head(u"TC005"), head(u"TC006"),
                                     body(u"TD004"), body(u"TD007"), head(u"TC008"), head(u"TC007")}),
                   forecast);
  // A forecast line closed by hand takes no more orders.
  if (!found || AnswerText(forecast, 1) == u"y") {
    Brain->ZqMessage(u"E", u"102884", {body(u"TD015"), body(u"TD028"), body(u"TD004")});
    plat::Abort();
  }
}

// ---- Project ------------------------------------------------------------------------------

void TdmVori06::cdsBody1TD027Validate(Field* Sender) {
  Field* headProject = cdsMain->FieldByName(u"TC056");
  plat::Component* edit = Win() ? Win()->WindowControl(u"edTC056") : nullptr;
  if (!Sender->AsString().empty()) {
    // A line with a project fixes the header's.
    headProject->SetReadOnly(true);
    SetOrdPropValue(edit, u"ReadOnly", 1);
    SetOrdPropValue(edit, u"Color", static_cast<int>(plat::ui::clBtnFace));
    if (Win()) SetOrdPropValue(Win()->WindowControl(u"F2Button26"), u"Enabled", 1);
    // The price is asked for even with G_Valid18 off; the switch decides only whether price and
    // amount are written.
    const double price = CopUnitPrice(cdsBody1->FieldByName(u"TD008")->AsFloat(), true);
    if (Sw().G_Valid18) {
      Field* unitPrice = cdsBody1->FieldByName(u"TD011");
      SetFieldByVariant(unitPrice, Variant(price), true);
      // Uses the price as read back from TD011, so whatever the field's own rules made of it is in
      // the amount. The rate counts as a factor here: 12.5 times 4 times 0.9 gives 45.
      SetFieldByVariant(cdsBody1->FieldByName(u"TD012"),
                        Variant(unitPrice->AsFloat() * cdsBody1->FieldByName(u"TD008")->AsFloat() *
                                cdsBody1->FieldByName(u"TD026")->AsFloat()),
                        true);
    }
  } else {
    headProject->SetReadOnly(false);
    SetOrdPropValue(edit, u"ReadOnly", 0);
    SetOrdPropValue(edit, u"Color", static_cast<int>(plat::ui::clWindow));
  }
  AdvCheck(Sender, u"PCSMD", u"01", u",TD027C", Variant(), u"W");
}

// ---- Closing code ----------------------------------------------------------------------------

void TdmVori06::SetTD016Value() {
  auto qty = [this](WideView name) { return cdsBody1->FieldByName(name)->AsFloat(); };
  // The two lists are paired by position and the loop takes its length from the first, so a
  // quantity must be added to both at the same place.
  static constexpr const char16_t* kOrdered[] = {u"TD008", u"TD024", u"TD032", u"TD034", u"TD050", u"TD052"};
  static constexpr const char16_t* kDelivered[] = {u"TD009", u"TD025", u"TD033", u"TD035", u"TD051", u"TD053"};
  // A line whose quantities are all 0 would pass as delivered, since 0 is not less than 0; allZero
  // keeps it at N. With 10 ordered and the others 0, a delivery of 9 gives N, while 10 or 12 gives
  // Y.
  bool allZero = true;
  bool allDelivered = true;
  for (std::size_t i = 0; i < std::size(kOrdered); ++i) {
    const double ordered = qty(kOrdered[i]);
    const double delivered = qty(kDelivered[i]);
    if (ordered != 0 || delivered != 0) allZero = false;
    if (delivered < ordered) allDelivered = false;
  }
  // Computed from the quantities alone: a closing set by hand ("y") does not
  // survive a quantity rule.
  SetFieldByString(cdsBody1->FieldByName(u"TD016"), !allZero && allDelivered ? u"Y" : u"N", false);
}

// ---- Line post ------------------------------------------------------------------------------

bool TdmVori06::BeforeBodyPost() {
  // The post is refused by Abort, not by the result, which is false whenever the end is reached.
  // The contract check comes first, so a line it refuses has not yet been through the quantity,
  // price and stock steps.
  TVori06Switches& sw = Sw();
  auto body = [this](WideView name) { return cdsBody1->FieldByName(name)->AsString(); };
  const WideString customer = cdsMain->FieldByName(u"TC004")->AsString();
  // Without a contract the phase counts as browsing, which skips the contract check but none of
  // the steps after it.
  const TDataPhase phase = DoubleContract() ? DoubleContract()->DataPhase() : dpBrowse;
  if ((phase == dpEdit || phase == dpInsert) && sw.aShow && !customer.empty() && !body(u"TD135").empty() &&
      !body(u"TD136").empty() && !body(u"TD134").empty() && body(u"TD045") == u"9") {
    // What is left of the customer's CRM contract line; every value is bound,
    // none is written into the query.
    const Variant rows = Brain->GetCounter(
        u"SimpleSql",
        plat::VarArrayOf(
            {Variant(u"SELECT TS007, TS055, TS044 FROM $$REPTR REPTR INNER JOIN $$REPTS REPTS "
                     u"ON TS001 = TR001 AND TS002 = TR002 WHERE TR006 = :TR006 AND TS004 = :TS004 "
                     u"AND TR008 = :TR008 AND TR001 = :TR001 AND TR002 = :TR002 AND TS003 = :TS003"),
             Variant(u"TS007,TS055,TS044"),
             plat::VarArrayOf({Variant(customer), Variant(body(u"TD004")), Variant(body(u"TD074")),
                               Variant(body(u"TD135")), Variant(body(u"TD136")), Variant(body(u"TD134"))})}));
    if (vori06money::AnswerRows(rows) > 0) {
      const Variant row = rows[plat::VarArrayLowBound(rows, 1)];
      const double ordered = AnswerItem(row, 0).IsNumeric() ? AnswerItem(row, 0).ToDouble() : 0;
      const double taken = AnswerItem(row, 1).IsNumeric() ? AnswerItem(row, 1).ToDouble() : 0;
      // With 100 ordered and 80 taken, 20 are left: a TD024 of 20 passes, while 25 is refused with
      // 20 in the message. TD008 is locked before the comparison, so it stays locked after a
      // refusal too.
      if (AnswerText(row, 2) == u"N" && ordered >= taken) {
        SetBodyColumnReadOnly(u"TD008", true);
        if (cdsBody1->FieldByName(u"TD024")->AsFloat() > ordered - taken) {
          Brain->ZqMessage(
              u"E", u"100280",
              {Variant(u"序號[" + body(u"TD003") + u"]贈品量"), Variant(plat::FloatToStr(ordered - taken))});
          plat::Abort();
        }
      }
    }
  }
  DoBodyQtyAdd();
  CheckUnitPrice();
  // The item rule has already made this lookup, but the unit can change after the item. It is
  // therefore repeated with the row's present values.
  if (TVori06FormContract* w = Win(); w && sw.IsLoadBom) {
    if (!body(u"TD004").empty() && !body(u"TD010").empty())
      AdvCheck(cdsBody1->FieldByName(u"TD004"), u"EPSMB", u"02", u"TD029",
               plat::VarArrayOf({Variant(body(u"TD004")), Variant(body(u"TD010"))}), u"N");
    DefaultTD030TD031();
  }
  // Stock is checked unless the stock system is known and out of use.
  const Variant systems = Win() ? Win()->SysList() : Variant();
  // FIsCopySelf skips the stock check whatever the system list says.
  if (IsSysInUseDef(systems, u"OLS") && !sw.FIsCopySelf) checkOnHand();
  return false;
}

// ---- Sub-detail keys ---------------------------------------------------------------------------

void TdmVori06::SetKeyFromMain() {
  // The base goes first: the sub-details below copy from their parent rows, which must have their
  // own keys by then.
  TdmDouble::SetKeyFromMain();
  // The option detail and the deposit instalments take their keys from
  // their parent rows.
  plat::Component* window = Owner();
  if (!window || !Win()) return;
  // Only components the window owns directly are visited, and the cast passes over those that are
  // not a TfrmSimpleBody. A sub-detail with another owner would not get its keys here.
  for (int i = 0; i < window->ComponentCount(); ++i)
    if (auto* sub = dynamic_cast<TfrmSimpleBody*>(window->Components(i))) sub->SetKeyFromParentDataSet();
}
