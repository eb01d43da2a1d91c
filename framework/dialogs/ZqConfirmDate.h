#pragma once
// Asks for the date a document is confirmed on. The window proposes a date
// (today, or the document's own) and names the date field; the dialog
// checks what is typed and hands the date back as 'YYYYMMDD'.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
}  // namespace plat::ui
namespace plat::dbui {
class F2Button;
}

class TZqConfirmDateForm final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TZqConfirmDateForm)
  explicit TZqConfirmDateForm(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, lbl01);
  PLAT_MEMBER(plat::ui::Edit, edDate01);
  PLAT_MEMBER(plat::dbui::F2Button, btn01);
  PLAT_MEMBER(plat::ui::Label, lbl02);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // The chosen date as 'YYYYMMDD', or "0" when the text gave no date.
  const plat::WideString& ConfirmDate() const { return FDate; }
  void SetConfirmDate(plat::WideView v) { FDate = plat::WideString(v); }

  // Before each showing: xType "1" proposes today, anything else the date
  // xDate ('YYYYMMDD'); xLabel names the date field.
  void Initialize(plat::WideView xType, plat::WideView xDate, plat::WideView xLabel);

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(btnOKClick);
  PLAT_HANDLER(edDate01Enter);
  PLAT_HANDLER(edDate01Exit);
  PLAT_HANDLER_OF(edDate01KeyPress, plat::Component* Sender, plat::WideChar& Key);

 protected:
  void SetupWindow() override;

 private:
  plat::WideString TypedYMD() const;

  plat::WideString FDate;
  // Where the next typed digit goes in the fixed date layout; the edit
  // types in overwrite mode from its start whenever it is entered.
  std::size_t FCaret = 0;
};
