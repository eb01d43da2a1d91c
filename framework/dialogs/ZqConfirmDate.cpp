/*
 * Takes one date in a fixed layout, typed or picked, and holds it as 'YYYYMMDD'. Initialize has to
 * run before each showing, because it fills the edit with the proposal and words the label. While
 * the person types, the key handler overwrites digits in place at FCaret, its own write position.
 * Leaving the edit refuses a text that is no date, and closing with OK reads the text again into
 * FDate, which ConfirmDate hands out.
 */
#include "framework/dialogs/ZqConfirmDate.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideString;
using plat::WideView;
using plat::ui::Word;

const plat::ClassInfo& TZqConfirmDateForm::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TZqConfirmDateForm>(u"TZqConfirmDateForm", TfrmZqDialog::StaticClass())
          .Text(u"ConfirmDate", &TZqConfirmDateForm::ConfirmDate, &TZqConfirmDateForm::SetConfirmDate)
          .Register();
  return info;
}

void TZqConfirmDateForm::SetupWindow() {
  // The translation comes first because Initialize overwrites lbl01 and needs the translated word
  // again at the next showing.
  TransInheritedClass();
  // lbl02 keeps the translated word that Initialize puts before the field's label.
  lbl02->SetCaption(lbl01->Caption());
  lbl02->SetVisible(false);
}

void TZqConfirmDateForm::Initialize(WideView xType, WideView xDate, WideView xLabel) {
  const plat::DateTime proposal = xType == u"1" ? plat::Today() : YMDToDate(xDate);
  edDate01->SetText(DateToOrderStr(DateType(), DateSign(), 0, proposal, u""));

  // A label that already holds 確認 gets a fixed caption, so the word is not doubled; 單據日期 becomes
  // 確認單據日期.
  if (FLanguage != u"CHT")
    lbl01->SetCaption(lbl02->Caption() + u" " + WideString(xLabel));
  else if (WideString(xLabel).find(u"確認") != WideString::npos)
    lbl01->SetCaption(u"確認日期");
  else
    lbl01->SetCaption(u"確認" + WideString(xLabel));

  edDate01->SetLeft(lbl01->Left() + lbl01->Width() + 5);
  edDate01->SetTop(lbl01->Top() - 3);
  btn01->SetLeft(edDate01->Left() + edDate01->Width() + 2);
  btn01->SetTop(edDate01->Top());
}

WideString TZqConfirmDateForm::TypedYMD() const { return OrderStrToYMD(edDate01->Text(), DateType(), DateSign()); }

// ---- The date edit ---------------------------------------------------------------------

void TZqConfirmDateForm::edDate01Enter(Component* Sender) { FCaret = 0; }

void TZqConfirmDateForm::edDate01Exit(Component* Sender) {
  const WideString digits = ReplaceAll(edDate01->Text(), DateSign(), u"", false, true);
  // An edit with no digits may be left, so an unfinished dialog can still be cancelled;
  // FormCloseQuery deals with it on OK.
  if (digits.empty() || IsValidYMD(TypedYMD())) return;
  if (Brain) Brain->ZqMessage(u"E", u"000005", {}, 950);
  plat::Abort();
}

void TZqConfirmDateForm::edDate01KeyPress(Component* Sender, plat::WideChar& Key) {
  WideString text = edDate01->Text();
  if (TrimWide(text).empty()) text = DefaultDateStr();
  const WideString& sign = DateSign();

  if (Key == u'$') {
    edDate01->SetText(DateToOrderStr(DateType(), sign, 0, plat::Today(), u""));
  } else if (Key == 8) {
    if (FCaret > 0) {
      // A separator stays in place and only the position steps back over it, which keeps the
      // layout intact.
      if (sign.empty() || text[FCaret - 1] != sign[0]) {
        text[FCaret - 1] = u' ';
        edDate01->SetText(text);
      }
      --FCaret;
    }
  } else if (Key >= u'0' && Key <= u'9') {
    // Without a separator the layout is not fixed: the digit types as usual.
    if (sign.empty()) return;
    // With the layout "    /  /  ", the digits 2024 bring FCaret to 4, a separator; the next digit
    // goes to index 5 and FCaret becomes 6. At the end of the text further digits are dropped.
    if (FCaret < text.size()) {
      if (text[FCaret] != sign[0]) {
        text[FCaret] = Key;
        ++FCaret;
      } else if (FCaret + 1 < text.size()) {
        text[FCaret + 1] = Key;
        FCaret += 2;
      }
      edDate01->SetText(text);
    }
  }
  // The handler has already written the text, so the edit must not insert the key as well.
  Key = 0;
}

// ---- Keys and closing ------------------------------------------------------------------

void TZqConfirmDateForm::FormKeyDown(Component* Sender, Word& Key, plat::ui::ShiftState Shift) {
  plat::ui::WinControl* active = ActiveControl();
  // Delete would shift the characters behind it and break the fixed positions that FCaret counts
  // on.
  if (Key == plat::ui::VK_DELETE && active && active->Name().find(u"Date") != WideString::npos) {
    Key = 0;
    return;
  }
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TZqConfirmDateForm::OpenF2Window(Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl == edDate01) DlgF2openDay(edDate01);
}

void TZqConfirmDateForm::btnOKClick(Component* Sender) { FDate = TypedYMD(); }

void TZqConfirmDateForm::FormCloseQuery(Component* Sender, bool& CanClose) {
  if (GetModalResult() != plat::ui::mrOk) return;
  FDate = TypedYMD();
  if (FDate == u"0") {
    if (Brain) Brain->ZqMessage(u"E", u"000003", {lbl01->Caption()}, 950);
    CanClose = false;
  } else if (!IsValidYMD(FDate)) {
    // A text that reads as a date beyond the month's end (2024/02/30) is
    // no date to confirm a document on.
    if (Brain) Brain->ZqMessage(u"E", u"000005", {}, 950);
    CanClose = false;
  }
  if (!CanClose && edDate01->CanFocus()) edDate01->SetFocus();
}
