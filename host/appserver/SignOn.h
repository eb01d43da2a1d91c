#pragma once
// Proving who calls over TCP. The server keeps each user's password as a
// salted slow hash (PBKDF2-HMAC-SHA-256, OpenSSL's, in SRV_USER_PASSWORD,
// which no client text reads); a user without one cannot sign on. The host
// shell signs the user on once with the password (the server object's call
// SignOn, served before a log-in) and gets a ticket: the user, an expiry and
// an HMAC-SHA-256 over both with the server's secret. A module's connection
// hands the ticket to Connect, which logs in the user it names alone, until
// it expires. The secret is a file beside the database (NAME.secret, only
// the server's owner may read it), made on the first start; tickets outlive
// no change of it. Failed attempts are throttled by user and by peer
// address: after kFreeAttempts failures in a row each further attempt waits
// twice as long as the one before (kFirstWait up to kLongestWait); while it
// waits, even the right password is refused. Passwords, hashes, tickets and
// the secret never reach the log.
//
// A server object in process is its caller's own: it needs no sign-on
// (AppServer::RequireSignOn is for the network server's connections).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/appserver/AppServerDb.h"

namespace host {

inline constexpr int kPasswordIterations = 200000;
inline constexpr std::chrono::seconds kTicketLifetime{300};
inline constexpr int kFreeAttempts = 5;
inline constexpr std::chrono::seconds kFirstWait{2};
inline constexpr std::chrono::seconds kLongestWait{600};

// "pbkdf2-sha256$ITERATIONS$SALT$HASH" (hexadecimal) with a fresh salt.
std::string HashPassword(WideView password, int iterations = kPasswordIterations);
// Whether the password is the one of the stored hash; false for a stored
// text of another form.
bool PasswordMatches(const std::string& stored, WideView password);
// Sets the password of an existing user (any letter case); raises
// plat::DatabaseError for an unknown user or an empty password.
void SetUserPassword(SqlDatabase& db, WideView user, WideView password);

// Why a sign-on or a ticket was refused, for the caller; it names neither
// which of user and password was wrong nor anything secret.
class SignOnRefused : public plat::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ESignOnRefused"; }
};

class SignOnGuard {
 public:
  explicit SignOnGuard(std::string secret);
  // With the secret of the database file's server (made when missing).
  static std::shared_ptr<SignOnGuard> ForDatabase(WideView databasePath);

  // A ticket for the user when the password is the user's; raises
  // SignOnRefused otherwise, and while the user or the peer must wait.
  WideString SignOn(SqlDatabase& db, WideView user, WideView password, const std::string& peer);
  // Whether the ticket is one this server signed for that user (any letter
  // case) that has not expired. A false one counts as a failed attempt of
  // the peer; raises SignOnRefused while the peer must wait.
  bool TicketHolds(WideView ticket, WideView user, const std::string& peer);

  // The clock, for tests of expiry and waiting.
  using Clock = std::chrono::system_clock;
  void SetClock(std::function<Clock::time_point()> now);

 private:
  struct Failures {
    int count = 0;
    Clock::time_point until{};
  };
  WideString Ticket(const WideString& user, std::int64_t expiry) const;  // expiry: seconds of the clock's epoch
  void Check(const std::string& key, Clock::time_point now);
  void Fail(const std::string& key, Clock::time_point now);

  std::string secret_;
  std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::map<std::string, Failures> failures_;
};

}  // namespace host
