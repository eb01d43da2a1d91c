// The import prepayment's variant as the host starts it from lemmi02c: its
// window and data module, and the instrument number asked for every
// category but T/T.
#include "modules/import/lemi02/LemMi02CD.h"
#include "modules/import/lemi02/LemMi02CF.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

using Lemmi02Test = Lemi02TestOf<TfrmLemMi02, TdmLemMi02>;

TEST_F(Lemmi02Test, TheInstrumentNumberIsRequiredForEveryCategoryButTT) {
  StartPrepayments();
  AddDocument();
  auto listed = [this] {
    const WideString& list = form->FRequiredFields;
    std::size_t n = 0;
    for (std::size_t at = list.find(u"TA004"); at != WideString::npos; at = list.find(u"TA004", at + 1)) ++n;
    return n;
  };
  struct Case {
    const char16_t* category;
    std::size_t listed;
  };
  for (const Case& c : {Case{u"4", 0}, Case{u"1", 1}, Case{u"4", 0}, Case{u"2", 1}, Case{u"3", 1}, Case{u"4", 0}}) {
    SCOPED_TRACE(plat::U8(c.category));
    ChooseOnPage(u"cboTA003", c.category);
    EXPECT_EQ(listed(), c.listed);
  }
}

}  // namespace
}  // namespace importtest
