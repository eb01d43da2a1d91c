// The customs declaration window as the host starts it from lemi05c: its
// data module, its docked expense and batch windows, and a new declaration.
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

TEST_F(Lemi05Test, TheWindowStartsOnItsModuleWithTheExpenseAndBatchWindowsDocked) {
  StartWithSystems();
  ASSERT_NE(form->Hand, nullptr);
  ASSERT_NE(form->Foot, nullptr);
  EXPECT_EQ(form->Hand->SimpleBodyDataSet(), dm->cdsHand);
  EXPECT_EQ(form->Foot->SimpleBodyDataSet(), dm->cdsFoot);
  AddDeclaration();
}

}  // namespace
}  // namespace importtest
