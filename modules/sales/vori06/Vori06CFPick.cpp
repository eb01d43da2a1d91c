// The order window's pick keys: F2 picks a code for the header field or
// the line column under the cursor, F4 starts the BOM expansion on the item
// and the promotion set's editor on the quantity, Alt+1 the promotion
// choice on the item, F11 the CRM contract consumables of a line. Each
// picked value is written through the document's field, so the order's
// rules run on it as on a value typed; a rule that refuses a value ends the
// key press, and what was written before it stays.
#include <vector>

#include "modules/sales/SalesPicks.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/StdCtrls.h"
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

// From this database the item pick lists the item's tax type too.
constexpr char16_t kPickItemTaxTag[] = u"HXDB15.0.0030";

// The header fields whose pick writes a code into the field itself; their
// items are read by PickValue ("=x" a fixed text, else a field's text).
const salespicks::HeadPick kHeadPicks[] = {
    {u"TC004,TC022,TC032,TC033", u"COPMA", u"01", false, {}},
    {u"TC005", u"CMSME", u"01", false, {}},
    {u"TC006", u"CMSMK", u"01", true, {u"=3", u"=3"}},
    {u"TC007", u"CMSMB", u"01", false, {}},
    {u"TC008", u"CMSMF", u"01", false, {}},
    {u"TC009", u"CMSMG", u"02", false, {u"TC008"}},
    {u"DataGroup", u"ADMME", u"01", false, {}},
    {u"TC042", u"CMSNA", u"01", true, {u"=2"}},
    {u"TC023,TC024,TC025", u"PURMA", u"01", false, {}},
    {u"TC034", u"EPSMD", u"01", false, {u"TC004"}},
    {u"TC036", u"CMSMO", u"01", false, {}},
    {u"TC047", u"NOTMA", u"01", false, {}},
    {u"TC056", u"PCSMD", u"22", true, {u"TC004"}},
    {u"TC104", u"OLSME", u"02", true, {u"=1", u"TC004"}},
    {u"TC105", u"OLSME", u"02", true, {u"=2", u"TC004"}},
    {u"TC135", u"POSOF", u"02", true, {u"=4"}},
    {u"TC142", u"POSOF", u"01", true, {u"=2"}},
    {u"TC150,TC151", u"CMSNW", u"02", true, {u"="}},
    {u"TC152", u"CMSNX", u"01", false, {}},
};

}  // namespace

// ---- Finding the field under the cursor ---------------------------------------------------

bool TfrmVori06::IsLineGridControl(WinControl* ActiveCtrl) {
  // Both flags come back from the call, but only the second decides: true sends a key to the line
  // columns, false leaves it to the header fields where the key has any use there.
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  return isBodyGrid;
}

// Finds the column under the cursor, puts its field name in Name and answers whether the key may
// go on under the given guard. Refusals differ: a missing dataset, grid, column or binding returns
// false and leaves Key alone, while a field that may not be changed also sets Key to 0, so that
// the press counts as used.
bool TfrmVori06::FocusedLineColumn(Word& Key, TLineGuard Guard, WideString& Name) {
  TdmVori06* m = dm();
  if (!m || !gdBody1DBBTV) return false;
  // A pick writes into the line's fields, so the line has to be in edit first. This happens before
  // the guard is asked, so a key refused further down still leaves the line in edit.
  if (!IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
  auto* column = dynamic_cast<plat::dbui::GridDBBandedColumn*>(gdBody1DBBTV->FocusedColumn());
  if (!column || !column->DataBinding()) return false;
  Name = column->DataBinding()->FieldName();
  Field* field = column->Field();
  // This guard looks only at the field itself. It does not ask whether the column is open for
  // editing, as the test for the other guards does.
  if (Guard == TLineGuard::FieldReadOnly) {
    if (!field) return false;
    if (field->ReadOnly()) {
      Key = 0;
      return false;
    }
    return true;
  }
  // With the Strict guard this is the only way to true: a bound field that is not read-only, in a
  // column open for editing. PricesPass gets a second chance below for the price fields and TD008.
  if (field && !field->ReadOnly() && column->Editing()) return true;
  // The price and quantity windows also show what the person may not change.
  if (Guard == TLineGuard::PricesPass && plat::Pos(Name, FPriceFields + u",TD008") > 0) return true;
  Key = 0;
  return false;
}

// Reads the control's DataField property by name, so edits of different classes can share this
// path. An empty name or one the header dataset lacks gives null, which the callers take as
// nothing to do.
Field* TfrmVori06::HeadFieldOf(WinControl* ActiveCtrl) {
  TdmVori06* m = dm();
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  return m && !name.empty() ? m->cdsMain->FindField(name) : nullptr;
}

Field* TfrmVori06::HeadField(plat::WideView xName) {
  TdmVori06* m = dm();
  return m ? m->cdsMain->FindField(xName) : nullptr;
}

// Looks the name up in the current line, so the answer depends on where the line dataset stands.
// It is null without a data module or for an unknown field; PickValue turns that null into an
// empty text.
Field* TfrmVori06::LineField(plat::WideView xName) {
  TdmVori06* m = dm();
  return m ? m->cdsBody1->FindField(xName) : nullptr;
}

// Turns one item of a pick's argument list into its value. "=3" gives the fixed text "3", "TD004"
// is read from the current line, and other names such as "TC004" or "MQ040C" come from the header.
// A field that is not found gives an empty text, so the argument keeps its place in the list.
Variant TfrmVori06::PickValue(plat::WideView xItem) {
  if (!xItem.empty() && xItem[0] == u'=') return Variant(WideString(xItem.substr(1)));
  Field* f = xItem.substr(0, 2) == u"TD" ? LineField(xItem) : HeadField(xItem);
  return Variant(f ? f->AsWideString() : WideString());
}

// Builds an array with one value per item in the order given, because the lists take their
// arguments by position. A single item still becomes an array of one, unlike a plain PickValue.
Variant TfrmVori06::PickValues(std::initializer_list<const char16_t*> xItems) {
  std::vector<Variant> values;
  for (const char16_t* item : xItems) values.push_back(PickValue(item));
  return Variant(plat::VarArray::Of(std::move(values)));
}

// A missing memo or a line past its end gives an empty text. The label arrays built from it
// therefore keep the length their value arrays need.
WideString TfrmVori06::MemoLine(plat::ui::Memo* xMemo, std::size_t xLine) const {
  if (!xMemo) return WideString();
  const plat::StringList lines = xMemo->Lines();
  return xLine < lines.Count() ? lines[xLine] : WideString();
}

// Both ends are included: 3 to 12 gives ten labels, 0 to 8 gives nine.
std::vector<Variant> TfrmVori06::MemoLines(plat::ui::Memo* xMemo, std::size_t xFirst, std::size_t xLast) const {
  std::vector<Variant> out;
  for (std::size_t i = xFirst; i <= xLast; ++i) out.emplace_back(MemoLine(xMemo, i));
  return out;
}

// ---- F2 ------------------------------------------------------------------------------------

void TfrmVori06::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  // The base class sees the key first, even when there is no active control or no data module and
  // nothing more is done here.
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
  if (!ActiveCtrl || !dm()) return;
  if (IsLineGridControl(ActiveCtrl)) {
    WideString name;
    // PricesPass lets the price and quantity columns through although they are read-only, since
    // their windows are also there to look things up.
    if (FocusedLineColumn(Key, TLineGuard::PricesPass, name)) OpenLineF2(Key, name, ActiveCtrl);
    return;
  }
  Field* field = HeadFieldOf(ActiveCtrl);
  if (!field) return;
  // A read-only header field uses up the key and opens nothing, so OpenHeadF2 can count on a field
  // that may be written.
  if (field->ReadOnly()) {
    Key = 0;
    return;
  }
  OpenHeadF2(field);
}

// Chooses the pick by column name. Some columns hand their own field to a list that fills it,
// others open a window that only shows figures, and some picks write into several fields of the
// line. A column without a branch does nothing. The caller has already put the line in edit
// through FocusedLineColumn.
void TfrmVori06::OpenLineF2(Word&, plat::WideView xName, WinControl* ActiveCtrl) {
  Field* field = LineField(xName);
  if (xName == u"TD004") {
    PickLineItems();
  } else if (xName == u"TD007") {
    // The warehouses are asked for by the header's factory, TC007, not by anything on the line.
    F2openFieldWin(field, Variant(u"CMSMC"), Variant(u"01"), PickValue(u"TC007"), u"");
  } else if (xName == u"TD008") {
    // The item's stock by warehouse; the warehouse of the first row picked.
    const Variant rows = F2openWin(Variant(u"INVMC"), Variant(u"01"), PickValues({u"TD004", u"TC007"}),
                                   PickValue(u"TD007").ToString(), true, false, u"", 0);
    // F2 on the quantity changes the warehouse, not the quantity. Without a picked row the result
    // is no array and the warehouse stays as it is.
    if (const Variant row = FirstPickedRow(rows); plat::VarIsArray(row))
      SetFieldByVarText(LineField(u"TD007"), PickColumn(row, 0), false);
  } else if (xName == u"TD010") {
    F2openFieldWin(field, Variant(u"INVMD"), Variant(u"01"), PickValue(u"TD004"), u"");
  } else if (xName == u"TD011") {
    ShowPriceList();
  } else if (xName == u"TD012") {
    ShowCreditSummary(PickValue(u"TC004").ToString());
  } else if (xName == u"TD013") {
    F2openDayField(field);
  } else if (xName == u"TD014") {
    PickCustomerItem();
  } else if (xName == u"TD015") {
    // The pick has two target fields, TD015 and TD028, though the key was pressed on one. The
    // seven arguments go by position, so a new one cannot be slipped in between them.
    F2openFieldWinEx(field, u"TD015,TD028", u"", false, false,
                     PickValues({u"TC004", u"TC005", u"TC006", u"TC008", u"TD004", u"TD007", u"TC007"}),
                     Variant(u"COPMF"), Variant(u"06"));
  } else if (xName == u"TD017") {
    PickSourceLines();
  } else if (xName == u"TD020") {
    F2openPhraseField(field);
  } else if (xName == u"TD029") {
    F2openFieldWin(field, Variant(u"EPSMC"), Variant(u"03"), PickValues({u"TD004", u"TD010", u"TC099"}), u"");
  } else if (xName == u"TD031") {
    Variant volume;
    // The field is written only when the window answers true; otherwise the volume on the line
    // stays.
    if (ShowVori06ZF(1, volume, 300, 280)) SetFieldByVariant(field, volume, true);
  } else if (xName == u"TD032") {
    ShowPackingStock();
  } else if (xName == u"TD074") {
    // aShow switches the contract pick on both here and for F11. Here the line's item is part of
    // the search, while F11 searches without it.
    if (aShow)
      PickContractLine(u"03", PickValues({u"TC004", u"TD004", u"TC039", u"TC039", u"TC039", u"=Y"}), ActiveCtrl);
  } else if (xName == u"TD088") {
    OpenWindowPromoteSales(Variant(u""));
  }
}

void TfrmVori06::PickLineItems() {
  IsF3 = false;
  // The document type's item-validity control limits the items to those
  // on sale on the document date.
  const bool anyItem = PickValue(u"MQ040C").ToString() != u"N";
  // The versions are compared as text, character by character, so "HXDB15.0.0029" sorts before
  // "HXDB15.0.0030". The order holds as long as the parts keep their widths.
  const bool withTaxType = FDBVersion >= WideString(kPickItemTaxTag);
  // Two questions give four lists: with the tax type 49 for any item and 55 for items on sale,
  // without it 01 and 08. The arguments below must match the list chosen here: one empty text for
  // any item, the document date twice for the limited lists.
  const char16_t* sub = withTaxType ? (anyItem ? u"49" : u"55") : (anyItem ? u"01" : u"08");
  const Variant values = anyItem ? Variant(u"") : PickValues({u"TC039", u"TC039"});
  F2openFieldWinEx(LineField(u"TD004"), u"TD004", u"", false, true, values, Variant(u"INVMB"), Variant(sub));
}

// Gathers the line's item, unit, quantity and tax type with the header's customer, currency and
// rate fields, asks the server for the prices and splits the answer into two columns of ten values
// beside ten shared labels. Nothing is written to the order before the window at the end opens.
void TfrmVori06::ShowPriceList() {
  const WideString item = PickValue(u"TD004").ToString();
  const WideString unit = PickValue(u"TD010").ToString();
  Field* quantityField = LineField(u"TD008");
  double quantity = quantityField ? quantityField->AsFloat() : 0;
  // In big and small units the server reads the quantity as decimal units.
  if (FBrain->GetKeyValue(u"SYS024") == u"2") {
    // The answer may be an array, whose first element counts, or a single value. If it cannot be
    // read as a number the quantity becomes 0, not the figure typed on the line.
    const Variant decimal = FBrain->GetCounter(
        u"QtyDToS", plat::VarArrayOf({Variant(item), Variant(quantity), Variant(0), Variant(unit), Variant(unit)}));
    const Variant first = plat::VarIsArray(decimal) ? plat::VarArrayItem(decimal, 0) : decimal;
    double number = 0;
    quantity = plat::TryStrToFloat(plat::VarToStr(first), number) ? number : 0;
  }
  WideString taxType;
  GetLineTaxType(taxType);
  Field* rate = HeadField(u"TC041");
  const Variant prices = FBrain->GetCounter(
      u"PriceList",
      plat::VarArrayOf({PickValue(u"TC004"), Variant(item), Variant(unit), PickValue(u"TC008"), PickValue(u"TC039"),
                        Variant(taxType), Variant(quantity), Variant(rate ? rate->AsFloat() : 0.0)}));
  std::vector<Variant> before, after;
  for (int i = 0; i <= 8; ++i) before.push_back(plat::VarArrayItem(prices, i));
  before.push_back(plat::VarArrayItem(prices, 20));
  for (int i = 10; i <= 18; ++i) after.push_back(plat::VarArrayItem(prices, i));
  after.push_back(plat::VarArrayItem(prices, 21));
  // The six price levels carry the company's names for them.
  if (Memo1) {
    // The lines are changed in a local list and take effect with SetLines. Filling up to 12 lines
    // makes index 11, the highest one written, valid even for a short memo.
    plat::StringList lines = Memo1->Lines();
    while (lines.Count() < 12) lines.Add(WideString());
    for (std::size_t i = 0; i < 6; ++i)
      lines[6 + i] = ConvertUIString(FBrain->GetKeyValue(u"SYS03" + plat::IntToStr(static_cast<int>(3 + i))));
    Memo1->SetLines(lines);
  }
  // The labels are read only now because the names of the price levels have just been put into the
  // memo.
  const Variant titles(plat::VarArray::Of(MemoLines(Memo1, 0, 2)));
  const Variant labels(plat::VarArray::Of(MemoLines(Memo1, 3, 12)));
  const Variant values1(plat::VarArray::Of(std::move(before)));
  const Variant values2(plat::VarArray::Of(std::move(after)));
  // With PricePower the window is given the price field TD011; without it no field is passed
  // along, so the prices are there to be read.
  if (PricePower)
    F2Array2(LineField(u"TD011"), titles, labels, values1, values2);
  else
    F2Metric2(titles, labels, values1, values2);
}

// Shows nine credit figures of one customer beside the first nine lines of Memo3. Labels and
// values are matched by position alone, so the order of the element list below and of the memo
// lines must change together.
void TfrmVori06::ShowCreditSummary(plat::WideView xCustomer) {
  const Variant credit = FBrain->GetCounter(u"CreditCtrl", plat::VarArrayOf({Variant(WideString(xCustomer))}));
  std::vector<Variant> values;
  // The temporarily shipped amount (element 9) stands fifth, beside the
  // order amount it adds to.
  for (int i : {0, 1, 2, 3, 9, 4, 5, 6, 7}) values.push_back(plat::VarArrayItem(credit, i));
  F2Metric(Variant(plat::VarArray::Of(MemoLines(Memo3, 0, 8))), Variant(plat::VarArray::Of(std::move(values))));
}

void TfrmVori06::ShowPackingStock() {
  const Variant item = PickValue(u"TD004"), factory = PickValue(u"TC007"), warehouse = PickValue(u"TD007");
  // The server's answer may be an array or a single value; both are brought down to one value
  // here.
  auto first = [](const Variant& answer) { return plat::VarIsArray(answer) ? plat::VarArrayItem(answer, 0) : answer; };
  const Variant onHand =
      first(FBrain->GetCounter(u"OnHandPack", plat::VarArrayOf({item, Variant(u"Y"), factory, warehouse})));
  const Variant onOrder = first(
      FBrain->GetCounter(u"CopOnOrderPack", plat::VarArrayOf({item, Variant(u""), factory, warehouse, Variant(u"N")})));
  const Variant issued = first(FBrain->GetCounter(
      u"INVOnHoldPack", plat::VarArrayOf({Variant(u"1"), item, Variant(u""), factory, warehouse, Variant(u"N")})));
  // Text that is no number counts as 0 in the subtraction, while the window still shows the answer
  // as it came.
  auto number = [](const Variant& v) {
    double n = 0;
    return plat::TryStrToFloat(plat::VarToStr(v), n) ? n : 0.0;
  };
  // What is issued temporarily is shown beside, not taken off.
  const WideString available = plat::FloatToStr(number(onHand) - number(onOrder));
  F2Metric(Variant(plat::VarArray::Of(MemoLines(Memo4, 0, 3))),
           plat::VarArrayOf({onHand, onOrder, issued, Variant(available)}));
}

void TfrmVori06::PickCustomerItem() {
  const bool anyItem = PickValue(u"MQ040C").ToString() != u"N";
  // List 06, for any item, takes the customer and the document date twice; list 05, limited to
  // valid items, takes the date four times. The list number in the next call and this array must
  // be changed together.
  const Variant values = anyItem ? PickValues({u"TC004", u"TC039", u"TC039"})
                                 : PickValues({u"TC004", u"TC039", u"TC039", u"TC039", u"TC039"});
  const Variant rows = F2openWin(Variant(u"COPMG"), Variant(anyItem ? u"06" : u"05"), values,
                                 PickValue(u"TD014").ToString(), false, false, u"", 0);
  const Variant row = FirstPickedRow(rows);
  if (!plat::VarIsArray(row)) return;
  // A line that has its item keeps it; the customer's code names it.
  if (PickValue(u"TD004").ToString().empty()) SetFieldByVarText(LineField(u"TD004"), PickColumn(row, 1), false);
  // Column 0 is the customer's code, while column 1, the item, has gone only into a line that had
  // none. The code and its two companion fields are overwritten in either case.
  SetFieldByVarText(LineField(u"TD014"), PickColumn(row, 0), false);
  SetFieldByVarText(LineField(u"TD014C1"), PickColumn(row, 2), false);
  SetFieldByVarText(LineField(u"TD014C2"), PickColumn(row, 3), false);
}

// Lets the person pick several source lines and turns them into order lines. MQ069C chooses
// between the two source kinds, MQ040C whether the list checks validity itself or needs further
// dates.
void TfrmVori06::PickSourceLines() {
  const bool validity = PickValue(u"MQ040C").ToString() == u"Y";
  const bool domestic = PickValue(u"MQ069C").ToString() == u"N";
  const char16_t* kind = domestic ? u"COPTA" : u"EPSTS";
  const char16_t* sub = validity ? (domestic ? u"08" : u"02") : (domestic ? u"09" : u"03");
  // The number of arguments follows the list: COPTA takes five for 08 and seven for 09, EPSTS
  // three for 02 and five for 03. The first three are the same throughout, and what is added is
  // the document date, repeated.
  Variant values;
  if (validity && !domestic)
    values = PickValues({u"TC004", u"TC006", u"TC008"});
  else if (validity || !domestic)
    values = PickValues({u"TC004", u"TC006", u"TC008", u"TC039", u"TC039"});
  else
    values = PickValues({u"TC004", u"TC006", u"TC008", u"TC039", u"TC039", u"TC039", u"TC039"});
  const Variant rows = F2openWin(Variant(kind), Variant(sub), values, u"", true, false, u"", 0);
  if (!plat::VarIsArray(rows)) return;
  TdmVori06* m = dm();
  // The first source line fills the line F2 was pressed on, each further
  // one a line of its own; each is posted once its link is written.
  for (const Variant& row : rows.Array().Items()) {
    // With three rows picked, the first finds the line already in edit and skips this Insert. Its
    // Post ends the edit, so the second and third rows open new lines. If a rule refuses a value,
    // the loop ends there and the lines already posted remain.
    if (!IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Insert();
    SetFieldByVarText(LineField(u"TD017"), PickColumn(row, 0), false);
    SetFieldByVarText(LineField(u"TD018"), PickColumn(row, 1), false);
    SetFieldByVarText(LineField(u"TD019"), PickColumn(row, 2), false);
    // The link is made of TD017, TD018 and TD019, so the post waits for the third. The test is
    // repeated because the rules run by those writes could have ended the edit.
    if (IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  }
}

// Serves F2 on TD074 with list 03 and F11 on the item with list 05. The column numbers below are
// fixed, so both lists must deliver their columns in the same order.
void TfrmVori06::PickContractLine(plat::WideView xSubKind, const Variant& xValues, WinControl* ActiveCtrl) {
  const Variant rows = F2openWin(Variant(u"REPTS"), Variant(WideString(xSubKind)), xValues,
                                 ActiveCtrl ? ActiveCtrl->Text() : WideString(), false, false, u"", 0);
  const Variant row = FirstPickedRow(rows);
  if (!plat::VarIsArray(row)) return;
  // The contract's item first: the item's rules would clear the contract.
  SetFieldByVarText(LineField(u"TD004"), PickColumn(row, 3), false);
  SetFieldByVarText(LineField(u"TD135"), PickColumn(row, 0), false);
  SetFieldByVarText(LineField(u"TD136"), PickColumn(row, 1), false);
  SetFieldByVarText(LineField(u"TD134"), PickColumn(row, 2), false);
  // Column 3, the contract's item, is written twice: first as the line's own item and here among
  // the contract fields.
  SetFieldByVarText(LineField(u"TD130"), PickColumn(row, 3), false);
  SetFieldByVarText(LineField(u"TD131"), PickColumn(row, 4), false);
  SetFieldByVarText(LineField(u"TD074"), PickColumn(row, 7), false);
}

// Fields that need a condition, a window of their own or several targets have a branch here; the
// rest are looked up in kHeadPicks. A field found in neither does nothing. The caller has made
// sure that xField is not null and not read-only.
void TfrmVori06::OpenHeadF2(Field* xField) {
  const WideString name = xField->FieldName();
  if (name == u"TC001") {
    F2openFieldWin(xField, Variant(u"CMSMQ"), Variant(u"65"),
                   plat::VarArrayOf({Variant(u"22"), Variant(u"27"), Variant(u"1"), Variant(FBrain->UserID())}), u"");
  } else if (name == u"TC039" || name == u"TC115") {
    F2openDayField(xField);
  } else if (name == u"TC010") {
    PickDeliveryAddress();
  } else if (PickListed(u"TC013,TC015,TC020,TC021,TC053", name)) {
    F2openPhraseField(xField);
  } else if (name == u"TC049") {
    // Only a multi-party trade takes a flow.
    if (PickValue(u"TC001C2").ToString() == u"27")
      F2openFieldWin(xField, Variant(u"MTPMA"), Variant(u"03"), PickValues({u"=1"}), u"");
  } else if (name == u"TC114") {
    // Without the POS system F2 does nothing on this field, because this branch has taken the name
    // and the table is not searched.
    if (IsSysInUseDef(FSysList, u"POS"))
      F2openFieldWin(xField, Variant(u"WSCMA"), Variant(u"04"), PickValues({u"="}), u"");
  } else if (name == u"TC063") {
    PickInvoiceAddress();
  } else if (name == u"TC124") {
    PickTaxID();
  } else {
    // One entry can serve several fields: TC032 finds the entry that starts with TC004, and the
    // code goes into TC032 itself. The arguments are read when the key is pressed, so for TC104
    // they are "1" and the customer now in the header.
    if (const salespicks::HeadPick* p = salespicks::FindHeadPick(kHeadPicks, name))
      F2openFieldWin(xField, Variant(p->kind), Variant(p->sub),
                     p->Values([this](plat::WideView item) { return PickValue(item); }), u"");
  }
}

// Copies the picked address into the header under three rules: the address code and text are
// always replaced, some fields only when the address has a value, others only when the order has
// none.
void TfrmVori06::PickDeliveryAddress() {
  const Variant row =
      FirstPickedRow(F2openWin(Variant(u"COPMD"), Variant(u"01"), PickValue(u"TC004"), u"", false, false, u"", 0));
  if (!plat::VarIsArray(row)) return;
  auto column = [&row](int i) { return PickColumn(row, i); };
  auto filled = [&row](int i) { return !plat::VarToStr(PickColumn(row, i)).empty(); };
  // This reads the header at the moment of the call, so it also sees what the rules run by the
  // writes above it have changed.
  auto empty = [this](const char16_t* name) { return PickValue(name).ToString().empty(); };
  SetFieldByVarText(HeadField(u"TC010"), column(0), false);
  SetFieldByVarText(HeadField(u"TC011"), column(1), false);
  // What the address leaves open does not clear what the order has; the
  // business number and the full name are the customer's unless empty.
  if (filled(2)) SetFieldByVarText(HeadField(u"TC018"), column(2), false);
  // The test is on the order, not on the address: a business number already there stays even if
  // the address carries another. TC018 above goes the other way and gives up its old value to any
  // filled column 2.
  if (empty(u"TC124")) SetFieldByVarText(HeadField(u"TC124"), column(4), false);
  if (filled(5)) SetFieldByVarText(HeadField(u"TC054"), column(5), false);
  if (filled(6)) SetFieldByVarText(HeadField(u"TC055"), column(6), false);
  if (empty(u"TC053")) SetFieldByVarText(HeadField(u"TC053"), column(7), false);
  // One column feeds both TC094 and TC132, so an address that leaves it blank keeps both.
  if (filled(8)) {
    SetFieldByVarText(HeadField(u"TC094"), column(8), false);
    SetFieldByVarText(HeadField(u"TC132"), column(8), false);
  }
}

// Uses the same address list as the delivery address but takes columns 0, 1, 9 and 10. The writes
// have no condition, so a blank column in the picked address empties its field.
void TfrmVori06::PickInvoiceAddress() {
  const Variant row =
      FirstPickedRow(F2openWin(Variant(u"COPMD"), Variant(u"01"), PickValue(u"TC004"), u"", false, false, u"", 0));
  if (!plat::VarIsArray(row)) return;
  SetFieldByVarText(HeadField(u"TC063"), PickColumn(row, 0), false);
  SetFieldByVarText(HeadField(u"TC064"), PickColumn(row, 1), false);
  SetFieldByVarText(HeadField(u"TC065"), PickColumn(row, 9), false);
  SetFieldByVarText(HeadField(u"TC079"), PickColumn(row, 10), false);
}

// The pick runs while G_Valid is held by the local object below. That object must stay a named
// local declared before the pick, since a temporary would be gone before the window opens.
void TfrmVori06::PickTaxID() {
  // The business number's own rules stay quiet while the four fields of
  // the picked number are written.
  TSwitchCleared lines(G_Valid);
  // A customer invoiced under its head office takes the head office's numbers.
  const Variant customer =
      IfThenVar(PickValue(u"TC004C16").ToString() == u"Y", PickValue(u"TC004C6"), PickValue(u"TC004"));
  // The four target fields are filled by one pick. The same customer is passed for both arguments:
  // TC004C6 when TC004C16 is "Y", else TC004.
  F2openFieldWinEx(HeadField(u"TC124"), u"TC124,TC053,TC063,TC064", u"", false, false,
                   plat::VarArrayOf({customer, customer}), Variant(u"COPMD"), Variant(u"02"));
}

// ---- F4, Alt+1, F11 --------------------------------------------------------------------------

void TfrmVori06::OpenF4Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF4Window(Key, ActiveCtrl);
  TdmVori06* m = dm();
  if (!ActiveCtrl || !m || !IsLineGridControl(ActiveCtrl)) return;
  WideString name;
  // The name is fetched before the line may be cancelled below, as cancelling can move the cursor.
  // Strict is used because both actions change the order and do not just show figures.
  if (!FocusedLineColumn(Key, TLineGuard::Strict, name)) return;
  if (name == u"TD004") {
    // The expansion brings lines of its own: a line not yet posted goes.
    if (m->cdsBody1->State() == plat::data::dsInsert) m->cdsBody1->Cancel();
    // A line that was already posted is in edit here, not in insert, so it is not cancelled before
    // the expansion.
    LoadBom();
  } else if (name == u"TD008") {
    EditWindowPromoteSales();
  }
}

// Opens the promotion choice on the item column, and only while the document is being entered or
// changed. The lighter guard is enough, so the column itself need not be open for editing.
void TfrmVori06::OpenAlt_1Win(Word& Key, WinControl* ActiveCtrl) {
  TdmVori06* m = dm();
  if (!ActiveCtrl || !m || FDataPhase == dpBrowse) return;
  if (IsLineGridControl(ActiveCtrl)) {
    WideString name;
    if (FocusedLineColumn(Key, TLineGuard::FieldReadOnly, name) && name == u"TD004")
      OpenWindowPromoteSales(Variant(u""));
    return;
  }
  // No header field has a choice on Alt+1; a read-only one just uses up the key.
  if (Field* field = HeadFieldOf(ActiveCtrl); field && field->ReadOnly()) Key = 0;
}

// The order of the tests matters: FocusedLineColumn puts the line in edit, so browsing, a missing
// aShow or a control outside the line grid must be turned away before it is called.
void TfrmVori06::OpenF11Win(Word& Key, WinControl* ActiveCtrl) {
  if (!aShow || !ActiveCtrl || !dm() || FDataPhase == dpBrowse) return;
  if (!IsLineGridControl(ActiveCtrl)) return;
  WideString name;
  if (!FocusedLineColumn(Key, TLineGuard::Strict, name) || name != u"TD004") return;
  // The item is left out of the search, because PickContractLine brings the item from the contract
  // and writes it over the one on the line.
  PickContractLine(u"05", PickValues({u"TC004", u"TC039", u"TC039", u"TC039", u"=Y", u"=N"}), ActiveCtrl);
}

void TfrmVori06::OpenAltAndF11Keys(Word Key, plat::ui::ShiftState Shift) {
  // The handlers take the key by reference and may set it to 0, but Key arrives here by value.
  // They get this variable instead; they do not read it, so '1' does for F11 as well.
  Word own = u'1';
  // The digit counts only with Alt, from the main row or the number pad. F11 is taken whatever
  // shift keys are held.
  if (Shift.Contains(plat::ui::ssAlt) && (Key == u'1' || Key == plat::ui::VK_NUMPAD1))
    OpenAlt_1Win(own, ActiveControl());
  else if (Key == plat::ui::VK_F11)
    OpenF11Win(own, ActiveControl());
}
