#pragma once
// What the root form (ribbon window) and the plain base form share: the
// install folder, the user's languages and second UI code page, the class
// list registered with the language dictionary, class messages from the
// dictionary's SERVICES rows, code-page message dialogs and wide formatting.
// Each of the two forms carries it beside its platform window class.
#include <cstdint>
#include <vector>

#include "framework/root/CodeConverter.h"
#include "framework/root/ZqUCDDObject.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/Types.h"
#include "platform/winsys/WinSys.h"

// Window messages that ask a window or dialog for the F2, F3 or F4 pick
// window of the control in LParam (posted by other windows too).
inline constexpr unsigned WM_OPENF2WINDOW = plat::winsys::WM_USER + 10;  // 1034
inline constexpr unsigned WM_OPENF3WINDOW = plat::winsys::WM_USER + 11;  // 1035
inline constexpr unsigned WM_OPENF4WINDOW = plat::winsys::WM_USER + 12;  // 1036

namespace plat {
class ClassInfo;
}

// How a window's texts are looked up in the dictionary.
enum TZqClass : std::uint8_t { zqNone, zqUcClasses, zqVCLs, zqLIBs, zqServices };

// Libraries the windows load by bare name. None of them is part of this
// installation: the name is recorded (written once to the general log) and
// nothing is loaded, so no library is ever taken from a folder the user can
// write to. Answers the handle, always 0 here.
std::uintptr_t LoadLibraryByName(plat::WideView name);
// The names recorded so far, in order.
std::vector<plat::WideString> SkippedLibraries();

class ZqFormCore {
  // The window this is part of; first, since the members below are bound on it.
  plat::ui::Form& self_;

 public:
  bool HaveChanged() const { return FHaveChanged; }
  void SetHaveChanged(bool v) { FHaveChanged = v; }
  const plat::WideString& ExportPath() const { return FExportPath; }
  void SetExportPath(plat::WideView v) { FExportPath = plat::WideString(v); }
  bool HavePISData() const { return FHavePISData; }
  void SetHavePISData(bool v) { FHavePISData = v; }
  const plat::WideString& Language() const { return FLanguage; }
  void SetLanguage(plat::WideView v) { FLanguage = plat::WideString(v); }
  const plat::WideString& Language2() const { return FLanguage2; }
  void SetLanguage2(plat::WideView v) { FLanguage2 = plat::WideString(v); }
  const plat::WideString& UICodePage2() const { return FUICodePage2; }
  void SetUICodePage2(plat::WideView v) { FUICodePage2 = plat::WideString(v); }
  TZqClass ZqClass() const { return FZqClass; }
  void SetZqClass(TZqClass v) { FZqClass = v; }
  const plat::WideString& AllClassName() const { return FAllClassName; }
  void SetAllClassName(plat::WideView v) { FAllClassName = plat::WideString(v); }
  bool IsCusDesignForm() const { return FIsCusDesignForm; }
  void SetIsCusDesignForm(bool v) { FIsCusDesignForm = v; }
  bool IsStartCUSPhrase() const { return FIsStartCUSPhrase; }
  void SetIsStartCUSPhrase(bool v) { FIsStartCUSPhrase = v; }
  bool DrawCaption() const { return FDrawCaption; }
  const plat::WideString& InstallPath() const { return GG_installPath; }
  std::uintptr_t LibHandle() const { return c_hLib; }
  bool IsMainForm() { return CheckIsMainForm(); }

  // The code converter's settings; neutral values without a converter.
  plat::Variant Translator() const;
  void SetTranslator(const plat::Variant& v);
  plat::WideString OSCodePage() const;
  plat::WideString UICodePage() const;
  plat::WideString GetOSCodePage() const { return OSCodePage(); }
  plat::WideString GetUICodePage() const { return UICodePage(); }
  plat::Variant GetTranslator() const { return Translator(); }
  plat::WideString DBCodePage() const;
  TCodePageChangeType UIChangeType() const;
  TCodePageChangeType GetUIChangeType() const { return UIChangeType(); }
  TCodePageChangeType DataChangeType() const;

  // The translated text of class message xMSG, or xDef.
  plat::WideString ClassMessage(plat::WideView xMSG, plat::WideView xDef);
  int ZqCodeMessageDlg(plat::WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons);
  // The wide Format; any error gives an empty text.
  plat::WideString QXR_WideFormat(plat::WideView xFormat, const std::vector<plat::Variant>& xArgs) const;
  // The language the dictionary is asked in: the second language when set.
  plat::WideString LookupLanguage() const { return FLanguage2.empty() ? FLanguage : FLanguage2; }

  virtual void DoFormShow() {}
  virtual bool CheckIsMainForm() { return false; }
  // Descendants call it after setting their texts.
  virtual void DoSelfTranslate() {}

  PLAT_MEMBER_OF(&self_, TCodeConverter, ZqConverter);
  PLAT_MEMBER_OF(&self_, TZqUCDDObject, DDCenter);

 protected:
  explicit ZqFormCore(plat::ui::Form& self) : self_(self) {}
  ~ZqFormCore() = default;
  ZqFormCore(const ZqFormCore&) = delete;
  ZqFormCore& operator=(const ZqFormCore&) = delete;

  // Clears the window's flags, then reads install folder, languages and
  // second UI code page from the configuration the converter names (the
  // server's for a server design, else the client's).
  void ReadStartupSettings();
  // The language library, loaded by name (see LoadLibraryByName).
  void LoadLanguageLibrary();
  // Whether the window's texts need the dictionary at all.
  bool TranslationNeeded() const;
  // Appends ";" and each class name from the window's class up to, not
  // including, stopClass; then upper-cases the list.
  void BuildClassList(const plat::ClassInfo& stopClass);
  // The class list and the dictionary registrations, up to stopClass.
  void RegisterClassChain(const plat::ClassInfo& stopClass);

  bool FHaveChanged = false;
  plat::WideString FExportPath;
  bool FHavePISData = false;
  plat::WideString FLanguage;
  plat::WideString FLanguage2;
  plat::WideString FUICodePage2;
  TZqClass FZqClass = zqNone;
  TZqServicesData* FMessageFile = nullptr;
  std::uintptr_t c_hLib = 0;
  bool FIsCusDesignForm = false;
  bool FIsStartCUSPhrase = false;
  bool FDrawCaption = false;
  plat::WideString GG_installPath;
  plat::WideString FAllClassName;
};
