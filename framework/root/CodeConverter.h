#pragma once
// The code converter of a window: which code pages its texts come in and
// how interface and data texts are converted between Traditional and
// Simplified Chinese. The change kinds are derived from the language and the
// code pages of the configuration (nothing converts unless the language is
// "CHT"); the texts themselves are Unicode, so a conversion changes the
// characters, never the encoding, and the byte forms are made only at the
// edges through the code-page layer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/object/Component.h"
#include "platform/ui/Types.h"
#include "runtime/StavorIni.h"

namespace plat::ui {
struct Font;
}

// Which configuration the window reads: the client's "StavorC.ini" or the
// server installation's "StavorS.ini".
enum TDesignType : std::uint8_t { dtClient, dtServer };

class TCodeConverter : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit TCodeConverter(plat::Component* AOwner);

  TDesignType DesignType() const { return FDesignType; }
  void SetDesignType(TDesignType v) { FDesignType = v; }
  // Kind of window the texts belong to (the progress window sets 1 for
  // batch, report and confirmation runs); kept for the translation.
  int FormType() const { return FFormType; }
  void SetFormType(int v) { FFormType = v; }
  const plat::Variant& Translator() const { return FTranslator; }
  void SetTranslator(const plat::Variant& v) { FTranslator = v; }

  const plat::WideString& Language() const { return FLanguage; }
  const plat::WideString& OSCodePage() const { return FOSCodePage; }
  const plat::WideString& UICodePage() const { return FUICodePage; }
  const plat::WideString& DBCodePage() const { return FDBCodePage; }
  TCodePageChangeType UIChangeType() const { return FUIChangeType; }
  TCodePageChangeType DataChangeType() const { return FDataChangeType; }

  // Reads the language and code pages from the configuration of the design
  // type; runs by itself once the window resource is read. A missing
  // installation leaves the defaults (950 everywhere but the system's page).
  void Refresh();
  // Sets the settings directly and derives the change kinds from them.
  void SetCodePages(plat::WideView language, plat::WideView uiCodePage, plat::WideView dbCodePage,
                    plat::WideView osCodePage);

  // Texts (or arrays of them, at any depth) from their source to the user
  // interface and back: interface texts by the UI change kind, data texts by
  // the data change kind. Values that are no text pass unchanged.
  plat::Variant ConvertUIString(const plat::Variant& value) const;
  plat::Variant RecoverUIString(const plat::Variant& value) const;
  plat::Variant ConvertDataString(const plat::Variant& value) const;
  plat::Variant RecoverDataString(const plat::Variant& value) const;
  // Kind 1 Traditional to Simplified, kind 2 Simplified to Traditional,
  // any other kind leaves the text alone.
  plat::WideString StrTransCode(plat::WideView text, int kind) const;
  plat::WideString GBToBig5(plat::WideView text) const { return StrTransCode(text, 2); }

  // Byte forms of a text in a code page given by its number text ("950").
  std::string ToCodePageBytes(plat::WideView text, plat::WideView codePage) const;
  plat::WideString FromCodePageBytes(std::string_view bytes, plat::WideView codePage) const;

  // The font the interface needs for its change kind: empty name and
  // character set -1 when the window's own font serves.
  plat::WideString UIFontName() const;
  int UIFontCharset() const;
  void SetUIFont(plat::ui::Font& font) const;

  // Converts the captions, items and hints of a window's controls for the
  // interface (nothing happens without a UI change kind). Edit texts are
  // data and stay.
  void FormTranslate(plat::Component& root) const;
  void DoTranslate(plat::Component& root) const { FormTranslate(root); }
  // FormTranslate, leaving the texts of the named components as they were
  // (a box of numbers, a code the person typed).
  void DoTranslateOptional(plat::Component& root, const std::vector<plat::WideString>& keep) const;

  // A message dialog whose text is converted for the interface and shown in
  // the interface font; answers the modal result.
  int ZqCodeMessageDlg(plat::WideView msg, plat::ui::MsgDlgType dlgType, plat::ui::MsgDlgButtons buttons) const;

 protected:
  void Loaded() override;

 private:
  TDesignType FDesignType = dtClient;
  int FFormType = 0;
  plat::Variant FTranslator;
  plat::WideString FLanguage;
  plat::WideString FOSCodePage;
  plat::WideString FUICodePage = u"950";
  plat::WideString FDBCodePage = u"950";
  TCodePageChangeType FUIChangeType = cctNone;
  TCodePageChangeType FDataChangeType = cctNone;
};
