#pragma once
// What the single-table window needs of a sub-detail window to dock it: the
// sub-detail windows sit in the base window's FSimpleBodyFormList as plain
// forms, and the dock code reaches this contract through dynamic_cast. A
// sub-detail window is named after its class without the leading letter, so
// that its dock panel ("<name>DockPanel") and its stored grid entry
// ("[<class without first letter>]") agree.
#include "platform/core/Text.h"

namespace plat {
class Component;
}
namespace plat::data {
class DataSource;
}
namespace plat::dbui {
class TableView;
}
namespace plat::ui {
struct Font;
}

class TSimpleBodyContract {
 public:
  // The name of the dataset of the main window the sub-detail rows hang
  // from ("cdsMain", "cdsBody1").
  virtual plat::WideString SimpleBodyParentDataSetName() const = 0;
  // The width the window was designed with, at 96 dots per inch.
  virtual int SimpleBodyDesignWidth() const = 0;
  // The stored layout of its grid view, taken before it is shown.
  virtual void SetSimpleBodyGridViewText(plat::WideView xText) = 0;
  // Its own ribbon and status bar give way to the dock tool bar and the dock
  // edit button, and it takes the main window's export right; the main
  // window then parents, aligns and shows it.
  virtual void PrepareForDock(bool xExportOutPower) = 0;
  // The handlers of the two buttons its dock panel's caption carries: fit
  // the sub-detail grid's column widths; switch the grid's filter row.
  virtual void DockFitColumnsClick(plat::Component* Sender) = 0;
  virtual void DockFilterRowClick(plat::Component* Sender) = 0;

  // Its rows are being edited; leaving the edit mode ends that.
  virtual bool Redact() const = 0;
  virtual void SetRedact(bool xValue) = 0;

  // Set once the window sits in its dock panel.
  bool FEmbed = false;

 protected:
  ~TSimpleBodyContract() = default;
};

// What a sub-detail window reads of its main window beyond the base window
// it is owned by (data phase, rights, required fields, the lists of
// sub-detail windows): the header/body window implements it.
class TSimpleBodyOwner {
 public:
  // The data source of the main window's body grid view. A rewrite of the
  // sub-detail keys walks every body row with its events suspended, so
  // that the body's own rules do not run for rows nobody changed; nullptr
  // when the window shows no body grid.
  virtual plat::data::DataSource* BodyViewDataSource() const = 0;

 protected:
  ~TSimpleBodyOwner() = default;
};
