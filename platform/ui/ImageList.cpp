/*
 * Registers the image list classes and handles removal from a list that is only a count. Both
 * concrete classes descend from the shared base through TDragImageList, so a reference typed to
 * that base can hold either, and they inherit its Count, Width and Height properties.
 */
#include "platform/ui/ImageList.h"

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

namespace {

const ClassInfo& DragImageListClass() { return AbstractClass(u"TDragImageList", &CustomImageList::StaticClass()); }

}  // namespace

const ClassInfo& CustomImageList::StaticClass() {
  static const ClassInfo& info = ClassBuilder<CustomImageList>(u"TCustomImageList", Component::StaticClass())
                                     .Abstract()
                                     .Integer(u"Count", &CustomImageList::Count, &CustomImageList::SetCount)
                                     .Integer(u"Width", &CustomImageList::Width, &CustomImageList::SetWidth)
                                     .Integer(u"Height", &CustomImageList::Height, &CustomImageList::SetHeight)
                                     .Register();
  return info;
}

void CustomImageList::Delete(int index) {
  // An empty list refuses each index, so the count cannot drop below zero here.
  if (index < 0 || index >= count_) throw BoundsError(u"Image index out of bounds (" + IntToStr(index) + u")");
  // With no pixels to move, removing any image just shortens the range: deleting image 0 of 3
  // leaves indexes 0 and 1.
  --count_;
}

const ClassInfo& ImageList::StaticClass() {
  static const ClassInfo& info = ClassBuilder<ImageList>(u"TImageList", DragImageListClass()).Register();
  return info;
}

const ClassInfo& CxImageList::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<CxImageList>(u"TcxImageList", AbstractClass(u"TcxCustomImageList", &DragImageListClass()))
          .Register();
  return info;
}

}  // namespace plat::ui
