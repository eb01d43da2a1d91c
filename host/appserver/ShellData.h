#pragma once
// What the stand-in shell answers from. The shell's services only translate
// automation calls; every fact (message texts, system parameters, program
// information, sequence numbers, server operations) comes from a ShellData:
// the server's database (ShellDataSqlite.h) or the host's small built-in
// table (host/BuiltinShellData.h).
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Variant.h"

namespace host {

using plat::Variant;
using plat::WideString;
using plat::WideView;

using NameValues = std::vector<std::pair<WideString, WideString>>;

// What a pick window of the shell offers: the rows its definition lists
// for the search values, narrowed by the search text, with the names of
// their columns; `defined` false when no definition names the kind.
struct PickOffer {
  bool defined = false;
  WideString caption;
  std::vector<WideString> columns;
  std::vector<Variant> rows;  // each an array of the row's values
};

class ShellData {
 public:
  virtual ~ShellData() = default;

  // The text of a coded message; empty when the code is unknown.
  virtual WideString MessageText(WideView kind, WideView code) = 0;
  // The company's system parameters as (name, value) pairs.
  virtual NameValues SystemParameters(WideView companyId) = 0;
  // A value check and a read query of the validator: true with the rows
  // (an array of row arrays) written to output.
  virtual bool CheckValue(WideView mainKind, WideView subKind, WideView database, const Variant& input,
                          Variant& output) = 0;
  virtual bool QueryData(WideView mainKind, WideView subKind, WideView database, const Variant& input,
                         Variant& output) = 0;
  // The next sequence number for a table and the values of its leading keys.
  virtual bool QueryMaxSeq(WideView table, WideView keyFields, const Variant& keyValues, WideView date,
                           WideView programId, WideView database, WideString& number) = 0;
  // A named server operation of the counter service.
  virtual Variant Counter(WideView operation, Variant& values, WideView companyId, WideView database) = 0;
  // The companies a user may log into, as (company name, database name) pairs.
  virtual NameValues UserCompanies(WideView userId) = 0;
  // The rows the pick window (mainKind, subKind) offers; none where the
  // data holds no pick definitions.
  virtual PickOffer PickRows(WideView mainKind, WideView subKind, WideView database, const Variant& values,
                             WideView searchText) {
    return {};
  }
};

}  // namespace host
