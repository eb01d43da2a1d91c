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
    this->AddDocument();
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
  std::string Invoice(std::initializer_list<const char16_t*> fields) const { return RowOf(dm->cdsHand, fields); }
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

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/dbui/GridView.h"
#include "tests/framework/DocumentPickSupport.h"

namespace importtest {

// The window's fixture with its help keys (the scripted picker), documents,
// lines and declarations stored as the company's user made them, and the
// states of the controls as a person meets them.
template <class Base>
class Lemi07WindowBed : public formstest::DocumentPickTest<Base, u'L'> {
 protected:
  using StoredValue = typename Base::StoredValue;
  // An expense document of type A301, factory 01, supplier S01 in USD.
  void StoreDocument(const char16_t* number, const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTJ",
                   {{u"TJ001", plat::Variant(u"A301")},
                    {u"TJ002", plat::Variant(number)},
                    {u"TJ003", plat::Variant(u"20240320")},
                    {u"TJ004", plat::Variant(u"S01")},
                    {u"TJ007", plat::Variant(u"01")},
                    {u"TJ008", plat::Variant(u"USD")},
                    {u"TJ009", plat::Variant(31.2)},
                    {u"TJ014", plat::Variant(u"N")},
                    {u"TJ017", plat::Variant(u"20240320")},
                    {u"TJ019", plat::Variant(u"1")}},
                   values);
  }
  void StoreDocumentLine(const char16_t* number, const char16_t* line, const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTL",
                   {{u"TL001", plat::Variant(u"A301")},
                    {u"TL002", plat::Variant(number)},
                    {u"TL003", plat::Variant(line)},
                    {u"TL012", plat::Variant(u"N")}},
                   values);
  }
  void StoreExpense(const char16_t* number, const char16_t* row) {
    this->StoreRow(
        u"IPSTK",
        {{u"TK001", plat::Variant(u"A301")}, {u"TK002", plat::Variant(number)}, {u"TK003", plat::Variant(row)}});
  }
  // A declaration of factory 01 (TG037 its confirm code) and its lines of
  // item A001.
  void StoreDeclarationWithLines(const char16_t* type, const char16_t* number, const char16_t* confirmed,
                                 std::initializer_list<const char16_t*> lines, const char16_t* factory = u"01") {
    this->StoreRow(u"IPSTG", {{u"TG001", plat::Variant(type)},
                              {u"TG002", plat::Variant(number)},
                              {u"TG003", plat::Variant(u"20240315")},
                              {u"TG005", plat::Variant(factory)},
                              {u"TG006", plat::Variant(u"S01")},
                              {u"TG017", plat::Variant(u"USD")},
                              {u"TG037", plat::Variant(confirmed)}});
    for (const char16_t* line : lines)
      this->StoreRow(u"IPSTI", {{u"TI001", plat::Variant(type)},
                                {u"TI002", plat::Variant(number)},
                                {u"TI003", plat::Variant(line)},
                                {u"TI010", plat::Variant(u"A001")},
                                {u"TI014", plat::Variant(10.0)}});
  }
  // The company in garment mode: SYS118 "2" and the garment system WCA in
  // use.
  void StartInGarmentMode() {
    this->SetParameter("SYS118", "2");
    this->StartWithSystems(u"WCA");
  }
  // A new document of type A301 numbered by hand, factory 01, in USD.
  void TypeHeader(const char16_t* number = u"20240320901") {
    this->AddDocument();
    const std::pair<const char16_t*, const char16_t*> typed[] = {
        {u"edTJ001", u"A301"}, {u"edTJ017", u"2024/03/20"}, {u"edTJ002", number},
        {u"edTJ004", u"S01"},  {u"edTJ007", u"01"},         {u"edTJ008", u"USD"},
    };
    for (const auto& [edit, text] : typed) this->TypeOnPage(edit, text);
  }
  // How a person meets a control: "on"/"off" (enabled), "tab"/"no tab",
  // then its colour as six hex digits (blue, green, red).
  std::string ControlState(const char16_t* name) const {
    auto* control = dynamic_cast<plat::ui::WinControl*>(this->form->FindComponent(name));
    if (!control) return "missing";
    return std::string(control->Enabled() ? "on" : "off") + (control->TabStop() ? " tab " : " no tab ") +
           Hex(control->GetColor());
  }
  static std::string Hex(plat::ui::Color colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour) & 0xFFFFFFu);
    return text;
  }
  // "on"/"off" of a pick button or another plain control.
  std::string Enabled(const char16_t* name) const {
    auto* control = dynamic_cast<plat::ui::Control*>(this->form->FindComponent(name));
    return !control ? "missing" : control->Enabled() ? "on" : "off";
  }
  // The fields of the dataset the data module holds read-only, "," joined.
  static std::string ReadOnlyFields(plat::data::DataSet* ds, std::initializer_list<const char16_t*> names) {
    std::string out;
    for (const char16_t* name : names)
      if (ds->FieldByName(name)->ReadOnly()) out += (out.empty() ? "" : ",") + plat::U8(name);
    return out;
  }
  // Whether the body grid shows the field's column.
  bool Shows(const char16_t* field) const {
    plat::dbui::GridColumn* column = this->form->gdBody1DBBTV->GetColumnByFieldName(field);
    return column && column->Visible();
  }
};

}  // namespace importtest

// ---- Allocation and the save ----
#include <utility>
#include <vector>

namespace importtest {

// The header's totals as the expense invoices leave them: the expense
// amount and its untaxed amount and tax in both currencies, the cost part
// and its untaxed amount and tax in both currencies.
struct Totals {
  double TJ031 = 100, TJ012 = 95.24, TJ013 = 4.76, TJ020 = 1001, TJ021 = 143;
  double TJ029 = 100, TJ038 = 95.24, TJ039 = 4.76, TJ040 = 2857, TJ041 = 143;
};

template <class TForm, class TDm>
class Lemi07SaveTestOf : public Lemi07TestOf<TForm, TDm> {
 protected:
  // The decimals the currencies give the amounts: the document's (US
  // dollars) and the local currency's.
  void Decimals(int document, int local) {
    this->dm->NumberLength[6] = document;
    this->dm->NumberLength[10] = local;
  }
  // A new document of the number given, its header typed and its
  // allocation method chosen.
  void NewDocument(plat::WideView number, plat::WideView method) {
    this->AddDocument();
    this->TypeOnPage(u"edTJ001", u"A301");
    // The type numbers the document by its date: the date first, so that
    // the number typed over the one it gives stands.
    this->TypeOnPage(u"edTJ017", u"2024/03/20");
    this->TypeOnPage(u"edTJ002", number);
    this->TypeOnPage(u"edTJ004", u"S01");
    this->TypeOnPage(u"edTJ007", u"01");
    this->TypeOnPage(u"edTJ008", u"USD");
    if (!method.empty()) this->ChooseOnPage(u"cboTJ019", method);
  }
  void WriteTotals(const Totals& t) {
    plat::data::ClientDataSet* head = this->dm->cdsMain;
    if (!IsDataSetEditing(head)) head->Edit();
    const std::pair<const char16_t*, double> values[] = {
        {u"TJ031", t.TJ031}, {u"TJ012", t.TJ012}, {u"TJ013", t.TJ013}, {u"TJ020", t.TJ020}, {u"TJ021", t.TJ021},
        {u"TJ029", t.TJ029}, {u"TJ038", t.TJ038}, {u"TJ039", t.TJ039}, {u"TJ040", t.TJ040}, {u"TJ041", t.TJ041}};
    for (const auto& [name, value] : values) head->FieldByName(name)->SetAsFloat(value);
  }
  // The OK button pressed on a document being edited (the save button of
  // a new one is btnSave2): "saved" when the document went to the server.
  std::string SaveEdited() {
    try {
      this->Do(ModalStep::Click(u"btnOK"));
    } catch (const plat::AbortError&) {
    }
    return !this->form->FSaveError && this->form->DataPhase() == dpBrowse ? "saved" : "kept";
  }
  // The declaration's lines taken into the body.
  void TakeDeclaration(const char16_t* number) {
    this->form->CopyFromIPSTI2(plat::VarArrayOf({plat::Variant(u"A205"), plat::Variant(number)}));
  }
  // The stored lines of a document: the line, its ratio, its expense
  // amount and its local untaxed expense.
  Names StoredLines(const std::string& number) {
    return this->StoredRows(
        "SELECT TL003, printf('%g', ROUND(TL007, 6)), printf('%g', ROUND(TL014, 6)), "
        "printf('%g', ROUND(TL010, 6)) FROM IPSTL WHERE TL002 = '" +
        number + "' ORDER BY TL003");
  }
  // What every share of a stored document falls short of its header
  // total, and its ratios of 100 %: all "0" when they add up.
  Names Shortfalls(const std::string& number) {
    return this->StoredRows("SELECT " + Gap("1", "TL007") + ", " + Gap("TJ031", "TL014") + ", " +
                            Gap("TJ012", "TL008") + ", " + Gap("TJ013", "TL009") + ", " + Gap("TJ020", "TL010") + ", " +
                            Gap("TJ021", "TL011") + ", " + Gap("TJ029", "TL015") + ", " + Gap("TJ038", "TL016") + ", " +
                            Gap("TJ039", "TL017") + ", " + Gap("TJ040", "TL018") + ", " + Gap("TJ041", "TL019") +
                            " "
                            "FROM IPSTL JOIN IPSTJ ON TJ001 = TL001 AND TJ002 = TL002 WHERE TL002 = '" +
                            number + "'");
  }
  static std::string Gap(const std::string& total, const std::string& share) {
    return "printf('%g', ROUND(ABS(" + total + " - SUM(" + share + ")), 9))";
  }
  static constexpr const char* kAddsUp = "0|0|0|0|0|0|0|0|0|0|0";

  struct AllocationCase {
    const char16_t* declaration;
    const char16_t* method;
    Names lines;  // TL003|TL007|TL014|TL010
  };
  // Each case a new document of one declaration saved in the one window.
  void SaveEach(const std::vector<AllocationCase>& cases) {
    int n = 0;
    for (const AllocationCase& c : cases) {
      const std::string number = "2024032000" + std::to_string(++n);
      SCOPED_TRACE(number + " " + plat::U8(c.declaration) + " method " + plat::U8(c.method));
      NewDocument(plat::W(number), c.method);
      WriteTotals({});
      TakeDeclaration(c.declaration);
      ASSERT_EQ(this->Save(), "saved");
      EXPECT_EQ(StoredLines(number), c.lines);
      EXPECT_EQ(Shortfalls(number), (Names{kAddsUp}));
    }
  }
};

}  // namespace importtest
