// The body clone's routines: the clone made from the body, kept in step row
// by row (rows found by their key values, also values holding the "|" that
// joins them for display), rebuilt, and read for the next line number, for
// duplicate rows and for overlapping serial ranges.
#include <gtest/gtest.h>

#include "framework/double/DoubleCD.h"
#include "framework/kernel/KnlDouble.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/DmBaseTest.h"
#include "tests/platform/data/DataTestSupport.h"

using datatest::Column;
using datatest::Def;
using plat::Variant;
using plat::WideString;
using plat::data::ClientDataSet;
using plat::data::ftFloat;
using plat::data::ftWideString;

namespace {

using Rows = std::vector<std::string>;

// Gives each test a fresh two-row body. The tests make the clone themselves, so they can prepare
// indexes or change rows before it exists.
class BodyCloneTest : public datatest::DataFixture {
 protected:
  void SetUp() override {
    // The two rows share TD001 and TD002 and differ in TD003, so a lookup that ignored the line
    // number could hit the wrong row.
    body = Local({Def(u"TD001", ftWideString, 4), Def(u"TD002", ftWideString, 11), Def(u"TD003", ftWideString, 4),
                  Def(u"TD004", ftWideString, 20), Def(u"TD008", ftFloat)},
                 {{u"SO", u"001", u"0001", u"A", 1.0}, {u"SO", u"001", u"0002", u"B", 2.0}}, u"cdsBody1");
  }
  // The clone's rows as "TD003:TD004:TD008".
  static Rows RowsOf(ClientDataSet* ds) {
    Rows out;
    // The walk follows the dataset's current index and leaves it at Eof, so a caller that needs a
    // current row must move there again. The float 1.0 reads as "1", which gives "0001:A:1" for
    // the first row.
    for (ds->First(); !ds->Eof(); ds->Next())
      out.push_back(datatest::S(ds->FieldByName(u"TD003")->AsWideString()) + ":" +
                    datatest::S(ds->FieldByName(u"TD004")->AsWideString()) + ":" +
                    datatest::S(ds->FieldByName(u"TD008")->AsWideString()));
    return out;
  }
  ClientDataSet* MakeClone() {
    // Has to start as null: that is what makes CreateCloneDataSet build a new dataset and answer
    // true. Given an existing clone it answers false, as the index test shows.
    ClientDataSet* clone = nullptr;
    EXPECT_TRUE(CreateCloneDataSet(root_, body, clone));
    return clone;
  }
  // The order here is also the order of the values in a key list, so {"SO", "001", "0001"} stands
  // for TD001, TD002 and TD003.
  static constexpr char16_t kKeys[] = u"TD001,TD002,TD003";

  ClientDataSet* body = nullptr;
};

TEST_F(BodyCloneTest, TheCloneHasTheBodysDataFieldsAndIndexes) {
  body->IndexDefs().Add(u"ByItem", u"TD004");
  body->SetIndexName(u"ByItem");
  ClientDataSet* clone = MakeClone();
  ASSERT_EQ(clone->FieldCount(), 5);
  EXPECT_EQ(clone->FieldByName(u"TD002")->Size(), 11);
  EXPECT_TRUE(clone->IsEmpty());
  // The index is not copied when the clone is made but by this separate call, which adds the
  // definition under the body's index name plus "_Clone" and selects it.
  SetCloneIndex(body, clone);
  ASSERT_EQ(clone->IndexDefs().Count(), 1);
  EXPECT_EQ(clone->IndexDefs()[0].Name, u"ByItem_Clone");
  EXPECT_EQ(clone->IndexName(), u"ByItem_Clone");
  // Sorting by field names needs no index definition, so here the clone takes over the field list
  // unchanged, without a suffix.
  body->SetIndexFieldNames(u"TD003");
  SetCloneIndex(body, clone);
  EXPECT_EQ(clone->IndexFieldNames(), u"TD003");
  // Made again, an existing clone keeps its identity.
  ClientDataSet* same = clone;
  EXPECT_FALSE(CreateCloneDataSet(root_, body, same));
  EXPECT_EQ(same, clone);
}

TEST_F(BodyCloneTest, RowUpkeepFollowsInsertEditAndDelete) {
  ClientDataSet* clone = MakeClone();
  // With mmNone and no old keys the call fills the empty clone with the body's two rows.
  ASSERT_TRUE(ModiCloneByMode(body, clone, nullptr, mmNone, {}, kKeys));
  EXPECT_EQ(RowsOf(clone), (Rows{"0001:A:1", "0002:B:2"}));

  body->Append();
  body->FieldByName(u"TD001")->SetAsString(u"SO");
  body->FieldByName(u"TD002")->SetAsString(u"001");
  body->FieldByName(u"TD003")->SetAsString(u"0003");
  body->FieldByName(u"TD004")->SetAsString(u"C");
  body->FieldByName(u"TD008")->SetAsFloat(3);
  body->Post();
  // The new row is taken from the body's current record, so this runs right after Post while the
  // cursor still stands on 0003. An insert has no earlier keys to pass.
  ASSERT_TRUE(ModiCloneByMode(body, clone, nullptr, mmInsert, {}, kKeys));

  // The line number itself changes: found by the old keys, given the new.
  body->First();
  // Has to be read before the edit. After Post the body holds 0009 while the clone still holds
  // 0001, and only the old values lead to that row.
  std::vector<WideString> before = KeyValuesOf(body, kKeys);
  EXPECT_EQ(JoinKeyValues(before, u"|"), u"SO|001|0001");
  body->Edit();
  body->FieldByName(u"TD003")->SetAsString(u"0009");
  body->FieldByName(u"TD008")->SetAsFloat(7);
  body->Post();
  ASSERT_TRUE(ModiCloneByMode(body, clone, nullptr, mmEdit, before, kKeys));

  body->Locate(u"TD003", Variant(u"0002"));
  // Read while 0002 is still current; after Delete the cursor stands on another row and its keys
  // would remove the wrong clone row.
  before = KeyValuesOf(body, kKeys);
  body->Delete();
  ASSERT_TRUE(ModiCloneByMode(body, clone, nullptr, mmDelete, before, kKeys));
  // Sorts the clone by line number, so that the expected rows do not depend on the order in which
  // they were added or changed.
  clone->SetIndexFieldNames(u"TD003");
  EXPECT_EQ(RowsOf(clone), (Rows{"0003:C:3", "0009:A:7"}));

  // A row the clone does not hold is not found; nothing changes.
  EXPECT_FALSE(EditCloneRecord(kKeys, {u"SO", u"001", u"0002"}, body, nullptr, clone));
  // A key list has to match the three key fields in length. An empty list, or two values for three
  // fields, is refused instead of matching on the part given.
  EXPECT_FALSE(DeleteCloneRecord(kKeys, {}, body, nullptr, clone));
  EXPECT_FALSE(DeleteCloneRecord(kKeys, {u"SO", u"001"}, body, nullptr, clone));
  EXPECT_EQ(RowsOf(clone), (Rows{"0003:C:3", "0009:A:7"}));
}

TEST_F(BodyCloneTest, AKeyValueHoldingTheJoiningBarIsStillFound) {
  body->First();
  body->Edit();
  // Joined with the bar, this row's keys read "SO|0|1|0001", which would split into four parts for
  // three fields. The lookup takes the values as a list, so "0|1" stays one value.
  body->FieldByName(u"TD002")->SetAsString(u"0|1");
  body->Post();
  ClientDataSet* clone = MakeClone();
  ASSERT_TRUE(CopyAllToClone(body, clone, nullptr));
  body->First();
  const std::vector<WideString> before = KeyValuesOf(body, kKeys);
  EXPECT_EQ(JoinKeyValues(before, u"|"), u"SO|0|1|0001");
  body->Edit();
  body->FieldByName(u"TD004")->SetAsString(u"Z");
  body->Post();
  // TD004 is not a key field, so the keys read before the edit still fit the row afterwards and
  // serve for the delete below as well.
  EXPECT_TRUE(EditCloneRecord(kKeys, before, body, nullptr, clone));
  EXPECT_TRUE(clone->Locate(u"TD002", Variant(u"0|1")));
  EXPECT_EQ(clone->FieldByName(u"TD004")->AsWideString(), u"Z");
  EXPECT_TRUE(DeleteCloneRecord(kKeys, before, body, nullptr, clone));
  EXPECT_EQ(clone->RecordCount(), 1);
}

TEST_F(BodyCloneTest, ARebuildCopiesEveryRowAndKeepsTheBodysPosition) {
  ClientDataSet* clone = MakeClone();
  // A row the body does not have. It must be gone after the rebuild, which shows that the clone is
  // emptied before it is filled.
  clone->AppendRecord({Variant(u"X"), Variant(u"X"), Variant(u"9999"), Variant(u"stale"), Variant(0.0)});
  body->Last();
  ASSERT_TRUE(CopyAllToClone(body, clone, nullptr));
  EXPECT_EQ(RowsOf(clone), (Rows{"0001:A:1", "0002:B:2"}));
  EXPECT_EQ(body->FieldByName(u"TD003")->AsWideString(), u"0002");
  // The copy must leave the body's controls enabled again; a disable without its matching enable
  // would leave bound controls frozen.
  EXPECT_FALSE(body->ControlsDisabled());
  body->EmptyDataSet();
  // An empty body is a valid source for a rebuild and yields an empty clone. The append below
  // answers false for the same body, and a null clone makes the rebuild itself answer false.
  ASSERT_TRUE(CopyAllToClone(body, clone, nullptr));
  EXPECT_TRUE(clone->IsEmpty());
  EXPECT_FALSE(AppendToClone(body, clone, nullptr));  // nothing to append
  EXPECT_FALSE(CopyAllToClone(body, nullptr, nullptr));
}

// Parts compare as numbers, not as text: "2.10" is not below "2.4" because 10 exceeds 4, though as
// text it would sort first. A shorter version that agrees so far is the lower one, so "2" is below
// "2.4", and an empty version is below "2.4" too.
TEST_F(BodyCloneTest, VersionsCompareByTheirParts) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool below;
  } cases[] = {
      {u"2.0", u"2.4", true}, {u"10.0", u"2.4", false},  {u"3.1", u"2.4", false},  {u"2.4", u"2.4", false},
      {u"2", u"2.4", true},   {u"2.4.1", u"2.4", false}, {u"2.10", u"2.4", false}, {u"", u"2.4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(datatest::S(c.a));
    EXPECT_EQ(CloneVersionBelow(c.a, c.b), c.below);
  }
}

// The largest value counts, not the row count or the first gap: 0001 and 0003 give 0004. The
// result is filled with zeros to the four characters of the field, and an empty dataset starts at
// 0001.
TEST_F(BodyCloneTest, TheNextLineNumberIsTheLargestPlusOnePadded) {
  struct Case {
    std::vector<const char16_t*> numbers;
    const char16_t* next;
  } cases[] = {
      {{u"0001", u"0009", u"0010"}, u"0011"},
      {{u"0001", u"0003"}, u"0004"},
      {{}, u"0001"},
      {{u"00A1", u"0002"}, u"0003"},  // no integer: counts 0
  };
  int n = 0;
  for (const Case& c : cases) {
    const WideString name = u"lines" + plat::IntToStr(++n);
    ClientDataSet* lines = Local({Def(u"TD003", ftWideString, 4)}, {}, name.c_str());
    for (const char16_t* number : c.numbers) lines->AppendRecord({Variant(number)});
    // A value that the function would not produce, so an output left untouched shows up as a
    // failure.
    WideString next = u"unset";
    GetNextSeqNo(lines, u"TD003", next);
    EXPECT_EQ(next, c.next);
    // The search reads to the end and does not restore the position, so a caller that needs its
    // current row must save and restore it.
    EXPECT_TRUE(lines->Eof());
    // For a field the dataset does not have, the output is cleared, so the number from the call
    // before does not survive.
    GetNextSeqNo(lines, u"TD099", next);
    EXPECT_EQ(next, u"");
  }
}

TEST_F(BodyCloneTest, ADuplicateIsAnotherRowWithTheSameValues) {
  // Rows one and three are equal in both fields; row two shares only TD004 with them. The checks
  // below depend on which of these rows is current.
  ClientDataSet* lines = Local({Def(u"TD004", ftWideString, 10), Def(u"TD007", ftWideString, 10)},
                               {{u"ITEM", u"W1"}, {u"ITEM", u"W2"}, {u"ITEM", u"W1"}}, u"lines");
  ClientDataSet* clone = nullptr;
  CreateCloneDataSet(root_, lines, clone);
  CopyAllToClone(lines, clone, nullptr);
  plat::data::Field* item = lines->FieldByName(u"TD004");
  // The later of two equal rows is the duplicate; a row is never its own.
  lines->Last();
  // The third row is current and its match is the first. With the first row current the same pair
  // is not reported, so one duplicate gives one hit and not two.
  EXPECT_TRUE(CheckDuplicateKeys(clone, item, u"TD004+TD007", false));
  lines->First();
  EXPECT_FALSE(CheckDuplicateKeys(clone, item, u"TD004+TD007", false));
  lines->Next();  // ITEM W2: alone with its warehouse, not with its item
  EXPECT_FALSE(CheckDuplicateKeys(clone, item, u"TD004+TD007", false));
  // Without a key list only the field passed in is compared, and ITEM occurs in the other rows, so
  // the same W2 row now counts as a duplicate.
  EXPECT_TRUE(CheckDuplicateKeys(clone, item, u"", false));
  lines->Last();
  EXPECT_TRUE(CheckDuplicateKeys(clone, item, u"TD004+TD007", true));
  // The check leaves the clone sorted by the compared fields, with "+" turned into ";". Code that
  // relies on another order has to set its index again.
  EXPECT_EQ(clone->IndexFieldNames(), u"TD004;TD007");
}

// The first row always holds A001 to A010 and the second holds the case's range. A005 to A020
// shares 005 to 010 with it, while A011 starts just past the end. A0005 to A0020 covers the same
// numbers but has five characters instead of four, so it does not count.
TEST_F(BodyCloneTest, SerialRangesOverlapOnlyWithTheSamePrefixAndLength) {
  struct Case {
    const char16_t* start;
    const char16_t* end;
    const char16_t* prefix;
    int hit;
  } cases[] = {
      {u"A005", u"A020", u"", 1},    // overlaps A001..A010
      {u"A011", u"A020", u"", 0},    // after it
      {u"A0005", u"A0020", u"", 0},  // another length
      {u"B005", u"B020", u"", 0},    // another prefix
      {u"A005", u"A008", u"A", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(datatest::S(c.start));
    const WideString name = u"lines" + plat::IntToStr(++n);
    ClientDataSet* lines =
        Local({Def(u"TF001", ftWideString, 10), Def(u"TF002", ftWideString, 10), Def(u"TF003", ftWideString, 10)},
              {{u"", u"A001", u"A010"}, {u"", c.start, c.end}}, name.c_str());
    ClientDataSet* clone = nullptr;
    CreateCloneDataSet(root_, lines, clone);
    CopyAllToClone(lines, clone, nullptr);
    // The range under test is read from the current row, so the cursor must stand on the second
    // row. TF001 is blank in both rows and does not tell them apart.
    lines->Last();
    EXPECT_EQ(CheckSeriesDuplicate(clone, lines->FieldByName(u"TF001"), lines->FieldByName(u"TF002"), false, u"",
                                   c.prefix, lines->FieldByName(u"TF003")),
              c.hit);
  }
}

}  // namespace

// ---- The data module's sub-detail clone ----------------------------------------------------

namespace {

// Builds a data module whose sub-detail is nested in the body: each body row carries its own
// sub-detail rows, and the sub-detail dataset shows those of the current body row.
class DualFootTest : public formstest::DmBaseTest {
 protected:
  void SetUp() override {
    DmBaseTest::SetUp();
    module = MakeModule<TdmDouble>({});
    body = module->cdsBody1;
    // The body's own rules are not under test here.
    TDataSetEvents bodyEvents;
    TakeDataSetEvents(body, bodyEvents);
    body->OnNewRecord = {};
    body->BeforeDelete = {};
    body->AfterDelete = {};
    // Field order matters, since AppendRecord fills fields by position. TD003 comes first so that
    // a single value sets the line number.
    formstest::AddField(body, plat::data::CreateField(ftWideString, module), u"TD003", 4);
    auto* nested = static_cast<plat::data::DataSetField*>(
        formstest::AddField(body, plat::data::CreateField(plat::data::ftDataSet, module), u"qryFoot", 0));
    formstest::AddField(body, plat::data::CreateField(ftWideString, module), u"TD001", 4);
    foot = plat::Create<ClientDataSet>(module);
    foot->SetName(u"cdsFoot");
    // NOTE stands third and TF001 last, so the three-value appends below fill both key fields and
    // the note and leave TF001 without a value.
    for (const char16_t* name : {u"TF003", u"TF004", u"NOTE", u"TF001"})
      formstest::AddField(foot, plat::data::CreateField(ftWideString, module), name, 10);
    foot->SetDataSetField(nested);
    source = plat::Create<plat::data::DataSource>(module);
    source->SetDataSet(foot);
    // Attached before SetFootInfo, so the tests can show that the module's upkeep is added to an
    // existing handler and does not replace it.
    foot->AfterPost = plat::data::DataSetNotifyEvent::From([this](plat::data::DataSet*) { ++ownAfterPosts; });
    body->CreateDataSet();
    foot->Open();
    for (const char16_t* line : {u"0001", u"0002"}) {
      body->AppendRecord({Variant(line)});
      // The body row is put back into edit so that the nested rows are added to it and posted
      // together with it.
      body->Edit();
      for (const char16_t* sub : {u"01", u"02"}) foot->AppendRecord({Variant(line), Variant(sub), Variant(u"n")});
      body->Post();
    }
    // The key fields, the switch and the datasets are in place before SetFootInfo runs, as it sets
    // up the clone from them.
    module->FootKeys = u"TF003,TF004";
    module->CreateDualFoot = true;
    module->SetFootInfo();
    // Filling the sub-detail has already posted four rows through the handler; the count restarts
    // so that a test sees only its own posts.
    ownAfterPosts = 0;
  }
  // The clone's rows as "TF003/TF004:NOTE" in key order.
  Rows Clone() {
    ClientDataSet* clone = module->cdsFoot1Clone();
    // Sorting by both keys makes the result independent of the order of changes. The index stays
    // set on the module's clone afterwards.
    clone->SetIndexFieldNames(u"TF003;TF004");
    Rows out;
    for (clone->First(); !clone->Eof(); clone->Next())
      out.push_back(datatest::S(clone->FieldByName(u"TF003")->AsWideString()) + "/" +
                    datatest::S(clone->FieldByName(u"TF004")->AsWideString()) + ":" +
                    datatest::S(clone->FieldByName(u"NOTE")->AsWideString()));
    return out;
  }

  TdmDouble* module = nullptr;
  ClientDataSet* body = nullptr;
  ClientDataSet* foot = nullptr;
  plat::data::DataSource* source = nullptr;
  int ownAfterPosts = 0;
};

TEST_F(DualFootTest, TheSubDetailCloneHoldsTheRowsOfEveryBodyRowAndFollowsTheirChanges) {
  EXPECT_EQ(module->cdsDualFoot(), foot);
  EXPECT_EQ(module->dsDualFoot(), source);
  ASSERT_NE(module->cdsFoot1Clone(), nullptr);
  EXPECT_EQ(module->dsFootClone()->DataSet(), module->cdsFoot1Clone());
  // The nested dataset shows one body line at a time, so the four rows can only come from going
  // through both body lines.
  ASSERT_TRUE(module->CopyFootToClone());
  EXPECT_EQ(Clone(), (Rows{"0001/01:n", "0001/02:n", "0002/01:n", "0002/02:n"}));
  EXPECT_EQ(body->FieldByName(u"TD003")->AsWideString(), u"0002");  // position kept

  body->First();
  foot->Last();
  foot->Edit();
  EXPECT_EQ(module->GetFootKeyValues(u"|"), u"0001|02");
  // The key itself changes from 02 to 09. The clone below holds 09 and no 02, so the row was found
  // by its old keys and not added a second time.
  foot->FieldByName(u"TF004")->SetAsString(u"09");
  foot->FieldByName(u"NOTE")->SetAsString(u"edited");
  foot->Post();
  foot->AppendRecord({Variant(u"0001"), Variant(u"03"), Variant(u"new")});
  // In order of entry the current line's rows are now 01, 09 and 03, so this goes to 01, the row
  // missing from the clone afterwards.
  foot->First();
  foot->Delete();
  EXPECT_EQ(Clone(), (Rows{"0001/03:new", "0001/09:edited", "0002/01:n", "0002/02:n"}));
  // The sub-detail's own handler still runs, after the upkeep is chained in.
  EXPECT_EQ(ownAfterPosts, 2);

  // Switched off, the upkeep leaves the clone alone.
  module->CreateDualFoot = false;
  foot->Edit();
  foot->FieldByName(u"NOTE")->SetAsString(u"ignored");
  foot->Post();
  // With the switch off the call still answers true but copies nothing; otherwise the note
  // "ignored" would appear in the clone.
  EXPECT_TRUE(module->CopyFootToClone());
  EXPECT_EQ(Clone(), (Rows{"0001/03:new", "0001/09:edited", "0002/01:n", "0002/02:n"}));
}

}  // namespace

TEST_F(DualFootTest, TheBodyKeysReachEverySubDetailRowOfTheCurrentLine) {
  plat::StringList server;
  // Names the sub-detail fields that receive the body keys, paired by position with the list given
  // to SetBodyKeys: TD001 goes to TF001 and TD003 to TF003. The blanks around the comma are not
  // part of the names.
  server.Add(u"F11_KEY=TF001 , TF003");
  brokers->SetServer(server);
  module->SetBodyKeys(u"TD001,TD003");
  // Fills the clone while the sub-detail still has its old keys, so the later changes have rows to
  // find.
  ASSERT_TRUE(module->CopyFootToClone());
  body->First();
  body->Edit();
  body->FieldByName(u"TD001")->SetAsString(u"SO");
  body->FieldByName(u"TD003")->SetAsString(u"0007");
  body->Post();
  // Copies from the current body row, so it follows the Post that gave the line its new number.
  // Until then both sub-detail rows still carry 0001.
  module->SetFootKeyFromBody(foot);
  Rows keys;
  for (foot->First(); !foot->Eof(); foot->Next())
    keys.push_back(datatest::S(foot->FieldByName(u"TF001")->AsWideString()) + "/" +
                   datatest::S(foot->FieldByName(u"TF003")->AsWideString()));
  EXPECT_EQ(keys, (Rows{"SO/0007", "SO/0007"}));
  // The clone followed the key changes row by row.
  EXPECT_EQ(Clone(), (Rows{"0002/01:n", "0002/02:n", "0007/01:n", "0007/02:n"}));
}
