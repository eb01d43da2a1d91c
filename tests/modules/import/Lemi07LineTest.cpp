// The import expense document's body lines as a person reaches them: the
// keys of a declaration line typed into the body grid load the line from
// the server (with the garment edition's style, colour and size where it is
// set up), the keys clear what follows them, the shares refuse a value
// below 0 while the line checks are on, and the header keeps the lines'
// totals through posts, a delete and a cancel, saved into the database
// file.
#include <cmath>
#include <vector>

#include "runtime/LibVCLs.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

class Lemi07LineTest : public Lemi07Test {
 protected:
  // A new document of factory 01 in US dollars numbered by hand, the focus
  // in its first line.
  void BeginDocument(plat::WideView number = u"J0200") {
    if (!form) StartWithSystems();
    AddDocument();
    TypeOnPage(u"edTJ001", u"A302");
    TypeOnPage(u"edTJ002", number);
    TypeOnPage(u"edTJ017", u"2024/03/20");
    TypeOnPage(u"edTJ004", u"S01");
    TypeOnPage(u"edTJ007", u"01");
    Do(ModalStep::Focus(u"gdBody1"));
  }
  // A declaration line's keys typed into the line's cells: type, number,
  // line; what the line's cell answered, with the messages shown.
  std::string TypeDeclarationLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    const std::size_t seen = driver.Dialogs().size();
    Cell(u"TL004", type);
    Cell(u"TL005", number);
    const std::string done = Cell(u"TL006", line);
    return done + Since(seen);
  }
  std::string CellSaying(plat::WideView field, plat::WideView text) {
    const std::size_t seen = driver.Dialogs().size();
    const std::string done = Cell(field, text);
    return done + Since(seen);
  }
  // The focused line left for a new one below it.
  void NextLine() { Key(u"Down"); }
  std::string Lines(std::initializer_list<const char16_t*> fields) const { return RowOf(dm->cdsBody1, fields); }
  // The header's body totals against a reading of every line. (The
  // framework's sums read the body clone, which holds stored fields only,
  // and the bases are look-up values of the declaration line.)
  void ExpectTotalsOfEveryLine() {
    const char16_t* fields[] = {u"TL006C6", u"TL006C7", u"TL006C8", u"TL006C9", u"TL015"};
    const char16_t* totals[] = {u"TJ032", u"TJ033", u"TJ034", u"TJ035", u"TJ042"};
    double sums[5] = {0, 0, 0, 0, 0};
    plat::data::ClientDataSet* body = dm->cdsBody1;
    ASSERT_FALSE(IsDataSetEditing(body));
    const plat::data::Bookmark position = body->GetBookmark();
    for (body->First(); !body->Eof(); body->Next())
      for (std::size_t i = 0; i < 5; ++i) sums[i] += Number(fields[i]);
    body->GotoBookmark(position);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(HeadNumber(totals[i]), sums[i], 1e-8) << plat::U8(totals[i]);
  }
};

TEST_F(Lemi07LineTest, ANewLineStartsAtNoShareAndUnconfirmed) {
  BeginDocument();
  EXPECT_DOUBLE_EQ(Number(u"TL007"), 0);
  EXPECT_FALSE(dm->cdsBody1->FieldByName(u"TL007")->IsNull());
  EXPECT_EQ(Line(u"TL012"), "N");
  EXPECT_TRUE(form->G_Valid2);
}

// The declaration line's keys typed in the grid: the line loads its item,
// bases and values and every share starts at 0; keys the server does not
// know for the factory are refused and the line number cleared; a new type
// or number clears what follows it.
TEST_F(Lemi07LineTest, TheKeysOfADeclarationLineLoadItAndUnknownKeysAreRefused) {
  BeginDocument();
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", u"0002"), "");
  EXPECT_EQ(Lines({u"TL001", u"TL002", u"TL004", u"TL005", u"TL006"}), "A302|J0200|A201|K0001|0002");
  EXPECT_EQ(Lines({u"TL006C1", u"TL006C2", u"TL006C3", u"TL006C4", u"TG017C", u"TL012", u"TL013"}),
            "L102|批號材料||PCS|USD|N|");
  struct Value {
    const char16_t* field;
    double value;
  };
  for (const Value& v : {Value{u"TL006C5", 25}, Value{u"TL006C6", 40}, Value{u"TL006C7", 1000}, Value{u"TL006C8", 30},
                         Value{u"TL006C9", 2.4}, Value{u"TI043C", 1000}, Value{u"TI044C", 30000}})
    EXPECT_DOUBLE_EQ(Number(v.field), v.value) << plat::U8(v.field);
  // The garment data is not the plain edition's.
  EXPECT_EQ(Lines({u"TI069C", u"TI070C", u"TI070C1", u"TI071C"}), "|||");

  // Shares the line had are reset when another declaration line is named.
  form->G_Valid2 = false;
  for (const char16_t* share :
       {u"TL007", u"TL008", u"TL009", u"TL010", u"TL011", u"TL014", u"TL015", u"TL016", u"TL017", u"TL018", u"TL019"})
    SetFieldByVariant(dm->cdsBody1->FieldByName(share), plat::Variant(7.0), false);
  SetFieldByString(dm->cdsBody1->FieldByName(u"TL013"), u"note", false);
  form->G_Valid2 = true;
  ASSERT_EQ(CellSaying(u"TL006", u"0001"), "");
  EXPECT_EQ(Lines({u"TL006C1", u"TL006C2", u"TL006C3", u"TL013"}), "L101|進口材料|1x1|");
  for (const char16_t* share :
       {u"TL007", u"TL008", u"TL009", u"TL010", u"TL011", u"TL014", u"TL015", u"TL016", u"TL017", u"TL018", u"TL019"})
    EXPECT_DOUBLE_EQ(Number(share), 0) << plat::U8(share);
  EXPECT_DOUBLE_EQ(Number(u"TL006C5"), 2.5);

  // A line the declaration does not have, and a declaration of another
  // factory: refused, the line number cleared.
  EXPECT_EQ(CellSaying(u"TL006", u"0009"), "refused E100061");
  EXPECT_EQ(Line(u"TL006"), "");
  EXPECT_EQ(TypeDeclarationLine(u"A201", u"K0004", u"0001"), "refused E100061");
  EXPECT_EQ(Line(u"TL006"), "");

  // The type clears the number and the line, the number the line.
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", u"0003"), "");
  ASSERT_EQ(CellSaying(u"TL005", u"K0002"), "");
  EXPECT_EQ(Lines({u"TL004", u"TL005", u"TL006"}), "A201|K0002|");
  ASSERT_EQ(CellSaying(u"TL006", u"0001"), "");
  ASSERT_EQ(CellSaying(u"TL004", u"A205"), "");
  EXPECT_EQ(Lines({u"TL004", u"TL005", u"TL006"}), "A205||");

  // With the line checks off (the window filling lines itself), the keys
  // clear and load nothing.
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", u"0003"), "");
  form->G_Valid2 = false;
  ASSERT_EQ(CellSaying(u"TL005", u"K0002"), "");
  ASSERT_EQ(CellSaying(u"TL006", u"0009"), "");
  EXPECT_EQ(Lines({u"TL004", u"TL005", u"TL006", u"TL006C1"}), "A201|K0002|0009|L104");
  form->G_Valid2 = true;
}

TEST_F(Lemi07LineTest, TheGarmentEditionLoadsStyleColourAndSize) {
  SetParameter("SYS118", "2");
  StartWithSystems(u"WCA=Y");
  BeginDocument();
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0003", u"0001"), "");
  EXPECT_EQ(Lines({u"TL006C1", u"TI069C", u"TI070C", u"TI070C1", u"TI071C"}), "L101|ST-01|RD|紅色|M");
  EXPECT_DOUBLE_EQ(Number(u"TL006C7"), 50);
}

TEST_F(Lemi07LineTest, WithoutWcaInUseTheGarmentDataIsNotLoaded) {
  SetParameter("SYS118", "2");
  StartWithSystems(u"WCA=N");
  BeginDocument();
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0003", u"0001"), "");
  EXPECT_EQ(Lines({u"TL006C1", u"TI069C", u"TI070C", u"TI070C1", u"TI071C"}), "L101||||");
}

// The expense and cost shares refuse a value below 0 while the line checks
// are on; the allocation, which clears them, may write any value.
TEST_F(Lemi07LineTest, ASharesValueBelowZeroIsRefusedOnlyWhileTheLineChecksAreOn) {
  BeginDocument();
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", u"0001"), "");
  struct Case {
    const char16_t *field, *text;
    bool checks;
    const char* outcome;
    double value;
  } cases[] = {
      {u"TL014", u"-1", true, "refused E100012", 0},
      {u"TL014", u"12.5", true, "", 12.5},
      {u"TL015", u"-0.01", true, "refused E100012", 0},
      {u"TL015", u"0", true, "", 0},
      {u"TL014", u"-3", false, "", -3},
      {u"TL015", u"-4", false, "", -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.text));
    form->G_Valid2 = c.checks;
    if (c.checks) {
      EXPECT_EQ(CellSaying(c.field, c.text), c.outcome);
    } else {
      SetFieldByVariant(dm->cdsBody1->FieldByName(c.field), plat::Variant(plat::W(plat::U8(c.text))), true);
    }
    EXPECT_DOUBLE_EQ(Number(c.field), c.value);
  }
  form->G_Valid2 = true;
}

// A line put in edit takes the document currency's decimals again.
TEST_F(Lemi07LineTest, EditingALineReadsTheDocumentCurrencysDecimals) {
  BeginDocument();
  ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", u"0001"), "");
  // The focus back in the header posts the line; a click on it edits it.
  Do(ModalStep::Focus(u"edTJ015"));
  ASSERT_FALSE(IsDataSetEditing(dm->cdsBody1));
  Do(ModalStep::Focus(u"gdBody1"));
  dm->NumberLength[6] = 7;
  ASSERT_EQ(Cell(u"TL013", u"x"), "");
  EXPECT_EQ(dm->NumberLength[6], 2);
}

// Three lines typed: the header totals follow each post by the line's
// difference and stay equal to a reading of every line through an edit, a
// delete and a cancelled edit; the document is stored with its lines and
// totals.
TEST_F(Lemi07LineTest, TheHeaderKeepsTheLinesTotalsAndTheDocumentIsStoredWithItsLines) {
  BeginDocument(u"J0300");
  for (const char16_t* line : {u"0001", u"0002", u"0003"}) {
    if (plat::WideView(line) != u"0001") NextLine();
    ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", line), "") << plat::U8(line);
  }
  // Up from the last line posts it.
  Key(u"Up");
  ASSERT_EQ(dm->cdsBody1->RecordCount(), 3);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ032"), 200);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ033"), 1400);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ034"), 50);
  EXPECT_NEAR(HeadNumber(u"TJ035"), 4.0, 1e-9);
  ExpectTotalsOfEveryLine();

  // Cost shares typed, a line named anew, one deleted, an edit cancelled.
  dm->cdsBody1->First();
  ASSERT_EQ(CellSaying(u"TL015", u"120.5"), "");
  NextLine();
  ASSERT_EQ(CellSaying(u"TL015", u"80.25"), "");
  ASSERT_EQ(CellSaying(u"TL006", u"0001"), "");
  NextLine();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ042"), 120.5);
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ032"), 260);
  ExpectTotalsOfEveryLine();
  dm->cdsBody1->Last();
  dm->cdsBody1->Delete();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ032"), 200);
  ExpectTotalsOfEveryLine();
  dm->cdsBody1->First();
  ASSERT_EQ(CellSaying(u"TL015", u"99"), "");
  dm->cdsBody1->Cancel();
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ042"), 120.5);
  ExpectTotalsOfEveryLine();

  // The save spreads the document's expenses by the received amounts
  // (250 each), so the cost typed gives way to the share of a document
  // without expenses, and the header's cost total follows.
  ASSERT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TL001, TL002, TL004, TL005, TL006, TL007, TL012, TL015 FROM IPSTL "
                       "WHERE TL002 = 'J0300' ORDER BY TL003"),
            (Names{"A302|J0300|A201|K0001|0001|0.5|N|0.0", "A302|J0300|A201|K0001|0001|0.5|N|0.0"}));
  EXPECT_EQ(StoredRows("SELECT TJ032, TJ033, TJ034, TJ035, TJ042 FROM IPSTJ WHERE TJ002 = 'J0300'"),
            (Names{"200.0|500.0|25.0|2.4|0.0"}));
}

// Re-splitting every body line's cost (which no window asks for): with no
// tax rate or type on a line every part is 0, the position stays and the
// header totals still add up.
TEST_F(Lemi07LineTest, ReSplittingTheLinesCostLeavesEveryPartAtZeroAndKeepsThePosition) {
  BeginDocument();
  for (const char16_t* line : {u"0001", u"0002"}) {
    ASSERT_EQ(TypeDeclarationLine(u"A201", u"K0001", line), "");
    NextLine();
  }
  form->G_Valid2 = false;
  for (dm->cdsBody1->First(); !dm->cdsBody1->Eof(); dm->cdsBody1->Next()) {
    dm->cdsBody1->Edit();
    for (const char16_t* part : {u"TL015", u"TL016", u"TL017", u"TL018", u"TL019"})
      SetFieldByVariant(dm->cdsBody1->FieldByName(part), plat::Variant(5.0), false);
    dm->cdsBody1->Post();
  }
  form->G_Valid2 = true;
  dm->cdsBody1->First();
  dm->cdsBody1->Edit();
  EXPECT_TRUE(dm->UpdateBodyMoneyField());
  EXPECT_EQ(Line(u"TL006"), "0001");
  EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
  for (dm->cdsBody1->First(); !dm->cdsBody1->Eof(); dm->cdsBody1->Next()) {
    SCOPED_TRACE(Line(u"TL006"));
    for (const char16_t* part : {u"TL016", u"TL017", u"TL018", u"TL019"})
      EXPECT_DOUBLE_EQ(Number(part), 0) << plat::U8(part);
    EXPECT_DOUBLE_EQ(Number(u"TL015"), 5);
  }
  EXPECT_DOUBLE_EQ(HeadNumber(u"TJ042"), 10);
  ExpectTotalsOfEveryLine();
}

}  // namespace
}  // namespace importtest
