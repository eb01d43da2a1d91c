#include "framework/root/MT_Doc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_map>

#include "framework/root/CodeConverter.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/Component.h"
#include "platform/os/Paths.h"
#include "platform/ui/PageControls.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::U8;
using plat::W;
using plat::WideString;
using plat::WideView;
using namespace std::string_view_literals;

namespace {

constexpr char kComponents[] = "Components";
constexpr char kComponent[] = "Component";
constexpr char kField[] = "Field";
constexpr char kID[] = "ID";

// The empty document: what a new document and Clear start from.
constexpr char16_t kTemplate[] =
    u"<?xml version=\"1.0\"?><!-- Fenwyk ERP User Settings --><MT_User CompanyID=\"\" ProgID=\"\">"
    u"<Components /></MT_User>";

// Comments and the declaration are kept so that a document reads back as it
// was written; blank text between elements is layout, not a value.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;
// One line, as the layout rows store it; no declaration beyond the
// document's own.
constexpr unsigned kFormatFlags = pugi::format_raw | pugi::format_no_declaration;

std::string Serialize(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", kFormatFlags, pugi::encoding_utf8);
  return out.str();
}

WideString NodeText(const pugi::xml_node& node) { return W(node.text().get()); }

// The element holds the text and nothing else; an empty text leaves it
// empty, so that it is written as an empty element.
void SetNodeText(pugi::xml_node node, WideView text) {
  if (!node) return;
  while (pugi::xml_node child = node.first_child()) node.remove_child(child);
  if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(U8(text).c_str());
}

pugi::xml_node FindOrAdd(pugi::xml_node parent, const char* name) {
  pugi::xml_node node = parent.child(name);
  return node ? node : parent.append_child(name);
}

// The ID is compared as it stands: quotes inside it need no escaping, since
// no path expression is built from it.
pugi::xml_node FindById(const pugi::xml_node& parent, const char* tag, const std::string& id) {
  for (pugi::xml_node node : parent.children(tag)) {
    const pugi::xml_attribute attr = node.attribute(kID);
    if (attr && id == attr.value()) return node;
  }
  return pugi::xml_node();
}

pugi::xml_node FindOrAddById(pugi::xml_node parent, const char* tag, const std::string& id) {
  if (pugi::xml_node node = FindById(parent, tag, id)) return node;
  pugi::xml_node node = parent.append_child(tag);
  node.append_attribute(kID).set_value(id.c_str());
  return node;
}

std::string RequiredId(const pugi::xml_node& node) {
  const pugi::xml_attribute attr = node.attribute(kID);
  if (!attr) throw plat::ConversionError(u"The settings element " + W(node.name()) + u" has no ID");
  return attr.value();
}

bool IsElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

bool IsAscii(WideView text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

bool ReadsAsFalse(WideView value) {
  constexpr WideView kFalse = u"N||FALSE||0"sv;
  // Upper-casing keeps the length: a longer value is no part of the list.
  if (value.empty() || value.size() > kFalse.size()) return false;
  if (!IsAscii(value)) return plat::Pos(plat::UpperCase(value), kFalse) > 0;
  // Every layout stores its Boolean values: an ASCII one needs no tables.
  char16_t upper[kFalse.size()];
  for (std::size_t i = 0; i < value.size(); ++i)
    upper[i] = value[i] >= u'a' && value[i] <= u'z' ? static_cast<char16_t>(value[i] - 32) : value[i];
  return kFalse.find(WideView(upper, value.size())) != WideView::npos;
}

int BoolOrdinal(WideView value) { return ReadsAsFalse(value) ? 0 : 1; }

plat::ui::WinControl* WinControlOf(Component* c) {
  plat::ui::Control* control = c ? c->AsControl() : nullptr;
  return control ? control->AsWinControl() : nullptr;
}

// The text in the characters of the user interface.
WideString UIText(const TCodeConverter* converter, WideView text) {
  return converter ? converter->ConvertUIString(plat::Variant(text)).ToString() : WideString(text);
}

// The container a stored Parent names: the header or footer panel by its
// caption in the user's characters, a container of the form by its name, or
// the header page of that caption (the last, when several share it).
plat::ui::WinControl* StoredParent(Component* form, WideView value, const TCodeConverter* converter) {
  if (value == UIText(converter, u"單頭")) return WinControlOf(form->FindComponent(u"pnlHead"));
  if (value == UIText(converter, u"單尾")) return WinControlOf(form->FindComponent(u"pnlFoot"));
  if (Component* named = form->FindComponent(value)) return WinControlOf(named);
  auto* pages = dynamic_cast<plat::ui::PageControl*>(form->FindComponent(u"pgHead"));
  if (!pages) return nullptr;
  plat::ui::WinControl* found = nullptr;
  for (plat::ui::TabSheet* page : pages->PageList())
    if (page->Caption() == value) found = page;
  return found;
}

// The field a data-aware edit, image combo box or memo shows, as the data
// module owns it (dataset name + field name).
plat::data::Field* ShownField(Component* dataModule, plat::ui::WinControl* control) {
  const bool shows =
      dynamic_cast<plat::dbui::DataEdit*>(control) || dynamic_cast<plat::dbui::DBImageComboBox*>(control);
  auto* binding = shows ? dynamic_cast<plat::dbui::FieldBinding*>(control) : nullptr;
  plat::data::DataSource* source = binding ? binding->DataSource() : nullptr;
  plat::data::DataSet* ds = source ? source->DataSet() : nullptr;
  if (!ds || !dataModule) return nullptr;
  return dynamic_cast<plat::data::Field*>(dataModule->FindComponent(ds->Name() + binding->DataField()));
}

}  // namespace

// ---- The document ------------------------------------------------------------------

struct TMT_Doc::Impl {
  // The parsed bytes, which the document's unchanged nodes point into; it
  // outlives the document, which is declared after it.
  std::string buffer;
  pugi::xml_document doc;
  WideString fileName;
  pugi::xml_node root;
  pugi::xml_node components;
  // The grid views of the form last loaded, whose columns follow the
  // visibility of the header's data-aware controls.
  plat::ComponentRef<plat::dbui::TableView> headView;
  plat::ComponentRef<plat::dbui::TableView> browseView;

  // Parses the bytes into the document and finds its nodes; on failure the
  // document is left without root. The document parses in place and keeps
  // the bytes: a layout of hundreds of elements is read on every opening of
  // its window, and a copy of it for the parser is what the opening would
  // otherwise spend most of its time on.
  void Parse(std::string bytes, pugi::xml_encoding encoding, WideView source) {
    root = components = pugi::xml_node();
    // The nodes point into the buffer: the old document goes before its bytes.
    doc.reset();
    buffer = std::move(bytes);
    const pugi::xml_parse_result result = doc.load_buffer_inplace(buffer.data(), buffer.size(), kParseFlags, encoding);
    if (!result)
      Fail(WideString(source) + u" is no XML document: " + W(result.description()) + u" at offset " +
           plat::IntToStr(result.offset));
    int elements = 0;
    for (const pugi::xml_node& node : doc.children()) elements += IsElement(node) ? 1 : 0;
    if (elements != 1) Fail(WideString(source) + u" is no XML document: it needs exactly one root element");
    root = doc.document_element();
    components = FindOrAdd(root, kComponents);
  }

  [[noreturn]] void Fail(WideString message) {
    doc.reset();
    root = components = pugi::xml_node();
    throw EMTDocError(std::move(message));
  }
};

TMT_Doc::TMT_Doc() : F_Impl(std::make_unique<Impl>()) { Clear(); }

TMT_Doc::TMT_Doc(WideView ASource) : TMT_Doc() { LoadXml(ASource); }

TMT_Doc TMT_Doc::CreateFromFile(WideView ASource) {
  TMT_Doc doc;
  doc.LoadFile(ASource);
  return doc;
}

TMT_Doc::TMT_Doc(TMT_Doc&&) noexcept = default;
TMT_Doc& TMT_Doc::operator=(TMT_Doc&&) noexcept = default;
TMT_Doc::~TMT_Doc() = default;

void TMT_Doc::LoadXml(WideView ASource) { F_Impl->Parse(U8(ASource), pugi::encoding_utf8, u"The settings text"); }

void TMT_Doc::LoadFile(WideView ASource) {
  F_Impl->fileName = WideString(ASource);
  std::string bytes;
  if (!plat::os::ReadFileBytes(ASource, bytes)) F_Impl->Fail(u"Cannot read the settings file " + WideString(ASource));
  F_Impl->Parse(std::move(bytes), pugi::encoding_auto, u"The settings file " + WideString(ASource));
}

void TMT_Doc::Clear() { LoadXml(kTemplate); }

void TMT_Doc::Save() {
  if (F_Impl->fileName.empty()) return;
  if (!plat::os::WriteFileBytes(F_Impl->fileName, Serialize(F_Impl->doc)))
    throw EMTDocError(u"Cannot write the settings file " + F_Impl->fileName);
}

void TMT_Doc::SaveAs(WideView ATarget) {
  if (ATarget.empty()) return;
  F_Impl->fileName = WideString(ATarget);
  Save();
}

WideString TMT_Doc::Text() const { return W(Serialize(F_Impl->doc)); }

void TMT_Doc::SetRootAttr(WideView AttrName, WideView AData) {
  pugi::xml_node root = F_Impl->root;
  if (!root) return;
  const std::string name = U8(AttrName);
  pugi::xml_attribute attr = root.attribute(name.c_str());
  if (!attr) attr = root.append_attribute(name.c_str());
  attr.set_value(U8(AData).c_str());
}

WideString TMT_Doc::GetRootAttr(WideView AttrName) const {
  const pugi::xml_attribute attr = F_Impl->root.attribute(U8(AttrName).c_str());
  if (!attr) throw plat::ConversionError(u"The settings document has no attribute " + WideString(AttrName));
  return W(attr.value());
}

void TMT_Doc::SetComponetAttr(WideView ACompName, WideView AttrName, WideView AData) {
  pugi::xml_node component = FindOrAddById(F_Impl->components, kComponent, U8(ACompName));
  SetNodeText(FindOrAdd(component, U8(AttrName).c_str()), AData);
}

WideString TMT_Doc::GetComponetAttr(WideView ACompName, WideView AttrName) const {
  const pugi::xml_node component = FindById(F_Impl->components, kComponent, U8(ACompName));
  return NodeText(component.child(U8(AttrName).c_str()));
}

void TMT_Doc::SetOrdinalProperty2(Component* xComponent, WideView xProperty, Component* xValue) {
  if (!xComponent) return;
  SetComponetAttr(xComponent->Name(), xProperty, xValue ? xValue->Name() : WideString());
}

void TMT_Doc::SetGridFieldAttr(WideView AGridName, WideView AFieldName, WideView AttrName, WideView AData) {
  if (!F_Impl->root) return;
  pugi::xml_node grid = FindOrAdd(F_Impl->root, U8(AGridName).c_str());
  pugi::xml_node field = FindOrAddById(grid, kField, U8(AFieldName));
  SetNodeText(FindOrAdd(field, U8(AttrName).c_str()), AData);
}

WideString TMT_Doc::GetGridFieldAttr(WideView AGridName, WideView AFieldName, WideView AttrName) const {
  const pugi::xml_node grid = F_Impl->root.child(U8(AGridName).c_str());
  return NodeText(FindById(grid, kField, U8(AFieldName)).child(U8(AttrName).c_str()));
}

void TMT_Doc::Merge(const TMT_Doc& AMT_Doc) {
  for (const pugi::xml_node& group : AMT_Doc.F_Impl->root.children()) {
    if (!IsElement(group)) continue;
    pugi::xml_node myGroup = FindOrAdd(F_Impl->root, group.name());
    for (const pugi::xml_node& element : group.children()) {
      if (!IsElement(element)) continue;
      pugi::xml_node myElement = FindOrAddById(myGroup, element.name(), RequiredId(element));
      for (const pugi::xml_node& prop : element.children())
        if (IsElement(prop)) SetNodeText(FindOrAdd(myElement, prop.name()), NodeText(prop));
    }
  }
}

void TMT_Doc::Diff(TMT_Doc& AMT_Doc) {
  TMT_Doc reduced;
  reduced.SetRootAttr(u"CompanyID", GetRootAttr(u"CompanyID"));
  reduced.SetRootAttr(u"ProgID", GetRootAttr(u"ProgID"));
  for (const pugi::xml_node& group : F_Impl->root.children()) {
    if (!IsElement(group)) continue;
    pugi::xml_node refGroup = FindOrAdd(AMT_Doc.F_Impl->root, group.name());
    for (const pugi::xml_node& element : group.children()) {
      if (!IsElement(element)) continue;
      const std::string id = RequiredId(element);
      pugi::xml_node refElement = FindOrAddById(refGroup, element.name(), id);
      for (const pugi::xml_node& prop : element.children()) {
        if (!IsElement(prop)) continue;
        const pugi::xml_node refProp = FindOrAdd(refElement, prop.name());
        const WideString text = NodeText(prop);
        // A value empty on both sides says nothing; any other is kept.
        if (text.empty() && NodeText(refProp).empty()) continue;
        pugi::xml_node outGroup = FindOrAdd(reduced.F_Impl->root, group.name());
        SetNodeText(FindOrAdd(FindOrAddById(outGroup, element.name(), id), prop.name()), text);
      }
    }
  }
  LoadXml(reduced.Text());
}

WideString TMT_Doc::Query(WideView ASQL) const {
  pugi::xpath_node_set nodes;
  try {
    nodes = F_Impl->root.select_nodes(U8(ASQL).c_str());
  } catch (const pugi::xpath_exception& e) {
    throw EMTDocError(u"The settings query " + WideString(ASQL) + u" failed: " + W(e.what()));
  }
  nodes.sort();
  WideString result;
  for (const pugi::xpath_node& found : nodes) {
    if (!found.node()) throw plat::ConversionError(u"The settings query " + WideString(ASQL) + u" selects no element");
    const WideString id = W(RequiredId(found.node()));
    if (!result.empty()) result += u',';
    result += id.size() > 5 ? id.substr(id.size() - 5) : id;
  }
  return result;
}

// ---- Applying a document to a form ------------------------------------------------------

void TMT_Doc::LoadComponents(Component* AParent) { ApplyComponents(AParent, nullptr); }

void TMT_Doc::LoadComponents(Component* AParent, const TLoadIssue& onIssue) { ApplyComponents(AParent, &onIssue); }

namespace {

// Properties a layout stores that the component need not publish: they are
// applied by their own rules.
bool IsLayoutOwnProperty(WideView name) {
  return plat::SameText(name, u"Parent"sv) || plat::SameText(name, u"DCVisible"sv) ||
         plat::SameText(name, u"DisplayLabel"sv);
}

// The properties a layout gives a rule of their own, besides the one of
// their kind.
enum class NamedRule { None, Parent, DCVisible, DisplayLabel, Caption, OpenWin, Visible };

NamedRule RuleOf(WideView name) {
  // The length rules out nearly every name before a comparison.
  switch (name.size()) {
    case 6:
      if (plat::SameText(name, u"Parent"sv)) return NamedRule::Parent;
      break;
    case 7:
      if (plat::SameText(name, u"Visible"sv)) return NamedRule::Visible;
      if (plat::SameText(name, u"Caption"sv)) return NamedRule::Caption;
      if (plat::SameText(name, u"OpenWin"sv)) return NamedRule::OpenWin;
      break;
    case 9:
      if (plat::SameText(name, u"DCVisible"sv)) return NamedRule::DCVisible;
      break;
    case 12:
      if (plat::SameText(name, u"DisplayLabel"sv)) return NamedRule::DisplayLabel;
      break;
    default: break;
  }
  return NamedRule::None;
}

// Whether an ASCII name may be one of a user-defined label or button, whose
// names hold "UDF"; names match in any letter case.
bool MayNameUDF(WideView name) {
  for (std::size_t i = 0; i + 3 <= name.size(); ++i)
    if ((name[i] | 0x20) == u'u' && (name[i + 1] | 0x20) == u'd' && (name[i + 2] | 0x20) == u'f') return true;
  return false;
}

// A name or value of the parsed document as wide text. The short ASCII
// texts a layout is made of are widened in place; anything else is
// converted whole.
class WideText {
 public:
  explicit WideText(const char* utf8) {
    std::size_t n = 0;
    for (; n < kInline && utf8[n] != '\0'; ++n) {
      const auto c = static_cast<unsigned char>(utf8[n]);
      if (c >= 0x80) break;
      inline_[n] = c;
    }
    if (utf8[n] == '\0') {
      view_ = WideView(inline_, n);
    } else {
      owned_ = W(utf8);
      view_ = owned_;
    }
  }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  WideView View() const { return view_; }

 private:
  static constexpr std::size_t kInline = 64;
  char16_t inline_[kInline];
  WideString owned_;
  WideView view_;
};

// The properties last looked up on one class, by their names as the
// document spells them: a layout sets the same few properties on component
// after component of one class. Another class starts the memo afresh.
class PropertyMemo {
 public:
  const plat::PropInfo* Find(const plat::ClassInfo& cls, const char* utf8Name, WideView name) {
    if (&cls != class_) {
      class_ = &cls;
      found_.clear();
    }
    // The length tells most names apart before their texts are compared.
    for (const Found& f : found_)
      if (f.length == name.size() && std::strcmp(f.utf8Name, utf8Name) == 0) return f.info;
    const plat::PropInfo* info = cls.FindProperty(name);
    found_.push_back({utf8Name, name.size(), info});
    return info;
  }

 private:
  struct Found {
    // Points into the parsed document, which outlives the memo.
    const char* utf8Name;
    std::size_t length;
    const plat::PropInfo* info;
  };
  const plat::ClassInfo* class_ = nullptr;
  std::vector<Found> found_;
};

// The components of a form by name, for a layout of hundreds of elements.
// Names compare as FindComponent compares them, which for names of ASCII
// characters is ASCII case folding (what SameText does with them); any other
// name asks the form.
class ComponentIndex {
 public:
  explicit ComponentIndex(Component& form) : form_(form) {
    const auto& list = form.ComponentList();
    byName_.reserve(list.size());
    for (Component* c : list) {
      ascii_ = ascii_ && IsAscii(c->Name());
      if (ascii_ && !c->Name().empty()) byName_.emplace(c->Name(), c);
    }
  }
  Component* Find(WideView name) const {
    if (!ascii_ || !IsAscii(name)) return form_.FindComponent(name);
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }

 private:
  Component& form_;
  bool ascii_ = true;
  // The names are the components' own: none is renamed while a layout applies.
  std::unordered_map<WideView, Component*, plat::TextHash, plat::TextEq> byName_;
};

}  // namespace

void TMT_Doc::ApplyComponents(Component* AParent, const TLoadIssue* onIssue) {
  if (!AParent) return;
  const ComponentIndex components(*AParent);
  F_Impl->headView = dynamic_cast<plat::dbui::TableView*>(AParent->FindComponent(u"gdHeadDBTableView1"));
  F_Impl->browseView = dynamic_cast<plat::dbui::TableView*>(AParent->FindComponent(u"cxGridBrowseDBTableView1"));
  // A second instance of a window ("frmVori09_1") takes the layout stored
  // for the window itself.
  const WideString formId = GetToken(AParent->Name(), u"_", 1);
  PropertyMemo properties;
  // The elements that may name a user-defined label or button, wired below.
  std::vector<pugi::xml_node> userFields;
  for (const pugi::xml_node& element : F_Impl->components.children()) {
    const WideText text(element.attribute(kID).value());
    const WideView id = text.View();
    if (!IsElement(element) || id.empty()) continue;
    // Only user-defined labels and buttons are wired: most names tell at
    // once that they are none.
    if (!IsAscii(id) || MayNameUDF(id)) userFields.push_back(element);
    Component* target = id == formId ? AParent : components.Find(id);
    if (!target) {
      if (onIssue) (*onIssue)(u"the window has no component " + WideString(id));
      continue;
    }
    for (const pugi::xml_node& prop : element.children()) {
      if (!IsElement(prop)) continue;
      const WideText propName(prop.name());
      const WideView name = propName.View();
      // Looked up once for the check and the write: a layout sets hundreds.
      const plat::PropInfo* info = properties.Find(target->Class(), prop.name(), name);
      const WideText value(prop.text().get());
      if (!onIssue) {
        ApplyComponentSetting(AParent, target, info, name, value.View());
        continue;
      }
      if (!info && !IsLayoutOwnProperty(name)) {
        (*onIssue)(WideString(id) + u" has no property " + WideString(name));
        continue;
      }
      try {
        ApplyComponentSetting(AParent, target, info, name, value.View());
      } catch (const std::exception& e) {
        (*onIssue)(WideString(id) + u"." + WideString(name) + u": " + plat::ExceptionMessage(e));
      }
    }
  }
  // The user-defined fields are wired once every control has its place.
  for (const pugi::xml_node& element : userFields) {
    const WideText text(element.attribute(kID).value());
    const WideView id = text.View();
    Component* target = id == AParent->Name() ? AParent : components.Find(id);
    if (!target) continue;
    if (!onIssue) {
      ApplyUDFSetting(AParent, target);
      continue;
    }
    try {
      ApplyUDFSetting(AParent, target);
    } catch (const std::exception& e) {
      (*onIssue)(WideString(id) + u": " + plat::ExceptionMessage(e));
    }
  }
}

void TMT_Doc::ApplyComponentSetting(Component* AParent, Component* AComponent, const plat::PropInfo* info,
                                    WideView APropName, WideView AValue) {
  // By the property's kind. Integers are stored at 96 dots per inch, tab
  // orders included. An enumeration is read as a Boolean (ordinal 0 or 1),
  // as a layout stores only Boolean values for one. Texts are left to the
  // named cases below: every text a layout stores (Caption, DisplayLabel,
  // OpenWin) has its own rule there.
  if (info && info->set) {
    switch (info->kind) {
      case plat::PropKind::Integer: info->set(*AComponent, plat::Variant(ScaleToDPI(plat::StrToInt(AValue)))); break;
      case plat::PropKind::Boolean: info->set(*AComponent, plat::Variant(BoolOrdinal(AValue) != 0)); break;
      case plat::PropKind::Enumeration: info->set(*AComponent, plat::Variant(BoolOrdinal(AValue))); break;
      default: break;
    }
  }
  // By the property's name.
  const NamedRule rule = RuleOf(APropName);
  if (rule == NamedRule::Parent) {
    plat::ui::Control* control = AComponent->AsControl();
    if (plat::ui::WinControl* parent = control ? StoredParent(AParent, AValue, ZqConverter) : nullptr)
      control->SetParent(parent);
  } else if (rule == NamedRule::DCVisible) {
    const bool isPage = dynamic_cast<plat::ui::TabSheet*>(AComponent) != nullptr;
    WriteOrdProp(AComponent, isPage ? u"TabVisible" : u"Visible", BoolOrdinal(AValue));
  } else if (rule == NamedRule::DisplayLabel) {
    WriteStrProp(AComponent, u"Caption", AValue);
  } else if (rule == NamedRule::Caption) {
    WriteWideStrProp(AComponent, u"Caption", AValue);
    if (auto* label = dynamic_cast<plat::dbui::DBLabel*>(AComponent))
      if (plat::data::Field* field = ShownField(FDM, label->FocusControl())) field->SetDisplayLabel(AValue);
  } else if (rule == NamedRule::OpenWin) {
    WriteStrProp(AComponent, u"OpenWin", AValue);
  } else if (rule == NamedRule::Visible) {
    // The header grid and the browse grid show the main dataset's fields as
    // the header does; a control that is no data-aware one is left alone.
    plat::dbui::TableView* head = F_Impl->headView.Get();
    plat::dbui::TableView* browse = F_Impl->browseView.Get();
    if (!head || !browse) return;
    try {
      const WideString field = ReadStrProp(AComponent, u"DataField");
      if (field.empty()) return;
      auto* source = dynamic_cast<plat::data::DataSource*>(plat::GetObjectProperty(*AComponent, u"DataSource"));
      plat::data::DataSet* ds = source ? source->DataSet() : nullptr;
      if (!ds || plat::UpperCase(ds->Name()) != u"CDSMAIN") return;
      const bool visible = !ReadsAsFalse(AValue);
      for (plat::dbui::TableView* view : {head, browse})
        if (plat::dbui::GridColumn* column = view->GetColumnByFieldName(field)) column->SetVisible(visible);
    } catch (const std::exception&) {
    }
  }
}

void TMT_Doc::ApplyUDFSetting(Component* AParent, Component* ATarget) {
  const WideString& name = ATarget->Name();
  // Only the user-defined labels and buttons are wired; the name tells
  // before any cast.
  if (plat::Pos(u"UDF", name) == 0) return;
  const WideString nn = plat::Copy(name, static_cast<std::ptrdiff_t>(name.size()) - 1, 2);
  if (auto* label = dynamic_cast<plat::dbui::DBLabel*>(ATarget);
      label && label->Visible() && plat::Pos(u"lblUDF", name) > 0) {
    int number = 0;
    if (plat::TryStrToInt(nn, number) && number >= 1 && number <= 10 && FDM) {
      if (auto* field = dynamic_cast<plat::data::Field*>(FDM->FindComponent(u"cdsMainUDF" + nn))) {
        field->SetDisplayLabel(ReadStrProp(label, u"Caption"));
        field->SetVisible(true);
      }
    }
    if (plat::ui::WinControl* edit = WinControlOf(AParent->FindComponent(u"edUDF" + nn))) label->SetFocusControl(edit);
  } else if (auto* button = dynamic_cast<plat::dbui::F2Button*>(ATarget);
             button && button->Visible() && plat::Pos(u"btnUDF", name) > 0) {
    button->SetF2Control(WinControlOf(AParent->FindComponent(u"edUDF" + nn)));
  }
}

// ---- Published properties by name --------------------------------------------------
// The plain forms of the routines of runtime/LibVCLs.h: a missing property
// is only ever missing here (no image combo box stands in with its styles or
// its binding).

bool HasProp(const Component* AComponent, WideView APropName) {
  return AComponent && !APropName.empty() && plat::HasProperty(*AComponent, APropName);
}

std::optional<plat::PropKind> ReadPropKind(const Component* AComponent, WideView APropName) {
  if (!HasProp(AComponent, APropName)) return std::nullopt;
  return plat::GetPropInfo(*AComponent, APropName).kind;
}

WideString ReadStrProp(const Component* AComponent, WideView APropName) {
  return HasProp(AComponent, APropName) ? GetStrPropValue(AComponent, APropName) : WideString();
}

int ReadOrdProp(const Component* AComponent, WideView APropName) { return GetOrdPropValue(AComponent, APropName); }

void WriteStrProp(Component* AComponent, WideView APropName, WideView AValue) {
  SetStrPropValue(AComponent, APropName, AValue);
}

void WriteWideStrProp(Component* AComponent, WideView APropName, WideView AValue) {
  SetStrPropValue(AComponent, APropName, AValue);
}

void WriteOrdProp(Component* AComponent, WideView APropName, int AValue) {
  if (HasProp(AComponent, APropName)) SetOrdPropValue(AComponent, APropName, AValue);
}

// ---- Fields ----------------------------------------------------------------------------

bool WriteFieldText(plat::data::Field* AField, WideView AText, bool AUseEditText) {
  if (!AField) return false;
  const bool readOnly = AField->ReadOnly();
  AField->SetReadOnly(false);
  plat::ScopeExit restore([AField, readOnly] { AField->SetReadOnly(readOnly); });
  const plat::data::FieldType t = AField->DataType();
  if (AUseEditText && (t == plat::data::ftSmallint || t == plat::data::ftInteger || t == plat::data::ftFloat)) {
    AField->SetText(AText);
    return true;
  }
  WideString value(AText);
  const auto size = static_cast<std::size_t>(std::max(AField->Size(), 0));
  // A text cut at the field's size must not keep half of a surrogate pair.
  const bool splitsPair = size > 0 && value.size() > size && value[size - 1] >= 0xD800 && value[size - 1] <= 0xDBFF;
  if (splitsPair) value.resize(size - 1);
  AField->SetAsString(value);
  return true;
}
