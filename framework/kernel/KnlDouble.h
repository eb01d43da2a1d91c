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
//
// It also keeps the body clone: a private client dataset holding a copy of
// every body row (or of every sub-detail row of every body row), which sums,
// line numbers, duplicate tests and module rules read without moving the
// body's cursor, firing its events or seeing only what a grid filter lets
// through. After a post or delete only the row concerned is copied, found
// in the clone by its key values; with no change pending the clone is
// rebuilt from all rows. Copying takes every data field (no calculated,
// lookup or nested field) as its wide text; the body routines need the
// clone to have each such field, the sub-detail routines copy the fields
// the clone has.
#include <cstdint>
#include <vector>

#include "platform/core/Text.h"
#include "runtime/SysTypes.h"

namespace plat {
class Component;
}
namespace plat::data {
class ClientDataSet;
class DataSet;
class DataSource;
class Field;
}  // namespace plat::data

double GetRoundFieldValue(const plat::data::Field* field, int xLen);
void SetRoundFieldValue(plat::data::Field* field, int xLen, double value);

// ---- Body clone -------------------------------------------------------------------

// The values of the key fields of the current row as wide texts, in key-list
// order (a "," list; entries trimmed). Kept apart rather than joined, so that
// a value holding the separator is still found again.
std::vector<plat::WideString> KeyValuesOf(plat::data::DataSet* dataSet, plat::WideView keyList);
// The same joined by xBreak, without a break at the end.
plat::WideString JoinKeyValues(const std::vector<plat::WideString>& values, plat::WideView xBreak);

// True when version a of the clone upkeep is below version b, compared part
// by part as numbers ("10.0" is later than "2.4"; a missing part counts 0).
bool CloneVersionBelow(plat::WideView a, plat::WideView b);

// An empty clone with the source's data fields (texts with their size),
// owned by owner; an existing clone gets the definitions again. A source
// with no data fields yet leaves the clone closed. True when a clone was
// made.
bool CreateCloneDataSet(plat::Component* owner, plat::data::DataSet* source, plat::data::ClientDataSet*& clone);
// The source's index definitions as "<name>_Clone" on the clone, with the
// current index name, or the source's IndexFieldNames order.
void SetCloneIndex(plat::data::ClientDataSet* source, plat::data::ClientDataSet* clone);

// mmInsert appends the current source row, mmEdit and mmDelete edit or
// delete the clone row found by keyValues, mmNone rebuilds.
bool ModiCloneByMode(plat::data::DataSet* source, plat::data::ClientDataSet* clone, plat::data::DataSource* dataSource,
                     TBodyModiMode mode, const std::vector<plat::WideString>& keyValues, plat::WideView keyList);
// All source rows into the emptied clone, the source's events (through
// dataSource) and controls off meanwhile and its position kept; an error
// passes on after they are back.
bool CopyAllToClone(plat::data::DataSet* source, plat::data::ClientDataSet* clone, plat::data::DataSource* dataSource);
// The current source row appended; False when it fails.
bool AppendToClone(plat::data::DataSet* source, plat::data::ClientDataSet* clone, plat::data::DataSource* dataSource);
// The clone row whose key fields hold keyValues exactly takes the current
// source row, or is deleted; False when none is found or anything fails.
bool EditCloneRecord(plat::WideView keyList, const std::vector<plat::WideString>& keyValues,
                     plat::data::DataSet* source, plat::data::DataSource* dataSource, plat::data::ClientDataSet* clone);
bool DeleteCloneRecord(plat::WideView keyList, const std::vector<plat::WideString>& keyValues,
                       plat::data::DataSet* source, plat::data::DataSource* dataSource,
                       plat::data::ClientDataSet* clone);

// The sub-detail clone: the rows of a body row's nested dataset.
bool ModiFootCloneByMode(plat::data::DataSet* foot, plat::data::ClientDataSet* clone, plat::WideView keyList,
                         TFootModiMode mode, const std::vector<plat::WideString>& keyValues);
// Every sub-detail row of every body row into the emptied clone.
bool CopyAllFootToClone(plat::data::DataSet* body, plat::data::DataSet* foot, plat::data::ClientDataSet* clone,
                        plat::data::DataSource* footSource, plat::data::DataSource* bodySource);
bool AppendFootToClone(plat::data::DataSet* foot, plat::data::ClientDataSet* clone);
bool EditFootCloneRecord(plat::WideView keyList, const std::vector<plat::WideString>& keyValues,
                         plat::data::DataSet* foot, plat::data::ClientDataSet* clone);
bool DeleteFootCloneRecord(plat::WideView keyList, const std::vector<plat::WideString>& keyValues,
                           plat::data::DataSet* foot, plat::data::ClientDataSet* clone);

// The next line number: the largest integer in the field over all rows
// (a text that is no integer counts 0) plus one, zero-padded to the field's
// size; empty when the dataset lacks the field. The dataset ends after its
// last row.
void GetNextSeqNo(plat::data::DataSet* dataSet, plat::WideView fieldName, plat::WideString& result);
// The larger of `largest` and the largest integer in the field over the rows
// after the first `skip` (a text that is no integer counts 0). The dataset
// ends after its last row.
std::int64_t LargestLineNumber(plat::data::DataSet* dataSet, plat::data::Field* field, int skip, std::int64_t largest);
// True when another row of dataSet (a clone) holds the values that the
// row under test (field's own dataset) has in fieldList ("A+B"; empty: the
// field itself). Rows are told apart by record number; with xSort the
// clone is first ordered by the list.
bool CheckDuplicateKeys(plat::data::ClientDataSet* dataSet, plat::data::Field* field, plat::WideView fieldList,
                        bool xSort);
// The record number of a clone row whose serial range (start to end field,
// after a common prefix) overlaps that of the row under test (the start
// field's dataset), 0 for none. An empty prefix text takes the start text
// without its trailing digits.
int CheckSeriesDuplicate(plat::data::ClientDataSet* clone, plat::data::Field* prefixField,
                         plat::data::Field* startField, bool xSort, plat::WideView xSortFields,
                         plat::WideView prefixText, plat::data::Field* endField);
