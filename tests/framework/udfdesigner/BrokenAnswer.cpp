// A field designer, installed in place of the shipped one, whose answer
// breaks off: the first field is used on the first page, the second is
// marked used but carries no settings, the third is used again, the rest
// are not. A window reads the answer in order, so it applies the first
// field and meets the fault at the second; the third shows whether it went
// on past it. The argument is not looked at: the answer is the same for the
// header's fields and the body's.
#include <vector>

#include "framework/dialogs/UDFDesignerAbi.h"
#include "platform/core/Variant.h"

using plat::Variant;

namespace {

Variant Used(const char16_t* caption, const char16_t* place, const char16_t* pick) {
  return plat::VarArrayOf({Variant(true), plat::VarArrayOf({Variant(1), Variant(0), Variant(caption), Variant(u"N"),
                                                            Variant(u"N"), Variant(place), Variant(pick)})});
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool UDFWasChanged(Variant* argument) {
  if (!argument) return false;
  std::vector<Variant> answer{Used(u"顏色", u"100;40;120;21", u"COPMA§01§§§"), plat::VarArrayOf({Variant(true)}),
                              Used(u"尺寸", u"100;70;120;21", udfdesigner::kNoPickWindow)};
  while (answer.size() < 10) answer.push_back(plat::VarArrayOf({Variant(false)}));
  *argument = Variant(plat::VarArray::Of(std::move(answer)));
  return true;
}
