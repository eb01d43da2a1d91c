// Edit masks: the first line is the mask, the rest a stored value. The shown
// text has one character a position of the mask, and what an edit stores for
// a shown text shows as that text again.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Format.h"

using plat::WideString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const plat::EditMask mask(plat::W(in.Line()));
  const WideString value = plat::W(in.Rest());

  const std::size_t length = mask.DisplayLength();
  fuzz::Require(mask.EmptyText().size() == length, "the empty text does not fill the mask");
  const WideString shown = mask.FormatText(value);
  fuzz::Require(shown.size() == length, "a shown text does not fill the mask");
  const WideString stored = mask.StoredValue(shown);
  fuzz::Require(mask.FormatText(stored) == shown, "a stored value does not show as the text it was stored from");
  (void)mask.IsComplete(shown);
  (void)mask.IsComplete(value);
  for (std::size_t i = 0; i <= length && i < value.size(); ++i) (void)mask.Accepts(i, value[i]);
  fuzz::Require(plat::FormatMaskText(mask.Mask(), value).size() == length, "a field's text does not fill the mask");
  return 0;
}
