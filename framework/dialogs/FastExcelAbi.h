#pragma once
// The calling convention between the framework's fast-Excel binding
// (FExcelLibs) and the installation's library "QXRFExcelLib.so", which writes
// the workbook itself. Both sides include this header; the library is built
// on its own and loaded at run time, so nothing here is linked.
//
// Every export has plain C linkage and takes its arguments in the order
// below. A variant argument travels as a pointer to a plat::Variant owned by
// the caller; a variant answer is written into the caller's plat::Variant
// through a result pointer that comes first, ahead of the other arguments.
// Texts travel as null-terminated UTF-16 (const char16_t*), Booleans as bool,
// the number as double. Rows and columns count from 1. An export answers
// False rather than raising.
#include <cstdint>

#include "platform/core/Variant.h"

namespace fastexcel {

// The library's file in the client installation folder.
inline constexpr char16_t kLibraryFileName[] = u"QXRFExcelLib.so";

inline constexpr char kInitExport[] = "Init";
inline constexpr char kNewBookExport[] = "NewBook";
inline constexpr char kPutStrExport[] = "PutFastExcelStrAt";
inline constexpr char kPutDateExport[] = "PutFastExcelDateAt";
inline constexpr char kPutExtExport[] = "PutFastExcelExtAt";
inline constexpr char kDrawBorderExport[] = "FastExcelDrawBorder";
inline constexpr char kSaveExport[] = "SaveToFileName";
inline constexpr char kDestroyExport[] = "Destroy";

// args: [date number format], e.g. "yyyy/mm/dd"; the date texts of the book
// are read by the same format. Drops a book not saved. The answer is True.
using InitFn = void (*)(plat::Variant* result, const plat::Variant* args);
// args: [name of a sheet]. Starts a new book with that sheet, or adds the
// sheet to the book not yet saved; later cells go to that sheet.
using NewBookFn = bool (*)(const plat::Variant* args);
// A text cell; an empty text leaves the cell empty.
using PutStrFn = bool (*)(std::int32_t row, std::int32_t col, const char16_t* text, bool flag, std::int32_t p5,
                          std::int32_t p6);
// A date cell in the book's date format; a text that is no date by that
// format is written as a text.
using PutDateFn = bool (*)(std::int32_t row, std::int32_t col, const char16_t* text, bool flag);
// A number cell. Note the order: the number comes before the first flag.
using PutExtFn = bool (*)(std::int32_t row, std::int32_t col, double value, bool flag, std::int32_t p5, bool flag2);
// Draws edges of the outline of the cell range (firstRow, firstCol) to
// (lastRow, lastCol). edges: a set of 1 left, 2 top, 4 bottom, 8 right;
// width: 1 hair, 2 thin, 3 medium, 4 thick; line: 1 solid, 2 dashed,
// 3 dotted, 4 double; any other line is solid. A dashed line of width 3 or
// more is drawn medium-dashed.
using DrawBorderFn = bool (*)(std::int32_t firstRow, std::int32_t firstCol, std::int32_t lastRow, std::int32_t lastCol,
                              std::uint8_t edges, std::uint8_t width, std::uint8_t line);
// args: [path]. Writes the book and answers the path written as a text, or
// False. A ".xls" path is written as an .xlsx workbook under the same stem
// with the extension ".xlsx", and the answer names that file.
using SaveFn = void (*)(plat::Variant* result, const plat::Variant* args);
// args: [""]. Frees the book and everything the library holds; answers True.
using DestroyFn = void (*)(plat::Variant* result, const plat::Variant* args);

}  // namespace fastexcel
