// The import prepayment window's picks: F2 on a header field by its data
// field through the header pick table, on a line's order type the order
// lines of the document's supplier, factory and currency (several picked
// become several lines), and F3 on the bank its bank accounts.
#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CF.h"
#include "modules/sales/SalesPicks.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

namespace {

// The header fields whose pick writes a code into the field itself.
const salespicks::HeadPick kPrepaymentHeadPicks[] = {
    {u"TA001", u"CMSMQ", u"01", true, {u"=A1", u"@user"}},
    {u"TA005", u"PURMA", u"01", false, {}},
    {u"TA006", u"CMSMO", u"01", false, {}},
    {u"TA036", u"CMSMB", u"01", false, {}},
    {u"TA016", u"CMSMF", u"01", false, {}},
    {u"TA017", u"CMSMG", u"01", false, {u"TA016"}},
    {u"TA051", u"ACTMA", u"01", false, {}},
};

constexpr const char16_t* kDateFields = u"TA008,TA009,TA012,TA014,TA015,TA052,TA053,TA055";

}  // namespace

Variant TfrmLemi02::PickValue(plat::WideView Item) const {
  TdmLemi02* m = dm();
  if (!m) return importrules::PickItemValue(Item, FBrain, nullptr);
  return importrules::PickItemValue(Item, FBrain, Item.substr(0, 2) == u"TB" ? m->cdsBody1 : m->cdsMain);
}

void TfrmLemi02::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
  TdmLemi02* m = dm();
  if (!ActiveCtrl || !m) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (isBodyGrid) {
    Field* field = FocusedBodyField(Key);
    if (!field) return;
    if (field->FieldName() == u"TB004") PickOrderLines(field, OrderLinePick());
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  Field* field = name.empty() ? nullptr : m->cdsMain->FindField(name);
  if (!field) return;
  if (salespicks::PickListed(kDateFields, name)) {
    F2openDayField(field);
  } else if (name == u"TA013" || name == u"TA037") {
    F2openPhraseField(field);
  } else if (const salespicks::HeadPick* p = salespicks::FindHeadPick(kPrepaymentHeadPicks, name)) {
    F2openFieldWin(field, Variant(p->kind), Variant(p->sub),
                   p->Values([this](plat::WideView item) { return PickValue(item); }), u"");
  }
}

// Every order line picked becomes a line of its own; the keys written load
// each from the server.
void TfrmLemi02::PickOrderLines(Field* xField, plat::WideView SubKind) {
  const Variant values = plat::VarArrayOf({PickValue(u"TA005"), PickValue(u"TA036"), PickValue(u"TA016"),
                                           Variant(WideString()), PickValue(u"TB004"), PickValue(u"TB005")});
  F2openFieldWinEx(xField, u"TB004,TB005,TB006", u"", false, true, values, Variant(u"PURTD"),
                   Variant(WideString(SubKind)));
}

// The bank account picked names the bank: its rule takes the account's name
// instead of asking the bank master.
void TfrmLemi02::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF3Window(Key, ActiveCtrl);
  TdmLemi02* m = dm();
  if (!ActiveCtrl || !m || ActiveCtrl->Name() != u"edTA006") return;
  auto* edit = dynamic_cast<plat::dbui::DBTextEdit*>(ActiveCtrl);
  const Variant rows = F2openWin(Variant(u"NOTMA"), Variant(u"01"), Variant(edit ? edit->Text() : WideString()), u"",
                                 false, false, u"", 0);
  const Variant row = salespicks::FirstPickedRow(rows);
  if (!plat::VarIsArray(row)) return;
  if (!IsDataSetEditing(m->cdsMain)) m->cdsMain->Edit();
  F3Open = true;
  SetFieldByString(m->cdsMain->FieldByName(u"TA006C2"), plat::VarToStr(salespicks::PickColumn(row, 1)), false);
  SetFieldByString(m->cdsMain->FieldByName(u"TA006"), plat::VarToStr(salespicks::PickColumn(row, 0)), false);
}
