// Properties written as attributes of a resource's elements: the same
// property, conversion, deferred references and errors as a <Property>
// element, on small components of the tests' own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/ClassBuilder.h"
#include "platform/object/Collections.h"
#include "platform/object/Resources.h"
#include "tests/platform/object/ObjectTestSupport.h"

namespace objecttest {
namespace {

using namespace plat;

// Pairs a number with the name a resource may use for it: the text grHigh sets Grade to 9 and 9
// reads back as grHigh, while 3 has no name here and reads back as "3".
constexpr IntIdent kGrades[] = {{1, u"grLow"}, {9, u"grHigh"}};
// The 2 is the number of rows in kGrades and has to change with them.
constexpr IntIdentTable kGradeIdents{kGrades, 2};

// A part whose setters log what they are given, in order. "Size.Width" is
// published under its dotted name, as the grid's columns publish the
// properties of their parts.
class TAttrPart : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit TAttrPart(Component* owner) : Component(owner) {}

  enum Speed { spSlow, spFast };

  int Grade() const { return grade_; }
  // The assignment sits inside the Log argument, so the field already holds the new value when the
  // entry is written. The other logging setters work the same way.
  void SetGrade(int v) { Log(u"Grade", IntToStr(grade_ = v)); }
  const WideString& Label() const { return label_; }
  void SetLabel(WideView v) { Log(u"Label", label_ = WideString(v)); }
  bool Running() const { return running_; }
  void SetRunning(bool v) { Log(u"Running", (running_ = v) ? u"True" : u"False"); }
  Speed GetSpeed() const { return speed_; }
  // Logged as the ordinal, not the name: setting spFast on wheel writes "wheel.Speed=1".
  void SetSpeed(Speed v) { Log(u"Speed", IntToStr(speed_ = v)); }
  unsigned Options() const { return options_; }
  // The options are bits in the order of the published names, so opLoop and opLog together are 1 +
  // 4 and are logged as 5.
  void SetOptions(unsigned v) { Log(u"Options", IntToStr(static_cast<int>(options_ = v))); }
  TAttrPart* Next() const { return next_; }
  // Null is accepted and logged as an empty name. The pointer is a plain reference; the part does
  // not own the one it points to.
  void SetNext(TAttrPart* v) { Log(u"Next", (next_ = v) ? v->Name() : WideString()); }
  const Variant& Payload() const { return payload_; }
  // Not logged, so a test has to read Payload back instead of looking for it in Events().
  void SetPayload(const Variant& v) { payload_ = v; }
  int Width() const { return width_; }
  void SetWidth(int v) { Log(u"Size.Width", IntToStr(width_ = v)); }

  NotifyEvent OnStart;

 private:
  // Entries start with the part's name at the moment of the call. The order test expects
  // "drum.Label=a", which holds only if the loader names a component before it sets the other
  // attributes.
  void Log(const char16_t* what, const WideString& value) {
    Events().push_back(U8(Name() + u"." + what + u"=" + value));
  }
  int grade_ = 0;
  WideString label_;
  bool running_ = false;
  Speed speed_ = spSlow;
  unsigned options_ = 0;
  TAttrPart* next_ = nullptr;
  Variant payload_;
  int width_ = 0;
};

const ClassInfo& TAttrPart::StaticClass() {
  // Built and registered once, on the first call; later calls return the same object. The builder
  // is given the address of kGradeIdents, which is why that table lives at namespace scope.
  static const ClassInfo& info =
      ClassBuilder<TAttrPart>(u"TAttrPart", Component::StaticClass())
          .Integer(u"Grade", &TAttrPart::Grade, &TAttrPart::SetGrade, &kGradeIdents)
          .Text(u"Label", &TAttrPart::Label, &TAttrPart::SetLabel)
          .Boolean(u"Running", &TAttrPart::Running, &TAttrPart::SetRunning)
          .Enumeration(u"Speed", {u"spSlow", u"spFast"}, &TAttrPart::GetSpeed, &TAttrPart::SetSpeed)
          .Set(u"Options", {u"opLoop", u"opQuiet", u"opLog"}, &TAttrPart::Options, &TAttrPart::SetOptions)
          .Object(u"Next", &TAttrPart::Next, &TAttrPart::SetNext)
          .VariantProp(u"Payload", &TAttrPart::Payload, &TAttrPart::SetPayload)
          .Integer(u"Size.Width", &TAttrPart::Width, &TAttrPart::SetWidth)
          .Method(u"OnStart", &TAttrPart::OnStart)
          .Register();
  return info;
}

// An item of the machine's collection "Slots".
class TAttrSlot : public CollectionItem {
 public:
  PLAT_DECLARE_CLASS()
  explicit TAttrSlot(Component* owner) : CollectionItem(owner) {}
  // Defined further down, because it reads the slots of TAttrMachine, which is not yet a complete
  // type here.
  int Index() const override;
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v; }

 private:
  int width_ = 0;
};

const ClassInfo& TAttrSlot::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TAttrSlot>(u"TAttrSlot", CollectionItem::StaticClass())
                                     .Integer(u"Width", &TAttrSlot::Width, &TAttrSlot::SetWidth)
                                     .Register();
  return info;
}

// The root: names in the parts' properties are looked up here, and its
// handler is what their events are set to by name.
class TAttrMachine : public Component, public CollectionOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit TAttrMachine(Component* owner) : Component(owner) {}

  bool IsLookupRoot() const override { return true; }
  void PartStart(Component* Sender) { Events().push_back("start " + U8(Sender->Name())); }

  // Called for an item of a named collection. The name is compared without regard to case, and
  // null tells the caller that this machine has no such collection. The new slot has the machine
  // as its owner; the vector just records it in order of creation.
  Component* AddCollectionItem(WideView collection) override {
    if (!SameText(collection, u"Slots")) return nullptr;
    slots.push_back(Create<TAttrSlot>(this));
    return slots.back();
  }
  // Frees the slots before dropping the pointers, so the vector is left without dangling entries.
  // False means the name is not a collection of this machine.
  bool ClearCollection(WideView collection) override {
    if (!SameText(collection, u"Slots")) return false;
    for (TAttrSlot* s : slots) s->Free();
    slots.clear();
    return true;
  }

  // Plain pointers to slots owned by the machine as components. A slot's place here is its index,
  // so a slot freed by another route than ClearCollection must also be taken out.
  std::vector<TAttrSlot*> slots;
};

// Searches the owner's list for this slot. The answer is -1 when the owner is no TAttrMachine or
// the slot is not listed, which is also the case while it is being created, since
// AddCollectionItem appends it after Create returns.
int TAttrSlot::Index() const {
  auto* machine = dynamic_cast<TAttrMachine*>(Owner());
  for (std::size_t i = 0; machine && i < machine->slots.size(); ++i)
    if (machine->slots[i] == this) return static_cast<int>(i);
  return -1;
}

const ClassInfo& TAttrMachine::StaticClass() {
  static const ClassInfo& info = ClassBuilder<TAttrMachine>(u"TAttrMachine", Component::StaticClass())
                                     .Handler<&TAttrMachine::PartStart>(u"PartStart")
                                     .Register();
  return info;
}

// The resources below name TAttrPart and TAttrMachine as text in their class attributes, so the
// classes have to be registered before a test reads one.
PLAT_REGISTER_CLASS(TAttrPart);
PLAT_REGISTER_CLASS(TAttrSlot);
PLAT_REGISTER_CLASS(TAttrMachine);

class ResourceAttributesTest : public ObjectTest {
 protected:
  // A machine with the resource read into it.
  Owned<TAttrMachine> Read(const std::string& xml) {
    Owned<TAttrMachine> m(Create<TAttrMachine>(nullptr));
    m->SetName(u"machine");
    LoadResourceText(*m, W(xml), u"test.xml");
    // The caller takes ownership; the parts and slots go when the machine does.
    return m;
  }
  // The message of the error reading the resource raises; empty when none.
  std::string Fault(const std::string& xml) {
    // A fresh machine for each text, so a load that stopped halfway leaves nothing behind for the
    // next case.
    Owned<TAttrMachine> m(Create<TAttrMachine>(nullptr));
    m->SetName(u"machine");
    try {
      LoadResourceText(*m, W(xml), u"test.xml");
    } catch (const ResourceError& e) {
      // A failed load must still end the loading state, or the component would go on behaving as
      // if it were being read.
      EXPECT_FALSE(m->Loading()) << xml;
      return U8(e.Message());
    }
    // Reached when the load succeeds. The empty text then differs from the expected message, so a
    // case that wrongly raises nothing fails. Errors of another type than ResourceError are not
    // caught here and fail the test themselves.
    return {};
  }
};

// One place a property is set, as an attribute and as an element.
struct Written {
  const char* what;
  // Pasted straight after name="drum" in the start tag, so it has to begin with a space.
  const char* byAttribute;
  // Pasted as the content of the drum element.
  const char* byElement;
  const char16_t* component;  // where the value lands
  const char16_t* property;
  const char16_t* expected;  // PropertyText afterwards
};

TEST_F(ResourceAttributesTest, AnAttributeSetsThePropertyAsAPropertyElementWithItsTextDoes) {
  // wheel is declared after drum: a reference by attribute waits for the end.
  const auto part = [](const std::string& attrs, const std::string& body) {
    // Exactly one of the two arguments is filled in each call. An empty body closes drum as a
    // self-closing tag, so the attribute form has no child elements at all.
    return "<Form class=\"TAttrMachine\">\n  <Component class=\"TAttrPart\" name=\"drum\"" + attrs +
           (body.empty() ? "/>" : ">" + body + "</Component>") +
           "\n  <Component class=\"TAttrPart\" name=\"wheel\"/>\n</Form>";
  };
  const std::vector<Written> cases = {
      {"number", " Grade=\"3\"", "<Property name=\"Grade\">3</Property>", u"drum", u"Grade", u"3"},
      {"named constant", " Grade=\"grHigh\"", "<Property name=\"Grade\">grHigh</Property>", u"drum", u"Grade",
       u"grHigh"},
      {"text kept as written", " Label=\" A &amp; B \"", "<Property name=\"Label\"> A &amp; B </Property>", u"drum",
       u"Label", u" A & B "},
      {"boolean", " Running=\"True\"", "<Property name=\"Running\">True</Property>", u"drum", u"Running", u"True"},
      {"enumeration", " Speed=\"spFast\"", "<Property name=\"Speed\">spFast</Property>", u"drum", u"Speed", u"spFast"},
      {"set", " Options=\"[opLoop,opLog]\"", "<Property name=\"Options\">[opLoop,opLog]</Property>", u"drum",
       u"Options", u"opLoop,opLog"},
      {"reference declared later", " Next=\"wheel\"", "<Property name=\"Next\">wheel</Property>", u"drum", u"Next",
       u"wheel"},
      {"variant as text", " Payload=\"12\"", "<Property name=\"Payload\">12</Property>", u"drum", u"Payload", u"12"},
      {"dotted name", " Size.Width=\"80\"", "<Property name=\"Size.Width\">80</Property>", u"drum", u"Size.Width",
       u"80"},
      {"event", " OnStart=\"PartStart\"", "<Event name=\"OnStart\" handler=\"PartStart\"/>", u"drum", u"OnStart",
       u"PartStart"},
      {"any letter case", " label=\"x\"", "<Property name=\"label\">x</Property>", u"drum", u"Label", u"x"},
  };
  for (const Written& c : cases) {
    // Each form is read into its own machine, so a value set by one cannot make the other pass.
    for (const std::string& xml : {part(c.byAttribute, ""), part("", c.byElement)}) {
      Owned<TAttrMachine> m = Read(xml);
      // Comparing the layout text covers all kinds with one check: Options holds 5 and reads
      // "opLoop,opLog", Next holds a pointer and reads "wheel".
      EXPECT_EQ(U8(PropertyText(*m->FindComponent(c.component), c.property)), U8(c.expected)) << c.what << "\n" << xml;
    }
  }

  // The root, an opened component and a collection item take attributes too.
  Owned<TAttrMachine> m = Read(R"(<Form class="TAttrMachine" Tag="7">
  <Component class="TAttrPart" name="drum" Label="old"/>
  <Inherited name="drum" Label="new" OnStart="PartStart"/>
  <Collection name="Slots"><Item Width="200"/><Item/></Collection>
</Form>)");
  // The root's class attribute picks no property, while Tag beside it is set on the machine that
  // was passed in.
  EXPECT_EQ(m->Tag(), 7);
  auto* drum = dynamic_cast<TAttrPart*>(m->FindComponent(u"drum"));
  ASSERT_NE(drum, nullptr);
  // The Inherited element reopens the drum declared above it, so its Label replaces "old" instead
  // of making a second part.
  EXPECT_EQ(drum->Label(), u"new");
  drum->OnStart(drum);
  // Just the last entry is compared, because the log still holds what the setters wrote during all
  // the loads above.
  EXPECT_EQ(Events().back(), "start drum");
  ASSERT_EQ(m->slots.size(), 2u);
  EXPECT_EQ(m->slots[0]->Width(), 200);
  // An Item without attributes still adds a slot, which keeps its default width.
  EXPECT_EQ(m->slots[1]->Width(), 0);
}

TEST_F(ResourceAttributesTest, AttributesAreSetFirstInTheirOrderThenTheElementsAndReferencesLast) {
  Read(R"(<Form class="TAttrMachine">
  <Component class="TAttrPart" name="drum" Next="wheel" Label="a" Grade="2">
    <Property name="Running">True</Property>
    <Property name="Size.Width">5</Property>
  </Component>
  <Component class="TAttrPart" name="wheel" Speed="spFast"/>
</Form>)");
  // Next stands first among drum's attributes but is logged last, as wheel does not exist until
  // the second component is read. Label and Grade keep the order written, drum's elements follow,
  // then wheel's own attribute. The machine Read returned is already gone here; the log outlives
  // it.
  EXPECT_EQ(Events(), (std::vector<std::string>{"drum.Label=a", "drum.Grade=2", "drum.Running=True",
                                                "drum.Size.Width=5", "wheel.Speed=1", "drum.Next=wheel"}));
}

struct BadAttribute {
  const char* what;
  // Line breaks in these texts are part of the test, since they decide the line number expected in
  // the message.
  const char* xml;
  const char* message;  // the whole message after "Error reading "
};

TEST_F(ResourceAttributesTest, AFaultOfAnAttributeNamesTheFileTheLineTheComponentAndTheProperty) {
  const std::vector<BadAttribute> cases = {
      {"unknown property",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\" Colour=\"1\"/></Form>",
       "test.xml line 2 (drum): Property TAttrPart.Colour does not exist"},
      {"unknown property of the root", "<Form class=\"TAttrMachine\" Colour=\"1\"/>",
       "test.xml line 1 (machine): Property TAttrMachine.Colour does not exist"},
      {"unknown property of an item",
       "<Form class=\"TAttrMachine\">\n<Collection name=\"Slots\">\n<Item Colour=\"1\"/></Collection></Form>",
       "test.xml line 3 (TAttrSlot): Property TAttrSlot.Colour does not exist"},
      {"an element's own attribute elsewhere",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\"/>\n"
       "<Inherited name=\"drum\" class=\"TAttrPart\"/></Form>",
       "test.xml line 3 (drum): Property TAttrPart.class does not exist"},
      {"bad value",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\" Speed=\"spWarp\"/></Form>",
       "test.xml line 2 (drum): Invalid property value 'spWarp' (TAttrPart.Speed)"},
      {"unknown handler",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\" OnStart=\"PartJump\"/></Form>",
       "test.xml line 2 (drum): Method PartJump not found (TAttrPart.OnStart)"},
      {"reference to no component",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\"\n Next=\"gear\"/></Form>",
       "test.xml line 2 (drum): Component gear not found (TAttrPart.Next)"},
      {"attribute and property",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\" Label=\"a\">\n"
       "<Property name=\"label\">b</Property></Component></Form>",
       "test.xml line 3 (drum): Property label is set both by an attribute and by <Property>"},
      {"attribute and event",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\" OnStart=\"PartStart\">\n"
       "<Event name=\"OnStart\" handler=\"PartStart\"/></Component></Form>",
       "test.xml line 3 (drum): Property OnStart is set both by an attribute and by <Event>"},
      {"two attributes",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\" Label=\"a\" LABEL=\"b\"/></Form>",
       "test.xml line 2 (drum): Property LABEL is set twice"},
      {"a column list of no view",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\">\n<Columns>A "
       "B</Columns></Component></Form>",
       "test.xml line 3 (drum): A TAttrPart has no columns to list"},
      {"a field setting of no dataset",
       "<Form class=\"TAttrMachine\">\n<Component class=\"TAttrPart\" name=\"drum\">\n<Field name=\"A\" "
       "Label=\"a\"/></Component></Form>",
       "test.xml line 3 (drum): A TAttrPart makes no fields to set"},
  };
  // The comparison takes in the whole message, so a change of wording in the loader has to be made
  // in this table too.
  for (const BadAttribute& c : cases) EXPECT_EQ(Fault(c.xml), std::string("Error reading ") + c.message) << c.what;
}

}  // namespace
}  // namespace objecttest
