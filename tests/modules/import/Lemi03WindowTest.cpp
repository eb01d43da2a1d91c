// The prepayment change window's set-up, inquiries and the tests of its
// docket actions: the rates kept to nine decimals, the supplier and the
// purchase order opened through the shell with their values quoted, and a
// confirm refused for a change dated before its document or for a version
// a newer one has replaced.
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Grids.h"
#include "tests/modules/import/Lemi03Support.h"

namespace importtest {
namespace {

class WindowTest : public Lemi03Test {
 protected:
  // The rows of the read-only list the command shows.
  Names ListOf(const char16_t* command) {
    Names rows;
    driver.ScriptModal(u"frmFArray", {ModalStep::Call([&rows](plat::ui::Form& f) {
                                        auto* grid =
                                            dynamic_cast<plat::ui::StringGrid*>(f.FindComponent(u"StringGrid1"));
                                        ASSERT_NE(grid, nullptr);
                                        for (int r = 0; r < grid->RowCount(); ++r) {
                                          std::string line;
                                          for (int c = 0; c < grid->ColCount(); ++c)
                                            line += (c ? "|" : "") + plat::U8(grid->Cells(c, r));
                                          rows.push_back(line);
                                        }
                                      }),
                                      ModalStep::Click(u"btnCancel")});
    auto* item = dynamic_cast<plat::ui::BarItem*>(form->FindComponent(command));
    EXPECT_TRUE(item && item->Enabled());
    if (item) item->Click();
    return rows;
  }
};

TEST_F(WindowTest, TheRatesKeepNineDecimalsAndTheInquiriesQuoteTheirValues) {
  StoreRow(u"IPSTC", {{u"TC001", Variant(u"A101")},
                      {u"TC002", Variant(u"PC001")},
                      {u"TC003", Variant(u"0001")},
                      {u"TC004", Variant(u"20240301")},
                      {u"TC025", Variant(u"20240301")},
                      {u"TC033", Variant(u"O'NEIL")},
                      {u"TC011", Variant(30.0)},
                      {u"TC016", Variant(12.5)},
                      {u"TC116", Variant(1234.5)}});
  StoreRow(u"IPSTD", {{u"TD001", Variant(u"A101")},
                      {u"TD002", Variant(u"PC001")},
                      {u"TD003", Variant(u"0001")},
                      {u"TD004", Variant(u"0001")},
                      {u"TD104", Variant(u"0001")},
                      {u"TD006", Variant(u"3301")},
                      {u"TD007", Variant(u"P0001")},
                      {u"TD008", Variant(u"0002")},
                      {u"TD106", Variant(u"3301")},
                      {u"TD107", Variant(u"P0001")},
                      {u"TD108", Variant(u"0002")}});
  StartWindow();
  EXPECT_EQ(dm->NumberLength[7], 9);
  // Read again, the change shows the prepayment's bank data and its line
  // the order line's item.
  EXPECT_EQ(Head(u"TC001C"), "預付購料單");
  EXPECT_EQ(Head(u"TA006C") + "|" + Head(u"TA006C3") + "|" + Head(u"TA011C"), "BK01|台灣銀行|LIC-1");
  EXPECT_EQ(Line(u"TD004C"), "L101");
  const std::size_t before = Starts();
  RunCommand(u"btnROQI01");
  EXPECT_EQ(Started(), "ROQI01 |  PURMA.MA001 ='O''NEIL' | [0,4,-]");
  RunCommand(u"btnROQI07");
  EXPECT_EQ(Started(), "ROQI07 |  PURTC.TC001 ='3301' and PURTC.TC002 ='P0001' | [0,4,-]");
  EXPECT_EQ(Starts(), before + 2);

  // The two lists of what the prepayment held: its fees, and the order
  // line the current line pointed to.
  EXPECT_EQ(ListOf(u"ExpenseQuery"), (Names{"手續費|12.50", "保險費|0.00", "簽証費|0.00", "郵電費|0.00",
                                            "雜項費用|0.00", "其他|0.00", "原手續費|1,234.50", "原保險費|0.00",
                                            "原簽証費|0.00", "原郵電費|0.00", "原雜項費用|0.00", "原其他|0.00"}));
  EXPECT_EQ(ListOf(u"btnDataQuery"),
            (Names{"原序號|0001", "原採購單別|3301", "原採購單號|P0001", "原採購序號|0002", "原入庫庫別|", "庫別簡稱|",
                   "原品號|L101", "原品名|進口材料", "原規格|1x1", "原單位|PCS", "原採購數量|100.00", "原採購單價|2.00",
                   "原採購金額|200.00", "原預交日|"}));
}

TEST_F(WindowTest, AConfirmIsRefusedBeforeTheDocumentDateOrForAReplacedVersion) {
  StoreChange(u"PC001", u"0001", u"N");
  StoreChange(u"PC001", u"0002", u"N");
  StoreRow(u"IPSTC", {{u"TC001", Variant(u"A101")},
                      {u"TC002", Variant(u"PC002")},
                      {u"TC003", Variant(u"0001")},
                      {u"TC004", Variant(u"20240301")},
                      {u"TC025", Variant(u"20240302")},
                      {u"TC011", Variant(30.0)}});
  // The changes carry no lines: confirmed all the same.
  Answer(u"W100143", plat::ui::mrOk);
  UseHostTransactionManager();
  StartWindow();
  struct Case {
    const char16_t* number;
    const char16_t* version;
    const char* shown;
    const char* stored;
  };
  const Case cases[] = {
      {u"PC001", u"0001", "E100028", "N"},
      // A change date one day before the document date.
      {u"PC002", u"0001", "E100308", "N"},
      {u"PC001", u"0002", "", "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number) + "-" + plat::U8(c.version));
    Do(ModalStep::Click(u"btnFirst"));
    for (int i = 0; i < 5 && !(Text(u"TC002") == c.number && Text(u"TC003") == c.version); ++i)
      Do(ModalStep::Click(u"btnNext"));
    ASSERT_EQ(Text(u"TC003"), c.version);
    NewMessages();
    Do(ModalStep::Click(u"btnConfirm"));
    Names shown = NewMessages();
    std::erase(shown, "W100143");
    EXPECT_EQ(shown.empty() ? "" : shown.front(), c.shown);
    EXPECT_EQ(StoredRows("SELECT TC010 FROM IPSTC WHERE TC002 = '" + plat::U8(c.number) + "' AND TC003 = '" +
                         plat::U8(c.version) + "'"),
              (Names{c.stored}));
  }
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// The invoice kinds follow the company's tax system: under the uniform
// invoices the kinds 1 to 7 and a new row of kind "2" whose deduction
// class may change; otherwise the letters and a row of kind "A" whose
// class stays. The setting is read as the window starts: one start each.
class InvoiceKindTest : public Lemi03Test {
 protected:
  void Expect(const char* sys026, const char* first, const char* kind, bool classReadOnly) {
    SetParameter("SYS026", sys026);
    StartWindow();
    auto* kinds = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(
        Expenses().DBGridDBBTV->GetColumnByFieldName(u"TN011")->Properties());
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->ItemCount(), 7);
    EXPECT_EQ(plat::U8(kinds->Items(0)->Value()), first);
    NewChange(u"PC001");
    ASSERT_EQ(EditExpenses(), "");
    EXPECT_EQ(plat::U8(dm->cdsHand->FieldByName(u"TN011")->AsString()), kind);
    EXPECT_EQ(plat::U8(dm->cdsHand->FieldByName(u"TN016")->AsString()), "1");
    EXPECT_EQ(dm->cdsHand->FieldByName(u"TN016")->ReadOnly(), classReadOnly);
    EXPECT_DOUBLE_EQ(FieldNumberOf(dm->cdsHand->FieldByName(u"TN015")), 0.05);
  }
};

TEST_F(InvoiceKindTest, UnderTheUniformInvoicesTheKindsAreOneToSeven) { Expect("1", "1", "2", false); }
TEST_F(InvoiceKindTest, OtherwiseTheKindsAreTheLetters) { Expect("2", "A", "A", true); }

}  // namespace
}  // namespace importtest
