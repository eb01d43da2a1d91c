// The shipping invoice window: set-up, the picks, the drill-through
// commands and the save.
#include "modules/import/lemi04/Lemi04CF.h"

#include "framework/double/FieldDapper.h"
#include "framework/root/LayoutRows.h"
#include "modules/import/ImportRules.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using importrules::SetMask;
using plat::WideView;
using plat::data::Field;
using plat::ui::WinControl;
using plat::ui::Word;

PLAT_DEFINE_CLASS(TfrmLemi04, TfrmDouble);

TfrmLemi04::TfrmLemi04(plat::Component* AOwner) : TModuleForm(AOwner) {}

namespace {

// The package columns, which SYS024 shows or hides.
constexpr const char16_t* kPackageColumns[] = {u"TF013", u"TF014"};

// Pads with blanks on the right and never cuts: "12" at width 4 becomes "12" and two blanks, while
// a longer text comes back whole.
WideString Padded(const WideString& text, std::size_t width) {
  return text.size() >= width ? text : text + WideString(width - text.size(), u' ');
}

}  // namespace

// ---- Set-up ------------------------------------------------------------------------------------

void TfrmLemi04::SetupWindow() {
  SetProgver(u"881104-0.00.01");
  // The rules of TF009, TF013 and TF015 rest until DoMyAdd or DoMyEdit sets the switch, so values
  // that arrive before then start no checks or conversions.
  G_Valid = false;
  FirstFocus = edTE001;
  EditFocus = edTE002;
  FRequiredFields = u"cdsMain:TE003,TE004;cdsBody1:TF002,TF003,TF004";
  FPriceFields = u"cdsBody1:TF006,TF007,TF008,TF010,TF011,TF012";
  SetItemsField(u"TD004C,TD005C");
  FViewItemField = u"cdsBody1:TD004C";
  if (TdmLemi04* m = dm()) {
    m->SetIsBodySeq(false);
    m->SetRememberField(u"TE002");
    m->NumberFields[2] = u"CdsBody1:TF010,TF011,TF012";
    m->NumberFields[3] = u"CdsBody1:TF009,TF013";
    m->NumberFields[4] = u"CdsBody1:TF006,TF007,TF008";
  }
}

void TfrmLemi04::SetDisplayStyle() {
  TfrmDouble::SetDisplayStyle();
  TdmLemi04* m = dm();
  if (!m) return;
  const WideString date = m->DateFieldEditMask();
  SetMask(m->cdsMain, u"TE002", date);
  SetMask(m->cdsBody1, u"TF015", date);
  const WideString packing = FBrain ? FBrain->GetKeyValue(u"SYS024") : WideString();
  // Any other value, an empty one included, leaves the columns as the layout has them. Of the
  // three known values "3" shows them, and "1" and "2" hide them.
  if (packing != u"1" && packing != u"2" && packing != u"3") return;
  for (const char16_t* name : kPackageColumns)
    if (plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->GetColumnByFieldName(name) : nullptr)
      column->SetVisible(packing == u"3");
}

bool TfrmLemi04::DoMyAdd(bool xClearRemember) {
  const bool result = TfrmDouble::DoMyAdd(xClearRemember);
  // Set after the inherited call, so the defaults of a new document are written before the line
  // rules wake. It is set whatever that call returned.
  G_Valid = true;
  return result;
}

bool TfrmLemi04::DoMyEdit() {
  const bool result = TfrmDouble::DoMyEdit();
  G_Valid = true;
  if (TdmLemi04* m = dm()) {
    // Puts the current line straight into edit. A closed or empty body, or a line already being
    // edited or inserted, is left as it is.
    plat::data::ClientDataSet* body = m->cdsBody1;
    if (body->Active() && body->State() != plat::data::dsEdit && body->State() != plat::data::dsInsert &&
        !body->IsEmpty())
      body->Edit();
  }
  return result;
}

bool TfrmLemi04::CheckField(plat::data::DataSet* xDataSet) {
  const bool result = TfrmDouble::CheckField(xDataSet);
  TdmLemi04* m = dm();
  if (!result || !m || xDataSet != m->cdsBody1) return result;
  Field* quantity = m->cdsBody1->FieldByName(u"TF009");
  // Repeats the test of the TF009 rule because that rule is quiet while an order line fills the
  // line: a proposed quantity of zero or less would otherwise go unnoticed until the save. A
  // failed inherited check returns before this, so only one of them reports.
  if (quantity->IsNull() || quantity->AsFloat() <= 0) {
    if (FBrain) FBrain->ZqMessage(u"E", u"100006", {Variant(quantity->DisplayLabel())});
    return false;
  }
  return result;
}

// ---- F2 ------------------------------------------------------------------------------------

void TfrmLemi04::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmDouble::OpenF2Window(Key, ActiveCtrl);
  TdmLemi04* m = dm();
  if (!ActiveCtrl || !m) return;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  if (isBodyGrid) {
    Field* field = FocusedBodyField(Key);
    if (!field) return;
    const WideString name = field->FieldName();
    if (name == u"TF002") {
      // TE003 and TE004 go along as values, as they do in the lookup of cdsBody1TF004Validate, so
      // the header should be filled before an order line is picked. One pick names all three parts
      // of the order key.
      const Variant values =
          plat::VarArrayOf({Variant(FieldTextOf(m->cdsMain, u"TE003")), Variant(FieldTextOf(m->cdsMain, u"TE004")),
                            Variant(FieldTextOf(m->cdsBody1, u"TF002")), Variant(FieldTextOf(m->cdsBody1, u"TF003"))});
      F2openFieldWinEx(field, u"TF002,TF003,TF004", u"", false, true, values, Variant(u"PURTD"), Variant(u"08"));
    } else if (name == u"TF015") {
      F2openDayField(field);
    }
    // The grid's part ends here, so a grid control is never looked up as a header field below.
    return;
  }
  const WideString name = plat::Trim(GetStrPropValue(ActiveCtrl, u"DataField"));
  // A control without a DataField, or one naming no header field, gets no pick.
  Field* field = name.empty() ? nullptr : m->cdsMain->FindField(name);
  if (!field) return;
  if (name == u"TE002") {
    F2openDayField(field);
  } else if (name == u"TE003") {
    F2openFieldWin(field, Variant(u"PURMA"), Variant(u"01"), Variant(), u"");
  } else if (name == u"TE004") {
    F2openFieldWin(field, Variant(u"CMSMB"), Variant(u"01"), Variant(), u"");
  }
}

// ---- Commands -----------------------------------------------------------------------------

void TfrmLemi04::btnROQI01Click(plat::Component*) {
  TdmLemi04* m = dm();
  if (!m) return;
  importrules::StartInquiry(FBrain, u"ROQI01",
                            u" PURMA.MA001 =" + QuoteWideStr(FieldTextOf(m->cdsMain, u"TE003"), u'\''));
}

void TfrmLemi04::btnROQI07Click(plat::Component*) {
  TdmLemi04* m = dm();
  if (!m) return;
  // Only the first two parts of the current line's order key are used, so the condition names the
  // order and not the single line. Both values are quoted, which keeps an apostrophe inside the
  // literal.
  importrules::StartInquiry(FBrain, u"ROQI07",
                            u" PURTC.TC001 =" + QuoteWideStr(FieldTextOf(m->cdsBody1, u"TF002"), u'\'') +
                                u" and PURTC.TC002 =" + QuoteWideStr(FieldTextOf(m->cdsBody1, u"TF003"), u'\''));
}

// ---- The save ------------------------------------------------------------------------------

WideString TfrmLemi04::DateTransfer() const {
  // Without a broker or a row the answer is empty, and DoMySave then neither copies dates nor
  // starts the batch.
  if (!FBrain) return WideString();
  const std::vector<Variant> rows = admtb::SimpleSqlRows(*FBrain, u"Select MB008 From $$IPSMB ", u"MB008");
  return rows.empty() ? WideString() : plat::Trim(admtb::Column(rows[0], 0));
}

void TfrmLemi04::CopyConfirmedDates() {
  TdmLemi04* m = dm();
  plat::data::ClientDataSet* body = m->cdsBody1;
  Field* expected = body->FieldByName(u"TD012C");
  TQvFieldDapper* dapper = m->FieldDapper;
  if (dapper) dapper->DynamicSetFieldReadOnly(expected, false);
  // Read after the dapper has opened the field, so the flag put back is the one in force at this
  // point. The scope exit closes the field through the dapper again, even when posting a line
  // fails midway.
  const bool wasReadOnly = expected->ReadOnly();
  expected->SetReadOnly(false);
  plat::ScopeExit restore([&] {
    expected->SetReadOnly(wasReadOnly);
    if (dapper) dapper->DynamicSetFieldReadOnly(expected, true);
  });
  plat::data::ControlsOff quiet(body);
  for (body->First(); !body->Eof(); body->Next()) {
    // Each line goes through a full edit and post, so its dataset events run. The duplicate test
    // of cdsBody1BeforePost is passed over, since the line is in edit and not in insert state.
    body->Edit();
    SetFieldByString(expected, FieldTextOf(body, u"TF015"), false);
    body->Post();
  }
}

TfrmLemi04::TDateChanges TfrmLemi04::DateChanges() const {
  TDateChanges out;
  TdmLemi04* m = dm();
  if (!m) return out;
  plat::data::ClientDataSet* body = m->cdsBody1;
  plat::data::ControlsOff quiet(body);
  // The walk moves the cursor, so the place is kept and restored if it is still valid.
  const plat::data::Bookmark at = body->GetBookmark();
  for (body->First(); !body->Eof(); body->Next()) {
    const WideString confirmed = FieldTextOf(body, u"TF015");
    if (confirmed == FieldTextOf(body, u"TD012C")) continue;
    // Widths of 4, 11 and 4 make a key of 19 characters, so in each entry the date begins at the
    // 20th. A value longer than its width would shift what follows it.
    const WideString type = Padded(FieldTextOf(body, u"TF002"), 4), number = Padded(FieldTextOf(body, u"TF003"), 11),
                     line = Padded(FieldTextOf(body, u"TF004"), 4);
    out.dates += type + number + line + confirmed + u"\u0003";
    // Each key stays one quoted value of the list, whatever it holds.
    out.keys += QuoteWideStr(type + number + line, u'\'').substr(1);
    // The opening quote was dropped by substr and the closing one goes here, while quotes doubled
    // inside the key stay. Keys A and B build up as A','B',' in the loop.
    out.keys.resize(out.keys.size() - 1);
    out.keys += u"','";
  }
  if (body->BookmarkValid(at)) body->GotoBookmark(at);
  // Takes off the separator after the last entry, so the list has separators only between entries.
  if (!out.dates.empty()) out.dates.pop_back();
  // Cuts the last three characters, leaving A','B: the list has no quote at either end, and a
  // single key stands bare.
  if (out.keys.size() >= 3) out.keys.resize(out.keys.size() - 3);
  return out;
}

void TfrmLemi04::StartDateBatch(const TDateChanges& Changes) {
  TdmLemi04* m = dm();
  // With no date changed there is nothing to send and the batch program is not started.
  if (!FBrain || !m || plat::Trim(Changes.dates).empty()) return;
  const WideString date = DateToOrderStr(FDateType, FDateSign, YMDToDate(FieldTextOf(m->cdsMain, u"TE002")));
  // Names and values alternate, each name followed directly by its value, so an entry must be
  // added or removed as a pair.
  const Variant options =
      plat::VarArrayOf({Variant(u"ed01"), Variant(FieldTextOf(m->cdsMain, u"TE001")), Variant(u"ed02"), Variant(date),
                        Variant(u"ed03"), Variant(Changes.dates), Variant(u"ed04"), Variant(Changes.keys)});
  Variant result;
  FBrain->CallWork2(u"LEMB07", plat::VarArrayOf({Variant(1), plat::VarArrayOf({Variant(false), options})}), Variant(),
                    result, false, true);
}

bool TfrmLemi04::DoMySave() {
  TdmLemi04* m = dm();
  if (!m) return TfrmDouble::DoMySave();
  const WideString transfer = DateTransfer();
  TDateChanges changes;
  // Has to come before the inherited save, so that the copied dates go to the server with the
  // lines. The setting is read once, so the steps before and after the save follow the same value.
  if (transfer == u"1") CopyConfirmedDates();
  // The lists are made from the lines as they go to the server, but the
  // batch program starts only once they are there: a refused save starts
  // nothing.
  if (transfer == u"2") changes = DateChanges();
  const bool saved = TfrmDouble::DoMySave();
  if (saved && transfer == u"2") StartDateBatch(changes);
  return saved;
}
