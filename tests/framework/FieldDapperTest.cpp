// The body fields' read-only state moved into the body grid's columns: the
// fields designed read-only are recorded and unlocked, and their columns
// follow the document's phase, while rules may switch single columns.
#include <gtest/gtest.h>

#include "framework/double/FieldDapper.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "tests/platform/data/DataTestSupport.h"

using datatest::Def;
using plat::WideString;
using plat::data::ftFloat;
using plat::data::ftWideString;
using plat::dbui::DBBandedTableView;
using plat::dbui::GridColumn;

namespace {

class FieldDapperTest : public datatest::DataFixture {
 protected:
  void SetUp() override {
    body = Local({Def(u"TD003", ftWideString, 4), Def(u"TD004", ftWideString, 20), Def(u"TD011", ftFloat),
                  Def(u"TD012", ftFloat), Def(u"TD020", ftWideString, 10)},
                 {{u"0001", u"A", 1.0, 2.0, u"x"}}, u"cdsBody1");
    // Designed read-only: a price and an amount; TD020 has no column.
    for (const char16_t* name : {u"TD011", u"TD012", u"TD020"}) body->FieldByName(name)->SetReadOnly(true);
    view = plat::Create<DBBandedTableView>(root_);
    view->AddBand();
    view->AddBand();
    for (const char16_t* name : {u"TD003", u"TD004", u"TD011", u"TD012"}) {
      GridColumn* c = view->CreateColumn();
      c->DataBinding()->SetFieldName(name);
      c->Position()->SetBandIndex(1);
    }
    dapper.reset(plat::Create<TQvFieldDapper>());
    dapper->SetDataset(body);
    dapper->SetView(view);
  }

  // The columns that accept input, in column order.
  std::string Editable() const {
    std::string out;
    for (int i = 0; i < view->ColumnCount(); ++i)
      if (view->Columns(i)->Editing()) out += datatest::S(view->Columns(i)->DataBinding()->FieldName()) + " ";
    return out;
  }

  plat::data::ClientDataSet* body = nullptr;
  DBBandedTableView* view = nullptr;
  plat::Owned<TQvFieldDapper> dapper;
};

TEST_F(FieldDapperTest, DesignedReadOnlyFieldsAreRecordedAndWritableByCode) {
  ASSERT_TRUE(dapper->ExtractFieldReadonlyProperty());
  EXPECT_EQ(dapper->FieldList().DelimitedText(), u"TD011,TD012,TD020");
  for (plat::data::Field* f : body->Fields()) EXPECT_FALSE(f->ReadOnly()) << datatest::S(f->FieldName());
  body->Edit();
  body->FieldByName(u"TD012")->SetAsFloat(9.5);
  body->Post();
  EXPECT_DOUBLE_EQ(body->FieldByName(u"TD012")->AsFloat(), 9.5);
  // Recording does not touch the columns yet.
  EXPECT_EQ(Editable(), "TD003 TD004 TD011 TD012 ");
}

TEST_F(FieldDapperTest, RecordedColumnsFollowThePhaseAndASwitchIsAppliedOnce) {
  ASSERT_TRUE(dapper->ExtractFieldReadonlyProperty());
  struct Step {
    const char* name;
    bool state, mdf;
    bool answer;
    std::string editable;
  } steps[] = {
      {"into edit", true, false, true, "TD003 TD004 "},
      {"edit again", true, false, false, "TD003 TD004 "},
      {"back to browse", false, false, true, "TD003 TD004 TD011 TD012 "},
      {"browse again", false, false, false, "TD003 TD004 TD011 TD012 "},
      {"forced browse", false, true, true, "TD003 TD004 TD011 TD012 "},
      {"forced edit", true, true, true, "TD003 TD004 "},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(dapper->SwitchState(s.state, s.mdf), s.answer);
    EXPECT_EQ(dapper->SwitchedState(), s.state);
    EXPECT_EQ(Editable(), s.editable);
  }
}

TEST_F(FieldDapperTest, RulesSwitchSingleColumnsUntilThePhaseChangesAgain) {
  ASSERT_TRUE(dapper->ExtractFieldReadonlyProperty());
  ASSERT_TRUE(dapper->SwitchState(true, false));
  // A rule opens a recorded price and closes a field that was never recorded.
  EXPECT_FALSE(dapper->DynamicSetFieldReadOnly(body->FieldByName(u"TD011"), false));
  EXPECT_FALSE(dapper->DynamicSetFieldReadOnly(body->FieldByName(u"TD004"), true));
  EXPECT_FALSE(dapper->DynamicSetFieldReadOnly(body->FieldByName(u"TD020"), false));  // no column
  EXPECT_EQ(Editable(), "TD003 TD011 ");
  EXPECT_EQ(dapper->FieldList().DelimitedText(), u"TD011,TD012,TD020");
  EXPECT_TRUE(dapper->SwitchedState());

  // Browse, then edit again: the recorded price is closed once more, the
  // other column keeps what the rule gave it.
  ASSERT_TRUE(dapper->SwitchState(false, false));
  ASSERT_TRUE(dapper->SwitchState(true, false));
  EXPECT_EQ(Editable(), "TD003 ");

  EXPECT_FALSE(dapper->Clean());
  EXPECT_EQ(Editable(), "TD003 TD004 TD011 TD012 ");
  EXPECT_FALSE(dapper->Reset());
}

TEST_F(FieldDapperTest, WithoutAViewNothingIsSwitchedButTheStateIsKept) {
  dapper->SetView(nullptr);
  ASSERT_TRUE(dapper->ExtractFieldReadonlyProperty());
  EXPECT_TRUE(dapper->SwitchState(true, false));
  EXPECT_TRUE(dapper->SwitchedState());
  EXPECT_FALSE(dapper->DynamicSetFieldReadOnly(body->FieldByName(u"TD011"), true));
  EXPECT_EQ(Editable(), "TD003 TD004 TD011 TD012 ");
}

TEST_F(FieldDapperTest, ADapperGivenNoDatasetRecordsNothing) {
  dapper->SetDataset(nullptr);
  EXPECT_FALSE(dapper->ExtractFieldReadonlyProperty());
  EXPECT_EQ(dapper->FieldList().Count(), 0u);
  EXPECT_TRUE(body->FieldByName(u"TD011")->ReadOnly());
}

}  // namespace
