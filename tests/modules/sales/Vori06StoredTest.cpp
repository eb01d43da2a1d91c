// A stored order opened again: the server reads it through the program's
// views (VORI06-views.sql), so the look-up fields of the order and its
// lines show what the rules showed while it was entered, follow their
// master rows, and are never written back.
#include <map>

#include "platform/dbui/GridView.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using formstest::Names;
using plat::data::ClientDataSet;
using plat::ui::ModalStep;
using salestest::Vori06Test;

class Vori06StoredTest : public Vori06Test {
 protected:
  // An order of C001 dated 2024-03-20 with the lines A001 x 2 and A004 x 4,
  // typed and saved as a person does it.
  void EnterOrder() {
    Start(u"TC001 <> N''");
    TypeOrderHeader();
    Do(ModalStep::Focus(u"gdBody1"));
    // A001's customer price lies under its standard price.
    Answer(u"W100115", plat::ui::mrOk);
    Key(u"Right");
    Key(u"Right");
    TypeLine(u"A001", u"2");
    Key(u"Down");
    for (int i = 0; i < 5; ++i) Key(u"Left");
    TypeLine(u"A004", u"4");
    Do(ModalStep::Focus(u"edTC012"));
  }
  void TypeLine(plat::WideView item, plat::WideView quantity) {
    Type(u"gdBody1", item);
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    for (std::size_t i = 0; i < view->VisibleColumns().size(); ++i) {
      Key(u"Tab");
      if (view->FocusedColumn() && view->FocusedColumn()->Field() &&
          view->FocusedColumn()->Field()->FieldName() == u"TD008")
        break;
    }
    Type(u"gdBody1", quantity);
  }
  // Saved with the single save of a new order, or the save of an edited one.
  void Save(const char16_t* button = u"btnSave2") {
    Do(ModalStep::Click(button));
    ASSERT_FALSE(form->FSaveError);
  }
  // A new window on the stored orders, as a person opens one.
  void Reopen() {
    form->Free();
    form = nullptr;
    Start(u"TC001 <> N''");
    ASSERT_EQ(dm->cdsMain->RecordCount(), 1);
  }
  // The look-up columns of one of the order's views.
  Names LookUps(const std::string& view, const std::string& table) {
    return StoredRows("SELECT name FROM pragma_table_info('" + view +
                      "') WHERE name NOT IN (SELECT name FROM pragma_table_info('" + table + "'))");
  }
  // Field=value of the fields named, on every row of the dataset.
  static std::map<std::string, std::string> Values(ClientDataSet* ds, const Names& names) {
    std::map<std::string, std::string> out;
    const plat::data::Bookmark at = ds->GetBookmark();
    int row = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++row)
      for (const std::string& n : names)
        out[std::to_string(row) + ":" + n] = plat::U8(ds->FieldByName(plat::W(n))->AsString());
    ds->GotoBookmark(at);
    return out;
  }
  // The stored order's columns, all but the system columns a save stamps.
  Names StoredOrder() {
    std::string columns;
    for (const std::string& c :
         StoredRows("SELECT name FROM pragma_table_info('COPTC') WHERE name NOT IN ('MODIFIER', 'MODI_DATE', "
                    "'MODI_TIME', 'FLAG')"))
      columns += (columns.empty() ? "" : " || '|' || ") + ("IFNULL(" + c + ", '')");
    Names out = StoredRows("SELECT " + columns + " FROM COPTC");
    columns.clear();
    for (const std::string& c : StoredRows("SELECT name FROM pragma_table_info('COPTD') WHERE name NOT IN "
                                           "('MODIFIER', 'MODI_DATE', 'MODI_TIME', 'FLAG')"))
      columns += (columns.empty() ? "" : " || '|' || ") + ("IFNULL(" + c + ", '')");
    for (const std::string& line : StoredRows("SELECT " + columns + " FROM COPTD ORDER BY TD003")) out.push_back(line);
    return out;
  }
};

TEST_F(Vori06StoredTest, AnOrderOpenedAgainShowsEveryLookUpItsRulesShowedWhileItWasEntered) {
  const Names head = LookUps("VORI06_COPTC", "COPTC");
  const Names lines = LookUps("VORI06_COPTD", "COPTD");
  ASSERT_GT(head.size(), 50u);
  EnterOrder();
  const auto entered = Values(dm->cdsMain, head);
  auto enteredLines = Values(dm->cdsBody1, lines);
  Save();
  Reopen();
  // The order's owner group is named whether or not the company keeps
  // owner groups (SYS077), where its rule names it only when it does.
  auto reread = Values(dm->cdsMain, head);
  EXPECT_EQ(reread["0:DataGroupC"], "內銷群組");
  EXPECT_EQ(entered.at("0:DataGroupC"), "");
  reread["0:DataGroupC"] = "";
  EXPECT_EQ(reread, entered);
  // The stock unit no rule writes: it comes with the lines' query only.
  EXPECT_EQ(enteredLines["0:TD010C1"], "");
  enteredLines["0:TD010C1"] = enteredLines["1:TD010C1"] = "PCS";
  EXPECT_EQ(Values(dm->cdsBody1, lines), enteredLines);

  // What a person sees of them, and the settings the rules read.
  EXPECT_EQ(GridLines(form->gdHeadDBTableView1, {u"TC001", u"TC004", u"TC004C1"}), (Names{"2201|C001|台北客戶"}));
  EXPECT_EQ(GridLines(form->gdBody1DBBTV, {u"TD004", u"TD007C", u"TD014", u"TD014C1"}),
            (Names{"A001|成品倉|CA-001|客戶標準品", "A004|成品倉|CA-004|客戶管價品"}));
  const std::pair<const char16_t*, const char*> shown[] = {
      {u"TC001C1", "一般訂單"}, {u"TC001C2", "22"},      {u"TC005C1", "業務部"}, {u"TC006C1", "王業務"},
      {u"TC007C1", "總廠"},     {u"TC042C", "月結30天"}, {u"TC004C7", "N"},      {u"MQ070C", "N"},
      {u"VH011C", "Y"},         {u"TC070C", "N"},
  };
  for (const auto& [field, text] : shown)
    EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(field)->AsString()), text) << plat::U8(field);
  EXPECT_EQ(dm->cdsMain->FieldByName(u"TC004C8")->AsFloat(), 1.0);
  EXPECT_EQ(dm->cdsMain->FieldByName(u"TC029C")->AsFloat(), 441.0);
  dm->cdsBody1->Last();
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TD004C2")->AsString()), "Y");
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD004C3")->AsFloat(), 0.2);
}

TEST_F(Vori06StoredTest, ALookUpFollowsItsMasterRowWhenTheOrderIsReadAgain) {
  EnterOrder();
  Save();
  const Names stored = StoredOrder();
  db->Execute(u"UPDATE COPMA SET MA002 = '台北新客戶', MA106 = 'Y', MA107 = 0.95 WHERE MA001 = 'C001'");
  db->Execute(u"UPDATE CMSMC SET MC002 = '新成品倉' WHERE MC001 = 'W01'");
  Reopen();
  EXPECT_EQ(GridLines(form->gdHeadDBTableView1, {u"TC004", u"TC004C1"}), (Names{"C001|台北新客戶"}));
  EXPECT_EQ(GridLines(form->gdBody1DBBTV, {u"TD004", u"TD007C"}), (Names{"A001|新成品倉", "A004|新成品倉"}));
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC004C7")->AsString()), "Y");
  EXPECT_EQ(dm->cdsMain->FieldByName(u"TC004C8")->AsFloat(), 0.95);
  // The order itself is as it was stored.
  EXPECT_EQ(StoredOrder(), stored);
}

TEST_F(Vori06StoredTest, ASaveAfterTheOrderIsReadAgainWritesNoLookUpAndChangesOnlyWhatWasEdited) {
  EnterOrder();
  Save();
  const Names stored = StoredOrder();
  Reopen();
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  // A look-up written on the client stays there.
  SetFieldByString(dm->cdsMain->FieldByName(u"TC004C1"), u"改過的名稱", false);
  Type(u"edTC012", u"PO-7");
  Do(ModalStep::Focus(u"edTC015"));
  Save(u"btnOK");
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredRows("SELECT TC012 FROM COPTC"), (Names{"PO-7"}));
  EXPECT_EQ(StoredRows("SELECT MA002 FROM COPMA WHERE MA001 = 'C001'"), (Names{"台北客戶"}));
  // Everything else of the order and its lines stayed.
  db->Execute(u"UPDATE COPTC SET TC012 = ''");
  EXPECT_EQ(StoredOrder(), stored);
  Reopen();
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC004C1")->AsString()), "台北客戶");
}

}  // namespace
