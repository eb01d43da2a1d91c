// The return's commands that open other programs through the shell, the
// allowance print and the dialogs of invoice numbers, signature and
// journal kind. The programs opened are not this window's: what they get
// is the condition built from the return on screen (every value a quoted
// literal) and the action they open in; their answers are not read.
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCommands.h"
#include "modules/sales/vori09/VORI09RF.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "modules/sales/vori09/Vori09JF.h"
#include "modules/sales/vori09/Vori09ZF.h"
#include "platform/core/DateTime.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

namespace {

// The document kind of a multi-party-trade return.
constexpr char16_t kCmd09TradeKind[] = u"29";

// A field of the header, or of the current line; empty without a record.
WideString Cmd09Value(plat::data::ClientDataSet* ds, plat::WideView name) {
  // Callers pass a null data set when there is no data module, so the button handlers need no
  // check of their own; their conditions then hold empty values.
  if (!ds || !ds->Active() || ds->IsEmpty()) return WideString();
  plat::data::Field* f = ds->FindField(name);
  return f ? f->AsWideString() : WideString();
}

// The return's key as the batch programs take it: the type padded to 4,
// "-", the number padded to 11.
WideString Cmd09Key(const WideString& type, const WideString& number) {
  // Type "231" and number "20240001" give 16 characters: four for the type, the hyphen, and eleven
  // for the number.
  return PadRightStr(type, {4}) + u"-" + PadRightStr(number, {11});
}

// A "YYYYMMDD" text in the company's date order; empty for no date.
WideString Cmd09ShownDate(const TdmVori09& m, const WideString& ymd) {
  const plat::DateTime date = YMDToDate(ymd);
  // The zero test keeps an empty date from being formatted as if it were a real day.
  return date.value == 0 ? WideString() : DateToOrderStr(m.DateType(), m.DateSign(), date);
}

// The consignment notes of TI102: one number as it stands; a list as an
// empty value, every part a comma ends, and the text after the last comma
// when there is any.
std::vector<WideString> Cmd09NoteNumbers(const WideString& notes) {
  // An empty TI102 also leaves here, as one empty element. The result therefore has at least one
  // entry, which the IN list of btnVORI31Click needs to be valid SQL.
  if (notes.find(u',') == WideString::npos) return {notes};
  // "A1,A2" gives "", "A1", "A2": the loop adds "A1", the tail adds "A2". "A1,A2," gives the same
  // three, both added by the loop.
  std::vector<WideString> out{WideString()};
  std::size_t start = 0;
  for (std::size_t comma = notes.find(u','); comma != WideString::npos; comma = notes.find(u',', start)) {
    out.push_back(notes.substr(start, comma - start));
    start = comma + 1;
  }
  // After a trailing comma start equals the length of the text, so no extra empty part is added.
  if (start < notes.size()) out.push_back(notes.substr(start));
  return out;
}

}  // namespace

// ---- Multi-party trade -----------------------------------------------------------------

namespace {

// Packs the padded key into the preset "me01", the shape all the trade buttons send. Without a
// data module the key is just padding around the hyphen.
Variant Cmd09TradeCondition(TdmVori09* m) {
  const WideString key =
      Cmd09Key(Cmd09Value(m ? m->cdsMain : nullptr, u"TI001"), Cmd09Value(m ? m->cdsMain : nullptr, u"TI002"));
  return salescmd::Batch(1, salescmd::Preset({Variant(u"me01"), Variant(key)}));
}

// For programs that take presets instead of a where condition. The answer variable exists only
// because CallWork2 asks for one, and without a broker nothing happens.
void Cmd09StartBatch(TBrokers* brain, plat::WideView program, const Variant& condition,
                     const Variant& action = Variant()) {
  if (!brain) return;
  Variant result;
  brain->CallWork2(program, condition, action, result, false, true);
}

// Counterpart of Cmd09StartBatch for programs opened on a where condition, through CallWork.
// Callers that leave the action out get Action(0, 4).
void Cmd09Start(TBrokers* brain, plat::WideView program, const Variant& condition,
                const Variant& action = salescmd::Action(0, 4)) {
  if (!brain) return;
  Variant result;
  brain->CallWork(program, condition, action, result, true);
}

}  // namespace

// Starts the program whatever the return's kind or status; the tests on TI001C2, TI019 and TI043
// are made only in btnDUXB0509Click and btnDUXB09_1Click.
void TfrmVori09::btnDUXB05Click(plat::Component*) { Cmd09StartBatch(FBrain, u"DUXB05", Cmd09TradeCondition(dm())); }

void TfrmVori09::btnDUXB09Click(plat::Component*) { Cmd09StartBatch(FBrain, u"DUXB09", Cmd09TradeCondition(dm())); }

// Picks the program from TI043, and only for a trade return whose TI019 is "Y". Upper and lower
// case differ here: "N" or "U" starts DUXB05, "Y" or "u" starts DUXB09, any other value neither.
void TfrmVori09::btnDUXB0509Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m) return;
  const auto head = [m](plat::WideView name) { return Cmd09Value(m->cdsMain, name); };
  // A lambda and not a stored flag, so the header is read afresh at the second test, after the
  // first program may have run.
  const auto tradeConfirmed = [&] { return head(u"TI001C2") == kCmd09TradeKind && head(u"TI019") == u"Y"; };
  WideString transfer = head(u"TI043");
  if (tradeConfirmed() && (transfer == u"N" || transfer == u"U"))
    Cmd09StartBatch(FBrain, u"DUXB05", Cmd09TradeCondition(m));
  // Read again: the two status sets do not meet, so at most one starts.
  transfer = head(u"TI043");
  if (tradeConfirmed() && (transfer == u"Y" || transfer == u"u"))
    Cmd09StartBatch(FBrain, u"DUXB09", Cmd09TradeCondition(m));
}

void TfrmVori09::btnDUXB09_1Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m) return;
  const auto head = [m](plat::WideView name) { return Cmd09Value(m->cdsMain, name); };
  // Here "U" leads to DUXB09, whereas btnDUXB0509Click sends the same status to DUXB05; do not
  // merge the two handlers on the strength of their names.
  if (head(u"TI001C2") == kCmd09TradeKind && head(u"TI043") == u"U" && head(u"TI019") == u"Y")
    Cmd09StartBatch(FBrain, u"DUXB09", Cmd09TradeCondition(m));
}

// ---- Inquiries -------------------------------------------------------------------------

namespace {

// Reads what stands in the control, which can differ from the field while an edit is not yet taken
// over. The cast of a null pointer is null, so one test covers both an unknown name and a
// component that is no control.
WideString Cmd09EditText(TfrmVori09& w, plat::WideView name) {
  auto* control = dynamic_cast<plat::ui::Control*>(w.FindComponent(name));
  return control ? control->Text() : WideString();
}

}  // namespace

void TfrmVori09::BTNVORI01Click(plat::Component*) {
  Cmd09Start(FBrain, u"VORI01", salescmd::Equals(u"COPMA.MA001", Cmd09EditText(*this, u"edTI004")));
}

// Takes the item of the current line; with no line the condition compares with an empty value.
void TfrmVori09::BTNYEFI18Click(plat::Component*) {
  TdmVori09* m = dm();
  Cmd09Start(FBrain, u"YEFI18", salescmd::Equals(u"INVMB.MB001", Cmd09Value(m ? m->cdsBody1 : nullptr, u"TJ004")));
}

void TfrmVori09::BTNCOPMB02Click(plat::Component*) {
  TdmVori09* m = dm();
  // The date comes from the header's field while the other two values come from the edits on
  // screen; it is handed over twice, as third and fourth value.
  const Variant date(Cmd09Value(m ? m->cdsMain : nullptr, u"TI034"));
  F2openWin(u"COPMB", u"02",
            plat::VarArrayOf(
                {Variant(Cmd09EditText(*this, u"edTI004")), Variant(Cmd09EditText(*this, u"edTI008")), date, date}),
            u"", false, false, u"", 0);
}

void TfrmVori09::BtnVORI06Click(plat::Component*) {
  TdmVori09* m = dm();
  const auto line = [m](plat::WideView name) { return Cmd09Value(m ? m->cdsBody1 : nullptr, name); };
  // Only type and number of the linked order are used, not its line TJ020, so the whole order is
  // shown.
  Cmd09Start(FBrain, u"VORI06",
             salescmd::AllOf(
                 {salescmd::Equals(u"COPTC.TC001", line(u"TJ018")), salescmd::Equals(u"COPTC.TC002", line(u"TJ019"))}));
}

void TfrmVori09::BtnVORI08Click(plat::Component*) {
  TdmVori09* m = dm();
  const auto line = [m](plat::WideView name) { return Cmd09Value(m ? m->cdsBody1 : nullptr, name); };
  Cmd09Start(FBrain, u"VORI08",
             salescmd::AllOf(
                 {salescmd::Equals(u"COPTG.TG001", line(u"TJ015")), salescmd::Equals(u"COPTG.TG002", line(u"TJ016"))}));
}

// Finds the receivables in two steps: the pair stored on the current line, and failing that a
// query for those that refer to this return. The result is a where condition for HUVI02.
void TfrmVori09::BtnPYXI02Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  const auto settlement = [](const WideString& type, const WideString& number) {
    return salescmd::AllOf({salescmd::Equals(u"ACRTA.TA001", type), salescmd::Equals(u"ACRTA.TA002", number)});
  };
  const WideString type = Cmd09Value(m->cdsBody1, u"TJ025"), number = Cmd09Value(m->cdsBody1, u"TJ026");
  WideString where;
  // Half a pair is not enough; with either part blank the query decides.
  if (!type.empty() && !number.empty()) {
    where = settlement(type, number);
  } else {
    // The receivables that bill the return, voided ones left out.
    const Variant answer = admtb::SimpleSqlOn(
        *FBrain, FBrain->DataBase(),
        u"SELECT TB001, TB002 FROM $$ACRTB WHERE TB005 = :TB005 AND TB006 = :TB006 AND TB012 <> 'V' ORDER BY TB001, "
        u"TB002",
        u"TB001,TB002", {Variant(Cmd09Value(m->cdsMain, u"TI001")), Variant(Cmd09Value(m->cdsMain, u"TI002"))});
    // With no rows the incomplete pair is used all the same. It keeps the condition from being
    // empty, which would put no restriction on the program opened.
    if (answer.IsEmptyOrNull() || !plat::VarIsArray(answer)) {
      where = settlement(type, number);
    } else {
      // Two rows (A, 1) and (B, 2) become "(A and 1) OR (B and 2)", each pair in its own brackets.
      // The query is not distinct, so a receivable with several matching rows repeats its pair,
      // which changes nothing in an OR.
      for (const Variant& row : salesanswers::AnswerRows(answer))
        where += (where.empty() ? u"(" : u" OR (") +
                 settlement(salesanswers::AnswerText(row, 0), salesanswers::AnswerText(row, 1)) + u")";
    }
  }
  Cmd09Start(FBrain, u"HUVI02", where);
}

// Each note is quoted separately: a TI102 of "A1,A2" ends as IN ('', 'A1', 'A2'). Quoting the
// field as a whole would look for one note with a comma in its number.
void TfrmVori09::btnVORI31Click(plat::Component*) {
  TdmVori09* m = dm();
  const auto head = [m](plat::WideView name) { return Cmd09Value(m ? m->cdsMain : nullptr, name); };
  WideString list;
  for (const WideString& note : Cmd09NoteNumbers(head(u"TI102")))
    list += (list.empty() ? u"" : u", ") + QuoteWideStr(note, u'\'');
  Cmd09Start(FBrain, u"VORI31",
             salescmd::AllOf({salescmd::Equals(u"COPUU.UU001", head(u"TI100")), u"COPUU.UU008 IN (" + list + u")"}));
}

void TfrmVori09::btnVORQ02Click(plat::Component*) {
  TdmVori09* m = dm();
  Cmd09Start(FBrain, u"VORQ02", salescmd::Equals(u"INVMB.MB001", Cmd09Value(m ? m->cdsBody1 : nullptr, u"TJ004")));
}

void TfrmVori09::dxBarButton1Click(plat::Component*) {
  TdmVori09* m = dm();
  const auto line = [m](plat::WideView name) { return Cmd09Value(m ? m->cdsBody1 : nullptr, name); };
  // The condition stays empty; the order's type and number travel inside the action, padded to 4
  // and 11 as two separate values.
  Cmd09Start(FBrain, u"VORQ03", Variant(u""),
             salescmd::Action(10, 0,
                              plat::VarArrayOf({Variant(PadRightStr(line(u"TJ018"), {4})),
                                                Variant(PadRightStr(line(u"TJ019"), {11}))})));
}

// Looks up the voucher linked to the return for the kind held after the dialog, and opens ZULI10
// on it. The dialog has to come before the lookup because kind is one of its keys.
void TfrmVori09::btnZULI10Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m) return;
  int kind = 1;
  ShowVORI09RF(this, kind);
  const WideString type = Cmd09Value(m->cdsMain, u"TI001"), number = Cmd09Value(m->cdsMain, u"TI002");
  Variant link;
  // The tests run from left to right: FieldByName is reached only on an open header, and the
  // answer is examined only when the lookup succeeded.
  const bool linked = m->cdsMain->Active() &&
                      m->GetCheckData(m->cdsMain->FieldByName(u"TI001"), u"AJSTA", u"04",
                                      plat::VarArrayOf({Variant(type), Variant(number), Variant(kind)}), link) &&
                      salesanswers::AnswerFound(link);
  // Without a link the program still opens, on a condition no voucher meets.
  const auto value = [&](int i) { return linked ? salesanswers::AnswerText(link, i) : WideString(); };
  // Elements 1 to 3 of the link identify the voucher. Not linked, all three are compared with
  // empty text.
  Cmd09Start(FBrain, u"ZULI10",
             salescmd::AllOf({salescmd::Equals(u"ACTTA.TA001", value(1)), salescmd::Equals(u"ACTTA.TA002", value(2)),
                              salescmd::Equals(u"ACTTA.TA041", value(3))}));
}

// ---- Batch programs and commission -----------------------------------------------------

void TfrmVori09::btnVORB33Click(plat::Component*) {
  TdmVori09* m = dm();
  // Returns a Variant, unlike the helpers of the same name elsewhere, so values go straight into
  // the presets; the two that need padding are turned back into text first.
  const auto head = [m](plat::WideView name) { return Variant(Cmd09Value(m ? m->cdsMain : nullptr, name)); };
  // Each preset pairs a name with its value. Type and number go in separately, without the hyphen
  // of Cmd09Key, and TI102 goes in whole, its commas left for the other program.
  const Variant presets = plat::VarArrayOf({
      salescmd::Preset({Variant(u"cbo01"), Variant(4)}),
      salescmd::Preset({Variant(u"ed02"), head(u"TI003")}),
      salescmd::Preset({Variant(u"ed03"), Variant(PadRightStr(plat::VarToStr(head(u"TI001")), {4}))}),
      salescmd::Preset({Variant(u"ed04"), Variant(PadRightStr(plat::VarToStr(head(u"TI002")), {11}))}),
      salescmd::Preset({Variant(u"sp05"), head(u"TI004")}),
      salescmd::Preset({Variant(u"cbo15"), Variant(0)}),
      salescmd::Preset({Variant(u"ed07"), head(u"TI100")}),
      salescmd::Preset({Variant(u"ed17"), head(u"TI102")}),
  });
  // Batch and Action both get 0 here, while the trade buttons use Batch(1) and no action.
  Cmd09StartBatch(FBrain, u"VORB33", salescmd::Batch(0, presets), salescmd::Action(0, 0));
}

// Opens the commission program on this return's key and tells it, as PROGRAMID, which program
// called. The return is reloaded once the call comes back.
void TfrmVori09::btnVORI46Click(plat::Component*) {
  TdmVori09* m = dm();
  const auto head = [m](plat::WideView name) { return Cmd09Value(m ? m->cdsMain : nullptr, name); };
  Cmd09Start(FBrain, u"VORI46",
             salescmd::AllOf({salescmd::Equals(u"TI001", head(u"TI001")), salescmd::Equals(u"TI002", head(u"TI002"))}),
             salescmd::Action(10, 0, salescmd::NamedValues({{u"PROGRAMID", GetProgramID()}})));
  // The commission program may have changed the return's commission rows.
  DoMyRefresh();
  // These two follow the refresh so that the rights and buttons are set for the return as
  // reloaded, not as it was before the call.
  SetPowerFlags();
  SetButtomState();
}

// ---- Dialogs of this window ------------------------------------------------------------

void TfrmVori09::btnEditTJ041Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !m->cdsMain->Active()) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const WideString type = Cmd09Value(head, u"TI001"), number = Cmd09Value(head, u"TI002");
  // Booked for revenue or cost, or billed by a receivable: the invoice
  // number and date stay as booked.
  FCHECK_ACRTA = Cmd09Value(head, u"TI031") == u"Y" || Cmd09Value(head, u"TI032") == u"Y";
  Variant billed;
  // This lookup can only turn the flag on. A return booked by neither TI031 nor TI032 still counts
  // as fixed once a receivable is found.
  if (m->GetCheckData(head->FieldByName(u"TI001"), u"COPTI", u"03", plat::VarArrayOf({Variant(type), Variant(number)}),
                      billed) &&
      salesanswers::AnswerFound(billed))
    FCHECK_ACRTA = true;

  // Both states are saved before either set is made writable; saved afterwards, they would hold
  // false and the restore would leave the data open to editing.
  FMainReadOnly = head->ReadOnly();
  FBody1ReadOnly = body->ReadOnly();
  head->SetReadOnly(false);
  body->SetReadOnly(false);
  // Puts the read-only states back on leaving the method, also when the dialog throws, so the sets
  // are writable only while ShowVori09ZF runs.
  plat::ScopeExit restore([this, head, body] {
    head->SetReadOnly(FMainReadOnly);
    body->SetReadOnly(FBody1ReadOnly);
  });
  ShowVori09ZF(this);
}

void TfrmVori09::btnNOJI18Click(plat::Component*) {}

void TfrmVori09::btnSignatureClick(plat::Component*) {
  TdmVori09* m = dm();
  // Trimmed here, so the dialog gets a key such as "231-20240001" and not the padded form of
  // Cmd09Key. Without a record it is just "-".
  const auto head = [m](plat::WideView name) { return plat::Trim(Cmd09Value(m ? m->cdsMain : nullptr, name)); };
  Variant result;
  ShowVori09JF(this, FPicPath, head(u"TI001") + u"-" + head(u"TI002"), result, 0);
}

// ---- Allowance print -------------------------------------------------------------------

void TfrmVori09::btnCallVORR75_AClick(plat::Component*) { CallVORR75(false); }

// Same print as the other button, but with xDirect set; CallVORR75 explains the difference.
void TfrmVori09::btnCallVORR75_BClick(plat::Component*) { CallVORR75(true); }

// Hands the return's key, dates and customer to VORR75 as presets. xDirect changes three things
// that belong together: Batch gets 1 instead of 0, Action 6 instead of 0, and the last preset
// carries "VORI09" instead of empty text.
void TfrmVori09::CallVORR75(bool xDirect) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  const auto head = [m](plat::WideView name) { return Cmd09Value(m->cdsMain, name); };
  // The company's print setting of its allowances, where it issues
  // e-invoices itself; otherwise every element of it counts as empty.
  Variant setting;
  // The broker is asked only when the three tests before it hold. If it reports failure, whatever
  // it left in setting is dropped so that no part of it reaches the presets.
  if (FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN") && F_EINMA002 == u"Y" &&
      !FBrain->CheckValue(u"QXRIM", u"01",
                          plat::VarArrayOf({Variant(FBrain->CompanyID()), Variant(FTAXMB001), Variant(FTAXMB001),
                                            Variant(FTAXMB001), Variant(u"2")}),
                          setting))
    setting = Variant();
  // With no setting, the presets below come out as "2" for cboMA103, "N" for chk01 and empty for
  // cboFormStyleName.
  const auto element = [&setting](int i) { return salesanswers::AnswerText(setting, i); };

  // No hyphen between the parts: 4 and 11 make 15 characters, so Cmd09Key, which gives 16, cannot
  // be used here.
  const Variant key(PadRightStr(head(u"TI001"), {4}) + PadRightStr(head(u"TI002"), {11}));
  const Variant documentDate(Cmd09ShownDate(*m, head(u"TI034")));
  const Variant returnDate(Cmd09ShownDate(*m, head(u"TI003")));
  const Variant customer(head(u"TI004"));
  // Key, dates and customer are each given twice, which confines the print to this one return.
  const Variant options = plat::VarArrayOf({
      salescmd::Preset({Variant(u"me06"), Variant(DateToOrderStr(m->DateType(), m->DateSign(), plat::Today()))}),
      salescmd::Preset({Variant(u"edMA001"), Variant(FTAXMB001)}),
      salescmd::Preset({Variant(u"cboMA103"), Variant(element(0) == u"1" ? u"0" : u"2")}),
      salescmd::Preset({Variant(u"chk01"), Variant(element(5) == u"Y" || element(6) == u"Y" ? u"Y" : u"N")}),
      salescmd::Preset({Variant(u"spTI001C"), key, key, Variant(u"Y")}),
      salescmd::Preset({Variant(u"spTI034"), documentDate, documentDate}),
      salescmd::Preset({Variant(u"spTI003"), returnDate, returnDate}),
      salescmd::Preset({Variant(u"spTI004"), customer, customer, Variant(u"Y")}),
      salescmd::Preset({Variant(u"cboTI048"), Variant(u"2")}),
      salescmd::Preset({Variant(u"cboFormStyleName"), Variant(element(11))}),
      salescmd::Preset({Variant(u""), Variant(xDirect ? u"VORI09" : u"")}),
  });
  Cmd09StartBatch(FBrain, u"VORR75", salescmd::Batch(xDirect ? 1 : 0, options), salescmd::Action(xDirect ? 6 : 0, 0));
}
