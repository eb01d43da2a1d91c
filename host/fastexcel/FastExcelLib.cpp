// The installation's fast-Excel library: it writes .xlsx workbooks through
// libxlsxwriter for the windows' Excel export. The exports and their
// arguments are those of framework/dialogs/FastExcelAbi.h; everything else in
// here is hidden. One workbook at a time per loaded library.
#include <xlsxwriter.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/dialogs/FastExcelAbi.h"
#include "platform/core/Text.h"
#include "platform/os/Paths.h"

#define FASTEXCEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using plat::Variant;
using plat::WideString;
using plat::WideView;

// One piece of the date format: a run of y, m or d, or one literal character.
struct DatePart {
  char field = 0;  // 'y', 'm', 'd', or 0 for a literal
  int width = 0;
  char16_t literal = 0;
};

// The edges one border range draws, with the line of each.
struct BorderRange {
  int firstRow, firstCol, lastRow, lastCol;
  std::uint8_t edges;
  std::uint8_t type;
};

enum Edge { kLeft, kTop, kBottom, kRight };
using EdgeTypes = std::array<std::uint8_t, 4>;

// A cell format that carries borders, on a plain or a date cell.
struct BorderFormat {
  bool date;
  EdgeTypes types;
  lxw_format* format;
};

struct Library {
  std::string dateNumFormat = "yyyy/mm/dd";
  std::vector<DatePart> dateParts;
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* dateFormat = nullptr;
  std::vector<BorderRange> borders;
  std::vector<BorderFormat> borderFormats;
};

Library& State() {
  static Library library;
  return library;
}

// The first element of a one-element array, or the value itself.
WideString FirstText(const Variant* args) {
  if (!args) return {};
  return plat::VarToStr(args->IsArray() ? plat::VarArrayItem(*args, 0) : *args);
}

std::vector<DatePart> ParseDateFormat(WideView format) {
  std::vector<DatePart> parts;
  for (std::size_t i = 0; i < format.size();) {
    const char16_t c = format[i];
    const char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (lower == u'y' || lower == u'm' || lower == u'd') {
      std::size_t j = i;
      while (j < format.size() && (format[j] == c)) ++j;
      parts.push_back({static_cast<char>(lower), static_cast<int>(j - i), 0});
      i = j;
    } else {
      parts.push_back({0, 0, c});
      ++i;
    }
  }
  return parts;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads a date text by the book's date format. A field that touches another
// field takes exactly its width in digits ("yyyymmdd"); one between
// separators takes up to four (year) or two digits.
bool ParseDate(const std::vector<DatePart>& parts, WideView text, lxw_datetime& out) {
  int year = -1, month = -1, day = -1;
  std::size_t pos = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const DatePart& part = parts[k];
    if (!part.field) {
      if (pos >= text.size() || text[pos] != part.literal) return false;
      ++pos;
      continue;
    }
    const bool fixed = (k + 1 < parts.size() && parts[k + 1].field) || (k > 0 && parts[k - 1].field);
    const int most = fixed ? part.width : (part.field == 'y' ? 4 : 2);
    int value = 0, digits = 0;
    while (digits < most && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
      value = value * 10 + (text[pos] - u'0');
      ++pos;
      ++digits;
    }
    if (digits == 0 || (fixed && digits < most)) return false;
    if (part.field == 'y') year = digits <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
    if (part.field == 'm') month = value;
    if (part.field == 'd') day = value;
  }
  // A workbook counts its days from 1900.
  if (pos != text.size() || year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  out = lxw_datetime{year, month, day, 0, 0, 0.0};
  return true;
}

void DropBook(Library& lib) {
  if (lib.book) lxw_workbook_free(lib.book);
  lib.book = nullptr;
  lib.sheet = nullptr;
  lib.dateFormat = nullptr;
  lib.borders.clear();
  lib.borderFormats.clear();
}

std::uint8_t BorderType(std::uint8_t width, std::uint8_t line) {
  switch (line) {
    case 2: return width >= 3 ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case 3: return LXW_BORDER_DOTTED;
    case 4: return LXW_BORDER_DOUBLE;
    default: break;
  }
  switch (width) {
    case 1: return LXW_BORDER_HAIR;
    case 3: return LXW_BORDER_MEDIUM;
    case 4: return LXW_BORDER_THICK;
    default: return LXW_BORDER_THIN;
  }
}

// The edges the border ranges draw on one cell; the latest range wins.
EdgeTypes EdgesAt(const Library& lib, int row, int col) {
  EdgeTypes types{};
  for (const BorderRange& b : lib.borders) {
    if (row < b.firstRow || row > b.lastRow || col < b.firstCol || col > b.lastCol) continue;
    if ((b.edges & 1) && col == b.firstCol) types[kLeft] = b.type;
    if ((b.edges & 2) && row == b.firstRow) types[kTop] = b.type;
    if ((b.edges & 4) && row == b.lastRow) types[kBottom] = b.type;
    if ((b.edges & 8) && col == b.lastCol) types[kRight] = b.type;
  }
  return types;
}

lxw_format* WithBorders(Library& lib, bool date, const EdgeTypes& types) {
  if (types == EdgeTypes{}) return date ? lib.dateFormat : nullptr;
  for (const BorderFormat& f : lib.borderFormats)
    if (f.date == date && f.types == types) return f.format;
  lxw_format* format = workbook_add_format(lib.book);
  if (date) format_set_num_format(format, lib.dateNumFormat.c_str());
  format_set_left(format, types[kLeft]);
  format_set_top(format, types[kTop]);
  format_set_bottom(format, types[kBottom]);
  format_set_right(format, types[kRight]);
  lib.borderFormats.push_back({date, types, format});
  return format;
}

// The format of a cell written now: its own, with the borders drawn over it.
lxw_format* CellFormat(Library& lib, int row, int col, bool date) {
  if (lib.borders.empty()) return date ? lib.dateFormat : nullptr;
  return WithBorders(lib, date, EdgesAt(lib, row, col));
}

bool IsDateFormat(const Library& lib, const lxw_format* format) {
  if (!format) return false;
  if (format == lib.dateFormat) return true;
  for (const BorderFormat& f : lib.borderFormats)
    if (f.format == format) return f.date;
  return false;
}

// A cell of the open sheet, from the 1-based row and column of the calls.
bool ToCell(const Library& lib, std::int32_t row, std::int32_t col, lxw_row_t& r, lxw_col_t& c) {
  if (!lib.sheet || row < 1 || col < 1 || row > LXW_ROW_MAX || col > LXW_COL_MAX) return false;
  r = static_cast<lxw_row_t>(row - 1);
  c = static_cast<lxw_col_t>(col - 1);
  return true;
}

// Borders drawn after their cells were written: the cells already there take
// the border into their own format; an empty cell on the outline gets a
// blank cell that carries it. Cells written later take it as they come.
void ApplyBorders(Library& lib, const BorderRange& range) {
  for (int row = range.firstRow; row <= range.lastRow; ++row) {
    const bool rowEdge = row == range.firstRow || row == range.lastRow;
    for (int col = range.firstCol; col <= range.lastCol; ++col) {
      if (!rowEdge && col != range.firstCol && col != range.lastCol) continue;
      const EdgeTypes types = EdgesAt(lib, row, col);
      lxw_row* line = lxw_worksheet_find_row(lib.sheet, static_cast<lxw_row_t>(row - 1));
      lxw_cell* cell = line ? lxw_worksheet_find_cell_in_row(line, static_cast<lxw_col_t>(col - 1)) : nullptr;
      if (cell) {
        cell->format = WithBorders(lib, IsDateFormat(lib, cell->format), types);
      } else if (types != EdgeTypes{}) {
        worksheet_write_blank(lib.sheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                              WithBorders(lib, false, types));
      }
    }
  }
}

bool WriteText(Library& lib, lxw_row_t r, lxw_col_t c, std::int32_t row, std::int32_t col, WideView text) {
  return worksheet_write_string(lib.sheet, r, c, plat::U8(text).c_str(), CellFormat(lib, row, col, false)) ==
         LXW_NO_ERROR;
}

// ".xls" cannot be written here: such a name gets the workbook format's own
// extension.
WideString TargetPath(WideView path) {
  const WideString ext = plat::os::ExtractFileExt(path);
  return plat::AsciiLower(ext) == u".xls" ? plat::os::ChangeFileExt(path, u".xlsx") : WideString(path);
}

}  // namespace

FASTEXCEL_EXPORT void Init(Variant* result, const Variant* args) {
  Library& lib = State();
  // An export starts here: a book an earlier one left unsaved is dropped.
  DropBook(lib);
  const WideString format = FirstText(args);
  if (!format.empty()) {
    lib.dateNumFormat = plat::U8(format);
    lib.dateParts = ParseDateFormat(format);
  }
  if (lib.dateParts.empty()) lib.dateParts = ParseDateFormat(plat::W(lib.dateNumFormat));
  if (result) *result = Variant(true);
}

FASTEXCEL_EXPORT bool NewBook(const Variant* args) {
  Library& lib = State();
  if (lib.dateParts.empty()) lib.dateParts = ParseDateFormat(plat::W(lib.dateNumFormat));
  if (!lib.book) {
    // The book takes its file name only when it is saved.
    lib.book = workbook_new("book.xlsx");
    if (!lib.book) return false;
    lib.dateFormat = workbook_add_format(lib.book);
    format_set_num_format(lib.dateFormat, lib.dateNumFormat.c_str());
  }
  // A further call adds a sheet to the book not yet saved; the borders
  // drawn belong to the sheet they were drawn on.
  lib.borders.clear();
  const std::string name = plat::U8(FirstText(args));
  lib.sheet = workbook_add_worksheet(lib.book, name.empty() ? nullptr : name.c_str());
  // A name a workbook cannot take still gives the export a sheet.
  if (!lib.sheet) lib.sheet = workbook_add_worksheet(lib.book, nullptr);
  return lib.sheet != nullptr;
}

FASTEXCEL_EXPORT bool PutFastExcelStrAt(std::int32_t row, std::int32_t col, const char16_t* text, bool, std::int32_t,
                                        std::int32_t) {
  Library& lib = State();
  lxw_row_t r;
  lxw_col_t c;
  if (!ToCell(lib, row, col, r, c)) return false;
  WideView value = text ? WideView(text) : WideView();
  // A leading apostrophe is how a spreadsheet is told that what follows is
  // text ("'=SUM(...)"); a string cell is text already, and the mark would
  // show in the cell.
  if (!value.empty() && value.front() == u'\'') value.remove_prefix(1);
  return WriteText(lib, r, c, row, col, value);
}

FASTEXCEL_EXPORT bool PutFastExcelDateAt(std::int32_t row, std::int32_t col, const char16_t* text, bool) {
  Library& lib = State();
  lxw_row_t r;
  lxw_col_t c;
  if (!ToCell(lib, row, col, r, c)) return false;
  const WideView value = text ? WideView(text) : WideView();
  lxw_datetime date;
  if (!ParseDate(lib.dateParts, value, date)) return WriteText(lib, r, c, row, col, value);
  return worksheet_write_datetime(lib.sheet, r, c, &date, CellFormat(lib, row, col, true)) == LXW_NO_ERROR;
}

FASTEXCEL_EXPORT bool PutFastExcelExtAt(std::int32_t row, std::int32_t col, double value, bool, std::int32_t, bool) {
  Library& lib = State();
  lxw_row_t r;
  lxw_col_t c;
  if (!ToCell(lib, row, col, r, c)) return false;
  return worksheet_write_number(lib.sheet, r, c, value, CellFormat(lib, row, col, false)) == LXW_NO_ERROR;
}

FASTEXCEL_EXPORT bool FastExcelDrawBorder(std::int32_t firstRow, std::int32_t firstCol, std::int32_t lastRow,
                                          std::int32_t lastCol, std::uint8_t edges, std::uint8_t width,
                                          std::uint8_t line) {
  Library& lib = State();
  lxw_row_t r1, r2;
  lxw_col_t c1, c2;
  if (!ToCell(lib, firstRow, firstCol, r1, c1) || !ToCell(lib, lastRow, lastCol, r2, c2) || r2 < r1 || c2 < c1)
    return false;
  lib.borders.push_back({firstRow, firstCol, lastRow, lastCol, edges, BorderType(width, line)});
  ApplyBorders(lib, lib.borders.back());
  return true;
}

FASTEXCEL_EXPORT void SaveToFileName(Variant* result, const Variant* args) {
  Library& lib = State();
  Variant answer(false);
  const WideString requested = FirstText(args);
  if (lib.book && !requested.empty()) {
    const WideString target = TargetPath(requested);
    std::free(lib.book->filename);
    lib.book->filename = strdup(plat::os::NativePath(target).c_str());
    // Closing writes the file and frees the book, whether it succeeds or not.
    const lxw_error written = workbook_close(lib.book);
    lib.book = nullptr;
    DropBook(lib);
    if (written == LXW_NO_ERROR) answer = Variant(target);
  }
  if (result) *result = answer;
}

FASTEXCEL_EXPORT void Destroy(Variant* result, const Variant*) {
  Library& lib = State();
  DropBook(lib);
  lib.dateNumFormat = "yyyy/mm/dd";
  lib.dateParts.clear();
  if (result) *result = Variant(true);
}
