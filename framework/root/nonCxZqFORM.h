#pragma once
// The plain window base: a standard window (no ribbon, bar manager or hint
// style controller) with the root form's language, code-page and class
// message services.
#include "framework/root/ZqFormCore.h"
#include "platform/ui/Form.h"

class TnonCxZqForm : public plat::ui::Form, public ZqFormCore {
 public:
  PLAT_DECLARE_CLASS(TnonCxZqForm)
  explicit TnonCxZqForm(plat::Component* AOwner);

  PLAT_HANDLER(FormCreate);
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(FormPaint) {}
  PLAT_HANDLER(FormResize) {}
  PLAT_HANDLER(FormActivate) {}

  // Class list and dictionary registration, up to this class.
  void TransInheritedClass();

 protected:
  void InitComponents() override;
};
