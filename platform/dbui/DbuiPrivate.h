#pragma once
// Shared by this library's sources only.
#include "platform/object/ClassInfo.h"
#include "platform/object/Component.h"
#include "platform/ui/Types.h"

namespace plat::dbui::detail {

// The sub-object (properties, data controller, data binding, position) of
// a component; nullptr when it has none.
using SubObjectFn = plat::Component* (*)(const plat::Component&);

// Publishes "prefix.name" on a registered class, reaching property name of
// the sub-object, so that window resources can write "Properties.EditMask"
// or "DataController.DataSource". A sub-object without that property
// raises PropertyError.
void ForwardProperty(const plat::ClassInfo& info, WideView prefix, WideView name, SubObjectFn sub, plat::PropKind kind,
                     const plat::ClassInfo& (*objectClass)() = nullptr, const void* methodSignature = nullptr);
// Adds a property built by hand to a class just registered.
void AddProperty(const plat::ClassInfo& info, plat::PropInfo p);

// The editor-kind names every owner of a properties object publishes.
void ForwardEditProperties(const plat::ClassInfo& info, SubObjectFn sub);

// Splits "Properties.Items" into the sub-object's collection name when it
// starts with the prefix and a dot; false otherwise.
bool StripPrefix(WideView name, WideView prefix, WideView& rest);

// Text of a value as a field or layout writes it ("" for Null).
WideString ValueText(const Variant& v);

}  // namespace plat::dbui::detail
