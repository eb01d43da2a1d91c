// The classes this library brings, registered before the first look-up by
// name. A class added to the library gets its line here (or in
// ExtraClasses.cpp). Loading the library also hands the object model the
// application object's services.
#include "platform/object/ClassInfo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace plat::ui {

// Menus, bars, ribbon, panels and the designer (ExtraClasses.cpp).
void RegisterExtraClasses();
// The application object's (Application.cpp).
void HandleUiEventException(const std::exception& e);
Component* FindGlobalComponent(WideView name);

namespace {

void RegisterStandardClasses() {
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

[[maybe_unused]] const bool kApplicationHooks = [] {
  SetEventExceptionHandler(&HandleUiEventException);
  SetGlobalComponentFinder(&FindGlobalComponent);
  return true;
}();

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(platform_ui, &RegisterStandardClasses);

}  // namespace plat::ui
