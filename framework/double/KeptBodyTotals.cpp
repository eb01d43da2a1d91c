/*
 * Keeps running sums of body fields and writes them into the header being edited. PutTotals first
 * has Update bring the sums up to date: TakePost moves them by the one line just posted or
 * deleted, and ReadAll builds them anew when that cannot be trusted to be the whole change. Both
 * work on FLines, the values each line gave under its joined key, and on FSums, which must stay
 * the sum of those lines.
 */
#include "framework/double/KeptBodyTotals.h"

#include <utility>

#include "framework/double/DoubleCD.h"
#include "framework/kernel/KnlDouble.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/QuietRowWalk.h"

TKeptBodyTotals::TKeptBodyTotals(std::vector<TTotal> xTotals, TKeptTotalsSource xSource)
    : FTotals(std::move(xTotals)), FSource(xSource), FSums(FTotals.size()) {}

std::vector<double> TKeptBodyTotals::ValuesOf(plat::data::DataSet* rows) const {
  std::vector<double> out(FTotals.size());
  for (std::size_t i = 0; i < FTotals.size(); ++i) {
    plat::data::Field* f = rows->FindField(FTotals[i].line);
    // A field the rows lack counts as 0, so that each value keeps the index of its total.
    out[i] = f ? GetRoundFieldValue(f, -1) : 0;
  }
  return out;
}

void TKeptBodyTotals::Add(const std::vector<double>& values, int sign) {
  // A line edited from 10 to 12 comes here twice, with sign -1 for the 10 and 1 for the 12, and
  // moves the sum by 2.
  for (std::size_t i = 0; i < FSums.size(); ++i) FSums[i] += sign * static_cast<long double>(values[i]);
}

// False while a body line is being edited and the lines are read from the
// body: the totals wait for its post.
bool TKeptBodyTotals::ReadAll(TdmDouble& dm) {
  FLines.clear();
  FSums.assign(FTotals.size(), 0);
  auto readRows = [&](plat::data::DataSet* rows) {
    for (rows->First(); !rows->Eof(); rows->Next()) {
      std::vector<double> values = ValuesOf(rows);
      Add(values, 1);
      FLines[JoinKeyValues(KeyValuesOf(rows, dm.BodyKeys()), u"|")] = std::move(values);
    }
  };
  if (FSource == ksBody) {
    plat::data::ClientDataSet* body = dm.cdsBody1;
    // The kept lines are already cleared here; the false makes Update drop FValid, so the next
    // call reads everything again.
    if (IsDataSetEditing(body)) return false;
    if (!body->Active() || body->IsEmpty()) return true;
    const TQuietRowWalk walk(body, dm.dsBody1);
    readRows(body);
    return true;
  }
  plat::data::ClientDataSet* clone = dm.Body1Clone();
  if (!clone || !clone->Active() || clone->IsEmpty()) return true;
  plat::data::ControlsOff quiet(clone);
  const plat::data::Bookmark position = clone->GetBookmark();
  readRows(clone);
  if (clone->BookmarkValid(position)) clone->GotoBookmark(position);
  return true;
}

// The posted or deleted line's difference; false when the kept lines do
// not match what the post changed.
bool TKeptBodyTotals::TakePost(TdmDouble& dm) {
  const TBodyModiMode mode = dm.BodyModiMode();
  const std::uint64_t now = dm.CloneGeneration();
  // A line appended at the clone's end leaves its generation; an edit or a
  // delete moves it by one.
  if (mode == mmNone) return now == FGeneration;
  const bool onlyThisPost = mode == mmInsert ? now == FGeneration : now == FGeneration + 1;
  if (!onlyThisPost) return false;
  if (mode == mmEdit || mode == mmDelete) {
    // The line is looked up by its key from before the post, since an edit may have changed the
    // key.
    auto old = FLines.find(dm.FBodyKeyValues_Clone);
    if (old == FLines.end()) return false;
    Add(old->second, -1);
    FLines.erase(old);
  }
  if (mode == mmInsert || mode == mmEdit) {
    const WideString key = dm.GetBodyKeyValues(u"|");
    // A second line under one key would overwrite the first one's values and lose what to subtract
    // later.
    if (FLines.count(key)) return false;
    std::vector<double> values = ValuesOf(dm.cdsBody1);
    Add(values, 1);
    FLines[key] = std::move(values);
  }
  plat::data::ClientDataSet* clone = dm.Body1Clone();
  const int rows = clone && clone->Active() ? clone->RecordCount() : 0;
  return static_cast<int>(FLines.size()) == rows;
}

bool TKeptBodyTotals::Update(TdmDouble& dm) {
  // A TakePost that gives up halfway may leave the sums half moved; ReadAll starts from zero and
  // so repairs them.
  FValid = (FValid && TakePost(dm)) || ReadAll(dm);
  FGeneration = dm.CloneGeneration();
  return FValid;
}

void TKeptBodyTotals::PutTotals(TdmDouble& dm, bool xRecount) {
  if (!Update(dm) || !IsDataSetEditing(dm.cdsMain)) return;
  for (std::size_t i = 0; i < FTotals.size(); ++i) {
    if (xRecount && FTotals[i].setByRecount) continue;
    plat::data::Field* total = dm.cdsMain->FindField(FTotals[i].total);
    if (!total) continue;
    const double sum = static_cast<double>(FSums[i]);
    // A null total counts as 0 and stays null while the sum is 0.
    const double now = total->IsNull() ? 0 : total->AsFloat();
    if (CompareFloat(now, sum) != 0) SetRoundFieldValue(total, -1, sum);
  }
}
