/*
 * Runs a query dialog that turns key rows, condition lines and sort choices into a where text and
 * an order text. SetupWindow creates two scratch datasets whose fields stand behind the value
 * editors. Initialize, and then Initialize2 for a body table, fill the field lists, key rows and
 * preset conditions. SetValueEditor lends a scratch field the text handlers of the queried field,
 * so a value is entered as that field takes it. ShowQBE opens the dialog, BBOKClick builds the
 * texts from the active page, and ShowQBE hands them back.
 */
#include "framework/qbe/QBECF.h"

#include "framework/qbe/QBEWhere.h"
#include "framework/root/DmRadical.h"
#include "framework/root/ZqDialogOwner.h"
#include "platform/core/Locale.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// FillFieldList puts these fields behind all others and lists them even when they are not visible.
const char16_t* const kManagedFields[] = {u"COMPANY",   u"CREATOR", u"USR_GROUP", u"CREATE_DATE", u"MODIFIER",
                                          u"MODI_DATE", u"FLAG",    u"DataUser",  u"DataGroup"};

constexpr char16_t kNoLikeDefault[] = u"該欄位型態不能以LIKE方式查詢!";

// Key lists may carry a word after the name: "TA001 DESC" gives "TA001".
WideString FirstWord(WideView s) {
  WideString w = plat::Trim(s);
  const std::size_t blank = w.find(u' ');
  if (blank != WideString::npos) w.resize(blank);
  return w;
}

// An array whose high bound lies below its low bound has no elements, and presets of that kind are
// passed over.
bool HasElements(const Variant& a) {
  return plat::VarIsArray(a) && plat::VarArrayHighBound(a, 1) >= plat::VarArrayLowBound(a, 1);
}

// Preset elements are Variants of any content; one that does not convert takes the default instead
// of stopping the dialog.
int ToIntDef(const Variant& v, int def) {
  try {
    return v.IsEmptyOrNull() ? def : v.ToInt();
  } catch (const std::exception&) {
    return def;
  }
}

bool ToBoolDef(const Variant& v, bool def) {
  try {
    return v.IsEmptyOrNull() ? def : v.ToBool();
  } catch (const std::exception&) {
    return def;
  }
}

// Lists are kept as "a,b," with a comma after every name. The look at the character before keeps
// "QBE," from being cut out of "cdsTempQBE,".
void RemoveName(WideString& list, WideView name) {
  const WideString item = WideString(name) + u",";
  std::size_t at;
  while ((at = list.find(item)) != WideString::npos && (at == 0 || list[at - 1] == u',')) list.erase(at, item.size());
}

}  // namespace

const plat::ClassInfo& TQBEForm::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TQBEForm>(u"TQBEForm", TZqForm::StaticClass()).Register();
  return info;
}

// ---- The owner -------------------------------------------------------------------

TZqDialogOwner* TQBEForm::DialogOwner() const { return dynamic_cast<TZqDialogOwner*>(Owner()); }
// Null when the owner is of another class. The methods below then fall back to plain defaults: no
// super user, date type 1 and "/" as the date sign.
TQBEOwner* TQBEForm::QBEOwner() const { return dynamic_cast<TQBEOwner*>(Owner()); }
TBrokers* TQBEForm::Brain() const { return DialogOwner() ? DialogOwner()->Brain() : nullptr; }
// A super user may change locked key presets and gets no preset conditions added to the query.
bool TQBEForm::IsSuperUser() const { return QBEOwner() && QBEOwner()->QBEIsSuperUser(); }
int TQBEForm::DateType() const { return DialogOwner() ? DialogOwner()->DateType() : 1; }
WideString TQBEForm::DateSign() const { return DialogOwner() ? DialogOwner()->DateSign() : WideString(u"/"); }

// recover picks the direction and data picks the pair of conversions; without a converter the text
// passes unchanged.
WideString TQBEForm::ForUI(WideView s, bool recover, bool data) const {
  if (!ZqConverter) return WideString(s);
  const Variant v(s);
  const Variant out = data ? (recover ? ZqConverter->RecoverDataString(v) : ZqConverter->ConvertDataString(v))
                           : (recover ? ZqConverter->RecoverUIString(v) : ZqConverter->ConvertUIString(v));
  return plat::VarToStr(out);
}

// ---- Creation ----------------------------------------------------------------------

// The class list goes to the dictionary as a library's, once the set-up is done.
void TQBEForm::BeforeSetupWindow() { FZqClass = zqUcClasses; }

void TQBEForm::SetupWindow() {
  FZqClass = zqLIBs;
  TransInheritedClass();

  FFieldNames.clear();
  FFieldNames2.clear();
  CbOperator->SetItemIndex(0);
  CbOperator2->SetItemIndex(0);
  for (plat::ui::ComboBox* c : cboKeyFilter) c->SetItemIndex(0);
  rgLogic->SetItemIndex(0);
  rgLogic2->SetItemIndex(0);

  // Field QBE holds the value for the next condition line, K1 to K8 hold the values of the key
  // rows. cdsTemp2 does the same for the body page and needs no key fields.
  cdsTemp = new plat::data::ClientDataSet(this);
  cdsTemp->SetName(u"cdsTemp");
  cdsTemp->FieldDefs().Add(u"QBE", plat::data::ftWideString, 255);
  for (int i = 1; i <= 8; ++i) cdsTemp->FieldDefs().Add(u"K" + plat::IntToStr(i), plat::data::ftWideString, 100);
  cdsTemp->CreateDataSet();
  cdsTemp2 = new plat::data::ClientDataSet(this);
  cdsTemp2->SetName(u"cdsTemp2");
  cdsTemp2->FieldDefs().Add(u"QBE", plat::data::ftWideString, 255);
  cdsTemp2->CreateDataSet();
  for (plat::data::ClientDataSet* ds : {cdsTemp, cdsTemp2}) {
    for (int i = 0; i < ds->FieldCount(); ++i) {
      Field* f = ds->Fields(i);
      // Gives names such as cdsTempK1, which SetValueEditor enters in the lists of date,
      // year-month and year fields.
      f->SetName(ds->Name() + f->FieldName());
      f->OnChange = plat::data::FieldNotifyEvent::Bind<&TQBEForm::ScratchFieldChange>(this);
    }
    // The one appended row holds the values being entered; nothing here posts it.
    ds->Append();
  }
  // Up to three editors share one field, and SetValueEditor shows one of them at a time.
  // BoundField and ShowInEditors both work from this map.
  FEditorFields[edValue] = FEditorFields[ckbValue] = FEditorFields[cboValue] = cdsTemp->FieldByName(u"QBE");
  FEditorFields[edValue2] = FEditorFields[ckbValue2] = FEditorFields[cboValue2] = cdsTemp2->FieldByName(u"QBE");
  for (int i = 0; i < 8; ++i)
    FEditorFields[edKeyValue[i]] = FEditorFields[cboKeyValue[i]] = cdsTemp->FieldByName(u"K" + plat::IntToStr(i + 1));

  ListBox2->OnDragOver = decltype(ListBox2->OnDragOver)::Bind<&TQBEForm::ListBox2DragOver>(this);
  ListBox2->OnDragDrop = decltype(ListBox2->OnDragDrop)::Bind<&TQBEForm::ListBox2DragDrop>(this);
  ListBox1->OnDblClick = plat::NotifyEvent::Bind<&TQBEForm::SpeedButton1Click>(this);
  ListBox2->OnDblClick = plat::NotifyEvent::Bind<&TQBEForm::SpeedButton2Click>(this);
  miDelOption->SetShortCut(plat::ui::ShortCut(plat::ui::VK_DELETE, plat::ui::ShiftState{plat::ui::ssCtrl}));

  // Makes the next FormActivate do the layout and focus work of a first opening.
  FFistOpen = true;
  FHasBody = false;
  PageControl1->SetActivePage(tsGeneral);
  // The body page appears only once chkBody is ticked.
  tsBody->SetTabVisible(false);

  // Only when both code pages are 950 can the texts of the form stay as they are; otherwise
  // ShowQBE has them translated.
  FNeedChange = OSCodePage() != u"950" || UICodePage() != u"950";
  InstallPathForVRF = InstallPath();
  if (FLanguage != u"CHT")
    SetCaption(GetLangCaption(u"QBEForm"));
  else if (plat::Locale().ansiCodePage != 950)
    SetCaption(u"資料查詢");
  // Kept because FormActivate sets the caption again from this copy.
  FselfCaption = Caption();

  FNoLike = FNoLike2 = false;
  FMagicFieldName_Date.clear();
  FMagicFieldName_YM.clear();
  FMagicFieldName_Y.clear();
  // The conditions, field lists and edit properties are emptied from here on, so a caller has to
  // set its own after SetupWindow. The non-standard field lists and edit properties must be in
  // place before Initialize and Initialize2, which read them.
  FHeadWhere.clear();
  FBodyWhere.clear();
  FHeadNonStdFormatFields.clear();
  FBodyNonStdFormatFields.clear();
  lvUserOption->SetHint(u"查看此自訂條件選項值請用滑鼠點擊二下或按右鍵選擇顯示條件內容");
  FMCustomEditProperties.clear();
  FBCustomEditProperties.clear();
  LoadUserOptions();
  FDefineSQLWithKey.clear();
  FDefineSQLWithoutKey.clear();
  FDefineSQLWithBody.clear();
  FUserDefineBodyDBName.clear();
}

void TQBEForm::FormDestroy(Component* Sender) {
  FFieldNames.clear();
  FFieldNames2.clear();
}

WideString TQBEForm::GetLangCaption(WideView name) {
  if (!FLangLoaded) {
    // Set before the file is looked for, so a missing file is not searched for again at the next
    // call.
    FLangLoaded = true;
    const WideString file = plat::os::IncludeTrailingBackslash(InstallPathForVRF) + u"Lang\\LIB.ini";
    if (plat::os::FileExists(file)) {
      plat::os::IniFile ini(file);
      const WideString sep(1, char16_t(3));
      const WideString key =
          u"1" + sep + u"LIB" + sep + WideString(name) + sep + u"QBEForm" + sep + u"Caption" + sep + u"ZqDEFAULT ";
      FLangCaptions[WideString(name)] = ini.ReadString(FLanguage, key, u"");
    }
  }
  auto it = FLangCaptions.find(WideString(name));
  // A missing or empty entry gives the name itself as the caption.
  return it == FLangCaptions.end() || it->second.empty() ? WideString(name) : it->second;
}

// ---- Field kinds -------------------------------------------------------------------

namespace {
// Selectors for FieldHasHandlers, which takes them as a plain int.
enum KindTest { ktDate, ktYM, ktYear, ktMD, ktPercent, ktTime, ktDay, ktMonth };
}

// Tells a field's kind by the handlers bound to it: they must be the methods of this owner's data
// module, on that same instance. Without the field or the module the answer is False, so the field
// is treated as plain text or number.
bool TQBEForm::FieldHasHandlers(DataSet* ds, WideView name, int kind) const {
  Field* f = ds ? ds->FindField(name) : nullptr;
  TdmRadical* dm = QBEOwner() ? QBEOwner()->QBEDataModule() : nullptr;
  if (!f || !dm) return false;
  using GT = plat::data::FieldGetTextEvent;
  using ST = plat::data::FieldSetTextEvent;
  switch (kind) {
    case ktDate:
      return f->OnSetText == ST::Bind<&TdmRadical::DateFieldSetText>(dm) &&
             f->OnGetText == GT::Bind<&TdmRadical::DateFieldGetText>(dm);
    case ktYM:
      return f->OnSetText == ST::Bind<&TdmRadical::YMFieldSetText>(dm) &&
             f->OnGetText == GT::Bind<&TdmRadical::YMFieldGetText>(dm);
    case ktYear:
      return f->OnSetText == ST::Bind<&TdmRadical::YearFieldSetText>(dm) &&
             f->OnGetText == GT::Bind<&TdmRadical::YearFieldGetText>(dm);
    case ktMD:
      return f->OnSetText == ST::Bind<&TdmRadical::MDFieldSetText>(dm) &&
             f->OnGetText == GT::Bind<&TdmRadical::MDFieldGetText>(dm);
    case ktPercent:
      return f->OnSetText == ST::Bind<&TdmRadical::PercentFieldSetText>(dm) &&
             f->OnGetText == GT::Bind<&TdmRadical::PercentFieldGetText>(dm);
    case ktTime:
      return f->OnSetText == ST::Bind<&TdmRadical::TimeFieldSetText>(dm) &&
             f->OnGetText == GT::Bind<&TdmRadical::TimeFieldGetText>(dm);
    // Days and months are told by their set handler alone.
    case ktDay: return f->OnSetText == ST::Bind<&TdmRadical::DayFieldSetText>(dm);
    case ktMonth: return f->OnSetText == ST::Bind<&TdmRadical::MonthFieldSetText>(dm);
  }
  return false;
}

bool TQBEForm::IsDateField(DataSet* ds, WideView name) const {
  // CREATE_DATE and MODI_DATE count as dates even when no date handlers are bound to them.
  if (plat::Pos(plat::UpperCase(name), u"CREATE_DATE,MODI_DATE") > 0 && !name.empty()) return true;
  return FieldHasHandlers(ds, name, ktDate);
}
bool TQBEForm::IsYMField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktYM); }
bool TQBEForm::IsYearField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktYear); }
bool TQBEForm::IsMDField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktMD); }
bool TQBEForm::IsPercentField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktPercent); }
bool TQBEForm::IsTimeField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktTime); }
bool TQBEForm::IsDayField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktDay); }
bool TQBEForm::IsMonthField(DataSet* ds, WideView name) const { return FieldHasHandlers(ds, name, ktMonth); }

bool TQBEForm::IsManagedField(WideView name) {
  for (const char16_t* m : kManagedFields)
    if (plat::SameText(name, m)) return true;
  return false;
}

// The field's data type decides here whether LIKE is refused and whether typing is limited to
// numeric keys. An unknown field counts as not numeric.
bool TQBEForm::IsNumericField(DataSet* ds, WideView name) const {
  Field* f = ds ? ds->FindField(name) : nullptr;
  return f && QBEIsNumericType(f->DataType());
}

// ---- Initialisation ----------------------------------------------------------------

void TQBEForm::Initialize(DataSet* xDataSet, WideView xTable, int SQLType, WideView xMainKeys) {
  if (auto* owner = dynamic_cast<ZqFormCore*>(Owner())) SetTranslator(owner->Translator());
  FDataSet = xDataSet;
  FTable = WideString(xTable);
  FKeyFields = WideString(xMainKeys);
  // The three calls below read the dataset, table and key list stored above, so those have to be
  // set first.
  LoadFieldNames();
  SetKeyFieldRows();
  BuildPresetTexts(0);
  // SQL type 0 alone offers the row limit; for the others the form shrinks by the space of the
  // hidden panel.
  FShowRowLimit = SQLType == 0;
  pnlTop->SetVisible(FShowRowLimit);
  if (!FShowRowLimit) SetHeight(Height() - 33);
  PageControl1->SetActivePage(tsGeneral);
}

void TQBEForm::Initialize2(DataSet* xDataSet, WideView xTable, WideView xMainKeys) {
  FDataSet2 = xDataSet;
  FTable2 = WideString(xTable);
  FKeyFields2 = WideString(xMainKeys);
  // A null dataset means there is no body table, and the box that opens the body page stays
  // hidden.
  FHasBody = FDataSet2 != nullptr;
  chkBody->SetVisible(FHasBody);
  LoadFieldNames2();
  // The preset texts for the body also use FTable and FKeyFields, so Initialize has to run before
  // this method.
  BuildPresetTexts(1);
}

// Fills two parallel lists: the index chosen in a combo box finds the field name at the same place
// in names. Any change to the order must be made in both.
void TQBEForm::FillFieldList(DataSet* ds, WideView nonStd, std::vector<WideString>& names,
                             std::vector<WideString>& entries, bool recoverManaged) {
  names.clear();
  entries.clear();
  std::vector<WideString> tailNames, tailEntries;
  const bool labelled = FLanguage == u"CHT" || FLanguage == u"CHS";
  // The added comma lets the last listed name be found by the same "name," search as the others.
  const WideString admitted = WideString(nonStd) + u",";
  for (int i = 0; i < ds->FieldCount(); ++i) {
    Field* f = ds->Fields(i);
    const WideString name = f->FieldName();
    if (IsManagedField(name)) {
      tailNames.push_back(name);
      const WideString label = recoverManaged ? ForUI(f->DisplayLabel(), true, true) : f->DisplayLabel();
      tailEntries.push_back(labelled ? name + u" " + label : name);
      continue;
    }
    // "TA001" ends in 001 and is admitted; a name ending in 000 gives 0 and needs the UDF prefix
    // or a place in nonStd.
    const bool numbered = name.size() >= 3 && plat::StrToIntDef(name.substr(name.size() - 3), 0) > 0;
    if (!plat::StartsText(u"UDF", name) && !numbered && plat::Pos(name + u",", admitted) == 0) continue;
    if (!f->Visible()) continue;
    names.push_back(name);
    entries.push_back(name + u" " + ForUI(f->DisplayLabel(), true, true));
  }
  // The held-back fields are appended to both lists alike, which keeps the indexes matching.
  names.insert(names.end(), tailNames.begin(), tailNames.end());
  entries.insert(entries.end(), tailEntries.begin(), tailEntries.end());
}

void TQBEForm::LoadFieldNames() {
  if (!FDataSet || !FDataSet->Active()) return;
  std::vector<WideString> entries;
  FillFieldList(FDataSet, FHeadNonStdFormatFields, FFieldNames, entries, false);
  cboField->Items().Clear();
  ListBox1->Items().Clear();
  for (const WideString& e : entries) {
    cboField->Items().Add(e);
    // The same entries serve as the source list for sort fields.
    ListBox1->Items().Add(e);
  }
  if (!entries.empty()) {
    cboField->SetItemIndex(0);
    // Called directly so that the value editor fits the first field at once, without waiting for
    // the user to choose.
    cboFieldChange(cboField);
  }
}

void TQBEForm::LoadFieldNames2() {
  if (!FDataSet2 || !FDataSet2->Active()) return;
  std::vector<WideString> entries;
  FillFieldList(FDataSet2, FBodyNonStdFormatFields, FFieldNames2, entries, true);
  cboField2->Items().Clear();
  for (const WideString& e : entries) cboField2->Items().Add(e);
  if (!entries.empty()) {
    cboField2->SetItemIndex(0);
    cboField2Change(cboField2);
  }
}

// Makes scratch field v stand in for the queried field: empties it, replaces its handlers, shows
// the one fitting editor and refreshes it. A value meant to stay must therefore be set after this
// call.
void TQBEForm::SetValueEditor(DataSet* ds, WideView name, Field* v, const ValueEditors& e,
                              const TQBEEditPropertiesDic& props, bool keepKinds) {
  using GT = plat::data::FieldGetTextEvent;
  using ST = plat::data::FieldSetTextEvent;
  using VT = plat::data::FieldNotifyEvent;
  v->SetAsString(u"");
  e.edit->OnKeyPress = IsNumericField(ds, name) ? plat::ui::KeyPressEvent::Bind<&TQBEForm::NumericKeyPress>(this)
                                                : plat::ui::KeyPressEvent();
  TdmRadical* dm = QBEOwner() ? QBEOwner()->QBEDataModule() : nullptr;
  // The old entry goes first, so a scratch field that changes its kind stands in one list at most.
  if (keepKinds) {
    RemoveName(FMagicFieldName_Date, v->Name());
    RemoveName(FMagicFieldName_YM, v->Name());
    RemoveName(FMagicFieldName_Y, v->Name());
  }
  // Mask and handlers of the previous field are removed before new ones are chosen; otherwise a
  // plain field would still be read as a date.
  v->SetEditMask(u"");
  v->OnSetText.Clear();
  v->OnGetText.Clear();
  v->OnValidate.Clear();
  if (dm && IsDateField(ds, name)) {
    v->SetEditMask(dm->DateFieldEditMask());
    v->OnSetText = ST::Bind<&TdmRadical::DateFieldSetText>(dm);
    v->OnGetText = GT::Bind<&TdmRadical::DateFieldGetText>(dm);
    v->OnValidate = VT::Bind<&TdmRadical::DateFieldValidate>(dm);
    if (keepKinds) FMagicFieldName_Date += v->Name() + u",";
  } else if (dm && IsYMField(ds, name)) {
    v->SetEditMask(dm->YMFieldEditMask());
    v->OnSetText = ST::Bind<&TdmRadical::YMFieldSetText>(dm);
    v->OnGetText = GT::Bind<&TdmRadical::YMFieldGetText>(dm);
    v->OnValidate = VT::Bind<&TdmRadical::YMFieldValidate>(dm);
    if (keepKinds) FMagicFieldName_YM += v->Name() + u",";
  } else if (dm && IsYearField(ds, name)) {
    // Years get neither a mask nor a validator. Kinds not named in this chain are entered as plain
    // text.
    v->OnSetText = ST::Bind<&TdmRadical::YearFieldSetText>(dm);
    v->OnGetText = GT::Bind<&TdmRadical::YearFieldGetText>(dm);
    if (keepKinds) FMagicFieldName_Y += v->Name() + u",";
  }
  if (e.combo) e.combo->SetVisible(false);
  e.edit->SetVisible(false);
  if (e.check) e.check->SetVisible(false);
  auto it = props.find(WideString(name));
  // The user sees the descriptions while the field gets the values; both are filled in the same
  // order, so the item index links them.
  if (it != props.end() && it->second.Kind == TQBEEditProperties::epImageCombo && e.combo) {
    std::vector<WideString> values;
    e.combo->Items().Clear();
    for (const auto& [value, description] : it->second.Items) {
      values.push_back(value);
      e.combo->Items().Add(description);
    }
    FComboValues[e.combo] = std::move(values);
    e.combo->SetItemIndex(-1);
    e.combo->SetVisible(true);
  } else if (it != props.end() && it->second.Kind == TQBEEditProperties::epCheckBox && e.check) {
    FCheckValues[e.check] = {it->second.ValueChecked, it->second.ValueUnchecked};
    e.check->SetVisible(true);
  } else {
    // Also the way out when the properties ask for a kind of editor the caller did not pass: key
    // rows have no check box.
    e.edit->SetVisible(true);
  }
  // Needed at the end because the combo and check box values were replaced after the field was
  // emptied.
  ShowInEditors(v);
}

void TQBEForm::SetKeyFieldRows() {
  if (!FDataSet || !FDataSet->Active()) return;
  FHaveKeyOptionWithCannotAdjust = false;
  const bool super = IsSuperUser();
  const TQBEOptionDic* dic = QBEOwner() ? &QBEOwner()->QBEOptionDic() : nullptr;
  int row = 0;
  WideString keys = FKeyFields;
  // The form has eight rows of key controls, so further keys are not offered.
  while (!keys.empty() && row < 8) {
    const WideString name = FirstWord(CutToken(keys, u","));
    Field* f = FDataSet->FindField(name);
    // A key that the dataset does not have takes up no row, so the shown rows have no gaps.
    if (!f) continue;
    int op = 0;
    WideString value;
    bool canAdjust = true;
    if (dic) {
      for (const auto& [field, preset] : *dic) {
        // A preset is an array of operator index, value, whether it may be changed, and target;
        // target 0 is the head table. The first one that fits the key is used.
        if (!plat::SameText(field, name) || !HasElements(preset) || ToIntDef(plat::VarArrayItem(preset, 3), 0) != 0)
          continue;
        op = ToIntDef(plat::VarArrayItem(preset, 0), 0);
        value = plat::VarToStr(plat::VarArrayItem(preset, 1));
        canAdjust = ToBoolDef(plat::VarArrayItem(preset, 2), true);
        if (!canAdjust) FHaveKeyOptionWithCannotAdjust = true;
        break;
      }
    }
    lblKeyField[row]->SetCaption(ForUI(f->DisplayLabel(), true, true));
    lblKeyField[row]->SetVisible(true);
    cboKeyFilter[row]->SetVisible(true);
    // An operator index outside the list falls back to the first operator.
    cboKeyFilter[row]->SetItemIndex(op >= 0 && op < c_iQBEOperatorCount ? op : 0);
    cboKeyFilter[row]->SetEnabled(super || canAdjust);
    Field* v = cdsTemp->FieldByName(u"K" + plat::IntToStr(row + 1));
    FKeyNumeric[row] = IsNumericField(FDataSet, name);
    // Must come before the preset value is written below, because it empties the field.
    SetValueEditor(FDataSet, name, v, ValueEditors{edKeyValue[row], cboKeyValue[row], nullptr}, FMCustomEditProperties,
                   true);
    if (!value.empty()) {
      v->SetAsString(value);
      plat::ui::WinControl* shown =
          cboKeyValue[row]->Visible() ? static_cast<plat::ui::WinControl*>(cboKeyValue[row]) : edKeyValue[row];
      // Reached only for a preset with a value; a locked preset without one locks just the
      // operator.
      shown->SetEnabled(super || canAdjust);
    }
    ++row;
  }
  // Rows not used by a key are hidden, which also marks the end of the rows for FormActivate.
  for (int i = row; i < 8; ++i) {
    lblKeyField[i]->SetVisible(false);
    cboKeyFilter[i]->SetVisible(false);
    edKeyValue[i]->SetVisible(false);
    cboKeyValue[i]->SetVisible(false);
  }
}

// Turns the owner's presets into condition texts, for the head with target 0 and for the body with
// target 1. A super user or an empty preset list leaves the texts as they were.
void TQBEForm::BuildPresetTexts(int target) {
  if (IsSuperUser() || !QBEOwner()) return;
  const TQBEOptionDic& dic = QBEOwner()->QBEOptionDic();
  if (dic.empty()) return;
  std::vector<TQBEPreset> presets;
  for (const auto& [field, a] : dic) {
    if (!HasElements(a)) continue;
    TQBEPreset p;
    p.FieldName = field;
    p.Operator = ToIntDef(plat::VarArrayItem(a, 0), 0);
    p.Value = plat::VarToStr(plat::VarArrayItem(a, 1));
    p.CanAdjust = ToBoolDef(plat::VarArrayItem(a, 2), true);
    p.Target = ToIntDef(plat::VarArrayItem(a, 3), 0);
    presets.push_back(std::move(p));
  }
  DataSet* ds = target == 0 ? FDataSet : FDataSet2;
  // QBEPresetTexts knows no dataset; the function passed in tells it whether a field exists and
  // whether it is numeric.
  const TQBEPresetTexts t = QBEPresetTexts(presets, target, FTable, FTable2, FKeyFields, [&](WideView name) {
    Field* f = ds ? ds->FindField(name) : nullptr;
    return TQBEPresetField{f != nullptr, f && QBEIsNumericType(f->DataType())};
  });
  if (!t.LikeOnNumericField.empty())
    ZqCodeMessageDlg(u"Field[" + t.LikeOnNumericField + u"]-" + ClassMessage(u"I00079", kNoLikeDefault),
                     plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
  // The general page uses the text without keys, since its key rows already show those presets.
  // The advanced page has no key rows and takes the text with keys.
  if (target == 0) {
    FDefineSQLWithKey = t.WithKey;
    FDefineSQLWithoutKey = t.WithoutKey;
  } else {
    FDefineSQLWithBody = t.WithBody;
  }
}

// ---- Value editors and the scratch fields ------------------------------------------

Field* TQBEForm::BoundField(Component* editor) const {
  auto it = FEditorFields.find(editor);
  return it == FEditorFields.end() ? nullptr : it->second;
}

// Copies the field's value into every editor bound to it. FSyncing keeps the changes made here
// from coming back through EditorChange and writing to the field again.
void TQBEForm::ShowInEditors(Field* f) {
  if (FSyncing) return;
  FSyncing = true;
  try {
    for (const auto& [editor, field] : FEditorFields) {
      if (field != f) continue;
      Component* c = const_cast<Component*>(editor);
      if (auto* e = dynamic_cast<plat::ui::Edit*>(c)) {
        const WideString t = f->Text();
        if (e->Text() != t) e->SetText(t);
      } else if (auto* cb = dynamic_cast<plat::ui::ComboBox*>(c)) {
        auto vals = FComboValues.find(cb);
        int index = -1;
        if (vals != FComboValues.end())
          for (std::size_t i = 0; i < vals->second.size(); ++i)
            if (vals->second[i] == f->AsString()) index = static_cast<int>(i);
        // A value that is not among the choices leaves the combo box without a selection.
        cb->SetItemIndex(index);
      } else if (auto* ck = dynamic_cast<plat::ui::CheckBox*>(c)) {
        auto vals = FCheckValues.find(ck);
        ck->SetChecked(vals != FCheckValues.end() && f->AsString() == vals->second.first);
      }
    }
  } catch (...) {
    // Without this reset one failure would cut the editors off from their fields for as long as
    // the form lives.
    FSyncing = false;
    throw;
  }
  FSyncing = false;
}

void TQBEForm::ScratchFieldChange(Field* Sender) { ShowInEditors(Sender); }

// Leaving a value editor writes its text through the field's text handlers;
// a refused text keeps the focus there.
void TQBEForm::EditorExit(Component* Sender) {
  Field* f = BoundField(Sender);
  auto* e = dynamic_cast<plat::ui::Edit*>(Sender);
  if (!f || !e || FSyncing) return;
  // An unchanged text is not written, so merely passing through an editor does not run the field's
  // text handlers.
  if (e->Text() == f->Text()) return;
  f->SetText(e->Text());
}

// Combo and check boxes write to the field at once, while edit boxes wait for EditorExit, when the
// text is complete.
void TQBEForm::EditorChange(Component* Sender) {
  Field* f = BoundField(Sender);
  if (!f || FSyncing) return;
  FSyncing = true;
  try {
    if (auto* cb = dynamic_cast<plat::ui::ComboBox*>(Sender)) {
      auto vals = FComboValues.find(cb);
      const int i = cb->ItemIndex();
      // No selection empties the field, which AddConditionLine then treats as a missing value.
      f->SetAsString(vals != FComboValues.end() && i >= 0 && i < static_cast<int>(vals->second.size())
                         ? vals->second[static_cast<std::size_t>(i)]
                         : WideString());
    } else if (auto* ck = dynamic_cast<plat::ui::CheckBox*>(Sender)) {
      auto vals = FCheckValues.find(ck);
      if (vals != FCheckValues.end()) f->SetAsString(ck->Checked() ? vals->second.first : vals->second.second);
    }
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
}

void TQBEForm::NumericKeyPress(Component* Sender, plat::WideChar& Key) {
  auto* e = dynamic_cast<plat::ui::CustomEdit*>(Sender);
  // Setting the key to 0 discards it before it reaches the edit box.
  if (!QBENumericKeyAllowed(e ? WideView(e->Text()) : WideView(), Key)) Key = 0;
}

void TQBEForm::cbTopRowKeyPress(Component* Sender, plat::WideChar& Key) {
  // Code 8 is backspace, which has to pass along with the digits.
  if (Key != 8 && (Key < u'0' || Key > u'9')) Key = 0;
}

int TQBEForm::TopRow() const {
  int n = 0;
  // A limit that does not read as a number, such as an empty box, counts as 500 rows.
  return plat::TryStrToInt(cbTopRow->Text(), n) ? n : 500;
}

// ---- Pages and keys ----------------------------------------------------------------

void TQBEForm::FormActivate(Component* Sender) {
  if (FFistOpen) {
    PageControl1->SetActivePage(tsGeneral);
    // Adds to the current height, so it must run only at the first opening.
    if (!FShowRowLimit || !FHasBody) Memo1->SetHeight(Memo1->Height() + 10);
    plat::ui::WinControl* target = nullptr;
    // With locked presets the first key editor may be disabled, so the first one that can take the
    // focus is looked for, and the OK button is taken when there is none.
    if (FHaveKeyOptionWithCannotAdjust) {
      for (int i = 0; i < 8; ++i) {
        plat::ui::WinControl* shown = cboKeyValue[i]->Visible()  ? static_cast<plat::ui::WinControl*>(cboKeyValue[i])
                                      : edKeyValue[i]->Visible() ? static_cast<plat::ui::WinControl*>(edKeyValue[i])
                                                                 : nullptr;
        // Key rows are filled from the top, so the first row without an editor ends the search.
        if (!shown) break;
        if (shown->CanFocus()) {
          target = shown;
          break;
        }
      }
      if (!target) target = BBOK;
    } else {
      target = cboKeyValue[0]->Visible() ? static_cast<plat::ui::WinControl*>(cboKeyValue[0]) : edKeyValue[0];
    }
    if (target && target->CanFocus()) FocusControl(target);
  }
  // Each activation of a form with a body table starts with the body page closed and its box
  // unticked. The active page is changed before its tab is hidden.
  if (chkBody->Visible()) {
    if (PageControl1->ActivePage() == tsBody) PageControl1->SetActivePage(tsAdvanced);
    tsBody->SetTabVisible(false);
    chkBody->SetChecked(false);
  }
  // On the general page Enter has to move between the key rows, so OK is the default button only
  // on the other pages.
  BBOK->SetDefault(PageControl1->ActivePage() != tsGeneral);
  FFistOpen = false;
  SetCaption(FselfCaption);
}

void TQBEForm::PageControl1Change(Component* Sender) { BBOK->SetDefault(PageControl1->ActivePage() != tsGeneral); }

void TQBEForm::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  if (Key != plat::ui::VK_RETURN || PageControl1->ActivePage() != tsGeneral) return;
  // On the general page Enter walks through the key rows.
  if (dynamic_cast<plat::ui::Button*>(ActiveControl())) return;
  // The key is used up here, so Enter does nothing beyond moving the focus.
  Key = 0;
  SelectNext(ActiveControl(), true, true);
}

void TQBEForm::chkBodyClick(Component* Sender) {
  if (chkBody->Checked()) {
    tsBody->SetTabVisible(true);
    PageControl1->SetActivePage(tsBody);
  } else {
    tsBody->SetTabVisible(false);
    PageControl1->SetActivePage(tsAdvanced);
  }
}

// The choice of linking word matters only when there is already a line to link to.
void TQBEForm::Memo1Change(Component* Sender) { rgLogic->SetEnabled(Memo1->Lines().Count() > 0); }
void TQBEForm::Memo2Change(Component* Sender) { rgLogic2->SetEnabled(Memo2->Lines().Count() > 0); }

void TQBEForm::BBClearClick(Component* Sender) {
  Memo1->Clear();
  rgLogic->SetEnabled(false);
}

void TQBEForm::BBClear2Click(Component* Sender) {
  Memo2->Clear();
  rgLogic2->SetEnabled(false);
}

void TQBEForm::cboFieldChange(Component* Sender) {
  const int i = cboField->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FFieldNames.size())) return;
  const WideString& name = FFieldNames[static_cast<std::size_t>(i)];
  // Remembered for AddConditionLine, which refuses LIKE operators on a numeric field.
  FNoLike = IsNumericField(FDataSet, name);
  SetValueEditor(FDataSet, name, cdsTemp->FieldByName(u"QBE"), ValueEditors{edValue, cboValue, ckbValue},
                 FMCustomEditProperties, true);
}

void TQBEForm::cboField2Change(Component* Sender) {
  const int i = cboField2->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FFieldNames2.size())) return;
  const WideString& name = FFieldNames2[static_cast<std::size_t>(i)];
  FNoLike2 = IsNumericField(FDataSet2, name);
  // The last argument keeps body fields out of the date, year-month and year lists, which
  // therefore name fields of cdsTemp only.
  SetValueEditor(FDataSet2, name, cdsTemp2->FieldByName(u"QBE"), ValueEditors{edValue2, cboValue2, ckbValue2},
                 FBCustomEditProperties, false);
}

// ---- Sort fields --------------------------------------------------------------------

void TQBEForm::SpeedButton1Click(Component* Sender) {
  for (int i = 0; i < static_cast<int>(ListBox1->Items().Count()); ++i) {
    if (!ListBox1->Selected(i)) continue;
    const WideString& entry = ListBox1->Items()[static_cast<std::size_t>(i)];
    bool present = false;
    for (int j = 0; j < ListBox2->Count(); ++j)
      present = present || ListBox2->Items()[static_cast<std::size_t>(j)] == entry;
    if (!present) ListBox2->AddItem(entry);
  }
}

void TQBEForm::SpeedButton2Click(Component* Sender) {
  const int i = ListBox2->ItemIndex();
  if (i >= 0) ListBox2->DeleteItem(i);
}

// Only drags that start in the sort list itself are accepted, so dragging changes the order and
// adds nothing.
void TQBEForm::ListBox2DragOver(Component* Sender, Component* Source, bool& Accept) { Accept = Source == ListBox2; }

void TQBEForm::ListBox2DragDrop(Component* Sender, Component* Source, int From, int To) {
  if (Source != ListBox2 || From < 0 || From >= ListBox2->Count()) return;
  // A drop outside the entries moves the dragged one to the end.
  if (To < 0 || To >= ListBox2->Count()) To = ListBox2->Count() - 1;
  ListBox2->MoveItem(From, To);
}

// ---- Condition lines ----------------------------------------------------------------

bool TQBEForm::LeaveActiveControl() {
  if (!ActiveControl()) return true;
  // Taking the focus away makes the editor write its text to the scratch field. If the text is
  // refused the focus stays, this answers False, and the callers stop before using an old value.
  return FocusControl(nullptr) && !ActiveControl();
}

void TQBEForm::BbAssignClick(Component* Sender) { AddConditionLine(false); }
void TQBEForm::BbAssign2Click(Component* Sender) { AddConditionLine(true); }

// Adds the chosen field, operator and value as one line to the head or body memo. The active
// editor is left first, because the value is read from the scratch field and not from the control.
void TQBEForm::AddConditionLine(bool body) {
  if (!LeaveActiveControl()) return;
  plat::ui::ComboBox* chooser = body ? cboField2 : cboField;
  plat::ui::ComboBox* op = body ? CbOperator2 : CbOperator;
  const std::vector<WideString>& names = body ? FFieldNames2 : FFieldNames;
  const int at = chooser->ItemIndex();
  if (at < 0 || at >= static_cast<int>(names.size())) return;
  const WideString& field = names[static_cast<std::size_t>(at)];
  const bool numeric = body ? FNoLike2 : FNoLike;
  const WideString choice = op->Text();
  // Operator indexes above 5 are the LIKE kinds, which a numeric field does not take.
  if (numeric && QBEOperatorIndex(choice) > 5) {
    ZqCodeMessageDlg(ClassMessage(u"I00079", kNoLikeDefault), plat::ui::mtError,
                     plat::ui::MsgDlgButtons{plat::ui::mbOK});
    if (op->CanFocus()) FocusControl(op);
    return;
  }
  const WideString value = (body ? cdsTemp2 : cdsTemp)->FieldByName(u"QBE")->AsString();
  if (value.empty()) {
    plat::ui::Button* add = body ? BbAssign2 : BbAssign;
    // The hint of the add button doubles as the message for a missing value.
    ZqCodeMessageDlg(add->Hint(), plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    plat::ui::WinControl* editors[] = {body ? edValue2 : edValue, body ? cboValue2 : cboValue,
                                       body ? ckbValue2 : ckbValue};
    // The focus goes to whichever of the three editors is shown for this field.
    for (plat::ui::WinControl* e : editors)
      if (e->Visible() && e->CanFocus()) {
        FocusControl(e);
        break;
      }
    return;
  }
  const WideString line =
      QBEConditionLine(body ? FTable2 : FTable, field, numeric, choice, QBEValuePattern(choice, value));
  plat::ui::Memo* memo = body ? Memo2 : Memo1;
  plat::ui::RadioGroup* logic = body ? rgLogic2 : rgLogic;
  const bool first = memo->Lines().Count() == 0;
  const int li = logic->ItemIndex();
  // Without a selected linking word AND is used.
  const WideString word = li >= 0 ? logic->Items()[static_cast<std::size_t>(li)] : WideString(u"AND");
  memo->AddLine(QBEMemoLine(first, word, line));
}

// ---- Texts ----------------------------------------------------------------------------

WideString TQBEForm::QBEWhere() const { return chkBody->Checked() || !FDefineSQLWithBody.empty() ? FWhereAll : FWhere; }

WideString TQBEForm::BodySubquery(WideView w, WideView b) const {
  WideString db;
  // For a QXRSYS table the database name stays empty; otherwise a name set in
  // FUserDefineBodyDBName goes before the owner's.
  if (!(QBEOwner() && QBEOwner()->QBEIsQXRSYSTable()))
    db = !FUserDefineBodyDBName.empty() ? FUserDefineBodyDBName : (QBEOwner() ? QBEOwner()->QBEDBName() : WideString());
  return QBEBodySubquery(w, b, FTable, FKeyFields, FTable2, FKeyFields2, db);
}

void TQBEForm::BuildGeneralTexts() {
  if (!LeaveActiveControl()) return;
  std::vector<TQBEKeyRow> rows;
  for (int i = 0; i < 8; ++i) {
    Field* k = cdsTemp->FieldByName(u"K" + plat::IntToStr(i + 1));
    // A null key value becomes an empty text, and the row is still passed on, so the rows keep
    // their positions.
    rows.push_back(TQBEKeyRow{cboKeyFilter[i]->Text(), k->IsNull() ? WideString() : k->AsString(), FKeyNumeric[i]});
  }
  FWhere = QBEKeyWhere(FTable, FKeyFields, rows);
  // The general page offers no sorting; an empty order makes ShowQBE fall back to the default
  // order or the keys.
  FOrder.clear();
  if (!FDefineSQLWithoutKey.empty())
    FWhere = FWhere.empty() ? FDefineSQLWithoutKey : FWhere + u" and " + plat::Trim(FDefineSQLWithoutKey);
  // The body box may still be checked from the advanced page: the key rows
  // are then what the user asked for, not a body text built earlier.
  FWhereAll = FDefineSQLWithBody.empty() ? FWhere : BodySubquery(FWhere, FDefineSQLWithBody);
}

void TQBEForm::BuildAdvancedTexts() {
  // Presets on the body table need the body form of the query even when the user has not ticked
  // the box. QBEWhere tests the same condition to choose between FWhereAll and FWhere, so the two
  // must be changed together.
  if (chkBody->Checked() || !FDefineSQLWithBody.empty()) {
    FWhere = plat::Trim(Memo1->Text());
    FWhere2 = plat::Trim(Memo2->Text());
    // The user's text comes first, then the caller's fixed conditions, then the presets, for head
    // and body alike.
    FWhere = QBEAndParen(FWhere, FHeadWhere);
    FWhere2 = QBEAndParen(FWhere2, FBodyWhere);
    FWhere = QBEAndParen(FWhere, FDefineSQLWithKey);
    FWhere2 = QBEAndParen(FWhere2, FDefineSQLWithBody);
    // With no body condition at all the head text stands alone and no subquery is built.
    FWhereAll = FWhere2.empty() ? FWhere : BodySubquery(FWhere, FWhere2);
  } else {
    FWhere.clear();
    for (const WideString& line : Memo1->Lines()) FWhere += line + u"\r\n";
    FWhere = QBEAndParen(FWhere, FHeadWhere);
    FWhere = QBEAndParen(FWhere, FDefineSQLWithKey);
  }
  std::vector<TQBESortEntry> entries;
  // The order of the list is the order of sorting, which is why the user can drag its entries.
  for (int i = 0; i < ListBox2->Count(); ++i)
    entries.push_back(TQBESortEntry{ListBox2->Items()[static_cast<std::size_t>(i)], ListBox2->Checked(i)});
  FOrder = QBEOrderText(entries);
}

void TQBEForm::BuildTexts() {
  // Only the general page ignores the memos; from the advanced and the body page alike both are
  // read through the same routine.
  if (PageControl1->ActivePage() == tsGeneral)
    BuildGeneralTexts();
  else
    BuildAdvancedTexts();
}

// Stores the texts in the form's fields, from which ShowQBE reads them after the dialog has
// closed.
void TQBEForm::BBOKClick(Component* Sender) { BuildTexts(); }

bool TQBEForm::ShowQBE(WideString& xWhere, WideString& xOrder) {
  // The translation is done once per form, however often the dialog is shown.
  if (FNeedChange && !FHadChangeUI) {
    // The limit box holds numbers, which stay as they are.
    if (ZqConverter) ZqConverter->DoTranslateOptional(*this, {u"cbTopRow"});
    FHadChangeUI = true;
  }
  // Any other way of closing leaves the caller's two texts untouched.
  if (ShowModal() != plat::ui::mrOk) return false;
  // The user's sort list goes first, then the default order, then the key fields.
  xOrder = !plat::Trim(FOrder).empty() ? FOrder : !FDefaultOrderStr.empty() ? FDefaultOrderStr : FKeyFields;
  // The where text may hold converted words typed by the user and is turned back before it leaves;
  // the order text is passed on as it is.
  xWhere = ForUI(QBEWhere(), true, false);
  return true;
}
