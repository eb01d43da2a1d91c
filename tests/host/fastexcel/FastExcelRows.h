#pragma once
// A dataset of the shape the windows export, and the export itself as a
// window drives it through the fast-Excel binding. The tests read the
// written workbook back; the benchmark times the same export.
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace fastexceltest {

enum class FieldKind { Text, Date, Number };

struct ExportField {
  plat::WideString name;
  FieldKind kind;
};

struct ExportData {
  std::vector<ExportField> fields;
  // One Variant a field: texts, date texts "yyyy/mm/dd", doubles; an
  // Unassigned number is an empty one.
  std::vector<std::vector<plat::Variant>> rows;
};

// Twenty fields by a cycle of five kinds: a code, a date, a Chinese name, an
// amount, and a number that is empty on every third row.
ExportData MixedRows(int rowCount);

// Title (the caption) in row 1 column 5, the field names in row 3 with a
// border under them, the data from row 4; an empty number is written as an
// empty text. Answers the save's answer, Unassigned when the export stopped
// at Init.
plat::Variant ExportThroughBinding(const ExportData& data, plat::WideView caption, plat::WideView path);

}  // namespace fastexceltest
