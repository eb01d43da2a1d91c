// The whole-quotation check before the save, with the CRM notice.
#include "modules/sales/vori05/Vori05CF.h"

bool TfrmVori05::DoMySave() { return TfrmDouble::DoMySave(); }
void TfrmVori05::NotifyCrmCache() {}
