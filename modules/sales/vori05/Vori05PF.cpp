#include "modules/sales/vori05/Vori05PF.h"

#include <exception>

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmVori05PF, TfrmCopy);

TfrmVori05PF* frmVori05PF = nullptr;

TfrmVori05PF* CreateVori05PF(plat::Component* AOwner) {
  try {
    frmVori05PF = plat::Create<TfrmVori05PF>(AOwner);
  } catch (const std::exception&) {
    frmVori05PF = nullptr;
  }
  return frmVori05PF;
}
