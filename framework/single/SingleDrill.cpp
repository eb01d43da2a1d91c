/*
 * Builds a menu of the programs that can be started from the current record and starts the chosen
 * one with a query condition made from the record's fields. BuildMenuMessage fills FItems from
 * mapping rows read through the broker, MenuPopup waits for that and has DoGetItemMenuList enable
 * or disable the entries, and ItemClick passes a mapped entry to DoCallWork. Such an entry carries
 * "called;number" in rec and the program whose mapping it came from in source, and the later
 * queries need all three. EasyWork is a separate path that takes program and conditions from a
 * hint text. On both paths names go into the condition unquoted after a plain-name check, while
 * values pass through QBEQuote.
 */
#include "framework/single/SingleDrill.h"

#include <chrono>
#include <thread>

#include "framework/qbe/QBEWhere.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

namespace {

// The spelling is part of the hint format, since ParseDrillHint compares lines with exactly this
// text. Its length of 10 is repeated there as a literal, so the two have to change together.
constexpr char16_t kCondictionPrefix[] = u"CONDICTION";
constexpr char16_t kLogPrefix[] = u"SingleDrill-";
constexpr char16_t kGarmentLogText[] = u"SingleCF-服飾版串查功能需更新ADMMJ(ADMML-01)!";

bool IsPlainName(WideView name) {
  if (name.empty()) return false;
  // Stricter than a component name: characters beyond ASCII are refused too,
  // since some servers read a few of them as quotes.
  auto first = [](plat::WideChar c) { return c == u'_' || plat::IsAsciiLetter(c); };
  // A digit is accepted from the second character on, so "A1" passes and "1A" is refused.
  if (!first(name[0])) return false;
  for (plat::WideChar c : name)
    if (!first(c) && !plat::IsDigit(c)) return false;
  return true;
}

// The ";"-separated parts of a text; an empty text has none.
std::vector<WideString> Parts(WideView text, WideView delimiter) {
  // Tokens are counted from 1, while the resulting vector is indexed from 0.
  std::vector<WideString> out;
  const int n = GetTokenCount(text, delimiter);
  for (int i = 1; i <= n; ++i) out.push_back(GetToken(text, delimiter, i));
  return out;
}

// Without the separator Before gives the whole text and After gives an empty one. A plain "X"
// therefore reads as a name with no second half, and "X;3" splits into "X" and "3". With several
// separators the first one decides.
WideString Before(WideView text, plat::WideChar c) {
  const std::size_t at = text.find(c);
  return WideString(at == WideView::npos ? text : text.substr(0, at));
}

WideString After(WideView text, plat::WideChar c) {
  const std::size_t at = text.find(c);
  return at == WideView::npos ? WideString() : WideString(text.substr(at + 1));
}

// Broker rows may be shorter than expected; a missing cell reads as empty text, so callers need no
// size check of their own.
WideString Cell(const std::vector<WideString>& row, std::size_t i) { return i < row.size() ? row[i] : WideString(); }

// The joiner is written just between pieces, so an empty condition gets no leading " and ".
void Join(WideString& condition, WideView piece, WideView joiner = u" and ") {
  if (!condition.empty()) condition += joiner;
  condition += piece;
}

bool IsInquiryProgram(WideView program) {
  // The index check lets short program names through without reading past their end; the fourth or
  // fifth character decides.
  auto q = [&](std::size_t i) { return i < program.size() && (program[i] == u'Q' || program[i] == u'q'); };
  return q(3) || q(4);
}

// The action handed to a started program: no function, the button bits.
Variant StartAction(int buttonBits) { return plat::VarArrayOf({0, buttonBits, Variant()}); }

}  // namespace

// Splits at the first dot, so "T.F" passes when a prefix is allowed, while "A.B.C" fails because
// the rest "B.C" still holds a dot. An empty half, as in ".F" or "T.", fails too.
bool IsPlainDrillName(WideView name, bool allowPrefix) {
  const std::size_t dot = name.find(u'.');
  if (dot == WideView::npos) return IsPlainName(name);
  return allowPrefix && IsPlainName(name.substr(0, dot)) && IsPlainName(name.substr(dot + 1));
}

// Reads one setting per line. Each line is split at its first "=", so an "=" inside the value
// survives: "CONDICTION1=T.F&=&C.D" gives target "T.F", operator "=", component "C" and field "D".
// Parsing stops at the first fault, so a caller must look at fault before using the program or the
// conditions.
TDrillHint ParseDrillHint(WideView hint) {
  TDrillHint out;
  for (const WideString& line : Parts(hint, u"\r\n")) {
    const WideString name = Before(line, u'=');
    const WideString value = After(line, u'=');
    if (plat::SameText(name, u"NAME")) {
      // The first non-empty NAME wins; later ones are ignored.
      if (out.program.empty()) out.program = value;
      continue;
    }
    // The size check comes first so that a short line is skipped before its prefix is compared.
    // Whatever follows the prefix, such as a running number, is not looked at.
    if (name.size() < 10 || !plat::SameText(WideView(name).substr(0, 10), kCondictionPrefix)) continue;
    TDrillHintCondition c;
    c.target = GetToken(value, u"&", 1);
    c.op = GetToken(value, u"&", 2);
    const WideString source = GetToken(value, u"&", 3);
    c.component = Before(source, u'.');
    c.field = After(source, u'.');
    if (!IsPlainDrillName(c.target, true))
      out.fault = u"the target \"" + c.target + u"\" is no plain name";
    else if (QBEOperatorIndex(c.op) < 0)
      out.fault = u"the operator \"" + c.op + u"\" is no query operator";
    else if (!IsPlainName(c.component) || !IsPlainName(c.field))
      out.fault = u"the value \"" + source + u"\" is no component and field";
    if (!out.fault.empty()) return out;
    out.conditions.push_back(std::move(c));
  }
  return out;
}

// Values run parallel to hint.conditions by index, and a missing value counts as empty text. The
// operator is written from c_QBEOperators, not from the hint's own spelling. Like operators have
// the value turned into a pattern before it is quoted.
WideString DrillHintCondition(const TDrillHint& hint, const std::vector<WideString>& values) {
  WideString condition;
  for (std::size_t i = 0; i < hint.conditions.size(); ++i) {
    const TDrillHintCondition& c = hint.conditions[i];
    const WideString value = i < values.size() ? values[i] : WideString();
    const int op = QBEOperatorIndex(c.op);
    if (op < 0) continue;
    if (QBEIsLikeOperator(c.op))
      Join(condition, c.target + u" like " + QBEQuote(QBEValuePattern(c.op, value)));
    else
      Join(condition, c.target + c_QBEOperators[op] + QBEQuote(value));
  }
  return condition;
}

// ---- reading the mapping ----------------------------------------------------

std::vector<std::vector<WideString>> TSingleDrill::Query(WideView mainKind, WideView subKind, const Variant& input) {
  // A failed query and an answer that is no array both come back as no rows, so callers cannot
  // tell a failure from an empty mapping. A row that is no array becomes an empty one. Cells are
  // trimmed here, which lets callers compare them directly.
  std::vector<std::vector<WideString>> rows;
  Variant answer;
  if (!FOwner.DrillBrain().QueryData(mainKind, subKind, input, answer) || !answer.IsArray()) return rows;
  for (const Variant& row : answer.Array().Items()) {
    std::vector<WideString> cells;
    if (row.IsArray())
      for (const Variant& v : row.Array().Items()) cells.push_back(plat::Trim(plat::VarToStr(v)));
    rows.push_back(std::move(cells));
  }
  return rows;
}

void TSingleDrill::LogRefusal(WideView what) {
  WriteAlertLog(FOwner.DrillProgramID(), kLogPrefix + WideString(what), u"D");
}

// Returns the called programs joined with ";" and leaves the matching numbers in FSerialNoList in
// the same order. AddMappedItems pairs the two by position, so both lists must grow in the same
// pass.
WideString TSingleDrill::GetDoOtherProgIDs(WideView program) {
  FSerialNoList.clear();
  FADMMLListCount = 0;
  WideString result;
  for (const auto& row : Query(u"ADMML", u"01", plat::VarArrayOf({WideString(program)}))) {
    const WideString number = Cell(row, 1);
    if (plat::Pos(number + u";", FSerialNoList) > 0) continue;
    FSerialNoList += number + u";";
    ++FADMMLListCount;
    const WideString called = Cell(row, 0);
    if (FGoFSMode) {
      // A filled third cell names a substitute for the called program, which DoCallWork looks up
      // when it starts it. A row of just two cells cannot carry one, and that is logged once per
      // object, not once per row.
      if (row.size() >= 3 && !row[2].empty()) {
        FOutCallListForFS[called] = row[2];
      } else if (row.size() == 2 && !FFSErrorLoged) {
        FFSErrorLoged = true;
        WriteAlertLog(FOwner.DrillProgramID(), kGarmentLogText, u"D");
      }
    }
    result += called + u";";
  }
  if (!result.empty()) result.pop_back();
  if (!FSerialNoList.empty()) FSerialNoList.pop_back();
  return result;
}

// Gives an empty text when there is no row or the language is not one of these four;
// AddMappedItems then falls back on the program's own name.
WideString TSingleDrill::GetCallWorkCaption(WideView program, WideView number, WideView called) {
  const auto rows =
      Query(u"ADMML", u"04", plat::VarArrayOf({WideString(program), WideString(number), WideString(called)}));
  if (rows.empty()) return {};
  const WideString& language = FOwner.DrillBrain().Language();
  if (language == u"CHT") return Cell(rows[0], 0);
  if (language == u"CHS") return Cell(rows[0], 1);
  if (language == u"ENG") return Cell(rows[0], 2);
  if (language == u"VIET") return Cell(rows[0], 3);
  return {};
}

WideString TSingleDrill::GetProgramName(WideView program) {
  Variant row;
  if (!FOwner.DrillBrain().CheckValue(u"ADMMB", u"01", plat::VarArrayOf({WideString(program)}), row) || !row.IsArray())
    return {};
  const std::vector<Variant> cells = row.Array().Items();
  auto text = [&](std::size_t i) { return i < cells.size() ? plat::Trim(plat::VarToStr(cells[i])) : WideString(); };
  const WideString& language = FOwner.DrillBrain().Language();
  // Cell 0 holds the CHT name and stands in when the name for another of the known languages is
  // blank, so a menu entry gets some caption where one exists.
  auto orCht = [&](std::size_t i) { return text(i).empty() ? text(0) : text(i); };
  if (language == u"CHT") return text(0);
  if (language == u"CHS") return orCht(9);
  if (language == u"ENG") return orCht(5);
  if (language == u"VIET") return orCht(6);
  return {};
}

WideString TSingleDrill::GetBaseProgramID(WideView program) {
  WideString base;
  const WideString id(program);
  if (const auto rows = Query(u"QXRMC", u"04", plat::VarArrayOf({id})); !rows.empty()) base = Cell(rows[0], 0);
  // The order sets the priority: the row for "**********" replaces the first lookup's answer, and
  // the row of the current company replaces both. An empty cell 4 leaves the earlier answer
  // standing.
  for (const WideString& company : {WideString(u"**********"), FOwner.DrillBrain().CompanyID()}) {
    const auto rows = Query(u"QXRMC", u"03", plat::VarArrayOf({id, company}));
    if (!rows.empty() && !Cell(rows[0], 4).empty()) base = Cell(rows[0], 4);
  }
  return base;
}

void TSingleDrill::AddMappedItems(WideView program) {
  const std::vector<WideString> called = Parts(GetDoOtherProgIDs(program), u";");
  const std::vector<WideString> numbers = Parts(FSerialNoList, u";");
  // This count sizes the name and value arrays in DoGetItemMenuList and DoCallWork; entries beyond
  // it are dropped there.
  FDoOtherProgIDCount = 19 + FADMMLListCount;
  for (std::size_t i = 0; i < called.size(); ++i) {
    const WideString number = Cell(numbers, i);
    WideString caption = GetCallWorkCaption(program, number, called[i]);
    if (caption.empty()) caption = GetProgramName(called[i]);
    // The source is the program passed in, not the window's own. For entries added for a base
    // program the later rule and mapping queries must ask under that base program.
    FItems.push_back({TDrillItemKind::Mapped, caption, called[i] + u";" + number, WideString(program), true});
  }
}

void TSingleDrill::GetMappingList() {
  // FProIdMappingList holds up to two lists: plain program names, then entries of the form name,
  // character 3, caption. Names in the first list get their caption looked up.
  if (!FProIdMappingList.IsArray() || FProIdMappingList.Array().Items().empty()) return;
  const std::vector<Variant> lists = FProIdMappingList.Array().Items();
  const WideString program = FOwner.DrillProgramID();
  // The separator is added when entries stand above it. It also marks where DoGetItemMenuList
  // stops, so module entries after it keep their enabled state.
  if (!FItems.empty()) FItems.push_back({TDrillItemKind::Separator, u"-", u"-", program, true});
  if (lists[0].IsArray())
    for (const Variant& id : lists[0].Array().Items()) {
      const WideString text = plat::VarToStr(id);
      FItems.push_back({TDrillItemKind::Module, GetProgramName(text), text, program, true});
    }
  if (lists.size() > 1 && lists[1].IsArray())
    for (const Variant& entry : lists[1].Array().Items()) {
      const WideString text = plat::VarToStr(entry);
      FItems.push_back({TDrillItemKind::Module, After(text, u'\x3'), Before(text, u'\x3'), program, true});
    }
}

void TSingleDrill::BuildMenuMessage() {
  // Runs on every way out, including an exception from a query. Otherwise MenuPopup would wait for
  // its full time and the window would not hear of the entries built so far.
  auto done = plat::ScopeExit([this] {
    FDoMyOtherProgDone = true;
    FOwner.DrillMenuChanged(FItems);
  });
  TBrokers& brain = FOwner.DrillBrain();
  // Once on, the mode stays on, and the key and the system list are not asked again.
  if (!FGoFSMode) FGoFSMode = brain.GetKeyValue(u"SYS118") == u"2" && IsSysInUse(FOwner.DrillSystemList(), u"WCA");
  FItems.clear();
  FDoProId.clear();
  FDOCallWorkNum = 0;
  const WideString program = FOwner.DrillProgramID();
  AddMappedItems(program);
  // A program of its own (fourth character "A") has no base program.
  if (program.size() <= 6 || (program[3] != u'A' && program[3] != u'a')) {
    // Names of six characters or fewer come here whatever their fourth character is. The size test
    // also keeps program[3] within the text.
    const WideString base = GetBaseProgramID(program);
    if (!base.empty()) {
      FDoProId.clear();
      FDOCallWorkNum = 0;
      AddMappedItems(base);
    }
  }
  GetMappingList();
}

// ---- the menu ---------------------------------------------------------------

WideString TSingleDrill::GetListRec(std::size_t index) const {
  return index < FItems.size() ? FItems[index].rec : WideString();
}

WideString TSingleDrill::GetProgIDList(std::size_t index) const {
  return index < FItems.size() ? FItems[index].source : WideString();
}

WideString TSingleDrill::MainFieldText(WideView table, WideView field) {
  plat::data::Field* f = FOwner.FindMainField(table, field);
  return f ? f->AsWideString() : WideString();
}

void TSingleDrill::MenuPopup() {
  // The menu is built from a message the window posted to itself; until it
  // is delivered the items and their rules are not there to be read.
  {
    plat::ui::ScopedScreenCursor wait;
    // Waits at most about five seconds, 500 steps of 10 ms, and then carries on with whatever
    // entries exist. Messages must be processed inside the loop, because the build itself arrives
    // as one; other handlers can run in here as well.
    for (int step = 0; step < 500 && !FDoMyOtherProgDone; ++step) {
      plat::winsys::ProcessMessages();
      if (!FDoMyOtherProgDone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  DoGetItemMenuList();
}

// Enables an entry when the record fits its rule. Entries without a number, such as modules, have
// no rule and are left as they are.
void TSingleDrill::DoGetItemMenuList() {
  const auto size = static_cast<std::size_t>(FDoOtherProgIDCount);
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    TDrillItem& item = FItems[i];
    if (item.kind == TDrillItemKind::Separator) break;
    const WideString rec = GetListRec(i);
    const WideString called = Before(rec, u';');
    const WideString number = After(rec, u';');
    if (plat::Trim(number).empty()) continue;
    // Names and values are parallel lists: slot l of values holds the comma-separated alternatives
    // for slot l of names. When several rows come back, a later one overwrites the slots it fills.
    std::vector<WideString> names(size), values(size), marks(size);
    for (const auto& row : Query(u"ADMML", u"02", plat::VarArrayOf({GetProgIDList(i), number, called}))) {
      const auto rowNames = Parts(Cell(row, 0), u";");
      const auto rowValues = Parts(Cell(row, 1), u";");
      for (std::size_t l = 0; l < rowNames.size() && l < size; ++l) names[l] = rowNames[l];
      for (std::size_t l = 0; l < rowValues.size() && l < size; ++l) values[l] = rowValues[l];
    }
    // The table is taken from the first name and used for all of them; the later names contribute
    // just their field part.
    const WideString table = Before(names[0], u'.');
    bool matched = false;
    for (std::size_t l = 0; l < size; ++l) {
      if (plat::Trim(names[l]).empty()) continue;
      const WideString value = MainFieldText(table, After(names[l], u'.'));
      if (plat::Trim(values[l]).empty()) continue;
      const auto alternatives = Parts(values[l], u",");
      // The last mark written decides. For one name with the values "A,B,C", a field holding "B"
      // gives 1, 0 and no third mark, so the last is 0 and the entry is enabled. A field holding
      // "D" gives 1, 1, 1 and the entry is disabled.
      for (std::size_t p = 0; p < alternatives.size() && p < size; ++p) {
        if (value == alternatives[p]) {
          marks[p] = u"0";
          matched = true;
        } else if (!matched) {
          marks[p] = u"1";
        }
      }
    }
    // An empty first slot counts as a match, so an entry whose query returned no rule is enabled.
    if (plat::Trim(names[0]).empty()) marks[0] = u"0";
    WideString last;
    for (const WideString& m : marks)
      if (!m.empty()) last = m;
    item.enabled = last == u"0";
  }
  FOwner.DrillMenuChanged(FItems);
}

bool TSingleDrill::ItemClick(std::size_t index) {
  if (index >= FItems.size()) return false;
  const TDrillItem& item = FItems[index];
  if (item.kind == TDrillItemKind::Mapped) {
    const WideString rec = GetListRec(index);
    return DoCallWork(Before(rec, u';'), After(rec, u';'), GetProgIDList(index));
  }
  return DoOtherCallWork(Before(GetListRec(index), u';'));
}

// ---- starting the program -----------------------------------------------------

bool TSingleDrill::DoCallWork(WideView called, WideView number, WideView source) {
  // The key order of source, number and called program is the one the other ADMML lookups with
  // these three values use as well.
  const Variant keys = plat::VarArrayOf({WideString(source), WideString(number), WideString(called)});
  const auto map = Query(u"ADMMH", u"01", keys);
  const auto kindRows = Query(u"ADMML", u"05", keys);
  const WideString kind = kindRows.empty() ? WideString() : Cell(kindRows[0], 0);
  // Just the name that is started gets replaced by the substitute. The mapping queries and the
  // inquiry test go on using the called name, under which the rows are stored.
  WideString program(called);
  if (FGoFSMode)
    if (auto it = FOutCallListForFS.find(program); it != FOutCallListForFS.end()) program = it->second;

  TBrokers& brain = FOwner.DrillBrain();
  Variant result;
  // With no mapping rows the program starts with an empty condition, and the fixed conditions read
  // further down are not applied.
  if (map.empty()) {
    brain.CallWork(program, Variant(WideString()), StartAction(255), result, true);
    return false;
  }

  WideString condition, keyText, keyTarget;
  bool found = false;
  const bool inquiry = IsInquiryProgram(called);
  for (const auto& row : map) {
    const WideString sourceTable = Cell(row, 0), sourceField = Cell(row, 1);
    const WideString targetTable = Cell(row, 2), targetField = Cell(row, 3);
    // Checked before anything is started, so one bad target abandons the whole call and leaves a
    // log entry.
    if (!IsPlainName(targetTable) || !IsPlainName(targetField)) {
      LogRefusal(u"DoCallWork: the mapping " + WideString(source) + u"/" + WideString(number) + u"/" +
                 WideString(called) + u" names the target \"" + targetTable + u"." + targetField +
                 u"\", which is no plain name");
      return false;
    }
    plat::data::Field* field = FOwner.FindMainField(sourceTable, sourceField);
    found = field != nullptr;
    const WideString value = field ? field->AsWideString() : WideString();
    const WideString target = targetTable + u"." + targetField;
    // A cell that is no number becomes -1, which fits none of the branches below. Outside inquiry
    // programs such a row adds nothing to the condition.
    const int start = plat::StrToIntDef(Cell(row, 4), -1);
    const int length = plat::StrToIntDef(Cell(row, 5), -1);
    // Inquiry programs ignore start and length: the first piece is padded to 4 and each later one
    // to 11. No key text is gathered on this branch, so the replacement after the loop does not
    // touch their condition.
    if (inquiry) {
      const int width = condition.empty() ? 4 : 11;
      Join(condition, target + u"=" + QBEQuote(PadRightStr(value, {width})));
    } else if (start > 0 && length >= 0) {
      Join(condition, target + u"=" + QBEQuote(plat::Trim(plat::Copy(value, start, length))));
    } else if (start == 0 && length > 0) {
      // Start 0 with a length marks a part of a combined key. Kind 2 appends the padded parts
      // directly and kind 3 puts "-" between them, so lengths 4 and 3 give 7 and 8 characters when
      // the values fit. The last such row supplies the target, and the finished key replaces the
      // pieces joined before it.
      if (kind == u"2") {
        keyText += PadRightStr(value, {length});
        keyTarget = target;
      } else if (kind == u"3") {
        if (!keyText.empty()) keyText += u"-";
        keyText += PadRightStr(value, {length});
        keyTarget = target;
      }
    } else if (start == 0 && length == 0) {
      Join(condition, target + u"=" + QBEQuote(value));
    }
  }
  // Without a key row there is no target to compare the key text with.
  if ((kind == u"2" || kind == u"3") && !keyTarget.empty()) condition = keyTarget + u"=" + QBEQuote(keyText);

  const auto size = static_cast<std::size_t>(FDoOtherProgIDCount);
  std::vector<WideString> names(size), values(size);
  // These conditions do not depend on the record. They are joined after the key replacement above,
  // so they survive it.
  for (const auto& row : Query(u"ADMML", u"03", plat::VarArrayOf({WideString(source), WideString(called)}))) {
    const auto rowNames = Parts(Cell(row, 0), u";");
    const auto rowValues = Parts(Cell(row, 1), u";");
    for (std::size_t l = 0; l < rowNames.size() && l < size; ++l) names[l] = rowNames[l];
    for (std::size_t l = 0; l < rowValues.size() && l < size; ++l) values[l] = rowValues[l];
  }
  for (std::size_t l = 0; l < size; ++l) {
    const WideString name = plat::Trim(names[l]);
    if (name.empty()) continue;
    if (!IsPlainDrillName(name, true)) {
      LogRefusal(u"DoCallWork: the fixed condition of " + WideString(source) + u"/" + WideString(called) +
                 u" names \"" + name + u"\", which is no plain name");
      return false;
    }
    std::vector<WideString> alternatives = Parts(values[l], u",");
    // A name without values compares with the empty text.
    if (alternatives.empty()) alternatives.emplace_back();
    if (alternatives.size() == 1) {
      Join(condition, name + u"=" + QBEQuote(alternatives[0]));
    } else {
      // The brackets are needed because "and" binds tighter than "or". The values "A,B" become one
      // bracketed group that is joined to the rest as a whole.
      WideString any;
      for (const WideString& a : alternatives) Join(any, name + u"=" + QBEQuote(a), u" or ");
      Join(condition, u"(" + any + u")");
    }
  }

  brain.CallWork(program, Variant(condition), StartAction(255), result, true);
  return found;
}

bool TSingleDrill::DoOtherCallWork(WideView) {
  if (plat::Trim(FDoProId).empty()) return false;
  TBrokers& brain = FOwner.DrillBrain();
  Variant result;
  if (FDOCallWorkNum == 1)
    brain.CallWork(FDoProId, Variant(FCondMappingList), StartAction(255), result, true);
  else if (FDOCallWorkNum == 2)
    brain.CallWork2(FDoProId, Variant(FCondMappingList), StartAction(255), result, false, true);
  FDOCallWorkNum = 0;
  return false;
}

// Starts the program named in a hint text. All field values are collected first, so a missing data
// set or field ends in a message and nothing is started.
bool TSingleDrill::EasyWork(WideView hintText) {
  const TDrillHint hint = ParseDrillHint(hintText);
  TBrokers& brain = FOwner.DrillBrain();
  if (!hint.fault.empty()) {
    LogRefusal(u"EasyWork: " + hint.fault);
    brain.ZqMessage(u"E", u"000032", {Variant(WideString(u"Call Work 設定錯誤"))});
    return false;
  }
  // Filled in the order of hint.conditions, since DrillHintCondition matches values to conditions
  // by index.
  std::vector<WideString> values;
  for (const TDrillHintCondition& c : hint.conditions) {
    plat::data::DataSet* ds = FOwner.FindDrillDataSet(c.component);
    plat::data::Field* field = ds ? ds->FindField(c.field) : nullptr;
    if (!field) {
      brain.ZqMessage(u"E", u"000032", {Variant(WideString(u"Call Work 設定錯誤"))});
      return false;
    }
    values.push_back(field->AsWideString());
  }
  Variant result;
  brain.CallWork(hint.program, Variant(DrillHintCondition(hint, values)), StartAction(4), result, true);
  return true;
}
