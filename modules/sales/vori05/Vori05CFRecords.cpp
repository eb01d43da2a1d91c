// The quotation's record operations, button states, record checks and the
// confirm hook.
#include "modules/sales/vori05/Vori05CF.h"

bool TfrmVori05::DoMyAdd(bool xClearRemember) {
  const bool ok = TfrmDouble::DoMyAdd(xClearRemember);
  if (TdmVori05* m = dm()) m->F_MB154 = true;
  return ok;
}
bool TfrmVori05::DoMyEdit() {
  const bool ok = TfrmDouble::DoMyEdit();
  if (TdmVori05* m = dm()) m->F_MB154 = true;
  return ok;
}
bool TfrmVori05::DoMyDelete(bool ask) { return TfrmDouble::DoMyDelete(ask); }
void TfrmVori05::SetButtomState() { TfrmDouble::SetButtomState(); }
bool TfrmVori05::CheckField(plat::data::DataSet* xDataSet) { return TfrmDouble::CheckField(xDataSet); }
bool TfrmVori05::DoConfirm(TDocketAction xAction) { return TfrmDouble::DoConfirm(xAction); }
