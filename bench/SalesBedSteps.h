// What the sales beds of bench_salesorder share of driving their window:
// each step performed as the UI driver performs a person's, and a line's
// cells typed into the body grid one field after another. A step that
// fails says why, so that a ratio that fails shows where the entry stopped.
#pragma once

#include <cstdio>
#include <exception>
#include <string>

#include "platform/core/Text.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/ScriptedUiDriver.h"

namespace salesbed {

// The step performed on Form; one the driver refuses or that throws is
// printed with the messages the window showed (Messages(), a list of
// texts) and is false.
template <class Form, class Messages>
bool PerformStep(Form& form, const plat::ui::ModalStep& step, Messages&& messages) {
  std::string done;
  try {
    done = plat::U8(plat::ui::PerformModalStep(form, step));
  } catch (const std::exception& e) {
    done = std::string("refused: ") + e.what();
  }
  if (done.rfind("refused", 0) == 0) {
    std::printf("  %s\n", done.c_str());
    for (const std::string& message : messages()) std::printf("  %s\n", message.c_str());
    return false;
  }
  return true;
}

// Text typed into the cell of Field on the grid's focused line, the column
// found by its field and focused first; Step performs the typing. False
// where the grid has no such column or the typing was refused.
template <class Step>
bool TypeCell(plat::dbui::DBBandedTableView* view, const char16_t* grid, const char16_t* field,
              const plat::WideString& text, Step&& step) {
  plat::dbui::GridColumn* column = view->GetColumnByFieldName(field);
  if (!column) return false;
  view->SetFocusedColumn(column);
  return step(plat::ui::ModalStep::Type(grid, text));
}

}  // namespace salesbed
