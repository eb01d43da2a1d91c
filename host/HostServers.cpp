/*
 * Two dispatch objects answer by name the calls a module window makes, working on the database
 * file whose path was given at registration. For a transaction, Run takes the program and the
 * document out of nested arrays, ReadKind turns the program's settings into checked table and
 * field names, and the status test and both updates then share one database transaction. A refusal
 * is thrown as Refused and ends up in properties the caller reads after DoIt2. The code window is
 * a single parameter lookup. Between calls the objects hold only the path and, for transactions,
 * the last outcome.
 */
#include "host/HostServers.h"

#include <map>
#include <memory>
#include <vector>

#include "host/appserver/AppServerDb.h"
#include "host/appserver/SqlDialect.h"
#include "platform/com/Dispatch.h"
#include "platform/winsys/WinSys.h"

namespace host {
namespace {

using plat::Variant;
using plat::WideString;
using plat::WideView;

// The texts that end in a colon get the offending program, action or status appended where they
// are thrown; the others stand alone.
constexpr char16_t kNoManager[] = u"交易管理員未安裝，無法執行交易";
constexpr char16_t kUnknownKind[] = u"交易種類未設定，無法執行交易：";
constexpr char16_t kUnknownAction[] = u"無法識別的交易動作：";
constexpr char16_t kNoDocument[] = u"單據不存在，無法執行交易";
constexpr char16_t kWrongStatus[] = u"單據狀態不符，無法執行交易：";

// A refused transaction: its text is the answer's ResultDesc.
struct Refused {
  WideString text;
};

// A value that is no array yields Unassigned, so a request of the wrong shape reads as empty text
// further on and is refused there.
Variant Element(const Variant& a, int i) { return a.IsArray() ? plat::VarArrayItem(a, i) : Variant(); }

// Splits at commas, trims each name and drops empty ones: "A, B,,C" gives A, B and C. An empty
// list gives no names, which ReadKind treats as a missing key.
std::vector<WideString> Names(WideView list) {
  std::vector<WideString> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(u',', start);
    WideString name = plat::Trim(list.substr(start, comma == WideView::npos ? WideView::npos : comma - start));
    if (!name.empty()) out.push_back(std::move(name));
    if (comma == WideView::npos) break;
    start = comma + 1;
  }
  return out;
}

// The tables and fields of one transaction kind, each checked against the
// schema before it reaches a statement.
struct Kind {
  WideString head, body, headCode, bodyCode;
  std::vector<WideString> headKeys, bodyKeys;
};

bool HasColumn(const std::vector<ColumnInfo>& columns, WideView name) {
  for (const ColumnInfo& c : columns)
    if (plat::SameText(c.name, name)) return true;
  return false;
}

// Throws Refused when the header settings are incomplete or name something the schema lacks. A
// returned Kind has at least one header key; its body is either empty or has at least as many keys
// as the header.
Kind ReadKind(SqlDatabase& db, const WideString& program) {
  std::map<WideString, WideString> settings;
  const QueryResult r =
      db.Query(u"SELECT NAME, VALUE FROM SRV_PROGRAM_SETTING WHERE PROGRAM_ID = ? COLLATE NOCASE", {Variant(program)});
  // Names are stored trimmed and in upper case, so the lookups below must use upper case too. A
  // setting without a row comes out as empty text, because operator[] inserts an empty entry.
  for (const auto& row : r.rows)
    settings[plat::UpperCase(plat::Trim(plat::VarToStr(row[0])))] = plat::Trim(plat::VarToStr(row[1]));
  Kind k{settings[u"M11_TABLE"],    settings[u"D11_TABLE"],      settings[u"M11_CFM_CODE"],
         settings[u"D11_CFM_CODE"], Names(settings[u"M11_KEY"]), Names(settings[u"D11_KEY"])};
  auto known = [&db](const WideString& table, const std::vector<WideString>& fields) {
    // Table and field names become part of the SQL text, since a placeholder can stand only for a
    // value. That is why each must be a plain name and exist in the schema.
    if (!sql::IsPlainName(table)) return false;
    const std::vector<ColumnInfo> columns = db.Columns(table);
    if (columns.empty()) return false;
    for (const WideString& f : fields)
      if (!sql::IsPlainName(f) || !HasColumn(columns, f)) return false;
    return true;
  };
  std::vector<WideString> headFields = k.headKeys;
  headFields.push_back(k.headCode);
  // Without the test for an empty key list, the WHERE clause built from it would have no
  // condition.
  if (k.headKeys.empty() || !known(k.head, headFields)) throw Refused{kUnknownKind + program};
  // The body takes part only when both its table and its code field are set. Otherwise it is
  // cleared, and Run changes the header alone.
  if (!k.body.empty() && !k.bodyCode.empty()) {
    std::vector<WideString> bodyFields = k.bodyKeys;
    bodyFields.push_back(k.bodyCode);
    // The header's key values are also used to find the body rows, so the body needs at least as
    // many key fields as the header.
    if (k.bodyKeys.size() < k.headKeys.size() || !known(k.body, bodyFields)) throw Refused{kUnknownKind + program};
  } else {
    k.body.clear();
  }
  return k;
}

// "A = ? AND B = ?" over the first `count` names.
WideString KeyCondition(const std::vector<WideString>& keys, std::size_t count) {
  // The count must not exceed the number of keys. The caller has to bind one value per
  // placeholder, in the same order.
  WideString where;
  for (std::size_t i = 0; i < count; ++i) where += (i ? u" AND " : u"") + sql::QuoteName(keys[i]) + u" = ?";
  return where;
}

// Keeps nothing the caller passes in: a value made by a library must not
// outlive the library in a host object.
class TransactionManager : public plat::Dispatch {
 public:
  explicit TransactionManager(WideString databasePath) : path_(std::move(databasePath)) {}

  Variant Invoke(WideView name, std::vector<Variant>& args) override {
    if (plat::SameText(name, u"DoIt2")) {
      // Failure is assumed first, and the code becomes "0" only after Run has returned. A call
      // that throws on the way therefore leaves "-1" behind.
      errorCode_ = u"-1";
      resultDesc_.clear();
      try {
        if (path_.empty()) throw Refused{kNoManager};
        Run(args.empty() ? Variant() : args[0], args.size() < 2 ? Variant() : args[1]);
        errorCode_ = u"0";
        return Variant(true);
      } catch (const Refused& r) {
        resultDesc_ = r.text;
      } catch (const std::exception& e) {
        resultDesc_ = plat::ExceptionMessage(e);
      }
      return Variant(false);
    }
    plat::com::RaiseUnknownName(name);
  }

  Variant GetProperty(WideView name) override {
    if (plat::SameText(name, u"ErrorCode")) return Variant(errorCode_);
    if (plat::SameText(name, u"ResultDesc") || plat::SameText(name, u"ErrorDescript")) return Variant(resultDesc_);
    if (plat::SameText(name, u"ReturnSeq")) return Variant(WideString());
    plat::com::RaiseUnknownName(name);
  }

  void SetProperty(WideView name, const Variant&) override { plat::com::RaiseUnknownName(name); }

 private:
  void Run(const Variant& request, const Variant& pair) {
    const WideString program = plat::Trim(plat::VarToStr(Element(pair, 1)));
    const Variant document = Element(request, 5);
    const WideString action = plat::VarToStr(Element(document, 2));
    // The action is compared exactly, without trimming or folding case: "do" is refused as
    // unknown.
    const bool confirm = action == u"DO";
    if (!confirm && action != u"UNDO") throw Refused{kUnknownAction + action};
    SqlDatabase db(path_);
    const Kind kind = ReadKind(db, program);
    std::vector<Variant> keys;
    // Key values follow the action in the document array: with two header keys they are read from
    // indexes 3 and 4, in the order M11_KEY lists them.
    for (std::size_t i = 0; i < kind.headKeys.size(); ++i)
      keys.emplace_back(plat::VarToStr(Element(document, static_cast<int>(i) + 3)));

    // The status is read inside the transaction that changes it. A refusal or an error from here
    // on leaves before Commit is reached.
    SqlDatabase::Transaction tx(db);
    const WideString where = KeyCondition(kind.headKeys, kind.headKeys.size());
    const QueryResult current = db.Query(
        u"SELECT " + sql::QuoteName(kind.headCode) + u" FROM " + sql::QuoteName(kind.head) + u" WHERE " + where, keys);
    if (current.rows.empty()) throw Refused{kNoDocument};
    const WideString status = plat::Trim(plat::VarToStr(current.rows[0][0]));
    // "U" may go either way. A document at "Y" cannot be confirmed again, nor can one at "N" or
    // with an empty code be cancelled.
    const bool allowed =
        confirm ? status.empty() || status == u"N" || status == u"U" : status == u"Y" || status == u"U";
    if (!allowed) throw Refused{kWrongStatus + status};
    // The new code comes first because SET precedes WHERE in the statement. The body update reuses
    // the same list, so it needs the same order of placeholders.
    std::vector<Variant> params{Variant(confirm ? u"Y" : u"N")};
    params.insert(params.end(), keys.begin(), keys.end());
    db.Execute(
        u"UPDATE " + sql::QuoteName(kind.head) + u" SET " + sql::QuoteName(kind.headCode) + u" = ? WHERE " + where,
        params);
    // Only the first body keys, as many as the header has, form the condition. With header keys A,
    // B and body keys A, B, C, all body rows sharing the document's A and B change, whatever their
    // C. The body keys must therefore begin with the header's, in the same order.
    if (!kind.body.empty())
      db.Execute(u"UPDATE " + sql::QuoteName(kind.body) + u" SET " + sql::QuoteName(kind.bodyCode) + u" = ? WHERE " +
                     KeyCondition(kind.bodyKeys, kind.headKeys.size()),
                 params);
    tx.Commit();
  }

  WideString path_;
  WideString errorCode_ = u"0";
  WideString resultDesc_;
};

class CodeWindow : public plat::Dispatch {
 public:
  explicit CodeWindow(WideString databasePath) : path_(std::move(databasePath)) {}

  Variant Invoke(WideView name, std::vector<Variant>& args) override {
    if (!plat::SameText(name, u"ShowTree")) plat::com::RaiseUnknownName(name);
    const Variant request = args.empty() ? Variant() : args[0];
    const WideString kind = plat::Trim(plat::VarToStr(Element(request, 0)));
    const WideString company = plat::Trim(plat::VarToStr(Element(request, 1)));
    if (path_.empty() || kind.empty()) return Variant(WideString());
    SqlDatabase db(path_);
    // The comparison in ORDER BY is 0 for the company's own row and 1 for the "*" row, so LIMIT 1
    // takes the company's own row when both exist.
    const QueryResult r = db.Query(
        u"SELECT VALUE FROM SRV_PARAMETER WHERE NAME = ? AND COMPANY_ID IN (?, '*') ORDER BY COMPANY_ID = '*' LIMIT 1",
        {Variant(u"CODE_RULE_" + kind), Variant(company)});
    return Variant(r.rows.empty() ? WideString() : plat::VarToStr(r.rows[0][0]));
  }
  Variant GetProperty(WideView name) override { plat::com::RaiseUnknownName(name); }
  void SetProperty(WideView name, const Variant&) override { plat::com::RaiseUnknownName(name); }

 private:
  WideString path_;
};

}  // namespace

void RegisterHostServerFactories(WideView databasePath) {
  // The factories run after this call has returned, so they capture an owned copy of the path
  // instead of the view. Each creation makes a new object, so two clients do not share an error
  // state.
  const WideString path(databasePath);
  plat::winsys::RegisterFactory(kTransactionManagerProgId,
                                [path] { return plat::DispatchPtr(std::make_shared<TransactionManager>(path)); });
  plat::winsys::RegisterFactory(kCodeWindowProgId,
                                [path] { return plat::DispatchPtr(std::make_shared<CodeWindow>(path)); });
}

void UnregisterHostServerFactories() {
  plat::winsys::UnregisterFactory(kTransactionManagerProgId);
  plat::winsys::UnregisterFactory(kCodeWindowProgId);
}

}  // namespace host
