// TfrmRadical: the keys every business window answers, the pick windows,
// help and the code converter's wrappers.
#include "framework/root/FArray.h"
#include "framework/root/MT_Doc.h"
#include "framework/root/RadicalCF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/DateTime.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/os/Environment.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/KnlRadical.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::data::Field;
using plat::ui::ShiftState;
using plat::ui::WinControl;
using plat::ui::Word;

namespace {

// Only the address matters: it lies inside this module, which lets ModuleFile ask for the file of
// the module that holds this code.
const char kModuleAnchor = 0;

// The database version the user-defined-field pick windows ask with.
constexpr char16_t kUDFDBVersion[] = u"QNDB4.0.0000";

WideString ModuleFile() { return plat::os::ModuleFileName(&kModuleAnchor); }

// The range D800 to DBFF holds the first halves of UTF-16 pairs; a text cut right after one would
// split a character.
bool IsLeadSurrogate(plat::WideChar c) { return c >= 0xD800 && c <= 0xDBFF; }

// Every pick operation leaves the next pick allowed, however it ended.
[[nodiscard]] auto AllowNextPick(bool& flag) {
  // The caller must keep the guard in a named variable until its scope ends, since a discarded one
  // would set the flag at once. It holds the flag by reference, so the flag must outlive it.
  return plat::ScopeExit([&flag] { flag = true; });
}

// The upper-case letter of a key code; other codes as they are.
plat::WideChar KeyLetter(Word key) {
  const auto ch = static_cast<plat::WideChar>(key);
  return ch >= u'a' && ch <= u'z' ? static_cast<plat::WideChar>(ch - 32) : ch;
}

// The database version a pick window asks with: the given one, else the
// program's default.
WideString VersionOrDefault(WideView dbVersion) {
  // A version made up of blanks counts as not given.
  return plat::Trim(dbVersion).empty() ? WideString(c_sDefaultDBVersion) : WideString(dbVersion);
}

// The names of a comma-separated field list, at least one.
std::vector<WideString> FieldNameList(WideString fields) {
  std::vector<WideString> names;
  // CutToken takes the first name off the text, so each turn shortens it. The names.empty() test
  // lets even an empty text go through once, which gives the promised single entry.
  while (!fields.empty() || names.empty()) {
    names.push_back(CutToken(fields, u","));
    if (fields.empty()) break;
  }
  return names;
}

// The columns of the first row, joined without separator.
WideString FirstRowText(const Variant& rows) {
  const Variant row = plat::VarArrayItem(rows, 0);
  // A row that is no array is a single value and is returned as it is. A row of "A01" and "X"
  // gives "A01X".
  if (!plat::VarIsArray(row)) return plat::VarToStr(row);
  WideString text;
  const int high = plat::VarArrayHighBound(row, 1);
  for (int i = plat::VarArrayLowBound(row, 1); i <= high; ++i) text += plat::VarToStr(row[i]);
  return text;
}

// The edit the user is typing into, while the window is the active one.
plat::ui::CustomEdit* ActiveEdit(plat::ui::Form& form) {
  return form.Active() ? dynamic_cast<plat::ui::CustomEdit*>(form.ActiveControl()) : nullptr;
}

// Each picked row becomes a record of the dataset, its columns written into
// the named fields in order; the edit the user typed into shows the first
// value written.
void WritePickedRows(const Variant& rows, plat::data::DataSet* ds, const std::vector<WideString>& names,
                     plat::ComponentRef<plat::ui::CustomEdit>& edit) {
  // A pick that returns no array writes nothing and leaves the record as it was.
  if (!plat::VarIsArray(rows)) return;
  const int low = plat::VarArrayLowBound(rows, 1);
  const int high = plat::VarArrayHighBound(rows, 1);
  for (int r = low; r <= high; ++r) {
    const Variant& row = rows[r];
    for (std::size_t i = 0; i < names.size(); ++i) {
      Field* target = ds ? ds->FindField(names[i]) : nullptr;
      // A name the dataset does not know is skipped, but its column still counts, so later columns
      // stay matched to their names.
      if (!target) continue;
      const WideString value =
          plat::VarIsArray(row) ? plat::VarToStr(plat::VarArrayItem(row, static_cast<int>(i))) : plat::VarToStr(row);
      // Clearing the reference after the first write keeps later columns and rows from overwriting
      // the edit. It is the caller's own variable, so it is empty there too afterwards.
      if (edit) {
        edit->SetText(value);
        edit = nullptr;
      }
      WriteFieldText(target, value, true);
    }
    // A single picked row stays unposted in the current record. With several rows, each one is
    // posted and a new record is appended after it.
    if (high > low && ds) {
      ds->Post();
      ds->Append();
    }
  }
}

// The field a pick writes into, as the static pick list sees it.
class PickListField : public TF2ArrayField {
 public:
  // Keeps only a reference, so the field must outlive this object. F2Array and F2Array2 create it
  // on the stack for the length of one call.
  explicit PickListField(Field& f) : f_(f) {}
  bool IsNumberField() const override {
    const plat::data::FieldType t = f_.DataType();
    return t == plat::data::ftSmallint || t == plat::data::ftInteger || t == plat::data::ftFloat;
  }
  void SetEditText(WideView text) override { WriteFieldText(&f_, text, true); }
  void SetWideText(WideView text) override { SetWideFieldValue(&f_, Variant(WideString(text))); }

 private:
  Field& f_;
};

}  // namespace

// ---- Keys ------------------------------------------------------------------------------

void TfrmRadical::FormKeyDown(Component*, Word& Key, ShiftState Shift) {
  // The letter is taken before any step runs, because the handlers receive Key by reference and
  // may set it to 0.
  const plat::WideChar ch = KeyLetter(Key);
  const bool ctrl = Shift.Contains(plat::ui::ssCtrl);
  // Shift is ruled out because all three keys together belong to the word that HandleHotKey
  // collects.
  const bool ctrlAltOnly = ctrl && Shift.Contains(plat::ui::ssAlt) && !Shift.Contains(plat::ui::ssShift);
  // Ctrl+I shows what the data module last looked up and checked.
  if (ctrl && ch == u'I') plat::ui::ShowMessage(FDM ? FDM->GetValue(u"") : WideString());
  if (Key == u'0' && ctrlAltOnly) ToggleCaptionDetail();
  OpenWindowOfKey(Key, ctrl);
  if (ch == u'V' && ctrlAltOnly) ShowFileProperties(ModuleFile());
  HandleHotKey(Key, Shift, ch);
}

// The version text in the caption on and off.
void TfrmRadical::ToggleCaptionDetail() {
  ShowCaptionDetail = !ShowCaptionDetail;
  RebuildCaption();
}

// F1 asks for help; F2, F3 and F4 (with or without Ctrl) open the pick
// windows of the active control. The keys of a window docked in this one
// reach this one's key handling (it previews them), but a control of the
// docked window takes the docked window's pick windows.
void TfrmRadical::OpenWindowOfKey(Word& Key, bool ctrl) {
  WinControl* active = ActiveControl();
  TfrmRadical* picks = this;
  // The owner chain is followed up to this window, and the first other business window on it is
  // the docked one. When there is none, or no control is active, picks stays this window.
  for (Component* c = active; c && c != this; c = c->Owner())
    if (auto* docked = dynamic_cast<TfrmRadical*>(c)) {
      picks = docked;
      break;
    }
  // With Ctrl down the plain keys are not considered, so Ctrl+F1 does not open help.
  if (ctrl) {
    switch (Key) {
      case plat::ui::VK_F2: picks->OpenCtrlF2Window(Key, active); break;
      case plat::ui::VK_F3: picks->OpenCtrlF3Window(Key, active); break;
      case plat::ui::VK_F4: picks->OpenCtrlF4Window(Key, active); break;
      default: break;
    }
    return;
  }
  switch (Key) {
    // Help comes from this window even when the active control belongs to a docked one; only the
    // pick windows are redirected.
    case plat::ui::VK_F1: F1Help(); break;
    case plat::ui::VK_F2: picks->OpenF2Window(Key, active); break;
    case plat::ui::VK_F3: picks->OpenF3Window(Key, active); break;
    case plat::ui::VK_F4: picks->OpenF4Window(Key, active); break;
    default: break;
  }
}

void TfrmRadical::HandleHotKey(Word& Key, ShiftState Shift, plat::WideChar ch) {
  const bool allThree =
      Shift.Contains(plat::ui::ssCtrl) && Shift.Contains(plat::ui::ssShift) && Shift.Contains(plat::ui::ssAlt);
  // Only the three shift keys start the word and only a word begun goes on:
  // every other key leaves the setting unread, as each read goes to the
  // installation's registry file.
  if (!allThree && FHotKey.empty()) return;
  // Read anew at each key that gets this far, so a changed setting takes effect without reopening
  // the window.
  const WideString word = HotKeyWord();
  if (allThree) {
    const WideString typed = FHotKey + ch;
    // The letters typed so far must be the beginning of the word. If the word were "AB", A would
    // be kept and a following X would give "AX", which clears everything and means starting over.
    if (plat::StartsStr(typed, word)) {
      FHotKey = typed;
      SetCaption(FHotKey);
      // A letter that belongs to the word is consumed, so the caller sees no key any more.
      Key = 0;
    } else {
      FHotKey.clear();
    }
  }
  // The letters were collected against earlier reads of the setting; if they no longer begin the
  // present word, they are dropped.
  if (!plat::StartsStr(FHotKey, word)) FHotKey.clear();
  // The test for empty is needed: with no word set, an empty FHotKey would equal it and start the
  // tool.
  if (!FHotKey.empty() && FHotKey == word) {
    // The diagnostic tool of the installation. The shell's recorder takes the
    // request; nothing is started from this process.
    WideString folder = FInstallPath;
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
    plat::winsys::ShellExecute(Handle(), u"Open", folder + u"\\C_zqbin\\Brevil.exe", GetProgramID(), u"",
                               plat::winsys::SW_SHOWNORMAL);
    // Starting from empty again keeps the next key from launching the tool a second time.
    FHotKey.clear();
  }
}

void TfrmRadical::FormKeyPress(Component*, plat::WideChar& Key) {
  // Inside a grid Enter is left to the grid. Elsewhere it is consumed and moves to the next tab
  // stop.
  if (Key != u'\r' || CheckActiveControliscxGrid(nullptr)) return;
  Key = 0;
  SelectNext(ActiveControl(), true, true);
}

void TfrmRadical::WMOpenF2Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F2;
  // The message carries the control as a bare pointer, so the control must still exist when the
  // message is handled. The key is a local copy, and a handler that sets it to 0 affects nobody
  // else.
  OpenF2Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

void TfrmRadical::WMOpenF3Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F3;
  OpenF3Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

void TfrmRadical::WMOpenF4Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F4;
  OpenF4Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

// ---- F2, F3, F4 -------------------------------------------------------------------------

bool TfrmRadical::ColumnOfUnnamedControl(WinControl* ActiveCtrl, WideString& name, Component*& column) {
  // False comes only from the grid's filter row, and the callers then stop. True may still leave
  // the name empty and column null, for an unnamed control outside a grid.
  name = ActiveCtrl->Name();
  column = nullptr;
  if (!name.empty()) return true;
  // The in-place editor of a grid has no name: the focused column stands for it.
  WideString fieldName;
  if (!GetFocusedGridColumn(ActiveCtrl, column, fieldName)) return false;
  name = fieldName;
  return true;
}

void TfrmRadical::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  if (!ActiveCtrl) return;
  WideString name;
  Component* column = nullptr;
  if (!ColumnOfUnnamedControl(ActiveCtrl, name, column)) return;
  // Decides whether the next F2openWin call may open its window. Without a data module every pick
  // is allowed.
  FCanOpenF2 = FDM ? FDM->CheckPIPField(ActiveCtrl->Name()) : true;

  const WideString ctrlName = ActiveCtrl->Name();
  // The last character is cut off before the search, so "edUDF01" is looked up as "edUDF0" and
  // "edUDF10" as "edUDF1". The list thus covers all ten numbered edits.
  if (ctrlName.size() > 1 && plat::Pos(ctrlName.substr(0, ctrlName.size() - 1), u"edUDF0,edUDF1") > 0) {
    const WideString openWin = GetStrPropValue(ActiveCtrl, u"OpenWin");
    if (!openWin.empty()) {
      UDFOpenF2Window(Key, ActiveCtrl, kUDFDBVersion, openWin);
      // Marks the key as dealt with for the callers further up.
      Key = 0;
      return;
    }
  }
  // The same test for a grid column, whose name is the field name without "ed". Its pick
  // definition comes from the button caption, as a column has no OpenWin property to read here.
  if (column && name.size() > 1 && plat::Pos(name.substr(0, name.size() - 1), u"UDF0,UDF1") > 0) {
    const WideString openWin = ColumnButtonCaption(column);
    if (Field* field = ColumnField(column); field && !openWin.empty()) {
      UDFBodyOpenF2Window(Key, field, kUDFDBVersion, openWin);
      return;
    }
  }
  // Also reached by a user-defined control without a pick definition, which then behaves like an
  // ordinary one.
  FocusControlOutsideGrid(ActiveCtrl);
}

void TfrmRadical::OpenF3Window(Word&, WinControl* ActiveCtrl) {
  if (!ActiveCtrl) return;
  WideString name;
  Component* column = nullptr;
  if (!ColumnOfUnnamedControl(ActiveCtrl, name, column)) return;
  // Sets the same permission as F2, since windows opened on F3 go through the same pick methods.
  FCanOpenF2 = FDM ? FDM->CheckPIPField(ActiveCtrl->Name()) : true;
  FocusControlOutsideGrid(ActiveCtrl);
}

// The F3 root step, not the window's F3: a window that answers F3 itself
// would otherwise run its F3 entries on F4.
void TfrmRadical::OpenF4Window(Word& Key, WinControl* ActiveCtrl) { TfrmRadical::OpenF3Window(Key, ActiveCtrl); }

// The Ctrl variants only move the focus; FCanOpenF2 keeps the value it had.
void TfrmRadical::OpenCtrlF2Window(Word&, WinControl* ActiveCtrl) {
  if (ActiveCtrl) FocusControlOutsideGrid(ActiveCtrl);
}

void TfrmRadical::OpenCtrlF3Window(Word&, WinControl* ActiveCtrl) {
  if (ActiveCtrl) FocusControlOutsideGrid(ActiveCtrl);
}

void TfrmRadical::OpenCtrlF4Window(Word&, WinControl* ActiveCtrl) {
  if (ActiveCtrl) FocusControlOutsideGrid(ActiveCtrl);
}

void TfrmRadical::UDFOpenF2Window(Word&, WinControl* ActiveCtrl, WideView xDBVersion, WideView OpenWin) {
  // Created before the try block, so the flag is restored on the early return and after an
  // exception as well.
  auto allow = AllowNextPick(FCanOpenF2);
  try {
    // A definition has at least four parts separated by "§"; a shorter text opens nothing.
    if (GetTokenCount(OpenWin, u"§") < 4) return;
    const Variant search = plat::VarArrayOf({Variant(u"DYNAMIC"), Variant(WideString(OpenWin))});
    const bool isDataEdit = ActiveCtrl && ActiveCtrl->InheritsFrom(u"TFDBEdit");
    const WideString filter = isDataEdit ? ActiveCtrl->Text() : WideString();
    // The second part names the kinds, divided at the first dash: "ABC-D" gives main kind "ABC"
    // and sub kind "D". Without a dash the whole part is the main kind and the sub kind is empty.
    const WideString kind = GetToken(OpenWin, u"§", 2);
    const std::size_t dash = kind.find(u'-');
    const WideString mainKind = kind.substr(0, dash);
    const WideString subKind = dash == WideString::npos ? WideString() : kind.substr(dash + 1);
    const Variant rows = FBrain->CallF2GetData(Variant(mainKind), Variant(subKind), search, filter, false, false, u"",
                                               Handle(), true, true, xDBVersion, true, FPIS_DataPhase);
    // Only a TFDBEdit supplies a filter and takes the answer. For other controls the window opens
    // unfiltered and the picked row is not written.
    if (plat::VarIsArray(rows) && isDataEdit) ActiveCtrl->SetText(FirstRowText(rows));
  } catch (const std::exception& e) {
    // A failed pick is logged and ends here, so it does not break off the key handling that led to
    // it.
    WriteAlertLog(u"UDFOpenF2Window", plat::ExceptionMessage(e), u"D");
  }
}

// The grid counterpart of UDFOpenF2Window: the list opens without a filter, and the answer goes
// into the field because the in-place editor is not passed along.
void TfrmRadical::UDFBodyOpenF2Window(Word&, Field* Field, WideView xDBVersion, WideView OpenWin) {
  auto allow = AllowNextPick(FCanOpenF2);
  try {
    if (GetTokenCount(OpenWin, u"§") < 4) return;
    const Variant search = plat::VarArrayOf({Variant(u"DYNAMIC"), Variant(WideString(OpenWin))});
    const WideString kind = GetToken(OpenWin, u"§", 2);
    const std::size_t dash = kind.find(u'-');
    const WideString mainKind = kind.substr(0, dash);
    const WideString subKind = dash == WideString::npos ? WideString() : kind.substr(dash + 1);
    const Variant rows = FBrain->CallF2GetData(Variant(mainKind), Variant(subKind), search, u"", false, false, u"",
                                               Handle(), true, true, xDBVersion, true, FPIS_DataPhase);
    if (plat::VarIsArray(rows) && Field) WriteFieldText(Field, FirstRowText(rows), false);
  } catch (const std::exception& e) {
    WriteAlertLog(u"UDFBodyOpenF2Window", plat::ExceptionMessage(e), u"D");
  }
}

// ---- Pick windows ---------------------------------------------------------------------

void TfrmRadical::RecordLookup(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue) {
  // Files the search value under both kinds, joined as "main-sub", so the data module can report
  // the last lookup.
  if (FDM) FDM->SetValue(u"ADMMI", plat::VarToStr(xMianKind) + u"-" + plat::VarToStr(xSubKind), xSearchValue);
}

Variant TfrmRadical::F2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                               WideView xFilter, bool xMulti, bool xDefault, WideView xFind, int) {
  auto allow = AllowNextPick(FCanOpenF2);
  // The guard already exists at this point, so a refusal holds for one pick only: this call
  // returns an empty Variant and the next one is allowed again.
  if (!FCanOpenF2) return Variant();
  RecordLookup(xMianKind, xSubKind, xSearchValue);
  return FBrain->CallF2GetData(xMianKind, xSubKind, xSearchValue, xFilter, xMulti, xDefault, xFind, Handle(),
                               PricePower(), MoneyPower(), u"", false, FPIS_DataPhase);
}

// Works like F2openWin, but also hands over xHoldValue and therefore uses the second broker call.
Variant TfrmRadical::F2openWin2(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                                const Variant& xHoldValue, WideView xFilter, bool xMulti, bool xDefault, WideView xFind,
                                int) {
  auto allow = AllowNextPick(FCanOpenF2);
  if (!FCanOpenF2) return Variant();
  RecordLookup(xMianKind, xSubKind, xSearchValue);
  return FBrain->CallF2GetData2(xMianKind, xSubKind, xSearchValue, xHoldValue, xFilter, xMulti, xDefault, xFind,
                                Handle(), PricePower(), MoneyPower(), u"", false, FPIS_DataPhase);
}

Variant TfrmRadical::O_F2openWin(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                                 const Variant& xSearchValue, WideView xFilter, bool xMulti, bool xDefault,
                                 WideView xFind, int) {
  auto allow = AllowNextPick(FCanOpenF2);
  if (!FCanOpenF2) return Variant();
  // This variant asks a named database. It neither records the lookup nor passes a version.
  return FBrain->O_CallF2GetData(xDataBase, xMianKind, xSubKind, xSearchValue, xFilter, xMulti, xDefault, xFind,
                                 Handle(), PricePower(), MoneyPower(), FPIS_DataPhase);
}

Variant TfrmRadical::O_F2openWin2(WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                                  const Variant& xSearchValue, const Variant& xHoldValue, WideView xFilter, bool xMulti,
                                  bool xDefault, WideView xFind, int) {
  auto allow = AllowNextPick(FCanOpenF2);
  if (!FCanOpenF2) return Variant();
  return FBrain->O_CallF2GetData2(xDataBase, xMianKind, xSubKind, xSearchValue, xHoldValue, xFilter, xMulti, xDefault,
                                  xFind, Handle(), PricePower(), MoneyPower(), FPIS_DataPhase);
}

void TfrmRadical::F2openFieldWin(Field* Field, const Variant& xMianKind, const Variant& xSubKind,
                                 const Variant& xSearchValue, WideView xDBVersion) {
  const WideString version = VersionOrDefault(xDBVersion);
  // The field variants set the permission at entry and do not test it, so an earlier refusal does
  // not stop them.
  FCanOpenF2 = true;
  if (!Field || Field->ReadOnly()) return;
  F2openFieldWinEx(Field, Field->FieldName(), version, false, false, xSearchValue, xMianKind, xSubKind);
}

void TfrmRadical::F2openFieldWinEx(Field* Field, WideView xFields, WideView xDBVersion, bool xDefault, bool xMulti,
                                   const Variant& xAllValue, const Variant& xMianKind, const Variant& xSubKind) {
  const WideString version = VersionOrDefault(xDBVersion);
  FCanOpenF2 = true;
  if (!Field || Field->ReadOnly()) return;
  RecordLookup(xMianKind, xSubKind, xAllValue);
  // Without a field list the answer goes into the field itself. With "TA001,TA002" the first
  // column goes to TA001 and the second to TA002 of the same dataset.
  const WideString fields = xFields.empty() ? Field->FieldName() : WideString(xFields);
  // What the user typed so far narrows the list.
  plat::ComponentRef<plat::ui::CustomEdit> edit = ActiveEdit(*this);
  // When no edit is active, the field's stored value serves as the filter.
  const WideString filter = edit ? edit->Text() : Field->AsString();
  const Variant rows = FBrain->CallF2GetData(xMianKind, xSubKind, xAllValue, filter, xMulti, xDefault, u"", Handle(),
                                             PricePower(), MoneyPower(), version, false, FPIS_DataPhase);
  WritePickedRows(rows, Field->DataSet(), FieldNameList(fields), edit);
}

void TfrmRadical::F2openDayField(Field* Field) {
  auto allow = AllowNextPick(FCanOpenF2);
  if (!Field) return;
  plat::DateTime start = plat::Today();
  // The calendar opens on the field's date. A null field, a zero date and a text that YMDToDate
  // turns into zero all fall back to today.
  if (!Field->IsNull()) {
    const plat::data::FieldType t = Field->DataType();
    if (t == plat::data::ftDate || t == plat::data::ftDateTime) {
      start = Field->AsDateTime();
      if (start.value == 0) start = plat::Today();
    } else if (plat::data::IsTextType(t)) {
      start = YMDToDate(Field->AsString());
      if (start.value == 0) start = plat::Today();
    }
  }
  // The start date travels as eight digits, so 5 March 2024 is passed as "20240305".
  const WideString answer = FBrain->F2openDay(FDateType > 3, plat::FormatDateTime(u"yyyymmdd", start));
  // An empty answer leaves the field unchanged.
  if (!answer.empty()) Field->SetAsString(answer);
}

void TfrmRadical::F2openPhraseField(Field* Field) {
  FCanOpenF2 = true;
  if (!Field || Field->ReadOnly()) return;
  const WideString answer = FBrain->F2openPhrase(Field->AsString());
  if (!answer.empty()) Field->SetAsString(answer);
}

void TfrmRadical::F2openAddressField(Field* Field, plat::data::Field* Field2, plat::data::Field* Field3) {
  FCanOpenF2 = true;
  if (!Field || Field->ReadOnly()) return;
  const Variant answer = FBrain->F2openAddress(Field->AsString());
  const WideString address = plat::VarToStr(plat::VarArrayItem(answer, 0));
  if (!address.empty()) {
    // The first field takes one character less than its size and never more than 72: size 41 gives
    // 40, size 255 gives 72.
    const int limit = std::min(Field->Size() - 1, 72);
    // The address is divided only if a second field exists and the limit is positive. Otherwise it
    // goes whole to the first field.
    if (Field2 && limit > 0 && address.size() > static_cast<std::size_t>(limit)) {
      // A surrogate pair stays whole in the first field.
      std::size_t split = static_cast<std::size_t>(limit);
      if (IsLeadSurrogate(address[split - 1])) --split;
      WriteFieldText(Field, address.substr(0, split), false);
      // The second piece is at most as long as the first. With a split at 40, an address of 70
      // characters is stored as 40 and 30.
      WriteFieldText(Field2, address.substr(split, split), false);
    } else {
      WriteFieldText(Field, address, false);
    }
  }
  // Handled apart from the address, so the answer's second item is stored even if the first is
  // empty.
  if (Field3) {
    const WideString second = plat::VarToStr(plat::VarArrayItem(answer, 1));
    if (!second.empty()) WriteFieldText(Field3, second, false);
  }
}

void TfrmRadical::F2Array(Field* Field, const Variant& xLabel, const Variant& xText) {
  // Without a field the list is still shown, only with no target to write to.
  if (!Field) {
    ::F2Array(this, nullptr, xLabel, xText);
    return;
  }
  // The adapter lives on the stack, so the pick list must be finished with it when the call
  // returns.
  PickListField target(*Field);
  ::F2Array(this, &target, xLabel, xText);
}

void TfrmRadical::F2Array2(Field* Field, const Variant& xTitle, const Variant& xLabel, const Variant& xText1,
                           const Variant& xText2) {
  if (!Field) {
    ::F2Array2(this, nullptr, xTitle, xLabel, xText1, xText2);
    return;
  }
  PickListField target(*Field);
  ::F2Array2(this, &target, xTitle, xLabel, xText1, xText2);
}

WideString TfrmRadical::F2Metric(const Variant& xLabel, const Variant& xText) {
  // The leading "::" is required, because inside the class the plain name finds this member and
  // hides the free function.
  return ::F2Metric(this, xLabel, xText);
}

WideString TfrmRadical::F2Metric2(const Variant& xTitle, const Variant& xLabel, const Variant& xText1,
                                  const Variant& xText2) {
  return ::F2Metric2(this, xTitle, xLabel, xText1, xText2);
}

// ---- Help -------------------------------------------------------------------------------------

bool TfrmRadical::F1Help() {
  const WideString program = plat::UpperCase(GetProgramID());
  // The fourth character of the program ID selects the help group; any other letter means no help
  // and returns false. "INVI02" gives group "1", and with the fixed "1" and the last two
  // characters the prefix "1102".
  const WideString kind = plat::Copy(program, 4, 1);
  WideString code;
  if (kind == u"I")
    code = u"1";
  else if (kind == u"A")
    code = u"6";
  else if (kind == u"M")
    code = u"8";
  else
    return false;
  const WideString prefix = code + u"1" + (program.size() >= 2 ? program.substr(program.size() - 2) : program);
  const WideString context = EncodeContext(prefix);
  // The first three characters of the ID and the context travel together as one array argument.
  plat::com::OleCall(FBrain->WorkManager(), u"CallHelp",
                     {plat::VarArrayOf({Variant(plat::Copy(program, 1, 3)), Variant(context)})});
  return true;
}

// ---- Code conversion ------------------------------------------------------------------------------

Variant TfrmRadical::ConvertDataString(const Variant& xValue) {
  // Without a converter the value comes back unchanged, so callers need not check for one. The
  // other wrappers keep the same rule.
  return ZqConverter ? ZqConverter->ConvertDataString(xValue) : xValue;
}

Variant TfrmRadical::RecoverDataString(const Variant& xValue) {
  return ZqConverter ? ZqConverter->RecoverDataString(xValue) : xValue;
}

WideString TfrmRadical::ConvertUIString(WideView text) {
  if (!ZqConverter) return WideString(text);
  return plat::VarToStr(ZqConverter->ConvertUIString(Variant(WideString(text))));
}

WideString TfrmRadical::RecoverUIString(WideView text) {
  if (!ZqConverter) return WideString(text);
  return plat::VarToStr(ZqConverter->RecoverUIString(Variant(WideString(text))));
}

Variant TfrmRadical::StrTransCode(TCodePageChangeType xType, const Variant& xValue) {
  // Values that are not strings have no code page to convert and pass through as they are.
  if (!ZqConverter || !xValue.IsString()) return xValue;
  return Variant(ZqConverter->StrTransCode(xValue.ToString(), static_cast<int>(xType)));
}

void TfrmRadical::DoDMCodeTranslate() {
  if (FDM) FDM->DoDataModuleEvent();
}

void TfrmRadical::DoUICodeTranslate() {
  DoSelfTranslate();
  TApplicationHints& hints = ApplicationHints();
  if (ZqConverter) {
    ZqConverter->SetUIFont(hints.IconFont);
    ZqConverter->SetUIFont(hints.HintFont);
    ZqConverter->SetUIFont(hints.MenuFont);
  }
  // Hints take the new font only when they are shown again.
  hints.ShowHint = false;
  hints.ShowHint = true;
  // Counts both switches made just above, off and on.
  hints.ShowHintToggles += 2;
}

void TfrmRadical::ShowVersionInfo() {
  try {
    // The group texts are collected inside the try block too, so a failure there is swallowed just
    // like a missing tool.
    const WideString text = u"F2Window   : " + FBrain->AdmmiGroup() + u"\r\n" + u"CheckValue : " +
                            FBrain->AdmmjGroup() + u"\r\n" + u"QueryData  : " + FBrain->Admmj2Group() + u"\r\n" +
                            u"Msgcht     : " + FBrain->MsgchtGroup();
    const Variant tool(plat::com::CreateOleObject(u"KVUtils.Class1"));
    plat::com::OleCall(tool, u"ShowVersion", {Variant(text), Variant(ModuleFile()), Variant(WideString())});
  } catch (const std::exception&) {
    // The version tool is optional.
  }
}
