#pragma once
// TfrmVori05PF: the quotation's copy wizard. Its source page takes the type
// and number of the quotation to copy (F2 picks a quotation), which must
// exist; its destination page starts the new quotation with the source's
// type and asks for the new number. The quotation window makes one for
// each copy.
#include "framework/dialogs/ZqCopy.h"

namespace plat::data {
class DataSet;
class DataSource;
}  // namespace plat::data

class TfrmVori05PF : public TfrmCopy {
 public:
  PLAT_DECLARE_CLASS(TfrmVori05PF)
  explicit TfrmVori05PF(plat::Component* AOwner) : TfrmCopy(AOwner) {}

  // Shows the wizard made for one copy for the header's key fields
  // xKeyFields of xDataSet, its texts translated by the owner's converter
  // whatever the language; True when it closed with OK, its fetched header
  // record, line records and extra records then handed back. The wizard is
  // freed in all cases.
  static bool OpenCopyForm2(TfrmVori05PF* Wizard, plat::Component* AOwner, bool xAllowEmpty, plat::Variant& xExtraCubic,
                            plat::Variant& xBodyRecords, plat::Variant& xMainRecord, plat::WideView xKeyFields,
                            plat::data::DataSource* xDataSource, plat::data::DataSet* xDataSet);

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // Next on the source page: both keys typed and the quotation found, or
  // the person is told and stays on the source page.
  PLAT_HANDLER(BBOKClick);
  // The new quotation takes the source's type, so that its rules pick the
  // number; the person goes on with the number.
  PLAT_HANDLER(tbsDestEnter);
};

// The wizard of one copy, made with the quotation window as owner; nullptr
// when making it failed, and again once the wizard is freed.
extern TfrmVori05PF* frmVori05PF;
TfrmVori05PF* CreateVori05PF(plat::Component* AOwner);
