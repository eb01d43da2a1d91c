#pragma once
// The three exports of a module library and the class references behind
// them. A library exports nothing else of its own.
#include "runtime/DLLBaseCtrller.h"

// The controller class GetController makes; the controller unit's start-up
// step sets it.
using TDLLControllerClass = TDLLBaseController* (*)();
extern TDLLControllerClass DLLControllerClass;

// frmRadicalClass (the module's main form class) is declared with the form
// contract in runtime/MainFormContract.h and defined beside these exports.

#define ERP_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))

ERP_LIBRARY_EXPORT void dxInitialize();
ERP_LIBRARY_EXPORT void dxFinalize();
// A new controller, owned by the caller. Raises plat::Exception when no
// controller class is registered.
ERP_LIBRARY_EXPORT TDLLBaseController* GetController();
