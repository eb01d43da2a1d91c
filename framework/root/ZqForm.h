#pragma once
// The root of every window and dialog: a ribbon window that, before any
// business logic, reads the install folder, the user's languages and second
// UI code page, registers its class list with the language dictionary, and
// offers class messages, code-page message dialogs and wide formatting.
//
// The window's components are declared in "TZqForm.xml"; a descendant's
// resource adds its own. InitComponents reads the resources of the whole
// class chain; descendants declare their members with PLAT_MEMBER.
#include "framework/root/ZqFormCore.h"
#include "platform/ui/Ribbon.h"

namespace plat::ui {
class BarManager;
}
namespace plat::ui {
class HintStyleController;
}

// The window-system command message and its minimise command.
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned SC_MINIMIZE = 61472;

class TZqForm : public plat::ui::RibbonForm, public ZqFormCore {
 public:
  PLAT_DECLARE_CLASS(TZqForm)
  explicit TZqForm(plat::Component* AOwner);

  // The ribbon form's border icons without the one of bit value $10.
  plat::ui::BorderIcons GetFormBorderIcons() const override;

  PLAT_MEMBER(plat::ui::Ribbon, dxRibbon1);
  PLAT_MEMBER(plat::ui::RibbonTab, RbTabOften);
  PLAT_MEMBER(plat::ui::BarManager, dxBarManager1);
  PLAT_MEMBER(plat::ui::HintStyleController, ZqHintStyleController);

  PLAT_HANDLER(FormCreate);
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(FormPaint) {}
  PLAT_HANDLER(FormResize);
  PLAT_HANDLER(FormActivate) {}

  // Class list and dictionary registration, then the dictionary's hint font.
  void TransInheritedClass();

  // Whether the ribbon draws the window's frame; switched off while a
  // minimised window runs in a remote session.
  bool RibbonNonClientDrawing() const { return FRibbonNonClientDrawing; }

 protected:
  void InitComponents() override;
  void WMSysCommand(plat::WinMessage& Message);

 private:
  void SetRibbonNonClientDrawing(bool v);
  bool FRibbonNonClientDrawing = true;
};
