/*
 * Reads XML window resources into a root component. The public loaders turn text or files into
 * Sources; ReadSources passes them to the Reader of the root's open ResourceLoad, or to a
 * temporary one. The Reader walks the XML, creates and places components and sets plain properties
 * at once, but keeps references to objects until Finish, which sets them, binds the root's members
 * and ends the loading, in that order. The resource folder and the stack of open loads are static
 * state shared by these functions.
 */
#include "platform/object/Resources.h"

#include <dlfcn.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/core/ScopeExit.h"
#include "platform/object/Collections.h"

namespace plat {

namespace {

// ---- The folder -------------------------------------------------------------------

// Taken when the module is loaded: a module loaded by a relative path is
// found against the folder current at that moment.
std::string ModuleFolder() {
  // Its address lies inside this module, so dladdr reports the file this code was loaded from.
  static const char anchor = 0;
  Dl_info info{};
  std::filesystem::path file;
  // A name without a slash tells nothing about the folder, so it is passed over and the path of
  // the running executable is used below.
  if (dladdr(&anchor, &info) && info.dli_fname && std::string(info.dli_fname).find('/') != std::string::npos)
    file = info.dli_fname;
  std::error_code ec;
  if (file.empty()) file = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (file.empty()) return ".";
  std::filesystem::path abs = std::filesystem::absolute(file, ec);
  // Normalizing comes before the file name is cut off: "/opt/app/../lib/x.so" gives "/opt/lib". If
  // no absolute path can be made, the path is used as found.
  return (ec ? file : abs).lexically_normal().parent_path().string();
}

const std::string g_moduleFolder = ModuleFolder();

struct FolderSetting {
  WideString folder;
  // Tells a folder not chosen yet from one that was set to an empty text.
  bool set = false;
};

FolderSetting& Folder() {
  // Made on first use, so it is also ready for callers that run during static initialization.
  static FolderSetting f;
  return f;
}

// ---- Sources ----------------------------------------------------------------------

struct Source {
  WideString name;
  std::string text;  // UTF-8
};

Source ReadSource(WideView fileName) {
  std::ifstream in(std::filesystem::path(U8(fileName)), std::ios::binary);
  if (!in) throw ResourceError(u"Cannot open the window resource " + WideString(fileName));
  std::ostringstream buf;
  buf << in.rdbuf();
  Source s{WideString(fileName), buf.str()};
  // Drops a UTF-8 byte order mark, so that the text and the parser's offsets into it begin at the
  // first real character.
  if (s.text.size() >= 3 && s.text.compare(0, 3, "\xEF\xBB\xBF") == 0) s.text.erase(0, 3);
  return s;
}

// A missing attribute yields an empty text, so callers cannot tell it from one that is present but
// empty.
WideString Attr(const pugi::xml_node& n, const char* name) { return W(n.attribute(name).value()); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsBlank(const char* s) {
  for (; *s; ++s)
    if (!IsSpace(*s)) return false;
  return true;
}

// The attributes an element keeps for itself; every other attribute of a
// <Form>, <DataModule>, <Component>, <Inherited> or <Item> sets the
// property of its name.
bool IsStructural(std::string_view tag, std::string_view attribute) {
  // Items are not looked up by name or created by class here, so even "name" and "class" on an
  // <Item> set properties of the item.
  if (tag == "Item") return false;
  if (attribute == "name") return true;
  if (attribute == "class") return tag != "Inherited";
  return attribute == "parent" && tag == "Component";
}

// Reads resources into one root as one load: components are made and
// configured, references are kept until everything is read.
class Reader {
 public:
  // Begins the loading of the root; either Finish or the destructor ends it.
  explicit Reader(Component& root) : root_(root) { BeginLoading(root_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() {
    if (!finished_) {
      // A failed read leaves the components usable (and freeable).
      try {
        // An exception must not leave a destructor, least of all while another one is unwinding
        // the stack, hence the catch that drops it.
        EndLoading(root_);
      } catch (...) {
      }
    }
  }

  // expected: the class the resource must declare; nullptr for root's class
  // or an ancestor.
  void Read(const Source& src, const ClassInfo* expected);
  void Finish();

 private:
  // A property of object kind, put off until Finish. The place is stored as text because the XML
  // document it came from is gone by then.
  struct Ref {
    ComponentRef<Component> target;
    WideString property;
    WideString value;
    WideString where;
  };

  [[noreturn]] void Fail(const pugi::xml_node& at, const Component* c, WideView message) const;
  WideString Where(const pugi::xml_node& at, const Component* c) const;
  void ReadBody(const pugi::xml_node& el, Component* target);
  void ReadComponent(const pugi::xml_node& el, Component* container);
  void ReadCollection(const pugi::xml_node& el, Component* target);
  void ReadColumns(const pugi::xml_node& el, Component* target);
  void ReadField(const pugi::xml_node& el, Component* target);
  void Place(const pugi::xml_node& el, Component* c, Component* parent);
  void SetProperty(const pugi::xml_node& el, Component* c, WideView name, const WideString& value, bool event);
  Component* Find(WideView name) const;

  Component& root_;
  // The source being read; null outside Read.
  const Source* src_ = nullptr;
  // Where the lines of src_ start, made on the first Where of a source: a
  // reference names its place when it is read, and counting the lines from
  // the file's start for each one made a large window's read quadratic.
  mutable const Source* lineSource_ = nullptr;
  // Offsets of the newlines in ascending order, as the binary search in Where needs them.
  mutable std::vector<std::ptrdiff_t> lineEnds_;
  std::vector<Ref> refs_;
  bool finished_ = false;
};

WideString Reader::Where(const pugi::xml_node& at, const Component* c) const {
  WideString w = src_ ? src_->name : WideString(u"resource");
  // Without a node or a known offset this is -1, and the message then names the source without a
  // line.
  std::ptrdiff_t offset = at ? at.offset_debug() : -1;
  if (src_ && offset >= 0) {
    if (lineSource_ != src_) {
      lineEnds_.clear();
      for (std::size_t i = 0; i < src_->text.size(); ++i)
        if (src_->text[i] == '\n') lineEnds_.push_back(static_cast<std::ptrdiff_t>(i));
      lineSource_ = src_;
    }
    // The newlines before the offset, plus one.
    const auto before = std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset) - lineEnds_.begin();
    w += u" line " + IntToStr(static_cast<int>(before) + 1);
  }
  if (c) w += u" (" + (c->Name().empty() ? c->ClassName() : c->Name()) + u")";
  return w;
}

void Reader::Fail(const pugi::xml_node& at, const Component* c, WideView message) const {
  throw ResourceError(u"Error reading " + Where(at, c) + u": " + WideString(message));
}

Component* Reader::Find(WideView name) const {
  // The root is tested first because a parent attribute may name it; <Inherited> turns the root
  // down itself.
  if (SameText(root_.Name(), name)) return &root_;
  return root_.FindComponent(name);
}

// May run several times for one root before Finish. Later sources work on the components made by
// earlier ones, which is how a descendant's resource changes what its ancestor's declared.
void Reader::Read(const Source& src, const ClassInfo* expected) {
  // Put back on leaving, by exception too, so that src_ does not keep pointing to a source that is
  // gone.
  ScopeExit source = SaveAndRestore(src_, &src);
  // Where compares sources by address, and a new source may sit where an earlier one was, so the
  // line offsets are discarded here.
  lineSource_ = nullptr;
  pugi::xml_document doc;
  // The extra flag keeps whitespace that is the sole content of an element, so a <Property> or
  // <Line> holding just spaces keeps its value.
  pugi::xml_parse_result ok = doc.load_buffer(src.text.data(), src.text.size(),
                                              pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!ok) {
    // Counted by hand, since a failed parse gives an offset but no node to pass to Where.
    int line = 1;
    for (std::ptrdiff_t i = 0; i < ok.offset && i < static_cast<std::ptrdiff_t>(src.text.size()); ++i)
      if (src.text[static_cast<std::size_t>(i)] == '\n') ++line;
    throw ResourceError(u"Error reading " + src.name + u" line " + IntToStr(line) + u": " + W(ok.description()));
  }
  pugi::xml_node top = doc.document_element();
  std::string tag = top.name();
  if (tag != "Form" && tag != "DataModule")
    Fail(top, nullptr, u"The resource must start with <Form> or <DataModule>, not <" + W(tag) + u">");
  WideString cls = Attr(top, "class");
  if (cls.empty()) Fail(top, nullptr, u"The resource names no class");
  // An expected class must be matched itself; without one, a resource written for an ancestor of
  // the root's class is accepted as well.
  if (expected ? !SameText(cls, expected->Name()) : !root_.InheritsFrom(cls))
    Fail(top, nullptr,
         u"The resource belongs to " + cls + u", not to " + (expected ? expected->Name() : root_.ClassName()));
  WideString name = Attr(top, "name");
  // The comparison is exact, so a change of case alone is still applied. A resource without a name
  // leaves the root's name as it is.
  if (!name.empty() && name != root_.Name()) {
    try {
      root_.SetName(name);
    } catch (const Exception& e) {
      Fail(top, nullptr, e.Message());
    }
  }
  ReadBody(top, &root_);
}

void Reader::ReadBody(const pugi::xml_node& el, Component* target) {
  // Attributes first, in their order, as if they were the first <Property>
  // elements; a property is set one way only, so that no reader of the
  // resource has to know which of two values wins.
  std::vector<WideString> byAttribute;
  for (pugi::xml_attribute a : el.attributes()) {
    // Skipped here because the callers read these attributes themselves.
    if (IsStructural(el.name(), a.name())) continue;
    WideString name = W(a.name());
    for (const WideString& seen : byAttribute)
      if (SameText(seen, name)) Fail(el, target, u"Property " + name + u" is set twice");
    byAttribute.push_back(name);
    SetProperty(el, target, name, W(a.value()), false);
  }
  auto setByElement = [&](const pugi::xml_node& n, const WideString& name) {
    for (const WideString& seen : byAttribute)
      if (SameText(seen, name))
        Fail(n, target, u"Property " + name + u" is set both by an attribute and by <" + W(n.name()) + u">");
  };
  for (pugi::xml_node n : el.children()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      // Blank text is just the layout between elements; anything else is taken for a mistake in
      // the resource.
      if (!IsBlank(n.value())) Fail(n, target, u"Unexpected text \"" + Trim(W(n.value())) + u"\"");
      continue;
    }
    if (n.type() != pugi::node_element) continue;
    std::string tag = n.name();
    if (tag == "Property") {
      WideString value;
      // The value attribute comes before the content. Otherwise an element as first child selects
      // the <Line> form, and failing that the text is taken, so an empty <Property> sets an empty
      // value.
      if (n.attribute("value")) {
        value = Attr(n, "value");
      } else if (n.first_child().type() == pugi::node_element) {
        // A flag and not value.empty() decides on the separator, so that an empty opening line
        // survives: an empty <Line> followed by one with "b" gives "\r\nb".
        bool first = true;
        for (pugi::xml_node line : n.children()) {
          if (line.type() != pugi::node_element) continue;
          if (std::string(line.name()) != "Line") Fail(line, target, u"A property holds <Line> elements only");
          if (!first) value += u"\r\n";
          value += W(line.text().get());
          first = false;
        }
      } else {
        value = W(n.text().get());
      }
      setByElement(n, Attr(n, "name"));
      SetProperty(n, target, Attr(n, "name"), value, false);
    } else if (tag == "Event") {
      setByElement(n, Attr(n, "name"));
      SetProperty(n, target, Attr(n, "name"), Attr(n, "handler"), true);
    } else if (tag == "Component") {
      ReadComponent(n, target);
    } else if (tag == "Collection") {
      ReadCollection(n, target);
    } else if (tag == "Columns") {
      ReadColumns(n, target);
    } else if (tag == "Field") {
      ReadField(n, target);
    } else if (tag == "Inherited") {
      WideString name = Attr(n, "name");
      // Finds components made so far, from this source or an earlier one, so the ancestor's
      // resource has to be read first.
      Component* c = Find(name);
      if (!c || c == &root_) Fail(n, target, u"There is no component " + name + u" to inherit");
      // Components nested in the <Inherited> element get c as their container and are placed in
      // it.
      ReadBody(n, c);
    } else {
      Fail(n, target, u"Unknown element <" + W(tag) + u">");
    }
  }
}

// container is the component whose element encloses this one. The order matters: create, begin
// loading, name, place, then read the body, so that setters and nested components meet a component
// that already has its name and place.
void Reader::ReadComponent(const pugi::xml_node& el, Component* container) {
  WideString cls = Attr(el, "class");
  WideString name = Attr(el, "name");
  if (cls.empty())
    Fail(el, nullptr, u"A component without a class" + (name.empty() ? WideString() : u" (" + name + u")"));
  const ClassInfo* info = GetClass(cls);
  if (!info)
    Fail(el, nullptr, u"Class " + cls + u" not found" + (name.empty() ? WideString() : u" (component " + name + u")"));
  if (info->IsAbstract()) Fail(el, nullptr, u"Class " + cls + u" cannot be created");
  Component* c = nullptr;
  try {
    // The root is the owner whatever the nesting; container decides the placement alone.
    c = info->Create(&root_);
    BeginLoading(*c);
    if (!name.empty()) c->SetName(name);
  } catch (const Exception& e) {
    // A component whose name was refused is freed again and does not stay behind in the root. When
    // Create itself threw, c is still null.
    if (c) c->Free();
    Fail(el, nullptr, name.empty() ? e.Message() : name + u": " + e.Message());
  }
  WideString parentName = Attr(el, "parent");
  if (!parentName.empty()) {
    // Inside another element the nesting already gives the parent, so a second statement of it is
    // refused.
    if (container != &root_) Fail(el, c, u"A nested component takes no parent attribute");
    Component* p = Find(parentName);
    if (!p) Fail(el, c, u"Parent " + parentName + u" not found (declare it before its children)");
    Place(el, c, p);
  } else if (container != &root_) {
    Place(el, c, container);
  } else if (auto* nested = dynamic_cast<NestedComponent*>(c); nested && nested->PlacedOnRoot()) {
    // A control at the top level goes on the root when the root can hold it.
    try {
      // The result is ignored on purpose of the rule above: a root that declines leaves the
      // component unplaced, whereas Place would report an error.
      nested->SetParentComponent(&root_);
    } catch (const Exception& e) {
      Fail(el, c, e.Message());
    }
  }
  ReadBody(el, c);
}

void Reader::Place(const pugi::xml_node& el, Component* c, Component* parent) {
  try {
    // Falls through to the error both when c is no NestedComponent and when the parent declines
    // it.
    if (auto* nested = dynamic_cast<NestedComponent*>(c); nested && nested->SetParentComponent(parent)) return;
  } catch (const Exception& e) {
    Fail(el, c, e.Message());
  }
  Fail(el, c,
       u"A " + c->ClassName() + u" cannot be placed in " +
           (parent->Name().empty() ? parent->ClassName() : parent->Name()));
}

void Reader::ReadCollection(const pugi::xml_node& el, Component* target) {
  WideString name = Attr(el, "name");
  auto* owner = dynamic_cast<CollectionOwner*>(target);
  // ClearCollection also serves as the test whether the collection exists. As it runs before items
  // are added, a <Collection> in a later source replaces the list of an earlier one and does not
  // extend it.
  if (!owner || !owner->ClearCollection(name))
    Fail(el, target, u"A " + target->ClassName() + u" has no collection " + name);
  for (pugi::xml_node n : el.children()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      if (!IsBlank(n.value())) Fail(n, target, u"Unexpected text in a collection");
      continue;
    }
    if (n.type() != pugi::node_element) continue;
    if (std::string(n.name()) != "Item") Fail(n, target, u"A collection holds <Item> elements only");
    Component* item = owner->AddCollectionItem(name);
    BeginLoading(*item);
    // An item is read like a component, so it may hold properties, events and collections of its
    // own.
    ReadBody(n, item);
  }
}

void Reader::ReadColumns(const pugi::xml_node& el, Component* target) {
  auto* owner = dynamic_cast<FieldColumnOwner*>(target);
  if (!owner) Fail(el, target, u"A " + target->ClassName() + u" has no columns to list");
  // Stays -1 when no band is given. A negative band in the resource is refused, so the two cannot
  // be confused.
  int band = -1;
  for (pugi::xml_attribute a : el.attributes()) {
    if (std::string_view(a.name()) != "band") Fail(el, target, u"<Columns> takes no attribute " + W(a.name()));
    if (!TryStrToInt(W(a.value()), band) || band < 0) Fail(el, target, u"Invalid band \"" + W(a.value()) + u"\"");
  }
  // Text and CDATA pieces are joined before they are split into names, so a name may run across
  // two pieces.
  std::string text;
  for (pugi::xml_node n : el.children()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      text += n.value();
    else if (n.type() == pugi::node_element)
      Fail(n, target, u"A column list holds field names only");
  }
  // Splits at whitespace: " Id  Name " adds Id, then Name, and a blank text adds nothing. Each
  // name found has at least one character, so the loop moves on.
  for (std::size_t at = 0; at < text.size();) {
    if (IsSpace(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    const WideString field = W(std::string_view(text).substr(at, end - at));
    try {
      owner->AddFieldColumn(field, band);
    } catch (const Exception& e) {
      Fail(el, target, e.Message());
    }
    at = end;
  }
}

// Collects the settings as pairs of text and hands them over in one call. Property names are not
// looked up here; an exception from the owner is reported with the place of the element.
void Reader::ReadField(const pugi::xml_node& el, Component* target) {
  auto* owner = dynamic_cast<FieldSettingsOwner*>(target);
  if (!owner) Fail(el, target, u"A " + target->ClassName() + u" makes no fields to set");
  FieldSettings settings{Attr(el, "name"), {}};
  if (Trim(settings.field).empty()) Fail(el, target, u"A <Field> without a name");
  for (pugi::xml_attribute a : el.attributes()) {
    if (std::string_view(a.name()) == "name") continue;
    const WideString name = W(a.name());
    // Compared without regard to case, so Width and width count as the same property.
    for (const auto& [seen, value] : settings.properties)
      if (SameText(seen, name))
        Fail(el, target, u"Property " + name + u" of field " + settings.field + u" is set twice");
    settings.properties.emplace_back(name, W(a.value()));
  }
  for (pugi::xml_node n : el.children())
    if (n.type() == pugi::node_element || (n.type() == pugi::node_pcdata && !IsBlank(n.value())))
      Fail(n, target, u"A <Field> holds its properties as attributes only");
  try {
    owner->AddFieldSettings(std::move(settings));
  } catch (const Exception& e) {
    Fail(el, target, e.Message());
  }
}

// The event flag narrows what <Event> may set. An attribute or a <Property> may name an event too
// and takes the same path.
void Reader::SetProperty(const pugi::xml_node& el, Component* c, WideView name, const WideString& value, bool event) {
  if (name.empty()) Fail(el, c, u"A property without a name");
  const PropInfo* p = c->Class().FindProperty(name);
  if (!p) Fail(el, c, u"Property " + c->ClassName() + u"." + WideString(name) + u" does not exist");
  if (event && p->kind != PropKind::Method) Fail(el, c, u"Property " + WideString(name) + u" is no event");
  if (p->kind == PropKind::Object) {
    // The component named by the value may be declared further on or in a later source, so the
    // reference waits for Finish.
    refs_.push_back(Ref{ComponentRef<Component>(c), WideString(name), value, Where(el, c)});
    return;
  }
  try {
    SetPropertyByName(*c, name, Variant(value));
  } catch (const Exception& e) {
    Fail(el, c, e.Message());
  }
}

// Comes after the last Read. References are set in the order they were read, so for the same
// property the value of a later source wins.
void Reader::Finish() {
  for (const Ref& r : refs_) {
    // An entry whose target reference has become empty is skipped and not treated as an error.
    if (!r.target) continue;
    try {
      SetPropertyByName(*r.target, r.property, Variant(r.value));
    } catch (const Exception& e) {
      // Fail would need a node and src_, and neither is at hand any more, so the stored place is
      // used.
      throw ResourceError(u"Error reading " + r.where + u": " + e.Message());
    }
  }
  // Before Loaded, which may use the members.
  BindMembers(root_);
  // Set before EndLoading, so that the destructor does not end the loading a second time if that
  // call throws.
  finished_ = true;
  EndLoading(root_);
}

// ---- Open loads ---------------------------------------------------------------------

// A ResourceLoad of a root; the reader comes with the first read.
struct OpenLoad {
  Component* root;
  // Null until something is read; an open load by itself does not put the root into its loading
  // state.
  std::unique_ptr<Reader> reader;
};

std::vector<OpenLoad>& OpenLoads() {
  // Used as a stack, with the innermost load at the back.
  static std::vector<OpenLoad> loads;
  return loads;
}

OpenLoad* FindOpenLoad(const Component& root) {
  auto& loads = OpenLoads();
  // Searches from the back, so the innermost load of this root is found. The pointer returned is
  // good until a load is added or removed, as either may move the entries.
  for (auto it = loads.rbegin(); it != loads.rend(); ++it)
    if (it->root == &root) return &*it;
  return nullptr;
}

// Reads the sources into root: into its open load, else as a load of their own.
void ReadSources(Component& root, const std::vector<Source>& sources, const std::vector<const ClassInfo*>& expected) {
  // Within an open load the references stay pending after this call, so resources read by separate
  // calls can refer to each other's components.
  if (OpenLoad* open = FindOpenLoad(root)) {
    if (!open->reader) open->reader = std::make_unique<Reader>(root);
    // Reading may make forms or data modules that open loads of their own.
    Reader* reader = open->reader.get();
    // Goes through reader and not open: a nested load may move the entries of the vector, while
    // the Reader stays where it is on the heap.
    for (std::size_t i = 0; i < sources.size(); ++i) reader->Read(sources[i], expected[i]);
    return;
  }
  // If a read throws, the destructor of r ends the loading and the pending references are dropped.
  Reader r(root);
  for (std::size_t i = 0; i < sources.size(); ++i) r.Read(sources[i], expected[i]);
  r.Finish();
}

}  // namespace

// ---- Folder ---------------------------------------------------------------------------

void SetResourceFolder(WideView folder) {
  Folder().folder = WideString(folder);
  Folder().set = true;
}

WideString ResourceFolder() {
  FolderSetting& f = Folder();
  // The first question without a folder set fixes the module's own folder as the setting.
  if (!f.set) {
    f.folder = W(g_moduleFolder);
    f.set = true;
  }
  return f.folder;
}

WideString ResourceFileName(WideView className) {
  WideString folder = ResourceFolder();
  // "res" and TMain give "res/TMain.xml". An empty folder gets no slash, which would turn the name
  // into one at the file system's root.
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  return folder + WideString(className) + u".xml";
}

// Saves the folder in effect, which settles the default first if none was set. Nested scopes have
// to end in reverse order to restore the right one.
ScopedResourceFolder::ScopedResourceFolder(WideView folder) : saved_(ResourceFolder()) { SetResourceFolder(folder); }

ScopedResourceFolder::~ScopedResourceFolder() { SetResourceFolder(saved_); }

// ---- Loading ----------------------------------------------------------------------------

void LoadResourceText(Component& root, WideView xml, WideView sourceName) {
  ReadSources(root, {Source{WideString(sourceName), U8(xml)}}, {nullptr});
}

void LoadResourceFile(Component& root, WideView fileName) { ReadSources(root, {ReadSource(fileName)}, {nullptr}); }

void InitInheritedComponent(Component& root) {
  std::vector<const ClassInfo*> chain;
  // Inserting at the front puts the most basic class first. For TMain derived from TBase,
  // TBase.xml is read before TMain.xml, so the descendant has the last word.
  for (const ClassInfo* c = &root.Class(); c; c = c->Parent()) chain.insert(chain.begin(), c);
  std::vector<const ClassInfo*> classes;
  std::vector<Source> sources;
  for (const ClassInfo* c : chain) {
    WideString file = ResourceFileName(c->Name());
    std::error_code ec;
    // A class without a resource is passed over; it is an error just when the whole chain has
    // none.
    if (!std::filesystem::is_regular_file(std::filesystem::path(U8(file)), ec)) continue;
    classes.push_back(c);
    // The files are read before any is applied, so one that cannot be opened fails before this
    // call changes the root.
    sources.push_back(ReadSource(file));
  }
  if (sources.empty()) throw ResourceError(u"No window resource for " + root.ClassName() + u" in " + ResourceFolder());
  // Both lists have one entry per file found, so a file must declare the class it is named after.
  ReadSources(root, sources, classes);
}

// Keeps the address of root, which therefore has to outlive this object.
ResourceLoad::ResourceLoad(Component& root) : root_(root) { OpenLoads().push_back(OpenLoad{&root, nullptr}); }

ResourceLoad::~ResourceLoad() {
  auto& loads = OpenLoads();
  for (auto it = loads.end(); it != loads.begin();) {
    --it;
    if (it->root == &root_) {
      // The reader goes with the entry; unfinished, it ends the loading.
      std::unique_ptr<Reader> reader = std::move(it->reader);
      // The entry is removed before the local reader is destroyed, so that code run by the end of
      // loading finds the list without this load.
      loads.erase(it);
      return;
    }
  }
}

void ResourceLoad::Finish() {
  OpenLoad* open = FindOpenLoad(root_);
  if (!open) return;
  // Without a reader no resource was read through this load, but the members still need binding.
  if (Reader* reader = open->reader.get())
    reader->Finish();
  else
    BindMembers(root_);
}

// ---- Binding ----------------------------------------------------------------------------

void BindMembers(Component& root) {
  const std::vector<detail::MemberSlot>* members = root.MemberSlots();
  if (!members) return;
  // Gathered over the whole loop, so that one error names all the members that do not fit. Those
  // that fit are stored even when the call ends in that error.
  WideString problems;
  for (const detail::MemberSlot& m : *members) {
    // An index other than 0 is appended: Label with index 3 looks for "Label3", and with index 0
    // for "Label".
    const WideString name = m.index ? m.name + IntToStr(m.index) : WideString(m.name);
    Component* c = root.FindComponent(name);
    // Null for a missing component as well as for one of the wrong type; c tells the two apart in
    // the message below.
    void* typed = c ? CastToPointee(*c, *m.pointerType) : nullptr;
    if (typed) {
      m.store(m.slot, typed);
      continue;
    }
    const ClassInfo* wanted = ClassOfPointee(*m.pointerType);
    const WideString kind = wanted ? wanted->Name() : WideString(u"class without class information");
    if (!problems.empty()) problems += u"; ";
    if (!c)
      problems += u"no component " + name + u" (" + kind + u")";
    else
      problems += name + u" is a " + c->ClassName() + u", not a " + kind;
  }
  if (!problems.empty())
    throw ResourceError(u"The components of " + root.ClassName() + u" " + root.Name() + u" do not fit its class: " +
                        problems);
}

}  // namespace plat
