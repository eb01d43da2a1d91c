// The order window's BOM expansion: the components of a parent item's bill
// become order lines, each filled, priced, given its warehouse, gift,
// picking, packing and shelf life as far as a typed line is. The line
// rules are held back (G_Valid2 clear) while the window writes a line, so
// it computes what they would have; the line's post still runs its checks.
#include <vector>

#include "framework/double/FieldDapper.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "modules/sales/vori06/Vori06ZF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::CountedCheck;

namespace {

// From these databases a line carries its item's tax type, and the
// project's pricing takes the line's project.
constexpr char16_t kBomTaxTypeTag[] = u"HXDB15.0.0030";
// Versions are compared as text, so these tags rely on the version strings sharing one layout. A
// database at HXDB15.0.0030 passes the tax type test but not this one.
constexpr char16_t kBomProjectPriceTag[] = u"HXDB16.0.0040";

Variant BomRowAt(const Variant& row, int i) { return plat::VarArrayItem(row, i); }

// An empty or null slot reads as an empty string, so callers can compare flags and test for blanks
// without checking the variant first.
WideString BomRowText(const Variant& row, int i) {
  const Variant v = BomRowAt(row, i);
  return v.IsEmptyOrNull() ? WideString() : plat::VarToStr(v);
}

// Slot 0 of a check's answer holds its row count as text. Blank or non-numeric text counts as 0,
// which callers treat as not found.
int BomCheckCount(const Variant& out) { return plat::StrToIntDef(BomRowText(out, 0), 0); }

// Appending A and then B to an empty list gives "A,B".
void BomAppendTo(WideString& list, WideView value) {
  list += (list.empty() ? WideString() : WideString(u",")) + WideString(value);
}

// The first value of an answer that may be an array.
Variant BomFirstOf(const Variant& v) { return plat::VarIsArray(v) ? plat::VarArrayItem(v, 0) : v; }

}  // namespace

bool TfrmVori06::ShowVori06ZF(int Kind, Variant& Result, int Height, int Width) {
  TdmVori06* m = dm();
  return ::ShowVori06ZF(this, m ? m->cdsMain : nullptr, Kind, Result, Height, Width);
}

// ---- The expansion ----------------------------------------------------------------------------

bool TfrmVori06::LoadBom() {
  TdmVori06* m = dm();
  if (!m || !FBrain) return false;
  FMSG.clear();
  FMSG2.clear();
  FBomDropped.clear();
  G_Valid2 = false;
  IsLoadBom = true;
  bool result = false;
  // Records whether DisableControls was reached. A cancelled dialog never gets there, and an
  // EnableControls without its partner would upset the dataset's nesting count.
  bool linesOff = false;
  // Shared ending for the normal, cancelled and throwing paths. The grid and both flags are
  // restored before any message appears, so the window is back in its usual state while the user
  // reads.
  auto finish = [&] {
    if (linesOff) m->cdsBody1->EnableControls();
    G_Valid2 = true;
    IsLoadBom = false;
    m->CheckFTD004();
    if (!FMSG.empty()) FBrain->ZqMessage(u"W", u"100131", {Variant(FMSG)});
    if (!FMSG2.empty()) FBrain->ZqMessage(u"W", u"A00015", {Variant(FMSG2)});
    if (!FBomDropped.empty())
      FBrain->ZqMessage(c_sBomComponentsDroppedKind, c_sBomComponentsDroppedCode, {Variant(FBomDropped)});
    FBomDropped.clear();
  };
  try {
    Variant asked;
    // A cancelled dialog skips the whole expansion; finish still runs and the method returns
    // false.
    if (ShowVori06ZF(0, asked, 370, 575)) {
      // Both answers are kept in members because InsertBomLine reads them for each component:
      // mCountLost picks the quantity slot and mType the source of the warehouse.
      mCountLost = BomRowText(asked, 3);
      mType = BomRowText(asked, 5);
      // The request is an array holding one row, hence the double VarArrayOf. Its slots are
      // positional and do not follow the dialog's order: dialog slot 2 goes second, while slot 1
      // goes sixth.
      const Variant request =
          plat::VarArrayOf({plat::VarArrayOf({BomRowAt(asked, 0), BomRowAt(asked, 2), Variant(FBrain->DataBase()),
                                              Variant(BomRowText(asked, 4)), Variant(u"S;1,0"), BomRowAt(asked, 1),
                                              Variant(u""), Variant(u""), Variant(u""), Variant(u""), Variant(u"")})});
      const Variant rows = FBrain->GetCounter(u"BomExtract", request);
      m->cdsBody1->DisableControls();
      linesOff = true;
      // Forgets the last component of an earlier run. Otherwise a first component with the same
      // item would be added to whatever line is current instead of getting its own.
      mIdentify.clear();
      // Slot 0 is the row count and the rows follow from slot 1, so the loop starts at 1. An
      // unreadable count gives no lines.
      const int n = plat::StrToIntDef(BomRowText(rows, 0), 0);
      for (int i = 1; i <= n; ++i) {
        const Variant row = BomRowAt(rows, i);
        // An error row ends the expansion, but lines posted before it stay and still make the
        // result true.
        if (BomRowText(row, 1) == u"ERROR") {
          FBrain->ZqMessage(u"E", u"100295", {Variant(u"")});
          break;
        }
        // A heading row (an assembly the server went down through) is no line.
        if (BomRowText(row, 0).size() == 3) continue;
        // A component that yields no line does not stop the loop; one posted line is enough for a
        // true result.
        if (InsertBomLine(row, asked)) result = true;
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

// ---- One component ------------------------------------------------------------------------------

Variant TfrmVori06::BomLinePrice() {
  // Prices the current line from what its fields hold now, so item, unit and quantity must be
  // written before the call.
  TdmVori06* m = dm();
  auto head = [m](WideView name) { return Variant(m->cdsMain->FieldByName(name)->AsWideString()); };
  auto line = [m](WideView name) { return Variant(m->cdsBody1->FieldByName(name)->AsWideString()); };
  WideString taxType;
  GetLineTaxType(taxType);
  // The server reads these values by position. Keep the order and the blank placeholder when
  // adding one.
  std::vector<Variant> values = {head(u"TC004"),
                                 line(u"TD004"),
                                 line(u"TD010"),
                                 head(u"TC008"),
                                 Variant(taxType),
                                 head(u"TC039"),
                                 Variant(m->cdsBody1->FieldByName(u"TD008")->AsFloat()),
                                 Variant(m->cdsMain->FieldByName(u"TC041")->AsFloat()),
                                 Variant(u""),
                                 Variant(m->cdsMain->FieldByName(u"TC009")->AsFloat()),
                                 line(u"TD089"),
                                 line(u"TD088")};
  // The project goes at the end, after another blank, so the first twelve positions are the same
  // with or without it.
  if (IsSysInUse(FSysList, u"PCC") && FDBVersion >= WideView(kBomProjectPriceTag)) {
    values.emplace_back(u"");
    values.push_back(line(u"TD027"));
  }
  return BomFirstOf(FBrain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(values)))));
}

// Returns true only when a line was posted. Row is one component from the server; DialogResult
// supplies the typed warehouse and the TD013 value.
bool TfrmVori06::InsertBomLine(const Variant& Row, const Variant& DialogResult) {
  TdmVori06* m = dm();
  if (!m || !FBrain) return false;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  auto headText = [head](WideView name) { return head->FieldByName(name)->AsWideString(); };
  auto field = [body](WideView name) { return body->FieldByName(name); };
  auto put = [&](WideView name, WideView text) { SetFieldByString(field(name), text, false); };
  auto putValue = [&](WideView name, const Variant& value) { SetFieldByVarText(field(name), value, false); };
  auto putNumber = [&](WideView name, const Variant& value) { SetFieldByVariant(field(name), value, true); };
  const WideString item = BomRowText(Row, 1);
  const WideString date = headText(u"TC039");
  const Variant validityValues = plat::VarArrayOf({Variant(item), Variant(date), Variant(date)});
  const WideString quantityAt = mCountLost == u"Y" ? BomRowText(Row, 5) : BomRowText(Row, 4);

  // Merges a component into the line of the one before it when the items match. Rows A, A, B, A
  // give three lines: A with both quantities, B, then A again. This relies on the cursor still
  // standing on the last line written.
  if (!item.empty() && item == mIdentify) {
    if (!IsDataSetEditing(body)) body->Edit();
    putValue(u"TD008", BomFirstOf(FBrain->GetCounter(
                           u"QtyAdd", plat::VarArrayOf({Variant(item), Variant(field(u"TD008")->AsFloat()),
                                                        Variant(quantityAt), Variant(u"")}))));
    // The price is asked again because it takes the summed quantity, and the amount follows from
    // both: 5 pieces at 2.5 give 12.5.
    putValue(u"TD011", BomLinePrice());
    putValue(u"TD012", Variant(field(u"TD008")->AsFloat() * field(u"TD011")->AsFloat()));
  } else {
    Variant invalid;
    const bool notOnSale = CountedCheck(FBrain, u"INVMB", u"16", validityValues, invalid);
    if (notOnSale && FMQ040C == u"N") {
      // Left out, and named once the expansion ends.
      BomAppendTo(FBomDropped, item);
      // Leaves before Append, so there is no half-made line to cancel. mIdentify is also
      // untouched, so A, a dropped item, then A still merges the two A rows.
      return false;
    }
    body->Append();
    // Set again after Append, so the writes below run with the line rules held back whatever the
    // append's own handlers did to the flag.
    G_Valid2 = false;
    putValue(u"TD004", Variant(item));
    putValue(u"TD004C4", Variant(item));
    putValue(u"TD004C", BomRowAt(Row, 18));
    putValue(u"TD005", BomRowAt(Row, 11));
    putValue(u"TD006", BomRowAt(Row, 12));
    putNumber(u"TD009", Variant(0));
    putValue(u"TD010", BomRowAt(Row, 13));
    putValue(u"TD013", BomRowAt(DialogResult, 7));
    if (FDBVersion >= WideView(kBomTaxTypeTag)) putValue(u"TD128", BomRowAt(Row, 47));

    // The customer's own code of the item, else its head office's.
    const Variant dated(date);
    Variant own;
    // Handed to CustomerItemCode as its lookup: a code counts as found only if the check succeeds
    // and reports at least one row.
    const auto hasCode = [this](const Variant& values, Variant& out) {
      return CountedCheck(FBrain, u"COPMG", u"05", values, out) && BomCheckCount(out) > 0;
    };
    if (salesanswers::CustomerItemCode(hasCode, Variant(headText(u"TC004")), headText(u"TC004C6"), Variant(item), dated,
                                       own)) {
      putValue(u"TD014", BomRowAt(own, 1));
      putValue(u"TD014C1", BomRowAt(own, 2));
      putValue(u"TD014C2", BomRowAt(own, 3));
    }

    for (const char16_t* name : {u"TD015", u"TD017", u"TD018", u"TD019", u"TD020", u"TD028"}) put(name, u"");
    put(u"TD016", u"N");
    put(u"TD021", u"N");
    putNumber(u"TD022", Variant(0));
    putValue(u"TD023", BomRowAt(Row, 14));
    putNumber(u"TD024", Variant(0));
    putNumber(u"TD025", Variant(0));
    // The customer's rate is stored as a fraction and the line takes a percentage: 0.3 becomes 30.
    // Without the Y flag the line gets 100.
    putNumber(u"TD026", Variant(headText(u"TC004C7") != u"Y" ? 100.0 : head->FieldByName(u"TC004C8")->AsFloat() * 100));
    put(u"TD027", headText(u"TC056"));

    // The warehouse: the shipping factory's fixed one, else the component's
    // main warehouse or the factory's default, else the one typed.
    const Variant factory(headText(u"TC007"));
    Variant found;
    // When the factory has a fixed warehouse, the other sources are not tried, even if the check
    // on it fails; TD007 is then not written here.
    if (!headText(u"TC007C2").empty()) {
      if (CountedCheck(FBrain, u"CMSMC", u"02", plat::VarArrayOf({factory, Variant(headText(u"TC007C2"))}), found) &&
          BomCheckCount(found) > 0) {
        put(u"TD007", headText(u"TC007C2"));
        putValue(u"TD007C", BomRowAt(found, 1));
      }
    } else if (mType == u"1") {
      const WideString main = BomRowText(Row, 15);
      // Mind the slots: check 02 answers with the TD007C value in slot 1 and the TD007 value in
      // slot 2, while check 06 has them the other way round.
      if (!main.empty() && CountedCheck(FBrain, u"CMSMC", u"02", plat::VarArrayOf({factory, Variant(main)}), found) &&
          BomCheckCount(found) > 0) {
        putValue(u"TD007", BomRowAt(found, 2));
        putValue(u"TD007C", BomRowAt(found, 1));
      } else if (CountedCheck(FBrain, u"CMSMC", u"06", plat::VarArrayOf({factory}), found) &&
                 BomCheckCount(found) > 0) {
        putValue(u"TD007", BomRowAt(found, 1));
        putValue(u"TD007C", BomRowAt(found, 2));
      }
    } else {
      putValue(u"TD007", BomRowAt(DialogResult, 6));
    }

    // Written before pricing because BomLinePrice reads TD008 from the line. The price is thus
    // asked for the quantity as the row gave it, ahead of the conversion below.
    putValue(u"TD008", Variant(quantityAt));
    putValue(u"TD011", BomLinePrice());
    Variant quantity(field(u"TD008")->AsFloat());
    if (FBrain->GetKeyValue(u"SYS024") == u"2")
      quantity = BomFirstOf(FBrain->GetCounter(
          u"QtyDToS", plat::VarArrayOf({Variant(item), quantity, Variant(0), Variant(field(u"TD010")->AsWideString()),
                                        Variant(field(u"TD010")->AsWideString())})));
    putValue(u"TD008", quantity);
    // Read back from the field, so the amount and GetBodyTD024 work with the quantity the line
    // really holds.
    const double q = field(u"TD008")->AsFloat();
    m->GetBodyTD024(q);
    putValue(u"TD012", Variant(field(u"TD011")->AsFloat() * q));
    // Set only once a new line has been filled, which lets the next row with this item merge into
    // it.
    mIdentify = item;

    if (headText(u"MQ040C") == u"Y" && notOnSale) BomAppendTo(FMSG, field(u"TD003")->AsWideString());
    Variant master;
    const bool mastered =
        CountedCheck(FBrain, u"INVMB", u"01", plat::VarArrayOf({Variant(item)}), master) && BomCheckCount(master) > 0;
    if (headText(u"MQ043C") == u"Y" && mastered && BomRowText(master, 33) == u"Y" && CanUseQty())
      BomAppendTo(FMSG2, item);

    // Picking units, their quantities written here and not recomputed.
    const bool picking = m->F_MB154;
    // Held off while the picking fields are written, and put back on both the normal and the
    // throwing path. The saved value also decides whether the split is computed at all.
    m->F_MB154 = false;
    try {
      put(u"TD092", u"");
      put(u"TD094", u"");
      putNumber(u"TD091", Variant(0));
      putNumber(u"TD093", Variant(0));
      if (mastered) {
        if (!BomRowText(master, 44).empty()) putValue(u"TD010", BomRowAt(master, 44));
        const WideString large = BomRowText(master, 46), small = BomRowText(master, 47);
        // The two picking units must both be set or both be blank. Abort throws, so the flag is
        // restored on the way out, LoadBom's finish runs, and the components still to come are not
        // expanded.
        if (!large.empty() && small.empty()) {
          FBrain->ZqMessage(u"E", u"000003", {Variant(field(u"TD094")->DisplayLabel())});
          plat::Abort();
        }
        if (large.empty() && !small.empty()) {
          FBrain->ZqMessage(u"E", u"000003", {Variant(field(u"TD092")->DisplayLabel())});
          plat::Abort();
        }
        if (!large.empty() && !small.empty()) {
          put(u"TD092", large);
          put(u"TD094", small);
          if (picking) {
            // The split covers the whole quantity to be picked, not just TD008: 10 in TD008, 2 in
            // TD024 and 0 in TD050 ask for 12.
            const Variant split = FBrain->GetCounter(
                u"UnitConvert_picking",
                plat::VarArrayOf(
                    {Variant(item),
                     Variant(field(u"TD008")->AsFloat() + field(u"TD024")->AsFloat() + field(u"TD050")->AsFloat()),
                     Variant(field(u"TD010")->AsWideString()), Variant(large), Variant(small)}));
            putNumber(u"TD091", BomRowAt(split, 0));
            putNumber(u"TD093", BomRowAt(split, 1));
          }
        }
      }
    } catch (...) {
      m->F_MB154 = picking;
      throw;
    }
    m->F_MB154 = picking;
  }
  // Runs for merged lines too, since the package count depends on the summed quantity.
  BomLineTail(Row);
  // If the line is no longer being edited by now, there is nothing to post and the component does
  // not count as a line.
  if (!IsDataSetEditing(body)) return false;
  body->Post();
  return true;
}

void TfrmVori06::BomLineTail(const Variant& Row) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  auto field = [body](WideView name) { return body->FieldByName(name); };
  auto put = [&](WideView name, WideView text) { SetFieldByString(field(name), text, false); };
  auto putNumber = [&](WideView name, const Variant& value) { SetFieldByVariant(field(name), value, true); };
  // Taken from the line rather than the row, so the checks below use the item the line actually
  // carries.
  const WideString item = field(u"TD004")->AsWideString();

  // Packing in packages only where the unit mode counts packages.
  const WideString packing = BomRowText(Row, 25);
  put(u"TD036", packing);
  if (FBrain->GetKeyValue(u"SYS024") == u"3" && BomRowText(Row, 26) == u"Y" && !packing.empty()) {
    const Variant packages = FBrain->GetCounter(
        u"UnitConvert", plat::VarArrayOf({Variant(item), Variant(field(u"TD008")->AsFloat()),
                                          Variant(field(u"TD010")->AsWideString()), Variant(packing), Variant(u"")}));
    putNumber(u"TD032", BomFirstOf(packages));
  } else {
    putNumber(u"TD032", Variant(0));
  }
  for (const char16_t* name : {u"TD033", u"TD034", u"TD035"}) putNumber(name, Variant(0));

  // The shelf life the customer accepts, by its own rule (or its head
  // office's) over the item's.
  auto shelfLife = [&](const Variant& days, const Variant& unit, bool editable) {
    // Missing or blank days become 0, so the numeric field is not handed an empty value.
    putNumber(u"TD095", days.IsEmptyOrNull() || plat::VarToStr(days).empty() ? Variant(0) : days);
    put(u"TD096", plat::VarToStr(unit));
    if (m->FieldDapper) {
      m->FieldDapper->DynamicSetFieldReadOnly(field(u"TD095"), !editable);
      m->FieldDapper->DynamicSetFieldReadOnly(field(u"TD096"), !editable);
    }
  };
  Variant own;
  if (!(CountedCheck(FBrain, u"INVMB", u"29", plat::VarArrayOf({Variant(item)}), own) && BomCheckCount(own) > 0)) {
    shelfLife(Variant(0), Variant(u"1"), false);
  } else {
    // The rule is looked up under the customer's own code unless the customer master's slot 51 is
    // Y, in which case the head office's code replaces it.
    WideString customer = head->FieldByName(u"TC004")->AsWideString();
    Variant master;
    if (CountedCheck(FBrain, u"COPMA", u"08", plat::VarArrayOf({Variant(head->FieldByName(u"TC004")->AsWideString())}),
                     master) &&
        BomCheckCount(master) > 0 && BomRowText(master, 51) == u"Y")
      customer = head->FieldByName(u"TC004C6")->AsWideString();
    Variant rule;
    if (CountedCheck(FBrain, u"COPVU", u"01", plat::VarArrayOf({Variant(customer), Variant(item)}), rule) &&
        BomCheckCount(rule) > 0) {
      // A rule that is found settles the matter even when its flag is not Y: the line gets 0 days,
      // read-only, and the item's own shelf life is not consulted.
      if (BomRowText(rule, 1) == u"Y")
        shelfLife(BomRowAt(rule, 2), BomRowAt(rule, 3), true);
      else
        shelfLife(Variant(0), Variant(u"1"), false);
    } else if (BomRowText(own, 55) == u"Y") {
      shelfLife(BomRowAt(own, 56), BomRowAt(own, 57), true);
    } else {
      shelfLife(Variant(0), Variant(u"1"), false);
    }
  }
  if (aShow)
    for (const char16_t* name : {u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132"}) put(name, u"");
}
