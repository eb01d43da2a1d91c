// The grid's widget: Qt's table view over a model that asks the grid's
// active view for the rows it paints (no widget per cell, no copy of the
// rows), the header drawn with the bands of a banded view, the colours the
// window's header rules give and the sort marks, the filter row, and the
// row styles of the view (content, odd rows, the focused row).
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <functional>

#include "platform/data/DataSet.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/qtui/QtUiPrivate.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Styles.h"

namespace plat::qtui::detail {

namespace {

using dbui::GridColumn;
using dbui::TableView;

// What the model shows: the columns and rows as the view had them at the
// last sync, so that a repaint between two steps asks nothing of a shape
// that moved.
struct RowShape {
  std::vector<GridColumn*> columns;
  int rows = 0;
  bool filterRow = false;
  bool operator==(const RowShape&) const = default;
};

class GridModel final : public QAbstractTableModel {
 public:
  explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

  dbui::Grid* grid = nullptr;
  TableView* view = nullptr;
  RowShape shape;
  bool focused = false;
  Mirror* mirror = nullptr;

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !view ? 0 : shape.rows + (shape.filterRow ? 1 : 0);
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() || !view ? 0 : static_cast<int>(shape.columns.size());
  }

  // The row of the view behind a model row; -1 for the filter row.
  int ViewRow(int row) const { return shape.filterRow ? row - 1 : row; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!view || !index.isValid() || index.column() >= static_cast<int>(shape.columns.size())) return {};
    GridColumn* column = shape.columns[static_cast<std::size_t>(index.column())];
    const int row = ViewRow(index.row());
    try {
      switch (role) {
        case Qt::DisplayRole: {
          if (row < 0) return ToQ(view->FilterRowText(column));
          if (row >= view->RowCount()) return {};
          if (grid && grid->IsEditing() && row == view->FocusedRowIndex() && column == view->FocusedColumn() &&
              grid->InplaceEditor())
            return ToQ(grid->InplaceEditor()->Text());
          return ToQ(view->RowDisplayText(row, column));
        }
        case Qt::BackgroundRole: {
          if (row < 0) return QColor(255, 255, 225);
          const ui::Style* style = StyleOf(row);
          const bool current = row == view->FocusedRowIndex();
          if (current && column == view->FocusedColumn() && focused)
            return grid && grid->IsEditing() ? QColor(Qt::white) : QColor(204, 232, 255).darker(110);
          if (style) return ToQColor(style->GetColor(), Qt::white);
          if (current) return focused ? QColor(204, 232, 255) : QColor(230, 230, 230);
          if (view->IsRowSelected(row) && view->MultiSelect() && view->SelectedRowCount() > 1)
            return QColor(204, 232, 255);
          return QColor(Qt::white);
        }
        case Qt::ForegroundRole: {
          if (row < 0) return QColor(110, 110, 110);
          if (const ui::Style* style = StyleOf(row)) return ToQColor(style->TextColor(), Qt::black);
          return {};
        }
        case Qt::FontRole: {
          if (row < 0) return {};
          if (const ui::Style* style = StyleOf(row)) return ToQFont(style->GetFont());
          return {};
        }
        default: return {};
      }
    } catch (const std::exception&) {
      return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !view ||
        section >= static_cast<int>(shape.columns.size()))
      return {};
    return ToQ(shape.columns[static_cast<std::size_t>(section)]->Caption());
  }

  // The row's style: the focused row's (selection, or inactive while the
  // grid has not the focus), else the odd rows', else every row's.
  const ui::Style* StyleOf(int row) const {
    if (row == view->FocusedRowIndex()) {
      if (const ui::Style* s = view->RowStyle(focused ? TableView::rsSelection : TableView::rsInactive)) return s;
    }
    if (row % 2 == 1)
      if (const ui::Style* s = view->RowStyle(TableView::rsContentOdd)) return s;
    return view->RowStyle(TableView::rsContent);
  }

  void Reset(const RowShape& next) {
    beginResetModel();
    shape = next;
    endResetModel();
  }
};

// The header: captions on the colour the window's header rules give (or
// the grid's own), a frame, the sort marks, and for a banded view the band
// captions in a row above their columns.
class GridHeader final : public QHeaderView {
 public:
  GridHeader(GridModel* model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    // What the person's drag did is noted while Qt's header follows the
    // mouse, and sent as a step once the button is up: the platform's
    // columns decide, and the next sync shows their order and widths.
    connect(this, &QHeaderView::sectionClicked, this, [this](int logical) { clicked_ = logical; });
    connect(this, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
      if (pressed_) moved_ = {from, to};
    });
    connect(this, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
      if (pressed_) sized_ = {logical, size};
    });
  }

  // Sends a step on the grid ("header ", "=2").
  std::function<void(const char16_t* verb, const QString& suffix)> route;

  bool Banded() const { return dynamic_cast<dbui::BandedTableView*>(model_->view) != nullptr; }

  QSize sizeHint() const override {
    QSize s = QHeaderView::sizeHint();
    const int line = fontMetrics().height() + 8;
    s.setHeight(Banded() ? line * 2 : line);
    return s;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Only the left button drags or clicks a header.
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    clicked_ = -1;
    moved_ = {-1, -1};
    sized_ = {-1, 0};
    QHeaderView::mousePressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent* e) override {
    QHeaderView::mouseReleaseEvent(e);
    if (!pressed_) return;
    pressed_ = false;
    if (!route) return;
    if (moved_.first >= 0) {
      // Back where the platform has it until the platform moves it.
      const auto [from, to] = moved_;
      {
        QSignalBlocker block(this);
        moveSection(to, from);
      }
      route(u"movecolumn ", QStringLiteral("=%1,%2").arg(from).arg(to));
    } else if (sized_.first >= 0) {
      route(u"sizecolumn ", QStringLiteral("=%1,%2").arg(sized_.first).arg(std::max(1, sized_.second)));
    } else if (clicked_ >= 0) {
      route(u"header ", QStringLiteral("=%1").arg(clicked_));
    }
  }

  void paintSection(QPainter* p, const QRect& rect, int logical) const override {
    if (!model_->view || logical >= static_cast<int>(model_->shape.columns.size())) return;
    GridColumn* column = model_->shape.columns[static_cast<std::size_t>(logical)];
    p->save();
    p->setClipRect(rect);
    QRect cell = rect;
    const QColor frame(160, 160, 160);
    if (Banded()) {
      const int top = rect.height() / 2;
      dbui::GridBand* band = column->Position() ? column->Position()->Band() : nullptr;
      // The band's rectangle spans its shown columns; each section draws its part.
      int left = rect.left(), right = rect.right();
      for (int i = 0; i < static_cast<int>(model_->shape.columns.size()); ++i) {
        GridColumn* other = model_->shape.columns[static_cast<std::size_t>(i)];
        if ((other->Position() ? other->Position()->Band() : nullptr) != band) continue;
        const int x = sectionViewportPosition(i);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(i) - 1);
      }
      const QRect bandRect(left, rect.top(), right - left + 1, top);
      p->fillRect(bandRect, QColor(232, 236, 242));
      p->setPen(frame);
      p->drawRect(bandRect.adjusted(0, 0, -1, -1));
      p->setPen(Qt::black);
      if (band) p->drawText(bandRect.adjusted(3, 0, -3, 0), Qt::AlignCenter, ToQ(band->Caption()));
      cell.setTop(rect.top() + top);
    }
    ui::Color fill = ui::clNone, line = ui::clNone;
    const bool drawn = HeaderColours(*column, fill, line);
    p->fillRect(cell, drawn ? ToQColor(fill, QColor(240, 240, 240)) : QColor(240, 240, 240));
    p->setPen(drawn ? ToQColor(line, frame) : frame);
    p->drawRect(cell.adjusted(0, 0, -1, -1));
    p->setPen(Qt::black);
    QString caption = ToQ(column->Caption());
    QRect textRect = cell.adjusted(4, 0, -4, 0);
    if (column->SortOrder() != dbui::soNone) {
      // The sort mark: a triangle at the right, with the place when several
      // columns sort.
      const int h = 5;
      const int cx = cell.right() - 9, cy = cell.center().y();
      QPolygon tri;
      if (column->SortOrder() == dbui::soAscending)
        tri << QPoint(cx - h, cy + h / 2) << QPoint(cx + h, cy + h / 2) << QPoint(cx, cy - h / 2 - 1);
      else
        tri << QPoint(cx - h, cy - h / 2) << QPoint(cx + h, cy - h / 2) << QPoint(cx, cy + h / 2 + 1);
      p->setBrush(QColor(80, 80, 80));
      p->setPen(Qt::NoPen);
      p->drawPolygon(tri);
      p->setPen(Qt::black);
      if (model_->view->SortedColumns().size() > 1)
        p->drawText(QRect(cx - 22, cell.top(), 12, cell.height()), Qt::AlignCenter,
                    QString::number(column->SortIndex() + 1));
      textRect.setRight(cell.right() - 18);
    }
    p->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
    p->restore();
  }

 private:
  // The colours the window's rules give the column's header; false when
  // the grid draws it as it always does.
  bool HeaderColours(GridColumn& column, ui::Color& fill, ui::Color& line) const {
    return model_->view->HeaderColours(&column, fill, line);
  }

  GridModel* model_;
  bool pressed_ = false;
  int clicked_ = -1;
  std::pair<int, int> moved_{-1, -1};
  std::pair<int, int> sized_{-1, 0};
};

// Keeps a person's clicks on the cell's editor from reaching the grid's
// own handling: the platform's editor owns its caret.
class SwallowMouse final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: return true;
      default: return false;
    }
  }
};

class GridWidget final : public QTableView {
 public:
  GridWidget(Mirror& m, dbui::Grid& grid, QWidget* parent) : QTableView(parent), mirror_(m), grid_(&grid) {
    model_ = new GridModel(this);
    model_->mirror = &m;
    setModel(model_);
    header_ = new GridHeader(model_, this);
    setHorizontalHeader(header_);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(4);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->installEventFilter(this);
    installEventFilter(m.router);
    m.owners[this] = &grid;
    header_->route = [this](const char16_t* verb, const QString& suffix) {
      if (grid_)
        mirror_.RouteOn(verb, grid_, std::u16string(reinterpret_cast<const char16_t*>(suffix.utf16()), suffix.size()));
    };
    // The cell's editor, drawn by Qt over the cell: the platform editor's
    // text with its caret and selection. Its keys go the router's way.
    editor_ = MakeMirrorEdit(viewport());
    editor_->hide();
    editor_->installEventFilter(m.router);
    editor_->installEventFilter(new SwallowMouse(editor_));
  }

  QWidget* FocusWidget() { return editor_->isVisible() ? editor_ : static_cast<QWidget*>(this); }

  void Detach() {
    grid_ = nullptr;
    model_->grid = nullptr;
    model_->view = nullptr;
    model_->Reset(RowShape{});
  }

  void SyncFrom(dbui::Grid& grid) {
    grid_ = &grid;
    TableView* view = grid.ActiveTableView();
    RowShape next;
    if (view) {
      next.columns = view->VisibleColumns();
      next.rows = view->RowCount();
      next.filterRow = view->FilterRowVisible();
    }
    model_->grid = &grid;
    model_->focused = hasFocus() || grid.Focused() || (grid.InplaceEditor() && grid.InplaceEditor()->Focused());
    if (model_->view != view || !(model_->shape == next)) {
      model_->view = view;
      model_->Reset(next);
    }
    for (int i = 0; i < static_cast<int>(next.columns.size()); ++i) {
      const int width = next.columns[static_cast<std::size_t>(i)]->Width();
      if (horizontalHeader()->sectionSize(i) != width) horizontalHeader()->resizeSection(i, width);
    }
    horizontalHeader()->setFixedHeight(header_->sizeHint().height());
    // The focused row stays in sight, as the grid scrolls to it.
    if (view) {
      const int row = view->FocusedRowIndex();
      const auto& cols = next.columns;
      const auto at = std::find(cols.begin(), cols.end(), view->FocusedColumn());
      const int col = at == cols.end() ? 0 : static_cast<int>(at - cols.begin());
      if (row >= 0 && !cols.empty()) scrollTo(model_->index(row + (next.filterRow ? 1 : 0), col));
      // Qt frames its own current cell: it is the platform's focused one.
      const QModelIndex current =
          row >= 0 && !cols.empty() ? model_->index(row + (next.filterRow ? 1 : 0), col) : QModelIndex();
      if (selectionModel()->currentIndex() != current)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    SyncEditor(grid, view, next);
    viewport()->update();
    horizontalHeader()->viewport()->update();
  }

  void SyncEditor(dbui::Grid& grid, TableView* view, const RowShape& shape) {
    dbui::GridInplaceEdit* editor = grid.IsEditing() ? grid.InplaceEditor() : nullptr;
    const auto& cols = shape.columns;
    const auto at = editor && view ? std::find(cols.begin(), cols.end(), editor->Column()) : cols.end();
    const int row = view ? view->FocusedRowIndex() : -1;
    if (at == cols.end() || row < 0) {
      if (editor_->isVisible()) {
        const bool hadFocus = editor_->hasFocus();
        editor_->hide();
        if (hadFocus) setFocus(Qt::OtherFocusReason);
      }
      return;
    }
    const QRect cell = visualRect(model_->index(row + (shape.filterRow ? 1 : 0), static_cast<int>(at - cols.begin())));
    if (editor_->geometry() != cell) editor_->setGeometry(cell);
    if (editor_->font() != font()) editor_->setFont(font());
    ShowEditState(editor_, ToQ(editor->Text()), editor->SelStart(), editor->SelLength());
    if (!editor_->isVisible()) editor_->show();
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick &&
        e->type() != QEvent::MouseButtonRelease)
      return QTableView::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonRelease || !grid_) return true;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::RightButton) {
      dbui::Grid* grid = grid_;
      const std::u16string reply = mirror_.Route(u"popup " + mirror_.PathOf(grid));
      if (reply.rfind(u"refused", 0) != 0 && mirror_.formAlive && grid_ && grid->GetPopupMenu())
        mirror_.ShowMenuOf(grid->GetPopupMenu(), this);
      return true;
    }
    const QModelIndex index = indexAt(me->pos());
    if (!index.isValid()) {
      mirror_.RouteOn(u"focus ", grid_);
      return true;
    }
    const int row = model_->ViewRow(index.row());
    if (row < 0) return true;
    const QString cell = QStringLiteral("=%1,%2").arg(row).arg(index.column());
    mirror_.RouteOn(u"cell ", grid_, std::u16string(reinterpret_cast<const char16_t*>(cell.utf16()), cell.size()));
    // A second click on a cell opens its editor, as the grid's F2 does.
    if (e->type() == QEvent::MouseButtonDblClick && grid_ && mirror_.formAlive) mirror_.Route(u"key F2");
    return true;
  }

 private:
  Mirror& mirror_;
  dbui::Grid* grid_;
  GridModel* model_;
  GridHeader* header_;
  QWidget* editor_ = nullptr;
};

}  // namespace

QWidget* MakeGridWidget(Mirror& m, dbui::Grid& grid, QWidget* parent) { return new GridWidget(m, grid, parent); }

void SyncGridWidget(Mirror&, QWidget* widget, dbui::Grid& grid) { static_cast<GridWidget*>(widget)->SyncFrom(grid); }

void DetachGridWidget(QWidget* widget) { static_cast<GridWidget*>(widget)->Detach(); }

QWidget* GridFocusWidget(QWidget* widget) { return static_cast<GridWidget*>(widget)->FocusWidget(); }

}  // namespace plat::qtui::detail
