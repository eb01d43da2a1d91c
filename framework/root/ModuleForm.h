#pragma once
// TModuleForm<Base, DM>: a framework window (TfrmBase, TfrmSingle,
// TfrmDouble) as a module's window on its data module DM. It names DM as the
// class of the data module the window makes and hands it out typed, so that
// a module's window header holds only its members and rules:
//
//   class TfrmXxx : public TModuleForm<TfrmSingle, TdmXxx> {
//    public:
//     PLAT_DECLARE_CLASS(TfrmXxx)
//     explicit TfrmXxx(plat::Component* AOwner) : TModuleForm(AOwner) {}
//     ...
//   };
//
// and its .cpp names the framework window as the parent class:
// PLAT_DEFINE_CLASS(TfrmXxx, TfrmSingle). The layer declares no class
// information of its own: the class chain, and the resources read along it,
// go from TfrmXxx straight to Base.
//
// The deliverable hands its main window to the framework by the window's
// class: StartDeliverable(&CreateMainForm<TfrmXxx>).
#include <type_traits>

#include "framework/root/RadicalCF.h"

template <class Base, class DM>
class TModuleForm : public Base {
  static_assert(std::is_base_of_v<TfrmRadical, Base>, "a module's window stands on a business window");
  static_assert(std::is_base_of_v<TdmRadical, DM>, "a module's window makes a business data module");

 public:
  using Base::Base;

  TDMClass getDMClass() override { return &DM::StaticClass(); }
  // The window's data module; nullptr before it is made and after it went.
  DM* dm() const { return dynamic_cast<DM*>(this->FDM); }
};

// The main-form factory of a deliverable whose main window is Window.
template <class Window>
TMainFormContract* CreateMainForm(plat::Component* owner) {
  static_assert(std::is_base_of_v<TfrmRadical, Window>, "a deliverable's main window is a business window");
  return plat::Create<Window>(owner);
}
