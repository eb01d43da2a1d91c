// The duties of a saved, confirmed declaration corrected through 輸入關稅
// as a person does it: the command clicked, the dialog typed into, OK or
// Cancel pressed, and the declaration read back from the database file.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "modules/import/lemi05/Lemi05EF.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

// A line of a stored declaration: its number, dutiable value, duty,
// commodity tax rate and commodity tax, and VAT.
struct StoredLine {
  const char16_t* line;
  double ti044, ti038, ti049, ti050, ti054;
};

class Lemi05DutiesTest : public Lemi05Test {
 protected:
  // A confirmed declaration A201-<number> of 2024-03-20 in the local
  // currency, with the header's duty, commodity tax and VAT totals and the
  // header values given on top.
  void StoreDeclaration(const char16_t* number, double tg055, double tg054, double tg064,
                        const std::vector<StoredLine>& lines, std::vector<StoredValue> head = {}) {
    StoreRow(u"IPSTG",
             {{u"TG001", Variant(u"A201")},
              {u"TG002", Variant(number)},
              {u"TG003", Variant(u"20240320")},
              {u"TG005", Variant(u"01")},
              {u"TG006", Variant(u"T02")},
              {u"TG065", Variant(u"1")},
              {u"TG016", Variant(u"20240318")},
              {u"TG017", Variant(u"NTD")},
              {u"TG058", Variant(u"202403")},
              {u"TG018", Variant(1.0)},
              {u"TG037", Variant(u"Y")},
              {u"TG041", Variant(u"20240321")},
              {u"TG056", Variant(u"N")},
              {u"TG055", Variant(tg055)},
              {u"TG054", Variant(tg054)},
              {u"TG064", Variant(tg064)}},
             head);
    for (const StoredLine& l : lines)
      StoreRow(u"IPSTI", {{u"TI001", Variant(u"A201")},
                          {u"TI002", Variant(number)},
                          {u"TI003", Variant(l.line)},
                          {u"TI004", Variant(u"3301")},
                          {u"TI005", Variant(number)},
                          {u"TI006", Variant(l.line)},
                          {u"TI010", Variant(u"ITEM-A")},
                          {u"TI025", Variant(u"Y")},
                          {u"TI044", Variant(l.ti044)},
                          {u"TI038", Variant(l.ti038)},
                          {u"TI049", Variant(l.ti049)},
                          {u"TI050", Variant(l.ti050)},
                          {u"TI054", Variant(l.ti054)}});
  }
  // 輸入關稅 clicked on the declaration shown, with the dialog's steps.
  void EnterDuties(std::vector<ModalStep> steps) {
    driver.ScriptModal(u"frmLemi05EF", std::move(steps));
    RunCommand(u"btnTax");
  }
  // Each stored line "line|duty|commodity tax|VAT", amounts to 2 decimals.
  std::vector<std::string> StoredLines(const std::string& number) {
    return StoredRows(
        "SELECT TI003, printf('%.2f', TI038), printf('%.2f', TI050), printf('%.2f', TI054) FROM IPSTI "
        "WHERE TI001 = 'A201' AND TI002 = '" +
        number + "' ORDER BY TI003");
  }
  // The stored header's amounts named, "|" between them, to 2 decimals.
  std::string StoredTotals(const std::string& number, const std::vector<std::string>& columns) {
    std::string select;
    for (const std::string& c : columns) select += (select.empty() ? "" : ", ") + ("printf('%.2f', " + c + ")");
    const auto rows = StoredRows("SELECT " + select + " FROM IPSTG WHERE TG001 = 'A201' AND TG002 = '" + number + "'");
    return rows.empty() ? "" : rows.front();
  }
};

// What the lines' VAT and duty fall short of the header's totals goes onto
// the largest line, and the commodity tax of that line and of the header
// follow its new duty. In a currency without decimals the lines' sums are
// cut to whole units first; in one with cents they keep their cents, so
// lines that already add up to the header's totals stay as they are.
TEST_F(Lemi05DutiesTest, OkMovesTheLinesShortfallOntoTheLargestLineByTheLocalCurrencysDecimals) {
  // VAT 300.4 + 699.3 against 999.7 with whole duties; then duty 100.6 +
  // 200.2 against 300.8 with the VAT in balance. Line 0002 has the largest
  // VAT of the first and the largest duty of the second.
  StoreDeclaration(
      u"VAT", 300, 110, 999.7,
      {{u"0001", 1000, 100, 0.1, 110, 300.4}, {u"0002", 1500, 200, 0, 0, 699.3}, {u"0003", 0, 0, 0, 0, 0}});
  StoreDeclaration(u"DUTY", 300.8, 230, 50,
                   {{u"0001", 1000, 100.6, 0.1, 110, 50}, {u"0002", 1500, 200.2, 0.1, 120, 0}});
  struct Case {
    const char* localCurrency;
    std::vector<std::string> vatLines, dutyLines;
    std::string commodityTotal;
  } cases[] = {
      {"NTD",
       {"0001|100.00|110.00|300.40", "0002|200.00|0.00|700.00", "0003|0.00|0.00|0.00"},
       // 200.2 + 0.8 = 201; its commodity tax the whole part of 0.1 x 1701.
       {"0001|100.60|110.00|50.00", "0002|201.00|170.00|0.00"},
       "280.00"},
      {"USD",
       {"0001|100.00|110.00|300.40", "0002|200.00|0.00|699.30", "0003|0.00|0.00|0.00"},
       {"0001|100.60|110.00|50.00", "0002|200.20|120.00|0.00"},
       "230.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localCurrency);
    SetParameter("SYS003", c.localCurrency);
    StartWithSystems(u"", u"TG002 IN (N'VAT', N'DUTY')");
    for (const char16_t* number : {u"VAT", u"DUTY"}) {
      StepTo(u"TG002", number);
      EnterDuties({ModalStep::Click(u"btnOK")});
    }
    EXPECT_EQ(StoredLines("VAT"), c.vatLines);
    EXPECT_EQ(StoredLines("DUTY"), c.dutyLines);
    EXPECT_EQ(StoredTotals("DUTY", {"TG054"}), c.commodityTotal);
    EXPECT_TRUE(NewMessages().empty());
    // The window is back in browse on the declaration as it was, its
    // confirmed header and lines read-only again.
    EXPECT_EQ(form->DataPhase(), dpBrowse);
    EXPECT_EQ(Head(u"TG002"), "DUTY");
    EXPECT_TRUE(dm->cdsMain->ReadOnly());
    EXPECT_TRUE(dm->cdsBody1->ReadOnly());
    EXPECT_TRUE(form->G_Valid4);
    // Back as stored for the next currency.
    db->Execute(u"UPDATE IPSTI SET TI038 = 200.2, TI050 = 120 WHERE TI002 = 'DUTY' AND TI003 = '0002'");
    db->Execute(u"UPDATE IPSTI SET TI054 = 699.3 WHERE TI002 = 'VAT' AND TI003 = '0002'");
    db->Execute(u"UPDATE IPSTG SET TG054 = 230, TG055 = 300.8 WHERE TG002 = 'DUTY'");
  }
}

// What the person typed is written with the rebalancing: the fee typed on
// the current line is stored, and the VAT difference still goes onto the
// larger second line.
TEST_F(Lemi05DutiesTest, TheTypedValuesAreWrittenWithTheRebalancing) {
  StoreDeclaration(u"TYPED", 300, 110, 999.7,
                   {{u"0001", 1000, 100, 0.1, 110, 300.4}, {u"0002", 1500, 200, 0, 0, 699.3}});
  StartWithSystems(u"", u"TG002 = N'TYPED'");
  EnterDuties({ModalStep::Type(u"edTI048", u"12"), ModalStep::Click(u"btnOK")});
  EXPECT_EQ(StoredLines("TYPED"), (Names{"0001|100.00|110.00|300.40", "0002|200.00|0.00|700.00"}));
  EXPECT_EQ(StoredRows("SELECT TI003, TI048 FROM IPSTI WHERE TI002 = 'TYPED' ORDER BY TI003"),
            (Names{"0001|12.0", "0002|0.0"}));
  // Back on the line the dialog was opened on.
  EXPECT_EQ(Line(u"TI003"), "0001");
}

// Cancel gives up everything typed since the dialog opened, on the line and
// in the window; a refused write is told, the dialog stays open, and what
// it held is given up with the Cancel that follows.
TEST_F(Lemi05DutiesTest, CancelAndARefusedWriteLeaveTheDeclarationAsStored) {
  StoreDeclaration(u"KEPT", 300.8, 110, 999.7,
                   {{u"0001", 1000, 100.6, 0.1, 110, 300.4}, {u"0002", 1500, 200.2, 0, 0, 699.3}});
  const Names stored = {"0001|100.60|110.00|300.40", "0002|200.20|0.00|699.30"};
  StartWithSystems(u"", u"TG002 = N'KEPT'");

  EnterDuties({ModalStep::Type(u"edTI054", u"1"), ModalStep::Type(u"edTI038", u"2"), ModalStep::Click(u"btnCancel")});
  EXPECT_EQ(StoredLines("KEPT"), stored);
  EXPECT_EQ(Line(u"TI054"), "300.4");
  EXPECT_EQ(dm->cdsMain->ChangeCount(), 0);

  db->Execute(u"CREATE TRIGGER refuse_lines BEFORE UPDATE ON IPSTI BEGIN SELECT RAISE(ABORT, 'locked'); END");
  NewMessages();
  EnterDuties({ModalStep::Type(u"edTI054", u"1"), ModalStep::Click(u"btnOK"), ModalStep::Click(u"btnCancel")});
  const Names told = NewMessages();
  EXPECT_TRUE(std::find(told.begin(), told.end(), "E000008") != told.end()) << ::testing::PrintToString(told);
  db->Execute(u"DROP TRIGGER refuse_lines");
  EXPECT_EQ(StoredLines("KEPT"), stored);
  EXPECT_EQ(Line(u"TI054"), "300.4");
  EXPECT_EQ(StoredTotals("KEPT", {"TG055", "TG054", "TG064"}), "300.80|110.00|999.70");
  EXPECT_TRUE(dm->cdsMain->ReadOnly());
  EXPECT_TRUE(form->G_Valid4);
}

// The dialog opens only while the declaration's confirm date lies in an
// open period (not before the first open month SYS011, after the closing
// date SYS013) and before an expense document is made from it.
TEST_F(Lemi05DutiesTest, TheDutiesOpenOnlyInAnOpenPeriodAndBeforeTheExpenseDocument) {
  SetParameter("SYS013", "20240320");
  struct Case {
    const char16_t* number;
    const char16_t* confirmed;
    const char16_t* expensed;
    const char* told;  // "" when the dialog opens
  } cases[] = {
      {u"C1", u"20240321", u"N", ""},
      {u"C2", u"20240320", u"N", "E100071 確認日"},
      {u"C3", u"20231231", u"N", "E100071 確認日"},
      {u"C4", u"20240321", u"Y", "E100539 費用單更新碼"},
  };
  for (const Case& c : cases)
    StoreDeclaration(c.number, 0, 0, 0, {{u"0001", 0, 0, 0, 0, 0}},
                     {{u"TG041", Variant(c.confirmed)}, {u"TG056", Variant(c.expensed)}});
  StartWithSystems(u"", u"TG002 IN (N'C1', N'C2', N'C3', N'C4')");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    StepTo(u"TG002", c.number);
    const std::size_t from = driver.Dialogs().size();
    bool opened = false;
    if (std::string(c.told).empty())
      driver.ScriptModal(u"frmLemi05EF", {ModalStep::Call([&opened](plat::ui::Form&) { opened = true; }),
                                          ModalStep::Click(u"btnCancel")});
    RunCommand(u"btnTax");
    const auto texts = MessageTexts(from);
    if (std::string(c.told).empty()) {
      EXPECT_TRUE(opened);
      EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].rfind(c.told, 0), 0u) << texts[0];
    }
    EXPECT_TRUE(dm->cdsMain->ReadOnly());
  }
}

}  // namespace
}  // namespace importtest
