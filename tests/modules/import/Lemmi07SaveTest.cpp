// The variant's save: the rounding remainder of the allocation goes to the
// last body line, whatever its received amount.
#include "modules/import/lemi07/LEMMI07CD.h"
#include "modules/import/lemi07/LEMMI07CF.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using Lemmi07SaveTest = Lemi07SaveTestOf<TfrmLEMMI07, TdmLEMMI07>;

// Equal amounts (L0702), a last line without received amount (L0704) and
// lines without any (L0703): the last line takes what rounding leaves, and
// the shares add up to the header's totals.
TEST_F(Lemmi07SaveTest, TheLastLineTakesTheRemainderWhateverItsAmount) {
  StartWithSystems();
  Decimals(2, 0);
  SaveEach({
      {u"L0701", u"3", {"0001|0.5|50|501", "0002|0.1667|16.67|167", "0003|0.3333|33.33|333"}},
      {u"L0702", u"1", {"0001|0.5|50|501", "0002|0.5|50|500"}},
      {u"L0704", u"2", {"0001|0.5|50|501", "0002|0.5|50|500"}},
      {u"L0703", u"1", {"0001|0|0|0", "0002|1|100|1001"}},
  });
}

}  // namespace
}  // namespace importtest
