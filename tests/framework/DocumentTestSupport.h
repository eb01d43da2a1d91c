#pragma once
// A person's steps on a header/body document window (the quotation, the
// order, the return, the customs declaration) and what the window shows
// back, for each program's test bed to build on: the header typed on the page each edit lies on, the body grid
// entered cell by cell, a docked sub-detail grid's cell, the coded messages
// read as they come, the records stepped through, a command clicked and the
// program it started, the start a garment edition refuses. The windows
// share the names of these controls and datasets (pgHead, gdBody1, cdsMain,
// cdsBody1, btnFirst, btnNext); the fields are each program's own and come
// from its tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "host/ShellTask.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Control.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LogWriter.h"
#include "tests/framework/ModuleTestSupport.h"

namespace formstest {

using Names = std::vector<std::string>;

// A variant as text: arrays in brackets, a two-dimensional array of names
// and values as {name:value;...}, Unassigned as "-".
inline std::string RequestText(const plat::Variant& v) {
  if (!v.IsArray()) return v.IsEmpty() ? "-" : plat::U8(plat::VarToStr(v));
  std::string out;
  if (plat::VarArrayDimCount(v) == 2) {
    for (int j = plat::VarArrayLowBound(v, 2); j <= plat::VarArrayHighBound(v, 2); ++j)
      out += (j > plat::VarArrayLowBound(v, 2) ? ";" : "") + RequestText(v.At(0, j)) + ":" + RequestText(v.At(1, j));
    return "{" + out + "}";
  }
  for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
    out += (i > plat::VarArrayLowBound(v, 1) ? "," : "") + RequestText(v[i]);
  return "[" + out + "]";
}

template <class TForm, class TDm>
class DocumentTest : public ModuleTest<TForm, TDm> {
 protected:
  using ModalStep = plat::ui::ModalStep;

  // A new document, as a person starts one with the add button.
  void AddDocument() {
    this->Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(this->form->DataPhase(), dpInsert);
  }
  // The header page a control lies on turned to, as a person does first.
  void TurnToPageOf(const plat::ui::Control* control) {
    for (plat::ui::WinControl* p = control->Parent(); p; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p)) {
        this->Do(ModalStep::Select(u"pgHead", page->TabIndex()));
        break;
      }
  }
  // Typing into a header edit on the page it lies on, turned to first.
  void TypeOnPage(plat::WideView edit, plat::WideView text) {
    auto* control = dynamic_cast<plat::ui::Control*>(this->form->FindComponent(edit));
    ASSERT_NE(control, nullptr) << plat::U8(edit);
    TurnToPageOf(control);
    this->Type(edit, text);
  }
  // A header combo's item chosen by its value, on the page it lies on.
  void ChooseOnPage(plat::WideView combo, plat::WideView value) {
    auto* box = dynamic_cast<plat::dbui::DBImageComboBox*>(this->form->FindComponent(combo));
    ASSERT_NE(box, nullptr) << plat::U8(combo);
    TurnToPageOf(box);
    this->Do(ModalStep::Select(combo, box->Properties().IndexOfValue(plat::Variant(plat::WideString(value)))));
  }
  // A header edit typed and left with Tab, as a person does: "" when the
  // value went in, "refused" when a rule refused it, then the coded
  // messages shown meanwhile, each after a space.
  std::string Enter(plat::WideView edit, plat::WideView text) {
    const std::size_t seen = this->driver.Dialogs().size();
    TypeOnPage(edit, text);
    std::string outcome;
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*this->form, plat::ui::ParseModalStep(u"key Tab")));
      if (done.rfind("refused", 0) == 0) outcome = "refused";
    } catch (const plat::AbortError&) {
      outcome = "refused";
    }
    // A refused entry keeps the focus on its edit.
    if (this->form->ActiveControl() == this->form->FindComponent(edit)) outcome = "refused";
    return outcome + Since(seen);
  }
  // A header combo's item picked by its value, on the page it lies on: as
  // Enter.
  std::string Choose(plat::WideView combo, plat::WideView value) {
    const std::size_t seen = this->driver.Dialogs().size();
    auto* box = dynamic_cast<plat::dbui::DBImageComboBox*>(this->form->FindComponent(combo));
    if (!box) return "no combo";
    const int index = box->Properties().IndexOfValue(plat::Variant(plat::WideString(value)));
    if (index < 0) return "no item " + plat::U8(value);
    TurnToPageOf(box);
    std::string outcome;
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*this->form, ModalStep::Select(combo, index)));
      if (done.rfind("refused", 0) == 0) outcome = "refused";
    } catch (const plat::AbortError&) {
      outcome = "refused";
    }
    return outcome + Since(seen);
  }
  // The codes of the messages shown from the count given on, each after a
  // space.
  std::string Since(std::size_t seen) const {
    std::string out;
    for (std::size_t i = seen; i < this->driver.Dialogs().size(); ++i)
      out += " " + plat::U8(this->driver.Dialogs()[i].request.code);
    return out;
  }
  // The coded messages shown since the last call.
  Names NewMessages() {
    Names all = this->Messages();
    Names out(all.begin() + static_cast<std::ptrdiff_t>(std::min(newMessagesSeen_, all.size())), all.end());
    newMessagesSeen_ = all.size();
    return out;
  }

  // A field's value as the data module holds it, in the header and in the
  // current line.
  std::string Head(plat::WideView name) const { return plat::U8(this->dm->cdsMain->FieldByName(name)->AsString()); }
  std::string Line(plat::WideView name) const { return plat::U8(this->dm->cdsBody1->FieldByName(name)->AsString()); }
  // The same as a number, 0 for an empty field.
  double HeadNumber(plat::WideView name) const { return NumberOf(this->dm->cdsMain->FieldByName(name)); }
  double Number(plat::WideView name) const { return NumberOf(this->dm->cdsBody1->FieldByName(name)); }
  // The fields' values of a dataset's current row, joined by "|"; Heads
  // those of the header.
  static std::string RowOf(plat::data::DataSet* ds, std::initializer_list<const char16_t*> fields) {
    std::string out;
    bool first = true;
    for (const char16_t* field : fields) {
      out += (first ? "" : "|") + plat::U8(ds->FieldByName(field)->AsString());
      first = false;
    }
    return out;
  }
  std::string Heads(std::initializer_list<const char16_t*> fields) const { return RowOf(this->dm->cdsMain, fields); }

  // The cells of a grid view's rows as the window shows them, each row's
  // cells joined by "|".
  static Names GridLines(plat::dbui::TableView* view, std::initializer_list<const char16_t*> fields) {
    Names out;
    for (int row = 0; row < view->RowCount(); ++row) {
      std::string line;
      for (const char16_t* field : fields)
        line += (line.empty() ? "" : "|") + plat::U8(view->RowDisplayText(row, view->GetColumnByFieldName(field)));
      out.push_back(line);
    }
    return out;
  }
  // The body grid's cells of the given fields as the window shows them.
  Names BodyLines(std::initializer_list<const char16_t*> fields) const {
    return GridLines(this->form->gdBody1DBBTV, fields);
  }
  // Tab from cell to cell until the focus is on the field's column; a
  // column Tab never reaches fails the test.
  void TabTo(plat::WideView field) {
    plat::dbui::DBBandedTableView* view = this->form->gdBody1DBBTV;
    for (std::size_t i = 0; i < view->VisibleColumns().size(); ++i) {
      this->Key(u"Tab");
      if (view->FocusedColumn() && view->FocusedColumn()->Field() &&
          view->FocusedColumn()->Field()->FieldName() == field)
        return;
    }
    FAIL() << "Tab does not reach " << plat::U8(field);
  }
  // The line under the focus, typed from its item on: the item, Tab on to
  // the quantity's field, the quantity.
  void TypeItemAndQuantity(plat::WideView item, plat::WideView quantityField, plat::WideView quantity) {
    this->Type(u"gdBody1", item);
    TabTo(quantityField);
    this->Type(u"gdBody1", quantity);
  }
  // The current line's cell of the field typed, as a person who clicked it:
  // "refused" when a rule or the grid refused it, "failed: ..." with the
  // error a server request raised through the rule, else "".
  std::string Cell(plat::WideView field, plat::WideView text) {
    plat::dbui::GridColumn* column = this->form->gdBody1DBBTV->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    this->form->gdBody1DBBTV->SetFocusedColumn(column);
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*this->form, ModalStep::Type(u"gdBody1", text)));
      return done.rfind("refused", 0) == 0 ? "refused" : "";
    } catch (const plat::AbortError&) {
      return "refused";
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  }
  // Whether a person may type into the line's column of the field.
  bool Editable(plat::WideView name) const {
    plat::dbui::GridColumn* column = this->form->gdBody1DBBTV->GetColumnByFieldName(name);
    return column && column->Editing();
  }
  // Typing into a cell of the current row of a docked sub-detail window's
  // grid ("<window>.DBGrid"), as a person who clicked the cell: "refused"
  // when a rule refused the entry (its silent abort ends the step as the
  // message loop ends it), else what the step answers.
  std::string TypeIntoSubDetailCell(TfrmSimpleBody& window, plat::WideView field, plat::WideView text) {
    plat::dbui::GridColumn* column = window.DBGridDBBTV->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    window.DBGridDBBTV->SetFocusedColumn(column);
    try {
      return plat::U8(plat::ui::PerformModalStep(*this->form, ModalStep::Type(window.Name() + u".DBGrid", text)));
    } catch (const plat::AbortError&) {
      return "refused";
    }
  }

  // On with the navigation buttons, from the first record, to the one whose
  // header field holds the value (30 records on at the most).
  void StepTo(plat::WideView field, plat::WideView value) {
    this->Do(ModalStep::Click(u"btnFirst"));
    for (int i = 0; i < 30 && this->dm->cdsMain->FieldByName(field)->AsWideString() != value; ++i)
      this->Do(ModalStep::Click(u"btnNext"));
    ASSERT_EQ(Head(field), plat::U8(value));
  }
  // Clicks the command as a person does when it is open; a command closed
  // in this state is run as its menu would run it.
  void RunCommand(const char16_t* command) {
    auto* item = dynamic_cast<plat::ui::BarItem*>(this->form->FindComponent(command));
    ASSERT_NE(item, nullptr) << plat::U8(command);
    if (item->Enabled())
      this->Do(ModalStep::Click(command));
    else
      item->Click();
  }
  // The latest program the shell started: "program | condition | action".
  std::string Started() const {
    const auto& started = this->shellTask->StartedPrograms();
    if (started.empty()) return "nothing";
    const host::ExecWorkRequest& r = started.back();
    return plat::U8(plat::VarToStr(r.callerData[2])) + " | " + RequestText(r.condition) + " | " + RequestText(r.action);
  }
  std::size_t Starts() const { return this->shellTask->StartedPrograms().size(); }

  // The window started afresh on the condition with the host's system list
  // given, when a garment edition is set up: it opens, or it is refused
  // with the edition's message and the start-up code -10.
  void ExpectOpensOrGarmentRefusal(plat::WideView condition, plat::WideView systems, bool opens) {
    SCOPED_TRACE(plat::U8(systems));
    if (this->form) this->form->Free();
    this->dm = nullptr;
    this->form = plat::Create<formstest::StartedAsLibrary<TForm>>(nullptr);
    this->form->SetCondition(condition);
    const std::size_t shown = this->driver.Dialogs().size();
    EXPECT_EQ(this->StartWindow(*this->form, u"DEMO", SysListOf(systems)), opens);
    const bool refused =
        this->driver.Dialogs().size() > shown && this->driver.Dialogs().back().request.code == u"E103220";
    EXPECT_EQ(refused, !opens);
    if (!opens) EXPECT_EQ(this->form->FClassMessageID, -10);
  }

 private:
  static double NumberOf(const plat::data::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); }

  std::size_t newMessagesSeen_ = 0;
};

}  // namespace formstest
