/*
 * Gives dialogs the surroundings of the window that owns them and shared helpers for keys, dates,
 * pick windows and value checks. FormCreate takes the login context, date layout, converter and
 * translator from the owner, so a dialog without a suitable owner keeps its own settings. F2 to
 * F4, pressed or posted as messages, end in virtual methods that descendants override. Look-ups go
 * through the owner and checks through Brain; both convert the answer for display and spread it
 * over a list of controls whose first one supplied the input.
 */
#include "framework/dialogs/ZqDialogCF.h"

#include "framework/root/ZqDialogOwner.h"
#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::Control;
using plat::ui::WinControl;
using plat::ui::Word;

const plat::ClassInfo& TfrmZqDialog::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmZqDialog>(u"TfrmZqDialog", TZqForm::StaticClass())
                                           .Integer(u"DateType", &TfrmZqDialog::DateType, &TfrmZqDialog::SetDateType)
                                           .Text(u"DateSign", &TfrmZqDialog::DateSign, &TfrmZqDialog::SetDateSign)
                                           .Message(WM_OPENF2WINDOW, &TfrmZqDialog::WMOpenF2Window)
                                           .Message(WM_OPENF3WINDOW, &TfrmZqDialog::WMOpenF3Window)
                                           .Message(WM_OPENF4WINDOW, &TfrmZqDialog::WMOpenF4Window)
                                           .Register();
  return info;
}

TZqDialogOwner* TfrmZqDialog::OwnerWindow() const { return dynamic_cast<TZqDialogOwner*>(Owner()); }

// ---- Start-up ----------------------------------------------------------------------

void TfrmZqDialog::FormCreate(Component* Sender) {
  FZqClass = zqUcClasses;
  TZqForm::FormCreate(Sender);
  // The dialog's own converter is remembered because the owner's may replace it below;
  // Notification falls back to it.
  FOwnConverter = ZqConverter;

  TZqDialogOwner* owner = OwnerWindow();
  // Brain is taken before the dictionary call below, which passes its program ID.
  if (owner) Brain = owner->Brain();

  // A second language counts only when its code page is given too, and it then wins over the
  // first. A CHT dialog on code page 950 without a second language skips the dictionary.
  const bool second = !FLanguage2.empty() && !FUICodePage2.empty();
  if ((FLanguage != u"CHT" || plat::Locale().ansiCodePage != 950 || second) && DDCenter)
    DDCenter->SetDDObject(second ? FLanguage2 : FLanguage, Brain ? Brain->ProgramID() : WideString(), u"", 0, nullptr,
                          this);

  if (owner) {
    FDateType = owner->DateType();
    FDateSign = owner->DateSign();
  }
  if (auto* ownerForm = dynamic_cast<ZqFormCore*>(Owner())) {
    if (ownerForm->ZqConverter) {
      ZqConverter = ownerForm->ZqConverter;
      // This makes the converter report its own destruction to Notification, so the dialog does
      // not keep a dangling pointer to it.
      ZqConverter->FreeNotification(this);
    }
    SetTranslator(ownerForm->Translator());
    UIChangeType = ownerForm->UIChangeType();
    DataChangeType = ownerForm->DataChangeType();
  }
  if (Owner() && Owner()->AsForm()) SetCaption(Owner()->AsForm()->Caption());
}

void TfrmZqDialog::Notification(Component* c, plat::Operation op) {
  TZqForm::Notification(c, op);
  // The owner's converter goes first when the owner is freed.
  if (op == plat::opRemove && c == ZqConverter && c != FOwnConverter) ZqConverter = FOwnConverter;
  // When the dialog's own converter goes, both pointers to it are cleared; a converter borrowed
  // from the owner stays in use.
  if (op == plat::opRemove && c == FOwnConverter) {
    if (ZqConverter == FOwnConverter) ZqConverter = nullptr;
    FOwnConverter = nullptr;
  }
}

Variant TfrmZqDialog::ForUI(const Variant& value) const {
  // Without a converter the value passes through unchanged.
  return ZqConverter ? ZqConverter->ConvertUIString(value) : value;
}

// ---- Keys ----------------------------------------------------------------------------

void TfrmZqDialog::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  // The base versions only move the focus to the control; a descendant calls them first and then
  // opens its pick window.
  if (ActiveCtrl && ActiveCtrl->CanFocus()) ActiveCtrl->SetFocus();
}

void TfrmZqDialog::OpenF3Window(Word& Key, WinControl* ActiveCtrl) {
  if (ActiveCtrl && ActiveCtrl->CanFocus()) ActiveCtrl->SetFocus();
}

void TfrmZqDialog::OpenF4Window(Word& Key, WinControl* ActiveCtrl) {
  if (ActiveCtrl && ActiveCtrl->CanFocus()) ActiveCtrl->SetFocus();
}

void TfrmZqDialog::FormKeyDown(Component* Sender, Word& Key, plat::ui::ShiftState Shift) {
  switch (Key) {
    case plat::ui::VK_F2: OpenF2Window(Key, ActiveControl()); break;
    case plat::ui::VK_F3: OpenF3Window(Key, ActiveControl()); break;
    case plat::ui::VK_F4: OpenF4Window(Key, ActiveControl()); break;
    default: break;
  }
}

void TfrmZqDialog::FormKeyPress(Component* Sender, plat::WideChar& Key) {
  if (Key != 13) return;
  WinControl* active = ActiveControl();
  // Enter keeps its own meaning in grids and memos.
  bool inGrid = false;
  const Control* c = active;
  // The active control and its next two parents are looked at, because the focus in a grid may sit
  // on an inner control. Classes are compared by name, which spares this unit the grid's headers.
  for (int level = 0; level < 3 && c; ++level, c = c->Parent())
    if (c->InheritsFrom(u"TcxGrid") || c->InheritsFrom(u"TcxGridSite")) inGrid = true;
  if (inGrid || (active && active->InheritsFrom(u"TCustomMemo"))) return;
  // Clearing the key uses Enter up, so it serves only as the move to the next control.
  Key = 0;
  SelectNext(active, true, true);
}

// Other windows post these to ask for a pick window on one of the dialog's
// controls; all three open the F2 pick, with the key of their own.
void TfrmZqDialog::WMOpenF2Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F2;
  // The sender must put a pointer to a live control of this dialog into LParam; nothing here can
  // verify it.
  OpenF2Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

void TfrmZqDialog::WMOpenF3Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F3;
  OpenF2Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

void TfrmZqDialog::WMOpenF4Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F4;
  OpenF2Window(key, reinterpret_cast<WinControl*>(Message.LParam));
}

// ---- Dates ---------------------------------------------------------------------------

namespace {

// Gives the width of the year for a date type; an unknown type gets no year digits at all.
int YearDigits(int dateType) {
  if (dateType >= 1 && dateType <= 3) return 4;
  if (dateType == 4) return 2;
  if (dateType == 5) return 3;
  return 0;
}

}  // namespace

WideString TfrmZqDialog::DateFieldEditMask() const {
  const WideString year(static_cast<std::size_t>(YearDigits(FDateType)), u'9');
  // Types 2 and 3 put the year last. With the separator / type 2 starts the mask with 99/99/9999
  // and type 5 with 999/99/99.
  if (FDateType == 2 || FDateType == 3) return u"99" + FDateSign + u"99" + FDateSign + year + u";1; ";
  return year + FDateSign + u"99" + FDateSign + u"99" + u";1; ";
}

WideString TfrmZqDialog::DefaultDateStr() const {
  // This blank text must keep the same positions as DateFieldEditMask, so change the two together;
  // type 4 with / gives "  /  /  ".
  const WideString year(static_cast<std::size_t>(YearDigits(FDateType)), u' ');
  if (FDateType == 2 || FDateType == 3) return u"  " + FDateSign + u"  " + FDateSign + year;
  return year + FDateSign + u"  " + FDateSign + u"  ";
}

void TfrmZqDialog::DlgF2openDay(WinControl* Control) {
  if (!Control) return;
  plat::DateTime start = YMDToDate(Control->Text());
  // A text that yields no date opens the picker on today.
  if (start.value == 0) start = plat::Today();
  TZqDialogOwner* owner = OwnerWindow();
  // The owner's date type decides the picker's flag, true for types above 3, while the answer
  // below is written in the dialog's own layout.
  const int ownerDateType = owner ? owner->DateType() : FDateType;
  const WideString answer =
      Brain ? Brain->F2openDay(ownerDateType > 3, plat::FormatDateTime(u"yyyymmdd", start)) : WideString();
  // An empty answer leaves the control's text as it was.
  if (!answer.empty()) Control->SetText(DateToOrderStr(FDateType, FDateSign, 0, YMDToDate(answer), u""));
  BringToFront();
}

// ---- Look-ups ------------------------------------------------------------------------

void TfrmZqDialog::DlgF2open(WinControl* Control, WideView xMianKind, WideView xSubKind, const Variant& xSearchValue) {
  DlgF2opens({Control}, xMianKind, xSubKind, xSearchValue);
}

void TfrmZqDialog::DlgF2opens(const std::vector<Control*>& Controls, WideView xMianKind, WideView xSubKind,
                              const Variant& xSearchValue) {
  TZqDialogOwner* owner = OwnerWindow();
  // The first control is required, since its text is the search filter. A null further on in the
  // list only skips its column.
  if (Controls.empty() || !Controls[0] || !owner) return;
  const WideString filter = Controls[0]->Text();
  const Variant rows =
      ForUI(owner->F2openWin(WideString(xMianKind), WideString(xSubKind), xSearchValue, filter, false, false, u"", 0));
  if (!plat::VarIsArray(rows) || plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) return;
  // A single pick was asked for, so only the first row is used.
  const Variant& row = rows[plat::VarArrayLowBound(rows, 1)];
  if (!plat::VarIsArray(row)) return;
  const int low = plat::VarArrayLowBound(row, 1);
  const int high = plat::VarArrayHighBound(row, 1);
  for (std::size_t i = 0; i < Controls.size(); ++i) {
    const int at = low + static_cast<int>(i);
    // Control i takes value i of the row. With three controls and a row of two values, the third
    // control keeps its text.
    if (at > high) break;
    if (auto* edit = dynamic_cast<plat::ui::CustomEdit*>(Controls[i]))
      edit->SetText(plat::VarToStr(row[at]));
    else if (auto* label = dynamic_cast<plat::ui::Label*>(Controls[i]))
      label->SetCaption(plat::VarToStr(row[at]));
  }
  BringToFront();
}

Variant TfrmZqDialog::DlgF2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                                   WideView xFilter, bool xMulti) {
  TZqDialogOwner* owner = OwnerWindow();
  // The rows go back as the owner gave them, not converted for display as in DlgF2opens; without
  // an owner the result is unassigned.
  Variant result =
      owner ? owner->F2openWin(xMianKind, xSubKind, xSearchValue, xFilter, xMulti, false, u"", 0) : Variant();
  BringToFront();
  return result;
}

WideString TfrmZqDialog::LabelText(WinControl* xWinControl) const {
  for (Component* c : ComponentList())
    if (auto* label = dynamic_cast<plat::ui::Label*>(c); label && label->FocusControl() == xWinControl)
      return label->Caption();
  return {};
}

// ---- Value checks ----------------------------------------------------------------------

namespace {

// The check's input: the edit's own text unless the caller gives values.
Variant CheckInput(const Variant& xAllValues, const WideString& editText) {
  // Null, unassigned and blank text all mean that the edit's own text is to be checked. A single
  // value is wrapped into a one-element array, so the check receives an array in each case.
  if (xAllValues.IsEmptyOrNull()) return plat::VarArrayOf({editText});
  if (xAllValues.IsString() && TrimWide(xAllValues.ToString()).empty()) return plat::VarArrayOf({editText});
  if (!xAllValues.IsArray()) return plat::VarArrayOf({xAllValues});
  return xAllValues;
}

plat::ui::Edit* CheckedEdit(const std::vector<Control*>& xControls) {
  if (xControls.empty()) return nullptr;
  auto* edit = dynamic_cast<plat::ui::Edit*>(xControls[0]);
  // An empty edit gives nullptr, and the checks then answer true without asking Brain. A field
  // that must be filled needs a test of its own.
  return edit && !edit->Text().empty() ? edit : nullptr;
}

bool HasElements(const Variant& v) {
  return plat::VarIsArray(v) && plat::VarArrayHighBound(v, 1) >= plat::VarArrayLowBound(v, 1);
}

}  // namespace

bool TfrmZqDialog::FailedCheck(plat::ui::Edit* edit, WideView xShow) {
  if (!Brain) return false;
  // With E the person is told and sent back to the edit, with W only told, and with any other
  // value nothing is shown. The answer is false each time, so a caller that lets a warning pass
  // has to decide that itself.
  if (xShow == u"E") {
    Brain->ZqMessage(u"E", u"000001", {LabelText(edit)}, 950);
    if (edit->CanFocus()) edit->SetFocus();
  } else if (xShow == u"W") {
    Brain->ZqMessage(u"W", u"000004", {LabelText(edit)}, 950);
  }
  return false;
}

bool TfrmZqDialog::DlgCheck(plat::ui::CustomEdit* xCustomEdit, WideView xCheckName, WideView xCheckType,
                            WideView xAllValues, WideView xShow) {
  return DlgChecks({xCustomEdit}, xCheckName, xCheckType, Variant(WideString(xAllValues)), xShow);
}

bool TfrmZqDialog::DlgChecks(const std::vector<Control*>& xControls, WideView xCheckName, WideView xCheckType,
                             const Variant& xAllValues, WideView xShow) {
  plat::ui::Edit* edit = CheckedEdit(xControls);
  if (!edit) return true;
  const Variant input = CheckInput(xAllValues, edit->Text());
  Variant output;
  // Without Brain the check counts as failed, and FailedCheck then stays silent.
  const bool ok = Brain && Brain->CheckValue(xCheckName, xCheckType, input, output);
  output = ForUI(output);
  if (!ok) return FailedCheck(edit, xShow);
  // The first control was the input, so the answers start at the second. With an edit, two labels
  // and one answer, the first label takes it and the second keeps its caption. After a failed
  // check they all keep their old text.
  if (HasElements(output) && xControls.size() > 1) {
    const int low = plat::VarArrayLowBound(output, 1);
    const int high = plat::VarArrayHighBound(output, 1);
    for (std::size_t i = 1; i < xControls.size(); ++i) {
      const int at = low + static_cast<int>(i) - 1;
      if (at > high) break;
      if (auto* label = dynamic_cast<plat::ui::Label*>(xControls[i]))
        label->SetCaption(plat::VarToStr(output[at]));
      else if (auto* e = dynamic_cast<plat::ui::CustomEdit*>(xControls[i]))
        e->SetText(plat::VarToStr(output[at]));
    }
  }
  return true;
}

bool TfrmZqDialog::DlgCheckReturn(const std::vector<Control*>& xControls, const Variant& xCheckName,
                                  const Variant& xCheckType, const Variant& xAllValues, Variant& xOut, WideView xShow,
                                  WideView xDataBase) {
  // Setting the count to 0 first means that an empty edit, a failed check and a check without
  // answers all leave a readable xOut.
  xOut = plat::VarArrayOf({0});
  plat::ui::Edit* edit = CheckedEdit(xControls);
  if (!edit) return true;
  const Variant input = CheckInput(xAllValues, edit->Text());
  Variant output;
  bool ok = false;
  if (Brain) {
    // A named database sends the same check through O_CheckValue with that name in front.
    if (!xDataBase.empty())
      ok = Brain->O_CheckValue(xDataBase, plat::VarToStr(xCheckName), plat::VarToStr(xCheckType), input, output);
    else
      ok = Brain->CheckValue(plat::VarToStr(xCheckName), plat::VarToStr(xCheckType), input, output);
  }
  output = ForUI(output);
  if (!ok) return FailedCheck(edit, xShow);
  if (HasElements(output)) {
    const int low = plat::VarArrayLowBound(output, 1);
    const int n = plat::VarArrayHighBound(output, 1) - low + 1;
    // Element 0 holds the count and the answers follow from 1, whatever the low bound of the
    // output: answers A and B give 2, A, B.
    xOut = plat::VarArrayCreate({{0, n}});
    xOut[0] = n;
    for (int i = 1; i <= n; ++i) xOut[i] = output[low + i - 1];
  }
  return true;
}
