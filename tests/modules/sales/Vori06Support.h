#pragma once
// The test bed of the sales order's tests: the order window started from
// vori06c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"
#include "tests/framework/PickerSupport.h"

namespace salestest {

using formstest::Names;
using formstest::RequestText;

using plat::ui::ModalStep;

class Vori06Test : public formstest::DocumentTest<TfrmVori06, TdmVori06> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("EI4,EQU=N").
  void StartWithSystems(plat::WideView systems, plat::WideView condition = u"TC001 <> N''") {
    Start(condition, u"DEMO", SysListOf(systems));
  }
  // The coded messages shown since `seen` was set.
  Names Codes() const {
    Names out;
    for (std::size_t i = seen; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    return out;
  }
  // A field's text in the header, and in the current line.
  std::string HeadText(const char16_t* name) const { return plat::U8(dm->cdsMain->FieldByName(name)->AsString()); }
  std::string LineText(const char16_t* name) const { return plat::U8(dm->cdsBody1->FieldByName(name)->AsString()); }
  // The current line's fields' texts joined by "|".
  std::string LineTexts(std::initializer_list<const char16_t*> fields) const {
    std::string out;
    for (const char16_t* const& f : fields) out += (&f == fields.begin() ? "" : "|") + LineText(f);
    return out;
  }
  // Every line as LineTexts(fields), only those `take` takes when given; the
  // line current before is current again.
  Names Lines(std::initializer_list<const char16_t*> fields, const std::function<bool()>& take = nullptr) const {
    Names out;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    const plat::data::Bookmark here = body->GetBookmark();
    for (body->First(); !body->Eof(); body->Next())
      if (!take || take()) out.push_back(LineTexts(fields));
    if (body->BookmarkValid(here)) body->GotoBookmark(here);
    return out;
  }
  // The counter service keeps every call from here on, which
  // OperationCalls reads: the requests of the server operation the window
  // sent, each its values joined by "|".
  void KeepCounterCalls() { shellTask->Counter().SetCallRecord(plat::com::CallRecord::Full); }
  Names OperationCalls(plat::WideView operation) const {
    Names out;
    for (const auto& call : shellTask->Counter().CallsTo(u"GETCOUNTER")) {
      if (call.argsIn.size() < 2 || !plat::SameText(plat::VarToStr(call.argsIn[0]), operation)) continue;
      std::string values;
      if (call.argsIn[1].IsArray())
        for (const Variant& v : call.argsIn[1].Array().Items())
          values += (values.empty() ? "" : "|") + plat::U8(v.ToString());
      out.push_back(values);
    }
    return out;
  }
  // A new order, as a person starts one with the add button.
  void AddOrder() {
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(form->DataPhase(), dpInsert);
  }
  // A new order of type 2201 for the customer on the date given in the
  // user's date format, begun with the add button and typed into the
  // header's edits.
  void TypeOrderHeader(plat::WideView date = u"2024/03/20", plat::WideView customer = u"C001") {
    AddOrder();
    Type(u"edTC001", u"2201");
    Type(u"edTC039", date);
    Type(u"edTC004", customer);
  }
  // The same, expecting the entry to be refused exactly when `expected`
  // is not empty.
  void ExpectSubDetailEntry(TfrmSimpleBody& window, plat::WideView field, plat::WideView text,
                            const std::string& expected) {
    const std::string done = TypeIntoSubDetailCell(window, field, text);
    EXPECT_EQ(done.rfind("refused", 0) == 0, !expected.empty()) << done;
  }
  // Today as the module's rules read it ("yyyymmdd").
  std::string Today() const { return plat::U8(dm->TODAY()); }

  // Where Codes begins.
  std::size_t seen = 0;
};

// A fixture whose shell's pick windows take the rows the test scripts
// (tests/framework/PickerSupport.h).
using formstest::WithPicker;

// An order being added with the switches the window's add and edit
// commands set, whose lines the line rules' tests enter field by field as a
// person does.
class OrderLineTest : public Vori06Test {
 protected:
  // The window adding an order of C001 dated 2025-01-10 in the unit mode
  // (SYS024), started with the host's system list given (none: the module
  // test bed's default).
  void StartNewOrder(const char16_t* unitMode = u"1", const char16_t* systems = nullptr) {
    db->Execute(u"UPDATE SRV_PARAMETER SET VALUE = ? WHERE NAME = 'SYS024'", {plat::Variant(unitMode)});
    if (systems)
      StartWithSystems(systems);
    else
      Start(u"TC001 <> N''");
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_TRUE(IsDataSetEditing(dm->cdsMain));
    for (bool* on : {&form->G_Valid, &form->G_Valid2, &form->G_Valid4, &form->G_Valid5, &form->G_Valid12,
                     &form->G_Valid14, &form->G_Valid17})
      *on = true;
    Head(u"TC001", u"2201");
    Head(u"TC039", u"20250110");
    Head(u"TC004", u"C001");
    Head(u"TC008", u"NTD");
    seen = driver.Dialogs().size();
  }
  void Head(const char16_t* name, const char16_t* value) {
    SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
  }
  void NewLine() {
    ASSERT_TRUE(form->InsertBodyRow());
    form->G_Valid18 = true;
  }
  // A line field entered as a person enters it; "refused" when a rule
  // refused it.
  std::string Put(const char16_t* name, const char16_t* text) {
    try {
      dm->cdsBody1->FieldByName(name)->SetText(text);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  double Number(const char16_t* name) const { return dm->cdsBody1->FieldByName(name)->AsFloat(); }
  // The next message with the code gets the answer (once, unlike
  // Vori06Test::Answer).
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, true});
  }
};

}  // namespace salestest

// ---- Promotions; line scroll, line delete and CRM contract link ----
namespace salestest {

// An order typed into the window as a person types it: the header's
// document type, date and customer, then lines in the body grid.
class TypedOrderTest : public Vori06Test {
 protected:
  // A new order of type 2201 for the customer on the date (in the user's
  // date format); the focus ends on the first line's item.
  void TypeHeader(plat::WideView date = u"2024/03/20", plat::WideView customer = u"C001") {
    TypeOrderHeader(date, customer);
    Do(ModalStep::Focus(u"gdBody1"));
    Key(u"Right");
    Key(u"Right");
  }
  // The line under the focus, typed from its item on: the item, Tab on to
  // the quantity, the quantity.
  void TypeLine(plat::WideView item, plat::WideView quantity) { TypeItemAndQuantity(item, u"TD008", quantity); }
  // Down on the last line appends the next, whose item is five Lefts back
  // from the quantity.
  void NextLine() {
    Key(u"Down");
    for (int i = 0; i < 5; ++i) Key(u"Left");
  }
};

// An order of C001 whose lines are promoted as the window's promotion
// choice promotes them.
class PromotedLinesTest : public OrderLineTest {
 protected:
  // A posted line of the item and quantity typed as a person types them.
  void AddLine(const char16_t* item, const char16_t* quantity) {
    NewLine();
    ASSERT_EQ(Put(u"TD004", item), "");
    ASSERT_EQ(Put(u"TD008", quantity), "");
    dm->cdsBody1->Post();
  }
  // The current line given a promotion as the promotion choice writes it
  // (its own rules quiet) at the promotion's price, then posted.
  void Grant(const char16_t* code, const char16_t* type, const char16_t* attribute, const char16_t* group, double gift,
             double price) {
    dm->cdsBody1->Edit();
    {
      TSwitchCleared promotion(form->G_Valid12);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), type, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD090"), attribute, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD097"), group, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), code, false);
      SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD024"), Variant(gift), true);
      SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD011"), Variant(price), true);
    }
    dm->cdsBody1->Post();
  }
  // The combination set PM05 of group G1 (A016 at 90, A017 at 50 and a gift
  // line of A017), PM05 of another group, and the full-amount promotion
  // PM06 on two lines; line numbers 0001 to 0006.
  void EnterPromotedLines() {
    AddLine(u"A016", u"2");
    Grant(u"PM05", u"2", u"1", u"G1", 0, 90);
    AddLine(u"A017", u"2");
    Grant(u"PM05", u"2", u"1", u"G1", 0, 50);
    AddLine(u"A017", u"0");
    Grant(u"PM05", u"2", u"2", u"G1", 1, 0);
    AddLine(u"A017", u"1");
    Grant(u"PM05", u"2", u"1", u"G2", 0, 50);
    AddLine(u"A016", u"1");
    Grant(u"PM06", u"4", u"1", u"", 2, 95);
    AddLine(u"A017", u"3");
    Grant(u"PM06", u"4", u"1", u"", 1, 55);
    seen = driver.Dialogs().size();
  }
  // Every line as "line|item|code|type|attribute|group|gift|price|amount|discount".
  Names Lines() const {
    return Vori06Test::Lines(
        {u"TD003", u"TD004", u"TD088", u"TD089", u"TD090", u"TD097", u"TD024", u"TD011", u"TD012", u"TD026"});
  }
  // Moves to the line of the number and starts editing it.
  void EditLine(const char16_t* number) {
    ASSERT_TRUE(dm->cdsBody1->Locate(u"TD003", Variant(number)));
    dm->cdsBody1->Edit();
  }
};

inline const Names kPromotedLines = {
    "0001|A016|PM05|2|1|G1|0|90|180|1", "0002|A017|PM05|2|1|G1|0|50|100|1", "0003|A017|PM05|2|2|G1|1|0|0|1",
    "0004|A017|PM05|2|1|G2|0|50|50|1",  "0005|A016|PM06|4|1||2|95|95|1",    "0006|A017|PM06|4|1||1|55|165|1",
};

}  // namespace salestest

// ---- Promotion dialog ----
namespace salestest {

// The promotion pick windows ("COPVJ") the shell has opened so far.
inline std::size_t PromotionPicks(const host::ShellTask& shell) {
  std::size_t n = 0;
  for (const host::PickRequest& r : shell.PickRequests()) n += r.mainKind == u"COPVJ" ? 1 : 0;
  return n;
}
// The promotion dialogs shown so far.
inline std::size_t PromotionDialogs(const plat::ui::ScriptedUiDriver& driver) {
  std::size_t n = 0;
  for (const plat::ui::ModalRecord& r : driver.Modals()) n += r.className == u"TfrmVori06TF" ? 1 : 0;
  return n;
}

}  // namespace salestest
