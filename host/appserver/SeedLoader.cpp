/*
 * Turns seed files into single SQL statements and runs them in one transaction. The reader goes
 * once over the text and copies words, quoted runs, comments and blanks into the statement being
 * built, so a semicolon or a dollar sign inside quotes or a comment is not taken for syntax. The
 * one placeholder allowed is swapped for the system column definitions as it is met. Applying the
 * files reads and splits them all before the transaction opens, then runs the statements in file
 * order.
 */
#include "host/appserver/SeedLoader.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "host/appserver/AppServerSchema.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Paths.h"

namespace host {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// As SQLite reads names: "$", "#" and "@" inside a word belong to it.
bool IsWordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || IsDigit(c) || c == u'_' || c == u'$' || c == u'#' ||
         c == u'@' || c >= 0x80;
}

WideString Where(WideView file, int line) { return WideString(file) + u":" + plat::IntToStr(line) + u": "; }

// CREATE [TEMP | TEMPORARY] TABLE, from the statement's first words.
bool IsCreateTable(const std::vector<WideString>& words) {
  if (words.size() < 2 || !plat::SameText(words[0], u"CREATE")) return false;
  if (plat::SameText(words[1], u"TABLE")) return true;
  return words.size() > 2 && (plat::SameText(words[1], u"TEMP") || plat::SameText(words[1], u"TEMPORARY")) &&
         plat::SameText(words[2], u"TABLE");
}

// The end of a quoted run from `open` on, where the closing character
// doubled stands for itself; npos when it is never closed.
std::size_t QuotedEnd(WideView s, std::size_t open) {
  // A bracketed name ends at the first closing bracket. The other quotes may be doubled: in
  // 'it''s' the pair in the middle is skipped and the answer is 7, one past the last quote.
  const char16_t close = s[open] == u'[' ? u']' : s[open];
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] != close) continue;
    if (close != u']' && i + 1 < s.size() && s[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return WideView::npos;
}

int Lines(WideView s) { return static_cast<int>(std::count(s.begin(), s.end(), u'\n')); }

}  // namespace

std::vector<SeedStatement> ReadSeedStatements(WideView file, WideView text) {
  std::vector<SeedStatement> out;
  SeedStatement current;            // line 0 until something but blanks and comments comes
  std::vector<WideString> leading;  // the statement's first words
  int line = 1;
  std::size_t i = 0;
  auto fail = [&](int at, const WideString& what) { throw plat::DatabaseError(Where(file, at) + what); };
  // Takes text[i, end) into the statement; `code` when it is more than a
  // blank or comment.
  auto take = [&](std::size_t end, bool code) {
    const WideView part = text.substr(i, end - i);
    if (code && current.line == 0) current.line = line;
    if (current.line != 0) current.text += part;
    line += Lines(part);
    i = end;
  };
  auto finish = [&] {
    if (current.line != 0) out.push_back(std::move(current));
    current = SeedStatement();
    leading.clear();
  };
  while (i < text.size()) {
    const char16_t c = text[i];
    const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
    if (c == u'-' && next == u'-') {
      // The newline stays for the next pass, which takes it as a blank and counts it.
      const std::size_t end = text.find(u'\n', i);
      take(end == WideView::npos ? text.size() : end, false);
    } else if (c == u'/' && next == u'*') {
      const std::size_t end = text.find(u"*/", i + 2);
      if (end == WideView::npos) fail(line, u"a comment is left open");
      take(end + 2, false);
    } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      const std::size_t end = QuotedEnd(text, i);
      if (end == WideView::npos) fail(line, u"a quoted text or name is left open");
      take(end, true);
    } else if (IsWordChar(c)) {
      std::size_t end = i;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      const WideString word(text.substr(i, end - i));
      if (word[0] != u'$') {
        // Three words are enough to recognise CREATE TEMP TABLE. Quoted names and numbers are not
        // counted among them.
        if (!IsDigit(word[0]) && leading.size() < 3) leading.push_back(word);
        take(end, true);
        continue;
      }
      if (!plat::SameText(word, kSystemColumnsPlaceholder)) fail(line, u"unknown placeholder " + word);
      if (!IsCreateTable(leading)) fail(line, word + u" stands outside CREATE TABLE");
      if (current.line == 0) current.line = line;
      // The expansion goes in without `take`, because `line` and `i` follow the source text and
      // not the longer text put in its place.
      current.text += SystemColumnDefinitions();
      i = end;
    } else if (c == u';') {
      take(i + 1, false);
      // A trigger's body holds statements of its own: SQLite tells where
      // the whole one ends.
      if (current.line == 0 || sqlite3_complete16(current.text.c_str()) == 1) finish();
    } else {
      take(i + 1, !IsBlank(c));
    }
  }
  // The last statement of a file needs no semicolon.
  finish();
  return out;
}

void ApplySeedFiles(SqlDatabase& db, const std::vector<WideString>& files) {
  struct File {
    // Refers into the caller's list, which outlives this call.
    const WideString& name;
    std::vector<SeedStatement> statements;
  };
  std::vector<File> read;
  for (const WideString& file : files) {
    std::string bytes;
    if (!plat::os::ReadFileBytes(file, bytes)) throw plat::InOutError(2, u"The seed file " + file + u" cannot be read");
    read.push_back(File{file, ReadSeedStatements(file, plat::W(bytes))});
  }
  SqlDatabase::Transaction tx(db);
  for (const File& f : read)
    for (const SeedStatement& s : f.statements) {
      try {
        db.ExecuteScript(s.text);
      } catch (const SqlDbError& e) {
        // SQLite's code is passed on unchanged; the message alone gains the place.
        throw SqlDbError(Where(f.name, s.line) + e.Message(), e.Code());
      }
    }
  tx.Commit();
}

}  // namespace host
