// Field kinds of the root data module: the edit masks and the display and
// entry texts of dates, periods, times, durations, percents and discounts in
// the company's date order (SYS001) and separator (SYS002).
#include <vector>

#include "framework/root/DmRadical.h"
#include "platform/core/Format.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/KnlRadical.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The "1" keeps the separators in the entered text and the last part makes a space the blank
// character; the set-text methods below split at those separators.
constexpr char16_t kMaskTail[] = u";1; ";
// Subtracted for display and added on entry under order codes 4 and 5: 2024 - 1911 = 113.
constexpr int kRocOffset = 1911;

bool IsDateValueField(const Field* f) {
  return f->DataType() == plat::data::ftDate || f->DataType() == plat::data::ftDateTime;
}

// The year part of the date masks by order code.
WideString YearMask(int dateType) {
  // Codes 4 and 5 count years from 1911 and so need fewer digits. An unknown code gives an empty
  // year part.
  switch (dateType) {
    case 1:
    case 2:
    case 3: return u"9999";
    case 4: return u"99";
    case 5: return u"999";
    default: return WideString();
  }
}

// True where the year stands last. Code 3 in fact puts the day before the month, but the masks
// have two digits for either, so they need no third case.
bool MonthFirst(int dateType) { return dateType == 2 || dateType == 3; }

// The text padded on the left with "0" to width characters.
WideString ZeroPadText(WideView text, std::size_t width) {
  WideString s(text);
  // Pads "7" to "0007" for width 4; a longer text is left whole, not cut.
  if (s.size() < width) s.insert(0, width - s.size(), u'0');
  return s;
}

int IntOrZero(WideView text) {
  int n = 0;
  // Blanks from an unfilled mask and unreadable text both become 0, so callers cannot tell them
  // from an entered 0.
  return plat::TryStrToInt(plat::Trim(text), n) ? n : 0;
}

// The first value of a pick window's rows: of the first row of a row list,
// or the first cell of a two-dimensional answer.
bool FirstPickedValue(const Variant& rows, Variant& value) {
  if (!plat::VarIsArray(rows)) return false;
  if (plat::VarArrayDimCount(rows) == 2) {
    // Both dimensions are tested before the cell is read, because an empty answer has a high bound
    // below its low one.
    if (plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1) ||
        plat::VarArrayHighBound(rows, 2) < plat::VarArrayLowBound(rows, 2))
      return false;
    value = rows.At(plat::VarArrayLowBound(rows, 1), plat::VarArrayLowBound(rows, 2));
    return true;
  }
  if (plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) return false;
  const Variant& first = rows[plat::VarArrayLowBound(rows, 1)];
  // A flat list has no row arrays, so its first element is the value itself.
  if (!plat::VarIsArray(first)) {
    value = first;
    return true;
  }
  if (plat::VarArrayHighBound(first, 1) < plat::VarArrayLowBound(first, 1)) return false;
  value = first[plat::VarArrayLowBound(first, 1)];
  return true;
}

}  // namespace

// Does not return normally: the abort follows even without a Brain to show the message, and the
// validators and duration setters rely on that to stop.
void TdmRadical::RefuseField(WideView code) {
  if (Brain) Brain->ZqMessage(u"E", code);
  plat::Abort();
}

// ---- Edit masks and formats ------------------------------------------------------------

WideString TdmRadical::TimeFieldEditMask() { return u"99:99;1; "; }
WideString TdmRadical::DayFieldEditMask() { return u"99;1; "; }
WideString TdmRadical::MonthFieldEditMask() { return u"99;1; "; }
WideString TdmRadical::SecondFieldEditMask() { return u"9999:99:99;1; "; }
WideString TdmRadical::MinSecFieldEditMask() { return u"999999:99;1; "; }
WideString TdmRadical::HHMMSSFieldEditMask() { return u"99:99:99;1; "; }

// With separator "/" code 1 gives "9999/99/99;1; " and code 2 gives "99/99/9999;1; ".
// DateFieldSetText reads the text in the same order, so the two must change together.
WideString TdmRadical::DateFieldEditMask() {
  const WideString year = YearMask(FDateType);
  if (MonthFirst(FDateType)) return u"99" + FDateSign + u"99" + FDateSign + year + kMaskTail;
  return year + FDateSign + u"99" + FDateSign + u"99" + kMaskTail;
}

// Needs no order code, as month and day both take two digits; MDFieldSetText decides which is
// which.
WideString TdmRadical::MDFieldEditMask() { return u"99" + FDateSign + u"99" + kMaskTail; }

WideString TdmRadical::YMFieldEditMask() {
  const WideString year = YearMask(FDateType);
  if (MonthFirst(FDateType)) return u"99" + FDateSign + year + kMaskTail;
  return year + FDateSign + u"99" + kMaskTail;
}

WideString TdmRadical::YearFieldEditMask() { return YearMask(FDateType) + kMaskTail; }

WideString TdmRadical::PercentFieldEditMask() { return u"###" + DecimalSeparator() + u"##%;1; "; }

namespace {
constexpr char16_t kGroupedNumberFormat[] = u"#,##0.##########";
constexpr char16_t kPlainNumberFormat[] = u"##0.##########";
}  // namespace

// SYS031 chooses whether thousands are grouped on display. Entry uses the plain format in either
// case.
plat::WideView TdmRadical::NumberFieldDisplayFormat() {
  return SysParam(u"SYS031") == u"Y" ? kGroupedNumberFormat : kPlainNumberFormat;
}

plat::WideView TdmRadical::NumberFieldEditFormat() { return kPlainNumberFormat; }

// ---- Masked display ------------------------------------------------------------------------

WideString TdmRadical::GetPIPFieldText(Field* Field, WideView Text, WideView xType) {
  return GetPIPText(Field, Text, xType, FPIPFeildOutPut, OwnerDataPhase());
}

// Answers false when a named client data set of this module holds the field as read-only. The
// question arises just in the "Edit" phase with a mask list present; otherwise the answer is true.
bool TdmRadical::CheckPIPField(WideView FieldName) {
  if (OwnerDataPhase() != u"Edit" || !plat::VarIsArray(FPIPFeildOutPut)) return true;
  for (plat::Component* c : ComponentList()) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    if (!ds || ds->Name().empty()) continue;
    if (Field* f = ds->FindField(FieldName); f && f->ReadOnly()) return false;
  }
  return true;
}

void TdmRadical::PIPFeildGetText(Field* Sender, WideString& Text, bool DisplayText) {
  Text = GetPIPFieldText(Sender, Sender->AsString(), u"C");
}

void TdmRadical::NumPIPFeildGetText(Field* Sender, WideString& Text, bool DisplayText) {
  WideString masked = GetPIPFieldText(Sender, Sender->AsString(), u"N");
  // Without a display format there is no grouping to restore, so the masked text is the result.
  if (Sender->DisplayFormat().empty()) {
    Text = std::move(masked);
    return;
  }
  // Masking works on the plain number, so the grouping of the display
  // format is put back afterwards.
  WideString sign;
  // The sign is taken off before grouping because it would count as a digit: "-123456" would
  // become "-,123,456".
  if (!masked.empty() && masked[0] == u'-') {
    sign = u"-";
    masked.erase(0, 1);
  }
  const WideString dec = DecimalSeparator();
  const WideString thousands = ThousandSeparator();
  const std::size_t at = masked.find(dec);
  const WideString whole = at == WideString::npos ? masked : masked.substr(0, at);
  WideString grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A separator goes in wherever the number of digits still to come is a multiple of three:
    // "1234567" has 6 left before the "2" and 3 before the "5", giving "1,234,567". The test on i
    // keeps one from leading the text.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += thousands;
    grouped += whole[i];
  }
  Text = sign + grouped;
  // The decimals are appended ungrouped, with the separator they were split at.
  if (at != WideString::npos) Text += dec + masked.substr(at + dec.size());
}

// ---- Code-page texts --------------------------------------------------------------------------

void TdmRadical::DOGetText(Field* Sender, WideString& Text, bool DisplayText) {
  // The stored text is converted for display before it is masked, so the masking counts the
  // characters the user sees. DOSetText makes the reverse conversion on entry.
  Text = GetPIPFieldText(Sender, OwnerConvertUI(Sender->AsString()), u"C");
}

void TdmRadical::DOSetText(Field* Sender, const WideString& Text) { Sender->SetAsString(OwnerRecoverUI(Text)); }

// ---- Times ------------------------------------------------------------------------------------

void TdmRadical::TimeFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  GetHHMMText(Sender, Text, DisplayText);
}

void TdmRadical::TimeFieldSetText(Field* Sender, const WideString& Text) { SetHHMMText(Sender, Text); }

void TdmRadical::TimeFieldValidate(Field* Sender) {
  // Checked just while the record is being edited, so loading stored values raises no message.
  if (plat::data::FieldInEdit(Sender) && !IsValidHHMM(Sender)) RefuseField(u"100187");
}

void TdmRadical::HHMMSSFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  GetHHMMSSText(Sender, Text, DisplayText);
}

void TdmRadical::HHMMSSFieldSetText(Field* Sender, const WideString& Text) { SetHHMMSSText(Sender, Text); }

void TdmRadical::HHMMSSFieldValidate(Field* Sender) {
  if (plat::data::FieldInEdit(Sender) && !IsValidHHMMSS(Sender)) RefuseField(u"100187");
}

// ---- Days and months ----------------------------------------------------------------------------

void TdmRadical::DayFieldSetText(Field* Sender, const WideString& Text) { SetDayText(Sender, Text); }

void TdmRadical::DayFieldValidate(Field* Sender) {
  if (!plat::data::FieldInEdit(Sender)) return;
  const WideString v = plat::Trim(Sender->AsString());
  int n = 0;
  // A blank day is allowed; otherwise it must be a whole number from 1 to 31. The month is not
  // known here, so its length plays no part.
  if (!v.empty() && (!plat::TryStrToInt(v, n) || n < 1 || n > 31)) RefuseField(u"000005");
}

void TdmRadical::MonthFieldSetText(Field* Sender, const WideString& Text) { SetMonthText(Sender, Text); }

void TdmRadical::MonthFieldValidate(Field* Sender) {
  if (!plat::data::FieldInEdit(Sender)) return;
  const WideString v = plat::Trim(Sender->AsString());
  int n = 0;
  if (!v.empty() && (!plat::TryStrToInt(v, n) || n < 1 || n > 12)) RefuseField(u"100002");
}

// ---- Dates --------------------------------------------------------------------------------------

void TdmRadical::DateFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  Text.clear();
  // Null is tested first so that an unset date shows as blank and is not converted.
  if (Sender->IsNull() || Sender->AsString().empty()) return;
  const plat::DateTime date = IsDateValueField(Sender) ? Sender->AsDateTime() : YMDToDate(Sender->AsString());
  Text = DateToOrderStr(FDateType, FDateSign, 0, date, u"");
  Text = GetPIPFieldText(Sender, Text, u"1||" + FDateSign);
}

void TdmRadical::DateFieldSetText(Field* Sender, const WideString& Text) {
  if (IsDateValueField(Sender)) {
    // Entry that gives no date clears the field here without a message; refusing is left to
    // DateFieldValidate.
    const plat::DateTime date = OrderStrToDate(Text, FDateType, FDateSign);
    if (date.value > 0)
      Sender->SetAsDateTime(date);
    else
      Sender->Clear();
    return;
  }
  const WideString ymd = OrderStrToYMD(Text, FDateType, FDateSign);
  // A "0" from the conversion stands for no date and is stored as an empty text.
  Sender->SetAsString(ymd != u"0" ? ymd : WideString());
}

void TdmRadical::DateFieldValidate(Field* Sender) {
  if (!plat::data::FieldInEdit(Sender)) return;
  // A date value is a date already; only its stored form is checked.
  const WideString ymd =
      IsDateValueField(Sender)
          ? (Sender->IsNull() ? WideString() : plat::FormatDateTime(u"yyyymmdd", Sender->AsDateTime()))
          : Sender->AsString();
  // Both kinds of storage meet here as one YYYYMMDD text, empty for a null date value, so one test
  // serves both.
  if (!IsValidYMD(ymd)) RefuseField(u"000005");
}

// ---- Month-days 'MMDD' ---------------------------------------------------------------------------

void TdmRadical::MDFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  Text.clear();
  const WideString v = Sender->AsString();
  if (v.empty()) return;
  // "0325" splits into "03" and "25"; code 3 shows it as "25/03" with separator "/", the other
  // codes as "03/25".
  const WideString month = plat::Copy(v, 1, 2);
  const WideString day = plat::Copy(v, 3, 2);
  Text = FDateType == 3 ? day + FDateSign + month : month + FDateSign + day;
  Text = GetPIPFieldText(Sender, Text, u"0||" + FDateSign);
}

void TdmRadical::MDFieldSetText(Field* Sender, const WideString& Text) {
  // A mask left unfilled still holds its blanks and the separator, so it has to be recognised as
  // empty besides a plain blank text.
  if (Text == u"  " + FDateSign + u"  " || plat::Trim(Text).empty()) {
    Sender->SetAsString(u"");
    return;
  }
  // A missing half counts as 0: a lone 3 under code 1 is stored as "0300" and left to
  // MDFieldValidate.
  const int first = IntOrZero(GetToken(Text, FDateSign, 1));
  const int second = IntOrZero(GetToken(Text, FDateSign, 2));
  const int month = FDateType == 3 ? second : first;
  const int day = FDateType == 3 ? first : second;
  Sender->SetAsString(plat::Format(u"%.2d%.2d", {month, day}));
}

void TdmRadical::MDFieldValidate(Field* Sender) {
  if (!plat::data::FieldInEdit(Sender)) return;
  const WideString v = Sender->AsString();
  // An empty month-day is no date to check.
  if (v.empty()) return;
  // The current year is put in front because the date test takes a full YYYYMMDD.
  if (!IsValidYMD(plat::FormatDateTime(u"yyyy", plat::Today()) + v)) RefuseField(u"000005");
}

// ---- Year-months 'YYYYMM' -------------------------------------------------------------------------

void TdmRadical::YMFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  // Cleared first, so each early return below leaves a blank display.
  Text.clear();
  try {
    const WideString v = plat::Trim(Sender->AsString());
    const WideString yearText = plat::Copy(v, 1, 4);
    const WideString month = plat::Copy(v, 5, 2);
    // An empty or blank part compares below "0" and ends here, before StrToInt would throw on it.
    if (plat::CompareStr(yearText, u"0") <= 0 || plat::CompareStr(month, u"0") <= 0) return;
    const int year = plat::StrToInt(yearText);
    // "200503" with "/" shows as "2005/03" for code 1, "03/2005" for 2 and 3, "94/03" for 4 and
    // "094/03" for 5; the last two differ in the zero padding.
    switch (FDateType) {
      case 1: Text = plat::Format(u"%.4d", {year}) + FDateSign + month; break;
      case 2:
      case 3: Text = month + FDateSign + plat::Format(u"%.4d", {year}); break;
      case 4: Text = plat::IntToStr(year - kRocOffset) + FDateSign + month; break;
      case 5: Text = plat::Format(u"%.3d", {year - kRocOffset}) + FDateSign + month; break;
      default: return;
    }
    Text = GetPIPFieldText(Sender, Text, u"1||" + FDateSign);
  } catch (const std::exception&) {
    // Text that is no number shows as blank, so a bad stored value does not break painting the
    // form.
    Text.clear();
  }
}

void TdmRadical::YMFieldSetText(Field* Sender, const WideString& Text) {
  Sender->SetAsString(DisplayYMToYM(Text, FDateType, FDateSign));
}

void TdmRadical::YMFieldValidate(Field* Sender) {
  if (!plat::data::FieldInEdit(Sender)) return;
  const WideString v = Sender->AsString();
  if (v.empty()) return;
  int month = 0;
  // The length is tested first so that positions 5 and 6 exist; "20243" is refused. The year
  // digits are not checked here.
  if (v.size() < 6 || !plat::TryStrToInt(plat::Copy(v, 5, 2), month) || month < 1 || month > 12) RefuseField(u"100002");
}

// ---- Years 'YYYY' ----------------------------------------------------------------------------------

void TdmRadical::YearFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  Text.clear();
  try {
    // Takes the first four characters, so a longer value such as a full date shows its year as
    // well.
    const WideString yearText = plat::Copy(Sender->AsString(), 1, 4);
    if (plat::CompareStr(yearText, u"0") <= 0) return;
    const int year = plat::StrToInt(yearText);
    switch (FDateType) {
      case 1:
      case 2:
      case 3: Text = plat::Format(u"%.4d", {year}); break;
      case 4: Text = plat::IntToStr(year - kRocOffset); break;
      case 5: Text = plat::Format(u"%.3d", {year - kRocOffset}); break;
      default: break;
    }
  } catch (const std::exception&) {
    Text.clear();
  }
}

// Reverses YearFieldGetText and stores four digits: "113" under code 4 or 5 becomes "2024", "99"
// under codes 1 to 3 becomes "0099". A blank text or an unknown code stores an empty text.
void TdmRadical::YearFieldSetText(Field* Sender, const WideString& Text) {
  WideString stored;
  if (!plat::Trim(Text).empty()) {
    int year = IntOrZero(Text);
    switch (FDateType) {
      case 1:
      case 2:
      case 3: stored = ZeroPadText(plat::IntToStr(year), 4); break;
      case 4:
      case 5: stored = ZeroPadText(plat::IntToStr(year + kRocOffset), 4); break;
      default: break;
    }
  }
  Sender->SetAsString(stored);
}

// ---- Percents and discounts --------------------------------------------------------------------------

void TdmRadical::PercentFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  GetPercentText(Sender, Text, DisplayText, FPIPFeildOutPut, OwnerDataPhase());
}

void TdmRadical::PercentFieldSetText(Field* Sender, const WideString& Text) {
  SetPercentText(Sender, Text, DecimalSeparator());
}

void TdmRadical::DiscountFieldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  // DiscountFieldSetText makes the same choice by SYS026. The two must agree, or a text shown in
  // one form would be read back in the other.
  if (SysParam(u"SYS026") == u"4")
    GetDiscountText(Sender, Text, DisplayText, FPIPFeildOutPut, OwnerDataPhase());
  else
    GetPercentText(Sender, Text, DisplayText, FPIPFeildOutPut, OwnerDataPhase());
}

void TdmRadical::DiscountFieldSetText(Field* Sender, const WideString& Text) {
  if (SysParam(u"SYS026") == u"4")
    SetDiscountText(Sender, Text, DecimalSeparator());
  else
    SetPercentText(Sender, Text, DecimalSeparator());
}

// ---- Durations in seconds --------------------------------------------------------------------------

void TdmRadical::SecondFldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  // Null shows as blank, which keeps it apart from a stored duration of 0.
  Text = Sender->IsNull() ? WideString() : SecondsToTimeLen(1, Sender->AsLargeInt());
}

void TdmRadical::SecondFldSetText(Field* Sender, const WideString& Text) {
  // A bare "0" is taken as it stands, without being split into parts.
  if (Text == u"0") {
    Sender->SetValue(Variant(0));
    return;
  }
  const int hours = IntOrZero(GetToken(Text, u":", 1));
  const int minutes = IntOrZero(GetToken(Text, u":", 2));
  const int seconds = IntOrZero(GetToken(Text, u":", 3));
  // Rebuilt with fixed widths, so "1:30:5" becomes "0001:30:05".
  const WideString text = plat::Format(u"%.4d:%.2d:%.2d", {hours, minutes, seconds});
  // Ten characters are four, two and two digits with two colons. The length catches more than 9999
  // hours, and also negative seconds, whose sign makes the text longer.
  if (text.size() != 10 || hours < 0 || minutes < 0 || minutes > 59 || seconds >= 60) RefuseField(u"100187");
  // Adding a zero length turns the text into the number to store; the first element of the answer
  // is that number.
  Sender->SetValue(AddTimeLen(text, u"0000:00:00", 1, 1)[0]);
}

void TdmRadical::MinSecFldGetText(Field* Sender, WideString& Text, bool DisplayText) {
  Text = Sender->IsNull() ? WideString() : SecondsToTimeLen(2, Sender->AsLargeInt());
}

void TdmRadical::MinSecFldSetText(Field* Sender, const WideString& Text) {
  if (Text == u"0") {
    Sender->SetValue(Variant(0));
    return;
  }
  // Minutes are not carried into hours, so 75 minutes are valid here: "75:20" becomes "000075:20".
  const int minutes = IntOrZero(GetToken(Text, u":", 1));
  const int seconds = IntOrZero(GetToken(Text, u":", 2));
  const WideString text = plat::Format(u"%.6d:%.2d", {minutes, seconds});
  // Nine characters are six and two digits with the colon, so minutes above 999999 and negative
  // seconds fail by length.
  if (text.size() != 9 || minutes < 0 || seconds >= 60) RefuseField(u"100187");
  Sender->SetValue(AddTimeLen(text, u"000000:00", 1, 2)[0]);
}

// ---- Bar codes and phrases ----------------------------------------------------------------------------

void TdmRadical::BarCodeFieldSetText(Field* Sender, const WideString& Text) {
  if (Text.empty()) {
    Sender->SetAsString(u"");
    return;
  }
  // Without PrdField, or with a value other than "2", the entry is stored as typed and no pick
  // window opens.
  if (!PrdField || PrdField->AsString() != u"2") {
    Sender->SetAsString(OwnerRecoverUI(Text));
    return;
  }
  Variant rows;
  // Without an owner contract rows stays empty, FirstPickedValue answers false and the typed text
  // is stored.
  if (TRadicalFormContract* form = OwnerContract())
    rows = form->F2openWin(Variant(u"INVMH"), Variant(u"01"), Variant(Text), u"", false, false, u"", 0);
  Variant picked;
  if (FirstPickedValue(rows, picked))
    Sender->SetAsString(plat::VarToStr(picked));
  else
    Sender->SetAsString(Text);
  // The focus is put back on the field's control after the pick window.
  Sender->FocusControl();
}

void TdmRadical::PharseFieldSetText(Field* Sender, const WideString& Text) {
  if (Text.empty()) {
    Sender->SetAsString(u"");
    return;
  }
  // SYS044 decides how a typed code is looked up: "1" by the code alone, "2" by user and code
  // together. Under another value, or without a Brain, there is no lookup.
  const WideString mode = SysParam(u"SYS044");
  bool found = false;
  Variant out;
  if (Brain && mode == u"1")
    found = Brain->CheckValue(u"CMSMM", u"02", plat::VarArrayOf({Variant(Text)}), out);
  else if (Brain && mode == u"2")
    found = Brain->CheckValue(u"CMSMM", u"01", plat::VarArrayOf({Variant(Brain->UserID()), Variant(Text)}), out);
  // The bounds are tested too, since a found answer may be an array without elements.
  if (found && plat::VarIsArray(out) && plat::VarArrayHighBound(out, 1) >= plat::VarArrayLowBound(out, 1)) {
    Sender->SetAsString(plat::VarToStr(out[plat::VarArrayLowBound(out, 1)]));
    Sender->FocusControl();
    return;
  }
  // No phrase was found, so the typed text itself is stored, converted back from its display form.
  Sender->SetAsString(OwnerRecoverUI(Text));
}
