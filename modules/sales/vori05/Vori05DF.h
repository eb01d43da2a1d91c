#pragma once
// TfrmVori05DF: the quotation's BOM loading dialog (kind 0: the main item,
// its quantity and BOM date, whether the loss rate counts, one level or
// down to the last) and the volume of an outer package from its length,
// width and height in centimetres (kind 1). Only the page of the kind
// shows.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::data {
class DataSet;
}  // namespace plat::data
namespace plat::dbui {
class F2Button;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
class PageControl;
class Panel;
class TabSheet;
}  // namespace plat::ui

class TfrmVori05DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori05DF)
  explicit TfrmVori05DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet2);
  PLAT_MEMBER(plat::ui::Edit, ed01);
  PLAT_MEMBER(plat::dbui::F2Button, btn01);
  PLAT_MEMBER(plat::ui::Edit, ed02);
  PLAT_MEMBER(plat::ui::Edit, edDate03);
  PLAT_MEMBER(plat::ui::CheckBox, chk04);
  PLAT_MEMBER(plat::ui::ComboBox, cbo05);
  PLAT_MEMBER(plat::ui::Edit, ed001);
  PLAT_MEMBER(plat::ui::Edit, ed002);
  PLAT_MEMBER(plat::ui::Edit, ed003);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // 0 the BOM page, 1 the volume page; writing it turns to that page.
  int Kind() const { return FKind; }
  void SetKind(int Value);
  // On OK: the BOM page's [main item, quantity, BOM date as yyyymmdd (empty
  // when left blank), loss "Y"/"N", mode 1 one level / 2 last level]; the
  // volume page's volume to 3 decimals.
  Variant Return;
  // The quotation's header: its volume unit TA064.
  plat::data::DataSet* FHead = nullptr;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  PLAT_HANDLER(ed01Exit);
  PLAT_HANDLER_OF(ed02KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(edDate03Exit);
  PLAT_HANDLER_OF(edDate03KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(ed001Exit);
  PLAT_HANDLER_OF(ed001KeyPress, plat::Component* Sender, plat::WideChar& Key);

 private:
  // The focus is on its way to the cancel button: nothing is checked.
  bool Cancelling() const;
  // The date box's date as yyyymmdd; empty for a box left blank.
  plat::WideString BomDate() const;
  bool RequireFilled(plat::ui::Edit* box, bool& CanClose);
  int FKind = 0;
};
