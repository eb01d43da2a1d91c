#include "framework/double/SimpleBodyCF.h"
#include "framework/kernel/KnlBase.h"

#include <algorithm>
#include <exception>

#include "framework/kernel/KnlDouble.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DetailLevels.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridFilter.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/KnlRadical.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// Twenty of them: longer than any real key text, so a row of a document
// whose keys are not final yet matches no stored row.
constexpr char16_t kVirtualKey[] = u"~~~~~~~~~~~~~~~~~~~~";

// The entries of a key list in upper case, without blanks and sort words.
std::vector<WideString> KeyEntries(WideView list) {
  WideString rest = StripSortKeywords(list);
  std::vector<WideString> out;
  while (!rest.empty()) out.push_back(CutTokenW(rest, u","));
  return out;
}

// The entries of a list split strictly at ",".
std::vector<WideString> SplitAtComma(WideView list) {
  std::vector<WideString> out;
  if (list.empty()) return out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = list.find(u',', from);
    out.emplace_back(list.substr(from, at == WideView::npos ? WideView::npos : at - from));
    if (at == WideView::npos) return out;
    from = at + 1;
  }
}

void Enable(plat::ui::BarItem* item, bool on) {
  if (item) item->SetEnabled(on);
}

void SetDown(plat::ui::BarButton* button, bool down) {
  if (button) button->SetDown(down);
}

}  // namespace

PLAT_DEFINE_CLASS(TfrmSimpleBody, TfrmBase);

TfrmSimpleBody::TfrmSimpleBody(Component* AOwner) : TfrmBase(AOwner) {}

TfrmSimpleBody::~TfrmSimpleBody() = default;

TfrmBase* TfrmSimpleBody::OwnerWindow() const { return dynamic_cast<TfrmBase*>(Owner()); }

TDataPhase TfrmSimpleBody::OwnerDataPhase() const {
  const TfrmBase* owner = OwnerWindow();
  return owner ? owner->FDataPhase : FDataPhase;
}

bool TfrmSimpleBody::RootEditing() const { return IsDataSetEditing(FRootDataSet); }

bool TfrmSimpleBody::ParentIs(WideView name) const {
  return FParentDataSet && plat::UpperCase(FParentDataSet->Name()) == name;
}

WideString TfrmSimpleBody::NestedFieldName() const {
  if (!FcdsSimpleBody || !FcdsSimpleBody->DataSetField() || !FParentDataSet) return {};
  const plat::data::DataSetField* field = FcdsSimpleBody->DataSetField();
  return plat::UpperCase(field->Name().empty() ? FParentDataSet->Name() + field->FieldName() : field->Name());
}

WideString TfrmSimpleBody::GetProgramID() {
  if (TfrmBase* owner = OwnerWindow()) return owner->GetProgramID();
  return TfrmBase::GetProgramID();
}

void TfrmSimpleBody::ComposeCaption() {
  if (!FBrain) return;
  SetCaption(FBrain->GetFormCaption() + u"(" + GetProgramID() + u")" + u"[" + FBrain->GetKeyValue(u"QXR002") + u"]");
}

// ---- Creation and binding ------------------------------------------------------------------

void TfrmSimpleBody::FormCreate(Component* Sender) {
  TfrmBase::FormCreate(Sender);
  FIsZqSimpleBodyCF = true;
  FExecuted = false;
  FEventReSet = true;
  FDesignWidth = Width();
  TfrmBase* owner = OwnerWindow();
  if (owner) {
    FAppPower = owner->FAppPower;
    // The rows belong to the main window's document: its login context,
    // not one of our own, asks the server and shows the messages.
    if (owner->Brain()) FBrain = owner->Brain();
    FEnvData = owner->FEnvData;
  }
  FWorkStyle = c_AllWorkStyles;
  ComposeCaption();
  // Only a module's main window owns a sub-detail window that has rows; a
  // window made on its own (by the designer, by a resource check) binds
  // nothing. A main window that refused to start binds nothing either.
  if (!owner || owner->FClassMessageID < 0) return;
  PrepareDataModule();
  SetEnviroment();
  SetDisplayStyle();
  SetPowerFlags();
  if (!owner->FAlreadyFormShow || FisOnlyOpenDlgMode) owner->FSimpleBodyDlgFormList.push_back(this);
  SetMultiSelOption(true);
  FOnSimpleBodyNewRecord = false;
}

void TfrmSimpleBody::BindGridTo(WideView xDataSourceName) {
  TfrmBase* owner = OwnerWindow();
  if (!owner || !owner->FDM || !DBGridDBBTV) return;
  if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
    controller->SetDataSource(dynamic_cast<plat::data::DataSource*>(owner->FDM->FindComponent(xDataSourceName)));
}

void TfrmSimpleBody::PrepareDataModule() {
  auto* controller =
      DBGridDBBTV ? dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()) : nullptr;
  plat::data::DataSource* source = controller ? controller->DataSource() : nullptr;
  auto* dataSet = source ? dynamic_cast<ClientDataSet*>(source->DataSet()) : nullptr;
  // The module forgot to bind its grid: an error of the module, which its
  // window reports; the host and the main window carry on.
  if (!dataSet)
    throw plat::Exception(u"The sub-detail window " + Name() + u" (" + ClassName() +
                          u"): DBGrid's DataSource or DataSet is nil");
  if (!dataSet->DataSetField() || !dataSet->DataSetField()->DataSet())
    throw plat::Exception(u"The sub-detail window " + Name() + u" (" + ClassName() + u"): the dataset " +
                          dataSet->Name() + u" of its grid is no nested dataset");
  FdsSimpleBody = source;
  FcdsSimpleBody = dataSet;
  FParentDataSet = dataSet->DataSetField()->DataSet();
  FRootDataSet = FParentDataSet;
  while (FRootDataSet->DataSetField() && FRootDataSet->DataSetField()->DataSet())
    FRootDataSet = FRootDataSet->DataSetField()->DataSet();
  FreeNotification(FdsSimpleBody);
  FreeNotification(FcdsSimpleBody);
  FreeNotification(FParentDataSet);
  FreeNotification(FRootDataSet);
  ComposeCaption();
  if (FEventReSet) ChainEvents();
  if (auto* dm = dynamic_cast<TdmRadical*>(source->Owner())) FDM = dm;
  FDateType = plat::StrToIntDef(plat::Trim(FBrain->GetKeyValue(u"SYS001")), 1);
  FDateSign = FBrain->GetKeyValue(u"SYS002");
  if (FDateSign == u"*") FDateSign = plat::VarToStr(plat::VarArrayItem(FEnvData, 0));
  CreateCloneDataSet(this, FcdsSimpleBody, FSimpleBodyClone);
}

void TfrmSimpleBody::ChainEvents() {
  DataSet* parent = FParentDataSet;
  OriginParentDataSetAfterOpen = parent->AfterOpen;
  OriginParentDataSetOnNewRecord = parent->OnNewRecord;
  OriginParentDataSetOnAfterScroll = parent->AfterScroll;
  OriginParentDataSetOnAfterPost = parent->AfterPost;
  OriginParentDataSetOnAfterCancel = parent->AfterCancel;
  OriginParentDataSetOnAfterEdit = parent->AfterEdit;
  parent->AfterOpen = Notify::Bind<&TfrmSimpleBody::ParentDataSetAfterOpen>(this);
  parent->OnNewRecord = Notify::Bind<&TfrmSimpleBody::ParentDataSetOnNewRecord>(this);
  parent->AfterScroll = Notify::Bind<&TfrmSimpleBody::ParentDataSetOnAfterScroll>(this);
  parent->AfterPost = Notify::Bind<&TfrmSimpleBody::ParentDataSetOnAfterPost>(this);
  parent->AfterCancel = Notify::Bind<&TfrmSimpleBody::ParentDataSetOnAfterCancel>(this);
  parent->AfterEdit = Notify::Bind<&TfrmSimpleBody::ParentDataSetOnAfterEdit>(this);
  if (ParentIs(u"CDSBODY1") && parent->DataSetField() && parent->DataSetField()->DataSet()) {
    FChainedMain = parent->DataSetField()->DataSet();
    FreeNotification(FChainedMain);
    OrigincdsMainOnAfterPost = FChainedMain->AfterPost;
    OrigincdsMainOnAfterCancel = FChainedMain->AfterCancel;
    OrigincdsMainOnAfterEdit = FChainedMain->AfterEdit;
    FChainedMain->AfterPost = Notify::Bind<&TfrmSimpleBody::cdsMainDataSetOnAfterPost>(this);
    FChainedMain->AfterCancel = Notify::Bind<&TfrmSimpleBody::cdsMainDataSetOnAfterCancel>(this);
    FChainedMain->AfterEdit = Notify::Bind<&TfrmSimpleBody::cdsMainDataSetOnAfterEdit>(this);
  }
  ClientDataSet* ds = FcdsSimpleBody;
  OriginBeforePost = ds->BeforePost;
  OriginAfterPost = ds->AfterPost;
  OriginAfterOpen = ds->AfterOpen;
  OriginBeforeEdit = ds->BeforeEdit;
  OriginAfterEdit = ds->AfterEdit;
  OriginBeforeDelete = ds->BeforeDelete;
  OriginAfterDelete = ds->AfterDelete;
  OriginAfterScroll = ds->AfterScroll;
  OriginAfterCancel = ds->AfterCancel;
  OriginOnNewRecord = ds->OnNewRecord;
  ds->BeforePost = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyBeforePost>(this);
  ds->AfterPost = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyAfterPost>(this);
  ds->AfterOpen = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyAfterOpen>(this);
  ds->BeforeEdit = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyBeforeEdit>(this);
  ds->AfterEdit = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyAfterEdit>(this);
  ds->BeforeDelete = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyBeforeDelete>(this);
  ds->AfterDelete = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyAfterDelete>(this);
  ds->AfterScroll = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyAfterScroll>(this);
  ds->AfterCancel = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyAfterCancel>(this);
  ds->OnNewRecord = Notify::Bind<&TfrmSimpleBody::cdsSimpleBodyOnNewRecord>(this);
  OriginOnStateChange = FdsSimpleBody->OnStateChange;
  FdsSimpleBody->OnStateChange = plat::NotifyEvent::Bind<&TfrmSimpleBody::cdsSimpleOnStateChange>(this);
  FChained = true;
}

// The datasets outlive a dialog window: they get their own handlers back.
void TfrmSimpleBody::UnchainEvents() {
  if (!FChained) return;
  FChained = false;
  if (DataSet* parent = FParentDataSet; parent && !parent->Destroying()) {
    parent->AfterOpen = OriginParentDataSetAfterOpen;
    parent->OnNewRecord = OriginParentDataSetOnNewRecord;
    parent->AfterScroll = OriginParentDataSetOnAfterScroll;
    parent->AfterPost = OriginParentDataSetOnAfterPost;
    parent->AfterCancel = OriginParentDataSetOnAfterCancel;
    parent->AfterEdit = OriginParentDataSetOnAfterEdit;
  }
  if (DataSet* main = FChainedMain; main && !main->Destroying()) {
    main->AfterPost = OrigincdsMainOnAfterPost;
    main->AfterCancel = OrigincdsMainOnAfterCancel;
    main->AfterEdit = OrigincdsMainOnAfterEdit;
  }
  if (ClientDataSet* ds = FcdsSimpleBody; ds && !ds->Destroying()) {
    ds->BeforePost = OriginBeforePost;
    ds->AfterPost = OriginAfterPost;
    ds->AfterOpen = OriginAfterOpen;
    ds->BeforeEdit = OriginBeforeEdit;
    ds->AfterEdit = OriginAfterEdit;
    ds->BeforeDelete = OriginBeforeDelete;
    ds->AfterDelete = OriginAfterDelete;
    ds->AfterScroll = OriginAfterScroll;
    ds->AfterCancel = OriginAfterCancel;
    ds->OnNewRecord = OriginOnNewRecord;
  }
  if (FdsSimpleBody && !FdsSimpleBody->Destroying()) FdsSimpleBody->OnStateChange = OriginOnStateChange;
}

void TfrmSimpleBody::BeforeDestruction() {
  UnchainEvents();
  if (TfrmBase* owner = OwnerWindow(); owner && !owner->Destroying()) {
    auto drop = [this](std::vector<plat::ui::Form*>& list) { std::erase(list, static_cast<plat::ui::Form*>(this)); };
    drop(owner->FSimpleBodyFormList);
    drop(owner->FSimpleBodyDlgFormList);
  }
  TfrmBase::BeforeDestruction();
}

void TfrmSimpleBody::Notification(Component* c, plat::Operation op) {
  TfrmBase::Notification(c, op);
  if (op != plat::opRemove) return;
  if (c == FdsSimpleBody) FdsSimpleBody = nullptr;
  if (c == FcdsSimpleBody) FcdsSimpleBody = nullptr;
  if (c == FParentDataSet) FParentDataSet = nullptr;
  if (c == FRootDataSet) FRootDataSet = nullptr;
  if (c == FChainedMain) FChainedMain = nullptr;
}

void TfrmSimpleBody::SetEnviroment() {
  TfrmBase::SetEnviroment();
  FParentDataSetKeys.clear();
  FSimpleBodyKeys.clear();
  const WideString nested = NestedFieldName();
  // The nested field the rows live in ("CDSBODY1QRYFOOT3": the parent's
  // dataset and the field) chooses the server values of the parent's keys
  // and of its own; the body itself is no sub-detail level.
  for (const plat::data::DetailLevel& level : plat::data::kDetailLevels) {
    if (nested != plat::data::DetailParentDataSet(level.parent) + plat::UpperCase(level.nestedField)) continue;
    if (FBrain) {
      FParentDataSetKeys = FBrain->Server().Value(plat::data::DetailParentKeySetting(level.parent));
      FSimpleBodyKeys = FBrain->Server().Value(level.keySetting);
    }
    break;
  }
  FIsSimpleBodySeq = false;
}

void TfrmSimpleBody::SetDisplayStyle() {
  if (TdmBase* dm = BaseDM()) {
    FPriceFields = dm->FSimpleBodyPriceFields;
    FMoneyFields = dm->FSimpleBodyMoneyFields;
    FMultiUnitFields = dm->FSimpleBodyMultiUnitFields;
    FMOCMultiUnitFields = dm->FSimpleBodyMOCMultiUnitFields;
  }
  TfrmBase::SetDisplayStyle();
  if (!FcdsSimpleBody || !FcdsSimpleBody->IndexFieldNames().empty() || !FcdsSimpleBody->IndexName().empty()) return;
  // Rows in the order of their own keys, after those they share with
  // their parent.
  const WideString nested = NestedFieldName();
  std::size_t shared = 0;
  if (nested.find(u"CDSMAIN") != WideString::npos) {
    if (TdmBase* dm = BaseDM()) shared = KeyEntries(dm->HeadKeys()).size();
  } else if (nested.find(u"CDSBODY1") != WideString::npos) {
    if (auto* dm = dynamic_cast<TdmDouble*>(FDM)) shared = KeyEntries(dm->BodyKeys()).size();
  }
  const std::vector<WideString> own = KeyEntries(FSimpleBodyKeys);
  if (own.size() <= shared) return;
  WideString order;
  for (std::size_t i = shared; i < own.size(); ++i) order += (i > shared ? u";" : u"") + own[i];
  FcdsSimpleBody->SetIndexFieldNames(order);
}

// ---- Keys ---------------------------------------------------------------------------------

void TfrmSimpleBody::SetSimpleBodyKeyValues() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  const std::vector<WideString> parentKeys = KeyEntries(FParentDataSetKeys);
  const std::vector<WideString> ownKeys = KeyEntries(FSimpleBodyKeys);
  for (std::size_t i = 0; i < std::min(parentKeys.size(), ownKeys.size()); ++i) {
    Field* from = FParentDataSet->FindField(parentKeys[i]);
    Field* to = FcdsSimpleBody->FindField(ownKeys[i]);
    if (!from || !to) continue;
    if (FcdsSimpleBody->State() == plat::data::dsBrowse) FcdsSimpleBody->Edit();
    SetFieldByVariant(to, from->Value(), false);
  }
}

// Text keys of either width take the mark, as a new body line's do, so that
// a sub-detail row never looks like one of a stored document.
void TfrmSimpleBody::SetSimpleBodyKeyVirtual() {
  if (!FcdsSimpleBody) return;
  std::vector<WideString> keys = KeyEntries(FSimpleBodyKeys);
  if (!keys.empty()) keys.pop_back();
  for (const WideString& key : keys) {
    Field* field = FcdsSimpleBody->FindField(key);
    if (field && (field->DataType() == plat::data::ftString || field->DataType() == plat::data::ftWideString))
      SetFieldByString(field, kVirtualKey, false);
  }
}

void TfrmSimpleBody::SetValueFromParentDataSet() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  WideString rest = FLinkFields;
  while (!rest.empty()) {
    WideString entry = CutTokenW(rest, u",");
    const WideString from = plat::Trim(CutTokenW(entry, u"->"));
    const WideString to = plat::Trim(entry);
    Field* parentField = FParentDataSet->FindField(from);
    Field* ownField = FcdsSimpleBody->FindField(to);
    if (!parentField || !ownField) continue;
    if (parentField->IsNull() == ownField->IsNull() && parentField->AsWideString() == ownField->AsWideString())
      continue;
    if (FcdsSimpleBody->State() == plat::data::dsBrowse) FcdsSimpleBody->Edit();
    SetFieldByVariant(ownField, parentField->Value(), false);
  }
}

WideString TfrmSimpleBody::FindMaxSimpleBodySeq(DataSet* xDataSet, WideView xSeqField) {
  WideString result;
  if (xDataSet && xDataSet->Active()) GetNextSeqNo(xDataSet, xSeqField, result);
  return result;
}

WideString TfrmSimpleBody::GetBodyKeyValues(WideView xBreak) {
  if (!FcdsSimpleBody || FSimpleBodyKeys.empty()) return {};
  std::vector<WideString> values;
  WideString rest = FSimpleBodyKeys;
  while (!rest.empty())
    values.push_back(FcdsSimpleBody->FieldByName(plat::Trim(CutTokenW(rest, u",")))->AsWideString());
  return JoinKeyValues(values, xBreak);
}

void TfrmSimpleBody::DefaultSimpleBodyData() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  if (FParentDataSet->State() == plat::data::dsInsert)
    SetSimpleBodyKeyVirtual();
  else
    SetSimpleBodyKeyValues();
  const WideString seq = FindMaxSimpleBodySeq(FSimpleBodyClone, FSimpleBodySeqField);
  if (Field* field = FSimpleBodySeqField.empty() ? nullptr : FcdsSimpleBody->FindField(FSimpleBodySeqField))
    SetFieldByVariant(field, Variant(seq), false);
  SetValueFromParentDataSet();
}

// The rows are kept in the order they were added while their keys change,
// so that none is visited twice or skipped.
void TfrmSimpleBody::RewriteSimpleBodyKeys() {
  ClientDataSet* ds = FcdsSimpleBody;
  if (!ds || !ds->Active() || ds->IsEmpty()) return;
  ds->DisableControls();
  const WideString order = ds->IndexFieldNames();
  TDataSourceEvents events;
  SuspendDataSourceEvents(FdsSimpleBody, events);
  plat::ScopeExit restore([&] {
    ds->SetIndexFieldNames(order);
    ResumeDataSourceEvents(FdsSimpleBody, events);
    ds->EnableControls();
  });
  if (ds->FindField(u"FLAG")) ds->SetIndexFieldNames(u"FLAG");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    try {
      ds->Edit();
      SetSimpleBodyKeyValues();
      ds->Post();
    } catch (const std::exception&) {
      ds->Cancel();
    }
  }
}

void TfrmSimpleBody::SetKeyFromParentDataSet() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  if (ParentIs(u"CDSMAIN")) {
    RewriteSimpleBodyKeys();
    return;
  }
  if (!ParentIs(u"CDSBODY1")) return;
  auto* owner = dynamic_cast<TSimpleBodyOwner*>(Owner());
  plat::data::DataSource* bodySource = owner ? owner->BodyViewDataSource() : nullptr;
  DataSet* parent = FParentDataSet;
  parent->DisableControls();
  TDataSourceEvents events;
  if (bodySource) SuspendDataSourceEvents(bodySource, events);
  plat::ScopeExit restore([&] {
    if (bodySource) ResumeDataSourceEvents(bodySource, events);
    parent->EnableControls();
  });
  for (parent->First(); !parent->Eof(); parent->Next()) RewriteSimpleBodyKeys();
}

// ---- Parent events ------------------------------------------------------------------------

void TfrmSimpleBody::ParentDataSetAfterOpen(DataSet* DataSet) {
  if (FcdsSimpleBody && !FcdsSimpleBody->Active()) FcdsSimpleBody->SetPacketRecords(0);
  if (OriginParentDataSetAfterOpen) OriginParentDataSetAfterOpen(DataSet);
  if (FcdsSimpleBody && !FcdsSimpleBody->Active()) FcdsSimpleBody->Open();
}

void TfrmSimpleBody::ParentDataSetOnNewRecord(DataSet* DataSet) {
  if (FSimpleBodyClone && FSimpleBodyClone->Active()) FSimpleBodyClone->EmptyDataSet();
  if (ParentIs(u"CDSBODY1")) {
    if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
      controller->SetDataSource(nullptr);
    FilterToNewParentRow();
  }
  if (OriginParentDataSetOnNewRecord) OriginParentDataSetOnNewRecord(DataSet);
}

// Until the new body row is posted, the grid shows nothing and the
// sub-detail rows are only those of the new row.
void TfrmSimpleBody::FilterToNewParentRow() {
  try {
    if (FParentKeyList.empty() && FFootKeyList.empty()) {
      FParentKeyList = SplitAtComma(FParentDataSetKeys);
      FFootKeyList = SplitAtComma(FSimpleBodyKeys);
    }
    WideString filter;
    for (std::size_t i = 0; i < std::min(FParentKeyList.size(), FFootKeyList.size()); ++i) {
      const WideString value = FParentDataSet->FieldByName(FParentKeyList[i])->AsWideString();
      if (!filter.empty()) filter += u" and ";
      filter += FFootKeyList[i] + u"='" + ReplaceAll(value, u"'", u"''") + u"'";
    }
    FcdsSimpleBody->SetFiltered(false);
    FcdsSimpleBody->SetFilter(filter);
    FcdsSimpleBody->SetFiltered(true);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"ParentDataSetOnNewRecord made filter Error :" + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmSimpleBody::ClearParentFilter() {
  if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
    controller->SetDataSource(FdsSimpleBody);
  if (FcdsSimpleBody && FcdsSimpleBody->Filtered()) {
    FcdsSimpleBody->SetFiltered(false);
    FcdsSimpleBody->SetFilter(u"");
  }
}

void TfrmSimpleBody::DisableRedactButtons() {
  Enable(btnRedact, false);
  Enable(btnRedact_Dock, false);
  Enable(btnSave_Dock, false);
}

void TfrmSimpleBody::ParentDataSetOnAfterScroll(DataSet* DataSet) {
  if (FParentDataSet && FParentDataSet->State() != plat::data::dsInsert)
    if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
      controller->SetDataSource(FdsSimpleBody);
  if (!FIndependenceControl) {
    if (FRootDataSet && FRootDataSet->State() == plat::data::dsBrowse) {
      DisableRedactButtons();
      SetDown(btnRedact, false);
      FRedact = false;
    } else {
      SetRedact(false);
    }
  }
  if (OriginParentDataSetOnAfterScroll) OriginParentDataSetOnAfterScroll(DataSet);
}

void TfrmSimpleBody::ParentDataSetOnAfterPost(DataSet* DataSet) {
  if (ParentIs(u"CDSMAIN") && !FIndependenceControl) {
    SetRedact(false);
    DisableRedactButtons();
  }
  ClearParentFilter();
  if (OriginParentDataSetOnAfterPost) OriginParentDataSetOnAfterPost(DataSet);
}

void TfrmSimpleBody::ParentDataSetOnAfterCancel(DataSet* DataSet) {
  if (ParentIs(u"CDSMAIN")) {
    SetDockCaptionButtons(true);
    SetRedact(false);
    DisableRedactButtons();
  }
  ClearParentFilter();
  if (OriginParentDataSetOnAfterCancel) OriginParentDataSetOnAfterCancel(DataSet);
}

void TfrmSimpleBody::ParentDataSetOnAfterEdit(DataSet* DataSet) {
  if (!ParentIs(u"CDSMAIN")) {
    if (OwnerDataPhase() != dpBrowse && !FIndependenceControl && !FRedact) SetRedact(false);
  } else if (!FIndependenceControl) {
    SetRedact(false);
    Enable(btnRedact, true);
    Enable(btnRedact_Dock, true);
    Enable(btnSave_Dock, false);
  }
  if (OriginParentDataSetOnAfterEdit) OriginParentDataSetOnAfterEdit(DataSet);
}

void TfrmSimpleBody::cdsMainDataSetOnAfterPost(DataSet* DataSet) {
  if (OrigincdsMainOnAfterPost) OrigincdsMainOnAfterPost(DataSet);
  if (FIndependenceControl) return;
  SetRedact(false);
  DisableRedactButtons();
}

void TfrmSimpleBody::cdsMainDataSetOnAfterCancel(DataSet* DataSet) {
  if (OrigincdsMainOnAfterCancel) OrigincdsMainOnAfterCancel(DataSet);
  SetRedact(false);
  DisableRedactButtons();
  SetDockCaptionButtons(true);
}

void TfrmSimpleBody::cdsMainDataSetOnAfterEdit(DataSet* DataSet) {
  if (OrigincdsMainOnAfterEdit) OrigincdsMainOnAfterEdit(DataSet);
  if (FIndependenceControl || FRedact) return;
  Enable(btnRedact, true);
  Enable(btnRedact_Dock, true);
  Enable(btnSave_Dock, false);
}

// ---- Sub-detail events --------------------------------------------------------------------

void TfrmSimpleBody::SetSimpleBodyManagerFields(DataSet* xDataSet) {
  if (!xDataSet) return;
  int flag = 0;
  if (Field* f = xDataSet->FindField(u"FLAG")) plat::TryStrToInt(plat::Trim(f->AsString()), flag);
  // A row already marked has its change counted: later edits before the
  // save leave the audit columns as the first one wrote them.
  if (flag >= 0 && FDM) FDM->UpdateFlagField(xDataSet);
  if (xDataSet->State() == plat::data::dsInsert && FParentDataSet)
    if (Field* flow = xDataSet->FindField(u"KVS_FLOWID"))
      if (Field* parentFlow = FParentDataSet->FindField(u"KVS_FLOWID"))
        SetFieldByVariant(flow, parentFlow->Value(), false);
  if (FDM && FBrain && FDM->ActiveAdvDataControl() && FBrain->AdvDataControl()) {
    Field* user = xDataSet->FindField(plat::Trim(FBrain->DataUserFieldName()));
    Field* dataUser = xDataSet->FindField(u"DataUser");
    if (user && dataUser && (user->DataType() == plat::data::ftString || user->DataType() == plat::data::ftWideString))
      SetFieldByVariant(dataUser, Variant(user->AsWideString()), false);
  }
}

void TfrmSimpleBody::cdsSimpleBodyOnNewRecord(DataSet* DataSet) {
  SetSimpleBodyManagerFields(DataSet);
  DefaultSimpleBodyData();
  FillNullFields(DataSet);
  FOnSimpleBodyNewRecord = true;
  SetMultiSelOption(false);
  if (OriginOnNewRecord) OriginOnNewRecord(DataSet);
  try {
    if (DataSet->FieldCount() > 0)
      if (plat::dbui::GridColumn* column = DBGridDBBTV->GetColumnByFieldName(DataSet->Fields(0)->FieldName()))
        DBGridDBBTV->SetFocusedColumn(column);
  } catch (const std::exception&) {
    // The focus is a convenience; the new row stands without it.
  }
}

void TfrmSimpleBody::cdsSimpleBodyBeforePost(DataSet* DataSet) {
  if (!CheckField(DataSet)) plat::Abort();
  if (OriginBeforePost) OriginBeforePost(DataSet);
  OnReplicate();
  if (OnCheckDup()) plat::Abort();
}

void TfrmSimpleBody::cdsSimpleBodyAfterPost(DataSet* DataSet) {
  if (OriginAfterPost) OriginAfterPost(DataSet);
  if (IsDataSetEditing(FParentDataSet)) onSimpleBodySumTotal();
  if (FOnSimpleBodyNewRecord) {
    SetMultiSelOption(true);
    FOnSimpleBodyNewRecord = false;
  }
}

void TfrmSimpleBody::cdsSimpleBodyAfterOpen(DataSet* DataSet) {
  if (OriginAfterOpen) OriginAfterOpen(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyBeforeEdit(DataSet* DataSet) {
  if (OriginBeforeEdit) OriginBeforeEdit(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyAfterEdit(DataSet* DataSet) {
  if (OriginAfterEdit) OriginAfterEdit(DataSet);
  SetSimpleBodyManagerFields(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyBeforeDelete(DataSet* DataSet) {
  if (OriginBeforeDelete) OriginBeforeDelete(DataSet);
}

// A deleted row changes its document: a browsing parent goes into edit.
void TfrmSimpleBody::cdsSimpleBodyAfterDelete(DataSet* DataSet) {
  if (OriginAfterDelete) OriginAfterDelete(DataSet);
  if (FParentDataSet && !IsDataSetEditing(FParentDataSet)) FParentDataSet->Edit();
  onSimpleBodySumTotal();
  if (FOnSimpleBodyNewRecord) {
    SetMultiSelOption(true);
    FOnSimpleBodyNewRecord = false;
  }
}

void TfrmSimpleBody::cdsSimpleBodyAfterScroll(DataSet* DataSet) {
  if (OriginAfterScroll) OriginAfterScroll(DataSet);
}

void TfrmSimpleBody::cdsSimpleBodyAfterCancel(DataSet* DataSet) {
  if (OriginAfterCancel) OriginAfterCancel(DataSet);
  if (FOnSimpleBodyNewRecord) {
    SetMultiSelOption(true);
    FOnSimpleBodyNewRecord = false;
  }
}

void TfrmSimpleBody::cdsSimpleOnStateChange(Component* Sender) {
  if (!Embedded() && FcdsSimpleBody) EnableCtrls(FcdsSimpleBody->State());
  if (OriginOnStateChange) OriginOnStateChange(Sender);
}

// ---- Rows ---------------------------------------------------------------------------------

bool TfrmSimpleBody::DoMyAdd(bool) {
  if (!FcdsSimpleBody || !FcdsSimpleBody->Active()) return false;
  if (FcdsSimpleBody->State() != plat::data::dsInsert) FcdsSimpleBody->Append();
  return true;
}

bool TfrmSimpleBody::DoMyDelete(bool xAsk) {
  if (!IsDataSetBrowsing(FcdsSimpleBody)) return false;
  if (xAsk && FBrain->ZqMessage(u"C", u"000001") != plat::ui::mrOk) return false;
  try {
    FcdsSimpleBody->Delete();
  } catch (const std::exception&) {
    FBrain->ZqMessage(u"E", u"000007");
    return false;
  }
  return true;
}

bool TfrmSimpleBody::DoMySave() {
  if (!IsDataSetEditing(FcdsSimpleBody)) return false;
  FcdsSimpleBody->Post();
  return true;
}

bool TfrmSimpleBody::DoMyCancel(bool) {
  if (!IsDataSetEditing(FcdsSimpleBody)) return false;
  const WideView code = FcdsSimpleBody->State() == plat::data::dsInsert ? u"000004" : u"000002";
  if (FBrain->ZqMessage(u"C", code) != plat::ui::mrOk) return false;
  FcdsSimpleBody->Cancel();
  return true;
}

bool TfrmSimpleBody::CheckSimpleBodyKeyFields(DataSet* xDataSet, bool xWithSeq, WideView xKeys) {
  if (!xDataSet || xKeys.empty()) return true;
  std::vector<WideString> keys = SplitAtComma(xKeys);
  if (xWithSeq && !keys.empty()) keys.pop_back();
  WideString list;
  for (const WideString& key : keys) list += (list.empty() ? u"" : u",") + plat::Trim(key);
  return CheckRequiredFields(xDataSet, xDataSet->Name() + u":" + list);
}

bool TfrmSimpleBody::CheckField(DataSet* xDataSet) {
  if (xDataSet && xDataSet == FcdsSimpleBody && !CheckSimpleBodyKeyFields(xDataSet, FIsSimpleBodySeq, FSimpleBodyKeys))
    return false;
  return TfrmBase::CheckField(xDataSet);
}

void TfrmSimpleBody::SetButtomState() {
  if (FIndependenceControl) return;
  const bool root = RootEditing();
  const bool browsing = FcdsSimpleBody && FcdsSimpleBody->State() == plat::data::dsBrowse;
  const bool rows = FcdsSimpleBody && FcdsSimpleBody->Active() && !FcdsSimpleBody->IsEmpty();
  Enable(btnAdd, root && browsing && AddPower && FWorkStyle.Contains(wsAdd));
  Enable(btnQuery, root && browsing && QueryPower && FWorkStyle.Contains(wsQuery));
  Enable(btnEdit, root && browsing && rows && EditPower && FWorkStyle.Contains(wsEdit));
  Enable(btnDelete, root && browsing && rows && DeletePower && FWorkStyle.Contains(wsDelete));
  Enable(btnRedact, root);
}

void TfrmSimpleBody::onSimpleBodySumTotal() { CopySimpleBodyClone(); }

// The grid's filter hides rows of the dataset: it is off while the clone
// copies, and back on afterwards, also when the copy fails.
bool TfrmSimpleBody::CopySimpleBodyClone() {
  if (!FcdsSimpleBody || !FSimpleBodyClone) return false;
  plat::dbui::FilterCriteria* filter = DBGridDBBTV ? &DBGridDBBTV->Filter() : nullptr;
  bool suspended = false;
  if (filter && !filter->IsEmpty() && filter->Active()) {
    try {
      filter->SetActive(false);
      suspended = true;
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"CopySimpleBodyClone-SuspendFilter:" + plat::ExceptionMessage(e), u"D");
    }
  }
  plat::ScopeExit restore([&] {
    if (!suspended) return;
    try {
      filter->SetActive(true);
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"CopySimpleBodyClone-RestoreFilter:" + plat::ExceptionMessage(e), u"D");
    }
  });
  if (!CopyAllToClone(FcdsSimpleBody, FSimpleBodyClone, nullptr))
    throw plat::Exception(u"Copy Simplebody clone error!!");
  return true;
}

double TfrmSimpleBody::SumSimpleBodyValues(WideView xField, int xLen, WideView xFilter) {
  ClientDataSet* ds = FcdsSimpleBody;
  double result = 0;
  if (!ds || !ds->Active() || ds->IsEmpty()) return 0;
  ds->DisableControls();
  plat::data::Bookmark mark = ds->GetBookmark();
  plat::ScopeExit back([&] {
    if (ds->BookmarkValid(mark)) ds->GotoBookmark(mark);
    ds->FreeBookmark(mark);
    ds->EnableControls();
  });
  Field* field = ds->FindField(xField);
  if (!field) return 0;
  WideString rest(xFilter);
  const WideString filterName = CutToken(rest, u"=");
  Field* filterField = filterName.empty() ? nullptr : ds->FindField(plat::Trim(filterName));
  const WideString wanted = plat::Trim(rest);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    double calc = 0;
    const TRecSum verdict = SumSimpleBodyRec(xField, rest, calc);
    if (verdict == rsNo) continue;
    const double value = verdict == rsReturn ? calc : GetRoundFieldValue(field, xLen);
    if (!filterField || filterField->AsWideString() == wanted) result += value;
  }
  return result;
}

bool TfrmSimpleBody::UpdateFromSimplyBody(Field* ParentField, WideView SimpleBodyField, int xLen, WideView xFilter) {
  if (!ParentField || !IsDataSetEditing(ParentField->DataSet())) return true;
  const double sum = SumSimpleBodyValues(SimpleBodyField, xLen, xFilter);
  const double current = ParentField->IsNull() ? 0 : ParentField->AsFloat();
  if (CompareFloat(current, sum) != 0) SetRoundFieldValue(ParentField, xLen, sum);
  return true;
}

bool TfrmSimpleBody::SimpleBodyCheckDuplicate(Field* xField, WideView xFields, bool xSort) {
  return FSimpleBodyClone && CheckDuplicateKeys(FSimpleBodyClone, xField, xFields, xSort);
}

int TfrmSimpleBody::SeriesCheckDuplicate(Field* xFieldH, Field* xField1, Field* xField2, WideView xHeadStr,
                                         WideView xSortFields, bool xSort) {
  if (!FSimpleBodyClone) return 0;
  return CheckSeriesDuplicate(FSimpleBodyClone, xFieldH, xField1, xSort, xSortFields, xHeadStr, xField2);
}

void TfrmSimpleBody::SetMultiSelOption(bool xValue) {
  if (DBGridDBBTV) DBGridDBBTV->SetMultiSelect(xValue);
}

void TfrmSimpleBody::SetSimpleBodyPercentMasks() {
  if (!FcdsSimpleBody || !FDM || !DBGridDBBTV) return;
  try {
    const WideString mask = FDM->PercentFieldEditMask();
    for (Field* field : FcdsSimpleBody->Fields()) {
      if (field->EditMask() != mask) continue;
      plat::dbui::GridColumn* column = DBGridDBBTV->GetColumnByFieldName(field->FieldName());
      if (!column || column->PropertiesClassName() != u"TcxTextEditProperties") continue;
      column->SetPropertiesClassName(u"TcxMaskEditProperties");
      if (auto* properties = dynamic_cast<plat::dbui::MaskEditProperties*>(column->Properties()))
        properties->SetEditMask(mask);
    }
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"SetDBGridDBBTVMaskEditProperties error : " + plat::ExceptionMessage(e), u"D");
  }
}

// ---- Edit mode ----------------------------------------------------------------------------

bool TfrmSimpleBody::EnsureSimpleBodyRecord() {
  if (!FcdsSimpleBody || FcdsSimpleBody->State() != plat::data::dsBrowse) return false;
  CopySimpleBodyClone();
  if (!FcdsSimpleBody->IsEmpty()) return true;
  return DoMyAdd(false);
}

void TfrmSimpleBody::LockOwner(bool xLocked) {
  TfrmBase* owner = OwnerWindow();
  if (!owner) return;
  for (const char16_t* name : {u"btnOK", u"btnSave2", u"BarS_Self", u"dxDockData"}) {
    Component* c = owner->FindComponent(name);
    if (auto* item = dynamic_cast<plat::ui::BarItem*>(c))
      item->SetEnabled(!xLocked);
    else if (auto* control = dynamic_cast<plat::ui::Control*>(c))
      control->SetEnabled(!xLocked);
  }
  for (plat::ui::Form* f : owner->FSimpleBodyFormList)
    if (auto* other = dynamic_cast<TfrmSimpleBody*>(f); other && other != this && other->Panel1)
      other->Panel1->SetEnabled(!xLocked);
}

void TfrmSimpleBody::SetRedact(bool xValue) {
  if (OwnerDataPhase() == dpBrowse) {
    SetDown(btnRedact, false);
    DisableRedactButtons();
    // A document that left its edit keeps nothing of the lock.
    if (FRedact && Embedded()) LockOwner(false);
    FRedact = false;
    return;
  }
  if (xValue) {
    SetDown(btnRedact, EnsureSimpleBodyRecord());
    Enable(btnRedact_Dock, false);
    Enable(btnSave_Dock, true);
  } else {
    SetDown(btnRedact, false);
    Enable(btnRedact_Dock, true);
    Enable(btnSave_Dock, false);
    if (FcdsSimpleBody) {
      const auto state = FcdsSimpleBody->State();
      const bool changed = state == plat::data::dsEdit || (state == plat::data::dsInsert && FcdsSimpleBody->Modified());
      if (changed && !FTryToDoMyPost) {
        try {
          FcdsSimpleBody->Post();
          SetDown(btnRedact, false);
        } catch (const std::exception&) {
          // The check has said why; the user stays on the failing row.
          SetDown(btnRedact, true);
          Enable(btnRedact_Dock, false);
          Enable(btnSave_Dock, true);
        }
      } else if (state == plat::data::dsInsert && !FcdsSimpleBody->Modified()) {
        FcdsSimpleBody->Cancel();
        SetDown(btnRedact, false);
      }
    }
  }
  FRedact = btnRedact && btnRedact->Down();
  if (Embedded() && Owner()) LockOwner(FRedact);
}

void TfrmSimpleBody::btnRedactClick(Component* Sender) {
  FControlRedact_Dock_Status = 1;
  TfrmBase* owner = OwnerWindow();
  if (Embedded() && owner) {
    for (plat::ui::Form* f : owner->FSimpleBodyFormList) {
      auto* other = dynamic_cast<TSimpleBodyContract*>(f);
      if (!other || f == this || !other->Redact()) continue;
      if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(f->Parent()))
        plat::ui::ShowMessage(panel->Caption() + u" Current editing status");
      if (Sender == btnRedact) SetDown(btnRedact, false);
      plat::Abort();
    }
    // Pending header changes go into the packet first.
    if (ParentIs(u"CDSMAIN") && IsDataSetEditing(FParentDataSet)) {
      FParentDataSet->Post();
      FParentDataSet->Edit();
    }
    PinDockPanel();
    Enable(btnRedact_Dock, false);
  }
  if (!FcdsSimpleBody || OwnerDataPhase() == dpBrowse || (ParentIs(u"CDSBODY1") && FParentDataSet->IsEmpty())) {
    SetDown(btnRedact, false);
    Enable(btnRedact_Dock, false);
    Enable(btnSave_Dock, false);
    FRedact = false;
    return;
  }
  if (Sender != btnRedact) SetDown(btnRedact, true);
  FTryToDoMyPost = FcdsSimpleBody->State() == plat::data::dsInsert && FcdsSimpleBody->Modified();
  plat::ScopeExit clear([this] { FTryToDoMyPost = false; });
  if (FTryToDoMyPost) {
    try {
      FcdsSimpleBody->Post();
    } catch (const std::exception&) {
      if (FcdsSimpleBody->State() == plat::data::dsInsert) SetDown(btnRedact, true);
      throw;
    }
  }
  if (!(FTryToDoMyPost && FcdsSimpleBody->State() == plat::data::dsInsert)) SetRedact(btnRedact && btnRedact->Down());
  if (FRedact) SetDockCaptionButtons(false);
}

void TfrmSimpleBody::btnRedact_OClick(Component*) {
  if (!FcdsSimpleBody) return;
  FTryToDoMyPost = FcdsSimpleBody->State() == plat::data::dsInsert && FcdsSimpleBody->Modified();
  plat::ScopeExit clear([this] { FTryToDoMyPost = false; });
  if (FTryToDoMyPost) FcdsSimpleBody->Post();
  if (!(FTryToDoMyPost && FcdsSimpleBody->State() == plat::data::dsInsert)) SetRedact(btnRedact && btnRedact->Down());
  SetDown(btnRedact, FRedact);
}

void TfrmSimpleBody::btnSave_DockClick(Component*) {
  SetRedact(false);
  SetDockCaptionButtons(true);
}

void TfrmSimpleBody::miRedactClick(Component*) { SetRedact(!FRedact); }

void TfrmSimpleBody::ReSetSimpleBodyState(bool xModi) {
  FIndependenceControl = true;
  if (OwnerDataPhase() != dpBrowse) {
    Enable(btnRedact, xModi);
    Enable(btnRedact_Dock, xModi);
    Enable(btnSave_Dock, false);
  } else {
    DisableRedactButtons();
  }
  SetDown(btnRedact, false);
  FRedact = false;
}

void TfrmSimpleBody::FocusSimpleBodyGrid(plat::ui::WinControl* xControl) {
  if (!xControl || !xControl->Visible()) return;
  if (xControl->CanFocus()) xControl->SetFocus();
  if (DBGrid && DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TfrmSimpleBody::SetDockCaptionButtons(bool xValue) {
  if (!Embedded()) return;
  if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent()))
    panel->SetCaptionButtons(xValue ? plat::ui::CaptionButtons{plat::ui::cbHide} : plat::ui::CaptionButtons{});
}

void TfrmSimpleBody::PinDockPanel() {
  if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent()); panel && panel->AutoHide()) panel->SetAutoHide(false);
}

// ---- The dock contract ----------------------------------------------------------------------

WideString TfrmSimpleBody::SimpleBodyParentDataSetName() const {
  return FParentDataSet ? FParentDataSet->Name() : WideString();
}

void TfrmSimpleBody::SetSimpleBodyGridViewText(WideView xText) { FSimpleBodyGridViewStream = WideString(xText); }

void TfrmSimpleBody::PrepareForDock(bool xExportOutPower) {
  TfrmRadical::FEmbed = true;
  TSimpleBodyContract::FEmbed = true;
  ExportOutPower = xExportOutPower;
  if (dxRibbon1) dxRibbon1->Hide();
  if (Status) Status->Hide();
  if (DockToolBar) DockToolBar->SetVisible(true);
}

void TfrmSimpleBody::DockFitColumnsClick(Component*) {
  if (DBGridDBBTV) DBGridDBBTV->ApplyBestFit(DBGrid ? DBGrid->GetFont() : GetFont());
}

void TfrmSimpleBody::DockFilterRowClick(Component*) {
  if (!DBGridDBBTV) return;
  DBGridDBBTV->Filter().Clear();
  DBGridDBBTV->SetFilterRowVisible(!DBGridDBBTV->FilterRowVisible());
  if (FFilterRowContains) return;
  for (plat::dbui::GridColumn* column : DBGridDBBTV->ColumnList()) column->SetFilterRowContains(true);
  FFilterRowContains = true;
}

// ---- Window handlers ------------------------------------------------------------------------

void TfrmSimpleBody::FormShow(Component* Sender) {
  TfrmBase::FormShow(Sender);
  TfrmBase* owner = OwnerWindow();
  if (!FExecuted) {
    WideString layout = FSimpleBodyGridViewStream;
    if ((layout.empty() || !FEventReSet) && owner) {
      const WideString tag = ClassName().substr(1);
      const WideString& stored = owner->FSimpleBodyDlgGridViewStream;
      const std::size_t open = stored.find(u"[" + tag + u"]");
      const std::size_t close = stored.find(u"[/" + tag + u"]");
      if (open != WideString::npos && close != WideString::npos && open + tag.size() + 2 <= close)
        layout = stored.substr(open + tag.size() + 2, close - open - tag.size() - 2);
    }
    if (!layout.empty() && DBGridDBBTV) {
      try {
        plat::MemoryStream stream;
        plat::WriteStreamText(stream, layout);
        stream.SetPosition(0);
        DBGridDBBTV->RestoreFromStream(stream);
      } catch (const std::exception&) {
        // A layout that no longer fits leaves the designed grid.
      }
    }
    SetSimpleBodyPercentMasks();
  }
  if (BarG_Edit) BarG_Edit->SetVisible(false);
  if (BarG_Print) BarG_Print->SetVisible(false);
  SetButtomState();
  if (!FIndependenceControl && !FRedact) {
    Enable(btnRedact_Dock, RootEditing());
    Enable(btnSave_Dock, false);
  }
  if (!Embedded()) {
    // A dialog on an empty list of an editable document starts in edit
    // mode with a first row.
    SetRedact(RootEditing() && FcdsSimpleBody && FcdsSimpleBody->Active() && FcdsSimpleBody->IsEmpty());
    try {
      if (!ActiveControl() && DBGrid && DBGrid->CanFocus()) DBGrid->SetFocus();
    } catch (const std::exception&) {
      // Focus is a convenience.
    }
  } else if (auto* panel = dynamic_cast<plat::ui::DockPanel*>(Parent())) {
    // The main window focuses a sub-detail list by focusing its panel.
    panel->OnEnter = plat::NotifyEvent::Bind<&TfrmSimpleBody::DockPanelEnter>(this);
  }
  FExecuted = true;
}

void TfrmSimpleBody::FormActivate(Component* Sender) {
  if (TfrmBase* owner = OwnerWindow()) {
    SetDataPhase(owner->FDataPhase);
    FRequiredFields = owner->FRequiredFields;
  }
  TfrmBase::FormActivate(Sender);
}

// The data module is the main window's: closing this window leaves its
// connection alone.
void TfrmSimpleBody::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  TdmRadical* dm = FDM;
  FDM = nullptr;
  plat::ScopeExit back([&] { FDM = dm; });
  TfrmBase::FormClose(Sender, Action);
}

void TfrmSimpleBody::FormCloseQuery(Component*, bool& CanClose) {
  CanClose = true;
  if (IsDataSetEditing(FcdsSimpleBody)) FcdsSimpleBody->Post();
}

void TfrmSimpleBody::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  if (FRedact && (Key == plat::ui::VK_F2 || Key == plat::ui::VK_F3 || Key == plat::ui::VK_F4)) {
    // The pick window would cover an auto-hidden panel; the filter row
    // takes conditions, not picked values.
    PinDockPanel();
    if (DBGridDBBTV && DBGridDBBTV->IsFilterRowFocused()) plat::Abort();
  }
  TfrmRadical::FormKeyDown(Sender, Key, Shift);
  if (Key != plat::ui::VK_ESCAPE || !FDM || !FcdsSimpleBody) return;
  if (FcdsSimpleBody->State() == plat::data::dsBrowse) {
    if (!Embedded()) DoMyClose();
  } else if (IsDataSetEditing(FcdsSimpleBody) && !DoMyCancel(true)) {
    plat::Abort();
  }
}

void TfrmSimpleBody::DBGridEnter(Component*) {
  TfrmBase* owner = OwnerWindow();
  if (Embedded() && owner && owner->FDataPhase != FDataPhase) SetDataPhase(owner->FDataPhase);
}

// Typing into a cell of an editable column starts the row's edit, while
// the document and this window both edit.
void TfrmSimpleBody::EditSimpleBodyOnCell() {
  if (!ActiveControl() || !FcdsSimpleBody || !FRedact || IsDataSetEditing(FcdsSimpleBody)) return;
  const TDataPhase phase = OwnerDataPhase();
  if (phase != dpEdit && phase != dpInsert) return;
  plat::dbui::GridColumn* column = DBGridDBBTV ? DBGridDBBTV->FocusedColumn() : nullptr;
  Field* field = column ? column->Field() : nullptr;
  if (field && !field->ReadOnly() && FcdsSimpleBody->Active() && !FcdsSimpleBody->IsEmpty()) FcdsSimpleBody->Edit();
}

void TfrmSimpleBody::DBGridDBBTVKeyDown(Component*, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  if (!FcdsSimpleBody) return;
  const bool ctrlOnly = Shift == plat::ui::ShiftState{plat::ui::ssCtrl};
  if (Key == plat::ui::VK_DELETE && Shift.Contains(plat::ui::ssCtrl)) {
    if (!FRedact) return;
    if (FcdsSimpleBody->Active() && !FcdsSimpleBody->IsEmpty() &&
        FBrain->ZqMessage(u"C", u"000005") == plat::ui::mrOk) {
      if (FcdsSimpleBody->State() == plat::data::dsInsert) {
        FcdsSimpleBody->Cancel();
      } else {
        if (FcdsSimpleBody->State() == plat::data::dsEdit) FcdsSimpleBody->Cancel();
        FcdsSimpleBody->Delete();
      }
    }
    Key = 0;
    return;
  }
  if (Key == plat::ui::VK_RETURN && !Embedded() && !IsDataSetEditing(FcdsSimpleBody)) {
    Close();
    return;
  }
  if (Key == u'C' && ctrlOnly && !ExportOutPower) {
    Key = 0;
    return;
  }
  if (Key != plat::ui::VK_LEFT && Key != plat::ui::VK_UP && Key != plat::ui::VK_DOWN) EditSimpleBodyOnCell();
}

void TfrmSimpleBody::NG2Click(Component*) {
  if (TfrmBase* owner = OwnerWindow()) owner->DoFieldsDisplay();
}

void TfrmSimpleBody::miFirstClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->First();
}
void TfrmSimpleBody::miPriorClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->Prior();
}
void TfrmSimpleBody::miNextClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->Next();
}
void TfrmSimpleBody::miLastClick(Component*) {
  if (FcdsSimpleBody) FcdsSimpleBody->Last();
}

// ---- Grid mouse, editor and focus -----------------------------------------------------------

void TfrmSimpleBody::DBGridDBBTVKeyUp(Component*, plat::ui::Word&, plat::ui::ShiftState) {
  FSimplePressShiftOrCtrl = false;
  FOnSimpleBodyNewRecord = false;
}

void TfrmSimpleBody::DBGridDBBTVMouseDown(Component*, plat::ui::ShiftState Shift) {
  EditSimpleBodyOnCell();
  FSimplePressShiftOrCtrl = Shift.Contains(plat::ui::ssShift) || Shift.Contains(plat::ui::ssCtrl);
  if (Shift.Contains(plat::ui::ssLeft)) SetMultiSelOption(FSimplePressShiftOrCtrl);
}

void TfrmSimpleBody::DBGridDBBTVInitEdit(Component*, plat::dbui::GridColumn*, plat::ui::CustomEdit* AEdit) {
  if (!AEdit) return;
  const TDataPhase phase = OwnerDataPhase();
  AEdit->SetReadOnly(!((phase == dpEdit || phase == dpInsert) && FRedact));
}

void TfrmSimpleBody::DBGridDBBTVEditKeyPress(Component*, plat::dbui::GridColumn* AItem, plat::ui::CustomEdit* AEdit,
                                             plat::WideChar& Key) {
  try {
    if (!FDM) return;
    TfrmBase* owner = OwnerWindow();
    const Variant env = owner ? owner->GetEnvData() : Variant();
    if (!env.IsArray() || plat::VarArrayHighBound(env, 1) < 2) return;
    DropRepeatedPercentSeparator(AItem, AEdit, Key, FDM->PercentFieldEditMask(), plat::VarToStr(env[2]));
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DBGridDBBTVEditKeyPress error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmSimpleBody::DBGridDBBTVCellDblClick(Component*) {
  if (DBGrid) DBGrid->ShowEdit();
}

void TfrmSimpleBody::DBGridDBBTVDblClick(Component* Sender) {
  if (!Embedded()) DBGridDblClick(Sender);
}

void TfrmSimpleBody::DBGridDblClick(Component*) {
  if (DoubleClickToClose && !IsDataSetEditing(FcdsSimpleBody)) Close();
}

void TfrmSimpleBody::DBGridExit(Component*) {
  if (!Embedded() || !FRedact) return;
  if (DBGrid && DBGrid->CanFocus()) DBGrid->SetFocus();
  plat::Abort();
}

void TfrmSimpleBody::SimpleBodyButtonEditClick(Component* Sender) {
  if (!FRedact) return;
  PinDockPanel();
  SimpleBodyCustomDlg(Sender);
}

void TfrmSimpleBody::SimpleBodyCustomDlg(Component* Sender) {
  plat::ui::Word key = IsDataSetEditing(FcdsSimpleBody) ? plat::ui::VK_F2 : 0;
  auto* control = dynamic_cast<plat::ui::WinControl*>(Sender);
  OpenF2Window(key, control ? control : ActiveControl());
}

void TfrmSimpleBody::DockPanelEnter(Component* Sender) {
  FocusSimpleBodyGrid(dynamic_cast<plat::ui::WinControl*>(Sender));
}

namespace {

bool IsGridViewClass(const Component* c) {
  return c && (c->ClassName() == u"TcxGridDBBandedTableView" || c->ClassName() == u"TcxGridDBTableView");
}

// A grid site stands for its view.
Component* ViewOf(Component* c) {
  if (auto* site = dynamic_cast<plat::dbui::GridSite*>(c)) return site->GridView();
  return c;
}

}  // namespace

void TfrmSimpleBody::GetActiveControlIsDBGrid(Component* AControl, bool& xisGrid, bool& xisDBGrid) {
  xisGrid = false;
  xisDBGrid = false;
  Component* c = AControl;
  for (int step = 0; c && step <= 2; ++step, c = c->Owner()) {
    Component* view = ViewOf(c);
    if (!IsGridViewClass(view)) continue;
    xisGrid = true;
    xisDBGrid = view->Name() == u"DBGridDBBTV";
    return;
  }
}

WideString TfrmSimpleBody::EncodeContext(WideView xPrix) {
  const WideString prefix(xPrix);
  const WideString none = prefix + u"0000";
  plat::ui::WinControl* active = ActiveControl();
  if (!Active() || !active) return none;
  if (active->HasProperty(u"HelpContext")) {
    const int number = GetOrdPropValue(active, u"HelpContext");
    if (number != 0) return plat::IntToStr(number);
  }
  const WideString dataField = GetStrPropValue(active, u"DataField");
  if (!dataField.empty()) {
    auto* source = dynamic_cast<plat::data::DataSource*>(plat::GetObjectProperty(*active, u"DataSource"));
    DataSet* ds = source ? source->DataSet() : nullptr;
    if (ds && plat::SameText(ds->Name(), u"cdsMain")) return prefix + u"1" + plat::Copy(dataField, 3, 3);
  }
  Component* c = active;
  for (int step = 0; c && step <= 2; ++step, c = c->Owner()) {
    Component* view = ViewOf(c);
    if (!view || view->ClassName() != u"TcxGridDBBandedTableView") continue;
    auto* table = dynamic_cast<plat::dbui::TableView*>(view);
    plat::dbui::GridColumn* column = table ? table->FocusedColumn() : nullptr;
    Field* field = column ? column->Field() : nullptr;
    return prefix + u"1" + plat::Copy(field ? field->FieldName() : WideString(), 3, 3);
  }
  return none;
}
