// Log-in: the user, company, database and program a Connect names, and
// what the server answers a program it lets in.
#include <optional>

#include "host/appserver/AppServerState.h"

namespace host {

// ---- Log-in ---------------------------------------------------------------------------

namespace {

// The values of Connect the server uses: [program, user, company, database, ...].
struct LoginRequest {
  WideString program;  // upper case
  WideString user;
  WideString company;
  WideString database;
};

struct CompanyRow {
  WideString id;  // as stored
  WideString databaseName;
};

// False unless the request is an array of at least nine plain values.
bool ReadLoginRequest(const Variant& login, LoginRequest& out) {
  if (!login.IsArray() || login.Array().DimCount() != 1 || login.Array().Size() < 9) return false;
  const std::vector<Variant>& v = login.Array().Items();
  for (std::size_t i = 0; i < 9; ++i)
    if (v[i].IsArray() || v[i].IsDispatch()) return false;
  out.program = plat::UpperCase(TrimView(v[0]));
  out.user = TrimView(v[1]);
  out.company = TrimView(v[2]);
  out.database = TrimView(v[3]);
  return true;
}

// An active user of that name, in any letter case.
std::optional<UserRow> FindUser(SqlDatabase& db, const WideString& user) {
  if (user.empty()) return std::nullopt;
  const QueryResult r = db.Query(
      u"SELECT USER_ID, USER_GROUP, DATA_USER, DATA_GROUP, DATA_PARENTGROUP, GROUP_LIST, SUPER_USER FROM SRV_USER "
      u"WHERE USER_ID = ? COLLATE NOCASE AND ACTIVE = 'Y'",
      {user});
  if (r.rows.empty()) return std::nullopt;
  const std::vector<Variant>& row = r.rows[0];
  return UserRow{plat::VarToStr(row[0]),
                 plat::VarToStr(row[1]),
                 plat::VarToStr(row[2]),
                 plat::VarToStr(row[3]),
                 plat::VarToStr(row[4]),
                 plat::VarToStr(row[5]),
                 plat::SameText(plat::VarToStr(row[6]), u"Y")};
}

std::optional<CompanyRow> FindCompany(SqlDatabase& db, const WideString& company) {
  if (company.empty()) return std::nullopt;
  const QueryResult r =
      db.Query(u"SELECT COMPANY_ID, DB_NAME FROM SRV_COMPANY WHERE COMPANY_ID = ? COLLATE NOCASE", {company});
  if (r.rows.empty()) return std::nullopt;
  return CompanyRow{plat::VarToStr(r.rows[0][0]), plat::Trim(plat::VarToStr(r.rows[0][1]))};
}

bool MayUseCompany(SqlDatabase& db, const WideString& userId, const WideString& companyId) {
  return !db.Query(u"SELECT 1 FROM SRV_USER_COMPANY WHERE USER_ID = ? COLLATE NOCASE AND COMPANY_ID = ? COLLATE NOCASE",
                   {userId, companyId})
              .rows.empty();
}

// A company without a database of its own may be reached through any.
bool IsCompanyDatabase(const CompanyRow& company, const WideString& database) {
  return company.databaseName.empty() || plat::SameText(company.databaseName, database);
}

bool ProgramExists(SqlDatabase& db, const WideString& program) {
  return !program.empty() &&
         !db.Query(u"SELECT PROGRAM_ID FROM SRV_PROGRAM WHERE PROGRAM_ID = ? COLLATE NOCASE", {program}).rows.empty();
}

// The user's rights text for the program; a super user without one may do
// everything.
WideString RightsText(SqlDatabase& db, const UserRow& user, const WideString& program) {
  const QueryResult r = db.Query(
      u"SELECT POWER_DATA FROM SRV_USER_PROGRAM WHERE USER_ID = ? COLLATE NOCASE AND PROGRAM_ID = ? COLLATE NOCASE",
      {user.id, program});
  if (!r.rows.empty()) return plat::VarToStr(r.rows[0][0]);
  if (user.superUser) return program + u",Y,Y,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P";
  return {};
}

}  // namespace

int AppServer::Connect(Variant& login, const Variant& ticket) {
  State& s = *s_;
  s.LogOut();
  LoginRequest request;
  if (!ReadLoginRequest(login, request)) return kConnectBadRequest;
  if (s.signOn && !s.signOn->TicketHolds(TrimView(ticket), request.user, s.peer)) return kConnectNotSignedOn;
  const std::optional<UserRow> user = FindUser(*s.db, request.user);
  if (!user) return kConnectUnknownUser;
  const std::optional<CompanyRow> company = FindCompany(*s.db, request.company);
  if (!company) return kConnectUnknownCompany;
  if (!MayUseCompany(*s.db, user->id, company->id)) return kConnectNoCompanyAccess;
  if (!IsCompanyDatabase(*company, request.database)) return kConnectWrongDatabase;
  if (!ProgramExists(*s.db, request.program)) return kConnectUnknownProgram;
  const std::vector<WideString> settingOrder = s.ReadProgramSettings(request.program);
  const WideString rights = RightsText(*s.db, *user, request.program);
  s.WriteLoginData(*user, rights, settingOrder);
  s.LogIn(request.program, user->id, company->id, request.database, ProgramRights::Of(rights), user->groupList);
  return kConnectOk;
}

WideString AppServer::SignOn(WideView user, WideView password) {
  if (!s_->signOn) throw SignOnRefused(u"This server asks for no sign-on");
  return s_->signOn->SignOn(*s_->db, user, password, s_->peer);
}

void AppServer::RequireSignOn(std::shared_ptr<SignOnGuard> guard, std::string peer) {
  s_->signOn = std::move(guard);
  s_->peer = std::move(peer);
}

}  // namespace host
