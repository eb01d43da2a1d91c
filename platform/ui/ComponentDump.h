#pragma once
// A text picture of a component tree, for the host stand-in and for
// debugging. One line per component, children indented by two blanks:
//   TForm frmOrder "Order" active
//     TPanel pnlTop ""
//       TEdit edName "abc" focused
//       TButton btnOK "OK" disabled
//   + TOpenDialog dlgOpen
// Controls follow their parents; components without a place among the
// controls come last, marked "+". Flags: hidden, disabled, focused, and for
// forms active and modal. Line breaks in texts show as "\n".
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat::ui {

WideString DumpComponentTree(Component& root);

}  // namespace plat::ui
