/*
 * Carries the host's commands to a module's single main form and passes the form's show, hide,
 * close and destroy events back as work states. Init creates the form through the module's factory
 * and puts this controller's handlers in front of the form's own; until then the other commands do
 * nothing or return an empty or failure value. The form pointer is the shared state: WorkDestroy
 * clears it, so code that may have freed the form tests it again before using it.
 */
#include "runtime/DLLMTCtrller.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "runtime/Brokers.h"
#include "runtime/LibraryExports.h"
#include "runtime/MainFormContract.h"

using plat::Component;
using plat::NotifyEvent;
using plat::Variant;
using plat::WideString;
using plat::ui::CloseAction;
using plat::ui::CloseEvent;

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this unit and could not be referred to at link time.
const char erp_unit_DLLMTCtrller = 0;

namespace {

TDLLBaseController* NewDLLMTCtrller() { return new TDLLMTCtrller; }

// The unit's start-up step: interactive modules are driven by this controller.
const bool c_bRegistered = [] {
  // Runs during static initialisation, so the factory is in place without any call from the
  // module.
  DLLControllerClass = &NewDLLMTCtrller;
  return true;
}();

// nButtonState bit n clears the n-th of these.
constexpr TWorkStyle c_ButtonStyles[8] = {wsAdd, wsDelete, wsQuery, wsEdit, wsPrint, wsConfirm, wsUnConfirm, wsInValid};

// The action a function number asks for, and whether its value goes along.
struct FunctionAction {
  TSetAction action;
  bool takesValue;
};

// Numbers without a case, such as 6, 9 and 11, give saNone, which SetFunction still stores and
// answers with 0.
FunctionAction ActionOf(std::int32_t nFunctionID) {
  switch (nFunctionID) {
    case 1: return {saAdd, true};
    case 2: return {saDelete, false};
    case 3: return {saEdit, false};
    case 4: return {saConfirm, false};
    case 5: return {saPrint, false};
    case 7: return {saAddOne, true};
    case 8: return {saEditOne, true};
    case 10: return {saQuery, true};
    case 12: return {saDesign, false};
    case 13: return {saAddTwo, true};
    default: return {saNone, false};
  }
}

}  // namespace

TDLLMTCtrller::~TDLLMTCtrller() {
  if (!c_frmRadical) return;
  try {
    Quit(0);
  } catch (...) {
    // Nothing may leave a destructor; the form is gone either way.
  }
}

WideString TDLLMTCtrller::GetVersion() { return c_frmRadical ? c_frmRadical->FProgver : WideString(); }

TWordBool TDLLMTCtrller::GetVisible() { return c_frmRadical && c_frmRadical->Window().Visible() ? c_bTrue : c_bFalse; }

void TDLLMTCtrller::SetVisible(TWordBool Value) {
  if (!c_frmRadical) return;
  plat::ui::Form& form = c_frmRadical->Window();
  form.SetVisible(Value != 0);
  if (Value != 0) {
    if (form.GetWindowState() == plat::ui::wsMinimized) form.SetWindowState(plat::ui::wsNormal);
    form.BringToFront();
  }
}

std::int32_t TDLLMTCtrller::GetHWnd() { return c_frmRadical ? c_frmRadical->Window().Handle() : 0; }

std::int32_t TDLLMTCtrller::Init(const Variant& Value) {
  if (!c_frmRadical) {
    if (!frmRadicalClass) throw plat::Exception(u"QXR DLL Internal Error :\rNot Assign \"frmRadicalClass\" varible");
    c_frmRadical = frmRadicalClass(nullptr);
    // Done only when the form is created and before Initialize runs, so the host has to set
    // Manager before its first Init.
    if (c_frmRadical->FBrain) c_frmRadical->FBrain->SetWorkManager(Manager());
    WorkCreate();
  }
  HookForm();
  TMainFormContract* form = c_frmRadical;
  if (form->Initialize(Value)) return 0;
  // A start that failed may have freed the form already.
  if (!c_frmRadical) return -1;
  // A negative message ID is passed on as the result, so -7 returns -7, while 0 or 5 becomes -1
  // and cannot be taken for success.
  return form->FClassMessageID < 0 ? form->FClassMessageID : -1;
}

// Once per form: a later Init finds the controller's handlers in place and
// keeps what was saved the first time.
void TDLLMTCtrller::HookForm() {
  plat::ui::Form& form = c_frmRadical->Window();
  const NotifyEvent show = NotifyEvent::Bind<&TDLLMTCtrller::WorkShow>(this);
  const NotifyEvent hide = NotifyEvent::Bind<&TDLLMTCtrller::WorkHide>(this);
  const NotifyEvent destroy = NotifyEvent::Bind<&TDLLMTCtrller::WorkDestroy>(this);
  const CloseEvent close = CloseEvent::Bind<&TDLLMTCtrller::WorkClose>(this);
  // Without this test a second Init would save the controller's own handler as the old one, and
  // WorkShow would then call itself without end.
  if (!(form.OnShow == show)) {
    c_OldWorkShow = form.OnShow;
    form.OnShow = show;
  }
  if (!(form.OnHide == hide)) {
    c_OldWorkHide = form.OnHide;
    form.OnHide = hide;
  }
  if (!(form.OnDestroy == destroy)) {
    c_OldWorkDestroy = form.OnDestroy;
    form.OnDestroy = destroy;
  }
  if (!(form.OnClose == close)) {
    c_OldWorkClose = form.OnClose;
    form.OnClose = close;
  }
}

std::int32_t TDLLMTCtrller::QueryCondition(const Variant& vCond) {
  if (!c_frmRadical || vCond.IsNull() || !vCond.IsArray()) return -1;
  try {
    // Element 1 holds either the condition text itself or an array whose element 0 is that text.
    const Variant& item = vCond[1];
    const Variant& text = item.IsArray() ? item[0] : item;
    if (text.IsNull()) return -1;
    c_frmRadical->FCondition = text.ToString();
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

std::int32_t TDLLMTCtrller::SetFunction(std::int32_t nFunctionID, std::int32_t nButtonState, const Variant& vValue) {
  if (!c_frmRadical) return -1;
  TWorkStyles& styles = c_frmRadical->FWorkStyle;
  if (nButtonState == 256) styles.Exclude(wsBase);
  // A zero bit removes its style; a set bit leaves the style as it was and never adds one. With 5
  // (bits 0 and 2) wsAdd and wsQuery are left alone and the other six go; with 256 all eight go,
  // and wsBase too.
  for (int bit = 0; bit < 8; ++bit)
    if ((nButtonState & (1 << bit)) == 0) styles.Exclude(c_ButtonStyles[bit]);
  c_frmRadical->SetButtomState();
  const FunctionAction fa = ActionOf(nFunctionID);
  c_frmRadical->FSetAction = fa.action;
  // For the other actions FActionData keeps its earlier value.
  if (fa.takesValue) c_frmRadical->FActionData = vValue;
  return 0;
}

Variant TDLLMTCtrller::ShowModal() {
  if (!c_frmRadical) return Variant();
  c_frmRadical->Window().ShowModal();
  // A form that freed itself on closing handed its result over on the way out.
  return c_frmRadical ? c_frmRadical->FActionResult : ActionResult();
}

void TDLLMTCtrller::Quit(std::int32_t nMode) {
  if (!c_frmRadical) return;
  plat::ui::Form& form = c_frmRadical->Window();
  // A call made while the form is being destroyed stops here, so the form is not freed a second
  // time.
  if (form.Destroying()) return;
  if (nMode == 0) {
    CloseAction action = plat::ui::caFree;
    // Only mode 0 runs the close handlers and reports the closed state; the form is freed below
    // whatever they leave in action.
    WorkClose(&form, action);
  } else if (nMode == 2) {
    c_frmRadical->FQuitMode = 2;
  }
  // The close handlers may already have freed the form.
  if (!c_frmRadical) return;
  c_frmRadical->Window().Free();
  c_frmRadical = nullptr;
}

std::int32_t TDLLMTCtrller::GetInfo(Variant& vValue) {
  if (!c_frmRadical) return -1;
  // Without a broker the four elements stay unset, yet the call still returns 0.
  Variant info = plat::VarArrayCreate({{0, 3}});
  if (const TBrokers* brain = c_frmRadical->FBrain) {
    info[0] = brain->UserID();
    info[1] = brain->CompanyID();
    info[2] = brain->ProgramID();
    info[3] = brain->GetFormCaption();
  }
  vValue = info;
  return 0;
}

bool TDLLMTCtrller::IsClose() { return c_frmRadical == nullptr; }

WideString TDLLMTCtrller::GetErrorMessge() { return c_frmRadical ? c_frmRadical->FClassMessage : WideString(); }

void TDLLMTCtrller::WorkShow(Component* Sender) {
  c_OldWorkShow(Sender);
  TDLLBaseController::WorkShow(Sender);
}

void TDLLMTCtrller::WorkHide(Component* Sender) {
  c_OldWorkHide(Sender);
  TDLLBaseController::WorkHide(Sender);
}

void TDLLMTCtrller::WorkClose(Component* Sender, CloseAction& Action) {
  c_OldWorkClose(Sender, Action);
  TDLLBaseController::WorkClose(Sender, Action);
}

void TDLLMTCtrller::WorkDestroy(Component* Sender) {
  // The window is gone once this handler ends, however it ends.
  plat::ScopeExit clear([this] { c_frmRadical = nullptr; });
  if (!c_frmRadical) return;
  // Copied while the form still exists, because ShowModal reads ActionResult from the controller
  // once the form is gone.
  SetReturnCode(c_frmRadical->FReturnCode);
  SetActionResult(c_frmRadical->FActionResult);
  c_OldWorkDestroy(Sender);
  TDLLBaseController::WorkDestroy(Sender);
}
