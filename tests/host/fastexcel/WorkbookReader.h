#pragma once
// The first sheet of an .xlsx file as the tests look at it: cells, shared
// strings, number formats and borders, read once when the book is opened.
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

  // A file that cannot be opened reads as a book without cells.
  explicit Workbook(const std::string& path);

  const std::string& SheetName() const { return sheetName_; }
  // A cell not in the sheet is an empty one.
  Cell At(int row, int col) const;
  std::string Text(int row, int col) const;
  bool IsDate(int row, int col) const;
  std::string NumberFormat(int style) const;
  std::string BottomBorder(int row, int col) const;

 private:
  std::string sheetName_;
  std::map<std::pair<int, int>, Cell> cells_;
  // By cell style: the number format's code and the bottom edge's line style.
  std::vector<std::string> numberFormats_;
  std::vector<std::string> bottomBorders_;
};

}  // namespace fastexceltest
