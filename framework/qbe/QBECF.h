/*
 * Turns conditions picked in a tabbed dialog into query text. A window calls Initialize, then
 * Initialize2 when it has a body dataset, hands over presets and editor properties through the
 * setters, and calls ShowQBE to get the texts back. Value editors are tied to fields of two
 * scratch datasets through maps keyed by component, and the builders return nothing, so their
 * results travel in member texts that the accessors read. Much of the state comes in pairs, one
 * for the main dataset and one for the body, so a change to one side usually has a twin to check.
 */
#pragma once
// TQBEForm (unit ZqQBE): the query-by-example dialog of every maintenance
// window. The window creates it once for its main dataset, attaches the body
// dataset of a header/body document, and shows the same dialog on every
// query, so what the user entered survives between queries. On OK it hands
// back a where text and an order text (QBEWhere.h) and a row limit.
//
// Inside it, a panel lists the condition sets saved on the server: save,
// load, delete and clear (QBEOptionSets.cpp).
#include <map>
#include <utility>
#include <vector>

#include "framework/root/QBEOwner.h"
#include "framework/root/ZqForm.h"

namespace plat::data {
// These three classes appear below only as pointers, so their names are enough here; code that
// calls their members has to include the full definitions.
class ClientDataSet;
class DataSet;
class Field;
}  // namespace plat::data
namespace plat::ui {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
class ListBox;
class Memo;
class MenuItem;
class PageControl;
class Panel;
class PopupMenu;
class RadioGroup;
class TabSheet;
class WinControl;
}  // namespace plat::ui
namespace plat::ui {
class CheckListBox;
class ListView;
}  // namespace plat::ui

class TBrokers;
class TdmRadical;
class TZqDialogOwner;

// Editor properties a window supplies for a field: a code list with
// descriptions (shown in an image combo) or check-box values.
struct TQBEEditProperties {
  enum TKind { epText, epImageCombo, epCheckBox };
  // An entry whose Kind is never set stays plain text. Using operator[] on the dictionary with an
  // absent field name inserts such an entry, so test for presence with find.
  TKind Kind = epText;
  // The vector keeps the order of insertion and does not filter duplicates. With the pair ("1",
  // "Open") the user sees Open and the value is 1.
  std::vector<std::pair<plat::WideString, plat::WideString>> Items;  // value, description
  // The two check-box texts default separately: a field that stores 1 and 0 needs both replaced,
  // or it ends up with a mix such as 1 and N.
  plat::WideString ValueChecked = u"Y";
  plat::WideString ValueUnchecked = u"N";
};
using TQBEEditPropertiesDic = std::map<plat::WideString, TQBEEditProperties>;

// The constructor only passes the owner on. Both dataset pointers start null and the texts empty,
// so a newly built form knows no table or key fields until it is initialized.
class TQBEForm final : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TQBEForm)
  explicit TQBEForm(plat::Component* AOwner) : TZqForm(AOwner) {}

  // ---- Components ----------------------------------------------------------
  PLAT_MEMBER(plat::ui::Panel, pnlTop);
  PLAT_MEMBER(plat::ui::Label, lblTopRow);
  PLAT_MEMBER(plat::ui::ComboBox, cbTopRow);
  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, tsGeneral);
  PLAT_MEMBER(plat::ui::TabSheet, tsAdvanced);
  PLAT_MEMBER(plat::ui::TabSheet, tsBody);
  // These four arrays run in parallel: one index picks the label, filter box, text editor and
  // combo box of the same key row. Their size has to stay equal to that of FKeyNumeric and to the
  // number of K fields in cdsTemp.
  PLAT_MEMBER_ARRAY(plat::ui::Label, lblKeyField, 8);
  PLAT_MEMBER_ARRAY(plat::ui::ComboBox, cboKeyFilter, 8);
  PLAT_MEMBER_ARRAY(plat::ui::Edit, edKeyValue, 8);
  PLAT_MEMBER_ARRAY(plat::ui::ComboBox, cboKeyValue, 8);
  // The controls from here to Memo1 have counterparts from cboField2 to Memo2. AddConditionLine
  // serves both groups and picks one by its flag.
  PLAT_MEMBER(plat::ui::ComboBox, cboField);
  PLAT_MEMBER(plat::ui::ComboBox, CbOperator);
  PLAT_MEMBER(plat::ui::Edit, edValue);
  PLAT_MEMBER(plat::ui::CheckBox, ckbValue);
  PLAT_MEMBER(plat::ui::ComboBox, cboValue);
  PLAT_MEMBER(plat::ui::Button, BbAssign);
  PLAT_MEMBER(plat::ui::Button, BBClear);
  PLAT_MEMBER(plat::ui::RadioGroup, rgLogic);
  PLAT_MEMBER(plat::ui::Memo, Memo1);
  PLAT_MEMBER(plat::ui::CheckBox, chkBody);
  PLAT_MEMBER(plat::ui::ListBox, ListBox1);
  PLAT_MEMBER(plat::ui::CheckListBox, ListBox2);
  PLAT_MEMBER(plat::ui::Button, SpeedButton1);
  PLAT_MEMBER(plat::ui::Button, SpeedButton2);
  PLAT_MEMBER(plat::ui::ComboBox, cboField2);
  PLAT_MEMBER(plat::ui::ComboBox, CbOperator2);
  PLAT_MEMBER(plat::ui::Edit, edValue2);
  PLAT_MEMBER(plat::ui::CheckBox, ckbValue2);
  PLAT_MEMBER(plat::ui::ComboBox, cboValue2);
  PLAT_MEMBER(plat::ui::Button, BbAssign2);
  PLAT_MEMBER(plat::ui::Button, BBClear2);
  PLAT_MEMBER(plat::ui::RadioGroup, rgLogic2);
  PLAT_MEMBER(plat::ui::Memo, Memo2);
  PLAT_MEMBER(plat::ui::Button, BBOK);
  PLAT_MEMBER(plat::ui::Button, BBCancel);
  // The panel of saved condition sets.
  PLAT_MEMBER(plat::ui::Panel, dxDockPnlCustom);
  PLAT_MEMBER(plat::ui::ListView, lvUserOption);
  PLAT_MEMBER(plat::ui::Button, btnClearOption);
  PLAT_MEMBER(plat::ui::Button, btnSaveOption);
  PLAT_MEMBER(plat::ui::Button, btnDelOption);
  PLAT_MEMBER(plat::ui::PopupMenu, pmUserOption);
  PLAT_MEMBER(plat::ui::MenuItem, miShowOption);
  PLAT_MEMBER(plat::ui::MenuItem, miDelOption);

  // Scratch values: "QBE" and "K1".."K8" of cdsTemp, "QBE" of cdsTemp2.
  plat::data::ClientDataSet* cdsTemp = nullptr;
  plat::data::ClientDataSet* cdsTemp2 = nullptr;

  // ---- Public operations, in calling order -----------------------------------
  void Initialize(plat::data::DataSet* xDataSet, plat::WideView xTable, int SQLType, plat::WideView xMainKeys);
  // Unlike Initialize, this takes no SQLType. The table and the keys are both plain text views, so
  // swapping them still compiles.
  void Initialize2(plat::data::DataSet* xDataSet, plat::WideView xTable, plat::WideView xMainKeys);
  // True with both texts filled when the user accepts; texts untouched on Cancel.
  bool ShowQBE(plat::WideString& xWhere, plat::WideString& xOrder);

  // ---- Properties --------------------------------------------------------------
  // The row limit: the limit box's number, 500 when it holds none.
  int TopRow() const;
  // Forwards to TopRow, so an empty limit box gives 500 here as well.
  int GetTopRow() const { return TopRow(); }
  plat::WideString QBEWhere() const;
  plat::WideString GetQBEWhere() const { return QBEWhere(); }
  // The text setters copy the view into a string of the form's own, so the caller's buffer may go
  // away after the call. They only store the value and refresh no control themselves.
  void SetQBEWhere(plat::WideView v) { FWhere = plat::WideString(v); }
  const plat::WideString& QBEWhere2() const { return FWhere2; }
  const plat::WideString& QBEWhereAll() const { return FWhereAll; }
  const plat::WideString& QBEOrder() const { return FOrder; }
  const plat::WideString& DefaultOrderStr() const { return FDefaultOrderStr; }
  void SetDefaultOrderStr(plat::WideView v) { FDefaultOrderStr = plat::WideString(v); }
  const plat::WideString& HeadWhere() const { return FHeadWhere; }
  void SetHeadWhere(plat::WideView v) { FHeadWhere = plat::WideString(v); }
  const plat::WideString& BodyWhere() const { return FBodyWhere; }
  void SetBodyWhere(plat::WideView v) { FBodyWhere = plat::WideString(v); }
  const plat::WideString& UserDefineBodyDBName() const { return FUserDefineBodyDBName; }
  void SetUserDefineBodyDBName(plat::WideView v) { FUserDefineBodyDBName = plat::WideString(v); }
  // Returns the form's own map by reference, so a window can add or change single entries in
  // place; the setter below replaces the whole map with a copy.
  TQBEEditPropertiesDic& MasterCustomEditProperties() { return FMCustomEditProperties; }
  void SetMasterCustomEditProperties(const TQBEEditPropertiesDic& v) { FMCustomEditProperties = v; }
  TQBEEditPropertiesDic& BodyCustomEditProperties() { return FBCustomEditProperties; }
  void SetBodyCustomEditProperties(const TQBEEditPropertiesDic& v) { FBCustomEditProperties = v; }
  const plat::WideString& HeadNonStdFormatFields() const { return FHeadNonStdFormatFields; }
  void SetHeadNonStdFormatFields(plat::WideView v) { FHeadNonStdFormatFields = plat::WideString(v); }
  const plat::WideString& BodyNonStdFormatFields() const { return FBodyNonStdFormatFields; }
  void SetBodyNonStdFormatFields(plat::WideView v) { FBodyNonStdFormatFields = plat::WideString(v); }
  const plat::Variant& SysList() const { return FSysList; }
  void SetSysList(const plat::Variant& v) { FSysList = v; }
  bool DesignConditions() const { return FDesignConditions; }
  void SetDesignConditions(bool v) { FDesignConditions = v; }

  // The locked preset texts built from the owner's presets.
  const plat::WideString& DefineSQLWithKey() const { return FDefineSQLWithKey; }
  const plat::WideString& DefineSQLWithoutKey() const { return FDefineSQLWithoutKey; }
  const plat::WideString& DefineSQLWithBody() const { return FDefineSQLWithBody; }
  // Both lists are returned by reference. Copy them if they must outlive the form or survive a
  // reload of the field names.
  const std::vector<plat::WideString>& FieldNames() const { return FFieldNames; }
  const std::vector<plat::WideString>& FieldNames2() const { return FFieldNames2; }

  // ---- Field kinds, by the text handlers of the window's data module ------------
  bool IsDateField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  // The dataset is an argument of each of these tests, so the same test works for a main field and
  // for a body field.
  bool IsYMField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  bool IsYearField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  bool IsMDField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  bool IsPercentField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  bool IsTimeField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  bool IsDayField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  bool IsMonthField(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const;
  plat::WideString MapInfoOf(plat::data::DataSet* xDataSet, plat::WideView xFieldName) const { return {}; }

  // Managed columns offered after all other fields.
  static bool IsManagedField(plat::WideView xFieldName);

  // ---- Events ---------------------------------------------------------------------
  PLAT_HANDLER(FormActivate);
  PLAT_HANDLER(FormDestroy);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER(PageControl1Change);
  // Key comes by reference, so the handler can change the character typed before the edit control
  // goes on with it.
  PLAT_HANDLER_OF(cbTopRowKeyPress, plat::Component* Sender, plat::WideChar& Key);
  void NumericKeyPress(plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(cboFieldChange);
  PLAT_HANDLER(cboField2Change);
  PLAT_HANDLER(BbAssignClick);
  PLAT_HANDLER(BbAssign2Click);
  PLAT_HANDLER(BBClearClick);
  PLAT_HANDLER(BBClear2Click);
  PLAT_HANDLER(Memo1Change);
  PLAT_HANDLER(Memo2Change);
  PLAT_HANDLER(chkBodyClick);
  PLAT_HANDLER(SpeedButton1Click);
  PLAT_HANDLER(SpeedButton2Click);
  void ListBox2DragOver(plat::Component* Sender, plat::Component* Source, bool& Accept);
  void ListBox2DragDrop(plat::Component* Sender, plat::Component* Source, int From, int To);
  PLAT_HANDLER(BBOKClick);
  PLAT_HANDLER(EditorExit);
  PLAT_HANDLER(EditorChange);
  void ScratchFieldChange(plat::data::Field* Sender);
  // The saved-sets panel.
  PLAT_HANDLER(btnClearOptionClick);
  PLAT_HANDLER(btnSaveOptionClick);
  PLAT_HANDLER(btnDelOptionClick);
  PLAT_HANDLER(lvUserOptionDblClick);
  // The panel's docking changed: docking state 2..4, 3 = docked.
  void dxDockPnlCustomDockChanged(int DockState);
  void dxDockPnlCustomVisibleChanged(plat::Component* Sender);

  // The where and order texts of the page shown, as OK builds them.
  void BuildTexts();
  // The 20 rows a condition set stores (control name, value, "", "").
  plat::Variant OptionRows() const;

 protected:
  // Both hooks override virtual methods of the base form; the override keyword makes the build
  // fail if a base signature changes, instead of leaving the hook uncalled.
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  // Gives this struct access to the private members, so renaming or retyping one can break code
  // outside the class.
  friend struct QBEFormAccess;
  TZqDialogOwner* DialogOwner() const;
  TQBEOwner* QBEOwner() const;
  TBrokers* Brain() const;
  bool IsSuperUser() const;
  int DateType() const;
  plat::WideString DateSign() const;

  bool LeaveActiveControl();
  bool FieldHasHandlers(plat::data::DataSet* ds, plat::WideView name, int kind) const;
  void LoadFieldNames();
  void LoadFieldNames2();
  // Results come back through the two reference vectors, and the dataset and format list are
  // arguments, so one routine can fill the main list and the body list.
  void FillFieldList(plat::data::DataSet* ds, plat::WideView nonStd, std::vector<plat::WideString>& names,
                     std::vector<plat::WideString>& entries, bool recoverManaged);
  // Groups the alternative editors for one value, each null unless given. In brace initialization
  // the combo box comes before the check box, while the component list above declares them the
  // other way round.
  struct ValueEditors {
    plat::ui::Edit* edit = nullptr;
    plat::ui::ComboBox* combo = nullptr;
    plat::ui::CheckBox* check = nullptr;
  };
  void SetValueEditor(plat::data::DataSet* ds, plat::WideView field, plat::data::Field* v, const ValueEditors& e,
                      const TQBEEditPropertiesDic& props, bool keepKinds);
  void SetKeyFieldRows();
  void BuildPresetTexts(int target);
  void AddConditionLine(bool body);
  void BuildGeneralTexts();
  void BuildAdvancedTexts();
  plat::WideString BodySubquery(plat::WideView w, plat::WideView b) const;
  plat::WideString GetLangCaption(plat::WideView name);
  plat::data::Field* BoundField(plat::Component* editor) const;
  void ShowInEditors(plat::data::Field* f);
  bool IsNumericField(plat::data::DataSet* ds, plat::WideView name) const;
  // The two flags are adjacent bools, so swapping them compiles without a warning; check their
  // order at each call.
  plat::WideString ForUI(plat::WideView s, bool recover, bool data) const;
  // The saved-sets panel (QBEOptionSets.cpp).
  void LoadUserOptions();
  bool OwnOptionExists(plat::WideView code) const;
  plat::WideString YMTextToYM(plat::WideView text) const;
  plat::WideString KeyValueForSet(int row) const;
  void LoadOptionSet();
  void DeleteOptionSet();

  // Plain pointers that do not keep the datasets alive, so both datasets must exist for as long as
  // the form uses them.
  plat::data::DataSet* FDataSet = nullptr;
  plat::data::DataSet* FDataSet2 = nullptr;
  plat::WideString FTable, FKeyFields, FTable2, FKeyFields2;
  std::vector<plat::WideString> FFieldNames, FFieldNames2;
  plat::WideString FDefaultOrderStr, FHeadWhere, FBodyWhere, FUserDefineBodyDBName;
  plat::WideString FDefineSQLWithKey, FDefineSQLWithoutKey, FDefineSQLWithBody;
  plat::WideString FWhere, FWhere2, FWhereAll, FOrder;
  // FFistOpen is the one flag of this group that starts true.
  bool FNoLike = false, FNoLike2 = false, FHasBody = false, FFistOpen = true;
  bool FNeedChange = false, FHadChangeUI = false;
  plat::WideString FselfCaption;
  plat::WideString FMagicFieldName_Date, FMagicFieldName_YM, FMagicFieldName_Y;
  bool FHaveKeyOptionWithCannotAdjust = false;
  TQBEEditPropertiesDic FMCustomEditProperties, FBCustomEditProperties;
  plat::WideString FHeadNonStdFormatFields, FBodyNonStdFormatFields;
  bool FDesignConditions = false;
  plat::Variant FSysList;
  plat::WideString InstallPathForVRF;
  bool FdxDockPnlCustomDocked = false, FChangeViewStyle = false;
  bool FShowRowLimit = true;
  // Value editor -> scratch field; combo box -> its code values.
  std::map<const plat::Component*, plat::data::Field*> FEditorFields;
  // Maps keyed by component address never look inside the component. An entry left behind after
  // its control is destroyed could match a new control at the same address.
  std::map<const plat::Component*, std::vector<plat::WideString>> FComboValues;
  // The halves of the pair have no names, so the code that fills it and the code that reads it
  // must agree on which text means checked.
  std::map<const plat::Component*, std::pair<plat::WideString, plat::WideString>> FCheckValues;
  // All eight start false. Indexes run from 0 to 7 while the scratch fields are named K1 to K8, so
  // index 0 goes with K1 and index 7 with K8.
  bool FKeyNumeric[8] = {};
  bool FSyncing = false;
  // Kept apart from the caption map because an empty map cannot tell captions not yet loaded from
  // a load that found none.
  bool FLangLoaded = false;
  std::map<plat::WideString, plat::WideString> FLangCaptions;
};
