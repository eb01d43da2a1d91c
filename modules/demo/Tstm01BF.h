#pragma once
// TfrmTstm01Browse: the records of program TSTM01 to look at only. The
// data module of the order window, a browse grid bound to it by the
// resource; the host's condition opens the records when the window is
// shown, and nobody adds, changes or deletes here, whatever their rights.
#include "framework/base/BaseCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/demo/Tstm01CD.h"

class TfrmTstm01Browse : public TModuleForm<TfrmBase, TdmTstm01> {
 public:
  PLAT_DECLARE_CLASS(TfrmTstm01Browse)
  explicit TfrmTstm01Browse(plat::Component* AOwner) : TModuleForm(AOwner) {}

  void SetPowerFlags() override;
  void OnShowAction() override;
};
