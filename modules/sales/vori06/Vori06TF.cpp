/*
 * Lets the user take the items and gifts of a sales promotion and hands the chosen rows back to
 * the order. ShowVori06TF reads the parameters by position and sets FTD089 before the dialog
 * shows: "2" goes straight to a set's items, "4" first lists the full-amount promotions and waits
 * for btnNextClick. Both ways meet in LoadPromoteItems, which fills cdsVN; after that the number
 * of sets, or for gifts the grid, changes VN008A beside the allowed VN008. FormCloseQuery turns
 * the rows into Return, which is passed on only after OK.
 */
#include "modules/sales/vori06/Vori06TF.h"

#include <cmath>
#include <exception>

#include "modules/sales/vori06/Vori06CDMoney.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmVori06TF, TfrmZqDialog);

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::Field;
using vori06money::AnswerElements;
using vori06money::FieldText;
using vori06money::RowNumber;
using vori06money::RowText;

namespace {

// The fields of the two lists: name, type, size, caption, shown.
struct TFField {
  const char16_t* name;
  plat::data::FieldType type;
  int size;
  const char16_t* label;
  bool shown;
};

// The order counts: LoadPromoteItems writes VN004 to VN007 through positions 2 to 5 of this table,
// so a field put in before them would shift those values into the wrong columns.
constexpr TFField kVNFields[] = {
    {u"VNTYPE", plat::data::ftString, 6, u"促銷屬性", false}, {u"VNTYPEC", plat::data::ftString, 4, u"促銷屬性", true},
    {u"VN004", plat::data::ftString, 80, u"品號", true},      {u"VN005", plat::data::ftString, 120, u"品名", true},
    {u"VN006", plat::data::ftString, 120, u"規格", true},     {u"VN007", plat::data::ftString, 16, u"單位", true},
    {u"VN008", plat::data::ftFloat, 0, u"數量/贈品量", true}, {u"VN008A", plat::data::ftFloat, 0, u"輸入數量", true},
    {u"VN017", plat::data::ftString, 4, u"序號", false},      {u"VN008B", plat::data::ftFloat, 0, u"剩餘數量", false},
    {u"RowNo", plat::data::ftInteger, 0, u"RowNo", false},    {u"BodyNo", plat::data::ftString, 20, u"單身序號", false},
};

// Kept in the same order as kFullyListFields, because LoadFullyPmtList copies each answer row
// across by position.
constexpr TFField kVRFields[] = {
    {u"VR003", plat::data::ftString, 12, u"滿額代號", true},
    {u"VR004", plat::data::ftString, 40, u"名稱", true},
    {u"VR015", plat::data::ftString, 1, u"含稅", true},
    {u"VR012", plat::data::ftFloat, 0, u"金額", true},
    {u"VR013", plat::data::ftString, 1, u"依起始金額倍數計算贈品量", false},
};

// The set's header and items under the conditions they share; the group
// filter is added when the order window has one.
constexpr char16_t kSetHeaderQuery[] =
    u"SELECT VM002, VM003, VM015, VM004, VM006, VM007, VM012, VM018, VM019, VM014, VM017, VM016 FROM $$COPVM "
    u"WHERE VM006 <= :D1 AND (VM007 = '' OR VM007 >= :D2) AND VM003 = :VM003 AND VM002 = '2' AND VM011 = 'Y'";
// LoadPromoteItems reads the header by position in this list, such as 3 for VM004, 7 for VM018 and
// 9 for VM014. A new field belongs at the end, here and in the query alike.
constexpr char16_t kSetHeaderFields[] = u"VM002,VM003,VM015,VM004,VM006,VM007,VM012,VM018,VM019,VM014,VM017,VM016";
// Items come as kind '1' and gifts as kind '2' with an empty sequence, so one list holds both.
// %GROUP% stands in both halves and has to be replaced before the query is sent.
constexpr char16_t kSetItemsQuery[] =
    u"SELECT '1' AS VNTYPE, VN004, VN005, VN006, VN007, VN008, VN017 FROM $$COPVN JOIN $$COPVM "
    u"ON VN001 = VM001 AND VN002 = VM002 AND VN003 = VM003 "
    u"WHERE VM006 <= :D1 AND (VM007 = '' OR VM007 >= :D2) AND VM003 = :VM003 AND VM002 = '2' AND VM011 = 'Y'%GROUP% "
    u"UNION SELECT '2' AS VNTYPE, VP004, VP005, VP006, VP007, VP008, '' FROM $$COPVP JOIN $$COPVM "
    u"ON VP001 = VM001 AND VP002 = VM002 AND VP003 = VM003 "
    u"WHERE VM006 <= :D3 AND (VM007 = '' OR VM007 >= :D4) AND VM003 = :VP003 AND VM002 = '2' AND VM011 = 'Y'%GROUP% "
    u"ORDER BY VNTYPE, VN017, VN004";
constexpr char16_t kItemFields[] = u"VNTYPE,VN004,VN005,VN006,VN007,VN008,VN017";

constexpr char16_t kFullyHeaderQuery[] =
    u"SELECT VR002, VR003, VR004, VR005, VR006, VR007, VR008, VR011, VR012, VR013, VR014, VR015 FROM $$COPVR "
    u"WHERE VR005 <= :D1 AND (VR006 = '' OR VR006 >= :D2) AND VR003 = :VR003 AND VR002 = '4' AND VR008 = 'Y'";
// Read by position as well: 3 and 4 are the promotion's dates and 9 is VR013.
constexpr char16_t kFullyHeaderFields[] = u"VR002,VR003,VR004,VR005,VR006,VR007,VR008,VR011,VR012,VR013,VR014,VR015";
constexpr char16_t kFullyGiftsQuery[] =
    u"SELECT VS004, VS005, VS006, VS007, VS008 FROM $$COPVS JOIN $$COPVR "
    u"ON VS001 = VR001 AND VS002 = VR002 AND VS003 = VR003 "
    u"WHERE VR005 <= :D1 AND (VR006 = '' OR VR006 >= :D2) AND VR003 = :VR003 AND VR008 = 'Y' AND VS008 > 0 "
    u"ORDER BY VS004";
constexpr char16_t kFullyGiftsFields[] = u"VS004,VS005,VS006,VS007,VS008";

// The full-amount promotions of the customer the order's amount reaches:
// before tax, or with it where the promotion counts the tax.
constexpr char16_t kFullyListQuery[] =
    u"SELECT DISTINCT r.VR003, r.VR004, r.VR015, r.VR012, r.VR013 FROM $$COPVR r LEFT JOIN $$COPVL l "
    u"ON l.VL001 = r.VR001 AND l.VL002 = r.VR002 AND l.VL003 = r.VR003 "
    u"WHERE r.VR005 <= :D1 AND (r.VR006 = '' OR r.VR006 >= :D2) AND r.VR002 = '4' AND r.VR008 = 'Y' "
    u"AND (CASE WHEN r.VR015 = 'Y' THEN :WITHTAX ELSE :UNTAXED END) >= r.VR012 "
    u"AND ((r.VR011 = '1' AND l.VL004 = :VL004) OR r.VR011 = '2') ORDER BY r.VR003";
// The query is DISTINCT because its join to COPVL can meet a promotion once for each of its
// customers.
constexpr char16_t kFullyListFields[] = u"VR003,VR004,VR015,VR012,VR013";

void TFMakeFields(plat::data::ClientDataSet* ds, const TFField* fields, std::size_t count) {
  ds->Close();
  ds->FieldDefs().Clear();
  for (std::size_t i = 0; i < count; ++i) ds->FieldDefs().Add(fields[i].name, fields[i].type, fields[i].size);
  ds->CreateDataSet();
  // The captions wait for CreateDataSet, since the fields they are set on do not exist before it.
  for (std::size_t i = 0; i < count; ++i) ds->FieldByName(fields[i].name)->SetDisplayLabel(fields[i].label);
}

void TFShowColumn(plat::dbui::DBTableView* view, WideView field, bool shown) {
  if (plat::dbui::GridColumn* column = view ? view->GetColumnByFieldName(field) : nullptr) column->SetVisible(shown);
}

// The columns found their fields before the fields had their captions.
void TFColumns(plat::dbui::DBTableView* view, const TFField* fields, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (plat::dbui::GridColumn* column = view ? view->GetColumnByFieldName(fields[i].name) : nullptr) {
      column->SetCaption(fields[i].label);
      column->SetVisible(fields[i].shown);
    }
}

// Covers the whole row, so a loader lifts it before it appends and sets it again when it is done.
void TFReadOnly(plat::data::ClientDataSet* ds, bool readOnly) {
  for (Field* f : ds->Fields()) f->SetReadOnly(readOnly);
}

// Writes the dialog's own rows past the read-only flags the person meets.
void TFPut(plat::data::ClientDataSet* ds, WideView name, const Variant& value) {
  // The row stays in edit afterwards, so that several values can be put before the caller posts
  // once.
  if (!IsDataSetEditing(ds)) ds->Edit();
  Field* f = ds->FieldByName(name);
  const bool readOnly = f->ReadOnly();
  f->SetReadOnly(false);
  // The flag comes back even when the value is refused with an exception.
  plat::ScopeExit back([&] { f->SetReadOnly(readOnly); });
  f->SetValue(value);
}

}  // namespace

// ---- Set-up and showing --------------------------------------------------------------------

void TfrmVori06TF::SetupWindow() {
  TFMakeFields(cdsVN, kVNFields, std::size(kVNFields));
  // Items sort before gifts and by their sequence among themselves. This decides which item comes
  // first, and GetPromoteSets counts by that one.
  cdsVN->SetIndexFieldNames(u"VNTYPE;VN017;VN004");
  TFMakeFields(cdsVR, kVRFields, std::size(kVRFields));
  TFColumns(FDBGRIDView, kVNFields, std::size(kVNFields));
  TFColumns(FDBGrid2View, kVRFields, std::size(kVRFields));
}

WideString TfrmVori06TF::MemoCaption(std::size_t xLine) const {
  const plat::StringList& lines = TFMemo1->Lines();
  return xLine < lines.Count() ? lines[xLine] : WideString();
}

void TfrmVori06TF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  if (FTD089 == u"4") {
    btnNext->SetVisible(true);
    btnOK->SetVisible(false);
    // The list page shows only promotions the order's amount reaches; nothing is loaded into cdsVN
    // until one is chosen.
    LoadFullyPmtList();
    FKind = 1;
    PageControl1->SetActivePage(TabSheet2);
    return;
  }
  btnNext->SetVisible(false);
  btnOK->SetVisible(true);
  // Must come before ApplyPromoteSets, which reads the number of sets this puts into ed06 and
  // writes the quantities anew from it.
  LoadPromoteItems();
  FKind = 0;
  PageControl1->SetActivePage(TabSheet1);
  // An edited set whose quantities make no whole set keeps the dialog open
  // on the number of sets.
  if (!ApplyPromoteSets() && ed06->CanFocus()) ed06->SetFocus();
}

bool TfrmVori06TF::QueryRows(WideView xQuery, WideView xFields, const std::vector<Variant>& xValues,
                             std::vector<Variant>& xRows) {
  // Cleared before anything can fail, so no caller sees the rows of an earlier query after a
  // False. An array answer counts as success even when no rows come out of it.
  xRows.clear();
  if (!Brain) return false;
  const Variant answer =
      Brain->GetCounter(u"SimpleSQL", plat::VarArrayOf({Variant(WideString(xQuery)), Variant(WideString(xFields)),
                                                        Variant(plat::VarArray::Of(std::vector<Variant>(xValues)))}));
  if (!plat::VarIsArray(answer)) return false;
  xRows = AnswerElements(answer);
  return true;
}

void TfrmVori06TF::QueryPromotion(WideView xQuery, WideView xFields, const std::vector<Variant>& xValues,
                                  std::vector<Variant>& xRows) {
  if (QueryRows(xQuery, xFields, xValues, xRows)) return;
  Brain->ZqMessage(u"E", u"101821", {Variant(u"")});
  // Leaves by exception, so that LoadPromoteItems does not go on to the lines of a promotion whose
  // header query failed.
  plat::Abort();
}

void TfrmVori06TF::QueryPromotionLines(WideView xQuery, WideView xFields, const std::vector<Variant>& xValues,
                                       std::vector<Variant>& xRows) {
  try {
    // Unlike the header, lines that cannot be read do not end the dialog: the error is logged and
    // shown, and the list stays empty. A plain False needs no handling, as the rows are then empty
    // too.
    QueryRows(xQuery, xFields, xValues, xRows);
  } catch (const std::exception& e) {
    xRows.clear();
    WriteAlertLog(u"VORI06", u"Vori06TF-LoadPromoteItems:" + plat::ExceptionMessage(e), u"D");
    ZqCodeMessageDlg(plat::ExceptionMessage(e), plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
  }
}

void TfrmVori06TF::CaptionQuantities(std::size_t xLine) {
  // The field's label and the column's caption are held apart, so both are set.
  cdsVN->FieldByName(u"VN008")->SetDisplayLabel(MemoCaption(xLine));
  if (plat::dbui::GridColumn* c = FDBGRIDView->GetColumnByFieldName(u"VN008")) c->SetCaption(MemoCaption(xLine));
}

void TfrmVori06TF::TakeLineWarehouse() {
  // The dialog starts from the warehouse of the order's current line. The factory is kept for the
  // F2 pick, which passes it on. With another kind of owner all three stay as they are.
  auto* order = dynamic_cast<TfrmVori06*>(Owner());
  TdmVori06* m = order ? order->dm() : nullptr;
  if (!m) return;
  ed07->SetText(FieldText(m->cdsBody1, u"TD007"));
  lbl07C->SetCaption(FieldText(m->cdsBody1, u"TD007C"));
  FFactory = FieldText(m->cdsMain, u"TC007");
}

void TfrmVori06TF::ShowPromotionDates(const Variant& xStart, const Variant& xEnd) {
  const auto shown = [this](const Variant& v) {
    const WideString d = plat::Trim(plat::VarToStr(v));
    // Eight characters are cut into 4, 2 and 2 with the date sign between them. Other lengths show
    // blank, as does the empty end date that the queries take as open.
    if (d.size() != 8) return WideString();
    return d.substr(0, 4) + DateSign() + d.substr(4, 2) + DateSign() + d.substr(6, 2);
  };
  edDate03->SetText(shown(xStart));
  edDate04->SetText(shown(xEnd));
}

// ---- The full-amount promotions the order reaches --------------------------------------------

void TfrmVori06TF::LoadFullyPmtList() {
  std::vector<Variant> rows;
  // The setting of the first campaign decides how gifts are given; a
  // company without one gives them as the promotion allows.
  FVH009 = QueryRows(u"SELECT VH009 FROM $$COPVH ORDER BY VH001", u"VH009", {}, rows) && !rows.empty()
               ? RowText(rows.front(), 0)
               : WideString(u"N");
  // The query gets both amounts and picks one for each promotion by its VR015.
  const double withTax = FTOTAL + FTAX;
  // The values follow the order of the placeholders: the date twice, the amount with tax, the
  // amount without, the customer. A failed query leaves no rows, so the VH009 answer is not taken
  // for promotions.
  QueryRows(kFullyListQuery, kFullyListFields,
            {Variant(FTC039), Variant(FTC039), Variant(withTax), Variant(FTOTAL), Variant(FTC004)}, rows);
  plat::data::ControlsOff controls(cdsVR);
  TFReadOnly(cdsVR, false);
  for (const Variant& row : rows) {
    cdsVR->Append();
    // Position i of the answer goes to entry i of kVRFields.
    for (int i = 0; i < static_cast<int>(std::size(kVRFields)); ++i)
      cdsVR->FieldByName(kVRFields[i].name)->SetValue(plat::VarArrayItem(row, i));
    cdsVR->Post();
  }
  TFReadOnly(cdsVR, true);
  cdsVR->First();
}

void TfrmVori06TF::btnNextClick(Component*) {
  // Without a promotion to take, the person stays on the list and Next stays visible.
  if (!cdsVR->Active() || cdsVR->IsEmpty()) return;
  const WideString code = cdsVR->FieldByName(u"VR003")->AsWideString();
  if (code.empty()) return;
  btnNext->SetVisible(false);
  btnOK->SetVisible(true);
  // Set before LoadPromoteItems runs, which looks up the header and the gifts by this code.
  FTD088 = code;
  const WideString multiply = cdsVR->FieldByName(u"VR013")->AsWideString();
  // For an amount of 2500 and a threshold of 1000, VR013 "Y" gives floor(2.5) = 2 times the gifts
  // and other values give them once. The tax counts toward the amount only where VR015 is "Y".
  const double threshold = cdsVR->FieldByName(u"VR012")->AsFloat();
  const double amount = FTOTAL + (cdsVR->FieldByName(u"VR015")->AsWideString() == u"Y" ? FTAX : 0);
  // A threshold of 0 holds no whole multiple to count: the gifts go once.
  FTimes = multiply == u"Y" && threshold > 0 ? std::floor(amount / threshold) : 1;
  FVR013 = multiply;
  FKind = 0;
  PageControl1->SetActivePage(TabSheet1);
  // Comes last, because the gifts' quantities are multiplied by FTimes.
  LoadPromoteItems();
}

// ---- The items and gifts -----------------------------------------------------------------------

void TfrmVori06TF::LoadPromoteItems() {
  auto* order = dynamic_cast<TfrmVori06*>(Owner());
  // An empty group means the promotion is looked up by code and date alone.
  const WideString group = order ? order->FVM001 : WideString();
  plat::data::ControlsOff controls(cdsVN);
  TFReadOnly(cdsVN, false);
  // The read-only flags are lifted and the old rows dropped first, so that loading starts from an
  // empty, writable list.
  cdsVN->EmptyDataSet();
  std::vector<Variant> rows;
  // Each query binds the order's date twice (against the promotion's start
  // and end) and the promotion.
  const std::vector<Variant> dated{Variant(FTC039), Variant(FTC039), Variant(FTD088)};

  if (FTD089 == u"2") {
    WideString header = kSetHeaderQuery;
    std::vector<Variant> values = dated;
    if (!group.empty()) {
      header += u" AND VM001 = :VM001";
      values.emplace_back(group);
    }
    QueryPromotion(header, kSetHeaderFields, values, rows);
    // If several headers match, each overwrites the one before and the last one stays.
    for (const Variant& row : rows) {
      ed01->SetText(RowText(row, 1));
      ed02->SetText(RowText(row, 3));
      ShowPromotionDates(plat::VarArrayItem(row, 4), plat::VarArrayItem(row, 5));
      TakeLineWarehouse();
      // ApplyPromoteSets reads this box: checked, the gifts grow with the number of sets;
      // otherwise they are given once.
      chk04->SetChecked(RowText(row, 7) == u"Y");
      // The field holds VM018 for a set and VR013 for a full-amount promotion; the rows handed
      // back carry it either way.
      FVR013 = RowText(row, 7);
      FTimes = 1;
      FVM019 = RowText(row, 8);
      FVM014 = RowNumber(row, 9);
      FVM017 = RowText(row, 10);
      FVM016 = RowText(row, 11);
    }
    // A new set starts as one. For an edited one the number stays blank until it is worked out
    // from the order's lines below.
    ed06->SetText(FIsInsert ? u"1" : u"");
    // The warehouse can be chosen only while inserting; OpenF2Window tests these same two states.
    ed07->SetEnabled(FIsInsert);
    ed07->SetReadOnly(!FIsInsert);
    btn07->SetEnabled(FIsInsert);

    const WideString filter = group.empty() ? WideString() : WideString(u" AND VM001 = :VM001");
    WideString items = kSetItemsQuery;
    // Each turn replaces one marker, 7 being the length of "%GROUP%". The filter does not contain
    // the marker, so the loop ends after the last one.
    for (std::size_t at = items.find(u"%GROUP%"); at != WideString::npos; at = items.find(u"%GROUP%"))
      items.replace(at, 7, filter);
    // The items' half and the gifts' half of the query bind the same values.
    std::vector<Variant> itemValues = values;
    // That makes six values without a group and eight with one, in the order in which the
    // placeholders stand.
    itemValues.insert(itemValues.end(), values.begin(), values.end());
    QueryPromotionLines(items, kItemFields, itemValues, rows);
    int position = 0;
    for (const Variant& row : rows) {
      const WideString kind = RowText(row, 0);
      // A negative quantity counts as 0, and such a row is left out at OK unless its quantity is
      // raised.
      const double quantity = std::max(0.0, RowNumber(row, 5));
      cdsVN->Append();
      cdsVN->FieldByName(u"VNTYPE")->SetValue(Variant(kind));
      // The answer has no VNTYPEC, so its columns 1 to 4 land one position further on, at VN004 to
      // VN007.
      for (int i = 1; i <= 4; ++i) cdsVN->FieldByName(kVNFields[i + 1].name)->SetValue(plat::VarArrayItem(row, i));
      cdsVN->FieldByName(u"VN008")->SetValue(Variant(quantity));
      cdsVN->FieldByName(u"VN008A")->SetValue(Variant(quantity));
      cdsVN->FieldByName(u"VN017")->SetValue(plat::VarArrayItem(row, 6));
      cdsVN->FieldByName(u"VNTYPEC")->SetValue(Variant(MemoCaption(kind == u"2" ? 1 : 0)));
      cdsVN->FieldByName(u"BodyNo")->SetValue(Variant(u""));
      cdsVN->FieldByName(u"RowNo")->SetValue(Variant(position++));
      cdsVN->Post();
    }
    TFReadOnly(cdsVN, true);
    CaptionQuantities(3);

    if (!FIsInsert) {
      TFShowColumn(FDBGRIDView, u"BodyNo", true);
      // Each element of FBodyData holds the kind, the item, the quantity and the line's number in
      // the order, in that sequence.
      for (const Variant& line : AnswerElements(FBodyData)) {
        if (!plat::VarIsArray(line)) continue;
        // The kind is part of the key because one item can be both sold and given in a set. A line
        // the promotion no longer lists is passed over.
        if (!cdsVN->Locate(u"VNTYPE;VN004", plat::VarArrayOf({Variant(RowText(line, 0)), Variant(RowText(line, 1))})))
          continue;
        // The flags were set again above, so these writes go through TFPut.
        TFPut(cdsVN, u"VN008A", Variant(RowNumber(line, 2)));
        TFPut(cdsVN, u"BodyNo", Variant(RowText(line, 3)));
        cdsVN->Post();
      }
      // Has to follow the loop, since it counts from the quantities just taken from the order.
      ed06->SetText(plat::IntToStr(GetPromoteSets()));
    }
    cdsVN->First();
    return;
  }

  // A full-amount promotion's gifts.
  QueryPromotion(kFullyHeaderQuery, kFullyHeaderFields, dated, rows);
  for (const Variant& row : rows) {
    ed01->SetText(RowText(row, 1));
    ed02->SetText(RowText(row, 2));
    ShowPromotionDates(plat::VarArrayItem(row, 3), plat::VarArrayItem(row, 4));
    TakeLineWarehouse();
    // The number of sets has no meaning for a gift list, so its controls are hidden.
    for (plat::ui::Control* c : std::initializer_list<plat::ui::Control*>{lbl05, ed05, lbl06, ed06})
      c->SetVisible(false);
    chk04->SetChecked(RowText(row, 9) == u"Y");
    FVR013 = RowText(row, 9);
  }
  QueryPromotionLines(kFullyGiftsQuery, kFullyGiftsFields, dated, rows);
  int position = 0;
  for (const Variant& row : rows) {
    // A gift of 3 with FTimes at 2 allows 6, which is also the quantity first proposed.
    const double allowed = RowNumber(row, 4) * FTimes;
    cdsVN->Append();
    cdsVN->FieldByName(u"VNTYPE")->SetValue(Variant(u"2"));
    cdsVN->FieldByName(u"VNTYPEC")->SetValue(Variant(MemoCaption(1)));
    // This query has no kind column, so the offset is 2 here, against 1 for the set.
    for (int i = 0; i < 4; ++i) cdsVN->FieldByName(kVNFields[i + 2].name)->SetValue(plat::VarArrayItem(row, i));
    cdsVN->FieldByName(u"VN008")->SetValue(Variant(allowed));
    cdsVN->FieldByName(u"VN008A")->SetValue(Variant(allowed));
    cdsVN->FieldByName(u"VN008B")->SetValue(Variant(0.0));
    cdsVN->FieldByName(u"BodyNo")->SetValue(Variant(u""));
    cdsVN->FieldByName(u"RowNo")->SetValue(Variant(position++));
    cdsVN->Post();
  }
  TFReadOnly(cdsVN, true);
  TFShowColumn(FDBGRIDView, u"VN008B", false);
  CaptionQuantities(2);
  // Must follow TFReadOnly, which locks every field. With VH009 at "N" the quantity stays locked
  // too; otherwise it opens, and for "Y" FormCloseQuery holds the person to the allowed total.
  cdsVN->FieldByName(u"VN008A")->SetReadOnly(FVH009 == u"N");
  cdsVN->First();
}

int TfrmVori06TF::GetPromoteSets() {
  plat::data::ControlsOff controls(cdsVN);
  for (cdsVN->First(); !cdsVN->Eof(); cdsVN->Next()) {
    // Gifts are skipped because they need not grow with the sets.
    if (cdsVN->FieldByName(u"VNTYPE")->AsWideString() != u"1") continue;
    const double perSet = cdsVN->FieldByName(u"VN008")->AsFloat();
    // Only the first item decides: 7 pieces at 3 a set are floor(2.33) = 2 sets. A quantity of 0 a
    // set gives 0, as does a list without items. The cursor stays where the count ended, so the
    // caller moves it back.
    return perSet > 0 ? static_cast<int>(std::floor(cdsVN->FieldByName(u"VN008A")->AsFloat() / perSet)) : 0;
  }
  return 0;
}

// ---- The number of sets and the warehouse ---------------------------------------------------

void TfrmVori06TF::ed06KeyPress(Component*, plat::WideChar& Key) {
  // Lets through digits, Backspace (8) and Enter (13). Pasted text does not pass here, which is
  // why ApplyPromoteSets reads the text again.
  if (Key != 8 && Key != 13 && (Key < u'0' || Key > u'9')) Key = 0;
}

bool TfrmVori06TF::ApplyPromoteSets() {
  WideString text = plat::Trim(ed06->Text());
  if (text.empty()) text = u"0";
  long long sets = 0;
  // Only the leading digits count, so "12a3" gives 12.
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') break;
    // Further digits are dropped once the number has twelve, which keeps it from overflowing.
    if (sets < 100'000'000'000LL) sets = sets * 10 + (ch - u'0');
  }
  // Shows the number that is really used, before it is judged.
  ed06->SetText(plat::IntToStr(sets));
  // Zero, blank or text without a leading digit is refused, and the quantities in the list stay
  // untouched.
  if (sets <= 0) {
    if (Brain) Brain->ZqMessage(u"E", u"100006", {Variant(lbl06->Caption())});
    return false;
  }
  // The number is valid although there is no row to apply it to.
  if (!cdsVN->Active() || cdsVN->IsEmpty()) return true;
  plat::data::ControlsOff controls(cdsVN);
  const plat::data::Bookmark here = cdsVN->GetBookmark();
  plat::ScopeExit back([&] {
    if (cdsVN->BookmarkValid(here)) cdsVN->GotoBookmark(here);
  });
  const bool giftsBySets = chk04->Checked();
  for (cdsVN->First(); !cdsVN->Eof(); cdsVN->Next()) {
    const double perSet = cdsVN->FieldByName(u"VN008")->AsFloat();
    const bool item = cdsVN->FieldByName(u"VNTYPE")->AsWideString() == u"1";
    // For 3 sets, an item of 2 a set becomes 6. A gift of 1 becomes 3 when the box is checked and
    // stays 1 when it is not. VN008 is left alone, so the next change starts from the quantity for
    // one set again.
    TFPut(cdsVN, u"VN008A", Variant(item || giftsBySets ? perSet * static_cast<double>(sets) : perSet));
    cdsVN->Post();
  }
  return true;
}

void TfrmVori06TF::ed06Exit(Component*) {
  if (ApplyPromoteSets()) return;
  // The focus goes back before Abort, since nothing after the exception runs.
  if (ed06->CanFocus()) ed06->SetFocus();
  plat::Abort();
}

void TfrmVori06TF::ed07Exit(Component*) {
  // Cleared first, so that the old warehouse's name does not stand beside a new or empty code.
  lbl07C->SetCaption(u"");
  const WideString warehouse = plat::Trim(ed07->Text());
  // A blank warehouse is accepted.
  if (warehouse.empty()) return;
  Variant found;
  // The code passes only if the check succeeds and the first element returned is above 0; the
  // second one is then the name to show.
  if (DlgCheckReturn({ed07}, Variant(u"CMSMC"), Variant(u"01"), plat::VarArrayOf({Variant(warehouse)}), found, u"N",
                     u"") &&
      RowNumber(found, 0) > 0) {
    lbl07C->SetCaption(RowText(found, 1));
    return;
  }
  if (Brain) Brain->ZqMessage(u"E", u"000001", {Variant(lbl07->Caption())});
  if (ed07->CanFocus()) ed07->SetFocus();
  plat::Abort();
}

void TfrmVori06TF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  // F2 works here only in the warehouse field, and only while it can be changed.
  if (ActiveCtrl != ed07 || !ed07->Enabled() || ed07->ReadOnly()) return;
  const Variant rows = DlgF2openWin(Variant(u"CMSMC"), Variant(u"01"), Variant(FFactory), ed07->Text(), false);
  const std::vector<Variant> picked = AnswerElements(rows);
  // Closing the list without a pick leaves code and name as they were.
  if (picked.empty() || !plat::VarIsArray(picked.front())) return;
  ed07->SetText(RowText(picked.front(), 0));
  lbl07C->SetCaption(RowText(picked.front(), 1));
}

void TfrmVori06TF::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  plat::ui::WinControl* active = ActiveControl();
  // Delete is swallowed in the date fields, which only display the promotion's period; other keys
  // take the usual way.
  if (Key == plat::ui::VK_DELETE && active && active->Name().find(u"Date") != WideString::npos) {
    Key = 0;
    return;
  }
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

// ---- Closing with OK ---------------------------------------------------------------------------

void TfrmVori06TF::FormCloseQuery(Component*, bool& CanClose) {
  // Closing in another way skips the checks and leaves Return alone; ShowVori06TF does not read it
  // then.
  if (GetModalResult() != plat::ui::mrOk) return;
  // Emptied first, so that OK with nothing taken hands back no rows from an earlier attempt.
  Return = Variant();
  if (!cdsVN->Active()) return;
  // A quantity still being typed is posted before the walks below read it.
  if (IsDataSetEditing(cdsVN)) cdsVN->Post();
  plat::data::ControlsOff controls(cdsVN);
  const plat::data::Bookmark here = cdsVN->GetBookmark();
  plat::ScopeExit back([&] {
    if (cdsVN->BookmarkValid(here)) cdsVN->GotoBookmark(here);
  });
  const auto number = [this](WideView name) { return cdsVN->FieldByName(name)->AsFloat(); };
  const auto text = [this](WideView name) { return Variant(cdsVN->FieldByName(name)->AsWideString()); };
  // The person may spread the gifts differently but not change their total: with 6 and 4 allowed,
  // 10 and 0 passes while 5 and 4 is refused.
  if (FTD089 == u"4" && FVH009 == u"Y") {
    double taken = 0, allowed = 0;
    for (cdsVN->First(); !cdsVN->Eof(); cdsVN->Next()) {
      taken += number(u"VN008A");
      allowed += number(u"VN008");
    }
    // Sums of fractional quantities can differ by a hair, so they are compared within a tolerance.
    if (std::fabs(taken - allowed) >= 1e-8) {
      if (Brain) Brain->ZqMessage(u"E", u"101824", {Variant(u"")});
      if (FDBGRID->CanFocus()) FDBGRID->SetFocus();
      CanClose = false;
      return;
    }
  }
  std::vector<Variant> chosen;
  for (cdsVN->First(); !cdsVN->Eof(); cdsVN->Next()) {
    const double quantity = number(u"VN008A");
    // Rows without a quantity are not taken into the order.
    if (!(quantity > 0)) continue;
    // The two kinds of row differ in length and order: fifteen elements for a set, eight for a
    // gift. The quantity is the fifth in both, but the promotion's code is the seventh in one and
    // the sixth in the other.
    if (FTD089 == u"2")
      chosen.push_back(
          plat::VarArrayOf({text(u"VN004"), text(u"VN005"), text(u"VN006"), text(u"VN007"), Variant(quantity),
                            text(u"VNTYPE"), Variant(FTD088), Variant(FVM019), Variant(FVM014), Variant(FVR013),
                            Variant(u""), Variant(FVM017), Variant(FVM016), text(u"BodyNo"), Variant(ed07->Text())}));
    else
      chosen.push_back(plat::VarArrayOf({text(u"VN004"), text(u"VN005"), text(u"VN006"), text(u"VN007"),
                                         Variant(quantity), Variant(FTD088), Variant(FVR013), Variant(ed07->Text())}));
  }
  // When no row was taken, Return stays the empty Variant and not an array of length 0.
  if (!chosen.empty()) Return = Variant(plat::VarArray::Of(std::move(chosen)));
}

// ---- Entry -------------------------------------------------------------------------------------

bool ShowVori06TF(Component* Owner, const Variant& Params, Variant& Result, int Width, int Height) {
  // An empty array is refused along with a value that is none, as the first element decides the
  // kind of promotion.
  if (!plat::VarIsArray(Params) || plat::VarArrayHighBound(Params, 1) < plat::VarArrayLowBound(Params, 1)) return false;
  plat::Owned<TfrmVori06TF> dlg(plat::Create<TfrmVori06TF>(Owner));
  dlg->SetWidth(Width);
  dlg->SetHeight(Height);
  // The rows come from the promotion alone, so neither grid lets the person add or delete any.
  for (plat::dbui::DBTableView* view : {dlg->FDBGRIDView, dlg->FDBGrid2View}) {
    view->SetOptionsInserting(false);
    view->SetOptionsDeleting(false);
    view->SetOptionsAppending(false);
  }
  // Stays in force for a set, since only LoadFullyPmtList reads the company's setting.
  dlg->FVH009 = u"N";
  // Elements 1 and 2 mean the same for both kinds. Element 3 is the promotion's code for a set and
  // the order's amount otherwise.
  const bool set = RowNumber(Params, 0) != 0;
  dlg->FTD089 = set ? u"2" : u"4";
  dlg->FTC039 = RowText(Params, 1);
  dlg->FTC004 = RowText(Params, 2);
  if (set) {
    dlg->FTD088 = RowText(Params, 3);
    const Variant insert = plat::VarArrayItem(Params, 5);
    // An empty or null element counts as inserting; only an explicit false opens a set for
    // editing.
    dlg->FIsInsert = insert.IsEmptyOrNull() || insert.ToBool();
    dlg->FBodyData = plat::VarArrayItem(Params, 6);
  } else {
    dlg->FTOTAL = RowNumber(Params, 3);
    // Kept apart from the amount, because each promotion decides by itself whether the tax counts.
    dlg->FTAX = RowNumber(Params, 4);
    dlg->FIsInsert = true;
  }
  bool ok = false;
  try {
    ok = dlg->ShowModal() == plat::ui::mrOk;
  } catch (const plat::AbortError&) {
    // The promotion was not found: the person has been told, and nothing
    // reaches the order.
    return false;
  }
  // Without OK the caller's Result keeps its old value. After OK it can still be empty, when no
  // quantity was above 0.
  if (ok) Result = dlg->Return;
  return ok;
}
