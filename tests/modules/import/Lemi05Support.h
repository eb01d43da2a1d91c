#pragma once
// The test bed of the customs declaration's tests: the declaration window
// started from lemi05c (or its variant from lemmi05c) as the host starts
// it, against the SQLite application server on the database the module's
// seed list makes, with a person's steps and the rows stored in the
// database file. Each group of the declaration's rules adds its own helpers
// below its heading at the end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05FF.h"
#include "modules/import/lemi05/Lemi05HF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"
#include "tests/framework/PickerSupport.h"

namespace importtest {

using formstest::Names;
using plat::ui::ModalStep;

template <class TForm, class TDm>
class Lemi05TestOf : public formstest::DocumentTest<TForm, TDm> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("WCA=N").
  void StartWithSystems(plat::WideView systems = u"", plat::WideView condition = u"TG001 <> N''") {
    this->Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new declaration, as a person starts one with the add button.
  void AddDeclaration() {
    this->Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(this->form->DataPhase(), dpInsert);
  }
};

using Lemi05Test = Lemi05TestOf<TfrmLemi05, TdmLemi05>;

}  // namespace importtest

// ---- Set-up, pick windows and commands ----

namespace importtest {

// Declarations stored as the company's user made them, of type A201 from
// supplier B01 of factory 01 in USD on 2024-03-20, for the window to be
// started on.
template <class Base>
class WithStoredDeclarations : public Base {
 protected:
  using StoredValue = typename Base::StoredValue;
  void StoreDeclaration(const char16_t* number, const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTG",
                   {{u"TG001", plat::Variant(u"A201")},
                    {u"TG002", plat::Variant(number)},
                    {u"TG003", plat::Variant(u"20240320")},
                    {u"TG005", plat::Variant(u"01")},
                    {u"TG006", plat::Variant(u"B01")},
                    {u"TG017", plat::Variant(u"USD")}},
                   values);
  }
  void StoreDeclarationLine(const char16_t* number, const char16_t* line, const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTI",
                   {{u"TI001", plat::Variant(u"A201")},
                    {u"TI002", plat::Variant(number)},
                    {u"TI003", plat::Variant(line)},
                    {u"TI010", plat::Variant(u"A001")}},
                   values);
  }
  void StoreDeclarationBatch(const char16_t* number, const char16_t* line, const char16_t* batch,
                             const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTP",
                   {{u"TP001", plat::Variant(u"A201")},
                    {u"TP002", plat::Variant(number)},
                    {u"TP003", plat::Variant(line)},
                    {u"TP004", plat::Variant(batch)}},
                   values);
  }
  // The window on the declaration of that number alone.
  void StartOn(const char16_t* number, plat::WideView systems = u"") {
    this->StartWithSystems(systems, u"TG001 = N'A201' AND TG002 = N'" + plat::WideString(number) + u"'");
  }
};

}  // namespace importtest

// ---- Checks and the save ----

namespace importtest {

// The declaration's fixture with declarations and lines stored as the
// company's user made them, the record buttons, and the stand-ins for the
// look-up values the line rules fill.
class Lemi05StoredTest : public Lemi05Test {
 protected:
  // A declaration stored unconfirmed: A201 of supplier S001 from factory 01
  // on 2024-03-20 in USD at rate 1, declared for 202403; the values given
  // replace these.
  void StoreDeclaration(const char16_t* number, std::vector<StoredValue> values = {}) {
    StoreRow(u"IPSTG",
             {{u"TG001", plat::Variant(u"A201")},
              {u"TG002", plat::Variant(number)},
              {u"TG003", plat::Variant(u"20240320")},
              {u"TG005", plat::Variant(u"01")},
              {u"TG006", plat::Variant(u"S001")},
              {u"TG016", plat::Variant(u"20240320")},
              {u"TG017", plat::Variant(u"USD")},
              {u"TG018", plat::Variant(1.0)},
              {u"TG037", plat::Variant(u"N")},
              {u"TG058", plat::Variant(u"202403")},
              {u"TG065", plat::Variant(u"1")}},
             values);
  }
  // A line of it taken from purchase-order line 3301-P0001 of the line's
  // number, item ITEM-A, unconfirmed and one batch.
  void StoreDeclarationLine(const char16_t* number, const char16_t* seq, std::vector<StoredValue> values = {}) {
    StoreRow(u"IPSTI",
             {{u"TI001", plat::Variant(u"A201")},
              {u"TI002", plat::Variant(number)},
              {u"TI003", plat::Variant(seq)},
              {u"TI004", plat::Variant(u"3301")},
              {u"TI005", plat::Variant(u"P0001")},
              {u"TI006", plat::Variant(seq)},
              {u"TI010", plat::Variant(u"ITEM-A")},
              {u"TI024", plat::Variant(u"Y")},
              {u"TI025", plat::Variant(u"N")},
              {u"TI061", plat::Variant(u"N")}},
             values);
  }
  // On with the navigation buttons to the declaration of the number.
  void GoTo(plat::WideView number) { this->StepTo(u"TG002", number); }
  // The line of the number made current, as a click on its row makes it.
  void ToLine(plat::WideView seq) {
    ASSERT_TRUE(this->dm->cdsBody1->Locate(u"TI003", plat::Variant(plat::WideString(seq)))) << plat::U8(seq);
  }
  // What the line rules fill from the item and the order type (the batch
  // management code MB022C, the type's nature TI004C1), written as they
  // write it: those rules are not this fixture's to run.
  void Looked(const char16_t* name, plat::WideView value) {
    plat::data::Field* field = this->dm->cdsBody1->FieldByName(name);
    const bool browsing = !IsDataSetEditing(this->dm->cdsBody1);
    if (browsing) this->dm->cdsBody1->Edit();
    SetFieldByString(field, value, false);
    if (browsing) this->dm->cdsBody1->Post();
  }
  // The edit button, then the save button of an edited declaration:
  // "saved", or "kept" with the coded messages the save showed.
  std::string EditAndSave() {
    this->Do(ModalStep::Click(u"btnEdit"));
    return Save();
  }
  std::string Save() {
    this->NewMessages();
    try {
      this->Do(ModalStep::Click(u"btnOK"));
    } catch (const plat::AbortError&) {
    }
    if (!this->form->FSaveError && this->form->DataPhase() == dpBrowse) return "saved";
    std::string out = "kept";
    for (const std::string& m : this->NewMessages()) out += " " + m;
    return out;
  }
  // The current line posted, as the grid posts it when the person leaves
  // it: "" or "refused" with the coded messages shown.
  std::string PostLine() {
    this->NewMessages();
    try {
      this->dm->cdsBody1->Post();
      return "";
    } catch (const plat::AbortError&) {
    }
    std::string out = "refused";
    for (const std::string& m : this->NewMessages()) out += " " + m;
    return out;
  }
};

}  // namespace importtest

// ---- Header rules, totals, expense rows and the duty chain ----

// ---- Line rules ----

// ---- Batches and lines from a shipping invoice ----

#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"

namespace importtest {

// A declaration typed as a person starts one, with the values that the
// rules of other parts of the declaration bring written as they write them.
class Lemi05BatchTestBed : public Lemi05Test {
 protected:
  // A new declaration of the type, dated 2024/03/20, with what the header
  // must hold to be saved. The type's settings (items off sale "N" refused,
  // "Y" named; the automatic batch numbering and its serial digits) are
  // written as the type's rule brings them.
  void NewDeclaration(plat::WideView type, plat::WideView offSale = u"Y", plat::WideView numbering = u"",
                      plat::WideView digits = u"") {
    StartWithSystems();
    AddDeclaration();
    TypeOnPage(u"edTG001", type);
    TypeOnPage(u"edTG002", u"20240320001");
    TypeOnPage(u"edTG003", u"2024/03/20");
    TypeOnPage(u"edTG005", u"01");
    TypeOnPage(u"edTG006", u"S01");
    TypeOnPage(u"edTG016", u"2024/03/20");
    TypeOnPage(u"edTG017", u"USD");
    TypeOnPage(u"edTG058", u"2024/03");
    TypeOnPage(u"edTG065", u"1");
    PutHead(u"MQ040C", offSale);
    // The type typed gives its own batch numbering; a case names another
    // only where the seed's types hold none like it.
    if (!numbering.empty()) PutHead(u"MQ094C", numbering);
    if (!digits.empty()) PutHead(u"MQ095C", digits);
  }
  void PutHead(plat::WideView name, plat::WideView value) {
    SetFieldByString(this->dm->cdsMain->FieldByName(name), value, false);
  }
  void PutLine(plat::WideView name, plat::WideView value) {
    SetFieldByString(this->dm->cdsBody1->FieldByName(name), value, false);
  }
  // The current line takes the order line of the item (order 3301-P0902,
  // one line an item), typed as the person does: the order line's rule
  // brings the item, its batch control and its validity.
  void TakeItem(plat::WideView item) {
    static constexpr std::pair<const char16_t*, const char16_t*> kLines[] = {
        {u"BI-D", u"0001"}, {u"BI-M", u"0002"}, {u"BI-M1", u"0003"}, {u"BI-Y", u"0004"},
        {u"BI-W", u"0005"}, {u"BI-X", u"0006"}, {u"ITEM-A", u"0007"}};
    const char16_t* line = nullptr;
    for (const auto& [code, number] : kLines)
      if (item == code) line = number;
    ASSERT_NE(line, nullptr) << plat::U8(item);
    ASSERT_EQ(this->Cell(u"TI004", u"3301"), "");
    ASSERT_EQ(this->Cell(u"TI005", u"P0902"), "");
    ASSERT_EQ(this->Cell(u"TI006", line), "");
    ASSERT_EQ(plat::U8(this->dm->cdsBody1->FieldByName(u"TI010")->AsString()), plat::U8(item));
  }
  // Into the line grid, as the person clicks into it.
  void EnterLines() { this->Do(ModalStep::Focus(u"gdBody1")); }
};

}  // namespace importtest

// ---- The batch and expense windows ----

namespace importtest {

// A stored declaration A201-20240300001 of supplier S001 on 2024-03-20,
// opened for edit, its docked sub-windows worked as a person does: the
// panel pinned, the edit button, a cell typed, another row, the dock's save.
class Lemi05SubWindowTest : public Lemi05Test {
 protected:
  void SetUp() override {
    Lemi05Test::SetUp();
    picker.emplace(*shellTask);
  }
  void TearDown() override {
    picker.reset();
    Lemi05Test::TearDown();
  }
  static constexpr char16_t kStoredDeclaration[] = u"20240300001";
  void StoreDeclaration() {
    StoreRow(u"IPSTG", {{u"TG001", plat::Variant(u"A201")},
                        {u"TG002", plat::Variant(kStoredDeclaration)},
                        {u"TG003", plat::Variant(u"20240320")},
                        {u"TG005", plat::Variant(u"01")},
                        {u"TG006", plat::Variant(u"S001")},
                        {u"TG016", plat::Variant(u"20240320")},
                        {u"TG017", plat::Variant(u"NTD")},
                        {u"TG018", plat::Variant(1.0)},
                        {u"TG037", plat::Variant(u"N")},
                        {u"TG058", plat::Variant(u"202403")},
                        {u"TG065", plat::Variant(u"1")}});
  }
  void EditStoredDeclaration() {
    StartWithSystems(u"", u"TG002 = N'20240300001'");
    this->Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  // The declaration kept with OK; the test fails on a refused save.
  void SaveDeclaration() {
    this->Do(ModalStep::Click(u"btnOK"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The line of the body grid's row clicked.
  void SelectLine(int row) {
    this->Do(ModalStep::Focus(u"gdBody1"));
    form->gdBody1DBBTV->SetFocusedRowIndex(row);
  }
  // The window's panel pinned and its edit button pressed: the coded
  // messages it brought.
  std::string PressEdit(TfrmSimpleBody& window) {
    const plat::WideString name = window.Name();
    this->Do(ModalStep::Pin(name + u"DockPanel"));
    this->Do(ModalStep::Focus(name + u".DBGrid"));
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(name + u".btnRedact_Dock"));
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // As PressEdit, the window in edit afterwards with the focus in its grid.
  void EditSubRows(TfrmSimpleBody& window) {
    ASSERT_EQ(PressEdit(window), "");
    this->Do(ModalStep::Focus(window.Name() + u".DBGrid"));
    ASSERT_TRUE(window.Redact());
  }
  // Down on the window's last row: another row.
  void AddSubRow(TfrmSimpleBody& window) {
    this->Do(ModalStep::Focus(window.Name() + u".DBGrid"));
    window.DBGridDBBTV->SetFocusedRowIndex(window.DBGridDBBTV->RowCount() - 1);
    this->Key(u"Down");
  }
  // The dock's save button: the coded messages it brought.
  std::string SaveSubRows(TfrmSimpleBody& window) {
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(window.Name() + u".btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // A key pressed on the column of the field in the window's current row.
  void PressOn(TfrmSimpleBody& window, const char16_t* field, plat::WideView key) {
    this->Do(ModalStep::Focus(window.Name() + u".DBGrid"));
    window.DBGridDBBTV->SetFocusedColumn(window.DBGridDBBTV->GetColumnByFieldName(field));
    this->Key(key);
  }
  std::optional<formstest::ScriptedPicker> picker;
};

}  // namespace importtest

// ---- The correction dialogs ----
