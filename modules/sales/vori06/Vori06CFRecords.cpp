// The order window's record operations beyond the framework's: the toolbar
// add, the whole-order delete and the void with what they leave behind on
// the server (the references of the documents an order came from, its
// commission rows), the button states that follow the order's own states,
// the remark memos' line wrap and the two switches of the deposit.
#include <exception>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesLinks.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "modules/sales/vori06/Vori06HF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"

using plat::data::Field;

namespace {

// The database tags from which the multi-period, loan and work-order
// commands apply, and from which a pre-order's main order is known.
constexpr char16_t kRecordsMultiPeriodVersion[] = u"HXDB15.0.0020";
constexpr char16_t kRecordsPreOrderVersion[] = u"HXDB16.0.0020";

// The remark memos wrap at this column.
constexpr int kMemoWidth = 30;

constexpr plat::ui::Color kRecordsRequiredColor = 0xAFFFFF;

bool RecordsEditing(TDataPhase phase) { return phase == dpEdit || phase == dpInsert; }

bool RecordsDataSetEditing(const plat::data::DataSet* ds) {
  return ds && (ds->State() == plat::data::dsEdit || ds->State() == plat::data::dsInsert);
}

void RecordsEnable(plat::ui::BarItem* item, bool value) {
  if (item) item->SetEnabled(value);
}

template <class T>
T* RecordsNamed(const plat::Component& owner, plat::WideView name) {
  return dynamic_cast<T*>(owner.FindComponent(name));
}

// The caret's column in a memo whose typing goes in at the end: the units
// of its last line.
int CaretColumn(const plat::ui::WinControl& memo) {
  const WideString text = memo.Text();
  const std::size_t lineStart = text.find_last_of(u"\r\n");
  return static_cast<int>(lineStart == WideString::npos ? text.size() : text.size() - lineStart - 1);
}

bool IsLeadSurrogate(plat::WideChar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsTrailSurrogate(plat::WideChar c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

WideString TfrmVori06::Head(plat::WideView xName) const {
  TdmVori06* m = const_cast<TfrmVori06*>(this)->dm();
  if (!m || !m->cdsMain->Active()) return WideString();
  Field* f = m->cdsMain->FindField(xName);
  return f ? f->AsWideString() : WideString();
}

WideString TfrmVori06::Line(plat::WideView xName) const {
  TdmVori06* m = const_cast<TfrmVori06*>(this)->dm();
  if (!m || !m->cdsBody1->Active() || m->cdsBody1->IsEmpty()) return WideString();
  Field* f = m->cdsBody1->FindField(xName);
  return f ? f->AsWideString() : WideString();
}

WideString TfrmVori06::EditText(plat::WideView xName) const {
  plat::Component* c = const_cast<TfrmVori06*>(this)->FindComponent(xName);
  plat::ui::Control* control = c ? c->AsControl() : nullptr;
  return control ? control->Text() : WideString();
}

// ---- Add and void ----------------------------------------------------------------------

void TfrmVori06::btnAddClick(plat::Component* Sender) {
  TfrmDouble::btnAddClick(Sender);
  FDoJob = true;
}

void TfrmVori06::btnInvalidClick(plat::Component* Sender) {
  const WideString type = Head(u"TC001");
  const WideString number = Head(u"TC002");
  const WideString source = Head(u"TC098");
  TfrmDouble::btnInvalidClick(Sender);
  // The framework tells nothing of its outcome: the order's status does.
  // The person may have moved on meanwhile, so the keys must still match.
  if (Head(u"TC001") == type && Head(u"TC002") == number && Head(u"TC027") == u"V")
    AfterOrderVoided(type, number, source);
}

void TfrmVori06::AfterOrderVoided(plat::WideView xType, plat::WideView xNumber, plat::WideView xSource) {
  QueueVoidJobs(xType, xNumber);
  ClearOrderLinks(xType, xNumber, xSource);
}

void TfrmVori06::ChooseEditFocus() {
  EditFocus = Head(u"TC001C2") == u"27" ? static_cast<plat::ui::WinControl*>(edTC049)
                                        : static_cast<plat::ui::WinControl*>(edTC039);
}

// ---- Delete ----------------------------------------------------------------------------

bool TfrmVori06::DoMyDelete(bool ask) {
  const WideString type = Head(u"TC001");
  const WideString number = Head(u"TC002");
  const WideString source = Head(u"TC098");
  if (!dm()) return false;
  if (F_NRC && FIsDoNRC && Head(u"TC078") == u"2" && !Head(u"TC125").empty()) {
    FBrain->ZqMessage(u"E", u"102848", {Variant(u"此訂單由NRC系統產生")});
    plat::Abort();
  }
  bool deleted = false;
  {
    FWholeDel = true;
    plat::ScopeExit reset([this] { FWholeDel = false; });
    deleted = TfrmDouble::DoMyDelete(ask);
  }
  if (deleted) {
    ClearOrderLinks(type, number, source);
    if (FCHECK_EPS) DeleteCommissionRows(type, number);
  }
  return deleted;
}

void TfrmVori06::ClearOrderLinks(plat::WideView xType, plat::WideView xNumber, plat::WideView xSource) {
  using saleslinks::SourceTable;
  const SourceTable table = xSource == u"0"   ? SourceTable::SALGA
                            : xSource == u"2" ? SourceTable::SALGU
                                              : SourceTable::None;
  saleslinks::ClearLinks(
      table, xType, xNumber,
      [this](const std::vector<admtb::Statement>& statements) { admtb::RunStatements(*FBrain, statements); },
      [&](const std::exception& e) { ReportLinkFailure(xType, xNumber, e); });
}

void TfrmVori06::DeleteCommissionRows(plat::WideView xType, plat::WideView xNumber) {
  const admtb::Statement statement{u"DELETE FROM $$COPVX WHERE VX001 = :TYPE AND VX002 = :NUMBER",
                                   {Variant(WideString(xType)), Variant(WideString(xNumber))}};
  try {
    admtb::RunStatements(*FBrain, {statement});
  } catch (const plat::AbortError&) {
    throw;
  } catch (const std::exception& e) {
    ReportLinkFailure(xType, xNumber, e);
  }
}

void TfrmVori06::ReportLinkFailure(plat::WideView xType, plat::WideView xNumber, const std::exception& xError) {
  const WideString key = WideString(xType) + u"-" + WideString(xNumber);
  const WideString text = plat::ExceptionMessage(xError);
  WriteAlertLog(GetProgramID(), u"Order " + key + u": " + text, u"D");
  FBrain->ZqMessage(c_sOrderLinksNotClearedKind, c_sOrderLinksNotClearedCode, {Variant(key), Variant(text)});
}

// ---- Button states ---------------------------------------------------------------------

void TfrmVori06::SetButtomState() {
  TfrmDouble::SetButtomState();
  TdmVori06* m = dm();
  if (!m || !m->cdsMain->Active()) return;
  const bool changing = RecordsEditing(FDataPhase);
  const bool browsing = FDataPhase == dpBrowse;
  const WideString nature = Head(u"TC001C2");
  const WideString confirm = Head(u"TC027");
  const WideString transfer = Head(u"TC050");
  const bool confirmed = confirm == u"Y";
  const bool trade = nature == u"27";
  const WideString version = FDBVersion;

  if (!FCHECK_EPS) RecordsEnable(btnCopy, changing);
  RecordsEnable(btnViewHis, browsing && confirmed);
  RecordsEnable(btnFullyPmt, changing && Head(u"VH011C") == u"1");
  if (!IsCfmCodeLocked() && browsing) {
    const WideString lock = Head(u"TC092");
    if (lock == u"Y") RecordsEnable(btnEdit, false);
    if (lock == u"N") RecordsEnable(btnEdit, true);
  }
  RecordsEnable(btnSelfCopy, btnAdd && btnAdd->Enabled());
  SetTC049State(nature);
  // An order in multi-party transfer is changed by the transfer alone. A
  // status never written (rows stored before the window wrote "N") is no
  // transfer.
  if (!transfer.empty() && transfer != u"N") {
    RecordsEnable(btnEdit, false);
    RecordsEnable(btnDelete, false);
  }
  m->ShowTC044Title();
  if (btnDUXB0307) {
    const bool toTransfer = transfer == u"N" || transfer == u"U" || transfer == u"n";
    const bool toRestore = transfer == u"Y" || transfer == u"u";
    if (trade && confirmed && (toTransfer || toRestore)) {
      btnDUXB0307->SetEnabled(true);
      btnDUXB0307->SetDown(toRestore);
    } else {
      btnDUXB0307->SetEnabled(false);
    }
  }
  if (btnDUXB07_1) {
    const bool failed = trade && transfer == u"U" && confirmed;
    btnDUXB07_1->SetEnabled(failed);
    if (failed) btnDUXB07_1->SetDown(true);
  }
  seteinvoiceState();

  // The first line decides whether the project and the tax kind still
  // follow the header; a line being typed is left where it is.
  if (!RecordsDataSetEditing(m->cdsBody1)) SetProjectAndTaxState();

  RecordsEnable(btnCall_YEFQ01, !Line(u"TD004").empty());
  const bool instalments = Head(u"TC070C") == u"Y";
  const bool multiPeriod = Head(u"TC153C") == u"Y";
  // The instalments open with the deposit switch; the switch off leaves
  // them as the instalment window keeps them.
  if (Hand_UC && instalments) Hand_UC->ReSetSimpleBodyState(true);
  if (edTC045) edTC045->SetEnabled(!instalments && !multiPeriod);
  if (chkTC070) chkTC070->SetEnabled(!multiPeriod);
  if (btnVORQ05) btnVORQ05->SetVisible(cxBarItemVisible(version >= kRecordsMultiPeriodVersion && confirmed));
  RecordsEnable(btnCallVORB09, confirmed);
  const bool dataGroup = FBrain && FBrain->GetKeyValue(u"SYS077") == u"Y";
  for (plat::WideView name : {u"lblDataGroup", u"edDataGroup", u"btnDataGroup", u"txtDataGroupC"})
    if (auto* control = RecordsNamed<plat::ui::Control>(*this, name)) control->SetVisible(dataGroup);

  auto* commission = RecordsNamed<plat::ui::BarItem>(*this, u"btnVORI43");
  if (FCHECK_EPS) {
    const bool rights = AddPower || EditPower || QueryPower || DeletePower;
    RecordsEnable(commission, IsSysInUse(FSysList, u"EPS") && Head(u"TC147") == u"Y" && rights && !changing);
    if (changing) {
      const bool foreign = Head(u"MQ069C") == u"Y";
      RecordsEnable(btnCopy, !foreign);
      RecordsEnable(btnEPSTS, foreign);
    } else {
      RecordsEnable(btnEPSTS, false);
    }
  } else {
    RecordsEnable(commission, false);
    RecordsEnable(btnEPSTS, false);
  }
  const WideString ebo = Head(u"LA007C");
  RecordsEnable(btnEBO, ebo == u"n");
  RecordsEnable(btnGUPQ01, ebo == u"Y");
  if (version >= kRecordsMultiPeriodVersion) {
    RecordsEnable(btnHUVI61, Head(u"TC153") == u"Y" && confirmed);
    RecordsEnable(btnYEFB16, confirmed);
  }
  if (version >= kRecordsPreOrderVersion) RecordsEnable(btnCallVORI4950, !Head(u"TC167").empty());
  const WideString signOff = Head(u"TC048");
  RecordsEnable(btnVORB47, browsing && confirm == u"N" && (signOff == u"N" || signOff == u"0" || signOff == u"2"));
}

void TfrmVori06::SetProjectAndTaxState() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* body = m->cdsBody1;
  bool projectFree = true;
  bool taxFree = true;
  if (body->Active() && !body->IsEmpty()) {
    const vori06money::TLineWalk walk(*m);
    body->First();
    projectFree = body->FieldByName(u"TD027")->AsWideString().empty();
    taxFree = body->FieldByName(u"TD017")->AsWideString().empty() ||
              body->FieldByName(u"TD018")->AsWideString().empty() ||
              body->FieldByName(u"TD019")->AsWideString().empty();
  }
  // The person is kept off the two fields; the order's own rules still
  // write them (a project change rewrites the lines' projects).
  if (edTC056) {
    edTC056->Properties().SetReadOnly(!projectFree);
    const bool required = FRequiredFields.find(u"TC056") != WideString::npos;
    edTC056->SetColor(!projectFree ? plat::ui::clBtnFace : (required ? kRecordsRequiredColor : plat::ui::clWindow));
  }
  if (F2Button26) F2Button26->SetEnabled(projectFree);
  if (cboTC016) cboTC016->SetEnabled(taxFree);
}

// ---- Tax kind of a line ----------------------------------------------------------------

void TfrmVori06::GetLineTaxType(WideString& xTaxType) {
  TdmVori06* m = dm();
  xTaxType = m ? m->GetTaxType() : Head(u"TC016");
}

// ---- Remark memos ----------------------------------------------------------------------

void TfrmVori06::memTC037KeyDown(plat::Component*, plat::ui::Word&, plat::ui::ShiftState Shift) {
  MemCheckNewLine = !Shift.Contains(plat::ui::ssCtrl) && !Shift.Contains(plat::ui::ssAlt);
}

void TfrmVori06::memTC037KeyPress(plat::Component* Sender, plat::WideChar& Key) {
  if (!MemCheckNewLine) return;
  auto* memo = dynamic_cast<plat::dbui::DBMemo*>(Sender);
  if (!memo) return;
  // Only what prints takes room on a line: Backspace, Enter and the other
  // control keys keep their own meaning at any column.
  if (Key < 32 || Key == 127) return;
  const int column = CaretColumn(*memo);
  if (column >= kMemoWidth) {
    // A trail unit belongs with its lead on the line before.
    if (!IsTrailSurrogate(Key)) Key = u'\r';
    return;
  }
  // The character fills the line: it goes in, and the next starts a new
  // one. A pair of units is kept together, the break after its second.
  if (column != kMemoWidth - 1 || IsLeadSurrogate(Key)) return;
  memo->CharDefault(Key);
  Key = u'\r';
}

// ---- Deposit and multi-period switches -----------------------------------------------

void TfrmVori06::chkTC070Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m || !RecordsDataSetEditing(m->cdsBody1) || !chkTC070) return;
  const bool ticked = chkTC070->Checked();
  SetFieldByString(m->cdsMain->FieldByName(u"TC070C"), ticked ? u"Y" : u"N", true);
  if (Hand_UC) Hand_UC->ReSetSimpleBodyState(ticked);
}

void TfrmVori06::chkTC153Click(plat::Component*) {
  TdmVori06* m = dm();
  if (!m || !RecordsDataSetEditing(m->cdsBody1) || !chkTC153) return;
  SetFieldByString(m->cdsMain->FieldByName(u"TC153C"), chkTC153->Checked() ? u"Y" : u"N", true);
}
