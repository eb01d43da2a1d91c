// Exporting 100,000 rows of 20 mixed fields (codes, dates, Chinese names,
// amounts, numbers with empties) to an .xlsx file through the fast-Excel
// binding and the installation's library, against the anchor: the same cells
// written straight through libxlsxwriter by code that knows its data, with
// the same workbook options (the defaults). Both start from the same rows of
// Variants and convert texts the same way. The binding's path may take at
// most 1.3 times the anchor, fastest against fastest of one run
// (BenchRatio.h). The cost of looking every export up anew on each call is
// measured on its own.
#include <dlfcn.h>
#include <xlsxwriter.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchRatio.h"
#include "framework/dialogs/FExcelLibs.h"
#include "framework/dialogs/FastExcelAbi.h"
#include "platform/com/Library.h"
#include "platform/os/Registry.h"
#include "runtime/StavorIni.h"
#include "tests/host/fastexcel/FastExcelRows.h"

namespace {

using fastexceltest::ExportData;
using fastexceltest::FieldKind;
using plat::Variant;

constexpr int kRows = 100000;
constexpr int kRepetitions = 3;

// The anchor's date reading: it knows its texts are "yyyy/mm/dd".
bool FixedDate(const plat::WideString& text, lxw_datetime& out) {
  if (text.size() != 10 || text[4] != u'/' || text[7] != u'/') return false;
  auto num = [&](int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (text[i] - u'0');
    return v;
  };
  out = lxw_datetime{num(0, 4), num(5, 2), num(8, 2), 0, 0, 0.0};
  return true;
}

bool DirectExport(const ExportData& data, const std::string& path) {
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "單頭資料");
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "yyyy/mm/dd");
  lxw_format* names = workbook_add_format(book);
  format_set_bottom(names, LXW_BORDER_DOUBLE);
  worksheet_write_string(sheet, 0, 4, "Bench", nullptr);
  const int columns = static_cast<int>(data.fields.size());
  for (int c = 0; c < columns; ++c) worksheet_write_string(sheet, 2, c, plat::U8(data.fields[c].name).c_str(), names);
  lxw_row_t row = 3;
  for (const auto& values : data.rows) {
    for (int c = 0; c < columns; ++c) {
      const Variant& value = values[c];
      switch (data.fields[c].kind) {
        case FieldKind::Text: worksheet_write_string(sheet, row, c, plat::U8(value.ToString()).c_str(), nullptr); break;
        case FieldKind::Date: {
          lxw_datetime dt;
          const plat::WideString text = value.ToString();
          if (FixedDate(text, dt))
            worksheet_write_datetime(sheet, row, c, &dt, date);
          else
            worksheet_write_string(sheet, row, c, plat::U8(text).c_str(), nullptr);
          break;
        }
        case FieldKind::Number:
          if (!value.IsEmptyOrNull()) worksheet_write_number(sheet, row, c, value.ToDouble(), nullptr);
          break;
      }
    }
    ++row;
  }
  return workbook_close(book) == LXW_NO_ERROR;
}

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  // A private installation holding the built library, named by a registry
  // file of the run's own.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("erp-bench-fastexcel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "App");
  std::filesystem::copy_file(FASTEXCEL_LIBRARY_PATH, folder / "App" / "QXRFExcelLib.so");
  plat::os::SetRegistryFile((folder / "registry.json").string());
  {
    plat::os::Registry reg(plat::os::RegistryRoot::LocalMachine);
    reg.OpenKey(c_sStavorRegKey, true);
    reg.WriteString(u"ClientPath", plat::W((folder / "App").string()));
  }
  if (!FastExcelLoad()) {
    std::fprintf(stderr, "the fast-Excel library did not load from %s\n", (folder / "App").c_str());
    return 1;
  }

  const ExportData data = fastexceltest::MixedRows(kRows);
  const std::string direct = (folder / "direct.xlsx").string();
  const plat::WideString viaBinding = plat::W((folder / "binding.xlsx").string());
  std::printf("FastExcelBench: %d rows x %zu fields\n", kRows, data.fields.size());
  const benchratio::Side binding{"binding + QXRFExcelLib.so", [&](benchratio::Stopwatch& watch) {
                                   watch.Start();
                                   const bool ok =
                                       !fastexceltest::ExportThroughBinding(data, u"Bench", viaBinding).IsEmpty();
                                   watch.Stop();
                                   return ok;
                                 }};
  const benchratio::Side anchor{"libxlsxwriter directly", [&](benchratio::Stopwatch& watch) {
                                  watch.Start();
                                  const bool ok = DirectExport(data, direct);
                                  watch.Stop();
                                  return ok;
                                }};
  const int code = benchratio::Run("Export", kRepetitions, binding, anchor, 1.3);

  // What the look-up on every call costs: one look-up per cell of the run.
  plat::com::LibraryHandle library = plat::com::LoadLibraryByPath(plat::W((folder / "App/QXRFExcelLib.so").string()));
  const long cells = static_cast<long>(kRows) * static_cast<long>(data.fields.size());
  auto start = std::chrono::steady_clock::now();
  void* sink = nullptr;
  for (long i = 0; i < cells; ++i) sink = plat::com::FindProcAddress(library, fastexcel::kPutStrExport);
  const double lookups = Seconds(start);
  plat::com::FreeLibrary(library);

  std::printf("  of which export look-ups (%ld)  %8.3f s (%.0f ns each)%s\n", cells, lookups, lookups / cells * 1e9,
              sink ? "" : " [missing]");
  std::filesystem::remove_all(folder);
  return code;
}
