#pragma once
// TfrmTstm02: the header/body demonstration window of program TSTM02 (the
// program ID comes from the library's file name, tstm02c.so). A sales
// document: the header edits on the detail page, its lines in the body
// grid. The header/body window does the rest; this one names the confirm
// code of header and lines (TP008, TQ008) and its date, the fields that
// must be filled, the header fields carried into the next new document and
// the edit a new document starts in; it docks the serial numbers of the
// line (TfrmTstm02Serial) under the body as its foot window, and copies them
// with a document. The resource "TfrmTstm02.xml" binds the edits and the
// grids' columns to the data module TdmTstm02.
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/demo/Tstm02CD.h"

namespace plat::dbui {
class DBTextEdit;
}

class TfrmTstm02 : public TModuleForm<TfrmDouble, TdmTstm02> {
 public:
  PLAT_DECLARE_CLASS(TfrmTstm02)
  explicit TfrmTstm02(plat::Component* AOwner) : TModuleForm(AOwner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTP001);

  void InitializeDockPanel() override;
  // The serial rows open with the lines they hang under.
  void SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder) override;

 protected:
  void SetupWindow() override;
};
