#pragma once
// Window resources. Each form and data module class declares its components
// in an XML file named after the class; the instance reads it while it is
// built (InitComponents) and its C++ members (PLAT_MEMBER, Component.h) are
// bound to the components made, by name. Layout lives in the resource,
// behaviour in the class.
//
// Where: the resource of class TfrmX is "TfrmX.xml" in the resource folder.
// The deliverable (or a test) sets the folder; until then it is the folder
// of the library or program that holds this code, since resources are
// installed beside the library.
//
// The format (UTF-8):
//
//   <Form class="TfrmOrder" name="frmOrder">
//     <Property name="Caption">Order</Property>
//     <Event name="OnCreate" handler="FormCreate"/>
//     <Component class="TPanel" name="pnlTop">
//       <Property name="Align" value="alTop"/>
//       <Component class="TEdit" name="edTC001">
//         <Property name="TabOrder">0</Property>
//         <Event name="OnExit" handler="edTC001Exit"/>
//       </Component>
//     </Component>
//     <Component class="TLabel" name="lblTC001" parent="pnlTop">
//       <Property name="FocusControl">edTC001</Property>
//     </Component>
//     <Component class="TComboBox" name="cboKind">
//       <Property name="Items"><Line>1.Normal</Line><Line>2.Urgent</Line></Property>
//     </Component>
//     <Component class="TStatusBar" name="Status">
//       <Collection name="Panels">
//         <Item><Property name="Width">200</Property></Item>
//         <Item/>
//       </Collection>
//     </Component>
//     <Inherited name="RbTabOften">
//       <Property name="Caption">Often</Property>
//     </Inherited>
//   </Form>
//
// - The root element (<Form> or <DataModule>) names the class the resource
//   belongs to and may name the instance.
// - <Property> sets a published property by name. Its text (or a value
//   attribute) is the value in the forms the property machinery takes
//   (ClassInfo.h): numbers, True/False, enumeration and set names, named
//   constants, component names, handler names. <Line> children join into a
//   text of several lines. A Variant property takes the text as a text
//   value: a layout has no way to spell a number apart from its digits, nor
//   an array at all, and the window's code reads such a value as it needs.
//   References to components (object properties) are resolved once
//   everything has been read, so they may name a component declared further
//   down or in a descendant's resource, or a component of the window's data
//   module ("dmOrder.dsMain").
// - <Event> binds an event to a published handler of the root's class; it
//   is the same as a <Property> holding the handler's name.
// - <Component> makes a component of a registered class, owned by the
//   root. Nested in a control, a control takes it as its parent; nested in
//   another component, the component takes its place there (a menu item in
//   a menu or item, a bar item or bar in the bar manager, a tab in the
//   ribbon). A parent attribute names the parent instead; it must have been
//   declared before. A control at the top level is placed on the root when
//   the root is a control.
// - <Collection> replaces the items of a collection of the component with
//   its <Item> elements, each holding the item's properties.
// - <Inherited> opens a component made earlier (by an ancestor's resource or
//   the constructor) to change its properties or nest new components in it.
//
// Reading marks the root and everything it owns as loading, so no event
// fires; at the end the members are bound and each component's Loaded runs,
// which also puts the controls in their tab order. A form or data module the
// root owns loads on its own. Every fault (malformed XML, an unknown
// element, class, property or value, a duplicate name, a reference to no
// component, a member without its component) raises ResourceError with the
// file, line and component, so an instance with a broken resource fails
// while it is built, never later.
#include "platform/object/ClassInfo.h"
#include "platform/object/Component.h"

namespace plat {

class ResourceError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EReadError"; }
};

// The resource folder of this module copy.
void SetResourceFolder(WideView folder);
WideString ResourceFolder();
// ResourceFolder() + "/" + className + ".xml".
WideString ResourceFileName(WideView className);

// Sets the resource folder for its lifetime and puts the former one back.
class ScopedResourceFolder {
 public:
  explicit ScopedResourceFolder(WideView folder);
  ~ScopedResourceFolder();
  ScopedResourceFolder(const ScopedResourceFolder&) = delete;
  ScopedResourceFolder& operator=(const ScopedResourceFolder&) = delete;

 private:
  WideString saved_;
};

// Reads one resource into root; sourceName names it in error messages. The
// resource's class must be root's class or an ancestor of it.
void LoadResourceText(Component& root, WideView xml, WideView sourceName = u"resource");
void LoadResourceFile(Component& root, WideView fileName);
// Reads the resources of root's class and its ancestors, ancestors first,
// as one load: every class of the chain with a file in the resource folder
// contributes. Raises ResourceError when none has one.
void InitInheritedComponent(Component& root);

// One load of a root around several reads: while it is open, every read into
// the root above joins it, and the references, the members and Loaded wait
// for Finish. Forms and data modules open one around their InitComponents,
// so a window may read several resources and make, before Finish, the data
// module its resources refer to. A load left without Finish (a read failed)
// ends the loading state and leaves the references unresolved.
class ResourceLoad {
 public:
  explicit ResourceLoad(Component& root);
  ~ResourceLoad();
  ResourceLoad(const ResourceLoad&) = delete;
  ResourceLoad& operator=(const ResourceLoad&) = delete;

  // Resolves the references, binds the members and runs Loaded when anything
  // was read; with nothing read, only binds the members.
  void Finish();

 private:
  Component& root_;
};

// Binds every member root declared (PLAT_MEMBER) to the component of its
// name that root owns. Raises ResourceError naming root's class and every
// member without a component, or whose component is of another kind.
void BindMembers(Component& root);

}  // namespace plat
