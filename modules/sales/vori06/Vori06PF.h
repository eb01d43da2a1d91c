#pragma once
// TfrmVori06PF: the sales order's copy wizard. Its source page takes the
// type and number of the order to copy (F2 picks an order), which must
// exist; its destination page starts the new order with the source's type
// and asks for the new number. The order window makes one for each copy.
#include "framework/dialogs/ZqCopy.h"

namespace plat::data {
class DataSet;
class DataSource;
}  // namespace plat::data

class TfrmVori06PF : public TfrmCopy {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06PF)
  explicit TfrmVori06PF(plat::Component* AOwner) : TfrmCopy(AOwner) {}

  // Shows the wizard made for one copy for the header's key fields
  // xKeyFields of xDataSet; True when it closed with OK, its fetched
  // header record, line records and extra records then handed back. The
  // wizard is freed in all cases.
  static bool OpenCopyForm2(TfrmVori06PF* Wizard, plat::Component* AOwner, bool xAllowEmpty, plat::Variant& xExtraCubic,
                            plat::Variant& xBodyRecords, plat::Variant& xMainRecord, plat::WideView xKeyFields,
                            plat::data::DataSource* xDataSource, plat::data::DataSet* xDataSet);

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // Next on the source page: both keys typed and the order found, or the
  // person is told and stays on the source page.
  PLAT_HANDLER(BBOKClick);
  // The new order takes the source's type, so that its rules pick the
  // number; the person goes on with the number.
  PLAT_HANDLER(tbsDestEnter);
};
