#pragma once
// Shared by the sub-detail window's sources (SimpleBodyCF*.cpp) only.
#include <vector>

#include "platform/core/Text.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"

namespace simplebody {

// The entries of a list split strictly at ",".
inline std::vector<plat::WideString> SplitAtComma(plat::WideView list) {
  std::vector<plat::WideString> out;
  if (list.empty()) return out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = list.find(u',', from);
    out.emplace_back(list.substr(from, at == plat::WideView::npos ? plat::WideView::npos : at - from));
    if (at == plat::WideView::npos) return out;
    from = at + 1;
  }
}

inline void Enable(plat::ui::BarItem* item, bool on) {
  if (item) item->SetEnabled(on);
}

inline void SetDown(plat::ui::BarButton* button, bool down) {
  if (button) button->SetDown(down);
}

// The list's grid takes new rows (Down on the last row, Insert) and walks
// across a row's cells with Tab and Enter only in the window's edit mode.
inline void SetAppending(plat::dbui::TableView* view, bool editing) {
  if (!view) return;
  view->SetOptionsAppending(editing);
  view->SetOptionsInserting(editing);
  view->SetFocusCellOnTab(editing);
  view->SetGoToNextCellOnEnter(editing);
}

}  // namespace simplebody
