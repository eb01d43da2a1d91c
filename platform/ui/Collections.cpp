#include "platform/ui/Collections.h"

#include "platform/ui/ClassBuilder.h"

namespace plat::ui {

// Items are components here (the original items are not), so that the
// property machinery reaches them; the chain still names the item class.
const ClassInfo& CollectionItem::StaticClass() {
  EnsureStandardClasses();
  static const ClassInfo& info =
      ClassBuilder<CollectionItem>(u"TCollectionItem", Component::StaticClass()).Abstract().Register();
  return info;
}

}  // namespace plat::ui
