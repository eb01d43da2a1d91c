#pragma once
// Text pictures of a window, for the host stand-in and for debugging. One
// line per component, children indented by two blanks; flags: hidden,
// disabled, focused, and for forms active and modal. Line breaks in texts
// show as "\n".
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat::ui {

// Every component of the tree:
//   TForm frmOrder "Order" active
//     TPanel pnlTop ""
//       TEdit edName "abc" focused
//       TButton btnOK "OK" disabled
//   + TOpenDialog dlgOpen
// Controls follow their parents, each with the lines of its own detail (a
// grid's rows); components without a place among the controls come last,
// marked "+".
WideString DumpComponentTree(Component& root);

// What a person sees of the window: the root, then only the visible controls
// (a hidden one hides what it holds), a control that draws its own detail
// showing that detail instead of the controls inside it, and a ribbon its
// visible tabs with the shown buttons of each group:
//   TForm frmOrder "Order" active
//     TdxRibbon dxRibbon1 ""
//       TdxRibbonTab tabHome "Home" active
//         barEdit "Edit": btnAdd "Add", btnDelete "Delete" disabled
//     TcxGrid grdRows "" focused
//         Code | Name
//       > A01 | First
// The focus shows on the focused control, or on the control that draws the
// detail the focused control lies in.
WideString DumpWindowPicture(Component& root);

}  // namespace plat::ui
