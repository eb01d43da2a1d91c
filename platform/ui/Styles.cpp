/*
 * Describes the two style classes to the class registry, so that stored layouts can name their
 * properties, and keeps the link between a style and its repository. SetParentComponent makes that
 * link on both sides, a pointer in the style and an entry in the repository's list. Either
 * destructor undoes the other side, so the two may be destroyed in any order.
 */
#include "platform/ui/Styles.h"

#include <algorithm>

#include "platform/object/ClassBuilder.h"

namespace plat::ui {

const ClassInfo& Style::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<Style>(u"TcxStyle", AbstractClass(u"TcxCustomStyle", &Component::StaticClass()))
          .Integer(u"Color", &Style::GetColor, &Style::SetColor, &ColorIdents())
          .Integer(u"TextColor", &Style::TextColor, &Style::SetTextColor, &ColorIdents())
          .Text(
              u"Font.Name", [](const Style& s) { return s.GetFont().name; },
              [](Style& s, const WideString& v) {
                // GetFont gives only a const reference, so each font setter copies the font,
                // changes one member and stores the whole back; the other members keep their
                // values.
                Font f = s.GetFont();
                f.name = v;
                s.SetFont(f);
              })
          .Integer(
              u"Font.Size", [](const Style& s) { return s.GetFont().size; },
              [](Style& s, int v) {
                Font f = s.GetFont();
                f.size = v;
                s.SetFont(f);
              })
          .Integer(
              u"Font.Color", [](const Style& s) { return s.GetFont().color; },
              [](Style& s, int v) {
                Font f = s.GetFont();
                f.color = v;
                s.SetFont(f);
              },
              &ColorIdents())
          .Set(
              u"Font.Style", {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"},
              [](const Style& s) { return s.GetFont().style; },
              [](Style& s, FontStyles v) {
                Font f = s.GetFont();
                f.style = v;
                s.SetFont(f);
              })
          .Register();
  return info;
}

Style::Style(Component* owner) : Component(owner) {}

Style::~Style() {
  if (repository_) std::erase(repository_->styles_, this);
}

// A style declared inside a repository joins it; nothing else holds styles.
bool Style::SetParentComponent(Component* parent) {
  auto* repository = dynamic_cast<StyleRepository*>(parent);
  if (!repository) return false;
  // Leaving the old list first keeps a style in at most one repository and listed once; joining
  // the same one again moves it to the end.
  if (repository_) std::erase(repository_->styles_, this);
  repository_ = repository;
  repository->styles_.push_back(this);
  return true;
}

const ClassInfo& StyleRepository::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<StyleRepository>(u"TcxStyleRepository", Component::StaticClass()).Register();
  return info;
}

StyleRepository::StyleRepository(Component* owner) : Component(owner) {}

StyleRepository::~StyleRepository() {
  // A style that outlives its repository must not reach into the destroyed list from its own
  // destructor.
  for (Style* s : styles_) s->repository_ = nullptr;
}

}  // namespace plat::ui
