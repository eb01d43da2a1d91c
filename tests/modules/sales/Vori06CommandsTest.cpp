// The order window's commands that start other programs, as the shell
// records each start: the program, its condition (a where-text whose
// values keep their quotes doubled, or a batch program's presets) and the
// action it opens in; the checks that stop a command first, and the EBO
// re-send read back from the database file.
#include <string>
#include <vector>

#include "platform/ui/Bars.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using formstest::Names;
using formstest::RequestText;
using plat::ui::ModalStep;

class Vori06CommandsTest : public salestest::Vori06Test {
 protected:
  // Order 2701-"24'03" (a multi-party trade order, confirmed, not yet
  // transferred, of C001 shipping from F01) with one open line of item
  // "A'01" quoted from "Q'1"; order 2201-0002 unconfirmed, of
  // multi-period payment.
  void StoreOrders() {
    db->Execute(
        u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC003, TC004, TC007, TC008, "
        u"TC027, TC050, TC153, TC167) VALUES "
        u"('DEMO', 'DEMO', '20240105', 1, '2701', '24''03', '20240105', '20240105', 'C001', 'F01', 'NTD', 'Y', 'N', "
        u"'N', 'P''1'), "
        u"('DEMO', 'DEMO', '20240105', 1, '2201', '0002', '20240105', '20240105', 'C001', 'F01', 'NTD', 'N', 'N', "
        u"'Y', '')");
    db->Execute(
        u"INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD007, TD008, TD010, "
        u"TD016, TD021, TD017, TD018, TD019) VALUES "
        u"('DEMO', 'DEMO', '20240105', 1, '2701', '24''03', '0001', 'A''01', 'W01', 1, 'PCS', 'N', 'Y', '2101', "
        u"'Q''1', '0001')");
  }
  // Steps through the orders with the navigation buttons to the one of
  // the keys.
  void GoTo(const char16_t* type, const char16_t* number) {
    Do(ModalStep::Click(u"btnFirst"));
    for (int i = 0; i < 10; ++i) {
      if (dm->cdsMain->FieldByName(u"TC001")->AsWideString() == type &&
          dm->cdsMain->FieldByName(u"TC002")->AsWideString() == number)
        return;
      Do(ModalStep::Click(u"btnNext"));
    }
    FAIL() << "no order " << plat::U8(type) << "-" << plat::U8(number);
  }
};

// The order's key: the type padded to 4, the number to 11.
const std::string kCommandsKey = "270124'03      ";

TEST_F(Vori06CommandsTest, EachCommandStartsItsProgramWithTheOrdersConditionAndAction) {
  StoreOrders();
  db->Execute(u"INSERT INTO MTPTD (TD001, TD002, TD003) VALUES ('2701', '24''03', '0001')");
  Start(u"TC001 <> N''");
  GoTo(u"2701", u"24'03");
  struct Case {
    const char16_t* command;
    std::string started;
  };
  const Case cases[] = {
      {u"btnCall_YEFQ01", "YEFQ01 | INVMB.MB001 = 'A''01' | [10,4,[VORI06,W01]]"},
      {u"BTNVORI01", "VORI01 | COPMA.MA001 = 'C001' | [0,4,-]"},
      {u"BTNYEFI18", "YEFI18 | INVMB.MB001 = 'A''01' | [0,4,-]"},
      {u"BTNVORI05", "VORI05 | COPTA.TA001 = '2101' AND COPTA.TA002 = 'Q''1' | [0,4,-]"},
      {u"btnVORQ01", "VORQ01 | COPMA.MA001 = 'C001' | [0,4,-]"},
      {u"btnGUPQ01", "GUPQ01 | 21\x03" + kCommandsKey + " | [0,4,-]"},
      {u"btnVORQ05", "VORQ05 | COPTC.TC001 = '2701' AND COPTC.TC002 = '24''03' | [0,4,-]"},
      {u"dxBarButton3", "VORQ03 |  | [10,0,[2701,24'03      ]]"},
      {u"btnVORI12", "VORI12 | TD001 = '2701' AND TD002 = '24''03' AND TD003 = '0001' | [8,0,-]"},
      {u"btnDUXB01", "DUXB01 | [1,[False,[[cbo01,1],[sp02,270124'03],[cbo06,1]]]] | [0,4,-]"},
      {u"btnDUXB03", "DUXB03 | [1,[False,[me01,2701-24'03      ]]] | [0,4,-]"},
      {u"btnDUXB07", "DUXB07 | [1,[False,[me01,2701-24'03      ]]] | [0,4,-]"},
      {u"btnDUXB0307", "DUXB03 | [1,[False,[me01,2701-24'03      ]]] | [0,4,-]"},
      {u"btnCallVORB09", "VORB09 | [0,[False,[[ed01,F01],[sp02,2024/01/05,2024/01/05],[sp04,C001,C001,Y],[sp03," +
                             kCommandsKey + "," + kCommandsKey + ",Y]]]] | [0,4,-]"},
      {u"btnVORB47", "VORB47 | [1,[False,[[sp03," + kCommandsKey + "],[cbo01,1]]]] | [-,-,-]"},
      {u"btnYEFB16", "YEFB16 | [0,[False,[[chk11_1,Y],[ed01,F01],[sp02,C001],[sp04," + kCommandsKey + "]]]] | [0,4,-]"},
      {u"btnVORI43", "VORI43 | TC001 = '2701' AND TC002 = '24''03' | [10,0,{PROGRAMID:VORI06}]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.command));
    const std::size_t before = Starts();
    RunCommand(c.command);
    EXPECT_EQ(Starts(), before + 1);
    EXPECT_EQ(Started(), c.started);
  }
  EXPECT_EQ(Messages(), Names{});
}

// The commands that look the order up in a pick window open it with the
// order's or the line's values, quotes and all.
TEST_F(Vori06CommandsTest, ThePickWindowCommandsOpenTheirWindowWithTheOrdersValues) {
  StoreOrders();
  Start(u"TC001 <> N''");
  GoTo(u"2701", u"24'03");
  std::vector<std::string> asked;
  shellTask->SetTrace([&](const host::ShellRequest& r) {
    if (r.operation != u"F2GetData" || r.args.empty() || !r.args[0].IsArray()) return;
    const plat::Variant& request = r.args[0];
    asked.push_back(RequestText(request[0]) + " " + RequestText(request[1]) + " " + RequestText(request[2]));
  });
  struct Case {
    const char16_t* command;
    std::string window;
  };
  const Case cases[] = {
      {u"btnViewHis", "COPTE 02 [2701,24'03,0001,2701,24'03,0001]"},
      {u"btnVORI07", "COPTE 10 [2701,24'03,2701,24'03]"},
      {u"BTNCOPTH01", "COPTH 01 [C001,A'01,NTD]"},
      {u"BTNCOPMB02", "COPMB 02 [C001,NTD,20240105,20240105]"},
      {u"btnHUVI02", "ACRTA 17 [2701,24'03]"},
      {u"btnINVTF10", "INVTF 15 [2701,24'03,0001]"},
      {u"btnCallVORI4950", "COPWE 05 [P'1,P'1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.command));
    asked.clear();
    RunCommand(c.command);
    EXPECT_EQ(asked, std::vector<std::string>{c.window});
  }
  // Nothing picked, nothing started.
  EXPECT_EQ(Starts(), 0u);
}

// The commands whose start depends on the order: the commission's edit
// right, the purchase prices' edit, multi-period receivables shown or
// added, and the foreign order's export quotation.
TEST_F(Vori06CommandsTest, TheOrdersStateChoosesTheActionACommandOpensIn) {
  StoreOrders();
  Start(u"TC001 <> N''");

  // Unconfirmed, the commission is edited.
  GoTo(u"2201", u"0002");
  RunCommand(u"btnVORI43");
  EXPECT_EQ(Started(), "VORI43 | TC001 = '2201' AND TC002 = '0002' | [10,8,{PROGRAMID:VORI06}]");

  // Without the line's purchase prices nothing starts. (The commission
  // program's return read its order alone again.)
  Start(u"TC001 <> N''");
  GoTo(u"2701", u"24'03");
  std::size_t before = Starts();
  RunCommand(u"btnVORI12");
  EXPECT_EQ(Starts(), before);
  EXPECT_EQ(Messages(), Names{"E100430"});
  // With them, and the order transferred: only looked at.
  db->Execute(u"INSERT INTO MTPTD (TD001, TD002, TD003) VALUES ('2701', '24''03', '0001')");
  db->Execute(u"UPDATE COPTC SET TC050 = 'Y' WHERE TC001 = '2701'");
  RunCommand(u"btnVORI12");
  EXPECT_EQ(Started(), "VORI12 | TD001 = '2701' AND TD002 = '24''03' AND TD003 = '0001' | [0,0,-]");

  // A confirmed order of multi-period payment without receivables adds
  // them; with them it shows them.
  db->Execute(u"UPDATE COPTC SET TC027 = 'Y' WHERE TC002 = '0002'");
  Start(u"TC001 <> N''");
  GoTo(u"2201", u"0002");
  RunCommand(u"btnHUVI61");
  EXPECT_EQ(Started(), "HUVI61 |  | [7,0,{TQ001:2201;TQ002:0002}]");
  db->Execute(u"INSERT INTO ACRTQ (TQ001, TQ002, TQ003) VALUES ('2201', '0002', '0001')");
  RunCommand(u"btnHUVI61");
  EXPECT_EQ(Started(), "HUVI61 | ACRTQ.TQ001 = '2201' AND ACRTQ.TQ002 = '0002' | [0,12,-]");
  // Of multi-period payment the loan documents take the other presets.
  db->Execute(u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD016) VALUES ('2201', '0002', '0001', 'A001', 'N')");
  RunCommand(u"btnYEFB16");
  EXPECT_EQ(Started(), "YEFB16 | [0,[False,[[chk11_2,Y],[ed12,F01],[ed13,C001],[me14,22010002       ]]]] | [0,4,-]");

  // The export quotation is looked at only for a foreign order with the
  // e-invoice check on.
  before = Starts();
  form->FCREATE_EINCHECK = true;
  RunCommand(u"BTNWUFI20");
  EXPECT_EQ(Starts(), before);
}

// A reversal or a loan document the server's data refuse starts nothing.
TEST_F(Vori06CommandsTest, AReversalAfterChangesOrAnIneligibleOrderStartsNothing) {
  StoreOrders();
  db->Execute(u"INSERT INTO COPTE (TE001, TE002, TE003) VALUES ('2701', '24''03', '0001')");
  Start(u"TC001 <> N''");
  GoTo(u"2701", u"24'03");
  const std::size_t before = Starts();
  ASSERT_TRUE(dynamic_cast<plat::ui::BarItem*>(form->FindComponent(u"btnDUXB07"))->Enabled());
  Do(ModalStep::Click(u"btnDUXB07"));
  EXPECT_EQ(Messages(), Names{"E100583"});
  // An order the loan check does not find (its lines gone) is refused.
  db->Execute(u"DELETE FROM COPTD");
  RunCommand(u"btnYEFB16");
  EXPECT_EQ(Messages(), (Names{"E100583", "E103161"}));
  EXPECT_EQ(Starts(), before);
}

// The EBO re-send puts the order's failed transfer back in the queue; a
// write the server refuses is shown with the order's key.
TEST_F(Vori06CommandsTest, TheEboResendQueuesTheOrderAgainAndShowsAFailure) {
  StoreOrders();
  db->Execute(
      u"INSERT INTO EBOLA (LA001, LA002, LA003, LA008, LA007) VALUES ('COPTC', '2701', '24''03', '2', 'n'), "
      u"('COPTC', '2701', '24''03', '1', 'n'), ('COPTC', '2201', '0002', '2', 'n')");
  Start(u"TC001 <> N''");
  GoTo(u"2701", u"24'03");
  ASSERT_TRUE(form->btnEBO->Enabled());
  Do(ModalStep::Click(u"btnEBO"));
  EXPECT_EQ(StoredRows("SELECT LA002, LA003, LA008, LA007 FROM EBOLA ORDER BY LA002, LA008"),
            (Names{"2201|0002|2|n", "2701|24'03|1|n", "2701|24'03|2|N"}));
  // The order is read again: its transfer waits, the command closes.
  EXPECT_FALSE(form->btnEBO->Enabled());
  EXPECT_EQ(Messages(), Names{});

  Start(u"TC001 <> N''");
  GoTo(u"2201", u"0002");
  db->Execute(u"CREATE TRIGGER EBOLA_FROZEN BEFORE UPDATE ON EBOLA BEGIN SELECT RAISE(ABORT, 'EBOLA is frozen'); END");
  RunCommand(u"btnEBO");
  ASSERT_EQ(Messages(), Names{"E900322"});
  EXPECT_NE(plat::U8(driver.Dialogs().back().request.text).find("2201-0002"), std::string::npos);
  EXPECT_EQ(StoredRows("SELECT LA007 FROM EBOLA WHERE LA002 = '2201'"), Names{"n"});
}

}  // namespace
