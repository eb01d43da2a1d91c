// The shipping invoice window's pick keys and inquiries as a person uses
// them: F2 on the header fields and the line columns opens each pick window
// with what it hands over and writes the picked row back through the S/I's
// fields, several order lines picked at once becoming as many lines; the
// inquiries start their programs with the S/I's values quoted.
#include <string>

#include "platform/dbui/GridView.h"
#include "tests/framework/DocumentPickSupport.h"
#include "tests/modules/import/Lemi04Support.h"

namespace importtest {
namespace {

using plat::Variant;

using Lemi04WindowTest = formstest::DocumentPickTest<Lemi04Test, u'F'>;

TEST_F(Lemi04WindowTest, F2PicksTheHeadersValuesAndSeveralOrderLinesBecomeLines) {
  StartWindow();
  AddDocument();
  TypeOnPage(u"edTE001", u"SI-P1");
  const Case head[] = {
      {"the S/I date",
       u"edTE002",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240306")); },
       {},
       {{u"TE002", "20240306"}}},
      {"the supplier",
       u"edTE003",
       [&] { picker->Rows(formstest::PickedRows({formstest::PickedRow({u"S01"})})); },
       {"PURMA 01 '' ''"},
       {{u"TE003", "S01"}}},
      {"the factory", u"edTE004", [&] { picker->Offered({1}); }, {"CMSMB 01 '' '01'"}, {{u"TE004", "01"}}},
  };
  for (const Case& c : head) Press(c, u"F2");
  EXPECT_EQ(Head(u"TE003C"), "美國供應商");

  // The open lines of S01's orders for factory 01 (the closed 0003 is not
  // offered): two picked make two lines, each filled from its order line.
  Do(ModalStep::Focus(u"gdBody1"));
  Press({"the order lines", u"TF002", [&] { picker->Offered({1, 2}); }, {"PURTD 08 [S01,01,,] '' several"}, {}}, u"F2");
  EXPECT_EQ(BodyLines({u"TF002", u"TF003", u"TF004", u"TD004C", u"TF009"}),
            (Names{"3301|P0401|0001|SI-ITEM|70", "3301|P0401|0002|SI-PACK|120", "0"}));

  const Case line[] = {
      {"the confirmed date",
       u"TF015",
       [&] { shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240415")); },
       {},
       {{u"TF015", "20240415"}}},
  };
  ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", u"0004"), "");
  for (const Case& c : line) Press(c, u"F2");
  // A stored line's order key, all filled, is read-only: F2 opens nothing
  // there.
  form->gdBody1DBBTV->SetFocusedRowIndex(0);
  ASSERT_EQ(Line(u"TF004"), "0001");
  EXPECT_FALSE(Editable(u"TF002"));
  const std::size_t from = AskedCount();
  PressOnLine(u"TF002", u"F2");
  EXPECT_EQ(Asked(from), Names{});
}

// A quote in a value stays inside its literal.
TEST_F(Lemi04WindowTest, TheInquiriesStartTheSupplierAndTheOrderWithTheirKeysQuoted) {
  StoreRow(u"IPSTE", {{u"TE001", Variant(u"SI-Q")},
                      {u"TE002", Variant(u"20240305")},
                      {u"TE003", Variant(u"O'N")},
                      {u"TE004", Variant(u"01")}});
  StoreRow(u"IPSTF", {{u"TF001", Variant(u"SI-Q")},
                      {u"TF002", Variant(u"3301")},
                      {u"TF003", Variant(u"P'1")},
                      {u"TF004", Variant(u"0001")},
                      {u"TF009", Variant(1.0)}});
  Start(u"TE001 = N'SI-Q'");
  RunCommand(u"btnROQI01");
  EXPECT_EQ(Started(), "ROQI01 |  PURMA.MA001 ='O''N' | [0,4,-]");
  RunCommand(u"btnROQI07");
  EXPECT_EQ(Started(), "ROQI07 |  PURTC.TC001 ='3301' and PURTC.TC002 ='P''1' | [0,4,-]");
  EXPECT_EQ(Starts(), 2u);
}

}  // namespace
}  // namespace importtest
