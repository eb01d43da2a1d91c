// The return's record operations: the refusals of edit and delete, the
// clean-ups after a delete, the ribbon's states and the confirm gate.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/QuietRowWalk.h"
#include "runtime/TextUtils.h"

using plat::data::Field;

namespace {

using salesanswers::AnswerNumber;
using salesanswers::AnswerText;

// From this tag on a return keeps the item tax types of its lines and
// header.
constexpr char16_t kRecordsItemTaxTypeTag[] = u"HXDB15.0.0030";
// Compared with the header's TI001C2. A match keeps the re-confirm button shut and is a condition
// for opening the two transfer buttons.
constexpr char16_t kRecordsTradeKind[] = u"29";
// Keys the EINMC and EINMD lookups. EINMC is asked with type and number joined, so 2401 and 0001
// become 2401-0001; EINMD is asked with the two apart.
constexpr char16_t kRecordsProgram[] = u"VORI09";

// The breakdown documents that take the return apart, void ones left out.
constexpr char16_t kRecordsBreakdownQuery[] =
    u"SELECT BOMTL.TL001, BOMTL.TL002 FROM $$BOMTF INNER JOIN $$BOMTL ON BOMTL.TL001 = BOMTF.TF001 AND "
    u"BOMTL.TL002 = BOMTF.TF002 WHERE BOMTL.TL004 = :TL004 AND BOMTL.TL005 = :TL005 AND BOMTF.TF010 <> N'V'";
constexpr char16_t kRecordsBreakdownText[] = u"此銷退單已產生拆解單，若欲變更請先修改、作廢或刪除該張拆解單!";
// The later documents that name the return, void ones left out.
constexpr char16_t kRecordsLaterQuery[] =
    u"SELECT TO001 FROM $$COPTO WHERE TO005 = :TO005 AND TO006 = :TO006 AND TO017 <> N'V'";
// Asks the stored lines, so DoMyEdit needs no walk through the detail rows; DoMyDelete tests the
// same flag on the rows that are loaded.
constexpr char16_t kRecordsExportedQuery[] =
    u"SELECT TJ070 FROM $$COPTJ WHERE TJ001 = :TJ001 AND TJ002 = :TJ002 AND TJ070 = N'Y'";
// The store member a member of the online shop spends store points
// through: the member, the link to the store member, the store member.
constexpr char16_t kRecordsMemberCardQuery[] =
    u"SELECT ISNULL(WSCMI.MI001, N'') AS CMI001 FROM $$OLSMI LEFT JOIN $$WSCNR ON WSCNR.NR002 = OLSMI.MI001 "
    u"LEFT JOIN $$WSCMI ON WSCMI.MI001 = WSCNR.NR001 WHERE OLSMI.MI001 = :MEMBER";
// The order matters: ClearDeletedReturnLinks takes the first row, which is the one with the lowest
// MD001.
constexpr char16_t kRecordsAllowanceQuery[] =
    u"SELECT MD001 FROM $$EINMD WHERE MD002 = :MD002 AND MD013 = :MD013 AND MD014 = :MD014 ORDER BY MD001";
constexpr char16_t kRecordsNewRetail[] = u"由新零售產生";

// The point fields of a member's return: the points, then the deductions
// of the stores.
constexpr const char16_t* kRecordsPointFields[] = {u"TI088", u"TI089", u"TI090", u"TI091",
                                                   u"TI092", u"TI093", u"TI094"};
// A subset of the fields above. A return with only TI088 filled has points but no store points,
// and ConfirmChecks treats the two cases differently.
constexpr const char16_t* kRecordsStorePointFields[] = {u"TI092", u"TI093", u"TI094"};

const std::vector<Variant> kRecordsNoArgument{Variant(u"")};

// Takes a null button, so SetButtomState can name its buttons without testing each one.
void RecordsEnable(plat::ui::BarItem* item, bool value) {
  if (item) item->SetEnabled(value);
}

// A transfer status never written (rows stored before the window wrote
// "N") is no transfer.
bool RecordsTransferred(plat::WideView status) { return !status.empty() && status != u"N"; }

// Used on confirm. UnconfirmChecks makes its own narrower test, 2 and 4 without 6.
bool RecordsCertificateKind(plat::WideView kind) { return kind == u"2" || kind == u"4" || kind == u"6"; }

// A missing data set, a missing field and a null all read as 0, so the callers' comparisons with
// zero take them as no quantity or no points.
double RecordsNumber(const plat::data::DataSet* ds, plat::WideView name) {
  const Field* f = ds ? ds->FindField(name) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The array is taken by reference so that its length is deduced: a field added to one of the lists
// above is tested without a change here.
template <std::size_t N>
bool RecordsAnyNonZero(const plat::data::DataSet* ds, const char16_t* const (&names)[N]) {
  for (const char16_t* name : names)
    if (CompareFloat(RecordsNumber(ds, name), 0) != 0) return true;
  return false;
}

// The switches of the return's rules, off after a delivery copy or a
// refused save, are on again for every record a person opens.
void RecordsSwitchesOn(TfrmVori09& form) {
  // The loop runs over addresses, since it has to write the form's own members and not copies of
  // them.
  for (bool* on : {&form.G_Valid, &form.G_Valid2, &form.G_Valid4, &form.G_Valid7}) *on = true;
  form.FCopyFromCOPTG = false;
}

}  // namespace

// Empty text stands for three cases besides an empty value: no data module, a closed header and an
// unknown field. A test for inequality therefore passes when the field is not there.
WideString TfrmVori09::RecordHead(plat::WideView xName) {
  TdmVori09* m = dm();
  Field* f = m && m->cdsMain->Active() ? m->cdsMain->FindField(xName) : nullptr;
  return f ? f->AsWideString() : WideString();
}

// Without a broker the answer is no rows, which a caller reads as nothing found. The record
// operations test FBrain before they rely on a refusal built on this.
std::vector<Variant> TfrmVori09::RecordRows(plat::WideView xQuery, plat::WideView xFields,
                                            std::vector<Variant> xValues) {
  if (!FBrain) return {};
  return admtb::SimpleSqlRows(*FBrain, xQuery, xFields, std::move(xValues));
}

// The keys come from the header's current record, so this must be asked while the return still
// stands there, before a delete.
bool TfrmVori09::HasBreakdownDocument() {
  return !RecordRows(kRecordsBreakdownQuery, u"TL001,TL002",
                     {Variant(RecordHead(u"TI001")), Variant(RecordHead(u"TI002"))})
              .empty();
}

// Asked by delete and by invalidation, which refuse with the same message. Editing does not ask
// it.
bool TfrmVori09::HasLaterDocument() {
  return !RecordRows(kRecordsLaterQuery, u"TO001", {Variant(RecordHead(u"TI001")), Variant(RecordHead(u"TI002"))})
              .empty();
}

// ---- Add and edit -----------------------------------------------------------------------

bool TfrmVori09::DoMyAdd(bool xClearRemember) {
  // The new return's defaults run the rules of the fields they write, so
  // the switches are set before the record opens.
  RecordsSwitchesOn(*this);
  // What the last document's check and delivery copy left is not this one's.
  FTJ055.clear();
  G_Valid11 = false;
  // Set ahead of the inherited add for the rules that run while the record opens, and once more
  // after it, whatever those rules left behind.
  if (TdmVori09* m = dm()) m->F_MB154 = true;
  const bool result = TfrmDouble::DoMyAdd(xClearRemember);
  // Repeated because the inherited add may have run code that turned a switch off. It runs whether
  // or not the add succeeded.
  RecordsSwitchesOn(*this);
  if (TdmVori09* m = dm()) m->F_MB154 = true;
  SetTI042(0);
  // Opened for the new return whatever state the record shown before left these edits in.
  for (plat::ui::Control* edit : std::initializer_list<plat::ui::Control*>{edTI058, edTI004, edTI007})
    if (edit) edit->SetEnabled(true);
  return result;
}

bool TfrmVori09::DoMyEdit() {
  // The refusals come before the inherited edit opens the record. Each shows its message and then
  // leaves by the exception of Abort, so nothing after it runs. Without a data module or a broker
  // they are skipped and the inherited edit decides alone.
  TdmVori09* m = dm();
  if (m && FBrain) {
    Field* type = m->cdsMain->FieldByName(u"TI001");
    const Variant typeValue(type->AsWideString());
    Variant kept;
    // The type fills both values of the lookup. Finding an answer is not enough to refuse: its
    // value at position 0 must also differ from zero.
    if (m->GetCheckData(type, u"COPUM", u"02", plat::VarArrayOf({typeValue, typeValue}), kept) &&
        AnswerNumber(kept, 0) != 0) {
      FBrain->ZqMessage(u"E", u"101363", kRecordsNoArgument);
      plat::Abort();
    }
    m->F_MB154 = true;
    if (HasBreakdownDocument()) {
      FBrain->ZqMessage(u"E", u"000032", {Variant(kRecordsBreakdownText)});
      plat::Abort();
    }
    // A line's type-D invoice sent out already fixes the return.
    if (!RecordRows(kRecordsExportedQuery, u"TJ070", {Variant(RecordHead(u"TI001")), Variant(RecordHead(u"TI002"))})
             .empty()) {
      FBrain->ZqMessage(u"E", u"102700", kRecordsNoArgument);
      plat::Abort();
    }
  }
  RecordsSwitchesOn(*this);
  FTJ055.clear();
  G_Valid11 = false;
  if (m) m->F_MB154 = true;
  const bool result = TfrmDouble::DoMyEdit();
  // Runs only once the record is open for editing, and before the switches are set again, so that
  // a switch changed on the way does not stay off.
  if (result && m) m->Validate_CMSMF();
  RecordsSwitchesOn(*this);
  SetTI042(1);
  return result;
}

// ---- Delete -----------------------------------------------------------------------------

bool TfrmVori09::DoMyDelete(bool ask) {
  // The order is fixed: refusals first, then the inherited delete, then the clean-up of what
  // pointed at the return. A refusal leaves by Abort, while false means that nothing was deleted.
  TdmVori09* m = dm();
  if (!m || !FBrain) return false;
  plat::data::ClientDataSet* body = m->cdsBody1;
  bool exported = false;
  if (body->Active() && !body->IsEmpty()) {
    // Bound controls would otherwise follow the cursor through each line. The scope guard turns
    // them on again even if reading a row throws.
    body->DisableControls();
    plat::ScopeExit release([body] { body->EnableControls(); });
    for (body->First(); !body->Eof() && !exported; body->Next())
      exported = body->FieldByName(u"TJ070")->AsWideString() == u"Y";
    // The walk moved the cursor, so it is put on the first line; the line that was current before
    // is not remembered.
    body->First();
  }
  // Tested outside the block above, so the controls are already enabled again when the message is
  // shown.
  if (exported) {
    FBrain->ZqMessage(u"E", u"102737", kRecordsNoArgument);
    plat::Abort();
  }
  // These four values are copied now because the header no longer stands on this return once it is
  // deleted, and the clean-up needs them.
  const WideString type = RecordHead(u"TI001");
  const WideString number = RecordHead(u"TI002");
  const WideString source = RecordHead(u"TI095");
  const WideString invoiceKind = RecordHead(u"TI012");
  // All four conditions must hold. DoConfirm applies the same test to an invalidation, with its
  // own message code.
  if (F_NRC && FIsDoNRC && source == u"2" && !RecordHead(u"TI105").empty()) {
    FBrain->ZqMessage(u"E", u"102848", {Variant(kRecordsNewRetail)});
    plat::Abort();
  }
  if (HasBreakdownDocument()) {
    FBrain->ZqMessage(u"E", u"000032", {Variant(kRecordsBreakdownText)});
    plat::Abort();
  }
  if (HasLaterDocument()) {
    FBrain->ZqMessage(u"E", u"103335", kRecordsNoArgument);
    plat::Abort();
  }
  // Without a completed delete the links must stay, as the return they name still exists.
  if (!TfrmDouble::DoMyDelete(ask)) return false;
  ClearDeletedReturnLinks(type, number, source, invoiceKind);
  return true;
}

void TfrmVori09::ClearDeletedReturnLinks(const WideString& xType, const WideString& xNumber, const WideString& xSource,
                                         const WideString& xInvoiceKind) {
  // The statements are only collected at first, each under its own condition, and then run
  // together. The values come in as parameters because the header can no longer supply them. A
  // failure is reported but does not undo the delete, and DoMyDelete still answers true.
  std::vector<admtb::Statement> statements;
  const auto add = [&statements](const char16_t* text, std::vector<Variant> values) {
    statements.push_back({text, std::move(values)});
  };
  const Variant type(xType), number(xNumber);
  WideString failure;
  try {
    // The row is kept and only its link is emptied. The update finds it by the two keys that it
    // clears, so a second run would match nothing.
    if (xSource == u"1")
      add(u"UPDATE $$SERBQ SET BQ117 = N'', BQ118 = N'', BQ119 = N'', BQ120 = N'', BQ121 = N'N' "
          u"WHERE BQ117 = :BQ117 AND BQ118 = :BQ118",
          {type, number});
    // EINMD and EINME are deleted by MD001, which the return does not carry, so it is looked up
    // first. The lookup sits inside the try block: if it throws, that is reported like a failed
    // statement.
    if (xInvoiceKind == u"7" && FCREATE_EINCHECK && FCREATE_EINCHECK_02 && IsSysInUse(FSysList, u"EIN")) {
      const std::vector<Variant> allowances =
          RecordRows(kRecordsAllowanceQuery, u"MD001", {Variant(kRecordsProgram), type, number});
      if (!allowances.empty()) {
        const Variant allowance(admtb::Column(allowances[0], 0));
        add(u"DELETE FROM $$EINMD WHERE MD001 = :MD001", {allowance});
        add(u"DELETE FROM $$EINME WHERE ME001 = :ME001", {allowance});
      }
    }
    if (FCHECK_EPS) add(u"DELETE FROM $$COPWA WHERE WA001 = :WA001 AND WA002 = :WA002", {type, number});
    // A return with no links ends here, with neither a transaction nor a message.
    if (statements.empty()) return;
    // All of them or none: a service case cleared while the commission rows
    // stay would name a return nobody finds.
    if (admtb::RunTransaction(*FBrain, statements)) return;
  } catch (const plat::AbortError&) {
    // Placed ahead of the general handler so that an abort passes through and is not reported as a
    // failed clean-up.
    throw;
  } catch (const std::exception& e) {
    failure = plat::ExceptionMessage(e);
  }
  // The return is gone already: the person is told what it left behind.
  const WideString key = xType + u"-" + xNumber;
  // Reached in two ways. After an exception the text behind the key is the exception's message;
  // when RunTransaction answers false it is empty.
  WriteAlertLog(GetProgramID(), u"Return " + key + u": " + failure, u"D");
  FBrain->ZqMessage(c_sReturnLinksNotClearedKind, c_sReturnLinksNotClearedCode, {Variant(key), Variant(failure)});
}

// ---- Button states ----------------------------------------------------------------------

void TfrmVori09::SetButtomState() {
  // Columns and controls are shown or hidden first, then the inherited states are set, then this
  // window's own rules are laid over them. Several buttons are set more than once and the last
  // call wins, so the order of the blocks below is part of the rule.
  TdmVori09* m = dm();
  const auto parameter = [this](plat::WideView name) { return FBrain ? FBrain->GetKeyValue(name) : WideString(); };
  // A comparison of text, which orders the tags correctly while their numbers keep a fixed width:
  // HXDB15.0.0020 sorts below HXDB15.0.0030.
  const bool itemTaxTypes = FDBVersion >= kRecordsItemTaxTypeTag;
  if (m) {
    // TJ049 is hidden only by an explicit N. An empty parameter, also the result when there is no
    // broker, leaves it visible.
    const std::pair<const char16_t*, bool> columns[] = {{u"TJ049", parameter(u"SYS123") != u"N"},
                                                        {u"TJ055", itemTaxTypes}};
    for (const auto& [name, shown] : columns) {
      ShowFields(m->cdsBody1, {name}, shown);
      // Must stay the opposite of the value given to ShowFields, so that both calls agree on
      // whether the column is visible.
      SetBodyFieldDesignedHidden(name, !shown);
    }
  }
  ShowControls({u"lblTI096", u"edTI096", u"lblTI097", u"edTI097", u"lblTI098", u"edTI098", u"lblTI099", u"edTI099"},
               itemTaxTypes);
  // Has to come before the button rules below: run after them, it could open again what they had
  // closed.
  TfrmDouble::SetButtomState();
  if (!m || !m->cdsMain->Active()) return;

  const bool changing = FDataPhase == dpEdit || FDataPhase == dpInsert;
  const bool browsing = FDataPhase == dpBrowse;
  const bool confirmed = RecordHead(u"TI019") == u"Y";
  const bool trade = RecordHead(u"TI001C2") == kRecordsTradeKind;
  const WideString transfer = RecordHead(u"TI043");
  const WideString invoiceKind = RecordHead(u"TI012");
  const bool eInvoice = FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN");
  const bool anyRight = AddPower || EditPower || QueryPower || DeletePower;

  RecordsEnable(btnReConfirm, confirmed && EditPower && FWorkStyle.Contains(wsEdit));
  RecordsEnable(btnEditTJ041, confirmed && EditPower && FWorkStyle.Contains(wsEdit));
  // A multi-party-trade return's invoice data follow its transfer.
  if (trade && EditPower) RecordsEnable(btnReConfirm, false);
  RecordsEnable(btnCopy, changing && AddPower);

  if (btnDUXB0509) {
    // The case of the letter counts. N and U offer the transfer with the button up; Y and the
    // small u offer the restore with the button down. An empty status matches neither and leaves
    // the button shut.
    const bool toTransfer = transfer == u"N" || transfer == u"U";
    const bool toRestore = transfer == u"Y" || transfer == u"u";
    const bool open = trade && confirmed && (toTransfer || toRestore);
    btnDUXB0509->SetEnabled(open);
    if (open) btnDUXB0509->SetDown(toRestore);
  }
  if (btnDUXB09_1) {
    // Only the capital U opens this button. The transfer button above is then open too, but up,
    // while this one is down.
    const bool failed = trade && transfer == u"U" && confirmed;
    btnDUXB09_1->SetEnabled(failed);
    if (failed) btnDUXB09_1->SetDown(true);
  }
  // A transferred return is changed by its transfer alone.
  if (RecordsTransferred(transfer)) {
    // The test covers every status except empty and N, so a capital U closes these three buttons
    // as well, although the transfer buttons are still offered for it.
    RecordsEnable(btnEdit, false);
    RecordsEnable(btnDelete, false);
    RecordsEnable(btnInvalid, false);
  }
  if (RecordHead(u"TI087") == u"Y") RecordsEnable(btnEdit, false);

  const WideString lots = RecordHead(u"MQ094C");
  if (lots == u"1" || lots == u"2") {
    m->FMQ094 = true;
    if (m->FieldDapper)
      if (Field* lot = m->cdsBody1->FindField(u"TJ014")) m->FieldDapper->DynamicSetFieldReadOnly(lot, true);
  }
  ShowControls({u"lblDataGroup", u"edDataGroup", u"btnDataGroup", u"txtDataGroupC"}, parameter(u"SYS077") == u"Y");
  FMA111 = parameter(u"SYS111");
  RecordsEnable(btnVORB33, browsing && !m->cdsMain->IsEmpty());
  if (Field* project = m->cdsMain->FindField(u"TI058")) SetTI058(project);

  const WideString type = RecordHead(u"TI001");
  const WideString number = RecordHead(u"TI002");
  // Cleared on each pass, so that the answer for the record shown before does not carry over. It
  // becomes true only if EINMC has an answer whose value at position 5 is something other than 5.
  FCHECK_EINMC = false;
  if (FCREATE_EINCHECK && FBrain) {
    Variant allowance;
    if (FBrain->CheckValue(u"EINMC", u"02", plat::VarArrayOf({Variant(kRecordsProgram), Variant(type + u"-" + number)}),
                           allowance) &&
        salesanswers::HasValues(allowance) && AnswerText(allowance, 5) != u"5")
      FCHECK_EINMC = true;
  }
  // An allowance sent on fixes the invoice data it was sent with.
  if (eInvoice && FCHECK_EINMC) {
    // Overrides the enabling done further up for a confirmed return, so it has to stay below it.
    RecordsEnable(btnReConfirm, false);
    RecordsEnable(btnEditTJ041, false);
  }
  RecordsEnable(btnInvalidDetail,
                invoiceKind == u"7" && eInvoice && FCREATE_EINCHECK_02 && anyRight && FDataPhase != dpInsert);
  RecordsEnable(btnVORI46, FCHECK_EPS && RecordHead(u"TI108") == u"Y" && anyRight && !changing);
  RecordsEnable(btnTJ024, ConfirmPower && confirmed && invoiceKind == u"7");
  RecordsEnable(btnSignature, !FPicPath.empty() && (!type.empty() || !number.empty()));
  RecordsEnable(btnCallVORR75, invoiceKind == u"7");

  // Emptied before the conditions are tested. If the lookup is skipped or finds nothing, the
  // direct print stays shut and does not use the registration of another return.
  FTAXMB001.clear();
  if (eInvoice && F_EINMA002 == u"Y" && FBrain) {
    // Reads the line the detail cursor stands on, and gives empty text when there are no lines.
    const auto line = [m](plat::WideView name) {
      Field* f = m->cdsBody1->Active() && !m->cdsBody1->IsEmpty() ? m->cdsBody1->FindField(name) : nullptr;
      return f ? f->AsWideString() : WideString();
    };
    // The lookup takes the first six characters of the line's TJ042: 20240315 asks for 202403.
    Variant registration;
    if (FBrain->CheckValue(u"TAXMB", u"18",
                           plat::VarArrayOf({Variant(WideString(line(u"TJ042").substr(0, 6))), Variant(invoiceKind),
                                             Variant(u""), Variant(line(u"TJ041")), Variant(RecordHead(u"MA157C"))}),
                           registration) &&
        salesanswers::HasValues(registration))
      FTAXMB001 = AnswerText(registration, 0);
  }
  // The direct print needs the invoice's registration.
  RecordsEnable(btnCallVORR75_B, !FTAXMB001.empty());
  // Shut while TI031 and TI032 are both N. One of them with another value is enough to open it,
  // provided the return has a type.
  RecordsEnable(btnZULI10, !type.empty() && !(RecordHead(u"TI031") == u"N" && RecordHead(u"TI032") == u"N"));
}

// ---- The confirm gate -------------------------------------------------------------------

void TfrmVori09::miInvalidClick(plat::Component*) {}

bool TfrmVori09::DoConfirm(TDocketAction xAction) {
  // Only the later-document test for an invalidation runs ahead of the inherited confirm. The
  // other checks follow once that has agreed, and if the window is not ready its answer stands
  // alone.
  TdmVori09* m = dm();
  const bool ready = m && FBrain && m->cdsMain->Active();
  if (ready && xAction == daInvalidate && HasLaterDocument()) {
    FBrain->ZqMessage(u"E", u"103335", kRecordsNoArgument);
    return false;
  }
  if (!TfrmDouble::DoConfirm(xAction)) return false;
  if (!ready) return true;
  switch (xAction) {
    case daConfirm: return ConfirmChecks();
    case daCancelConfirm: return UnconfirmChecks();
    case daInvalidate:
      if (F_NRC && FIsDoNRC && RecordHead(u"TI095") == u"2" && !RecordHead(u"TI105").empty()) {
        FBrain->ZqMessage(u"E", u"102849", {Variant(kRecordsNewRetail)});
        return false;
      }
      return true;
    default: return true;
  }
}

std::vector<std::pair<WideString, WideString>> TfrmVori09::LineCertificates() {
  // Turns the number ranges in cdsFoot into single certificates, each paired with its prefix. With
  // a width of 4, a start of AB0098 and an end of AB0101 give AB0098, AB0099, AB0100 and AB0101,
  // each with the prefix AB. The width is read from the current detail line, so the callers must
  // stand on the line they mean.
  std::vector<std::pair<WideString, WideString>> out;
  TdmVori09* m = dm();
  plat::data::ClientDataSet* ranges = m->cdsFoot;
  int width = 0;
  // A width that is not a positive number, or no ranges, gives an empty list. The callers' loops
  // then have nothing to check and the line passes.
  if (!plat::TryStrToInt(m->cdsBody1->FieldByName(u"INVMB123C")->AsWideString(), width) || width <= 0 || !ranges ||
      !ranges->Active() || ranges->IsEmpty())
    return out;
  ranges->DisableControls();
  plat::ScopeExit release([ranges] { ranges->EnableControls(); });
  // Unsigned, to match the sizes it is compared with and subtracted from.
  const std::size_t digits = static_cast<std::size_t>(width);
  for (ranges->First(); !ranges->Eof(); ranges->Next()) {
    const WideString start = plat::Trim(ranges->FieldByName(u"TV007")->AsWideString());
    const WideString end = plat::Trim(ranges->FieldByName(u"TV008")->AsWideString());
    // Must come before the subtractions below: with fewer characters than digits, the unsigned
    // result would wrap round and substr would throw.
    if (start.size() < digits || end.size() < digits) continue;
    const WideString prefix = start.substr(0, start.size() - digits);
    std::int64_t first = 0, last = 0;
    // A range whose last digits do not read as a number is left out, and the walk goes on with the
    // next one.
    if (!plat::TryStrToInt64(start.substr(start.size() - digits), first) ||
        !plat::TryStrToInt64(end.substr(end.size() - digits), last))
      continue;
    // An end below its start holds no certificate.
    for (std::int64_t n = first; n <= last; ++n) out.emplace_back(prefix + ZeroPadInt(width, n), prefix);
  }
  return out;
}

bool TfrmVori09::ConfirmChecks() {
  // Walks the lines and stops at the first refusal, so the person sees one refusal at a time. A
  // return without lines passes.
  TdmVori09* m = dm();
  plat::data::ClientDataSet* body = m->cdsBody1;
  if (!body->Active() || body->IsEmpty()) return true;
  plat::data::ClientDataSet* head = m->cdsMain;
  const auto line = [body](plat::WideView name) { return body->FieldByName(name)->AsWideString(); };
  // Shows the message and answers false, so that a check can refuse and leave in one statement.
  const auto refuse = [this](const char16_t* code, std::vector<Variant> args) {
    FBrain->ZqMessage(u"E", code, args);
    return false;
  };

  // Needs a name: an unnamed object would be destroyed at once, while this one lasts until
  // whichever return ends the method.
  const TQuietRowWalk walk(body, m->dsBody1);

  body->First();
  // Taken before the loop as the value that later lines must match. It comes from the first line
  // whatever that line's own TJ074 is.
  const WideString firstChannelOrder = line(u"TJ059");
  const WideString memberMonth = FBrain->GetKeyValue(u"SYS086");
  // The point fields belong to the header, which stays put during the walk, so they are read once.
  const bool points = RecordsAnyNonZero(head, kRecordsPointFields);
  const bool storePoints = RecordsAnyNonZero(head, kRecordsStorePointFields);
  for (; !body->Eof(); body->Next()) {
    const WideString item = line(u"TJ004");
    // The certificate and member checks need an item and a quantity above zero. The date and
    // invoice checks further down run for lines without them too.
    if (!item.empty() && CompareFloat(RecordsNumber(body, u"TJ007"), 0) > 0) {
      if (RecordsCertificateKind(line(u"INVMB122C"))) {
        for (const auto& [number, prefix] : LineCertificates()) {
          const std::vector<Variant> named{Variant(item), Variant(number)};
          Variant found;
          // The two lookups are wanted the opposite way round: the first must find nothing and the
          // second must find something. If the first finds a row, the second is not asked.
          if (FBrain->CheckValue(u"POSTK", u"04", plat::VarArrayOf({Variant(item), Variant(number), Variant(prefix)}),
                                 found) ||
              !FBrain->CheckValue(u"POSTK", u"05", plat::VarArrayOf({Variant(number), Variant(prefix)}), found))
            return refuse(u"101948", named);
          // The certificate must have a POSTN row. Its state at position 3 may be neither 5 nor 6,
          // and its value at position 4 must equal the line's warehouse, TJ013.
          Variant given;
          if (!m->GetCheckData(body->FieldByName(u"TJ004"), u"POSTN", u"11",
                               plat::VarArrayOf({Variant(item), Variant(number)}), given))
            return refuse(u"101950", named);
          const WideString state = AnswerText(given, 3);
          if (state == u"5" || state == u"6") return refuse(u"101947", named);
          if (AnswerText(given, 4) != line(u"TJ013")) return refuse(u"101949", named);
        }
      }
      if (line(u"TJ074") == u"2") {
        // Compares text: a document date of 20240315 gives 202403, which is refused when SYS086 is
        // 202404 and passes when it is 202403.
        if (RecordHead(u"TI034").substr(0, 6) < memberMonth)
          return refuse(u"100990", {Variant(ConvertUIString(u"會員年月"))});
        if (points) {
          Variant settings;
          // Refuses only when the settings were found, their value at position 25 is N and the
          // return uses store points. Other points are not touched by this setting.
          if (m->GetCheckData(head->FieldByName(u"TI034"), u"WSCMC", u"01", Variant(WideString()), settings) &&
              AnswerNumber(settings, 0) != 0 && AnswerText(settings, 25) == u"N" && storePoints)
            return refuse(u"101798", kRecordsNoArgument);
          const std::vector<Variant> cards = RecordRows(kRecordsMemberCardQuery, u"CMI001", {Variant(line(u"TJ060"))});
          // No row means that the member itself was not found. The outer joins return a member
          // without a store member as a row with an empty CMI001, which matters only when store
          // points are used.
          if (cards.empty() || (storePoints && admtb::Column(cards[0], 0).empty()))
            return refuse(u"101785", kRecordsNoArgument);
          if (line(u"TJ059") != firstChannelOrder) return refuse(u"101786", kRecordsNoArgument);
        }
      }
    }
    // Compared as text, and only when both are filled and the header's TI050 is empty. Equal dates
    // pass.
    const WideString accepted = line(u"TJ095");
    const WideString expires = line(u"TJ096");
    if (RecordHead(u"TI050").empty() && !accepted.empty() && !expires.empty() && expires < accepted) {
      // With TI004C4 at Y the control is read from the customer in MA065C instead of the return's
      // own.
      const WideString customer = RecordHead(u"TI004C4") == u"Y" ? RecordHead(u"MA065C") : RecordHead(u"TI004");
      Variant control;
      if (m->GetCheckData(head->FieldByName(u"TI004"), u"COPMA", u"02", plat::VarArrayOf({Variant(customer)}),
                          control) &&
          AnswerNumber(control, 0) > 0) {
        // Only 2 and 3 have an effect here; with another value the line goes on to the next check.
        const WideString mode = AnswerText(control, 62);
        // The warning ends the confirm unless the person accepts.
        if (mode == u"2") FBrain->ZqMessage(u"W", u"101475", kRecordsNoArgument);
        if (mode == u"3") return refuse(u"101848", kRecordsNoArgument);
      }
    }
    // All the conditions must hold together, and the line's item and quantity play no part. A
    // single line with a TJ041 is enough to refuse the whole return.
    if (FCREATE_EINCHECK && F_EINMA002 == u"Y" && IsSysInUse(FSysList, u"EIN") && RecordHead(u"MA103C") == u"1" &&
        RecordHead(u"TI012") == u"7" && !line(u"TJ041").empty() && RecordHead(u"TI061") != u"Y")
      return refuse(u"102736", kRecordsNoArgument);
  }
  return true;
}

bool TfrmVori09::UnconfirmChecks() {
  // The header is tested before the lines. The first two refusals below differ in effect: the
  // first ends the method at once, the second is only remembered.
  TdmVori09* m = dm();
  const WideString type = RecordHead(u"TI001");
  const WideString number = RecordHead(u"TI002");
  if (FCREATE_EINCHECK) {
    Variant allowance;
    // The same question as in SetButtomState, asked again here so that the decision does not rest
    // on a flag set when the buttons were last refreshed.
    if (FBrain->CheckValue(u"EINMC", u"02", plat::VarArrayOf({Variant(kRecordsProgram), Variant(type + u"-" + number)}),
                           allowance) &&
        salesanswers::HasValues(allowance) && AnswerText(allowance, 5) != u"5") {
      FBrain->ZqMessage(u"E", u"102619", kRecordsNoArgument);
      return false;
    }
  }
  // Both refusals are shown together.
  bool result = true;
  if (RecordsTransferred(RecordHead(u"TI043"))) {
    FBrain->ZqMessage(u"E", u"100402", kRecordsNoArgument);
    // Remembered and not returned, so that TI050 is still tested. If TI050 is empty, the line
    // checks run too and may add a message of their own.
    result = false;
  }
  if (!RecordHead(u"TI050").empty()) {
    FBrain->ZqMessage(u"E", u"100600", kRecordsNoArgument);
    return false;
  }
  plat::data::ClientDataSet* body = m->cdsBody1;
  // Returns the remembered answer and not simply true, or a transferred return without lines would
  // pass.
  if (!body->Active() || body->IsEmpty()) return result;
  const TQuietRowWalk walk(body, m->dsBody1);
  for (body->First(); !body->Eof(); body->Next()) {
    const WideString item = body->FieldByName(u"TJ004")->AsWideString();
    const WideString kind = body->FieldByName(u"INVMB122C")->AsWideString();
    if (item.empty() || CompareFloat(RecordsNumber(body, u"TJ007"), 0) <= 0 || (kind != u"2" && kind != u"4")) continue;
    for (const auto& [certificate, prefix] : LineCertificates()) {
      const std::vector<Variant> named{Variant(item), Variant(certificate)};
      Variant again;
      // An answer refuses only if its value at position 0 differs from zero; no answer lets the
      // certificate pass.
      if (m->GetCheckData(body->FieldByName(u"TJ004"), u"POSTK", u"03",
                          plat::VarArrayOf({Variant(item), Variant(certificate), Variant(prefix)}), again) &&
          AnswerNumber(again, 0) != 0) {
        FBrain->ZqMessage(u"E", u"101952", named);
        return false;
      }
      Variant given;
      // Unlike on confirm, a certificate without a POSTN row passes here. Only a row in state 5 or
      // 6 stops the step.
      if (m->GetCheckData(body->FieldByName(u"TJ004"), u"POSTN", u"11",
                          plat::VarArrayOf({Variant(item), Variant(certificate)}), given) &&
          AnswerNumber(given, 0) != 0) {
        const WideString state = AnswerText(given, 3);
        if (state == u"5" || state == u"6") {
          FBrain->ZqMessage(u"E", u"101947", named);
          return false;
        }
      }
    }
  }
  // Still false if the transfer status refused earlier, even when every line passed.
  return result;
}
