#include "platform/object/Collections.h"

#include "platform/object/ClassBuilder.h"

namespace plat {

// Items are components, so that the
// property machinery reaches them; the chain still names the item class.
const ClassInfo& CollectionItem::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<CollectionItem>(u"TCollectionItem", Component::StaticClass()).Abstract().Register();
  return info;
}

}  // namespace plat
