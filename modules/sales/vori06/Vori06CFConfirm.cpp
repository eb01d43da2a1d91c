// The order window's confirm hook: what a confirm, a cancel confirm and a
// void of the order must pass before the status changes, and the jobs a
// void leaves for the NRC system and the chain franchise, which reach the
// server's queues only once the order is void.
#include <exception>
#include <utility>

#include "framework/root/LayoutRows.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"

namespace {

// The database tags from which the NRC job of a void names its action,
// open multi-period receivables hold an order's confirm, taxable and
// tax-free items are kept apart, and the chain franchise takes its jobs.
constexpr char16_t kConfirmNrcActionTag[] = u"HXDB15.0.0010";
constexpr char16_t kConfirmReceivablesTag[] = u"HXDB15.0.0020";
constexpr char16_t kConfirmTaxMixtureTag[] = u"HXDB15.0.0030";
constexpr char16_t kConfirmFranchiseTag[] = u"HXDB16.0.0020";

// The credit balance in the answer of "CreditCtrl".
constexpr int kConfirmCreditBalance = 7;
// The mode and the ratio of an order in the customer's credit setting
// ("COPMH"), and the store points in the member point settings ("WSCMC").
constexpr int kConfirmCreditMode = 0;
constexpr int kConfirmCreditRatio = 6;
constexpr int kConfirmStorePointsAllowed = 24;

// The member's store-member number: the member of the online shop, the
// link to the store member, the store member.
constexpr char16_t kConfirmStoreMemberQuery[] =
    u"SELECT ISNULL(WSCMI.MI001, N'') AS MI001 FROM $$OLSMI LEFT JOIN $$WSCNR ON WSCNR.NR002 = OLSMI.MI001 "
    u"LEFT JOIN $$WSCMI ON WSCMI.MI001 = WSCNR.NR001 WHERE OLSMI.MI001 = :MEMBER";
// The warehouses of the order's lines, each with the store that sells from
// it (none: an empty store).
constexpr char16_t kConfirmStoresQuery[] =
    u"SELECT DISTINCT COPTD.TD007, ISNULL(WSCMA.MA001, N'') AS MA001, ISNULL(WSCMA.MA003, N'') AS MA003 "
    u"FROM $$COPTC INNER JOIN $$COPTD ON COPTD.TD001 = COPTC.TC001 AND COPTD.TD002 = COPTC.TC002 "
    u"LEFT JOIN $$WSCMA ON WSCMA.MA039 = COPTD.TD007 WHERE COPTC.TC001 = :TC001 AND COPTC.TC002 = :TC002 "
    u"ORDER BY COPTD.TD007, MA001";
// A chain-franchise job of the order already in the queue.
constexpr char16_t kConfirmQueuedQuery[] =
    u"SELECT CF001 FROM CFMJOBQUE WHERE CF001 = :HQ AND CF002 = :DOCKEY AND CF003 = N'1' AND CF004 = :COMPANY";

// The point fields of a member's order: points added, then the deductions
// of the web shop and of the stores.
constexpr const char16_t* kConfirmPointFields[] = {u"TC103", u"TC107", u"TC108", u"TC109",
                                                   u"TC110", u"TC111", u"TC112"};
constexpr const char16_t* kConfirmStorePointFields[] = {u"TC110", u"TC111", u"TC112"};

// Element i of an answer read from element 0; unassigned when it holds none.
Variant ConfirmElement(const Variant& v, int i) {
  if (!plat::VarIsArray(v)) return Variant();
  const int at = plat::VarArrayLowBound(v, 1) + i;
  return at <= plat::VarArrayHighBound(v, 1) ? v[at] : Variant();
}

double ConfirmNumberOf(const Variant& v) {
  double value = 0;
  if (v.IsEmpty() || v.IsNull() || !plat::TryStrToFloat(plat::VarToStr(v), value)) return 0;
  return value;
}

double ConfirmNumber(TdmVori06* m, plat::WideView name) {
  plat::data::Field* f = m ? m->cdsMain->FindField(name) : nullptr;
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

const std::vector<Variant> kConfirmNoArgument{Variant(u"")};

}  // namespace

bool TfrmVori06::DoConfirm(TDocketAction xType) {
  // Jobs worked out for an earlier void never go with this one.
  if (xType == daInvalidate) FVoidJobs = TVoidJobs{};
  if (!TfrmDouble::DoConfirm(xType)) return false;
  TdmVori06* m = dm();
  if (!m || !FBrain || !m->cdsMain->Active()) return true;
  switch (xType) {
    case daConfirm: return ConfirmChecks();
    case daCancelConfirm: return CancelConfirmChecks();
    case daInvalidate: return PrepareVoidJobs();
    default: return true;
  }
}

std::vector<Variant> TfrmVori06::ConfirmRows(plat::WideView xQuery, plat::WideView xFields,
                                             std::vector<Variant> xValues) {
  const Variant answer =
      FBrain->GetCounter(u"SimpleSql", plat::VarArrayOf({Variant(WideString(xQuery)), Variant(WideString(xFields)),
                                                         Variant(plat::VarArray::Of(std::move(xValues)))}));
  std::vector<Variant> rows;
  if (!plat::VarIsArray(answer)) return rows;
  for (int i = plat::VarArrayLowBound(answer, 1); i <= plat::VarArrayHighBound(answer, 1); ++i)
    rows.push_back(answer[i]);
  return rows;
}

// ---- Confirm ---------------------------------------------------------------------------

bool TfrmVori06::ConfirmChecks() {
  TdmVori06* m = dm();
  const auto number = [m](plat::WideView name) { return ConfirmNumber(m, name); };
  CheckCredit();
  bool result = CheckMemberPoints();

  if (F_CREATE_EIN_7 && IsSysInUse(FSysList, u"EI4")) {
    // The carrier's notice goes by text message to the carrier's phone.
    const WideString notice = Head(u"TC004C20");
    if ((notice == u"2" || notice == u"3") && Head(u"TC004C17") == u"1" && Head(u"TC121") == u"7" &&
        Head(u"TC067").rfind(u"09", 0) != 0)
      FBrain->ZqMessage(u"W", u"101558", kConfirmNoArgument);
  }

  // Payments over several periods take no deposit.
  if (Head(u"TC153") == u"Y" && (CompareFloat(number(u"TC045"), 0) != 0 || Head(u"TC070") != u"N")) {
    FBrain->ZqMessage(u"E", u"103023", kConfirmNoArgument);
    result = false;
  }

  if (FDBVersion >= kConfirmTaxMixtureTag) {
    const double taxable = number(u"TC165");
    const double taxFree = number(u"TC166");
    if (CompareFloat(taxable, 0) != 0 && CompareFloat(taxFree, 0) != 0) {
      const WideString mixed = FBrain->GetMessage(u"I", u"100488");
      const double deposit = number(u"TC045");
      if (Head(u"TC001C2") == u"27") {
        FBrain->ZqMessage(u"E", u"103078", {Variant(FBrain->GetMessage(u"I", u"100486")), Variant(mixed)});
        plat::Abort();
      }
      if (Head(u"TC070") == u"Y" || (CompareFloat(deposit, 0) != 0 && CompareFloat(deposit, 1) != 0)) {
        FBrain->ZqMessage(u"E", u"103158", {Variant(FBrain->GetMessage(u"I", u"100490")), Variant(mixed)});
        plat::Abort();
      }
    }
    if (CompareFloat(number(u"TC029"), 0) != 1 && CompareFloat(number(u"TC045"), 1) == 0) {
      FBrain->ZqMessage(u"E", u"103159", kConfirmNoArgument);
      result = false;
    }
    if (CompareFloat(taxable, 0) < 0 || CompareFloat(taxFree, 0) < 0 || CompareFloat(number(u"TC030"), 0) < 0) {
      FBrain->ZqMessage(u"E", u"103156", kConfirmNoArgument);
      result = false;
    }
  }
  return result;
}

void TfrmVori06::CheckCredit() {
  TdmVori06* m = dm();
  // The customer's credit setting: its mode ("1" no check, "2" a warning,
  // any other a refusal) and the ratio of an order that counts.
  const auto bySetting = [&](plat::WideView balanceOf) {
    Variant setting;
    if (!m->CheckReturn(m->cdsMain->FieldByName(u"TC004"), u"COPMH", u"01", Variant(WideString()), setting, u"N") ||
        !plat::VarIsArray(setting))
      return;
    const WideString mode = plat::VarToStr(ConfirmElement(setting, kConfirmCreditMode));
    if (mode == u"1") return;
    CheckCreditBalance(balanceOf, ConfirmNumberOf(ConfirmElement(setting, kConfirmCreditRatio)), mode == u"2");
  };
  // The customer's own ratio, checked by the order's credit-check mode.
  const auto byRatio = [&](plat::WideView balanceOf, plat::WideView mode) {
    if (mode == u"1") return;
    CheckCreditBalance(balanceOf, ConfirmNumber(m, u"TC004C4"), mode == u"2");
  };
  const bool uncontrolled = Head(u"TC077") != u"N";
  if (Head(u"TC004C9") == u"Y") {
    const WideString headOffice = Head(u"TC004C6");
    if (headOffice.empty()) {
      FBrain->ZqMessage(u"E", u"100935", kConfirmNoArgument);
      plat::Abort();
    }
    if (uncontrolled) return;
    const WideString control = Head(u"TC004C10");
    if (control == u"Y") bySetting(headOffice);
    if (control == u"y") byRatio(headOffice, Head(u"TC004C11"));
    return;
  }
  if (uncontrolled) return;
  const WideString customer = Head(u"TC004");
  const WideString control = Head(u"TC004C2");
  if (control == u"Y") bySetting(customer);
  if (control == u"y") byRatio(customer, Head(u"TC004C3"));
}

void TfrmVori06::CheckCreditBalance(plat::WideView xCustomer, double xRatio, bool xWarn) {
  TdmVori06* m = dm();
  const double amount = (ConfirmNumber(m, u"TC029") + ConfirmNumber(m, u"TC030")) * ConfirmNumber(m, u"TC009") * xRatio;
  const Variant credit = FBrain->GetCounter(u"CreditCtrl", plat::VarArrayOf({Variant(WideString(xCustomer))}));
  const double balance = ConfirmNumberOf(ConfirmElement(credit, kConfirmCreditBalance));
  if (CompareFloat(amount, balance) != 1) return;
  const std::vector<Variant> figures{Variant(plat::FloatToStr(amount)), Variant(plat::FloatToStr(balance))};
  if (xWarn) {
    FBrain->ZqMessage(u"W", u"100047", figures);
    return;
  }
  FBrain->ZqMessage(u"E", u"100166", figures);
  plat::Abort();
}

bool TfrmVori06::CheckMemberPoints() {
  if (Head(u"TC106") != u"2") return true;
  TdmVori06* m = dm();
  bool result = true;
  Variant settings;
  if (!m->CheckReturn(m->cdsMain->FieldByName(u"TC003"), u"WSCMC", u"01", Variant(WideString()), settings, u"N"))
    settings = Variant();
  if (Head(u"TC003").substr(0, 6) < FBrain->GetKeyValue(u"SYS086")) {
    FBrain->ZqMessage(u"E", u"100990", {Variant(ConvertUIString(u"會員年月"))});
    result = false;
  }
  bool points = false;
  for (const char16_t* name : kConfirmPointFields) points = points || CompareFloat(ConfirmNumber(m, name), 0) != 0;
  if (!points) return result;
  bool storePoints = false;
  for (const char16_t* name : kConfirmStorePointFields)
    storePoints = storePoints || CompareFloat(ConfirmNumber(m, name), 0) != 0;
  if (storePoints && plat::VarToStr(ConfirmElement(settings, kConfirmStorePointsAllowed)) == u"N") {
    FBrain->ZqMessage(u"E", u"101798", kConfirmNoArgument);
    result = false;
  }
  const std::vector<Variant> members = ConfirmRows(kConfirmStoreMemberQuery, u"MI001", {Variant(Head(u"TC096"))});
  if (members.empty() || (storePoints && admtb::Column(members[0], 0).empty())) {
    FBrain->ZqMessage(u"E", u"101785", kConfirmNoArgument);
    result = false;
  }
  return result;
}

// ---- Cancel confirm --------------------------------------------------------------------

bool TfrmVori06::CancelConfirmChecks() {
  TdmVori06* m = dm();
  bool result = true;
  // The multi-party transfer may have run since the order was read.
  if (Head(u"TC001C2") == u"27") DoMyRefresh();
  // A status never written (rows stored before the window wrote "N") is
  // no transfer, as the button states read it.
  const WideString transfer = Head(u"TC050");
  if (!transfer.empty() && transfer != u"N") {
    FBrain->ZqMessage(u"E", u"100402", kConfirmNoArgument);
    result = false;
  }
  if (FDBVersion >= kConfirmReceivablesTag) {
    const WideString type = Head(u"TC001");
    const WideString number = Head(u"TC002");
    Variant receivables;
    if (m->GetCheckData(m->cdsMain->FieldByName(u"TC001"), u"ACRTQ", u"01",
                        plat::VarArrayOf({Variant(type), Variant(number)}), receivables) &&
        ConfirmNumberOf(ConfirmElement(receivables, 0)) != 0) {
      FBrain->ZqMessage(u"E", u"100205",
                        {Variant(ConvertUIString(u"多期款資料維護作業")), Variant(type + u"-" + number)});
      plat::Abort();
    }
  }
  return result;
}

// ---- Void ------------------------------------------------------------------------------

bool TfrmVori06::PrepareVoidJobs() {
  TVoidJobs jobs;
  jobs.type = Head(u"TC001");
  jobs.number = Head(u"TC002");
  const WideString key = jobs.type + u"||" + jobs.number;
  // An order the NRC system made tells it of the void, unless the chain
  // franchise's own flow does.
  if (F_NRC && FIsDoNRC && !FCFMNRC && Head(u"TC078") == u"2" && !Head(u"TC125").empty()) {
    jobs.nrc = FDBVersion >= kConfirmNrcActionTag
                   ? plat::VarArrayOf({Variant(key), Variant(u"VORI06"), Variant(u"JO3B86"), Variant(u"N"),
                                       Variant(u"pos.orgorder.update"), Variant(u""), Variant(u""), Variant(u""),
                                       Variant(u"VOID")})
                   : plat::VarArrayOf({Variant(key), Variant(u"VORI06"), Variant(u"JOVB86"), Variant(u"N"),
                                       Variant(u"pos.orgorder.update")});
  }
  F_HQCID.clear();
  F_FCCID.clear();
  FWSCMA001.clear();
  if (FDBVersion >= kConfirmFranchiseTag && FCFMNRC && IsSysInUse(FSysList, u"CFM")) jobs.cfm = ChainFranchiseJob(key);
  FVoidJobs = std::move(jobs);
  return true;
}

Variant TfrmVori06::ChainFranchiseJob(plat::WideView xKey) {
  const WideString company = FBrain->CompanyID();
  Variant chain;
  if (!FBrain->CheckValue(u"CFMZA", u"01", plat::VarArrayOf({Variant(company), Variant(company)}), chain) ||
      !plat::VarIsArray(chain) || plat::VarArrayHighBound(chain, 1) < plat::VarArrayLowBound(chain, 1))
    return Variant();
  F_HQCID = plat::VarToStr(ConfirmElement(chain, 0));
  F_FCCID = plat::VarToStr(ConfirmElement(chain, 1));
  // Only an order whose lines all sell from one store goes to the chain.
  const std::vector<Variant> stores =
      ConfirmRows(kConfirmStoresQuery, u"TD007,MA001,MA003", {Variant(Head(u"TC001")), Variant(Head(u"TC002"))});
  if (stores.empty()) return Variant();
  FWSCMA001 = admtb::Column(stores[0], 1);
  if (stores.size() > 1 || FWSCMA001.empty()) return Variant();
  const std::vector<Variant> queued =
      ConfirmRows(kConfirmQueuedQuery, u"CF001", {Variant(F_HQCID), Variant(WideString(xKey)), Variant(company)});
  if (!queued.empty()) {
    if (!admtb::Column(queued[0], 0).empty()) {
      FBrain->ZqMessage(u"E", u"102849", {Variant(u"已有連鎖加盟佇列資料")});
      plat::Abort();
    }
    return Variant();
  }
  return plat::VarArrayOf({Variant(F_HQCID), Variant(WideString(xKey)), Variant(u"1"), Variant(F_HQCID),
                           Variant(F_FCCID), Variant(u"VORI06"), Variant(u"HEKB18"), Variant(FWSCMA001)});
}

void TfrmVori06::QueueVoidJobs(plat::WideView xType, plat::WideView xNumber) {
  const TVoidJobs jobs = std::exchange(FVoidJobs, TVoidJobs{});
  if (jobs.type != xType || jobs.number != xNumber) return;
  const auto handOver = [&](const Variant& job, bool nrc) {
    if (!plat::VarIsArray(job)) return;
    try {
      // The job routines tell the person of a job refused themselves.
      if (nrc)
        INSERTNRCJOB(job);
      else
        INSERTCFMJOB(job);
    } catch (const plat::AbortError&) {
      throw;
    } catch (const std::exception& e) {
      const WideString key = WideString(xType) + u"-" + WideString(xNumber);
      const WideString text = plat::ExceptionMessage(e);
      WriteAlertLog(GetProgramID(), u"Order " + key + u": " + text, u"D");
      FBrain->ZqMessage(c_sOrderJobsNotQueuedKind, c_sOrderJobsNotQueuedCode, {Variant(key), Variant(text)});
    }
  };
  handOver(jobs.nrc, true);
  handOver(jobs.cfm, false);
}
