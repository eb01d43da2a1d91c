// The batches of a declaration line as a person keeps them in the docked
// batch window: their numbers once a line, their quantities adding up to
// the line's before they are kept, the rows read back from the database
// file once the declaration is saved; and the batch number a coding rule
// gives on F3.
#include <memory>

#include "platform/com/DispatchTable.h"
#include "platform/winsys/WinSys.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class BatchWindowTest : public Lemi05SubWindowTest {
 protected:
  TfrmLemi05FF& Batches() const { return *form->Foot; }
  // The stored declaration with one several-batches line of A001, accepted
  // 5 in 2 packages, opened for edit on that line with its batch window
  // in edit.
  void EditBatchesOfStoredLine() {
    StoreDeclaration();
    StoreRow(u"IPSTI", {{u"TI001", Variant(u"A201")},
                        {u"TI002", Variant(kStoredDeclaration)},
                        {u"TI003", Variant(u"0001")},
                        {u"TI004", Variant(u"3301")},
                        {u"TI005", Variant(u"20240300001")},
                        {u"TI006", Variant(u"0001")},
                        {u"TI010", Variant(u"A001")},
                        {u"TI014", Variant(5.0)},
                        {u"TI015", Variant(5.0)},
                        {u"TI030", Variant(2.0)},
                        {u"TI061", Variant(u"Y")}});
    EditStoredDeclaration();
    EditSubRows(Batches());
  }
  // A batch typed into the window's current row: number, quantity and
  // packages.
  void TypeBatch(const char16_t* number, const char16_t* quantity, const char16_t* packages) {
    EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP004", number), "refused");
    EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP005", quantity), "refused");
    EXPECT_NE(TypeIntoSubDetailCell(Batches(), u"TP006", packages), "refused");
  }
};

// A line of two batches kept through the window and saved with the
// declaration: both rows under the line's keys, not the receipt's.
TEST_F(BatchWindowTest, AMultiBatchLineSavedThroughItsSubGridIsStored) {
  EditBatchesOfStoredLine();
  TypeBatch(u"B-01", u"3", u"1");
  AddSubRow(Batches());
  TypeBatch(u"B-02", u"2", u"1");
  EXPECT_EQ(SaveSubRows(Batches()), "");
  EXPECT_FALSE(Batches().Redact());
  SaveDeclaration();
  EXPECT_EQ(StoredRows("SELECT TP001, TP002, TP003, TP004, TP005, TP006, TP011 FROM IPSTP ORDER BY TP004"),
            (Names{"A201|20240300001|0001|B-01|3.0|1.0|N", "A201|20240300001|0001|B-02|2.0|1.0|N"}));
}

}  // namespace
}  // namespace importtest
