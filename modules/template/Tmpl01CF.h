#pragma once
// TfrmTmpl01: the window of the template document TMPL01 (the program ID
// comes from the library's file name, tmpl01c.so), the one a new
// header/body program is copied from. The header edits on the detail page,
// the lines in the body grid; the header/body window does the rest. This
// one names the fields that must be filled and the edit a new document
// starts in. The resource "TfrmTmpl01.xml" binds the edits and the grids'
// columns to the data module TdmTmpl01.
//
// A copy renames the class (TfrmXxx), the files (XxxCF.h, XxxCF.cpp,
// TfrmXxx.xml), the resource's instance name (frmXxx) and the data module
// it binds to (dmXxx), and the field names throughout.
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/template/Tmpl01CD.h"

namespace plat::dbui {
class DBTextEdit;
}

class TfrmTmpl01 : public TModuleForm<TfrmDouble, TdmTmpl01> {
 public:
  PLAT_DECLARE_CLASS(TfrmTmpl01)
  explicit TfrmTmpl01(plat::Component* AOwner) : TModuleForm(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTA001);

 protected:
  void SetupWindow() override;
};
