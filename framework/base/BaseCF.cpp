/*
 * Runs the common life of a maintenance window around one main client dataset, from creation and
 * rights to adding, editing, deleting, cancelling and closing. Button clicks and keys lead to the
 * DoMy operations, which move the dataset and then call SetDataPhase; that sets the phase, the
 * status text, the buttons and the read-only personal fields. SetButtomState derives the buttons
 * from the dataset's state, the work style and the rights flags, which AfterScroll may choose anew
 * for each record. The required-field list is a text that is parsed on every use and edited in
 * place.
 */
#include "framework/base/BaseCF.h"

#include <exception>

#include "framework/kernel/KnlBase.h"
#include "framework/qbe/QBECF.h"
#include "framework/transport/DmRadicalConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/Styles.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// Name and fields of one field-list entry ("cdsMain:TC001,TC002").
struct ListEntry {
  // Kept exactly as written, because AddRequiredFields and RemoveRequiredFields search the list
  // for this text to replace the entry.
  WideString text;
  WideString dataSet;
  // Stays one comma-separated text, so that fields can be appended or cut out without putting the
  // list together again.
  WideString fields;
};

// Tokens are numbered from 1. "cdsMain:TC001,TC002;cdsBody1:TD003" gives two entries, the first
// with data set cdsMain and fields "TC001,TC002".
std::vector<ListEntry> Entries(WideView list) {
  std::vector<ListEntry> out;
  const int count = GetTokenCount(list, u";");
  for (int i = 1; i <= count; ++i) {
    ListEntry e;
    e.text = GetToken(list, u";", i);
    // AddRequiredFields on an empty list yields ";cdsMain:TC001", so an empty token in front is
    // normal and must not become an entry.
    if (e.text.empty()) continue;
    e.dataSet = GetToken(e.text, u":", 1);
    e.fields = GetToken(e.text, u":", 2);
    out.push_back(std::move(e));
  }
  return out;
}

// Deletes the first occurrence of what from text; false when there is none.
bool RemoveFirst(WideString& text, WideView what) {
  // An empty search text would be found at position 0 and reported as removed although nothing was
  // cut.
  if (what.empty()) return false;
  const std::size_t at = text.find(what);
  if (at == WideString::npos) return false;
  text.erase(at, what.size());
  return true;
}

// Publishes the window's properties by name. DataPhase is written through SetDataPhase, so setting
// the property also updates the controls, while AlreadyFormShow has a getter only.
const plat::ClassInfo& RegisterBaseForm() {
  using B = plat::ClassBuilder<TfrmBase>;
  using F = TfrmBase;
  // Asking for the parent's class information here makes sure that TfrmRadical is registered
  // before this class.
  return B(u"TfrmBase", TfrmRadical::StaticClass())
      .Enumeration(
          u"DataPhase", {u"dpBrowse", u"dpEdit", u"dpInsert", u"dpDesign"}, [](const F& f) { return f.FDataPhase; },
          [](F& f, TDataPhase v) { f.SetDataPhase(v); })
      .Boolean(u"OneRec", &F::OneRec, &F::SetOneRec)
      .Boolean(u"SaveError", &F::SaveError, &F::SetSaveError)
      .Boolean(u"AlreadyFormShow", &F::AlreadyFormShow)
      .Text(
          u"ViewItemField", [](const F& f) { return f.FViewItemField; },
          [](F& f, const WideString& v) { f.FViewItemField = v; })
      .Boolean(
          u"ViewItem", [](const F& f) { return f.FViewItem; }, [](F& f, bool v) { f.FViewItem = v; })
      .Boolean(
          u"AllowDirectOpenF2Window", [](const F& f) { return f.FAllowDirectOpenF2Window; },
          [](F& f, bool v) { f.FAllowDirectOpenF2Window = v; })
      .Text(
          u"PriceFields", [](const F& f) { return f.FPriceFields; },
          [](F& f, const WideString& v) { f.FPriceFields = v; })
      .Text(
          u"MoneyFields", [](const F& f) { return f.FMoneyFields; },
          [](F& f, const WideString& v) { f.FMoneyFields = v; })
      .Text(
          u"MultiUnitFields", [](const F& f) { return f.FMultiUnitFields; },
          [](F& f, const WideString& v) { f.FMultiUnitFields = v; })
      .Text(
          u"MOCMultiUnitFields", [](const F& f) { return f.FMOCMultiUnitFields; },
          [](F& f, const WideString& v) { f.FMOCMultiUnitFields = v; })
      .Boolean(
          u"IsAddRequiredFieldsFromADMMD", [](const F& f) { return f.FIsAddRequiredFieldsFromADMMD; },
          [](F& f, bool v) { f.FIsAddRequiredFieldsFromADMMD = v; })
      .Boolean(
          u"IsAddPriceFieldsFromADMMD", [](const F& f) { return f.FIsAddPriceFieldsFromADMMD; },
          [](F& f, bool v) { f.FIsAddPriceFieldsFromADMMD = v; })
      .Boolean(
          u"IsAddMoneyFieldsFromADMMD", [](const F& f) { return f.FIsAddMoneyFieldsFromADMMD; },
          [](F& f, bool v) { f.FIsAddMoneyFieldsFromADMMD = v; })
      .Boolean(
          u"IsZqSimpleBodyCF", [](const F& f) { return f.FIsZqSimpleBodyCF; },
          [](F& f, bool v) { f.FIsZqSimpleBodyCF = v; })
      .Boolean(
          u"ManagerFieldsCheck", [](const F& f) { return f.FManagerFieldsCheck; },
          [](F& f, bool v) { f.FManagerFieldsCheck = v; })
      .Register();
}

// Design right letter other than "N": an administrator, or a company or
// personal design right.
bool MayDesign(const TfrmBase& f) {
  return f.IsSuperUser() || f.FAppPower.Contains(DesignCompany) || f.FAppPower.Contains(DesignPersonal);
}

}  // namespace

// Replaces only the first occurrence, matched with exact case, and trims the result in every case.
// When old and new differ in letter case alone, nothing is replaced. Works on a copy, so a caller
// may pass the very text it assigns the result to.
WideString ReplaceFirstAndTrim(WideView xText, WideView xOld, WideView xNew) {
  WideString text(xText);
  if (!plat::SameText(xOld, xNew) && !xOld.empty()) {
    const std::size_t at = text.find(xOld);
    if (at != WideString::npos) text.replace(at, xOld.size(), xNew);
  }
  return plat::Trim(text);
}

// ---- Class information ------------------------------------------------------------

const plat::ClassInfo& TfrmBase::StaticClass() {
  // The static local runs the registration once, on the first call; later calls return the same
  // record.
  static const plat::ClassInfo& info = RegisterBaseForm();
  return info;
}

TfrmBase::TfrmBase(Component* AOwner) : TfrmRadical(AOwner) {}

TfrmBase::~TfrmBase() = default;

// Null when there is no data module or when it does not derive from TdmBase; callers have to test
// the result.
TdmBase* TfrmBase::BaseDM() const { return dynamic_cast<TdmBase*>(FDM); }

// Null whenever BaseDM is null, so the record operations must allow for a window without a main
// dataset.
ClientDataSet* TfrmBase::MainDataSet() const {
  TdmBase* dm = BaseDM();
  return dm ? dm->cdsMain : nullptr;
}

// ---- Creation and set-up ---------------------------------------------------------------

void TfrmBase::FormCreate(Component* Sender) {
  TfrmRadical::FormCreate(Sender);
  // Must be false before SetPowerFlags below, which otherwise would refresh the buttons of a
  // window that is not shown yet.
  FAlreadyFormShow = false;
  FBodyFixedCols = -1;
  FDefaultBodyFixedCols = -1;
  SetPowerFlags();
  FisDeleteMain = false;
  FIsAddRequiredFieldsFromADMMD = true;
  FIsAddPriceFieldsFromADMMD = true;
  FIsAddMoneyFieldsFromADMMD = true;
  // Holds back the currency formats in SetButtomState until SetDataPhase has run for the first
  // time.
  FDoSetDataPhase = false;
  FGridSetting.Clear();
  FUserPageSetting.Clear();
  FNewUserPageSetting.Clear();
  if (dxRibbon1 && RbTabOften) dxRibbon1->SetActiveTab(RbTabOften);
  FSimpleBodyDlgFormList.clear();
  FMultiHeadCanLoadGridSetting = false;
  FMultiStreamStr.clear();
}

void TfrmBase::SetEnviroment() {
  TfrmRadical::SetEnviroment();
  FViewItem = true;
  FSaveError = false;
}

void TfrmBase::FormShow(Component* Sender) {
  // Set before the inherited handler, so that phase or rights changes made while it runs already
  // refresh the buttons.
  FAlreadyFormShow = true;
  TfrmRadical::FormShow(Sender);
  // The grids' rows read in the dictionary's font, as the window's own text
  // does; the styles keep their colours.
  if (!DDCenter || DDCenter->FontName().empty()) return;
  for (plat::ui::Style* style : {cxStyle_odd, cxStyle_Selected, cxStyle_InActive, cxStyle_Content}) {
    // The font is changed in a copy and set back whole, so traits other than name and size stay as
    // the style had them.
    plat::ui::Font font = style->GetFont();
    font.name = DDCenter->FontName();
    font.size = DDCenter->FontSize();
    style->SetFont(font);
  }
}

void TfrmBase::FormActivate(Component* Sender) { TfrmRadical::FormActivate(Sender); }

void TfrmBase::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  TfrmRadical::FormClose(Sender, Action);
  // Only a query window owned by this window is freed here. The pointer is cleared with it, since
  // DoMyRefresh reads the condition through it.
  if (FQbeForm && FQbeForm->Owner() == this) {
    FQbeForm->Free();
    FQbeForm = nullptr;
  }
}

void TfrmBase::SetAllClassName() { TfrmRadical::SetAllClassName(); }

// ---- Data phase ---------------------------------------------------------------------------

void TfrmBase::SetDataPhase(TDataPhase Value) {
  FDataPhase = Value;
  switch (Value) {
    case dpBrowse:
      EnableCtrls(plat::data::dsBrowse);
      FPIS_DataPhase = u"Browse";
      break;
    case dpEdit:
      EnableCtrls(plat::data::dsEdit);
      FPIS_DataPhase = u"Edit";
      break;
    case dpInsert:
      EnableCtrls(plat::data::dsInsert);
      FPIS_DataPhase = u"Insert";
      break;
    // Design leaves the controls and the FPIS_DataPhase text as the previous phase set them.
    case dpDesign: break;
  }
  if (TdmBase* dm = BaseDM()) dm->SetPISFieldReadOnly();
  // The currency rows are loaded when they are still empty, so later phase changes reuse them.
  if (!plat::VarIsArray(FALLCMSMF) && FALLCMSMF.IsEmpty()) LoadALLCMSMF();
  // Raised last: during the first call SetButtomState still skips the currency formats, because
  // the rows are loaded only after EnableCtrls.
  FDoSetDataPhase = true;
}

// A state other than browse or edit reads as insert; EnableCtrls lets only those three through.
WideString TfrmBase::PhaseText(plat::data::DataSetState Value) {
  const char16_t* english = Value == plat::data::dsBrowse ? u"Browse"
                            : Value == plat::data::dsEdit ? u"Edit"
                                                          : u"Insert";
  const char16_t* chinese = Value == plat::data::dsBrowse ? u"瀏覽" : Value == plat::data::dsEdit ? u"修改" : u"新增";
  if (FLanguage != u"CHT") return english;
  // On code page 950, Traditional Chinese, the text is converted first if HaveChanged says so. For
  // dsEdit the result is the converted form of the Chinese word, and "Edit" for a language other
  // than CHT.
  if (plat::Locale().ansiCodePage == 950 && HaveChanged())
    return plat::VarToStr(StrTransCode(ZqFormCore::UIChangeType(), Variant(WideString(chinese))));
  return chinese;
}

void TfrmBase::EnableCtrls(plat::data::DataSetState Value) {
  // An embedded window touches neither the status bar nor the buttons from here.
  if (FEmbed) return;
  const bool known = Value == plat::data::dsBrowse || Value == plat::data::dsEdit || Value == plat::data::dsInsert;
  if (known && Status && Status->PanelCount() > 0) Status->Panels(0)->SetText(PhaseText(Value));
  // An insert does not refresh the buttons here; AfterScroll reaches SetButtomState through
  // SetPowerFlags.
  if (FAlreadyFormShow && Value != plat::data::dsInsert) SetButtomState();
}

// ---- Rights ------------------------------------------------------------------------------

void TfrmBase::TakeRecordRights(TPowerOption edit, TPowerOption del, TPowerOption confirm, TPowerOption unconfirm,
                                TPowerOption invalid) {
  // The caller passes one family of rights, Base, Group or Other. All five flags are replaced
  // together, so none is left over from the previous record.
  EditPower = FAppPower.Contains(edit);
  DeletePower = FAppPower.Contains(del);
  ConfirmPower = FAppPower.Contains(confirm);
  UnConfirmPower = FAppPower.Contains(unconfirm);
  InvalidPower = FAppPower.Contains(invalid);
}

void TfrmBase::SetPowerFlags() {
  QueryPower = FAppPower.Contains(BaseQuery);
  MoneyPower = FAppPower.Contains(BaseMoney);
  MoneyReadOnly = FAppPower.Contains(BaseMoneyReadOnly);
  PricePower = FAppPower.Contains(BasePrice);
  PriceReadOnly = FAppPower.Contains(BasePriceReadOnly);
  AddPower = FAppPower.Contains(BaseAdd);
  OutputPower = FAppPower.Contains(BaseOutput);
  ExportOutPower = FAppPower.Contains(BaseExportOut);
  // With BaseData the five record rights depend on the current record and are left as AfterScroll
  // chose them. Without it they are the same for all records and are taken here.
  if (!FAppPower.Contains(BaseData)) TakeRecordRights(BaseEdit, BaseDelete, BaseConfirm, BaseUnConfirm, BaseInvalid);
  CompanyDesignPower = FAppPower.Contains(DesignCompany);
  PersonalDesignPower = FAppPower.Contains(DesignPersonal);
  // Only switches the item off; a design right gained later does not switch it on again here.
  if (miDesign && !MayDesign(*this)) miDesign->SetEnabled(false);
  if (FAlreadyFormShow) SetButtomState();
}

void TfrmBase::AfterScroll(DataSet* xDataSet) {
  // Without BaseData, or in a dataset that lacks CREATOR or USR_GROUP, no choice is made per
  // record and SetPowerFlags alone decides.
  if (FAppPower.Contains(BaseData) && xDataSet && xDataSet->FindField(u"CREATOR") &&
      xDataSet->FindField(u"USR_GROUP")) {
    const WideString creator = xDataSet->FieldByName(u"CREATOR")->AsWideString();
    const WideString group = xDataSet->FieldByName(u"USR_GROUP")->AsWideString();
    // A record with no creator counts as the user's own. Otherwise the group is searched with its
    // quotes, single or double, so group A1 is not found inside 'A10'. A record of neither kind
    // takes the Other rights.
    if (creator.empty() || (FBrain && creator == FBrain->UserID()))
      TakeRecordRights(BaseEdit, BaseDelete, BaseConfirm, BaseUnConfirm, BaseInvalid);
    else if (FGroupList.find(u"'" + group + u"'") != WideString::npos ||
             FGroupList.find(u"\"" + group + u"\"") != WideString::npos)
      TakeRecordRights(GroupEdit, GroupDelete, GroupConfirm, GroupUnConfirm, GroupInvalid);
    else
      TakeRecordRights(OtherEdit, OtherDelete, OtherConfirm, OtherUnConfirm, OtherInvalid);
  }
  // Comes after the choice above, since it refreshes the buttons from the flags just taken.
  SetPowerFlags();
}

// ---- Buttons -------------------------------------------------------------------------------

void TfrmBase::SetButtomState() {
  TdmBase* dm = BaseDM();
  if (!FDM) return;
  // A window without wsBase has its buttons set by SetViewDesignButtons; only the numeric display
  // is refreshed in addition.
  if (!FWorkStyle.Contains(wsBase)) {
    SetViewDesignButtons();
    if (dm) {
      // Installs the handlers and full formats first; SetNumberFieldDisplay2 then cuts the
      // currency-dependent ones.
      dm->SetNumberFieldDisplay();
      if (FDoSetDataPhase) {
        dm->Validate_CMSMF();
        dm->SetNumberFieldDisplay2();
      }
    }
    return;
  }
  ClientDataSet* cds = MainDataSet();
  const plat::data::DataSetState state = cds ? cds->State() : plat::data::dsInactive;
  const bool editing = state == plat::data::dsEdit || state == plat::data::dsInsert;
  // Bof and Eof are both true only when the dataset is empty, so this tells whether there is a
  // record to act on.
  const bool records = cds && !(cds->Bof() && cds->Eof());
  // Items may be null, so a window can do without any of these buttons.
  auto enable = [](plat::ui::BarItem* item, bool on) {
    if (item) item->SetEnabled(on);
  };
  // Each button needs three things at once: a dataset that is not being edited, the user's right
  // and the window's work style. Edit, delete and print need a record as well.
  enable(btnAdd, !editing && AddPower && FWorkStyle.Contains(wsAdd));
  enable(btnQuery, !editing && QueryPower && FWorkStyle.Contains(wsQuery));
  enable(btnEdit, records && !editing && EditPower && FWorkStyle.Contains(wsEdit));
  enable(btnDelete, records && !editing && DeletePower && FWorkStyle.Contains(wsDelete));
  enable(btnDPrint, records && !editing && OutputPower && FWorkStyle.Contains(wsPrint));
  for (plat::ui::BarItem* nav : {static_cast<plat::ui::BarItem*>(btnFirst), static_cast<plat::ui::BarItem*>(btnPrior),
                                 static_cast<plat::ui::BarItem*>(btnNext), static_cast<plat::ui::BarItem*>(btnLast)})
    enable(nav, records && !editing);
  if (miViewItem) {
    const bool wasEnabled = miViewItem->Enabled();
    miViewItem->SetVisible(wasEnabled ? plat::ui::ivAlways : plat::ui::ivNever);
    miViewItem->SetEnabled(records && !FViewItemField.empty());
    if (miViewPDM) {
      miViewPDM->SetEnabled(FViewPDMItem && wasEnabled);
      miViewPDM->SetVisible(miViewPDM->Enabled() ? plat::ui::ivAlways : plat::ui::ivNever);
    }
  }
  // Each refresh forgets a failed save, so a SaveError meant for DoMyCancel has to be set after
  // the last refresh.
  FSaveError = false;
  if (FDoSetDataPhase && dm) {
    // Sets the decimals of the currency categories, which the next call reads to cut the formats;
    // the order matters.
    dm->Validate_CMSMF();
    dm->SetNumberFieldDisplay2();
  }
  if (miToolBar && dxRibbon1) miToolBar->SetDown(dxRibbon1->ShowTabGroups());
}

// ---- Record operations ---------------------------------------------------------------------

bool TfrmBase::DoMyAdd(bool) {
  if (!FDM) return false;
  FDM->GetToday();
  ClientDataSet* cds = MainDataSet();
  TdmBase* dm = BaseDM();
  // The condition "1=2" matches no row, so the dataset opens empty and the new record stands alone
  // in it.
  SetTableIndex(cds, u"1=2", dm ? dm->HeadKeys() : WideString());
  // A refused condition leaves no dataset to append to; the user has been
  // told, and the window stays browsing.
  if (!cds || !cds->Active()) {
    SetDataPhase(dpBrowse);
    return false;
  }
  // The phase changes before Append so that handlers fired by it already see dpInsert.
  SetDataPhase(dpInsert);
  cds->Append();
  SetDataPhase(dpInsert);
  return true;
}

bool TfrmBase::DoMyEdit() {
  if (!FDM) return false;
  ClientDataSet* cds = MainDataSet();
  // An edit starts only from a browsing dataset; otherwise the phase stays as it is and the caller
  // gets false.
  const bool result = IsDataSetBrowsing(cds);
  if (result) {
    FDM->GetToday();
    SetDataPhase(dpEdit);
    cds->Edit();
    // Repeated once the dataset is in its edit state, because SetButtomState reads that state: the
    // first call still found it browsing and left the buttons enabled.
    SetDataPhase(dpEdit);
  }
  return result;
}

bool TfrmBase::DoMyDelete(bool ask) {
  if (!FDM) return false;
  FisDeleteMain = false;
  ClientDataSet* cds = MainDataSet();
  bool result = IsDataSetBrowsing(cds);
  if (result && ask) result = FBrain->ZqMessage(u"C", u"000001", {Variant(WideString())}) == plat::ui::mrOk;
  if (result) {
    // FisDeleteMain is true only while the delete runs and gets its old value back on leaving the
    // block, also after a failure.
    auto deleting = plat::SaveAndRestore(FisDeleteMain, true);
    // The record the user meant, found again should the server keep it.
    WideString keys;
    // Field lists for FieldValues and Locate are parted by semicolons, so head keys "TC001,TC002"
    // become "TC001;TC002". The values are read before the delete, while the record is still
    // current.
    if (TdmBase* dm = BaseDM()) keys = ReplaceAll(plat::Trim(dm->HeadKeys()), u",", u";");
    const Variant keyValues = keys.empty() ? Variant() : cds->FieldValues(keys);
    try {
      if (cds->ReadOnly()) cds->SetReadOnly(false);
      DeleteRecordCascade(cds, true);
      // Refused rows come back as reconcile errors, not as an exception.
      const int errors = cds->ApplyUpdates(0);
      // Thrown inside the try, so that refused rows take the same way back as any other failure.
      if (errors > 0) throw plat::DatabaseError(u"The server refused the delete (" + plat::IntToStr(errors) + u")");
    } catch (const std::exception& e) {
      WriteAlertLog(GetProgramID(), u"DoMyDelete :" + plat::ExceptionMessage(e), u"D");
      // The record stays on the server, so it must come back on the client.
      try {
        // CancelUpdates brings the deleted rows back and Locate returns to the record. This has
        // its own try, so that a failure here still lets the user see the message and the window
        // return to browsing.
        if (cds->Active()) {
          cds->CancelUpdates();
          if (!keys.empty()) cds->Locate(keys, keyValues);
        }
      } catch (const std::exception& undo) {
        WriteAlertLog(GetProgramID(), u"DoMyDelete :" + plat::ExceptionMessage(undo), u"D");
      }
      FBrain->ZqMessage(u"E", u"000007", {Variant(WideString())});
      result = false;
    }
  }
  // Reached after a delete, a refusal by the user and a failure alike, so the window ends in
  // browse each time.
  SetDataPhase(dpBrowse);
  return result;
}

bool TfrmBase::DoMyQuery() { return true; }

bool TfrmBase::DoMyPrint() { return true; }

// Has no common way to save: a window that lets the user edit must supply its own, since
// FormCloseQuery calls it on Yes.
bool TfrmBase::DoMySave() { throw plat::Exception(u"Abstract error"); }

bool TfrmBase::DoMyCancel(bool ask) {
  if (!FDM) return true;
  ClientDataSet* cds = MainDataSet();
  if (!cds) return true;
  // ChangeCount covers changes posted but not yet sent, Modified the ones still being typed;
  // either is enough to ask the user.
  const bool changed = cds->Active() && (cds->ChangeCount() != 0 || cds->Modified());
  bool answer = true;
  if (changed && ask) {
    if (FDataPhase == dpInsert)
      answer = FBrain->ZqMessage(u"C", u"000004", {Variant(WideString())}) == plat::ui::mrOk;
    else if (FDataPhase == dpEdit)
      answer = FBrain->ZqMessage(u"C", u"000002", {Variant(WideString())}) == plat::ui::mrOk;
  }
  auto discard = [&] {
    if (cds->Active()) {
      // Cancel ends the edit of the current record first, then CancelUpdates drops the changes
      // already posted.
      cds->Cancel();
      cds->CancelUpdates();
    }
    SetDataPhase(dpBrowse);
  };
  if (answer) {
    discard();
    // A single-record window closes its dataset and clears its result, so its caller does not take
    // a cancelled record for an answer.
    if (FOneRec) {
      FActionResult = Variant();
      cds->Close();
    }
  } else if (FDataPhase == dpEdit && FSaveError && !KeepDataOnSaveError()) {
    discard();
  }
  // False means that the user did not agree to cancel, even where the branch above discarded the
  // data after a failed save.
  return answer;
}

// True says only that Close was called; FormCloseQuery can still keep the window open.
bool TfrmBase::DoMyClose() {
  Close();
  return true;
}

void TfrmBase::DoMyRefresh() {
  // Repeats the condition and order held by the query window; with no query window both are empty.
  const WideString where = FQbeForm ? FQbeForm->QBEWhere() : WideString();
  const WideString order = FQbeForm ? FQbeForm->QBEOrder() : WideString();
  SetTableIndex(MainDataSet(), where, order);
}

// With false, an edit whose save failed is discarded by DoMyCancel even if the user declines to
// cancel.
bool TfrmBase::KeepDataOnSaveError() { return false; }

void TfrmBase::SetTableIndex(ClientDataSet* DataSet, WideView xWhere, WideView xOrder) {
  // The login context lets the user hear of a refused condition at once.
  ReopenWithCondition(DataSet, xWhere, xOrder, FBrain);
}

// ---- Slots of the screen, grid and design services -------------------------------------------

// Refused (False, nothing started) for a user without a design right,
// whichever way the call comes.
bool TfrmBase::DoMyDesign(int scope) {
  if (!MayDesign(*this)) return false;
  SetDataPhase(dpDesign);
  BeginDesign(scope);
  return true;
}

// ---- Keys, closing and pick windows --------------------------------------------------------

void TfrmBase::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  // Key is passed by reference, so the inherited handler may change it before it is tested for
  // Escape.
  TfrmRadical::FormKeyDown(Sender, Key, Shift);
  if (!FDM || Key != plat::ui::VK_ESCAPE) return;
  if (FDataPhase == dpBrowse)
    DoMyClose();
  else if (FDataPhase == dpEdit || FDataPhase == dpInsert)
    DoMyCancel(true);
}

void TfrmBase::FormCloseQuery(Component* Sender, bool& CanClose) {
  TfrmRadical::FormCloseQuery(Sender, CanClose);
  // With another quit mode, or without a data module, no question is asked and the inherited
  // answer stands.
  if (FQuitMode != 0 || !FDM) return;
  if (FDataPhase != dpEdit && FDataPhase != dpInsert) return;
  const int answer = FDataPhase == dpEdit ? FBrain->ZqMessage(u"D", u"000002") : FBrain->ZqMessage(u"D", u"000001");
  // Yes closes only if the save succeeds and No cancels without asking a second time; any other
  // answer keeps the window open.
  if (answer == plat::ui::mrYes)
    CanClose = DoMySave();
  else if (answer == plat::ui::mrNo)
    CanClose = DoMyCancel(false);
  else
    CanClose = false;
}

void TfrmBase::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  // While browsing, the inherited part is not reached unless FAllowDirectOpenF2Window is set. The
  // same flag governs F3 and F4.
  if (FDataPhase == dpBrowse && !FAllowDirectOpenF2Window) plat::Abort();
  TfrmRadical::OpenF2Window(Key, ActiveCtrl);
}

void TfrmBase::OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  if (FDataPhase == dpBrowse && !FAllowDirectOpenF2Window) plat::Abort();
  TfrmRadical::OpenF3Window(Key, ActiveCtrl);
}

void TfrmBase::OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  if (FDataPhase == dpBrowse && !FAllowDirectOpenF2Window) plat::Abort();
  TfrmRadical::OpenF4Window(Key, ActiveCtrl);
}

WideString TfrmBase::EncodeContext(WideView xPrix) {
  // While browsing no context is worked out: the prefix "AB" gives "AB0000".
  if (FDataPhase == dpBrowse) return WideString(xPrix) + u"0000";
  return TfrmRadical::EncodeContext(xPrix);
}

// ---- Button handlers -------------------------------------------------------------------------

void TfrmBase::btnAddClick(Component*) { DoMyAdd(true); }
void TfrmBase::btnQueryClick(Component*) { DoMyQuery(); }
void TfrmBase::btnEditClick(Component*) { DoMyEdit(); }
void TfrmBase::btnDeleteClick(Component*) { DoMyDelete(true); }

void TfrmBase::btnFirstClick(Component*) {
  if (ClientDataSet* cds = MainDataSet()) cds->First();
}

void TfrmBase::btnPriorClick(Component*) {
  ClientDataSet* cds = MainDataSet();
  if (cds && !cds->Bof()) cds->Prior();
}

void TfrmBase::btnNextClick(Component*) {
  ClientDataSet* cds = MainDataSet();
  if (!cds) return;
  cds->Next();
  if (cds->Eof()) cds->Next();
}

void TfrmBase::btnLastClick(Component*) { GoLastOrNextPacket(MainDataSet()); }

void TfrmBase::miExitClick(Component*) { Close(); }
void TfrmBase::miDesignClick(Component*) { DoMyDesign(-1); }
void TfrmBase::miReStoreClick(Component*) { DoRestoreDefault(); }
void TfrmBase::NG2Click(Component*) { DoFieldsDisplay(); }
void TfrmBase::miUGSRestoreClick(Component*) { DoUGSRestore(); }
void TfrmBase::miMainUDFRestoreClick(Component*) { DoMainUDFRestore(); }
void TfrmBase::miBodyUDFRestoreClick(Component*) { DoBodyUDFRestore(); }

// ---- Required fields ---------------------------------------------------------------------------

bool TfrmBase::CheckField(DataSet* xDataSet) {
  // Outside edit and insert the check passes, so a post in another phase is not stopped by an
  // empty field.
  if (FDataPhase == dpEdit || FDataPhase == dpInsert) return CheckRequiredFields(xDataSet, FRequiredFields);
  return true;
}

bool TfrmBase::CheckRequiredFields(DataSet* DataSet, WideView xFieldList) {
  Field* field = nullptr;
  // The search returns true when it finds an empty field and hands it back in field, so no find
  // means the check passed.
  if (!FindEmptyRequiredField(DataSet, xFieldList, field)) return true;
  FBrain->ZqMessage(u"E", u"000003", {Variant(field->DisplayLabel())});
  FocusRequiredField(DataSet, field);
  return false;
}

void TfrmBase::FocusRequiredField(DataSet* DataSet, Field* field) {
  try {
    // A field of the main dataset finds its own control. For other datasets the grid is looked up
    // from the control that has the focus.
    if (DataSet == MainDataSet()) {
      field->FocusControl();
      return;
    }
    Component* c = ActiveControl();
    // Tries the active control and at most two owners above it, as the focus may be in an editor
    // inside the grid. The first table view met ends the search, whether or not it shows the
    // field.
    for (int step = 0; c && step < 3; ++step, c = c->Owner()) {
      Component* view = c;
      if (auto* site = dynamic_cast<plat::dbui::GridSite*>(c)) view = site->GridView();
      if (auto* table = dynamic_cast<plat::dbui::TableView*>(view)) {
        if (plat::dbui::GridColumn* column = table->GetColumnByFieldName(field->FieldName()))
          table->SetFocusedColumn(column);
        return;
      }
    }
  } catch (const std::exception&) {
    // The message has been shown; a control that will not take the focus
    // changes nothing about the refused post.
  }
}

// Fields for a dataset already listed join its entry; others are added as a new one.
// "cdsMain:TC001;cdsBody1:TD003" plus "cdsMain:TC002" gives "cdsMain:TC001,TC002;cdsBody1:TD003".
void TfrmBase::AddRequiredFields(WideView xFields) {
  for (const ListEntry& add : Entries(xFields)) {
    bool found = false;
    // Entries returns its own parsed copy, so assigning FRequiredFields inside the loop does not
    // change what is being walked through.
    for (const ListEntry& have : Entries(FRequiredFields)) {
      if (!plat::SameText(have.dataSet, add.dataSet)) continue;
      found = true;
      FRequiredFields =
          ReplaceFirstAndTrim(FRequiredFields, have.text, have.dataSet + u":" + have.fields + u"," + add.fields);
    }
    if (!found) FRequiredFields += u";" + add.text;
  }
}

void TfrmBase::RemoveRequiredFields(WideView xFields) {
  for (const ListEntry& remove : Entries(xFields)) {
    // Parsed again for each entry to remove, because the previous round may have changed the list
    // and have.text must match it as it is now.
    for (const ListEntry& have : Entries(FRequiredFields)) {
      if (!plat::SameText(have.dataSet, remove.dataSet)) continue;
      WideString fields = have.fields;
      const int count = GetTokenCount(remove.fields, u",");
      for (int i = 1; i <= count; ++i) {
        const WideString f = GetToken(remove.fields, u",", i);
        // The field is tried with its comma first, so that the comma goes with it:
        // "TC001,TC002,TC003" without TC002 gives "TC001,TC003". The last field has no comma after
        // it and needs the second try.
        if (!RemoveFirst(fields, f + u",")) RemoveFirst(fields, f);
      }
      // The entry itself stays in the list, even when its fields have all been removed.
      FRequiredFields = ReplaceFirstAndTrim(FRequiredFields, have.text, have.dataSet + u":" + fields);
      break;
    }
  }
}
