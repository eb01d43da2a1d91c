// The single-table window's export of a header whose record carries nested
// rows, on the detail page: the header row, and beside it each nested
// dataset's titles and rows, one after another, only when the person asks
// for the sub-headers. The header/body test window's header (its body nested
// in it) stands for such a header: exported by the single-table window's
// own path, not by the header/body window's, its body is one more nested
// dataset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/host/fastexcel/WorkbookReader.h"

using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

class SingleNestedExcelTest : public doubletest::DoubleWindowTest<TfrmDoubleCFTestWindow> {
 protected:
  void SetUp() override {
    DoubleWindowTest::SetUp();
    std::filesystem::copy_file(ERP_FASTEXCEL_TEST_LIBRARY, tmp_.Native("App/QXRFExcelLib.so"));
    Start();
    form->pgHead->SetActivePage(form->pgHead->Pages(0));
  }

  // The single-table export of the current header into file.xls, the
  // sub-headers asked for or not.
  bool Export(const char* file, bool subHeaders) {
    driver.ScriptModal(u"TfrmQueryDF",
                       {ModalStep::Type(u"edPath", tmp_.Wide(file)), ModalStep::Call([subHeaders](plat::ui::Form& f) {
                          auto* box = dynamic_cast<plat::ui::CheckBox*>(f.FindComponent(u"ckbPutHand"));
                          ASSERT_NE(box, nullptr);
                          ASSERT_TRUE(box->Visible());
                          box->SetChecked(subHeaders);
                        }),
                        ModalStep::Click(u"btnOK")});
    driver.AnswerWhen(plat::ui::mtInformation, u"檢視Excel資料?", plat::ui::mrNo);
    return form->TfrmSingle::FastExportToExcel(false);
  }

  // The column of row 3 holding the title, from column `from` on; 0 when none.
  static int ColumnOf(const fastexceltest::Workbook& book, const std::string& title, int from) {
    for (int c = from; c < from + 200; ++c)
      if (book.Text(3, c) == title) return c;
    return 0;
  }
  static plat::data::Field* FirstShown(plat::data::DataSet* ds) {
    for (plat::data::Field* f : ds->Fields())
      if (f->Visible()) return f;
    return nullptr;
  }
  static int Shown(plat::data::DataSet* ds) {
    int n = 0;
    for (plat::data::Field* f : ds->Fields())
      if (f->Visible()) ++n;
    return n;
  }
};

TEST_F(SingleNestedExcelTest, TheDetailPageWritesTheNestedRowsBesideTheHeaderOnlyWhenAskedFor) {
  const int head = Shown(Main());
  const int lines = Body()->RecordCount();
  ASSERT_GT(head, 0);
  ASSERT_GE(lines, 2);
  const std::string document = Text(Main(), u"TA002");
  const std::string documentTitle = U8(Main()->FieldByName(u"TA002")->DisplayLabel());
  const std::string lineTitle = U8(Body()->FieldByName(u"TB003")->DisplayLabel());

  ASSERT_TRUE(Export("with.xls", true));
  const fastexceltest::Workbook with(tmp_.Native("with.xlsx"));
  const int documentColumn = ColumnOf(with, documentTitle, 1);
  ASSERT_GT(documentColumn, 0);
  ASSERT_LE(documentColumn, head);
  EXPECT_EQ(with.Text(4, documentColumn), document);
  EXPECT_EQ(with.At(5, documentColumn).type, "") << "one header row on the detail page";
  // The lines' titles, bordered, right after the header's columns, and
  // every line in its own row from row 4, in the body's order.
  EXPECT_EQ(with.Text(3, head + 1), U8(FirstShown(Body())->DisplayLabel()));
  EXPECT_FALSE(with.BottomBorder(3, head + 1).empty());
  EXPECT_EQ(with.At(3, head + Shown(Body()) + 1).type, "");
  const int lineColumn = ColumnOf(with, lineTitle, head + 1);
  ASSERT_GT(lineColumn, head);
  Body()->First();
  for (int row = 4; row < 4 + lines; ++row, Body()->Next())
    EXPECT_EQ(with.Text(row, lineColumn), Text(Body(), u"TB003")) << row;
  EXPECT_EQ(with.At(4 + lines, lineColumn).type, "");

  ASSERT_TRUE(Export("without.xls", false));
  const fastexceltest::Workbook without(tmp_.Native("without.xlsx"));
  EXPECT_EQ(without.Text(4, documentColumn), document);
  EXPECT_EQ(without.At(3, head + 1).type, "");
  EXPECT_EQ(without.At(4, head + 1).type, "");
}

}  // namespace
