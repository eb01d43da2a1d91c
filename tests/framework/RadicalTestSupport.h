#pragma once
// A root business window on the fake shell: a test window whose program ID
// and library mode the test chooses, the shell's answers for the program's
// caption, the company database's version tag and the system parameters,
// and a transaction manager registered under its ProgID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/root/RadicalCF.h"
#include "platform/com/DispatchTable.h"
#include "tests/framework/FormsTestSupport.h"

namespace formstest {

struct RadicalOptions {
  bool library = true;
  WideString programID = u"VORI09";
};

// The root business window with the module's file standing in for a
// library (or not) and a program ID of the test's choosing; it records the
// pick-window slots it was asked to run.
class TfrmTestRadical : public TfrmRadical {
 public:
  TfrmTestRadical(plat::Component* owner, RadicalOptions options) : TfrmRadical(owner), options_(options) {}

  bool RunsAsLibrary() const override { return options_.library; }
  WideString GetProgramID() override { return options_.programID; }

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenCtrlF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenCtrlF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenCtrlF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

  // "F2", "CtrlF3" ... with the name of the control, when recording.
  bool recordSlots = false;
  std::vector<WideString> slots;

 private:
  void Record(WideView slot, plat::ui::WinControl* c) {
    slots.push_back(WideString(slot) + u":" + (c ? c->Name() : WideString()));
  }
  RadicalOptions options_;
};

class RadicalTest : public FormsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window named frmVori09 (or as given), with the shell's task object.
  TfrmTestRadical* MakeForm(RadicalOptions options = {}, WideView name = u"frmVori09");
  // The nine values of the host: user, company, database, parent window,
  // system list, computer IP and name, work type, counter code.
  static Variant HostArray(int count);
  // Makes the form and initialises it with the nine values.
  TfrmTestRadical* StartForm(RadicalOptions options = {});
  // Whether a close request waits in the window's queue.
  bool ClosePosted(TfrmRadical* form) const;
  // The company database's version tag the shell answers.
  void SetDBVersion(WideView tag);

  runtimetest::FakeShell shell;
  plat::com::DispatchTablePtr torset = plat::com::DispatchTable::Create();
  int torsetMade = 0;
  TfrmTestRadical* form = nullptr;
};

}  // namespace formstest
