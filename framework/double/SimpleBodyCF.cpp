/*
 * Ties a sub-detail window to the nested dataset behind its grid and keeps the keys of its rows in
 * step with the parent row. FormCreate takes the main window's context and then runs the binding,
 * the choice of the key lists and the sort order, each step using what the one before it stored.
 * Binding also puts the window's handlers in place of those on the parent, the header and its own
 * dataset; the old ones are kept and go back before the window is destroyed. The key methods pair
 * the parent's key list with the window's own by position, for new rows as well as for stored rows
 * whose document gets its final keys.
 */
#include "framework/double/SimpleBodyCF.h"
#include "framework/kernel/KnlBase.h"

#include <algorithm>
#include <exception>

#include "framework/kernel/KnlDouble.h"
#include "framework/root/CodeConverter.h"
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

}  // namespace

PLAT_DEFINE_CLASS(TfrmSimpleBody, TfrmBase);

TfrmSimpleBody::TfrmSimpleBody(Component* AOwner) : TfrmBase(AOwner) {}

TfrmSimpleBody::~TfrmSimpleBody() = default;

TfrmBase* TfrmSimpleBody::OwnerWindow() const { return dynamic_cast<TfrmBase*>(Owner()); }

TDataPhase TfrmSimpleBody::OwnerDataPhase() const {
  // A window with an owner follows the owner's phase; its own counts only when it stands alone.
  const TfrmBase* owner = OwnerWindow();
  return owner ? owner->FDataPhase : FDataPhase;
}

bool TfrmSimpleBody::RootEditing() const { return IsDataSetEditing(FRootDataSet); }

bool TfrmSimpleBody::ParentIs(WideView name) const {
  // Only the dataset's name is turned to upper case, so the name passed in must be in upper case
  // already.
  return FParentDataSet && plat::UpperCase(FParentDataSet->Name()) == name;
}

WideString TfrmSimpleBody::NestedFieldName() const {
  // Gives the upper-case name by which SetEnviroment and SetDisplayStyle recognise the level. A
  // field without a name of its own gets one from its parent: dataset cdsBody1 and field qryFoot3
  // give CDSBODY1QRYFOOT3. The result is empty until PrepareDataModule has bound the window.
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
  // Must be set ahead of PrepareDataModule, which chains the event handlers only while this is
  // true.
  FEventReSet = true;
  FDesignWidth = Width();
  TfrmBase* owner = OwnerWindow();
  if (owner) {
    FAppPower = owner->FAppPower;
    // The rows belong to the main window's document: its login context,
    // not one of our own, asks the server and shows the messages.
    if (owner->Brain()) FBrain = owner->Brain();
    // PrepareDataModule reads the first entry of this array when the date sign is "*", so it has
    // to be taken over before the binding.
    FEnvData = owner->FEnvData;
  }
  FWorkStyle = c_AllWorkStyles;
  ComposeCaption();
  // Only a module's main window owns a sub-detail window that has rows; a
  // window made on its own (by the designer, by a resource check) binds
  // nothing. A main window that refused to start binds nothing either.
  if (!owner || owner->FClassMessageID < 0) return;
  // The order matters: the binding finds the nested dataset, SetEnviroment chooses the key lists
  // by that dataset's field, and SetDisplayStyle sorts the rows by those lists.
  PrepareDataModule();
  SetEnviroment();
  SetDisplayStyle();
  SetPowerFlags();
  TakeOwnersConverter(owner);
  // BeforeDestruction takes the window off this list again, so that the main window keeps no
  // pointer to a destroyed one.
  if (!owner->FAlreadyFormShow || FisOnlyOpenDlgMode) owner->FSimpleBodyDlgFormList.push_back(this);
  SetMultiSelOption(true);
  FOnSimpleBodyNewRecord = false;
}

void TfrmSimpleBody::TakeOwnersConverter(TfrmBase* owner) {
  if (!ZqConverter || !owner->ZqConverter) return;
  const TCodeConverter& theirs = *owner->ZqConverter;
  ZqConverter->SetTranslator(theirs.Translator());
  ZqConverter->SetCodePages(theirs.Language(), theirs.UICodePage(), theirs.DBCodePage(), theirs.OSCodePage());
  // Only a Traditional-Chinese window has texts to convert for another code
  // page; the others read theirs from the dictionary.
  if (Language() == u"CHT") ZqConverter->FormTranslate(*this);
}

void TfrmSimpleBody::BindGridTo(WideView xDataSourceName) {
  TfrmBase* owner = OwnerWindow();
  if (!owner || !owner->FDM || !DBGridDBBTV) return;
  // A component that is no data source casts to null and leaves the view unbound;
  // PrepareDataModule then reports the grid as an error.
  if (auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&DBGridDBBTV->DataController()))
    controller->SetDataSource(dynamic_cast<plat::data::DataSource*>(owner->FDM->FindComponent(xDataSourceName)));
}

void TfrmSimpleBody::PrepareDataModule() {
  // The binding is followed from the grid's view to its data source, from there to the dataset,
  // and from the dataset's nested field to the parent. Both errors below are raised before a
  // member is set or a handler replaced, so a window that fails here has nothing to undo.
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
  // Climbs from one nesting level to the next until a dataset is nested in no other. For rows
  // under a body line whose body is itself nested in the header, the parent is the body and the
  // root is the header; for rows right under the header both are the header. RootEditing asks this
  // topmost dataset.
  while (FRootDataSet->DataSetField() && FRootDataSet->DataSetField()->DataSet())
    FRootDataSet = FRootDataSet->DataSetField()->DataSet();
  // Asks to be told when one of these is freed, so that Notification can clear the pointer before
  // UnchainEvents looks at it.
  FreeNotification(FdsSimpleBody);
  FreeNotification(FcdsSimpleBody);
  FreeNotification(FParentDataSet);
  FreeNotification(FRootDataSet);
  ComposeCaption();
  if (FEventReSet) ChainEvents();
  // The module that owns the data source becomes this window's module; SetDisplayStyle asks it for
  // the body keys.
  if (auto* dm = dynamic_cast<TdmRadical*>(source->Owner())) FDM = dm;
  // A setting that is blank or no number gives date type 1.
  FDateType = plat::StrToIntDef(plat::Trim(FBrain->GetKeyValue(u"SYS001")), 1);
  FDateSign = FBrain->GetKeyValue(u"SYS002");
  // A "*" is replaced by the first entry of the environment data taken from the main window.
  if (FDateSign == u"*") FDateSign = plat::VarToStr(plat::VarArrayItem(FEnvData, 0));
  // The clone has a cursor of its own, so DefaultSimpleBodyData can look for the next sequence
  // number without leaving the row being added.
  CreateCloneDataSet(this, FcdsSimpleBody, FSimpleBodyClone);
}

void TfrmSimpleBody::ChainEvents() {
  // Each handler is stored before it is replaced. This must run only once between two calls of
  // UnchainEvents: a second run would store the window's own handlers as the former ones, and a
  // handler passing its event on would then call itself.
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
  // Only a body parent has a header above it that needs handlers of its own; when the parent is
  // the header, the parent handlers set above already hear it.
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
  // UnchainEvents works only with this set, so a window that never chained leaves the datasets'
  // handlers alone.
  FChained = true;
}

// The datasets outlive a dialog window: they get their own handlers back.
void TfrmSimpleBody::UnchainEvents() {
  if (!FChained) return;
  // Cleared first, so that a second call cannot put the stored handlers back over ones set in the
  // meantime.
  FChained = false;
  // A dataset already freed is null here through Notification, and one being destroyed needs no
  // handlers back.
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
  // Comes before the rest of the destruction, so that no dataset event reaches a window that is
  // partly gone.
  UnchainEvents();
  if (TfrmBase* owner = OwnerWindow(); owner && !owner->Destroying()) {
    // The window may stand in either list, and erasing removes each entry of it; a list without it
    // stays as it is.
    auto drop = [this](std::vector<plat::ui::Form*>& list) { std::erase(list, static_cast<plat::ui::Form*>(this)); };
    drop(owner->FSimpleBodyFormList);
    drop(owner->FSimpleBodyDlgFormList);
  }
  TfrmBase::BeforeDestruction();
}

void TfrmSimpleBody::Notification(Component* c, plat::Operation op) {
  TfrmBase::Notification(c, op);
  if (op != plat::opRemove) return;
  // The tests are separate, not alternatives, because one dataset can be held by several of these
  // pointers: under a header, FParentDataSet and FRootDataSet are the same.
  if (c == FdsSimpleBody) FdsSimpleBody = nullptr;
  if (c == FcdsSimpleBody) FcdsSimpleBody = nullptr;
  if (c == FParentDataSet) FParentDataSet = nullptr;
  if (c == FRootDataSet) FRootDataSet = nullptr;
  if (c == FChainedMain) FChainedMain = nullptr;
}

void TfrmSimpleBody::SetEnviroment() {
  TfrmBase::SetEnviroment();
  // Emptied first, so that a nested name matching no level leaves no keys of an earlier set-up.
  // With empty lists no key is copied or marked, and no sort order is set.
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
  // An order the dataset already has, by fields or by a named index, is left as it is.
  if (!FcdsSimpleBody || !FcdsSimpleBody->IndexFieldNames().empty() || !FcdsSimpleBody->IndexName().empty()) return;
  // Rows in the order of their own keys, after those they share with
  // their parent.
  const WideString nested = NestedFieldName();
  // Counts the leading keys that are the same for all rows of one parent and so say nothing about
  // their order. It stays 0 when the module or the level is not recognised, and the rows are then
  // sorted by their whole key.
  std::size_t shared = 0;
  if (nested.find(u"CDSMAIN") != WideString::npos) {
    if (TdmBase* dm = BaseDM()) shared = KeyEntries(dm->HeadKeys()).size();
  } else if (nested.find(u"CDSBODY1") != WideString::npos) {
    if (auto* dm = dynamic_cast<TdmDouble*>(FDM)) shared = KeyEntries(dm->BodyKeys()).size();
  }
  const std::vector<WideString> own = KeyEntries(FSimpleBodyKeys);
  // A key list no longer than the shared part has no key of its own to sort by.
  if (own.size() <= shared) return;
  WideString order;
  // With three shared keys and own keys K1,K2,K3,K4,K5 the order becomes "K4;K5".
  for (std::size_t i = shared; i < own.size(); ++i) order += (i > shared ? u";" : u"") + own[i];
  FcdsSimpleBody->SetIndexFieldNames(order);
}

// ---- Keys ---------------------------------------------------------------------------------

void TfrmSimpleBody::SetSimpleBodyKeyValues() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  const std::vector<WideString> parentKeys = KeyEntries(FParentDataSetKeys);
  const std::vector<WideString> ownKeys = KeyEntries(FSimpleBodyKeys);
  // Keys are paired by position, not by name, and the shorter list sets the end. With three parent
  // keys and four own keys the first three are copied and the fourth, the row's own, keeps its
  // value.
  for (std::size_t i = 0; i < std::min(parentKeys.size(), ownKeys.size()); ++i) {
    Field* from = FParentDataSet->FindField(parentKeys[i]);
    Field* to = FcdsSimpleBody->FindField(ownKeys[i]);
    if (!from || !to) continue;
    // A resting row is put into edit only once there is a key to write; a row already in insert or
    // edit stays in that state.
    if (FcdsSimpleBody->State() == plat::data::dsBrowse) FcdsSimpleBody->Edit();
    SetFieldByVariant(to, from->Value(), false);
  }
}

// Text keys of either width take the mark, as a new body line's do, so that
// a sub-detail row never looks like one of a stored document.
void TfrmSimpleBody::SetSimpleBodyKeyVirtual() {
  if (!FcdsSimpleBody) return;
  std::vector<WideString> keys = KeyEntries(FSimpleBodyKeys);
  // The last key tells the rows of one parent apart and must not take the mark: of the keys
  // K1,K2,K3 only K1 and K2 do.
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
    // Cuts one entry off the list, then splits it at the arrow. "A->B,C->D" copies the parent's A
    // into B in the first pass and C into D in the second. An entry naming a field that either
    // side lacks is passed over.
    WideString entry = CutTokenW(rest, u",");
    const WideString from = plat::Trim(CutTokenW(entry, u"->"));
    const WideString to = plat::Trim(entry);
    Field* parentField = FParentDataSet->FindField(from);
    Field* ownField = FcdsSimpleBody->FindField(to);
    if (!parentField || !ownField) continue;
    // Equal values are skipped so that a resting row is not put into edit for nothing. The null
    // flags are compared as well, because a null and an empty text can read alike.
    if (parentField->IsNull() == ownField->IsNull() && parentField->AsWideString() == ownField->AsWideString())
      continue;
    if (FcdsSimpleBody->State() == plat::data::dsBrowse) FcdsSimpleBody->Edit();
    SetFieldByVariant(ownField, parentField->Value(), false);
  }
}

WideString TfrmSimpleBody::FindMaxSimpleBodySeq(DataSet* xDataSet, WideView xSeqField) {
  WideString result;
  // The result is what GetNextSeqNo hands back, and empty text for a missing or closed dataset.
  if (xDataSet && xDataSet->Active()) GetNextSeqNo(xDataSet, xSeqField, result);
  return result;
}

WideString TfrmSimpleBody::GetBodyKeyValues(WideView xBreak) {
  if (!FcdsSimpleBody || FSimpleBodyKeys.empty()) return {};
  std::vector<WideString> values;
  // The list is cut as it stands, so each entry must be the plain name of a field in the dataset;
  // the result of FieldByName is used without a test.
  WideString rest = FSimpleBodyKeys;
  while (!rest.empty())
    values.push_back(FcdsSimpleBody->FieldByName(plat::Trim(CutTokenW(rest, u",")))->AsWideString());
  return JoinKeyValues(values, xBreak);
}

void TfrmSimpleBody::DefaultSimpleBodyData() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  // While the parent is still being inserted its keys are not final, so the row takes the mark;
  // SetKeyFromParentDataSet puts the real keys in later.
  if (FParentDataSet->State() == plat::data::dsInsert)
    SetSimpleBodyKeyVirtual();
  else
    SetSimpleBodyKeyValues();
  // The number is sought in the clone and written only when a sequence field is named and present
  // in the rows.
  const WideString seq = FindMaxSimpleBodySeq(FSimpleBodyClone, FSimpleBodySeqField);
  if (Field* field = FSimpleBodySeqField.empty() ? nullptr : FcdsSimpleBody->FindField(FSimpleBodySeqField))
    SetFieldByVariant(field, Variant(seq), false);
  // Runs last, so a link entry naming a key or the sequence field has the final word over the
  // values set above.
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
  // Runs on each way out, also when an exception leaves the loop. The sort order goes back while
  // the controls are still off, so that they come on again with the rows in their final order.
  plat::ScopeExit restore([&] {
    ds->SetIndexFieldNames(order);
    ResumeDataSourceEvents(FdsSimpleBody, events);
    ds->EnableControls();
  });
  // Rows without this field are walked in the order they already have.
  if (ds->FindField(u"FLAG")) ds->SetIndexFieldNames(u"FLAG");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    try {
      ds->Edit();
      SetSimpleBodyKeyValues();
      ds->Post();
    } catch (const std::exception&) {
      // A row that cannot be edited or posted drops its change and keeps its former keys;
      // cancelling ends its edit, so the walk can go on to the next row.
      ds->Cancel();
    }
  }
}

void TfrmSimpleBody::SetKeyFromParentDataSet() {
  if (!FParentDataSet || !FcdsSimpleBody) return;
  // Under the header there is one parent row, so a single pass reaches all the rows. Under the
  // body the pass is repeated for each line, and for any other parent nothing is done.
  if (ParentIs(u"CDSMAIN")) {
    RewriteSimpleBodyKeys();
    return;
  }
  if (!ParentIs(u"CDSBODY1")) return;
  auto* owner = dynamic_cast<TSimpleBodyOwner*>(Owner());
  plat::data::DataSource* bodySource = owner ? owner->BodyViewDataSource() : nullptr;
  DataSet* parent = FParentDataSet;
  // The walk moves the body from line to line, so its controls and its view's data source events
  // are held back until the end; an owner that offers no such source only has the controls held
  // back.
  parent->DisableControls();
  TDataSourceEvents events;
  if (bodySource) SuspendDataSourceEvents(bodySource, events);
  plat::ScopeExit restore([&] {
    if (bodySource) ResumeDataSourceEvents(bodySource, events);
    parent->EnableControls();
  });
  // Most documents have no rows here at all, and the walk would visit every
  // line for nothing, each line's scroll rules running on the way. The body
  // is left on its last line all the same, heard as the walk's end hears
  // it: the lines' rules leave what that line makes of them.
  if (FcdsSimpleBody->ParentDataSet() == parent && !FcdsSimpleBody->HasRowsUnderAnyParentRow()) {
    parent->Last();
    return;
  }
  // The nested dataset shows the rows of the current body line only, so each step of this walk
  // brings the next line's rows and keys into place.
  for (parent->First(); !parent->Eof(); parent->Next()) RewriteSimpleBodyKeys();
}
