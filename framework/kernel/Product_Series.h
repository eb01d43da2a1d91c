#pragma once
// Product_Series: arithmetic on serial numbers entered as ranges (a start, an
// end and a quantity) on the serial lines of a document line, and on batch
// numbers counted up the same way. A serial is a free prefix followed by a
// numeric tail of fixed width. Tails may be longer than a 64-bit integer
// holds, so the arithmetic reads a tail of more than 15 characters as two
// chunks: the first 15 characters and the rest (at most 18). The module rules
// that call these show their own messages.
#include <array>
#include <cstdint>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace plat::data {
class DataSet;
}

// Adds quantity to the serial's tail (the last width characters; the whole
// serial when it is shorter, padded with zeros up to width). Answers True
// when the tail grew beyond width. A blank serial, a width or a quantity
// below 1 leave the serial as it is. A tail that is no number raises
// plat::ConversionError.
bool AddSerialNo(plat::WideString& serial, int width, int quantity);
// The same routine under the name the return rules call it by.
inline bool AddToSerialNo(plat::WideString& serial, int width, int quantity) {
  return AddSerialNo(serial, width, quantity);
}

// The tail's two chunks as texts: a tail of up to 15 characters is the low
// chunk with a high chunk of "0".
void SplitSerialTail(plat::WideView serial, plat::WideString& high, plat::WideString& low, int width);

// The number of serials from start to end; 0 when both are the same serial
// (a caller that counts one serial writes 1 itself), 0 or less when the end
// lies below the start.
std::int64_t GetSerialNoCount(plat::WideView start, plat::WideView end, int width);

// The serial is the prefix followed by width characters that read as a
// number.
bool CheckSerialNoFormat(plat::WideView serial, plat::WideView prefix, int width);

// Cuts start and end down to their tails: the width characters behind the
// prefix. Without prefix and width the prefix is taken from the start (all
// before its trailing digits) and start and end both become the start's
// digits, so that such a range compares as its first serial.
void SplitSerialPrefix(plat::WideString& prefix, plat::WideString& start, plat::WideString& end, int width);

// The largest text of the field over all rows (character codes compared, so
// "A9" beats "A10"); empty for an empty dataset, a nil dataset or a blank
// name. The dataset is left after its last row.
void GetMaxFieldValue(plat::data::DataSet* dataSet, plat::WideView fieldName, plat::WideString& result);

// The fields and values of a serial range, in this order.
enum TSerialRangeItem { srKey, srGroup, srPrefix, srWidth, srStart, srEnd };
using TSerialRangeFields = std::array<plat::WideString, 6>;
using TSerialRangeValues = std::array<plat::Variant, 6>;

// key becomes the key of the first other row of the same group whose range
// (same prefix, start of the same length) overlaps the given one; empty when
// none does, when the dataset is nil or a field name is blank. The dataset
// stays on the row found, or after the last row.
void FindSerialRangeOverlap(const TSerialRangeFields& fields, const TSerialRangeValues& values,
                            plat::data::DataSet* dataSet, plat::WideString& key);
