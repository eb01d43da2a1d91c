#pragma once
// One sheet of an .xlsx file (the first unless asked) as the tests look at
// it: cells, shared strings, number formats and borders, read once when the
// book is opened.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fastexceltest {

class Workbook {
 public:
  struct Cell {
    std::string type;  // "s" shared string, "n" number (also dates), "" blank
    std::string value;
    int style = 0;
    bool formula = false;
  };

  // A file that cannot be opened, or a sheet it lacks, reads as a sheet
  // without cells. Sheets count from 1.
  explicit Workbook(const std::string& path, int sheet = 1);
  // The number of sheets of the book.
  int SheetCount() const { return sheetCount_; }

  const std::string& SheetName() const { return sheetName_; }
  // A cell not in the sheet is an empty one.
  Cell At(int row, int col) const;
  std::string Text(int row, int col) const;
  bool IsDate(int row, int col) const;
  std::string NumberFormat(int style) const;
  std::string BottomBorder(int row, int col) const;

 private:
  std::string sheetName_;
  int sheetCount_ = 0;
  std::map<std::pair<int, int>, Cell> cells_;
  // By cell style: the number format's code and the bottom edge's line style.
  std::vector<std::string> numberFormats_;
  std::vector<std::string> bottomBorders_;
};

}  // namespace fastexceltest
