/*
 * Settles a window's languages and texts. ReadStartupSettings fills the install folder and the
 * language fields; TranslationNeeded and RegisterClassChain then use those to decide whether the
 * window's class names go to the dictionary, and ClassMessage later asks for its rows in the same
 * language. That makes the reading of the settings the first step. Converter and dictionary are
 * both optional: without them the getters answer fixed or system values, registration does nothing
 * and a class message is its caller's default.
 */
#include "framework/root/ZqFormCore.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Format.h"
#include "platform/core/Locale.h"
#include "platform/core/ScopeExit.h"
#include "platform/object/ClassInfo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "runtime/LogWriter.h"
#include "runtime/StavorIniS.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;

namespace {

struct SkippedList {
  std::mutex lock;
  std::vector<WideString> names;
};

SkippedList& Skipped() {
  static SkippedList s;
  return s;
}

// Disables the rows' controls until the returned guard ends, whatever
// happens; a failure to enable them again goes unnoticed, so that the lookup
// keeps its answer.
[[nodiscard]] auto ControlsDisabled(TZqServicesData& rows) {
  rows.DisableControls();
  return plat::ScopeExit([&rows] {
    try {
      rows.EnableControls();
    } catch (...) {
    }
  });
}

}  // namespace

// Names are compared without regard to case, so "Tesmar.dll" and "TESMAR.DLL" make one entry and
// one log line. The log is written after the lock is released, so a slow log does not hold up
// other threads asking for a library.
std::uintptr_t LoadLibraryByName(WideView name) {
  SkippedList& s = Skipped();
  bool first = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (std::none_of(s.names.begin(), s.names.end(), [&](const WideString& n) { return plat::SameText(n, name); })) {
      s.names.emplace_back(name);
      first = true;
    }
  }
  if (first)
    WriteAlertLog(u"ZqForm", u"LoadLibrary: " + WideString(name) + u" is no library of this installation; not loaded",
                  u"D");
  return 0;
}

// Answers a copy made under the lock, which the caller can walk while other threads add names.
std::vector<WideString> SkippedLibraries() {
  SkippedList& s = Skipped();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.names;
}

Variant ZqFormCore::Translator() const { return ZqConverter ? ZqConverter->Translator() : Variant(); }

void ZqFormCore::SetTranslator(const Variant& v) {
  if (ZqConverter) ZqConverter->SetTranslator(v);
}

WideString ZqFormCore::OSCodePage() const {
  return ZqConverter ? ZqConverter->OSCodePage() : plat::IntToStr(plat::Locale().ansiCodePage);
}

WideString ZqFormCore::UICodePage() const { return ZqConverter ? ZqConverter->UICodePage() : WideString(u"950"); }

WideString ZqFormCore::DBCodePage() const { return ZqConverter ? ZqConverter->DBCodePage() : WideString(u"950"); }

TCodePageChangeType ZqFormCore::UIChangeType() const { return ZqConverter ? ZqConverter->UIChangeType() : cctNone; }

TCodePageChangeType ZqFormCore::DataChangeType() const { return ZqConverter ? ZqConverter->DataChangeType() : cctNone; }

void ZqFormCore::ReadStartupSettings() {
  FDrawCaption = true;
  FIsCusDesignForm = false;
  FIsStartCUSPhrase = false;
  FHaveChanged = false;
  auto take = [this](const stavor_detail::ConfigReader& r) {
    GG_installPath = r.InstallPath();
    FLanguage = r.Language();
    FLanguage2 = r.Language2();
    FUICodePage2 = r.UICodePage2();
  };
  // The branches differ in the reader's type, which is why the copying sits in a lambda over their
  // common ConfigReader. The reader lives just for its branch, so the values are copied out of it
  // here.
  if (ZqConverter && ZqConverter->DesignType() == dtServer) {
    TStavorIniS ini;  // reads itself
    take(ini);
  } else {
    TStavorIniC ini;
    take(ini);
  }
}

void ZqFormCore::LoadLanguageLibrary() { c_hLib = LoadLibraryByName(u"Tesmar.dll"); }

// False in one case: the language is empty or CHT, there is no second language and the system code
// page is 950. CHT on code page 1252 gives true, and so does CHT on 950 with a second language
// set.
bool ZqFormCore::TranslationNeeded() const {
  const int acp = plat::Locale().ansiCodePage;
  return (!FLanguage.empty() && FLanguage != u"CHT") || (FLanguage == u"CHT" && acp != 950) || !FLanguage2.empty() ||
         acp != 950;
}

// Appends to what FAllClassName already holds, so a second call would repeat the names.
void ZqFormCore::BuildClassList(const plat::ClassInfo& stopClass) {
  for (const plat::ClassInfo* c = &self_.Class(); c && c != &stopClass; c = c->Parent())
    FAllClassName += u";" + c->Name();
  FAllClassName = plat::UpperCase(FAllClassName);
}

void ZqFormCore::RegisterClassChain(const plat::ClassInfo& stopClass) {
  if (!TranslationNeeded() || !DDCenter) return;
  const WideString lang = LookupLanguage();
  BuildClassList(stopClass);
  // A direct child of stopClass gets no CLASS entry. A zqLIBs window further down gets two: CLASS
  // with an empty list here, then LIB with the class list below.
  if (self_.Class().Parent() != &stopClass) {
    switch (FZqClass) {
      case zqUcClasses: DDCenter->SetDDObject(lang, u"CLASS", FAllClassName, 0, nullptr, &self_); break;
      case zqServices: break;
      default: DDCenter->SetDDObject(lang, u"CLASS", u"", 0, nullptr, &self_); break;
    }
  }
  switch (FZqClass) {
    case zqVCLs: DDCenter->SetDDObject(lang, u"VCL", u"", 0, nullptr, &self_); break;
    case zqLIBs: DDCenter->SetDDObject(lang, u"LIB", FAllClassName, 0, nullptr, &self_); break;
    default: break;
  }
}

WideString ZqFormCore::ClassMessage(WideView xMSG, WideView xDef) {
  WideString result(xDef);
  // The rows are fetched once and kept; as long as the dictionary gives none, each call asks
  // again. Rows that arrive already filtered keep the filter they have.
  if (!FMessageFile && DDCenter) {
    try {
      FMessageFile = DDCenter->GetServicesCDS(plat::VarArrayOf({LookupLanguage(), WideString(u"SERVICES")}));
      if (FMessageFile && !FMessageFile->Filtered()) {
        FMessageFile->SetFilter(u"LD002='CLSMSG' ");
        FMessageFile->SetFiltered(true);
      }
    } catch (...) {
    }
  }
  WideString text;
  if (FMessageFile) {
    try {
      if (FMessageFile->Active()) {
        auto enableLater = ControlsDisabled(*FMessageFile);
        FMessageFile->First();
        while (!FMessageFile->Eof()) {
          if (FMessageFile->FieldText(u"LD003") == xMSG) {
            text = FMessageFile->FieldText(u"LANG");
            break;
          }
          FMessageFile->Next();
        }
      }
    } catch (...) {
      text.clear();
    }
  }
  // An unknown code, a blank LANG text or an error while reading all end in xDef.
  if (!text.empty()) result = text;
  return result;
}

int ZqFormCore::ZqCodeMessageDlg(WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons) {
  if (!ZqConverter) return plat::ui::MessageDlg(xMsg, xDlgType, xButtons);
  return ZqConverter->ZqCodeMessageDlg(xMsg, xDlgType, xButtons);
}

WideString ZqFormCore::QXR_WideFormat(WideView xFormat, const std::vector<Variant>& xArgs) const {
  try {
    return plat::Format(xFormat, xArgs);
  } catch (...) {
    return {};
  }
}
