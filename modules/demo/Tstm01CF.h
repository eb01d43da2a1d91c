#pragma once
// TfrmTstm01: the demonstration window of program TSTM01 (the program ID
// comes from the library's file name, tstm01c.so). A maintenance window on
// the base window for one table: header edits for the current record, a
// browse grid of the records queried, and save and cancel buttons. It works
// as the single-table window does: the host's condition opens the records
// when the window is shown, the query button asks the query dialog, and a
// saved new record starts the next one at once with the remembered fields
// (TA001, TA003) carried over.
#include "framework/forms/BaseCF.h"

namespace plat::dbui {
class DBTextEdit;
class Grid;
class TableView;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
}

class TdmTstm01;

class TfrmTstm01 : public TfrmBase {
 public:
  PLAT_DECLARE_CLASS()
  explicit TfrmTstm01(plat::Component* AOwner) : TfrmBase(AOwner) {}

  // ---- Components ----------------------------------------------------------------
  plat::dbui::DBTextEdit* edTA001 = nullptr;
  plat::dbui::DBTextEdit* edTA002 = nullptr;
  plat::dbui::DBTextEdit* edTA003 = nullptr;
  plat::dbui::DBTextEdit* edTA004 = nullptr;
  plat::dbui::DBTextEdit* edTA005 = nullptr;
  plat::dbui::DBTextEdit* edTA006 = nullptr;
  plat::ui::Button* btnOK = nullptr;
  plat::ui::Button* btnCancel = nullptr;
  plat::dbui::Grid* cxGridBrowse = nullptr;
  plat::dbui::TableView* cxGridBrowseDBTableView1 = nullptr;

  // ---- Record operations ------------------------------------------------------------
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyQuery() override;
  bool DoMySave() override;
  bool KeepDataOnSaveError() override { return true; }
  void SetButtomState() override;
  void OnShowAction() override;

  // ---- Handlers (bound by the resource) -------------------------------------------------
  void FormCreate(plat::Component* Sender);
  void btnOKClick(plat::Component* Sender);
  void btnCancelClick(plat::Component* Sender);

  TdmTstm01* dm() const;

 protected:
  void InitComponents() override;
};

// The library's main form class.
TMainFormContract* CreateTstm01MainForm(plat::Component* owner);
