// The return's commission rows and the settlement-code switch of its
// zero-amount lines.
#include <exception>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

namespace {

// The sequence of a commission row has four digits.
constexpr int kCommissionLastSeq = 9999;

constexpr char16_t kCommissionDeleteAll[] = u"DELETE FROM $$COPWA WHERE WA001 = :WA001 AND WA002 = :WA002";
// The rows of orders no line of the return refers to any longer; an order
// key is the order's type followed by its number.
constexpr char16_t kCommissionDeleteUnused[] =
    u"DELETE FROM $$COPWA WHERE WA001 = :WA001 AND WA002 = :WA002 AND WA009 || WA010 NOT IN "
    u"(SELECT TJ018 || TJ019 FROM $$COPTJ WHERE TJ001 = :TJ001 AND TJ002 = :TJ002)";
constexpr char16_t kCommissionMaxSeq[] =
    u"SELECT ISNULL(MAX(WA003), N'0000') AS MAXWA003 FROM $$COPWA WHERE WA001 = :WA001 AND WA002 = :WA002";
// The commission combinations of the orders that have no rows on the
// return yet: an order that has some keeps them as they are.
constexpr char16_t kCommissionNewRows[] =
    u"SELECT DISTINCT VX004, VX005, VX006, VX007, VX008, TJ018, TJ019 FROM $$COPTJ INNER JOIN $$COPVX ON "
    u"VX001 = TJ018 AND VX002 = TJ019 WHERE TJ001 = :TJ001 AND TJ002 = :TJ002 AND TJ018 || TJ019 NOT IN "
    u"(SELECT WA009 || WA010 FROM $$COPWA WHERE WA001 = :WA001 AND WA002 = :WA002) "
    u"ORDER BY TJ018, TJ019, VX004, VX005, VX006, VX007, VX008";
constexpr char16_t kCommissionInsert[] =
    u"INSERT INTO $$COPWA (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, WA001, WA002, WA003, WA004, "
    u"WA005, WA006, WA007, WA008, WA009, WA010) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, 1, "
    u":CREATE_TIME, :WA001, :WA002, :WA003, :WA004, :WA005, 0, :WA007, :WA008, :WA009, :WA010)";
constexpr char16_t kCommissionCopyFailed[] = u"訂單佣金維護檔複製失敗!";
constexpr char16_t kCloneError[] = u"Copy Body Clone Error!!";

}  // namespace

void TfrmVori09::CopyCOPVX(const Variant& xNowRowData) {
  if (!FCHECK_EPS || !FBrain) return;
  const Variant type(salesanswers::AnswerText(xNowRowData, 0));
  const Variant number(salesanswers::AnswerText(xNowRowData, 1));
  if (salesanswers::AnswerText(xNowRowData, 2) != u"Y") {
    admtb::RunTransaction(*FBrain, {{kCommissionDeleteAll, {type, number}}});
    return;
  }
  admtb::RunTransaction(*FBrain, {{kCommissionDeleteUnused, {type, number, type, number}}});
  int base = 0;
  const std::vector<Variant> highest = admtb::SimpleSqlRows(*FBrain, kCommissionMaxSeq, u"MAXWA003", {type, number});
  if (!highest.empty() && !plat::TryStrToInt(plat::Trim(admtb::Column(highest[0], 0)), base)) base = 0;
  const std::vector<Variant> rows = admtb::SimpleSqlRows(
      *FBrain, kCommissionNewRows, u"VX004,VX005,VX006,VX007,VX008,TJ018,TJ019", {type, number, type, number});
  if (rows.empty()) return;

  const WideString key = type.ToString() + u"-" + number.ToString();
  // A sequence past four digits would be cut or refused by the table: no
  // row of the orders is written, and the person learns why.
  if (base + static_cast<int>(rows.size()) > kCommissionLastSeq) {
    FBrain->ZqMessage(c_sCommissionSeqFullKind, c_sCommissionSeqFullCode, {Variant(key)});
    return;
  }
  WideString failure;
  try {
    const Variant today(admtb::Today()), now(admtb::NowTime());
    std::vector<admtb::Statement> inserts;
    int seq = base;
    for (const Variant& row : rows) {
      inserts.push_back(
          {kCommissionInsert,
           {Variant(FBrain->CompanyID()), Variant(FBrain->UserID()), Variant(FBrain->UserGroup()), today, now, type,
            number, Variant(ZeroPadInt(4, ++seq)), Variant(salesanswers::AnswerNumber(row, 0)),
            Variant(admtb::Column(row, 1)), Variant(salesanswers::AnswerNumber(row, 3)), Variant(admtb::Column(row, 4)),
            Variant(admtb::Column(row, 5)), Variant(admtb::Column(row, 6))}});
    }
    if (admtb::RunTransaction(*FBrain, inserts)) return;
    failure = u"TransactionSQL";
  } catch (const plat::AbortError&) {
    throw;
  } catch (const std::exception& e) {
    failure = plat::ExceptionMessage(e);
  }
  // The save that called stands; the rows it should have brought are
  // missing, which the person is told and the log keeps.
  WriteAlertLog(GetProgramID(), u"CopyCOPVX " + key + u": " + failure, u"D");
  FBrain->ZqMessage(u"E", u"101285", {Variant(ConvertUIString(kCommissionCopyFailed))});
}

void TfrmVori09::btnTJ024Click(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  // Whatever happens, the window shows the return as stored afterwards: a
  // line switched before a failure does not stay switched on the screen.
  const auto reread = [this] {
    DoMyRefresh();
    SetPowerFlags();
    SetButtomState();
  };
  try {
    SwitchSettlementCodes();
  } catch (...) {
    reread();
    throw;
  }
  reread();
}

void TfrmVori09::SwitchSettlementCodes() {
  TdmVori09* m = dm();
  Variant billed;
  const Variant key = plat::VarArrayOf({Variant(m->cdsMain->FieldByName(u"TI001")->AsWideString()),
                                        Variant(m->cdsMain->FieldByName(u"TI002")->AsWideString())});
  if (FBrain->QueryData(u"ACRTB", u"02", key, billed) && salesanswers::HasValues(billed)) return;

  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  // The return is switched as it is shown, outside any edit of the person.
  const bool headReadOnly = head->ReadOnly(), bodyReadOnly = body->ReadOnly();
  head->SetReadOnly(false);
  body->SetReadOnly(false);
  G_Valid8 = false;
  body->DisableControls();
  plat::ScopeExit restore([this, head, body, headReadOnly, bodyReadOnly] {
    body->EnableControls();
    body->First();
    G_Valid8 = true;
    head->SetReadOnly(headReadOnly);
    body->SetReadOnly(bodyReadOnly);
  });
  body->First();
  bool changed = false;
  while (!body->Eof()) {
    plat::data::Field* amount = body->FieldByName(u"TJ012");
    if (CompareFloat(amount->IsNull() ? 0.0 : amount->AsFloat(), 0) == 0) {
      if (!m->CopyBodyToClone()) throw plat::Exception(kCloneError);
      if (!IsDataSetEditing(body)) body->Edit();
      plat::data::Field* code = body->FieldByName(u"TJ024");
      SetFieldByString(code, code->AsWideString() == u"Y" ? u"N" : u"Y", false);
      body->Post();
      changed = true;
    }
    body->Next();
  }
  if (changed) m->UpdateClient(head);
}
