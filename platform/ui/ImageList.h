#pragma once
// Image lists: the windows only count and index their images, so an image
// list here holds a number of images and their size, no pixels. A resource
// states how many images the list holds (Count). References to image lists
// take either kind (TCustomImageList).
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat::ui {

class CustomImageList : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit CustomImageList(Component* owner) : Component(owner) {}

  int Count() const { return count_; }
  void SetCount(int v) { count_ = v < 0 ? 0 : v; }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v; }
  int Height() const { return height_; }
  void SetHeight(int v) { height_ = v; }
  // Index of the new image.
  int Add() { return count_++; }
  // Raises BoundsError outside 0..Count()-1.
  void Delete(int index);
  void Clear() { count_ = 0; }

 private:
  int count_ = 0;
  int width_ = 16;
  int height_ = 16;
};

class ImageList : public CustomImageList {
 public:
  PLAT_DECLARE_CLASS()
  explicit ImageList(Component* owner) : CustomImageList(owner) {}
};

class CxImageList : public CustomImageList {
 public:
  PLAT_DECLARE_CLASS()
  explicit CxImageList(Component* owner) : CustomImageList(owner) {}
};

}  // namespace plat::ui
