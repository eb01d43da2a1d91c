// The view a cursor keeps over its store: index order, filter texts and the
// filter callback, and keeping the view in step when rows come, go or change.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/data/DataSetImpl.h"

namespace plat::data {

using detail::Row;
using detail::RowPtr;

namespace detail {

namespace {
// Brings comparison results of any size down to -1, 0 or 1, so callers can rely on those three
// values.
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
}  // namespace

// Orders two key cells for sorting and searching. Null sorts before every value and equals another
// Null, which keeps rows with missing keys together at the start of an ascending index.
int CompareKeyValues(const Variant& a, const Variant& b, bool caseInsensitive) {
  bool an = a.IsEmptyOrNull();
  bool bn = b.IsEmptyOrNull();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  if (a.IsString() && b.IsString()) {
    // Sorting compares the same texts many times: seen in place, not copied.
    Variant::TextBuffer bufferA, bufferB;
    const WideView textA = a.StringView(bufferA), textB = b.StringView(bufferB);
    return Sign(caseInsensitive ? CompareText(textA, textB) : CompareStr(textA, textB));
  }
  // Values that do not compare directly are ordered by their texts, because an exception here
  // would break off a sort halfway.
  try {
    return Sign(VarCompare(a, b));
  } catch (const Exception&) {
    return Sign(CompareStr(VarToStr(a), VarToStr(b)));
  }
}

// ---- Filter texts ------------------------------------------------------------

namespace {

// Never returns, which is why the lexer and parser functions may end with a call to it.
[[noreturn]] void FilterError(WideView text, WideView why) {
  throw DatabaseError(u"Invalid filter expression '" + WideString(text) + u"': " + WideString(why));
}

enum class Tok { End, Name, Text, Number, Op, LParen, RParen, Comma };

struct Token {
  Tok kind = Tok::End;
  WideString text;
};

// Cuts the filter text into tokens on demand. It keeps only a view, so the text has to outlive it.
class Lexer {
 public:
  explicit Lexer(WideView s) : s_(s) {}

  Token Next() {
    while (pos_ < s_.size() && s_[pos_] <= u' ') ++pos_;
    Token t;
    // At the end the default token, End, is returned, and again on each further call.
    if (pos_ >= s_.size()) return t;
    WideChar c = s_[pos_];
    if (c == u'(' || c == u')' || c == u',') {
      ++pos_;
      t.kind = c == u'(' ? Tok::LParen : c == u')' ? Tok::RParen : Tok::Comma;
      return t;
    }
    if (c == u'\'') {
      ++pos_;
      t.kind = Tok::Text;
      for (;;) {
        if (pos_ >= s_.size()) FilterError(s_, u"unterminated text");
        // Two quotes in a row stand for one quote inside the text: 'O''Brien' gives O'Brien. A
        // single quote ends it.
        if (s_[pos_] == u'\'') {
          if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
            t.text += u'\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        t.text += s_[pos_++];
      }
      return t;
    }
    // Brackets or double quotes allow field names with blanks or signs, as in [Unit Price]. The
    // name runs to the first closing character; there is no way to escape it.
    if (c == u'[' || c == u'"') {
      WideChar close = c == u'[' ? u']' : u'"';
      std::size_t end = s_.find(close, pos_ + 1);
      if (end == WideView::npos) FilterError(s_, u"unterminated field name");
      t.kind = Tok::Name;
      t.text = WideString(s_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return t;
    }
    if (c == u'=' || c == u'<' || c == u'>') {
      t.kind = Tok::Op;
      t.text = c;
      ++pos_;
      if (pos_ < s_.size() &&
          ((c == u'<' && (s_[pos_] == u'>' || s_[pos_] == u'=')) || (c == u'>' && s_[pos_] == u'='))) {
        t.text += s_[pos_++];
      }
      return t;
    }
    if (c == u'!' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'=') {
      pos_ += 2;
      t.kind = Tok::Op;
      // Both spellings of "not equal" become one token, so the parser knows only <>.
      t.text = u"<>";
      return t;
    }
    if (IsDigit(c) || (c == u'.' && pos_ + 1 < s_.size() && IsDigit(s_[pos_ + 1]))) {
      t.kind = Tok::Number;
      while (pos_ < s_.size() && (IsDigit(s_[pos_]) || s_[pos_] == u'.')) t.text += s_[pos_++];
      return t;
    }
    // A sign is a token of its own, even before a digit. It shares the kind Op with the
    // comparisons, so the parser has to look at its text.
    if (c == u'-' || c == u'+') {
      t.kind = Tok::Op;
      t.text = c;
      ++pos_;
      return t;
    }
    // Characters from 0x80 up count as letters, which admits accented field names without
    // brackets. Digits are allowed too, but not first, since they were taken as numbers above.
    auto nameChar = [](WideChar x) { return x == u'_' || IsAsciiLetter(x) || IsDigit(x) || x >= 0x80; };
    if (nameChar(c)) {
      t.kind = Tok::Name;
      while (pos_ < s_.size() && nameChar(s_[pos_])) t.text += s_[pos_++];
      return t;
    }
    FilterError(s_, u"unexpected character");
  }

 private:
  WideView s_;
  std::size_t pos_ = 0;
};

// Either a column or a constant. Fields are resolved to a column number while parsing, so
// evaluating a row needs no lookup by name.
struct Operand {
  bool isField = false;
  int col = -1;
  FieldType type = ftUnknown;
  Variant value;  // literal
  bool textLiteral = false;
  Variant Get(const Row& r) const { return isField ? r.Get(col) : value; }
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// Compares two operands by the kind of the field involved; nullopt when
// either is Null or they do not compare.
std::optional<int> CompareOperands(const Operand& a, const Operand& b, const Row& r, FilterOptions o,
                                   bool* prefixMatch) {
  // Get returns by value; binding the result to a const reference keeps it alive to the end of the
  // function.
  const Variant& x = a.Get(r);
  const Variant& y = b.Get(r);
  if (x.IsEmptyOrNull() || y.IsEmptyOrNull()) return std::nullopt;
  auto textSide = [](const Operand& p) { return p.isField ? IsTextType(p.type) : false; };
  auto kindOf = [&](FieldType t) { return (a.isField && a.type == t) || (b.isField && b.type == t); };
  try {
    // A text field makes the comparison textual even against a number, so there '10' comes before
    // '9'.
    if (textSide(a) || textSide(b) || (x.IsString() && y.IsString())) {
      WideString s = VarToStr(x);
      WideString t = VarToStr(y);
      // A trailing star in a literal asks for a match on the beginning only. For 'Ab*' the star is
      // dropped and "Abcd" is cut to "Ab", which compares equal. A shorter value stays as it is
      // and differs.
      if (prefixMatch && !o.Contains(foNoPartialCompare) && b.textLiteral && !t.empty() && t.back() == u'*') {
        t.pop_back();
        *prefixMatch = true;
        if (s.size() > t.size()) s.resize(t.size());
      }
      return Sign(o.Contains(foCaseInsensitive) ? CompareText(s, t) : CompareStr(s, t));
    }
    // A date field can be compared with a quoted date, since both sides are converted to day
    // numbers. Text that is no date throws and ends as nullopt.
    if (kindOf(ftDate) || kindOf(ftTime) || kindOf(ftDateTime)) {
      double p = x.ToDateTime().value;
      double q = y.ToDateTime().value;
      return p < q ? -1 : (p > q ? 1 : 0);
    }
    if (kindOf(ftBoolean)) return static_cast<int>(x.ToBool() ? 1 : 0) - static_cast<int>(y.ToBool() ? 1 : 0);
    if (x.IsNumeric() || y.IsNumeric()) {
      double p = x.ToDouble();
      double q = y.ToDouble();
      return p < q ? -1 : (p > q ? 1 : 0);
    }
    return Sign(VarCompare(x, y));
  } catch (const Exception&) {
    // A row whose values cannot be compared simply fails the condition instead of stopping the
    // whole filter.
    return std::nullopt;
  }
}

class CompareNode final : public FilterExpr {
 public:
  CompareNode(Op op, Operand a, Operand b) : op_(op), a_(std::move(a)), b_(std::move(b)) {}
  bool Eval(const Row& row, FilterOptions o) const override {
    bool prefix = false;
    // Only = and <> offer the prefix match; for < and the like a star is an ordinary character.
    std::optional<int> c = CompareOperands(a_, b_, row, o, (op_ == Op::Eq || op_ == Op::Ne) ? &prefix : nullptr);
    // Null makes every comparison false, <> included. NOT works on that plain false, so for a Null
    // A the text A <> 1 rejects the row while NOT A = 1 accepts it.
    if (!c) return false;
    switch (op_) {
      case Op::Eq: return *c == 0;
      case Op::Ne: return *c != 0;
      case Op::Lt: return *c < 0;
      case Op::Gt: return *c > 0;
      case Op::Le: return *c <= 0;
      case Op::Ge: return *c >= 0;
    }
    return false;
  }

 private:
  Op op_;
  Operand a_;
  Operand b_;
};

class NullNode final : public FilterExpr {
 public:
  NullNode(Operand a, bool negate) : a_(std::move(a)), negate_(negate) {}
  // Comparing with negate_ flips the answer for IS NOT NULL.
  bool Eval(const Row& row, FilterOptions) const override { return a_.Get(row).IsEmptyOrNull() != negate_; }

 private:
  Operand a_;
  bool negate_;
};

// Returns whether the whole text fits the pattern. star remembers the last % and mark where its
// run ends; on a mismatch the run grows by one character and matching resumes after the %. For
// "abcb" and "%b" the first b fits too early, so the run grows until the last b ends both.
bool LikeMatch(WideView s, WideView p, bool ci) {
  // Iterative wildcard match: % any run, _ one character.
  std::size_t si = 0, pi = 0, star = WideView::npos, mark = 0;
  auto eq = [ci](WideChar x, WideChar y) {
    if (x == y) return true;
    return ci && SameText(WideView(&x, 1), WideView(&y, 1));
  };
  while (si < s.size()) {
    // A % in the pattern is excluded here, so it acts as a wildcard even when the text holds a %
    // at that place.
    if (pi < p.size() && (p[pi] == u'_' || (p[pi] != u'%' && eq(p[pi], s[si])))) {
      ++si;
      ++pi;
    } else if (pi < p.size() && p[pi] == u'%') {
      star = pi++;
      mark = si;
    } else if (star != WideView::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'%') ++pi;
  return pi == p.size();
}

class LikeNode final : public FilterExpr {
 public:
  LikeNode(Operand a, Operand pattern, bool negate) : a_(std::move(a)), p_(std::move(pattern)), negate_(negate) {}
  bool Eval(const Row& row, FilterOptions o) const override {
    const Variant& v = a_.Get(row);
    const Variant& p = p_.Get(row);
    // Null fits neither LIKE nor NOT LIKE.
    if (v.IsEmptyOrNull() || p.IsEmptyOrNull()) return false;
    return LikeMatch(VarToStr(v), VarToStr(p), o.Contains(foCaseInsensitive)) != negate_;
  }

 private:
  Operand a_;
  Operand p_;
  bool negate_;
};

class InNode final : public FilterExpr {
 public:
  InNode(Operand a, std::vector<Operand> list, bool negate)
      : a_(std::move(a)), list_(std::move(list)), negate_(negate) {}
  bool Eval(const Row& row, FilterOptions o) const override {
    if (a_.Get(row).IsEmptyOrNull()) return false;
    for (const Operand& x : list_) {
      std::optional<int> c = CompareOperands(a_, x, row, o, nullptr);
      // An element that is Null or does not compare counts as no match, and the search goes on.
      // Stars have no special meaning in a list.
      if (c && *c == 0) return !negate_;
    }
    return negate_;
  }

 private:
  Operand a_;
  std::vector<Operand> list_;
  bool negate_;
};

class TruthNode final : public FilterExpr {
 public:
  explicit TruthNode(Operand a) : a_(std::move(a)) {}
  bool Eval(const Row& row, FilterOptions) const override {
    const Variant& v = a_.Get(row);
    try {
      return !v.IsEmptyOrNull() && v.ToBool();
    } catch (const Exception&) {
      return false;
    }
  }

 private:
  Operand a_;
};

class LogicNode final : public FilterExpr {
 public:
  LogicNode(bool isAnd, std::unique_ptr<FilterExpr> a, std::unique_ptr<FilterExpr> b)
      : and_(isAnd), a_(std::move(a)), b_(std::move(b)) {}
  bool Eval(const Row& row, FilterOptions o) const override {
    // The right side is evaluated only when the left does not settle the result.
    return and_ ? (a_->Eval(row, o) && b_->Eval(row, o)) : (a_->Eval(row, o) || b_->Eval(row, o));
  }

 private:
  bool and_;
  std::unique_ptr<FilterExpr> a_;
  std::unique_ptr<FilterExpr> b_;
};

class NotNode final : public FilterExpr {
 public:
  explicit NotNode(std::unique_ptr<FilterExpr> a) : a_(std::move(a)) {}
  bool Eval(const Row& row, FilterOptions o) const override { return !a_->Eval(row, o); }

 private:
  std::unique_ptr<FilterExpr> a_;
};

// Recursive descent with one token of lookahead: OR binds loosest, then AND, then NOT. Field names
// are resolved against the dataset, and the finished tree holds column numbers only, so it fits
// just the column layout it was parsed for.
class Parser {
 public:
  Parser(WideView text, const DataSet& ds) : text_(text), lex_(text), ds_(ds) { Advance(); }

  std::unique_ptr<FilterExpr> Parse() {
    auto e = ParseOr();
    // Something left over after a complete condition is an error, as in A = 1 B.
    if (tok_.kind != Tok::End) FilterError(text_, u"unexpected '" + tok_.text + u"'");
    return e;
  }

 private:
  void Advance() { tok_ = lex_.Next(); }
  // Keywords are recognised in any case, and only as names: 'and' in single quotes stays a text.
  bool IsWord(const char16_t* w) const { return tok_.kind == Tok::Name && SameText(tok_.text, w); }

  std::unique_ptr<FilterExpr> ParseOr() {
    auto a = ParseAnd();
    while (IsWord(u"or")) {
      Advance();
      // A or B and C becomes A or (B and C), because ParseAnd has taken the whole right part
      // before the node is made.
      a = std::make_unique<LogicNode>(false, std::move(a), ParseAnd());
    }
    return a;
  }

  std::unique_ptr<FilterExpr> ParseAnd() {
    auto a = ParseNot();
    while (IsWord(u"and")) {
      Advance();
      a = std::make_unique<LogicNode>(true, std::move(a), ParseNot());
    }
    return a;
  }

  std::unique_ptr<FilterExpr> ParseNot() {
    if (IsWord(u"not")) {
      Advance();
      return std::make_unique<NotNode>(ParseNot());
    }
    return ParseComparison();
  }

  std::unique_ptr<FilterExpr> ParseComparison() {
    // Parentheses group conditions, not operands, so (A) = 1 is refused at the equals sign.
    if (tok_.kind == Tok::LParen) {
      Advance();
      auto e = ParseOr();
      if (tok_.kind != Tok::RParen) FilterError(text_, u"missing ')'");
      Advance();
      return e;
    }
    Operand a = ParseOperand();
    if (tok_.kind == Tok::Op && tok_.text != u"-" && tok_.text != u"+") {
      WideString op = tok_.text;
      Advance();
      // NULL is looked for before ParseOperand, which would take the word for a field name.
      bool nullLiteral = IsWord(u"null");
      if (nullLiteral) {
        Advance();
        if (op == u"=") return std::make_unique<NullNode>(std::move(a), false);
        if (op == u"<>") return std::make_unique<NullNode>(std::move(a), true);
        FilterError(text_, u"NULL compares only with = or <>");
      }
      Operand b = ParseOperand();
      Op o = op == u"="    ? Op::Eq
             : op == u"<>" ? Op::Ne
             : op == u"<"  ? Op::Lt
             : op == u">"  ? Op::Gt
             : op == u"<=" ? Op::Le
                           : Op::Ge;
      return std::make_unique<CompareNode>(o, std::move(a), std::move(b));
    }
    if (IsWord(u"is")) {
      Advance();
      bool negate = false;
      if (IsWord(u"not")) {
        negate = true;
        Advance();
      }
      if (!IsWord(u"null")) FilterError(text_, u"NULL expected after IS");
      Advance();
      return std::make_unique<NullNode>(std::move(a), negate);
    }
    bool negate = false;
    if (IsWord(u"not")) {
      negate = true;
      Advance();
      if (!IsWord(u"like") && !IsWord(u"in")) FilterError(text_, u"LIKE or IN expected after NOT");
    }
    if (IsWord(u"like")) {
      Advance();
      return std::make_unique<LikeNode>(std::move(a), ParseOperand(), negate);
    }
    if (IsWord(u"in")) {
      Advance();
      if (tok_.kind != Tok::LParen) FilterError(text_, u"'(' expected after IN");
      Advance();
      std::vector<Operand> list;
      for (;;) {
        // The list needs at least one element; an empty pair of parentheses fails in ParseOperand.
        list.push_back(ParseOperand());
        if (tok_.kind == Tok::Comma) {
          Advance();
          continue;
        }
        if (tok_.kind != Tok::RParen) FilterError(text_, u"')' expected");
        Advance();
        break;
      }
      return std::make_unique<InNode>(std::move(a), std::move(list), negate);
    }
    // An operand alone is a condition by itself, which lets a boolean field stand without = True.
    return std::make_unique<TruthNode>(std::move(a));
  }

  Operand ParseOperand() {
    Operand o;
    if (tok_.kind == Tok::Text) {
      o.value = Variant(tok_.text);
      o.textLiteral = true;
      Advance();
      return o;
    }
    bool negative = false;
    if (tok_.kind == Tok::Op && (tok_.text == u"-" || tok_.text == u"+")) {
      negative = tok_.text == u"-";
      Advance();
      if (tok_.kind != Tok::Number) FilterError(text_, u"number expected");
    }
    if (tok_.kind == Tok::Number) {
      double d = 0;
      if (!TryStrToFloat(tok_.text, d)) {
        // The locale may use another decimal separator; the filter text uses '.'.
        WideString t = tok_.text;
        std::size_t dot = t.find(u'.');
        double whole = 0;
        TryStrToFloat(t.substr(0, dot), whole);
        double frac = 0;
        if (dot != WideString::npos && dot + 1 < t.size()) {
          TryStrToFloat(t.substr(dot + 1), frac);
          // The digits after the point are read as a whole number and scaled down by their count:
          // for 1.25 the part 25 becomes 0.25 and is added to 1.
          for (std::size_t i = dot + 1; i < t.size(); ++i) frac /= 10;
        }
        d = whole + frac;
      }
      o.value = Variant(negative ? -d : d);
      Advance();
      return o;
    }
    if (tok_.kind == Tok::Name) {
      // Checked before the field lookup, so these two words always mean the constants.
      if (IsWord(u"true") || IsWord(u"false")) {
        o.value = Variant(IsWord(u"true"));
        Advance();
        return o;
      }
      Field* f = ds_.FieldByName(tok_.text);
      o.isField = true;
      o.col = FieldAccess::Col(*f);
      o.type = f->DataType();
      Advance();
      return o;
    }
    FilterError(text_, tok_.kind == Tok::End ? u"unexpected end" : u"operand expected");
  }

  WideView text_;
  Lexer lex_;
  const DataSet& ds_;
  Token tok_;
};

}  // namespace

std::unique_ptr<FilterExpr> ParseFilter(WideView text, const DataSet& dataSet) { return Parser(text, dataSet).Parse(); }

}  // namespace detail

// ---- Impl: the view ----------------------------------------------------------------

namespace {

// Sorting and finding compare the same key cells many times; two short
// texts are compared where the rows keep them, byte by byte, which orders
// Latin-1 characters as their UTF-16 code units do. Case is folded here
// only for ASCII; other texts go through the variants.
bool ComparePackedTexts(const Row* a, const Row* b, const detail::KeyPart& k, int& result) {
  std::uint64_t bitsA = 0, bitsB = 0;
  std::size_t lengthA = 0, lengthB = 0;
  // False means no result was reached and the caller has to compare the variants.
  if (!a->PackedText(k.col, bitsA, lengthA) || !b->PackedText(k.col, bitsB, lengthB)) return false;
  unsigned char textA[8], textB[8];
  std::memcpy(textA, &bitsA, 8);
  std::memcpy(textB, &bitsB, 8);
  if (k.caseIns) {
    // The pairs hold pointers to the two arrays, so folding the case changes the arrays
    // themselves.
    for (auto [text, length] : {std::pair{textA, lengthA}, std::pair{textB, lengthB}}) {
      for (std::size_t i = 0; i < length; ++i) {
        if (text[i] >= 0x80) return false;
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<unsigned char>(text[i] + 32);
      }
    }
  }
  const int c = std::memcmp(textA, textB, std::min(lengthA, lengthB));
  // With an equal beginning the shorter text comes first, "ab" before "abc".
  result = c != 0 ? (c < 0 ? -1 : 1) : (lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0));
  return true;
}

}  // namespace

// A strict order over rows. Equal keys are settled by the row's order number, never reversed by
// desc, so repeated sorts agree and a binary search finds one definite place. Without keys the
// order number alone decides.
bool DataSet::Impl::Less(const Row* a, const Row* b) const {
  for (const detail::KeyPart& k : keys) {
    int c = 0;
    if (!ComparePackedTexts(a, b, k, c)) c = detail::CompareKeyValues(a->Get(k.col), b->Get(k.col), k.caseIns);
    if (c != 0) return k.desc ? c > 0 : c < 0;
  }
  return a->order < b->order;
}

// The filter text is tried first, so the callback runs only for rows that passed it. With
// filtering off neither is used.
bool DataSet::Impl::Passes(const Row& row) {
  if (!filtered) return true;
  if (filterExpr && !filterExpr->Eval(row, filterOptions)) return false;
  if (ds.OnFilterRecord.Assigned()) {
    // While the callback runs, the dataset is in filter state with this row as its record. A
    // handler that leaves accept alone keeps the row.
    auto temp = EnterTempState(*this, dsFilter, TempRecord{nullptr, &row});
    bool accept = true;
    ds.OnFilterRecord(&ds, accept);
    return accept;
  }
  return true;
}

void DataSet::Impl::RebuildView() {
  DropLocateHash();
  // Taken before the view is cleared, since the cursor is a position in it.
  RowPtr keep = CurrentPtr();
  view.clear();
  ownView = NeedsOwnView() && store;
  if (ownView) {
    view.reserve(store->rows.size());
    for (const RowPtr& r : store->rows)
      if (Passes(*r)) view.push_back(r.get());
    if (!keys.empty()) std::sort(view.begin(), view.end(), [this](const Row* a, const Row* b) { return Less(a, b); });
  }
  cur = keep ? Find(keep.get()) : -1;
  // If the current row was filtered out, the cursor goes to the first row, or to -1 in an empty
  // view.
  if (cur < 0) cur = Count() > 0 ? 0 : -1;
  if (Count() == 0) bof = eof = true;
}

void DataSet::Impl::SetKeys(std::vector<detail::KeyPart> k) {
  keys = std::move(k);
  if (state == dsInactive) return;
  RebuildView();
  SyncNested();
  ds.DataEvent(deDataSetChange);
}

void DataSet::Impl::ParseFilterText() {
  // The old expression is dropped first; a blank text leaves none, and Passes then skips that
  // test.
  filterExpr.reset();
  if (!Trim(filterText).empty()) filterExpr = detail::ParseFilter(filterText, ds);
}

// pos is the place in the store and counts only when the view is the store itself; otherwise the
// place is searched by order.
void DataSet::Impl::RowInserted(Row* row, std::size_t pos) {
  int p = static_cast<int>(pos);
  if (ownView) {
    if (!Passes(*row)) return;
    auto it =
        std::lower_bound(view.begin(), view.end(), row, [this](const Row* a, const Row* b) { return Less(a, b); });
    p = static_cast<int>(it - view.begin());
    view.insert(it, row);
  }
  HashRowIn(row);
  // Rows at or behind the new one move up, so the cursor moves too and stays on its row: at 3, an
  // insertion at 1 makes it 4.
  if (cur >= 0 && p <= cur) {
    ++cur;
  } else if (cur < 0) {
    cur = 0;
    bof = eof = false;
  }
  if (state == dsBrowse) ds.DataEvent(deDataSetChange);
}

// First half of a removal, to be followed by RowRemoved. If the current row goes, the cursor
// number stays and then means the following row.
void DataSet::Impl::RowRemoving(Row* row, std::size_t pos) {
  int p = ownView ? Find(row) : static_cast<int>(pos);
  changingWasCurrent = false;
  if (p < 0) return;
  HashRowOut(row);
  if (ownView) view.erase(view.begin() + p);
  if (cur > p)
    --cur;
  else if (cur == p)
    changingWasCurrent = true;
}

void DataSet::Impl::RowRemoved() {
  // After removing the last of five rows, position 4 becomes 3.
  if (cur >= Count()) cur = Count() - 1;
  if (Count() == 0) {
    cur = -1;
    bof = eof = true;
  }
  if (state == dsBrowse) {
    if (changingWasCurrent) SyncNested();
    ds.DataEvent(deDataSetChange);
  }
  changingWasCurrent = false;
}

// Runs before the values change, and RowChanged after. The row leaves the locate hash here and is
// entered again there.
void DataSet::Impl::RowChanging(Row* row) {
  changingWasCurrent = false;
  changingAt = -1;
  if (!ownView) {
    HashRowOut(row);
    return;
  }
  int p = Find(row);
  if (p < 0) return;
  HashRowOut(row);
  changingWasCurrent = p == cur;
  // The row stays in the view until its new values tell where it belongs:
  // most changes leave it where it was, and moving every row behind it out
  // and back in costs as much as the view is long.
  changingAt = p;
}

void DataSet::Impl::RowChanged(Row* row) {
  if (ownView) {
    // The remembered place is cleared at once so that a later change cannot use it by mistake.
    int p = std::exchange(changingAt, -1);
    if (p >= 0 && (static_cast<std::size_t>(p) >= view.size() || view[static_cast<std::size_t>(p)] != row)) {
      // A plain search, because the row's new values may no longer fit the sort order.
      auto lin = std::find(view.begin(), view.end(), row);
      p = lin == view.end() ? -1 : static_cast<int>(lin - view.begin());
    }
    const bool passes = Passes(*row);
    const auto at = static_cast<std::size_t>(p);
    // Checking the two neighbours is enough, as the other rows are still in order. For p = -1 the
    // cast gives a huge index, but the first test stops before it is used.
    const bool stays =
        p >= 0 && passes && (at == 0 || Less(view[at - 1], row)) && (at + 1 >= view.size() || Less(row, view[at + 1]));
    if (stays) {
      HashRowIn(row);
    } else {
      if (p >= 0) {
        // The row must be out before lower_bound runs, which needs a sorted view.
        view.erase(view.begin() + p);
        if (cur > p) --cur;
      }
      if (passes) {
        auto it =
            std::lower_bound(view.begin(), view.end(), row, [this](const Row* a, const Row* b) { return Less(a, b); });
        int q = static_cast<int>(it - view.begin());
        view.insert(it, row);
        HashRowIn(row);
        // The cursor follows its row. With keys A, C, E and the cursor on A, changing A to D gives
        // C, D, E and moves the cursor from 0 to 1.
        if (changingWasCurrent)
          cur = q;
        else if (cur >= 0 && q <= cur)
          ++cur;
        else if (cur < 0)
          cur = 0;
      }
    }
    if (cur >= Count()) cur = Count() - 1;
    if (Count() == 0) bof = eof = true;
  } else {
    HashRowIn(row);
  }
  changingWasCurrent = false;
  if (state == dsBrowse) ds.DataEvent(deDataSetChange);
}

// Remembers the current row before the store replaces its rows; StoreReset looks for it
// afterwards.
void DataSet::Impl::StoreResetting() { resetKeep = CurrentPtr(); }

// Like RebuildView, but uses the row remembered earlier, because the view's plain pointers may no
// longer point to living rows.
void DataSet::Impl::StoreReset() {
  DropLocateHash();
  RowPtr keep = std::move(resetKeep);
  resetKeep.reset();
  view.clear();
  ownView = NeedsOwnView() && store;
  cur = -1;
  if (ownView) {
    for (const RowPtr& r : store->rows)
      if (Passes(*r)) view.push_back(r.get());
    if (!keys.empty()) std::sort(view.begin(), view.end(), [this](const Row* a, const Row* b) { return Less(a, b); });
  }
  cur = keep ? Find(keep.get()) : -1;
  if (cur < 0) cur = Count() > 0 ? 0 : -1;
  if (Count() == 0) bof = eof = true;
  if (state != dsInactive) {
    SyncNested();
    ds.DataEvent(deDataSetChange);
  }
}

// ---- Filters --------------------------------------------------------------------------

const WideString& DataSet::Filter() const { return d_->filterText; }

void DataSet::SetFilter(WideView text) {
  auto& d = *d_;
  if (text == d.filterText) return;
  if (Active() && d.filtered) {
    CheckBrowseMode();
    // Parsed before anything is assigned, so a faulty text throws and leaves the old filter
    // working.
    auto parsed = Trim(text).empty() ? nullptr : detail::ParseFilter(text, *this);
    d.filterText = WideString(text);
    d.filterExpr = std::move(parsed);
    d.RebuildView();
    First();
  } else {
    // Only stored here; SetFiltered parses it when filtering is switched on in an open dataset.
    d.filterText = WideString(text);
  }
}

bool DataSet::Filtered() const { return d_->filtered; }

void DataSet::SetFiltered(bool v) {
  auto& d = *d_;
  if (v == d.filtered) return;
  if (!Active()) {
    d.filtered = v;
    return;
  }
  CheckBrowseMode();
  // Parsing comes before the flag, so a faulty text leaves the dataset unfiltered.
  if (v) d.ParseFilterText();
  d.filtered = v;
  d.RebuildView();
  First();
}

data::FilterOptions DataSet::FilterOptions() const { return d_->filterOptions; }

void DataSet::SetFilterOptions(data::FilterOptions o) {
  d_->filterOptions = o;
  // The options are read at each evaluation, so the expression need not be parsed again.
  if (Active() && d_->filtered) Refilter();
}

// Tests all rows again, for instance when what the callback depends on has changed. Unlike
// SetFilter it keeps the current row if that still passes.
void DataSet::Refilter() {
  auto& d = *d_;
  if (!Active()) return;
  CheckBrowseMode();
  d.RebuildView();
  d.SyncNested();
  DataEvent(deDataSetChange);
}

}  // namespace plat::data
