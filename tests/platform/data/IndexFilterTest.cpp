// Index order (field names and index definitions) and filters.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data/DataSetImpl.h"
#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Checks which rows a dataset shows and in what order, under indexes, filters and both together.
// The five rows are chosen to make the rules visible: names that differ only in case, a quote
// inside a name, repeated groups and one null price. Tests change the index or filter and read the
// ID column of the resulting view, so one list of IDs proves both the selection and the order.
// Edits and inserts are also followed, to see a row move, enter or leave the view when it is
// posted.
class Ordered : public DataFixture {
 protected:
  void SetUp() override {
    cds = Local(
        {Def(u"ID", ftInteger), Def(u"NAME", ftWideString, 12), Def(u"GRP", ftWideString, 2), Def(u"PRICE", ftFloat)},
        {{1, u"pear", u"B", 2.5},
         {2, u"Apple", u"A", 1.0},
         {3, u"O'Brien", u"B", Variant::Null()},
         {4, u"apple", u"A", 3.0},
         {5, u"Banana", u"C", 0.5}});
  }
  std::vector<std::string> Ids() { return Column(cds, u"ID"); }
  ClientDataSet* cds = nullptr;
};

TEST_F(Ordered, IndexesOrderTheRows) {
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::vector<std::string> ids;
  };
  // The cases run in turn on one dataset, each replacing the index of the one before. A null sorts
  // before the other values, so row 3 leads by PRICE. Case-sensitive order puts capitals first:
  // Apple, Banana, O'Brien, apple, pear.
  std::vector<Case> cases = {
      {"natural", [&] { cds->SetIndexFieldNames(u""); }, {"1", "2", "3", "4", "5"}},
      {"one field", [&] { cds->SetIndexFieldNames(u"PRICE"); }, {"3", "5", "2", "1", "4"}},
      {"two fields", [&] { cds->SetIndexFieldNames(u"GRP;ID"); }, {"2", "4", "1", "3", "5"}},
      {"case-sensitive text", [&] { cds->SetIndexFieldNames(u"NAME"); }, {"2", "5", "3", "4", "1"}},
      {"descending fields",
       [&] {
         cds->IndexDefs().Clear();
         IndexDef& d = cds->IndexDefs().Add(u"byGrpDesc", u"GRP;ID");
         // Only GRP is reversed, and ID still ascends inside each group: C gives 5, B gives 1 and
         // 3, A gives 2 and 4.
         d.DescFields = u"GRP";
         cds->SetIndexName(u"byGrpDesc");
       },
       {"5", "1", "3", "2", "4"}},
      {"all descending",
       [&] {
         cds->IndexDefs().Add(u"idDesc", u"ID", {ixDescending});
         cds->SetIndexName(u"idDesc");
       },
       {"5", "4", "3", "2", "1"}},
      {"case-insensitive",
       [&] {
         IndexDef& d = cds->IndexDefs().Add(u"nameCi", u"NAME;ID");
         // Apple and apple now have equal names, so the second key decides and row 2 comes before
         // row 4.
         d.CaseInsFields = u"NAME";
         cds->SetIndexName(u"nameCi");
       },
       {"2", "4", "5", "3", "1"}},
      {"back to natural", [&] { cds->SetIndexName(u""); }, {"1", "2", "3", "4", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(Ids(), c.ids);
  }
  EXPECT_THROW(cds->SetIndexName(u"missing"), DatabaseError);
  EXPECT_EQ(cds->IndexName(), u"");
}

// Short texts are compared where the rows keep them; the order must be the
// one the values themselves give, in either case mode.
TEST_F(DataFixture, ShortTextsSortAsTheirValuesCompare) {
  // Includes texts that are the start of others, texts that differ only in case, accented and
  // Chinese characters, an empty text and a null.
  const std::vector<Variant> names = {
      u"pear",  u"Apple",          u"apple", u"app",          u"APPLE",   u"",        Variant::Null(), u"\u00c9mile",
      u"emile", u"zebra-crossing", u"Zebra", u"\u7532\u4e59", u"a\u00e9", u"A\u00c9", u"12345678",     u"123456789"};
  std::vector<std::vector<Variant>> rows;
  // Each ID is the row's position in the list, so a sorted list of positions can be compared
  // directly with the ID column.
  for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({static_cast<int>(i), names[i]});
  ClientDataSet* cds = Local({Def(u"ID", ftInteger), Def(u"NAME", ftWideString, 20)}, rows);
  for (const bool caseInsensitive : {false, true}) {
    SCOPED_TRACE(caseInsensitive ? "case-insensitive" : "case-sensitive");
    std::vector<std::size_t> expected(names.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    // The sort must be stable because rows with equal keys keep their natural order. Without
    // regard to case Apple, apple and APPLE are equal and have to stay in that sequence.
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
      return plat::data::detail::CompareKeyValues(names[a], names[b], caseInsensitive) < 0;
    });
    std::vector<std::string> ids;
    for (std::size_t i : expected) ids.push_back(std::to_string(i));
    cds->IndexDefs().Clear();
    IndexDef& d = cds->IndexDefs().Add(u"byName", u"NAME");
    if (caseInsensitive) d.CaseInsFields = u"NAME";
    cds->SetIndexName(u"byName");
    EXPECT_EQ(Column(cds, u"ID"), ids);
    // Leaves the index before the next round clears its definition and adds one under the same
    // name.
    cds->SetIndexName(u"");
  }
}

TEST_F(Ordered, SettingIndexNamesClearsTheOtherKind) {
  cds->IndexDefs().Add(u"ix", u"ID", {ixDescending});
  cds->SetIndexName(u"ix");
  // A dataset is ordered either by a named index or by a list of fields. Setting one empties the
  // other, in both directions.
  cds->SetIndexFieldNames(u"NAME");
  EXPECT_EQ(cds->IndexName(), u"");
  cds->SetIndexName(u"ix");
  EXPECT_EQ(cds->IndexFieldNames(), u"");
}

TEST_F(Ordered, EditedAndNewRowsTakeTheirPlaceInTheIndex) {
  cds->SetIndexFieldNames(u"ID");
  cds->Locate(u"ID", 2);
  cds->Edit();
  // The new key moves the row from second to last place when it is posted.
  cds->FieldByName(u"ID")->SetAsInteger(10);
  cds->Post();
  EXPECT_EQ(cds->RecNo(), 5);  // the cursor went with its row
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 10);
  cds->First();
  // The new row is inserted ahead of the row with ID 1, so in natural order it precedes the old 4
  // and takes position 3 among 1, 4, 4 and their neighbours.
  cds->Insert();
  cds->FieldByName(u"ID")->SetAsInteger(4);  // equal keys keep the natural order
  cds->Post();
  EXPECT_EQ(cds->RecNo(), 3);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "3", "4", "4", "5", "10"}));
}

TEST_F(Ordered, FilterTexts) {
  struct Case {
    const char16_t* filter;
    std::vector<std::string> ids;
    FilterOptions options;
  };
  // A null fails the ordinary comparisons, so row 3 is missing from both PRICE < 2 and PRICE <> 1;
  // = NULL finds it just as IS NULL does. Equality minds case unless the option says otherwise,
  // and a trailing star matches the start of a text until foNoPartialCompare makes it a plain
  // character.
  std::vector<Case> cases = {
      {u"GRP='A'", {"2", "4"}, {}},
      {u"GRP = 'B' and ID > 1", {"3"}, {}},
      {u"NAME='O''Brien'", {"3"}, {}},
      {u"NAME<>'pear'", {"2", "3", "4", "5"}, {}},
      {u"PRICE < 2", {"2", "5"}, {}},
      {u"PRICE >= 2.5", {"1", "4"}, {}},
      {u"PRICE <= 1 or GRP='B'", {"1", "2", "3", "5"}, {}},
      {u"not (GRP='A' or GRP='B')", {"5"}, {}},
      {u"PRICE IS NULL", {"3"}, {}},
      {u"PRICE is not null and (ID=1 or ID=5)", {"1", "5"}, {}},
      {u"PRICE = NULL", {"3"}, {}},
      {u"PRICE <> 1", {"1", "4", "5"}, {}},
      {u"NAME = 'apple'", {"4"}, {}},
      {u"NAME = 'apple'", {"2", "4"}, {foCaseInsensitive}},
      {u"NAME = 'Ba*'", {"5"}, {}},
      {u"NAME = 'Ba*'", {}, {foNoPartialCompare}},
      {u"NAME like '%pp%'", {"2", "4"}, {}},
      {u"[GRP] = 'C'", {"5"}, {}},
      {u"ID = -1 or ID = 3", {"3"}, {}},
      {u"ID in (1, 4)", {"1", "4"}, {}},
      {u"ID > PRICE", {"2", "4", "5"}, {}},
      {u"GRP = '1'''", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(WideString(c.filter)));
    // The filter is off while options and text change, so each text takes effect together with its
    // own options.
    cds->SetFiltered(false);
    cds->SetFilterOptions(c.options);
    cds->SetFilter(c.filter);
    cds->SetFiltered(true);
    EXPECT_EQ(Ids(), c.ids);
    // The record count is that of the filtered view, not of the stored rows.
    EXPECT_EQ(cds->RecordCount(), static_cast<int>(c.ids.size()));
  }
}

TEST_F(Ordered, BadFilterTextsRaise) {
  for (const char16_t* text : {u"GRP = 'A", u"GRP = ", u"(GRP='A'", u"NOPE = 1", u"GRP == 'A' )"}) {
    SCOPED_TRACE(S(WideString(text)));
    cds->SetFiltered(false);
    // Setting a bad text while the filter is off raises nothing; the error comes when the filter
    // is turned on.
    cds->SetFilter(text);
    EXPECT_THROW(cds->SetFiltered(true), DatabaseError);
  }
}

TEST_F(Ordered, FilterCallbackAndTextMustBothAccept) {
  cds->SetFilter(u"GRP <> 'C'");
  cds->OnFilterRecord = FilterRecordEvent::From([](DataSet* ds, bool& accept) {
    EXPECT_EQ(ds->State(), dsFilter);
    // The callback accepts the odd IDs 1, 3 and 5, and the filter text then rules out 5 because
    // its group is C.
    accept = ds->FieldByName(u"ID")->AsInteger() % 2 == 1;
  });
  cds->SetFiltered(true);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(cds->Filtered());
  // A row that no longer passes leaves the view when it is posted.
  cds->First();
  cds->Edit();
  cds->FieldByName(u"GRP")->SetAsString(u"C");
  cds->Post();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"3"}));
  cds->SetFiltered(false);
  // The row that left the view was only hidden, and with the filter off there are five rows again.
  EXPECT_EQ(cds->RecordCount(), 5);
}

TEST_F(Ordered, FilterAndIndexTogether) {
  cds->SetFilter(u"GRP <> 'B'");
  cds->SetFiltered(true);
  cds->SetIndexFieldNames(u"PRICE");
  EXPECT_EQ(Ids(), (std::vector<std::string>{"5", "2", "4"}));
  cds->Append();
  cds->FieldByName(u"ID")->SetAsInteger(6);
  cds->FieldByName(u"GRP")->SetAsString(u"A");
  cds->FieldByName(u"PRICE")->SetAsFloat(2.0);
  cds->Post();
  // The new row passes the filter and its price of 2.0 lies between 1.0 and 3.0, so it is placed
  // third although it was appended. The cursor stays on it.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"5", "2", "6", "4"}));
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 6);
}

}  // namespace
}  // namespace datatest
