#pragma once
// Fields from a table's schema: the field type a column's declared SQL type
// takes on the client (the application server classifies its columns with
// the same routine, so a field made here fits the packets it sends), and the
// fields a client dataset makes of its table's columns.
//
// A dataset whose fields come from the schema names its table (SchemaTable)
// and keeps what its resource says of single fields (<Field>, Resources.h).
// MakeSchemaFields makes a field for every column the dataset has no field
// of, in the table's order, and sets the kept properties; a field the
// dataset already has (a declared one) stays the same object.
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/DataTypes.h"

namespace plat::data {

class ClientDataSet;
class Field;

// The arguments of a declared type: "NUMERIC(16,2)" -> {16, 2}; none -> {}.
std::vector<int> DeclaredTypeArgs(WideView declared);

// The client's field type of a declared type and, for texts, its size in
// characters: NVARCHAR(n) and kin a wide string of n (255 without a size,
// a wide memo for MAX), TEXT a wide memo, BIGINT a large integer, other
// INT kinds an integer, BIT/BOOL a Boolean, DATETIME/TIMESTAMP, DATE and
// TIME their kinds, NUMERIC, DECIMAL, REAL, FLOAT, DOUBLE and MONEY a float,
// BLOB/BINARY/IMAGE a blob; anything else a wide string of 255. The names
// are matched as written, in capitals.
struct DeclaredColumnType {
  FieldType type = ftWideString;
  int size = 0;
};
DeclaredColumnType ColumnTypeOf(WideView declared);

// One column of a table as the application server's TableSchema answers it:
// [name, declared type, size, precision, scale, nullable, default, key
// position].
struct SchemaColumn {
  WideString name;
  WideString declaredType;
  int size = 0;       // characters of a text
  int precision = 0;  // digits of a number, 0 when the type names none
  int scale = 0;      // decimals of a number
};
// The columns of a TableSchema answer; raises DatabaseError for an answer of
// another shape.
std::vector<SchemaColumn> SchemaColumnsOf(const Variant& answer);

// Makes the fields ds lacks of the table's columns, owned by ds's owner
// and named after the dataset and the column (cdsMainTP001) as a declared
// field is: a wide string of the column's size, a number with the column's
// precision and, with its scale, the display format "#,##0.00" of as many
// decimals. The columns' fields then stand first, in the table's order (a
// declared one moved to its column's place), the other fields (nested,
// calculated, look-up) after them as they were. Then the dataset's kept
// settings are set on their fields. The dataset must be closed. Raises
// DatabaseError "<Field> X is no column of table T" for a setting that
// names no column, and "<Field> X: ..." for a property its field refuses,
// once the fields are made. Answers the fields made.
std::vector<Field*> MakeSchemaFields(ClientDataSet& ds, const std::vector<SchemaColumn>& columns);

}  // namespace plat::data
