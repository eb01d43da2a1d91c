// The shipping invoice's save: the confirmed delivery dates carried towards
// the order lines by the module parameter MB008 ("1" into the lines'
// expected dates, "2" through the batch program LEMB07, which starts only
// once the S/I is stored), and the stored S/I as the customs declaration's
// "LEMI05" reads it.
#include <string>

#include "modules/sales/SalesAnswers.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "tests/modules/import/Lemi04Support.h"

namespace importtest {
namespace {

class Lemi04SaveTest : public Lemi04Test {
 protected:
  void Transfer(const char* mode) { db->Execute(u"UPDATE IPSMB SET MB008 = '" + plat::W(mode) + u"'"); }
  // An S/I of the order lines given, each confirmed on the date given
  // (empty: the expected date kept).
  void EnterInvoice(plat::WideView number, std::initializer_list<std::pair<const char16_t*, const char16_t*>> lines) {
    BeginInvoice(number);
    bool first = true;
    for (const auto& [line, confirmed] : lines) {
      if (!first) ASSERT_EQ(NextLine(), "");
      first = false;
      ASSERT_EQ(TypeOrderLine(u"3301", u"P0401", line), "");
      // An order line an earlier S/I of the test shipped whole ships 5 more.
      if (Number(u"TF009") <= 0) {
        AnswerOnce(u"W100046", plat::ui::mrOk);
        ASSERT_EQ(Cell(u"TF009", u"5"), "");
      }
      if (*confirmed) ASSERT_EQ(Cell(u"TF015", confirmed), "");
    }
  }
  // Each line's order line with its expected and confirmed dates, as the
  // window holds them.
  Names LineDates() {
    Names out;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    for (body->First(); !body->Eof(); body->Next())
      out.push_back(Line(u"TF004") + "|" + Line(u"TD012C") + "|" + Line(u"TF015"));
    return out;
  }
};

// The expected dates are written into the lines before the save goes to
// the server, and stay there when the server refuses it (another user
// stored the same S/I number meanwhile); the column is closed again.
TEST_F(Lemi04SaveTest, ParameterOneMakesTheConfirmedDatesTheExpectedOnesBeforeTheSave) {
  Transfer("1");
  EnterInvoice(u"SI-S1", {{u"0001", u"2024/04/12"}, {u"0002", u""}, {u"0004", u"2024/05/02"}});
  StoreRow(u"IPSTE", {{u"TE001", Variant(u"SI-S1")}, {u"TE002", Variant(u"20240305")}});
  EXPECT_NE(Save(), "saved");
  EXPECT_EQ(LineDates(), (Names{"0001|20240412|20240412", "0002|20240420|20240420", "0004|20240502|20240502"}));
  EXPECT_FALSE(Editable(u"TD012C"));
  EXPECT_EQ(Starts(), 0u);

  db->Execute(u"DELETE FROM IPSTE WHERE TE001 = 'SI-S1'");
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(Starts(), 0u);
  EXPECT_EQ(StoredRows("SELECT TF004, TF015 FROM IPSTF WHERE TF001 = 'SI-S1' ORDER BY TF004"),
            (Names{"0001|20240412", "0002|20240420", "0004|20240502"}));
}

// The lines whose confirmed date differs go to LEMB07 as padded order keys
// with the date, separated by U+0003, and as a list of quoted keys joined
// by "','"; an S/I whose dates all stand starts nothing.
TEST_F(Lemi04SaveTest, ParameterTwoStartsTheBatchProgramWithTheChangedLinesOnly) {
  Transfer("2");
  EnterInvoice(u"SI-S2", {{u"0001", u"2024/04/12"}, {u"0002", u""}, {u"0004", u"2024/05/02"}});
  ASSERT_EQ(Save(), "saved");
  ASSERT_EQ(Starts(), 1u);
  const std::string started = Started();
  EXPECT_EQ(started.substr(0, started.find(' ')), "LEMB07");
  const auto& request = shellTask->StartedPrograms().back();
  const Variant options = plat::VarArrayItem(plat::VarArrayItem(request.condition, 1), 1);
  EXPECT_EQ(plat::VarArrayItem(request.condition, 0).ToInt(), 1);
  EXPECT_FALSE(plat::VarArrayItem(plat::VarArrayItem(request.condition, 1), 0).ToBool());
  const auto option = [&](int i) { return plat::U8(plat::VarToStr(plat::VarArrayItem(options, i))); };
  EXPECT_EQ(option(0), "ed01");
  EXPECT_EQ(option(1), "SI-S2");
  EXPECT_EQ(option(2), "ed02");
  EXPECT_EQ(option(3), "2024/03/05");
  EXPECT_EQ(option(4), "ed03");
  EXPECT_EQ(option(5),
            "3301P0401      000120240412\x03"
            "3301P0401      000420240502");
  EXPECT_EQ(option(6), "ed04");
  EXPECT_EQ(option(7), "3301P0401      0001','3301P0401      0004");

  // One changed line of one: no "','" at all; none changed: no start.
  EnterInvoice(u"SI-S3", {{u"0002", u"2024/04/21"}});
  ASSERT_EQ(Save(), "saved");
  ASSERT_EQ(Starts(), 2u);
  const Variant single = plat::VarArrayItem(plat::VarArrayItem(shellTask->StartedPrograms().back().condition, 1), 1);
  EXPECT_EQ(plat::U8(plat::VarToStr(plat::VarArrayItem(single, 7))), "3301P0401      0002");
  EnterInvoice(u"SI-S4", {{u"0002", u""}});
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(Starts(), 2u);
  // Three changed lines: "','" twice.
  EnterInvoice(u"SI-S8", {{u"0001", u"2024/04/13"}, {u"0002", u"2024/04/23"}, {u"0004", u"2024/05/03"}});
  ASSERT_EQ(Save(), "saved");
  ASSERT_EQ(Starts(), 3u);
  const Variant three = plat::VarArrayItem(plat::VarArrayItem(shellTask->StartedPrograms().back().condition, 1), 1);
  EXPECT_EQ(plat::U8(plat::VarToStr(plat::VarArrayItem(three, 7))),
            "3301P0401      0001','3301P0401      0002','3301P0401      0004");
}

// A quote in an order number goes into the date list as it stands and is
// doubled in the key list, which stays a list of quoted values.
TEST_F(Lemi04SaveTest, AQuoteInAnOrderKeyStaysInsideItsValueOfTheKeyList) {
  Transfer("2");
  StoreRow(u"PURTC", {{u"TC001", Variant(u"3301")},
                      {u"TC002", Variant(u"P'9")},
                      {u"TC004", Variant(u"S01")},
                      {u"TC005", Variant(u"USD")},
                      {u"TC010", Variant(u"01")}});
  StoreRow(u"PURTD", {{u"TD001", Variant(u"3301")},
                      {u"TD002", Variant(u"P'9")},
                      {u"TD003", Variant(u"0001")},
                      {u"TD004", Variant(u"SI-ITEM")},
                      {u"TD008", Variant(10.0)},
                      {u"TD009", Variant(u"PCS")},
                      {u"TD012", Variant(u"20240410")}});
  BeginInvoice(u"SI-S7");
  ASSERT_EQ(TypeOrderLine(u"3301", u"P'9", u"0001"), "");
  ASSERT_EQ(Cell(u"TF015", u"2024/04/11"), "");
  ASSERT_EQ(Save(), "saved");
  ASSERT_EQ(Starts(), 1u);
  const Variant options = plat::VarArrayItem(plat::VarArrayItem(shellTask->StartedPrograms().back().condition, 1), 1);
  EXPECT_EQ(plat::U8(plat::VarToStr(plat::VarArrayItem(options, 5))), "3301P'9        000120240411");
  EXPECT_EQ(plat::U8(plat::VarToStr(plat::VarArrayItem(options, 7))), "3301P''9        0001");
}

// The lists are made before the save, but a save the server refuses (here
// another user stored the same S/I number meanwhile) starts nothing.
TEST_F(Lemi04SaveTest, ARefusedSaveStartsNoBatchProgram) {
  Transfer("2");
  EnterInvoice(u"SI-S5", {{u"0001", u"2024/04/12"}});
  StoreRow(u"IPSTE", {{u"TE001", Variant(u"SI-S5")}, {u"TE002", Variant(u"20240305")}});
  EXPECT_NE(Save(), "saved");
  EXPECT_EQ(Starts(), 0u);
}

// The declaration's "LEMI05" makes its lines from the S/I the window
// stored: each line's order line, item and unit, quantity, amount and
// cartons.
TEST_F(Lemi04SaveTest, TheStoredInvoiceIsWhatTheDeclarationTakesItsLinesFrom) {
  EnterInvoice(u"SI-S6", {{u"0001", u""}, {u"0002", u""}});
  Answer(u"W100046", plat::ui::mrOk);
  ASSERT_EQ(Cell(u"TF009", u"100"), "");
  ASSERT_EQ(Save(), "saved");
  const Variant answer =
      dm->Brain->GetCounter(u"LEMI05", plat::VarArrayOf({Variant(u"SI-S6"), Variant(u"USD"), Variant(30.0),
                                                         Variant(0.05), Variant(0.0), Variant(0.0), Variant(0.0)}));
  Names rows;
  for (const Variant& row : salesanswers::AnswerRows(answer)) {
    const auto at = [&](int i) { return plat::U8(plat::VarToStr(plat::VarArrayItem(row, i))); };
    rows.push_back(at(0) + "|" + at(1) + "|" + at(2) + "|" + at(3) + "|" + at(9) + "|" + at(7) + "|" + at(10) + "|" +
                   at(14) + "|" + at(16));
  }
  EXPECT_EQ(rows, (Names{"3301|P0401|0001|SI-ITEM|PCS|70|700|7|CTN", "3301|P0401|0002|SI-PACK|PCS|100|250|10|CTN"}));
}

}  // namespace
}  // namespace importtest
