// The order window's commands that look at the order or its current line
// from another program: the shell starts the program with a condition over
// the target's tables (every value a quoted literal) or, for a batch
// program, with the presets of its option controls, and with the action the
// target opens in. Some open a pick window, the credit balance, or re-send
// the order to the EBO transfer.
#include <exception>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCommands.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "modules/sales/vori06/Vori06FF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::data::Field;

namespace {

// Compared with FDBVersion as text in btnHUVI61Click; databases with a lower tag do not open
// HUVI61.
constexpr char16_t kCommandsMultiPeriodVersion[] = u"HXDB15.0.0020";

}  // namespace

// Type and number are padded to 4 and 11 places, so both stand at fixed positions in the key. Type
// "A10" and number "12345" with "-" give "A10 -12345" followed by six blanks.
WideString TfrmVori06::OrderKey(plat::WideView xSeparator) const {
  return PadRightStr(Head(u"TC001"), {4}) + WideString(xSeparator) + PadRightStr(Head(u"TC002"), {11});
}

// The program's answer is dropped. A command that must show what the program did to the order has
// to read it again through RefreshAfterProgram.
void TfrmVori06::StartProgram(plat::WideView xProgram, const Variant& xCond, const Variant& xAction) {
  Variant result;
  FBrain->CallWork(xProgram, xCond, xAction, result, true);
}

// Batch programs go through CallWork2, and their answer is dropped as in StartProgram.
void TfrmVori06::StartBatch(plat::WideView xProgram, const Variant& xCond, const Variant& xAction) {
  Variant result;
  FBrain->CallWork2(xProgram, xCond, xAction, result, false, true);
}

// The order is read again first, so that the power flags and then the buttons are set from the new
// record and not from the one shown before.
void TfrmVori06::RefreshAfterProgram() {
  DoMyRefresh();
  SetPowerFlags();
  SetButtomState();
}

// ---- Change history and pick windows ---------------------------------------------------

void TfrmVori06::btnViewHisClick(plat::Component*) {
  // The pick window's condition takes the line's key twice over, so the three parts are read once
  // and repeated.
  const Variant line[] = {Variant(Line(u"TD001")), Variant(Line(u"TD002")), Variant(Line(u"TD003"))};
  F2openWin(u"COPTE", u"02", plat::VarArrayOf({line[0], line[1], line[2], line[0], line[1], line[2]}), u"", false,
            false, u"", 0);
}

// Without the line's sequence number, which btnViewHisClick adds, the window is asked for the
// order as a whole.
void TfrmVori06::btnVORI07Click(plat::Component*) {
  const Variant type(Line(u"TD001")), number(Line(u"TD002"));
  F2openWin(u"COPTE", u"10", plat::VarArrayOf({type, number, type, number}), u"", false, false, u"", 0);
}

// TC004 and TC008 come from the edit controls, the item from the current line of the data set.
void TfrmVori06::BTNCOPTH01Click(plat::Component*) {
  F2openWin(u"COPTH", u"01",
            plat::VarArrayOf({Variant(EditText(u"edTC004")), Variant(Line(u"TD004")), Variant(EditText(u"edTC008"))}),
            u"", false, false, u"", 0);
}

void TfrmVori06::BTNCOPMB02Click(plat::Component*) {
  // The same TC039 fills both date places of the condition.
  const Variant date(Head(u"TC039"));
  F2openWin(u"COPMB", u"02",
            plat::VarArrayOf({Variant(EditText(u"edTC004")), Variant(EditText(u"edTC008")), date, date}), u"", false,
            false, u"", 0);
}

void TfrmVori06::btnHUVI02Click(plat::Component*) {
  F2openWin(u"ACRTA", u"17", plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002"))}), u"", false, false,
            u"", 0);
}

void TfrmVori06::btnINVTF10Click(plat::Component*) {
  F2openWin(u"INVTF", u"15",
            plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002")), Variant(Line(u"TD003"))}), u"", false,
            false, u"", 0);
}

// The picked row decides the program: "1" in its first column opens VORI49 by one key, any other
// value opens VORI50 by two. A row {"1", "A01"} gives COPWC.WC001 = 'A01'; {"2", "A01", "0001"}
// gives COPWE.WE001 = 'A01' and COPWE.WE002 = '0001'.
void TfrmVori06::btnCallVORI4950Click(plat::Component*) {
  const Variant main(Head(u"TC167"));
  const Variant picked = F2openWin(u"COPWE", u"05", plat::VarArrayOf({main, main}), u"", false, false, u"", 0);
  // An answer that is no array, or an array without rows, means nothing was picked and no program
  // starts.
  if (!plat::VarIsArray(picked) || plat::VarArrayHighBound(picked, 1) < plat::VarArrayLowBound(picked, 1)) return;
  // Only the first picked row counts, even if the window returns several.
  const Variant row = picked[plat::VarArrayLowBound(picked, 1)];
  if (salesanswers::AnswerText(row, 0) == u"1")
    StartProgram(u"VORI49", salescmd::Equals(u"COPWC.WC001", salesanswers::AnswerText(row, 1)), salescmd::Action(0, 4));
  else
    StartProgram(u"VORI50",
                 salescmd::AllOf({salescmd::Equals(u"COPWE.WE001", salesanswers::AnswerText(row, 1)),
                                  salescmd::Equals(u"COPWE.WE002", salesanswers::AnswerText(row, 2))}),
                 salescmd::Action(0, 4));
}

// ---- Multi-party trade -----------------------------------------------------------------

void TfrmVori06::btnVORI12Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  const WideString type = Line(u"TD001"), number = Line(u"TD002"), seq = Line(u"TD003");
  // A line whose key is not complete has no record to look for, so the click does nothing.
  if (type.empty() || number.empty() || seq.empty()) return;
  if (!m->AdvCheck(m->cdsBody1->FieldByName(u"TD001"), u"MTPTD", u"01", u"",
                   plat::VarArrayOf({Variant(type), Variant(number), Variant(seq)}), u"N")) {
    FBrain->ZqMessage(u"E", u"100430", {Variant(u"")});
    return;
  }
  Variant order;
  // The status is asked for anew instead of being taken from the loaded record, which may be older
  // than the database.
  if (!m->GetCheckData(m->cdsMain->FieldByName(u"TC001"), u"COPTC", u"03",
                       plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002"))}), order))
    return;
  const WideString status = salesanswers::AnswerText(order, 1);
  // All four conditions must hold: the edit right, an order found, status "n" or "N", and TD016
  // still "N". A line closed by CheckField, with TD016 set to "Y", therefore opens with action 0
  // instead of 8.
  const bool editable =
      EditPower && salesanswers::AnswerFound(order) && (status == u"n" || status == u"N") && Line(u"TD016") == u"N";
  const WideString condition = salescmd::AllOf(
      {salescmd::Equals(u"TD001", type), salescmd::Equals(u"TD002", number), salescmd::Equals(u"TD003", seq)});
  StartProgram(u"VORI12", condition, salescmd::Action(editable ? 8 : 0, 0));
}

void TfrmVori06::btnDUXB01Click(plat::Component*) {
  // Each preset pairs the name of an option control in DUXB01 with its value. This key pads only
  // the type and leaves the number as it is, unlike OrderKey.
  const Variant presets = plat::VarArrayOf(
      {salescmd::Preset({Variant(u"cbo01"), Variant(u"1")}),
       salescmd::Preset({Variant(u"sp02"), Variant(PadRightStr(Head(u"TC001"), {4}) + Head(u"TC002"))}),
       salescmd::Preset({Variant(u"cbo06"), Variant(u"1")})});
  StartBatch(u"DUXB01", salescmd::Batch(1, presets));
}

void TfrmVori06::btnDUXB03Click(plat::Component*) {
  StartBatch(u"DUXB03", salescmd::Batch(1, salescmd::Preset({Variant(u"me01"), Variant(OrderKey(u"-"))})));
}

// Starts the reversal batch unless the order has change history.
void TfrmVori06::btnDUXB07Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  Variant history;
  // The batch is refused only when the lookup answers, finds a record and its element 1 is filled.
  // Abort then raises, so StartBatch is not reached.
  if (m->GetCheckData(m->cdsMain->FieldByName(u"TC001"), u"COPTE", u"01",
                      plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002"))}), history) &&
      salesanswers::AnswerFound(history) && !salesanswers::AnswerText(history, 1).empty()) {
    FBrain->ZqMessage(u"E", u"100583", {Variant(u"")});
    plat::Abort();
  }
  StartBatch(u"DUXB07", salescmd::Batch(1, salescmd::Preset({Variant(u"me01"), Variant(OrderKey(u"-"))})));
}

namespace {
// A reversal is refused once the transferred order went on (check COPTC
// "09" finds what followed it).
bool Vori06ReversalRefused(TdmVori06& m, const WideString& type, const WideString& number) {
  // Both reversal buttons below share this test; btnDUXB07Click asks check COPTE "01" instead. All
  // three parts must hold for a refusal, so an order with nothing after it passes.
  Variant after;
  return m.GetCheckData(m.cdsMain->FieldByName(u"TC001"), u"COPTC", u"09",
                        plat::VarArrayOf({Variant(type), Variant(number)}), after) &&
         salesanswers::AnswerFound(after) && !salesanswers::AnswerText(after, 1).empty();
}
}  // namespace

// One button for both directions: the transfer state in TC050 picks DUXB03 to transfer or DUXB07
// to reverse, and any other state starts nothing.
void TfrmVori06::btnDUXB0307Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  // Read once before either batch starts. The two state lists do not overlap, so one click runs at
  // most one batch, even if DUXB03 changes TC050 on the server.
  const WideString transfer = Head(u"TC050");
  const bool trade = Head(u"TC001C2") == u"27" && Head(u"TC027") == u"Y";
  const Variant condition = salescmd::Batch(1, salescmd::Preset({Variant(u"me01"), Variant(OrderKey(u"-"))}));
  // Letter case matters: "U" leads to the transfer here, "u" to the reversal below.
  if (trade && (transfer == u"N" || transfer == u"U" || transfer == u"n")) StartBatch(u"DUXB03", condition);
  if (trade && (transfer == u"Y" || transfer == u"u")) {
    if (Vori06ReversalRefused(*m, Head(u"TC001"), Head(u"TC002"))) {
      FBrain->ZqMessage(u"E", u"100583", {Variant(u"")});
      plat::Abort();
    }
    StartBatch(u"DUXB07", condition);
  }
}

void TfrmVori06::btnDUXB07_1Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  // Handles the state "U", for which btnDUXB0307Click starts DUXB03; this button lets such an
  // order be reversed instead. Orders outside that state are passed over without a message.
  if (Head(u"TC001C2") != u"27" || Head(u"TC050") != u"U" || Head(u"TC027") != u"Y") return;
  if (Vori06ReversalRefused(*m, Head(u"TC001"), Head(u"TC002"))) {
    FBrain->ZqMessage(u"E", u"100583", {Variant(u"")});
    plat::Abort();
  }
  StartBatch(u"DUXB07", salescmd::Batch(1, salescmd::Preset({Variant(u"me01"), Variant(OrderKey(u"-"))})));
}

// ---- Inquiries -------------------------------------------------------------------------

void TfrmVori06::btnCall_YEFQ01Click(plat::Component*) {
  const WideString item = Line(u"TD004");
  // A line without an item would give a condition on an empty MB001, so nothing is opened.
  if (item.empty()) return;
  // The action also carries this program's name and the line's TD007, which the condition on the
  // item alone cannot hold.
  StartProgram(u"YEFQ01", salescmd::Equals(u"INVMB.MB001", item),
               salescmd::Action(10, 4, plat::VarArrayOf({Variant(u"VORI06"), Variant(Line(u"TD007"))})));
}

void TfrmVori06::BTNVORI01Click(plat::Component*) {
  // The customer is taken from the edit control, while btnVORQ01Click reads it from the order's
  // record.
  StartProgram(u"VORI01", salescmd::Equals(u"COPMA.MA001", EditText(u"edTC004")), salescmd::Action(0, 4));
}

void TfrmVori06::BTNYEFI18Click(plat::Component*) {
  StartProgram(u"YEFI18", salescmd::Equals(u"INVMB.MB001", Line(u"TD004")), salescmd::Action(0, 4));
}

void TfrmVori06::BTNVORI05Click(plat::Component*) {
  // TD017 and TD018 of the current line hold the key of the COPTA record it refers to.
  StartProgram(u"VORI05",
               salescmd::AllOf({salescmd::Equals(u"COPTA.TA001", Line(u"TD017")),
                                salescmd::Equals(u"COPTA.TA002", Line(u"TD018"))}),
               salescmd::Action(0, 4));
}

void TfrmVori06::btnVORQ01Click(plat::Component*) {
  StartProgram(u"VORQ01", salescmd::Equals(u"COPMA.MA001", Head(u"TC004")), salescmd::Action(0, 4));
}

void TfrmVori06::BTNWUFI20Click(plat::Component*) {
  // The program opens only with FCREATE_EINCHECK on and MQ069C at "Y"; otherwise the click ends
  // without a message.
  if (!FCREATE_EINCHECK || Head(u"MQ069C") != u"Y") return;
  StartProgram(
      u"WUFI20",
      salescmd::AllOf({salescmd::Equals(u"EPSTS.TS001", Line(u"TD017")),
                       salescmd::Equals(u"EPSTS.TS002", Line(u"TD018")), salescmd::Equals(u"EPSTS.TS054", u"Y")}),
      salescmd::Action(0, 4));
}

void TfrmVori06::btnGUPQ01Click(plat::Component*) {
  // This target gets no table condition but a text of its own form: "21", the control character 3
  // as separator, then the order key of 4 and 11 places without a dash.
  StartProgram(u"GUPQ01", Variant(u"21" + WideString(1, u'\x0003') + OrderKey()), salescmd::Action(0, 4));
}

void TfrmVori06::btnVORQ05Click(plat::Component*) {
  StartProgram(u"VORQ05",
               salescmd::AllOf({salescmd::Equals(u"COPTC.TC001", Head(u"TC001")),
                                salescmd::Equals(u"COPTC.TC002", Head(u"TC002"))}),
               salescmd::Action(0, 4));
}

void TfrmVori06::dxBarButton3Click(plat::Component*) {
  // The condition stays empty; the padded type and number travel in the action's values instead.
  StartProgram(u"VORQ03", Variant(u""),
               salescmd::Action(10, 0,
                                plat::VarArrayOf({Variant(PadRightStr(Head(u"TC001"), {4})),
                                                  Variant(PadRightStr(Head(u"TC002"), {11}))})));
}

// Shows the customer's credit figures beside the captions kept in Memo3. Captions and values are
// matched by position only.
void TfrmVori06::BTNCreditCtrlClick(plat::Component*) {
  const Variant credit = FBrain->GetCounter(u"CreditCtrl", plat::VarArrayOf({Variant(Head(u"TC004"))}));
  std::vector<Variant> labels;
  if (Memo3)
    for (std::size_t i = 0; i < Memo3->Lines().Count(); ++i) labels.emplace_back(Memo3->Lines()[i]);
  std::vector<Variant> values;
  // Element 9 is shown fifth, between elements 3 and 4, and element 8 is left out. The lines of
  // Memo3 must follow this same order, or figures appear under the wrong caption.
  for (int i : {0, 1, 2, 3, 9, 4, 5, 6, 7}) {
    const int at = plat::VarIsArray(credit) ? plat::VarArrayLowBound(credit, 1) + i : -1;
    // A missing element becomes 0, so the window gets nine values whatever the answer's length. An
    // answer of eight elements, 0 to 7, shows 0 only in fifth place.
    values.push_back(at >= 0 && at <= plat::VarArrayHighBound(credit, 1) ? credit[at] : Variant(0));
  }
  F2Metric(Variant(plat::VarArray::Of(std::move(labels))), Variant(plat::VarArray::Of(std::move(values))));
}

// ---- Multi-period, loans, commission and the sales batch --------------------------------

void TfrmVori06::btnHUVI61Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  if (Head(u"TC027") != u"Y" || Head(u"TC153") != u"Y" || FDBVersion < kCommandsMultiPeriodVersion) return;
  const Variant keys = plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002"))});
  Variant periods;
  // Must come before the check for a new entry, so that an order which already has records opens
  // those instead of starting another set.
  if (m->GetCheckData(m->cdsMain->FieldByName(u"TC001"), u"ACRTQ", u"01", keys, periods) &&
      salesanswers::AnswerFound(periods)) {
    StartProgram(u"HUVI61",
                 salescmd::AllOf({salescmd::Equals(u"ACRTQ.TQ001", EditText(u"edTC001")),
                                  salescmd::Equals(u"ACRTQ.TQ002", EditText(u"edTC002"))}),
                 salescmd::Action(0, 12));
    return;
  }
  Variant order;
  if (m->GetCheckData(m->cdsMain->FieldByName(u"TC002"), u"COPTC", u"32",
                      plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002")), Variant(u"Y")}), order) &&
      salesanswers::AnswerFound(order)) {
    // With no record to search for, the condition is empty and the order's key is handed over as
    // starting values for TQ001 and TQ002.
    StartProgram(
        u"HUVI61", Variant(u""),
        salescmd::Action(7, 0, salescmd::NamedValues({{u"TQ001", Head(u"TC001")}, {u"TQ002", Head(u"TC002")}})));
    return;
  }
  FBrain->ZqMessage(u"E", u"101694", {Variant(m->cdsMain->FieldByName(u"TC002")->DisplayLabel())});
}

// Starts the loan batch with the order's company, customer and key as presets, once the server has
// confirmed that the order is eligible.
void TfrmVori06::btnYEFB16Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  bool eligible = false;
  try {
    eligible = m->AdvCheck(m->cdsMain->FieldByName(u"TC001"), u"COPTC", u"43", u"",
                           plat::VarArrayOf({Variant(Head(u"TC001")), Variant(Head(u"TC002"))}), u"N");
  } catch (const plat::AbortError&) {
    // An abort is a deliberate stop and goes on to the caller. This handler has to stand before
    // the general one, which would otherwise log and report it as a failed check.
    throw;
  } catch (const std::exception& e) {
    // Without an answer the order is not known to be eligible: no loan
    // documents are made for it.
    const WideString text = plat::ExceptionMessage(e);
    // The alert log gets the order key and the error text before the message is shown, so the
    // record is there whatever the person does with the message.
    WriteAlertLog(GetProgramID(), u"YEFB16 " + OrderKey(u"-") + u": " + text, u"D");
    FBrain->ZqMessage(c_sLoanCheckFailedKind, c_sLoanCheckFailedCode, {Variant(OrderKey(u"-")), Variant(text)});
    return;
  }
  if (!eligible) {
    FBrain->ZqMessage(u"E", u"103161", {Variant(u"")});
    return;
  }
  Variant presets;
  // TC153 picks one of two groups of option controls in YEFB16. Both receive TC007, TC004 and the
  // order key, but under different control names, so a change to one group usually needs its twin.
  if (Head(u"TC153") != u"Y")
    presets = plat::VarArrayOf({salescmd::Preset({Variant(u"chk11_1"), Variant(u"Y")}),
                                salescmd::Preset({Variant(u"ed01"), Variant(Head(u"TC007"))}),
                                salescmd::Preset({Variant(u"sp02"), Variant(Head(u"TC004"))}),
                                salescmd::Preset({Variant(u"sp04"), Variant(OrderKey())})});
  else
    presets = plat::VarArrayOf({salescmd::Preset({Variant(u"chk11_2"), Variant(u"Y")}),
                                salescmd::Preset({Variant(u"ed12"), Variant(Head(u"TC007"))}),
                                salescmd::Preset({Variant(u"ed13"), Variant(Head(u"TC004"))}),
                                salescmd::Preset({Variant(u"me14"), Variant(OrderKey())})});
  StartBatch(u"YEFB16", salescmd::Batch(0, presets));
}

void TfrmVori06::btnVORI43Click(plat::Component*) {
  // TC027 at "N" opens VORI43 with action 8, any other value with 0, the same pair btnVORI12Click
  // uses. PROGRAMID tells the target who called.
  StartProgram(
      u"VORI43",
      salescmd::AllOf({salescmd::Equals(u"TC001", Head(u"TC001")), salescmd::Equals(u"TC002", Head(u"TC002"))}),
      salescmd::Action(10, Head(u"TC027") == u"N" ? 8 : 0, salescmd::NamedValues({{u"PROGRAMID", GetProgramID()}})));
  // VORI43 may have changed the order, so its record, flags and buttons are brought up to date.
  RefreshAfterProgram();
}

void TfrmVori06::btnCallVORB09Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m) return;
  // The date goes over in its displayed form, not as the text stored in TC003.
  const Variant date(m->cdsMain->FieldByName(u"TC003")->DisplayText());
  const Variant customer(Head(u"TC004"));
  const Variant key(OrderKey());
  // Date, customer and order key are each given twice, which limits the batch to this one order.
  const Variant presets = plat::VarArrayOf({salescmd::Preset({Variant(u"ed01"), Variant(Head(u"TC007"))}),
                                            salescmd::Preset({Variant(u"sp02"), date, date}),
                                            salescmd::Preset({Variant(u"sp04"), customer, customer, Variant(u"Y")}),
                                            salescmd::Preset({Variant(u"sp03"), key, key, Variant(u"Y")})});
  StartBatch(u"VORB09", salescmd::Batch(0, presets));
}

void TfrmVori06::btnVORB47Click(plat::Component*) {
  const Variant presets = plat::VarArrayOf({salescmd::Preset({Variant(u"sp03"), Variant(OrderKey())}),
                                            salescmd::Preset({Variant(u"cbo01"), Variant(u"1")})});
  // The action here is an array of three unassigned values in place of the default the other batch
  // calls rely on.
  StartBatch(u"VORB47", salescmd::Batch(1, presets), plat::VarArrayOf({Variant(), Variant(), Variant()}));
}

// Puts the order's transfer rows back from 'n' to 'N' so that they are sent again, then reloads
// the order.
void TfrmVori06::btnEBOClick(plat::Component*) {
  const WideString type = Head(u"TC001"), number = Head(u"TC002");
  // Rows whose LA007 holds another state stay untouched, and an order without matching rows is no
  // error. Type and number are bound as parameters, listed in the order the statement names them.
  const admtb::Statement statement{
      u"UPDATE $$EBOLA SET LA007 = 'N' WHERE LA001 = 'COPTC' AND LA007 = 'n' AND LA002 = :TYPE AND LA003 = :NUMBER "
      u"AND LA008 = '2'",
      {Variant(type), Variant(number)}};
  try {
    admtb::RunStatements(*FBrain, {statement});
  } catch (const plat::AbortError&) {
    // Kept ahead of the general handler so that a deliberate stop is not reported as a failed
    // resend.
    throw;
  } catch (const std::exception& e) {
    const WideString key = type + u"-" + number;
    const WideString text = plat::ExceptionMessage(e);
    // A failed update is logged and shown with the order's key, and the method leaves before the
    // refresh since nothing new is there to read.
    WriteAlertLog(GetProgramID(), u"EBO " + key + u": " + text, u"D");
    FBrain->ZqMessage(c_sOrderResendFailedKind, c_sOrderResendFailedCode, {Variant(key), Variant(text)});
    return;
  }
  RefreshAfterProgram();
}

// ---- Option detail of the current line ---------------------------------------------

void TfrmVori06::gdBody1IButtonClick(plat::Component*) {
  if (!Foot) return;
  // The current line has to be taken over before the rows are shown, or the detail would still
  // belong to the line taken before.
  Foot->TakeCurrentLine();
  Foot->ShowRows();
}
