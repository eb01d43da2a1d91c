// F3 on the order window as a person presses it: the lines the customer's
// pricing fills, each priced (a price the server cannot give leaves 0 and is
// named at the end) and given its item's picking units; the stock summary,
// the historical prices, the item of a customer item code, the packing
// warehouse, the promotion program and the CRM contract; in the header the
// address windows, the project and the credit summary.
#include <memory>
#include <string>
#include <vector>

#include "host/appserver/ShellDataSqlite.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/winsys/WinSys.h"
#include "runtime/MessageCodes.h"
#include "tests/modules/sales/Vori06PickSupport.h"

namespace f3test {

using formstest::Names;
using plat::ui::ModalStep;

class F3Test : public salestest::PickWindowsTest {
 protected:
  // The server refuses the price of one item and answers every other
  // request as before.
  void ServerRefusesThePriceOf(const char16_t* item) {
    auto data = std::make_shared<host::ShellDataSqlite>(db);
    shellTask->Counter().On(u"GETCOUNTER", [data, item = plat::WideString(item)](std::vector<Variant>& a) {
      a.resize(std::max<std::size_t>(a.size(), 3));
      const plat::WideString operation = plat::VarToStr(a[0]);
      if (plat::SameText(operation, u"CopUnitPrice") && plat::VarToStr(plat::VarArrayItem(a[1], 1)) == item)
        throw plat::Exception(u"CopUnitPrice: no price for " + item);
      const Variant context = a[2];
      return data->Counter(operation, a[1], plat::VarToStr(plat::VarArrayItem(context, 0)),
                           plat::VarToStr(plat::VarArrayItem(context, 1)));
    });
  }
  // The lines as "line|item|unit|price|small picking unit|large picking unit".
  Names FilledLines() const { return BodyLines({u"TD003", u"TD004", u"TD010", u"TD011", u"TD092", u"TD094"}); }
  // The user U01, whose rights in the order show neither prices nor amounts.
  void AddUserWithoutPrices() {
    AddUsers({{u"U01", u"王小明", u""}});
    db->Execute(
        u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('U01', 'VORI06', "
        u"'VORI06,Y,N,YYYYYYNNYYY,YYYYYYY,YYYYYYY,P')");
  }
};

// ---- Lines from the customer's pricing ---------------------------------------------------------

// The rows picked from the customer's pricing fill the line F3 was pressed
// on and a new line each, every one priced by the server and posted: no
// empty line is left, and the lines' own price rule stays out of it.
TEST_F(F3Test, TheCustomersPricingFillsALinePerRowEachPricedAndPosted) {
  StartWithSystems(u"");
  TypeHeader();
  KeepCounterCalls();
  picker->Offered({1, 2});
  PressOnLine(u"TD004", u"F3");
  EXPECT_EQ(Asked(), (Names{"COPMB 04 [C001,NTD,20240320,20240320,20240320,20240320] '' several"}));
  EXPECT_EQ(FilledLines(), (Names{"0001|A001|BOX|110||", "0002|A004|PCS|50||"}));
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 2);
  EXPECT_NE(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_FALSE(form->IsF3);
  EXPECT_TRUE(dm->F_MB154);
  // Twelve values, the tax type before the date.
  const Names prices = OperationCalls(u"CopUnitPrice");
  EXPECT_NE(std::find(prices.begin(), prices.end(), "C001|A001|BOX|NTD|2|20240320|0|0.05||1||"), prices.end())
      << ::testing::PrintToString(prices);
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_EQ(StoredRows("SELECT TD003, TD004, TD011 FROM COPTD ORDER BY TD003"),
            (Names{"0001|A001|110.0", "0002|A004|50.0"}));
}

// With the project pricing the pick lists the line's project prices and the
// price request carries the project last.
TEST_F(F3Test, WithTheProjectPricingTheLinesProjectPricesThem) {
  StartWithSystems(u"PCC");
  TypeOrderHeader();
  TypeIntoHead(u"edTC056", u"PJ01");
  Do(ModalStep::Focus(u"gdBody1"));
  KeepCounterCalls();
  picker->Offered({1});
  PressOnLine(u"TD004", u"F3");
  EXPECT_EQ(Asked(), (Names{"PCCMH 02 [C001,NTD,20240320,20240320,20240320,20240320,PJ01,PJ01] '' several"}));
  EXPECT_EQ(FilledLines(), (Names{"0001|A001|BOX|90||"}));
  const Names prices = OperationCalls(u"CopUnitPrice");
  EXPECT_NE(std::find(prices.begin(), prices.end(), "C001|A001|BOX|NTD|2|20240320|0|0.05||1||||PJ01"), prices.end())
      << ::testing::PrintToString(prices);
}

// A price the server cannot give leaves the line at 0, the next row is
// filled all the same, and the person is told which lines have no price.
TEST_F(F3Test, ALineTheServerCannotPriceIsFilledAtZeroAndNamedAtTheEnd) {
  StartWithSystems(u"");
  TypeHeader();
  ServerRefusesThePriceOf(u"A001");
  const std::size_t shown = driver.Dialogs().size();
  picker->Offered({1, 2});
  PressOnLine(u"TD004", u"F3");
  EXPECT_EQ(FilledLines(), (Names{"0001|A001|BOX|0||", "0002|A004|PCS|50||"}));
  ASSERT_EQ(driver.Dialogs().size(), shown + 1);
  EXPECT_EQ(driver.Dialogs().back().request.code,
            plat::WideString(c_sLinesWithoutPriceKind) + plat::WideString(c_sLinesWithoutPriceCode));
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"0001"), plat::WideString::npos);
  EXPECT_FALSE(form->IsF3);
}

// Each filled line takes its item's sales unit and picking units; an item
// whose picking units are set by half (refused by the item's own rule as
// soon as it is written) stops the fill with the missing one named, the
// line left unposted and the rows after it not filled.
TEST_F(F3Test, TheFilledLinesTakeTheItemsPickingUnitsAndAHalfPairStopsTheFill) {
  StartWithSystems(u"");
  TypeHeader();
  picker->Rows(PickedRows({PickedRow({u"A001", u"PCS", u"", u"100", u"標準品", u"10x10"}),
                           PickedRow({u"A002", u"BOX", u"PCS", u"120", u"大小單位品", u""})}));
  PressOnLine(u"TD004", u"F3");
  // A001 is sold in BOX whatever the row's unit; A002 picks in BOX and PCS,
  // the promotion's 10 and its gift of 1 as 11 BOX.
  EXPECT_EQ(BodyLines({u"TD003", u"TD004", u"TD010", u"TD008", u"TD024", u"TD092", u"TD094", u"TD091", u"TD093"}),
            (Names{"0001|A001|BOX|0|0|||0|0", "0002|A002|BOX|10|1|BOX|PCS|11|0"}));
  const std::size_t shown = driver.Dialogs().size();
  Key(u"Down");
  picker->Rows(PickedRows({PickedRow({u"A007", u"PCS", u"", u"10", u"揀貨單位不全品", u""}),
                           PickedRow({u"A004", u"PCS", u"", u"50", u"管價品", u""})}));
  PressOnLine(u"TD004", u"F3");
  ASSERT_EQ(driver.Dialogs().size(), shown + 1);
  EXPECT_EQ(Messages().back(), "E000003");
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"撿貨小單位"), plat::WideString::npos);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert) << "the stopped line is not posted";
  EXPECT_EQ(LineText(u"TD004"), "");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 2);
  EXPECT_FALSE(form->IsF3);
  EXPECT_TRUE(dm->F_MB154);
}

// ---- The other line windows -----------------------------------------------------------------------

// The stock summary of a line: on hand, less what confirmed orders hold and
// what unconfirmed ones hold (ordered, gift and spare), with what is issued
// temporarily beside; also on a locked quantity.
TEST_F(F3Test, TheStockSummaryTakesOffOrderedAndPendingQuantities) {
  // A002 in W01: 10 on hand, 4 on a confirmed order, 2 and a gift of 1 on
  // an unconfirmed one, 5 issued temporarily.
  db->Execute(u"UPDATE INVMC SET MC007 = 10 WHERE MC001 = 'A002' AND MC002 = 'W01'");
  db->Execute(
      u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD007, TD008, TD024, TD021, TD016) VALUES "
      u"('2201', '20240100009', '0001', 'A002', 'W01', 4, 0, 'Y', 'N'), "
      u"('2201', '20240100009', '0002', 'A002', 'W01', 2, 1, 'N', 'N')");
  db->Execute(
      u"INSERT INTO INVTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG009, TG020, "
      u"TG021, TG022, TG024) VALUES ('DEMO', 'DEMO', '20240101', 1, '1301', 'T0001', '0003', 'A002', 'W01', 5, 0, 0, "
      u"'Y', 'N')");
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A002", u"10");
  dm->FieldDapper->DynamicSetFieldReadOnly(dm->cdsBody1->FieldByName(u"TD008"), true);
  ReadListWindow();
  PressOnLine(u"TD008", u"F3");
  EXPECT_EQ(listShown, (Names{"現有存量|10", "已受訂量|4", "待銷量|3", "可用量|3", "已暫出量|5"}));
  EXPECT_EQ(Asked(), Names{});
}

// In big and small units the server adds the quantities up: 10 and 5 small
// units pending make 1 BOX and 3 PCS.
TEST_F(F3Test, InBigAndSmallUnitsTheServerAddsTheStockSummaryUp) {
  SetParameter("SYS024", "2");
  db->Execute(u"UPDATE INVMC SET MC007 = 10 WHERE MC001 = 'A002' AND MC002 = 'W01'");
  db->Execute(
      u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD007, TD008, TD024, TD021, TD016) VALUES "
      u"('2201', '20240100009', '0001', 'A002', 'W01', 4, 0, 'Y', 'N'), "
      u"('2201', '20240100009', '0002', 'A002', 'W01', 0.010, 0.005, 'N', 'N')");
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A002", u"10");
  ReadListWindow();
  PressOnLine(u"TD008", u"F3");
  EXPECT_EQ(listShown, (Names{"現有存量|10", "已受訂量|4", "待銷量|1.003", "可用量|4.009", "已暫出量|0"}));
}

// F3 on the price shows the customer's earlier prices of the item: picked
// into the price with the price right; the customer item column picks the
// item behind a code of the head office; the packing column the warehouse.
TEST_F(F3Test, ThePricesItemsAndWarehousesOfTheOtherColumns) {
  SetParameter("SYS024", "3");
  StartWithSystems(u"");
  TypeHeader(u"2025/03/20", u"C003");
  TypeLine(u"A001", u"12");
  picker->Rows(PickedRows({PickedRow({u"104", u"20250201"})}));
  PressOnLine(u"TD011", u"F3");
  EXPECT_EQ(LineText(u"TD011"), "104");
  Key(u"Down");
  Key(u"Home");
  picker->Offered({1});
  PressOnLine(u"TD014", u"F3");
  EXPECT_EQ(LineText(u"TD004"), "A001");
  picker->Offered({1});
  PressOnLine(u"TD032", u"F3");
  EXPECT_EQ(LineText(u"TD007"), "W01");
  // The customer item pick starts from what the cell holds.
  EXPECT_EQ(Asked(), (Names{"COPTH 01 [C003,A001,NTD] '120'", "COPMG 05 [C001,20250320,20250320,20250320,20250320] ''",
                            "INVMC 02 [A001,01] '0'"}));
}

// The promotion program shows a combination set's own line only.
TEST_F(F3Test, ThePromotionProgramShowsTheSetOfACombinationLine) {
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A016", u"2");
  const std::size_t started = shellTask->StartedPrograms().size();
  struct Case {
    const char16_t *type, *attribute;
    bool starts;
  };
  for (const Case& c : {Case{u"2", u"1", false}, Case{u"1", u"2", false}, Case{u"2", u"2", true}}) {
    SCOPED_TRACE(plat::U8(c.type) + plat::U8(c.attribute));
    {
      TSwitchCleared promotion(form->G_Valid12);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), c.type, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD090"), c.attribute, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM'05", false);
    }
    PressOnLine(u"TD088", u"F3");
    EXPECT_EQ(shellTask->StartedPrograms().size() > started, c.starts);
  }
  const formstest::StartedProgram last = formstest::LastStart(*shellTask);
  EXPECT_EQ(last.program, "VORI27");
  EXPECT_EQ(last.condition, "COPVM.VM003 = 'PM''05'");
  EXPECT_EQ(last.bits, 4);
}

// A whole contract picked on the contract column: its type and number, the
// line's own item as the CRM item, and the code written without the rules
// that would look a contract line up, so no contract line is taken.
TEST_F(F3Test, AWholeContractPickedOnTheCodeTakesNoContractLine) {
  StartWithContracts();
  picker->Offered({1});
  PressOnLine(u"TD074", u"F3");
  EXPECT_EQ(Asked(), (Names{"REPTS 04 [C001,20240320,20240320,20240320,Y] ''"}));
  EXPECT_EQ(LineTexts({u"TD135", u"TD136", u"TD130", u"TD074", u"TD134", u"TD131", u"TD132"}),
            "CT01|20250001|A002|K001|||");
  EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TD074")->OnChange.Assigned()) << "the contract rules are back";
  EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TD074")->OnValidate.Assigned());
  form->aShow = false;
  PressOnLine(u"TD074", u"F3");
  EXPECT_EQ(AskedCount(), 1u);
}

// ---- The header -----------------------------------------------------------------------------------

// The address windows write the address picked, the project pick lists
// every open project, and the credit summary of the
// customer shows also for a read-only customer; a read-only address opens
// nothing.
TEST_F(F3Test, TheHeadersAddressesProjectAndCreditSummary) {
  auto address = plat::com::DispatchTable::Create();
  address->Returns(u"PopupAddress", plat::VarArrayOf({Variant(u"高雄市前鎮區成功二路1號"), Variant(u"806")}));
  plat::winsys::RegisterFactory(u"MerrowC.Class1", [&] { return plat::DispatchPtr(address); });
  StartWithSystems(u"");
  TypeOrderHeader();
  PressOnHead(u"edTC010", u"F3");
  PressOnHead(u"edTC063", u"F3");
  EXPECT_EQ(HeadText(u"TC010"), "高雄市前鎮區成功二路1號");
  EXPECT_EQ(HeadText(u"TC063"), "高雄市前鎮區成功二路1號");
  dm->cdsMain->FieldByName(u"TC010")->SetReadOnly(true);
  address->Returns(u"PopupAddress", plat::VarArrayOf({Variant(u"台南市"), Variant(u"700")}));
  PressOnHead(u"edTC010", u"F3");
  EXPECT_EQ(HeadText(u"TC010"), "高雄市前鎮區成功二路1號");
  plat::winsys::UnregisterFactory(u"MerrowC.Class1");
  picker->Offered({1});
  PressOnHead(u"edTC056", u"F3");
  EXPECT_EQ(Asked(), (Names{"PCSMD 23 [] ''"}));
  EXPECT_EQ(HeadText(u"TC056"), "PJ01");
  dm->cdsMain->FieldByName(u"TC004")->SetReadOnly(true);
  ReadListWindow();
  PressOnHead(u"edTC004", u"F3");
  ASSERT_EQ(listShown.size(), 9u);
  EXPECT_EQ(listShown[1], "應收帳款|12000");
}

// Without a price right the customer's credit is not shown, and the
// earlier prices open for viewing only.
TEST_F(F3Test, WithoutAPriceRightTheCreditIsRefusedAndThePricesOnlyShown) {
  AddUserWithoutPrices();
  Start(u"TC001 <> N''", u"U01");
  ASSERT_FALSE(form->PricePower || form->PriceReadOnly);
  TypeHeader();
  TypeLine(u"A001", u"2");
  const std::string price = LineText(u"TD011");
  picker->Rows(PickedRows({PickedRow({u"104"})}));
  PressOnLine(u"TD011", u"F3");
  EXPECT_EQ(Asked(), (Names{"COPTH 01 [C001,A001,NTD] ''"}));
  EXPECT_EQ(LineText(u"TD011"), price);
  const std::size_t modals = driver.Modals().size();
  PressOnHead(u"edTC004", u"F3");
  EXPECT_EQ(Messages().back(), "E100253");
  EXPECT_EQ(driver.Modals().size(), modals);
}

}  // namespace f3test
