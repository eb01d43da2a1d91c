#pragma once
// The base of the modal dialogs a business window opens. A dialog is made
// with the business window as its owner and takes over from it the login
// context, the date order and separator, the code converter and the
// caption. It adds the F2/F3/F4 pick keys, Enter as a move to the next
// field, date edit masks, a date picker, look-ups that fill several
// controls at once and server-side value checks of its edits.
#include <vector>

#include "framework/root/ZqForm.h"
#include "runtime/SysTypes.h"

namespace plat::ui {
class Control;
class CustomEdit;
class Edit;
class WinControl;
}  // namespace plat::ui

class TBrokers;
class TZqDialogOwner;

class TfrmZqDialog : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmZqDialog)
  explicit TfrmZqDialog(plat::Component* AOwner) : TZqForm(AOwner) {}

  int DateType() const { return FDateType; }
  void SetDateType(int Value) { FDateType = Value; }
  const plat::WideString& DateSign() const { return FDateSign; }
  void SetDateSign(plat::WideView Value) { FDateSign = plat::WideString(Value); }

  // Give the control the focus when it can take it; descendants call the
  // inherited operation first and then open their pick window.
  virtual void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);

  // The dialogs' set-up on TZqForm's; a dialog adds its own in SetupWindow.
  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(FormShow) { TZqForm::FormShow(Sender); }
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormKeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(FormDestroy) {}

  // The edit mask of a date edit in the dialog's date order, and the empty
  // date text laid out like it.
  plat::WideString DateFieldEditMask() const;
  plat::WideString DefaultDateStr() const;

  // The owner's pick window, filtered by the first control's text; the
  // first row picked goes into the controls, one value each.
  void DlgF2open(plat::ui::WinControl* Control, plat::WideView xMianKind, plat::WideView xSubKind,
                 const plat::Variant& xSearchValue);
  void DlgF2opens(const std::vector<plat::ui::Control*>& Controls, plat::WideView xMianKind, plat::WideView xSubKind,
                  const plat::Variant& xSearchValue);
  // The shell's date picker for a date edit.
  void DlgF2openDay(plat::ui::WinControl* Control);
  // The owner's pick window; the rows picked.
  plat::Variant DlgF2openWin(const plat::Variant& xMianKind, const plat::Variant& xSubKind,
                             const plat::Variant& xSearchValue, plat::WideView xFilter, bool xMulti);
  // The caption of the first label that points at the control; "" when none.
  plat::WideString LabelText(plat::ui::WinControl* xWinControl) const;

  // Server value checks of the first control, an edit with a text. xShow
  // "E" shows message 000001 and focuses the edit again, "W" message 000004
  // (which aborts unless OK is pressed), anything else nothing.
  bool DlgCheck(plat::ui::CustomEdit* xCustomEdit, plat::WideView xCheckName, plat::WideView xCheckType,
                plat::WideView xAllValues, plat::WideView xShow);
  bool DlgChecks(const std::vector<plat::ui::Control*>& xControls, plat::WideView xCheckName, plat::WideView xCheckType,
                 const plat::Variant& xAllValues, plat::WideView xShow);
  // The same, handing the found values back in xOut: [n, value 1 .. value n],
  // or [0] when nothing was found.
  bool DlgCheckReturn(const std::vector<plat::ui::Control*>& xControls, const plat::Variant& xCheckName,
                      const plat::Variant& xCheckType, const plat::Variant& xAllValues, plat::Variant& xOut,
                      plat::WideView xShow, plat::WideView xDataBase);

 protected:
  void Notification(plat::Component* c, plat::Operation op) override;
  void WMOpenF2Window(plat::WinMessage& Message);
  void WMOpenF3Window(plat::WinMessage& Message);
  void WMOpenF4Window(plat::WinMessage& Message);

 private:
  TZqDialogOwner* OwnerWindow() const;
  // The owner's converter when the dialog took it over, else its own.
  plat::Variant ForUI(const plat::Variant& value) const;
  bool FailedCheck(plat::ui::Edit* edit, plat::WideView xShow);

  int FDateType = 1;
  plat::WideString FDateSign;

 protected:
  TBrokers* Brain = nullptr;
  TCodePageChangeType UIChangeType = cctNone;
  TCodePageChangeType DataChangeType = cctNone;

 private:
  TCodeConverter* FOwnConverter = nullptr;
};
