#pragma once
// Where the stand-in server finds its files on this machine. It reads the
// client configuration of the installation itself, as the client does:
// "StavorC.ini" in the folder that value "ClientPath" of the installation key
// names (in the user's own profile folder below it when "ProfileType" asks
// for profiles and the user has one). Section "AppServer" of that file:
//   DatabaseFile           the database file
//   SeedFile               the files of statements a new database file is filled
//                          with, in order, ";"-separated
//   QueryTimeLimit         milliseconds a client's query may run
//   CompanyDatabaseFolder  the folder of the other companies' database files
// A relative name is taken from the configuration's folder.
#include <vector>

#include "platform/core/Text.h"

namespace host {

// The installation key under the local machine.
inline constexpr char16_t kInstallationKey[] = u"Software\\QXR\\Stavor";

// The configured database file, else "AppServer.db" in the user's work
// folder (created when missing).
plat::WideString AppServerDatabasePath();
// The configured seed files in order; empty when none is named.
std::vector<plat::WideString> AppServerSeedFiles();
// The configured folder of the database files of the companies other than
// the login's (CompanyDatabases.h), else the folder of the database file.
plat::WideString AppServerCompanyDatabaseFolder(plat::WideView databasePath);
// The configured time limit of a client's query in milliseconds, else
// (also for a value that is no positive number) kDefaultQueryTimeLimit of
// AppServerDb.h.
int AppServerQueryTimeLimit();

}  // namespace host
