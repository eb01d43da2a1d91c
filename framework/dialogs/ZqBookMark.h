#pragma once
// The user's bookmark of the document a business window shows: one row of
// table CMSTC per user, program, document and shell kind, with a name, a
// memo, an importance and an optional due date after which the host's main
// page drops it. The window builds the description of the document, calls
// ShowDBM and reports the outcome.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::dbui {
class DBMaskEdit;
}
namespace plat::ui {
class Button;
class Edit;
class Memo;
class RadioGroup;
}  // namespace plat::ui

class TfrmZqBookMark final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmZqBookMark)
  explicit TfrmZqBookMark(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);
  PLAT_HANDLER(btnDelClick);
  PLAT_HANDLER(meBookMarkDateExit);

  PLAT_MEMBER(plat::ui::Edit, edBookMarkName);
  PLAT_MEMBER(plat::ui::Memo, moBookMark);
  PLAT_MEMBER(plat::ui::RadioGroup, rgBookMarkType);
  PLAT_MEMBER(plat::dbui::DBMaskEdit, meBookMarkDate);
  PLAT_MEMBER(plat::ui::Button, btnOk);
  PLAT_MEMBER(plat::ui::Button, btnDel);
  PLAT_MEMBER(plat::ui::Button, btnCancel);
  PLAT_MEMBER(plat::ui::Memo, moStrings);

  // xCond: [program ID, document key (the header keys joined by "||"),
  // user ID, shell kind (the login's work type: 0 unknown, 1 the ERP shell,
  // else the point-of-sale shell), record condition]. Answers "S" saved,
  // "D" deleted, "E" nothing done. A failing statement passes on.
  plat::WideString ShowDBM(plat::Variant& xCond);

  // F2 on the due date opens the date picker.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

 protected:
  void SetupWindow() override;

 private:
  // The due date as 'YYYYMMDD', "" when blank.
  plat::WideString DueDate() const;

  plat::WideString FTC002;
  plat::WideString FWorkTypeStr;
  bool FDelMode = false;
};
