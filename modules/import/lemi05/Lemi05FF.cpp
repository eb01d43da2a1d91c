/*
 * The code keeps the batch rows nested under one declaration line and holds their save back until
 * they add up to that line. Two data sets are in play: the batch rows the base class edits, and
 * the line in the data module's cdsBody1, which is posted before its batches are edited. The F2
 * and F3 handlers let the base act first and then serve the fields of this window's own grid. F3
 * hands over to RunBatchNumberRule, a free function that gets its module and fields from the
 * caller and so can number a field outside this window too.
 */
#include "modules/import/lemi05/Lemi05FF.h"

#include <exception>

#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmLemi05FF, TfrmSimpleBody);

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

// The coding rules of batch numbers are chosen in the code-window service;
// kind "9" is the batch number's.
constexpr char16_t kCodeWindowProgID[] = u"LorvexC.Class1";
constexpr char16_t kBatchRuleKind[] = u"9";

// A missing field and a null one both count as 0, so a batch without a quantity adds nothing to
// the sum.
double FfNumber(const Field* f) { return !f || f->IsNull() ? 0.0 : f->AsFloat(); }

// An owner that is no TfrmBase arrives as null after the cast and counts as not editing.
bool FfEditing(const TfrmBase* owner) {
  return owner && (owner->FDataPhase == dpEdit || owner->FDataPhase == dpInsert);
}

}  // namespace

TfrmLemi05FF* CreateLemi05FF(plat::Component* AOwner) {
  try {
    // Failures that derive from std::exception end as nullptr; anything else thrown passes through
    // to the caller.
    return plat::Create<TfrmLemi05FF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The cast gives nullptr when the base holds no module of this type, so callers test the result
// before they use it.
TdmLemi05* TfrmLemi05FF::DeclarationModule() const { return dynamic_cast<TdmLemi05*>(BaseDM()); }

// ---- Set-up -----------------------------------------------------------------------------------

bool TfrmLemi05FF::Initialize(const Variant& xUserInfo) {
  const bool started = TfrmSimpleBody::Initialize(xUserInfo);
  // The column is set whether or not the base started well, and the base's result is passed on
  // unchanged.
  ShowPackageColumn();
  return started;
}

// Both start paths, Initialize and SetupWindow, come through here. Without the brain, the grid or
// the column nothing changes. An empty SYS024 is neither "1" nor "2", so it leaves the column
// visible.
void TfrmLemi05FF::ShowPackageColumn() {
  if (!FBrain || !DBGridDBBTV) return;
  plat::dbui::GridColumn* column = DBGridDBBTV->GetColumnByFieldName(u"TP006");
  if (!column) return;
  const WideString mode = FBrain->GetKeyValue(u"SYS024");
  column->SetVisible(mode != u"1" && mode != u"2");
}

// ---- Rows -------------------------------------------------------------------------------------

void TfrmLemi05FF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  if (ClientDataSet* rows = SimpleBodyDataSet()) SetFieldByString(rows->FieldByName(u"TP011"), u"N", false);
}

// The base's refusal is final, and a data set other than the batch rows passes on the base's check
// alone.
bool TfrmLemi05FF::CheckField(plat::data::DataSet* xDataSet) {
  if (!TfrmSimpleBody::CheckField(xDataSet)) return false;
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!rows || xDataSet != rows) return true;
  Field* batch = rows->FieldByName(u"TP004");
  // True means the number may stay; false shows the message with the column's label and refuses
  // the row.
  if (!SimpleBodyCheckDuplicate(batch, u"TP004", false)) return true;
  if (FBrain) FBrain->ZqMessage(u"E", u"000002", {Variant(batch->DisplayLabel())});
  return false;
}

// ---- Edit mode and the save -------------------------------------------------------------------

void TfrmLemi05FF::btnRedactClick(plat::Component* Sender) {
  TdmLemi05* m = DeclarationModule();
  // The line is posted only while the owner window is in edit or insert and the line itself is
  // open for typing, and before the base turns the batches to edit.
  if (m && FfEditing(dynamic_cast<TfrmBase*>(Owner())) && IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  TfrmSimpleBody::btnRedactClick(Sender);
}

void TfrmLemi05FF::btnSave_DockClick(plat::Component* Sender) {
  TdmLemi05* m = DeclarationModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows || !FBrain) {
    TfrmSimpleBody::btnSave_DockClick(Sender);
    return;
  }
  // The row being typed is posted first, so that its quantity is part of the sums below.
  if (IsDataSetEditing(rows)) rows->Post();
  // With no batch rows there is nothing to add up, and the base's save runs without the
  // comparison.
  if (!rows->Active() || rows->IsEmpty()) {
    TfrmSimpleBody::btnSave_DockClick(Sender);
    return;
  }
  ClientDataSet* line = m->cdsBody1;
  const WideString item = line->FieldByName(u"TI010")->AsWideString();
  // In package mode "2" a quantity is a big and a small unit in one
  // number, which only the server adds correctly.
  const bool serverAdds = FBrain->GetKeyValue(u"SYS024") == u"2";
  // Sums go pairwise: batches of 5 and 7 give 0 + 5 = 5, then 5 + 7 = 12. When the server adds,
  // each step is a call of its own with the item, the sum so far and the next value, so three
  // batches cost six calls.
  auto add = [&](double sum, double value) {
    if (!serverAdds) return sum + value;
    const Variant total = FBrain->GetCounter(
        u"QtyAdd", plat::VarArrayOf({Variant(item), Variant(sum), Variant(value), Variant(WideString())}));
    return salesanswers::NumberOf(total);
  };
  double quantity = 0, packages = 0;
  {
    // The walk moves the data set's cursor, so the controls are cut off meanwhile. The scope exit
    // is destroyed before the controls guard: the cursor is back on its row before the grid
    // follows again, also when an addition throws.
    plat::data::ControlsOff controls(rows);
    plat::data::Bookmark mark = rows->GetBookmark();
    plat::ScopeExit back([&] {
      if (rows->BookmarkValid(mark)) rows->GotoBookmark(mark);
      rows->FreeBookmark(mark);
    });
    for (rows->First(); !rows->Eof(); rows->Next()) {
      quantity = add(quantity, FfNumber(rows->FieldByName(u"TP005")));
      packages = add(packages, FfNumber(rows->FieldByName(u"TP006")));
    }
  }
  // Both totals must agree. Batches of 60 and 40 pass for a line of 100 if the packages match too,
  // while 60 and 30 give 90 and stop the save.
  if (CompareFloat(FfNumber(line->FieldByName(u"TI015")), quantity) != 0 ||
      CompareFloat(FfNumber(line->FieldByName(u"TI030")), packages) != 0) {
    FBrain->ZqMessage(u"E", u"103186");
    // Abort leaves the handler, so the base's save below is not reached and the rows stay as
    // typed.
    plat::Abort();
  }
  TfrmSimpleBody::btnSave_DockClick(Sender);
}

// ---- Pick keys --------------------------------------------------------------------------------

void TfrmLemi05FF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  TdmLemi05* m = DeclarationModule();
  Field* field = m ? OwnGridPickField(ActiveCtrl) : nullptr;
  if (!field) return;
  const WideString name = field->FieldName();
  if (name == u"TP004") {
    auto value = [](ClientDataSet* ds, WideView f) { return Variant(ds->FieldByName(f)->AsWideString()); };
    // The values go in a fixed order: the item and TD007C from the line, then TG005 from the
    // header.
    F2openFieldWin(
        field, Variant(u"INVMF"), Variant(u"01"),
        plat::VarArrayOf({value(m->cdsBody1, u"TI010"), value(m->cdsBody1, u"TD007C"), value(m->cdsMain, u"TG005")}),
        u"");
  } else if (name == u"TP007") {
    F2openPhraseField(field);
  } else if (name == u"TP023" || name == u"TP024" || name == u"TP025") {
    F2openDayField(field);
  }
}

void TfrmLemi05FF::OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF3Window(Key, ActiveCtrl);
  TdmLemi05* m = DeclarationModule();
  Field* field = m ? OwnGridPickField(ActiveCtrl) : nullptr;
  // Target and gate lie in different data sets here: the number is written into the batch row,
  // while the server check runs on the line's TI001.
  if (field && field->FieldName() == u"TP004") RunBatchNumberRule(m, field, m->cdsBody1->FieldByName(u"TI001"));
}

// ---- The batch number by coding rule ----------------------------------------------------------

void RunBatchNumberRule(TdmLemi05* Module, Field* Target, Field* Gate) {
  if (!Module || !Target || !Gate) return;
  TBrokers* brain = Module->Brain;
  Variant service;
  try {
    service = Variant(plat::com::CreateOleObject(kCodeWindowProgID));
  } catch (const plat::com::DispatchError&) {
    // Without the code-window service there is no rule to choose.
    return;
  }
  const Variant request = plat::VarArrayOf({Variant(kBatchRuleKind), Variant(brain ? brain->CompanyID() : WideString()),
                                            Variant(brain ? brain->DataBase() : WideString())});
  const Variant answer = plat::com::OleCall(service, u"ShowTree", {request});
  // An answer without a value becomes an empty rule, and the target keeps what it holds.
  const WideString rule = answer.IsNull() || answer.IsEmpty() ? WideString() : plat::VarToStr(answer);
  if (rule.empty()) return;
  // A rule without "*" has no serial to count and is written as the whole batch number.
  const std::size_t start = rule.find(u'*');
  if (start == WideString::npos) {
    SetFieldByVarText(Target, Variant(rule), false);
    return;
  }
  // Only the first run of "*" is the serial; a later "*" stays in the
  // number as the rule has it.
  std::size_t end = start;
  while (end + 1 < rule.size() && rule[end + 1] == u'*') ++end;
  // For the rule "AB***-1" start is 2 and end is 4, which gives three digits, the prefix "AB" and
  // the suffix "-1".
  const std::size_t digits = end - start + 1;
  const WideString prefix = rule.substr(0, start);
  const WideString suffix = rule.substr(end + 1);
  const WideString highest = ReplaceAll(rule, u"*", u"9");
  Variant found;
  // The server is asked for the last number between the rule filled with zeros and the rule filled
  // with nines, along with the rule's length: for "AB***-1" from "AB000-1" to "AB999-1", length 7.
  Module->CheckReturn(Gate, u"INVME", u"05",
                      plat::VarArrayOf({Variant(Module->cdsBody1->FieldByName(u"TI010")->AsWideString()),
                                        Variant(ReplaceAll(rule, u"*", u"0")), Variant(highest),
                                        Variant(plat::IntToStr(static_cast<int>(rule.size())))}),
                      found, u"N");
  if (!plat::VarIsArray(found)) return;
  const WideString last = plat::Trim(plat::VarToStr(plat::VarArrayItem(found, 0)));
  // No number of this rule is in use yet, so the serial starts at 1, padded to its width:
  // "AB001-1".
  if (last.empty()) {
    SetFieldByString(Target, prefix + PadLeftStr(u"1", {static_cast<int>(digits), u'0'}) + suffix, false);
    return;
  }
  // At "AB999-1" the next serial would need a fourth digit, so the person gets a message and the
  // target stays as it was.
  if (last == highest) {
    if (brain) brain->ZqMessage(u"E", u"100106", {Variant(u"")});
    plat::Abort();
  }
  SetFieldByString(Target, u"", false);
  int number = 0;
  // The serial is cut out by its position in the rule: "AB041-1" gives "041", hence 41, and
  // "AB042-1" is written.
  plat::TryStrToInt(last.substr(start, digits), number);
  SetFieldByString(Target, prefix + ZeroPadInt(static_cast<int>(digits), number + 1) + suffix, false);
}
