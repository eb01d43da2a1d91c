#pragma once
// TfrmVori06ZF: the sales order's BOM expansion dialog (kind 0: the parent
// item, its quantity and BOM date, whether the loss rate counts, one level
// or down to the parts, where the lines' warehouses come from and their
// delivery date) and the volume of an outer package from its length, width
// and height in centimetres (kind 1). Only the page of the kind shows.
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
class TabSheet;
}  // namespace plat::ui

class TfrmVori06ZF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06ZF)
  explicit TfrmVori06ZF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet2);
  PLAT_MEMBER(plat::ui::Edit, ed01);
  PLAT_MEMBER(plat::dbui::F2Button, btn01);
  PLAT_MEMBER(plat::ui::Edit, ed02);
  PLAT_MEMBER(plat::ui::Edit, edDate03);
  PLAT_MEMBER(plat::ui::CheckBox, chk04);
  PLAT_MEMBER(plat::ui::ComboBox, cbo05);
  PLAT_MEMBER(plat::ui::ComboBox, cbo06);
  PLAT_MEMBER(plat::ui::Edit, ed07);
  PLAT_MEMBER(plat::dbui::F2Button, btn07);
  PLAT_MEMBER(plat::ui::Edit, edDate08);
  PLAT_MEMBER(plat::ui::Edit, ed001);
  PLAT_MEMBER(plat::ui::Edit, ed002);
  PLAT_MEMBER(plat::ui::Edit, ed003);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // 0 the BOM page, 1 the volume page.
  int FKind = 0;
  // On OK: the BOM page's [parent, quantity, BOM date, loss "Y"/"N",
  // mode 1/2, warehouse source 1/2, warehouse, delivery date], the dates
  // as yyyymmdd (empty when left blank); the volume page's volume.
  plat::Variant Return;
  // The order's header: its shipping factory, that factory's fixed
  // warehouse and the volume unit.
  plat::data::DataSet* FHead = nullptr;

  void SetKind(int Value);

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  PLAT_HANDLER(ed01Exit);
  PLAT_HANDLER_OF(ed02KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(edDate03Enter);
  PLAT_HANDLER(edDate03Exit);
  PLAT_HANDLER_OF(edDate03KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(edDate08Exit);
  PLAT_HANDLER(cbo06Change);
  PLAT_HANDLER(ed07Exit);
  PLAT_HANDLER(ed001Exit);
  PLAT_HANDLER_OF(ed001KeyPress, plat::Component* Sender, plat::WideChar& Key);

 private:
  plat::WideString HeadText(plat::WideView name) const;
  // The focus is on its way to the cancel button: nothing is checked.
  bool Cancelling() const;
  // A date box's text without its separators and blanks.
  plat::WideString DateDigits(const plat::ui::Edit* box) const;
  // The box's date as yyyymmdd; empty for a box left blank.
  plat::WideString BoxDate(const plat::ui::Edit* box) const;
  // A date box left with a date that is none: error 000005, the focus back.
  void CheckDateBox(plat::ui::Edit* box);
  bool RequireFilled(plat::ui::Edit* box, bool& CanClose);
  // Where typing goes in each date box: the box a person entered last
  // starts at its first character.
  const plat::ui::Edit* FCaretBox = nullptr;
  std::size_t FCaret = 0;
};

// Creates the dialog owned by AOwner (the order window) over the order's
// header, shows the page of the kind at the size given and frees it; True
// on OK with its result in Result, else Result is empty.
bool ShowVori06ZF(plat::Component* AOwner, plat::data::DataSet* xHead, int Kind, plat::Variant& Result, int Height,
                  int Width);
