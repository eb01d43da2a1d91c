// A window's own set-up: BeforeSetupWindow before the framework's set-up,
// SetupWindow after every level of it, for each kind of window a module
// writes, and the same set-up for a window that has neither hook.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "FormsTestSupport.h"
#include "framework/dialogs/ZqDialogCF.h"
#include "framework/double/DoubleCF.h"
#include "framework/double/SimpleBodyCF.h"
#include "framework/single/SingleCF.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/Brokers.h"

namespace formstest {
namespace {

// A business window started as the host starts a library's window.
template <class Base>
class TLibraryWindow : public Base {
 public:
  using Base::Base;
  bool RunsAsLibrary() const override { return true; }
};

// A framework window that tells what the framework's set-up has left in it
// so far, one mark for each level that has one: the login context and the
// rights (the business window), the confirm stamp (header/body), the
// sub-detail mark, and what a dialog takes over from its owner.
template <class Base>
class TSetUpView : public Base {
 public:
  using Base::Base;

  std::string SetUpState() {
    std::ostringstream s;
    if constexpr (std::is_base_of_v<TfrmBase, Base>)
      s << "brain=" << (this->Brain() != nullptr) << " add=" << this->AddPower;
    if constexpr (std::is_base_of_v<TfrmDouble, Base>) s << " confirm=" << U8(this->FConfirmBMP);
    if constexpr (std::is_base_of_v<TfrmSimpleBody, Base>) s << " subdetail=" << this->FIsZqSimpleBodyCF;
    if constexpr (std::is_base_of_v<TfrmZqDialog, Base>) {
      auto* owner = dynamic_cast<TfrmTestOwner*>(this->Owner());
      s << "brain="
        << (!this->Brain                           ? "none"
            : owner && this->Brain == owner->brain ? "owner's"
                                                   : "other")
        << " caption=" << U8(this->Caption());
    }
    return s.str();
  }
};

// A module's window on Base with both hooks, each noting the state it found.
template <class Base, const char16_t* Name>
class THookedWindow : public TSetUpView<Base> {
 public:
  using TSetUpView<Base>::TSetUpView;
  static const plat::ClassInfo& StaticClass() {
    static const plat::ClassInfo& info = plat::ClassBuilder<THookedWindow>(Name, Base::StaticClass()).Register();
    return info;
  }
  const plat::ClassInfo& Class() const override { return StaticClass(); }

  std::vector<std::string> seen;

 protected:
  void BeforeSetupWindow() override { seen.push_back("before: " + this->SetUpState()); }
  void SetupWindow() override { seen.push_back("setup: " + this->SetUpState()); }
};

constexpr char16_t kSingleHooks[] = u"TfrmSingleHooks";
constexpr char16_t kDoubleHooks[] = u"TfrmDoubleHooks";
constexpr char16_t kSubDetailHooks[] = u"TfrmSubDetailHooks";
constexpr char16_t kDialogHooks[] = u"TfrmDialogHooks";

using TSingleHooks = THookedWindow<TLibraryWindow<TfrmSingle>, kSingleHooks>;
using TDoubleHooks = THookedWindow<TLibraryWindow<TfrmDouble>, kDoubleHooks>;
using TSubDetailHooks = THookedWindow<TLibraryWindow<TfrmSimpleBody>, kSubDetailHooks>;
using TDialogHooks = THookedWindow<TfrmZqDialog, kDialogHooks>;

// What a kind's window with hooks noted, and what the set-up left in the
// same kind's window without them.
struct Sights {
  std::vector<std::string> hooked;
  std::string plain;
};

// One after the other: an owner takes one component of a name.
template <class Base, class Hooked>
Sights MakeBoth(plat::Component* owner) {
  Sights sights;
  sights.hooked = plat::Owned<Hooked>(plat::Create<Hooked>(owner))->seen;
  sights.plain = plat::Owned<TSetUpView<Base>>(plat::Create<TSetUpView<Base>>(owner))->SetUpState();
  return sights;
}

class WindowHooksTest : public DialogOwnerTest {};

TEST_F(WindowHooksTest, TheWindowsHookRunsOnceTheFrameworksSetUpOfEveryLevelIsDone) {
  owner->SetCaption(u"訂單維護");
  struct Case {
    const char* kind;
    Sights (*make)(plat::Component* owner);
    bool ownedByTheBusinessWindow;
    std::string before;
    std::string setUp;
  } cases[] = {
      {"single-table", &MakeBoth<TLibraryWindow<TfrmSingle>, TSingleHooks>, false, "brain=0 add=0", "brain=1 add=1"},
      {"header/body", &MakeBoth<TLibraryWindow<TfrmDouble>, TDoubleHooks>, false,
       "brain=0 add=0 confirm=", "brain=1 add=1 confirm=CONFIRM"},
      {"sub-detail", &MakeBoth<TLibraryWindow<TfrmSimpleBody>, TSubDetailHooks>, false, "brain=0 add=0 subdetail=0",
       "brain=1 add=1 subdetail=1"},
      {"dialog", &MakeBoth<TfrmZqDialog, TDialogHooks>, true, "brain=none caption=frmZqDialog",
       "brain=owner's caption=訂單維護"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Sights seen = c.make(c.ownedByTheBusinessWindow ? owner : nullptr);
    EXPECT_EQ(seen.hooked, (std::vector<std::string>{"before: " + c.before, "setup: " + c.setUp}));
    // Without hooks the window is set up all the same.
    EXPECT_EQ(seen.plain, c.setUp);
  }
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(WindowHooksTest, AFrameworkSetUpThatFailsLeavesTheWindowsSetUpOut) {
  // A sub-detail window of a main window whose grid no module bound: the
  // framework's set-up refuses it, and the error is shown as the message
  // loop shows one.
  plat::Owned<TLibraryWindow<TfrmDouble>> main(plat::Create<TLibraryWindow<TfrmDouble>>(nullptr));
  plat::Owned<TSubDetailHooks> body(plat::Create<TSubDetailHooks>(main.get()));
  EXPECT_EQ(body->seen, (std::vector<std::string>{"before: brain=0 add=0 subdetail=0"}));
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.kind, plat::ui::mtError);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"TfrmSubDetailHooks"), WideString::npos);
}

}  // namespace
}  // namespace formstest
