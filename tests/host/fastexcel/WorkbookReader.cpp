/*
 * Reads one sheet of a workbook for the tests. The constructor unzips four XML parts, puts the
 * shared strings into their cells and turns the style table into two lists; the accessors then
 * only look things up. A cell's style number is the index into both lists, which therefore grow
 * together.
 */
#include "tests/host/fastexcel/WorkbookReader.h"

#include <unzip.h>

#include <pugixml.hpp>

namespace fastexceltest {

namespace {

// A missing entry gives an empty string, which parses to a document without nodes. The zip has one
// current file at a time, so it is closed before the next is opened.
std::string Entry(unzFile zip, const char* name) {
  std::string bytes;
  if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return bytes;
  char buffer[65536];
  int n;
  while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  unzCloseCurrentFile(zip);
  return bytes;
}

// "AB12" to (12, 28).
std::pair<int, int> CellRef(const std::string& ref) {
  int col = 0;
  std::size_t i = 0;
  // The letters are digits of base 26 with A as 1: for AB, 1 * 26 + 2 = 28. The rest is the row,
  // and the pair has the row first, as the keys of cells_ do.
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) col = col * 26 + (ref[i] - 'A' + 1);
  return {std::stoi(ref.substr(i)), col};
}

// Counts from 0. Past the end it answers an empty node, whose attributes read as empty.
pugi::xml_node Nth(pugi::xml_node parent, int n) {
  for (pugi::xml_node child : parent.children())
    if (n-- == 0) return child;
  return {};
}

}  // namespace

Workbook::Workbook(const std::string& path, int sheetNumber) {
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return;
  pugi::xml_document workbook, sheet, strings, styles;
  workbook.load_string(Entry(zip, "xl/workbook.xml").c_str());
  sheet.load_string(Entry(zip, ("xl/worksheets/sheet" + std::to_string(sheetNumber) + ".xml").c_str()).c_str());
  strings.load_string(Entry(zip, "xl/sharedStrings.xml").c_str());
  styles.load_string(Entry(zip, "xl/styles.xml").c_str());
  // The parts are parsed in memory by now, so the zip is no longer needed.
  unzClose(zip);

  const pugi::xml_node sheets = workbook.child("workbook").child("sheets");
  for (pugi::xml_node s = sheets.child("sheet"); s; s = s.next_sibling("sheet")) ++sheetCount_;
  sheetName_ = Nth(sheets, sheetNumber - 1).attribute("name").as_string();
  std::vector<std::string> shared;
  // Kept in file order, because a string cell names its text by position.
  for (pugi::xml_node si : strings.child("sst").children("si")) shared.push_back(si.child("t").text().get());
  for (const pugi::xpath_node& c : sheet.select_nodes("//c")) {
    const pugi::xml_node node = c.node();
    Cell cell;
    cell.type = node.attribute("t").as_string();
    cell.style = node.attribute("s").as_int();
    cell.value = node.child("v").text().get();
    cell.formula = static_cast<bool>(node.child("f"));
    // Number cells may leave out their type. A cell without a value keeps the empty type, even if
    // it has a style.
    if (cell.type.empty() && node.child("v")) cell.type = "n";
    if (cell.type == "s") cell.value = shared.at(std::stoul(cell.value));
    cells_[CellRef(node.attribute("r").as_string())] = cell;
  }

  const pugi::xml_node sheetStyles = styles.child("styleSheet");
  for (pugi::xml_node xf : sheetStyles.child("cellXfs").children()) {
    const int id = xf.attribute("numFmtId").as_int();
    std::string format;
    for (pugi::xml_node f : sheetStyles.child("numFmts").children("numFmt"))
      if (f.attribute("numFmtId").as_int() == id) format = f.attribute("formatCode").as_string();
    // Pushed even when no numFmt has the id, so that later styles keep their index.
    numberFormats_.push_back(format);
    const pugi::xml_node border = Nth(sheetStyles.child("borders"), xf.attribute("borderId").as_int());
    bottomBorders_.push_back(border.child("bottom").attribute("style").as_string());
  }
}

Workbook::Cell Workbook::At(int row, int col) const {
  // A missing cell gets style 0, so its format and border are those of the first style.
  auto it = cells_.find({row, col});
  return it == cells_.end() ? Cell{} : it->second;
}

std::string Workbook::Text(int row, int col) const {
  const Cell cell = At(row, col);
  // The marker tells a blank or number cell from a string that is empty.
  return cell.type == "s" ? cell.value : "<no text>";
}

bool Workbook::IsDate(int row, int col) const {
  const Cell cell = At(row, col);
  const std::string format = NumberFormat(cell.style);
  // Dates are stored as numbers, so the format has to tell: yyyy/mm/dd contains both yy and mm.
  return cell.type == "n" && format.find("yy") != std::string::npos && format.find("mm") != std::string::npos;
}

std::string Workbook::NumberFormat(int style) const {
  return style >= 0 && style < static_cast<int>(numberFormats_.size()) ? numberFormats_[style] : std::string();
}

std::string Workbook::BottomBorder(int row, int col) const {
  const int style = At(row, col).style;
  return style >= 0 && style < static_cast<int>(bottomBorders_.size()) ? bottomBorders_[style] : std::string();
}

}  // namespace fastexceltest
