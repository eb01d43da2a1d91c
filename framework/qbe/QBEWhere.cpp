/*
 * Turns operator choices, field names and values into the where and order texts of a query. The
 * builders for key rows, presets and single lines share the same steps: the choice gives the
 * written operator, and the value becomes a bare numeral only if it passes the number check,
 * otherwise a quoted literal. Callers can then combine the partial texts with QBEAndParen and wrap
 * them with QBEBodySubquery. Nothing is kept between calls, so each result depends on its
 * arguments alone.
 */
#include "framework/qbe/QBEWhere.h"

#include "platform/core/Text.h"
#include "runtime/TextUtils.h"

// The order is part of the contract. The like choices must stay at 6 to 8: QBEValuePattern and
// QBEConditionLine test these indexes, and QBEPresetTexts treats 6 and above as like.
const char16_t* const c_QBEOperators[c_iQBEOperatorCount] = {u"=",  u">=",     u"<=",    u">",    u"<",
                                                             u"<>", u"%like%", u"like%", u"%like"};

int QBEOperatorIndex(WideView choice) {
  for (int i = 0; i < c_iQBEOperatorCount; ++i)
    if (plat::SameText(choice, c_QBEOperators[i])) return i;
  return -1;
}

// Finds the word anywhere and in any case, so a plain "like" counts as well, although it is not in
// the table and QBEValuePattern gives it no wildcards.
bool QBEIsLikeOperator(WideView choice) { return plat::Pos(u"LIKE", plat::UpperCase(choice)) > 0; }

WideString QBEWrittenOperator(WideView choice) {
  return QBEIsLikeOperator(choice) ? WideString(u"like") : WideString(choice);
}

// "like%" with AB gives "AB%". Comparison operators and unknown choices return the value
// unchanged.
WideString QBEValuePattern(WideView choice, WideView value) {
  switch (QBEOperatorIndex(choice)) {
    case 6: return u"%" + WideString(value) + u"%";
    case 7: return WideString(value) + u"%";
    case 8: return u"%" + WideString(value);
    default: return WideString(value);
  }
}

bool QBEIsNumericType(plat::data::FieldType type) {
  using namespace plat::data;
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftFloat;
}

// "-1.5", ".5" and "5." pass. An empty text, "-" and "." fail for want of a digit, and blanks, a
// plus sign or an exponent fail at once. The builders leave out the quotes on the strength of this
// test, so loosening it changes what can enter the query text bare.
bool QBEIsDecimalNumber(WideView value) {
  std::size_t i = 0;
  if (!value.empty() && value[0] == u'-') i = 1;
  bool digit = false, point = false;
  for (; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Key 8 is the backspace. A minus passes at any place because the caret position is not known
// here, so the finished text still has to be checked as a number.
bool QBENumericKeyAllowed(WideView current, plat::WideChar key) {
  if (key == 8) return true;
  if (key >= u'0' && key <= u'9') return true;
  if (key == u'-') return true;
  if (key == u'.') return current.find(u'.') == WideView::npos;
  return false;
}

// Each character is tested against the current text plus what was accepted so far, as if the paste
// went at the end. With "1." present, pasting "2.5-" gives "25": the second point and the late
// minus fall out. Only the new part is returned.
WideString QBENumericPaste(WideView current, WideView pasted) {
  WideString out(current);
  for (char16_t c : pasted) {
    // The key filter lets the backspace through, but in a pasted text it would become a character
    // of the value.
    if (c == 8 || !QBENumericKeyAllowed(out, c)) continue;
    // A minus sign only leads.
    if (c == u'-' && !out.empty()) continue;
    out += c;
  }
  return out.substr(current.size());
}

WideString QBEQuote(WideView value) { return QuoteWideStr(value, u'\''); }

WideString QBETablePrefix(WideView table) {
  return plat::Trim(table).empty() ? WideString() : WideString(table) + u".";
}

namespace {

// A value meant as a number goes in as a numeral only when it is one; anything
// else is quoted like a text, never spliced.
WideString NumeralOrLiteral(WideView value) {
  return QBEIsDecimalNumber(value) ? WideString(value) : u"N" + QBEQuote(value);
}

// The names of a keys text: the first word of each entry, in order.
std::vector<WideString> KeyNames(WideView keys) {
  std::vector<WideString> names;
  WideString rest(keys);
  while (!rest.empty()) {
    // Trimming comes before the cut at the blank, or a blank after the comma would leave an empty
    // name. An empty entry still takes its place, which keeps the positions that QBEBodySubquery
    // pairs by.
    WideString name = plat::Trim(CutToken(rest, u","));
    const std::size_t blank = name.find(u' ');
    if (blank != WideString::npos) name.resize(blank);
    names.push_back(std::move(name));
  }
  return names;
}

bool IsKeyName(WideView keys, WideView field) {
  for (const WideString& k : KeyNames(keys))
    if (plat::SameText(k, field)) return true;
  return false;
}

}  // namespace

// Puts the value in as given, so for like choices the caller must already have added the wildcards
// with QBEValuePattern. A like choice on a number takes the quoted form.
WideString QBEConditionLine(WideView table, WideView field, bool numeric, WideView choice, WideView value) {
  const WideString op = QBEWrittenOperator(choice);
  const WideString t = QBETablePrefix(table);
  if (numeric && !QBEIsLikeOperator(choice))
    return u"(" + t + WideString(field) + u" " + op + u" " + NumeralOrLiteral(value) + u")";
  // A pattern ending in the value would miss a column padded with trailing blanks, hence the RTRIM
  // for "%like".
  if (QBEOperatorIndex(choice) == 8)
    return u"(RTRIM(" + t + WideString(field) + u") " + op + u" N" + QBEQuote(value) + u")";
  return u"(" + t + WideString(field) + u" " + op + u" N" + QBEQuote(value) + u")";
}

WideString QBEMemoLine(bool first, WideView logic, WideView line) {
  if (first) return WideString(line);
  return u"  " + WideString(logic) + u" " + WideString(line);
}

// Keys and rows are paired by position, and a row without a value still uses up its key. For table
// T, keys "A,B", an empty first row and a numeric second row with ">=" and 10, the text is
// "RTRIM(T.B) >=10".
WideString QBEKeyWhere(WideView table, WideView mainKeys, const std::vector<TQBEKeyRow>& rows) {
  WideString keys = plat::SameText(table, u"ATTACH") ? WideString(mainKeys) : StripSortKeywords(mainKeys);
  WideString where;
  for (std::size_t i = 0; !keys.empty(); ++i) {
    const WideString key = CutToken(keys, u",");
    if (i >= rows.size()) break;
    const TQBEKeyRow& row = rows[i];
    WideString value = row.Value;
    // A like choice on a number compares its text, the only form the server takes.
    const bool numeral = row.Numeric && !QBEIsLikeOperator(row.Operator) && QBEIsDecimalNumber(value);
    if (!value.empty() && !numeral) value = QBEQuote(QBEValuePattern(row.Operator, value));
    // Only an empty value drops out here; one made of blanks is already quoted and stays a
    // condition.
    if (plat::Trim(value).empty()) continue;
    if (!where.empty()) where += u" and ";
    where += u"RTRIM(" + WideString(table) + u"." + key + u") " + QBEWrittenOperator(row.Operator) +
             (numeral ? u"" : u" N") + value;
  }
  return where;
}

TQBEPresetTexts QBEPresetTexts(const std::vector<TQBEPreset>& presets, int target, WideView table, WideView table2,
                               WideView mainKeys, const std::function<TQBEPresetField(WideView name)>& FieldOf) {
  TQBEPresetTexts out;
  auto join = [](WideString& text, const WideString& term) {
    if (!text.empty()) text += u" and ";
    text += term;
  };
  for (const TQBEPreset& p : presets) {
    if (p.Target != target) continue;
    const TQBEPresetField f = FieldOf(p.FieldName);
    // Presets the user may adjust are left out, as these texts hold the locked ones only.
    if (!f.Exists || p.CanAdjust) continue;
    // Tested before the empty value, so a like on a number is reported even without one. The texts
    // built up to then stay in the result, so the caller should look at LikeOnNumericField first.
    if (f.Numeric && p.Operator >= 6) {
      out.LikeOnNumericField = p.FieldName;
      break;
    }
    if (p.Value.empty()) continue;
    // An operator outside the table falls back to "=".
    const int opIndex = p.Operator >= 0 && p.Operator < c_iQBEOperatorCount ? p.Operator : 0;
    const WideString choice = c_QBEOperators[opIndex];
    WideString v = QBEValuePattern(choice, p.Value);
    const bool numeral = f.Numeric && QBEIsDecimalNumber(v);
    if (!numeral) v = QBEQuote(v);
    if (plat::Trim(v).empty()) continue;
    // Carries the closing parenthesis of the term; each use below supplies the opening one.
    const WideString op = QBEWrittenOperator(choice) + (numeral ? u"" : u" N") + v + u")";
    if (target == 0) {
      // A key field goes into WithKey alone, any other head field into both texts. With key K,
      // presets K = A and numeric F = 5 on table T give WithKey "(RTRIM(T.K) = N'A') and (T.F =5)"
      // and WithoutKey "(T.F =5)".
      const bool k = IsKeyName(mainKeys, p.FieldName);
      join(out.WithKey,
           u"(" + WideString(k ? u"RTRIM(" : u"") + WideString(table) + u"." + p.FieldName + (k ? u") " : u" ") + op);
      if (!k) join(out.WithoutKey, u"(" + WideString(table) + u"." + p.FieldName + u" " + op);
    } else {
      join(out.WithBody, u"(" + WideString(table2) + u"." + p.FieldName + u" " + op);
    }
  }
  return out;
}

WideString QBEAndParen(WideView a, WideView b) {
  const WideString tb = plat::Trim(b);
  if (tb.empty()) return WideString(a);
  if (a.empty()) return tb;
  // The parentheses keep an "or" inside either part from reaching across the "and".
  return u"(" + WideString(a) + u") and (" + tb + u")";
}

WideString QBEBodySubquery(WideView where, WideView bodyWhere, WideView table, WideView mainKeys, WideView table2,
                           WideView bodyKeys, WideView dbName) {
  const std::vector<WideString> heads = KeyNames(mainKeys);
  const std::vector<WideString> bodies = KeyNames(bodyKeys);
  const WideString t = QBETablePrefix(table), t2 = QBETablePrefix(table2);
  WideString join;
  // Head and body keys are paired by position. Every pair ends in " and ", so a body condition can
  // follow directly; those are the five characters cut off below when there is none.
  for (std::size_t n = 0; n < heads.size(); ++n) {
    const WideString body = n < bodies.size() ? bodies[n] : WideString();
    join += u" (" + t + heads[n] + u"=" + t2 + body + u")" + u" and ";
  }
  const bool hasBody = !plat::Trim(bodyWhere).empty();
  // Without a body condition the last " and " would leave the text unfinished.
  if (!hasBody && join.size() >= 5) join.resize(join.size() - 5);
  const WideString db = plat::Trim(dbName).empty() ? WideString() : WideString(dbName) + u"..";
  // The table name is repeated as its own alias, so the T2 prefixes hold even when a database name
  // stands in front.
  WideString s = u" select count(*) FROM " + db + WideString(table2) + u" " + WideString(table2) + u" where " + join;
  if (hasBody) s += u" ( " + WideString(bodyWhere) + u" ) ";
  WideString all;
  if (!where.empty()) all = u" ( " + WideString(where) + u") and ";
  return all + u" (" + s + u") > 0 ";
}

WideString QBEOrderText(const std::vector<TQBESortEntry>& entries) {
  WideString order;
  for (const TQBESortEntry& e : entries) {
    WideString word = e.Text;
    const std::size_t blank = word.find(u' ');
    if (blank != WideString::npos) word.resize(blank);
    order += word + (e.Ascending ? u" asc," : u" desc,");
  }
  // Removes the comma after the last entry; no entries leave the text empty.
  if (!order.empty()) order.pop_back();
  return order;
}
