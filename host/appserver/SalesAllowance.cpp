// InsertEINMD: a sales return's e-invoice allowance detail, read from the
// stored return (COPTI, COPTJ) in one transaction; every value bound.
//
// [program, type, number, "2", program]: a new allowance. The return
//   TI001 = type, TI002 = number gets one EINMD row: MD001 the program, type
//   and number joined by "-" (one detail a return), MD002 the program, MD003
//   the kind "2", MD004 "type-number", MD006 "N", MD007..MD010 the return's
//   local amount and tax and its amount and tax in the document's currency
//   (TI037, TI038, TI010, TI011), MD013/MD014 its keys; and one EINME row per
//   line with an invoice number, in line order: ME001 the detail's key, ME002
//   the line TJ003, ME003/ME019 the invoice number TJ041 and date TJ042, ME005
//   the item name TJ005. Answers ["", the key, "1000"]. A return that has a
//   detail already answers ["", its key, "2001"] and one without a line with
//   an invoice ["", "type-number", "2002"], both writing nothing.
// [program, type, number, "0"]: the amounts MD007..MD010 of the return's
//   existing detail (MD002 the program, MD013/MD014 the keys) set from the
//   return as stored; answers ["", the key, "1001"].
// A return that is not stored, a detail to refresh that does not exist, or
// a request of another kind or without program, type or number answers a
// text in element 0, the request in element 1 and a code from "3000" on;
// nothing is written then.
#include "host/appserver/SalesAllowance.h"

#include <vector>

#include "platform/core/DateTime.h"

namespace host {
namespace {

std::vector<Variant> AllowanceValues(const Variant& v) {
  if (!v.IsArray()) return {v};
  const plat::VarArray& a = v.Array();
  if (a.DimCount() != 1) return {};
  return a.Items();
}

WideString AllowanceText(const std::vector<Variant>& v, std::size_t i) {
  if (i >= v.size() || v[i].IsArray() || v[i].IsDispatch()) return {};
  return plat::Trim(plat::VarToStr(v[i]));
}

Variant AllowanceAnswer(WideView message, WideView detail, WideView code) {
  return plat::VarArrayOf({Variant(WideString(message)), Variant(WideString(detail)), Variant(WideString(code))});
}

}  // namespace

Variant InsertAllowanceDetail(SqlDatabase& db, const Variant& values, WideView companyId) {
  const std::vector<Variant> v = AllowanceValues(values);
  const WideString program = AllowanceText(v, 0), type = AllowanceText(v, 1), number = AllowanceText(v, 2),
                   kind = AllowanceText(v, 3);
  const WideString document = type + u"-" + number;
  if (program.empty() || type.empty() || number.empty() || (kind != u"2" && kind != u"0"))
    return AllowanceAnswer(u"InsertEINMD: a request names a program, a type, a number and the kind \"2\" or \"0\"",
                           document, u"3000");

  SqlDatabase::Transaction tx(db);
  const QueryResult head = db.Query(u"SELECT TI037, TI038, TI010, TI011 FROM COPTI WHERE TI001 = ? AND TI002 = ?",
                                    {Variant(type), Variant(number)});
  if (head.rows.empty()) return AllowanceAnswer(u"InsertEINMD: the return is not stored", document, u"3001");
  const std::vector<Variant>& amounts = head.rows[0];
  const QueryResult present =
      db.Query(u"SELECT MD001 FROM EINMD WHERE MD002 = ? AND MD013 = ? AND MD014 = ? ORDER BY MD001 LIMIT 1",
               {Variant(program), Variant(type), Variant(number)});

  if (kind == u"0") {
    if (present.rows.empty())
      return AllowanceAnswer(u"InsertEINMD: the return has no allowance detail to refresh", document, u"3002");
    const Variant key = present.rows[0][0];
    db.Execute(u"UPDATE EINMD SET MD007 = ?, MD008 = ?, MD009 = ?, MD010 = ? WHERE MD001 = ?",
               {amounts[0], amounts[1], amounts[2], amounts[3], key});
    tx.Commit();
    return AllowanceAnswer(u"", plat::VarToStr(key), u"1001");
  }

  if (!present.rows.empty()) return AllowanceAnswer(u"", plat::VarToStr(present.rows[0][0]), u"2001");
  const QueryResult lines = db.Query(
      u"SELECT TJ003, TJ041, TJ042, TJ005 FROM COPTJ WHERE TJ001 = ? AND TJ002 = ? AND TJ041 <> '' ORDER BY TJ003",
      {Variant(type), Variant(number)});
  if (lines.rows.empty()) return AllowanceAnswer(u"", document, u"2002");

  const WideString key = program + u"-" + document;
  const Variant company(WideString(plat::Trim(companyId)));
  const Variant today(plat::FormatDateTime(u"yyyymmdd", plat::Today()));
  db.Execute(
      u"INSERT INTO EINMD (COMPANY, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004, MD006, MD007, MD008, MD009, MD010, "
      u"MD013, MD014) VALUES (?, ?, 1, ?, ?, '2', ?, 'N', ?, ?, ?, ?, ?, ?)",
      {company, today, Variant(key), Variant(program), Variant(document), amounts[0], amounts[1], amounts[2],
       amounts[3], Variant(type), Variant(number)});
  for (const std::vector<Variant>& line : lines.rows)
    db.Execute(
        u"INSERT INTO EINME (COMPANY, CREATE_DATE, FLAG, ME001, ME002, ME003, ME019, ME005) VALUES (?, ?, 1, ?, ?, ?, "
        u"?, ?)",
        {company, today, Variant(key), line[0], line[1], line[2], line[3]});
  tx.Commit();
  return AllowanceAnswer(u"", key, u"1000");
}

}  // namespace host
