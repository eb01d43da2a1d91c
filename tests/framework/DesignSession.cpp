/*
 * Puts its own factory in frmRadicalClass for the session's life, so that the copy DoMyDesign
 * creates is a test window. StartDesign has to come first: the other steps reach the copy, the
 * designer and the menu through window_, which is null until then. A failed ASSERT in these
 * helpers ends the helper only, and the calling test goes on.
 */
#include "tests/framework/DesignSession.h"

#include <gtest/gtest.h>

#include "platform/ui/Designer.h"
#include "platform/ui/Menus.h"
#include "platform/winsys/WinSys.h"

namespace basetest {

DesignSession::DesignSession() : savedClass_(frmRadicalClass) {
  frmRadicalClass = [](plat::Component* owner) -> TMainFormContract* {
    auto* f = plat::Create<TfrmDesignTestWindow>(owner);
    f->SetName(u"frmTSTB01");
    return f;
  };
}

// The class is put back only after the fixture's windows are gone.
DesignSession::~DesignSession() { frmRadicalClass = savedClass_; }

void DesignSession::StartDesign(TfrmDesignTestWindow* window) {
  window_ = window;
  ASSERT_TRUE(window->DoMyDesign(-1));
  ASSERT_NE(window->FMyFormStyle, nullptr);
}

// The cast holds because the factory set in the constructor makes TfrmDesignTestWindow objects.
TfrmDesignTestWindow& DesignSession::Copy() const { return *static_cast<TfrmDesignTestWindow*>(window_->FMyFormStyle); }

plat::ui::Designer& DesignSession::Designer() const { return *window_->FDM->zFormDesigner1; }

void DesignSession::Select(std::initializer_list<WideView> names) const {
  bool first = true;
  for (WideView name : names) {
    plat::Component* c = Copy().FindComponent(name);
    ASSERT_NE(c, nullptr) << plat::U8(name);
    ASSERT_TRUE(first ? Designer().Select(c) : Designer().AddSelection(c)) << plat::U8(name);
    first = false;
  }
}

void DesignSession::RightClick() const { ASSERT_TRUE(Designer().ShowPopupMenu(10, 10)); }

void DesignSession::Done() const {
  ASSERT_TRUE(window_->NClose->UserClick());
  plat::winsys::ProcessMessages();
}

void DesignSession::FreeWindow(TfrmDesignTestWindow* window) {
  // The copy goes first, as the pointer to it is a field of the window freed next.
  if (window->FMyFormStyle) window->FMyFormStyle->Free();
  window->Free();
}

}  // namespace basetest
