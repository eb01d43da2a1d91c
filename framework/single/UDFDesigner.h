#pragma once
// The designer of user-defined fields: the dialog in which a super user
// chooses which of a window's spare fields are used and gives each its page,
// caption, marks, place and pick window. It is a plug-in: the installation
// (or a test) registers one, and a window offers the design only through
// the one registered, so that no code is ever loaded from a file for it.
#include "platform/core/Variant.h"

class TUDFDesigner {
 public:
  virtual ~TUDFDesigner() = default;
  // Edits the designer argument in place: on the way in [page list, field
  // list, [company ID, database]], on the way out either no array (nothing
  // to apply) or one element per field, [used, settings]. The answer tells
  // whether the user changed anything; windows go by the argument alone.
  virtual bool UDFWasChanged(plat::Variant& xArgument) = 0;
};

// The designer registered, or nullptr when there is none.
TUDFDesigner* RegisteredUDFDesigner();
// Registers the designer (nullptr: none), which its owner keeps alive while
// it is registered; answers the one registered before.
TUDFDesigner* RegisterUDFDesigner(TUDFDesigner* xDesigner);
