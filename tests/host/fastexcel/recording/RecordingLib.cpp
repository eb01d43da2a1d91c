// A stand-in for the fast-Excel library that writes no workbook: it notes
// every call with its arguments in the order they arrived, so a test can see
// what the binding handed over. A text argument "raise" makes the export
// raise. Built twice: complete, and (RECORDING_PARTIAL) without "Init" and
// "Destroy".
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/dialogs/FastExcelAbi.h"
#include "platform/core/Text.h"

// Each export turns its arguments into one line of text and passes it to Note, which appends it to
// a single string shared by the whole library. A test clears that string, drives the binding, then
// reads the lines back through RecordedCalls. Success values are produced only after Note returns,
// so a call that raises leaves its line but no result.
#define RECORDING_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using plat::Variant;

std::string& Calls() {
  static std::string calls;
  return calls;
}

// A null pointer becomes the word "null"; of an array only element 0 is read, so further elements
// never reach the record.
std::string Text(const Variant* args) {
  if (!args) return "null";
  return plat::U8(plat::VarToStr(args->IsArray() ? plat::VarArrayItem(*args, 0) : *args));
}

std::string Num(double value) {
  std::string text = std::to_string(value);
  // to_string gives six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5". For 100 the
  // cut stops at the point, which keeps the whole number's own zeros; the next line then drops the
  // point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

void Note(const std::string& call, const std::string& raiseOn = "") {
  // Appended before the throw, so the call that raises is still on record.
  Calls() += call + "\n";
  if (raiseOn == "raise") throw std::runtime_error("raised on request");
}

}  // namespace

// The calls noted since the last clear, one a line.
RECORDING_EXPORT const char* RecordedCalls() { return Calls().c_str(); }
// Clearing, like noting another call, can invalidate the pointer RecordedCalls returned, so copy
// the text first.
RECORDING_EXPORT void ClearRecordedCalls() { Calls().clear(); }

#ifndef RECORDING_PARTIAL
RECORDING_EXPORT void Init(Variant* result, const Variant* args) {
  Note("Init(" + Text(args) + ")", Text(args));
  *result = Variant(true);
}
#endif

RECORDING_EXPORT bool NewBook(const Variant* args) {
  Note("NewBook(" + Text(args) + ")", Text(args));
  return true;
}

RECORDING_EXPORT bool PutFastExcelStrAt(std::int32_t row, std::int32_t col, const char16_t* text, bool flag,
                                        std::int32_t p5, std::int32_t p6) {
  const std::string t = plat::U8(text);
  Note("PutFastExcelStrAt(" + std::to_string(row) + "," + std::to_string(col) + "," + t + "," + std::to_string(flag) +
           "," + std::to_string(p5) + "," + std::to_string(p6) + ")",
       t);
  return true;
}

RECORDING_EXPORT bool PutFastExcelDateAt(std::int32_t row, std::int32_t col, const char16_t* text, bool flag) {
  const std::string t = plat::U8(text);
  Note("PutFastExcelDateAt(" + std::to_string(row) + "," + std::to_string(col) + "," + t + "," + std::to_string(flag) +
           ")",
       t);
  return true;
}

RECORDING_EXPORT bool PutFastExcelExtAt(std::int32_t row, std::int32_t col, double value, bool flag, std::int32_t p5,
                                        bool flag2) {
  // No text argument here, so raiseOn stays empty and this call cannot be made to raise.
  Note("PutFastExcelExtAt(" + std::to_string(row) + "," + std::to_string(col) + "," + Num(value) + "," +
       std::to_string(flag) + "," + std::to_string(p5) + "," + std::to_string(flag2) + ")");
  return true;
}

RECORDING_EXPORT bool FastExcelDrawBorder(std::int32_t firstRow, std::int32_t firstCol, std::int32_t lastRow,
                                          std::int32_t lastCol, std::uint8_t edges, std::uint8_t width,
                                          std::uint8_t line) {
  // The byte arguments are promoted to int by to_string and appear as numbers, not characters.
  Note("FastExcelDrawBorder(" + std::to_string(firstRow) + "," + std::to_string(firstCol) + "," +
       std::to_string(lastRow) + "," + std::to_string(lastCol) + "," + std::to_string(edges) + "," +
       std::to_string(width) + "," + std::to_string(line) + ")");
  return true;
}

RECORDING_EXPORT void SaveToFileName(Variant* result, const Variant* args) {
  // The answer echoes the name: "a.xls" gives "saved:a.xls".
  Note("SaveToFileName(" + Text(args) + ")", Text(args));
  *result = Variant(u"saved:" + plat::W(Text(args)));
}

#ifndef RECORDING_PARTIAL
RECORDING_EXPORT void Destroy(Variant* result, const Variant* args) {
  Note("Destroy(" + Text(args) + ")", Text(args));
  *result = Variant(true);
}
#endif
