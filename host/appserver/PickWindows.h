#pragma once
// The shell's pick windows on the server's database. A window is defined by
// a row of SRV_PICK: its main kind and sub kind (a table code and two
// digits, as a window asks for it), the caption the window shows, and a
// read-only query whose ?1 .. ?n bind the search values the window hands
// over, in order (a single value is ?1; a missing one is NULL; an array in
// their place binds NULL). The query's columns are the row's columns in the
// order the window reads them, named by their aliases.
//
// What a definition can honour of the rest of a pick request:
// - the search text narrows the rows to those one of whose values
//   contains it, letters compared without case (an empty text keeps every
//   row): the shell's search window opens with that text in its search box;
// - the multiple flag is the shell's to honour when it hands rows back
//   (ShellTask.h): a single pick gives at most one row.
//
// The seed of each area brings the definitions of the windows its programs
// open, beside the tables they list (modules/sales/sales-seed.sql).
#include "host/appserver/ShellData.h"

namespace host {

// Whether a row offered by a pick window holds the search text: the text
// of one of its values contains it, ignoring the case of letters. An empty
// text is held by every row.
bool PickRowHolds(const Variant& row, WideView searchText);

}  // namespace host
