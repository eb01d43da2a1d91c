// The classes this library brings, registered before any other class and
// before the first look-up by name. A class added to the library gets its
// line here, and its StaticClass() starts with EnsureStandardClasses().
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace plat::ui {

// Menus, bars, ribbon, panels and the designer (ExtraClasses.cpp).
void RegisterExtraClasses();

void RegisterStandardClasses() {
  Component::StaticClass();
  Control::StaticClass();
  WinControl::StaticClass();
  Form::StaticClass();
  Label::StaticClass();
  Panel::StaticClass();
  CustomEdit::StaticClass();
  Edit::StaticClass();
  Memo::StaticClass();
  Button::StaticClass();
  CheckBox::StaticClass();
  RadioGroup::StaticClass();
  ComboBox::StaticClass();
  ListBox::StaticClass();
  CommonDialog::StaticClass();
  OpenDialog::StaticClass();
  SaveDialog::StaticClass();
  RegisterExtraClasses();
}

}  // namespace plat::ui
