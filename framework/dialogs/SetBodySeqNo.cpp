/*
 * Asks for a start number, a step and an insert number, and hands them back as an array of texts.
 * ShowSetBodySeqNo presets the edits and limits, then runs the window. ed01Exit checks the values
 * when an edit is left, and FormCloseQuery checks them again on closing, adding the test that
 * needs the record count. Return is filled only by a close that passes all its checks.
 */
#include "framework/dialogs/SetBodySeqNo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

const plat::ClassInfo& TfrmSetBodySeqNo::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmSetBodySeqNo>(u"TfrmSetBodySeqNo", TfrmZqDialog::StaticClass()).Register();
  return info;
}

namespace {

constexpr char16_t kStartCaption[] = u"單身起始序號";
constexpr char16_t kStepCaption[] = u"單身序號間隔";
constexpr char16_t kInsertCaption[] = u"插入單身序號";

// The edits take digits only, so a text is a number or empty; a number too
// long for an int is beyond every limit anyway.
long long Number(const plat::ui::Edit* edit) {
  const WideString text = TrimWide(edit->Text());
  long long n = 0;
  for (char16_t ch : text) {
    // Any other character makes the value 0, which is below the minimum of 1 that ShowSetBodySeqNo
    // sets.
    if (ch < u'0' || ch > u'9') return 0;
    // Digits past this point are ignored, so n stays below ten trillion: it cannot overflow, yet
    // is still above every limit compared with it.
    if (n < 1'000'000'000'000LL) n = n * 10 + (ch - u'0');
  }
  return n;
}

bool Empty(const plat::ui::Edit* edit) { return TrimWide(edit->Text()).empty(); }

void Refocus(plat::ui::Edit* edit) {
  if (edit->CanFocus()) edit->SetFocus();
}

}  // namespace

void TfrmSetBodySeqNo::SetupWindow() {
  // The texts are left as they are only for language CHT on code page 950.
  if ((FLanguage != u"CHT" || plat::Locale().ansiCodePage != 950) && DDCenter)
    DDCenter->SetDDObject(FLanguage, u"LIB", FAllClassName, 0, nullptr, this);
}

// The digits a sequence number may have, not the width of the window; ShowSetBodySeqNo stores it
// as the edit's maximum length.
int TfrmSetBodySeqNo::Width() const { return ed01->MaxLength(); }

// Only the widths 4 and 5 have limits; wider numbers are not checked.
int TfrmSetBodySeqNo::MaxSeqNo() const {
  if (Width() == 4) return 9999;
  if (Width() == 5) return 99999;
  // Zero stands for no limit, so callers test for a limit above 0 before comparing.
  return 0;
}

void TfrmSetBodySeqNo::EmptyMessage(WideView caption) {
  if (Brain) Brain->ZqMessage(u"E", u"000003", {WideString(caption)}, 950);
}

void TfrmSetBodySeqNo::InfoMessage(WideView text) {
  const WideString shown =
      ZqConverter ? plat::VarToStr(ZqConverter->ConvertUIString(WideString(text))) : WideString(text);
  ZqCodeMessageDlg(shown, plat::ui::mtInformation, plat::ui::MsgDlgButtons{plat::ui::mbOK});
}

void TfrmSetBodySeqNo::ed01KeyPress(Component* Sender, plat::WideChar& Key) {
  // Key 8 is backspace; a key set to 0 is discarded.
  if (Key != 8 && (Key < u'0' || Key > u'9')) Key = 0;
}

// Leaving an edit checks the contents of all three, but the minimum applies only to the edit being
// left.
void TfrmSetBodySeqNo::ed01Exit(Component* Sender) {
  auto* left = dynamic_cast<plat::ui::Edit*>(Sender);
  if (!left) return;
  // Each refusal keeps the focus in the edit being left.
  auto refuse = [left] {
    Refocus(left);
    // Abort raises, which ends the handler at the first refusal; the checks below can therefore
    // rely on those above.
    plat::Abort();
  };
  if (Empty(ed01)) {
    EmptyMessage(kStartCaption);
    refuse();
  }
  if (Empty(ed02)) {
    EmptyMessage(kStepCaption);
    refuse();
  }
  if (Empty(ed03)) {
    EmptyMessage(kInsertCaption);
    refuse();
  }
  // The start number has a lower ceiling than the limit itself: with four digits 9000 passes and
  // 9001 is refused.
  if ((Width() == 4 && Number(ed01) > 9000) || (Width() == 5 && Number(ed01) > 90000)) {
    if (Brain) Brain->ZqMessage(u"E", u"101292", {}, 950);
    refuse();
  }
  if (Number(ed02) > 10) {
    if (Brain) Brain->ZqMessage(u"E", u"101293", {}, 950);
    refuse();
  }
  if (const int limit = MaxSeqNo(); limit > 0 && Number(ed03) > limit) {
    InfoMessage(u"插入序號不可大於" + plat::IntToStr(limit) + u"!");
    refuse();
  }
  if (Number(left) < MinNo) {
    InfoMessage(u"起始序號或序號間隔不可小於" + plat::IntToStr(MinNo) + u"!");
    refuse();
  }
}

// Here a refusal clears CanClose and returns rather than raising, so each one must leave the
// method at once.
void TfrmSetBodySeqNo::FormCloseQuery(Component* Sender, bool& CanClose) {
  auto refuse = [&CanClose](plat::ui::Edit* edit) {
    Refocus(edit);
    CanClose = false;
  };
  if (Empty(ed01)) {
    EmptyMessage(kStartCaption);
    return refuse(ed01);
  }
  if (Empty(ed02)) {
    EmptyMessage(kStepCaption);
    return refuse(ed02);
  }
  if ((Width() == 4 && Number(ed01) > 9000) || (Width() == 5 && Number(ed01) > 90000)) {
    if (Brain) Brain->ZqMessage(u"E", u"101292", {}, 950);
    return refuse(ed01);
  }
  if (Number(ed02) > 10) {
    if (Brain) Brain->ZqMessage(u"E", u"101293", {}, 950);
    return refuse(ed02);
  }
  const int limit = MaxSeqNo();
  // Tests the last number the renumbering would give. With four digits, start 9000 and step 10,
  // 100 records end at 9990 and pass, while 101 records end at 10000 and are refused.
  if (limit > 0 && Number(ed01) + Number(ed02) * (BodyRecrodCount - 1) > limit) {
    InfoMessage(u"單身序號重整後超過" + plat::IntToStr(limit) + u"!");
    return refuse(ed01);
  }
  if (Empty(ed03)) {
    EmptyMessage(kInsertCaption);
    return refuse(ed03);
  }
  if (limit > 0 && Number(ed03) > limit) {
    InfoMessage(u"插入序號不可大於" + plat::IntToStr(limit) + u"!");
    return refuse(ed03);
  }
  // The order is start, step, insert number, with the texts as typed.
  Return = plat::VarArrayOf({ed01->Text(), ed02->Text(), ed03->Text()});
}

bool ShowSetBodySeqNo(Component* AOwner, int AKind, int ABodyRecordCount, int AWidth, Variant& AReturn) {
  // Cleared first, so a cancelled dialog leaves the caller with an Unassigned value.
  AReturn = Variant();
  plat::Owned<TfrmSetBodySeqNo> dlg(plat::Create<TfrmSetBodySeqNo>(AOwner));
  // Four digits are the least: 3 becomes 4, while 6 stays 6 and so has no upper limit checked.
  const int width = AWidth > 4 ? AWidth : 4;
  dlg->ed01->SetMaxLength(width);
  dlg->ed03->SetMaxLength(width);
  for (plat::ui::Edit* edit : {dlg->ed01, dlg->ed02, dlg->ed03}) edit->SetText(u"1");
  dlg->MinNo = 1;
  dlg->BodyRecrodCount = ABodyRecordCount;
  dlg->Kind = AKind;
  // A kind other than 1 or 2 leaves the active page as it is.
  if (AKind == 1) dlg->pgcMain->SetActivePage(dlg->tbsResetNo);
  if (AKind == 2) dlg->pgcMain->SetActivePage(dlg->tbsInsertNo);
  const bool ok = dlg->ShowModal() == plat::ui::mrOk;
  if (ok) AReturn = dlg->Return;
  return ok;
}
