#pragma once
// A small dialog used across the tests, fixtures that install a scripted
// driver and check that no form outlives its test, and readers of what the
// driver and the controls show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/ClassInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/platform/object/ObjectTestSupport.h"

namespace uitest {

using namespace plat;
using namespace plat::ui;
using objecttest::Events;
using plat::U8;
using plat::WideChar;
using plat::WideString;

// Caption "Test"; a top panel with edName, edCode and chkFlag; btnOK (mrOk,
// default) and btnCancel (mrCancel, cancel) on the form; a label naming
// edName. OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnClose,
// OnCloseQuery and OnDestroy are bound by name, as a window resource would.
class TestForm : public Form {
 public:
  PLAT_DECLARE_CLASS()
  explicit TestForm(Component* owner);

  Panel* pnlTop;
  Edit* edName;
  Edit* edCode;
  CheckBox* chkFlag;
  Label* lblName;
  Button* btnOK;
  Button* btnCancel;

  // Set by tests to steer the handlers.
  CloseAction closeAction = caHide;
  bool refuseClose = false;
  int counter = 0;
  std::vector<WinMessage> messages;

  void FormCreate(Component* Sender);
  void FormShow(Component* Sender);
  void FormHide(Component* Sender);
  void FormActivate(Component* Sender);
  void FormDeactivate(Component* Sender);
  void FormClose(Component* Sender, CloseAction& Action);
  void FormCloseQuery(Component* Sender, bool& CanClose);
  void FormDestroy(Component* Sender);
  void EditChange(Component* Sender);
  void WMPick(WinMessage& m);
};

class UiTest : public objecttest::ObjectTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptedUiDriver driver;

 private:
  ScopedUiDriver scoped_{driver};
};

// A named component of the form; a control is put on `parent`, the form when
// none is given.
template <class T>
T* Add(Form& form, const char16_t* name, WinControl* parent = nullptr) {
  T* c = plat::Create<T>(&form);
  c->SetName(name);
  if (Control* control = c->AsControl()) control->SetParent(parent ? parent : &form);
  return c;
}

// The test form, shown; the log holds nothing of the showing.
class ShownFormTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T* Add(const char16_t* name, WinControl* parent = nullptr) {
    return uitest::Add<T>(*form, name, parent);
  }

  Owned<TestForm> form;
};

// The codes of the coded messages shown so far ("E000038" ...).
std::vector<WideString> MessageCodes(const ScriptedUiDriver& driver);

// Where a control lies, to compare and to print.
struct Bounds {
  int left, top, width, height;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};
Bounds BoundsOf(const Control& c);
void PrintTo(const Bounds& b, std::ostream* os);

}  // namespace uitest
