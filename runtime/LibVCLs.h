#pragma once
// Generic routines over components and fields: published properties by name
// (one routine serves edits, combo boxes and grid columns alike), suspending
// the events of a data source and its dataset, the field writers that lift a
// field's read-only flag for the write, colouring and enabling the controls
// bound to a list of fields, and small window utilities.
//
// Every write into a field that may be read-only goes through
// SetFieldByVariant, SetFieldByString or SetFieldByVarText.
#include <cstdint>

#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/object/ClassInfo.h"
#include "platform/ui/Types.h"

namespace plat {
class Component;
}
namespace plat::ui {
class ListBox;
class PageControl;
class WinControl;
}  // namespace plat::ui

namespace plat::data {
class DataSet;
class DataSource;
class Field;
}  // namespace plat::data

// The ten dataset events that bulk changes must not run, in this order.
struct TDataSetEvents {
  plat::MethodValue AfterEdit;
  plat::MethodValue AfterInsert;
  plat::MethodValue AfterOpen;
  plat::MethodValue AfterPost;
  plat::MethodValue BeforeEdit;
  plat::MethodValue BeforeInsert;
  plat::MethodValue BeforeOpen;
  plat::MethodValue BeforePost;
  plat::MethodValue BeforeScroll;
  plat::MethodValue AfterScroll;
};

// The events a bulk change of rows must not run: the dataset's ten, then the
// data source's two.
struct TDataSourceEvents : TDataSetEvents {
  plat::MethodValue OnDataChange;
  plat::MethodValue OnStateChange;
};

// Takes the dataset's ten events off it (cleared on the dataset), and puts
// them back.
void TakeDataSetEvents(plat::data::DataSet* ADataSet, TDataSetEvents& AEvents);
void PutDataSetEvents(plat::data::DataSet* ADataSet, const TDataSetEvents& AEvents);

// ---- Published properties by name ------------------------------------------
// A nil component, an empty name or a missing property is tolerated: readers
// answer their empty value, writers do nothing (but see the image combo box
// cases below).

plat::MethodValue GetMethodPropValue(const plat::Component* AComponent, plat::WideView APropName);
void SetMethodPropValue(plat::Component* AComponent, plat::WideView APropName, const plat::MethodValue& AMethod);
// A text property's value. An image combo box that lacks the property (a grid
// column edited as an image combo) answers the DataField of its DataBinding.
plat::WideString GetStrPropValue(const plat::Component* AComponent, plat::WideView APropName);
void SetStrPropValue(plat::Component* AComponent, plat::WideView APropName, plat::WideView AValue);
// Integer, enumeration (its ordinal), Boolean (0 or 1) and set (its bits)
// properties.
int GetOrdPropValue(const plat::Component* AComponent, plat::WideView APropName);
// An image combo box that lacks the property and has a Style object with a
// Color property takes the value as the colour of Style and StyleDisabled.
void SetOrdPropValue(plat::Component* AComponent, plat::WideView APropName, int AValue);

// ---- Events of a data source and its dataset ------------------------------------

// Saves the twelve events into AEvents and clears them.
void SuspendDataSourceEvents(plat::data::DataSource* ADataSource, TDataSourceEvents& AEvents);
void ResumeDataSourceEvents(plat::data::DataSource* ADataSource, const TDataSourceEvents& AEvents);

// ---- Field readers by name ---------------------------------------------------
// A field of the dataset by its name: its text, its number (0 when empty)
// and its caption; "", 0 and the name itself without dataset or field.
plat::WideString FieldTextOf(const plat::data::DataSet* ADataSet, plat::WideView AName);
double FieldNumberOf(const plat::data::DataSet* ADataSet, plat::WideView AName);
// A field's number, 0 when it is empty or there is no field.
double FieldNumberOf(const plat::data::Field* AField);
plat::WideString FieldLabelOf(const plat::data::DataSet* ADataSet, plat::WideView AName);

// ---- Field writers -----------------------------------------------------------
// Each answers False only for a nil field; the field's ReadOnly flag is
// lifted for the write and restored afterwards, also when the write fails
// (the error passes on).

// With AUseEditText, small-integer, integer and float fields (and their
// descendants) take the value's text as their edit text, so that their own
// entry conversion and OnSetText handler run. Otherwise a text field takes
// at most Size characters of the value's text, any other field the value.
bool SetFieldByVariant(plat::data::Field* AField, const plat::Variant& AValue, bool AUseEditText);
// The text as the field's string value; AFlag is not used.
bool SetFieldByString(plat::data::Field* AField, plat::WideView AValue, bool AFlag);
// The value's text as the field's string value; AFlag is not used.
bool SetFieldByVarText(plat::data::Field* AField, const plat::Variant& AValue, bool AFlag);
// The package's wide field writer: a text becomes the field's string value,
// Null and Unassigned clear it, any other value is stored as it is. Texts are
// UTF-16 throughout, so no code-page conversion is needed here.
void SetWideFieldValue(plat::data::Field* AField, const plat::Variant& AValue);

// The dataset exists, is open, browses and holds at least one row.
bool IsDataSetBrowsing(plat::data::DataSet* ADataSet);
// The dataset exists and its current row is being edited or inserted.
bool IsDataSetEditing(const plat::data::DataSet* ADataSet);

// ---- Controls ------------------------------------------------------------------

// Adds every selected item of the source to the target unless the target
// holds the same text already.
void CopySelectedListItems(plat::ui::ListBox* ASource, plat::ui::ListBox* ATarget);
// The component's Name; '' for nil.
plat::WideString GetComponentName(const plat::Component* AComponent);
// For every page of the page control (at most 26; a last page named
// "TbsBrowse" left out) the name of the visible, enabled window control
// placed directly on it with the highest tab order; ALastControl becomes the
// control of the last page that has one (unchanged when none has).
void GetPageLastControls(plat::ui::PageControl* APageControl, plat::StringList& AList,
                         plat::ui::WinControl*& ALastControl);
// The key colour: the only colour that data-aware radio groups and check
// boxes take from SetFieldControlsColor.
inline constexpr plat::ui::Color c_KeyFieldColor = 0x00C8C800;  // RGB(0, 200, 200)
// Every component of AOwner whose DataField is an item of AFieldList gets
// AColor; an empty item ends the list.
void SetFieldControlsColor(plat::Component* AOwner, plat::WideView AFieldList, plat::WideView ADelimiter,
                           plat::ui::Color AColor);
// The first word of each item names a field; the controls bound to it get
// AEnabled.
void SetFieldControlsEnabled(plat::Component* AOwner, plat::WideView AFieldList, plat::WideView ADelimiter,
                             bool AEnabled);

// How AdjustKindComboItems trims: the common rule, or the one of the
// prepayment-change library (lemi03c), which keeps the other group of items.
enum TKindComboTrim : std::uint8_t { ktStandard, ktKeepOtherGroup };
// Trims the list of invoice kinds of a kind combo by a system setting: kind
// "I" or "Q" applies to an image combo box, "R" or "B" to a plain combo box.
void AdjustKindComboItems(plat::Component* ACombo, plat::WideView ASetting, plat::WideView AKind,
                          TKindComboTrim ATrim = ktStandard);

// ---- Window utilities -----------------------------------------------------------

// The folder browser (file-system folders only) with the title, or with
// "請選擇目錄路徑所在" when it is empty; the chosen folder, or ''.
plat::WideString SelectFolder(std::int32_t AOwnerHandle, plat::WideView ATitle);
// Pixels designed at 96 pixels per inch, on the screen in use.
int ScaleToDPI(int APixels);
int ScaleToDPI(int APixels, int APixelsPerInch);
// Pixels of the screen in use as they are at 96 pixels per inch, the way
// stored layouts keep them: the inverse of ScaleToDPI, rounded by its rule.
int ScaleTo96(int APixels);
int ScaleTo96(int APixels, int APixelsPerInch);
// The screen's pixels per inch (96 until set).
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int APixelsPerInch);
