// The batches of a declaration line as a person keeps them in the docked
// batch window: their numbers once a line, their quantities adding up to
// the line's before they are kept, the rows read back from the database
// file once the declaration is saved; the pick keys of a batch and the
// batch number a coding rule gives on F3.
#include <memory>

#include "platform/com/DispatchTable.h"
#include "platform/winsys/WinSys.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class BatchWindowTest : public Lemi05SubWindowTest {
 protected:
  void TearDown() override {
    plat::winsys::UnregisterFactory(u"LorvexC.Class1");
    Lemi05SubWindowTest::TearDown();
  }
  TfrmLemi05FF& Batches() const { return *form->Foot; }
  // The stored declaration with one several-batches line of the item,
  // accepted the quantity given in 2 packages, opened for edit on that line.
  void EditStoredLine(const char16_t* item = u"A001", double accepted = 5) {
    StoreDeclaration();
    StoreRow(u"IPSTI", {{u"TI001", Variant(u"A201")},
                        {u"TI002", Variant(kStoredDeclaration)},
                        {u"TI003", Variant(u"0001")},
                        {u"TI004", Variant(u"3301")},
                        {u"TI005", Variant(u"20240300001")},
                        {u"TI006", Variant(u"0001")},
                        {u"TI010", Variant(item)},
                        {u"TI014", Variant(accepted)},
                        {u"TI015", Variant(accepted)},
                        {u"TI030", Variant(2.0)},
                        {u"TI061", Variant(u"Y")}});
    EditStoredDeclaration();
  }
  // As EditStoredLine, with the line's batch window in edit.
  void EditBatchesOfStoredLine() {
    EditStoredLine();
    EditSubRows(Batches());
  }
  // A batch typed into the window's current row: number, quantity and
  // packages.
  void TypeBatch(const char16_t* number, const char16_t* quantity, const char16_t* packages) {
    EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP004", number), "refused");
    EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP005", quantity), "refused");
    EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP006", packages), "refused");
  }
  std::string Batch(const char16_t* field) const { return plat::U8(dm->cdsFoot->FieldByName(field)->AsString()); }
  void StoreBatch(const char16_t* item, const char16_t* batch) {
    StoreRow(u"INVME", {{u"ME001", Variant(item)}, {u"ME002", Variant(batch)}});
  }
};

// A line of two batches kept through the window and saved with the
// declaration: both rows under the line's keys, not yet the receipt's; the
// line's remark typed before its batches were edited is kept with them.
TEST_F(BatchWindowTest, AMultiBatchLineSavedThroughItsSubGridIsStored) {
  EditStoredLine();
  SelectLine(0);
  EXPECT_EQ(Cell(u"TI026", u"two lots"), "");
  EditSubRows(Batches());
  EXPECT_EQ(Batch(u"TP011"), "N");
  TypeBatch(u"B-01", u"3", u"1");
  AddSubRow(Batches());
  TypeBatch(u"B-02", u"2", u"1");
  EXPECT_EQ(SaveSubRows(Batches()), "");
  EXPECT_FALSE(Batches().Redact());
  SaveDeclaration();
  EXPECT_EQ(StoredRows("SELECT TP001, TP002, TP003, TP004, TP005, TP006, TP011 FROM IPSTP ORDER BY TP004"),
            (Names{"A201|20240300001|0001|B-01|3.0|1.0|N", "A201|20240300001|0001|B-02|2.0|1.0|N"}));
  EXPECT_EQ(StoredRows("SELECT TI026 FROM IPSTI WHERE TI001 = 'A201' AND TI002 = '20240300001'"), Names{"two lots"});
}

// The batches are kept only once their quantities make the line's accepted
// quantity and their packages its accepted packages; until then the
// window stays in edit.
TEST_F(BatchWindowTest, BatchesAreKeptOnlyWhenTheyAddUpToTheLine) {
  EditBatchesOfStoredLine();
  TypeBatch(u"B-01", u"3", u"1");
  AddSubRow(Batches());
  struct Case {
    const char16_t* quantity;
    const char16_t* packages;
    std::string messages;
  };
  const Case cases[] = {
      {u"1", u"1", " E103186"},  // 4 of 5
      {u"2", u"0", " E103186"},  // 1 package of 2
      {u"2", u"1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.quantity) + "/" + plat::U8(c.packages));
    if (!Batches().Redact()) EditSubRows(Batches());
    TypeBatch(u"B-02", c.quantity, c.packages);
    EXPECT_EQ(SaveSubRows(Batches()), c.messages);
    EXPECT_EQ(Batches().Redact(), !c.messages.empty());
  }
  SaveDeclaration();
  EXPECT_EQ(StoredRows("SELECT TP004, TP005, TP006 FROM IPSTP ORDER BY TP004"),
            (Names{"B-01|3.0|1.0", "B-02|2.0|1.0"}));
}

// In package mode "2" a quantity is boxes and, in its decimals, pieces: the
// server adds them, 2 boxes 10 pieces and 5 pieces of A002 (12 to a box)
// making 3 boxes 3 pieces.
TEST_F(BatchWindowTest, InPackageModeTwoTheServerAddsTheBatchQuantities) {
  SetParameter("SYS024", "2");
  EditStoredLine(u"A002", 3.003);
  EditSubRows(Batches());
  TypeBatch(u"B-01", u"2.010", u"1");
  AddSubRow(Batches());
  TypeBatch(u"B-02", u"0.005", u"1");
  EXPECT_EQ(SaveSubRows(Batches()), "");
  EXPECT_FALSE(Batches().Redact());
}

// A line without batches has nothing to add up.
TEST_F(BatchWindowTest, ALineWithoutBatchesIsKeptAsItIs) {
  EditBatchesOfStoredLine();
  Key(u"Escape");
  ASSERT_EQ(dm->cdsFoot->RecordCount(), 0);
  EXPECT_EQ(SaveSubRows(Batches()), "");
  EXPECT_FALSE(Batches().Redact());
}

// A batch number is taken once a line: the second row of it is refused with
// the batch's label and not kept.
TEST_F(BatchWindowTest, ABatchNumberIsTakenOnceALine) {
  EditBatchesOfStoredLine();
  TypeBatch(u"B-01", u"3", u"1");
  AddSubRow(Batches());
  TypeBatch(u"B-01", u"2", u"1");
  EXPECT_EQ(SaveSubRows(Batches()), " E000002");
  // The message names the batch's label; its wording is the shared one.
  EXPECT_EQ(MessageTexts().back().rfind("E000002 批號 ", 0), 0u) << MessageTexts().back();
  EXPECT_TRUE(Batches().Redact());
  EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP004", u"B-02"), "refused");
  EXPECT_EQ(SaveSubRows(Batches()), "");
  SaveDeclaration();
  EXPECT_EQ(StoredRows("SELECT TP004 FROM IPSTP ORDER BY TP004"), (Names{"B-01", "B-02"}));
}

// F2 on the batch lists the item's batches of the line's warehouse and
// factory; on the remark a phrase, on the dates the date pick.
TEST_F(BatchWindowTest, F2PicksABatchAPhraseOrADate) {
  EditBatchesOfStoredLine();
  picker->Rows(formstest::PickedRows({formstest::PickedRow({u"L-77"})}));
  PressOn(Batches(), u"TP004", u"F2");
  EXPECT_EQ(formstest::AskedPicks(picker->Requests()), (Names{"INVMF 01 [A001,,01] ''"}));
  EXPECT_EQ(Batch(u"TP004"), "L-77");
  shellTask->Phrase().On(u"GetPhrase2", [](std::vector<Variant>& args) {
    args.resize(4);
    args[3] = Variant(u"外箱破損");
    return Variant(0);
  });
  PressOn(Batches(), u"TP007", u"F2");
  EXPECT_EQ(Batch(u"TP007"), "外箱破損");
  for (const char16_t* date : {u"TP023", u"TP024", u"TP025"}) {
    shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240410"));
    PressOn(Batches(), date, u"F2");
    EXPECT_EQ(Batch(date), "20240410") << plat::U8(date);
  }
}

// F3 on the batch asks the code window for the batch numbers' coding rule
// of the company and numbers the batch after the item's highest batch of
// that rule: the first run of "*" is the serial, the rest of the rule stays
// as it stands; a rule without "*" is the batch itself, no rule changes
// nothing, and a used-up serial is refused.
TEST_F(BatchWindowTest, F3NumbersTheBatchByTheCodingRuleChosen) {
  auto codes = plat::com::DispatchTable::Create();
  plat::winsys::RegisterFactory(u"LorvexC.Class1", [codes] { return plat::DispatchPtr(codes); });
  EditBatchesOfStoredLine();
  // A number the rule gives is new to the batch master, which the batch's
  // own rule warns about; the person goes on.
  Answer(u"A00011", plat::ui::mrOk);
  StoreBatch(u"A002", u"BAT0077A");
  struct Case {
    const char16_t* rule;
    const char16_t* stored;  // another batch of the item before the key, or nullptr
    std::string batch;
    std::string messages;
  };
  const Case cases[] = {
      {u"BAT****A", nullptr, "BAT0001A", " WA00011"},
      {u"BAT****A", u"BAT0041A", "BAT0042A", " WA00011"},
      {u"BAT***", nullptr, "BAT001", " WA00011"},  // BAT0041A is one longer
      {u"AB*C*", u"AB4C*", "AB5C*", " WA00011"},
      {u"LOT-7", nullptr, "LOT-7", " WA00011"},
      {u"", nullptr, "LOT-7", ""},
      {u"BAT****A", u"BAT9999A", "LOT-7", " E100106"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.rule));
    if (c.stored) StoreBatch(u"A001", c.stored);
    codes->Returns(u"ShowTree", Variant(c.rule));
    codes->ClearCalls();
    const std::size_t seen = driver.Dialogs().size();
    try {
      PressOn(Batches(), u"TP004", u"F3");
    } catch (const plat::AbortError&) {
    }
    EXPECT_EQ(Since(seen), c.messages);
    EXPECT_EQ(Batch(u"TP004"), c.batch);
    ASSERT_EQ(codes->CallsTo(u"ShowTree").size(), 1u);
    EXPECT_EQ(formstest::RequestText(codes->CallsTo(u"ShowTree")[0].argsIn.at(0)).substr(0, 8), "[9,DEMO,");
  }
}

// Without a recorder of the test the host's code window gives the rule the
// company's parameter holds.
TEST_F(BatchWindowTest, TheHostsCodeWindowGivesTheCompanysRule) {
  UseHostTransactionManager();
  EditBatchesOfStoredLine();
  PressOn(Batches(), u"TP004", u"F3");
  EXPECT_EQ(Batch(u"TP004"), "BAT0001A");
  SetParameter("CODE_RULE_9", "IMP-**");
  PressOn(Batches(), u"TP004", u"F3");
  EXPECT_EQ(Batch(u"TP004"), "IMP-01");
  // The company's own rule comes before the one of every company.
  db->Execute(u"INSERT INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('DEMO', 'CODE_RULE_9', 'DM-*')");
  PressOn(Batches(), u"TP004", u"F3");
  EXPECT_EQ(Batch(u"TP004"), "DM-1");
}

// The packing quantity of a batch has a column of its own unless the
// company's package mode keeps none.
TEST_F(BatchWindowTest, ThePackingQuantityIsShownOutsidePackageModesOneAndTwo) {
  for (const auto& [mode, shown] : {std::pair{"1", false}, {"2", false}, {"3", true}}) {
    SCOPED_TRACE(mode);
    SetParameter("SYS024", mode);
    StartWithSystems();
    EXPECT_EQ(Batches().DBGridDBBTV->GetColumnByFieldName(u"TP006")->Visible(), shown);
  }
}

}  // namespace
}  // namespace importtest
