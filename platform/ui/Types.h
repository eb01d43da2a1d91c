#pragma once
// Small value types shared by the component model: sets of enumeration
// members, modal results, key codes, colours and the enumerations that
// controls and forms publish. The names are the ones the system's code and
// its stored layouts spell, so both read them unchanged.
#include <cstdint>
#include <initializer_list>

#include "platform/core/EnumSet.h"
#include "platform/core/Text.h"
#include "platform/object/ObjectTypes.h"
#include "platform/ui/Types.h"

namespace plat::ui {

using Word = std::uint16_t;

// ---- Modal results ----------------------------------------------------------

using ModalResult = int;
constexpr ModalResult mrNone = 0;
constexpr ModalResult mrOk = 1;
constexpr ModalResult mrCancel = 2;
constexpr ModalResult mrAbort = 3;
constexpr ModalResult mrRetry = 4;
constexpr ModalResult mrIgnore = 5;
constexpr ModalResult mrYes = 6;
constexpr ModalResult mrNo = 7;
constexpr ModalResult mrClose = 8;
constexpr ModalResult mrHelp = 9;
constexpr ModalResult mrTryAgain = 10;
constexpr ModalResult mrContinue = 11;
constexpr ModalResult mrAll = 12;
constexpr ModalResult mrNoToAll = 13;
constexpr ModalResult mrYesToAll = 14;

// "mrOk" for 1; the number as text when it has no name.
WideString ModalResultName(ModalResult r);

// ---- Message dialogs -------------------------------------------------------

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum MsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
using MsgDlgButtons = EnumSet<MsgDlgBtn>;
constexpr MsgDlgButtons mbYesNo{mbYes, mbNo};
constexpr MsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
constexpr MsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
constexpr MsgDlgButtons mbOKCancel{mbOK, mbCancel};
constexpr MsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
constexpr MsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result a dialog button gives (mbHelp gives mrNone: it closes nothing).
ModalResult ButtonModalResult(MsgDlgBtn b);
const char16_t* MsgDlgTypeName(MsgDlgType t);  // "mtWarning"
const char16_t* MsgDlgBtnName(MsgDlgBtn b);    // "mbYes"

// ---- Keys -------------------------------------------------------------------

enum ShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using ShiftState = EnumSet<ShiftFlag>;

constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
// The digits of the numeric keypad: VK_NUMPAD0 + n.
constexpr Word VK_NUMPAD0 = 0x60;
constexpr Word VK_NUMPAD1 = 0x61;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;

// The character a key types with the given shift state, 0 for none: letters
// (lower case unless Shift; Ctrl+letter gives the control character 1..26),
// digits, space, Enter (13), Escape (27), Backspace (8).
WideChar KeyToChar(Word key, ShiftState shift);
// The key code of a typed character, 0 when it has no plain key.
Word CharToKey(WideChar ch);

// ---- Colours ----------------------------------------------------------------

using Color = std::int32_t;
constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clMoneyGreen = 0xC0DCC0;
constexpr Color clSkyBlue = 0xF0CAA6;
constexpr Color clCream = 0xF0FBFF;
constexpr Color clMedGray = 0xA4A0A0;
constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;
// System colours: the high byte marks them, the low byte is the index.
constexpr Color clScrollBar = static_cast<Color>(0xFF000000u);
constexpr Color clActiveCaption = static_cast<Color>(0xFF000002u);
constexpr Color clWindow = static_cast<Color>(0xFF000005u);
constexpr Color clWindowText = static_cast<Color>(0xFF000008u);
constexpr Color clHighlight = static_cast<Color>(0xFF00000Du);
constexpr Color clHighlightText = static_cast<Color>(0xFF00000Eu);
constexpr Color clBtnFace = static_cast<Color>(0xFF00000Fu);
constexpr Color clBtnShadow = static_cast<Color>(0xFF000010u);
constexpr Color clGrayText = static_cast<Color>(0xFF000011u);
constexpr Color clBtnText = static_cast<Color>(0xFF000012u);
constexpr Color clInfoText = static_cast<Color>(0xFF000017u);
constexpr Color clInfoBk = static_cast<Color>(0xFF000018u);

// ---- Names for integers ------------------------------------------------------

const IntIdentTable& ColorIdents();
const IntIdentTable& ModalResultIdents();

// "clWindow", or "$00AFFFFF" for a colour without a name.
WideString ColorToString(Color c);
// A colour name or a number ("$00AFFFFF", "11534335"); raises ConversionError.
Color StringToColor(WideView s);

// ---- Enumerations of controls and forms ---------------------------------------

enum Align { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum FontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using FontStyles = EnumSet<FontStyle>;
enum CloseAction { caNone, caHide, caFree, caMinimize };
enum WindowState { wsNormal, wsMinimized, wsMaximized };
enum BorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using BorderIcons = EnumSet<BorderIcon>;
enum FormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum Position {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum BevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum EditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum CheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum ComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

}  // namespace plat::ui
