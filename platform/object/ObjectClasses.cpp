// The classes of the object model itself.
#include "platform/object/ClassInfo.h"
#include "platform/object/Collections.h"
#include "platform/object/DataModule.h"

namespace plat {

namespace {

void RegisterObjectClasses() {
  Component::StaticClass();
  CollectionItem::StaticClass();
  DataModule::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(platform_object, &RegisterObjectClasses);

}  // namespace plat
