#pragma once
// The allowance detail of a sales return, which the counter service makes
// and refreshes on request (ShellDataSqlite::Counter, "InsertEINMD"). It
// writes, so its answers are never kept; its rule is at the top of
// SalesAllowance.cpp.
//
//   "InsertEINMD"  [program, type, number, "2", program]  -> [message, detail, code]
//                  [program, type, number, "0"]
#include "host/appserver/AppServerDb.h"

namespace host {

// The answer of the request; the values as the return window sends them.
// Element 0 is empty and the code below "2000" when the detail was made or
// refreshed; a code from "2000" on with element 0 empty tells that there
// was nothing to do; a text in element 0 is a refusal to show.
Variant InsertAllowanceDetail(SqlDatabase& db, const Variant& values, WideView companyId);

}  // namespace host
