/*
 * TestMainForm is a main form whose behaviour tests steer and observe. A test fills the shared
 * script before the form is created; the constructor and Initialize() follow it, failing on
 * request. Otherwise Initialize() passes the user information on to the form's TBrokers object,
 * and the event handlers count their calls and publish what they saw.
 */
#include "tests/runtime/TestMainForm.h"

#include "platform/core/Exceptions.h"
#include "runtime/Brokers.h"

using plat::Variant;
using plat::WideString;

namespace runtimetest {

// There is one script for the whole library copy, and it keeps its settings from one form to the
// next, so a test that changes it must also reset it.
TestMainFormScript& NextTestMainForm() {
  static TestMainFormScript script;
  return script;
}

TestMainForm::TestMainForm(plat::Component* owner) : plat::ui::Form(owner), script_(NextTestMainForm()) {
  // Thrown before the counter below is raised, so a refused form uses up no build number.
  if (script_.failConstruction) throw plat::Exception(u"TestMainForm: construction refused");
  SetName(u"frmTsti01");
  // The build number counts the forms made by this copy of the library.
  static int formsMade = 0;
  FProgver = u"1.0.0." + plat::IntToStr(++formsMade);
  FBrain = new TBrokers(*this);
  OnShow = plat::NotifyEvent::Bind<&TestMainForm::FormShow>(this);
  OnHide = plat::NotifyEvent::Bind<&TestMainForm::FormHide>(this);
  OnClose = plat::ui::CloseEvent::Bind<&TestMainForm::FormClose>(this);
  OnDestroy = plat::NotifyEvent::Bind<&TestMainForm::FormDestroy>(this);
}

namespace {

// Element i of the array, Unassigned beyond its end.
Variant Item(const Variant& a, int i) {
  const int low = plat::VarArrayLowBound(a, 1);
  const int high = plat::VarArrayHighBound(a, 1);
  // The index counts from the array's own lower bound: with bounds 1 to 3, index 0 reads a[1] and
  // index 3 gives Unassigned. It must not be negative, since only the upper end is checked.
  return i + low <= high ? a[i + low] : Variant();
}

// Anything that is no array counts as 0, so a missing system list fails the length check in
// Initialize().
int Count(const Variant& a) {
  return plat::VarIsArray(a) ? plat::VarArrayHighBound(a, 1) - plat::VarArrayLowBound(a, 1) + 1 : 0;
}

}  // namespace

bool TestMainForm::Initialize(const Variant& xUserInfo) {
  ++InitializeCalls;
  FClassMessageID = 0;
  FClassMessage.clear();
  if (script_.failInitialize) {
    FClassMessageID = script_.failMessageID;
    FClassMessage = script_.failMessage;
    return false;
  }
  if (!plat::VarIsArray(xUserInfo)) {
    FClassMessage = u"TestMainForm: the user information is no array";
    return false;
  }
  TBrokers& brain = *FBrain;
  brain.SetUserID(Item(xUserInfo, 0).ToString());
  brain.SetCompanyID(Item(xUserInfo, 1).ToString());
  brain.SetDataBase(Item(xUserInfo, 2).ToString());
  brain.SetProgramID(kTestProgramID);
  // The root form takes the language from the client configuration.
  brain.SetLanguage(brain.FStavorC_self.Language.empty() ? WideString(u"CHT") : brain.FStavorC_self.Language);

  const Variant sysList = Item(xUserInfo, 4);
  // By now the broker already holds the user, company and database, so a form that fails here is
  // partly filled.
  if (Count(sysList) < 5) {
    brain.ZqMessage(u"E", u"000038");
    FClassMessageID = kShortSysListMessageID;
    FClassMessage = u"E-000038";
    Close();
    return false;
  }
  // The address is taken only together with a computer name; an address alone is ignored.
  if (Count(xUserInfo) >= 7 && !Item(xUserInfo, 6).IsEmptyOrNull()) {
    brain.SetComputerIP(Item(xUserInfo, 5).ToString());
    brain.SetComputerName(Item(xUserInfo, 6).ToString());
  }
  const Variant workType = Item(xUserInfo, 7);
  brain.SetWorkType(workType.IsEmptyOrNull() ? wt_Unknow : static_cast<TWorkType>(workType.ToInt()));
  const Variant counterCode = Item(xUserInfo, 8);
  brain.SetCounterCode(counterCode.IsEmptyOrNull() ? WideString(u"PellamParamNull") : counterCode.ToString());

  // The identity and language are set before these calls, and the caption is read after them.
  brain.StartComponent();
  brain.LoadSystemVar();
  SetCaption(brain.GetFormCaption());
  return true;
}

// Stores the work style at each call, so a test sees how often and in which state it ran.
void TestMainForm::SetButtomState() { ButtomStates.push_back(FWorkStyle); }

void TestMainForm::FormShow(plat::Component*) {
  ++OwnShowCalls;
  // Packs the state found at show time into one array, which lets a test prove what was set before
  // the form appeared.
  FActionResult = plat::VarArrayOf({static_cast<int>(FSetAction), FActionData, FCondition,
                                    static_cast<int>(FWorkStyle.Bits()), static_cast<int>(ButtomStates.size())});
  FReturnCode = OwnShowCalls;
}

void TestMainForm::FormHide(plat::Component*) { ++OwnHideCalls; }

void TestMainForm::FormClose(plat::Component*, plat::ui::CloseAction& Action) {
  ++OwnCloseCalls;
  Action = plat::ui::caFree;
}

void TestMainForm::FormDestroy(plat::Component*) {
  if (OnOwnDestroy) OnOwnDestroy(*this);
}

TMainFormContract* CreateTestMainForm(plat::Component* owner) { return plat::Create<TestMainForm>(owner); }

}  // namespace runtimetest
