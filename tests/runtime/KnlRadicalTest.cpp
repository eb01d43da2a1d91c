// Kernel dataset routines: suspended dataset events, the texts of the time,
// day, month, period, percent and discount kinds, the personal-data mask,
// FLAG normalisation over nested rows, the apply with retries, the filling
// of empty fields and the facts about the running module.
#include "runtime/KnlRadical.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/platform/core/TestEnv.h"
#include "tests/platform/data/DataTestSupport.h"
#include "tests/runtime/FakeShell.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using namespace plat::data;

namespace {

// ---- Building small datasets -----------------------------------------------------------

using datatest::AppendRow;
using datatest::Column;
using datatest::Def;
using datatest::Nested;

// Datasets of one test, named as a module names them.
class DataSetTest : public datatest::DataFixture {
 protected:
  ClientDataSet* Create(const std::vector<FieldDef>& defs, const char16_t* name = u"cdsMain") {
    return Local(defs, {}, name);
  }
};

// A one-column dataset in insert state, for the field-kind texts.
class FieldKindTest : public DataSetTest {
 protected:
  // The appended row stays unposted, so the text setters can write the field at once and the time
  // checks find the dataset in an editing state.
  Field* Start(FieldType type, int size = 0) {
    ds_ = Create({Def(u"F", type, size)});
    ds_->Append();
    return ds_->FieldByName(u"F");
  }
  // Kept beside the returned field so that a test can post the row and look at the same field
  // while the dataset browses.
  ClientDataSet* ds_ = nullptr;
};

// A mask table: row 1 masks digits 1 and 2 with "*"; row 2 masks the last two
// characters of a text.
Variant MaskTable() {
  // Builds one rule row. Only cells 7 to 11 carry the rule: kind, start, length, number of tail
  // characters and the mask character.
  auto row = [](const char16_t* kind, const char16_t* start, const char16_t* length, const char16_t* tail) {
    // Cells that no rule sets hold an empty text, not Null, so the row always has twelve readable
    // cells.
    std::vector<Variant> cells(12, Variant(u""));
    cells[7] = kind;
    cells[8] = start;
    cells[9] = length;
    cells[10] = tail;
    cells[11] = u"*";
    return Variant(plat::VarArray::Of(cells));
  };
  // Element 0 is a filler, which makes a rule's row number equal to its index. The table therefore
  // ends at index 2.
  return plat::VarArrayOf({Variant(u"unused"), row(u"1", u"1", u"2", u"0"), row(u"1", u"0", u"0", u"2")});
}

// ---- Dataset events ------------------------------------------------------------------------

struct Recorder {
  // Names are appended in firing order, so a comparison with this list checks both which events
  // ran and their sequence.
  std::vector<std::string> calls;
  void AfterEditH(DataSet*) { calls.push_back("AfterEdit"); }
  void AfterInsertH(DataSet*) { calls.push_back("AfterInsert"); }
  void AfterOpenH(DataSet*) { calls.push_back("AfterOpen"); }
  void AfterPostH(DataSet*) { calls.push_back("AfterPost"); }
  void BeforeEditH(DataSet*) { calls.push_back("BeforeEdit"); }
  void BeforeInsertH(DataSet*) { calls.push_back("BeforeInsert"); }
  void BeforeOpenH(DataSet*) { calls.push_back("BeforeOpen"); }
  void BeforePostH(DataSet*) { calls.push_back("BeforePost"); }
  void BeforeScrollH(DataSet*) { calls.push_back("BeforeScroll"); }
  void AfterScrollH(DataSet*) { calls.push_back("AfterScroll"); }
  void BeforeDeleteH(DataSet*) { calls.push_back("BeforeDelete"); }
};

// Suspending has to move the ten handlers into the record and leave the dataset silent; resuming
// has to put back handlers that compare equal to the originals. The test works the dataset in
// between to show that nothing fires.
TEST_F(DataSetTest, SuspendedDataSetEventsAreClearedAndComeBackIdentical) {
  ClientDataSet* ds = Create({Def(u"A", ftInteger)});
  AppendRow(ds, {1});
  AppendRow(ds, {2});
  Recorder r;
  struct Slot {
    // A pointer to the event member lets one table drive the assigning, the check for cleared
    // events and the comparison after the resume.
    DataSetNotifyEvent DataSet::*event;
    DataSetNotifyEvent handler;
  };
  const std::vector<Slot> slots = {
      {&DataSet::AfterEdit, DataSetNotifyEvent::Bind<&Recorder::AfterEditH>(&r)},
      {&DataSet::AfterInsert, DataSetNotifyEvent::Bind<&Recorder::AfterInsertH>(&r)},
      {&DataSet::AfterOpen, DataSetNotifyEvent::Bind<&Recorder::AfterOpenH>(&r)},
      {&DataSet::AfterPost, DataSetNotifyEvent::Bind<&Recorder::AfterPostH>(&r)},
      {&DataSet::BeforeEdit, DataSetNotifyEvent::Bind<&Recorder::BeforeEditH>(&r)},
      {&DataSet::BeforeInsert, DataSetNotifyEvent::Bind<&Recorder::BeforeInsertH>(&r)},
      {&DataSet::BeforeOpen, DataSetNotifyEvent::Bind<&Recorder::BeforeOpenH>(&r)},
      {&DataSet::BeforePost, DataSetNotifyEvent::Bind<&Recorder::BeforePostH>(&r)},
      {&DataSet::BeforeScroll, DataSetNotifyEvent::Bind<&Recorder::BeforeScrollH>(&r)},
      {&DataSet::AfterScroll, DataSetNotifyEvent::Bind<&Recorder::AfterScrollH>(&r)},
  };
  for (const Slot& s : slots) ds->*s.event = s.handler;
  // Hung outside the table because suspending must not touch it; the check after the suspend
  // expects it to be still assigned.
  ds->BeforeDelete = DataSetNotifyEvent::Bind<&Recorder::BeforeDeleteH>(&r);

  TDataSetEvents saved;
  SuspendDataSetEvents(ds, saved);
  for (const Slot& s : slots) EXPECT_FALSE((ds->*s.event).Assigned());
  EXPECT_TRUE(ds->BeforeDelete.Assigned());  // not one of the ten
  // The record keeps events as plain method values, so the handler is converted before comparing.
  // The first and last table entries stand for the whole set here; the loop after the resume
  // compares all ten.
  EXPECT_TRUE(saved.AfterEdit == plat::MethodValue(slots[0].handler));
  EXPECT_TRUE(saved.AfterScroll == plat::MethodValue(slots[9].handler));
  // These calls pass through scrolling, editing, posting and inserting. The dataset is never
  // reopened, so for the two open events the cleared state checked above is the only evidence.
  ds->First();
  ds->Edit();
  ds->FieldByName(u"A")->SetAsInteger(5);
  ds->Post();
  ds->Append();
  ds->Cancel();
  // Returns to the first of the two rows, so that the Next after the resume really moves and gives
  // exactly one scroll pair.
  ds->First();
  EXPECT_TRUE(r.calls.empty());

  ResumeDataSetEvents(ds, saved);
  for (const Slot& s : slots) EXPECT_TRUE(ds->*s.event == s.handler);
  ds->Next();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"BeforeScroll", "AfterScroll"}));

  // A dataset without handlers stays without them; nil is tolerated.
  ClientDataSet* bare = Create({Def(u"B", ftInteger)}, u"cdsBare");
  // The record was filled with the recorder's handlers above. If suspending a dataset without
  // handlers left them in it, the resume would hang them on the wrong dataset.
  SuspendDataSetEvents(bare, saved);
  ResumeDataSetEvents(bare, saved);
  EXPECT_FALSE(bare->AfterEdit.Assigned());
  SuspendDataSetEvents(nullptr, saved);
  ResumeDataSetEvents(nullptr, saved);
}

// ---- Percent and discount ----------------------------------------------------------------------

TEST_F(FieldKindTest, PercentAndDiscountShowTheRateAsAPercentage) {
  // The discount text is the complement of the rate: 0.85 shows as 85.00% and as 15.00%. Rates
  // outside 0 to 1 are not clamped, so -0.5 gives a discount of 150.00% and 12.3456 one of
  // -1134.56%.
  struct Case {
    Variant value;
    const char16_t* percent;
    const char16_t* discount;
  };
  const std::vector<Case> cases = {
      {Variant::Null(), u"", u""},    {0.05, u"5.00%", u"95.00%"},          {0.85, u"85.00%", u"15.00%"},
      {0.125, u"12.50%", u"87.50%"},  {1.0, u"100.00%", u"0.00%"},          {0.0, u"0.00%", u"100.00%"},
      {-0.5, u"-50.00%", u"150.00%"}, {12.3456, u"1234.56%", u"-1134.56%"},
  };
  Field* f = Start(ftFloat);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.percent));
    f->SetValue(c.value);
    // The stale text proves that the getter always assigns its result, also for Null, where the
    // text has to become empty.
    WideString text = u"stale";
    // An empty Variant in place of the mask table leaves the text unmasked, so the formatting is
    // tested alone even in the Edit phase.
    GetPercentText(f, text, true, Variant(), u"Edit");
    EXPECT_EQ(text, c.percent);
    text = u"stale";
    GetDiscountText(f, text, false, Variant(), u"Edit");
    EXPECT_EQ(text, c.discount);
  }
}

// Typed text is read as a percentage with the given decimal separator; blanks and the percent sign
// do not matter, so "5" and "  5.00%" both store 0.05. The discount setter stores the distance
// from 1: 15.00% gives 0.85 and 120.00% gives 0.2, not -0.2. Blank and unreadable texts store 0
// through both setters, so a blank discount does not become 1.
TEST_F(FieldKindTest, PercentAndDiscountTextsStoreTheRate) {
  struct Case {
    const char16_t* text;
    const char16_t* separator;
    double percent;
    double discount;
  };
  const std::vector<Case> cases = {
      {u"15.00%", u".", 0.15, 0.85}, {u"  5.00%", u".", 0.05, 0.95}, {u" 12.5 %", u".", 0.125, 0.875},
      {u"100.00%", u".", 1.0, 0.0},  {u"120.00%", u".", 1.2, 0.2},   {u"12,50%", u",", 0.125, 0.875},
      {u"5", u".", 0.05, 0.95},      {u"   .  %", u".", 0.0, 0.0},  // the blank mask
      {u"ab.cd%", u".", 0.0, 0.0},   {u"", u".", 0.0, 0.0},
  };
  Field* f = Start(ftFloat);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text));
    SetPercentText(f, c.text, c.separator);
    // Rates such as 0.05 have no exact binary form, so the comparison allows a tiny difference.
    EXPECT_NEAR(f->AsFloat(), c.percent, 1e-12);
    // A blank text is stored as the number zero, unlike a blank time, which becomes Null.
    EXPECT_FALSE(f->IsNull());
    SetDiscountText(f, c.text, c.separator);
    EXPECT_NEAR(f->AsFloat(), c.discount, 1e-12);
  }
}

// Hangs the two routines on the field as a module would, so that the text passes through the
// field's own events: 7.25% is stored as 0.0725 and read back as 7.25%.
TEST_F(FieldKindTest, PercentHandlersRunThroughTheFieldsTextPipeline) {
  Field* f = Start(ftFloat);
  f->OnGetText = FieldGetTextEvent::From(
      [](Field* s, WideString& t, bool display) { GetPercentText(s, t, display, Variant(), u"Edit"); });
  f->OnSetText = FieldSetTextEvent::From([](Field* s, const WideString& t) { SetPercentText(s, t, u"."); });
  f->SetText(u"7.25%");
  EXPECT_NEAR(f->AsFloat(), 0.0725, 1e-12);
  EXPECT_EQ(f->DisplayText(), u"7.25%");
}

// ---- The personal-data mask ------------------------------------------------------------------------

TEST_F(FieldKindTest, DisplayTextPassesTheMaskOfTheFieldsRow) {
  // The field's ConstraintErrorMessage carries the row number of its mask rule, blanks around it
  // allowed. Row 1 starts at character 1 and covers two, so 12.50% becomes **.50%; row 2 covers
  // the last two, so ABCDEF becomes ABCD**. An empty row number, a table that is no array or the
  // Insert phase leaves the text as it is.
  struct Case {
    const char* name;
    const char16_t* row;  // ConstraintErrorMessage
    Variant table;
    const char16_t* phase;
    const char16_t* type;
    const char16_t* text;
    const char16_t* shown;
  };
  const std::vector<Case> cases = {
      {"digits masked", u"1", MaskTable(), u"Edit", u"N", u"12.50%", u"**.50%"},
      {"row number with blanks", u" 1 ", MaskTable(), u"Browse", u"N", u"0912", u"**12"},
      {"text rule masks the tail", u"2", MaskTable(), u"Edit", u"C", u"ABCDEF", u"ABCD**"},
      {"inserting shows all", u"1", MaskTable(), u"Insert", u"N", u"12.50%", u"12.50%"},
      {"no mask table", u"1", Variant(u"x"), u"Edit", u"N", u"12.50%", u"12.50%"},
      {"unmasked field", u"", MaskTable(), u"Edit", u"N", u"12.50%", u"12.50%"},
      {"empty text", u"1", MaskTable(), u"Edit", u"N", u"", u""},
  };
  Field* f = Start(ftWideString, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f->SetConstraintErrorMessage(c.row);
    EXPECT_EQ(GetPIPText(f, c.text, c.type, c.table, c.phase), c.shown);
  }
  // Without a field there is no row number to look up, so the text comes back unmasked even though
  // a table is given.
  EXPECT_EQ(GetPIPText(nullptr, u"12", u"N", MaskTable(), u"Edit"), u"12");
  // A row number the table does not hold is an error of the data module.
  f->SetConstraintErrorMessage(u"7");
  // The table has the indexes 0 to 2. An unknown row is raised to the caller rather than shown as
  // unmasked text.
  EXPECT_THROW(GetPIPText(f, u"12", u"N", MaskTable(), u"Edit"), plat::BoundsError);
}

// The mask works on the finished text, not on the stored rate: 0.125 is first formatted as 12.50%
// and then has its first two characters covered. While inserting, the user sees the full text.
TEST_F(FieldKindTest, PercentTextIsMaskedUnlessInserting) {
  Field* f = Start(ftFloat);
  f->SetConstraintErrorMessage(u"1");
  f->SetValue(0.125);
  WideString text;
  GetPercentText(f, text, true, MaskTable(), u"Edit");
  EXPECT_EQ(text, u"**.50%");
  GetDiscountText(f, text, true, MaskTable(), u"Edit");
  // The discount text would be 87.50%; with its first two digits covered it looks the same as the
  // masked percentage above.
  EXPECT_EQ(text, u"**.50%");
  GetPercentText(f, text, true, MaskTable(), u"Insert");
  EXPECT_EQ(text, u"12.50%");
}

// ---- Times -----------------------------------------------------------------------------------------

TEST_F(FieldKindTest, TimeTextsAreStoredWithoutColons) {
  // Each part is padded to two digits, blanks counting as zeros, so " 9: 5" is stored as 0905. A
  // part that is no number becomes 00 and a missing part is filled with 00, so "7" is stored as
  // 0700. Only a mask without any entry gives Null.
  struct Case {
    const char16_t* typed;
    bool seconds;
    Variant stored;  // Null for the blank mask
    const char16_t* shown;
  };
  const std::vector<Case> cases = {
      {u"09:30", false, u"0930", u"09:30"},        {u" 9: 5", false, u"0905", u"09:05"},
      {u"23:59", false, u"2359", u"23:59"},        {u"ab:30", false, u"0030", u"00:30"},
      {u"  :  ", false, Variant::Null(), u""},     {u"7", false, u"0700", u"07:00"},
      {u"09:30:15", true, u"093015", u"09:30:15"}, {u" 1: 2: 3", true, u"010203", u"01:02:03"},
      {u"12:xx:45", true, u"120045", u"12:00:45"}, {u"  :  :  ", true, Variant::Null(), u""},
  };
  Field* f = Start(ftWideString, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    // An old value in the field makes the Null cases meaningful: the setter has to clear the
    // field, not merely skip the write.
    f->SetValue(u"stale");
    WideString shown = u"stale";
    // Setter and getter are used as a pair of the same length, so each case checks the stored
    // digits and the text shown for them.
    if (c.seconds) {
      SetHHMMSSText(f, c.typed);
      GetHHMMSSText(f, shown, true);
    } else {
      SetHHMMText(f, c.typed);
      GetHHMMText(f, shown, true);
    }
    // Null is checked on its own, because reading the field as a string could not tell it from a
    // stored empty text.
    if (c.stored.IsNull())
      EXPECT_TRUE(f->IsNull());
    else
      EXPECT_EQ(f->AsString(), c.stored.ToString());
    EXPECT_EQ(shown, c.shown);
  }
}

// The getters do not pad. They insert a colon after the second and the fourth digit position and
// show what is there, so "9" gives "9:" and four digits shown as a time with seconds end in a
// colon.
TEST_F(FieldKindTest, ShortStoredTimesShowTheColonsThatFit) {
  Field* f = Start(ftWideString, 6);
  WideString shown;
  f->SetAsString(u"9");
  GetHHMMText(f, shown, false);
  EXPECT_EQ(shown, u"9:");
  f->SetAsString(u"0930");
  GetHHMMSSText(f, shown, false);
  EXPECT_EQ(shown, u"09:30:");
}

// While the row is edited, an empty text passes both checks. Otherwise the length must be exactly
// four or six digits, with hours up to 23 and minutes and seconds up to 59. "-130" has the right
// length and its parts could be read as numbers, yet the sign makes it invalid.
TEST_F(FieldKindTest, TimesAreCheckedOnlyWhileEditing) {
  struct Case {
    const char16_t* stored;
    bool hhmm;
    bool hhmmss;
  };
  const std::vector<Case> cases = {
      {u"", true, true},         {u"0000", true, false},    {u"2359", true, false},    {u"2400", false, false},
      {u"0960", false, false},   {u"930", false, false},    {u"09300", false, false},  {u"ab30", false, false},
      {u"-130", false, false},   {u"235959", false, true},  {u"240000", false, false}, {u"235960", false, false},
      {u"120060", false, false}, {u"0000xx", false, false},
  };
  Field* f = Start(ftWideString, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.stored));
    f->SetAsString(c.stored);
    EXPECT_EQ(IsValidHHMM(f), c.hhmm);
    EXPECT_EQ(IsValidHHMMSS(f), c.hhmmss);
  }
  // 9999 fails both checks in an editing state. Posting it moves the dataset to browse, where the
  // same value is accepted, so callers have to check before the post.
  f->SetAsString(u"9999");
  ds_->Post();
  EXPECT_TRUE(IsValidHHMM(f));  // browsing: nothing to check
  EXPECT_TRUE(IsValidHHMMSS(f));
}

// ---- Days, months and periods --------------------------------------------------------------------------

TEST_F(FieldKindTest, DayAndMonthTextsAreStoredWithTwoDigits) {
  // The text is trimmed and then padded on the left: "5 " becomes 05. A blank text is stored as an
  // empty text and not as 00, which is what a typed 0 gives.
  struct Case {
    const char16_t* typed;
    const char16_t* stored;
  };
  const std::vector<Case> cases = {
      {u"5", u"05"}, {u"5 ", u"05"}, {u" 12", u"12"}, {u"31", u"31"}, {u"0", u"00"}, {u"", u""}, {u"  ", u""},
  };
  Field* f = Start(ftWideString, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.typed));
    // Every case starts from the same old content, so that the empty results show a real write.
    f->SetAsString(u"xx");
    SetDayText(f, c.typed);
    EXPECT_EQ(f->AsString(), c.stored);
    f->SetAsString(u"xx");
    SetMonthText(f, c.typed);
    EXPECT_EQ(f->AsString(), c.stored);
  }
  f->SetAsString(u"07");
  // The conversion fails before the field is written, so the old value 07 survives both refused
  // texts.
  EXPECT_THROW(SetDayText(f, u"ab"), plat::ConversionError);
  EXPECT_THROW(SetMonthText(f, u"1a"), plat::ConversionError);
  EXPECT_EQ(f->AsString(), u"07");
}

// The code selects the order of the parts and the year count. Code 1 reads year then month, codes
// 2 and 3 month then year, and codes 4 and 5 year then month with 1911 added: 113/3 gives 202403
// and 98-7 gives 200907. Any doubt gives an empty text: an unknown code, the wrong separator, a
// missing or unreadable part, or a year or month of zero.
TEST(KnlRadicalPeriod, TypedPeriodsBecomeTheStoredYearAndMonth) {
  struct Case {
    const char16_t* text;
    int code;
    const char16_t* separator;
    const char16_t* stored;
  };
  const std::vector<Case> cases = {
      {u"3/2024", 2, u"/", u"202403"},
      {u"3/2024", 3, u"/", u"202403"},
      {u"113/3", 4, u"/", u"202403"},
      {u"113/03", 5, u"/", u"202403"},
      {u"2024/3", 1, u"/", u"202403"},
      {u" 2024 / 12 ", 1, u"/", u"202412"},
      {u"98-7", 4, u"-", u"200907"},
      {u"24/3", 1, u"/", u"002403"},
      {u"0/3", 1, u"/", u""},
      {u"2024/0", 1, u"/", u""},
      {u"2024/", 1, u"/", u""},
      {u"2024", 1, u"/", u""},
      {u"", 1, u"/", u""},
      {u"   ", 2, u"/", u""},
      {u"2024/3", 6, u"/", u""},
      {u"2024/3", 0, u"/", u""},
      {u"ab/3", 4, u"/", u""},
      {u"2024.3", 1, u"/", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text) + " code " + std::to_string(c.code));
    EXPECT_EQ(DisplayYMToYM(c.text, c.code, c.separator), c.stored);
  }
}

// ---- FLAG normalisation -----------------------------------------------------------------------------

// A document: header rows with a nested body, each body row with a nested
// foot. Every level has a read-only FLAG.
class FlagTest : public DataSetTest {
 protected:
  // The three datasets form a chain over one set of nested rows: body shows the lines of main's
  // current row and foot the rows of body's current line. A test therefore has to position the
  // parent before it reads a child.
  void SetUp() override {
    main = Create(
        {Def(u"KEY", ftWideString, 4), Def(u"FLAG", ftInteger),
         Nested(u"qryBody", {Def(u"LINE", ftWideString, 4), Def(u"FLAG", ftInteger), Def(u"NOTE", ftWideString, 10),
                             Nested(u"qryFoot", {Def(u"SUB", ftWideString, 4), Def(u"FLAG", ftInteger)})})});
    body = Detail(main, u"qryBody", u"cdsBody1");
    foot = Detail(body, u"qryFoot", u"cdsFoot");
  }
  // Call this after the rows are filled, because appending a row writes FLAG as well.
  void ReadOnlyFlags() {
    for (DataSet* ds : {static_cast<DataSet*>(main), static_cast<DataSet*>(body), static_cast<DataSet*>(foot)})
      ds->FieldByName(u"FLAG")->SetReadOnly(true);
  }
  // The marked edit rule of the root data module, hung on AfterEdit.
  static void MarkEdit(DataSet* ds) {
    Field* f = ds->FieldByName(u"FLAG");
    // The minus applies before the remainder, which keeps the result within three digits. A stored
    // 3 becomes -4. Run on a FLAG that is already pending, the rule goes wrong: -3 becomes 2,
    // which is how the tests would notice an unwanted second edit.
    const int n = -(f->AsInteger() + 1) % 1000;
    const bool ro = f->ReadOnly();
    // FLAG may be read-only for the user, so the rule lifts that for its own write and then puts
    // back the state it found.
    f->SetReadOnly(false);
    f->SetAsInteger(n);
    f->SetReadOnly(ro);
  }

  ClientDataSet* main = nullptr;
  ClientDataSet* body = nullptr;
  ClientDataSet* foot = nullptr;
};

// One run mixes negative, positive and zero flags on three levels, with a last line that has no
// foot rows. Negative values lose their sign and the others stay unchanged.
TEST_F(FlagTest, HeaderAndEveryNestedRowTurnPositive) {
  AppendRow(main, {u"A", -1});
  AppendRow(body, {u"0001", -5});
  AppendRow(foot, {u"01", -2});
  AppendRow(foot, {u"02", 4});
  AppendRow(body, {u"0002", 7});
  AppendRow(foot, {u"01", -999});
  AppendRow(body, {u"0003", 0});
  // Adding lines puts the header into edit, so it is posted before the normalisation starts from a
  // browsing row.
  main->Post();
  ReadOnlyFlags();
  // Only foot becomes a read-only dataset. The checks below then show that each level gets back
  // its own state and not a common one.
  foot->SetReadOnly(true);

  EXPECT_TRUE(NormalizeFlagValues(main, true));

  EXPECT_EQ(main->FieldByName(u"FLAG")->AsInteger(), 1);
  EXPECT_EQ(Column(body, u"FLAG"), (std::vector<std::string>{"5", "7", "0"}));
  // Foot shows only the rows of the current line, so the body is moved by hand to reach each
  // group.
  body->First();
  EXPECT_EQ(Column(foot, u"FLAG"), (std::vector<std::string>{"2", "4"}));
  body->Next();
  EXPECT_EQ(Column(foot, u"FLAG"), (std::vector<std::string>{"999"}));
  // Read-only states are back, nothing is left in edit, controls are enabled.
  EXPECT_TRUE(foot->ReadOnly());
  EXPECT_FALSE(body->ReadOnly());
  for (DataSet* ds : {static_cast<DataSet*>(main), static_cast<DataSet*>(body), static_cast<DataSet*>(foot)}) {
    EXPECT_TRUE(ds->FieldByName(u"FLAG")->ReadOnly());
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_FALSE(ds->ControlsDisabled());
  }
  // The change log holds the fixed values.
  const Delta delta = main->GetDelta();
  // The inserted header and its later fix are one row in the delta, and that row already carries
  // the positive value a provider would receive.
  ASSERT_EQ(delta.rows.size(), 1u);
  const int flagCol = delta.FieldIndex(u"FLAG");
  EXPECT_EQ(delta.rows[0].newValues[static_cast<std::size_t>(flagCol)].ToInt(), 1);
}

// Lines without rows below them are passed over quickly: the rows below the
// lines around them are fixed all the same, wherever the empty lines lie.
TEST_F(FlagTest, LinesWithoutRowsBelowLeaveTheOthersRowsFixed) {
  // Each number is the count of foot rows under one of three lines. The empty lines lie around,
  // after and before the filled one, and in the last case nowhere is there a foot row.
  const std::vector<std::vector<int>> cases = {{0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 0, 0}};
  for (const std::vector<int>& feet : cases) {
    SCOPED_TRACE(::testing::PrintToString(feet));
    main->EmptyDataSet();
    AppendRow(main, {u"A", -1});
    for (std::size_t i = 0; i < feet.size(); ++i) {
      AppendRow(body, {plat::IntToStr(static_cast<int>(i) + 1), -3});
      for (int k = 0; k < feet[i]; ++k) AppendRow(foot, {plat::IntToStr(k), -7});
    }
    main->Post();
    // The counter is hung on after the rows are built, so only edits made by the normalisation
    // could raise it. It has to stay zero because the events are suspended during the fix.
    int footEdits = 0;
    foot->AfterEdit = DataSetNotifyEvent::From([&](DataSet*) { ++footEdits; });

    NormalizeFlagValues(main, true);

    EXPECT_EQ(Column(body, u"FLAG"), (std::vector<std::string>{"3", "3", "3"}));
    for (std::size_t i = 0; i < feet.size(); ++i) {
      // Record numbers start at 1, while the index of the case starts at 0.
      body->SetRecNo(static_cast<int>(i) + 1);
      EXPECT_EQ(Column(foot, u"FLAG"), std::vector<std::string>(static_cast<std::size_t>(feet[i]), "7"));
    }
    EXPECT_EQ(footEdits, 0);
    EXPECT_FALSE(foot->ControlsDisabled());
    // The handler refers to a counter that ends with this pass of the loop, so it has to be
    // removed before the next pass appends and edits rows.
    foot->AfterEdit.Clear();
  }
}

// The second argument widens the run to all rows below the header, not to all headers: with A
// current, B keeps -4 and its line keeps -6.
TEST_F(FlagTest, OnlyTheCurrentHeaderRowIsFixed) {
  AppendRow(main, {u"A", -3});
  AppendRow(body, {u"0001", -5});
  main->Post();
  AppendRow(main, {u"B", -4});
  AppendRow(body, {u"0001", -6});
  main->Post();
  main->First();

  NormalizeFlagValues(main, true);

  EXPECT_EQ(Column(main, u"FLAG"), (std::vector<std::string>{"3", "-4"}));
  EXPECT_EQ(main->FieldByName(u"KEY")->AsString(), u"A");
  // B's lines can be read only after the header has moved to B.
  main->Last();
  EXPECT_EQ(Column(body, u"FLAG"), (std::vector<std::string>{"-6"}));
}

// Fixing a line puts its header into edit. If the header's rule ran then, a FLAG already fixed to
// 3 would turn into -4, so the events of the parent have to be off as well.
TEST_F(FlagTest, ADetailFixIsNoSecondEditOfItsParent) {
  // Header saved with a pending edit (FLAG -3: stored 2, edited once) and a
  // body row edited since; the header browses, so fixing the body row puts
  // it into edit again. Its FLAG rule must not count that.
  AppendRow(main, {u"A", -3});
  AppendRow(body, {u"0001", -5});
  main->Post();
  int headerEdits = 0;
  int bodyEdits = 0;
  // The rules are attached only after the rows are saved, so the counters start from zero and see
  // nothing of the setup.
  main->AfterEdit = DataSetNotifyEvent::From([&](DataSet* ds) {
    ++headerEdits;
    MarkEdit(ds);
  });
  body->AfterEdit = DataSetNotifyEvent::From([&](DataSet* ds) {
    ++bodyEdits;
    MarkEdit(ds);
  });
  // A copy for the comparison after the run, which shows that the suspended handler came back and
  // not just some handler.
  const DataSetNotifyEvent headerRule = main->AfterEdit;

  NormalizeFlagValues(main, true);

  EXPECT_EQ(main->FieldByName(u"FLAG")->AsInteger(), 3);
  EXPECT_EQ(Column(body, u"FLAG"), (std::vector<std::string>{"5"}));
  EXPECT_EQ(headerEdits, 0);
  EXPECT_EQ(bodyEdits, 0);
  EXPECT_TRUE(main->AfterEdit == headerRule);
  EXPECT_EQ(main->State(), dsBrowse);

  // A real edit runs the rules (header 3 -> -4, body 5 -> -6); normalising
  // the body alone spares the header as well.
  body->Edit();
  // Both levels are posted so that the next run starts from browsing rows with the pending values
  // -4 and -6.
  body->Post();
  main->Post();
  EXPECT_EQ(headerEdits, 1);
  // Started at the body, the run turns -6 into 6 but leaves the header's own -4 alone. Neither
  // counter moves, so the header's rule did not run although its line was changed.
  NormalizeFlagValues(body, true);
  EXPECT_EQ(Column(body, u"FLAG"), (std::vector<std::string>{"6"}));
  EXPECT_EQ(main->FieldByName(u"FLAG")->AsInteger(), -4);
  EXPECT_EQ(headerEdits, 1);
  EXPECT_EQ(bodyEdits, 1);
}

// A grid cell that still holds typed text: written into the field when the
// dataset asks its controls for their pending edits.
class PendingCell : public DataLink {
 public:
  PendingCell(Field* field, WideString text) : field_(field), text_(std::move(text)) {}

 protected:
  // The text is handed over once and then dropped, so a second request for pending edits does not
  // write the field again.
  void UpdateData() override {
    if (!text_.empty()) field_->SetAsString(text_);
    text_.clear();
  }

 private:
  // Not owned: the field belongs to its dataset, which has to outlive the cell.
  Field* field_;
  WideString text_;
};

// A row still being edited has to be posted first, with its events on and the text from its
// controls, and only then may FLAG be fixed with the events off. In the other order the typed text
// would be lost or the row's own rules would be skipped.
TEST_F(FlagTest, ThePendingEditOfARowIsPostedWithItsControlsText) {
  struct Case {
    const char* name;
    bool fromHeader;
  };
  for (const Case& c : {Case{"normalising the header", true}, Case{"normalising the body", false}}) {
    SCOPED_TRACE(c.name);
    main->EmptyDataSet();
    AppendRow(main, {u"A", 1});
    AppendRow(body, {u"0001", -5, u"first"});
    main->Post();
    auto* source = new DataSource(root_);
    source->SetDataSet(body);
    PendingCell cell(body->FieldByName(u"NOTE"), u"second");
    cell.SetDataSource(source);
    int bodyPosts = 0;
    body->BeforePost = DataSetNotifyEvent::From([&](DataSet*) { ++bodyPosts; });

    body->Edit();  // the second edit: typed, not yet in the field
    NormalizeFlagValues(c.fromHeader ? static_cast<DataSet*>(main) : body, true);
    // A run that starts at the body does not finish the header row, so the header is posted here.
    if (!c.fromHeader) main->Post();

    EXPECT_EQ(Column(body, u"NOTE"), (std::vector<std::string>{"second"}));
    EXPECT_EQ(Column(body, u"FLAG"), (std::vector<std::string>{"5"}));
    // Exactly one post is seen: the user's edit. The second post, which stores the fixed FLAG,
    // stays hidden from the handler.
    EXPECT_EQ(bodyPosts, 1);  // the row's own rules saw the edit
    // The cell lives on the stack, so its link to the source is cut before the source is freed.
    cell.SetDataSource(nullptr);
    body->BeforePost.Clear();
    source->Free();
  }
}

// The handler still sees -1, which shows that the user's row is posted before the fix. The count
// stays at 1 although the fix posts the row again, and afterwards FLAG is 1.
TEST_F(FlagTest, AnInsertedHeaderIsPostedWithItsRulesBeforeItsFlagIsFixed) {
  int headerPosts = 0;
  main->BeforePost = DataSetNotifyEvent::From([&](DataSet* ds) {
    ++headerPosts;
    EXPECT_EQ(ds->FieldByName(u"FLAG")->AsInteger(), -1);
  });
  main->Append();
  main->FieldByName(u"KEY")->SetAsString(u"N");
  main->FieldByName(u"FLAG")->SetAsInteger(-1);
  NormalizeFlagValues(main, false);
  EXPECT_EQ(headerPosts, 1);
  EXPECT_EQ(main->State(), dsBrowse);
  EXPECT_EQ(main->FieldByName(u"FLAG")->AsInteger(), 1);
}

// The walk stops at a dataset without a FLAG field: the line below keeps -5 even though it has
// one. This counts as success, and so does a nil dataset.
TEST_F(DataSetTest, DatasetsWithoutFlagAreLeftAlone) {
  ClientDataSet* head = Create(
      {Def(u"KEY", ftWideString, 4), Nested(u"qryBody", {Def(u"LINE", ftWideString, 4), Def(u"FLAG", ftInteger)})});
  ClientDataSet* lines = Detail(head, u"qryBody", u"cdsBody1");
  AppendRow(head, {u"A"});
  AppendRow(lines, {u"0001", -5});
  head->Post();
  // Merging empties the change log, so a count of 0 after the run proves that nothing was written.
  head->MergeChangeLog();
  EXPECT_TRUE(NormalizeFlagValues(head, true));
  EXPECT_EQ(Column(lines, u"FLAG"), (std::vector<std::string>{"-5"}));
  EXPECT_EQ(head->ChangeCount(), 0);
  EXPECT_TRUE(NormalizeFlagValues(nullptr, true));
}

// Null is not turned into 0, and the row does not enter the change log. An edit that changes
// nothing would still be work for the next save.
TEST_F(FlagTest, EmptyAndNullFlagsNeedNoFix) {
  AppendRow(main, {u"A", Variant::Null()});
  main->MergeChangeLog();
  NormalizeFlagValues(main, true);
  EXPECT_TRUE(main->FieldByName(u"FLAG")->IsNull());
  EXPECT_EQ(main->ChangeCount(), 0);
}

// A fix that fails (the FLAG check refuses) leaves every level as it was:
// the dataset and its field read-only again, the events of the dataset and
// of the level above back on, the controls enabled.
TEST_F(FlagTest, AFailedFixLeavesEveryLevelAsItWas) {
  AppendRow(main, {u"A", 1});
  AppendRow(body, {u"0001", -5});
  main->Post();
  ReadOnlyFlags();
  main->AfterEdit = DataSetNotifyEvent::From([](DataSet*) {});
  body->AfterEdit = DataSetNotifyEvent::From([](DataSet*) {});
  const DataSetNotifyEvent headerRule = main->AfterEdit;
  const DataSetNotifyEvent bodyRule = body->AfterEdit;
  // The refusal comes while the fixed value is being written, when the events are already
  // suspended and the read-only states lifted. That is the moment at which the most has to be
  // undone.
  body->FieldByName(u"FLAG")->OnValidate =
      FieldNotifyEvent::From([](Field*) { throw plat::DatabaseError(u"FLAG refused"); });
  // The current row and the walk over all rows are tried separately, so that the restoring is
  // checked for both.
  for (const bool allRows : {false, true}) {
    SCOPED_TRACE(allRows ? "all rows" : "current row");
    body->SetReadOnly(true);
    EXPECT_THROW(NormalizeFlagValues(body, allRows), plat::DatabaseError);
    EXPECT_TRUE(body->ReadOnly());
    EXPECT_TRUE(body->FieldByName(u"FLAG")->ReadOnly());
    EXPECT_TRUE(main->AfterEdit == headerRule);
    EXPECT_TRUE(body->AfterEdit == bodyRule);
    EXPECT_FALSE(body->ControlsDisabled());
    // Drops whatever edit the failed fix left open, so that the second pass meets the same unfixed
    // row.
    body->Cancel();
  }
}

// ---- The apply with retries ----------------------------------------------------------------------------

// Answers each apply from a script: the number of errors (the whole packet
// rolled back), or an exception.
class ScriptedProvider : public Provider {
 public:
  std::vector<int> errors;  // per apply; the last one repeats
  bool raise = false;
  std::vector<Delta> applied;

  DataPacket GetRecords(const FetchRequest&, int, Variant&) override { return DataPacket(); }
  // The limit of 0 means that a single error refuses the whole packet, and the result reports it
  // as rolled back. The delta is recorded before the exception is thrown, so failed applies are
  // counted too.
  ApplyResult ApplyUpdates(const Delta& delta, int maxErrors) override {
    EXPECT_EQ(maxErrors, 0);
    applied.push_back(delta);
    if (raise) throw plat::DatabaseError(u"Violation of PRIMARY KEY");
    ApplyResult r;
    const std::size_t i = applied.size() - 1;
    // The index is held at the last entry of the script: {2, 0} answers 2 and then 0 for every
    // later apply, and {1} refuses for ever. An empty script accepts everything.
    r.errorCount = errors.empty() ? 0 : errors[std::min(i, errors.size() - 1)];
    r.rolledBack = r.errorCount > 0;
    return r;
  }
};

class ApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed_ = std::make_unique<runtimetest::LoginContextBed>();
    bed_->Start();
    // The question of the retry loop takes its text from the shell's messages, so the test
    // registers one that it can look for in the dialog.
    bed_->shell.SetMessage(u"C", u"000003", u"Save again?");
    root_ = new plat::Component(nullptr);
    cds_ = new ClientDataSet(root_);
    cds_->SetName(u"cdsMain");
    cds_->FieldDefs().Add(u"KEY", ftWideString, 4);
    cds_->FieldDefs().Add(u"FLAG", ftInteger);
    cds_->CreateDataSet();
    cds_->SetProvider(provider_);
    // The row is left unposted with FLAG -1, so the routine itself has to post and normalise it
    // before the first apply.
    cds_->Append();
    cds_->FieldByName(u"KEY")->SetAsString(u"A");
    cds_->FieldByName(u"FLAG")->SetAsInteger(-1);
  }
  void TearDown() override {
    // The components go before the login context, in the reverse order of their creation.
    root_->Free();
    bed_.reset();
  }
  TBrokers* Brain() { return bed_->brokers; }
  // A pending edit of the row, marked as the FLAG rule marks it.
  void Change() {
    // The counter gives KEY a new value each time, so every case has a real change to send. FLAG
    // follows it: the first change writes -2, the second -3.
    cds_->Edit();
    cds_->FieldByName(u"KEY")->SetAsString(plat::IntToStr(++changes_));
    cds_->FieldByName(u"FLAG")->SetAsInteger(-(changes_ + 1));
  }
  int changes_ = 0;

  // Order matters here: the variable below takes its path from this directory, so the directory
  // has to be built first and removed last.
  coretest::TempDir home_;
  coretest::ScopedEnv env_{"HOME", home_.Native("home")};
  std::unique_ptr<runtimetest::LoginContextBed> bed_;
  plat::ui::ScriptedUiDriver driver_;
  plat::ui::ScopedUiDriver install_{driver_};
  std::shared_ptr<ScriptedProvider> provider_ = std::make_shared<ScriptedProvider>();
  plat::Component* root_ = nullptr;
  ClientDataSet* cds_ = nullptr;
};

// The tenth apply in a row that fails brings up the question, the first apply included. Cancel at
// that point ends after 10 applies with one question. With OK the loop goes on: twelve errors and
// then a success take 13 applies and one question, while errors without end ask again at 20.
TEST_F(ApplyTest, RetriesFollowTheSwitchAndAskEveryTenthTime) {
  struct Case {
    const char* name;
    std::vector<int> errors;
    bool retry;
    std::vector<plat::ui::ModalResult> answers;
    bool result;
    std::size_t applies;
    std::size_t questions;
  };
  const std::vector<Case> cases = {
      {"saved at once", {0}, false, {}, true, 1, 0},
      {"refused, no retry", {1}, false, {}, false, 1, 0},
      {"saved on the second try", {2, 0}, true, {}, true, 2, 0},
      {"the user stops at the tenth retry", {1}, true, {plat::ui::mrCancel}, false, 10, 1},
      {"the user goes on, then it is saved",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
       true,
       {plat::ui::mrOk},
       true,
       13,
       1},
      {"the user goes on twice, then stops", {1}, true, {plat::ui::mrOk, plat::ui::mrCancel}, false, 20, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Change();
    provider_->errors = c.errors;
    provider_->applied.clear();
    for (plat::ui::ModalResult a : c.answers) driver_.QueueAnswer(a);
    // The driver keeps the dialogs of all cases, so each case counts only those added since this
    // point.
    const std::size_t before = driver_.Dialogs().size();
    EXPECT_EQ(ApplyUpdatesRetry(Brain(), cds_, c.retry), c.result);
    EXPECT_EQ(provider_->applied.size(), c.applies);
    // Asserted and not just expected, because the next check reads the last dialog and needs one
    // to exist.
    ASSERT_EQ(driver_.Dialogs().size() - before, c.questions);
    if (c.questions > 0) {
      EXPECT_NE(driver_.Dialogs().back().request.text.find(u"Save again?"), WideString::npos);
    }
  }
}

// The provider has to receive an inserted row whose FLAG is already 1, although the field held -1
// when the call began. After the accepted apply the change log is empty.
TEST_F(ApplyTest, TheRowIsPostedAndSentWithItsFlagPositive) {
  EXPECT_TRUE(ApplyUpdatesRetry(Brain(), cds_, false));
  EXPECT_EQ(cds_->State(), dsBrowse);
  ASSERT_EQ(provider_->applied.size(), 1u);
  const Delta& d = provider_->applied[0];
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(d.rows[0].status, usInserted);
  EXPECT_EQ(d.rows[0].newValues[static_cast<std::size_t>(d.FieldIndex(u"FLAG"))].ToInt(), 1);
  EXPECT_EQ(cds_->ChangeCount(), 0);
}

// Without a context there is no one to ask, so the tenth failed apply ends the loop with false
// instead of running on. A missing dataset also gives false, without an exception.
TEST_F(ApplyTest, WithoutALoginContextTheTenthRetryStops) {
  provider_->errors = {1};
  EXPECT_FALSE(ApplyUpdatesRetry(nullptr, cds_, true));
  EXPECT_EQ(provider_->applied.size(), 10u);
  EXPECT_FALSE(ApplyUpdatesRetry(Brain(), nullptr, true));
}

// An exception is not an error count: it is never retried, even with the retry switched on. It is
// written to the log and passed on to the caller.
TEST_F(ApplyTest, AnApplyThatRaisesIsLoggedAndRaisedAgain) {
  provider_->raise = true;
  EXPECT_THROW(ApplyUpdatesRetry(Brain(), cds_, true), plat::DatabaseError);
  std::string logged;
  const std::filesystem::path logs = home_.Native("home/Documents/HALYX_ERP/Log");
  ASSERT_TRUE(std::filesystem::exists(logs));
  // All files below the log directory are joined, so the test does not depend on how the log names
  // or splits them.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(logs)) {
    std::ifstream in(entry.path());
    std::stringstream s;
    s << in.rdbuf();
    logged += s.str();
  }
  EXPECT_NE(logged.find("] ApplyUpdatesRetry :Violation of PRIMARY KEY"), std::string::npos) << logged;
}

// ---- Empty fields of a new row ---------------------------------------------------------------------------

TEST_F(DataSetTest, NullFieldsOfANewRowGetZeroOrAnEmptyText) {
  ClientDataSet* ds =
      Create({Def(u"S", ftWideString, 10), Def(u"I", ftInteger), Def(u"F", ftFloat), Def(u"C", ftCurrency),
              Def(u"B", ftBCD, 4), Def(u"L", ftLargeint), Def(u"D", ftDate), Def(u"M", ftWideMemo),
              Def(u"KEEP", ftWideString, 4), Nested(u"qryBody", {Def(u"LINE", ftInteger)})});
  ds->Append();
  ds->FieldByName(u"KEEP")->SetAsString(u"k");
  int validations = 0;
  int changes = 0;
  Field* s = ds->FieldByName(u"S");
  Field* i = ds->FieldByName(u"I");
  // The fill has to get past a read-only field and its handlers without running them, and has to
  // put both back afterwards.
  s->SetReadOnly(true);
  s->OnValidate = FieldNotifyEvent::From([&](Field*) { ++validations; });
  i->OnChange = FieldNotifyEvent::From([&](Field*) { ++changes; });
  // A copy for the comparison below, so that a different handler in its place would be noticed.
  const FieldNotifyEvent validate = s->OnValidate;

  // Reads and fills the row while it is still being inserted; the post at the end shows that it
  // remains open for the caller.
  FillNullFields(ds);

  struct Expect {
    const char16_t* field;
    const char* value;
  };
  for (const Expect& e : std::vector<Expect>{{u"S", ""}, {u"M", ""}, {u"KEEP", "k"}}) {
    SCOPED_TRACE(plat::U8(e.field));
    Field* f = ds->FieldByName(e.field);
    // An empty text and Null both read as an empty string, so Null has to be ruled out separately.
    // KEEP already has a value and must not be overwritten.
    EXPECT_FALSE(f->IsNull());
    EXPECT_EQ(plat::U8(f->AsString()), e.value);
  }
  // All number types get the value zero, whether they are whole numbers, floating-point, currency
  // or BCD.
  for (const char16_t* name : {u"I", u"F", u"C", u"B", u"L"}) {
    SCOPED_TRACE(plat::U8(name));
    Field* f = ds->FieldByName(name);
    EXPECT_FALSE(f->IsNull());
    EXPECT_EQ(f->AsFloat(), 0.0);
  }
  EXPECT_TRUE(ds->FieldByName(u"D")->IsNull());  // a date takes no empty text
  EXPECT_EQ(validations, 0);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(s->ReadOnly());
  EXPECT_TRUE(s->OnValidate == validate);
  EXPECT_TRUE(i->OnChange.Assigned());
  ds->Post();
}

TEST_F(DataSetTest, AFailedFillRestoresTheFieldAndPassesTheError) {
  ClientDataSet* ds = Create({Def(u"I", ftInteger)});
  // The row is posted, so the dataset browses and refuses the write after the field has already
  // been prepared for it. The field must still end up read-only with its handler attached.
  AppendRow(ds, {Variant::Null()});
  Field* f = ds->FieldByName(u"I");
  f->SetReadOnly(true);
  f->OnValidate = FieldNotifyEvent::From([](Field*) { plat::Abort(); });
  // Browsing: the write is refused by the dataset.
  EXPECT_THROW(FillNullFields(ds), plat::DatabaseError);
  EXPECT_TRUE(f->ReadOnly());
  EXPECT_TRUE(f->OnValidate.Assigned());
}

// ---- The running module ------------------------------------------------------------------------------

TEST(KnlRadicalModule, ProgramCodeAndLibraryFromTheModulesFileName) {
  // The directory is cut at either kind of slash and the extension ignored; the code runs to the
  // digits at the front of the name, in capitals: lemi03c.DLL gives LEMI03 and a1b.c2.dll gives
  // A1. A name without digits has no code. The library answer depends on the extension alone, in
  // any case of letters, so vori09c has a code but is no library, and a dot in a directory name
  // does not count.
  struct Case {
    const char16_t* file;
    const char16_t* code;
    bool library;
  };
  const std::vector<Case> cases = {
      {u"vori09c.dll", u"VORI09", true},
      {u"lemmi05c.dll", u"LEMMI05", true},
      {u"C:\\QXR\\Stavor\\lemi03c.DLL", u"LEMI03", true},
      {u"/opt/erp/lib/vori06c.so", u"VORI06", true},
      {u"wufb01c.exe", u"WUFB01", false},
      {u"vori09c", u"VORI09", false},
      {u"a1b.c2.dll", u"A1", true},
      {u"host.dll", u"", true},
      {u"test_runtime", u"", false},
      {u"", u"", false},
      {u"dir.d\\vori05c", u"VORI05", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.file));
    EXPECT_EQ(GetModuleBaseName(c.file), c.code);
    EXPECT_EQ(IsDLLModule(c.file), c.library);
  }
  // The test program itself is no library and has no program code.
  EXPECT_FALSE(IsDLLModule());
  // Without an argument both routines ask about the running module itself.
  EXPECT_EQ(GetModuleBaseName(), u"");
}

// The call is recorded instead of opening a window. The list is shared by the whole process, so it
// is cleared before the call, to make the count of 1 meaningful, and again at the end for later
// tests.
TEST(KnlRadicalModule, FilePropertiesOpenTheShellsPropertiesSheet) {
  plat::winsys::ClearShellOpened();
  ShowFileProperties(u"C:\\HALYX_ERP\\Export\\Order.xls");
  const auto opened = plat::winsys::ShellOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].verb, u"properties");
  EXPECT_EQ(opened[0].fileName, u"C:\\HALYX_ERP\\Export\\Order.xls");
  // Only this bit is tested, so other mask bits may be set. The shell needs it because the
  // properties verb comes from the file's context menu and not from its registered file type.
  EXPECT_EQ(opened[0].mask & plat::winsys::SEE_MASK_INVOKEIDLIST, plat::winsys::SEE_MASK_INVOKEIDLIST);
  plat::winsys::ClearShellOpened();
}

}  // namespace
