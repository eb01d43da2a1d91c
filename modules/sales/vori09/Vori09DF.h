#pragma once
// TfrmVori09DF: the sales return's small dialog. Kind 0 changes the
// invoice data of the current return in place, also once it is confirmed,
// and saves them at once; kind 1 asks for the sales delivery a new return
// is filled from. Only the page of the kind shows.
#include <utility>
#include <vector>

#include "framework/dialogs/ZqDialogCF.h"

namespace plat::data {
class Field;
}  // namespace plat::data
namespace plat::dbui {
class DBCheckBox;
class DBImageComboBox;
class DBTextEdit;
class F2Button;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class Edit;
class Label;
class PageControl;
class RadioGroup;
class TabSheet;
}  // namespace plat::ui
class TfrmVori09;

class TfrmVori09DF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09DF)
  explicit TfrmVori09DF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet2);
  // The invoice data, bound to the return's header while kind 0 shows.
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI014);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTI012);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTI026);
  PLAT_MEMBER(plat::dbui::DBImageComboBox, cboTI013);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI017);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI015);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI033);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI021);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTI036);
  PLAT_MEMBER(plat::dbui::DBCheckBox, chkTI055);
  PLAT_MEMBER(plat::ui::RadioGroup, rgTI027);
  PLAT_MEMBER(plat::dbui::DBCheckBox, chkTI061);
  // The allowance sign-back date, kept by the lines, not the header.
  PLAT_MEMBER(plat::ui::Edit, ed003);
  PLAT_MEMBER(plat::dbui::F2Button, btn003);
  // The delivery of kind 1.
  PLAT_MEMBER(plat::ui::Label, lbl001);
  PLAT_MEMBER(plat::ui::Edit, ed001);
  PLAT_MEMBER(plat::dbui::F2Button, btn001);
  PLAT_MEMBER(plat::ui::Label, lbl002);
  PLAT_MEMBER(plat::ui::Edit, ed002);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  int FKind = 0;
  int Kind() const { return FKind; }
  plat::Variant Return;     // kind 1: [delivery type, delivery number]
  bool FCHECK_EIN = false;  // the e-invoice system is in use

  // The kind and the page of that index.
  void SetKind(int Value);
  // The invoice fields that follow the invoice kind.
  void SetTI012State();
  // Today's date laid out in the company's date format, every digit a blank.
  plat::WideString ed003default() const;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  PLAT_HANDLER(cboTI012Exit);
  // Signed back or not: the sign-back date opens with today or closes empty.
  PLAT_HANDLER(chkTI055Click);
  PLAT_HANDLER(rgTI027Click);
  PLAT_HANDLER_OF(ed003KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(ed003Exit);
  PLAT_HANDLER(ed002Exit);
  // The header fields the dialog made read-only are as before it showed:
  // the return window edits them again.
  void UnlockHeadFields();

 protected:
  void WMOpenF2Window(plat::WinMessage& Message);

 private:
  TfrmVori09* Window() const;
  plat::data::Field* HeadField(plat::WideView name) const;
  plat::WideString HeadText(plat::WideView name) const;
  plat::WideString Parameter(plat::WideView name) const;
  // The focus is on its way to the cancel button: nothing is checked.
  bool Cancelling() const;
  // The sign-back date as yyyymmdd; empty while only its template shows.
  plat::WideString SignBackDate() const;
  // F2 on a bound field of kind 0 opens the return window's pick window.
  bool ForwardsF2(plat::ui::WinControl* ActiveCtrl) const;
  // F2 on a header field opens the return window's pick of it, which the
  // window opens in browse too while the dialog edits the return.
  void ForwardF2(plat::ui::WinControl* ActiveCtrl);
  void ShowInvoicePage();
  void ShowDeliveryPage();
  void CloseInvoicePage(bool& CanClose);
  void CloseDeliveryPage(bool& CanClose);
  // The delivery pick of F2 on the type.
  void PickDelivery();
  // The customs mode shown from the header and written back to it.
  void ShowCustomsMode();
  // A header field the dialog makes read-only, its state before kept.
  void LockHeadField(plat::WideView name);
  std::vector<std::pair<plat::data::Field*, bool>> FLockedFields;
  bool FShowingCustoms = false;
};

// Creates the dialog over its owner (the return's window), shows the page of
// the kind modally and frees it; true when it closed with OK, the result
// then a copy of the dialog's Return.
bool ShowVori09DF(plat::Component* AOwner, int Kind, plat::Variant& Result, int Width, int Height);
