#pragma once
// Shared by the framework tests that run against the SQLite application
// server in process: the small test program's tables and rows, and the rows
// of a database file read back with SQLite itself.
#include <string>
#include <vector>

namespace formstest {

// Table TSTBA of program TSTB01 (the base test window's) with four rows
// whose creators and groups are chosen for the record rights, the program
// and its settings, a message of the required-field check and the demo
// user's group list.
extern const char16_t kBaseTestTables[];

// The rows of a query on a database file, read with SQLite itself; each
// row's values joined by "|", NULL as "<null>".
std::vector<std::string> FileRows(const std::string& path, const std::string& sql);

}  // namespace formstest
