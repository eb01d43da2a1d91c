// The order's whole-document check before a save, its first half: the
// deposit switch and its instalments, the header's project, salesperson and
// e-invoice data, the export commission estimate, the walk over the lines,
// the rounding difference of the customer's amount rounding, the tax split
// of the totals and the deposit amounts. The second half and the save itself
// are in Vori06CFSaveCredit.cpp.
//
// The walks over the lines read the body clone with its controls off and
// ask the server only what a line itself needs (its commission rate, its
// contract line); the sums a contract line is checked against are taken in
// one walk over the live lines, the first time one is needed.
#include <cmath>
#include <exception>
#include <map>

#include "modules/sales/vori06/Vori06CDMoney.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "modules/sales/vori06/Vori06HF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::data::DataSet;
using plat::data::Field;
using vori06money::AnswerItem;
using vori06money::AnswerNumber;
using vori06money::AnswerText;
using vori06money::CheckFound;
using vori06money::FieldLabel;
using vori06money::FieldNumber;
using vori06money::FieldText;
using vori06money::NumberOf;

namespace {

// The database tag from which the lines' item tax types split the totals.
constexpr char16_t kSaveItemTaxTag[] = u"HXDB15.0.0030";

// Sets the field from a number through its edit text, as a person's entry
// would write it.
void SvPutNumber(DataSet* ds, plat::WideView name, double value) {
  SetFieldByVariant(ds->FieldByName(name), Variant(value), true);
}

}  // namespace

// ---- The check as a whole ------------------------------------------------------------

bool TfrmVori06::DoMySave() {
  // Without the data module or the broker none of the checks below can run, so the order goes
  // straight to the framework's save.
  TdmVori06* m = dm();
  if (!m || !FBrain) return TfrmDouble::DoMySave();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  // One record of findings travels through the steps. SaveCheckLines sets the taxable and tax-free
  // flags that SaveCheckTaxMixture reads, and SaveCheckHeaderCredit sets the decimals and the
  // warned flag that SaveWithCustomerCredit reads, so the calls below cannot be reordered freely.
  TSaveCheck check;
  // Held false until the framework has answered. The guard below captures it by reference, so a
  // plain return false and an Abort thrown from a deeper step both leave FSaveError set.
  bool saved = false;
  // Whatever way the check is left, the stock rule asks its own questions
  // again, the next check reads every line's stock afresh, and the deposit
  // rules are no longer held to mirroring.
  plat::ScopeExit leave([&] {
    G_Valid_DoMyOK = false;
    FRollBack = false;
    FOnHandList.Clear();
    FSaveError = !saved;
  });

  if (IsDataSetEditing(body)) body->Post();
  G_Valid_DoMyOK = true;
  check.home = FBrain->GetKeyValue(u"SYS003");
  plat::TryStrToFloat(FBrain->GetKeyValue(u"SYS004"), check.taxRate);
  // The price decimals round a commission per unit in SaveCheckLineCommission; the amount decimals
  // round commission sums, the tax split of a line and the expected deposit.
  check.priceDecimals = m->NumberLength[5];
  check.amountDecimals = m->NumberLength[6];
  // A value typed into a plain data edit is written before it is checked.
  if (plat::ui::WinControl* active = ActiveControl(); active && active->ClassName() == u"TFDBEdit") active->Exit();

  SaveCheckDeposit();
  // Posted a second time because leaving the active edit, or the deposit step, can put the line
  // back into editing after the first post.
  if (IsDataSetEditing(body)) body->Post();
  if (!SaveCheckHeader()) return false;
  // Runs before the lines because it settles check.basis and sets the estimate to its starting
  // value; SaveCheckLines then adds to it line by line.
  if (FCHECK_EPS) SaveCheckCommission(check);
  if (!SaveCheckLines(check)) return false;
  SaveCheckAmountRounding(check);
  // The split may rewrite TC029, TC030 and TC029C, so it comes before the steps that read them:
  // the deposit amounts take their base from TC029 and TC030, and both credit checks take the
  // order's value from these fields.
  if (!SaveCheckTaxSplit(check)) return false;
  SaveCheckDepositAmounts(check);

  // From here to the carrier phone the steps return nothing. One that refuses the order shows its
  // message and calls Abort, which leaves this method as an exception and still runs the guard
  // above.
  SaveCheckPromotions();
  SaveCheckCrmCache();
  SaveCheckStock();
  SaveCheckTaxMixture(check);
  SaveCheckHeaderCredit(check);
  SaveCheckCarrierPhone();
  if (FieldText(head, u"VH011C") == u"1") {
    // Off only while the click handler runs. The scope guard puts it back to true even when the
    // handler throws.
    FullyPmtControl = false;
    plat::ScopeExit again([this] { FullyPmtControl = true; });
    btnFullyPmtClick(this);
  }
  // The framework's save is called from inside this step, once the credit on the master row has
  // been dealt with, so its answer is the answer of the whole check.
  saved = SaveWithCustomerCredit(check);
  // The commission rows the person let go are deleted only now: a save
  // refused on the way keeps them with the order.
  if (saved && check.dropCommission) DeleteCommissionRows(check.commissionType, check.commissionNumber);
  return saved;
}

// ---- Deposit switch and instalments -------------------------------------------------------

void TfrmVori06::SaveCheckDeposit() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* hand = m->cdsHand;
  // A missing or closed instalment table counts as having no instalments, here and in the last
  // test of this method.
  const bool hasInstalments = hand && hand->Active() && !hand->IsEmpty();
  // The deposit is switched off in the field and in the check box, yet instalments are still
  // there. The person decides whether they are thrown away or the switch goes back on.
  if (FieldText(head, u"TC070") == u"N" && chkTC070 && !chkTC070->Checked() && hasInstalments) {
    const std::uint16_t answer = FBrain->ZqMessage(u"C", u"102562", {Variant(u"")});
    FRollBack = false;
    if (answer == plat::ui::mrOk) {
      {
        plat::data::ControlsOff controls(hand);
        // Deleting from the end until the table is empty needs no position to be kept while the
        // rows shrink.
        while (!hand->IsEmpty()) {
          hand->Last();
          hand->Delete();
        }
      }
      if (!IsDataSetEditing(head)) head->Edit();
      SetFieldByString(head->FieldByName(u"TC070"), u"N", false);
      if (Hand_UC) Hand_UC->ReSetSimpleBodyState(false);
      if (edTC045) edTC045->SetEnabled(true);
      // With the instalments gone the deposit ratio is cleared too. SaveCheckTaxMixture later
      // accepts only a ratio of 0 or 1 when its FTD128_1 test applies.
      SvPutNumber(head, u"TC045", 0);
    } else {
      // The switch goes back on as it was; its rules only mirror it.
      FRollBack = true;
      if (!IsDataSetEditing(head)) head->Edit();
      SetFieldByString(head->FieldByName(u"TC070C"), u"Y", false);
      SetFieldByString(head->FieldByName(u"TC070"), u"Y", false);
      if (Hand_UC) Hand_UC->ReSetSimpleBodyState(true);
      chkTC070->SetChecked(true);
      if (edTC045) edTC045->SetEnabled(false);
      // Refusing the deletion ends the save as well. FRollBack stays true until the guard in
      // DoMySave clears it, after the fields and controls have been put back.
      plat::Abort();
    }
  }
  if ((FDataPhase == dpEdit || FDataPhase == dpInsert) && !IsDataSetEditing(head)) head->Edit();
  // TC070 is brought in line with TC070C: only an exact "Y" gives "Y", while an empty or other
  // value gives "N". The later steps read TC070, so they see the settled switch.
  if (!FRollBack && IsDataSetEditing(head))
    SetFieldByString(head->FieldByName(u"TC070"), FieldText(head, u"TC070C") == u"Y" ? u"Y" : u"N", false);
  // A deposit that is switched on needs at least one instalment; without one the save is stopped
  // here.
  if (FieldText(head, u"TC070C") == u"Y" && (!hand || !hand->Active() || hand->IsEmpty())) {
    FBrain->ZqMessage(u"E", u"102196", {Variant(u"")});
    plat::Abort();
  }
}

// ---- Header ------------------------------------------------------------------------------

bool TfrmVori06::SaveCheckHeader() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  // This only warns, and only when all three values are zero. An order with, say, TC029 and TC030
  // at 0 but TC031 at 5 passes without a message.
  if (CompareFloat(FieldNumber(head, u"TC029"), 0) == 0 && CompareFloat(FieldNumber(head, u"TC030"), 0) == 0 &&
      CompareFloat(FieldNumber(head, u"TC031"), 0) == 0)
    FBrain->ZqMessage(u"W", u"100102", {Variant(u"")});
  // The project is optional. When it is filled, it is looked up together with the customer code,
  // and the message names both, since either of the two may be the wrong one.
  if (!FieldText(head, u"TC056").empty()) {
    Variant out;
    const bool ran = m->GetCheckData(
        head->FieldByName(u"TC056"), u"PCSMD", u"16",
        plat::VarArrayOf({Variant(FieldText(head, u"TC056")), Variant(FieldText(head, u"TC004"))}), out);
    if (!CheckFound(ran, out)) {
      FBrain->ZqMessage(u"E", u"100023", {Variant(u"專案代號 ]與[ 客戶代號")});
      return false;
    }
  }
  // The salesperson is optional as well. On a failed check only the looked-up TC006C1 is cleared;
  // the code in TC006 stays so that the person can see and correct it.
  if (!FieldText(head, u"TC006").empty() &&
      !m->AdvCheck(head->FieldByName(u"TC006"), u"CMSMK", u"01", u"TC006C1",
                   plat::VarArrayOf({Variant(FieldText(head, u"TC006")), Variant(u"3"), Variant(u""), Variant(u"")}),
                   u"N")) {
    FBrain->ZqMessage(u"E", u"100032", {Variant(u"")});
    if (!IsDataSetEditing(head)) head->Edit();
    SetFieldByString(head->FieldByName(u"TC006C1"), u"", false);
    return false;
  }
  if (FieldText(head, u"TC121") == u"7" && !FieldText(head, u"TC122").empty()) CheckEinvoice();
  return true;
}

// ---- Export commission --------------------------------------------------------------------

void TfrmVori06::SaveCheckCommission(TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  // The header is posted here, so the later steps that write to it have to test for editing and
  // open it again first.
  if (IsDataSetEditing(head)) head->Post();
  check.noCommission.clear();
  // Asks for the order's commission rows by its type and number. It serves twice: to see whether
  // any rows exist, and to read the basis from element 4.
  const auto commissionRows = [&](Variant& out) {
    const bool ran = m->GetCheckData(
        head->FieldByName(u"TC001"), u"COPVX", u"01",
        plat::VarArrayOf({Variant(FieldText(head, u"TC001")), Variant(FieldText(head, u"TC002"))}), out);
    return CheckFound(ran, out);
  };
  // The commission is switched off but rows exist. Declining sets TC147 back to "Y", and the
  // estimate below is then taken as usual. Accepting only notes the order's key; DoMySave deletes
  // the rows once the save has succeeded.
  if (FieldText(head, u"TC147") == u"N") {
    Variant rows;
    if (commissionRows(rows)) {
      if (FBrain->ZqMessage(u"C", u"102599", {Variant(u"")}) != plat::ui::mrOk) {
        if ((FDataPhase == dpEdit || FDataPhase == dpInsert) && !IsDataSetEditing(head)) head->Edit();
        SetFieldByString(head->FieldByName(u"TC147"), u"Y", false);
      } else {
        check.dropCommission = true;
        check.commissionType = FieldText(head, u"TC001");
        check.commissionNumber = FieldText(head, u"TC002");
      }
    }
  }
  // TC147 is read again instead of being remembered, because the question above may just have
  // changed it.
  if (FieldText(head, u"TC147") != u"Y") return;
  check.estimate = 0;
  Variant rows;
  // Without commission rows the basis stays empty: SaveCheckLineCommission then adds nothing, and
  // SaveCheckLines leaves TC149 as it is.
  check.basis = commissionRows(rows) ? AnswerText(rows, 4) : WideString();
  const WideString taxKind = FieldText(head, u"TC016");
  // Basis 1 is taken from the order's totals, not from its lines. With TC029 1000, TC030 50 and
  // TC026 0.02 the estimate is 1050 * 0.02 = 21 when tax counts, otherwise 1000 * 0.02 = 20.
  if (check.basis == u"1") {
    const bool withTax = taxKind == u"1" || (taxKind == u"2" && FieldText(head, u"MQ070C") == u"Y");
    const double amount = FieldNumber(head, u"TC029") + (withTax ? FieldNumber(head, u"TC030") : 0);
    check.estimate = RoundFloat(amount * FieldNumber(head, u"TC026"), check.amountDecimals);
  } else if (check.basis == u"2" || check.basis == u"3") {
    // Bases 2 and 3 leave the estimate at 0 for the lines to fill. A missing setting is only
    // warned about, and the save goes on; for basis 3 listMode is then not set here.
    Variant setting;
    if (m->CheckReturn(head->FieldByName(u"TC001"), u"EPSMI", u"01", plat::VarArrayOf({Variant(check.basis)}), setting,
                       u"N")) {
      if (check.basis == u"3") check.listMode = AnswerText(setting, 2);
    } else {
      FBrain->ZqMessage(u"W", check.basis == u"2" ? u"101536" : u"101538", {Variant(u"")});
    }
  }
}

// ---- The lines -----------------------------------------------------------------------------

bool TfrmVori06::SaveCheckLines(TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const WideString taxKind = FieldText(head, u"TC016");
  const bool itemTaxes = FDBVersion >= kSaveItemTaxTag;
  const bool taxedOrder = taxKind == u"1" || taxKind == u"2";
  if (itemTaxes) {
    // An order of tax kind 1 or 2 starts with both flags false and lets its lines raise them. For
    // the other kinds both are true from the start, and SaveCheckTaxMixture returns before it uses
    // them.
    check.hasTaxable = check.hasTaxFree = !taxedOrder;
    check.amountLines = 0;
  }
  const bool commission = FCHECK_EPS && FieldText(head, u"TC147") == u"Y";

  // The lines are read where they are edited: the body clone keeps their
  // stored columns only, and a line's commission needs its item's stock
  // unit (TD010C1) besides. The line events and controls are off for the
  // walk; the current line is the same one afterwards.
  if (body->Active() && !body->IsEmpty()) {
    vori06money::TLineWalk walk(*m);
    // The gift quantities of the lines by item and contract line, which a
    // line of a contract is held to; taken only where contracts are in use.
    std::map<WideString, double> contractGifts;
    const auto contractKey = [](DataSet* ds) {
      return FieldText(ds, u"TD004") + u'\t' + FieldText(ds, u"TD134") + u'\t' + FieldText(ds, u"TD135") + u'\t' +
             FieldText(ds, u"TD136");
    };
    // A first walk adds up the gifts before any line is judged, because several lines can draw on
    // one contract line. Gifts of 3 and 4 on two such lines are held as 7 against what the
    // contract has left.
    if (aShow)
      for (body->First(); !body->Eof(); body->Next()) contractGifts[contractKey(body)] += FieldNumber(body, u"TD024");
    for (body->First(); !body->Eof(); body->Next()) {
      // Counts the lines that carry an amount. SaveCheckTaxMixture needs it so that an order whose
      // lines all have amount 0 is not asked about its tax kind.
      if (itemTaxes && FieldNumber(body, u"TD012") != 0) ++check.amountLines;
      // The two fields must be both filled or both empty. With TD092 filled and TD094 empty, large
      // is true and small false, so the message names TD094, the one still to be entered. EndOn
      // then leaves the walk on this line instead of the one it began with.
      const bool large = !FieldText(body, u"TD092").empty(), small = !FieldText(body, u"TD094").empty();
      if (large != small) {
        FBrain->ZqMessage(u"E", u"000003", {FieldLabel(body, large ? u"TD094" : u"TD092")});
        walk.EndOn(FieldText(body, u"TD003"));
        return false;
      }
      // Stands before the contract test, whose continue would otherwise skip the commission of
      // lines without a contract.
      if (commission) SaveCheckLineCommission(check, body);
      if (itemTaxes && taxedOrder) {
        const WideString itemTax = FieldText(body, u"TD128");
        if (itemTax == u"1") check.hasTaxable = true;
        if (itemTax == u"2") check.hasTaxFree = true;
      }
      // The contract line is asked for only when all three parts of its key are filled; a line
      // with one of them empty is not held to a contract.
      if (!aShow || FieldText(body, u"TD135").empty() || FieldText(body, u"TD136").empty() ||
          FieldText(body, u"TD134").empty())
        continue;
      const Variant rows = FBrain->GetCounter(
          u"SimpleSQL",
          plat::VarArrayOf(
              {Variant(u"SELECT TS007, TS055, TS044 FROM $$REPTR REPTR INNER JOIN $$REPTS REPTS ON TS001 = TR001 AND "
                       u"TS002 = TR002 WHERE TR006 = :TR006 AND TS004 = :TS004 AND TR008 = :TR008 AND TR001 = :TR001 "
                       u"AND TR002 = :TR002 AND TS003 = :TS003"),
               Variant(u"TS007,TS055,TS044"),
               plat::VarArrayOf({Variant(FieldText(head, u"TC004")), Variant(FieldText(body, u"TD004")),
                                 Variant(FieldText(body, u"TD074")), Variant(FieldText(body, u"TD135")),
                                 Variant(FieldText(body, u"TD136")), Variant(FieldText(body, u"TD134"))})}));
      // A line for which the query finds no row passes without a message.
      if (!plat::VarIsArray(rows) || plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) continue;
      const Variant first = rows[plat::VarArrayLowBound(rows, 1)];
      // The elements follow the column list of the query: 0 is TS007, 1 is TS055 and 2 is TS044.
      const double contracted = AnswerNumber(first, 0);
      const double used = AnswerNumber(first, 1);
      // Only a row with TS044 "N" is tested, and only while its use is not already above the
      // contracted quantity, so the remainder below is never negative.
      if (AnswerText(first, 2) != u"N" || used > contracted) continue;
      // With 10 contracted and 4 used, 6 are left: gifts of 6 in all pass, gifts of 7 are refused
      // and the message shows 6. The sum covers the whole order, so the first line of the group
      // already reports it.
      if (contractGifts[contractKey(body)] > contracted - used) {
        const plat::StringList texts = Memo6 ? Memo6->Lines() : plat::StringList();
        const auto text = [&texts](std::size_t i) { return i < texts.Count() ? texts[i] : WideString(); };
        FBrain->ZqMessage(
            u"E", u"100280",
            {Variant(text(5) + FieldText(body, u"TD003") + text(3)), Variant(plat::FloatToStr(contracted - used))});
        plat::Abort();
      }
    }
  }

  if (!FCHECK_EPS) return true;
  // Written only after the walk, when each line has added its part. An empty basis has no
  // estimate, so the stored TC149 is left alone.
  if (FieldText(head, u"TC147") == u"Y" && !check.basis.empty()) {
    if (!IsDataSetEditing(head)) head->Edit();
    SvPutNumber(head, u"TC149", check.estimate);
  }
  if (!check.noCommission.empty()) {
    // Each listed item ends in a comma, so the last one is cut off: "A,B," becomes "A,B". The list
    // is not empty here, so the length less one is valid.
    const WideString items = check.noCommission.substr(0, check.noCommission.size() - 1);
    if (check.basis == u"2") FBrain->ZqMessage(u"W", u"101537", {Variant(items)});
    if (check.basis == u"3") FBrain->ZqMessage(u"W", u"101539", {Variant(items)});
  }
  return true;
}

// Adds one line's commission to check.estimate, or puts its item on the list that SaveCheckLines
// shows after the walk. Basis 3 takes a share of the line's amount, basis 2 a rate per unit from
// the table; under any other basis the line adds nothing.
void TfrmVori06::SaveCheckLineCommission(TSaveCheck& check, DataSet* xLine) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  Field* typeField = head->FieldByName(u"TC001");
  const WideString item = FieldText(xLine, u"TD004");
  // The comma put in front makes the search match whole items: "B," would be found within "AB,",
  // but ",B," is not found in ",AB,".
  const auto listItem = [&check, &item] {
    const WideString entry = item + u",";
    // Listed once, however many lines carry the item.
    if ((u"," + check.noCommission).find(u"," + entry) == WideString::npos) check.noCommission += entry;
  };
  if (check.basis == u"3") {
    Variant out;
    const bool listed = CheckFound(
        m->GetCheckData(typeField, u"EPSMJ", u"01", plat::VarArrayOf({Variant(u"3"), Variant(item)}), out), out);
    // Mode 1 pays for the items on the list and mode 2 for those not on it. An unlisted item under
    // mode 1 is reported afterwards; a listed one under mode 2 is left out on purpose and not
    // reported.
    if ((check.listMode == u"1" && listed) || (check.listMode == u"2" && !listed))
      check.estimate += RoundFloat(FieldNumber(xLine, u"TD012") * FieldNumber(head, u"TC026"), check.amountDecimals);
    else if (check.listMode == u"1")
      listItem();
    return;
  }
  if (check.basis != u"2") return;

  const WideString unit = FieldText(xLine, u"TD010");
  const WideString stockUnit = FieldText(xLine, u"TD010C1");
  Variant entry;
  // The unit in which the table keeps the item. It stays empty when there is no entry, and the
  // last of the three tries below is then skipped.
  WideString tableUnit;
  if (CheckFound(m->GetCheckData(typeField, u"EPSMJ", u"01", plat::VarArrayOf({Variant(u"2"), Variant(item)}), entry),
                 entry))
    tableUnit = AnswerText(entry, 3);
  // Shared by all tries. The one that succeeds is the last to run, so its row is what the rate and
  // flag are read from further down.
  Variant rate;
  const auto rateFor = [&](const WideString& forUnit, double quantity) {
    return CheckFound(
        m->GetCheckData(typeField, u"EPSMJ", u"02",
                        plat::VarArrayOf({Variant(u"2"), Variant(item), Variant(forUnit), Variant(quantity)}), rate),
        rate);
  };
  // A quantity the server cannot convert has no rate in that unit.
  const auto convert = [&](double quantity, const WideString& from, const WideString& to, double& out) {
    // Without a target unit there is nothing to convert to, and the server is not asked.
    if (to.empty()) return false;
    try {
      out = NumberOf(AnswerItem(FBrain->GetCounter(u"UnitConvert", plat::VarArrayOf({Variant(item), Variant(quantity),
                                                                                     Variant(from), Variant(to)})),
                                0));
      return true;
    } catch (const plat::AbortError&) {
      // An abort is passed on; otherwise the handler below would take it for a missing conversion
      // and the save would carry on.
      throw;
    } catch (const std::exception&) {
      return false;
    }
  };
  // The rate is sought in the line's unit, then the stock unit, then the table's unit, the last
  // converted from the stock quantity. The quantity always moves with the unit: 2 boxes of 12 that
  // are rated only by the piece become 24, which the final line multiplies by the rate per piece.
  double quantity = FieldNumber(xLine, u"TD008");
  bool found = rateFor(unit, quantity);
  if (!found) {
    double inStock = 0;
    if (convert(quantity, unit, stockUnit, inStock)) {
      quantity = inStock;
      found = rateFor(stockUnit, inStock);
      double inTable = 0;
      if (!found && !tableUnit.empty() && convert(inStock, stockUnit, tableUnit, inTable)) {
        quantity = inTable;
        found = rateFor(tableUnit, inTable);
      }
    }
  }
  if (!found) {
    listItem();
    return;
  }
  const double perUnitRate = AnswerNumber(rate, 5);
  const WideString flag = AnswerText(rate, 7);
  const WideString taxKind = FieldText(head, u"TC016");
  const bool withTax = taxKind == u"1" || (taxKind == u"2" && FieldText(head, u"MQ070C") == u"Y");
  const bool foreign = FieldText(head, u"TC008") != check.home;
  const double exchange = FieldNumber(head, u"TC009");
  const double orderTax = FieldNumber(head, u"TC041");
  const int decimals = check.priceDecimals;
  // This value stands, unrounded, for an order in home currency whose rate already matches the
  // order in having or lacking tax.
  double perUnit = perUnitRate;
  // Flag "Y" means the rate already holds the tax. At 5 percent a home rate of 100 without it
  // becomes 105. For a foreign order the rate is first divided by the exchange rate: 60 at 30
  // gives 2, and with tax 2.1.
  if (withTax) {
    if (foreign)
      perUnit = flag != u"Y" ? RoundFloat(perUnitRate / exchange * (orderTax + 1), decimals)
                             : RoundFloat(perUnitRate / exchange, decimals);
    else if (flag != u"Y")
      perUnit = RoundFloat((orderTax + 1) * perUnitRate, decimals);
  } else {
    // Here the tax is taken out unless the flag is "N": 105 / 1.05 = 100. Tax kind 2 uses the
    // order's own rate from TC041, the other kinds the system's rate that DoMySave read.
    const double divisor = taxKind != u"2" ? check.taxRate + 1 : orderTax + 1;
    if (foreign)
      perUnit = flag != u"N" ? RoundFloat(perUnitRate / exchange / divisor, decimals)
                             : RoundFloat(perUnitRate / exchange, decimals);
    else if (flag != u"N")
      perUnit = RoundFloat(perUnitRate / divisor, decimals);
  }
  check.estimate += RoundFloat(quantity * perUnit, check.amountDecimals);
}

// ---- Rounding difference of the customer's amount rounding -----------------------------------

void TfrmVori06::SaveCheckAmountRounding(const TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  plat::data::ClientDataSet* clone = m->Body1Clone();
  // Only for orders in home currency whose customer settings ask for it. Since MA087C must be "1"
  // here and SaveCheckTaxSplit goes on only with mode "2", the two steps never both rewrite one
  // order.
  if (FieldText(head, u"TC008") != check.home || FieldText(head, u"TC004C18") != u"Y" ||
      FieldText(head, u"MA087C") != u"1")
    return;
  if (!clone || !clone->Active() || clone->IsEmpty()) return;
  // Cleared until the method returns, so it also covers the write to TD012 at the end.
  TSwitchCleared lines(G_Valid);
  double lineDecimals = 0;
  // An empty or unreadable setting means rounding to whole amounts.
  if (!plat::TryStrToFloat(FieldText(head, u"TC004C19"), lineDecimals)) lineDecimals = 0;
  double recomputed = 0, stored = 0, largest = 0;
  WideString largestLine;
  bool first = true;
  {
    plat::data::ControlsOff controls(clone);
    // Lines of one item, quantity and unit convert alike.
    std::map<WideString, double> converted;
    for (clone->First(); !clone->Eof(); clone->Next()) {
      const WideString item = FieldText(clone, u"TD004"), unit = FieldText(clone, u"TD010");
      const double quantity = FieldNumber(clone, u"TD008");
      const WideString key = item + u'\t' + unit + u'\t' + plat::FloatToStr(quantity);
      auto at = converted.find(key);
      if (at == converted.end())
        at = converted
                 .emplace(key, NumberOf(FBrain->GetCounter(
                                   u"QtyDTos", plat::VarArrayOf({Variant(item), Variant(quantity), Variant(0),
                                                                 Variant(unit), Variant(unit)}))))
                 .first;
      // Each line is worked out afresh as price times converted quantity times TD026 and rounded
      // by itself. A line of 10.05 * 3 * 1 gives 30.15, which counts as 30 with no decimals.
      recomputed += RoundFloat(FieldNumber(clone, u"TD011") * at->second * FieldNumber(clone, u"TD026"),
                               static_cast<int>(lineDecimals));
      const double amount = FieldNumber(clone, u"TD012");
      stored += amount;
      // The flag lets the first line in whatever its amount, so an order of negative amounts still
      // has a largest line. Among equal amounts the earliest line is kept.
      if (first || amount > largest) {
        largest = amount;
        largestLine = FieldText(clone, u"TD003");
        first = false;
      }
    }
  }
  const double difference = recomputed - stored;
  if (difference == 0) return;
  Variant currency;
  m->GetCheckData(head->FieldByName(u"TC008"), u"CMSMF", u"01", plat::VarArrayOf({Variant(FieldText(head, u"TC008"))}),
                  currency);
  const int decimals = static_cast<int>(AnswerNumber(currency, 2));
  // The walk ran on the clone, so the line is sought by its number in the live body, which stays
  // on it afterwards. With 100 recomputed, 99 stored and a largest line of 60, that line becomes
  // 61.
  if (!body->Locate(u"TD003", Variant(largestLine))) return;
  body->Edit();
  SvPutNumber(body, u"TD012", RoundFloat(largest + difference, decimals));
  body->Post();
}

// ---- Totals and tax split ------------------------------------------------------------------

bool TfrmVori06::SaveCheckTaxSplit(const TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* clone = m->Body1Clone();
  const WideString taxKind = FieldText(head, u"TC016");
  bool recalculate = true;
  if (FDBVersion >= kSaveItemTaxTag) {
    // With no taxable amount there is nothing to split, and the totals stay as they are. The
    // negative test still runs first, so TC165 at 0 with TC166 below 0 is refused.
    if (CompareFloat(FieldNumber(head, u"TC165"), 0) == 0) recalculate = false;
    if (taxKind != u"9" && (FieldNumber(head, u"TC165") < 0 || FieldNumber(head, u"TC166") < 0)) {
      FBrain->ZqMessage(u"E", u"103156", {Variant(u"")});
      return false;
    }
  }
  if (!recalculate) return true;
  // The customer's own mode goes before the system's setting, which fills in only when the
  // customer has none.
  WideString mode = FieldText(head, u"MA087C");
  if (mode.empty()) mode = FBrain->GetKeyValue(u"SYS006");
  if (mode != u"2" || (taxKind != u"1" && taxKind != u"2")) return true;
  // Kind 2 with MQ070C "Y" is worked out as kind 1, the same pairing that decides on tax in the
  // commission steps.
  const WideString kind = taxKind == u"1" || FieldText(head, u"MQ070C") == u"Y" ? WideString(u"1") : taxKind;
  double taxFree = 0, taxable = 0, tax = 0;
  if (clone && clone->Active()) {
    plat::data::ControlsOff controls(clone);
    for (clone->First(); !clone->Eof(); clone->Next()) {
      const double amount = FieldNumber(clone, u"TD012");
      // Any item tax type other than "1", an empty one included, is counted as tax-free and
      // carries no tax.
      if (FieldText(clone, u"TD128") != u"1") {
        taxFree += amount;
        continue;
      }
      // The split is made for each line and then summed, not made once on the total. Element 0 is
      // the taxable amount without its tax, element 1 the tax.
      const Variant split = CalcTaxAmounts(plat::VarArrayOf(
          {Variant(FieldText(head, u"TC008")), Variant(check.home), Variant(FieldNumber(head, u"TC041")), Variant(kind),
           Variant(FieldNumber(head, u"TC009")), Variant(check.amountDecimals), Variant(0), Variant(amount)}));
      taxable += AnswerNumber(split, 0);
      tax += AnswerNumber(split, 1);
    }
  }
  if (!IsDataSetEditing(head)) head->Edit();
  SvPutNumber(head, u"TC030", tax);
  SvPutNumber(head, u"TC165", taxable);
  SvPutNumber(head, u"TC166", taxFree);
  // Summed from the fields just written, not from the local values, so the totals agree with their
  // parts as the fields hold them. TC029C is the value SaveWithCustomerCredit checks.
  SvPutNumber(head, u"TC029", FieldNumber(head, u"TC165") + FieldNumber(head, u"TC166"));
  SvPutNumber(head, u"TC029C", FieldNumber(head, u"TC029") + FieldNumber(head, u"TC030"));
  head->Post();
  return true;
}

// ---- Deposit amounts -------------------------------------------------------------------------

void TfrmVori06::SaveCheckDepositAmounts(const TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* hand = m->cdsHand;
  if (!hand || !hand->Active()) return;
  double amounts = 0, ratios = 0;
  // Run once at the start and again after the amounts have been rewritten. It resets both sums
  // first, so a second run does not add to the first.
  const auto sum = [&] {
    amounts = ratios = 0;
    plat::data::ControlsOff controls(hand);
    for (hand->First(); !hand->Eof(); hand->Next()) {
      amounts += FieldNumber(hand, u"UC005");
      ratios += FieldNumber(hand, u"UC004");
    }
  };
  sum();
  if (FieldText(head, u"TC070") != u"Y") return;
  // Only tax kind 1 counts the tax into the base: with TC029 1000 and TC030 50 it is 1050 for kind
  // 1 and 1000 for the others.
  const double base =
      FieldNumber(head, u"TC029") + (FieldText(head, u"TC016") == u"1" ? FieldNumber(head, u"TC030") : 0);
  // Instalments above the base stop the save. Instalments below it are at most questioned or
  // warned about further down.
  if (CompareFloat(amounts, base) > 0) {
    FBrain->ZqMessage(u"E", u"102194", {Variant(u"")});
    plat::Abort();
  }
  // The question comes up only when the amounts differ from the order's ratio. With a base of 1000
  // and TC045 0.3, instalments of 280 miss the expected 300; on OK, rows with ratios 0.1 and 0.2
  // are written as 100 and 200.
  if (CompareFloat(RoundFloat(FieldNumber(head, u"TC045") * base, check.amountDecimals), amounts) != 0 &&
      FBrain->ZqMessage(u"C", u"100071", {Variant(u"")}) == plat::ui::mrOk) {
    if (head->State() == plat::data::dsBrowse) head->Edit();
    {
      // The amounts are written as the ratios give them: the amount's rule
      // does not take the ratio from them in turn.
      const bool wasSet = m->Do_CheckUC004_5;
      m->Do_CheckUC004_5 = true;
      plat::ScopeExit back([&] { m->Do_CheckUC004_5 = wasSet; });
      plat::data::ControlsOff controls(hand);
      for (hand->First(); !hand->Eof(); hand->Next()) {
        hand->Edit();
        SvPutNumber(hand, u"UC005", FieldNumber(hand, u"UC004") * base);
        hand->Post();
      }
    }
    sum();
    if (IsDataSetEditing(head)) head->Post();
  }
  // The ratios are fractions that should add up to 1, as 0.3 and 0.7 do. When they do and the
  // amounts still miss the base, the person is warned and the save goes on.
  if (CompareFloat(ratios * 100, 100) == 0 && CompareFloat(base, amounts) != 0)
    FBrain->ZqMessage(u"W", u"100262", {FieldLabel(head, u"TC029"), FieldLabel(hand, u"UC005")});
}
