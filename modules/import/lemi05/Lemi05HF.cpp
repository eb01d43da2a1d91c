#include "modules/import/lemi05/Lemi05HF.h"

#include <exception>

#include "modules/import/lemi05/Lemi05CD.h"
#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmLemi05HF, TfrmSimpleBody);

TfrmLemi05HF* CreateLemi05HF(plat::Component* AOwner) {
  try {
    return plat::Create<TfrmLemi05HF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TdmLemi05* TfrmLemi05HF::DeclarationModule() const { return dynamic_cast<TdmLemi05*>(BaseDM()); }
