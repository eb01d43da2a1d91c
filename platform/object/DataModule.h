#pragma once
// Data modules: non-visual containers of components (datasets, connections,
// the designer), declared by a window resource like forms. Names in the
// properties of their components are looked up in the data module.
//
// Made with Create<T>(owner) (or through the class registry): the components
// are built (InitComponents, one load of the resources it reads), the members
// bound, then OnCreate fires; freeing fires OnDestroy first, with every
// component still there.
#include "platform/object/Component.h"

namespace plat {

class DataModule : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit DataModule(Component* owner);

  void AfterConstruction() override;
  bool IsLookupRoot() const override { return true; }

  NotifyEvent OnCreate;
  NotifyEvent OnDestroy;

 protected:
  // Builds the components (from the class's window resources); runs after
  // every constructor and before OnCreate.
  virtual void InitComponents() {}
  // Errors of the handlers are shown; the data module is made all the same.
  virtual void DoCreate();
  virtual void DoDestroy();
  void BeforeDestruction() override;

 private:
  bool constructed_ = false;
};

}  // namespace plat
