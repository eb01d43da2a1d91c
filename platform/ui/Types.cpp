/*
 * Translates between the numbers, names and key codes that controls and dialogs use. Colour and
 * modal result names sit in two constant tables, which are searched both to write a value as text
 * and, for colours, to read it back. A value without a name falls back to a number, so
 * ColorToString's output can be read again by StringToColor.
 */
#include "platform/ui/Types.h"

#include <cstdio>
#include <iterator>

#include "platform/core/Exceptions.h"

namespace plat::ui {

namespace {

constexpr IntIdent kModalResults[] = {
    {mrNone, u"mrNone"},   {mrOk, u"mrOk"},           {mrCancel, u"mrCancel"},     {mrAbort, u"mrAbort"},
    {mrRetry, u"mrRetry"}, {mrIgnore, u"mrIgnore"},   {mrYes, u"mrYes"},           {mrNo, u"mrNo"},
    {mrClose, u"mrClose"}, {mrHelp, u"mrHelp"},       {mrTryAgain, u"mrTryAgain"}, {mrContinue, u"mrContinue"},
    {mrAll, u"mrAll"},     {mrNoToAll, u"mrNoToAll"}, {mrYesToAll, u"mrYesToAll"},
};

constexpr IntIdent kColors[] = {
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"},
    {clSkyBlue, u"clSkyBlue"},
    {clCream, u"clCream"},
    {clMedGray, u"clMedGray"},
    {clNone, u"clNone"},
    {clDefault, u"clDefault"},
    {clScrollBar, u"clScrollBar"},
    {clActiveCaption, u"clActiveCaption"},
    {clWindow, u"clWindow"},
    {clWindowText, u"clWindowText"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clBtnFace, u"clBtnFace"},
    {clBtnShadow, u"clBtnShadow"},
    {clGrayText, u"clGrayText"},
    {clBtnText, u"clBtnText"},
    {clInfoText, u"clInfoText"},
    {clInfoBk, u"clInfoBk"},
};

}  // namespace

const IntIdentTable& ColorIdents() {
  // The table refers to the constant array instead of copying it; std::size takes in added rows by
  // itself.
  static const IntIdentTable t{kColors, static_cast<int>(std::size(kColors))};
  return t;
}

const IntIdentTable& ModalResultIdents() {
  static const IntIdentTable t{kModalResults, static_cast<int>(std::size(kModalResults))};
  return t;
}

WideString ModalResultName(ModalResult r) {
  WideString n = IntToIdent(ModalResultIdents(), r);
  // An empty name means the table has no such value: 1 gives "mrOk", 99 gives "99".
  return n.empty() ? IntToStr(r) : n;
}

ModalResult ButtonModalResult(MsgDlgBtn b) {
  switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    case mbClose: return mrClose;
  }
  // Reached only by a value outside the enumeration.
  return mrNone;
}

const char16_t* MsgDlgTypeName(MsgDlgType t) {
  switch (t) {
    case mtWarning: return u"mtWarning";
    case mtError: return u"mtError";
    case mtInformation: return u"mtInformation";
    case mtConfirmation: return u"mtConfirmation";
    case mtCustom: return u"mtCustom";
  }
  return u"";
}

const char16_t* MsgDlgBtnName(MsgDlgBtn b) {
  // Indexed by the enumeration's value, so the order must match MsgDlgBtn exactly.
  static constexpr const char16_t* kNames[] = {u"mbYes",     u"mbNo",       u"mbOK",     u"mbCancel",
                                               u"mbAbort",   u"mbRetry",    u"mbIgnore", u"mbAll",
                                               u"mbNoToAll", u"mbYesToAll", u"mbHelp",   u"mbClose"};
  // As unsigned, a negative value becomes a huge one, so the single comparison below covers both
  // ends.
  auto i = static_cast<unsigned>(b);
  return i < std::size(kNames) ? kNames[i] : u"";
}

WideChar KeyToChar(Word key, ShiftState shift) {
  if (shift.Contains(ssAlt)) return 0;
  if (key >= 'A' && key <= 'Z') {
    // Ctrl+C: 67 - 65 + 1 = 3. Ctrl is tested before Shift, so Ctrl+Shift+C gives 3 too.
    if (shift.Contains(ssCtrl)) return static_cast<WideChar>(key - 'A' + 1);
    return static_cast<WideChar>(shift.Contains(ssShift) ? key : key - 'A' + 'a');
  }
  if (shift.Contains(ssCtrl)) return 0;
  // A shifted digit yields 0, since its character depends on the keyboard layout.
  if (key >= '0' && key <= '9' && !shift.Contains(ssShift)) return static_cast<WideChar>(key);
  switch (key) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    default: return 0;
  }
}

Word CharToKey(WideChar ch) {
  // Letter keys carry the upper-case code, so 'a' and 'A' both give 65 and the case is lost; a
  // caller that needs it must keep the character.
  if (ch >= u'a' && ch <= u'z') return static_cast<Word>(ch - u'a' + 'A');
  if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')) return static_cast<Word>(ch);
  switch (ch) {
    case u' ': return VK_SPACE;
    case 13: return VK_RETURN;
    case 27: return VK_ESCAPE;
    case 8: return VK_BACK;
    case 9: return VK_TAB;
    default: return 0;
  }
}

WideString ColorToString(Color c) {
  WideString n = IntToIdent(ColorIdents(), c);
  if (!n.empty()) return n;
  char buf[16];
  // The cast prints system colours, which are negative as Color, as their plain bits: clWindow
  // would be $FF000005. Sign, eight digits and terminator take 10 of the 16 bytes.
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(c));
  return W(buf);
}

Color StringToColor(WideView s) {
  std::int32_t v = 0;
  // Names are tried before numbers, on the text as given; only the numeric forms below are trimmed
  // first.
  if (IdentToInt(ColorIdents(), s, v)) return v;
  WideString t = Trim(s);
  if (!t.empty() && t[0] == u'$') {
    // Unsigned, so that eight digits fit without signed overflow.
    std::uint32_t acc = 0;
    // One to eight digits after the "$", hence a length of 2 to 9.
    if (t.size() < 2 || t.size() > 9) throw ConversionError(u"'" + WideString(s) + u"' is not a valid colour");
    for (std::size_t i = 1; i < t.size(); ++i) {
      WideChar ch = t[i];
      unsigned d;
      if (ch >= u'0' && ch <= u'9')
        d = ch - u'0';
      else if (ch >= u'a' && ch <= u'f')
        d = ch - u'a' + 10;
      else if (ch >= u'A' && ch <= u'F')
        d = ch - u'A' + 10;
      else
        throw ConversionError(u"'" + WideString(s) + u"' is not a valid colour");
      // "$FF" runs 0, 15, 15 * 16 + 15 = 255, which is clRed.
      acc = acc * 16 + d;
    }
    return static_cast<Color>(acc);
  }
  std::int64_t n = 0;
  // The range spans both the signed and the unsigned 32-bit reading of a colour, so "-16777211"
  // and "4278190085" are both accepted and both end as clWindow.
  if (!TryStrToInt64(t, n) || n < INT32_MIN || n > static_cast<std::int64_t>(UINT32_MAX))
    throw ConversionError(u"'" + WideString(s) + u"' is not a valid colour");
  return static_cast<Color>(static_cast<std::uint32_t>(n));
}

}  // namespace plat::ui
