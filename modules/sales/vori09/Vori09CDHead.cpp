// The header rules of the sales return: document type, number, dates,
// customer, department and staff, factory, currency and rate, payment terms,
// invoice data, tax type and rate, declaration month, flow code, project,
// carrier, seller-issued allowance, attribution period and data group.
//
// Every rule writes through the field setters, so the rule of the field it
// writes runs in turn (a customer brings its currency, whose rule fetches the
// rate, whose rule recomputes the lines' tax). A refusal shows its coded
// message and aborts the assignment; what the rule wrote before stays.
// Master-data checks report only while the window's checks are on
// (G_Valid3, a few with G_Valid5 too): while the window copies a delivery or
// checks the whole return they let the value through silently.
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/double/FieldDapper.h"
#include "framework/single/SingleCF.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/PersonalData.h"

using plat::WideView;
using plat::data::Field;

namespace {

// Value n of a check's answer ([count, v1 .. vn]) as text.
using salesanswers::AnswerText;

double RetHeadNumber(const Variant& out, int n) {
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(AnswerText(out, n)), d) ? d : 0;
}

// A check that ran and answered a row.
bool RetHeadFound(bool ok, const Variant& out) {
  double count = 0;
  return ok && plat::TryStrToFloat(AnswerText(out, 0), count) && count > 0;
}

// The customer's row of check COPMA "02": value number and field, in the
// order they are written (each write runs the field's own rule).
struct RetHeadPut {
  int value;
  const char16_t* field;
};
constexpr RetHeadPut kRetHeadCustomer[] = {
    {1, u"TI004C"},   {37, u"TI004C2"}, {63, u"TI004C4"}, {2, u"TI021"},  {3, u"TI005"},  {4, u"TI006"},
    {5, u"TI008"},    {6, u"TI012"},    {7, u"TI013"},    {8, u"TI015"},  {22, u"TI039"}, {35, u"TI022"},
    {38, u"TI004C3"}, {41, u"MA065C"},  {42, u"MA084C"},  {11, u"TI046"}, {12, u"TI047"}, {16, u"TI049"},
    {49, u"TI056"},   {50, u"TI057"},   {45, u"MA066C"},
};

// The kinds of invoice of each invoice system: SYS026 "1" keeps "1" to
// "7", SYS026 "2" keeps "A" to "C", as the window's invoice-kind list
// shows them.
bool RetHeadLocalInvoiceKind(WideView kind) { return kind.size() == 1 && kind[0] >= u'1' && kind[0] <= u'7'; }
bool RetHeadOtherInvoiceKind(WideView kind) { return kind == u"A" || kind == u"B" || kind == u"C"; }

// The attribution period as a whole number of digits only; -1 for any
// other text.
int RetHeadPeriod(WideView text) {
  const WideString t = plat::Trim(text);
  if (t.empty() || t.size() > 9) return -1;
  int value = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

class RetHead {
 public:
  explicit RetHead(TdmVori09& dm) : dm_(dm) {}

  Field* F(WideView name) const { return dm_.cdsMain->FieldByName(name); }
  WideString S(WideView name) const { return F(name)->AsWideString(); }
  // Numbers and percentages through their edit text, as a person types them.
  void Put(WideView name, const Variant& value) const { SetFieldByVariant(F(name), value, true); }
  void Clear(WideView name) const { Put(name, Variant(u"")); }

  WideString Sys(WideView key) const { return dm_.Brain ? dm_.Brain->GetKeyValue(key) : WideString(); }
  bool ChecksOn() const { return dm_.Sw().G_Valid3; }
  bool FullChecksOn() const { return dm_.Sw().G_Valid3 && dm_.Sw().G_Valid5; }
  // "E" while the checks report, else silent.
  WideView Show(bool on) const { return on ? u"E" : u"N"; }

  void Message(WideView kind, WideView code, const std::vector<Variant>& args = {Variant(u"")}) const {
    if (dm_.Brain) dm_.Brain->ZqMessage(kind, code, args);
  }
  [[noreturn]] void Refuse(WideView code, const std::vector<Variant>& args = {Variant(u"")}) const {
    Message(u"E", code, args);
    plat::Abort();
  }
  [[noreturn]] void RefuseWithLabel(WideView code, const Field* field) const {
    Refuse(code, {Variant(field->DisplayLabel())});
  }

  bool Look(Field* field, WideView name, WideView type, const Variant& values, Variant& out) const {
    return dm_.GetCheckData(field, name, type, values, out);
  }

  TDataPhase Phase() const { return dm_.BaseContract() ? dm_.BaseContract()->DataPhase() : dpBrowse; }

  // The customer's close-down date as the user's date order shows it.
  WideString ShownDate(WideView ymd) const { return DateToOrderStr(dm_.DateType(), dm_.DateSign(), YMDToDate(ymd)); }

  // An edit of the window, locked (read-only, the button-face colour) or
  // open in the colour given; a window without it is left alone.
  void LockEdit(WideView edit, bool locked, plat::ui::Color open) const {
    if (!dm_.Win()) return;
    if (auto* e = dynamic_cast<plat::dbui::DBTextEdit*>(dm_.Win()->WindowControl(edit))) {
      e->Properties().SetReadOnly(locked);
      e->SetColor(locked ? plat::ui::clBtnFace : open);
    }
  }
  void Enable(WideView control, bool enabled) const {
    if (!dm_.Win()) return;
    if (plat::Component* c = dm_.Win()->WindowControl(control); c && c->AsControl())
      c->AsControl()->SetEnabled(enabled);
  }

  // The invoice kind a return takes where none is given: the same as a new
  // return's under the company's invoice system.
  WideString DefaultInvoiceKind() const { return Sys(u"SYS026") == u"2" ? u"A" : u"2"; }

 private:
  TdmVori09& dm_;
};

// The window's provisional number of a numbered document type.
void RetHeadNextNumber(TdmVori09& dm) {
  auto* window = dynamic_cast<TfrmSingle*>(dm.Owner());
  if (!window) return;
  WideString number;
  window->GetSeqNo(number);
  SetFieldByString(dm.cdsMain->FieldByName(u"TI002"), number, false);
}

}  // namespace

void TdmVori09::FetchReturnRate() {
  const RetHead h(*this);
  if (!Brain) return;
  Variant rate = Brain->GetCounter(u"ExchangeRate",
                                   plat::VarArrayOf({Variant(h.S(u"TI008")), Variant(u"I"), Variant(h.S(u"TI034"))}));
  if (plat::VarIsArray(rate)) rate = rate[plat::VarArrayLowBound(rate, 1)];
  h.Put(u"TI009", Variant(plat::VarToStr(rate)));
}

// ---- Document type and number --------------------------------------------------------------

void TdmVori09::cdsMainTI001Validate(Field* Sender) {
  const RetHead h(*this);
  const WideString type = Sender->AsWideString();
  for (const char16_t* name : {u"TI002", u"TI001C1", u"TI058", u"TI058C", u"MQ070C", u"MQ088C"}) h.Clear(name);
  h.Put(u"MQ010C", Variant(1));

  Variant row;
  const bool ok = h.Look(Sender, u"CMSMQ", u"52",
                         plat::VarArrayOf({Variant(type), Variant(u"24"), Variant(u"29"), Variant(u"1"),
                                           Variant(Brain ? Brain->UserID() : WideString())}),
                         row);
  if (!ok) h.Refuse(u"100007");
  if (type.empty()) SetIsSeq(false);
  if (!RetHeadFound(ok, row)) return;

  // A return's lines carry the project the type's control asked for.
  const bool hasLines = cdsBody1->Active() && !cdsBody1->FieldByName(u"TJ003")->AsWideString().empty();
  if (hasLines && AnswerText(row, 24) != h.S(u"MQ044C")) h.Refuse(u"A00063");

  const WideString kind = AnswerText(row, 2);
  h.Put(u"TI001C1", Variant(AnswerText(row, 1)));
  h.Put(u"TI001C2", Variant(kind));
  h.Put(u"TI001C4", Variant(AnswerText(row, 15)));
  h.Put(u"TI001C5", Variant(AnswerText(row, 16)));
  h.Put(u"MQ024C", Variant(AnswerText(row, 18)));
  h.Put(u"MQ040C", Variant(AnswerText(row, 21)));
  h.Put(u"MQ070C", Variant(AnswerText(row, 27)));
  h.Put(u"MQ088C", Variant(AnswerText(row, 28)));
  h.Put(u"MQ010C", Variant(AnswerText(row, 6)));

  SetIsSeq(!type.empty() && AnswerText(row, 3) != u"4");
  if (IsSeq()) {
    RetHeadNextNumber(*this);
    h.F(kind == u"29" ? u"TI042" : u"TI034")->FocusControl();
  }

  if (TDoubleFormContract* form = DoubleContract()) form->SetCfmMode(AnswerText(row, 11) == u"Y" ? wmInstant : wmNone);
  if (Win()) Win()->SetPrtMode(AnswerText(row, 12) == u"Y" ? pmInstant : pmNone);

  // The project runs its rule again under the type's project control.
  h.Put(u"MQ044C", Variant(AnswerText(row, 24)));
  h.Put(u"TI058", Variant(h.S(u"TI058")));
  h.LockEdit(u"edTI058", false, plat::ui::clWindow);
  h.Enable(u"F2Button16", true);
  h.F(u"TI058")->SetReadOnly(false);

  const bool signOff =
      AdvCheck(Sender, u"ADMMQ", u"02", u"",
               plat::VarArrayOf({Variant(Brain ? Brain->ProgramID() : WideString()), Variant(type)}), u"N");
  h.Put(u"TI041", Variant(signOff ? u"0" : u"N"));

  const WideString lots = AnswerText(row, 29);
  h.Put(u"MQ094C", Variant(lots));
  h.Put(u"MQ095C", Variant(AnswerText(row, 30)));
  FMQ094 = lots == u"1" || lots == u"2";
  if (Win()) Win()->SetTI042(0);
}

void TdmVori09::cdsMainTI002Validate(Field* Sender) { KeyCheck(Sender, u"COPTI", u"01", u"TI001,TI002", u"E"); }

// ---- Dates ---------------------------------------------------------------------------------

void TdmVori09::cdsMainTI034Validate(Field* Sender) {
  const RetHead h(*this);
  DateFieldValidate(Sender);
  const WideString date = Sender->AsWideString();
  // A full date against a first open month: every day of that month passes.
  if (!date.empty() && date < h.Sys(u"sys011")) h.Refuse(u"100013");
  h.Put(u"TI003", Variant(date));
  // A number that depends on the date follows it while adding.
  if (!h.S(u"TI001").empty() && IsSeq() && h.Phase() == dpInsert) RetHeadNextNumber(*this);

  const WideString invoiceDate = h.S(u"TI017");
  h.Put(u"TI033", Variant(plat::Copy(date > invoiceDate ? date : invoiceDate, 1, 6)));
  if (!date.empty() && !h.S(u"TI008").empty()) FetchReturnRate();

  const WideString closed = h.S(u"TI004C3");
  if (!h.S(u"TI004").empty() && !closed.empty() && date >= closed)
    h.Message(u"W", u"100101", {Variant(h.ShownDate(closed))});
}

void TdmVori09::cdsMainTI033Validate(Field* Sender) { YMFieldValidate(Sender); }

// ---- Customer ------------------------------------------------------------------------------

void TdmVori09::cdsMainTI004Validate(Field* Sender) {
  const RetHead h(*this);
  const WideString customer = Sender->AsWideString();
  Variant row;
  const bool ok = h.Look(Sender, u"COPMA", u"02", plat::VarArrayOf({Variant(customer)}), row);
  if (!ok) {
    // A code the customer table does not know may be kept (Cancel ends
    // the assignment).
    if (h.ChecksOn()) h.Message(u"W", u"000004", {Variant(Sender->DisplayLabel())});
    h.Clear(u"TI004C");
  } else if (RetHeadFound(ok, row)) {
    for (const RetHeadPut& p : kRetHeadCustomer) h.Put(p.field, Variant(AnswerText(row, p.value)));
    if (h.Sys(u"SYS077") == u"Y") h.Put(u"DataGroup", Variant(AnswerText(row, 60)));
    FCOPMA149 = AnswerText(row, 62);
    FCOPMA150 = AnswerText(row, 63);
    h.Put(u"TI085", Variant(AnswerText(row, 23)));
    h.Put(u"MA162C", Variant(AnswerText(row, 68)));
    h.Put(u"MA163C", Variant(AnswerText(row, 69)));
    h.Put(u"MA097C", Variant(AnswerText(row, 73)));
    h.Put(u"MA036C", Variant(RetHeadNumber(row, 74) * 100));
    if (Sw().FCREATE_EINCHECK && Win() && IsSysInUse(Win()->SysList(), u"EIN")) {
      h.Put(u"MA157C", Variant(AnswerText(row, 75)));
      h.Put(u"TI061", Variant(AnswerText(row, 78)));
      const WideString centre = AnswerText(row, 76);
      h.Put(u"MA155C", Variant(centre));
      if (centre == u"Y" || (Sw().F_CREATE_EIN_7 && (centre == u"1" || centre == u"3")))
        h.Put(u"TI104", Variant(AnswerText(row, 77)));
    }
    h.Put(u"TI004C5", Variant(AnswerText(row, 79)));
    h.Put(u"MA103C", Variant(AnswerText(row, 67)));
  } else {
    if (!customer.empty()) h.Message(u"W", u"000004", {Variant(Sender->DisplayLabel())});
    h.Put(u"TI008", Variant(h.Sys(u"SYS003")));
    h.Put(u"TI012", Variant(h.DefaultInvoiceKind()));
    h.Put(u"TI013", Variant(u"2"));
    for (const char16_t* name : {u"TI021", u"TI004C", u"MA065C", u"MA084C", u"MA066C"}) h.Clear(name);
    h.Put(u"MA162C", Variant(u"N"));
    h.Put(u"MA163C", Variant(u"0"));
    h.Clear(u"TI004C5");
    h.Clear(u"MA103C");
  }

  // A branch invoiced or billed through its head office takes the head
  // office's invoice data or collector.
  const bool officeInvoices = h.S(u"MA084C") == u"Y";
  const bool officeBills = h.S(u"MA066C") == u"Y";
  if (officeInvoices || officeBills) {
    Variant office;
    Field* head = h.F(u"MA065C");
    if (RetHeadFound(h.Look(head, u"COPMA", u"03", plat::VarArrayOf({Variant(head->AsWideString())}), office),
                     office)) {
      if (officeInvoices) {
        h.Put(u"TI021", Variant(AnswerText(office, 2)));
        h.Put(u"TI015", Variant(AnswerText(office, 13)));
      }
      if (officeBills) h.Put(u"TI022", Variant(AnswerText(office, 11)));
    }
  }

  if (h.S(u"TI012").empty()) h.Put(u"TI012", Variant(h.DefaultInvoiceKind()));
  if (h.S(u"TI013").empty()) h.Put(u"TI013", Variant(u"2"));
  if (h.S(u"TI008").empty()) h.Put(u"TI008", Variant(h.Sys(u"Sys003")));

  const WideString closed = h.S(u"TI004C3");
  if (!closed.empty() && h.S(u"TI034") >= closed && h.ChecksOn())
    h.Message(u"W", u"100101", {Variant(h.ShownDate(closed))});

  // The project chosen holds the customer it was chosen for.
  if (!h.S(u"TI058").empty() && !customer.empty()) {
    Sender->SetReadOnly(true);
    h.LockEdit(u"edTI004", true, plat::ui::clWindow);
    h.Enable(u"F2Button3", false);
  }
}

// ---- Organisation and staff ----------------------------------------------------------------

void TdmVori09::cdsMainTI005Validate(Field* Sender) {
  const RetHead h(*this);
  BasCheck(Sender, u"CMSME", u"01", u"TI005C", h.Show(h.ChecksOn()));
}

void TdmVori09::cdsMainTI007Validate(Field* Sender) {
  const RetHead h(*this);
  BasCheck(Sender, u"CMSMB", u"01", u"TI007C", h.Show(h.ChecksOn()));
}

void TdmVori09::cdsMainTI006Validate(Field* Sender) {
  const RetHead h(*this);
  const Variant values =
      plat::VarArrayOf({Variant(Sender->AsWideString()), Variant(u"3"), Variant(u"3"), Variant(u"3")});
  if (AdvCheck(Sender, u"CMSMK", u"01", u"TI006C", values, u"N")) {
    // The salesperson collects too unless someone else is named.
    if (h.S(u"TI022").empty()) {
      h.Put(u"TI022", Variant(h.S(u"TI006")));
      h.Put(u"TI022C", Variant(h.S(u"TI006C")));
    }
    return;
  }
  if (h.ChecksOn()) h.Refuse(u"100032");
}

void TdmVori09::cdsMainTI022Validate(Field* Sender) {
  const RetHead h(*this);
  const Variant values =
      plat::VarArrayOf({Variant(Sender->AsWideString()), Variant(u"3"), Variant(u"3"), Variant(u"3")});
  if (!AdvCheck(Sender, u"CMSMK", u"01", u"TI022C", values, u"N") && h.ChecksOn()) h.Refuse(u"100032");
}

void TdmVori09::cdsMainTI030Validate(Field* Sender) {
  const RetHead h(*this);
  BasCheck(Sender, u"CMSMV", u"04", u",,,,TI030C", h.Show(h.FullChecksOn()));
}

// ---- Currency, rate and payment terms ------------------------------------------------------

void TdmVori09::cdsMainTI008Validate(Field* Sender) {
  const RetHead h(*this);
  if (!h.ChecksOn()) return;
  BasCheck(Sender, u"CMSMF", u"01", u"", u"E");
  Validate_CMSMF();
  if (!h.S(u"TI034").empty() && !Sender->AsWideString().empty()) FetchReturnRate();
}

void TdmVori09::cdsMainTI009Validate(Field* Sender) {
  if (Sender->IsNull() || Sender->AsFloat() <= 0) RetHead(*this).RefuseWithLabel(u"100006", Sender);
  UpdateBodyMoneyField();
}

void TdmVori09::cdsMainTI039Validate(Field* Sender) {
  const RetHead h(*this);
  AdvCheck(Sender, u"CMSNA", u"01", u"TI039C", plat::VarArrayOf({Variant(u"2"), Variant(Sender->AsWideString())}),
           h.Show(h.FullChecksOn()));
}

// ---- Flow code of a multi-party-trade return -----------------------------------------------

void TdmVori09::cdsMainTI042Validate(Field* Sender) {
  const RetHead h(*this);
  Variant row;
  const bool ok = h.Look(Sender, u"MTPMA", u"02", plat::VarArrayOf({Variant(Sender->AsWideString())}), row);
  if (!ok) {
    if (h.FullChecksOn()) h.Refuse(u"100007");
    return;
  }
  if (!RetHeadFound(ok, row)) return;
  // A flow runs between companies of this database only.
  if (AnswerText(row, 10) == (Brain ? Brain->DataBase() : WideString()))
    h.Put(u"TI042C", Variant(AnswerText(row, 1)));
  else if (h.FullChecksOn())
    h.Refuse(u"100401");
}

// ---- Invoice data --------------------------------------------------------------------------

void TdmVori09::cdsMainTI015Validate(Field* Sender) {
  const RetHead h(*this);
  const WideString number = Sender->AsWideString();
  if (!number.empty() && h.Sys(u"Sys026") == u"1" && !IsValidBusinessNo(number) && h.ChecksOn())
    h.Message(u"W", u"100021");
}

void TdmVori09::cdsMainTI014Validate(Field* Sender) {
  const RetHead h(*this);
  if (!h.FullChecksOn()) return;
  const WideString kind = Sender->AsWideString();
  const WideString system = h.Sys(u"SYS026");
  if (system == u"1") {
    if (RetHeadOtherInvoiceKind(kind)) h.Refuse(u"100312");
    if (kind == u"6") {
      const WideString tax = h.S(u"TI013");
      if (tax != u"1" && tax != u"2") h.Put(u"TI036", Variant(0));
    }
    if (!CheckInvoice()) plat::Abort();
  } else if (system == u"2") {
    // The kinds of the other invoice system are this one's, "1" to "7"
    // are not (the new return's own "A" among them).
    if (RetHeadLocalInvoiceKind(kind)) h.Refuse(u"100312");
  }
  if (system == u"1") {
    const WideString invoice = h.S(u"TI014");
    if (invoice.empty()) return;
    if (kind != u"6") {
      const WideString form = CheckInvoiceNo(invoice);
      if (form == u"N" || form == u"E") {
        h.Message(u"E", form == u"N" ? u"100068" : u"100044");
        h.Clear(u"TI014");
        h.F(u"TI014")->FocusControl();
      }
    }
  }
  SetTI012State(kind);
}

void TdmVori09::SetTI012State(WideView xKind) {
  if (!FieldDapper) return;
  Field* number = cdsBody1->FieldByName(u"TJ041");
  Field* date = cdsBody1->FieldByName(u"TJ042");
  const bool perLine = RetHead(*this).Sys(u"SYS026") == u"2" && xKind == u"A";
  if (!perLine) {
    FieldDapper->DynamicSetFieldReadOnly(number, false);
    FieldDapper->DynamicSetFieldReadOnly(date, false);
    return;
  }
  // A special-VAT invoice is given per return by the invoice program: the
  // lines keep none of their own.
  if (cdsBody1->Eof()) {
    FieldDapper->DynamicSetFieldReadOnly(date, true);
  } else {
    if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
    SetFieldByString(date, u"", false);
    FieldDapper->DynamicSetFieldReadOnly(date, true);
    SetFieldByString(number, u"", false);
  }
  FieldDapper->DynamicSetFieldReadOnly(number, true);
}

// ---- Tax type and rate ---------------------------------------------------------------------

void TdmVori09::cdsMainTI013Validate(Field* Sender) {
  const RetHead h(*this);
  const WideString type = Sender->AsWideString();
  const bool untaxed = type == u"3" || type == u"4" || type == u"9";
  double rate = 0;
  if (!untaxed) rate = plat::StrToFloat(plat::Trim(h.Sys(u"SYS004")));
  h.Put(u"TI036", Variant(rate * 100));
  UpdateBodyMoneyField();
}

void TdmVori09::cdsMainTI036Validate(Field* Sender) {
  const RetHead h(*this);
  if (!Sender->IsNull() && Sender->AsFloat() < 0 && h.FullChecksOn()) h.RefuseWithLabel(u"100012", Sender);
  UpdateBodyMoneyField();
}

// ---- Project, carrier, allowance, period, data group ---------------------------------------

void TdmVori09::cdsMainTI058Validate(Field* Sender) {
  const RetHead h(*this);
  AdvCheck(Sender, u"PCSMD", u"16", u",TI058C",
           plat::VarArrayOf({Variant(Sender->AsWideString()), Variant(h.S(u"TI004"))}), u"E");
  if (Win()) Win()->SetTI058(Sender);
}

void TdmVori09::cdsMainTI100Validate(Field* Sender) {
  const RetHead h(*this);
  if (BasCheck(Sender, u"PURMA", u"01", u"TI100C", u"N")) return;
  h.Message(u"W", u"000004", {Variant(Sender->DisplayLabel())});
  h.Clear(u"TI100C");
}

void TdmVori09::cdsMainTI061Validate(Field* Sender) {
  if (!Sw().FCREATE_EINCHECK || cdsMain->State() != plat::data::dsEdit || Sender->AsWideString() != u"N") return;
  if (Win()) Win()->chkTI061Click(nullptr);
}

void TdmVori09::cdsMainTI109Validate(Field* Sender) {
  const RetHead h(*this);
  const WideString text = Sender->AsWideString();
  if (text.empty()) return;
  if (h.S(u"TI001C5") != u"N") h.Refuse(u"103018");
  // Every period is a whole number from 1 to 99, whether typed with one
  // digit or two ("00" and letters are none).
  const int period = RetHeadPeriod(text);
  if (period <= 0) h.RefuseWithLabel(u"100006", Sender);
  if (period > 99) h.Refuse(u"102180", {Variant(u"1"), Variant(u"99")});
}

void TdmVori09::cdsMainDataGroupValidate(Field* Sender) {
  if (RetHead(*this).Sys(u"SYS077") != u"Y") return;
  BasCheck(Sender, u"ADMME", u"01", u"DataGroupC", u"E");
}
