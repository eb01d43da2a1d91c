#include "framework/root/DeliverableOptions.h"

namespace {
// One setting each for the whole library: each deliverable carries its own
// copy of the framework.
DialogGridSections g_dialogGridSections = DialogGridSections::None;
SignOffTitles g_signOffTitles = SignOffTitles::Simplified;
}  // namespace

void SetDialogGridSections(DialogGridSections kind) { g_dialogGridSections = kind; }
DialogGridSections GetDialogGridSections() { return g_dialogGridSections; }

void SetSignOffTitles(SignOffTitles kind) { g_signOffTitles = kind; }
SignOffTitles GetSignOffTitles() { return g_signOffTitles; }
