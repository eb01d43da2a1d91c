#pragma once
// TfrmVori06EF: the export quotation a new order is filled from, named by
// its type and number; the export twin of TfrmVori06DF. The type must be a
// document type of export quotations.
#include "modules/sales/vori06/Vori06DF.h"

class TfrmVori06EF : public TfrmVori06CopyDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06EF)
  explicit TfrmVori06EF(plat::Component* AOwner) : TfrmVori06CopyDialog(AOwner, u"EPSTS", u"02") {}

  PLAT_HANDLER(ed001Exit);
};
