// The return's commands that open other programs through the shell, the
// allowance print and the dialogs of invoice numbers, signature and
// journal kind.
#include "modules/sales/vori09/Vori09CF.h"

void TfrmVori09::btnDUXB05Click(plat::Component*) {}

void TfrmVori09::btnDUXB09Click(plat::Component*) {}

void TfrmVori09::btnDUXB0509Click(plat::Component*) {}

void TfrmVori09::btnDUXB09_1Click(plat::Component*) {}

void TfrmVori09::BTNVORI01Click(plat::Component*) {}

void TfrmVori09::BTNYEFI18Click(plat::Component*) {}

void TfrmVori09::BTNCOPMB02Click(plat::Component*) {}

void TfrmVori09::BtnVORI06Click(plat::Component*) {}

void TfrmVori09::BtnVORI08Click(plat::Component*) {}

void TfrmVori09::BtnPYXI02Click(plat::Component*) {}

void TfrmVori09::btnVORI31Click(plat::Component*) {}

void TfrmVori09::btnVORQ02Click(plat::Component*) {}

void TfrmVori09::btnEditTJ041Click(plat::Component*) {}

void TfrmVori09::btnNOJI18Click(plat::Component*) {}

void TfrmVori09::btnVORB33Click(plat::Component*) {}

void TfrmVori09::btnVORI46Click(plat::Component*) {}

void TfrmVori09::btnSignatureClick(plat::Component*) {}

void TfrmVori09::dxBarButton1Click(plat::Component*) {}

void TfrmVori09::btnZULI10Click(plat::Component*) {}

void TfrmVori09::btnCallVORR75_AClick(plat::Component*) {}

void TfrmVori09::btnCallVORR75_BClick(plat::Component*) {}

void TfrmVori09::CallVORR75(bool) {}
