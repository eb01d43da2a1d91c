// Ownership, free order, names, look-up and free notification of components.
#include <gtest/gtest.h>

#include "platform/object/ClassBuilder.h"
#include "tests/platform/object/ObjectTestSupport.h"

namespace objecttest {
namespace {

using namespace plat;

// A component that writes its freeing into Events().
class Tracked : public Component {
 public:
  // Declares StaticClass, which is written out by hand below the class.
  PLAT_DECLARE_CLASS()
  Tracked(Component* owner, const char16_t* name) : Component(owner) { SetName(name); }

  // Records removals it is told about.
  std::vector<std::string> told;

 protected:
  // Protected, so tests cannot delete a component directly and go through Free or Owned. The body
  // runs ahead of the base destructor, so the name can still be read.
  ~Tracked() override { Events().push_back("free " + U8(Name())); }
  void BeforeDestruction() override {
    Events().push_back("before " + U8(Name()) + (Destroying() ? " destroying" : ""));
  }
  // Keeps the name as a string and not the pointer, because the component being removed will soon
  // be gone.
  void Notification(Component* c, Operation op) override {
    Component::Notification(c, op);
    if (op == opRemove) told.push_back(U8(c->Name()));
  }
};

// The static local registers the class once, on the first call, and the parent's StaticClass is
// called before that as an argument.
const ClassInfo& Tracked::StaticClass() {
  static const ClassInfo& info = ClassBuilder<Tracked>(u"TTracked", Component::StaticClass()).Abstract().Register();
  return info;
}

class ComponentTest : public ObjectTest {};

// Freeing goes depth first. For b the order is its own "before", then b1 from start to end, then
// "free b". Since "free b" is written at the start of the destructor, the owned components must be
// gone before that destructor begins. Every entry says "destroying" because the mark is set on the
// whole tree first.
TEST_F(ComponentTest, OwnerFreesOwnedComponentsInCreationOrderAfterItsOwnBeforeDestruction) {
  auto* root = new Tracked(nullptr, u"root");
  new Tracked(root, u"a");
  auto* b = new Tracked(root, u"b");
  new Tracked(b, u"b1");
  new Tracked(root, u"c");
  root->Free();
  EXPECT_EQ(Events(), (std::vector<std::string>{"before root destroying", "before a destroying", "free a",
                                                "before b destroying", "before b1 destroying", "free b1", "free b",
                                                "before c destroying", "free c", "free root"}));
}

TEST_F(ComponentTest, ComponentFreedEarlyLeavesItsOwnersListAndSiblingsAreTold) {
  auto* root = new Tracked(nullptr, u"root");
  auto* a = new Tracked(root, u"a");
  auto* b = new Tracked(root, u"b");
  auto* c = new Tracked(root, u"c");
  // Removing b moves c from index 2 to 1, and the sibling a is told although it never asked for a
  // notification.
  b->Free();
  ASSERT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(root->Components(0), a);
  EXPECT_EQ(root->Components(1), c);
  EXPECT_EQ(c->ComponentIndex(), 1);
  EXPECT_EQ(a->told, std::vector<std::string>{"b"});
  // Drops the entries written for b, so that the list below shows only what root frees. A second
  // freeing of b would appear there.
  Events().clear();
  root->Free();
  EXPECT_EQ(Events(), (std::vector<std::string>{"before root destroying", "before a destroying", "free a",
                                                "before c destroying", "free c", "free root"}));
}

TEST_F(ComponentTest, ComponentsIndexOutOfRangeRaisesBoundsError) {
  Owned<Tracked> root(new Tracked(nullptr, u"root"));
  new Tracked(root.get(), u"a");
  // With one owned component only index 0 is valid, so this is the first index past the end.
  EXPECT_THROW(root->Components(1), plat::BoundsError);
  EXPECT_THROW(root->Components(-1), plat::BoundsError);
}

TEST_F(ComponentTest, FindComponentIgnoresCaseAndSearchesOnlyOwnedComponents) {
  Owned<Tracked> root(new Tracked(nullptr, u"root"));
  auto* edit = new Tracked(root.get(), u"edName");
  new Tracked(edit, u"inner");
  EXPECT_EQ(root->FindComponent(u"EDNAME"), edit);
  EXPECT_EQ(root->FindComponent(u"edname"), edit);
  // inner belongs to edit, not to root, and the search does not go down into owned components.
  EXPECT_EQ(root->FindComponent(u"inner"), nullptr);
  EXPECT_EQ(root->FindComponent(u""), nullptr);
}

// A window's owner holds hundreds of components and finds them through a
// hashed table: every rename, free and move must keep it true.
TEST_F(ComponentTest, LookUpAmongManyComponentsFollowsRenamesFreesAndMoves) {
  Owned<Tracked> root(new Tracked(nullptr, u"root"));
  Owned<Tracked> other(new Tracked(nullptr, u"other"));
  std::vector<Tracked*> made;
  // Keeps the index equal to the number in the name, so made[42] starts out as ed42.
  for (int i = 0; i < 100; ++i) made.push_back(new Tracked(root.get(), (u"ed" + IntToStr(i)).c_str()));
  EXPECT_EQ(root->FindComponent(u"ED42"), made[42]);  // builds the table

  // A rename has to remove the old key as well as add the new one; otherwise ed42 would still lead
  // to this component.
  made[42]->SetName(u"edRenamed");
  EXPECT_EQ(root->FindComponent(u"ed42"), nullptr);
  EXPECT_EQ(root->FindComponent(u"EDRENAMED"), made[42]);
  made[43]->SetName(u"ed42");  // the freed name may be taken again
  EXPECT_EQ(root->FindComponent(u"ed42"), made[43]);
  // The clash is found without regard to case, and the refused rename must leave ed44 in the table
  // under its old name.
  EXPECT_THROW(made[44]->SetName(u"edrenamed"), ComponentError);
  EXPECT_EQ(root->FindComponent(u"ed44"), made[44]);

  // From here on made[10] points to a freed object and is not used again. Its name can be given to
  // a new component.
  made[10]->Free();
  EXPECT_EQ(root->FindComponent(u"ed10"), nullptr);
  auto* late = new Tracked(root.get(), u"ed10");
  EXPECT_EQ(root->FindComponent(u"ed10"), late);

  // A move changes the look-up of both owners, and moving back must restore the first one.
  other->InsertComponent(made[20]);
  EXPECT_EQ(root->FindComponent(u"ed20"), nullptr);
  EXPECT_EQ(other->FindComponent(u"ed20"), made[20]);
  root->InsertComponent(made[20]);
  EXPECT_EQ(root->FindComponent(u"ed20"), made[20]);

  // Without a name the component is still owned but can no longer be looked up.
  made[30]->SetName(u"");
  EXPECT_EQ(root->FindComponent(u"ed30"), nullptr);
  EXPECT_EQ(root->FindComponent(u"ed99"), made[99]);
}

TEST_F(ComponentTest, NamesMustBeIdentifiersAndUniqueWithinTheOwner) {
  Owned<Tracked> root(new Tracked(nullptr, u"root"));
  auto* a = new Tracked(root.get(), u"edA");
  auto* b = new Tracked(root.get(), u"edB");
  // Differs from edA only in case, which still counts as a duplicate. The failed call leaves the
  // old name in place.
  EXPECT_THROW(b->SetName(u"EDA"), ComponentError);
  EXPECT_EQ(b->Name(), u"edB");
  // One case for each rule: a leading digit, a space, a hyphen and a dot. A leading underscore is
  // accepted below.
  for (const char16_t* bad : {u"1ed", u"ed name", u"ed-1", u"ed.x"})
    EXPECT_THROW(a->SetName(bad), ComponentError) << U8(bad);
  a->SetName(u"_ed1");
  EXPECT_EQ(a->Name(), u"_ed1");
  b->SetName(u"");  // unnamed components are allowed, several of them
  a->SetName(u"");
  EXPECT_EQ(root->FindComponent(u"edB"), nullptr);
}

TEST_F(ComponentTest, InsertComponentMovesOwnershipAndRejectsDuplicateNames) {
  Owned<Tracked> first(new Tracked(nullptr, u"first"));
  Owned<Tracked> second(new Tracked(nullptr, u"second"));
  auto* x = new Tracked(first.get(), u"x");
  new Tracked(second.get(), u"dup");
  second->InsertComponent(x);
  EXPECT_EQ(x->Owner(), second.get());
  EXPECT_EQ(first->ComponentCount(), 0);
  auto* dup = new Tracked(first.get(), u"dup");
  // The refusal must come before ownership changes, so dup still belongs to first afterwards.
  EXPECT_THROW(second->InsertComponent(dup), ComponentError);
  EXPECT_EQ(dup->Owner(), first.get());
  EXPECT_THROW(x->InsertComponent(second.get()), ComponentError);  // would own its owner
}

TEST_F(ComponentTest, FreeNotificationTellsTheWatcherAndEitherSideMayGoFirst) {
  Owned<Tracked> watcher(new Tracked(nullptr, u"watcher"));
  auto* watched = new Tracked(nullptr, u"watched");
  // The caller is the one to be told when the argument is freed. Neither owns the other here.
  watcher->FreeNotification(watched);
  watched->Free();
  EXPECT_EQ(watcher->told, std::vector<std::string>{"watched"});

  auto* other = new Tracked(nullptr, u"other");
  auto* early = new Tracked(nullptr, u"early");
  early->FreeNotification(other);
  early->Free();  // must drop its link, or freeing other would reach a freed watcher
  other->Free();
}

TEST_F(ComponentTest, ComponentRefBecomesNullWhenItsComponentIsFreed) {
  auto* c = new Tracked(nullptr, u"c");
  ComponentRef<Tracked> ref(c);
  // The copy must follow the component by itself: both references have to become null when it is
  // freed, not just the first.
  ComponentRef<Tracked> copy = ref;
  EXPECT_EQ(copy.Get(), c);
  c->Free();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
}

// Sees, while its own BeforeDestruction runs, whether a component it owns is
// already marked as being destroyed.
class Probe : public Tracked {
 public:
  using Tracked::Tracked;
  // Both pointers must be set before the probe is freed, as BeforeDestruction uses them unchecked.
  // The result goes to a variable of the test because the probe no longer exists when it is read.
  Component* watch = nullptr;
  bool* seen = nullptr;

 protected:
  // Does not call the inherited method, so a probe writes no "before" entry.
  void BeforeDestruction() override { *seen = watch->Destroying(); }
};

TEST_F(ComponentTest, BeingDestroyedStateIsSetOnTheComponentAndEverythingItOwnsBeforeAnyEvent) {
  auto* probe = new Probe(nullptr, u"probe");
  auto* child = new Tracked(probe, u"child");
  bool seen = false;
  probe->watch = child;
  probe->seen = &seen;
  EXPECT_FALSE(child->Destroying());
  // The probe's BeforeDestruction is the first to run, so a true value there means the child was
  // marked before any component got its event.
  probe->Free();
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace objecttest
