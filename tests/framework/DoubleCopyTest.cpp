// Copying a document through the header/body window's copy dialog against
// the SQLite application server: the saved copy, read back from the
// database file, holds the source's header, body and sub-detail values
// column by column, with its own keys and audit data; the body totals are
// summed once; the sub-detail lists the window names decide what goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/DoubleSubTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

using doubletest::TfrmDoubleSubTestWindow;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

using Rows = std::vector<std::string>;

class DoubleCopyTest : public doubletest::DoubleWindowTest<TfrmDoubleSubTestWindow> {
 protected:
  void SetUp() override {
    DoubleWindowTest::SetUp();
    // The source: audit values of its own, a body line without sub-detail
    // rows between two with some.
    db->ExecuteScript(
        WideString(simplebodytest::kFootTable) +
        u"INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, KVS_FLOWID, TA001, TA002, TA003, TA004, TA005, "
        u"TA006, TA007) VALUES ('DEMO', 'OLDUSER', '20200101', 7, 'FLOW-1', 'SO01', 'C0001', '20240405', 'C002', "
        u"'複製的訂單', 123.45, 'N');"
        u"INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, KVS_FLOWID, TB001, TB002, TB003, TB004, TB005, "
        u"TB007) VALUES ('DEMO', 'OLDUSER', '20200101', 7, 'FLOW-1', 'SO01', 'C0001', '0001', 'ITEM-X', 2, 20),"
        u"('DEMO', 'OLDUSER', '20200101', 7, NULL, 'SO01', 'C0001', '0002', 'ITEM-Y', 3.5, 35),"
        u"('DEMO', 'OLDUSER', '20200101', 7, NULL, 'SO01', 'C0001', '0003', 'ITEM-Z', 1, 0);"
        u"INSERT INTO TSTTF (COMPANY, CREATOR, CREATE_DATE, FLAG, KVS_FLOWID, TF001, TF002, TF003, TF004, TF005, "
        u"TF006, TF007) VALUES ('DEMO', 'OLDUSER', '20200101', 7, 'FLOW-1', 'SO01', 'C0001', '0001', '0001', "
        u"'SN1', 'SN2', 5),"
        u"('DEMO', 'OLDUSER', '20200101', 7, NULL, 'SO01', 'C0001', '0001', '0002', 'SN3', 'SN4', 6),"
        u"('DEMO', 'OLDUSER', '20200101', 7, NULL, 'SO01', 'C0001', '0003', '0001', 'SN9', 'SN9', 9);");
  }

  // Copies the source into the document number through the window's
  // command and the dialog, then saves the new document.
  void CopyAndSave(WideView number) {
    driver.ScriptModal(u"frmCopy", {ModalStep::Type(u"edSource1", u"SO01"), ModalStep::Type(u"edSource2", u"C0001"),
                                    ModalStep::Click(u"BBOK"), ModalStep::Type(u"edDest1", u"SO01"),
                                    ModalStep::Type(u"edDest2", number), ModalStep::Click(u"BBOK")});
    const int sumsBefore = dm->sums;
    form->mnuCopy->Click();
    copySums = dm->sums - sumsBefore;
    ASSERT_EQ(form->DataPhase(), dpInsert);
    ASSERT_TRUE(form->btnOK->UserClick());
    ASSERT_FALSE(form->FSaveError) << AlertLog();
  }

  Rows Stored(const std::string& sql) { return formstest::FileRows(tmp_.Native("server.db"), sql); }
  // The copied columns of a document: everything the window holds but the
  // keys and the managed columns.
  Rows Header(const char* number) {
    return Stored(std::string("SELECT TA003, TA004, TA005, TA006, TA007 FROM TSTTA WHERE TA002 = '") + number + "'");
  }
  Rows Lines(const char* number) {
    return Stored(std::string("SELECT TB003, TB004, TB005, TB007 FROM TSTTB WHERE TB002 = '") + number +
                  "' ORDER BY TB003");
  }
  Rows SubRows(const char* number) {
    return Stored(std::string("SELECT TF001, TF003, TF004, TF005, TF006, TF007 FROM TSTTF WHERE TF002 = '") + number +
                  "' ORDER BY TF003, TF004");
  }
  // Whether the rows carry the source's audit values.
  Rows Audit(const char* table, const char* numberColumn, const char* number) {
    return Stored(std::string("SELECT DISTINCT COALESCE(CREATOR, '') = 'OLDUSER', FLAG = 7, COALESCE(KVS_FLOWID, "
                              "'') = 'FLOW-1' FROM ") +
                  table + " WHERE " + numberColumn + " = '" + number + "'");
  }

  // The body totals computed while the copy was written.
  int copySums = 0;
};

TEST_F(DoubleCopyTest, TheCopyHoldsTheSourceValuesWithItsOwnKeysAndAuditData) {
  Start();
  form->SetBodyExtraSet(u"cdsFoot");
  CopyAndSave(u"C0002");

  EXPECT_EQ(Header("C0002"), Header("C0001"));
  EXPECT_EQ(Header("C0002"), (Rows{"20240405|C002|複製的訂單|123.45|N"}));
  EXPECT_EQ(Lines("C0002"), Lines("C0001"));
  ASSERT_EQ(Lines("C0002").size(), 3u);
  // The sub-detail rows hang under the new document's lines: the keys that
  // repeat the line's come from it, their own number is copied.
  EXPECT_EQ(SubRows("C0002"), SubRows("C0001"));
  EXPECT_EQ(SubRows("C0002").size(), 3u);
  for (const auto& [table, column] : {std::pair{"TSTTA", "TA002"}, {"TSTTB", "TB002"}, {"TSTTF", "TF002"}}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(Audit(table, column, "C0002"), (Rows{"0|0|0"}));
  }
  // Three records reached the hook, and only the last row was posted with
  // the totals on.
  EXPECT_EQ(form->copiedRecords, 3);
  EXPECT_EQ(form->sumOnAtRow, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(copySums, 1);
  EXPECT_TRUE(dm->SumIt);
  // The source is untouched.
  EXPECT_EQ(Audit("TSTTA", "TA002", "C0001"), (Rows{"1|1|1"}));
  EXPECT_EQ(Stored("SELECT CREATOR FROM TSTTA WHERE TA002 = 'C0002'"), (Rows{"DEMO"}));
}

// Which sub-detail lists go is the window's choice; a name the module has
// no dataset for is passed over, and a source that does not match the names
// one by one writes nothing.
TEST_F(DoubleCopyTest, TheNamedSubDetailListsAreCopiedAndUnknownNamesPassedOver) {
  struct Case {
    const char16_t* names;
    std::size_t subRows;
  };
  const Case cases[] = {{u"", 0}, {u"cdsFoot", 3}, {u"cdsNone,cdsFoot", 3}, {u"cdsNone", 0}};
  int n = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.names));
    if (form) form->Free();
    form = nullptr;
    Start();
    form->SetBodyExtraSet(c.names);
    const std::string number = "C000" + std::to_string(n++);
    CopyAndSave(plat::W(number));
    EXPECT_EQ(Lines(number.c_str()).size(), 3u);
    EXPECT_EQ(SubRows(number.c_str()).size(), c.subRows);
  }

  // Two names but the records of one list: nothing is written.
  form->SetBodyExtraSet(u"cdsNone,cdsFoot");
  ASSERT_TRUE(form->DoMyAdd(true));
  ASSERT_TRUE(form->InsertBodyRow());
  dm->cdsBody1->FieldByName(u"TB004")->SetAsString(u"ITEM-Q");
  dm->cdsBody1->Post();
  const Variant row = plat::VarArrayOf({Variant(u"SO01"), Variant(u"X"), Variant(u"0001"), Variant(u"0001")});
  form->DoPutBodyBodyData(plat::VarArrayOf({plat::VarArrayOf({row})}));
  EXPECT_TRUE(form->Foot()->IsEmpty());
}

TEST_F(DoubleCopyTest, KeysAndManagedColumnsAreLeftOutOfTheCopyValues) {
  Start();
  Variant main, body, extra;
  ASSERT_TRUE(form->DoGetSource(plat::VarArrayOf({Variant(u"SO01"), Variant(u"C0001"), Variant()}), main, body, extra));
  auto at = [this](const Variant& record, plat::data::ClientDataSet* ds, WideView field) {
    return record[ds == Main() ? MainRecordIndex(field) : BodyRecordIndex(field)];
  };
  for (const char16_t* field : {u"TA001", u"TA002", u"KVS_FLOWID"}) EXPECT_TRUE(at(main, Main(), field).IsEmpty());
  EXPECT_EQ(plat::VarToStr(at(main, Main(), u"TA004")), u"C002");
  for (const char16_t* field : {u"TB001", u"TB002", u"TB003", u"FLAG", u"CREATOR", u"KVS_FLOWID"})
    EXPECT_TRUE(at(body[0], Body(), field).IsEmpty()) << plat::U8(field);
  EXPECT_EQ(plat::VarToStr(at(body[2], Body(), u"TB004")), u"ITEM-Z");
  // Without sub-detail names a body row has no sub-detail records.
  ASSERT_EQ(plat::VarArrayHighBound(extra, 1), 2);
  EXPECT_TRUE(extra[0].IsEmpty());
}

}  // namespace
