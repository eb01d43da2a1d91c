// A new sales order filled in one go from a quotation (btnCopy) or an
// export quotation (btnEPSTS). The copy dialog names the source; the copy
// then reads its header and lines from the validator's queries and writes
// them through the order's fields with the copy switch G_Valid2 clear, so
// the rules that honour it leave the copied values as they stand while the
// others (currency, rate, tax kind) run as each value is written. What
// depends on the order itself is worked out here: the rate of the order's
// date, the delivery dates, the warehouse of the order's factory, the
// package and picking quantities, the shelf life the customer accepts, and
// the price of a line priced by quantity breaks. The copy saves nothing:
// the person saves the order as usual.
#include "modules/sales/vori06/Vori06CF.h"

#include "framework/double/FieldDapper.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCopy.h"
#include "modules/sales/vori06/Vori06DF.h"
#include "modules/sales/vori06/Vori06EF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerRows;
using salesanswers::AnswerText;
using salesanswers::NumberOr;
using salesanswers::TryNumberOf;
using salescopy::CopyAppend;
using salescopy::TCopyWriter;

namespace {

// The database tags the copies' layouts change at.
constexpr char16_t kCopyOptionTag[] = u"HXDB15.0.0020";
// Tags are compared with FDBVersion as text, so they order correctly only while each part keeps
// its width: u"HXDB15.0.0030" sorts before u"HXDB16.0.0020" at the fifth and sixth characters.
// From this tag on, the line queries have other numbers and the quotation row gains a column at
// 37, which moves the two after it.
constexpr char16_t kCopyTaxTypeTag[] = u"HXDB15.0.0030";
constexpr char16_t kCopyAddressTag[] = u"HXDB16.0.0020";
// From this tag on, the price request of CopyQuotationLine takes two more values, provided PCC is
// in use as well.
constexpr char16_t kCopyProjectTag[] = u"HXDB16.0.0040";

// Element 0 of an operation's answer, or the answer itself.
Variant CopyFirst(const Variant& xAnswer) {
  return plat::VarIsArray(xAnswer) ? plat::VarArrayItem(xAnswer, 0) : xAnswer;
}

// The window keeps each copy dialog for its life; a dialog that cannot be
// made leaves its command without effect.
template <class TDialog>
TDialog* CopyDialogKept(TfrmVori06& xWindow, TDialog*& xKept, WideView xCommand) {
  // The kept pointer belongs to the caller and is passed by reference, so the second click finds
  // the dialog that the first one made.
  if (xKept) return xKept;
  try {
    xKept = plat::Create<TDialog>(&xWindow);
  } catch (const std::exception& e) {
    // The failure is logged and goes no further. The pointer stays null, so the next click tries
    // to make the dialog again, and RunCopyDialog turns the null into a false result.
    WriteAlertLog(xWindow.GetProgramID(), WideString(xCommand) + u": " + plat::ExceptionMessage(e), u"D");
    xKept = nullptr;
  }
  return xKept;
}

}  // namespace

// ---- The commands -------------------------------------------------------------------------

bool TfrmVori06::RunCopyDialog(plat::ui::Form* xDialog, void (TfrmVori06::*xCopy)()) {
  // Focus moves to the customer before the order is read, so whichever control had it has been
  // left by the time the checks below run.
  if (auto* customer = dynamic_cast<plat::ui::WinControl*>(FindComponent(u"edTC004")); customer && customer->CanFocus())
    customer->SetFocus();
  TdmVori06* m = dm();
  if (!m || !FBrain) return false;
  // Only an order without lines is filled from a source document.
  if (!(m->cdsBody1->Bof() && m->cdsBody1->Eof())) {
    FBrain->ZqMessage(u"E", u"100160", {Variant(u"")});
    return false;
  }
  // Both key fields must be filled before the dialog opens. The first empty one stops the command,
  // and its display label goes into the message.
  for (const char16_t* key : {u"TC001", u"TC002"}) {
    Field* field = m->cdsMain->FieldByName(key);
    if (!field->AsWideString().empty()) continue;
    FBrain->ZqMessage(u"E", u"000003", {Variant(field->DisplayLabel())});
    return false;
  }
  // These two values are the key that CopySourceDocument queries by. They are blanked before the
  // dialog is shown so that the key of an earlier copy cannot be used again.
  F001002 = plat::VarArrayOf({Variant(u""), Variant(u"")});
  if (!xDialog) return false;
  const plat::ui::ModalResult answer = xDialog->ShowModal();
  // The line controls are off from here until the method returns, also when the copy throws. The
  // guard comes after ShowModal, so the window still draws its lines while the dialog is open.
  plat::data::ControlsOff lines(m->cdsBody1);
  // True means that the dialog was shown, not that something was copied: a cancelled dialog also
  // returns true, and btnCopyClick then goes on to set the state of TC016.
  if (answer == plat::ui::mrOk) (this->*xCopy)();
  return true;
}

void TfrmVori06::btnCopyClick(plat::Component* Sender) {
  // The dialog is an argument, so it is made before the checks in RunCopyDialog run, even when
  // those then refuse the command.
  if (!RunCopyDialog(CopyDialogKept(*this, Hand, u"btnCopyClick"), &TfrmVori06::CopyFromCOPTA)) return;
  // A line copied from a quotation keeps the quotation's tax kind.
  TdmVori06* m = dm();
  // The order counts as linked only if all three source fields of the current line are filled;
  // CopyQuotationLine writes them from columns 0 to 2. One empty field leaves TC016 and its combo
  // box open for editing.
  bool linked = true;
  for (const char16_t* name : {u"TD017", u"TD018", u"TD019"})
    linked = linked && !m->cdsBody1->FieldByName(name)->AsWideString().empty();
  m->cdsMain->FieldByName(u"TC016")->SetReadOnly(linked);
  if (cboTC016) cboTC016->SetEnabled(!linked);
}

void TfrmVori06::btnEPSTSClick(plat::Component* Sender) {
  // The result is not needed here, since this copy leaves the read-only state of TC016 as it is.
  RunCopyDialog(CopyDialogKept(*this, Hand2, u"btnEPSTSClick"), &TfrmVori06::CopyFromEPSTS);
}

// ---- What both copies share -----------------------------------------------------------------

void TfrmVori06::CopySourceDocument(WideView xKind, WideView xSub,
                                    const std::function<TCopyQuery(const Variant& xHead)>& xHeader,
                                    const std::function<void(const Variant& xLine, TCopyWarnings& xWarnings)>& xLine) {
  TdmVori06* m = dm();
  if (!m || !FBrain) return;
  TCopyWarnings warnings;
  bool lines = false;
  // The switch is cleared before the first field is written and stays clear for the header and the
  // lines alike. Every way out from here has to pass through finish, or the rules that honour it
  // would stay off for later typing.
  G_Valid2 = false;
  // CheckFTD004 runs while G_Valid2 is still clear, and only if the source returned line rows. The
  // switch is then set to true outright, not put back to an earlier value.
  auto finish = [&] {
    if (lines) m->CheckFTD004();
    G_Valid2 = true;
  };
  try {
    Variant header;
    FBrain->QueryData(xKind, xSub, F001002, header);
    // Only the first header row is used. If there is none, nothing is written and no message is
    // shown, but finish still runs.
    const std::vector<Variant> heads = AnswerRows(header);
    if (!heads.empty()) {
      // xHeader does two things: it writes the order's header and returns the query for the lines.
      // It must run before that query because the query's values include the order's date, read
      // back from the header. The header therefore stays filled even if no line rows follow.
      const TCopyQuery query = xHeader(heads[0]);
      Variant answer;
      FBrain->QueryData(query.kind, query.sub, query.values, answer);
      const std::vector<Variant> rows = AnswerRows(answer);
      if (!rows.empty()) {
        // This is set before the loop, so finish also calls CheckFTD004 when a line fails halfway.
        lines = true;
        plat::data::ControlsOff off(m->cdsBody1);
        for (const Variant& row : rows) xLine(row, warnings);
      }
    }
  } catch (...) {
    // After a failure the switch is set again first, then the warnings gathered so far are shown,
    // and the error goes on to the caller. Lines already posted stay in the dataset; nothing here
    // takes them out.
    finish();
    ShowCopyWarnings(warnings);
    throw;
  }
  finish();
  ShowCopyWarnings(warnings);
}

// Gets the rate for the currency in TC008 on the date in TC039, so the caller must write TC008
// first. The quotation passes "I" as the kind and the export quotation "E".
void TfrmVori06::CopyExchangeRate(WideView xKind) {
  const TCopyWriter h(dm()->cdsMain);
  // Without a date or a currency there is nothing to ask by, and TC009 keeps the value it has.
  if (h.S(u"TC039").empty() || h.S(u"TC008").empty()) return;
  const Variant rate = FBrain->GetCounter(
      u"ExchangeRate", plat::VarArrayOf({Variant(h.S(u"TC008")), Variant(WideString(xKind)), Variant(h.S(u"TC039"))}));
  h.Number(u"TC009", Variant(plat::VarToStr(CopyFirst(rate))));
}

// The name is taken from TC042C once the check on TC042 has passed, so TC042 must be written
// before this call. If the check fails, TC014 keeps what it had.
void TfrmVori06::CopyPaymentTermsName() {
  TdmVori06* m = dm();
  const TCopyWriter h(m->cdsMain);
  if (m->AdvCheck(h.F(u"TC042"), u"CMSNA", u"01", u"TC042C", plat::VarArrayOf({Variant(u"2"), Variant(h.S(u"TC042"))}),
                  u"N"))
    h.Put(u"TC014", h.S(u"TC042C"));
}

// The e-mail goes to the invoice address where the customer is notified of
// e-invoices by mail.
void TfrmVori06::CopyMail(const Variant& xRow, int xNotify, int xInvoiceMail, int xMail) {
  const TCopyWriter h(dm()->cdsMain);
  if (FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN")) {
    // A customer who is not notified gets no address here: TC065 is then left unwritten, not
    // blanked. The codes "1" and "3" count as notified only while F_CREATE_EIN_7 is set.
    const WideString notify = AnswerText(xRow, xNotify);
    if (notify == u"Y" || (F_CREATE_EIN_7 && (notify == u"1" || notify == u"3"))) h.Text(u"TC065", xRow, xInvoiceMail);
  } else {
    h.Text(u"TC065", xRow, xMail);
  }
}

// Call this after TC004, TC019 and TC025 are written: it reads the first two and may leave the
// third as it stands. xCarrier is the first of two neighbouring columns.
void TfrmVori06::CopyCommissionAndCarrier(const Variant& xRow, int xCommission, int xCarrier) {
  const TCopyWriter h(dm()->cdsMain);
  // The source holds the commission as a fraction and the order as a percentage, so 0.05 becomes
  // 5. A value that is not a number becomes 0.
  double commission = 0;
  if (TryNumberOf(AnswerItem(xRow, xCommission), commission))
    h.Number(u"TC026", Variant(commission * 100));
  else
    h.Number(u"TC026", Variant(u"0"));
  h.Put(u"TC027", u"N");
  h.Number(u"TC028", Variant(0));
  // Shipping kind 1 takes the column xCarrier, kinds 2 and 3 the one after it: 44 or 45 for a
  // quotation, 31 or 32 for an export quotation. With another kind TC025 keeps what the caller put
  // there.
  const WideString shipping = h.S(u"TC019");
  if (shipping == u"1")
    h.Text(u"TC025", xRow, xCarrier);
  else if (shipping == u"2" || shipping == u"3")
    h.Text(u"TC025", xRow, xCarrier + 1);
  h.Put(u"TC032", h.S(u"TC004"));
  h.Put(u"TC033", u"");
}

// The line's warehouse: the one the shipping factory fixes, else the
// source's where it belongs to the order's factory, else the factory's
// first.
void TfrmVori06::CopyLineWarehouse(const Variant& xRow, int xWarehouse) {
  TdmVori06* m = dm();
  const TCopyWriter h(m->cdsMain);
  const TCopyWriter b(m->cdsBody1);
  const WideString fixed = h.S(u"TC007C2");
  // A fixed warehouse ends the method before the read-only state of TD007 is touched.
  if (!fixed.empty()) {
    b.Put(u"TD007", fixed);
    return;
  }
  // No factory-fixed warehouse applies, so the field is opened for the person to change, even if
  // no warehouse is found below.
  if (m->FieldDapper) m->FieldDapper->DynamicSetFieldReadOnly(b.F(u"TD007"), false);
  Variant found;
  m->GetCheckData(b.F(u"TD004"), u"CMSMC", u"02",
                  plat::VarArrayOf({Variant(h.S(u"TC007")), Variant(AnswerText(xRow, xWarehouse))}), found);
  // The two queries return the same pair in opposite order: "02" has the name in column 1 and the
  // code in column 2, "06" the code in 1 and the name in 2. If neither finds a row, TD007 is not
  // written.
  int code = 2, name = 1;
  if (!AnswerFound(found)) {
    m->GetCheckData(b.F(u"TD004"), u"CMSMC", u"06", plat::VarArrayOf({Variant(h.S(u"TC007"))}), found);
    if (!AnswerFound(found)) return;
    code = 1;
    name = 2;
  }
  // Code and name come from the same answer, so both are written with G_Valid clear; the switch
  // holds for these two writes only.
  TSwitchCleared cascade(G_Valid, G_Valid);
  b.Text(u"TD007", found, code);
  b.Text(u"TD007C", found, name);
}

// The picking quantities from the line's quantities in its picking units,
// worked out here, not by the rules.
void TfrmVori06::CopyPickingQty() {
  // Everything the conversion reads must already be on the line: the item, the unit in TD010, the
  // picking units in TD092 and TD094, and the three quantities. These are added before converting,
  // so 100, 5 and 0 are converted as 105.
  TdmVori06* m = dm();
  const TCopyWriter b(m->cdsBody1);
  TSwitchCleared picking(m->F_MB154, m->F_MB154);
  const Variant qty = FBrain->GetCounter(
      u"UnitConvert_picking",
      plat::VarArrayOf({Variant(b.S(u"TD004")), Variant(b.N(u"TD008") + b.N(u"TD024") + b.N(u"TD050")),
                        Variant(b.S(u"TD010")), Variant(b.S(u"TD092")), Variant(b.S(u"TD094"))}));
  // One request gives both results: element 0 belongs to the unit in TD092, element 1 to the one
  // in TD094.
  b.Number(u"TD091", AnswerItem(qty, 0));
  b.Number(u"TD093", AnswerItem(qty, 1));
}

// Writes the shelf life and its unit, then opens or locks both fields together. xOpen is the
// reverse of read-only, hence the negation below. Without a FieldDapper the values are still
// written and the read-only state stays as it was.
void TfrmVori06::PutCopyShelfLife(const Variant& xLife, WideView xUnit, bool xOpen) {
  TdmVori06* m = dm();
  const TCopyWriter b(m->cdsBody1);
  b.Number(u"TD095", xLife);
  b.Put(u"TD096", xUnit);
  if (!m->FieldDapper) return;
  m->FieldDapper->DynamicSetFieldReadOnly(b.F(u"TD095"), !xOpen);
  m->FieldDapper->DynamicSetFieldReadOnly(b.F(u"TD096"), !xOpen);
}

// The answers to the warnings are not used: the copy is done either way,
// and the second warning is shown whatever the first was answered.
void TfrmVori06::ShowCopyWarnings(const TCopyWarnings& xWarnings) {
  // An empty list produces no message, so a copy without findings ends silently.
  const std::pair<const char16_t*, const WideString*> warnings[] = {{u"100131", &xWarnings.lines},
                                                                    {u"A00015", &xWarnings.items}};
  for (const auto& [code, list] : warnings) {
    if (list->empty()) continue;
    try {
      // An abort raised by one message is caught inside the loop, which is what lets the next one
      // appear. Other exceptions are not held back.
      FBrain->ZqMessage(u"W", code, {Variant(*list)});
    } catch (const plat::AbortError&) {
    }
  }
}

// ---- The copy from a quotation ----------------------------------------------------------------

void TfrmVori06::CopyFromCOPTA() {
  // Shared by the two lambdas below: the header step fills it, and each line step reads it for its
  // delivery date. This relies on CopySourceDocument running the header step first.
  int leadDays = 0;
  CopySourceDocument(
      u"COPTA", u"07",
      [&](const Variant& xHead) {
        CopyQuotationHeader(xHead, leadDays);
        const TCopyWriter h(dm()->cdsMain);
        const bool newer = FDBVersion >= WideView(kCopyTaxTypeTag);
        const Variant date(h.S(u"TC039"));
        // With MQ040C at "N" the query is given the order's date four times, otherwise twice. The
        // date check on each line in CopyQuotationLine runs only when MQ040C is "Y".
        if (h.S(u"MQ040C") == u"N")
          return TCopyQuery{u"COPTB", newer ? u"09" : u"05",
                            plat::VarArrayOf({F001002[0], F001002[1], date, date, date, date})};
        return TCopyQuery{u"COPTB", newer ? u"08" : u"02", plat::VarArrayOf({F001002[0], F001002[1], date, date})};
      },
      [&](const Variant& xLine, TCopyWarnings& xWarnings) { CopyQuotationLine(xLine, leadDays, xWarnings); });
}

// The order of the writes matters: the currency comes before the rate, the payment terms before
// their name, and the customer and shipping kind before the commission and carrier step. Column
// numbers are positions in the row of COPTA query "07".
void TfrmVori06::CopyQuotationHeader(const Variant& r, int& xLeadDays) {
  TdmVori06* m = dm();
  const TCopyWriter h(m->cdsMain);
  h.Text(u"TC004", r, 3);
  h.Text(u"TC004C1", r, 25);
  h.Text(u"TC004C2", r, 39);
  h.Text(u"TC004C3", r, 46);
  h.Number(u"TC004C4", AnswerItem(r, 47));
  // A quotation without a department of its own takes the customer's.
  const bool ownDepartment = !AnswerText(r, 27).empty();
  // Code and name must come from the same source, so one test picks both columns: 27 with 34, or
  // 66 with 67.
  h.Text(u"TC005", r, ownDepartment ? 27 : 66);
  h.Text(u"TC005C1", r, ownDepartment ? 34 : 67);
  h.Text(u"TC006", r, 4);
  h.Text(u"TC006C1", r, 35);
  h.Text(u"TC008", r, 6);
  m->Validate_CMSMF();
  CopyExchangeRate(u"I");

  h.Text(u"TC010", r, 28);
  h.Text(u"TC011", r, 33);
  h.Put(u"TC012", u"");
  h.Text(u"TC013", r, 9);
  // An empty column 10 falls back to column 62. The name is looked up afterwards, from whichever
  // code was written.
  h.Text(u"TC042", r, AnswerText(r, 10).empty() ? 62 : 10);
  CopyPaymentTermsName();
  h.Put(u"TC015", u"");
  h.Text(u"TC016", r, 21);
  h.Put(u"TC017", u"");
  h.Text(u"TC018", r, 48);
  h.Text(u"TC019", r, 43);
  h.Clear({u"TC020", u"TC021"});
  h.Text(u"TC022", r, 29);
  h.Text(u"TC022C1", r, 36);
  h.Text(u"TC023", r, 30);
  h.Text(u"TC023C1", r, 37);
  h.Text(u"TC024", r, 31);
  h.Text(u"TC024C1", r, 38);
  // Blanked before the next call, which fills it for shipping kinds 1 to 3 only; for other kinds
  // the blank stands.
  h.Put(u"TC025", u"");
  CopyCommissionAndCarrier(r, 32, 44);
  h.Text(u"TC034", r, 40);
  h.Text(u"TC035", r, 41);
  h.Text(u"TC036", r, 42);
  h.Clear({u"TC037", u"TC038"});
  h.Text(u"TC053", r, 5);
  h.Text(u"TC054", r, 49);
  h.Text(u"TC055", r, 50);
  h.Clear({u"TC056", u"TC098"});
  if (FBrain->GetKeyValue(u"SYS077") == u"Y") h.Text(u"DataGroup", r, 51);
  h.Text(u"TC094", r, 52);
  h.Text(u"TC095", r, 53);
  h.Text(u"TC067", r, 68);
  h.Text(u"TC099", r, 54);
  // The decimals are dropped, and a value that is not a number counts as 0, which makes the
  // delivery date the order's own date.
  xLeadDays = static_cast<int>(NumberOr(AnswerItem(r, 13), 0));
  // A fraction becomes a percentage, so 0.05 gives 5. The price request for quantity breaks reads
  // this field, so it must be filled before the lines.
  h.Number(u"TC041", Variant(NumberOr(AnswerItem(r, 23), 0) * 100));
  h.Put(u"TC115", u"");
  h.Put(u"TC116", u"1");
  h.Text(u"TC004C12", r, 55);
  h.Text(u"TC004C13", r, 56);
  h.Text(u"TC079", r, 57);
  h.Text(u"TC063", r, 58);
  h.Text(u"TC064", r, 59);
  h.Text(u"TC004C20", r, 64);
  // Column 64 is the notification code that was just written to TC004C20; 65 holds the invoice
  // address and 60 the ordinary one.
  CopyMail(r, 64, 65, 60);
  h.Text(u"TC124", r, 61);
  h.Text(u"TC121", r, 63);
  // Refills TC037 and TC038, which were cleared above, from the customer's record. They stay empty
  // if the customer is not found.
  if (FCHECK_EPS) {
    Variant customer;
    m->GetCheckData(h.F(u"TC004"), u"COPMA", u"22", plat::VarArrayOf({Variant(h.S(u"TC004"))}), customer);
    if (AnswerFound(customer)) {
      h.Text(u"TC037", customer, 4);
      h.Text(u"TC038", customer, 6);
      h.Text(u"TC148", customer, 5);
    }
    h.Clear({u"TC150", u"TC151", u"TC152"});
  }
  h.Text(u"TC132", r, 70);
  h.Put(u"TC077", u"N");
  // These four fields are touched only from the database tag that goes with them.
  if (FDBVersion >= WideView(kCopyAddressTag)) h.Clear({u"TC168", u"TC169", u"TC170", u"TC171"});
}

// Adds one line, from Append to Post. The header must be complete, since the date, currency, rate,
// customer and factory are read from it. Within the line, the item, unit and quantities come
// before the steps that convert or look up by them.
void TfrmVori06::CopyQuotationLine(const Variant& r, int xLeadDays, TCopyWarnings& xWarnings) {
  TdmVori06* m = dm();
  const TCopyWriter h(m->cdsMain);
  const TCopyWriter b(m->cdsBody1);
  m->cdsBody1->Append();
  b.Text(u"TD004", r, 3);
  b.Text(u"TD004C4", r, 20);
  b.Text(u"TD004C", r, 19);
  b.Text(u"TD004C2", r, 36);
  b.Text(u"TD004C5", r, 26);
  b.Text(u"TD004C6", r, 34);
  b.Text(u"TD004C7", r, 35);
  b.Text(u"TD005", r, 4);
  b.Text(u"TD006", r, 5);
  b.Number(u"TD008", AnswerItem(r, 6));
  b.Number(u"TD009", Variant(0));
  b.Text(u"TD010", r, 7);
  if (FDBVersion >= WideView(kCopyOptionTag)) b.Clear({u"TD114", u"TD115", u"TD116"});
  // The item's tax type goes in before the price is asked for: the price
  // request prices by the line's tax kind, which follows it.
  const bool taxTypes = FDBVersion >= WideView(kCopyTaxTypeTag);
  if (taxTypes) b.Text(u"TD128", r, 37);

  // Only "Y" marks a line priced by quantity breaks. Any other value takes the price and amount
  // from the quotation as they are.
  const WideString breaks = AnswerText(r, 12);
  if (breaks != u"Y") {
    b.Number(u"TD011", AnswerItem(r, 8));
    b.Number(u"TD012", AnswerItem(r, 9));
  } else {
    WideString taxType;
    GetLineTaxType(taxType);
    // The request reads these values by position, so their order must not change, and the empty
    // one has to keep its place.
    std::vector<Variant> values = {Variant(h.S(u"TC004")), Variant(b.S(u"TD004")), Variant(b.S(u"TD010")),
                                   Variant(h.S(u"TC008")), Variant(taxType),       Variant(h.S(u"TC039")),
                                   Variant(b.N(u"TD008")), Variant(h.N(u"TC041")), Variant(u""),
                                   Variant(h.N(u"TC009")), Variant(b.S(u"TD089")), Variant(b.S(u"TD088"))};
    if (FDBVersion >= WideView(kCopyProjectTag) && IsSysInUse(FSysList, u"PCC")) {
      values.emplace_back(u"");
      values.emplace_back(b.S(u"TD027"));
    }
    const Variant price = CopyFirst(FBrain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(values))));
    // An answer of 0 is not written, so TD011 keeps the value it has on the new line, and the
    // amount below is worked out from that.
    if (plat::VarToStr(price) != u"0") b.Number(u"TD011", price);
    // With SYS024 at "2" the amount is based on the converted quantity, not on TD008. If the
    // conversion gives no number, the unconverted quantity is used.
    double quantity = b.N(u"TD008");
    if (FBrain->GetKeyValue(u"SYS024") == u"2")
      quantity = NumberOr(CopyFirst(FBrain->GetCounter(
                              u"QtyDToS", plat::VarArrayOf({Variant(b.S(u"TD004")), Variant(quantity), Variant(0),
                                                            Variant(b.S(u"TD010")), Variant(b.S(u"TD010"))}))),
                          quantity);
    // A line without a discount factor is sold at its full price (its
    // discount rate below is 100 %).
    const double factor = NumberOr(AnswerItem(r, 27), 1);
    // For example, a price of 12.5, a quantity of 40 and a factor of 0.9 give an amount of 450,
    // and TD026 below then gets 90.
    b.Number(u"TD012", Variant(b.N(u"TD011") * quantity * factor));
  }
  b.Text(u"TD011C1", r, 12);
  // The delivery date is the order's date plus the lead days in calendar days: 30 January with 5
  // days gives 4 February.
  b.Put(u"TD013", IncYMD(Variant(h.S(u"TC039")), u"D", xLeadDays));
  b.Text(u"TD014", r, 21);
  // Where the row carries the tax type in column 37, these two values sit one column further on.
  b.Text(u"TD014C1", r, taxTypes ? 38 : 37);
  b.Text(u"TD014C2", r, taxTypes ? 39 : 38);
  b.Put(u"TD015", u"");
  b.Put(u"TD016", u"N");
  b.Put(u"TD045", u"1");
  b.Text(u"TD017", r, 0);
  b.Text(u"TD018", r, 1);
  b.Text(u"TD019", r, 2);
  b.Text(u"TD020", r, 11);
  b.Put(u"TD021", u"N");
  b.Number(u"TD022", Variant(0));
  b.Text(u"TD023", r, 13);
  b.Number(u"TD024", AnswerItem(r, 14));
  b.Number(u"TD025", Variant(0));
  b.Number(u"TD026", Variant(NumberOr(AnswerItem(r, 27), 1) * 100));
  b.Clear({u"TD027", u"TD028"});
  b.Text(u"TD029", r, 22);
  b.Number(u"TD030", AnswerItem(r, 23));
  b.Number(u"TD031", AnswerItem(r, 24));
  b.Clear({u"TD071", u"TD072", u"TD073", u"TD074"});
  b.Put(u"TD080", u"1");

  const WideString package = AnswerText(r, 25);
  // Packages are counted only with SYS024 at "3" and a package unit on the quotation. Both TD008
  // and TD024 must be on the line by now, as each is converted from TD010 into that unit.
  if (FBrain->GetKeyValue(u"SYS024") == u"3" && !package.empty()) {
    b.Put(u"TD036", package);
    auto packages = [&](WideView xQty) {
      return AnswerItem(FBrain->GetCounter(u"UnitConvert",
                                           plat::VarArrayOf({Variant(b.S(u"TD004")), Variant(b.N(xQty)),
                                                             Variant(b.S(u"TD010")), Variant(package), Variant(u"")})),
                        0);
    };
    b.Number(u"TD032", packages(u"TD008"));
    b.Number(u"TD033", Variant(0));
    b.Number(u"TD034", packages(u"TD024"));
    b.Number(u"TD035", Variant(0));
  }
  CopyLineWarehouse(r, 17);

  const Variant date(h.S(u"TC039"));
  // The line is copied even when this check reports it; its TD003 is only added to the list shown
  // at the end.
  if (h.S(u"MQ040C") == u"Y" &&
      m->AdvCheck(b.F(u"TD004"), u"INVMB", u"16", u"", plat::VarArrayOf({Variant(b.S(u"TD004")), date, date}), u"N"))
    CopyAppend(xWarnings.lines, b.S(u"TD003"));
  Variant item;
  // The answer is kept because it is used twice: for the warning below and for the picking units
  // further down.
  const bool itemFound = m->GetCheckData(b.F(u"TD004"), u"INVMB", u"01", Variant(u""), item) && AnswerFound(item);
  if (h.S(u"MQ043C") == u"Y" && itemFound && AnswerText(item, 33) == u"Y" && CanUseQty())
    CopyAppend(xWarnings.items, b.S(u"TD004"));

  // The shelf life the customer accepts: the line's own, else the
  // customer's setting, else the item's; none for an item without one.
  auto noShelfLife = [&] { PutCopyShelfLife(Variant(0), u"1", false); };
  // Life and unit fall back separately. A line with a life of 30 but no unit keeps the 30 and
  // takes its unit from the setting.
  auto shelfLife = [&](const Variant& xSetting, int xLife, int xUnit) {
    const WideString life = AnswerText(r, 32);
    const WideString unit = AnswerText(r, 33);
    PutCopyShelfLife(life.empty() ? AnswerItem(xSetting, xLife) : Variant(life),
                     unit.empty() ? AnswerText(xSetting, xUnit) : unit, true);
  };
  Variant itemLife;
  if (!(m->GetCheckData(b.F(u"TD004"), u"INVMB", u"29", plat::VarArrayOf({AnswerItem(r, 3)}), itemLife) &&
        AnswerFound(itemLife))) {
    noShelfLife();
  } else {
    Variant customer;
    // With "Y" in column 51 the customer's shelf life setting is looked up under TC004C6,
    // otherwise under the customer itself.
    const bool byOffice =
        m->GetCheckData(h.F(u"TC004"), u"COPMA", u"08", plat::VarArrayOf({Variant(h.S(u"TC004"))}), customer) &&
        AnswerFound(customer) && AnswerText(customer, 51) == u"Y";
    const WideString key = byOffice ? h.S(u"TC004C6") : h.S(u"TC004");
    Variant customerLife;
    if (m->GetCheckData(b.F(u"TD004"), u"COPVU", u"01", plat::VarArrayOf({Variant(key), AnswerItem(r, 3)}),
                        customerLife) &&
        AnswerFound(customerLife)) {
      // A setting found for the customer decides alone. If its flag is not "Y", the line gets no
      // shelf life, even if the quotation line or the item has one.
      if (AnswerText(customerLife, 1) != u"Y")
        noShelfLife();
      else
        shelfLife(customerLife, 2, 3);
    } else if (AnswerText(itemLife, 55) != u"Y") {
      noShelfLife();
    } else {
      shelfLife(itemLife, 56, 57);
    }
  }

  {
    // The picking fields are emptied with F_MB154 clear. The block ends the clearing here, before
    // the units are written below.
    TSwitchCleared picking(m->F_MB154, m->F_MB154);
    b.Clear({u"TD092", u"TD094"});
    b.Number(u"TD091", Variant(0));
    b.Number(u"TD093", Variant(0));
  }
  // Picking needs a number other than 0 in column 0 of the item and both units; otherwise the
  // blanks and zeros above stand.
  if (itemFound && NumberOr(AnswerItem(item, 0), 0) != 0 && !AnswerText(item, 46).empty() &&
      !AnswerText(item, 47).empty()) {
    b.Text(u"TD092", item, 46);
    b.Text(u"TD094", item, 47);
    CopyPickingQty();
  }
  if (aShow) b.Clear({u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132"});
  m->cdsBody1->Post();
}

// ---- The copy from an export quotation ----------------------------------------------------------

void TfrmVori06::CopyFromEPSTS() {
  int leadDays = 0;
  // Filled from column 61 by the header step and read by each line to choose the key for the
  // customer's shelf life.
  WideString officeFlag;
  CopySourceDocument(
      u"EPSTS", u"03",
      [&](const Variant& xHead) {
        CopyExportHeader(xHead, leadDays, officeFlag);
        const TCopyWriter h(dm()->cdsMain);
        const bool newer = FDBVersion >= WideView(kCopyTaxTypeTag);
        const Variant date(h.S(u"TC039"));
        // The order's date goes into the query only with MQ040C at "N". Otherwise the query has
        // just the document's key, and CopyExportLine compares the sale dates itself.
        if (h.S(u"MQ040C") == u"N")
          return TCopyQuery{u"EPSTT", newer ? u"04" : u"02", plat::VarArrayOf({F001002[0], F001002[1], date, date})};
        return TCopyQuery{u"EPSTT", newer ? u"03" : u"01", plat::VarArrayOf({F001002[0], F001002[1]})};
      },
      [&](const Variant& xLine, TCopyWarnings& xWarnings) { CopyExportLine(xLine, leadDays, officeFlag, xWarnings); });
}

void TfrmVori06::CopyExportHeader(const Variant& r, int& xLeadDays, WideString& xOfficeFlag) {
  TdmVori06* m = dm();
  const TCopyWriter h(m->cdsMain);
  h.Text(u"TC004", r, 0);
  h.Text(u"TC004C1", r, 1);
  h.Text(u"TC004C2", r, 2);
  h.Text(u"TC004C3", r, 3);
  h.Number(u"TC004C4", AnswerItem(r, 4));
  h.Text(u"TC005", r, 5);
  h.Text(u"TC005C1", r, 6);
  h.Text(u"TC006", r, 7);
  h.Text(u"TC006C1", r, 8);
  h.Text(u"TC008", r, 9);
  m->Validate_CMSMF();
  CopyExchangeRate(u"E");

  h.Text(u"TC010", r, 10);
  h.Text(u"TC011", r, 11);
  h.Put(u"TC012", u"");
  h.Text(u"TC013", r, 12);
  h.Number(u"TC043", AnswerItem(r, 13));
  h.Number(u"TC044", AnswerItem(r, 14));
  // Column 15 wins and 16 is the fallback; CopyPaymentTermsName then looks up whichever was
  // written.
  h.Text(u"TC042", r, AnswerText(r, 15).empty() ? 16 : 15);
  CopyPaymentTermsName();
  h.Text(u"TC015", r, 17);
  h.Text(u"TC016", r, 18);
  h.Put(u"TC017", u"");
  h.Text(u"TC018", r, 19);
  h.Text(u"TC019", r, 20);
  {
    // The ports come with their names; the port rules would look them up
    // again.
    TSwitchCleared ports(G_Valid7, G_Valid7);
    h.Text(u"TC150", r, 21);
    h.Text(u"TC020", r, 22);
    h.Text(u"TC151", r, 23);
    h.Text(u"TC021", r, 24);
  }
  // Called once all four port fields are in place and G_Valid7 is back to its value.
  m->SetTC020TC021();
  h.Text(u"TC022", r, 25);
  h.Text(u"TC022C1", r, 26);
  h.Text(u"TC023", r, 27);
  h.Text(u"TC023C1", r, 28);
  h.Text(u"TC024", r, 29);
  h.Text(u"TC024C1", r, 30);
  // The call below writes the same columns again for shipping kinds 1, 2 and 3. This line matters
  // for any other kind, which keeps column 32.
  h.Text(u"TC025", r, AnswerText(r, 20) == u"1" ? 31 : 32);
  CopyCommissionAndCarrier(r, 33, 31);
  // The names stand in column order, here 34 to 41, so adding or moving one shifts every column
  // after it. The same holds for the runs from 48 and 56.
  int at = 34;
  for (const char16_t* name : {u"TC034", u"TC035", u"TC036", u"TC037", u"TC038", u"TC053", u"TC054", u"TC055"})
    h.Text(name, r, at++);
  h.Clear({u"TC056", u"TC098"});
  if (FBrain->GetKeyValue(u"SYS077") == u"Y") h.Text(u"DataGroup", r, 42);
  h.Text(u"TC094", r, 43);
  h.Text(u"TC095", r, 44);
  h.Text(u"TC067", r, 62);
  h.Text(u"TC099", r, 45);
  h.Number(u"TC041", Variant(NumberOr(AnswerItem(r, 47), 0) * 100));
  h.Put(u"TC115", u"");
  h.Put(u"TC116", u"1");
  at = 48;
  for (const char16_t* name : {u"TC004C12", u"TC004C13", u"TC079", u"TC063", u"TC064", u"TC004C20"})
    h.Text(name, r, at++);
  // The notification code is column 53, which the loop above also wrote to TC004C20.
  CopyMail(r, 53, 54, 55);
  at = 56;
  for (const char16_t* name : {u"TC124", u"TC121", u"TC148", u"TC152", u"TC152C"}) h.Text(name, r, at++);
  xLeadDays = static_cast<int>(NumberOr(AnswerItem(r, 46), 0));
  xOfficeFlag = AnswerText(r, 61);
}

void TfrmVori06::CopyExportLine(const Variant& r, int xLeadDays, WideView xOfficeFlag, TCopyWarnings& xWarnings) {
  TdmVori06* m = dm();
  const TCopyWriter h(m->cdsMain);
  const TCopyWriter b(m->cdsBody1);
  m->cdsBody1->Append();
  // The eight names take columns 3 to 10 in order, and the quantity follows at 11.
  int at = 3;
  for (const char16_t* name : {u"TD004", u"TD004C4", u"TD004C", u"TD004C5", u"TD004C6", u"TD004C7", u"TD005", u"TD006"})
    b.Text(name, r, at++);
  b.Number(u"TD008", AnswerItem(r, 11));
  b.Number(u"TD009", Variant(0));
  b.Text(u"TD010", r, 12);
  // The export quotation names which of its three prices the customer took;
  // no price is asked for.
  const WideString kind = AnswerText(r, 13);
  // Each price has its amount in the next column: kind "2" reads the price from 16 and the amount
  // from 17. Any other kind gives 0, and then neither field is written.
  const int price = kind == u"1" ? 14 : kind == u"2" ? 16 : kind == u"3" ? 18 : 0;
  if (price) {
    b.Number(u"TD011", AnswerItem(r, price));
    b.Number(u"TD012", AnswerItem(r, price + 1));
  }
  b.Put(u"TD011C1", u"N");
  b.Put(u"TD013", IncYMD(Variant(h.S(u"TC039")), u"D", xLeadDays));
  b.Text(u"TD014", r, 20);
  b.Text(u"TD014C1", r, 36);
  b.Text(u"TD014C2", r, 37);
  b.Put(u"TD015", u"");
  b.Put(u"TD016", u"N");
  b.Put(u"TD045", u"1");
  b.Text(u"TD017", r, 0);
  b.Text(u"TD018", r, 1);
  b.Text(u"TD019", r, 2);
  b.Text(u"TD020", r, 21);
  b.Put(u"TD021", u"N");
  b.Number(u"TD022", Variant(0));
  b.Put(u"TD023", u"");
  b.Number(u"TD024", AnswerItem(r, 22));
  b.Number(u"TD025", Variant(0));
  b.Number(u"TD026", Variant(100));
  b.Clear({u"TD027", u"TD028"});
  Variant packing;
  // The lookup goes by item and unit, so both must already be on the line. If nothing is found,
  // TD029 is not written.
  m->GetCheckData(b.F(u"TD004"), u"EPSMB", u"02", plat::VarArrayOf({Variant(b.S(u"TD004")), Variant(b.S(u"TD010"))}),
                  packing);
  if (AnswerFound(packing)) b.Text(u"TD029", packing, 1);
  b.Number(u"TD030", AnswerItem(r, 23));
  b.Number(u"TD031", AnswerItem(r, 24));
  b.Clear({u"TD071", u"TD072", u"TD073", u"TD074"});
  b.Put(u"TD080", u"1");
  // The packages as the export quotation counted them.
  if (FBrain->GetKeyValue(u"SYS024") == u"3" && !AnswerText(r, 25).empty()) {
    b.Text(u"TD036", r, 25);
    b.Number(u"TD032", AnswerItem(r, 26));
    b.Number(u"TD033", Variant(0));
    b.Number(u"TD034", AnswerItem(r, 27));
    b.Number(u"TD035", Variant(0));
  } else {
    // Without packages the unit is blanked and the four counts are set to 0.
    b.Put(u"TD036", u"");
    for (const char16_t* name : {u"TD032", u"TD033", u"TD034", u"TD035"}) b.Number(name, Variant(0));
  }
  CopyLineWarehouse(r, 28);

  // The item's sale dates: not yet on sale, or stopped, on the order's date.
  const WideString date = h.S(u"TC039");
  // The dates are compared as text, and an empty one sets no limit. The first sale day itself is
  // allowed, while the stop date already counts as stopped: an order dated on that very day is
  // warned about.
  const WideString from = AnswerText(r, 34);
  const WideString until = AnswerText(r, 35);
  if (h.S(u"MQ040C") == u"Y" && ((!from.empty() && from > date) || (!until.empty() && until <= date)))
    CopyAppend(xWarnings.lines, b.S(u"TD003"));
  if (h.S(u"MQ043C") == u"Y" && AnswerText(r, 33) == u"Y" && CanUseQty()) CopyAppend(xWarnings.items, b.S(u"TD004"));

  // Both units must be present. With F_MB154 clear the units are still copied, but the picking
  // quantities are not worked out.
  if (!AnswerText(r, 29).empty() && !AnswerText(r, 30).empty()) {
    b.Text(u"TD092", r, 29);
    b.Text(u"TD094", r, 30);
    if (m->F_MB154) CopyPickingQty();
  }

  auto noShelfLife = [&] { PutCopyShelfLife(Variant(0), u"1", false); };
  auto shelfLife = [&](const Variant& xFrom, int xLife, int xUnit) {
    PutCopyShelfLife(AnswerItem(xFrom, xLife), AnswerText(xFrom, xUnit), true);
  };
  // Only items with "Y" or "W" here can have a shelf life; for the rest the fields are set to 0
  // and "1" and locked.
  const WideString lot = b.S(u"TD004C7");
  if (lot != u"Y" && lot != u"W") {
    noShelfLife();
  } else {
    const WideString key = xOfficeFlag == u"Y" ? h.S(u"TC004C6") : h.S(u"TC004");
    Variant customerLife;
    if (m->GetCheckData(b.F(u"TD004"), u"COPVU", u"01", plat::VarArrayOf({Variant(key), Variant(b.S(u"TD004"))}),
                        customerLife) &&
        AnswerFound(customerLife)) {
      // The customer's setting comes first and can rule a shelf life out. The row's own life and
      // unit, columns 31 and 32, are used only if the customer has no setting and TD004C6 is "Y".
      // In a quotation copy the line's own values take precedence over the setting's.
      if (AnswerText(customerLife, 1) != u"Y")
        noShelfLife();
      else
        shelfLife(customerLife, 2, 3);
    } else if (b.S(u"TD004C6") != u"Y") {
      noShelfLife();
    } else {
      shelfLife(r, 31, 32);
    }
  }

  // The tax type can go in this late because no price is requested for an export line.
  if (FDBVersion >= WideView(kCopyTaxTypeTag)) b.Text(u"TD128", r, 38);
  if (aShow) b.Clear({u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132"});
  m->cdsBody1->Post();
}
