// The header/body window's button states: the docket buttons and the status
// stamp by the document's confirm code, the body commands by page and phase,
// and the e-form overlay.
#include "framework/double/DoubleCF.h"
#include "framework/double/FieldDapper.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::ui::BarItem;

namespace {

// An item the form does not have counts as off, so conditions built on it turn false instead of
// reading through null.
bool IsOn(const BarItem* item) { return item && item->Enabled(); }

void Enable(BarItem* item, bool value) {
  if (item) item->SetEnabled(value);
}

}  // namespace

// The inherited pass must run first, because the lines below read the states it leaves on
// btnFirst, btnLast, btnEdit and btnDelete. ShowDocketState then sets the confirm buttons from
// scratch, and SetButtonState2 comes after it because it can only take those buttons away again.
void TfrmDouble::SetButtomState() {
  TfrmSingle::SetButtomState();
  TdmDouble* dm = DoubleDM();
  if (!dm || !FWorkStyle.Contains(wsBase)) return;
  const bool locked = IsCfmCodeLocked();
  // Combining with the current state means the lock can only narrow what the inherited pass
  // allowed, never enable a button it turned off.
  Enable(btnEdit, IsOn(btnEdit) && !locked);
  Enable(btnDelete, IsOn(btnDelete) && !locked);
  Enable(Orvanta, IsOn(btnFirst));
  ShowDocketState();
  const bool body1 = pgBody && tbsBody1 && pgBody->ActivePage() == tbsBody1;
  const bool browsing = FDataPhase == dpBrowse;
  const bool changing = FDataPhase == dpEdit || FDataPhase == dpInsert;
  // During an insert the edit alternative does not apply, so attaching then depends on btnLast
  // alone.
  Enable(btnAttach, FCanAttach && (IsOn(btnLast) || FDataPhase == dpEdit));
  Enable(miBodyMutiCopy, body1 && IsOn(btnFirst) && browsing);
  Enable(miBodySetFitCol, body1 && IsOn(btnFirst) && browsing);
  Enable(miBodyColumnCopy, body1 && (browsing || changing));
  Enable(miBodyMutidelete, body1 && !browsing);
  Enable(miBodySetFixCol, body1 && browsing);
  Enable(miInsBodySeqNo, body1 && !browsing && dm->IsBodySeq() && !dm->BodySeqField().empty());
  Enable(miResetBodySeqNo, IsOn(btnEdit));
  // A positive default count becomes -1 at the first edit or insert. Zero and negative values stay
  // as they are, so later passes change nothing.
  if (FDefaultBodyFixedCols > 0 && changing) FDefaultBodyFixedCols = -1;
  SetButtonState2();
  // A module that shows the sub-detail rows beside the body binds a view of
  // that name; its splitter follows the panel.
  auto* footView = dynamic_cast<plat::dbui::TableView*>(FindComponent(u"dbBodyFootDBTableView1"));
  if (footView && footView->DBController() && footView->DBController()->DataSource()) ArrangeFootSplitters();
  // A design customised at run time sized the header: an add keeps that size.
  if (IsCusDesignForm() && pgHead) OriPageHeight = pgHead->Height();
  if (miUDF_Body) miUDF_Body->SetEnabled(IsOn(miDesign) && FDataPhase != dpDesign && IsSuperUser());
}

// Everything is switched off before the checks, so each early return leaves the three buttons
// disabled and FStamp empty.
void TfrmDouble::ShowDocketState() {
  Enable(btnConfirm, false);
  Enable(btnUnConfirm, false);
  Enable(btnInvalid, false);
  if (btnInvalid) btnInvalid->SetDown(false);
  FStamp.clear();
  TdmDouble* dm = DoubleDM();
  if (!dm || !IsDataSetBrowsing(dm->cdsMain)) return;
  // The field is looked up by its configured name on first need. If it is still null afterwards,
  // the buttons stay off.
  if (!FConfirmField && !FCfmCodeField.empty()) SetCfmCodeField(FCfmCodeField);
  if (!FConfirmField) return;
  const WideString status = FConfirmField->AsWideString();
  const bool confirm = ConfirmPower && FWorkStyle.Contains(wsConfirm);
  const bool unconfirm = UnConfirmPower && FWorkStyle.Contains(wsUnConfirm);
  // Power and work style must both allow a command. With status "Y" and no UnConfirmPower, for
  // example, all three buttons stay off; "V" and unlisted codes enable none.
  if (status.empty() || status == u"N") {
    Enable(btnConfirm, confirm);
    Enable(btnInvalid, InvalidPower && FWorkStyle.Contains(wsInValid));
  } else if (status == u"U") {
    FStamp = FNoGoodBMP;
    Enable(btnConfirm, confirm);
    Enable(btnUnConfirm, unconfirm);
  } else if (status == u"Y") {
    FStamp = FConfirmBMP;
    Enable(btnUnConfirm, unconfirm);
  } else if (status == u"V") {
    FStamp = FInvalidBMP;
  }
  // An empty FStamp is passed on too, as for "N", so the stamp of the previously shown document is
  // replaced.
  if (ImgConfirm) ImgConfirm->SetPicture(FStamp);
}

void TfrmDouble::SetButtonState2() {
  TdmDouble* dm = DoubleDM();
  if (!dm || !Orvanta) return;
  // All four settings must be filled and the SYS032 key must be "Y"; otherwise the item is hidden
  // and the docket buttons keep their states.
  const bool applies = FBrain && !FBrain->OrvantaIP().empty() && !FBrain->OrvantaSite().empty() &&
                       !FOrvaField.empty() && FBrain->GetKeyValue(u"SYS032") == u"Y";
  Orvanta->SetVisible(cxBarItemVisible(applies));
  if (!applies) return;
  if (!FOrvantaField) SetOrvaField(FOrvaField);
  if (!FOrvantaField) return;
  const WideString s = FOrvantaField->AsWideString();
  if (s == u"1" || s == u"4" || s == u"5" || s == u"6")
    for (BarItem* item : std::initializer_list<BarItem*>{btnEdit, btnDelete, btnConfirm, btnUnConfirm, btnInvalid})
      Enable(item, false);
  // This replaces the state taken from btnFirst rather than narrowing it. An empty status
  // therefore enables the item, while "0" and "N" disable it.
  Enable(Orvanta, s != u"0" && s != u"N");
  Enable(btnConfirm, IsOn(btnConfirm) && s != u"1");
  Enable(btnUnConfirm, IsOn(btnUnConfirm) && s != u"4");
}

void TfrmDouble::SetViewDesignButtons() {
  TfrmSingle::SetViewDesignButtons();
  Enable(Orvanta, false);
  Enable(mnuCopy, IsOn(btnFirst));
  ShowDocketState();
  if (auto* attach = dynamic_cast<plat::ui::MenuItem*>(FindComponent(u"Attach"))) attach->SetEnabled(false);
}

// Browsing and changing are not opposites: in a state that is neither, such as dsInactive, the
// foot panel is enabled and the body is writable, yet SwitchState receives false.
void TfrmDouble::EnableCtrls(plat::data::DataSetState Value) {
  TfrmSingle::EnableCtrls(Value);
  const bool browsing = Value == plat::data::dsBrowse;
  const bool changing = Value == plat::data::dsEdit || Value == plat::data::dsInsert;
  TdmDouble* dm = DoubleDM();
  if (dm && dm->cdsBody1) dm->cdsBody1->SetReadOnly(browsing);
  if (pnlFoot) {
    pnlFoot->SetEnabled(!browsing);
    for (plat::ui::Control* c : pnlFoot->ControlList())
      if (dynamic_cast<plat::ui::Button*>(c)) c->SetEnabled(!browsing);
  }
  // The designed read-only columns refuse typing while the document changes;
  // browsing, the body itself is read-only.
  if (dm && dm->FieldDapper) dm->FieldDapper->SwitchState(changing, false);
}

void TfrmDouble::BodyRadialMenuPopup(plat::Component*) {
  static constexpr struct {
    const char16_t* radial;
    const char16_t* ribbon;
  } kTwins[] = {{u"RmBodyMutiCopy", u"miBodyMutiCopy"},
                {u"RmBodyColumnCopy", u"miBodyColumnCopy"},
                {u"RmBodyMutidelete", u"miBodyMutidelete"},
                {u"RmBodySetFitCol", u"miBodySetFitCol"},
                {u"RmBodySetColVisible", u"miBodySetColVisible"},
                {u"RmResetBodySeqNo", u"miResetBodySeqNo"},
                {u"RmInsBodySeqNo", u"miInsBodySeqNo"}};
  // States are copied when the menu opens, so the radial items follow the ribbon's rules. If
  // either twin is missing, the radial item is left as it was.
  for (const auto& twin : kTwins)
    if (auto* radial = dynamic_cast<BarItem*>(FindComponent(twin.radial)))
      if (auto* ribbon = dynamic_cast<BarItem*>(FindComponent(twin.ribbon))) radial->SetEnabled(ribbon->Enabled());
}

void TfrmDouble::ShowConfirm() {
  if (!pnlHead || !ImgConfirm || !pnlHead->Visible()) return;
  ImgConfirm->SetParent(pnlHead);
  ImgConfirm->SetTop(3);
  // Right-aligns the stamp using the widths at the time of the call: a panel 800 wide and an image
  // 120 wide give a left of 680.
  ImgConfirm->SetLeft(pnlHead->Width() - ImgConfirm->Width());
}
