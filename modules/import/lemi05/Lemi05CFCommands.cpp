#include "modules/import/lemi05/Lemi05CF.h"

void TfrmLemi05::btnROQI01Click(plat::Component*) {}
void TfrmLemi05::btnROQI07Click(plat::Component*) {}
void TfrmLemi05::btnROQI09Click(plat::Component*) {}
void TfrmLemi05::btnLEMI02Click(plat::Component*) {}
void TfrmLemi05::btnLEMI07Click(plat::Component*) {}
