// The customs declaration's inquiries as a person runs them: each opens its
// program through the shell on the supplier, the line's purchase order,
// receipt and prepayment, or the declaration itself, every value a quoted
// literal with its quotes doubled; a declaration without lines hands empty
// values.
#include <string>

#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

using Lemi05CommandsTest = WithStoredDeclarations<Lemi05Test>;

TEST_F(Lemi05CommandsTest, TheInquiriesOpenTheirProgramsOnTheDeclarationsQuotedValues) {
  StoreDeclaration(u"D'0001", {{u"TG006", Variant(u"B'01")}});
  StoreDeclarationLine(u"D'0001", u"0001",
                       {{u"TI004", Variant(u"3301")},
                        {u"TI005", Variant(u"P'0001")},
                        {u"TI007", Variant(u"3401")},
                        {u"TI008", Variant(u"R'0001")},
                        {u"TI011", Variant(u"3601")},
                        {u"TI012", Variant(u"L'0001")}});
  StoreDeclaration(u"D0002");
  StartWithSystems();
  struct Case {
    const char16_t* command;
    std::string started;
  };
  StepTo(u"TG002", u"D'0001");
  const Case cases[] = {
      {u"btnROQI01", "ROQI01 |  PURMA.MA001 ='B''01' | [0,4,-]"},
      {u"btnROQI07", "ROQI07 |  PURTC.TC001 ='3301' and PURTC.TC002 ='P''0001' | [0,4,-]"},
      {u"btnROQI09", "ROQI09 |  PURTG.TG001 ='3401' and PURTG.TG002 ='R''0001' | [0,4,-]"},
      {u"btnLEMI02", "LEMI02 |  IPSTA.TA001 ='3601' and IPSTA.TA002 ='L''0001' | [0,4,-]"},
      {u"btnLEMI07", "LEMI07 |  IPSTL.TL004 ='A201' and IPSTL.TL005 ='D''0001' | [0,4,-]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.command));
    const std::size_t before = Starts();
    RunCommand(c.command);
    EXPECT_EQ(Starts(), before + 1);
    EXPECT_EQ(Started(), c.started);
  }
  // Without a line the line's values go empty.
  StepTo(u"TG002", u"D0002");
  RunCommand(u"btnROQI07");
  EXPECT_EQ(Started(), "ROQI07 |  PURTC.TC001 ='' and PURTC.TC002 ='' | [0,4,-]");
  RunCommand(u"btnROQI01");
  EXPECT_EQ(Started(), "ROQI01 |  PURMA.MA001 ='B01' | [0,4,-]");
}

}  // namespace
}  // namespace importtest
