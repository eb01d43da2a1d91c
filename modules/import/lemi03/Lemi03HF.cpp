/*
 * Runs the grid of expense changes docked in the prepayment change window: it prepares the grid
 * for the tax system, offers the picks, proposes the values of a new row and carries the rows'
 * effect into the header total TC024. Header and rows belong to the TdmLemi03 data module, while
 * the owner window is reached only through TLemi03FormContract. SYS026 steers three things that
 * must agree: the invoice kinds listed, the kind a new row starts with and whether TN016 can be
 * typed. RowChanged is static because the document's save compares its rows with it too.
 */
#include "modules/import/lemi03/Lemi03HF.h"

#include <exception>
#include <utility>
#include <vector>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi03/Lemi03CD.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmLemi03HF, TfrmSimpleBody);

using importrules::PutRowText;
using importrules::PutTypedNumber;
using plat::data::ClientDataSet;
using plat::data::Field;

// Only failures derived from std::exception turn into nullptr; anything else thrown passes on to
// the caller.
TfrmLemi03HF* CreateLemi03HF(plat::Component* AOwner) {
  try {
    return plat::Create<TfrmLemi03HF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Gives nullptr when the base module is not a TdmLemi03, so the methods here test the result
// before they use it.
TdmLemi03* TfrmLemi03HF::DocumentModule() const { return dynamic_cast<TdmLemi03*>(BaseDM()); }

// The picks of the prepayment's expense rows, codes, vendors, currencies,
// rates, terms, the invoice date and phrases.
void TfrmLemi03HF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  TdmLemi03* m = DocumentModule();
  Field* field = m ? OwnGridPickField(ActiveCtrl) : nullptr;
  if (!field) return;
  ClientDataSet* rows = SimpleBodyDataSet();
  auto text = [rows](plat::WideView name) { return Variant(rows->FieldByName(name)->AsWideString()); };
  const WideString name = field->FieldName();
  if (name == u"TN104") {
    // Every further expense row picked becomes a row of its own.
    F2openFieldWinEx(field, u"TN001,TN002,TN104", u"", false, true, plat::VarArrayOf({text(u"TN001"), text(u"TN002")}),
                     Variant(u"IPSTM"), Variant(u"01"));
  } else if (name == u"TN005") {
    F2openFieldWin(field, Variant(u"IPSMA"), Variant(u"01"), Variant(u""), u"");
  } else if (name == u"TN006") {
    F2openFieldWin(field, Variant(u"CMSMF"), Variant(u"01"), Variant(u""), u"");
  } else if (name == u"TN007") {
    // TN006 fills both places of the value array, so the row's present TN006 goes to this pick.
    F2openFieldWin(field, Variant(u"CMSMG"), Variant(u"01"), plat::VarArrayOf({text(u"TN006"), text(u"TN006")}), u"");
  } else if (name == u"TN009") {
    F2openFieldWin(field, Variant(u"PURMA"), Variant(u"02"), Variant(u""), u"");
  } else if (name == u"TN020") {
    F2openFieldWin(field, Variant(u"CMSNA"), Variant(u"01"), plat::VarArrayOf({Variant(u"1")}), u"");
  } else if (name == u"TN013") {
    F2openDayField(field);
  } else if (name == u"TN025" || name == u"TN026") {
    F2openPhraseField(field);
  }
}

void TfrmLemi03HF::SetupWindow() {
  TfrmSimpleBody::SetupWindow();
  TdmLemi03* m = DocumentModule();
  const bool uniform = m && m->Brain && m->Brain->GetKeyValue(u"SYS026") == u"1";
  plat::dbui::GridColumn* column = DBGridDBBTV ? DBGridDBBTV->GetColumnByFieldName(u"TN011") : nullptr;
  auto* kinds = column ? dynamic_cast<plat::dbui::ImageComboBoxProperties*>(column->Properties()) : nullptr;
  if (kinds) {
    std::vector<std::pair<WideString, WideString>> kept;
    for (const plat::dbui::ImageComboBoxItem* item : kinds->ItemList()) {
      const bool digit = !item->Value().empty() && item->Value()[0] >= u'1' && item->Value()[0] <= u'7';
      // Keeps one half of the list. With SYS026 "1" the item "3" stays and "A" goes; otherwise "A"
      // stays and "3" goes. An item with an empty value counts as no digit. The pairs are copied
      // first because ClearItems empties the list being read.
      if (digit == uniform) kept.emplace_back(item->Description(), item->Value());
    }
    kinds->ClearItems();
    for (const auto& [description, value] : kept) kinds->AddItem(description, value);
  }
  if (m) m->cdsHand->FieldByName(u"TN016")->SetReadOnly(!uniform);
}

void TfrmLemi03HF::SetEnviroment() {
  TfrmSimpleBody::SetEnviroment();
  FRequiredFields = u"cdsHand:TN005,TN006,TN009,TN011,TN012,TN013,TN016,TN108";
  SetIsSimpleBodySeq(true);
  // onSimpleBodySumTotal tells the current row from its copy by TN004, so two rows of one document
  // must not share a number.
  SetSimpleBodySeqField(u"TN004");
}

bool TfrmLemi03HF::RowChanged(plat::data::DataSet* rows) {
  for (int n = 5; n <= 24; ++n) {
    // Pads to two digits to build the pair of names: 5 gives TN005 against TN105, 12 gives TN012
    // against TN112.
    const WideString digits = (n < 10 ? WideString(u"0") : WideString()) + plat::IntToStr(n);
    const WideString now = u"TN0" + digits;
    const WideString before = u"TN1" + digits;
    Field* a = rows->FindField(now);
    Field* b = rows->FindField(before);
    // A pair with either field missing is passed over and does not count as a change.
    if (!a || !b) continue;
    const bool text = plat::data::IsTextType(a->DataType());
    // Text must match exactly, so a trailing blank is a change; other types are compared by value,
    // whatever their display format.
    if (text ? a->AsString() != b->AsString() : FieldNumberOf(a) != FieldNumberOf(b)) return true;
  }
  return false;
}

bool TfrmLemi03HF::CheckField(plat::data::DataSet* xDataSet) {
  ClientDataSet* rows = SimpleBodyDataSet();
  // The flag is cleared before the inherited check and stays cleared even if that check refuses
  // the row. Changing the row back does not set it again here.
  if (rows && xDataSet == rows && RowChanged(rows))
    if (auto* w = dynamic_cast<TLemi03FormContract*>(Owner())) w->Switches().FNotChanged = false;
  return TfrmSimpleBody::CheckField(xDataSet);
}

void TfrmLemi03HF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  TdmLemi03* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows) return;
  for (const char16_t* key : {u"TN001", u"TN002", u"TN003"}) {
    // The digits carry over from one table to the other: "TN001" loses its first two characters
    // and becomes "TC001".
    WideString head = u"TC" + WideString(key).substr(2);
    PutRowText(rows, key, m->cdsMain->FieldByName(head)->AsWideString());
  }
  const WideString sys026 = m->Brain ? m->Brain->GetKeyValue(u"SYS026") : WideString();
  PutRowText(rows, u"TN006", m->Brain ? m->Brain->GetKeyValue(u"SYS003") : WideString());
  PutRowText(rows, u"TN013", m->TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : m->TODAY());
  // The rate is kept as a fraction and the field takes a percentage: 0.05 is written as 5.
  PutTypedNumber(rows->FieldByName(u"TN015"), m->BusinessTaxRate() * 100);
  PutRowText(rows, u"TN016", u"1");
  PutRowText(rows, u"TN017", u"N");
  // "2" and "A" fall on the side of the list that SetupWindow keeps for the same SYS026, so a
  // change to one place needs the other.
  PutRowText(rows, u"TN011", sys026 == u"1" ? u"2" : u"A");
  rows->FieldByName(u"TN016")->SetReadOnly(sys026 != u"1");
}

// TC024: the pre-change total moved by each row's change of its local
// untaxed amount; the current row as it stands, every other from the row
// copy.
void TfrmLemi03HF::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  TdmLemi03* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  ClientDataSet* copy = SimpleBodyClone();
  // TC024 is written into the header, so nothing is summed unless the header is already being
  // edited.
  if (!m || !rows || !copy || !copy->Active() || !IsDataSetEditing(m->cdsMain)) return;
  auto change = [](plat::data::DataSet* ds) {
    return FieldNumberOf(ds->FieldByName(u"TN023")) - FieldNumberOf(ds->FieldByName(u"TN123"));
  };
  const bool hasCurrent = IsDataSetEditing(rows) || !rows->IsEmpty();
  const WideString current = hasCurrent ? rows->FieldByName(u"TN004")->AsString() : WideString();
  // With TC124 at 1000, another row going from 100 to 150 and the current row from 200 to 180, the
  // result is 1000 + 50 - 20 = 1030. The current row is skipped in the copy and added once from
  // the live data, so its unposted values count and are not counted twice.
  double sum = FieldNumberOf(m->cdsMain->FieldByName(u"TC124"));
  for (copy->First(); !copy->Eof(); copy->Next())
    if (!hasCurrent || copy->FieldByName(u"TN004")->AsString() != current) sum += change(copy);
  if (hasCurrent) sum += change(rows);
  SetFieldByVariant(m->cdsMain->FieldByName(u"TC024"), Variant(plat::FloatToStr(sum)), true);
}
