/*
 * Prepares a header/body document window and ties its body grid, fields and query dialog to the
 * data module. Creation sets defaults, Initialize reads key lists and file paths from the broker,
 * and PrepareDataModule connects the grid and looks up the fields that were named before they
 * existed. The overrides add the body's share to what the single-table window does, mostly by way
 * of the dataset cdsBody1 and the table named in the setting D11_TABLE. Module, broker and many
 * components may be absent, so the methods test for them before use. Fields found by name are
 * cached as pointers beside their names and belong to the data module's datasets.
 */
#include "framework/double/DoubleCF.h"

#include <exception>

#include "framework/qbe/QBECF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

PLAT_DEFINE_CLASS(TfrmDouble, TfrmSingle);

TfrmDouble::TfrmDouble(Component* AOwner) : TfrmSingle(AOwner) {}

// Defined here because the header only forward-declares IniFile: the unique_ptr members FUserSet
// and FPageSet need the complete type to delete their objects.
TfrmDouble::~TfrmDouble() = default;

// Gives nullptr both when there is no data module yet and when it is of another kind, so callers
// must test the result.
TdmDouble* TfrmDouble::DoubleDM() const { return dynamic_cast<TdmDouble*>(FDM); }

// ---- Creation and set-up --------------------------------------------------------------------

void TfrmDouble::FormCreate(Component* Sender) {
  FCfmMode = wmBatch;
  OriPageHeight = 0;
  TfrmSingle::FormCreate(Sender);
  FCreate = true;
  FHandForm = nullptr;
  FFootForm = nullptr;
  // The height can be read only after the inherited creation; Initialize reads it again after its
  // own inherited step.
  OriPageHeight = pgHead ? pgHead->Height() : 0;
  FConfirmBMP = u"CONFIRM";
  FInvalidBMP = u"INVALID";
  FNoGoodBMP = u"NOGOOD";
  FDoConFirm = false;
  // Kind "0" marks the window as neither a header nor a body sub-detail.
  SetupSubForm(u"0");
  FDoDoublePgHeadOnchange = true;
  FDoDouble = true;
  FButtonClick = false;
  FBodyDataMultiSelect = true;
  SetMultiSelOption(true);
  FPressShiftOrCtrl = false;
  FDeleteOneRecord = true;
  FControlRecordSelect = true;
  if (TdmDouble* dm = DoubleDM(); dm && dm->CreateDualFoot) dm->SetFootInfo();
  if (btnAttach) btnAttach->SetEnabled(true);
  FBodyInvisibleFields.clear();
  FBodyGridLoadingOrNoneSetting = false;
  FBody1DBBTVNeedRefresh = false;
  FIsBodyMutidelete = false;
  FIsInsertBodySeq = false;
  // Each header tab takes its caption's width, whatever the resource gave.
  if (pgHead) pgHead->SetTabWidth(0);
}

void TfrmDouble::FormShow(Component* Sender) {
  TfrmSingle::FormShow(Sender);
  SetBodyPercentMasks();
  // The copy must be made before the pages are rebuilt; mode 3 tells RebuildUserPages that they
  // are being loaded, not changed.
  FUserPageSetting2.SetText(FUserPageSetting.Text());
  RebuildUserPages(3);
  // The menu is made on the first showing only; later showings find it and do not add its items
  // twice. The window owns it and frees it.
  if (!BodyRadialMenu) {
    BodyRadialMenu = plat::Create<plat::ui::BarSubItem>(this);
    BodyRadialMenu->SetName(u"BodyRadialMenu");
    BodyRadialMenu->OnPopup = plat::NotifyEvent::Bind<&TfrmDouble::BodyRadialMenuPopup>(this);
    // An item that this window's resource does not have is left out of the menu.
    for (const char16_t* item : {u"RmBodyMutiCopy", u"RmBodyMutidelete", u"RmBodySetFitCol", u"RmResetBodySeqNo",
                                 u"RmInsBodySeqNo", u"miBodyFilter", u"RmBodyColumnCopy"})
      if (auto* button = dynamic_cast<plat::ui::BarItem*>(FindComponent(item))) BodyRadialMenu->ItemLinks().Add(button);
    // A right click on the body grid opens it.
    if (gdBody1) gdBody1->SetPopupMenu(BodyRadialMenu);
  }
}

bool TfrmDouble::Initialize(const Variant& xUserInfo) {
  // Emptied before the inherited start, so that a value from an earlier start is gone by then.
  FADMMQCusPara = Variant();
  // The result is only kept here: pages, key lists, files and AfterInitialize are handled even
  // after a failed start, and just the address query at the end depends on it.
  const bool result = TfrmSingle::Initialize(xUserInfo);
  if (pgHead) OriPageHeight = pgHead->Height();
  if (Splitter1) Splitter1->SetAlign(plat::ui::alTop);
  if (pgMode && tbsCommon) pgMode->SetActivePage(tbsCommon);
  if (pgBody && tbsBody1) pgBody->SetActivePage(tbsBody1);
  if (FBrain) {
    const plat::StringList& server = FBrain->Server();
    // With SYS103 at "2" all users share one page file named after the program. Otherwise each has
    // their own: user "U1" in program "P01" gets "U1_P01".
    FIniName = FBrain->GetKeyValue(u"SYS103") == u"2" ? GetProgramID() : FBrain->UserID() + u"_" + GetProgramID();
    FUIDataPath = GetGridViewDataPath();
    for (int i = 0; i < 5; ++i) {
      // The five foot tables are numbered 11 to 15, so i = 0 reads F11_TABLE and F11_KEY. An entry
      // has the form "table||keys" and stays empty when no table is set.
      const WideString n = plat::IntToStr(11 + i);
      const WideString table = plat::Trim(server.Value(u"F" + n + u"_TABLE"));
      FFootKeyList[static_cast<std::size_t>(i)] =
          table.empty() ? WideString() : table + u"||" + server.Value(u"F" + n + u"_KEY");
    }
    FMainKeyList = server.Value(u"M11_TABLE") + u"||" + server.Value(u"M11_KEY");
    FBodyKeyList = server.Value(u"D11_TABLE") + u"||" + server.Value(u"D11_KEY");
    FHandKey = server.Value(u"H11_KEY");
    FFootKey = server.Value(u"F11_KEY");
  }
  // Must follow the block above, since it builds its file names from FUIDataPath and FIniName and
  // does nothing while the path is empty.
  OpenPageFiles();
  AfterInitialize();
  if (!result) return false;
  // Cleared first, so that an early return or a failed query leaves no addresses from an earlier
  // start.
  FOVQNURL.clear();
  FHXURL.clear();
  // The versions are compared as text, character by character: "HXDB16.0.0044" sorts below the
  // limit and skips the query.
  if (FDBVersion < u"HXDB16.0.0045" || !FBrain) return true;
  try {
    Variant answer;
    if (FBrain->QueryData(u"ADMMV", u"09", plat::VarArrayOf({Variant(u"BPM"), Variant(FBrain->CompanyID())}), answer) &&
        plat::VarIsArray(answer) && plat::VarArrayHighBound(answer, 1) >= plat::VarArrayLowBound(answer, 1)) {
      const Variant& row = answer[plat::VarArrayLowBound(answer, 1)];
      if (plat::VarIsArray(row)) {
        // Only the first row is used, its first two columns being the two addresses. Each is
        // tested against the upper bound, because a row may be shorter.
        const int low = plat::VarArrayLowBound(row, 1);
        if (low <= plat::VarArrayHighBound(row, 1)) FOVQNURL = plat::Trim(plat::VarToStr(row[low]));
        if (low + 1 <= plat::VarArrayHighBound(row, 1)) FHXURL = plat::Trim(plat::VarToStr(row[low + 1]));
      }
    }
  } catch (const std::exception& e) {
    // A failed query is only logged and the window still starts, with the addresses it has.
    WriteAlertLog(GetProgramID(), u"取得OVQN URL錯誤：" + plat::ExceptionMessage(e), u"D");
  }
  return true;
}

void TfrmDouble::OpenPageFiles() {
  if (!FBrain || FUIDataPath.empty()) return;
  try {
    // The page file of an older client is read once more from its backup
    // name; a backup left from before wins over a second move.
    const WideString pageFile = FUIDataPath + FIniName + u".ini";
    const WideString backup = FUIDataPath + FIniName + u"_bak.ini";
    if (plat::os::FileExists(pageFile)) {
      plat::os::RenameFile(pageFile, backup);
      FPageSet = std::make_unique<plat::os::IniFile>(backup);
    } else {
      // Once the page file has been moved and no new one has appeared, the next start comes here
      // and leaves the backup alone.
      FPageSet = std::make_unique<plat::os::IniFile>(pageFile);
    }
    // This name always holds the user and the program, even where SYS103 makes the page file a
    // shared one.
    FUserSet = std::make_unique<plat::os::IniFile>(FUIDataPath + FBrain->UserID() + u"_" + GetProgramID() + u".ust");
  } catch (const std::exception&) {
    // The window works without its page files.
  }
}

void TfrmDouble::OnShowAction() {
  TfrmSingle::OnShowAction();
  if (FQbeForm && FBrain)
    if (TdmDouble* dm = DoubleDM())
      FQbeForm->Initialize2(dm->cdsBody1, FBrain->Server().Value(u"D11_TABLE"), dm->BodyKeys());
  // The inherited showing applied the stored layout: the header pages show
  // at the height the person designed for them.
  if (IsCusDesignForm() && pgHead) BrowserPageHeight = pgHead->Height();
}

void TfrmDouble::SetEnviroment() {
  TfrmSingle::SetEnviroment();
  FCanAttach = true;
  // A grid placed at or below the window's height counts as not shown: a Top of 800 in a window
  // 700 high means a window without a body. The result is kept because PrepareDataModule has to
  // hide the fields again.
  const bool bodyShown = pgBody && pgBody->Visible() && gdBody1 && gdBody1->Top() < Height();
  FBodyFieldsHidden = !bodyShown;
  if (!bodyShown) {
    HideBodyFields();
    if (Splitter1) Splitter1->SetVisible(false);
  }
  FDoBodyGridOwnerOrder = true;
  FBodySeqNo_len = 4;
}

void TfrmDouble::HideBodyFields() {
  if (TdmDouble* dm = DoubleDM(); dm && dm->cdsBody1)
    for (Field* f : dm->cdsBody1->Fields()) f->SetVisible(false);
}

// The host makes the window (and runs its SetupWindow) before it starts
// it, so a field named then may be one the schema made only at the
// connection.
void TfrmDouble::FindNamedFields() {
  SetCfmCodeField(FCfmCodeField);
  SetCfmUserField(FCfmUserField);
  SetCfmUserBodyField(FCfmUserBodyField);
  SetOrvaField(FOrvaField);
  SetVoucherStyleFieldName(FVoucherStyleFieldName);
  SetMOCTYPE(FMOCTYPE);
}

void TfrmDouble::PrepareDataModule() {
  TfrmSingle::PrepareDataModule();
  // Runs after the inherited preparation, because fields the schema makes at the connection cannot
  // be found before it.
  FindNamedFields();
  if (FBodyFieldsHidden) HideBodyFields();
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV) return;
  // The body grid shows the body of whichever module the window has.
  auto& controller = static_cast<plat::dbui::DBDataController&>(gdBody1DBBTV->DataController());
  // A data source the module's window has already given the grid is kept.
  if (!controller.DataSource()) controller.SetDataSource(dm->dsBody1);
  if (dm->cdsBody1) {
    // Saved before the window's handler takes its place; the body's own handler would be lost
    // otherwise.
    FOrgBody1BeforeInsert = dm->cdsBody1->BeforeInsert;
    dm->cdsBody1->BeforeInsert = plat::data::DataSetNotifyEvent::Bind<&TfrmDouble::cdsBody1BeforeInsert>(this);
  }
  // When the system columns are to be seen, the hiding below is skipped.
  if (FManagerFieldsCheck) return;
  const WideView list = c_sSystemColumns;
  for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList()) {
    plat::dbui::GridItemDataBinding* binding = column->DataBinding();
    // The commas on both sides make this a match of whole names: "TC1" is not found in ",TC10,".
    // The list therefore needs a comma at its start and end too.
    if (binding && !binding->FieldName().empty() && list.find(u"," + binding->FieldName() + u",") != WideView::npos)
      column->SetVisible(false);
  }
}

void TfrmDouble::SetDisplayStyle() {
  TfrmSingle::SetDisplayStyle();
  SetItemsFields();
  ShowConfirm();
}

// The header is searched first; the body is tried only when the table asked for is exactly the
// body's, so a field of some other table gives nullptr.
Field* TfrmDouble::FindMainField(WideView table, WideView field) {
  if (Field* f = TfrmSingle::FindMainField(table, field)) return f;
  TdmDouble* dm = DoubleDM();
  if (!dm || !dm->cdsBody1 || !FBrain || table != FBrain->Server().Value(u"D11_TABLE")) return nullptr;
  return dm->cdsBody1->FindField(field);
}

// Splits the list at its body entry, adds the dictionary's body fields and joins it again. From
// "cdsMain:A;cdsBody1:C;cdsX:D" and the dictionary fields C and E comes
// "cdsMain:A;cdsBody1:C,E;cdsX:D".
void TfrmDouble::LoadFieldsFromADMMD(WideView xKind) {
  TfrmSingle::LoadFieldsFromADMMD(xKind);
  const char16_t* subKind = nullptr;
  WideString* list = DictionaryFieldList(xKind, subKind);
  if (!list || !FBrain) return;
  // The entries before the body's, the body's own, and the rest.
  WideString leading, bodyName = u"cdsBody1", bodyFields, rest;
  bool found = false;
  for (int i = 1, n = list->empty() ? 0 : GetTokenCount(*list, u";"); i <= n; ++i) {
    const WideString entry = GetToken(*list, u";", i);
    const std::size_t colon = entry.find(u':');
    const WideString name = colon == WideString::npos ? entry : entry.substr(0, colon);
    // The first entry whose name contains "cdsBody1", in any letter case, is taken as the body's
    // and keeps its spelling; later ones go to the rest unchanged.
    if (!found && plat::UpperCase(name).find(u"CDSBODY1") != WideString::npos) {
      found = true;
      bodyName = name;
      bodyFields = colon == WideString::npos ? WideString() : entry.substr(colon + 1);
    } else if (found) {
      rest += (rest.empty() ? u"" : u";") + entry;
    } else {
      leading += (leading.empty() ? u"" : u";") + entry;
    }
  }
  if (!found) {
    // Without a body entry the whole list becomes the rest and a new body entry goes in front:
    // "cdsMain:A" turns into "cdsBody1:E;cdsMain:A".
    rest = *list;
    leading.clear();
  }
  Variant answer;
  const Variant table = plat::VarArrayOf({Variant(FBrain->Server().Value(u"D11_TABLE"))});
  // The list has not been touched up to here, so a failed or empty query leaves it as the
  // inherited step made it.
  if (!FBrain->QueryData(u"ADMMD", subKind, table, answer) || !plat::VarIsArray(answer) ||
      plat::VarArrayHighBound(answer, 1) < plat::VarArrayLowBound(answer, 1))
    return;
  for (int i = plat::VarArrayLowBound(answer, 1); i <= plat::VarArrayHighBound(answer, 1); ++i) {
    const Variant& row = answer[i];
    if (!plat::VarIsArray(row)) continue;
    // The field name stands in the third column of a row; shorter rows are passed over.
    const int third = plat::VarArrayLowBound(row, 1) + 2;
    if (third > plat::VarArrayHighBound(row, 1)) continue;
    const WideString field = plat::Trim(plat::VarToStr(row[third]));
    if (field.empty() || bodyFields.find(field) != WideString::npos) continue;
    bodyFields += (bodyFields.empty() ? u"" : u",") + field;
  }
  *list = leading + (leading.empty() ? u"" : u";") + bodyName + u":" + bodyFields + u";" + rest;
}

void TfrmDouble::AddImageComboRequiredFields() {
  TfrmSingle::AddImageComboRequiredFields();
  if (OSCodePage() == u"950" && UICodePage() == u"950") return;
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV || !gdBody1DBBTV->DataSet()) return;
  WideString fields;
  for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList()) {
    auto* combo = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(column->Properties());
    // Only a combo the user can see and change is made required; a hidden or read-only one could
    // never be filled in, and the save would be stuck on it.
    if (!column->Visible() || !combo || combo->ReadOnly()) continue;
    plat::data::Field* f = column->Field() ? dm->cdsBody1->FindField(column->Field()->FieldName()) : nullptr;
    if (!f || f->ReadOnly() || !f->Visible() || FRequiredFields.find(f->FieldName()) != WideString::npos) continue;
    if (!fields.empty()) fields += u",";
    fields += f->FieldName();
  }
  if (!fields.empty()) AddRequiredFields(u"cdsBody1:" + fields);
}

void TfrmDouble::CreateQBEForm() {
  TfrmSingle::CreateQBEForm();
  TdmDouble* dm = DoubleDM();
  if (!FQbeForm || !dm || !FBrain) return;
  TQBEEditPropertiesDic& editors = FQbeForm->BodyCustomEditProperties();
  // Choices already entered, such as a module's own, are kept; the grid's editors are taken over
  // only when there are none.
  if (editors.empty() && gdBody1DBBTV)
    for (plat::dbui::GridColumn* column : gdBody1DBBTV->ColumnList()) {
      plat::dbui::GridItemDataBinding* binding = column->DataBinding();
      if (!binding || binding->FieldName().empty()) continue;
      TQBEEditProperties editor;
      if (auto* combo = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(column->Properties())) {
        editor.Kind = TQBEEditProperties::epImageCombo;
        for (const plat::dbui::ImageComboBoxItem* item : combo->ItemList())
          editor.Items.emplace_back(item->Value(), item->Description());
      } else if (auto* check = dynamic_cast<plat::dbui::CheckBoxProperties*>(column->Properties())) {
        editor.Kind = TQBEEditProperties::epCheckBox;
        editor.ValueChecked = check->ValueChecked();
        editor.ValueUnchecked = check->ValueUnchecked();
      } else {
        // Columns with any other editor get no entry of their own here.
        continue;
      }
      editors[binding->FieldName()] = editor;
    }
  FQbeForm->Initialize2(dm->cdsBody1, FBrain->Server().Value(u"D11_TABLE"), dm->BodyKeys());
}

void TfrmDouble::pgHeadChange(Component* Sender) {
  TfrmSingle::pgHeadChange(Sender);
  // The flag works in reverse: while it is true, as FormCreate leaves it, the AfterHeadPageChange
  // hook is not called.
  if (!FDoDoublePgHeadOnchange) AfterHeadPageChange();
}

void TfrmDouble::gdHeadDblClick(Component* Sender) {
  TfrmSingle::gdHeadDblClick(Sender);
  pgHeadChange(Sender);
}

void TfrmDouble::dxRibbon1Click(Component* Sender) {
  TfrmSingle::dxRibbon1Click(Sender);
  // The body field designer needs the ordinary design command to be enabled, a super user, and a
  // window that is not already in the design phase.
  if (miUDF_Body) miUDF_Body->SetEnabled(miDesign && miDesign->Enabled() && FDataPhase != dpDesign && IsSuperUser());
}

void TfrmDouble::AttachClick(Component*) {
  if (FCanAttach) DoAttach();
}

WideString TfrmDouble::GetHeadKeyLabelText() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return WideString();
  try {
    WideString result;
    const WideString& keys = dm->HeadKeys();
    for (int i = 1, n = GetTokenCount(keys, u","); i <= n; ++i) {
      Field* f = dm->cdsMain->FindField(plat::Trim(GetToken(keys, u",", i)));
      if (!f) continue;
      WideString value = plat::Trim(f->AsWideString());
      // While a new document is numbered automatically, the number shown is FFixedSeq and not what
      // the field holds. The other keys show their field values, as in "Type=A No=001".
      if (FDataPhase == dpInsert && dm->IsSeq() && plat::SameText(f->FieldName(), dm->SeqField)) value = FFixedSeq;
      result += f->DisplayLabel() + u"=" + value + u" ";
    }
    // Each pair ends in a blank, so the last one is removed; an empty result must not be popped.
    if (!result.empty()) result.pop_back();
    return result;
  } catch (const std::exception& e) {
    // The error is logged and passed on, so callers still have to deal with it.
    WriteAlertLog(GetProgramID(), u"GetHeadKeyLabelText :" + plat::ExceptionMessage(e), u"D");
    throw;
  }
}

bool TfrmDouble::GridStoreToStream(plat::MemoryStream& xStream) {
  if (!gdBody1DBBTV) return TfrmSingle::GridStoreToStream(xStream);
  plat::dbui::DBBandedTableView* view = gdBody1DBBTV;
  // The columns report their extra stored properties through this event only while the view is
  // being written; the scope exit below takes the handlers off again even if storing throws.
  for (plat::dbui::GridColumn* c : view->ColumnList())
    c->OnGetStoredProperties = plat::dbui::GetStoredPropertiesEvent::Bind<&TfrmBase::BandColumnGetStoredProperties>(
        static_cast<TfrmBase*>(this));
  plat::ScopeExit unhook([view] {
    for (plat::dbui::GridColumn* c : view->ColumnList()) c->OnGetStoredProperties.Clear();
  });
  try {
    view->StoreToStream(xStream, plat::dbui::kDefaultStoreOptions, u"", view->Name());
  } catch (const std::exception&) {
    // Leaves before the inherited part is written, so the caller must not use what the stream
    // holds after a False.
    return false;
  }
  // The body view comes first in the stream and the inherited content after it.
  TfrmSingle::GridStoreToStream(xStream);
  return true;
}

// ---- Properties ---------------------------------------------------------------------------

namespace {

// Without a module, a header dataset or a name this gives nullptr. The setters below keep the name
// all the same, which lets FindNamedFields try again once the data module is prepared.
Field* HeadField(TdmDouble* dm, WideView name) {
  return dm && dm->cdsMain && !name.empty() ? dm->cdsMain->FindField(name) : nullptr;
}

}  // namespace

void TfrmDouble::SetCfmCodeField(WideView Value) {
  FCfmCodeField = WideString(Value);
  FConfirmField = HeadField(DoubleDM(), Value);
}

void TfrmDouble::SetCfmUserField(WideView Value) {
  FCfmUserField = WideString(Value);
  FConfirmUserField = HeadField(DoubleDM(), Value);
}

void TfrmDouble::SetCfmUserBodyField(WideView Value) {
  FCfmUserBodyField = WideString(Value);
  TdmDouble* dm = DoubleDM();
  // Unlike the other named fields, this one is looked up in the body rows' dataset and not in the
  // header's.
  FConfirmUserBodyField = dm && dm->cdsBody1 && !Value.empty() ? dm->cdsBody1->FindField(Value) : nullptr;
}

void TfrmDouble::SetOrvaField(WideView Value) {
  FOrvaField = WideString(Value);
  FOrvantaField = HeadField(DoubleDM(), Value);
}

void TfrmDouble::SetVoucherStyleFieldName(WideView Value) {
  FVoucherStyleFieldName = WideString(Value);
  FVoucherStyleField = HeadField(DoubleDM(), Value);
}

void TfrmDouble::SetMOCTYPE(WideView Value) {
  FMOCTYPE = WideString(Value);
  FMOCTYPEField = HeadField(DoubleDM(), Value);
}

void TfrmDouble::ClearBodySelection() {
  if (gdBody1DBBTV) gdBody1DBBTV->ClearSelection();
}
