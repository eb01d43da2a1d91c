#pragma once
// The calling convention between the windows' user-defined field commands
// and the installation's field designer library "System/Marlowen.so", in
// which a super user chooses which of a window's spare fields are used and
// gives each its page, caption, marks, place and pick window. Both sides
// include this header; the library is built on its own and loaded at run
// time by its full path in the installation folder, for one call, so
// nothing here is linked.
//
// The one export has plain C linkage. The designer argument travels as a
// pointer to a plat::Variant owned by the caller, which the library changes
// in place:
//  - on the way in [page list, field list, [company ID, database]]: the page
//    list holds "n||name||caption" for each page a field may go to (n from
//    1; empty elements are no such page) or is the empty text when the
//    fields have no pages (the body's columns); the field list holds, per
//    field nn = 01 .. 10, [page, tab order, caption, mandatory (0/1),
//    disabled (0/1), "Left;Top;Width;Height", pick-window setting], the page
//    "n||name||caption||Y" for a shown field ("N": hidden) or "Y"/"N" alone
//    where there are no pages;
//  - on the way out either no array (the person cancelled: nothing to apply)
//    or ten elements [used, [page number, tab order, caption, "Y"/"N"
//    mandatory, "Y"/"N" disabled, "Left;Top;Width;Height", pick-window
//    setting]].
// The answer tells whether the person changed anything; the windows go by
// the argument alone. The export raises nothing.
#include "platform/core/Variant.h"

namespace udfdesigner {

// The library's file under the installation folder.
inline constexpr char16_t kLibraryFileName[] = u"System\\Marlowen.so";

inline constexpr char kDesignExport[] = "UDFWasChanged";
using DesignFn = bool (*)(plat::Variant* argument);

// The setting of a field without a pick window.
inline constexpr char16_t kNoPickWindow[] = u"N§§§§";

}  // namespace udfdesigner
