/*
 * Works as a small state machine around one list of field names. Extraction fills the list and
 * unlocks the fields, and SwitchState then turns editing of the matching columns off or on.
 * Extraction therefore has to come first, with the dataset set; the view is needed by the time
 * columns are switched.
 */
#include "framework/double/FieldDapper.h"

#include <exception>

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"

const plat::ClassInfo& TQvFieldDapper::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TQvFieldDapper>(u"TQvFieldDapper", plat::Component::StaticClass()).Register();
  return info;
}

TQvFieldDapper::TQvFieldDapper() : plat::Component(nullptr) {}

bool TQvFieldDapper::ExtractFieldReadonlyProperty() {
  if (!FDataset) return false;
  try {
    for (plat::data::Field* f : FDataset->Fields()) {
      // Unlocked fields are skipped, so a second run adds no duplicates.
      if (!f->ReadOnly()) continue;
      FieldNameList.Add(f->FieldName());
      f->SetReadOnly(false);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TQvFieldDapper::SetEditingFromList(bool Value) {
  try {
    // Without a view nothing changes, yet the result is still True.
    for (const plat::WideString& name : FieldNameList)
      if (plat::dbui::GridColumn* column = FView ? FView->GetColumnByFieldName(name) : nullptr)
        column->SetEditing(Value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TQvFieldDapper::EnableEditingFromList() { return SetEditingFromList(true); }

bool TQvFieldDapper::DisableEditingFromList() { return SetEditingFromList(false); }

bool TQvFieldDapper::SwitchState(bool xState, bool xMDFMode) {
  // False here means nothing to do, not an error.
  if (!xMDFMode && xState == FSwitchState) return false;
  const bool result = xState ? DisableEditingFromList() : EnableEditingFromList();
  // Recorded only after success, so a failed switch can be tried again.
  if (result) FSwitchState = xState;
  return result;
}

bool TQvFieldDapper::DynamicSetFieldReadOnly(plat::data::Field* Field, bool Readonly) {
  if (Field && FView)
    if (plat::dbui::GridColumn* column = FView->GetColumnByFieldName(Field->FieldName())) column->SetEditing(!Readonly);
  return false;
}

// The recorded names and the switch state stay as they are.
bool TQvFieldDapper::Clean() {
  if (FDataset && FView)
    for (plat::data::Field* f : FDataset->Fields())
      if (plat::dbui::GridColumn* column = FView->GetColumnByFieldName(f->FieldName())) column->SetEditing(true);
  return false;
}
