#pragma once
// The test bed of the quotation's tests: the quotation window started from
// vori05c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file. Each group of the quotation's rules
// adds its own helpers below its heading at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "modules/sales/vori05/Vori05FF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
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

namespace quotetest {

using plat::ui::ModalStep;
using Names = std::vector<std::string>;

class Vori05Test : public formstest::DocumentTest<TfrmVori05, TdmVori05> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("PCC,WCA=N").
  void StartWithSystems(plat::WideView systems = u"", plat::WideView condition = u"TA001 <> N''") {
    Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new quotation, as a person starts one with the add button.
  void AddQuotation() {
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(form->DataPhase(), dpInsert);
  }
  // A new quotation of the document type for the customer on the date
  // given in the user's date format, begun with the add button and typed
  // into the header's edits; a numbered type gives its own number.
  void TypeQuotationHeader(plat::WideView type = u"2101", plat::WideView date = u"2024/03/20",
                           plat::WideView customer = u"C001") {
    AddQuotation();
    Type(u"edTA001", type);
    Type(u"edTA013", date);
    Type(u"edTA004", customer);
  }
  // A new quotation with a header a save takes: of the customer in NTD at
  // rate 1 (the fields the framework requires typed), priced by amount,
  // printed in format 1, of the tax type given, its number typed.
  void TypeSavableHeader(plat::WideView number = u"20240320001", plat::WideView customer = u"C001",
                         plat::WideView taxType = u"2") {
    TypeQuotationHeader(u"2101", u"2024/03/20", customer);
    Type(u"edTA002", number);
    Type(u"edTA007", u"NTD");
    Type(u"edTA008", u"1");
    Type(u"edTA012", u"2");
    Type(u"edTA017", u"1");
    ChooseOnPage(u"cboTA022", taxType);
  }
  // Into the body grid to the item of the first line, past the line number.
  void EnterLines() {
    Do(ModalStep::Focus(u"gdBody1"));
    TabTo(u"TB004");
  }
  // The line under the focus typed from its item on: the item, then the
  // quantity's cell.
  void TypeLine(plat::WideView item, plat::WideView quantity) { TypeItemAndQuantity(item, u"TB007", quantity); }
  // Typing into a cell of the current row of the docked quantity-break
  // window's grid, as a person who clicked the cell: "refused" when a rule
  // refused the entry, else what the step answers.
  std::string TypeIntoFootCell(plat::WideView field, plat::WideView text) {
    return TypeIntoSubDetailCell(*form->Foot, field, text);
  }
};

}  // namespace quotetest

// ---- Set-up, records and save ----

namespace quotetest {

// The quotation's fixture with quotations and lines stored as the company's
// user made them, and the navigation to one of them.
class Vori05SavableTest : public Vori05Test {
 protected:
  // A quotation stored as the company's user made it: 2101 of C001 on
  // 2024-03-20 in NTD at rate 1, 5 % tax added, unconfirmed; the values
  // given replace these.
  void StoreQuotation(const char16_t* number, std::vector<StoredValue> values = {}) {
    StoreRow(u"COPTA",
             {{u"TA001", plat::Variant(u"2101")},
              {u"TA002", plat::Variant(number)},
              {u"TA013", plat::Variant(u"20240320")},
              {u"TA003", plat::Variant(u"20240320")},
              {u"TA004", plat::Variant(u"C001")},
              {u"TA007", plat::Variant(u"NTD")},
              {u"TA008", plat::Variant(1.0)},
              {u"TA012", plat::Variant(u"2")},
              {u"TA017", plat::Variant(u"1")},
              {u"TA019", plat::Variant(u"N")},
              {u"TA016", plat::Variant(u"N")},
              {u"TA022", plat::Variant(u"2")},
              {u"TA024", plat::Variant(0.05)}},
             values);
  }
  // A line of it: one BOX of A001 for 100, taxable, effective on the
  // quotation's date.
  void StoreLine(const char16_t* number, const char16_t* seq, std::vector<StoredValue> values = {}) {
    StoreRow(u"COPTB",
             {{u"TB001", plat::Variant(u"2101")},
              {u"TB002", plat::Variant(number)},
              {u"TB003", plat::Variant(seq)},
              {u"TB004", plat::Variant(u"A001")},
              {u"TB007", plat::Variant(1.0)},
              {u"TB008", plat::Variant(u"BOX")},
              {u"TB009", plat::Variant(100.0)},
              {u"TB010", plat::Variant(100.0)},
              {u"TB011", plat::Variant(u"N")},
              {u"TB016", plat::Variant(u"20240320")},
              {u"TB068", plat::Variant(u"1")}},
             values);
  }
  // On with the navigation buttons to the quotation of the number.
  void GoTo(plat::WideView number) { StepTo(u"TA002", number); }
};

}  // namespace quotetest

// ---- Header rules, totals and packing ----
namespace quotetest {

// The header typed as a person types it (DocumentTest's Enter and
// Choose): each edit left with Tab, each combo's item picked, on the page it
// lies on.
class Vori05HeadEntryTest : public Vori05Test {
 protected:
  // A new quotation begun with the add button, its type, date and customer
  // entered, none of them refused.
  void NewQuotation(plat::WideView type = u"2101", plat::WideView date = u"2024/03/20",
                    plat::WideView customer = u"C001") {
    AddQuotation();
    ASSERT_EQ(Enter(u"edTA001", type), "");
    ASSERT_EQ(Enter(u"edTA013", date), "");
    ASSERT_EQ(Enter(u"edTA004", customer), "");
  }
};

}  // namespace quotetest

// ---- Line rules and pricing ----

#include <utility>

namespace quotetest {

// A quotation of C001 dated 2024-03-20 begun through the window in NTD at
// the rate 1, priced from the server (TA012 "2"), tax excluded at 5 %: the
// header values the line rules read are written into the header directly
// (the header's own rules are not the lines' concern), then the body grid
// is entered on the first line's item.
class QuoteLinesTest : public Vori05Test {
 protected:
  using HeadValues = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

  void BeginQuotation(HeadValues head = {}) {
    if (!form) StartWithSystems();
    if (form->DataPhase() != dpBrowse) {
      dm->cdsBody1->Cancel();
      Do(ModalStep::Click(u"btnCancel"));
    }
    TypeQuotationHeader();
    // The customer typed last is taken as the person leaves its edit; its
    // rule's values come before the ones the test writes.
    Do(ModalStep::Focus(u"edTA007"));
    // Numbering is the header rules' work; each quotation of a test takes a
    // number of its own.
    SetHead(u"TA002", u"Q" + plat::IntToStr(++quotations_));
    for (const auto& [name, value] : HeadValues{{u"TA007", u"NTD"},
                                                {u"TA008", u"1"},
                                                {u"TA012", u"2"},
                                                {u"TA017", u"1"},
                                                {u"TA022", u"2"},
                                                {u"TA024", u"0.05"},
                                                {u"MQ040C", u"Y"}})
      SetHead(name, value);
    for (const auto& [name, value] : head) SetHead(name, value);
    // The grid keeps its column from the quotation before.
    form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(u"TB003"));
    EnterLines();
  }
  void SetHead(const char16_t* name, plat::WideView value) {
    SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
  }
  // The focused line left for another, as a person presses the key on the
  // grid ("Down" appends a line below the last): "refused" when the line's
  // post was refused and the focus stayed.
  std::string LeaveLine(plat::WideView key = u"Down") {
    const plat::WideString line = dm->cdsBody1->FieldByName(u"TB003")->AsString();
    try {
      const std::string done =
          plat::U8(plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(u"key " + plat::WideString(key))));
      if (done.rfind("refused", 0) == 0) return "refused";
    } catch (const plat::AbortError&) {
      return "refused";
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
    return IsDataSetEditing(dm->cdsBody1) && dm->cdsBody1->FieldByName(u"TB003")->AsString() == line ? "refused" : "";
  }

 private:
  int quotations_ = 0;
};

}  // namespace quotetest

// ---- Customer confirmation and the price write-back ----

// ---- Quantity breaks and the copy ----

// ---- Pick windows and the BOM loader ----

#include "tests/framework/DocumentPickSupport.h"

namespace quotetest {

// A quotation in the window whose help keys (F2, F3, F4) a person presses
// on a header edit or a line's column; the shell's pick windows take the
// rows the test scripts (formstest::ScriptedPicker: nothing once its
// scripts are used up), and the value lists are read as they are shown.
class QuotePickTest : public formstest::DocumentPickTest<Vori05Test, u'B'> {};

}  // namespace quotetest
