// The customs and redemption expenses of a declaration as a person keeps
// them in the docked expense window: a new row's defaults, the fields it
// cannot go without, its pick keys, and the rows read back from the
// database file once the declaration is saved.
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

using plat::Variant;

class ExpenseWindowTest : public Lemi05SubWindowTest {
 protected:
  TfrmLemi05HF& Expenses() const { return *form->Hand; }
  // The stored declaration opened for edit with its expense window in
  // edit.
  void EditExpenses() {
    StoreDeclaration();
    EditStoredDeclaration();
    EditSubRows(Expenses());
  }
  // An expense typed into the window's current row: code, amount and
  // supplier (nullptr: left as it is).
  void TypeExpense(const char16_t* code, const char16_t* amount, const char16_t* supplier) {
    if (code) EXPECT_NE(TypeIntoSubDetailCell(Expenses(), u"TH004", code), "refused");
    if (amount) EXPECT_NE(TypeIntoSubDetailCell(Expenses(), u"TH005", amount), "refused");
    if (supplier) EXPECT_NE(TypeIntoSubDetailCell(Expenses(), u"TH006", supplier), "refused");
  }
  std::string Expense(std::initializer_list<const char16_t*> fields) const {
    std::string out;
    for (const char16_t* f : fields)
      out += (out.empty() ? "" : "|") + plat::U8(dm->cdsHand->FieldByName(f)->AsString());
    return out;
  }
};

// Each new expense takes the declaration's keys and the next four-digit
// sequence, tax type "2" open to change, and is neither closed nor a tax
// payment; the supplier typed brings its own tax type (S04's "1"); the rows
// are stored with the declaration.
TEST_F(ExpenseWindowTest, NewExpensesTakeTheDeclarationsKeysAndAreStoredWithIt) {
  EditExpenses();
  const char16_t* const defaults[] = {u"TH001", u"TH002", u"TH003", u"TH007", u"TH011", u"TH017"};
  const std::pair<const char16_t*, const char16_t*> typed[] = {{u"E01", u"S01"}, {u"E02", u"S04"}, {u"E09", u"S01"}};
  int n = 0;
  for (const auto& [code, supplier] : typed) {
    SCOPED_TRACE(++n);
    if (n > 1) AddSubRow(Expenses());
    EXPECT_EQ(Expense({defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5]}),
              "A201|20240300001|000" + std::to_string(n) + "|2|N|N");
    EXPECT_FALSE(dm->cdsHand->FieldByName(u"TH007")->ReadOnly());
    TypeExpense(code, u"1200", supplier);
  }
  EXPECT_EQ(SaveSubRows(Expenses()), "");
  SaveDeclaration();
  EXPECT_EQ(StoredRows("SELECT TH001, TH002, TH003, TH004, TH005, TH006, TH007, TH011, TH017 FROM IPSTH "
                       "WHERE TH002 = '20240300001' ORDER BY TH003"),
            (Names{"A201|20240300001|0001|E01|1200.0|S01|2|N|N", "A201|20240300001|0002|E02|1200.0|S04|1|N|N",
                   "A201|20240300001|0003|E09|1200.0|S01|2|N|N"}));
}

// An expense without its code or its supplier is refused by the
// required-field check and not kept until it has them.
TEST_F(ExpenseWindowTest, AnExpenseNeedsItsCodeAndSupplier) {
  EditExpenses();
  TypeExpense(nullptr, u"300", u"S01");
  EXPECT_EQ(SaveSubRows(Expenses()), " E000003");
  EXPECT_EQ(MessageTexts().back(), "E000003 費用代號 不可空白！");
  EXPECT_TRUE(Expenses().Redact());
  TypeExpense(u"E01", nullptr, nullptr);
  AddSubRow(Expenses());
  TypeExpense(u"E02", u"500", nullptr);
  EXPECT_EQ(SaveSubRows(Expenses()), " E000003");
  EXPECT_TRUE(Expenses().Redact());
  TypeExpense(nullptr, nullptr, u"S04");
  EXPECT_EQ(SaveSubRows(Expenses()), "");
  EXPECT_FALSE(Expenses().Redact());
  SaveDeclaration();
  EXPECT_EQ(StoredRows("SELECT TH003, TH004, TH005, TH006 FROM IPSTH WHERE TH002 = '20240300001' ORDER BY TH003"),
            (Names{"0001|E01|300.0|S01", "0002|E02|500.0|S04"}));
}

// F2 lists the expense codes, the suppliers and the payment terms of
// purchases, and takes a phrase for the remark.
TEST_F(ExpenseWindowTest, F2PicksACodeASupplierATermOrAPhrase) {
  EditExpenses();
  struct Case {
    const char16_t* field;
    std::string asked;
    const char16_t* picked;
  };
  const Case cases[] = {
      {u"TH004", "IPSMA 01 '' ''", u"E09"},
      {u"TH006", "PURMA 02 '' ''", u"S01"},
      // The supplier picked brought its terms, which the list opens on.
      {u"TH016", "CMSNA 01 '1' 'P01'", u"P02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field));
    const std::size_t from = picker->Requests().size();
    picker->Rows(formstest::PickedRows({formstest::PickedRow({c.picked})}));
    PressOn(Expenses(), c.field, u"F2");
    EXPECT_EQ(formstest::AskedPicks(picker->Requests(), from), Names{c.asked});
    EXPECT_EQ(Expense({c.field}), plat::U8(c.picked));
  }
  shellTask->Phrase().On(u"GetPhrase2", [](std::vector<Variant>& args) {
    args.resize(4);
    args[3] = Variant(u"報關行代墊");
    return Variant(0);
  });
  PressOn(Expenses(), u"TH015", u"F2");
  EXPECT_EQ(Expense({u"TH015"}), "報關行代墊");
}

}  // namespace
}  // namespace importtest
