// The customs declaration's pick keys: F2 picks a code for the header field
// or the line column under the cursor (document types, factories,
// suppliers, currencies and rates, payment terms, shipping invoices,
// purchase-order lines, prepayments, batches, dates and phrases, the
// package volume); F3 on a line's batch number makes one by the coding
// rule. Every picked value goes through the declaration's fields, so their
// rules run as on a value typed.
#include <vector>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05FF.h"
#include "modules/sales/SalesPicks.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;
using salespicks::PickListed;

namespace {

// The header fields whose pick writes a code into the field itself.
const salespicks::HeadPick kDeclarationHeadPicks[] = {
    {u"TG001", u"CMSMQ", u"01", true, {u"=A2", u"@user"}}, {u"TG005", u"CMSMB", u"01", false, {}},
    {u"TG006,TG013,TG044", u"PURMA", u"01", false, {}},    {u"TG017", u"CMSMF", u"01", false, {}},
    {u"TG018", u"CMSMG", u"03", false, {u"TG017"}},        {u"TG028", u"IPSTE", u"02", true, {u"TG005", u"TG006"}},
    {u"TG043", u"CMSNA", u"01", false, {u"=1"}},
};

constexpr char16_t kDeclarationDates[] = u"TG003,TG008,TG009,TG011,TG012,TG015,TG016,TG027";
constexpr char16_t kDeclarationPhrases[] = u"TG014,TG038,TG045,TG046";

}  // namespace

// ---- What the pick windows are handed -------------------------------------------------------

Variant TfrmLemi05::PickValue(plat::WideView Item) const {
  TdmLemi05* m = dm();
  if (!m) return importrules::PickItemValue(Item, FBrain, nullptr);
  return importrules::PickItemValue(Item, FBrain,
                                    Item.substr(0, 2) == u"TI" || Item == u"TD007C" ? m->cdsBody1 : m->cdsMain);
}

Variant TfrmLemi05::PickValues(std::initializer_list<const char16_t*> Items) const {
  std::vector<Variant> values;
  for (const char16_t* item : Items) values.push_back(PickValue(item));
  return Variant(plat::VarArray::Of(std::move(values)));
}

// ---- F2 ------------------------------------------------------------------------------------

void TfrmLemi05::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  if (!ActiveCtrl || !dm()) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  // The docked windows' controls have picks of their own.
  if (ActiveCtrl->Owner() == this || isBodyGrid) TfrmDouble::OpenF2Window(Key, ActiveCtrl);
  if (isBodyGrid) {
    if (Field* field = FocusedBodyField(Key)) OpenLineF2(field);
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  if (Field* field = name.empty() ? nullptr : dm()->cdsMain->FindField(name)) OpenHeadF2(field);
}

void TfrmLemi05::OpenHeadF2(Field* xField) {
  const WideString name = xField->FieldName();
  if (PickListed(kDeclarationDates, name)) {
    F2openDayField(xField);
  } else if (PickListed(kDeclarationPhrases, name)) {
    F2openPhraseField(xField);
  } else if (const salespicks::HeadPick* p = salespicks::FindHeadPick(kDeclarationHeadPicks, name)) {
    F2openFieldWin(xField, Variant(p->kind), Variant(p->sub),
                   p->Values([this](plat::WideView item) { return PickValue(item); }), u"");
  }
}

void TfrmLemi05::OpenLineF2(Field* xField) {
  TdmLemi05* m = dm();
  const WideString name = xField->FieldName();
  if (name == u"TI004") {
    // Where the document type does not let expired items in, the
    // purchase-order lines are limited to those valid on the declaration's
    // date.
    const bool anyItem = FieldTextOf(m->cdsMain, u"MQ040C") == u"Y";
    const Variant values =
        anyItem ? PickValues({u"TG006", u"TG005", u"TG017", u"=", u"TI004", u"TI005"})
                : PickValues({u"TG006", u"TG005", u"TG017", u"=", u"TI004", u"TI005", u"TG003", u"TG003"});
    F2openFieldWinEx(xField, u"TI004,TI005,TI006,,,,,,TD007C", u"", false, true, values, Variant(u"PURTD"),
                     Variant(anyItem ? u"27" : u"28"));
  } else if (name == u"TI026") {
    F2openPhraseField(xField);
  } else if (name == u"TI011") {
    F2openFieldWinEx(xField, u"TI011,TI012", u"", false, false, PickValues({u"TG006", u"TG017", u"TG005"}),
                     Variant(u"IPSTA"), Variant(u"06"));
  } else if (name == u"TI032") {
    F2openFieldWin(xField, Variant(u"INVMF"), Variant(u"01"), PickValues({u"TI010", u"TD007C", u"TG005"}), u"");
  } else if (PickListed(u"TI033,TI034,TI064", name)) {
    F2openDayField(xField);
  } else if (name == u"TI036") {
    Variant volume;
    if (ShowVolumeDialog(0, volume))
      SetFieldByVariant(xField, plat::VarIsArray(volume) ? plat::VarArrayItem(volume, 0) : volume, true);
  }
}

// ---- F3 ------------------------------------------------------------------------------------

void TfrmLemi05::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmBase::OpenF3Window(Key, ActiveCtrl);
  TdmLemi05* m = dm();
  if (!ActiveCtrl || !m) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (!isBodyGrid) return;
  Field* field = FocusedBodyField(Key);
  if (field && field->FieldName() == u"TI032") RunBatchNumberRule(m, field, m->cdsBody1->FindField(u"TI010"));
}
