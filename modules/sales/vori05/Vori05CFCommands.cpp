// The quotation's inquiry commands: other programs and pick windows that
// help to quote a price.
#include "modules/sales/vori05/Vori05CF.h"

void TfrmVori05::BTNVORI01Click(plat::Component*) {}
void TfrmVori05::BTNYEFI18Click(plat::Component*) {}
void TfrmVori05::BTNCOPTH01Click(plat::Component*) {}
void TfrmVori05::BTNCOPTB01Click(plat::Component*) {}
void TfrmVori05::BTNCOPMB02Click(plat::Component*) {}
void TfrmVori05::BTNYEFQ01Click(plat::Component*) {}
void TfrmVori05::btnVORQ02Click(plat::Component*) {}
