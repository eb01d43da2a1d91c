// The customer sales order VORI06 as the host starts it from vori06c.so,
// against the SQLite application server on the database its seed list
// makes.
#include <gtest/gtest.h>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "tests/framework/ModuleTestSupport.h"

namespace {

class Vori06Test : public formstest::ModuleTest<TfrmVori06, TdmVori06> {};

TEST_F(Vori06Test, TheOrderWindowStartsOnItsTables) {
  Start(u"TC001 <> N''");
  EXPECT_EQ(form->GetProgramID(), u"VORI06");
  EXPECT_TRUE(dm->cdsMain->IsEmpty());
  EXPECT_EQ(dm->Win(), static_cast<TVori06FormContract*>(form));
}

}  // namespace
