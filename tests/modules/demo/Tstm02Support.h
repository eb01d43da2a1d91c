#pragma once
// The set-up the tests of the header/body demonstration program TSTM02
// share: the module's test bed (its window started as the host starts it
// from tstm02c.so, against the SQLite application server), lines entered
// through the window and what was saved read back from the database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "modules/demo/Tstm02CD.h"
#include "modules/demo/Tstm02CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/framework/ModuleTestSupport.h"

namespace demotest {

using Names = std::vector<std::string>;

class DoubleDemoTest : public formstest::ModuleTest<TfrmTstm02, TdmTstm02> {
 protected:
  // The window on every stored sales document, on the first.
  void Start() {
    ModuleTest::Start(u"TP001 <> N''");
    ASSERT_TRUE(Body()->Active());
  }

  plat::data::ClientDataSet* Main() const { return dm->cdsMain; }
  plat::data::ClientDataSet* Body() const { return dm->cdsBody1; }
  static std::string Text(plat::data::ClientDataSet* ds, plat::WideView field) {
    return plat::U8(ds->FieldByName(field)->AsWideString());
  }

  // A new line through the window.
  void AddLine(plat::WideView item, double quantity, double price) {
    ASSERT_TRUE(form->InsertBodyRow());
    Body()->FieldByName(u"TQ004")->SetAsString(item);
    Body()->FieldByName(u"TQ005")->SetAsFloat(quantity);
    Body()->FieldByName(u"TQ006")->SetAsFloat(price);
    Body()->Post();
  }

  // A person's step on the window, written as the host's --step takes it
  // ("click btnAdd", "type edTP001=SD01", "key Down"; a control of the
  // docked serial window as "frmTstm02Serial.DBGrid"): what was done, which
  // the window must not refuse.
  void Do(const char* step) {
    const std::string done = plat::U8(plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(plat::W(step))));
    EXPECT_EQ(done.rfind("refused", 0), std::string::npos) << step << ": " << done;
  }
  // The rows the body grid shows, each as its cells joined by "|", the
  // focused one marked ">".
  Names GridLines() const {
    Names out;
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    for (int row = 0; row < view->RowCount(); ++row) {
      std::string line = row == view->FocusedRowIndex() ? ">" : "";
      for (const plat::dbui::GridColumn* column : view->VisibleColumns())
        line += (line.empty() || line == ">" ? "" : "|") + plat::U8(view->RowDisplayText(row, column));
      out.push_back(line);
    }
    return out;
  }

  // Each row as "line:item:quantity:amount", in line order; the body's
  // cursor stays where it was.
  static Names Lines(plat::data::ClientDataSet* ds) {
    Names out;
    if (ds->IsEmpty()) return out;
    const plat::data::Bookmark at = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
      out.push_back(Text(ds, u"TQ003") + ":" + Text(ds, u"TQ004") + ":" + Text(ds, u"TQ005") + ":" +
                    Text(ds, u"TQ007"));
    ds->GotoBookmark(at);
    std::sort(out.begin(), out.end());
    return out;
  }

  // The stored lines and header of a document, read from the database file.
  Names StoredLines(const std::string& number) {
    return StoredRows("SELECT TQ001, TQ002, TQ003, TQ004, TQ005, TQ006, TQ007 FROM TSTTQ WHERE TQ002 = '" + number +
                      "' ORDER BY TQ003");
  }
  Names StoredHeader(const std::string& number) {
    return StoredRows("SELECT TP001, TP002, TP003, TP004, TP006, TP007, TP008 FROM TSTTP WHERE TP002 = '" + number +
                      "'");
  }

  // The dialogs shown so far: a coded message by kind and code, any other
  // by its text.
  Names DialogCodes() const {
    Names out;
    for (const auto& d : driver.Dialogs())
      out.push_back(plat::U8(d.request.code.empty() ? d.request.text : d.request.code));
    return out;
  }
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, false});
  }

  // The record and docket buttons enabled, in this order: add, edit,
  // delete, save, cancel, confirm, void.
  std::string Buttons() {
    form->SetButtomState();
    std::string out;
    for (const plat::ui::BarItem* b :
         std::initializer_list<const plat::ui::BarItem*>{form->btnAdd, form->btnEdit, form->btnDelete, form->btnOK,
                                                         form->btnCancel, form->btnConfirm, form->btnInvalid})
      out += b->Enabled() ? '1' : '0';
    return out;
  }
};

}  // namespace demotest
