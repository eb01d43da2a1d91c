#pragma once
// The test bed of the sales return's tests: the return window started from
// vori09c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file. Each group of the return's rules adds
// its own helpers below its heading at the end.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"

namespace returntest {

using plat::ui::ModalStep;
using Names = std::vector<std::string>;

// The header of a stored return 2401-number of C001, dated 2024-03-20 and
// declared in 2024/03, not confirmed, in local currency: what a test's
// return starts from before the values it is about.
inline std::vector<std::pair<const char16_t*, Variant>> StoredReturnHead(plat::WideView number) {
  return {{u"TI001", Variant(u"2401")},     {u"TI002", Variant(plat::WideString(number))},
          {u"TI034", Variant(u"20240320")}, {u"TI004", Variant(u"C001")},
          {u"TI007", Variant(u"01")},       {u"TI008", Variant(u"NTD")},
          {u"TI009", Variant(1.0)},         {u"TI033", Variant(u"202403")},
          {u"TI019", Variant(u"N")}};
}

class Vori09Test : public formstest::DocumentTest<TfrmVori09, TdmVori09> {
 public:
  // The company sends its e-invoices through the platform (its EINMA row);
  // a window started afterwards reads it.
  void UseEInvoicePlatform() { StoreRow(u"EINMA", {{u"MA001", Variant(u"DEMO")}, {u"MA002", Variant(u"Y")}}); }

 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("EIN,EQU=N").
  void StartWithSystems(plat::WideView systems, plat::WideView condition = u"TI001 <> N''") {
    Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new return, as a person starts one with the add button.
  void AddReturn() {
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(form->DataPhase(), dpInsert);
  }
  // A new return of the document type for the customer on the date given in
  // the user's date format, begun with the add button and typed into the
  // header's edits.
  // The number and the declaration month (on the invoice page) are typed
  // too; the date gives a numbered type's own number over the one typed.
  void TypeReturnHeader(plat::WideView type = u"2401", plat::WideView number = u"20240300001",
                        plat::WideView date = u"2024/03/20", plat::WideView customer = u"C001",
                        plat::WideView month = u"2024/03") {
    AddReturn();
    Type(u"edTI001", type);
    Type(u"edTI002", number);
    Type(u"edTI034", date);
    Type(u"edTI004", customer);
    TypeOnPage(u"edTI033", month);
  }
  // Into the body grid to the item of the first line: past the line number
  // and the line type.
  void EnterLines() {
    Do(ModalStep::Focus(u"gdBody1"));
    TabTo(u"TJ004");
  }
  // The line under the focus, typed from its item on: the item, Tab on to
  // the quantity, the quantity.
  void TypeLine(plat::WideView item, plat::WideView quantity) { TypeItemAndQuantity(item, u"TJ007", quantity); }
};

}  // namespace returntest

// ---- Header rules, tax and totals ----

// ---- Line item, unit, price and returned quantity ----

#include <algorithm>
#include <exception>
#include <utility>

namespace returntest {

// A return of C001 dated 2024-03-20 being entered, its first line under the
// focus, and the cells of the line typed as a person types them.
class Vori09LineTest : public Vori09Test {
 protected:
  // The return's header typed, its rules giving the document type's and
  // the customer's settings (prices without tax, tax added, no automatic
  // lot numbers), then into the lines. Items no longer sold only warn: a
  // setting of a document type none of the seeded return types has.
  void StartLines(plat::WideView systems = u"", plat::WideView date = u"2024/03/20") {
    StartWithSystems(systems);
    TypeReturnHeader(u"2401", u"20240300001", date);
    Settings({{u"MQ040C", u"Y"}});
    EnterLines();
  }
  // Header values as the document type's and the customer's rules give them.
  void Settings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    for (const auto& [name, value] : values) SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
  }
};

}  // namespace returntest

// ---- Other line fields, shelf-life dates and field states ----

// ---- Links to the delivery and order lines, line save check ----

namespace returntest {

// A return line linked to a delivery or an order line as a person links
// it: the keys typed into the line's cells, Tab after each.
class Vori09LinkTest : public Vori09Test {
 protected:
  // The three keys typed from the line's delivery type on; the last Tab
  // completes the link.
  void TypeKeys(plat::WideView first, std::initializer_list<plat::WideView> keys) {
    TabTo(first);
    for (plat::WideView key : keys) {
      Type(u"gdBody1", key);
      Key(u"Tab");
    }
  }
  void TypeDeliveryLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    TypeKeys(u"TJ015", {type, number, line});
  }
  void TypeOrderLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    TypeKeys(u"TJ018", {type, number, line});
  }
  // The current line's fields as the data module holds them.
  Names Fields(std::initializer_list<const char16_t*> names) const {
    Names out;
    for (const char16_t* name : names) out.push_back(Line(name));
    return out;
  }
  // Typing into the current line's cell of the field, as a person who
  // clicked it: "refused" when a rule refused the entry.
  std::string TypeIntoLine(plat::WideView field, plat::WideView text) {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
    if (!column) return "no column " + plat::U8(field);
    form->gdBody1DBBTV->SetFocusedColumn(column);
    try {
      return plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Type(u"gdBody1", text)));
    } catch (const plat::AbortError&) {
      return "refused";
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  }
};

}  // namespace returntest

// ---- Gift-certificate and serial sub-lines ----

#include "runtime/TextUtils.h"

namespace returntest {

// A return's sub-lines typed into the docked gift-certificate window (Foot)
// and serial window (Foot2) as a person does: the window pinned, its edit
// button pressed, cells typed; the return saved and its rows read back.
class Vori09SubLineTest : public Vori09Test {
 protected:
  // The return 2401-20240300019 of C001 as stored: one line of each item
  // and quantity given, numbered from 0001.
  void StoreReturn(std::initializer_list<std::pair<const char16_t*, double>> lines) {
    db->Execute(
        u"INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI007, TI008, TI009, "
        u"TI033, TI019) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, '20240320', 'C001', '01', 'NTD', 1, "
        u"'202403', 'N')",
        {Variant(plat::WideString(kStoredNumber))});
    int n = 0;
    for (const auto& [item, quantity] : lines)
      db->Execute(
          u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ008, TJ030, "
          u"TJ021) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, 'PCS', '1', 'N')",
          {Variant(plat::WideString(kStoredNumber)), Variant(ZeroPadInt(4, ++n)), Variant(plat::WideString(item)),
           Variant(quantity)});
  }
  // A stored line's certificate range and serial range.
  void StoreCertificates(plat::WideView line, plat::WideView sub, double face, double quantity, plat::WideView start,
                         plat::WideView end) {
    db->Execute(
        u"INSERT INTO COPTV (COMPANY, CREATOR, CREATE_DATE, FLAG, TV001, TV002, TV003, TV004, TV005, TV006, TV007, "
        u"TV008) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, ?, ?, ?)",
        {Variant(plat::WideString(kStoredNumber)), Variant(plat::WideString(line)), Variant(plat::WideString(sub)),
         Variant(face), Variant(quantity), Variant(plat::WideString(start)), Variant(plat::WideString(end))});
  }
  void StoreSerials(plat::WideView line, plat::WideView start, plat::WideView end, double quantity) {
    db->Execute(
        u"INSERT INTO COPTZ (COMPANY, CREATOR, CREATE_DATE, FLAG, TZ001, TZ002, TZ003, TZ004, TZ005, TZ006, TZ008, "
        u"TZ009, TZ010, TZ011) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, ?, ?, ?, ?, 'AB', '4', 'AB****', "
        u"'A001')",
        {Variant(plat::WideString(kStoredNumber)), Variant(plat::WideString(line)), Variant(plat::WideString(start)),
         Variant(plat::WideString(end)), Variant(quantity)});
  }
  // The stored return opened for edit with the edit button.
  void EditStoredReturn() {
    Start(u"TI002 = N'20240300019'");
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  // The return saved: a new one with the second save button, an edited one
  // with OK.
  void SaveReturn() {
    Do(ModalStep::Click(form->DataPhase() == dpInsert ? u"btnSave2" : u"btnOK"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The line of the body grid's row clicked.
  void SelectLine(int row) {
    Do(ModalStep::Focus(u"gdBody1"));
    form->gdBody1DBBTV->SetFocusedRowIndex(row);
  }
  // A docked sub-line window's panel pinned and its edit button pressed: a
  // line without sub-lines gets its first one.
  void EditSubLines(TfrmSimpleBody& window) {
    const plat::WideString name = window.Name();
    Do(ModalStep::Pin(name + u"DockPanel"));
    Do(ModalStep::Focus(name + u".DBGrid"));
    Do(ModalStep::Click(name + u".btnRedact_Dock"));
    Do(ModalStep::Focus(name + u".DBGrid"));
    ASSERT_TRUE(window.Redact());
  }
  // Down on the window's last row: another sub-line.
  void AddSubLine(TfrmSimpleBody& window) {
    Do(ModalStep::Focus(window.Name() + u".DBGrid"));
    window.DBGridDBBTV->SetFocusedRowIndex(window.DBGridDBBTV->RowCount() - 1);
    Key(u"Down");
  }
  // The dock's save button: the sub-lines' edit ends, the row being typed
  // is posted.
  std::string SaveSubLines(TfrmSimpleBody& window) {
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(window.Name() + u".btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    return MessagesSince(before);
  }
  // A cell of the window's current row typed: the messages it brought
  // ("E100866 <text>", "; " between them) and whether a rule refused it.
  struct Entry {
    bool refused = false;
    std::string messages;
  };
  Entry Enter(TfrmSimpleBody& window, plat::WideView field, plat::WideView text) {
    const std::size_t before = driver.Dialogs().size();
    const std::string done = TypeIntoSubDetailCell(window, field, text);
    return Entry{done.rfind("refused", 0) == 0, MessagesSince(before)};
  }
  std::string MessagesSince(std::size_t before) const {
    std::string out;
    const auto& dialogs = driver.Dialogs();
    for (std::size_t i = before; i < dialogs.size(); ++i)
      out += (out.empty() ? "" : "; ") + plat::U8(dialogs[i].request.code) + " " +
             plat::U8(plat::Trim(dialogs[i].request.text));
    return out;
  }
  // The item's serial settings in its master row, for the item rule to
  // bring into a line typed after: its prefix, digit count and whether a
  // line's first range continues its numbering.
  void SetItemSerials(plat::WideView item, plat::WideView prefix, plat::WideView digits,
                      plat::WideView continues = u"") {
    db->Execute(u"UPDATE INVMB SET MB174 = ?, MB175 = ?, MB197 = ? WHERE MB001 = ?",
                {Variant(plat::WideString(prefix)), Variant(plat::WideString(digits)),
                 Variant(plat::WideString(continues)), Variant(plat::WideString(item))});
  }

  static constexpr const char16_t* kStoredNumber = u"20240300019";
};

}  // namespace returntest
