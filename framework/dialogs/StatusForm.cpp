/*
 * Drives a gauge window that a caller updates by hand during long work. StatusStart sets language,
 * texts and range before it shows the window, StatusProcess advances the gauge by one, and
 * StatusEnd merely hides the window, so the same instance can be started again.
 */
#include "framework/dialogs/StatusForm.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Gauges.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/StavorIniS.h"

using plat::WideString;
using plat::WideView;

const plat::ClassInfo& TfrmStatus::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmStatus>(u"TfrmStatus", TnonCxZqForm::StaticClass())
                                           .Text(u"StatusClass", &TfrmStatus::StatusClass, &TfrmStatus::SetStatusClass)
                                           .Register();
  return info;
}

void TfrmStatus::SetLangType() {
  TStavorIniS ini;
  FLanguage_Status = ini.Language();
}

void TfrmStatus::StatusStart(WideView xProgStyle, WideView xProgName, int xMaxValue, int xMinValue) {
  // The language has to be settled before the ClassMessage calls below fetch the texts.
  if (FStatusClass == u"S") {
    SetLangType();
    FLanguage = FLanguage_Status;
  }
  // The style is compared in upper case, so "b" counts as "B"; an unknown style appears in the
  // texts as the caller wrote it.
  const WideString style = plat::UpperCase(xProgStyle);
  if (ZqConverter) ZqConverter->SetFormType(style == u"B" || style == u"R" || style == u"T" ? 1 : 0);
  SetTranslator(plat::Variant());

  const WideString name = u"-[" + WideString(xProgName) + u"]";
  if (style == u"B") {
    SetCaption(ClassMessage(u"I00033", u"批次作業進度顯示"));
    Label1->SetCaption(ClassMessage(u"I00034", u"批次作業處理進度") + name);
  } else if (style == u"R") {
    SetCaption(ClassMessage(u"I00035", u"報表作業進度顯示"));
    Label1->SetCaption(ClassMessage(u"I00036", u"報表作業處理進度") + name);
  } else if (style == u"T") {
    SetCaption(ClassMessage(u"I00037", u"確認作業進度顯示"));
    Label1->SetCaption(ClassMessage(u"I00038", u"確認作業處理進度") + name);
  } else if (style == u"F") {
    SetCaption(u"FILLDATA_TRANSDB");
    Label1->SetCaption(xProgName);
  } else {
    SetCaption(WideString(xProgStyle) + ClassMessage(u"I00039", u"作業進度顯示"));
    Label1->SetCaption(WideString(xProgStyle) + ClassMessage(u"I00040", u"作業處理進度") + name);
  }

  // With a range of 0 to 50, fifty StatusProcess calls fill the gauge.
  StatusBar->SetMinValue(xMinValue);
  StatusBar->SetMaxValue(xMaxValue);
  StatusBar->SetProgress(0);
  Show();
}

void TfrmStatus::StatusProcess() { StatusBar->AddProgress(1); }

void TfrmStatus::StatusEnd() { Hide(); }

// Pending events are handled inside this call, so handlers may run in the middle of the caller's
// work.
void TfrmStatus::ChangeLabelCaption(WideView xProgStyle, WideView xProgName) {
  Label1->SetCaption(WideString(xProgStyle) + u"-[" + WideString(xProgName) + u"]");
  // Lets the window repaint while the caller keeps working.
  plat::ui::App().ProcessMessages();
}
