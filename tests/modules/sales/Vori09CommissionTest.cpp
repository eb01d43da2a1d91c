// The sales return's commission rows and the settlement-code switch, on
// returns stored on the server and opened in the window: the commission rows
// follow the orders the lines come from (read back from the database file),
// and the switch turns the codes of the zero-amount lines and saves them.
#include <string>
#include <utility>
#include <vector>

#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

using CommissionValue = std::pair<const char16_t*, Variant>;

class Vori09CommissionTest : public returntest::Vori09Test {
 protected:
  // A confirmed e-invoiced return of C001 as stored; its lines by order and
  // amount.
  void StoreCommissionReturn(const char16_t* number, std::vector<std::vector<CommissionValue>> lines) {
    StoreRow(u"COPTI", returntest::StoredReturnHead(number),
             {{u"TI019", Variant(u"Y")}, {u"TI012", Variant(u"7")}, {u"TI108", Variant(u"Y")}});
    int n = 0;
    for (const std::vector<CommissionValue>& values : lines)
      StoreRow(u"COPTJ",
               {{u"TJ001", Variant(u"2401")},
                {u"TJ002", Variant(number)},
                {u"TJ003", Variant(ZeroPadInt(4, ++n))},
                {u"TJ004", Variant(u"A001")},
                {u"TJ007", Variant(1.0)},
                {u"TJ008", Variant(u"PCS")},
                {u"TJ013", Variant(u"W01")},
                {u"TJ030", Variant(u"1")},
                {u"TJ021", Variant(u"Y")},
                {u"TJ024", Variant(u"N")}},
               values);
  }
  // A commission record of an order: salesperson, rate, basis, VX006..VX008.
  void StoreOrderCommission(const char16_t* order, const char16_t* person, double rate, const char16_t* basis,
                            double vx006, double vx007, const char16_t* vx008) {
    StoreRow(u"COPVX", {{u"VX001", Variant(u"2201")},
                        {u"VX002", Variant(order)},
                        {u"VX003", Variant(person)},
                        {u"VX004", Variant(rate)},
                        {u"VX005", Variant(basis)},
                        {u"VX006", Variant(vx006)},
                        {u"VX007", Variant(vx007)},
                        {u"VX008", Variant(vx008)}});
  }
  void StoreReturnCommission(const char16_t* number, const char16_t* seq, const char16_t* order) {
    StoreRow(u"COPWA", {{u"WA001", Variant(u"2401")},
                        {u"WA002", Variant(number)},
                        {u"WA003", Variant(seq)},
                        {u"WA004", Variant(0.5)},
                        {u"WA009", Variant(u"2201")},
                        {u"WA010", Variant(order)}});
  }
  Names Commissions(const std::string& number) {
    return StoredRows(
        "SELECT WA003, WA004, WA005, WA006, WA007, WA008, WA009, WA010, FLAG, CREATOR, COMPANY, length(CREATE_DATE), "
        "length(CREATE_TIME) FROM COPWA WHERE WA002 = '" +
        number + "' ORDER BY WA003");
  }
  void Copy(const char16_t* number, const char16_t* flag) {
    form->CopyCOPVX(plat::VarArrayOf({Variant(u"2401"), Variant(number), Variant(flag)}));
  }
  static std::vector<CommissionValue> FromOrder(const char16_t* order, double amount = 5) {
    return {{u"TJ018", Variant(u"2201")}, {u"TJ019", Variant(order)}, {u"TJ012", Variant(amount)}};
  }
  std::vector<std::string> NewMessages() {
    std::vector<std::string> all = MessageTexts(seen_);
    seen_ = driver.Dialogs().size();
    return all;
  }
  std::size_t seen_ = 0;
};

// An order with rows on the return keeps them; an order without gets one row
// per distinct commission combination of its records after the highest
// sequence, with WA006 0; rows of orders no line names any longer go; a
// return without commission calculation keeps none.
TEST_F(Vori09CommissionTest, TheCommissionRowsFollowTheOrdersOfTheLines) {
  // Order A with rows 0001 and 0002 on the return; order B named by two
  // lines, with two salespeople; order C no line names any longer.
  StoreCommissionReturn(u"CM01", {FromOrder(u"OA"), FromOrder(u"OB"), FromOrder(u"OB")});
  StoreOrderCommission(u"OA", u"S1", 0.3, u"1", 0, 0, u"");
  StoreOrderCommission(u"OB", u"S2", 0.02, u"1", 7, 120, u"X1");
  StoreOrderCommission(u"OB", u"S3", 0.01, u"2", 9, 80, u"X2");
  StoreReturnCommission(u"CM01", u"0001", u"OA");
  StoreReturnCommission(u"CM01", u"0002", u"OA");
  StoreReturnCommission(u"CM01", u"0003", u"OC");
  StartWithSystems(u"");

  Copy(u"CM01", u"Y");
  const Names copied = {
      // as stored before
      "0001|0.5||0.0|0.0||2201|OA|1|DEMO|DEMO|8|<null>",
      "0002|0.5||0.0|0.0||2201|OA|1|DEMO|DEMO|8|<null>",
      // the two combinations of order B, once each, WA006 0 whatever VX006 holds
      "0003|0.01|2|0.0|80.0|X2|2201|OB|1|DEMO|DEMO|8|8",
      "0004|0.02|1|0.0|120.0|X1|2201|OB|1|DEMO|DEMO|8|8",
  };
  EXPECT_EQ(Commissions("CM01"), copied);
  // Again: the orders have their rows now, later changes are not carried.
  db->Execute(u"UPDATE COPVX SET VX004 = 0.9 WHERE VX002 = 'OB'");
  Copy(u"CM01", u"Y");
  EXPECT_EQ(Commissions("CM01"), copied);
  // Without commission calculation none stays.
  Copy(u"CM01", u"N");
  EXPECT_EQ(Commissions("CM01"), Names{});
  EXPECT_EQ(NewMessages(), std::vector<std::string>{});
}

// Rows past sequence 9999 are not written at all, and a failed insert is
// told: the caller goes on either way.
TEST_F(Vori09CommissionTest, RowsThatCannotBeWrittenAreToldAndNoneIsWritten) {
  StoreCommissionReturn(u"CM02", {FromOrder(u"OA"), FromOrder(u"OB")});
  StoreOrderCommission(u"OB", u"S2", 0.02, u"1", 0, 120, u"X1");
  StoreReturnCommission(u"CM02", u"9999", u"OA");
  StoreCommissionReturn(u"CM03", {FromOrder(u"OB")});
  StartWithSystems(u"");

  Copy(u"CM02", u"Y");
  EXPECT_EQ(StoredRows("SELECT WA003 FROM COPWA WHERE WA002 = 'CM02'"), Names{"9999"});
  std::vector<std::string> shown = NewMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].substr(0, 7), "E900338");
  EXPECT_NE(shown[0].find("2401-CM02"), std::string::npos) << shown[0];

  db->Execute(u"CREATE TRIGGER COPWA_REFUSED BEFORE INSERT ON COPWA BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Copy(u"CM03", u"Y");
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPWA WHERE WA002 = 'CM03'"), Names{"0"});
  shown = NewMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "E101285 訂單佣金維護檔複製失敗!");
}

// The switch turns the code of every zero-amount line and saves the return;
// pressed again it turns them back. Receivable lines billing the return
// keep the codes, and a save the server refuses leaves the window showing
// the codes as stored.
TEST_F(Vori09CommissionTest, TheSwitchTurnsTheZeroAmountLinesCodesAndSavesThem) {
  StoreCommissionReturn(u"CM04", {FromOrder(u"OA", 0), FromOrder(u"OA", 5), FromOrder(u"OA", 0)});
  StoreCommissionReturn(u"CM05", {FromOrder(u"OA", 0)});
  StoreRow(u"ACRTB", {{u"TB001", Variant(u"6101")},
                      {u"TB002", Variant(u"R001")},
                      {u"TB003", Variant(u"0001")},
                      {u"TB005", Variant(u"2401")},
                      {u"TB006", Variant(u"CM05")},
                      {u"TB007", Variant(u"0001")}});
  const auto codes = [this](const std::string& number) {
    return StoredRows("SELECT group_concat(TJ024, '') FROM (SELECT TJ024 FROM COPTJ WHERE TJ002 = '" + number +
                      "' ORDER BY TJ003)")
        .at(0);
  };
  const auto shown = [this] {
    std::string out;
    for (const std::string& line : BodyLines({u"TJ024"})) out += line;
    return out;
  };
  StartWithSystems(u"", u"TI002 = N'CM04'");
  Do(ModalStep::Click(u"btnTJ024"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  EXPECT_TRUE(form->btnTJ024->Enabled());
  EXPECT_EQ(codes("CM04"), "YNY");
  EXPECT_EQ(shown(), "YNY");
  Do(ModalStep::Click(u"btnTJ024"));
  EXPECT_EQ(codes("CM04"), "NNN");
  EXPECT_TRUE(form->G_Valid8);

  StartWithSystems(u"", u"TI002 = N'CM05'");
  Do(ModalStep::Click(u"btnTJ024"));
  EXPECT_EQ(codes("CM05"), "N");

  // A save the server refuses leaves the window showing the codes as stored.
  db->Execute(u"CREATE TRIGGER COPTJ_KEPT BEFORE UPDATE ON COPTJ BEGIN SELECT RAISE(ABORT, 'COPTJ is kept'); END");
  StartWithSystems(u"", u"TI002 = N'CM04'");
  try {
    plat::ui::PerformModalStep(*form, ModalStep::Click(u"btnTJ024"));
  } catch (const std::exception&) {
  }
  EXPECT_EQ(codes("CM04"), "NNN");
  EXPECT_EQ(shown(), "NNN");
  EXPECT_TRUE(form->G_Valid8);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
}

}  // namespace
