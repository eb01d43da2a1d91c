/*
 * Keeps the ratio and amount of an order's deposit instalments in step and carries their total
 * ratio into the order header. From the entry in one field, CheckUC004_5 or CheckUC005_4 works out
 * the other: SumInstalments adds up the window's copy of the rows, and the sums are held against
 * OrderValue. Saving and closing go through WriteDepositRatio, which walks the rows themselves and
 * can hold the window open. These paths share the FSum fields, so each one zeroes those it uses
 * before it adds.
 */
#include "modules/sales/vori06/Vori06HF.h"

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmVORI06HF, TfrmSimpleBody);

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

// The amounts are rounded to the decimals of the order currency's amounts.
constexpr int kHfAmountCategory = 6;

double HfNumber(const Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); }

// The instalment's keys, by which its row in the window's copy is known.
bool HfSameInstalment(const ClientDataSet* a, const ClientDataSet* b) {
  for (const char16_t* key : {u"UC001", u"UC002", u"UC003"})
    if (a->FieldByName(key)->AsWideString() != b->FieldByName(key)->AsWideString()) return false;
  return true;
}

}  // namespace

// Null when the base module is missing or of another class; the callers test for it before they
// touch the order.
TdmVori06* TfrmVORI06HF::OrderModule() const { return dynamic_cast<TdmVori06*>(BaseDM()); }

double TfrmVORI06HF::OrderValue() const {
  const TdmVori06* dm = OrderModule();
  if (!dm) return 0;
  const double amount = HfNumber(dm->cdsMain->FieldByName(u"TC029"));
  // With TC029 at 1000 and TC030 at 50, tax kind "1" gives 1050 and the other kinds give 1000.
  if (dm->cdsMain->FieldByName(u"TC016")->AsWideString() == u"1")
    return amount + HfNumber(dm->cdsMain->FieldByName(u"TC030"));
  return amount;
}

// ---- Ratio and amount -----------------------------------------------------------------------

void TfrmVORI06HF::SumInstalments() {
  // Adds to the sums without clearing them, so the caller zeroes them first. Without an open copy
  // they stay as they were.
  ClientDataSet* rows = SimpleBodyDataSet();
  ClientDataSet* clone = SimpleBodyClone();
  if (!rows || !clone || !clone->Active()) return;
  // The copy holds the posted instalments; the current one counts with what
  // is being typed, once, whether the copy holds it yet or not.
  {
    // Only the copy's cursor moves. Walking the rows themselves would leave the instalment that is
    // being typed.
    plat::data::ControlsOff controls(clone);
    for (clone->First(); !clone->Eof(); clone->Next()) {
      if (HfSameInstalment(clone, rows)) continue;
      FSumUC004 += HfNumber(clone->FieldByName(u"UC004"));
      FSumUC005 += HfNumber(clone->FieldByName(u"UC005"));
    }
  }
  FSumUC004 += HfNumber(rows->FieldByName(u"UC004"));
  FSumUC005 += HfNumber(rows->FieldByName(u"UC005"));
}

bool TfrmVORI06HF::CheckUC004_5() {
  TdmVori06* dm = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  // Returns before the sums are cleared, so a calculation the module holds back leaves the last
  // values in place.
  if (!dm || !rows || !dm->Do_CheckUC004_5) return false;
  FSumUC004 = FSumUC005 = FSumUC005_1 = 0;
  SumInstalments();
  Field* amount = rows->FieldByName(u"UC005");
  // The sum still counts the amount this instalment had before; taking it off leaves what the
  // others hold.
  FSumUC005_1 = FSumUC005 - HfNumber(amount);
  // For an order of 1000 without decimals and three instalments whose ratios make 100 %, the first
  // two hold 333 each and the third takes 1000 - 666 = 334. Below 100 %, a ratio of 0.25 gives
  // 250.
  const double base = OrderValue();
  // Ten instalments of 10 % add up to a hair below 100 %: within the
  // tolerance the last one still takes the remainder.
  const double value =
      CompareFloat(FSumUC004 * 100, 100) == 0 ? base - FSumUC005_1 : base * HfNumber(rows->FieldByName(u"UC004"));
  SetFieldByVariant(amount, Variant(RoundFloat(value, dm->NumberLength[kHfAmountCategory])), true);
  return false;
}

bool TfrmVORI06HF::CheckUC005_4() {
  TdmVori06* dm = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!dm || !rows || !dm->Do_CheckUC005_4) return false;
  FSumUC004 = FSumUC005 = FSumUC004_1 = 0;
  SumInstalments();
  Field* ratio = rows->FieldByName(u"UC004");
  FSumUC004_1 = FSumUC004 - HfNumber(ratio);
  const double base = OrderValue();
  // An amount of 250 in an order of 1000 gives 25. An order value of 0 cannot be divided by, so
  // amounts that differ from it leave the 0.
  double percent = 0;
  if (CompareFloat(FSumUC005, base) != 0) {
    if (CompareFloat(base, 0) != 0) percent = HfNumber(rows->FieldByName(u"UC005")) / base * 100;
  } else {
    // The amounts reach the order's value: so do the ratios.
    percent = 100 - FSumUC004_1 * 100;
  }
  SetFieldByVariant(ratio, Variant(percent), true);
  return false;
}

// ---- Saving and closing ---------------------------------------------------------------------

bool TfrmVORI06HF::WriteDepositRatio() {
  FSumUC004 = FSumUC005 = FSumUC004_1 = FSumUC005_1 = 0;
  TdmVori06* dm = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  // A header that is not being edited cannot take the ratio; True lets the window close all the
  // same.
  if (!dm || !rows || !IsDataSetEditing(dm->cdsMain)) return true;
  if (rows->Active() && !rows->IsEmpty()) {
    plat::data::ControlsOff controls(rows);
    plat::data::Bookmark position = rows->GetBookmark();
    // The walk moves the cursor of the rows on screen, so the person's row is restored on each way
    // out, the refusal below included.
    plat::ScopeExit back([&] {
      if (rows->BookmarkValid(position)) rows->GotoBookmark(position);
      rows->FreeBookmark(position);
    });
    for (rows->First(); !rows->Eof(); rows->Next()) {
      FSumUC004 += HfNumber(rows->FieldByName(u"UC004"));
      FSumUC005 += HfNumber(rows->FieldByName(u"UC005"));
    }
    FSumUC005_1 = FSumUC005 - HfNumber(rows->FieldByName(u"UC005"));
    // Ratios of 0.6 and 0.5 make 110: the message comes and TC045 keeps its old value. A sum of
    // 100 within the tolerance passes.
    if (CompareFloat(FSumUC004 * 100, 100) > 0) {
      if (FBrain) FBrain->ZqMessage(u"E", u"102193");
      return false;
    }
  }
  // Without instalments the sum is still 0, so the order's deposit ratio is cleared too.
  SetFieldByVariant(dm->cdsMain->FieldByName(u"TC045"), Variant(FSumUC004 * 100), true);
  return true;
}

void TfrmVORI06HF::FormCloseQuery(plat::Component* Sender, bool& CanClose) {
  TfrmSimpleBody::FormCloseQuery(Sender, CanClose);
  // Asked only once the base form agrees to close, so a close it refuses leaves the header alone.
  if (CanClose && !WriteDepositRatio()) CanClose = false;
}

void TfrmVORI06HF::btnSave_DockClick(plat::Component* Sender) {
  TfrmSimpleBody::btnSave_DockClick(Sender);
  // The result is not needed here: ratios above 100 % have shown their message, and closing the
  // window checks them again.
  WriteDepositRatio();
}

// ---- Rows, keys and the date pick -----------------------------------------------------------

void TfrmVORI06HF::SetEnviroment() {
  TfrmSimpleBody::SetEnviroment();
  SetSimpleBodySeqField(u"UC003");
}

void TfrmVORI06HF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  TdmVori06* dm = OrderModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!dm || !rows) return;
  auto head = [dm](WideView name) { return dm->cdsMain->FieldByName(name)->AsWideString(); };
  // The two order keys tie the new row to its header; with UC003 they are what HfSameInstalment
  // compares. The expected receipt date starts as the order's TC003.
  SetFieldByString(rows->FieldByName(u"UC001"), head(u"TC001"), false);
  SetFieldByString(rows->FieldByName(u"UC002"), head(u"TC002"), false);
  SetFieldByString(rows->FieldByName(u"UC006"), head(u"TC003"), false);
  SetFieldByString(rows->FieldByName(u"UC007"), u"N", false);
}

void TfrmVORI06HF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!ActiveCtrl || !rows || !rows->Active() || !Redact() || !DBGridDBBTV) return;
  bool isGrid = false, isOwnGrid = false;
  GetActiveControlIsDBGrid(ActiveCtrl, isGrid, isOwnGrid);
  plat::dbui::GridColumn* column = isOwnGrid ? DBGridDBBTV->FocusedColumn() : nullptr;
  Field* field = column ? column->Field() : nullptr;
  if (!field) return;
  // The rows go into edit before the column is asked whether it can be edited; a column that
  // cannot swallows the key.
  if (!IsDataSetEditing(rows)) rows->Edit();
  if (field->ReadOnly() || !column->Editing()) {
    Key = 0;
    return;
  }
  if (field->FieldName() == u"UC006") F2openDayField(field);
}

// ---- The order window's command -------------------------------------------------------------

void TfrmVori06::btnCOPUCClick(plat::Component*) {
  TdmVori06* m = dm();
  // A line still being edited is posted before the instalments come up.
  if (m && IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Post();
  if (TfrmVORI06HF* window = GetHandUC()) window->ShowRows();
}

TfrmVORI06HF* TfrmVori06::GetHandUC() {
  // Made at the first call and owned by the order window; later calls return the same one.
  if (!Hand_UC) Hand_UC = plat::Create<TfrmVORI06HF>(this);
  return Hand_UC;
}
