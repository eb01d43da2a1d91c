/*
 * Turns the database names in a request's text into schema names, then brings the databases behind
 * them within reach. Schema checks a name and records it once accepted, and Attach works from that
 * record alone, so every name must be resolved before Attach is called. The record is not cleared
 * here: names from earlier calls on the same object still count in later ones.
 */
#include "host/appserver/CompanyDatabases.h"

#include <algorithm>

#include "host/appserver/AppServerSchema.h"

namespace host {

CompanyDatabases::CompanyDatabases(SqlDatabase& db, WideView loginDatabase)
    : db_(db), login_(plat::Trim(loginDatabase)) {}

CompanyDatabases::CompanyDatabases(SqlDatabase& db, WideView loginDatabase, WideView user)
    : db_(db), login_(plat::Trim(loginDatabase)), user_(plat::Trim(user)), forUser_(true) {}

WideString CompanyDatabases::Schema(WideView database) {
  // The login's own database is answered without being recorded, so it takes up none of the attach
  // limit.
  if (!login_.empty() && plat::SameText(database, login_)) return u"main";
  // Checked before the server's tables are asked: a name that could never be
  // a file's is refused whatever a company row holds.
  if (!sql::IsDatabaseName(database)) throw sql::SqlError(u"Invalid database name: " + WideString(database));
  const QueryResult r = db_.Query(u"SELECT DB_NAME FROM SRV_COMPANY WHERE DB_NAME = ? COLLATE NOCASE LIMIT 1",
                                  {Variant(WideString(database))});
  if (r.rows.empty()) return OtherDatabase(database);
  // From here on the stored spelling is used, so "acme" and "ACME" both give the one stored name
  // and the exact comparison below keeps it from being recorded twice.
  const WideString name = plat::VarToStr(r.rows[0][0]);
  if (forUser_ &&
      db_.Query(u"SELECT 1 FROM SRV_COMPANY c JOIN SRV_USER_COMPANY u ON u.COMPANY_ID = c.COMPANY_ID "
                u"COLLATE NOCASE WHERE c.DB_NAME = ? COLLATE NOCASE AND u.USER_ID = ? COLLATE NOCASE LIMIT 1",
                {Variant(name), Variant(user_)})
          .rows.empty())
    throw sql::SqlError(u"The user " + user_ + u" may not reach the database: " + WideString(database));
  if (std::none_of(named_.begin(), named_.end(), [&](const WideString& n) { return n == name; }))
    named_.push_back(name);
  return name;
}

WideString CompanyDatabases::OtherDatabase(WideView database) {
  // A peer's text names the companies of its user alone.
  const QueryResult r =
      forUser_ ? QueryResult{}
               : db_.Query(u"SELECT DB_NAME FROM SRV_OTHER_DATABASE WHERE DB_NAME = ? COLLATE NOCASE LIMIT 1",
                           {Variant(WideString(database))});
  if (r.rows.empty()) throw sql::SqlError(u"Unknown database: " + WideString(database));
  const WideString name = plat::VarToStr(r.rows[0][0]);
  // The server's own setting names it, but a file name comes of it only
  // when it could be a company's.
  if (!sql::IsDatabaseName(name)) throw sql::SqlError(u"Invalid database name: " + name);
  if (std::none_of(named_.begin(), named_.end(), [&](const WideString& n) { return n == name; })) {
    named_.push_back(name);
    // Kept in both lists: named_ gets it attached and counted, others_ tells Attach to leave out
    // the company tables.
    others_.push_back(name);
  }
  return name;
}

sql::DatabaseSchema CompanyDatabases::Resolver() {
  return [this](WideView database) { return Schema(database); };
}

void CompanyDatabases::Attach() {
  std::vector<WideString> missing;
  for (const WideString& n : named_)
    if (!db_.IsAttached(n)) missing.push_back(n);
  if (missing.empty()) return;
  const auto limit = static_cast<std::size_t>(std::max(0, db_.AttachLimit()));
  // Counts the names already attached too, since none of them can give way; failing here leaves
  // the existing attachments untouched.
  if (named_.size() > limit)
    throw sql::SqlError(u"A request may reach at most " + plat::IntToStr(static_cast<std::int64_t>(limit)) +
                        u" company databases besides the login's");
  const std::vector<WideString> attached = db_.Attached();
  for (const WideString& a : attached) {
    // The count is asked again after each detach. With a limit of 10, 9 attached and 3 missing,
    // two unnamed databases go: 9 + 3, then 8 + 3, then 7 + 3 fits.
    if (db_.Attached().size() + missing.size() <= limit) break;
    if (std::none_of(named_.begin(), named_.end(), [&](const WideString& n) { return plat::SameText(n, a); }))
      db_.Detach(a);
  }
  for (const WideString& m : missing) {
    const bool other = std::any_of(others_.begin(), others_.end(), [&](const WideString& o) { return o == m; });
    // Only a company's database reached without a user gets the callback that ensures its tables.
    if (forUser_ || other) {
      db_.Attach(m, {}, false);
      continue;
    }
    db_.Attach(m, [&] { EnsureCompanySchema(db_, m); });
  }
}

}  // namespace host
