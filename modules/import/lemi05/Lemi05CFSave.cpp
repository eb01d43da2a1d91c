// The declaration's checks before a line is posted, before a status change
// and before a delete, and the whole-document check of the save, which
// makes the lines' costs, dutiable values, VAT and fees add up to the header
// before the framework stores it.
#include <algorithm>
#include <optional>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/root/LayoutRows.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"
#include "runtime/QuietRowWalk.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Bookmark;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;

namespace {

// What the data module writes into TI032 of a line whose batch is still to
// be given.
constexpr char16_t kSvBatchPlaceholder[] = u"********************";

// CheckField demands a batch number for these two codes only; the walk in DoMySave skips only the
// code N.
bool SvBatchManaged(const WideString& code) { return code == u"Y" || code == u"T"; }

// The integer part of a number's text: a total the lines hold in whole
// units is cut, never rounded.
double SvIntegerPart(double value) {
  // The text is cut at the point, so 1234.99 gives 1234 and -3.7 gives -3. Text that can't be read
  // back as a number gives 0.
  const WideString text = plat::FloatToStr(value);
  const std::size_t point = text.find(u'.');
  double whole = 0;
  return plat::TryStrToFloat(point == WideString::npos ? text : text.substr(0, point), whole) ? whole : 0;
}

// Text that is empty or not a number counts as 0 instead of raising an error.
double SvNumberOfText(const WideString& text) {
  double value = 0;
  return plat::TryStrToFloat(text, value) ? value : 0;
}

// The line of the largest value of a field: on ties the last one, as the
// header's differences have always gone there.
struct SvLargestLine {
  std::optional<Bookmark> line;
  double value = 0;
  // The first line offered is taken whatever its value, so a body of negative amounts still yields
  // a line; an empty body leaves the bookmark unset. Offered 5, 8 and 8, it keeps the third line.
  void Offer(const DataSet* body, double v) {
    if (!line || v >= value) {
      line = body->GetBookmark();
      value = v;
    }
  }
};

// Writes a number as the person would type it, so the field's own text
// handler rounds it to its display category.
void SvSetNumber(Field* field, double value) { SetFieldByVariant(field, Variant(value), true); }

void SvEditRow(DataSet* ds) {
  if (!IsDataSetEditing(ds)) ds->Edit();
}

}  // namespace

// ---- The line check ----------------------------------------------------------------------

bool TfrmLemi05::CheckField(DataSet* xDataSet) {
  const bool result = TfrmDouble::CheckField(xDataSet);
  TdmLemi05* m = dm();
  // The checks below are for lines only and need both switches on. DoMySave clears G_Valid3 while
  // it spreads the extras, so those posts end here with the framework's result.
  if (!result || !m || !FBrain || !G_Valid3 || !G_Valid4 || xDataSet != m->cdsBody1) return result;
  ClientDataSet* body = m->cdsBody1;
  const auto line = [body](WideView name) { return FieldTextOf(body, name); };
  const bool fromReceipt = line(u"TI004C1") == u"27";

  if (!FSaveWritesAmounts) {
    // A line from a receipt is identified by the receipt's keys and its batch, other lines by the
    // purchase order's keys, the batch and TI037.
    const WideView keys =
        fromReceipt ? WideView(u"TI007+TI008+TI009+TI032") : WideView(u"TI004+TI005+TI006+TI032+TI037");
    if (CheckBodyDuplicate(m, body->FieldByName(u"TI004"), keys, false)) {
      WideString labels;
      // Turns the key list into the labels the user sees: each pass cuts one name off the front
      // and adds its label, joined by a plus sign, until nothing is left.
      for (WideString rest(keys); !rest.empty();) {
        const WideString name = CutTokenW(rest, u"+");
        labels += (labels.empty() ? u"" : u"+") + FieldLabelOf(body, name);
      }
      FBrain->ZqMessage(u"E", u"000002", {Variant(labels)});
      plat::Abort();
    }
  }

  // A batch-managed line with a quantity must name its batch, unless TI061 says its batches are
  // kept as rows of their own. A quantity of 0 passes without one.
  if (SvBatchManaged(line(u"MB022C")) && line(u"TI061") == u"N" && FieldNumberOf(body, u"TI014") != 0 &&
      line(u"TI032").empty()) {
    FBrain->ZqMessage(u"E", u"100022");
    plat::Abort();
  }

  ClientDataSet* foot = m->cdsFoot;
  // A receipt line marked as having several batches but with no batch rows yet gets them copied
  // from the receipt. The test for an empty set keeps a later post from appending them twice, and
  // all three receipt keys must be filled for the query.
  if (line(u"TI061") == u"Y" && foot && foot->Active() && foot->IsEmpty() && fromReceipt && !line(u"TI007").empty() &&
      !line(u"TI008").empty() && !line(u"TI009").empty()) {
    const std::vector<Variant> rows =
        admtb::SimpleSqlRows(*FBrain,
                             u"SELECT UK005, UK006, UK007, UK008, UK020, UK021, UK022 FROM $$PURUK "
                             u"WHERE UK001 = :UK001 AND UK002 = :UK002 AND UK003 = :UK003",
                             u"UK005,UK006,UK007,UK008,UK020,UK021,UK022",
                             {Variant(line(u"TI007")), Variant(line(u"TI008")), Variant(line(u"TI009"))});
    if (!rows.empty() && G_valid09) {
      // The switch stays cleared for all the appends and comes back when the block ends; if it was
      // already off, no rows are copied.
      TSwitchCleared appending(G_valid09);
      for (const Variant& row : rows) {
        foot->Append();
        const auto put = [foot](WideView name, const Variant& value) {
          SetFieldByVariant(foot->FieldByName(name), value, false);
        };
        // The first three fields tie the batch row to its declaration line; TP008 to TP010 below
        // repeat the receipt line it came from.
        put(u"TP001", Variant(line(u"TI001")));
        put(u"TP002", Variant(line(u"TI002")));
        put(u"TP003", Variant(line(u"TI003")));
        put(u"TP004", Variant(admtb::Column(row, 0)));
        put(u"TP005", Variant(SvNumberOfText(admtb::Column(row, 1))));
        put(u"TP006", Variant(SvNumberOfText(admtb::Column(row, 2))));
        put(u"TP007", Variant(admtb::Column(row, 3)));
        put(u"TP008", Variant(line(u"TI007")));
        put(u"TP009", Variant(line(u"TI008")));
        put(u"TP010", Variant(line(u"TI009")));
        put(u"TP011", Variant(u"Y"));
        put(u"TP023", Variant(admtb::Column(row, 4)));
        put(u"TP024", Variant(admtb::Column(row, 5)));
        put(u"TP025", Variant(admtb::Column(row, 6)));
        foot->Post();
      }
    }
  }
  return result;
}

// ---- Status changes and the delete ---------------------------------------------------------

bool TfrmLemi05::DoConfirm(TDocketAction xType) {
  const bool result = TfrmDouble::DoConfirm(xType);
  TdmLemi05* m = dm();
  if (!m || !FBrain) return result;
  if (xType == daConfirm) {
    // The expenses are spread by weight or volume over every line, so each
    // line must carry it, not only the one under the cursor.
    const WideString method = FieldTextOf(m->cdsMain, u"TG049");
    // Methods other than 3 and 4 need no such field, and the empty name then skips the walk.
    const WideView needed = method == u"3" ? WideView(u"TI035") : method == u"4" ? WideView(u"TI036") : WideView();
    ClientDataSet* body = m->cdsBody1;
    if (!needed.empty() && body->Active() && !body->IsEmpty()) {
      bool missing = false;
      {
        // The inner block ends the walk before the message is shown. The loop stops at the first
        // line whose value is 0.
        TQuietRowWalk walk(body, m->dsBody1);
        for (body->First(); !body->Eof() && !missing; body->Next())
          missing = CompareFloat(FieldNumberOf(body, needed), 0) == 0;
      }
      if (missing) {
        FBrain->ZqMessage(u"E", method == u"3" ? u"100527" : u"100528");
        plat::Abort();
      }
    }
  } else if (xType == daInvalidate) {
    Check_Del_Invalidate();
  }
  return result;
}

void TfrmLemi05::Check_Del_Invalidate() {
  TdmLemi05* m = dm();
  if (!m || !FBrain) return;
  ClientDataSet* head = m->cdsMain;
  Variant expense;
  // No answer, or a first value of 0, means that no expense document stands in the way. Otherwise
  // the second value is its status, and only V lets the change go on.
  if (!m->GetCheckData(head->FieldByName(u"TG001"), u"IPSTL", u"01",
                       plat::VarArrayOf({Variant(FieldTextOf(head, u"TG001")), Variant(FieldTextOf(head, u"TG002"))}),
                       expense) ||
      AnswerNumber(expense, 0) == 0)
    return;
  if (AnswerText(expense, 1) != u"V") {
    FBrain->ZqMessage(u"E", u"100579");
    plat::Abort();
  }
}

bool TfrmLemi05::DoMyDelete(bool ask) {
  // Runs before the framework's delete, so a refusal aborts before the user is asked to confirm.
  Check_Del_Invalidate();
  return TfrmDouble::DoMyDelete(ask);
}

// ---- The save ------------------------------------------------------------------------------

bool TfrmLemi05::DoMySave() {
  TdmLemi05* m = dm();
  if (!m || !FBrain) return TfrmDouble::DoMySave();
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  // Open edits are posted first, so the walks below start from complete rows. The header is then
  // out of edit, which is why setHead reopens it before each write.
  if (IsDataSetEditing(body)) body->Post();
  if (IsDataSetEditing(head)) head->Post();

  const auto headNumber = [head](WideView name) { return FieldNumberOf(head, name); };
  const auto lineNumber = [body](WideView name) { return FieldNumberOf(body, name); };
  const auto lineText = [body](WideView name) { return FieldTextOf(body, name); };
  const auto setHead = [head](WideView name, double value) {
    SvEditRow(head);
    SvSetNumber(head->FieldByName(name), value);
  };
  const bool hasLines = body->Active() && !body->IsEmpty();

  // The VAT and fee totals are rounded to the local currency's decimals.
  const WideString home = FBrain->GetKeyValue(u"SYS003");
  Variant currency;
  FBrain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(home)}), currency);
  // Without the currency's record the number of decimals is unknown, so the save stops before it
  // changes any amount.
  if (!salesanswers::HasValues(currency)) {
    FBrain->ZqMessage(c_sLocalCurrencyMissingKind, c_sLocalCurrencyMissingCode, {Variant(home)});
    return false;
  }
  const int dec = plat::StrToIntDef(AnswerText(currency, 2), 0);

  const WideString month = FieldTextOf(head, u"TG058");
  // An empty month is let through; a filled one is compared as text.
  if (!month.empty() && month < FMA111) {
    FBrain->ZqMessage(u"E", u"101001");
    plat::Abort();
  }

  if (hasLines) {
    const bool qtyInUnits = FBrain->GetKeyValue(u"SYS024") == u"2";
    ClientDataSet* foot = m->cdsFoot;
    plat::data::ControlsOff quiet(body);
    // Only checks are made in this walk. The batch dataset holds the rows of the current line, so
    // moving the line cursor also changes what foot contains.
    for (body->First(); !body->Eof(); body->Next()) {
      if (lineText(u"MB022C") == u"N") continue;
      if (lineText(u"TI061") != u"Y") {
        const WideString batch = lineText(u"TI032");
        // An empty batch or the placeholder can't be looked up; the placeholder gets a warning of
        // its own below and the save goes on.
        if (!batch.empty() && batch != kSvBatchPlaceholder) {
          Variant found;
          // A batch that isn't found only warns. One that is found with the flag Y, in either
          // case, stops the save.
          if (!m->GetCheckData(body->FieldByName(u"TI032"), u"INVME", u"02",
                               plat::VarArrayOf({Variant(lineText(u"TI010")), Variant(batch)}), found)) {
            FBrain->ZqMessage(u"W", u"000004", {Variant(FieldLabelOf(body, u"TI032"))});
          } else if (AnswerNumber(found, 0) > 0 && (AnswerText(found, 1) == u"Y" || AnswerText(found, 1) == u"y")) {
            FBrain->ZqMessage(u"E", u"100019", {Variant(FieldLabelOf(body, u"TI032"))});
            plat::Abort();
          }
        }
        if (batch == kSvBatchPlaceholder) FBrain->ZqMessage(u"W", u"101484");
        continue;
      }
      if (!foot || !foot->Active() || foot->IsEmpty()) {
        FBrain->ZqMessage(u"E", u"103185");
        // Puts the focus on the column that announces batches; the cursor stays on the line that
        // lacks them.
        if (plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->GetColumnByFieldName(u"TI061") : nullptr)
          gdBody1DBBTV->SetFocusedColumn(column);
        return false;
      }
      const WideString item = lineText(u"TI010");
      const auto add = [&](double sum, double value) {
        // Plain addition holds only when SYS024 isn't 2. Otherwise the QtyAdd counter adds the two
        // quantities for this item, since they can't simply be summed.
        if (!qtyInUnits) return sum + value;
        return salesanswers::FirstNumberOf(FBrain->GetCounter(
            u"QtyAdd", plat::VarArrayOf({Variant(item), Variant(sum), Variant(value), Variant(u"")})));
      };
      double quantity = 0, packages = 0;
      for (foot->First(); !foot->Eof(); foot->Next()) {
        quantity = add(quantity, FieldNumberOf(foot, u"TP005"));
        packages = add(packages, FieldNumberOf(foot, u"TP006"));
      }
      // Both totals must match the line: batches of 60 and 40 need a TI015 of 100, and their
      // packages must likewise add up to TI030.
      if (CompareFloat(lineNumber(u"TI015"), quantity) != 0 || CompareFloat(lineNumber(u"TI030"), packages) != 0) {
        FBrain->ZqMessage(u"E", u"103186");
        plat::Abort();
      }
    }
  }

  // From here the save writes only amounts: no line's keys change.
  TSwitchCleared amountsOnly(FSaveWritesAmounts, false);
  FSaveWritesAmounts = true;
  const auto goTo = [body](const std::optional<Bookmark>& at) {
    // With no bookmark, or one no longer valid, the cursor stays where it is.
    if (at && body->BookmarkValid(*at)) body->GotoBookmark(*at);
  };

  // The bill-of-lading cost spread by purchase amount, the last line
  // taking what the shares leave.
  if (hasLines && headNumber(u"TG032") - headNumber(u"TG033") != 0) {
    plat::data::ControlsOff quiet(body);
    const double cost = headNumber(u"TG032"), redemption = headNumber(u"TG019");
    const int count = body->RecordCount();
    int at = 0;
    for (body->First(); !body->Eof(); body->Next()) {
      ++at;
      SvEditRow(body);
      // The last line's formula needs TG033 to be the current sum of the lines' TI022, so it is
      // read afresh. With a cost of 100 and purchase amounts of 100 and 200 out of 300, the first
      // line gets 33.33; if the last line held 0 and TG033 is then 33.33, it gets 66.67. A
      // redemption of 0 leaves the whole cost to the last line.
      const double share = at == count       ? lineNumber(u"TI022") + cost - headNumber(u"TG033")
                           : redemption == 0 ? 0
                                             : cost * lineNumber(u"TI017") / redemption;
      body->FieldByName(u"TI022")->SetText(plat::FloatToStr(share));
      body->Post();
    }
  }

  // The freight, insurance and additions spread into the dutiable values.
  bool respread = false;
  {
    const double base = headNumber(u"TG019") + headNumber(u"TG061") + headNumber(u"TG062") + headNumber(u"TG052");
    // The header is tested against its own parts: the base in foreign currency and the same base
    // times the rate. If either is off, the user is asked, and a refusal leaves lines and header
    // as they are.
    const double expected = RoundFloat(base * headNumber(u"TG018"), m->NumberLength[10]);
    if ((CompareFloat(headNumber(u"TG050"), base) != 0 || CompareFloat(headNumber(u"TG051"), expected) != 0) &&
        FBrain->ZqMessage(u"C", u"100029") == plat::ui::mrOk) {
      respread = true;
      const double rate = headNumber(u"TG018"), redemption = headNumber(u"TG019");
      const double extras = headNumber(u"TG061") + headNumber(u"TG062") + headNumber(u"TG052");
      // The header's totals follow the new values, also when a line stops
      // the pass.
      const auto recountHead = [&] {
        TSwitchCleared recount(FRecount, false);
        FRecount = true;
        // The order matters: TG063 is built from the TG051 just written, and TG064 from the new
        // TG063.
        setHead(u"TG051", rate * headNumber(u"TG050"));
        setHead(u"TG063", headNumber(u"TG051") + headNumber(u"TG054") + headNumber(u"TG055"));
        setHead(u"TG064", headNumber(u"TG059") * headNumber(u"TG063"));
      };
      // With this switch off, CheckField leaves out its own line checks for the posts of the pass.
      TSwitchCleared spreading(G_Valid3);
      try {
        plat::data::ControlsOff quiet(body);
        // Writes the value and its local equivalent to the current line, which must be in edit.
        // The module's two steps run on these new values before the post.
        const auto writeValue = [&](double value) {
          SvSetNumber(body->FieldByName(u"TI043"), value);
          SvSetNumber(body->FieldByName(u"TI044"), rate * value);
          m->ps2();
          m->ps3();
          body->Post();
        };
        const int count = body->RecordCount();
        double assigned = 0;
        int at = 0;
        for (body->First(); !body->Eof(); body->Next()) {
          ++at;
          // Shares are rounded, and the last line takes what is left so that no remainder is lost.
          // Extras of 100 over three equal lines, at two decimals, give 33.33, 33.33 and 33.34.
          const double share = at == count ? extras - assigned
                               : redemption == 0
                                   ? 0
                                   : RoundFloat(extras * lineNumber(u"TI017") / redemption, m->NumberLength[6]);
          assigned += share;
          if (lineNumber(u"TI017") + share >= 0) {
            SvEditRow(body);
            writeValue(lineNumber(u"TI017") + share);
            continue;
          }
          // A share that would turn the line's value negative goes to the
          // line of the largest value instead.
          const Bookmark current = body->GetBookmark();
          SvLargestLine largest;
          for (body->First(); !body->Eof(); body->Next()) largest.Offer(body, lineNumber(u"TI043"));
          goTo(largest.line);
          SvEditRow(body);
          writeValue(lineNumber(u"TI043") + share);
          // The search moved the same cursor the outer loop uses; without this return, its Next
          // would go on from the wrong line.
          body->GotoBookmark(current);
        }
      } catch (...) {
        // A stopped pass has already posted some lines, so the header is recounted before the
        // error goes on.
        recountHead();
        throw;
      }
      recountHead();
    }
  }

  // The local dutiable values made to add up to the header's.
  if (hasLines) {
    double sum = 0;
    SvLargestLine largest;
    {
      plat::data::ControlsOff quiet(body);
      for (body->First(); !body->Eof(); body->Next()) {
        sum += lineNumber(u"TI044");
        largest.Offer(body, lineNumber(u"TI044"));
      }
      if (CompareFloat(headNumber(u"TG051"), sum) != 0) {
        TSwitchCleared quietChain(G_Valid);
        goTo(largest.line);
        SvEditRow(body);
        // The surplus is taken off the largest line, where it weighs least. With 1000 in the
        // header and lines that sum to 1003, a largest line of 500 becomes 497; a shortfall is
        // added in the same way.
        SvSetNumber(body->FieldByName(u"TI044"), lineNumber(u"TI044") - (sum - headNumber(u"TG051")));
        body->Post();
      }
    }
  }

  // The VAT, duty and base sums, and the VAT the rate gives on the bases.
  double sumVAT = 0, sumDuty = 0, sumBase = 0, calcVAT = 0;
  bool anyNotUpdated = false;
  SvLargestLine largestVAT, largestDuty, largestBase;
  if (hasLines) {
    plat::data::ControlsOff quiet(body);
    const double vatRate = headNumber(u"TG059");
    for (body->First(); !body->Eof(); body->Next()) {
      sumVAT += lineNumber(u"TI054");
      // The duty is worked out again from value and rate for each line, not read from TI038; the
      // stored duty only decides which line counts as the largest.
      sumDuty += RoundFloat(lineNumber(u"TI044") * lineNumber(u"TI027"), 3);
      sumBase += lineNumber(u"TI053");
      calcVAT += RoundFloat(vatRate * lineNumber(u"TI053"), 3);
      largestVAT.Offer(body, lineNumber(u"TI054"));
      largestDuty.Offer(body, lineNumber(u"TI038"));
      largestBase.Offer(body, lineNumber(u"TI053"));
      anyNotUpdated = anyNotUpdated || lineText(u"TI024") == u"N";
    }
    // A currency without decimals has the total cut, so 123.9 becomes 123; with two decimals
    // 123.456 becomes 123.46.
    calcVAT = dec == 0 ? SvIntegerPart(calcVAT) : RoundFloat(calcVAT, dec);
    const double difference = calcVAT - headNumber(u"TG064");
    goTo(largestVAT.line);
    SvEditRow(body);
    SvSetNumber(body->FieldByName(u"TI054"), lineNumber(u"TI054") + difference);
    body->Post();
    // Keeps the sum in step with the line just written, so the comparison with TG064 further down
    // needs no second walk.
    sumVAT += difference;
  }

  // The trade-promotion fee: the lines' fees made to add up to the fee the
  // rates give.
  {
    plat::data::ControlsOff quiet(body);
    double sumFee = 0;
    struct FeeLine {
      double fee;
      Bookmark line;
    };
    std::vector<FeeLine> fees;
    std::optional<Bookmark> first;
    for (body->First(); !body->Eof(); body->Next()) {
      // Remembered as the place for the fee when no line carries one yet. It stays unset for an
      // empty body, and then no line is written.
      if (!first) first = body->GetBookmark();
      sumFee += RoundFloat(lineNumber(u"TI044") * lineNumber(u"TI047"), 3);
      // Only lines with a fee above 0 can give some up, so the others are left out of the list.
      if (lineNumber(u"TI048") > 0) fees.push_back({lineNumber(u"TI048"), body->GetBookmark()});
    }
    sumFee = FSys026 ? SvIntegerPart(sumFee) : RoundFloat(sumFee, dec);
    double diff = sumFee - headNumber(u"TG053");
    if (sumFee != headNumber(u"TG053") && FBrain->ZqMessage(u"C", u"100052") == plat::ui::mrOk) {
      // The largest fee first, the earlier line on ties: the order in which
      // the lines give up their fees.
      std::stable_sort(fees.begin(), fees.end(), [](const FeeLine& a, const FeeLine& b) { return a.fee > b.fee; });
      if (diff >= 0 && first) {
        // A shortage goes in full to the line with the largest fee, or to the first line if none
        // has a fee.
        goTo(fees.empty() ? first : std::optional<Bookmark>(fees.front().line));
        SvEditRow(body);
        SvSetNumber(body->FieldByName(u"TI048"), lineNumber(u"TI048") + diff);
        body->Post();
      } else if (diff < 0) {
        // A line taken down to 0 leaves the rest of the difference to the
        // next largest fee.
        for (auto next = fees.begin(); diff < 0 && next != fees.end(); ++next) {
          goTo(next->line);
          SvEditRow(body);
          const double old = lineNumber(u"TI048");
          // With fees of 5 and 3 and a difference of -6, the first line goes to 0 and leaves -1,
          // and the second goes to 2. The difference is then 2, no longer negative, which ends the
          // loop.
          if (old + diff > 0)
            SvSetNumber(body->FieldByName(u"TI048"), old + diff);
          else
            SetFieldByVariant(body->FieldByName(u"TI048"), Variant(u"0"), true);
          body->Post();
          diff = old + diff;
        }
      }
      // Written only after the user agreed, so a refusal keeps both the header's fee and the
      // lines' fees.
      setHead(u"TG053", sumFee);
    }
  }

  // The VAT base, the VAT and the duty made to add up to the header's.
  if (hasLines) {
    TSwitchCleared recount(FRecount, false);
    FRecount = respread;
    TSwitchCleared quietChain(G_Valid);
    plat::data::ControlsOff quiet(body);
    // The sum dates from the walk above. Any excess over the header comes off the line with the
    // largest base, and a shortfall is added to it.
    if (CompareFloat(headNumber(u"TG063"), sumBase) != 0) {
      goTo(largestBase.line);
      SvEditRow(body);
      SvSetNumber(body->FieldByName(u"TI053"), lineNumber(u"TI053") - (sumBase - headNumber(u"TG063")));
      body->Post();
    }
    if (CompareFloat(headNumber(u"TG064"), sumVAT) != 0) {
      goTo(largestVAT.line);
      SvEditRow(body);
      SvSetNumber(body->FieldByName(u"TI054"), lineNumber(u"TI054") - (sumVAT - headNumber(u"TG064")));
      body->Post();
    }
    // Compared in whole units: lines that sum to 100.7 agree with a header of 100 and are left
    // alone.
    if (CompareFloat(headNumber(u"TG055"), SvIntegerPart(sumDuty)) != 0) {
      goTo(largestDuty.line);
      SvEditRow(body);
      SvSetNumber(body->FieldByName(u"TI038"), lineNumber(u"TI038") + sumDuty - headNumber(u"TG055"));
      SvSetNumber(body->FieldByName(u"TI053"), lineNumber(u"TI050") + lineNumber(u"TI044") + lineNumber(u"TI038"));
      setHead(u"TG055", sumDuty);
      SvEditRow(body);
      SvSetNumber(body->FieldByName(u"TI050"),
                  RoundFloat(lineNumber(u"TI049") * (lineNumber(u"TI044") + lineNumber(u"TI038")), dec));
      body->Post();
      double commodityTax = 0;
      // Summed after the post, so the total includes the TI050 just worked out for the changed
      // line.
      for (body->First(); !body->Eof(); body->Next()) commodityTax += lineNumber(u"TI050");
      setHead(u"TG054", commodityTax);
    }
  }

  SvEditRow(head);
  // One line with TI024 at N is enough to mark the whole declaration N; a declaration without
  // lines gets Y.
  SetFieldByVariant(head->FieldByName(u"TG036"), Variant(anyNotUpdated ? u"N" : u"Y"), false);

  // The framework stores the document only now, after the checks have passed and the amounts have
  // been adjusted.
  return TfrmDouble::DoMySave();
}
