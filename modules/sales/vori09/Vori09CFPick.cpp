// The return window's pick keys: F2 picks a code for the header field or
// the line column under the cursor, F11 on the lot picks among the lots on
// hand on the document date. Each picked value is written through the
// return's field, so the return's rules run on it as on a value typed; a
// rule that refuses a value ends the key press, and what was written before
// it stays.
#include <exception>
#include <vector>

#include "modules/sales/SalesPicks.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

using salespicks::FirstPickedRow;
using salespicks::PickColumn;
using salespicks::PickListed;

namespace {

// From this database the item windows list the item's tax type too.
constexpr char16_t kPickItemTaxTag[] = u"HXDB15.0.0030";
// From this database the source windows know the attribution period.
constexpr char16_t kPickPeriodTag[] = u"HXDB15.0.0020";
// The document kind of a multi-party-trade return.
constexpr char16_t kTradeKind[] = u"29";

// The header fields whose pick writes a code into the field itself; their
// items are read by PickValue ("=x" a fixed text, "@user" the user, else a
// field's text).
const salespicks::HeadPick kHeadPicks[] = {
    {u"TI001", u"CMSMQ", u"65", true, {u"=24", u"=29", u"=1", u"@user"}},
    {u"TI004", u"COPMA", u"01", false, {u"TI004"}},
    {u"TI005", u"CMSME", u"01", false, {}},
    {u"TI006,TI022", u"CMSMK", u"01", true, {u"=3", u"=3"}},
    {u"TI007", u"CMSMB", u"01", false, {}},
    {u"TI008", u"CMSMF", u"01", false, {}},
    {u"TI009", u"CMSMG", u"02", false, {u"TI008"}},
    {u"TI030", u"CMSMV", u"01", false, {}},
    {u"TI039", u"CMSNA", u"01", true, {u"=2"}},
    {u"TI042", u"MTPMA", u"01", false, {}},
    {u"DataGroup", u"ADMME", u"01", false, {}},
    {u"TI058", u"PCSMD", u"22", true, {u"TI004"}},
};

// The item window's columns, by position: the item, its name and
// model, its small unit, whether its names may change, its lot
// management, its package unit and whether it is sold by fixed weight.
constexpr char16_t kItemPickFields[] = u"TJ004,TJ005,TJ006,,TJ010,TJ004C,TJ014C,,,,,,,,TJ036,TJ104C";

}  // namespace

// ---- Finding the field under the cursor ---------------------------------------------------

bool TfrmVori09::IsLineGridControl(WinControl* ActiveCtrl) {
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  return isBodyGrid;
}

bool TfrmVori09::FocusedLineColumn(Word& Key, WideString& Name) {
  TdmVori09* m = dm();
  if (!m || !gdBody1DBBTV) return false;
  try {
    // A line being looked at is a line being changed once a key opens a
    // window on it.
    if (!IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
  } catch (const std::exception&) {
  }
  auto* column = gdBody1DBBTV->FocusedColumn();
  if (!column) return false;
  Field* field = column->Field();
  if (!field || field->ReadOnly() || !column->Editing()) {
    Key = 0;
    return false;
  }
  Name = field->FieldName();
  return true;
}

Field* TfrmVori09::HeadField(plat::WideView xName) {
  TdmVori09* m = dm();
  return m ? m->cdsMain->FindField(xName) : nullptr;
}

Field* TfrmVori09::LineField(plat::WideView xName) {
  TdmVori09* m = dm();
  return m ? m->cdsBody1->FindField(xName) : nullptr;
}

WideString TfrmVori09::PickText(plat::WideView xName) {
  Field* f = xName.substr(0, 2) == u"TJ" ? LineField(xName) : HeadField(xName);
  return f ? f->AsWideString() : WideString();
}

Variant TfrmVori09::PickValue(plat::WideView xItem) {
  if (!xItem.empty() && xItem[0] == u'=') return Variant(WideString(xItem.substr(1)));
  if (xItem == u"@user") return Variant(FBrain ? FBrain->UserID() : WideString());
  return Variant(PickText(xItem));
}

Variant TfrmVori09::PickValues(std::initializer_list<plat::WideView> xItems) {
  std::vector<Variant> values;
  for (plat::WideView item : xItems) values.push_back(PickValue(item));
  return Variant(plat::VarArray::Of(std::move(values)));
}

// ---- F2 ------------------------------------------------------------------------------------

void TfrmVori09::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm()) return;
  // The return's dialog hands over a control of its own: F2 is for it, not
  // for what has the focus here.
  const bool own = ActiveCtrl->ParentForm() == this;
  if (own && IsLineGridControl(ActiveControl() ? ActiveControl() : ActiveCtrl)) {
    WideString name;
    if (FocusedLineColumn(Key, name)) OpenLineF2(name);
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  Field* field = name.empty() ? nullptr : HeadField(name);
  if (!field) return;
  if (field->ReadOnly()) {
    Key = 0;
    return;
  }
  OpenHeadF2(field);
}

void TfrmVori09::OpenHeadF2(Field* xField) {
  const WideString name = xField->FieldName();
  if (PickListed(u"TI034,TI017,TI101", name)) {
    F2openDayField(xField);
  } else if (PickListed(u"TI020,TI021,TI023,TI024,TI025", name)) {
    F2openPhraseField(xField);
  } else if (name == u"TI046") {
    PickPickupAddress();
  } else if (name == u"TI100") {
    F2openFieldWinEx(xField, u"TI100,TI100C", u"", false, false, PickValues({u"TI100"}), Variant(u"PURMA"),
                     Variant(u"02"));
  } else {
    if (const salespicks::HeadPick* p = salespicks::FindHeadPick(kHeadPicks, name))
      F2openFieldWin(xField, Variant(p->kind), Variant(p->sub),
                     p->Values([this](plat::WideView item) { return PickValue(item); }), u"");
  }
}

bool TfrmVori09::PickupAddressWithMail() {
  const WideString centre = PickText(u"MA155C");
  return (FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN") && centre == u"Y") ||
         (F_CREATE_EIN_7 && (centre == u"1" || centre == u"3"));
}

void TfrmVori09::PickPickupAddress() {
  const Variant row = FirstPickedRow(F2openWin(Variant(u"COPMD"), Variant(PickupAddressWithMail() ? u"04" : u"01"),
                                               PickValues({u"TI004"}), u"", false, false, u"", 0));
  if (!plat::VarIsArray(row)) return;
  auto put = [&](const char16_t* name, int column) {
    SetFieldByVarText(HeadField(name), PickColumn(row, column), false);
  };
  put(u"TI046", 0);
  put(u"TI047", 1);
  put(u"TI049", 2);
  put(u"TI056", 5);
  put(u"TI057", 6);
  // The business number and the full name are the customer's unless empty.
  if (PickText(u"TI015").empty()) put(u"TI015", 4);
  if (PickText(u"TI021").empty()) put(u"TI021", 7);
  // The mail the e-invoice goes to, where the e-invoice goes by mail.
  if (PickupAddressWithMail()) put(u"TI104", 9);
}

void TfrmVori09::OpenLineF2(plat::WideView xName) {
  Field* field = LineField(xName);
  if (xName == u"TJ004") {
    PickLineItems();
  } else if (xName == u"TJ008") {
    // In big and small units the unit is the item's own.
    if (FBrain && FBrain->GetKeyValue(u"SYS024") != u"2")
      F2openFieldWin(field, Variant(u"INVMD"), Variant(u"01"), PickValues({u"TJ004", u"TJ004"}), u"");
  } else if (xName == u"TJ013") {
    F2openFieldWin(field, Variant(u"CMSMC"), Variant(u"01"), PickValue(u"TI007"), u"");
  } else if (xName == u"TJ014") {
    PickLot(field);
  } else if (xName == u"TJ015") {
    PickDeliveryLine(field);
  } else if (xName == u"TJ018") {
    PickOrderLine(field);
  } else if (xName == u"TJ023") {
    F2openPhraseField(field);
  } else if (xName == u"TJ029") {
    PickCustomerItem();
  } else if (PickListed(u"TJ042,TJ056,TJ078", xName)) {
    F2openDayField(field);
  } else if (xName == u"TJ041") {
    PickLineInvoice(field);
  } else if (xName == u"TJ043") {
    F2openFieldWin(field, Variant(u"PCSME"), Variant(u"04"), PickValues({u"TJ028"}), u"");
  } else if (xName == u"TJ049") {
    F2openFieldWin(field, Variant(u"CMSPC"), Variant(u"02"), PickValues({u"TJ013"}), u"");
  } else if (xName == u"TJ052") {
    F2openFieldWin(field, Variant(u"QMSMH"), Variant(u"01"), Variant(u""), u"");
  }
}

void TfrmVori09::PickLineItems() {
  TdmVori09* m = dm();
  const WideString warehouse = PickText(u"TJ013");
  {
    // The item rules run for the items picked; whatever the switch was,
    // they run for the next item typed too.
    plat::ScopeExit rules([this] { G_Valid = true; });
    // The document type's item-validity control limits the items to those
    // on sale on the document date.
    const bool anyItem = PickText(u"MQ040C") != u"N";
    const bool withTaxType = FDBVersion >= WideString(kPickItemTaxTag);
    const char16_t* sub = anyItem ? (withTaxType ? u"47" : u"01") : (withTaxType ? u"46" : u"08");
    const Variant values = anyItem ? PickValue(u"TJ004") : PickValues({u"TI034", u"TI034"});
    F2openFieldWinEx(LineField(u"TJ004"), kItemPickFields, u"", false, true, values, Variant(u"INVMB"), Variant(sub));
    // An item without a warehouse of its own keeps the line's.
    Field* now = LineField(u"TJ013");
    if (now && now->AsWideString() != warehouse && now->AsWideString().empty()) SetFieldByString(now, warehouse, false);
  }
  m->CheckFTJ004();
}

void TfrmVori09::PickCustomerItem() {
  const bool noTax = PickText(u"MQ040C") == u"N";
  const Variant values = noTax ? PickValues({u"TI004", u"TI034", u"TI034", u"TI034", u"TI034"})
                               : PickValues({u"TI004", u"TI034", u"TI034"});
  // What the person has typed into the cell so far narrows the list.
  plat::dbui::GridInplaceEdit* editor = nullptr;
  if (gdBody1 && gdBody1->IsEditing() && gdBody1->InplaceEditor() && gdBody1->InplaceEditor()->Column() &&
      gdBody1->InplaceEditor()->Column()->Field() == LineField(u"TJ029"))
    editor = gdBody1->InplaceEditor();
  const WideString typed = editor ? editor->Text() : PickText(u"TJ029");
  const Variant row =
      FirstPickedRow(F2openWin(Variant(u"COPMG"), Variant(noTax ? u"05" : u"06"), values, typed, false, false, u"", 0));
  if (!plat::VarIsArray(row)) return;
  // The item first: its rules fill the line, and the customer's number then
  // names the item without being looked up again.
  if (Field* item = LineField(u"TJ004")) item->SetAsString(plat::VarToStr(PickColumn(row, 1)));
  G_Valid = false;
  plat::ScopeExit rules([this] { G_Valid = true; });
  const Variant code = PickColumn(row, 0);
  if (editor && gdBody1->InplaceEditor() == editor) editor->SetText(plat::VarToStr(code));
  SetFieldByVarText(LineField(u"TJ029"), code, false);
}

void TfrmVori09::PickDeliveryLine(Field* xField) {
  const bool noTax = PickText(u"MQ040C") == u"N";
  const WideString lineInvoice = PickText(u"TJ041");
  const Variant invoice(lineInvoice.empty() ? PickText(u"TI014") : lineInvoice);
  auto v = [this](const char16_t* name) { return PickValue(name); };
  const char16_t* sub = nullptr;
  std::vector<Variant> values;
  if (PickText(u"TI001C2") == kTradeKind) {
    sub = noTax ? u"30" : u"31";
    values = {v(u"TI004"), v(u"TI008"), v(u"TI012"), v(u"TI013"), v(u"TI034"), v(u"TJ004"), invoice, v(u"TI042")};
    if (noTax) values.insert(values.end(), {v(u"TI034"), v(u"TI034")});
    values.push_back(v(u"TI001C4"));
  } else if (lineInvoice.empty() && FDBVersion >= WideString(kPickPeriodTag)) {
    sub = noTax ? u"63" : u"64";
    values = {v(u"TI004"), v(u"TI008"), v(u"TI012"), v(u"TI013"), v(u"TI034"), v(u"TJ004"), v(u"TI014")};
    if (noTax) values.insert(values.end(), {v(u"TI034"), v(u"TI034")});
    values.insert(values.end(), {v(u"TI001C4"), v(u"TI001C4"), v(u"TI001C4"), v(u"MQ070C"), v(u"TI109"), v(u"TI109")});
  } else {
    sub = noTax ? u"42" : u"43";
    values = {v(u"TI004"), v(u"TI008"), v(u"TI012"), v(u"TI013"), v(u"TI034"), v(u"TJ004"), invoice};
    if (noTax) values.insert(values.end(), {v(u"TI034"), v(u"TI034")});
    values.insert(values.end(), {v(u"TI001C4"), v(u"TI001C4"), v(u"TI001C4"), v(u"MQ070C")});
  }
  F2openFieldWinEx(xField, u"TJ015,TJ016,TJ017", u"", false, false, Variant(plat::VarArray::Of(std::move(values))),
                   Variant(u"COPTH"), Variant(sub));
}

void TfrmVori09::PickOrderLine(Field* xField) {
  const bool noTax = PickText(u"MQ040C") == u"N";
  const bool byPeriod = FDBVersion >= WideString(kPickPeriodTag);
  const char16_t* sub = byPeriod ? (noTax ? u"59" : u"58") : (noTax ? u"41" : u"40");
  auto v = [this](const char16_t* name) { return PickValue(name); };
  std::vector<Variant> values{v(u"TI004"), v(u"TI008"), v(u"TI013"), v(u"TI034"), v(u"TJ004")};
  if (noTax) values.insert(values.end(), {v(u"TI034"), v(u"TI034")});
  values.push_back(v(u"MQ070C"));
  if (byPeriod) values.insert(values.end(), {v(u"TI109"), v(u"TI109")});
  F2openFieldWinEx(xField, u"TJ018,TJ019,TJ020", u"", false, false, Variant(plat::VarArray::Of(std::move(values))),
                   Variant(u"COPTD"), Variant(sub));
}

void TfrmVori09::PickLineInvoice(Field* xField) {
  const bool ofDelivery = !PickText(u"TJ015").empty() && !PickText(u"TJ016").empty();
  const Variant values = ofDelivery ? PickValues({u"TJ015", u"TJ016", u"TI004", u"TI012", u"TI008", u"TI013", u"TI003"})
                                    : PickValues({u"TI004", u"TI012", u"TI008", u"TI013", u"TI003"});
  F2openFieldWin(xField, Variant(u"COPTG"), Variant(ofDelivery ? u"08" : u"09"), values, u"");
}

void TfrmVori09::PickLot(Field* xField) {
  TdmVori09* m = dm();
  const WideString checked = PickText(u"MQ088C");
  // Without the lot check the lot master's lots; F11 those of the date.
  if (checked == u"N") {
    if (F11CALL)
      F2openFieldWin(xField, Variant(u"INVME"), Variant(u"05"), PickValues({u"TJ004", u"TI034"}), u"");
    else
      F2openFieldWin(xField, Variant(u"INVME"), Variant(u"01"), PickValue(u"TJ004"), u"");
    return;
  }
  const WideString managed = PickText(u"TJ014C");
  if (checked != u"Y" || (managed != u"T" && managed != u"Y")) return;
  const WideString selection = m->FCOPMA149;
  const bool byAcceptance = selection == u"3";
  if (!byAcceptance && selection != u"1" && selection != u"2") return;
  const char16_t* kind = nullptr;
  const char16_t* sub = nullptr;
  const char16_t* fields = nullptr;
  Variant values;
  if (FBrain && plat::SameText(FBrain->GetKeyValue(u"sys123"), u"Y")) {
    // The lots by location.
    kind = u"INVMU";
    fields = u"TJ014,TJ049,,,TJ096,,TJ056";
    if (byAcceptance) {
      sub = F11CALL ? u"16" : u"12";
      values = F11CALL ? PickValues({u"TJ004", u"TJ013", u"TI007", u"TJ095", u"TI034"})
                       : PickValues({u"TJ004", u"TJ013", u"TI007", u"TJ095"});
    } else {
      sub = F11CALL ? u"13" : u"11";
      values =
          F11CALL ? PickValues({u"TJ004", u"TJ013", u"TI007", u"TI034"}) : PickValues({u"TJ004", u"TJ013", u"TI007"});
    }
  } else {
    kind = u"INVMF";
    if (byAcceptance) {
      sub = F11CALL ? u"42" : u"13";
      fields = F11CALL ? u"TJ014,,TJ096,,TJ056" : u"TJ014,,TJ096,,,TJ056";
      values = F11CALL ? PickValues({u"TJ004", u"TJ013", u"TI007", u"TJ095", u"TI034"})
                       : PickValues({u"TJ004", u"TJ013", u"TJ095"});
    } else {
      sub = F11CALL ? u"36" : u"10";
      fields = F11CALL ? u"TJ014,,TJ096,,TJ056," : u"TJ014,,TJ096,,TJ056";
      values = F11CALL ? PickValues({u"TJ004", u"TJ013", u"TI007", u"TI034"}) : PickValues({u"TJ004", u"TJ013"});
    }
  }
  F2openFieldWinEx(xField, fields, u"", false, false, values, Variant(kind), Variant(sub));
}

// ---- F11 -----------------------------------------------------------------------------------

void TfrmVori09::OpenF11Win(Word& Key, WinControl* ActiveCtrl) {
  if (!ActiveCtrl || !dm() || FDataPhase == dpBrowse) return;
  if (!IsLineGridControl(ActiveControl() ? ActiveControl() : ActiveCtrl)) return;
  WideString name;
  if (!FocusedLineColumn(Key, name) || name != u"TJ014") return;
  F11CALL = true;
  plat::ScopeExit done([this] { F11CALL = false; });
  OpenF2Window(Key, ActiveControl() ? ActiveControl() : ActiveCtrl);
}
