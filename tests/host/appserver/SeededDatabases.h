#pragma once
// The database a seed list makes, made once for all the tests of a program
// (and its shards) and copied for each test.
#include <filesystem>
#include <memory>
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "platform/core/Text.h"

namespace seededdb {

// The made database of the seed list, which a test copies and never opens
// itself.
std::filesystem::path SeededDatabase(const std::vector<plat::WideString>& seeds);

// A copy of the seed list's database at the path, opened as an installation
// opens its file.
std::shared_ptr<host::SqlDatabase> OpenSeededCopy(const std::filesystem::path& path,
                                                  const std::vector<plat::WideString>& seeds);

}  // namespace seededdb
