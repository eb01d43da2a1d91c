/*
 * Keeps the registry of component classes and gives access to their properties, handlers and
 * message entries by name. Code announced through ClassUnit is queued while libraries load and
 * runs on the first look-up by name or listing, filling the registry that the later look-ups read.
 * Look-ups in a class walk from it towards its ancestors, and for properties an index of the whole
 * chain is cached per class. The functions that set properties by name find the property through
 * that index, turn the variant into the form its kind needs, and only then call the stored setter.
 * Names of components and handlers are resolved from the lookup root of the component's owner
 * chain. The caches and lists carry no locks, so everything here belongs on one thread.
 */
#include "platform/object/ClassInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/object/Component.h"

namespace plat {

namespace {

// The function-local static exists from the first call on, so a finder can be set at any time,
// even while other static objects are still being constructed.
GlobalComponentFinder& GlobalFinder() {
  static GlobalComponentFinder f = nullptr;
  return f;
}

Component* FindGlobalComponent(WideView name) {
  GlobalComponentFinder f = GlobalFinder();
  return f ? f(name) : nullptr;
}

// Owns every registered class, in the order of registration. The map's pointers stay valid when
// the vector grows, because only the unique_ptrs move, not the ClassInfo objects.
struct Registry {
  std::vector<std::unique_ptr<ClassInfo>> classes;
  std::map<WideString, const ClassInfo*> byName;  // upper-case name
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Reads the registry as it stands and does not run waiting units; GetClass does that first.
const ClassInfo* Lookup(WideView name) {
  auto& m = Reg().byName;
  auto it = m.find(UpperCase(name));
  return it == m.end() ? nullptr : it->second;
}

// Counts the properties added to any class: an index built before the
// last one may miss it (it may belong to an ancestor) or point at a moved
// one. Classes are built and looked up on the one thread components live on.
unsigned gPropertyGeneration = 0;

}  // namespace

// One class's cached view of its chain. The pointers lead into the props_ vectors of the class and
// its ancestors, so an index may be used only while its generation equals gPropertyGeneration.
struct ClassInfo::PropIndex {
  unsigned generation = 0;
  std::unordered_map<WideView, const PropInfo*, TextHash, TextEq> byName;
};

// ---- Class units -----------------------------------------------------------------

namespace {

struct Units {
  std::vector<void (*)()> pending;
  bool running = false;
};

// ClassUnit objects in other source files may be constructed before this file's statics, so the
// list has to come into being on first use.
Units& UnitList() {
  static Units u;
  return u;
}

}  // namespace

// Only queues the function. Nothing is registered during static initialization, when other statics
// the unit relies on may not exist yet.
ClassUnit::ClassUnit(void (*registerClasses)()) { UnitList().pending.push_back(registerClasses); }

// A unit registers classes, and registering a class may look another up, so
// a unit that runs does not start the others again: they follow in order.
void EnsureClassUnits() {
  Units& u = UnitList();
  // A look-up made by a running unit returns here at once and sees only the classes registered so
  // far.
  if (u.running) return;
  u.running = true;
  try {
    while (!u.pending.empty()) {
      void (*unit)() = u.pending.front();
      // Removed before it runs: a unit that throws is not run again, and a unit announced
      // meanwhile is appended and picked up by the same loop.
      u.pending.erase(u.pending.begin());
      unit();
    }
  } catch (...) {
    // Without this reset every later call would return early and the remaining units would never
    // run.
    u.running = false;
    throw;
  }
  u.running = false;
}

void SetGlobalComponentFinder(GlobalComponentFinder finder) { GlobalFinder() = finder; }

namespace {

// Appends the place to the reason, as in "Property is read-only (TEdit.MaxLength)". Since it never
// returns, callers need no return statement after it.
[[noreturn]] void Fail(const Component& c, WideView prop, WideView why) {
  throw PropertyError(WideString(why) + u" (" + c.ClassName() + u"." + WideString(prop) + u")");
}

// Value names are tried before digits. With the names alNone and alTop, " alTop " and "1" both
// give 1, while "2" and -1 are refused, so the result is always a valid index into valueNames.
int EnumOrdinal(const Component& c, const PropInfo& p, const Variant& v) {
  if (v.IsString()) {
    WideString s = Trim(v.ToString());
    for (std::size_t i = 0; i < p.valueNames.size(); ++i)
      if (SameText(p.valueNames[i], s)) return static_cast<int>(i);
    int n = 0;
    if (!TryStrToInt(s, n)) Fail(c, p.name, u"Invalid property value '" + s + u"'");
    if (n < 0 || n >= static_cast<int>(p.valueNames.size())) Fail(c, p.name, u"Invalid property value '" + s + u"'");
    return n;
  }
  int n = v.ToInt();
  if (n < 0 || n >= static_cast<int>(p.valueNames.size())) Fail(c, p.name, u"Invalid property value " + IntToStr(n));
  return n;
}

std::int64_t SetBits(const Component& c, const PropInfo& p, const Variant& v) {
  if (!v.IsString()) {
    std::int64_t bits = v.ToInt64();
    // One bit is allowed per name: three names give 8 - 1 = 7, so the value 8 is refused. From 63
    // names on the shift and subtraction would overflow a signed 64-bit integer, so the mask
    // becomes all ones and only the sign test remains.
    std::int64_t allowed = p.valueNames.size() >= 63 ? -1 : (std::int64_t{1} << p.valueNames.size()) - 1;
    if (bits < 0 || (bits & ~allowed) != 0) Fail(c, p.name, u"Invalid property value " + IntToStr(bits));
    return bits;
  }
  WideString s = Trim(v.ToString());
  if (!s.empty() && s.front() == u'[') {
    // This also refuses a lone "[", whose last character is not "]", so size() - 2 below cannot
    // wrap around.
    if (s.back() != u']') Fail(c, p.name, u"Invalid property value '" + s + u"'");
    s = s.substr(1, s.size() - 2);
  }
  std::int64_t bits = 0;
  std::size_t start = 0;
  // The last item sets comma to s.size() and start one past it, which ends the loop. For "a,b"
  // start goes 0, 2, 4. Empty items are skipped, so empty text or "[]" gives the empty set.
  while (start <= s.size()) {
    std::size_t comma = s.find(u',', start);
    if (comma == WideString::npos) comma = s.size();
    WideString item = Trim(WideView(s).substr(start, comma - start));
    if (!item.empty()) {
      bool found = false;
      for (std::size_t i = 0; i < p.valueNames.size(); ++i)
        if (SameText(p.valueNames[i], item)) {
          bits |= std::int64_t{1} << i;
          found = true;
        }
      if (!found) Fail(c, p.name, u"Invalid set member '" + item + u"'");
    }
    start = comma + 1;
  }
  return bits;
}

// The reverse of the text branch of SetBits: with the names fsBold and fsItalic, bits 3 give
// "fsBold,fsItalic". Bits beyond the names are left out.
WideString SetText(const PropInfo& p, std::int64_t bits) {
  WideString out;
  for (std::size_t i = 0; i < p.valueNames.size(); ++i)
    if (bits & (std::int64_t{1} << i)) {
      if (!out.empty()) out += u',';
      out += p.valueNames[i];
    }
  return out;
}

// Empty text means no reference and gives nullptr; a name that is not found raises PropertyError,
// so the caller can tell the two apart.
Component* ResolveComponent(Component& c, const PropInfo& p, WideView name) {
  if (name.empty()) return nullptr;
  Component* root = LookupRoot(c);
  std::size_t dot = name.find(u'.');
  if (dot != WideView::npos) {
    // The root's own data module first, then a window of the application.
    WideView head = name.substr(0, dot);
    Component* top = root ? root->FindComponent(head) : nullptr;
    if (!top) top = FindGlobalComponent(head);
    // Only the first dot splits the name; the rest goes to FindComponent whole. Once the head is
    // found, a missing rest is an error and no other window is tried.
    Component* found = top ? top->FindComponent(name.substr(dot + 1)) : nullptr;
    if (!found) Fail(c, p.name, u"Component " + WideString(name) + u" not found");
    return found;
  }
  // The root's own name comes first, then the components it finds, then the application's windows,
  // so a component in the same form hides a window of the same name.
  if (root) {
    if (SameText(root->Name(), name)) return root;
    if (Component* found = root->FindComponent(name)) return found;
  }
  if (Component* found = FindGlobalComponent(name)) return found;
  Fail(c, p.name, u"Component " + WideString(name) + u" not found");
}

}  // namespace

const char16_t* PropKindName(PropKind k) {
  switch (k) {
    case PropKind::Integer: return u"Integer";
    case PropKind::Text: return u"Text";
    case PropKind::Enumeration: return u"Enumeration";
    case PropKind::Boolean: return u"Boolean";
    case PropKind::Float: return u"Float";
    case PropKind::Set: return u"Set";
    case PropKind::Object: return u"Object";
    case PropKind::Method: return u"Method";
    case PropKind::Variant: return u"Variant";
  }
  return u"";
}

// Object and Method properties keep their setters in fields of their own, so testing set alone
// would report them as read-only.
bool PropInfo::ReadOnly() const {
  switch (kind) {
    case PropKind::Object: return !setObject;
    case PropKind::Method: return !setMethod;
    default: return !set;
  }
}

// ---- ClassInfo -----------------------------------------------------------------

ClassInfo::ClassInfo(WideString name, const ClassInfo* parent) : name_(std::move(name)), parent_(parent) {}

// Defined here because destroying index_ needs the complete PropIndex, which the header only
// declares.
ClassInfo::~ClassInfo() = default;

bool ClassInfo::InheritsFrom(WideView className) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    if (SameText(c->name_, className)) return true;
  return false;
}

// Compares identity rather than names, so it holds only for the very same ClassInfo object.
bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

Component* ClassInfo::Create(Component* owner) const {
  if (!factory_) throw PropertyError(u"Cannot create an instance of the abstract class " + name_);
  Component* c = factory_(owner);
  // Runs after the factory has returned, when the object's constructors, down to the most derived
  // one, are done.
  CompleteConstruction(c);
  return c;
}

void ClassInfo::AddProperty(PropInfo p) {
  // Counted for replacements too. Appending can move every PropInfo in the vector, and the indexes
  // of descendants point into it, so all cached indexes must be rebuilt before their next use.
  ++gPropertyGeneration;
  for (auto& q : props_)
    if (SameText(q.name, p.name)) {
      // Replaced in place, so the property keeps its position in the list.
      q = std::move(p);
      return;
    }
  props_.push_back(std::move(p));
}

// A second method of the same name replaces the first, so a later Handler() call in a ClassBuilder
// chain overrides one the class body published.
void ClassInfo::AddMethod(PublishedMethod m) {
  for (auto& q : methods_)
    if (SameText(q.name, m.name)) {
      q = std::move(m);
      return;
    }
  methods_.push_back(std::move(m));
}

void ClassInfo::AddMessageHandler(MessageEntry m) {
  for (auto& q : messages_)
    if (q.msg == m.msg) {
      q = std::move(m);
      return;
    }
  messages_.push_back(std::move(m));
}

const ClassInfo::PropIndex& ClassInfo::Index() const {
  // The index is trusted only if no class has gained or replaced a property since it was built.
  // The counter is global, so a change to an unrelated class also causes a rebuild, which costs
  // time but not correctness.
  if (index_ && index_->generation == gPropertyGeneration) return *index_;
  auto fresh = std::make_unique<PropIndex>();
  fresh->generation = gPropertyGeneration;
  // The nearest class wins: its name is entered first.
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (const PropInfo& p : c->props_) fresh->byName.emplace(p.name, &p);
  index_ = std::move(fresh);
  return *index_;
}

const PropInfo* ClassInfo::FindProperty(WideView name) const {
  const PropIndex& index = Index();
  const auto it = index.byName.find(name);
  return it == index.byName.end() ? nullptr : it->second;
}

std::vector<const PropInfo*> ClassInfo::Properties() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->parent_) chain.push_back(c);
  std::vector<const PropInfo*> out;
  // Runs from the topmost ancestor down. If the parent publishes Left and Text, and the class Text
  // and MaxLength, the result is Left, the class's own Text, MaxLength.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const PropInfo& p : (*it)->props_) {
      auto same = std::find_if(out.begin(), out.end(), [&](const PropInfo* q) { return SameText(q->name, p.name); });
      if (same != out.end())
        *same = &p;
      else
        out.push_back(&p);
    }
  return out;
}

const PublishedMethod* ClassInfo::FindMethod(WideView name) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (const PublishedMethod& m : c->methods_)
      if (SameText(m.name, name)) return &m;
  return nullptr;
}

// Lists the nearest class first, the opposite of Properties(), and skips an ancestor's method
// whose name is already taken.
std::vector<const PublishedMethod*> ClassInfo::Methods() const {
  std::vector<const PublishedMethod*> out;
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (const PublishedMethod& m : c->methods_)
      if (std::none_of(out.begin(), out.end(), [&](const PublishedMethod* q) { return SameText(q->name, m.name); }))
        out.push_back(&m);
  return out;
}

const MessageEntry* ClassInfo::FindMessageHandler(unsigned msg) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (const MessageEntry& m : c->messages_)
      if (m.msg == msg) return &m;
  return nullptr;
}

// ---- Registry --------------------------------------------------------------------

const ClassInfo& RegisterClassInfo(std::unique_ptr<ClassInfo> info) {
  Registry& r = Reg();
  WideString key = UpperCase(info->Name());
  // Checked before anything is stored, so a refused class leaves the registry as it was.
  if (r.byName.count(key)) throw PropertyError(u"A class named " + info->Name() + u" is registered already");
  // Taken before the move, which leaves info empty.
  const ClassInfo* p = info.get();
  r.classes.push_back(std::move(info));
  r.byName.emplace(std::move(key), p);
  return *p;
}

const ClassInfo& AbstractClass(WideView name, const ClassInfo* parent) {
  // Uses Lookup, so no waiting units run from here. An existing class is returned only if its
  // parent is the same object; the same name under another parent is an error.
  if (const ClassInfo* c = Lookup(name)) {
    if (c->Parent() != parent) throw PropertyError(u"A class named " + WideString(name) + u" is registered already");
    return *c;
  }
  return RegisterClassInfo(std::make_unique<ClassInfo>(WideString(name), parent));
}

const ClassInfo* GetClass(WideView name) {
  // Must precede the look-up, or classes announced but not yet registered would be reported as
  // unknown.
  EnsureClassUnits();
  return Lookup(name);
}

const ClassInfo& FindClass(WideView name) {
  const ClassInfo* c = GetClass(name);
  if (!c) throw ClassNotFoundError(u"Class " + WideString(name) + u" not found");
  return *c;
}

Component* CreateComponent(WideView className, Component* owner) { return FindClass(className).Create(owner); }

std::vector<const ClassInfo*> RegisteredClasses() {
  EnsureClassUnits();
  std::vector<const ClassInfo*> out;
  for (auto& c : Reg().classes) out.push_back(c.get());
  return out;
}

namespace {

// The class a pointer type points to, from the runtime's type information;
// nullptr for a pointer to something else than a class.
const abi::__class_type_info* Pointee(const std::type_info& pointerType) {
  // Relies on the Itanium C++ ABI, where typeid(T*) is a __pointer_type_info that leads to T's own
  // type information. For int* the second cast fails and the result is nullptr.
  const auto* pointer = dynamic_cast<const abi::__pointer_type_info*>(&pointerType);
  return pointer ? dynamic_cast<const abi::__class_type_info*>(pointer->__pointee) : nullptr;
}

}  // namespace

// A member's class may be incomplete where the member is declared, so its
// type information is all there is to cast with: the runtime's own dynamic
// cast does what dynamic_cast<T*> does.
void* CastToPointee(Component& c, const std::type_info& pointerType) {
  const abi::__class_type_info* target = Pointee(pointerType);
  if (!target) return nullptr;
  // The -1 says that nothing is known about how Component lies within the target, so the runtime
  // searches the hierarchy. The result already points at the target object; cast it straight to
  // T*, not by way of Component*.
  return abi::__dynamic_cast(&c, static_cast<const abi::__class_type_info*>(&typeid(Component)), target, -1);
}

const ClassInfo* ClassOfPointee(const std::type_info& pointerType) {
  const abi::__class_type_info* target = Pointee(pointerType);
  if (!target) return nullptr;
  // Holds the first abstract match as a fallback, while a class that can be created is returned as
  // soon as it is met.
  const ClassInfo* found = nullptr;
  for (const ClassInfo* k : RegisteredClasses())
    if (k->CppType() && *k->CppType() == *target) {
      if (!k->IsAbstract()) return k;
      if (!found) found = k;
    }
  return found;
}

// ---- Properties by name ------------------------------------------------------------

const PropInfo& GetPropInfo(const Component& c, WideView name) {
  const PropInfo* p = c.Class().FindProperty(name);
  if (!p) throw PropertyError(u"Property " + c.ClassName() + u"." + WideString(name) + u" does not exist");
  return *p;
}

bool HasProperty(const Component& c, WideView name) { return c.Class().FindProperty(name) != nullptr; }

std::vector<const PropInfo*> PropertyList(const Component& c) { return c.Class().Properties(); }

Component* LookupRoot(Component& c) {
  Component* top = &c;
  for (Component* x = &c; x; x = x->Owner()) {
    if (x->IsLookupRoot()) return x;
    top = x;
  }
  // Reached when no owner is a lookup root. A component without an owner gives itself, so the
  // result is never nullptr.
  return top;
}

// Binds each published method of the root to the root and compares the results with the value. A
// handler bound to another object therefore has no name here, even if that object's class
// publishes it.
WideString MethodName(Component& c, const MethodValue& value) {
  if (!value.Assigned()) return {};
  Component* root = LookupRoot(c);
  if (!root) return {};
  for (const PublishedMethod* m : root->Class().Methods())
    if (m->bind(*root) == value) return m->name;
  return {};
}

Variant GetPropertyByName(const Component& c, WideView name) {
  const PropInfo& p = GetPropInfo(c, name);
  switch (p.kind) {
    case PropKind::Integer:
    case PropKind::Text:
    case PropKind::Boolean:
    case PropKind::Float:
    case PropKind::Variant: return p.get(c);
    case PropKind::Enumeration: {
      // An ordinal outside the names is given as digits: 5 with three names yields "5" instead of
      // an error.
      int n = p.get(c).ToInt();
      if (n >= 0 && n < static_cast<int>(p.valueNames.size()))
        return Variant(p.valueNames[static_cast<std::size_t>(n)]);
      return Variant(IntToStr(n));
    }
    case PropKind::Set: return Variant(SetText(p, p.get(c).ToInt64()));
    case PropKind::Object: {
      Component* o = p.getObject(c);
      return Variant(o ? o->Name() : WideString());
    }
    // The cast is needed because LookupRoot and binding a method take a non-const component.
    case PropKind::Method: return Variant(MethodName(const_cast<Component&>(c), p.getMethod(c)));
  }
  return Variant();
}

void SetPropertyByName(Component& c, WideView name, const Variant& value) {
  const PropInfo& p = GetPropInfo(c, name);
  if (p.ReadOnly()) Fail(c, p.name, u"Property is read-only");
  switch (p.kind) {
    case PropKind::Object:
      // Null clears the reference directly. Empty text does so too, through ResolveComponent,
      // which returns nullptr for it.
      if (value.IsEmptyOrNull()) {
        p.setObject(c, nullptr);
        return;
      }
      SetObjectProperty(c, name, ResolveComponent(c, p, Trim(value.ToString())));
      return;
    case PropKind::Method: {
      WideString handler = value.IsEmptyOrNull() ? WideString() : Trim(value.ToString());
      if (handler.empty()) {
        p.setMethod(c, MethodValue());
        return;
      }
      Component* root = LookupRoot(c);
      // Handlers are looked up in the root's class, not in c's: a button's event names a method of
      // its form, and the handler is bound to that form.
      const PublishedMethod* m = root ? root->Class().FindMethod(handler) : nullptr;
      if (!m) Fail(c, p.name, u"Method " + handler + u" not found");
      MethodValue v = m->bind(*root);
      // Compared before storing, so that the error names the handler and the slot stays untouched.
      if (v.Signature() != p.methodSignature) Fail(c, p.name, u"Method " + handler + u" does not fit the event");
      p.setMethod(c, v);
      return;
    }
    default: break;
  }
  // The value is converted completely before the setter runs, so a value that cannot be converted
  // leaves the property unchanged.
  Variant v;
  try {
    switch (p.kind) {
      case PropKind::Integer: {
        std::int32_t n = 0;
        // A named constant is tried first, and only where the property has names; any other text
        // must convert as a number.
        if (value.IsString() && p.idents && IdentToInt(*p.idents, Trim(value.ToString()), n))
          v = Variant(n);
        else
          v = Variant(value.ToInt());
        break;
      }
      case PropKind::Text: v = Variant(value.ToString()); break;
      case PropKind::Boolean: v = Variant(value.ToBool()); break;
      case PropKind::Float: v = Variant(value.ToDouble()); break;
      case PropKind::Enumeration: v = Variant(EnumOrdinal(c, p, value)); break;
      case PropKind::Set: v = Variant(static_cast<long long>(SetBits(c, p, value))); break;
      case PropKind::Variant: v = value; break;
      default: break;
    }
  } catch (const PropertyError&) {
    // These already name the property. Without this clause the handler below, which catches the
    // base class, would wrap the message a second time.
    throw;
  } catch (const Exception& e) {
    Fail(c, p.name, u"Invalid property value: " + e.Message());
  }
  // Outside the try block, so an exception raised by the setter itself reaches the caller as it
  // is.
  p.set(c, v);
}

Component* GetObjectProperty(const Component& c, WideView name) {
  const PropInfo& p = GetPropInfo(c, name);
  if (p.kind != PropKind::Object) Fail(c, p.name, u"Property is no component reference");
  return p.getObject(c);
}

void SetObjectProperty(Component& c, WideView name, Component* value) {
  const PropInfo& p = GetPropInfo(c, name);
  if (p.kind != PropKind::Object) Fail(c, p.name, u"Property is no component reference");
  if (!p.setObject) Fail(c, p.name, u"Property is read-only");
  // The setters made by ClassBuilder::Object use an unchecked static_cast to the required class,
  // so this test must come before them. A null value needs no test and clears the reference.
  if (const ClassInfo* required = p.ObjectClass(); value && required && !value->InheritsFrom(required->Name()))
    Fail(c, p.name, u"Component " + value->Name() + u" of class " + value->ClassName() + u" is no " + required->Name());
  p.setObject(c, value);
}

MethodValue GetMethodProperty(const Component& c, WideView name) {
  const PropInfo& p = GetPropInfo(c, name);
  if (p.kind != PropKind::Method) Fail(c, p.name, u"Property is no event");
  return p.getMethod(c);
}

void SetMethodProperty(Component& c, WideView name, const MethodValue& value) {
  const PropInfo& p = GetPropInfo(c, name);
  if (p.kind != PropKind::Method) Fail(c, p.name, u"Property is no event");
  // An unassigned value passes whatever its signature, since it only clears the slot.
  if (value.Assigned() && value.Signature() != p.methodSignature)
    Fail(c, p.name, u"The handler does not fit the event");
  p.setMethod(c, value);
}

WideString PropertyText(const Component& c, WideView name) {
  const PropInfo& p = GetPropInfo(c, name);
  if (p.kind == PropKind::Integer) {
    int n = p.get(c).ToInt();
    if (p.idents) {
      // An empty identifier means the value has no name, and the number is written instead.
      WideString id = IntToIdent(*p.idents, n);
      if (!id.empty()) return id;
    }
    return IntToStr(n);
  }
  if (p.kind == PropKind::Variant) {
    const Variant v = p.get(c);
    // Refused before ToString, since an array or object has no text a layout could hold.
    if (v.IsArray() || v.IsDispatch()) Fail(c, p.name, u"The value has no text form");
    return v.ToString();
  }
  return GetPropertyByName(c, name).ToString();
}

}  // namespace plat
