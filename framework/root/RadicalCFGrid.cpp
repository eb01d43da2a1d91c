// TfrmRadical: what the window's keys and help need to know about grids and
// data-aware controls.
#include "framework/root/RadicalCF.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "runtime/LibVCLs.h"

using plat::Component;
using plat::WideView;

namespace {

// The component an object property refers to; nullptr when the component
// has no such object property.
Component* ObjectProp(const Component* c, WideView name) {
  // A null component yields null, so the result of one lookup can be passed straight into the
  // next, as RelinkDataSource does with nested objects.
  if (!c) return nullptr;
  const plat::PropInfo* p = c->Class().FindProperty(name);
  if (!p || p->kind != plat::PropKind::Object || !p->getObject) return nullptr;
  return p->getObject(*c);
}

// Unlike ObjectProp, this needs a component that is not null. A property that is absent, is not an
// object or has no setter is left alone silently.
void SetObjectProp(Component* c, WideView name, Component* value) {
  const plat::PropInfo* p = c->Class().FindProperty(name);
  if (p && p->kind == plat::PropKind::Object && p->setObject) p->setObject(*c, value);
}

// A dynamic_cast of a null pointer gives null, so a null component answers false.
// FocusControlOutsideGrid relies on this when a parent or grandparent is missing.
bool IsGridOrSite(const Component* c) {
  return dynamic_cast<const plat::dbui::Grid*>(c) || dynamic_cast<const plat::dbui::GridSite*>(c);
}

bool IsGridPart(const Component* c) { return IsGridOrSite(c) || dynamic_cast<const plat::dbui::TableView*>(c); }

// The next component up: a control's parent, else the owner.
Component* Up(Component* c) {
  // A control without a parent, and a component that is no control, continue through the owner, so
  // a climb can pass from controls to non-visual components.
  if (plat::ui::Control* ctrl = c->AsControl(); ctrl && ctrl->Parent()) return ctrl->Parent();
  return c->Owner();
}

WideString ColumnFieldName(const plat::dbui::GridColumn* column) {
  return column && column->DataBinding() ? column->DataBinding()->FieldName() : WideString();
}

}  // namespace

// Null means the active control. FormKeyPress asks this way before it turns Enter into a move to
// the next control.
bool TfrmRadical::CheckActiveControliscxGrid(Component* Ctrl) {
  Component* c = Ctrl ? Ctrl : ActiveControl();
  if (!c) return false;
  // The grid's editor sits on its site: owners and parents both lead there.
  Component* owner = c;
  // The count includes the starting component: it, its owner and the owner's owner are tested, and
  // nothing further up.
  for (int i = 0; i < 3 && owner; ++i, owner = owner->Owner())
    if (IsGridPart(owner)) return true;
  Component* parent = c;
  for (int i = 0; i < 3 && parent; ++i) {
    if (IsGridPart(parent)) return true;
    plat::ui::Control* ctrl = parent->AsControl();
    // Only controls have parents, so this walk ends at the first component that is not one.
    parent = ctrl ? ctrl->Parent() : nullptr;
  }
  return false;
}

// False means only that the filter row has the focus. True with a null Column covers a control
// outside a grid, a view of another class and a grid without a focused column, so callers must
// test Column before using it.
bool TfrmRadical::GetFocusedGridColumn(plat::ui::Control* Ctrl, Component*& Column, WideString& FieldName) {
  Column = nullptr;
  FieldName.clear();
  for (plat::ui::Control* p = Ctrl; p; p = p->Parent()) {
    auto* grid = dynamic_cast<plat::dbui::Grid*>(p);
    if (!grid) continue;
    auto* view = dynamic_cast<plat::dbui::TableView*>(grid->ActiveView());
    if (!view || !view->InheritsFrom(u"TcxGridDBBandedTableView")) return true;
    // The filter row belongs to no record, so its column must not be offered as the target of a
    // pick.
    if (view->IsFilterRowFocused()) return false;
    plat::dbui::GridColumn* column = view->FocusedColumn();
    Column = column;
    FieldName = ColumnFieldName(column);
    return true;
  }
  return true;
}

// The first button's caption holds the pick definition of a user-defined column.
// ApplyBodyUDFFields puts it there and OpenF2Window reads it back through this method.
WideString TfrmRadical::ColumnButtonCaption(Component* Column) {
  auto* column = dynamic_cast<plat::dbui::GridColumn*>(Column);
  if (!column) return WideString();
  auto* props = dynamic_cast<plat::dbui::ButtonEditProperties*>(column->Properties());
  if (!props || props->ButtonCount() == 0) return WideString();
  return props->Buttons(0)->Caption();
}

plat::data::Field* TfrmRadical::ColumnField(Component* Column) {
  auto* column = dynamic_cast<plat::dbui::GridColumn*>(Column);
  return column ? column->Field() : nullptr;
}

void TfrmRadical::FocusControlOutsideGrid(plat::ui::WinControl* Ctrl) {
  if (!Ctrl) return;
  plat::ui::WinControl* parent = Ctrl->Parent();
  plat::ui::WinControl* grandparent = parent ? parent->Parent() : nullptr;
  // An in-place editor can sit one or two levels below the grid, hence the test of parent and
  // grandparent.
  if (IsGridOrSite(Ctrl) || IsGridOrSite(parent) || IsGridOrSite(grandparent)) return;
  if (Ctrl->CanFocus()) Ctrl->SetFocus();
}

// Tries the control's own help number, then its data field, then the focused grid column, and
// falls back to the prefix with "0000". With prefix "1102" and field "TA001" on cdsMain, Copy
// takes "001" and the result is "11021001".
WideString TfrmRadical::EncodeContext(WideView xPrix) {
  const WideString prefix(xPrix);
  WideString context = prefix + u"0000";
  plat::ui::WinControl* active = ActiveControl();
  if (!active) return context;
  // A help number other than zero replaces the whole context, prefix included.
  if (Active() && active->HasProperty(u"HelpContext")) {
    const int number = GetOrdPropValue(active, u"HelpContext");
    if (number != 0) return plat::IntToStr(number);
  }
  const WideString dataField = GetStrPropValue(active, u"DataField");
  if (!dataField.empty()) {
    auto* source = dynamic_cast<plat::data::DataSource*>(ObjectProp(active, u"DataSource"));
    plat::data::DataSet* ds = source ? source->DataSet() : nullptr;
    // A control bound to any other dataset keeps the "0000" context, and the grid search below is
    // not tried for it.
    if (ds && plat::SameText(ds->Name(), u"cdsMain")) context = prefix + u"1" + plat::Copy(dataField, 3, 3);
    return context;
  }
  Component* c = active;
  // Looks at the active control and at most three components above it.
  for (int step = 0; c && step <= 3; ++step, c = Up(c)) {
    Component* candidate = c;
    // A site is not the view itself, so the view it shows is tested in its place.
    if (auto* site = dynamic_cast<plat::dbui::GridSite*>(c)) candidate = site->GridView();
    if (candidate && plat::SameText(candidate->ClassName(), u"TcxGridDBBandedTableView")) {
      auto* view = dynamic_cast<plat::dbui::TableView*>(candidate);
      const WideString field = view ? ColumnFieldName(view->FocusedColumn()) : WideString();
      return prefix + u"2" + plat::Copy(field, 3, 3);
    }
  }
  return context;
}

void TfrmRadical::RelinkDataSource(plat::data::DataSource* DataSource) {
  if (!DataSource) return;
  auto relink = [&](Component* holder) {
    if (!holder) return;
    Component* current = ObjectProp(holder, u"DataSource");
    // Only a different source with the same name is replaced. Bindings to other sources, and those
    // already right, stay untouched.
    if (current && current != DataSource && dynamic_cast<plat::data::DataSource*>(current) &&
        plat::SameText(current->Name(), DataSource->Name()))
      SetObjectProp(holder, u"DataSource", DataSource);
  };
  // The loop runs over a copy, so a change to the component list while properties are being set
  // does not upset the iteration.
  for (Component* c : std::vector<Component*>(ComponentList())) {
    relink(c);
    // Some components keep their source in a nested object and not in a property of their own, so
    // both kinds of holder are relinked too.
    relink(ObjectProp(c, u"DataController"));
    relink(ObjectProp(c, u"DataBinding"));
  }
}

void TfrmRadical::AddcxDBImageComboBoxItem(Component* Combo, WideView xDescription, WideView xValue) {
  auto* props = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(ObjectProp(Combo, u"Properties"));
  // The typed access takes precedence over the property lookup. When neither finds image combo
  // properties, nothing is added.
  if (auto* combo = dynamic_cast<plat::dbui::DBImageComboBox*>(Combo)) props = &combo->Properties();
  if (props) props->AddItem(xDescription, xValue);
}

void TfrmRadical::RefreshDataLabels() {
  // A label shows its field again when its binding is set anew, so the
  // personal-data mask now in force applies.
  for (Component* c : std::vector<Component*>(ComponentList())) {
    if (auto* label = dynamic_cast<plat::dbui::DBLabel*>(c)) {
      const WideString field = label->DataField();
      label->SetDataField(field);
    }
  }
}
