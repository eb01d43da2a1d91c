#pragma once
// The rows of table ADMTB as the framework reaches them through the login
// context's server operations: one row per owner (a user ID, "Pub_Design"
// for the company, "UDF_Design" for the program's user-defined fields),
// program and language, holding the screen layout (TB003), the grid layout
// (TB006), the Excel field choice (TB007), the grid settings (TB010) and
// the page settings (TB013).
//
// Every value reaches the server bound to a parameter ("NewTransactionSQL")
// or through Literal; a company database becomes part of a statement only
// as KnownCompany confirmed it, through TableOf.
#include <optional>
#include <vector>

#include "platform/core/Variant.h"

class TBrokers;

namespace admtb {

using plat::Variant;
using plat::WideString;
using plat::WideView;

inline constexpr char16_t kPubDesign[] = u"Pub_Design";
inline constexpr char16_t kUDFDesign[] = u"UDF_Design";
inline constexpr char16_t kUDFLanguage[] = u"**********";
// How a stored layout of user-defined fields begins and ends; a layout
// written again unchanged must compare equal to the stored one.
inline constexpr char16_t kUDFDocumentStart[] =
    u"<?xml version=\"1.0\"?>  <!-- Halyx ERP User Settings -->  <MT_User CompanyID=\"\" ProgID=\"\"><Components>";
inline constexpr char16_t kUDFDocumentEnd[] = u"</Components></MT_User>";
// The result columns of a row read from another company's table.
inline constexpr char16_t kRowColumns[] = u"FLAG,TB001,TB002,TB003,TB004,TB009";

// A section "[tag]...[/tag]" of a stored layout text (the grid section of
// TB013, the sub-detail windows' grids and dock panels): where it begins,
// where its content lies and where it ends, the end tag being the first one
// after the start tag. Nothing when either tag is missing.
struct Section {
  std::size_t begin = 0;
  std::size_t contentBegin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
};
std::optional<Section> FindSection(WideView text, WideView tag);

// A text value as an SQL literal: N'...' with its quotes doubled.
WideString Literal(WideView text);

// One statement of "NewTransactionSQL": the text with :NAME parameters and
// their values in order of appearance.
struct Statement {
  WideString text;
  std::vector<Variant> values;
};
// All the statements in one request: the server applies all or none.
void RunStatements(TBrokers& brain, const std::vector<Statement>& statements);
// The same through "TransactionSQL", which answers "Y" once the server
// committed them: true then.
bool RunTransaction(TBrokers& brain, const std::vector<Statement>& statements);
// Statement texts (values written with Literal) through "TransactionSQL" or
// "UDFTransactionSQL", in one request.
void RunTexts(TBrokers& brain, WideView operation, const std::vector<WideString>& statements);

// The rows "SimpleSql" answers; none for anything that is no array.
std::vector<Variant> SimpleSqlRows(TBrokers& brain, WideView query, WideView columns);
// The same for a query with :NAME parameters, their values bound in order of
// appearance, never written into its text.
std::vector<Variant> SimpleSqlRows(TBrokers& brain, WideView query, WideView columns, std::vector<Variant> values);
// "SimpleSql"'s answer for a query that names another database's tables:
// [query, columns, database, "N", [values]], the values bound.
Variant SimpleSqlOn(TBrokers& brain, WideView database, WideView query, WideView columns, std::vector<Variant> values);
// Column i of a row as text; a row that is no array is its own column 0.
WideString Column(const Variant& row, int i);

// The owner's row of another company's table ("SimpleSql", the result
// columns kRowColumns), as readers there see it: TB011 "N" or empty.
std::vector<Variant> CompanyRows(TBrokers& brain, WideView database, WideView owner, WideView program,
                                 WideView language);

// Check "ADMTB"/"01" with [owner, owner, program, language]: FLAG, TB001,
// TB002, TB003, TB004, TB009.
bool LayoutRow(TBrokers& brain, WideView owner, WideView program, WideView language, Variant& row);
// Check "ADMTB"/"02" with [owner, program, language]: FLAG, TB001, TB002,
// TB004, TB003, TB006, TB007, TB013, TB010.
bool SettingsRow(TBrokers& brain, WideView owner, WideView program, WideView language, Variant& row);

// "$$ADMTB" for the login company (""), else "[DB]..ADMTB".
WideString TableOf(WideView database);
// Today "YYYYMMDD" and now "hh:nn:ss", as settings rows carry them.
WideString Today();
WideString NowTime();
// FLAG + 1, from the text or number a row holds.
int NextFlag(const Variant& flag);

struct Company {
  WideString name;
  WideString database;
  WideString id;
};
// The company table QXRMB: name MB002, database MB003, ID MB001.
std::vector<Company> ServerCompanies(TBrokers& brain);
// The shell's company list of a user: names in its first row, databases
// in its second, one company a column.
std::vector<Company> ListedCompanies(const Variant& list);
// The company of the server's list with that database, when its name can
// stand as an identifier (letters, digits, "_"); nullptr otherwise.
const Company* KnownCompany(const std::vector<Company>& known, WideView database);
// KnownCompany for a write: a company passed over leaves a line in the
// alert log under logName, the operation's name in front.
const Company* WritableCompany(const std::vector<Company>& known, WideView database, WideView logName,
                               WideView operation);

}  // namespace admtb
