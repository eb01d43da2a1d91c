#pragma once
// The texts a window's stored views travel in: a grid layout as the text of
// a settings column, and where a deliverable keeps the layouts of its dialog
// sub-detail grids.
#include "platform/core/Text.h"

// Where the layouts of the dialog sub-detail grids stand in the page
// settings of an ADMTB row. It is chosen once for a deliverable when it is
// built (the DIALOG_GRIDS option of erp_deliverable) and handed over by the
// deliverable's start-up block; every window of the library follows it.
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
