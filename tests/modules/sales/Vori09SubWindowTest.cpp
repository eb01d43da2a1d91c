// The return window's docked sub-line windows as a person works them: the
// gift-certificate window (who may open it, its pick window, the checks
// before its ranges are kept) and the serial window (who may open it, its
// pick windows and code window, its range check, the line's last serial
// kept when its serials are); rows read back from the database file.
#include <memory>
#include <optional>

#include "modules/sales/vori09/Vori09EF.h"
#include "modules/sales/vori09/Vori09FF.h"
#include "platform/com/DispatchTable.h"
#include "platform/winsys/WinSys.h"
#include "runtime/TextUtils.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori09Support.h"

namespace subwindowtest {

using plat::ui::ModalStep;
using returntest::Names;

// A stored return of lines of the sub-line windows, opened for edit; the
// shell's pick windows scripted.
class SubWindowTest : public returntest::Vori09SubLineTest {
 protected:
  void SetUp() override {
    Vori09SubLineTest::SetUp();
    picker.emplace(*shellTask);
  }
  void TearDown() override {
    picker.reset();
    Vori09SubLineTest::TearDown();
  }
  struct StoredLine {
    const char16_t* item;
    double quantity;
    double gift = 0;
    const char16_t* type = u"1";
  };
  // The return 2401-20240300019, its lines numbered from 0001.
  void StoreLines(std::initializer_list<StoredLine> lines) {
    StoreReturn({});
    int n = 0;
    for (const StoredLine& l : lines)
      db->Execute(
          u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ047, TJ008, "
          u"TJ030, TJ021, TJ013) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, ?, 'PCS', ?, 'N', 'W01')",
          {Variant(plat::WideString(kStoredNumber)), Variant(ZeroPadInt(4, ++n)), Variant(plat::WideString(l.item)),
           Variant(l.quantity), Variant(l.gift), Variant(plat::WideString(l.type))});
  }
  // The edit button of a docked window on the line of the row given: the
  // coded messages it brought, the window in edit or not.
  std::string PressEdit(TfrmSimpleBody& window, int row) {
    SelectLine(row);
    const plat::WideString name = window.Name();
    Do(ModalStep::Pin(name + u"DockPanel"));
    Do(ModalStep::Focus(name + u".DBGrid"));
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(name + u".btnRedact_Dock"));
    } catch (const plat::AbortError&) {
    }
    return MessagesSince(before);
  }
  // The window's edit given up with the document's: the return opened for
  // edit again.
  void Reopen() {
    Do(ModalStep::Click(u"btnCancel"));
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  // F2 on the column of the field in the window's current row.
  void PressF2(TfrmSimpleBody& window, const char16_t* field) {
    Do(ModalStep::Focus(window.Name() + u".DBGrid"));
    window.DBGridDBBTV->SetFocusedColumn(window.DBGridDBBTV->GetColumnByFieldName(field));
    Key(u"F2");
  }
  // The last pick window asked for: "KIND SUB [values]".
  std::string LastAsked() const {
    if (picker->Requests().empty()) return "none";
    const host::PickRequest& r = picker->Requests().back();
    std::string values;
    if (r.values.IsArray())
      for (const Variant& v : r.values.Array().Items()) values += (values.empty() ? "" : ",") + plat::U8(v.ToString());
    return plat::U8(r.mainKind) + " " + plat::U8(r.subKind) + " [" + values + "]";
  }
  std::optional<formstest::ScriptedPicker> picker;
};

// ---- Gift certificates and stored-value cards --------------------------------------------

class GiftWindowTest : public SubWindowTest {
 protected:
  TfrmVori09FF& Gifts() const { return *form->Foot; }
  std::string Captions() const {
    return plat::U8(Gifts().DBGridDBBTV->GetColumnByFieldName(u"TV007")->Caption()) + "|" +
           plat::U8(Gifts().DBGridDBBTV->GetColumnByFieldName(u"TV008")->Caption());
  }
};

// The window opens for a line of a certificate or card item with a
// quantity, its start and end named after the item's kind.
TEST_F(GiftWindowTest, OnlyACertificateOrCardLineWithAQuantityIsEdited) {
  StoreLines({{u"GC01", 0}, {u"A001", 2}, {u"SV01", 2}, {u"GC01", 2}});
  EditStoredReturn();
  struct Case {
    int row;
    std::string messages;
    std::string captions;  // of the start and end columns once in edit
  };
  const Case cases[] = {
      {0, "E100783 數量 必須大於零！", ""},
      {1, "E102913 產品控制碼 不是禮券或儲值卡！", ""},
      {2, "", "起始儲值卡序號|截止儲值卡序號"},
      {3, "", "起始禮券序號|截止禮券序號"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(PressEdit(Gifts(), c.row), c.messages);
    EXPECT_EQ(Gifts().Redact(), c.captions != "");
    if (!Gifts().Redact()) continue;
    EXPECT_EQ(Captions(), c.captions);
    EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TV007")->DisplayLabel()), c.captions.substr(0, c.captions.find('|')));
    // A new range has no face value of its own yet and one certificate.
    EXPECT_EQ(RowOf(dm->cdsFoot, {u"TV004", u"TV006"}), "0001|1");
    dm->cdsFoot->Cancel();
    EXPECT_EQ(SaveSubLines(Gifts()), "");
    EXPECT_FALSE(Gifts().Redact());
  }
}

// F2 on a range's start lists the item's certificates or cards given out,
// of the range's face value when it has one; the one picked is the start.
TEST_F(GiftWindowTest, F2OnTheStartPicksACertificateOrCardGivenOut) {
  StoreLines({{u"GC01", 1}, {u"SV01", 1}});
  EditStoredReturn();
  struct Case {
    int row;
    const char16_t* face;  // typed first; nullptr: the range's own
    std::string asked;
    std::string start;  // TV005|TV007 after the pick
  };
  const Case cases[] = {
      {0, nullptr, "POSTN 03 [GC01,500,3]", "500|GC000123"},
      {0, u"0", "POSTN 04 [GC01,3]", "500|GC000123"},
      {1, nullptr, "ICMTA 04 [SV01,10]", "1000|SV0001"},
      {1, u"1000", "ICMTA 03 [SV01,1000,10]", "1000|SV0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    ASSERT_EQ(PressEdit(Gifts(), c.row), "");
    if (c.face) ASSERT_EQ(Enter(Gifts(), u"TV005", c.face).messages, "");
    picker->Offered({1});
    PressF2(Gifts(), u"TV007");
    EXPECT_EQ(LastAsked(), c.asked);
    EXPECT_EQ(RowOf(dm->cdsFoot, {u"TV005", u"TV007"}), c.start);
    dm->cdsFoot->Cancel();
    ASSERT_EQ(SaveSubLines(Gifts()), "");
  }
  // The end is no column to pick on.
  ASSERT_EQ(PressEdit(Gifts(), 0), "");
  const std::size_t asked = picker->Requests().size();
  PressF2(Gifts(), u"TV008");
  EXPECT_EQ(picker->Requests().size(), asked);
}

// The ranges are kept only when no two of one prefix share a certificate
// (the later one is named), when their certificates make the line's
// quantity and gift quantity, and when the person agrees to their face
// total; each line's stored ranges kept with the dock's save button. (A
// range read back carries no face total: the data module gives one only
// as its face value or quantity is typed.)
TEST_F(GiftWindowTest, KeptRangesShareNoCertificateAndMakeTheLinesQuantity) {
  struct Range {
    const char16_t *sub, *start, *end;
    double quantity;
  };
  struct Case {
    const char* what;
    double quantity, gift;
    std::vector<Range> ranges;
    std::string messages;
  };
  const Case cases[] = {
      {"a later range inside an earlier one",
       6,
       2,
       {{u"0001", u"GC000123", u"GC000128", 6}, {u"0002", u"GC000125", u"GC000126", 2}},
       "E101485 子序號 0002 的序號區間與其他區間重疊！"},
      {"a later range enclosing an earlier one",
       8,
       0,
       {{u"0001", u"GC000125", u"GC000126", 2}, {u"0002", u"GC000123", u"GC000128", 6}},
       "E101485 子序號 0002 的序號區間與其他區間重疊！"},
      {"ranges sharing their last and first certificate",
       6,
       0,
       {{u"0001", u"GC000123", u"GC000125", 3}, {u"0002", u"GC000125", u"GC000127", 3}},
       "E101485 子序號 0002 的序號區間與其他區間重疊！"},
      {"the first pair found is told of",
       9,
       0,
       {{u"0001", u"GC000123", u"GC000124", 2},
        {u"0002", u"GC000130", u"GC000132", 3},
        {u"0003", u"GC000131", u"GC000131", 1},
        {u"0004", u"GC000124", u"GC000126", 3}},
       "E101485 子序號 0004 的序號區間與其他區間重疊！"},
      {"running numbers that are no numbers count -1",
       2,
       0,
       {{u"0001", u"GC00012A", u"GC00012A", 1}, {u"0002", u"GC00012B", u"GC000130", 1}},
       "E101485 子序號 0002 的序號區間與其他區間重疊！"},
      {"ranges one after the other, of the quantity and gift",
       4,
       2,
       {{u"0001", u"GC000123", u"GC000125", 3}, {u"0002", u"GC000126", u"GC000128", 3}},
       " 面值總額: 0 ,是否OK?"},
      {"another prefix: a serial longer than the width",
       2,
       0,
       {{u"0001", u"GC000123", u"GC000123", 1}, {u"0002", u"GCX000123", u"GCX000123", 1}},
       " 面值總額: 0 ,是否OK?"},
      {"fewer certificates than the line's",
       5,
       0,
       {{u"0001", u"GC000123", u"GC000125", 3}},
       "E101486 禮券數量合計與單身數量不符！"},
      {"more than the line's quantity without its gift",
       2,
       1,
       {{u"0001", u"GC000123", u"GC000126", 4}},
       "E101486 禮券數量合計與單身數量不符！"},
      {"no ranges: nothing to check, nothing to ask", 5, 0, {}, ""},
  };
  db->Execute(u"DELETE FROM COPTJ");
  db->Execute(u"DELETE FROM COPTI");
  StoreReturn({});
  int n = 0;
  for (const Case& c : cases) {
    const plat::WideString line = ZeroPadInt(4, ++n);
    db->Execute(
        u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ047, TJ008, "
        u"TJ030, TJ021, TJ013) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, 'GC01', ?, ?, 'PCS', '1', 'N', "
        u"'W01')",
        {Variant(plat::WideString(kStoredNumber)), Variant(line), Variant(c.quantity), Variant(c.gift)});
    for (const Range& r : c.ranges) StoreCertificates(line, r.sub, 500, r.quantity, r.start, r.end);
  }
  EditStoredReturn();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int row = n++;
    ASSERT_EQ(PressEdit(Gifts(), row), "");
    // A line without ranges is given a new one, which the person leaves.
    if (c.ranges.empty() && dm->cdsFoot->State() == plat::data::dsInsert)
      dm->cdsFoot->Cancel();
    else
      ASSERT_EQ(dm->cdsFoot->RecordCount(), static_cast<int>(c.ranges.size()));
    EXPECT_EQ(SaveSubLines(Gifts()), c.messages);
    const bool refused = c.messages.rfind("E", 0) == 0;
    EXPECT_EQ(Gifts().Redact(), refused);
    if (refused) Reopen();
  }
  // The person who does not agree to the face total stays with the ranges.
  ASSERT_EQ(PressEdit(Gifts(), 5), "");
  Answer(u"面值總額", plat::ui::mrNo);
  EXPECT_EQ(SaveSubLines(Gifts()), " 面值總額: 0 ,是否OK?");
  EXPECT_TRUE(Gifts().Redact());
  Reopen();
  // The lines whose certificates fall short of or beyond their quantities
  // would refuse the save: their quantities are typed to match.
  TypeIntoCell(7, u"TJ007", u"3");
  TypeIntoCell(8, u"TJ007", u"3");
  TypeIntoCell(9, u"TJ007", u"0");
  SaveReturn();
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTV WHERE TV003 = '0006'"), Names{"2"});
}

// With the document in browse the dock's save button only ends the edit.
TEST_F(GiftWindowTest, InBrowseTheSaveButtonOnlyEndsTheEdit) {
  StoreLines({{u"GC01", 5}});
  StoreCertificates(u"0001", u"0001", 500, 2, u"GC000123", u"GC000124");
  Start(u"TI002 = N'20240300019'");
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(SaveSubLines(Gifts()), "");
  EXPECT_FALSE(Gifts().Redact());
}

// ---- Product serials ---------------------------------------------------------------------

class SerialWindowTest : public SubWindowTest {
 protected:
  void SetUp() override {
    SubWindowTest::SetUp();
    SetParameter("PSMMA009", "Y");
  }
  TfrmVori09EF& Serials() const { return *form->Foot2; }
  // The stored return opened for edit, the host naming the product-serial
  // system in use.
  void EditStoredSerials() {
    StartWithSystems(u"PSM", u"TI002 = N'20240300019'");
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  std::string Current() const {
    return RowOf(dm->cdsFoot2, {u"TZ008", u"TZ009", u"TZ010", u"TZ004", u"TZ006", u"TZ005"});
  }
};

// Serials are kept only where the product-serial system is in use, its
// parameter manages them, and for a line of a serial-managed item that is
// not of type "2".
TEST_F(SerialWindowTest, SerialsAreKeptOnlyWhereTheSystemTheParameterTheItemAndTheLineAllow) {
  StoreLines({{u"A002", 1}, {u"A001", 1, 0, u"2"}, {u"A001", 2}});
  struct Case {
    const char* what;
    const char16_t* systems;
    const char* parameter;
    int row;
    std::string messages;
  };
  const Case cases[] = {
      {"the product-serial system switched off", u"PSM=N", "Y", 2, "E102186 未使用產品序號管理系統！"},
      {"serials not managed", u"PSM", "N", 2, "E102187 產品序號參數未設定管理序號！"},
      {"an item without serials", u"PSM", "Y", 0, "E101073 此品號不需維護序號！"},
      {"a line of type 2", u"PSM", "Y", 1, "E101073 此品號不需維護序號！"},
      {"a serial-managed item", u"PSM", "Y", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("PSMMA009", c.parameter);
    StartWithSystems(c.systems, u"TI002 = N'20240300019'");
    Do(ModalStep::Click(u"btnEdit"));
    EXPECT_EQ(PressEdit(Serials(), c.row), c.messages);
    EXPECT_EQ(Serials().Redact(), c.messages.empty());
  }
}

// A range may not overlap another range of the line with its prefix; the
// first it overlaps is named by its record number. Another prefix, or the
// serial after, is kept; the line counts its ranges' serials.
TEST_F(SerialWindowTest, ARangeOverlappingAnotherOfThePrefixIsRefused) {
  SetItemSerials(u"A001", u"AB", u"4");
  StoreLines({{u"A001", 9}});
  StoreSerials(u"0001", u"AB0001", u"AB0005", 5);
  EditStoredSerials();
  ASSERT_EQ(PressEdit(Serials(), 0), "");
  AddSubLine(Serials());
  ASSERT_EQ(dm->cdsFoot2->State(), plat::data::dsInsert);
  struct Case {
    const char16_t* prefix;  // nullptr: the range's own
    const char16_t *start, *quantity;
    std::string messages;  // when the range is kept
  };
  const Case cases[] = {
      {nullptr, u"AB0003", u"2", "E102189 序號區間與第 1 筆重疊！"},
      {nullptr, u"AB0005", u"1", "E102189 序號區間與第 1 筆重疊！"},
      {u"CD", u"CD0003", u"2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.start));
    if (c.prefix) ASSERT_EQ(Enter(Serials(), u"TZ008", c.prefix).messages, "");
    ASSERT_EQ(Enter(Serials(), u"TZ006", c.quantity).messages, "");
    ASSERT_EQ(Enter(Serials(), u"TZ004", c.start).messages, "");
    EXPECT_EQ(SaveSubLines(Serials()), c.messages);
    EXPECT_EQ(Serials().Redact(), !c.messages.empty());
  }
  EXPECT_EQ(Line(u"TJ069"), "7");
  SaveReturn();
  EXPECT_EQ(StoredRows("SELECT TZ008, TZ004, TZ005, TZ006 FROM COPTZ ORDER BY TZ004"),
            (Names{"AB|AB0001|AB0005|5.0", "CD|CD0003|CD0004|2.0"}));
  EXPECT_EQ(StoredRows("SELECT TJ069 FROM COPTJ WHERE TJ002 = '20240300019'"), Names{"7.0"});
}

// Only digits and backspace go into the quantity and digit-count cells.
TEST_F(SerialWindowTest, OnlyDigitsGoIntoTheQuantityAndDigitCells) {
  SetItemSerials(u"A001", u"AB", u"4");
  StoreLines({{u"A001", 9}});
  EditStoredSerials();
  ASSERT_EQ(PressEdit(Serials(), 0), "");
  ASSERT_EQ(Current(), "AB|4|AB****||9|");
  struct Case {
    const char16_t *field, *typed;
    std::string row;
  };
  const Case cases[] = {
      {u"TZ009", u"4x", "AB|4|AB****||1|"},
      {u"TZ006", u"-3a", "AB|4|AB****||3|"},
      {u"TZ006", u"1.5", "AB|4|AB****||15|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    Enter(Serials(), c.field, c.typed);
    EXPECT_EQ(Current(), c.row);
  }
  // The remark takes any key.
  EXPECT_EQ(Enter(Serials(), u"TZ007", u"x-1").messages, "");
  EXPECT_EQ(plat::U8(dm->cdsFoot2->FieldByName(u"TZ007")->AsString()), "x-1");
}

// F2 on the start lists the item's sold serials of the prefix and lot;
// F2 on the prefix asks the code window for a coding rule, whose prefix,
// digits and rule the range takes (without a code window nothing opens);
// F2 on the remark picks a canned phrase.
TEST_F(SerialWindowTest, F2PicksASerialOrACodingRule) {
  auto codes = plat::com::DispatchTable::Create();
  plat::winsys::RegisterFactory(u"LorvexC.Class1", [codes] { return plat::DispatchPtr(codes); });
  SetItemSerials(u"A001", u"AB", u"4");
  StoreLines({{u"A001", 9}});
  db->Execute(u"UPDATE COPTJ SET TJ014 = 'L1'");
  EditStoredSerials();
  ASSERT_EQ(PressEdit(Serials(), 0), "");
  ASSERT_EQ(Current(), "AB|4|AB****||9|");
  picker->Offered({2});
  PressF2(Serials(), u"TZ004");
  EXPECT_EQ(LastAsked(), "RMAMJ 04 [A001,AB%,A001,AB%,,-1,L1]");
  EXPECT_EQ(picker->Requests().back().offer.rows.size(), 2u);
  EXPECT_EQ(Current(), "AB|4|AB****|AB0002|9|AB0010");

  struct Case {
    const char16_t* rule;
    std::string row;
  };
  const Case cases[] = {
      {u"CD******", "CD|6|CD******||1|"},
      {u"", "CD|6|CD******||1|"},
      {u"XY", "XY|0|||1|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.rule));
    codes->Returns(u"ShowTree", Variant(plat::WideString(c.rule)));
    const std::string before = plat::U8(dm->cdsFoot2->FieldByName(u"TZ008")->AsString());
    codes->ClearCalls();
    PressF2(Serials(), u"TZ008");
    ASSERT_EQ(codes->CallsTo(u"ShowTree").size(), 1u);
    const Variant asked = codes->CallsTo(u"ShowTree")[0].argsIn.at(0);
    EXPECT_EQ(plat::U8(plat::VarToStr(asked[0])) + "|" + plat::U8(plat::VarToStr(asked[1])) + "|" +
                  plat::U8(plat::VarToStr(asked[3])),
              "5|DEMO|" + before);
    EXPECT_EQ(Current(), c.row);
  }
  plat::winsys::UnregisterFactory(u"LorvexC.Class1");
  PressF2(Serials(), u"TZ008");
  EXPECT_EQ(Current(), "XY|0|||1|");
  // The remark takes a canned phrase.
  shellTask->Phrase().On(u"GetPhrase2", [](std::vector<Variant>& args) {
    args.resize(4);
    args[3] = Variant(plat::WideString(u"外箱破損"));
    return Variant(0);
  });
  PressF2(Serials(), u"TZ007");
  EXPECT_EQ(plat::U8(dm->cdsFoot2->FieldByName(u"TZ007")->AsString()), "外箱破損");
}

// Keeping the serials carries the line's greatest serial into the line: of
// an item that numbers its serials on only its ranges of the item's prefix
// and digits count, whatever else the line holds.
TEST_F(SerialWindowTest, KeepingTheSerialsCarriesTheLinesLastSerial) {
  struct Case {
    const char16_t* continues;
    std::string last;
  };
  const Case cases[] = {{u"Y", "AB0003"}, {u"", "CD0010"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.continues));
    SetItemSerials(u"SN03", u"AB", u"4", c.continues);
    db->Execute(u"DELETE FROM COPTZ");
    db->Execute(u"DELETE FROM COPTJ");
    db->Execute(u"DELETE FROM COPTI");
    StoreLines({{u"SN03", 9}});
    StoreSerials(u"0001", u"AB0001", u"AB0003", 3);
    db->Execute(
        u"INSERT INTO COPTZ (COMPANY, CREATOR, CREATE_DATE, FLAG, TZ001, TZ002, TZ003, TZ004, TZ005, TZ006, TZ008, "
        u"TZ009, TZ010, TZ011) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, '0001', 'CD0010', 'CD0010', 1, "
        u"'CD', '4', 'CD****', 'SN03')",
        {Variant(plat::WideString(kStoredNumber))});
    db->Execute(u"UPDATE COPTZ SET TZ011 = 'SN03'");
    EditStoredSerials();
    ASSERT_EQ(PressEdit(Serials(), 0), "");
    // A remark typed into the first range, which is kept as the person
    // moves on to the second: the line counts its serials again.
    Serials().DBGridDBBTV->SetFocusedRowIndex(0);
    ASSERT_EQ(Enter(Serials(), u"TZ007", u"x").messages, "");
    Serials().DBGridDBBTV->SetFocusedRowIndex(1);
    ASSERT_EQ(Line(u"TJ069"), "4");
    EXPECT_EQ(SaveSubLines(Serials()), "");
    EXPECT_FALSE(Serials().Redact());
    EXPECT_EQ(Line(u"MB178C"), c.last);
  }
}

// A failure while the serials are kept is shown to the person, and the
// serials stay in edit; once it is gone they are kept.
TEST_F(SerialWindowTest, AFailureWhileKeepingTheSerialsIsShownAndTheEditStays) {
  SetItemSerials(u"SN03", u"AB", u"4", u"Y");
  StoreLines({{u"SN03", 9}});
  StoreSerials(u"0001", u"AB0001", u"AB0005", 5);
  db->Execute(u"UPDATE COPTZ SET TZ011 = 'SN03'");
  EditStoredSerials();
  ASSERT_EQ(PressEdit(Serials(), 0), "");
  // The range's remark typed, then on to a new range: the line counts its
  // serials again.
  ASSERT_EQ(Enter(Serials(), u"TZ007", u"x").messages, "");
  AddSubLine(Serials());
  ASSERT_NE(dm->cdsBody1->State(), plat::data::dsBrowse);
  dm->cdsFoot2->Cancel();
  // The ranges can no longer be written (as while the window holds them
  // read-only): keeping the item's last serial on them fails.
  dm->cdsFoot2->SetReadOnly(true);
  const std::string shown = SaveSubLines(Serials());
  EXPECT_NE(shown, "");
  EXPECT_TRUE(Serials().Redact());
  dm->cdsFoot2->SetReadOnly(false);
  EXPECT_EQ(SaveSubLines(Serials()), "");
  EXPECT_FALSE(Serials().Redact());
  EXPECT_EQ(Line(u"MB178C"), "AB0005");
}

}  // namespace subwindowtest
