#pragma once
// The test bed of the order window's help keys (F2, F3, F4, Alt+1, F11): an
// order typed into the window, the keys pressed on its header edits and
// line columns, the shell's pick windows scripted, the information windows
// read as they are shown.
#include <string>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/PageControls.h"
#include "tests/modules/sales/Vori06Support.h"

namespace salestest {

// An order typed into the window whose help keys a person presses on a
// header edit or a line's column; the shell's pick windows take the rows
// the test scripts (formstest::ScriptedPicker: nothing once its scripts are
// used up), and the information windows are read as they are shown.
class PickWindowsTest : public WithPicker<TypedOrderTest> {
 protected:
  // An order of C001 with the CRM contracts in use (SYS089 "Y", CRM 9.1.15,
  // the host's system EQU), its first line 10 of A002 typed.
  void StartWithContracts() {
    SetParameter("SYS089", "Y");
    SetParameter("CRMVER", "9.1.15");
    StartWithSystems(u"EQU");
    ASSERT_TRUE(form->aShow);
    TypeHeader();
    TypeLine(u"A002", u"10");
  }
  // The header page of the edit brought to the front.
  void ShowPageOf(const char16_t* edit) {
    plat::Component* c = form->FindComponent(edit);
    ASSERT_NE(c, nullptr) << plat::U8(edit);
    auto* pages = dynamic_cast<plat::ui::PageControl*>(form->FindComponent(u"pgHead"));
    for (plat::ui::Control* p = c->AsControl(); p && pages; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p);
          page && page->Parent() == pages && pages->ActivePage() != page)
        Do(ModalStep::Select(u"pgHead", page->TabIndex()));
  }
  // The key on the header edit, its page brought to the front first.
  void PressOnHead(const char16_t* edit, plat::WideView key) {
    ShowPageOf(edit);
    Do(ModalStep::Focus(edit));
    Key(key);
  }
  // Typing into a header edit, its page brought to the front first, and
  // leaving it with Tab.
  void TypeIntoHead(const char16_t* edit, plat::WideView text) {
    ShowPageOf(edit);
    Type(edit, text);
    Key(u"Tab");
  }
  // The key on the column of the field in the current line of the body grid.
  void PressOnLine(const char16_t* field, plat::WideView key) {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
    ASSERT_NE(column, nullptr) << plat::U8(field);
    if (form->ActiveControl() != form->gdBody1) Do(ModalStep::Focus(u"gdBody1"));
    form->gdBody1DBBTV->SetFocusedColumn(column);
    Key(key);
  }
  // The pick windows asked for from the request numbered `from` on, each as
  // "KIND SUB values", the search text and "several" where several rows may
  // be picked: "INVMC 01 [A001,01] 'W01' several".
  Names Asked(std::size_t from = 0) const { return formstest::AskedPicks(picker->Requests(), from); }
  std::size_t AskedCount() const { return picker->Requests().size(); }
  // The next information window is read, each row's cells joined by "|",
  // then closed with the cell picked (col, row) or, with col -1, cancelled.
  void ReadListWindow(int col = -1, int row = 0) {
    listShown.clear();
    std::vector<ModalStep> steps{ModalStep::Call([this](plat::ui::Form& f) {
      auto* grid = dynamic_cast<plat::ui::StringGrid*>(f.FindComponent(u"StringGrid1"));
      ASSERT_NE(grid, nullptr);
      for (int r = 0; r < grid->RowCount(); ++r) {
        std::string line;
        for (int c = 0; c < grid->ColCount(); ++c) line += (c ? "|" : "") + plat::U8(grid->Cells(c, r));
        listShown.push_back(line);
      }
    })};
    if (col < 0) {
      steps.push_back(ModalStep::Click(u"btnCancel"));
    } else {
      steps.push_back(ModalStep::Call([col, row](plat::ui::Form& f) {
        auto* grid = dynamic_cast<plat::ui::StringGrid*>(f.FindComponent(u"StringGrid1"));
        ASSERT_TRUE(grid && grid->UserSelectCell(col, row));
      }));
      steps.push_back(ModalStep::Click(u"btnOK"));
    }
    driver.ScriptModal(u"frmFArray", steps);
  }
  // A row a pick window hands back, its columns in order.
  static Variant PickedRow(std::initializer_list<const char16_t*> columns) { return formstest::PickedRow(columns); }
  static Variant PickedRows(std::initializer_list<Variant> rows) { return formstest::PickedRows(rows); }

  Names listShown;
};

}  // namespace salestest
