#pragma once
// The controller of the interactive modules: owns the module's one main form,
// creates it on Init, relays the host's commands into the form and reports
// the form's life to the host as work states.
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "runtime/DLLBaseCtrller.h"

class TMainFormContract;

// Referred to by name when a library is linked, so that this unit, and with
// it its start-up step, is part of every interactive module library.
extern "C" const char erp_unit_DLLMTCtrller;

class TDLLMTCtrller : public TDLLBaseController {
 public:
  TDLLMTCtrller() = default;
  // Quits with mode 0 when a form still exists.
  ~TDLLMTCtrller() override;

  plat::WideString GetVersion() override;
  TWordBool GetVisible() override;
  void SetVisible(TWordBool Value) override;
  std::int32_t GetHWnd() override;
  std::int32_t Init(const plat::Variant& Value) override;
  std::int32_t QueryCondition(const plat::Variant& vCond) override;
  std::int32_t SetFunction(std::int32_t nFunctionID, std::int32_t nButtonState, const plat::Variant& vValue) override;
  plat::Variant ShowModal() override;
  void Quit(std::int32_t nMode) override;
  std::int32_t GetInfo(plat::Variant& vValue) override;
  bool IsClose() override;
  plat::WideString GetErrorMessge() override;

  void WorkShow(plat::Component* Sender) override;
  void WorkHide(plat::Component* Sender) override;
  void WorkDestroy(plat::Component* Sender) override;
  void WorkClose(plat::Component* Sender, plat::ui::CloseAction& Action) override;

  // The main form; nullptr when none exists.
  TMainFormContract* MainForm() const { return c_frmRadical; }

 private:
  void HookForm();

  TMainFormContract* c_frmRadical = nullptr;
  plat::NotifyEvent c_OldWorkShow;
  plat::NotifyEvent c_OldWorkHide;
  plat::NotifyEvent c_OldWorkDestroy;
  plat::ui::CloseEvent c_OldWorkClose;
};
