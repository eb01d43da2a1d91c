#pragma once
// The plain window base: a standard window (no ribbon, bar manager or hint
// style controller) with the root form's language, code-page and class
// message services.
#include "framework/forms/ZqFormCore.h"
#include "platform/ui/Form.h"

class TnonCxZqForm : public plat::ui::Form, public ZqFormCore {
 public:
  PLAT_UI_DECLARE_CLASS()
  explicit TnonCxZqForm(plat::ui::Component* AOwner);

  void FormCreate(plat::ui::Component* Sender);
  void FormShow(plat::ui::Component* Sender);
  void FormPaint(plat::ui::Component* Sender) {}
  void FormResize(plat::ui::Component* Sender) {}
  void FormActivate(plat::ui::Component* Sender) {}

  // Class list and dictionary registration, up to this class.
  void TransInheritedClass();

 protected:
  void InitComponents() override;
};
