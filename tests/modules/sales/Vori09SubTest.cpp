// The sub-lines of a return line as a person types them into the return
// window's docked windows: the gift-certificate or stored-value-card ranges
// (checked against the registers of certificates given out, VORI09-seed.sql)
// and the product-serial ranges (prefix, digits, start, quantity and end
// keeping each other consistent); the return saved and its COPTV, COPTZ and
// COPTJ rows read back from the database file.
#include "modules/sales/vori09/Vori09EF.h"
#include "modules/sales/vori09/Vori09FF.h"
#include "runtime/TextUtils.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

// ---- Gift certificates and stored-value cards --------------------------------------------

class Vori09GiftTest : public returntest::Vori09SubLineTest {
 protected:
  // The stored return's lines keep the warehouse every saved line has.
  void StoreReturn(std::initializer_list<std::pair<const char16_t*, double>> lines) {
    Vori09SubLineTest::StoreReturn(lines);
    db->Execute(u"UPDATE COPTJ SET TJ013 = 'W01' WHERE TJ002 = ?", {Variant(plat::WideString(kStoredNumber))});
  }
  TfrmVori09FF& Gifts() const { return *form->Foot; }
  // The stored return of one line of the item, opened for edit, its
  // certificate window in edit.
  void EditCertificatesOf(const char16_t* item, double quantity) {
    StoreReturn({{item, quantity}});
    EditStoredReturn();
    EditSubLines(Gifts());
  }
  std::string Current() const {
    return RowOf(dm->cdsFoot, {u"TV004", u"TV005", u"TV006", u"TV007", u"TV008", u"TV005C"});
  }
  Names StoredCertificates() {
    return StoredRows("SELECT TV001, TV002, TV003, TV004, TV005, TV006, TV007, TV008 FROM COPTV ORDER BY TV003, TV004");
  }
};

// A new range of a gift certificate starts at the item's face value and
// the line's next sub-line number; start and quantity give the end, face
// value and quantity the total, whichever is typed first.
TEST_F(Vori09GiftTest, ARangeRunsFromItsStartAndTotalsItsFaceValue) {
  struct Case {
    const char* what;
    bool startFirst;
  };
  for (const Case& c : {Case{"start first", true}, Case{"quantity first", false}}) {
    SCOPED_TRACE(c.what);
    db->Execute(u"DELETE FROM COPTJ");
    db->Execute(u"DELETE FROM COPTI");
    EditCertificatesOf(u"GC01", 10);
    EXPECT_EQ(Current(), "0001|500|1|||500");
    EXPECT_EQ(RowOf(dm->cdsFoot, {u"TV001", u"TV002", u"TV003"}), "2401|20240300019|0001");
    EXPECT_TRUE(dm->cdsFoot->FieldByName(u"TV004")->ReadOnly());
    if (c.startFirst) {
      EXPECT_FALSE(Enter(Gifts(), u"TV007", u"GC000123").refused);
      EXPECT_EQ(Current(), "0001|500|1|GC000123|GC000123|500");
      EXPECT_FALSE(Enter(Gifts(), u"TV006", u"10").refused);
    } else {
      EXPECT_FALSE(Enter(Gifts(), u"TV006", u"10").refused);
      EXPECT_FALSE(Enter(Gifts(), u"TV007", u"GC000123").refused);
    }
    EXPECT_EQ(Current(), "0001|500|10|GC000123|GC000132|5000");
    if (c.startFirst) {
      // No certificates have no end before the start: the end stays.
      EXPECT_FALSE(Enter(Gifts(), u"TV006", u"0").refused);
      EXPECT_EQ(Current(), "0001|500|0|GC000123|GC000132|0");
      EXPECT_FALSE(Enter(Gifts(), u"TV006", u"10").refused);
    }
    EXPECT_EQ(SaveSubLines(Gifts()), " 面值總額: 5000 ,是否OK?");
    SaveReturn();
    EXPECT_EQ(StoredCertificates(), Names{"2401|20240300019|0001|0001|500.0|10.0|GC000123|GC000132"});
    db->Execute(u"DELETE FROM COPTV");
  }
}

// What a person may not type into a range, each refused with its coded
// message, the field keeping what it held.
TEST_F(Vori09GiftTest, AStartQuantityOrFaceValueTheRegisterOrTheWidthDoNotAllowIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char16_t*, const char16_t*>> before;  // typed first, accepted
    const char16_t* field;
    const char16_t* text;
    std::string message;
    std::string row;  // TV004..TV005C afterwards
  };
  const Case cases[] = {
      {"a start shorter than the running number",
       {},
       u"TV007",
       u"GC12",
       "E100866 禮券序號須以 6 碼數字的流水號結尾！",
       "0002|500|1|||500"},
      {"a running number that is no number",
       {},
       u"TV007",
       u"GC00012A",
       "E100866 禮券序號須以 6 碼數字的流水號結尾！",
       "0002|500|1|||500"},
      {"a certificate never given out",
       {},
       u"TV007",
       u"GC000150",
       "E000001 起始禮券序號 資料不存在！",
       "0002|500|1|||500"},
      {"ten from GC999995, the quantity typed last",
       {{u"TV007", u"GC999995"}},
       u"TV006",
       u"10",
       "E101479 截止序號超出流水號碼數！",
       "0002|500|1|GC999995|GC999995|500"},
      {"ten from GC999995, the start typed last",
       {{u"TV006", u"10"}},
       u"TV007",
       u"GC999995",
       "E101479 截止序號超出流水號碼數！",
       "0002|500|10|||5000"},
      {"a face value the start was not sold at",
       {{u"TV007", u"GC000123"}},
       u"TV005",
       u"300",
       "E000001 面額 資料不存在！",
       "0002|500|1|GC000123|GC000123|500"},
      {"a negative face value", {}, u"TV005", u"-1", "E100006 面額 必須大於零！", "0002|500|1|||500"},
      {"a negative quantity", {{u"TV006", u"2"}}, u"TV006", u"-2", "E100006 數量 必須大於零！", "0002|500|2|||1000"},
  };
  EditCertificatesOf(u"GC01", 10);
  // A range the line holds already; each case types a new one after it.
  ASSERT_EQ(Enter(Gifts(), u"TV007", u"GC000130").messages, "");
  ASSERT_EQ(Enter(Gifts(), u"TV006", u"1").messages, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (dm->cdsFoot->State() == plat::data::dsInsert && dm->cdsFoot->RecordCount() > 0) dm->cdsFoot->Cancel();
    AddSubLine(Gifts());
    for (const auto& [field, text] : c.before) ASSERT_EQ(Enter(Gifts(), field, text).messages, "");
    const Entry entry = Enter(Gifts(), c.field, c.text);
    EXPECT_TRUE(entry.refused);
    EXPECT_EQ(entry.messages, c.message);
    EXPECT_EQ(Current(), c.row);
  }
}

// A start typed without a face value takes the certificate's from its
// register: a gift certificate's, and a stored-value card's, whose item
// has no face value of its own.
TEST_F(Vori09GiftTest, AStartWithoutAFaceValueTakesTheRegistersAndACardIsCheckedInItsOwnRegister) {
  EditCertificatesOf(u"GC01", 2);
  ASSERT_FALSE(Enter(Gifts(), u"TV005", u"0").refused);
  EXPECT_FALSE(Enter(Gifts(), u"TV007", u"GC000124").refused);
  EXPECT_FALSE(Enter(Gifts(), u"TV006", u"2").refused);
  EXPECT_EQ(Current(), "0001|500|2|GC000124|GC000125|1000");
  EXPECT_EQ(SaveSubLines(Gifts()), " 面值總額: 1000 ,是否OK?");
  dm->cdsFoot->Cancel();
  Do(ModalStep::Click(u"btnCancel"));
  db->Execute(u"DELETE FROM COPTJ");
  db->Execute(u"DELETE FROM COPTI");

  EditCertificatesOf(u"SV01", 2);
  EXPECT_EQ(Current(), "0001|0|1|||0");
  const Entry unsold = Enter(Gifts(), u"TV007", u"SV0003");
  EXPECT_TRUE(unsold.refused);
  EXPECT_EQ(unsold.messages,
            "E000001 " + plat::U8(dm->cdsFoot->FieldByName(u"TV007")->DisplayLabel()) + " 資料不存在！");
  EXPECT_FALSE(Enter(Gifts(), u"TV007", u"SV0001").refused);
  EXPECT_FALSE(Enter(Gifts(), u"TV006", u"2").refused);
  EXPECT_EQ(Current(), "0001|1000|2|SV0001|SV0002|2000");
  EXPECT_EQ(SaveSubLines(Gifts()), " 面值總額: 2000 ,是否OK?");
  SaveReturn();
  EXPECT_EQ(StoredCertificates(), Names{"2401|20240300019|0001|0001|1000.0|2.0|SV0001|SV0002"});
}

// Before a range is kept each of its certificates must be one given out
// and not taken back or used since: the first that is not is named and the
// range stays in edit.
TEST_F(Vori09GiftTest, KeepingARangeChecksEveryCertificateOfIt) {
  struct Case {
    const char16_t* start;
    const char16_t* quantity;
    std::string message;
    bool kept;
  };
  const Case cases[] = {
      {u"GC000201", u"3", "E100874 序號 GC000202 狀態不符，不可銷退！", false},
      {u"GC000301", u"2", "E100871 序號 GC000302 不存在！", false},
      {u"GC000123", u"10", " 面值總額: 5000 ,是否OK?", true},
  };
  EditCertificatesOf(u"GC01", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.start));
    ASSERT_EQ(Enter(Gifts(), u"TV007", c.start).messages, "");
    ASSERT_EQ(Enter(Gifts(), u"TV006", c.quantity).messages, "");
    EXPECT_EQ(SaveSubLines(Gifts()), c.message);
    EXPECT_EQ(Gifts().Redact(), !c.kept);
    EXPECT_EQ(dm->cdsFoot->State() == plat::data::dsInsert, !c.kept);
  }
  SaveReturn();
  EXPECT_EQ(StoredCertificates(), Names{"2401|20240300019|0001|0001|500.0|10.0|GC000123|GC000132"});
}

// A line's next range is numbered after the highest sub-line number it
// holds, gaps left as they are.
TEST_F(Vori09GiftTest, ANewRangeIsNumberedAfterTheLinesHighest) {
  StoreReturn({{u"GC01", 4}});
  StoreCertificates(u"0001", u"0001", 500, 1, u"GC000123", u"GC000123");
  StoreCertificates(u"0001", u"0003", 500, 1, u"GC000125", u"GC000125");
  EditStoredReturn();
  EditSubLines(Gifts());
  AddSubLine(Gifts());
  ASSERT_EQ(dm->cdsFoot->State(), plat::data::dsInsert);
  EXPECT_EQ(Current(), "0004|500|1|||500");
  ASSERT_FALSE(Enter(Gifts(), u"TV007", u"GC000126").refused);
  ASSERT_FALSE(Enter(Gifts(), u"TV006", u"2").refused);
  // The stored ranges carry no face total of their own: only the new one's
  // is asked about.
  EXPECT_EQ(SaveSubLines(Gifts()), " 面值總額: 1000 ,是否OK?");
  SaveReturn();
  EXPECT_EQ(StoredCertificates(), (Names{"2401|20240300019|0001|0001|500.0|1.0|GC000123|GC000123",
                                         "2401|20240300019|0001|0003|500.0|1.0|GC000125|GC000125",
                                         "2401|20240300019|0001|0004|500.0|2.0|GC000126|GC000127"}));
}

// ---- Product serials ---------------------------------------------------------------------

class Vori09SerialTest : public returntest::Vori09SubLineTest {
 protected:
  // The stored return's lines keep the warehouse every saved line has.
  void StoreReturn(std::initializer_list<std::pair<const char16_t*, double>> lines) {
    Vori09SubLineTest::StoreReturn(lines);
    db->Execute(u"UPDATE COPTJ SET TJ013 = 'W01' WHERE TJ002 = ?", {Variant(plat::WideString(kStoredNumber))});
  }
  // The company manages product serials, and the host names the
  // product-serial system in use.
  void SetUp() override {
    Vori09SubLineTest::SetUp();
    SetParameter("PSMMA009", "Y");
  }
  TfrmVori09EF& Serials() const { return *form->Foot2; }
  // A new return whose line of the item and quantity is typed, the item
  // of the serial settings given, and its serial window in edit.
  void EditSerialsOfNewLine(const char16_t* item, const char16_t* quantity, plat::WideView prefix,
                            plat::WideView digits, plat::WideView continues = u"") {
    SetItemSerials(item, prefix, digits, continues);
    StartWithSystems(u"PSM");
    TypeReturnHeader();
    EnterLines();
    TypeLine(item, quantity);
    ASSERT_EQ(Line(u"MB174C") + "|" + Line(u"MB175C") + "|" + Line(u"MB197C"),
              plat::U8(prefix) + "|" + plat::U8(digits) + "|" + plat::U8(continues));
    EditSubLines(Serials());
  }
  // Prefix, digits, coding rule, start, quantity and end of the current
  // range.
  std::string Current() const {
    return RowOf(dm->cdsFoot2, {u"TZ008", u"TZ009", u"TZ010", u"TZ004", u"TZ006", u"TZ005"});
  }
  Names StoredSerials() {
    return StoredRows("SELECT TZ003, TZ008, TZ009, TZ010, TZ004, TZ006, TZ005, TZ011 FROM COPTZ ORDER BY TZ003, TZ004");
  }
};

// With a prefix and digits a range is counted out: start and quantity give
// the end, start and end the quantity; the line counts its ranges' serials.
TEST_F(Vori09SerialTest, APrefixAndDigitsMakeTheCodingRuleAndStartQuantityAndEndFollowEachOther) {
  EditSerialsOfNewLine(u"A001", u"5", u"AB", u"4");
  // The default quantity: all the line's five serials.
  EXPECT_EQ(Current(), "AB|4|AB****||5|");
  EXPECT_FALSE(Enter(Serials(), u"TZ004", u"AB0001").refused);
  EXPECT_EQ(Current(), "AB|4|AB****|AB0001|5|AB0005");
  EXPECT_FALSE(Enter(Serials(), u"TZ005", u"AB0010").refused);
  EXPECT_EQ(Current(), "AB|4|AB****|AB0001|10|AB0010");
  EXPECT_FALSE(Enter(Serials(), u"TZ006", u"3").refused);
  EXPECT_EQ(Current(), "AB|4|AB****|AB0001|3|AB0003");
  EXPECT_EQ(SaveSubLines(Serials()), "");
  EXPECT_EQ(Line(u"TJ069"), "3");
  SaveReturn();
  EXPECT_EQ(StoredSerials(), Names{"0001|AB|4|AB****|AB0001|3.0|AB0003|A001"});
  // The date numbers the new return 0001; other returns' lines stay out.
  EXPECT_EQ(StoredRows("SELECT TJ069 FROM COPTJ WHERE TJ001 = '2401' AND TJ002 = '0001'"), Names{"3.0"});
}

// What does not fit the coding rule is refused with its coded message; the
// range keeps what it held and the end and quantity rules stay on.
TEST_F(Vori09SerialTest, ASerialOutsideTheCodingRuleOrPastItsDigitsIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char16_t*, const char16_t*>> before;
    const char16_t* field;
    const char16_t* text;
    std::string message;
    std::string row;  // prefix|digits|rule|start|quantity|end afterwards
  };
  const Case cases[] = {
      {"five from AB9998", {{u"TZ006", u"5"}}, u"TZ004", u"AB9998", "E102185 序號超出流水號碼數！", "AB|4|AB****||5|"},
      {"another prefix", {}, u"TZ004", u"AC0001", "E102184 序號不符合序號編碼原則！", "AB|4|AB****||4|"},
      {"too few digits", {}, u"TZ004", u"AB001", "E102184 序號不符合序號編碼原則！", "AB|4|AB****||4|"},
      {"an end before the start",
       {{u"TZ004", u"AB0001"}},
       u"TZ005",
       u"AB0000",
       "E100288 產品序號迄止編號 不可小於 產品序號起始編號！",
       "AB|4|AB****|AB0001|4|AB0004"},
      {"an end of another prefix",
       {{u"TZ004", u"AB0001"}},
       u"TZ005",
       u"AC0009",
       "E102184 序號不符合序號編碼原則！",
       "AB|4|AB****|AB0001|4|AB0004"},
      {"no serials",
       {{u"TZ004", u"AB0001"}},
       u"TZ006",
       u"0",
       "E100006 數量 必須大於零！",
       "AB|4|AB****|AB0001|4|AB0004"},
      {"a quantity past the digits",
       {{u"TZ004", u"AB9996"}},
       u"TZ006",
       u"5",
       "E102185 序號超出流水號碼數！",
       "AB|4|AB****|AB9996|4|AB9999"},
      {"the start of another range", {}, u"TZ004", u"AB9999", "E000002 產品序號起始編號 資料重複！", "AB|4|AB****||4|"},
  };
  EditSerialsOfNewLine(u"A001", u"5", u"AB", u"4");
  // The line's range that ends at the last serial of four digits: a new
  // range after it has no start, and four of the line's five serials to go.
  ASSERT_EQ(Enter(Serials(), u"TZ006", u"1").messages, "");
  ASSERT_EQ(Enter(Serials(), u"TZ004", u"AB9999").messages, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (dm->cdsFoot2->State() == plat::data::dsInsert && dm->cdsFoot2->RecordCount() > 0) dm->cdsFoot2->Cancel();
    AddSubLine(Serials());
    ASSERT_EQ(Current(), "AB|4|AB****||4|");
    for (const auto& [field, text] : c.before) ASSERT_EQ(Enter(Serials(), field, text).messages, "");
    const Entry entry = Enter(Serials(), c.field, c.text);
    EXPECT_TRUE(entry.refused);
    EXPECT_EQ(entry.messages, c.message);
    EXPECT_EQ(Current(), c.row);
    EXPECT_TRUE(form->G_Valid8);
  }
  // Two serials from AB9998 end at the last one there is.
  ASSERT_FALSE(Enter(Serials(), u"TZ006", u"2").refused);
  EXPECT_FALSE(Enter(Serials(), u"TZ004", u"AB9998").refused);
  EXPECT_EQ(Current(), "AB|4|AB****|AB9998|2|AB9999");
}

// Without prefix and digits a range is one serial: its end is its start,
// its quantity 1, and neither is typed.
TEST_F(Vori09SerialTest, WithoutAPrefixARangeIsOneSerial) {
  EditSerialsOfNewLine(u"A001", u"5", u"", u"");
  EXPECT_FALSE(Enter(Serials(), u"TZ004", u"X123").refused);
  EXPECT_EQ(Current(), "|||X123|1|X123");
  EXPECT_TRUE(dm->cdsFoot2->FieldByName(u"TZ005")->ReadOnly());
  EXPECT_TRUE(dm->cdsFoot2->FieldByName(u"TZ006")->ReadOnly());
  Enter(Serials(), u"TZ005", u"X130");
  Enter(Serials(), u"TZ006", u"8");
  EXPECT_EQ(Current(), "|||X123|1|X123");
  EXPECT_EQ(SaveSubLines(Serials()), "");
  EXPECT_EQ(Line(u"TJ069"), "1");
}

// The digit count is typed over one the range holds: into an empty one
// "0" goes whatever was typed. Digits typed without a prefix bring the
// item's prefix, and with it the item's digit count.
TEST_F(Vori09SerialTest, TypedDigitsWithoutAPrefixBringTheItemsPrefixAndDigits) {
  EditSerialsOfNewLine(u"A001", u"5", u"AB", u"");
  // The item has a prefix but no digit count: the range has neither.
  EXPECT_EQ(Current(), "AB||||1|");
  EXPECT_FALSE(Enter(Serials(), u"TZ009", u"4").refused);
  EXPECT_EQ(Current(), "AB|0|||1|");
  EXPECT_FALSE(Enter(Serials(), u"TZ009", u"4").refused);
  EXPECT_EQ(Current(), "AB|4|AB****||1|");
  EXPECT_FALSE(dm->cdsFoot2->FieldByName(u"TZ005")->ReadOnly());
  Do(ModalStep::Click(u"frmVori09EF.btnSave_Dock"));
  Do(ModalStep::Click(u"btnCancel"));

  EditSerialsOfNewLine(u"A001", u"5", u"AB", u"6");
  EXPECT_EQ(Current(), "AB|6|AB******||5|");
  ASSERT_FALSE(Enter(Serials(), u"TZ008", u"").refused);
  EXPECT_EQ(Current(), "|0|||1|");
  EXPECT_TRUE(dm->cdsFoot2->FieldByName(u"TZ005")->ReadOnly());
  EXPECT_FALSE(Enter(Serials(), u"TZ009", u"3").refused);
  EXPECT_EQ(Current(), "AB|6|AB******||1|");
  EXPECT_TRUE(form->G_Valid9);
  EXPECT_TRUE(form->G_Valid8);
  // Another prefix starts the range again.
  ASSERT_FALSE(Enter(Serials(), u"TZ004", u"AB000001").refused);
  EXPECT_FALSE(Enter(Serials(), u"TZ008", u"CD").refused);
  EXPECT_EQ(Current(), "CD|6|CD******||1|");
}

// A new range goes on after the one the person leaves, with its prefix and
// digits; its quantity is what the line still lacks, one at least.
TEST_F(Vori09SerialTest, ANewRangeGoesOnAfterTheOneBeforeForWhatTheLineStillLacks) {
  struct Case {
    const char* what;
    const char16_t* lineQuantity;
    const char16_t* first;  // start of the first range
    const char16_t* firstQuantity;
    std::string second;  // the new range after it
  };
  const Case cases[] = {
      {"the line holds its serials", u"5", u"AB0001", u"5", "AB|4|AB****|AB0006|1|AB0006"},
      {"seven of 11.2, rounded up, still lacking", u"11.2", u"AB0001", u"5", "AB|4|AB****|AB0006|7|AB0012"},
      {"more than the line", u"11.2", u"AB0001", u"12", "AB|4|AB****|AB0013|1|AB0013"},
      {"no serial after AB9999", u"5", u"AB9998", u"2", "AB|4|AB****||3|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditSerialsOfNewLine(u"A001", c.lineQuantity, u"AB", u"4");
    ASSERT_EQ(Enter(Serials(), u"TZ006", c.firstQuantity).messages, "");
    ASSERT_EQ(Enter(Serials(), u"TZ004", c.first).messages, "");
    AddSubLine(Serials());
    ASSERT_EQ(dm->cdsFoot2->State(), plat::data::dsInsert);
    EXPECT_EQ(Current(), c.second);
    EXPECT_EQ(Line(u"TJ069"), plat::U8(c.firstQuantity));
    dm->cdsFoot2->Cancel();
    Do(ModalStep::Click(u"frmVori09EF.btnSave_Dock"));
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The first range of a line whose item numbers its serials on continues
// after the larger of the item's last serials; another prefix, or none,
// starts again at 1, and a last serial with no next one of the digits is
// told of.
TEST_F(Vori09SerialTest, TheFirstRangeOfANumberedItemGoesOnAfterTheItemsLastSerial) {
  struct Case {
    const char16_t* item;
    std::string range;
    std::string message;
  };
  const Case cases[] = {
      {u"SN01", "AB|4|AB****|AB0013|2|AB0014", ""},
      {u"SN02", "AB|4|AB****|AB0001|2|AB0002", ""},
      {u"SN03", "AB|4|AB****|AB0001|2|AB0002", ""},
      {u"SN04", "AB|4|AB****||2|", "E102185 序號超出流水號碼數！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item));
    const std::size_t before = driver.Dialogs().size();
    EditSerialsOfNewLine(c.item, u"2", u"AB", u"4", u"Y");
    EXPECT_EQ(Current(), c.range);
    EXPECT_EQ(MessagesSince(before), c.message);
    EXPECT_EQ(dm->cdsFoot2->State(), plat::data::dsInsert);
    dm->cdsFoot2->Cancel();
    Do(ModalStep::Click(u"frmVori09EF.btnSave_Dock"));
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// When a stored line gets another item its ranges, which were the old
// item's, are taken away: none is left, nor the line's serial count, nor
// the greatest serial a new range would go on from.
TEST_F(Vori09SerialTest, TakingAwayALinesRangesLeavesNoneAndNoCount) {
  StoreReturn({{u"A001", 3}});
  StoreSerials(u"0001", u"AB0001", u"AB0001", 1);
  StoreSerials(u"0001", u"AB0003", u"AB0004", 2);
  StoreSerials(u"0001", u"AB0010", u"AB0010", 1);
  db->Execute(u"UPDATE COPTJ SET TJ069 = 4 WHERE TJ001 = '2401' AND TJ002 = ?",
              {Variant(plat::WideString(kStoredNumber))});
  StartWithSystems(u"PSM", u"TI002 = N'20240300019'");
  Do(ModalStep::Click(u"btnEdit"));
  SelectLine(0);
  ASSERT_EQ(dm->cdsFoot2->RecordCount(), 3);
  // A range begun and given up leaves the line its greatest serial.
  EditSubLines(Serials());
  AddSubLine(Serials());
  ASSERT_EQ(dm->cdsFoot2->State(), plat::data::dsInsert);
  dm->cdsFoot2->Cancel();
  ASSERT_EQ(SaveSubLines(Serials()), "");
  ASSERT_EQ(Line(u"MB178C"), "AB0010");
  SelectLine(0);
  TabTo(u"TJ004");
  Type(u"gdBody1", u"A002");
  EXPECT_EQ(Line(u"TJ004"), "A002");
  EXPECT_EQ(dm->cdsFoot2->RecordCount(), 0);
  EXPECT_EQ(Line(u"TJ069"), "0");
  EXPECT_EQ(Line(u"MB178C"), "");
  SaveReturn();
  EXPECT_EQ(StoredSerials(), Names{});
  EXPECT_EQ(StoredRows("SELECT TJ004, TJ069 FROM COPTJ WHERE TJ001 = '2401' AND TJ002 = '20240300019'"),
            Names{"A002|0.0"});
}

// ---- A line and its sub-lines -------------------------------------------------------------

// The sub-line windows follow the line the person is on, and a deleted
// line takes its sub-lines with it.
TEST_F(Vori09GiftTest, TheSubLinesFollowTheirLineAndGoWithADeletedOne) {
  StoreReturn({{u"GC01", 1}, {u"A001", 2}});
  StoreCertificates(u"0001", u"0001", 500, 1, u"GC000123", u"GC000123");
  StoreSerials(u"0002", u"AB0001", u"AB0002", 2);
  EditStoredReturn();
  SelectLine(0);
  EXPECT_EQ(dm->cdsFoot->RecordCount(), 1);
  EXPECT_EQ(dm->cdsFoot2->RecordCount(), 0);
  SelectLine(1);
  EXPECT_EQ(dm->cdsFoot->RecordCount(), 0);
  EXPECT_EQ(dm->cdsFoot2->RecordCount(), 1);
  SelectLine(0);
  Answer(u"C000005", plat::ui::mrOk);
  Key(u"ctrl+Delete");
  ASSERT_EQ(dm->cdsBody1->RecordCount(), 1);
  SaveReturn();
  EXPECT_EQ(StoredRows("SELECT TJ003, TJ004 FROM COPTJ WHERE TJ001 = '2401' AND TJ002 = '20240300019'"),
            Names{"0002|A001"});
  EXPECT_EQ(StoredCertificates(), Names{});
  EXPECT_EQ(StoredRows("SELECT TZ003, TZ004, TZ005 FROM COPTZ"), Names{"0002|AB0001|AB0002"});
}

}  // namespace
