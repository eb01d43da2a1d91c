// Grid filters of the base window: values typed the way masked fields show
// them (thousands marks, percent signs, dates in the company's date order,
// times with colons) reach the filter in the form the dataset stores; a
// value that cannot be rewritten marks its field, whose criteria go at the
// next change of the filter. The rewrites are tables of cases; the window's
// handlers run on a browse grid of a small window against the application
// server in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/GridFilterValues.h"
#include "platform/core/Locale.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridFilter.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

using gridfilter::NumberKind;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::dbui::GridColumn;

namespace {

using formstest::kAllRights;

// ---- The rewrites -------------------------------------------------------------------------------

TEST(GridFilterValues, TheStripListHoldsTheMasksLiteralsAndBlanksButNotTheDecimalSeparator) {
  struct Case {
    const char16_t* mask;
    char16_t decimal;
    const char* strip;
  } cases[] = {
      {u"#,##0.00;1; ", u'.', "' ,"},
      {u"#.##0,00;1; ", u',', "' ."},
      {u"###.##%;1; ", u'.', "' %"},
      {u"99:99:99;1;_", u'.', "'_:"},
      {u"", u'.', "'"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(gridfilter::MaskStripCharacters(c.mask, c.decimal)), c.strip) << U8(c.mask);
}

TEST(GridFilterValues, NumbersLoseTheirMaskLiteralsAndPercentsBecomeFractions) {
  struct Case {
    const char16_t* mask;
    char16_t decimal;
    NumberKind kind;
    const char16_t* typed;
    bool read;
    const char* stored;
  } cases[] = {
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u"1,234.50", true, "1234.5"},
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u" 1,234.50 ", true, "1234.5"},
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u"'1,000", true, "1000"},
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u"-12", true, "-12"},
      {u"#.##0,00;1; ", u',', NumberKind::Plain, u"1.234,50", true, "1234,5"},
      {u"###.##%;1; ", u'.', NumberKind::Percent, u"12.5%", true, "0.125"},
      {u"###.##%;1; ", u'.', NumberKind::Discount, u"10", true, "0.9"},
      {u"###.##%;1; ", u'.', NumberKind::Discount, u"100%", true, "0"},
      {u"###.##%;1; ", u'.', NumberKind::Discount, u"150", true, "0.5"},
      // A thousands mark the mask does not show is no part of a number.
      {u"##0.00;1; ", u'.', NumberKind::Plain, u"1,234.50", false, ""},
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u"abc", false, ""},
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u"", false, ""},
      {u"#,##0.00;1; ", u'.', NumberKind::Plain, u", ,", false, ""},
  };
  for (const Case& c : cases) {
    WideString stored = u"left over";
    const WideString strip = gridfilter::MaskStripCharacters(c.mask, c.decimal);
    EXPECT_EQ(gridfilter::NumberValue(strip, c.typed, c.decimal, c.kind, stored), c.read) << U8(c.typed);
    EXPECT_EQ(U8(stored), c.stored) << U8(c.typed);
  }
}

TEST(GridFilterValues, DatesOfEveryOrderBecomeYearMonthDay) {
  struct Case {
    int dateType;
    const char16_t* typed;
    const char* stored;
  } cases[] = {
      // One day typed in three orders.
      {1, u"2013/03/15", "20130315"},
      {3, u"15/03/2013", "20130315"},
      {5, u"102/03/15", "20130315"},
      {2, u"03/15/2013", "20130315"},
      {4, u"99/12/31", "20101231"},
      {1, u"'2013/03/15'", "20130315"},
      {1, u"2013-03-15", "20130315"},
      // Year-months and years: the pieces past the end are empty.
      {1, u"2013/03", "201303"},
      {5, u"102/03", "201303"},
      {1, u"2013", "2013"},
      {4, u"99", "2010"},
      // A ROC year that is no number keeps its text.
      {4, u"ab/12/31", "ab1231"},
      {6, u"13/03/15", ""},
      {0, u"2013/03/15", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U8(gridfilter::DateValue(c.typed, c.dateType)), c.stored) << c.dateType << " " << U8(c.typed);
}

TEST(GridFilterValues, TimesAndMonthDaysLoseTheirSeparators) {
  struct Case {
    const char16_t* typed;
    const char* time;
    const char* monthDay;  // under the date separator "/"
  } cases[] = {
      {u"10:20:30", "102030", "10:20:30"}, {u" '10:20' ", "1020", "10:20"}, {u"0012:30:00", "00123000", "0012:30:00"},
      {u"03/15", "03/15", "0315"},         {u"'03/15'", "03/15", "0315"},   {u"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(gridfilter::TimeValue(c.typed)), c.time) << U8(c.typed);
    EXPECT_EQ(U8(gridfilter::MonthDayValue(c.typed, u"/")), c.monthDay) << U8(c.typed);
  }
  EXPECT_EQ(U8(gridfilter::MonthDayValue(u"03-15", u"-")), "0315");
  EXPECT_EQ(U8(gridfilter::MonthDayValue(u"03-15", u"")), "03-15");
}

// ---- The window's handlers on a browse grid --------------------------------------------------

// The base test window with a browse grid of its own over the main dataset,
// its filter wired to the base window's handlers as the single-table
// window wires its browse grid the first time the browse panel shows.
class TfrmFilterTestWindow : public basetest::TfrmBaseTestWindow {
 public:
  PLAT_DECLARE_CLASS(TfrmFilterTestWindow)
  explicit TfrmFilterTestWindow(plat::Component* AOwner) : TfrmBaseTestWindow(AOwner) {}

  void ShowBrowse() {
    if (browse) return;
    browse = plat::Create<plat::dbui::DBTableView>(this);
    browse->SetName(u"cxGridBrowseDBTableView1");
    browse->DBController()->SetDataSource(dm()->dsMain);
    for (const char16_t* field : {u"BA001", u"BA002", u"BA003", u"BA004"}) {
      GridColumn* c = browse->CreateColumn();
      c->SetName(u"cxGridBrowseDBTableView1" + WideString(field));
      c->DataBinding()->SetFieldName(field);
    }
    plat::dbui::FilterCriteria& filter = browse->Filter();
    filter.OnBeforeChange =
        plat::dbui::FilterBeforeChangeEvent::Bind<&TfrmBase::cxGridDataControllerFilterBeforeChange>(this);
    filter.OnFormatFilterTextValue =
        plat::dbui::FilterFormatTextValueEvent::Bind<&TfrmBase::cxGridDataControllerFilterFormatFilterTextValue>(this);
  }

  GridColumn* Column(WideView field) const { return browse->GetColumnByFieldName(field); }

  plat::dbui::DBTableView* browse = nullptr;
};

PLAT_DEFINE_CLASS(TfrmFilterTestWindow, basetest::TfrmBaseTestWindow);

// Rows of TSTBA whose columns hold what masked fields store: BA002 a time
// "hhnnss", BA003 a date "YYYYMMDD", BA004 an amount.
class BaseFilterWindowTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", kAllRights);
    db->ExecuteScript(
        uR"sql(
UPDATE TSTBA SET BA002 = '102030', BA003 = '20130315', BA004 = 10 WHERE BA001 = 'B001';
UPDATE TSTBA SET BA002 = '083000', BA003 = '20130316', BA004 = 0.9 WHERE BA001 = 'B002';
UPDATE TSTBA SET BA002 = '083000', BA003 = '20130315', BA004 = 1234.5 WHERE BA001 = 'B003';
UPDATE TSTBA SET BA002 = '170000', BA003 = '20140101', BA004 = 0.1 WHERE BA001 = 'B004';
)sql");
  }

  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }

  // The window started, every row queried, the browse grid shown and the
  // fields masked as their kinds mask them.
  TfrmFilterTestWindow* Start() {
    form = plat::Create<TfrmFilterTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    EXPECT_TRUE(StartWindow(*form));
    EXPECT_TRUE(form->DoMyQuery());
    form->ShowBrowse();
    Field(u"BA002")->SetEditMask(form->FDM->HHMMSSFieldEditMask());
    Field(u"BA003")->SetEditMask(form->FDM->DateFieldEditMask());
    Field(u"BA004")->SetEditMask(u"#,##0.00;1; ");
    return form;
  }

  plat::data::Field* Field(WideView name) const { return form->MainDataSet()->FieldByName(name); }

  // A person types into the filter row of a column.
  void Type(WideView field, WideView text) { form->browse->SetFilterRowText(form->Column(field), text); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < form->browse->RowCount(); ++r)
      out.push_back(U8(plat::VarToStr(form->browse->RowValue(r, form->Column(u"BA001")))));
    return out;
  }

  std::string Applied() const { return U8(form->browse->Filter().AppliedFilterText()); }

  TfrmFilterTestWindow* form = nullptr;
};

using Rows_t = std::vector<std::string>;

TEST_F(BaseFilterWindowTest, TypedValuesFilterTheRowsByWhatTheDatasetStores) {
  Start();
  Type(u"BA004", u"1,234.50");
  EXPECT_EQ(Applied(), "BA004 = '1234.5'");
  EXPECT_EQ(Rows(), (Rows_t{"B003"}));

  Type(u"BA004", u"");
  Type(u"BA003", u"2013/03/15");
  EXPECT_EQ(Applied(), "BA003 = '20130315'");
  EXPECT_EQ(Rows(), (Rows_t{"B001", "B003"}));

  Type(u"BA002", u"08:30:00");
  EXPECT_EQ(Applied(), "BA003 = '20130315' AND BA002 = '083000'");
  EXPECT_EQ(Rows(), (Rows_t{"B003"}));
  EXPECT_EQ(U8(form->FFreeFilterFieldName), "");
  // The strip list of the amount's mask was made once and kept.
  EXPECT_EQ(U8(form->FEditMaskList.at(u"#,##0.00;1; ")), "' ,");
}

TEST_F(BaseFilterWindowTest, AFieldWithoutAKnownMaskFiltersOnWhatWasTyped) {
  Start();
  Field(u"BA001")->SetEditMask(u">LL999;1; ");
  Type(u"BA001", u"B00_");
  EXPECT_EQ(Applied(), "BA001 LIKE 'B00_'");
  EXPECT_EQ(Rows(), (Rows_t{"B001", "B002", "B003", "B004"}));
  EXPECT_EQ(U8(form->FFreeFilterFieldName), "");
}

TEST_F(BaseFilterWindowTest, ANumberThatIsNoneMarksItsFieldAndItsCriteriaGoAtTheNextChange) {
  Start();
  plat::dbui::FilterCriteria& filter = form->browse->Filter();
  filter.BeginUpdate();
  filter.AddItem(form->Column(u"BA004"), plat::dbui::foEqual, Variant(u"abc"));
  filter.AddItem(form->Column(u"BA004"), plat::dbui::foGreater, Variant(u"x1"));
  filter.EndUpdate();
  EXPECT_EQ(Applied(), "BA004 = 'abc' AND BA004 > 'x1'") << "kept as typed";
  EXPECT_EQ(U8(form->FFreeFilterFieldName), "BA004,") << "marked once";
  EXPECT_EQ(Rows(), Rows_t{});

  Type(u"BA001", u"B00_");
  EXPECT_TRUE(filter.FindItemsByColumn(form->Column(u"BA004")).empty());
  EXPECT_EQ(Applied(), "BA001 LIKE 'B00_'");
  EXPECT_EQ(Rows(), (Rows_t{"B001", "B002", "B003", "B004"}));
  EXPECT_EQ(U8(form->FFreeFilterFieldName), "");
}

TEST_F(BaseFilterWindowTest, ADateOfNoKnownOrderFiltersOnNothingAndMarksItsField) {
  Start();
  form->FDateType = 6;
  form->FDM->SetDateType(6);
  Field(u"BA003")->SetEditMask(form->FDM->DateFieldEditMask());
  Type(u"BA003", u"13/03/15");
  EXPECT_EQ(Applied(), "BA003 = ''");
  EXPECT_EQ(U8(form->FFreeFilterFieldName), "BA003,");
  EXPECT_EQ(Rows(), Rows_t{});
}

TEST_F(BaseFilterWindowTest, UnderDiscountDisplayADiscountFieldFiltersOnThePartPaid) {
  db->Execute(u"INSERT INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', 'SYS026', '4')", {});
  struct Case {
    bool discountField;
    const char* applied;
    Rows_t rows;
  } cases[] = {
      {true, "BA004 = '0.9'", {"B002"}},
      {false, "BA004 = '0.1'", {"B004"}},
  };
  for (const Case& c : cases) {
    Start();
    plat::data::Field* amount = Field(u"BA004");
    amount->SetEditMask(form->FDM->PercentFieldEditMask());
    if (c.discountField)
      amount->OnSetText = plat::data::FieldSetTextEvent::Bind<&TdmRadical::DiscountFieldSetText>(form->FDM);
    Type(u"BA004", u"10");
    EXPECT_EQ(Applied(), c.applied);
    EXPECT_EQ(Rows(), c.rows);
    form->Free();
    form = nullptr;
  }
}

TEST_F(BaseFilterWindowTest, NumbersAreReadWithTheLoginsDecimalSeparator) {
  Start();
  form->FEnvData = plat::VarArrayOf({Variant(u"/"), Variant(u":"), Variant(u","), Variant(u".")});
  WideString stored;
  EXPECT_TRUE(form->NumericalFilterAnalysis(u"#.##0,00;1; ", u"1.234,50", stored, u"1"));
  EXPECT_EQ(U8(stored), "1234,5");
  EXPECT_FALSE(form->NumericalFilterAnalysis(u"#.##0,00;1; ", u"12:30", stored, u"1"));
  EXPECT_EQ(U8(stored), "");

  // A sub-detail window has no login of its own: its owner's separator
  // counts, not its own.
  auto* body = plat::Create<basetest::TfrmBaseTestWindow>(form);
  body->FIsZqSimpleBodyCF = true;
  body->FEnvData = plat::VarArrayOf({Variant(u"/"), Variant(u":"), Variant(u"."), Variant(u",")});
  EXPECT_TRUE(body->NumericalFilterAnalysis(u"#.##0,00;1; ", u"1.234,50", stored, u"1"));
  EXPECT_EQ(U8(stored), "1234,5");
}

TEST_F(BaseFilterWindowTest, AMonthDayLosesTheCompanysDateSeparator) {
  Start();
  Field(u"BA003")->SetEditMask(form->FDM->MDFieldEditMask());
  Type(u"BA003", u"03/16");
  EXPECT_EQ(Applied(), "BA003 = '0316'");
  Type(u"BA003", u"/");
  EXPECT_EQ(Applied(), "BA003 = ''");
  EXPECT_EQ(U8(form->FFreeFilterFieldName), "BA003,");
}

}  // namespace
