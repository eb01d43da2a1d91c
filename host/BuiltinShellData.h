#pragma once
// The shell's answers without a database: a small fixed table of messages,
// system parameters, program captions and companies, enough for a window to
// start, show its caption and say what went wrong.
#include <memory>

#include "host/appserver/ShellData.h"

namespace host {

std::unique_ptr<ShellData> MakeBuiltinShellData();

// The version tag the built-in table gives for "QXRME"/"01".
inline constexpr char16_t kBuiltinDBVersion[] = u"HXDB16.0.0040";

}  // namespace host
