// The declaration's checks as a person meets them: a line posted from the
// grid, the confirm, void and delete buttons clicked on declarations stored
// before, and the rows read back from the database file.
#include <string>

#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class Lemi05ChecksTest : public Lemi05StoredTest {
 protected:
  // An import expense document of the confirm code given, with a line
  // taken from the declaration.
  void StoreExpenseOn(const char16_t* expense, const char16_t* code, const char16_t* declaration) {
    StoreRow(u"IPSTJ", {{u"TJ001", Variant(u"A301")}, {u"TJ002", Variant(expense)}, {u"TJ014", Variant(code)}});
    StoreRow(u"IPSTL", {{u"TL001", Variant(u"A301")},
                        {u"TL002", Variant(expense)},
                        {u"TL003", Variant(u"0001")},
                        {u"TL004", Variant(u"A201")},
                        {u"TL005", Variant(declaration)}});
  }
  // A stored line's batch code given, then the line entered again: the
  // batch columns open or close on entering a line by its item's code.
  void LookedAndEntered(const char16_t* seq, const char16_t* managed) {
    ToLine(seq);
    Looked(u"MB022C", managed);
    ToLine(plat::WideView(seq) == u"0001" ? u"0002" : u"0001");
    ToLine(seq);
  }
  std::vector<std::string> Stored(const std::string& number) {
    return StoredRows("SELECT TG002, TG037 FROM IPSTG WHERE TG002 = '" + number + "'");
  }
};

// An import expense document that is not void holds the declaration: its
// delete and its void are refused; one that is void holds nothing.
TEST_F(Lemi05ChecksTest, AnExpenseDocumentNotVoidHoldsTheDeclarationFromDeleteAndVoid) {
  StoreDeclaration(u"D0001");
  StoreDeclarationLine(u"D0001", u"0001");
  StoreExpenseOn(u"E0001", u"Y", u"D0001");
  // A void one beside it does not let the declaration go.
  StoreExpenseOn(u"E0002", u"V", u"D0001");
  StoreDeclaration(u"D0002");
  StoreDeclarationLine(u"D0002", u"0001");
  StoreExpenseOn(u"E0003", u"V", u"D0002");
  Answer(u"C000001", plat::ui::mrOk);
  StartWithSystems();

  GoTo(u"D0001");
  NewMessages();
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(NewMessages(), (Names{"E100579"}));
  // The void asks first, then is refused.
  Do(ModalStep::Click(u"btnInvalid"));
  EXPECT_EQ(NewMessages(), (Names{"WA00020", "E100579"}));
  EXPECT_EQ(Stored("D0001"), (Names{"D0001|N"}));

  GoTo(u"D0002");
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(Stored("D0002"), Names{});
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM IPSTI WHERE TI002 = 'D0002'"), (Names{"0"}));
}

// Expenses spread by gross weight or by volume need it on every line,
// wherever the cursor stands; a declaration that has it is confirmed
// through the host's transaction manager with its lines.
TEST_F(Lemi05ChecksTest, AConfirmByWeightOrVolumeNeedsItOnEveryLine) {
  struct Case {
    const char16_t* number;
    const char16_t* method;  // TG049
    double first, second;    // the lines' TI035 or TI036
    const char* shown;
    const char* stored;
  };
  const Case cases[] = {
      {u"D0011", u"3", 5, 0, "E100527", "N|N|N"},
      {u"D0012", u"4", 0, 2, "E100528", "N|N|N"},
      // Last: a confirmed declaration is read again alone.
      {u"D0013", u"4", 1, 2, "", "Y|Y|Y"},
  };
  for (const Case& c : cases) {
    const char16_t* field = plat::WideString(c.method) == u"3" ? u"TI035" : u"TI036";
    // The confirm date the confirm dialog proposes.
    StoreDeclaration(c.number, {{u"TG049", Variant(c.method)}, {u"TG041", Variant(u"20240320")}});
    StoreDeclarationLine(c.number, u"0001", {{field, Variant(c.first)}});
    StoreDeclarationLine(c.number, u"0002", {{field, Variant(c.second)}});
  }
  UseHostTransactionManager();
  StartWithSystems();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    GoTo(c.number);
    // The cursor on the line that has its weight or volume.
    ToLine(c.first != 0 ? u"0001" : u"0002");
    NewMessages();
    Do(ModalStep::Click(u"btnConfirm"));
    const Names shown = NewMessages();
    EXPECT_EQ(shown.empty() ? "" : shown.front(), c.shown);
    const std::string number = plat::U8(c.number);
    const Names head = StoredRows("SELECT TG037 FROM IPSTG WHERE TG002 = '" + number + "'");
    const Names lines = StoredRows("SELECT TI025 FROM IPSTI WHERE TI002 = '" + number + "' ORDER BY TI003");
    ASSERT_EQ(head.size(), 1u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(head[0] + "|" + lines[0] + "|" + lines[1], c.stored);
  }
}

// A line posted from the grid: one that repeats another line's order line
// and batch (or receipt line and batch, for a receipt type) is refused with
// the fields named; a batch-managed line with a quantity needs its batch.
TEST_F(Lemi05ChecksTest, APostedLineIsRefusedWhenItRepeatsAnotherOrLacksItsBatch) {
  // Of the order's supplier and currency: the order line typed is taken.
  StoreDeclaration(u"D0021", {{u"TG006", Variant(u"LS01")}});
  StoreDeclarationLine(u"D0021", u"0001", {{u"TI032", Variant(u"L1")}});
  StoreDeclarationLine(u"D0021", u"0002",
                       {{u"TI006", Variant(u"0009")},
                        {u"TI007", Variant(u"3401")},
                        {u"TI008", Variant(u"R0001")},
                        {u"TI009", Variant(u"0001")},
                        {u"TI032", Variant(u"L1")}});
  StoreDeclarationLine(u"D0021", u"0003",
                       {{u"TI006", Variant(u"0008")},
                        {u"TI007", Variant(u"3401")},
                        {u"TI008", Variant(u"R0001")},
                        {u"TI009", Variant(u"0001")},
                        {u"TI032", Variant(u"L3")}});
  StartWithSystems();
  GoTo(u"D0021");
  Do(ModalStep::Click(u"btnEdit"));
  const std::string orderKeys =
      plat::U8(FieldLabelOf(dm->cdsBody1, u"TI004") + u"+" + FieldLabelOf(dm->cdsBody1, u"TI005") + u"+" +
               FieldLabelOf(dm->cdsBody1, u"TI006") + u"+" + FieldLabelOf(dm->cdsBody1, u"TI032") + u"+" +
               FieldLabelOf(dm->cdsBody1, u"TI037"));

  // The order line and batch of line 0001 typed into line 0002.
  ToLine(u"0002");
  EXPECT_EQ(Cell(u"TI006", u"0001"), "");
  // The order line brings its item and leaves the batch to be typed again.
  EXPECT_EQ(Cell(u"TI032", u"L1"), "");
  EXPECT_EQ(PostLine(), "refused E000002");
  EXPECT_EQ(plat::U8(plat::Trim(driver.Dialogs().back().request.text)).find(orderKeys) != std::string::npos, true)
      << plat::U8(driver.Dialogs().back().request.text);
  // Another batch makes it another line.
  EXPECT_EQ(Cell(u"TI032", u"L2"), "");
  EXPECT_EQ(PostLine(), "");

  // On a receipt type the receipt line counts, not the order line: line
  // 0003 comes from the receipt line of 0002, whose batch is L2 now.
  ToLine(u"0003");
  Looked(u"TI004C1", u"27");
  LookedAndEntered(u"0003", u"N");
  EXPECT_EQ(Cell(u"TI032", u"L2"), "");
  EXPECT_EQ(PostLine(), "refused E000002");
  EXPECT_EQ(Cell(u"TI032", u"L3"), "");
  EXPECT_EQ(PostLine(), "");

  // A batch-managed item ("Y" or "T") with a quantity and no batch.
  struct Case {
    const char16_t* managed;
    const char16_t* quantity;
    const char* posted;
  };
  const Case cases[] = {
      {u"Y", u"5", "refused E100022"},
      {u"T", u"5", "refused E100022"},
      {u"Y", u"0", ""},
      {u"N", u"5", ""},
  };
  ToLine(u"0001");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.managed) + " " + plat::U8(c.quantity));
    LookedAndEntered(u"0001", c.managed);
    EXPECT_EQ(Cell(u"TI014", c.quantity), "");
    EXPECT_EQ(Cell(u"TI032", u""), "");
    EXPECT_EQ(PostLine(), c.posted);
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Cancel();
  }
}

// A several-batches line of a receipt type takes its batches over from the
// receipt line when it has none yet; the save stores them under the line.
TEST_F(Lemi05ChecksTest, ASeveralBatchesLineTakesTheReceiptLinesBatches) {
  // A receipt line of its own: the seed's receipt lines have batches.
  StoreRow(u"PURUK", {{u"UK001", Variant(u"3401")},
                      {u"UK002", Variant(u"R0031")},
                      {u"UK003", Variant(u"0001")},
                      {u"UK005", Variant(u"B1")},
                      {u"UK006", Variant(3.0)},
                      {u"UK007", Variant(1.0)},
                      {u"UK008", Variant(u"first")},
                      {u"UK020", Variant(u"20240101")},
                      {u"UK021", Variant(u"20250101")},
                      {u"UK022", Variant(u"20240701")}});
  StoreRow(u"PURUK", {{u"UK001", Variant(u"3401")},
                      {u"UK002", Variant(u"R0031")},
                      {u"UK003", Variant(u"0001")},
                      {u"UK005", Variant(u"B2")},
                      {u"UK006", Variant(2.0)},
                      {u"UK007", Variant(1.0)}});
  // A batch of another receipt line that must stay out.
  StoreRow(u"PURUK", {{u"UK001", Variant(u"3401")},
                      {u"UK002", Variant(u"R0031")},
                      {u"UK003", Variant(u"0002")},
                      {u"UK005", Variant(u"B9")}});
  StoreDeclaration(u"D0031");
  StoreDeclarationLine(u"D0031", u"0001",
                       {{u"TI007", Variant(u"3401")},
                        {u"TI008", Variant(u"R0031")},
                        {u"TI009", Variant(u"0001")},
                        {u"TI015", Variant(5.0)},
                        {u"TI030", Variant(2.0)}});
  StartWithSystems();
  GoTo(u"D0031");
  Do(ModalStep::Click(u"btnEdit"));
  Looked(u"TI004C1", u"27");
  EXPECT_EQ(Cell(u"TI061", u"Y"), "");
  EXPECT_EQ(PostLine(), "");
  EXPECT_TRUE(form->G_valid09);
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TP003, TP004, TP005, TP006, TP007, TP008, TP009, TP010, TP011, TP023, TP024, TP025 "
                       "FROM IPSTP WHERE TP002 = 'D0031' ORDER BY TP004"),
            (Names{"0001|B1|3.0|1.0|first|3401|R0031|0001|Y|20240101|20250101|20240701",
                   "0001|B2|2.0|1.0||3401|R0031|0001|Y|||"}));
}

}  // namespace
}  // namespace importtest
