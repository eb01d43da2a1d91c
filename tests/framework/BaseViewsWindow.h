#pragma once
// A header/body window as the document windows declare theirs, for the
// tests of saving the view and restoring the grids: program TSTB01 on the
// base test window's data module, a header table view
// "gdHeadDBTableView1", a body banded view "gdBody1DBBTV" with two bands
// and a second header view "cxGridDimMainDBTableView1"
// ("TfrmViewsTestWindow.xml" in tests/framework/resources). It stores its
// body grid first and its header grid after it, through the base window's
// stored-properties hooks, and restores its grids when it is shown.
#include "framework/base/BaseCF.h"

namespace plat::dbui {
class DBBandedTableView;
class DBTableView;
class TableView;
}  // namespace plat::dbui

namespace viewstest {

class TfrmViewsTestWindow : public TfrmBase {
 public:
  PLAT_DECLARE_CLASS(TfrmViewsTestWindow)
  explicit TfrmViewsTestWindow(plat::Component* AOwner) : TfrmBase(AOwner) {}

  bool RunsAsLibrary() const override { return true; }
  WideString GetProgramID() override { return u"TSTB01"; }
  TDMClass getDMClass() override;
  bool GridStoreToStream(plat::MemoryStream& xStream) override;

  PLAT_HANDLER(FormShow);

  PLAT_MEMBER(plat::dbui::DBTableView, gdHeadDBTableView1);
  PLAT_MEMBER(plat::dbui::DBBandedTableView, gdBody1DBBTV);
  PLAT_MEMBER(plat::dbui::DBTableView, cxGridDimMainDBTableView1);

  // Whether the grids go into the stream, and what the store answers.
  bool storesGrids = true;
  bool storedAnswer = true;

 protected:
  void InitComponents() override;

 private:
  void Store(plat::dbui::TableView& view, plat::MemoryStream& stream);
};

}  // namespace viewstest
