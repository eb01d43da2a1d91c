/*
 * Keeps the option rows under an order line: it fills in default feature rows, checks typed rows,
 * opens the pick windows and replaces an option item's rows with those ticked in the option list.
 * TakeCurrentLine sets FQty, which the default rows and the list both take as their parent
 * quantity, so it has to run for a line before its quantities are worked out. Code that writes
 * rows itself clears G_Valid3 for the length of a block, which makes CheckField accept them.
 * CopySimpleBodyClone follows such writing, so that later duplicate checks compare with the new
 * rows.
 */
#include "modules/sales/vori06/Vori06FF.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06GF.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmVori06FF, TfrmSimpleBody);

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

namespace {

// The positions of a row of the option components' answer ("COPTD" "14").
enum TFfPosition {
  fpOption = 0,
  fpComponent = 1,
  fpProcess = 2,
  fpMaterial = 3,
  fpLeadTime = 4,
  fpType = 5,
  // The eight factors fill positions 6 to 13. Position 14 is the default mark, which the option
  // list reads through its own enum.
  fpFirstFactor = 6,
  fpName = 15,
  fpSpec = 16,
  fpOptionName = 17,
  fpOptionSpec = 18
};

WideString FfText(const Variant& row, int at) { return plat::VarToStr(plat::VarArrayItem(row, at)); }

// A number of the answer or of a text; empty or unreadable counts 0.
double FfNumber(const Variant& value) {
  if (value.IsNumeric()) return value.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(value)), d) ? d : 0;
}

// The option list works out its quantities with the same OptionComponentQty, so a component gets
// the same quantity from either path for the same parent quantity.
double FfComponentQty(const Variant& row, double qty) {
  double factors[8];
  for (int f = 0; f < 8; ++f) factors[f] = FfNumber(plat::VarArrayItem(row, fpFirstFactor + f));
  return TdmVori06::OptionComponentQty(qty, factors);
}

// The option components of the line item xItem: those of the feature or
// option item xOption ("" every one of type xType), each switch as the
// server reads it.
Variant FfComponents(TBrokers* brain, WideView xItem, WideView xOption, WideView xType, WideView xSwitch1,
                     WideView xSwitch2) {
  Variant answer;
  // Without a broker the answer stays unassigned; the callers test it with VarIsArray and treat it
  // as no components.
  if (brain)
    brain->QueryData(
        u"COPTD", u"14",
        plat::VarArrayOf({Variant(WideString(xItem)), Variant(WideString(xOption)), Variant(WideString(xType)),
                          Variant(WideString(xSwitch1)), Variant(WideString(xSwitch2))}),
        answer);
  return answer;
}

bool FfEditing(const TfrmBase* owner) {
  return owner && (owner->FDataPhase == dpEdit || owner->FDataPhase == dpInsert);
}

}  // namespace

// Gives nullptr when the base module is of another class, so callers test the result before using
// it.
TdmVori06* TfrmVori06FF::OrderModule() const { return dynamic_cast<TdmVori06*>(BaseDM()); }

// ---- The line the window works on -----------------------------------------------------------

void TfrmVori06FF::TakeCurrentLine() {
  TdmVori06* m = OrderModule();
  if (!m || !FBrain || !FfEditing(dynamic_cast<TfrmBase*>(Owner()))) return;
  ClientDataSet* body = m->cdsBody1;
  if (!body->Active() || body->IsEmpty()) return;
  if (IsDataSetEditing(body)) body->Post();
  auto text = [body](WideView name) { return body->FieldByName(name)->AsWideString(); };
  // A null quantity counts 0: 10 ordered with a null free quantity gives 10.
  auto number = [body](WideView name) {
    const Field* f = body->FieldByName(name);
    return f->IsNull() ? 0.0 : f->AsFloat();
  };
  const WideString item = text(u"TD004");
  // The ordered and the free quantity; in the big and small unit of unit
  // mode 2 the server adds them, with the spare quantity.
  Variant quantity(number(u"TD008") + number(u"TD024"));
  // Outside unit mode 2 the plain sum stands, so 10 ordered and 2 free give 12 before the
  // conversion below.
  if (FBrain->GetKeyValue(u"SYS024") == u"2")
    quantity = FBrain->GetCounter(u"QtyAdd", plat::VarArrayOf({Variant(item), Variant(number(u"TD008")),
                                                               Variant(number(u"TD024")), Variant(text(u"TD050"))}));
  const Variant converted = FBrain->GetCounter(
      u"UnitConvert", plat::VarArrayOf({Variant(item), quantity, Variant(text(u"TD010")), Variant(u"")}));
  // The conversion may answer with an array, whose first element is the quantity, or with a bare
  // value.
  FQty = FfNumber(plat::VarIsArray(converted) ? plat::VarArrayItem(converted, 0) : converted);
  ClientDataSet* rows = SimpleBodyDataSet();
  // Only an empty detail is filled, so existing rows are never overwritten here. A line whose rows
  // were all deleted counts as empty again and gets the defaults at the next call.
  if (rows && rows->Active() && rows->RecordCount() == 0)
    AutoFillData(text(u"TD001"), text(u"TD002"), text(u"TD003"), item, FQty);
}

void TfrmVori06FF::AutoFillData(WideView xTD001, WideView xTD002, WideView xTD003, WideView xTD004, double xQty) {
  TdmVori06* m = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows || !rows->Active()) return;
  const Variant answer = FfComponents(FBrain, xTD004, u"", u"F", u"Y", u"Y");
  // Nothing has been written at this point, so the copy of the rows needs no refresh.
  if (!plat::VarIsArray(answer) || plat::VarArrayHighBound(answer, 1) < plat::VarArrayLowBound(answer, 1)) return;
  {
    // The block sets how long both guards live: checks and bound controls stay quiet through the
    // last Post and are back before the copy is refreshed.
    TSwitchCleared quiet(m->Sw().G_Valid3);
    plat::data::ControlsOff controls(rows);
    auto put = [rows](WideView name, WideView value) { SetFieldByString(rows->FieldByName(name), value, false); };
    for (int i = plat::VarArrayLowBound(answer, 1); i <= plat::VarArrayHighBound(answer, 1); ++i) {
      const Variant row = answer[i];
      rows->Append();
      put(u"TM001", xTD001);
      put(u"TM002", xTD002);
      put(u"TM003", xTD003);
      put(u"TM004", FfText(row, fpOption));
      put(u"TM004C", FfText(row, fpOptionName));
      put(u"TM004C1", FfText(row, fpOptionSpec));
      put(u"TM005", FfText(row, fpType));
      put(u"TM006", FfText(row, fpComponent));
      put(u"TM006C", FfText(row, fpName));
      put(u"TM006C1", FfText(row, fpSpec));
      SetFieldByVariant(rows->FieldByName(u"TM007"), Variant(FfComponentQty(row, xQty)), false);
      put(u"TM008", FfText(row, fpProcess));
      put(u"TM009", FfText(row, fpMaterial));
      // The lead time is stored as a whole number, halves rounded away from zero: 2.5 becomes 3,
      // and an empty one becomes 0.
      SetFieldByVariant(rows->FieldByName(u"TM010"),
                        Variant(static_cast<int>(std::lround(FfNumber(plat::VarArrayItem(row, fpLeadTime))))), false);
      put(u"TM011", u"");
      rows->Post();
    }
  }
  // The duplicate checks read the window's copy of the rows.
  CopySimpleBodyClone();
}

void TfrmVori06FF::btnRedactClick(plat::Component* Sender) {
  TfrmSimpleBody::btnRedactClick(Sender);
  // This runs after the base has handled the button, and does nothing unless the order window is
  // in its edit or insert phase.
  TakeCurrentLine();
}

// ---- Rows ---------------------------------------------------------------------------------

void TfrmVori06FF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  // TM008 is one of the fields CheckField requires, so a new row starts with a value that
  // satisfies it.
  if (ClientDataSet* rows = SimpleBodyDataSet()) SetFieldByString(rows->FieldByName(u"TM008"), u"****", false);
}

bool TfrmVori06FF::CheckField(DataSet* xDataSet) {
  TdmVori06* m = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  // The rows the window writes itself stand as written.
  if (m && !m->Sw().G_Valid3) return true;
  if (rows && xDataSet == rows && FBrain) {
    Field* type = rows->FieldByName(u"TM005");
    // A feature takes one component.
    if (type->AsWideString() == u"F" && SimpleBodyCheckDuplicate(type, u"TM005+TM004", false)) {
      FBrain->ZqMessage(u"E", u"100279");
      return false;
    }
    Field* option = rows->FieldByName(u"TM004");
    // Here the component counts: option A may stand with X and with Y, but a second A with X is
    // refused.
    if (SimpleBodyCheckDuplicate(option, u"TM004+TM006", false)) {
      FBrain->ZqMessage(u"E", u"000002",
                        {Variant(option->DisplayLabel() + u"+" + rows->FieldByName(u"TM006")->DisplayLabel())});
      return false;
    }
    if (!CheckRequiredFields(rows, rows->Name() + u":TM004,TM006,TM008")) return false;
  }
  return TfrmSimpleBody::CheckField(xDataSet);
}

// ---- Pick windows ---------------------------------------------------------------------------

Field* TfrmVori06FF::FocusedField(WinControl* ActiveCtrl) {
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!ActiveCtrl || !rows || !rows->Active() || !Redact() || !DBGridDBBTV) return nullptr;
  bool isGrid = false, isOwnGrid = false;
  GetActiveControlIsDBGrid(ActiveCtrl, isGrid, isOwnGrid);
  if (!isOwnGrid) return nullptr;
  plat::dbui::GridColumn* column = DBGridDBBTV->FocusedColumn();
  Field* field = column ? column->Field() : nullptr;
  // The row goes into edit before the caller looks at the field's name, so a key pressed on a
  // column without a pick window does this too. A row already being typed keeps its state.
  if (field && !IsDataSetEditing(rows)) rows->Edit();
  return field;
}

void TfrmVori06FF::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  TdmVori06* m = OrderModule();
  Field* field = m ? FocusedField(ActiveCtrl) : nullptr;
  if (!field) return;
  const WideString name = field->FieldName();
  const Variant lineItem(m->cdsBody1->FieldByName(u"TD004")->AsWideString());
  // F2 lists the entries of type "F" for the line's item; F3 on the same column opens the same
  // pick with "O".
  if (name == u"TM004")
    F2openFieldWin(field, Variant(u"BOMMD"), Variant(u"05"), plat::VarArrayOf({lineItem, Variant(u"F")}), u"");
  else if (name == u"TM006")
    F2openFieldWin(field, Variant(u"INVMB"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TM008")
    F2openFieldWin(field, Variant(u"CMSMW"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TM011")
    F2openPhraseField(field);
}

void TfrmVori06FF::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF3Window(Key, ActiveCtrl);

  TdmVori06* m = OrderModule();
  Field* field = m ? FocusedField(ActiveCtrl) : nullptr;
  if (!field) return;
  ClientDataSet* rows = SimpleBodyDataSet();
  const WideString name = field->FieldName();
  if (name == u"TM004") {
    F2openFieldWin(field, Variant(u"BOMMD"), Variant(u"05"),
                   plat::VarArrayOf({Variant(m->cdsBody1->FieldByName(u"TD004")->AsWideString()), Variant(u"O")}), u"");
    return;
  }
  if (name != u"TM006") return;
  Field* option = rows->FieldByName(u"TM004");
  // Both ways of choosing a component below start from the option item, so an empty one stops here
  // with a message carrying its label.
  if (option->AsWideString().empty()) {
    if (FBrain) FBrain->ZqMessage(u"E", u"000003", {Variant(option->DisplayLabel())});
    return;
  }
  // A feature's component is one of its bill's parts; an option's are
  // chosen in the list.
  if (rows->FieldByName(u"TM005")->AsWideString() == u"F")
    F2openFieldWinEx(field, u"TM006", u"", false, false, Variant(option->AsWideString()), Variant(u"BOMMD"),
                     Variant(u"02"));
  else
    OpenOptionList();
}

// ---- The option list ------------------------------------------------------------------------

void TfrmVori06FF::OpenOptionList() {
  // Anything but OK returns before the first delete, so the old rows are given up only once the
  // person has confirmed the choice.
  TdmVori06* m = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows) return;
  // The row the list was opened on names the option item and what its rows
  // take over.
  const char16_t* const kept[] = {u"TM001", u"TM002", u"TM003", u"TM004", u"TM005", u"TM004C", u"TM004C1"};
  std::vector<WideString> values;
  for (const char16_t* name : kept) values.push_back(rows->FieldByName(name)->AsWideString());
  // Positions 3 and 4 are TM004 and TM005 in the order of kept, so a change to that order must
  // change these indexes too.
  const WideString option = values[3];
  // The list reads the rows the line takes with the row checks quiet, which
  // would let a row being typed through unchecked: a new row that names no
  // part yet gives way to the list (its option item is kept above), any
  // other is posted with its checks first.
  if (rows->State() == plat::data::dsInsert && rows->FieldByName(u"TM006")->AsWideString().empty())
    rows->Cancel();
  else if (IsDataSetEditing(rows))
    rows->Post();

  plat::Owned<TfrmVori06GF> list(plat::Create<TfrmVori06GF>(this));
  FootOpenWin = list.get();
  // Declared after the list, this guard runs before the list is freed, so FootOpenWin never
  // outlives the dialog on any return.
  plat::ScopeExit forget([this] { FootOpenWin = nullptr; });
  {
    TSwitchCleared quiet(m->Sw().G_Valid3);
    // The line's own rows must come first: this call clears the list and notes their components,
    // which LoadQueryData then skips. If the line holds X and the server answers X and Y, X is
    // listed once and ticked, and Y is added unticked.
    list->LoadDefaultData(rows, option);
  }
  const Variant answer =
      FfComponents(FBrain, m->cdsBody1->FieldByName(u"TD004")->AsWideString(), option, values[4], u"Y", u"N");
  // Without an answer the list still opens with the line's own rows.
  if (plat::VarIsArray(answer)) list->LoadQueryData(answer, FQty);
  if (list->ShowModal() != plat::ui::mrOk) return;

  {
    TSwitchCleared quiet(m->Sw().G_Valid3);
    plat::data::ControlsOff controls(rows);
    rows->First();
    while (!rows->Eof()) {
      // Delete brings the following row into place, so only a kept row needs Next; moving on after
      // a delete would skip a row.
      if (rows->FieldByName(u"TM004")->AsWideString() == option)
        rows->Delete();
      else
        rows->Next();
    }
  }
  {
    TSwitchCleared quiet(m->Sw().G_Valid3);
    plat::data::ControlsOff controls(rows);
    for (int i = 0; i < list->lvForm->Count(); ++i) {
      // The old rows are already gone, so with nothing ticked the option item ends up with no
      // rows.
      if (!list->Chosen(i)) continue;
      const std::vector<WideString>& sub = list->lvForm->Items(i).SubItems;
      // A position past the end reads as empty text, which gives an empty field or a quantity of
      // 0.
      auto item = [&sub](std::size_t at) { return at < sub.size() ? sub[at] : WideString(); };
      rows->Append();
      for (std::size_t k = 0; k < std::size(kept); ++k) SetFieldByString(rows->FieldByName(kept[k]), values[k], false);
      SetFieldByString(rows->FieldByName(u"TM006"), item(TfrmVori06GF::siItem), false);
      SetFieldByString(rows->FieldByName(u"TM006C"), item(TfrmVori06GF::siName), false);
      SetFieldByString(rows->FieldByName(u"TM006C1"), item(TfrmVori06GF::siSpec), false);
      // The list holds quantities as text, so "12.5" is read back as 12.5 and unreadable text
      // counts 0.
      SetFieldByVariant(rows->FieldByName(u"TM007"), Variant(FfNumber(Variant(item(TfrmVori06GF::siQty)))), false);
      SetFieldByString(rows->FieldByName(u"TM008"), item(TfrmVori06GF::siProcess), false);
      SetFieldByString(rows->FieldByName(u"TM009"), item(TfrmVori06GF::siMaterial), false);
      SetFieldByVariant(rows->FieldByName(u"TM010"),
                        Variant(static_cast<int>(std::lround(FfNumber(Variant(item(TfrmVori06GF::siLeadTime)))))),
                        false);
      SetFieldByString(rows->FieldByName(u"TM011"), item(TfrmVori06GF::siRemark), false);
      rows->Post();
    }
  }
  // One refresh covers both the deletes and the appends; with the old copy, removed rows could
  // still count as duplicates.
  CopySimpleBodyClone();
}
