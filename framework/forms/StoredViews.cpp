#include "framework/forms/StoredViews.h"

namespace {
// One setting for the whole library: each deliverable carries its own copy
// of the framework.
DialogGridSections g_dialogGridSections = DialogGridSections::None;
}  // namespace

void SetDialogGridSections(DialogGridSections kind) { g_dialogGridSections = kind; }
DialogGridSections GetDialogGridSections() { return g_dialogGridSections; }
