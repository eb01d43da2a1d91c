/*
 * Cuts a SQL text into tokens that together cover it without gaps, then rewrites or checks it
 * token by token, so that literals, quoted names and comments are not mistaken for code.
 * RewriteDialect runs RewriteTokens, then ConcatenateTexts if column sizes are given, and joins
 * the result back into a text. CheckExpression and CheckSingleStatement tokenize for themselves
 * and change nothing: they return or raise SqlError. Nothing is kept between calls.
 */
#include "host/appserver/SqlDialect.h"

#include <cstddef>

namespace host::sql {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }
// Code units from 0x80 up count as letters, surrogates included, so a name with an umlaut stays
// one token. Digits are left out here: they may continue a word but not start one.
bool IsWordStart(char16_t c) {
  return IsAsciiLetter(c) || c == u'_' || c == u'$' || c == u'#' || c == u'@' || c >= 0x80;
}
bool IsWordChar(char16_t c) { return IsWordStart(c) || IsDigitChar(c); }

// The end of a quoted run that starts at `open` and ends at `close`, where a
// doubled `close` stands for one; npos when it is never closed.
std::size_t QuotedEnd(WideView s, std::size_t open, char16_t close) {
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] != close) continue;
    // Steps over both characters of a doubled close. In 'it''s' the quote at 3 is followed by one
    // at 4, so the scan goes on at 5 and ends at the quote at 6, answering 7.
    if (i + 1 < s.size() && s[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return WideView::npos;
}

// The size test keeps a two-character token such as "<=" from passing for "<".
bool IsPunct(const Token& t, char16_t c) { return t.kind == TokenKind::Punct && t.text.size() == 1 && t.text[0] == c; }
// A quoted name does not match, so a column written "TOP" or [SELECT] is not taken for the
// keyword.
bool IsWord(const Token& t, WideView word) { return t.kind == TokenKind::Word && plat::SameText(t.text, word); }
bool IsName(const Token& t) { return t.kind == TokenKind::Word || t.kind == TokenKind::Quoted; }

// A word SQLite reads as a parameter, or as a name and a parameter after it.
// "$$TABLE" is the client's table marker, rewritten to the plain name.
bool IsParameterWord(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  const WideString& w = t.text;
  if (w.find_first_of(u"@#") != WideString::npos) return true;
  if (w[0] != u'$') return false;
  // "$$TABLE" passes; "$X", a bare "$$" and "$$$X" count as parameters. A "$" further inside a
  // word, as in A$B, has already passed above.
  return !(w.size() > 2 && w[1] == u'$' && w[2] != u'$');
}

// The next token that is no space or comment, from i on; tokens.size() when none.
std::size_t NextCode(const std::vector<Token>& tokens, std::size_t i) {
  while (i < tokens.size() && (tokens[i].kind == TokenKind::Space || tokens[i].kind == TokenKind::Comment)) ++i;
  return i;
}

// Words that would make a condition more than an expression of a read-only
// query. REPLACE is left out: it is also a function, and REPLACE INTO is
// caught by INTO.
constexpr const char16_t* kStatementWords[] = {
    u"INSERT",   u"UPDATE",    u"DELETE",  u"DROP",      u"CREATE",      u"ALTER",   u"ATTACH",
    u"DETACH",   u"PRAGMA",    u"VACUUM",  u"REINDEX",   u"ANALYZE",     u"BEGIN",   u"COMMIT",
    u"ROLLBACK", u"SAVEPOINT", u"RELEASE", u"TRUNCATE",  u"EXEC",        u"EXECUTE", u"GRANT",
    u"REVOKE",   u"MERGE",     u"INTO",    u"RETURNING", u"TRANSACTION", u"DECLARE", u"SHUTDOWN",
};

// Function names of the client's dialect with another name here.
struct Rename {
  const char16_t* from;
  const char16_t* to;
};
// Applied only where "(" follows the word, so a column named LEN keeps its name.
constexpr Rename kFunctions[] = {{u"ISNULL", u"IFNULL"}, {u"LEN", u"LENGTH"}, {u"SUBSTRING", u"SUBSTR"}};

}  // namespace

// The order of the branches matters: comments are tried before single punctuation, and N'..'
// before words, since N could start a word as well. Every branch ends in push, which copies the
// text from i to the token's end and moves i there.
std::vector<Token> Tokenize(WideView s) {
  if (s.find(u'\0') != WideView::npos) throw SqlError(u"A SQL text may not contain the character U+0000");
  std::vector<Token> out;
  std::size_t i = 0;
  auto push = [&](TokenKind kind, std::size_t end, bool national = false) {
    out.push_back(Token{kind, WideString(s.substr(i, end - i)), national});
    i = end;
  };
  while (i < s.size()) {
    const char16_t c = s[i];
    // U+0000 can stand for "no next character" because a text that holds one was refused above.
    const char16_t n = i + 1 < s.size() ? s[i + 1] : u'\0';
    if (IsSpace(c)) {
      std::size_t e = i;
      while (e < s.size() && IsSpace(s[e])) ++e;
      push(TokenKind::Space, e);
    } else if (c == u'-' && n == u'-') {
      // The line feed is not part of the comment; it begins the next Space token, so the comment
      // still ends there once the tokens are joined.
      std::size_t e = s.find(u'\n', i);
      push(TokenKind::Comment, e == WideView::npos ? s.size() : e);
    } else if (c == u'/' && n == u'*') {
      std::size_t e = s.find(u"*/", i + 2);
      if (e == WideView::npos) throw SqlError(u"Unterminated comment in SQL text");
      push(TokenKind::Comment, e + 2);
    } else if (c == u'\'' || ((c == u'N' || c == u'n') && n == u'\'')) {
      const bool national = c != u'\'';
      std::size_t e = QuotedEnd(s, national ? i + 1 : i, u'\'');
      if (e == WideView::npos) throw SqlError(u"Unterminated string literal in SQL text");
      push(TokenKind::String, e, national);
    } else if (c == u'"' || c == u'[' || c == u'`') {
      std::size_t e = QuotedEnd(s, i, c == u'[' ? u']' : c);
      if (e == WideView::npos) throw SqlError(u"Unterminated quoted name in SQL text");
      push(TokenKind::Quoted, e);
    } else if (IsDigitChar(c) || (c == u'.' && IsDigitChar(n))) {
      std::size_t e = i;
      while (e < s.size() && (IsDigitChar(s[e]) || s[e] == u'.')) ++e;
      // The sign belongs to the number only if a digit follows it: "1e+5" is one token, while
      // "1e+x" becomes "1e", "+" and "x".
      if (e < s.size() && (s[e] == u'e' || s[e] == u'E')) {
        std::size_t x = e + 1;
        if (x < s.size() && (s[x] == u'+' || s[x] == u'-')) ++x;
        if (x < s.size() && IsDigitChar(s[x])) {
          e = x;
          while (e < s.size() && IsDigitChar(s[e])) ++e;
        }
      }
      while (e < s.size() && IsWordChar(s[e])) ++e;  // 0x1F and the like
      push(TokenKind::Number, e);
    } else if (IsWordStart(c)) {
      std::size_t e = i;
      while (e < s.size() && IsWordChar(s[e])) ++e;
      push(TokenKind::Word, e);
    } else if (c == u':' && (IsAsciiLetter(n) || n == u'_')) {
      std::size_t e = i + 1;
      while (e < s.size() && (IsAsciiLetter(s[e]) || IsDigitChar(s[e]) || s[e] == u'_')) ++e;
      push(TokenKind::Param, e);
    } else if (c == u'?') {
      std::size_t e = i + 1;
      while (e < s.size() && IsDigitChar(s[e])) ++e;
      push(TokenKind::Param, e);
    } else {
      const bool pair = (c == u'<' && (n == u'=' || n == u'>')) || (c == u'>' && n == u'=') ||
                        (c == u'!' && n == u'=') || (c == u'|' && n == u'|') || (c == u'=' && n == u'=');
      push(TokenKind::Punct, i + (pair ? 2 : 1));
    }
  }
  return out;
}

// Gives back the exact input for an unchanged result of Tokenize, as spaces and comments are
// tokens too.
WideString Join(const std::vector<Token>& tokens) {
  WideString out;
  for (const Token& t : tokens) out += t.text;
  return out;
}

namespace {

std::vector<Token> RewriteTokens(WideView sql, const DatabaseSchema& databases);

// The name inside quotes or brackets.
WideString Unquoted(const Token& t) {
  if (t.kind != TokenKind::Quoted || t.text.size() < 2) return t.text;
  return t.text.substr(1, t.text.size() - 2);
}

// Text sums: "+" between texts becomes "||", text columns padded.
void ConcatenateTexts(std::vector<Token>& t, const TextColumnSize& size) {
  // Doubles as the "no such token" index. It stays valid because this function changes token texts
  // but neither adds nor removes tokens.
  const std::size_t none = t.size();
  auto prevCode = [&](std::size_t i) {
    while (i > 0) {
      --i;
      if (t[i].kind != TokenKind::Space && t[i].kind != TokenKind::Comment) return i;
    }
    return none;
  };
  // An operand: [first, last] tokens and the column's size (0 for a literal).
  struct Operand {
    std::size_t first = 0, last = 0;
    int size = -1;  // -1: no text operand
  };
  auto operandAt = [&](std::size_t i, bool leftward) {
    Operand o;
    if (i == none) return o;
    if (t[i].kind == TokenKind::String) {
      o.first = o.last = i;
      o.size = 0;
      return o;
    }
    if (!IsName(t[i])) return o;
    o.first = o.last = i;
    // Takes in the qualifiers of a dotted name, as in T.COL, so that the whole name is wrapped
    // later. A dot still left over beyond the name, or a "(" after it, means a shape not handled
    // here, and the "+" stays as it is.
    if (leftward) {
      while (o.first >= 2 && IsPunct(t[o.first - 1], u'.') && IsName(t[o.first - 2])) o.first -= 2;
      const std::size_t before = prevCode(o.first);
      if (before != none && IsPunct(t[before], u'.')) return Operand{};
    } else {
      while (o.last + 2 < t.size() && IsPunct(t[o.last + 1], u'.') && IsName(t[o.last + 2])) o.last += 2;
      const std::size_t after = NextCode(t, o.last + 1);
      if (after < t.size() && (IsPunct(t[after], u'(') || IsPunct(t[after], u'.'))) return Operand{};
    }
    // The last part of the name is the column. A size of 0, for an unknown or non-text column,
    // becomes -1, which leaves sums of numbers alone.
    const int n = size(Unquoted(t[o.last]));
    o.size = n > 0 ? n : -1;
    return o;
  };
  std::vector<Operand> pads;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!IsPunct(t[i], u'+')) continue;
    const Operand l = operandAt(prevCode(i), true);
    const Operand r = operandAt(NextCode(t, i + 1), false);
    if (l.size < 0 || r.size < 0) continue;
    t[i].text = u"||";
    for (const Operand& o : {l, r}) {
      if (o.size == 0) continue;
      bool known = false;
      // In A + B + C, B is the right operand of one "+" and the left of the next; without this
      // test it would be padded twice.
      for (const Operand& p : pads) known = known || p.first == o.first;
      if (!known) pads.push_back(o);
    }
  }
  // Done after the scan, since it empties the tokens that operandAt reads to recognise names.
  for (const Operand& o : pads) {
    WideString column;
    for (std::size_t k = o.first; k <= o.last; ++k) {
      column += t[k].text;
      t[k].text.clear();
    }
    // The first token takes the whole expression; the others were emptied. T.COL of size 10
    // becomes printf('%-!10s', T.COL): "-" puts the blanks on the right, and "!" makes SQLite
    // count the width in characters instead of bytes.
    t[o.first].text = u"printf('%-!" + plat::IntToStr(o.size) + u"s', " + column + u")";
  }
}

}  // namespace

WideString RewriteDialect(WideView sql, const DatabaseSchema& databases, const TextColumnSize& textColumns) {
  // Must come before the sums: operandAt rejects DB..T.COL because of its two adjacent dots, but
  // can follow the "SCHEMA".T.COL made from it.
  std::vector<Token> tokens = RewriteTokens(sql, databases);
  if (textColumns) ConcatenateTexts(tokens, textColumns);
  return Join(tokens);
}

namespace {

// The schema of a database the text names, as a quoted name.
Token SchemaOf(const Token& database, const DatabaseSchema& databases) {
  const WideString name = Unquoted(database);
  if (!databases) throw SqlError(u"Unknown database: " + name);
  // QuoteName also vets the callback's answer: a schema that is not a plain name raises SqlError.
  return Token{TokenKind::Quoted, QuoteName(databases(name)), false};
}

std::vector<Token> RewriteTokens(WideView sql, const DatabaseSchema& databases) {
  const std::vector<Token> in = Tokenize(sql);
  std::vector<Token> out;
  out.reserve(in.size());

  // SELECT [DISTINCT|ALL] TOP n at the start becomes a LIMIT at the end.
  WideString limit;
  // in.size() means no TOP was found, an index the loop below does not reach. For "SELECT TOP 5 A
  // FROM T;" topAt is 2 (TOP) and topEnd is 6 (A), so tokens 2 to 5 are dropped and the result is
  // "SELECT A FROM T LIMIT 5;". Only a SELECT that opens the text is examined; a TOP in a subquery
  // stays.
  std::size_t topAt = in.size(), topEnd = in.size();
  std::size_t first = NextCode(in, 0);
  if (first < in.size() && IsWord(in[first], u"SELECT")) {
    std::size_t k = NextCode(in, first + 1);
    if (k < in.size() && (IsWord(in[k], u"DISTINCT") || IsWord(in[k], u"ALL"))) k = NextCode(in, k + 1);
    if (k < in.size() && IsWord(in[k], u"TOP")) {
      std::size_t v = NextCode(in, k + 1);
      bool paren = v < in.size() && IsPunct(in[v], u'(');
      if (paren) v = NextCode(in, v + 1);
      if (v < in.size() && in[v].kind == TokenKind::Number) {
        std::size_t e = v + 1;
        if (paren) {
          e = NextCode(in, v + 1);
          if (e < in.size() && IsPunct(in[e], u')'))
            ++e;
          else
            e = in.size();  // not the shape we know: leave it alone
        }
        if (e < in.size()) {
          if (in[e].kind == TokenKind::Space) ++e;  // one space goes with the TOP clause
          limit = in[v].text;
          topAt = k;
          topEnd = e;
        }
      }
    }
  }

  for (std::size_t i = 0; i < in.size(); ++i) {
    if (i == topAt) {
      i = topEnd - 1;
      continue;
    }
    const Token& t = in[i];
    if (t.kind == TokenKind::String && t.national) {
      out.push_back(Token{TokenKind::String, t.text.substr(1), false});
      continue;
    }
    if (IsName(t)) {
      // DB..TABLE and DB.dbo.TABLE name a table of database DB.
      std::size_t skip = 0;
      if (i + 3 < in.size() && IsPunct(in[i + 1], u'.') && IsPunct(in[i + 2], u'.') && IsName(in[i + 3]))
        skip = 1;
      else if (i + 4 < in.size() && IsPunct(in[i + 1], u'.') && IsWord(in[i + 2], u"dbo") && IsPunct(in[i + 3], u'.') &&
               IsName(in[i + 4]))
        skip = 2;
      if (skip) {
        out.push_back(SchemaOf(t, databases));
        out.push_back(in[i + 1]);
        // Moves to the last dot before the table name, and the loop's ++i then reaches the name
        // itself: DB..T goes from 0 to 2, DB.dbo.T from 0 to 3. The table thus gets its own turn,
        // and a "$$" before it is still removed.
        i += 1 + skip;
        continue;
      }
    }
    if (t.kind == TokenKind::Word) {
      if (t.text.size() > 2 && t.text[0] == u'$' && t.text[1] == u'$') {
        out.push_back(Token{TokenKind::Word, t.text.substr(2), false});
        continue;
      }
      std::size_t open = NextCode(in, i + 1);
      const bool call = open < in.size() && IsPunct(in[open], u'(');
      // Replaced only with empty parentheses; the new token holds the whole call, so the loop
      // resumes after the ")".
      if (call && IsWord(t, u"GETDATE")) {
        std::size_t close = NextCode(in, open + 1);
        if (close < in.size() && IsPunct(in[close], u')')) {
          out.push_back(Token{TokenKind::Word, u"datetime('now','localtime')", false});
          i = close;
          continue;
        }
      }
      if (IsWord(t, u"WITH") && call) {
        std::size_t word = NextCode(in, open + 1);
        std::size_t close = word < in.size() ? NextCode(in, word + 1) : in.size();
        if (word < in.size() && IsWord(in[word], u"NOLOCK") && close < in.size() && IsPunct(in[close], u')')) {
          // A blank in its place: dropped outright, the hint would join what
          // stood around it, and "/" before it and "*" after it make "/*".
          out.push_back(Token{TokenKind::Space, u" ", false});
          i = close;
          continue;
        }
      }
      bool renamed = false;
      if (call)
        for (const Rename& r : kFunctions)
          if (IsWord(t, r.from)) {
            // Only the name is replaced. The arguments pass through the loop in their turn, so
            // ISNULL(LEN(A), 0) becomes IFNULL(LENGTH(A), 0).
            out.push_back(Token{TokenKind::Word, r.to, false});
            renamed = true;
            break;
          }
      if (renamed) continue;
    }
    out.push_back(t);
  }

  if (!limit.empty()) {
    // Before a trailing ";" and the spaces and comments around it: after a
    // closing line comment the limit would be part of the comment.
    std::size_t end = out.size();
    while (end > 0 && (out[end - 1].kind == TokenKind::Space || out[end - 1].kind == TokenKind::Comment ||
                       IsPunct(out[end - 1], u';')))
      --end;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(end), Token{TokenKind::Word, u" LIMIT " + limit, false});
  }
  return out;
}

}  // namespace

void CheckExpression(WideView text) {
  const std::vector<Token> tokens = Tokenize(text);
  int depth = 0;
  // Literals, quoted names, numbers and spaces fall to the default branch, so 'DELETE' in quotes
  // is accepted. Keywords are compared as whole words: UPDATED passes, UPDATE does not. An empty
  // text passes too.
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::Comment: throw SqlError(u"A condition may not contain comment markers");
      case TokenKind::Param: throw SqlError(u"A condition may not contain parameters");
      case TokenKind::Word:
        if (IsParameterWord(t)) throw SqlError(u"A condition may not contain parameters: " + t.text);
        for (const char16_t* w : kStatementWords)
          if (plat::SameText(t.text, w))
            throw SqlError(u"A condition may not contain the statement keyword " + plat::UpperCase(t.text));
        break;
      case TokenKind::Punct:
        if (IsPunct(t, u';')) throw SqlError(u"A condition must be one expression: \";\" is not allowed");
        // ":" before a digit, which the tokens above leave alone, is a parameter to SQLite.
        if (IsPunct(t, u':')) throw SqlError(u"A condition may not contain parameters: \":\"");
        if (IsPunct(t, u'(')) ++depth;
        // Tested at each ")" and not just at the end: "1) OR (1" balances in total, but its first
        // ")" would close a parenthesis opened outside the condition.
        if (IsPunct(t, u')') && --depth < 0) throw SqlError(u"Unbalanced parentheses in a condition");
        break;
      default: break;
    }
  }
  if (depth != 0) throw SqlError(u"Unbalanced parentheses in a condition");
}

void CheckSingleStatement(WideView sql) {
  const std::vector<Token> tokens = Tokenize(sql);
  bool ended = false;
  bool any = false;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
    if (IsPunct(t, u';')) {
      // A ";" ends a statement only if code came before it. "SELECT 1;;" passes, "SELECT 1; SELECT
      // 2" is refused at the second SELECT, and a lone ";" ends as an empty statement.
      ended = any;
      continue;
    }
    if (ended) throw SqlError(u"Only one statement may be run at a time");
    any = true;
  }
  if (!any) throw SqlError(u"Empty SQL statement");
}

NamedStatement ToPositionalParameters(WideView sql) {
  std::vector<Token> tokens = Tokenize(sql);
  NamedStatement out;
  for (Token& t : tokens)
    if (t.kind == TokenKind::Param && t.text.size() > 1 && t.text[0] == u':') {
      // A repeated name is listed again for its own "?", which keeps the names in step with the
      // marks made here. A "?" already in the text stays and adds no name.
      out.names.push_back(t.text.substr(1));
      t.text = u"?";
    }
  out.sql = Join(tokens);
  return out;
}

// Narrower than the tokenizer's idea of a word: "$", "#", "@" and letters beyond ASCII are
// refused.
bool IsPlainName(WideView name) {
  if (name.empty() || !(IsAsciiLetter(name[0]) || name[0] == u'_')) return false;
  for (char16_t c : name)
    if (!(IsAsciiLetter(c) || IsDigitChar(c) || c == u'_')) return false;
  return true;
}

bool IsDatabaseName(WideView name) {
  return IsPlainName(name) && !plat::SameText(name, u"main") && !plat::SameText(name, u"temp");
}

WideString QuoteName(WideView name) {
  // This check is why the name needs no escaping below: a plain name cannot contain a quote.
  if (!IsPlainName(name)) throw SqlError(u"Invalid table or column name: " + WideString(name));
  return u"\"" + WideString(name) + u"\"";
}

}  // namespace host::sql
