/*
 * Finds the port that usage records go to, as configured in the ERP database. ConnectLogServerERP
 * opens the connection, LoadLogServerParams reads one ADMNT row and parses its JSON, and
 * GetLogServerPort runs both in that order. They share one log-server object and the last good
 * settings, so a connection factory must be installed and CreateLogServer must succeed before
 * connecting. Errors raised while connecting or loading end in the log, with password entries
 * emptied, and come back as false or -1.
 */
#include "runtime/LogServer.h"

#include "platform/core/Exceptions.h"
#include "platform/os/Codec.h"
#include "runtime/LogWriter.h"
#include "runtime/Passwords.h"
#include "runtime/StavorIniS.h"
#include "runtime/TextUtils.h"

using plat::WideString;
using plat::WideView;

namespace {

constexpr char16_t kLogName[] = u"LogComS";
constexpr char16_t kLoggerServerSql[] = u"Select * from ADMNT where NT001='LoggerServer' ";

// Function-local statics are built on first use, so another unit's start-up code may call in here
// whatever the order of static initialisation.
std::unique_ptr<TLogServer>& Instance() {
  static std::unique_ptr<TLogServer> instance;
  return instance;
}

TLogServerParams& Params() {
  static TLogServerParams params;
  return params;
}

LogServerConnectionFactory& Factory() {
  static LogServerConnectionFactory factory;
  return factory;
}

void Log(WideView text) { WriteAlertLog(kLogName, text, u"D"); }

// A text bound for the log, with password entries emptied and the password
// itself masked wherever else it shows.
WideString Scrub(WideView text, WideView password) {
  // The first pass goes by entry names; the second catches the same password where it stands
  // without its name, as in a driver's error text.
  WideString out = HidePasswordEntries(text);
  if (!password.empty()) out = plat::StringReplaceAll(out, password, u"****");
  return out;
}

// The JSON parser quotes the text it stopped at, which may hold part of a
// stored password; that tail stays out of the log.
WideString WithoutQuotedInput(WideView message) {
  // "syntax error; last read: 'abc" is cut to "syntax error;". A message without these words is
  // kept whole.
  const std::size_t at = message.find(u"last read");
  if (at == WideView::npos) return WideString(message);
  return plat::TrimRight(WideString(message.substr(0, at)));
}

// Raises instead of answering null; the callers run it inside their try blocks, so a missing
// object is logged like a failed connection.
LogServerConnection& ErpConnection() {
  auto& obj = Instance();
  if (!obj || !obj->cnnERP) throw plat::Exception(u"The log server object has not been created.");
  return *obj->cnnERP;
}

}  // namespace

const plat::Variant& LogServerRow::FieldByName(WideView name) const {
  for (const auto& column : columns)
    if (plat::SameText(column.first, name)) return column.second;
  throw plat::DatabaseError(u"Field '" + WideString(name) + u"' not found");
}

void SetLogServerConnectionFactory(LogServerConnectionFactory factory) { Factory() = std::move(factory); }

const TLogServerParams& LogServerParams() { return Params(); }

bool CreateLogServer() {
  try {
    if (!Factory()) throw plat::Exception(u"No database connection is available.");
    // Built aside and stored only when both connections exist, so a failure leaves an earlier
    // object in place.
    auto obj = std::make_unique<TLogServer>();
    obj->cnnERP = Factory()();
    obj->cnnLogDB = Factory()();
    if (!obj->cnnERP || !obj->cnnLogDB) throw plat::Exception(u"The database connection could not be created.");
    Instance() = std::move(obj);
    return true;
  } catch (...) {
    return false;
  }
}

void FreeLogServer() { Instance().reset(); }

bool ConnectLogServerERP() {
  // Both texts live outside the try block because the handlers below still need them for the log
  // line and for masking.
  WideString connectionString;
  WideString password;
  try {
    LogServerConnection& cnn = ErpConnection();
    // A repeated call reconnects: the connection is closed before its string is replaced.
    cnn.Close();
    TStavorIniS ini;
    const plat::Variant& alias = ini.AliasParam();
    // Fetched before the string is built, so that an error in any later step can already be
    // masked.
    if (plat::VarIsArray(alias)) password = plat::VarToStr(alias.At(0, 2));
    connectionString = ReplaceAll(ini.AdoConnectString_ZQBIN(), u"QXRServer", u"LogComS", false, true);
    cnn.SetConnectionString(connectionString);
    cnn.SetDefaultDatabase(plat::VarToStr(alias.At(0, 4)));
    cnn.Open();
    // Open may return without raising and still leave no connection; that false goes back without
    // a log line.
    return cnn.Connected();
  } catch (const std::exception& e) {
    Log(u"ConnectERPDB error -" + Scrub(plat::ExceptionMessage(e), password));
  } catch (...) {
    Log(u"ConnectERPDB error -Unknown error");
  }
  try {
    // The log prefers the string the connection itself reports; if it cannot be read, the one
    // assembled above is logged.
    if (Instance() && Instance()->cnnERP) connectionString = Instance()->cnnERP->ConnectionString();
  } catch (...) {
  }
  Log(u"ConnectERPDB error -" + Scrub(connectionString, password));
  return false;
}

bool LoadLogServerParams() {
  WideString json;
  try {
    LogServerConnection& cnn = ErpConnection();
    const std::vector<LogServerRow> rows = cnn.Query(kLoggerServerSql);
    // Exactly one row counts as configured; none and several are refused alike.
    if (rows.size() != 1) {
      Log(u"LoggerServer 未設定");
      return false;
    }
    json = plat::VarToStr(rows.front().FieldByName(u"NT002"));
  } catch (const std::exception& e) {
    Log(u"LoggerServer 參數無法取得 - " + HidePasswordEntries(plat::ExceptionMessage(e)));
    return false;
  } catch (...) {
    Log(u"LoggerServer 參數無法取得 - Unknown error");
    return false;
  }

  // The stored form, not the decoded one, is what a parser message could quote, so this is the
  // text the handler masks.
  WideString storedPwd;
  try {
    const plat::os::JsonDocument doc = plat::os::JsonDocument::Parse(json);
    // Filled as a local and moved into place at the end, so a failure halfway keeps the settings
    // of the last good load.
    TLogServerParams p;
    p.UseERP = doc.Text(u"Server[0].UseERP");
    // Only an exact "Y" takes server, database and login from the ERP alias; any other text, "y"
    // included, takes them from the JSON. The ports come from the JSON in both cases.
    if (p.UseERP != u"Y") {
      p.IP = doc.Text(u"Server[0].IP");
      p.DataBase = doc.Text(u"Server[0].DataBase");
      p.Account = doc.Text(u"Server[0].Account");
      storedPwd = doc.Text(u"Server[0].PWD");
      p.PWD = DecodePasswordB(storedPwd);
    } else {
      TStavorIniS ini;
      const plat::Variant& alias = ini.AliasParam();
      p.IP = plat::VarToStr(alias.At(0, 5));
      p.DataBase = plat::VarToStr(alias.At(0, 4));
      p.Account = plat::VarToStr(alias.At(0, 1));
      p.PWD = plat::VarToStr(alias.At(0, 2));
    }
    p.ServerPort = doc.Text(u"Server[0].ServerPort");
    p.ClientPort = doc.Text(u"Server[0].ClientPort");
    Params() = std::move(p);
    return true;
  } catch (const std::exception& e) {
    Log(u"LoggerServer 參數解析錯誤 - " + Scrub(WithoutQuotedInput(plat::ExceptionMessage(e)), storedPwd));
  } catch (...) {
    Log(u"LoggerServer 參數解析錯誤 - Unknown error");
  }
  return false;
}

int GetLogServerPort() {
  if (!ConnectLogServerERP() || !LoadLogServerParams()) return -1;
  int port = 0;
  // The port is stored as text: "5140" gives 5140, while an empty or non-numeric text gives -1.
  return plat::TryStrToInt(Params().ServerPort, port) ? port : -1;
}

// Copies the text entry by entry and drops only the password values: "User=u;Password={a;b};DB=x"
// becomes "User=u;Password=;DB=x".
WideString HidePasswordEntries(WideView text) {
  WideString out;
  std::size_t i = 0;
  while (i < text.size()) {
    // One "name=value" entry up to the next ";" outside braces or quotes.
    const std::size_t start = i;
    std::size_t eq = WideView::npos;
    std::size_t end = i;
    while (end < text.size() && text[end] != u';') {
      // Only the first "=" parts name from value, and a quote counts only directly behind it;
      // later "=" signs belong to the value.
      if (text[end] == u'=' && eq == WideView::npos) {
        eq = end;
        std::size_t v = end + 1;
        if (v < text.size() && (text[v] == u'{' || text[v] == u'"' || text[v] == u'\'')) {
          const char16_t close = text[v] == u'{' ? u'}' : text[v];
          const std::size_t closing = text.find(close, v + 1);
          // Jumps past the closing quote, so a ";" inside does not end the entry. Without a
          // closing quote the value runs to the end of the text, which hides all of it for a
          // password.
          end = closing == WideView::npos ? text.size() : closing + 1;
          continue;
        }
      }
      ++end;
    }
    const WideView entry = text.substr(start, end - start);
    if (eq != WideView::npos) {
      const WideString name = plat::Trim(text.substr(start, eq - start));
      if (plat::SameText(name, u"Password") || plat::SameText(name, u"PWD"))
        out += text.substr(start, eq - start + 1);
      else
        out += entry;
    } else {
      out += entry;
    }
    // The separator is put back only where one stood, so a trailing ";" survives and none is
    // added.
    if (end < text.size()) out += u';';
    i = end + 1;
  }
  return out;
}
