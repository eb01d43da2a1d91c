/*
 * Opens and keeps the main dataset of a base window, marks personal-data fields and formats
 * numbers by the decimals of their category. Most answers come from the owner window through
 * BaseContract and from Brain; helpers fall back to plain defaults when there is no owner
 * contract. The text lists in NumberFields are parsed on demand by RefreshNumberLists, and what
 * they say of a field is kept per field until a list is assigned again. SetNumberFieldDisplay
 * hooks the entry and display handlers to the fields of open datasets and gathers the
 * currency-dependent ones in FAllNumberField, which SetNumberFieldDisplay2 then formats again.
 * SetPIPFeildOutPutDisplay has to run before SetPISFieldReadOnly, which works from the marks it
 * leaves.
 */
#include "framework/base/BaseCD.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

#include "framework/kernel/KnlBase.h"
#include "framework/transport/DmRadicalConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Locale.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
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

// Twenty asterisks: what the personal-data check compares masked values with.
constexpr char16_t kPIPMask[] = u"********************";
// Chinese for "contains personal data". It is added to the window's caption and also searched for
// there, so that a second run does not add it twice.
constexpr char16_t kPIPCaptionMark[] = u"內含個資資料";

// True only for a one-dimensional array whose bounds include i, so a row that is empty, scalar or
// too short is skipped instead of being indexed out of range.
bool ArrayHasIndex(const Variant& v, int i) {
  return plat::VarIsArray(v) && plat::VarArrayDimCount(v) == 1 && i >= plat::VarArrayLowBound(v, 1) &&
         i <= plat::VarArrayHighBound(v, 1);
}

// The categories whose decimals follow the document's currency or the
// module: their fields are formatted again on every button-state refresh.
bool CurrencyDependent(int category) { return (category >= 5 && category <= 15) || category >= 18; }

// The entry naming the dataset, else the last entry; nullptr for none.
const TFieldListEntry* EntryOfDataSet(const std::vector<TFieldListEntry>& entries, plat::WideView dataSet) {
  // The name is compared without case and the first match wins. The fallback to the last entry
  // lets a list written for one dataset serve the datasets it does not name.
  for (const TFieldListEntry& e : entries)
    if (plat::SameText(e.dataSet, dataSet)) return &e;
  return entries.empty() ? nullptr : &entries.back();
}

bool NamesField(const TFieldListEntry& entry, plat::WideView field) {
  for (const WideString& name : entry.fields)
    if (plat::SameText(name, field)) return true;
  return false;
}

WideString DataSetName(const Field* f) { return f && f->DataSet() ? f->DataSet()->Name() : WideString(); }

const plat::ClassInfo& RegisterBaseClass() {
  using B = plat::ClassBuilder<TdmBase>;
  return B(u"TdmBase", TdmRadical::StaticClass()).Register();
}

}  // namespace

// Splits a list such as "cdsMain:TC009;cdsBody1:TD008, TD011" into two entries, the second with
// the dataset cdsBody1 and the fields TD008 and TD011. Empty entries and empty names are dropped,
// and names are trimmed. The whole entry text is kept beside its parts because
// NumberFieldCategories searches in it.
std::vector<TFieldListEntry> FieldListEntries(WideView list) {
  std::vector<TFieldListEntry> out;
  const int count = GetTokenCount(list, u";");
  for (int i = 1; i <= count; ++i) {
    TFieldListEntry e;
    e.text = GetToken(list, u";", i);
    if (e.text.empty()) continue;
    e.dataSet = GetToken(e.text, u":", 1);
    const WideString fields = GetToken(e.text, u":", 2);
    const int names = GetTokenCount(fields, u",");
    for (int j = 1; j <= names; ++j) {
      WideString name = plat::Trim(GetToken(fields, u",", j));
      if (!name.empty()) e.fields.push_back(std::move(name));
    }
    out.push_back(std::move(e));
  }
  return out;
}

// A window without currencies inherits these defaults. The empty text makes NumberFieldGetText
// skip its currency lookup, and the static object keeps the returned reference valid after the
// call.
const WideString& TBaseFormContract::RecordCurrencyField() const {
  static const WideString none;
  return none;
}

const WideString& TBaseFormContract::CurrencyDecimalFields(int) const {
  static const WideString none;
  return none;
}

// An unassigned Variant is no array, which CheckCMSMF and NumberFieldGetText both test before they
// read a row.
const Variant& TBaseFormContract::CurrencyRows() const {
  static const Variant none;
  return none;
}

int TBaseFormContract::ZqCodeMessageDlg(WideView xMsg, plat::ui::MsgDlgType xDlgType,
                                        plat::ui::MsgDlgButtons xButtons) {
  return plat::ui::MessageDlg(xMsg, xDlgType, xButtons);
}

// The class is registered on the first call and only once, by the static's initialisation; the
// parent's StaticClass is called within it, so the parent is known first.
const plat::ClassInfo& TdmBase::StaticClass() {
  static const plat::ClassInfo& info = RegisterBaseClass();
  return info;
}

TdmBase::TdmBase(plat::Component* AOwner) : TdmRadical(AOwner) {
  // The newer audit columns are maintained by every base data module.
  DoNewManagerField = true;
}

// ---- The owner window -------------------------------------------------------------------

TBaseFormContract* TdmBase::BaseContract() const { return FBaseContract.Of(Owner()); }

// Without an owner contract the phase is dpBrowse, so code that acts only while editing or
// inserting does nothing.
TDataPhase TdmBase::OwnerFormDataPhase() const {
  TBaseFormContract* f = BaseContract();
  return f ? f->DataPhase() : dpBrowse;
}

// The window's own language comes first and Brain's stands in when that is empty; the result can
// still be empty when there is neither.
WideString TdmBase::OwnerLanguage() const {
  TBaseFormContract* f = BaseContract();
  WideString language = f ? f->FormLanguage() : WideString();
  if (language.empty() && Brain) language = Brain->Language();
  return language;
}

int TdmBase::OwnerMessageDlg(WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons) {
  if (TBaseFormContract* f = BaseContract()) return f->ZqCodeMessageDlg(xMsg, xDlgType, xButtons);
  return plat::ui::MessageDlg(xMsg, xDlgType, xButtons);
}

WideString TdmBase::ProgramIDForLog() const { return Brain ? Brain->ProgramID() : GetModuleBaseName(); }

// ---- Life of the data module ----------------------------------------------------------------

void TdmBase::DataModuleCreate(plat::Component* Sender) {
  TdmRadical::DataModuleCreate(Sender);
  FDataUserSourceOnValidate.Clear();
}

void TdmBase::DataModuleDestroy(plat::Component* Sender) {
  // The loop walks a copy of the component list, so that a handler run by a Close may change the
  // list itself. Datasets close while the connection is still open, and the inherited clean-up
  // comes last.
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList()))
    if (auto* ds = dynamic_cast<DataSet*>(c)) ds->Close();
  if (MIDAS && MIDAS->Connected()) MIDAS->Close();
  TdmRadical::DataModuleDestroy(Sender);
}

// ---- The main dataset ---------------------------------------------------------------------

bool TdmBase::OpenMainDataSet() {
  // Brain is used without a test from here on, so it must be set before this method is called.
  cdsMain->SetPacketRecords(Brain->MaxRecords());
  SeqTable = Brain->Server().Value(u"M11_TABLE");
  SetHeadKeys(Brain->Server().Value(u"M11_KEY"));
  TBaseFormContract* form = BaseContract();
  // A window that answers true to ManagerFieldsCheck keeps AddManagerFields from running.
  // Otherwise the fields are added here, while the dataset has not yet been opened by this method.
  if (!(form && form->ManagerFieldsCheck())) AddManagerFields(cdsMain);
  const WideString dataUserField = Brain->DataUserFieldName();
  if (!dataUserField.empty())
    if (Field* f = cdsMain->FindField(dataUserField)) {
      // The handler already on the field is kept aside and run first by DataUserFieldValidate, so
      // the check that belongs to the field still applies.
      FDataUserSourceOnValidate = f->OnValidate;
      f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmBase::DataUserFieldValidate>(this);
    }
  cdsMain->Open();
  SetManagerFieldLabels(cdsMain, OwnerLanguage());
  return cdsMain->Active();
}

void TdmBase::DataUserFieldValidate(Field* Sender) {
  // Without an earlier handler nothing is copied. With one, it runs before the copy, so a value it
  // rejects by throwing never reaches DataUser.
  if (!FDataUserSourceOnValidate.Assigned()) return;
  FDataUserSourceOnValidate(Sender);
  Field* dataUser = cdsMain->FindField(u"DataUser");
  // The column that names the data user may be DataUser itself; writing it
  // again from its own check would never end.
  if (!dataUser || dataUser == Sender) return;
  SetFieldByVariant(dataUser, Variant(Sender->AsWideString()), true);
}

// Both key lists are set together in upper case. The comparison ignores case, so giving the same
// keys again leaves FKeyFields as it is, even where it has been changed separately since.
void TdmBase::SetHeadKeys(WideView Value) {
  if (plat::SameText(Value, FHeadKeys)) return;
  FHeadKeys = plat::UpperCase(Value);
  FKeyFields = plat::UpperCase(Value);
}

void TdmBase::SetManagerFieldVisible(bool Value) { ShowManagerFields(cdsMain, Value); }

// ---- Handlers of cdsMain ---------------------------------------------------------------------

void TdmBase::cdsMainNewRecord(DataSet* DataSet) {
  UpdateFlagField(DataSet);
  DefaultData();
  ApplyMainDefaultData();
  InitRecordFields(DataSet);
}

void TdmBase::cdsMainAfterEdit(DataSet* DataSet) {
  // Only an edit begun in the window's edit phase touches the flag field; a dataset put into edit
  // during another phase, or without an owner contract, leaves it alone.
  if (OwnerFormDataPhase() == dpEdit) UpdateFlagField(DataSet);
}

void TdmBase::cdsMainAfterScroll(DataSet* DataSet) {
  try {
    // The window hears of the new record before the next packet is asked for. An exception from
    // its handler therefore also skips the fetch, and is logged instead of breaking the scroll.
    if (TBaseFormContract* form = BaseContract()) form->AfterScroll(DataSet);
    FetchNextPacketAtEof(DataSet, dsMain);
  } catch (const std::exception& e) {
    WriteAlertLog(ProgramIDForLog(), u"cdsMainAfterScroll error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TdmBase::cdsMainBeforePost(DataSet* DataSet) {
  TBaseFormContract* form = BaseContract();
  // A false answer from CheckField ends the post through Abort; without an owner contract the
  // record is posted unchecked.
  if (form && !form->CheckField(DataSet)) plat::Abort();
}

// ---- Personal data ------------------------------------------------------------------------

Variant TdmBase::GetPIPFeildOutPutData(WideView xValue) {
  // Each early return hands back this empty text, which is not an array; SetPIPFeildOutPutDisplay
  // takes that as a sign that there is nothing to mark.
  Variant result = Variant(WideString());
  if (!Brain) return result;
  const Variant user(Brain->UserID());
  const Variant program{WideString(xValue)};
  const Variant mask(kPIPMask);
  const Variant input = plat::VarArrayOf({user, user, program, mask, user, program, mask, user, program, mask});
  Variant output;
  if (!Brain->CheckValue(u"ADMMF", u"09", input, output)) return result;
  if (!plat::VarIsArray(output) || plat::VarArrayDimCount(output) != 1 ||
      plat::VarArrayHighBound(output, 1) < plat::VarArrayLowBound(output, 1))
    return result;
  // The first element of the answer must read as the number 3 or 4 for the table to be queried;
  // any other number, or text that is no number, ends here with the empty result.
  int level = 0;
  if (!plat::TryStrToInt(plat::Trim(plat::VarToStr(output[plat::VarArrayLowBound(output, 1)])), level) ||
      (level != 3 && level != 4))
    return result;
  Variant table;
  if (Brain->QueryData(u"PIPMC", u"01", plat::VarArrayOf({program, mask}), table)) result = table;
  return result;
}

void TdmBase::SetPIPFeildOutPutDisplay() {
  FPIPFeildOutPut = GetPIPFeildOutPutData(Brain ? Brain->ProgramID() : WideString());
  if (!plat::VarIsArray(FPIPFeildOutPut)) return;
  if (plat::ui::Form* owner = Owner() ? Owner()->AsForm() : nullptr)
    if (owner->Caption().find(kPIPCaptionMark) == WideString::npos)
      owner->SetCaption(owner->Caption() + u"-[" + kPIPCaptionMark + u"]");
  if (TBaseFormContract* form = BaseContract()) form->SetHavePISData(OwnerLanguage() == u"CHT");

  // One pair is kept for each marked field: its name and whether it is read-only at this moment.
  // SetPISFieldReadOnly later relies on the second part, so the state has to be taken before that
  // method locks the fields.
  std::vector<Variant> marked;
  const int low = plat::VarArrayLowBound(FPIPFeildOutPut, 1);
  const int high = plat::VarArrayHighBound(FPIPFeildOutPut, 1);
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    if (!ds || ds->Name().empty()) continue;
    for (int r = low; r <= high; ++r) {
      const Variant& row = FPIPFeildOutPut[r];
      if (!ArrayHasIndex(row, 1)) continue;
      Field* f = ds->FindField(plat::VarToStr(row[1]));
      if (!f) continue;
      marked.push_back(plat::VarArrayOf({Variant(f->FieldName()), Variant(f->ReadOnly())}));
      // The constraint message serves as a store here: it holds the row's index in FPIPFeildOutPut
      // as text. That it is not empty is also how SetPISFieldReadOnly recognises a marked field.
      f->SetConstraintErrorMessage(plat::IntToStr(r));
      // A display handler already on the field stays. SetNumberFieldDisplay respects an existing
      // one in the same way, so whichever method reaches a field first decides how it is shown.
      if (f->OnGetText.Assigned()) continue;
      if (dynamic_cast<plat::data::WideStringField*>(f))
        f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::PIPFeildGetText>(this);
      else if (dynamic_cast<plat::data::FloatField*>(f) || dynamic_cast<plat::data::BCDField*>(f) ||
               dynamic_cast<plat::data::IntegerField*>(f))
        f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::NumPIPFeildGetText>(this);
    }
  }
  if (marked.empty()) {
    // Bounds 0 to -1 make an array without elements: it passes the array test in
    // SetPISFieldReadOnly, and the loop there then has nothing to do.
    FPIPFeildReadOnly = plat::VarArrayCreate({{0, -1}});
    return;
  }
  FPIPFeildReadOnly = plat::VarArrayCreate({{0, static_cast<int>(marked.size()) - 1}});
  for (std::size_t i = 0; i < marked.size(); ++i) FPIPFeildReadOnly[static_cast<int>(i)] = marked[i];
}

void TdmBase::SetPISFieldReadOnly() {
  if (!plat::VarIsArray(FPIPFeildOutPut) || !plat::VarIsArray(FPIPFeildReadOnly)) return;
  TRadicalFormContract* form = OwnerContract();
  const bool inserting = form && form->PIS_DataPhase() == u"Insert";
  const int low = plat::VarArrayLowBound(FPIPFeildReadOnly, 1);
  const int high = plat::VarArrayHighBound(FPIPFeildReadOnly, 1);
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    auto* ds = dynamic_cast<ClientDataSet*>(c);
    if (!ds || ds->Name().empty()) continue;
    for (int i = low; i <= high; ++i) {
      const Variant& entry = FPIPFeildReadOnly[i];
      if (!ArrayHasIndex(entry, 1)) continue;
      Field* f = ds->FindField(plat::VarToStr(entry[0]));
      if (!f || f->ConstraintErrorMessage().empty()) continue;
      // Outside an insert each marked field is locked. During an insert it is opened again only if
      // it was writable when it was marked, so a field that was read-only from the start stays so.
      // Without an owner form the fields are locked.
      if (!inserting)
        f->SetReadOnly(true);
      else if (!entry[1].ToBool())
        f->SetReadOnly(false);
    }
  }
}

// ---- Numeric display formats ----------------------------------------------------------------

void TdmBase::SetNumberFieldDisplay() {
  // These seven categories have fixed decimals, and they are the ones CurrencyDependent leaves
  // out; the others keep whatever length has been put into NumberLength elsewhere.
  NumberLength[0] = 0;
  NumberLength[1] = 1;
  NumberLength[2] = 2;
  NumberLength[3] = 3;
  NumberLength[4] = 4;
  NumberLength[16] = 5;
  NumberLength[17] = 6;
  const bool grouped = Brain && Brain->GetKeyValue(u"SYS031") == u"Y";
  const WideString displayFormat(NumberFieldDisplayFormat());
  const WideString editFormat(NumberFieldEditFormat());
  for (int i = 0; i < c_iNumberCategoryCount; ++i) {
    for (const TFieldListEntry& entry : FieldListEntries(NumberFields[i].Text())) {
      plat::Component* c = FindComponent(entry.dataSet);
      auto* ds = dynamic_cast<DataSet*>(c);
      // Datasets open one after another as a window starts; the fields of a
      // closed one have nothing to format yet, and neither have later ones.
      if (!c || (ds && !ds->Active())) return;
      // A component of that name which is not a dataset is passed over, whereas a missing
      // component or a closed dataset ends the whole run. The method can be called again once more
      // datasets are open, since fields done before are recognised by their entry handler.
      if (!ds) continue;
      WideString collected;
      {
        plat::data::ControlsOff off(ds);
        for (const WideString& name : entry.fields) {
          Field* f = ds->FindField(name);
          // A field that has its entry handler was handled before, or
          // belongs to a kind of its own.
          if (!f || f->OnSetText.Assigned()) continue;
          f->OnSetText = plat::data::FieldSetTextEvent::Bind<&TdmBase::NumberFieldSetText>(this);
          if (CurrencyDependent(i)) collected += collected.empty() ? entry.dataSet + u":" + name : u"," + name;
          if (grouped && dynamic_cast<plat::data::NumericField*>(f)) {
            f->SetDisplayFormat(CutCurrentNumber(f, displayFormat, NumberLength[i]));
            f->SetEditFormat(CutCurrentNumber(f, editFormat, NumberLength[i]));
          }
          if (!f->OnGetText.Assigned())
            f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmBase::NumberFieldGetText>(this);
        }
      }
      // Entries are joined in the form FieldListEntries reads, for example
      // "cdsBody1:TD008,TD011;cdsMain:TC029". Only fields hooked in this run are added, so
      // repeated calls do not list a field twice.
      if (!collected.empty()) FAllNumberField += (FAllNumberField.empty() ? u"" : u";") + collected;
    }
  }
}

void TdmBase::SetNumberFieldDisplay2() {
  const WideString displayFormat(NumberFieldDisplayFormat());
  const WideString editFormat(NumberFieldEditFormat());
  for (const TFieldListEntry& entry : FieldListEntries(FAllNumberField)) {
    auto* ds = dynamic_cast<DataSet*>(FindComponent(entry.dataSet));
    if (!ds) continue;
    plat::data::ControlsOff off(ds);
    for (const WideString& name : entry.fields)
      if (Field* f = ds->FindField(name)) {
        // The length -1 has CutCurrentNumber look the decimals up through the field's categories,
        // so values changed in NumberLength since the last call take effect.
        f->SetDisplayFormat(CutCurrentNumber(f, displayFormat, -1));
        f->SetEditFormat(CutCurrentNumber(f, editFormat, -1));
      }
  }
}

namespace {
// One sequence for every list: a list given anew never takes a stamp
// another list, or this one before, was parsed under.
std::atomic<std::uint64_t> numberListStamps{0};
}  // namespace

TNumberFieldList& TNumberFieldList::operator=(plat::WideView text) {
  text_.assign(text);
  // Even an assignment of the same text takes a new stamp and so causes one new parse.
  stamp_ = ++numberListStamps;
  return *this;
}

std::uint64_t TNumberFieldList::LatestStamp() { return numberListStamps.load(); }

void TdmBase::RefreshNumberLists() {
  // The latest stamp is compared first, which makes the usual call, with no list changed, cost one
  // comparison instead of a walk through the categories.
  const std::uint64_t latest = TNumberFieldList::LatestStamp();
  if (latest == FNumberListsSeen) return;
  FNumberListsSeen = latest;
  for (int i = 0; i < c_iNumberCategoryCount; ++i) {
    TParsedNumberList& list = FNumberLists[i];
    if (list.parsed && list.stamp == NumberFields[i].Stamp()) continue;
    list.stamp = NumberFields[i].Stamp();
    list.entries = FieldListEntries(NumberFields[i].Text());
    list.upperTexts.clear();
    list.upperNames.clear();
    for (const TFieldListEntry& entry : list.entries) {
      list.upperTexts.push_back(plat::UpperCase(entry.text));
      std::vector<WideString>& names = list.upperNames.emplace_back();
      for (const WideString& name : entry.fields) names.push_back(plat::UpperCase(name));
    }
    list.parsed = true;
    // One changed list can alter what is known of any field, so the kept answers are dropped as a
    // whole.
    FNumberFieldCategories.clear();
  }
}

// The field must belong to a dataset, as its name is read without a test; callers check that
// first.
const TdmBase::TNumberFieldCategories& TdmBase::NumberFieldCategories(const Field& f) {
  RefreshNumberLists();
  const WideString& dataSet = f.DataSet()->Name();
  TNumberFieldCategories& found = FNumberFieldCategories[&f];
  // The key is the field's address, which a later field may reuse after this one is gone, and
  // names can change. The kept answer therefore counts only while both names still match.
  if (found.known && found.dataSet == dataSet && found.field == f.FieldName()) return found;
  found = TNumberFieldCategories{true, dataSet, f.FieldName(), 0, -1};
  // Containment, not equality: a category names its fields loosely.
  const WideString upperDataSet = plat::UpperCase(dataSet);
  const WideString upperField = plat::UpperCase(f.FieldName());
  for (int i = 0; i <= 10; ++i) {
    const TParsedNumberList& list = FNumberLists[i];
    for (std::size_t e = 0; e < list.entries.size(); ++e) {
      if (list.upperTexts[e].find(upperDataSet) == WideString::npos) continue;
      bool named = false;
      // The listed name has to contain the field's name, not the reverse: a field TD00 is
      // mentioned by a listed TD008, but a field TD0081 is not.
      for (const WideString& name : list.upperNames[e]) named = named || name.find(upperField) != WideString::npos;
      if (named) {
        // Bit i stands for category i, so a field mentioned in categories 2 and 7 gets 4 + 128 =
        // 132. MentionedLength reads the bits from the lowest up.
        found.mentioned |= std::uint32_t{1} << i;
        break;
      }
    }
  }
  // This second search wants exact names, apart from case, and goes through all categories. The
  // first one that lists the field sets the rounding in NumberFieldSetText, while the bits above
  // set only the formats.
  for (int i = 0; i < c_iNumberCategoryCount && found.listed < 0; ++i) {
    const std::vector<TFieldListEntry>& entries = FNumberLists[i].entries;
    const TFieldListEntry* entry = nullptr;
    for (const TFieldListEntry& e : entries)
      if (plat::SameText(e.dataSet, dataSet)) {
        entry = &e;
        break;
      }
    // The detail dataset of a change-request window takes the body's
    // decimals.
    if (!entry && plat::SameText(dataSet, u"cdsMDFMain") && !entries.empty() &&
        plat::SameText(entries.back().dataSet, u"cdsBody1"))
      entry = &entries.back();
    if (entry && NamesField(*entry, f.FieldName())) found.listed = i;
  }
  return found;
}

int TdmBase::MentionedLength(const TNumberFieldCategories& categories) const {
  // The first category that mentions the field wins, unless its decimals
  // are 10, which lets a later one speak.
  int len = 10;
  for (int i = 0; i <= 10 && len == 10; ++i)
    if (categories.mentioned & (std::uint32_t{1} << i)) len = NumberLength[i];
  return len;
}

namespace {

// The format cut to len decimals; 10 or more keeps it.
WideString CutFormat(WideView format, int len) {
  // For "#,##0.0000" and 2 decimals the result is "#,##0.00". The point is written even with 0
  // decimals, giving "#,##0.", and a negative length counts as 0. Text after a second point is
  // dropped.
  if (len >= 10) return WideString(format);
  const std::size_t dot = format.find(u'.');
  const WideView whole = dot == WideView::npos ? format : format.substr(0, dot);
  const WideView rest = dot == WideView::npos ? WideView() : format.substr(dot + 1);
  const WideView decimals = rest.substr(0, rest.find(u'.'));
  WideString cut;
  const WideView kept = decimals.substr(0, static_cast<std::size_t>(std::max(len, 0)));
  cut.reserve(whole.size() + 1 + kept.size());
  cut.append(whole).append(1, u'.').append(kept);
  return cut;
}

}  // namespace

WideString TdmBase::CutCurrentNumber(Field* xField, WideView xFormat, int xLen) {
  try {
    if (xLen == -1) {
      if (!xField || !xField->DataSet()) return WideString(xFormat);
      xLen = MentionedLength(NumberFieldCategories(*xField));
    }
    return CutFormat(xFormat, xLen);
  } catch (const std::exception&) {
    return WideString(xFormat);
  }
}

// Remembers the last cut for each slot, 0 for the display and 1 for the edit format, because
// number entry asks for the same one over and over. The reference returned changes with the next
// call that cuts anew for the same slot.
const WideString& TdmBase::CutFormatKept(int which, plat::WideView format, int len) {
  TCutFormat& kept = FCutFormats[which];
  if (kept.len != len || kept.source != format) {
    kept.cut = CutFormat(format, len);
    kept.source.assign(format);
    kept.len = len;
  }
  return kept.cut;
}

void TdmBase::NumberFieldSetText(Field* Sender, const WideString& Text) {
  DataSet* ds = Sender->DataSet();
  // A field of no dataset keeps the formats as they are handed in.
  const TNumberFieldCategories* categories = ds ? &NumberFieldCategories(*Sender) : nullptr;
  const int len = categories ? MentionedLength(*categories) : 10;
  Sender->SetDisplayFormat(CutFormatKept(0, NumberFieldDisplayFormat(), len));
  Sender->SetEditFormat(CutFormatKept(1, NumberFieldEditFormat(), len));
  // Outside edit and insert only the formats are brought up to date; the text is not written to
  // the field.
  if (!ds || (ds->State() != plat::data::dsEdit && ds->State() != plat::data::dsInsert)) return;
  if (const int i = categories->listed; i >= 0) {
    const plat::WideChar separator = plat::Locale().thousandSeparator;
    // Rules write numbers by the thousand, nearly all without a separator.
    const bool separated = separator != 0 && Text.find(separator) != WideString::npos;
    const WideString cleaned = plat::Trim(
        separated ? ReplaceTextW(Text, WideView(&separator, 1), u"", false, rtReplaceAll | rtIgnoreCase) : Text);
    // Empty or unreadable text is stored as 0. With a comma as separator and two decimals,
    // "1,234.567" is cleaned to "1234.567" and stored as 1234.57.
    double value = 0;
    if (!cleaned.empty() && !plat::TryStrToFloat(cleaned, value)) value = 0;
    value = RoundFloat(value, NumberLength[i]);
    // A rounded value below 10^15 has at most fifteen digits, which its
    // text gives back exactly: a float field takes it as its text would
    // give it, without the text.
    if (Sender->DataType() == plat::data::ftFloat && std::isfinite(value) && std::fabs(value) < 1e15) {
      SetFieldByVariant(Sender, Variant(value), false);
      return;
    }
    SetFieldByVariant(Sender, Variant(plat::FloatToStr(value)), false);
    return;
  }
  // A field no category lists takes the text as it would without this
  // handler: dropping what the user typed would lose it unseen.
  Sender->SetAsString(Text);
}

void TdmBase::NumberFieldGetText(Field* Sender, WideString& Text, bool) {
  TBaseFormContract* form = BaseContract();
  const WideString dataSet = DataSetName(Sender);
  Variant rates;
  if (form && Sender->DataSet() && !Sender->IsNull() && !form->RecordCurrencyField().empty()) {
    const std::vector<TFieldListEntry> entries = FieldListEntries(form->RecordCurrencyField());
    // The entry says which field of the record holds its currency code. For a dataset the list
    // does not name, the last entry's field is looked for in that dataset, and no rates apply if
    // it is not there.
    const TFieldListEntry* entry = EntryOfDataSet(entries, dataSet);
    Field* currency = entry && !entry->fields.empty() ? Sender->DataSet()->FindField(entry->fields.front()) : nullptr;
    const Variant& rows = form->CurrencyRows();
    if (currency && !currency->IsNull() && plat::VarIsArray(rows)) {
      const WideString code = currency->AsWideString();
      for (int r = plat::VarArrayLowBound(rows, 1); r <= plat::VarArrayHighBound(rows, 1); ++r) {
        const Variant& row = rows[r];
        if (!ArrayHasIndex(row, 5) || plat::VarToStr(row[0]) != code) continue;
        // The row's first element, the code, is left out, so row[1] becomes rates[0]. The loop
        // goes on, and a later row with the same code would replace this one.
        rates = plat::VarArrayOf({row[1], row[2], row[3], row[4], row[5]});
      }
    }
  }
  if (!plat::VarIsArray(rates)) {
    // The value goes through its shortest decimal text so that a binary
    // remainder does not show as a last digit.
    const double value = Sender->IsNull() ? 0.0 : plat::StrToFloat(plat::FloatToStr(Sender->AsFloat()));
    Text = plat::FormatFloat(NumberFieldDisplayFormat(), value);
    return;
  }
  // List k takes its decimals from rates[k + 1], which is the row's element k + 2: a field in list
  // 0 uses row[2], one in list 3 uses row[5]. The first list that names the field decides.
  for (int k = 0; k <= 3; ++k) {
    const WideString& list = form->CurrencyDecimalFields(k);
    if (list.empty()) continue;
    const std::vector<TFieldListEntry> entries = FieldListEntries(list);
    const TFieldListEntry* entry = EntryOfDataSet(entries, dataSet);
    if (!entry || !NamesField(*entry, Sender->FieldName())) continue;
    try {
      Text = plat::FormatFloat(CutCurrentNumber(Sender, NumberFieldDisplayFormat(), rates[k + 1].ToInt()),
                               Sender->AsFloat());
    } catch (const std::exception&) {
      Text = u"0";
    }
    return;
  }
  // A currency was found but none of the four lists names the field, so its own display format
  // applies.
  Text = plat::FormatFloat(Sender->DisplayFormat(), Sender->AsFloat());
}

bool TdmBase::CheckCMSMF(Field* xField, WideView, WideView, const Variant&, Variant& xOut, WideView xDataBase) {
  TBaseFormContract* form = BaseContract();
  // Answers from the window's currency rows alone. For an empty code, a named database or no owner
  // contract it returns false and leaves xOut untouched.
  if (!xField || xField->IsNull() || xField->AsWideString().empty() || !xDataBase.empty() || !form) return false;
  const Variant& rows = form->CurrencyRows();
  if (!plat::VarIsArray(rows) || plat::VarArrayHighBound(rows, 1) < plat::VarArrayLowBound(rows, 1)) return false;
  const WideString code = xField->AsWideString();
  for (int r = plat::VarArrayLowBound(rows, 1); r <= plat::VarArrayHighBound(rows, 1); ++r) {
    const Variant& row = rows[r];
    if (!ArrayHasIndex(row, 5) || plat::VarToStr(row[0]) != code) continue;
    // The same five values in the same order as the rates in NumberFieldGetText, without the code
    // in front; here the first matching row is taken.
    xOut = plat::VarArrayOf({row[1], row[2], row[3], row[4], row[5]});
    return true;
  }
  return false;
}
