#pragma once
// The test bed of the import expense document's tests: the document window
// started from lemi07c (or its variant from lemmi07c) as the host starts
// it, against the SQLite application server on the database the module's
// seed list makes, with a person's steps and the rows stored in the
// database file. Each group of the document's rules adds its own helpers
// below its heading at the end.
#include <gtest/gtest.h>

#include <string>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/import/lemi07/Lemi07CF.h"
#include "modules/import/lemi07/Lemi07HF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"

namespace importtest {

using formstest::Names;
using plat::ui::ModalStep;

template <class TForm, class TDm>
class Lemi07TestOf : public formstest::DocumentTest<TForm, TDm> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("WCA=N").
  void StartWithSystems(plat::WideView systems = u"", plat::WideView condition = u"TJ001 <> N''") {
    this->Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new document, as a person starts one with the add button.
  void AddDocument() {
    this->Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(this->form->DataPhase(), dpInsert);
  }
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
};

using Lemi07Test = Lemi07TestOf<TfrmLemi07, TdmLemi07>;

}  // namespace importtest

// ---- Header and line rules ----

// ---- Expense invoices and their sub-grid ----

#include <optional>

#include "platform/core/DateTime.h"
#include "tests/framework/PickerSupport.h"

namespace importtest {

// A new document typed into the header, and its expense invoices kept in
// the docked sub-grid as a person keeps them.
class Lemi07HandTestBase : public Lemi07Test {
 protected:
  void SetUp() override {
    Lemi07Test::SetUp();
    picker.emplace(*shellTask);
  }
  void TearDown() override {
    picker.reset();
    Lemi07Test::TearDown();
  }
  TfrmLemi07HF& Invoices() const { return *form->Hand; }

  // A document of the type numbered by hand, of the supplier and currency
  // (a foreign one at 30), dated 20 March 2024 and expensed on the date
  // given (empty: left as the window gives it).
  void NewDocument(plat::WideView number, plat::WideView supplier, plat::WideView currency,
                   plat::WideView expensed = u"") {
    AddDocument();
    TypeOnPage(u"edTJ001", u"A302");
    TypeOnPage(u"edTJ002", number);
    TypeOnPage(u"edTJ017", u"2024/03/20");
    if (!expensed.empty()) TypeOnPage(u"edTJ003", expensed);
    TypeOnPage(u"edTJ004", supplier);
    TypeOnPage(u"edTJ007", u"01");
    TypeOnPage(u"edTJ008", currency);
    TypeOnPage(u"edTJ009", currency == u"NTD" ? u"1" : u"30");
    // The rate is taken as the person leaves its edit.
    this->Do(ModalStep::Focus(u"edTJ015"));
  }
  // A key pressed in the sub-grid, docked in the document window.
  void KeyInInvoices(plat::WideView key) { this->Key(key); }
  // The sub-grid's panel pinned and its edit button pressed: the coded
  // messages it brought; the first expense line stands ready.
  std::string EditInvoices() {
    const plat::WideString name = Invoices().Name();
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
  // Down on the last line: another expense line; the coded messages it
  // brought.
  std::string AddInvoice() {
    const std::size_t before = driver.Dialogs().size();
    this->Do(ModalStep::Focus(Invoices().Name() + u".DBGrid"));
    Invoices().DBGridDBBTV->SetFocusedRowIndex(Invoices().DBGridDBBTV->RowCount() - 1);
    try {
      KeyInInvoices(u"Down");
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // A cell of the current expense line typed: "" when the value went in,
  // "refused" when a rule refused it, then the coded messages shown.
  std::string TypeCell(plat::WideView field, plat::WideView text) {
    const std::size_t before = driver.Dialogs().size();
    const std::string done = TypeIntoSubDetailCell(Invoices(), field, text);
    return (done == "refused" ? "refused" : "") + this->Since(before);
  }
  // The cells typed in order; the test fails on a refused one.
  void TypeAll(std::initializer_list<std::pair<const char16_t*, const char16_t*>> cells) {
    for (const auto& [field, text] : cells) {
      const std::string done = TypeCell(field, text);
      EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << plat::U8(field) << ": " << done;
    }
  }
  // The dock's save button: the current line posted and the edit mode
  // left; the coded messages it brought.
  std::string SaveInvoices() {
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(Invoices().Name() + u".btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // A key pressed on the column of the field in the current line.
  void PressOn(const char16_t* field, plat::WideView key) {
    this->Do(ModalStep::Focus(Invoices().Name() + u".DBGrid"));
    Invoices().DBGridDBBTV->SetFocusedColumn(Invoices().DBGridDBBTV->GetColumnByFieldName(field));
    KeyInInvoices(key);
  }
  // Fields of the current expense line joined by "|".
  std::string Invoice(std::initializer_list<const char16_t*> fields) const {
    std::string out;
    bool first = true;
    for (const char16_t* f : fields) {
      out += (first ? "" : "|") + plat::U8(dm->cdsHand->FieldByName(f)->AsString());
      first = false;
    }
    return out;
  }
  // Header fields joined by "|".
  std::string Heads(std::initializer_list<const char16_t*> fields) const {
    std::string out;
    bool first = true;
    for (const char16_t* f : fields) {
      out += (first ? "" : "|") + Head(f);
      first = false;
    }
    return out;
  }
  // A stored document K0001 allocated by method "5", whose one expense line
  // carries the invoice CD87654321.
  void StoreMethodFiveDocument() {
    using plat::Variant;
    StoreRow(u"IPSTJ", {{u"TJ001", Variant(u"A302")},
                        {u"TJ002", Variant(u"K0001")},
                        {u"TJ003", Variant(u"20240110")},
                        {u"TJ004", Variant(u"SX1")},
                        {u"TJ007", Variant(u"01")},
                        {u"TJ008", Variant(u"NTD")},
                        {u"TJ009", Variant(1.0)},
                        {u"TJ017", Variant(u"20240110")},
                        {u"TJ019", Variant(u"5")}});
    StoreRow(u"IPSTK", {{u"TK001", Variant(u"A302")},
                        {u"TK002", Variant(u"K0001")},
                        {u"TK003", Variant(u"0001")},
                        {u"TK004", Variant(u"E11")},
                        {u"TK005", Variant(1050.0)},
                        {u"TK011", Variant(u"N")},
                        {u"TK020", Variant(u"20240110")},
                        {u"TK021", Variant(u"CD87654321")},
                        {u"TK022", Variant(u"2")},
                        {u"TK023", Variant(u"1")},
                        {u"TK024", Variant(u"1")},
                        {u"TK026", Variant(u"202401")},
                        {u"TK027", Variant(0.05)}});
  }
  static std::string Today() { return plat::U8(plat::FormatDateTime(u"yyyymmdd", plat::Today())); }

  std::optional<formstest::ScriptedPicker> picker;
};

}  // namespace importtest

// ---- Window set-up, picks and commands ----

// ---- Allocation and the save ----
