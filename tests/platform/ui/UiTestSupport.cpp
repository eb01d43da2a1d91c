/*
 * Builds the dialog that the tests drive and the fixtures around it. The form's handlers are
 * registered by name and then bound to its events by that name; when an event fires, its handler
 * writes a line to the shared event log, which tests compare. The fixtures clear leftovers before
 * a test and count the forms after it, so a form must be freed before the base fixture's TearDown
 * runs.
 */
#include "tests/platform/ui/UiTestSupport.h"

#include "platform/object/ClassBuilder.h"
#include "platform/winsys/WinSys.h"

namespace uitest {

const ClassInfo& TestForm::StaticClass() {
  // The static reference makes the registration run once, on the first call. The names given here
  // are the ones an event can be bound to, so renaming one means changing the constructor's list
  // as well.
  static const ClassInfo& info = ClassBuilder<TestForm>(u"TfrmTest", Form::StaticClass())
                                     .Integer(u"Counter", [](const TestForm& f) { return f.counter; })
                                     .Handler<&TestForm::FormCreate>(u"FormCreate")
                                     .Handler<&TestForm::FormShow>(u"FormShow")
                                     .Handler<&TestForm::FormHide>(u"FormHide")
                                     .Handler<&TestForm::FormActivate>(u"FormActivate")
                                     .Handler<&TestForm::FormDeactivate>(u"FormDeactivate")
                                     .Handler<&TestForm::FormClose>(u"FormClose")
                                     .Handler<&TestForm::FormCloseQuery>(u"FormCloseQuery")
                                     .Handler<&TestForm::FormDestroy>(u"FormDestroy")
                                     .Handler<&TestForm::EditChange>(u"EditChange")
                                     .Message(1034, &TestForm::WMPick)
                                     .Register();
  return info;
}

TestForm::TestForm(Component* owner) : Form(owner) {
  SetName(u"frmTest");
  SetCaption(u"Test");
  // The form owns each control, which is why FindComponent finds it by name; the parent is set
  // separately, and for the edits and the check box it is the panel.
  pnlTop = new Panel(this);
  pnlTop->SetName(u"pnlTop");
  pnlTop->SetParent(this);
  edName = new Edit(this);
  edName->SetName(u"edName");
  edName->SetParent(pnlTop);
  edCode = new Edit(this);
  edCode->SetName(u"edCode");
  edCode->SetParent(pnlTop);
  chkFlag = new CheckBox(this);
  chkFlag->SetName(u"chkFlag");
  chkFlag->SetParent(pnlTop);
  lblName = new Label(this);
  lblName->SetName(u"lblName");
  lblName->SetParent(this);
  lblName->SetCaption(u"Name");
  lblName->SetFocusControl(edName);
  btnOK = new Button(this);
  btnOK->SetName(u"btnOK");
  btnOK->SetParent(this);
  btnOK->SetCaption(u"OK");
  btnOK->SetModalResult(mrOk);
  btnOK->SetDefault(true);
  btnCancel = new Button(this);
  btnCancel->SetName(u"btnCancel");
  btnCancel->SetParent(this);
  btnCancel->SetCaption(u"Cancel");
  btnCancel->SetModalResult(mrCancel);
  btnCancel->SetCancel(true);
  // Each entry is an event and a handler name around "=". In "OnCreate=FormCreate" the sign is at
  // 8, so the property is "OnCreate" and the value starts at 9.
  for (const char16_t* e : {u"OnCreate=FormCreate", u"OnShow=FormShow", u"OnHide=FormHide", u"OnActivate=FormActivate",
                            u"OnDeactivate=FormDeactivate", u"OnClose=FormClose", u"OnCloseQuery=FormCloseQuery",
                            u"OnDestroy=FormDestroy"}) {
    WideString s = e;
    auto eq = s.find(u'=');
    SetPropertyByName(s.substr(0, eq), plat::Variant(s.substr(eq + 1)));
  }
}

void TestForm::FormCreate(Component*) { Events().push_back("create " + U8(Name())); }
void TestForm::FormShow(Component*) { Events().push_back("show " + U8(Name())); }
void TestForm::FormHide(Component*) { Events().push_back("hide " + U8(Name())); }
void TestForm::FormActivate(Component*) { Events().push_back("activate " + U8(Name())); }
void TestForm::FormDeactivate(Component*) { Events().push_back("deactivate " + U8(Name())); }
void TestForm::FormClose(Component*, CloseAction& Action) {
  Events().push_back("close " + U8(Name()));
  // The test picks the outcome through closeAction; left alone, the form hides.
  Action = closeAction;
}
void TestForm::FormCloseQuery(Component*, bool& CanClose) {
  Events().push_back("closequery " + U8(Name()));
  CanClose = !refuseClose;
}
void TestForm::FormDestroy(Component*) {
  // The controls are still there while OnDestroy runs.
  Events().push_back("destroy " + U8(Name()) + " edName=" + (FindComponent(u"edName") ? "present" : "gone"));
}
void TestForm::EditChange(Component* Sender) {
  Events().push_back("change " + U8(static_cast<Component*>(Sender)->Name()));
}
// Keeps a copy of the whole message for the test, and answers 77 to show that this handler ran.
void TestForm::WMPick(WinMessage& m) {
  messages.push_back(m);
  m.Result = 77;
}

void UiTest::SetUp() {
  ObjectTest::SetUp();
  // Delivers what an earlier test left in the process-wide queue, so that it does not arrive in
  // the middle of this one.
  plat::winsys::ProcessMessages();
  plat::winsys::ClearBeeps();
}

void UiTest::TearDown() {
  // Pending messages run before the forms are counted.
  App().ProcessMessages();
  EXPECT_EQ(App().FormCount(), 0) << "a form outlived the test";
}

void ShownFormTest::SetUp() {
  UiTest::SetUp();
  form.reset(Create<TestForm>(nullptr));
  form->Show();
  // Showing the form logs its own events; they are dropped so that a test sees only what it
  // causes.
  Events().clear();
}

void ShownFormTest::TearDown() {
  // The form has to go first, since the base TearDown expects no forms.
  form.reset();
  UiTest::TearDown();
}

std::vector<WideString> MessageCodes(const ScriptedUiDriver& driver) {
  std::vector<WideString> codes;
  for (const auto& d : driver.Dialogs()) codes.push_back(d.request.code);
  return codes;
}

Bounds BoundsOf(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// GoogleTest calls this when a comparison fails; left 8, top 16, width 100 and height 21 print as
// "8,16 100x21".
void PrintTo(const Bounds& b, std::ostream* os) { *os << b.left << "," << b.top << " " << b.width << "x" << b.height; }

}  // namespace uitest
