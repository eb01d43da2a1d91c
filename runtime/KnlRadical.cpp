#include "runtime/KnlRadical.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/os/Environment.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/PersonalData.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

int IntDef(WideView text, int def) {
  int n = 0;
  return plat::TryStrToInt(plat::Trim(text), n) ? n : def;
}

// Cuts a typed percentage "12.50%" into its number; false when it is none.
bool PercentNumber(WideView text, WideView separator, double& out) {
  WideString rest(text);
  const WideString integer = plat::Trim(CutToken(rest, separator));
  const WideString fraction = plat::Trim(CutToken(rest, u"%"));
  // Joined with "." so that the reading does not depend on the locale.
  return plat::TryStrToFloat(integer + u"." + fraction, out);
}

// ":" put before the 1-based position; appended when the text is shorter.
void InsertColon(WideString& s, std::size_t pos) {
  if (pos - 1 >= s.size())
    s.push_back(u':');
  else
    s.insert(pos - 1, 1, u':');
}

// Two-digit parts joined without separator: "9:5" gives "0905".
WideString JoinTimeParts(WideView text, int parts) {
  WideString rest(text);
  std::vector<Variant> values;
  WideString pattern;
  for (int i = 0; i < parts; ++i) {
    values.emplace_back(IntDef(CutToken(rest, u":"), 0));
    pattern += u"%.2d";
  }
  return plat::Format(pattern, values);
}

// Two-digit parts of a stored time are in range: hours 0 to 23, the others
// 0 to 59.
bool ValidTimeText(const Field* f, std::size_t length) {
  const DataSet* ds = f->DataSet();
  if (!ds || !IsDataSetEditing(ds)) return true;
  const WideString s = f->AsString();
  if (plat::Trim(s).empty()) return true;
  if (s.size() != length) return false;
  for (std::size_t i = 0; i < length; i += 2) {
    int n = 0;
    if (!plat::TryStrToInt(WideView(s).substr(i, 2), n)) return false;
    if (n < 0 || n > (i == 0 ? 23 : 59)) return false;
  }
  return true;
}

void SetTwoDigitText(Field* f, WideView text) {
  if (!f) return;
  const WideString t = plat::Trim(text);
  if (t.empty()) {
    f->SetAsString(u"");
    return;
  }
  f->SetAsString(plat::Format(u"%.*d", {2, plat::StrToInt(t)}));
}

// Holds a dataset's events aside until the returned guard ends.
[[nodiscard]] auto SuspendedEvents(DataSet* ds) {
  TDataSetEvents saved;
  SuspendDataSetEvents(ds, saved);
  return plat::ScopeExit([ds, saved = std::move(saved)] { ResumeDataSetEvents(ds, saved); });
}

// The current row's FLAG made positive when it is negative.
void FixFlag(DataSet* ds, Field* flag) {
  int n = 0;
  if (!plat::TryStrToInt(plat::Trim(VarToStr(flag->Value())), n) || n >= 0) return;
  const bool readOnly = ds->ReadOnly();
  ds->SetReadOnly(false);
  plat::ScopeExit restore([ds, readOnly] { ds->SetReadOnly(readOnly); });
  ds->Edit();
  SetFieldByVariant(flag, Variant(std::abs(n)), true);
  ds->Post();
}

void Normalize(DataSet* ds, bool allRows) {
  Field* flag = ds->FindField(u"FLAG");
  if (!flag) return;
  if (ds->DataSetField() && allRows) {
    // Moving the cursor with the controls disabled would post a pending edit
    // without the text the controls still hold and without the dataset's
    // rules: post it the ordinary way first.
    if (IsDataSetEditing(ds)) ds->CheckBrowseMode();
    // Most lines of a document have no rows below them: a nested level is
    // visited once for every row above it, and setting its events aside and
    // walking it would change nothing there.
    if (ds->IsEmpty()) return;
    plat::data::ControlsOff controls(ds);
    auto events = SuspendedEvents(ds);
    ds->Last();
    while (!ds->Bof()) {
      for (DataSet* nested : ds->NestedDataSets()) Normalize(nested, true);
      FixFlag(ds, flag);
      ds->Prior();
    }
    return;
  }
  if (IsDataSetEditing(ds)) ds->Post();
  // Fixing a detail row puts this row into edit; its own FLAG rule must not
  // take that for a second edit of the row.
  auto events = SuspendedEvents(ds);
  for (DataSet* nested : ds->NestedDataSets()) Normalize(nested, true);
  plat::data::ControlsOff controls(ds);
  FixFlag(ds, flag);
}

const char kModuleAnchor = 0;

}  // namespace

void SuspendDataSetEvents(DataSet* ADataSet, TDataSetEvents& AEvents) { TakeDataSetEvents(ADataSet, AEvents); }

void ResumeDataSetEvents(DataSet* ADataSet, const TDataSetEvents& AEvents) { PutDataSetEvents(ADataSet, AEvents); }

// ---- Percent and discount ----------------------------------------------------------

void GetPercentText(Field* Sender, WideString& Text, bool DisplayText, const Variant& APIPTable, WideView ADataPhase) {
  (void)DisplayText;
  Text.clear();
  if (!Sender) return;
  if (!Sender->IsNull()) Text = plat::Format(u"%3.2f%%", {Sender->AsFloat() * 100});
  Text = GetPIPText(Sender, Text, u"N", APIPTable, ADataPhase);
}

void SetPercentText(Field* Sender, WideView Text, WideView ADecimalSeparator) {
  if (!Sender) return;
  double number = 0;
  Sender->SetAsFloat(PercentNumber(Text, ADecimalSeparator, number) ? number / 100 : 0.0);
}

void GetDiscountText(Field* Sender, WideString& Text, bool DisplayText, const Variant& APIPTable, WideView ADataPhase) {
  (void)DisplayText;
  Text.clear();
  if (!Sender) return;
  if (!Sender->IsNull()) Text = plat::Format(u"%3.2f%%", {(1 - Sender->AsFloat()) * 100});
  Text = GetPIPText(Sender, Text, u"N", APIPTable, ADataPhase);
}

void SetDiscountText(Field* Sender, WideView Text, WideView ADecimalSeparator) {
  if (!Sender) return;
  double number = 0;
  Sender->SetAsFloat(PercentNumber(Text, ADecimalSeparator, number) ? std::abs(number / 100 - 1) : 0.0);
}

// ---- Times ------------------------------------------------------------------------------

bool IsValidHHMM(Field* Sender) { return !Sender || ValidTimeText(Sender, 4); }

void SetHHMMText(Field* Sender, WideView Text) {
  if (!Sender) return;
  if (Text == u"  :  ")
    Sender->Clear();
  else
    Sender->SetAsString(JoinTimeParts(Text, 2));
}

void GetHHMMText(Field* Sender, WideString& Text, bool DisplayText) {
  (void)DisplayText;
  Text.clear();
  if (!Sender || Sender->IsNull()) return;
  Text = Sender->AsString();
  InsertColon(Text, 3);
}

bool IsValidHHMMSS(Field* Sender) { return !Sender || ValidTimeText(Sender, 6); }

void SetHHMMSSText(Field* Sender, WideView Text) {
  if (!Sender) return;
  if (Text == u"  :  :  ")
    Sender->Clear();
  else
    Sender->SetAsString(JoinTimeParts(Text, 3));
}

void GetHHMMSSText(Field* Sender, WideString& Text, bool DisplayText) {
  (void)DisplayText;
  Text.clear();
  if (!Sender || Sender->IsNull()) return;
  Text = Sender->AsString();
  // The later position first, so that the earlier one still counts in the
  // stored text.
  InsertColon(Text, 5);
  InsertColon(Text, 3);
}

// ---- Days, months and periods -------------------------------------------------------------

void SetDayText(Field* Sender, WideView Text) { SetTwoDigitText(Sender, Text); }

void SetMonthText(Field* Sender, WideView Text) { SetTwoDigitText(Sender, Text); }

WideString DisplayYMToYM(WideView AText, int ADateType, WideView ADateSign) {
  if (plat::Trim(AText).empty()) return WideString();
  try {
    WideString rest(AText);
    const WideString first = plat::Trim(CutTokenW(rest, ADateSign));
    const WideString second = plat::Trim(CutTokenW(rest, ADateSign));
    if (plat::CompareStr(first, u"0") <= 0 || plat::CompareStr(second, u"0") <= 0) return WideString();
    WideString year;
    WideString month;
    switch (ADateType) {
      case 1:
        year = first;
        month = second;
        break;
      case 2:
      case 3:
        month = first;
        year = second;
        break;
      case 4:
      case 5:
        month = second;
        year = plat::IntToStr(plat::StrToInt(first) + 1911);
        break;
      default: return WideString();
    }
    return PadLeftStr(year, {4, u'0'}) + PadLeftStr(month, {2, u'0'});
  } catch (const std::exception&) {
    return WideString();
  }
}

WideString GetPIPText(Field* AField, WideView AText, WideView AType, const Variant& APIPTable, WideView ADataPhase) {
  if (ADataPhase == u"Insert" || !APIPTable.IsArray() || !AField || AField->ConstraintErrorMessage().empty())
    return WideString(AText);
  const Variant& rule = APIPTable[plat::StrToInt(plat::Trim(AField->ConstraintErrorMessage()))];
  auto column = [&](int i) { return VarToStr(rule[i]); };
  return MaskPIPText(column(7), column(8), column(9), column(10), column(11), AText, AType);
}

// ---- FLAG marks and the apply -----------------------------------------------------------------

bool NormalizeFlagValues(DataSet* ADataSet, bool AAllRows) {
  if (!ADataSet) return true;
  // The levels above take the detail fixes as edits of their rows too.
  std::vector<std::pair<DataSet*, TDataSetEvents>> above;
  plat::ScopeExit resume([&above] {
    for (auto& [ds, events] : above) ResumeDataSetEvents(ds, events);
  });
  for (DataSet* p = ADataSet->ParentDataSet(); p; p = p->ParentDataSet()) {
    TDataSetEvents saved;
    SuspendDataSetEvents(p, saved);
    above.emplace_back(p, std::move(saved));
  }
  Normalize(ADataSet, AAllRows);
  return true;
}

bool ApplyUpdatesRetry(TBrokers* ABrain, plat::data::ClientDataSet* ADataSet, bool ARetry) {
  if (!ADataSet) return false;
  NormalizeFlagValues(ADataSet, true);
  if (IsDataSetEditing(ADataSet)) ADataSet->Post();
  auto apply = [&] {
    try {
      return ADataSet->ApplyUpdates(0);
    } catch (const std::exception& e) {
      WriteAlertLog(GetModuleBaseName(), u"ApplyUpdatesRetry :" + plat::ExceptionMessage(e), u"D");
      throw;
    }
  };
  int errors = apply();
  int retries = 0;
  while (errors > 0 && ARetry) {
    ++retries;
    if (retries % 10 == 0 && (!ABrain || ABrain->ZqMessage(u"C", u"000003") != plat::ui::mrOk)) break;
    errors = apply();
  }
  return errors == 0;
}

void FillNullFields(DataSet* ADataSet) {
  if (ADataSet) ADataSet->FillNullFields(u"0", u"");
}

// ---- The running module -------------------------------------------------------------------

namespace {

WideView FileNamePart(WideView path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == WideView::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsDLLModule(WideView AModuleFileName) {
  const WideView name = FileNamePart(AModuleFileName);
  const std::size_t dot = name.rfind(u'.');
  if (dot == WideView::npos) return false;
  const WideView ext = name.substr(dot);
  return plat::SameText(ext, u".dll") || plat::SameText(ext, u".so");
}

bool IsDLLModule() { return IsDLLModule(plat::os::ModuleFileName(&kModuleAnchor)); }

WideString GetModuleBaseName(WideView AModuleFileName) {
  WideView name = FileNamePart(AModuleFileName);
  name = name.substr(0, name.find(u'.'));
  std::size_t end = name.size();
  while (end > 0 && !plat::IsDigit(name[end - 1])) --end;
  return plat::UpperCase(name.substr(0, end));
}

WideString GetModuleBaseName() { return GetModuleBaseName(plat::os::ModuleFileName(&kModuleAnchor)); }

void ShowFileProperties(WideView APath) {
  plat::winsys::ShellExecuteInfo info;
  info.mask = plat::winsys::SEE_MASK_INVOKEIDLIST;
  info.verb = u"properties";
  info.fileName = WideString(APath);
  info.showCmd = plat::winsys::SW_SHOWNORMAL;
  plat::winsys::ShellExecuteEx(info);
}
