/*
 * Runs the grid of serial ranges under a return line: entering edit mode tests the system switches
 * and the line, a new range takes its starting values from the line, and saving writes the last
 * serial back into the line. The line is cdsBody1 and its ranges are cdsFoot2, both in the
 * return's data module. Sums and overlap checks walk a clone of the ranges, so the cursor of the
 * rows being edited is not moved by them. btnRedactClick leaves a line it posts in edit state,
 * which matters because btnSave_DockClick carries serials into the line only when that line is not
 * in browse state.
 */
#include "modules/sales/vori09/Vori09EF.h"
#include "modules/sales/SalesAnswers.h"

#include <cstdint>
#include <exception>

#include "framework/kernel/KnlDouble.h"
#include "framework/kernel/Product_Series.h"
#include "framework/single/SingleCF.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09Contract.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmVori09EF, TfrmSimpleBody);

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

// Null until the first CreateVori09EF call; a later call replaces the pointer without touching the
// earlier window.
TfrmVori09EF* frmVori09EF = nullptr;

TfrmVori09EF* CreateVori09EF(plat::Component* AOwner) {
  // An exception from construction reaches the caller before the assignment happens, so the
  // pointer then keeps its earlier value.
  frmVori09EF = plat::Create<TfrmVori09EF>(AOwner);
  return frmVori09EF;
}

namespace {

// The code window's ProgID: it shows the coding rules of serial prefixes.
constexpr char16_t kEfCodeWindow[] = u"LorvexC.Class1";

WideString EfText(DataSet* ds, WideView name) { return ds->FieldByName(name)->AsWideString(); }
// Messages that need no value still get a list of one entry, an empty text.
std::vector<Variant> EfNoArgs() { return {Variant(WideString())}; }

// Gives 0 for a missing field, a null and a text that is no number, so sums can add the result
// without testing it. A text field holding " 12 " gives 12.
double EfNumber(const Field* f) {
  if (!f || f->IsNull()) return 0;
  if (!plat::data::IsTextType(f->DataType())) return f->AsFloat();
  double v = 0;
  return plat::TryStrToFloat(plat::Trim(f->AsWideString()), v) ? v : 0;
}

// A range's digit count as a number; none when it holds no whole number.
Variant EfDigitsOf(const Field* digits) {
  std::int64_t n = 0;
  // A text of " 4 " gives 4, while "" or "4x" gives an empty Variant, which stays distinct from a
  // count of 0.
  if (!plat::TryStrToInt64(plat::Trim(digits->AsWideString()), n)) return Variant();
  return Variant(static_cast<int>(n));
}

}  // namespace

// The clone and its data source are made with the form as owner and tied together here; CopyFoot2
// supplies the structure and the rows.
TfrmVori09EF::TfrmVori09EF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {
  cdsFoot2Clone = plat::Create<ClientDataSet>(this);
  cdsFoot2Clone->SetName(u"cdsFoot2Clone");
  dsFoot2Clone = plat::Create<plat::data::DataSource>(this);
  dsFoot2Clone->SetName(u"dsFoot2Clone");
  dsFoot2Clone->SetDataSet(cdsFoot2Clone);
}

// Null when the owner is no return window, so each caller tests the result before reading the
// switches.
TVori09FormContract* TfrmVori09EF::Win() const { return dynamic_cast<TVori09FormContract*>(Owner()); }
TdmVori09* TfrmVori09EF::ReturnModule() const { return dynamic_cast<TdmVori09*>(BaseDM()); }

// True guarantees that the data module exists and that the line is in edit or insert state, so
// callers may post cdsBody1 without testing again. The owner's phase is tested as well as the
// line's own state.
bool TfrmVori09EF::LineMayPost() const {
  auto* owner = dynamic_cast<TfrmBase*>(Owner());
  TdmVori09* m = ReturnModule();
  if (!owner || !m || (owner->FDataPhase != dpInsert && owner->FDataPhase != dpEdit)) return false;
  ClientDataSet* line = m->cdsBody1;
  return !line->ReadOnly() && IsDataSetEditing(line);
}

// ---- Rows ----------------------------------------------------------------------------------------

void TfrmVori09EF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  plat::data::DataSet* line = ParentDataSet();
  plat::data::ClientDataSet* ranges = SimpleBodyDataSet();
  if (!line || !ranges) return;
  // The serials go on after the greatest one the line's ranges end on
  // (compared as texts, as serials of one width are).
  WideString greatest;
  // Without an active clone the greatest serial stays empty, and that empty text is what goes to
  // MB178C.
  if (plat::data::ClientDataSet* copy = SimpleBodyClone(); copy && copy->Active())
    GetMaxFieldValue(copy, u"TZ005", greatest);
  SetFieldByString(line->FieldByName(u"MB178C"), greatest, false);
  // Prefix and digit count come from the line's MB174C and MB175C, so both are only starting
  // values that a pick in PickCodingRule can replace.
  SetFieldByString(ranges->FieldByName(u"TZ008"), line->FieldByName(u"MB174C")->AsWideString(), false);
  SetFieldByString(ranges->FieldByName(u"TZ009"), line->FieldByName(u"MB175C")->AsWideString(), false);
  SetFieldByVariant(ranges->FieldByName(u"TZ006"), Variant(1.0), true);
  SetFieldByString(ranges->FieldByName(u"TZ011"), line->FieldByName(u"TJ004")->AsWideString(), false);
}

// Recomputes the total from all rows each time instead of adjusting the old one, so edits and
// deletions need no separate handling. Nothing is written while G_Valid3 is off or the clone is
// not active.
void TfrmVori09EF::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  TVori09FormContract* w = Win();
  plat::data::DataSet* line = ParentDataSet();
  plat::data::ClientDataSet* ranges = SimpleBodyDataSet();
  plat::data::ClientDataSet* copy = SimpleBodyClone();
  if (!w || !w->Switches().G_Valid3 || !line || !ranges || !copy || !copy->Active()) return;
  // The current range as it stands, with every other range of the copy.
  double total = EfNumber(ranges->FieldByName(u"TZ006"));
  // The first serial identifies the current row in the clone. Its quantity has already been taken
  // from the live row, so the clone's row with the same TZ004 must be skipped or it would count
  // twice.
  const WideString own = EfText(ranges, u"TZ004");
  Field* start = copy->FindField(u"TZ004");
  Field* quantity = copy->FindField(u"TZ006");
  if (!start || !quantity) return;
  for (copy->First(); !copy->Eof(); copy->Next())
    if (start->AsWideString() != own) total += EfNumber(quantity);
  // With 3 in the current range and 2 and 5 in the others, TJ069 becomes 10.
  SetFieldByVariant(line->FieldByName(u"TJ069"), Variant(plat::FloatToStr(total)), true);
}

// Checks run from the general to the particular: the base class, then SeriesCheckDuplicate, then
// the overlap search in the clone. The first failure reports itself and returns false. Data sets
// other than the ranges pass once the base class accepts them, as do ranges while Fbeforepost_Call
// is off.
bool TfrmVori09EF::CheckField(DataSet* xDataSet) {
  if (!TfrmSimpleBody::CheckField(xDataSet)) return false;
  TVori09FormContract* w = Win();
  ClientDataSet* ranges = SimpleBodyDataSet();
  if (!w || !w->Switches().Fbeforepost_Call || !ranges || xDataSet != ranges || !FBrain) return true;
  Field* prefix = ranges->FieldByName(u"TZ008");
  // A result other than 0 is put into the message as its value; 0 lets the check go on.
  const int other = SeriesCheckDuplicate(prefix, ranges->FieldByName(u"TZ004"), ranges->FieldByName(u"TZ005"),
                                         prefix->AsWideString(), u"", false);
  if (other != 0) {
    FBrain->ZqMessage(u"E", u"102189", {Variant(plat::IntToStr(other))});
    return false;
  }
  ClientDataSet* copy = SimpleBodyClone();
  if (!copy || !copy->Active()) return true;
  const TSerialRangeFields fields{u"TZ003", u"TZ011", u"TZ008", u"TZ009", u"TZ004", u"TZ005"};
  TSerialRangeValues values;
  for (std::size_t i = 0; i < fields.size(); ++i) values[i] = ranges->FieldByName(fields[i])->Value();
  // The digit count is kept as text; a range without one has none.
  values[srWidth] = EfDigitsOf(ranges->FieldByName(u"TZ009"));
  WideString key;
  // The key comes back through the last argument and stays empty when no overlap is found;
  // otherwise it names the conflicting range in the message.
  FindSerialRangeOverlap(fields, values, copy, key);
  if (!key.empty()) {
    FBrain->ZqMessage(u"E", u"102190", {Variant(key)});
    return false;
  }
  return true;
}

void TfrmVori09EF::CopyFoot2() {
  TdmVori09* m = ReturnModule();
  if (!m) return;
  ClientDataSet* ranges = m->cdsFoot2;
  // A clone that is already active is good enough even when CreateCloneDataSet reports false; only
  // without either is there nothing to fill.
  if (!CreateCloneDataSet(this, ranges, cdsFoot2Clone) && !cdsFoot2Clone->Active()) return;
  CopyAllToClone(ranges, cdsFoot2Clone, nullptr);
  // The copy keeps to the return of the current line.
  auto quoted = [](WideString v) { return u"'" + ReplaceAll(v, u"'", u"''") + u"'"; };
  // Quotes inside a key are doubled so they cannot end the filter's text early: a TJ001 of A'1 is
  // written as 'A''1'.
  cdsFoot2Clone->SetFilter(u"TZ001 = " + quoted(EfText(m->cdsBody1, u"TJ001")) + u" AND TZ002 = " +
                           quoted(EfText(m->cdsBody1, u"TJ002")));
  cdsFoot2Clone->SetFiltered(true);
}

// ---- Edit mode and keeping the serials ---------------------------------------------------------

void TfrmVori09EF::btnRedactClick(plat::Component* Sender) {
  TVori09FormContract* w = Win();
  TdmVori09* m = ReturnModule();
  if (w && m && FBrain) {
    const TVori09Switches& sw = w->Switches();
    auto refuse = [this](WideView code) {
      FBrain->ZqMessage(u"E", code, EfNoArgs());
      plat::Abort();
    };
    if (sw.FPSMInUse != u"Y") refuse(u"102186");
    if (sw.FPSMMA009 != u"Y") refuse(u"102187");
    ClientDataSet* line = m->cdsBody1;
    if (EfText(line, u"MB092C") != u"Y") refuse(u"101073");
    if (EfText(line, u"TJ030") == u"2") refuse(u"101073");
    // The line is checked and kept before its serials, and stays in edit
    // for the serial count its ranges write into it.
    if (LineMayPost()) {
      // Post ends the edit state, so Edit must follow at once; otherwise the save would find the
      // line in browse state and take its short way out.
      line->Post();
      line->Edit();
    }
  }
  TfrmSimpleBody::btnRedactClick(Sender);
}

// The last serial is written into the line before the base class saves, and any exception on the
// way returns without that call. A line in browse state takes no serial, so the base class handles
// it directly.
void TfrmVori09EF::btnSave_DockClick(plat::Component* Sender) {
  TdmVori09* m = ReturnModule();
  if (!m || !FBrain || m->cdsBody1->State() == plat::data::dsBrowse) {
    TfrmSimpleBody::btnSave_DockClick(Sender);
    return;
  }
  ClientDataSet* line = m->cdsBody1;
  ClientDataSet* ranges = m->cdsFoot2;
  try {
    Variant item;
    m->GetCheckData(ranges->FieldByName(u"TZ009"), u"INVMB", u"17", plat::VarArrayOf({Variant(EfText(line, u"TJ004"))}),
                    item, u"");
    double count = 0;
    // Position 0 of the answer must read as a number above 0 before the other positions are used;
    // if not, the greatest serial is taken from the clone.
    const bool found = plat::TryStrToFloat(plat::Trim(salesanswers::AnswerText(item, 0)), count) && count > 0;
    WideString last;
    if (found && salesanswers::AnswerText(item, 197) == u"Y") {
      // Only ranges of the item's own prefix and width carry its numbering.
      const WideString prefix = salesanswers::AnswerText(item, 174), digits = salesanswers::AnswerText(item, 175);
      // The range being typed is kept first, or given up when nothing was typed.
      if (ranges->State() == plat::data::dsInsert && !ranges->Modified())
        ranges->Cancel();
      else if (IsDataSetEditing(ranges))
        ranges->Post();
      // The visible controls are held off for the whole walk, because each matching row is edited
      // and posted in turn.
      plat::data::ControlsOff off(ranges);
      for (ranges->First(); !ranges->Eof(); ranges->Next()) {
        // Prefix and digit count are compared as texts, so a count of "04" does not match "4".
        if (EfText(ranges, u"TZ008") != prefix || EfText(ranges, u"TZ009") != digits) continue;
        ranges->Edit();
        SetFieldByString(ranges->FieldByName(u"TZ005C"), EfText(ranges, u"TZ005"), false);
        ranges->Post();
        const WideString kept = EfText(ranges, u"TZ005C");
        // Plain text comparison orders the serials correctly here because prefix and width are the
        // same: AB009 comes before AB010.
        if (kept > last) last = kept;
      }
    } else if (ClientDataSet* copy = SimpleBodyClone(); copy && copy->Active()) {
      GetMaxFieldValue(copy, u"TZ005", last);
    }
    // When no range supplied a serial, MB178C keeps what it had instead of being cleared.
    if (!last.empty()) {
      if (!IsDataSetEditing(line)) line->Edit();
      SetFieldByString(line->FieldByName(u"MB178C"), last, false);
    }
  } catch (const plat::AbortError&) {
    // A refusal has said why; the serials stay in edit.
    return;
  } catch (const std::exception& e) {
    // The serials stay in edit, and the person is told what went wrong.
    plat::ui::ShowMessage(plat::ExceptionMessage(e));
    return;
  }
  TfrmSimpleBody::btnSave_DockClick(Sender);
}

// ---- Keys and pick windows ---------------------------------------------------------------------

void TfrmVori09EF::DBGridDBBTVEditKeyPress(plat::Component* Sender, plat::dbui::GridColumn* AItem,
                                           plat::ui::CustomEdit* AEdit, plat::WideChar& Key) {
  TfrmSimpleBody::DBGridDBBTVEditKeyPress(Sender, AItem, AEdit, Key);
  Field* field = AItem ? AItem->Field() : nullptr;
  if (!field || (field->FieldName() != u"TZ006" && field->FieldName() != u"TZ009")) return;
  // A key of 0 drops the typed character, so a minus sign or a decimal point never reaches these
  // two cells. Other columns returned earlier and keep whatever the base class left in Key.
  const bool digit = Key >= u'0' && Key <= u'9';
  if (!digit && Key != static_cast<plat::WideChar>(plat::ui::VK_BACK)) Key = 0;
}

void TfrmVori09EF::DBGridExit(plat::Component* Sender) {
  TfrmSimpleBody::DBGridExit(Sender);
  auto* owner = dynamic_cast<TfrmSingle*>(Owner());
  if (!owner || !LineMayPost()) return;
  plat::ui::Control* focused = owner->ActiveControl();
  // Posts only when the focus has moved to a control docked for cdsMain; moving elsewhere leaves
  // the line in edit. The module pointer needs no test, since LineMayPost has already required it.
  if (focused && owner->IsDock(focused, u"cdsMain", true)) ReturnModule()->cdsBody1->Post();
}

void TfrmVori09EF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  TdmVori09* m = ReturnModule();
  Field* field = m ? OwnGridPickField(ActiveCtrl) : nullptr;
  // Read-only cells open no pick window, as a choice could not be written back.
  if (!field || field->ReadOnly()) return;
  ClientDataSet* ranges = SimpleBodyDataSet();
  const WideString name = field->FieldName();
  if (name == u"TZ008") {
    PickCodingRule(field);
  } else if (name == u"TZ007") {
    F2openPhraseField(field);
  } else if (name == u"TZ004") {
    const Variant item(EfText(m->cdsBody1, u"TJ004"));
    // The prefix becomes a pattern matching whatever begins with it: AB gives AB%, and an empty
    // prefix gives %, which restricts nothing.
    const Variant like(EfText(ranges, u"TZ008") + u"%");
    F2openFieldWin(field, Variant(WideString(u"RMAMJ")), Variant(WideString(u"04")),
                   plat::VarArrayOf({item, like, item, like, Variant(WideString()), Variant(-1),
                                     Variant(EfText(m->cdsBody1, u"TJ014"))}),
                   u"");
  }
}

void TfrmVori09EF::PickCodingRule(Field* prefix) {
  plat::DispatchPtr server;
  try {
    server = plat::com::CreateOleObject(kEfCodeWindow);
  } catch (const std::exception&) {
    // No code window on this machine: nothing to pick from.
    return;
  }
  const Variant tree(server);
  const WideString company = FBrain ? FBrain->CompanyID() : WideString();
  const WideString database = FBrain ? FBrain->DataBase() : WideString();
  // The four values travel as one array argument. An empty answer means nothing was chosen, and
  // the range stays as it was.
  const WideString rule =
      plat::VarToStr(plat::com::OleCall(tree, u"ShowTree",
                                        {plat::VarArrayOf({Variant(WideString(u"5")), Variant(company),
                                                           Variant(database), Variant(prefix->AsWideString())})}));
  if (rule.empty()) return;
  ClientDataSet* ranges = SimpleBodyDataSet();
  const std::size_t star = rule.find(u'*');
  // The prefix is the text before the first star, or the whole rule when it has none.
  SetFieldByString(prefix, star == WideString::npos ? rule : rule.substr(0, star), false);
  // The rule's "*"s are its running digits: one part more than there are.
  int parts = 1;
  for (char16_t c : rule)
    if (c == u'*') ++parts;
  // For AB*** the prefix is AB, parts ends at 4 and TZ009 gets 3. For a plain AB, parts stays 1
  // and TZ009 gets 0.
  SetFieldByString(ranges->FieldByName(u"TZ009"), plat::IntToStr(parts - 1), false);
  // The full rule is kept only when it has both a prefix and running digits; otherwise TZ010 keeps
  // its earlier value.
  if (!EfText(ranges, u"TZ008").empty() && parts - 1 > 0) SetFieldByString(ranges->FieldByName(u"TZ010"), rule, false);
}
