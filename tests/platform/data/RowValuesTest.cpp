// The values of posted rows: every kind of value reads back as it was
// written, long texts stay shared, edits taken back restore the values, and
// rows keep working when columns join the schema after them.
#include <gtest/gtest.h>

#include "platform/data/DataSetImpl.h"
#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

struct ValueCase {
  const char* name;
  Variant value;
};

std::vector<ValueCase> EveryKindOfValue() {
  return {
      {"unassigned", Variant()},
      {"null", Variant::Null()},
      {"true", Variant(true)},
      {"false", Variant(false)},
      {"smallint", Variant(static_cast<short>(-7))},
      {"integer", Variant(-123456)},
      {"int64", Variant(static_cast<long long>(1) << 40)},
      {"byte", Variant(static_cast<unsigned char>(200))},
      {"double", Variant(0.1)},
      {"negative zero", Variant(-0.0)},
      {"currency", Variant(Currency{-123456789})},
      {"date", Variant(DateTime{45000.75})},
      {"empty text", Variant(u"")},
      {"text of 8", Variant(u"ABCDEFGH")},
      {"text of 9", Variant(u"ABCDEFGHI")},
      {"text of 14", Variant(u"ABCDEFGHIJKLMN")},
      {"latin-1 text", Variant(u"\u00e9t\u00e9 \u00e0")},
      {"non-latin-1 text", Variant(u"\u03a9")},
      {"long text", Variant(u"a text well beyond what a cell holds in place")},
      {"array", VarArrayOf({1, u"x", Variant::Null()})},
      {"array of arrays", VarArrayOf({VarArrayOf({2.5}), u""})},
  };
}

// A row holds any value, whether it fits its cell or lies boxed, and a value
// written over another frees what the other held.
TEST(RowCells, EveryKindOfValueReadsBackIdentical) {
  const std::vector<ValueCase> cases = EveryKindOfValue();
  plat::data::detail::RowPtr row = plat::data::detail::Row::Make(3);
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(row->Get(0).IsNull());
    row->Set(1, c.value);
    EXPECT_TRUE(row->Get(1).Identical(c.value)) << row->Get(1);
    EXPECT_TRUE(row->Get(2).IsNull());
  }
  std::vector<Variant> all;
  for (const ValueCase& c : cases) all.push_back(c.value);
  std::vector<Variant> taken = all;
  plat::data::detail::RowPtr wide = plat::data::detail::Row::Make(4);  // fewer cells than values
  wide->Take(taken);
  std::vector<Variant> back;
  wide->ReadAll(back);
  ASSERT_EQ(back.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(back[i].Identical(all[i])) << cases[i].name;
  EXPECT_TRUE(wide->Get(static_cast<int>(all.size())).IsNull());
  // Fewer values than cells: the rest become Null.
  std::vector<Variant> one = {Variant(u"one long text to box, then dropped")};
  wide->Take(one);
  EXPECT_EQ(wide->Width(), 4u);
  EXPECT_EQ(S(wide->Get(0)), "one long text to box, then dropped");
  EXPECT_TRUE(wide->Get(3).IsNull());
}

class RowValues : public DataFixture {};

// Through the whole dataset: what a field shows while the row is edited is
// what it shows once the row is posted and read again.
TEST_F(RowValues, PostedRowsReadBackWhatTheFieldsHeld) {
  struct Column {
    FieldDef def;
    Variant value;
  };
  const std::vector<Column> columns = {
      {Def(u"S0", ftWideString, 40), Variant(u"")},
      {Def(u"S8", ftWideString, 40), Variant(u"ABCDEFGH")},
      {Def(u"S9", ftWideString, 40), Variant(u"ABCDEFGHI")},
      {Def(u"SW", ftWideString, 40), Variant(u"\u03a9\u03bc\u03b5\u03b3\u03b1")},
      {Def(u"SL", ftString, 40), Variant(u"a text longer than any cell holds")},
      {Def(u"I", ftInteger), Variant(-42)},
      {Def(u"SI", ftSmallint), Variant(12)},
      {Def(u"L", ftLargeint), Variant(static_cast<long long>(1) << 50)},
      {Def(u"F", ftFloat), Variant(-1.25)},
      {Def(u"C", ftCurrency), Variant(3.5)},
      {Def(u"B", ftBCD, 4), Variant(Currency{12345})},
      {Def(u"D", ftDate), Variant(DateTime{45123.0})},
      {Def(u"DT", ftDateTime), Variant(DateTime{45123.5})},
      {Def(u"BO", ftBoolean), Variant(true)},
      {Def(u"M", ftMemo), Variant(u"memo")},
  };
  std::vector<FieldDef> defs;
  for (const Column& c : columns) defs.push_back(c.def);
  ClientDataSet* cds = Local(defs);
  std::vector<Variant> edited;
  cds->Append();
  for (const Column& c : columns) cds->FieldByName(c.def.Name)->SetValue(c.value);
  for (const Column& c : columns) edited.push_back(cds->FieldByName(c.def.Name)->Value());
  cds->Post();
  cds->Append();  // every column left Null
  cds->Post();
  cds->First();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(S(columns[i].def.Name));
    EXPECT_FALSE(edited[i].IsEmptyOrNull());
    EXPECT_TRUE(cds->FieldByName(columns[i].def.Name)->Value().Identical(edited[i]));
  }
  cds->Next();
  for (const Column& c : columns) EXPECT_TRUE(cds->FieldByName(c.def.Name)->IsNull()) << S(c.def.Name);
}

TEST_F(RowValues, ALongTextWrittenToManyRowsIsHeldOnce) {
  ClientDataSet* cds = Local({Def(u"T", ftWideString, 100)});
  const Variant text(u"one text for every row, long enough to be shared");
  Variant::TextBuffer buffer;
  const char16_t* chars = text.StringView(buffer).data();
  for (int i = 0; i < 3; ++i) AppendRow(cds, {text});
  for (cds->First(); !cds->Eof(); cds->Next()) {
    const Variant v = cds->FieldByName(u"T")->Value();
    Variant::TextBuffer own;
    EXPECT_EQ(v.StringView(own).data(), chars);
  }
}

class TakingBack : public DataFixture {
 protected:
  void SetUp() override {
    cds = Local({Def(u"K", ftInteger), Def(u"SHORT", ftWideString, 10), Def(u"LONG", ftWideString, 60),
                 Def(u"DAY", ftDate), Def(u"AMT", ftFloat)},
                {{1, u"abc", u"a first long text that the row keeps boxed", DateTime{45000.0}, 1.5},
                 {2, Variant::Null(), u"a second long text that the row keeps boxed", Variant::Null(), 2.5}});
    before = Rows();
  }
  std::vector<std::vector<std::string>> Rows() {
    return {Column(cds, u"K"), Column(cds, u"SHORT"), Column(cds, u"LONG"), Column(cds, u"DAY"), Column(cds, u"AMT")};
  }
  void EditFirstRow() {
    cds->First();
    cds->Edit();
    cds->FieldByName(u"SHORT")->SetValue(Variant::Null());
    cds->FieldByName(u"LONG")->SetAsString(u"x");
    cds->FieldByName(u"DAY")->SetValue(Variant(DateTime{46000.0}));
    cds->FieldByName(u"AMT")->SetAsFloat(-7);
  }
  ClientDataSet* cds = nullptr;
  std::vector<std::vector<std::string>> before;
};

TEST_F(TakingBack, EveryWayBackRestoresTheValues) {
  struct Way {
    const char* name;
    std::function<void()> back;
  };
  const std::vector<Way> ways = {
      {"cancel", [&] { cds->Cancel(); }},
      {"undo", [&] { (cds->Post(), cds->UndoLastChange(true)); }},
      {"cancel updates", [&] { (cds->Post(), cds->CancelUpdates()); }},
      {"revert record", [&] { (cds->Post(), cds->First(), cds->RevertRecord()); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    EditFirstRow();
    w.back();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(cds->ChangeCount(), 0);
  }
}

TEST_F(TakingBack, OldValuesAreTheValuesBeforeTheFirstChange) {
  EditFirstRow();
  cds->Post();
  cds->Edit();
  cds->FieldByName(u"LONG")->SetAsString(u"y");
  cds->Post();
  cds->First();
  EXPECT_EQ(S(cds->FieldByName(u"LONG")->OldValue()), "a first long text that the row keeps boxed");
  EXPECT_EQ(S(cds->FieldByName(u"SHORT")->OldValue()), "abc");
  EXPECT_EQ(S(cds->FieldByName(u"LONG")->Value()), "y");
  // One step back is the first edit, not the original.
  cds->UndoLastChange(true);
  EXPECT_EQ(S(cds->FieldByName(u"LONG")->Value()), "x");
  EXPECT_TRUE(cds->FieldByName(u"SHORT")->IsNull());
  cds->UndoLastChange(true);
  EXPECT_EQ(Rows(), before);
}

// A bookmark keeps its row even when nothing else does: the row is gone
// from the dataset, and the bookmark says so.
TEST_F(TakingBack, ABookmarkOutlivesItsDroppedRow) {
  cds->Append();
  cds->FieldByName(u"K")->SetAsInteger(3);
  cds->Post();
  Bookmark mark = cds->GetBookmark();
  cds->Delete();
  cds->MergeChangeLog();
  EXPECT_FALSE(cds->BookmarkValid(mark));
  EXPECT_THROW(cds->GotoBookmark(mark), DatabaseError);
  EXPECT_EQ(Rows(), before);
}

// A clone with a calculated field adds its column to the rows' shared
// schema after the rows were made: their values beyond their cells are kept
// as well, and rows posted afterwards hold the new column too.
TEST_F(RowValues, ColumnsAddedAfterTheRowsWereMade) {
  ClientDataSet* source =
      Local({Def(u"ID", ftInteger), Def(u"NAME", ftWideString, 20)}, {{1, u"one"}, {2, u"a name beyond a cell"}});
  auto* clone = new ClientDataSet(root_);
  clone->SetName(u"clone");
  AddField(clone, ftInteger, u"ID");
  AddField(clone, ftWideString, u"NAME", 20);
  Field* twice = AddField(clone, ftWideString, u"TWICE", 50);
  twice->SetFieldKind(fkInternalCalc);
  clone->OnCalcFields = DataSetNotifyEvent::From([](DataSet* ds) {
    const WideString name = ds->FieldByName(u"NAME")->AsString();
    ds->FieldByName(u"TWICE")->SetAsString(name + u"/" + name);
  });
  clone->CloneCursor(source, true);
  EXPECT_EQ(Column(clone, u"TWICE"),
            (std::vector<std::string>{"one/one", "a name beyond a cell/a name beyond a cell"}));

  source->Last();
  source->Edit();
  source->FieldByName(u"NAME")->SetAsString(u"two");
  source->Post();
  source->Append();
  source->FieldByName(u"ID")->SetAsInteger(3);
  source->FieldByName(u"NAME")->SetAsString(u"three");
  source->Post();
  EXPECT_EQ(Column(source, u"NAME"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Column(clone, u"ID"), (std::vector<std::string>{"1", "2", "3"}));
  source->UndoLastChange(false);
  source->UndoLastChange(false);
  EXPECT_EQ(Column(clone, u"NAME"), (std::vector<std::string>{"one", "a name beyond a cell"}));
}

// A large store cuts its rows from blocks once its rows fill one: rows read,
// delete and come back the same, and the blocks go with the last of their
// rows, even one that a bookmark kept after its dataset went.
TEST_F(RowValues, LargeStoresCutTheirRowsFromBlocks) {
  std::vector<FieldDef> defs;
  for (int c = 0; c < 100; ++c) defs.push_back(Def(u"F" + IntToStr(c), ftInteger));
  ClientDataSet* cds = Local(defs);
  const std::size_t mappedBefore = plat::data::detail::RowBlocks::MappedBytes();
  constexpr int kRows = 5000;  // some 4.6 MB of rows
  for (int r = 0; r < kRows; ++r) {
    cds->Append();
    cds->Fields(0)->SetAsInteger(r);
    cds->Fields(99)->SetAsInteger(-r);
    cds->Post();
  }
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's builds keep every row on the heap
  EXPECT_GT(plat::data::detail::RowBlocks::MappedBytes(), mappedBefore);
#endif
  cds->SetRecNo(4001);
  EXPECT_EQ(cds->Fields(99)->AsInteger(), -4000);
  EXPECT_TRUE(cds->Fields(50)->IsNull());
  cds->Delete();
  EXPECT_EQ(cds->Fields(0)->AsInteger(), 4001);
  cds->UndoLastChange(true);
  EXPECT_EQ(cds->Fields(0)->AsInteger(), 4000);
  EXPECT_EQ(cds->RecordCount(), kRows);

  Bookmark mark = (cds->Last(), cds->GetBookmark());
  cds->Free();
#ifndef __SANITIZE_ADDRESS__
  EXPECT_GT(plat::data::detail::RowBlocks::MappedBytes(), mappedBefore);
#endif
  mark = Bookmark();
  EXPECT_EQ(plat::data::detail::RowBlocks::MappedBytes(), mappedBefore);
}

}  // namespace
}  // namespace datatest
