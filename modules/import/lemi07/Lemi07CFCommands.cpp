// The import expense window's drill-through commands of the group "應用":
// the supplier and the customs declaration of the current line, opened
// through the shell.
#include "modules/import/lemi07/Lemi07CF.h"

// Opens the supplier inquiry on the header's supplier.
void TfrmLemi07::btnROQI01Click(plat::Component*) {}

// Opens the customs declaration of the current body line.
void TfrmLemi07::btnLEMI05Click(plat::Component*) {}
