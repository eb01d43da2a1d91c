#pragma once
// The test bed of the import prepayment's tests: the prepayment window
// started from lemi02c (or its variant from lemmi02c) as the host starts
// it, against the SQLite application server on the database the module's
// seed list makes, with a person's steps and the rows stored in the
// database file. Each group of the prepayment's rules adds its own helpers
// below its heading at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "modules/import/lemi02/Lemi02CD.h"
#include "modules/import/lemi02/Lemi02CF.h"
#include "modules/import/lemi02/Lemi02HF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"

namespace importtest {

using formstest::Names;
using plat::ui::ModalStep;

template <class TForm, class TDm>
class Lemi02TestOf : public formstest::DocumentTest<TForm, TDm> {
 protected:
  void StartPrepayments(plat::WideView condition = u"TA001 <> N''") { this->Start(condition); }
  // A new prepayment of the type numbered by hand, of supplier LS01 in US
  // dollars from factory 01, dated 20 March 2024, of the category given.
  void TypeHeader(plat::WideView number, plat::WideView category = u"2") {
    this->AddDocument();
    this->TypeOnPage(u"edTA001", u"A112");
    this->TypeOnPage(u"edTA002", number);
    this->TypeOnPage(u"edTA008", u"2024/03/20");
    this->ChooseOnPage(u"cboTA003", category);
    this->TypeOnPage(u"edTA004", u"DP-0001");
    this->TypeOnPage(u"edTA005", u"LS01");
    this->TypeOnPage(u"edTA006", u"BK01");
    this->TypeOnPage(u"edTA036", u"01");
    this->TypeOnPage(u"edTA016", u"USD");
  }
  // A line over the order line 3301-P0001 of the line number given.
  void TypeOrderLine(plat::WideView line) {
    ASSERT_EQ(this->Cell(u"TB004", u"3301"), "");
    ASSERT_EQ(this->Cell(u"TB005", u"P0001"), "");
    ASSERT_EQ(this->Cell(u"TB006", line), "");
  }
  // Into the line grid, as the person clicks into it.
  void EnterLines() { this->Do(ModalStep::Focus(u"gdBody1")); }
  // The save button pressed: "saved" when the document went to the server,
  // else "kept" and the coded messages shown meanwhile.
  std::string Save() {
    const std::size_t seen = this->driver.Dialogs().size();
    try {
      this->Do(ModalStep::Click(u"btnSave2"));
    } catch (const plat::AbortError&) {
    }
    if (!this->form->FSaveError && this->form->DataPhase() == dpBrowse) return "saved";
    return "kept" + this->Since(seen);
  }
  // A header field's number as stored, printed as SQLite prints it.
  Names Stored(const std::string& columns, const std::string& number) {
    return this->StoredRows("SELECT " + columns + " FROM IPSTA WHERE TA002 = '" + number + "'");
  }
};

using Lemi02Test = Lemi02TestOf<TfrmLemi02, TdmLemi02>;

}  // namespace importtest

// ---- Header and line rules ----

// ---- Expense rows and their sub-grid ----

namespace importtest {

// A new prepayment's expense rows kept in the docked sub-grid as a person
// keeps them.
class Lemi02HandTestBase : public Lemi02Test {
 protected:
  TfrmLemi02HF& Rows() const { return *form->Hand; }
  // The sub-grid's panel pinned and its edit button pressed: the coded
  // messages it brought; the first row stands ready.
  std::string EditRows() {
    const plat::WideString name = Rows().Name();
    this->Do(ModalStep::Pin(name + u"DockPanel"));
    this->Do(ModalStep::Focus(name + u".DBGrid"));
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(name + u".btnRedact_Dock"));
    } catch (const plat::AbortError&) {
    }
    this->Do(ModalStep::Focus(name + u".DBGrid"));
    return this->Since(before);
  }
  // Down on the last row: another row; the coded messages it brought.
  std::string AddRow() {
    const std::size_t before = driver.Dialogs().size();
    this->Do(ModalStep::Focus(Rows().Name() + u".DBGrid"));
    Rows().DBGridDBBTV->SetFocusedRowIndex(Rows().DBGridDBBTV->RowCount() - 1);
    try {
      this->Key(u"Down");
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // A cell of the current row typed: "" when the value went in, "refused"
  // when a rule refused it, then the coded messages shown.
  std::string TypeCell(plat::WideView field, plat::WideView text) {
    const std::size_t before = driver.Dialogs().size();
    const std::string done = this->TypeIntoSubDetailCell(Rows(), field, text);
    return (done == "refused" ? "refused" : "") + this->Since(before);
  }
  void TypeAll(std::initializer_list<std::pair<const char16_t*, const char16_t*>> cells) {
    for (const auto& [field, text] : cells) {
      const std::string done = TypeCell(field, text);
      EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << plat::U8(field) << ": " << done;
    }
  }
  // The dock's save button: the current row posted and the edit mode
  // left; the coded messages it brought.
  std::string SaveRows() {
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(Rows().Name() + u".btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // Fields of the current row joined by "|", numbers as %g prints them.
  std::string Row(std::initializer_list<const char16_t*> names) const {
    std::string out;
    for (const char16_t* name : names) {
      const plat::data::Field* f = dm->cdsHand->FieldByName(name);
      std::string text;
      if (f->DataType() == plat::data::ftFloat) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", f->IsNull() ? 0.0 : f->AsFloat());
        text = buffer;
      } else {
        text = plat::U8(f->AsString());
      }
      out += (out.empty() ? "" : "|") + text;
    }
    return out;
  }
};

}  // namespace importtest

// ---- The window, its save and dialogs ----
