#include "modules/import/lemi05/Lemi05CF.h"

void TfrmLemi05::btnTaxClick(plat::Component*) {}
void TfrmLemi05::btnTG007EditClick(plat::Component*) {}
void TfrmLemi05::btnTG016EditClick(plat::Component*) {}
void TfrmLemi05::btnTaxEditClick(plat::Component*) {}
bool TfrmLemi05::ShowVolumeDialog(int, Variant&) { return false; }
