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
  PLAT_DECLARE_CLASS()
  explicit TCaptionForm(plat::Component* AOwner) : Form(AOwner) {}

  plat::ui::Label* lblCaptionO = nullptr;
  plat::ui::Label* lblCaptionN = nullptr;
  plat::ui::Edit* edCaptionO = nullptr;
  plat::ui::Edit* edCaptionN = nullptr;
  plat::ui::Button* btnOK = nullptr;
  plat::ui::Button* btnCancel = nullptr;

  void FormCreate(plat::Component* Sender);

 protected:
  void InitComponents() override;
};

// The column caption dialog: both edits start with the old caption; on OK
// the new caption is the second edit's text.
bool CaptionWasChanged(plat::WideView xCaption, plat::WideString& xNewCaption);

class TAlignmentFormI : public plat::ui::Form {
 public:
  PLAT_DECLARE_CLASS()
  explicit TAlignmentFormI(plat::Component* AOwner) : Form(AOwner) {}

  plat::ui::RadioGroup* HorizontalAlignment = nullptr;
  plat::ui::RadioGroup* VerticalAlignment = nullptr;
  plat::ui::Button* btnOK = nullptr;
  plat::ui::Button* btnCancel = nullptr;

  void FormCreate(plat::Component* Sender);

  // Both groups start at "no change" (0); on OK the chosen items (0 to 5).
  static bool AlignWasChanged(int& HorAlign, int& VertAlign);

 protected:
  void InitComponents() override;
};

class TSizeFormI : public plat::ui::Form {
 public:
  PLAT_DECLARE_CLASS()
  explicit TSizeFormI(plat::Component* AOwner) : Form(AOwner) {}

  plat::ui::RadioGroup* HorizontalSize = nullptr;
  plat::ui::RadioGroup* VerticalSize = nullptr;
  plat::ui::Edit* SizeWidth = nullptr;
  plat::ui::Edit* SizeHeight = nullptr;
  plat::ui::Button* btnOK = nullptr;
  plat::ui::Button* btnCancel = nullptr;

  void FormCreate(plat::Component* Sender);
  // Entering a size edit chooses its group's given size.
  void SizeWidthEnter(plat::Component* Sender);
  void SizeHeightEnter(plat::Component* Sender);
  // The size edits take digits only.
  void SizeKeyPress(plat::Component* Sender, plat::WideChar& Key);

  // Both groups start at "no change" (0). On OK the chosen items and the
  // sizes (an empty edit counts as 0); on Cancel both items are -1.
  static bool SizeWasChanged(int& xsizechange, int& ysizechange, int& xWidth, int& xHeight);

 protected:
  void InitComponents() override;
};
