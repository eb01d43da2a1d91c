#pragma once
// A small dialog used across the tests, and a fixture that installs a
// scripted driver and checks that no form outlives its test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/ClassInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"

namespace uitest {

using namespace plat;
using namespace plat::ui;
using plat::WideChar;
using plat::WideString;

// What the handlers of the test forms did, in order.
std::vector<std::string>& Events();
std::string U8(plat::WideView s);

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

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptedUiDriver driver;

 private:
  ScopedUiDriver scoped_{driver};
};

}  // namespace uitest
