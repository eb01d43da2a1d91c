// The header/body data module: its class, its life, the keys of body and
// sub-detail rows, the system columns and the state it answers.
#include "framework/double/DoubleCD.h"

#include <exception>
#include <functional>

#include "framework/double/DoubleCDPrivate.h"
#include "framework/double/FieldDapper.h"
#include "framework/root/RadicalCF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace doublecd {

// Narrow and wide strings both count as text. FillBodyKeyPlaceholders relies on this to keep its
// "~" filler out of numeric and date keys.
bool IsTextField(const Field* f) {
  return f->DataType() == plat::data::ftString || f->DataType() == plat::data::ftWideString;
}

// Splits a "," list into bare field names, one per token and in list order, so that lists can be
// paired by index: "A, B DESC" gives "A" and "B". The tokens are counted from 1, the vector from
// 0.
std::vector<WideString> KeyNames(WideView list) {
  std::vector<WideString> names;
  const int count = GetTokenCount(list, u",");
  for (int i = 1; i <= count; ++i) {
    WideString name = plat::Trim(GetToken(list, u",", i));
    // The name is already trimmed, so a blank found here stands inside it; the blank and what
    // follows, such as a sort direction, would make FindField miss the field.
    const std::size_t blank = name.find(u' ');
    if (blank != WideString::npos) name.resize(blank);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace doublecd

using doublecd::IsTextField;
using doublecd::KeyNames;

namespace {

constexpr char16_t kPlaceholder[] = u"~~~~~~~~~~~~~~~~~~~~";

// Walks every row of a detail dataset, keys copied by copy; a row whose copy
// fails is cancelled and the walk goes on. The detail is ordered by FLAG
// meanwhile, so that rows do not move while their keys change.
void WalkRowsWithKeys(ClientDataSet* detail, plat::data::DataSource* source, const std::function<void()>& copy) {
  if (!detail || !detail->Active() || detail->IsEmpty()) return;
  plat::data::ControlsOff controls(detail);
  const WideString order = detail->IndexFieldNames();
  TDataSourceEvents events;
  if (source) SuspendDataSourceEvents(source, events);
  // Declared after the controls guard, so it runs before that guard is released: the old order and
  // the events are back before the controls are switched on again.
  plat::ScopeExit restore([&] {
    // A failure to set the old order is swallowed here, so that it neither escapes from the scope
    // exit nor keeps the data source events from being resumed below.
    try {
      detail->SetIndexFieldNames(order);
    } catch (const std::exception&) {
    }
    if (source) ResumeDataSourceEvents(source, events);
  });
  if (detail->FindField(u"FLAG")) detail->SetIndexFieldNames(u"FLAG");
  for (detail->First(); !detail->Eof(); detail->Next()) {
    try {
      // The row is put into edit before copy runs, so the copy callbacks find it changeable and
      // their own check for dsBrowse has nothing to do.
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
  // The function-local static registers the class once, on the first call; later calls answer the
  // same reference.
  static const plat::ClassInfo& info = RegisterDoubleClass();
  return info;
}

TdmDouble::TdmDouble(plat::Component* AOwner) : TdmSingle(AOwner) {}

// The contract is looked up from the owner and can be null, so callers test it before use.
TDoubleFormContract* TdmDouble::DoubleContract() const { return FDoubleContract.Of(Owner()); }

// ---- Life of the data module -----------------------------------------------------------------

void TdmDouble::DataModuleCreate(plat::Component* Sender) {
  // These defaults are set before the inherited handler runs, so that it already finds them in
  // place.
  SumIt = true;
  MakeClone = true;
  // Goes through the setter because that also derives FBodySeqField when the body keys are already
  // known; otherwise SetBodyKeys derives it later.
  SetIsBodySeq(true);
  FCloneVersion = u"3.1";
  FBodyModiMode = mmNone;
  CreateDualFoot = false;
  TdmSingle::DataModuleCreate(Sender);
  // The dapper exists only after the inherited create. Were SchemaFieldsMade to run during that
  // call, it would find FieldDapper null and skip it; the extraction below then takes the fields
  // present by now.
  FieldDapper = plat::Create<TQvFieldDapper>();
  FieldDapper->SetDataset(cdsBody1);
  HandBodyGridViewToDapper();
  if (cdsBody1) FieldDapper->ExtractFieldReadonlyProperty();
}

void TdmDouble::HandBodyGridViewToDapper() {
  TDoubleFormContract* form = DoubleContract();
  if (FieldDapper && form && form->BodyGridView()) FieldDapper->SetView(form->BodyGridView());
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
  // Takes the member pointer by reference, so the member itself is null after the release and a
  // null member is passed over.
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
  // The window binds its components only after it made its data module, so
  // the body grid's view is there by the time the documents open.
  HandBodyGridViewToDapper();
  // The result is kept, not returned at once: the body clone is made and indexed even when the
  // header did not open. The key lists are read and the body is opened only after a header that
  // did.
  const bool result = TdmSingle::OpenMainDataSet();
  if (cdsBody1) {
    CreateCloneDataSet(this, cdsBody1, FBody1Clone);
    SetCloneIndex(cdsBody1, FBody1Clone);
    // Starts a new clone generation, so that running sums and line number readings taken from the
    // earlier clone are not resumed on this one.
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
  // The line number field is the last body key: "A,B,C" gives "C". It is derived only while
  // FBodySeqField is empty, so a later key list does not replace it; switching IsBodySeq off and
  // on derives it again.
  if (Value != FBodyKeys) FBodyKeys = WideString(Value);
  if (FIsBodySeq && FBodySeqField.empty() && !FBodyKeys.empty())
    FBodySeqField = plat::Trim(GetToken(FBodyKeys, u",", GetTokenCount(FBodyKeys, u",")));
}

void TdmDouble::SetIsBodySeq(bool Value) {
  if (Value == FIsBodySeq) return;
  FIsBodySeq = Value;
  // Cleared in both directions: switched off, no line number field remains and DefaultBodyData
  // skips the numbering; switched on before the keys are known, the empty field lets SetBodyKeys
  // fill it.
  FBodySeqField.clear();
  if (Value && !FBodyKeys.empty())
    FBodySeqField = plat::Trim(GetToken(FBodyKeys, u",", GetTokenCount(FBodyKeys, u",")));
}

WideString TdmDouble::SeqFields() {
  // The result starts with SeqField and a comma. The text before SeqField in the header keys is
  // counted, and the body key at that position is added. When SeqField stands first the count is 0
  // and nothing follows the comma; when it is not in the list, the whole list is counted.
  WideString result = SeqField + u",";
  const std::size_t at = FHeadKeys.find(SeqField);
  const WideString before = at == WideString::npos ? FHeadKeys : FHeadKeys.substr(0, at);
  const int k = before.empty() ? 0 : GetTokenCount(before, u",");
  if (k > 0) result += plat::Trim(GetToken(FBodyKeys, u",", k));
  return result;
}

void TdmDouble::CopyHeadKeysToBody() {
  const std::vector<WideString> head = KeyNames(FHeadKeys), body = KeyNames(FBodyKeys);
  // Keys are paired by position and the shorter list ends the loop: with header keys "A,B" and
  // body keys "X,Y,Z", A goes to X and B to Y, while Z, the line number, keeps its value.
  for (std::size_t i = 0; i < head.size() && i < body.size(); ++i) {
    Field* from = cdsMain->FindField(head[i]);
    Field* to = cdsBody1->FindField(body[i]);
    if (!from || !to) continue;
    // Edit is called only from browse, because DefaultBodyData also comes here with a new row,
    // which must stay in insert. Posting is left to the caller.
    if (cdsBody1->State() == plat::data::dsBrowse) cdsBody1->Edit();
    to->SetValue(from->Value());
  }
}

void TdmDouble::SetKeyFromMain() {
  WalkRowsWithKeys(cdsBody1, dsBody1, [this] { CopyHeadKeysToBody(); });
  // The walk writes the keys with the body's events off, so the clone
  // learns of them here: a line posted again afterwards (its sub-detail
  // rows taking their keys from it) is found in the clone by its new keys.
  if (!cdsBody1->Active() || cdsBody1->IsEmpty()) return;
  FBodyModiMode = mmNone;
  // A failed copy raises, so that no caller goes on with a clone that may still hold the old keys.
  if (!CopyBodyToClone()) throw plat::Exception(u"SetKeyFromMain:Copy Body Clone Error!!");
}

void TdmDouble::SetFootKeyFromBody(ClientDataSet* xFoot) {
  if (!xFoot) return;
  const WideString name = xFoot->Name();
  int n = 1;
  // A name of seven characters, like "cdsFoot", keeps n at 1 and reads F11_KEY; a longer one takes
  // its last character as the number, so "cdsFoot2" reads F12_KEY. A renamed dataset can therefore
  // pick another key list.
  if (name.size() != 7) plat::TryStrToInt(name.substr(name.size() - 1), n);
  const std::vector<WideString> body = KeyNames(FBodyKeys);
  const std::vector<WideString> foot = KeyNames(Brain->Server().Value(u"F1" + plat::IntToStr(n) + u"_KEY"));
  // Every sub-detail row gets the keys of the body's current row, so the body must stand on the
  // parent row before the call. No data source is passed, so no events are suspended here.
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
  // Written as i + 1 < size because size() - 1 would wrap round for an empty list. The last key is
  // left out, since it takes the line number; a single key gets no filler at all.
  for (std::size_t i = 0; i + 1 < body.size(); ++i)
    if (Field* f = cdsBody1->FindField(body[i]); f && IsTextField(f)) SetFieldByString(f, kPlaceholder, false);
}

void TdmDouble::SetValueFromMain() {
  const int count = GetTokenCount(FLinkFields, u",");
  for (int i = 1; i <= count; ++i) {
    // Each token has the form "headerField->bodyField"; a token without the arrow is skipped, and
    // arrow + 2 steps over its two characters.
    const WideString pair = GetToken(FLinkFields, u",", i);
    const std::size_t arrow = pair.find(u"->");
    if (arrow == WideString::npos) continue;
    Field* from = cdsMain->FindField(plat::Trim(pair.substr(0, arrow)));
    Field* to = cdsBody1->FindField(plat::Trim(pair.substr(arrow + 2)));
    // Equal texts are skipped, so a body row in browse is not put into edit when nothing would
    // change.
    if (!from || !to || to->AsWideString() == from->AsWideString()) continue;
    if (cdsBody1->State() == plat::data::dsBrowse) cdsBody1->Edit();
    SetFieldByVariant(to, Variant(from->AsWideString()), true);
  }
}

void TdmDouble::DefaultBodyData() {
  // While the header is being inserted its keys are not final, so the row gets placeholders; with
  // a header already stored the real keys are copied at once.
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
  // Linked header values go in before the remembered ones. SetBodyRememberData fills only fields
  // that are still null, so a value from the header wins over one from the last row.
  SetValueFromMain();
  SetBodyRememberData();
}

void TdmDouble::GetCloneKeyValues(DataSet* DataSet, WideView FieldName, WideString& Result) {
  // Compares pointers: only the body clone has the kept largest number that NextCloneLineNumber
  // can continue from. Other datasets, and null, go to GetNextSeqNo.
  if (DataSet && DataSet == FBody1Clone)
    NextCloneLineNumber(FieldName, Result);
  else
    GetNextSeqNo(DataSet, FieldName, Result);
}

void TdmDouble::SetBodyRememberData() {
  TDoubleFormContract* form = DoubleContract();
  if (!form || !FBody1Clone || !FBody1Clone->Active() || FBody1Clone->IsEmpty()) return;
  const WideString remember = form->BodyRememberField();
  // The source row is the last one in the clone's own order, which need not be the row the user
  // was on. Moving the clone leaves the new body row current, but the clone stays on its last row.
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
  // Taken before the inherited call, which may change the flag. Only an edited row with a number
  // of 0 or more counts as stored; an inserted row, an empty flag or a negative one, which is
  // already marked, is left to the base.
  const bool stored = flag && DataSet->State() == plat::data::dsEdit &&
                      plat::TryStrToInt(plat::Trim(flag->AsString()), before) && before >= 0;
  TdmSingle::UpdateFlagField(DataSet);
  // The counter runs 0 to 999; the change that would wrap it to 0 leaves no
  // mark, so it is marked one past the end instead (stored as 1000, which
  // the next change wraps to -1).
  if (stored && flag->AsInteger() == 0) SetFieldByString(flag, plat::IntToStr(-((before % 1000) + 1)), false);
}

// ---- Totals hook, system columns, state -----------------------------------------------------------

void TdmDouble::onBodySumTotal() {
  // The header must be in edit before totals are written, since UpdateFromBody does nothing
  // otherwise. The check leaves a running insert or edit alone.
  if (!IsDataSetEditing(cdsMain)) cdsMain->Edit();
}

void TdmDouble::SetManagerFieldVisible(bool Value) {
  TdmSingle::SetManagerFieldVisible(Value);
  if (cdsBody1) ShowManagerFields(cdsBody1, Value);
}

namespace {

void StampNested(DataSet* row, const Variant& dataUser, const Variant& dataGroup, plat::Component* module) {
  // Works on the nested rows of the current row and calls itself for each of them, so it reaches
  // any depth. Closed, empty and read-only datasets are passed over together with what lies below
  // them.
  for (DataSet* nested : row->NestedDataSets()) {
    if (!nested->Active() || nested->IsEmpty() || nested->ReadOnly()) continue;
    plat::data::DataSource* source = nullptr;
    // Only a data source owned by this module has its events suspended; if it owns several on this
    // dataset, the last one found is used.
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
      // Deeper rows are stamped while this row is still in edit, and the row is posted after them.
      // Unlike in WalkRowsWithKeys, an exception ends the walk; the scope exit still resumes the
      // events.
      StampNested(nested, dataUser, dataGroup, module);
      nested->Post();
    }
  }
}

}  // namespace

void TdmDouble::UpdateManagerField() {
  Field* user = cdsMain->FindField(u"DataUser");
  Field* group = cdsMain->FindField(u"DataGroup");
  // The header row is only read. A field the header lacks is passed on as an empty Variant, which
  // is then written to the nested rows that do have that field.
  StampNested(cdsMain, user ? user->Value() : Variant(), group ? group->Value() : Variant(), this);
}

void TdmDouble::DoStateChange() {
  TDoubleFormContract* form = DoubleContract();
  // Only the browse phase switches multiple selection on; in other phases nothing is changed here,
  // so switching it off is not done by this method.
  if (!form || form->DataPhase() != dpBrowse) return;
  form->SetBodyDataMultiSelect(true);
  form->SetMultiSelOption(true);
}
