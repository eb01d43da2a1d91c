#pragma once
// KnlDouble: reading and writing a number field by a rounding code, the one
// way header totals, body sums and sub-detail sums treat their values:
//   -2        reads the integer part (toward zero), writes the truncated
//             value's decimal text;
//   -1        reads and writes the value as it is (its shortest text);
//   n >= 0    reads the value rounded to n decimals, writes the "%10.*f"
//             text at n decimals, leading blanks included;
//   below -2  reads 0 and writes nothing.
// A null field reads as 0. Writes lift the field's read-only flag and go
// through the edit text of number fields, so their text handlers run.
namespace plat::data {
class Field;
}

double GetRoundFieldValue(const plat::data::Field* field, int xLen);
void SetRoundFieldValue(plat::data::Field* field, int xLen, double value);
