#pragma once
// The person at the run-time designer of the base test window, as a mix-in
// of a fixture: while it lives, the window a design creates for its copy is
// a TfrmDesignTestWindow named frmTSTB01; once a design has started, the
// copy, the data module's designer and the person's picks and clicks.
#include <initializer_list>

#include "runtime/MainFormContract.h"
#include "tests/framework/BaseTestWindow.h"

namespace plat::ui {
class Designer;
}

namespace basetest {

class DesignSession {
 public:
  DesignSession();
  ~DesignSession();
  DesignSession(const DesignSession&) = delete;
  DesignSession& operator=(const DesignSession&) = delete;

  // Starts the design of the window; the picks below act on its copy.
  void StartDesign(TfrmDesignTestWindow* window);
  // The window whose design started last, and its copy in the designer.
  TfrmDesignTestWindow& DesignedWindow() const { return *window_; }
  TfrmDesignTestWindow& Copy() const;
  plat::ui::Designer& Designer() const;
  // Selects the copy's components of these names, the first alone.
  void Select(std::initializer_list<WideView> names) const;
  // The person's right click on the selection.
  void RightClick() const;
  // The done command of the design popup, and the messages it posts.
  void Done() const;

  // Frees a window with the design copy it may still hold.
  static void FreeWindow(TfrmDesignTestWindow* window);

 private:
  TfrmDesignTestWindow* window_ = nullptr;
  TfrmRadicalClass savedClass_ = nullptr;
};

}  // namespace basetest
