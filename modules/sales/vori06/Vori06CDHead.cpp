// The header rules of the sales order: document type and number, date,
// customer, organisation, currency and rate, payment terms, flow, project.
//
// Every rule writes through the field setters, so the rule of the field it
// writes runs in turn (a customer brings its currency, whose rule fetches the
// rate, whose rule re-posts the lines). A rule that refuses shows its coded
// message and aborts the assignment; what it wrote before stays written.
#include <vector>

#include "framework/double/DoubleCF.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::Field;

namespace {

// The n-th value of a check's answer ([count, v1 .. vn]); empty past its end.
WideString HeadValue(const Variant& out, int n) {
  if (!plat::VarIsArray(out) || n > plat::VarArrayHighBound(out, 1)) return WideString();
  return plat::VarToStr(out[n]);
}

double HeadNumber(const Variant& out, int n) {
  if (!plat::VarIsArray(out) || n > plat::VarArrayHighBound(out, 1)) return 0;
  const Variant& v = out[n];
  if (v.IsNumeric()) return v.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), d) ? d : 0;
}

// A check that answered a row: it succeeded and named at least one value.
bool HeadFound(bool ok, const Variant& out) {
  return ok && plat::VarIsArray(out) && plat::VarArrayHighBound(out, 1) >= 0 && out[0].ToInt() > 0;
}

// The customer's row of check COPMA "08"/"27": value number, field, in the
// order the fields are written.
struct HeadPut {
  int value;
  const char16_t* field;
};
constexpr HeadPut kHeadCustomerFirst[] = {
    {1, u"TC004C1"},  {35, u"TC053"},   {38, u"TC004C6"}, {37, u"TC004C7"}, {36, u"TC004C8"}, {2, u"TC005"},
    {3, u"TC006"},    {4, u"TC008"},    {5, u"TC013"},    {6, u"TC042"},    {7, u"TC010"},    {8, u"TC011"},
    {9, u"TC018"},    {10, u"TC022"},   {11, u"TC023"},   {12, u"TC024"},   {14, u"TC016"},   {15, u"TC019"},
    {16, u"TC035"},   {17, u"TC036"},   {18, u"TC004C2"}, {19, u"TC034"},   {20, u"TC005C1"}, {21, u"TC006C1"},
    {22, u"TC022C1"}, {23, u"TC023C1"}, {24, u"TC024C1"}, {25, u"TC036C"},  {26, u"TC034C"},  {27, u"TC057"},
    {28, u"TC058"},   {32, u"TC004C3"}, {33, u"TC004C4"},
};
constexpr HeadPut kHeadCustomerSettings[] = {
    {39, u"MA087C"},   {40, u"TC054"},    {41, u"TC055"},    {42, u"TC004C9"}, {43, u"TC004C10"},
    {44, u"TC004C11"}, {49, u"TC004C12"}, {50, u"TC004C13"}, {45, u"TC073"},
};
constexpr HeadPut kHeadCustomerInvoice[] = {
    {51, u"TC004C14"}, {52, u"TC121"},    {53, u"TC063"},    {54, u"TC064"},    {55, u"TC124"},    {56, u"TC004C15"},
    {57, u"TC004C16"}, {58, u"TC004C17"}, {59, u"TC004C18"}, {60, u"TC004C19"}, {63, u"TC004C20"},
};
// What an emptied customer clears (and an unknown one kept after the warning).
constexpr const char16_t* kHeadCustomerSettingFields[] = {
    u"TC004C1", u"TC004C2",  u"TC004C3",  u"TC004C5",  u"TC004C6",  u"TC004C7",
    u"TC004C9", u"TC004C10", u"TC004C11", u"TC004C12", u"TC004C13", u"TC004C14",
};
constexpr const char16_t* kHeadFlowFields[] = {u"TC049C1", u"TC049C2", u"TC049C3", u"TC049C4", u"TC049C5",
                                               u"TC049C6", u"TC049C7", u"TC051",   u"TC007C2"};

// The day a new order is dated with: the server's, else the machine's.
WideString HeadToday(const TdmVori06& dm) {
  return dm.TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : dm.TODAY();
}

}  // namespace

// ---- Small services of the header rules ----------------------------------------------------

namespace {

class HeadRules {
 public:
  explicit HeadRules(TdmVori06& dm) : dm_(dm) {}

  Field* F(WideView name) const { return dm_.cdsMain->FieldByName(name); }
  WideString S(WideView name) const { return F(name)->AsString(); }
  // Through the field's edit text for numbers, so the number and percent
  // handlers round and scale as a person's entry would.
  void Put(WideView name, const Variant& value) const { SetFieldByVariant(F(name), value, true); }
  void Clear(WideView name) const { Put(name, Variant(u"")); }
  void PutAll(const HeadPut* first, const HeadPut* last, const Variant& out) const {
    for (const HeadPut* p = first; p != last; ++p) Put(p->field, Variant(HeadValue(out, p->value)));
  }

  WideString Sys(WideView key) const { return dm_.Brain ? dm_.Brain->GetKeyValue(key) : WideString(); }
  Variant SysList() const { return dm_.Win() ? dm_.Win()->SysList() : Variant(); }
  bool InUse(WideView code) const { return IsSysInUse(SysList(), code); }

  // Shows the coded message and ends the assignment.
  [[noreturn]] void Refuse(WideView code, const std::vector<Variant>& args = {}) const {
    if (dm_.Brain) dm_.Brain->ZqMessage(u"E", code, args);
    plat::Abort();
  }
  [[noreturn]] void RefuseWithLabel(WideView code, const Field* field) const {
    Refuse(code, {Variant(field->DisplayLabel())});
  }

  bool Check(Field* field, WideView name, WideView type, const Variant& values, Variant& out) const {
    return HeadFound(dm_.GetCheckData(field, name, type, values, out), out);
  }

  // A control of the window, by name: enabled or not; edits also join or
  // leave the tab order with it. A window without it is left alone.
  void Enable(WideView name, bool enabled) const {
    if (!dm_.Win()) return;
    if (plat::Component* c = dm_.Win()->WindowControl(name)) SetOrdPropValue(c, u"Enabled", enabled ? 1 : 0);
  }
  void TabStop(WideView name, bool stop) const {
    if (!dm_.Win()) return;
    if (plat::Component* c = dm_.Win()->WindowControl(name)) SetOrdPropValue(c, u"TabStop", stop ? 1 : 0);
  }
  // The factory edit and its pick button, which a flow code that fixes the
  // factory takes away from the user.
  void FactoryEditable(bool editable) const {
    Enable(u"edTC007", editable);
    Enable(u"btnTC007", editable);
    TabStop(u"edTC007", editable);
  }

  // The closing date in the user's date order, as the message shows it.
  WideString ShownDate(WideView ymd) const {
    return DateToOrderStr(dm_.DateType(), dm_.DateSign(), 0, YMDToDate(ymd), WideView());
  }

  TDataPhase Phase() const { return dm_.BaseContract() ? dm_.BaseContract()->DataPhase() : dpBrowse; }

 private:
  TdmVori06& dm_;
};

}  // namespace

void TdmVori06::FetchHeadExchangeRate() {
  const HeadRules h(*this);
  Variant rate =
      Brain ? Brain->GetCounter(u"ExchangeRate",
                                plat::VarArrayOf({Variant(h.S(u"TC008")), Variant(u"I"), Variant(h.S(u"TC039"))}))
            : Variant();
  if (plat::VarIsArray(rate)) rate = rate[plat::VarArrayLowBound(rate, 1)];
  SetFieldByVariant(h.F(u"TC009"), Variant(plat::VarToStr(rate)), true);
}

void TdmVori06::TakeNextHeadNumber() {
  auto* window = dynamic_cast<TfrmSingle*>(Owner());
  if (!window) return;
  WideString number;
  window->GetSeqNo(number);
  SetFieldByString(cdsMain->FieldByName(u"TC002"), number, false);
}

void TdmVori06::ShowTC044Title() {
  const HeadRules h(*this);
  const WideString unit = h.S(u"TC099");
  if (unit.empty() || !Win()) return;
  plat::Component* label = Win()->WindowControl(u"lblTC044");
  if (!label || !Brain) return;
  SetStrPropValue(label, u"Caption", Brain->GetMessage(u"I", unit == u"2" ? u"100048" : u"100047"));
}

// ---- Document type and number ----------------------------------------------------------------

void TdmVori06::cdsMainTC001Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString type = Sender->AsString();
  h.Clear(u"TC002");
  h.Clear(u"TC001C1");

  Variant out;
  const bool ok = GetCheckData(Sender, u"CMSMQ", u"52",
                               plat::VarArrayOf({Variant(type), Variant(u"22"), Variant(u"27"), Variant(u"1"),
                                                 Variant(Brain ? Brain->UserID() : WideString())}),
                               out);
  if (!ok) h.Refuse(u"100007");
  if (type.empty()) SetIsSeq(false);

  if (HeadFound(ok, out)) {
    const WideString nature = HeadValue(out, 2);
    h.Put(u"TC001C1", Variant(HeadValue(out, 1)));
    h.Put(u"MQ024C", Variant(HeadValue(out, 18)));
    h.Put(u"TC001C2", Variant(nature));
    h.Put(u"MQ040C", Variant(HeadValue(out, 21)));
    h.Put(u"MQ043C", Variant(HeadValue(out, 23)));
    Sw().FMQ040C = HeadValue(out, 21);
    Sw().FMQ043C = HeadValue(out, 23);
    if (Win()) Win()->SetTC049State(nature);

    SetIsSeq(!type.empty() && HeadValue(out, 3) != u"4");
    if (IsSeq()) {
      const WideString today = HeadToday(*this);
      if (h.S(u"TC039").empty() && plat::Copy(today, 1, 6) >= h.Sys(u"SYS011")) h.Put(u"TC039", Variant(today));
      TakeNextHeadNumber();
      h.F(nature == u"27" ? u"TC049" : u"TC039")->FocusControl();
    }

    if (auto* window = dynamic_cast<TfrmDouble*>(Owner())) {
      window->SetCfmMode(HeadValue(out, 11) == u"Y" ? wmInstant : wmNone);
      window->SetPrtMode(HeadValue(out, 12) == u"Y" ? pmInstant : pmNone);
    }

    Variant flow;
    const bool signedOff =
        h.Check(Sender, u"ADMMQ", u"02",
                plat::VarArrayOf({Variant(Brain ? Brain->ProgramID() : WideString()), Variant(type)}), flow);
    h.Put(u"TC048", Variant(signedOff ? u"0" : u"N"));

    h.Put(u"MQ070C", Variant(HeadValue(out, 27)));
    h.Put(u"MQ069C", Variant(HeadValue(out, 31)));

    if (nature != u"27") {
      h.Enable(u"chkTC070", true);
      h.Enable(u"edTC045", true);
      h.FactoryEditable(true);
      h.Clear(u"TC049");
    } else {
      // A multi-party trade order takes no deposit.
      h.Put(u"TC070", Variant(u"N"));
      h.Put(u"TC070C", Variant(u"N"));
      h.Enable(u"chkTC070", false);
      h.Put(u"TC045", Variant(0));
      h.Enable(u"edTC045", false);
    }
  }

  // A foreign order is copied from an export quotation, any other from a
  // quotation.
  const bool foreign = h.S(u"MQ069C") == u"Y";
  h.Enable(u"btnCopy", !foreign);
  h.Enable(u"btnEPSTS", foreign);
}

void TdmVori06::cdsMainTC002Validate(Field* Sender) {
  const HeadRules h(*this);
  const TDataPhase phase = h.Phase();
  if (phase != dpInsert && phase != dpEdit) return;
  const WideString number = Sender->AsString();
  if (number.empty()) return;
  Variant out;
  if (h.Check(Sender, u"COPTC", u"03", plat::VarArrayOf({Variant(h.S(u"TC001")), Variant(number)}), out))
    h.RefuseWithLabel(u"000002", Sender);
}

// ---- Document date ---------------------------------------------------------------------------

void TdmVori06::cdsMainTC039Validate(Field* Sender) {
  const HeadRules h(*this);
  DateFieldValidate(Sender);
  const WideString date = Sender->AsString();
  // "yyyymmdd" against "yyyymm": every day of the first open month passes.
  if (!date.empty() && date < h.Sys(u"SYS011")) h.Refuse(u"100013");

  const WideString closing = h.S(u"TC004C5");
  if (!h.S(u"TC004").empty() && !closing.empty() && date >= closing)
    h.Refuse(u"100460", {Variant(h.ShownDate(closing))});

  h.Put(u"TC003", Variant(date));
  // A number that depends on the date follows the date while adding.
  if (!h.S(u"TC001").empty() && IsSeq() && h.Phase() == dpInsert) TakeNextHeadNumber();
  if (!date.empty() && !h.S(u"TC008").empty()) FetchHeadExchangeRate();
}

// ---- Customer --------------------------------------------------------------------------------

void TdmVori06::cdsMainTC004Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString customer = Sender->AsString();
  if (customer.empty()) {
    for (const char16_t* name : kHeadCustomerSettingFields) h.Clear(name);
    return;
  }
  if (!Sw().G_Valid2) return;

  const bool ein7 = Sw().F_CREATE_EIN_7;
  const bool einInUse = h.InUse(u"EIN");
  // The e-invoice mail goes to the invoice address when the customer is
  // notified by mail.
  const auto invoiceMail = [&](WideView notify) {
    return notify == u"Y" || (ein7 && (notify == u"1" || notify == u"3"));
  };

  Variant row;
  const bool found = h.Check(Sender, u"COPMA", ein7 ? u"27" : u"08", plat::VarArrayOf({Variant(customer)}), row);
  if (found) {
    h.PutAll(std::begin(kHeadCustomerFirst), std::end(kHeadCustomerFirst), row);
    h.Put(u"TC045", Variant(HeadNumber(row, 34) * 100));
    h.Put(u"TC032", Variant(customer));
    const WideString transport = h.S(u"TC019");
    if (transport == u"1")
      h.Put(u"TC025", Variant(HeadValue(row, 29)));
    else if (transport == u"2" || transport == u"3")
      h.Put(u"TC025", Variant(HeadValue(row, 30)));
    h.Put(u"TC014", Variant(HeadValue(row, 31)));
    h.Put(u"TC094", Variant(HeadValue(row, 47)));
    h.Put(u"TC095", Variant(HeadValue(row, 48)));

    if (!h.S(u"TC039").empty() && !h.S(u"TC008").empty()) FetchHeadExchangeRate();

    h.PutAll(std::begin(kHeadCustomerSettings), std::end(kHeadCustomerSettings), row);

    if (h.Sys(u"SYS077") == u"Y") {
      Variant program;
      Variant salesperson;
      WideString group = HeadValue(row, 46);
      if (Brain && Brain->CheckValue(u"CMSPB", u"01", plat::VarArrayOf({Variant(u"VORI06")}), program) &&
          plat::VarIsArray(program) &&
          h.Check(h.F(u"TC006"), u"ADMMF", u"01", plat::VarArrayOf({Variant(h.S(u"TC006"))}), salesperson))
        group = HeadValue(salesperson, 4);
      h.Put(u"DataGroup", Variant(group));
    }

    h.PutAll(std::begin(kHeadCustomerInvoice), std::end(kHeadCustomerInvoice), row);
    h.Put(u"TC065", Variant(HeadValue(row, einInUse && invoiceMail(HeadValue(row, 63)) ? 64 : 61)));
    h.Put(u"TC079", Variant(HeadValue(row, 62)));

    Variant exportRow;
    if (h.Check(Sender, u"COPMA", u"22", plat::VarArrayOf({Variant(customer)}), exportRow)) {
      h.Put(u"TC148", Variant(HeadValue(exportRow, 5)));
      h.Put(u"TC037", Variant(HeadValue(exportRow, 4)));
      h.Put(u"TC038", Variant(HeadValue(exportRow, 6)));
      // "Y": the rate of the export parameters; "y": the customer's own.
      const WideString commission = HeadValue(exportRow, 1);
      if (commission == u"Y") {
        Variant parameters;
        if (h.Check(Sender, u"EPSMH", u"01", plat::VarArrayOf({Variant(customer)}), parameters))
          h.Put(u"TC026", Variant(HeadNumber(parameters, 5) * 100));
      } else if (commission == u"y") {
        h.Put(u"TC026", Variant(HeadNumber(row, 13) * 100));
      }
      if (commission != u"N") h.Put(u"TC147", Variant(u"Y"));
    }

    if (ein7 && h.InUse(u"EI4")) {
      h.Put(u"TC067", Variant(HeadValue(row, 68)));
      if (h.S(u"TC096").empty() && h.S(u"TC004C17") == u"1" && HeadValue(row, 52) == u"7") {
        h.Put(u"TC135", Variant(HeadValue(row, 65)));
        h.Put(u"TC133", Variant(HeadValue(row, 66)));
        h.Put(u"TC138", Variant(HeadValue(row, 67)));
      }
    }
    h.Put(u"TC132", Variant(HeadValue(row, 47)));
  } else {
    // The user may keep a code the customer table does not know (Cancel
    // ends the assignment here).
    if (Brain) Brain->ZqMessage(u"W", u"000004", {Variant(Sender->DisplayLabel())});
    h.Put(u"TC016", Variant(u"2"));
    for (const char16_t* name : kHeadCustomerSettingFields) h.Clear(name);
    h.Clear(u"MA087C");
    h.Put(u"TC121", Variant(u"1"));
    for (const char16_t* name : {u"TC067", u"TC135", u"TC133", u"TC138"}) h.Clear(name);
  }

  // Invoices of a customer billed through its head office carry the head
  // office's data.
  if (h.S(u"TC004C15") == u"Y" || h.S(u"TC004C16") == u"Y") {
    Variant office;
    if (h.Check(h.F(u"TC004C6"), u"COPMA", u"03", plat::VarArrayOf({Variant(h.S(u"TC004C6"))}), office) &&
        h.S(u"TC004C16") == u"Y") {
      h.Put(u"TC124", Variant(HeadValue(office, 13)));
      h.Put(u"TC063", Variant(HeadValue(office, 14)));
      h.Put(u"TC064", Variant(HeadValue(office, 15)));
      h.Put(u"TC053", Variant(HeadValue(office, 2)));
      h.Put(u"TC004C20", Variant(HeadValue(office, 30)));
      if (!einInUse)
        h.Put(u"TC065", Variant(HeadValue(office, 29)));
      else if (invoiceMail(HeadValue(office, 30)))
        h.Put(u"TC065", Variant(HeadValue(office, 31)));
      h.Put(u"TC079", Variant(HeadValue(office, 20)));
    }
  }

  Variant closingRow;
  if (h.Check(Sender, u"COPMA", u"02", plat::VarArrayOf({Variant(customer)}), closingRow)) {
    const WideString closing = HeadValue(closingRow, 38);
    h.Put(u"TC004C5", Variant(closing));
    const WideString date = h.S(u"TC039");
    if (!closing.empty() && !date.empty() && date >= closing) h.Refuse(u"100460", {Variant(h.ShownDate(closing))});
  }

  if (Win()) Win()->seteinvoiceState();
}

// ---- Flow code of a multi-party trade order ---------------------------------------------------

void TdmVori06::cdsMainTC049Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString code = Sender->AsString();
  if (code.empty() || h.S(u"TC001C2") != u"27") {
    for (const char16_t* name : kHeadFlowFields) h.Clear(name);
    return;
  }
  Variant out;
  const bool ok = GetCheckData(Sender, u"MTPMA", u"04", plat::VarArrayOf({Variant(code), Variant(u"1")}), out);
  if (!ok) h.RefuseWithLabel(u"000001", Sender);
  if (!HeadFound(ok, out)) return;
  // A flow runs between companies of this database only.
  if (HeadValue(out, 10) != (Brain ? Brain->DataBase() : WideString())) h.Refuse(u"100401");

  h.Put(u"TC049C1", Variant(HeadValue(out, 1)));
  h.Put(u"TC049C2", Variant(HeadValue(out, 2)));
  h.Put(u"TC049C3", Variant(HeadValue(out, 3)));
  h.Put(u"TC051", Variant(HeadValue(out, 3)));
  h.Put(u"TC049C4", Variant(HeadValue(out, 4)));
  h.Put(u"TC049C5", Variant(HeadValue(out, 6)));
  h.Put(u"TC049C6", Variant(HeadValue(out, 8)));
  h.Put(u"TC049C7", Variant(HeadValue(out, 5)));
  const WideString factory = HeadValue(out, 11);
  if (!factory.empty()) {
    h.FactoryEditable(false);
    h.Put(u"TC007", Variant(factory));
  }
  h.Put(u"TC007C2", Variant(HeadValue(out, 12)));
}

// ---- Simple rules ----------------------------------------------------------------------------

void TdmVori06::cdsMainTC073Validate(Field* Sender) {
  if (Sender->AsFloat() < 0) HeadRules(*this).RefuseWithLabel(u"102746", Sender);
}

void TdmVori06::cdsMainTC005Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  const HeadRules h(*this);
  h.Clear(u"TC005C1");
  if (!Sender->AsString().empty()) AdvCheck(Sender, u"CMSME", u"01", u"TC005C1", Variant(), u"E");
}

void TdmVori06::cdsMainTC006Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  const HeadRules h(*this);
  h.Clear(u"TC006C1");
  const WideString code = Sender->AsString();
  if (code.empty()) return;
  const Variant values = plat::VarArrayOf({Variant(code), Variant(u"3"), Variant(u""), Variant(u"")});
  if (AdvCheck(Sender, u"CMSMK", u"01", u"TC006C1", values, u"N")) return;
  if (Brain) Brain->ZqMessage(u"E", u"100032");
  h.Clear(u"TC006C1");
  plat::Abort();
}

void TdmVori06::cdsMainTC007Validate(Field* Sender) {
  if (!Sw().G_Valid2) return;
  const HeadRules h(*this);
  h.Clear(u"TC007C1");
  if (!Sender->AsString().empty()) AdvCheck(Sender, u"CMSMB", u"01", u"TC007C1", Variant(), u"E");
  // A project is kept per factory where the document type controls it.
  if (h.S(u"MQ044C") != u"N") {
    h.Clear(u"TC056");
    h.Clear(u"TC056C");
  }
}

void TdmVori06::cdsMainTC008Validate(Field* Sender) {
  const HeadRules h(*this);
  if (Sender->AsString().empty()) return;
  Validate_CMSMF();
  if (!h.S(u"TC039").empty()) FetchHeadExchangeRate();
  AdvCheck(Sender, u"CMSMF", u"01", u"", Variant(), u"E");
}

void TdmVori06::cdsMainTC009Validate(Field* Sender) {
  if (Sender->AsFloat() <= 0) HeadRules(*this).RefuseWithLabel(u"100006", Sender);
  UpdateBodyMoneyField();
}

void TdmVori06::cdsMainTC012Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString number = Sender->AsString();
  if (number.empty()) return;
  Variant out;
  bool taken = false;
  // The order being edited does not count against itself.
  switch (h.Phase()) {
    case dpInsert: taken = h.Check(Sender, u"COPTC", u"13", plat::VarArrayOf({Variant(number)}), out); break;
    case dpEdit:
      taken = h.Check(Sender, u"COPTC", u"12",
                      plat::VarArrayOf({Variant(number), Variant(h.S(u"TC001")), Variant(h.S(u"TC002"))}), out);
      break;
    default: break;
  }
  if (taken && Brain) Brain->ZqMessage(u"W", u"100069");
}

void TdmVori06::cdsMainTC042Validate(Field* Sender) {
  const HeadRules h(*this);
  const Variant values = plat::VarArrayOf({Variant(u"2"), Variant(Sender->AsString())});
  if (AdvCheck(Sender, u"CMSNA", u"01", u"TC042C", values, u"E")) h.Put(u"TC014", Variant(h.S(u"TC042C")));
}

void TdmVori06::cdsMainTC099Validate(Field*) { ShowTC044Title(); }

void TdmVori06::cdsMainDataGroupValidate(Field* Sender) {
  if (HeadRules(*this).Sys(u"SYS077") != u"Y") return;
  AdvCheck(Sender, u"ADMME", u"01", u"DataGroupC", Variant(), u"E");
}

// ---- Project ---------------------------------------------------------------------------------

void TdmVori06::cdsMainTC056Validate(Field* Sender) {
  const HeadRules h(*this);
  h.Clear(u"TC056C");
  AdvCheck(Sender, u"PCSMD", u"16", u",TC056C", plat::VarArrayOf({Variant(Sender->AsString()), Variant(h.S(u"TC004"))}),
           u"E");

  plat::data::ClientDataSet* lines = cdsBody1;
  if (!lines || !lines->Active() || lines->IsEmpty()) return;
  // Only the lines the lines' filter shows take the new project; the
  // quantity and price rules stay quiet until the next new line sets the
  // switch again.
  const WideString project = Sender->AsString();
  plat::data::ControlsOff frozen(lines);
  TDataSourceEvents events;
  SuspendDataSourceEvents(dsBody1, events);
  const plat::ScopeExit resume([&] { ResumeDataSourceEvents(dsBody1, events); });
  const TSwitchCleared quiet(Sw().G_Valid18, false);
  const plat::data::Bookmark current = lines->GetBookmark();
  const plat::ScopeExit back([&] {
    try {
      if (lines->BookmarkValid(current)) lines->GotoBookmark(current);
    } catch (const std::exception&) {
    }
  });
  lines->First();
  while (!lines->Eof()) {
    lines->Edit();
    SetFieldByString(lines->FieldByName(u"TD027"), project, false);
    lines->Post();
    SelfEditBodyClone();
    lines->Next();
  }
}
