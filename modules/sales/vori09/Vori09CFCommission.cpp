// The return's commission rows and the settlement-code switch of its
// zero-amount lines.
#include "modules/sales/vori09/Vori09CF.h"

void TfrmVori09::CopyCOPVX(const Variant&) {}

void TfrmVori09::btnTJ024Click(plat::Component*) {}
