/*
 * Runs the entry of the expense rows under a prepayment header: defaults for a new row, a check
 * before it is kept, F2 picks, and the total carried up to the header's TA033. The base class
 * TfrmSimpleBody drives it through the overrides, and the rows and header are reached through the
 * document's data module, without which the rules added here do nothing. SYS026 decides both the
 * invoice kinds offered in the grid and the kind a new row starts with, so those two places must
 * agree.
 */
#include "modules/import/lemi02/Lemi02HF.h"

#include <exception>
#include <utility>
#include <vector>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi02/Lemi02CD.h"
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
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmLemi02HF, TfrmSimpleBody);

using importrules::PutRowText;
using importrules::PutTypedNumber;
using plat::data::ClientDataSet;
using plat::data::Field;

TfrmLemi02HF* CreateLemi02HF(plat::Component* AOwner) {
  // A failure derived from std::exception becomes nullptr, so the prepayment window can work
  // without its expense rows; callers must test the pointer.
  try {
    return plat::Create<TfrmLemi02HF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TdmLemi02* TfrmLemi02HF::DocumentModule() const { return dynamic_cast<TdmLemi02*>(BaseDM()); }

void TfrmLemi02HF::SetEnviroment() {
  TfrmSimpleBody::SetEnviroment();
  TrimInvoiceKinds();
  FRequiredFields = u"cdsHand:TM004,TM005,TM008,TM010,TM011,TM012,TM015,TM017";
  SetIsSimpleBodySeq(true);
  SetSimpleBodySeqField(u"TM003");
}

bool TfrmLemi02HF::CheckField(plat::data::DataSet* xDataSet) {
  TdmLemi02* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  // The line number is tested ahead of the framework's checks because onSimpleBodySumTotal tells
  // rows apart by TM003. Without a broker the row is still refused, only without a message.
  if (m && rows && xDataSet == rows && rows->FieldByName(u"TM003")->AsString().empty()) {
    if (m->Brain) m->Brain->ZqMessage(u"E", u"000003", {Variant(rows->FieldByName(u"TM003")->DisplayLabel())});
    return false;
  }
  return TfrmSimpleBody::CheckField(xDataSet);
}

// A new row's keys and defaults: the local currency at rate 1, a
// three-part invoice of tax added on, dated today.
void TfrmLemi02HF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  TdmLemi02* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows || !m->Brain) return;
  PutRowText(rows, u"TM001", m->cdsMain->FieldByName(u"TA001")->AsWideString());
  PutRowText(rows, u"TM002", m->cdsMain->FieldByName(u"TA002")->AsWideString());
  int sequence = 0;
  plat::TryStrToInt(plat::Trim(rows->FieldByName(u"TM003")->AsWideString()), sequence);
  // The number is rewritten with leading zeros to four digits: 7 becomes "0007". Rows are compared
  // by this text, so its width must stay the same.
  PutRowText(rows, u"TM003", ZeroPadInt(4, sequence));
  PutRowText(rows, u"TM005", m->Brain->GetKeyValue(u"SYS003"));
  PutTypedNumber(rows->FieldByName(u"TM006"), 1);
  PutRowText(rows, u"TM015", u"1");
  PutRowText(rows, u"TM010", u"2");
  PutRowText(rows, u"TM011", u"2");
  // The module's own day is preferred; the clock of this machine is used only when the module has
  // none.
  const WideString today = m->TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : m->TODAY();
  PutRowText(rows, u"TM012", today);
  double rate = 0;
  // SYS004 holds a fraction while TM014 holds a percentage: 0.05 is stored as 5. If SYS004 is not
  // a number, TM014 is left as it is.
  if (plat::TryStrToFloat(m->Brain->GetKeyValue(u"SYS004"), rate))
    PutTypedNumber(rows->FieldByName(u"TM014"), rate * 100);
  PutRowText(rows, u"TM016", u"N");
  PutRowText(rows, u"TM025", u"N");
  const bool uniform = m->Brain->GetKeyValue(u"SYS026") == u"1";
  // Outside the uniform invoices the kind "2" set above is replaced by the letter kind "A", and
  // the tax type stays at "1" because the field is then locked. The lock sits on the field, so it
  // holds for the other rows as well.
  if (!uniform) PutRowText(rows, u"TM010", u"A");
  rows->FieldByName(u"TM015")->SetReadOnly(!uniform);
}

// The header's expense total: the row copy holds every other row as
// stored, the current row counts as it stands.
void TfrmLemi02HF::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  TdmLemi02* m = DocumentModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  ClientDataSet* copy = SimpleBodyClone();
  // The total is written into the header, so nothing is done unless the header is being edited.
  if (!m || !rows || !copy || !copy->Active() || !IsDataSetEditing(m->cdsMain)) return;
  const bool hasCurrent = IsDataSetEditing(rows) || !rows->IsEmpty();
  const WideString line = hasCurrent ? rows->FieldByName(u"TM003")->AsString() : WideString();
  double sum = hasCurrent ? FieldNumberOf(rows->FieldByName(u"TM023")) : 0;
  // Walking the copy leaves the person's place in the grid alone. The current row must be skipped
  // here, as its stored amount may be out of date: with 0001 at 100 and 0002 being changed from
  // 200 to 250, the sum starts at 250 and adds 100, giving 350 and not 550.
  for (copy->First(); !copy->Eof(); copy->Next())
    if (!hasCurrent || copy->FieldByName(u"TM003")->AsString() != line)
      sum += FieldNumberOf(copy->FieldByName(u"TM023"));
  PutTypedNumber(m->cdsMain->FieldByName(u"TA033"), sum);
}

void TfrmLemi02HF::TrimInvoiceKinds() {
  TdmLemi02* m = DocumentModule();
  plat::dbui::GridColumn* column = DBGridDBBTV ? DBGridDBBTV->GetColumnByFieldName(u"TM010") : nullptr;
  auto* kinds = column ? dynamic_cast<plat::dbui::ImageComboBoxProperties*>(column->Properties()) : nullptr;
  if (!m || !m->Brain || !kinds) return;
  const bool uniform = m->Brain->GetKeyValue(u"SYS026") == u"1";
  std::vector<std::pair<WideString, WideString>> kept;
  for (int i = 0; i < kinds->ItemCount(); ++i) {
    // Kinds are kept by position, the first seven being the uniform ones, so the order of the
    // items in the grid's set-up matters. Outside the uniform invoices this must run once only:
    // nine items shrink to the last two, and a second run would find nothing from position 7 on
    // and empty the list. Under them, a list shorter than nine is taken as trimmed already.
    const bool keep = uniform ? (kinds->ItemCount() < 9 || i < 7) : i >= 7;
    if (keep) kept.emplace_back(kinds->Items(i)->Description(), kinds->Items(i)->Value());
  }
  // The wanted items were copied out first, since clearing the list removes the descriptions and
  // values they came from.
  kinds->ClearItems();
  for (const auto& [description, value] : kept) kinds->AddItem(description, value);
}

void TfrmLemi02HF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  TdmLemi02* m = DocumentModule();
  Field* field = m ? OwnGridPickField(ActiveCtrl) : nullptr;
  if (!field) return;
  // A pick writes into the field, so the row has to be in edit before the window opens.
  if (!IsDataSetEditing(m->cdsHand)) m->cdsHand->Edit();
  const WideString name = field->FieldName();
  // TM006 alone passes a value of the row, the currency in TM005, so the currency should be filled
  // before a rate is picked. A column not named here gets nothing beyond the base class's
  // handling.
  if (name == u"TM004")
    F2openFieldWin(field, Variant(u"IPSMA"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TM005")
    F2openFieldWin(field, Variant(u"CMSMF"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TM006")
    F2openFieldWin(field, Variant(u"CMSMG"), Variant(u"01"), Variant(m->cdsHand->FieldByName(u"TM005")->AsString()),
                   u"");
  else if (name == u"TM008")
    F2openFieldWin(field, Variant(u"PURMA"), Variant(u"02"), Variant(u""), u"");
  else if (name == u"TM012")
    F2openDayField(field);
  else if (name == u"TM020")
    F2openFieldWin(field, Variant(u"CMSNA"), Variant(u"01"), Variant(u"1"), u"");
  else if (name == u"TM019")
    F2openPhraseField(field);
}
