#include "framework/forms/StoredViews.h"

#include "platform/core/Stream.h"

namespace {
// One setting for the whole library: each deliverable carries its own copy
// of the framework.
DialogGridSections g_dialogGridSections = DialogGridSections::None;
}  // namespace

void SetDialogGridSections(DialogGridSections kind) { g_dialogGridSections = kind; }
DialogGridSections GetDialogGridSections() { return g_dialogGridSections; }

plat::WideString LayoutStreamText(const plat::MemoryStream& stream) { return plat::W(stream.Bytes()); }

void WriteLayoutStreamText(plat::MemoryStream& stream, plat::WideView text) { stream.WriteBytes(plat::U8(text)); }
