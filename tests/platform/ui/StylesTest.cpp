/*
 * Loads one small form from resource text and checks the ties between styles and their repository.
 * Both tests build a fresh form, look its components up by name and let the owning pointer free
 * it. The first reads order, colours and font back; the second frees one side early and looks at
 * what the other still holds.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/object/Resources.h"
#include "platform/ui/Styles.h"

namespace uitest {
namespace {

constexpr char kStyledForm[] = R"(<Form class="TForm" name="frmStyles">
  <Component class="TcxStyleRepository" name="cxStyleRepository1">
    <Component class="TcxStyle" name="cxStyle_odd" Color="$00F0F0F0"/>
    <Component class="TcxStyle" name="cxStyle_Selected" Color="clHighlight" TextColor="clHighlightText"
               Font.Name="Arial" Font.Size="9" Font.Style="[fsBold]"/>
  </Component>
</Form>)";

TEST(StylesTest, AResourceDeclaresStylesInTheirRepositoryWithColoursAndFont) {
  Owned<Form> f(Create<Form>(nullptr));
  LoadResourceText(*f, plat::W(kStyledForm), u"styles.xml");
  auto* repository = dynamic_cast<StyleRepository*>(f->FindComponent(u"cxStyleRepository1"));
  ASSERT_NE(repository, nullptr);
  ASSERT_EQ(repository->Count(), 2);
  Style* odd = repository->Styles(0);
  Style* selected = repository->Styles(1);
  EXPECT_EQ(odd->Name(), u"cxStyle_odd");
  // The leading zero byte of "$00F0F0F0" adds nothing, so the number equals 0xF0F0F0.
  EXPECT_EQ(odd->GetColor(), 0xF0F0F0);
  // The resource gives this style no TextColor, so this is the default.
  EXPECT_EQ(odd->TextColor(), clWindowText);
  EXPECT_EQ(selected->Repository(), repository);
  EXPECT_EQ(selected->GetColor(), clHighlight);
  EXPECT_EQ(selected->TextColor(), clHighlightText);
  EXPECT_EQ(selected->GetFont().name, u"Arial");
  EXPECT_EQ(selected->GetFont().size, 9);
  EXPECT_EQ(selected->GetFont().style, FontStyles{fsBold});
}

// The form frees its components in either order: neither a style nor its
// repository may reach the other after it is gone.
TEST(StylesTest, AStyleAndItsRepositoryForgetEachOtherWhenEitherIsFreed) {
  Owned<Form> f(Create<Form>(nullptr));
  LoadResourceText(*f, plat::W(kStyledForm), u"styles.xml");
  auto* repository = static_cast<StyleRepository*>(f->FindComponent(u"cxStyleRepository1"));
  f->FindComponent(u"cxStyle_odd")->Free();
  // Two styles less the freed one leave one, and cxStyle_Selected moves from index 1 to 0.
  ASSERT_EQ(repository->Count(), 1);
  EXPECT_EQ(repository->Styles(0)->Name(), u"cxStyle_Selected");
  auto* selected = static_cast<Style*>(f->FindComponent(u"cxStyle_Selected"));
  repository->Free();
  // The style outlives its repository.
  EXPECT_EQ(selected->Repository(), nullptr);
}

}  // namespace
}  // namespace uitest
