// The template document TMPL01 (modules/template) as the host starts it
// from tmpl01c.so, against the SQLite application server on the database
// its seed list makes: a person enters a document of two lines through the
// window, saves it, the header and body rows are read back from the
// database file, and a fresh window shows the document again. A program
// copied from the template renames the classes, the program, the tables and
// the field names here too, and keeps this test as the first of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/template/Tmpl01CD.h"
#include "modules/template/Tmpl01CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/framework/ModuleTestSupport.h"

namespace {

using plat::ui::ModalStep;
using Names = std::vector<std::string>;

class TemplateModuleTest : public formstest::ModuleTest<TfrmTmpl01, TdmTmpl01> {
 protected:
  // The line being inserted typed from its item on, Tab between the cells.
  void TypeLine(plat::WideView item, plat::WideView quantity, plat::WideView amount) {
    Type(u"gdBody1", item);
    Key(u"Tab");
    Type(u"gdBody1", quantity);
    Key(u"Tab");
    Type(u"gdBody1", amount);
  }
  // The body grid as the window shows it: each row's cells joined by "|".
  Names GridLines() const {
    Names out;
    plat::dbui::DBBandedTableView* view = form->gdBody1DBBTV;
    for (int row = 0; row < view->RowCount(); ++row) {
      std::string line;
      for (const plat::dbui::GridColumn* column : view->VisibleColumns())
        line += (line.empty() ? "" : "|") + plat::U8(view->RowDisplayText(row, column));
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(TemplateModuleTest, ADocumentOfTwoLinesEnteredThroughTheWindowIsStoredAndShownAgain) {
  Start(u"TA001 <> N''");
  EXPECT_EQ(form->GetProgramID(), u"TMPL01");
  // Nothing is stored yet: the seed brings the program, not documents.
  EXPECT_TRUE(dm->cdsMain->IsEmpty());

  Do(ModalStep::Click(u"btnAdd"));
  ASSERT_EQ(form->DataPhase(), dpInsert);
  Type(u"edTA001", u"T001");
  Type(u"edTA002", u"20240300001");
  Type(u"edTA003", u"20240320");
  Type(u"edTA004", u"first template document");

  // Entering the empty body starts its first line, numbered by the data
  // module; two Rights lead past the line number to the item; Down on the
  // last line appends the next; leaving the grid posts it.
  Do(ModalStep::Focus(u"gdBody1"));
  Key(u"Right");
  Key(u"Right");
  TypeLine(u"ITEM-A", u"2", u"200");
  Key(u"Down");
  Key(u"Left");
  Key(u"Left");
  TypeLine(u"ITEM-B", u"1", u"37.5");
  Do(ModalStep::Focus(u"edTA004"));
  ASSERT_EQ(form->gdBody1DBBTV->RowCount(), 2);
  // The second line's quantity corrected in the grid.
  TypeIntoCell(1, u"TB005", u"3");

  Do(ModalStep::Click(u"btnOK"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TA001, TA002, TA003, TA004, CREATOR FROM TMPTA"),
            (Names{"T001|20240300001|20240320|first template document|DEMO"}));
  EXPECT_EQ(StoredRows("SELECT TB001, TB002, TB003, TB004, TB005, TB006 FROM TMPTB ORDER BY TB003"),
            (Names{"T001|20240300001|0001|ITEM-A|2|200", "T001|20240300001|0002|ITEM-B|3|37.5"}));
  // Continuous entry: the next document is open, empty; it is dropped.
  EXPECT_EQ(form->DataPhase(), dpInsert);
  Do(ModalStep::Click(u"btnCancel"));
  EXPECT_EQ(form->DataPhase(), dpBrowse);

  // A fresh window reads the document back from the server.
  form->Free();
  form = nullptr;
  Start(u"TA001 <> N''");
  ASSERT_EQ(dm->cdsMain->RecordCount(), 1);
  EXPECT_EQ(Shown(u"edTA002"), "20240300001");
  EXPECT_EQ(Shown(u"edTA004"), "first template document");
  EXPECT_EQ(GridLines(), (Names{"0001|ITEM-A|2.000|200.00", "0002|ITEM-B|3.000|37.50"}));
}

}  // namespace
