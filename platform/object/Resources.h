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
//   <Form class="TfrmOrder" name="frmOrder" Caption="Order" OnCreate="FormCreate">
//     <Component class="TPanel" name="pnlTop" Align="alTop">
//       <Component class="TLabel" name="lblTC001" Left="8" Top="11" FocusControl="edTC001"/>
//       <Component class="TcxDBTextEdit" name="edTC001" DataSource="dmOrder.dsMain" DataField="TC001"
//                  Left="80" Top="8" TabOrder="0" OnExit="edTC001Exit"/>
//     </Component>
//     <Component class="TComboBox" name="cboKind">
//       <Property name="Items"><Line>1.Normal</Line><Line>2.Urgent</Line></Property>
//     </Component>
//     <Component class="TStatusBar" name="Status">
//       <Collection name="Panels"><Item Width="200"/><Item/></Collection>
//     </Component>
//     <Inherited name="gdBody1DBBTV" DataController.DataSource="dmOrder.dsBody1">
//       <Collection name="Bands"><Item Caption="Lines"/></Collection>
//       <Columns>TD003 TD004 TD008</Columns>
//       <Component class="TcxGridDBBandedColumn" name="gdBody1DBBTVTD005" Caption="Qty"
//                  DataBinding.FieldName="TD005" Position.BandIndex="0" Width="80"/>
//     </Inherited>
//     <Inherited name="RbTabOften" Caption="Often"/>
//   </Form>
//
// - The root element (<Form> or <DataModule>) names the class the resource
//   belongs to and may name the instance.
// - Attributes set published properties. On the root, <Component>,
//   <Inherited> and <Item>, every attribute but the element's own (class
//   and name of the root and <Component>, parent of <Component>, name of
//   <Inherited>) sets the property of its name, dotted names and events
//   included (DataBinding.FieldName="TD004", OnClick="btnOKClick"), exactly
//   as a <Property> holding that text; attributes are set first, in their
//   order, then the elements inside. Setting a property twice in one
//   element (by two attributes, or by an attribute and an element) is an
//   error naming it.
// - <Property> sets a property by name too: its text (or a value attribute)
//   is the value; <Line> children join into a text of several lines, which
//   no attribute can hold. Values take the forms the property machinery
//   takes (ClassInfo.h): numbers, True/False, enumeration and set names,
//   named constants, component names, handler names. A Variant property
//   takes the text as a text value: a layout has no way to spell a number
//   apart from its digits, nor an array at all, and the window's code reads
//   such a value as it needs. References to components (object properties)
//   are resolved once everything has been read, so they may name a
//   component declared further down or in a descendant's resource, or a
//   component of the window's data module ("dmOrder.dsMain").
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
// - <Columns> lists plain columns of a grid's data-aware view by field
//   name, separated by white space, where it stands among the view's
//   elements (after the bands it places columns in). Each makes the column
//   that a full declaration of the view's column class would make: named
//   view name + field name (gdBody1DBBTVTD003), DataBinding.FieldName the
//   field, in band 0 of a banded view (band="1" on <Columns> for another),
//   taking the field's display label as its caption (GridView.h). A column
//   that needs more is declared as a <Component> in its place, or listed
//   and then opened with <Inherited>.
// - <Field name="TP006" DisplayLabel="Amount" ReadOnly="True"/>, inside a
//   dataset whose fields come from its table's schema (SchemaTable, data/
//   SchemaFields.h), sets properties of a field the dataset makes only when
//   its data module connects: the attributes are kept, checked against the
//   properties fields have, and set on the field once it is made. A field
//   may be named in several <Field> elements (in several <Inherited> blocks
//   of the dataset), each setting properties the others leave alone.
// - <Inherited> opens a component made earlier (by an ancestor's resource,
//   a column list or the constructor) to change its properties or nest new
//   components in it.
// - A label (TLabel, TDBLabel) given no Caption whose FocusControl is a
//   data-aware control takes the display label of the control's field
//   (StdCtrls.h, DBControls.h): write a Caption only where it differs.
//
// scripts/shorten-resources.py rewrites resources written with <Property>
// and <Event> elements and full column declarations in this short form.
//
// Reading marks the root and everything it owns as loading, so no event
// fires; at the end the members are bound and each component's Loaded runs,
// which also puts the controls in their tab order. A form or data module the
// root owns loads on its own. Every fault (malformed XML, an unknown
// element, class, property or value, a property set twice, a duplicate
// name, a column list a component cannot make, a <Field> a component
// cannot keep, a reference to no component, a member without its
// component) raises ResourceError with the file, line and component, so an
// instance with a broken resource fails while it is built, never later.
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
