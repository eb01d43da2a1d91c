#pragma once
// TfrmVori09ZF: the invoice number, invoice date and allowance sign-back
// date of the current return's lines corrected after the save, also on a
// confirmed return. The grid shows the return window's own lines; OK saves
// the whole return through the window's save.
#include <utility>
#include <vector>

#include "framework/dialogs/ZqDialogCF.h"
#include "platform/core/StringList.h"

namespace plat::data {
class Field;
}  // namespace plat::data
namespace plat::dbui {
class DBTableView;
class Grid;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class Panel;
}  // namespace plat::ui
class TfrmVori09;

class TfrmVori09ZF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09ZF)
  explicit TfrmVori09ZF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}
  // Made under the return window, the grid is over the window's lines from
  // the start, as it is while shown.
  void Loaded() override;

  PLAT_MEMBER(plat::ui::Panel, pnlTool);
  PLAT_MEMBER(plat::ui::Button, btnAdd);
  PLAT_MEMBER(plat::ui::Button, btnQuery);
  PLAT_MEMBER(plat::ui::Button, btnEdit);
  PLAT_MEMBER(plat::ui::Button, btnDelete);
  PLAT_MEMBER(plat::ui::Button, btnPrint);
  PLAT_MEMBER(plat::ui::Button, btnFirst);
  PLAT_MEMBER(plat::ui::Button, btnPrior);
  PLAT_MEMBER(plat::ui::Button, btnNext);
  PLAT_MEMBER(plat::ui::Button, btnLast);
  PLAT_MEMBER(plat::ui::Button, btnReFresh);
  PLAT_MEMBER(plat::dbui::Grid, gdBody2);
  PLAT_MEMBER(plat::dbui::DBTableView, gdBody2DBBTV);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // The names of the line fields the dialog hid while it shows.
  plat::StringList FFieldData;
  bool FCHECK_EIN = false;  // the e-invoice system is in use

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(FormActivate);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(btnFirstClick);
  PLAT_HANDLER(btnPriorClick);
  PLAT_HANDLER(btnNextClick);
  PLAT_HANDLER(btnLastClick);
  // F2 on the invoice number or one of the two dates opens the return
  // window's pick window of that line column.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // From the control and up to two owners further, whether a grid view is
  // found (xisGrid) and whether it is the view given.
  bool GetActiveControlIsUsedGrid(plat::Component* AControl, plat::Component* UsedControl, bool& xisGrid);

  // The grid let go of the return's lines, the fields it hid shown and
  // the four it shows given their read-only states back, the window's
  // whole-return check on again. Once is enough; later calls do nothing.
  void Release();

 private:
  TfrmVori09* Window() const;
  std::vector<std::pair<plat::data::Field*, bool>> FShownReadOnly;
  bool FHolding = false;
};

// Creates the dialog over its owner (the return's window), shows it modally
// and frees it; true when it closed with OK and the return was saved.
bool ShowVori09ZF(plat::Component* AOwner);
