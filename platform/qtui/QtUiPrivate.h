#pragma once
// What the renderer's sources share: the mirror of one window (the
// component of each widget and back), the colour and font conversions and
// the grid's widget. Qt is included here, in the renderer alone.
#include <QPointer>
#include <QWidget>
#include <unordered_map>
#include <vector>

#include "platform/object/ClassInfo.h"
#include "platform/object/Component.h"
#include "platform/qtui/QtUi.h"
#include "platform/ui/Control.h"

class QObject;
class QEvent;

namespace plat::dbui {
class Grid;
}

namespace plat::qtui::detail {

// A component of the given C++ class or one derived from it. The system's
// class names do not follow the C++ classes (a TcxPageControl is no
// TPageControl by name), so the C++ type decides; the toolchain's run-time
// types compare by name, so a component of another module copy answers
// too, as it does for the field designer's plug-in.
template <class T>
T* As(Component* c) {
  return dynamic_cast<T*>(c);
}

// A platform colour (system colours by their role) as Qt's; fallback for
// clNone and clDefault.
QColor ToQColor(ui::Color c, const QColor& fallback);
// A platform font, with the CJK faces behind it for Chinese texts.
QFont ToQFont(const ui::Font& f);
QString ToQ(WideView s);

enum class Kind {
  Form,
  Frame,
  GroupBox,
  Label,
  Edit,
  Memo,
  Button,
  PickButton,
  Check,
  Radio,
  Combo,
  List,
  Pages,
  Sheet,
  Splitter,
  Status,
  Ribbon,
  Grid,
  Dock,
  Image,
  Hidden,
};

struct Node {
  Component* component = nullptr;
  const ClassInfo* cls = nullptr;
  Kind kind = Kind::Frame;
  QPointer<QWidget> widget;
  // Where the control's children go (a dock panel's content); the widget
  // itself for the others.
  QPointer<QWidget> container;
  bool seen = false;
  // A signature of what was built from the component last (a ribbon's tabs
  // and buttons, a combo's items), so that unchanged parts are not rebuilt.
  QString built;
};

// Watches the mirrored widgets: keys go to the platform's focused control,
// clicks to the control under the mouse; Qt's own handling is kept out.
class Mirror;
class Router final : public QObject {
 public:
  explicit Router(Mirror& m) : m_(m) {}
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Mirror& m_;
};

// The mirror of one window; WindowView's inside.
class Mirror final : public FreeObserver {
 public:
  explicit Mirror(ui::Form& form);
  ~Mirror();

  void Sync();
  std::u16string Route(std::u16string_view step);
  // The step path of a component: its name, with the names of the owners
  // between it and the window ("frmSub.edName"); empty when it has none.
  std::u16string PathOf(const Component* c) const;
  // Routes a step on a component ("click " + path); nothing without a path.
  void RouteOn(const char16_t* verb, const Component* c, std::u16string_view suffix = {});
  // The widget that mirrors the component; nullptr.
  QWidget* WidgetOf(const Component* c) const;
  Component* ComponentOf(QObject* o) const;
  // The pop-up menu (or sub-item) opened on a component is shown.
  void ShowMenuOf(Component* menu, QWidget* near);
  // A dock panel dragged by its caption and let go at a point of the
  // screen: docked onto the side of the site, container or panel there.
  void DropPanel(Component* panel, const QPoint& global);
  void ComponentFreed(Component* c) override;

  ui::Form* form;
  bool formAlive = true;
  bool modalEnded = false;
  // Inside a step: the tree may be half way through a change.
  int routing = 0;
  std::unordered_map<Component*, Node> nodes;
  std::unordered_map<QObject*, Component*> owners;
  QPointer<QWidget> root;
  Router* router = nullptr;
  QPointer<QWidget> openMenu;

 private:
  Node& Ensure(ui::Control& c, QWidget* parent, Kind kind);
  void SyncControl(ui::Control& c, QWidget* parent);
  void Update(Node& n, ui::Control& c);
  void SyncPages(Node& n);
  void SyncRibbon(Node& n);
  void SyncStatus(Node& n);
  // The bars docked at the sides of a form, each a strip of its buttons
  // where the form laid the bar out.
  void SyncDockedBars(Node& n);
  void Settle();
  void Forget(Node& n);
  void Watch(QWidget* w, Component* c);
};

// A line edit that shows a platform edit and never edits: the platform owns
// the text, the caret and the selection (its keys and clicks are routed as
// steps), so that Qt only paints them.
QWidget* MakeMirrorEdit(QWidget* parent);
void ShowEditState(QWidget* mirrorEdit, const QString& text, int selStart, int selLength);

// The grid: a table view over the grid's active view (rows are asked for
// only as far as they are painted), with the header the window's rules
// colour and, for a banded view, the bands above the columns.
QWidget* MakeGridWidget(Mirror& m, dbui::Grid& grid, QWidget* parent);
void SyncGridWidget(Mirror& m, QWidget* widget, dbui::Grid& grid);
// The grid's widget is told that its grid is gone.
void DetachGridWidget(QWidget* widget);
// What takes Qt's focus when the grid has the platform's: the cell's
// editor while a cell is edited, else the grid.
QWidget* GridFocusWidget(QWidget* widget);

}  // namespace plat::qtui::detail
