#pragma once
// The machine and the user: names, folders, environment variables, host-name
// lookup and the module's own file. Every query answers a text, "" when the
// machine does not give it; none raises.
#include "platform/core/Text.h"

namespace plat::os {

WideString ComputerName();
WideString UserName();           // the login name ($USER, else the account name)
WideString UserProfileFolder();  // $HOME (else the account's home folder)
// Windows special-folder numbers of the system: 0 desktop, 5 personal
// documents, 26 application data, 28 local application data, 40 the profile.
// Each maps into the user's home folder; unknown numbers give "". The flag
// bits above the low byte (such as "create") are ignored.
WideString ShellFolderPath(int folder);
// Names compare without regard to case, as on Windows (an exact match wins).
// USERPROFILE, USERNAME and COMPUTERNAME, when not set, answer
// UserProfileFolder, UserName and ComputerName.
WideString GetEnv(WideView name);
// The first IPv4 address of a host name in dotted form; "" when the lookup fails.
WideString HostNameToIP(WideView hostName);
WideString LocalHostName();
// The file of the shared object (or program) that holds the given address.
WideString ModuleFileName(const void* addressInModule);
WideString ExecutableFileName();
// The operating system's major version, in the numbering the system's folder
// rules compare against; always 10, so the current folder names apply.
int OsMajorVersion();

}  // namespace plat::os
