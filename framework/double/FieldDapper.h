#pragma once
// TQvFieldDapper (unit DoubleCD): moves the read-only state of body fields
// into the body grid's columns. Module rules write prices, amounts and
// computed quantities into body fields at any time; were those fields
// read-only, every rule would have to lift and restore the flag around each
// write. So the fields designed read-only are recorded and made writable
// once, and from then on only their grid columns refuse input while the
// document is edited or inserted.
//
// Every operation answers a Boolean; a field without a column in the view is
// skipped everywhere.
#include "platform/core/StringList.h"
#include "platform/object/Component.h"

namespace plat::data {
class DataSet;
class Field;
}  // namespace plat::data
namespace plat::dbui {
class BandedTableView;
}

class TQvFieldDapper : public plat::Component {
 public:
  PLAT_DECLARE_CLASS(TQvFieldDapper)
  TQvFieldDapper();

  // The names of the fields that were designed read-only, in field order.
  const plat::StringList& FieldList() const { return FieldNameList; }
  plat::data::DataSet* Dataset() const { return FDataset; }
  void SetDataset(plat::data::DataSet* Value) { FDataset = Value; }
  plat::dbui::BandedTableView* View() const { return FView; }
  void SetView(plat::dbui::BandedTableView* Value) { FView = Value; }
  // True while the recorded columns refuse input.
  bool SwitchedState() const { return FSwitchState; }

  // Records the read-only fields of the dataset and clears their flag; an
  // error ends the walk (the fields handled before stay unlocked): False;
  // so does a dapper given no dataset yet.
  bool ExtractFieldReadonlyProperty();
  bool EnableEditingFromList();
  bool DisableEditingFromList();
  // xState True: the recorded columns refuse input. Nothing is done when the
  // state is already applied, unless xMDFMode asks to apply it again.
  bool SwitchState(bool xState, bool xMDFMode);
  // One column, whether recorded or not; the recorded state is untouched, so
  // the next switch of the phase overrides it for a recorded field.
  bool DynamicSetFieldReadOnly(plat::data::Field* Field, bool Readonly);
  // Editing on for the columns of every field of the dataset.
  bool Clean();
  bool Reset() { return false; }

 private:
  bool SetEditingFromList(bool Value);

  plat::StringList FieldNameList;
  plat::data::DataSet* FDataset = nullptr;
  plat::dbui::BandedTableView* FView = nullptr;
  bool FSwitchState = false;
};
