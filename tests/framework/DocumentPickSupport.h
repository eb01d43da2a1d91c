#pragma once
// The help keys (F2, F3, F4, ...) a person presses on a document window's
// header edits and line columns, over a program's test bed
// (DocumentTest): the shell's pick windows take the rows the test
// scripts (formstest::ScriptedPicker: nothing once its scripts are used
// up), the windows asked for are read back from the shell, and the value
// lists are read as they are shown.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/PickerSupport.h"

namespace formstest {

// `LineTable` is the letter after the T of the line fields' names (TB004:
// 'B'): a key pressed "on" such a name goes to the line's column, any other
// name is a header edit.
template <class Base, char16_t LineTable>
class DocumentPickTest : public WithPicker<Base> {
 protected:
  using ModalStep = plat::ui::ModalStep;

  // One key press of a table: what the case scripts first, the pick
  // windows asked for, then the fields as the case expects them.
  struct Case {
    const char* what;
    const char16_t* where;  // a header edit, or a line field
    std::function<void()> script;
    Names asked;
    std::vector<std::pair<const char16_t*, std::string>> after;
  };
  void Press(const Case& c, plat::WideView key = u"F2") {
    SCOPED_TRACE(c.what);
    if (c.script) c.script();
    const std::size_t from = AskedCount();
    if (IsLineField(c.where))
      PressOnLine(c.where, key);
    else
      PressOnHead(c.where, key);
    EXPECT_EQ(Asked(from), c.asked);
    for (const auto& [field, value] : c.after) {
      plat::data::Field* f = (field[1] == LineTable ? this->dm->cdsBody1 : this->dm->cdsMain)->FieldByName(field);
      EXPECT_EQ(plat::U8(f->AsString()), value) << plat::U8(field);
    }
  }
  // The key on the header edit, on its page.
  virtual void PressOnHead(plat::WideView edit, plat::WideView key) {
    auto* control = dynamic_cast<plat::ui::Control*>(this->form->FindComponent(edit));
    ASSERT_NE(control, nullptr) << plat::U8(edit);
    this->TurnToPageOf(control);
    this->Do(ModalStep::Focus(edit));
    this->Key(key);
  }
  // The key on the column of the field in the current line of the body grid.
  virtual void PressOnLine(plat::WideView field, plat::WideView key) {
    plat::dbui::GridColumn* column = this->form->gdBody1DBBTV->GetColumnByFieldName(field);
    ASSERT_NE(column, nullptr) << plat::U8(field);
    if (this->form->ActiveControl() != this->form->gdBody1) this->Do(ModalStep::Focus(u"gdBody1"));
    this->form->gdBody1DBBTV->SetFocusedColumn(column);
    this->Key(key);
  }
  // The pick windows asked for from the request numbered `from` on, each as
  // "KIND SUB values", the search text and "several" where several rows may
  // be picked: "INVMC 01 [A001,01] 'W01' several".
  Names Asked(std::size_t from = 0) const { return formstest::AskedPicks(this->picker->Requests(), from); }
  std::size_t AskedCount() const { return this->picker->Requests().size(); }
  // The next value list is read, each row's cells joined by "|", then
  // closed with the cell picked (col, row) or, with col -1, cancelled.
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
    this->driver.ScriptModal(u"frmFArray", steps);
  }
  // The shell's phrase window answers the phrase given; how often it was
  // asked.
  void PhraseAnswers(const char16_t* phrase) {
    this->shellTask->Phrase().On(u"GetPhrase2", [phrase](std::vector<plat::Variant>& args) {
      args.resize(4);
      args[3] = plat::Variant(phrase);
      return plat::Variant(0);
    });
  }
  int Phrases() { return this->shellTask->Phrase().CallCount(u"GetPhrase2"); }
  // A row a pick window hands back, its columns in order, and the rows.
  static plat::Variant PickedRow(std::initializer_list<const char16_t*> columns) {
    return formstest::PickedRow(columns);
  }
  static plat::Variant PickedRows(std::initializer_list<plat::Variant> rows) { return formstest::PickedRows(rows); }

  Names listShown;

 private:
  static bool IsLineField(plat::WideView name) { return name.size() > 1 && name[0] == u'T' && name[1] == LineTable; }
};

}  // namespace formstest
