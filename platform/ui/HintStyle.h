#pragma once
// How a window's hints look: the hint style class, the skin, and the two
// fonts of a hint.
#include "platform/ui/Control.h"

namespace plat::ui {

// Font quality as the hint fonts take it.
enum FontQuality {
  fqDefault,
  fqDraft,
  fqProof,
  fqNonAntialiased,
  fqAntialiased,
  fqClearType,
  fqClearTypeNatural,
};

// How the window's hints look: the hint style class, the skin, and the two
// fonts of a hint (text and caption).
class HintStyleController : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit HintStyleController(Component* owner);

  const WideString& HintStyleClassName() const { return hintStyleClassName_; }
  void SetHintStyleClassName(WideView v) { hintStyleClassName_ = WideString(v); }
  const WideString& SkinName() const { return skinName_; }
  void SetSkinName(WideView v) { skinName_ = WideString(v); }

  const Font& HintFont() const { return hintFont_; }
  const Font& HintCaptionFont() const { return captionFont_; }
  FontQuality HintFontQuality() const { return quality_; }
  // Gives both hint fonts the name and size, and the quality.
  void SetHintFont(WideView name, int size, FontQuality quality);

 private:
  WideString hintStyleClassName_;
  WideString skinName_;
  Font hintFont_;
  Font captionFont_;
  FontQuality quality_ = fqDefault;
};

}  // namespace plat::ui
