#pragma once
// TfrmVori05PF: the quotation's copy wizard. Its source page takes the type
// and number of the quotation to copy (F2 picks a quotation), which must
// exist; its destination page starts the new quotation with the source's
// type and asks for the new number. The quotation window makes one for
// each copy.
#include "framework/dialogs/ZqCopy.h"

class TfrmVori05PF : public TfrmCopy {
 public:
  PLAT_DECLARE_CLASS(TfrmVori05PF)
  explicit TfrmVori05PF(plat::Component* AOwner) : TfrmCopy(AOwner) {}
};

// The wizard of one copy, made with the quotation window as owner; nullptr
// when making it failed.
extern TfrmVori05PF* frmVori05PF;
TfrmVori05PF* CreateVori05PF(plat::Component* AOwner);
