/*
 * Runs the window in which a user browses, queries and maintains the records of one main dataset,
 * cdsMain, held by a TdmSingle data module. OnShowAction loads the record the host asked for and
 * then starts the host's action, while buttons and keys lead to the same DoMy... operations.
 * DoMySave posts the record, sends it through the data module, takes over the numbers the server
 * gave a new one, and then closes the window, returns to browse or opens the next record.
 * FDataPhase steers buttons, page changes and key values, so work that needs the insert phase has
 * to come before SetDataPhase(dpBrowse). The header grid and the browse grid show the same
 * records, and column moves and widths are copied between them by field name.
 */
#include "framework/single/SingleCF.h"

#include <exception>
#include <vector>

#include "framework/qbe/QBECF.h"
#include "framework/single/SimpleBodyContract.h"
#include "platform/com/Dispatch.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;
using plat::ui::TabSheet;
using plat::ui::WinControl;

namespace {

// Covers the plain and the data-bound memo. FormKeyPress asks this so that Enter in a memo stays
// with the base handling instead of moving to the next control.
bool IsMemo(const WinControl* control) {
  return dynamic_cast<const plat::ui::Memo*>(control) || dynamic_cast<const plat::dbui::DBMemo*>(control);
}

}  // namespace

const plat::ClassInfo& TfrmSingle::StaticClass() {
  // The local static makes the class description get built and registered once, on the first call.
  // Naming TfrmBase::StaticClass() as the parent brings the base description into being first.
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmSingle>(u"TfrmSingle", TfrmBase::StaticClass())
                                           .Message(WM_BUILDCALLWORKMENU, &TfrmSingle::WMBuildCallWorkMenu)
                                           .Register();
  return info;
}
PLAT_REGISTER_CLASS(TfrmSingle);

TfrmSingle::TfrmSingle(Component* AOwner) : TfrmBase(AOwner) {}

// The cast gives nullptr both when there is no data module yet and when FDM is of another kind, so
// the result has to be tested before use.
TdmSingle* TfrmSingle::SingleDM() const { return dynamic_cast<TdmSingle*>(FDM); }

// ---- Creation and set-up --------------------------------------------------------------------

void TfrmSingle::FormCreate(Component* Sender) {
  FButtonClick = false;
  ChangeCtrls.Clear();
  TfrmBase::FormCreate(Sender);
  FSaveOnly = false;
  if (FNoneQueryProg && pgMode) pgMode->SetTabStop(false);
  FHeadExtraOpts.clear();
  FBodyExtraOpts.clear();
}

void TfrmSingle::SetEnviroment() {
  TfrmBase::SetEnviroment();
  FCanAttach = false;
  // Stays set until SetDisplayStyle has run to its end. A SetDisplayStyle that leaves early for
  // want of a data module or cdsMain keeps it set.
  FDoResizeGridColumns = true;
}

void TfrmSingle::SetDisplayStyle() {
  if (FIsAddPriceFieldsFromADMMD) LoadFieldsFromADMMD(u"Price");
  if (FIsAddMoneyFieldsFromADMMD) LoadFieldsFromADMMD(u"Money");
  TfrmBase::SetDisplayStyle();
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain) return;
  if (FIsAddRequiredFieldsFromADMMD) LoadFieldsFromADMMD(u"Required");
  // FRequiredFields has the form dataset:field,field;dataset:field. With
  // "cdsMain:A1,A2;cdsBody:B1" and a main dataset named cdsMain, entry 1 splits at its colon and
  // colours the controls of A1 and A2, while entry 2 is passed over because its name differs. An
  // entry without a colon is passed over too.
  const int entries = GetTokenCount(FRequiredFields, u";");
  for (int i = 1; i <= entries; ++i) {
    const WideString entry = GetToken(FRequiredFields, u";", i);
    const std::size_t colon = entry.find(u':');
    if (colon == WideString::npos || !plat::SameText(plat::Trim(entry.substr(0, colon)), dm->cdsMain->Name())) continue;
    SetFieldControlsColor(this, entry.substr(colon + 1), u",", c_RequiredFieldColor);
  }
  // Keys last: a key that is also required shows as a key.
  SetFieldControlsColor(this, dm->HeadKeys(), u",", c_KeyFieldColor);
  FDoResizeGridColumns = false;
}

// Adds xFields to the main dataset's entry of a list like FRequiredFields and puts that entry
// first. "cdsBody:B1;cdsMain:A1,A2" with the fields A2 and A3 gives "cdsMain:A1,A2,A3;cdsBody:B1",
// as A2 is there already. A list without a main entry gets a new one under the name cdsMain. With
// no other entries the result ends in a semicolon, so readers of the list must put up with an
// empty last entry.
WideString TfrmSingle::MergeMainFields(WideView xList, const std::vector<WideString>& xFields) {
  if (xFields.empty()) return WideString(xList);
  WideString mainName = u"cdsMain";
  WideString mainFields;
  WideString rest;
  if (plat::UpperCase(xList).find(u"CDSMAIN") == WideString::npos) {
    rest = WideString(xList);
  } else {
    const int count = GetTokenCount(xList, u";");
    for (int i = 1; i <= count; ++i) {
      const WideString entry = GetToken(xList, u";", i);
      if (entry.empty()) continue;
      if (plat::UpperCase(entry).find(u"CDSMAIN") != WideString::npos) {
        const std::size_t colon = entry.find(u':');
        mainName = entry.substr(0, colon);
        mainFields = colon == WideString::npos ? WideString() : entry.substr(colon + 1);
      } else {
        if (!rest.empty()) rest += u";";
        rest += entry;
      }
    }
  }
  for (const WideString& field : xFields) {
    if (field.empty() || mainFields.find(field) != WideString::npos) continue;
    if (!mainFields.empty()) mainFields += u",";
    mainFields += field;
  }
  return mainName + u":" + mainFields + u";" + rest;
}

// Ties a kind of field to its dictionary sub-kind and to the member that collects its names. The
// address of the member is returned so that LoadFieldsFromADMMD can write the merged list back. An
// unknown kind gives nullptr for both, and the caller then does nothing.
WideString* TfrmSingle::DictionaryFieldList(WideView xKind, const char16_t*& xSubKind) {
  if (xKind == u"Required") {
    xSubKind = u"03";
    return &FRequiredFields;
  }
  if (xKind == u"Price") {
    xSubKind = u"04";
    return &FPriceFields;
  }
  if (xKind == u"Money") {
    xSubKind = u"05";
    return &FMoneyFields;
  }
  xSubKind = nullptr;
  return nullptr;
}

void TfrmSingle::LoadFieldsFromADMMD(WideView xKind) {
  const char16_t* subKind = nullptr;
  WideString* list = DictionaryFieldList(xKind, subKind);
  if (!list || !FBrain) return;
  Variant answer;
  const Variant table = plat::VarArrayOf({Variant(FBrain->Server().Value(u"M11_TABLE"))});
  // A failed query or an answer that is no array leaves the list as it was, so fields set by the
  // window itself survive.
  if (!FBrain->QueryData(u"ADMMD", subKind, table, answer) || !plat::VarIsArray(answer)) return;
  std::vector<WideString> fields;
  for (int i = plat::VarArrayLowBound(answer, 1); i <= plat::VarArrayHighBound(answer, 1); ++i) {
    const Variant& row = answer[i];
    if (!plat::VarIsArray(row)) continue;
    // The field name is the third element of a row, counted from the row's own lower bound: index
    // 2 when the row starts at 0, index 3 when it starts at 1. Shorter rows are skipped.
    const int third = plat::VarArrayLowBound(row, 1) + 2;
    if (third <= plat::VarArrayHighBound(row, 1)) fields.push_back(plat::Trim(plat::VarToStr(row[third])));
  }
  *list = MergeMainFields(*list, fields);
}

void TfrmSingle::AddImageComboRequiredFields() {
  // The combos are made required unless the system and the user interface both run on code page
  // 950. Both have to match; one alone does not end the method here.
  if (OSCodePage() == u"950" && UICodePage() == u"950") return;
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain) return;
  WideString fields;
  for (Component* c : std::vector<Component*>(ComponentList())) {
    auto* combo = dynamic_cast<plat::dbui::DBImageComboBox*>(c);
    // A field the user cannot fill in must not become required, or the record could not be saved.
    // Hidden, disabled and read-only combos are therefore left out, and so are read-only fields
    // further down.
    if (!combo || !combo->Visible() || !combo->Enabled() || combo->ReadOnly()) continue;
    const plat::data::DataSource* source = combo->DataSource();
    if (!source || !source->DataSet() || !plat::SameText(source->DataSet()->Name(), dm->cdsMain->Name())) continue;
    Field* f = dm->cdsMain->FindField(combo->DataField());
    if (!f || f->ReadOnly() || FRequiredFields.find(f->FieldName()) != WideString::npos) continue;
    if (!fields.empty()) fields += u",";
    fields += f->FieldName();
  }
  if (!fields.empty()) AddRequiredFields(u"cdsMain:" + fields);
}

void TfrmSingle::PrepareDataModule() {
  TfrmBase::PrepareDataModule();
  // The header grid shows the main records of whichever module the window has.
  if (TdmSingle* dm = SingleDM(); dm && gdHeadDBTableView1) {
    auto& controller = static_cast<plat::dbui::DBDataController&>(gdHeadDBTableView1->DataController());
    // A data source the view already has is kept, so a window that binds its header grid elsewhere
    // is not overridden.
    if (!controller.DataSource()) controller.SetDataSource(dm->dsMain);
  }
  if (pgHead && pgHead->PageCount() > 0) pgHead->SetActivePageIndex(0);
  // Collects the names of the controls that end a page, and the control that ends the entry, for
  // the Enter handling in FormKeyPress. The list is emptied first so that names from an earlier
  // call do not remain.
  ChangeCtrls.Clear();
  ::GetPageLastControls(pgHead, ChangeCtrls, LastFocus);
  if (FDM && !FManagerFieldsCheck) ShowSystemColumns(false);
}

void TfrmSingle::ShowSystemColumns(bool visible) {
  // The field name is looked up with a comma on both sides so that just whole names match: FLAG is
  // found in ",FLAG,USER," but not in ",FLAGS,USER,". The list therefore has to begin and end with
  // a comma, or its first and last names would not be found.
  const WideView list = c_sSystemColumns;
  for (plat::dbui::TableView* view : {static_cast<plat::dbui::TableView*>(gdHeadDBTableView1),
                                      static_cast<plat::dbui::TableView*>(cxGridBrowseDBTableView1)}) {
    if (!view) continue;
    for (plat::dbui::GridColumn* column : view->ColumnList()) {
      plat::dbui::GridItemDataBinding* binding = column->DataBinding();
      if (binding && !binding->FieldName().empty() && list.find(u"," + binding->FieldName() + u",") != WideView::npos)
        column->SetVisible(visible);
    }
  }
}

void TfrmSingle::miManagerClick(Component* Sender) {
  TfrmBase::miManagerClick(Sender);
  // Down is read after the base handler has run, so the columns follow the state the click leaves
  // behind. Without the menu item they are hidden.
  ShowSystemColumns(miManager && miManager->Down());
}

void TfrmSingle::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  TfrmBase::FormClose(Sender, Action);
  // Ending a run-time design keeps the window.
  if (Action == plat::ui::caNone) return;
  Action = plat::ui::caFree;
  // The return code is 1 when the window was opened for one of the three actions that hand over
  // action data, and 2 in the other cases. It tells which action was set, not whether a record was
  // saved.
  FReturnCode = (FSetAction == saAddOne || FSetAction == saEditOne || FSetAction == saAddTwo) ? 1 : 2;
}

// ---- The host's action ------------------------------------------------------------------------

void TfrmSingle::OnShowAction() {
  DoLoadGridSetting(false);
  TfrmBase::OnShowAction();
  AfterShowAction();
  if (!FDM) return;
  // The record has to be loaded before the switch below, since an edit or a print works on the
  // current record. An error on the way is logged and raised again; then no action starts and
  // FCondition keeps its value.
  if (!FCondition.empty()) {
    if (!FisDock) ApplyDockLayout();
    try {
      if (FQbeForm) FQbeForm->SetQBEWhere(FCondition);
      SetTableIndex(MainDataSet(), FCondition, u"");
      // Loads the rights when FALLCMSMF is still empty, neither an array nor another value, and
      // then sets the buttons again.
      if (!plat::VarIsArray(FALLCMSMF) && FALLCMSMF.IsEmpty()) {
        LoadALLCMSMF();
        SetButtomState();
      }
    } catch (const std::exception& e) {
      WriteAlertLog(u"Class BaseCF-476", GetProgramID() + u" : " + plat::ExceptionMessage(e), u"D");
      throw;
    }
  }
  FCondition.clear();
  switch (FSetAction) {
    case saAdd: DoMyAdd(true); break;
    case saEdit: DoMyEdit(); break;
    case saPrint: DoMyPrint(); break;
    case saAddOne:
    // saAddTwo shares the path of saAddOne; DoMyAddOne tells them apart by FSetAction and leaves
    // FOneRec off for it.
    case saAddTwo: DoMyAddOne(FActionData); break;
    case saEditOne: DoMyEditOne(FActionData); break;
    default: break;
  }
}

bool TfrmSingle::DoMyAddOne(const Variant& xDefaultValues) {
  // FOneRec makes DoMySave close the window after a successful save. For saAddTwo it stays false,
  // so entry goes on with the next record unless FSaveOnly is set.
  FOneRec = FSetAction != saAddTwo;
  if (TdmSingle* dm = SingleDM()) dm->MainDefaultData = xDefaultValues;
  return DoMyAdd(true);
}

bool TfrmSingle::DoMyEditOne(const Variant& xDefaultValues) {
  FOneRec = true;
  // The host's values are put into the data module before the edit begins, and with FOneRec set a
  // successful save closes the window.
  if (TdmSingle* dm = SingleDM()) dm->MainDefaultData = xDefaultValues;
  return DoMyEdit();
}

// ---- Record operations ---------------------------------------------------------------------

bool TfrmSingle::DoMyAdd(bool xClearRemember) {
  if (!FisDock) ApplyDockLayout();
  TdmSingle* dm = SingleDM();
  if (!dm) return false;
  if (xClearRemember) dm->ClearMainRemember();
  // A filter left in the browse grid would hide the new record there.
  if (cxGridBrowseDBTableView1) cxGridBrowseDBTableView1->Filter().Clear();
  // The first page is shown before the insert starts, and the focus is set after it, provided
  // FirstFocus can take it by then. The focus has no influence on the result.
  if (pgHead && pgHead->PageCount() > 0) pgHead->SetActivePageIndex(0);
  const bool result = TfrmBase::DoMyAdd(xClearRemember);
  if (FirstFocus && FirstFocus->CanFocus()) FirstFocus->SetFocus();
  return result;
}

bool TfrmSingle::DoMyEdit() {
  if (!FisDock) ApplyDockLayout();
  if (!FDM) return false;
  if (pgHead && pgHead->PageCount() > 0) pgHead->SetActivePageIndex(0);
  const bool result = TfrmBase::DoMyEdit();
  try {
    if (EditFocus && EditFocus->CanFocus()) EditFocus->SetFocus();
  } catch (const std::exception&) {
    // A control that cannot take the focus leaves it where it is.
  }
  return result;
}

// Takes the keys and flow values from the record while it still exists, because after the deletion
// they could no longer be read. That happens even if the base then does not delete; the values are
// simply dropped. The closing call is made after a successful deletion with a non-empty LA021. The
// receiver gets the values by position, so their order in the array must not change.
bool TfrmSingle::DoMyDelete(bool ask) {
  if (!FisDock) ApplyDockLayout();
  TdmSingle* dm = SingleDM();
  if (!dm) return false;
  WideString la001, la002, la003, la004, la021, keyValues;
  dm->KVSBeforeDeleteDocument(la001, la002, la003, la004, la021, keyValues);
  const bool result = TfrmBase::DoMyDelete(ask);
  if (result && !la021.empty())
    dm->KVSAfterDeleteDocument(
        plat::VarArrayOf({Variant(GetProgramID()), Variant(la001), Variant(la002), Variant(la003), Variant(la004),
                          Variant(u"D"), Variant(FBrain->UserID()), Variant(la021), Variant(keyValues)}));
  return result;
}

void TfrmSingle::CreateQBEForm() {
  // The dialog is made on first use and kept, so later queries find it as it was left. Without a
  // TdmSingle none is made, which is why DoMyQuery tests the module before it uses FQbeForm.
  if (FQbeForm) return;
  TdmSingle* dm = SingleDM();
  if (!dm) return;
  plat::ui::ScopedScreenCursor wait;
  // The fields take their positions from the header grid before cdsMain is handed to the dialog in
  // Initialize.
  SetFieldSortbyGridColumn();
  FQbeForm = plat::Create<TQBEForm>(this);
  // A condition remembered from before the dialog existed becomes its starting condition. It is
  // cleared once handed over.
  if (!FOldWhere.empty()) {
    FQbeForm->SetQBEWhere(FOldWhere);
    FOldWhere.clear();
  }
  const int sqlKind = (FSQLType == dtMSSQL || FSQLType == dtDB2) ? 0 : 1;
  FQbeForm->Initialize(dm->cdsMain, dm->SeqTable, sqlKind, dm->HeadKeys());
  FQbeForm->SetSysList(FSysList);
}

bool TfrmSingle::DoMyQuery() {
  TdmSingle* dm = SingleDM();
  if (!dm) return false;
  CreateQBEForm();
  FQbeForm->SetHeadWhere(FHeadExtraOpts);
  FQbeForm->SetBodyWhere(FBodyExtraOpts);
  FQbeForm->SetDesignConditions(false);
  WideString where;
  WideString order;
  // Both texts are filled by the dialog. The answer is also the method's result, so true means the
  // user confirmed; a query that then fails is reported in the catch block and still returns true.
  const bool confirmed = FQbeForm->ShowQBE(where, order);
  if (confirmed) {
    try {
      // The hourglass while the server looks; the error's dialogs come with
      // the cursor a person answers with.
      plat::ui::ScopedScreenCursor wait;
      // The browse grid shows all that the new conditions find.
      if (cxGridBrowseDBTableView1) cxGridBrowseDBTableView1->Filter().Clear();
      // The row limit applies to the query that follows, so it has to reach the server before
      // SetTableIndex. Other database kinds are not sent one.
      if (FSQLType == dtMSSQL || FSQLType == dtDB2)
        plat::com::OleCall(dm->FAPPServer, u"SetTopRow", {Variant(FQbeForm->TopRow())});
      // The same condition again after a single record: the server is
      // asked afresh rather than trusted to notice the record changed.
      if (FRenewQuery && FOldWhere == where) SetTableIndex(dm->cdsMain, u"1=2", order);
      SetTableIndex(dm->cdsMain, where, order);
      // Reached when the load has succeeded. After an error the remembered condition, the renew
      // flag and the data phase keep their former values.
      FOldWhere = where;
      FRenewQuery = dm->cdsMain->Active() && dm->cdsMain->RecordCount() == 1;
      SetDataPhase(dpBrowse);
    } catch (const std::exception& e) {
      plat::ui::MessageDlg(ConvertUIString(plat::ExceptionMessage(e)), plat::ui::mtError, {plat::ui::mbOK});
      FBrain->ZqMessage(u"W", u"000001");
    }
    if (!FisDock) ApplyDockLayout();
  }
  if (pgHead && tbsBrowse) pgHead->SetActivePage(tbsBrowse);
  if (gdHead && gdHead->CanFocus()) gdHead->SetFocus();
  // Condition sets saved in the dialog show at once in the search panel.
  if (FAlreadyGetFullTextSearch && FQbeForm->DesignConditions()) GetQBEUserOption();
  return confirmed;
}

bool TfrmSingle::DoMySave() {
  TdmSingle* dm = SingleDM();
  if (!dm) return false;
  ClientDataSet* cds = dm->cdsMain;
  bool result = false;
  // Sets FSaveError on each way out, the early returns included. result turns true at a single
  // place, after the server has accepted the record, so a newly added return counts as a failed
  // save unless it comes after that.
  plat::ScopeExit saveError([&] { FSaveError = !result; });
  if (!cds || !cds->Active()) return false;
  const bool inserting = FDataPhase == dpInsert;
  const bool serialNumbering = plat::VarIsArray(dm->IsWhat());
  if (inserting && dm->IsSeq() && !dm->SeqField.empty()) {
    // A failed numbering left its marker in the number field; saved, the
    // marker would become the document's number.
    Field* seq = cds->FindField(dm->SeqField);
    if (seq && IsSeqNoFailure(seq->AsWideString())) {
      FBrain->ZqMessage(c_sNoDocumentNumberKind, c_sNoDocumentNumberCode, {Variant(seq->DisplayLabel())});
      return false;
    }
  }
  if (IsDataSetEditing(cds)) {
    try {
      cds->Post();
    } catch (const std::exception&) {
      // The required-field check refused the post and told the user.
      return false;
    }
  }
  // Keeps the serial number the user saw on the form before the save. It is compared with the
  // server's number further down.
  if (inserting && serialNumbering && !dm->SerialField.empty())
    if (Field* serial = cds->FindField(dm->SerialField)) FDefaultSerialNo = serial->AsWideString();
  // Comes before the save so that what a derived module sets here is part of what is sent. In
  // TdmSingle itself the step does nothing.
  if (inserting) dm->SetKeyFromMain();
  bool saved = false;
  try {
    // The false means that the server is not told again how to number the sequence key; it numbers
    // as it was told last. An exception is treated like a refused save.
    saved = dm->SaveToServer(cds, false);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) {
    FBrain->ZqMessage(u"E", u"000008");
    // Puts the record back into edit so that the user can correct it and save again. Bof and Eof
    // together mean an empty dataset, where there is no record to edit.
    if (!IsDataSetEditing(cds) && cds->Active() && !(cds->Bof() && cds->Eof())) cds->Edit();
    return false;
  }
  if (inserting) {
    const TSavedNumbers numbers = dm->SavedNumbers();
    FFixedSeq = numbers.Seq;
    if (serialNumbering) {
      FFixedSeq2 = numbers.Serial;
      // The server may store another number than the form showed. If the form showed 0005 and the
      // server answers 0006, the user is told the field's label and 0006; if both are equal, no
      // message comes.
      if (FDefaultSerialNo != FFixedSeq2) {
        Field* serial = cds->FindField(dm->SerialField);
        FBrain->ZqMessage(u"I", u"000006",
                          {Variant(serial ? serial->DisplayLabel() : dm->SerialField), Variant(FFixedSeq2)});
      }
    }
  }
  // Must stay before SetDataPhase. GetHeadKeyValues takes the sequence key from FFixedSeq just
  // while the phase is dpInsert; afterwards it would read the field, which may hold the number
  // from before the save.
  if (FSetAction == saAddOne || FSetAction == saAddTwo) FActionResult = GetHeadKeyArray();
  result = true;
  // Three ways to go on: a window opened for one record closes, an edit or a save-only insert
  // returns to browse, and any other insert opens the next record. The result is true in all
  // three, even if opening the next record fails, because this one is stored.
  if (FOneRec) {
    SetDataPhase(dpBrowse);
    Close();
  } else if (!inserting || FSaveOnly) {
    SetDataPhase(dpBrowse);
  } else {
    // Continuous entry: the next record keeps the remembered fields.
    DoMyAdd(false);
  }
  return true;
}

// ---- Buttons --------------------------------------------------------------------------------

void TfrmSingle::SetButtomState() {
  TfrmBase::SetButtomState();
  if (!FDM) return;
  ClientDataSet* cds = MainDataSet();
  const bool hasRecord = cds && cds->Active() && !(cds->Bof() && cds->Eof());
  const bool browsing = FDataPhase == dpBrowse;
  // Narrows what the base decided: a print button the base has disabled is not enabled again here.
  // It needs a program id, a record on screen, the browse phase, the output right and a window
  // style that allows printing.
  if (btnDPrint && btnDPrint->Enabled())
    btnDPrint->SetEnabled(!FPRID.empty() && browsing && hasRecord && OutputPower && FWorkStyle.Contains(wsPrint));
  const bool editing = FDataPhase == dpEdit || FDataPhase == dpInsert;
  if (btnOK) btnOK->SetEnabled(editing);
  if (btnCancel) btnCancel->SetEnabled(editing);
  if (btnSave2) btnSave2->SetEnabled(FDataPhase == dpInsert);
  // A bookmark and a repeated query need a record on screen.
  if (miBookmark) miBookmark->SetEnabled(browsing && hasRecord);
  // Follows the bookmark item when the window has one, and otherwise applies the same condition
  // directly.
  if (btnRefresh2) btnRefresh2->SetEnabled(miBookmark ? miBookmark->Enabled() : browsing && hasRecord);
  if (btnSubData2Excel) {
    // Code pages the export cannot write titles in leave it off.
    const WideString cp = UICodePage();
    const bool knownPage = cp == u"950" || cp == u"437" || cp == u"936" || cp == u"1258";
    btnSubData2Excel->SetEnabled(browsing && QueryPower && FWorkStyle.Contains(wsQuery) && hasRecord && knownPage &&
                                 ExportOutPower);
  }
  SetUDFMainState();
  SetDrillButtonState();
}

template <class F>
void TfrmSingle::Guarded(F&& command) {
  // Ignores a click that arrives while another guarded command is still running, for example
  // during one of its message dialogs; a second save could otherwise start inside the first.
  if (FButtonClick) return;
  // The guard has to be a named variable. It resets FButtonClick at the end of the method, also
  // when the command throws; an unnamed temporary would reset it before the command runs.
  auto running = plat::SaveAndRestore(FButtonClick, true);
  command();
}

bool TfrmSingle::Initialize(const Variant& xUserInfo) {
  const bool result = TfrmBase::Initialize(xUserInfo);
  FMessageVoucherStyle.clear();
  FMessageSpecialKeys.clear();
  if (result) FUDFMainMode = false;
  return result;
}

void TfrmSingle::gdHeadDblClick(Component*) {
  if (pgHead && pgHead->PageCount() > 0) pgHead->SetActivePageIndex(0);
}

void TfrmSingle::GridKeyDown(Component*, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  // Ctrl+C in a grid counts as taking data out, so it needs the export right. Setting Key to 0
  // swallows the keystroke.
  if (Key == u'C' && Shift == plat::ui::ShiftState{plat::ui::ssCtrl} && !ExportOutPower) Key = 0;
}

void TfrmSingle::btnQueryClick(Component* Sender) {
  TfrmBase::btnQueryClick(Sender);
  // With the stored count back at 0, the next visit to the last row of a non-empty browse grid
  // takes over the new query's record count.
  FMasterRecordCount = 0;
}

void TfrmSingle::btnOKClick(Component*) {
  Guarded([this] {
    // The serial numbering must reach the server before DoMySave, as the save does not hand it
    // over itself.
    if (TdmSingle* dm = SingleDM()) dm->HandIsWhatToServer();
    DoMySave();
  });
}

void TfrmSingle::btnSaveClick(Component*) {
  // While this is set, DoMySave ends a new record in browse instead of opening the next one. The
  // former value comes back when the method ends, after an error as well.
  auto saveOnly = plat::SaveAndRestore(FSaveOnly, true);
  DoMySave();
}

void TfrmSingle::btnCancelClick(Component*) {
  Guarded([this] { DoMyCancel(true); });
}

void TfrmSingle::btnPrintClick(Component*) {
  Guarded([this] { DoMyPrint(); });
}

void TfrmSingle::btnRefresh2Click(Component*) { DoMyRefresh(); }

void TfrmSingle::btnVersionClick(Component*) { ShowVersionInfo(); }

// ---- Numbering and keys -----------------------------------------------------------------------

bool TfrmSingle::IsSeqNoFailure(WideView xValue) {
  // Recognises the two markers that may stand where a number should be. The overflow marker is not
  // among them, because GetSeqNo turns that one into an empty text.
  const WideString value = plat::Trim(xValue);
  return value == c_sSeqNoUnknown || value == c_sSeqNoFailed;
}

void TfrmSingle::GetSeqNo(WideString& xSeqNo) {
  // Leaves one of three results in xSeqNo: the number, an empty text when there is no module or
  // the numbers have run out, or c_sSeqNoFailed after an error. DoMySave later refuses to store
  // that last marker as a document number.
  xSeqNo.clear();
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain) return;
  try {
    WideString date;
    Field* f = dm->cdsMain->FindField(dm->SeqDateField);
    if (!f) {
      // Without a date field, the numbering period comes from today's date, formatted by
      // FDateType.
      date = DateToOrderStr(FDateType, u"", 0, plat::Today(), u"");
    } else {
      switch (f->DataType()) {
        case plat::data::ftString:
        case plat::data::ftWideString: {
          const WideString text = plat::Trim(f->AsWideString());
          // YMDToDate answers 0 for a text that is no date. The exception thrown for it is caught
          // at the end of this method, so it shows up as the failure marker and a message, not as
          // an error to the caller.
          const plat::DateTime day = YMDToDate(text);
          // No date, no numbering period: the number service is not asked.
          if (day.value == 0) throw plat::Exception(u"'" + text + u"' is not a date");
          date = DateToOrderStr(FDateType, u"", 0, day, u"");
          break;
        }
        case plat::data::ftDate:
        case plat::data::ftTime:
        case plat::data::ftDateTime: date = plat::FormatDateTime(u"yyyymmdd", f->AsDateTime()); break;
        default: break;
      }
    }
    xSeqNo = FBrain->GetSeqNo(*dm->cdsMain, dm->SeqTable, dm->HeadKeys(), date);
    // The number service reports exhausted numbers through a special value, not an exception. It
    // is cleared so that it never gets into the record.
    if (xSeqNo == c_sSeqNoOverflow) {
      FBrain->ZqMessage(u"E", u"101443");
      xSeqNo.clear();
    }
  } catch (const std::exception&) {
    xSeqNo = c_sSeqNoFailed;
    FBrain->ZqMessage(u"E", u"000033");
  }
}

// Joins the trimmed key values in the order of HeadKeys. With the keys TA001,TA002, the sequence
// field TA002, a TA001 of A100 and an FFixedSeq of 0007, the separator "||" gives "A100||0007"
// during an insert. In other phases TA002 is read from the record. An empty value keeps its
// separator, as in "A100||", so positions stay in line with the keys.
WideString TfrmSingle::GetHeadKeyValues(WideView xSeparator) {
  TdmSingle* dm = SingleDM();
  if (!dm) return WideString();
  const WideString keys = dm->HeadKeys();
  const int count = GetTokenCount(keys, u",");
  WideString text;
  for (int i = 1; i <= count; ++i) {
    const WideString name = plat::Trim(GetToken(keys, u",", i));
    WideString value;
    if (FDataPhase == dpInsert && dm->IsSeq() && plat::SameText(name, dm->SeqField))
      value = FFixedSeq;
    else
      value = plat::Trim(dm->cdsMain->FieldByName(name)->AsWideString());
    if (i > 1) text += xSeparator;
    text += value;
  }
  return text;
}

Variant TfrmSingle::GetHeadKeyArray() {
  constexpr WideView kSeparator = u"||";
  const WideString text = GetHeadKeyValues(kSeparator);
  std::vector<Variant> tokens;
  if (!text.empty()) {
    std::size_t from = 0;
    // For "A100||0007" the first pass finds the separator at 4, takes A100 and goes on from 6; the
    // second finds none, takes 0007 and ends. A separator at the very end yields a last empty
    // element. An empty text gives an array without elements.
    for (;;) {
      const std::size_t at = text.find(kSeparator, from);
      tokens.emplace_back(text.substr(from, at == WideString::npos ? WideString::npos : at - from));
      if (at == WideString::npos) break;
      from = at + kSeparator.size();
    }
  }
  return Variant(plat::VarArray::Of(std::move(tokens)));
}

// ---- Required fields and control states ---------------------------------------------------------

bool TfrmSingle::CheckRequiredFieldList(DataSet* xDataSet, bool, WideView xFields) {
  // True means nothing is missing, which includes having nothing to check: no dataset, no fields,
  // or a dataset not being edited. The dataset's name is put before the fields because the check
  // expects the dataset:fields form.
  if (!xDataSet || xFields.empty() || !IsDataSetEditing(xDataSet)) return true;
  return CheckRequiredFields(xDataSet, xDataSet->Name() + u":" + WideString(xFields));
}

bool TfrmSingle::CheckField(DataSet* xDataSet) {
  TdmSingle* dm = SingleDM();
  // The keys are checked before the base looks at the other fields, so a missing key is what the
  // user hears about first. Other datasets go straight to the base.
  if (dm && xDataSet == dm->cdsMain && !CheckRequiredFieldList(xDataSet, false, dm->HeadKeys())) return false;
  return TfrmBase::CheckField(xDataSet);
}

void TfrmSingle::EnableCtrls(plat::data::DataSetState Value) {
  const bool editing = Value != plat::data::dsBrowse;
  if (TdmSingle* dm = SingleDM()) {
    // The keys of a stored record cannot change.
    SetFieldControlsEnabled(this, dm->HeadKeys(), u",", Value != plat::data::dsEdit);
    // The buttons of the header pages and the head panel act on the record
    // being entered.
    auto enableButtons = [editing](const WinControl* holder) {
      for (plat::ui::Control* c : holder->ControlList())
        if (dynamic_cast<plat::ui::Button*>(c) || dynamic_cast<plat::dbui::F2Button*>(c)) c->SetEnabled(editing);
    };
    if (pnlHead) enableButtons(pnlHead);
    if (pgHead && pgHead->PageCount() > 0) {
      // The last page is treated apart from the others: it is enabled while nothing is being
      // entered, the others according to the user's rights. Adding a page after it would turn this
      // around.
      const int last = pgHead->PageCount() - 1;
      for (int n = 0; n < last; ++n) enableButtons(pgHead->Pages(n));
      // Page n belongs to the right BasePage0 + n, for n from 0 to 14. Page 2, for instance, is
      // enabled if BasePage0 + 2 is granted; pages above 14 have no right of their own and are
      // left as they are.
      for (int n = 0; n < last && n <= 14; ++n)
        pgHead->Pages(n)->SetEnabled(FAppPower.Contains(static_cast<TPowerOption>(BasePage0 + n)));
      pgHead->Pages(last)->SetEnabled(!editing);
    }
    if (pnlHead) pnlHead->SetEnabled(FAppPower.Contains(BasePage0));
    // Outside entry the dataset itself is read-only, so a control that stays enabled cannot change
    // the record either.
    if (dm->cdsMain) dm->cdsMain->SetReadOnly(!editing);
  }
  TfrmBase::EnableCtrls(Value);
  if (cxGridBrowse) cxGridBrowse->SetEnabled(!editing);
  // Back in browse, no sub-detail window may go on editing rows of a
  // record that is no longer being entered.
  if (!editing)
    for (plat::ui::Form* form : FSimpleBodyFormList)
      if (auto* body = dynamic_cast<TSimpleBodyContract*>(form)) body->SetRedact(false);
}

// Stops at the first sub-detail window still being edited. The caption is filled just when that
// window sits in a dock panel, so the result decides, not whether xCaption is empty.
bool TfrmSingle::CheckSimpleBodyFormWhoisEditing(WideString& xCaption) {
  xCaption.clear();
  for (plat::ui::Form* form : FSimpleBodyFormList) {
    auto* body = dynamic_cast<TSimpleBodyContract*>(form);
    if (!body || !body->Redact()) continue;
    if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(form->Parent())) xCaption = panel->Caption();
    return true;
  }
  return false;
}

// ---- The header grid and the browse grid in step -----------------------------------------------

namespace {

// The other grid's column of the same field; nullptr when it shows none.
plat::dbui::GridColumn* Counterpart(plat::dbui::TableView* other, const plat::dbui::GridColumn* column) {
  if (!other || !column || !column->DataBinding()) return nullptr;
  const WideString& field = column->DataBinding()->FieldName();
  return field.empty() ? nullptr : other->GetColumnByFieldName(field);
}

}  // namespace

plat::dbui::TableView* TfrmSingle::OtherHeadGridView(Component* Sender) const {
  // A sender that is neither view gives nullptr, and so does a missing partner view. Counterpart
  // passes that on, and the column events then do nothing.
  if (Sender == gdHeadDBTableView1) return cxGridBrowseDBTableView1;
  if (Sender == cxGridBrowseDBTableView1) return gdHeadDBTableView1;
  return nullptr;
}

void TfrmSingle::GridColumnPosChanged(Component* Sender, plat::dbui::GridColumn* Column) {
  try {
    if (plat::dbui::GridColumn* twin = Counterpart(OtherHeadGridView(Sender), Column)) twin->SetIndex(Column->Index());
  } catch (const std::exception&) {
    // The other grid keeps its order; the user's move stands.
  }
}

void TfrmSingle::GridColumnSizeChanged(Component* Sender, plat::dbui::GridColumn* Column) {
  try {
    if (plat::dbui::GridColumn* twin = Counterpart(OtherHeadGridView(Sender), Column)) twin->SetWidth(Column->Width());
  } catch (const std::exception&) {
  }
}

void TfrmSingle::cxGridBrowseFocusedRecordChanged(Component*) {
  ClientDataSet* cds = MainDataSet();
  if (!cxGridBrowseDBTableView1 || !cds || !cds->Active()) return;
  const int rows = cxGridBrowseDBTableView1->RowCount();
  // Rows count from 0, so with 50 rows the last one is 49. The record count is taken over when the
  // focus is there and the count differs from the stored one.
  if (rows > 0 && cxGridBrowseDBTableView1->FocusedRowIndex() == rows - 1 && cds->RecordCount() != FMasterRecordCount)
    FMasterRecordCount = cds->RecordCount();
}

void TfrmSingle::DoLoadGridSetting(bool xSetInitField) {
  TfrmBase::DoLoadGridSetting(xSetInitField);
  if (!gdHeadDBTableView1 || !cxGridBrowseDBTableView1) return;
  try {
    // Runs after the base has loaded the stored layout, so the browse grid takes over the widths
    // and positions just loaded for the header grid. Columns the browse grid lacks are skipped.
    for (plat::dbui::GridColumn* column : gdHeadDBTableView1->ColumnList())
      if (plat::dbui::GridColumn* twin = Counterpart(cxGridBrowseDBTableView1, column)) {
        twin->SetWidth(column->Width());
        twin->SetIndex(column->Index());
      }
  } catch (const std::exception&) {
    // A browse grid out of step is no reason to refuse the stored layout.
  }
}

// ---- Header pages and keys ----------------------------------------------------------------------

void TfrmSingle::pgHeadChanging(Component*, bool&) { tbsOld = pgHead ? pgHead->ActivePage() : nullptr; }

void TfrmSingle::pgHeadChange(Component*) {
  // tbsOld is the page pgHeadChanging noted just before the change. Without it there is no page to
  // go back to, so nothing is checked.
  if (!FDM || !pgHead || !tbsOld) return;
  TabSheet* page = pgHead->ActivePage();
  const bool editing = FDataPhase == dpEdit || FDataPhase == dpInsert;
  // The browse page is closed during entry, since moving to another row there would leave the
  // record being entered.
  if (editing && page == tbsBrowse) {
    pgHead->SetActivePage(tbsOld);
    return;
  }
  const int n = pgHead->ActivePageIndex();
  // Page n is refused if the right BasePage0Hide + n is set, so here a granted right hides the
  // page. The first page and pages above 14 are not tested.
  if (n >= 1 && n <= 14 && FAppPower.Contains(static_cast<TPowerOption>(BasePage0Hide + n)))
    pgHead->SetActivePage(tbsOld);
}

bool TfrmSingle::IsLastDetailPage(TabSheet* page) const {
  // The arguments ask for the next page forward among the visible tabs. A page followed by hidden
  // pages and then by the browse page therefore counts as the last detail page too.
  return pgHead && page && pgHead->FindNextPage(page, true, true) == tbsBrowse;
}

void TfrmSingle::StepPage(bool forward) {
  if (!pgHead) return;
  TabSheet* next = pgHead->FindNextPage(pgHead->ActivePage(), forward, true);
  if (next) pgHead->SetActivePage(next);
}

void TfrmSingle::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  ClientDataSet* cds = MainDataSet();
  if (FDM && pgHead && cds) {
    const bool ctrl = Shift.Contains(plat::ui::ssCtrl);
    TabSheet* active = pgHead->ActivePage();
    // Enter in a grid of the browse page opens the first page with the focused record.
    if (Key == plat::ui::VK_RETURN && active == tbsBrowse && CheckActiveControliscxGrid(nullptr)) {
      pgHead->SetActivePageIndex(0);
      Key = 0;
    } else if (ctrl && Key == plat::ui::VK_LEFT) {
      // During entry the arrow keys go round the detail pages and leave out the browse page. With
      // the pages Head, Detail and Browse, Ctrl+Left on Head leads to Detail, the page before
      // Browse, and Ctrl+Right on Detail leads to Head. Outside entry both keys simply step to the
      // neighbouring page.
      if (!IsDataSetEditing(cds) || pgHead->ActivePageIndex() != 0)
        StepPage(false);
      else if (tbsBrowse)
        pgHead->SetActivePage(pgHead->FindNextPage(tbsBrowse, false, true));
      Key = 0;
    } else if (ctrl && Key == plat::ui::VK_RIGHT) {
      if (!IsDataSetEditing(cds) || !IsLastDetailPage(active))
        StepPage(true);
      else
        pgHead->SetActivePageIndex(0);
      Key = 0;
    }
  }
  // The base is called for handled keys as well, but it sees Key as 0 and so does not act on the
  // same key again.
  TfrmBase::FormKeyDown(Sender, Key, Shift);
}

void TfrmSingle::FormKeyPress(Component* Sender, plat::WideChar& Key) {
  WinControl* active = ActiveControl();
  ClientDataSet* cds = MainDataSet();
  // Enter moves through the fields just while the main record is being edited. In other cases, and
  // in a memo, the key goes to the base unchanged.
  const bool fieldStep = Key == u'\r' && active && FDM && cds && IsDataSetEditing(cds) && !IsMemo(active);
  if (!fieldStep) {
    TfrmBase::FormKeyPress(Sender, Key);
    return;
  }
  Key = 0;
  // Enter in the last control of the entry saves the record, so a document can be entered without
  // the mouse. This test has to precede the page test, as the last control may also be the last of
  // its page.
  if (active == LastFocus) {
    DoMySave();
    return;
  }
  // The last control of a page, or a group box around it that is one,
  // leads to the next page; any other control to the next control.
  WinControl* parent = active->Parent();
  const bool lastOfPage = ChangeCtrls.IndexOf(active->Name()) >= 0 ||
                          (parent && !parent->Name().empty() && ChangeCtrls.IndexOf(parent->Name()) >= 0);
  if (lastOfPage)
    StepPage(true);
  else
    SelectNext(active, true, true);
}

void TfrmSingle::FormResize(Component* Sender) {
  TfrmBase::FormResize(Sender);
  // The panel before the last takes what the fixed panels leave.
  if (Status && Status->PanelCount() >= 2) Status->Panels(Status->PanelCount() - 2)->SetWidth(Width() - 200);
}

// ---- Grids --------------------------------------------------------------------------------------

void TfrmSingle::RepaintHeadGrid() {
  if (gdHeadDBTableView1) gdHeadDBTableView1->Invalidate();
}

void TfrmSingle::SetFieldSortbyGridColumn() {
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain || !gdHeadDBTableView1) return;
  ClientDataSet* cds = dm->cdsMain;
  // Keeps the bound controls from following each single change of a field's position. The scope
  // guard switches them on again even if a step throws.
  cds->DisableControls();
  plat::ScopeExit resume([cds] { cds->EnableControls(); });
  try {
    const auto& columns = gdHeadDBTableView1->ColumnList();
    // The index is unsigned, so it is tested before it is lowered: with 3 columns the body sees 2,
    // 1 and 0, and with none it does not run.
    for (std::size_t i = columns.size(); i-- > 0;) {
      plat::dbui::GridItemDataBinding* binding = columns[i]->DataBinding();
      if (!binding) continue;
      if (Field* f = cds->FindField(binding->FieldName())) f->SetIndex(static_cast<int>(i));
    }
  } catch (const std::exception& e) {
    // The order of the fields is a convenience, so an error is logged and the caller goes on.
    WriteAlertLog(GetProgramID(), u"frmSingle SetFieldSortbyGridColumn error!" + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmSingle::ColumnGetStoredProperties(Component*, plat::StringList& AProperties) {
  // Starts from an empty list, so that width and position are the column properties this handler
  // asks to have stored.
  AProperties.Clear();
  AProperties.Add(u"Width");
  AProperties.Add(u"Index");
}

bool TfrmSingle::GridStoreToStream(plat::MemoryStream& xStream) {
  if (!gdHeadDBTableView1) return TfrmBase::GridStoreToStream(xStream);
  plat::dbui::DBTableView* view = gdHeadDBTableView1;
  // The handlers are needed for the storing alone. The guard below removes them on each way out,
  // after the base has written its part as well.
  view->OnGetStoredProperties =
      plat::dbui::GetStoredPropertiesEvent::Bind<&TfrmBase::GridViewGetStoredProperties>(static_cast<TfrmBase*>(this));
  for (plat::dbui::GridColumn* c : view->ColumnList())
    c->OnGetStoredProperties = plat::dbui::GetStoredPropertiesEvent::Bind<&TfrmSingle::ColumnGetStoredProperties>(this);
  plat::ScopeExit unhook([view] {
    view->OnGetStoredProperties.Clear();
    for (plat::dbui::GridColumn* c : view->ColumnList()) c->OnGetStoredProperties.Clear();
  });
  try {
    // The header view goes into the stream before the base's part, so reading has to follow the
    // same order. If either part throws, the result is false and the stream may hold an incomplete
    // layout that must not be kept.
    view->StoreToStream(xStream, plat::dbui::kDefaultStoreOptions, u"", view->Name());
    return TfrmBase::GridStoreToStream(xStream);
  } catch (const std::exception&) {
    return false;
  }
}
