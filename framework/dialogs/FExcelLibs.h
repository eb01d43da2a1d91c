#pragma once
// The fast-Excel library binding. The installation may carry a library that
// writes Excel workbooks itself (see FastExcelAbi.h); a window asks
// FastExcelLoad whether it is there and, if so, drives its whole export
// through these wrappers, else it exports through Excel automation.
//
// One library handle serves the whole module. The library is loaded by its
// full path in the client installation folder, never through a library
// search path. Every wrapper looks its export up anew on each call, answers
// False when the library is not loaded or the export is missing, and
// swallows an error raised inside the call.
#include <cstdint>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

// A cell as the border call takes it: its row, then its column, from 1.
struct TExcelPoint {
  std::int32_t Row = 0;
  std::int32_t Col = 0;
};

// Loads the library (once more when it is loaded already); True when it is
// there and loads.
bool FastExcelLoad();
// Loads the library once more and calls "Init" with V. False when the
// library cannot be loaded, has no "Init", or "Init" raises.
bool FastExcelInit(const plat::Variant& V);
bool FastExcelNewBook(const plat::Variant& V);
bool PutFastExcelStrAt(int row, int col, const plat::WideString& text, bool flag, int p5, int p6);
bool PutFastExcelDateAt(int row, int col, const plat::WideString& text, bool flag);
// The flag comes before the number here; the export takes the number first.
bool PutFastExcelExtAt(int row, int col, bool flag, double value, int p5, bool flag2);
bool FastExcelDrawBorder(const TExcelPoint& first, const TExcelPoint& last, std::uint8_t edges, std::uint8_t width,
                         std::uint8_t line);
// The export's answer (the path written, or False); Unassigned when the
// library is not loaded or has no such export.
plat::Variant FastExcelSaveToFileName(const plat::Variant& V);
// Calls "Destroy" and, when it was called, unloads the library and answers
// its answer read as Boolean. Without "Destroy" the library stays loaded and
// the answer is False.
bool FastExcelDestroy(const plat::Variant& V);
