#pragma once
// Shared by this library's sources only.
#include "platform/ui/ClassInfo.h"
#include "platform/ui/Component.h"

namespace plat::dbui::detail {

// The sub-object (properties, data controller, data binding, position) of
// a component; nullptr when it has none.
using SubObjectFn = ui::Component* (*)(const ui::Component&);

// Publishes "prefix.name" on a registered class, reaching property name of
// the sub-object, so that window resources can write "Properties.EditMask"
// or "DataController.DataSource". A sub-object without that property
// raises PropertyError.
void ForwardProperty(const ui::ClassInfo& info, WideView prefix, WideView name, SubObjectFn sub, ui::PropKind kind,
                     const ui::ClassInfo& (*objectClass)() = nullptr, const void* methodSignature = nullptr);
// Adds a property built by hand to a class just registered.
void AddProperty(const ui::ClassInfo& info, ui::PropInfo p);

// The editor-kind names every owner of a properties object publishes.
void ForwardEditProperties(const ui::ClassInfo& info, SubObjectFn sub);

// Splits "Properties.Items" into the sub-object's collection name when it
// starts with the prefix and a dot; false otherwise.
bool StripPrefix(WideView name, WideView prefix, WideView& rest);

// Text of a value as a field or layout writes it ("" for Null).
WideString ValueText(const Variant& v);

}  // namespace plat::dbui::detail
