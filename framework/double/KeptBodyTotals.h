#pragma once
// TKeptBodyTotals: header totals of body fields, kept from one body post to
// the next. A document whose rules post every line in turn asks for its
// totals after each post; a full reading of every line each time grows with
// the square of the lines. The totals are kept with what each line gave
// them, and a post moves them by that line's difference. The body clone's
// generation tells whether anything else changed the lines since; then
// every line is read again.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Text.h"

class TdmDouble;
namespace plat::data {
class DataSet;
}

// Where a full reading of the lines reads them: the body clone carries the
// stored fields only, so totals of look-up fields read the body itself.
enum TKeptTotalsSource { ksClone, ksBody };

class TKeptBodyTotals {
 public:
  struct TTotal {
    // The header field and the body field it sums.
    const char16_t* total;
    const char16_t* line;
    // A total that the module's own recount of the whole document sets
    // itself; it is left alone while that recount runs.
    bool setByRecount = false;
  };

  TKeptBodyTotals(std::vector<TTotal> xTotals, TKeptTotalsSource xSource);

  // Brings the totals up to the lines and writes those that changed into
  // the header while it is edited. Nothing is written while the totals
  // cannot be known (a body line being edited, read from the body).
  void PutTotals(TdmDouble& dm, bool xRecount = false);

 private:
  std::vector<double> ValuesOf(plat::data::DataSet* rows) const;
  void Add(const std::vector<double>& values, int sign);
  bool ReadAll(TdmDouble& dm);
  bool TakePost(TdmDouble& dm);
  bool Update(TdmDouble& dm);

  std::vector<TTotal> FTotals;
  TKeptTotalsSource FSource;
  bool FValid = false;
  std::uint64_t FGeneration = 0;
  std::map<plat::WideString, std::vector<double>> FLines;
  // Wider than the lines' values, so that many differences added on stay
  // within the rounding of a full reading.
  std::vector<long double> FSums;
};
