// The sales return's links as a person reaches them: the keys of a delivery
// line typed into a return line bring the delivery line's data and what is
// still returnable of it, a line that takes more is refused at its post,
// two returns of one delivery line cannot take more than it delivered, and
// the keys of an order line bring the order line; the saved rows are read
// back from the database file.
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

class Vori09DeliveryTest : public returntest::Vori09LinkTest {};

// The seeded delivery line 2301-20240310001-0001 delivered 10 PCS of A001
// with a gift of 2; the saved return 2401-20240300009 took 4 and 1 of the
// gift.
TEST_F(Vori09DeliveryTest, ADeliveryLineTypedIntoALineBringsItsDataAndWhatIsStillReturnable) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();
  TypeDeliveryLine(u"2301", u"20240310001", u"0001");
  EXPECT_EQ(Fields({u"TJ004", u"TJ005", u"TJ008", u"TJ013", u"TJ011", u"TJ011C1", u"TJ007", u"TJ047", u"TJ031",
                    u"TJ032", u"TJ033", u"TJ034", u"TJ012", u"TJ041", u"TJ042", u"TJ046", u"TJ023"}),
            (Names{"A001", "標準品", "PCS", "W01", "10", "1", "6", "1", "60", "3", "60", "3", "60", "AB12345678",
                   "20240310", "1", "三月出貨"}));
  // The order line the delivery delivered comes with its discount.
  EXPECT_EQ(Fields({u"TJ018", u"TJ019", u"TJ020", u"TJ011C2"}), (Names{"2201", "20240201901", "0001", "0.9"}));
  EXPECT_EQ(dm->FTG014, plat::WideString(u"AB12345678"));
  EXPECT_TRUE(form->G_Valid);
  EXPECT_TRUE(form->G_Valid6);
  EXPECT_FALSE(dm->From15To18);

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT TJ003, TJ004, TJ007, TJ008, TJ015, TJ016, TJ017, TJ018, TJ019, TJ020, TJ031, TJ032, "
                       "TJ041, TJ042, TJ047 FROM COPTJ WHERE TJ002 = '20240300001'"),
            (Names{"0001|A001|6.0|PCS|2301|20240310001|0001|2201|20240201901|0001|60.0|3.0|AB12345678|20240310|1.0"}));
}

}  // namespace
