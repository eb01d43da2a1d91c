/*
 * Makes a repeatable table from row and column numbers and sends it through the binding one cell
 * at a time. The export runs from Init over NewBook, the cells and the border to the save and
 * Destroy. FastExcelLoad must have succeeded before, and since Destroy unloads the library,
 * another export needs another load.
 */
#include "tests/host/fastexcel/FastExcelRows.h"

#include <cstdio>
#include <string>

#include "framework/dialogs/FExcelLibs.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;

namespace fastexceltest {

ExportData MixedRows(int rowCount) {
  ExportData data;
  // The order must match the switch on k % 5 below, or a value would be written as the wrong kind.
  static constexpr FieldKind kCycle[] = {FieldKind::Text, FieldKind::Date, FieldKind::Text, FieldKind::Number,
                                         FieldKind::Number};
  // The names run from TA101 to TA120.
  for (int k = 0; k < 20; ++k) data.fields.push_back({u"TA" + plat::W(std::to_string(101 + k)), kCycle[k % 5]});
  data.rows.reserve(rowCount);
  for (int i = 0; i < rowCount; ++i) {
    std::vector<Variant> row;
    row.reserve(20);
    for (int k = 0; k < 20; ++k) {
      const std::string n = std::to_string(i);
      switch (k % 5) {
        case 0: row.emplace_back(plat::W("A" + std::to_string(k) + "-" + n)); break;
        case 1: {
          // The day never passes 28, so every month can hold it. For i = 999 and k = 1 the text is
          // 2010/05/23.
          const int month = 1 + (i + k) % 12, day = 1 + (i * 7 + k) % 28;
          char text[11];
          std::snprintf(text, sizeof text, "%04d/%02d/%02d", 2000 + (i + k) % 30, month, day);
          row.emplace_back(plat::W(text));
          break;
        }
        case 2: row.emplace_back(u"客戶名稱" + plat::W(n) + u"號"); break;
        case 3: row.emplace_back(i * 10.25 + k); break;
        // Row 0 gives an empty value; row 1 with k = 4 gives 0.5 - 4 = -3.5, so negatives occur
        // too.
        default: row.push_back(i % 3 == 0 ? Variant() : Variant(i * 0.5 - k)); break;
      }
    }
    data.rows.push_back(std::move(row));
  }
  return data;
}

Variant ExportThroughBinding(const ExportData& data, plat::WideView caption, plat::WideView path) {
  // Only Init's failure ends the export early, and then without Destroy.
  if (!FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")}))) return Variant();
  FastExcelNewBook(VarArrayOf({Variant(u"單頭資料")}));
  PutFastExcelStrAt(1, 5, WideString(caption), true, 0, 0);
  const int columns = static_cast<int>(data.fields.size());
  for (int c = 0; c < columns; ++c) PutFastExcelStrAt(3, c + 1, data.fields[c].name, true, 0, 0);
  FastExcelDrawBorder({3, 1}, {3, columns}, 4, 3, 4);
  int row = 4;
  WideString text;
  for (const std::vector<Variant>& values : data.rows) {
    for (int c = 0; c < columns; ++c) {
      // Each row must hold at least as many values as there are fields.
      const Variant& value = values[c];
      switch (data.fields[c].kind) {
        case FieldKind::Text: PutFastExcelStrAt(row, c + 1, value.ToString(), true, 0, 0); break;
        case FieldKind::Date: PutFastExcelDateAt(row, c + 1, value.ToString(), true); break;
        case FieldKind::Number:
          if (value.IsEmptyOrNull())
            PutFastExcelStrAt(row, c + 1, WideString(), true, 0, 0);
          else
            PutFastExcelExtAt(row, c + 1, true, value.ToDouble(), 0, false);
          break;
      }
    }
    ++row;
  }
  // The answer is fetched before Destroy unloads the library.
  const Variant answer = FastExcelSaveToFileName(VarArrayOf({Variant(path)}));
  FastExcelDestroy(VarArrayOf({Variant(u"")}));
  return answer;
}

}  // namespace fastexceltest
