/*
 * Counts serial numbers up, measures ranges between them and searches a dataset for overlapping
 * ranges. The arithmetic cuts a long numeric tail into two chunks, converts each to a 64-bit
 * integer and moves a carry or borrow between them by hand. FindSerialRangeOverlap does not
 * calculate: it brings the given range and each row into the same form through SplitSerialPrefix
 * and compares the tails as text. No state is kept between calls, but the dataset functions move
 * the cursor of the dataset they are given.
 */
#include "framework/kernel/Product_Series.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// A chunk of this many characters or fewer always fits a 64-bit integer with
// room for a quantity; a tail longer than it is split.
constexpr std::size_t kHighChunk = 15;

// The last width characters (the whole text when it is shorter).
WideString TailOf(WideView serial, int width) {
  if (width <= 0) return {};
  const std::size_t w = static_cast<std::size_t>(width);
  return WideString(serial.size() > w ? serial.substr(serial.size() - w) : serial);
}

// 10 to the power n, in unsigned arithmetic so that no count overflows into
// undefined behaviour (a chunk has at most 18 digits, which fits).
std::uint64_t Power10(std::size_t n) {
  std::uint64_t p = 1;
  for (std::size_t i = 0; i < n; ++i) p *= 10;
  return p;
}

// A width field that holds nothing reads as 0.
int WidthOf(const Field* field) { return field->IsNull() ? 0 : field->AsInteger(); }

}  // namespace

bool AddSerialNo(WideString& serial, int width, int quantity) {
  if (plat::Trim(serial).empty() || width <= 0 || quantity <= 0) return false;
  const WideString tail = TailOf(serial, width);
  const WideString prefix = serial.substr(0, serial.size() - tail.size());

  std::int64_t high = 0;
  std::int64_t low;
  std::size_t lowDigits;
  if (tail.size() <= kHighChunk) {
    low = plat::StrToInt64(tail);
    // The full width counts here, not the tail's own length: "99" with width 4 plus 1 becomes
    // "0100" without a carry.
    lowDigits = static_cast<std::size_t>(width);
  } else {
    high = plat::StrToInt64(tail.substr(0, kHighChunk));
    const WideString rest = tail.substr(kHighChunk);
    low = plat::StrToInt64(rest);
    lowDigits = rest.size();
  }

  const std::int64_t sum = low + quantity;
  const WideString sumText = plat::IntToStr(sum);
  // Digits beyond the low chunk are the carry. "AB9999" with width 4 plus 1 gives 10000, cut into
  // high 1 and low 0, and the serial becomes "AB10000".
  if (sumText.size() > lowDigits) {
    const std::size_t cut = sumText.size() - lowDigits;
    high += plat::StrToInt64(sumText.substr(0, cut));
    low = plat::StrToInt64(sumText.substr(cut));
  } else {
    low = sum;
  }

  const WideString lowText = ZeroPadInt(static_cast<int>(lowDigits), low);
  // A high chunk of 0 is dropped here; the padding below puts its zeros back up to width.
  const WideString combined = high > 0 ? plat::IntToStr(high) + lowText : lowText;
  const WideString newTail = PadLeftStr(combined, {width, u'0'});
  serial = prefix + newTail;
  // The grown serial has already been written when this answers True, so the caller has to decide
  // whether to keep it.
  return newTail.size() > static_cast<std::size_t>(width);
}

void SplitSerialTail(WideView serial, WideString& high, WideString& low, int width) {
  const WideString tail = TailOf(serial, width);
  // "0" rather than an empty text, so that both chunks can be converted to numbers.
  high = u"0";
  low = u"0";
  if (tail.size() <= kHighChunk) {
    low = tail;
  } else {
    high = tail.substr(0, kHighChunk);
    low = tail.substr(kHighChunk);
  }
}

std::int64_t GetSerialNoCount(WideView start, WideView end, int width) {
  if (start == end) return 0;
  WideString startHigh, startLow, endHigh, endLow;
  SplitSerialTail(start, startHigh, startLow, width);
  SplitSerialTail(end, endHigh, endLow, width);
  // Unsigned values let the differences wrap in a defined way; the cast at the end turns them back
  // into a signed count. From 5 to 3 this gives -1.
  const std::uint64_t sH = static_cast<std::uint64_t>(plat::StrToInt64(startHigh));
  const std::uint64_t sL = static_cast<std::uint64_t>(plat::StrToInt64(startLow));
  std::uint64_t eH = static_cast<std::uint64_t>(plat::StrToInt64(endHigh));
  std::uint64_t eL = static_cast<std::uint64_t>(plat::StrToInt64(endLow));
  // One step of the high chunk is worth this many serials, which depends on the length of the low
  // chunk.
  const std::uint64_t unit = Power10(endLow.size());
  // The low chunk wrapped within the range: borrow one from the high chunk.
  if (static_cast<std::int64_t>(eL) < static_cast<std::int64_t>(sL)) {
    // With two low digits, from high 1 low 98 to high 2 low 01: the low end becomes 101, the high
    // end 1, and 101 - 98 + 1 gives 4 serials.
    eL += unit;
    eH -= 1;
  }
  return static_cast<std::int64_t>((eH - sH) * unit + (eL - sL) + 1);
}

bool CheckSerialNoFormat(WideView serial, WideView prefix, int width) {
  // The length is checked first, so the cut behind the prefix is exactly width characters long.
  if (width < 0 || serial.size() != prefix.size() + static_cast<std::size_t>(width)) return false;
  if (!plat::StartsStr(prefix, serial)) return false;
  const WideView rest = serial.substr(prefix.size());
  std::int64_t value;
  if (rest.size() <= kHighChunk) return plat::TryStrToInt64(rest, value);
  // Each chunk is tested by itself, since the whole tail may be too long for a 64-bit integer.
  return plat::TryStrToInt64(rest.substr(0, kHighChunk), value) && plat::TryStrToInt64(rest.substr(kHighChunk), value);
}

void SplitSerialPrefix(WideString& prefix, WideString& start, WideString& end, int width) {
  if (!prefix.empty() || width > 0) {
    // Copy counts from 1, so behind a prefix of two characters the tail starts at 3.
    const auto from = static_cast<std::ptrdiff_t>(prefix.size()) + 1;
    start = plat::Copy(start, from, width);
    end = plat::Copy(end, from, width);
    return;
  }
  std::size_t digitsFrom = start.size();
  while (digitsFrom > 0 && plat::IsDigit(start[digitsFrom - 1])) --digitsFrom;
  prefix = start.substr(0, digitsFrom);
  start = start.substr(digitsFrom);
  end = start;
}

void GetMaxFieldValue(DataSet* dataSet, WideView fieldName, WideString& result) {
  result.clear();
  if (!dataSet || plat::Trim(fieldName).empty()) return;
  Field* field = dataSet->FieldByName(fieldName);
  WideString largest;
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
    WideString text = field->AsString();
    if (plat::CompareStr(text, largest) > 0) largest = std::move(text);
  }
  result = std::move(largest);
}

void FindSerialRangeOverlap(const TSerialRangeFields& fields, const TSerialRangeValues& values, DataSet* dataSet,
                            WideString& key) {
  key.clear();
  if (!dataSet) return;
  // One blank name ends the search before a field is looked up by it.
  for (const WideString& name : fields)
    if (plat::Trim(name).empty()) return;

  WideString prefix = plat::VarToStr(values[srPrefix]);
  WideString start = plat::VarToStr(values[srStart]);
  WideString end = plat::VarToStr(values[srEnd]);
  const Variant& widthValue = values[srWidth];
  SplitSerialPrefix(prefix, start, end, widthValue.IsEmptyOrNull() ? 0 : widthValue.ToInt());
  const WideString ownKey = plat::VarToStr(values[srKey]);
  const WideString group = plat::VarToStr(values[srGroup]);

  Field* keyField = dataSet->FieldByName(fields[srKey]);
  Field* groupField = dataSet->FieldByName(fields[srGroup]);
  Field* prefixField = dataSet->FieldByName(fields[srPrefix]);
  Field* widthField = dataSet->FieldByName(fields[srWidth]);
  Field* startField = dataSet->FieldByName(fields[srStart]);
  Field* endField = dataSet->FieldByName(fields[srEnd]);
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
    const WideString rowKey = keyField->AsString();
    // The range's own row is skipped by key, so a stored range does not collide with itself.
    if (rowKey == ownKey || groupField->AsString() != group) continue;
    WideString rowPrefix = prefixField->AsString();
    WideString rowStart = startField->AsString();
    WideString rowEnd = endField->AsString();
    SplitSerialPrefix(rowPrefix, rowStart, rowEnd, WidthOf(widthField));
    // Text order equals number order only at equal length, as "9" sorts after "10". Touching
    // ranges overlap: 0005 to 0010 and 0010 to 0020 share 0010.
    if (rowPrefix == prefix && rowStart.size() == start.size() && plat::CompareStr(rowEnd, start) >= 0 &&
        plat::CompareStr(rowStart, end) <= 0) {
      key = rowKey;
      return;
    }
  }
}
