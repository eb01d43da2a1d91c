/*
 * Registers the hint style controller with its class name and skin as text properties, and sets
 * the fonts of hint text and caption together.
 */
#include "platform/ui/HintStyle.h"

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

const ClassInfo& HintStyleController::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<HintStyleController>(u"TcxHintStyleController",
                                        AbstractClass(u"TcxCustomHintStyleController", &Component::StaticClass()))
          .Text(u"HintStyleClassName", &HintStyleController::HintStyleClassName,
                &HintStyleController::SetHintStyleClassName)
          .Text(u"LookAndFeel.SkinName", &HintStyleController::SkinName, &HintStyleController::SetSkinName)
          .Register();
  return info;
}

HintStyleController::HintStyleController(Component* owner) : Component(owner) {}

// Only name and size are written, so the other settings of both fonts stay as they were. The
// quality is stored once and serves both.
void HintStyleController::SetHintFont(WideView name, int size, FontQuality quality) {
  hintFont_.name = WideString(name);
  hintFont_.size = size;
  captionFont_.name = WideString(name);
  captionFont_.size = size;
  quality_ = quality;
}

}  // namespace plat::ui
