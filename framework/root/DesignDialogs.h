#pragma once
// Three small dialogs of the run-time designer: a column's caption, the
// alignment and the size of the selected controls. They show their Chinese
// texts only for the language "CHT" on a Traditional Chinese system (locale
// 1028, code page 950); otherwise English texts in font size 9.
#include "platform/ui/Form.h"

namespace plat::ui {
class Button;
class Edit;
class Label;
class RadioGroup;
}  // namespace plat::ui

// The language of the client configuration the installation key names
// ("LangType" of "StavorC.ini"; "ENG" when there is none).
plat::WideString DesignerLanguage();
// Whether the designer dialogs keep their Chinese texts.
bool DesignerTextsChinese();

class TCaptionForm : public plat::ui::Form {
 public:
  PLAT_DECLARE_CLASS(TCaptionForm)
  explicit TCaptionForm(plat::Component* AOwner) : Form(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, lblCaptionO);
  PLAT_MEMBER(plat::ui::Label, lblCaptionN);
  PLAT_MEMBER(plat::ui::Edit, edCaptionO);
  PLAT_MEMBER(plat::ui::Edit, edCaptionN);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  PLAT_HANDLER(FormCreate);

 protected:
  void InitComponents() override;
};

// The column caption dialog: both edits start with the old caption; on OK
// the new caption is the second edit's text.
bool CaptionWasChanged(plat::WideView xCaption, plat::WideString& xNewCaption);

class TAlignmentFormI : public plat::ui::Form {
 public:
  PLAT_DECLARE_CLASS(TAlignmentFormI)
  explicit TAlignmentFormI(plat::Component* AOwner) : Form(AOwner) {}

  PLAT_MEMBER(plat::ui::RadioGroup, HorizontalAlignment);
  PLAT_MEMBER(plat::ui::RadioGroup, VerticalAlignment);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  PLAT_HANDLER(FormCreate);

  // Both groups start at "no change" (0); on OK the chosen items (0 to 5).
  static bool AlignWasChanged(int& HorAlign, int& VertAlign);

 protected:
  void InitComponents() override;
};

class TSizeFormI : public plat::ui::Form {
 public:
  PLAT_DECLARE_CLASS(TSizeFormI)
  explicit TSizeFormI(plat::Component* AOwner) : Form(AOwner) {}

  PLAT_MEMBER(plat::ui::RadioGroup, HorizontalSize);
  PLAT_MEMBER(plat::ui::RadioGroup, VerticalSize);
  PLAT_MEMBER(plat::ui::Edit, SizeWidth);
  PLAT_MEMBER(plat::ui::Edit, SizeHeight);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  PLAT_HANDLER(FormCreate);
  // Entering a size edit chooses its group's given size.
  PLAT_HANDLER(SizeWidthEnter);
  PLAT_HANDLER(SizeHeightEnter);
  // The size edits take digits only.
  PLAT_HANDLER_OF(SizeKeyPress, plat::Component* Sender, plat::WideChar& Key);

  // Both groups start at "no change" (0). On OK the chosen items and the
  // sizes (an empty edit counts as 0); on Cancel both items are -1.
  static bool SizeWasChanged(int& xsizechange, int& ysizechange, int& xWidth, int& xHeight);

 protected:
  void InitComponents() override;
};
