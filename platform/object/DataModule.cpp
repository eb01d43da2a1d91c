/*
 * Creates a data module once its constructors have run: a single resource load spans the building
 * of components and the binding of members, and OnCreate follows. Destruction fires OnDestroy
 * provided that sequence got as far as setting constructed_.
 */
#include "platform/object/DataModule.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"

namespace plat {

const ClassInfo& DataModule::StaticClass() {
  static const ClassInfo& info = ClassBuilder<DataModule>(u"TDataModule", Component::StaticClass())
                                     .Method(u"OnCreate", &DataModule::OnCreate)
                                     .Method(u"OnDestroy", &DataModule::OnDestroy)
                                     .Register();
  return info;
}

DataModule::DataModule(Component* owner) : Component(owner) {}

void DataModule::AfterConstruction() {
  ResourceLoad load(*this);
  InitComponents();
  load.Finish();
  // Not reached when InitComponents or Finish throws, which is what BeforeDestruction relies on.
  constructed_ = true;
  DoCreate();
}

void DataModule::DoCreate() {
  RunGuarded([&] { OnCreate(this); });
}

void DataModule::DoDestroy() {
  RunGuarded([&] { OnDestroy(this); });
}

void DataModule::BeforeDestruction() {
  // A data module whose construction failed never had OnCreate.
  if (constructed_) DoDestroy();
}

}  // namespace plat
