// The renderer's cost, as two ratios on Qt's offscreen platform
// (BenchRatio.h, fastest against fastest of one run):
//  - showing a window of 150 edits (its widgets made, laid out and painted
//    once) against building the same window headless: at most 2;
//  - scrolling a grid of 100,000 lines to its middle and painting what is
//    in sight against the same on a grid of 1,000 lines: only the rows in
//    sight are asked for, so at most 1.5.
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/Resources.h"
#include "platform/qtui/QtUi.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "tests/platform/data/DataTestSupport.h"

namespace {

using plat::Variant;

constexpr int kEdits = 150;
constexpr int kRepetitions = 7;

// The resource of a window of 150 labelled edits.
const plat::WideString& WindowResource() {
  static const plat::WideString xml = [] {
    std::string x = "<Form class=\"TForm\" name=\"frmEdits\" Left=\"0\" Top=\"0\" Width=\"1100\" Height=\"760\">\n";
    for (int i = 0; i < kEdits; ++i) {
      const std::string n = std::to_string(i);
      x += "  <Component class=\"TLabel\" name=\"lblField" + n + "\" Left=\"" + std::to_string(8 + (i % 5) * 215) +
           "\" Top=\"" + std::to_string(8 + (i / 5) * 24) + "\" Width=\"60\" Height=\"16\" Caption=\"欄位" + n +
           "\"/>\n";
      x += "  <Component class=\"TEdit\" name=\"edField" + n + "\" Left=\"" + std::to_string(72 + (i % 5) * 215) +
           "\" Top=\"" + std::to_string(6 + (i / 5) * 24) + "\" Width=\"140\" Height=\"21\" TabOrder=\"" + n +
           "\" Text=\"value " + n + "\"/>\n";
    }
    return plat::W(x + "</Form>\n");
  }();
  return xml;
}

// A window of 150 labelled edits, built as a resource builds it.
plat::ui::Form* BuildWindow() {
  auto* form = plat::Create<plat::ui::Form>(nullptr);
  plat::LoadResourceText(*form, WindowResource(), u"edits.xml");
  return form;
}

int WindowRatio() {
  constexpr int kWindows = 5;
  const benchratio::Side show{"showing the window as Qt widgets", [](benchratio::Stopwatch& watch) {
                                std::vector<plat::ui::Form*> forms;
                                for (int i = 0; i < kWindows; ++i) forms.push_back(BuildWindow());
                                watch.Start();
                                for (plat::ui::Form* form : forms) {
                                  plat::qtui::WindowView view(*form);
                                  view.Show();
                                  QPixmap painted = view.Widget()->grab();
                                  if (painted.isNull()) return false;
                                }
                                watch.Stop();
                                for (plat::ui::Form* form : forms) form->Free();
                                return true;
                              }};
  const benchratio::Side build{"building the window headless", [](benchratio::Stopwatch& watch) {
                                 std::vector<plat::ui::Form*> forms;
                                 watch.Start();
                                 for (int i = 0; i < kWindows; ++i) forms.push_back(BuildWindow());
                                 watch.Stop();
                                 for (plat::ui::Form* form : forms) form->Free();
                                 return true;
                               }};
  return benchratio::Run("A window of 150 edits shown, against built headless", kRepetitions, show, build, 2.0);
}

// A window with one grid over a dataset of so many lines, scrolled to the
// middle and painted.
struct GridWindow {
  explicit GridWindow(int lines) {
    form = plat::Create<plat::ui::Form>(nullptr);
    form->SetBounds(0, 0, 900, 600);
    std::vector<std::vector<Variant>> rows;
    rows.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i)
      rows.push_back({Variant(plat::W("A" + std::to_string(100000 + i))), Variant(plat::W("品名 " + std::to_string(i))),
                      Variant(static_cast<double>(i % 97))});
    auto* cds = datatest::LocalDataSet(
        form,
        {datatest::Def(u"CODE", plat::data::ftString, 10), datatest::Def(u"NAME", plat::data::ftWideString, 20),
         datatest::Def(u"QTY", plat::data::ftFloat)},
        rows, u"cdsLines");
    auto* src = plat::Create<plat::data::DataSource>(form);
    src->SetDataSet(cds);
    grid = plat::Create<plat::dbui::Grid>(form);
    grid->SetName(u"gdLines");
    grid->SetParent(form);
    grid->SetAlign(plat::ui::alClient);
    auto* view = plat::Create<plat::dbui::DBTableView>(form);
    view->SetName(u"gdLinesDBTV");
    view->SetParentComponent(grid);
    view->DBController()->SetDataSource(src);
    for (const char16_t* field : {u"CODE", u"NAME", u"QTY"}) {
      plat::dbui::GridColumn* c = view->CreateColumn();
      c->DataBinding()->SetFieldName(field);
      c->SetCaption(field);
      c->SetWidth(160);
    }
    shown = std::make_unique<plat::qtui::WindowView>(*form);
    shown->Show();
  }
  ~GridWindow() {
    shown.reset();
    form->Free();
  }
  // Scrolled to the middle and painted; false when nothing was painted.
  bool ScrollAndPaint() {
    auto* table = static_cast<QTableView*>(shown->WidgetOf(grid));
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    bar->setValue(bar->maximum() / 2 + 7);
    return !table->viewport()->grab().isNull();
  }
  plat::ui::Form* form = nullptr;
  plat::dbui::Grid* grid = nullptr;
  std::unique_ptr<plat::qtui::WindowView> shown;
};

int GridRatio() {
  constexpr int kScrolls = 20;
  GridWindow large(100000);
  GridWindow small(1000);
  auto scrolling = [](GridWindow& w) {
    return [&w](benchratio::Stopwatch& watch) {
      watch.Start();
      for (int i = 0; i < kScrolls; ++i)
        if (!w.ScrollAndPaint()) return false;
      watch.Stop();
      return true;
    };
  };
  const benchratio::Side subject{"scrolling a grid of 100,000 lines", scrolling(large)};
  const benchratio::Side anchor{"scrolling a grid of 1,000 lines", scrolling(small)};
  return benchratio::Run("A grid scrolled and painted, 100,000 lines against 1,000", kRepetitions, subject, anchor,
                         1.5);
}

}  // namespace

int main() {
  plat::qtui::StartQt(true);
  const int window = WindowRatio();
  const int grid = GridRatio();
  return window != 0 ? window : grid;
}
