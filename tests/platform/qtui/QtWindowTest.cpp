// The renderer on Qt's offscreen platform, driven by real Qt events (QTest
// key clicks and mouse clicks) on the header/body document of the template
// program against the SQLite application server: a person types a
// document into the edits and the body grid, presses ribbon buttons, opens
// the grid's pop-up menu and answers its message box, and the rows are read
// back from the dataset and the database file; a table of control kinds
// checks that each widget shows its control's geometry, text, state and
// colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "modules/template/Tmpl01CD.h"
#include "modules/template/Tmpl01CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/qtui/QtUi.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "tests/framework/ModuleTestSupport.h"

namespace {

using Names = std::vector<std::string>;

class QtWindowTest : public formstest::ModuleTest<TfrmTmpl01, TdmTmpl01> {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    plat::qtui::StartQt(true);
  }
  void TearDown() override {
    view.reset();
    ModuleTest::TearDown();
  }
  void Open() {
    Start(u"TA001 <> N''");
    view = std::make_unique<plat::qtui::WindowView>(*form);
    view->Show();
  }
  QWidget* W(const plat::Component* c) const { return view->WidgetOf(c); }
  QWidget* W(plat::WideView name) const { return W(form->FindComponent(name)); }
  // A ribbon button as the person sees it.
  QToolButton* RibbonButton(const char* name) const {
    auto* b = view->Widget()->findChild<QToolButton*>(QString::fromUtf8(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  void Press(const char* button) {
    if (QToolButton* b = RibbonButton(button)) QTest::mouseClick(b, Qt::LeftButton);
  }
  // Characters typed one by one, as the keyboard or an input method gives
  // them (QTest's own key clicks know only ASCII).
  static void Keys(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode() : 0,
                      Qt::NoModifier, QString(ch));
      QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
      QApplication::sendEvent(w, &release);
    }
  }
  // A click into an edit, then the text typed key by key.
  void TypeInto(plat::WideView edit, const char* text) {
    QWidget* e = W(edit);
    ASSERT_NE(e, nullptr) << plat::U8(edit);
    QTest::mouseClick(e, Qt::LeftButton);
    Keys(e, QString::fromUtf8(text));
  }
  QTableView* BodyGrid() const { return qobject_cast<QTableView*>(W(form->gdBody1)); }
  // The cells of the body grid as the widget shows them, each row's cells
  // joined by "|".
  Names ShownLines() const {
    Names out;
    QAbstractItemModel* model = BodyGrid()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      std::string line;
      for (int c = 0; c < model->columnCount(); ++c)
        line += (c ? "|" : "") + model->index(r, c).data().toString().toStdString();
      out.push_back(line);
    }
    return out;
  }
  // A cell clicked where the person sees it.
  void ClickCell(int row, int column) {
    QTableView* grid = BodyGrid();
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  }

  std::unique_ptr<plat::qtui::WindowView> view;
};

TEST_F(QtWindowTest, ADocumentTypedWithKeysAndClicksIsStoredAndShown) {
  Open();
  Press("btnAdd");
  ASSERT_EQ(form->DataPhase(), dpInsert);
  TypeInto(u"edTA001", "T001");
  // Tab moves on as the window's tab order says, and typing follows the focus.
  QTest::keyClick(W(u"edTA001"), Qt::Key_Tab);
  EXPECT_EQ(form->ActiveControl(), form->FindComponent(u"edTA002"));
  Keys(W(form->ActiveControl()), QStringLiteral("20240300001"));
  TypeInto(u"edTA003", "20240320");
  TypeInto(u"edTA004", "第一張文件");
  EXPECT_EQ(qobject_cast<QLineEdit*>(W(u"edTA004"))->text(), QStringLiteral("第一張文件"));

  // A click into the empty body starts its first line; two Rights lead past
  // the line number; typing opens the cell's editor, Tab writes it.
  QTableView* grid = BodyGrid();
  ASSERT_NE(grid, nullptr);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, grid->viewport()->height() - 4));
  ASSERT_EQ(form->gdBody1DBBTV->RowCount(), 1);
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right);
  for (const char* cell : {"ITEM-A", "2", "200"}) {
    Keys(grid, QString::fromUtf8(cell));
    QTest::keyClick(grid, Qt::Key_Tab);
  }
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClick(grid, Qt::Key_Left);
  for (const char* cell : {"ITEM-B", "1", "37.5"}) {
    Keys(grid, QString::fromUtf8(cell));
    QTest::keyClick(grid, Qt::Key_Tab);
  }
  EXPECT_EQ(ShownLines(), (Names{"0001|ITEM-A|2.000|200.00", "0002|ITEM-B|1.000|37.50"}));
  // The second line's quantity mended in its cell.
  ClickCell(1, 2);
  Keys(grid, QStringLiteral("3"));
  QTest::keyClick(grid, Qt::Key_Return);
  // Leaving the grid for an edit posts the line.
  QTest::mouseClick(W(u"edTA004"), Qt::LeftButton);

  Press("btnOK");
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TA001, TA002, TA003, TA004 FROM TMPTA"),
            (Names{"T001|20240300001|20240320|第一張文件"}));
  EXPECT_EQ(StoredRows("SELECT TB003, TB004, TB005, TB006 FROM TMPTB ORDER BY TB003"),
            (Names{"0001|ITEM-A|2|200", "0002|ITEM-B|3|37.5"}));
  // Continuous entry: the next document is open, its body empty as the grid shows.
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(ShownLines(), Names{});
  Press("btnCancel");
  EXPECT_EQ(form->DataPhase(), dpBrowse);
}

TEST_F(QtWindowTest, ALineDeletedFromTheGridsPopupMenuAfterTheMessageBoxIsAnswered) {
  Open();
  Press("btnAdd");
  TypeInto(u"edTA001", "T002");
  TypeInto(u"edTA002", "20240300002");
  TypeInto(u"edTA003", "20240321");
  QTableView* grid = BodyGrid();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, grid->viewport()->height() - 4));
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right);
  Keys(grid, QStringLiteral("ITEM-A"));
  QTest::keyClick(grid, Qt::Key_Tab);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Left);
  Keys(grid, QStringLiteral("ITEM-B"));
  QTest::keyClick(grid, Qt::Key_Tab);
  ASSERT_EQ(form->gdBody1DBBTV->RowCount(), 2);

  // The person answers the question with Qt's message box.
  plat::qtui::QtUiDriver person;
  plat::ui::ScopedUiDriver atTheScreen(person);
  QString asked;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = box->text();
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("mbYes")), Qt::LeftButton);
  });
  // A right click on the second line, stored in the body by a click on the
  // first, opens the grid's pop-up menu; its delete item asks first.
  ClickCell(0, 1);
  ClickCell(1, 1);
  const QRect cell = grid->visualRect(grid->model()->index(1, 1));
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* remove = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == QStringLiteral("RmBodyMutidelete")) remove = a;
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(remove->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
  EXPECT_EQ(asked, QStringLiteral("是否刪除選取資料?"));
  EXPECT_EQ(form->gdBody1DBBTV->RowCount(), 1);
  EXPECT_EQ(ShownLines(), (Names{"0001|ITEM-A|0.000|0.00"}));

  TypeInto(u"edTA004", "one line left");
  Press("btnOK");
  EXPECT_EQ(StoredRows("SELECT TB003, TB004 FROM TMPTB"), (Names{"0001|ITEM-A"}));
}

TEST_F(QtWindowTest, EachKindOfControlShowsItsGeometryTextStateAndColours) {
  Open();
  Press("btnAdd");
  // The kinds the window itself has none of, put on it beside its own.
  auto put = [&]<class T>(T* c, const char16_t* name, int top) {
    c->SetName(name);
    c->SetParent(form);
    c->SetBounds(820, top, 160, 60);
    return c;
  };
  auto* check = put(plat::Create<plat::ui::CheckBox>(form), u"chkKind", 120);
  check->SetCaption(u"已結案");
  check->SetChecked(true);
  plat::ui::Font red = check->GetFont();
  red.color = plat::ui::clRed;
  check->SetFont(red);
  auto* radios = put(plat::Create<plat::ui::RadioGroup>(form), u"rgKind", 190);
  radios->SetCaption(u"種類");
  radios->Items().Add(u"一般");
  radios->Items().Add(u"特殊");
  radios->SetItemIndex(1);
  auto* combo = put(plat::Create<plat::ui::ComboBox>(form), u"cbKind", 260);
  combo->SetStyle(plat::ui::csDropDownList);
  for (const char16_t* item : {u"甲", u"乙", u"丙"}) combo->Items().Add(item);
  combo->SetItemIndex(2);
  auto* list = put(plat::Create<plat::ui::ListBox>(form), u"lbKind", 330);
  for (const char16_t* item : {u"一", u"二"}) list->Items().Add(item);
  list->SetItemIndex(0);
  auto* memo = put(plat::Create<plat::ui::Memo>(form), u"memKind", 400);
  memo->SetText(u"第一行\n第二行");
  memo->SetColor(plat::ui::clYellow);
  auto* button = put(plat::Create<plat::ui::Button>(form), u"btnKind", 470);
  button->SetCaption(u"確定");
  button->SetEnabled(false);
  view->Sync();
  const QColor key(0, 200, 200);
  struct Case {
    const char16_t* name;
    const char* widgetClass;
    // Extra checks of the kind's own state.
    std::function<void(plat::ui::Control&, QWidget&)> check;
  };
  const Case cases[] = {
      {u"edTA001", "QLineEdit",
       [&](plat::ui::Control& c, QWidget& w) {
         EXPECT_EQ(static_cast<QLineEdit&>(w).text(), QString::fromStdU16String(c.Text()));
         // A key field of the header in the key colour.
         EXPECT_EQ(w.palette().color(QPalette::Base), key);
       }},
      {u"edTA004", "QLineEdit",
       [](plat::ui::Control&, QWidget& w) { EXPECT_EQ(w.palette().color(QPalette::Base), QColor(Qt::white)); }},
      {u"lblTA001", "QLabel",
       [](plat::ui::Control& c, QWidget& w) {
         EXPECT_EQ(static_cast<QLabel&>(w).text(), QString::fromStdU16String(c.Caption()));
         EXPECT_FALSE(static_cast<QLabel&>(w).text().isEmpty());
       }},
      {u"pgHead", "QTabWidget",
       [](plat::ui::Control& c, QWidget& w) {
         auto& pages = static_cast<plat::ui::PageControl&>(c);
         auto& tabs = static_cast<QTabWidget&>(w);
         EXPECT_EQ(tabs.tabText(tabs.currentIndex()), QString::fromStdU16String(pages.ActivePage()->Caption()));
       }},
      {u"gdBody1", "QTableView",
       [&](plat::ui::Control&, QWidget& w) {
         auto& grid = static_cast<QTableView&>(w);
         EXPECT_EQ(grid.model()->columnCount(), static_cast<int>(form->gdBody1DBBTV->VisibleColumns().size()));
         EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(),
                   QString::fromStdU16String(form->gdBody1DBBTV->VisibleColumns()[1]->Caption()));
       }},
      {u"chkKind", "QCheckBox",
       [](plat::ui::Control& c, QWidget& w) {
         auto& box = static_cast<QCheckBox&>(w);
         EXPECT_EQ(box.text(), QString::fromStdU16String(c.Caption()));
         EXPECT_EQ(box.checkState(), Qt::Checked);
         EXPECT_EQ(w.palette().color(QPalette::WindowText), QColor(Qt::red));
       }},
      {u"rgKind", "QGroupBox",
       [](plat::ui::Control& c, QWidget& w) {
         EXPECT_EQ(static_cast<QGroupBox&>(w).title(), QString::fromStdU16String(c.Caption()));
         Names shown;
         for (QRadioButton* r : w.findChildren<QRadioButton*>())
           shown.push_back(r->text().toStdString() + (r->isChecked() ? "*" : ""));
         EXPECT_EQ(shown, (Names{"一般", "特殊*"}));
       }},
      {u"cbKind", "QComboBox",
       [](plat::ui::Control&, QWidget& w) {
         auto& box = static_cast<QComboBox&>(w);
         EXPECT_EQ(box.count(), 3);
         EXPECT_EQ(box.currentText(), QStringLiteral("丙"));
         EXPECT_FALSE(box.isEditable());
       }},
      {u"lbKind", "QListWidget",
       [](plat::ui::Control&, QWidget& w) {
         auto& box = static_cast<QListWidget&>(w);
         EXPECT_EQ(box.count(), 2);
         EXPECT_EQ(box.currentRow(), 0);
       }},
      {u"memKind", "QPlainTextEdit",
       [](plat::ui::Control& c, QWidget& w) {
         EXPECT_EQ(static_cast<QPlainTextEdit&>(w).toPlainText(), QString::fromStdU16String(c.Text()));
         EXPECT_EQ(w.palette().color(QPalette::Base), QColor(Qt::yellow));
       }},
      {u"btnKind", "QPushButton",
       [](plat::ui::Control& c, QWidget& w) {
         EXPECT_EQ(static_cast<QPushButton&>(w).text(), QString::fromStdU16String(c.Caption()));
         EXPECT_FALSE(w.isEnabled());
       }},
      {u"Splitter1", "QFrame", [](plat::ui::Control&, QWidget&) {}},
      {u"Status", "QFrame",
       [](plat::ui::Control& c, QWidget& w) {
         auto& bar = static_cast<plat::ui::StatusBar&>(c);
         const auto labels = w.findChildren<QLabel*>();
         ASSERT_FALSE(labels.isEmpty());
         EXPECT_EQ(labels.last()->text(), QString::fromStdU16String(bar.PanelList().back()->Text()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.name));
    auto* control = form->FindComponent(c.name)->AsControl();
    ASSERT_NE(control, nullptr);
    QWidget* w = W(control);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(c.widgetClass)) << w->metaObject()->className();
    if (!control->InheritsFrom(u"TdxStatusBar")) {
      EXPECT_EQ(w->geometry(), QRect(control->Left(), control->Top(), control->Width(), control->Height()));
    }
    EXPECT_EQ(w->isVisible(), control->VisibleInParents());
    EXPECT_EQ(w->isEnabled(), control->EffectiveEnabled());
    c.check(*control, *w);
  }
  // The ribbon's buttons show their enabled state: adding, another add is off.
  EXPECT_FALSE(RibbonButton("btnAdd")->isEnabled());
  EXPECT_TRUE(RibbonButton("btnOK")->isEnabled());
  // The picture is written.
  const std::string png = tmp_.Native("window.png");
  ASSERT_TRUE(view->SaveScreenshot(png));
  QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(form->Width(), form->Height()));
  // A key field's colour is in the picture where its edit lies.
  const QRect edit = W(u"edTA001")->geometry();
  const QPoint at = W(u"edTA001")->mapTo(view->Widget(), QPoint(edit.width() - 6, edit.height() / 2));
  EXPECT_EQ(image.pixelColor(at), key);
}

TEST(QtWindowPlaceTest, AWindowFirstShownStandsWhereItsPositionPutsIt) {
  plat::qtui::StartQt(true);
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  struct Case {
    plat::ui::Position position;
    QPoint at;
  };
  const Case cases[] = {
      {plat::ui::poScreenCenter, screen.center() - QPoint(150, 100)},
      {plat::ui::poDesigned, QPoint(40, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    auto* form = plat::Create<plat::ui::Form>(nullptr);
    form->SetBorderStyle(plat::ui::bsDialog);
    form->SetBounds(40, 30, 300, 200);
    form->SetPosition(c.position);
    {
      plat::qtui::WindowView view(*form);
      view.Show();
      EXPECT_EQ(view.Widget()->pos(), c.at);
    }
    form->Free();
  }
}

// A mouse event as the window system delivers it, with the button held
// while it moves (QTest's own moves carry no buttons).
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Drag(QWidget* w, QPoint from, QPoint to) {
  SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
  const QPoint step = (to - from) / 4;
  for (int i = 1; i <= 4; ++i) SendMouse(w, QEvent::MouseMove, from + step * i, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST_F(QtWindowTest, TheMouseSortsUnderTheHourglassAndDragsAndSizesTheBodyGridsColumns) {
  Open();
  QHeaderView* header = BodyGrid()->horizontalHeader();
  auto captions = [&] {
    std::vector<std::string> out;
    for (plat::dbui::GridColumn* c : form->gdBody1DBBTV->VisibleColumns()) out.push_back(plat::U8(c->Caption()));
    return out;
  };
  auto sectionCentre = [&](int i) {
    return QPoint(header->sectionViewportPosition(i) + header->sectionSize(i) / 2, header->height() * 3 / 4);
  };
  // A click on the item's header sorts the lines by it; the cursor is the
  // hourglass while the lines are put in order, and the arrow again after.
  std::vector<Qt::CursorShape> during;
  auto* watch = plat::Create<plat::data::DataSource>(form);
  watch->SetDataSet(dm->cdsBody1);
  watch->OnDataChange = plat::data::DataChangeEvent::From([&](plat::Component*, plat::data::Field*) {
    during.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
  });
  const int item = 1;
  ASSERT_EQ(form->gdBody1DBBTV->VisibleColumns()[item]->DataBinding()->FieldName(), u"TB004");
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCentre(item));
  ASSERT_NE(dm->BodyOrderField(), nullptr);
  EXPECT_EQ(plat::U8(dm->BodyOrderField()->FieldName()), "TB004");
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front(), Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  watch->Free();

  // The item column's right edge dragged 40 pixels on widens it.
  plat::dbui::GridColumn* column = form->gdBody1DBBTV->VisibleColumns()[item];
  const int width = column->Width();
  const int edge = header->sectionViewportPosition(item) + header->sectionSize(item) - 1;
  Drag(header->viewport(), QPoint(edge, 8), QPoint(edge + 40, 8));
  EXPECT_EQ(column->Width(), width + 40);
  EXPECT_EQ(header->sectionSize(item), width + 40);
  // The quantity's header dragged onto the line number's place puts it first.
  const std::vector<std::string> before = captions();
  Drag(header->viewport(), sectionCentre(2), QPoint(4, sectionCentre(0).y()));
  std::vector<std::string> moved = before;
  std::rotate(moved.begin(), moved.begin() + 2, moved.begin() + 3);
  EXPECT_EQ(captions(), moved);
  EXPECT_EQ(BodyGrid()->model()->headerData(0, Qt::Horizontal).toString().toStdString(), moved[0]);
  EXPECT_EQ(header->visualIndex(0), 0);
}

TEST_F(QtWindowTest, APercentageCellShowsItsCaretADockPanelIsDraggedPinnedAndClosedAndADockedBarPressed) {
  plat::data::Field* rate = nullptr;
  Open();
  rate = dm->cdsBody1->FieldByName(u"TB006");
  rate->SetEditMask(dm->PercentFieldEditMask());
  rate->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::PercentFieldGetText>(dm);
  rate->OnSetText = plat::data::FieldSetTextEvent::Bind<&TdmRadical::PercentFieldSetText>(dm);
  form->SetBodyPercentMasks();
  Press("btnAdd");
  TypeInto(u"edTA001", "T003");
  TypeInto(u"edTA002", "20240300003");
  TypeInto(u"edTA003", "20240322");
  QTableView* grid = BodyGrid();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4, grid->viewport()->height() - 4));
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right);
  for (const char* cell : {"ITEM-A", "2", "12.5"}) {
    Keys(grid, QString::fromUtf8(cell));
    QTest::keyClick(grid, Qt::Key_Tab);
  }
  ASSERT_DOUBLE_EQ(rate->AsFloat(), 0.125);
  // F2 opens the cell's editor over the cell, its text selected; the
  // separator steps the caret behind the one the text holds, which Qt draws.
  ClickCell(0, 3);
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text(), QStringLiteral("12.50%"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("12.50%"));
  EXPECT_EQ(editor->geometry(), grid->visualRect(grid->model()->index(0, 3)));
  EXPECT_TRUE(editor->hasFocus());
  Keys(editor, QStringLiteral("."));
  EXPECT_FALSE(editor->hasSelectedText());
  EXPECT_EQ(editor->cursorPosition(), 3);
  Keys(editor, QStringLiteral("7"));
  EXPECT_EQ(editor->text(), QStringLiteral("12.750%"));
  EXPECT_EQ(editor->cursorPosition(), 4);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_DOUBLE_EQ(rate->AsFloat(), 0.1275);
  Press("btnOK");
  EXPECT_EQ(StoredRows("SELECT TB004, TB006 FROM TMPTB WHERE TB002 = '20240300003'"), (Names{"ITEM-A|0.1275"}));

  // The quick-search panel shown beside the data, dragged by its caption
  // onto the right edge of the dock site; its pin and its close button.
  auto* panel = static_cast<plat::ui::DockPanel*>(form->FindComponent(u"dxDockCustomSearch"));
  ASSERT_NE(panel, nullptr);
  panel->Show();
  view->Sync();
  auto* dock = qobject_cast<QDockWidget*>(W(panel));
  ASSERT_NE(dock, nullptr);
  QWidget* title = dock->titleBarWidget();
  ASSERT_NE(title, nullptr);
  QWidget* site = W(u"dxDockSite1");
  ASSERT_NE(site, nullptr);
  const QPoint onto = title->mapFromGlobal(site->mapToGlobal(QPoint(site->width() - 6, site->height() / 2)));
  Drag(title, QPoint(12, title->height() / 2), onto);
  EXPECT_EQ(panel->GetAlign(), plat::ui::alRight);
  EXPECT_EQ(panel->Parent(), form->FindComponent(u"dxDockSite1"));
  EXPECT_EQ(W(panel)->geometry(), QRect(panel->Left(), panel->Top(), panel->Width(), panel->Height()));
  auto* pin = title->findChild<QToolButton*>(QStringLiteral("pin"));
  ASSERT_NE(pin, nullptr);
  ASSERT_TRUE(pin->isVisible());
  EXPECT_FALSE(panel->AutoHide());
  QTest::mouseClick(pin, Qt::LeftButton);
  EXPECT_TRUE(panel->AutoHide());
  EXPECT_FALSE(pin->isChecked());
  QTest::mouseClick(pin, Qt::LeftButton);
  EXPECT_FALSE(panel->AutoHide());
  auto* close = title->findChild<QToolButton*>(QStringLiteral("close"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(panel->Visible());
  EXPECT_FALSE(dock->isVisible());

  // A bar docked at the window's foot: a strip of its buttons where the
  // window laid the bar out; a press is the button's click.
  auto* bar = new plat::ui::Bar(form);
  bar->SetName(u"barFoot");
  auto* button = plat::Create<plat::ui::BarButton>(form);
  button->SetName(u"btnFoot");
  button->SetCaption(u"維護");
  int pressed = 0;
  button->OnClick = plat::NotifyEvent::From([&](plat::Component*) { ++pressed; });
  bar->ItemLinks().Add(button);
  bar->SetDockingStyle(plat::ui::dsBottom);
  view->Sync();
  auto shownButton = [&] { return view->Widget()->findChild<QToolButton*>(QStringLiteral("btnFoot")); };
  auto* strip = view->Widget()->findChild<QFrame*>(QStringLiteral("barFoot"));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->geometry(), QRect(bar->Left(), bar->Top(), bar->Width(), bar->Height()));
  EXPECT_EQ(bar->Top() + bar->Height(), form->Height());
  ASSERT_NE(shownButton(), nullptr);
  EXPECT_EQ(shownButton()->text(), QStringLiteral("維護"));
  QTest::mouseClick(shownButton(), Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
  button->SetEnabled(false);
  view->Sync();
  EXPECT_FALSE(shownButton()->isEnabled());
  bar->SetVisible(false);
  view->Sync();
  EXPECT_EQ(view->Widget()->findChild<QFrame*>(QStringLiteral("barFoot")), nullptr);
}

}  // namespace
