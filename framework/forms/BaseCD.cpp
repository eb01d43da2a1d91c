/*
 * Takes a window's main dataset from opening to closing and masks the fields that hold personal
 * data. OpenMainDataSet sets up cdsMain from Brain's values and hooks the data user check before
 * it opens the dataset; from then on the cdsMain handlers report to the owner through
 * BaseContract, with neutral answers when the owner doesn't fulfil the contract. Personal data
 * takes two calls in a fixed order: SetPIPFeildOutPutDisplay fetches the mask table, tags the
 * fields and notes their read-only state, and SetPISFieldReadOnly then works from those tags and
 * notes.
 */
#include "framework/forms/BaseCD.h"

#include <exception>
#include <vector>

#include "framework/forms/DmRadicalConnection.h"
#include "framework/forms/KnlBase.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// Twenty asterisks: what the personal-data check compares masked values with.
constexpr char16_t kPIPMask[] = u"********************";
// Serves both as the text added to the caption and as the text searched for there, so a second
// call doesn't add it again.
constexpr char16_t kPIPCaptionMark[] = u"內含個資資料";

// Guards reads such as row[1]: an array with bounds 0 to 1 passes for index 1, one with bounds 0
// to 0 doesn't.
bool ArrayHasIndex(const Variant& v, int i) {
  return plat::VarIsArray(v) && plat::VarArrayDimCount(v) == 1 && i >= plat::VarArrayLowBound(v, 1) &&
         i <= plat::VarArrayHighBound(v, 1);
}

const plat::ClassInfo& RegisterBaseClass() {
  using B = plat::ClassBuilder<TdmBase>;
  return B(u"TdmBase", TdmRadical::StaticClass()).Register();
}

}  // namespace

int TBaseFormContract::ZqCodeMessageDlg(WideView xMsg, plat::ui::MsgDlgType xDlgType,
                                        plat::ui::MsgDlgButtons xButtons) {
  return plat::ui::MessageDlg(xMsg, xDlgType, xButtons);
}

const plat::ClassInfo& TdmBase::StaticClass() {
  static const plat::ClassInfo& info = RegisterBaseClass();
  return info;
}

TdmBase::TdmBase(plat::Component* AOwner) : TdmRadical(AOwner) {
  // The newer audit columns are maintained by every base data module.
  DoNewManagerField = true;
}

// ---- The owner window -------------------------------------------------------------------

TBaseFormContract* TdmBase::BaseContract() const { return dynamic_cast<TBaseFormContract*>(Owner()); }

TDataPhase TdmBase::OwnerFormDataPhase() const {
  TBaseFormContract* f = BaseContract();
  return f ? f->DataPhase() : dpBrowse;
}

// The window's language comes first, then the login's; with neither the result stays empty.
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
  // Walks a copy of the component list, so a change to the list during Close can't upset the loop.
  // The datasets close before the connection they may depend on, and the inherited clean-up comes
  // last.
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList()))
    if (auto* ds = dynamic_cast<DataSet*>(c)) ds->Close();
  if (MIDAS && MIDAS->Connected()) MIDAS->Close();
  TdmRadical::DataModuleDestroy(Sender);
}

// ---- The main dataset ---------------------------------------------------------------------

bool TdmBase::OpenMainDataSet() {
  // Limits the rows of one packet, so it must be set before Open; cdsMainAfterScroll fetches
  // further packets when the end is reached.
  cdsMain->SetPacketRecords(Brain->MaxRecords());
  SeqTable = Brain->Server().Value(u"M11_TABLE");
  SetHeadKeys(Brain->Server().Value(u"M11_KEY"));
  TBaseFormContract* form = BaseContract();
  if (!(form && form->ManagerFieldsCheck())) AddManagerFields(cdsMain);
  const WideString dataUserField = Brain->DataUserFieldName();
  if (!dataUserField.empty())
    if (Field* f = cdsMain->FindField(dataUserField)) {
      // The field's own check is kept before it is replaced, so that DataUserFieldValidate can
      // still run it first. If that check throws, the value isn't copied to DataUser.
      FDataUserSourceOnValidate = f->OnValidate;
      f->OnValidate = plat::data::FieldNotifyEvent::Bind<&TdmBase::DataUserFieldValidate>(this);
    }
  cdsMain->Open();
  SetManagerFieldLabels(cdsMain, OwnerLanguage());
  return cdsMain->Active();
}

void TdmBase::DataUserFieldValidate(Field* Sender) {
  if (!FDataUserSourceOnValidate.Assigned()) return;
  FDataUserSourceOnValidate(Sender);
  Field* dataUser = cdsMain->FindField(u"DataUser");
  // The column that names the data user may be DataUser itself; writing it
  // again from its own check would never end.
  if (!dataUser || dataUser == Sender) return;
  SetFieldByVariant(dataUser, Variant(Sender->AsWideString()), true);
}

void TdmBase::SetHeadKeys(WideView Value) {
  // The comparison ignores case, as both stored lists are upper case: after "ma001" is stored as
  // "MA001", setting "Ma001" changes nothing.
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
  // An edit state entered in another phase, or under an owner without the contract, leaves the
  // flag field alone.
  if (OwnerFormDataPhase() == dpEdit) UpdateFlagField(DataSet);
}

void TdmBase::cdsMainAfterScroll(DataSet* DataSet) {
  // The window hears of the new record before more rows are fetched. An error in either step is
  // logged and held here, so it doesn't break off the scrolling.
  try {
    if (TBaseFormContract* form = BaseContract()) form->AfterScroll(DataSet);
    FetchNextPacketAtEof(DataSet, dsMain);
  } catch (const std::exception& e) {
    WriteAlertLog(ProgramIDForLog(), u"cdsMainAfterScroll error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TdmBase::cdsMainBeforePost(DataSet* DataSet) {
  TBaseFormContract* form = BaseContract();
  if (form && !form->CheckField(DataSet)) plat::Abort();
}

// ---- Personal data ------------------------------------------------------------------------

Variant TdmBase::GetPIPFeildOutPutData(WideView xValue) {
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
  int level = 0;
  // The level is the first element of the answer, as text: " 3 " is trimmed and accepted, while
  // "2" or "x" ends with the empty text.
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
      // The read-only state is noted now, before SetPISFieldReadOnly changes it, so that an insert
      // can open again only what was writable.
      marked.push_back(plat::VarArrayOf({Variant(f->FieldName()), Variant(f->ReadOnly())}));
      // The property is used as a tag: it holds the field's row number in the mask table, and
      // SetPISFieldReadOnly takes a filled one as the sign of a marked field.
      f->SetConstraintErrorMessage(plat::IntToStr(r));
      // A field with a display handler of its own keeps it, but is already tagged and noted above,
      // so the read-only rule still covers it.
      if (f->OnGetText.Assigned()) continue;
      if (dynamic_cast<plat::data::WideStringField*>(f))
        f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::PIPFeildGetText>(this);
      else if (dynamic_cast<plat::data::FloatField*>(f) || dynamic_cast<plat::data::BCDField*>(f) ||
               dynamic_cast<plat::data::IntegerField*>(f))
        f->OnGetText = plat::data::FieldGetTextEvent::Bind<&TdmRadical::NumPIPFeildGetText>(this);
    }
  }
  if (marked.empty()) {
    // Bounds 0 to -1 make an array without elements: it passes the VarIsArray test in
    // SetPISFieldReadOnly, whose loop then runs zero times.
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
      // Outside an insert each marked field is locked, also when the owner has no contract. During
      // an insert a field noted as writable is opened, and one that was read-only from the start
      // is left as it is.
      if (!inserting)
        f->SetReadOnly(true);
      else if (!entry[1].ToBool())
        f->SetReadOnly(false);
    }
  }
}
