/*
 * Turns passwords into salted hashes, checks them, and issues signed tickets, slowing down callers
 * that fail. SignOn first asks Check whether the peer or the user must wait, then hashes, then
 * either records the failure with Fail or clears both counters and returns a Ticket. TicketHolds
 * builds the ticket afresh from the same secret and compares, so no ticket is stored. Check and
 * Fail take no lock themselves: their caller must hold mutex_, which guards the failure counts.
 */
#include "host/appserver/SignOn.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/os/Paths.h"

namespace host {

namespace {

// The salt's length is read back from the stored text, so it may change without harm to stored
// hashes; a change of kHashBytes or kHashKind would make PasswordMatches refuse the hashes already
// stored.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kSecretBytes = 32;
constexpr char kHashKind[] = "pbkdf2-sha256";

std::string Hex(const unsigned char* data, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

// Takes lower-case digits alone, as Hex writes them: "1f" gives 1 * 16 + 15 = 31, while "1F" is
// refused. An empty text succeeds with empty output; after a failure out may hold the bytes read
// so far.
bool Unhex(const std::string& text, std::string& out) {
  if (text.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int v = 0;
    for (std::size_t j = i; j < i + 2; ++j) {
      const char c = text[j];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out += static_cast<char>(v);
  }
  return true;
}

// Keeps empty parts, so n separators give n + 1 parts: "a$$b" gives "a", "" and "b". The callers'
// checks on the number of parts rely on this.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(by, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string Derive(WideView password, const std::string& salt, int iterations) {
  const std::string utf8 = plat::U8(password);
  unsigned char out[kHashBytes];
  if (PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
    throw plat::Exception(u"The password could not be hashed");
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

bool SameBytes(const std::string& a, const std::string& b) {
  // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both; its running
  // time does not tell where the first difference lies.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::int64_t Seconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::string RandomBytes(std::size_t n) {
  std::string out(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
    throw plat::Exception(u"No random bytes to be had");
  return out;
}

// The stored hash of an active user's password; empty when none is set.
std::string StoredHash(SqlDatabase& db, const WideString& user) {
  const QueryResult r = db.Query(
      u"SELECT p.HASH FROM SRV_USER_PASSWORD p JOIN SRV_USER u ON u.USER_ID = p.USER_ID COLLATE NOCASE "
      u"WHERE p.USER_ID = ? COLLATE NOCASE AND u.ACTIVE = 'Y'",
      {Variant(user)});
  return r.rows.empty() ? std::string() : plat::U8(plat::VarToStr(r.rows[0][0]));
}

// A hash of no password, so that a user without one costs the same time as
// a wrong password.
const std::string& DecoyHash() {
  static const std::string decoy = HashPassword(u"\x01");
  return decoy;
}

}  // namespace

std::string HashPassword(WideView password, int iterations) {
  const std::string salt = RandomBytes(kSaltBytes);
  const std::string hash = Derive(password, salt, iterations);
  return std::string(kHashKind) + "$" + std::to_string(iterations) + "$" +
         Hex(reinterpret_cast<const unsigned char*>(salt.data()), salt.size()) + "$" +
         Hex(reinterpret_cast<const unsigned char*>(hash.data()), hash.size());
}

bool PasswordMatches(const std::string& stored, WideView password) {
  const std::vector<std::string> parts = Split(stored, '$');
  if (parts.size() != 4 || parts[0] != kHashKind) return false;
  // Nine digits at most keep the value at or below 999999999, so std::stoi cannot go out of range
  // and throw.
  if (parts[1].empty() || parts[1].size() > 9 || parts[1].find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int iterations = std::stoi(parts[1]);
  std::string salt, hash;
  if (iterations < 1 || !Unhex(parts[2], salt) || !Unhex(parts[3], hash) || hash.size() != kHashBytes) return false;
  return SameBytes(Derive(password, salt, iterations), hash);
}

void SetUserPassword(SqlDatabase& db, WideView user, WideView password) {
  if (password.empty()) throw plat::DatabaseError(u"A password may not be empty");
  const QueryResult r =
      db.Query(u"SELECT USER_ID FROM SRV_USER WHERE USER_ID = ? COLLATE NOCASE", {Variant(plat::Trim(user))});
  if (r.rows.empty()) throw plat::DatabaseError(u"No such user: " + plat::Trim(user));
  db.Execute(u"INSERT OR REPLACE INTO SRV_USER_PASSWORD (USER_ID, HASH) VALUES (?, ?)",
             {r.rows[0][0], Variant(plat::W(HashPassword(password)))});
}

// ---- The guard ---------------------------------------------------------------------------

SignOnGuard::SignOnGuard(std::string secret) : secret_(std::move(secret)), now_([] { return Clock::now(); }) {
  if (secret_.size() < 16) throw plat::Exception(u"The server's secret is too short");
}

std::shared_ptr<SignOnGuard> SignOnGuard::ForDatabase(WideView databasePath) {
  const std::string file = plat::os::NativePath(WideString(databasePath) + u".secret");
  // O_EXCL lets one process create the file: with two starting at once, the second gets EEXIST and
  // goes on to read what is there instead of overwriting the secret.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    const std::string made = RandomBytes(kSecretBytes);
    // A short write counts as a failure too, and the file is then removed; left in place, it would
    // make the next start find a truncated secret.
    const bool written = ::write(fd, made.data(), made.size()) == static_cast<ssize_t>(made.size());
    ::close(fd);
    if (!written) {
      ::unlink(file.c_str());
      throw plat::Exception(u"The server's secret could not be written beside the database");
    }
    return std::make_shared<SignOnGuard>(made);
  }
  if (errno != EEXIST) throw plat::Exception(u"The server's secret could not be made beside the database");
  std::ifstream in(file, std::ios::binary);
  const std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (secret.size() < 16) throw plat::Exception(u"The server's secret beside the database is unreadable or too short");
  return std::make_shared<SignOnGuard>(secret);
}

void SignOnGuard::SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

// The upper-cased name makes the ticket the same for different spellings of the user. Hexadecimal
// keeps a "." in a name from disturbing the split into three parts: for Bob and expiry 1000 the
// text is "424f42.1000." followed by the 64 digits of the HMAC.
WideString SignOnGuard::Ticket(const WideString& user, std::int64_t expiry) const {
  const std::string name = plat::U8(plat::UpperCase(user));
  const std::string until = std::to_string(expiry);
  const std::string signedText = "ticket\n" + name + "\n" + until;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macSize = 0;
  if (!HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
            reinterpret_cast<const unsigned char*>(signedText.data()), signedText.size(), mac, &macSize))
    throw plat::Exception(u"The ticket could not be signed");
  return plat::W(Hex(reinterpret_cast<const unsigned char*>(name.data()), name.size()) + "." + until + "." +
                 Hex(mac, macSize));
}

void SignOnGuard::Check(const std::string& key, Clock::time_point now) {
  auto it = failures_.find(key);
  if (it == failures_.end() || now >= it->second.until) return;
  // The cast drops the fraction, so one is added and the caller is not told to come back too soon:
  // 1.5 s left reads 2 s.
  const auto wait = std::chrono::duration_cast<std::chrono::seconds>(it->second.until - now).count() + 1;
  throw SignOnRefused(u"Too many failed attempts: try again in " + plat::IntToStr(wait) + u" s");
}

void SignOnGuard::Fail(const std::string& key, Clock::time_point now) {
  Failures& f = failures_[key];
  ++f.count;
  if (f.count < kFreeAttempts) return;
  // The fifth failure in a row gives 0 doublings and a wait of 2 s, the sixth 4 s, the thirteenth
  // 512 s; the fourteenth would give 1024 s and is cut to 600. The limit of 20 keeps the shift
  // within an int. The count outlives the wait, so the next failure goes on from there.
  const int doublings = std::min(f.count - kFreeAttempts, 20);
  f.until = now + std::min<std::chrono::seconds>(kFirstWait * (1 << doublings), kLongestWait);
}

WideString SignOnGuard::SignOn(SqlDatabase& db, WideView user, WideView password, const std::string& peer) {
  const WideString name = plat::Trim(user);
  const std::string userKey = "user " + plat::U8(plat::UpperCase(name)), peerKey = "peer " + peer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const Clock::time_point now = now_();
    Check(peerKey, now);
    Check(userKey, now);
  }
  // The slow hash runs outside the lock: other connections sign on meanwhile.
  const std::string stored = name.empty() ? std::string() : StoredHash(db, name);
  // The decoy is hashed in full, but !stored.empty() still refuses, even when the password given
  // matches the decoy.
  const bool holds = PasswordMatches(stored.empty() ? DecoyHash() : stored, password) && !stored.empty();
  std::lock_guard<std::mutex> lock(mutex_);
  // Read again because the hash took time: waits and the ticket's expiry count from here.
  const Clock::time_point now = now_();
  if (!holds) {
    Fail(peerKey, now);
    Fail(userKey, now);
    throw SignOnRefused(u"Unknown user or wrong password");
  }
  failures_.erase(userKey);
  failures_.erase(peerKey);
  return Ticket(name, Seconds(now + kTicketLifetime));
}

bool SignOnGuard::TicketHolds(WideView ticket, WideView user, const std::string& peer) {
  const std::string peerKey = "peer " + peer;
  std::lock_guard<std::mutex> lock(mutex_);
  const Clock::time_point now = now_();
  Check(peerKey, now);
  const std::vector<std::string> parts = Split(plat::U8(plat::Trim(ticket)), '.');
  bool holds = false;
  // The expiry is compared in seconds: as a time point of the clock, a
  // far one would overflow.
  if (parts.size() == 3 && !parts[1].empty() && parts[1].size() <= 12 &&
      parts[1].find_first_not_of("0123456789") == std::string::npos) {
    // Twelve digits fit an int64. The expiry comes from the ticket itself, yet Ticket signs it
    // again, so an altered one yields another HMAC; "0100" fails as well, since it is rebuilt as
    // "100".
    const std::int64_t expiry = std::stoll(parts[1]);
    const std::string expected = plat::U8(Ticket(plat::Trim(user), expiry));
    holds = SameBytes(expected, plat::U8(plat::Trim(ticket))) && Seconds(now) < expiry;
  }
  if (!holds) Fail(peerKey, now);
  return holds;
}

}  // namespace host
