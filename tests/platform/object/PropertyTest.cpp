// Published properties by name, handlers as values, and the class registry,
// on small components of the tests' own: what window resources and the
// run-time designer rely on before any control exists.
#include <gtest/gtest.h>

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/platform/object/ObjectTestSupport.h"

namespace objecttest {
namespace {

using namespace plat;

using CountEvent = Event<void(Component* Sender, int& Count)>;

constexpr IntIdent kSizes[] = {{1, u"szSmall"}, {10, u"szLarge"}};
constexpr IntIdentTable kSizeIdents{kSizes, 2};

// A part of a machine, publishing a property of every kind.
class TTestPart : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit TTestPart(Component* owner) : Component(owner) {}

  enum Speed { spSlow, spFast, spFull };

  int Count() const { return count_; }
  void SetCount(int v) { count_ = v; }
  int Serial() const { return 42; }
  const WideString& Label() const { return label_; }
  void SetLabel(WideView v) { label_ = WideString(v); }
  bool Running() const { return running_; }
  void SetRunning(bool v) { running_ = v; }
  double Ratio() const { return ratio_; }
  void SetRatio(double v) { ratio_ = v; }
  Speed GetSpeed() const { return speed_; }
  void SetSpeed(Speed v) { speed_ = v; }
  unsigned Options() const { return options_; }
  void SetOptions(unsigned v) { options_ = v; }
  TTestPart* Next() const { return next_; }
  void SetNext(TTestPart* v) { next_ = v; }
  const Variant& Payload() const { return payload_; }
  void SetPayload(const Variant& v) { payload_ = v; }

  NotifyEvent OnStart;
  CountEvent OnCount;

 private:
  int count_ = 0;
  WideString label_;
  bool running_ = false;
  double ratio_ = 0;
  Speed speed_ = spSlow;
  unsigned options_ = 0;
  TTestPart* next_ = nullptr;
  Variant payload_;
};

const ClassInfo& TTestPart::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TTestPart>(u"TTestPart", Component::StaticClass())
          .Integer(u"Count", &TTestPart::Count, &TTestPart::SetCount, &kSizeIdents)
          .Integer(u"Serial", &TTestPart::Serial)
          .Text(u"Label", &TTestPart::Label, &TTestPart::SetLabel)
          .Boolean(u"Running", &TTestPart::Running, &TTestPart::SetRunning)
          .Float(u"Ratio", &TTestPart::Ratio, &TTestPart::SetRatio)
          .Enumeration(u"Speed", {u"spSlow", u"spFast", u"spFull"}, &TTestPart::GetSpeed, &TTestPart::SetSpeed)
          .Set(u"Options", {u"opLoop", u"opQuiet", u"opLog"}, &TTestPart::Options, &TTestPart::SetOptions)
          .Object(u"Next", &TTestPart::Next, &TTestPart::SetNext)
          .VariantProp(u"Payload", &TTestPart::Payload, &TTestPart::SetPayload)
          .Method(u"OnStart", &TTestPart::OnStart)
          .Method(u"OnCount", &TTestPart::OnCount)
          .Register();
  return info;
}

// A part that publishes one property more and its label and payload again,
// read-only.
class TTestGear : public TTestPart {
 public:
  PLAT_DECLARE_CLASS()
  explicit TTestGear(Component* owner) : TTestPart(owner) {}
  int Teeth() const { return 12; }
};

const ClassInfo& TTestGear::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TTestGear>(u"TTestGear", TTestPart::StaticClass())
                                     .Integer(u"Teeth", &TTestGear::Teeth)
                                     .Text(u"Label", &TTestPart::Label)
                                     .VariantProp(u"Payload", &TTestPart::Payload)
                                     .Register();
  return info;
}

// The machine owning the parts: the names in their properties are looked up
// here, and its published handlers are what their events are set to by name,
// as in a window resource.
class TTestMachine : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit TTestMachine(Component* owner) : Component(owner) {}

  bool IsLookupRoot() const override { return true; }
  void AfterConstruction() override {
    Events().push_back("constructed, owned by " + (Owner() ? U8(Owner()->Name()) : std::string("none")));
  }

  void PartStart(Component* Sender) { Events().push_back("start " + U8(Sender->Name())); }
  void PartStop(Component* Sender) { Events().push_back("stop " + U8(Sender->Name())); }
  void PartCount(Component* Sender, int& Count) { Count = 7; }
};

const ClassInfo& TTestMachine::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TTestMachine>(u"TTestMachine", Component::StaticClass())
                                     .Handler<&TTestMachine::PartStart>(u"PartStart")
                                     .Handler<&TTestMachine::PartStop>(u"PartStop")
                                     .Handler<&TTestMachine::PartCount>(u"PartCount")
                                     .Register();
  return info;
}

// Known by name before the first look-up, as a module's classes are.
PLAT_REGISTER_CLASS(TTestPart);
PLAT_REGISTER_CLASS(TTestGear);
PLAT_REGISTER_CLASS(TTestMachine);

class PropertyTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    machine.reset(plat::Create<TTestMachine>(nullptr));
    machine->SetName(u"machine");
    belt = Part(u"belt");
    wheel = Part(u"wheel");
    Events().clear();
  }
  TTestPart* Part(const char16_t* name) {
    auto* p = plat::Create<TTestPart>(machine.get());
    p->SetName(name);
    return p;
  }

  Owned<TTestMachine> machine;
  TTestPart* belt = nullptr;
  TTestPart* wheel = nullptr;
};

struct PropCase {
  const char16_t* property;
  Variant value;
  Variant expected;  // as GetPropertyByName answers it
};

TEST_F(PropertyTest, EveryKindIsWrittenAndReadByNameInTheFormsALayoutUses) {
  const std::vector<PropCase> cases = {
      // Integer, also by a constant name where the property has names
      {u"Count", Variant(5), Variant(5)},
      {u"count", Variant(u"12"), Variant(12)},
      {u"Count", Variant(u"szLarge"), Variant(10)},
      {u"Tag", Variant(u"-3"), Variant(-3)},
      // Text, Boolean and Float
      {u"Label", Variant(u"傳送帶"), Variant(u"傳送帶")},
      {u"Running", Variant(u"True"), Variant(true)},
      {u"RUNNING", Variant(0), Variant(false)},
      {u"Ratio", Variant(u"2.5"), Variant(2.5)},
      // Enumeration, by name in any case or by ordinal
      {u"Speed", Variant(u"spFast"), Variant(u"spFast")},
      {u"Speed", Variant(u"SPFULL"), Variant(u"spFull")},
      {u"Speed", Variant(0), Variant(u"spSlow")},
      // Set, by names (bracketed or not) or by bits
      {u"Options", Variant(u"[opLoop, opLog]"), Variant(u"opLoop,opLog")},
      {u"Options", Variant(u"opQuiet"), Variant(u"opQuiet")},
      {u"Options", Variant(2), Variant(u"opQuiet")},
      {u"Options", Variant(u"[]"), Variant(u"")},
      // Object, by the name of a component of the lookup root, or the root
      {u"Next", Variant(u"wheel"), Variant(u"wheel")},
      {u"Next", Variant(u""), Variant(u"")},
      // Variant, kept as given: digits stay a text, an array an array
      {u"Payload", Variant(u"12"), Variant(u"12")},
      {u"Payload", Variant(12), Variant(12)},
      {u"Payload", Variant(2.5), Variant(2.5)},
      {u"Payload", Variant::Null(), Variant::Null()},
      {u"Payload", VarArrayOf({Variant(1), Variant(u"a")}), VarArrayOf({Variant(1), Variant(u"a")})},
      // Method, by the name of a published handler of the lookup root
      {u"OnStart", Variant(u"PartStart"), Variant(u"PartStart")},
      {u"OnCount", Variant(u"partcount"), Variant(u"PartCount")},
      {u"OnStart", Variant(u""), Variant(u"")},
  };
  for (const auto& c : cases) {
    belt->SetPropertyByName(c.property, c.value);
    EXPECT_TRUE(belt->GetPropertyByName(c.property).Identical(c.expected))
        << U8(c.property) << " = " << belt->GetPropertyByName(c.property);
  }
}

TEST_F(PropertyTest, WritingByNameActsThroughTheSetterAndTheEventSlot) {
  belt->SetPropertyByName(u"Next", Variant(u"wheel"));
  EXPECT_EQ(belt->Next(), wheel);
  belt->SetPropertyByName(u"Speed", Variant(u"spFull"));
  EXPECT_EQ(belt->GetSpeed(), TTestPart::spFull);
  belt->SetPropertyByName(u"Options", Variant(u"opLoop,opLog"));
  EXPECT_EQ(belt->Options(), 5u);
  belt->SetPropertyByName(u"Count", Variant(u"szLarge"));
  EXPECT_EQ(PropertyText(*belt, u"Count"), u"szLarge") << "a value with a name is written by its name";
  belt->SetPropertyByName(u"Count", Variant(3));
  EXPECT_EQ(PropertyText(*belt, u"Count"), u"3");

  belt->SetPropertyByName(u"OnStart", Variant(u"PartStart"));
  belt->OnStart(belt);
  belt->SetPropertyByName(u"OnCount", Variant(u"PartCount"));
  int count = 0;
  belt->OnCount(belt, count);
  EXPECT_EQ(Events(), std::vector<std::string>{"start belt"});
  EXPECT_EQ(count, 7);
}

struct BadCase {
  const char16_t* property;
  Variant value;
};

TEST_F(PropertyTest, RefusedNamesAndValuesRaisePropertyErrorAndLeaveThePropertyAsItWas) {
  belt->SetPropertyByName(u"Count", Variant(4));
  belt->SetPropertyByName(u"Speed", Variant(u"spFast"));
  belt->SetPropertyByName(u"Options", Variant(u"opLog"));
  belt->SetPropertyByName(u"Next", Variant(u"wheel"));
  belt->SetPropertyByName(u"OnStart", Variant(u"PartStart"));
  const std::vector<BadCase> cases = {
      {u"NoSuchProperty", Variant(1)},
      {u"Count", Variant(u"four")},
      {u"Count", Variant(u"szHuge")},
      {u"Serial", Variant(1)},  // read-only
      {u"Speed", Variant(u"spWarp")},
      {u"Speed", Variant(3)},
      {u"Options", Variant(u"[opLoop,opNoise]")},
      {u"Options", Variant(8)},
      {u"Options", Variant(u"[opLoop")},
      {u"Next", Variant(u"chain")},    // no such component
      {u"Next", Variant(u"machine")},  // the root is no part
      {u"OnStart", Variant(u"NoHandler")},
      {u"OnStart", Variant(u"PartCount")},  // the handler does not fit the event
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.property));
    EXPECT_THROW(belt->SetPropertyByName(c.property, c.value), PropertyError);
  }
  EXPECT_EQ(belt->Count(), 4);
  EXPECT_EQ(belt->GetSpeed(), TTestPart::spFast);
  EXPECT_EQ(belt->Options(), 4u);
  EXPECT_EQ(belt->Next(), wheel);
  EXPECT_EQ(belt->GetPropertyByName(u"OnStart").ToString(), u"PartStart");
  EXPECT_THROW(belt->GetPropertyByName(u"NoSuchProperty"), PropertyError);
  EXPECT_FALSE(belt->HasProperty(u"NoSuchProperty"));
  EXPECT_TRUE(belt->HasProperty(u"ratio"));
}

TEST_F(PropertyTest, ADescendantListsItsAncestorsPropertiesFirstAndKeepsTheRepublishedOnesPlace) {
  Component* gear = CreateComponent(u"TTestGear", machine.get());
  gear->SetName(u"gear");
  std::vector<WideString> names;
  for (const PropInfo* p : gear->PropertyList()) names.push_back(p->name);
  EXPECT_EQ(names,
            (std::vector<WideString>{u"Name", u"Tag", u"Count", u"Serial", u"Label", u"Running", u"Ratio", u"Speed",
                                     u"Options", u"Next", u"Payload", u"OnStart", u"OnCount", u"Teeth"}));
  EXPECT_TRUE(GetPropInfo(*gear, u"Label").ReadOnly()) << "the descendant's definition counts";
  EXPECT_FALSE(GetPropInfo(*belt, u"Label").ReadOnly());
  EXPECT_EQ(GetPropInfo(*gear, u"Speed").valueNames.size(), 3u);
  EXPECT_EQ(GetPropInfo(*gear, u"Next").kind, PropKind::Object);
  EXPECT_EQ(GetPropInfo(*gear, u"Next").ObjectClass(), &TTestPart::StaticClass());
  EXPECT_EQ(GetPropInfo(*gear, u"OnCount").kind, PropKind::Method);
  EXPECT_EQ(GetPropInfo(*gear, u"Options").kind, PropKind::Set);
  EXPECT_EQ(GetPropInfo(*gear, u"Payload").kind, PropKind::Variant);
  EXPECT_TRUE(GetPropInfo(*gear, u"Payload").ReadOnly());
  EXPECT_FALSE(GetPropInfo(*belt, u"Payload").ReadOnly());
  // A gear is a part, so it may be another part's next.
  belt->SetPropertyByName(u"Next", Variant(u"gear"));
  EXPECT_EQ(belt->Next(), gear);
}

TEST_F(PropertyTest, AVariantValueTravelsByNameUnchangedAndHasALayoutTextOnlyWhenScalar) {
  EXPECT_EQ(WideString(PropKindName(PropKind::Variant)), u"Variant");

  // Read from one component and written to another, as the designer's undo
  // does: the same array, not a text made of it.
  const Variant rows = VarArrayOf({VarArrayOf({Variant(u"COP"), Variant(u"Y")}), Variant(3)});
  belt->SetPayload(rows);
  wheel->SetPropertyByName(u"Payload", belt->GetPropertyByName(u"Payload"));
  EXPECT_TRUE(wheel->Payload().Identical(rows)) << wheel->Payload();

  EXPECT_THROW(PropertyText(*belt, u"Payload"), PropertyError) << "an array has no text in a layout";
  belt->SetPayload(Variant(2.5));
  EXPECT_EQ(PropertyText(*belt, u"Payload"), u"2.5");
  belt->SetPayload(Variant::Null());
  EXPECT_EQ(PropertyText(*belt, u"Payload"), u"");

  // Read-only in a descendant: refused, the value stays.
  Component* gear = CreateComponent(u"TTestGear", machine.get());
  static_cast<TTestPart*>(gear)->SetPayload(Variant(7));
  EXPECT_THROW(gear->SetPropertyByName(u"Payload", Variant(8)), PropertyError);
  EXPECT_TRUE(gear->GetPropertyByName(u"Payload").Identical(Variant(7)));
}

TEST_F(PropertyTest, ALayoutGivesAVariantPropertyItsTextAsAText) {
  LoadResourceText(*machine,
                   uR"(<Form class="TTestMachine">
  <Component class="TTestPart" name="drum">
    <Property name="Payload">12</Property>
  </Component>
</Form>)");
  auto* drum = dynamic_cast<TTestPart*>(machine->FindComponent(u"drum"));
  ASSERT_NE(drum, nullptr);
  EXPECT_TRUE(drum->Payload().Identical(Variant(u"12"))) << drum->Payload();
}

TEST_F(PropertyTest, EventValuesCopyBetweenComponentsAndCompare) {
  belt->OnStart = NotifyEvent::Bind<&TTestMachine::PartStart>(machine.get());

  MethodValue v = GetMethodProperty(*belt, u"OnStart");
  EXPECT_TRUE(v.Assigned());
  EXPECT_EQ(v.Object(), machine.get());
  SetMethodProperty(*wheel, u"OnStart", v);
  EXPECT_TRUE(wheel->OnStart == belt->OnStart);
  EXPECT_EQ(GetMethodProperty(*wheel, u"OnStart"), v);

  // Saved, cleared and put back, it is the same handler again.
  MethodValue saved = GetMethodProperty(*wheel, u"OnStart");
  SetMethodProperty(*wheel, u"OnStart", MethodValue());
  EXPECT_FALSE(wheel->OnStart.Assigned());
  EXPECT_FALSE(GetMethodProperty(*wheel, u"OnStart") == saved);
  SetMethodProperty(*wheel, u"OnStart", saved);
  wheel->OnStart(wheel);
  EXPECT_EQ(Events(), std::vector<std::string>{"start wheel"});

  // A handler bound by name is the same value as one bound in code; another
  // handler of the same kind is not.
  EXPECT_EQ(belt->GetPropertyByName(u"OnStart").ToString(), u"PartStart");
  belt->SetPropertyByName(u"OnStart", Variant(u"PartStart"));
  EXPECT_EQ(GetMethodProperty(*belt, u"OnStart"), v);
  belt->SetPropertyByName(u"OnStart", Variant(u"PartStop"));
  EXPECT_FALSE(GetMethodProperty(*belt, u"OnStart") == v);

  // Another event kind refuses the value; a plain callable has no name.
  EXPECT_THROW(SetMethodProperty(*belt, u"OnCount", v), PropertyError);
  wheel->OnStart = NotifyEvent::From([](Component*) {});
  MethodValue lambda = GetMethodProperty(*wheel, u"OnStart");
  EXPECT_FALSE(lambda == v);
  SetMethodProperty(*belt, u"OnStart", lambda);
  EXPECT_TRUE(belt->OnStart == wheel->OnStart);
  EXPECT_EQ(belt->GetPropertyByName(u"OnStart").ToString(), u"");
}

TEST_F(PropertyTest, ClassesAreCreatedByNameWithTheirOwnerUnlessUnknownOrAbstract) {
  Component* c = CreateComponent(u"ttestmachine", machine.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), u"TTestMachine");
  EXPECT_EQ(c->Owner(), machine.get());
  EXPECT_EQ(machine->Components(machine->ComponentCount() - 1), c);
  Owned<Component> loose(CreateComponent(u"TTestMachine", nullptr));
  EXPECT_EQ(loose->Owner(), nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"constructed, owned by machine", "constructed, owned by none"}))
      << "construction is completed before the caller gets the component";
  EXPECT_EQ(CreateComponent(u"TTestGear", machine.get())->ClassName(), u"TTestGear");

  try {
    CreateComponent(u"TNoSuchClass", machine.get());
    FAIL() << "no error";
  } catch (const ClassNotFoundError& e) {
    EXPECT_EQ(e.Message(), u"Class TNoSuchClass not found");
  }
  EXPECT_EQ(GetClass(u"TNoSuchClass"), nullptr);
  EXPECT_THROW(CreateComponent(u"TPersistent", machine.get()), PropertyError);
}

TEST_F(PropertyTest, RegisteringAClassNameTwiceIsRefused) {
  EnsureClassUnits();
  EXPECT_THROW(ClassBuilder<TTestPart>(u"ttestpart", Component::StaticClass()).Register(), PropertyError);
  EXPECT_THROW(ClassBuilder<TTestPart>(u"TComponent", Component::StaticClass()).Register(), PropertyError);
  // A class standing in the chain only is made once; asked again with the
  // same parent it is the same class, with another parent it is refused.
  const ClassInfo& base = AbstractClass(u"TTestBase", &Component::StaticClass());
  EXPECT_EQ(&AbstractClass(u"TTESTBASE", &Component::StaticClass()), &base);
  EXPECT_THROW(AbstractClass(u"TTestBase", &TTestPart::StaticClass()), PropertyError);
  EXPECT_THROW(AbstractClass(u"TTestGear", &Component::StaticClass()), PropertyError);
}

TEST_F(PropertyTest, TheClassChainAnswersByNameWithoutRegardToCase) {
  const ClassInfo& gear = FindClass(u"TTestGear");
  WideString chain;
  for (const ClassInfo* c = &gear; c; c = c->Parent()) chain += u";" + c->Name();
  EXPECT_EQ(chain, u";TTestGear;TTestPart;TComponent;TPersistent;TObject");
  for (const char16_t* ancestor : {u"TTestGear", u"ttestpart", u"TCOMPONENT", u"TObject"})
    EXPECT_TRUE(gear.InheritsFrom(ancestor)) << U8(ancestor);
  EXPECT_FALSE(gear.InheritsFrom(u"TTestMachine"));
  EXPECT_FALSE(FindClass(u"TTestPart").InheritsFrom(u"TTestGear"));
  EXPECT_TRUE(gear.InheritsFrom(TTestPart::StaticClass()));
}

// The look-up by name stays true to the chain as it grows: a property
// added to an ancestor after a descendant was asked is found, a republished
// one takes the descendant's definition, a replaced one the new definition,
// and names fold as SameText folds them.
TEST(ClassPropertyLookUp, FollowsTheChainAsItGrows) {
  ClassInfo base(u"TLookUpBase", nullptr);
  ClassInfo derived(u"TLookUpDerived", &base);
  auto add = [](ClassInfo& cls, const char16_t* name, PropKind kind) {
    PropInfo p;
    p.name = name;
    p.kind = kind;
    cls.AddProperty(std::move(p));
  };
  add(base, u"Width", PropKind::Integer);
  ASSERT_NE(derived.FindProperty(u"WIDTH"), nullptr);
  EXPECT_EQ(derived.FindProperty(u"Height"), nullptr);

  add(base, u"Height", PropKind::Integer);
  ASSERT_NE(derived.FindProperty(u"height"), nullptr);
  EXPECT_EQ(derived.FindProperty(u"height")->name, u"Height");

  add(derived, u"width", PropKind::Boolean);
  EXPECT_EQ(derived.FindProperty(u"Width")->kind, PropKind::Boolean);
  EXPECT_EQ(base.FindProperty(u"Width")->kind, PropKind::Integer);

  add(base, u"HEIGHT", PropKind::Enumeration);
  EXPECT_EQ(derived.FindProperty(u"Height")->kind, PropKind::Enumeration);

  // Enough to move the ancestor's properties in memory; every one is still found.
  for (int i = 0; i < 40; ++i) add(base, (u"Extra" + IntToStr(i)).c_str(), PropKind::Integer);
  for (int i = 0; i < 40; ++i) {
    const PropInfo* p = derived.FindProperty(u"EXTRA" + IntToStr(i));
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->name, u"Extra" + IntToStr(i));
  }

  add(base, u"\u03A3um", PropKind::Integer);  // capital sigma
  EXPECT_NE(derived.FindProperty(u"\u03C3UM"), nullptr);
  EXPECT_EQ(derived.FindProperty(u"\u212Aind"), nullptr);
  add(base, u"Kind", PropKind::Integer);
  EXPECT_EQ(derived.FindProperty(u"\u212Aind"), derived.FindProperty(u"kind")) << "the Kelvin sign folds to k";
}

}  // namespace
}  // namespace objecttest
