#pragma once
// The root of every window and dialog: a ribbon window that, before any
// business logic, reads the install folder, the user's languages and second
// UI code page, registers its class list with the language dictionary, and
// offers class messages, code-page message dialogs and wide formatting.
//
// The window's components are declared in "TZqForm.xml"; a descendant's
// resource adds its own. InitComponents reads the resources of the whole
// class chain; descendants declare their members with PLAT_MEMBER.
//
// Set-up: the resource binds OnCreate to FormCreate, published here once for
// every window on this root. FormCreate is the framework's set-up: each
// framework level overrides it and runs its base first. A window (a
// module's, a leaf dialog) leaves it alone and overrides SetupWindow, which
// runs once the whole set-up is done, or BeforeSetupWindow for what the
// set-up reads.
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

  PLAT_PUBLISH(FormCreate);
  virtual void FormCreate(plat::Component* Sender);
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
  // The window's own set-up: runs after the framework's (FormCreate of
  // every level) went through, so everything it prepares is there; not
  // when it failed. Empty here: a window overrides it and calls no base.
  virtual void SetupWindow() {}
  // What a window settles before the framework's set-up reads it (the data
  // source of a sub-detail grid, the kind a dialog registers its texts
  // under). Empty here: a window overrides it and calls no base.
  virtual void BeforeSetupWindow() {}

  void InitComponents() override;
  // OnCreate between the window's two hooks.
  void DoCreate() override;
  void WMSysCommand(plat::WinMessage& Message);

 private:
  void SetRibbonNonClientDrawing(bool v);
  bool FRibbonNonClientDrawing = true;
};
