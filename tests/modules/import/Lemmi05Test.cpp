// The customs declaration's variant window as the host starts it from
// lemmi05c: the declaration window on the variant's data module.
#include "modules/import/lemi05/Lemmi05CD.h"
#include "modules/import/lemi05/Lemmi05CF.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using Lemmi05Test = Lemi05TestOf<TfrmLemmi05, TdmLemmi05>;

TEST_F(Lemmi05Test, TheVariantStartsOnTheVariantsModuleWithTheDeclarationsWindows) {
  StartWithSystems();
  ASSERT_NE(form->Hand, nullptr);
  ASSERT_NE(form->Foot, nullptr);
  AddDeclaration();
}

}  // namespace
}  // namespace importtest
