/*
 * Records navigation instead of performing it: each Navigate call overwrites the stored address
 * and raises the counter, even when the address is the same as before.
 */
#include "platform/ui/WebBrowser.h"

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

const ClassInfo& WebBrowser::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<WebBrowser>(u"TWebBrowser", AbstractClass(u"TOleControl", &WinControl::StaticClass())).Register();
  return info;
}

WebBrowser::WebBrowser(Component* owner) : WinControl(owner) { SetBounds(0, 0, 300, 150); }

void WebBrowser::Navigate(WideView url) {
  location_ = WideString(url);
  ++navigations_;
}

}  // namespace plat::ui
