/*
 * Works out which answers a message request allows and finds the driver that gives them. The
 * installed pointer lives in the window system's process-wide slot, and a static decliner stands
 * in while that slot is null.
 */
#include "platform/ui/UiDriver.h"

#include "platform/winsys/WinSys.h"

namespace plat::ui {

UiDriver::~UiDriver() = default;

std::vector<MsgDlgBtn> ButtonsInOrder(MsgDlgButtons buttons) {
  std::vector<MsgDlgBtn> out;
  // Follows the enumeration from mbYes to mbClose, so the set carries no order of its own.
  for (int b = mbYes; b <= mbClose; ++b)
    if (buttons.Contains(static_cast<MsgDlgBtn>(b))) out.push_back(static_cast<MsgDlgBtn>(b));
  return out;
}

ModalResult DefaultAnswer(const MessageRequest& r) {
  // A default button that is not in the set, or whose result is mrNone, is passed over for the
  // first button with a result.
  if (r.defaultButton && r.buttons.Contains(*r.defaultButton) && ButtonModalResult(*r.defaultButton) != mrNone)
    return ButtonModalResult(*r.defaultButton);
  for (MsgDlgBtn b : ButtonsInOrder(r.buttons))
    if (ButtonModalResult(b) != mrNone) return ButtonModalResult(b);
  return mrOk;
}

bool IsAnswerOf(const MessageRequest& r, ModalResult answer) {
  if (r.buttons.Empty()) return answer == mrOk;
  for (MsgDlgBtn b : ButtonsInOrder(r.buttons))
    if (ButtonModalResult(b) == answer && answer != mrNone) return true;
  return false;
}

UiDriver& CurrentDriver() {
  if (UiDriver* d = CurrentUiDriver()) return *d;
  static DeclineUiDriver nobody;
  return nobody;
}

void SetUiDriver(UiDriver* driver) { winsys::SetUiDriverSlot(driver); }

UiDriver* CurrentUiDriver() { return static_cast<UiDriver*>(winsys::UiDriverSlot()); }

// Only the pointer is kept, so the driver must outlive the scope; nested scopes must end in
// reverse order.
ScopedUiDriver::ScopedUiDriver(UiDriver& driver) : saved_(CurrentUiDriver()) { SetUiDriver(&driver); }

ScopedUiDriver::~ScopedUiDriver() { SetUiDriver(saved_); }

}  // namespace plat::ui
