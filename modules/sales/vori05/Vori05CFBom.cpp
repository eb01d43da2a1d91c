// Quotation lines loaded from a bill of materials, and the package-volume
// dialog of the volume column.
#include "modules/sales/vori05/Vori05CF.h"

bool TfrmVori05::ShowBomVolumeDialog(plat::Component*, int, Variant&, int, int) { return false; }
void TfrmVori05::LoadBomLines() {}
void TfrmVori05::AddBomComponentLine(int, int, plat::WideView, plat::WideView, const Variant&) {}
