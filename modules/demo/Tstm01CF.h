#pragma once
// TfrmTstm01: the demonstration window of program TSTM01 (the program ID
// comes from the library's file name, tstm01c.so). A single-table window on
// the order table: the header edits on the detail page, the records queried
// in the browse grid. The single-table window does the rest; this one names
// the fields that must be filled (TA001, TA002), the ones carried into the
// next new record (TA001, TA003) and the edit a new record starts in. The
// resource binds the edits and the grid's columns to the data module
// TdmTstm01.
#include "framework/root/ModuleForm.h"
#include "framework/single/SingleCF.h"
#include "modules/demo/Tstm01CD.h"

namespace plat::dbui {
class DBTextEdit;
}

class TfrmTstm01 : public TModuleForm<TfrmSingle, TdmTstm01> {
 public:
  PLAT_DECLARE_CLASS(TfrmTstm01)
  explicit TfrmTstm01(plat::Component* AOwner) : TModuleForm(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA001);

 protected:
  void SetupWindow() override;
};
