// The import expense document's variant window as the host starts it from
// lemmi07c: the document window on the variant's data module under the
// variant's caption.
#include "modules/import/lemi07/LEMMI07CD.h"
#include "modules/import/lemi07/LEMMI07CF.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using Lemmi07Test = Lemi07TestOf<TfrmLEMMI07, TdmLEMMI07>;

TEST_F(Lemmi07Test, TheVariantStartsOnTheVariantsModuleWithTheExpenseInvoicesDocked) {
  StartWithSystems();
  ASSERT_NE(form->Hand, nullptr);
  EXPECT_EQ(form->Hand->SimpleBodyDataSet(), dm->cdsHand);
  EXPECT_NE(dynamic_cast<TdmLEMMI07*>(form->dm()), nullptr);
  // The framework's caption from the program, in place of the form's own.
  EXPECT_EQ(plat::U8(form->Caption()).rfind("進口費用單建立作業(LEMMI07)", 0), 0u) << plat::U8(form->Caption());
  AddDocument();
}

}  // namespace
}  // namespace importtest
