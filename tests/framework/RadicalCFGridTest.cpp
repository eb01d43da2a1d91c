/*
 * Checks F2 pick windows, help contexts and data source relinking for data-bound controls, both in
 * a grid's in-place editor and in plain header edits. Each test starts a form, hangs datasets,
 * sources and controls on it, then sends a key or calls a form method. The results are read from
 * the shell's recorded calls and from the dataset, edit or form. Table tests build and free one
 * form per row, while the shell lives on across the rows.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "runtime/Brokers.h"
#include "tests/framework/RadicalTestSupport.h"

using namespace formstest;
namespace dbui = plat::dbui;

namespace {

// A dataset named as given, with text fields, holding one row in insert state.
plat::data::ClientDataSet* AddDataSet(plat::Component* owner, WideView name,
                                      std::vector<std::pair<WideString, int>> fields) {
  auto* ds = new plat::data::ClientDataSet(owner);
  ds->SetName(name);
  for (const auto& [field, size] : fields) ds->FieldDefs().Add(field, plat::data::ftWideString, size);
  ds->CreateDataSet();
  ds->Append();
  return ds;
}

plat::data::DataSource* AddSource(plat::Component* owner, WideView name, plat::data::DataSet* ds) {
  auto* src = new plat::data::DataSource(owner);
  src->SetName(name);
  src->SetDataSet(ds);
  return src;
}

dbui::FDBEdit* AddFDBEdit(TfrmRadical* form, WideView name, plat::data::DataSource* src, WideView field) {
  auto* e = plat::Create<dbui::FDBEdit>(form);
  e->SetName(name);
  e->SetParent(form);
  e->SetDataSource(src);
  e->SetDataField(field);
  return e;
}

}  // namespace

// A body grid: a banded view over cdsBody1 with a column of a user-defined
// field whose editor's button carries the pick window's OpenWin text.
class RadicalGridTest : public RadicalTest {
 protected:
  void MakeGrid(WideView openWin) {
    StartForm();
    form->Show();
    body = AddDataSet(form, u"cdsBody1", {{u"UDF05", 30}, {u"TD003", 10}});
    // Posting ends the insert state left by AddDataSet, so a test that expects a value to be
    // written has to call Edit first.
    body->Post();
    auto* src = AddSource(form, u"dsBody1", body);
    grid = plat::Create<dbui::Grid>(form);
    grid->SetName(u"gdBody1");
    grid->SetParent(form);
    view = dynamic_cast<dbui::TableView*>(plat::CreateComponent(u"TcxGridDBBandedTableView", form));
    ASSERT_NE(view, nullptr);
    view->SetName(u"gdBody1DBBTV");
    view->SetParentComponent(grid);
    view->DBController()->SetDataSource(src);
    column = view->CreateColumn();
    column->SetName(u"gdBody1DBBTVUDF05");
    column->DataBinding()->SetFieldName(u"UDF05");
    column->SetPropertiesClassName(u"TcxButtonEditProperties");
    // The cast is unchecked and relies on the properties class named just above; the button is
    // there only after that line has run.
    static_cast<dbui::ButtonEditProperties*>(column->Properties())->Buttons(0)->SetCaption(openWin);
    view->SetFocusedColumn(column);
  }

  plat::data::ClientDataSet* body = nullptr;
  dbui::Grid* grid = nullptr;
  dbui::TableView* view = nullptr;
  dbui::GridColumn* column = nullptr;
};

TEST_F(RadicalGridTest, F2InABodyUserFieldOpensItsPickWindowUnlessTheFilterRowHasTheFocus) {
  struct Case {
    const char* name;
    WideView openWin;
    bool filterRow;
    int picks;
    WideView value;
  };
  // The segments are what stands between the § signs: Y, COPMA-01, A and B make four, and dropping
  // B leaves three. The expected A01Apple is both cells of the picked row joined without a
  // separator.
  const Case cases[] = {
      {"a pick window of four segments", u"Y§COPMA-01§A§B", false, 1, u"A01Apple"},
      {"three segments open nothing", u"Y§COPMA-01§A", false, 0, u""},
      {"the filter row abandons the key", u"Y§COPMA-01§A§B", true, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shell outlives the row, so calls left from the row before would spoil the count below.
    shell.f2Window->ClearCalls();
    shell.f2Window->Returns(u"F2GetData", plat::VarArrayOf({plat::VarArrayOf({Variant(u"A01"), Variant(u"Apple")})}));
    MakeGrid(c.openWin);
    ASSERT_NE(grid->ShowEdit(), nullptr);
    body->Edit();
    if (c.filterRow) {
      view->SetFilterRowVisible(true);
      view->SetFilterRowFocused(true);
    }
    EXPECT_TRUE(form->CheckActiveControliscxGrid(nullptr)) << "the in-place editor belongs to the grid";
    form->SendKey(plat::ui::VK_F2);
    EXPECT_EQ(shell.f2Window->CallCount(u"F2GetData"), c.picks);
    EXPECT_EQ(body->FieldByName(u"UDF05")->AsString(), c.value);
    // The flag must be true after each key, pick or no pick, because F2openWin turns down a call
    // made while it is false.
    EXPECT_TRUE(form->FCanOpenF2);
    grid->HideEdit(false);
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalGridTest, HelpNamesTheFocusedColumnOfTheBodyGrid) {
  MakeGrid(u"");
  // The new column is last in ColumnList, which is how the next line reaches it to bind the field.
  view->SetFocusedColumn(view->CreateColumn());
  view->ColumnList().back()->DataBinding()->SetFieldName(u"TD003");
  ASSERT_NE(grid->ShowEdit(), nullptr);
  // The context is the given 1109 followed by 2003: TD003 supplies the 003, and the digit before
  // it is 2 for a grid column where a header field gets 1.
  EXPECT_EQ(form->EncodeContext(u"1109"), u"11092003");
  grid->HideEdit(false);
}

TEST_F(RadicalTest, F2InAHeaderUserFieldEditWritesThePickedRowIntoTheEdit) {
  struct Case {
    const char* name;
    WideView control;
    WideView openWin;
    int picks;
    WideView text;
  };
  // All rows bind the edit to UDF05, so the last row differs from the first only in the control's
  // name. It is therefore the name edUDF05, not the field, that lets the pick open.
  const Case cases[] = {
      {"OpenWin of four segments", u"edUDF05", u"Y§COPMA-01§A§B", 1, u"A01Apple"},
      {"empty OpenWin focuses the edit", u"edUDF05", u"", 0, u""},
      {"no user-defined field", u"edTI005", u"Y§COPMA-01§A§B", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.f2Window->ClearCalls();
    shell.f2Window->Returns(u"F2GetData", plat::VarArrayOf({plat::VarArrayOf({Variant(u"A01"), Variant(u"Apple")})}));
    StartForm();
    form->Show();
    auto* ds = AddDataSet(form, u"cdsMain", {{u"UDF05", 30}});
    auto* edit = AddFDBEdit(form, c.control, AddSource(form, u"dsMain", ds), u"UDF05");
    edit->SetOpenWin(c.openWin);
    // A second edit gives the focus somewhere to go, so the ActiveControl check can tell whether
    // F2 moved it.
    auto* other = plat::Create<plat::ui::Edit>(form);
    other->SetName(u"edOther");
    other->SetParent(form);
    ASSERT_TRUE(edit->UserFocus());
    form->SendKey(plat::ui::VK_F2);
    EXPECT_EQ(shell.f2Window->CallCount(u"F2GetData"), c.picks);
    if (c.picks) {
      EXPECT_EQ(edit->Text(), c.text);
    }
    EXPECT_EQ(form->ActiveControl(), edit);
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, HelpOfAHeaderFieldNamesItsFieldOnlyOnTheMainDataSet) {
  struct Case {
    WideView dataSet;
    WideView context;
  };
  // Both rows use the source name dsMain and the same field; only the dataset's name changes, and
  // with it 1004 becomes 0000.
  const Case cases[] = {{u"cdsMain", u"11091004"}, {u"cdsOther", u"11090000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(formstest::U8(c.dataSet));
    StartForm();
    form->Show();
    auto* ds = AddDataSet(form, c.dataSet, {{u"TI004", 10}});
    auto* edit = AddFDBEdit(form, u"edTI004", AddSource(form, u"dsMain", ds), u"TI004");
    ASSERT_TRUE(edit->UserFocus());
    EXPECT_EQ(form->EncodeContext(u"1109"), c.context);
    form->Free();
    form = nullptr;
  }
}

TEST_F(RadicalTest, RelinkingPointsControlsAtTheDataSourceOfTheSameName) {
  StartForm();
  auto* ds = AddDataSet(form, u"cdsMain", {{u"TI004", 10}});
  // Components of one owner cannot share a name, so the old dsMain needs an owner other than the
  // form.
  auto* holder = new plat::Component(nullptr);
  auto* oldSource = AddSource(holder, u"dsMain", ds);
  auto* edit = AddFDBEdit(form, u"edTI004", oldSource, u"TI004");
  // This pair has a different source name and must come through the relinking untouched.
  auto* otherSource = AddSource(holder, u"dsOther", ds);
  auto* otherEdit = AddFDBEdit(form, u"edTI005", otherSource, u"TI004");
  auto* newSource = AddSource(form, u"dsMain", ds);
  form->RelinkDataSource(newSource);
  EXPECT_EQ(edit->DataSource(), newSource);
  EXPECT_EQ(otherEdit->DataSource(), otherSource);
  form->Free();
  form = nullptr;
  // otherEdit still refers to a source of the holder, so the holder goes after the form.
  holder->Free();
}
