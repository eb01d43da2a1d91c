#pragma once
// Asks for the numbers a header/body window renumbers its body lines with
// (a start number and a step) or the number a new body line is inserted
// at, and checks them against the width of the line numbers and the number
// of body lines. The window does the renumbering or the insertion itself.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
class PageControl;
class TabSheet;
}  // namespace plat::ui

class TfrmSetBodySeqNo final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmSetBodySeqNo)
  explicit TfrmSetBodySeqNo(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::PageControl, pgcMain);
  PLAT_MEMBER(plat::ui::TabSheet, tbsResetNo);
  PLAT_MEMBER(plat::ui::TabSheet, tbsInsertNo);
  PLAT_MEMBER(plat::ui::Label, lbl01);
  PLAT_MEMBER(plat::ui::Edit, ed01);
  PLAT_MEMBER(plat::ui::Label, lbl02);
  PLAT_MEMBER(plat::ui::Edit, ed02);
  PLAT_MEMBER(plat::ui::Label, lbl04);
  PLAT_MEMBER(plat::ui::Label, lbl03);
  PLAT_MEMBER(plat::ui::Edit, ed03);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // [start, step, insert number], each the text of its edit, once the
  // dialog closed with its checks passed.
  plat::Variant Return;
  // The smallest start and step allowed.
  int MinNo = 1;
  int BodyRecrodCount = 0;
  // 1 renumber, 2 insert.
  int Kind = 1;

  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(ed01KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(ed01Exit);

 protected:
  void SetupWindow() override;

 private:
  // The width of the line numbers: 4, 5 or more (no upper limit checked).
  int Width() const;
  // The error of an empty edit, naming what it holds.
  void EmptyMessage(plat::WideView caption);
  void InfoMessage(plat::WideView text);
  // The upper limit of an insert number for the width; 0 for none.
  int MaxSeqNo() const;
};

// Kind 1 asks for a renumbering, kind 2 for an insertion; width is the
// number of digits of the owner's line numbers (at least 4 are taken).
// True when the dialog closed with OK; Return then holds
// [start, step, insert number] as texts.
bool ShowSetBodySeqNo(plat::Component* AOwner, int AKind, int ABodyRecordCount, int AWidth, plat::Variant& AReturn);
