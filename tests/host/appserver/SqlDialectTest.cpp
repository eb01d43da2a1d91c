// The client's SQL dialect rewritten for SQLite, and the checks that keep a
// user's condition one read-only expression.
#include "host/appserver/SqlDialect.h"

#include <gtest/gtest.h>

#include <functional>

using plat::U8;
using plat::WideString;
namespace sql = host::sql;

namespace {

// One text and the exact result expected of it. Blanks count too, so a case also fixes what is
// left where a hint or a keyword was taken out.
struct RewriteCase {
  const char16_t* in;
  const char16_t* out;
};

// The login's database DEMODB is the main schema, CO2 another company's.
WideString Databases(plat::WideView name) {
  // The comparison ignores case but the answer has one spelling, so co2 in a statement comes out
  // as "CO2".
  if (plat::SameText(name, u"DEMODB")) return u"main";
  if (plat::SameText(name, u"CO2")) return u"CO2";
  // An unknown name throws and has no fallback; the refusal test below relies on this error
  // reaching the caller of RewriteDialect.
  throw sql::SqlError(u"Unknown database: " + WideString(name));
}

// No column sizes are passed here, so a "+" between texts stays as written; the test with sizes
// covers its rewriting.
TEST(SqlDialect, RewritesTheClientDialectOnlyOutsideLiterals) {
  // TOP moves from the front to the end: "TOP 10" is dropped after SELECT and returns as "LIMIT
  // 10", placed before a closing semicolon or comment. A NOLOCK hint becomes one blank between the
  // two already around it, hence the three blanks before WHERE.
  const RewriteCase cases[] = {
      {u"SELECT * FROM $$COPMA WHERE MA001 = N'A''B'", u"SELECT * FROM COPMA WHERE MA001 = 'A''B'"},
      {u"select ma002 from DEMODB..COPMA", u"select ma002 from \"main\".COPMA"},
      {u"SELECT MA002 FROM DEMODB.dbo.$$COPMA T", u"SELECT MA002 FROM \"main\".COPMA T"},
      {u"SELECT [MA002] FROM [DEMODB]..[COPMA]", u"SELECT [MA002] FROM \"main\".[COPMA]"},
      {u"UPDATE co2..ADMTB SET FLAG = FLAG + 1", u"UPDATE \"CO2\".ADMTB SET FLAG = FLAG + 1"},
      {u"INSERT INTO \"CO2\"..ADMTB (TB001) SELECT TB001 FROM [co2].dbo.ADMTB",
       u"INSERT INTO \"CO2\".ADMTB (TB001) SELECT TB001 FROM \"CO2\".ADMTB"},
      // Qualified columns are no database names.
      {u"SELECT TSTTA.TA001 FROM TSTTA", u"SELECT TSTTA.TA001 FROM TSTTA"},
      // Inside a literal nothing is touched, whatever it looks like.
      {u"SELECT 'cost $$TABLE, DB..T, N''x'' ISNULL(' FROM T", u"SELECT 'cost $$TABLE, DB..T, N''x'' ISNULL(' FROM T"},
      {u"SELECT \"$$A\", [N'x] FROM T", u"SELECT \"$$A\", [N'x] FROM T"},
      {u"-- it's a note\nSELECT n'x'", u"-- it's a note\nSELECT 'x'"},
      {u"WHERE RTRIM(TA001) + LTRIM(TA002) = N'A'", u"WHERE RTRIM(TA001) + LTRIM(TA002) = 'A'"},
      {u"SELECT ISNULL(TA006, 0), LEN(TA005), SUBSTRING(TA003, 1, 6) FROM T",
       u"SELECT IFNULL(TA006, 0), LENGTH(TA005), SUBSTR(TA003, 1, 6) FROM T"},
      // A column that happens to carry a function's name stays.
      {u"SELECT LEN FROM T", u"SELECT LEN FROM T"},
      {u"SELECT GETDATE ( ) FROM T", u"SELECT datetime('now','localtime') FROM T"},
      {u"SELECT A FROM T WITH (NOLOCK) WHERE B = 1", u"SELECT A FROM T   WHERE B = 1"},
      // The hint leaves a blank, so what stood around it cannot join into a comment.
      {u"/WITH(NOLOCK)*", u"/ *"},
      {u"-WITH (NOLOCK)-", u"- -"},
      {u"SELECT TOP 10 TA001 FROM T ORDER BY TA001", u"SELECT TA001 FROM T ORDER BY TA001 LIMIT 10"},
      {u"SELECT DISTINCT TOP (5) X FROM T;", u"SELECT DISTINCT X FROM T LIMIT 5;"},
      // A closing comment cannot swallow the limit.
      {u"SELECT TOP 5 A FROM T -- note", u"SELECT A FROM T LIMIT 5 -- note"},
      {u"SELECT TOP 5 A FROM T /* a */ ; -- b", u"SELECT A FROM T LIMIT 5 /* a */ ; -- b"},
      {u"SELECT TA001 FROM T WHERE TA005 = N'SELECT TOP 1'", u"SELECT TA001 FROM T WHERE TA005 = 'SELECT TOP 1'"},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(U8(c.in));
    EXPECT_EQ(U8(sql::RewriteDialect(c.in, Databases)), U8(c.out));
  }
}

TEST(SqlDialect, ADatabaseNameIsRefusedUnlessItIsKnown) {
  // Quotes and brackets let a name carry characters that a bare one could not. Each is looked up
  // whole, so CO2' does not pass for CO2.
  const char16_t* refused[] = {
      u"SELECT * FROM NOSUCH..ADMTB",
      u"SELECT * FROM [a/b]..ADMTB",
      u"SELECT * FROM \"CO2'\"..ADMTB",
      u"DELETE FROM [..\\CO2].dbo.ADMTB",
  };
  for (const char16_t* text : refused) {
    SCOPED_TRACE(U8(text));
    EXPECT_THROW(sql::RewriteDialect(text, Databases), sql::SqlError);
  }
  // Without the databases known, every name is refused, the known ones too.
  try {
    // The second argument is left out. The call must throw, or the next line records the failure.
    sql::RewriteDialect(u"SELECT * FROM DEMODB..COPMA");
    ADD_FAILURE() << "accepted";
  } catch (const sql::SqlError& e) {
    EXPECT_EQ(U8(e.Message()), "Unknown database: DEMODB");
  }
  // The names are asked for as written, without their quotes, and only
  // outside literals and comments.
  std::vector<std::string> asked;
  // This lookup accepts every name and notes it, so the list shows exactly which names were asked
  // for and in what order.
  const sql::DatabaseSchema record = [&](plat::WideView name) {
    asked.push_back(U8(name));
    return WideString(u"main");
  };
  sql::RewriteDialect(u"SELECT 'X..T', [A b]..T -- Y..T\n FROM \"C\"\"D\".dbo.T /* Z..T */", record);
  // X, Y and Z stand in a literal and in comments and are not asked for. The doubled quote in the
  // second name reaches the lookup still doubled, so a lookup must not expect it reduced to one.
  EXPECT_EQ(asked, (std::vector<std::string>{"A b", "C\"\"D"}));
}

TEST(SqlDialect, PlusBetweenTextsConcatenatesFixedWidthTexts) {
  // Gives a column's width in characters, or 0 where "+" must stay an addition. The column arrives
  // without its table and brackets, since TSTTA.TA001 and [TA002] both match here.
  const sql::TextColumnSize sizes = [](plat::WideView column) {
    if (plat::SameText(column, u"TA001")) return 4;
    if (plat::SameText(column, u"TA002")) return 11;
    return 0;  // TA006 holds numbers
  };
  // Each column is padded on the right to its width before joining: a TA001 of 'SO' becomes 'SO'
  // and two blanks, so TA002 starts at the fifth character. The "!" makes SQLite count characters,
  // not bytes. One operand without a known width, such as TA006 or the result of UPPER, leaves the
  // "+" alone.
  const RewriteCase cases[] = {
      {u"TSTTA.TA001+TSTTA.TA002 >= N'SO01 2024'",
       u"printf('%-!4s', TSTTA.TA001)||printf('%-!11s', TSTTA.TA002) >= 'SO01 2024'"},
      {u"TA001 + N'-' + [TA002] = 'x'", u"printf('%-!4s', TA001) || '-' || printf('%-!11s', [TA002]) = 'x'"},
      {u"TA006 + 1 > 2 AND TA001 + TA006 = 1", u"TA006 + 1 > 2 AND TA001 + TA006 = 1"},
      {u"UPPER(TA001) + TA002 = 'x'", u"UPPER(TA001) + TA002 = 'x'"},
      {u"'a+b' = TA001", u"'a+b' = TA001"},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(U8(c.in));
    EXPECT_EQ(U8(sql::RewriteDialect(c.in, {}, sizes)), U8(c.out));
  }
  // Without the columns known, "+" stays.
  EXPECT_EQ(U8(sql::RewriteDialect(u"TA001+TA002")), "TA001+TA002");
}

TEST(SqlDialect, TokensKeepLiteralsWholeAndJoinBackToTheSameText) {
  const WideString text = u"A = N'it''s; -- not a comment' /* c */ AND [x y] <> :P -- end";
  const std::vector<sql::Token> tokens = sql::Tokenize(text);
  // Joining gives back the whole text only if blanks and comments are tokens too and literals keep
  // their quotes and N prefix.
  EXPECT_EQ(sql::Join(tokens), text);
  std::vector<std::string> strings, comments;
  for (const sql::Token& t : tokens) {
    // The national flag is added to the text so that one comparison checks both.
    if (t.kind == sql::TokenKind::String) strings.push_back(U8(t.text) + (t.national ? " (N)" : ""));
    if (t.kind == sql::TokenKind::Comment) comments.push_back(U8(t.text));
  }
  EXPECT_EQ(strings, (std::vector<std::string>{"N'it''s; -- not a comment' (N)"}));
  EXPECT_EQ(comments, (std::vector<std::string>{"/* c */", "-- end"}));
}

TEST(SqlDialect, TextsLeftOpenAreRefused) {
  // In N'it''s the doubled quote is content and does not close the literal, so the text is still
  // open at its end.
  for (const char16_t* text : {u"A = 'open", u"A = N'it''s", u"SELECT [open", u"A /* open", u"A = \"x"}) {
    SCOPED_TRACE(U8(text));
    EXPECT_THROW(sql::Tokenize(text), sql::SqlError);
    EXPECT_THROW(sql::CheckExpression(text), sql::SqlError);
  }
}

// SQLite stops reading at U+0000, so the text after it would pass every
// check and never run.
TEST(SqlDialect, UZeroIsRefusedInEveryText) {
  // Built by count, because a literal u"\0" would be read as an empty string.
  const WideString nul(1, u'\0');
  for (const WideString& text : {u"TA001 = 'x'" + nul + u"; DELETE FROM T", u"A = N'a" + nul + u"b'", nul}) {
    SCOPED_TRACE(U8(text));
    // One list of calls without arguments, so that every entry point meets the same texts. They
    // hold the text by reference and run within the same turn of the loop.
    const std::function<void()> uses[] = {
        [&] { sql::Tokenize(text); },
        [&] { sql::RewriteDialect(text); },
        [&] { sql::RewriteDialect(text, Databases, [](plat::WideView) { return 4; }); },
        [&] { sql::CheckExpression(text); },
        [&] { sql::CheckSingleStatement(u"SELECT 1 WHERE " + text); },
        [&] { sql::ToPositionalParameters(text); },
    };
    for (const auto& use : uses) {
      try {
        use();
        ADD_FAILURE() << "accepted";
      } catch (const sql::SqlError& e) {
        // The message is checked as well as the type: the first text also holds a semicolon, which
        // CheckExpression refuses for a reason of its own.
        EXPECT_NE(U8(e.Message()).find("U+0000"), std::string::npos) << U8(e.Message());
      }
    }
  }
}

TEST(SqlDialect, AConditionIsOneReadOnlyExpression) {
  // What a user's condition may hold: anything inside literals, subqueries,
  // functions, CASE.
  for (const char16_t* ok : {
           // Keywords, semicolons and parameter signs pass inside literals. REPLACE passes as a
           // function, a sort list passes too, and a "$" is accepted within a name or as the "$$"
           // before a table.
           u"TA001 = N'A;B' AND TA005 LIKE N'%--%'",
           u"TA005 = N'x''; DROP TABLE TSTTA; --'",
           u"TA004 IN (SELECT MA001 FROM COPMA WHERE MA002 = N'DELETE FROM X')",
           u"REPLACE(TA005, N'a', N'b') = N'x'",
           u"CASE WHEN TA006 > 0 THEN 1 ELSE 0 END = 1",
           u"(TA001 = 'A') OR (TA002 >= '2024' AND TA002 < '2025')",
           u"TA001, TA002 DESC",
           u"$$TSTTA.TA004 = N'C001' AND A$B = 1",
           u"TA005 = N'@a :b ?1 $c #d'",
       }) {
    SCOPED_TRACE(U8(ok));
    EXPECT_NO_THROW(sql::CheckExpression(ok));
  }
  struct Refused {
    const char16_t* text;
    const char* why;
  };
  // In "1=1) OR (1=1" the parentheses are equal in number, but the first one closes what was never
  // opened, so counting alone would not refuse it. Keywords are found in any case and reported in
  // capitals.
  const Refused refused[] = {
      {u"1=1; DROP TABLE TSTTA", "\";\" is not allowed"},
      {u"TA001 = 'x';", "\";\" is not allowed"},
      {u"1=1 -- and the rest", "comment markers"},
      {u"1=1 /* */", "comment markers"},
      {u"1=1) OR (1=1", "Unbalanced parentheses"},
      {u"(1=1", "Unbalanced parentheses"},
      {u"1=1 OR TA001 IN (SELECT 1) AND (DELETE FROM TSTTA)", "statement keyword DELETE"},
      {u"exists (select 1 from sqlite_master) and attach", "statement keyword ATTACH"},
      {u"pragma", "statement keyword PRAGMA"},
      {u"TA001 = (SELECT X INTO Y FROM Z)", "statement keyword INTO"},
      {u"TA001 = :ID", "parameters"},
      // What else SQLite reads as a parameter.
      {u"TA001 = ?", "parameters"},
      {u"TA001 = ?12", "parameters"},
      {u"TA001 = :1", "parameters"},
      {u"TA001 = @a", "parameters"},
      {u"TA001 = #a", "parameters"},
      {u"TA001 = $a", "parameters"},
      {u"TA001 = $a(()) AND 1", "parameters"},
      {u"TA001 = x@a", "parameters"},
      {u"TA001 = $$", "parameters"},
      {u"TA001 = $$$a", "parameters"},
      {u"@a, @b", "parameters"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(U8(r.text));
    try {
      sql::CheckExpression(r.text);
      ADD_FAILURE() << "accepted";
    } catch (const sql::SqlError& e) {
      EXPECT_NE(U8(e.Message()).find(r.why), std::string::npos) << U8(e.Message());
    }
  }
}

TEST(SqlDialect, OnlyOneStatementAtATime) {
  // A semicolon may end the statement, with blanks after it, or stand in a literal or comment.
  for (const char16_t* ok : {u"SELECT 1", u"SELECT 1;", u"UPDATE T SET A = 'x;y' ; ", u"SELECT 1 -- ; SELECT 2"}) {
    SCOPED_TRACE(U8(ok));
    EXPECT_NO_THROW(sql::CheckSingleStatement(ok));
  }
  // Text with no statement in it is refused as well, whether empty or only a semicolon.
  for (const char16_t* bad : {u"SELECT 1; SELECT 2", u"UPDATE T SET A = 1; DELETE FROM T", u"", u" ; "}) {
    SCOPED_TRACE(U8(bad));
    EXPECT_THROW(sql::CheckSingleStatement(bad), sql::SqlError);
  }
}

// A name used twice gets two marks and two entries, so the caller binds the nth value by the nth
// name: A, C_1, A. Colons inside literals, as in '12:30', are left alone.
TEST(SqlDialect, NamedParametersBecomePositionalInOrderOfAppearance) {
  const sql::NamedStatement s =
      sql::ToPositionalParameters(u"UPDATE T SET A = :A, B = ':B', C = :C_1 WHERE D = :A AND E = '12:30'");
  EXPECT_EQ(U8(s.sql), "UPDATE T SET A = ?, B = ':B', C = ? WHERE D = ? AND E = '12:30'");
  std::vector<std::string> names;
  for (const WideString& n : s.names) names.push_back(U8(n));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C_1", "A"}));
}

TEST(SqlDialect, OnlyPlainNamesAreQuotedIntoAStatement) {
  EXPECT_EQ(U8(sql::QuoteName(u"TA001")), "\"TA001\"");
  EXPECT_EQ(U8(sql::QuoteName(u"_sync_date2")), "\"_sync_date2\"");
  // QuoteName refuses an inner quote and does not double it. A dotted name is refused too, as
  // quoting it whole would make it a single identifier.
  for (const char16_t* bad : {u"", u"1A", u"A B", u"A\"B", u"A;B", u"TSTTA.TA001", u"表"}) {
    SCOPED_TRACE(U8(bad));
    EXPECT_FALSE(sql::IsPlainName(bad));
    EXPECT_THROW(sql::QuoteName(bad), sql::SqlError);
  }
}

}  // namespace
