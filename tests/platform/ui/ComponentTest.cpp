// Class names and the class chain of the controls, and the loading state of a form.
#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Adds nothing to the shared fixture and only gives these tests a name of their own. They check
// the class chain in two ways, by looking classes up by name and by walking up from a live object,
// and then the loading flag that keeps a form's events quiet.
class ComponentTest : public UiTest {};

// One question to the class registry: whether the class found under the first name has the second
// name among its ancestors.
struct ChainCase {
  const char16_t* className;
  const char16_t* ancestor;
  bool inherits;
};

TEST_F(ComponentTest, ClassChainIsTestedByNameWithoutRegardToCase) {
  TestForm::StaticClass();  // a module registers its own classes at start-up
  const std::vector<ChainCase> cases = {
      {u"TMemo", u"TCustomMemo", true},
      {u"TMemo", u"TCustomEdit", true},
      {u"TMemo", u"twincontrol", true},
      {u"TMemo", u"TControl", true},
      {u"TMemo", u"TComponent", true},
      {u"TMemo", u"TPersistent", true},
      {u"TMemo", u"TObject", true},
      {u"TMemo", u"TEdit", false},
      {u"TEdit", u"TCustomMemo", false},
      {u"TForm", u"TCustomForm", true},
      {u"TForm", u"TScrollingWinControl", true},
      {u"TLabel", u"TGraphicControl", true},
      {u"TLabel", u"TWinControl", false},
      {u"TPanel", u"TCustomControl", true},
      {u"TButton", u"TButtonControl", true},
      {u"TCheckBox", u"TButtonControl", true},
      {u"TRadioGroup", u"TCustomGroupBox", true},
      {u"TComboBox", u"TCustomListControl", true},
      {u"TListBox", u"TCustomMultiSelectListControl", true},
      {u"TSaveDialog", u"TOpenDialog", true},
      {u"TfrmTest", u"TForm", true},
      {u"TfrmTest", u"TfrmTest", true},
  };
  // The table holds refusals as well as matches: TMemo descends from TCustomEdit yet is not a
  // TEdit. The twincontrol row covers the case of letters, and the last row shows that a class
  // counts as inheriting from itself.
  for (const auto& c : cases)
    EXPECT_EQ(FindClass(c.className).InheritsFrom(c.ancestor), c.inherits) << U8(c.className) << " " << U8(c.ancestor);
}

TEST_F(ComponentTest, ComponentsReportTheSystemVisibleClassNames) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  EXPECT_EQ(f->ClassName(), u"TfrmTest");
  EXPECT_EQ(f->edName->ClassName(), u"TEdit");
  EXPECT_EQ(f->pnlTop->ClassName(), u"TPanel");
  EXPECT_EQ(f->btnOK->ClassName(), u"TButton");
  // The same test asked of an object instead of a class found by name, again with other letter
  // case.
  EXPECT_TRUE(f->InheritsFrom(u"TFORM"));
  // The walk the root form does to list its class names.
  WideString chain;
  // Starts at the object's own class and stops when TObject has no parent. A separator goes before
  // every name, so the result begins with a semicolon.
  for (const ClassInfo* c = &f->Class(); c; c = c->Parent()) chain += u";" + c->Name();
  EXPECT_EQ(chain,
            u";TfrmTest;TForm;TCustomForm;TScrollingWinControl;TWinControl;TControl;TComponent;TPersistent;TObject");
}

TEST_F(ComponentTest, LoadingStateSilencesEventsUntilLoadingEnds) {
  Owned<TestForm> f(Create<TestForm>(nullptr));
  // The handler is attached before loading starts, so the silence below comes from the loading
  // state and not from a missing handler.
  f->edName->OnChange = NotifyEvent::Bind<&TestForm::EditChange>(f.get());
  Events().clear();
  BeginLoading(*f);
  // The state is set on the form, and the edit on it must report it too.
  EXPECT_TRUE(f->edName->Loading());
  f->edName->SetText(u"loaded");
  f->chkFlag->SetChecked(true);
  EndLoading(*f);
  EXPECT_FALSE(f->edName->Loading());
  // Checked after loading has ended, which shows that the events were dropped and not held back
  // for later.
  EXPECT_TRUE(Events().empty());
  // The same handler answers again at once, with exactly one entry for the one change.
  f->edName->SetText(u"typed");
  EXPECT_EQ(Events(), std::vector<std::string>{"change edName"});
}

}  // namespace
}  // namespace uitest
