#pragma once
// A web browser on a window. This platform has no browser engine: the
// control keeps the address it was last sent to and shows nothing; a
// renderer draws it as an empty area.
#include "platform/ui/Control.h"

namespace plat::ui {

class WebBrowser : public WinControl {
 public:
  PLAT_DECLARE_CLASS()
  explicit WebBrowser(Component* owner);

  // Goes to the address (a file name or a URL): kept as the location, the
  // count of navigations raised by one.
  void Navigate(WideView url);
  const WideString& LocationURL() const { return location_; }
  int NavigateCount() const { return navigations_; }

 private:
  WideString location_;
  int navigations_ = 0;
};

}  // namespace plat::ui
