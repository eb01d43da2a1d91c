// The host's pick step from its command-line text: a step it takes names
// only row numbers from 1, and the step written again from them is taken
// the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "host/ConsoleUiDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string step(in.Rest());
  std::vector<int> rows;
  if (!host::ParsePickStep(step, rows)) return 0;
  std::string again = "pick";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    fuzz::Require(rows[i] >= 1 && rows[i] <= 999999, "a picked row is not numbered from 1 in six digits");
    again += (i == 0 ? " " : ",") + std::to_string(rows[i]);
  }
  std::vector<int> reread;
  fuzz::Require(host::ParsePickStep(again, reread) && reread == rows, "a pick step written again reads otherwise");
  return 0;
}
