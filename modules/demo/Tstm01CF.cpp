#include "modules/demo/Tstm01CF.h"

#include <exception>

#include "framework/forms/QBECF.h"
#include "modules/demo/Tstm01CD.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"

using plat::Component;
using plat::data::ClientDataSet;

namespace {

// The header fields carried into the next new record.
constexpr char16_t kRememberFields[] = u"TA001,TA003";
constexpr char16_t kRequiredFields[] = u"cdsMain:TA001,TA002";

bool Editing(const ClientDataSet* cds) {
  return cds && (cds->State() == plat::data::dsEdit || cds->State() == plat::data::dsInsert);
}

}  // namespace

PLAT_DEFINE_CLASS(TfrmTstm01, TfrmBase);

TMainFormContract* CreateTstm01MainForm(Component* owner) { return plat::Create<TfrmTstm01>(owner); }

TDMClass TfrmTstm01::getDMClass() { return &TdmTstm01::StaticClass(); }

TdmTstm01* TfrmTstm01::dm() const { return dynamic_cast<TdmTstm01*>(FDM); }

void TfrmTstm01::FormCreate(Component* Sender) {
  TfrmBase::FormCreate(Sender);
  FRequiredFields = kRequiredFields;
  dm()->SetRememberField(kRememberFields);
}

void TfrmTstm01::OnShowAction() {
  TfrmBase::OnShowAction();
  if (!FDM) return;
  if (!FCondition.empty()) {
    if (FQbeForm) FQbeForm->SetQBEWhere(FCondition);
    SetTableIndex(MainDataSet(), FCondition, u"");
    if (!plat::VarIsArray(FALLCMSMF) && FALLCMSMF.IsEmpty()) {
      LoadALLCMSMF();
      SetButtomState();
    }
  }
  FCondition.clear();
  switch (FSetAction) {
    case saAdd: DoMyAdd(true); break;
    case saEdit: DoMyEdit(); break;
    case saPrint: DoMyPrint(); break;
    default: break;
  }
}

// ---- Record operations ---------------------------------------------------------------------

bool TfrmTstm01::DoMyAdd(bool xClearRemember) {
  if (xClearRemember && dm()) dm()->ClearMainRemember();
  const bool result = TfrmBase::DoMyAdd(xClearRemember);
  if (result && edTA001->CanFocus()) edTA001->SetFocus();
  return result;
}

bool TfrmTstm01::DoMyQuery() {
  if (!FDM) return false;
  if (!FQbeForm) {
    FQbeForm = plat::Create<TQBEForm>(this);
    const bool rowLimit = FSQLType == dtMSSQL || FSQLType == dtDB2;
    FQbeForm->Initialize(MainDataSet(), BaseDM()->SeqTable, rowLimit ? 0 : 1, BaseDM()->HeadKeys());
    FQbeForm->SetSysList(FSysList);
  }
  WideString where;
  WideString order;
  if (!FQbeForm->ShowQBE(where, order)) return false;
  try {
    SetTableIndex(MainDataSet(), where, order);
    SetDataPhase(dpBrowse);
  } catch (const std::exception& e) {
    ZqCodeMessageDlg(plat::ExceptionMessage(e), plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
    FBrain->ZqMessage(u"W", u"000001");
  }
  if (cxGridBrowse->CanFocus()) cxGridBrowse->SetFocus();
  return MainDataSet()->Active();
}

bool TfrmTstm01::DoMySave() {
  ClientDataSet* cds = MainDataSet();
  bool result = false;
  plat::ScopeExit flag([&] { FSaveError = !result; });
  if (!cds || !cds->Active()) return false;
  if (Editing(cds)) {
    try {
      cds->Post();
    } catch (const std::exception&) {
      // The required-field check refused the post and told the user.
      return false;
    }
  }
  if (FDataPhase == dpInsert) dm()->SetKeyFromMain();
  bool saved = false;
  try {
    saved = FDM->UpdateClient(cds);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) {
    FBrain->ZqMessage(u"E", u"000008");
    if (!Editing(cds) && cds->Active() && !(cds->Bof() && cds->Eof())) cds->Edit();
    return false;
  }
  result = true;
  if (FOneRec) {
    SetDataPhase(dpBrowse);
    Close();
  } else if (FDataPhase != dpInsert) {
    SetDataPhase(dpBrowse);
  } else {
    // Continuous entry: the next record starts with the remembered fields.
    DoMyAdd(false);
  }
  return true;
}

void TfrmTstm01::SetButtomState() {
  TfrmBase::SetButtomState();
  if (!FDM || !btnOK) return;
  const bool editing = FDataPhase == dpEdit || FDataPhase == dpInsert;
  btnOK->SetEnabled(editing);
  btnCancel->SetEnabled(editing);
}

// ---- Buttons --------------------------------------------------------------------------------

void TfrmTstm01::btnOKClick(Component*) {
  if (FDataPhase == dpEdit || FDataPhase == dpInsert) DoMySave();
}

void TfrmTstm01::btnCancelClick(Component*) {
  if (FDataPhase == dpEdit || FDataPhase == dpInsert) DoMyCancel(true);
}
