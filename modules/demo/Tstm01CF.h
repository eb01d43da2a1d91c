#pragma once
// TfrmTstm01: the demonstration window of program TSTM01 (the program ID
// comes from the library's file name, tstm01c.so). A maintenance window on
// the base window for one table: header edits for the current record, a
// browse grid of the records queried, and save and cancel buttons. It works
// as the single-table window does: the host's condition opens the records
// when the window is shown, the query button asks the query dialog, and a
// saved new record starts the next one at once with the remembered fields
// (TA001, TA003) carried over. The resource binds the edits and the grid
// to the data module TdmTstm01.
#include "framework/forms/BaseCF.h"

namespace plat::dbui {
class DBTextEdit;
class Grid;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
}

class TdmTstm01;

class TfrmTstm01 : public TfrmBase {
 public:
  PLAT_DECLARE_CLASS(TfrmTstm01)
  explicit TfrmTstm01(plat::Component* AOwner) : TfrmBase(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA001);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);
  PLAT_MEMBER(plat::dbui::Grid, cxGridBrowse);

  TDMClass getDMClass() override;
  TdmTstm01* dm() const;

  // ---- Record operations ------------------------------------------------------------
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyQuery() override;
  bool DoMySave() override;
  bool KeepDataOnSaveError() override { return true; }
  void SetButtomState() override;
  void OnShowAction() override;

  PLAT_HANDLER(FormCreate);
  PLAT_HANDLER(btnOKClick);
  PLAT_HANDLER(btnCancelClick);
};

// The library's main form class.
TMainFormContract* CreateTstm01MainForm(plat::Component* owner);
