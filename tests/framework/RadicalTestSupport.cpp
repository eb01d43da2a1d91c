/*
 * Puts a root business window on a fake shell for tests. SetUp lays down client settings, a
 * counting factory and canned query answers before any window exists; MakeForm then ties a new
 * window to the shell's task object, and StartForm goes on to initialise it. The window either
 * notes a pick-window request or passes it to the inherited handler.
 */
#include "tests/framework/RadicalTestSupport.h"

#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"

namespace formstest {

void TfrmTestRadical::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* c) {
  // Recording returns before the inherited handler, so Key keeps its value; a control named edtNo
  // adds F2:edtNo to slots, a null control adds F2: with nothing after it.
  if (recordSlots) return Record(u"F2", c);
  TfrmRadical::OpenF2Window(Key, c);
}
void TfrmTestRadical::OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* c) {
  if (recordSlots) return Record(u"F3", c);
  TfrmRadical::OpenF3Window(Key, c);
}
void TfrmTestRadical::OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* c) {
  if (recordSlots) return Record(u"F4", c);
  TfrmRadical::OpenF4Window(Key, c);
}
void TfrmTestRadical::OpenCtrlF2Window(plat::ui::Word& Key, plat::ui::WinControl* c) {
  if (recordSlots) return Record(u"CtrlF2", c);
  TfrmRadical::OpenCtrlF2Window(Key, c);
}
void TfrmTestRadical::OpenCtrlF3Window(plat::ui::Word& Key, plat::ui::WinControl* c) {
  if (recordSlots) return Record(u"CtrlF3", c);
  TfrmRadical::OpenCtrlF3Window(Key, c);
}
void TfrmTestRadical::OpenCtrlF4Window(plat::ui::Word& Key, plat::ui::WinControl* c) {
  if (recordSlots) return Record(u"CtrlF4", c);
  TfrmRadical::OpenCtrlF4Window(Key, c);
}

void RadicalTest::SetUp() {
  FormsTest::SetUp();
  WriteClientIni(
      "[Client Components]\nLangType=CHT\nRunMode=debug\nSmarTeamPATH=\\\\st\\share\n"
      "[Server Information]\nComputerName=127.0.0.1\n");
  // The lambda holds this, so the registration must not outlive the fixture. Each creation raises
  // the counter but hands out the same torset object.
  plat::winsys::RegisterFactory(u"TorsetC.Class1", [this] {
    ++torsetMade;
    return plat::DispatchPtr(torset);
  });
  plat::winsys::ClearShellOpened();
  // The program's row: caption (CHT), voucher, ..., company in column 5.
  Variant row = plat::VarArrayCreate({{0, 15}});
  // Both bounds are inclusive, so sixteen cells start as empty strings and columns not set below
  // still read as text.
  for (int i = 0; i <= 15; ++i) row[i] = WideString();
  row[0] = WideString(u"銷貨退回單");
  row[1] = WideString(u" VR01 ");
  row[5] = WideString(u"C01");
  row[9] = WideString(u"20240315");
  shell.AnswerQuery(u"ADMMB", u"06", plat::VarArrayOf({row}));
  SetDBVersion(u"HXDB16.0.0040");
  shell.SetSysInfo({{u"QXR002", u"TEST"}});
}

void RadicalTest::TearDown() {
  if (form) form->Free();
  form = nullptr;
  plat::winsys::UnregisterFactory(u"TorsetC.Class1");
  plat::winsys::ClearShellOpened();
  FormsTest::TearDown();
}

void RadicalTest::SetDBVersion(WideView tag) {
  shell.AnswerQuery(u"QXRME", u"01", plat::VarArrayOf({plat::VarArrayOf({Variant(WideString(tag))})}));
}

TfrmTestRadical* RadicalTest::MakeForm(RadicalOptions options, WideView name) {
  form = plat::Create<TfrmTestRadical>(nullptr, options);
  form->SetName(name);
  form->FBrain->SetWorkManager(shell.Task());
  return form;
}

Variant RadicalTest::HostArray(int count) {
  const Variant all[] = {
      Variant(u"U01"),
      Variant(u"C01"),
      Variant(u"DB01"),
      Variant(4711),
      plat::VarArrayOf({Variant(u"COP"), Variant(u"Y"), Variant(u"INV"), Variant(u"N"), Variant(u"ACR")}),
      Variant(u"10.0.0.7"),
      Variant(u"PC-07"),
      Variant(1),
      Variant(u"CNT01")};
  Variant a = plat::VarArrayCreate({{0, count - 1}});
  // count must not exceed the nine values above; 3 gives bounds 0 to 2 with U01, C01 and DB01.
  for (int i = 0; i < count; ++i) a[i] = all[i];
  return a;
}

TfrmTestRadical* RadicalTest::StartForm(RadicalOptions options) {
  MakeForm(options);
  // A failed Initialize marks the test as failed without stopping it, and the caller still gets
  // the window.
  EXPECT_TRUE(form->Initialize(HostArray(9)));
  return form;
}

bool RadicalTest::ClosePosted(TfrmRadical* f) const {
  for (const plat::winsys::Message& m : plat::winsys::PeekMessages(f->Handle()))
    if (m.message == 0x0010) return true;
  return false;
}

}  // namespace formstest
