// Coded messages: the text comes from the shell, the record of error messages
// feeds the window's message list, and the collecting mode gathers messages
// for the message window instead of showing them one by one.
#include <algorithm>
#include <utility>

#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/MainFormContract.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::VarType;
using plat::WideString;
using plat::WideView;

namespace {

constexpr char16_t kRecordSeparator = u'\x03';

// An argument's text in the message record. Texts contribute their text, so
// the message list gets one value per argument.
WideString ArgumentText(const Variant& v) {
  switch (v.Type()) {
    case VarType::Boolean: return v.ToBool() ? u"True" : u"False";
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte: return plat::IntToStr(v.ToInt64());
    case VarType::Double: return plat::FloatToStr(v.ToDouble());
    case VarType::Currency: return plat::FloatToStr(v.ToCurrency().ToDouble());
    case VarType::String:
    case VarType::Date:
    case VarType::Empty:
    case VarType::Null: return plat::VarToStr(v);
    case VarType::Int64:
    case VarType::Dispatch:
    case VarType::Array: return {};
  }
  return {};
}

WideString ArgumentsText(const std::vector<Variant>& args) {
  WideString out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += u"||";
    out += ArgumentText(args[i]);
  }
  return out;
}

}  // namespace

WideString TBrokers::GetTaskMessage(WideView kind, WideView code) {
  if (!plat::com::IsAutomationObject(FTask)) return {};
  return plat::VarToStr(plat::com::OleCall(FTask, u"GetMessage", {WideString(kind), WideString(code)}));
}

std::uint16_t TBrokers::ZqMessage(WideView xType, WideView xCodeID, int xCodePage, int xLastIndex,
                                  const std::vector<Variant>& Args) {
  const std::size_t count = xLastIndex < 0 ? 0 : std::min(Args.size(), static_cast<std::size_t>(xLastIndex) + 1);
  return ZqMessage(xType, xCodeID,
                   std::vector<Variant>(Args.begin(), Args.begin() + static_cast<std::ptrdiff_t>(count)), xCodePage);
}

std::uint16_t TBrokers::ZqMessage(WideView xType, WideView xCodeID, const std::vector<Variant>& Args, int) {
  FMsgchtGroup = WideString(xType) + u" - " + WideString(xCodeID);
  WideString text = GetTaskMessage(xType, xCodeID);
  const WideString raw = text;
  const int uiChangeType = FOwner.UIChangeType();
  if (uiChangeType == 1) text = Big5ToGB(text);
  if (FOwner.UICodePage() == u"936" || FOwner.OSCodePage() == u"936") text += u"    ";
  const WideString argumentText = ArgumentsText(Args);
  text = WideFormatStr(text + u" ", Args);

  if (plat::Trim(xType) == u"E") {
    bool recorded = false;
    for (const WideString& line : FFAQList) {
      if (line.find(text) != WideString::npos) {
        recorded = true;
        break;
      }
    }
    if (!recorded) {
      FFAQList.Add(WideString(xType) + u"-" + WideString(xCodeID) + kRecordSeparator + text + kRecordSeparator +
                   argumentText + kRecordSeparator + raw);
    }
  }

  using namespace plat;
  using namespace plat::ui;
  MsgDlgType dialog = mtCustom;
  MsgDlgButtons buttons{mbOK};
  if (xType == u"C" || xType == u"W") {
    dialog = mtWarning;
    buttons = mbOKCancel;
  } else if (xType == u"D") {
    dialog = mtWarning;
    buttons = mbYesNoCancel;
  } else if (xType == u"E") {
    dialog = mtError;
  } else if (xType == u"I") {
    dialog = mtInformation;
  } else if (xType == u"Q") {
    dialog = mtConfirmation;
    buttons = mbOKCancel;
  }
  const std::uint16_t result = ShowOneMessage(xType, xCodeID, text, dialog, buttons, uiChangeType);
  // A warning not confirmed ends the running operation, also while collecting.
  if (xType == u"W" && result != mrOk) plat::Abort();
  return result;
}

namespace {
// Outside Traditional Chinese the dialog needs a font that holds the texts
// of the code page the interface is converted to.
void ChooseDialogFont(int uiChangeType, int ansiCodePage, WideString& fontName, int& charset) {
  struct Choice {
    const char16_t* on950;  // nullptr keeps the dialog's font
    const char16_t* on936;
    int charset;
  };
  static const Choice kChoices[] = {
      {u"Tahoma", u"Tahoma", 1},             // 0: no conversion
      {u"SimSun", u"冼极", 134},             // 1: Big5 shown as GB
      {u"Noto Sans Mono", u"MingLiU", 136},  // 2
      {nullptr, u"MingLiU", 136},            // 3: Big5 on a GB system
  };
  if (uiChangeType < 0 || uiChangeType > 3) return;
  const Choice& c = kChoices[uiChangeType];
  charset = c.charset;
  if (ansiCodePage == 950 && c.on950) fontName = c.on950;
  if (ansiCodePage == 936) fontName = c.on936;
}
}  // namespace

std::uint16_t TBrokers::ShowOneMessage(WideView xType, WideView xCodeID, const WideString& text,
                                       plat::ui::MsgDlgType dlgType, plat::ui::MsgDlgButtons buttons,
                                       int uiChangeType) {
  WideString shown = text;
  if (FLanguage != u"CHT") shown = WideString(xType) + u"-" + WideString(xCodeID) + u":\n\r" + shown;
  const int ansiCodePage = plat::Locale().ansiCodePage;
  if (uiChangeType != 0 || ansiCodePage != 950) shown += u"      ";

  if (FMDFMode) {
    FMDFmsgList.SetValue(WideString(xType) + u"-" + WideString(xCodeID), text);
    if (xType == u"E") SetMDFShowMsg(true);
    return plat::ui::mrNone;
  }

  plat::ui::MessageRequest request;
  request.kind = dlgType;
  request.buttons = buttons;
  request.caption = FOwner.Window().Caption();
  request.text = shown;
  request.code = WideString(xType) + WideString(xCodeID);
  if (FLanguage != u"CHT") ChooseDialogFont(uiChangeType, ansiCodePage, request.fontName, request.fontCharset);
  // The owner handles it while the dialog is showing.
  plat::winsys::PostMessage(OwnerHandle(), WM_ZQMESSAGE, 0, 0);
  return static_cast<std::uint16_t>(plat::ui::MessageDlg(std::move(request)));
}

void TBrokers::SetMDFShowMsg(bool Value) {
  FMDFShowMsg = Value;
  if (Value && FMDFMode && FMDFmsgList.Count() > 0 && FMDFMsg != nullptr) {
    if (FMDFMsg->ShowMDFMsg(FMDFmsgList)) FMDFmsgList.Clear();
  }
}
