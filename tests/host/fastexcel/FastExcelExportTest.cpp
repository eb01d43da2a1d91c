// The installation's library driven through the binding, the workbook read
// back from the zip: cells, shared strings and styles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/dialogs/FExcelLibs.h"
#include "runtime/StavorIni.h"
#include "tests/host/fastexcel/FastExcelRows.h"
#include "tests/host/fastexcel/WorkbookReader.h"
#include "tests/platform/os/TestEnvConfig.h"

using fastexceltest::Workbook;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace {

// A client installation in a private folder holding the built library.
class FastExcelExportTest : public ostest::ConfigEnvTest {
 protected:
  // A failed assertion here keeps the test body from running. The tests start with the library
  // loaded and let it go again through FastExcelDestroy, either directly or inside
  // ExportThroughBinding.
  void SetUp() override {
    ConfigEnvTest::SetUp();
    UseInstallation(c_sStavorRegKey, u"ClientPath", "App");
    std::filesystem::create_directories(tmp_.Native("App"));
    std::filesystem::copy_file(FASTEXCEL_LIBRARY_PATH, tmp_.Native("App/QXRFExcelLib.so"));
    ASSERT_TRUE(FastExcelLoad());
  }
};

TEST_F(FastExcelExportTest, AThousandMixedRowsReadBackAsWritten) {
  const fastexceltest::ExportData data = fastexceltest::MixedRows(1000);
  const Variant answer = fastexceltest::ExportThroughBinding(data, u"訂單資料維護", tmp_.Wide("out.xlsx"));
  ASSERT_EQ(answer, Variant(tmp_.Wide("out.xlsx")));

  const Workbook book(tmp_.Native("out.xlsx"));
  EXPECT_EQ(book.SheetName(), "單頭資料");
  EXPECT_EQ(book.Text(1, 5), "訂單資料維護");
  // Row 2 lies between the title and the field names and is never written.
  EXPECT_EQ(book.At(2, 1).type, "");
  for (int c = 1; c <= 20; ++c) {
    // Sheet columns count from 1 and the fields from 0, hence c - 1.
    EXPECT_EQ(book.Text(3, c), plat::U8(data.fields[c - 1].name)) << c;
    EXPECT_EQ(book.BottomBorder(3, c), "double") << c;
  }
  // The line belongs to the header row alone; the first data row must not pick it up.
  EXPECT_EQ(book.BottomBorder(4, 1), "");
  // Takes the first and last rows and two between. The last field of each cycle is empty when i is
  // a multiple of 3, so 0 and 999 check empty numbers while 1 and 500 check filled ones.
  for (int i : {0, 1, 500, 999}) {
    const int row = 4 + i;
    for (int c = 1; c <= 20; ++c) {
      const Variant& value = data.rows[i][c - 1];
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(c));
      switch (data.fields[c - 1].kind) {
        case fastexceltest::FieldKind::Text: EXPECT_EQ(book.Text(row, c), plat::U8(value.ToString())); break;
        case fastexceltest::FieldKind::Date: EXPECT_TRUE(book.IsDate(row, c)); break;
        case fastexceltest::FieldKind::Number:
          if (value.IsEmpty()) {
            // An empty number was written as an empty text, yet it must read back as a blank cell
            // and not as a string.
            EXPECT_EQ(book.At(row, c).type, "");
          } else {
            EXPECT_EQ(book.At(row, c).type, "n");
            // The file holds the number as text, so it is parsed and compared as a double.
            EXPECT_DOUBLE_EQ(std::stod(book.At(row, c).value), value.ToDouble());
          }
          break;
      }
    }
  }
  // 2001/02/02 is day 36924 of the workbook's calendar.
  EXPECT_EQ(plat::U8(data.rows[0][1].ToString()), "2001/02/02");
  // A date cell holds a plain day count; only its style's number format makes it a date.
  EXPECT_EQ(book.At(4, 2).value, "36924");
  EXPECT_EQ(book.NumberFormat(book.At(4, 2).style), "yyyy/mm/dd");
  // The data fill rows 4 to 1003, so row 1004 must be blank.
  EXPECT_EQ(book.At(4 + 1000, 1).type, "");
}

TEST_F(FastExcelExportTest, AnXlsRequestIsWrittenAsXlsxUnderTheSameStem) {
  const Variant answer =
      fastexceltest::ExportThroughBinding(fastexceltest::MixedRows(3), u"Orders", tmp_.Wide("report.XLS"));
  // The answer names the file really written, which can differ from the one asked for, so a caller
  // has to go on with the answer. The upper-case extension is recognised too.
  EXPECT_EQ(answer, Variant(tmp_.Wide("report.xlsx")));
  EXPECT_TRUE(tmp_.Exists("report.xlsx"));
  EXPECT_FALSE(tmp_.Exists("report.XLS"));
  EXPECT_EQ(Workbook(tmp_.Native("report.xlsx")).Text(1, 5), "Orders");
}

TEST_F(FastExcelExportTest, DateTextsBecomeDatesOnlyWhenTheyAreDatesByTheBooksFormat) {
  struct Case {
    const char16_t* format;
    const char16_t* text;
    bool date;
    const char* serial;
  };
  // 2023 has no 29 February, a hyphen does not match a slash, and seven digits do not fill
  // yyyymmdd, while a one-digit month and day are accepted. The texts 01/02/2024 and 02-01-2024
  // both give 45323, 1 February 2024, because the format decides which part is the month.
  const Case cases[] = {
      {u"yyyy/mm/dd", u"2024/02/29", true, "45351"}, {u"yyyy/mm/dd", u"2023/02/29", false, ""},
      {u"yyyy/mm/dd", u"2024-02-01", false, ""},     {u"yyyy/mm/dd", u"2024/2/1", true, "45323"},
      {u"dd/mm/yyyy", u"01/02/2024", true, "45323"}, {u"mm-dd-yyyy", u"02-01-2024", true, "45323"},
      {u"yyyymmdd", u"20240201", true, "45323"},     {u"yyyymmdd", u"2024021", false, ""},
      {u"yyyy/mm/dd", u"113/02/01", false, ""},      {u"yyyy/mm/dd", u"abc", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.format) + " " + plat::U8(c.text));
    // The format is handed over at Init, so each case begins a new export; the library stays
    // loaded throughout.
    ASSERT_TRUE(FastExcelInit(VarArrayOf({Variant(c.format)})));
    ASSERT_TRUE(FastExcelNewBook(VarArrayOf({Variant(u"Sheet")})));
    // True in both cases: a text that is no date is still written, as text, and does not count as
    // a failure.
    EXPECT_TRUE(PutFastExcelDateAt(4, 1, c.text, true));
    ASSERT_EQ(FastExcelSaveToFileName(VarArrayOf({Variant(tmp_.Wide("d.xlsx"))})), Variant(tmp_.Wide("d.xlsx")));
    const Workbook book(tmp_.Native("d.xlsx"));
    if (c.date) {
      EXPECT_TRUE(book.IsDate(4, 1));
      EXPECT_EQ(book.At(4, 1).value, c.serial);
      EXPECT_EQ(book.NumberFormat(book.At(4, 1).style), plat::U8(c.format));
    } else {
      // Text answers a marker for anything but a string cell, so this also checks that no number
      // was written.
      EXPECT_EQ(book.Text(4, 1), plat::U8(c.text));
    }
    // Removing the file keeps the next case from reading an older workbook.
    std::filesystem::remove(tmp_.Native("d.xlsx"));
  }
  EXPECT_TRUE(FastExcelDestroy(VarArrayOf({Variant(u"")})));
}

TEST_F(FastExcelExportTest, ABorderReachesItsCellsWhicheverComesFirst) {
  ASSERT_TRUE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  // An array that counts from 1 hands over its one element all the same.
  Variant sheet = plat::VarArrayCreate({{1, 1}});
  sheet[1] = Variant(u"表一");
  ASSERT_TRUE(FastExcelNewBook(sheet));
  // Drawn after the cells: a text, a date (which keeps its date format) and
  // an empty cell on the edge.
  EXPECT_TRUE(PutFastExcelStrAt(3, 1, u"名稱", true, 0, 0));
  EXPECT_TRUE(PutFastExcelDateAt(3, 2, u"2024/02/01", true));
  // The range reaches column 3, where nothing was written, so the border alone must create that
  // cell.
  EXPECT_TRUE(FastExcelDrawBorder({3, 1}, {3, 3}, 4, 2, 1));
  // Drawn before the cells.
  EXPECT_TRUE(FastExcelDrawBorder({6, 1}, {6, 2}, 4, 4, 1));
  EXPECT_TRUE(PutFastExcelStrAt(6, 1, u"later", true, 0, 0));
  EXPECT_TRUE(PutFastExcelExtAt(6, 2, true, 7.5, 0, false));
  // Rows count from 1, so row 0 is refused for borders and for cells. The refused calls do not
  // stop the save that follows.
  EXPECT_FALSE(FastExcelDrawBorder({0, 1}, {3, 3}, 4, 2, 1));
  EXPECT_FALSE(PutFastExcelStrAt(0, 1, u"x", true, 0, 0));
  ASSERT_EQ(FastExcelSaveToFileName(VarArrayOf({Variant(tmp_.Wide("b.xlsx"))})), Variant(tmp_.Wide("b.xlsx")));
  // Saving closed the book.
  EXPECT_FALSE(PutFastExcelStrAt(1, 1, u"x", true, 0, 0));
  // Saving closed the book but left the library loaded, so Destroy still succeeds.
  EXPECT_TRUE(FastExcelDestroy(VarArrayOf({Variant(u"")})));

  const Workbook book(tmp_.Native("b.xlsx"));
  EXPECT_EQ(book.SheetName(), "表一");
  EXPECT_EQ(book.Text(3, 1), "名稱");
  EXPECT_EQ(book.BottomBorder(3, 1), "thin");
  EXPECT_TRUE(book.IsDate(3, 2));
  // The cell has one style, which must now carry the date format and the border together.
  EXPECT_EQ(book.BottomBorder(3, 2), "thin");
  EXPECT_EQ(book.BottomBorder(3, 3), "thin");
  EXPECT_EQ(book.BottomBorder(6, 1), "thick");
  EXPECT_EQ(book.BottomBorder(6, 2), "thick");
  EXPECT_EQ(book.At(6, 2).value, "7.5");
}

}  // namespace

namespace {

// A window that writes more than one sheet starts each with NewBook; the
// borders of one sheet stay off the next, and the next export begins anew.
TEST_F(FastExcelExportTest, EachNewBookAddsASheetUntilTheNextExportBegins) {
  ASSERT_TRUE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  ASSERT_TRUE(FastExcelNewBook(VarArrayOf({Variant(u"單頭資料")})));
  EXPECT_TRUE(FastExcelDrawBorder({3, 1}, {3, 2}, 4, 4, 3));
  EXPECT_TRUE(PutFastExcelStrAt(3, 1, u"head", true, 0, 0));
  // A second NewBook without Init adds to the same workbook; later cells go to the new sheet.
  ASSERT_TRUE(FastExcelNewBook(VarArrayOf({Variant(u"單身資料")})));
  EXPECT_TRUE(PutFastExcelStrAt(3, 1, u"body", true, 0, 0));
  ASSERT_EQ(FastExcelSaveToFileName(VarArrayOf({Variant(tmp_.Wide("two.xlsx"))})), Variant(tmp_.Wide("two.xlsx")));
  // A Workbook holds the cells of one sheet, so the file is opened once for each.
  const Workbook head(tmp_.Native("two.xlsx"), 1), body(tmp_.Native("two.xlsx"), 2);
  EXPECT_EQ(head.SheetCount(), 2);
  EXPECT_EQ(head.SheetName(), "單頭資料");
  EXPECT_EQ(head.Text(3, 1), "head");
  EXPECT_FALSE(head.BottomBorder(3, 1).empty());
  EXPECT_EQ(body.SheetName(), "單身資料");
  EXPECT_EQ(body.Text(3, 1), "body");
  // The same cell had a border on the first sheet, so an empty answer shows that borders are kept
  // by sheet.
  EXPECT_TRUE(body.BottomBorder(3, 1).empty());

  // An export that stopped before saving leaves nothing to the next one.
  ASSERT_TRUE(FastExcelNewBook(VarArrayOf({Variant(u"left")})));
  // Init drops the unsaved sheet "left"; without it the next file would hold two sheets instead of
  // one.
  ASSERT_TRUE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  ASSERT_TRUE(FastExcelNewBook(VarArrayOf({Variant(u"new")})));
  ASSERT_EQ(FastExcelSaveToFileName(VarArrayOf({Variant(tmp_.Wide("one.xlsx"))})), Variant(tmp_.Wide("one.xlsx")));
  const Workbook one(tmp_.Native("one.xlsx"));
  EXPECT_EQ(one.SheetCount(), 1);
  EXPECT_EQ(one.SheetName(), "new");
  EXPECT_TRUE(FastExcelDestroy(VarArrayOf({Variant(u"")})));
}

}  // namespace
