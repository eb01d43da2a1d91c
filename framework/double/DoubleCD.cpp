#include "framework/double/DoubleCD.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "framework/double/FieldDapper.h"
#include "framework/root/RadicalCF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Provider.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

constexpr char16_t kPlaceholder[] = u"~~~~~~~~~~~~~~~~~~~~";
constexpr char16_t kCloneError[] = u"Copy Body Clone Error!!";
// Below this version the clone is rebuilt after every change.
constexpr char16_t kRowUpkeepVersion[] = u"2.4";

bool IsTextField(const Field* f) {
  return f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString;
}

// The entries of a key list, each trimmed and cut at its first blank ("TC001
// DESC" names TC001).
std::vector<WideString> KeyNames(WideView list) {
  std::vector<WideString> names;
  const int count = GetTokenCount(list, u",");
  for (int i = 1; i <= count; ++i) {
    WideString name = plat::Trim(GetToken(list, u",", i));
    const std::size_t blank = name.find(u' ');
    if (blank != WideString::npos) name.resize(blank);
    names.push_back(std::move(name));
  }
  return names;
}

// Walks every row of a detail dataset, keys copied by copy; a row whose copy
// fails is cancelled and the walk goes on. The detail is ordered by FLAG
// meanwhile, so that rows do not move while their keys change.
void WalkRowsWithKeys(ClientDataSet* detail, plat::data::DataSource* source, const std::function<void()>& copy) {
  if (!detail || !detail->Active() || detail->IsEmpty()) return;
  plat::data::ControlsOff controls(detail);
  const WideString order = detail->IndexFieldNames();
  TDataSourceEvents events;
  if (source) SuspendDataSourceEvents(source, events);
  plat::ScopeExit restore([&] {
    try {
      detail->SetIndexFieldNames(order);
    } catch (const std::exception&) {
    }
    if (source) ResumeDataSourceEvents(source, events);
  });
  if (detail->FindField(u"FLAG")) detail->SetIndexFieldNames(u"FLAG");
  for (detail->First(); !detail->Eof(); detail->Next()) {
    try {
      detail->Edit();
      copy();
      detail->Post();
    } catch (const std::exception&) {
      detail->Cancel();
    }
  }
}

const plat::ClassInfo& RegisterDoubleClass() {
  using B = plat::ClassBuilder<TdmDouble>;
  return B(u"TdmDouble", TdmSingle::StaticClass())
      .Text(u"BodyKeys", &TdmDouble::BodyKeys, &TdmDouble::SetBodyKeys)
      .Text(u"LinkFields", &TdmDouble::LinkFields, &TdmDouble::SetLinkFields)
      .Boolean(u"IsBodySeq", &TdmDouble::IsBodySeq, &TdmDouble::SetIsBodySeq)
      .Register();
}

}  // namespace

const plat::ClassInfo& TdmDouble::StaticClass() {
  static const plat::ClassInfo& info = RegisterDoubleClass();
  return info;
}

TdmDouble::TdmDouble(plat::Component* AOwner) : TdmSingle(AOwner) {}

TDoubleFormContract* TdmDouble::DoubleContract() const { return FDoubleContract.Of(Owner()); }

// ---- Life of the data module -----------------------------------------------------------------

void TdmDouble::DataModuleCreate(plat::Component* Sender) {
  SumIt = true;
  MakeClone = true;
  SetIsBodySeq(true);
  FCloneVersion = u"3.1";
  FBodyModiMode = mmNone;
  CreateDualFoot = false;
  TdmSingle::DataModuleCreate(Sender);
  FieldDapper = plat::Create<TQvFieldDapper>();
  FieldDapper->SetDataset(cdsBody1);
  TDoubleFormContract* form = DoubleContract();
  FieldDapper->SetView(form ? form->BodyGridView() : nullptr);
  if (cdsBody1) FieldDapper->ExtractFieldReadonlyProperty();
}

void TdmDouble::SchemaFieldsMade() {
  TdmSingle::SchemaFieldsMade();
  // The declared ones were taken when the module was made and are writable
  // by now, so each field is taken once.
  if (FieldDapper && cdsBody1) FieldDapper->ExtractFieldReadonlyProperty();
  if (FcdsDualFoot && FcdsFoot1Clone) CreateCloneDataSet(this, FcdsDualFoot, FcdsFoot1Clone);
}

void TdmDouble::DataModuleDestroy(plat::Component* Sender) {
  TdmSingle::DataModuleDestroy(Sender);
  auto release = [](auto*& component) {
    if (component) component->Free();
    component = nullptr;
  };
  release(FBody1Clone);
  release(FdsFootClone);
  release(FcdsFoot1Clone);
  if (FieldDapper) FieldDapper->Free();
  FieldDapper = nullptr;
}

bool TdmDouble::OpenMainDataSet() {
  const bool result = TdmSingle::OpenMainDataSet();
  if (cdsBody1) {
    CreateCloneDataSet(this, cdsBody1, FBody1Clone);
    SetCloneIndex(cdsBody1, FBody1Clone);
    CloneChanged();
  }
  if (!result) return false;
  SetBodyKeys(Brain->Server().Value(u"D11_KEY"));
  FootKeys = Brain->Server().Value(u"F11_KEY");
  if (!cdsBody1) return false;
  cdsBody1->Open();
  SetManagerFieldLabels(cdsBody1, OwnerLanguage());
  // A body without persistent fields has its fields only now.
  if (FBody1Clone) CreateCloneDataSet(this, cdsBody1, FBody1Clone);
  CloneChanged();
  return cdsBody1->Active();
}

// ---- Keys --------------------------------------------------------------------------------------

void TdmDouble::SetBodyKeys(WideView Value) {
  if (Value != FBodyKeys) FBodyKeys = WideString(Value);
  if (FIsBodySeq && FBodySeqField.empty() && !FBodyKeys.empty())
    FBodySeqField = plat::Trim(GetToken(FBodyKeys, u",", GetTokenCount(FBodyKeys, u",")));
}

void TdmDouble::SetIsBodySeq(bool Value) {
  if (Value == FIsBodySeq) return;
  FIsBodySeq = Value;
  FBodySeqField.clear();
  if (Value && !FBodyKeys.empty())
    FBodySeqField = plat::Trim(GetToken(FBodyKeys, u",", GetTokenCount(FBodyKeys, u",")));
}

WideString TdmDouble::SeqFields() {
  WideString result = SeqField + u",";
  const std::size_t at = FHeadKeys.find(SeqField);
  const WideString before = at == WideString::npos ? FHeadKeys : FHeadKeys.substr(0, at);
  const int k = before.empty() ? 0 : GetTokenCount(before, u",");
  if (k > 0) result += plat::Trim(GetToken(FBodyKeys, u",", k));
  return result;
}

void TdmDouble::CopyHeadKeysToBody() {
  const std::vector<WideString> head = KeyNames(FHeadKeys), body = KeyNames(FBodyKeys);
  for (std::size_t i = 0; i < head.size() && i < body.size(); ++i) {
    Field* from = cdsMain->FindField(head[i]);
    Field* to = cdsBody1->FindField(body[i]);
    if (!from || !to) continue;
    if (cdsBody1->State() == plat::data::dsBrowse) cdsBody1->Edit();
    to->SetValue(from->Value());
  }
}

void TdmDouble::SetKeyFromMain() {
  WalkRowsWithKeys(cdsBody1, dsBody1, [this] { CopyHeadKeysToBody(); });
}

void TdmDouble::SetFootKeyFromBody(ClientDataSet* xFoot) {
  if (!xFoot) return;
  const WideString name = xFoot->Name();
  int n = 1;
  if (name.size() != 7) plat::TryStrToInt(name.substr(name.size() - 1), n);
  const std::vector<WideString> body = KeyNames(FBodyKeys);
  const std::vector<WideString> foot = KeyNames(Brain->Server().Value(u"F1" + plat::IntToStr(n) + u"_KEY"));
  WalkRowsWithKeys(xFoot, nullptr, [&] {
    for (std::size_t i = 0; i < body.size() && i < foot.size(); ++i) {
      Field* from = cdsBody1->FindField(body[i]);
      Field* to = xFoot->FindField(foot[i]);
      if (!from || !to) continue;
      if (xFoot->State() == plat::data::dsBrowse) xFoot->Edit();
      to->SetValue(from->Value());
    }
  });
}

void TdmDouble::FillBodyKeyPlaceholders() {
  const std::vector<WideString> body = KeyNames(FBodyKeys);
  for (std::size_t i = 0; i + 1 < body.size(); ++i)
    if (Field* f = cdsBody1->FindField(body[i]); f && IsTextField(f)) SetFieldByString(f, kPlaceholder, false);
}

void TdmDouble::SetValueFromMain() {
  const int count = GetTokenCount(FLinkFields, u",");
  for (int i = 1; i <= count; ++i) {
    const WideString pair = GetToken(FLinkFields, u",", i);
    const std::size_t arrow = pair.find(u"->");
    if (arrow == WideString::npos) continue;
    Field* from = cdsMain->FindField(plat::Trim(pair.substr(0, arrow)));
    Field* to = cdsBody1->FindField(plat::Trim(pair.substr(arrow + 2)));
    if (!from || !to || to->AsWideString() == from->AsWideString()) continue;
    if (cdsBody1->State() == plat::data::dsBrowse) cdsBody1->Edit();
    SetFieldByVariant(to, Variant(from->AsWideString()), true);
  }
}

void TdmDouble::DefaultBodyData() {
  if (cdsMain->State() == plat::data::dsInsert)
    FillBodyKeyPlaceholders();
  else
    CopyHeadKeysToBody();
  if (!FBodySeqField.empty())
    if (Field* seq = cdsBody1->FindField(FBodySeqField)) {
      WideString next;
      GetCloneKeyValues(FBody1Clone, FBodySeqField, next);
      SetFieldByVariant(seq, Variant(next), false);
    }
  SetValueFromMain();
  SetBodyRememberData();
}

void TdmDouble::GetCloneKeyValues(DataSet* DataSet, WideView FieldName, WideString& Result) {
  if (DataSet && DataSet == FBody1Clone)
    NextCloneLineNumber(FieldName, Result);
  else
    GetNextSeqNo(DataSet, FieldName, Result);
}

void TdmDouble::SetBodyRememberData() {
  TDoubleFormContract* form = DoubleContract();
  if (!form || !FBody1Clone || !FBody1Clone->Active() || FBody1Clone->IsEmpty()) return;
  const WideString remember = form->BodyRememberField();
  FBody1Clone->Last();
  const int count = GetTokenCount(remember, u",");
  for (int i = 1; i <= count; ++i) {
    const WideString name = plat::Trim(GetToken(remember, u",", i));
    Field* f = cdsBody1->FindField(name);
    Field* last = FBody1Clone->FindField(name);
    if (!f || !last || !f->IsNull()) continue;
    if (f->DataType() == plat::data::ftWideString)
      SetFieldByString(f, last->AsWideString(), false);
    else
      SetFieldByVariant(f, Variant(last->AsFloat()), false);
  }
}

WideString TdmDouble::GetBodyKeyValues(WideView xBreak) {
  return JoinKeyValues(KeyValuesOf(cdsBody1, FBodyKeys), xBreak);
}

void TdmDouble::UpdateFlagField(DataSet* DataSet) {
  Field* flag = DataSet->FindField(u"FLAG");
  int before = 0;
  const bool stored = flag && DataSet->State() == plat::data::dsEdit &&
                      plat::TryStrToInt(plat::Trim(flag->AsString()), before) && before >= 0;
  TdmSingle::UpdateFlagField(DataSet);
  // The counter runs 0 to 999; the change that would wrap it to 0 leaves no
  // mark, so it is marked one past the end instead (stored as 1000, which
  // the next change wraps to -1).
  if (stored && flag->AsInteger() == 0) SetFieldByString(flag, plat::IntToStr(-((before % 1000) + 1)), false);
}

// ---- Body clone ---------------------------------------------------------------------------------

void TdmDouble::SetCloneIndex(ClientDataSet* xSource, ClientDataSet* xClone) { ::SetCloneIndex(xSource, xClone); }

bool TdmDouble::CopyBodyToClone() {
  TDoubleFormContract* form = DoubleContract();
  plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
  const bool filtered = view && view->Filter().Active();
  plat::data::Bookmark position;
  if (filtered) {
    try {
      position = cdsBody1->GetBookmark();
      view->Filter().SetActive(false);
    } catch (const std::exception& e) {
      WriteAlertLog(ProgramIDForLog(), u"DoubleCD-CopyBodyToClone-SetFilterActive-False:" + plat::ExceptionMessage(e),
                    u"D");
    }
  }
  bool result = false;
  {
    plat::ScopeExit refilter([&] {
      if (!filtered) return;
      try {
        view->Filter().SetActive(true);
        if (cdsBody1->BookmarkValid(position)) cdsBody1->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(ProgramIDForLog(), u"DoubleCD-CopyBodyToClone-SetFilterActive-True:" + plat::ExceptionMessage(e),
                      u"D");
      }
    });
    const int before = FBody1Clone && FBody1Clone->Active() ? FBody1Clone->RecordCount() : -1;
    bool appendedAtEnd = false;
    if (CloneVersionBelow(FCloneVersion, kRowUpkeepVersion)) {
      result = CopyAllToClone(cdsBody1, FBody1Clone, dsBody1);
    } else {
      result = ModiCloneByMode(cdsBody1, FBody1Clone, dsBody1, FBodyModiMode, FBodyKeyValueList, FBodyKeys);
      // The new row must be the clone's last for the rows before it to keep
      // their order (and the running sums their order of adding).
      appendedAtEnd = result && FBodyModiMode == mmInsert && before >= 0 && FBody1Clone->RecordCount() == before + 1 &&
                      FBody1Clone->RecNo() == before + 1;
    }
    if (!appendedAtEnd) CloneChanged();
  }
  return result;
}

bool TdmDouble::SelfInsertBodyClone() {
  CloneChanged();
  if (!AppendToClone(cdsBody1, FBody1Clone, dsBody1)) throw plat::Exception(u"Self Insert Body Clone Error!!");
  return true;
}

bool TdmDouble::SelfEditBodyClone() {
  CloneChanged();
  bool done = false;
  try {
    done = EditCloneRecord(FBodyKeys, KeyValuesOf(cdsBody1, FBodyKeys), cdsBody1, dsBody1, FBody1Clone);
  } catch (const std::exception&) {
  }
  if (!done) throw plat::Exception(u"Self Edit Body Clone Error!!");
  return true;
}

bool TdmDouble::SelfDeleteBodyClone() {
  CloneChanged();
  bool done = false;
  try {
    done = DeleteCloneRecord(FBodyKeys, KeyValuesOf(cdsBody1, FBodyKeys), cdsBody1, dsBody1, FBody1Clone);
  } catch (const std::exception&) {
  }
  if (!done) throw plat::Exception(u"Self Delete Body Clone Error!!");
  return true;
}

WideString TdmDouble::GetFootKeyValues(WideView xBreak) {
  if (!FcdsDualFoot) return WideString();
  return JoinKeyValues(KeyValuesOf(FcdsDualFoot, FootKeys), xBreak);
}

bool CheckBodyDuplicate(TdmDouble* dm, Field* field, WideView fieldList, bool xSort) {
  return CheckDuplicateKeys(dm->Body1Clone(), field, fieldList, xSort);
}

// ---- Sub-detail clone -------------------------------------------------------------------------

void TdmDouble::SetFootInfo() {
  Field* footField = cdsBody1 ? cdsBody1->FindField(u"qryFoot") : nullptr;
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    if (auto* cds = dynamic_cast<ClientDataSet*>(c); cds && footField && cds->DataSetField() == footField)
      FcdsDualFoot = cds;
    if (auto* source = dynamic_cast<plat::data::DataSource*>(c))
      if (source->DataSet() && plat::UpperCase(source->DataSet()->Name()) == u"CDSFOOT") FdsDualFoot = source;
  }
  if (!FcdsDualFoot) return;
  CreateCloneDataSet(this, FcdsDualFoot, FcdsFoot1Clone);
  if (!FdsFootClone) FdsFootClone = plat::Create<plat::data::DataSource>(this);
  FdsFootClone->SetDataSet(FcdsFoot1Clone);
  using Notify = plat::data::DataSetNotifyEvent;
  ClientDataSet* foot = FcdsDualFoot;
  OriginFootBeforePost = foot->BeforePost;
  OriginFootAfterPost = foot->AfterPost;
  OriginFootBeforeDelete = foot->BeforeDelete;
  OriginFootAfterDelete = foot->AfterDelete;
  OriginFootBeforeEdit = foot->BeforeEdit;
  OriginFootAfterEdit = foot->AfterEdit;
  OriginFootAfterScroll = foot->AfterScroll;
  OriginFootAfterOpen = foot->AfterOpen;
  OriginFootOnNewRecord = foot->OnNewRecord;
  foot->BeforePost = Notify::Bind<&TdmDouble::cdsDualFootBeforePost>(this);
  foot->AfterPost = Notify::Bind<&TdmDouble::cdsDualFootAfterPost>(this);
  foot->BeforeDelete = Notify::Bind<&TdmDouble::cdsDualFootBeforeDelete>(this);
  foot->AfterDelete = Notify::Bind<&TdmDouble::cdsDualFootAfterDelete>(this);
  foot->BeforeEdit = Notify::Bind<&TdmDouble::cdsDualFootBeforeEdit>(this);
  foot->AfterEdit = Notify::Bind<&TdmDouble::cdsDualFootAfterEdit>(this);
  foot->AfterScroll = Notify::Bind<&TdmDouble::cdsDualFootAfterScroll>(this);
  foot->AfterOpen = Notify::Bind<&TdmDouble::cdsDualFootAfterOpen>(this);
  foot->OnNewRecord = Notify::Bind<&TdmDouble::cdsDualFootOnNewRecord>(this);
}

bool TdmDouble::CopyFootToClone() {
  if (!CreateDualFoot) return true;
  return CopyAllFootToClone(cdsBody1, FcdsDualFoot, FcdsFoot1Clone, FdsDualFoot, dsBody1);
}

bool TdmDouble::ModiFootClone() {
  if (!CreateDualFoot) return true;
  return ModiFootCloneByMode(FcdsDualFoot, FcdsFoot1Clone, FootKeys, FFootModiMode, FFootKeyValueList);
}

void TdmDouble::cdsDualFootBeforePost(DataSet* DataSet) {
  FFootModiMode = DataSet->State() == plat::data::dsInsert ? mmFootInsert
                  : DataSet->State() == plat::data::dsEdit ? mmFootEdit
                                                           : mmFootNone;
  if (OriginFootBeforePost) OriginFootBeforePost(DataSet);
}

void TdmDouble::cdsDualFootAfterPost(DataSet* DataSet) {
  if (OriginFootAfterPost) OriginFootAfterPost(DataSet);
  plat::ScopeExit reset([this] {
    FFootModiMode = mmFootNone;
    FootKeyValues_Clone.clear();
    FFootKeyValueList.clear();
  });
  if (!ModiFootClone())
    throw plat::Exception(WideString(u"Copy Foot Clone Error on ") +
                          (FFootModiMode == mmFootEdit ? u"Edit !" : u"Insert !"));
}

void TdmDouble::cdsDualFootBeforeDelete(DataSet* DataSet) {
  FFootModiMode = mmFootDelete;
  FFootKeyValueList = KeyValuesOf(FcdsDualFoot, FootKeys);
  FootKeyValues_Clone = JoinKeyValues(FFootKeyValueList, u"|");
  if (OriginFootBeforeDelete) OriginFootBeforeDelete(DataSet);
}

void TdmDouble::cdsDualFootAfterDelete(DataSet* DataSet) {
  if (OriginFootAfterDelete) OriginFootAfterDelete(DataSet);
  plat::ScopeExit reset([this] {
    FFootModiMode = mmFootNone;
    FootKeyValues_Clone.clear();
    FFootKeyValueList.clear();
  });
  if (!ModiFootClone()) throw plat::Exception(u"Copy Foot Clone Error on Delete !");
}

void TdmDouble::cdsDualFootBeforeEdit(DataSet* DataSet) {
  if (OriginFootBeforeEdit) OriginFootBeforeEdit(DataSet);
  FFootModiMode = mmFootEdit;
  FFootKeyValueList = KeyValuesOf(FcdsDualFoot, FootKeys);
  FootKeyValues_Clone = JoinKeyValues(FFootKeyValueList, u"|");
}

void TdmDouble::cdsDualFootAfterEdit(DataSet* DataSet) {
  if (OriginFootAfterEdit) OriginFootAfterEdit(DataSet);
}

void TdmDouble::cdsDualFootAfterScroll(DataSet* DataSet) {
  if (OriginFootAfterScroll) OriginFootAfterScroll(DataSet);
  FFootModiMode = mmFootNone;
}

void TdmDouble::cdsDualFootAfterOpen(DataSet* DataSet) {
  if (OriginFootAfterOpen) OriginFootAfterOpen(DataSet);
  FFootModiMode = mmFootNone;
}

void TdmDouble::cdsDualFootOnNewRecord(DataSet* DataSet) {
  if (OriginFootOnNewRecord) OriginFootOnNewRecord(DataSet);
}

// ---- Body events ------------------------------------------------------------------------------

void TdmDouble::cdsBody1BeforeEdit(DataSet*) {
  FBodyKeyValueList = KeyValuesOf(cdsBody1, FBodyKeys);
  FBodyKeyValues_Clone = JoinKeyValues(FBodyKeyValueList, u"|");
  FBodyModiMode = mmEdit;
}

void TdmDouble::cdsBody1AfterEdit(DataSet* DataSet) { UpdateFlagField(DataSet); }

void TdmDouble::cdsBody1BeforePost(DataSet* DataSet) {
  TDoubleFormContract* form = DoubleContract();
  if (form) form->SetBody1DBBTVNeedRefresh(true);
  FBodyModiMode = DataSet->State() == plat::data::dsInsert ? mmInsert
                  : DataSet->State() == plat::data::dsEdit ? mmEdit
                                                           : mmNone;
  const bool checked = !form || form->CheckField(DataSet);
  Brain->SetMDFShowMsg(true);
  if (!checked) plat::Abort();
  OnReplicate();
  if (BeforeBodyPost()) plat::Abort();
  if (form) form->SetBody1DBBTVNeedRefresh(false);
}

void TdmDouble::cdsBody1AfterPost(DataSet*) {
  plat::ScopeExit reset([this] {
    FBodyModiMode = mmNone;
    FBodyKeyValues_Clone.clear();
    FBodyKeyValueList.clear();
  });
  Brain->SetMDFShowMsg(false);
  if (!CopyBodyToClone()) throw plat::Exception(kCloneError);
  if (SumIt) onBodySumTotal();
}

void TdmDouble::cdsBody1BeforeDelete(DataSet* DataSet) {
  FBodyKeyValueList = KeyValuesOf(cdsBody1, FBodyKeys);
  FBodyKeyValues_Clone = JoinKeyValues(FBodyKeyValueList, u"|");
  FBodyModiMode = mmDelete;
  TDoubleFormContract* form = DoubleContract();
  if (!form || !form->IsBodyMutidelete()) return;
  if (DataSet->State() == plat::data::dsInsert) {
    DataSet->Cancel();
    return;
  }
  for (plat::data::DataSet* nested : DataSet->NestedDataSets()) {
    if (!nested->Active()) continue;
    for (nested->Last(); !nested->IsEmpty(); nested->Last()) nested->Delete();
  }
}

void TdmDouble::cdsBody1AfterDelete(DataSet*) {
  plat::ScopeExit reset([this] {
    FBodyModiMode = mmNone;
    FBodyKeyValues_Clone.clear();
    FBodyKeyValueList.clear();
  });
  TDoubleFormContract* form = DoubleContract();
  if (form && form->IsDeleteMain()) return;
  if (!CopyBodyToClone()) throw plat::Exception(kCloneError);
  if (SumIt) onBodySumTotal();
}

void TdmDouble::cdsBody1AfterScroll(DataSet*) {
  FBodyModiMode = mmNone;
  try {
    TDoubleFormContract* form = DoubleContract();
    plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
    if (view && view->ColumnCount() > 0) {
      plat::dbui::GridColumn* first = view->Columns(0);
      first->SetWidth(first->Width() + 1);
      first->SetWidth(first->Width() - 1);
    }
  } catch (const std::exception&) {
  }
}

void TdmDouble::cdsBody1NewRecord(DataSet* DataSet) {
  // Lines are added only while the document is inserted or edited. A new
  // line puts the header into edit by itself, so the window's phase tells.
  const bool headerEditing = BaseContract() ? OwnerFormDataPhase() != dpBrowse : IsDataSetEditing(cdsMain);
  if (cdsMain->State() == plat::data::dsBrowse || !headerEditing) {
    DataSet->Cancel();
    if (cdsMain->State() == plat::data::dsEdit && !cdsMain->Modified()) cdsMain->Cancel();
    return;
  }
  {
    plat::data::ControlsOff controls(DataSet);
    UpdateFlagField(DataSet);
    if (Field* flow = DataSet->FindField(u"KVS_FLOWID"))
      if (Field* headFlow = cdsMain->FindField(u"KVS_FLOWID")) flow->SetValue(headFlow->Value());
    DefaultBodyData();
    InitRecordFields(DataSet);
  }
  TDoubleFormContract* form = DoubleContract();
  plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
  if (!view || view->BandCount() < 2) return;
  const int mainColumns = static_cast<int>(view->Bands(1)->Columns().size());
  const std::vector<plat::dbui::GridColumn*> visible = view->VisibleColumns();
  for (int i = 0; i < mainColumns && i < static_cast<int>(visible.size()); ++i) {
    plat::dbui::GridColumn* column = visible[static_cast<std::size_t>(i)];
    if (column->Editing()) {
      view->SetFocusedColumn(column);
      break;
    }
  }
}

void TdmDouble::dsBody1DataChange(plat::Component*, Field*) {
  if (TDoubleFormContract* form = DoubleContract()) form->ItemsInfo();
}

void TdmDouble::OrderBodyByKeys() {
  if (!cdsBody1 || cdsBody1->IndexFieldNames().empty()) return;
  plat::data::ControlsOff controls(cdsBody1);
  cdsBody1->SetIndexFieldNames(ReplaceAll(FBodyKeys, u",", u";"));
}

void TdmDouble::cdsMainBeforeInsert(DataSet*) { OrderBodyByKeys(); }

void TdmDouble::cdsMainBeforeEdit(DataSet*) { OrderBodyByKeys(); }

void TdmDouble::cdsBody1ReconcileError(ClientDataSet*, plat::data::ReconcileError& E, plat::data::UpdateKind,
                                       plat::data::ReconcileAction&) {
  OwnerMessageDlg(OwnerLanguage() == u"CHT" ? u"存檔錯誤" : u"Save Error", plat::ui::mtError, {plat::ui::mbOK});
  try {
    WriteAlertLog(ProgramIDForLog(), u"存檔失敗 -Context :" + E.Context(), u"D");
    WriteAlertLog(ProgramIDForLog(), u"存檔失敗 -PreviousError :" + plat::IntToStr(E.PreviousError()), u"D");
  } catch (const std::exception&) {
  }
}

// ---- Body totals ------------------------------------------------------------------------------------

TdmDouble::TCloneReading TdmDouble::CloneReading() const {
  TCloneReading reading;
  reading.generation = FCloneGeneration;
  reading.rows = FBody1Clone->RecordCount();
  reading.shape = FBody1Clone->IndexName() + u"\n" + FBody1Clone->IndexFieldNames() + u"\n" +
                  (FBody1Clone->Filtered() ? u"1" : u"0") + FBody1Clone->Filter();
  return reading;
}

int TdmDouble::RowsStillRead(const TCloneReading& earlier, const TCloneReading& now) const {
  const bool kept = earlier.generation == now.generation && earlier.shape == now.shape && earlier.rows <= now.rows;
  return kept ? earlier.rows : 0;
}

void TdmDouble::NextCloneLineNumber(WideView FieldName, WideString& Result) {
  Field* field = FBody1Clone->Active() ? FBody1Clone->FindField(FieldName) : nullptr;
  if (!field) {
    GetNextSeqNo(FBody1Clone, FieldName, Result);
    return;
  }
  const TCloneReading now = CloneReading();
  const int kept = FieldName == FLineNumberField ? RowsStillRead(FLineNumbersSeen, now) : 0;
  FLargestLineNumber = LargestLineNumber(FBody1Clone, field, kept, kept > 0 ? FLargestLineNumber : 0);
  FLineNumbersSeen = now;
  FLineNumberField = WideString(FieldName);
  Result = ZeroPadInt(field->Size(), FLargestLineNumber + 1);
}

std::size_t TdmDouble::RunningSumOf(bool several, const std::vector<WideString>& fields, const std::vector<int>& lens,
                                    const std::vector<WideString>& filters) {
  std::size_t i = 0;
  for (; i < FRunningSums.size(); ++i) {
    const TRunningSum& r = FRunningSums[i];
    if (r.several == several && r.fields == fields && r.lens == lens && r.filters == filters) return i;
  }
  FRunningSums.push_back(TRunningSum{several, fields, filters, lens, TDynamicDoubleArray(fields.size(), 0.0), {}});
  return i;
}

TDynamicDoubleArray TdmDouble::ResumeRunningSum(std::size_t running, const TCloneReading& now) {
  const TRunningSum& r = FRunningSums[running];
  int kept = RowsStillRead(r.seen, now);
  // Asked again with no row added: every row is read, hooks included.
  if (kept == now.rows) kept = 0;
  FBody1Clone->First();
  if (kept == 0) return TDynamicDoubleArray(r.fields.size(), 0.0);
  FBody1Clone->MoveBy(kept);
  return r.sums;
}

double TdmDouble::SumBodyValues(WideView xField, int xLen, WideView xFilter) {
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  ClientDataSet* clone = FBody1Clone;
  if (!clone || !clone->Active()) return 0;
  plat::data::ControlsOff controls(clone);
  clone->First();
  Field* field = clone->FindField(xField);
  if (!field) return 0;
  const std::size_t cut = xFilter.find(u'=');
  const WideString rest = cut == WideView::npos ? WideString() : WideString(xFilter.substr(cut + 1));
  Field* filterField = xFilter.empty() ? nullptr : clone->FindField(plat::Trim(xFilter.substr(0, cut)));
  const WideString filterValue = plat::Trim(rest);
  const std::size_t running = RunningSumOf(false, {WideString(xField)}, {xLen}, {WideString(xFilter)});
  const TCloneReading now = CloneReading();
  double sum = ResumeRunningSum(running, now).front();
  for (; !clone->Eof(); clone->Next()) {
    double calc = 0;
    const TRecSum verdict = SumBodyRec(xField, rest, calc);
    if (verdict == rsNo) continue;
    const double value = verdict == rsReturn ? calc : GetRoundFieldValue(field, xLen);
    if (!filterField || filterField->AsWideString() == filterValue) sum += value;
  }
  FRunningSums[running].sums = {sum};
  FRunningSums[running].seen = now;
  return sum;
}

void TdmDouble::SumBodyRecMF(const std::vector<WideString>& xFields, const std::vector<WideString>&,
                             TDynamicRecSumArray& xCalcTypes, TDynamicDoubleArray&) {
  xCalcTypes.assign(xFields.size(), rsYes);
}

void TdmDouble::SumBodyValuesMF(const std::vector<WideString>& xFields, const std::vector<int>& xLens,
                                const std::vector<WideString>& xFilters, TDynamicDoubleArray& vValues) {
  vValues.assign(xFields.size(), 0.0);
  ClientDataSet* clone = FBody1Clone;
  if (!clone || !clone->Active() || clone->IsEmpty()) return;
  plat::data::ControlsOff controls(clone);
  std::vector<Field*> fields, filterFields;
  std::vector<WideString> filterValues;
  for (std::size_t i = 0; i < xFields.size(); ++i) {
    fields.push_back(clone->FindField(xFields[i]));
    const WideString filter = i < xFilters.size() ? xFilters[i] : WideString();
    filterFields.push_back(filter.empty() ? nullptr : clone->FindField(plat::Trim(GetToken(filter, u"=", 1))));
    filterValues.push_back(plat::Trim(GetToken(filter, u"=", 2)));
  }
  const std::size_t running = RunningSumOf(true, xFields, xLens, xFilters);
  const TCloneReading now = CloneReading();
  vValues = ResumeRunningSum(running, now);
  for (; !clone->Eof(); clone->Next()) {
    TDynamicRecSumArray types;
    TDynamicDoubleArray calcs;
    SumBodyRecMF(xFields, xFilters, types, calcs);
    for (std::size_t i = 0; i < xFields.size(); ++i) {
      const TRecSum verdict = i < types.size() ? types[i] : rsYes;
      if (verdict == rsNo) continue;
      double value = 0;
      if (verdict == rsReturn)
        value = i < calcs.size() ? calcs[i] : 0;
      else if (fields[i])
        value = GetRoundFieldValue(fields[i], i < xLens.size() ? xLens[i] : -1);
      if (!filterFields[i] || filterFields[i]->AsWideString() == filterValues[i]) vValues[i] += value;
    }
  }
  FRunningSums[running].sums = vValues;
  FRunningSums[running].seen = now;
}

bool TdmDouble::UpdateFromBody(Field* MainField, WideView BodyField, int xLen, WideView xFilter) {
  if (!IsDataSetEditing(MainField->DataSet())) return true;
  const double sum = SumBodyValues(BodyField, xLen, xFilter);
  const double now = MainField->IsNull() ? 0 : MainField->AsFloat();
  if (CompareFloat(now, sum) != 0) SetRoundFieldValue(MainField, xLen, sum);
  return true;
}

bool TdmDouble::UpdateFromBodyMF(const std::vector<Field*>& MainFieldS, const std::vector<WideString>& BodyFieldS,
                                 const std::vector<int>& xLens, const std::vector<WideString>& xFilters) {
  TDynamicDoubleArray sums;
  SumBodyValuesMF(BodyFieldS, xLens, xFilters, sums);
  for (std::size_t i = 0; i < MainFieldS.size() && i < sums.size(); ++i) {
    Field* field = MainFieldS[i];
    if (!field || !IsDataSetEditing(field->DataSet())) continue;
    const double now = field->IsNull() ? 0 : field->AsFloat();
    if (CompareFloat(now, sums[i]) != 0) SetRoundFieldValue(field, i < xLens.size() ? xLens[i] : -1, sums[i]);
  }
  return true;
}

// ---- Body order and line numbers --------------------------------------------------------------------

namespace {

constexpr char16_t kAscending = u'↑';
constexpr char16_t kDescending = u'↓';

// Nested, blob and aggregate fields have no order of their own.
bool Sortable(const Field* f) {
  using namespace plat::data;
  if (f->FieldKind() == fkAggregate) return false;
  switch (f->DataType()) {
    case ftDataSet:
    case ftBlob:
    case ftMemo:
    case ftWideMemo: return false;
    default: return true;
  }
}

WideString WithoutMark(const WideString& label) {
  if (!label.empty() && (label.back() == kAscending || label.back() == kDescending))
    return label.substr(0, label.size() - 1);
  return label;
}

// A line number written with letters: digit 0 as A ... 9 as J. A number
// with any other character, or shorter than its field, cannot be coded.
bool CodeLineNumber(const WideString& number, int size, WideString& coded) {
  if (static_cast<int>(number.size()) < size) return false;
  coded.clear();
  for (int i = 0; i < size; ++i) {
    const char16_t c = number[static_cast<std::size_t>(i)];
    if (c < u'0' || c > u'9') return false;
    coded += static_cast<char16_t>(u'A' + (c - u'0'));
  }
  return true;
}

bool IsCoded(const WideString& number) {
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char16_t c) { return c >= u'A' && c <= u'J'; });
}

WideString DecodeLineNumber(const WideString& coded) {
  WideString number;
  for (char16_t c : coded) number += static_cast<char16_t>(u'0' + (c - u'A'));
  return number;
}

}  // namespace

void TdmDouble::SetBodyOrderField(WideView xFieldName) {
  TDoubleFormContract* form = DoubleContract();
  if (!form || !form->DoBodyGridOwnerOrder()) return;
  if (plat::dbui::DBBandedTableView* view = form->BodyGridView()) view->ClearSelection();
  Field* field = xFieldName.empty() ? nullptr : cdsBody1->FieldByName(xFieldName);
  if (!cdsMain->Active()) return;
  const int count = cdsBody1->RecordCount();
  if (!field) {
    if (FBodyOrderField) {
      FBodyOrderField->SetDisplayLabel(WithoutMark(FBodyOrderField->DisplayLabel()));
      FBodyOrderField = nullptr;
      cdsBody1->SetIndexName(u"");
      cdsBody1->SetIndexFieldNames(OriginBodyIndexFieldNames);
    }
  } else if (Sortable(field) && form->DataPhase() == dpBrowse) {
    const WideString label = field->DisplayLabel();
    if (field == FBodyOrderField && !label.empty() && label.back() == kAscending) {
      field->SetDisplayLabel(WithoutMark(label) + kDescending);
      const WideString name = field->FieldName();
      plat::data::IndexDefs& defs = cdsBody1->IndexDefs();
      if (defs.IndexOf(name) < 0) defs.Add(name, name);
      plat::data::IndexDef& def = defs[defs.IndexOf(name)];
      def.Fields = name;
      def.DescFields = name;
      def.Options = {plat::data::ixDescending};
      cdsBody1->SetIndexFieldNames(u"");
      cdsBody1->SetIndexName(name);
    } else {
      if (FBodyOrderField && FBodyOrderField != field)
        FBodyOrderField->SetDisplayLabel(WithoutMark(FBodyOrderField->DisplayLabel()));
      field->SetDisplayLabel(WithoutMark(label) + kAscending);
      FBodyOrderField = field;
      cdsBody1->SetIndexName(u"");
      cdsBody1->SetIndexFieldNames(field->FieldName());
    }
  }
  if (cdsBody1->RecordCount() == count) return;
  try {
    TDataSourceEvents mainEvents, bodyEvents;
    SuspendDataSourceEvents(dsMain, mainEvents);
    SuspendDataSourceEvents(dsBody1, bodyEvents);
    plat::ScopeExit resume([&] {
      ResumeDataSourceEvents(dsBody1, bodyEvents);
      ResumeDataSourceEvents(dsMain, mainEvents);
    });
    {
      plat::data::ControlsOff mainControls(cdsMain), bodyControls(cdsBody1);
      if (cdsMain->RecNo() < cdsMain->RecordCount()) {
        cdsMain->Next();
        cdsMain->Prior();
      } else {
        cdsMain->Prior();
        cdsMain->Next();
      }
    }
    form->ItemsInfo();
  } catch (const std::exception& e) {
    WriteAlertLog(ProgramIDForLog(), u"DoubleCD-1025:" + plat::ExceptionMessage(e), u"D");
  }
}

void TdmDouble::SaveDocument() {
  if (IsDataSetEditing(cdsBody1)) cdsBody1->Post();
  if (IsDataSetEditing(cdsMain)) cdsMain->Post();
  UpdateClient(cdsMain);
}

void TdmDouble::DoResetBodySeqNo(int xBeginSeqNo, int xStepSeqNo) {
  SetBodyOrderField(u"");
  TDoubleFormContract* form = DoubleContract();
  Field* seq = FBodySeqField.empty() ? nullptr : cdsBody1->FindField(FBodySeqField);
  TDataSourceEvents mainEvents, bodyEvents;
  SuspendDataSourceEvents(dsMain, mainEvents);
  SuspendDataSourceEvents(dsBody1, bodyEvents);
  cdsMain->DisableControls();
  cdsBody1->DisableControls();
  // Coded rows sort behind every row that still carries digits.
  const WideString order = cdsBody1->IndexFieldNames();
  const WideString indexName = cdsBody1->IndexName();
  // The numbers given in the second phase, each with the one it replaced.
  std::vector<std::pair<WideString, WideString>> renumbered;
  bool failed = false;
  plat::ScopeExit finish([&] {
    if (failed && seq) {
      // Every line gets back the number it had before.
      try {
        std::vector<plat::data::Bookmark> rows;
        for (cdsBody1->First(); !cdsBody1->Eof(); cdsBody1->Next()) rows.push_back(cdsBody1->GetBookmark());
        for (const plat::data::Bookmark& row : rows) {
          cdsBody1->GotoBookmark(row);
          const WideString now = seq->AsWideString();
          WideString before;
          for (const auto& [given, original] : renumbered)
            if (given == now) before = original;
          if (before.empty() && IsCoded(now)) before = DecodeLineNumber(now);
          if (before.empty()) continue;
          if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
          SetFieldByString(seq, before, false);
          if (form) form->ResetFootSeqNo();
          cdsBody1->Post();
        }
      } catch (const std::exception& e) {
        if (IsDataSetEditing(cdsBody1)) cdsBody1->Cancel();
        WriteAlertLog(ProgramIDForLog(), u"DoubleCD-ResetBodySeqNo:" + plat::ExceptionMessage(e), u"D");
      }
    }
    try {
      SaveDocument();
      // The lines were posted with the body's events off, so the clone never
      // saw their final numbers: it is made again from the body.
      FBodyModiMode = mmNone;
      if (!CopyBodyToClone()) throw plat::Exception(u"ResetBodySeqNo:Copy Body Clone Error!!");
    } catch (const std::exception& e) {
      WriteAlertLog(ProgramIDForLog(), u"DoubleCD-ResetBodySeqNo:" + plat::ExceptionMessage(e), u"D");
    }
    try {
      if (!indexName.empty())
        cdsBody1->SetIndexName(indexName);
      else
        cdsBody1->SetIndexFieldNames(order);
    } catch (const std::exception&) {
    }
    cdsBody1->EnableControls();
    cdsMain->EnableControls();
    ResumeDataSourceEvents(dsBody1, bodyEvents);
    ResumeDataSourceEvents(dsMain, mainEvents);
  });
  if (!CopyBodyToClone()) throw plat::Exception(u"ResetBodySeqNo:Copy Body Clone Error!!");
  if (!seq) return;
  cdsBody1->SetIndexFieldNames(ReplaceAll(FBodyKeys, u",", u";"));
  const int n = cdsBody1->RecordCount();
  try {
    for (int i = 0; i < n; ++i) {
      cdsBody1->First();
      WideString coded;
      if (!CodeLineNumber(seq->AsWideString(), seq->Size(), coded))
        throw plat::Exception(u"ResetBodySeqNo: line number " + seq->AsWideString() + u" cannot be coded");
      if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
      SetFieldByString(seq, coded, false);
      if (form) form->ResetFootSeqNo();
      cdsBody1->Post();
    }
    SaveDocument();
    if (!CopyBodyToClone()) throw plat::Exception(u"ResetBodySeqNo:Copy Body Clone Error!!");
    int number = xBeginSeqNo;
    cdsBody1->First();
    for (int i = 0; i < n && !cdsBody1->Eof(); ++i) {
      const WideString original = DecodeLineNumber(seq->AsWideString());
      if (!IsDataSetEditing(cdsBody1)) cdsBody1->Edit();
      const WideString given = ZeroPadInt(seq->Size(), number);
      SetFieldByString(seq, given, false);
      if (form) form->ResetFootSeqNo();
      cdsBody1->Post();
      renumbered.emplace_back(given, original);
      // The renumbered row sorts before the coded ones: the next coded row
      // is the first one after the renumbered block.
      cdsBody1->Locate(FBodySeqField, Variant(given));
      cdsBody1->Next();
      number += xStepSeqNo;
    }
  } catch (const std::exception&) {
    if (IsDataSetEditing(cdsBody1)) cdsBody1->Cancel();
    failed = true;
  }
}

// ---- Totals hook, system columns, state -----------------------------------------------------------

void TdmDouble::onBodySumTotal() {
  if (!IsDataSetEditing(cdsMain)) cdsMain->Edit();
}

void TdmDouble::SetManagerFieldVisible(bool Value) {
  TdmSingle::SetManagerFieldVisible(Value);
  if (cdsBody1) ShowManagerFields(cdsBody1, Value);
}

namespace {

void StampNested(DataSet* row, const Variant& dataUser, const Variant& dataGroup, plat::Component* module) {
  for (DataSet* nested : row->NestedDataSets()) {
    if (!nested->Active() || nested->IsEmpty() || nested->ReadOnly()) continue;
    plat::data::DataSource* source = nullptr;
    for (plat::data::DataSource* s : nested->DataSources())
      if (s->Owner() == module) source = s;
    TDataSourceEvents events;
    if (source) SuspendDataSourceEvents(source, events);
    plat::ScopeExit resume([&] {
      if (source) ResumeDataSourceEvents(source, events);
    });
    for (nested->First(); !nested->Eof(); nested->Next()) {
      if (!IsDataSetEditing(nested)) nested->Edit();
      if (Field* f = nested->FindField(u"DataUser")) f->SetValue(dataUser);
      if (Field* f = nested->FindField(u"DataGroup")) f->SetValue(dataGroup);
      StampNested(nested, dataUser, dataGroup, module);
      nested->Post();
    }
  }
}

}  // namespace

void TdmDouble::UpdateManagerField() {
  Field* user = cdsMain->FindField(u"DataUser");
  Field* group = cdsMain->FindField(u"DataGroup");
  StampNested(cdsMain, user ? user->Value() : Variant(), group ? group->Value() : Variant(), this);
}

void TdmDouble::DoStateChange() {
  TDoubleFormContract* form = DoubleContract();
  if (!form || form->DataPhase() != dpBrowse) return;
  form->SetBodyDataMultiSelect(true);
  form->SetMultiSelOption(true);
}

// ---- Typed document number ------------------------------------------------------------------------

WideString BuildDatePrefix(int order, int g, WideView dateText, int kind) {
  const WideString d(dateText);
  WideString year, month, day;
  auto part = [&d](std::size_t from, std::size_t count) {
    return from < d.size() ? d.substr(from, count) : WideString();
  };
  if (order == 1 || order == 4 || order == 5) {
    if (d.size() >= 4) {
      year = d.substr(0, d.size() - 4);
      month = d.substr(d.size() - 4, 2);
      day = d.substr(d.size() - 2);
    }
  } else if (order == 2) {
    month = part(0, 2);
    day = part(2, 2);
    year = part(4, WideString::npos);
  } else if (order == 3) {
    day = part(0, 2);
    month = part(2, 2);
    year = part(4, WideString::npos);
  }
  if (g < 0) g = 0;
  if (year.size() > static_cast<std::size_t>(g)) year = year.substr(year.size() - static_cast<std::size_t>(g));
  if (year.size() < static_cast<std::size_t>(g)) year.insert(0, static_cast<std::size_t>(g) - year.size(), u'0');
  if (kind == 1) return year + month + day;
  if (kind == 2) return year + month;
  return WideString();
}

void TdmDouble::SetSequenceFieldOnValidateEvent() {
  if (SeqField.empty() || !cdsMain) return;
  Field* f = nullptr;
  try {
    f = cdsMain->FindField(SeqField);
  } catch (const std::exception&) {
  }
  if (!f) return;
  if (f->OnValidate) {
    if (!OrgSeqFieldNotifyEvent) OrgSeqFieldNotifyEvent = f->OnValidate;
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::SeqFieldOnValidate2>(this);
  } else {
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::SeqFieldOnValidate>(this);
  }
}

void TdmDouble::SeqFieldOnValidate2(Field* Sender) {
  SeqFieldOnValidate(Sender);
  if (OrgSeqFieldNotifyEvent) OrgSeqFieldNotifyEvent(Sender);
}

void TdmDouble::SeqFieldOnValidate(Field* Sender) {
  const WideString number = Sender->AsWideString();
  if (!FIsSeq || number.empty()) return;
  const std::vector<WideString> heads = KeyNames(FHeadKeys);
  Field* type = heads.empty() ? nullptr : cdsMain->FindField(heads.front());
  if (!type || type->AsWideString().empty()) return;
  Field* date = SeqDateField.empty() ? nullptr : cdsMain->FindField(SeqDateField);
  if (!date || date->AsWideString().empty()) return;
  WideString dateText;
  if (IsTextField(date)) dateText = DateToOrderStr(FDateType, u"", YMDToDate(date->AsWideString()));
  Variant rule;
  if (!GetCheckData(Sender, u"CMSMQ", u"45", plat::VarArrayOf({Variant(type->AsWideString())}), rule)) return;
  if (!plat::VarIsArray(rule)) return;
  const int low = plat::VarArrayLowBound(rule, 1);
  if (plat::VarArrayHighBound(rule, 1) < low + 3 || plat::VarToStr(rule[low]) == u"0" ||
      plat::VarToStr(rule[low]).empty())
    return;
  int order = 0, years = 0, kind = 0;
  plat::TryStrToInt(Brain->GetKeyValue(u"SYS001"), order);
  plat::TryStrToInt(plat::Trim(plat::VarToStr(rule[low + 1])), kind);
  plat::TryStrToInt(plat::Trim(plat::VarToStr(rule[low + 2])), years);
  int serial = 0;
  plat::TryStrToInt(plat::Trim(plat::VarToStr(rule[low + 3])), serial);
  const WideString prefix = BuildDatePrefix(order, years, dateText, kind);
  if (number.size() != prefix.size() + static_cast<std::size_t>(serial) || number.compare(0, prefix.size(), prefix)) {
    Brain->ZqMessage(u"E", u"100640", {Variant(u"")});
    plat::Abort();
  }
}

void TdmDouble::SetFirstKeyFieldOnValidateEvent() {
  const std::vector<WideString> heads = KeyNames(FHeadKeys);
  Field* f = heads.empty() || !cdsMain ? nullptr : cdsMain->FindField(heads.front());
  if (!f) return;
  if (f->OnValidate) {
    if (!OrgFirstKeyFieldNotifyEvent) OrgFirstKeyFieldNotifyEvent = f->OnValidate;
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::FirstKeyFieldOnValidate2>(this);
  } else {
    f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmDouble::FirstKeyFieldOnValidate>(this);
  }
}

void TdmDouble::FirstKeyFieldOnValidate2(Field* Sender) {
  if (OrgFirstKeyFieldNotifyEvent) OrgFirstKeyFieldNotifyEvent(Sender);
  FirstKeyFieldOnValidate(Sender);
}

void TdmDouble::FirstKeyFieldOnValidate(Field*) {
  TDoubleFormContract* form = DoubleContract();
  if (!form || form->DataPhase() != dpInsert || form->CfmMode() == wmInstant) return;
  if (Brain->GetKeyValue(u"SYS032") != u"Y" || Brain->OrvantaIP().empty() || Brain->OrvantaSite().empty()) return;
  bool automatic = false;
  const int rule = form->IsDoOrvanta(automatic);
  if (automatic && (rule & 4)) form->SetCfmMode(wmInstant);
}

// ---- The save --------------------------------------------------------------------------------------

bool TdmDouble::UpdateClient(ClientDataSet* xDataSet) {
  WideString mode;
  WideString la001, la002, la003, la004, la021, keyValues;
  TDoubleFormContract* form = DoubleContract();
  Field* flow = cdsMain->FindField(u"KVS_FLOWID");
  const WideString confirmField = form ? form->CfmCodeField() : WideString();
  Field* confirm = confirmField.empty() ? nullptr : cdsMain->FindField(confirmField);
  if (flow && !flow->AsWideString().empty() && confirm) {
    if (FKVSisStart.empty()) CheckKVSisStartByCompany();
    if (FKVSisStart == u"Y") {
      const WideString code = confirm->AsWideString();
      if (code == u"Y") {
        mode = u"Y";
      } else if (code == u"V") {
        mode = u"V";
        KVSBeforeDeleteDocument(la001, la002, la003, la004, la021, keyValues);
      }
    }
  }
  const bool result = TdmSingle::UpdateClient(xDataSet);
  if (result && mode == u"Y") TellFlowCounterConfirmed();
  if (result && mode == u"V" && !la021.empty())
    KVSAfterDeleteDocument(
        plat::VarArrayOf({Variant(Brain->ProgramID()), Variant(la001), Variant(la002), Variant(la003), Variant(la004),
                          Variant(u"V"), Variant(Brain->UserID()), Variant(la021), Variant(keyValues)}));
  return result;
}

void TdmDouble::TellFlowCounterConfirmed() {
  const WideString flowID = cdsMain->FieldByName(u"KVS_FLOWID")->AsWideString();
  WideString failure;
  try {
    if (!plat::com::IsAutomationObject(NelvaC)) NelvaC = Variant(plat::com::CreateOleObject(u"NelvaC.Class1"));
    const std::vector<WideString> heads = KeyNames(FHeadKeys);
    WideString keyValues;
    for (int i = 0; i < HeadKeyCount && i < static_cast<int>(heads.size()); ++i) {
      if (i) keyValues += u"||";
      keyValues += cdsMain->FieldByName(heads[static_cast<std::size_t>(i)])->AsWideString();
    }
    std::vector<Variant> args{
        Variant(u"IntermediatePositive"),
        plat::VarArrayOf(
            {Variant(Brain->ProgramID()), Variant(flowID), Variant(SeqTable), Variant(FHeadKeys), Variant(keyValues)}),
        plat::VarArrayOf({Variant(Brain->CompanyID()), Variant(Brain->DataBase()), Variant(Brain->Language())})};
    const Variant answer = plat::com::OleCallRef(NelvaC, u"FlowCounter", args);
    if (plat::VarIsArray(answer) && plat::VarArrayHighBound(answer, 1) >= plat::VarArrayLowBound(answer, 1)) {
      const int low = plat::VarArrayLowBound(answer, 1);
      const WideString status = plat::VarToStr(answer[low]);
      if (status != u"0") {
        failure =
            status + u":" + (plat::VarArrayHighBound(answer, 1) > low ? plat::VarToStr(answer[low + 1]) : WideString());
        WriteAlertLog(Brain->ProgramID(), u"IntermediatePositive error :" + failure, u"D");
      }
    }
  } catch (const std::exception& e) {
    failure = plat::ExceptionMessage(e);
    WriteAlertLog(Brain->ProgramID(), u"KVSStartPositiveProcess Error :" + failure, u"D");
  }
  if (failure.empty()) return;
  // The document is saved whatever the user answers.
  try {
    Brain->ZqMessage(u"W", u"101557", {Variant(flowID), Variant(u"null"), Variant(failure)});
  } catch (const std::exception&) {
  }
}
