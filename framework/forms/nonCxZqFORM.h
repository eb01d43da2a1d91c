#pragma once
// The plain window base: a standard window (no ribbon, bar manager or hint
// style controller) with the root form's language, code-page and class
// message services.
#include "framework/forms/ZqFormCore.h"
#include "platform/ui/Form.h"

class TnonCxZqForm : public plat::ui::Form, public ZqFormCore {
 public:
  PLAT_DECLARE_CLASS()
  explicit TnonCxZqForm(plat::Component* AOwner);

  void FormCreate(plat::Component* Sender);
  void FormShow(plat::Component* Sender);
  void FormPaint(plat::Component* Sender) {}
  void FormResize(plat::Component* Sender) {}
  void FormActivate(plat::Component* Sender) {}

  // Class list and dictionary registration, up to this class.
  void TransInheritedClass();

 protected:
  void InitComponents() override;
};
