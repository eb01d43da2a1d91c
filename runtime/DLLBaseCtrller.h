#pragma once
// The controller protocol: the one object through which the host shell drives
// a module library. The host uses it only through the virtual operations
// below, whose slot order it relies on, and through the inline properties.
// Everything here is inline, so the class has no home object file: a host
// compiles its type information from this header and never links against a
// library's copy of this code.
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "platform/ui/Types.h"
#include "platform/winsys/WinSys.h"

namespace plat {
class Component;
}

class TDLLBaseController;

// The host's work-state callback; Sender is the controller that reports.
using TNotifyWorkStateEvent = plat::Event<void(std::int32_t nState, TDLLBaseController* Sender)>;

// Work states reported to the host.
inline constexpr std::int32_t c_nWorkCreated = 0x100;
inline constexpr std::int32_t c_nWorkShown = 0x110;
inline constexpr std::int32_t c_nWorkHidden = 0x120;
inline constexpr std::int32_t c_nWorkDestroyed = 0x130;
inline constexpr std::int32_t c_nWorkClosed = 0x140;
// Posted to the host's main window instead of $130 when the host gave both
// its window and a program number; wParam carries the program number.
inline constexpr unsigned c_nWorkDestroyMsg = 0x0400 + 3;

// 16-bit Boolean of the protocol.
using TWordBool = std::int16_t;
inline constexpr TWordBool c_bTrue = -1;
inline constexpr TWordBool c_bFalse = 0;

class TDLLBaseController {
 public:
  TDLLBaseController() = default;
  TDLLBaseController(const TDLLBaseController&) = delete;
  TDLLBaseController& operator=(const TDLLBaseController&) = delete;

  // ---- slots 0 to 11 ----
  virtual plat::WideString GetVersion() = 0;
  virtual TWordBool GetVisible() = 0;
  virtual void SetVisible(TWordBool Value) = 0;
  virtual std::int32_t GetHWnd() = 0;
  virtual std::int32_t Init(const plat::Variant& Value) = 0;
  virtual std::int32_t QueryCondition(const plat::Variant& vCond) = 0;
  virtual std::int32_t SetFunction(std::int32_t nFunctionID, std::int32_t nButtonState,
                                   const plat::Variant& vValue) = 0;
  virtual plat::Variant ShowModal() = 0;
  virtual void Quit(std::int32_t nMode) = 0;
  virtual std::int32_t GetInfo(plat::Variant& vValue) = 0;
  virtual bool IsClose() = 0;
  virtual plat::WideString GetErrorMessge() = 0;
  // ---- slots 12 to 18 ----
  virtual void WorkCreate() { NotifyWorkState(c_nWorkCreated, nullptr); }
  virtual void WorkShow(plat::Component* Sender) { NotifyWorkState(c_nWorkShown, Sender); }
  virtual void WorkHide(plat::Component* Sender) { NotifyWorkState(c_nWorkHidden, Sender); }
  // Runs inside the form's destruction: whatever goes wrong, the host still
  // learns that the window is gone, and nothing escapes.
  virtual void WorkDestroy(plat::Component* Sender) {
    bool reported = false;
    try {
      if (FPellamMainFormhandle != 0 && FPellamProgramID != 0) {
        plat::winsys::PostMessage(FPellamMainFormhandle, c_nWorkDestroyMsg,
                                  static_cast<plat::winsys::WPARAM>(FPellamProgramID), 0);
      } else {
        reported = true;
        NotifyWorkState(c_nWorkDestroyed, Sender);
      }
    } catch (...) {
      if (!reported) {
        try {
          NotifyWorkState(c_nWorkDestroyed, Sender);
        } catch (...) {
        }
      }
    }
  }
  virtual void WorkClose(plat::Component* Sender, plat::ui::CloseAction&) { NotifyWorkState(c_nWorkClosed, Sender); }
  virtual void NotifyWorkState(std::int32_t nState, plat::Component*) {
    if (c_OnNotifyWorkState) c_OnNotifyWorkState(nState, this);
  }
  virtual void EnterRun() {}

  virtual ~TDLLBaseController() = default;

  // ---- properties ----
  const plat::Variant& Manager() const { return c_vManager; }
  void SetManager(const plat::Variant& Value) { c_vManager = Value; }
  std::int32_t ReturnCode() const { return c_nReturnCode; }
  void SetReturnCode(std::int32_t Value) { c_nReturnCode = Value; }
  const plat::Variant& ActionResult() const { return c_vActionResult; }
  void SetActionResult(const plat::Variant& Value) { c_vActionResult = Value; }
  const TNotifyWorkStateEvent& OnNotifyWorkState() const { return c_OnNotifyWorkState; }
  void SetOnNotifyWorkState(const TNotifyWorkStateEvent& Value) { c_OnNotifyWorkState = Value; }
  plat::WideString Version() { return GetVersion(); }
  TWordBool Visible() { return GetVisible(); }
  std::int32_t HWnd() { return GetHWnd(); }

 private:
  plat::Variant c_vManager;
  std::int32_t c_nReturnCode = 0;
  plat::Variant c_vActionResult;

 public:
  // Program number and main window of the host; 0 = not given.
  std::int32_t FPellamProgramID = 0;
  std::int32_t FPellamMainFormhandle = 0;

 private:
  TNotifyWorkStateEvent c_OnNotifyWorkState;
};
