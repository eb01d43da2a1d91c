// The sales return VORI09 as the host starts it from vori09c.so, against
// the SQLite application server on the database its seed list makes: a
// person's return typed and saved, the defaults of a new return and line,
// the window's set-up by system list, parameters and database version, and
// the window operations the return's rules call.
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;
using returntest::Vori09Test;

class Vori09RoadTest : public Vori09Test {};

TEST_F(Vori09RoadTest, APersonEntersAReturnOfOneLineAndSavesIt) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();

  TypeLine(u"A001", u"2");
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(Messages(), Names{});
  EXPECT_EQ(StoredRows("SELECT TI001, TI002, TI034, TI004, TI007, TI008, TI033, TI012, TI013, TI019, TI036 FROM COPTI"),
            (Names{"2401|20240300001|20240320|C001|01|NTD|202403|2|2|N|0.05"}));
  EXPECT_EQ(StoredRows("SELECT TJ001, TJ002, TJ003, TJ004, TJ007, TJ030, TJ021 FROM COPTJ"),
            (Names{"2401|20240300001|0001|A001|2.0|1|N"}));
}

}  // namespace
