/*
 * Runs the modal dialog that collects urgency, related person and subject. ShowSetOVInfo seeds the
 * subject, shows the dialog and copies Return out, which FormCloseQuery fills just before it lets
 * an accepted dialog close. The related person is checked as the focus leaves its edit, and the
 * focus target noted by FocusControl tells that check when the person is heading for Cancel.
 */
#include "framework/dialogs/SetOVINFO.h"

#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"
#include "platform/core/ScopeExit.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::WinControl;
using plat::ui::Word;

namespace {

// The staff pick list and check take the people valid on this day.
Variant TodayText() { return Variant(plat::FormatDateTime(u"yyyymmdd", plat::Today())); }

}  // namespace

const plat::ClassInfo& TfrmSetOVINFO::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmSetOVINFO>(u"TfrmSetOVINFO", TfrmZqDialog::StaticClass()).Register();
  return info;
}

// The dialog keeps its own caption rather than its owner's, which the
// dialogs' set-up gives it.
void TfrmSetOVINFO::BeforeSetupWindow() { FOwnCaption = Caption(); }

void TfrmSetOVINFO::SetupWindow() {
  SetCaption(FOwnCaption);
  SetBorderIcons(plat::ui::BorderIcons{});
  // The texts are looked up unless the language is CHT and the code page is 950 together; one of
  // them differing is enough.
  if (FLanguage != u"CHT" || plat::Locale().ansiCodePage != 950) {
    if (FAllClassName.empty()) BuildClassList(TZqForm::StaticClass());
    if (DDCenter) DDCenter->SetDDObject(FLanguage, u"LIB", FAllClassName, 0, nullptr, this);
  }
}

void TfrmSetOVINFO::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  cbo01->SetItemIndex(0);
  ed02->SetText(Brain ? Brain->UserID() : WideString());
}

// The target is held just for the inherited call, during which ed02Exit runs and reads it.
bool TfrmSetOVINFO::FocusControl(WinControl* c) {
  auto restore = plat::SaveAndRestore(FFocusTarget, c);
  return TfrmZqDialog::FocusControl(c);
}

void TfrmSetOVINFO::OpenF2Window(Word& Key, WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl == ed02) DlgF2open(ed02, u"QXRMA", u"05", TodayText());
}

void TfrmSetOVINFO::btn02Click(Component* Sender) {
  Word key = plat::ui::VK_F2;
  OpenF2Window(key, ed02);
}

void TfrmSetOVINFO::MissingRelatedPerson() {
  if (Brain) Brain->ZqMessage(u"E", u"000003", {LabelText(ed02)}, 950);
}

void TfrmSetOVINFO::ed02Exit(Component* Sender) {
  if (FFocusTarget && FFocusTarget == btnCancel) return;
  if (ed02->Text().empty()) {
    MissingRelatedPerson();
    plat::Abort();
  }
  // The check has told the user already.
  if (!DlgChecks({ed02}, u"QXRMA", u"05", plat::VarArrayOf({Variant(ed02->Text()), TodayText()}), u"E")) plat::Abort();
}

// Starts from a refusal, so a check that aborts leaves the dialog open. Moving the focus off ed02
// forces its exit check; if ed02 is still active afterwards, the close stays refused.
void TfrmSetOVINFO::FormCloseQuery(Component* Sender, bool& CanClose) {
  CanClose = false;
  if (ActiveControl() == ed02) FocusControl(nullptr);
  if (ActiveControl() == ed02) return;
  if (ActiveControl() && ActiveControl() == btnCancel) {
    CanClose = true;
    return;
  }
  if (ed02->Text().empty()) {
    MissingRelatedPerson();
    if (ed02->CanFocus()) ed02->SetFocus();
    return;
  }
  // The list index counts from 0 and the urgency from 1: the entry FormShow preselects, index 0,
  // gives 1.
  Return = plat::VarArrayOf({Variant(cbo01->ItemIndex() + 1), Variant(ed02->Text()), Variant(ed03->Text())});
  CanClose = true;
}

bool ShowSetOVInfo(Component* AOwner, Variant& xReturn, const Variant& xValue) {
  xReturn = Variant();
  plat::Owned<TfrmSetOVINFO> dlg(plat::Create<TfrmSetOVINFO>(AOwner));
  // An empty array or a value that is no array leaves the subject as it is.
  if (plat::VarIsArray(xValue) && plat::VarArrayHighBound(xValue, 1) >= plat::VarArrayLowBound(xValue, 1))
    dlg->ed03->SetText(plat::VarToStr(xValue[plat::VarArrayLowBound(xValue, 1)]));
  const bool ok = dlg->ShowModal() == plat::ui::mrOk;
  xReturn = dlg->Return;
  return ok;
}
