// The import expense window's save: the header's totals spread over the
// body lines by the allocation method, the balance of the local-currency
// shares, and the lines of whole customs declarations taken into the body.
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "modules/import/lemi07/Lemi07CF.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"

using plat::WideView;
using plat::data::Bookmark;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using salesanswers::AnswerNumber;
using salesanswers::AnswerRows;
using salesanswers::AnswerText;

namespace {

// A share of a line and the header total it is a part of; local shares
// round to the local currency's decimals, the others to the document's.
struct SvShare {
  const char16_t* line;
  const char16_t* head;
  bool local;
};
constexpr SvShare kSvShares[] = {
    {u"TL014", u"TJ031", false}, {u"TL008", u"TJ012", false}, {u"TL009", u"TJ013", false}, {u"TL010", u"TJ020", true},
    {u"TL011", u"TJ021", true},  {u"TL015", u"TJ029", false}, {u"TL016", u"TJ038", false}, {u"TL017", u"TJ039", false},
    {u"TL018", u"TJ040", true},  {u"TL019", u"TJ041", true},
};
constexpr std::size_t kSvShareCount = std::size(kSvShares);
// The expense and cost amounts take what rounding left unrounded: their
// header totals are the sums of what the expense invoices hold.
bool SvTakesRestUnrounded(const SvShare& share) {
  return WideView(share.line) == u"TL014" || WideView(share.line) == u"TL015";
}

// The four bases of a line (quantity, amount, weight, volume) and their
// header totals, in the order of the allocation methods "2", "1", "3", "4".
constexpr const char16_t* kSvBasisLine[] = {u"TL006C6", u"TL006C7", u"TL006C8", u"TL006C9"};
constexpr const char16_t* kSvBasisHead[] = {u"TJ032", u"TJ033", u"TJ034", u"TJ035"};

// The basis of an allocation method: its index in the tables above, or -1
// for a method that keeps the lines' ratios.
int SvBasisOf(const WideString& method) {
  if (method == u"1") return 1;
  if (method == u"2") return 0;
  if (method == u"3") return 2;
  if (method == u"4") return 3;
  return -1;
}

// Writes a number as the person would type it, so the field's own text
// handler treats it as typed (percentages divided by 100, amounts rounded
// to their display category).
void SvSetNumber(DataSet* ds, WideView name, double value) {
  SetFieldByVariant(ds->FieldByName(name), Variant(value), true);
}
void SvSetPercent(DataSet* ds, WideView name, double fraction) {
  // The field takes percentages: the fraction times 100, without the
  // binary noise of the product (0.1667 * 100 is 16.669999999999998).
  SvSetNumber(ds, name, RoundFloat(fraction * 100, 8));
}

void SvEditRow(DataSet* ds) {
  if (!IsDataSetEditing(ds)) ds->Edit();
}

// The integer part of a number's text: a total the lines hold in whole
// units is cut, never rounded.
double SvIntegerPart(double value) {
  const WideString text = plat::FloatToStr(value);
  const std::size_t point = text.find(u'.');
  double whole = 0;
  return plat::TryStrToFloat(point == WideString::npos ? text : text.substr(0, point), whole) ? whole : 0;
}

// The running sums of one pass: the ratios rounded to four decimals and
// each share.
struct SvSums {
  double ratio = 0;
  double shares[kSvShareCount] = {};
};

}  // namespace

// ---- The shares of one line --------------------------------------------------------------

namespace {

// The line's ratio by the basis (none for a method that keeps it), then
// its shares of the header's totals, added to the sums.
void SvShareLine(DataSet* head, DataSet* body, int basis, double basisTotal, const int decimals[2], SvSums& sums) {
  if (basis >= 0) {
    const double ratio =
        basisTotal == 0 ? 0 : RoundFloat(FieldNumberOf(body, kSvBasisLine[basis]) * 100 / basisTotal, 2) / 100;
    SvSetPercent(body, u"TL007", ratio);
  }
  const double ratio = FieldNumberOf(body, u"TL007");
  sums.ratio += RoundFloat(ratio, 4);
  for (std::size_t i = 0; i < kSvShareCount; ++i) {
    const SvShare& share = kSvShares[i];
    SvSetNumber(body, share.line, RoundFloat(ratio * FieldNumberOf(head, share.head), decimals[share.local]));
    sums.shares[i] += FieldNumberOf(body, share.line);
  }
}

// What the sums fall short of the header's totals, onto the current line:
// the ratios made to add up to 100 %.
void SvTakeRest(DataSet* head, DataSet* body, const int decimals[2], const SvSums& sums) {
  SvSetPercent(body, u"TL007", FieldNumberOf(body, u"TL007") + (1 - sums.ratio));
  for (std::size_t i = 0; i < kSvShareCount; ++i) {
    const SvShare& share = kSvShares[i];
    const double value = FieldNumberOf(body, share.line) + (FieldNumberOf(head, share.head) - sums.shares[i]);
    SvSetNumber(body, share.line, SvTakesRestUnrounded(share) ? value : RoundFloat(value, decimals[share.local]));
  }
}

}  // namespace

// ---- The save ------------------------------------------------------------------------------

// Allocates and balances the shares, then the framework's save.
bool TfrmLemi07::DoMySave() {
  TdmLemi07* m = dm();
  if (!m) return TfrmDouble::DoMySave();
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  const auto hasLines = [body] { return body->Active() && !body->IsEmpty(); };
  if (FieldTextOf(head, u"TJ019") != u"5") {
    if (IsDataSetEditing(body)) body->Post();
    if (!hasLines()) return TfrmDouble::DoMySave();
    // The line checks stay off while the shares are written, and the
    // buttons follow what the allocation left, also when it fails.
    TSwitchCleared allocating(G_Valid2);
    try {
      BodyCostReset(plat::VarArrayOf({Variant(FieldTextOf(head, u"TJ001")), Variant(FieldTextOf(head, u"TJ002"))}));
    } catch (...) {
      SetButtomState();
      throw;
    }
    SetButtomState();
  }
  if (IsDataSetEditing(head)) head->Post();
  if (hasLines()) {
    BalanceLocalShares();
    if (IsDataSetEditing(body)) body->Post();
  }
  return TfrmDouble::DoMySave();
}

void TfrmLemi07::BalanceLocalShares() {
  TdmLemi07* m = dm();
  if (!m) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  const bool wholeUnits = m->NumberLength[10] == 0;
  for (const auto& [line, total] : {std::pair{u"TL010", u"TJ020"}, std::pair{u"TL018", u"TJ040"}}) {
    plat::data::ControlsOff quiet(body);
    double sum = 0, largest = 0;
    std::optional<Bookmark> at;
    // The later of equal lines takes the difference.
    for (body->First(); !body->Eof(); body->Next()) {
      const double value = FieldNumberOf(body, line);
      sum += value;
      if (!at || value >= largest) {
        at = body->GetBookmark();
        largest = value;
      }
    }
    if (wholeUnits) sum = SvIntegerPart(sum);
    const double difference = FieldNumberOf(head, total) - sum;
    if (!at || CompareFloat(FieldNumberOf(head, total), sum) == 0 || !body->BookmarkValid(*at)) continue;
    body->GotoBookmark(*at);
    SvEditRow(body);
    SvSetNumber(body, line, FieldNumberOf(body, line) + difference);
    body->Post();
  }
}

// ---- The allocation ------------------------------------------------------------------------

// Spreads the header's totals over the body lines.
void TfrmLemi07::BodyCostReset(const Variant&) { SpreadExpenses(false); }

void TfrmLemi07::SpreadExpenses(bool toLastLine) {
  TdmLemi07* m = dm();
  if (!m) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  if (!body->Active() || body->IsEmpty()) return;
  TSwitchCleared checksOff(G_Valid2);
  plat::data::ControlsOff quiet(body);

  double totals[4] = {};
  for (body->First(); !body->Eof(); body->Next())
    for (int i = 0; i < 4; ++i) totals[i] += FieldNumberOf(body, kSvBasisLine[i]);
  SvEditRow(head);
  for (int i = 0; i < 4; ++i) SvSetNumber(head, kSvBasisHead[i], totals[i]);

  const int basis = SvBasisOf(FieldTextOf(head, u"TJ019"));
  const double basisTotal = basis >= 0 ? FieldNumberOf(head, kSvBasisHead[basis]) : 0;
  const int decimals[2] = {m->NumberLength[6], m->NumberLength[10]};
  SvSums sums;
  double largestAmount = 0;
  std::optional<Bookmark> candidate, last;
  for (body->First(); !body->Eof(); body->Next()) {
    SvEditRow(body);
    SvShareLine(head, body, basis, basisTotal, decimals, sums);
    // The earlier of equal amounts keeps the remainder; an amount of 0 or
    // below never takes it.
    if (FieldNumberOf(body, u"TL006C7") > largestAmount) {
      largestAmount = FieldNumberOf(body, u"TL006C7");
      candidate = body->GetBookmark();
    }
    body->Post();
    last = body->GetBookmark();
  }
  // This system's own rule: when no line has a received amount above 0,
  // the last line takes the remainder, so that the shares add up to the
  // header's totals and the ratios to 100 % in every case.
  const std::optional<Bookmark>& rest = toLastLine || !candidate ? last : candidate;
  if (!rest || !body->BookmarkValid(*rest)) return;
  body->GotoBookmark(*rest);
  SvEditRow(body);
  SvTakeRest(head, body, decimals, sums);
  body->Post();
}

// ---- Lines of customs declarations -----------------------------------------------------------

// Takes the lines of every declaration named into the body.
void TfrmLemi07::CopyFromIPSTI(const Variant& xReturn) {
  TdmLemi07* m = dm();
  if (!m || !plat::VarIsArray(xReturn)) return;
  ClientDataSet* body = m->cdsBody1;
  if (IsDataSetEditing(body)) body->Cancel();
  for (const Variant& element : AnswerRows(xReturn)) {
    // "type-number": the type before the first "-", the number up to the
    // second.
    const WideString name = AnswerText(element, plat::VarArrayLowBound(element, 1));
    const std::size_t first = name.find(u'-');
    if (first == WideString::npos) continue;
    const std::size_t second = name.find(u'-', first + 1);
    const WideString number =
        second == WideString::npos ? name.substr(first + 1) : name.substr(first + 1, second - first - 1);
    CopyFromIPSTI2(plat::VarArrayOf({Variant(name.substr(0, first)), Variant(number)}));
  }
}

// Appends one declaration's lines to the body with a first allocation.
void TfrmLemi07::CopyFromIPSTI2(const Variant& xReturn) {
  TdmLemi07* m = dm();
  if (!m || !FBrain) return;
  ClientDataSet* head = m->cdsMain;
  ClientDataSet* body = m->cdsBody1;
  const Variant key = plat::VarArrayOf({Variant(AnswerText(xReturn, 0)), Variant(AnswerText(xReturn, 1))});

  // The declaration's totals; an answer missing or unreadable gives zeros.
  double totals[4] = {};
  Variant answer;
  if (FBrain->QueryData(u"IPSTI", u"03", key, answer)) {
    const Variant row = salesanswers::AnswerItem(answer, 0);
    if (plat::VarIsArray(row))
      for (int i = 0; i < 4; ++i) totals[i] = AnswerNumber(row, plat::VarArrayLowBound(row, 1) + i);
  }
  SvEditRow(head);
  for (int i = 0; i < 4; ++i) SvSetNumber(head, kSvBasisHead[i], totals[i]);

  Variant lines;
  if (!FBrain->QueryData(u"IPSTI", u"06", key, lines)) return;
  const std::vector<Variant> rows = AnswerRows(lines);
  const int basis = SvBasisOf(FieldTextOf(head, u"TJ019"));
  const double basisTotal = basis >= 0 ? totals[basis] : 0;
  const int decimals[2] = {m->NumberLength[6], m->NumberLength[10]};
  SvSums sums;
  plat::data::ControlsOff quiet(body);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const Variant& row = rows[n];
    const auto at = [&row](int i) { return salesanswers::AnswerItem(row, plat::VarArrayLowBound(row, 1) + i); };
    const auto set = [body](WideView name, const Variant& value) {
      SetFieldByVariant(body->FieldByName(name), value, true);
    };
    body->Append();
    set(u"TL001", Variant(FieldTextOf(head, u"TJ001")));
    set(u"TL002", Variant(FieldTextOf(head, u"TJ002")));
    set(u"TL004", at(0));
    set(u"TL005", at(1));
    set(u"TL006", at(2));
    set(u"TL012", Variant(u"N"));
    set(u"TL013", Variant(u""));
    set(u"TL006C1", at(3));
    set(u"TL006C4", at(4));
    set(u"TL006C6", at(5));
    set(u"TL006C7", at(6));
    set(u"TL006C8", at(7));
    set(u"TL006C9", at(8));
    set(u"TL006C2", at(9));
    set(u"TL006C3", at(10));
    set(u"TL006C5", at(11));
    SvShareLine(head, body, basis, basisTotal, decimals, sums);
    // The declaration's last line takes what its lines fall short of.
    if (n + 1 == rows.size()) SvTakeRest(head, body, decimals, sums);
    body->Post();
  }
}
