#pragma once
// LibDouble: spreading rounding differences back onto document lines. When a
// document's totals are recomputed from its header, the header totals and the
// sum of the rounded line values can differ by a few units of the last
// decimal; ModiTaxFields puts those differences onto the lines so that they
// add up to the header again.
//
// Which lines may take a difference is said by a condition list, a small
// text that a module or a setting supplies: items separated by ";", all of
// which must hold; an item is one condition or several joined by "+", one of
// which must hold. A condition is "field,operator,type,value": operator "=",
// "<>", ">" or "<"; type 1 compares the field's text with the value, any
// other type compares numbers (to within 1e-8). Neither part may hold ",".
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace plat::data {
class DataSet;
class DataSource;
}  // namespace plat::data

// The operator codes of a parsed condition.
enum TCheckOptOperator : unsigned char { coEqual, coNotEqual, coGreater, coLess };

// Parses one condition into [field name as written, operator code (a byte),
// type, value (the text without trailing blanks for type 1, else a float)];
// option stays Unassigned for a blank text, an unknown operator or a type or
// value that does not convert. Answers the conversion's error message, empty
// when there was none.
plat::WideString ParseCheckOpt(plat::WideView text, plat::Variant& option);
// ParseCheckOpt that writes a conversion error to the alert log "LibDouble".
void GetCheckOpt(plat::WideView text, plat::Variant& option);

// Adds the differences (an array [0..3] of numbers, 0 for nothing to spread)
// to the fields named by the same elements of fieldNames, on the line with
// the largest value of the first field that still has a difference: the
// largest absolute value with mode "1", the largest value above 0 with any
// other mode. Only lines whose flagField (when one is named) reads "N" and
// that meet the condition list (when one is given) take part; when none
// does, the line of an earlier pass takes it, and without one nothing is
// placed. A line whose field would change sign takes it down to 0 and the
// rest goes on to another line in the next pass, for at most one pass more
// than there are lines; an empty dataset takes nothing. differences comes back with what
// could not be placed; answers True when nothing is left. dataSource is not
// used. A condition that does not parse raises plat::Exception
// "ModiTaxFields Error".
bool ModiTaxFields(plat::data::DataSet* dataSet, plat::data::DataSource* dataSource, plat::Variant& differences,
                   const plat::Variant& fieldNames, plat::WideView mode, plat::WideView flagField,
                   plat::WideView conditions);
