// The published properties of the controls by name, their published
// handlers, and creating controls and forms by class name.
#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

using plat::Variant;

// Each test works on its own TestForm, created without an owner and held by the fixture, so a
// property written by one test is not seen by the next. A test that frees a component or adds one
// likewise changes just its own form.
class PropertyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.reset(Create<TestForm>(nullptr));
  }
  void TearDown() override {
    // The form goes while what UiTest sets up still stands. Left to the member's destructor, it
    // would outlive UiTest::TearDown.
    form.reset();
    UiTest::TearDown();
  }
  Owned<TestForm> form;
};

// Value and expected differ where a write takes several notations but a read answers in one:
// ordinal 3 written to Align reads back as alLeft, and the text 42 written to tag reads back as
// the number 42.
struct PropCase {
  const char16_t* component;  // name on the test form; empty for the form
  const char16_t* property;
  Variant value;
  Variant expected;  // as GetPropertyByName answers it
};

TEST_F(PropertyTest, EachKindIsWrittenAndReadByName) {
  const std::vector<PropCase> cases = {
      // Integer, also by a constant name where the property has names
      {u"edName", u"Left", Variant(10), Variant(10)},
      {u"edName", u"tag", Variant(u"42"), Variant(42)},
      {u"edName", u"Color", Variant(u"clYellow"), Variant(clYellow)},
      {u"edName", u"Color", Variant(u"$00AFFFFF"), Variant(0xAFFFFF)},
      {u"btnOK", u"ModalResult", Variant(u"mrYes"), Variant(mrYes)},
      {u"btnOK", u"ModalResult", Variant(3), Variant(mrAbort)},
      // Text
      {u"edName", u"Text", Variant(u"abc"), Variant(u"abc")},
      {u"edName", u"Font.Name", Variant(u"Arial"), Variant(u"Arial")},
      {u"lblName", u"CAPTION", Variant(u"名稱"), Variant(u"名稱")},
      // Boolean
      {u"edName", u"ReadOnly", Variant(true), Variant(true)},
      {u"chkFlag", u"Checked", Variant(u"True"), Variant(true)},
      {u"edName", u"Visible", Variant(0), Variant(false)},
      // Enumeration, by name or by ordinal
      {u"pnlTop", u"Align", Variant(u"alClient"), Variant(u"alClient")},
      {u"pnlTop", u"align", Variant(u"ALTOP"), Variant(u"alTop")},
      {u"pnlTop", u"Align", Variant(3), Variant(u"alLeft")},
      {u"", u"WindowState", Variant(u"wsMaximized"), Variant(u"wsMaximized")},
      // Set, by names (bracketed or not) or by bits
      {u"edName", u"Font.Style", Variant(u"[fsBold, fsItalic]"), Variant(u"fsBold,fsItalic")},
      {u"edName", u"Font.Style", Variant(4), Variant(u"fsUnderline")},
      {u"edName", u"Font.Style", Variant(u"[]"), Variant(u"")},
      {u"", u"BorderIcons", Variant(u"biSystemMenu"), Variant(u"biSystemMenu")},
      // Object, by the component's name
      {u"lblName", u"FocusControl", Variant(u"edCode"), Variant(u"edCode")},
      {u"", u"ActiveControl", Variant(u"edCode"), Variant(u"edCode")},
      {u"edName", u"Parent", Variant(u"frmTest"), Variant(u"frmTest")},
      {u"lblName", u"FocusControl", Variant(u""), Variant(u"")},
      // Method, by the name of a published handler of the form
      {u"edName", u"OnChange", Variant(u"EditChange"), Variant(u"EditChange")},
      {u"edName", u"OnChange", Variant(u""), Variant(u"")},
  };
  for (const auto& c : cases) {
    Component* target = *c.component ? form->FindComponent(c.component) : form.get();
    // Stops the test at a misspelt component name, before the null pointer is used.
    ASSERT_NE(target, nullptr) << U8(c.component);
    target->SetPropertyByName(c.property, c.value);
    EXPECT_TRUE(target->GetPropertyByName(c.property).Identical(c.expected))
        << U8(c.component) << "." << U8(c.property) << " = " << target->GetPropertyByName(c.property);
  }
}

TEST_F(PropertyTest, WritingByNameActsThroughTheSetter) {
  form->SetPropertyByName(u"ActiveControl", Variant(u"edCode"));
  EXPECT_EQ(form->ActiveControl(), form->edCode);
  // The panel holds three controls at first, so moving edName to the form must leave two. That
  // shows the write went through the real reparenting and did not just store a name.
  form->edName->SetPropertyByName(u"Parent", Variant(u"frmTest"));
  EXPECT_EQ(form->edName->Parent(), form.get());
  EXPECT_EQ(form->pnlTop->ControlCount(), 2);
  form->edName->SetPropertyByName(u"OnChange", Variant(u"EditChange"));
  // Drops whatever was logged so far, so that the comparison below sees the text change alone.
  Events().clear();
  form->edName->SetText(u"x");
  EXPECT_EQ(Events(), std::vector<std::string>{"change edName"});
  // PropertyText answers with constant names, whereas GetPropertyByName gives the number for the
  // same kind of property.
  EXPECT_EQ(PropertyText(*form->edName, u"Color"), u"clWindow");
  EXPECT_EQ(PropertyText(*form->btnOK, u"ModalResult"), u"mrOk");
}

struct BadCase {
  const char16_t* component;
  const char16_t* property;
  Variant value;
};

TEST_F(PropertyTest, BadNamesAndValuesRaisePropertyError) {
  // The numeric rows sit just past the valid range: Align has seven values, ordinals 0 to 6, so 7
  // is refused; the four font styles use bits 0 to 3, at most 15, so 16 is refused.
  const std::vector<BadCase> cases = {
      {u"edName", u"NoSuchProperty", Variant(1)},
      {u"edName", u"Left", Variant(u"ten")},
      {u"pnlTop", u"Align", Variant(u"alMiddle")},
      {u"pnlTop", u"Align", Variant(7)},
      {u"edName", u"Font.Style", Variant(u"[fsBold,fsHeavy]")},
      {u"edName", u"Font.Style", Variant(16)},
      {u"", u"Counter", Variant(1)},                       // read-only
      {u"lblName", u"FocusControl", Variant(u"edNone")},   // no such component
      {u"lblName", u"FocusControl", Variant(u"lblName")},  // a label is no window control
      {u"edName", u"OnChange", Variant(u"NoHandler")},
      {u"edName", u"OnKeyDown", Variant(u"EditChange")},  // the handler does not fit the event
  };
  for (const auto& c : cases) {
    Component* target = *c.component ? form->FindComponent(c.component) : form.get();
    EXPECT_THROW(target->SetPropertyByName(c.property, c.value), PropertyError) << U8(c.property);
  }
  EXPECT_THROW(form->GetPropertyByName(u"NoSuchProperty"), PropertyError);
  // HasProperty answers for an unknown name without raising, and it ignores case: keypreview finds
  // KeyPreview.
  EXPECT_FALSE(form->HasProperty(u"NoSuchProperty"));
  EXPECT_TRUE(form->HasProperty(u"keypreview"));
}

TEST_F(PropertyTest, PropertyListGivesAncestorsFirstWithKindsAndValueNames) {
  auto list = form->edName->PropertyList();
  // Gives the position of a property in the list, or -1 when it is absent.
  auto index = [&](const char16_t* n) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->name == n) return static_cast<int>(i);
    return -1;
  };
  // Must come first: an absent Name would give -1 and pass the next comparison. The later names
  // need no such check, since -1 fails as the right-hand side.
  ASSERT_GE(index(u"Name"), 0);
  EXPECT_LT(index(u"Name"), index(u"Left"));
  EXPECT_LT(index(u"Left"), index(u"TabOrder"));
  EXPECT_LT(index(u"TabOrder"), index(u"MaxLength"));
  EXPECT_LT(index(u"MaxLength"), index(u"Text"));
  const PropInfo& align = GetPropInfo(*form->edName, u"Align");
  EXPECT_EQ(align.kind, PropKind::Enumeration);
  EXPECT_EQ(align.valueNames.size(), 7u);
  EXPECT_EQ(GetPropInfo(*form->edName, u"OnChange").kind, PropKind::Method);
  EXPECT_EQ(GetPropInfo(*form->lblName, u"FocusControl").kind, PropKind::Object);
  // A dotted path leads to the property of the inner object, here the set inside the font.
  EXPECT_EQ(GetPropInfo(*form->edName, u"Font.Style").kind, PropKind::Set);
  EXPECT_TRUE(GetPropInfo(*form, u"Counter").ReadOnly());
}

TEST_F(PropertyTest, ObjectReferenceIsClearedWhenTheComponentIsFreed) {
  form->lblName->SetPropertyByName(u"FocusControl", Variant(u"edCode"));
  form->edCode->Free();
  EXPECT_EQ(form->lblName->FocusControl(), nullptr);
  // The read by name must also cope with the cleared reference and answer with empty text.
  EXPECT_EQ(form->lblName->GetPropertyByName(u"FocusControl").ToString(), u"");
}

TEST_F(PropertyTest, ComponentsAreCreatedByClassNameWithTheirOwner) {
  // The class is found whatever the case of the name, and ClassName gives the registered spelling.
  Component* c = CreateComponent(u"tedit", form.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), u"TEdit");
  EXPECT_EQ(c->Owner(), form.get());
  c->SetName(u"edNew");
  c->SetPropertyByName(u"Parent", Variant(u"pnlTop"));
  // Three controls stood on the panel before, so the new edit makes four once its Parent is set by
  // name.
  EXPECT_EQ(form->pnlTop->ControlCount(), 4);
  for (const char16_t* name : {u"TLabel", u"TPanel", u"TMemo", u"TButton", u"TCheckBox", u"TRadioGroup", u"TComboBox",
                               u"TListBox", u"TForm", u"TOpenDialog", u"TSaveDialog"}) {
    Component* x = CreateComponent(name, form.get());
    EXPECT_EQ(x->ClassName(), name);
  }
}

TEST_F(PropertyTest, UnknownOrAbstractClassNamesRaiseErrorsTheCallerCanCatch) {
  // Caught by hand instead of with EXPECT_THROW because the message is checked too.
  try {
    CreateComponent(u"TNoSuchClass", form.get());
    FAIL() << "no error";
  } catch (const ClassNotFoundError& e) {
    EXPECT_EQ(e.Message(), u"Class TNoSuchClass not found");
  }
  // The plain lookup reports an unknown class with nullptr, where creation throws.
  EXPECT_EQ(GetClass(u"TNoSuchClass"), nullptr);
  // These classes are known but cannot be instantiated, which is a PropertyError.
  EXPECT_THROW(CreateComponent(u"TWinControl", form.get()), PropertyError);
  EXPECT_THROW(CreateComponent(u"TCustomEdit", form.get()), PropertyError);
}

TEST_F(PropertyTest, ASystemFormClassIsCreatedByNameWithItsOnCreate) {
  TestForm::StaticClass();  // the module registers its classes at start-up
  Owned<Component> f(CreateComponent(u"TfrmTest", nullptr));
  // The first entry comes from the form made in SetUp, the second from the one created here by
  // name.
  EXPECT_EQ(Events(), (std::vector<std::string>{"create frmTest", "create frmTest"}));
  EXPECT_EQ(f->ClassName(), u"TfrmTest");
}

}  // namespace
}  // namespace uitest
