// The mirror of a window: one Qt widget per control, built and updated from
// the platform's tree after every step, and a person's keys and clicks sent
// back as steps. The grid's widget is in QtGrid.cpp.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/qtui/QtUiPrivate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"

namespace plat::qtui {

namespace detail {

// Mirrors a platform form as a tree of Qt widgets and turns what a person does to them into text
// steps for the platform. A Qt event reaches the Router or a small click handler, which calls
// Mirror::Route; that sends the step to the form's window, lets the platform settle and ends in
// Mirror::Sync. Sync walks the controls again through SyncControl, Ensure and Update, and drops
// the widgets whose controls were not met. The maps nodes (component to widget) and owners (widget
// to component) are shared by both directions. WindowView wraps one Mirror, and QtUiDriver runs
// modal windows and message boxes on top; Qt must be started before the first widget is made.
QString ToQ(WideView s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

namespace {

// The length is passed along, so the text is copied whole even with a zero character inside;
// utf16() yields unsigned shorts, hence the cast.
std::u16string FromQ(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

}  // namespace

// The two "no colour" values are tested first, so that they end in the fallback before their bits
// are read as a system colour or as red, green and blue.
QColor ToQColor(ui::Color c, const QColor& fallback) {
  if (c == ui::clNone || c == ui::clDefault) return fallback;
  // A bit set in the top byte marks a system colour, whose index is the lowest byte: 0xFF00000F
  // gives index 0x0F, the button face. An index without a case takes the fallback.
  if (static_cast<std::uint32_t>(c) & 0xFF000000u) {
    switch (static_cast<std::uint32_t>(c) & 0xFFu) {
      case 0x00: return QColor(200, 200, 200);  // scroll bar
      case 0x02: return QColor(153, 180, 209);  // active caption
      case 0x05: return QColor(255, 255, 255);  // window
      case 0x08: return QColor(0, 0, 0);        // window text
      case 0x0D: return QColor(0, 120, 215);    // highlight
      case 0x0E: return QColor(255, 255, 255);  // highlight text
      case 0x0F: return QColor(240, 240, 240);  // button face
      case 0x10: return QColor(160, 160, 160);  // button shadow
      case 0x11: return QColor(109, 109, 109);  // grey text
      case 0x12: return QColor(0, 0, 0);        // button text
      case 0x17: return QColor(0, 0, 0);        // hint text
      case 0x18: return QColor(255, 255, 225);  // hint background
      default: return fallback;
    }
  }
  // A plain colour holds red in the lowest byte, then green, then blue: 0x0000FF80 becomes red
  // 128, green 255, blue 0.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToQFont(const ui::Font& f) {
  QFont q;
  // Qt takes a glyph the first family lacks from the next ones in the list, so the order decides
  // which face draws a Chinese character under a Latin font.
  q.setFamilies({ToQ(f.name), QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                 QStringLiteral("DejaVu Sans")});
  // QFont accepts only a point size above zero, so a zero or negative size becomes 9.
  q.setPointSize(f.size > 0 ? f.size : 9);
  q.setBold(f.style.Contains(ui::fsBold));
  q.setItalic(f.style.Contains(ui::fsItalic));
  q.setUnderline(f.style.Contains(ui::fsUnderline));
  q.setStrikeOut(f.style.Contains(ui::fsStrikeOut));
  return q;
}

// The widget must be a QLineEdit, since the cast is not checked. Each property is compared before
// it is set: setText moves the caret to the end and drops the selection, so an unchanged text must
// not be set again. With a selection the caret stands at its end: start 2 and length 3 select
// characters 2 to 4 and put the caret at 5.
void ShowEditState(QWidget* mirrorEdit, const QString& text, int selStart, int selLength) {
  auto* e = static_cast<QLineEdit*>(mirrorEdit);
  if (e->text() != text) e->setText(text);
  if (selLength > 0) {
    if (e->selectionStart() != selStart || e->selectionLength() != selLength) e->setSelection(selStart, selLength);
    return;
  }
  // The caret may already stand at selStart while an old selection is still painted; the caret
  // line below would then do nothing, so the selection is taken off on its own.
  if (e->hasSelectedText()) e->deselect();
  if (e->cursorPosition() != selStart) e->setCursorPosition(selStart);
}

// ---- A person's keys and clicks ------------------------------------------------------------

namespace {

// The key as the step names it; empty for one the platform has no name for.
QString KeyName(int key) {
  switch (key) {
    // Qt reports Shift+Tab as a key of its own, Backtab. Both are named Tab here, and KeyStep adds
    // the "shift+" that tells them apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("Tab");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("Return");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Insert: return QStringLiteral("Insert");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_End: return QStringLiteral("End");
    case Qt::Key_PageUp: return QStringLiteral("PageUp");
    case Qt::Key_PageDown: return QStringLiteral("PageDown");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    case Qt::Key_Space: return QStringLiteral("Space");
    case Qt::Key_Backspace: return QStringLiteral("Backspace");
    default: break;
  }
  // The function keys have consecutive codes, so F5 is Key_F5 - Key_F1 + 1 = 5. From F13 on there
  // is no name and the result is empty.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
  // Qt's codes for letters and digits equal their character codes, with letters in upper case, so
  // the code itself is the name: Ctrl with the S key gives "S" whatever the shift state.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return QChar(key);
  return QString();
}

// The step of a key press: a typed character is text (as an input method
// gives it), any other key a key with its modifiers.
QString KeyStep(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers();
  // Shift alone makes no chord, because it is already part of the typed character: Shift+A goes
  // out as "text A", while Ctrl+S has to go out as "key ctrl+S".
  const bool chord = mods & (Qt::ControlModifier | Qt::AltModifier);
  const QString text = e.text();
  // Tab, Return and Backspace also carry a text, but a control character, which isPrint turns
  // away, so they fall through to their names. The space is left out by hand and goes as "key
  // Space".
  if (!chord && !text.isEmpty() && text != QStringLiteral(" ") && text.at(0).isPrint())
    return QStringLiteral("text ") + text;
  const QString name = KeyName(e.key());
  if (name.isEmpty()) return QString();
  QString step = QStringLiteral("key ");
  if (mods & Qt::ControlModifier) step += QStringLiteral("ctrl+");
  // The modifiers are written in the fixed order ctrl, shift, alt. Backtab counts as shifted even
  // if the event does not report the Shift key.
  if ((mods & Qt::ShiftModifier) || e.key() == Qt::Key_Backtab) step += QStringLiteral("shift+");
  if (mods & Qt::AltModifier) step += QStringLiteral("alt+");
  return step + name;
}

}  // namespace

// Returning true ends the event here, before the widget sees it; false leaves it to Qt. Route runs
// a full Sync before it comes back, so after a routed step the widgets and components at hand may
// have been replaced.
bool Router::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      // The step names no control, since the platform gives keys to its own focused one. A key
      // without a name is swallowed without a step, so Qt does not act on it either.
      const QString step = KeyStep(*static_cast<QKeyEvent*>(e));
      if (!step.isEmpty()) m_.Route(FromQ(step));
      return true;
    }
    // The press has already been sent as a step, and the menu is opened by the right button below,
    // so these events must not start a second action in Qt.
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu: return true;
    case QEvent::InputMethod: {
      // An input method's text is typed as the keyboard types it.
      const QString text = static_cast<QInputMethodEvent*>(e)->commitString();
      // Only committed text is sent. While the person is still composing, the commit string is
      // empty and no step goes out.
      if (!text.isEmpty()) m_.Route(FromQ(QStringLiteral("text ") + text));
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      Component* c = m_.ComponentOf(o);
      if (!c) return false;
      auto* me = static_cast<QMouseEvent*>(e);
      auto it = m_.nodes.find(c);
      // A component without a node counts as a plain surface, so a click on it is sent only if it
      // has a click handler.
      const Kind kind = it == m_.nodes.end() ? Kind::Frame : it->second.kind;
      // The drop-down of a combo box is Qt's; the choice comes back as a selection.
      if (kind == Kind::Combo && me->button() == Qt::LeftButton) return false;
      if (me->button() == Qt::RightButton) {
        const std::u16string path = m_.PathOf(c);
        if (path.empty()) return true;
        const std::u16string reply = m_.Route(u"popup " + path);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix "refused". The form is checked again because the step just sent may have
        // freed it.
        if (reply.rfind(u"refused", 0) != 0 && m_.formAlive) {
          if (auto* ctl = c->AsControl(); ctl && ctl->GetPopupMenu())
            m_.ShowMenuOf(ctl->GetPopupMenu(), qobject_cast<QWidget*>(o));
        }
        return true;
      }
      // Qt reports the second press of a double click as an event of its own. The first press has
      // already sent a click, so the second is swallowed and a left double click makes one step.
      if (me->button() != Qt::LeftButton || e->type() == QEvent::MouseButtonDblClick) return true;
      if (kind == Kind::Form || kind == Kind::Frame || kind == Kind::Label || kind == Kind::Sheet ||
          kind == Kind::Status) {
        // A click on a surface reaches only what listens to it.
        if (auto* ctl = c->AsControl(); ctl && ctl->OnClick.Assigned()) m_.RouteOn(u"click ", c);
        return true;
      }
      // The step goes out on the press. Qt's button or check box does not see that press, so it
      // neither emits its clicked signal nor changes its state; the Sync inside Route shows the
      // new state.
      m_.RouteOn(u"click ", c);
      return true;
    }
    case QEvent::MouseButtonRelease: return m_.ComponentOf(o) != nullptr;
    case QEvent::Resize:
      // The window's frame dragged by the person: the form takes the size.
      if (o == m_.root.data() && m_.formAlive && !m_.routing && m_.root->isVisible()) {
        const QSize size = static_cast<QResizeEvent*>(e)->size();
        // The comparison breaks the circle between the window and the form. A drag from 800 x 600
        // to 900 x 650 sends "resize 900,650"; when Update later sets the widget to the form's
        // size, the two agree and nothing more is sent.
        if (size.width() != m_.form->Width() || size.height() != m_.form->Height())
          m_.Route(u"resize " + FromQ(QStringLiteral("%1,%2").arg(size.width()).arg(size.height())));
      }
      return false;
    case QEvent::Close:
      if (o == m_.root.data()) {
        // Qt must not hide the window by itself: the event is refused and a step sent, so that the
        // platform decides whether the form closes.
        e->ignore();
        m_.Route(u"close");
        return true;
      }
      return false;
    default: return false;
  }
}

// ---- The mirror ------------------------------------------------------------------------------

namespace {

// The first match wins, and As also answers for derived classes, so a class has to be tested
// before the one it derives from. Hidden controls get no widget: the grid's widget paints its
// editor itself. A control of no listed type becomes a plain frame.
Kind KindOf(ui::Control& c) {
  using namespace plat::ui;
  using namespace plat::dbui;
  if (c.AsForm()) return Kind::Form;
  if (As<GridSite>(&c) || As<GridInplaceEdit>(&c)) return Kind::Hidden;
  if (As<dbui::Grid>(&c)) return Kind::Grid;
  if (As<Ribbon>(&c)) return Kind::Ribbon;
  if (As<StatusBar>(&c)) return Kind::Status;
  if (As<PageControl>(&c)) return Kind::Pages;
  if (As<TabSheet>(&c)) return Kind::Sheet;
  if (As<DockPanel>(&c)) return Kind::Dock;
  if (As<Memo>(&c) || As<DBMemo>(&c)) return Kind::Memo;
  if (As<CustomEdit>(&c)) return Kind::Edit;
  if (As<F2Button>(&c)) return Kind::PickButton;
  if (As<Button>(&c)) return Kind::Button;
  if (As<CheckBox>(&c)) return Kind::Check;
  if (As<RadioGroup>(&c)) return Kind::Radio;
  if (As<ComboBox>(&c)) return Kind::Combo;
  if (As<ListBox>(&c)) return Kind::List;
  if (As<Splitter>(&c)) return Kind::Splitter;
  if (As<Image>(&c)) return Kind::Image;
  if (As<Label>(&c)) return Kind::Label;
  if (As<GroupBox>(&c) || As<CategoryPanel>(&c)) return Kind::GroupBox;
  return Kind::Frame;
}

// A line edit that shows and never edits: the platform's edit owns the
// text. It is no read-only line edit, which would paint no caret; its keys,
// clicks and input-method text are taken by the router before Qt's editing
// sees them, and it offers no menu or drop of its own.
class MirrorLineEdit final : public QLineEdit {
 public:
  explicit MirrorLineEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setDragEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::StrongFocus);
  }
};

// The picture of a platform image: a status stamp is drawn as a seal.
class ImageWidget final : public QWidget {
 public:
  using QWidget::QWidget;
  // The name of the picture, set by Mirror::Update, which also asks for the repaint. Empty paints
  // nothing.
  QString picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ink(200, 30, 30);
    QString text = picture;
    // Three names have a stamp text of their own; any other name is drawn as it stands, in the red
    // ink set above.
    if (picture == QStringLiteral("CONFIRM")) {
      text = QStringLiteral("已確認");
    } else if (picture == QStringLiteral("INVALID")) {
      ink = QColor(110, 110, 110);
      text = QStringLiteral("作廢");
    } else if (picture == QStringLiteral("NOGOOD")) {
      ink = QColor(210, 120, 0);
      text = QStringLiteral("不核准");
    }
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    // The three calls turn the drawing about the centre of the rectangle: without the moves before
    // and after, it would swing about the widget's top left corner. A negative angle turns it
    // anticlockwise, so the right end rises.
    p.translate(r.center());
    p.rotate(-12);
    p.translate(-r.center());
    QPen pen(ink, 3);
    p.setPen(pen);
    p.drawRoundedRect(r.adjusted(4, 6, -4, -6), 8, 8);
    p.setPen(QPen(ink, 1));
    p.drawRoundedRect(r.adjusted(9, 11, -9, -11), 5, 5);
    QFont f = ToQFont(ui::Font{u"Noto Sans CJK TC", 14, ui::clRed, ui::FontStyles{ui::fsBold}});
    p.setFont(f);
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter, text);
  }
};

class RibbonWidget final : public QFrame {
 public:
  explicit RibbonWidget(QWidget* parent) : QFrame(parent) {
    tabs = new QTabBar(this);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    strip = new QFrame(this);
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(248, 248, 250));
    strip->setPalette(pal);
    strip->setFrameShape(QFrame::StyledPanel);
  }
  // No layout is used: the tabs take the top 24 pixels and the strip the rest, so a height of 120
  // leaves 96. SyncRibbon takes off the same 24 when it sizes the groups, so the two numbers must
  // change together. The lower bound keeps the strip from a negative height.
  void resizeEvent(QResizeEvent*) override {
    tabs->setGeometry(0, 0, width(), 24);
    strip->setGeometry(0, 24, width(), std::max(0, height() - 24));
  }
  QTabBar* tabs;
  QFrame* strip;
  // The platform tab behind each index of the tab bar. Invisible tabs are left out of both, so an
  // index here is not a position in the ribbon's own tab list; SyncRibbon fills the two together.
  std::vector<ui::RibbonTab*> shownTabs;
};

// A dock panel's caption: its text, the pin and the close button the
// panel has, and the caption to drag the panel by onto another site or
// panel. Each is sent as the person's step; the platform decides.
class DockTitle final : public QFrame {
 public:
  DockTitle(Mirror& m, ui::DockPanel* panel, QWidget* parent) : QFrame(parent), m_(m), panel_(panel) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(214, 224, 238));
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 2, 1);
    row->setSpacing(2);
    caption = new QLabel(this);
    row->addWidget(caption, 1);
    pin = new QToolButton(this);
    pin->setObjectName(QStringLiteral("pin"));
    pin->setAutoRaise(true);
    pin->setCheckable(true);
    close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setText(QStringLiteral("×"));
    row->addWidget(pin);
    row->addWidget(close);
    // These buttons are not watched by the Router, so Qt's own clicked signal arrives. Qt toggles
    // the pin before the step is sent; the Sync that ends the step calls Show, which sets it back
    // to what the panel says.
    QObject::connect(pin, &QToolButton::clicked, this, [this] { m_.RouteOn(u"pin ", panel_); });
    QObject::connect(close, &QToolButton::clicked, this, [this] { m_.RouteOn(u"close ", panel_); });
  }
  QSize sizeHint() const override { return QSize(80, fontMetrics().height() + 6); }

  // Called at each update of the panel. Setting the pin's check mark from code emits no clicked
  // signal, so showing the state cannot send a step.
  void Show(const QString& text, bool hasPin, bool pinned, bool hasClose) {
    if (caption->text() != text) caption->setText(text);
    pin->setVisible(hasPin);
    // A pinned panel stays; an unpinned one hides by itself.
    pin->setChecked(pinned);
    pin->setText(pinned ? QStringLiteral("▼") : QStringLiteral("◀"));
    close->setVisible(hasClose);
  }

  QLabel* caption;
  QToolButton* pin;
  QToolButton* close;

 protected:
  // A press only notes where it happened. It becomes a drag once the mouse has moved by Qt's drag
  // distance, so a click with a small shake of the hand drops nothing.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    press_ = e->globalPosition().toPoint();
    dragging_ = false;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || dragging_) return;
    if ((e->globalPosition().toPoint() - press_).manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    setCursor(Qt::SizeAllCursor);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !dragging_) return;
    // The drag state is cleared before the drop, because DropPanel routes a step and the Sync
    // after it may delete this title. Nothing of the object should be used after that call.
    dragging_ = false;
    unsetCursor();
    m_.DropPanel(panel_, e->globalPosition().toPoint());
  }

 private:
  Mirror& m_;
  ui::DockPanel* panel_;
  QPoint press_;
  bool dragging_ = false;
};

}  // namespace

QWidget* MakeMirrorEdit(QWidget* parent) { return new MirrorLineEdit(parent); }

// Finds the dock control under the point, picks a side of it and sends one "dock" step. Nothing is
// moved here: without a target or a path no step goes out, and otherwise the next Sync shows what
// the platform made of it.
void Mirror::DropPanel(Component* panel, const QPoint& global) {
  auto* moved = As<ui::DockPanel>(panel);
  if (!moved || !root) return;
  // The site, container or panel under the mouse, beside the one dragged.
  ui::DockControl* target = nullptr;
  QWidget* over = nullptr;
  // Starts at the innermost widget under the mouse and climbs, so a drop on a button inside a
  // panel finds that panel. The dragged panel and what it contains are passed over, so a drop on
  // the panel itself can reach the site around it.
  for (QWidget* x = root->childAt(root->mapFromGlobal(global)); x && !target; x = x->parentWidget()) {
    auto it = owners.find(x);
    if (it == owners.end()) continue;
    auto* dock = As<ui::DockControl>(it->second);
    if (!dock || dock == moved || moved->ContainsControl(dock)) continue;
    target = dock;
    over = WidgetOf(dock);
  }
  if (!target || !over) return;
  // The side is the nearest edge; the middle of the target fills it.
  const QPointF at = over->mapFromGlobal(QPointF(global));
  // The position as a share of the target's width and height; the lower bound of 1 avoids a
  // division by zero. In a target of 200 x 100, the point 30,40 gives 0.15 and 0.4: the first is
  // below a quarter, and the smallest edge distance is 0.15, so the side is left. The point 100,50
  // gives 0.5 twice and stays "client".
  const double fx = at.x() / std::max(1, over->width()), fy = at.y() / std::max(1, over->height());
  const char16_t* side = u"client";
  if (fx < 0.25 || fx > 0.75 || fy < 0.25 || fy > 0.75) {
    const double edges[] = {fx, 1 - fx, fy, 1 - fy};
    const char16_t* names[] = {u"left", u"right", u"top", u"bottom"};
    // The names stand in the order of the distances. With equal distances the first one wins, so a
    // drop at 0.1 and 0.1 in the top left corner goes to the left side.
    side = names[std::min_element(std::begin(edges), std::end(edges)) - std::begin(edges)];
  }
  const std::u16string from = PathOf(moved), onto = PathOf(target);
  if (!from.empty() && !onto.empty()) Route(u"dock " + from + u"=" + onto + u"," + side);
}

// No widget is made here. WindowView constructs the Mirror first, then starts Qt and then calls
// Sync, and a QWidget must not exist before the application does.
Mirror::Mirror(ui::Form& f) : form(&f) { router = new Router(*this); }

// The grid widgets are detached first, so that none paints from its grid while the tree is taken
// down. Observers are removed only while the form lives, since its components may otherwise be
// gone. The router goes last because the widgets use it as their event filter.
Mirror::~Mirror() {
  for (auto& [c, n] : nodes) {
    if (n.kind == Kind::Grid && n.widget) DetachGridWidget(n.widget);
    if (formAlive) c->RemoveFreeObserver(this);
  }
  nodes.clear();
  if (openMenu) delete openMenu.data();
  delete root.data();
  delete router;
}

// The component is being destroyed, so its pointer serves only as a key and for comparison. When
// it is the form, formAlive turns false, and from then on Route refuses, and Sync and Settle do
// nothing. The root widget stays until the Mirror itself goes.
void Mirror::ComponentFreed(Component* c) {
  if (c == form) formAlive = false;
  auto it = nodes.find(c);
  if (it == nodes.end()) return;
  Node& n = it->second;
  if (n.kind == Kind::Grid && n.widget) DetachGridWidget(n.widget);
  owners.erase(n.widget.data());
  if (n.widget && n.widget != root) {
    n.widget->hide();
    // The component may be freed by a step that this very widget's event sent, so the widget is
    // only hidden now and deleted once control is back in the event loop.
    n.widget->deleteLater();
  }
  nodes.erase(it);
}

// For a component that still lives: unlike ComponentFreed it also takes the observer off. It
// leaves the entry in nodes to the caller, who holds the iterator and must erase it.
void Mirror::Forget(Node& n) {
  if (n.kind == Kind::Grid && n.widget) DetachGridWidget(n.widget);
  owners.erase(n.widget.data());
  n.component->RemoveFreeObserver(this);
  if (n.widget && n.widget != root) {
    n.widget->hide();
    n.widget->deleteLater();
  }
}

// Both halves are needed: owners lets ComponentOf find the component from an event's widget, and
// the filter brings the event to the Router in the first place.
void Mirror::Watch(QWidget* w, Component* c) {
  owners[w] = c;
  w->installEventFilter(router);
}

// The map is keyed by non-const pointers, so the cast serves the lookup alone. The result is also
// null when the node exists but Qt has already deleted its widget.
QWidget* Mirror::WidgetOf(const Component* c) const {
  auto it = nodes.find(const_cast<Component*>(c));
  return it == nodes.end() ? nullptr : it->second.widget.data();
}

// Climbs the Qt parents until one is registered, so an inner part without an entry of its own
// answers with the control around it.
Component* Mirror::ComponentOf(QObject* o) const {
  for (QObject* x = o; x; x = x->parent()) {
    auto it = owners.find(x);
    if (it != owners.end()) return it->second;
  }
  return nullptr;
}

// Climbs the owners, not the visual parents. For edName owned by frmSub, the path grows from
// "edName" to "frmSub.edName" and is returned when the form is reached. A nameless link, or a
// chain that does not end at this form, gives an empty path, and so does the form itself.
std::u16string Mirror::PathOf(const Component* c) const {
  std::u16string path;
  for (const Component* x = c; x; x = x->Owner()) {
    if (x == form) return path;
    if (x->Name().empty()) return {};
    path = path.empty() ? x->Name() : x->Name() + u"." + path;
  }
  return {};
}

// The verb brings its own trailing space and the suffix its own sign: "select ", a combo box
// cbKind and "=2" make "select cbKind=2".
void Mirror::RouteOn(const char16_t* verb, const Component* c, std::u16string_view suffix) {
  const std::u16string path = PathOf(c);
  if (!path.empty()) Route(verb + path + std::u16string(suffix));
}

// Lets the platform finish what the step left in its queue before the tree is read again. For a
// modal form the pump also tells whether the modal showing has ended, which RunModal's timer looks
// at.
void Mirror::Settle() {
  if (!formAlive) return;
  if (form->Modal())
    modalEnded = form->PumpModal();
  else
    winsys::ProcessMessages();
}

// The counter is raised while the platform works, so a Sync asked for in the middle returns at
// once and does not read a half-changed tree. With nested calls only the outermost one syncs,
// after the counter is back at zero. Callers must expect components, and the form itself, to be
// gone afterwards.
std::u16string Mirror::Route(std::u16string_view step) {
  if (!formAlive) return u"refused: the window is gone";
  std::u16string reply;
  ++routing;
  winsys::SendTextRequest(form->Handle(), winsys::WM_UI_STEP, step, reply);
  Settle();
  --routing;
  Sync();
  return reply;
}

// Returns the node of a control and builds its widget on first sight. The reference stays valid
// while other nodes are added, since an unordered_map does not move its elements; SyncControl
// relies on this while Update runs.
Node& Mirror::Ensure(ui::Control& c, QWidget* parent, Kind kind) {
  auto it = nodes.find(&c);
  // A node is kept only while its class, its kind and its widget still fit. The widget pointer
  // turns null by itself when Qt deletes the widget along with a parent, and then the node is
  // built anew.
  if (it != nodes.end() && (it->second.cls != &c.Class() || it->second.kind != kind || !it->second.widget)) {
    Forget(it->second);
    nodes.erase(it);
    it = nodes.end();
  }
  if (it != nodes.end()) {
    Node& n = it->second;
    // A control moved to another parent takes its widget along.
    if (kind != Kind::Sheet && n.widget != root && n.widget->parentWidget() != parent) {
      n.widget->setParent(parent);
      n.widget->show();
    }
    return n;
  }
  Node n;
  n.component = &c;
  n.cls = &c.Class();
  n.kind = kind;
  QWidget* w = nullptr;
  const QString name = ToQ(c.Name());
  switch (kind) {
    case Kind::Form:
      w = new QWidget(parent);
      w->setAutoFillBackground(true);
      break;
    case Kind::GroupBox: w = new QGroupBox(parent); break;
    case Kind::Label: w = new QLabel(parent); break;
    case Kind::Edit: w = new MirrorLineEdit(parent); break;
    case Kind::Memo: {
      auto* e = new QPlainTextEdit(parent);
      e->setReadOnly(true);
      w = e;
      break;
    }
    case Kind::Button: w = new QPushButton(parent); break;
    case Kind::PickButton: {
      auto* b = new QToolButton(parent);
      b->setText(QStringLiteral("…"));
      w = b;
      break;
    }
    case Kind::Check: w = new QCheckBox(parent); break;
    case Kind::Radio: w = new QGroupBox(parent); break;
    case Kind::Combo: {
      auto* box = new QComboBox(parent);
      Component* comp = &c;
      // Qt emits activated only for a person's choice, not when code sets the index, so the
      // updates in Update cannot send a step back. The index counts from zero.
      QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box,
                       [this, comp](int index) { RouteOn(u"select ", comp, u"=" + FromQ(QString::number(index))); });
      w = box;
      break;
    }
    case Kind::List: w = new QListWidget(parent); break;
    case Kind::Pages: {
      auto* tabs = new QTabWidget(parent);
      Component* comp = &c;
      tabs->tabBar()->installEventFilter(router);
      // A click on a tab asks the platform to choose the page.
      struct TabClicks final : QObject {
        TabClicks(Mirror& m, Component* pc, QTabBar* bar) : QObject(bar), m_(m), pc_(pc), bar_(bar) {}
        bool eventFilter(QObject*, QEvent* e) override {
          if (e->type() != QEvent::MouseButtonPress) return false;
          const int index = bar_->tabAt(static_cast<QMouseEvent*>(e)->pos());
          if (index < 0) return true;
          auto* pages = static_cast<ui::PageControl*>(pc_);
          QWidget* page = static_cast<QTabWidget*>(bar_->parentWidget())->widget(index);
          // The platform counts visible pages only, while the Qt bar also holds the invisible
          // ones. With pages A, B and C and B invisible, a click on C hits Qt index 2, but only A
          // is counted before it, so the step says "=1".
          int tabIndex = 0;
          for (ui::TabSheet* sheet : pages->PageList()) {
            if (m_.WidgetOf(sheet) == page) break;
            if (sheet->TabVisible()) ++tabIndex;
          }
          m_.RouteOn(u"select ", pc_, u"=" + FromQ(QString::number(tabIndex)));
          return true;
        }
        Mirror& m_;
        Component* pc_;
        QTabBar* bar_;
      };
      tabs->tabBar()->removeEventFilter(router);
      tabs->tabBar()->installEventFilter(new TabClicks(*this, comp, tabs->tabBar()));
      w = tabs;
      break;
    }
    case Kind::Sheet:
      // Made without a parent, because SyncPages hands it to the tab widget. Until then it would
      // be a window of its own, which is why it is not shown at the end of this method.
      w = new QWidget();
      w->setAutoFillBackground(true);
      break;
    case Kind::Splitter: {
      auto* f = new QFrame(parent);
      f->setFrameShape(QFrame::NoFrame);
      f->setCursor(Qt::SplitHCursor);
      w = f;
      break;
    }
    case Kind::Status: w = new QFrame(parent); break;
    case Kind::Ribbon: w = new RibbonWidget(parent); break;
    case Kind::Grid:
      w = MakeGridWidget(*this, static_cast<dbui::Grid&>(static_cast<ui::WinControl&>(c)), parent);
      break;
    case Kind::Dock: {
      auto* dock = new QDockWidget(parent);
      // Qt is given no docking features, so it does not float, move or close the panel itself;
      // DockTitle sends those wishes as steps. The children go into the inner content widget,
      // which is therefore the node's container.
      dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
      auto* content = new QWidget(dock);
      dock->setWidget(content);
      n.container = content;
      w = dock;
      break;
    }
    case Kind::Image: w = new ImageWidget(parent); break;
    case Kind::Frame:
    case Kind::Hidden: {
      auto* f = new QFrame(parent);
      w = f;
      break;
    }
  }
  w->setObjectName(name);
  // A grid's widget enters itself in owners and installs its own filters in its constructor, so it
  // is left out here.
  if (kind != Kind::Grid) Watch(w, &c);
  if (!n.container) n.container = w;
  n.widget = w;
  // From here on ComponentFreed is called when the control goes. Forget and the destructor take
  // the observer off again.
  c.AddFreeObserver(this);
  // Sync starts with the window's own form, so the first form met becomes the root. A form
  // embedded in it is an ordinary child widget.
  if (kind == Kind::Form && !root) root = w;
  if (kind != Kind::Sheet && w != root) w->show();
  return nodes[&c] = n;
}

// Works by mark and sweep: all nodes are marked unseen, the walk from the form marks those it
// meets, and the rest are forgotten. The components of unseen nodes still exist, since a freed one
// would have left the map through ComponentFreed.
void Mirror::Sync() {
  if (!formAlive || routing) return;
  for (auto& [c, n] : nodes) n.seen = false;
  SyncControl(*form, nullptr);
  for (auto it = nodes.begin(); it != nodes.end();) {
    if (!it->second.seen) {
      Forget(it->second);
      it = nodes.erase(it);
    } else {
      ++it;
    }
  }
  // The focus: the focused control, or the control that draws what holds
  // it (a grid's editor is the grid's).
  for (ui::Control* c = form->ActiveControl(); c; c = c->Parent()) {
    QWidget* w = WidgetOf(c);
    // A found widget proves that the node exists, so the bracket lookup after it adds no empty
    // entry to the map. A hidden control, such as the grid's editor, has no widget, and the loop
    // goes on to its parent.
    if (!w || nodes[c].kind == Kind::Hidden) continue;
    if (auto* dock = qobject_cast<QDockWidget*>(w)) w = dock->widget();
    if (nodes[c].kind == Kind::Grid) w = GridFocusWidget(w);
    // The focus is set only when it differs. The reason matters too: a line edit selects its whole
    // text when it gets the focus by Tab, which would overwrite the selection that ShowEditState
    // has set.
    if (QApplication::focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
    break;
  }
}

// The control comes before its children, because they need its container as their parent.
void Mirror::SyncControl(ui::Control& c, QWidget* parent) {
  const Kind kind = KindOf(c);
  if (kind == Kind::Hidden) return;
  Node& n = Ensure(c, parent, kind);
  n.seen = true;
  Update(n, c);
  QWidget* inside = n.container;
  // These widgets draw their inner parts themselves, from the component's items, so controls below
  // them are not walked and get no nodes.
  if (kind == Kind::Grid || kind == Kind::Ribbon || kind == Kind::Status || kind == Kind::Radio || kind == Kind::Combo)
    return;
  if (ui::WinControl* w = c.AsWinControl()) {
    for (ui::Control* child : w->ControlList()) SyncControl(*child, inside);
  }
  // Comes after the children, since SyncPages collects the widgets of the sheets, which the loop
  // above has just made.
  if (kind == Kind::Pages) SyncPages(nodes[&c]);
}

namespace {

void SetBackground(QWidget* w, const QColor& color, QPalette::ColorRole role = QPalette::Window) {
  QPalette pal = w->palette();
  // Setting a palette repaints the widget and reaches its children, so an unchanged colour is left
  // alone; this runs for the controls at each Sync.
  if (pal.color(role) == color) return;
  pal.setColor(role, color);
  w->setPalette(pal);
}

// Labels, edit fields and buttons take their text colour from different palette roles, so all
// three are set together and the check needs to look at two of them only.
void SetTextColor(QWidget* w, const QColor& color) {
  QPalette pal = w->palette();
  if (pal.color(QPalette::WindowText) == color && pal.color(QPalette::Text) == color) return;
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Text, color);
  pal.setColor(QPalette::ButtonText, color);
  w->setPalette(pal);
}

// The items' texts as one key, to tell the list a widget was made from
// from a list that changed since.
QString ItemsKey(const StringList& items) {
  QString key;
  // The mark after each item keeps the borders apart: "ab","c" and "a","bc" would otherwise give
  // the same key. It also tells a list with one empty item from an empty list.
  for (const WideString& item : items) key += ToQ(item) + QChar(0x1F);
  return key;
}

// A list or combo box filled with the items once they differ from those it
// was filled with (`filled`, their key).
template <class Box>
void FillItems(Box* box, QString& filled, const StringList& items) {
  const QString key = ItemsKey(items);
  // A new box has an empty key and no items, which fits an empty list, so nothing is done then. A
  // refill loses the current row, so the callers set the index after this call.
  if (filled == key) return;
  filled = key;
  box->clear();
  for (const WideString& item : items) box->addItem(ToQ(item));
}

}  // namespace

// Sets what all kinds share first, then what the kind needs. The casts rely on Ensure having built
// the widget for this same kind. Most values are compared before they are set, which spares
// repaints and keeps carets and scroll positions in place.
void Mirror::Update(Node& n, ui::Control& c) {
  QWidget* w = n.widget;
  const QColor back = ToQColor(c.GetColor(), QColor(240, 240, 240));
  const ui::Font& font = c.GetFont();
  const QFont qfont = ToQFont(font);
  if (w->font() != qfont) w->setFont(qfont);
  SetTextColor(w, ToQColor(font.color, Qt::black));
  const QString text = ToQ(c.Text());
  if (n.kind == Kind::Form) {
    if (w == root) {
      if (w->windowTitle() != text) w->setWindowTitle(text);
      // Only the size follows the form here. The position of the root window is left alone, so a
      // window that a person has moved does not jump back at the next step.
      if (w->size() != QSize(c.Width(), c.Height())) w->resize(c.Width(), c.Height());
    } else {
      w->setGeometry(c.Left(), c.Top(), c.Width(), c.Height());
    }
    SetBackground(w, back);
    SyncDockedBars(n);
  } else if (n.kind != Kind::Sheet) {
    const QRect r(c.Left(), c.Top(), c.Width(), c.Height());
    if (w->geometry() != r) w->setGeometry(r);
  }
  // Asks for the widget's visibility relative to its parent. The plain isVisible is false for
  // everything inside a hidden parent and would make unchanged controls look changed. The root is
  // left to Show and Hide.
  if (w != root && n.kind != Kind::Sheet && w->isVisibleTo(w->parentWidget()) != c.Visible())
    w->setVisible(c.Visible());
  if (w->isEnabled() != c.Enabled() && n.kind != Kind::Sheet) w->setEnabled(c.Enabled());
  const QString hint = ToQ(c.Hint());
  if (w->toolTip() != hint) w->setToolTip(hint);

  switch (n.kind) {
    case Kind::Frame:
    case Kind::Sheet: {
      w->setAutoFillBackground(true);
      SetBackground(w, back);
      if (auto* f = qobject_cast<QFrame*>(w)) {
        int shape = QFrame::NoFrame;
        if (auto* panel = As<ui::Panel>(&c)) {
          if (panel->BevelOuter() == ui::bvRaised) shape = QFrame::Panel | QFrame::Raised;
          if (panel->BevelOuter() == ui::bvLowered) shape = QFrame::Panel | QFrame::Sunken;
        }
        if (f->frameStyle() != shape) f->setFrameStyle(shape);
      }
      break;
    }
    case Kind::GroupBox: {
      auto* g = static_cast<QGroupBox*>(w);
      if (g->title() != text) g->setTitle(text);
      w->setAutoFillBackground(true);
      SetBackground(w, back);
      break;
    }
    case Kind::Label: {
      auto* l = static_cast<QLabel*>(w);
      if (l->text() != text) l->setText(text);
      auto* label = As<ui::Label>(&c);
      l->setWordWrap(label && label->WordWrap());
      // A label that is transparent or takes its parent's colour is not filled, so that the
      // surface behind it shows through.
      const bool fill = label && !label->Transparent() && !c.ParentColor();
      l->setAutoFillBackground(fill);
      if (fill) SetBackground(w, back);
      break;
    }
    case Kind::Edit: {
      // The caret and the selection where the platform's edit has them.
      auto* edit = As<ui::CustomEdit>(&c);
      ShowEditState(w, text, edit ? edit->SelStart() : static_cast<int>(text.size()), edit ? edit->SelLength() : 0);
      // The field colours (key, required, read-only) are the control's colour.
      SetBackground(w, ToQColor(c.GetColor(), Qt::white), QPalette::Base);
      break;
    }
    case Kind::Memo: {
      auto* e = static_cast<QPlainTextEdit*>(w);
      // Setting the text anew would move the memo's cursor and scroll position back to the start,
      // so it is done only for a changed text.
      if (e->toPlainText() != text) e->setPlainText(text);
      SetBackground(w, ToQColor(c.GetColor(), Qt::white), QPalette::Base);
      break;
    }
    case Kind::Button: {
      auto* b = static_cast<QPushButton*>(w);
      if (b->text() != text) b->setText(text);
      if (auto* button = As<ui::Button>(&c)) b->setDefault(button->Default());
      break;
    }
    case Kind::Check: {
      auto* b = static_cast<QCheckBox*>(w);
      if (b->text() != text) b->setText(text);
      if (auto* box = As<ui::CheckBox>(&c)) {
        const Qt::CheckState s = box->State() == ui::cbChecked  ? Qt::Checked
                                 : box->State() == ui::cbGrayed ? Qt::PartiallyChecked
                                                                : Qt::Unchecked;
        b->setTristate(box->AllowGrayed());
        if (b->checkState() != s) b->setCheckState(s);
      }
      break;
    }
    case Kind::Radio: {
      auto* g = static_cast<QGroupBox*>(w);
      if (g->title() != text) g->setTitle(text);
      auto* group = As<ui::RadioGroup>(&c);
      if (!group) break;
      const QString built = ItemsKey(group->Items()) + QString::number(group->Columns());
      if (n.built != built) {
        n.built = built;
        for (QRadioButton* old : g->findChildren<QRadioButton*>()) delete old;
        const int count = static_cast<int>(group->Items().Count());
        const int columns = std::max(1, group->Columns());
        // Items fill column after column, so the row count is rounded up. Five items in two
        // columns give (5 + 2 - 1) / 2 = 3 rows: items 0 to 2 stand in the first column, 3 and 4
        // in the second.
        const int rows = (count + columns - 1) / std::max(1, columns);
        const int top = 18, cellW = std::max(1, (c.Width() - 12) / columns);
        const int cellH = rows ? std::max(16, (c.Height() - top - 4) / std::max(1, rows)) : 16;
        for (int i = 0; i < count; ++i) {
          auto* r = new QRadioButton(ToQ(group->Items()[static_cast<std::size_t>(i)]), g);
          // An exclusive group in Qt does not let its checked button be unchecked from code, which
          // would keep an old choice on the screen when the platform's index says that none is
          // chosen.
          r->setAutoExclusive(false);
          // With 3 rows, item 4 falls in column 4 / 3 = 1 and row 4 % 3 = 1. In a group 212 wide
          // and 100 high with two columns, cells are 100 x 26, so it stands at 108,44.
          r->setGeometry(8 + (i / std::max(1, rows)) * cellW, top + (i % std::max(1, rows)) * cellH, cellW - 4, cellH);
          r->setProperty("radioIndex", i);
          Watch(r, &c);
          // Of Watch only the entry in owners is wanted. The Router would send a click on the
          // whole group, while RadioClick names the item that was hit.
          r->removeEventFilter(router);
          Component* comp = &c;
          struct RadioClick final : QObject {
            RadioClick(Mirror& m, Component* rc, int i, QObject* parent) : QObject(parent), m_(m), rc_(rc), i_(i) {}
            bool eventFilter(QObject*, QEvent* e) override {
              if (e->type() == QEvent::MouseButtonPress) {
                m_.RouteOn(u"select ", rc_, u"=" + FromQ(QString::number(i_)));
                return true;
              }
              return e->type() == QEvent::MouseButtonRelease;
            }
            Mirror& m_;
            Component* rc_;
            int i_;
          };
          r->installEventFilter(new RadioClick(*this, comp, i, r));
          r->show();
        }
      }
      const auto buttons = g->findChildren<QRadioButton*>();
      for (QRadioButton* r : buttons) r->setChecked(r->property("radioIndex").toInt() == group->ItemIndex());
      break;
    }
    case Kind::Combo: {
      auto* box = static_cast<QComboBox*>(w);
      auto* combo = As<ui::ComboBox>(&c);
      if (!combo) break;
      QSignalBlocker block(box);
      FillItems(box, n.built, combo->Items());
      const bool editable = combo->Style() == ui::csDropDown || combo->Style() == ui::csSimple;
      if (box->isEditable() != editable) box->setEditable(editable);
      if (editable && box->lineEdit()) {
        // The inner line edit belongs to Qt and is made when the box becomes editable, so it is
        // registered here and not in Ensure. Repeating this at each update does no harm, as Qt
        // keeps a filter object only once per widget.
        box->lineEdit()->setReadOnly(true);
        box->lineEdit()->installEventFilter(router);
        owners[box->lineEdit()] = &c;
      }
      if (box->currentIndex() != combo->ItemIndex()) box->setCurrentIndex(combo->ItemIndex());
      // Follows the index on purpose: setting the index replaces the text in the field, and a
      // typed text that is not in the list has to win over it.
      if (editable && box->currentText() != text) box->setEditText(text);
      SetBackground(w, ToQColor(c.GetColor(), Qt::white), QPalette::Base);
      break;
    }
    case Kind::List: {
      auto* list = static_cast<QListWidget*>(w);
      auto* box = As<ui::ListBox>(&c);
      if (!box) break;
      FillItems(list, n.built, box->Items());
      list->setCurrentRow(box->ItemIndex());
      break;
    }
    // Nothing can be done yet: the sheets are synced after this call, and SyncControl then calls
    // SyncPages.
    case Kind::Pages: break;
    case Kind::Splitter:
      w->setAutoFillBackground(true);
      SetBackground(w, back);
      break;
    case Kind::Status: SyncStatus(n); break;
    case Kind::Ribbon: SyncRibbon(n); break;
    case Kind::Grid: SyncGridWidget(*this, w, static_cast<dbui::Grid&>(static_cast<ui::WinControl&>(c))); break;
    case Kind::Dock: {
      auto* dock = static_cast<QDockWidget*>(w);
      if (dock->windowTitle() != text) dock->setWindowTitle(text);
      if (auto* panel = As<ui::DockPanel>(&c)) {
        // The caption bar is the panel's own (pin, close, drag); a panel
        // without a caption shows none.
        auto* title = dynamic_cast<DockTitle*>(dock->titleBarWidget());
        if (panel->ShowCaption() && !title) {
          delete dock->titleBarWidget();
          title = new DockTitle(*this, panel, dock);
          dock->setTitleBarWidget(title);
        }
        if (!panel->ShowCaption() && (title || !dock->titleBarWidget())) {
          delete dock->titleBarWidget();
          dock->setTitleBarWidget(new QWidget(dock));
        }
        if (title) {
          title->setFont(w->font());
          const ui::CaptionButtons buttons = panel->GetCaptionButtons();
          title->Show(text, buttons.Contains(ui::cbHide), !panel->AutoHide(),
                      panel->AllowClosing() && buttons.Contains(ui::cbClose));
        }
      }
      n.container->setAutoFillBackground(true);
      // The content widget covers the dock's area below the caption, so the colour has to go there
      // to be seen.
      SetBackground(n.container, back);
      break;
    }
    case Kind::Image: {
      auto* image = static_cast<ImageWidget*>(w);
      const QString picture = ToQ(static_cast<ui::Image&>(c).Picture());
      if (image->picture != picture) {
        image->picture = picture;
        image->update();
      }
      break;
    }
    default: break;
  }
}

// Rebuilds the tabs only when the list of pages or their order changed, and then brings captions,
// states and the active page up to date. Taking a tab out does not delete its page, so the sheets'
// widgets survive a rebuild.
void Mirror::SyncPages(Node& n) {
  auto* tabs = static_cast<QTabWidget*>(n.widget.data());
  auto* pages = As<ui::PageControl>(n.component);
  if (!pages) return;
  std::vector<QWidget*> wanted;
  for (ui::TabSheet* sheet : pages->PageList())
    if (QWidget* w = WidgetOf(sheet)) wanted.push_back(w);
  bool same = tabs->count() == static_cast<int>(wanted.size());
  for (int i = 0; same && i < tabs->count(); ++i) same = tabs->widget(i) == wanted[static_cast<std::size_t>(i)];
  QSignalBlocker block(tabs);
  if (!same) {
    while (tabs->count()) tabs->removeTab(0);
    for (QWidget* w : wanted) tabs->addTab(w, QString());
  }
  int i = 0;
  for (ui::TabSheet* sheet : pages->PageList()) {
    // Skips the same sheets as the list above, so that i stays the tab index of the sheet at hand.
    // Both loops must use the same test.
    if (!WidgetOf(sheet)) continue;
    const QString caption = ToQ(sheet->Caption());
    if (tabs->tabText(i) != caption) tabs->setTabText(i, caption);
    // An invisible sheet keeps its tab, only hidden. The click handler made in Ensure counts on
    // this when it turns a Qt index into the platform's.
    tabs->setTabVisible(i, sheet->TabVisible());
    tabs->setTabEnabled(i, sheet->Enabled());
    ++i;
  }
  tabs->tabBar()->setVisible(!pages->HideTabs());
  // Without an active page the lookup simply finds nothing, and Qt's current page stays as it is.
  if (QWidget* active = WidgetOf(pages->ActivePage())) {
    if (tabs->currentWidget() != active) tabs->setCurrentWidget(active);
    if (!active->isVisibleTo(tabs)) active->show();
  }
}

void Mirror::SyncStatus(Node& n) {
  auto* bar = As<ui::StatusBar>(n.component);
  auto* frame = static_cast<QFrame*>(n.widget.data());
  if (!bar) return;
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  frame->setAutoFillBackground(true);
  SetBackground(frame, QColor(240, 240, 240));
  QString built;
  std::vector<std::pair<QString, int>> panels;
  if (bar->SimplePanel()) {
    panels.emplace_back(ToQ(bar->SimpleText()), frame->width());
  } else {
    for (ui::StatusPanel* p : bar->PanelList())
      if (p->Visible()) panels.emplace_back(ToQ(p->Text()), p->Width());
  }
  // The separators keep text and width apart. The frame's own width, added below, belongs to the
  // key because the last panel stretches with it.
  for (const auto& [text, width] : panels) built += text + QChar(0x1F) + QString::number(width) + QChar(0x1E);
  built += QString::number(frame->width());
  if (built == n.built) return;
  n.built = built;
  for (QLabel* old : frame->findChildren<QLabel*>()) delete old;
  int x = 2;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    auto* label = new QLabel(panels[i].first, frame);
    label->setFont(frame->font());
    // The last panel takes what is left, but at least 20. In a frame 400 wide with panels of 100,
    // 150 and 80, they start at 2, 102 and 252, and the last gets 400 - 252 - 2 = 146 in place of
    // 80.
    const int width = i + 1 == panels.size() ? std::max(20, frame->width() - x - 2) : panels[i].second;
    label->setGeometry(x, 2, width - 2, std::max(0, frame->height() - 4));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    label->show();
    x += width;
  }
}

namespace {

// What a bar's shown items look like (name, caption, enabled, down, group
// start), for the signatures below.
void AppendItemsSignature(QString& s, ui::Bar& bar) {
  // Only what is written here can cause a rebuild of a ribbon or a docked bar. A property that the
  // buttons should follow has to be added, or a change of it alone goes unnoticed.
  for (ui::BarItemLink* link : bar.ItemLinks().List()) {
    if (!link->Showing()) continue;
    ui::BarItem* item = link->Item();
    s += QChar(0x1F) + ToQ(item->Name()) + ToQ(item->Caption()) + (item->Enabled() ? u'e' : u'd');
    if (auto* b = As<ui::BarButton>(item)) s += b->Down() ? u'v' : u'^';
    if (link->BeginGroup()) s += u'|';
  }
}

// The signature of what a ribbon shows: rebuilt only when it changed.
QString RibbonSignature(ui::Ribbon& ribbon) {
  // All visible tabs are in the key, the active one marked with a star, but groups and items of
  // the active tab only, since only those are drawn.
  QString s;
  for (ui::RibbonTab* tab : ribbon.TabList())
    if (tab->Visible())
      s += ToQ(tab->Caption()) + (tab == ribbon.ActiveTab() ? QStringLiteral("*") : QString()) + QChar(0x1E);
  s += ribbon.ShowTabGroups() ? QStringLiteral("G") : QStringLiteral("-");
  if (ui::RibbonTab* tab = ribbon.ActiveTab()) {
    for (ui::RibbonTabGroup* group : tab->GroupList()) {
      ui::Bar* bar = group->ToolBar();
      if (!bar || !bar->Visible()) continue;
      s += QChar(0x1D) + ToQ(group->Caption());
      AppendItemsSignature(s, *bar);
    }
  }
  return s;
}

}  // namespace

void Mirror::SyncRibbon(Node& n) {
  auto* ribbon = As<ui::Ribbon>(n.component);
  auto* widget = static_cast<RibbonWidget*>(n.widget.data());
  if (!ribbon) return;
  const QString signature = RibbonSignature(*ribbon);
  if (signature == n.built) return;
  n.built = signature;
  // Filling the bar makes Qt change its current tab several times; with signals blocked, none of
  // that is announced.
  QSignalBlocker block(widget->tabs);
  while (widget->tabs->count()) widget->tabs->removeTab(0);
  widget->shownTabs.clear();
  for (ui::RibbonTab* tab : ribbon->TabList()) {
    if (!tab->Visible()) continue;
    widget->tabs->addTab(ToQ(tab->Caption()));
    widget->shownTabs.push_back(tab);
    if (tab == ribbon->ActiveTab()) widget->tabs->setCurrentIndex(widget->tabs->count() - 1);
  }
  // This method runs again whenever the signature changes, while the tab bar stays the same
  // object. The property makes sure the handler is installed once and does not pile up with each
  // rebuild.
  if (!widget->tabs->property("routed").toBool()) {
    widget->tabs->setProperty("routed", true);
    struct TabClicks final : QObject {
      TabClicks(Mirror& m, RibbonWidget* w) : QObject(w), m_(m), w_(w) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) return true;
        if (e->type() != QEvent::MouseButtonPress) return false;
        const int index = w_->tabs->tabAt(static_cast<QMouseEvent*>(e)->pos());
        if (index >= 0 && index < static_cast<int>(w_->shownTabs.size()))
          m_.RouteOn(u"click ", w_->shownTabs[static_cast<std::size_t>(index)]);
        return true;
      }
      Mirror& m_;
      RibbonWidget* w_;
    };
    widget->tabs->installEventFilter(new TabClicks(*this, widget));
  }
  // Only the direct children are deleted, since each takes its own buttons and caption along. A
  // recursive list would still hold those after they are gone.
  for (QWidget* old : widget->strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
  widget->strip->setVisible(ribbon->ShowTabGroups());
  ui::RibbonTab* tab = ribbon->ActiveTab();
  if (!tab) return;
  int x = 4;
  const int height = std::max(40, widget->height() - 24);
  for (ui::RibbonTabGroup* group : tab->GroupList()) {
    ui::Bar* bar = group->ToolBar();
    if (!bar || !bar->Visible()) continue;
    auto* box = new QFrame(widget->strip);
    box->setFrameStyle(QFrame::NoFrame);
    int bx = 4, row = 0;
    // Three small buttons share the space above the caption. For a widget 120 high, height is 96
    // and a row (96 - 24) / 3 = 24, so small buttons stand at 2, 26 and 50, and the caption starts
    // at 76.
    const int rowHeight = std::max(18, (height - 24) / 3);
    for (ui::BarItemLink* link : bar->ItemLinks().List()) {
      if (!link->Showing()) continue;
      ui::BarItem* item = link->Item();
      auto* button = new QToolButton(box);
      button->setText(ToQ(item->Caption()));
      button->setToolTip(ToQ(item->Hint()));
      button->setEnabled(item->Enabled());
      button->setAutoRaise(true);
      button->setFont(widget->font());
      button->setObjectName(ToQ(item->Name()));
      auto* down = As<ui::BarButton>(item);
      if (down) {
        // A button that is up is not checkable, so Qt's own click cannot press it down before the
        // platform has decided.
        button->setCheckable(down->Down());
        button->setChecked(down->Down());
      }
      const bool large = As<ui::BarLargeButton>(item) != nullptr;
      const int width = button->sizeHint().width() + 6;
      if (large) {
        // A large button takes the full height, so a column of small buttons that has been begun
        // is closed before it.
        if (row) {
          bx += 80;
          row = 0;
        }
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(bx, 2, std::max(44, width), height - 22);
        bx += std::max(44, width) + 2;
      } else {
        button->setGeometry(bx, 2 + row * rowHeight, std::max(60, width), rowHeight - 2);
        if (++row == 3) {
          row = 0;
          bx += std::max(60, width) + 2;
        }
      }
      ui::BarItem* target = item;
      QObject::connect(button, &QToolButton::clicked, button, [this, target, button] {
        const bool sub = As<ui::BarSubItem>(target) != nullptr;
        RouteOn(u"click ", target);
        if (sub && formAlive && nodes.count(target) == 0) ShowMenuOf(target, button);
      });
    }
    if (row) bx += 64;
    auto* caption = new QLabel(ToQ(group->Caption()), box);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(widget->font());
    caption->setGeometry(0, height - 20, std::max(bx, caption->sizeHint().width() + 8), 18);
    QPalette pal = caption->palette();
    pal.setColor(QPalette::WindowText, QColor(90, 90, 90));
    caption->setPalette(pal);
    // The caption has already been given the larger of the buttons' width and its own, so a short
    // group with a long title still shows it whole.
    const int boxWidth = std::max(bx, caption->width());
    box->setGeometry(x, 0, boxWidth, height);
    auto* line = new QFrame(widget->strip);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(x + boxWidth + 1, 4, 2, height - 8);
    box->show();
    line->show();
    x += boxWidth + 6;
  }
}

namespace {

// The signature of what a form's docked bars show: rebuilt only when it changed.
QString DockedBarsSignature(ui::Form& form) {
  QString s;
  for (ui::Bar* bar : form.DockedBars()) {
    // SyncDockedBars skips bars by the same test. The two must agree, or a strip would be shown
    // whose changes the signature does not follow.
    if (!bar->Visible() || bar->Width() <= 0 || bar->Height() <= 0) continue;
    s += QStringLiteral("%1 %2 %3,%4,%5,%6")
             .arg(ToQ(bar->Name()))
             .arg(static_cast<int>(bar->DockingStyle()))
             .arg(bar->Left())
             .arg(bar->Top())
             .arg(bar->Width())
             .arg(bar->Height());
    AppendItemsSignature(s, *bar);
    s += QChar(0x1E);
  }
  return s;
}

}  // namespace

void Mirror::SyncDockedBars(Node& n) {
  auto* f = As<ui::Form>(n.component);
  // A form without bars leaves at once, but only if none were shown before: when the last bar
  // goes, the method has to run on to remove the old strips.
  if (!f || (f->DockedBars().empty() && n.built.isEmpty())) return;
  const QString signature = DockedBarsSignature(*f);
  if (signature == n.built) return;
  n.built = signature;
  for (QObject* old : n.widget->children())
    if (old->property("dockedBar").toBool()) delete old;
  for (ui::Bar* bar : f->DockedBars()) {
    if (!bar->Visible() || bar->Width() <= 0 || bar->Height() <= 0) continue;
    auto* strip = new QFrame(n.widget);
    // Marks the strip as built here. The strips are siblings of the widgets of the form's own
    // controls, which must survive a rebuild.
    strip->setProperty("dockedBar", true);
    strip->setObjectName(ToQ(bar->Name()));
    strip->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    strip->setAutoFillBackground(true);
    SetBackground(strip, QColor(240, 240, 240));
    strip->setGeometry(bar->Left(), bar->Top(), bar->Width(), bar->Height());
    // Down the side at the left and right, along it at the top and bottom.
    const bool down = bar->DockingStyle() == ui::dsLeft || bar->DockingStyle() == ui::dsRight;
    int at = 2;
    for (ui::BarItemLink* link : bar->ItemLinks().List()) {
      if (!link->Showing()) continue;
      ui::BarItem* item = link->Item();
      // A group start leaves 4 extra pixels before its button, but not before the first one, where
      // at is still 2.
      if (link->BeginGroup() && at > 2) at += 4;
      auto* button = new QToolButton(strip);
      button->setObjectName(ToQ(item->Name()));
      button->setText(ToQ(item->Caption()));
      button->setToolTip(ToQ(item->Hint()));
      button->setEnabled(item->Enabled());
      button->setAutoRaise(true);
      // A click must not draw Qt's focus away from the control that has the platform's.
      button->setFocusPolicy(Qt::NoFocus);
      button->setFont(n.widget->font());
      if (auto* b = As<ui::BarButton>(item)) {
        button->setCheckable(b->Down());
        button->setChecked(b->Down());
      }
      const QSize hint = button->sizeHint();
      // A strip at the side stacks its buttons at the bar's width, one along the top or bottom
      // lines them up at the bar's height. In the latter, a button whose hint is 50 wide starts at
      // 2 and the next at 2 + 50 + 8 = 60.
      if (down) {
        button->setGeometry(2, at, bar->Width() - 4, hint.height() + 4);
        at += hint.height() + 6;
      } else {
        button->setGeometry(at, 2, hint.width() + 6, bar->Height() - 4);
        at += hint.width() + 8;
      }
      // The click may rebuild the strips (and free this button) or free the item.
      QObject::connect(button, &QToolButton::clicked, button, [this, item] { RouteOn(u"click ", item); });
    }
    strip->show();
  }
}

// At most one menu is open: an earlier one is deleted first. The menu deletes itself on closing,
// and openMenu then turns null by itself because it is a QPointer.
void Mirror::ShowMenuOf(Component* menu, QWidget* near) {
  if (openMenu) delete openMenu.data();
  auto* qmenu = new QMenu(root);
  qmenu->setAttribute(Qt::WA_DeleteOnClose);
  qmenu->setFont(root ? root->font() : QApplication::font());
  // A named std::function, because a lambda has to call itself for sub-menus. It captures by
  // reference and is used only during this call; the connections below copy what they need, since
  // they fire later.
  std::function<void(QMenu*, ui::MenuItem*)> addItems = [&](QMenu* into, ui::MenuItem* parent) {
    for (ui::MenuItem* item : parent->ItemList()) {
      if (!item->Visible()) continue;
      if (item->IsLine()) {
        into->addSeparator();
        continue;
      }
      // An item with children opens a sub-menu and gets no click step of its own.
      if (item->Count() > 0) {
        QMenu* sub = into->addMenu(ToQ(item->Caption()));
        sub->setEnabled(item->Enabled());
        addItems(sub, item);
        continue;
      }
      QAction* a = into->addAction(ToQ(item->Caption()));
      a->setObjectName(ToQ(item->Name()));
      a->setEnabled(item->Enabled());
      a->setCheckable(item->Checked());
      a->setChecked(item->Checked());
      ui::MenuItem* target = item;
      QObject::connect(a, &QAction::triggered, qmenu, [this, target] { RouteOn(u"click ", target); });
    }
  };
  if (auto* popup = As<ui::PopupMenu>(menu)) {
    addItems(qmenu, popup->Items());
  } else if (auto* sub = As<ui::BarSubItem>(menu)) {
    for (ui::BarItemLink* link : sub->ItemLinks().List()) {
      if (!link->Showing()) continue;
      // A group start draws a line only when something stands above it, so the menu does not begin
      // with one.
      if (link->BeginGroup() && !qmenu->isEmpty()) qmenu->addSeparator();
      ui::BarItem* item = link->Item();
      QAction* a = qmenu->addAction(ToQ(item->Caption()));
      a->setObjectName(ToQ(item->Name()));
      a->setEnabled(item->Enabled());
      QObject::connect(a, &QAction::triggered, qmenu, [this, item] { RouteOn(u"click ", item); });
    }
  }
  openMenu = qmenu;
  const QPoint at = near ? near->mapToGlobal(near->rect().center()) : QCursor::pos();
  // popup returns at once and does not wait for a choice. The choice comes later through the
  // triggered signals, and meanwhile SaveScreenshot can paint the open menu.
  qmenu->popup(at);
}

}  // namespace detail

// ---- The application ---------------------------------------------------------------------------

namespace {
// Set only when StartQt made the application; it stays null when one existed already.
QApplication* g_app = nullptr;
// Whether the cursor set below lies on Qt's stack of override cursors. At most one of them is ever
// put there, so a single restore removes it.
bool g_overriding = false;

// The screen's cursor as a window sets it around long work: shown over
// every widget at once, in the middle of the work (the change reaches the
// display without waiting for the event loop).
void ShowScreenCursor(void*, int cursor) {
  if (!QApplication::instance()) return;
  if (cursor == ui::crDefault) {
    if (g_overriding) QApplication::restoreOverrideCursor();
    g_overriding = false;
    return;
  }
  // Both busy cursors become Qt's wait cursor; any other value except the default is shown as the
  // arrow.
  const Qt::CursorShape shape = cursor == ui::crHourGlass || cursor == ui::crSQLWait ? Qt::WaitCursor : Qt::ArrowCursor;
  // Setting an override cursor pushes it on a stack. A second push would need a second restore, so
  // an existing one is changed in its place.
  if (g_overriding)
    QApplication::changeOverrideCursor(QCursor(shape));
  else
    QApplication::setOverrideCursor(QCursor(shape));
  g_overriding = true;
}

}  // namespace

void StartQt(bool offscreen) {
  if (g_app || QApplication::instance()) return;
  // Qt reads this variable when the application is constructed, so it has to be set before that.
  if (offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // static.
  static int argc = 1;
  static char name[] = "erp";
  static char* argv[] = {name, nullptr};
  g_app = new QApplication(argc, argv);
  QApplication::setFont(detail::ToQFont(ui::Font{u"Tahoma", 9, ui::clWindowText, {}}));
  winsys::SetScreenCursorWatcher(&ShowScreenCursor, nullptr);
  // The watcher hears of changes from now on; a cursor that the platform set before Qt was started
  // is applied by this call.
  ShowScreenCursor(nullptr, winsys::ScreenCursor());
}

bool QtStarted() { return QApplication::instance() != nullptr; }

void ProcessQtEvents() {
  if (QtStarted()) QApplication::processEvents();
}

// ---- WindowView ---------------------------------------------------------------------------------

namespace {

// A window shown for the first time where its Position puts it: centred
// on the screen, or on the window the person works in, or at its
// designed place; elsewhere the window system places it.
void Place(const ui::Form& form, QWidget& w) {
  QRect area;
  switch (form.GetPosition()) {
    case ui::poDesigned: w.move(form.Left(), form.Top()); return;
    case ui::poScreenCenter:
    case ui::poDesktopCenter: break;
    case ui::poMainFormCenter:
    case ui::poOwnerFormCenter:
      // Without another active window the area stays invalid, and the test below falls back to the
      // screen.
      if (QWidget* over = QApplication::activeWindow(); over && over != &w) area = over->frameGeometry();
      break;
    default: return;
  }
  if (!area.isValid())
    if (QScreen* screen = w.screen()) area = screen->availableGeometry();
  if (!area.isValid()) return;
  // On an area of 1920 x 1040 at 0,0 the centre is 959,519, so a window of 800 x 600 goes to
  // 559,219. A window larger than the area would get a negative place, and the line below holds it
  // at 0.
  const QPoint at = area.center() - QPoint(w.width() / 2, w.height() / 2);
  w.move(std::max(0, at.x()), std::max(0, at.y()));
}

}  // namespace

// Keeps the Mirror, and with it the Qt headers, out of the public header.
struct WindowView::Impl {
  explicit Impl(ui::Form& form) : mirror(form) {}
  detail::Mirror mirror;
};

WindowView::WindowView(ui::Form& form) : impl_(std::make_unique<Impl>(form)) {
  // With neither display variable set, Qt draws into memory. This has to come before the Sync
  // below, which makes the first widgets; if Qt is running already, the call changes nothing.
  StartQt(std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr);
  impl_->mirror.Sync();
}

WindowView::~WindowView() = default;

void WindowView::Sync() { impl_->mirror.Sync(); }

void WindowView::Show() {
  ui::Form& form = *impl_->mirror.form;
  // A sizeable window designed without a size (the platform's 320 x 240)
  // opens at the size a screen gives a document window.
  if (Alive() && form.GetBorderStyle() == ui::bsSizeable && form.Width() == 320 && form.Height() == 240)
    Route(u"resize 1100,760");
  // Brings the widget to its size before Place centres it by that size. The second Sync, at the
  // end, is for the focus, which Qt can report only once the window is active.
  Sync();
  if (QWidget* w = impl_->mirror.root) {
    if (!w->isVisible() && Alive()) Place(form, *w);
    w->show();
    w->raise();
    w->activateWindow();
    // The offscreen platform has no window manager to activate it.
    if (QApplication::activeWindow() != w) QApplication::setActiveWindow(w);
  }
  Sync();
}

void WindowView::Hide() {
  if (QWidget* w = impl_->mirror.root) w->hide();
}

// The window is shown, synced and given a round of events before it is grabbed, so that pending
// layout and painting are in the picture. False means that there is no window or that the file
// could not be written.
bool WindowView::SaveScreenshot(const std::string& pngPath) {
  QWidget* w = impl_->mirror.root;
  if (!w) return false;
  if (!w->isVisible()) Show();
  Sync();
  QApplication::processEvents();
  // With this variable set, the widget tree goes to the error output, two spaces deeper per level,
  // with class, name, place and size.
  if (std::getenv("ERP_QTUI_DUMP")) {
    std::function<void(QWidget*, int)> dump = [&](QWidget* x, int d) {
      fprintf(stderr, "%*s%s %s %d,%d %dx%d %s\n", d * 2, "", x->metaObject()->className(),
              x->objectName().toUtf8().constData(), x->x(), x->y(), x->width(), x->height(),
              x->isVisible() ? "" : "hidden");
      for (QObject* o : x->children())
        if (auto* cw = qobject_cast<QWidget*>(o)) dump(cw, d + 1);
    };
    dump(w, 0);
  }
  QPixmap picture = w->grab();
  if (detail::Mirror& m = impl_->mirror; m.openMenu && m.openMenu->isVisible()) {
    // An open menu lies over the window.
    QPainter p(&picture);
    // The menu is a window of its own, which grabbing the main window leaves out. Its position is
    // in screen coordinates and has to be turned into the window's.
    p.drawPixmap(w->mapFromGlobal(m.openMenu->pos()), m.openMenu->grab());
  }
  return picture.save(QString::fromStdString(pngPath), "PNG");
}

std::u16string WindowView::Route(std::u16string_view step) { return impl_->mirror.Route(step); }

bool WindowView::Alive() const { return impl_->mirror.formAlive; }

bool WindowView::ModalEnded() const { return impl_->mirror.modalEnded; }

// The pointer is not cleared when the form is freed, so ask Alive before using the reference.
ui::Form& WindowView::Form() const { return *impl_->mirror.form; }

QWidget* WindowView::Widget() const { return impl_->mirror.root; }

QWidget* WindowView::WidgetOf(const Component* c) const { return impl_->mirror.WidgetOf(c); }

int WindowView::WidgetCount() const { return static_cast<int>(impl_->mirror.nodes.size()); }

// ---- The driver ------------------------------------------------------------------------------------

QtUiDriver::QtUiDriver() = default;
QtUiDriver::~QtUiDriver() = default;

namespace {

QString ButtonCaption(ui::MsgDlgBtn b) {
  switch (b) {
    case ui::mbYes: return QStringLiteral("是(&Y)");
    case ui::mbNo: return QStringLiteral("否(&N)");
    case ui::mbOK: return QStringLiteral("確定");
    case ui::mbCancel: return QStringLiteral("取消");
    case ui::mbAbort: return QStringLiteral("中止(&A)");
    case ui::mbRetry: return QStringLiteral("重試(&R)");
    case ui::mbIgnore: return QStringLiteral("略過(&I)");
    case ui::mbAll: return QStringLiteral("全部(&A)");
    case ui::mbNoToAll: return QStringLiteral("全部否");
    case ui::mbYesToAll: return QStringLiteral("全部是");
    case ui::mbHelp: return QStringLiteral("說明(&H)");
    case ui::mbClose: return QStringLiteral("關閉(&C)");
  }
  return QString();
}

}  // namespace

// Shows the request as a modal Qt box over the window being worked, if there is one, and blocks
// until it is answered. The buttons are paired with the platform's results as they are added, and
// the clicked one is looked up in those pairs.
ui::ModalResult QtUiDriver::MessageDialog(const ui::MessageRequest& request) {
  StartQt(std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr);
  QMessageBox box(current_ ? current_->Widget() : nullptr);
  box.setWindowTitle(detail::ToQ(request.caption));
  box.setText(detail::ToQ(request.text));
  switch (request.kind) {
    case ui::mtWarning: box.setIcon(QMessageBox::Warning); break;
    case ui::mtError: box.setIcon(QMessageBox::Critical); break;
    case ui::mtInformation: box.setIcon(QMessageBox::Information); break;
    case ui::mtConfirmation: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  if (!request.fontName.empty()) {
    QFont f = box.font();
    f.setFamilies({detail::ToQ(request.fontName), QStringLiteral("Noto Sans CJK TC")});
    box.setFont(f);
  }
  std::vector<std::pair<QAbstractButton*, ui::ModalResult>> results;
  const std::vector<ui::MsgDlgBtn> order = ui::ButtonsInOrder(request.buttons);
  const ui::ModalResult fallback = ui::DefaultAnswer(request);
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Captions in the request go with the buttons by position. With three buttons and two
    // captions, the third takes its standard caption.
    const QString caption =
        i < request.buttonCaptions.size() ? detail::ToQ(request.buttonCaptions[i]) : ButtonCaption(order[i]);
    // All buttons get the same role, because Qt arranges buttons by role and would otherwise
    // change the platform's order.
    QPushButton* b = box.addButton(caption, QMessageBox::ActionRole);
    b->setObjectName(detail::ToQ(ui::MsgDlgBtnName(order[i])));
    results.emplace_back(b, ui::ButtonModalResult(order[i]));
    if (ui::ButtonModalResult(order[i]) == fallback) box.setDefaultButton(b);
    // If both Cancel and No are present, the one later in the order is kept for the Escape key,
    // since each call replaces the one before.
    if (order[i] == ui::mbCancel || order[i] == ui::mbNo) box.setEscapeButton(b);
  }
  // A request without buttons still gets an OK, so that the box can be answered.
  if (order.empty()) results.emplace_back(box.addButton(QMessageBox::Ok), ui::mrOk);
  box.exec();
  for (const auto& [button, result] : results)
    if (box.clickedButton() == button) return result;
  // Reached when the box went away without one of its buttons: Cancel if the request allows that
  // answer, else the request's default.
  return ui::IsAnswerOf(request, ui::mrCancel) ? ui::mrCancel : fallback;
}

void QtUiDriver::RunModal(ui::Form& form) {
  WindowView view(form);
  // Modal windows can be nested. The outer view is kept and put back at the end, so that message
  // boxes get the right parent again.
  WindowView* outer = current_;
  current_ = &view;
  view.Show();
  // The modal showing may already be over once the window has been shown; then no loop is started,
  // as nothing would be left to wait for.
  if (!form.PumpModal()) {
    QEventLoop loop;
    QTimer watch;
    // The end of the showing is noted by Mirror::Settle during a step, and the form may also be
    // freed; neither sends Qt a signal, so both are looked at every 50 milliseconds.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
      if (!view.Alive() || view.ModalEnded()) loop.quit();
    });
    watch.start(50);
    loop.exec();
  }
  current_ = outer;
}

}  // namespace plat::qtui
