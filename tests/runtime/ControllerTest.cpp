// The controller protocol driven in-process against a small main form.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/DLLMTCtrller.h"
#include "runtime/LibraryExports.h"
#include "tests/platform/core/TestEnv.h"
#include "tests/runtime/TestMainForm.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using runtimetest::TestMainForm;

namespace {

// The argument every Init call in these tests passes. Element 4 is itself an array, so Init
// receives nested variant data as well as plain text and numbers.
Variant UserInfo() {
  return VarArrayOf({u"DS", u"DEMO", u"DEMODB", 0, VarArrayOf({u"WCA", u"PCC", u"EPS", u"COP", u"INV"}), u"10.0.0.8",
                     u"PC-08", 1, u"C01"});
}

using coretest::ExceptionText;

// Swaps the global form class for the test form around each test and records each state and sender
// the controller reports. The callback captures this and writes into states and senders, which are
// declared after ctrl and so destroyed before it. TearDown therefore has to free the controller
// explicitly.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("ERP_REGISTRY_FILE", dir.Native("registry.json"));
    savedFormClass = frmRadicalClass;
    frmRadicalClass = &runtimetest::CreateTestMainForm;
    // The settings for the next form are shared by all tests, so they are put back to their
    // defaults both here and in TearDown.
    runtimetest::NextTestMainForm() = {};
    ctrl = std::make_unique<TDLLMTCtrller>();
    ctrl->SetOnNotifyWorkState(TNotifyWorkStateEvent::From([this](std::int32_t state, TDLLBaseController* sender) {
      states.push_back(state);
      senders.push_back(sender);
    }));
  }
  void TearDown() override {
    // Freeing a controller that still has a form reports 0x140 and 0x130, so this must happen
    // while the fixture's vectors are alive. Processing messages afterwards completes deferred
    // frees, such as that of a form that closed itself, before the form class is put back.
    ctrl.reset();
    plat::ui::App().ProcessMessages();
    frmRadicalClass = savedFormClass;
    runtimetest::NextTestMainForm() = {};
  }

  // The cast is unchecked. It holds because SetUp makes CreateTestMainForm the form class; with no
  // form the result is null.
  TestMainForm* Form() const { return static_cast<TestMainForm*>(ctrl->MainForm()); }
  // Clears states so that tests see only what follows creation, without the 0x100 from Init;
  // senders keeps its entry. A failed ASSERT here leaves only Start, not the calling test.
  void Start() {
    ASSERT_EQ(ctrl->Init(UserInfo()), 0);
    states.clear();
  }

  coretest::TempDir dir;
  coretest::ScopedEnv env;
  plat::ui::ScriptedUiDriver driver;
  // Declared after driver, so it is destroyed first and the installed driver outlives its
  // registration.
  plat::ui::ScopedUiDriver useDriver{driver};
  TfrmRadicalClass savedFormClass = nullptr;
  std::unique_ptr<TDLLMTCtrller> ctrl;
  std::vector<std::int32_t> states;
  std::vector<TDLLBaseController*> senders;
};

// The position of a virtual operation in the table (Itanium C++ ABI: a
// pointer to a virtual member holds 1 + the byte offset of its slot).
template <class M>
std::ptrdiff_t Slot(M method) {
  struct Rep {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  };
  // Rep has to match the member pointer's size exactly, because the bytes are copied across below.
  static_assert(sizeof(M) == sizeof(Rep));
  Rep r;
  std::memcpy(&r, &method, sizeof r);
  // With 8-byte pointers, the operation in slot 3 lies at byte 24 and is held as 25, and (25 - 1)
  // / 8 gives 3. An even value is the address of a non-virtual function and gives -1, which
  // matches no expected slot.
  return r.ptr & 1 ? static_cast<std::ptrdiff_t>((r.ptr - 1) / sizeof(void*)) : -1;
}

TEST(ControllerTable, TheProtocolOperationsKeepTheSlotsHostsRelyOn) {
  using C = TDLLBaseController;
  // The order of this list is the expectation: an entry's index is the slot it must have. A new
  // virtual placed between GetHWnd (3) and Init (4) would move Init to 5 and shift everything
  // after it. A virtual destructor takes slots too, so it can't be declared ahead of these
  // operations.
  const std::vector<std::pair<const char*, std::ptrdiff_t>> slots = {
      {"GetVersion", Slot(&C::GetVersion)},
      {"GetVisible", Slot(&C::GetVisible)},
      {"SetVisible", Slot(&C::SetVisible)},
      {"GetHWnd", Slot(&C::GetHWnd)},
      {"Init", Slot(&C::Init)},
      {"QueryCondition", Slot(&C::QueryCondition)},
      {"SetFunction", Slot(&C::SetFunction)},
      {"ShowModal", Slot(&C::ShowModal)},
      {"Quit", Slot(&C::Quit)},
      {"GetInfo", Slot(&C::GetInfo)},
      {"IsClose", Slot(&C::IsClose)},
      {"GetErrorMessge", Slot(&C::GetErrorMessge)},
      {"WorkCreate", Slot(&C::WorkCreate)},
      {"WorkShow", Slot(&C::WorkShow)},
      {"WorkHide", Slot(&C::WorkHide)},
      {"WorkDestroy", Slot(&C::WorkDestroy)},
      {"WorkClose", Slot(&C::WorkClose)},
      {"NotifyWorkState", Slot(&C::NotifyWorkState)},
      {"EnterRun", Slot(&C::EnterRun)},
  };
  for (std::size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(slots[i].second, static_cast<std::ptrdiff_t>(i)) << slots[i].first;
}

TEST_F(ControllerTest, GetControllerNeedsTheControllerClassAndMakesANewControllerEachTime) {
  ASSERT_NE(DLLControllerClass, nullptr);  // the controller unit registered itself at start-up
  const TDLLControllerClass saved = DLLControllerClass;
  DLLControllerClass = nullptr;
  // The delete only matters if GetController fails to raise; it then keeps the unexpected
  // controller from leaking.
  EXPECT_EQ(ExceptionText([] { delete GetController(); }),
            u"QXR DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
  DLLControllerClass = saved;

  std::unique_ptr<TDLLBaseController> a(GetController());
  std::unique_ptr<TDLLBaseController> b(GetController());
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a.get(), b.get());
  // Only a is initialised. That b still answers closed shows that the form belongs to one
  // controller and isn't shared between them.
  ASSERT_EQ(a->Init(UserInfo()), 0);
  EXPECT_FALSE(a->IsClose());
  EXPECT_TRUE(b->IsClose());
}

TEST_F(ControllerTest, InitWithoutAFormClassRaisesAndCreatesNothing) {
  // Needs no restoring here, since TearDown puts back the class saved in SetUp.
  frmRadicalClass = nullptr;
  EXPECT_EQ(ExceptionText([this] { ctrl->Init(UserInfo()); }),
            u"QXR DLL Internal Error :\rNot Assign \"frmRadicalClass\" varible");
  EXPECT_TRUE(ctrl->IsClose());
  EXPECT_TRUE(states.empty());
}

TEST_F(ControllerTest, InitCreatesOneFormHandsItTheTaskObjectAndReportsCreation) {
  auto task = plat::com::DispatchTable::Create();
  ctrl->SetManager(Variant(plat::DispatchPtr(task)));
  ASSERT_EQ(ctrl->Init(UserInfo()), 0);
  TestMainForm* form = Form();
  ASSERT_NE(form, nullptr);
  // Identical, not merely equal: the form must hold the same task object that the host gave the
  // controller before Init.
  EXPECT_TRUE(form->FBrain->WorkManager().Identical(ctrl->Manager()));
  EXPECT_EQ(states, std::vector<std::int32_t>{0x100});
  EXPECT_EQ(senders, std::vector<TDLLBaseController*>{ctrl.get()});

  // A second Init keeps the existing form and initialises it again, hence two InitializeCalls, but
  // reports no second 0x100.
  EXPECT_EQ(ctrl->Init(UserInfo()), 0);
  EXPECT_EQ(Form(), form);
  EXPECT_EQ(form->InitializeCalls, 2);
  EXPECT_EQ(states, std::vector<std::int32_t>{0x100});
}

TEST_F(ControllerTest, AFailedStartAnswersANegativeMessageNumberOrMinusOne) {
  struct Case {
    int messageID;
    std::int32_t expected;
  };
  // A negative message number is passed through, so -10 answers -10. Zero and positive numbers
  // become -1, so a failed start can't be mistaken for the 0 of success.
  for (const Case c : {Case{-10, -10}, Case{0, -1}, Case{5, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.messageID);
    runtimetest::NextTestMainForm() = {true, c.messageID, u"start refused"};
    TDLLMTCtrller controller;
    EXPECT_EQ(controller.Init(UserInfo()), c.expected);
    // The form survives a failed start, and the host can still ask the controller for the error
    // text afterwards.
    EXPECT_FALSE(controller.IsClose());
    EXPECT_EQ(controller.GetErrorMessge(), u"start refused");
  }
}

TEST_F(ControllerTest, ErrorsOfTheFormConstructorReachTheHostAndLeaveNoForm) {
  runtimetest::NextTestMainForm().failConstruction = true;
  EXPECT_EQ(ExceptionText([this] { ctrl->Init(UserInfo()); }), u"TestMainForm: construction refused");
  EXPECT_TRUE(ctrl->IsClose());
  // The 0x100 notice belongs to a form that was created, so a constructor that throws must not
  // produce it.
  EXPECT_TRUE(states.empty());
}

TEST_F(ControllerTest, ButtonStateBitsOnlyRemoveWorkStyles) {
  struct Case {
    std::int32_t buttons;
    std::uint16_t expected;
  };
  // wsAdd $1 wsEdit $2 wsQuery $4 wsDelete $8 wsPrint $10 wsConfirm $20
  // wsUnConfirm $40 wsInValid $80 wsOther $100 wsBase $200 wsDesign $400
  const std::vector<Case> cases = {
      {0, 0x700},    {256, 0x500},  {255, 0x7FF},  {257, 0x701},  {0x01, 0x701}, {0x02, 0x708}, {0x04, 0x704},
      {0x08, 0x702}, {0x10, 0x710}, {0x20, 0x720}, {0x40, 0x740}, {0x80, 0x780}, {-1, 0x7FF},   {512, 0x700},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    // Refilled for every case, because SetFunction only takes styles away and the previous case's
    // losses would carry over.
    Form()->FWorkStyle = c_AllWorkStyles;
    ASSERT_EQ(ctrl->SetFunction(1, c.buttons, Variant()), 0);
    EXPECT_EQ(Form()->FWorkStyle.Bits(), c.expected);
    // The form re-evaluates its buttons after the pruning.
    EXPECT_EQ(Form()->ButtomStates.back().Bits(), c.expected);
  }
  // Pruning accumulates: 0 leaves 0x700, and the following 255, which permits all eight low
  // styles, can't bring the lost ones back.
  Form()->FWorkStyle = c_AllWorkStyles;
  ctrl->SetFunction(1, 0, Variant());
  ctrl->SetFunction(1, 255, Variant());
  EXPECT_EQ(Form()->FWorkStyle.Bits(), 0x700);
}

TEST_F(ControllerTest, FunctionNumbersSetTheActionAndOnlySomeCarryTheirValue) {
  struct Case {
    std::int32_t function;
    TSetAction action;
    bool takesValue;
  };
  // Numbers without an action of their own, including 0 and negatives, set saNone and still answer
  // 0. Only 1, 7, 8, 10 and 13 store the value; the others leave the earlier data in place.
  const std::vector<Case> cases = {
      {1, saAdd, true},     {2, saDelete, false}, {3, saEdit, false},  {4, saConfirm, false},
      {5, saPrint, false},  {6, saNone, false},   {7, saAddOne, true}, {8, saEditOne, true},
      {9, saNone, false},   {10, saQuery, true},  {11, saNone, false}, {12, saDesign, false},
      {13, saAddTwo, true}, {14, saNone, false},  {0, saNone, false},  {-3, saNone, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    // No case expects saDirect, so an action that SetFunction failed to set would show up.
    Form()->FSetAction = saDirect;
    Form()->FActionData = u"old";
    ASSERT_EQ(ctrl->SetFunction(c.function, 255, u"new"), 0);
    EXPECT_EQ(Form()->FSetAction, c.action);
    EXPECT_EQ(Form()->FActionData.ToString(), c.takesValue ? u"new" : u"old");
  }
}

TEST_F(ControllerTest, QueryConditionTakesTheTextOfElementOneOrOfItsFirstElement) {
  struct Case {
    const char* name;
    Variant cond;
    std::int32_t result;
    const char16_t* condition;
  };
  // An unassigned element counts as empty text and succeeds, while null fails at either level.
  // Only one level of nesting is followed, so an array inside the inner array is refused. The
  // bounds 0 to -1 make an array with no elements, which has no first element to take.
  const std::vector<Case> cases = {
      {"text", VarArrayOf({u"x", u"TC001='A'"}), 0, u"TC001='A'"},
      {"nested", VarArrayOf({u"x", VarArrayOf({u"TC002>1", u"y"})}), 0, u"TC002>1"},
      {"number", VarArrayOf({u"x", 5}), 0, u"5"},
      {"unassigned element", VarArrayOf({u"x", Variant()}), 0, u""},
      {"one element", VarArrayOf({u"x"}), -1, u"before"},
      {"null", Variant::Null(), -1, u"before"},
      {"scalar", Variant(u"TC001='A'"), -1, u"before"},
      {"null element", VarArrayOf({u"x", Variant::Null()}), -1, u"before"},
      {"null inside", VarArrayOf({u"x", VarArrayOf({Variant::Null(), u"y"})}), -1, u"before"},
      {"empty inside", VarArrayOf({u"x", plat::VarArrayCreate({{0, -1}})}), -1, u"before"},
      {"array inside", VarArrayOf({u"x", VarArrayOf({VarArrayOf({u"a"})})}), -1, u"before"},
  };
  EXPECT_EQ(ctrl->QueryCondition(VarArrayOf({u"x", u"c"})), -1);  // no form yet
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker that shows a refused condition leaves the form's earlier one unchanged.
    Form()->FCondition = u"before";
    EXPECT_EQ(ctrl->QueryCondition(c.cond), c.result);
    EXPECT_EQ(Form()->FCondition, c.condition);
  }
}

TEST_F(ControllerTest, QuitModesDecideTheClosedStateAndTheQuitMode) {
  struct Case {
    std::int32_t mode;
    bool visible;
    std::vector<std::int32_t> states;
    int ownCloseCalls;
    int quitModeAtDestroy;
  };
  // Mode 0 goes through the form's close handler, which adds 0x140 and one OwnCloseCalls. The
  // other modes destroy the form directly, and only 2 is passed on as the form's quit mode; 7
  // behaves like 1. A visible form reports 0x120 before 0x130.
  const std::vector<Case> cases = {
      {0, false, {0x140, 0x130}, 1, 0}, {0, true, {0x140, 0x120, 0x130}, 1, 0}, {1, false, {0x130}, 0, 0},
      {2, false, {0x130}, 0, 2},        {2, true, {0x120, 0x130}, 0, 2},        {7, false, {0x130}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.visible ? " visible" : ""));
    // The same controller is started again for each case, which works because the previous Quit
    // left it without a form.
    Start();
    if (c.visible) ctrl->SetVisible(c_bTrue);
    states.clear();
    int closeCalls = -1, quitMode = -1;
    // The counters are read while the form is being destroyed, since it no longer exists once Quit
    // returns. The initial -1 would remain if the handler never ran.
    Form()->OnOwnDestroy = [&](TestMainForm& f) {
      closeCalls = f.OwnCloseCalls;
      quitMode = f.FQuitMode;
    };
    ctrl->Quit(c.mode);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(closeCalls, c.ownCloseCalls);
    EXPECT_EQ(quitMode, c.quitModeAtDestroy);
    EXPECT_TRUE(ctrl->IsClose());
  }
}

TEST_F(ControllerTest, TheDestroyNoticeIsMessage1027WhenTheHostGaveItsWindowAndProgramNumber) {
  struct Case {
    bool window;
    std::int32_t program;
    bool posted;
  };
  // Both the window and a non-zero program number are needed. The posted message then replaces the
  // 0x130 callback, so the host gets one notice or the other, not both. The program number travels
  // as the first message parameter.
  for (const Case c : {Case{true, 7, true}, Case{true, 0, false}, Case{false, 7, false}}) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " program " << c.program);
    const plat::winsys::HWND host = plat::winsys::AllocateHandle();
    // Both fields are written in every case, because the controller is reused and would otherwise
    // keep the previous case's values.
    ctrl->FPellamMainFormhandle = c.window ? host : 0;
    ctrl->FPellamProgramID = c.program;
    Start();
    ctrl->Quit(0);
    const auto messages = plat::winsys::TakeMessages(host);
    if (c.posted) {
      EXPECT_EQ(states, std::vector<std::int32_t>{0x140});
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], (plat::winsys::Message{host, 1027, 7, 0}));
    } else {
      EXPECT_EQ(states, (std::vector<std::int32_t>{0x140, 0x130}));
      EXPECT_TRUE(messages.empty());
    }
    plat::winsys::ReleaseHandle(host);
  }
}

TEST_F(ControllerTest, AfterTheFormIsGoneEveryOperationGivesItsNoFormAnswer) {
  Start();
  ctrl->Quit(1);
  // A preset value shows that a failing GetInfo doesn't write to its output argument.
  Variant info = u"untouched";
  EXPECT_EQ(ctrl->GetInfo(info), -1);
  EXPECT_EQ(info.ToString(), u"untouched");
  EXPECT_EQ(ctrl->SetFunction(1, 255, Variant()), -1);
  EXPECT_EQ(ctrl->QueryCondition(VarArrayOf({u"x", u"c"})), -1);
  EXPECT_TRUE(ctrl->IsClose());
  EXPECT_EQ(ctrl->Visible(), c_bFalse);
  EXPECT_EQ(ctrl->HWnd(), 0);
  EXPECT_EQ(ctrl->GetErrorMessge(), u"");
  EXPECT_EQ(ctrl->Version(), u"");
  EXPECT_TRUE(ctrl->ShowModal().IsEmpty());
  ctrl->SetVisible(c_bTrue);
  states.clear();
  // With no form left, Quit has nothing to report. TearDown relies on the same when it frees a
  // controller that has already quit.
  ctrl->Quit(0);
  EXPECT_TRUE(states.empty());
}

TEST_F(ControllerTest, AFormThatFreesItselfHandsBackItsResultsAndLeavesTheController) {
  Start();
  ctrl->SetFunction(10, 255, u"query data");
  ctrl->SetVisible(c_bTrue);
  TestMainForm* form = Form();
  form->Close();  // the form's own close handler frees it
  EXPECT_FALSE(ctrl->IsClose());
  // Close only schedules the free, so the controller still has its form until messages are
  // processed. After this call the form pointer dangles and must not be used; the results are read
  // from the controller instead.
  plat::ui::App().ProcessMessages();
  EXPECT_TRUE(ctrl->IsClose());
  EXPECT_EQ(states, (std::vector<std::int32_t>{0x110, 0x140, 0x120, 0x130}));
  EXPECT_EQ(ctrl->ReturnCode(), 1);
  ASSERT_TRUE(ctrl->ActionResult().IsArray());
  EXPECT_EQ(ctrl->ActionResult()[0].ToInt(), saQuery);
  EXPECT_EQ(ctrl->ActionResult()[1].ToString(), u"query data");
}

TEST_F(ControllerTest, TheFormsOwnHandlersAreSavedOnceAndRunBeforeEachState) {
  Start();
  ASSERT_EQ(ctrl->Init(UserInfo()), 0);  // a second Init must not wrap the handlers again
  TestMainForm* form = Form();
  std::vector<int> ownShowsAtState;
  // Replaces the fixture's callback, so senders is no longer filled. Recording the form's own show
  // count at each state proves the order: it is already 1 when 0x110 arrives.
  ctrl->SetOnNotifyWorkState(TNotifyWorkStateEvent::From([&](std::int32_t state, TDLLBaseController*) {
    states.push_back(state);
    ownShowsAtState.push_back(form->OwnShowCalls);
  }));
  ctrl->SetVisible(c_bTrue);
  ctrl->SetVisible(c_bFalse);
  EXPECT_EQ(form->OwnShowCalls, 1);
  EXPECT_EQ(form->OwnHideCalls, 1);
  EXPECT_EQ(states, (std::vector<std::int32_t>{0x110, 0x120}));
  EXPECT_EQ(ownShowsAtState.front(), 1);
  // Quits while the locals captured by reference are still alive. Left to TearDown, the closing
  // notices would run the callback on a destroyed vector.
  ctrl->Quit(1);
}

TEST_F(ControllerTest, VisibleShowsRestoresAMinimisedWindowAndHidesAgain) {
  Start();
  TestMainForm* form = Form();
  form->SetWindowState(plat::ui::wsMinimized);
  EXPECT_EQ(ctrl->Visible(), c_bFalse);
  ctrl->SetVisible(c_bTrue);
  EXPECT_EQ(ctrl->Visible(), c_bTrue);
  EXPECT_EQ(form->GetWindowState(), plat::ui::wsNormal);
  EXPECT_TRUE(form->Active());
  EXPECT_NE(ctrl->HWnd(), 0);
  EXPECT_EQ(ctrl->HWnd(), form->Handle());
  ctrl->SetVisible(c_bFalse);
  EXPECT_EQ(ctrl->Visible(), c_bFalse);
  // Restoring the minimised window adds no state of its own: one show and one hide are reported.
  EXPECT_EQ(states, (std::vector<std::int32_t>{0x110, 0x120}));
}

TEST_F(ControllerTest, ShowModalHandsBackTheFormsActionResult) {
  Start();
  ctrl->SetFunction(8, 255, u"row 3");
  ctrl->QueryCondition(VarArrayOf({u"x", u"TC001='A'"}));
  // The scripted driver stands in for the user, so the call returns by itself. The result holds
  // the action, its data and the condition, in that order.
  const Variant result = ctrl->ShowModal();
  ASSERT_TRUE(result.IsArray());
  EXPECT_EQ(result[0].ToInt(), saEditOne);
  EXPECT_EQ(result[1].ToString(), u"row 3");
  EXPECT_EQ(result[2].ToString(), u"TC001='A'");
  // There is no 0x130: the modal run closes and hides the form but doesn't report it destroyed.
  EXPECT_EQ(states, (std::vector<std::int32_t>{0x110, 0x140, 0x120}));
  ASSERT_EQ(driver.Modals().size(), 1u);
  EXPECT_EQ(driver.Modals()[0].formName, u"frmTsti01");
}

TEST_F(ControllerTest, GetInfoGivesUserCompanyProgramAndCaption) {
  Start();
  Form()->FBrain->SetUserID(u"DS");
  Form()->FBrain->SetCompanyID(u"DEMO");
  Variant info;
  ASSERT_EQ(ctrl->GetInfo(info), 0);
  ASSERT_EQ(plat::VarArrayDimCount(info), 1);
  EXPECT_EQ(plat::VarArrayLowBound(info, 1), 0);
  EXPECT_EQ(plat::VarArrayHighBound(info, 1), 3);
  EXPECT_EQ(info[0].ToString(), u"DS");
  EXPECT_EQ(info[1].ToString(), u"DEMO");
  EXPECT_EQ(info[2].ToString(), u"TSTI01");
  EXPECT_EQ(info[3].ToString(), Form()->FBrain->GetFormCaption());
  EXPECT_TRUE(plat::StartsStr(u"1.0.0.", ctrl->Version()));
}

TEST_F(ControllerTest, FreeingTheControllerQuitsAsMode0) {
  Start();
  bool destroyed = false;
  Form()->OnOwnDestroy = [&](TestMainForm&) { destroyed = true; };
  // The destructor has to do the quitting. The states match those of Quit(0) on a hidden form, and
  // TearDown's later reset finds an empty pointer.
  ctrl.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(states, (std::vector<std::int32_t>{0x140, 0x130}));
}

TEST_F(ControllerTest, AHostCallbackFailingOnTheDestroyNoticeDoesNotStopTheQuit) {
  Start();
  ctrl->SetOnNotifyWorkState(TNotifyWorkStateEvent::From([this](std::int32_t state, TDLLBaseController*) {
    states.push_back(state);
    // The state is recorded before the throw, so the check below proves the callback was reached
    // and its exception was held back inside Quit.
    if (state == 0x130) throw plat::Exception(u"host failed");
  }));
  EXPECT_NO_THROW(ctrl->Quit(1));
  EXPECT_TRUE(ctrl->IsClose());
  EXPECT_EQ(states, std::vector<std::int32_t>{0x130});
}

TEST_F(ControllerTest, FinalisingTheLibraryFreesTheWindowsItStillHas) {
  plat::ui::Form* owner = plat::Create<plat::ui::Form>(nullptr);
  plat::Create<plat::ui::Form>(owner);  // owned: freed with its owner
  TMainFormContract* loose = runtimetest::CreateTestMainForm(nullptr);
  bool destroyed = false;
  static_cast<TestMainForm*>(loose)->OnOwnDestroy = [&](TestMainForm&) { destroyed = true; };
  // The owner, its owned form and the loose one; the fixture's controller has no form because
  // Start wasn't called. Finalising must cope with the owned form disappearing together with its
  // owner.
  ASSERT_EQ(plat::ui::App().FormCount(), 3);
  dxFinalize();
  EXPECT_EQ(plat::ui::App().FormCount(), 0);
  EXPECT_TRUE(destroyed);
  // Undoes the finalising, so that TearDown and later tests in this process run with the library
  // initialised.
  dxInitialize();
}

}  // namespace
