#pragma once
// Named looks that grid views give their rows: a style repository on the
// form holds the styles, and a view's row styles point at them, so one change
// of a style (the dictionary's font when the window is shown) reaches every
// view that uses it.
#include <vector>

#include "platform/object/Collections.h"
#include "platform/ui/Control.h"

namespace plat::ui {

class StyleRepository;

class Style : public Component, public NestedComponent {
 public:
  PLAT_DECLARE_CLASS()
  explicit Style(Component* owner);
  ~Style() override;

  Color GetColor() const { return color_; }
  void SetColor(Color v) { color_ = v; }
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color v) { textColor_ = v; }
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& f) { font_ = f; }

  StyleRepository* Repository() const { return repository_; }
  bool SetParentComponent(Component* parent) override;

 private:
  friend class StyleRepository;
  Color color_ = clWindow;
  Color textColor_ = clWindowText;
  Font font_;
  StyleRepository* repository_ = nullptr;
};

// The styles of a form, in the order they were declared.
class StyleRepository : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit StyleRepository(Component* owner);
  ~StyleRepository() override;

  int Count() const { return static_cast<int>(styles_.size()); }
  Style* Styles(int i) const { return styles_.at(static_cast<std::size_t>(i)); }

 private:
  friend class Style;
  std::vector<Style*> styles_;
};

}  // namespace plat::ui
