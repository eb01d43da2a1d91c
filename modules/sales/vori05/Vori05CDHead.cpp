// The quotation's header: the defaults of a new quotation and the rules of
// its fields.
//
// Every rule writes through the field setters, so the rule of the field it
// writes runs in turn: a customer brings its currency, whose rule fetches
// the rate and the print format; its tax type, whose rule sets the rate;
// its payment terms, whose rule takes their name. A rule that refuses shows
// its coded message and aborts the assignment; what it wrote before stays.
#include <vector>

#include "framework/double/DoubleCF.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerText;

namespace {

// What the customer check COPMA "03" fills, value by value; an empty name
// skips its value. The slot after the fax number carries the customer's
// data group where groups follow the customer (SYS077).
constexpr char16_t kCustomerFill[] =
    u"TA004C,TA006,TA007,TA005,TA010,TA026,TA012,TA004C4,TA022,TA011,,,,,,TA033,TA004C3,TA004C2,MA087C,,,TA035,"
    u"TA036,TA037,,TA004C5";
constexpr char16_t kCustomerFillWithGroup[] =
    u"TA004C,TA006,TA007,TA005,TA010,TA026,TA012,TA004C4,TA022,TA011,,,,,,TA033,TA004C3,TA004C2,MA087C,,,TA035,"
    u"TA036,TA037,DataGroup,TA004C5";

class HeadRules {
 public:
  explicit HeadRules(TdmVori05& dm) : dm_(dm) {}

  Field* F(WideView name) const { return dm_.cdsMain->FieldByName(name); }
  WideString S(WideView name) const { return F(name)->AsString(); }
  // Numbers through their edit text, so that the number and percent text
  // handlers take them as a person's entry.
  void Put(WideView name, const Variant& value) const { SetFieldByVariant(F(name), value, true); }
  void PutText(WideView name, WideView value) const { SetFieldByString(F(name), value, false); }

  WideString Sys(WideView key) const { return dm_.Brain ? dm_.Brain->GetKeyValue(key) : WideString(); }
  WideString User() const { return dm_.Brain ? dm_.Brain->UserID() : WideString(); }

  [[noreturn]] void Refuse(WideView code, const std::vector<Variant>& args = {}) const {
    if (dm_.Brain) dm_.Brain->ZqMessage(u"E", code, args);
    plat::Abort();
  }
  [[noreturn]] void RefuseWithLabel(WideView code, const Field* field) const {
    Refuse(code, {Variant(field->DisplayLabel())});
  }

  // The closing date in the user's date order, as the message shows it.
  WideString ShownDate(WideView ymd) const {
    return DateToOrderStr(dm_.DateType(), dm_.DateSign(), 0, YMDToDate(ymd), WideView());
  }

  TDataPhase Phase() const { return dm_.BaseContract() ? dm_.BaseContract()->DataPhase() : dpBrowse; }

  // The day's date, the server's where it sent one, when its month is not
  // before the first open month (SYS011, compared as text).
  WideString OpenToday() const {
    const WideString today = dm_.TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : dm_.TODAY();
    return plat::Copy(today, 1, 6) >= Sys(u"SYS011") ? today : WideString();
  }
  void DefaultDocumentDate() const {
    if (!S(u"TA013").empty()) return;
    const WideString today = OpenToday();
    if (!today.empty()) Put(u"TA013", Variant(today));
  }

  // The window's provisional number of a numbered type.
  void TakeNumber() const {
    auto* window = dynamic_cast<TfrmSingle*>(dm_.Owner());
    if (!window) return;
    WideString number;
    window->GetSeqNo(number);
    PutText(u"TA002", number);
  }

  void FetchExchangeRate() const {
    if (!dm_.Brain) return;
    Variant rate = dm_.Brain->GetCounter(u"ExchangeRate",
                                         plat::VarArrayOf({Variant(S(u"TA007")), Variant(u"I"), Variant(S(u"TA013"))}));
    if (plat::VarIsArray(rate)) rate = salesanswers::AnswerItem(rate, plat::VarArrayLowBound(rate, 1));
    Put(u"TA008", Variant(plat::VarToStr(rate)));
  }

  // The company's tax rate in percent, as the rate's edit text takes it.
  Variant CompanyRatePercent() const {
    double rate = 0;
    plat::TryStrToFloat(plat::Trim(Sys(u"SYS004")), rate);
    return Variant(plat::FloatToStr(rate * 100));
  }

 private:
  TdmVori05& dm_;
};

}  // namespace

// ---- Defaults --------------------------------------------------------------------------------

void TdmVori05::DefaultData() {
  TdmDouble::DefaultData();
  const HeadRules h(*this);
  h.DefaultDocumentDate();
  h.Put(u"TA008", Variant(u"1"));
  h.Put(u"TA012", Variant(u"2"));
  h.Put(u"TA016", Variant(u"N"));
  h.Put(u"TA017", Variant(u"1"));
  h.Put(u"TA018", Variant(0));
  h.Put(u"TA019", Variant(u"N"));
  h.Put(u"TA022", Variant(u"2"));
  h.Put(u"TA024", h.CompanyRatePercent());
  h.Put(u"TA031", Variant(0));

  // The local currency's decimals, value 4 of its row.
  FPos = 0;
  Variant currency;
  if (Brain && Brain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(h.Sys(u"SYS003"))}), currency) &&
      salesanswers::HasValues(currency)) {
    int decimals = 0;
    if (plat::TryStrToInt(plat::Trim(AnswerText(currency, plat::VarArrayLowBound(currency, 1) + 3)), decimals))
      FPos = decimals;
  }
  h.Put(u"TA064", Variant(u"1"));
}

// ---- Document type and number ----------------------------------------------------------------

void TdmVori05::cdsMainTA001Validate(Field* Sender) {
  const HeadRules h(*this);
  h.PutText(u"TA001C", u"");
  h.PutText(u"TA002", u"");

  const WideString type = Sender->AsString();
  Variant out;
  if (!GetCheckData(Sender, u"CMSMQ", u"01", plat::VarArrayOf({Variant(type), Variant(u"21"), Variant(h.User())}), out))
    h.Refuse(u"100007");
  if (!AnswerFound(out)) {
    SetIsSeq(false);
    return;
  }

  h.Put(u"MQ070C", Variant(AnswerText(out, 27)));
  h.Put(u"MQ024C", Variant(AnswerText(out, 20)));
  h.Put(u"TA001C", Variant(AnswerText(out, 1)));
  h.Put(u"TA001C2", Variant(AnswerText(out, 21)));
  Sw().FMQ040C = AnswerText(out, 22);
  h.Put(u"MQ040C", Variant(AnswerText(out, 22)));
  SetIsSeq(AnswerText(out, 3) != u"4");

  if (IsSeq()) {
    h.DefaultDocumentDate();
    h.TakeNumber();
    h.F(u"TA013")->FocusControl();
  }

  if (auto* window = dynamic_cast<TfrmDouble*>(Owner())) {
    window->SetCfmMode(AnswerText(out, 11) == u"Y" ? wmInstant : wmNone);
    window->SetPrtMode(AnswerText(out, 12) == u"Y" ? pmInstant : pmNone);
  }

  Variant flow;
  const bool signedOff =
      GetCheckData(Sender, u"ADMMQ", u"02",
                   plat::VarArrayOf({Variant(Brain ? Brain->ProgramID() : WideString()), Variant(type)}), flow) &&
      AnswerFound(flow);
  h.PutText(u"TA029", signedOff ? u"0" : u"N");
}

void TdmVori05::cdsMainTA002Validate(Field* Sender) { KeyCheck(Sender, u"COPTA", u"01", u"TA001,TA002", u"E"); }

// ---- Document date ---------------------------------------------------------------------------

void TdmVori05::cdsMainTA013Validate(Field* Sender) {
  const HeadRules h(*this);
  DateFieldValidate(Sender);
  const WideString date = Sender->AsString();
  // "yyyymmdd" against "yyyymm": every day of the first open month passes.
  if (!date.empty() && date < h.Sys(u"SYS011")) h.Refuse(u"100013");
  const WideString closing = h.S(u"TA004C1");
  if (!h.S(u"TA004").empty() && !closing.empty() && date >= closing)
    h.Refuse(u"100460", {Variant(h.ShownDate(closing))});

  h.PutText(u"TA003", date);
  // A number that depends on the date follows the date while adding.
  if (!h.S(u"TA001").empty() && IsSeq() && h.Phase() == dpInsert) h.TakeNumber();
  if (!date.empty() && !h.S(u"TA007").empty()) h.FetchExchangeRate();
}

// ---- Customer --------------------------------------------------------------------------------

void TdmVori05::cdsMainTA004Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideView fill = h.Sys(u"SYS077") == u"Y" ? WideView(kCustomerFillWithGroup) : WideView(kCustomerFill);
  // An unknown customer stands only when the user confirms the warning; it
  // brings none of a customer's settings.
  if (!BasCheck(Sender, u"COPMA", u"03", fill, u"W")) {
    for (const char16_t* name : {u"TA004C2", u"TA004C3", u"TA004C4", u"MA087C"}) h.Put(name, Variant(u""));
    h.PutText(u"TA004C5", u"N");
    h.PutText(u"TA012", u"2");
  }

  const WideString customer = Sender->AsString();
  Variant closingRow;
  if (GetCheckData(Sender, u"COPMA", u"02", plat::VarArrayOf({Variant(customer)}), closingRow) &&
      AnswerFound(closingRow)) {
    const WideString closing = AnswerText(closingRow, 38);
    h.PutText(u"TA004C1", closing);
    h.PutText(u"TA012", u"2");
    if (!closing.empty() && h.S(u"TA013") >= closing) h.Refuse(u"100460", {Variant(h.ShownDate(closing))});
  }

  if (Sw().FCHECK_EPS) {
    Variant exportRow;
    if (GetCheckData(Sender, u"COPMA", u"22", plat::VarArrayOf({Variant(customer)}), exportRow) &&
        AnswerFound(exportRow))
      h.PutText(u"TA084", AnswerText(exportRow, 3));
  }
}

void TdmVori05::cdsMainTA005Validate(Field* Sender) {
  // A duplicated quotation keeps its salesperson as stored.
  if (Sw().FIsCopySelf) return;
  const Variant values = plat::VarArrayOf({Variant(Sender->AsString()), Variant(u"3"), Variant(u""), Variant(u"")});
  if (!AdvCheck(Sender, u"CMSMK", u"01", u"TA005C", values, u"N")) HeadRules(*this).Refuse(u"100032");
}

// ---- Currency and rate -----------------------------------------------------------------------

void TdmVori05::cdsMainTA007Validate(Field* Sender) {
  const HeadRules h(*this);
  AdvCheck(Sender, u"CMSMF", u"01", u"", Variant(), u"E");
  Validate_CMSMF();
  if (!h.S(u"TA013").empty() && !Sender->AsString().empty()) h.FetchExchangeRate();
  h.PutText(u"TA017", Sender->AsString() == h.Sys(u"SYS003") ? u"1" : u"2");
}

void TdmVori05::cdsMainTA008Validate(Field* Sender) {
  if (Sender->AsFloat() <= 0) HeadRules(*this).RefuseWithLabel(u"100006", Sender);
}

void TdmVori05::cdsMainTA014Validate(Field* Sender) {
  if (Sender->AsFloat() < 0) HeadRules(*this).RefuseWithLabel(u"102746", Sender);
}

// ---- Tax type and rate -----------------------------------------------------------------------

void TdmVori05::cdsMainTA022Validate(Field* Sender) {
  const HeadRules h(*this);
  const WideString type = Sender->AsString();
  const bool untaxed = type == u"3" || type == u"4" || type == u"9";
  h.Put(u"TA024", untaxed ? Variant(u"0") : h.CompanyRatePercent());
}

void TdmVori05::cdsMainTA024Validate(Field* Sender) {
  if (Sender->AsFloat() < 0) HeadRules(*this).RefuseWithLabel(u"102746", Sender);
  Cal_TaxTotal(cdsMain->FieldByName(u"TA007")->AsString(), SumBodyValues(u"TB010", -1, u""));
}

// ---- Payment terms, volume unit, data group --------------------------------------------------

void TdmVori05::cdsMainTA026Validate(Field* Sender) {
  const HeadRules h(*this);
  const Variant values = plat::VarArrayOf({Variant(u"2"), Variant(Sender->AsString())});
  if (AdvCheck(Sender, u"CMSNA", u"01", u"TA026C", values, u"E")) h.PutText(u"TA011", h.S(u"TA026C"));
}

void TdmVori05::cdsMainTA064Validate(Field*) { ShowTA028Title(); }

void TdmVori05::cdsMainDataGroupValidate(Field* Sender) {
  if (HeadRules(*this).Sys(u"SYS077") != u"Y") return;
  AdvCheck(Sender, u"ADMME", u"01", u"DataGroupC", Variant(), u"E");
}

void TdmVori05::cdsMainBeforePost(plat::data::DataSet* DataSet) {
  TdmDouble::cdsMainBeforePost(DataSet);
  if (Sw().FIsCopySelf) {
    const HeadRules h(*this);
    h.PutText(u"TA011", h.S(u"TA026C"));
  }
}

// ---- Asked by the window and the other rules -------------------------------------------------

bool TdmVori05::IsNeedCOPTA022() {
  const HeadRules h(*this);
  if (h.Phase() == dpDesign) return false;
  // The type's setting is read again, but written into the header only
  // while the header is being changed anyway: a quotation only looked at
  // stays as it was.
  WideString included = h.S(u"MQ070C");
  Variant out;
  if (GetCheckData(h.F(u"TA001"), u"CMSMQ", u"01",
                   plat::VarArrayOf({Variant(h.S(u"TA001")), Variant(u"21"), Variant(h.User())}), out) &&
      AnswerFound(out)) {
    included = AnswerText(out, 27);
    if (IsDataSetEditing(cdsMain)) h.PutText(u"MQ070C", included);
  }
  const WideString type = h.S(u"TA022");
  return type == u"1" || (type == u"2" && included == u"Y");
}

void TdmVori05::ShowTA028Title() {
  if (!cdsMain->Active() || !Win() || !Brain) return;
  plat::Component* label = Win()->WindowControl(u"lblTA028");
  if (!label) return;
  const bool metres = cdsMain->FieldByName(u"TA064")->AsString() == u"2";
  SetStrPropValue(label, u"Caption", Brain->GetMessage(u"I", metres ? u"100048" : u"100047"));
}
