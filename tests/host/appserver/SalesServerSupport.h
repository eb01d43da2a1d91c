#pragma once
// The test bed of the sales area's server side: the shell's data services
// on a database file the area's seeds make, and its named operations asked
// through the counter entry as the client reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/appserver/AppServerSchema.h"
#include "host/appserver/ShellDataSqlite.h"
#include "tests/host/appserver/SeededDatabases.h"
#include "tests/platform/core/TestEnv.h"

namespace salesserver {

class SalesServerTest : public ::testing::Test {
 protected:
  // The database of these seed files; by default the whole area's.
  explicit SalesServerTest(std::vector<plat::WideString> seeds = coretest::SplitList(ERP_SALES_SEED_FILES))
      : db_(seededdb::OpenSeededCopy(dir_.Native("sales.db"), seeds)) {}

  // The operation's answer to the values, for the company and database.
  plat::Variant Counter(const plat::WideString& operation, const plat::Variant& values,
                        const plat::WideString& company = u"DEMO", const plat::WideString& database = u"") {
    plat::Variant in = values;
    return data_.Counter(operation, in, company, database);
  }
  // The message of what the operation raises for the values.
  std::string Failure(const plat::WideString& operation, const plat::Variant& values) {
    return plat::U8(coretest::ExceptionText([&] { Counter(operation, values); }));
  }
  // The elements of an array answer as numbers.
  static std::vector<double> Numbers(const plat::Variant& answer) {
    std::vector<double> out;
    if (!answer.IsArray()) return out;
    for (const plat::Variant& e : answer.Array().Items()) out.push_back(e.ToDouble());
    return out;
  }

  coretest::TempDir dir_;
  std::shared_ptr<host::SqlDatabase> db_;
  host::ShellDataSqlite data_{db_};
};

}  // namespace salesserver
