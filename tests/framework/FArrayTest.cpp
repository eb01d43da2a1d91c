// The value pick list: grid and window sized to the values, the cell picked,
// and the pick written into a field.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/root/FArray.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"

namespace formstest {
namespace {

using plat::Create;
using plat::Owned;
using plat::ui::ModalStep;

// A test queues its modal steps with Script() and only then calls F2Metric or a related pick
// function: the list runs modally inside that call, so the driver must already hold the steps. The
// owner window has to exist first, as it is the first argument of those functions.
class FArrayTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    TfrmTestOwner::StaticClass();
    TfrmFArray::StaticClass();
  }
  void TearDown() override {
    // The window goes before the base teardown, which compares the number of open forms with the
    // number counted in SetUp.
    owner.reset();
    FormsTest::TearDown();
  }
  void MakeOwner(const std::string& language) {
    UseLanguage(language, "");
    owner.reset(Create<TfrmTestOwner>(nullptr));
    owner->SetCaption(u"付款條件");
  }
  // Looks at the list while it is shown, then picks a cell (or cancels).
  void Script(std::function<void(TfrmFArray&)> look, int col, int row) {
    std::vector<ModalStep> steps{ModalStep::Call([look](plat::ui::Form& f) { look(static_cast<TfrmFArray&>(f)); })};
    // A negative column stands for cancelling; the row is then ignored.
    if (col < 0) {
      steps.push_back(ModalStep::Click(u"btnCancel"));
    } else {
      // ASSERT_TRUE returns from this lambda only, so after a refused cell the test is marked
      // failed but the OK click still runs.
      steps.push_back(ModalStep::Call([col, row](plat::ui::Form& f) {
        ASSERT_TRUE(static_cast<TfrmFArray&>(f).StringGrid1->UserSelectCell(col, row));
      }));
      steps.push_back(ModalStep::Click(u"btnOK"));
    }
    driver.ScriptModal(u"frmFArray", steps);
  }
  Owned<TfrmTestOwner> owner;
};

// Builds an array value, the reverse of the Texts in the support header. For unqualified calls
// inside the unnamed namespace it hides that other function.
Variant Texts(std::initializer_list<const char16_t*> items) {
  std::vector<Variant> v;
  for (const char16_t* s : items) v.emplace_back(WideString(s));
  return Variant(plat::VarArray::Of(v));
}

TEST_F(FArrayTest, SingleValueShowsOneRowInAWindowOfAtLeast300By300) {
  MakeOwner("CHT");
  Script(
      [](TfrmFArray& d) {
        EXPECT_EQ(d.Caption(), u"付款條件");
        EXPECT_EQ(d.StringGrid1->RowCount(), 1);
        EXPECT_EQ(d.StringGrid1->ColCount(), 2);
        EXPECT_EQ(d.StringGrid1->FixedRows(), 0);
        EXPECT_EQ(d.StringGrid1->Cells(0, 0), u"1");
        EXPECT_EQ(d.StringGrid1->Cells(1, 0), u"月結");
        EXPECT_EQ(d.StringGrid1->ColWidths(0), 80);
        EXPECT_EQ(d.StringGrid1->ColWidths(1), 80);
        // Two columns of 80 and a fixed 45 make only 205, so the least width of 300 applies.
        EXPECT_EQ(d.Width(), 300);
        EXPECT_EQ(d.Height(), 300);
        // The positions fit 58 plus half of the window's width less 298: here (300 - 298) / 2 = 1
        // gives 59.
        EXPECT_EQ(d.btnOK->Left(), 59);
        EXPECT_EQ(d.btnCancel->Left(), 164);
      },
      0, 0);
  // The label is passed with blanks around it, and both the cell and the answer have it trimmed.
  // Plain values that are no arrays make a single row.
  EXPECT_EQ(F2Metric(owner.get(), Variant(u" 1 "), Variant(u"月結")), u"1");
  EXPECT_EQ(owner->FindComponent(u"frmFArray"), nullptr) << "the list is freed after use";
}

TEST_F(FArrayTest, PickedCellGivesItsOwnColumnsText) {
  MakeOwner("CHT");
  const Variant labels = Texts({u"1", u"2", u"3"});
  const Variant texts = Texts({u"現金", u"月結30天", u"月結60天"});
  struct Case {
    int col, row;
    const char16_t* pick;
  };
  // Column 0 answers with the label and column 1 with the text, so {0, 1} gives "2" and {1, 2} the
  // third text. A cancelled list gives an empty string.
  for (const Case& c : std::vector<Case>{{0, 1, u"2"}, {1, 2, u"月結60天"}, {-1, 0, u""}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    Script([](TfrmFArray&) {}, c.col, c.row);
    EXPECT_EQ(F2Metric(owner.get(), labels, texts), c.pick);
  }
}

TEST_F(FArrayTest, ColumnsAndWindowGrowWithTheTexts) {
  MakeOwner("ENG");
  std::vector<Variant> labels, texts;
  for (int i = 0; i < 12; ++i) {
    labels.emplace_back(u"CODE" + plat::IntToStr(10 + i));
    texts.emplace_back(WideString(i == 5 ? 50 : 10, u'x'));
  }
  Script(
      [](TfrmFArray& d) {
        // A character is 7 + 2.2 wide outside Chinese: 6 x 9.2 and 50 x 9.2.
        EXPECT_EQ(d.StringGrid1->ColWidths(0), 80);
        // The longest text decides: 50 x 9.2 = 460 and 10 more make 470. The labels' 55.2 stays
        // under the least width of 80. With the fixed 45 the window becomes 80 + 470 + 45 = 595.
        EXPECT_EQ(d.StringGrid1->ColWidths(1), 470);
        EXPECT_EQ(d.StringGrid1->RowCount(), 12);
        EXPECT_EQ(d.Width(), 595);
        EXPECT_EQ(d.Height(), 341 + 25 + 53);
        EXPECT_EQ(d.btnOK->Left(), 58 + 148) << "half of 297, rounded to even";
      },
      -1, 0);
  F2Metric(owner.get(), Variant(plat::VarArray::Of(labels)), Variant(plat::VarArray::Of(texts)));
}

TEST_F(FArrayTest, WindowStaysInsideTheScreen) {
  MakeOwner("ENG");
  plat::winsys::SetSystemMetric(plat::winsys::SM_CXSCREEN, 500);
  plat::winsys::SetSystemMetric(plat::winsys::SM_CYSCREEN, 320);
  Script(
      [](TfrmFArray& d) {
        // The text asks for 80 x 9.2 + 10 = 746 and the window for 871, but the width stops at the
        // screen's 500 less 50. The height stops at 320 less 50.
        EXPECT_EQ(d.Width(), 450);
        EXPECT_EQ(d.Height(), 270) << "the screen limit comes after the least height";
      },
      -1, 0);
  F2Metric(owner.get(), Variant(u"A"), Variant(WideString(80, u'x')));
  // The test puts the metrics back itself, so nothing above may leave the function early, as a
  // failed ASSERT would.
  plat::winsys::SetSystemMetric(plat::winsys::SM_CXSCREEN, 1920);
  plat::winsys::SetSystemMetric(plat::winsys::SM_CYSCREEN, 1080);
}

TEST_F(FArrayTest, ThreeColumnsUnderATitleRowKeepTheirBlanks) {
  MakeOwner("CHT");
  Script(
      [](TfrmFArray& d) {
        const plat::ui::StringGrid& g = *d.StringGrid1;
        EXPECT_EQ(g.ColCount(), 3);
        EXPECT_EQ(g.RowCount(), 3);
        // The titles take row 0, so data starts at row 1 and the pick at (2, 1) gives the first
        // entry of the third list.
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.Cells(0, 0), u"代號");
        EXPECT_EQ(g.Cells(2, 0), u"說明");
        EXPECT_EQ(g.Cells(0, 1), u" A1");
        EXPECT_EQ(g.Cells(1, 2), u"乙");
        // 16.2 per character in Chinese: 20 characters make 324.
        EXPECT_EQ(g.ColWidths(0), 80);
        EXPECT_EQ(g.ColWidths(1), 334);
        EXPECT_EQ(g.ColWidths(2), 100);
        EXPECT_EQ(d.Width(), 80 + 334 + 100 + 45);
        EXPECT_EQ(d.Height(), 300);
      },
      2, 1);
  EXPECT_EQ(F2Metric2(owner.get(), Texts({u"代號", u"名稱", u"說明"}), Texts({u" A1", u"B2"}),
                      Texts({u"甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲", u"乙"}), Texts({u"第一", u"第二"})),
            u"第一");
}

TEST_F(FArrayTest, MissingTitlesGiveAnEmptyTitleRow) {
  MakeOwner("CHT");
  Script(
      [](TfrmFArray& d) {
        // Two titles for three columns are not used in part: all three cells stay blank.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(d.StringGrid1->Cells(c, 0), u"");
      },
      -1, 0);
  F2Metric2(owner.get(), Texts({u"only", u"two"}), Variant(u"A"), Variant(u"B"), Variant(u"C"));
}

// A field of the data module as the pick list sees it.
class FakeField : public TF2ArrayField {
 public:
  explicit FakeField(bool number) : number_(number) {}
  bool IsNumberField() const override { return number_; }
  void SetEditText(WideView text) override { writes.push_back(u"edit:" + WideString(text)); }
  void SetWideText(WideView text) override { writes.push_back(u"wide:" + WideString(text)); }
  // The writes in order, each with a prefix for the setter called, so a test sees both the route
  // and the text.
  std::vector<WideString> writes;

 private:
  bool number_;
};

TEST_F(FArrayTest, PickGoesIntoTheFieldByItsKind) {
  MakeOwner("CHT");
  FakeField integer(true), text(false);
  Script([](TfrmFArray&) {}, 0, 1);
  F2Array(owner.get(), &integer, Texts({u"11", u"12"}), Texts({u"a", u"b"}));
  EXPECT_EQ(integer.writes, std::vector<WideString>{u"edit:12"});

  Script([](TfrmFArray&) {}, 1, 1);
  // The first list holds the titles, so row 1 is the only data row and column 1 gives the value of
  // the second list.
  F2Array2(owner.get(), &text, Texts({u"t1", u"t2", u"t3"}), Texts({u"1"}), Texts({u"現金"}), Texts({u"x"}));
  EXPECT_EQ(text.writes, std::vector<WideString>{u"wide:現金"});

  Script([](TfrmFArray&) {}, -1, 0);
  F2Array(owner.get(), &text, Texts({u"1"}), Texts({u"a"}));
  EXPECT_EQ(text.writes.size(), 1u) << "a cancelled list writes nothing";

  // Nothing is scripted for this call; the three lists counted below belong to the three calls
  // above.
  F2Array(owner.get(), nullptr, Texts({u"1"}), Texts({u"a"}));
  EXPECT_EQ(driver.Modals().size(), 3u) << "without a field no list is shown";
}

}  // namespace
}  // namespace formstest
