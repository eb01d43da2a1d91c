// Clones: two cursors over the same rows, kept in step.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

class Clones : public DataFixture {
 protected:
  void SetUp() override {
    source = Local({Def(u"ID", ftInteger), Def(u"NAME", ftWideString, 10)}, {{3, u"c"}, {1, u"a"}, {2, u"b"}});
    clone = new ClientDataSet(root_);
    clone->SetName(u"clone");
    clone->CloneCursor(source, true);
  }
  ClientDataSet* source = nullptr;
  ClientDataSet* clone = nullptr;
};

TEST_F(Clones, ChangesThroughEitherCursorShowInTheOther) {
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> names;  // as both cursors see them, natural order
  };
  std::vector<Step> steps = {
      {"edit through the source",
       [&] {
         source->Locate(u"ID", 1);
         source->Edit();
         source->FieldByName(u"NAME")->SetAsString(u"A");
         source->Post();
       },
       {"c", "A", "b"}},
      {"insert through the clone",
       [&] {
         clone->Last();
         clone->Insert();
         clone->FieldByName(u"ID")->SetAsInteger(9);
         clone->FieldByName(u"NAME")->SetAsString(u"z");
         clone->Post();
       },
       {"c", "A", "z", "b"}},
      {"delete through the source",
       [&] {
         source->Locate(u"ID", 3);
         source->Delete();
       },
       {"A", "z", "b"}},
      {"append through the clone",
       [&] {
         clone->Append();
         clone->FieldByName(u"NAME")->SetAsString(u"y");
         clone->Post();
       },
       {"A", "z", "b", "y"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    EXPECT_EQ(Column(source, u"NAME"), s.names);
    EXPECT_EQ(Column(clone, u"NAME"), s.names);
  }
  // One change log for both.
  EXPECT_EQ(source->ChangeCount(), 4);
  EXPECT_EQ(clone->ChangeCount(), 4);
}

TEST_F(Clones, EachCursorKeepsItsOwnPositionIndexAndFilter) {
  clone->SetIndexFieldNames(u"ID");
  clone->SetFilter(u"ID <> 2");
  clone->SetFiltered(true);
  EXPECT_EQ(Column(clone, u"ID"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(Column(source, u"ID"), (std::vector<std::string>{"3", "1", "2"}));
  source->Last();
  clone->First();
  EXPECT_EQ(source->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_EQ(clone->FieldByName(u"ID")->AsInteger(), 1);
  // A row edited through the source moves in the clone's index, and the
  // clone's cursor stays on the row it was on.
  source->Locate(u"ID", 3);
  source->Edit();
  source->FieldByName(u"ID")->SetAsInteger(0);
  source->Post();
  EXPECT_EQ(Column(clone, u"ID"), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(clone->FieldByName(u"ID")->AsInteger(), 1);
  // Deleting the clone's current row through the source moves it on.
  source->Locate(u"ID", 1);
  source->Delete();
  EXPECT_EQ(clone->RecordCount(), 1);
  EXPECT_EQ(clone->FieldByName(u"ID")->AsInteger(), 0);
}

TEST_F(Clones, CloneTakesTheSourcesSettingsUnlessReset) {
  source->SetIndexFieldNames(u"NAME");
  source->SetFilter(u"ID > 1");
  source->SetFiltered(true);
  auto* copy = new ClientDataSet(root_);
  copy->CloneCursor(source, false);
  EXPECT_EQ(copy->IndexFieldNames(), u"NAME");
  EXPECT_TRUE(copy->Filtered());
  EXPECT_EQ(Column(copy, u"NAME"), (std::vector<std::string>{"b", "c"}));
  auto* fresh = new ClientDataSet(root_);
  fresh->CloneCursor(source, true);
  EXPECT_FALSE(fresh->Filtered());
  EXPECT_EQ(fresh->RecordCount(), 3);
  // The clone outlives the source's close.
  source->Close();
  EXPECT_EQ(fresh->RecordCount(), 3);
}

}  // namespace
}  // namespace datatest
