// The customer sales order VORI06 as the host starts it from vori06c.so,
// against the SQLite application server on the database its seed list
// makes.
#include "tests/modules/sales/Vori06Support.h"

namespace {

using salestest::Vori06Test;

TEST_F(Vori06Test, TheOrderWindowStartsOnItsTables) {
  Start(u"TC001 <> N''");
  EXPECT_EQ(form->GetProgramID(), u"VORI06");
  EXPECT_TRUE(dm->cdsMain->IsEmpty());
  EXPECT_EQ(dm->Win(), static_cast<TVori06FormContract*>(form));
}

}  // namespace
