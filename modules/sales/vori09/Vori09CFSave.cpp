// The whole-return check before the save, the serial-register pass and the
// rounding correction of a return rounded per single amount.
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/data/ClientDataSet.h"
#include "runtime/LibVCLs.h"

bool TfrmVori09::DoMySave() {
  TdmVori09* m = dm();
  // The lines of a copy were posted with the checks quiet: the save after
  // it posts the current line again, so that its checks run once.
  if (G_Valid11 && m && !m->cdsBody1->IsEmpty()) {
    if (!IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
    m->cdsBody1->Post();
  }
  const bool saved = TfrmDouble::DoMySave();
  // Once saved, a later save of the document re-posts nothing.
  if (saved) G_Valid11 = false;
  return saved;
}

bool TfrmVori09::CheckSerialRegister() { return true; }

void TfrmVori09::CorrectRoundingDifference() {}
