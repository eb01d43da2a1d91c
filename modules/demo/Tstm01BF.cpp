/*
 * Clears the three editing rights after the base has set them, and applies the host's condition
 * once, at show, then forgets it.
 */
#include "modules/demo/Tstm01BF.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmTstm01Browse, TfrmBase);

void TfrmTstm01Browse::SetPowerFlags() {
  TfrmBase::SetPowerFlags();
  AddPower = false;
  EditPower = false;
  DeletePower = false;
  if (AlreadyFormShow()) SetButtomState();
}

void TfrmTstm01Browse::OnShowAction() {
  TfrmBase::OnShowAction();
  if (FDM && !FCondition.empty()) SetTableIndex(MainDataSet(), FCondition, u"");
  FCondition.clear();
}
