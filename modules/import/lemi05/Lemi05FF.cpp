#include "modules/import/lemi05/Lemi05FF.h"

#include <exception>

#include "modules/import/lemi05/Lemi05CD.h"
#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmLemi05FF, TfrmSimpleBody);

TfrmLemi05FF* CreateLemi05FF(plat::Component* AOwner) {
  try {
    return plat::Create<TfrmLemi05FF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TdmLemi05* TfrmLemi05FF::DeclarationModule() const { return dynamic_cast<TdmLemi05*>(BaseDM()); }

void RunBatchNumberRule(TdmLemi05*, plat::data::Field*, plat::data::Field*) {}
