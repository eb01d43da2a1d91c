#pragma once
// Settings chosen once for a deliverable when it is built (options of
// erp_deliverable) and handed over by the deliverable's start-up block;
// every window of the library follows them.
#include "runtime/MainFormContract.h"

// Where the layouts of the dialog sub-detail grids stand in the page
// settings of an ADMTB row (the DIALOG_GRIDS option).
enum class DialogGridSections {
  // Never written; a "[FSimpleBodyDlgs]" section of the page text is read.
  None,
  // Written and read as a "[FSimpleBodyDlgs]" section of the page text.
  Section,
  // Never written; read from inside the sub-detail grid section.
  Inline,
};
void SetDialogGridSections(DialogGridSections kind);
DialogGridSections GetDialogGridSections();

// How the sign-off history window titles its columns on a Simplified
// Chinese interface (UI code page 936) (the SIGNOFF_TITLES option).
enum class SignOffTitles {
  // The window carries the Simplified titles of its own.
  Simplified,
  // The Traditional titles stay, and the language service "TavishC.Class1"
  // becomes the window's translator.
  Translated,
};
void SetSignOffTitles(SignOffTitles kind);
SignOffTitles GetSignOffTitles();

// The start-up block of a deliverable, written once in its module file as
//   const bool c_bStarted = StartDeliverable(&CreateMainForm<TfrmXxx>);
// It registers the library's main form class and hands over the build
// options erp_deliverable compiled the file with. The options are the
// including file's definitions, so each library keeps its own copy
// (internal linkage): no library may run another's.
static inline bool StartDeliverable(TfrmRadicalClass mainForm) {
  frmRadicalClass = mainForm;
#ifdef ERP_DIALOG_GRIDS
  SetDialogGridSections(DialogGridSections::ERP_DIALOG_GRIDS);
#endif
#ifdef ERP_SIGNOFF_TITLES
  SetSignOffTitles(SignOffTitles::ERP_SIGNOFF_TITLES);
#endif
  return true;
}
